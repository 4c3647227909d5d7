// vornic end to end: the listing browser's pages, cursor, keys and screen.
#include <sys/stat.h>

#include "listing.h"
#include "vornic_fixture.h"

namespace {

// A screen cell is compared as a whole UTF-8 string, because these glyphs take several bytes each.
// The image saved for the shell holds the raw byte 0x10 instead.
constexpr char Right[] = "\xe2\x96\xba", Left[] = "\xe2\x97\x84";  // characters 16 and 17
constexpr char Pilcrow[] = "\xc2\xb6";                             // character 20

class VornicBrowserTest : public VornicTest {
protected:
    // The row that carries the cursor markers, 0 when none does.
    static int MarkedRow(const std::string& screen) {
        // Only rows 1 to 20 are searched, since the listing ends there; the menu is on rows 21 to
        // 24 and the questions are on row 25.
        int marked = 0;
        for (int row = 1; row <= 20; ++row) {
            std::vector<std::string> glyphs = RowGlyphs(screen, row);
            // Indexes count from 0, so these are columns 1 and 80. A row that carries only one of
            // the markers does not count.
            if (glyphs[0] == Right && glyphs[79] == Left) {
                // A second marked row fails the test without stopping it, and the later row is the
                // one returned.
                EXPECT_EQ(marked, 0) << "two cursor rows";
                marked = row;
            }
        }
        return marked;
    }
    // Replaces LIST and runs the keys against it. Status 3 is expected because the keys end while
    // the session is still open; a session answered to its end gives 0. Tests that call this again
    // remove DL.SCR first, so that nothing left by one run affects the next.
    std::string ShownPage(const std::vector<std::string>& lines, const std::string& keys) {
        WriteFile("LIST", CrLf(lines));
        RunResult result = FirstPage(keys);
        EXPECT_EQ(result.Status, 3) << result.Err;
        return result.Screen;
    }
};

// The start row is half the rows loaded, rounded down but at least 1: 7 rows give 3, 20 give 10,
// and a single row gives 1 rather than 0.
TEST_F(VornicBrowserTest, CursorStartsInTheMiddleOfTheRowsLoaded) {
    struct Case {
        int rows, cursor;
    } cases[] = {{7, 3}, {20, 10}, {1, 1}, {2, 1}};
    for (const Case& c : cases) {
        std::string screen = ShownPage(NumberedEntries(c.rows), "");
        EXPECT_EQ(MarkedRow(screen), c.cursor) << c.rows << " rows";
        EXPECT_EQ(CellAttribute(screen, c.cursor, 1), "8D");  // blinking light magenta
        RemoveFiles({"DL.SCR"});
    }
}

// Each case starts on row 3 of 7. Three times Up goes 2, 1, 7, and one more Down returns to 1.
// Ctrl+E moves up and Ctrl+X down, so the mixed case goes 2, 3, 4. Ctrl+R goes to row 1 as Home
// does.
TEST_F(VornicBrowserTest, CursorMovesAndWraps) {
    struct Case {
        const char* keys;
        int cursor;
    } cases[] = {
        {"{UP}", 2},
        {"{UP}{UP}{UP}", 7},  // up from row 1 to the last row loaded
        {"{HOME}{UP}", 7},
        {"{HOME}{DOWN}", 2},
        {"{UP}{UP}{UP}{DOWN}", 1},  // down from the last row to row 1
        {"{CTRL-E}{CTRL-X}{CTRL-X}", 4},
        {"{CTRL-R}", 1},
    };
    for (const Case& c : cases) {
        std::string screen = ShownPage(NumberedEntries(7), c.keys);
        EXPECT_EQ(MarkedRow(screen), c.cursor) << c.keys;
        // Row 3 had the marker at the start, so this shows that moving away puts a blank back in
        // column 1.
        EXPECT_EQ(RowText(screen, 3, 1, 1), c.cursor == 3 ? Right : " ") << c.keys;
        RemoveFiles({"DL.SCR"});
    }
}

// A line that starts with a blank and a bar belongs to the entry above it, so four lines of the
// first case fill two rows. The empty third row in the "last line" case makes sure that the end of
// the file adds no row of its own.
TEST_F(VornicBrowserTest, RowsAsLoaded) {
    std::string first = FileLine("ARC.ZIP", 100, "01-01-90", "Archiver");
    std::string second = FileLine("BETA.ZIP", 200, "01-01-90", "Beta");
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        std::vector<std::string> rows;  // columns 2-79 of rows 1..n, blanks trimmed
    } cases[] = {
        {"a continuation line joins with character 20",
         {first, " | more words", " |and more", second},
         {first + Pilcrow + " | more words" + Pilcrow + " |and more", second}},
        {"a single empty line is dropped", {first, "", second}, {first, second}},
        {"of two empty lines one stays", {first, "", "", second}, {first, "", second}},
        {"the last line is a row", {first, second}, {first, second, ""}},
        {"bell, tab and return are shown as ?", {"ODD.ZIP\a\tX\rY"}, {"ODD.ZIP??X?Y"}},
    };
    for (const Case& c : cases) {
        std::string screen = ShownPage(c.lines, "");
        for (size_t i = 0; i < c.rows.size(); ++i) {
            // Columns 1 and 80 are left out because they belong to the cursor markers.
            std::string shown = RowText(screen, static_cast<int>(i) + 1, 2, 79);
            // For a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
            // string is erased and compares equal to "".
            shown.erase(shown.find_last_not_of(' ') + 1);
            EXPECT_EQ(shown, c.rows[i]) << c.what << ", row " << i + 1;
        }
        RemoveFiles({"DL.SCR"});
    }
}

