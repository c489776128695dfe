// CKitKeyHelper: the shortcut text of one accelerator entry as menus, tooltips and the
// keyboard page show it, e.g. "Ctrl+Shift+F5": the modifiers always in the order Ctrl,
// Shift, Alt, then the key's name (a virtual key) or its character.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/object.h"
#include "platform/win/winuser.h"

class CKitKeyHelper : public CObject {
  DECLARE_DYNAMIC(CKitKeyHelper)
 public:
  // The entry is referred to, not copied; null formats as the empty text.
  explicit CKitKeyHelper(const ACCEL* lpAccel = nullptr) : m_lpAccel(lpAccel) {}
  void SetAccelerator(const ACCEL* lpAccel) { m_lpAccel = lpAccel; }

  void ToText(CString& str) const;
  // Appends the name of the virtual key as the keyboard layout gives it, lower case with its
  // first letter raised ("Ctrl", "Page up"); a modifier (bLast FALSE) is followed by "+".
  static void AppendKeyName(CString& str, UINT uiVirtKey, BOOL bLast);

 protected:
  const ACCEL* m_lpAccel;
};
