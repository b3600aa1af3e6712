// The stable files. Each is a run of text items: HSTATS.KWT sixteen lines a
// horse (the record, then the five past-performance lines stored field by
// field), TRATE.KWT two lines a horse (the 12-character name, the six ratings
// and SP), BNAME.KWT one name a line. Reading goes by items, not lines, so a
// hand-edited file with other line breaks still loads.
#include "core/stable_files.h"

#include <string>
#include <string_view>

#include "core/text_items.h"

namespace belmara {

namespace {

constexpr std::string_view statistics_file = "HSTATS.KWT";
constexpr std::string_view ratings_file = "TRATE.KWT";
constexpr std::string_view bettor_names_file = "BNAME.KWT";

ItemReader open_items(Game& game, std::string_view name) {
    return ItemReader(game.pc.files().read(name), std::string(name));
}

// A name as it can be stored. The reader would end a text at a comma, take a
// text that starts with a double quote as a quoted one, and stop the whole
// file at a 0x1A byte, so such characters (and any other control code) become
// blanks in the file; the name in memory is left alone.
std::string storable_text(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto code = static_cast<unsigned char>(c);
        if (c == ',' || c == '"' || code < 32) {
            c = ' ';
        }
    }
    return out;
}

// The progress line of the statistics screens: the text and the horse's whole
// 12-character name at row 1, column 1, overwriting the previous horse's.
void show_progress(Game& game, std::string_view text, int horse) {
    game.pc.video().print_at(1, 1, std::string(text) + game.horse_name[horse].str());
}

}  // namespace

void load_statistics(Game& game) {
    ItemReader in = open_items(game, statistics_file);
    for (int h = 0; h < stable_size; ++h) {
        for (int16& value : game.horse_stats[h]) {
            value = in.read_int16();
        }
        for (int field = 0; field < 15; ++field) {
            for (int line = 0; line < 5; ++line) {
                game.past_perf[h][line][field] = in.read_int16();
            }
        }
    }
}

void load_ratings(Game& game) {
    ItemReader in = open_items(game, ratings_file);
    for (int h = 0; h < stable_size; ++h) {
        game.horse_name[h] = in.read_text();
        // SP (column 6) is taken as stored, even when it is not the sum.
        for (int16& value : game.rating[h]) {
            value = in.read_int16();
        }
    }
}

void load_bettor_names(Game& game) {
    ItemReader in = open_items(game, bettor_names_file);
    for (int b = 1; b <= bettor_count; ++b) {
        game.bettor_name[b] = in.read_text();
    }
}

void save_statistics(Game& game) {
    const auto file = game.pc.files().create(statistics_file);
    for (int h = 0; h < stable_size; ++h) {
        show_progress(game, "SAVING ", h);
        ItemWriter out;
        for (const int16 value : game.horse_stats[h]) {
            out.number(value);
        }
        out.end_line();
        for (int field = 0; field < 15; ++field) {
            for (int line = 0; line < 5; ++line) {
                out.number(game.past_perf[h][line][field]);
            }
            out.end_line();
        }
        file->write(out.bytes());
    }
    file->commit();
}

void zero_statistics(Game& game) {
    game.pc.video().clear();
    for (int h = 0; h < stable_size; ++h) {
        show_progress(game, "CLEARING ", h);
        game.horse_stats[h] = {};
        // Only the newest line's field size: the views stop at the first line
        // below 1, so this hides the older lines without erasing them.
        game.past_perf[h][0][past_col::field_size] = 0;
    }
}

void save_ratings(Game& game) {
    ItemWriter out;
    for (int h = 0; h < stable_size; ++h) {
        out.text_line(storable_text(game.horse_name[h].view()));
        for (const int16 value : game.rating[h]) {
            out.number(value);
        }
        out.end_line();
    }
    game.pc.files().write(ratings_file, out.bytes());
}

void save_bettor_names(Game& game) {
    ItemWriter out;
    for (int b = 1; b <= bettor_count; ++b) {
        out.text_line(storable_text(game.bettor_name[b]));
    }
    game.pc.files().write(bettor_names_file, out.bytes());
}

}  // namespace belmara
