/*
 * Turns numbers and texts into the fixed-width and free forms the game writes, and reals into
 * 16-bit integers. A template is never parsed as a whole: scan_field recognises one item at a
 * given position, and format_using walks from item to item, copying literals and passing each
 * field with its value to format_value. plain_number works without a template.
 */
#include "core/format.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace belmara {

double round_half_even(double x) {
    const double lower = std::floor(x);
    const double diff = x - lower;
    if (diff > 0.5) {
        return lower + 1.0;
    }
    if (diff < 0.5) {
        return lower;
    }
    // An exact half looks at the parity of the floor: 2.5 has floor 2, even, and gives 2; -2.5 has
    // floor -3, odd, and gives -2. Infinities also end up here and come back unchanged.
    return std::fmod(lower, 2.0) == 0.0 ? lower : lower + 1.0;
}

std::int16_t to_int16(double x) {
    if (std::isnan(x)) {
        return 0;  // no integer to store; never a cast of nothing
    }
    // The limits are tested after rounding, because 32767.5 rounds to 32768 and no longer fits.
    // Casting an out-of-range double would be undefined.
    const double r = round_half_even(x);
    if (r > std::numeric_limits<std::int16_t>::max()) {
        return std::numeric_limits<std::int16_t>::max();
    }
    if (r < std::numeric_limits<std::int16_t>::min()) {
        return std::numeric_limits<std::int16_t>::min();
    }
    return static_cast<std::int16_t>(r);
}

std::int16_t saturating_add(std::int16_t a, int b) {
    const int sum = a + b;
    if (sum > std::numeric_limits<std::int16_t>::max()) {
        return std::numeric_limits<std::int16_t>::max();
    }
    if (sum < std::numeric_limits<std::int16_t>::min()) {
        return std::numeric_limits<std::int16_t>::min();
    }
    return static_cast<std::int16_t>(sum);
}

std::string fit_text(std::string_view text, std::size_t width) {
    std::string out(text.substr(0, width));
    out.resize(width, ' ');
    return out;
}

namespace {

enum class FieldKind { literal, number, text, first_char };

// The span is half-open and at least one character long, so setting the position to end always
// moves a scan forward.
struct Field {
    FieldKind kind = FieldKind::literal;
    std::size_t begin = 0;  // position in the template
    std::size_t end = 0;    // one past the field
    int int_places = 0;     // number: digit places before the point
    int decimals = -1;      // number: places after the point, -1 without a point
};

// The field that starts at pos, or a literal character.
Field scan_field(std::string_view pattern, std::size_t pos) {
    Field field;
    field.begin = pos;
    const char c = pattern[pos];
    if (c == '!') {
        field.kind = FieldKind::first_char;
        field.end = pos + 1;
        return field;
    }
    if (c == '\\') {
        // A backslash with no partner further on drops through and is copied as a literal.
        const std::size_t close = pattern.find('\\', pos + 1);
        if (close != std::string_view::npos) {
            field.kind = FieldKind::text;
            field.end = close + 1;
            return field;
        }
    }
    // A point opens a number only when a digit place follows it, so the full stop of a sentence
    // stays a literal.
    const bool starts_number =
        c == '#' || (c == '.' && pos + 1 < pattern.size() && pattern[pos + 1] == '#');
    if (starts_number) {
        field.kind = FieldKind::number;
        std::size_t p = pos;
        while (p < pattern.size() && pattern[p] == '#') {
            ++field.int_places;
            ++p;
        }
        if (p < pattern.size() && pattern[p] == '.') {
            field.decimals = 0;
            ++p;
            while (p < pattern.size() && pattern[p] == '#') {
                ++field.decimals;
                ++p;
            }
        }
        field.end = p;
        return field;
    }
    field.end = pos + 1;
    return field;
}

// The sign is taken off for printing and put back by hand, since it uses up a place. With "###.##"
// the width is 3 + 1 + 2 = 6, and -3.456 becomes "3.46", then "-3.46", then " -3.46".
std::string format_number(const Field& field, double value) {
    const int decimals = field.decimals < 0 ? 0 : field.decimals;
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, std::fabs(value));
    std::string digits = buffer;
    // "-0" after rounding is shown without its sign.
    bool negative = value < 0 && digits.find_first_not_of("0.") != std::string::npos;
    const int width = field.int_places + (field.decimals < 0 ? 0 : field.decimals + 1);
    std::string text = (negative ? "-" : "") + digits;
    // "#.##" has width 4: -0.5 gives "-0.50", five characters, and is shortened to "-.50".
    if (static_cast<int>(text.size()) > width && digits.rfind("0.", 0) == 0) {
        // No room for the zero before the point: leave it out.
        text = (negative ? "-" : "") + digits.substr(1);
    }
    if (field.decimals >= 0 && field.int_places == 0 && digits.rfind("0.", 0) == 0) {
        text = (negative ? "-" : "") + digits.substr(1);
    }
    // "##" given 123 yields "%123"; nothing is cut off.
    if (static_cast<int>(text.size()) > width) {
        return "%" + text;
    }
    return std::string(static_cast<std::size_t>(width) - text.size(), ' ') + text;
}

