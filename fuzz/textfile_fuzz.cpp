// The text file reader on any bytes: line by line as copies and as views, and
// the lines written out and read back.
#include "files.h"
#include "harness.h"

namespace {

// The lines of a file by ReadTextLine, TextAtEnd asked before each.
std::vector<std::string> CopiedLines(const std::string& name) {
    TextFile file;
    OpenTextFile(file, name, TextMode::Input);
    std::vector<std::string> lines;
    for (std::string line;;) {
        bool atEnd = TextAtEnd(file);
        bool read = ReadTextLine(file, line);
        Require(atEnd != read, "TextAtEnd tells whether a line is left");
        if (!read) break;
        lines.push_back(line);
    }
    CloseTextFile(file);
    return lines;
}

// The same by ReadTextLineView, each line checked while the next is read.
std::vector<std::string> ViewedLines(const std::string& name) {
    TextFile file;
    OpenTextFile(file, name, TextMode::Input);
    std::vector<std::string> lines;
    std::string_view view, previous;
    while (ReadTextLineView(file, view, &previous)) {
        Require(lines.empty() || previous == lines.back(), "the previous view stays valid");
        lines.emplace_back(view);
        previous = view;
    }
    CloseTextFile(file);
    return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    WriteScratchFile("IN.TXT", InputText(data, size));
    std::vector<std::string> lines = CopiedLines("C:\\IN.TXT");
    Require(ViewedLines("C:\\in.txt") == lines, "views give the lines copies give");
    TextFile out;
    OpenTextFile(out, "C:\\OUT.TXT", TextMode::Output);
    for (const std::string& line : lines) {
        WriteText(out, std::string_view());
        WriteTextLine(out, line);
    }
    CloseTextFile(out);
    Require(CopiedLines("C:\\OUT.TXT") == lines, "written lines read back as they were");
    return 0;
}
