#pragma once
// The blink shared by the payer screen, the payee screen and the entry
// screens: one tick counter and one phase for all their timers. A timer
// counts its ticks here and flips the phase through ToggleFlag; a screen
// that shows a record sets the counter back to 0.
#include <QtGlobal>

namespace payees {

// Ticks counted since the last reset; it stops at its largest value.
inline qint16 BlinkTicks = 0;
// -1 or 0: which half of the blink comes next.
inline qint16 BlinkPhase = 0;

// The flag's value on entry (-1 reads as true) and flips it: -1 becomes 0
// and 0 becomes -1. Any other value stays and reads as false.
bool ToggleFlag(qint16 &flag);
// One timer tick: the counter's new value.
qint16 CountBlinkTick();

}  // namespace payees
