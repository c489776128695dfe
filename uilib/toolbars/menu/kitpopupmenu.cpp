// The popup menu window: creation and filling, asking the frame, placing the window and its items
// through its layout, painting the frame, the shadow and the animation, closing the chain,
// commands, keys, scrolling, showing all commands, tear-off, resizing and the accessibility messages.
#include "uilib/toolbars/menu/kitpopupmenu.h"

#include <algorithm>

#include "platform/app/afxmsg.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/menu.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/commands/menuhash.h"
#include "uilib/commands/menusound.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/toolbars/menu/kitmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenukeys.h"
#include "uilib/toolbars/menu/kitpopupmenutearoff.h"
#include "uilib/toolbars/menu/kitshowallbutton.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

// Runs a drop-down menu as a small top-most frame window around an item bar. Create makes the
// window, whose OnCreate calls InitMenuBar to fill the bar, ask the frame and place everything;
// RecalcLayout hands measurements to m_layout and applies its answer. Popups form a chain through
// m_pParentBtn, and OnDestroy either leaves the parent popup open or closes it too. The object
// deletes itself once its window is gone, so code that closes a popup must not touch it
// afterwards. Timers drive the opening animation and the scrolling.
IMPLEMENT_SERIAL(CKitPopupMenu, CMiniFrameWnd, VERSIONABLE_SCHEMA | 1)

KitPopupMenuFrameHooks g_KitPopupMenuFrameHooks;
KitPopupMenuRibbonHooks g_KitPopupMenuRibbonHooks;

CKitPopupMenu::ANIMATION_TYPE CKitPopupMenu::s_AnimationType = CKitPopupMenu::NO_ANIMATION;
// Milliseconds between two animation ticks, and the unit in which OnTimer turns elapsed time into
// steps.
UINT CKitPopupMenu::s_AnimationSpeed = 15;
// UpdateAllShadows starts here and follows GetParentPopupMenu outwards, so a popup that is
// destroyed must be taken out of here.
CKitPopupMenu* CKitPopupMenu::s_pActivePopupMenu = nullptr;
// Set by ShowAllCommands and cleared when a popup without a parent button is destroyed; a popup
// with a parent button leaves it alone when it closes.
BOOL CKitPopupMenu::s_bShowAllCommands = FALSE;
UINT CKitPopupMenu::s_uiLastTrackCommand = 0;

namespace {
const UINT g_msgAccHitTest = ::RegisterWindowMessageA("KITM_ACCHITTEST");
const UINT g_msgAccGetState = ::RegisterWindowMessageA("KITM_ACCGETSTATE");
}  // namespace

