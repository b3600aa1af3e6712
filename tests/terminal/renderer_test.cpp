#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/terminal_cp437.h"
#include "platform/terminal_renderer.h"

namespace belmara {
namespace {

// Just enough of a terminal to check the renderer: cursor moves, CR LF, the
// pending wrap at the right edge, SGR colours and reverse, UTF-8 glyphs.
class ModelTerminal {
public:
    struct Shown {
        std::uint8_t ch = ' ';
        std::string fg;
        std::string bg;
        bool reverse = false;
    };

    ModelTerminal(int columns, int rows)
        : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns) * rows) {}

    void feed(const std::string& bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1b) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[');
                std::size_t j = i + 2;
                while (j < bytes.size() && !(bytes[j] >= 0x40 && bytes[j] <= 0x7e)) {
                    ++j;
                }
                ASSERT_LT(j, bytes.size());
                control(bytes.substr(i + 2, j - i - 2), bytes[j]);
                i = j + 1;
            } else if (b == '\r') {
                column_ = 0;
                pending_wrap_ = false;
                ++i;
            } else if (b == '\b') {
                ASSERT_FALSE(pending_wrap_) << "a backspace from the right edge is not safe";
                column_ = std::max(column_ - 1, 0);
                ++i;
            } else if (b == '\n') {
                ASSERT_LT(row_ + 1, rows_) << "a line feed would scroll";
                ++row_;
                ++i;
            } else {
                std::size_t length = b < 0x80 ? 1 : b < 0xe0 ? 2 : 3;
                glyph(bytes.substr(i, length));
                i += length;
            }
        }
    }

    const Shown& at(int row, int column) const { return cells_[row * columns_ + column]; }

private:
    void control(const std::string& params, char final_byte) {
        std::vector<int> n;
        std::string number;
        for (char c : params + ";") {
            if (c == ';') {
                n.push_back(number.empty() ? -1 : std::stoi(number));
                number.clear();
            } else if (c != '?') {
                number += c;
            }
        }
        auto arg = [&](std::size_t k, int fallback) {
            return k < n.size() && n[k] > 0 ? n[k] : fallback;
        };
        switch (final_byte) {
            case 'H':
                row_ = arg(0, 1) - 1;
                column_ = arg(1, 1) - 1;
                pending_wrap_ = false;
                break;
            case 'G':
                column_ = arg(0, 1) - 1;
                pending_wrap_ = false;
                break;
            case 'C':
                column_ = std::min(column_ + arg(0, 1), columns_ - 1);
                pending_wrap_ = false;
                break;
            case 'm':
                sgr(n);
                break;
            case 'J':  // the whole screen, in the selected background
                ASSERT_EQ(arg(0, 0), 2);
                for (auto& cell : cells_) {
                    cell = {' ', fg_, bg_, reverse_};
                }
                break;
            case 'X':  // so many cells from the cursor on
                for (int c = column_; c < std::min(columns_, column_ + arg(0, 1)); ++c) {
                    cells_[row_ * columns_ + c] = {' ', fg_, bg_, reverse_};
                }
                break;
            case 'P':    // delete characters: the rest of the line moves left
            case '@': {  // insert blanks: the rest of the line moves right
                auto line = cells_.begin() + row_ * columns_;
                const int k = std::min(arg(0, 1), columns_ - column_);
                if (final_byte == 'P') {
                    std::rotate(line + column_, line + column_ + k, line + columns_);
                    std::fill(line + columns_ - k, line + columns_, Shown{' ', fg_, bg_, reverse_});
                } else {
                    std::rotate(line + column_, line + columns_ - k, line + columns_);
                    std::fill(line + column_, line + column_ + k, Shown{' ', fg_, bg_, reverse_});
                }
                break;
            }
            case 'd':
                row_ = arg(0, 1) - 1;
                pending_wrap_ = false;
                break;
            case 'K':  // to the end of the line
                for (int c = column_; c < columns_; ++c) {
                    cells_[row_ * columns_ + c] = {' ', fg_, bg_, reverse_};
                }
                break;
            case 'h':
            case 'l':
                break;  // synchronized update on and off
            default:
                FAIL() << "unexpected control " << final_byte;
        }
    }

    void sgr(const std::vector<int>& n) {
        for (std::size_t k = 0; k < n.size(); ++k) {
            const int p = n[k];
            auto join = [&](std::size_t count) {
                std::string s;
                for (std::size_t m = k; m <= k + count; ++m) {
                    s += (m > k ? ";" : "") + std::to_string(n[m]);
                }
                k += count;
                return s;
            };
            if (p == 0 || p == -1) {
                fg_.clear();
                bg_.clear();
                reverse_ = false;
            } else if (p == 7 || p == 27) {
                reverse_ = p == 7;
            } else if (p == 38 || p == 48) {
                (p == 38 ? fg_ : bg_) = join(n[k + 1] == 2 ? 4 : 2);
            } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
                fg_ = std::to_string(p);
            } else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) {
                bg_ = std::to_string(p);
            }
        }
    }

    void glyph(const std::string& utf8) {
        if (pending_wrap_) {
            ASSERT_LT(row_ + 1, rows_) << "a wrap would scroll";
            ++row_;
            column_ = 0;
            pending_wrap_ = false;
        }
        std::uint8_t ch = 0;
        for (int c = 32; c < 256; ++c) {  // from 32: a blank reads back as a space
            if (cp437_to_utf8(static_cast<std::uint8_t>(c)) == utf8) {
                ch = static_cast<std::uint8_t>(c);
                break;
            }
        }
        cells_[row_ * columns_ + column_] = {ch, fg_, bg_, reverse_};
        if (column_ + 1 == columns_) {
            pending_wrap_ = true;
        } else {
            ++column_;
        }
    }

    int columns_;
    int rows_;
    std::vector<Shown> cells_;
    int row_ = 0;
    int column_ = 0;
    bool pending_wrap_ = false;
    std::string fg_;
    std::string bg_;
    bool reverse_ = false;
};

