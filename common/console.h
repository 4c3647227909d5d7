// The 80 x 25 console model: cells, cursor and colour, and the services that
// print on it. Presenters (terminal, plain, headless) only ever see this model.
#pragma once
#include <string>
#include <string_view>

constexpr int ScreenRows = 25;
constexpr int ScreenColumns = 80;
constexpr int ScrollingRows = ScreenRows - 1;  // row 25 never scrolls

struct ScreenCell {
    unsigned char Code;       // CP437 character code
    unsigned char Attribute;  // bits 0-3 foreground, 4-6 background, 7 blink
};

struct ConsoleModel {
    ScreenCell Cells[ScreenRows][ScreenColumns];
    int Row;  // 1-based cursor position
    int Column;
    bool CursorVisible;
    unsigned char Attribute;  // colour of what is printed next
    bool WrapPending;         // the last print filled column 80 and wrapped
};

// The one model of the run.
ConsoleModel& Console();
// The cells of one row (1-25) as they stand, without putting the rows in
// order as Console() does: for code that reads the screen row by row often.
const ScreenCell* ConsoleRow(int row);
// The last print filled column 80: the next one starts on the next row.
bool CursorWrapPending();

// The colours by their numbers: 0-7 as foregrounds and backgrounds, their
// bright forms 8-15 as foregrounds only; Blinking added to a foreground makes
// it blink.
constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6, White = 7;
constexpr int Gray = 8, BrightBlue = 9, BrightGreen = 10, BrightCyan = 11, BrightRed = 12,
              BrightMagenta = 13, Yellow = 14, BrightWhite = 15;
constexpr int Blinking = 16;

// Foreground 0-15 (16-31 blinking), background 0-7.
void SetColor(int foreground, int background);
// 1-based; 0 keeps the current row or column; cursor 0 hides, 1 shows, -1 keeps.
void Locate(int row, int column, int cursor = -1);
void ClearScreen();
int CursorRow();
int CursorColumn();

// Text at the cursor, wrapping at column 80; rows 1-24 scroll, row 25 never does.
void Print(std::string_view text);
void PrintLine(std::string_view text = "");
// A number as BASIC prints it: sign position, digits, one blank.
void PrintNumber(double value);
void PrintNumber(long long value);
// The next output starts in column n (a new line first when past it).
void PrintTab(int column);
// Blanks from the cursor to column 80 in the attribute of the cell under the cursor.
void ClearToEndOfLine();

// Bell; a tone of ticks of 1/18.2 s (the program waits that long).
void Beep();
void Tone(int hertz, double ticks);

// Screen characters and colours to and from a file of 4,096 bytes.
void SaveScreen(const std::string& dosName);
void RestoreScreen(const std::string& dosName);

// False where the console shows no colours (plain presenter, NO_COLOR, a
// terminal without colours).
bool ConsoleHasColor();

// The charset the console's text is written in: UTF-8; CP437 as it is (a
// DOS terminal, a capture); the locale's own, with ASCII stand-ins for the
// glyphs it lacks; plain ASCII.
enum class Charset { Utf8, Cp437, Locale, Ascii };
// BBSTOOLS_CHARSET (utf-8, cp437 or ascii), else where `followLocale` the
// locale's charset (UTF-8 where it is UTF-8), else UTF-8. Chosen once, with
// the presenter; an unknown setting ends the program as bad usage.
void ChooseOutputCharset(bool followLocale);
// The choice made, and a choice made directly: `inLocale` gives a code
// point's bytes in the locale's charset ("" where it has none).
Charset OutputCharset();
void UseOutputCharset(Charset charset, std::string (*inLocale)(char32_t));
// The text of a CP437 code in the output's charset (at most 3 bytes).
std::string_view GlyphOf(unsigned char code);
// The UTF-8 glyph of a CP437 code, as the screen file holds it.
std::string_view Utf8GlyphOf(unsigned char code);
// The Unicode code point of that glyph.
char32_t UnicodeOf(unsigned char code);
// The ASCII character that stands in for it where no glyph can be shown.
char AsciiStandIn(unsigned char code);