BEGIN_MESSAGE_MAP(CKitPopupMenu, CMiniFrameWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_SHOWWINDOW()
  ON_WM_ACTIVATEAPP()
  ON_WM_TIMER()
  ON_WM_SETCURSOR()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEWHEEL()
  ON_WM_VSCROLL()
  ON_WM_KEYDOWN()
  ON_WM_ERASEBKGND()
  ON_WM_NCHITTEST()
  ON_WM_NCLBUTTONDOWN()
  ON_MESSAGE(WM_GETOBJECT, &CKitPopupMenu::OnGetObject)
  ON_REGISTERED_MESSAGE(g_msgAccHitTest, &CKitPopupMenu::OnAccHitTest)
  ON_REGISTERED_MESSAGE(g_msgAccGetState, &CKitPopupMenu::OnAccGetState)
END_MESSAGE_MAP()

namespace {

CKitVisualManager* PopupMenuLook() { return CKitVisualManager::GetInstance(); }

CKitVisualManager* PopupLayoutLook() { return CKitVisualManager::GetInstance(); }

// What the XP looks ask about the button that opened a popup: its rectangle in the popup's
// window coordinates, so that the border leaves the joint with the button open.
BOOL GetMenuOpener(CKitPopupMenu* pMenu, KitLookMenuOpener* pOpener) {
  // FALSE means there is no joint to leave open: no window, no button in a bar, or a button whose
  // border is not connected to the menu.
  if (pMenu == nullptr || pOpener == nullptr || pMenu->GetSafeHwnd() == nullptr) return FALSE;
  CKitToolbarMenuButton* pButton = pMenu->GetParentButton();
  if (pButton == nullptr || pButton->GetParentWnd() == nullptr || !pButton->HasConnectedMenuBorder()) return FALSE;
  CWnd* pBar = pButton->GetParentWnd();
  pOpener->bBarIsMenuBar = dynamic_cast<CKitPopupMenuBar*>(pBar) != nullptr;
  pOpener->bFromToolbarButton = !pOpener->bBarIsMenuBar;
  CRect rect = pButton->Rect();
  pBar->ClientToScreen(&rect);
  CRect rectWindow;
  pMenu->GetWindowRect(&rectWindow);
  // The button's rectangle may lie partly outside the popup: a button from (300, 40) to (350, 60)
  // and a popup at (300, 59) give (0, -19) to (50, 1).
  rect.OffsetRect(-rectWindow.left, -rectWindow.top);
  pOpener->rectButton = rect;
  pOpener->bRTL = (pMenu->GetExStyle() & WS_EX_LAYOUTRTL) != 0;
  if (auto* pLookBar = dynamic_cast<CKitLookBar*>(pBar)) pOpener->dwBarAlignment = pLookBar->GetBarStyle() & 0xF000;
  return TRUE;
}

const bool g_bHooksInstalled = [] {
  g_KitVisualManagerXPHooks.pfnGetMenuOpener = &GetMenuOpener;
  return true;
}();

}  // namespace

UINT CKitPopupMenu::AccHitTestMessage() { return g_msgAccHitTest; }

UINT CKitPopupMenu::AccGetStateMessage() { return g_msgAccGetState; }

UINT CKitPopupMenu::GetObjectMessage() {
  static const UINT msg = ::RegisterWindowMessageA("KITM_GETOBGECT");
  return msg;
}

// The own bar is not constructed yet when its reference is passed on, so the other constructor may
// bind it in its initialiser list but must not call it there; by the time that constructor's body
// runs, the members exist.
CKitPopupMenu::CKitPopupMenu() : CKitPopupMenu(m_wndOwnMenuBar) {}

CKitPopupMenu::CKitPopupMenu(CKitPopupMenuBar& menuBar) : m_wndMenuBar(menuBar) {
  (void)g_bHooksInstalled;
  // Blending needs more than 8 bits a pixel: on a palette display fade is switched off for good.
  if (GetAnimationType() == FADE) {
    CWindowDC dc(nullptr);
    if (dc.GetDeviceCaps(BITSPIXEL) <= 8) s_AnimationType = NO_ANIMATION;
  }
  m_bAnimationIsDone = GetAnimationType() == NO_ANIMATION;
  m_layout.SetScrollButtonHeight(CKitMenuGlyphs::m_nGlyphHeight + 2 * GetBorderSize());
}

CKitPopupMenu::~CKitPopupMenu() {
  // Only a popup told to own its menu destroys it, and IsMenu skips a handle that no longer names
  // a menu.
  if (m_bAutoDestroy && m_hMenu != nullptr && ::IsMenu(m_hMenu)) ::DestroyMenu(m_hMenu);
  m_hMenu = nullptr;
  DestroyAccessibleMenu();
  if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
}

// Resolves the system default into fade, slide or none from the system's settings: both flags on
// give FADE, menuAnimation alone gives SLIDE. With bNoSystem the caller gets the stored value,
// which may be SYSTEM_DEFAULT_ANIMATION itself.
CKitPopupMenu::ANIMATION_TYPE CKitPopupMenu::GetAnimationType(BOOL bNoSystem) {
  if (s_AnimationType == SYSTEM_DEFAULT_ANIMATION && !bNoSystem) {
    const CKitGlobalData& data = KitGlobalData();
    if (data.menuAnimation && data.menuFade) return FADE;
    if (data.menuAnimation) return SLIDE;
    return NO_ANIMATION;
  }
  return s_AnimationType;
}

int CKitPopupMenu::GetBorderSize() const { return PopupMenuLook()->GetMenuShadowDepth(); }

BOOL CKitPopupMenu::IsRTL() const { return GetSafeHwnd() != nullptr && (GetExStyle() & WS_EX_LAYOUTRTL) != 0; }

// Tries the window's parent, then its owner, and climbs from there in search of a frame that is no
// popup; the application's main window is the last resort. The answer can be null, so callers test
// it.
CFrameWnd* CKitPopupMenu::GetTopLevelFrame() const {
  CWnd* pParent = CWnd::FromHandle(::GetParent(GetSafeHwnd()));
  if (pParent == nullptr) pParent = GetOwner();
  CFrameWnd* pFrame = nullptr;
  if (pParent != nullptr) {
    pFrame = dynamic_cast<CFrameWnd*>(pParent);
    if (pFrame == nullptr || dynamic_cast<CKitPopupMenu*>(pFrame) != nullptr) pFrame = pParent->GetTopLevelFrame();
  }
  // A popup is a frame itself: the chain's frame is the first one that is not a popup.
  while (pFrame != nullptr && dynamic_cast<CKitPopupMenu*>(pFrame) != nullptr) {
    CWnd* pOwner = pFrame->GetOwner();
    pFrame = pOwner != nullptr ? pOwner->GetTopLevelFrame() : nullptr;
    if (pFrame == pOwner && dynamic_cast<CKitPopupMenu*>(pFrame) != nullptr && pOwner == this) break;
  }
  if (pFrame == nullptr) pFrame = dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
  return pFrame;
}

// Null when no button opened the popup or the button stands in no popup's bar; that is how the
// code tells the outermost popup from a submenu.
CKitPopupMenu* CKitPopupMenu::GetParentPopupMenu() const {
  if (m_pParentBtn == nullptr) return nullptr;
  CKitPopupMenuBar* pBar = m_pParentBtn->GetParentMenuBar();
  return pBar != nullptr ? pBar->GetParentPopup() : nullptr;
}

CKitToolBar* CKitPopupMenu::GetParentToolBar() const {
  if (m_pParentBtn == nullptr) return nullptr;
  return dynamic_cast<CKitToolBar*>(m_pParentBtn->GetParentWnd());
}

CKitToolbarMenuButton* CKitPopupMenu::GetSelectedMenuButton() {
  return dynamic_cast<CKitToolbarMenuButton*>(m_wndMenuBar.GetButton(m_wndMenuBar.GetHighlighted()));
}

// Gives the bar and the button's rectangle in that bar's client coordinates, so callers convert it
// with ClientToScreen. On null the rectangle is left as the caller passed it.
CWnd* CKitPopupMenu::GetParentArea(CRect& rectParentBtn) {
  if (m_pParentBtn == nullptr || m_pParentBtn->GetParentWnd() == nullptr) return nullptr;
  CWnd* pWnd = m_pParentBtn->GetParentWnd();
  rectParentBtn = m_pParentBtn->Rect();
  return pWnd;
}

// ---- Items --------------------------------------------------------------------------------------

int CKitPopupMenu::InsertItem(const CKitToolbarMenuButton& button, int iInsertAt) {
  // The popup takes a copy made by the button's own runtime class, so a derived button stays what
  // it is and the caller keeps the original. The copy is freed here if the bar refuses it.
  auto* pItem = static_cast<CKitToolbarMenuButton*>(button.GetRuntimeClass()->CreateObject());
  if (pItem == nullptr) return -1;
  pItem->CopyFrom(button);
  const int nIndex = m_wndMenuBar.InsertButtonObject(pItem, iInsertAt);
  if (nIndex < 0) delete pItem;
  return nIndex;
}

int CKitPopupMenu::InsertSeparator(int iInsertAt) { return m_wndMenuBar.InsertSeparator(iInsertAt); }
BOOL CKitPopupMenu::RemoveItem(int iIndex) { return m_wndMenuBar.RemoveButton(iIndex); }
void CKitPopupMenu::RemoveAllItems() { m_wndMenuBar.RemoveAllButtons(); }
int CKitPopupMenu::GetMenuItemCount() const { return m_wndMenuBar.GetCount(); }
CKitToolbarMenuButton* CKitPopupMenu::GetMenuItem(int iIndex) const {
  return dynamic_cast<CKitToolbarMenuButton*>(m_wndMenuBar.GetButton(iIndex));
}

// ---- Creation -----------------------------------------------------------------------------------

BOOL CKitPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage) {
  // Needs the parent button, caption and alignment set beforehand, since OnCreate fills and places
  // the menu before CreateEx returns. On FALSE the object has deleted itself and the caller must
  // drop its pointer.
  PlayMenuSound(2);
  const LPCSTR lpszClass = AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorA(nullptr, IDC_ARROW),
                                               (HBRUSH)(COLOR_BTNFACE + 1), nullptr);
  m_hMenu = hMenu;
  // The pair (-1, -1) means that no position was given: the menu opens 5 pixels inside the
  // parent's client corner, so a corner at screen (200, 100) gives (205, 105). Without a parent
  // window it is the screen's origin.
  if (x == -1 && y == -1) {
    CPoint pt(0, 0);
    if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
      pWndParent->ClientToScreen(&pt);
      pt.Offset(5, 5);
    }
    x = pt.x;
    y = pt.y;
  }
  // m_ptLocation follows each layout, while m_ptLocationInitial keeps the wanted point for
  // ShowAllCommands to start from again.
  m_ptLocation = m_ptLocationInitial = CPoint(x, y);

  DWORD dwExStyle = 0;
  if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL)) {
    dwExStyle |= WS_EX_LAYOUTRTL;
    m_bDisableAnimation = TRUE;
    m_bAnimationIsDone = TRUE;
  }
  const BOOL bAnimate = GetAnimationType() != NO_ANIMATION && !g_bKitToolbarCustomizeMode && !m_bDisableAnimation;
  m_bAnimationIsDone = !bAnimate;

  CKitPopupMenuBar* pParentBar = dynamic_cast<CKitPopupMenuBar*>(pWndParent);
  CKitPopupMenu* pParentPopup = pParentBar != nullptr ? pParentBar->GetParentPopup() : nullptr;
  // A submenu takes over track mode and width limit from the popup it opens from, so that the
  // chain behaves as one.
  if (pParentPopup != nullptr) {
    m_bTrackMode = pParentPopup->m_bTrackMode;
    m_nMaxWidth = pParentPopup->m_nMaxWidth;
  }
  // Commands go to the parent window when the caller asks for that, else to the window the parent
  // popup reports to. PostCommand returns FALSE for a menu that has no such window.
  if (bOwnMessage)
    m_pMessageWnd = pWndParent;
  else if (pParentPopup != nullptr)
    m_pMessageWnd = pParentPopup->GetMessageWnd();

  m_iShadowSize = CKitToolBar::s_bMenuShadows && !g_bKitToolbarCustomizeMode ? PopupMenuLook()->m_nMenuShadowDepth : 0;
  m_bLocked = bLocked;

  // The owner: the parent's owner, else its parent, else the parent itself.
  CWnd* pOwner = nullptr;
  if (pWndParent != nullptr && pWndParent->GetSafeHwnd() != nullptr) {
    HWND hOwner = ::GetWindow(pWndParent->GetSafeHwnd(), GW_OWNER);
    if (hOwner == nullptr) hOwner = ::GetParent(pWndParent->GetSafeHwnd());
    pOwner = hOwner != nullptr ? CWnd::FromHandle(hOwner) : pWndParent;
  }
  DWORD dwStyle = WS_POPUP;
  if (!m_strCaption.IsEmpty()) dwStyle |= WS_CAPTION | WS_SYSMENU;

  // If OnCreate fails, the window is destroyed while CreateEx is still running. The flag stops
  // PostNcDestroy from deleting the object then, which leaves the code below something to work on;
  // it also keeps a refusing frame from closing the popup inside ActivatePopupMenu.
  m_bCreating = TRUE;
  // Named through a member pointer: with the framework's CreateEx and its default parameter in
  // view, a plain call is ambiguous.
  BOOL (CMiniFrameWnd::*pfnCreateEx)(DWORD, LPCSTR, LPCSTR, DWORD, const RECT&, CWnd*, UINT) = &CMiniFrameWnd::CreateEx;
  const BOOL bCreated = (this->*pfnCreateEx)(dwExStyle, lpszClass, m_strCaption, dwStyle, CRect(x, y, x, y), pOwner, 0);
  m_bCreating = FALSE;
  if (!bCreated || GetSafeHwnd() == nullptr) {
    // The button must forget a popup that never came to be.
    if (m_pParentBtn != nullptr) m_pParentBtn->ClearPopupMenu();
    if (GetSafeHwnd() != nullptr) DestroyWindow();
    delete this;
    return FALSE;
  }

  if (m_bRightAlign) {
    CRect rectWnd;
    GetWindowRect(&rectWnd);
    // The given x is the right edge here: with x = 300 and a window 120 wide the left edge becomes
    // 181, so the last column lies on 300. The new point also becomes the initial one, or
    // ShowAllCommands would start from the unshifted one.
    m_ptLocation.x -= rectWnd.Width() - 1;
    m_ptLocationInitial = m_ptLocation;
    RecalcLayout();
  }
  m_wndMenuBar.m_bLocked = bLocked;
  m_wndMenuBar.m_bDropDownListMode = m_bShowScrollBar;

  if (bAnimate) {
    // The animation starts from the size chosen here and OnTimer makes it grow: UNFOLD starts from
    // one cell, SLIDE from one row at full width, and other kinds from the full size.
    m_AnimSize = CSize(m_layout.GetFinalSize().cx + m_iShadowSize, m_layout.GetFinalSize().cy + m_iShadowSize);
    if (GetAnimationType() == UNFOLD)
      m_AnimSize = CSize(m_wndMenuBar.GetColumnWidth(), m_wndMenuBar.GetRowHeight());
    else if (GetAnimationType() == SLIDE)
      m_AnimSize.cy = m_wndMenuBar.GetRowHeight();
    // The item bar is a child window and would show whole at once, so it stays hidden until
    // OnTimer ends the animation.
    m_wndMenuBar.ShowWindow(SW_HIDE);
    SetTimer(kTimerAnimation, s_AnimationSpeed, nullptr);
    m_ullAnimStart = ::GetTickCount64();
  }
  if (CFrameWnd* pTop = GetTopLevelFrame())
    if (pTop->GetSafeHwnd() != nullptr) pTop->UpdateWindow();
  if (m_iShadowSize == 0 && GetAnimationType() == FADE) m_AnimSize = m_layout.GetFinalSize();

  SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  if (g_bKitToolbarCustomizeMode) m_wndMenuBar.RedrawWindow();
  return TRUE;
}

// Each -1 makes the window creation fail, and Create then disposes of the object. Track and
// palette mode reach the bar before its window is made, and its owner is set before InitMenuBar
// runs the first command update.
int CKitPopupMenu::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CMiniFrameWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_wndMenuBar.m_bTrackMode = m_bTrackMode;
  if (m_pParentBtn != nullptr && m_pParentBtn->IsMenuPaletteMode()) {
    m_wndMenuBar.m_bPaletteMode = TRUE;
    m_wndMenuBar.m_nPaletteRows = m_pParentBtn->GetPaletteRows();
  }
  DWORD dwBarStyle = 0x40402838;
  if (m_bAnimationIsDone) dwBarStyle |= WS_VISIBLE;
  if (!m_wndMenuBar.CreateEx(this, 0x0800, dwBarStyle, CRect(1, 1, 1, 1), 1)) return -1;
  if (CKitPopupMenu* pParentPopup = GetParentPopupMenu()) m_wndMenuBar.SetMaxWidth(pParentPopup->m_nMaxWidth);
  else if (m_nMaxWidth > 0) m_wndMenuBar.SetMaxWidth(m_nMaxWidth);
  // The items answer to whom the menu answers. A submenu's window belongs to the menu it opens
  // from, which handles no commands and closes as soon as an item is chosen: its items answer
  // to that menu's owner (the frame), so they are updated and their commands arrive.
  CWnd* pItemsOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (auto* pOwnerPopup = dynamic_cast<CKitPopupMenu*>(pItemsOwner); pOwnerPopup != nullptr && pOwnerPopup != this)
    if (CWnd* pMenuOwner = pOwnerPopup->GetMenuBar()->GetOwner()) pItemsOwner = pMenuOwner;
  m_wndMenuBar.SetOwner(pItemsOwner);
  if (!InitMenuBar()) return -1;
  if (m_pParentRibbonElement != nullptr && g_KitPopupMenuRibbonHooks.pfnSetDroppedDownMenu != nullptr)
    g_KitPopupMenuRibbonHooks.pfnSetDroppedDownMenu(m_pParentRibbonElement, this);
  return 0;
}

