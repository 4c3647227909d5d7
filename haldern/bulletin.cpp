// The totals bulletin, made from the form HEADERS.FRM, and the news header,
// filled as the template HEADERS.NEW directs. The totals of DIRs a run does
// not scan live on only in the previous bulletin and are read back from it.
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "clock.h"
#include "console.h"
#include "files.h"
#include "filesearch.h"
#include "numbers.h"
#include "updater.h"

namespace {

// The DIR number of a form line, 0 for total and text lines.
int FormDirNumber(const std::string& line) {
    double number = std::nearbyint(FormLineNumber(line));
    if (number > MaxDir)
        FatalFailure("HEADERS.FRM line \"" + line + "\" names a DIR outside 1 to 100",
                     FailSubscript);
    return number > 0 ? static_cast<int>(number) : 0;
}

// One DIR's figures read back from its bulletin line: the count from the six
// characters under the first "#", the total from the second picture on.
void ReadBackTotals(const std::string& formLine, std::string bulletinLine, DirTotal& entry) {
    size_t first = formLine.find('#');
    size_t second = first == std::string::npos ? first : formLine.find('#', first + 6);
    if (second == std::string::npos)
        FatalFailure("HEADERS.FRM line \"" + formLine + "\" lacks its two pictures",
                     FailIllegalCall);
    for (char& c : bulletinLine)
        if (c == ',') c = ' ';
    auto from = [&](size_t position, size_t length) {
        return position < bulletinLine.size() ? bulletinLine.substr(position, length) : "";
    };
    entry.Count = std::llround(TextToNumber(from(first, 6)));
    entry.Total = TextToNumber(from(second, std::string::npos));
}

std::vector<UsingValue> Figures(const DirTotal& entry) {
    return {static_cast<double>(entry.Count), entry.Total};
}

// The news record filled from the template; false when it holds no "%".
bool FillNewsRecord(const std::string& layout, std::string& record) {
    const DirTotal& grand = DirTotals[0];
    bool any = false;
    for (size_t p = layout.find('%'); p != std::string::npos; p = layout.find('%', p + 1)) {
        any = true;
        char code = p + 1 < layout.size() ? layout[p + 1] : '\0';
        int position = static_cast<int>(p) + 1;
        const std::string& news = Configuration.NewsPath;
        if (code == '@')
            PutValue(record, position, FigureInField(grand.Total, 8, 11, code, news));
        else if (code == ',')
            PutValue(record, position,
                     FigureInField(static_cast<double>(grand.Count), 6, 9, code, news));
        else if (code == '/')
            PutValue(record, position, Updater.UploadDate.substr(0, 8));
        else
            LogError("Parsing Error Processing - HEADERS.NEW");
    }
    return any;
}

}  // namespace

// The bulletin is locked from here to its rewrite, so that runs that
// overlap take each other's totals rather than lose them.
void LoadPreviousTotals() {
    const std::string& bulletinPath = Configuration.BulletinPath;
    LockFile(bulletinPath);
    bool haveForm = FileCanBeRead("HEADERS.FRM"), haveBulletin = FileCanBeRead(bulletinPath);
    if (!haveForm) LogError("Missing File:HEADERS.FRM");
    if (!haveBulletin) LogError("Missing File:" + bulletinPath);
    if (!haveForm || !haveBulletin) return;
    TextFile form, bulletin;
    std::string formLine, bulletinLine;
    OpenTextFile(form, "HEADERS.FRM", TextMode::Input);
    OpenTextFile(bulletin, bulletinPath, TextMode::Input);
    while (!TextAtEnd(form)) {
        ReadTextLine(form, formLine);
        ReadTextLine(bulletin, bulletinLine);  // empty past the bulletin's end
        int number = FormDirNumber(formLine);
        if (number > 0) ReadBackTotals(formLine, bulletinLine, DirTotals[number]);
    }
    CloseTextFile(form);
    CloseTextFile(bulletin);
}

// The bulletin is made whole from the form before the old one is replaced,
// so a bad form line ends the run with the old bulletin intact.
void WriteBulletin() {
    DirTotal& grand = DirTotals[0];
    grand = DirTotal{};
    if (Updater.ReportProgress) PrintLine("Processing bulletin . . .");
    if (FileCanBeRead("HEADERS.FRM")) {
        TextFile form;
        std::string line;
        OpenTextFile(form, "HEADERS.FRM", TextMode::Input);
        std::vector<std::string> lines;
        while (!TextAtEnd(form)) {
            ReadTextLine(form, line);
            int number = FormDirNumber(line);
            if (number > 0) {
                const DirTotal& entry = DirTotals[number];
                lines.push_back(FormatUsing(line, Figures(entry)));
                grand.Count += entry.Count;
                grand.Total += entry.Total;
            } else {
                lines.push_back(
                    line.find('#') != std::string::npos ? FormatUsing(line, Figures(grand)) : line);
            }
        }
        CloseTextFile(form);
        const std::string& path = Configuration.BulletinPath;
        TextFile bulletin;
        OpenTextFile(bulletin, path, TextMode::Output);
        for (const std::string& text : lines) WriteTextLine(bulletin, text);
        WriteTextLine(bulletin, "As of: " + DateString());
        CloseTextFile(bulletin);
        LockFile(path);  // held again for the menu's next action
    }
    UpdateNewsHeader();
}

// A news file that cannot be opened or written is logged and left alone: the
// bulletin is written by now and HEADERS.ALL is still to be filled.
void UpdateNewsHeader() {
    const std::string& date = Updater.UploadDate;
    if (date.size() <= 1 || !FileCanBeRead("HEADERS.NEW")) {
        if (Updater.ReportProgress) PrintLine("NEWS header not updated - " + date);
        return;
    }
    if (Updater.ReportProgress) PrintLine("Processing NEWS file . . .");
    std::string layout = ReadHeaderRecord("HEADERS.NEW");
    const std::string& path = Configuration.NewsPath;
    RecordFile news;
    std::string record, reason;
    bool read = OpenRecordFile(news, path, HeaderRecordLength, &reason) &&
                ReadRecord(news, 1, record, &reason);
    CloseRecordFile(news);
    if (!read || (FillNewsRecord(layout, record) &&
                  !ReplaceRecord(path, 1, HeaderRecordLength, record, &reason)))
        LogFailure("NEWS header not updated: " + path + ": " + reason);
}
