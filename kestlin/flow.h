// The run of KESTLIN from its banner to its closing prompts, and the yes/no,
// abort and pause routines the scanner, the granule and build-file writers and
// the dialogues call.
#pragma once

// The whole run; it never returns.
[[noreturn]] void RunKestlin();

// Waits for Y or N (either case), prints "Yes" or "No" and ends the line;
// any other key beeps.
bool AskYesNo();
// "Abort Processing? " on row 24; Yes ends the run.
void AskAbort();
// Takes a waiting key; ESC asks whether to abort.
void PollForAbort();
// Waits SlowSeconds, never longer.
void LinePause();
