// Command targets, message-map lookup, command dispatch and command UI.
#include "platform/app/cmdtarget.h"

#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root of every message map: no entries, no base.
const AFX_MSGMAP* PASCAL CCmdTarget::GetThisMessageMap() {
  // The lone end marker stops AfxFindMessageEntry at once, and the null base pointer in the map
  // below ends the walk in OnCmdMsg.
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, (AFX_PMSG)0}};
  static const AFX_MSGMAP map = {nullptr, &entries[0]};
  return &map;
}
// Being virtual, this lets a lookup in OnCmdMsg start at the most derived map and work back to
// this empty root.
const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

CCmdTarget::CCmdTarget() = default;
CCmdTarget::~CCmdTarget() = default;

// m_dwRef starts at 1 for the creator, so one ExternalAddRef needs two releases to reach 0. The
// count is copied to n first because OnFinalRelease by default deletes the object, after which
// m_dwRef can't be read.
DWORD CCmdTarget::ExternalRelease() {
  LONG n = --m_dwRef;
  if (n == 0) OnFinalRelease();
  return (DWORD)n;
}

// Returns the first match, so an earlier entry hides a later one that covers the same id. An entry
// with nID 100 and nLastID 105 matches id 103. The array must end with AfxSig_end, since nothing
// else stops the loop.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP_ENTRY* lpEntry, UINT nMsg, UINT nCode, UINT nID) {
  for (; lpEntry->nSig != AfxSig_end; ++lpEntry) {
    if (lpEntry->nMessage == nMsg && lpEntry->nCode == nCode && nID >= lpEntry->nID && nID <= lpEntry->nLastID)
      return lpEntry;
  }
  return nullptr;
}

// Casts pfn back to the signature that nSig names and calls it on pTarget. The cast is unchecked,
// so nSig must describe the handler's real type. FALSE reads to the caller as not handled; void
// command and notification handlers count as handled.
BOOL CCmdTarget::DispatchCmdMsg(CCmdTarget* pTarget, UINT nID, int nCode, AFX_PMSG pfn, void* pExtra, UINT_PTR nSig,
                                AFX_CMDHANDLERINFO* pHandlerInfo) {
  (void)nCode;
  // This test comes before the switch, so a lookup runs no handler and succeeds whatever the
  // entry's signature is.
  if (pHandlerInfo) {
    // Only asked who would handle it.
    pHandlerInfo->pTarget = pTarget;
    pHandlerInfo->pmf = pfn;
    return TRUE;
  }
  BOOL bResult = TRUE;
  switch (nSig) {
    case AfxSigCmd_v:
      (pTarget->*AfxLoadPmsg<void (CCmdTarget::*)()>(pfn))();
      break;
    case AfxSigCmd_b:
      bResult = (pTarget->*AfxLoadPmsg<BOOL (CCmdTarget::*)()>(pfn))();
      break;
    case AfxSigCmd_RANGE:
      (pTarget->*AfxLoadPmsg<void (CCmdTarget::*)(UINT)>(pfn))(nID);
      break;
    case AfxSigCmd_EX:
      bResult = (pTarget->*AfxLoadPmsg<BOOL (CCmdTarget::*)(UINT)>(pfn))(nID);
      break;
    case AfxSigNotify_v: {
      AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
      // Without the notification data there are no arguments for the handler, so the message
      // counts as unhandled.
      if (!pNotify) return FALSE;
      (pTarget->*AfxLoadPmsg<void (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
      break;
    }
    case AfxSigNotify_b: {
      AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
      if (!pNotify) return FALSE;
      bResult = (pTarget->*AfxLoadPmsg<BOOL (CCmdTarget::*)(NMHDR*, LRESULT*)>(pfn))(pNotify->pNMHDR, pNotify->pResult);
      break;
    }
    case AfxSigNotify_RANGE: {
      AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
      if (!pNotify) return FALSE;
      (pTarget->*AfxLoadPmsg<void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                 pNotify->pResult);
      break;
    }
    case AfxSigNotify_EX: {
      AFX_NOTIFY* pNotify = (AFX_NOTIFY*)pExtra;
      if (!pNotify) return FALSE;
      bResult = (pTarget->*AfxLoadPmsg<BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*)>(pfn))(nID, pNotify->pNMHDR,
                                                                                           pNotify->pResult);
      break;
    }
    case AfxSigCmdUI: {
      CCmdUI* pCmdUI = (CCmdUI*)pExtra;
      if (!pCmdUI) return FALSE;
      // Cleared first so that an earlier ContinueRouting call can't count for this handler. If the
      // handler calls it, bResult becomes FALSE and the caller may ask further targets; the flag
      // is cleared again for the next one.
      pCmdUI->m_bContinueRouting = FALSE;
      (pTarget->*AfxLoadPmsg<void (CCmdTarget::*)(CCmdUI*)>(pfn))(pCmdUI);
      bResult = !pCmdUI->m_bContinueRouting;
      pCmdUI->m_bContinueRouting = FALSE;
      break;
    }
    default:
      // A window-message signature in a command entry: not callable as a command.
      return FALSE;
  }
  return bResult;
}

// Searches the maps from derived to base and stops at the first matching entry, even when its
// handler returns FALSE. Base-class entries for the same id are then not tried.
BOOL CCmdTarget::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // nCode carries the message in its high word for notifications (WM_NOTIFY, reflected ones).
  UINT nMsg = 0;
  UINT code = (UINT)nCode;
  // The update code is compared whole and kept out of the split below. Other codes are taken
  // apart: MAKELONG(5, WM_NOTIFY) gives nMsg WM_NOTIFY and code 5, while a plain command has a
  // zero high word and becomes WM_COMMAND.
  if (code != CN_UPDATE_COMMAND_UI) {
    nMsg = HIWORD(code);
    code = LOWORD(code);
  }
  if (nMsg == 0) nMsg = WM_COMMAND;
  for (const AFX_MSGMAP* pMap = GetMessageMap(); pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    const AFX_MSGMAP_ENTRY* lpEntry = AfxFindMessageEntry(pMap->lpEntries, nMsg, code, nID);
    if (lpEntry) return DispatchCmdMsg(this, nID, (int)code, lpEntry->pfn, pExtra, lpEntry->nSig, pHandlerInfo);
  }
  return FALSE;
}

