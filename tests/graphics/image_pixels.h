// Reading single pixels out of a packed graphics image, for checking what
// the screen shows against the pictures the game loaded.
#pragma once

#include <cstdint>
#include <span>

namespace belmara::testing {

inline int image_width(std::span<const std::uint8_t> image) {
    return (image[0] | (image[1] << 8)) / 2;
}
inline int image_height(std::span<const std::uint8_t> image) {
    return image[2] | (image[3] << 8);
}

inline int image_pixel(std::span<const std::uint8_t> image, int x, int y) {
    const int row_bytes = (image_width(image) * 2 + 7) / 8;
    return (image[4 + y * row_bytes + x / 4] >> (6 - 2 * (x % 4))) & 3;
}

}  // namespace belmara::testing
