// The program entry: builds the machine, runs the game, and is the one place
// that catches the End key and the failure report.
#include <cstdio>
#include <filesystem>

#include "core/game.h"
#include "core/startup.h"
#include "platform/failure.h"
#include "platform/headless.h"

int main() {
    using namespace belmara;
    HeadlessPlatform machine(GameDirectory(std::filesystem::current_path()));
    Game game(machine);
    try {
        run_game(game);
    } catch (const ProgramEnd&) {
        return 0;
    } catch (const Failure& failure) {
        std::fprintf(stderr, "%s\n", failure.what());
        return 1;
    }
    return 0;
}
