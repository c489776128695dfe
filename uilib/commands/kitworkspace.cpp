/*
 * Loads and saves the state of the user interface as a whole: toolbars, dock layout, window
 * placement, commands and the input, menu and tool managers. LoadState and SaveState settle the
 * registry section, then walk the frame and toolbar service tables and the global managers,
 * between a before and an after hook. Service entries may be null, so a missing one just skips its
 * step. The Init methods create managers and flag them, and the destructor deletes the flagged
 * ones. Window rectangles are stored in screen coordinates and converted on the way in and out.
 */
#include "uilib/commands/kitworkspace.h"

#include <algorithm>

#include "platform/app/ctrlbar.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/core/collections.h"
#include "platform/gdi/sysmetrics.h"
#include "uilib/commands/kitcommandmanager.h"
#include "uilib/commands/kitframeservices.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitmousemanager.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/controls/kitshellmanager.h"

namespace {

// Set by the constructor, so the workspace made last is the one TheWorkspace answers with.
CKitWorkspace* g_pWorkspace = nullptr;

constexpr const char* kVersionKey = "MarvolinVersion";
constexpr const char* kPlacementKey = "WindowPlacement";
constexpr const char* kControlBarsSection = "\\ControlBars";
constexpr UINT kHelpContextMenu = 10;  // HELP_CONTEXTMENU
// Invalidate, erase, all children, update now.
constexpr UINT kRedrawMaximised = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

// Null also when the service is missing, so a frame implementation without a frame window is
// possible and callers test the two separately.
CFrameWnd* FrameOf(CKitFrameImpl* pImpl) {
  if (pImpl == nullptr || g_KitFrameServices.pfnGetFrame == nullptr) return nullptr;
  return g_KitFrameServices.pfnGetFrame(pImpl);
}

// Every live toolbar, in the order the toolbar layer keeps them.
void AllToolbars(CPtrList& list) {
  if (g_KitToolbarServices.pfnGetAllToolbars != nullptr) g_KitToolbarServices.pfnGetAllToolbars(list);
}

// A missing service counts as FALSE. Without pfnIsPermanent, for example, no toolbar is loaded or
// saved.
BOOL WorkspaceAsk(BOOL (*pfn)(CKitToolBar*), CKitToolBar* pToolBar) { return pfn != nullptr && pfn(pToolBar); }

// Whether the toolbar is still live: loading one bar's buttons closes the popup menu one of
// them had open, and the popup's own bar, listed after it, is destroyed with the popup.
bool IsLiveToolbar(CKitToolBar* pToolBar) {
  // The pointer is only compared with a fresh list and never followed, so asking about a destroyed
  // toolbar does no harm.
  CPtrList live;
  AllToolbars(live);
  return live.Find(pToolBar) != nullptr;
}

CFrameWnd* TopLevelFrameOf(CKitToolBar* pToolBar) {
  return g_KitToolbarServices.pfnGetTopLevelFrame != nullptr ? g_KitToolbarServices.pfnGetTopLevelFrame(pToolBar)
                                                              : nullptr;
}

CRect WorkArea() {
  // The rectangle stays all zero if the call fails; ClampToWorkArea then works with an area of one
  // pixel. The system answers with the work area of the primary monitor, without the taskbar.
  CRect rect(0, 0, 0, 0);
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rect, 0);
  return rect;
}

}  // namespace

CKitWorkspace* TheWorkspace() { return g_pWorkspace; }

