// Batch files run by a real DOS command shell: DOSBox, headless.
#pragma once
#include <string>
#include <utility>
#include <vector>

// True when dosbox can be started from the PATH.
bool DosboxInstalled();

// Runs a batch file in DOSBox's shell: each drive letter mounted on its host
// directory, the batch CALLed from the root of the first drive, then DOSBox
// ended; killed when it runs longer than a minute. The conf and DOSBox's own
// output go to `scratch` (a directory outside the mounted ones). The exit
// status of the run (124 when it had to be killed).
int RunBatchInDosbox(const std::vector<std::pair<char, std::string>>& drives,
                     const std::string& batch, const std::string& scratch);
// Runs DOSBox on a conf as a sysop would, started in `workingDirectory`, its
// output to `log`; the same limit and status as above.
int RunDosbox(const std::string& conf, const std::string& workingDirectory, const std::string& log);
