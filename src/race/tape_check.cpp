#include "race/tape_check.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"

namespace belmara {

namespace {

constexpr int draws_per_horse = 24;

bool is_separator(char c) {
    return c == ' ' || c == '\r' || c == '\n' || c == ',';
}

// The numbers of a tape in order, as the tape reader takes them; nothing for
// an item that is not a whole number fitting 16 bits.
std::vector<std::optional<int>> tape_numbers(std::span<const std::uint8_t> bytes) {
    std::vector<std::optional<int>> numbers;
    std::size_t i = 0;
    while (i < bytes.size() && bytes[i] != 0x1A) {
        if (is_separator(static_cast<char>(bytes[i]))) {
            ++i;
            continue;
        }
        std::string item;
        while (i < bytes.size() && bytes[i] != 0x1A && !is_separator(static_cast<char>(bytes[i]))) {
            item += static_cast<char>(bytes[i++]);
        }
        const std::size_t digits_from = item.front() == '-' ? 1 : 0;
        bool whole = item.size() > digits_from && item.size() - digits_from <= 5;
        for (std::size_t k = digits_from; whole && k < item.size(); ++k) {
            whole = item[k] >= '0' && item[k] <= '9';
        }
        const int value = whole ? std::stoi(item) : 0;
        if (whole && value >= -32768 && value <= 32767) {
            numbers.emplace_back(value);
        } else {
            numbers.emplace_back(std::nullopt);
        }
    }
    return numbers;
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