// The sums are taken in 64 bits: a stored rectangle may span more than an int holds.
CRect CKitWorkspace::ClampToWorkArea(const CRect& rect, const CRect& rectWork) {
  // At least 1, so that even an empty or inverted work area gives std::clamp a lower bound no
  // greater than its upper one.
  const long long nWorkWidth = std::max<long long>((long long)rectWork.right - rectWork.left, 1);
  const long long nWorkHeight = std::max<long long>((long long)rectWork.bottom - rectWork.top, 1);
  const long long nWidth = std::min((long long)rect.right - rect.left, nWorkWidth);
  const long long nHeight = std::min((long long)rect.bottom - rect.top, nWorkHeight);
  // With a work area of 0 to 1920 and a rectangle from 1800 to 2600, the width stays 800, the
  // largest allowed left edge is 1120, and the result runs from 1120 to 1920. A rectangle wider
  // than the area is first cut to its width and so starts at its left edge.
  const long long x = std::clamp<long long>(rect.left, rectWork.left, rectWork.left + nWorkWidth - nWidth);
  const long long y = std::clamp<long long>(rect.top, rectWork.top, rectWork.top + nWorkHeight - nHeight);
  return CRect((int)x, (int)y, (int)(x + nWidth), (int)(y + nHeight));
}

CKitWorkspace::CKitWorkspace(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate) {
  g_pWorkspace = this;
}

CKitWorkspace::~CKitWorkspace() {
  if (g_pWorkspace == this) g_pWorkspace = nullptr;
  // The flag tells that this workspace made the manager, the pointer that one still lives. A
  // manager the application made itself has no flag set and is left for the application to delete.
  if (m_bKeyboardManagerAutocreated && g_pKeyboardManager != nullptr) {
    delete g_pKeyboardManager;
    g_pKeyboardManager = nullptr;
  }
  if (m_bContextMenuManagerAutocreated && g_pContextMenuManager != nullptr) {
    // Deletion goes through the service that pairs with pfnCreateContextMenuManager; if the entry
    // is missing, only the pointer is cleared.
    if (g_KitToolbarServices.pfnDeleteContextMenuManager != nullptr)
      g_KitToolbarServices.pfnDeleteContextMenuManager(g_pContextMenuManager);
    g_pContextMenuManager = nullptr;
  }
  if (m_bMouseManagerAutocreated && g_pMouseManager != nullptr) {
    delete g_pMouseManager;
    g_pMouseManager = nullptr;
  }
  if (m_bUserToolsManagerAutoCreated && g_pUserToolsManager != nullptr) {
    delete g_pUserToolsManager;
    g_pUserToolsManager = nullptr;
  }
  if (m_bShellManagerAutocreated && g_pShellManager != nullptr) {
    delete g_pShellManager;
    g_pShellManager = nullptr;
  }
}

void CKitWorkspace::OnWorkspaceEvent(int) {}

LPCSTR CKitWorkspace::SetRegistryBase(LPCSTR lpszSectionName) {
  // Null clears the section. The returned pointer is the member's own text and lasts only until
  // the section next changes.
  m_strRegSection = lpszSectionName != nullptr ? lpszSectionName : "";
  return m_strRegSection;
}

CString CKitWorkspace::GetRegSectionPath(LPCSTR szSectionAdd) const {
  // Key names are joined on without a separator, here and in LoadState and SaveState, so the base
  // path has to end with a backslash. An added section gets its own closing one.
  CString strSectionPath = BuildRegistryPath(m_strRegSection, nullptr);
  if (szSectionAdd != nullptr && *szSectionAdd != 0) {
    strSectionPath += szSectionAdd;
    strSectionPath += "\\";
  }
  return strSectionPath;
}

// Packs the version for comparison: major 9 with minor 12 gives 0x90120, and with minor 5 gives
// 0x90500, the same as minor 50. The answer is -1 while either part is unknown. LoadState sets
// both parts to the current version at its end, so the version of the stored data can be asked for
// up to and including OnAfterLoadState.
int CKitWorkspace::GetDataVersion() const {
  if (m_nSavedVersionMajor == -1 || m_nSavedVersionMinor == -1) return -1;
  int nTens = m_nSavedVersionMinor / 10;
  int nOnes = m_nSavedVersionMinor % 10;
  // A one-digit minor version takes the place of the tens.
  if (nTens == 0) return m_nSavedVersionMajor * 0x10000 + nOnes * 0x100;
  return m_nSavedVersionMajor * 0x10000 + nTens * 0x100 + nOnes * 0x10;
}

