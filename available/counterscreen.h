// The counter screen of the merge: heading, live counters, abort and closing lines.
#pragma once
#include <string>

#include "comparer.h"
#include "merge.h"

// The credit block shown before a dialog-started merge.
void ShowCredits();
// "Press ESC to abort", the heading of the three names and the counter labels;
// sets the counter row and hides the cursor.
void ShowCounterScreen(const CompareConfig& config, MergeState& merge);
// A step of the merge began: every few thousand steps the figures are drawn.
// Places of the counter screen are redrawn in place: only the cells that
// change are printed.
void NoteStep(MergeState& merge);
// The names and the three counters, each in its row and colour, drawn as they
// stand: every few thousand steps and before the abort or closing lines.
void ShowHeldFigures(MergeState& merge);
// The abort line naming the new-files list about to be deleted.
void ShowAbort(const CompareConfig& config, const MergeState& merge);
// Seconds from start to end; a run past midnight, when the timer restarts at 0, counts on.
double ElapsedSeconds(double start, double end);
// Lines per second; a run too short for the clock to measure counts as one second.
double LinesPerSecond(long long lines, double elapsed);
// "Processed N lines in S seconds." and the lines-per-second figure.
void ShowClosingLines(const MergeState& merge, double elapsed);
