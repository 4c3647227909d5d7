// Entry lines are carried over with their names dotted and their dates fixed.
#include "converter.h"

#include <algorithm>

#include "console.h"
#include "listing.h"

void ConvertFileName(std::string& line) {
    size_t width = std::min(line.size(), static_cast<size_t>(NameWidth));
    std::string_view name(line.data(), width);
    name = name.substr(0, name.find_last_not_of(' ') + 1);  // none: empty
    size_t blank = name.rfind(' ');
    if (blank == std::string_view::npos) return;
    // Built apart, as the stem moves left over the bytes it is made from.
    char dotted[NameWidth];
    std::fill_n(dotted, NameWidth, ' ');
    size_t stem = name.find_last_not_of(' ', blank);
    stem = stem == std::string_view::npos ? 0 : stem + 1;
    std::copy_n(name.data(), stem, dotted);
    dotted[stem] = '.';
    size_t extension = std::min(name.size() - blank - 1, static_cast<size_t>(NameWidth) - stem - 1);
    std::copy_n(name.data() + blank + 1, extension, dotted + stem + 1);
    std::copy_n(dotted, width, line.begin());
}

void FixMonthDigit(std::string& line) {
    // The size test leaves lines that end before the date untouched.
    if (line.size() >= DateColumn && line[DateColumn - 1] == ' ') line[DateColumn - 1] = '0';
}

void ConvertListing(ConvertRun& run) {
    std::string line;  // the entry line being converted, its room kept from line to line
    std::string_view read;
    while (ReadTextLineView(run.Input, read)) {
        if (!StartsAboveBlank(read)) continue;
        line.assign(read);
        ConvertFileName(line);
        FixMonthDigit(line);
        WriteTextLine(run.Output, line);
        PrintLine(line);
    }
}
