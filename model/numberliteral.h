// The number literal rule shared by the table's cell values and the expression language.
#pragma once

// Length of the number literal at the start of the text, 0 when there is none: an optional
// "+" or "-", decimal digits with an optional decimal point (at least one digit before or
// after it: "5." and ".5" are numbers, "." is not), then optionally "e" or "E", an optional
// sign and at least one digit; when no digit follows the "e" the number ends before it.
int MatchNumberLiteral(const char* pszText);
