// haldern's header fill: the field map of a template, the bytes written at its
// positions and nothing else, names set once, HEADERS.ALL from HEADERS.MST.
#include <filesystem>

#include "board.h"
#include "updater.h"

namespace {

// A header record of `length` bytes: lines of dots, with texts put at 1-based positions.
std::string Record(size_t length, const std::vector<std::pair<size_t, std::string>>& texts) {
    std::string bytes;
    while (bytes.size() < length) bytes += std::string(62, '.') + "\r\n";
    bytes.resize(length);
    for (const auto& [position, text] : texts) bytes.replace(position - 1, text.size(), text);
    return bytes;
}

// Files of `size` bytes each, enough lines to total the bytes asked for.
std::vector<std::string> EntriesTotalling(long long total, int count) {
    std::vector<std::string> lines;
    for (int i = 1; i <= count; ++i) {
        long long size = i < count ? total / count : total - (total / count) * (count - 1);
        lines.push_back(FileLine("F" + std::to_string(i) + ".ZIP", size, "01-01-96", "a file"));
    }
    return lines;
}

class HeaderTest : public Board {
protected:
    // DIR n: nine header lines of dots, then the entries.
    void WriteDirWithHeader(int n, const std::vector<std::string>& entries) {
        WriteFile("DIR" + std::to_string(n), Record(9 * 64, {}) + CrLf(entries));
    }
};

TEST(FormatThousands, CommasAndWidth) {
    struct Case {
        double value;
        int width;
        const char* text;
    } cases[] = {
        {0, 5, "    0"},
        {999, 5, "  999"},
        {1234, 0, "1,234"},
        {123, 8, "     123"},
        {123456, 0, "123,456"},
        {1234567, 9, "1,234,567"},
        {123456789, 9, "123,456,789"},
        {1234567890, 11, "1234,567,890"},
        {40000, 5, "40,000"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatThousands(c.value, c.width), c.text) << c.value;
}

// DIR 7 totalling 1,234,567 bytes: bytes 70-71 become " 7", bytes 140-148
// "1,234,567", and every other byte of the file stays as it was.
TEST_F(HeaderTest, FieldsLandAtTheirBytesAndNothingElseChanges) {
    WriteFile("HEADERS.HDR",
              Record(512, {{70, "%D"}, {140, "%@"}, {200, "%,"}, {260, "%-"}, {330, "%:"}}));
    WriteConfig(7, 7, 9);
    WriteFile("HEADERS.FRM", CrLf({"  7 Seven  #####  ###,###,###"}));
    WriteDirWithHeader(7, EntriesTotalling(1234567, 3));
    std::string before = ReadFile("DIR7");
    RunResult result = Haldern({"/A"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string expected = before;
    expected.replace(69, 2, " 7");
    expected.replace(139, 9, "1,234,567");
    expected.replace(199, 5, "    3");
    expected.replace(259, 8, TestDate);
    expected.replace(329, 5, TestTime);
    EXPECT_EQ(ReadFile("DIR7"), expected);
}

// A figure cut to its field is a problem the run gets past: each is logged
// with the file, the field and the whole figure, and the run ends with status 1.
TEST_F(HeaderTest, ValuesWiderThanTheirFieldAreCutAndLogged) {
    WriteConfig(1, 1, 9);
    WriteFile("HEADERS.HDR", Record(300, {{10, "%@"}, {40, "%,"}}));
    std::vector<std::string> entries = EntriesTotalling(31942406, 12345);
    WriteDirWithHeader(1, entries);
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err,
              "haldern: Figure too wide for field %@ (9 wide) of DIR1: 31,942,406 (and 2 more)\n");
    std::string dir = ReadFile("DIR1");
    EXPECT_EQ(dir.substr(9, 12), "31,942,40...");
    EXPECT_EQ(dir.substr(39, 8), "12,34...");
    EXPECT_EQ(ReadFile("HEADERS.ALL"), CrLf({"Grand total: 12,34 files,  31,942,406 bytes"}));
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "Missing File:BLT1", "Figure too wide for field %@ (9 wide) of DIR1: 31,942,406",
                  "Figure too wide for field %, (5 wide) of DIR1: 12,345",
                  "Figure too wide for field %, (5 wide) of HEADERS.ALL: 12,345"}));
}

TEST_F(HeaderTest, NameIsSetOnceOverItsCode) {
    WriteDir(1, {FileLine("ONE.ZIP", 10, "01-01-96", "x")});
    ASSERT_EQ(Haldern({"/1-1"}).Status, 0);
    std::string first = ReadFile("DIR1");
    EXPECT_EQ(first.substr(0, Template.size()), FilledHeader(1, "Utilities", "    1", "       10"));

    // A new name in the form is not taken: the code is gone from the header.
    WriteFile("HEADERS.FRM", CrLf({"  1 Tools and more  #####  ###,###,###"}));
    RunResult again = Run({.Program = "haldern", .Args = {"/1-1"}, .Clock = "2026-03-04 05:06:07"});
    ASSERT_EQ(again.Status, 0) << again.Err;
    EXPECT_EQ(ReadFile("DIR1"), Fill(Template, {{"%D", " 1"},
                                                {"%N", "Utilities"},
                                                {"%,", "    1"},
                                                {"%@", "       10"},
                                                {"%-", "03-04-26"},
                                                {"%:", "05:06"}}) +
                                    first.substr(Template.size()));
}