// Runs at creation and again from ShowAllCommands, so the steps must cope with a bar that already
// has items. The order counts: placeholders are replaced, separators merged, states updated and
// the show-all button added before RecalcLayout measures the rows. FALSE means that the menu could
// not be imported or that the frame refused it; in the second case the popup may already be
// deleted.
BOOL CKitPopupMenu::InitMenuBar() {
  // 1. The items.
  if (m_hMenu != nullptr) {
    // A stored version is used only for a menu without a parent button; failing that, the items
    // come from the menu itself. With no m_hMenu the bar keeps the items that were inserted
    // before.
    BOOL bRestored = FALSE;
    if (m_pParentBtn == nullptr && g_menuHash.HasContents(m_hMenu))
      bRestored = g_menuHash.RestoreMenuContents(m_hMenu, &m_wndMenuBar);
    if (!bRestored && !m_wndMenuBar.ImportFromMenu(m_hMenu, m_pParentBtn == nullptr)) return FALSE;
  }

  // 2. The recent files replace their placeholder.
  if (g_KitPopupMenuFrameHooks.pfnGetRecentFile != nullptr && !g_bKitToolbarCustomizeMode) {
    int iPlaceholder = -1;
    for (int i = 0; i < m_wndMenuBar.GetCount(); ++i) {
      CKitToolbarButton* pItem = m_wndMenuBar.GetButton(i);
      // Number and text must both match: the first real entry below can get the same number, with
      // a file name as its text.
      if (pItem->m_nID == 0xE110 && pItem->m_strText == "Recent File") {
        iPlaceholder = i;
        break;
      }
    }
    if (iPlaceholder >= 0) {
      m_wndMenuBar.RemoveItemOnly(iPlaceholder);
      int nInserted = 0;
      CString strName;
      // Empty names take no row and no digit but do use up a command: names in places 0 and 2 give
      // "&1" with command 0xE110 and "&2" with 0xE112, so the command still tells the place in the
      // list.
      for (int j = 0; j < 16 && g_KitPopupMenuFrameHooks.pfnGetRecentFile(j, strName); ++j) {
        if (strName.IsEmpty()) continue;
        CString strText;
        strText.Format("&%d %s", nInserted + 1, (LPCSTR)strName);
        auto* pItem = new CKitToolbarMenuButton(0xE110 + (UINT)j, nullptr, -1, strText);
        m_wndMenuBar.InsertButtonObject(pItem, iPlaceholder + nInserted);
        ++nInserted;
      }
      // With no recent files, the separators on both sides of the placeholder have become
      // neighbours, and one of them goes.
      if (nInserted == 0 && iPlaceholder < m_wndMenuBar.GetCount() && iPlaceholder > 0 &&
          (m_wndMenuBar.GetButton(iPlaceholder)->m_nStyle & KIT_TBBS_SEPARATOR) &&
          (m_wndMenuBar.GetButton(iPlaceholder - 1)->m_nStyle & KIT_TBBS_SEPARATOR))
        m_wndMenuBar.RemoveItemOnly(iPlaceholder);
    }
  }

  // 3. The user tools replace theirs.
  if (g_pUserToolsManager != nullptr && !g_bKitToolbarCustomizeMode) {
    const UINT uiToolsCmd = g_pUserToolsManager->GetToolsCommand();
    const int iTools = uiToolsCmd != 0 ? m_wndMenuBar.CommandToIndex(uiToolsCmd) : -1;
    if (iTools >= 0) {
      m_wndMenuBar.RemoveItemOnly(iTools);
      int iInsert = iTools;
      const CObList& tools = g_pUserToolsManager->GetUserTools();
      if (!tools.IsEmpty()) {
        // The tools are set off from their neighbours on either side, but no second separator is
        // put where one stands, nor one at the very start or end of the menu.
        if (iInsert > 0 && !(m_wndMenuBar.GetButton(iInsert - 1)->m_nStyle & KIT_TBBS_SEPARATOR))
          m_wndMenuBar.InsertSeparator(iInsert++);
        for (POSITION pos = tools.GetHeadPosition(); pos != nullptr;) {
          auto* pTool = static_cast<CKitUserTool*>(tools.GetNext(pos));
          auto* pItem = new CKitToolbarMenuButton(pTool->GetCommandId(), nullptr, -1, pTool->m_strLabel);
          m_wndMenuBar.InsertButtonObject(pItem, iInsert++);
        }
        if (iInsert < m_wndMenuBar.GetCount() && !(m_wndMenuBar.GetButton(iInsert)->m_nStyle & KIT_TBBS_SEPARATOR))
          m_wndMenuBar.InsertSeparator(iInsert);
      }
    }
  }
  // Two separators in a row become one.
  for (int i = m_wndMenuBar.GetCount() - 1; i > 0; --i)
    if ((m_wndMenuBar.GetButton(i)->m_nStyle & KIT_TBBS_SEPARATOR) &&
        (m_wndMenuBar.GetButton(i - 1)->m_nStyle & KIT_TBBS_SEPARATOR))
      m_wndMenuBar.RemoveItemOnly(i);

  // 4. The first command update.
  if (CFrameWnd* pFrame = GetTopLevelFrame()) m_wndMenuBar.OnUpdateCmdUI(pFrame, FALSE);

  // 5. The frame may refuse the popup.
  if (!ActivatePopupMenu(GetTopLevelFrame(), this)) return FALSE;

  // 6. Placement.
  RecalcLayout();
  return TRUE;
}

// Makes the popup the active one, or with null says that none is. A library frame is asked first
// and may refuse; the popup is then closed, and thereby deleted, unless it is being created or
// destroyed already. CloseMenu calls this for the parent popup, which becomes active again.
BOOL CKitPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CKitPopupMenu* pPopupMenu) {
  if (pTopFrame != nullptr && g_KitPopupMenuFrameHooks.pfnShowPopupMenu != nullptr) {
    if (!g_KitPopupMenuFrameHooks.pfnShowPopupMenu(pTopFrame, pPopupMenu)) {
      if (pPopupMenu != nullptr && !pPopupMenu->m_bInDestroy && !pPopupMenu->m_bCreating &&
          pPopupMenu->GetSafeHwnd() != nullptr)
        pPopupMenu->CloseMenu(FALSE);
      return FALSE;
    }
  } else {
    // Without a library frame the chain keeps its active popup itself.
    s_pActivePopupMenu = pPopupMenu;
  }
  if (pPopupMenu != nullptr) {
    CKitPopupMenuBar* pBar = pPopupMenu->GetMenuBar();
    // The row that expands a shortened menu goes at its end, once: the test of the last button
    // matters because this runs again for a parent popup when its submenu closes.
    if (pPopupMenu->m_pParentBtn != nullptr && !pBar->AreAllCommandsShown()) {
      const int nCount = pBar->GetCount();
      CKitToolbarButton* pLast = nCount > 0 ? pBar->GetButton(nCount - 1) : nullptr;
      if (pLast == nullptr || !pLast->IsKindOf(RUNTIME_CLASS(CKitShowAllButton)))
        pBar->InsertButtonObject(new CKitShowAllButton, -1);
    }
    if (pPopupMenu->m_bTrackMode) s_pActivePopupMenu = pPopupMenu;
  }
  return TRUE;
}

// ---- Closing ------------------------------------------------------------------------------------

void CKitPopupMenu::CloseMenu(BOOL bSetFocusToBar) {
  // A popup that is already going down must not go through this a second time and send another
  // WM_CLOSE.
  if (GetSafeHwnd() == nullptr || m_bInDestroy) return;
  m_bInDestroy = TRUE;
  m_bClosedByCloseMenu = TRUE;
  SaveItemsToParentButton();
  CKitPopupMenu* pParentPopup = GetParentPopupMenu();
  CFrameWnd* pFrame = GetTopLevelFrame();
  if (pParentPopup != nullptr) {
    // OnDestroy then leaves the parent popup open, so a key that closes a submenu goes back one
    // level and not out of the whole chain.
    m_bAutoDestroyParent = FALSE;
    ActivatePopupMenu(pFrame, pParentPopup);
  } else {
    ActivatePopupMenu(pFrame, nullptr);
    // A menu of the menu bar leaves the keyboard with the bar, its title highlighted; a palette
    // of an ordinary toolbar gives it back to the document when it is destroyed (below).
    if (bSetFocusToBar)
      if (auto* pMenuBar = dynamic_cast<CKitMenuBar*>(GetParentToolBar()))
        if (pMenuBar->GetSafeHwnd() != nullptr) {
          pMenuBar->SetFocus();
          pMenuBar->KeepKeysAfterMenu(m_pParentBtn);
        }
  }
  // Sent and not posted: the window is destroyed and the object normally deleted when this
  // returns, so nothing may follow that touches a member.
  SendMessage(WM_CLOSE);
}

