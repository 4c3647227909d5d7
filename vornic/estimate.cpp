// Download time at 300, 1,200, 2,400 and 9,600 baud plus an overhead per file:
// in the script after every entry, on the status line and on the closing screen.
#include "chooser.h"

#include "console.h"
#include "numbers.h"

namespace {

constexpr float BytesPerMinutePerHundredBaud = 631.2f;
constexpr float SpeedDivisors[4] = {3, 12, 24, 96};
constexpr float OverheadMinutesPerFile = 0.2f;
constexpr float BytesPerKByte = 1024;

std::vector<UsingValue> MinutesOf(const DownloadEstimate& estimate, bool withOverhead) {
    std::vector<UsingValue> values;
    for (float minutes : estimate.Minutes) values.emplace_back(static_cast<double>(minutes));
    if (withOverhead) values.emplace_back(static_cast<double>(estimate.Overhead));
    return values;
}

// The running total's bytes line; a total too wide for the picture is written
// whole from column 2, where an extended script's total is read back.
std::string BytesLine(float totalBytes) {
    std::string figure = FormatUsing("#######", {static_cast<double>(totalBytes)});
    if (figure[0] == '%') return ";" + figure.substr(1) + " bytes downloaded ";
    return "; " + figure + " bytes downloaded ";
}

// A closing screen's note of chosen rows the script does not download.
void ShowLeftOut(long count, const char* one, const char* many) {
    if (count > 0)
        PrintLine("Left out: " + std::to_string(count) + " " + (count == 1 ? one : many));
}

}  // namespace

DownloadEstimate EstimateOf(float bytes, long fileCount) {
    DownloadEstimate estimate;
    float base = bytes / BytesPerMinutePerHundredBaud;
    for (int speed = 0; speed < 4; ++speed) estimate.Minutes[speed] = base / SpeedDivisors[speed];
    estimate.Overhead = static_cast<float>(fileCount) * OverheadMinutesPerFile;
    estimate.KBytes = bytes / BytesPerKByte;
    return estimate;
}

// Lines 13-16 after an entry block: the entry's minutes, the running total's
// minutes and overhead, the running total of bytes, an empty line.
std::vector<std::string> EntryEstimateLines(float entryBytes, const DownloadTotals& totals) {
    DownloadEstimate entry = EstimateOf(entryBytes, totals.FileCount);
    DownloadEstimate total = EstimateOf(totals.TotalBytes, totals.FileCount);
    return {
        FormatUsing("; baud[min]  3[###.#]  12[###.#]  24[###.#]  96[###.#] ",
                    MinutesOf(entry, false)),
        FormatUsing("; Total min: 3[###.#]  12[###.#]  24[###.#]  96[###.#] Ovrhd[###.#]",
                    MinutesOf(total, true)),
        BytesLine(totals.TotalBytes),
        "",
    };
}

// The status line's three parts: KBytes, minutes and overhead, file count.
std::vector<std::string> StatusLineParts(const DownloadTotals& totals) {
    DownloadEstimate total = EstimateOf(totals.TotalBytes, totals.FileCount);
    return {
        FormatUsing("#,###.# KByte ", {static_cast<double>(total.KBytes)}),
        FormatUsing("baud[min] 3[####.#] 12[###.#] 24[###.#] 96[###.#] Ovrhd[###.#]",
                    MinutesOf(total, true)),
        FormatUsing("###", {static_cast<double>(totals.FileCount)}),
    };
}

// Row 25, cut at column 80 when a figure outgrows its picture: row 25 never
// wraps into the page.
void ShowStatusLine() {
    Locate(25, 1);
    SetColor(BrightMagenta, Black);
    ClearToEndOfLine();
    size_t room = ScreenColumns;
    const int colors[3] = {BrightMagenta, Yellow, BrightMagenta};
    std::vector<std::string> parts = StatusLineParts(Chooser.Totals);
    for (int part = 0; part < 3; ++part) {
        std::string shown = parts[part].substr(0, room);
        SetColor(colors[part], Black);
        Print(shown);
        room -= shown.size();
    }
}

void ShowClosingEstimate() {
    const DownloadTotals& totals = Chooser.Totals;
    DownloadEstimate total = EstimateOf(totals.TotalBytes, totals.FileCount);
    SetColor(BrightWhite, Black);
    Print("Approximate download time for " + Chooser.Config.ScriptFile);
    PrintLine(FormatUsing(
        ": ####,### bytes in ### files",
        {static_cast<double>(totals.TotalBytes), static_cast<double>(totals.FileCount)}));
    PrintLine(FormatUsing(" Total min: 3[###.#]  12[###.#]  24[###.#]  96[###.#] Ovrhd[###.#]",
                          MinutesOf(total, true)));
    ShowLeftOut(Chooser.LeftOut, "marked entry whose name is not a plain DOS file name",
                "marked entries whose names are not plain DOS file names");
    ShowLeftOut(Chooser.NoFileRows, "marked row that names no file",
                "marked rows that name no file");
}
