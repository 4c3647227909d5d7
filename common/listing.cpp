// The PCBoard listing line: fields by column, kinds of line, joined lines and
// DIR file names. Called once or more per line of large listings, so nothing
// here copies a line it only looks at.
#include "listing.h"

#include <cstdint>
#include <cstring>

#include "numbers.h"

namespace {

// Unsigned, so bytes from 128 up compare as large values, not negative; an empty line's 0 fails
// every lower bound below.
unsigned char FirstCharacter(std::string_view line) {
    return line.empty() ? 0 : static_cast<unsigned char>(line[0]);
}

// Where the first character that is not a blank stands (the length when
// none): eight are tested at once, as a continuation line starts with many.
size_t FirstNonBlank(std::string_view line) {
    constexpr uint64_t Blanks = 0x2020202020202020;
    size_t i = 0;
    for (uint64_t word; i + 8 <= line.size(); i += 8) {
        std::memcpy(&word, line.data() + i, 8);
        if (word != Blanks) break;
    }
    while (i < line.size() && line[i] == ' ') ++i;
    return i;
}

}  // namespace

// Columns count from 1, both ends included; a last column past the line is cut to its length. The
// view lives only as long as the line's bytes.
std::string_view LineColumns(std::string_view line, int first, int last) {
    if (first < 1) first = 1;
    if (last < first || static_cast<size_t>(first) > line.size()) return {};
    return line.substr(first - 1, last - first + 1);
}

std::string_view FieldView(std::string_view line, int first, int last) {
    std::string_view field = LineColumns(line, first, last);
    size_t end = field.find_last_not_of(' ');
    return field.substr(0, end == std::string_view::npos ? 0 : end + 1);
}

std::string FieldText(std::string_view line, int first, int last) {
    return std::string(FieldView(line, first, last));
}

double FieldNumber(std::string_view line, int first, int last) {
    return TextToNumber(LineColumns(line, first, last));
}

bool IsContinuationLine(std::string_view line) {
    size_t first = FirstNonBlank(line);
    return first < line.size() && line[first] == '|';
}

bool StartsAboveBlank(std::string_view line) { return FirstCharacter(line) >= 33; }

// First character 33 to 96, which shuts out lower-case letters and bytes above 127.
bool IsUpdaterFileLine(std::string_view line) {
    return StartsAboveBlank(line) && FirstCharacter(line) <= 96;
}

bool IsReportFileLine(std::string_view line) {
    return StartsAboveBlank(line) && FirstCharacter(line) <= 90;
}

bool IsChooserContinuation(std::string_view line) { return line.size() >= 2 && line[1] == '|'; }

void AppendToJoinedLine(std::string& joined, std::string_view continuation) {
    joined += JoinPadding(static_cast<long long>(joined.size()));
    joined += continuation;
}

std::string_view JoinPadding(long long length) {
    static const std::string padding = std::string(78, ' ') + std::string(JoinMark);
    long long r = length % 80;
    return std::string_view(padding).substr(r < 78 ? static_cast<size_t>(r) : 78);
}

// The pieces are views into `joined` and keep the padding blanks; text without a mark comes back
// as one piece.
std::vector<std::string_view> SplitJoinedLine(std::string_view joined) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    for (size_t mark; (mark = joined.find(JoinMark, start)) != std::string_view::npos;) {
        lines.push_back(joined.substr(start, mark - start));
        start = mark + JoinMark.size();
    }
    lines.push_back(joined.substr(start));
    return lines;
}

std::string DirFileName(std::string_view prefix, long n) {
    std::string name(prefix);
    name += std::to_string(n);
    return name;
}

// Added after any extension: "A.TXT" gives "A.TXT.BAK".
std::string BackupName(std::string_view name) {
    std::string backup(name);
    backup += ".BAK";
    return backup;
}
