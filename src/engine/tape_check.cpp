#include "engine/tape_check.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"

namespace belmara {

namespace {

constexpr int draws_per_horse = 24;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}
bool is_line_end(char c) {
    return c == '\r' || c == '\n';
}

// A whole number that fits 16 bits, or nothing.
std::optional<int> whole_number(const std::string& item) {
    const std::size_t digits_from = !item.empty() && item.front() == '-' ? 1 : 0;
    bool whole = item.size() > digits_from && item.size() - digits_from <= 5;
    for (std::size_t k = digits_from; whole && k < item.size(); ++k) {
        whole = item[k] >= '0' && item[k] <= '9';
    }
    if (!whole) {
        return std::nullopt;
    }
    const int value = std::stoi(item);
    if (value < -32768 || value > 32767) {
        return std::nullopt;
    }
    return value;
}

// The numbers of a tape in order, item by item exactly as the tape reader
// takes them: blanks and line ends before an item are skipped, an item ends at
// a blank, a line end or a comma, and one comma or line end after it is its
// separator. So two commas in a row hold an empty item, which the reader
// would take as a 0; here it is nothing, like any item that is not a whole
// number fitting 16 bits.
std::vector<std::optional<int>> tape_numbers(std::span<const std::uint8_t> bytes) {
    std::size_t end = 0;
    while (end < bytes.size() && bytes[end] != 0x1A) {
        ++end;
    }
    auto at = [&](std::size_t k) { return static_cast<char>(bytes[k]); };
    std::vector<std::optional<int>> numbers;
    std::size_t i = 0;
    for (;;) {
        while (i < end && (is_blank(at(i)) || is_line_end(at(i)))) {
            ++i;
        }
        if (i >= end) {
            return numbers;
        }
        std::string item;
        while (i < end && !is_blank(at(i)) && !is_line_end(at(i)) && at(i) != ',') {
            item += at(i++);
        }
        numbers.push_back(whole_number(item));
        while (i < end && is_blank(at(i))) {
            ++i;
        }
        if (i < end && at(i) == ',') {
            ++i;
        } else if (i < end && at(i) == '\r') {
            ++i;
            if (i < end && at(i) == '\n') {
                ++i;
            }
        } else if (i < end && at(i) == '\n') {
            ++i;
        }
    }
}

}  // namespace

TapeCheck check_tape(std::span<const std::uint8_t> bytes) {
    const std::vector<std::optional<int>> numbers = tape_numbers(bytes);
    std::size_t next = 0;
    // The next number if it lies in [low, high]; too_short when none is left.
    auto take = [&](int low, int high) -> std::optional<TapeCheck> {
        if (next >= numbers.size()) {
            return TapeCheck::too_short;
        }
        const std::optional<int> value = numbers[next++];
        if (!value || *value < low || *value > high) {
            return TapeCheck::damaged;
        }
        return std::nullopt;
    };
    constexpr int any_low = -32768;
    constexpr int any_high = 32767;
    if (auto fault = take(any_low, any_high)) {  // purse
        return *fault;
    }
    if (next >= numbers.size()) {
        return TapeCheck::too_short;
    }
    const std::optional<int> field = numbers[next];
    if (auto fault = take(4, max_posts)) {
        return *fault;
    }
    for (int post = 1; post <= *field; ++post) {
        for (auto [low, high] : {std::pair{any_low, any_high}, std::pair{0, stable_size - 1},
                                 std::pair{any_low, any_high}, std::pair{post, post}}) {
            if (auto fault = take(low, high)) {
                return *fault;
            }
        }
    }
    for (int draw = 0; draw < draws_per_horse * *field; ++draw) {
        if (auto fault = take(1, 100)) {
            return *fault;
        }
    }
    // The race reads no further: whatever follows its last draw (more draws,
    // or anything else) never reaches it.
    return TapeCheck::sound;
}

}  // namespace belmara
