// The source scanner and the granule table.
#include "scanner.h"

#include <algorithm>
#include <string_view>

#include "console.h"
#include "flow.h"
#include "granule.h"
#include "keyboard.h"
#include "names.h"
#include "runstate.h"
#include "runtime.h"

namespace {

// Reads a source line by line and sorts each by its upper-case copy: a line that starts a
// procedure gets a new table entry and a file name, and ProcessGranule then reads on from the same
// source to the granule's end. Text outside granules is listed and copied to the combined file as
// the options ask. File names are chosen against the whole table and the run's own files, so an
// entry must exist before its name is picked.
bool Contains(const std::string& copy, std::string_view text) {
    return copy.find(text) != std::string::npos;
}

// The colon counts as a separator too, so "C:foo.bas" gives "FOO.BAS" just as "C:\SRC\foo.bas"
// does.
std::string LastPart(const std::string& name) {
    size_t last = name.find_last_of("\\/:");
    return UpperCase(last == std::string::npos ? name : name.substr(last + 1));
}

// Names whose last parts differ never name one file; the disk is asked only
// when they agree.
bool SameFileName(const std::string& first, const std::string& second) {
    if (UpperCase(first) == UpperCase(second)) return true;
    return LastPart(first) == LastPart(second) && NamesSameFile(first, second);
}

// The run's own files, which no granule file may replace.
bool IsRunFile(const std::string& fileName) {
    const std::string& master = Options.MasterName;
    for (const std::string& own : {master + Options.CombinedExt, master + ".MGF", master + ".DCL",
                                   master + ".BAT", master + ".TXT"})
        if (SameFileName(own, fileName)) return true;
    for (const std::string& source : Options.SourceList)
        if (SameFileName(source, fileName)) return true;
    return false;
}

// The module (the object file's stem) of a granule file, upper case.
std::string ModuleOf(const std::string& fileName) {
    // Everything from the first period on is dropped, so FOO.SQ4 and FOO.FN4 are both module FOO.
    return UpperCase(fileName.substr(0, fileName.find('.')));
}

// A typed reply that names no file the batch and LIB can use is refused in
// one line; true when it may be stored as `stored`.
bool ReplyCanBeStored(const std::string& reply, const std::string& stored, int entry) {
    if (!IsBuildFileName(reply)) {
        PrintLine("Not a plain DOS file name (8.3, no blank, % - &, device): " + reply);
        return false;
    }
    if (!FileNameInUse(stored, entry)) return true;
    PrintLine(stored + " is already in use.");
    return false;
}

std::string AskFileName(const std::string& proposed, int entry) {
    for (;;) {
        std::string reply;
        InputValue("Enter Complete Name for granule's output file or \x11\xC4\xD9: ", reply);
        reply = Trim(reply);
        if (reply.empty()) return proposed;
        // A reply without an extension is stored with a closing period, "FOO" as "FOO.", while the
        // form check sees the reply as typed.
        std::string stored = reply.find('.') == std::string::npos ? reply + "." : reply;
        if (ReplyCanBeStored(reply, stored, entry)) return stored;
    }
}

// The file of a granule whose name an earlier granule has.
std::string AskRepeatedFileName(const std::string& proposed, int entry) {
    PrintLine();
    for (;;) {
        std::string reply = Trim(ReadLine("Granule Name already in use. Assign Output Filename: "));
        if (reply.empty()) {
            PrintLine(" Filename: " + proposed);
            return proposed;
        }
        if (ReplyCanBeStored(reply, reply, entry)) return reply;
    }
}

std::string ChooseOutputFile(const std::string& name, bool isFunction, bool repeated, int entry) {
    // The proposal is made unique first, so an empty reply to either question can return it
    // unchecked.
    std::string proposed = UniqueFileName(AutoFileName(name, isFunction), entry);
    // A repeated name is asked about even with AutoNaming on, except in a command-line run.
    if (repeated && !Options.CommandLineRun) return AskRepeatedFileName(proposed, entry);
    PrintLine(" Filename: " + proposed);
    return Options.AutoNaming ? proposed : AskFileName(proposed, entry);
}

void StartGranule(TextFile& source, const std::string& line, const std::string& copy,
                  const std::string& name, bool isFunction) {
    bool repeated = false;
    int entry = FindOrAddGranule(name, repeated);
    SetColor(BrightWhite, Black);
    // The reference holds only until the table grows; nothing between here and the assignment of
    // OutputFile adds an entry.
    GranuleEntry& granule = GranuleTable[entry - 1];
    Print("Granule: " + FixedWidth(granule.Name, GranuleNameWidth));
    // The file name must be stored before ProcessGranule runs, which is given only the entry
    // number.
    granule.OutputFile = ChooseOutputFile(name, isFunction, repeated, entry);
    ProcessGranule(source, line, copy, entry);
}

void WarnOfStrayExit(const std::string& copy) {
    // "EXIT FUN" is enough to find EXIT FUNCTION.
    if (!Contains(copy, "EXIT SUB") && !Contains(copy, "EXIT FUN") && !Contains(copy, "EXIT DEF"))
        return;
    SetColor(BrightWhite + Blinking, Black);
    PrintLine("Exit Sub/Function Located Outside Module Processing\a");
    PrintLine("Part of previous granual was probably truncated.");
}

}  // namespace

