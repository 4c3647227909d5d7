// The terminal presenter: ncursesw draws the model and reads keys, mapped to the
// DOS form. The model is drawn when the program waits for or polls a key (at
// most about 30 times a second while it polls) and at exit.
#ifndef _XOPEN_SOURCE_EXTENDED
#define _XOPEN_SOURCE_EXTENDED 1
#endif
#include <ncursesw/curses.h>
#include <langinfo.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <map>
#include <string>

#include "console.h"
#include "presenter.h"
#include "runtime.h"
#include "terminfo.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto DrawInterval = std::chrono::milliseconds(33);
constexpr auto KeyCheckInterval = std::chrono::milliseconds(5);

// DOS colour numbers to curses colours.
constexpr short CursesColor[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string Scan(char code) { return std::string(1, '\0') + code; }

std::string MapCursesKey(int key) {
    static const std::map<int, std::string> keys = [] {
        std::map<int, std::string> k = {
            {KEY_UP, Scan('H')},     {KEY_DOWN, Scan('P')},  {KEY_LEFT, Scan('K')},
            {KEY_RIGHT, Scan('M')},  {KEY_HOME, Scan('G')},  {KEY_END, Scan('O')},
            {KEY_PPAGE, Scan('I')},  {KEY_NPAGE, Scan('Q')}, {KEY_IC, Scan('R')},
            {KEY_DC, Scan('S')},     {KEY_BACKSPACE, "\b"},  {KEY_ENTER, "\r"},
            {KEY_B2, Scan('L')},     {KEY_A1, Scan('G')},    {KEY_C1, Scan('O')},
            {KEY_A3, Scan('I')},     {KEY_C3, Scan('Q')},    {KEY_FIND, Scan('G')},
            {KEY_SELECT, Scan('O')},  // Home and End of VT220 keyboards
        };
        for (int n = 1; n <= 10; ++n) k[KEY_F(n)] = Scan(static_cast<char>(';' + n - 1));
        return k;
    }();
    auto found = keys.find(key);
    return found == keys.end() ? "" : found->second;
}

// The Home, End, Ins, Del, PgUp, PgDn and F1-F10 sequences of xterm,
// tmux/screen, the Linux console, PuTTY and rxvt, for terminals whose
// terminfo entry lacks some of them. The entry's own keys come first.
void DefineCommonKeys() {
    static const struct {
        const char* Sequence;
        int Key;
    } keys[] = {
        {"\x1b[1~", KEY_HOME},  {"\x1b[7~", KEY_HOME},  {"\x1b[H", KEY_HOME},
        {"\x1bOH", KEY_HOME},   {"\x1b[4~", KEY_END},   {"\x1b[8~", KEY_END},
        {"\x1b[F", KEY_END},    {"\x1bOF", KEY_END},    {"\x1b[2~", KEY_IC},
        {"\x1b[3~", KEY_DC},    {"\x1b[5~", KEY_PPAGE}, {"\x1b[6~", KEY_NPAGE},
        {"\x1b[A", KEY_UP},     {"\x1b[B", KEY_DOWN},   {"\x1b[C", KEY_RIGHT},
        {"\x1b[D", KEY_LEFT},   {"\x1bOA", KEY_UP},     {"\x1bOB", KEY_DOWN},
        {"\x1bOC", KEY_RIGHT},  {"\x1bOD", KEY_LEFT},   {"\x1bOP", KEY_F(1)},
        {"\x1bOQ", KEY_F(2)},   {"\x1bOR", KEY_F(3)},   {"\x1bOS", KEY_F(4)},
        {"\x1b[11~", KEY_F(1)}, {"\x1b[12~", KEY_F(2)}, {"\x1b[13~", KEY_F(3)},
        {"\x1b[14~", KEY_F(4)}, {"\x1b[[A", KEY_F(1)},  {"\x1b[[B", KEY_F(2)},
        {"\x1b[[C", KEY_F(3)},  {"\x1b[[D", KEY_F(4)},  {"\x1b[[E", KEY_F(5)},
        {"\x1b[15~", KEY_F(5)}, {"\x1b[17~", KEY_F(6)}, {"\x1b[18~", KEY_F(7)},
        {"\x1b[19~", KEY_F(8)}, {"\x1b[20~", KEY_F(9)}, {"\x1b[21~", KEY_F(10)},
    };
    for (const auto& key : keys)
        if (key_defined(key.Sequence) == 0) define_key(key.Sequence, key.Key);
}

// A typed character back to its CP437 code ("" when it has none).
std::string MapCharacter(wint_t character) {
    if (character == '\n' || character == '\r') return "\r";
    if (character == 127) return "\b";
    if (character < 128) return std::string(1, static_cast<char>(character));
    static const std::map<wint_t, unsigned char> codes = [] {
        std::map<wint_t, unsigned char> c;
        for (int code = 128; code < 256; ++code)
            c[UnicodeOf(static_cast<unsigned char>(code))] = static_cast<unsigned char>(code);
        return c;
    }();
    auto found = codes.find(character);
    return found == codes.end() ? "" : std::string(1, static_cast<char>(found->second));
}

// The terminal's line-drawing character (terminfo's acsc) for a box-drawing,
// shading or block code; nullptr for the others (the triangles and arrows,
// whose line-drawing forms many terminals show as "+", take stand-ins).
const cchar_t* LineDrawing(unsigned char code) {
    switch (code) {
    case 179:
    case 186: return WACS_VLINE;
    case 196:
    case 205: return WACS_HLINE;
    case 218:
    case 201:
    case 213:
    case 214: return WACS_ULCORNER;
    case 191:
    case 187:
    case 183:
    case 184: return WACS_URCORNER;
    case 192:
    case 200:
    case 211:
    case 212: return WACS_LLCORNER;
    case 217:
    case 188:
    case 189:
    case 190: return WACS_LRCORNER;
    case 195:
    case 204:
    case 198:
    case 199: return WACS_LTEE;
    case 180:
    case 185:
    case 181:
    case 182: return WACS_RTEE;
    case 194:
    case 203:
    case 209:
    case 210: return WACS_TTEE;
    case 193:
    case 202:
    case 207:
    case 208: return WACS_BTEE;
    case 197:
    case 206:
    case 215:
    case 216: return WACS_PLUS;
    case 176:
    case 177:
    case 178: return WACS_CKBOARD;
    case 219:
    case 220:
    case 221:
    case 222:
    case 223:
    case 254: return WACS_BLOCK;
    default: return nullptr;
    }
}

// The output's charset has the code's own glyph, not a stand-in. curses
// writes in the locale's charset, so CP437 asked for shows as ASCII does.
bool CharsetHasGlyph(unsigned char code) {
    if (OutputCharset() == Charset::Utf8 || (code >= 32 && code < 127)) return true;
    char standIn = AsciiStandIn(code);
    return OutputCharset() == Charset::Locale && GlyphOf(code) != std::string_view(&standIn, 1);
}

// A cell as the terminal shows it: the code's glyph where the output's
// charset has it, else the terminal's line drawing, else an ASCII stand-in.
void ShownCell(unsigned char code, attr_t attributes, short pair, cchar_t& shown) {
    wchar_t wide[CCHARW_MAX + 1] = {};
    wide[0] = static_cast<wchar_t>(UnicodeOf(code));
    if (CharsetHasGlyph(code)) {
        setcchar(&shown, wide, attributes, pair, nullptr);
        return;
    }
    if (const cchar_t* line = LineDrawing(code)) {
        attr_t lineAttributes;
        short linePair;
        getcchar(line, wide, &lineAttributes, &linePair, nullptr);
        setcchar(&shown, wide, attributes | (lineAttributes & A_ALTCHARSET), pair, nullptr);
        return;
    }
    wide[0] = static_cast<wchar_t>(AsciiStandIn(code));
    wide[1] = 0;
    setcchar(&shown, wide, attributes, pair, nullptr);
}

class TerminalPresenter : public Presenter {
public:
    explicit TerminalPresenter(SCREEN* screen) : Screen(screen) {
        cbreak();
        noecho();
        nonl();
        keypad(stdscr, TRUE);
        intrflush(stdscr, FALSE);
        set_escdelay(25);
        DefineCommonKeys();
        Colors = has_colors() && !NoColorAsked();
        if (Colors) {
            start_color();
            Bright = COLORS >= 16 && COLOR_PAIRS >= 129;
            int foregrounds = Bright ? 16 : 8;
            for (int background = 0; background < 8; ++background)
                for (int foreground = 0; foreground < foregrounds; ++foreground)
                    init_pair(static_cast<short>(PairOf(foreground, background)),
                              static_cast<short>(CursesColor[foreground & 7] + (foreground & 8)),
                              CursesColor[background]);
        }
        AllowFlowControlKeys();
    }

    void ModelChanged() override { Dirty = true; }
    void Show() override { Draw(); }
    void Beep() override { beep(); }
    bool HasColor() override { return Colors; }
    void Interrupted() override { endwin(); }

    // Without the terminal's interrupt character, Ctrl+C is read as code 3.
    void ControlCIsKey(bool isKey) override {
        termios settings;
        if (tcgetattr(STDIN_FILENO, &settings) != 0) return;
        if (isKey)
            settings.c_lflag &= ~static_cast<tcflag_t>(ISIG);
        else
            settings.c_lflag |= ISIG;
        tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    }

    std::string PollKey() override {
        auto now = Clock::now();
        if (Dirty && now - LastDraw >= DrawInterval) Draw();
        if (now - LastKeyCheck < KeyCheckInterval) return "";
        LastKeyCheck = now;
        nodelay(stdscr, TRUE);
        std::string key;
        ReadKey(key);
        nodelay(stdscr, FALSE);
        return key;
    }

    // The end of input (the terminal gone without a hangup) ends the run as
    // the plain presenter's end of stdin does.
    std::string WaitKey() override {
        for (;;) {
            Draw();
            std::string key;
            if (!ReadKey(key)) NoMoreInput();
            if (!key.empty()) return key;
        }
    }

    // The child starts below the text the program showed, as on a DOS console
    // ("Type EXIT to return" stays in view above a shell's prompt).
    void Suspend() override {
        Draw();
        def_prog_mode();
        endwin();
        PrintModelText();
    }
    void Resume() override {
        reset_prog_mode();
        clearok(stdscr, TRUE);
        Draw();
    }

    // The last screen stays readable in the terminal after curses lets it go.
    void Finish() override {
        Draw();
        endwin();
        PrintModelText();  // while the terminal's entry is still at hand
        delscreen(Screen);
    }

private:
    // The model's rows up to the last one that holds text. In colour each
    // row is as wide as the window shows it (at most 80 columns), every cell
    // in its own colours; without colour, blanks that end a row are left out.
    void PrintModelText() const {
        int width = getmaxx(stdscr) < ScreenColumns ? getmaxx(stdscr) : ScreenColumns;
        int last = ScreenRows;
        while (last > 0 && RowIsBlank(last)) --last;
        for (int row = 1; row <= last; ++row) {
            const auto& cells = Console().Cells[row - 1];
            int end = width;
            while (!Colors && end > 0 && IsBlank(cells[end - 1])) --end;
            std::string text;
            int shown = -1;  // the attribute the terminal is set to
            for (int column = 0; column < end; ++column) {
                if (Colors && cells[column].Attribute != shown) {
                    shown = cells[column].Attribute;
                    text += ColourSequence(static_cast<unsigned char>(shown));
                }
                text += GlyphOf(cells[column].Code);
            }
            if (shown >= 0) text += TerminalCapability("sgr0");
            std::printf("%s\n", text.c_str());
        }
        std::fflush(stdout);
    }

    // The terminal's sequence for a DOS attribute: colours, bright, blink.
    std::string ColourSequence(unsigned char attribute) const {
        int foreground = attribute & 15, background = (attribute >> 4) & 7;
        std::string sequence = TerminalCapability("sgr0");
        if (!Bright && (foreground & 8)) sequence += TerminalCapability("bold");
        if (attribute & 128) sequence += TerminalCapability("blink");
        sequence += TerminalCapability("setaf",
                                       CursesColor[foreground & 7] + (Bright ? foreground & 8 : 0));
        sequence += TerminalCapability("setab", CursesColor[background]);
        return sequence;
    }

    int PairOf(int foreground, int background) const {
        return 1 + background * (Bright ? 16 : 8) + (Bright ? foreground & 15 : foreground & 7);
    }

    // Ctrl+S and Ctrl+Q reach the program as keys.
    static void AllowFlowControlKeys() {
        termios settings;
        if (tcgetattr(STDIN_FILENO, &settings) != 0) return;
        settings.c_iflag &= ~static_cast<tcflag_t>(IXON);
        tcsetattr(STDIN_FILENO, TCSANOW, &settings);
    }

    static bool IsBlank(const ScreenCell& cell) { return cell.Code == 32 || cell.Code == 0; }

    static bool RowIsBlank(int row) {
        for (const auto& cell : Console().Cells[row - 1])
            if (!IsBlank(cell)) return false;
        return true;
    }

    // False when no key can come any more; key is "" for no key, a resize
    // or a sequence nobody knows.
    bool ReadKey(std::string& key) {
        wint_t character = 0;
        errno = 0;
        int kind = wget_wch(stdscr, &character);
        if (kind == ERR) return errno == EINTR || is_nodelay(stdscr);
        if (kind == KEY_CODE_YES && character == KEY_RESIZE) {
            clearok(curscr, TRUE);
            Dirty = true;
            key.clear();
        } else if (kind == KEY_CODE_YES) {
            key = MapCursesKey(static_cast<int>(character));
        } else if (character == 27) {
            key = SkipUnknownSequence() ? "" : "\x1b";
        } else {
            key = MapCharacter(character);
        }
        return true;
    }

    // After an Escape that began no known key: the rest of a control sequence
    // ("[" or "O" and what follows, which came with it) is read and dropped
    // (true). Any other key after it stays for the next read, and the Escape
    // is a key of its own (false).
    static bool SkipUnknownSequence() {
        bool waiting = is_nodelay(stdscr);
        nodelay(stdscr, TRUE);
        wint_t next = 0;
        int kind = wget_wch(stdscr, &next);
        bool sequence = kind == OK && (next == '[' || next == 'O');
        if (sequence) {
            wint_t c = 0;
            bool control = next == '[';
            // Parameters and intermediates (codes 32-63) up to the final
            // character; the Linux console's "[[" takes one more.
            while (wget_wch(stdscr, &c) != ERR && control && c >= 32 && c < 64) {}
            if (control && c == '[') wget_wch(stdscr, &c);
        } else if (kind == KEY_CODE_YES) {
            ungetch(static_cast<int>(next));
        } else if (kind == OK) {
            unget_wch(static_cast<wchar_t>(next));
        }
        nodelay(stdscr, waiting);
        return sequence;
    }

    attr_t AttributesOf(unsigned char attribute, short& pair) const {
        int foreground = attribute & 15, background = (attribute >> 4) & 7;
        attr_t attributes = (attribute & 128) ? A_BLINK : A_NORMAL;
        pair = 0;
        if (Colors) {
            pair = static_cast<short>(PairOf(foreground, background));
            if (!Bright && (foreground & 8)) attributes |= A_BOLD;
        } else {
            if (background != 0) attributes |= A_REVERSE;
            if (foreground & 8) attributes |= A_BOLD;
        }
        return attributes;
    }

    // A window smaller than the screen shows its top left part; its last row
    // says so, since the rows below (menus, questions) are out of sight.
    // The notice is the longest wording that fits the width.
    static void ShowSizeNotice(int rows, int columns) {
        if (rows >= ScreenRows && columns >= ScreenColumns) return;
        std::string size = "Window " + std::to_string(columns) + "x" + std::to_string(rows);
        const std::string wordings[] = {
            size + " is smaller than 80x25: enlarge it to see the whole screen",
            size + " is smaller than 80x25: enlarge it", size + " < 80x25: enlarge it",
            "Enlarge to 80x25", "80x25"};
        std::string notice = wordings[4];
        for (const std::string& wording : wordings)
            if (wording.size() <= static_cast<size_t>(columns)) {
                notice = wording;
                break;
            }
        notice.resize(static_cast<size_t>(columns), ' ');
        attr_set(A_REVERSE, 0, nullptr);
        mvaddnstr(rows - 1, 0, notice.c_str(), columns);
        attr_set(A_NORMAL, 0, nullptr);
    }

    void Draw() {
        const ConsoleModel& model = Console();
        int rows = getmaxy(stdscr), columns = getmaxx(stdscr);
        for (int row = 0; row < ScreenRows && row < rows; ++row)
            for (int column = 0; column < ScreenColumns && column < columns; ++column) {
                const ScreenCell& cell = model.Cells[row][column];
                short pair;
                attr_t attributes = AttributesOf(cell.Attribute, pair);
                cchar_t shown;
                ShownCell(cell.Code, attributes, pair, shown);
                mvadd_wch(row, column, &shown);
            }
        ShowSizeNotice(rows, columns);
        curs_set(model.CursorVisible ? 1 : 0);
        move(model.Row - 1, model.Column - 1);
        refresh();
        Dirty = false;
        LastDraw = Clock::now();
    }

    SCREEN* Screen;
    bool Colors = false;
    bool Bright = false;
    bool Dirty = true;
    Clock::time_point LastDraw{};
    Clock::time_point LastKeyCheck{};
};

}  // namespace

Presenter* MakeTerminalPresenter() {
    // The locale's charset is the terminal's; UTF-8 asked for in another
    // locale is written as the UTF-8 locale writes it.
    std::setlocale(LC_ALL, "");
    if (OutputCharset() == Charset::Utf8 && std::string(nl_langinfo(CODESET)) != "UTF-8")
        std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0' || !TerminalCanAddressCursor(term)) return nullptr;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return nullptr;
    set_term(screen);
    return new TerminalPresenter(screen);
}
