// Header templates and the in-place header fill. A template (HEADERS.HDR,
// HEADERS.MST) holds "%" codes at the byte positions of its fields; those
// positions of a header's first 512 bytes are overwritten, nothing else.
#include <cmath>
#include <cstdint>
#include <string>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "numbers.h"
#include "runtime.h"
#include "updater.h"

namespace {

constexpr int MaxFields = 10;

enum FieldKind { NoField, DirNumberField, NameField, DateField, TimeField, BytesField, CountField };

struct FieldEntry {
    int Kind = NoField;
    int Position = 0;  // 1-based byte position of the "%"
};

// The current map, entries 1-10.
FieldEntry FieldMap[MaxFields + 1];

int KindOfCode(char code) {
    switch (code) {
    case 'D': return DirNumberField;
    case 'N': return NameField;
    case '-': return DateField;
    case ':': return TimeField;
    case '@': return BytesField;
    case ',': return CountField;
    default: return NoField;
    }
}

// The value of one field for a DIR, `width` wide where the kind has a width;
// `fileName` names the header it goes into.
std::string FieldValue(const FieldEntry& field, int dirNumber, int width,
                       const std::string& fileName) {
    const DirTotal& entry = DirTotals[dirNumber];
    switch (field.Kind) {
    case DirNumberField: {
        std::string text = NumberToText(static_cast<long long>(dirNumber));
        return text.substr(text.size() - 2);
    }
    case NameField: return LookupDirName(dirNumber);
    case DateField: {
        std::string date = DateString();
        return date.substr(0, 6) + date.substr(8, 2);
    }
    case TimeField: return TimeString().substr(0, 5);
    case BytesField: return FigureInField(entry.Total, width, width, '@', fileName);
    case CountField: return FigureInField(static_cast<double>(entry.Count), 5, 5, ',', fileName);
    default: return "";
    }
}

std::string TrimLeft(const std::string& text) {
    size_t start = text.find_first_not_of(' ');
    return start == std::string::npos ? "" : text.substr(start);
}

std::string TrimRight(const std::string& text) {
    size_t end = text.find_last_not_of(' ');
    return end == std::string::npos ? "" : text.substr(0, end + 1);
}

// The form line naming a DIR. DIR 0 (the grand total) is named only by a line
// that carries a written 0 ("0 All areas  ###..."), never by a title line.
bool NamesDir(const std::string& line, int dirNumber) {
    if (FormLineNumber(line) != dirNumber) return false;
    size_t first = line.find_first_not_of(' ');
    return dirNumber != 0 || (first != std::string::npos && line[first] == '0');
}

// The name of a form line: after its number, before its first "#".
std::string NameOfFormLine(const std::string& line, int dirNumber) {
    std::string where =
        "HEADERS.FRM line for DIR" + NumberToText(static_cast<long long>(dirNumber));
    std::string text = TrimLeft(line);
    size_t blank = text.find(' ');
    if (blank == std::string::npos)
        FatalFailure(where + " holds no blank after its number", FailIllegalCall);
    text = TrimLeft(text.substr(blank + 1));
    size_t picture = text.find('#');
    if (picture == std::string::npos)
        FatalFailure(where + " holds no \"#\" picture", FailIllegalCall);
    return TrimRight(text.substr(0, picture));
}

}  // namespace

// Record 1 of a file; the fatal-error path when it cannot be read.
std::string ReadHeaderRecord(const std::string& name) {
    RecordFile file;
    std::string record;
    OpenRecordFile(file, name, HeaderRecordLength);
    ReadRecord(file, 1, record);
    CloseRecordFile(file);
    return record;
}

void PutValue(std::string& record, int position, const std::string& value) {
    for (size_t i = 0; i < value.size() && position - 1 + i < record.size(); ++i)
        record[position - 1 + i] = value[i];
}

