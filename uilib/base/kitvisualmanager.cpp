// The visual manager's instance machinery, look selection, settings and the base look's
// answers (every slot that only answers a value). The base look's drawing slots hand each call
// to the painter of its drawing group (kitvm_bars.h, kitvm_controls.h, kitvm_grid.h,
// kitvm_panes.h, kitvm_planner.h, kitvm_ribbon.h).
#include "uilib/base/kitvisualmanager.h"

#include <algorithm>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_bars.h"
#include "uilib/base/kitvm_controls.h"
#include "uilib/base/kitvm_grid.h"
#include "uilib/base/kitvm_panes.h"
#include "uilib/base/kitvm_planner.h"
#include "uilib/base/kitvm_ribbon.h"

// Keeps one current look for the whole library in a file-level pointer, makes it on demand and
// answers the controls' questions about colours, sizes and switches. SetDefaultManager deletes the
// current look, records the class of the next one and then has registered frames, toolbars and
// mini frames refresh; the replacement is built when something next calls GetInstance. The
// registries hold raw pointers, so a window has to leave its list before its object is destroyed.
// Most colour answers read g_KitGlobalData, whose colours are therefore refreshed before windows
// are told to repaint. Drawing calls pass through to a short-lived painter built around this
// object, and its result goes straight back to the caller.
IMPLEMENT_DYNCREATE(CKitVisualManager, CObject)

KitVisualManagerHooks g_KitVisualManagerHooks;
// This switch and the next are global but belong to the look: the constructor of each
// non-temporary look puts them back to the values given here, so a value set earlier by the
// program does not survive a change of look.
BOOL g_bKitAutoHideButtonShowText = TRUE;
BOOL g_bKitDockingCaptionButtonsSwitch = FALSE;
// Unlike the two switches above, this one is not touched by the look's constructor. While it is
// on, GetToolbarButtonTextColor shows buttons that are not editable in the disabled colour.
BOOL g_bKitToolbarCustomizeMode = FALSE;

namespace {

// Owned here once set: SetDefaultManager and DestroyInstance delete the object it points to. It
// may be null at any time between looks, so code in this file tests it before use.
CKitVisualManager* s_pCurrent = nullptr;
// The class GetInstance builds from. Null means the base look itself. It outlives the look
// objects, so a destroyed look comes back as the same class at the next GetInstance.
CRuntimeClass* s_pDefaultClass = nullptr;

// The registries. Plain lists: a handful of windows, UI thread only.
std::vector<CWnd*>& Frames() {
  // A local static is built at the first call, so a window registered during the start-up of
  // another source file still finds a constructed list. A plain global vector would depend on the
  // order in which files are initialised.
  static std::vector<CWnd*> list;
  return list;
}
// Toolbars are kept as CKitLookBar pointers and not as windows; the passes below reach the window
// through GetLookWnd, which they check separately because a bar can be registered while its window
// does not exist.
std::vector<CKitLookBar*>& ToolBars() {
  static std::vector<CKitLookBar*> list;
  return list;
}
// Mini frames take part in RedrawAll only. The change message goes to the Frames list, so a mini
// frame that must react to a new look, beyond being repainted, needs another route.
std::vector<CWnd*>& MiniFrames() {
  static std::vector<CWnd*> list;
  return list;
}

// Ignores null and a pointer already in the list, so registering twice does not notify a window
// twice and a single removal undoes it. New entries go to the end, which keeps the passes in order
// of registration.
template <typename T>
void AddOnce(std::vector<T*>& list, T* p) {
  if (p != nullptr && std::find(list.begin(), list.end(), p) == list.end()) list.push_back(p);
}
// Removing a pointer that is not in the list, or null, changes nothing, so a window may leave
// without knowing whether it was ever added. The order of the remaining entries is kept.
template <typename T>
void RemoveAll(std::vector<T*>& list, T* p) {
  // std::remove only moves the kept entries to the front and returns the new end; erase then cuts
  // off the rest. Without the erase the list would keep its old length with stale pointers at its
  // tail.
  list.erase(std::remove(list.begin(), list.end(), p), list.end());
}

// Accepts null, an object with no window yet and an object whose handle no longer names a window.
// It reads the handle from the object itself, so pWnd must still point to an existing object; this
// test cannot tell that the object has been freed.
BOOL IsLiveWindow(CWnd* pWnd) {
  return pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr && ::IsWindow(pWnd->GetSafeHwnd());
}

}  // namespace

// The plain answer for a hot button is the ordinary button text colour. GetToolbarButtonTextColor
// asks for it when nState is 2 and the button is neither disabled nor an Outlook bar button.
COLORREF CKitLookButton::GetHotTextColor() { return g_KitGlobalData.colorBtnText; }

// ---- Construction ----------------------------------------------------------------------------

CKitVisualManager::CKitVisualManager(BOOL bTemporary) : m_bTemporary(bTemporary) {
  // A temporary look can be built beside the current one without side effects on the library: it
  // does not become current and leaves the global switches and system colours as they are.
  if (!m_bTemporary) {
    // The first non-temporary look installs itself, so a program can select a look just by
    // constructing one. While another look is current, a further object is built but does not take
    // its place.
    if (s_pCurrent == nullptr) s_pCurrent = this;
    g_bRecreateSmartDocking = TRUE;
    // Constructor bodies of derived looks run after this one, so a look that wants other values
    // for these switches sets them in its own constructor, and they hold until the next
    // non-temporary look is made.
    g_bKitAutoHideButtonShowText = TRUE;
    g_bKitDockingCaptionButtonsSwitch = FALSE;
    g_KitGlobalData.UpdateSysColors();
  }
  // Done for temporary looks too, so the planner colours are valid in every object from the start.
  // Overrides cannot be reached from a base constructor; GetInstance therefore calls
  // OnUpdateSystemColors again once the whole object exists.
  UpdateBaseSystemColors();
}

// The pointer is cleared only when it still names this object. SetDefaultManager and
// DestroyInstance have already cleared it before they delete, so the test matters for a look that
// is deleted directly; without it GetInstance would go on handing out the freed object.
CKitVisualManager::~CKitVisualManager() {
  if (!m_bTemporary && s_pCurrent == this) s_pCurrent = nullptr;
  m_brPlannerPattern.DeleteObject();
}

void CKitVisualManager::UpdateBaseSystemColors() {
  m_clrPlannerMarker = 0x00FFFF;
  m_clrPlannerHourLine = 0x808080;
}

// Refreshes only the colours stored in this object. The shared ones in g_KitGlobalData are updated
// by its own UpdateSysColors, so a caller that reacts to a system colour change needs both, the
// shared ones first if an override derives its colours from them.
void CKitVisualManager::OnUpdateSystemColors() { UpdateBaseSystemColors(); }

// ---- Selection -------------------------------------------------------------------------------

CKitVisualManager* CKitVisualManager::GetInstance() {
  // The common path. When no look is current the call has side effects, because making one resets
  // global switches and colours; use GetCurrent to ask without creating.
  if (s_pCurrent != nullptr) return s_pCurrent;
  CKitVisualManager* pManager = nullptr;
  // The class is created through its run-time class, which gives back a plain CObject, so the
  // result has to be checked before it is used as a look.
  if (s_pDefaultClass != nullptr) {
    CObject* pObject = s_pDefaultClass->CreateObject();
    pManager = dynamic_cast<CKitVisualManager*>(pObject);
    // An object of the wrong kind is thrown away and the base look is used instead. When
    // CreateObject gave null, the delete does nothing and the same fallback applies.
    if (pManager == nullptr) delete pObject;
  }
  // Reached with no default class set as well as after a failed creation, so the caller gets a
  // usable look in either case and need not test for null.
  if (pManager == nullptr) pManager = new CKitVisualManager(FALSE);
  // The base constructor has already stored a non-temporary object here. The assignment makes the
  // returned object the current look without relying on that.
  s_pCurrent = pManager;
  // Marks the look as made by the library. DestroyInstance(TRUE) removes only looks with this mark
  // and spares one that the program constructed itself.
  pManager->m_bAutoCreated = TRUE;
  // Called only now because the object is complete and an override in the derived look can run. It
  // also comes after s_pCurrent is set, so an override that calls GetInstance gets this object and
  // does not start a second creation.
  pManager->OnUpdateSystemColors();
  return pManager;
}

// Returns null while no look has been made. Suited to code that must not bring a look to life, for
// example during shutdown or while colours are being refreshed.
CKitVisualManager* CKitVisualManager::GetCurrent() { return s_pCurrent; }
CRuntimeClass* CKitVisualManager::GetDefaultManagerClass() { return s_pDefaultClass; }

UINT CKitVisualManager::GetChangeMessage() {
  // The system gives the same number for the same string to every caller in the session, so a
  // window can register the string itself and recognise the message. The number is known only at
  // run time, so it cannot be a case label; the static saves asking again.
  static const UINT s_nMessage = ::RegisterWindowMessage("KITM_CHANGEVISUALMANAGER");
  return s_nMessage;
}

// Passing null goes back to the base look. Naming the class that is already in use still deletes
// and rebuilds the look, which resets any settings stored in it. A look pointer obtained earlier
// is invalid after this call, so callers should ask GetInstance again and not keep the pointer.
void CKitVisualManager::SetDefaultManager(CRuntimeClass* pRTIDefault) {
  // A class that is not a look is refused before anything is changed: the present look, the
  // default class and the windows all stay as they were, and the caller gets no sign of it.
  if (pRTIDefault != nullptr && !pRTIDefault->IsDerivedFrom(RUNTIME_CLASS(CKitVisualManager))) return;

  if (s_pCurrent != nullptr) {
    CKitVisualManager* pOld = s_pCurrent;
    // Cleared before the delete so that code run by the destructor and asking GetCurrent sees no
    // look at all, and not one that is half destroyed. DestroyInstance keeps the same order.
    s_pCurrent = nullptr;
    delete pOld;
  }
  // Only the class is recorded. The object is made later by whichever caller first needs it, which
  // lets a program choose its look before any window exists.
  s_pDefaultClass = pRTIDefault;

  // Comes before all notifications, because windows that repaint or lay themselves out below read
  // these shared colours and would otherwise pick up values the old look left behind.
  g_KitGlobalData.UpdateSysColors();
  // The hooks are optional function pointers set by other parts of the library; a null one is
  // skipped. The docking mode goes back to standard before the frames hear of the change, so that
  // they do not answer with the previous look's mode in force.
  if (g_KitVisualManagerHooks.pfnSetDockMode != nullptr)
    g_KitVisualManagerHooks.pfnSetDockMode(KIT_DOCK_MODE_STANDARD);
  if (g_KitVisualManagerHooks.pfnTabbedBarsChanged != nullptr) g_KitVisualManagerHooks.pfnTabbedBarsChanged();
  // Frames first, toolbars second, painting last: both groups can adjust themselves to the new
  // look before anything is redrawn. Unless a hook has already asked for the look, the first
  // GetInstance call made during these passes is what creates it.
  NotifyFramesOfChange();
  NotifyToolbarsOfChange();
  RedrawAll();
  if (g_KitVisualManagerHooks.pfnUpdateAllToolTips != nullptr) g_KitVisualManagerHooks.pfnUpdateAllToolTips();
}

