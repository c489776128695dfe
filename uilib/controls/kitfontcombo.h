// CKitFontComboBox: the owner-drawn combo box that lists the installed fonts.
//
// This is the start of the class: the process-wide own-face flag (each font name drawn in its
// own face), off at start and turned on by the application's one-time set-up. Filling,
// drawing and selection come with the rest of the UI controls.
#pragma once

#include "platform/controls/ctlwrap.h"

// Each font name of a font combo box is drawn in its own face (symbol fonts excepted).
extern BOOL g_bFontComboOwnFaces;

class CKitFontComboBox : public CComboBox {
  DECLARE_DYNAMIC(CKitFontComboBox)
 public:
  CKitFontComboBox() = default;
};
