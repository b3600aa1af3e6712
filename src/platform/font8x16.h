// The 8x16 character shapes of the PC's text modes, as a colour monitor
// showed them: all 256 characters of code page 437, box drawing, blocks,
// shades and accented letters. Row 0 is the top; in each row byte the most
// significant bit is the leftmost pixel. The table is made from a free font by
// tools/make_font8x16.
#pragma once

#include <array>
#include <cstdint>

namespace belmara {

using Glyph16 = std::array<std::uint8_t, 16>;

extern const std::array<Glyph16, 256> font8x16;

inline const Glyph16& glyph_8x16(std::uint8_t ch) {
    return font8x16[ch];
}

}  // namespace belmara
