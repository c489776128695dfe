// Helpers shared by the common dialogs' sources.
#pragma once

#include <string>

#include "platform/app/dlgtemplate.h"
#include "platform/core/types.h"

namespace commdlg {
// The error CommDlgExtendedError reports (0 after a dialog that ran without one).
extern DWORD g_lastError;
// A modal dialog header: caption, DLU size, font 宋体 9, centred.
void SetDialogHeader(CDialogTemplateWriter& w, LPCSTR caption, short cx, short cy);
}  // namespace commdlg
