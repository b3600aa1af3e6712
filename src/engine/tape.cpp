#include "engine/tape.h"

#include <initializer_list>

#include "engine/random.h"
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
    tape->reader = std::make_unique<ItemReader>(std::move(bytes), place);
    game.tape = tape;

    ItemReader& in = *tape->reader;
    game.purse = in.read_int16();
    game.field_size = in.read_int16();
    // The game never writes such a head; the race tables have room for ten
    // posts and the stable for 48 horses, so anything else is refused before
    // it can reach them.
    if (game.field_size < 4 || game.field_size > max_posts) {
        throw Failure("Subscript out of range", place);
    }
    for (int post = 1; post <= game.field_size; ++post) {
        game.strength[post] = in.read_int16();
        game.entry[post][entry_col::horse] = in.read_int16();
        game.entry[post][entry_col::odds] = in.read_int16();
        game.entry[post][entry_col::post] = in.read_int16();
        if (game.entry[post][entry_col::horse] < 0 ||
            game.entry[post][entry_col::horse] >= stable_size) {
            throw Failure("Subscript out of range", place);
        }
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
        return tape.reader->read_int16();
    }
    return r;
}

}  // namespace belmara
