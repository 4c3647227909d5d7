// The browser's key loop run in-process on a key list: a key without an
// action sounds the rising sweep, twenty tones of 0.1 clock tick each.
#include <cstdlib>
#include <deque>

#include "chooser.h"
#include "clock.h"
#include "e2e.h"
#include "presenter.h"

namespace {

// Drives the browser's key handling in-process from a scripted key list and measures sound by how
// far the clock moves. The list acts as the presenter: a test fills it, the page takes keys from
// the front, and an empty list answers with PgDn, so the page ends once the scripted keys are used
// up. The mapping test feeds the same list one key at a time and checks the translated key.
struct ListedKeys : Presenter {
    std::deque<std::string> Keys;
    std::string PollKey() override { return WaitKey(); }
    std::string WaitKey() override {
        if (Keys.empty()) return std::string(1, '\3');  // PgDn leaves the page
        std::string key = Keys.front();
        Keys.pop_front();
        return key;
    }
    bool HasColor() override { return true; }
};

class VornicKeyLoopTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        setenv("BBSTOOLS_CLOCK", "2026-01-02 03:04:05", 1);
        WriteFile("LIST", CrLf({"ONE.ZIP", "TWO.ZIP"}));
        // The page works on these process-wide objects, so marks or positions from an earlier test
        // would carry over without the reset.
        Chooser = ChooserState{};
        Page = BrowserState{};
        OpenTextFile(Chooser.Listing, PathOf("LIST"), TextMode::Input);
        UsePresenter(&Keys);
    }
    void TearDown() override {
        CloseTextFile(Chooser.Listing);
        // Detached while Keys still exists; the address given in SetUp must not stay in use after
        // the fixture is gone.
        UsePresenter(nullptr);
        ProgramTest::TearDown();
    }
    // Seconds the clock moved while the page took these keys.
    double SecondsTaken(std::deque<std::string> keys) {
        Keys.Keys = std::move(keys);
        double start = TimerSeconds();
        BrowsePage();
        return TimerSeconds() - start;
    }
    ListedKeys Keys;
};

TEST_F(VornicKeyLoopTest, KeyWithoutActionSoundsTheSweep) {
    // At 18.2 ticks a second, 20 tones of 0.1 tick take about 0.11 seconds, and three keys without
    // an action about 0.33.
    constexpr double Sweep = 20 * 0.1 / 18.2;
    EXPECT_NEAR(SecondsTaken({std::string("\0I", 2)}), Sweep, 1e-4);  // PgUp
    EXPECT_NEAR(SecondsTaken({"q", "Z", std::string("\0;", 2)}), 3 * Sweep, 1e-4);
    EXPECT_NEAR(SecondsTaken({std::string("\0P", 2), " ", "+", "t", "T"}), 0, 1e-9);
}

TEST(VornicKeys, CommandKeysAreMapped) {
    ListedKeys keys;
    UsePresenter(&keys);
    struct Case {
        std::string typed, mapped;
    } cases[] = {
        {std::string("\0G", 2), "\x12"},
        {std::string("\0O", 2), "\x11"},
        {std::string("\0H", 2), "\x05"},
        {std::string("\0P", 2), "\x18"},
        {std::string("\0Q", 2), "\x03"},
        {std::string("\0I", 2), std::string("\0I", 2)},
        {"+", " "},
        {"t", "T"},
        {"\x06", "\x06"},
    };
    for (const Case& c : cases) {
        keys.Keys = {c.typed};
        EXPECT_EQ(ReadCommandKey(), c.mapped);
    }
    UsePresenter(nullptr);
}

}  // namespace
