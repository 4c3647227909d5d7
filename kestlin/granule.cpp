// The granule reader and writer.
#include "granule.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "console.h"
#include "flow.h"
#include "runstate.h"
#include "scanner.h"

namespace {

// The current granule's lines as its file holds them: cut, trailing blanks
// removed, each ended by CR LF. Its first GranuleLength bytes are in use.
std::string GranuleBuffer;
size_t GranuleLength = 0;
// The declarations the current granule calls, in the order first met.
std::vector<int> GranuleDeclares;
// For each declaration, the entry that last recorded it.
std::vector<int> DeclareRecordedFor;
bool DeclaresLeftOut = false;

// Looks the words of an upper-cased line up among the declared procedures.
void RecordDeclarations(const std::string& copy, int entry) {
    if (Declarations.Lines.empty()) return;
    DeclareRecordedFor.resize(Declarations.Lines.size(), 0);
    std::string word;
    size_t start = 0;
    while (start < copy.size()) {
        size_t end = copy.find_first_of(" (:", start);
        if (end == std::string::npos) end = copy.size();
        if (end > start) {
            word.assign(copy, start, end - start);
            auto found = Declarations.ByName.find(word);
            if (found != Declarations.ByName.end() && DeclareRecordedFor[found->second] != entry) {
                if (GranuleDeclares.size() < MaxDeclaresPerGranule) {
                    DeclareRecordedFor[found->second] = entry;
                    GranuleDeclares.push_back(found->second);
                } else {
                    DeclaresLeftOut = true;
                }
            }
        }
        start = end + 1;
    }
}

void StartBuffer() {
    GranuleLength = 0;
    GranuleDeclares.clear();
    DeclaresLeftOut = false;
}

std::string UpperOf(const std::string& line) {
    std::string copy;
    MakeUpperCopy(line, copy);
    return copy;
}

// Creates the granule file, with the header line (always, or only when it is
// not empty) and the declarations right after it.
void OpenGranuleFile(TextFile& file, int entry, bool headerAlways) {
    CreateOutputFile(file, GranuleTable[entry - 1].OutputFile);
    if (headerAlways || !Options.HeaderLine.empty()) WriteTextLine(file, Options.HeaderLine);
    for (int line : GranuleDeclares) WriteTextLine(file, Declarations.Lines[line]);
}

void ReportDeclaresLeftOut(int entry) {
    if (!DeclaresLeftOut) return;
    SetColor(BrightRed, Black);
    PrintLine("More than 40 DECLAREs for " + GranuleTable[entry - 1].Name +
              "; the first 40 are in its file.");
    SetColor(White, Black);
}

// DEF FNArea(r) = 3.14 * r * r becomes FUNCTION Area(r) / Area= 3.14 * r * r /
// END FUNCTION; `text` is what follows DEF FN.
void ConvertOneLineFunction(const std::string& text, int entry) {
    size_t equals = text.find('=');
    std::string head = text.substr(0, equals);
    std::string name = text.substr(0, text.find_first_of(" (="));
    std::string value = text.substr(equals);
    std::string valueCopy = UpperOf(value);
    if (Options.Qb4Mode && valueCopy.find("FN") != std::string::npos)
        RemoveFnCalls(value, valueCopy, false);
    const std::string lines[] = {"FUNCTION " + head, name + value, "END FUNCTION"};
    for (const std::string& line : lines) RecordDeclarations(UpperOf(line), entry);
    if (Options.WriteGranules) {
        TextFile file;
        OpenGranuleFile(file, entry, false);
        for (const std::string& line : lines) WriteTextLine(file, line);
        HoldTextFile(file);
    }
    if (Options.WriteCombined)
        for (const std::string& line : lines) WriteTextLine(CombinedFile, line);
    if (Options.ListSource) {
        SetColor(FnLineColor, Black);
        for (const std::string& line : lines) PrintLine(line);
    }
    ReportDeclaresLeftOut(entry);
}

// A QB3 one-line DEF FN stays as written, alone in its granule file.
void KeepOneLineDefinition(const std::string& line, int entry) {
    if (Options.WriteGranules) {
        TextFile file;
        CreateOutputFile(file, GranuleTable[entry - 1].OutputFile);
        WriteTextLine(file, line);
        HoldTextFile(file);
    }
    if (Options.ListSource) {
        SetColor(FnLineColor, Black);
        PrintLine(line);
    }
    if (Options.WriteCombined) WriteTextLine(CombinedFile, line);
}

// END DEF and EXIT DEF become END FUNCTION and EXIT FUNCTION: a blank is
// appended, then the DEF and the character after it are replaced.
void ConvertDefEnd(std::string& line, std::string& copy, size_t endAt, size_t exitAt) {
    size_t def = endAt < exitAt ? endAt + 4 : exitAt + 5;
    line += ' ';
    line.replace(def, 4, "FUNCTION");
    MakeUpperCopy(line, copy);
}

// True when the body line may hold its end, its exit or an FN call, when it
// holds a character 0 (refused with its copy), or when declarations are
// looked up: only then is its upper-case copy made. Most lines of a body hold
// no two letters of those words side by side, and one look over the line,
// many characters at once, settles that.
bool NeedsUpperCopy(std::string_view line, std::string_view endKeyword) {
    if (!Declarations.Lines.empty()) return true;
    constexpr unsigned char Case = 0xDF, None = 0x20;  // letters to upper case; never met so
    const unsigned char first = endKeyword[0], second = endKeyword[1];
    const unsigned char f = Options.Qb4Mode ? 'F' : None, n = Options.Qb4Mode ? 'N' : None;
    unsigned char met = !line.empty() && line[0] == 0;
    for (size_t i = 1; i < line.size(); ++i) {
        unsigned char a = static_cast<unsigned char>(line[i - 1]) & Case;
        unsigned char b = static_cast<unsigned char>(line[i]);
        met |= ((a == first) & ((b & Case) == second)) | ((a == f) & ((b & Case) == n)) | (b == 0);
    }
    return met != 0;
}

// Ends, exits and FN calls of a body line, found in its upper-case copy;
// true when it is the granule's end line.
bool EditBodyLine(std::string& line, std::string& copy, const std::string& endKeyword,
                  const std::string& endText, const std::string& exitText) {
    size_t endAt = copy.find(endText), exitAt = copy.find(exitText);
    bool done = endAt != std::string::npos;
    if (done || exitAt != std::string::npos) {
        if (endKeyword == "DEF" && Options.Qb4Mode) ConvertDefEnd(line, copy, endAt, exitAt);
        if (done) SetColor(GranuleMarkColor, Black);
    }
    if (Options.Qb4Mode && copy.find("FN") != std::string::npos)
        RemoveFnCalls(line, copy, Options.ListSource);
    return done;
}

void WriteGranuleFile(int entry) {
    TextFile file;
    OpenGranuleFile(file, entry, true);
    WriteText(file, std::string_view(GranuleBuffer.data(), GranuleLength));
    HoldTextFile(file);  // the granules take their names together: one flush for many
}

}  // namespace

