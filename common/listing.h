// The PCBoard listing line: fields by column, the kinds of line each program
// tells apart, the joined form of an entry, and DIR file names.
#pragma once
#include <string>
#include <string_view>
#include <vector>

// File line fields, 1-based columns.
constexpr int NameColumn = 1, NameWidth = 12;
constexpr int SizeColumn = 14, SizeWidth = 8;
constexpr int DateColumn = 24, DateWidth = 8;
constexpr int DescriptionColumn = 32;

// Two characters of code 17 between the parts of a joined line.
constexpr std::string_view JoinMark = "\x11\x11";

// Columns first..last of a line (1-based, cut at its end), as MID$ gives them.
std::string_view LineColumns(std::string_view line, int first, int last);
// Columns first..last with trailing blanks removed, as a view of the line.
std::string_view FieldView(std::string_view line, int first, int last);
// The same, copied.
std::string FieldText(std::string_view line, int first, int last);
// The leading number of columns first..last.
double FieldNumber(std::string_view line, int first, int last);

// First non-blank character is "|".
bool IsContinuationLine(std::string_view line);
// Character in column 1 is above blank (code 33 or more).
bool StartsAboveBlank(std::string_view line);
// Directory header updater: column 1 above blank and below "a".
bool IsUpdaterFileLine(std::string_view line);
// Disk-space report: column 1 above blank and not above "Z".
bool IsReportFileLine(std::string_view line);
// Download chooser: "|" in column 2.
bool IsChooserContinuation(std::string_view line);

// Appends a continuation line to a joined line: blanks up to column 78 of the
// current 80-column row (none when at 78 or 79), the join mark, the line.
void AppendToJoinedLine(std::string& joined, std::string_view continuation);
// The blanks and the join mark that go before a continuation line appended to
// a joined line of `length` bytes, for a program that writes the joined line
// as it grows instead of holding it.
std::string_view JoinPadding(long long length);
// The lines a joined line was built from.
std::vector<std::string_view> SplitJoinedLine(std::string_view joined);

// Prefix followed by n in decimal ("C:\PCB\GEN\DIR" and 12: "C:\PCB\GEN\DIR12").
std::string DirFileName(std::string_view prefix, long n);
// The copy kept before a rewrite: the name with ".BAK" appended.
std::string BackupName(std::string_view name);
