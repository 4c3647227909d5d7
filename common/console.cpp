// The console model and the services that print on it.
#include "console.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console_transcript.h"
#include "numbers.h"
#include "presenter.h"

namespace {

ConsoleModel Model = [] {
    ConsoleModel model{};
    for (auto& row : model.Cells)
        for (auto& cell : row) cell = {32, 7};
    model.Row = 1;
    model.Column = 1;
    model.CursorVisible = true;
    model.Attribute = 7;
    return model;
}();

// Rows 1-24 are held as a ring: a scroll moves where row 1 is kept instead of
// moving 23 rows for every line printed, and Console() puts them back in
// order before anyone else sees them.
int FirstRowKept = 0;  // the index in Model.Cells of row 1

ScreenCell* RowCells(int row) {
    if (row > ScrollingRows) return Model.Cells[row - 1];
    return Model.Cells[(row - 1 + FirstRowKept) % ScrollingRows];
}

void PutRowsInOrder() {
    if (FirstRowKept == 0) return;
    ScreenCell rows[ScrollingRows][ScreenColumns];
    for (int row = 1; row <= ScrollingRows; ++row)
        std::memcpy(rows[row - 1], RowCells(row), sizeof rows[0]);
    std::memcpy(Model.Cells, rows, sizeof rows);
    FirstRowKept = 0;
}

void BlankRow(int row, unsigned char attribute) {
    ScreenCell* cells = RowCells(row);
    for (int column = 0; column < ScreenColumns; ++column) cells[column] = {32, attribute};
}

// Rows 1-24 move up one; the new row 24 is blank in the current colour.
void ScrollUp() {
    NoteRowsScrolling();
    FirstRowKept = (FirstRowKept + 1) % ScrollingRows;
    BlankRow(ScrollingRows, Model.Attribute);
}

// The cursor to column 1 of the next row; row 24 scrolls, and so does a line
// ended on row 25, which itself never moves.
void EndLine() {
    Model.WrapPending = false;
    Model.Column = 1;
    NoteLineEnded(Model.Row);
    if (Model.Row < 24) {
        ++Model.Row;
    } else {
        ScrollUp();
        Model.Row = 24;
    }
    CurrentPresenter().ModelChanged();
}

// Codes that move the cursor or sound instead of showing a glyph.
bool IsControl(unsigned char code) { return code == 13 || code == 10 || code == 7 || code == 9; }

// True when one of the eight bytes at `at` is below 14, as every control code is.
bool MayHoldControl(const char* at) {
    constexpr uint64_t Ones = 0x0101010101010101, Highs = 0x8080808080808080;
    uint64_t word;
    std::memcpy(&word, at, 8);
    return ((word - Ones * 14) & ~word & Highs) != 0;
}

// The length of the text before its first control code, up to `most`. Eight
// bytes at a time are let through when none of them is below 14, the last
// eight (overlapping those before) too: printed text seldom holds one.
size_t UncontrolledLength(const char* text, size_t most) {
    size_t length = 0;
    for (; length + 8 <= most; length += 8)
        if (MayHoldControl(text + length)) break;
    if (length < most && most >= 8 && length + 8 > most && !MayHoldControl(text + most - 8))
        return most;
    while (length < most && !IsControl(static_cast<unsigned char>(text[length]))) ++length;
    return length;
}

void PrintControl(unsigned char code) {
    if (code == 7) {
        CurrentPresenter().Beep();
    } else if (code == 9) {
        int next = (Model.Column - 1) / 8 * 8 + 9;
        PrintTab(next > ScreenColumns ? ScreenColumns : next);
    } else {
        EndLine();
    }
}

}  // namespace

const ScreenCell* ConsoleRow(int row) { return RowCells(row); }

ConsoleModel& Console() {
    PutRowsInOrder();
    return Model;
}

void SetColor(int foreground, int background) {
    unsigned char attribute = (foreground & 15) | ((background & 7) << 4);
    if (foreground & 16) attribute |= 128;
    Model.Attribute = attribute;
}

void Locate(int row, int column, int cursor) {
    int newRow = row >= 1 && row <= ScreenRows ? row : Model.Row;
    int newColumn = column >= 1 && column <= ScreenColumns ? column : Model.Column;
    Model.Row = newRow;
    Model.Column = newColumn;
    if (row > 0 || column > 0) Model.WrapPending = false;
    if (cursor >= 0) Model.CursorVisible = cursor != 0;
    CurrentPresenter().ModelChanged();
}

void ClearScreen() {
    NoteScreenClearing();
    for (int row = 1; row <= ScreenRows; ++row) BlankRow(row, Model.Attribute);
    Locate(1, 1);
    Model.WrapPending = false;
    CurrentPresenter().ModelChanged();
}

int CursorRow() { return Model.Row; }
int CursorColumn() { return Model.Column; }
bool CursorWrapPending() { return Model.WrapPending; }

// Text goes on in pieces that fit the rest of the row; a piece that fills
// column 80 leaves the wrap to the next character printed.
void Print(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        if (IsControl(static_cast<unsigned char>(text[i]))) {
            PrintControl(static_cast<unsigned char>(text[i++]));
            continue;
        }
        if (Model.WrapPending) EndLine();
        size_t room = static_cast<size_t>(ScreenColumns - Model.Column + 1);
        size_t end = i + UncontrolledLength(text.data() + i, std::min(text.size() - i, room));
        // The cells are filled apart from the search, with the colour held
        // locally: stores of bytes could change it as far as the compiler knows.
        ScreenCell* cell = RowCells(Model.Row) + Model.Column - 1;
        unsigned char attribute = Model.Attribute;
        for (size_t k = i; k < end; ++k)
            cell[k - i] = {static_cast<unsigned char>(text[k]), attribute};
        NoteRowPrinted(Model.Row, Model.Column + static_cast<int>(end - i) - 1);
        Model.Column += static_cast<int>(end - i);
        if (Model.Column > ScreenColumns) {
            Model.Column = ScreenColumns;
            Model.WrapPending = true;
        }
        i = end;
    }
    CurrentPresenter().ModelChanged();
}

// A text that fills column 80 ends its line once, not twice.
void PrintLine(std::string_view text) {
    Print(text);
    EndLine();
}

void PrintNumber(double value) { Print(NumberToText(value) + " "); }
void PrintNumber(long long value) { Print(NumberToText(value) + " "); }

void PrintTab(int column) {
    if (column < 1 || column > ScreenColumns) return;
    if (Model.WrapPending || Model.Column > column) EndLine();
    if (column > Model.Column) Print(std::string(column - Model.Column, ' '));
}

void ClearToEndOfLine() {
    ScreenCell* row = RowCells(Model.Row);
    unsigned char attribute = row[Model.Column - 1].Attribute;
    NoteRowCleared(Model.Row, Model.Column);
    for (int column = Model.Column; column <= ScreenColumns; ++column)
        row[column - 1] = {32, attribute};
    CurrentPresenter().ModelChanged();
}

bool ConsoleHasColor() { return CurrentPresenter().HasColor(); }

bool NoColorAsked() {
    const char* setting = std::getenv("NO_COLOR");
    return setting != nullptr && *setting != '\0';
}
