// CKitToolBar: creation, the library-wide lists and sizes, the button list, the entries of the
// toolbar services the buttons and managers ask through, hit testing, the status prompts, the
// focus the bar gives back, the commands of its child controls, the customization mode
// switched for every bar together, and what a drop of a dragged button does to the bar: the
// drop position and its marker, the button made from the dropped data and grouping by short
// moves. The press, the hot button and the menu keys are its tracker's (CKitToolBarTracker).
#include "uilib/toolbars/toolbar/kittoolbar.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/app/afxids.h"
#include "platform/app/frame.h"
#include "platform/app/menu.h"
#include "platform/controls/cmnwrap.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/cmdusagecount.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/docking/kitcontrolbarimpl.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/frames/kitframeimpl.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitoleipframewnd.h"
#include "uilib/toolbars/toolbar/coldtoolcmdui.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"
#include "uilib/toolbars/toolbar/kitfullscreentoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarchevron.h"
#include "uilib/toolbars/toolbar/kittoolbardropplace.h"
#include "uilib/toolbars/toolbar/kittoolbarpainter.h"

IMPLEMENT_SERIAL(CKitToolBar, CKitBaseToolBar, VERSIONABLE_SCHEMA | 1)

BEGIN_MESSAGE_MAP(CKitToolBar, CKitBaseToolBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_WINDOWPOSCHANGED()
  ON_WM_SYSCOLORCHANGE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_CANCELMODE()
  ON_WM_SETFOCUS()
  ON_WM_KILLFOCUS()
  ON_WM_MOUSELEAVE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CObList CKitToolBar::s_lstAllToolbars;
// The plain sizes are what SetSizes was given; the "Cur" pair is what bars with large icons
// enabled use, equal to the plain pair or scaled by s_dblLargeImageRatio while s_bLargeIcons is
// on.
CSize CKitToolBar::s_sizeButton{23, 22};
CSize CKitToolBar::s_sizeImage{16, 15};
CSize CKitToolBar::s_sizeCurButton{23, 22};
CSize CKitToolBar::s_sizeCurImage{16, 15};
// A width of -1 means that no menu size has been set: MenuImageSize and GetMenuButtonSize then
// fall back to the toolbar's image and button size.
CSize CKitToolBar::s_sizeMenuImage{-1, -1};
CSize CKitToolBar::s_sizeMenuButton{-1, -1};
double CKitToolBar::s_dblLargeImageRatio = 2.0;
BOOL CKitToolBar::s_bLargeIcons = FALSE;
// Both lists hold command ids cast to pointers, not objects, so their entries must not be
// dereferenced or deleted.
CPtrList CKitToolBar::s_lstUnpermittedCommands;
CPtrList CKitToolBar::s_lstBasicCommands;
std::map<UINT, int> CKitToolBar::s_DefaultImages;
CKitToolBarImages CKitToolBar::s_Images;
CKitToolBarImages CKitToolBar::s_ColdImages;
CKitToolBarImages CKitToolBar::s_MenuImages;
CKitToolBarImages CKitToolBar::s_DisabledImages;
CKitToolBarImages CKitToolBar::s_DisabledMenuImages;
CKitToolBarImages CKitToolBar::s_LargeImages;
CKitToolBarImages CKitToolBar::s_LargeColdImages;
CKitToolBarImages CKitToolBar::s_LargeDisabledImages;
CKitToolBarImages* CKitToolBar::s_pUserImages = nullptr;
BOOL CKitToolBar::s_bAltCustomization = FALSE;
BOOL CKitToolBar::s_bShowTooltips = TRUE;
BOOL CKitToolBar::s_bShowShortcutKeys = TRUE;
int CKitToolBar::s_nMenuAnimation = 0;
BOOL CKitToolBar::s_bRecentlyUsedMenus = TRUE;
BOOL CKitToolBar::s_bMenuShadows = TRUE;
BOOL CKitToolBar::s_bShowAllMenusAfterDelay = TRUE;

namespace {

// Gives null for a null window and for a window of another class, so the service entries that take
// a plain CWnd can test the result alone.
CKitToolBar* AsToolBar(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitToolBar)) ? static_cast<CKitToolBar*>(pWnd) : nullptr;
}

BOOL IsBarSeparator(const CKitToolbarButton* p) { return p != nullptr && (p->m_nStyle & KIT_TBBS_SEPARATOR) != 0; }

// Rounds to the nearest pixel by adding a half before the cast: 23 x 22 at ratio 2.0 gives 46 x
// 44, and 15 at ratio 1.5 gives 22.5, which becomes 23.
CSize Scaled(CSize size, double ratio) { return CSize((int)(size.cx * ratio + 0.5), (int)(size.cy * ratio + 0.5)); }

// The bar of an open popup menu: its items come from its menu when it opens, and the workspace
// neither saves nor loads it with the toolbars (loading would free the items it is tracking).
BOOL IsPopupMenuBar(const CKitToolBar* p) {
  // Looking the class up by name spares this code a dependency on the menu library. The answer is
  // kept from the first call on, so the class has to be registered by then; without it no bar
  // counts as a popup's.
  static CRuntimeClass* const pClass = CRuntimeClass::FromName("CKitPopupMenuBar");
  return pClass != nullptr && p->IsKindOf(pClass);
}

// The entries of the toolbar services that the real toolbar answers; installed once when the
// library that holds the toolbar is linked in.
const bool g_bServicesInstalled = [] {
  // Captureless lambdas become plain function pointers here, so code that knows just the services
  // table can work with a toolbar without including its header. Initializing the constant is what
  // runs this block at load time.
  KitToolbarServices& s = g_KitToolbarServices;
  s.pfnGetAllToolbars = [](CPtrList& list) {
    const CObList& all = CKitToolBar::GetAllToolbars();
    // The bars are appended to the caller's list, which is not emptied first.
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) list.AddTail(all.GetNext(pos));
  };
  s.pfnCommandToIndex = [](CKitToolBar* p, UINT nCmd) { return p->CommandToIndex(nCmd); };
  s.pfnRemoveButton = [](CKitToolBar* p, int i) { return p->RemoveButton(i); };
  s.pfnAdjustLayout = [](CKitToolBar* p) { p->AdjustLayout(); };
  s.pfnGetCount = [](CKitToolBar* p) { return p->GetCount(); };
  s.pfnSerialize = [](CKitToolBar* p, CArchive& ar) { p->Serialize(ar); };
  s.pfnIsCustomizeMode = []() { return g_bKitToolbarCustomizeMode; };
  s.pfnIsStandardCommand = [](UINT n) { return CKitToolbarButton::IsStandardCommand(n); };
  s.pfnIsBasicCommand = [](UINT n) { return CKitToolBar::IsBasicCommand(n); };
  s.pfnHasBasicCommands = [] { return CKitToolBar::HasBasicCommands(); };
  s.pfnAddBasicCommand = [](UINT n) { CKitToolBar::AddBasicCommand(n); };
  // A command that may not appear on a toolbar may not get a shortcut of the user's either.
  s.pfnIsNonCustomizableCommand = [](UINT n) -> BOOL { return !CKitToolBar::IsCommandPermitted(n); };
  s.pfnLoadParameters = [](LPCSTR lpszPath) { CKitToolBar::LoadParameters(lpszPath); };
  s.pfnSaveParameters = [](LPCSTR lpszPath) { CKitToolBar::SaveParameters(lpszPath); };
  s.pfnSaveUserImages = [] {
    if (CKitToolBarImages* pUserImages = CKitToolBar::GetUserImages()) pUserImages->SaveToFile();
  };
  s.pfnIsFloating = [](CKitToolBar* p) { return p->IsFloating(); };
  // A bar counts as permanent when its window handle maps back to this very object. A bar without
  // a window, or one whose handle is attached to another object, gives FALSE.
  s.pfnIsPermanent = [](CKitToolBar* p) -> BOOL { return CWnd::FromHandlePermanent(p->GetSafeHwnd()) == p; };
  s.pfnGetTopLevelFrame = [](CKitToolBar* p) { return p->GetTopLevelFrame(); };
  s.pfnLoadToolbarState = [](CKitToolBar* p, LPCSTR lpszPath, int nID, int nIndex) -> BOOL {
    return !IsPopupMenuBar(p) && p->LoadState(lpszPath, nID, (UINT)nIndex);
  };
  s.pfnSaveToolbarState = [](CKitToolBar* p, LPCSTR lpszPath, int nID, int nIndex) -> BOOL {
    return !IsPopupMenuBar(p) && p->SaveState(lpszPath, nID, (UINT)nIndex);
  };
  s.pfnResourcesChanged = [](CKitToolBar* p) { return p->IsResourceChanged(); };
  s.pfnResetAllImages = [](CKitToolBar* p) { p->ResetAllImages(); };
  s.pfnIsButtonExtraSizeAvailable = [](CWnd* pBar) -> BOOL {
    CKitToolBar* p = AsToolBar(pBar);
    return p != nullptr && p->IsButtonExtraSizeAvailable();
  };
  s.pfnGetBarButtons = [](CWnd* pBar, CObList& buttons, CKitToolbarButton** ppCustomize) -> BOOL {
    CKitToolBar* p = AsToolBar(pBar);
    if (p == nullptr) return FALSE;
    // The caller receives the bar's own button pointers, not copies. The bar goes on owning them,
    // so they must not be deleted and do not outlive a change to its buttons.
    buttons.AddTail(const_cast<CObList*>(&p->GetAllButtons()));
    if (ppCustomize != nullptr) *ppCustomize = p->GetCustomizeButton();
    return TRUE;
  };
  s.pfnGetDefaultImages = []() { return CKitToolBar::GetImages(); };
  s.pfnGetMenuImages = []() { return CKitToolBar::GetMenuImages(); };
  s.pfnGetUserImages = []() { return CKitToolBar::GetUserImages(); };
  s.pfnGetMenuImageSize = []() { return CKitToolBar::MenuImageSize(); };
  s.pfnGetDefaultCmdImage = [](UINT nCmd) { return CKitToolBar::GetDefaultImage(nCmd); };
  s.pfnIsLargeIcons = []() { return CKitToolBar::IsLargeIcons(); };
  s.pfnIsAltCustomizeMode = []() { return CKitToolBar::IsAltCustomizeMode(); };
  g_KitLibraryHooks.pfnGlobalFontsChanged = [] {
    const CObList& all = CKitToolBar::GetAllToolbars();
    for (POSITION pos = all.GetHeadPosition(); pos != nullptr;) {
      auto* p = static_cast<CKitToolBar*>(all.GetNext(pos));
      if (CWnd::FromHandlePermanent(p->GetSafeHwnd()) != nullptr) p->OnGlobalFontsChanged();
    }
  };
  g_KitLibraryHooks.pfnCleanUpToolBarImages = [] { CKitToolBar::ReleaseGlobalImages(); };
  // The frames create their user-defined and torn-off toolbars of this class.
  KitUserToolbarHooks& u = g_KitUserToolbarHooks;
  // The frames make such bars from the runtime class and then call these entries with a
  // CKitControlBar pointer. The static casts below rely on the object being of this class.
  u.pToolbarClass = RUNTIME_CLASS(CKitToolBar);
  u.pfnCreateWindow = [](CKitControlBar* p, CWnd* pParent, DWORD dwStyle, UINT nID) {
    return static_cast<CKitToolBar*>(p)->Create(pParent, dwStyle, nID);
  };
  u.pfnRemoveState = [](CKitControlBar* p, LPCSTR lpszPath) {
    return static_cast<CKitToolBar*>(p)->RemoveStateFromRegistry(lpszPath, -1, (UINT)-1);
  };
  u.pfnLoadLargeIconsState = [](LPCSTR lpszPath) { return CKitToolBar::LoadLargeIconsState(lpszPath); };
  u.pfnIsCustomizeMode = []() { return g_bKitToolbarCustomizeMode; };
  u.pfnCreateFullScreenToolbar = &CKitFullScreenToolbar::CreateFor;
  g_KitFrameHelpHooks.pfnSetHelpMode = [](BOOL bOn) { return CKitToolBar::SetHelpMode(bOn); };
  return true;
}();

}  // namespace