void CKitPopupMenu::GiveKeysBackFromPalette() {
  CKitToolBar* pBar = GetParentToolBar();
  if (pBar == nullptr || pBar->GetSafeHwnd() == nullptr || dynamic_cast<CKitMenuBar*>(pBar) != nullptr ||
      dynamic_cast<CKitPopupMenuBar*>(pBar) != nullptr || g_bKitToolbarCustomizeMode)
    return;
  // Only a keyboard the palette or its bar holds (or nobody) goes back: a click that closed the
  // palette by going into a box or another window keeps it there.
  const HWND hFocus = ::GetFocus();
  if (hFocus != nullptr && hFocus != m_hWnd && !::IsChild(m_hWnd, hFocus) && hFocus != pBar->GetSafeHwnd()) return;
  CFrameWnd* pTopFrame = GetTopLevelFrame();
  CFrameWnd* pActive = pTopFrame != nullptr ? pTopFrame->GetActiveFrame() : nullptr;
  // The document's frame hands the keyboard on to its view.
  if (pActive != nullptr && pActive->GetSafeHwnd() != nullptr) pActive->SetFocus();
}

void CKitPopupMenu::OnClose() {
  // WM_CLOSE also comes without CloseMenu, from OnActivateApp or from a submenu's OnDestroy; the
  // flag makes a CloseMenu called during the destruction return at once.
  m_bInDestroy = TRUE;
  DestroyWindow();
}

void CKitPopupMenu::SaveItemsToParentButton() {
  if (!g_bKitToolbarCustomizeMode || m_pParentBtn == nullptr || m_pParentBtn->IsMenuPaletteMode()) return;
  HMENU hMenu = m_wndMenuBar.ExportToMenu();
  if (hMenu == nullptr) return;
  m_pParentBtn->CreateFromMenu(hMenu);
  ::DestroyMenu(hMenu);
  // The parent's button has changed, so the popup that holds it must be exported into its own
  // parent button in turn, up to the outermost menu.
  if (CKitPopupMenu* pParentPopup = GetParentPopupMenu()) pParentPopup->SaveItemsToParentButton();
}

void CKitPopupMenu::OnActivateApp(BOOL bActive, DWORD /*dwThreadID*/) {
  if (bActive || g_bKitToolbarCustomizeMode || IsInCommand()) return;
  // In track mode the flag is set at once, and CloseMenu does nothing from then on. The close
  // itself is posted, so that the activation message is dealt with before the window and its
  // object go.
  if (m_bTrackMode) m_bInDestroy = TRUE;
  PostMessage(WM_CLOSE);
}

// Takes the popup out of what points to it, in an order that matters: the frame is looked up while
// the chain is whole, the keyboard goes back while the parent button is known, and only then may
// the parent popup be closed.
void CKitPopupMenu::OnDestroy() {
  m_bInDestroy = TRUE;
  CKitToolTipManager::DeleteToolTip(m_pTearOffTip);
  KillTimer(kTimerAnimation);
  KillTimer(kTimerScroll);
  if (m_bQuickCusomize) CKitToolBar::s_bRecentlyUsedMenus = m_bSaveRecentlyUsed;
  // The frame is found now: closing the parent popup below destroys the item bar that owns
  // this window.
  CFrameWnd* pFrame = g_KitPopupMenuFrameHooks.pfnOnClosePopupMenu != nullptr ? GetTopLevelFrame() : nullptr;

  CKitPopupMenu* pParentPopup = GetParentPopupMenu();
  // Unless CloseMenu cleared m_bAutoDestroyParent, a closing submenu takes the chain with it: its
  // WM_CLOSE to the parent makes the parent's OnDestroy do the same one level up.
  const BOOL bCloseParent = pParentPopup != nullptr && m_bAutoDestroyParent && !g_bKitToolbarCustomizeMode;
  GiveKeysBackFromPalette();
  // No pointer to a popup that is going away stays behind.
  if (s_pActivePopupMenu == this) s_pActivePopupMenu = bCloseParent ? nullptr : pParentPopup;
  if (m_pParentBtn != nullptr) {
    SaveItemsToParentButton();
    m_pParentBtn->ClearPopupMenu();
    m_pParentBtn->m_bClickedOnMenu = FALSE;
    if (bCloseParent) {
      // The chain closes from the inside out; the parent button dies with its popup.
      m_pParentBtn = nullptr;
      if (pParentPopup->GetSafeHwnd() != nullptr) pParentPopup->SendMessage(WM_CLOSE);
    }
  } else {
    // A menu that no button opened ends the show-all state; a popup with a button leaves the flag
    // as it is.
    s_bShowAllCommands = FALSE;
  }

  if (g_KitPopupMenuFrameHooks.pfnOnClosePopupMenu != nullptr && pFrame != nullptr)
    g_KitPopupMenuFrameHooks.pfnOnClosePopupMenu(pFrame, this);
  if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
  // The ribbon element that opened the popup lets go of it; a popup that closed itself may
  // close the popup that shows the element too.
  if (CKitBaseRibbonElement* pElement = m_pParentRibbonElement) {
    m_pParentRibbonElement = nullptr;
    if (g_KitPopupMenuRibbonHooks.pfnSetDroppedDownMenu != nullptr)
      g_KitPopupMenuRibbonHooks.pfnSetDroppedDownMenu(pElement, nullptr);
    if (!m_bClosedByCloseMenu && g_KitPopupMenuRibbonHooks.pfnOnPopupMenuClosed != nullptr)
      g_KitPopupMenuRibbonHooks.pfnOnPopupMenuClosed(pElement);
  }
  CMiniFrameWnd::OnDestroy();
}

void CKitPopupMenu::PostNcDestroy() {
  // A button still set here outlives the popup. The member is cleared first and the button forgets
  // the popup before OnCancelMode runs, so that cancelling the button does not lead back into this
  // dying object.
  if (m_pParentBtn != nullptr) {
    CKitToolbarMenuButton* pButton = m_pParentBtn;
    m_pParentBtn = nullptr;
    pButton->ClearPopupMenu();
    pButton->OnCancelMode();
  }
  if (!m_bCreating) delete this;
}

// ---- Placing ------------------------------------------------------------------------------------

CRect CKitPopupMenu::WorkAreaAt(CPoint pt) {
  // Takes the monitor nearest to the point, so a menu on a second screen stays on it; if the
  // monitor cannot be asked, the primary screen's work area serves.
  MONITORINFO mi{};
  mi.cbSize = sizeof(mi);
  HMONITOR hMonitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
  if (hMonitor != nullptr && ::GetMonitorInfoA(hMonitor, &mi)) return CRect(mi.rcWork);
  CRect rect;
  ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

// Gathers what the placing depends on, lets m_layout decide and applies the result. The steps
// after SetWindowPos need the new window rectangle: first the screen under it is captured, then
// the item bar is moved, and the scroll bar takes its place from the item bar.
void CKitPopupMenu::RecalcLayout(BOOL /*bNotify*/) {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr || m_bInShadowUpdate) return;

  CKitPopupMenuLayout::Placing placing;
  placing.rectWorkArea = WorkAreaAt(m_ptLocation);
  placing.ptLocation = m_ptLocation;
  // A size the user dragged to stands instead of the items' own.
  if (!m_layout.WasResized()) placing.sizeItems = m_wndMenuBar.CalcSize(FALSE);
  placing.nBorder = GetBorderSize();
  placing.nRowHeight = m_wndMenuBar.GetRowHeight();
  placing.cxScrollBar = m_bShowScrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  placing.bRTL = IsRTL();
  placing.bRightAlign = m_bRightAlign;
  placing.bTearOffCaption = m_pParentBtn != nullptr && m_pParentBtn->IsTearOffMenu() && !g_bKitToolbarCustomizeMode;
  placing.bHasParentButton = m_pParentBtn != nullptr;
  CRect rectParent;
  if (CWnd* pParentArea = GetParentArea(rectParent)) {
    pParentArea->ClientToScreen(&rectParent);
    placing.bHasParentArea = TRUE;
    placing.rectParentButton = rectParent;
    // A title of a floating menu bar wrapped into rows opens its menu above, beside or below it.
    if (m_pParentBtn != nullptr)
      if (auto* pMenuBar = dynamic_cast<CKitMenuBar*>(m_pParentBtn->GetParentWnd()))
        placing.nFloatDirection = pMenuBar->GetFloatPopupDirection(m_pParentBtn);
  }
  if (CKitPopupMenu* pParentPopup = GetParentPopupMenu()) {
    placing.bHasParentPopup = TRUE;
    if (pParentPopup->GetSafeHwnd() != nullptr) {
      placing.bParentPopupHasWindow = TRUE;
      pParentPopup->GetWindowRect(&placing.rectParentPopup);
    }
  }

  const CKitPopupMenuLayout::Placement placement = m_layout.Place(placing);
  // A menu pushed back from the screen's edge unfolds from the other side.
  if (!m_bDisableAnimation) {
    if (placement.bOverflowX) {
      if (GetAnimationType() == UNFOLD) m_bAnimateRight = FALSE;
      if (GetAnimationType() == FADE) m_bAnimateRight = m_bAnimateDown = FALSE;
    }
    if (placement.bOverflowY) m_bAnimateDown = FALSE;
  }
  m_ptLocation = placement.ptLocation;
  CSize sizeWindow = m_layout.GetFinalSize();
  // The layout's size is without the shadow, which takes a strip at one side and at the bottom;
  // the window must be larger by it, except in customise mode, where none is drawn. A menu of 150
  // by 200 with a shadow of 4 gives a window of 154 by 204.
  if (!g_bKitToolbarCustomizeMode) sizeWindow += CSize(m_iShadowSize, m_iShadowSize);
  SetWindowPos(nullptr, placement.ptWindow.x, placement.ptWindow.y, sizeWindow.cx, sizeWindow.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
  CaptureScreenUnder();
  UpdateScrollButtons(TRUE);
  UpdateScrollBar();
  UpdateTearOffTip();
  if (g_bKitToolbarCustomizeMode) m_wndMenuBar.AdjustLocations();
}

void CKitPopupMenu::UpdateTearOffTip() {
  if (!m_layout.IsTearOffCaptionShown()) return;
  if (m_pTearOffTip != nullptr) {
    m_pTearOffTip->SetToolRect(this, kTearOffTipTool, m_layout.GetTearOffCaptionRect());
    return;
  }
  if (g_bKitToolbarCustomizeMode) return;
  if (!CKitToolTipManager::CreateToolTip(m_pTearOffTip, this, CKitToolTipManager::kToolbarKind) ||
      m_pTearOffTip == nullptr)
    return;
  CString strTip;
  strTip.LoadString(kStringTearOffTip);
  m_pTearOffTip->AddTool(this, strTip, m_layout.GetTearOffCaptionRect(), kTearOffTipTool);
}

BOOL CKitPopupMenu::IsScrollUpAvailable() { return m_wndMenuBar.GetOffset() > 0; }

BOOL CKitPopupMenu::IsScrollDownAvailable() {
  const int nCount = m_wndMenuBar.GetCount();
  if (nCount == 0) return FALSE;
  // The last row is not wholly in view.
  return m_layout.IsScrollDownAvailable(m_wndMenuBar.GetButton(nCount - 1)->Rect().bottom);
}

BOOL CKitPopupMenu::UpdateScrollButtons(BOOL bForce) {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr) return FALSE;
  // The last item's bottom is read below, so the items must first lie right for the current
  // offset; they are arranged again after the bar has moved or changed its size.
  m_wndMenuBar.AdjustLocations();
  CKitPopupMenuLayout::Arranging arranging;
  GetClientRect(&arranging.rectClient);
  arranging.nShadow = g_bKitToolbarCustomizeMode ? 0 : m_iShadowSize;
  arranging.nBorder = GetBorderSize();
  arranging.cxScrollBar = m_bShowScrollBar ? ::GetSystemMetrics(SM_CXVSCROLL) : 0;
  arranging.bScrolled = IsScrollUpAvailable();
  const int nCount = m_wndMenuBar.GetCount();
  arranging.bHasItems = nCount > 0;
  if (nCount > 0) arranging.nLastItemBottom = m_wndMenuBar.GetButton(nCount - 1)->Rect().bottom;
  m_wndMenuBar.GetWindowRect(&arranging.rectItemsNow);
  ScreenToClient(&arranging.rectItemsNow);
  arranging.bForce = bForce;
  const CKitPopupMenuLayout::Arrangement arrangement = m_layout.Arrange(arranging);
  if (!m_layout.IsScrollable() && !m_bAnimationIsDone) {
    KillTimer(kTimerScroll);
    m_scroll.Stop();
  }

  if (arrangement.bMoveItems) {
    const CRect& rectItems = arrangement.rectItems;
    m_wndMenuBar.SetWindowPos(nullptr, rectItems.left, rectItems.top, rectItems.Width(), rectItems.Height(),
                              SWP_NOZORDER | SWP_NOACTIVATE);
  }
  m_wndMenuBar.AdjustLocations();
  if (arrangement.bScrollButtonsChanged) {
    // Old and new places of both buttons are redrawn, because a button that vanished or moved
    // would leave its picture behind.
    InvalidateRect(&arrangement.rectScrollUpOld);
    InvalidateRect(&arrangement.rectScrollDnOld);
    InvalidateRect(&m_layout.GetScrollUpRect());
    InvalidateRect(&m_layout.GetScrollDownRect());
    UpdateWindow();
  }
  return arrangement.bScrollButtonsChanged;
}