// Drops the current look without telling or repainting any window, and keeps the default class, so
// a later GetInstance makes a look of that class again. Calling it with no look present does
// nothing.
void CKitVisualManager::DestroyInstance(BOOL bAutoCreatedOnly) {
  if (s_pCurrent == nullptr) return;
  // With bAutoCreatedOnly set, a look the program built itself is left in place, since only
  // GetInstance sets the mark tested here.
  if (bAutoCreatedOnly && !s_pCurrent->m_bAutoCreated) return;
  CKitVisualManager* pOld = s_pCurrent;
  s_pCurrent = nullptr;
  delete pOld;
}

// Registration passes no ownership. A window must be removed before its object is destroyed,
// because the notification and redraw passes read through the stored pointers. Null and repeated
// additions are ignored.
void CKitVisualManager::AddFrame(CWnd* pFrame) { AddOnce(Frames(), pFrame); }
void CKitVisualManager::RemoveFrame(CWnd* pFrame) { RemoveAll(Frames(), pFrame); }
void CKitVisualManager::AddToolBar(CKitLookBar* pToolBar) { AddOnce(ToolBars(), pToolBar); }
void CKitVisualManager::RemoveToolBar(CKitLookBar* pToolBar) { RemoveAll(ToolBars(), pToolBar); }
// Kept apart from the frames because membership decides treatment: windows in this list are
// repainted with the others but are not sent the change message.
void CKitVisualManager::AddMiniFrame(CWnd* pMiniFrame) { AddOnce(MiniFrames(), pMiniFrame); }
void CKitVisualManager::RemoveMiniFrame(CWnd* pMiniFrame) { RemoveAll(MiniFrames(), pMiniFrame); }

// The lists are copied before walking: a window that answers may register or leave.
void CKitVisualManager::NotifyFramesOfChange() {
  const UINT nMessage = GetChangeMessage();
  const std::vector<CWnd*> frames = Frames();
  for (CWnd* pFrame : frames) {
    // The handler of an earlier frame may have closed this one. The live list is searched by
    // address only, so a pointer to a destroyed object is skipped without being read; the
    // IsLiveWindow test below does read it and so must come second.
    if (std::find(Frames().begin(), Frames().end(), pFrame) == Frames().end()) continue;  // left meanwhile
    // SendMessage returns only after the frame has handled the message, so all frames are done
    // before the toolbars are told. Both parameters are zero: the receiver learns nothing about
    // the new look from the message and has to ask GetInstance.
    if (IsLiveWindow(pFrame)) pFrame->SendMessage(nMessage, 0, 0);
  }
}

// Works like the pass over the frames, but each bar is told by a direct call to
// OnChangeVisualManager and not by a window message, since a registered bar is not itself known to
// be a window.
void CKitVisualManager::NotifyToolbarsOfChange() {
  const std::vector<CKitLookBar*> bars = ToolBars();
  for (CKitLookBar* pBar : bars) {
    // Must stay ahead of GetLookWnd. A bar that left during an earlier bar's call may already be
    // freed, and even asking it for its window would read freed memory.
    if (std::find(ToolBars().begin(), ToolBars().end(), pBar) == ToolBars().end()) continue;
    if (IsLiveWindow(pBar->GetLookWnd())) pBar->OnChangeVisualManager();
  }
}

void CKitVisualManager::RedrawAll() {
  CWnd* pMainWnd = AfxGetMainWnd();
  // The main window is repainted whether or not it was registered as a frame. It can be missing,
  // for instance when the look is chosen before the window is made, and is then skipped.
  if (IsLiveWindow(pMainWnd)) pMainWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);

  const std::vector<CWnd*> frames = Frames();
  for (CWnd* pFrame : frames) {
    // The main window has just been repainted, so it is passed over if it is also in the list.
    // With the main window and one more frame registered, each gets one call and not the main
    // window two.
    if (pFrame != pMainWnd && IsLiveWindow(pFrame)) pFrame->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);
  }
  const std::vector<CKitLookBar*> bars = ToolBars();
  for (CKitLookBar* pBar : bars) {
    // Checked again here because repainting can run window code that takes bars out of the
    // registry, and GetLookWnd may be called only on a bar that is still registered.
    if (std::find(ToolBars().begin(), ToolBars().end(), pBar) == ToolBars().end()) continue;
    CWnd* pWnd = pBar->GetLookWnd();
    if (IsLiveWindow(pWnd)) pWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_TOOLBARS);
  }
  const std::vector<CWnd*> miniFrames = MiniFrames();
  for (CWnd* pMiniFrame : miniFrames) {
    if (IsLiveWindow(pMiniFrame)) pMiniFrame->RedrawWindow(nullptr, nullptr, KIT_RDW_FRAMES);
  }
}

// The setting is stored in this look object, so it is lost when the look is replaced. It can be
// changed on any look, including one that is not current; the repaint goes to the library's
// windows in both cases.
void CKitVisualManager::SetLook2000(BOOL bLook2000) {
  m_bLook2000 = bLook2000;
  CWnd* pMainWnd = AfxGetMainWnd();
  // The main window gets its own call with a separate set of redraw flags before RedrawAll
  // repaints it once more together with the other windows.
  if (IsLiveWindow(pMainWnd)) pMainWnd->RedrawWindow(nullptr, nullptr, KIT_RDW_LOOK2000);
  RedrawAll();
}

// ---- Answers of the base look ------------------------------------------------------------------

BOOL CKitVisualManager::IsWindowsThemingActive() const { return FALSE; }

// Answers without a pane, so a caller may ask for the general text colour. With a pane, the
// disabled state is tested before the pane's own colour: a disabled pane set to red text still
// shows the grey one.
COLORREF CKitVisualManager::GetStatusBarPaneTextColor(CWnd* /*pStatusBar*/, const CKitLookStatusPane* pPane) {
  if (pPane == nullptr) return g_KitGlobalData.colorBtnText;
  if ((pPane->nStyle & KIT_SBPS_DISABLED) != 0) return g_KitGlobalData.colorGrayText;
  // (COLORREF)-1 is 0xFFFFFFFF and marks a pane with no colour of its own. It cannot be mistaken
  // for white, which is 0x00FFFFFF, because real RGB values have a zero top byte.
  return pPane->clrText == (COLORREF)-1 ? g_KitGlobalData.colorBtnText : pPane->clrText;
}

// A null button counts as enabled, so the caller gets the ordinary highlight text colour.
COLORREF CKitVisualManager::GetHighlightedMenuItemTextColor(CKitLookButton* pButton) {
  const BOOL bDisabled = pButton != nullptr && (pButton->GetButtonStyle() & KIT_TBBS_DISABLED) != 0;
  return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorHighlightText;
}

BOOL CKitVisualManager::IsHighlightWholeMenuItem() { return FALSE; }

// The state comes wholly from the two flags; the button is not consulted. The disabled colour
// differs by background: grey text on the normal menu, but button face on the highlight, so a
// caller must pass the highlight state it really painted with.
COLORREF CKitVisualManager::GetMenuItemTextColor(CKitLookButton* /*pButton*/, BOOL bHighlighted, BOOL bDisabled) {
  if (bHighlighted) return bDisabled ? g_KitGlobalData.colorBtnFace : g_KitGlobalData.colorHighlightText;
  return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorWindowText;
}

BOOL CKitVisualManager::IsOwnerDrawMenuCheck() { return FALSE; }

// The tests run from strongest to weakest: no button, then Outlook bar buttons, then disabled,
// then hot. A disabled button under the mouse, with nState 2, therefore stays grey and does not
// take the hot colour.
COLORREF CKitVisualManager::GetToolbarButtonTextColor(CKitLookButton* pButton, int nState) {
  if (pButton == nullptr) return g_KitGlobalData.colorBarText;
  BOOL bDisabled = (pButton->GetButtonStyle() & KIT_TBBS_DISABLED) != 0;
  // In customize mode a button that cannot be edited is shown as disabled. Only this local answer
  // changes; the button's own style is left alone, so its look returns as soon as the mode ends.
  if (!bDisabled && g_bKitToolbarCustomizeMode && !pButton->IsEditable()) bDisabled = TRUE;

  // Outlook bar buttons leave here with one of four colours and never reach the nState test, so
  // they have no hot text colour. In high contrast mode they use the grey and window text colours
  // in place of the button face and bar window ones.
  if (pButton->IsOutlookBarButton()) {
    if (g_KitGlobalData.IsHighContrastMode())
      return bDisabled ? g_KitGlobalData.colorGrayText : g_KitGlobalData.colorWindowText;
    return bDisabled ? g_KitGlobalData.colorBtnFace : g_KitGlobalData.colorBarWindow;
  }
  if (bDisabled) return g_KitGlobalData.colorGrayText;
  // State 2 is the hot state. The colour is asked of the button and not taken from the global
  // data, so the button decides it.
  if (nState == 2) return pButton->GetHotTextColor();
  return g_KitGlobalData.colorBarText;
}

// (COLORREF)-1 lies outside the range of real RGB colours, so a caller can tell it from any tone a
// derived look might name, black included.
COLORREF CKitVisualManager::GetToolbarDisabledImageTone() { return (COLORREF)-1; }
BOOL CKitVisualManager::IsToolbarRoundShape(CKitLookBar* /*pToolBar*/) { return FALSE; }
COLORREF CKitVisualManager::GetToolbarDisabledImageColor() { return g_KitGlobalData.colorBarFace; }
COLORREF CKitVisualManager::GetToolbarDisabledTextColor() { return g_KitGlobalData.colorGrayText; }

int CKitVisualManager::GetDockingBarCaptionExtraHeight() const { return 0; }

// In message bar mode the text colour is read from the system at the moment of the call, while the
// normal colour comes from the cached global data and changes only after UpdateSysColors. A null
// bar gets the normal colour.
COLORREF CKitVisualManager::GetCaptionBarTextColor(CKitLookCaptionBar* pBar) {
  if (pBar != nullptr && pBar->IsMessageBarMode()) return ::GetSysColor(COLOR_INFOTEXT);
  return g_KitGlobalData.colorBarWindow;
}

