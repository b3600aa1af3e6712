#include "core/title.h"

#include <algorithm>
#include <string>

#include "platform/failure.h"

namespace belmara {

namespace {

constexpr int blue = 1;
constexpr char full_block = static_cast<char>(219);

// Where the title screen shows pictures 1..10: two columns of five, 60 pixels
// apart across and 30 down.
struct Place {
    int x = 0;
    int y = 0;
};

Place title_place(int n) {
    return n <= 5 ? Place{0, 30 * n - 29} : Place{60, 30 * n - 179};
}

std::string picture_file(int n) {
    return "T" + std::to_string(n) + ".GPH";
}

// A picture file is copied byte for byte into its slot; one longer than the
// slot would have run over the next picture in the old memory layout, so it
// is refused like any file that is not a picture.
void load_trotter_image(Game& game, int n) {
    const std::string name = picture_file(n);
    const std::vector<std::uint8_t> data = game.pc.files().load_memory_image(name);
    if (data.size() > trotter_slot_bytes) {
        throw Failure("Bad file mode", name);
    }
    ImageSlot& slot = game.trotter_image[n];
    slot.fill(0);
    std::copy(data.begin(), data.end(), slot.begin());
}

// The old screen refused to place a picture that would reach past its edge.
// The title's places leave room for any picture up to 79 rows high, so only
// a broken picture file gets there.
void require_on_screen(const ImageSlot& image, Place place, int n) {
    const int width = (image[0] | (image[1] << 8)) / 2;
    const int height = image[2] | (image[3] << 8);
    if (place.x + width > graphics_width || place.y + height > graphics_height) {
        throw Failure("Illegal function call", picture_file(n));
    }
}

}  // namespace

void show_title(Game& game) {
    Video& video = game.pc.video();
    video.set_mode(ScreenMode::graphics);
    video.set_graphics_colours(blue, 1);

    // The rail posts of the graphic race are cut from a bar of full blocks.
    for (int row = 1; row <= 4; ++row) {
        video.print_at(row, 1, std::string(1, full_block));
    }
    game.rail_post_image = video.capture(1, 9, 16, 25);
    game.rail_blank_image = video.capture(9, 9, 16, 25);

    video.clear();
    video.set_graphics_colours(blue, 0);
    video.print_at(22, 10, "BELMARA");

    for (int n = 1; n <= trotter_slots; ++n) {
        load_trotter_image(game, n);
        if (n <= 10) {
            const Place place = title_place(n);
            require_on_screen(game.trotter_image[n], place, n);
            video.put_image(place.x, place.y, game.trotter_image[n]);
        }
    }
}

}  // namespace belmara
