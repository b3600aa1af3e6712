#include "platform/font8x8.h"

namespace belmara {

const Glyph& glyph_8x8(std::uint8_t ch) {
    static constexpr Glyph blank{};
    static constexpr Glyph full_block{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    return ch == 219 ? full_block : blank;
}

}  // namespace belmara
