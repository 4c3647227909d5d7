// The clock: local time, or simulated when BBSTOOLS_CLOCK is set.
#pragma once
#include <string>

double TimerSeconds();     // seconds since 0:00, with fraction
std::string DateString();  // "MM-DD-YYYY"
std::string TimeString();  // "HH:MM:SS"
// Waits (real clock) or moves the simulated clock on at once.
void Pause(double seconds);