std::string ParseFieldMap(const std::string& templateName) {
    for (FieldEntry& field : FieldMap) field = FieldEntry{};
    if (!FileCanBeRead(templateName)) {
        for (int hertz = 1000; hertz <= 3000; hertz += 100) Tone(hertz, 1);
        LogError("Missing File: " + templateName);
        EndWithReason(ExitFailed, "Missing File: " + templateName);
    }
    if (Updater.ReportProgress) PrintLine("Parsing:" + templateName);
    std::string record = ReadHeaderRecord(templateName);
    int count = 0;
    for (size_t p = record.find('%'); p != std::string::npos; p = record.find('%', p + 1)) {
        if (++count > MaxFields) {
            LogError("More than 10 field fill-ins defined");
            break;
        }
        char code = p + 1 < record.size() ? record[p + 1] : '\0';
        int kind = KindOfCode(code);
        if (kind == NoField) LogError("Bad Header Type found in HEADERS.HDR");
        FieldMap[count] = {kind, static_cast<int>(p) + 1};
    }
    return record;
}

bool UpdateHeader(int dirNumber, const std::string& fileName, int width, std::string& reason) {
    RecordFile file;
    std::string record;
    if (!OpenRecordFile(file, fileName, HeaderRecordLength, &reason)) return false;
    if (!ReadRecord(file, 1, record, &reason)) {
        CloseRecordFile(file);
        return false;
    }
    FillHeaderRecord(record, dirNumber, width, fileName);
    bool written = WriteRecord(file, 1, record, &reason);
    CloseRecordFile(file);
    return written;
}

void FillHeaderRecord(std::string& record, int dirNumber, int width, const std::string& fileName) {
    for (int n = 1; n <= MaxFields; ++n) {
        const FieldEntry& field = FieldMap[n];
        if (field.Kind == NoField) continue;
        if (field.Kind == NameField && (static_cast<size_t>(field.Position) > record.size() ||
                                        record[field.Position - 1] != '%'))
            continue;  // the name is set once, over its code
        PutValue(record, field.Position, FieldValue(field, dirNumber, width, fileName));
    }
}

// 1234567 gives 1,234,567; at most two commas (1234567890 gives 1234,567,890).
std::string FormatThousands(double value, int width) {
    std::string digits = TrimLeft(NumberToText(static_cast<long long>(std::llround(value))));
    std::string text;
    for (size_t i = 0; i < digits.size(); ++i) {
        size_t left = digits.size() - i;  // digits from here to the end
        if (i > 0 && (left == 3 || (left == 6 && digits.size() > 6))) text += ',';
        text += digits[i];
    }
    size_t wanted = width > 0 ? static_cast<size_t>(width) : 0;
    return text.size() < wanted ? std::string(wanted - text.size(), ' ') + text : text;
}

std::string FigureInField(double value, int least, size_t width, char code,
                          const std::string& fileName) {
    std::string figure = FormatThousands(value, least);
    if (figure.size() > width)
        LogFailure("Figure too wide for field %" + std::string(1, code) + " (" +
                   std::to_string(width) + " wide) of " + fileName + ": " + figure);
    return figure.substr(0, width);
}

// The number a form line begins with: its first word, which ends at the first
// blank after its digits, so that a name starting with digits ("22  6502
// Disassembler") is not read as part of it.
double FormLineNumber(const std::string& line) {
    size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos) return 0;
    return TextToNumber(line.substr(start, line.find(' ', start) - start));
}

std::string LookupDirName(int dirNumber) {
    if (!FileCanBeRead("HEADERS.FRM")) {
        LogError("Cannot access: HEADERS.FRM -- Naming Failed!");
        return "";
    }
    TextFile form;
    std::string line;
    OpenTextFile(form, "HEADERS.FRM", TextMode::Input);
    bool found = false;
    while (!found && ReadTextLine(form, line)) found = NamesDir(line, dirNumber);
    CloseTextFile(form);
    if (!found) {
        LogError("Name Lookup in HEADERS.FRM failed for DIR:" +
                 NumberToText(static_cast<long long>(dirNumber)));
        return "";
    }
    return NameOfFormLine(line, dirNumber);
}