void CKitPopupMenu::UpdateScrollBar() {
  if (!m_bShowScrollBar || GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr) return;
  if (!m_layout.IsScrollable()) {
    if (m_wndScrollBar.GetSafeHwnd() != nullptr) m_wndScrollBar.ShowWindow(SW_HIDE);
    return;
  }
  // The items' area is where the scroll buttons' layout put the item bar; the bar stands in
  // the strip that layout kept free at its right.
  CRect rectItems;
  m_wndMenuBar.GetWindowRect(&rectItems);
  ScreenToClient(&rectItems);
  const CRect rectBar(rectItems.right, rectItems.top, rectItems.right + ::GetSystemMetrics(SM_CXVSCROLL),
                      rectItems.bottom);
  if (m_wndScrollBar.GetSafeHwnd() == nullptr) {
    constexpr UINT kMenuScrollBarID = 2;
    if (!m_wndScrollBar.Create(WS_CHILD | WS_VISIBLE | SBS_VERT, rectBar, this, kMenuScrollBarID)) return;
  } else {
    m_wndScrollBar.SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  }
  // The range ends where the last item's bottom meets the area's bottom (a row more for a part
  // row), as the scroll buttons stop: measured from the items, separators being lower than rows.
  const int nRowHeight = std::max(1, m_wndMenuBar.GetRowHeight());
  const int nVisible = rectItems.Height();
  const int nCount = m_wndMenuBar.GetCount();
  const int nContent =
      nCount > 0 ? m_wndMenuBar.GetButton(nCount - 1)->Rect().bottom + m_wndMenuBar.GetOffset() * nRowHeight : 0;
  // The division rounds up: with rows of 22, 440 pixels of items and 150 in view, (440 - 150 + 21)
  // / 22 gives 14, so the last offset shows the last item wholly. At offset 3 the last bottom is
  // 374, and adding 3 * 22 makes 440 again.
  const int nMax = std::max(0, (nContent - nVisible + nRowHeight - 1) / nRowHeight);
  m_wndMenuBar.m_iDropDownPageSize = nVisible / nRowHeight;
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = nMax;
  // With a page of 1 the thumb can reach nMax; for a larger page Windows would stop it at nMax -
  // nPage + 1.
  si.nPage = 1;
  si.nPos = std::min(m_wndMenuBar.GetOffset(), nMax);
  m_wndScrollBar.SetScrollInfo(&si, TRUE);
  m_wndScrollBar.EnableScrollBar(nMax < 1 ? ESB_DISABLE_BOTH : ESB_ENABLE_BOTH);
}

int CKitPopupMenu::HitTest(CPoint ptScreen) {
  if (GetSafeHwnd() == nullptr) return OUTSIDE;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (!rectWindow.PtInRect(ptScreen)) return OUTSIDE;
  CPoint pt = ptScreen;
  ScreenToClient(&pt);
  CRect rectClient;
  GetClientRect(&rectClient);
  return m_layout.HitTest(pt, rectClient, g_bKitToolbarCustomizeMode ? 0 : m_iShadowSize);
}

void CKitPopupMenu::CaptureScreenUnder() {
  // Only while the window is not on the screen yet: afterwards the screen holds the popup.
  m_bmpScreenUnder.DeleteObject();
  // The old picture is dropped even when no new one is taken, since it belongs to another window
  // position. Callers that want a new one, such as ShowAllCommands and TrackResize, hide the
  // window before they lay it out.
  if (m_iShadowSize <= 0 || GetSafeHwnd() == nullptr || IsWindowVisible()) return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  HDC hScreen = ::GetDC(nullptr);
  if (hScreen == nullptr) return;
  CDC* pScreen = CDC::FromHandle(hScreen);
  CDC dcMem;
  if (dcMem.CreateCompatibleDC(pScreen) &&
      m_bmpScreenUnder.CreateCompatibleBitmap(pScreen, rectWindow.Width(), rectWindow.Height())) {
    CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenUnder);
    dcMem.BitBlt(0, 0, rectWindow.Width(), rectWindow.Height(), pScreen, rectWindow.left, rectWindow.top, SRCCOPY);
    dcMem.SelectObject(pOld);
  }
  ::ReleaseDC(nullptr, hScreen);
}

void CKitPopupMenu::OnSize(UINT nType, int cx, int cy) {
  CMiniFrameWnd::OnSize(nType, cx, cy);
  if (m_bInShadowUpdate) return;
  UpdateScrollButtons();
}

void CKitPopupMenu::OnShowWindow(BOOL bShow, UINT nStatus) {
  CMiniFrameWnd::OnShowWindow(bShow, nStatus);
  if (!bShow) m_bShadowIsReady = FALSE;
}

// ---- Painting -----------------------------------------------------------------------------------

BOOL CKitPopupMenu::OnEraseBkgnd(CDC* /*pDC*/) { return TRUE; }

void CKitPopupMenu::OnPaint() {
  CPaintDC dc(this);
  if (m_bAnimationIsDone || g_bKitToolbarCustomizeMode)
    DrawPopupFrame(&dc);
  else
    DrawAnimationFrame(&dc);
}

