// CTaskCmdUI: the command-update object of a tasks pane group: an update handler's Enable and
// SetText reach every task of the group with the command being updated.
#pragma once

#include "platform/app/cmdtarget.h"

class CKitTasksPane;

class CTaskCmdUI : public CCmdUI {
 public:
  CTaskCmdUI(CKitTasksPane* pPane, int nGroup) : m_pPane(pPane), m_nGroup(nGroup) {}

  void Enable(BOOL bOn = TRUE) override;
  // The text up to the first tab character.
  void SetText(LPCSTR lpszText) override;

  // Commands that updates never touch: none, the system's and the reserved ones.
  static BOOL IsUpdatable(UINT uiCmd) { return uiCmd != 0 && !(uiCmd >= 0xF000 && uiCmd < 0xF1F0) && uiCmd < 0xFF00; }

  CKitTasksPane* m_pPane;
  int m_nGroup;
};