// ---- Wait cursor ---------------------------------------------------------------------------------------
namespace {
// Nesting depth and the cursor to put back, kept per thread and used while there is no application
// object.
thread_local int t_waitCount = 0;
thread_local HCURSOR t_cursorBeforeWait = nullptr;
}  // namespace

void AfxDoWaitCursor(int nCode) {
  if (CWinApp* pApp = AfxGetApp()) {
    pApp->DoWaitCursor(nCode);
    return;
  }
  // Without an application object the counter lives here.
  HCURSOR hWait = ::LoadCursorA(nullptr, IDC_WAIT);
  if (nCode > 0) {
    // The first begin alone saves the old cursor; a nested one would save the wait cursor itself.
    // Begin, begin, end, end counts 1, 2, 1, 0, and the saved cursor returns at the last step.
    if (t_waitCount++ == 0) t_cursorBeforeWait = ::SetCursor(hWait);
    else ::SetCursor(hWait);
  } else if (nCode < 0) {
    // The count is tested before it is lowered, so an unmatched end can't make it negative. If no
    // cursor was saved, the arrow is shown.
    if (t_waitCount > 0 && --t_waitCount == 0) {
      ::SetCursor(t_cursorBeforeWait ? t_cursorBeforeWait : ::LoadCursorA(nullptr, IDC_ARROW));
      t_cursorBeforeWait = nullptr;
    }
  } else if (t_waitCount > 0) {
    ::SetCursor(hWait);
  }
}

// Reads the same counter that AfxDoWaitCursor changes: the application's when there is one, this
// thread's otherwise.
int AfxGetWaitCursorCount() {
  if (CWinApp* pApp = AfxGetApp()) return pApp->m_nWaitCursorCount;
  return t_waitCount;
}

void CCmdTarget::BeginWaitCursor() { AfxDoWaitCursor(1); }
void CCmdTarget::EndWaitCursor() { AfxDoWaitCursor(-1); }
void CCmdTarget::RestoreWaitCursor() { AfxDoWaitCursor(0); }

// Paired with the destructor, so the count also drops on an early return or an exception.
CWaitCursor::CWaitCursor() { AfxDoWaitCursor(1); }
CWaitCursor::~CWaitCursor() { AfxDoWaitCursor(-1); }
void CWaitCursor::Restore() { AfxDoWaitCursor(0); }

// ---- Command UI ------------------------------------------------------------------------------------------------
namespace {
HMENU DefaultMenuHandle(const CMenu* pMenu) { return pMenu ? pMenu->m_hMenu : nullptr; }
HMENU (*g_pfnMenuHandle)(const CMenu*) = DefaultMenuHandle;
}  // namespace

// A null hook restores the default, which lets AfxCmdUIMenuHandle call through the pointer without
// a check.
void AfxSetCmdUIMenuHandleHook(HMENU (*pfn)(const CMenu* pMenu)) { g_pfnMenuHandle = pfn ? pfn : DefaultMenuHandle; }
HMENU AfxCmdUIMenuHandle(const CMenu* pMenu) { return g_pfnMenuHandle(pMenu); }

CCmdUI::CCmdUI() = default;

