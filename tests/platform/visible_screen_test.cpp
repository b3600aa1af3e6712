#include "platform/visible_screen.h"

#include <gtest/gtest.h>

#include "platform/font8x8.h"
#include "platform/real_time_pacer.h"

namespace belmara {
namespace {

TEST(ScreenPicture, TextCellsAreTheirGlyphsInTheCellsColours) {
    for (const ScreenMode mode : {ScreenMode::text80, ScreenMode::text40}) {
        Video video;
        video.set_mode(mode);
        video.set_border(4);
        video.set_colours(14, 1);
        video.print_at(2, 3, "A");
        ScreenPicture picture;
        compose_picture(VisibleScreen::of(video), picture);
        EXPECT_EQ(picture.width, mode == ScreenMode::text80 ? 640 : 320);
        EXPECT_EQ(picture.height, 200);
        EXPECT_EQ(picture.border, 4);
        const Glyph& a = glyph_8x8('A');
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                const int want = (a[y] & (0x80 >> x)) != 0 ? 14 : 1;
                ASSERT_EQ(picture.at(16 + x, 8 + y), want) << x << "," << y;
            }
        }
        EXPECT_EQ(picture.at(0, 0), 0);  // an untouched blank: its black background
    }
}

TEST(ScreenPicture, GraphicsPixelsTakeTheBackgroundAndPaletteColours) {
    Video video;
    video.set_mode(ScreenMode::graphics);
    video.set_graphics_colours(1, 0);
    video.set_pixel(5, 7, 2);
    video.set_pixel(6, 7, 3);
    ScreenPicture picture;
    compose_picture(VisibleScreen::of(video), picture);
    EXPECT_EQ(picture.width, 320);
    EXPECT_EQ(picture.border, 1);
    EXPECT_EQ(picture.at(4, 7), 1);  // background
    EXPECT_EQ(picture.at(5, 7), 4);  // red of palette 0
    EXPECT_EQ(picture.at(6, 7), 6);  // brown
    video.set_graphics_colours(1, 1);
    compose_picture(VisibleScreen::of(video), picture);
    EXPECT_EQ(picture.at(5, 7), 5);  // magenta of palette 1
}

// The pacer against the real clock, with margins of seconds so that a busy
// machine cannot fail it.
TEST(RealTimePacer, WaitsForTheVirtualClockForgivesLagAndSkipsUnheardTime) {
    constexpr std::int64_t second = 1'000'000;
    RealTimePacer pacer(false);
    EXPECT_GT(pacer.ahead_us(10 * second), 9 * second);
    pacer.skip_us(10 * second);  // ten seconds nobody heard
    EXPECT_LT(pacer.ahead_us(10 * second), second);
    // Far behind: forgiven at once, and the clock runs on from there.
    EXPECT_EQ(pacer.ahead_us(-50 * second), 0);
    EXPECT_GT(pacer.ahead_us(-48 * second), second);
    RealTimePacer fast(true);
    EXPECT_EQ(fast.ahead_us(10 * second), 0);
}

}  // namespace
}  // namespace belmara
