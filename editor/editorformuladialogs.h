// CEditorFormulaDialogs: the editor's answers to what the formula templates ask while they are
// set up. The application installs it at start; an entry whose dialog is not yet part of the
// program keeps the default answer (Cancel).
#pragma once

#include "objects/formula/formuladialogs.h"

class CEditorFormulaDialogs : public CFormulaDialogs {
 public:
  // The process-wide instance the application installs.
  static CEditorFormulaDialogs& Instance();
  // Installs the instance as the formula templates' dialogs; returns the hooks it replaced.
  static CFormulaDialogs* Install();

  // "设置维数" for a matrix.
  BOOL RunDimensionDialog(CWnd* pParent, short& nColumns, short& nRows) override;
  // "请输入" with the texts of the string ids, and "映射框".
  int AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart) override;
  BOOL RunMapFrameCountDialog(CWnd* pParent, int& nCount, int& nShape) override;
  // "请选择拼音".
  BOOL RunSelectPinyinDialog(CWnd* pParent, const CString& strChar, const CString* pReadings, int nCount,
                             int& nChosen) override;
  // The object property sheet (the pinyin frame's line page).
  int RunPropertySheet(CDrawObject* pObject) override;
};