void CKitVisualManager::GetTabFrameColors(CKitLookTabWnd* pTabWnd, COLORREF& clrDark, COLORREF& clrBlack,
                                          COLORREF& clrHighlight, COLORREF& clrFace, COLORREF& clrDarkShadow,
                                          COLORREF& clrLight, CBrush*& pbrFace, CBrush*& pbrBlack) {
  // All eight results are set on every path, so callers need not prepare them. A null tab window
  // is accepted and treated as one outside a dialog, with no tab colour and no shared scroll bar.
  CKitGlobalData& data = g_KitGlobalData;
  const BOOL bDialog = pTabWnd != nullptr && pTabWnd->IsDialogControl();
  const BOOL bSharedScroll = pTabWnd != nullptr && pTabWnd->IsOneNoteSharedScroll();

  // Stands for "no tab colour". It stays so when the window is not in OneNote style, when it
  // shares the scroll bar or when no tab is active, and also if the tab itself answers
  // (COLORREF)-1; the ordinary face colour is then used.
  COLORREF clrActiveTab = (COLORREF)-1;
  if (pTabWnd != nullptr && pTabWnd->IsOneNoteStyle() && !bSharedScroll) {
    const int iActive = pTabWnd->GetActiveTab();
    // A negative index means that no tab is active, and asking for the colour of such a tab would
    // be out of range.
    if (iActive >= 0) clrActiveTab = pTabWnd->GetTabBkColor(iActive);
  }

  // The two branches differ only in the colour family: button colours for a tab control in a
  // dialog, bar colours elsewhere. A change to one branch normally belongs in the other as well.
  if (bDialog) {
    clrFace = clrActiveTab != (COLORREF)-1 ? clrActiveTab : data.colorBtnFace;
    clrDark = data.colorBtnShadow;
    clrBlack = data.colorBtnText;
    // With a shared scroll bar the highlight equals the shadow set two lines above, so both edges
    // of the frame get the same colour and the raised effect disappears.
    clrHighlight = bSharedScroll ? data.colorBtnShadow : data.colorBtnHighlight;
    clrDarkShadow = data.colorBtnDkShadow;
    clrLight = data.colorBtnLight;
    // The brush is the plain face brush even when clrFace has taken the active tab's colour, so
    // the two can differ. It belongs to g_KitGlobalData: callers may select it or fill with it but
    // must not delete it.
    pbrFace = &data.brushBtnFace;
  } else {
    clrFace = clrActiveTab != (COLORREF)-1 ? clrActiveTab : data.colorBarFace;
    clrDark = data.colorBarShadow;
    clrBlack = data.colorBarText;
    clrHighlight = bSharedScroll ? data.colorBarShadow : data.colorBarHighlight;
    clrDarkShadow = data.colorBarDkShadow;
    clrLight = data.colorBarLight;
    pbrFace = &data.brushBarFace;
  }
  // The same brush serves both branches, from the button family. It is the dark shadow brush,
  // while clrBlack is the text colour, so the pair need not match on every colour scheme.
  pbrBlack = &data.brushBtnDkShadow;
}

BOOL CKitVisualManager::AlwaysHighlight3DTabs() const { return FALSE; }
BOOL CKitVisualManager::IsHighlightOneNoteTabs() const { return FALSE; }
// Names no colour whatever the tab or its state. The value is outside the range of real colours,
// so a derived look's true answer can be told apart from it.
COLORREF CKitVisualManager::GetTabTextColor(CKitLookTabWnd* /*pTabWnd*/, int /*iTab*/, BOOL /*bIsActive*/) {
  return (COLORREF)-1;
}
int CKitVisualManager::GetTabHorzMargin(CKitLookTabWnd* /*pTabWnd*/) { return 0; }
// This answer and the next one are -1, which no real border can have. A derived look can thus
// return 0 to ask for no border and still be told apart from the base look.
int CKitVisualManager::GetMDITabsBordersSize() { return -1; }
int CKitVisualManager::GetDockingTabsBordersSize() { return -1; }
BOOL CKitVisualManager::IsDockingTabHasBorder() { return TRUE; }

CSize CKitVisualManager::GetButtonExtraBorder() const { return CSize(0, 0); }
CSize CKitVisualManager::GetCaptionButtonExtraBorder() const { return CSize(0, 0); }

// Paints nothing on purpose, so whatever was drawn behind the group stays visible unless a derived
// look fills it.
void CKitVisualManager::OnFillTasksGroupInterior(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bSpecial*/) {}

// Button colours are used only for a list known to be a dialog control; a null list falls on the
// bar side.
COLORREF CKitVisualManager::GetPropListGroupColor(CKitLookPropList* pPropList) {
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarFace : g_KitGlobalData.colorBtnFace;
}

// Uses the same test as GetPropListGroupColor, so a group's text and background come from one
// colour family. If one test changes, the other must follow or text and fill may stop matching.
COLORREF CKitVisualManager::GetPropListGroupTextColor(CKitLookPropList* pPropList) {
  const BOOL bBarColors = pPropList == nullptr || !pPropList->IsDialogControl();
  return bBarColors ? g_KitGlobalData.colorBarDkShadow : g_KitGlobalData.colorBtnDkShadow;
}

// The selected pair is the same as the normal pair, so these colours alone do not set a selected
// date apart; a calendar that uses them has to mark the selection in another way.
void CKitVisualManager::GetCalendarColors(COLORREF& clrBackground, COLORREF& clrText, COLORREF& clrSelectedBackground,
                                          COLORREF& clrSelectedText, COLORREF& clrToday) {
  clrBackground = g_KitGlobalData.colorBtnFace;
  clrText = g_KitGlobalData.colorBtnText;
  clrSelectedBackground = g_KitGlobalData.colorBtnFace;
  clrSelectedText = g_KitGlobalData.colorBtnText;
  // A fixed colour that does not follow the system scheme. In COLORREF order it is red 187, green
  // 85 and blue 3, a dark orange.
  clrToday = 0x0355BB;
}

int CKitVisualManager::GetAutoHideButtonMargin() const { return 0; }
COLORREF CKitVisualManager::GetAutoHideButtonTextColor(CKitAutoHideButton* /*pButton*/) {
  return g_KitGlobalData.colorBarText;
}

// FALSE reports that nothing was drawn. The two combo box slots below answer in the same way, and
// a derived look returns TRUE only where it has really painted the part.
BOOL CKitVisualManager::OnDrawPushButtonThemed(CDC* /*pDC*/, CRect /*rect*/, CWnd* /*pButton*/, UINT /*uiState*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnDrawComboDropButtonThemed(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/,
                                                    BOOL /*bIsDropped*/, BOOL /*bIsHighlighted*/, CWnd* /*pCombo*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnDrawComboBorderThemed(CDC* /*pDC*/, CRect /*rect*/, BOOL /*bDisabled*/, BOOL /*bIsDropped*/,
                                                BOOL /*bIsHighlighted*/, CWnd* /*pCombo*/) {
  return FALSE;
}

void CKitVisualManager::GetSmartDockingBaseMarkerColors(COLORREF& clrBaseGroupBackground,
                                                        COLORREF& clrBaseGroupBorder) {
  clrBaseGroupBackground = g_KitGlobalData.colorBarFace;
  clrBaseGroupBorder = g_KitGlobalData.colorBarShadow;
}
COLORREF CKitVisualManager::GetSmartDockingMarkerToneColor() { return g_KitGlobalData.colorActiveCaption; }

int CKitVisualManager::OnDrawEditListItemExtra(CKitLookEditList* /*pList*/) { return 0; }

// ---- Planner answers ---------------------------------------------------------------------------

// A selected box without the compact frame takes the highlight colours outside the day-type
// views, and in them only a long appointment changes (to the button face). With the gradient on
// a colourful display, a box without its own colour takes the view's colour (else the marker
// colour), a 25 % lighter second fill and 75 % frames; otherwise it keeps the window colour.
COLORREF CKitVisualManager::GetPlannerAppointmentColors(CKitLookPlannerView* pView, BOOL bSelected, BOOL bShort,
                                                        DWORD dwDrawFlags, COLORREF& clrBack1, COLORREF& clrBack2,
                                                        COLORREF& clrFrame1, COLORREF& clrFrame2, COLORREF& clrText) {
  // clrBack1 and clrText are read as well as written: the caller puts in the appointment's own
  // colours, or 0xFF000000 for "not set". The remaining colour references are only written. A null
  // view is treated as one outside the day-type views.
  const CKitGlobalData& data = g_KitGlobalData;
  const BOOL bDayView = pView != nullptr && pView->IsDayView();
  BOOL bHighlighted = FALSE;
  // Bit 0x4 is the compact frame, and it switches off the selection colours altogether, so such a
  // box keeps its own colours when selected.
  if (bSelected && (dwDrawFlags & 0x4) == 0) {
    if (!bDayView) {
      clrBack1 = data.colorHighlight;
      clrText = data.colorHighlightText;
      bHighlighted = TRUE;
    } else if (!bShort) {
      // These colours replace any the caller passed in. Because clrBack1 is then no longer
      // 0xFF000000, a highlighted box skips the step below that looks for a default, and
      // bHighlighted keeps the gradient off it.
      clrBack1 = data.colorBtnFace;
      clrText = data.colorBtnText;
      bHighlighted = TRUE;
    }
  }
  // Three conditions together: the caller asks for it with bit 0x1, the display has more than 8
  // bits per pixel and high contrast is off. With 256 colours or fewer the blended shades could
  // not be shown faithfully.
  const BOOL bGradient = (dwDrawFlags & 0x1) != 0 && data.bitsPerPixel > 8 && !data.IsHighContrastMode();
  BOOL bDefault = FALSE;
  if (clrBack1 == 0xFF000000) {
    if (bGradient) {
      // Without a view there is no colour to borrow, so null is handled as a view that has none
      // and goes on to the marker colour.
      clrBack1 = pView != nullptr ? pView->GetBackgroundColor() : KIT_PLANNER_NO_COLOR;
      if (clrBack1 == KIT_PLANNER_NO_COLOR) {
        clrBack1 = m_clrPlannerMarker;
        // Remembered because the marker colour gets white as its second fill, not the blend used
        // for a real view colour.
        bDefault = TRUE;
      }
    } else if (bDayView || !bShort) {
      // A short appointment outside the day-type views does not come here and leaves with clrBack1
      // still 0xFF000000, so its caller has to be ready for an unset background. The gradient step
      // below tests for the same value.
      clrBack1 = data.colorWindow;
    }
  }
  // Flat colours are set first and then changed if the gradient applies. Leaving out this step
  // would return whatever the caller had in clrBack2 and the frames.
  clrBack2 = clrBack1;
  if (clrText == 0xFF000000) clrText = data.colorWindowText;
  clrFrame1 = clrFrame2 = data.colorWindowFrame;
  // Example: an unselected box without colours, flag 0x1, true colour and a view without a colour.
  // clrBack1 goes from 0xFF000000 to the marker 0x00FFFF, clrBack2 becomes white and both frames
  // take one darkened marker colour. With flag 0x1 absent, the same box, if not short, gets the
  // window colour twice and window frame colours.
  if (bGradient && clrBack1 != 0xFF000000 && !bHighlighted) {
    clrBack2 = bDefault ? RGB(255, 255, 255) : CKitDrawManager::BlendColors(clrBack1, RGB(255, 255, 255), 25);
    clrFrame1 = CKitDrawManager::BlendColors(clrBack1, RGB(0, 0, 0), 75);
    // A selected box keeps the window frame colour in clrFrame2, so its two frame colours differ
    // and the selection can still be seen on a box that was not given the highlight colours.
    if (!bSelected) clrFrame2 = clrFrame1;
  }
  // The same value is already in the clrFrame1 reference; returning it only spares callers that
  // need a single frame colour.
  return clrFrame1;
}

