// The browser's screen: the menu rows, the cursor markers, the comment lines
// of description mode and the row texts.
#include "chooser.h"

#include "console.h"
#include "listing.h"

namespace {

const char* const MenuRows[4] = {
    "     Up/Dn Arrow - Move Prev/Next Line       Space - De/Select Current Line     ",
    "     Pg Dn - Next Page    ^Top of File    + - same as space   [T]oggle Desc/Menu",
    "     Home - First Line   ^View your List     End - Bottom Line                  ",
    " ^Quit(with save)       Search to ^Filename  ^Hilight found text  ^DOS Shell    ",
};

// A text cut or blank-padded to a field; the codes the console would act on
// (bell, tab, line feed, return) are shown as "?" so a row stays one row.
std::string FieldOf(std::string_view text, size_t width) {
    std::string field(text.substr(0, width));
    for (char& c : field)
        if (c == 7 || c == 9 || c == 10 || c == 13) c = '?';
    field.resize(width, ' ');
    return field;
}

void ShowCommentRows(const std::string& text) {
    std::vector<std::string> segments = CommentSegments(text);
    for (int row = 21; row <= 24; ++row) {
        Locate(row, 1);
        Print(FieldOf(segments[row - 21], 80));
    }
}

}  // namespace

void ShowMenu() {
    SetColor(BrightWhite, Red);
    for (int row = 21; row <= 24; ++row) {
        Locate(row, 1, 0);
        Print(MenuRows[row - 21]);
    }
    SetColor(BrightWhite, Black);
}

// The row's text from `column`, in the current colour, `width` columns wide.
void DrawRowText(int row, int column, int width) {
    Locate(row, column);
    Print(FieldOf(Page.RowText[row], static_cast<size_t>(width)));
}

void ShowCursorRow() {
    SetColor(BrightMagenta, Black);
    if (Page.PreviousCursorRow > 0) {
        Locate(Page.PreviousCursorRow, 1);
        Print(" ");
        Locate(Page.PreviousCursorRow, 80);
        Print(" ");
    }
    if (Page.CursorRow < 1) Page.CursorRow = Page.LastRow;
    if (Page.CursorRow > Page.LastRow) Page.CursorRow = 1;
    Page.PreviousCursorRow = Page.CursorRow;
    SetColor(BrightMagenta + Blinking, Black);
    Locate(Page.CursorRow, 1);
    Print("\x10");
    Locate(Page.CursorRow, 80);
    Print("\x11");
    SetColor(BrightWhite, Green);
    if (!Page.DescriptionMode) return;
    const std::string& text = Page.RowText[Page.CursorRow];
    if (text.find('\x11') != std::string::npos) {
        ShowCommentRows(text);
        return;
    }
    for (int row = 21; row <= 24; ++row) {
        Locate(row, 1);
        ClearToEndOfLine();
    }
}

// The four comment lines of a joined row: each segment after a pair of
// characters 17 up to and including the first character of the next pair;
// empty texts where there are fewer segments.
std::vector<std::string> CommentSegments(const std::string& text) {
    std::vector<std::string> segments;
    size_t length = text.size();
    auto nextMark = [&](size_t from) {  // 1-based position, or the text's length
        size_t at = text.find(JoinMark, from - 1);
        return at == std::string::npos ? length : at + 1;
    };
    size_t first = text.find(JoinMark);
    size_t p = (first == std::string::npos ? 0 : first + 1) + 2;
    size_t q = nextMark(p);
    for (int row = 0; row < 4; ++row) {
        segments.push_back(length > p ? text.substr(p - 1, q - p + 1) : "");
        p = q + 2;
        q = p <= length ? nextMark(p) : length;
    }
    return segments;
}

// The cursor starts in the middle of the rows loaded.
int StartingCursorRow(int lastRow) { return lastRow > 1 ? lastRow / 2 : lastRow; }
