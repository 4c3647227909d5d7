// The console model: wrapping, scrolling, row 25, colours, blanking, the
// transcript, the key script and the screen file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "console.h"
#include "console_keys.h"
#include "console_screen.h"
#include "console_transcript.h"
#include "presenter.h"

namespace {

// Keeps the transcript the plain and headless presenters would write.
struct RecordingPresenter : Presenter {
    std::string Text;
    bool Summarises = false;
    bool KeepsTranscript() override { return true; }
    bool SummarisesBursts() override { return Summarises; }
    void TranscriptText(std::string_view text) override { Text += text; }
    std::string PollKey() override { return ""; }
    std::string WaitKey() override { return ""; }
    bool HasColor() override { return true; }
};

class ConsoleTest : public ::testing::Test {
protected:
    // The order matters: the recorder is in place before ClearScreen, which may still hand over
    // rows left by an earlier test, and Text is emptied last to drop them. The colour is set
    // before the clear because the clear fills the cells with it.
    void SetUp() override {
        UsePresenter(&Recorder);
        SetColor(7, 0);
        ClearScreen();
        Locate(0, 0, 1);
        Recorder.Text.clear();
    }
    // The recorder is a member of the fixture and dies with it, so the console must let go of the
    // pointer here.
    void TearDown() override { UsePresenter(nullptr); }

