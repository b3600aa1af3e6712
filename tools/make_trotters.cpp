// Makes the trotter pictures T1.GPH .. T11.GPH from the art under tools/art:
// one picture of the horse in harness, with the post number lettered on its
// saddle cloth (slot 11, the spare, goes out with a plain cloth).
//
//   make_trotters ART_DIR OUT_DIR
//
// Each file is a memory-image file: 0xFD, segment and offset (unused, 0), the
// data length, then the graphics image as the screen captures it (width in
// bits, height, rows of 2-bit pixels with the leftmost pixel in the high
// bits).
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Grid = std::vector<std::string>;

constexpr int slot_bytes = 268;  // what one image slot of the game holds

Grid read_grid(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    Grid grid;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (!grid.empty() && line.size() != grid.front().size()) {
            throw std::runtime_error(path + ": rows of different widths");
        }
        grid.push_back(line);
    }
    if (grid.empty()) {
        throw std::runtime_error(path + ": no rows");
    }
    return grid;
}

int colour_of(char c) {
    switch (c) {
        case '.':
            return 0;
        case 'g':
            return 1;
        case 'r':
        case 'c':
            return 2;
        case 'b':
            return 3;
        default:
            throw std::runtime_error(std::string("unknown colour '") + c + "'");
    }
}

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Box cloth_box(const Grid& art) {
    Box box;
    for (int y = 0; y < static_cast<int>(art.size()); ++y) {
        for (int x = 0; x < static_cast<int>(art[y].size()); ++x) {
            if (art[y][x] == 'c') {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
        }
    }
    if (box.right < 0) {
        throw std::runtime_error("the art has no saddle cloth");
    }
    return box;
}

// Letters the number into the cloth, centred, in the background colour.
Grid with_number(Grid art, const Grid& digits, int number) {
    const std::string text = std::to_string(number);
    const int digit_width = 3;
    const int digit_height = static_cast<int>(digits.size());
    const int width = static_cast<int>(text.size()) * (digit_width + 1) - 1;
    const Box box = cloth_box(art);
    const int left = box.left + (box.right - box.left + 1 - width) / 2;
    const int top = box.top + (box.bottom - box.top + 1 - digit_height) / 2;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const int d = text[i] - '0';
        for (int dy = 0; dy < digit_height; ++dy) {
            for (int dx = 0; dx < digit_width; ++dx) {
                if (digits[dy][d * (digit_width + 1) + dx] == '#') {
                    art[top + dy][left + static_cast<int>(i) * (digit_width + 1) + dx] = '.';
                }
            }
        }
    }
    return art;
}

std::vector<std::uint8_t> graphics_image(const Grid& art) {
    const int width = static_cast<int>(art.front().size());
    const int height = static_cast<int>(art.size());
    const int row_bytes = (width * 2 + 7) / 8;
    std::vector<std::uint8_t> image(4 + static_cast<std::size_t>(row_bytes) * height, 0);
    image[0] = static_cast<std::uint8_t>((width * 2) & 0xFF);
    image[1] = static_cast<std::uint8_t>((width * 2) >> 8);
    image[2] = static_cast<std::uint8_t>(height & 0xFF);
    image[3] = static_cast<std::uint8_t>(height >> 8);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const auto colour = static_cast<std::uint8_t>(colour_of(art[y][x]));
            image[4 + static_cast<std::size_t>(y) * row_bytes + x / 4] |=
                static_cast<std::uint8_t>(colour << (6 - 2 * (x % 4)));
        }
    }
    if (image.size() > slot_bytes) {
        throw std::runtime_error("the picture does not fit an image slot");
    }
    return image;
}

void write_memory_image(const std::string& path, const std::vector<std::uint8_t>& data) {
    std::string file;
    file += static_cast<char>(0xFD);
    file += std::string(4, '\0');  // segment and offset of the old memory, unused
    file += static_cast<char>(data.size() & 0xFF);
    file += static_cast<char>(data.size() >> 8);
    file.append(data.begin(), data.end());
    std::ofstream out(path, std::ios::binary);
    out << file;
    if (!out) {
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_trotters ART_DIR OUT_DIR\n";
        return 2;
    }
    try {
        const std::string art_dir = argv[1];
        const std::string out_dir = argv[2];
        const Grid art = read_grid(art_dir + "/trotter.txt");
        const Grid digits = read_grid(art_dir + "/digits.txt");
        for (int post = 1; post <= 11; ++post) {
            const Grid picture = post <= 10 ? with_number(art, digits, post) : art;
            write_memory_image(out_dir + "/T" + std::to_string(post) + ".GPH",
                               graphics_image(picture));
        }
    } catch (const std::exception& error) {
        std::cerr << "make_trotters: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
