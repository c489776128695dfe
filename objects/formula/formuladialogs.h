// The editor's dialogs that formula templates run while they are set up, as one set of hooks
// the application installs (the dialogs live with the editor, above this layer). Without
// installed hooks every dialog answers Cancel, so a template that must ask is not inserted;
// tests install hooks with scripted answers.
#pragma once

#include "platform/core/types.h"

class CWnd;

class CFormulaDialogs {
 public:
  virtual ~CFormulaDialogs() = default;

  // The dimension dialog "设置维数": each count is 1 to have it asked, 0 to show it fixed at
  // 1. TRUE on OK with both counts set (each 1 to 24).
  virtual BOOL RunDimensionDialog(CWnd* pParent, short& nColumns, short& nRows);
};

// Installs the hooks (not owned; null restores the answer-Cancel defaults) and returns the
// previous ones.
CFormulaDialogs* SetFormulaDialogs(CFormulaDialogs* pDialogs);
// The installed hooks, or the defaults while none are installed or a sample is set up; never
// null.
CFormulaDialogs* GetFormulaDialogs();
