// A listing entry and its continuations (the input's lines) joined into one
// line and split again.
#include "harness.h"
#include "listing.h"

namespace {

// Checks that splitting undoes joining. Each input line after the first is appended to one string
// and the place of its join mark checked at once; then the string is split and the parts compared
// with the lines.
bool BlanksOnly(std::string_view text) {
    return text.find_first_not_of(' ') == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input = InputText(data, size);
    std::vector<std::string_view> lines = InputParts(input, '\n');
    std::string joined(lines[0]);
    for (size_t i = 1; i < lines.size(); ++i) {
        size_t before = joined.size();
        AppendToJoinedLine(joined, lines[i]);
        // The string now ends with the mark and the new line, so the mark is found by counting
        // back from the end.
        size_t mark = joined.size() - lines[i].size() - JoinMark.size();
        std::string_view padding = std::string_view(joined).substr(before, mark - before);
        Require(mark >= before && BlanksOnly(padding), "only blanks come before a join mark");
        Require(mark % 80 == 78 || mark % 80 == 79, "a join mark starts in column 79 or 80");
    }
    std::vector<std::string_view> parts = SplitJoinedLine(joined);
    // Lines holding code 17 themselves may not split where they were joined.
    if (input.find('\x11') != std::string_view::npos) return 0;
    Require(parts.size() == lines.size(), "as many parts as lines joined");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string_view part = parts[i];
        // Padding before a mark stays on the part ahead of it; the last part has no mark after it
        // and must match exactly.
        bool padded =
            part.substr(0, lines[i].size()) == lines[i] && BlanksOnly(part.substr(lines[i].size()));
        Require(i + 1 < lines.size() ? padded : part == lines[i], "each line comes back");
    }
    return 0;
}