TermFrame blank_frame(int columns, int rows) {
    TermFrame frame;
    frame.columns = columns;
    frame.rows = rows;
    frame.cells.assign(static_cast<std::size_t>(columns) * rows, TermCell{' ', 0, 1, 0});
    return frame;
}

void expect_shows(const ModelTerminal& terminal, const TermFrame& frame, ColourDepth depth,
                  const std::string& context) {
    const ColourCodes codes(depth);
    int wrong = 0;
    for (int r = 0; r < frame.rows && wrong < 5; ++r) {
        for (int c = 0; c < frame.columns && wrong < 5; ++c) {
            const TermCell& want = frame.at(r, c);
            const auto& got = terminal.at(r, c);
            bool same = got.ch == (is_blank(want.ch) ? ' ' : want.ch);
            if (frame.pixels && depth != ColourDepth::none) {
                // Pixels may come as any glyph that shows them: compare the
                // colours of the upper and lower halves.
                auto colour = [&](const std::string& code) {
                    for (int k = 0; k < 16; ++k) {
                        if (code == codes.fg[k] || code == codes.bg[k]) {
                            return k;
                        }
                    }
                    return -1;
                };
                auto halves = [&](std::uint8_t ch, const std::string& fg, const std::string& bg) {
                    const int f = colour(fg);
                    const int b = colour(bg);
                    return ch == 223   ? std::pair{f, b}
                           : ch == 220 ? std::pair{b, f}
                                       : std::pair{b, b};
                };
                // One colour is a blank, never a full block; two are a half block.
                const bool glyph_fits =
                    is_blank(want.ch) ? got.ch == ' ' : got.ch == 223 || got.ch == 220;
                same = glyph_fits && halves(got.ch, got.fg, got.bg) ==
                                         halves(want.ch, codes.fg[want.fg], codes.bg[want.bg]);
            } else if (depth == ColourDepth::none) {
                same = same && got.reverse == (want.reverse != 0);
            } else {
                same = same && (is_blank(want.ch) || got.fg == codes.fg[want.fg]) &&
                       got.bg == codes.bg[want.bg];
            }
            if (!same) {
                ++wrong;
                ADD_FAILURE() << context << ": row " << r << " column " << c << " shows "
                              << int(got.ch) << " " << got.fg << "/" << got.bg << ", wants "
                              << int(want.ch) << " " << int(want.fg) << "/" << int(want.bg);
            }
        }
    }
}