// Paints from the outside in: the captured screen and the shadow outside the menu, the border, and
// inside it the tear-off caption, scroll buttons and resize bar. The items are not drawn here but
// by the item bar, a child window.
void CKitPopupMenu::DrawPopupFrame(CDC* pDC) {
  CKitVisualManager* pLook = PopupLayoutLook();
  CRect rectClient;
  GetClientRect(&rectClient);
  if (m_iShadowSize > 0 && !g_bKitToolbarCustomizeMode) {
    if (IsRTL())
      rectClient.left += m_iShadowSize;
    else
      rectClient.right -= m_iShadowSize;
    rectClient.bottom -= m_iShadowSize;
    // The part of the parent button's edge that the shadow leaves open.
    CRect rectExclude;
    CRect rectParent;
    CWnd* pParentArea = GetParentArea(rectParent);
    if (pParentArea != nullptr && GetParentPopupMenu() == nullptr) {
      rectParent.right--;
      rectParent.bottom--;
      pParentArea->ClientToScreen(&rectParent);
      ScreenToClient(&rectParent);
      rectExclude = rectParent;
    }
    // The screen under the window, taken before it showed, lies beneath the shadow.
    if (m_bmpScreenUnder.GetSafeHandle() != nullptr) {
      CDC dcMem;
      if (dcMem.CreateCompatibleDC(pDC)) {
        CBitmap* pOld = dcMem.SelectObject(&m_bmpScreenUnder);
        CRect rectWindow;
        GetWindowRect(&rectWindow);
        pDC->BitBlt(rectClient.right, 0, m_iShadowSize, rectWindow.Height(), &dcMem, rectClient.right, 0, SRCCOPY);
        pDC->BitBlt(0, rectClient.bottom, rectWindow.Width(), m_iShadowSize, &dcMem, 0, rectClient.bottom, SRCCOPY);
        dcMem.SelectObject(pOld);
      }
    }
    pLook->OnDrawMenuShadow(pDC, rectClient, rectExclude, m_iShadowSize, 100, 65, &m_bmpShadowBottom,
                            &m_bmpShadowRight, IsRTL());
  }
  pLook->OnDrawMenuBorder(pDC, this, rectClient);
  const int nBorder = GetBorderSize();
  rectClient.DeflateRect(nBorder, nBorder);

  if (m_layout.IsTearOffCaptionShown()) pLook->OnDrawTearOffCaption(pDC, m_layout.GetTearOffCaptionRect(), m_bIsTearOffCaptionActive);
  if (m_layout.IsScrollable() && !m_bShowScrollBar) {
    if (!m_layout.GetScrollUpRect().IsRectEmpty())
      pLook->OnDrawMenuScrollButton(pDC, m_layout.GetScrollUpRect(), FALSE, m_scroll.GetMode() < 0, FALSE, FALSE);
    if (!m_layout.GetScrollDownRect().IsRectEmpty()) {
      CRect rectFill = m_layout.GetScrollDownRect();
      rectFill.bottom = rectFill.top;
      rectFill.top -= nBorder;
      pLook->OnFillBarBackground(pDC, &m_wndMenuBar, rectFill, rectFill);
      pLook->OnDrawMenuScrollButton(pDC, m_layout.GetScrollDownRect(), TRUE, m_scroll.GetMode() > 0, FALSE, FALSE);
    }
  }
  if (m_layout.IsResizable())
    pLook->OnFillPopupMenuStrip(pDC, m_layout.PlaceResizeBar(rectClient), m_layout.IsResizeBarOnTop() ? 1 : 0);
  m_bShadowIsReady = TRUE;
}

void CKitPopupMenu::DrawAnimationFrame(CDC* pDC) {
  // The part shown so far, drawn straight from the frame; the rest stays as the screen was.
  CRect rectClip(CPoint(0, 0), m_AnimSize);
  if (!m_bAnimateRight) {
    CRect rectClient;
    GetClientRect(&rectClient);
    // The menu unfolds from its right edge: with a client width of 200 and 60 shown so far, the
    // clip runs from 140 to 200.
    rectClip.OffsetRect(rectClient.Width() - m_AnimSize.cx, 0);
  }
  pDC->IntersectClipRect(&rectClip);
  DrawPopupFrame(pDC);
}

void CKitPopupMenu::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTimerAnimation) {
    if (m_bAnimationIsDone) {
      KillTimer(kTimerAnimation);
      return;
    }
    const ULONGLONG ullNow = ::GetTickCount64();
    // Steps follow the time passed, rounded to the nearest tick, so late timer messages do not
    // slow the menu: at a speed of 15, 40 ms give (40 + 7) / 15 = 3 steps, and 5 ms still give the
    // minimum of 1.
    const int nSteps = std::max(1, (int)(((ullNow - m_ullAnimStart) + s_AnimationSpeed / 2) / s_AnimationSpeed));
    BOOL bDone = FALSE;
    switch (GetAnimationType()) {
      case UNFOLD:
        m_AnimSize.cx += nSteps * m_wndMenuBar.GetColumnWidth();
        m_AnimSize.cy += nSteps * m_wndMenuBar.GetRowHeight();
        // The shown size includes the shadow and the layout's does not, so it is taken off before
        // the comparison; both directions must have arrived.
        bDone = m_AnimSize.cy - m_iShadowSize >= m_layout.GetFinalSize().cy && m_AnimSize.cx - m_iShadowSize >= m_layout.GetFinalSize().cx;
        break;
      case SLIDE:
        m_AnimSize.cy += nSteps * m_wndMenuBar.GetRowHeight();
        bDone = m_AnimSize.cy - m_iShadowSize >= m_layout.GetFinalSize().cy;
        break;
      default:
        bDone = TRUE;
        break;
    }
    if (bDone) {
      // The last step may have overshot; the size is set to the exact end before the item bar
      // appears.
      m_AnimSize = CSize(m_layout.GetFinalSize().cx + m_iShadowSize, m_layout.GetFinalSize().cy + m_iShadowSize);
      KillTimer(kTimerAnimation);
      m_wndMenuBar.ShowWindow(SW_SHOWNOACTIVATE);
      m_wndMenuBar.ValidateRect(nullptr);
      m_bAnimationIsDone = TRUE;
      if (m_iShadowSize > 0 && GetDropDirection() == DROP_DIRECTION_TOP) UpdateShadow();
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    m_ullAnimStart = ullNow;
    return;
  }
  if (nIDEvent == kTimerScroll) {
    OnScrollTimer();
    return;
  }
  CMiniFrameWnd::OnTimer(nIDEvent);
}

// ---- Shadows and hit test -----------------------------------------------------------------------

void CKitPopupMenu::UpdateShadow(LPRECT lprectScreen) {
  if (m_iShadowSize <= 0 || GetSafeHwnd() == nullptr) return;
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  // A rectangle limits the work: unless it touches the right or bottom strip, each one pixel wider
  // than the shadow, the shadow stays as it is. With null it is renewed in any case.
  if (lprectScreen != nullptr) {
    CRect rectRight(rectWindow.right - m_iShadowSize - 1, rectWindow.top, rectWindow.right, rectWindow.bottom);
    CRect rectBottom(rectWindow.left, rectWindow.bottom - m_iShadowSize - 1, rectWindow.right, rectWindow.bottom);
    CRect rectTest;
    if (!rectTest.IntersectRect(&rectRight, lprectScreen) && !rectTest.IntersectRect(&rectBottom, lprectScreen))
      return;
  }
  m_bInShadowUpdate = TRUE;
  m_bmpShadowRight.DeleteObject();
  m_bmpShadowBottom.DeleteObject();
  m_bShadowIsReady = FALSE;
  m_bInShadowUpdate = FALSE;
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_FRAME);
}

void CKitPopupMenu::UpdateAllShadows(LPRECT lprectScreen) {
  for (CKitPopupMenu* p = s_pActivePopupMenu; p != nullptr; p = p->GetParentPopupMenu())
    if (p->GetSafeHwnd() != nullptr) p->UpdateShadow(lprectScreen);
}

// ---- Commands -----------------------------------------------------------------------------------

BOOL CKitPopupMenu::PostCommand(UINT uiCommandID) {
  if (m_pMessageWnd == nullptr || m_pMessageWnd->GetSafeHwnd() == nullptr) return FALSE;
  // Posted, so the command runs after the menu has handled the present message and can be gone by
  // then. System commands must travel as WM_SYSCOMMAND to reach the window's own handling.
  return m_pMessageWnd->PostMessage(KitIsSystemCommand(uiCommandID) ? WM_SYSCOMMAND : WM_COMMAND, uiCommandID);
}

BOOL CKitPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CMiniFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (m_pMessageWnd != nullptr && m_pMessageWnd->GetSafeHwnd() != nullptr)
    return m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  return FALSE;
}

// Call it once for a popup: a second call would save the FALSE set by the first, and OnDestroy
// would then leave recently used menus off.
void CKitPopupMenu::EnableQuickCustomize() {
  m_bQuickCusomize = TRUE;
  m_bSaveRecentlyUsed = CKitToolBar::s_bRecentlyUsedMenus;
  CKitToolBar::s_bRecentlyUsedMenus = FALSE;
}

// ---- Keys -----------------------------------------------------------------------------------------

void CKitPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  nChar = CKitPopupMenuKeys::Mirrored(nChar, IsRTL());
  CKitToolBar* pParentBar = GetParentToolBar();
  CKitPopupMenuKeys::State state;
  if (pParentBar == nullptr)
    state.nParent = CKitPopupMenuKeys::PARENT_NONE;
  else if (dynamic_cast<CKitPopupMenuBar*>(pParentBar) != nullptr)
    state.nParent = CKitPopupMenuKeys::PARENT_POPUP;
  else if (dynamic_cast<CKitMenuBar*>(pParentBar) != nullptr)
    state.nParent = CKitPopupMenuKeys::PARENT_MENU_BAR;
  else
    state.nParent = CKitPopupMenuKeys::PARENT_TOOLBAR;
  state.bCtrl = ::GetKeyState(VK_CONTROL) < 0;
  state.bAllCommandsShown = m_wndMenuBar.AreAllCommandsShown();
  state.bScrollBar = m_bShowScrollBar;
  state.bCustomizing = g_bKitToolbarCustomizeMode;
  switch (CKitPopupMenuKeys::ForKey(nChar, state)) {
    case CKitPopupMenuKeys::ACTION_CLOSE:
      m_bIsClosedByEscape = TRUE;
      CloseMenu(TRUE);
      return;
    // The menu bar's titles: this menu is closed when the bar goes to another.
    case CKitPopupMenuKeys::ACTION_PREV_TITLE: pParentBar->PrevMenu(); return;
    case CKitPopupMenuKeys::ACTION_BACK:
      if (m_pParentBtn != nullptr && m_pParentBtn->IsDroppedDown()) CloseMenu(FALSE);
      return;
    case CKitPopupMenuKeys::ACTION_OPEN: {
      const ANIMATION_TYPE saved = s_AnimationType;
      // The submenu opens without animation when a key asks for it. The switch is shared by all
      // popups, so each way out of this case puts the old value back.
      s_AnimationType = NO_ANIMATION;
      CKitToolbarMenuButton* pSelected = GetSelectedMenuButton();
      // Only an enabled item that can open a submenu is tried: one with number -1 or 0, with
      // commands of its own, or allowed to be empty.
      if (pSelected != nullptr && (pSelected->m_nID == (UINT)-1 || pSelected->m_nID == 0 ||
                                   pSelected->IsEmptyMenuAllowed() || !pSelected->GetCommands().IsEmpty()) &&
          !(pSelected->m_nStyle & KIT_TBBS_DISABLED)) {
        if (pSelected->GetPopupMenu() == nullptr && pSelected->OpenPopupMenu(&m_wndMenuBar)) {
          if (CKitPopupMenu* pSub = pSelected->GetPopupMenu()) pSub->SendMessage(WM_KEYDOWN, VK_HOME);
          s_AnimationType = saved;
          return;
        }
      }
      const CKitPopupMenuKeys::Action onward = CKitPopupMenuKeys::OnRightGoesOn(state.nParent);
      if (onward == CKitPopupMenuKeys::ACTION_NEXT_TITLE) {
        // NextMenu may close and delete this popup. What follows uses only a local and a static,
        // so restoring the animation afterwards stays valid.
        pParentBar->NextMenu();
      } else if (onward == CKitPopupMenuKeys::ACTION_TO_PARENT) {
        // The parent popup mirrors the key itself in OnKeyDown, so it must get the raw key again:
        // left in a right-to-left menu.
        if (CKitPopupMenu* pParentPopup = GetParentPopupMenu())
          pParentPopup->SendMessage(WM_KEYDOWN, IsRTL() ? VK_LEFT : VK_RIGHT);
      }
      s_AnimationType = saved;
      return;
    }
    case CKitPopupMenuKeys::ACTION_SHOW_ALL: ShowAllCommands(); return;
    case CKitPopupMenuKeys::ACTION_MOVE:
      m_wndMenuBar.OnKey(nChar);
      KeyboardScroll();
      return;
    case CKitPopupMenuKeys::ACTION_SCROLL: KeyboardScroll(); return;
    case CKitPopupMenuKeys::ACTION_CHOOSE: m_wndMenuBar.OnKey(nChar); return;
    case CKitPopupMenuKeys::ACTION_NONE: return;
    default: break;
  }
  if (!m_wndMenuBar.OnKey(nChar)) CMiniFrameWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CKitPopupMenu::KeyboardScroll() {
  if (GetSafeHwnd() == nullptr || m_wndMenuBar.GetSafeHwnd() == nullptr) return;
  const int iSelected = m_wndMenuBar.GetHighlighted();
  if (m_layout.IsScrollable() && iSelected >= 0) {
    CRect rectArea, rectClient;
    m_wndMenuBar.GetClientRect(&rectArea);
    GetClientRect(&rectClient);
    const int iOffset =
        CKitPopupMenuScroll::OffsetToShow(m_wndMenuBar.GetButton(iSelected)->Rect(), rectArea, m_wndMenuBar.GetOffset(),
                                          m_wndMenuBar.GetRowHeight(), m_wndMenuBar.GetCount(), rectClient.Height());
    ScrollTo(iOffset);
  }
  if (m_wndMenuBar.m_bDropDownListMode) OnChangeHot(iSelected);
}

// ---- Scrolling ----------------------------------------------------------------------------------

void CKitPopupMenu::ScrollBy(int nRows) {
  ScrollTo(CKitPopupMenuScroll::OffsetBy(m_wndMenuBar.GetOffset(), nRows, nRows > 0 && IsScrollDownAvailable()));
}

void CKitPopupMenu::ScrollTo(int iOffset) {
  // The caller must pass an offset in range: OnVScroll clamps it beforehand, and the other callers
  // get it from CKitPopupMenuScroll.
  if (iOffset == m_wndMenuBar.GetOffset()) return;
  m_wndMenuBar.SetOffset(iOffset);
  if (m_bShowScrollBar && m_wndScrollBar.GetSafeHwnd() != nullptr) m_wndScrollBar.SetScrollPos(iOffset, TRUE);
  // The up button depends on the offset and the down button on where the last item now lies, so
  // both are worked out again after the change.
  UpdateScrollButtons();
  m_wndMenuBar.Invalidate();
  m_wndMenuBar.UpdateWindow();
}

void CKitPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_bTearOffTracking) {
    // The press on the caption becomes a drag once the cursor leaves it. Capture and flags are
    // reset before TearOff, so no drag state is left when it takes the menu over.
    if (!m_layout.GetTearOffCaptionRect().PtInRect(point)) {
      ReleaseCapture();
      m_bTearOffTracking = FALSE;
      m_bIsTearOffCaptionActive = FALSE;
      TearOff(point);
    }
    return;
  }
  if (m_layout.IsScrollable() && !m_scroll.IsScrolling()) {
    const int nMode = m_scroll.Hover(point, m_layout.GetScrollUpRect(), m_layout.GetScrollDownRect(),
                                     IsScrollUpAvailable(), IsScrollDownAvailable());
    if (nMode != 0) {
      InvalidateRect(nMode < 0 ? &m_layout.GetScrollUpRect() : &m_layout.GetScrollDownRect());
      SetTimer(kTimerScroll, kScrollPeriod, nullptr);
    }
  }
  CMiniFrameWnd::OnMouseMove(nFlags, point);
}

void CKitPopupMenu::OnScrollTimer() {
  // The rows are about to move, so a submenu open beside the selected one is closed first.
  if (CKitToolbarMenuButton* pSelected = GetSelectedMenuButton())
    if (pSelected->GetPopupMenu() != nullptr) pSelected->OnCancelMode();
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  switch (m_scroll.OnTick(pt, m_layout.GetScrollUpRect(), m_layout.GetScrollDownRect(), IsScrollUpAvailable(),
                          IsScrollDownAvailable())) {
    case CKitPopupMenuScroll::TICK_UP: ScrollBy(-1); return;
    case CKitPopupMenuScroll::TICK_DOWN: ScrollBy(1); return;
    case CKitPopupMenuScroll::TICK_WAIT: return;
    case CKitPopupMenuScroll::TICK_STOP: break;
  }
  KillTimer(kTimerScroll);
  InvalidateRect(&m_layout.GetScrollUpRect());
  InvalidateRect(&m_layout.GetScrollDownRect());
  UpdateWindow();
}

BOOL CKitPopupMenu::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  // TRUE also when nothing scrolls, so default processing does not pass the wheel on to the parent
  // window.
  if (s_pActivePopupMenu != this || !m_layout.IsScrollable()) return TRUE;
  // One notch is 120: a delta of 240 scrolls two rows up, -120 one row down, and less than a notch
  // does nothing.
  const int nSteps = std::abs((int)zDelta) / 120;
  for (int i = 0; i < nSteps; ++i) ScrollBy(zDelta > 0 ? -1 : 1);
  return TRUE;
}

void CKitPopupMenu::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar == nullptr || m_wndScrollBar.GetSafeHwnd() == nullptr ||
      pScrollBar->GetSafeHwnd() != m_wndScrollBar.GetSafeHwnd()) {
    CMiniFrameWnd::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  SCROLLINFO si{};
  si.cbSize = sizeof(si);
  si.fMask = SIF_ALL;
  m_wndScrollBar.GetScrollInfo(&si);
  int iOffset = m_wndMenuBar.GetOffset();
  switch (nSBCode) {
    case SB_LINEUP: --iOffset; break;
    case SB_LINEDOWN: ++iOffset; break;
    case SB_PAGEUP: iOffset -= (int)si.nPage; break;
    case SB_PAGEDOWN: iOffset += (int)si.nPage; break;
    case SB_TOP: iOffset = 0; break;
    case SB_BOTTOM: iOffset = si.nMax; break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: iOffset = (int)nPos; break;
    default: return;
  }
  // A line up at offset 0 gives -1, which the clamp brings back to 0, and ScrollTo then sees no
  // change. The upper end is the range that UpdateScrollBar worked out.
  ScrollTo(std::clamp(iOffset, 0, std::max(0, si.nMax)));
}

// ---- Showing all commands -----------------------------------------------------------------------

BOOL CKitPopupMenu::ShowAllCommands() {
  if (m_pParentBtn == nullptr || GetSafeHwnd() == nullptr) return FALSE;
  m_wndMenuBar.SetHotButton(-1);
  s_bShowAllCommands = TRUE;
  PlayMenuSound(2);
  // Hidden first, because CaptureScreenUnder takes its picture only while the window is not
  // visible, and the menu needs the screen that lies under its new size.
  ShowWindow(SW_HIDE);
  m_bmpShadowRight.DeleteObject();
  m_bmpShadowBottom.DeleteObject();
  m_bShadowIsReady = FALSE;
  // The short menu may have been pushed to fit the screen; the long one is placed from the wanted
  // point again.
  m_ptLocation = m_ptLocationInitial;
  // The frame may refuse the menu here too and close it, so on FALSE no member may be touched any
  // more.
  if (!InitMenuBar()) return FALSE;
  if (m_layout.IsScrollable()) {
    UpdateScrollButtons(TRUE);
    UpdateScrollBar();
  }
  if (CFrameWnd* pTop = GetTopLevelFrame())
    if (pTop->GetSafeHwnd() != nullptr) pTop->UpdateWindow();
  ShowWindow(SW_SHOWNOACTIVATE);
  if (CWnd* pBar = m_pParentBtn->GetParentWnd()) {
    CRect rect = m_pParentBtn->Rect();
    pBar->InvalidateRect(&rect);
    pBar->UpdateWindow();
  }
  return TRUE;
}

// ---- Tear-off -----------------------------------------------------------------------------------