// 0xFF000000 is the same "not set" mark that GetPlannerAppointmentColors tests for. It is not
// black, which has a zero top byte.
COLORREF CKitVisualManager::GetPlannerViewBackgroundColor(CKitLookPlannerView* /*pView*/) { return 0xFF000000; }
COLORREF CKitVisualManager::GetPlannerHourLineColor(CKitLookPlannerView* /*pView*/, BOOL /*bWorkingHours*/,
                                                    BOOL /*bHour*/) {
  return m_clrPlannerHourLine;
}
// Here 0 is a real colour, black, and not a sign that no colour was chosen.
COLORREF CKitVisualManager::GetPlannerSelectionColor(CKitLookPlannerView* /*pView*/) { return 0; }
// Answers with the marker colour, the one GetPlannerAppointmentColors falls back on when a view
// has no background of its own.
COLORREF CKitVisualManager::GetPlannerViewManager(CKitLookPlannerView* /*pView*/) { return m_clrPlannerMarker; }
COLORREF CKitVisualManager::GetPlannerSeparatorColor(CKitLookPlannerView* /*pView*/) {
  return g_KitGlobalData.colorHighlight;
}
COLORREF CKitVisualManager::GetPlannerTextColor(CKitLookPlannerView* /*pView*/) { return g_KitGlobalData.colorWindowFrame; }
int CKitVisualManager::OnPlannerPrepare(CKitLookPlannerView* /*pView*/) {
  // Only the first two entries are cleared for a new round of drawing. The third holds the print
  // mode, which SetPlannerPrintMode sets and which has to last across rounds.
  m_nPlannerState[0] = 0;
  m_nPlannerState[1] = 0;
  return 0;
}
// Stored as given, without a range check, and kept until the next call. OnPlannerPrepare does not
// reset it, so code that turns printing on has to turn it off again.
void CKitVisualManager::SetPlannerPrintMode(int nMode) { m_nPlannerState[2] = nMode; }

// ---- Grid answers ------------------------------------------------------------------------------

COLORREF CKitVisualManager::GetGridTextColor(CKitGridCtrl* /*pCtrl*/) { return g_KitGlobalData.colorBarText; }

COLORREF CKitVisualManager::GetGridLeftOffsetColor(CKitGridCtrl* /*pCtrl*/, BOOL bBarColors) {
  CKitGlobalData& data = g_KitGlobalData;
  // With more than 8 bits per pixel the offset column gets a shade computed from the face colour.
  // On palette displays such a shade may not exist, so the ready-made shadow colour is used.
  // bBarColors chooses the colour family in both cases.
  if (data.bitsPerPixel > 8)
    return CKitDrawManager::ColorPercent(bBarColors ? data.colorBarFace : data.colorBtnFace, 94);
  return bBarColors ? data.colorBarShadow : data.colorBtnShadow;
}

// (COLORREF)-1 asks for the default group colour. A colour given by the caller does not come back
// unchanged on displays above 8 bits, since the ratio below is applied to it too, so passing a
// result in again would alter it a second time.
COLORREF CKitVisualManager::GetGridGroupColor(CKitGridCtrl* /*pCtrl*/, COLORREF clrGroup) {
  COLORREF clr = clrGroup == (COLORREF)-1 ? g_KitGlobalData.colorBarWindow : clrGroup;
  // The three equal ratios treat the components alike, which changes brightness and not hue.
  if (g_KitGlobalData.bitsPerPixel > 8) clr = CKitDrawManager::ColorByRatio(clr, 0.97, 0.97, 0.97);
  return clr;
}

COLORREF CKitVisualManager::GetGridLineColor(CKitGridCtrl* /*pCtrl*/) { return g_KitGlobalData.colorBtnLight; }

// ---- Frame non-client area ---------------------------------------------------------------------

BOOL CKitVisualManager::IsOwnerDrawCaption() { return FALSE; }

BOOL CKitVisualManager::OnSetWindowRegion(CKitLookFrame* pFrame, CSize sizeWindow) {
  // With desktop composition on, the system draws the frame and its corners, and a window region
  // would take that frame away. FALSE tells the caller that no region was set.
  if (g_KitGlobalData.IsDwmCompositionEnabled()) return FALSE;
  if (pFrame == nullptr || !pFrame->HasRibbonCaption()) return FALSE;
  CWnd* pWnd = pFrame->GetLookWnd();
  // Checked before any region is made, so the early exits have nothing to free. The size comes
  // from the caller and is not compared with the window's real one.
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return FALSE;

  const int cx = sizeWindow.cx;
  const int cy = sizeWindow.cy;
  CRgn rgn;
  // The shape starts as the full rectangle, then loses a 5 by 5 square at each top corner and gets
  // a circle put back in its place. Only the top corners are rounded; the bottom ones stay square.
  rgn.CreateRectRgn(0, 0, cx, cy);
  CRgn rgnCorner;
  rgnCorner.CreateRectRgn(0, 0, 5, 5);
  rgn.CombineRgn(&rgn, &rgnCorner, RGN_DIFF);
  // The object still holds the left corner's handle, and it must be freed before CreateRectRgn
  // attaches a new one. The circles below reuse their object in the same way.
  rgnCorner.DeleteObject();
  // The right edge of a region is exclusive: for cx 200 this square covers columns 195 to 199, as
  // the left one covers 0 to 4.
  rgnCorner.CreateRectRgn(cx - 5, 0, cx, 5);
  rgn.CombineRgn(&rgn, &rgnCorner, RGN_DIFF);
  CRgn rgnRound;
  // Most of this circle lies inside what is left of the rectangle, where joining it changes
  // nothing. Only the part inside the cut square shows, and it forms the rounded corner.
  rgnRound.CreateEllipticRgn(0, 0, 11, 11);
  rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
  rgnRound.DeleteObject();
  // As wide as the left circle: for cx 200 it runs from 190 to 201. The part past the window's own
  // edge has no visible effect.
  rgnRound.CreateEllipticRgn(cx - 10, 0, cx + 1, 11);
  rgn.CombineRgn(&rgn, &rgnRound, RGN_OR);
  // The window owns the region from here on.
  ::SetWindowRgn(pWnd->GetSafeHwnd(), (HRGN)rgn.Detach(), TRUE);
  return TRUE;
}

void CKitVisualManager::OnActivateApp(CWnd* /*pWnd*/, BOOL /*bActive*/) {}
// Nothing is painted and FALSE says so. A derived look that returns TRUE takes on the whole
// non-client area, including the buttons listed and the caption rectangle.
BOOL CKitVisualManager::OnNcPaint(CWnd* /*pFrame*/, const CObList& /*lstSysButtons*/, CRect /*rectCaption*/) {
  return FALSE;
}
BOOL CKitVisualManager::OnNcActivate(CWnd* /*pWnd*/, BOOL /*bActive*/) { return FALSE; }
CSize CKitVisualManager::GetNcBtnSize(BOOL /*bSmall*/) const { return CSize(0, 0); }

// ---- Ribbon answers ----------------------------------------------------------------------------

int CKitVisualManager::GetRibbonQATRightMargin() { return 0; }
int CKitVisualManager::GetRibbonQATChevronOffset() { return 0; }
// Only the disabled state has a colour here. The enabled answer, (COLORREF)-1, names none, so it
// must be tested for and not passed to a drawing call.
COLORREF CKitVisualManager::GetRibbonButtonTextColor(CKitRibbonElement* /*pButton*/, BOOL bDisabled) {
  return bDisabled ? g_KitGlobalData.colorGrayText : (COLORREF)-1;
}

COLORREF CKitVisualManager::GetRibbonPaletteColor(int nColorIndex) {
  static const COLORREF kNormal[7] = {0xA0A0FF, 0x37BDEF, 0x1BE5FD, 0x59BE71, 0xC4B580, 0xE0A372, 0xD1B2D6};
  static const COLORREF kLowColor[7] = {0x0000FF, 0x0080FF, 0x00FFFF, 0x00FF00, 0xFF0000, 0x800000, 0xFF00FF};
  // The index starts at 1, so index 3 reads element 2: 0x1BE5FD normally and 0x00FFFF on a
  // low-colour display. 0, 8 and negative numbers give (COLORREF)-1. The limit 7 has to change
  // together with the length of both tables.
  if (nColorIndex < 1 || nColorIndex > 7) return (COLORREF)-1;
  // High contrast uses the same table as displays with 8 bits or fewer, however many colours the
  // display has.
  const BOOL bLow = g_KitGlobalData.bitsPerPixel <= 8 || g_KitGlobalData.IsHighContrastMode();
  return bLow ? kLowColor[nColorIndex - 1] : kNormal[nColorIndex - 1];
}

void CKitVisualManager::GetRibbonSliderColors(CKitRibbonSlider* /*pSlider*/, BOOL bIsHighlighted, BOOL bIsPressed,
                                              BOOL /*bIsDisabled*/, COLORREF& clrLine, COLORREF& clrFill) {
  // The line depends on highlighting alone, while the fill looks at the pressed state first. When
  // a slider part is both pressed and highlighted, line and fill are the same shadow colour, so
  // the outline merges with the fill.
  clrLine = bIsHighlighted ? g_KitGlobalData.colorBarShadow : g_KitGlobalData.colorBarDkShadow;
  if (bIsPressed)
    clrFill = g_KitGlobalData.colorBarShadow;
  else if (bIsHighlighted)
    clrFill = g_KitGlobalData.colorBarHighlight;
  else
    clrFill = g_KitGlobalData.colorBarFace;
}

