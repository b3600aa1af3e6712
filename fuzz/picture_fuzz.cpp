// A trotter picture (a memory image) from any bytes, loaded and placed on the
// title screen with the shipped others: a picture or a failure report.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/title.h"
#include "fuzz_game.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace belmara;
    // The first byte picks which of the eleven pictures is damaged.
    if (size == 0) {
        return 0;
    }
    const std::string name = "T" + std::to_string(data[0] % 11 + 1) + ".GPH";
    fuzzing::put_file(name, std::span(data + 1, size - 1));
    {
        fuzzing::FuzzGame fuzz;
        try {
            fuzz.machine.files().load_memory_image(name);
            show_title(fuzz.game);
        } catch (const Failure&) {
        }
    }
    fuzzing::restore_file(name);
    return 0;
}
