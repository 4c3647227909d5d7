// PRINT USING, STR$ and VAL as the programs' screens, bulletins and size
// fields rely on them.
#include "numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Checks number formatting and parsing by running tables of inputs against exact expected output.
// Picture rows go through one shared helper, which formats each row's values and names the picture
// when a row fails. Number-to-text and text-to-number have tables of their own, and a last test
// feeds the first into the second, so that written numbers can be read back. No state passes
// between the tests.
struct UsingCase {
    const char* picture;
    std::vector<UsingValue> values;
    const char* expected;
};

void CheckUsing(const std::vector<UsingCase>& cases) {
    for (const UsingCase& c : cases)
        EXPECT_EQ(FormatUsing(c.picture, c.values), c.expected) << "picture \"" << c.picture << '"';
}

// A minus sign takes a digit position. In "#.##" -0.5 gives up its leading zero to fit as "-.50",
// while "##.##" has room for "-0.50". A value that rounds to zero, such as -0.4, shows no sign.
TEST(FormatUsing, DigitFields) {
    CheckUsing({
        {"###", {5.0}, "  5"},
        {"###", {0.0}, "  0"},
        {"###", {123.0}, "123"},
        {"##.##", {3.14159}, " 3.14"},
        {"#.##", {0.5}, "0.50"},
        {".##", {0.5}, ".50"},
        {"###.", {12.0}, " 12."},
        {"##", {-5.0}, "-5"},
        {"###.#", {-1.25}, " -1.3"},
        {"##.##", {-0.5}, "-0.50"},
        {"#.##", {-0.5}, "-.50"},
        {"###", {-0.4}, "  0"},
        {"Lines: ##,### done", {1234.0}, "Lines:  1,234 done"},
    });
}

// Rounding must follow the decimal digits, not the binary value: the double nearest 1.005 lies
// just below it, yet "1.01" is expected.
TEST(FormatUsing, RoundsHalfAwayFromZero) {
    CheckUsing({
        {"#.##", {1.005}, "1.01"},
        {"#", {2.5}, "3"},
        {"##", {-2.5}, "-3"},
        {"#", {0.5}, "1"},
        {"#", {0.49}, "0"},
        {"##.#", {0.05}, " 0.1"},
        {"###.#", {3.125}, "  3.1"},
        {"###.#", {3.15}, "  3.2"},
        {"###.##", {2.675}, "  2.68"},
        {"##,###", {1234.5}, " 1,235"},
    });
}

// A comma inside a field counts towards its width, so "##,###" is six columns and 123 gets three
// blanks before it.
TEST(FormatUsing, ThousandsGroups) {
    CheckUsing({
        {"##,###", {123.0}, "   123"},
        {"##,###", {1234.0}, " 1,234"},
        {"##,###", {12345.0}, "12,345"},
        {"#,###,###", {1234567.0}, "1,234,567"},
        {"####,###", {-1234.0}, "  -1,234"},
        {"#,###.##", {1234.567}, "1,234.57"},
        // A comma that no digit follows, or one after the point, is the
        // picture's own text; the "#" after it is a field of its own.
        {"###, files", {5.0}, "  5, files"},
        {"#.#,#", {1.25}, "1.3, "},
    });
}

// Width is judged after rounding: 999.995 becomes 1000.00, seven characters for the six of
// "###.##".
TEST(FormatUsing, TooWideShowsPercentAndWholeNumber) {
    CheckUsing({
        {"###", {12345.0}, "%12345"},
        {"##,###", {1234567.0}, "%1,234,567"},
        {"#", {-2.5}, "%-3"},
        {"##", {-12.0}, "%-12"},
        {"###.##", {999.995}, "%1000.00"},
        {".##", {-0.5}, "%-.50"},
        {"[##]", {100.0}, "[%100]"},
    });
}

// Both backslashes count in the width, so two blanks between them make a field of four.
TEST(FormatUsing, TextFields) {
    CheckUsing({
        {"\\  \\", {std::string("abcdef")}, "abcd"},
        {"\\  \\", {std::string("ab")}, "ab  "},
        {"\\\\", {std::string("abc")}, "ab"},
        {"[&]", {std::string("whole text")}, "[whole text]"},
        {"[&]", {std::string()}, "[]"},
    });
    // 78 blanks and two backslashes make a field of 80 columns, padded to its end.
    std::string status = "\\" + std::string(78, ' ') + "\\";
    std::string done = "Source File Processing Completed.";
    EXPECT_EQ(FormatUsing(status, {done}), done + std::string(80 - done.size(), ' '));
}

TEST(FormatUsing, OtherCharactersAreLiteral) {
    CheckUsing({
        {"", {5.0}, ""},
        {"!+$*^_- ##", {5.0}, "!+$*^_-  5"},
        {"Total... ##", {7.0}, "Total...  7"},
        {"C:\\PCB\\GEN", {std::string("x")}, "C:\\PCB\\GEN"},
        {"\\  ", {std::string("x")}, "\\  "},
    });
}