BOOL CKitWorkspace::InitMouseManager() {
  if (g_pMouseManager != nullptr) return FALSE;
  // The result is dropped because the manager is expected to publish itself in g_pMouseManager, as
  // CKitUserToolsManager does in its constructor. The keyboard and shell managers below rely on
  // the same.
  new CKitMouseManager;
  m_bMouseManagerAutocreated = TRUE;
  return TRUE;
}

BOOL CKitWorkspace::InitContextMenuManager() {
  // FALSE means either that a manager exists already or that the toolbar layer has not filled in
  // its creation service yet.
  if (g_pContextMenuManager != nullptr || g_KitToolbarServices.pfnCreateContextMenuManager == nullptr) return FALSE;
  CKitContextMenuManager* pManager = g_KitToolbarServices.pfnCreateContextMenuManager();
  if (pManager == nullptr) return FALSE;
  g_pContextMenuManager = pManager;
  m_bContextMenuManagerAutocreated = TRUE;
  return TRUE;
}

BOOL CKitWorkspace::InitKeyboardManager() {
  if (g_pKeyboardManager != nullptr) return FALSE;
  new CKitKeyboardManager;
  m_bKeyboardManagerAutocreated = TRUE;
  return TRUE;
}

BOOL CKitWorkspace::InitShellManager() {
  if (g_pShellManager != nullptr) return FALSE;
  new CKitShellManager;
  m_bShellManagerAutocreated = TRUE;
  return TRUE;
}

BOOL CKitWorkspace::EnableUserTools(UINT uiCmdToolsDummy, UINT uiCmdFirst, UINT uiCmdLast, CRuntimeClass* pToolRTC,
                                    UINT uArgMenuID, UINT uInitDirMenuID) {
  // With a manager already in place the new range and menu ids are ignored, so a second call
  // cannot change them.
  if (g_pUserToolsManager != nullptr) return FALSE;
  new CKitUserToolsManager(uiCmdToolsDummy, uiCmdFirst, uiCmdLast, pToolRTC, uArgMenuID, uInitDirMenuID);
  m_bUserToolsManagerAutoCreated = TRUE;
  return TRUE;
}

CKitMouseManager* CKitWorkspace::GetMouseManager() {
  if (g_pMouseManager == nullptr) InitMouseManager();
  return g_pMouseManager;
}

CKitContextMenuManager* CKitWorkspace::GetContextMenuManager() {
  // May still leave null, as creation depends on a service; callers have to test the result.
  if (g_pContextMenuManager == nullptr) InitContextMenuManager();
  return g_pContextMenuManager;
}

