// The batch and response files of interactive runs, byte for byte.
#include "kestlin_fixture.h"

namespace {

// One row drives one interactive run: Source becomes SRC.BAS, the flags and option strings are
// typed as answers, and Batch and Response are what MYLIB.BAT and MYLIB.TXT must then hold. Qb4
// decides the compiler name, the extensions and the library step; Halt decides what follows IF
// ERRORLEVEL 4. An empty option string leaves just Enter at its question, and the blank before the
// semicolon stays, as in "BC FOO.SQ4 ;".
struct BuildCase {
    const char* Title;
    bool Qb4;
    bool Halt;
    const char* GranuleOptions;
    const char* CombinedOptions;
    Lines Source;
    Lines Batch;
    Lines Response;
};

// One SUB and one FUNCTION, so that both granule extensions appear. This and Tail must stay above
// BuildCases, whose initializer copies them at program start.
const Lines FooBar{"SUB Foo", "END SUB", "FUNCTION Bar", "END FUNCTION"};
// Ends each expected batch, halting or not. DOS matches labels without regard to case, so GOTO
// ABORT reaches :Abort.
const Lines Tail{"GOTO OK", ":Abort", "Echo Off", "Echo Compile error -- Batch halted", ":OK"};

Lines Join(Lines first, const Lines& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// In the fourth row SpeakerState takes SPEAKERS.SQ4, so SpeakerStatus% becomes SPEAKE~1.FN4: the
// extensions differ, but both would compile to SPEAKERS.OBJ. MyLib gets its ~1 because the master
// has that stem, Con because it is a device name. The check for the combined file stands after the
// LIB or Buildlib line, not right after the compile. With no granule the response stops after "Y"
// and the batch has no Del lines.
const BuildCase BuildCases[] = {
    {"QB4, halting",
     true,
     true,
     "/O",
     "/D",
     FooBar,
     Join({"BC FOO.SQ4 /O;", "IF ERRORLEVEL 4 GOTO ABORT", "BC BAR.FN4 /O;",
           "IF ERRORLEVEL 4 GOTO ABORT", "BC MYLIB.QB4 /D;", "LIB MYLIB/QU;",
           "IF ERRORLEVEL 4 GOTO ABORT", "DEL NEWLIB.LIB", "LIB @MYLIB.TXT", "echo off",
           "Echo If you wish to preserve the .SQ4, .FN4, and .OBJ Files used; Press ^C", "Pause",
           "Del FOO.SQ4", "Del FOO.OBJ", "Del BAR.FN4", "Del BAR.OBJ"},
          Tail),
     {"NEWLIB", "Y", "+FOO+BAR,,,BQLB40.LIB /QU;"}},
    {"QB3, halting",
     false,
     true,
     "/O",
     "/D",
     FooBar,
     Join({"QB FOO.SQ3 /O;", "IF ERRORLEVEL 4 GOTO ABORT", "QB BAR.FN /O;",
           "IF ERRORLEVEL 4 GOTO ABORT", "QB MYLIB.QB3 /D;", "Buildlib MYLIB;",
           "IF ERRORLEVEL 4 GOTO ABORT", "DEL NEWLIB.LIB", "LIB @MYLIB.TXT", "echo off",
           "Echo If you wish to preserve the .SQ3, .FN, and .OBJ Files used; Press ^C", "Pause",
           "Del FOO.SQ3", "Del FOO.OBJ", "Del BAR.FN", "Del BAR.OBJ"},
          Tail),
     {"NEWLIB", "Y", "+FOO+BAR;"}},
    {"errors noted, empty options",
     true,
     false,
     "",
     "",
     {"SUB Foo", "END SUB"},
     Join({"BC FOO.SQ4 ;", "IF ERRORLEVEL 4 Echo FOO.SQ4 Failed To Compile!>>Error.Rpt",
           "BC MYLIB.QB4 ;", "LIB MYLIB/QU;",
           "IF ERRORLEVEL 4 Echo MYLIB.QB4 Failed To Compile!>>Error.Rpt", "DEL NEWLIB.LIB",
           "LIB @MYLIB.TXT", "echo off",
           "Echo If you wish to preserve the .SQ4, .FN4, and .OBJ Files used; Press ^C", "Pause",
           "Del FOO.SQ4", "Del FOO.OBJ"},
          Tail),
     {"NEWLIB", "Y", "+FOO,,,BQLB40.LIB /QU;"}},
    {"every granule compiles to an object of its own",
     true,
     true,
     "",
     "",
     {"SUB SpeakerState", "END SUB", "FUNCTION SpeakerStatus%", "END FUNCTION", "SUB MyLib",
      "END SUB", "SUB Con", "END SUB", "DEF FNX=Y-1"},
     Join({"BC SPEAKERS.SQ4 ;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "BC SPEAKE~1.FN4 ;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "BC MYLIB~1.SQ4 ;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "BC CON~1.SQ4 ;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "BC X_Y_1.FN4 ;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "BC MYLIB.QB4 ;",
           "LIB MYLIB/QU;",
           "IF ERRORLEVEL 4 GOTO ABORT",
           "DEL NEWLIB.LIB",
           "LIB @MYLIB.TXT",
           "echo off",
           "Echo If you wish to preserve the .SQ4, .FN4, and .OBJ Files used; Press ^C",
           "Pause",
           "Del SPEAKERS.SQ4",
           "Del SPEAKERS.OBJ",
           "Del SPEAKE~1.FN4",
           "Del SPEAKE~1.OBJ",
           "Del MYLIB~1.SQ4",
           "Del MYLIB~1.OBJ",
           "Del CON~1.SQ4",
           "Del CON~1.OBJ",
           "Del X_Y_1.FN4",
           "Del X_Y_1.OBJ"},
          Tail),
     {"NEWLIB", "Y", "+SPEAKERS+SPEAKE~1+MYLIB~1+CON~1+X_Y_1,,,BQLB40.LIB /QU;"}},
    {"no granule at all",
     true,
     true,
     "",
     "",
     {"PRINT 1"},
     Join({"BC MYLIB.QB4 ;", "LIB MYLIB/QU;", "IF ERRORLEVEL 4 GOTO ABORT", "DEL NEWLIB.LIB",
           "LIB @MYLIB.TXT", "echo off",
           "Echo If you wish to preserve the .SQ4, .FN4, and .OBJ Files used; Press ^C", "Pause"},
          Tail),
     {"NEWLIB", "Y"}},
};

class KestlinBuildFiles : public KestlinTest, public ::testing::WithParamInterface<BuildCase> {};

TEST_P(KestlinBuildFiles, WritesBatchAndResponseFiles) {
    const BuildCase& c = GetParam();
    WriteLines("SRC.BAS", c.Source);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    // The answers must follow the order of the questions: QB4 or not, master name, no include
    // line, no changed defaults, idle polls while processing, no control file, yes to the batch,
    // halt or not, and the two options.
    std::string keys = std::string(c.Qb4 ? "y" : "n") + "MYLIB{ENTER}nn{IDLE 1000}ny" +
                       (c.Halt ? "y" : "n") + c.GranuleOptions + "{ENTER}" + c.CombinedOptions +
                       "{ENTER}";
    RunResult result = RunInteractive(keys);
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    // The ASSERT inside ExpectFile leaves only that helper, so the response file is still compared
    // when the batch is missing.
    ExpectFile("MYLIB.BAT", c.Batch);
    ExpectFile("MYLIB.TXT", c.Response);
    EXPECT_TRUE(Has(result.Out, "Do you wish batch compiling to halt on a compile failure? "));
    EXPECT_TRUE(
        Has(result.Out, "Writing: MYLIB.BAT\nWriting: MYLIB.TXT\nProcessing Completed . . .\n"));
}

// Test names cannot hold the blanks and commas of the titles, so the index is used; a row put in
// the middle renumbers those after it.
INSTANTIATE_TEST_SUITE_P(Cases, KestlinBuildFiles, ::testing::ValuesIn(BuildCases),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(KestlinTest, ResponseFileOfTwelveGranulesContinuesWithAmpersand) {
    Lines source;
    for (int n = 1; n <= 12; ++n) {
        // The padding makes each name eight characters long, so no stem is cut or clashes.
        source.push_back("SUB GRANUL" + std::string(n < 10 ? "0" : "") + std::to_string(n));
        source.push_back("END SUB");
    }
    WriteLines("SRC.BAS", source);
    WriteControlFile("MYLIB", {"SRC.BAS"});
    ASSERT_EQ(RunInteractive("yMYLIB{ENTER}nn{IDLE 1000}nyy{ENTER}{ENTER}").Status, 0);
    // Each name takes nine characters with its plus sign: five make 45, the sixth makes 54 and
    // passes 50, so the line ends there with "&".
    ExpectFile("MYLIB.TXT",
               {"NEWLIB", "Y", "+GRANUL01+GRANUL02+GRANUL03+GRANUL04+GRANUL05+GRANUL06&",
                "+GRANUL07+GRANUL08+GRANUL09+GRANUL10+GRANUL11+GRANUL12,,,BQLB40.LIB /QU;"});
}

}  // namespace

namespace {

// COMMAND.COM hands a program at most 126 characters of its line: options that
// would make a longer compile line are refused at their question.
TEST_F(KestlinTest, OptionsMakingALineLongerThan127CharactersAreRefused) {
    WriteLines("SRC.BAS", {"SUB SpeakerState", "END SUB"});
    WriteControlFile("MYLIB", {"SRC.BAS"});
    const std::string granule(110, 'G'), combined(110, 'C');  // 3 + 12 + 1 + 110 + 1 = 127
    // The first reply has 111 characters and makes 3 + 12 + 1 + 111 + 1 = 128; the second, of 110,
    // just fits. For MYLIB.QB4, 116 characters make 3 + 9 + 1 + 116 + 1 = 130, and 110 make 124.
    RunResult result =
        RunInteractive("yMYLIB{ENTER}nn{IDLE 1000}nyy" + granule + "G{ENTER}" + granule +
                       "{ENTER}" + combined + "CCCCCC{ENTER}" + combined + "{ENTER}");
    ASSERT_EQ(result.Status, 0) << result.Err << result.Out;
    EXPECT_TRUE(Has(result.Out,
                    "\nA DOS command line holds at most 127 characters: these options "
                    "make one of 128.\nOptions: "));
    EXPECT_TRUE(Has(result.Out, "these options make one of 130.\nOptions: "));
    std::string batch = ReadFile("MYLIB.BAT");
    // Position 0 means that the batch opens with these lines, each holding the accepted reply.
    EXPECT_EQ(batch.find("BC SPEAKERS.SQ4 " + granule +
                         ";\r\nIF ERRORLEVEL 4 GOTO ABORT\r\n"
                         "BC MYLIB.QB4 " +
                         combined + ";\r\n"),
              0u)
        << batch;
}

}  // namespace