CKitToolBar::CKitToolBar() {
  // One pixel above and below the buttons holds until SetBorders is called from CreateEx with the
  // borders of the caller.
  m_cyTopBorder = 1;
  m_cyBottomBorder = 1;
}

CKitToolBar::~CKitToolBar() {
  // The buttons go while the tracker and the other members still exist, since RemoveAllButtons
  // clears the tracker's press and calls OnCancelMode on the buttons.
  RemoveAllButtons();
  // A bar destroyed without its window going first leaves the lists all the same.
  if (POSITION pos = s_lstAllToolbars.Find(this)) s_lstAllToolbars.RemoveAt(pos);
  CKitVisualManager::RemoveToolBar(this);
}

// Deletes the objects as well as the list's nodes, so it is meant for a list that owns its
// contents, not for one filled with another bar's pointers.
void CKitToolBar::DeleteList(CObList& list) {
  while (!list.IsEmpty()) delete list.RemoveHead();
}

// ---- Creation ----------------------------------------------------------------------------------

BOOL CKitToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, 0x0800, dwStyle, CRect(1, 1, 1, 1), nID);
}

BOOL CKitToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
  // The left and top borders are raised to at least 1; the right and bottom ones are taken as they
  // come. A caller passing (0, 0, 0, 0) thus gets (1, 1, 0, 0).
  if (rcBorders.left < 1) rcBorders.left = 1;
  if (rcBorders.top < 1) rcBorders.top = 1;
  SetBorders(&rcBorders);
  // dwStyle carries two things: its low 16 bits become the bar style, with a gripper added in
  // every case, and the upper bits let through by the mask below go to the window style.
  DWORD dwBarStyle = (dwStyle & 0xFFFF) | CBRS_GRIPPER;
  if (nID == 0xE800) dwBarStyle |= CBRS_HIDE_INPLACE;
  SetBarAlignment(dwBarStyle);
  m_dwStyle = dwBarStyle;
  const DWORD dwWndStyle = (dwCtrlStyle | 0x4C | (dwStyle & 0xFFBF0000)) & ~0x2u;
  const CString strClass = KitGlobalData().RegisterWindowClass("KitToolBar");
  // The window starts with an empty rectangle; its real size comes later from the layout, once
  // there are buttons to measure.
  return CKitControlBar::Create(strClass, dwWndStyle, CRect(0, 0, 0, 0), pParentWnd, nID, 0);
}

int CKitToolBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitBaseToolBar::OnCreate(lpCreateStruct) == -1) return -1;
  // The bar enters the shared lists once the base class has succeeded, so a failed creation leaves
  // no entry behind. From here on the walks over all toolbars see it.
  s_lstAllToolbars.AddTail(this);
  CKitVisualManager::AddToolBar(this);
  m_bRoundShape = CKitVisualManager::GetInstance()->IsToolbarRoundShape(this);
  CreateToolTip();
  m_DropTarget.Register(this);
  return 0;
}

void CKitToolBar::OnDestroy() {
  // Undoes OnCreate while the window handle is still valid. The selection holder and the help bar
  // are shared by all toolbars, so they are told to forget this one before it goes.
  DestroyToolTip();
  m_DropTarget.Revoke();
  if (CKitToolBarCustomizer::GetSelectionHolder() == this) CKitToolBarCustomizer::ForgetSelectionHolder();
  CKitToolBarTracker::ForgetHelpBar(m_hWnd);
  CKitBaseToolBar::OnDestroy();
  if (POSITION pos = s_lstAllToolbars.Find(this)) s_lstAllToolbars.RemoveAt(pos);
  CKitVisualManager::RemoveToolBar(this);
}

void CKitToolBar::OnSize(UINT nType, int cx, int cy) {
  CKitBaseToolBar::OnSize(nType, cx, cy);
  if (!m_bNoRelocation) AdjustLocations();
}

void CKitToolBar::OnWindowPosChanged(WINDOWPOS* lpwndpos) {
  CKitBaseToolBar::OnWindowPosChanged(lpwndpos);
  // A bar that grew is drawn again whole (its buttons and rows may all have moved); a rebar
  // band is drawn again at every move. The size is taken from the window, which a move
  // without resizing does not give in the message.
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (rectWindow.Width() > m_sizeLast.cx || rectWindow.Height() > m_sizeLast.cy || IsRebarHosted())
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  // Kept after the comparison, for the next message. Since a smaller size is stored too, a bar
  // that shrinks from 300 to 200 and then grows to 250 is again drawn whole.
  m_sizeLast = rectWindow.Size();
  RedrawCustomizeButton();
}

const CObList& CKitToolBar::GetAllToolbars() { return s_lstAllToolbars; }

UINT CKitToolBar::GetResetMessage() {
  // Windows gives the same number to everyone who registers the same string, so sender and
  // receiver need to agree on the text alone. The static keeps it from being registered at each
  // call.
  static const UINT msg = ::RegisterWindowMessageA("KITTOOLBAR_RESETTOOLBAR");
  return msg;
}

void CKitToolBar::SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands) {
  // Replaces the former list. Buttons already on a bar stay there, because permission is asked
  // when InsertButtonObject puts a button in, not afterwards.
  s_lstUnpermittedCommands.RemoveAll();
  for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
    s_lstUnpermittedCommands.AddTail((void*)(UINT_PTR)lstCommands.GetNext(pos));
}

void CKitToolBar::AddBasicCommand(UINT uiCmd) {
  // A command is entered once however often it is added, and SetBasicCommands goes through here
  // too, so duplicates in its input are dropped.
  if (!IsBasicCommand(uiCmd)) s_lstBasicCommands.AddTail((void*)(UINT_PTR)uiCmd);
}

void CKitToolBar::SetBasicCommands(const CList<UINT, UINT>& lstCommands) {
  s_lstBasicCommands.RemoveAll();
  for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;) AddBasicCommand(lstCommands.GetNext(pos));
}

BOOL CKitToolBar::IsCommandRarelyUsed(UINT uiCmd) {
  // The tests run from cheap exemptions to the usage counter, and every one before the last can
  // only answer "not rare". While no basic commands are registered nothing is rare, so an
  // application that does not use the feature sees full menus.
  if (g_bKitToolbarCustomizeMode || uiCmd == 0 || uiCmd == (UINT)-1) return FALSE;
  if (CKitToolbarButton::IsStandardCommand(uiCmd)) return FALSE;
  if (s_lstBasicCommands.IsEmpty()) return FALSE;
  // The task pane's "Back", "Forward" and "Other Task Panes" always show.
  if (uiCmd == 17020 || uiCmd == 17021 || uiCmd == 17024) return FALSE;
  if (IsBasicCommand(uiCmd)) return FALSE;
  return !g_CmdUsageCount.IsFrequentCommand(uiCmd);
}

int CKitToolBar::GetCommandButtons(UINT uiCmd, CObList& listButtons) {
  // Gathers the buttons with this id from the bars that have a window, after emptying the caller's
  // list. The pointers still belong to their bars and are good only until one of those bars drops
  // a button. Command 0 finds nothing.
  listButtons.RemoveAll();
  if (uiCmd == 0) return 0;
  for (POSITION pos = s_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(s_lstAllToolbars.GetNext(pos));
    if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == nullptr) continue;
    for (POSITION posB = pBar->m_Buttons.GetHeadPosition(); posB != nullptr;) {
      auto* pButton = static_cast<CKitToolbarButton*>(pBar->m_Buttons.GetNext(posB));
      if (pButton == nullptr) break;
      if (pButton->m_nID == uiCmd) listButtons.AddTail(pButton);
    }
  }
  return (int)listButtons.GetCount();
}

// ---- The button list ---------------------------------------------------------------------------

CKitToolbarButton* CKitToolBar::GetButton(int iIndex) const {
  // Gives null for an index out of range, including the -1 that CommandToIndex and HitTest use for
  // "none", so their results can be passed on unchecked. FindIndex walks the list from its head;
  // the loops here therefore step through positions instead of calling this for each index.
  POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
  return pos != nullptr ? static_cast<CKitToolbarButton*>(m_Buttons.GetAt(pos)) : nullptr;
}

UINT CKitToolBar::GetItemID(int iIndex) const {
  CKitToolbarButton* p = GetButton(iIndex);
  return p != nullptr ? p->m_nID : 0;
}

UINT CKitToolBar::GetButtonStyle(int iIndex) const {
  CKitToolbarButton* p = GetButton(iIndex);
  return p != nullptr ? p->m_nStyle : 0;
}

void CKitToolBar::SetButtonStyle(int iIndex, UINT nStyle) {
  CKitToolbarButton* p = GetButton(iIndex);
  if (p == nullptr) return;
  const UINT nOld = p->m_nStyle;
  if (nOld == nStyle) return;
  // A disabled button cannot remain pressed, so the pressed bit is taken out before the style is
  // stored.
  if (nStyle & KIT_TBBS_DISABLED) nStyle &= ~KIT_TBBS_PRESSED;
  p->SetStyle(nStyle);
  // A button that is pressed both before and after is not repainted. Disabling a pressed button
  // does repaint it, because its pressed bit was removed just above.
  if (!((nOld & KIT_TBBS_PRESSED) && (nStyle & KIT_TBBS_PRESSED)) && GetSafeHwnd() != nullptr) {
    const CRect rect = p->GetInvalidateRect();
    InvalidateRect(&rect, TRUE);
  }
}

int CKitToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // The first index is included in the search. To look for a further match a caller has to pass
    // the last result plus one, as ReplaceButton does.
    if (i >= iIndexFirst && p->m_nID == nIDFind) return i;
  }
  return -1;
}

int CKitToolBar::ButtonToIndex(const CKitToolbarButton* pButton) const {
  // Compares pointers and does not look into pButton. OnDrop uses this to learn whether a dragged
  // button sits on this bar: -1 means it came from elsewhere.
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i)
    if (m_Buttons.GetNext(pos) == pButton) return i;
  return -1;
}

void CKitToolBar::GetItemRect(int iIndex, LPRECT lpRect) const {
  CKitToolbarButton* p = GetButton(iIndex);
  *lpRect = p != nullptr ? p->Rect() : CRect(0, 0, 0, 0);
}

void CKitToolBar::GetInvalidateItemRect(int iIndex, LPRECT lpRect) const {
  CKitToolbarButton* p = GetButton(iIndex);
  *lpRect = p != nullptr ? p->GetInvalidateRect() : CRect(0, 0, 0, 0);
}

BOOL CKitToolBar::SetButtonText(int iIndex, LPCSTR lpszText) {
  CKitToolbarButton* p = GetButton(iIndex);
  if (p == nullptr) return FALSE;
  // Changes the text alone. The button keeps its old width until AdjustLayout runs, which is left
  // to the caller so that several texts can be set before one layout.
  p->m_strText = lpszText != nullptr ? lpszText : "";
  return TRUE;
}

CString CKitToolBar::GetButtonText(int iIndex) const {
  CKitToolbarButton* p = GetButton(iIndex);
  return p != nullptr ? p->m_strText : CString();
}