// Sets m_bEnableChanged, by which DoUpdate knows that a handler has decided the state. The early
// return for popup items leaves the flag clear.
void CCmdUI::Enable(BOOL bOn) {
  if (m_pMenu) {
    // Items that open popups are left as they are.
    if (m_pSubMenu) return;
    ::EnableMenuItem(AfxCmdUIMenuHandle(m_pMenu), m_nIndex, MF_BYPOSITION | (bOn ? MF_ENABLED : (MF_DISABLED | MF_GRAYED)));
  } else if (m_pOther) {
    // A control losing its enabled state must not keep the focus.
    if (!bOn && ::GetFocus() == m_pOther->m_hWnd) {
      // The focus moves while the control is still enabled, because a disabled window gets no
      // keyboard input. GetNextDlgTabItem can return the control itself when there is no other
      // stop; the focus then stays put.
      HWND hParent = ::GetParent(m_pOther->m_hWnd);
      HWND hNext = hParent ? ::GetNextDlgTabItem(hParent, m_pOther->m_hWnd, FALSE) : nullptr;
      if (hNext && hNext != m_pOther->m_hWnd) ::SetFocus(hNext);
    }
    ::EnableWindow(m_pOther->m_hWnd, bOn);
  }
  m_bEnableChanged = TRUE;
}

#ifndef BM_SETCHECK
#define BM_SETCHECK 0x00F1
#endif

// A menu item knows checked or unchecked, so 1 and 2 look alike there; a button gets nCheck
// unchanged.
void CCmdUI::SetCheck(int nCheck) {
  if (m_pMenu) {
    if (m_pSubMenu) return;
    ::CheckMenuItem(AfxCmdUIMenuHandle(m_pMenu), m_nIndex, MF_BYPOSITION | (nCheck ? MF_CHECKED : MF_UNCHECKED));
  } else if (m_pOther) {
    // Only buttons have a check state.
    if (::SendMessageA(m_pOther->m_hWnd, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)
      ::SendMessageA(m_pOther->m_hWnd, BM_SETCHECK, (WPARAM)nCheck, 0);
  }
}

void CCmdUI::SetRadio(BOOL bOn) {
  SetCheck(bOn ? 1 : 0);
  if (m_pMenu && !m_pSubMenu) {
    // A menu item shows a radio dot instead of a check mark.
    HMENU hMenu = AfxCmdUIMenuHandle(m_pMenu);
    // The mask limits both the read and the write to the item's type, leaving its text, id and
    // state alone.
    MENUITEMINFOA mii{};
    mii.cbSize = sizeof mii;
    mii.fMask = MIIM_FTYPE;
    if (::GetMenuItemInfoA(hMenu, m_nIndex, TRUE, &mii)) {
      UINT fType = bOn ? (mii.fType | MFT_RADIOCHECK) : (mii.fType & ~(UINT)MFT_RADIOCHECK);
      if (fType != mii.fType) {
        mii.fType = fType;
        ::SetMenuItemInfoA(hMenu, m_nIndex, TRUE, &mii);
      }
    }
  }
}

void CCmdUI::SetText(LPCSTR lpszText) {
  if (!lpszText) lpszText = "";
  if (m_pMenu) {
    if (m_pSubMenu) return;
    HMENU hMenu = AfxCmdUIMenuHandle(m_pMenu);
    // ModifyMenuA replaces the item's flags as a whole, so the present state is read and passed
    // back. A grey, checked item keeps MF_GRAYED and MF_CHECKED, while the type bits are stripped
    // because the item becomes a string. The result -1 means there is no such item.
    UINT nState = ::GetMenuState(hMenu, m_nIndex, MF_BYPOSITION);
    if (nState == (UINT)-1) return;
    nState &= ~(UINT)(MF_BITMAP | MF_OWNERDRAW | MF_SEPARATOR | MF_POPUP);
    nState &= 0xFFFF;
    ::ModifyMenuA(hMenu, m_nIndex, MF_BYPOSITION | MF_STRING | nState, m_nID, lpszText);
  } else if (m_pOther) {
    // Setting the same text again would only repaint (and flicker).
    CString cur;
    m_pOther->GetWindowText(cur);
    if (cur != lpszText) m_pOther->SetWindowText(lpszText);
  }
}

BOOL CCmdUI::DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (m_nID == 0 || LOWORD(m_nID) == 0xFFFF) return TRUE;  // separators and invalid ids
  if (!pTarget) return FALSE;
  m_bEnableChanged = FALSE;
  // The null handler info makes the update handler run. The second call below passes info instead,
  // so the command is looked up without being executed, and its outcome doesn't change bResult.
  BOOL bResult = pTarget->OnCmdMsg(m_nID, (int)CN_UPDATE_COMMAND_UI, this, nullptr);
  if (bDisableIfNoHndler && !m_bEnableChanged) {
    // No update handler said anything: enabled exactly when someone handles the command.
    AFX_CMDHANDLERINFO info{};
    info.pTarget = nullptr;
    BOOL bHandler = pTarget->OnCmdMsg(m_nID, CN_COMMAND, this, &info);
    Enable(bHandler);
  }
  return bResult;
}