void ScanSourceFile(TextFile& source) {
    std::string line, copy;
    while (!TextAtEnd(source)) {
        ReadSourceLine(source, line);
        PollForAbort();
        MakeSourceCopy(source, line, copy);
        WarnOfStrayExit(copy);
        // A coarse test for the keywords anywhere in the line; the text before the name then
        // decides whether a granule starts.
        if (Contains(copy, "SUB") || Contains(copy, "FUNCTION") || Contains(copy, "DEF FN")) {
            std::string name = ParseGranuleName(copy);
            size_t at = name.empty() ? 0 : copy.find(name);
            // "SUB FOO (A)" leaves "SUB" and starts a granule; "DECLARE SUB FOO" leaves "DECLARE
            // SUB" and does not. For "DEF FNAREA(X)" the name is AREA and the keyword "DEF FN".
            std::string keyword = Trim(copy.substr(0, at));
            if (keyword == "SUB" || keyword == "FUNCTION" || keyword == "DEF FN")
                StartGranule(source, line, copy, name, keyword != "SUB");
            continue;
        }
        SetColor(LeftOutColor, Black);
        if (Options.SlowDown) LinePause();
        if (Options.ListSource) PrintLine(line);
        if (Options.WriteCombined) WriteTextLine(CombinedFile, line);
    }
}

void ReadSourceLine(TextFile& source, std::string& line) {
    ReadTextLine(source, line);
    ++Options.LinesProcessed;
}

void ReadSourceLine(TextFile& source, std::string_view& line) {
    ReadTextLineView(source, line);
    ++Options.LinesProcessed;
}

bool MakeUpperCopy(const std::string& line, std::string& copy) {
    copy = line;
    unsigned char zero = 0;
    // Without a branch the loop runs over many characters at once.
    for (char& c : copy) {
        zero |= c == 0;
        // One comparison tests both ends of the range: 'c' gives 2 and becomes 'C', while '0' lies
        // below 'a', wraps round to 207 and stays as it is.
        c = static_cast<char>(c - (static_cast<unsigned char>(c - 'a') < 26 ? 32 : 0));
    }
    return zero != 0;
}

void MakeSourceCopy(const TextFile& source, const std::string& line, std::string& copy) {
    if (MakeUpperCopy(line, copy))
        FatalFileError("read", source.Name, "not a text file (save it as text)");
}

std::string ParseGranuleName(const std::string& copy) {
    size_t at = copy.find("SUB");
    size_t length = 3;
    if (at == std::string::npos) {
        at = copy.find("FUNCTION");
        length = 8;
    }
    if (at == std::string::npos) {
        at = copy.find("DEF FN");
        length = 6;
    }
    if (at == std::string::npos) return "";
    size_t start = copy.find_first_not_of(' ', at + length);
    // A keyword with nothing after it, as in "END SUB", has no name.
    if (start == std::string::npos) return "";
    return copy.substr(start, copy.find_first_of(" (", start) - start);
}

int FindOrAddGranule(const std::string& name, bool& repeated) {
    // Checked before the entry is added, so the table never holds more than 250.
    if (Options.GranuleCount >= MaxGranules) {
        Print("Granule Files exceeded maximum granule count of ");
        PrintNumber(static_cast<long long>(MaxGranules));
        PrintLine();
        StopRun(ExitFailed);
    }
    std::string key = TrimRight(name.substr(0, GranuleNameWidth));
    repeated = false;
    // The search runs before the new entry is added, or each name would match itself.
    for (const GranuleEntry& entry : GranuleTable)
        if (entry.Name == key) repeated = true;
    // A repeated name still gets an entry of its own, since each granule has its own output file.
    GranuleTable.push_back({key, ""});
    Options.GranuleCount = static_cast<int>(GranuleTable.size());
    return Options.GranuleCount;
}

std::string AutoFileName(const std::string& name, bool isFunction) {
    std::string file = TrimRight(name).substr(0, 8);
    // Periods go first, so the only one in the result is that of the extension.
    for (char& c : file)
        if (c == '.') c = '_';
    // A closing type character is dropped before the next loop, which would turn "%" or "&" into
    // "_": "COUNT%" gives COUNT. In a longer name the cut to 8 may have removed it already.
    if (!file.empty() && std::string_view("%&!#$").find(file.back()) != std::string_view::npos)
        file.pop_back();
    for (char& c : file)
        if (!IsDosNameCharacter(static_cast<unsigned char>(c)) || IsBuildMark(c)) c = '_';
    return file + (isFunction ? Options.FunctionExt : Options.SubExt);
}

bool IsBuildMark(char c) { return c == '%' || c == '-' || c == '&'; }

bool IsBuildFileName(const std::string& name) {
    return IsPlainDosFileName(name) &&
           std::none_of(name.begin(), name.end(), [](char c) { return IsBuildMark(c); });
}

bool FileNameInUse(const std::string& fileName, int entry) {
    std::string module = ModuleOf(fileName);
    // Entries are numbered from 1, and the granule being named is passed over so that it cannot
    // clash with itself.
    for (size_t k = 0; k < GranuleTable.size(); ++k)
        if (static_cast<int>(k) + 1 != entry && ModuleOf(GranuleTable[k].OutputFile) == module)
            return true;
    return module == ModuleOf(LastPart(Options.MasterName)) || IsDosDeviceName(module) ||
           IsRunFile(fileName);
}

std::string UniqueFileName(const std::string& fileName, int entry) {
    if (IsBuildFileName(fileName) && !FileNameInUse(fileName, entry)) return fileName;
    size_t dot = fileName.find('.');
    std::string base = fileName.substr(0, dot);
    std::string extension = dot == std::string::npos ? "" : fileName.substr(dot);
    for (int n = 1;; ++n) {
        std::string mark = "~" + std::to_string(n);
        // The stem is shortened to leave room for the mark within 8 characters: "FOOBARBA.SQ4"
        // becomes "FOOBAR~1.SQ4", and from "~10" on only 5 letters stay.
        std::string candidate = base.substr(0, 8 - mark.size()) + mark + extension;
        if (!FileNameInUse(candidate, entry)) return candidate;
    }
}
