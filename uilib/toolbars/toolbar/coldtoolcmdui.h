// COldToolCmdUI: the command-update object of one toolbar button. Its m_pOther is the toolbar,
// m_nIndex the button's index and m_nID its command; an update handler's answers change the
// button's style through the bar (disabled, checked or indeterminate, label).
#pragma once

#include "platform/app/cmdtarget.h"

class CKitToolBar;

class COldToolCmdUI : public CCmdUI {
 public:
  void Enable(BOOL bOn = TRUE) override;
  // 0 unchecked, 1 checked (any value above 2 too), 2 indeterminate; the button becomes a check box.
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  // The label up to its first tab; the bar is laid out again when it changed.
  void SetText(LPCSTR lpszText) override;

  // The idle pass over the bar's buttons: each button with a command asks the target for its
  // state (a user tool is never disabled for want of a handler of its own).
  static void UpdateButtons(CKitToolBar& bar, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  // The state of one button, asked of the bar's command target at once.
  static void UpdateButton(CKitToolBar& bar, int iIndex);
};