void CKitToolBar::SetButtonDisplay(int iIndex, LPCSTR lpszText, BOOL bShowText, BOOL bShowImage) {
  CKitToolbarButton* p = GetButton(iIndex);
  if (p == nullptr) return;
  // With bShowText set, a null text asks for the command's own label; with it cleared, lpszText is
  // ignored and the button keeps its caption for later. As with SetButtonText, the layout is up to
  // the caller.
  if (bShowText) {
    if (lpszText != nullptr)
      p->m_strText = lpszText;
    else
      OnSetDefaultButtonText(p);
  }
  p->m_bText = bShowText;
  p->m_bImage = bShowImage;
}

BOOL CKitToolBar::OnSetDefaultButtonText(CKitToolbarButton* pButton) {
  if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) return FALSE;
  // The command's string: "prompt\ntooltip"; the tooltip part is the label.
  CString str;
  if (!str.LoadString(pButton->m_nID)) return FALSE;
  // "Open a file\nOpen" gives the label "Open"; a string without a line break is used whole. On
  // each FALSE return the old caption is left as it was.
  const int iNewLine = str.Find('\n');
  if (iNewLine >= 0) str = str.Mid(iNewLine + 1);
  if (str.IsEmpty()) return FALSE;
  pButton->m_strText = str;
  return TRUE;
}

void CKitToolBar::EnableTextLabels(BOOL bEnable) {
  // A bar in menu mode ignores the request, so its labels are not switched and no layout is spent
  // on it.
  if (m_bMenuMode) return;
  m_bTextLabels = bEnable;
  AdjustLayout();
}

CKitToolbarButton* CKitToolBar::CopyButton(const CKitToolbarButton& src) const {
  // The copy is made through the source's runtime class, so a button of a derived class stays one,
  // and CopyFrom then carries over its contents. The caller owns the result. Null means that the
  // class cannot create objects or creates something that is not a button.
  CRuntimeClass* pClass = src.GetRuntimeClass();
  CObject* pObj = pClass != nullptr ? pClass->CreateObject() : nullptr;
  auto* pCopy = dynamic_cast<CKitToolbarButton*>(pObj);
  if (pCopy == nullptr) {
    delete pObj;
    return nullptr;
  }
  pCopy->CopyFrom(src);
  return pCopy;
}

int CKitToolBar::InsertButtonObject(CKitToolbarButton* pButton, int iInsertAt) {
  // Takes over pButton only on success; after -1 the caller still owns it and must delete it. Both
  // -1 and the present count as iInsertAt mean "at the end", while an index beyond the count is
  // refused.
  if (pButton == nullptr || !IsCommandPermitted(pButton->m_nID)) return -1;
  const int nCount = GetCount();
  if (iInsertAt != -1 && (iInsertAt < 0 || iInsertAt > nCount)) return -1;
  int iResult;
  if (iInsertAt != -1 && iInsertAt < nCount) {
    m_Buttons.InsertBefore(m_Buttons.FindIndex(iInsertAt), pButton);
    iResult = iInsertAt;
  } else if (m_pCustomizeBtn != nullptr) {
    // The customize button has to stay last, so "the end" lies before it. With four buttons and
    // the customize button the count is 5, the new button takes index 4 and the customize button
    // moves to 5.
    m_Buttons.InsertBefore(m_Buttons.GetTailPosition(), pButton);
    iResult = nCount - 1;
  } else {
    m_Buttons.AddTail(pButton);
    iResult = nCount;
  }
  // Called once the button is in the list, so a button that reacts to its new bar already finds
  // itself there.
  pButton->OnChangeParentWnd(this);
  return iResult;
}

int CKitToolBar::InsertButton(const CKitToolbarButton& button, int iInsertAt) {
  // The bar gets a copy, so the caller keeps its button and may pass one from the stack.
  // InsertButtonObject does not free what it refuses, hence the delete below.
  CKitToolbarButton* pCopy = CopyButton(button);
  if (pCopy == nullptr) return -1;
  const int iIndex = InsertButtonObject(pCopy, iInsertAt);
  if (iIndex < 0) delete pCopy;
  return iIndex;
}

int CKitToolBar::InsertSeparator(int iInsertAt) {
  // A bar does not begin with a separator: there must be a button before it to divide from the
  // next.
  if (m_Buttons.IsEmpty() || iInsertAt == 0) return -1;
  auto* pSeparator = new CKitToolbarButton;
  pSeparator->m_nStyle = KIT_TBBS_SEPARATOR;
  const int iIndex = InsertButtonObject(pSeparator, iInsertAt);
  if (iIndex < 0) delete pSeparator;
  return iIndex;
}

void CKitToolBar::RemoveButtonAt(POSITION pos) {
  auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetAt(pos));
  // The button leaves the list before it is cancelled and deleted, so anything that walks the
  // buttons while OnCancelMode runs no longer meets it.
  m_Buttons.RemoveAt(pos);
  p->OnCancelMode();
  delete p;
}

BOOL CKitToolBar::RemoveButton(int iIndex) {
  POSITION pos = iIndex >= 0 ? m_Buttons.FindIndex(iIndex) : nullptr;
  if (pos == nullptr) return FALSE;
  // The customize button, when present, is the last one and cannot be removed here;
  // EnableCustomizeButton with FALSE takes it away and clears its pointer as well.
  if (iIndex == GetCount() - 1 && m_pCustomizeBtn != nullptr) return FALSE;
  RemoveButtonAt(pos);

  // Keeps a stored index on its button. When button 2 is removed, a selection of 2 becomes -1, 5
  // becomes 4 and 1 stays 1. The tracker is told separately because it keeps indexes of its own.
  auto shift = [iIndex](int& i) {
    if (i == iIndex)
      i = -1;
    else if (i > iIndex)
      --i;
  };
  shift(m_iSelected);
  m_Tracker.OnButtonRemoved(iIndex);

  // Separators that now end the bar go, but never the first button.
  POSITION posLast = m_Buttons.GetTailPosition();
  // With a customize button the end of the bar is the button before it, so the search for trailing
  // separators starts one step earlier.
  if (posLast != nullptr && m_pCustomizeBtn != nullptr) m_Buttons.GetPrev(posLast);
  while (posLast != nullptr && posLast != m_Buttons.GetHeadPosition()) {
    // GetPrev moves posLast on before the removal, because a position is no longer valid once its
    // node is gone.
    POSITION posThis = posLast;
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetPrev(posLast));
    if (!(p->m_nStyle & KIT_TBBS_SEPARATOR)) break;
    RemoveButtonAt(posThis);
  }

  // Two separators that met keep the first.
  CKitToolbarButton* pBefore = GetButton(iIndex - 1);
  // The neighbours of the gap now stand at iIndex - 1 and iIndex. From A, separator, B, separator,
  // C the removal of B at 2 leaves separators at 1 and 2; the one at 2 is removed by a further
  // call, which repeats the tidying.
  CKitToolbarButton* pAfter = GetButton(iIndex);
  if (pBefore != nullptr && pAfter != nullptr && (pBefore->m_nStyle & KIT_TBBS_SEPARATOR) &&
      (pAfter->m_nStyle & KIT_TBBS_SEPARATOR) && pAfter != m_pCustomizeBtn)
    RemoveButton(iIndex);
  UpdateAccelKeys();
  return TRUE;
}

void CKitToolBar::RemoveAllButtons() {
  // The press and the selection refer to buttons about to be freed, so they are dropped first. The
  // customize button is freed with the others, being part of the same list, and its pointer is
  // cleared at the end.
  m_Tracker.ClearPress();
  m_iSelected = -1;
  while (!m_Buttons.IsEmpty()) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.RemoveHead());
    if (p == nullptr) continue;
    p->OnCancelMode();
    delete p;
  }
  m_pCustomizeBtn = nullptr;
}

int CKitToolBar::ReplaceButton(UINT uiCmd, const CKitToolbarButton& button, BOOL bAll) {
  int nReplaced = 0;
  // The search resumes behind the button just put in. A replacement with the same command id is
  // therefore not found again, which would otherwise keep the loop from ending.
  for (int i = CommandToIndex(uiCmd); i >= 0; i = CommandToIndex(uiCmd, i + 1)) {
    POSITION pos = m_Buttons.FindIndex(i);
    CKitToolbarButton* pCopy = CopyButton(button);
    // The copy is made before the old button is removed, so when it fails this place keeps the
    // button it had.
    if (pCopy == nullptr) return 0;
    RemoveButtonAt(pos);
    // After the removal the next button has moved up to index i, and inserting before it restores
    // the order. A null position means that the replaced button was the last.
    POSITION posAt = m_Buttons.FindIndex(i);
    if (posAt != nullptr)
      m_Buttons.InsertBefore(posAt, pCopy);
    else
      m_Buttons.AddTail(pCopy);
    pCopy->OnChangeParentWnd(this);
    ++nReplaced;
    if (!bAll) break;
  }
  return nReplaced;
}

// The chevron is a second face of the customize button, reached by a cast between the two types.
// It is null when the bar has no customize button.
CKitToolbarChevron* CKitToolBar::GetChevron() const { return dynamic_cast<CKitToolbarChevron*>(m_pCustomizeBtn); }

void CKitToolBar::EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                                        BOOL bQuickCustomize) {
  if (bEnable) {
    if (m_pCustomizeBtn != nullptr) {
      GetChevron()->SetCustomizeCmdId(iCustomizeCmd);
      GetChevron()->SetCustomizeText(strCustomizeText);
    } else {
      // The chevron's class is in the menu library; without it the bar has no chevron.
      CRuntimeClass* pClass = CRuntimeClass::FromName(CKitToolbarChevron::kClassName);
      // This object is just a pattern: InsertButton puts a copy of it on the bar, and the pattern
      // is freed when the block ends. Both casts must succeed, since the bar uses the button
      // through either type.
      std::unique_ptr<CObject> pObject(pClass != nullptr ? pClass->CreateObject() : nullptr);
      auto* pButton = dynamic_cast<CKitToolbarButton*>(pObject.get());
      auto* pChevron = dynamic_cast<CKitToolbarChevron*>(pObject.get());
      if (pButton == nullptr || pChevron == nullptr) return;
      pChevron->SetCustomizeCmdId(iCustomizeCmd);
      pChevron->SetCustomizeText(strCustomizeText);
      pButton->m_strText = strCustomizeText;
      if (InsertButton(*pButton) < 0) return;
      // m_pCustomizeBtn was still null during the insertion, so the copy went to the very end and
      // is the list's tail. From now on InsertButtonObject keeps new buttons in front of it.
      m_pCustomizeBtn = static_cast<CKitToolbarButton*>(m_Buttons.GetTail());
    }
    m_bQuickCustomize = bQuickCustomize;
  } else if (m_pCustomizeBtn != nullptr) {
    // The tail can be removed unseen because insertions at the end go before the customize button.
    // The list gives up the pointer first, then the button is deleted.
    m_Buttons.RemoveTail();
    delete m_pCustomizeBtn;
    m_pCustomizeBtn = nullptr;
  }
  if (GetSafeHwnd() != nullptr) StoreFullSizeRect();
}

// ---- Sizes -------------------------------------------------------------------------------------

CSize CKitToolBar::GetButtonSize() const {
  // Two choices are made: a locked bar takes its own sizes instead of the shared ones, and a bar
  // with large icons enabled takes the current size instead of the plain one. With the default 23
  // x 22 and large icons on at ratio 2.0, an unlocked bar of that kind gets 46 x 44 and the others
  // 23 x 22.
  CSize size = m_bLocked ? (m_bLargeIconsAreEnbaled ? m_sizeCurButtonLocked : m_sizeButtonLocked)
                         : (m_bLargeIconsAreEnbaled ? s_sizeCurButton : s_sizeButton);
  if (IsButtonExtraSizeAvailable()) size += CKitVisualManager::GetInstance()->GetButtonExtraBorder();
  return size;
}