// Reads the same field as GetMenuShadowDepth below, so ribbon menus and ordinary menus keep equal
// shadow depths; changing the field moves both.
int CKitVisualManager::GetRibbonMenuShadowDepth() { return m_nMenuRowMargin; }
BOOL CKitVisualManager::IsLayeredRibbonKeyTip() const { return FALSE; }

COLORREF CKitVisualManager::GetRibbonEditTextColor(CKitRibbonElement* /*pEdit*/, BOOL bDisabled, BOOL bHighlighted) {
  // Goes through the toolbar answer and does not read the grey colour directly, so disabled edit
  // text follows whatever the look gives for disabled toolbar text. Disabled also wins over
  // highlighted.
  if (bDisabled) return GetToolbarDisabledTextColor();
  return bHighlighted ? g_KitGlobalData.colorLinkTextHot : g_KitGlobalData.colorLinkText;
}
COLORREF CKitVisualManager::GetRibbonHyperlinkColor(CKitRibbonElement* /*pHyperLink*/) {
  return g_KitGlobalData.colorBarText;
}

// ---- MDI client, tooltips and scroll bars ------------------------------------------------------

BOOL CKitVisualManager::OnEraseMDIClientArea(CDC* /*pDC*/, CRect /*rectClient*/) { return FALSE; }

// Overwrites every setting listed here whatever the caller had in params, and gives the same
// answers for each tooltip type. A derived look can call this first and then change only the
// fields it cares about.
BOOL CKitVisualManager::GetToolTipParams(CKitToolTipParams& params, UINT /*nType*/) {
  params.bBoldLabel = 0;
  params.bDrawDescription = 1;
  params.bDrawIcon = 1;
  params.nMaxDescrWidth = 200;
  params.bRoundedCorners = 0;
  params.bDrawSeparator = 1;
  // -1 and the (COLORREF)-1 values after it are outside the range of real angles and colours, so
  // they read as "not chosen" and not as angle 0 or black.
  params.nGradientAngle = -1;
  params.clrFill = (COLORREF)-1;
  params.clrFillGradient = (COLORREF)-1;
  params.clrText = (COLORREF)-1;
  params.clrBorder = (COLORREF)-1;
  params.bVisualManagerTheme = 1;
  params.bBalloonTooltip = 0;
  return TRUE;
}

// Goes with the three empty drawing slots below. A derived look that answers TRUE has to supply
// all three, because the base versions leave the thumb, the buttons and the background unpainted.
BOOL CKitVisualManager::IsOwnerDrawScrollBar() const { return FALSE; }
void CKitVisualManager::OnScrollBarDrawThumb(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                             BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bDisabled*/) {}
void CKitVisualManager::OnScrollBarDrawButton(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                              BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bFirst*/,
                                              BOOL /*bDisabled*/) {}
void CKitVisualManager::OnScrollBarFillBackground(CDC* /*pDC*/, CWnd* /*pScrollBar*/, CRect /*rect*/, BOOL /*bHorz*/,
                                                  BOOL /*bHighlighted*/, BOOL /*bPressed*/, BOOL /*bFirst*/,
                                                  BOOL /*bDisabled*/) {}

// ---- Menus and images --------------------------------------------------------------------------

int CKitVisualManager::GetMenuImageMargin() const { return 2; }
int CKitVisualManager::GetSubMenuOffset() const { return 1; }
BOOL CKitVisualManager::IsLook2000Allowed() const { return TRUE; }
int CKitVisualManager::GetCustomizeButtonMargin() const { return 2; }
BOOL CKitVisualManager::IsEmbossDisabledImage() const { return TRUE; }
// The shadow switch and its depth come from fields of this look, so a derived look can change both
// by setting the fields, without overriding these methods.
BOOL CKitVisualManager::IsMenuShadowEnabled() const { return m_bConnectedPopup; }
int CKitVisualManager::GetMenuShadowDepth() const { return m_nMenuRowMargin; }

// The height follows the menu glyph and ignores both the device context and the suggested size.
// The 6 added pixels leave room around the glyph: one 9 high gives a row of 15.
int CKitVisualManager::GetShowAllMenuItemsHeight(CDC* /*pDC*/, const CSize& /*sizeDefault*/) {
  CSize sizeGlyph;
  GetMenuGlyphSize(sizeGlyph);
  return sizeGlyph.cy + 6;
}

// ---- Drawing slots ------------------------------------------------------------------------------
// Each drawing slot of the base look hands the call to the painter of its group, made for the
// call; the painter asks this look back through its slots, so a derived look's versions take part.

// Bars, toolbar buttons and popup menus (kitvm_bars.cpp).
void CKitVisualManager::OnFillBarBackground(CDC* pDC, CKitLookBar* pBar, CRect rectClient, CRect rectClip,
                                            BOOL bNCArea) {
  // The painter lives only to the end of this statement, here and in the slots below. Anything
  // that must last from one drawing call to the next has to be stored in the look or by the
  // caller, not in the painter.
  CKitLookBarsPainter(*this).OnFillBarBackground(pDC, pBar, rectClient, rectClip, bNCArea);
}
// rect is the caller's own rectangle and not a copy, unlike in most bar slots. An override that
// shrinks it by the border changes the area the caller goes on to use.
void CKitVisualManager::OnDrawBarBorder(CDC* pDC, CKitLookBar* pBar, CRect& rect) {
  CKitLookBarsPainter(*this).OnDrawBarBorder(pDC, pBar, rect);
}
void CKitVisualManager::OnDrawBarGripper(CDC* pDC, CRect rectGripper, BOOL bHorz, CKitLookBar* pBar) {
  CKitLookBarsPainter(*this).OnDrawBarGripper(pDC, rectGripper, bHorz, pBar);
}
void CKitVisualManager::OnDrawSeparator(CDC* pDC, CKitLookBar* pBar, CRect rect, BOOL bIsHoriz) {
  CKitLookBarsPainter(*this).OnDrawSeparator(pDC, pBar, rect, bIsHoriz);
}
void CKitVisualManager::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                               BOOL bDisabled) {
  CKitLookBarsPainter(*this).OnDrawMenuSystemButton(pDC, rect, uiSystemCommand, nStyle, bDisabled);
}
void CKitVisualManager::OnDrawMiniFrameBorder(CDC* pDC, CKitLookMiniFrame* pFrameWnd, CRect rectBorder,
                                              CRect rectBorderSize) {
  CKitLookBarsPainter(*this).OnDrawMiniFrameBorder(pDC, pFrameWnd, rectBorder, rectBorderSize);
}
void CKitVisualManager::OnDrawFloatingToolbarBorder(CDC* pDC, CKitLookBar* pToolBar, CRect rectBorder,
                                                    CRect rectBorderSize) {
  CKitLookBarsPainter(*this).OnDrawFloatingToolbarBorder(pDC, pToolBar, rectBorder, rectBorderSize);
}
void CKitVisualManager::OnFillButtonInterior(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  CKitLookBarsPainter(*this).OnFillButtonInterior(pDC, pButton, rect, nState);
}
void CKitVisualManager::OnDrawButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  CKitLookBarsPainter(*this).OnDrawButtonBorder(pDC, pButton, rect, nState);
}
void CKitVisualManager::OnDrawMenuButtonBorder(CDC* pDC, CKitLookButton* pButton, CRect rect, int nState) {
  CKitLookBarsPainter(*this).OnDrawMenuButtonBorder(pDC, pButton, rect, nState);
}
void CKitVisualManager::OnDrawMenuBorder(CDC* pDC, CKitPopupMenu* pMenu, CRect rect) {
  CKitLookBarsPainter(*this).OnDrawMenuBorder(pDC, pMenu, rect);
}
void CKitVisualManager::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectExclude, int nDepth,
                                         int iMinBrightness, int iMaxBrightness, CBitmap* pBmpSaveBottom,
                                         CBitmap* pBmpSaveRight, BOOL bRTL) {
  CKitLookBarsPainter(*this).OnDrawMenuShadow(pDC, rectClient, rectExclude, nDepth, iMinBrightness, iMaxBrightness,
                                              pBmpSaveBottom, pBmpSaveRight, bRTL);
}
// The colour comes back from the painter that filled the label. An override that paints the label
// itself still has to return one, since the caller has no other source for it here.
COLORREF CKitVisualManager::OnDrawMenuLabel(CDC* pDC, CRect rect) {
  return CKitLookBarsPainter(*this).OnDrawMenuLabel(pDC, rect);
}
void CKitVisualManager::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
  CKitLookBarsPainter(*this).OnDrawTearOffCaption(pDC, rect, bIsActive);
}
void CKitVisualManager::OnFillPopupMenuStrip(CDC* pDC, CRect rect, int nState) {
  CKitLookBarsPainter(*this).OnFillPopupMenuStrip(pDC, rect, nState);
}
void CKitVisualManager::OnDrawMenuScrollButton(CDC* pDC, CRect rect, BOOL bIsScrollDown, BOOL bIsHighlited,
                                               BOOL bIsPressed, BOOL bIsDisabled) {
  CKitLookBarsPainter(*this).OnDrawMenuScrollButton(pDC, rect, bIsScrollDown, bIsHighlited, bIsPressed, bIsDisabled);
}
// clrText is passed by reference, so the text colour can be changed together with the highlight.
// An override that paints another background should set it too, or leave it as the caller had it.
void CKitVisualManager::OnHighlightMenuItem(CDC* pDC, CKitLookButton* pButton, CRect rect, COLORREF& clrText) {
  CKitLookBarsPainter(*this).OnHighlightMenuItem(pDC, pButton, rect, clrText);
}
void CKitVisualManager::OnHighlightRarelyUsedItems(CDC* pDC, CRect rectRarelyUsed) {
  CKitLookBarsPainter(*this).OnHighlightRarelyUsedItems(pDC, rectRarelyUsed);
}
void CKitVisualManager::OnDrawMenuCheck(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bHighlight, BOOL bIsRadio) {
  CKitLookBarsPainter(*this).OnDrawMenuCheck(pDC, pButton, rect, bHighlight, bIsRadio);
}
void CKitVisualManager::OnDrawMenuSplitLine(CDC* pDC, CKitLookButton* pButton, CRect rect, BOOL bShortLine) {
  CKitLookBarsPainter(*this).OnDrawMenuSplitLine(pDC, pButton, rect, bShortLine);
}
void CKitVisualManager::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, int nState) {
  CKitLookBarsPainter(*this).OnDrawShowAllMenuItems(pDC, rect, nState);
}
COLORREF CKitVisualManager::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
  return CKitLookBarsPainter(*this).OnFillCommandsListBackground(pDC, rect, bIsSelected);
}
void CKitVisualManager::OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rectCommand, BOOL bSelected) {
  CKitLookBarsPainter(*this).OnDrawMenuArrowOnCustomizeList(pDC, rectCommand, bSelected);
}

