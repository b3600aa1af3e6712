// The three stable files, each read by its loader from whatever bytes a
// player's damaged file holds: either the load works or it is a failure
// report, never anything else. STABLE_FILE names the file, STABLE_LOADER its
// loader.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/stable_files.h"
#include "fuzz_game.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace belmara;
    fuzzing::put_file(STABLE_FILE, std::span(data, size));
    fuzzing::FuzzGame fuzz;
    try {
        STABLE_LOADER(fuzz.game);
    } catch (const Failure&) {
    }
    return 0;
}
