// The framed text screen of the help topics and the intro text.
#include <cstdint>
#include <string>
#include <vector>

#include "menus/menus.h"
#include "ui/keys.h"

namespace belmara {

namespace {

constexpr int first_text_row = 3;
constexpr int last_text_row = 24;  // row 25 is the bottom bar
constexpr std::size_t screen_width = 80;

// The file's lines, each up to its CR LF (a bare LF ends a line too); a byte
// 0x1A ends the text as it always has for the game's readers.
std::vector<std::string> text_lines(const std::vector<std::uint8_t>& bytes) {
    std::vector<std::string> lines;
    std::string line;
    bool open_line = false;
    for (const std::uint8_t byte : bytes) {
        if (byte == 0x1A) {
            break;
        }
        if (byte == '\n') {
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            lines.push_back(line);
            line.clear();
            open_line = false;
            continue;
        }
        line += static_cast<char>(byte);
        open_line = true;
    }
    if (open_line) {
        if (line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
    }
    return lines;
}

}  // namespace

void show_text_file(Game& game, std::string_view file_name,
                    std::optional<std::string_view> heading) {
    const std::vector<std::uint8_t> bytes = game.pc.files().read(file_name);
    Video& video = game.pc.video();
    video.set_mode(ScreenMode::text80);
    use_screen_colours(game);
    video.clear();

    use_highlight_colours(game);
    const std::string bar(screen_width, ' ');
    for (const int row : {1, 2, 25}) {
        video.print_at(row, 1, bar);
    }
    if (heading) {
        video.print_at(1, 10, "HELP INFO FOR " + std::string(*heading));
        video.print_at(2, 10, std::string(25, '='));
    }

    // A text longer or wider than the screen is cut to it, never wrapped
    // over the bottom bar.
    use_screen_colours(game);
    int row = first_text_row;
    for (const std::string& line : text_lines(bytes)) {
        if (row > last_text_row) {
            break;
        }
        video.print_at(row, 1, std::string_view(line).substr(0, screen_width));
        ++row;
    }

    use_highlight_colours(game);
    video.print_at(25, 10, "HIT ANY KEY WHEN READY");
    wait_key(game);
}

}  // namespace belmara
