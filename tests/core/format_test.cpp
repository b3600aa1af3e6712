/*
 * Pins down the arithmetic and the number printing that the game's figures rest on. Rounding goes
 * to the even neighbour, 16-bit stores stop at their limits, and the decimal constants carry the
 * small excess of single precision. The template and plain-number tables then fix the printed text
 * blank for blank, since screens and stored files depend on exact widths.
 */
#include "core/format.h"

#include <gtest/gtest.h>

#include <limits>

namespace belmara {
namespace {

TEST(Rounding, HalvesGoToTheEvenNeighbour) {
    struct Case {
        double x;
        double rounded;
    };
    // Pairs such as 2.5 and 3.5 show the rule: both halves go to an even number, 2 and 4, where
    // plain rounding up would give 3 and 4.
    const Case cases[] = {{2.5, 2},    {3.5, 4},   {-2.5, -2},   {-3.5, -4},
                          {0.5, 0},    {1.5, 2},   {926.5, 926}, {19.5, 20},
                          {2.4999, 2}, {-0.6, -1}, {858.5, 858}, {875.5, 876}};
    for (const Case& c : cases) {
        EXPECT_EQ(round_half_even(c.x), c.rounded) << c.x;
    }
}

TEST(Rounding, SinglePrecisionConstantsMakeDecimalHalvesRoundUp) {
    // point_05 is 0.05 in single precision, about 0.05000000074505806. Ten times that is just
    // above 0.5 and rounds to 1, while an exact 0.5 would go to the even 0.
    EXPECT_EQ(to_int16(10 * point_05), 1);  // pool 10 -> purse 1
    EXPECT_EQ(to_int16(50 * point_05), 3);
    EXPECT_EQ(to_int16(926 * point_05), 46);
    EXPECT_EQ(to_int16(15 * point_6), 9);
    EXPECT_EQ(to_int16(25 * point_3), 8);
    EXPECT_EQ(to_int16(25 * point_1), 3);
    // At full precision the same excess becomes visible, here behind the 68.
    EXPECT_EQ(plain_number(5 * 136 * point_1), " 68.00000101327896 ");
    EXPECT_EQ(21 * point_1, 2.1000000312924385);
}

TEST(Rounding, SixteenBitStoresAndCountersSaturate) {
    // Values outside the 16-bit range stop at the nearer limit and do not wrap; a NaN has no
    // nearer limit and becomes 0.
    EXPECT_EQ(to_int16(40000.0), 32767);
    EXPECT_EQ(to_int16(-40000.0), -32768);
    EXPECT_EQ(to_int16(std::numeric_limits<double>::quiet_NaN()), 0);
    EXPECT_EQ(saturating_add(32760, 10), 32767);
    EXPECT_EQ(saturating_add(5, 1), 6);
}

TEST(Templates, EveryFieldKind) {
    struct Case {
        const char* pattern;
        // The values stay alive as long as the table because the braces initialise the array in
        // place. A Case copied out of a temporary would be left with a dead list.
        std::initializer_list<FormatValue> values;
        const char* expected;
    };
    // Backslashes are doubled for C++, and the pair counts towards the width: two with three
    // blanks between them take 5 characters, so SILVER STAR prints as SILVE. A minus sign uses up
    // a digit place. In " 2:0#.#" the 10.0 has one place before the point, so it comes out as
    // "%10.0" after the literal " 2:0".
    const Case cases[] = {
        {" ##", {5.0}, "  5"},
        {" ##", {-5.0}, " -5"},
        {" ##.##", {3.9000000581145287}, "  3.90"},
        {" ##.##", {0.1}, "  0.10"},
        {" ##.##", {100.0}, " %100.00"},
        {" ###.##", {12.2}, "  12.20"},
        {"###", {1000.0}, "%1000"},
        {" 2:0#.#", {4.3000000044703484}, " 2:04.3"},
        {" 2:0#.#", {10.0}, " 2:0%10.0"},
        {"\\   \\", {std::string_view("SILVER STAR")}, "SILVE"},
        {"\\          \\", {std::string_view("AB")}, "AB          "},
        {"\\\\", {std::string_view("XYZ")}, "XY"},
        {"!", {std::string_view("RACE")}, "R"},
        {"##\\   \\ ", {3.0, std::string_view("SILVER STAR")}, " 3SILVE "},
        {" $####K", {25.0}, " $  25K"},
        {"####K ##", {46.0, 8.0}, "  46K  8"},
        {" ####000", {0.0}, "    0000"},
        {"F# \\      \\", {1.0, std::string_view("ANNE")}, "F1 ANNE    "},
        {"\\      \\#####.##", {std::string_view("BOB"), 68.00000101327896}, "BOB        68.00"},
        {"   ### \\          \\", {74.0, std::string_view("SILVER STAR")}, "    74 SILVER STAR "},
        {" \\       \\ ## BY ##", {std::string_view("NAME"), 1.0, 2.0}, " NAME       1 BY  2"},
        // No room for the zero before the point: it is left out.
        {".##", {0.5}, ".50"},
        {"#.##", {-0.5}, "-.50"},
        {"#.##", {0.25}, "0.25"},
        // Overflow: "%" and the number in full, pushing what follows right;
        // rounding can be what overflows.
        {"##K", {123.0}, "%123K"},
        {"##", {-10.0}, "%-10"},
        {"#.#", {9.96}, "%10.0"},
        {"###.##", {-100.0}, "%-100.00"},
        // More values than fields: the template starts over; after the last
        // value the literals up to the next field are still written.
        {" ##", {1.0, 2.0, 3.0}, "  1  2  3"},
        {"####K ##", {46.0}, "  46K "},
        {"!\\  \\",
         {std::string_view("X"), std::string_view("YZ"), std::string_view("W")},
         "XYZ  W"},
        // A text longer than its field is cut; "!" of an empty text is a blank.
        {"!", {std::string_view("")}, " "},
        {"\\ \\|", {std::string_view("ABCDEF")}, "ABC|"},
        // Rounded to the decimals shown; a negative that rounds to zero loses
        // its sign.
        {"##.#", {2.46}, " 2.5"},
        {"##.#", {-0.04}, " 0.0"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(format_using(c.pattern, c.values), c.expected) << c.pattern;
    }
}

TEST(PlainNumbers, BlankOrMinusDigitsAndOneBlank) {
    struct Case {
        double value;
        const char* expected;
    };
    // The first character is the sign's place, and a zero before the point is dropped, so 0.5 is "
    // .5 ". With 16 digits, 21 * point_1 = 2.1000000312924385 is rounded to 2.100000031292439.
    const Case cases[] = {{5, " 5 "},
                          {-3, "-3 "},
                          {0, " 0 "},
                          {0.5, " .5 "},
                          {-0.25, "-.25 "},
                          {46, " 46 "},
                          {100.5, " 100.5 "},
                          {98, " 98 "},
                          {32767, " 32767 "},
                          {-32768, "-32768 "},
                          // 16 significant digits, trailing zeros dropped
                          {68.00000101327896, " 68.00000101327896 "},
                          {1.0 / 3.0, " .3333333333333333 "},
                          {2.0 / 3.0, " .6666666666666666 "},
                          {point_05, " .05000000074505806 "},
                          {-21 * point_1, "-2.100000031292439 "},
                          {123456.75, " 123456.75 "}};
    for (const Case& c : cases) {
        EXPECT_EQ(plain_number(c.value), c.expected) << c.value;
    }
}

}  // namespace
}  // namespace belmara
