// The count questions formula templates and objects ask while they are set up: CLevelCountDialog
// ("请输入", one number within a range, with a title and prompt of the caller's) and
// CMapFrameCountDialog ("映射框", the rows of a map frame and its shape).
#pragma once

#include "platform/app/dialog.h"

enum : int {
  IDC_LEVEL_COUNT = 1004,
  IDC_LEVEL_COUNT_SPIN = 1487,
  IDC_LEVEL_COUNT_PROMPT = 1585,
  IDC_MAP_FRAME_COUNT = 1004,
  IDC_MAP_FRAME_COUNT_SPIN = 1487,
  IDC_MAP_FRAME_STADIUM = 1055,
  IDC_MAP_FRAME_ELLIPSE = 1056,
};

class CLevelCountDialog : public CDialog {
 public:
  explicit CLevelCountDialog(CWnd* pParent = nullptr);

  CString m_strTitle;
  CString m_strPrompt;
  int m_nValue;
  int m_nMin;
  int m_nMax;

  // Runs the dialog starting at nStart: the number entered on OK, nMin - 1 on Cancel.
  static int AskCount(CWnd* pParent, LPCSTR pszTitle, LPCSTR pszPrompt, int nMin, int nMax, int nStart);
  // The same with the title and prompt taken from the string table.
  static int AskCountByStringId(CWnd* pParent, UINT nTitleId, UINT nPromptId, int nMin, int nMax, int nStart);

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};

class CMapFrameCountDialog : public CDialog {
 public:
  explicit CMapFrameCountDialog(CWnd* pParent = nullptr);

  int m_nCount;  // 1 to 24
  int m_nShape;  // 0 the stadium "圆顶矩形", 1 the ellipse "椭圆形"

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
};
