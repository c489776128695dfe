// CKitButton: the process-wide theme switch.
#include "uilib/controls/kitbutton.h"

IMPLEMENT_DYNCREATE(CKitButton, CButton)

namespace {
BOOL g_bKitButtonThemed = FALSE;
}  // namespace

void CKitButton::SetThemeFlag(BOOL bOn) { g_bKitButtonThemed = bOn ? TRUE : FALSE; }

BOOL CKitButton::GetThemeFlag() { return g_bKitButtonThemed; }

BOOL CKitButton::IsThemed() const { return g_bKitButtonThemed && !m_bDontUseWinXPTheme; }
