// Shows what the graphics screen looks like, for the person drawing the
// pictures: runs the title screen on a game directory on the headless machine
// and writes the frame as a PNG.
//
//   snapshot DATA_DIR OUT.png [SCALE]
#include <cstdlib>
#include <iostream>
#include <string>

#include "core/game.h"
#include "core/title.h"
#include "platform/failure.h"
#include "platform/headless.h"
#include "png_writer.h"

int main(int argc, char** argv) {
    using namespace belmara;
    if (argc < 3) {
        std::cerr << "usage: snapshot DATA_DIR OUT.png [SCALE]\n";
        return 2;
    }
    try {
        HeadlessPlatform machine{GameDirectory(argv[1])};
        Game game(machine);
        show_title(game);
        tools::write_frame_png(machine.video().frame(), argv[2], argc > 3 ? std::atoi(argv[3]) : 2);
    } catch (const std::exception& error) {
        std::cerr << "snapshot: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