CSize CKitToolBar::GetImageSize() const {
  return m_bLocked ? (m_bLargeIconsAreEnbaled ? m_sizeCurImageLocked : m_sizeImageLocked)
                   : (m_bLargeIconsAreEnbaled ? s_sizeCurImage : s_sizeImage);
}

int CKitToolBar::GetRowHeight() const {
  // With text labels the tallest measured button decides. Otherwise a row is at least as high as
  // the text: a button height of 22 and a text height of 13 give 22, while a large font with a
  // text height of 30 gives 30.
  if (m_bDrawTextLabels) return m_nMaxBtnHeight;
  int nHeight;
  if (m_bMenuMode)
    nHeight = s_sizeMenuButton.cy > 0 ? s_sizeMenuButton.cy : s_sizeButton.cy;
  else
    nHeight = GetButtonSize().cy;
  // A bar without any alignment counts as horizontal here, so it uses the text height of the
  // horizontal font.
  const BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0 || (m_dwStyle & CBRS_ALIGN_ANY) == 0;
  const int nText = bHorz ? KitGlobalData().textHeightHorz : KitGlobalData().textHeightVert;
  return std::max(nHeight, nText);
}

int CKitToolBar::GetColumnWidth() const {
  if (m_bMenuMode) return s_sizeMenuButton.cx > 0 ? s_sizeMenuButton.cx : s_sizeButton.cx;
  return GetButtonSize().cx;
}

CSize CKitToolBar::MenuImageSize() { return s_sizeMenuImage.cx == -1 ? s_sizeImage : s_sizeMenuImage; }

CSize CKitToolBar::GetMenuButtonSize() { return s_sizeMenuButton.cx == -1 ? s_sizeButton : s_sizeMenuButton; }

void CKitToolBar::SetMenuSizes(SIZE sizeButton, SIZE sizeImage) {
  s_sizeMenuButton = sizeButton;
  s_sizeMenuImage = sizeImage;
  s_MenuImages.SetImageSize(sizeImage);
  s_DisabledMenuImages.SetImageSize(sizeImage);
}

void CKitToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
  // The plain and current sizes are set together, and the large image lists get the scaled size:
  // 16 x 15 at ratio 2.0 makes 32 x 30. The bars themselves are not laid out here.
  s_sizeButton = s_sizeCurButton = sizeButton;
  s_sizeImage = s_sizeCurImage = sizeImage;
  s_Images.SetImageSize(s_sizeImage);
  s_ColdImages.SetImageSize(s_sizeImage);
  s_DisabledImages.SetImageSize(s_sizeImage);
  const CSize sizeLarge = Scaled(s_sizeImage, s_dblLargeImageRatio);
  s_LargeImages.SetImageSize(sizeLarge);
  s_LargeColdImages.SetImageSize(sizeLarge);
  s_LargeDisabledImages.SetImageSize(sizeLarge);
  // While large icons are on, the current sizes just set to the plain ones are replaced by scaled
  // ones, so the mode survives a change of sizes.
  if (s_bLargeIcons) {
    s_sizeCurButton = Scaled(s_sizeButton, s_dblLargeImageRatio);
    s_sizeCurImage = sizeLarge;
  }
  if (s_pUserImages != nullptr) s_pUserImages->SetImageSize(s_sizeImage);
}

void CKitToolBar::SetLockedSizes(SIZE sizeButton, SIZE sizeImage) {
  // Does for one bar what SetSizes does for the shared sizes, on the bar's own image lists.
  // m_bLocked is not touched, and until it is set GetButtonSize and GetImageSize go on using the
  // shared sizes.
  m_sizeButtonLocked = m_sizeCurButtonLocked = sizeButton;
  m_sizeImageLocked = m_sizeCurImageLocked = sizeImage;
  for (CKitToolBarImages* p : {&m_ImagesLocked, &m_ColdImagesLocked, &m_DisabledImagesLocked, &m_MenuImagesLocked,
                               &m_DisabledMenuImagesLocked})
    p->SetImageSize(m_sizeImageLocked);
  const CSize sizeLarge = Scaled(m_sizeImageLocked, s_dblLargeImageRatio);
  for (CKitToolBarImages* p : {&m_LargeImagesLocked, &m_LargeColdImagesLocked, &m_LargeDisabledImagesLocked})
    p->SetImageSize(sizeLarge);
  if (s_bLargeIcons) {
    m_sizeCurButtonLocked = Scaled(m_sizeButtonLocked, s_dblLargeImageRatio);
    m_sizeCurImageLocked = sizeLarge;
  }
}

void CKitToolBar::SetLargeIcons(BOOL bLargeIcons) {
  s_bLargeIcons = bLargeIcons;
  if (bLargeIcons) {
    // The scaled sizes are computed from the plain ones and not from the current ones, so asking
    // for large icons twice in a row does not enlarge them twice.
    s_sizeCurButton = Scaled(s_sizeButton, s_dblLargeImageRatio);
    s_sizeCurImage = Scaled(s_sizeImage, s_dblLargeImageRatio);
  } else {
    s_sizeCurButton = s_sizeButton;
    s_sizeCurImage = s_sizeImage;
  }
  for (POSITION pos = s_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(s_lstAllToolbars.GetNext(pos));
    if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == nullptr) continue;
    if (pBar->m_bLocked) {
      const CSize sizeButton =
          bLargeIcons ? Scaled(pBar->m_sizeButtonLocked, s_dblLargeImageRatio) : pBar->m_sizeButtonLocked;
      const CSize sizeImage =
          bLargeIcons ? Scaled(pBar->m_sizeImageLocked, s_dblLargeImageRatio) : pBar->m_sizeImageLocked;
      // A locked bar whose own sizes come out unchanged is skipped, which also spares its parent a
      // layout.
      if (sizeButton == pBar->m_sizeCurButtonLocked && sizeImage == pBar->m_sizeCurImageLocked) continue;
      pBar->m_sizeCurButtonLocked = sizeButton;
      pBar->m_sizeCurImageLocked = sizeImage;
    }
    pBar->AdjustLayout();
    if (pBar->m_bLocked) {
      CWnd* pParent = pBar->GetParent();
      // A locked bar may sit inside another control bar, which then has to lay itself out again
      // around the bar's new size.
      if (pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CKitControlBar)))
        static_cast<CKitControlBar*>(pParent)->AdjustLayout();
    }
  }
}

BOOL CKitToolBar::GetEnabledCustomizeButton(UINT& nCommand, CString& strLabel) {
  // FALSE for a missing or disabled customize button, and then both outputs keep what the caller
  // had in them.
  if (!m_pCustomizeBtn || (m_pCustomizeBtn->m_nStyle & KIT_TBBS_DISABLED)) return FALSE;
  nCommand = (UINT)GetChevron()->GetCustomizeCmdId();
  strLabel = GetChevron()->GetCustomizeText();
  return TRUE;
}

// ---- Layout: measuring and sizing are the sizer's (CKitToolBarSizer) -------------------------

int CKitToolBar::CalcMaxButtonHeight() { return m_Sizer.CalcMaxButtonHeight(); }

int CKitToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight) {
  return m_Sizer.Wrap(nWidth, nHeight, pDC, nColumnWidth, nRowHeight);
}

void CKitToolBar::SizeToLength(int nLength, BOOL bLengthIsHeight) { m_Sizer.SizeToLength(nLength, bLengthIsHeight); }

CSize CKitToolBar::CalcSize(BOOL bVertDock) { return m_Sizer.CalcSize(bVertDock); }

CSize CKitToolBar::CalcLayout(DWORD dwMode, int nLength) { return m_Sizer.CalcLayout(dwMode, nLength); }

CSize CKitToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

void CKitToolBar::CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) {
  m_Sizer.CalcSizeForLength(size, nLength, bLengthIsHeight);
}

void CKitToolBar::AdjustLocations() { m_Sizer.PlaceButtons(); }

void CKitToolBar::AdjustLayout() { m_Sizer.AdjustLayout(); }

void CKitToolBar::AdjustSize() { m_Sizer.FitToParent(); }

void CKitToolBar::AdjustLayoutNow() {
  if (IsFloating())
    AdjustLayout();
  else
    ResetSize(TRUE);
}

// ---- Docking and looks -------------------------------------------------------------------------

void CKitToolBar::EnableDocking(DWORD dwAlignment) {
  CKitBaseToolBar::EnableDocking(dwAlignment);
  // Permission to dock brings the float style with it, whatever sides are allowed.
  SetLibraryStyle(KIT_CBRS_FLOAT);
}

void CKitToolBar::RemoveFromDockBar() {
  CKitBaseToolBar::RemoveFromDockBar();
  // The parent is looked at after the base class has taken the bar out. Under a mini frame the bar
  // counts as floating; with another parent or no window it does not. OnAfterDocking clears the
  // flag again.
  CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
  m_bFloating = pParent != nullptr && pParent->IsKindOf(RUNTIME_CLASS(CMiniFrameWnd));
}

void CKitToolBar::OnAfterDocking(CKitDockBar* /*pDockBar*/) { m_bFloating = FALSE; }

BOOL CKitToolBar::IsRebarHosted() {
  CWnd* pParent = GetSafeHwnd() != nullptr ? GetParent() : nullptr;
  // Compares the name of the parent's class, so the rebar's header is not needed. It matches that
  // exact class: one derived from it carries another name.
  return pParent != nullptr && strcmp(pParent->GetRuntimeClass()->m_lpszClassName, "CKitReBar") == 0;
}

void CKitToolBar::OnChangeVisualManager() {
  m_bRoundShape = CKitVisualManager::GetInstance()->IsToolbarRoundShape(this);
  // Locked bars keep sizes of their own and a tabbed bar is sized by its tab window, so neither is
  // resized for the new look. The images are reloaded in every case.
  if (!m_bLocked && !IsTabbed() && GetSafeHwnd() != nullptr) ResetSize(TRUE);
  ReloadAllImages();
}

void CKitToolBar::OnGlobalFontsChanged() {
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;)
    static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos))->OnGlobalFontsChanged();
}

// ---- Siblings ----------------------------------------------------------------------------------

BOOL CKitToolBar::IsOneRowWithSibling() {
  return m_bHasSibling && m_pSiblingToolBar != nullptr && GetDockBarRow() != nullptr &&
         GetDockBarRow() == m_pSiblingToolBar->GetDockBarRow();
}

BOOL CKitToolBar::CanMoveSiblingRows() {
  return m_bHasSibling && m_pSiblingToolBar != nullptr && GetParentDockBar() != nullptr &&
         GetParentDockBar() == m_pSiblingToolBar->GetParentDockBar();
}

// Nothing in this library pairs two toolbars: the two row changes find no pairing.
void CKitToolBar::SetOneRowWithSibling() {
  // Both bars must sit in rows of one dock bar: a row only holds bars of its own dock bar.
  if (!CanMoveSiblingRows() || IsOneRowWithSibling()) return;
  // m_bFirstInPair settles which of the two is first, so the call has the same result on either
  // bar of the pair.
  CKitToolBar* pFirst = m_bFirstInPair ? this : m_pSiblingToolBar;
  CKitToolBar* pSecond = m_bFirstInPair ? m_pSiblingToolBar : this;
  CKitDockBarRow* pFirstRow = pFirst->GetDockBarRow();
  CKitDockBarRow* pSecondRow = pSecond->GetDockBarRow();
  if (pFirstRow == nullptr || pSecondRow == nullptr) return;
  // The second bar's row goes when it empties; the first bar's row stays.
  pSecondRow->RemoveControlBar(pSecond);
  pFirstRow->AddControlBarFromRect(pSecond, KIT_DM_STANDARD, nullptr, FALSE);
  // Both row changes come before the one docking layout below, so the frame is laid out a single
  // time with the bars in their final rows.
  pFirstRow->ExpandStretchedBars(pSecond);
  pFirst->GetParentDockBar()->AdjustFrameDockingLayout();
}

