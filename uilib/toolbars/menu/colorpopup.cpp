// CColorPopup: the colour popup, its tear-off bar and the dialog colour button's popup maker.
#include "uilib/toolbars/menu/colorpopup.h"

#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

// Hosts a colour bar inside a popup menu window. One constructor serves a colour menu button and
// the other a dialog's colour button; both only configure the embedded bar, whose window OnCreate
// makes once the popup frame exists. A static initialiser hands the dialog button a function that
// builds, opens and places such a popup, so that button needs no direct call into this class.
// Tearing off copies the bar, palette included, into an independent toolbar.
IMPLEMENT_DYNAMIC(CColorPopup, CKitPopupMenu)

BEGIN_MESSAGE_MAP(CColorPopup, CKitPopupMenu)
  ON_WM_CREATE()
END_MESSAGE_MAP()

namespace {
// Opens the colour button's popup at the bottom-left corner of its window.
CWnd* CreateColorButtonPopup(CKitColorButton* pButton, const CRect& rectScreen) {
  CList<COLORREF, COLORREF> lstDocColors;
  for (POSITION pos = pButton->GetDocColors().GetHeadPosition(); pos != nullptr;)
    lstDocColors.AddTail(pButton->GetDocColors().GetNext(pos));
  auto* pPopup = new CColorPopup(pButton, pButton->GetColors(), pButton->GetColor(), pButton->GetAutomaticText(),
                                 pButton->GetOtherText(), pButton->GetDocColorsText(), lstDocColors,
                                 pButton->m_nColumns, pButton->GetAutomaticColor());
  // Must be set before Create: OnCreate reads the flag while the window is being made and refuses
  // to open in customize mode without it.
  pPopup->m_bEnabledInCustomizeMode = pButton->m_bEnabledInCustomizeMode;
  // A popup that fails to open deletes itself.
  if (!pPopup->Create(pButton, rectScreen.left, rectScreen.bottom, nullptr, pButton->m_bEnabledInCustomizeMode))
    return nullptr;
  if (pButton->m_bEnabledInCustomizeMode) pPopup->GetColorBar()->m_bInternal = TRUE;
  CRect rectPopup;
  pPopup->GetWindowRect(&rectPopup);
  pPopup->UpdateShadow(&rectPopup);
  if (pButton->m_bAutoSetFocus) pPopup->GetColorBar()->SetFocus();
  return pPopup;
}

// The dialog colour button opens this popup from the start.
const bool g_bPopupInstalled = [] {
  CKitColorButton::m_pfnCreatePopup = &CreateColorButtonPopup;
  return true;
}();
}  // namespace

CColorPopup::CColorPopup(const CArray<COLORREF, COLORREF>& colors, COLORREF color, LPCSTR lpszAutoColor,
                         LPCSTR lpszOtherColor, LPCSTR lpszDocColors, const CList<COLORREF, COLORREF>& lstDocColors,
                         int nColumns, int nHorzDockRows, int nVertDockColumns, COLORREF colorAutomatic,
                         UINT uiCommandID, BOOL bStdColorDlg)
    : CKitPopupMenu(m_wndColorBar),
      m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns,
                    nHorzDockRows, nVertDockColumns, colorAutomatic, uiCommandID, nullptr) {
  (void)g_bPopupInstalled;
  m_wndColorBar.m_bStdColorDlg = bStdColorDlg;
}

// The base class is constructed before m_wndColorBar, so at that moment the reference it receives
// may be stored but not used. This form passes -1 for the dock rows, the dock columns and the
// command ID, and ties the bar to the button instead.
CColorPopup::CColorPopup(CKitColorButton* pParentBtn, const CArray<COLORREF, COLORREF>& colors, COLORREF color,
                         LPCSTR lpszAutoColor, LPCSTR lpszOtherColor, LPCSTR lpszDocColors,
                         const CList<COLORREF, COLORREF>& lstDocColors, int nColumns, COLORREF colorAutomatic)
    : CKitPopupMenu(m_wndColorBar),
      m_wndColorBar(colors, color, lpszAutoColor, lpszOtherColor, lpszDocColors, lstDocColors, nColumns, -1, -1,
                    colorAutomatic, (UINT)-1, pParentBtn) {}

CColorPopup::~CColorPopup() = default;

int CColorPopup::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Returning -1 from WM_CREATE makes the window creation fail, so this check comes before any
  // child window exists.
  if (g_bKitToolbarCustomizeMode && !m_bEnabledInCustomizeMode) return -1;
  // Calls the mini frame's handler directly, passing over CKitPopupMenu, so the bar has to be
  // created, given an owner and activated here.
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  DWORD dwStyle = WS_CHILD | CBRS_GRIPPER | CBRS_HIDE_INPLACE;
  // While the opening animation is still to run the bar starts hidden; customize mode shows it at
  // once.
  if (m_bAnimationIsDone || g_bKitToolbarCustomizeMode) dwStyle |= WS_VISIBLE;
  if (!m_wndColorBar.Create(this, dwStyle, 1, nullptr)) return -1;
  m_wndColorBar.SetBarStyle(m_wndColorBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  m_wndColorBar.SetOwner(GetParent());
  ActivatePopupMenu(GetTopLevelFrame(), this);
  RecalcLayout();
  return 0;
}

// Returns null when there is no parent menu button, since the new bar takes its command ID from
// it, and also when the window cannot be created, after deleting the copy. On success the caller
// receives the new bar.
CKitControlBar* CColorPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) {
  if (m_pParentBtn == nullptr) return nullptr;
  auto* pBar = new CKitColorBar(m_wndColorBar, m_pParentBtn->m_nID);
  if (!pBar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_HIDE_INPLACE, uiID, nullptr)) {
    delete pBar;
    return nullptr;
  }
  pBar->SetWindowText(lpszName);
  pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
  pBar->EnableDocking(CBRS_ALIGN_ANY);
  return pBar;
}
