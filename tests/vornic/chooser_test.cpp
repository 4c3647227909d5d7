// vornic end to end: the dialogue before browsing, .CNF files, the checks of
// the three files, and what the closing questions do.
#include <unistd.h>

#include "vornic_fixture.h"

namespace {

// The stored order is listing, script, protocol, directory file. The dialogue asks for the
// directory file before the protocol, so typed keys and stored lines differ in their last two
// items.
const std::string Config = CrLf({"LIST", "DL.SCR", "Z", "MY.DIR"});

// Every test starts with a LIST of three entries, few enough for one page; a test that needs a
// second page writes its own. The base SetUp runs first, so that LIST is written into a fixture
// that is ready.
class VornicChooserTest : public VornicTest {
protected:
    void SetUp() override {
        VornicTest::SetUp();
        WriteFile("LIST", CrLf(NumberedEntries(3)));
    }
};

TEST_F(VornicChooserTest, StartScreenTerminalAndNoConfigurations) {
    // The terminal is chosen by a single key without Enter. The x and the 9 are passed over and
    // only the 3 is echoed; the keys then end at the .CNF question, hence status 3.
    RunResult result = Run({.Program = "vornic", .Keys = "x93"});
    EXPECT_EQ(result.Status, 3);
    EXPECT_NE(result.Out.find("Version 2.0C -- 6/10/89\n"), std::string::npos);
    // One long string is searched for, so the order of the messages and the blank lines between
    // them are checked as well as the words.
    EXPECT_NE(result.Out.find("No assigned Download Dir -- Create text file called DOWNLOAD.DIR\n"
                              "EG. C:\\MODEM\\DOWNLOADS\\\n\nSelect Terminal Package: \n"
                              "    3. Qmodem SST Ver 3.\n    4. Qmodem SST Ver 4.\n? 3\n\n"
                              "No .CNF files in this subdirectory!\n\n"
                              "Input .CNF file name or return to create new: "),
              std::string::npos)
        << result.Out;
    std::vector<std::string> screen = ScreenText(result.Screen);
    EXPECT_EQ(RowText(result.Screen, 2, 28, 50), "Version 2.0C -- 6/10/89");
    EXPECT_EQ(CellAttribute(result.Screen, 2, 28), "0A");
    EXPECT_EQ(CellAttribute(result.Screen, 1, 15), "0C");
}

TEST_F(VornicChooserTest, DownloadDirectoryGoesBeforeEveryName) {
    // Only the first line counts. It is put before the name just as it stands, so the backslash
    // between directory and file comes from the file itself.
    WriteFile("Download.Dir", "C:\\DL\\\r\nignored\r\n");
    RunResult result = Session("{HOME} {PGDN}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Download Directory: C:\\DL\\\n\n"), std::string::npos);
    EXPECT_NE(ReadFile("DL.SCR").find(" DOWNLOAD C:\\DL\\FILE01.ZIP Z\r\n"), std::string::npos);
}

