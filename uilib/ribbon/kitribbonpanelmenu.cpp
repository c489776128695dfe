/*
 * Hosts a ribbon panel, a list of buttons or a gallery palette inside a popup menu window. Each
 * constructor passes its content to the embedded m_wndRibbonBar, and the popup then works through
 * that bar and its m_pPanel, which several methods check for null. Input arrives in WindowProc:
 * keys and the wheel go to the bar, mouse presses go to the base class first, and the two
 * accessibility messages are answered from the bar and the panel.
 */
#include "uilib/ribbon/kitribbonpanelmenu.h"

#include "platform/win/menu.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitbaseribbonelement.h"
#include "uilib/ribbon/kitribbonpalettebutton.h"
#include "uilib/ribbon/kitribbonpanel.h"

IMPLEMENT_DYNAMIC(CKitRibbonPanelMenu, CKitPopupMenu)

CKitRibbonPanelMenu::CKitRibbonPanelMenu() : CKitPopupMenu(m_wndRibbonBar) {}

// The base class is initialized before m_wndRibbonBar, so it receives a reference to a bar that is
// not constructed yet and must not use it during its own construction.
CKitRibbonPanelMenu::CKitRibbonPanelMenu(CKitRibbonPanel* pPanel) : CKitPopupMenu(m_wndRibbonBar), m_wndRibbonBar(pPanel) {}

CKitRibbonPanelMenu::CKitRibbonPanelMenu(CKitRibbonBar* pRibbonBar,
                                         const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                                         BOOL bIsToolbarMode)
    : CKitPopupMenu(m_wndRibbonBar), m_wndRibbonBar(pRibbonBar, arButtons, bIsToolbarMode) {}

CKitRibbonPanelMenu::CKitRibbonPanelMenu(CKitRibbonPaletteButton* pPalette)
    : CKitPopupMenu(m_wndRibbonBar), m_wndRibbonBar(pPalette) {
  EnableScrolling(TRUE);
  if (pPalette == nullptr || !pPalette->m_bMenuResizable || m_wndRibbonBar.m_pPanel == nullptr) return;
  CSize size = m_wndRibbonBar.m_pPanel->GetPaletteMenuSize();
  if (size.cx <= 0 || size.cy <= 0) return;
  // A virtual call made in a constructor resolves to this class's GetBorderSize, which reads the
  // bar's m_bIsMenuMode; the bar is already constructed here.
  const int nBorder = GetBorderSize();
  // The palette size excludes the border, so it is added on both sides: 200 x 120 with a border of
  // 4 becomes 208 x 128.
  size += CSize(2 * nBorder, 2 * nBorder);
  if (pPalette->m_bMenuResizeVertOnly)
    EnableVertResize(size.cy);
  else
    EnableResize(size);
}

CKitRibbonPanelMenu::~CKitRibbonPanelMenu() {
  if (m_wndRibbonBar.GetSafeHwnd() != nullptr) m_wndRibbonBar.DestroyWindow();
}

BOOL CKitRibbonPanelMenu::CloseWithParent() {
  return m_wndRibbonBar.m_pPanel != nullptr && m_wndRibbonBar.m_pPanel->IsMainPanel();
}

// A Win32 menu mirroring the panel's elements, for accessibility clients.
BOOL CKitRibbonPanelMenu::CreateAccessibleMenu() {
  CKitRibbonPanel* pPanel = m_wndRibbonBar.m_pPanel;
  if (pPanel == nullptr) return FALSE;
  HMENU hMenu = ::CreatePopupMenu();
  if (hMenu == nullptr) return FALSE;
  CObList lstElements;
  pPanel->GetElements(lstElements);
  for (POSITION pos = lstElements.GetHeadPosition(); pos != nullptr;) {
    auto* pElement = static_cast<CKitBaseRibbonElement*>(lstElements.GetNext(pos));
    if (pElement->IsSeparator())
      ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    else
      ::AppendMenu(hMenu, MF_STRING, pElement->GetID(), pElement->GetLabel());
  }
  // The old menu is destroyed only once its replacement is filled, so a failed CreatePopupMenu
  // leaves the previous one in place.
  if (m_hAccessibleMenu != nullptr) ::DestroyMenu(m_hAccessibleMenu);
  m_hAccessibleMenu = hMenu;
  return TRUE;
}

BOOL CKitRibbonPanelMenu::IsScrollUpAvailable() { return m_wndRibbonBar.GetOffset() > 0; }

BOOL CKitRibbonPanelMenu::IsScrollDownAvailable() {
  return m_wndRibbonBar.m_pPanel == nullptr || m_wndRibbonBar.m_pPanel->m_bScrollNeeded;
}

int CKitRibbonPanelMenu::GetBorderSize() const {
  if (m_wndRibbonBar.m_bIsMenuMode) return CKitPopupMenu::GetBorderSize();
  return CKitVisualManager::GetInstance()->GetRibbonMenuShadowDepth();
}

LRESULT CKitRibbonPanelMenu::AccHitTest(CPoint ptScreen) {
  if (GetSafeHwnd() == nullptr) return -1;
  ScreenToClient(&ptScreen);
  return m_wndRibbonBar.HitTestIndex(ptScreen);
}

// Returns -1 when no element matches the index, otherwise the combined flags: an element both
// checked and disabled gives 0x50000.
LRESULT CKitRibbonPanelMenu::AccGetState(int nIndex) {
  CKitRibbonPanel* pPanel = m_wndRibbonBar.m_pPanel;
  if (pPanel == nullptr || nIndex < 0) return -1;
  CKitBaseRibbonElement* pElement = pPanel->GetElement(nIndex);
  if (pElement == nullptr) return -1;
  LRESULT lState = 0;
  if (pElement->IsChecked()) lState |= 0x10000;
  if (pElement->IsDisabled()) lState |= 0x40000;
  return lState;
}

LRESULT CKitRibbonPanelMenu::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // The casts to short keep the sign, since screen coordinates can be negative on a monitor left
  // of or above the primary one: 0xFFF6 becomes -10.
  if (message == AccHitTestMessage())
    return AccHitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
  if (message == AccGetStateMessage()) return AccGetState((int)wParam);
  switch (message) {
    case WM_KEYDOWN:
      // A key the bar does not handle falls through to the base class.
      if (m_wndRibbonBar.OnKey((UINT)wParam)) return 0;
      break;
    case WM_MOUSEWHEEL:
      // The wheel delta is signed too: one notch towards the user arrives as 0xFF88, which is
      // -120.
      m_wndRibbonBar.OnWheel((short)HIWORD(wParam));
      return TRUE;
    case WM_LBUTTONDOWN: {
      // The base class handles the press first and its result is kept, because a main panel is
      // also given the click before returning.
      const LRESULT lResult = CKitPopupMenu::WindowProc(message, wParam, lParam);
      CKitRibbonPanel* pPanel = m_wndRibbonBar.m_pPanel;
      if (pPanel != nullptr && pPanel->IsMainPanel())
        pPanel->OnLButtonDown(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
      return lResult;
    }
    default:
      break;
  }
  return CKitPopupMenu::WindowProc(message, wParam, lParam);
}
