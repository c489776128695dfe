// "图形选项": the drawing options. Whether hints are shown while an object is resized and while
// a selected object has the focus, the angle step a line snaps to with Shift held, and the pen
// (colour and width) new objects draw with. The dialog opens on the program's options; after
// OK it has stored the default pen itself, and the caller takes the angle step and the hint
// flags from its members.
#pragma once

#include "editor/properties/comboboxline.h"
#include "platform/app/dialog.h"
#include "uilib/controls/kitcolorbutton.h"

enum : int {
  IDC_OPTION_RESIZE_HINTS = 1318,
  IDC_OPTION_FOCUS_HINTS = 1319,
  IDC_OPTION_SHIFT_ANGLE = 1320,
  IDC_OPTION_LINE_COLOR = 1047,
  IDC_OPTION_LINE_WIDTH = 1049,
};

class COptionDrawObjectDialog : public CDialog {
 public:
  enum : int { ANGLE_STEP_COUNT = 9 };
  // The angle steps of the list in degrees.
  static const int s_AngleSteps[ANGLE_STEP_COUNT];
  // The list entry of an angle step; the last entry for a step the list does not hold.
  static int AngleStepIndex(int nDegrees);

  explicit COptionDrawObjectDialog(CWnd* pParent = nullptr);

  int m_bShowResizeHints;
  int m_bShowFocusHints;
  int m_nShiftAngle;  // the list entry while the dialog runs; the step in degrees after OK

  CKitColorButton m_btnColor;
  CComboBoxLineWidth m_cbWidth;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
};
