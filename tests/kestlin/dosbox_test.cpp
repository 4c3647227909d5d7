// kestlin's batch and response files run by DOSBox's command shell, with
// stand-ins for BC, LIB and LINK (standin.asm beside this file, assembled with
// nasm): a source whose procedures share 8-character stems, are named like DOS
// devices or like the master, and one-line DEF FNs whose names hold "%", "="
// and "-". LIB must take each procedure's own object, exactly once.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "dosbox.h"
#include "kestlin_fixture.h"

namespace {

// The procedures of the source, each with the start line its granule and
// object hold.
const std::pair<Lines, const char*> Procedures[] = {
    {{"SUB SpeakerState", "END SUB"}, "SUB SpeakerState"},
    {{"FUNCTION SpeakerStatus%", "END FUNCTION"}, "FUNCTION SpeakerStatus%"},
    {{"SUB LongProcedureA (x)", "END SUB"}, "SUB LongProcedureA (x)"},
    {{"SUB LongProcedureB", "END SUB"}, "SUB LongProcedureB"},
    {{"SUB Mouse", "END SUB"}, "SUB Mouse"},  // the master's own name
    {{"SUB Con", "END SUB"}, "SUB Con"},
    {{"FUNCTION Aux%", "END FUNCTION"}, "FUNCTION Aux%"},
    {{"SUB Nul", "END SUB"}, "SUB Nul"},
    {{"SUB Prn", "END SUB"}, "SUB Prn"},
    {{"SUB Com1", "END SUB"}, "SUB Com1"},
    {{"SUB lpt1", "END SUB"}, "SUB lpt1"},
    {{"DEF FNR%=INT(RND*6)+1"}, "FUNCTION R%"},
    {{"DEF FNX=Y-1"}, "FUNCTION X"},
    {{"DEF FNMax(a, b)", "  FNMax = b", "END DEF"}, "FUNCTION Max(a, b)"},
};

class KestlinDosboxTest : public KestlinTest {
protected:
    // BC.COM, LIB.COM and LINK.COM in the test directory; false without nasm.
    bool AssembleStandIns() const {
        std::string source = std::string(__FILE__);
        source = source.substr(0, source.rfind('/')) + "/standin.asm";
        for (const char* tool : {"BC", "LIB", "LINK"}) {
            std::string command = std::string("nasm -f bin -DTOOL_") + tool + " -o '" +
                                  PathOf(std::string(tool) + ".COM") + "' '" + source + "'";
            if (std::system(command.c_str()) != 0) return false;
        }
        return true;
    }
};

// The objects LIB took, in order: the start lines each holds.
std::vector<Lines> ObjectsTaken(const Lines& log) {
    std::vector<Lines> objects;
    bool inside = false;
    for (const std::string& line : log) {
        if (line.rfind("OBJ ", 0) == 0) {
            objects.emplace_back();
            inside = true;
        } else if (line == "END") {
            inside = false;
        } else if (inside && !line.empty()) {
            objects.back().push_back(line);
        }
    }
    return objects;
}

Lines SplitCrLf(const std::string& text) {
    Lines lines;
    for (size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST_F(KestlinDosboxTest, LibraryTakesEachProceduresOwnObjectOnce) {
    if (!DosboxInstalled()) GTEST_SKIP() << "dosbox is not installed; the batch is not run in DOS";
    if (std::system("command -v nasm >/dev/null 2>&1") != 0 || !AssembleStandIns())
        GTEST_SKIP() << "nasm is not installed; the stand-in BC and LIB cannot be built";
    Lines source = {"DECLARE SUB Mouse ()", "CLS"};
    for (const auto& [lines, start] : Procedures)
        source.insert(source.end(), lines.begin(), lines.end());
    WriteLines("DMAPLAY5.BAS", source);
    WriteControlFile("MOUSE", {"DMAPLAY5.BAS"});
    WriteCmdLine("");
    ASSERT_EQ(RunCommandLine("MOUSE").Status, 0);  // the granules
    std::remove(PathOf("CMDLINE.INF").c_str());
    RunResult build = RunInteractive("yMOUSE{ENTER}nn{IDLE 1000}nyy{ENTER}{ENTER}");
    ASSERT_EQ(build.Status, 0) << build.Err;
    ASSERT_NE(ReadFile("MOUSE.TXT").find("&\r\n+"), std::string::npos);  // the list goes on a line

    ASSERT_EQ(RunBatchInDosbox({{'C', Directory}}, "MOUSE.BAT", Directory + ".run"), 0);
    Lines log = SplitCrLf(ReadFile("TOOLS.LOG"));
    Lines compiled;
    for (const std::string& line : log)
        if (line.rfind("BC ", 0) == 0) compiled.push_back(line);
    EXPECT_EQ(compiled.size(), std::size(Procedures) + 1);  // each granule, and the combined file
    EXPECT_EQ(compiled.back(), "BC MOUSE.QB4 ;");
    std::vector<Lines> objects = ObjectsTaken(log);
    EXPECT_EQ(objects.size(), std::size(Procedures));
    // Each object holds one procedure, its own first: LIB took the object of
    // that procedure's granule, not a namesake's nor the combined file's.
    std::map<std::string, int> taken;
    for (const Lines& object : objects) {
        int starts = 0;
        for (const auto& [lines, start] : Procedures)
            starts += static_cast<int>(std::count(object.begin(), object.end(), start));
        EXPECT_EQ(starts, 1) << (object.empty() ? "(empty)" : object.front());
        if (!object.empty()) ++taken[object.front()];
    }
    for (const auto& [lines, start] : Procedures) EXPECT_EQ(taken[start], 1) << start;
    for (const std::string& line : log) {
        EXPECT_EQ(line.find("cannot open"), std::string::npos) << line;
        EXPECT_NE(line.rfind("LINK", 0), 0u) << line;  // the batch links nothing
    }
    // The batch removed every granule and object it made, and only those.
    std::set<std::string> left = {"BC.COM",    "LIB.COM",   "LINK.COM",  "DMAPLAY5.BAS",
                                  "MOUSE.MGF", "MOUSE.QB4", "MOUSE.BAT", "MOUSE.TXT",
                                  "MOUSE.OBJ", "TOOLS.LOG"};
    EXPECT_EQ(FileNames(), left);
}

}  // namespace