void CKitToolBar::SetTwoRowsWithSibling() {
  if (!CanMoveSiblingRows() || !IsOneRowWithSibling()) return;
  CKitToolBar* pFirst = m_bFirstInPair ? this : m_pSiblingToolBar;
  CKitDockBar* pDockBar = pFirst->GetParentDockBar();
  CKitDockBarRow* pRow = pFirst->GetDockBarRow();
  // The sibling keeps the shared row, so it stays when the first bar leaves it.
  pRow->RemoveControlBar(pFirst);
  const CSize size = pFirst->CalcFixedLayout(FALSE, TRUE);
  // The new row is made at the position the shared row has now, with the height the bar needs when
  // laid out horizontally without stretching.
  CKitDockBarRow* pNewRow = pDockBar->AddRow(pDockBar->GetRows().Find(pRow), size.cy);
  if (pNewRow == nullptr) {
    // No row could be made: the bar goes back where it was.
    pRow->AddControlBarFromRect(pFirst, KIT_DM_STANDARD, nullptr, FALSE);
    pRow->ExpandStretchedBars(pFirst);
    return;
  }
  pNewRow->AddControlBarFromRect(pFirst, KIT_DM_STANDARD, nullptr, FALSE);
  pNewRow->SetBarPosition(pFirst, 0);
  pDockBar->AdjustFrameDockingLayout();
}

// ---- Painting -----------------------------------------------------------------------------------

void CKitToolBar::DoPaint(CDC* pDC) { CKitToolBarPainter(*this).Paint(pDC); }

void CKitToolBar::GetSeparatorRect(CKitToolbarButton* pButton, LPRECT lpRect, BOOL bHorz) {
  CRect rect = pButton->Rect();
  // On a horizontal bar a separator that ends a row is drawn as a line across the bar below it.
  // With the separator's bottom at 24 and a client area from 0 to 200, the result is (0, 24, 200,
  // 29).
  if (pButton->m_bWrap && bHorz) {
    CRect rectClient;
    GetClientRect(&rectClient);
    rect.left = rectClient.left;
    rect.right = rectClient.right;
    rect.top = pButton->Rect().bottom;
    rect.bottom = rect.top + 5;
  }
  *lpRect = rect;
}

void CKitToolBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) {
  CKitVisualManager::GetInstance()->OnDrawSeparator(pDC, this, rect, bHorz);
}

BOOL CKitToolBar::DrawButton(CDC* pDC, CKitToolbarButton* pButton, CKitToolBarImages* pImages, BOOL bHighlighted,
                             BOOL bDrawDisabledImages) {
  // A button that is invisible, hidden or outside the area being painted needs no drawing, and
  // that counts as success.
  if (!pButton->IsVisible() || pButton->IsHidden() || !pDC->RectVisible(pButton->Rect())) return TRUE;
  // The customization look is for the full mode: it is not used while buttons are moved with Alt
  // alone, nor on a locked bar, which cannot be customized.
  const BOOL bCustomizeLook = g_bKitToolbarCustomizeMode && !IsAltCustomizeMode() && !m_bLocked;
  // When the disabled images are in use the button is told not to grey its image, as these
  // pictures already show the disabled state.
  pButton->OnDraw(pDC, pButton->Rect(), pImages, IsHorizontal(), bCustomizeLook, bHighlighted, m_bButtonBorder,
                  bDrawDisabledImages ? FALSE : m_bGrayDisabledButtons);
  return TRUE;
}

// ---- Command state: the pass is the command-update object's (COldToolCmdUI) ---------------------

void CKitToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  // The buttons come first; the second call serves the child windows on the bar, such as edit
  // boxes. These are disabled for lack of a handler only if both the caller and
  // m_bDisableIfNoHandler ask for it.
  COldToolCmdUI::UpdateButtons(*this, pTarget, bDisableIfNoHndler);
  UpdateDialogControls(pTarget, bDisableIfNoHndler && m_bDisableIfNoHandler);
}

void CKitToolBar::UpdateButtonCmdUI(int iIndex) { COldToolCmdUI::UpdateButton(*this, iIndex); }

// ---- Tooltips: the tools and their texts are the tooltips' (CKitToolBarTooltips) ----------------

// The one place where the bar makes its tooltip control: through the library's tooltip
// helpers, which give toolbars the control class and parameters of their kind.
void CKitToolBar::CreateToolTip() {
  CKitToolTipManager::CreateToolTip(m_pToolTip, this, CKitToolTipManager::kToolbarKind);
  // What m_Tooltips has noted refers to the former tooltip control, so it is dropped whenever the
  // control is made or deleted.
  m_Tooltips.Forget();
}

void CKitToolBar::DestroyToolTip() {
  CKitToolTipManager::DeleteToolTip(m_pToolTip);
  m_Tooltips.Forget();
}

void CKitToolBar::RelayToolTipEvent(MSG* pMsg) {
  if (m_pToolTip != nullptr && m_pToolTip->GetSafeHwnd() != nullptr) m_pToolTip->RelayEvent(pMsg);
}

BOOL CKitToolBar::OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const {
  // The frame the bar lives in may give the text (a drop-down bar's frame asks the frame that
  // holds it); the library's frames answer through their tooltip-text hooks.
  CFrameWnd* pFrame = FindParentFrame(const_cast<CKitToolBar*>(this));
  if (pFrame != nullptr && pFrame->IsKindOf(RUNTIME_CLASS(CKitDropDownFrame))) pFrame = FindParentFrame(pFrame);
  // The frame classes are tried one by one because each has an OnGetToolTipTextHook of its own,
  // not one they share. FALSE at the end tells the caller that no frame supplied a text.
  if (auto* pMDIFrame = DYNAMIC_DOWNCAST(CKitMDIFrameWnd, pFrame))
    return pMDIFrame->OnGetToolTipTextHook(pButton, strTTText);
  if (auto* pSDIFrame = DYNAMIC_DOWNCAST(CKitFrameWnd, pFrame))
    return pSDIFrame->OnGetToolTipTextHook(pButton, strTTText);
  if (auto* pChild = DYNAMIC_DOWNCAST(CKitMDIChildWnd, pFrame)) return pChild->OnGetToolTipTextHook(pButton, strTTText);
  if (auto* pIPFrame = DYNAMIC_DOWNCAST(CKitOleIPFrameWnd, pFrame))
    return pIPFrame->OnGetToolTipTextHook(pButton, strTTText);
  return FALSE;
}

INT_PTR CKitToolBar::OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const {
  if (!s_bShowTooltips) return -1;
  // Child windows on the bar answer first, and the bar's own buttons are asked when none of them
  // is hit.
  const INT_PTR nChild = CKitBaseToolBar::OnToolHitTest(point, pTI);
  if (nChild != -1) return nChild;
  CString strText;
  const int iHit = m_Tooltips.GetText(point, strText);
  if (iHit < 0) return -1;
  const UINT nID = GetButton(iHit)->m_nID;
  // An id of -1 would read as "nothing hit" to the caller, so such a button is reported as 0.
  const INT_PTR nResult = nID == (UINT)-1 ? 0 : (INT_PTR)nID;
  if (pTI != nullptr) {
    pTI->hwnd = m_hWnd;
    pTI->uId = (UINT_PTR)nResult;
    GetItemRect(iHit, &pTI->rect);
    // The caller frees the text, as for every tool hit test.
    pTI->lpszText = static_cast<LPSTR>(malloc((size_t)strText.GetLength() + 1));
    if (pTI->lpszText != nullptr) memcpy(pTI->lpszText, (LPCSTR)strText, (size_t)strText.GetLength() + 1);
  }
  return nResult;
}

void CKitToolBar::UpdateTooltips() { m_Tooltips.Update(); }

// ---- Messages -----------------------------------------------------------------------------------

LRESULT CKitToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    // The non-client area (borders and gripper) is the control bar companion's.
    case WM_NCCALCSIZE: {
      // With wParam set, lParam points to a structure whose first rectangle is the proposed
      // window; otherwise it points to that rectangle directly. Either way it is shrunk in place
      // to the client area.
      RECT* pRect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
      CRect rect(*pRect);
      CKitControlBarImpl(this).CalcNonClientSize(rect);
      *pRect = rect;
      return 0;
    }
    case WM_NCPAINT:
      CKitControlBarImpl(this).DrawNcArea(reinterpret_cast<HRGN>(wParam));
      return 0;
    case WM_NCHITTEST: {
      // The gripper and the borders belong to the bar: a press there reaches the bar's own
      // mouse handling, which starts dragging the bar as a press between its buttons does.
      CRect rectWindow;
      GetWindowRect(&rectWindow);
      // The casts to short keep the sign, since screen coordinates are negative on a monitor to
      // the left of or above the primary one.
      if (rectWindow.PtInRect(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)))) return HTCLIENT;
      break;
    }
    case WM_NOTIFY: {
      auto* pNMH = reinterpret_cast<NMHDR*>(lParam);
      // Just the bar's own tooltip control is answered here; requests from tooltips of child
      // controls go on to the base class.
      if (pNMH != nullptr && pNMH->code == TTN_NEEDTEXTA && m_pToolTip != nullptr &&
          pNMH->hwndFrom == m_pToolTip->GetSafeHwnd())
        return m_Tooltips.OnNeedText(pNMH);
      break;
    }
    case TB_GETBUTTON: {
      CKitToolbarButton* p = GetButton((int)wParam);
      auto* pTB = reinterpret_cast<TBBUTTON*>(lParam);
      // Answers as a standard toolbar control would, so code that sends toolbar messages can read
      // a bar whose buttons are objects.
      if (p == nullptr || pTB == nullptr) return FALSE;
      *pTB = TBBUTTON{};
      pTB->iBitmap = 0;
      pTB->idCommand = (int)p->m_nID;
      // The style word holds the state in bits 16 to 23 and the button style in the low 8 bits:
      // 0x00040001 is split into state 0x04 and style 0x01.
      pTB->fsState = (BYTE)((p->m_nStyle >> 16) & 0xFF);
      pTB->fsStyle = (BYTE)(p->m_nStyle & 0xFF);
      return TRUE;
    }
    case TB_BUTTONCOUNT:
      return GetCount();
    case WM_CONTEXTMENU:
      if (g_bKitToolbarCustomizeMode) {
        m_Customizer.OnContextMenu(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
        return 0;
      }
      break;
    case WM_SETCURSOR:
      if (m_Customizer.OnSetCursor()) return TRUE;
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSTATIC: {
      // The base class answers first and its brush is the fallback. During customization the
      // button that owns the control may put its own brush in place of it.
      const LRESULT lResult = CKitBaseToolBar::WindowProc(message, wParam, lParam);
      if (!g_bKitToolbarCustomizeMode || m_bLocked) return lResult;
      for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
        auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
        if (!p->IsOwnerOf(reinterpret_cast<HWND>(lParam))) continue;
        CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
        // The subtraction turns the message into the index OnCtlColor expects: WM_CTLCOLOREDIT
        // lies one above WM_CTLCOLORMSGBOX and gives 1, WM_CTLCOLORSTATIC gives 6.
        if (HBRUSH hbr = p->OnCtlColor(pDC, message - WM_CTLCOLORMSGBOX)) return reinterpret_cast<LRESULT>(hbr);
        break;
      }
      return lResult;
    }
    case WM_SHOWWINDOW: {
      // The base class handles the message before the customization window is told. A bar that is
      // hidden while it holds the selected button also loses that selection.
      const LRESULT lResult = CKitBaseToolBar::WindowProc(message, wParam, lParam);
      if (g_bKitToolbarCustomizeMode && !m_bLocked) {
        if (s_CustomizeHooks.pfnShowToolBar != nullptr && s_pCustomizeWnd != nullptr)
          s_CustomizeHooks.pfnShowToolBar(this, (BOOL)wParam);
        if (!wParam && CKitToolBarCustomizer::GetSelectionHolder() == this) m_iSelected = -1;
      }
      return lResult;
    }
    case TB_GETITEMRECT:
      if (lParam != 0) GetItemRect((int)wParam, reinterpret_cast<LPRECT>(lParam));
      return TRUE;
    case TB_GETBUTTONTEXTA: {
      // wParam is a command id here, not an index. With lParam 0 just the length is returned;
      // otherwise the buffer must have room for that length plus the closing zero, as the copy is
      // not limited.
      const int i = CommandToIndex((UINT)wParam);
      if (i < 0) return 0;
      const CString str = GetButton(i)->m_strText;
      if (lParam != 0) memcpy(reinterpret_cast<LPSTR>(lParam), (LPCSTR)str, (size_t)str.GetLength() + 1);
      return str.GetLength();
    }
    default:
      // Registered messages get their numbers at run time, so they cannot be case labels and are
      // compared here. The test against 0 keeps a message that failed to register from matching.
      if (message == GetResetPromptMessage()) return m_Customizer.OnResetPrompt();
      if (message == CKitToolTipManager::GetUpdateMessage() && message != 0) {
        if (wParam & 0x2) {
          CreateToolTip();
          UpdateTooltips();
        }
        return 0;
      }
      break;
  }
  return CKitBaseToolBar::WindowProc(message, wParam, lParam);
}

