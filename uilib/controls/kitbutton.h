// CKitButton: the UI library's push button, check box and radio button (owner-drawn, drawn
// through the Windows theme when the library's theme flag is on, else in a classic look).
//
// This is the start of the class: the process-wide theme switch that the engine's one-time
// set-up turns on, and the per-button no-theme member that it is combined with. Drawing,
// images, mouse and keyboard handling come with the rest of the UI controls.
#pragma once

#include "platform/controls/ctlwrap.h"

class CKitButton : public CButton {
  DECLARE_DYNCREATE(CKitButton)
 public:
  CKitButton() = default;

  // The process-wide theme flag: off at start, turned on once by the application's set-up.
  static void SetThemeFlag(BOOL bOn);
  static BOOL GetThemeFlag();

  // A button draws through the theme when the theme flag is on and its own no-theme
  // member is off.
  BOOL IsThemed() const;

  BOOL m_bDontUseWinXPTheme = FALSE;  // this button never draws through the theme
};