    // Rows count from 1 as in Locate, the Cells array from 0. Trailing blanks are cut, so a
    // printed space at the end of a row cannot be told from an empty cell.
    static std::string RowText(int row) {
        std::string text;
        for (const auto& cell : Console().Cells[row - 1]) text += static_cast<char>(cell.Code);
        while (!text.empty() && text.back() == ' ') text.pop_back();
        return text;
    }
    RecordingPresenter Recorder;
};

TEST_F(ConsoleTest, PrintWrapsAtColumnEighty) {
    // 85 characters fill the 80 columns of row 1 and put 5 on row 2, which leaves the cursor at
    // column 6.
    Print(std::string(85, 'x'));
    EXPECT_EQ(RowText(1), std::string(80, 'x'));
    EXPECT_EQ(RowText(2), "xxxxx");
    EXPECT_EQ(CursorRow(), 2);
    EXPECT_EQ(CursorColumn(), 6);
}

TEST_F(ConsoleTest, FullRowEndsItsLineOnce) {
    // The text fills the row exactly. The wrap and the line end must count as one, or "next" would
    // land on row 3 with a blank line before it.
    PrintLine(std::string(80, 'y'));
    PrintLine("next");
    EXPECT_EQ(RowText(2), "next");
    EXPECT_EQ(CursorRow(), 3);
    SettleTranscript();
    EXPECT_EQ(Recorder.Text, std::string(80, 'y') + "\nnext\n");
}

TEST_F(ConsoleTest, RowsOneToTwentyFourScroll) {
    for (int n = 1; n <= 30; ++n) PrintLine("L" + std::to_string(n));
    EXPECT_EQ(RowText(1), "L8");
    EXPECT_EQ(RowText(23), "L30");
    EXPECT_EQ(RowText(24), "");
    EXPECT_EQ(CursorRow(), 24);
    EXPECT_EQ(CursorColumn(), 1);
}

TEST_F(ConsoleTest, RowTwentyFiveIsWrittenOnlyAfterLocateAndNeverScrolls) {
    Locate(25, 1);
    Print(std::string(80, 's'));  // a full status row does not scroll
    EXPECT_EQ(RowText(25), std::string(80, 's'));
    Locate(1, 1);
    PrintLine("top");
    // With "top" this makes 31 lines, enough for eight scrolls of rows 1-24; the status row must
    // come through them unchanged.
    for (int n = 0; n < 30; ++n) PrintLine("body");
    EXPECT_EQ(RowText(25), std::string(80, 's'));
    EXPECT_EQ(RowText(24), "");
    // A line ended on row 25 scrolls rows 1-24 and leaves the cursor on row 24.
    Locate(25, 1);
    PrintLine("end");
    // Three letters replace the first three of the 80, and the line end does not blank the other
    // 77.
    EXPECT_EQ(RowText(25), "end" + std::string(77, 's'));
    EXPECT_EQ(CursorRow(), 24);
}

TEST_F(ConsoleTest, ClearToEndOfLineKeepsTheAttributeUnderTheCursor) {
    SetColor(14, 1);
    Print(std::string(80, 'z'));
    Locate(1, 80);
    // The current colour would give attribute 0x02. The cell must keep 0x1E, background 1 in the
    // high half and foreground 14 in the low one.
    SetColor(2, 0);
    ClearToEndOfLine();
    EXPECT_EQ(RowText(1), std::string(79, 'z'));
    EXPECT_EQ(Console().Cells[0][79].Code, ' ');
    EXPECT_EQ(Console().Cells[0][79].Attribute, 0x1E);
    EXPECT_EQ(Console().Cells[0][78].Code, 'z');
    EXPECT_EQ(CursorColumn(), 80);
}

TEST_F(ConsoleTest, ColoursAndClearScreen) {
    struct Case {
        int Foreground, Background;
        unsigned char Attribute;
    } cases[] = {{7, 0, 0x07}, {15, 1, 0x1F}, {31, 0, 0x8F}, {16, 7, 0xF0}, {4, 6, 0x64}};
    for (const Case& c : cases) {
        SetColor(c.Foreground, c.Background);
        ClearScreen();
        EXPECT_EQ(Console().Cells[12][40].Attribute, c.Attribute)
            << c.Foreground << "," << c.Background;
        EXPECT_EQ(CursorRow(), 1);
        EXPECT_EQ(CursorColumn(), 1);
    }
}

TEST_F(ConsoleTest, PrintTabAndNumbers) {
    Print("ab");
    // The tab moves to column 10. A number takes a leading space or its minus sign and a space
    // after it, so the 5 stands in column 11 and -12 starts in column 13.
    PrintTab(10);
    PrintNumber(5LL);
    PrintNumber(-12LL);
    EXPECT_EQ(RowText(1), "ab        5 -12");
    PrintTab(3);  // already past column 3: a new line first
    Print("c");
    EXPECT_EQ(RowText(2), "  c");
}

// The transcript takes a row when it settles (a wait, the end), once, as it
// stands then: not every paint of a counter, and nothing of rows never printed.
TEST_F(ConsoleTest, TranscriptHoldsEachRowOnceAsItSettled) {
    struct Case {
        const char* Name;
        void (*Paint)();
        const char* Transcript;
    } cases[] = {
        {"text in order",
         [] {
             Print("one");
             Locate(1, 4);  // the same place: the line goes on
             Print("two");
             Locate(10, 1);
             Locate(11, 1);  // rows passed over are not lines
             Print("three");
         },
         "onetwo\nthree"},
        {"a counter painted in place",
         [] {
             PrintLine("Files:");
             for (int n = 1; n <= 500; ++n) {
                 Locate(1, 8);
                 Print(std::to_string(n));
             }
             Locate(3, 1);
             PrintLine("done");
         },
         "Files: 500\ndone\n"},
        {"rows in screen order",
         [] {
             Locate(5, 1);
             Print("below");
             Locate(2, 3);
             Print("above");
             Locate(25, 1);
         },
         "  above\nbelow\n"},
        {"a row blanked and printed again",
         [] {
             Print("Working.....");
             Locate(1, 1);
             ClearToEndOfLine();
             Print("Done");
         },
         "Done"},
        {"a blank line ended",
         [] {
             PrintLine("a");
             PrintLine();
             PrintLine("b");
         },
         "a\n\nb\n"},
    };
    for (const Case& c : cases) {
        ClearScreen();
        ForgetTranscript();
        Recorder.Text.clear();
        c.Paint();
        SettleTranscript();
        EXPECT_EQ(Recorder.Text, c.Transcript) << c.Name;
    }
}

// A question goes out when the program waits; the answer continues its line.
// A row shown at one wait and changed before the next goes out again whole.
TEST_F(ConsoleTest, TranscriptAcrossWaits) {
    Print("Name: ");
    SettleTranscript();
    EXPECT_EQ(Recorder.Text, "Name: ");
    PrintLine("BOB");
    PrintLine("Count: 1");
    SettleTranscript();
    // Column 8 of row 2 holds the digit of "Count: 1". Changing one cell of a row already sent
    // makes the whole row go out again.
    Locate(2, 8);
    Print("2");
    Locate(3, 1);
    SettleTranscript();
    EXPECT_EQ(Recorder.Text, "Name: BOB\nCount: 1\nCount: 2\n");
}

// Rows leave as they scroll off the top, and all rows settle before the
// screen is cleared, without waiting for the end.
TEST_F(ConsoleTest, TranscriptTakesRowsThatScrollOffOrAreCleared) {
    for (int n = 1; n <= 30; ++n) PrintLine("L" + std::to_string(n));
    // No settling was asked for: the seven scrolls alone handed these rows over.
    EXPECT_EQ(Recorder.Text, "L1\nL2\nL3\nL4\nL5\nL6\nL7\n");
    Recorder.Text.clear();
    // After the scrolls row 1 holds "L8", so column 3 is the place right behind it.
    Locate(1, 3);
    Print("x");
    ClearScreen();
    std::string expected = "L8x\n";
    for (int n = 9; n <= 30; ++n) expected += "L" + std::to_string(n) + "\n";
    EXPECT_EQ(Recorder.Text, expected);
}

// A burst of more than 200 rows scrolling off between two settlings keeps its
// first screenful, one line counting the rows that passed, and the screen at
// the settling; a burst of 200 stays whole, as does every burst of a
// presenter that keeps every row; the next burst is counted afresh.
TEST_F(ConsoleTest, TranscriptSummarisesLongBursts) {
    auto lines = [](int first, int last) {
        std::string text;
        for (int n = first; n <= last; ++n) text += "L" + std::to_string(n) + "\n";
        return text;
    };
    const struct {
        bool Summarises;
        int Rows;  // printed, 23 of them left on the screen
        std::string Expected;
    } cases[] = {
        {true, 223, lines(1, 223)},
        {true, 224, lines(1, 24) + "[177 rows scrolled past]\n" + lines(202, 224)},
        {true, 1000, lines(1, 24) + "[953 rows scrolled past]\n" + lines(978, 1000)},
        {false, 1000, lines(1, 1000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.Rows) + (c.Summarises ? " rows, summarised" : " rows"));
        Recorder.Summarises = c.Summarises;
        UsePresenter(&Recorder);  // the console asks a presenter once what it does
        for (int round = 0; round < 2; ++round) {
            ClearScreen();
            Recorder.Text.clear();
            for (int n = 1; n <= c.Rows; ++n) PrintLine("L" + std::to_string(n));
            SettleTranscript();
            EXPECT_EQ(Recorder.Text, c.Expected);
        }
    }
    Recorder.Summarises = false;
}

TEST_F(ConsoleTest, ScreenFileHoldsGlyphsAttributesAndCursor) {
    SetColor(10, 4);
    Print("A\x11\x10");
    Locate(5, 7, 0);
    std::string file = ScreenFileText();
    std::string firstRow = file.substr(0, file.find('\n'));
    // The two control codes come out as glyphs of three UTF-8 bytes each, so the three cells take
    // 1 + 3 + 3 = 7 bytes.
    EXPECT_EQ(firstRow.substr(0, 7), "A\xe2\x97\x84\xe2\x96\xba");
    size_t attributes = file.find("\n--\n");
    ASSERT_NE(attributes, std::string::npos);
    // The offset 4 skips the separator with both its newlines. Each cell is two hex digits: three
    // cells of 10 on 4, then an untouched one still in 7 on 0.
    EXPECT_EQ(file.substr(attributes + 4, 8), "4A4A4A07");
    EXPECT_EQ(file.substr(file.rfind("cursor")), "cursor 5 7 0\n");
    // 25 rows of glyphs, the separator, 25 rows of attributes and the cursor line, each ended by a
    // newline.
    EXPECT_EQ(std::count(file.begin(), file.end(), '\n'), 25 + 1 + 25 + 1);
}

TEST_F(ConsoleTest, SavedScreenComesBackExactly) {
    char pattern[] = "/tmp/bbstools-screen-XXXXXX";
    int descriptor = mkstemp(pattern);
    ASSERT_GE(descriptor, 0);
    // mkstemp is used for a name no other run has; the saving and restoring go by that name, not
    // by this descriptor.
    close(descriptor);
    SetColor(30, 5);
    Locate(25, 1);
    Print("status \x11\xdb");
    Locate(3, 3);
    Print("body");
    SaveScreen(pattern);
    EXPECT_EQ(std::filesystem::file_size(pattern), 4096u);
    // A copy, because the clear and the restore below change the live model.
    ConsoleModel before = Console();
    SetColor(7, 0);
    ClearScreen();
    RestoreScreen(pattern);
    std::remove(pattern);
    // Codes and attributes of every row are compared at once, row 25 included; the cursor is not
    // part of it.
    EXPECT_EQ(std::memcmp(Console().Cells, before.Cells, sizeof before.Cells), 0);
    EXPECT_EQ(RowText(25), "status \x11\xdb");
}

TEST(KeyScriptTest, ParsesNamedKeysBracesAndIdle) {
    struct Case {
        const char* Script;
        std::vector<std::string> Keys;
    } cases[] = {
        {"ab", {"a", "b"}},
        {"{ENTER}{ESC}{BS}{TAB}", {"\r", "\x1b", "\b", "\t"}},
        {"{UP}{PGDN}{F1}{F10}",
         {std::string("\0H", 2), std::string("\0Q", 2), std::string("\0;", 2),
          std::string("\0D", 2)}},
        {"{CTRL-A}{CTRL-Z}", {"\x01", "\x1a"}},
        {"{{x}", {"{", "x", "}"}},
        {"{IDLE 5}y",
         {"\xff"
          "5",
          "y"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> keys;
        std::string error;
        ASSERT_TRUE(ParseKeyScript(c.Script, keys, error)) << c.Script << ": " << error;
        EXPECT_EQ(keys, c.Keys) << c.Script;
    }
    for (const char* bad : {"{NOPE}", "{ENTER", "{IDLE x}"}) {
        std::vector<std::string> keys;
        std::string error;
        EXPECT_FALSE(ParseKeyScript(bad, keys, error)) << bad;
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