// The entries stay null until they are filled in. The helpers below test them and, with no
// entries, treat the bar as one without menu buttons.
KitToolbarMenuHooks CKitToolBar::s_MenuHooks;

// ---- Registry (the state's) ----

void CKitToolBar::Serialize(CArchive& ar) {
  // The base class's data precedes the buttons in the archive. This order is the stored format,
  // shared by saving and loading.
  CKitBaseToolBar::Serialize(ar);
  m_State.SerializeButtons(ar);
}

BOOL CKitToolBar::SaveState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  m_State.Save(lpszProfileName, nIndex, uiID);
  return CKitBaseToolBar::SaveState(lpszProfileName, nIndex, uiID);
}

BOOL CKitToolBar::LoadState(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  // The buttons are read first, and if that fails the base class's state is left alone. The layout
  // has to wait until both parts are in place.
  if (!m_State.Load(lpszProfileName, nIndex, uiID)) return FALSE;
  const BOOL bResult = CKitBaseToolBar::LoadState(lpszProfileName, nIndex, uiID);
  AdjustLayout();
  if (GetParentDockBar() != nullptr && GetDockBarRow() != nullptr) {
    // The loaded buttons may need another thickness than the bar's row has. A horizontal row is
    // given the height, a vertical one the width.
    const CSize size = CalcFixedLayout(TRUE, IsHorizontal());
    GetParentDockBar()->ResizeRow(GetDockBarRow(), IsHorizontal() ? size.cy : size.cx);
  }
  return bResult;
}

BOOL CKitToolBar::RemoveStateFromRegistry(LPCSTR lpszProfileName, int nIndex, UINT uiID) {
  return m_State.RemoveFromRegistry(lpszProfileName, nIndex, uiID);
}

void CKitToolBar::SaveOriginalState(CKitRegistry& reg) { m_State.SaveItems(reg); }

BOOL CKitToolBar::LoadLastOriginalState(CKitRegistry& reg) { return m_State.LoadStoredItems(reg); }

BOOL CKitToolBar::SmartUpdate(const CObList& lstPrevButtons) { return m_State.Merge(lstPrevButtons); }

void CKitToolBar::SaveResetOriginalState(CKitRegistry& reg) { m_State.SaveResetItems(reg); }

BOOL CKitToolBar::LoadResetOriginalState(CKitRegistry& reg) { return m_State.LoadResetItems(reg); }

void CKitToolBar::SetOriginalItems(CObList& lstButtons) { m_State.SetItems(lstButtons); }

// ---- Mouse and keys (the tracker's) ----

BOOL CKitToolBar::IsButtonHighlighted(int iIndex) const { return m_Tracker.IsButtonHighlighted(iIndex); }

void CKitToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // The tracker sees the press before the base class, which receives it just when the tracker
  // returns TRUE. Mouse moves and releases follow the same rule, while a double click stays with
  // the tracker.
  if (m_Tracker.OnLButtonDown(point)) CKitBaseToolBar::OnLButtonDown(nFlags, point);
}

void CKitToolBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_Tracker.OnMouseMove(point)) CKitBaseToolBar::OnMouseMove(nFlags, point);
}

void CKitToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_Tracker.OnLButtonUp(nFlags, point)) CKitBaseToolBar::OnLButtonUp(nFlags, point);
}

void CKitToolBar::OnLButtonDblClk(UINT nFlags, CPoint point) { m_Tracker.OnLButtonDblClk(nFlags, point); }

void CKitToolBar::OnMouseLeave() { m_Tracker.OnMouseLeave(); }

void CKitToolBar::OnCancelMode() {
  CKitBaseToolBar::OnCancelMode();
  m_Tracker.OnCancelMode();
}

int CKitToolBar::SetHotButton(int iHot) { return m_Tracker.SetHotButton(iHot); }

BOOL CKitToolBar::SetHotButtonByPointer(CKitToolbarButton* pButton) { return m_Tracker.SetHotButtonByPointer(pButton); }

void CKitToolBar::Deactivate() { m_Tracker.Deactivate(); }

void CKitToolBar::UpdateAccelKeys() { m_Tracker.UpdateAccelKeys(); }

BOOL CKitToolBar::TranslateChar(UINT nChar) { return m_Tracker.TranslateChar(nChar); }

BOOL CKitToolBar::DropDownMenu(CKitToolbarButton* pButton) { return m_Tracker.DropDownMenu(pButton); }

BOOL CKitToolBar::PrevMenu() { return m_Tracker.StepMenu(-1); }

BOOL CKitToolBar::NextMenu() { return m_Tracker.StepMenu(+1); }

// ---- Helpers ----

CKitToolbarButton* CKitToolBar::InvalidateButton(int iIndex) {
  CKitToolbarButton* p = GetButton(iIndex);
  if (p == nullptr || GetSafeHwnd() == nullptr) return p;
  CRect rect = p->GetInvalidateRect();
  // The customize button's area is widened by 10 pixels to the right and below, and by its extra
  // size further down. That second redraw includes the frame, as the area can reach into the bar's
  // borders.
  if (p == m_pCustomizeBtn) {
    rect.right += 10;
    rect.bottom += 10;
  }
  InvalidateRect(&rect, TRUE);
  const CKitToolbarChevron* pChevron = p == m_pCustomizeBtn ? GetChevron() : nullptr;
  const CSize sizeExtra = pChevron != nullptr ? pChevron->GetExtraSize() : CSize(0, 0);
  if (sizeExtra != CSize(0, 0)) {
    rect.InflateRect(sizeExtra);
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
  return p;
}

void CKitToolBar::RedrawCustomizeButton() {
  if (m_pCustomizeBtn == nullptr || GetSafeHwnd() == nullptr) return;
  CRect rect = m_pCustomizeBtn->GetInvalidateRect();
  // An empty rectangle means that the button has not been placed yet, so there is nothing to draw.
  if (rect.IsRectEmpty()) return;
  rect.InflateRect(GetChevron()->GetExtraSize());
  rect.right += 10;
  rect.bottom += 10;
  RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
}

void CKitToolBar::SendIdlePrompt() {
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner != nullptr) pOwner->SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
}

BOOL CKitToolBar::IsMenuButton(CKitToolbarButton* pButton) const {
  return pButton != nullptr && s_MenuHooks.pfnIsMenuButton != nullptr && s_MenuHooks.pfnIsMenuButton(pButton);
}

CKitToolbarButton* CKitToolBar::GetDroppedDownMenu(int* pIndex) const {
  // Finds the first button whose menu is open and gives its index if asked. Without one the index
  // is set to -1, so the caller need not initialize it.
  if (s_MenuHooks.pfnGetOpenMenu != nullptr) {
    int i = 0;
    for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
      auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
      if (IsMenuButton(p) && s_MenuHooks.pfnGetOpenMenu(p) != nullptr) {
        if (pIndex != nullptr) *pIndex = i;
        return p;
      }
    }
  }
  if (pIndex != nullptr) *pIndex = -1;
  return nullptr;
}

BOOL CKitToolBar::IsMenuOpenExclusive() const {
  CKitToolbarButton* pOpen = GetDroppedDownMenu();
  return pOpen != nullptr && s_MenuHooks.pfnIsExclusive != nullptr && s_MenuHooks.pfnIsExclusive(pOpen);
}

int CKitToolBar::HitTest(CPoint point) {
  int i = 0;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr; ++i) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // Indexes count hidden buttons too, so the result fits GetButton, though a hidden button is
    // not hit itself. A separator under the point ends the search with -1.
    if (p->Rect().PtInRect(point) && !p->IsHidden()) return IsBarSeparator(p) ? -1 : i;
  }
  return -1;
}

void CKitToolBar::AddCommandUsage(UINT uiCommand) { g_CmdUsageCount.CountUse(uiCommand); }

// ---- Status prompts ----

void CKitToolBar::ShowCommandMessageString(UINT uiCmdId) {
  if (CKitToolBarTracker::IsHelpMode()) return;
  // The two special ids are tested first, because as unsigned values they would also pass the last
  // test. An id from 0xF000 to 0xF1EF shares its prompt with its block of 16: 0xF060 gives 0xEF00
  // + 0x60 / 16 = 0xEF06. Ids above 0xFEFF share one prompt.
  if (uiCmdId == (UINT)-1 || uiCmdId == (UINT)-20)
    uiCmdId = AFX_IDS_IDLEMESSAGE;
  else if (uiCmdId >= 0xF000 && uiCmdId <= 0xF1EF)
    uiCmdId = 0xEF00 + (uiCmdId - 0xF000) / 16;
  else if (uiCmdId > 0xFEFF)
    uiCmdId = 0xEF1F;
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner != nullptr) pOwner->SendMessage(WM_SETMESSAGESTRING, uiCmdId);
}

BOOL CKitToolBar::RestoreFocus() {
  const HWND hwnd = m_hwndLastFocus;
  // The handle is cleared before the focus moves, since SetFocus runs focus handlers at once. It
  // is thus used one time; a second call returns FALSE until the bar has taken the focus again.
  m_hwndLastFocus = nullptr;
  if (hwnd == nullptr || !::IsWindow(hwnd)) return FALSE;
  ::SetFocus(hwnd);
  return TRUE;
}

void CKitToolBar::OnSetFocus(CWnd* pOldWnd) {
  CKitBaseToolBar::OnSetFocus(pOldWnd);
  if (!m_bRememberFocus || pOldWnd == nullptr || !::IsWindow(pOldWnd->GetSafeHwnd())) return;
  CWnd* pOldParent = pOldWnd->GetParent();
  // Focus that comes from a toolbar, or from a control placed directly on one, is not recorded.
  // Going from bar to bar therefore keeps the window the user was working in as the place to
  // return to.
  if (AsToolBarWnd(pOldWnd) || AsToolBarWnd(pOldParent)) return;
  m_hwndLastFocus = pOldWnd->GetSafeHwnd();
}

