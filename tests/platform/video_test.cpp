/*
 * Exercises the screen model in text and graphics mode by writing through its public calls and
 * reading back cells or frame pixels. Text rows and columns count from 1, pages and pixel
 * coordinates from 0. Images travel as bytes from capture to put_image, a 4-byte header ahead of
 * the packed rows, and a slow placer that sets one pixel at a time is the yardstick for put_image
 * on random images. The graphics tests set their mode before they draw.
 */
#include "platform/video.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace belmara {
namespace {

TEST(Video, PrintWritesCellsInCurrentColoursAndClipsAtTheRightEdge) {
    Video video;
    video.set_colours(14, 1);
    // A, B and C land on columns 78, 79 and 80; D and E have no column left and are dropped.
    video.print_at(3, 78, "ABCDE");
    EXPECT_EQ(video.cell(0, 3, 78), (Cell{'A', 14, 1}));
    EXPECT_EQ(video.cell(0, 3, 80), (Cell{'C', 14, 1}));
    EXPECT_EQ(video.cell(0, 4, 1), (Cell{' ', 7, 0}));  // nothing wrapped
    // The cursor stops one past the last column, not at 78 + 5 = 83.
    EXPECT_EQ(video.cursor_column(), 81);
}

TEST(Video, PagesAreIndependentAndCopyWhole) {
    Video video;
    // The active page only steers where writes go; cell() names its page itself, so both pages can
    // be read without switching.
    video.set_active_page(1);
    video.print_at(1, 1, "X");
    EXPECT_EQ(video.cell(0, 1, 1).ch, ' ');
    EXPECT_EQ(video.cell(1, 1, 1).ch, 'X');
    video.copy_page(1, 0);
    EXPECT_EQ(video.cell(0, 1, 1).ch, 'X');
}

TEST(Video, ClearFillsTheActivePageInCurrentColours) {
    Video video;
    video.set_colours(14, 1);
    video.print_at(5, 5, "Q");
    // The colours change after the Q is written, so the cell shows that clear uses the colours of
    // the moment and not those already on the page.
    video.set_colours(0, 2);
    video.clear();
    EXPECT_EQ(video.cell(0, 5, 5), (Cell{' ', 0, 2}));
    EXPECT_EQ(video.cursor_row(), 1);
}

TEST(Video, CaptureAndPutRoundTripThePackedImageFormat) {
    Video video;
    video.set_mode(ScreenMode::graphics);
    video.set_pixel(1, 9, 3);
    video.set_pixel(2, 9, 1);
    video.set_pixel(16, 25, 2);
    // Both corners are included: 16 - 1 + 1 = 16 pixels across and 25 - 9 + 1 = 17 down. At two
    // bits a pixel a row takes 4 bytes.
    const auto image = video.capture(1, 9, 16, 25);  // 16 x 17 pixels
    ASSERT_EQ(image.size(), 4u + 4u * 17u);
    EXPECT_EQ(image[0], 32);  // width in bits
    EXPECT_EQ(image[2], 17);
    // Pixels 3, 1, 0, 0 pack as 11 01 00 00.
    EXPECT_EQ(image[4], 0b11010000);  // leftmost pixel in the high bits

    Video other;
    other.set_mode(ScreenMode::graphics);
    other.put_image(100, 50, image);
    EXPECT_EQ(other.frame().at(100, 50), 3);
    EXPECT_EQ(other.frame().at(101, 50), 1);
    // The captured corner (16, 25) lies 15 right and 16 down from (1, 9), and keeps that offset
    // from (100, 50).
    EXPECT_EQ(other.frame().at(115, 66), 2);
    EXPECT_EQ(other.frame().at(102, 50), 0);
}

TEST(Video, PutImageClipsAtTheFrameEdges) {
    Video video;
    video.set_mode(ScreenMode::graphics);
    Video source;
    source.set_mode(ScreenMode::graphics);
    for (int x = 0; x < 8; ++x) {
        source.set_pixel(x, 0, 2);
    }
    const auto image = source.capture(0, 0, 7, 0);
    video.put_image(316, 199, image);
    EXPECT_EQ(video.frame().at(319, 199), 2);
    // Image columns 4 to 7 land on x = 0 to 3. Pixel 4 staying 0 shows the image was cut on its
    // left, not pushed right to fit.
    video.put_image(-4, 0, image);
    EXPECT_EQ(video.frame().at(0, 0), 2);
    EXPECT_EQ(video.frame().at(4, 0), 0);
}

// An image placed pixel by pixel as the format reads: width in bits / 2,
// height, then rows of four pixels a byte, the top bits leftmost; pixels off
// the frame and pixels whose byte the image does not hold are left alone.
void put_image_pixel_by_pixel(Video& video, int x, int y, const std::vector<std::uint8_t>& image) {
    const int width = (image[0] | (image[1] << 8)) / 2;
    const int height = image[2] | (image[3] << 8);
    // Rows start on whole bytes: 5 pixels need 10 bits and so take 2 bytes.
    const int row_bytes = (width * 2 + 7) / 8;
    for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx) {
            const std::size_t byte = 4 + static_cast<std::size_t>(dy) * row_bytes + dx / 4;
            if (byte < image.size()) {
                // The shift is 6, 4, 2, 0 for the four pixels of a byte. Coordinates go on
                // unchecked, so the rule leans on set_pixel ignoring those off the frame.
                video.set_pixel(x + dx, y + dy, (image[byte] >> (6 - 2 * (dx % 4))) & 3);
            }
        }
    }
}

