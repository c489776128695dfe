/*
 * Lets the user edit the drawing options, starting from the program's global values. The
 * constructor copies the hint flags and turns the angle step into a list entry, DoDataExchange
 * moves these members to and from the controls, and OnOK turns the entry back into degrees. The
 * pen has no member of its own: OnInitDialog reads g_DefaultObjectPen and OnOK writes straight to
 * it.
 */
#include "editor/dialogs/optiondrawobjectdialog.h"

#include "editor/properties/objectperpertysheet.h"
#include "editor/properties/propertyline.h"
#include "model/geometry.h"
#include "platform/app/ddx.h"
#include "resources/resource.h"

const int COptionDrawObjectDialog::s_AngleSteps[ANGLE_STEP_COUNT] = {1, 3, 5, 10, 15, 30, 45, 60, 90};

namespace {
constexpr int kOptionWidthCount = (int)(sizeof g_LineWidths / sizeof g_LineWidths[0]);
}  // namespace

int COptionDrawObjectDialog::AngleStepIndex(int nDegrees) {
  // The last entry needs no test because it is also the result when nothing matches: 45 gives 6,
  // while 90 and 7 both give 8.
  for (int i = 0; i < ANGLE_STEP_COUNT - 1; ++i)
    if (s_AngleSteps[i] == nDegrees) return i;
  return ANGLE_STEP_COUNT - 1;
}

COptionDrawObjectDialog::COptionDrawObjectDialog(CWnd* pParent)
    : CDialog(IDD_OPTION_DRAW_OBJECT, pParent),
      m_bShowResizeHints(g_bShowResizeHints != 0),
      m_bShowFocusHints(g_bShowFocusHints != 0),
      m_nShiftAngle(AngleStepIndex(g_nShiftAngleStep)) {}

void COptionDrawObjectDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_OPTION_RESIZE_HINTS, m_bShowResizeHints);
  DDX_Check(pDX, IDC_OPTION_FOCUS_HINTS, m_bShowFocusHints);
  DDX_CBIndex(pDX, IDC_OPTION_SHIFT_ANGLE, m_nShiftAngle);
  DDX_Control(pDX, IDC_OPTION_LINE_COLOR, m_btnColor);
  DDX_Control(pDX, IDC_OPTION_LINE_WIDTH, m_cbWidth);
}

BOOL COptionDrawObjectDialog::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_btnColor and m_cbWidth; they can't be
  // filled before that.
  CDialog::OnInitDialog();
  // The default pen has no automatic colour: it is always a colour of its own.
  CObjectPerpertySheet::SetupColorButton(m_btnColor, FALSE, g_DefaultObjectPen.m_crColor);
  m_cbWidth.FillItems(kOptionWidthCount);
  m_cbWidth.SetCurSel(CPropertyLine::LineWidthIndexOf(g_DefaultObjectPen.m_nWidth));
  return TRUE;
}

void COptionDrawObjectDialog::OnOK() {
  if (!UpdateData(TRUE)) return;
  // With no entry selected (-1) the program's current step is kept; entry 4 becomes 15 degrees.
  m_nShiftAngle =
      m_nShiftAngle >= 0 && m_nShiftAngle < ANGLE_STEP_COUNT ? s_AngleSteps[m_nShiftAngle] : (int)g_nShiftAngleStep;
  g_DefaultObjectPen.m_crColor = CObjectPerpertySheet::OpaqueArgbFromColorRef(m_btnColor.GetColor());
  const int nWidth = m_cbWidth.GetCurSel();
  if (nWidth >= 0 && nWidth < kOptionWidthCount) g_DefaultObjectPen.m_nWidth = g_LineWidths[nWidth];
  // Ends the dialog directly, since MFC's CDialog::OnOK runs UpdateData again and would put the
  // list entry back over the degrees.
  EndDialog(IDOK);
}
