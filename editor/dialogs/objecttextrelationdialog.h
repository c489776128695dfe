// "排版格式": how an object stands to the text around it (in the text flow, in front of or
// behind the text, or floating with the text wrapped around it), with the distances kept to
// the text. Constructed with the object's layout mode; after OK m_nLayoutMode holds the
// chosen one.
#pragma once

#include "platform/app/dialog.h"

enum : int {
  IDC_WRAP_INLINE = 1054,
  IDC_WRAP_IN_FRONT = 1055,
  IDC_WRAP_BEHIND = 1056,
  IDC_WRAP_TOP_BOTTOM = 1057,
  IDC_WRAP_BOTH = 1058,
  IDC_WRAP_LEFT = 1059,
  IDC_WRAP_RIGHT = 1061,
  IDC_WRAP_DIST_LEFT = 1004,
  IDC_WRAP_DIST_RIGHT = 1006,
  IDC_WRAP_DIST_TOP = 1008,
  IDC_WRAP_DIST_BOTTOM = 1011,
  IDC_WRAP_DIST_BASELINE = 1014,
  IDC_WRAP_FOLLOW_TEXT = 1063,
};

class CObjectTextRelationDialog : public CDialog {
 public:
  explicit CObjectTextRelationDialog(int nLayoutMode, CWnd* pParent = nullptr);

  // The radio of a layout mode in the dialog's order (-1 for a mode it does not offer), and
  // the layout mode of a radio.
  static int RadioOfLayoutMode(int nLayoutMode);
  static int LayoutModeOfRadio(int nRadio);

  int m_nLayoutMode;
  double m_dLeft;  // distances to the text in millimetres
  double m_dRight;
  double m_dTop;
  double m_dBottom;
  double m_dBaseline;
  int m_bFollowText;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnWrapClicked();
  DECLARE_MESSAGE_MAP()
};