BOOL CKitWorkspace::LoadState(LPCSTR lpszSectionName, CKitFrameImpl* pFrameImpl) {
  // The name is kept for later calls; null goes on with the section set before.
  if (lpszSectionName != nullptr) m_strRegSection = lpszSectionName;
  CString strSection = GetRegSectionPath();
  const KitToolbarServices& bars = g_KitToolbarServices;
  const KitFrameServices& frames = g_KitFrameServices;

  OnBeforeLoadState();

  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, TRUE);
    // With no stored version the fields keep their values; a -1 left in either one makes the dock
    // layout further down be skipped.
    if (registry.Open(strSection + kVersionKey)) {
      // A value of the wrong size or type leaves the field as it was.
      int nValue = 0;
      if (registry.Read("Major", nValue)) m_nSavedVersionMajor = nValue;
      if (registry.Read("Minor", nValue)) m_nSavedVersionMinor = nValue;
    }
  }

  if (bars.pfnLoadParameters != nullptr) bars.pfnLoadParameters(strSection);
  GetCommandManager()->LoadState(strSection);

  // While the bars load their saved buttons, their images are not recorded for the commands.
  if (m_bResourceSmartUpdate) g_bKitRecordButtonImages = FALSE;

  BOOL bResetImages = FALSE;
  CFrameWnd* pFrame = FrameOf(pFrameImpl);
  if (pFrameImpl != nullptr) {
    if (frames.pfnLoadRebarState != nullptr) frames.pfnLoadRebarState(strSection, pFrame);

    // The old setting is kept and put back after the bars have loaded, so a caller that had
    // already deferred layout still has it deferred.
    BOOL bOldDefer = frames.pfnSetDeferredLayout != nullptr ? frames.pfnSetDeferredLayout(TRUE) : FALSE;

    CPtrList toolbars;
    AllToolbars(toolbars);
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
      auto* pToolBar = static_cast<CKitToolBar*>(toolbars.GetNext(pos));
      // The list was taken before the loop and loading a bar can destroy a later one, so the live
      // test must come before any service call on the pointer.
      if (!IsLiveToolbar(pToolBar) || !WorkspaceAsk(bars.pfnIsPermanent, pToolBar)) continue;
      // Without the top-level frame service the answer is null, and in this mode the bars of a
      // real frame are then all skipped.
      if (m_bLoadSaveFrameBarsOnly && TopLevelFrameOf(pToolBar) != pFrame) continue;
      if (WorkspaceAsk(bars.pfnIsFloating, pToolBar)) continue;
      if (bars.pfnLoadToolbarState != nullptr) bars.pfnLoadToolbarState(pToolBar, strSection, -1, -1);
      if (WorkspaceAsk(bars.pfnResourcesChanged, pToolBar)) bResetImages = TRUE;
    }

    if (m_bLoadUserToolbars && frames.pfnLoadUserToolbars != nullptr) frames.pfnLoadUserToolbars(pFrameImpl);
    if (frames.pfnLoadTearOffBars != nullptr) frames.pfnLoadTearOffBars(pFrameImpl);

    if (frames.pfnSetDeferredLayout != nullptr) frames.pfnSetDeferredLayout(bOldDefer);

    CDockState dockState;
    // CDockState stores through the application's profile by section name, so it gets the plain
    // section and not the built registry path. SaveState must use the same name.
    dockState.LoadState(m_strRegSection + kControlBarsSection);
    // The frame accepts any dock state; without a version stamp the layout stays as created.
    if (m_nSavedVersionMajor != -1 && m_nSavedVersionMinor != -1) {
      if (frames.pfnLoadDockState != nullptr) frames.pfnLoadDockState(pFrameImpl, strSection);
      if (frames.pfnSetDockState != nullptr) frames.pfnSetDockState(pFrameImpl, dockState);
    }

    if (m_bReloadWindowPlacement && pFrame != nullptr) ReloadWindowPlacement(pFrame);
  }

  // Managers are loaded only if they exist by now; none is created here. The application has to
  // call the Init methods and EnableUserTools before LoadState to get their state back.
  if (g_pMouseManager != nullptr) g_pMouseManager->LoadState(strSection);
  if (g_pContextMenuManager != nullptr && bars.pfnLoadContextMenus != nullptr)
    bars.pfnLoadContextMenus(g_pContextMenuManager, strSection);
  if (g_pKeyboardManager != nullptr) g_pKeyboardManager->LoadState(strSection, pFrame);
  // Loading deletes the present tools first, so tool pointers obtained earlier are no longer
  // valid.
  if (g_pUserToolsManager != nullptr) g_pUserToolsManager->LoadState(strSection);

  if (m_bResourceSmartUpdate) g_bKitRecordButtonImages = TRUE;

  // One toolbar with a changed resource is enough to reset the images of every permanent toolbar,
  // not just its own.
  if (m_bForceImageReset || (m_bResourceSmartUpdate && bResetImages)) {
    CPtrList toolbars;
    AllToolbars(toolbars);
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
      auto* pToolBar = static_cast<CKitToolBar*>(toolbars.GetNext(pos));
      if (WorkspaceAsk(bars.pfnIsPermanent, pToolBar) && bars.pfnResetAllImages != nullptr)
        bars.pfnResetAllImages(pToolBar);
    }
    if (pFrame != nullptr) pFrame->RecalcLayout();
  }

  OnAfterLoadState();

  // Set after the hook, so that OnAfterLoadState can still compare the stored version with the
  // current one.
  m_nSavedVersionMajor = kMajorVersion;
  m_nSavedVersionMinor = kMinorVersion;

  if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr && pFrame->IsZoomed())
    pFrame->RedrawWindow(nullptr, nullptr, kRedrawMaximised);
  // TRUE even when nothing was stored; the results of the single steps are not passed on.
  return TRUE;
}