// The same session as above without Download.Dir, so nothing stands before the name.
TEST_F(VornicChooserTest, WithoutDownloadDirTheNamesAreBare) {
    RunResult result = Session("{HOME} {PGDN}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(ReadFile("DL.SCR").find(" DOWNLOAD FILE01.ZIP Z\r\n"), std::string::npos);
}

TEST_F(VornicChooserTest, ConfigurationNamesThatLoad) {
    struct Case {
        const char* file;
        const char* typed;
    } cases[] = {
        {"SET.CNF", "SET"},             // no "." gets ".CNF"
        {"SET.TXT", "SET.TXT"},         // taken as typed
        {"SET.CNF", "NOPE{ENTER}SET"},  // a missing one is asked for again, silently
    };
    for (const Case& c : cases) {
        WriteFile(c.file, Config);
        // After the name, Y accepts the configuration and N declines to keep the old dates. Home
        // and Space choose FILE01, Page Down leaves the only page, Y ends the session and N
        // declines the log-off.
        RunResult result = Run(
            {.Program = "vornic", .Keys = std::string("3") + c.typed + "{ENTER}YN{HOME} {PGDN}YN"});
        ASSERT_EQ(result.Status, 0) << c.typed << result.Err;
        // Only names that end in .CNF are offered in the list, so SET.TXT loads when typed but is
        // not shown there.
        bool listed = result.Out.find("Subdirectory: SET.CNF") != std::string::npos;
        EXPECT_EQ(listed, std::string(c.file) == "SET.CNF") << c.typed;
        // The protocol is shown last although it is the third line of the file.
        EXPECT_NE(result.Out.find("Read from:         LIST\nWrite .SCR:        DL.SCR\n"
                                  "Directory File:    MY.DIR\nTransfer Protocol: Z\nOK? Yes\n"),
                  std::string::npos)
            << result.Out;
        EXPECT_EQ(result.Out.find("does not exist"), std::string::npos) << result.Out;
        EXPECT_NE(ReadFile("DL.SCR").find(" DOWNLOAD FILE01.ZIP Z\r\n"), std::string::npos);
        // A script left here would bring up the append question in the next round, and each key
        // after it would answer the wrong question.
        RemoveFiles({c.file, "DL.SCR", "MY.DIR"});
    }
}

// Used as stored, but for blanks that end a line (an editor's leftovers),
// which no name or letter holds.
TEST_F(VornicChooserTest, LoadedConfigurationIsUsedAsStored) {
    for (const auto& lines : {std::vector<std::string>{"list", "dl.scr", "q", "my.dir"},
                              std::vector<std::string>{"list ", "dl.scr  ", "q ", "my.dir "}}) {
        WriteFile("SET.CNF", CrLf(lines));
        RemoveFiles({"dl.scr", "my.dir"});
        RunResult result = Run({.Program = "vornic", .Keys = "3SET{ENTER}YN{HOME} {PGDN}YN"});
        ASSERT_EQ(result.Status, 0) << lines[0] << "|" << result.Err << result.Out;
        EXPECT_NE(ReadFile("dl.scr").find(" DOWNLOAD FILE01.ZIP q\r\n"), std::string::npos);
        EXPECT_TRUE(Exists("my.dir"));
        EXPECT_NE(result.Out.find("Read from:         list\n"), std::string::npos) << result.Out;
    }
}

TEST_F(VornicChooserTest, ConfigurationNotConfirmedIsEnteredAnew) {
    WriteFile("SET.CNF", Config);
    // The first N rejects the loaded configuration, and all four answers follow. Of the two N
    // before Home, one declines to save them and the other declines to keep the old dates.
    RunResult result = Run({.Program = "vornic",
                            .Keys = "3SET{ENTER}Nlist{ENTER}other.scr{ENTER}my.dir{ENTER}x{ENTER}NN"
                                    "{HOME} {PGDN}YN"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("OK? No \nRead From:         list\n"), std::string::npos)
        << result.Out;
    EXPECT_TRUE(Exists("OTHER.SCR"));  // typed answers are upper-cased
    EXPECT_NE(ReadFile("OTHER.SCR").find(" DOWNLOAD FILE01.ZIP X\r\n"), std::string::npos);
    // Answers typed after a rejected configuration must not be written back to the file they
    // replace.
    EXPECT_EQ(ReadFile("SET.CNF"), Config);
}

// With two of its four lines present, the file is reported and no "OK?" follows: the next keys are
// already the listing name. All four answers are asked for, including the two that the file did
// hold.
TEST_F(VornicChooserTest, ShortConfigurationIsReportedAndEnteredAnew) {
    WriteFile("SHORT.CNF", CrLf({"LIST", "DL.SCR"}));
    RunResult result = Run({.Program = "vornic",
                            .Keys = "3SHORT{ENTER}LIST{ENTER}DL.SCR{ENTER}MY.DIR{ENTER}Z{ENTER}NN"
                                    "{HOME} {PGDN}YN"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("SHORT.CNF holds fewer than the four lines of a configuration"),
              std::string::npos)
        << result.Out;
    EXPECT_TRUE(Exists("DL.SCR"));
}

// Any other extension is replaced by .CNF with a warning; a name without one gets .CNF silently.
// Case depends on the dot: mine.txt becomes MINE.CNF, but mine becomes mine.CNF.
TEST_F(VornicChooserTest, SavedConfigurationNames) {
    struct Case {
        const char* typed;
        const char* file;
        bool warned;
    } cases[] = {
        {"MINE.TXT", "MINE.CNF", true},
        {"MINE.CNF", "MINE.CNF", false},
        {"MINE", "MINE.CNF", false},
        {"mine.txt", "MINE.CNF", true},  // upper-cased when a "." is typed
        {"mine", "mine.CNF", false},
    };
    for (const Case& c : cases) {
        RunResult result =
            Run({.Program = "vornic",
                 .Keys = std::string("3{ENTER}LIST{ENTER}DL.SCR{ENTER}MY.DIR{ENTER}Z{ENTER}Y") +
                         c.typed + "{ENTER}N{END}YN"});
        ASSERT_EQ(result.Status, 0) << c.typed << result.Err;
        // The dialogue took MY.DIR before Z, so equality with Config also proves that the stored
        // order is the one a load expects.
        EXPECT_EQ(ReadFile(c.file), Config) << c.typed;
        bool warned =
            result.Out.find("These files must have a .CNF extension!!! Program has changed.") !=
            std::string::npos;
        EXPECT_EQ(warned, c.warned) << c.typed;
        RemoveFiles({c.file, "DL.SCR", "MY.DIR"});
    }
}

// The answer is upper-cased before it is checked, so f is questioned as F. No asks for the
// protocol again and Yes keeps it. Version 4 takes F without a question.
TEST_F(VornicChooserTest, ProtocolQuestions) {
    struct Case {
        char terminal;
        const char* keys;      // answers from the protocol on
        const char* protocol;  // as it reaches the DOWNLOAD line
        bool questioned;
    } cases[] = {
        {'3', "f{ENTER}Nz{ENTER}", "Z", true},  // F is not a version 3 protocol
        {'3', "F{ENTER}Y", "F", true},         {'4', "F{ENTER}", "F", false},
        {'3', "YI{ENTER}", "YI", false},  // a run of letters is accepted
        {'3', "{ENTER}", "", false},      // so is an empty answer
    };
    for (const Case& c : cases) {
        RunResult result = Run({.Program = "vornic",
                                .Keys = std::string(1, c.terminal) +
                                        "{ENTER}LIST{ENTER}DL.SCR{ENTER}MY.DIR{ENTER}" + c.keys +
                                        "NN{HOME} {PGDN}YN"});
        ASSERT_EQ(result.Status, 0) << c.keys << result.Err;
        RemoveFiles({"MY.DIR"});
        bool questioned = result.Out.find("is non-standard! OK? ") != std::string::npos;
        EXPECT_EQ(questioned, c.questioned) << c.keys;
        // Version 4 wants the protocol before the file name and version 3 after it. With an empty
        // protocol the version 3 line still ends in the blank that would have come before it.
        std::string download = c.terminal == '4'
                                   ? std::string(" DOWNLOAD ") + c.protocol + " FILE01.ZIP"
                                   : std::string(" DOWNLOAD FILE01.ZIP ") + c.protocol;
        EXPECT_NE(ReadFile("DL.SCR").find(download + "\r\n"), std::string::npos) << c.keys;
        RemoveFiles({"DL.SCR"});
    }
    // Here the keys end right after the No, so that the hint shown with the repeated question can
    // be read; the session is left unfinished and its status is not checked.
    RunResult result = Run(
        {.Program = "vornic", .Keys = "3{ENTER}LIST{ENTER}DL.SCR{ENTER}MY.DIR{ENTER}f{ENTER}N"});
    EXPECT_NE(result.Out.find(
                  "Transfer Protocol: F is non-standard! OK? No Select protocol EG. Z X C Y I G\n"),
              std::string::npos)
        << result.Out;
}

// An output named like the listing, the other output or a .CNF in use, in any
// spelling, is refused with one line and asked for again.
TEST_F(VornicChooserTest, OutputNamesOfFilesInUseAreAskedAgain) {
    // A link has a name of its own, so comparing spellings alone would not find that LINK and LIST
    // are one file.
    ASSERT_EQ(symlink("LIST", PathOf("LINK").c_str()), 0);
    // Drive T stands for the test directory, which makes t:\list another spelling of LIST.
    Environment drive = {{"BBSTOOLS_DRIVE_T", Directory}};
    const std::string browse = "N{HOME} {PGDN}YN";  // keep old dates? No; FILE01; end; no log-off
    // A configuration typed in and not saved, after the .CNF question.
    auto typed = [](const std::string& script, const std::string& directory) {
        return "LIST{ENTER}" + script + "{ENTER}" + directory + "{ENTER}Z{ENTER}N";
    };
    // A typed name is echoed as typed but reported in upper case, while a loaded one is reported
    // as stored. The 8.3 rule covers directory parts as well as the file name, and refuses blanks
    // and the device name CON even with an extension.
    struct Case {
        std::string cnf;  // SET.CNF, loaded when the keys name it
        std::string keys;
        std::string shown;
    } cases[] = {
        {"", "3{ENTER}" + typed("list{ENTER}DL.SCR", "MY.DIR"),
         "Write .SCR:        list\nLIST is the same file as LIST -- choose another name\n"
         "Write .SCR:        DL.SCR\nDirectory File:    MY.DIR\n"},
        {"", "3{ENTER}" + typed(".\\LIST{ENTER}DL.SCR", "MY.DIR"),
         ".\\LIST is the same file as LIST -- choose another name\nWrite .SCR:        DL.SCR\n"},
        {"", "3{ENTER}" + typed("NEW\\..\\LIST{ENTER}DL.SCR", "MY.DIR"),
         "NEW\\..\\LIST is the same file as LIST -- choose another name\n"},
        {"", "3{ENTER}" + typed("t:\\list{ENTER}DL.SCR", "MY.DIR"),
         "T:\\LIST is the same file as LIST -- choose another name\n"},
        {"", "3{ENTER}" + typed("LINK{ENTER}DL.SCR", "MY.DIR"),
         "LINK is the same file as LIST -- choose another name\n"},
        {"", "3{ENTER}" + typed("DL.SCR", "LIST{ENTER}MY.DIR"),
         "Directory File:    LIST\nLIST is the same file as LIST -- choose another name\n"
         "Directory File:    MY.DIR\n"},
        // Neither output exists yet: the names alone tell.
        {"", "3{ENTER}" + typed("DL.SCR", "dl.scr{ENTER}MY.DIR"),
         "DL.SCR is the same file as DL.SCR -- choose another name\nDirectory File:    MY.DIR\n"},
        // A .CNF loaded and not confirmed stays whole.
        {CrLf({"LIST", "DL.SCR", "Z", "MY.DIR"}),
         "3SET{ENTER}N" + typed("SET.CNF{ENTER}DL.SCR", "MY.DIR"),
         "SET.CNF is the same file as SET.CNF -- choose another name\nWrite .SCR:        DL.SCR\n"},
        // A loaded .CNF whose outputs are in use is refused before "OK?".
        {CrLf({"LIST", "list", "Z", "MY.DIR"}), "3SET{ENTER}" + typed("DL.SCR", "MY.DIR"),
         "Transfer Protocol: Z\nlist is the same file as LIST -- choose another name\nRead From:   "
         "      LIST\n"},
        {CrLf({"LIST", "DL.SCR", "Z", "set.cnf"}), "3SET{ENTER}" + typed("DL.SCR", "MY.DIR"),
         "Transfer Protocol: Z\nset.cnf is the same file as SET.CNF -- choose another name\nRead "
         "From:         "},
        // The terminal and the user's DOS tools open the outputs: 8.3 names only.
        {"", "3{ENTER}" + typed("LONGSCRIPTNAME.SCR{ENTER}DL.SCR", "MY DIR.DIR{ENTER}MY.DIR"),
         "Write .SCR:        LONGSCRIPTNAME.SCR\n"
         "LONGSCRIPTNAME.SCR is not an 8.3 DOS name -- choose another name\n"
         "Write .SCR:        DL.SCR\nDirectory File:    MY DIR.DIR\n"
         "MY DIR.DIR is not an 8.3 DOS name -- choose another name\n"
         "Directory File:    MY.DIR\n"},
        {"", "3{ENTER}" + typed("LONGDIRECTORY\\DL.SCR{ENTER}CON.SCR{ENTER}DL.SCR", "MY.DIR"),
         "LONGDIRECTORY\\DL.SCR is not an 8.3 DOS name -- choose another name\n"
         "Write .SCR:        CON.SCR\nCON.SCR is not an 8.3 DOS name -- choose another name\nWrite "
         ".SCR:        DL.SCR\n"},
        {CrLf({"LIST", "DL.SCR", "Z", "MY DIR.DIR"}), "3SET{ENTER}" + typed("DL.SCR", "MY.DIR"),
         "Transfer Protocol: Z\nMY DIR.DIR is not an 8.3 DOS name -- choose another name\nRead "
         "From:         "},
    };
    const std::string listing = ReadFile("LIST");
    for (const Case& c : cases) {
        // Cleaning comes before the round, so each case starts without outputs and no append
        // question upsets its keys.
        RemoveFiles({"SET.CNF", "DL.SCR", "MY.DIR"});
        if (!c.cnf.empty()) WriteFile("SET.CNF", c.cnf);
        RunResult result = Run({.Program = "vornic", .Keys = c.keys + browse, .Env = drive});
        ASSERT_EQ(result.Status, 0) << c.keys << result.Err;
        EXPECT_NE(result.Out.find(c.shown), std::string::npos) << c.keys << "\n" << result.Out;
        EXPECT_EQ(ReadFile("LIST"), listing) << c.keys;
        EXPECT_NE(ReadFile("DL.SCR").find(" DOWNLOAD FILE01.ZIP Z\r\n"), std::string::npos)
            << c.keys;
        EXPECT_EQ(ReadFile("MY.DIR"), CrLf({FileLine("FILE01.ZIP", 1000, "01-02-26", "Entry 1")}))
            << c.keys;
        // Without a configuration c.cnf is empty, and so is what ReadFile must give for the
        // SET.CNF that does not exist.
        EXPECT_EQ(ReadFile("SET.CNF"), c.cnf) << c.keys;
    }
}

// The script is itself called MINE.CNF. The typed "mine" becomes mine.CNF first and only then
// meets the comparison, which ignores case, so saving there is refused and OTHER is taken.
TEST_F(VornicChooserTest, SavingOverAnOutputIsAskedAgain) {
    RunResult result = Run({.Program = "vornic",
                            .Keys = "3{ENTER}LIST{ENTER}MINE.CNF{ENTER}MY.DIR{ENTER}Z{ENTER}"
                                    "Ymine{ENTER}OTHER{ENTER}N{HOME} {PGDN}YN"});
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("Enter .CNF filename to save to: mine\n"
                              "mine.CNF is the same file as MINE.CNF -- choose another name\n"
                              "Enter .CNF filename to save to: OTHER\n"),
              std::string::npos)
        << result.Out;
    EXPECT_EQ(ReadFile("OTHER.CNF"), CrLf({"LIST", "MINE.CNF", "Z", "MY.DIR"}));
    // The name still belongs to the script, not to a saved configuration.
    EXPECT_NE(ReadFile("MINE.CNF").find(" DOWNLOAD FILE01.ZIP Z\r\n"), std::string::npos);
}

TEST_F(VornicChooserTest, MissingListingEndsBeforeAnyOutput) {
    // An old script is put in place so that opening or emptying it too early would show.
    WriteFile("DL.SCR", "old script\r\n");
    RunResult result = Session("", {.Listing = "NOPE"});
    EXPECT_EQ(result.Status, 1);
    EXPECT_NE(result.Out.find("NOPE does not exist . . .\n"), std::string::npos) << result.Out;
    EXPECT_EQ(ReadFile("DL.SCR"), "old script\r\n");
    EXPECT_FALSE(Exists("MY.DIR"));
}

// The directory file is extended and not replaced: the old line stays first and the new entry
// follows it.
TEST_F(VornicChooserTest, ExistingDirectoryFileIsExtended) {
    WriteFile("MY.DIR", "an old entry\r\n");
    RunResult result = Session("{HOME} {PGDN}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    EXPECT_NE(result.Out.find("MY.DIR exists -- I will append to existing file!!!\n"),
              std::string::npos);
    EXPECT_EQ(ReadFile("MY.DIR"),
              "an old entry\r\n" + FileLine("FILE01.ZIP", 1000, "01-02-26", "Entry 1") + "\r\n");
}

// The first case has a new script name, so no append question comes up. The second keeps DL.SCR,
// which exists, and has to answer it. Each error repeats the path as it was typed.
TEST_F(VornicChooserTest, OutputsInMissingDirectoriesAreClearErrors) {
    WriteFile("DL.SCR", "old script\r\n");
    struct Case {
        Dialogue dialogue;
        const char* error;
    } cases[] = {
        {{.Script = "NODIR\\DL.SCR"},
         "vornic: Error: cannot create NODIR\\DL.SCR: path not found\n"},
        {{.DirectoryFile = "NODIR\\MY.DIR", .AppendAnswer = "N"},
         "vornic: Error: cannot open NODIR\\MY.DIR: path not found\n"},
    };
    for (const Case& c : cases) {
        RunResult result = Session("{HOME} {PGDN}", c.dialogue);
        EXPECT_EQ(result.Status, 1);
        EXPECT_EQ(result.Err, c.error);
        EXPECT_EQ(ReadFile("DL.SCR"), "old script\r\n");  // answered No to "Append?", still whole
        EXPECT_FALSE(Exists("DL.SCR.$$$"));
    }
}

TEST_F(VornicChooserTest, RunStoppedEarlyLeavesTheScriptAsItWas) {
    WriteFile("DL.SCR", "old script\r\n");
    WriteFile("MY.DIR", "old list\r\n");
    // A row is chosen and the page left, but the last Space does not end the session, so the keys
    // run out with output pending. Despite the No to appending, both old files must survive.
    RunResult result = FirstPage("{HOME} {PGDN} ", {.AppendAnswer = "N"});
    EXPECT_EQ(result.Status, 3);
    EXPECT_EQ(ReadFile("DL.SCR"), "old script\r\n");
    EXPECT_EQ(ReadFile("MY.DIR"), "old list\r\n");
    EXPECT_FALSE(Exists("DL.SCR.$$$"));
    EXPECT_FALSE(Exists("MY.DIR.$$$"));
}

TEST_F(VornicChooserTest, EndSessionNoGoesOnWithoutSavingThePageAgain) {
    WriteFile("LIST", CrLf(NumberedEntries(25)));
    // Page 1: FILE10 chosen, End; "End Session?" No: page 2 (FILE21-25), FILE22 chosen.
    RunResult result = Session(" {END}N{HOME}{DOWN} {PGDN}");
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string script = ReadFile("DL.SCR");
    EXPECT_NE(script.find("RETRY1:\r\n"), std::string::npos);
    EXPECT_NE(script.find(" SEND \"D FILE10.ZIP{\"\r\n"), std::string::npos);
    EXPECT_NE(script.find("RETRY2:\r\n"), std::string::npos);
    EXPECT_NE(script.find(" SEND \"D FILE22.ZIP{\"\r\n"), std::string::npos);
    // The RETRY labels count the files saved. If page 1 were saved a second time, FILE10 would
    // take number 2 and FILE22 would move to RETRY3.
    EXPECT_EQ(script.find("RETRY3:"), std::string::npos);
    EXPECT_EQ(ReadFile("MY.DIR"), CrLf({FileLine("FILE10.ZIP", 1000, "01-02-26", "Entry 10"),
                                        FileLine("FILE22.ZIP", 1000, "01-02-26", "Entry 22")}));
}

TEST_F(VornicChooserTest, LogOffAndClosingScreen) {
    // The third argument answers the log-off question, here with Yes.
    RunResult result = Session("{HOME} {PGDN}", {}, "Y");
    ASSERT_EQ(result.Status, 0) << result.Err;
    std::string script = ReadFile("DL.SCR");
    std::string end =
        CrLf({"WHEN", " SEND \"{\"", " WAITFOR \"Command?\"", " SEND \"G{~~~\"", "LOGOFF",
              "BEEP 1000", "BEEP 1200", "BEEP 1000", "BEEP 1200", "BEEP 1000"});
    // Only the tail is compared, so the log-off commands and the beeps must be the last thing in
    // the script. A script shorter than the expected end makes the subtraction wrap, and substr
    // throws.
    EXPECT_EQ(script.substr(script.size() - end.size()), end);
    // One file of 1,000 bytes was chosen, and the closing screen gives the totals for the script
    // by name.
    EXPECT_EQ(RowText(result.Screen, 1, 1, 66),
              "Approximate download time for DL.SCR:    1,000 bytes in   1 files ");
    EXPECT_EQ(RowText(result.Screen, 2, 1, 66),
              " Total min: 3[  0.5]  12[  0.1]  24[  0.1]  96[  0.0] Ovrhd[  0.2]");
}

}  // namespace
