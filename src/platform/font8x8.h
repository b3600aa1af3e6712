// The 8x8 character shapes used for text on the graphics screen. Row 0 is the
// top; in each row byte the most significant bit is the leftmost pixel.
#pragma once

#include <array>
#include <cstdint>

namespace belmara {

using Glyph = std::array<std::uint8_t, 8>;

// The shape of a code page 437 character. Characters without a drawn shape
// come out blank.
const Glyph& glyph_8x8(std::uint8_t ch);

}  // namespace belmara