// With 3 entries row 20 is free for the message. With exactly 20 the last entry keeps that row and
// no message replaces it.
TEST_F(VornicBrowserTest, EndOfListingIsSaidOnRow20) {
    std::string screen = ShownPage(NumberedEntries(3), "");
    EXPECT_EQ(RowText(screen, 20, 1, 40), "Now at End-of-File. -- PgDn same as End ");
    EXPECT_EQ(RowText(screen, 21),
              "     Up/Dn Arrow - Move Prev/Next Line       Space - De/Select Current Line     ");
    EXPECT_EQ(CellAttribute(screen, 21, 1), "4F");
    EXPECT_EQ(RowText(screen, 24),
              " ^Quit(with save)       Search to ^Filename  ^Hilight found text  ^DOS Shell    ");
    screen = ShownPage(NumberedEntries(20), "");  // the end is met only when row 21 is wanted
    EXPECT_EQ(RowText(screen, 20, 2, 12), "FILE20.ZIP ");
}

// Seven rows put the cursor on row 3, so Space acts there and row 2 keeps the plain 02. The plus
// key toggles in the same way: pressed twice, it chooses the row and releases it again.
TEST_F(VornicBrowserTest, SpaceSelectsAndPageDownSaves) {
    std::string screen = ShownPage(NumberedEntries(7), " ");
    EXPECT_EQ(CellAttribute(screen, 3, 2), "70");  // black on white, columns 2-79
    EXPECT_EQ(CellAttribute(screen, 3, 79), "70");
    EXPECT_EQ(CellAttribute(screen, 3, 80), "8D");  // the marker stays
    EXPECT_EQ(CellAttribute(screen, 2, 2), "02");
    RemoveFiles({"DL.SCR"});
    screen = ShownPage(NumberedEntries(7), "++");
    EXPECT_EQ(CellAttribute(screen, 3, 2), "02");
    RemoveFiles({"DL.SCR"});
    // The status line after a page is left with two rows chosen.
    WriteFile("LIST", CrLf(NumberedEntries(25)));
    // A full page starts the cursor on row 10, so Space, Down, Space choose rows 10 and 11. Ctrl+C
    // then leaves the page as Page Down does, which brings up the status line.
    RunResult result = FirstPage(" {DOWN} {CTRL-C}");
    EXPECT_EQ(result.Status, 3) << result.Err;
    EXPECT_EQ(RowText(result.Screen, 25, 1, 80),
              "    2.0 KByte baud[min] 3[   1.1] 12[  0.3] 24[  0.1] 96[  0.0] Ovrhd[  0.4]  2 ");
    EXPECT_EQ(CellAttribute(result.Screen, 25, 1), "0D");
    // Column 15 is the "b" of "baud", where the colour changes from light magenta to yellow; by
    // column 78, just before the last number, it is light magenta again.
    EXPECT_EQ(CellAttribute(result.Screen, 25, 15), "0E");
    EXPECT_EQ(CellAttribute(result.Screen, 25, 78), "0D");
}

