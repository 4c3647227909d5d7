// The run-wide records and the helpers the splitter's routines share.
#include "runstate.h"

#include "runtime.h"

// Holds the one copy of the run's state that the other modules work on, with helpers for blanks,
// extensions, output files and the end of the run. CombinedFile stays open across routines, so
// StopRun must settle it before it commits the held granule files and ends the program.
RunOptions Options;
std::vector<GranuleEntry> GranuleTable;
DeclarationList Declarations;
TextFile CombinedFile;

void SetExtensions(bool qb4Mode) {
    Options.Qb4Mode = qb4Mode;
    Options.CombinedExt = qb4Mode ? ".QB4" : ".QB3";
    Options.FunctionExt = qb4Mode ? ".FN4" : ".FN";
    Options.SubExt = qb4Mode ? ".SQ4" : ".SQ3";
}

std::string FixedWidth(const std::string& text, size_t width) {
    std::string field = text.substr(0, width);
    // After the cut, resize only pads: "FOO" at width 5 gains two blanks.
    field.resize(width, ' ');
    return field;
}

std::string TrimLeft(const std::string& text) {
    size_t first = text.find_first_not_of(' ');
    // A text of blanks alone gives an empty string; tabs are not removed.
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string TrimRight(const std::string& text) {
    size_t last = text.find_last_not_of(' ');
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string Trim(const std::string& text) { return TrimLeft(TrimRight(text)); }

void StopRun(int status) {
    // Only ExitDone puts the combined file in place; other statuses discard it, but the held
    // granule files are committed either way.
    if (status == ExitDone)
        CloseOutputFile(CombinedFile);
    else
        DiscardTextFile(CombinedFile);
    std::string reason;
    if (!CommitHeldTextFiles(&reason)) FatalFileError("write", "the granule files", reason);
    EndProgram(status);
}

void KeepWrittenGranules(const std::string&) {
    std::string reason;  // the fatal error's own message is the one shown
    CommitHeldTextFiles(&reason);
}

void CreateOutputFile(TextFile& file, const std::string& name) {
    std::string reason;
    if (!OpenTextFile(file, name, TextMode::Update, &reason))
        FatalFileError("create", name, reason);
}

void CloseOutputFile(TextFile& file) {
    std::string reason;
    if (!CloseTextFile(file, &reason)) FatalFileError("write", file.Name, reason);
}
