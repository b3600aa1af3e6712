#include "platform/terminal_renderer.h"

#include <charconv>

#include "platform/terminal_cp437.h"

namespace belmara {

namespace {

// Rewriting more unchanged cells than this never beats a cursor move.
constexpr int longest_rewrite = 8;
constexpr int too_costly = 1 << 20;

int digits(int n) {
    return n < 10 ? 1 : n < 100 ? 2 : n < 1000 ? 3 : 4;
}

void append_number(std::string& out, int n) {
    char buffer[12];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, n);
    out.append(buffer, result.ptr);
}

// "ESC [ n X", with n left out when it is 1 (the default).
int csi_cost(int n) {
    return 3 + (n == 1 ? 0 : digits(n));
}
void append_csi(std::string& out, int n, char final_byte) {
    out += "\x1b[";
    if (n != 1) {
        append_number(out, n);
    }
    out += final_byte;
}

}  // namespace

TerminalRenderer::TerminalRenderer(ColourDepth depth) : depth_(depth), codes_(depth) {}

void TerminalRenderer::render(const TermFrame& next, std::string& out) {
    const std::size_t start = out.size();
    if (synchronized_) {
        out += "\x1b[?2026h";
    }
    bool full = !shown_valid_ || shown_.columns != next.columns || shown_.rows != next.rows;
    if (!full) {
        std::size_t changed = 0;
        for (std::size_t i = 0; i < next.cells.size(); ++i) {
            changed += next.cells[i] == shown_.cells[i] ? 0 : 1;
        }
        if (changed == 0) {
            out.resize(start);
            return;
        }
        full = changed * 100 > next.cells.size() * repaint_percent;
    }
    if (full) {
        repaint(next, out);
    } else {
        update(next, out);
    }
    if (synchronized_) {
        out += "\x1b[?2026l";
    }
    shown_ = next;
    shown_valid_ = true;
}

void TerminalRenderer::repaint(const TermFrame& next, std::string& out) {
    if (!shown_valid_) {
        // Whatever the terminal had selected is forgotten with it.
        fg_ = bg_ = reverse_ = -1;
    }
    out += "\x1b[H";
    for (int row = 0; row < next.rows; ++row) {
        if (row > 0) {
            out += "\r\n";  // safe from the pending wrap after the last column
        }
        for (int column = 0; column < next.columns; ++column) {
            write_cell(next.at(row, column), out);
        }
    }
    cursor_ = Cursor::pending_wrap;
    cursor_row_ = next.rows - 1;
    cursor_column_ = next.columns;
}

void TerminalRenderer::update(const TermFrame& next, std::string& out) {
    for (int row = 0; row < next.rows; ++row) {
        const std::size_t base = static_cast<std::size_t>(row) * next.columns;
        for (int column = 0; column < next.columns; ++column) {
            const TermCell& cell = next.cells[base + column];
            if (cell == shown_.cells[base + column]) {
                continue;
            }
            move_to(next, row, column, out);
            write_cell(cell, out);
            if (column + 1 == next.columns) {
                // The cursor waits at the edge: only an absolute move or
                // CR LF is safe from here.
                cursor_ = Cursor::pending_wrap;
            } else {
                cursor_ = Cursor::at;
                cursor_column_ = column + 1;
            }
            cursor_row_ = row;
        }
    }
}

