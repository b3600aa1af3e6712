// The sixteen colours of the PC's display, as every backend shows them.
#pragma once

#include <array>
#include <cstdint>

namespace belmara {

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The PC's shades: 0xAA for the dim colours, 0x55 added for the bright ones,
// and brown as dark yellow with half its green.
inline constexpr std::array<Rgb, 16> pc_rgb = {{
    {0x00, 0x00, 0x00},
    {0x00, 0x00, 0xAA},
    {0x00, 0xAA, 0x00},
    {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00},
    {0xAA, 0x00, 0xAA},
    {0xAA, 0x55, 0x00},
    {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55},
    {0x55, 0x55, 0xFF},
    {0x55, 0xFF, 0x55},
    {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55},
    {0xFF, 0x55, 0xFF},
    {0xFF, 0xFF, 0x55},
    {0xFF, 0xFF, 0xFF},
}};

// Brightness of a PC colour, 0..255: a background brighter than its text
// marks a highlighted field.
constexpr int pc_colour_luma(int colour) {
    const Rgb c = pc_rgb[static_cast<std::size_t>(colour & 15)];
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

}  // namespace belmara
