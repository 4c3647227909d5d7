// haldern's totals bulletin and news header end to end: the form's lines
// filled, the figures of DIRs not scanned read back from the last bulletin,
// total lines, and the news header filled from the upload scan.
#include <filesystem>

#include "board.h"

namespace {

// A form with a total line between its DIR lines and one at the end.
const std::vector<std::string> FormLines = {
    "Areas of the board",
    "  1 Utilities  #####  ###,###,###",
    "  2 Games      #####  ###,###,###",
    "    Subtotal   #####  ###,###,###",
    "  3 Uploads    #####  ###,###,###",
    "    All        #####  ###,###,###",
};

std::string BulletinLine(const std::string& text, const std::string& count,
                         const std::string& bytes) {
    return text + std::string(15 - text.size(), ' ') + std::string(5 - count.size(), ' ') + count +
           "  " + std::string(11 - bytes.size(), ' ') + bytes;
}

class BulletinTest : public Board {
protected:
    void SetUp() override {
        Board::SetUp();
        WriteConfig(1, 3);
        WriteFile("HEADERS.FRM", CrLf(FormLines));
    }
    // A DIR of `count` files of `size` bytes each.
    void WriteFiles(int n, int count, long long size) const {
        std::vector<std::string> lines;
        for (int i = 0; i < count; ++i)
            lines.push_back(FileLine("F" + std::to_string(i) + ".ZIP", size, "01-01-96", "a file"));
        WriteDir(n, lines);
    }
};

TEST_F(BulletinTest, OtherDirsKeepTheirFiguresFromTheLastBulletin) {
    WriteFile("BLT1", CrLf({"Areas of the board", BulletinLine("  1 Utilities", "10", "1,000,000"),
                            BulletinLine("  2 Games", "20", "2,000,000"),
                            BulletinLine("    Subtotal", "30", "3,000,000"),
                            BulletinLine("  3 Uploads", "30", "3,000"),
                            BulletinLine("    All", "60", "3,003,000"), "As of: 12-20-1996"}));
    WriteFiles(2, 1, 500);
    RunResult result = Haldern({"/2-2"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The subtotal sums the DIR lines above it only; the last line sums all.
    EXPECT_EQ(ReadFile("BLT1"),
              CrLf({"Areas of the board", BulletinLine("  1 Utilities", "10", "1,000,000"),
                    BulletinLine("  2 Games", "1", "500"),
                    BulletinLine("    Subtotal", "11", "1,000,500"),
                    BulletinLine("  3 Uploads", "30", "3,000"),
                    BulletinLine("    All", "41", "1,003,500"), "As of: 01-02-2026"}));
    EXPECT_EQ(ReadFile("HEADERS.ALL"), CrLf({"Grand total:    41 files,   1,003,500 bytes"}));
}

// A DIR line of two blanks, 3, a blank and Utilities with the pictures ### and
// ##,###,###: 42 files of 1,234,567 bytes are shown, and read back next time.
TEST_F(BulletinTest, FiguresReadBackAsTheyWereWritten) {
    WriteFile("HEADERS.FRM",
              CrLf({"  3 Utilities   ###   ##,###,###", "  4 Other  ###   ##,###,###"}));
    std::vector<std::string> lines;
    for (int i = 0; i < 42; ++i)
        lines.push_back(
            FileLine("F" + std::to_string(i) + ".ZIP", i < 41 ? 29394 : 29413, "01-01-96", "x"));
    WriteConfig(3, 4);
    WriteDir(3, lines);
    WriteFiles(4, 2, 7);
    ASSERT_EQ(Haldern({"/A"}).Status, 0);
    const std::string first =
        CrLf({"  3 Utilities    42    1,234,567", "  4 Other    2           14"});
    EXPECT_EQ(ReadFile("BLT1"), first + "As of: 01-02-2026\r\n");
    std::filesystem::remove(PathOf("DIR3"));  // were DIR 3 scanned now, it would count 0
    ASSERT_EQ(Haldern({"/4-4"}).Status, 0);
    EXPECT_EQ(ReadFile("BLT1"), first + "As of: 01-02-2026\r\n");
}

TEST_F(BulletinTest, BulletinShorterThanTheFormStartsTheRestAtZero) {
    WriteFile("BLT1",
              CrLf({"Areas of the board", BulletinLine("  1 Utilities", "10", "1,000,000")}));
    WriteFiles(3, 2, 100);
    ASSERT_EQ(Haldern({"/3-3"}).Status, 0);
    EXPECT_EQ(
        ReadFile("BLT1"),
        CrLf({"Areas of the board", BulletinLine("  1 Utilities", "10", "1,000,000"),
              BulletinLine("  2 Games", "0", "0"), BulletinLine("    Subtotal", "10", "1,000,000"),
              BulletinLine("  3 Uploads", "2", "200"), BulletinLine("    All", "12", "1,000,200"),
              "As of: 01-02-2026"}));
}

TEST_F(BulletinTest, MissingFormLeavesTheBulletinAndGivesZeroGrandTotals) {
    std::filesystem::remove(PathOf("HEADERS.FRM"));
    WriteFile("BLT1", "old bulletin\r\n");
    WriteFiles(1, 2, 100);
    RunResult result = Haldern({"/1-1"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("BLT1"), "old bulletin\r\n");
    EXPECT_EQ(ReadFile("HEADERS.ALL"), CrLf({"Grand total:     0 files,           0 bytes"}));
    EXPECT_EQ(LogLines()[0], "Missing File:HEADERS.FRM");
}

// An area whose name begins with digits: the DIR number ends at the first
// blank after its digits, in the bulletin, its read-back and the header name.
TEST_F(BulletinTest, FormLineNumberEndsAtTheFirstBlankAfterItsDigits) {
    const std::string line = " 22  6502 Disassembler  #####  ###,###,###";
    WriteConfig(22, 22);
    WriteFile("HEADERS.FRM", CrLf({"Areas", line, "    All  #####  ###,###,###"}));
    WriteFiles(22, 2, 1000);
    WriteDir(9, {});
    const std::string shown = " 22  6502 Disassembler      2        2,000";
    const std::string bulletin =
        CrLf({"Areas", shown, "    All      2        2,000", "As of: 01-02-2026"});
    RunResult result = Haldern({"/A"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("BLT1"), bulletin);
    EXPECT_EQ(ReadFile("DIR22").substr(0, Template.size()),
              FilledHeader(22, "6502 Disassembler", "    2", "    2,000"));
    // The upload DIR alone: DIR 22's figures are read back from the bulletin.
    result = Haldern({"/U"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("BLT1"), bulletin);
}

// Read back at start-up, a DIR line must have its two pictures and a number
// within 1 to 100; otherwise the run ends before any file is written.
TEST_F(BulletinTest, BadFormLineEndsTheRunAtStartUp) {
    struct Case {
        const char* line;
        const char* failure;
    } cases[] = {
        {"  1 Utilities",
         "HEADERS.FRM line \"  1 Utilities\" lacks its two pictures -- Fatal Error: 5"},
        {"  1 Utilities  ####",
         "HEADERS.FRM line \"  1 Utilities  ####\" lacks its two pictures -- Fatal Error: 5"},
        {"101 Too far  #####  ###,###",
         "HEADERS.FRM line \"101 Too far  #####  ###,###\" names a DIR outside 1 to 100 -- Fatal "
         "Error: 9"},
        {"99999 Far off  #####  ###,###",
         "HEADERS.FRM line \"99999 Far off  #####  ###,###\" names a DIR outside 1 to 100 -- Fatal "
         "Error: 9"},
    };
    WriteFiles(1, 2, 100);
    const std::string dir = ReadFile("DIR1");
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("HEADERS.ERR"));
        WriteFile("HEADERS.FRM", CrLf({"Areas", c.line}));
        WriteFile("BLT1", "Areas\r\nold line\r\n");
        RunResult result = Haldern({"/A"});
        EXPECT_EQ(result.Status, 1) << c.line;
        EXPECT_EQ(result.Out, "") << c.line;
        EXPECT_EQ(LogLines(), std::vector<std::string>{c.failure}) << c.line;
        EXPECT_EQ(ReadFile("DIR1"), dir) << c.line;
        EXPECT_EQ(ReadFile("BLT1"), "Areas\r\nold line\r\n") << c.line;
        EXPECT_FALSE(Exists("DIRSLIST")) << c.line;
    }
}

class NewsTest : public BulletinTest {
protected:
    void SetUp() override {
        BulletinTest::SetUp();
        WriteFile("HEADERS.FRM", CrLf({"  9 Uploads  #####  ###,###,###"}));
        News = std::string(600, '.');
        WriteFile("NEWS", News);
    }
    // Upload DIR 9: its first entry dated 12-20-96, the rest totalling `total`.
    void WriteUploads(long long total) const {
        WriteDir(9, {FileLine("NEW.ZIP", total - 1, "12-20-96", "newest"),
                     Continuation("uploaded today"), FileLine("OLD.ZIP", 1, "11-11-96", "older")});
    }
    // A news template with codes at 1-based byte positions.
    void WriteNewsTemplate(const std::vector<std::pair<size_t, std::string>>& codes) const {
        std::string layout(512, ' ');
        for (const auto& [position, code] : codes) layout.replace(position - 1, code.size(), code);
        WriteFile("HEADERS.NEW", layout);
    }
    std::string News;
};

TEST_F(NewsTest, GrandTotalsAndUploadDateFillTheNewsHeader) {
    struct Case {
        long long total;
        std::string bytes;  // written from byte 200
    } cases[] = {{1234567, "1,234,567"}, {123, "     123"}};
    WriteNewsTemplate({{100, "%,"}, {200, "%@"}, {300, "%/"}});
    for (const Case& c : cases) {
        WriteFile("NEWS", News);
        WriteUploads(c.total);
        RunResult result = Haldern({"-U"});
        ASSERT_EQ(result.Status, 0) << result.Err;
        std::string expected = News;
        expected.replace(99, 6, "     2");
        expected.replace(199, c.bytes.size(), c.bytes);
        expected.replace(299, 8, "12-20-96");
        EXPECT_EQ(ReadFile("NEWS"), expected) << c.total;
        EXPECT_NE(result.Out.find("Processing bulletin . . .\nProcessing NEWS file . . .\n"),
                  std::string::npos)
            << result.Out;
    }
    EXPECT_EQ(ReadFile("NEWLIST"), CrLf({Joined(FileLine("NEW.ZIP", 1234566, "12-20-96", "newest"),
                                                {Continuation("uploaded today")}),
                                         FileLine("OLD.ZIP", 1, "11-11-96", "older"),
                                         Joined(FileLine("NEW.ZIP", 122, "12-20-96", "newest"),
                                                {Continuation("uploaded today")}),
                                         FileLine("OLD.ZIP", 1, "11-11-96", "older")}));
    EXPECT_FALSE(Exists("DIRSLIST"));
}

TEST_F(NewsTest, NewsFileLeftAloneUnlessAnUploadScanAndATemplateWithCodes) {
    struct Case {
        const char* what;
        std::string tail;
        bool haveTemplate;
        std::string layout;
        const char* shown;
    } cases[] = {
        {"no code in the template", "-U", true, std::string(512, ' '),
         "Processing NEWS file . . .\n"},
        {"no template", "-U", false, "", "NEWS header not updated - 12-20-96\n"},
        {"no upload scan", "-A", true, std::string(100, ' ') + "%@",
         "NEWS header not updated - \n"},
    };
    WriteUploads(1000);
    for (int n = 1; n <= 3; ++n) WriteDir(n, {});
    for (const Case& c : cases) {
        std::filesystem::remove(PathOf("HEADERS.NEW"));
        if (c.haveTemplate) WriteFile("HEADERS.NEW", c.layout);
        RunResult result = Haldern({c.tail});
        ASSERT_EQ(result.Status, 0) << c.what << result.Err;
        EXPECT_EQ(ReadFile("NEWS"), News) << c.what;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << c.what << result.Out;
    }
}

// An upload DIR of its header lines only has no first entry: the divider
// that ends its header gives no date, the news header is not filled, and
// nothing is listed.
TEST_F(NewsTest, EmptyUploadDirGivesNoUploadDate) {
    WriteNewsTemplate({{100, "%,"}, {300, "%/"}});
    WriteDir(9, {});
    RunResult result = Haldern({"-U"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("NEWS"), News);
    EXPECT_NE(result.Out.find("NEWS header not updated - \n"), std::string::npos) << result.Out;
    EXPECT_EQ(ReadFile("NEWLIST"), "");
}

TEST_F(NewsTest, UnknownCodeIsLoggedAndTheOthersFilled) {
    WriteNewsTemplate({{10, "%Q"}, {20, "%/"}});
    WriteUploads(1000);
    ASSERT_EQ(Haldern({"/U"}).Status, 0);
    EXPECT_EQ(ReadFile("NEWS"), News.substr(0, 19) + "12-20-96" + News.substr(27));
    std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(), "Parsing Error Processing - HEADERS.NEW"),
              log.end());
}

// A grand total wider than the news header's field (11 characters) is cut to
// it, logged with the file and the whole figure; the run ends with status 1.
TEST_F(NewsTest, GrandTotalWiderThanItsFieldIsCutAndLogged) {
    WriteNewsTemplate({{200, "%@"}});
    std::vector<std::string> lines;
    for (int i = 0; i < 13; ++i)
        lines.push_back(FileLine("F" + std::to_string(i) + ".ZIP", 99999999, "12-20-96", "x"));
    WriteDir(9, lines);
    RunResult result = Haldern({"/U"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_EQ(ReadFile("NEWS"), News.substr(0, 199) + "1299,999,98" + News.substr(210));
    std::vector<std::string> log = LogLines();
    EXPECT_NE(std::find(log.begin(), log.end(),
                        "Figure too wide for field %@ (11 wide) of NEWS: 1299,999,987"),
              log.end());
}

// The run finishes its work, and its status tells cron that the news header
// was not updated.
TEST_F(NewsTest, MissingNewsFileIsLoggedAndTheRunFinishes) {
    WriteNewsTemplate({{20, "%/"}});
    WriteUploads(1000);
    std::filesystem::remove(PathOf("NEWS"));
    RunResult result = Haldern({"/U"});
    ASSERT_EQ(result.Status, 1);
    EXPECT_EQ(result.Err, "haldern: NEWS header not updated: NEWS: file not found\n");
    EXPECT_FALSE(Exists("NEWS"));
    EXPECT_EQ(LogLines().back(), "NEWS header not updated: NEWS: file not found");
    EXPECT_TRUE(Exists("HEADERS.ALL"));
}

}  // namespace