// Ctrl+C pages in the browser, but at the question the browser asks (the
// search) it stops the run as the interrupt does: status 130, no script.
TEST_F(VornicBrowserTest, ControlCAtTheSearchQuestionStopsTheRun) {
    WriteFile("LIST", CrLf(NumberedEntries(25)));
    // Space chooses a row first, so there is something that could have been saved when the run
    // stops.
    RunResult result = FirstPage(" {CTRL-F}FILE{CTRL-C}");
    // 130 is the usual shell status for an interrupt, 128 plus signal number 2.
    EXPECT_EQ(result.Status, 130) << result.Err;
    EXPECT_FALSE(Exists("DL.SCR"));
    EXPECT_FALSE(Exists("DL.SCR.$$$"));
}

TEST_F(VornicBrowserTest, LeavingThePageBlanksTheRowsNotChosen) {
    std::string screen = ShownPage(NumberedEntries(7), "{HOME} {END}");
    EXPECT_EQ(RowText(screen, 1, 1, 11), std::string(Right) + "FILE01.ZIP");
    EXPECT_EQ(CellAttribute(screen, 1, 2), "70");
    // Row 20 is included: the end-of-file message that a listing of 7 entries puts there must be
    // blanked too.
    for (int row = 2; row <= 20; ++row)
        EXPECT_EQ(RowText(screen, row), std::string(80, ' ')) << row;
    EXPECT_EQ(RowText(screen, 25, 1, 13), "End Session? ");
}

TEST_F(VornicBrowserTest, HighlightTakesEffectFromTheNextPage) {
    std::vector<std::string> lines;
    for (int i = 1; i <= 40; ++i)
        lines.push_back(
            FileLine("F" + std::to_string(i) + (i % 2 ? ".ZIP" : ".ARC"), 10, "01-01-90", "x"));
    std::string screen = ShownPage(lines, "{CTRL-H}zip{ENTER}");
    EXPECT_EQ(CellAttribute(screen, 1, 2), "02");
    EXPECT_EQ(RowText(screen, 25, 1, 25), "Enter Text to Hilite on: ");
    RemoveFiles({"DL.SCR"});
    // Backspace opens the same question as Ctrl+H.
    screen = ShownPage(lines, "{BS}zip{ENTER}{PGDN}");
    EXPECT_EQ(RowText(screen, 1, 2, 6), "F21.Z");
    EXPECT_EQ(CellAttribute(screen, 1, 2), "0E");  // yellow
    EXPECT_EQ(CellAttribute(screen, 2, 2), "02");
}

// Two rows start the cursor on row 1, the entry with two comments. They take rows 21 and 22 in
// place of the menu, and the rest of the area is blank.
TEST_F(VornicBrowserTest, DescriptionModeShowsTheJoinedComments) {
    std::string joined = FileLine("ARC.ZIP", 100, "01-01-90", "Archiver");
    std::string first = "                               | first comment";
    std::string second = "                               | second comment";
    AppendToJoinedLine(joined, first);
    AppendToJoinedLine(joined, second);
    std::vector<std::string> lines = {joined, FileLine("BETA.ZIP", 200, "01-01-90", "Beta")};
    std::string screen = ShownPage(lines, "T");
    // The first comment is padded to 78 columns, then a left marker stands in column 79 and a
    // blank in column 80. The padding needs a comment of at most 78 characters, or the subtraction
    // wraps.
    EXPECT_EQ(RowText(screen, 21), first + std::string(78 - first.size(), ' ') + Left + " ");
    EXPECT_EQ(RowText(screen, 22), second + std::string(80 - second.size(), ' '));
    EXPECT_EQ(RowText(screen, 23), std::string(80, ' '));
    EXPECT_EQ(RowText(screen, 24), std::string(80, ' '));
    EXPECT_EQ(CellAttribute(screen, 24, 80), "2F");  // white on green
    RemoveFiles({"DL.SCR"});
    screen = ShownPage(lines, "T{DOWN}");  // a row without comments blanks rows 21-24
    for (int row = 21; row <= 24; ++row) EXPECT_EQ(RowText(screen, row), std::string(80, ' '));
    RemoveFiles({"DL.SCR"});
    screen = ShownPage(lines, "tt");  // and T again brings the menu back
    EXPECT_EQ(RowText(screen, 22, 1, 20), "     Pg Dn - Next Pa");
}

