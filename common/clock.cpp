// The clock: the host's local time, or a simulated clock (BBSTOOLS_CLOCK) that
// starts at a given moment and moves only when the program waits.
#include "clock.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "presenter.h"
#include "runtime.h"

namespace {

// Each reading takes its broken-down time from Now, which picks the simulated seconds or the
// host's clock. Simulated() parses the setting once, at first use, and hands out one shared
// object. Pause adds to that object, so later readings show the wait as passed.
struct SimulatedClock {
    bool Active = false;
    double Seconds = 0;  // since the epoch, read as UTC so no zone shifts it
};

SimulatedClock& Simulated() {
    static SimulatedClock clock = [] {
        SimulatedClock c;
        const char* setting = std::getenv("BBSTOOLS_CLOCK");
        if (setting == nullptr || *setting == '\0') return c;
        std::tm fields{};
        char rest = 0;
        // The trailing %c catches leftovers: "1995-03-01 10:00:00x" converts seven items, not six,
        // and is refused.
        if (std::sscanf(setting, "%d-%d-%d %d:%d:%d%c", &fields.tm_year, &fields.tm_mon,
                        &fields.tm_mday, &fields.tm_hour, &fields.tm_min, &fields.tm_sec,
                        &rest) != 6) {
            SayOnStderr("Error: BBSTOOLS_CLOCK must read YYYY-MM-DD HH:MM:SS");
            std::exit(ExitUsage);
        }
        // tm counts years from 1900 and months from 0, so 1995-03 becomes 95 and 2.
        fields.tm_year -= 1900;
        fields.tm_mon -= 1;
        c.Active = true;
        c.Seconds = static_cast<double>(timegm(&fields));
        return c;
    }();
    return clock;
}

// The broken-down time now, and the fraction of its second.
std::tm Now(double& fraction) {
    std::tm fields{};
    if (Simulated().Active) {
        std::time_t whole = static_cast<std::time_t>(Simulated().Seconds);
        fraction = Simulated().Seconds - static_cast<double>(whole);
        gmtime_r(&whole, &fields);
        return fields;
    }
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    fraction = now.tv_nsec / 1e9;
    localtime_r(&now.tv_sec, &fields);
    return fields;
}

}  // namespace

// 01:02:03.5 gives 3600 + 120 + 3.5 = 3723.5; the value falls back to 0 at midnight.
double TimerSeconds() {
    double fraction;
    std::tm now = Now(fraction);
    return now.tm_hour * 3600.0 + now.tm_min * 60.0 + now.tm_sec + fraction;
}

std::string DateString() {
    double fraction;
    std::tm now = Now(fraction);
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.tm_mon + 1, now.tm_mday,
                  now.tm_year + 1900);
    return text;
}

std::string TimeString() {
    double fraction;
    std::tm now = Now(fraction);
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", now.tm_hour, now.tm_min, now.tm_sec);
    return text;
}

void Pause(double seconds) {
    // Written as a negation so that NaN returns here too.
    if (!(seconds > 0)) return;
    if (Simulated().Active) {
        Simulated().Seconds += seconds;
        return;
    }
    CurrentPresenter().Show();
    // 2.25 splits into 2 s and 250,000,000 ns, as tv_nsec must stay below one second.
    timespec wait{static_cast<std::time_t>(seconds),
                  static_cast<long>((seconds - static_cast<long>(seconds)) * 1e9)};
    // A signal ends nanosleep early with the unslept time in wait, so the loop sleeps only the
    // rest.
    while (nanosleep(&wait, &wait) != 0) {}
}
