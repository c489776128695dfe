// CKitCalculatorPopup: the calculator's popup, its tear-off bar and the edit's popup maker.
#include "uilib/toolbars/menu/kitcalculatorpopup.h"

#include "uilib/controls/kitedit.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Puts a calculator into a popup menu window, either for an edit control or for another owner that
// constructs it. A static initializer stores a maker function in CKitEdit, so the edit reaches the
// popup through a pointer. The maker builds the popup, and OnCreate then makes the calculator bar
// as its child. CreateTearOffBar copies the calculator's state into a new bar that has no owner.
IMPLEMENT_DYNAMIC(CKitCalculatorPopup, CKitPopupMenu)

BEGIN_MESSAGE_MAP(CKitCalculatorPopup, CKitPopupMenu)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// Opens the edit's calculator with its left edge at the point.
CWnd* CreateEditCalculatorPopup(CKitEdit* pEdit, double dValue, const CStringList& lstExtra, CPoint ptScreen) {
  auto* pPopup = new CKitCalculatorPopup(dValue, 0, pEdit);
  if (!lstExtra.IsEmpty()) pPopup->GetCalculator()->SetExtraCommands(lstExtra);
  // A popup that fails to open deletes itself.
  if (!pPopup->Create(pEdit, ptScreen.x, ptScreen.y, nullptr, TRUE)) return nullptr;
  // The window must exist before it can take the focus or report its rectangle, so these steps
  // follow Create.
  pPopup->GetCalculator()->SetFocus();
  CRect rectPopup;
  pPopup->GetWindowRect(&rectPopup);
  pPopup->UpdateShadow(&rectPopup);
  return pPopup;
}

// The library edit opens this popup from the start.
const bool g_bCalculatorPopupInstalled = [] {
  CKitEdit::m_pfnCreateCalculatorPopup = &CreateEditCalculatorPopup;
  return true;
}();
}  // namespace

// The base is constructed before m_wndCalculator, so it may keep the reference but must not use
// the bar yet.
CKitCalculatorPopup::CKitCalculatorPopup(double dblValue, UINT uiCommandID, CKitCalculatorOwner* pOwner)
    : CKitPopupMenu(m_wndCalculator), m_wndCalculator(dblValue, uiCommandID, pOwner) {
  (void)g_bCalculatorPopupInstalled;
}

CKitCalculatorPopup::~CKitCalculatorPopup() = default;

int CKitCalculatorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  DWORD dwStyle = WS_CHILD | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
  // Until the opening animation is done the bar starts hidden, except in customize mode.
  if (m_bAnimationIsDone || g_bKitToolbarCustomizeMode) dwStyle |= WS_VISIBLE;
  if (!m_wndCalculator.Create(this, dwStyle, 1)) return -1;
  m_wndCalculator.SetOwner(GetParent());
  m_wndCalculator.SetBarStyle(m_wndCalculator.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  ActivatePopupMenu(GetTopLevelFrame(), this);
  RecalcLayout();
  return 0;
}

CKitControlBar* CKitCalculatorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) {
  const CKitCalculator& src = m_wndCalculator;
  // The null owner detaches the new bar from the edit; operand, memory and displayed text are
  // copied so that a calculation in progress carries over.
  auto* pBar = new CKitCalculator(src.m_dblValue, src.m_uiCommandID, nullptr);
  pBar->m_lstExtraCommands.RemoveAll();
  for (POSITION pos = src.m_lstExtraCommands.GetHeadPosition(); pos != nullptr;)
    pBar->m_lstExtraCommands.AddTail(src.m_lstExtraCommands.GetNext(pos));
  pBar->m_dblFirstOperand = src.m_dblFirstOperand;
  pBar->m_dblMemory = src.m_dblMemory;
  pBar->m_strValue = src.m_strValue;
  if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_HIDE_INPLACE, uiID)) {
    delete pBar;
    return nullptr;
  }
  pBar->SetWindowText(lpszName);
  pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}
