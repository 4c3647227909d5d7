// Screen images: the 4,096-byte save file and the screen file of test runs.
#include <cerrno>
#include <cstdio>

#include "console.h"
#include "console_screen.h"
#include "files.h"
#include "names.h"
#include "presenter.h"
#include "runtime.h"

namespace {
// Copies the console model to and from a binary image, and renders it as text with glyphs,
// attributes and cursor. Saving and restoring walk the cells in the same order, code byte before
// attribute byte, so a change to one loop needs the same change in the other.
constexpr size_t ImageSize = 4096;  // 2,000 cells of code and attribute, then zeros
}

void SaveScreen(const std::string& dosName) {
    std::string image(ImageSize, '\0');
    size_t at = 0;
    for (const auto& row : Console().Cells)
        for (const auto& cell : row) {
            image[at++] = static_cast<char>(cell.Code);
            image[at++] = static_cast<char>(cell.Attribute);
        }
    TextFile file;
    OpenTextFile(file, dosName, TextMode::Output);
    WriteText(file, image);
    CloseTextFile(file);
}

void RestoreScreen(const std::string& dosName) {
    std::string image;
    RecordFile file;
    OpenRecordFile(file, dosName, static_cast<int>(ImageSize));
    ReadRecord(file, 1, image);
    CloseRecordFile(file);
    size_t got = image.size();
    size_t at = 0;
    for (auto& row : Console().Cells)
        for (auto& cell : row) {
            // A short image restores only the cells it holds in full: 5 bytes change two cells and
            // the rest stay as they were. The break leaves one row, and the same test then stops
            // each later row at its first cell.
            if (at + 1 >= got) break;
            cell.Code = static_cast<unsigned char>(image[at++]);
            cell.Attribute = static_cast<unsigned char>(image[at++]);
        }
    // The cells were changed directly, and a polling terminal redraws only once it is told.
    CurrentPresenter().ModelChanged();
}

std::string ScreenFileText() {
    const ConsoleModel& model = Console();
    std::string text;
    for (const auto& row : model.Cells) {
        for (const auto& cell : row) text += Utf8GlyphOf(cell.Code);
        text += '\n';
    }
    text += "--\n";
    static const char Hex[] = "0123456789ABCDEF";
    for (const auto& row : model.Cells) {
        for (const auto& cell : row) {
            // High half first, so attribute 31 is written as 1F and every cell takes two digits.
            text += Hex[cell.Attribute >> 4];
            text += Hex[cell.Attribute & 15];
        }
        text += '\n';
    }
    char cursor[64];
    std::snprintf(cursor, sizeof cursor, "cursor %d %d %d\n", model.Row, model.Column,
                  model.CursorVisible ? 1 : 0);
    return text + cursor;
}
