// vaverizoz's figures and names: configuration names, list names, elapsed time
// and speed.
#include <gtest/gtest.h>

#include "configuration.h"
#include "counterscreen.h"
#include "merge.h"

namespace {

// Blanks around the name go first. A dot anywhere counts, even in a directory part, so "..\LISTS"
// gets no .CFG.
TEST(ConfigurationNames, CfgAppendedOnlyWithoutADot) {
    struct Case {
        const char* Typed;
        const char* Name;
    } cases[] = {
        {"TEST", "TEST.CFG"},     {"TEST.TXT", "TEST.TXT"},   {"", ".CFG"},
        {"  TEST  ", "TEST.CFG"}, {"..\\LISTS", "..\\LISTS"}, {"C:\\BBS\\MY", "C:\\BBS\\MY.CFG"},
    };
    for (const Case& c : cases) EXPECT_EQ(ConfigurationFileName(c.Typed), c.Name) << c.Typed;
}

// "LONGNAME.ZIPX" has 13 characters and loses the last. Leading blanks stay, but a field of blanks
// alone becomes empty.
TEST(ListNames, FirstTwelveCharactersWithoutTrailingBlanks) {
    EXPECT_EQ(ListName("PKZ204G.EXE   1234567  03-15-93 PKZIP"), "PKZ204G.EXE");
    EXPECT_EQ(ListName("LONGNAME.ZIPX"), "LONGNAME.ZIP");
    EXPECT_EQ(ListName(std::string(31, ' ') + "| more"), "");
    EXPECT_EQ(ListName(" A"), " A");
    EXPECT_EQ(ListName(""), "");
}

// From 86390 to 10 is 10 - 86390 + 86400 = 20 seconds. Equal times give 0, not a whole day.
TEST(ClosingFigures, ElapsedTimeOverMidnightCountsOn) {
    EXPECT_DOUBLE_EQ(ElapsedSeconds(100, 102.5), 2.5);
    EXPECT_DOUBLE_EQ(ElapsedSeconds(86390, 10), 20);
    EXPECT_DOUBLE_EQ(ElapsedSeconds(50, 50), 0);
}

// A time of 0 is taken as 1, so 6 lines give 6 and nothing is divided by zero.
TEST(ClosingFigures, SpeedOfARunTooShortToMeasureIsPerOneSecond) {
    EXPECT_DOUBLE_EQ(LinesPerSecond(600, 2), 300);
    EXPECT_DOUBLE_EQ(LinesPerSecond(6, 0), 6);
    EXPECT_DOUBLE_EQ(LinesPerSecond(0, 0), 0);
}

}  // namespace