TEST(Video, PutImageMatchesThePixelByPixelRuleClippedAndCutShort) {
    // The fixed seed gives the same 2000 images on every run, so a failure can be repeated.
    std::mt19937 random(1985);
    for (int n = 0; n < 2000; ++n) {
        const int width = static_cast<int>(random() % 70);
        const int height = static_cast<int>(random() % 40);
        const std::size_t full = 4 + static_cast<std::size_t>(height) * ((width * 2 + 7) / 8);
        // The size runs from 4 to full + 8 bytes, so the header is always there while the rows may
        // break off anywhere. An empty image has full = 4, which keeps the modulus above zero.
        std::vector<std::uint8_t> image(4 + random() % (full - 3 + 8));  // short, whole or long
        for (auto& byte : image) {
            byte = static_cast<std::uint8_t>(random());
        }
        image[0] = static_cast<std::uint8_t>(2 * width);
        image[1] = static_cast<std::uint8_t>((2 * width) >> 8);
        image[2] = static_cast<std::uint8_t>(height);
        image[3] = 0;
        // x runs from -80 to 339 and y from -60 to 219, so images up to 69 x 39 also fall wholly
        // outside each edge.
        const int x = static_cast<int>(random() % 420) - 80;
        const int y = static_cast<int>(random() % 280) - 60;
        Video fast;
        Video plain;
        fast.set_mode(ScreenMode::graphics);
        plain.set_mode(ScreenMode::graphics);
        fast.put_image(x, y, image);
        put_image_pixel_by_pixel(plain, x, y, image);
        // Comparing whole frames also catches pixels written where the image should not reach.
        ASSERT_EQ(fast.frame().pixels, plain.frame().pixels)
            << width << "x" << height << " at " << x << "," << y << ", " << image.size()
            << " bytes";
    }
}

TEST(Video, GraphicsTextDrawsFullBlocksInColourThree) {
    Video video;
    video.set_mode(ScreenMode::graphics);
    // Row 2, column 1 covers x 0 to 7 and y 8 to 15, so the checks take two opposite corners and
    // the first pixel beyond.
    video.print_at(2, 1, "\xDB");
    EXPECT_EQ(video.frame().at(0, 8), 3);
    EXPECT_EQ(video.frame().at(7, 15), 3);
    EXPECT_EQ(video.frame().at(8, 15), 0);
}

TEST(Video, DrawingChargesItsCost) {
    Video video;
    std::int64_t charged = 0;
    // The hook has to be in place before the print, since the charge is reported while drawing.
    video.on_cost = [&](std::int64_t us) { charged += us; };
    video.print_at(1, 1, "HELLO");
    EXPECT_EQ(charged, video.costs.per_text_write_us + 5 * video.costs.per_text_char_us);
}

}  // namespace
}  // namespace belmara