// Small controls (kitvm_controls.cpp).
void CKitVisualManager::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                              BOOL bIsHighlighted, CKitLookButton* pButton) {
  CKitLookControlsPainter(*this).OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}
void CKitVisualManager::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped, BOOL bIsHighlighted,
                                          CKitLookButton* pButton) {
  CKitLookControlsPainter(*this).OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted, pButton);
}
void CKitVisualManager::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsHighlighted,
                                         CKitLookButton* pButton) {
  CKitLookControlsPainter(*this).OnDrawEditBorder(pDC, rect, bDisabled, bIsHighlighted, pButton);
}
// The window is all that comes in: there is no device context or rectangle, so the painter has to
// work out both from pWndCtrl.
void CKitVisualManager::OnDrawControlBorder(CWnd* pWndCtrl) {
  CKitLookControlsPainter(*this).OnDrawControlBorder(pWndCtrl);
}
void CKitVisualManager::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) {
  CKitLookControlsPainter(*this).OnDrawCheckBox(pDC, rect, bHighlighted, bChecked, bEnabled);
}
// A separate slot from OnDrawCheckBox, with a numeric state in place of the checked flag and an
// extra pressed flag. Nothing here turns one call into the other, so a look that restyles check
// boxes has to consider both.
void CKitVisualManager::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL bPressed,
                                         BOOL bEnabled) {
  CKitLookControlsPainter(*this).OnDrawCheckBoxEx(pDC, rect, nState, bHighlighted, bPressed, bEnabled);
}
COLORREF CKitVisualManager::OnDrawCheckBoxFrame(CDC* pDC, CRect rect) {
  return CKitLookControlsPainter(*this).OnDrawCheckBoxFrame(pDC, rect);
}
void CKitVisualManager::OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect) {
  CKitLookControlsPainter(*this).OnFillHeaderCtrlBackground(pCtrl, pDC, rect);
}
// rect is shared with the caller here and in the sort arrow slot, while the header background slot
// gets a copy. Changes made by an override of these two are seen by the caller.
void CKitVisualManager::OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                               BOOL bIsHighlighted) {
  CKitLookControlsPainter(*this).OnDrawHeaderCtrlBorder(pCtrl, pDC, rect, bIsPressed, bIsHighlighted);
}
void CKitVisualManager::OnDrawHeaderCtrlSortArrow(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp) {
  CKitLookControlsPainter(*this).OnDrawHeaderCtrlSortArrow(pCtrl, pDC, rect, bIsUp);
}
COLORREF CKitVisualManager::OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* pParent, CRect rect,
                                                    BOOL bIsHighlihted, BOOL bIsSelected) {
  return CKitLookControlsPainter(*this).OnDrawPropSheetListItem(pDC, pParent, rect, bIsHighlihted, bIsSelected);
}
void CKitVisualManager::OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  CKitLookControlsPainter(*this).OnDrawSplitterBorder(pDC, rect, bIsOpened, clrLine);
}
// The box and bar slots share rect with the caller, but the splitter background slot below works
// on a copy, so only the first two can hand back a changed rectangle.
void CKitVisualManager::OnDrawSplitterBox(CDC* pDC, CWnd* pSplitterWnd, CRect& rect) {
  CKitLookControlsPainter(*this).OnDrawSplitterBox(pDC, pSplitterWnd, rect);
}
void CKitVisualManager::OnDrawSplitterBar(CDC* pDC, CWnd* pSplitterWnd, CRect& rect) {
  CKitLookControlsPainter(*this).OnDrawSplitterBar(pDC, pSplitterWnd, rect);
}
void CKitVisualManager::OnFillSplitterBackground(CDC* pDC, CWnd* pSplitterWnd, CRect rect) {
  CKitLookControlsPainter(*this).OnFillSplitterBackground(pDC, pSplitterWnd, rect);
}
// The painter's BOOL is passed on untouched. An override has to return a value of the same
// meaning, because the caller learns of the outcome only through it.
BOOL CKitVisualManager::OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* pButton, int nState,
                                               CKitCalculator* pCalculator) {
  return CKitLookControlsPainter(*this).OnDrawCalculatorButton(pDC, rect, pButton, nState, pCalculator);
}
BOOL CKitVisualManager::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* pCalculator) {
  return CKitLookControlsPainter(*this).OnDrawCalculatorDisplay(pDC, rect, pCalculator);
}
BOOL CKitVisualManager::OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* pEdit, int nState, BOOL bIsHighlighted) {
  return CKitLookControlsPainter(*this).OnDrawBrowseButton(pDC, rect, pEdit, nState, bIsHighlighted);
}
void CKitVisualManager::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                          CKitSpinButtonCtrl* pSpinCtrl) {
  CKitLookControlsPainter(*this).OnDrawSpinButtons(pDC, rectSpin, nState, bOrientation, pSpinCtrl);
}
BOOL CKitVisualManager::OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  return CKitLookControlsPainter(*this).OnFillButtonsGroup(pDC, rect, pButton);
}
BOOL CKitVisualManager::OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  return CKitLookControlsPainter(*this).OnDrawButtonsGroupBorder(pDC, rect, pButton);
}
void CKitVisualManager::OnFillEditListCaption(CDC* pDC, CRect rect) {
  CKitLookControlsPainter(*this).OnFillEditListCaption(pDC, rect);
}
void CKitVisualManager::OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) {
  CKitLookControlsPainter(*this).OnDrawEditListCaptionBorder(pDC, rect);
}
// Returns the painter's colour, whereas the border and frame slots that follow return nothing, so
// the fill step is the one that can influence what the caller draws afterwards.
COLORREF CKitVisualManager::OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  return CKitLookControlsPainter(*this).OnFillEditListButton(pDC, rect, pButton);
}
void CKitVisualManager::OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* pButton,
                                                   CKitLookEditList* pList) {
  CKitLookControlsPainter(*this).OnDrawEditListButtonBorder(pDC, rect, pButton, pList);
}
void CKitVisualManager::OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  CKitLookControlsPainter(*this).OnDrawEditListFrame(pDC, rect, pButton);
}

// Grid (kitvm_grid.cpp).
void CKitVisualManager::OnFillGridBackground(CDC* pDC, CRect rect) {
  CKitLookGridPainter(*this).OnFillGridBackground(pDC, rect);
}
void CKitVisualManager::OnDrawGridFrame(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  CKitLookGridPainter(*this).OnDrawGridFrame(pDC, rect, bIsOpened, clrLine);
}
void CKitVisualManager::OnFillGridHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) {
  CKitLookGridPainter(*this).OnFillGridHeader(pCtrl, pDC, rect);
}
BOOL CKitVisualManager::OnDrawGridHeaderBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) {
  return CKitLookGridPainter(*this).OnDrawGridHeaderBorder(pCtrl, pDC, rect);
}
void CKitVisualManager::OnDrawGridSortArrow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectArrow, BOOL bIsUp) {
  CKitLookGridPainter(*this).OnDrawGridSortArrow(pCtrl, pDC, rectArrow, bIsUp);
}
COLORREF CKitVisualManager::OnFillGridGroupRow(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill) {
  return CKitLookGridPainter(*this).OnFillGridGroupRow(pCtrl, pDC, rectFill);
}
void CKitVisualManager::OnFillGridSelection(CKitGridCtrl* pCtrl, CDC* pDC, CRect rect) {
  CKitLookGridPainter(*this).OnFillGridSelection(pCtrl, pDC, rect);
}
void CKitVisualManager::OnFillGridItem(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected, BOOL bActiveItem,
                                       BOOL bSortedColumn) {
  CKitLookGridPainter(*this).OnFillGridItem(pCtrl, pDC, rectFill, bSelected, bActiveItem, bSortedColumn);
}
void CKitVisualManager::OnDrawGridItemBorder(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectBorder, BOOL bBarColors) {
  CKitLookGridPainter(*this).OnDrawGridItemBorder(pCtrl, pDC, rectBorder, bBarColors);
}
COLORREF CKitVisualManager::OnFillGridRowHeader(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected) {
  return CKitLookGridPainter(*this).OnFillGridRowHeader(pCtrl, pDC, rectFill, bSelected);
}
COLORREF CKitVisualManager::OnDrawGridExpandBox(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected) {
  return CKitLookGridPainter(*this).OnDrawGridExpandBox(pCtrl, pDC, rectFill, bSelected);
}
// Named like a plain answer but placed among the drawing slots, because it is worked out by the
// grid painter. It needs the device context and row rectangle, so it can be asked only while
// drawing.
COLORREF CKitVisualManager::GetGridItemTextColor(CKitGridCtrl* pCtrl, CDC* pDC, CRect rectFill, BOOL bSelected,
                                                 BOOL bHighlighted) {
  return CKitLookGridPainter(*this).GetGridItemTextColor(pCtrl, pDC, rectFill, bSelected, bHighlighted);
}

