/*
 * Checks the text format of the data files from both sides, on byte strings in memory. The
 * writer's output is compared byte for byte. The reader takes its items strictly in order, so each
 * expectation depends on the reads before it having stopped at the right place. Numbers, texts,
 * damaged items and the end of the data are covered in turn.
 */
#include "core/text_items.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/failure.h"
#include "support/failure_report.h"

namespace belmara {
namespace {

std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(ItemWriter, NumbersAreBlankOrMinusDigitsBlank) {
    ItemWriter out;
    for (int v : {5, 12, -3, 0}) {
        out.number(v);
    }
    out.end_line();
    out.text_line("SILVER STAR ");
    // A minus takes the place of the leading blank: 12 gives " 12 ", -3 gives "-3 ".
    EXPECT_EQ(out.bytes(), " 5  12 -3  0 \r\nSILVER STAR \r\n");
}

TEST(ItemReader, NumbersIgnoreLineBreaksAndTextsTakeTheWholeNextLine) {
    ItemReader in(bytes(" 5  12 \r\n-3 ,7\r\n  LEADING BLANKS\r\nA,B\r\n"), "X");
    EXPECT_EQ(in.read_int16(), 5);
    EXPECT_EQ(in.read_int16(), 12);
    EXPECT_EQ(in.read_int16(), -3);
    // The blank and the comma after -3 count as one separator; otherwise an empty item would come
    // before the 7.
    EXPECT_EQ(in.read_int16(), 7);
    EXPECT_EQ(in.read_text(), "LEADING BLANKS");
    EXPECT_EQ(in.read_text(), "A");  // a comma ends a text item
    EXPECT_EQ(in.read_text(), "B");
    EXPECT_TRUE(in.at_end());
}

TEST(ItemReader, BlankNameReadsEmptyAndQuotesRunToTheNextQuote) {
    ItemReader in(bytes("            \r\n 1 \r\n\"Q,X\"\r\n"), "X");
    // A blank line is an item of its own; skipping it would hand the 1 to the name.
    EXPECT_EQ(in.read_text(), "");
    EXPECT_EQ(in.read_int16(), 1);
    EXPECT_EQ(in.read_text(), "Q,X");
}

TEST(ItemReader, NumbersReadLikeTheInterpretersVal) {
    struct Case {
        const char* item;
        double value;
    };
    // The numeric prefix counts; what the interpreter would not take is 0,
    // never a value a 16-bit table cannot hold.
    const Case cases[] = {{"12", 12},   {"-3", -3},
                          {"+7", 7},    {"-.5", -0.5},
                          {"1D2", 100}, {"2E-1", 0.2},
                          {"12AB", 12}, {"3E", 3},
                          {"nan", 0},   {"inf", 0},
                          {"-inf", 0},  {"0x1A", 0},
                          {"ABC", 0},   {"-", 0},
                          {".", 0},     {"1E999", std::numeric_limits<double>::infinity()}};
    for (const Case& c : cases) {
        ItemReader in(bytes(std::string(c.item) + " \r\n"), "X");
        EXPECT_EQ(in.read_number(), c.value) << c.item;
    }
    ItemReader big(bytes(" 1E999 -40000 nan "), "X");
    // Out-of-range values stop at the nearest 16-bit limit instead of wrapping: -40000 becomes
    // -32768.
    EXPECT_EQ(big.read_int16(), 32767);
    EXPECT_EQ(big.read_int16(), -32768);
    EXPECT_EQ(big.read_int16(), 0);
}

TEST(ItemReader, EndOfFileMarkEndsTheFileAndReadingPastItFails) {
    // The blank after \x1A also ends the escape, keeping the 2 a separate character behind the
    // mark.
    ItemReader in(bytes(" 1 \r\n\x1A 2 \r\n"), "HSTATS.KWT");
    EXPECT_EQ(in.read_int16(), 1);
    testing::expect_failure_report([&] { in.read_int16(); }, "Input past end of file",
                                   "HSTATS.KWT");
}

}  // namespace
}  // namespace belmara
