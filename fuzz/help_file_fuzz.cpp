// A help topic's text from any bytes, shown on the framed text screen: a
// screen or a failure report, the text cut to the screen.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "fuzz_game.h"
#include "menus/menus.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace belmara;
    fuzzing::put_file("HELPB.QLN", std::span(data, size));
    fuzzing::FuzzGame fuzz;
    fuzz.machine.type(" ");  // the key the screen waits for
    try {
        show_text_file(fuzz.game, "HELPB.QLN", std::string_view("FUZZ"));
    } catch (const Failure&) {
    }
    return 0;
}
