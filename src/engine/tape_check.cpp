#include "engine/tape_check.h"

#include <limits>
#include <stdexcept>

#include "core/format.h"
#include "platform/failure.h"

namespace belmara {

namespace {

constexpr int draws_per_horse = 24;

bool fits_int16(double rounded) {
    return rounded >= std::numeric_limits<int16>::min() &&
           rounded <= std::numeric_limits<int16>::max();
}

}  // namespace

TapeCheck read_tape_number(ItemReader& tape, int16& value) {
    if (tape.at_end()) {
        return TapeCheck::too_short;
    }
    // The old interpreter stopped with an overflow rather than store a number
    // an integer cannot hold; rounding first, so 32767.4 still fits.
    const double rounded = round_half_even(tape.read_number());
    if (!fits_int16(rounded)) {
        return TapeCheck::damaged;
    }
    value = static_cast<int16>(rounded);
    return TapeCheck::sound;
}

TapeCheck read_tape_head_items(ItemReader& tape, TapeHead& head) {
    TapeCheck fault = TapeCheck::sound;
    auto take = [&](int16& value) {
        fault = read_tape_number(tape, value);
        return fault == TapeCheck::sound;
    };
    if (!take(head.purse) || !take(head.field_size)) {
        return fault;
    }
    // The race tables have room for ten posts, and fewer than four make no
    // race the game would ever run.
    if (head.field_size < 4 || head.field_size > max_posts) {
        return TapeCheck::out_of_range;
    }
    for (int post = 1; post <= head.field_size; ++post) {
        TapeHead::Post& entry = head.posts[static_cast<std::size_t>(post)];
        if (!take(entry.strength) || !take(entry.horse)) {
            return fault;
        }
        if (entry.horse < 0 || entry.horse >= stable_size) {
            return TapeCheck::out_of_range;
        }
        if (!take(entry.odds) || !take(entry.post)) {
            return fault;
        }
    }
    return TapeCheck::sound;
}

TapeCheck check_tape(std::span<const std::uint8_t> bytes) {
    ItemReader tape(bytes, "race tape");
    TapeHead head;
    if (const TapeCheck fault = read_tape_head_items(tape, head); fault != TapeCheck::sound) {
        return fault;
    }
    for (int draw = 0; draw < draws_per_horse * head.field_size; ++draw) {
        int16 value = 0;
        if (const TapeCheck fault = read_tape_number(tape, value); fault != TapeCheck::sound) {
            return fault;
        }
    }
    // The race reads no further: whatever follows its last draw never
    // reaches it.
    return TapeCheck::sound;
}

void report_tape_fault(TapeCheck fault, const std::string& tape_name) {
    switch (fault) {
        case TapeCheck::too_short:
            throw Failure("Input past end of file", tape_name);
        case TapeCheck::out_of_range:
            throw Failure("Subscript out of range", tape_name);
        case TapeCheck::damaged:
            throw Failure("Overflow", tape_name);
        case TapeCheck::sound:
            break;
    }
    throw std::logic_error("a sound tape has no fault to report");
}

}  // namespace belmara
