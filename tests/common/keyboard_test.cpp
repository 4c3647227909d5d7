// The Yes/No question the dialogues share: which keys answer, the echo, the
// line end, and what any other key gets.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "console.h"
#include "keyboard.h"
#include "presenter.h"

namespace {

// Hands out the keys of a case in order and counts the bells.
struct KeysPresenter : Presenter {
    std::deque<std::string> Keys;
    int Beeps = 0;
    std::string PollKey() override { return ""; }
    std::string WaitKey() override {
        // front() needs a key to be there, so the keys of a case must reach an answer before they
        // run out.
        std::string key = Keys.front();
        Keys.pop_front();
        return key;
    }
    void Beep() override { ++Beeps; }
    bool HasColor() override { return false; }
};

// Trailing blanks are cut, so a blank the dialogue printed at the end of a row shows only in the
// cursor column.
std::string RowText(int row) {
    std::string text;
    for (const ScreenCell& cell : Console().Cells[row - 1]) text += static_cast<char>(cell.Code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Open leaves the cursor behind the echo. "Q? " and "No " take six columns, so it stands in column
// 7, and "Yes" without a blank ends there as well.
const YesNoQuestion Ended{}, Open{.No = "No ", .EndsLine = false};
// The bell that starts the refusal takes no column on the screen but is counted as a beep.
const YesNoQuestion Refused{.Prompt = "OUT exists...     Append? ",
                            .Yes = "Yes... Will Append",
                            .No = "Output to new file",
                            .Refusal = "\aYou must enter a 'Y' (appends) or 'N' (overwrite) here"};

TEST(AskYesOrNoTest, OnlyYAndNAnswerInEitherCase) {
    struct Case {
        const char* Name;
        const YesNoQuestion& Question;
        // One string is one key, even with two characters: "\0H" is refused once, so the case with
        // x, "\0H" and Enter expects three beeps.
        std::vector<std::string> Keys;
        bool Answer;
        // The refusal wraps at 80 columns: "Q? " and the prompt take 29, which leaves 51 for its
        // 54 characters, and "ere" falls into row 2. The prompt is then repeated in row 3, without
        // the "Q? " that the test printed itself.
        std::vector<std::string> Rows;  // rows 1 to 3 afterwards
        int CursorRow, CursorColumn, Beeps;
    } cases[] = {
        {"yes ends the line", Ended, {"y"}, true, {"Q? Yes", "", ""}, 2, 1, 0},
        {"no ends the line", Ended, {"N"}, false, {"Q? No", "", ""}, 2, 1, 0},
        {"other keys beep unechoed",
         Ended,
         {"x", std::string("\0H", 2), "\r", "Y"},
         true,
         {"Q? Yes", "", ""},
         2,
         1,
         3},
        {"the line left open", Open, {"n"}, false, {"Q? No", "", ""}, 1, 7, 0},
        {"open yes", Open, {"q", "Y"}, true, {"Q? Yes", "", ""}, 1, 7, 1},
        {"a refusal line and the prompt again",
         Refused,
         {"x", "n"},
         false,
         {"Q? OUT exists...     Append? You must enter a 'Y' (appends) or 'N' (overwrite) h", "ere",
          "OUT exists...     Append? Output to new file"},
         4,
         1,
         1},
        {"the prompt's own yes",
         Refused,
         {"y"},
         true,
         {"Q? OUT exists...     Append? Yes... Will Append", "", ""},
         2,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        KeysPresenter keys;
        keys.Keys.assign(c.Keys.begin(), c.Keys.end());
        UsePresenter(&keys);
        ClearScreen();
        Print("Q? ");
        EXPECT_EQ(AskYesOrNo(c.Question), c.Answer);
        // The answering key is the last one read, and no key before it was skipped.
        EXPECT_TRUE(keys.Keys.empty());
        EXPECT_EQ((std::vector<std::string>{RowText(1), RowText(2), RowText(3)}), c.Rows);
        EXPECT_EQ(CursorRow(), c.CursorRow);
        EXPECT_EQ(CursorColumn(), c.CursorColumn);
        EXPECT_EQ(keys.Beeps, c.Beeps);
        // keys ends with this round of the loop, so the console must not hold on to it.
        UsePresenter(nullptr);
    }
}

}  // namespace
