// The programs' message-box dialog (the application object installs it as the message-box
// hook at start).
#pragma once

#include "platform/core/types.h"

// Shows a modal message box and returns the id of the button pressed.
int AfxShowMessageBoxDialog(HWND hWnd, LPCSTR lpText, LPCSTR lpCaption, UINT uType);
