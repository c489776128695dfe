// CTableBiasHeadDialog: "斜线表头", the diagonal header of a table cell: whether the cell has
// one, which of the five kinds (one to three lines from a corner), its up to four labels, the
// labels' font and the lines' pen. Labels a kind does not show are emptied on OK.
#pragma once

#include "model/descriptors.h"
#include "model/styles.h"
#include "platform/app/dialog.h"

struct tagBiasHead;

enum : int {
  IDC_BIAS_DEFINE = 1063,
  IDC_BIAS_KIND_FIRST = 1519,  // 1519 ... 1523: "样式一" ... "样式五"
  IDC_BIAS_KIND_LAST = 1523,
  IDC_BIAS_FONT = 1070,
  IDC_BIAS_LINE = 1071,
};

class CTableBiasHeadDialog : public CDialog {
 public:
  // From the cell's head, or (null) kind 0, empty labels, the default font and line.
  explicit CTableBiasHeadDialog(const tagBiasHead* pHead, CWnd* pParent = nullptr);

  // The number of labels a kind shows (2, 3, 3, 3, 4).
  static int LabelCount(int nKind);
  // The caption of label nLabel (0 to 3) of a kind.
  static LPCSTR LabelCaption(int nKind, int nLabel);

  BOOL m_bDefine;      // set in a new dialog
  int m_nKind;         // 0 to 4
  CString m_strText[4];
  CFontDescr m_Font;
  tagLineStyle m_Line;

  // The label edits and their captions, in label order.
  static const int kEditIds[4];
  static const int kCaptionIds[4];

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnStyleChanged();
  afx_msg void OnSetFont();
  afx_msg void OnSetLine();
  DECLARE_MESSAGE_MAP()
};