// Captions, tabs and panes (kitvm_panes.cpp).
COLORREF CKitVisualManager::OnDrawDockingBarCaption(CDC* pDC, CKitLookBar* pBar, BOOL bActive, CRect rectCaption,
                                                    CRect rectButtons) {
  return CKitLookPanesPainter(*this).OnDrawDockingBarCaption(pDC, pBar, bActive, rectCaption, rectButtons);
}
void CKitVisualManager::OnDrawCaptionButton(CDC* pDC, CKitLookCaptionButton* pButton, BOOL bActive, BOOL bHorz,
                                            BOOL bMaximized, BOOL bDisabled, int nImageID) {
  CKitLookPanesPainter(*this).OnDrawCaptionButton(pDC, pButton, bActive, bHorz, bMaximized, bDisabled, nImageID);
}
COLORREF CKitVisualManager::OnFillMiniFrameCaption(CDC* pDC, CRect rectCaption, CKitLookMiniFrame* pFrameWnd,
                                                   BOOL bActive) {
  return CKitLookPanesPainter(*this).OnFillMiniFrameCaption(pDC, rectCaption, pFrameWnd, bActive);
}
void CKitVisualManager::OnDrawSlider(CDC* pDC, CKitLookBar* pSlider, CRect rect, BOOL bAutoHideMode) {
  CKitLookPanesPainter(*this).OnDrawSlider(pDC, pSlider, rect, bAutoHideMode);
}
void CKitVisualManager::OnFillAutoHideButtonBackground(CDC* pDC, CRect rect, CKitAutoHideButton* pButton) {
  CKitLookPanesPainter(*this).OnFillAutoHideButtonBackground(pDC, rect, pButton);
}
void CKitVisualManager::OnDrawAutoHideButtonBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize,
                                                   CKitAutoHideButton* pButton) {
  CKitLookPanesPainter(*this).OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize, pButton);
}
void CKitVisualManager::OnEraseTabsArea(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  CKitLookPanesPainter(*this).OnEraseTabsArea(pDC, rect, pTabWnd);
}
void CKitVisualManager::OnDrawTab(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd) {
  CKitLookPanesPainter(*this).OnDrawTab(pDC, rectTab, iTab, bIsActive, pTabWnd);
}
void CKitVisualManager::OnFillTab(CDC* pDC, CRect rectFill, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                  CKitLookTabWnd* pTabWnd) {
  // The brush is only lent for the call: this level neither keeps nor deletes it. Tab brushes
  // handed out by GetTabFrameColors belong to the global data and must be left intact.
  CKitLookPanesPainter(*this).OnFillTab(pDC, rectFill, pbrFill, iTab, bIsActive, pTabWnd);
}
void CKitVisualManager::OnDrawTabContent(CDC* pDC, CRect rectTab, int iTab, BOOL bIsActive, CKitLookTabWnd* pTabWnd,
                                         COLORREF clrText) {
  CKitLookPanesPainter(*this).OnDrawTabContent(pDC, rectTab, iTab, bIsActive, pTabWnd, clrText);
}
void CKitVisualManager::OnDrawTabCloseButton(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd, BOOL bIsHighlighted,
                                             BOOL bIsPressed, BOOL bIsDisabled) {
  CKitLookPanesPainter(*this).OnDrawTabCloseButton(pDC, rect, pTabWnd, bIsHighlighted, bIsPressed, bIsDisabled);
}
void CKitVisualManager::OnEraseTabsButton(CDC* pDC, CRect rect, CKitLookButton* pButton, CKitLookTabWnd* pWndTab) {
  CKitLookPanesPainter(*this).OnEraseTabsButton(pDC, rect, pButton, pWndTab);
}
// rect is the caller's own, so an override that insets it for the border also moves what the
// caller places inside. The erase slot above gets a copy and has no such effect.
void CKitVisualManager::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, CKitLookButton* pButton, UINT uiState) {
  CKitLookPanesPainter(*this).OnDrawTabsButtonBorder(pDC, rect, pButton, uiState);
}
BOOL CKitVisualManager::OnEraseTabsFrame(CDC* pDC, CRect rect, CKitLookTabWnd* pTabWnd) {
  return CKitLookPanesPainter(*this).OnEraseTabsFrame(pDC, rect, pTabWnd);
}
void CKitVisualManager::OnDrawCaptionBarInfoArea(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect) {
  CKitLookPanesPainter(*this).OnDrawCaptionBarInfoArea(pDC, pBar, rect);
}
void CKitVisualManager::OnDrawCaptionBarBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, COLORREF clrBarBorder,
                                               BOOL bFlatBorder) {
  CKitLookPanesPainter(*this).OnDrawCaptionBarBorder(pDC, pBar, rect, clrBarBorder, bFlatBorder);
}
COLORREF CKitVisualManager::OnFillCaptionBarButton(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                   BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                                   BOOL bIsSysButton) {
  return CKitLookPanesPainter(*this).OnFillCaptionBarButton(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                            bHasDropDownArrow, bIsSysButton);
}
void CKitVisualManager::OnDrawCaptionBarButtonBorder(CDC* pDC, CKitLookCaptionBar* pBar, CRect rect, BOOL bIsPressed,
                                                     BOOL bIsHighlighted, BOOL bIsDisabled, BOOL bHasDropDownArrow,
                                                     BOOL bIsSysButton) {
  CKitLookPanesPainter(*this).OnDrawCaptionBarButtonBorder(pDC, pBar, rect, bIsPressed, bIsHighlighted, bIsDisabled,
                                                           bHasDropDownArrow, bIsSysButton);
}
void CKitVisualManager::OnDrawStatusBarPaneBorder(CDC* pDC, CWnd* pBar, CRect rectPane, UINT uiID, UINT nStyle) {
  CKitLookPanesPainter(*this).OnDrawStatusBarPaneBorder(pDC, pBar, rectPane, uiID, nStyle);
}
void CKitVisualManager::OnDrawStatusBarProgress(CDC* pDC, CWnd* pStatusBar, CRect rectProgress, int nProgressTotal,
                                                int nProgressCurr, COLORREF clrBar, COLORREF clrProgressBarDest,
                                                COLORREF clrProgressText, BOOL bProgressText) {
  // Total and current values are handed on exactly as given. No test for a zero total or for a
  // current value beyond the total is made at this level.
  CKitLookPanesPainter(*this).OnDrawStatusBarProgress(pDC, pStatusBar, rectProgress, nProgressTotal, nProgressCurr,
                                                      clrBar, clrProgressBarDest, clrProgressText, bProgressText);
}
void CKitVisualManager::OnDrawStatusBarSizeBox(CDC* pDC, CWnd* pStatusBar, CRect rectSizeBox) {
  CKitLookPanesPainter(*this).OnDrawStatusBarSizeBox(pDC, pStatusBar, rectSizeBox);
}
// The rectangle is read-only and clrText is the channel back to the caller. In the matching border
// slot below it is the other way round: rectBtn may be changed and there is no colour.
void CKitVisualManager::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                                COLORREF& clrText) {
  CKitLookPanesPainter(*this).OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
}
void CKitVisualManager::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rectBtn, BOOL bIsHighlighted, BOOL bIsPressed) {
  CKitLookPanesPainter(*this).OnDrawOutlookPageButtonBorder(pDC, rectBtn, bIsHighlighted, bIsPressed);
}
void CKitVisualManager::OnDrawOutlookBarSplitter(CDC* pDC, CRect rectSplitter) {
  CKitLookPanesPainter(*this).OnDrawOutlookBarSplitter(pDC, rectSplitter);
}
// The text colour travels through the clrText reference and not as a return value, unlike in the
// docking bar and mini frame caption slots, which return a colour.
void CKitVisualManager::OnFillOutlookBarCaption(CDC* pDC, CRect rectCaption, COLORREF& clrText) {
  CKitLookPanesPainter(*this).OnFillOutlookBarCaption(pDC, rectCaption, clrText);
}
void CKitVisualManager::OnFillTasksPaneBackground(CDC* pDC, CRect rectWorkArea) {
  CKitLookPanesPainter(*this).OnFillTasksPaneBackground(pDC, rectWorkArea);
}
void CKitVisualManager::OnDrawTasksGroupCaption(CDC* pDC, CKitLookTasksGroup* pGroup, BOOL bIsHighlighted,
                                                BOOL bIsSelected, BOOL bCanCollapse) {
  CKitLookPanesPainter(*this).OnDrawTasksGroupCaption(pDC, pGroup, bIsHighlighted, bIsSelected, bCanCollapse);
}
void CKitVisualManager::OnDrawTasksGroupIcon(CDC* pDC, CKitLookTasksGroup* pGroup, int nIconHOffset,
                                             BOOL bIsHighlighted, BOOL bIsSelected, BOOL bCanCollapse) {
  CKitLookPanesPainter(*this).OnDrawTasksGroupIcon(pDC, pGroup, nIconHOffset, bIsHighlighted, bIsSelected,
                                                   bCanCollapse);
}
void CKitVisualManager::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL bSpecial, BOOL bNoTitle) {
  CKitLookPanesPainter(*this).OnDrawTasksGroupAreaBorder(pDC, rect, bSpecial, bNoTitle);
}
void CKitVisualManager::OnDrawTask(CDC* pDC, CKitLookTask* pTask, CImageList* pIcons, BOOL bIsHighlighted,
                                   BOOL bIsSelected) {
  CKitLookPanesPainter(*this).OnDrawTask(pDC, pTask, pIcons, bIsHighlighted, bIsSelected);
}
void CKitVisualManager::OnDrawScrollButtons(CDC* pDC, const CRect& rect, const int nBorderSize, int iImage,
                                            BOOL bHilited) {
  CKitLookPanesPainter(*this).OnDrawScrollButtons(pDC, rect, nBorderSize, iImage, bHilited);
}
void CKitVisualManager::OnDrawTasksPaneBorder(CDC* pDC, CRect rect) {
  CKitLookPanesPainter(*this).OnDrawTasksPaneBorder(pDC, rect);
}
void CKitVisualManager::OnDrawAppBarBorder(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectBorder,
                                           CRect rectBorderSize) {
  CKitLookPanesPainter(*this).OnDrawAppBarBorder(pDC, pAppBarWnd, rectBorder, rectBorderSize);
}
void CKitVisualManager::OnDrawAppBarCaption(CDC* pDC, CKitAppBarWnd* pAppBarWnd, CRect rectCaption,
                                            CString strCaption) {
  CKitLookPanesPainter(*this).OnDrawAppBarCaption(pDC, pAppBarWnd, rectCaption, strCaption);
}

// Planner (kitvm_planner.cpp).
COLORREF CKitVisualManager::OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                                 BOOL bIsSelected, BOOL bNoBorder, BOOL bHorz) {
  return CKitLookPlannerPainter(*this).OnFillPlannerCaption(pDC, pView, rect, bIsToday, bIsSelected, bNoBorder, bHorz);
}
void CKitVisualManager::OnDrawPlannerAppointment(CDC* pDC, CRect rect, const CString& strText, UINT nFormat,
                                                 BOOL bHighlighted, COLORREF clrText) {
  CKitLookPlannerPainter(*this).OnDrawPlannerAppointment(pDC, rect, strText, nFormat, bHighlighted, clrText);
}
void CKitVisualManager::OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bDrawTimeLine) {
  CKitLookPlannerPainter(*this).OnDrawPlannerTimeBar(pDC, pView, rect, bDrawTimeLine);
}
// Gives back two colours: one as the result and the line colour through clrLine. An override that
// does its own painting has to take care of both, or the caller's line keeps the value it came in
// with.
COLORREF CKitVisualManager::OnDrawPlannerDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday,
                                                    COLORREF& clrLine) {
  return CKitLookPlannerPainter(*this).OnDrawPlannerDayCaption(pDC, pView, rect, bIsToday, clrLine);
}
void CKitVisualManager::OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect) {
  CKitLookPlannerPainter(*this).OnFillPlannerWorkingHours(pDC, pView, rect);
}
void CKitVisualManager::OnDrawPlannerMonthDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect) {
  CKitLookPlannerPainter(*this).OnDrawPlannerMonthDayCaption(pDC, pView, rect);
}
void CKitVisualManager::OnDrawPlannerMonthDayMarker(CDC* pDC, CKitLookPlannerView* pView, CRect rect) {
  CKitLookPlannerPainter(*this).OnDrawPlannerMonthDayMarker(pDC, pView, rect);
}
void CKitVisualManager::OnDrawPlannerTimeLine(CDC* pDC, CKitLookPlannerView* pView, CRect rect) {
  CKitLookPlannerPainter(*this).OnDrawPlannerTimeLine(pDC, pView, rect);
}
void CKitVisualManager::OnDrawPlannerAllDayArea(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsSelected) {
  CKitLookPlannerPainter(*this).OnDrawPlannerAllDayArea(pDC, pView, rect, bIsSelected);
}