// The 20 numbered entries fill page 1, so the search begins at BB.ZIP. For "m" it passes BB and CC
// and stops at MA, the first name that is not lower; letter case does not matter.
TEST_F(VornicBrowserTest, SearchShowsTheFirstLineNotBelowTheText) {
    std::vector<std::string> lines = NumberedEntries(20);
    for (const char* name : {"BB.ZIP", "CC.ZIP", "MA.ZIP", "MB.ZIP", "ZZ.ZIP"})
        lines.push_back(FileLine(name, 10, "01-01-90", "x"));
    std::string screen = ShownPage(lines, "{CTRL-F}m{ENTER}");
    EXPECT_EQ(RowText(screen, 1, 2, 7), "MA.ZIP");
    EXPECT_EQ(RowText(screen, 2, 2, 7), "MB.ZIP");
    EXPECT_EQ(RowText(screen, 3, 2, 7), "ZZ.ZIP");
    RemoveFiles({"DL.SCR"});
    // The line right after the page was never shown: it is the first one looked at.
    screen = ShownPage(lines, "{CTRL-F}B{ENTER}");
    EXPECT_EQ(RowText(screen, 1, 2, 7), "BB.ZIP");
    RemoveFiles({"DL.SCR"});
    screen =
        ShownPage(lines, "{CTRL-F}{ENTER}{CTRL-F} {ENTER} ");  // empty or one blank: no search yet
    EXPECT_EQ(RowText(screen, 1, 2, 11), "FILE01.ZIP");
    // The last Space chose row 10, so the browser was taking keys again after both unanswered
    // searches and the cursor had not moved.
    EXPECT_EQ(CellAttribute(screen, 10, 2), "70");
}

// FILE21 to FILE30 all sort before ZZZ, so the search uses up the listing and leaves an empty page
// with the end message.
TEST_F(VornicBrowserTest, SearchPastTheEndEndsTheListing) {
    WriteFile("LIST", CrLf(NumberedEntries(30)));
    RunResult result = FirstPage("{CTRL-F}ZZZ{ENTER}");
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(RowText(result.Screen, 1, 2, 20), std::string(19, ' '));
    EXPECT_EQ(RowText(result.Screen, 20, 1, 39), "Now at End-of-File. -- PgDn same as End");
    RemoveFiles({"DL.SCR"});
    result = FirstPage("{CTRL-F}ZZZ{ENTER}{PGDN}");
    EXPECT_EQ(RowText(result.Screen, 25, 1, 13), "End Session? ");
    // The search message is gone by the next question; the end of the listing shows.
    EXPECT_EQ(result.Out.find("Searching to: ZZZ"), std::string::npos);
    EXPECT_NE(result.Out.find("Now at End-of-File. -- PgDn same as End"), std::string::npos);
}

TEST_F(VornicBrowserTest, CtrlTStartsAgainAtTheTop) {
    std::string screen = ShownPage(NumberedEntries(50), "{PGDN}{CTRL-T}");
    EXPECT_EQ(RowText(screen, 1, 2, 11), "FILE01.ZIP");
    RemoveFiles({"DL.SCR"});
    WriteFile("LIST", CrLf(NumberedEntries(3)));
    RunResult result = FirstPage("{CTRL-T}");  // the end was reached: asked first
    EXPECT_EQ(RowText(result.Screen, 25, 1, 13), "End Session? ");
    RemoveFiles({"DL.SCR"});
    // Answering No starts again at FILE01. After the End key, the same answer goes on to the next
    // page instead.
    result = FirstPage("{CTRL-T}N");
    EXPECT_EQ(RowText(result.Screen, 1, 2, 11), "FILE01.ZIP");
}