void TerminalRenderer::move_to(const TermFrame& next, int row, int column, std::string& out) {
    if (cursor_ == Cursor::at && cursor_row_ == row && cursor_column_ == column) {
        return;
    }
    enum class Move { absolute, forward, rewrite, to_column, new_line };
    Move best = Move::absolute;
    int best_cost = row == 0 && column == 0
                        ? 3
                        : 3 + digits(row + 1) + (column > 0 ? 1 + digits(column + 1) : 0);
    auto consider = [&](Move move, int cost) {
        if (cost < best_cost) {
            best = move;
            best_cost = cost;
        }
    };
    // Along the same row.
    int along_cost = too_costly;
    bool along_by_rewrite = false;
    if (cursor_ == Cursor::at && cursor_row_ == row) {
        if (column > cursor_column_) {
            consider(Move::forward, csi_cost(column - cursor_column_));
            consider(Move::rewrite, rewrite_cost(next, row, cursor_column_, column));
        }
        consider(Move::to_column, column == 0 ? 1 : 3 + digits(column + 1));
    }
    // CR LF onto the next row, then along it from its first column.
    if (cursor_ != Cursor::unknown && row == cursor_row_ + 1) {
        if (column > 0) {
            const int rewrite = rewrite_cost(next, row, 0, column);
            const int forward = csi_cost(column);
            along_by_rewrite = rewrite <= forward;
            along_cost = along_by_rewrite ? rewrite : forward;
        } else {
            along_cost = 0;
        }
        consider(Move::new_line, 2 + along_cost);
    }
    switch (best) {
        case Move::absolute:
            out += "\x1b[";
            if (row > 0 || column > 0) {
                append_number(out, row + 1);
            }
            if (column > 0) {
                out += ';';
                append_number(out, column + 1);
            }
            out += 'H';
            break;
        case Move::forward:
            append_csi(out, column - cursor_column_, 'C');
            break;
        case Move::rewrite:
            for (int c = cursor_column_; c < column; ++c) {
                out += cp437_to_utf8(next.at(row, c).ch);
            }
            break;
        case Move::to_column:
            if (column == 0) {
                out += '\r';
            } else {
                out += "\x1b[";
                append_number(out, column + 1);
                out += 'G';
            }
            break;
        case Move::new_line:
            out += "\r\n";
            if (column > 0 && along_by_rewrite) {
                for (int c = 0; c < column; ++c) {
                    out += cp437_to_utf8(next.at(row, c).ch);
                }
            } else if (column > 0) {
                append_csi(out, column, 'C');
            }
            break;
    }
    cursor_ = Cursor::at;
    cursor_row_ = row;
    cursor_column_ = column;
}

int TerminalRenderer::rewrite_cost(const TermFrame& next, int row, int from, int to) const {
    if (to - from > longest_rewrite) {
        return too_costly;
    }
    int cost = 0;
    for (int c = from; c < to; ++c) {
        const TermCell& cell = next.at(row, c);
        if (!colours_fit(cell)) {
            return too_costly;
        }
        cost += static_cast<int>(cp437_to_utf8(cell.ch).size());
    }
    return cost;
}

bool TerminalRenderer::colours_fit(const TermCell& cell) const {
    if (depth_ == ColourDepth::none) {
        return cell.reverse == reverse_;
    }
    return (is_blank(cell.ch) || cell.fg == fg_) && (is_full_block(cell.ch) || cell.bg == bg_);
}

void TerminalRenderer::write_cell(const TermCell& cell, std::string& out) {
    select_colours(cell, out);
    out += cp437_to_utf8(cell.ch);
}

void TerminalRenderer::select_colours(const TermCell& cell, std::string& out) {
    if (depth_ == ColourDepth::none) {
        if (cell.reverse != reverse_) {
            out += cell.reverse != 0 ? "\x1b[7m" : "\x1b[27m";
            reverse_ = cell.reverse;
        }
        return;
    }
    const bool new_fg = !is_blank(cell.ch) && cell.fg != fg_;
    const bool new_bg = !is_full_block(cell.ch) && cell.bg != bg_;
    if (!new_fg && !new_bg) {
        return;
    }
    out += "\x1b[";
    if (new_fg) {
        out += codes_.fg[cell.fg & 15];
        fg_ = cell.fg;
    }
    if (new_bg) {
        if (new_fg) {
            out += ';';
        }
        out += codes_.bg[cell.bg & 15];
        bg_ = cell.bg;
    }
    out += 'm';
}

}  // namespace belmara