BOOL CKitWorkspace::SaveState(LPCSTR lpszSectionName, CKitFrameImpl* pFrameImpl) {
  // Leaves before the section name changes and before any hook runs.
  if (!m_bSaveState) return FALSE;
  if (lpszSectionName != nullptr) m_strRegSection = lpszSectionName;
  CString strSection = GetRegSectionPath();
  const KitToolbarServices& bars = g_KitToolbarServices;
  const KitFrameServices& frames = g_KitFrameServices;

  OnBeforeSaveState();

  {
    CKitRegistryPtr reg;
    CKitRegistry& registry = reg.Create(FALSE, FALSE);
    // Written even when no frame is given. This stamp is what later allows LoadState to apply the
    // dock layout.
    if (registry.CreateKey(strSection + kVersionKey)) {
      registry.WriteDword("Major", (DWORD)kMajorVersion);
      registry.WriteDword("Minor", (DWORD)kMinorVersion);
    }
  }

  if (bars.pfnSaveParameters != nullptr) bars.pfnSaveParameters(strSection);
  GetCommandManager()->SaveState(strSection);

  CFrameWnd* pFrame = FrameOf(pFrameImpl);
  if (pFrameImpl != nullptr) {
    CDockState dockState;
    if (frames.pfnGetDockState != nullptr) frames.pfnGetDockState(pFrameImpl, dockState);
    // The section name has to match the one LoadState reads.
    dockState.SaveState(m_strRegSection + kControlBarsSection);

    if (frames.pfnSaveDockState != nullptr) frames.pfnSaveDockState(pFrameImpl, strSection);

    // Floating toolbars are saved too (they are not reloaded).
    CPtrList toolbars;
    AllToolbars(toolbars);
    for (POSITION pos = toolbars.GetHeadPosition(); pos != nullptr;) {
      auto* pToolBar = static_cast<CKitToolBar*>(toolbars.GetNext(pos));
      // Unlike in LoadState there is no live test here: the list is walked as it was taken, so
      // saving a bar must not destroy another one.
      if (!WorkspaceAsk(bars.pfnIsPermanent, pToolBar)) continue;
      if (m_bLoadSaveFrameBarsOnly && TopLevelFrameOf(pToolBar) != pFrame) continue;
      if (bars.pfnSaveToolbarState != nullptr) bars.pfnSaveToolbarState(pToolBar, strSection, -1, -1);
    }

    if (frames.pfnSaveUserToolbars != nullptr) frames.pfnSaveUserToolbars(pFrameImpl, m_bLoadSaveFrameBarsOnly);
    if (frames.pfnSaveTearOffBars != nullptr) frames.pfnSaveTearOffBars(pFrameImpl, m_bLoadSaveFrameBarsOnly);

    if (frames.pfnSaveRebarState != nullptr) frames.pfnSaveRebarState(strSection, pFrame);

    if (frames.pfnStoreWindowPlacement != nullptr) frames.pfnStoreWindowPlacement(pFrameImpl);
  }

  if (bars.pfnSaveUserImages != nullptr) bars.pfnSaveUserImages();

  if (g_pMouseManager != nullptr) g_pMouseManager->SaveState(strSection);
  if (g_pContextMenuManager != nullptr && bars.pfnSaveContextMenus != nullptr)
    bars.pfnSaveContextMenus(g_pContextMenuManager, strSection);
  if (g_pKeyboardManager != nullptr) g_pKeyboardManager->SaveState(strSection, pFrame);
  if (g_pUserToolsManager != nullptr) g_pUserToolsManager->SaveState(strSection);

  OnAfterSaveState();
  // TRUE says that saving was enabled and ran through, not that each write succeeded.
  return TRUE;
}