// The one Down among the idle keys shows that none of them swallows the key after it. The whole
// screen is compared, colours included.
TEST_F(VornicBrowserTest, KeysWithoutActionChangeNothing) {
    std::string plain = ShownPage(NumberedEntries(7), "{DOWN}");
    RemoveFiles({"DL.SCR"});
    std::string swept = ShownPage(NumberedEntries(7), "{PGUP}{DOWN}q{F1}{LEFT}{ESC}");
    EXPECT_EQ(swept, plain);
}

TEST_F(VornicBrowserTest, ShellRunsWithTheScreenSavedAndBroughtBack) {
    WriteFile("LIST", CrLf(NumberedEntries(7)));
    // The reference screen: the same Down and Space without a shell between them, so row 4 is
    // marked and chosen.
    std::string before = FirstPage("{DOWN} ").Screen;
    RemoveFiles({"DL.SCR"});
    // The script copies Shell.Scr while it runs, because vornic removes that file once the shell
    // is done.
    WriteFile("fakeshell", "#!/bin/sh\ncp Shell.Scr saved.scr\necho \"$@\" > shell.ran\n");
    chmod(PathOf("fakeshell").c_str(), 0755);
    RunResult result = Run({.Program = "vornic",
                            .Keys = DialogueKeys() + "{DOWN}{CTRL-D} ",
                            .Env = {{"SHELL", PathOf("fakeshell")}}});
    EXPECT_EQ(result.Status, 3);
    EXPECT_TRUE(Exists("shell.ran"));
    EXPECT_EQ(ReadFile("shell.ran"), "\n");  // interactive: no arguments
    EXPECT_FALSE(Exists("Shell.Scr"));
    std::string image = ReadFile("saved.scr");
    // 80 by 25 cells of two bytes make 4000, and 96 zero bytes fill the image up to 4096. This is
    // an ASSERT because substr below throws on an image shorter than 4000.
    ASSERT_EQ(image.size(), 4096u);
    // Three rows of 160 bytes come before row 4, so its first cell is at offset 480: the
    // character, then its attribute.
    EXPECT_EQ(image.substr(2 * 80 * 3, 2), "\x10\x8d");  // row 4: the cursor marker
    EXPECT_EQ(image.substr(4000), std::string(96, '\0'));
    EXPECT_EQ(result.Screen, before);
    EXPECT_NE(result.Out.find("Type - 'Exit' to return to Vornic\n"), std::string::npos);
}

// Three states of the viewer are tried: absent, runnable, and present without execute permission.
// After each one the screen must equal the reference, and the Space that follows must still choose
// row 4. Both failing runs have an extra key, x, before that Space.
TEST_F(VornicBrowserTest, UserViewerRunsDirectly) {
    WriteFile("LIST", CrLf(NumberedEntries(7)));
    std::string before = FirstPage("{DOWN} ").Screen;
    RemoveFiles({"DL.SCR"});
    RunResult missing = FirstPage("{DOWN}{CTRL-V}x ");
    EXPECT_NE(missing.Out.find("VrnView.BAT not found in this directory\n"), std::string::npos)
        << missing.Out;
    EXPECT_EQ(missing.Screen, before);
    EXPECT_FALSE(Exists("Shell.Scr"));
    RemoveFiles({"DL.SCR"});
    // The name on disk is lower case while the messages say VrnView.BAT, so the file must be found
    // whatever its case.
    WriteFile("vrnview.bat", "#!/bin/sh\necho viewed > viewer.ran\n");
    chmod(PathOf("vrnview.bat").c_str(), 0755);
    RunResult viewed = FirstPage("{DOWN}{CTRL-V} ");
    EXPECT_EQ(ReadFile("viewer.ran"), "viewed\n");
    EXPECT_EQ(viewed.Screen, before);
    RemoveFiles({"DL.SCR"});
    chmod(PathOf("vrnview.bat").c_str(), 0644);  // a DOS batch file copied over as it was
    RunResult refused = FirstPage("{DOWN}{CTRL-V}x ");
    EXPECT_NE(refused.Out.find("VrnView.BAT could not be run"), std::string::npos) << refused.Out;
    EXPECT_EQ(refused.Screen, before);
}

}  // namespace
