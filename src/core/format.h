// The game's number and text conventions, shared by every screen and file.
//
// Templates: "#" is a digit place (right-aligned, a minus sign takes a place),
// "." the decimal point (the number is rounded to the decimals shown), a text
// field runs from one backslash to the next, both included, "!" is the first
// character of a text, and every other character is written as it stands.
// Several values fill consecutive fields. A number too wide for its places is
// written in full after a "%", pushing the rest of the line right.
//
// Arithmetic: integers are 16-bit; a real stored into an integer rounds to the
// nearest with halves to even (the old interpreter did, and the stable files
// and tapes depend on it). The constants 0.05, 0.1, 0.3 and 0.6 are single
// precision values used in double products, so that "exact" decimal halves
// round up as they always have.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace belmara {

inline constexpr double point_05 = static_cast<double>(0.05F);  // 0.0500000007450580...
inline constexpr double point_1 = static_cast<double>(0.1F);    // 0.100000001490116...
inline constexpr double point_3 = static_cast<double>(0.3F);    // 0.300000011920929...
inline constexpr double point_6 = static_cast<double>(0.6F);    // 0.600000023841858...

// Nearest integer, an exact half going to the even neighbour (2.5 -> 2,
// 3.5 -> 4). Independent of the floating-point rounding mode.
double round_half_even(double x);
// round_half_even stored into a 16-bit integer; values outside the 16-bit
// range saturate.
std::int16_t to_int16(double x);
// a + b for 16-bit counters, stopping at the 16-bit limits instead of wrapping.
std::int16_t saturating_add(std::int16_t a, int b);

// One value for a template field: a number or a text.
using FormatValue = std::variant<double, std::string_view>;

// A table's 16-bit integer as a template value.
inline double as_number(int value) {
    return static_cast<double>(value);
}

// Fills the template with the values, field after field. Literal characters
// up to the first field are written before the first value, and those after a
// field up to the next one after its value.
std::string format_using(std::string_view pattern, std::initializer_list<FormatValue> values);

// A number written without a template: a blank or a minus sign, the digits (a
// double with up to 16 significant digits, trailing zeros dropped, no zero
// before the point below 1), then one blank. 5 -> " 5 ", -3 -> "-3 ",
// 0.5 -> " .5 ".
std::string plain_number(double value);

// A text cut or padded with blanks to exactly width characters.
std::string fit_text(std::string_view text, std::size_t width);

}  // namespace belmara