void CKitToolBar::OnKillFocus(CWnd* pNewWnd) {
  CKitBaseToolBar::OnKillFocus(pNewWnd);
  // While customizing, the focus moves to dialogs and back, and the bar must not be deactivated by
  // that.
  if (g_bKitToolbarCustomizeMode) return;
  // A menu this bar dropped keeps the bar active.
  CKitToolbarButton* pOpen = GetDroppedDownMenu();
  if (pOpen != nullptr && pNewWnd != nullptr && s_MenuHooks.pfnGetOpenMenu(pOpen) == pNewWnd) return;
  Deactivate();
}

// A bar holding the keyboard (the menu bar after Alt or Esc, an open menu's items, a bar after
// a click) takes keys, never text: the input method stays off while it has them, so that a
// letter reaches the menu's "&" letters instead of a composition at the document's caret.
UINT CKitToolBar::OnGetDlgCode() { return DLGC_WANTARROWS; }

BOOL CKitToolBar::AsToolBarWnd(CWnd* pWnd) { return pWnd != nullptr && pWnd->IsKindOf(RUNTIME_CLASS(CKitToolBar)); }

// ---- Commands ----

CWnd* CKitToolBar::GetCommandTarget() const {
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // With m_bFrameTarget set, an owner that is not a frame is passed over for the frame around the
  // bar. The same search is used when there is neither owner nor parent.
  if (pOwner == nullptr || (m_bFrameTarget && !pOwner->IsFrameWnd()))
    pOwner = FindParentFrame(const_cast<CKitToolBar*>(this));
  return pOwner;
}

BOOL CKitToolBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  // lParam is 0 for a command from a menu or the keyboard, so the customizer gets to see the
  // commands of its own context menu before the rest.
  if (lParam == 0 && m_Customizer.OnCommand(LOWORD(wParam))) return TRUE;
  if (g_bKitToolbarCustomizeMode && !m_bLocked) return CKitBaseToolBar::OnCommand(wParam, lParam);
  HWND hwndCtrl = (HWND)lParam;
  int nCode = 0;
  if (hwndCtrl != nullptr) {
    // The control itself gets the first chance (an edit's change notification, for one).
    if (ReflectLastMsg(hwndCtrl)) return TRUE;
    nCode = HIWORD(wParam);
  } else if (wParam == IDCANCEL) {
    RestoreFocus();
    return TRUE;
  } else if (wParam == IDOK) {
    // Enter comes without a control handle, so the control that has the focus stands in for it.
    // Escape, handled above, gives the focus back, and other commands without a control are not
    // handled here.
    hwndCtrl = ::GetFocus();
  } else {
    return FALSE;
  }
  if (hwndCtrl == nullptr) return FALSE;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    const HWND hwndButton = p->GetHwnd();
    if (hwndButton == nullptr) continue;
    // The control may be the button's own window or lie inside it, as the edit field of a combo
    // box does, hence the IsChild test. lParam is 0 just for Enter, which is passed on as the
    // accelerator case.
    if (hwndButton == hwndCtrl || ::IsChild(hwndButton, hwndCtrl))
      return NotifyControlCommand(p, lParam == 0, nCode, wParam, lParam);
  }
  return FALSE;
}

BOOL CKitToolBar::NotifyControlCommand(CKitToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode,
                                       WPARAM /*wParam*/, LPARAM lParam) {
  // For a control's notification the button decides whether this code amounts to a command. Enter
  // skips that question and goes straight to the owner.
  if (!bAccelerator && !pButton->NotifyCommand(nNotifyCode)) return FALSE;
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  if (pOwner != nullptr)
    pOwner->PostMessage(WM_COMMAND, MAKEWPARAM(pButton->m_nID & 0xFFFF, (WORD)nNotifyCode), lParam);
  return TRUE;
}

BOOL CKitToolBar::ProcessCommand(CKitToolbarButton* pButton) {
  if (pButton == nullptr || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) return FALSE;
  PlayMenuSound(1);
  // Counted at each use, so that IsCommandRarelyUsed can tell which commands are frequent.
  AddCommandUsage(pButton->m_nID);
  CWnd* pOwner = GetOwner() != nullptr ? GetOwner() : GetParent();
  // Posted and not sent, so the bar finishes handling the click or key before the command runs and
  // perhaps changes or destroys the bar. TRUE is returned even if there is no owner to post to.
  if (pOwner != nullptr) pOwner->PostMessage(WM_COMMAND, pButton->m_nID);
  return TRUE;
}

BOOL CKitToolBar::PreTranslateMessage(MSG* pMsg) {
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
    // With a menu of the bar open the key is the menu's: not even the dialog-key handling below
    // may turn it into IDCANCEL, which would take the focus away from under the menu.
    if (GetDroppedDownMenu() != nullptr) return FALSE;
    // Nor while a control on the bar wants the key for itself: a box's dropped list closes on
    // it, keeping its choice. Taken here, the list stayed open under the next click.
    if (pMsg->hwnd != nullptr && ::IsChild(GetSafeHwnd(), pMsg->hwnd) &&
        (::SendMessage(pMsg->hwnd, WM_GETDLGCODE, pMsg->wParam, (LPARAM)pMsg) & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) != 0)
      return FALSE;
    // The bar drops its active state before the focus moves away. Returning TRUE consumes the key,
    // so it does not go on to be translated into IDCANCEL.
    Deactivate();
    RestoreFocus();
    return TRUE;
  }
  switch (pMsg->message) {
    case 0x00A1: case 0x00A2: case 0x00A4: case 0x00A5: case 0x00A7: case 0x00A8:
    case WM_MOUSEMOVE: case WM_LBUTTONDOWN: case WM_LBUTTONUP: case WM_RBUTTONDOWN: case WM_RBUTTONUP:
    case WM_MBUTTONDOWN: case WM_MBUTTONUP: case WM_KEYDOWN: case WM_SYSKEYDOWN:
      // The tooltip control needs to see mouse and key messages to show and hide its text.
      // Relaying does not consume them; they continue to the base class.
      RelayToolTipEvent(pMsg);
      break;
    default:
      break;
  }
  return CKitBaseToolBar::PreTranslateMessage(pMsg);
}


// ---- Customization ----------------------------------------------------------------------------

CWnd* CKitToolBar::s_pCustomizeWnd = nullptr;
// Entries for the customization user interface. They may be null, in which case a shown or hidden
// bar is not announced and a dropped button without image and text is refused.
KitToolbarCustomizeHooks CKitToolBar::s_CustomizeHooks;

namespace {

// A move shorter than this along the bar changes no grouping.
constexpr int kGroupMove = 6;

// A registered message the toolbar owns, registered once.
UINT Registered(const char* lpszName) { return ::RegisterWindowMessageA(lpszName); }

}  // namespace

UINT CKitToolBar::GetResetPromptMessage() {
  static const UINT msg = Registered("KITTOOLBAR_RESETRPROMPT");
  return msg;
}

// ---- The mode ----

BOOL CKitToolBar::SetCustomizeMode(CWnd* pCustomizeWnd) {
  // The same window again, or null while the mode is already off, changes nothing and gives FALSE.
  if (pCustomizeWnd == s_pCustomizeWnd) return FALSE;
  const BOOL bOn = pCustomizeWnd != nullptr;
  // A bar may create or destroy bars when it switches (a popup closing): start the walk again
  // until one whole pass saw the list unchanged.
  for (BOOL bChanged = TRUE; bChanged;) {
    bChanged = FALSE;
    for (POSITION pos = s_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
      auto* pBar = static_cast<CKitToolBar*>(s_lstAllToolbars.GetNext(pos));
      if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == nullptr) continue;
      const INT_PTR nBefore = s_lstAllToolbars.GetCount();
      // At this point s_pCustomizeWnd and g_bKitToolbarCustomizeMode still have their old values.
      // As the walk may start over, a bar can be called more than once for one switch, so
      // OnCustomizeMode has to bear repetition.
      pBar->OnCustomizeMode(bOn);
      // A different count means that the saved list position may belong to a removed entry, so the
      // walk must not go on from it.
      if (s_lstAllToolbars.GetCount() != nBefore) {
        bChanged = TRUE;
        break;
      }
    }
  }
  s_pCustomizeWnd = pCustomizeWnd;
  g_bKitToolbarCustomizeMode = bOn;
  if (!bOn) CKitToolBarCustomizer::ForgetSelectionHolder();

  BOOL bFrameDone = FALSE;
  for (POSITION pos = s_lstAllToolbars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = static_cast<CKitToolBar*>(s_lstAllToolbars.GetNext(pos));
    if (CWnd::FromHandlePermanent(pBar->GetSafeHwnd()) == nullptr) continue;
    // The second walk runs with the new mode in force, so the layout and the painting already
    // follow it. Locked bars take no part in customization and keep their layout.
    if (!pBar->m_bLocked) pBar->AdjustLayout();
    if (!pBar->IsWindowVisible()) continue;
    // The frame is laid out one time, for the first visible bar that has one.
    if (!bFrameDone) {
      if (CFrameWnd* pFrame = pBar->GetDockSiteFrameWnd()) {
        pFrame->RecalcLayout();
        bFrameDone = TRUE;
      }
    }
    pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }
  return TRUE;
}

void CKitToolBar::OnCustomizeMode(BOOL bSet) {
  // The indexes of the press and the selection belong to the mode being left, so neither is
  // carried over.
  m_Tracker.ClearPress();
  m_iSelected = -1;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarButton*>(m_Buttons.GetNext(pos));
    p->OnCancelMode();
    // The child controls of buttons are disabled while customizing, so that clicks on them reach
    // the bar and can select or drag the button. A button with the disabled style is left out, or
    // leaving the mode would enable its control.
    if (!(p->m_nStyle & KIT_TBBS_DISABLED)) p->EnableWindow(!bSet);
  }
}

BOOL CKitToolBar::IsUserDefinedToolbar() const {
  // Only the library's MDI frame keeps user-defined toolbars.
  auto* pFrame = dynamic_cast<CKitMDIFrameWnd*>(const_cast<CKitToolBar*>(this)->GetTopLevelFrame());
  return pFrame != nullptr && pFrame->GetFrameImpl().IsUserDefinedToolbar(this);
}

// ---- Drops ----

DROPEFFECT CKitToolBar::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  if (m_bNoCustomization) return DROPEFFECT_NONE;
  return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKitToolBar::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
  // The pointer is over a bar: a release here is this bar's answer, not a removal.
  KitToolbarDropSource().m_bDeleteOnDrop = FALSE;
  if (m_bLocked || m_bNoCustomization) return DROPEFFECT_NONE;
  // The button is rebuilt from the data at each move merely to ask whether it fits here, and is
  // freed on return. The one that stays is made in OnDrop.
  std::unique_ptr<CKitToolbarButton> pButton(CKitToolbarButton::CreateFromOleData(pDataObject));
  if (pButton == nullptr || !pButton->CanBeDropped(this)) return DROPEFFECT_NONE;
  const BOOL bCopy = (dwKeyState & MK_CONTROL) != 0;
  // No drag button of its own means the drag began elsewhere, so a selection on this bar would
  // mislead and is taken off.
  if (m_Customizer.GetDragButton() == nullptr && m_iSelected >= 0) {
    const int iOld = m_iSelected;
    m_iSelected = -1;
    InvalidateButton(iOld);
  }
  CRect rectDrag;
  const int iIndex = FindDropIndex(point, rectDrag);
  // Repainting is limited to moves that shift the marker, which avoids flicker. m_iDragIndex
  // changes together with the rectangle and is what OnDrop later uses as the target. The 2 extra
  // pixels make sure that the old marker is wiped out.
  if (rectDrag != m_rectDrag) {
    CRect rectOld = m_rectDrag;
    m_iDragIndex = iIndex;
    m_rectDrag = rectDrag;
    rectOld.InflateRect(2, 2);
    InvalidateRect(&rectOld, TRUE);
    CRect rectNew = m_rectDrag;
    rectNew.InflateRect(2, 2);
    InvalidateRect(&rectNew, TRUE);
    UpdateWindow();
  }
  const int iHot = HitTest(point);
  if (iHot != m_Tracker.HighlightedIndex()) SetHotButton(iHot);
  // No valid place gives "no drop", although the marker and the hot button have been brought up to
  // date above.
  if (iIndex < 0) return DROPEFFECT_NONE;
  return bCopy ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CKitToolBar::ClearDragMarker() {
  // The state goes first: the repaint below must not draw the marker again.
  CRect rect = m_rectDrag;
  rect.InflateRect(2, 2);
  m_rectDrag.SetRectEmpty();
  m_iDragIndex = -1;
  if (GetSafeHwnd() != nullptr) {
    InvalidateRect(&rect, TRUE);
    UpdateWindow();
  }
}

