#include "engine/tape.h"

#include <initializer_list>

#include "engine/random.h"
#include "engine/tape_check.h"
#include "platform/failure.h"

namespace belmara {

namespace {

// A typed name must stay a file of the game directory: a path separator or a
// control character would let it name a file somewhere else, so the system
// refuses it as it refuses any other name it cannot use.
void check_tape_name(std::string_view name, const std::string& file_name) {
    if (name.empty()) {
        throw Failure("Bad file name", file_name);
    }
    for (const char c : name) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 32 || code == 127 || c == '/' || c == '\\') {
            throw Failure("Bad file name", file_name);
        }
    }
}

OpenTape& open_tape(Game& game) {
    if (!game.tape) {
        throw Failure("Bad file number", "race tape");
    }
    return *game.tape;
}

void write_line(OpenTape& tape, std::initializer_list<int> numbers) {
    ItemWriter line;
    for (const int n : numbers) {
        line.number(n);
    }
    line.end_line();
    tape.writer->write(line.bytes());
}

}  // namespace

void start_tape(Game& game, std::string_view name) {
    const std::string file_name = std::string(name) + ".RPY";
    check_tape_name(name, file_name);
    auto tape = std::make_shared<OpenTape>();
    tape->name = file_name;
    tape->writer = game.pc.files().create(file_name);
    game.tape = std::move(tape);
    game.tape_mode = TapeMode::recording;

    OpenTape& open = *game.tape;
    write_line(open, {game.purse, game.field_size});
    for (int post = 1; post <= game.field_size && post <= max_posts; ++post) {
        write_line(open, {game.strength[post], game.entry[post][entry_col::horse],
                          game.entry[post][entry_col::odds], game.entry[post][entry_col::post]});
    }
}

void read_tape_head(Game& game, std::string_view file_name) {
    read_tape_head(game, file_name, game.pc.files().read(file_name, max_tape_bytes));
}

void read_tape_head(Game& game, std::string_view file_name, std::vector<std::uint8_t> bytes) {
    const std::string place(file_name);
    game.tape_mode = TapeMode::replaying;
    auto tape = std::make_shared<OpenTape>();
    tape->name = place;
    tape->reader = std::make_unique<ItemReader>(bytes, place);
    game.tape = tape;

    // The head is read by the same rules as the tape check, which refuses
    // the tapes this would stop on: a field or a horse the tables have no
    // room for never reaches them.
    TapeHead head;
    if (const TapeCheck fault = read_tape_head_items(*tape->reader, head);
        fault != TapeCheck::sound) {
        report_tape_fault(fault, place);
    }
    game.purse = head.purse;
    game.field_size = head.field_size;
    for (int post = 1; post <= game.field_size; ++post) {
        const TapeHead::Post& entry = head.posts[static_cast<std::size_t>(post)];
        game.strength[post] = entry.strength;
        game.entry[post][entry_col::horse] = entry.horse;
        game.entry[post][entry_col::odds] = entry.odds;
        game.entry[post][entry_col::post] = entry.post;
    }
}

void close_tape(Game& game) {
    std::shared_ptr<OpenTape> tape = std::move(game.tape);
    game.tape.reset();
    game.tape_mode = TapeMode::none;
    if (tape && tape->writer) {
        tape->writer->commit();
    }
}

int16 tape_draw(Game& game, int16 r) {
    if (game.tape_mode == TapeMode::recording) {
        OpenTape& tape = open_tape(game);
        if (!tape.writer) {
            throw Failure("Bad file mode", tape.name);
        }
        write_line(tape, {r});
        return r;
    }
    if (game.tape_mode == TapeMode::replaying) {
        OpenTape& tape = open_tape(game);
        if (!tape.reader) {
            throw Failure("Bad file mode", tape.name);
        }
        int16 draw = 0;
        if (const TapeCheck fault = read_tape_number(*tape.reader, draw);
            fault != TapeCheck::sound) {
            report_tape_fault(fault, tape.name);
        }
        return draw;
    }
    return r;
}

}  // namespace belmara
