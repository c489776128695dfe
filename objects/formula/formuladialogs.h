// The editor's dialogs that formula templates run while they are set up, as one set of hooks
// the application installs (the dialogs live with the editor, above this layer). Without
// installed hooks every dialog answers Cancel, so a template that must ask is not inserted;
// tests install hooks with scripted answers.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
class CDrawObject;

class CFormulaDialogs {
 public:
  virtual ~CFormulaDialogs() = default;

  // The dimension dialog "设置维数": each count is 1 to have it asked, 0 to show it fixed at
  // 1. TRUE on OK with both counts set (each 1 to 24).
  virtual BOOL RunDimensionDialog(CWnd* pParent, short& nColumns, short& nRows);
  // The count question of the string ids (title, prompt): the number chosen in nMin to nMax,
  // starting at nStart, or nMin - 1 when cancelled.
  virtual int AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart);
  // The map-frame count dialog "映射框": the row count (1 to 24) and the frame shape (0 the
  // stadium, 1 the ellipse), both starting at the values given. TRUE on OK.
  virtual BOOL RunMapFrameCountDialog(CWnd* pParent, int& nCount, int& nShape);
  // The reading choice "请选择拼音" for the character (GBK) among the readings (at most 10),
  // the first selected: TRUE on OK with nChosen the chosen index.
  virtual BOOL RunSelectPinyinDialog(CWnd* pParent, const CString& strChar, const CString* pReadings, int nCount,
                                     int& nChosen);
  // The object's property sheet: IDOK after its pages were written back, IDCANCEL otherwise.
  virtual int RunPropertySheet(CDrawObject* pObject);
};

// Installs the hooks (not owned; null restores the answer-Cancel defaults) and returns the
// previous ones.
CFormulaDialogs* SetFormulaDialogs(CFormulaDialogs* pDialogs);
// The installed hooks, or the defaults while none are installed or a sample is set up; never
// null.
CFormulaDialogs* GetFormulaDialogs();