TEST_F(HeaderTest, TenFieldsAtMostAndBadCodesLogged) {
    std::vector<std::pair<size_t, std::string>> codes;
    for (size_t i = 0; i < 12; ++i) codes.push_back({20 + 20 * i, i == 2 ? "%X" : "%D"});
    WriteFile("HEADERS.HDR", Record(400, codes));
    WriteConfig(5, 5, 9);
    WriteDirWithHeader(5, {});
    RunResult result = Haldern({"/A"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string dir = ReadFile("DIR5");
    for (size_t i = 0; i < 12; ++i) {
        bool written = i != 2 && i < 10;
        EXPECT_EQ(dir.substr(19 + 20 * i, 2), written ? " 5" : "..") << "field " << i + 1;
    }
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"Bad Header Type found in HEADERS.HDR",
                                                    "More than 10 field fill-ins defined",
                                                    "Missing File:BLT1"}));
}

// The record of a file shorter than 512 bytes holds what the file has: only
// the positions inside it are filled, and the file never grows.
TEST_F(HeaderTest, ShortFileIsFilledInsideItsLengthOnly) {
    WriteFile("HEADERS.HDR", Record(512, {{5, "%D"}, {27, "%@"}, {100, "%,"}}));
    WriteConfig(1, 1, 0);
    WriteFile("DIR1", "ONE.ZIP  x\r\n" + std::string(19, '-'));  // 31 bytes
    ASSERT_EQ(Haldern({"/A"}).Status, 0);
    EXPECT_EQ(ReadFile("DIR1"), "ONE. 1P  x\r\n" + std::string(14, '-') + "     ");
}

TEST_F(HeaderTest, MissingTemplateEndsTheRunBeforeAnythingIsWritten) {
    WriteDir(1, {FileLine("ONE.ZIP", 10, "01-01-96", "x")});
    std::filesystem::remove(PathOf("HEADERS.HDR"));
    const std::string dir = ReadFile("DIR1");
    RunResult result = Haldern({"/A"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(result.Out, "");
    EXPECT_EQ(LogLines(), std::vector<std::string>{"Missing File: HEADERS.HDR"});
    EXPECT_EQ(result.Err, "haldern: Missing File: HEADERS.HDR\n");  // cron mails what the log holds
    EXPECT_EQ(ReadFile("DIR1"), dir);
    EXPECT_FALSE(Exists("DIRSLIST"));
    EXPECT_FALSE(Exists("BLT1"));
}

// HEADERS.ALL is renewed as an exact copy of HEADERS.MST, then filled with the
// grand totals: an 11-character byte total, and the name a "0" line of the form gives.
TEST_F(HeaderTest, GrandTotalHeaderIsAFreshCopyOfTheMaster) {
    const std::string master =
        CrLf({"All: %N                            ", "%,--- files %@--------- bytes %D"});
    WriteFile("HEADERS.MST", master);
    WriteFile("HEADERS.ALL", "an old grand-total header that is longer than the master file is");
    WriteFile("HEADERS.FRM", CrLf({"Areas of the board", "  1 Utilities  #####  ###,###,###",
                                   "  0 Every area  #####  ###,###,###"}));
    WriteDir(1, EntriesTotalling(1234567, 2));
    WriteDir(2, {});
    RunResult result = Haldern({"/A"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(
        ReadFile("HEADERS.ALL"),
        Fill(master, {{"%N", "Every area"}, {"%,", "    2"}, {"%@", "  1,234,567"}, {"%D", " 0"}}));
    EXPECT_EQ(ReadFile("HEADERS.MST"), master);
}

TEST_F(HeaderTest, NameLookupFailuresAreLoggedAndLeaveTheCode) {
    struct Case {
        const char* what;
        std::string form;  // empty: no HEADERS.FRM
        std::string logged;
    } cases[] = {
        {"no form", "", "Cannot access: HEADERS.FRM -- Naming Failed!"},
        {"DIR not in the form", CrLf({"  2 Games  #####  ###,###,###"}),
         "Name Lookup in HEADERS.FRM failed for DIR: 1"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("HEADERS.ERR"));
        std::filesystem::remove(PathOf("HEADERS.FRM"));
        if (!c.form.empty()) WriteFile("HEADERS.FRM", c.form);
        WriteDir(1, {});
        ASSERT_EQ(Haldern({"/1-1"}).Status, 0) << c.what;
        EXPECT_EQ(ReadFile("DIR1").substr(8, 2), "%N") << c.what;
        std::vector<std::string> log = LogLines();
        EXPECT_NE(std::find(log.begin(), log.end(), c.logged), log.end()) << c.what;
    }
}

// The name of a form line lies between its number and its first "#".
TEST_F(HeaderTest, FormLineOfTheDirWithoutItsPartsIsFatal) {
    struct Case {
        const char* line;
        const char* failure;
    } cases[] = {
        {"  1", "HEADERS.FRM line for DIR 1 holds no blank after its number"},
        {"  1 Utilities without pictures", "HEADERS.FRM line for DIR 1 holds no \"#\" picture"},
    };
    for (const Case& c : cases) {
        WriteFile("HEADERS.FRM", CrLf({c.line}));
        WriteDir(1, {});
        const std::string dir = ReadFile("DIR1");
        RunResult result = Haldern({"/1-1"});
        EXPECT_EQ(result.Status, 1) << c.line;
        EXPECT_EQ(ReadFile("DIR1"), dir) << c.line;
        std::vector<std::string> log = LogLines();
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back(), c.failure + std::string(" -- Fatal Error: 5"));
        EXPECT_EQ(result.Err, "haldern: Error: " + std::string(c.failure) + "\n");
    }
}

}  // namespace
