// Unit conversions that need no engine: twips and 0.01 mm, and the rounding every conversion
// of the engine uses.
#pragma once

// ---- Units that need no engine ----

// rounded v * 2540 / 1440
int TwipsToHimetric(int nTwips);
double TwipsToHimetricF(double dTwips);
// rounded v * 1440 / 2540
int HimetricToTwips(int nHimetric);
// Adds 0.5 and truncates toward zero.
int RoundHalfUp(double d);
