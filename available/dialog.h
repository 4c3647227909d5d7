// The dialog that chooses the three names when no command tail is given.
#pragma once
#include "comparer.h"

// Waits for Y or N (either case); any other key beeps. Prints "Yes" or "No "
// and ends the line; -1 for Yes, 0 for No.
int AskYesNo();
// Picks a configuration, or asks for the three names. True when the names
// were typed in (and may be saved as new defaults).
bool ChooseByDialog(CompareConfig& config);
// "Save new defaults? " and, on Yes, the configuration file to save them to.
void OfferToSaveDefaults(const CompareConfig& config);