// A value of the wrong kind is not an error: a number field given a text prints zero, and a text
// field given a number prints blanks.
std::string format_value(std::string_view pattern, const Field& field, const FormatValue& value) {
    if (field.kind == FieldKind::number) {
        const double* number = std::get_if<double>(&value);
        return format_number(field, number ? *number : 0.0);
    }
    const std::string_view* text = std::get_if<std::string_view>(&value);
    const std::string_view content = text ? *text : std::string_view{};
    if (field.kind == FieldKind::first_char) {
        return fit_text(content, 1);
    }
    (void)pattern;
    return fit_text(content, field.end - field.begin);
}

}  // namespace

std::string format_using(std::string_view pattern, std::initializer_list<FormatValue> values) {
    std::string out;
    std::size_t pos = 0;
    bool any_field = false;
    // Leaves pos on the next field or at the end of the template. Running it after each value
    // means that with too few values the output stops just before the first unfilled field: "A # B
    // #" with 7 alone gives "A 7 B ".
    auto copy_literals = [&](bool stop_at_field) {
        while (pos < pattern.size()) {
            const Field field = scan_field(pattern, pos);
            if (field.kind != FieldKind::literal) {
                any_field = true;
                if (stop_at_field) {
                    return;
                }
            }
            out.append(pattern.substr(field.begin, field.end - field.begin));
            pos = field.end;
        }
    };
    copy_literals(true);
    for (const FormatValue& value : values) {
        if (pos >= pattern.size()) {
            // Without this test the restart would copy the literals again and then scan past the
            // end of the template.
            if (!any_field) {
                break;  // a template without fields takes no values
            }
            // "# " with 1 and 2 gives "1 2 ".
            pos = 0;  // more values than fields: the template starts over
            copy_literals(true);
        }
        const Field field = scan_field(pattern, pos);
        out += format_value(pattern, field, value);
        pos = field.end;
        copy_literals(true);
    }
    return out;
}

std::string plain_number(double value) {
    std::string digits;
    const double magnitude = std::fabs(value);
    // Whole numbers below 1e16 are written out digit by digit; from there on, and for fractions,
    // %G chooses between plain and exponent form.
    if (magnitude == std::floor(magnitude) && magnitude < 1e16) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", magnitude);
        digits = buffer;
    } else {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.16G", magnitude);
        digits = buffer;
        const std::size_t exponent = digits.find('E');
        std::string mantissa = digits.substr(0, exponent);
        std::string tail = exponent == std::string::npos ? "" : digits.substr(exponent);
        if (mantissa.find('.') != std::string::npos) {
            while (!mantissa.empty() && mantissa.back() == '0') {
                mantissa.pop_back();
            }
            if (!mantissa.empty() && mantissa.back() == '.') {
                mantissa.pop_back();
            }
        }
        if (mantissa.rfind("0.", 0) == 0) {
            mantissa.erase(0, 1);
        }
        if (!tail.empty()) {
            // 1.5e20 prints as "1.5E+20" and leaves as " 1.5D+20 ".
            tail[0] = 'D';  // the interpreter's mark for a double exponent
        }
        digits = mantissa + tail;
    }
    return (value < 0 ? "-" : " ") + digits + " ";
}

}  // namespace belmara
