// The run-wide state of KESTLIN: the options, the granule table, the
// declarations read from the .DCL file and the combined file kept open.
// They are globals by choice: one run per process, and the scanner, the
// granule writer, the build-file writer and the dialogues all read and
// extend the same table as the sources are read.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "console.h"
#include "files.h"

constexpr int MaxSourceFiles = 20;
constexpr int MaxGranules = 250;
constexpr int MaxDeclaresPerGranule = 40;
constexpr size_t GranuleNameWidth = 40;
constexpr size_t GranuleLineWidth = 255;

// The colours of the source listing, as its legend tells them.
constexpr int IncludeColor = Yellow;          // the header line given for each granule
constexpr int GranuleMarkColor = BrightBlue;  // the start and end of a granule
constexpr int LeftOutColor = BrightRed;       // text no module written holds
constexpr int FnLineColor = Brown;            // a single-line Fn converted to a FUNCTION
constexpr int FnFoundColor = BrightWhite;     // a line holding FN, converted below it
constexpr int BodyColor = White;              // the body of a granule

struct RunOptions {
    bool CommandLineRun = false;  // a master name was given on the command line
    bool Qb4Mode = true;
    std::string CombinedExt = ".QB4";
    std::string FunctionExt = ".FN4";
    std::string SubExt = ".SQ4";
    std::string MasterName;
    std::vector<std::string> SourceList;  // SourceCount is its size
    std::string HeaderLine;
    bool WriteCombined = true;
    bool WriteGranules = false;
    bool AutoNaming = true;
    bool SlowDown = false;
    double SlowSeconds = 0;
    bool ListSource = false;
    int HelpBackground = White;
    long long LinesProcessed = 0;
    int GranuleCount = 0;
};

struct GranuleEntry {
    std::string Name;        // upper case, at most 40 characters
    std::string OutputFile;  // at most 12 characters, trailing blanks removed
};

// The DECLARE lines of the declarations file, found by procedure name.
struct DeclarationList {
    std::vector<std::string> Lines;
    std::unordered_map<std::string, int> ByName;  // upper-case name -> line
};

extern RunOptions Options;
extern std::vector<GranuleEntry> GranuleTable;  // entry k is GranuleTable[k - 1]
extern DeclarationList Declarations;
extern TextFile CombinedFile;

// Sets the extensions that go with Qb4Mode.
void SetExtensions(bool qb4Mode);
// Blank-pads or cuts a text to a width.
std::string FixedWidth(const std::string& text, size_t width);
// The text with blanks removed at its start, at its end, or both.
std::string TrimLeft(const std::string& text);
std::string TrimRight(const std::string& text);
std::string Trim(const std::string& text);

// Ends the run with the exit status: the granule files written whole take
// their names, however many were held for a grouped rename; the combined file
// left open is put in place when the run stops where the user chose, else
// the old one is kept.
[[noreturn]] void StopRun(int status);
// The same for a fatal stop (SetFatalStop): the granules written whole take
// their names, the combined file keeps its old bytes.
void KeepWrittenGranules(const std::string& text);
// Creates an output text file (an old one is replaced, or left as it stands
// when it already holds the same bytes); a failure ends the run.
void CreateOutputFile(TextFile& file, const std::string& name);
// Writes out and closes an output file; a failure ends the run.
void CloseOutputFile(TextFile& file);
