// vornic end to end: the script and the directory file a run writes, an
// existing script extended or refused, and the estimate figures.
#include <algorithm>

#include "listing.h"
#include "vornic_fixture.h"

namespace {

// Runs the download chooser on small listings and compares what it leaves behind with exact text:
// script, directory file, screen rows, messages and exit status. In a session test the input files
// come first, then Session plays the dialogue, the browser keys and the closing answers, and the
// results are read back from the test directory. Expected scripts are put together from these
// header lines, the entry blocks and the closing beeps. Other tests call the functions that build,
// check or scan single lines directly. Status 1 does not mean that nothing was written: a run that
// leaves a marked row out still writes its script.
const std::vector<std::string> Header = {
    "; Qmodem SST download script written by VORNIC 2.0C",
    ";downloading from: LIST",
    ";DIR dated: 01-02-26",
    "; Start it at the board's main command prompt; each file is asked for",
    "; with D and received with the protocol given below.",
    " ",
};
// The end of a script when the log-off question is answered No. With Yes, the version 4 script has
// its hang-up block before these lines.
const std::vector<std::string> Beeps = {"BEEP 1000", "BEEP 1200", "BEEP 1000", "BEEP 1200",
                                        "BEEP 1000"};

// The first list is taken by value and extended as a copy, so Header can be passed again and calls
// can be nested.
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class VornicScriptTest : public VornicTest {};

TEST_F(VornicScriptTest, WholeScriptForTerminal4) {
    WriteFile("Download.Dir", "C:\\DL\\\r\n");
    WriteFile("LIST", CrLf({FileLine("ARC.ZIP", 100000, "01-01-90", "An archiver")}));
    // The blank marks the first row and PgDn leaves the page. The last argument answers the
    // log-off question, which is what adds the block from the second WHEN to HANGUP.
    RunResult result = Session(" {PGDN}", {.Terminal = '4'}, "Y");
    ASSERT_EQ(result.Status, 0) << result.Err;
    // The figures rest on 1893.6 bytes a minute at the slowest speed: 100000 / 1893.6 is 52.8
    // minutes, and a quarter, an eighth and a thirty-second of that give 13.2, 6.6 and 1.7. Each
    // file adds 0.2 to the overhead. With a single file the entry's own line and the running total
    // agree.
    EXPECT_EQ(ReadFile("DL.SCR"),
              CrLf(Joined(
                  Joined(Header,
                         {
                             "ClrSCR",
                             "WHEN",
                             "RETRY1:",
                             " SEND \"^M\"",
                             " WAITFOR \"Command?\"",
                             " TIMEOUT 60 CONT1",
                             " WHEN \"=none?\" CONT1",
                             " SEND \"D ARC.ZIP^M\"",
                             " WAITFOR \"Abort\"",
                             " DOWNLOAD Z C:\\DL\\ARC.ZIP",
                             "CONT1:",
                             "; download of ARC.ZIP completed",
                             "; baud[min]  3[ 52.8]  12[ 13.2]  24[  6.6]  96[  1.7] ",
                             "; Total min: 3[ 52.8]  12[ 13.2]  24[  6.6]  96[  1.7] Ovrhd[  0.2]",
                             ";  100000 bytes downloaded ",
                             "",
                             "WHEN",
                             " SEND \"^M\"",
                             " WAITFOR \"Command?\"",
                             " SEND \"G^M^~^~^~\"",
                             "HANGUP",
                         }),
                  Beeps)));
    EXPECT_EQ(ReadFile("MY.DIR"), CrLf({FileLine("ARC.ZIP", 100000, "01-02-26", "An archiver")}));
}

TEST_F(VornicScriptTest, DownloadLineOfEachTerminal) {
    struct Case {
        char terminal;
        const char* send;
        const char* download;
    } cases[] = {
        {'3', " SEND \"D ARC.ZIP{\"", " DOWNLOAD C:\\DL\\ARC.ZIP Z"},
        {'4', " SEND \"D ARC.ZIP^M\"", " DOWNLOAD Z C:\\DL\\ARC.ZIP"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> block = EntryBlockLines(c.terminal, 1, "ARC.ZIP", "C:\\DL\\", "Z");
        ASSERT_EQ(block.size(), 12u);
        EXPECT_EQ(block[2], "RETRY1:");
        EXPECT_EQ(block[7], c.send);
        EXPECT_EQ(block[9], c.download);
        EXPECT_EQ(block[10], "CONT1:");
    }
    EXPECT_EQ(ScriptEndLines('3', false), Beeps);
}

TEST_F(VornicScriptTest, EstimateOf189360BytesInTwoFiles) {
    std::vector<std::string> lines = {FileLine("ONE.ZIP", 100000, "01-01-90", "x"),
                                      FileLine("TWO.ZIP", 89360, "01-01-90", "y")};
    WriteFile("LIST", CrLf(Joined(lines, NumberedEntries(23))));
    RunResult before = FirstPage("{HOME} {DOWN} {PGDN}");
    // A KByte is 1024 bytes here: 189360 / 1024 is 184.9. The size is chosen to give exactly 100
    // minutes at the slowest speed.
    EXPECT_EQ(RowText(before.Screen, 25, 1, 79),
              "  184.9 KByte baud[min] 3[ 100.0] 12[ 25.0] 24[ 12.5] 96[  3.1] Ovrhd[  0.4]  2");
    // Both runs share one test directory. A script left by the first would bring up the "Append?"
    // question, for which this dialogue holds no answer, and the keys after it would go to the
    // wrong questions.
    RemoveFiles({"DL.SCR"});
    RunResult result = Session("{HOME} {DOWN} {PGDN}{END}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string script = ReadFile("DL.SCR");
    // The first figures are for TWO.ZIP alone, 89360 / 1893.6 = 47.2 minutes, while the total line
    // and the byte count run on over both files.
    EXPECT_NE(
        script.find(CrLf({"; download of TWO.ZIP completed",
                          "; baud[min]  3[ 47.2]  12[ 11.8]  24[  5.9]  96[  1.5] ",
                          "; Total min: 3[100.0]  12[ 25.0]  24[ 12.5]  96[  3.1] Ovrhd[  0.4]",
                          ";  189360 bytes downloaded ", ""})),
        std::string::npos)
        << script;
    EXPECT_EQ(RowText(result.Screen, 1, 1, 66),
              "Approximate download time for DL.SCR:  189,360 bytes in   2 files ");
    EXPECT_EQ(RowText(result.Screen, 2, 1, 66),
              " Total min: 3[100.0]  12[ 25.0]  24[ 12.5]  96[  3.1] Ovrhd[  0.4]");
}

TEST_F(VornicScriptTest, NoFilesChosenGivesZeroFigures) {
    WriteFile("LIST", CrLf(NumberedEntries(3)));
    RunResult result = Session("{PGDN}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("DL.SCR"), CrLf(Joined(Header, Beeps)));
    EXPECT_EQ(ReadFile("MY.DIR"), "");
    EXPECT_EQ(RowText(result.Screen, 1, 1, 66),
              "Approximate download time for DL.SCR:        0 bytes in   0 files ");
    EXPECT_EQ(RowText(result.Screen, 2, 1, 66),
              " Total min: 3[  0.0]  12[  0.0]  24[  0.0]  96[  0.0] Ovrhd[  0.0]");
}

TEST_F(VornicScriptTest, AppendingCarriesNumberAndTotalOn) {
    // The number to go on from comes from the CONT7: label and the total from the byte count line.
    // The last line holds "CONT" inside a path and stands after the label, so reading it as a
    // label would lose the 7.
    std::string old = CrLf({"; an earlier run", ";downloading from: C:\\CONTRIB\\DIR1",
                            "CONT7:", "; 1234567 bytes downloaded ", "BEEP 1000",
                            ";downloading from: C:\\CONTRIB\\DIR2"});
    WriteFile("DL.SCR", old);
    WriteFile("LIST", CrLf(NumberedEntries(3)));
    RunResult result = Session("{HOME} {PGDN}", {.AppendAnswer = "Y"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("DL.SCR already exists\nAppend? Yes\n\n"
                              " 7  files already selected for downloading in DL.SCR\n"
                              " 1234567  bytes in existing download files list.\n"),
              std::string::npos)
        << result.Out;
    std::string script = ReadFile("DL.SCR");
    EXPECT_EQ(script.substr(0, old.size()), old);
    EXPECT_EQ(script.substr(old.size(), CrLf(Header).size()), CrLf(Header));
    EXPECT_NE(script.find("RETRY8:\r\n"), std::string::npos);
    EXPECT_NE(script.find("CONT8:\r\n"), std::string::npos);
    // 1234567 bytes from the old script plus the 1000 of FILE01.ZIP.
    EXPECT_NE(script.find("; 1235567 bytes downloaded \r\n"), std::string::npos);
}

TEST_F(VornicScriptTest, AnswerNoToAppendStartsAfresh) {
    // The same label and byte count as in the append test, but here neither may have an effect:
    // numbering starts at 1 and the total holds only the new file.
    WriteFile("DL.SCR", CrLf({"CONT7:", "; 1234567 bytes downloaded "}));
    WriteFile("LIST", CrLf(NumberedEntries(3)));
    RunResult result = Session("{HOME} {PGDN}", {.AppendAnswer = "N"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string script = ReadFile("DL.SCR");
    EXPECT_EQ(script.substr(0, CrLf(Header).size()), CrLf(Header));
    EXPECT_NE(script.find("RETRY1:\r\n"), std::string::npos);
    EXPECT_NE(script.find(";    1000 bytes downloaded \r\n"), std::string::npos);
}

TEST_F(VornicScriptTest, ScriptThatLogsOffIsNotExtended) {
    std::string old = CrLf({"CONT3:", "LOGOFF", "BEEP 1000"});
    WriteFile("DL.SCR", old);
    WriteFile("LIST", CrLf(NumberedEntries(3)));
    RunResult result = Session("{HOME} {PGDN}", {.AppendAnswer = "Y"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(
        result.Out.find("YOU ARE TRYING TO APPEND TO A FILE WITH LOGOFF COMMAND PRESENT!!!!!!\n"),
        std::string::npos);
    // The refusal comes before anything is written, so the old script stays byte for byte as it
    // was and no directory file appears.
    EXPECT_EQ(ReadFile("DL.SCR"), old);
    EXPECT_FALSE(Exists("MY.DIR"));
    // A version 4 script ends with HANGUP, which is no refusal.
    WriteFile("DL.SCR", CrLf({"CONT3:", "HANGUP"}));
    result = Session("{HOME} {PGDN}", {.AppendAnswer = "Y"});
    EXPECT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(ReadFile("DL.SCR").find("RETRY4:\r\n"), std::string::npos);
}

TEST_F(VornicScriptTest, ChosenEmptyRowIsLeftOutAndTakesNoNumber) {
    WriteFile("LIST", CrLf(NumberedEntries(2)));
    // FILE01 chosen; "End Session?" No; the page after the end: its empty row
    // chosen; Ctrl+T, "End Session?" No, and FILE02 chosen from the top.
    RunResult result = Session("{HOME} {PGDN}N {CTRL-T}N{DOWN} {PGDN}");
    ASSERT_EQ(result.Status, 1) << result.Err;
    EXPECT_EQ(result.Err, "vornic: a marked row was left out of the script: it names no file\n");
    std::string script = ReadFile("DL.SCR");
    EXPECT_NE(script.find("RETRY1:\r\n"), std::string::npos);
    // The empty row was chosen between the two files. FILE02 still gets number 2, and its labels
    // and jumps agree on that number, so the row used up none.
    EXPECT_NE(script.find("RETRY2:\r\n SEND \"{\"\r\n WAITFOR \"Command?\"\r\n TIMEOUT 60 CONT2\r\n"
                          " WHEN \"=none?\" CONT2\r\n SEND \"D FILE02.ZIP{\"\r\n"),
              std::string::npos)
        << script;
    EXPECT_EQ(script.find("RETRY3:"), std::string::npos);
    EXPECT_EQ(ReadFile("MY.DIR"), CrLf({FileLine("FILE01.ZIP", 1000, "01-02-26", "Entry 1"),
                                        FileLine("FILE02.ZIP", 1000, "01-02-26", "Entry 2")}));
    EXPECT_NE(result.Out.find("2,000 bytes in   2 files\n"), std::string::npos) << result.Out;
    EXPECT_NE(result.Out.find("\nLeft out: 1 marked row that names no file\n"), std::string::npos)
        << result.Out;
}

// Names a board's caller can upload: valid for DOS, but words of the script.
TEST(VornicScriptNames, OnlyPlainNamesWithoutTheTerminalsKeysAreWritten) {
    // The verdict depends on the terminal because a key notation inside a name would be played as
    // a keystroke. The accepted punctuation name is exactly eight characters, a dot and three, the
    // longest form that fits; LONGERNAME.ZIP has ten before the dot. The literal with \x80 is
    // split because a hexadecimal escape runs on through every hexadecimal digit, and B and C
    // would become part of it.
    struct Case {
        std::string name;
        bool version3, version4;
    } cases[] = {
        {"ARC.ZIP", true, true},
        {"#1.ZIP", true, true},
        {"\x80"
         "BC.ZIP",
         true, true},
        {"$&'()-@_.`!%", true, true},
        {"A^MG^M.ZIP", true, false},  // "^M" is Enter for version 4
        {"X{G{.ZIP", false, true},    // "{" is Enter for version 3
        {"X}G}.ZIP", false, true},
        {"A~B.ZIP", false, false},
        {"..\\..\\XX.BAT", false, false},
        {"..", false, false},
        {"C:\\AUTO.BAT", false, false},
        {"C:AUTO.BAT", false, false},
        {"DL/ARC.ZIP", false, false},
        {"EV\"IL.ZIP", false, false},
        {"TWO WORDS", false, false},
        {"CTL\x01.ZIP", false, false},
        {"A\r.ZIP", false, false},
        {"A\x7f.ZIP", false, false},
        {"A;B.ZIP", false, false},
        {"LONGERNAME.ZIP", false, false},
        {"", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameCanBeWritten(c.name, '3'), c.version3) << c.name;
        EXPECT_EQ(NameCanBeWritten(c.name, '4'), c.version4) << c.name;
    }
}

TEST(VornicScriptNames, DownloadTargetIsInsideTheDownloadDirectory) {
    struct Case {
        const char* directory;
        const char* target;
    } cases[] = {
        {"", "ARC.ZIP"},
        {"C:\\DL\\", "C:\\DL\\ARC.ZIP"},
        {"C:\\DL", "C:\\DL\\ARC.ZIP"},  // not C:\DLARC.ZIP beside it
        {"..", "..\\ARC.ZIP"},
        {"C:", "C:ARC.ZIP"},
        {"DL/", "DL/ARC.ZIP"},
    };
    // A backslash is added only when the directory ends in neither a separator nor a colon. An
    // empty directory leaves the bare name, and "C:" stays the current directory of that drive
    // instead of becoming its root.
    for (const Case& c : cases) {
        EXPECT_EQ(EntryBlockLines('3', 1, "ARC.ZIP", c.directory, "Z")[9],
                  std::string(" DOWNLOAD ") + c.target + " Z")
            << c.directory;
        EXPECT_EQ(EntryBlockLines('4', 1, "ARC.ZIP", c.directory, "Z")[9],
                  std::string(" DOWNLOAD Z ") + c.target)
            << c.directory;
    }
}

// The lines of a script that begin with one of the starts given.
std::vector<std::string> LinesBeginningWith(const std::string& text,
                                            const std::vector<std::string>& starts) {
    std::vector<std::string> found;
    size_t at = 0;
    // Only lines closed by CR LF count; text after the last one is dropped. For "A\r\nB\r\n" the
    // ends are found at 1 and 4, and the search from 6 finds nothing and stops the loop.
    for (size_t end; (end = text.find("\r\n", at)) != std::string::npos; at = end + 2) {
        std::string line = text.substr(at, end - at);
        // A line that matched two starts would be listed twice, so callers pass starts that do not
        // overlap.
        for (const auto& start : starts)
            if (line.compare(0, start.size(), start) == 0) found.push_back(line);
    }
    return found;
}

TEST_F(VornicScriptTest, HostileNamesAreLeftOutOfTheScriptAndTheEstimate) {
    WriteFile("Download.Dir", "C:\\DL\r\n");
    // The checks below use rows 0, 1, 2 and 8 by index, so the order matters. Each terminal
    // accepts the two plain names and the one name written in the other terminal's key notation:
    // 1000 + 100 + 2000 = 3100 bytes in three files, with six entries left out.
    std::vector<std::string> listing = {
        FileLine("GOOD.ZIP", 1000, "01-01-90", "fine"),
        FileLine("A^MG^M.ZIP", 100, "01-01-90", "Enter, G, Enter for version 4"),
        FileLine("X{G{.ZIP", 100, "01-01-90", "Enter, G, Enter for version 3"),
        FileLine("..\\..\\XX.BAT", 100000, "01-01-90", "above the download directory"),
        FileLine("C:\\AUTO.BAT", 100000, "01-01-90", "another drive's root"),
        FileLine("EV\"IL.ZIP", 100000, "01-01-90", "quote"),
        FileLine("TWO WORDS", 100000, "01-01-90", "blank"),
        FileLine("CTL\x01.ZIP", 100000, "01-01-90", "control"),
        FileLine("LAST.ZIP", 2000, "01-01-90", "fine"),
    };
    WriteFile("LIST", CrLf(listing));
    std::string marks = "{HOME}";
    for (size_t row = 0; row < listing.size(); ++row) marks += " {DOWN}";
    struct Case {
        char terminal;
        std::vector<std::string> lines;
        std::string passed;  // the name this terminal's script may carry
    } cases[] = {
        {'3',
         {"RETRY1:", " SEND \"D GOOD.ZIP{\"", " DOWNLOAD C:\\DL\\GOOD.ZIP Z",
          "RETRY2:", " SEND \"D A^MG^M.ZIP{\"", " DOWNLOAD C:\\DL\\A^MG^M.ZIP Z",
          "RETRY3:", " SEND \"D LAST.ZIP{\"", " DOWNLOAD C:\\DL\\LAST.ZIP Z"},
         "A^MG^M.ZIP"},
        {'4',
         {"RETRY1:", " SEND \"D GOOD.ZIP^M\"", " DOWNLOAD Z C:\\DL\\GOOD.ZIP",
          "RETRY2:", " SEND \"D X{G{.ZIP^M\"", " DOWNLOAD Z C:\\DL\\X{G{.ZIP",
          "RETRY3:", " SEND \"D LAST.ZIP^M\"", " DOWNLOAD Z C:\\DL\\LAST.ZIP"},
         "X{G{.ZIP"},
    };
    for (const Case& c : cases) {
        // Without this the second terminal's run would find the first one's script and be asked
        // whether to append.
        RemoveFiles({"DL.SCR", "MY.DIR"});
        RunResult result =
            Session(marks + "{PGDN}", {.Terminal = c.terminal, .KeepOldDates = true});
        // The entries left out are problems: the script is written, and the run fails.
        ASSERT_EQ(result.Status, 1) << result.Err;
        // Searching backwards from position 0 can match only at the start, so this tests the
        // beginning of the message and leaves its ending open.
        EXPECT_EQ(result.Err.rfind("vornic: a marked entry was left out of the script", 0), 0u)
            << result.Err;
        std::string script = ReadFile("DL.SCR");
        EXPECT_EQ(LinesBeginningWith(script, {"RETRY", " SEND \"D", " DOWNLOAD"}), c.lines)
            << script;
        // Fragments are searched for in the whole script, comments included, so a refused name may
        // not even be mentioned. A new fragment must not occur in the script's fixed text.
        for (const char* hostile : {"A^MG^M", "X{G{", "XX.BAT", "AUTO", "EV", "WORDS", "CTL"}) {
            if (c.passed.find(hostile) == std::string::npos) {
                EXPECT_EQ(script.find(hostile), std::string::npos) << c.terminal << " " << hostile;
            }
        }
        EXPECT_NE(script.find(";    3100 bytes downloaded \r\n"), std::string::npos) << script;
        std::string passedLine = c.terminal == '3' ? listing[1] : listing[2];
        // Old dates are kept in these runs, which is why the listing rows can be compared
        // unchanged.
        EXPECT_EQ(ReadFile("MY.DIR"), CrLf({listing[0], passedLine, listing[8]}));
        EXPECT_EQ(RowText(result.Screen, 1, 1, 66),
                  "Approximate download time for DL.SCR:    3,100 bytes in   3 files ");
        // 3100 / 1893.6 is 1.64 minutes; a thirty-second of it, 0.051, still rounds up to 0.1.
        // Three files make 0.6 of overhead.
        EXPECT_EQ(RowText(result.Screen, 2, 1, 66),
                  " Total min: 3[  1.6]  12[  0.4]  24[  0.2]  96[  0.1] Ovrhd[  0.6]");
        EXPECT_EQ(RowText(result.Screen, 3, 1, 67),
                  "Left out: 6 marked entries whose names are not plain DOS file names");
    }
}

TEST_F(VornicScriptTest, OneLeftOutEntryIsNamedInTheSingular) {
    WriteFile("LIST", CrLf({FileLine("C:\\AUTO.BAT", 10, "01-01-90", "x")}));
    RunResult result = Session(" {PGDN}");
    ASSERT_EQ(result.Status, 1) << result.Err;
    EXPECT_NE(
        result.Out.find(
            " Ovrhd[  0.0]\nLeft out: 1 marked entry whose name is not a plain DOS file name\n"),
        std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("DL.SCR"), CrLf(Joined(Header, Beeps)));
}

// Every chosen row the script downloads is counted and numbered, and only
// those: names starting with "!" or a digit are files; a continuation row
// and a blank row name none, and are shown below
// the names that cannot be written.
TEST_F(VornicScriptTest, ClosingFiguresCountExactlyTheFilesDownloaded) {
    // Rows 0, 1 and 5 are files, together 7000 bytes. Rows 2 and 3 name nothing, and row 4 has a
    // name that cannot be written.
    std::vector<std::string> listing = {
        FileLine("!VPAL.ZIP", 1000, "01-01-90", "first entry of a real listing"),
        FileLine("10COMMAN.ZIP", 2000, "01-01-90", "a name of digits"),
        "                               | more about it",
        "     ",
        FileLine("C:\\AUTO.BAT", 8000, "01-01-90", "another drive's root"),
        FileLine("ANSIC.ZIP", 4000, "01-01-90", "last"),
    };
    WriteFile("LIST", CrLf(listing));
    RunResult result =
        Session("{HOME} {DOWN} {DOWN} {DOWN} {DOWN} {DOWN} {PGDN}", {.KeepOldDates = true});
    ASSERT_EQ(result.Status, 1) << result.Err;
    // The message gives the first problem in listing order, the continuation row, and only counts
    // the other two. The closing screen sorts the same three into one entry and two rows.
    EXPECT_EQ(result.Err,
              "vornic: a marked row was left out of the script: it names no file (and 2 more)\n");
    std::string script = ReadFile("DL.SCR");
    EXPECT_EQ(LinesBeginningWith(script, {"RETRY", " SEND \"D", "; download of"}),
              (std::vector<std::string>{
                  "RETRY1:", " SEND \"D !VPAL.ZIP{\"", "; download of !VPAL.ZIP completed",
                  "RETRY2:", " SEND \"D 10COMMAN.ZIP{\"", "; download of 10COMMAN.ZIP completed",
                  "RETRY3:", " SEND \"D ANSIC.ZIP{\"", "; download of ANSIC.ZIP completed"}));
    EXPECT_NE(script.find(";    7000 bytes downloaded \r\n"), std::string::npos) << script;
    EXPECT_EQ(ReadFile("MY.DIR"), CrLf({listing[0], listing[1], listing[5]}));
    EXPECT_EQ(RowText(result.Screen, 1, 1, 66),
              "Approximate download time for DL.SCR:    7,000 bytes in   3 files ");
    EXPECT_NE(result.Out.find("\nLeft out: 1 marked entry whose name is not a plain DOS file name\n"
                              "Left out: 2 marked rows that name no file\n"),
              std::string::npos)
        << result.Out;
}

TEST_F(VornicScriptTest, DirectoryFileLines) {
    // FileLine puts the date in characters 24 to 31, so this row is 40 characters long. The cuts
    // at 26 and 23 below end inside the date and just before it: a new date fills only the
    // characters that are there and never lengthens the row.
    std::string forty = FileLine("ARC.ZIP", 100, "01-01-90", "123456789");
    std::string joined = FileLine("ARC.ZIP", 100, "01-01-90", "An archiver");
    std::string first = "                               | first comment";
    std::string second = "                               | second comment";
    AppendToJoinedLine(joined, first);
    AppendToJoinedLine(joined, second);
    std::string padded = FileLine("ARC.ZIP", 100, "01-02-26", "An archiver");
    // When a joined row is split again, each line but the last is filled with blanks to 78
    // characters, and only the first has a date to replace.
    padded.resize(78, ' ');
    struct Case {
        std::string row;
        bool keep;
        std::string line;
    } cases[] = {
        {forty, false, FileLine("ARC.ZIP", 100, "01-02-26", "123456789")},
        {forty, true, forty},
        {forty.substr(0, 26), false, forty.substr(0, 23) + "01-"},
        {forty.substr(0, 23), false, forty.substr(0, 23)},
        {joined, false,
         padded + "\r\n" + first + std::string(78 - first.size(), ' ') + "\r\n" + second},
        {"A.ZIP\x14 | more", false, "A.ZIP\x14 | more"},  // character 20 stays
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectoryFileLine(c.row, "01-02-26", c.keep), c.line) << c.row;
    // A float holds whole numbers exactly up to 16777216, so an exact comparison works for this
    // size. Dashes in the size column count as zero.
    EXPECT_EQ(EntrySize(FileLine("ARC.ZIP", 1234567, "01-01-90", "x")), 1234567.0f);
    EXPECT_EQ(EntrySize("NOSIZE.ZIP   --------  01-01-90"), 0.0f);
}

TEST_F(VornicScriptTest, JoinedLineBecomesThreeDirectoryLines) {
    std::string joined = FileLine("ARC.ZIP", 100, "01-01-90", "An archiver");
    AppendToJoinedLine(joined, "                               | first comment");
    AppendToJoinedLine(joined, "                               | second comment");
    WriteFile("LIST", CrLf({joined}));
    RunResult result = Session(" {PGDN}", {.KeepOldDates = true});
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string lines = ReadFile("MY.DIR");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 3);
    // With an empty description FileLine gives just the 31 characters of name, size and date.
    EXPECT_EQ(lines.substr(0, 31), FileLine("ARC.ZIP", 100, "01-01-90", ""));
}

TEST_F(VornicScriptTest, OddListingsAreReadWhole) {
    std::string big = FileLine("BIG.ZIP", 5000, "01-01-90", "");
    // The description runs through the byte values, zero included, which is why it is appended
    // here and not passed to FileLine, whose formatting stops at a zero and at 255 characters.
    // Values 10 and 26, line feed and the DOS end-of-file mark, are replaced because they would
    // end the line or the file early.
    for (int i = 0; big.size() < 5000; ++i)
        big += static_cast<char>(i % 256 == 10 || i % 256 == 26 ? 'x' : i % 256);
    WriteFile("LIST", big);  // no line end at all
    RunResult result = Session(" {PGDN}", {.KeepOldDates = true});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_EQ(ReadFile("MY.DIR"), big + "\r\n");
    EXPECT_NE(ReadFile("DL.SCR").find(" DOWNLOAD BIG.ZIP Z\r\n"), std::string::npos);
}

TEST_F(VornicScriptTest, ScanningAnExistingScript) {
    struct Case {
        const char* line;
        long count;
    } labels[] = {
        {"CONT7:", 7},
        {"CONT12:", 12},
        {" TIMEOUT 60 CONT9", 3},  // no colon
        {" WHEN \"=none?\" CONT9", 3},
        {";downloading from: C:\\CONTRIB\\DIR1", 3},  // a comment is no label
        {"RETRY9:", 3},
    };
    // The second argument is the number reached so far, and it comes back unchanged when the line
    // is no label.
    for (const auto& c : labels) EXPECT_EQ(ScriptLabelNumber(c.line, 3), c.count) << c.line;
    struct Figure {
        const char* line;
        float bytes;
    } figures[] = {
        {"; 1234567 bytes downloaded ", 1234567},
        {";      12 bytes downloaded ", 12},
        {";12345678 bytes downloaded ", 12345678.0f},
        {";123456789 bytes downloaded ", 123456789.0f},
    };
    for (const auto& f : figures) EXPECT_EQ(ScriptBytesFigure(f.line), f.bytes) << f.line;
}

TEST_F(VornicScriptTest, FiguresTooWideForTheirPictures) {
    DownloadTotals totals{.TotalBytes = 123456789.0f, .FileCount = 5};
    std::vector<std::string> lines = EntryEstimateLines(123456789.0f, totals);
    // A number too wide for its five places is printed in full behind a "%", as BASIC's PRINT
    // USING does, so no digits are lost.
    EXPECT_EQ(lines[0], "; baud[min]  3[%65196.9]  12[%16299.2]  24[%8149.6]  96[%2037.4] ");
    // Floats of this size are 8 apart, so 123456789 is held as 123456792. Reading the line back
    // gives the same float, and a later append goes on from an unchanged total.
    EXPECT_EQ(lines[2], ";123456792 bytes downloaded ");
    EXPECT_EQ(ScriptBytesFigure(lines[2]), 123456789.0f);
    std::string status;
    for (const auto& part : StatusLineParts(totals)) status += part;
    EXPECT_GT(status.size(), 80u);  // shown cut at column 80
}

TEST(VornicEstimate, MinutesAtFourSpeeds) {
    // The unrounded values behind the screen figures: each speed is a fixed fraction of the
    // slowest, 100 / 4, 100 / 8 and 100 / 32.
    DownloadEstimate estimate = EstimateOf(189360, 2);
    EXPECT_FLOAT_EQ(estimate.Minutes[0], 100);
    EXPECT_FLOAT_EQ(estimate.Minutes[1], 25);
    EXPECT_FLOAT_EQ(estimate.Minutes[2], 12.5);
    EXPECT_FLOAT_EQ(estimate.Minutes[3], 3.125);
    EXPECT_FLOAT_EQ(estimate.Overhead, 0.4f);
    EXPECT_NEAR(estimate.KBytes, 184.92, 0.01);
}

}  // namespace