// Ribbon (kitvm_ribbon.cpp).
COLORREF CKitVisualManager::OnDrawRibbonCaption(CDC* pDC, CKitRibbonBar* pBar, CRect rectCaption, CRect rectText) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonCaption(pDC, pBar, rectCaption, rectText);
}
void CKitVisualManager::OnDrawRibbonCaptionText(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bIsHighlighted,
                                                BOOL bIsPressed, BOOL bIsFocused) {
  CKitLookRibbonPainter(*this).OnDrawRibbonCaptionText(pDC, pElement, rect, bIsHighlighted, bIsPressed, bIsFocused);
}
void CKitVisualManager::OnDrawRibbonCategory(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectCategory) {
  CKitLookRibbonPainter(*this).OnDrawRibbonCategory(pDC, pCategory, rectCategory);
}
// nAnimationStep is passed through unchanged. No timer or step count is kept here, so the progress
// of an animation is the caller's to track.
COLORREF CKitVisualManager::OnDrawRibbonCategoryTab(CDC* pDC, CKitLookRibbonCategory* pCategory, CRect rectTab,
                                                    BOOL bIsActive, BOOL bIsHighlighted, int nAnimationStep) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonCategoryTab(pDC, pCategory, rectTab, bIsActive, bIsHighlighted,
                                                              nAnimationStep);
}
COLORREF CKitVisualManager::OnDrawRibbonPanel(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectPanel, CRect rectCaption,
                                              BOOL bIsHighlighted) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonPanel(pDC, pPanel, rectPanel, rectCaption, bIsHighlighted);
}
void CKitVisualManager::OnDrawRibbonProgressBar(CDC* pDC, CKitRibbonElement* pElement, CRect rect, BOOL bActive,
                                                const CString& strText) {
  CKitLookRibbonPainter(*this).OnDrawRibbonProgressBar(pDC, pElement, rect, bActive, strText);
}
void CKitVisualManager::OnDrawRibbonPanelCaption(CDC* pDC, CKitLookRibbonPanel* pPanel, CRect rectCaption) {
  CKitLookRibbonPainter(*this).OnDrawRibbonPanelCaption(pDC, pPanel, rectCaption);
}
void CKitVisualManager::OnDrawRibbonLaunchButton(CDC* pDC, CKitRibbonElement* pButton, CKitLookRibbonPanel* pPanel) {
  CKitLookRibbonPainter(*this).OnDrawRibbonLaunchButton(pDC, pButton, pPanel);
}
void CKitVisualManager::OnDrawRibbonLaunchButtonImage(CDC* pDC, CKitRibbonElement* pButton, CRect rectImage) {
  CKitLookRibbonPainter(*this).OnDrawRibbonLaunchButtonImage(pDC, pButton, rectImage);
}
void CKitVisualManager::OnDrawRibbonDefaultPaneButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonDefaultPaneButton(pDC, pButton, rect);
}
COLORREF CKitVisualManager::OnFillRibbonButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  return CKitLookRibbonPainter(*this).OnFillRibbonButton(pDC, pButton, rect);
}
void CKitVisualManager::OnDrawRibbonEdit(CDC* pDC, CKitRibbonElement* pEdit, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonEdit(pDC, pEdit, rect);
}
void CKitVisualManager::OnDrawRibbonButtonBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonButtonBorder(pDC, pButton, rect);
}
void CKitVisualManager::OnDrawRibbonMenuCheckFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonMenuCheckFrame(pDC, pButton, rect);
}
void CKitVisualManager::OnFillRibbonMenuFrame(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnFillRibbonMenuFrame(pDC, pButton, rect);
}
void CKitVisualManager::OnDrawRibbonMenuFrameBorder(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonMenuFrameBorder(pDC, pButton, rect);
}
void CKitVisualManager::OnDrawRibbonMainButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonMainButton(pDC, pButton, rect);
}
// The button is identified by nCommand, which comes from the caller together with the disabled
// state; neither is looked up from the element here.
void CKitVisualManager::OnDrawRibbonCaptionButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect, UINT nCommand,
                                                  BOOL bDisabled) {
  CKitLookRibbonPainter(*this).OnDrawRibbonCaptionButton(pDC, pButton, rect, nCommand, bDisabled);
}
COLORREF CKitVisualManager::OnDrawRibbonButtonsGroup(CDC* pDC, CKitRibbonElement* pGroup, CRect rectGroup) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonButtonsGroup(pDC, pGroup, rectGroup);
}
void CKitVisualManager::OnDrawRibbonDefaultImage(CDC* pDC, CRect rectImage, BOOL bIsDisabled) {
  CKitLookRibbonPainter(*this).OnDrawRibbonDefaultImage(pDC, rectImage, bIsDisabled);
}
void CKitVisualManager::OnDrawRibbonSeparatorLine(CDC* pDC, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonSeparatorLine(pDC, rect);
}
void CKitVisualManager::OnFillRibbonQAT(CDC* pDC, CKitRibbonBar* pBar, CRect rect) {
  CKitLookRibbonPainter(*this).OnFillRibbonQAT(pDC, pBar, rect);
}
void CKitVisualManager::OnDrawRibbonQATBorder(CDC* pDC, CKitRibbonBar* pBar, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonQATBorder(pDC, pBar, rect);
}
void CKitVisualManager::OnDrawRibbonLabel(CDC* pDC, CKitRibbonElement* pLabel, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonLabel(pDC, pLabel, rect);
}
void CKitVisualManager::OnDrawRibbonPaletteButton(CDC* pDC, CKitRibbonElement* pButton, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonPaletteButton(pDC, pButton, rect);
}
void CKitVisualManager::OnDrawRibbonPaletteBorder(CDC* pDC, CKitRibbonElement* pPalette, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonPaletteBorder(pDC, pPalette, rect);
}
// Both zoom buttons use this slot, and bIsZoomOut tells them apart, so an override has to test the
// flag or it will draw the two alike.
COLORREF CKitVisualManager::OnDrawRibbonSliderZoomButton(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect,
                                                         BOOL bIsZoomOut, BOOL bIsHighlighted, BOOL bIsPressed,
                                                         BOOL bIsDisabled) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonSliderZoomButton(pDC, pSlider, rect, bIsZoomOut, bIsHighlighted,
                                                                   bIsPressed, bIsDisabled);
}
COLORREF CKitVisualManager::OnDrawRibbonSliderChannel(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bVert) {
  return CKitLookRibbonPainter(*this).OnDrawRibbonSliderChannel(pDC, pSlider, rect, bVert);
}
void CKitVisualManager::OnDrawRibbonSliderThumb(CDC* pDC, CKitRibbonSlider* pSlider, CRect rect, BOOL bIsHighlighted,
                                                BOOL bIsPressed, BOOL bIsDisabled) {
  CKitLookRibbonPainter(*this).OnDrawRibbonSliderThumb(pDC, pSlider, rect, bIsHighlighted, bIsPressed, bIsDisabled);
}
void CKitVisualManager::OnDrawRibbonStatusBarPane(CDC* pDC, CKitRibbonElement* pPane, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonStatusBarPane(pDC, pPane, rect);
}
// Receives no ribbon element, only a rectangle and two colours, so it can serve any progress
// frame; choosing the colours is left to the caller.
void CKitVisualManager::OnDrawRibbonProgressBarFrame(CDC* pDC, CRect rect, COLORREF clrFill, COLORREF clrFrame) {
  CKitLookRibbonPainter(*this).OnDrawRibbonProgressBarFrame(pDC, rect, clrFill, clrFrame);
}
void CKitVisualManager::OnFillRibbonStatusBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect, CRect rectExtended) {
  CKitLookRibbonPainter(*this).OnFillRibbonStatusBar(pDC, pBar, rect, rectExtended);
}
void CKitVisualManager::OnFillRibbonPanelMenuBar(CDC* pDC, CKitRibbonBar* pBar, CRect rect) {
  CKitLookRibbonPainter(*this).OnFillRibbonPanelMenuBar(pDC, pBar, rect);
}
void CKitVisualManager::OnDrawRibbonMenuSeparator(CDC* pDC, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonMenuSeparator(pDC, rect);
}
void CKitVisualManager::OnDrawRibbonKeyTip(CDC* pDC, CKitRibbonElement* pElement, CRect rect, CString str,
                                           BOOL bIsDisabled) {
  CKitLookRibbonPainter(*this).OnDrawRibbonKeyTip(pDC, pElement, rect, str, bIsDisabled);
}
void CKitVisualManager::OnDrawRibbonCheckBoxOnList(CDC* pDC, CKitRibbonElement* pCheckBox, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonCheckBoxOnList(pDC, pCheckBox, rect);
}
// The two edge flags let the caller leave out the top or bottom edge of a single box, as is needed
// when boxes are stacked and share an edge. An override that ignores them draws such edges where
// the caller asked for none.
void CKitVisualManager::OnDrawRibbonColorPaletteBox(CDC* pDC, CKitRibbonElement* pPalette, CRect rect, COLORREF color,
                                                    BOOL bDrawTopEdge, BOOL bDrawBottomEdge, BOOL bIsHighlighted,
                                                    BOOL bIsChecked, BOOL bIsDisabled) {
  CKitLookRibbonPainter(*this).OnDrawRibbonColorPaletteBox(pDC, pPalette, rect, color, bDrawTopEdge, bDrawBottomEdge,
                                                           bIsHighlighted, bIsChecked, bIsDisabled);
}
void CKitVisualManager::OnDrawRibbonRecentFilesFrame(CDC* pDC, CKitRibbonElement* pElement, CRect rect) {
  CKitLookRibbonPainter(*this).OnDrawRibbonRecentFilesFrame(pDC, pElement, rect);
}
