#include "uilib/commands/kitkeyhelper.h"

#include "uilib/controls/kiteditlistbase.h"

IMPLEMENT_DYNAMIC(CKitKeyHelper, CObject)

namespace {
// The editable list's caption buttons show their shortcuts in this form from the start.
const bool g_bEditListKeyTextInstalled = [] {
  CKitEditListBase::m_pfnAcceleratorText = [](const ACCEL& accel) {
    CString str;
    CKitKeyHelper(&accel).ToText(str);
    return str;
  };
  return true;
}();
}  // namespace

void CKitKeyHelper::ToText(CString& str) const {
  str.Empty();
  if (m_lpAccel == nullptr) return;
  if (m_lpAccel->fVirt & FCONTROL) AppendKeyName(str, VK_CONTROL, FALSE);
  if (m_lpAccel->fVirt & FSHIFT) AppendKeyName(str, VK_SHIFT, FALSE);
  if (m_lpAccel->fVirt & FALT) AppendKeyName(str, VK_MENU, FALSE);
  if (m_lpAccel->fVirt & FVIRTKEY) {
    AppendKeyName(str, m_lpAccel->key, TRUE);
  } else {
    char ch = (char)(BYTE)m_lpAccel->key;
    if ((BYTE)ch != 27) str += ch;  // Escape has no character to show
  }
}

void CKitKeyHelper::AppendKeyName(CString& str, UINT uiVirtKey, BOOL bLast) {
  CString strKey;
  if (uiVirtKey == VK_PAUSE) {
    strKey = "Pause";
  } else {
    UINT nScanCode = ::MapVirtualKeyExA(uiVirtKey, MAPVK_VK_TO_VSC, ::GetKeyboardLayout(0));
    LONG lParam = (LONG)(nScanCode << 16) | 1;
    // Page Up to Help sit on the extended keys.
    if (uiVirtKey >= 0x21 && uiVirtKey <= 0x2F) lParam |= 0x1000000;
    char szName[51] = {};
    ::GetKeyNameTextA(lParam, szName, 50);
    strKey = szName;
    // "CTRL" becomes "Ctrl", "PAGE UP" "Page up" (ASCII letters only; GBK bytes stay).
    bool bRaised = false;
    for (int i = 0; i < strKey.GetLength(); i++) {
      char c = strKey[i];
      if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
      if (!bRaised && c >= 'a' && c <= 'z') {
        c = (char)(c - 'a' + 'A');
        bRaised = true;
      }
      strKey.SetAt(i, c);
    }
  }
  str += strKey;
  if (!bLast) str += '+';
}