// A field of the wrong kind prints as text and uses up no value: in "& ###" the 5 is still there
// for the digits.
TEST(FormatUsing, FieldOfTheOtherKindIsLiteral) {
    CheckUsing({
        {"& ###", {5.0}, "&   5"},
        {"\\ \\ ##", {12.0}, "\\ \\ 12"},
        {"### &", {std::string("x")}, "### x"},
        {"Games & Puzzles   ###  ##,###,###",
         {42.0, 1234567.0},
         "Games & Puzzles    42   1,234,567"},
    });
}

// Once the values run out, a field turns to blanks instead of printing as text: "##,###|" leaves
// six before the bar.
TEST(FormatUsing, MissingValuesAreBlanksAndExtraValuesAreDropped) {
    CheckUsing({
        {"### \\  \\ & ###|", {7.0}, "  7           |"},
        {"##,###|", {}, "      |"},
        {"###", {1.0, 2.0}, "  1"},
        {"& and &", {std::string("a"), std::string("b"), std::string("c")}, "a and b"},
    });
}

// For 1e300 just the first five characters are compared, which leaves the remaining digits open.
TEST(FormatUsing, NeverFailsOnOddNumbers) {
    EXPECT_EQ(FormatUsing("###", {std::numeric_limits<double>::infinity()}), "%INF");
    EXPECT_EQ(FormatUsing("###", {1e300}).substr(0, 5), "%1000");
    EXPECT_EQ(FormatUsing("#.##", {1e-300}), "0.00");
}

struct TextCase {
    double value;
    const char* expected;
};

// A blank stands where a minus would go. The LL arguments keep whole numbers exact; as a real,
// 3000000000 would turn to exponent form.
TEST(NumberToText, Integers) {
    EXPECT_EQ(NumberToText(5LL), " 5");
    EXPECT_EQ(NumberToText(-5LL), "-5");
    EXPECT_EQ(NumberToText(0LL), " 0");
    EXPECT_EQ(NumberToText(3000000000LL), " 3000000000");
}

// Seven significant digits are kept, and the form is chosen after rounding: 9999999.6 needs an
// eighth digit and becomes 1E+07. Small values stay plain while seven decimals hold them, so 1/30
// takes an exponent but .0000001 does not.
TEST(NumberToText, RealsInSinglePrecision) {
    const TextCase cases[] = {
        {0.0, " 0"},
        {-0.0, " 0"},
        {250.0, " 250"},
        {-5.0, "-5"},
        {0.5, " .5"},
        {-0.25, "-.25"},
        {2.5, " 2.5"},
        {0.1 + 0.2, " .3"},
        {1234567.0, " 1234567"},
        {1.0 / 3, " .3333333"},
        {2.0 / 3, " .6666667"},
        {0.0000001, " .0000001"},
        {12345678.0, " 1.234568E+07"},
        {10000000.0, " 1E+07"},
        {9999999.6, " 1E+07"},
        {1.0 / 30, " 3.333333E-02"},
        {0.00000015, " 1.5E-07"},
        {-123456789.0, "-1.234568E+08"},
        {1e-20, " 1E-20"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(NumberToText(c.value), c.expected) << c.value;
}

// Blanks, tabs and line ends are skipped even within a number, and reading stops at the first
// character that cannot continue it. An exponent without digits is ignored: "2E+" is 2.
TEST(TextToNumber, ReadsTheLeadingNumber) {
    struct {
        const char* text;
        double expected;
    } const cases[] = {
        {"5", 5},
        {"   12", 12},
        {"-5", -5},
        {"+5", 5},
        {".5", 0.5},
        {"-.25", -0.25},
        {"5.", 5},
        {"1234567", 1234567},
        {" 1234567", 1234567},
        {"12abc", 12},
        {"1.2.3", 1.2},
        {"12-34", 12},
        {"1.5E3", 1500},
        {"1.5d-2", 0.015},
        {"2E", 2},
        {"2E+", 2},
        {"1 234 567", 1234567},
        {"- 5", -5},
        {"1e400", HUGE_VAL},
        {"1e-400", 0},
        // Whole numbers of many digits, and an exponent or point after blanks.
        {"  99999999  ", 99999999},
        {"1\t2\n3", 123},
        {"999999999999999999", 999999999999999999.0},
        {"12345678901234567890", 12345678901234567890.0},
        {"-123456789012345678901", -123456789012345678901.0},
        {"12 E3", 12000},
        {"12 .5", 12.5},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToNumber(c.text), c.expected) << '"' << c.text << '"';
    // Negative zero equals zero in a plain comparison, so the sign bit is tested itself. A lone
    // "-" has no digits and gives positive zero.
    EXPECT_TRUE(std::signbit(TextToNumber("-0")));
    EXPECT_FALSE(std::signbit(TextToNumber("-")));
}

TEST(TextToNumber, NoNumberIsZero) {
    for (const char* text : {"", "   ", "abc", ".", "-", "--5", "+-5", "/5-12", "E5"})
        EXPECT_EQ(TextToNumber(text), 0) << '"' << text << '"';
}

// The text holds only seven digits, so 1/30 cannot come back as the same double; the comparison is
// made in float, with its small tolerance.
TEST(TextToNumber, ReadsBackWhatNumberToTextWrites) {
    for (double value : {0.5, -0.25, 1234567.0, 1.0 / 30})
        EXPECT_FLOAT_EQ(TextToNumber(NumberToText(value)), static_cast<float>(value));
}

}  // namespace
