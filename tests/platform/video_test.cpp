#include "platform/video.h"

#include <gtest/gtest.h>

namespace belmara {
namespace {

TEST(Video, PrintWritesCellsInCurrentColoursAndClipsAtTheRightEdge) {
    Video video;
    video.set_colours(14, 1);
    video.print_at(3, 78, "ABCDE");
    EXPECT_EQ(video.cell(0, 3, 78), (Cell{'A', 14, 1}));
    EXPECT_EQ(video.cell(0, 3, 80), (Cell{'C', 14, 1}));
    EXPECT_EQ(video.cell(0, 4, 1), (Cell{' ', 7, 0}));  // nothing wrapped
    EXPECT_EQ(video.cursor_column(), 81);
}

TEST(Video, PagesAreIndependentAndCopyWhole) {
    Video video;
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
    const auto image = video.capture(1, 9, 16, 25);  // 16 x 17 pixels
    ASSERT_EQ(image.size(), 4u + 4u * 17u);
    EXPECT_EQ(image[0], 32);  // width in bits
    EXPECT_EQ(image[2], 17);
    EXPECT_EQ(image[4], 0b11010000);  // leftmost pixel in the high bits

    Video other;
    other.set_mode(ScreenMode::graphics);
    other.put_image(100, 50, image);
    EXPECT_EQ(other.frame().at(100, 50), 3);
    EXPECT_EQ(other.frame().at(101, 50), 1);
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
    video.put_image(-4, 0, image);
    EXPECT_EQ(video.frame().at(0, 0), 2);
    EXPECT_EQ(video.frame().at(4, 0), 0);
}

TEST(Video, GraphicsTextDrawsFullBlocksInColourThree) {
    Video video;
    video.set_mode(ScreenMode::graphics);
    video.print_at(2, 1, "\xDB");
    EXPECT_EQ(video.frame().at(0, 8), 3);
    EXPECT_EQ(video.frame().at(7, 15), 3);
    EXPECT_EQ(video.frame().at(8, 15), 0);
}

TEST(Video, DrawingChargesItsCost) {
    Video video;
    std::int64_t charged = 0;
    video.on_cost = [&](std::int64_t us) { charged += us; };
    video.print_at(1, 1, "HELLO");
    EXPECT_EQ(charged, video.costs.per_text_write_us + 5 * video.costs.per_text_char_us);
}

}  // namespace
}  // namespace belmara
