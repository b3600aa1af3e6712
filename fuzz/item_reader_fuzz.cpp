// The item reader of the stable files and tapes, on any bytes: numbers and
// texts in an order the input chooses, until the items run out.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/text_items.h"
#include "platform/failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // The first byte's bits say which items are texts.
    const std::uint8_t texts = data[0];
    belmara::ItemReader in(std::vector<std::uint8_t>(data + 1, data + size), "FUZZ.KWT");
    try {
        for (int item = 0; item < 100'000; ++item) {
            if ((texts >> (item % 8)) & 1) {
                in.read_text();
            } else {
                in.read_int16();
            }
        }
    } catch (const belmara::Failure&) {
        // Running out of items is the reader's one failure report.
    }
    return 0;
}