BOOL CKitWorkspace::SaveStateDefault(CKitFrameImpl* pFrameImpl) { return SaveState(nullptr, pFrameImpl); }

BOOL CKitWorkspace::CleanState(LPCSTR lpszSectionName) {
  // The given name stays in force afterwards, so a following SaveState with null writes to the
  // section just deleted.
  if (lpszSectionName != nullptr) m_strRegSection = lpszSectionName;
  CString strSection = GetRegSectionPath();
  CKitRegistryPtr reg;
  return reg.Create(FALSE, FALSE).DeleteKey(strSection);
}

BOOL CKitWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, TRUE);
  if (!registry.Open(GetRegSectionPath(kPlacementKey))) return FALSE;
  // Reading stops at the first value that fails, so on FALSE some of the outputs may already be
  // changed and the caller should use none of them.
  return registry.ReadRect("MainWindowRect", rectNormalPosition) && registry.Read("Flags", nFlags) &&
         registry.Read("ShowCmd", nShowCmd);
}

BOOL CKitWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd) {
  CKitRegistryPtr reg;
  CKitRegistry& registry = reg.Create(FALSE, FALSE);
  if (!registry.CreateKey(GetRegSectionPath(kPlacementKey))) return FALSE;
  // A failed write stops the rest, so FALSE can leave a new rectangle beside old flags.
  return registry.WriteRect("MainWindowRect", rectNormalPosition) && registry.WriteInt("Flags", nFlags) &&
         registry.WriteInt("ShowCmd", nShowCmd);
}

BOOL CKitWorkspace::StoreFramePlacement(CFrameWnd* pFrame) {
  if (pFrame == nullptr || pFrame->GetSafeHwnd() == nullptr) return FALSE;
  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  if (!pFrame->GetWindowPlacement(&wp)) return FALSE;
  // A minimised frame is stored as normal, so it does not come back minimised at the next start.
  if (wp.showCmd != SW_SHOWMAXIMIZED) wp.showCmd = SW_SHOWNORMAL;
  CRect rect(wp.rcNormalPosition);
  CRect rectWork = WorkArea();
  // Windows gives the normal position relative to the work area. With a 40-pixel taskbar at the
  // top, a stored top of 60 becomes 100 on the screen; ReloadWindowPlacement takes the offset off
  // again.
  rect.OffsetRect(rectWork.left, rectWork.top);
  return StoreWindowPlacement(rect, (int)wp.flags, (int)wp.showCmd);
}

BOOL CKitWorkspace::ReloadWindowPlacement(CFrameWnd* pFrame) {
  if (pFrame == nullptr) return FALSE;
  if (CWinApp* pApp = AfxGetApp()) {
    CCommandLineInfo cmdInfo;
    pApp->ParseCommandLine(cmdInfo);
    // A program started for embedding or automation keeps the placement its frame was created
    // with.
    if (cmdInfo.m_bRunEmbedded || cmdInfo.m_bRunAutomated) return FALSE;
  }

  CRect rectNormal;
  int nFlags = 0;
  int nShowCmd = SW_SHOWNORMAL;
  if (!LoadWindowPlacement(rectNormal, nFlags, nShowCmd)) return FALSE;

  WINDOWPLACEMENT wp{};
  wp.length = sizeof(wp);
  // Filled from the frame first, so the members not replaced below, such as the minimised and
  // maximised positions, go back unchanged.
  if (!pFrame->GetWindowPlacement(&wp)) return FALSE;
  // The frame keeps its own placement flags. A damaged rectangle (empty or inverted) or one
  // lying off every monitor leaves the frame's normal rectangle as it is; any other is cut to
  // the work area and moved into it, so that values of any size place the window on the screen.
  CRect rectWork = WorkArea();
  if (rectNormal.right > rectNormal.left && rectNormal.bottom > rectNormal.top &&
      ::MonitorFromRect(&rectNormal, MONITOR_DEFAULTTONULL) != nullptr) {
    // With a work area from (0, 40) to (1920, 1080), a stored top of 0 and bottom of 600 move to
    // 40 and 640, and the offset turns them back into 0 and 600. As the area is that of the
    // primary monitor, a frame last used on another monitor returns on the primary one.
    wp.rcNormalPosition = ClampToWorkArea(rectNormal, rectWork);
    ::OffsetRect(&wp.rcNormalPosition, -rectWork.left, -rectWork.top);
  }
  // Only the two states the placement is stored with; anything else shows the frame normally.
  wp.showCmd = nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
  pFrame->SetWindowPlacement(&wp);
  return TRUE;
}

