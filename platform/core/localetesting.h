// For tests: one setting of the user's locale answered with another value, so that a test can
// give the user's locale a combination no shipped locale has (a 24-hour clock with weeks from
// Sunday, say). A null value takes the override back. Only GetLocaleInfoA of the user's locale
// sees it.
#pragma once

#include "platform/core/types.h"

typedef DWORD LCTYPE;

void AfxOverrideUserLocaleInfoForTesting(LCTYPE type, const char* value);
