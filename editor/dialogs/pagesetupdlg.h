// "页面设置": the paper (one of seventeen kinds, the last "自定义大小" with a size of the user's
// own), the orientation and the four margins of a document. The caller fills the members from
// the document's page, runs the dialog and reads them back after OK. Lengths are in 0.01 mm;
// the fields show millimetres.
#pragma once

#include "platform/app/dialog.h"

struct tagNMHDR;

enum : int {
  IDC_PAGE_PAPER = 1001,
  IDC_PAGE_WIDTH = 1002,
  IDC_PAGE_WIDTH_SPIN = 1005,
  IDC_PAGE_HEIGHT = 1007,
  IDC_PAGE_HEIGHT_SPIN = 1008,
  IDC_PAGE_PORTRAIT = 1012,
  IDC_PAGE_LANDSCAPE = 1015,
  IDC_PAGE_TOP = 1017,
  IDC_PAGE_TOP_SPIN = 1019,
  IDC_PAGE_BOTTOM = 1021,
  IDC_PAGE_BOTTOM_SPIN = 1023,
  IDC_PAGE_MIRROR_MARGINS = 1027,
  IDC_PAGE_LEFT = 1032,
  IDC_PAGE_LEFT_SPIN = 1034,
  IDC_PAGE_RIGHT = 1036,
  IDC_PAGE_RIGHT_SPIN = 1038,
};

// One kind of paper of the list: its paper code, the list text and its size in 0.01 mm
// ("自定义大小" has no size of its own).
struct tagPaperKind {
  int nCode;
  const char* pszText;
  int nWidth;
  int nHeight;
};

class CPageSetupDlg : public CDialog {
 public:
  enum : int { PAPER_KIND_COUNT = 17, PAPER_CUSTOM_INDEX = 16 };
  // The paper list in list order.
  static const tagPaperKind s_PaperKinds[PAPER_KIND_COUNT];
  // The list entry of a paper code: the first of the sixteen sized kinds with that code, or
  // "自定义大小" for any other code.
  static int PaperIndexOfCode(int nCode);

  explicit CPageSetupDlg(CWnd* pParent = nullptr);

  int m_bMirrorMargins;  // passed through ("对称页边距(&I)")
  int m_nPaperCode;      // the paper code; while the dialog runs, the entry of the list
  int m_nOrientation;    // 0 portrait, 1 landscape
  int m_nTopMargin;      // 0.01 mm
  int m_nBottomMargin;
  int m_nLeftMargin;
  int m_nRightMargin;
  int m_nWidth;
  int m_nHeight;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  afx_msg void OnPaperChanged();
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinHeight(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinTop(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinBottom(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinLeft(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinRight(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // Refuses the page with message nIDS and puts the focus on the field nIDC.
  void Refuse(UINT nIDS, int nIDC);
  // Writes a length of 0.01 mm into a field as millimetres.
  void ShowLength(int nIDC, int nHundredths);
};
