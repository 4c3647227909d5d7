// The listing column readers on any line: the first two bytes choose a
// column range, the rest is the line.
#include "harness.h"
#include "listing.h"

namespace {

// Reads column ranges of an arbitrary line and checks that the result lies within the line, is no
// wider than asked for and, as a field, ends without blanks. The target tries one range from the
// input, then the fixed listing columns.
void ReadColumns(std::string_view line, int first, int last) {
    std::string_view columns = LineColumns(line, first, last);
    const char* end = line.data() + line.size();
    // An empty view may point anywhere, so its address isn't tested.
    bool inside = columns.empty() ||
                  (columns.data() >= line.data() && columns.data() + columns.size() <= end);
    Require(inside, "columns lie inside the line");
    int from = first < 1 ? 1 : first;
    // With first -3 and last 4, counting starts at column 1 and at most 4 columns may come back.
    Require(columns.size() <= static_cast<size_t>(last >= from ? last - from + 1 : 0),
            "no more columns than asked for");
    std::string text = FieldText(line, first, last);
    Require(text.empty() || text.back() != ' ', "a field has no trailing blanks");
    FieldNumber(line, first, last);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    // Signed, so ranges can start before column 1; last is 0 to 255 columns further on.
    int first = static_cast<int8_t>(data[0]);
    int last = first + data[1];
    std::string_view line = InputText(data + 2, size - 2);
    ReadColumns(line, first, last);
    ReadColumns(line, NameColumn, NameColumn + NameWidth - 1);
    ReadColumns(line, SizeColumn, SizeColumn + SizeWidth - 1);
    ReadColumns(line, DateColumn, DateColumn + DateWidth - 1);
    ReadColumns(line, DescriptionColumn, 255);
    IsContinuationLine(line);
    IsUpdaterFileLine(line);
    IsReportFileLine(line);
    IsChooserContinuation(line);
    return 0;
}