void StoreGranuleLine(std::string_view line) {
    size_t length = std::min(line.size(), GranuleLineWidth);
    while (length > 0 && line[length - 1] == ' ') --length;
    size_t room = GranuleLength + line.size() + 2;
    if (room > GranuleBuffer.size()) GranuleBuffer.resize(std::max(2 * GranuleBuffer.size(), room));
    // The whole line is copied, by the library's memcpy, which is quicker on
    // lines than the inline copy the compiler makes of a cut one; the cut is
    // where the line end goes.
    std::memcpy(GranuleBuffer.data() + GranuleLength, line.data(), line.size());
    std::memcpy(GranuleBuffer.data() + GranuleLength + length, "\r\n", 2);
    GranuleLength += length + 2;
}

void RemoveFnCalls(std::string& line, std::string& copy, bool show) {
    size_t from = 0;
    bool first = true;
    for (;;) {
        size_t at = copy.find("FN", from);
        if (at == std::string::npos) break;
        if (first && show) {
            SetColor(FnFoundColor, Black);
            PrintLine(copy + " *** FN Found ***");
            SetColor(BodyColor, Black);
        }
        first = false;
        if (at == 0 || std::string_view("+;(= ").find(copy[at - 1]) != std::string_view::npos) {
            copy.erase(at, 2);
            line.erase(at, 2);
            from = at;
        } else {
            from = at + 1;
        }
    }
}

void ProcessGranule(TextFile& source, const std::string& startLine, const std::string& startCopy,
                    int entry) {
    StartBuffer();
    Locate(24, 1);
    if (!Options.HeaderLine.empty()) {
        SetColor(IncludeColor, Black);
        if (Options.ListSource) PrintLine(Options.HeaderLine);
    }
    SetColor(GranuleMarkColor, Black);
    std::string endKeyword = startCopy.find("SUB") != std::string::npos        ? "SUB"
                             : startCopy.find("FUNCTION") != std::string::npos ? "FUNCTION"
                                                                               : "DEF";
    std::string line = startLine;
    size_t defFn = startCopy.find("DEF FN");
    if (defFn != std::string::npos) {
        if (Options.Qb4Mode) {
            std::string text = TrimLeft(line.substr(defFn + 6));
            if (text.find('=') != std::string::npos) return ConvertOneLineFunction(text, entry);
            line = "FUNCTION " + text;
        } else if (line.find('=') != std::string::npos) {
            return KeepOneLineDefinition(line, entry);
        }
    }
    if (Options.ListSource) {
        PrintLine(line);
        LinePause();
    }
    StoreGranuleLine(line);
    RecordDeclarations(UpperOf(line), entry);
    if (Options.WriteCombined) WriteTextLine(CombinedFile, line);
    SetColor(BodyColor, Black);

    const std::string endText = "END " + endKeyword, exitText = "EXIT " + endKeyword;
    bool done = false;
    std::string copy;
    while (!done && !TextAtEnd(source)) {
        PollForAbort();
        // Most lines pass unchanged, straight from the read buffer.
        std::string_view text;
        ReadSourceLine(source, text);
        if (NeedsUpperCopy(text, endKeyword)) {
            line.assign(text);
            MakeSourceCopy(source, line, copy);
            done = EditBodyLine(line, copy, endKeyword, endText, exitText);
            RecordDeclarations(copy, entry);
            text = line;
        }
        if (Options.ListSource) {
            PrintLine(text);
            LinePause();
        }
        if (Options.WriteCombined) WriteTextLine(CombinedFile, text);
        StoreGranuleLine(text);
        if (Options.SlowDown) LinePause();
    }
    if (Options.WriteGranules) WriteGranuleFile(entry);
    ReportDeclaresLeftOut(entry);
}