TEST(TerminalRenderer, EveryFrameOfARandomSequenceArrivesWhole) {
    // Changes of every density, at the edges too, in every colour depth: the
    // terminal must always end up showing the frame.
    const std::uint8_t glyphs[] = {' ', 'A', 'z', 205, 219, 176, 223, 186, 0, 255};
    for (const auto& [depth, pixels] :
         std::vector<std::pair<ColourDepth, bool>>{{ColourDepth::truecolor, false},
                                                   {ColourDepth::palette256, false},
                                                   {ColourDepth::ansi16, false},
                                                   {ColourDepth::none, false},
                                                   {ColourDepth::ansi16, true},
                                                   {ColourDepth::truecolor, true}}) {
        std::mt19937 random(7);
        TerminalRenderer renderer(depth);
        ModelTerminal terminal(80, 25);
        TermFrame frame = blank_frame(80, 25);
        frame.pixels = pixels;
        for (int step = 0; step < 60; ++step) {
            const int changes = step % 10 == 9 ? 1800 : static_cast<int>(random() % 40);
            for (int k = 0; k < changes; ++k) {
                // Half the changes in the first and last columns and rows.
                const int r = k % 2 ? (random() % 2 ? 0 : 24) : static_cast<int>(random() % 25);
                const int c = k % 3 ? static_cast<int>(random() % 80) : (random() % 2 ? 0 : 79);
                if (pixels) {
                    // As the graphics layout makes them: two pixels, or one
                    // colour as a blank.
                    const auto upper = static_cast<std::uint8_t>(random() % 4);
                    const auto lower = static_cast<std::uint8_t>(random() % 4);
                    frame.at(r, c) = upper == lower ? TermCell{' ', 0, lower, 0}
                                                    : TermCell{223, upper, lower, 0};
                    continue;
                }
                frame.at(r, c) = {glyphs[random() % 10], static_cast<std::uint8_t>(random() % 16),
                                  static_cast<std::uint8_t>(random() % 4),
                                  static_cast<std::uint8_t>(random() % 2)};
            }
            std::string out;
            renderer.render(frame, out);
            terminal.feed(out);
            expect_shows(terminal, frame, depth, "step " + std::to_string(step));
        }
    }
}

// Horses of every colour cross a blue track and leave it, the picture gives
// way to a text page: the terminal then holds the page's characters, cell for
// cell, with no block left where the page has a blank.
TEST(TerminalRenderer, TrailsOnTheTrackLeaveNothingBehindOnTheNextPage) {
    for (const ColourDepth depth : {ColourDepth::truecolor, ColourDepth::ansi16}) {
        TerminalRenderer renderer(depth);
        ModelTerminal terminal(80, 25);
        TermFrame frame = blank_frame(80, 25);
        frame.pixels = true;
        std::string out;
        auto show = [&](const std::string& context) {
            out.clear();
            renderer.render(frame, out);
            terminal.feed(out);
            expect_shows(terminal, frame, depth, context);
        };
        show("the empty track");
        for (int step = 0; step < 40; ++step) {
            for (int row = 0; row < 25; ++row) {
                const auto colour = static_cast<std::uint8_t>(2 + (row + step) % 3 * 2);  // 2, 4, 6
                for (int c = 0; c < 80; ++c) {
                    const int from_horse = c - 2 * step;
                    frame.at(row, c) =
                        from_horse >= 0 && from_horse < 3   ? TermCell{223, colour, 1, 0}
                        : from_horse >= 3 && from_horse < 5 ? TermCell{' ', 0, colour, 0}
                                                            : TermCell{' ', 0, 1, 0};
                }
            }
            // Rails run by, brown posts on blue: left at the top, right at
            // the bottom.
            for (int c = 0; c < 80; ++c) {
                const bool post_left = (c + 2 * step) % 10 < 2;
                const bool post_right = (c + 200 - 2 * step) % 10 < 2;
                frame.at(0, c) = {' ', 0, static_cast<std::uint8_t>(post_left ? 6 : 1), 0};
                frame.at(24, c) = {' ', 0, static_cast<std::uint8_t>(post_right ? 6 : 1), 0};
            }
            show("step " + std::to_string(step));
            if (step > 0) {
                EXPECT_NE(out.find("\x1b[H\x1b[2P"), std::string::npos) << "the rail shifted left";
                EXPECT_NE(out.find("\x1b[2@"), std::string::npos) << "the rail shifted right";
            }
        }
        frame = blank_frame(80, 25);
        frame.at(3, 10) = {'A', 14, 1, 0};
        frame.at(3, 11) = {219, 14, 1, 0};
        show("the text page");
        for (int r = 0; r < 25; ++r) {
            for (int c = 0; c < 80; ++c) {
                ASSERT_EQ(terminal.at(r, c).ch, frame.at(r, c).ch) << r << "," << c;
            }
        }
    }
}

