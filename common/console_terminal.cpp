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

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto DrawInterval = std::chrono::milliseconds(33);
constexpr auto KeyCheckInterval = std::chrono::milliseconds(5);

// DOS colour numbers to curses colours.
constexpr short CursesColor[8] = {COLOR_BLACK, COLOR_BLUE, COLOR_GREEN, COLOR_CYAN,
                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

std::string Scan(char code) { return std::string(1, '\0') + code; }

std::string MapCursesKey(int key) {
    static const std::map<int, std::string> keys = [] {
        std::map<int, std::string> k = {
            {KEY_UP, Scan('H')},    {KEY_DOWN, Scan('P')}, {KEY_LEFT, Scan('K')},
            {KEY_RIGHT, Scan('M')}, {KEY_HOME, Scan('G')}, {KEY_END, Scan('O')},
            {KEY_PPAGE, Scan('I')}, {KEY_NPAGE, Scan('Q')}, {KEY_IC, Scan('R')},
            {KEY_DC, Scan('S')},    {KEY_BACKSPACE, "\b"}, {KEY_ENTER, "\r"},
            {KEY_B2, Scan('L')},    {KEY_A1, Scan('G')},   {KEY_C1, Scan('O')},
            {KEY_A3, Scan('I')},    {KEY_C3, Scan('Q')},
        };
        for (int n = 1; n <= 10; ++n) k[KEY_F(n)] = Scan(static_cast<char>(';' + n - 1));
        return k;
    }();
    auto found = keys.find(key);
    return found == keys.end() ? "" : found->second;
}

// A typed character back to its CP437 code ("" when it has none).
std::string MapCharacter(wint_t character) {
    if (character == '\n' || character == '\r') return "\r";
    if (character == 127) return "\b";
    if (character < 128) return std::string(1, static_cast<char>(character));
    static const std::map<std::wstring, unsigned char> codes = [] {
        std::map<std::wstring, unsigned char> c;
        for (int code = 128; code < 256; ++code) {
            std::string glyph(GlyphOf(static_cast<unsigned char>(code)));
            wchar_t wide[4] = {};
            std::mbstowcs(wide, glyph.c_str(), 3);
            c[wide] = static_cast<unsigned char>(code);
        }
        return c;
    }();
    auto found = codes.find(std::wstring(1, static_cast<wchar_t>(character)));
    return found == codes.end() ? "" : std::string(1, static_cast<char>(found->second));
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
        Colors = has_colors() && std::getenv("NO_COLOR") == nullptr;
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
        std::string key = ReadKey();
        nodelay(stdscr, FALSE);
        return key;
    }

    std::string WaitKey() override {
        for (;;) {
            Draw();
            std::string key = ReadKey();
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
        delscreen(Screen);
        PrintModelText();
    }

private:
    // The model's rows up to the last one that holds text, as plain lines.
    static void PrintModelText() {
        int last = ScreenRows;
        while (last > 0 && RowIsBlank(last)) --last;
        for (int row = 1; row <= last; ++row) {
            std::string text;
            for (const auto& cell : Console().Cells[row - 1]) text += GlyphOf(cell.Code);
            while (!text.empty() && text.back() == ' ') text.pop_back();
            std::printf("%s\n", text.c_str());
        }
        std::fflush(stdout);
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

    static bool RowIsBlank(int row) {
        for (const auto& cell : Console().Cells[row - 1])
            if (cell.Code != 32 && cell.Code != 0) return false;
        return true;
    }

    std::string ReadKey() {
        wint_t character = 0;
        int kind = wget_wch(stdscr, &character);
        if (kind == ERR) return "";
        if (kind == KEY_CODE_YES) return MapCursesKey(static_cast<int>(character));
        return MapCharacter(character);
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
    static void ShowSizeNotice(int rows, int columns) {
        if (rows >= ScreenRows && columns >= ScreenColumns) return;
        std::string notice = "Window " + std::to_string(columns) + "x" + std::to_string(rows) +
                             " is smaller than 80x25: enlarge it to see the whole screen";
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
                wchar_t wide[4] = {};
                std::string glyph(GlyphOf(cell.Code));
                std::mbstowcs(wide, glyph.c_str(), 3);
                short pair;
                attr_t attributes = AttributesOf(cell.Attribute, pair);
                cchar_t shown;
                setcchar(&shown, wide, attributes, pair, nullptr);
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
    std::setlocale(LC_ALL, "");
    if (std::string(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
    const char* term = std::getenv("TERM");
    if (term == nullptr || *term == '\0') return nullptr;
    SCREEN* screen = newterm(nullptr, stdout, stdin);
    if (screen == nullptr) return nullptr;
    set_term(screen);
    return new TerminalPresenter(screen);
}
