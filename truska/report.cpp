// The disk-space report: four figures in kilobytes over all located entries of
// the run, shown on the screen and appended to TRUSKA.LOG under the date.
#include "truska.h"

#include "clock.h"
#include "console.h"
#include "files.h"
#include "numbers.h"

#include <algorithm>
#include <vector>

namespace {

constexpr double LargestListedSize = 99999999;  // what eight columns can show

// Adds bytes to a kilobyte figure, carrying what is below 1,024.
void AddBytes(long long& kilobytes, long long& carried, long long bytes) {
    carried += bytes;
    kilobytes += carried / 1024;
    carried %= 1024;
}

std::vector<std::string> ReportLines(const SpaceTotals& totals) {
    auto line = [](const char* picture, long long figure) {
        return FormatUsing(picture, {static_cast<double>(figure)});
    };
    return {line("Computed Disk Space: ##,###K (2K Clusters)", totals.ComputedKilobytes),
            line("  Old File Size(KB): ##,###K", totals.OldKilobytes),
            line("  New File Size(KB): ##,###K", totals.NewKilobytes),
            line("   Wasted Space(KB): ##,###K", totals.ComputedKilobytes - totals.NewKilobytes)};
}

}  // namespace

// A listed size that is negative or wider than its field counts as 0 or as the
// widest the field can show.
void CountEntry(SpaceTotals& totals, double listedSize, unsigned long long diskSize) {
    long long disk = static_cast<long long>(diskSize);
    totals.ComputedKilobytes += (disk + 2047) / 1024;
    AddBytes(totals.OldKilobytes, totals.OldBytes,
             static_cast<long long>(std::clamp(listedSize, 0.0, LargestListedSize)));
    AddBytes(totals.NewKilobytes, totals.NewBytes, disk);
}

void ShowReport(const SpaceTotals& totals) {
    for (const std::string& line : ReportLines(totals)) PrintLine(line);
}

void AppendLog(const SpaceTotals& totals) {
    TextFile log;
    OpenTextFile(log, "TRUSKA.LOG", TextMode::Append);
    WriteTextLine(log, DateString() + " -- " + TimeString());
    for (const std::string& line : ReportLines(totals)) WriteTextLine(log, line);
    CloseTextFile(log);
}
