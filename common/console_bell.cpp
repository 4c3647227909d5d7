// The bell and tones: the presenter rings the bell; a tone is its length of
// waiting, as no host sound is made.
#include "clock.h"
#include "console.h"
#include "presenter.h"

void Beep() { CurrentPresenter().Beep(); }

void Tone(int, double ticks) { Pause(ticks / 18.2); }
