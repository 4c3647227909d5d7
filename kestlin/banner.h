// The texts an interactive or command-line run starts with.
#pragma once

// The title, credits, what the program does and its limits, with the free
// memory figures; sets HelpBackground.
void ShowBanner();
// What the master name is for.
void ShowMasterNameHelp();