// A renderer that has shown a blank blue screen; each step is the bytes for
// the frame as it is then.
struct Shown {
    explicit Shown(ColourDepth depth) : renderer(depth) { step(); }
    std::string step() {
        std::string out;
        renderer.render(frame, out);
        return out;
    }
    TerminalRenderer renderer;
    TermFrame frame = blank_frame(80, 25);
};

TEST(TerminalRenderer, SendsNothingWhenNothingChanged) {
    Shown shown(ColourDepth::truecolor);
    shown.renderer.set_synchronized(true);
    EXPECT_EQ(shown.step(), "");
}

TEST(TerminalRenderer, OneChangedCellCostsAMoveAndItsColoursOnly) {
    Shown shown(ColourDepth::ansi16);
    shown.frame.at(4, 9) = {'X', 14, 1, 0};
    EXPECT_EQ(shown.step(), "\x1b[5;10H\x1b[93mX");
    // The next cell along needs no move, and no colour it already has.
    shown.frame.at(4, 10) = {'Y', 14, 1, 0};
    EXPECT_EQ(shown.step(), "Y");
    // A blank shows no foreground: no colour change for it.
    shown.frame.at(4, 11) = {' ', 0, 1, 0};
    shown.frame.at(4, 12) = {'Z', 14, 1, 0};
    EXPECT_EQ(shown.step(), " Z");
}

TEST(TerminalRenderer, ABlockGlyphThatGoesTakesTheSliversBesideItWithIt) {
    Shown shown(ColourDepth::ansi16);
    shown.frame.at(0, 5) = {223, 14, 1, 0};
    shown.step();
    shown.frame.at(0, 5) = {' ', 0, 1, 0};
    EXPECT_EQ(shown.step(), "\b\b   ") << "the unchanged blanks on either side are written again";
}

TEST(TerminalRenderer, ShortGapsAreRewrittenAndLongOnesSkipped) {
    Shown shown(ColourDepth::ansi16);
    shown.frame.at(0, 0) = {'A', 7, 1, 0};
    shown.frame.at(0, 2) = {'B', 7, 1, 0};   // one unchanged blank between: rewritten
    shown.frame.at(0, 40) = {'C', 7, 1, 0};  // far along: a forward move
    shown.frame.at(1, 0) = {'D', 7, 1, 0};   // the next row: CR LF
    EXPECT_EQ(shown.step(), "\x1b[H\x1b[37mA B\x1b[37CC\r\nD");
}

TEST(TerminalRenderer, MostlyChangedScreenIsRepaintedInSynchronizedFrame) {
    Shown shown(ColourDepth::truecolor);
    shown.renderer.set_synchronized(true);
    for (auto& cell : shown.frame.cells) {
        cell = {'#', 15, 4, 0};
    }
    const std::string out = shown.step();
    EXPECT_EQ(out.rfind("\x1b[?2026h\x1b[H", 0), 0u);
    EXPECT_EQ(out.substr(out.size() - 8), "\x1b[?2026l");
    EXPECT_EQ(out.find("\x1b[38;2;255;255;255;48;2;170;0;0m"), 11u);
    EXPECT_EQ(out.find("\x1b[", 12), out.size() - 8) << "one colour change for the whole screen";
}

}  // namespace
}  // namespace belmara