BOOL CKitPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_layout.IsTearOffCaptionShown()) {
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if (m_layout.GetTearOffCaptionRect().PtInRect(pt)) {
      static HCURSOR s_hSizeAll = ::LoadCursorA(nullptr, IDC_SIZEALL);
      ::SetCursor(s_hSizeAll);
      return TRUE;
    }
  }
  return CMiniFrameWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKitPopupMenu::OnLButtonDown(UINT nFlags, CPoint point) {
  if (m_layout.IsTearOffCaptionShown() && m_layout.GetTearOffCaptionRect().PtInRect(point) && !g_bKitToolbarCustomizeMode) {
    m_bIsTearOffCaptionActive = TRUE;
    InvalidateRect(&m_layout.GetTearOffCaptionRect());
    UpdateWindow();
    m_bTearOffTracking = TRUE;
    // With the capture, moves still arrive after the cursor has left the popup, and OnMouseMove
    // needs them to notice the drag.
    SetCapture();
    return;
  }
  CMiniFrameWnd::OnLButtonDown(nFlags, point);
}

void CKitPopupMenu::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_bTearOffTracking) {
    m_bTearOffTracking = FALSE;
    ReleaseCapture();
    m_bIsTearOffCaptionActive = FALSE;
    InvalidateRect(&m_layout.GetTearOffCaptionRect());
    return;
  }
  CMiniFrameWnd::OnLButtonUp(nFlags, point);
}

BOOL CKitPopupMenu::TearOff(CPoint point) {
  ClientToScreen(&point);
  return CKitPopupMenuTearOff::TearOff(this, point);
}

CKitControlBar* CKitPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCSTR lpszName) {
  return CKitPopupMenuTearOff::MakeBar(pWndMain, uiID, lpszName, m_hMenu, m_pParentBtn);
}

void CKitPopupMenu::EnableResize(CSize sizeMinResize) { m_layout.EnableResize(sizeMinResize); }

void CKitPopupMenu::EnableVertResize(int nMinHeight) { EnableResize(CSize(0, nMinHeight)); }

LRESULT CKitPopupMenu::ResizeHitTest(CPoint ptScreen) const {
  if (GetSafeHwnd() == nullptr) return HTNOWHERE;
  CPoint pt = ptScreen;
  ScreenToClient(&pt);
  return m_layout.ResizeHitTest(pt, IsRTL());
}

LRESULT CKitPopupMenu::OnNcHitTest(CPoint point) {
  const LRESULT nHit = ResizeHitTest(point);
  return nHit != HTNOWHERE ? nHit : CMiniFrameWnd::OnNcHitTest(point);
}

void CKitPopupMenu::OnNcLButtonDown(UINT nHitTest, CPoint point) {
  switch (nHitTest) {
    case HTTOP:
    case HTBOTTOM:
    case HTTOPLEFT:
    case HTTOPRIGHT:
    case HTBOTTOMLEFT:
    case HTBOTTOMRIGHT: TrackResize(); return;
    default: break;
  }
  CMiniFrameWnd::OnNcLButtonDown(nHitTest, point);
}

// The size drag of the resize bar: a modal loop that follows the cursor until the button is
// released or the capture goes elsewhere.
BOOL CKitPopupMenu::TrackResize() {
  MSG msg;
  // Waiting paints are finished first, so the drag starts from an up-to-date picture; the count
  // limits this if a window keeps asking for paints. A WM_QUIT met here is posted again for the
  // outer loop.
  for (int i = 0; i < 1000 && ::PeekMessageA(&msg, nullptr, WM_PAINT, WM_PAINT, PM_REMOVE); ++i) {
    if (msg.message == WM_QUIT) {
      ::PostQuitMessage((int)msg.wParam);
      return FALSE;
    }
    ::DispatchMessageA(&msg);
  }
  if (::GetCapture() != nullptr || GetSafeHwnd() == nullptr) return FALSE;
  // The handle is kept in a local, because a message dispatched in the loop can destroy the window
  // and delete this object. The loop tests the capture against it, and the members are restored
  // only if the window still exists.
  const HWND hWnd = GetSafeHwnd();
  SetCapture();
  CRect rectStart;
  GetWindowRect(&rectStart);
  m_bResizeTracking = TRUE;
  const int nSavedShadow = m_iShadowSize;
  // During the drag the window has no shadow, so RecalcLayout sizes it to the bare menu and takes
  // no picture of the screen; DragResize gets the real width.
  m_iShadowSize = 0;
  const int nBorder = GetBorderSize();
  const BOOL bRTL = IsRTL();
  BOOL bChanged = FALSE, bReleased = FALSE;

  while (::GetCapture() == hWnd) {
    const BOOL bGot = ::GetMessageA(&msg, nullptr, 0, 0);
    if (bGot <= 0) {
      if (bGot == 0) ::PostQuitMessage((int)msg.wParam);
      break;
    }
    if (::GetCapture() != hWnd) break;
    if (msg.message == WM_LBUTTONUP) {
      bReleased = TRUE;
      break;
    }
    if (msg.message != WM_MOUSEMOVE) {
      ::TranslateMessage(&msg);
      ::DispatchMessageA(&msg);
      continue;
    }
    CPoint pt;
    ::GetCursorPos(&pt);
    int yTop = m_ptLocation.y;
    if (!m_layout.DragResize(pt, rectStart, nSavedShadow, nBorder, bRTL, &yTop)) continue;
    // Dragging the upper edge moves the menu's top as well, so the new top must be the point from
    // which the next layout starts.
    m_ptLocation.y = yTop;
    bChanged = TRUE;
    RecalcLayout();
    m_wndMenuBar.AdjustLocations();
    UpdateScrollBar();
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  if (::IsWindow(hWnd)) {
    m_iShadowSize = nSavedShadow;
    if (bChanged) {
      m_bmpShadowRight.DeleteObject();
      m_bmpShadowBottom.DeleteObject();
      // Hidden for a moment, so that the layout keeps what the screen shows under the new
      // shadow.
      ShowWindow(SW_HIDE);
      RecalcLayout();
      ShowWindow(SW_SHOWNOACTIVATE);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    if (::GetCapture() == hWnd) ::ReleaseCapture();
    m_bResizeTracking = FALSE;
  }
  // TRUE only if the button was let go in the loop; a capture lost to another window gives FALSE,
  // though the size reached stays.
  return bReleased;
}

// ---- Accessibility ------------------------------------------------------------------------------

LRESULT CKitPopupMenu::OnGetObject(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // The accessibility callback of the global data is absent here: no accessible object.
  return 0;
}

LRESULT CKitPopupMenu::OnAccHitTest(WPARAM /*wParam*/, LPARAM lParam) {
  // The halves are cast to short because screen coordinates are negative left of or above the
  // primary monitor: 0xFF38 is -200.
  CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
  m_wndMenuBar.ScreenToClient(&pt);
  return m_wndMenuBar.HitTest(pt);
}

LRESULT CKitPopupMenu::OnAccGetState(WPARAM wParam, LPARAM /*lParam*/) {
  const int iIndex = (int)wParam;
  if (iIndex < 0 || iIndex >= m_wndMenuBar.GetCount()) return -1;
  return (LRESULT)m_wndMenuBar.GetButton(iIndex)->m_nStyle;
}

// Builds an ordinary Windows menu that mirrors the items, and replaces the one built before. On
// failure the partial menu is destroyed and m_hAccessibleMenu stays null.
BOOL CKitPopupMenu::CreateAccessibleMenu() {
  DestroyAccessibleMenu();
  HMENU hMenu = ::CreatePopupMenu();
  if (hMenu == nullptr) return FALSE;
  for (int i = 0; i < m_wndMenuBar.GetCount(); ++i) {
    CKitToolbarButton* pItem = m_wndMenuBar.GetButton(i);
    auto* pMenuItem = dynamic_cast<CKitToolbarMenuButton*>(pItem);
    UINT uiFlags = 0;
    if (pItem->m_nStyle & 0x20000000) uiFlags |= MF_MENUBREAK;
    if (pMenuItem != nullptr && pMenuItem->IsTearOffMenu()) uiFlags |= MF_MENUBARBREAK;
    BOOL bOk;
    if (pItem->m_nID == 0 || (pItem->m_nStyle & KIT_TBBS_SEPARATOR)) {
      bOk = ::AppendMenuA(hMenu, MF_SEPARATOR, 0, nullptr);
    } else if (pMenuItem != nullptr && pItem->m_nID == (UINT)-1) {
      HMENU hSub = pMenuItem->CreateMenu();
      if (hSub == nullptr) hSub = ::CreatePopupMenu();
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_POPUP, (UINT_PTR)hSub, pItem->m_strText);
      // Once appended, the submenu belongs to hMenu and is destroyed with it; only a failed append
      // leaves it to be freed here.
      if (!bOk) ::DestroyMenu(hSub);
    } else {
      bOk = ::AppendMenuA(hMenu, uiFlags | MF_STRING, pItem->m_nID, pItem->m_strText);
    }
    if (!bOk) {
      ::DestroyMenu(hMenu);
      return FALSE;
    }
  }
  m_hAccessibleMenu = hMenu;
  return TRUE;
}

BOOL CKitPopupMenu::DestroyAccessibleMenu() {
  if (m_hAccessibleMenu == nullptr) return FALSE;
  ::DestroyMenu(m_hAccessibleMenu);
  m_hAccessibleMenu = nullptr;
  return TRUE;
}

BOOL CKitPopupMenu::PreTranslateMessage(MSG* pMsg) {
  if (m_pTearOffTip != nullptr && m_pTearOffTip->GetSafeHwnd() != nullptr) m_pTearOffTip->RelayEvent(pMsg);
  // Moves addressed to a child window such as the item bar do not reach the popup's own handler,
  // which would miss the cursor on its scroll buttons. They are converted to the popup's
  // coordinates, and only those on a button are taken over.
  if (pMsg->message == WM_MOUSEMOVE && pMsg->hwnd != GetSafeHwnd() && m_layout.IsScrollable()) {
    CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
    ::MapWindowPoints(pMsg->hwnd, GetSafeHwnd(), &pt, 1);
    if (m_layout.GetScrollUpRect().PtInRect(pt) || m_layout.GetScrollDownRect().PtInRect(pt)) {
      OnMouseMove((UINT)pMsg->wParam, pt);
      return TRUE;
    }
  }
  return CMiniFrameWnd::PreTranslateMessage(pMsg);
}