void CKitToolBar::OnDragLeave() {
  if (m_bNoCustomization) return;
  ClearDragMarker();
  // A release over a bar that refused the button is told as a leave too: only a pointer that
  // really left the bar means "off the bars" (the button is then removed from its source).
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);
  CRect rectWindow;
  GetWindowRect(&rectWindow);
  if (!rectWindow.PtInRect(ptCursor)) KitToolbarDropSource().m_bDeleteOnDrop = TRUE;
}

BOOL CKitToolBar::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
  if (m_bNoCustomization) return FALSE;
  // Saved at once, because OnDragLeave below resets m_iDragIndex. A negative value means that the
  // last move found no place for the button.
  int iDropIndex = m_iDragIndex;
  if (iDropIndex < 0) return FALSE;
  CKitToolbarButton* pDragButton = m_Customizer.GetDragButton();
  m_Customizer.SetDragButton(nullptr);
  OnDragLeave();
  // Released over this bar: nothing is removed from the source unless the drop succeeds.
  KitToolbarDropSource().m_bDeleteOnDrop = FALSE;

  const int iDragIndex = pDragButton != nullptr ? ButtonToIndex(pDragButton) : -1;
  // A button at 3 has place 3 before it and place 4 behind it, so a drop at either would leave it
  // where it is. A copy is not caught by this, since a second button may well stand next to the
  // first.
  if (pDragButton != nullptr && dropEffect != DROPEFFECT_COPY && iDragIndex >= 0 &&
      (iDropIndex == iDragIndex || iDropIndex == iDragIndex + 1)) {
    // Next to itself: only the grouping may change.
    UpdateSeparatorOnMove(pDragButton, m_Customizer.GetDragStart(), point);
    return FALSE;
  }
  CKitToolbarButton* pButton = CreateDroppedButton(pDataObject);
  if (pButton == nullptr) {
    // Unreadable: the dragged button stays where it was.
    if (pDragButton != nullptr) m_Customizer.SetDragButton(pDragButton);
    return FALSE;
  }
  // The button itself can turn the drop down, or handle it without being inserted. It is deleted
  // and the drop still counts as done.
  if (!pButton->OnBeforeDrop(this)) {
    delete pButton;
    return TRUE;
  }
  pButton->m_bDragFromCollection = FALSE;

  if (pDragButton != nullptr && dropEffect != DROPEFFECT_COPY && iDragIndex >= 0) {
    // The old button is removed before the new one goes in, which shifts later places: dragged
    // from 1 to 4, it goes to 3. RemoveButton may take separators along as well, so the index is
    // also held to the count, above which InsertButtonObject refuses.
    RemoveButton(iDragIndex);
    // RemoveButton has deleted the dragged button, so the customizer must be told not to use its
    // pointer any more.
    m_Customizer.SetDragButtonGone();
    if (iDragIndex < iDropIndex) --iDropIndex;
    iDropIndex = std::min(iDropIndex, GetCount());
  }
  if (InsertButtonObject(pButton, iDropIndex) < 0) {
    delete pButton;
    return FALSE;
  }
  AdjustLayout();
  // Runs after the layout, when the button already has its place on the bar.
  if (IsAltCustomizeMode()) pButton->OnAfterAltDrop();
  m_iSelected = -1;
  Invalidate();
  UpdateWindow();
  if (CWnd* pParent = GetParent();
      pParent != nullptr && strcmp(pParent->GetRuntimeClass()->m_lpszClassName, "CKitPopupMenu") == 0)
    pParent->RedrawWindow();
  return TRUE;
}

CKitToolbarButton* CKitToolBar::CreateDroppedButton(COleDataObject* pDataObject) {
  CKitToolbarButton* pButton = CKitToolbarButton::CreateFromOleData(pDataObject);
  if (pButton == nullptr) return nullptr;
  // The part after a tab is a menu's shortcut text and does not belong on a button: "Copy\tCtrl+C"
  // becomes "Copy".
  const int iTab = pButton->m_strText.Find('\t');
  if (iTab >= 0) pButton->m_strText = pButton->m_strText.Left(iTab);
  // A button from the list of commands starts with its image alone. If it has neither image nor
  // text there would be nothing to show, so the user is asked for an appearance, and cancelling
  // that gives up the drop.
  if (pButton->m_bDragFromCollection) {
    pButton->m_bText = FALSE;
    pButton->m_bImage = TRUE;
    if (pButton->GetImage() < 0 && pButton->m_strText.IsEmpty()) {
      const BOOL bOk = s_CustomizeHooks.pfnEditAppearance != nullptr &&
                       s_CustomizeHooks.pfnEditAppearance(pButton, s_pUserImages, this, IsPureMenuButton(pButton));
      if (!bOk) {
        delete pButton;
        return nullptr;
      }
    }
  }
  // Without an image the button has to show its text, whatever its flags said. This overrides the
  // image setting made above.
  if (pButton->GetImage() < 0) {
    pButton->m_bText = TRUE;
    pButton->m_bImage = FALSE;
  }
  return pButton;
}

int CKitToolBar::FindDropIndex(CPoint point, CRect& rectDrag) const {
  std::vector<CKitToolBarDropPlace::tagButton> buttons;
  for (POSITION pos = m_Buttons.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<const CKitToolbarButton*>(m_Buttons.GetNext(pos));
    // Hidden buttons are passed along with their flag and not left out, so that the index found is
    // one in m_Buttons.
    buttons.push_back({p->Rect(), p->IsHidden()});
  }
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bHorz = const_cast<CKitToolBar*>(this)->IsHorizontal();
  return CKitToolBarDropPlace(std::move(buttons), m_pCustomizeBtn != nullptr, rectClient, bHorz, GetRowHeight())
      .Find(point, rectDrag);
}

void CKitToolBar::DrawDragMarker(CDC* pDC) {
  CPen pen(PS_SOLID, 1, KitGlobalData().colorBtnText);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const CRect& r = m_rectDrag;
  for (int i = 0; i < 2; ++i) {
    if (IsHorizontal()) {
      // Draws a bar two pixels wide with a two-pixel foot at each end. With left 100 and width 6,
      // the two passes give x = 102 and 103; the end strokes lie at top and top + 1, bottom - 1
      // and bottom - 2.
      const int x = r.left + r.Width() / 2 + i - 1;
      pDC->MoveTo(x, r.top);
      pDC->LineTo(x, r.bottom);
      pDC->MoveTo(r.left, r.top + i);
      pDC->LineTo(r.right, r.top + i);
      pDC->MoveTo(r.left, r.bottom - i - 1);
      pDC->LineTo(r.right, r.bottom - i - 1);
    } else {
      const int y = r.top + r.Height() / 2 + i - 1;
      pDC->MoveTo(r.left, y);
      pDC->LineTo(r.right, y);
      pDC->MoveTo(r.left + i, r.top);
      pDC->LineTo(r.left + i, r.bottom);
      pDC->MoveTo(r.right - i - 1, r.top);
      pDC->LineTo(r.right - i - 1, r.bottom);
    }
  }
  // The old pen goes back before the local one is destroyed, as a pen must not be deleted while
  // selected.
  pDC->SelectObject(pOldPen);
}

void CKitToolBar::UpdateSeparatorOnMove(CKitToolbarButton* pButton, CPoint ptStart, CPoint ptEnd) {
  const int iIndex = ButtonToIndex(pButton);
  // The first button has nothing before it to be grouped with, and a button that is not on this
  // bar gives -1.
  if (iIndex <= 0) return;
  const int nMove = IsHorizontal() ? ptEnd.x - ptStart.x : ptEnd.y - ptStart.y;
  // Moves of 5 pixels or less are taken for an unsteady click; 6 is enough. Just the distance
  // along the bar counts, so x on a horizontal bar and y on a vertical one.
  if (std::abs(nMove) < kGroupMove) return;
  CKitToolbarButton* pBefore = GetButton(iIndex - 1);
  if (nMove < 0) {
    // Moving back towards the previous button joins its group by removing the separator between
    // them. Moving away starts a new group, and the separator inserted at iIndex pushes the button
    // to iIndex + 1.
    if (IsBarSeparator(pBefore) && !pBefore->IsHidden()) RemoveButton(iIndex - 1);
  } else if (!IsBarSeparator(pBefore)) {
    InsertSeparator(iIndex);
  }
  AdjustLayout();
  m_iSelected = -1;
  Invalidate();
  UpdateWindow();
}

// ---- The context menu and its commands ----

BOOL CKitToolBar::EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup) {
  // A button that returns TRUE has set the image and text items itself. The group item at the end
  // depends on the bar and is set for every button.
  if (!pButton->OnCustomizeMenu(pPopup)) {
    if (!pButton->m_bImage || pButton->GetImage() < 0)
      pPopup->EnableMenuItem(CKitToolBarCustomizer::kCmdCopyImage, MF_BYCOMMAND | MF_GRAYED);
    if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
      pPopup->EnableMenuItem(CKitToolBarCustomizer::kCmdReset, MF_BYCOMMAND | MF_GRAYED);
    const BOOL bTextBelow = pButton->m_bTextBelow && IsHorizontal();
    // One of the three display items is checked. A text below the image counts as shown text on a
    // horizontal bar alone, and there the item for the image only is greyed.
    UINT nChecked = CKitToolBarCustomizer::kCmdImage;
    if (pButton->m_bText || bTextBelow)
      nChecked = pButton->m_bImage ? CKitToolBarCustomizer::kCmdImageAndText : CKitToolBarCustomizer::kCmdText;
    pPopup->CheckMenuItem(nChecked, MF_BYCOMMAND | MF_CHECKED);
    if (bTextBelow) pPopup->EnableMenuItem(CKitToolBarCustomizer::kCmdImage, MF_BYCOMMAND | MF_GRAYED);
    // A pure menu button offers no choice between image and text, and its text is switched on.
    if (IsPureMenuButton(pButton)) {
      for (UINT n :
           {CKitToolBarCustomizer::kCmdImage, CKitToolBarCustomizer::kCmdText, CKitToolBarCustomizer::kCmdImageAndText})
        pPopup->EnableMenuItem(n, MF_BYCOMMAND | MF_GRAYED);
      pButton->m_bText = TRUE;
    }
  }
  const int iIndex = ButtonToIndex(pButton);
  // The first button cannot start a group, as nothing precedes it. For a later one the check mark
  // shows whether a separator stands right before it, the same state that UpdateSeparatorOnMove
  // changes.
  if (iIndex <= 0) {
    pPopup->EnableMenuItem(CKitToolBarCustomizer::kCmdStartGroup, MF_BYCOMMAND | MF_GRAYED);
  } else if (IsBarSeparator(GetButton(iIndex - 1))) {
    pPopup->CheckMenuItem(CKitToolBarCustomizer::kCmdStartGroup, MF_BYCOMMAND | MF_CHECKED);
  }
  return TRUE;
}
