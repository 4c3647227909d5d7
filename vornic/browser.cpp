// The listing browser: loads a page of twenty rows from the listing, read
// forward with one line of look-ahead, and handles keys until the page is left.
#include "chooser.h"

#include <cctype>

#include "console.h"
#include "listing.h"
#include "keyboard.h"
#include "names.h"

namespace {

constexpr char KeyHome = 18, KeyEnd = 17, KeyUp = 5, KeyDown = 24, KeyPageDown = 3;
constexpr char KeyTop = 20, KeyFind = 6, KeyHilite = 8, KeyView = 22, KeyShell = 4;

// The next line of the listing as a look-ahead; an empty line counts as none.
void ReadLookAhead() {
    Page.LookAhead.clear();
    if (!TextAtEnd(Chooser.Listing)) ReadTextLine(Chooser.Listing, Page.LookAhead);
}

// The first N characters of a line against the search text, by code.
bool SortsNotBelow(const std::string& line, const std::string& text) {
    return line.compare(0, text.size(), text) >= 0;
}

// Row 1 of a page after Ctrl+F: the first line from the position reached on
// whose start sorts not below the search text. False at the listing's end.
bool SearchListing(std::string& line) {
    Locate(25, 1);
    SetColor(BrightWhite, Black);
    ClearToEndOfLine();
    Locate(12, 10);
    SetColor(BrightWhite + Blinking, Black);
    PrintLine("Searching to: " + Page.SearchText);
    // The line read ahead was never shown, so the search starts with it.
    line = Page.LookAhead;
    bool found = !line.empty() && SortsNotBelow(line, Page.SearchText);
    while (!found && !TextAtEnd(Chooser.Listing)) {
        ReadTextLine(Chooser.Listing, line);
        found = SortsNotBelow(line, Page.SearchText);
    }
    Page.SearchText.clear();
    if (!found) {
        line.clear();
        Page.LookAhead.clear();
        return false;
    }
    ReadLookAhead();
    return true;
}

// The row's line, or false when the listing is used up.
bool TakeRowLine(std::string& line) {
    if (Page.LookAhead.empty() && TextAtEnd(Chooser.Listing)) return false;
    if (Page.LookAhead.empty())
        ReadTextLine(Chooser.Listing, line);
    else
        line = Page.LookAhead;
    ReadLookAhead();
    return true;
}

void AppendContinuations(std::string& text) {
    while (IsChooserContinuation(Page.LookAhead)) {
        text += '\x14';
        text += Page.LookAhead;
        ReadLookAhead();
    }
}

void LoadPage() {
    bool endReached = false;
    Page.CursorRow = 1;
    for (int row = 1; row <= PageRows; ++row) {
        Page.Selected[row] = false;
        Page.Highlighted[row] = false;
        std::string& text = Page.RowText[row];
        text.clear();
        bool loaded =
            row == 1 && !Page.SearchText.empty() ? SearchListing(text) : TakeRowLine(text);
        if (loaded) {
            AppendContinuations(text);
            Page.Highlighted[row] = !Page.HighlightText.empty() &&
                                    UpperCase(text).find(Page.HighlightText) != std::string::npos;
            Page.CursorRow = row;
        } else {
            Chooser.EndFlag = true;
            endReached = true;
        }
        SetColor(Page.Highlighted[row] ? HighlightColor : RowColor, Black);
        Locate(row, 1);
        Print(" ");
        DrawRowText(row, 2, 79);
    }
    if (endReached) {
        Locate(20, 1);
        SetColor(Green, Black);
        Print("Now at End-of-File. -- PgDn same as End");
    }
    Page.LastRow = Page.CursorRow;
    Page.CursorRow = StartingCursorRow(Page.LastRow);
}

void ToggleSelected() {
    int row = Page.CursorRow;
    Page.Selected[row] = !Page.Selected[row];
    if (Page.Selected[row])
        SetColor(SelectedColor, SelectedBackground);
    else
        SetColor(Page.Highlighted[row] ? HighlightColor : RowColor, Black);
    DrawRowText(row, 2, 78);
}

// The answer of a question asked in row 25, upper case; the cursor shows
// while it is typed.
std::string AskInStatusRow(const std::string& prompt) {
    Locate(25, 1, 1);
    SetColor(BrightWhite, Black);
    ClearToEndOfLine();
    std::string answer = UpperCase(ReadLine(prompt, false));
    Locate(0, 0, 0);
    return answer;
}

void SoundSweep() {
    for (int hertz = 100; hertz <= 3900; hertz += 200) Tone(hertz, 0.1);
}

// One key's action; true when it leaves the page.
bool HandleKey(const std::string& key) {
    if (key.size() != 1) {
        SoundSweep();
        return false;
    }
    switch (key[0]) {
    case KeyUp:
        --Page.CursorRow;
        ShowCursorRow();
        return false;
    case KeyDown:
        ++Page.CursorRow;
        ShowCursorRow();
        return false;
    case KeyHome:
        Page.CursorRow = 1;
        ShowCursorRow();
        return false;
    case ' ': ToggleSelected(); return false;
    case KeyPageDown: SavePage(); return true;
    case KeyEnd:
        Chooser.EndFlag = true;
        SavePage();
        return true;
    case KeyTop:
        SavePage();
        CloseTextFile(Chooser.Listing);
        OpenTextFile(Chooser.Listing, Chooser.Config.ListingFile, TextMode::Input);
        Page.LookAhead.clear();
        return true;
    case KeyFind:
        Page.SearchText = AskInStatusRow("Enter Filename to locate for greater than: ");
        if (Page.SearchText <= " ") return false;
        SavePage();
        return true;
    case KeyHilite: Page.HighlightText = AskInStatusRow("Enter Text to Hilite on: "); return false;
    case 'T':
        Page.DescriptionMode = !Page.DescriptionMode;
        if (Page.DescriptionMode)
            ShowCursorRow();
        else
            ShowMenu();
        return false;
    case KeyView: RunWithScreenSaved("VrnView.BAT"); return false;
    case KeyShell: RunWithScreenSaved(""); return false;
    default: SoundSweep(); return false;
    }
}

}  // namespace

// One key: cursor keys mapped to their control codes, "+" to " ", letters
// upper-cased; other two-character keys as they come.
std::string ReadCommandKey() {
    std::string key = WaitKey();
    if (key.size() == 2) {
        switch (key[1]) {
        case 'G': return std::string(1, KeyHome);
        case 'O': return std::string(1, KeyEnd);
        case 'H': return std::string(1, KeyUp);
        case 'P': return std::string(1, KeyDown);
        case 'Q': return std::string(1, KeyPageDown);
        default: return key;
        }
    }
    if (key == "+") return " ";
    return UpperCase(key);
}

// Ctrl+C is a browsing key here (PgDn, as in WordStar), not an interrupt.
void BrowsePage() {
    LoadPage();
    ShowCursorRow();
    SetColor(BrightWhite, Black);
    ControlCIsKey(true);
    while (!HandleKey(ReadCommandKey())) {}
    ControlCIsKey(false);
}
