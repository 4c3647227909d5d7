// Reading the control file and CMDLINE.INF field by field.
#include "fields.h"

#include "numbers.h"
#include "runstate.h"
#include "runtime.h"

namespace {

// Ends the run: the file has no more items.
[[noreturn]] void PastEnd(FieldReader& reader) {
    FatalFileError("read", reader.File.Name, "input past end of file");
}

// The next line of the file; the run ends when there is none.
void NextLine(FieldReader& reader) {
    if (TextAtEnd(reader.File)) PastEnd(reader);
    ReadTextLine(reader.File, reader.Line);
    reader.Position = 0;
}

}  // namespace

void OpenFieldFile(FieldReader& reader, const std::string& name) {
    std::string reason;
    if (!OpenTextFile(reader.File, name, TextMode::Input, &reason))
        FatalFileError("open", name, reason);
    reader.Line.clear();
    reader.Position = 0;
    reader.LineOpen = false;
}

std::string ReadWholeLineField(FieldReader& reader) {
    NextLine(reader);
    reader.Position = reader.Line.size();
    reader.LineOpen = false;
    return reader.Line;
}

std::string ReadTextField(FieldReader& reader) {
    // A field starts on the next line unless a comma left this one open;
    // lines holding only blanks are passed over.
    for (;;) {
        if (!reader.LineOpen) NextLine(reader);
        while (reader.Position < reader.Line.size() && reader.Line[reader.Position] == ' ')
            ++reader.Position;
        if (reader.LineOpen || reader.Position < reader.Line.size()) break;
    }
    const std::string& line = reader.Line;
    std::string field;
    size_t end;
    if (reader.Position < line.size() && line[reader.Position] == '"') {
        size_t close = line.find('"', reader.Position + 1);
        size_t stop = close == std::string::npos ? line.size() : close;
        field = line.substr(reader.Position + 1, stop - reader.Position - 1);
        end = line.find(',', stop);
    } else {
        end = line.find(',', reader.Position);
        field = TrimRight(line.substr(
            reader.Position, end == std::string::npos ? std::string::npos : end - reader.Position));
    }
    reader.LineOpen = end != std::string::npos;
    reader.Position = reader.LineOpen ? end + 1 : line.size();
    return field;
}

double ReadNumberField(FieldReader& reader) { return TextToNumber(ReadTextField(reader)); }

bool ReadTruthField(FieldReader& reader) { return ReadNumberField(reader) != 0; }

void CloseFieldFile(FieldReader& reader) { CloseTextFile(reader.File); }
