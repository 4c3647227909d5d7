// Reading and writing the control file, the declarations file and CMDLINE.INF.
#include "runfiles.h"

#include <algorithm>
#include <cmath>

#include "console.h"
#include "fields.h"
#include "runtime.h"
#include "filesearch.h"
#include "names.h"
#include "numbers.h"
#include "runstate.h"

namespace {

// The procedure name of a DECLARE line: the word after SUB or FUNCTION.
std::string DeclaredName(const std::string& upper) {
    // The search starts at position 7, just past the word DECLARE, which the caller has already
    // matched. In "DECLARE SUB FOO (A)" the keyword starts at 8, its end is 11 and the name starts
    // at 12.
    size_t keyword = upper.find_first_not_of(' ', 7);
    if (keyword == std::string::npos) return "";
    size_t keywordEnd = upper.find(' ', keyword);
    std::string word = upper.substr(keyword, keywordEnd - keyword);
    if ((word != "SUB" && word != "FUNCTION") || keywordEnd == std::string::npos) return "";
    size_t start = upper.find_first_not_of(' ', keywordEnd);
    if (start == std::string::npos) return "";
    // The name ends at a blank or an opening parenthesis. With neither, the length is larger than
    // the text and substr takes the rest of the line.
    return upper.substr(start, upper.find_first_of(" (", start) - start);
}

}  // namespace

void ReadControlFile(const std::string& controlName) {
    FieldReader reader;
    OpenFieldFile(reader, controlName);
    // A negative count becomes 0, so no names are read.
    double listed = std::max(0.0, std::round(ReadNumberField(reader)));
    // The limit is applied while the count is still a double, so a huge number in the file never
    // reaches the conversion to int.
    int count = static_cast<int>(std::min<double>(listed, MaxSourceFiles));
    for (int n = 0; n < count; ++n) Options.SourceList.push_back(ReadTextField(reader));
    CloseFieldFile(reader);
    SetColor(Yellow, Black);
    Print("Known Files:   ");
    PrintNumber(static_cast<long long>(count));
    PrintLine();
    // Tests the number the file gave, not the reduced count, since count can never exceed the
    // limit.
    if (listed > MaxSourceFiles)
        PrintLine(controlName + " lists" + NumberToText(static_cast<long long>(listed)) +
                  " files; only the first 20 are used.");
}

void WriteControlFile() {
    long long count = static_cast<long long>(Options.SourceList.size());
    Print("Files:");
    PrintNumber(count);
    PrintLine();
    TextFile file;
    CreateOutputFile(file, Options.MasterName + ".MGF");
    // The count goes first because ReadControlFile reads it to know how many names follow.
    WriteTextLine(file, NumberToText(count) + " ");
    for (const std::string& name : Options.SourceList) WriteTextLine(file, name);
    WriteTextLine(file, "");
    CloseOutputFile(file);
}

void ReadDeclarationsFile() {
    if (!Options.Qb4Mode) return;
    std::string name = Options.MasterName + ".DCL";
    // A missing file does not end the run: Declarations stays empty and the granules go without
    // DECLARE lines.
    if (!FileCanBeRead(name)) {
        SetColor(BrightRed, Black);
        PrintLine(Options.MasterName + ".DCL is not present.");
        PrintLine("DECLARE statements will not be added to granules");
        return;
    }
    TextFile file;
    std::string reason, line;
    if (!OpenTextFile(file, name, TextMode::Input, &reason)) FatalFileError("open", name, reason);
    while (!TextAtEnd(file)) {
        ReadTextLine(file, line);
        ++Options.LinesProcessed;
        std::string declaration = Trim(line);
        std::string upper = UpperCase(declaration);
        // The test uses the upper-case copy, so "declare" matches too, while the stored line keeps
        // its own case.
        if (upper.compare(0, 7, "DECLARE") != 0) continue;
        std::string procedure = DeclaredName(upper);
        // The first declaration of a procedure wins; later ones are dropped.
        if (procedure.empty() || Declarations.ByName.count(procedure)) continue;
        // The index is taken before the line is added, so it equals the position the line gets.
        Declarations.ByName[procedure] = static_cast<int>(Declarations.Lines.size());
        Declarations.Lines.push_back(declaration);
    }
    CloseTextFile(file);
}

void ReadCommandLineDefaults() {
    if (!FileCanBeRead("CMDLINE.INF")) {
        PrintLine("NO COMMAND LINE DEFAULTS -- USING STANDARD PROCESSING OPTIONS");
        return;
    }
    FieldReader reader;
    OpenFieldFile(reader, "CMDLINE.INF");
    // The fields are known by position alone, so these reads must keep the order of the file.
    Options.HeaderLine = ReadWholeLineField(reader);
    Options.WriteCombined = ReadTruthField(reader);
    Options.AutoNaming = ReadTruthField(reader);
    Options.WriteGranules = ReadTruthField(reader);
    Options.SlowSeconds = ReadNumberField(reader);
    Options.SlowDown = ReadTruthField(reader);
    Options.ListSource = ReadTruthField(reader);
    CloseFieldFile(reader);
}