// Runs the command assigned to a double click in the given view. A user tool gets the first
// chance; any other command is sent to a frame as if chosen from a menu.
BOOL CKitWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId) {
  if (g_pMouseManager == nullptr) return FALSE;
  UINT uiCmd = g_pMouseManager->FindDoubleClickCommand(iViewId);
  // Both 0 and -1 stand for no assigned command. The beep sets this case apart from a missing
  // mouse manager, which fails silently.
  if (uiCmd == 0 || uiCmd == (UINT)-1) {
    ::MessageBeep((UINT)-1);
    return FALSE;
  }
  // A tool that fails to start does not end the call: its id goes on to the frame as an ordinary
  // command.
  if (g_pUserToolsManager != nullptr && g_pUserToolsManager->InvokeTool(uiCmd)) return TRUE;

  CWnd* pTarget = nullptr;
  if (pWnd != nullptr) {
    // The current top-level frame is preferred to the one holding the window, which serves when
    // the service is missing or knows no frame.
    if (g_KitFrameServices.pfnGetCurrentTopLevelFrame != nullptr)
      pTarget = g_KitFrameServices.pfnGetCurrentTopLevelFrame();
    if (pTarget == nullptr) pTarget = pWnd->GetTopLevelFrame();
  } else if (CWinApp* pApp = AfxGetApp()) {
    pTarget = pApp->m_pMainWnd;
  }
  // WM_COMMAND carries the id in the low word; a zero high word and a zero last parameter mark it
  // as a menu choice. SendMessage returns only after the frame has handled it.
  if (pTarget != nullptr && pTarget->GetSafeHwnd() != nullptr)
    pTarget->SendMessage(WM_COMMAND, MAKEWPARAM(uiCmd & 0xFFFF, 0), 0);
  // Also reached when no target window was found, so TRUE does not prove that the command was
  // handled.
  return TRUE;
}

BOOL CKitWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWndOwner) {
  // No manager is created here, unlike in GetContextMenuManager, so one of the creating calls has
  // to come first.
  if (g_pContextMenuManager == nullptr || g_KitToolbarServices.pfnShowPopupMenu == nullptr) return FALSE;
  return g_KitToolbarServices.pfnShowPopupMenu(g_pContextMenuManager, uiMenuResId, point.x, point.y, pWndOwner, FALSE,
                                               FALSE);
}

// Without a window the request goes to the application object, and without that nothing happens.
void CKitWorkspace::OnWinHelp(CWnd* pWnd, DWORD_PTR dwData) {
  // Context help goes to the help file of the application; this platform shows none.
  if (pWnd != nullptr)
    pWnd->WinHelp(dwData, kHelpContextMenu);
  else if (CWinApp* pApp = AfxGetApp())
    pApp->WinHelp(dwData, kHelpContextMenu);
}

BOOL CKitWorkspace::OnShowPopupMenu(CKitPopupMenu*) { return FALSE; }
