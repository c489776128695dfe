// CWnd core: the object <-> HWND maps, the framework's window procedure and the creation
// hook, message-map dispatch of window messages, command and notification routing with
// reflection, pre-translation and modal loops.
#include "platform/app/wnd.h"

#include <unordered_map>
#include <vector>

#include "platform/core/exceptions.h"
#include "platform/gdi/afxgdi.h"
#include "platform/app/ddx.h"
#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd_internal.h"

// Ties C++ window objects to Win32 handles and carries messages from the system to handler methods
// and back. During creation a CBT hook attaches the object and puts AfxWndProc in place; that
// procedure finds the object in the permanent map and hands over to AfxCallWndProc, which records
// the message in lastSentMsg and runs WindowProc. WindowProc tries the message map through
// OnWndMsg, then falls back on the procedure the window had before. Default, GetCurrentMessage and
// reflection read lastSentMsg, so they make sense only while a message is being dispatched. The
// maps, the creation slots and the notification lockout are shared through AfxWndState().
IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// These wrap the special insert-after values of SetWindowPos, not real windows. The handle
// constructor makes no map entry, so nothing is destroyed when they go away at program exit.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

AfxWndThreadState& AfxWndState() {
  // Allocated on first use and not deleted, so the maps still exist when static objects such as
  // the constants above run their destructors, which look into the permanent map.
  static AfxWndThreadState* state = new AfxWndThreadState;
  return *state;
}

// ---- Maps ----------------------------------------------------------------------------------------------------
CWnd* PASCAL CWnd::FromHandlePermanent(HWND hWnd) {
  // Attach makes the entries of this map. A window known merely through a temporary wrapper gives
  // null here, which is how callers tell a window with its own object from one without.
  if (!hWnd) return nullptr;
  auto& perm = AfxWndState().permanent;
  auto it = perm.find(hWnd);
  return it == perm.end() ? nullptr : it->second;
}

// Repeated calls for one handle give the same pointer until the wrapper is freed at idle time, so
// a caller must not keep the result beyond the current message unless it knows the window has a
// permanent object.
CWnd* PASCAL CWnd::FromHandle(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (CWnd* p = FromHandlePermanent(hWnd)) return p;
  auto& temp = AfxWndState().temporary;
  auto it = temp.find(hWnd);
  if (it != temp.end()) return it->second;
  // A wrapper that only lends the handle: it does not route messages and is freed at idle.
  CWnd* p = new CWnd;
  // Set directly instead of through Attach: a permanent entry would make the wrapper's destructor
  // destroy the window.
  p->m_hWnd = hWnd;
  temp.emplace(hWnd, p);
  return p;
}

// Both containers are emptied into locals before anything is deleted, so a lookup made during the
// deletions cannot hand out a wrapper that is about to go.
void PASCAL CWnd::DeleteTempMap() {
  auto& st = AfxWndState();
  std::unordered_map<HWND, CWnd*> old;
  old.swap(st.temporary);
  std::vector<CWnd*> orphans;
  orphans.swap(st.orphans);
  for (auto& [h, p] : old) {
    p->m_hWnd = nullptr;  // never destroys the window it lent
    delete p;
  }
  // Their m_hWnd was cleared in AfxCallWndProc when the window died, so their destructors have
  // nothing to undo.
  for (CWnd* p : orphans) delete p;
}

// Keeps the link one to one: it refuses a null handle, an object that already has a window and a
// window that already has an object. A temporary wrapper of the same handle may remain, but
// FromHandle looks in the permanent map first and no longer returns it.
BOOL CWnd::Attach(HWND hWndNew) {
  if (!hWndNew || m_hWnd) return FALSE;
  auto& st = AfxWndState();
  if (st.permanent.count(hWndNew)) return FALSE;  // another object owns the window
  st.permanent[hWndNew] = this;
  m_hWnd = hWndNew;
  return TRUE;
}

// Ends the link without destroying the window; the caller takes over the returned handle. The map
// entry is erased only when it points to this object, since a wrapper that merely borrowed the
// handle must not cut the real object's link.
HWND CWnd::Detach() {
  HWND h = m_hWnd;
  if (h) {
    auto& perm = AfxWndState().permanent;
    auto it = perm.find(h);
    if (it != perm.end() && it->second == this) perm.erase(it);
  }
  m_hWnd = nullptr;
  return h;
}

CWnd::CWnd() = default;
CWnd::CWnd(HWND hWnd) { m_hWnd = hWnd; }

// The derived parts of the object are already gone here, so messages sent by DestroyWindow reach
// CWnd's versions of the virtual methods. A derived class that needs to handle its own WM_DESTROY
// must have its window destroyed earlier.
CWnd::~CWnd() {
  if (m_hWnd) {
    // Only a window this object owns (permanently linked) is destroyed with it; a wrapper
    // made on the stack for a handle leaves the window alone.
    if (FromHandlePermanent(m_hWnd) == this && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
    // A completed destruction has already cleared m_hWnd on the way. If it is still set, the map
    // must not be left with a pointer to an object that is ceasing to exist.
    if (m_hWnd) Detach();
  }
}

// ---- Window procedure and creation hook ------------------------------------------------------------------------------
WNDPROC AfxGetAfxWndProc() { return &AfxWndProc; }

LRESULT CALLBACK CWnd::AfxWndProcBase(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  return AfxWndProc(hWnd, nMsg, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  // Answered before the lookup, so the question "is this window run by the framework's procedure?"
  // gets its 1 even when no object is attached.
  if (nMsg == WM_QUERYAFXWNDPROC) return 1;
  CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
  // A window whose object was detached still gets the system's default treatment. No temporary
  // wrapper is made here, since wrappers do not take part in routing.
  if (!pWnd || pWnd->m_hWnd != hWnd) return ::DefWindowProcA(hWnd, nMsg, wParam, lParam);
  return AfxCallWndProc(pWnd, hWnd, nMsg, wParam, lParam);
}

// Dispatch nests, because a handler may send further messages. The previous lastSentMsg is
// therefore kept on the stack and put back at the end, so an outer handler that calls Default()
// afterwards still gets its own message. The object may have deleted itself by the time WindowProc
// returns, so from then on pWnd is compared but not dereferenced.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
  auto& st = AfxWndState();
  MSG oldState = st.lastSentMsg;
  st.lastSentMsg.hwnd = hWnd;
  st.lastSentMsg.message = nMsg;
  st.lastSentMsg.wParam = wParam;
  st.lastSentMsg.lParam = lParam;
  LRESULT lResult = 0;
  try {
    lResult = pWnd->WindowProc(nMsg, wParam, lParam);
  } catch (CException* e) {
    // The caller is the system's own code, through which a framework exception should not travel,
    // so it is turned into a message result here. ProcessWndProcException must not delete the
    // exception, as that happens below.
    if (CWinApp* pApp = AfxGetApp()) {
      lResult = pApp->ProcessWndProcException(e, &st.lastSentMsg);
    } else {
      lResult = 0;
    }
    e->Delete();
  }
  if (nMsg == WM_NCDESTROY) {
    // Tells a CreateEx further up the stack that its object has seen the window's last message and
    // may no longer exist.
    if (st.pWndCreating == pWnd) st.pWndCreating = nullptr;  // compared, never read: it may be freed
    // A class that handled WM_NCDESTROY without the base handler leaves its link behind;
    // the handle is dead now, so drop it (the object itself is left to its owner).
    auto& perm = st.permanent;
    auto it = perm.find(hWnd);
    if (it != perm.end()) {
      CWnd* p = it->second;
      perm.erase(it);
      if (p->m_hWnd == hWnd) p->m_hWnd = nullptr;
    }
    // A wrapper of the dead handle must not be handed out for a later window that gets the
    // same handle; callers may still hold it, so it is freed at idle time.
    auto& temp = st.temporary;
    auto jt = temp.find(hWnd);
    if (jt != temp.end()) {
      jt->second->m_hWnd = nullptr;
      st.orphans.push_back(jt->second);
      temp.erase(jt);
    }
  }
  st.lastSentMsg = oldState;
  return lResult;
}

static LRESULT CALLBACK AfxCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
  auto& st = AfxWndState();
  if (code == HCBT_CREATEWND && st.pWndInit) {
    HWND hWnd = (HWND)wParam;
    CWnd* pWndInit = st.pWndInit;
    // Cleared before anything else runs, so that windows created from PreSubclassWindow or from
    // the creation handlers are not tied to this same object.
    st.pWndInit = nullptr;
    // Tie the object to the new window before it gets any message, and route the
    // window's messages through the framework's procedure.
    pWndInit->Attach(hWnd);
    pWndInit->PreSubclassWindow();
    WNDPROC* pOldWndProc = pWndInit->GetSuperWndProcAddr();
    WNDPROC afxWndProc = AfxGetAfxWndProc();
    WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)afxWndProc);
    // DefWindowProc later continues with the procedure saved here. If the window class already
    // uses AfxWndProc there is no earlier one to save, and storing it would name the framework's
    // procedure as its own fallback.
    if (oldWndProc != afxWndProc) *pOldWndProc = oldWndProc;
  }
  return ::CallNextHookEx(st.hHookCbt, code, wParam, lParam);
}

// The hook is installed once and stays; pWndInit alone decides whether the next creation is taken.
// Call this immediately before CreateWindowExA, because the first window created on the thread
// afterwards gets the object.
void AfxHookWindowCreate(CWnd* pWnd) {
  auto& st = AfxWndState();
  if (!st.hHookCbt) st.hHookCbt = ::SetWindowsHookExA(WH_CBT, AfxCbtFilterHook, nullptr, ::GetCurrentThreadId());
  st.pWndInit = pWnd;
}

// Pairs with AfxHookWindowCreate. The hook clears pWndInit when it picks up a window, so a value
// still set means that no window came into being. Clearing it here keeps a later, unrelated window
// from being attached to the object.
BOOL AfxUnhookWindowCreate() {
  auto& st = AfxWndState();
  if (st.pWndInit) {
    st.pWndInit = nullptr;
    return FALSE;  // the window was never created
  }
  return TRUE;
}

// ---- Creation ------------------------------------------------------------------------------------------------------------
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // CreateEx passes on the fields of cs as they are after this call, so an override can change the
  // class, style, position or size. Returning FALSE cancels the creation.
  if (!cs.lpszClass) {
    AfxDeferRegisterClass(AFX_WND_REG);
    cs.lpszClass = AFX_WND;
  }
  return TRUE;
}

// If PreCreateWindow refuses or no window is ever made, no WM_NCDESTROY will arrive, so
// PostNcDestroy is called here to give the object its usual chance to clean up. If the window was
// made but its creation handlers refused it, WM_NCDESTROY has normally done that already. A caller
// must therefore not touch a self-deleting object after FALSE.
BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
  if (m_hWnd) return FALSE;  // already attached to a window
  CREATESTRUCT cs{};
  cs.dwExStyle = dwExStyle;
  cs.lpszClass = lpszClassName;
  cs.lpszName = lpszWindowName;
  cs.style = (LONG)dwStyle;
  cs.x = x;
  cs.y = y;
  cs.cx = nWidth;
  cs.cy = nHeight;
  cs.hwndParent = hWndParent;
  cs.hMenu = nIDorHMenu;
  cs.hInstance = AfxGetInstanceHandle();
  cs.lpCreateParams = lpParam;
  if (!PreCreateWindow(cs)) {
    PostNcDestroy();
    return FALSE;
  }
  auto& st = AfxWndState();
  CWnd* pOuterCreating = st.pWndCreating;  // creations nest: a WM_CREATE handler makes children
  st.pWndCreating = this;
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
  // Cleared when the new window's WM_NCDESTROY went through this object, which then may
  // have deleted itself.
  const bool bAlive = st.pWndCreating == this;
  // Restored ahead of the returns below, so an enclosing creation can still test its own object.
  // For a frame that creates a view in WM_CREATE, the slot goes from frame to view and back to
  // frame.
  st.pWndCreating = pOuterCreating;
  if (!AfxUnhookWindowCreate()) {
    // No window was ever made (unknown class ...): the object may delete itself here, so
    // nothing of it is touched afterwards.
    PostNcDestroy();
    return FALSE;
  }
  if (!hWnd) {
    // WM_NCCREATE / WM_CREATE refused: the window is gone and the link with it. When its
    // WM_NCDESTROY reached this object, the object is not touched again.
    if (bAlive && m_hWnd && !::IsWindow(m_hWnd)) Detach();
    return FALSE;
  }
  // Success also requires that the object is still linked to the new window, which fails if, say,
  // a creation handler called Detach.
  return m_hWnd == hWnd;
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
  // Win32 wants a size, not a second corner: a rectangle of 10, 20, 110, 70 becomes position 10,
  // 20 with width 100 and height 50. For a child window the menu argument carries the control id,
  // hence the cast of nID.
  return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                  rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
  // Create makes child windows only.
  if (dwStyle & WS_POPUP) return FALSE;
  // pContext travels as lpCreateParams, so a WM_CREATE handler can read it from the CREATESTRUCT
  // it is given.
  return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, (LPVOID)pContext);
}

BOOL CWnd::DestroyWindow() {
  if (!m_hWnd) return FALSE;
  HWND hWndOrig = m_hWnd;
  // Read before the call, because the object may be deleted during it. Afterwards a linked object
  // is recognised by comparing addresses, without reading a member.
  CWnd* pPerm = FromHandlePermanent(m_hWnd);
  BOOL bResult = ::DestroyWindow(hWndOrig);
  // With a permanent link, OnNcDestroy has detached (and maybe deleted) this object.
  if (pPerm != this && bResult) m_hWnd = nullptr;
  return bResult;
}

// Takes over a window that already exists, so its creation messages are long past and set-up work
// belongs in PreSubclassWindow. Attaching comes before the procedure is switched, so that
// AfxWndProc finds the object from its first message on.
BOOL CWnd::SubclassWindow(HWND hWnd) {
  if (!Attach(hWnd)) return FALSE;
  PreSubclassWindow();
  WNDPROC* lplpfn = GetSuperWndProcAddr();
  WNDPROC oldWndProc = (WNDPROC)::SetWindowLongPtrA(hWnd, GWLP_WNDPROC, (LONG_PTR)AfxGetAfxWndProc());
  if (oldWndProc != AfxGetAfxWndProc()) *lplpfn = oldWndProc;
  return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
  if (!pParent) return FALSE;
  HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, (int)nID);
  if (!hWndControl) return FALSE;
  return SubclassWindow(hWndControl);
}

// The earlier procedure goes back in before the link is cut, so the window carries on without the
// object. With no saved procedure the window keeps AfxWndProc, which gives an unlinked window
// default processing. The window itself is not destroyed.
HWND CWnd::UnsubclassWindow() {
  if (!m_hWnd) return nullptr;
  WNDPROC* lplpfn = GetSuperWndProcAddr();
  if (*lplpfn) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, (LONG_PTR)*lplpfn);
    *lplpfn = nullptr;
  }
  return Detach();
}

// ---- Default processing ------------------------------------------------------------------------------------------------------
const MSG* PASCAL CWnd::GetCurrentMessage() {
  auto& st = AfxWndState();
  // AfxCallWndProc fills in just the handle, number and parameters; time and cursor position are
  // fetched here on demand. The result points into shared state, so copy it if it is needed after
  // the current message.
  st.lastSentMsg.time = (DWORD)::GetMessageTime();
  DWORD pos = ::GetMessagePos();
  // Screen coordinates are signed on a desktop with several monitors: a low word of 0xFFF6 has to
  // become -10, not 65526.
  st.lastSentMsg.pt.x = (short)LOWORD(pos);
  st.lastSentMsg.pt.y = (short)HIWORD(pos);
  return &st.lastSentMsg;
}

// Repeats the message with the parameters it arrived with, so a handler's changes to its own
// arguments have no effect here. To pass on changed values, call DefWindowProc directly.
LRESULT CWnd::Default() {
  const MSG& m = AfxWndState().lastSentMsg;
  return DefWindowProc(m.message, m.wParam, m.lParam);
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  WNDPROC pfn = *GetSuperWndProcAddr();
  // The comparison keeps the framework's procedure from calling itself without end should it ever
  // be the saved one.
  if (pfn && pfn != AfxGetAfxWndProc()) return ::CallWindowProcA(pfn, m_hWnd, message, wParam, lParam);
  return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT lResult = 0;
  // Handled or not is separate from the result: a handler that returns 0 still ends the
  // processing, and a FALSE from OnWndMsg is what leads to the default.
  if (!OnWndMsg(message, wParam, lParam, &lResult)) lResult = DefWindowProc(message, wParam, lParam);
  return lResult;
}

BOOL CWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  return CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// ---- Message-map dispatch ---------------------------------------------------------------------------------------------------
namespace {

// Searches the most derived map first and then each base map, so an entry in a derived class hides
// one for the same message further up.
const AFX_MSGMAP_ENTRY* FindWindowMessage(const AFX_MSGMAP* pMap, UINT nMsg) {
  for (; pMap; pMap = pMap->pfnGetBaseMap ? pMap->pfnGetBaseMap() : nullptr) {
    if (nMsg < AFX_REGISTERED_MESSAGE_MARK) {
      if (const AFX_MSGMAP_ENTRY* e = AfxFindMessageEntry(pMap->lpEntries, nMsg, 0, 0)) return e;
    } else {
      // Registered messages: the entry holds the address of the variable with the number.
      for (const AFX_MSGMAP_ENTRY* e = pMap->lpEntries; e->nSig != AfxSig_end; ++e) {
        if (e->nMessage == AFX_REGISTERED_MESSAGE_MARK) {
          const UINT* pnID = (const UINT*)e->nSig;
          if (pnID && *pnID == nMsg) return e;
        }
      }
    }
  }
  return nullptr;
}

template <class T>
inline T Pmf(AFX_PMSG pfn) {
  return AfxLoadPmsg<T>(pfn);
}

// The macros sign-extend, so a point left of or above the origin, as a captured mouse can report,
// stays negative.
inline CPoint PointFromLParam(LPARAM lParam) { return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)); }

}  // namespace

// Finds the map entry, then unpacks wParam and lParam into the arguments its signature stands for
// and calls the handler through a cast member pointer. The cast type has to match the handler's
// real declaration, and a new signature needs a case of its own below. Void handlers leave the
// result at 0 unless their case sets it.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  LRESULT lResult = 0;
  if (message == WM_COMMAND) {
    // Commands are matched by id and notification code, not by message number, so they leave here
    // whether handled or not and do not reach the map lookup below.
    if (OnCommand(wParam, lParam)) {
      if (pResult) *pResult = 1;
      return TRUE;
    }
    return FALSE;
  }
  if (message == WM_NOTIFY) {
    NMHDR* pNMHDR = (NMHDR*)lParam;
    // OnNotify reads the header without checking it, so a null header or one without a sender is
    // turned away here.
    if (pNMHDR && pNMHDR->hwndFrom && OnNotify(wParam, lParam, &lResult)) {
      if (pResult) *pResult = lResult;
      return TRUE;
    }
    return FALSE;
  }

  // All WM_CTLCOLORxxx messages go to the one OnCtlColor handler with the control type.
  UINT nMapMsg = message;
  UINT nCtlType = 0;
  if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
    nMapMsg = WM_CTLCOLOR;
    // The message numbers run in the order of the CTLCOLOR_ types, so the distance is the type:
    // WM_CTLCOLORSTATIC, 0x0138, minus WM_CTLCOLORMSGBOX, 0x0132, gives 6, CTLCOLOR_STATIC.
    nCtlType = message - WM_CTLCOLORMSGBOX;
  }
  const AFX_MSGMAP_ENTRY* lpEntry = FindWindowMessage(GetMessageMap(), nMapMsg);
  if (!lpEntry) return FALSE;
  AFX_PMSG pfn = lpEntry->pfn;
  // In a registered-message entry nSig holds the address of the number's variable, not a
  // signature, so the one form such handlers may have is supplied here.
  UINT_PTR nSig = lpEntry->nMessage == AFX_REGISTERED_MESSAGE_MARK ? (UINT_PTR)AfxSig_l_w_l : lpEntry->nSig;

  switch (nSig) {
    case AfxSig_l_w_l:
      lResult = (this->*Pmf<LRESULT (CWnd::*)(WPARAM, LPARAM)>(pfn))(wParam, lParam);
      break;
    case AfxSig_v_v_v:
      (this->*Pmf<void (CWnd::*)()>(pfn))();
      break;
    case AfxSig_b_v_v:
      lResult = (this->*Pmf<BOOL (CWnd::*)()>(pfn))();
      break;
    case AfxSig_u_v_v:
      lResult = (LRESULT)(this->*Pmf<UINT (CWnd::*)()>(pfn))();
      break;
    case AfxSig_l_v_v:
      lResult = (this->*Pmf<LRESULT (CWnd::*)()>(pfn))();
      break;
    case AfxSig_h_v_v:
      lResult = (LRESULT)(this->*Pmf<HCURSOR (CWnd::*)()>(pfn))();
      break;
    case AfxSig_i_CREATE:
      lResult = (this->*Pmf<int (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam);
      break;
    case AfxSig_b_CREATE:
      lResult = (this->*Pmf<BOOL (CWnd::*)(LPCREATESTRUCT)>(pfn))((LPCREATESTRUCT)lParam);
      break;
    case AfxSig_b_D_v:
      lResult = (this->*Pmf<BOOL (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)wParam));
      break;
    case AfxSig_v_D_v:
      (this->*Pmf<void (CWnd::*)(CDC*)>(pfn))(CDC::FromHandle((HDC)wParam));
      break;
    case AfxSig_b_b_v:
      lResult = (this->*Pmf<BOOL (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
      break;
    case AfxSig_v_b_v:
      (this->*Pmf<void (CWnd::*)(BOOL)>(pfn))((BOOL)wParam);
      break;
    case AfxSig_v_b_u:
      (this->*Pmf<void (CWnd::*)(BOOL, UINT)>(pfn))((BOOL)wParam, (UINT)lParam);
      break;
    case AfxSig_v_b_h:
      (this->*Pmf<void (CWnd::*)(BOOL, DWORD)>(pfn))((BOOL)wParam, (DWORD)lParam);
      break;
    case AfxSig_v_u_v:
      (this->*Pmf<void (CWnd::*)(UINT)>(pfn))((UINT)wParam);
      break;
    case AfxSig_v_up:
      (this->*Pmf<void (CWnd::*)(UINT_PTR)>(pfn))((UINT_PTR)wParam);
      break;
    case AfxSig_v_ii:
      (this->*Pmf<void (CWnd::*)(int, int)>(pfn))(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      break;
    // The two words are taken unsigned, unlike the signed coordinates of the case above: an extent
    // of 40000 must not turn into -25536.
    case AfxSig_v_u_ii:
      (this->*Pmf<void (CWnd::*)(UINT, int, int)>(pfn))((UINT)wParam, (int)LOWORD(lParam), (int)HIWORD(lParam));
      break;
    case AfxSig_v_u_W_b:
      (this->*Pmf<void (CWnd::*)(UINT, CWnd*, BOOL)>(pfn))(LOWORD(wParam), CWnd::FromHandle((HWND)lParam),
                                                          (BOOL)HIWORD(wParam));
      break;
    case AfxSig_v_W_v:
      (this->*Pmf<void (CWnd::*)(CWnd*)>(pfn))(CWnd::FromHandle((HWND)wParam));
      break;
    case AfxSig_v_W_p:
      (this->*Pmf<void (CWnd::*)(CWnd*, CPoint)>(pfn))(CWnd::FromHandle((HWND)wParam), PointFromLParam(lParam));
      break;
    case AfxSig_b_W_uu:
      // The low word can be a negative hit-test code. Going through short and int widens 0xFFFE to
      // 0xFFFFFFFE, which still compares equal to HTERROR (-2) in the handler.
      lResult = (this->*Pmf<BOOL (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
          CWnd::FromHandle((HWND)wParam), (UINT)(int)(short)LOWORD(lParam), (UINT)HIWORD(lParam));
      break;
    case AfxSig_i_W_uu:
      lResult = (this->*Pmf<int (CWnd::*)(CWnd*, UINT, UINT)>(pfn))(
          CWnd::FromHandle((HWND)wParam), (UINT)(int)(short)LOWORD(lParam), (UINT)HIWORD(lParam));
      break;
    case AfxSig_h_D_W_u:
      lResult = (LRESULT)(this->*Pmf<HBRUSH (CWnd::*)(CDC*, CWnd*, UINT)>(pfn))(
          CDC::FromHandle((HDC)wParam), CWnd::FromHandle((HWND)lParam), nCtlType);
      break;
    // Serves the reflected form of the colour messages, whose device context and type come in the
    // AFX_CTLCOLOR that ReflectChildNotify builds, not in the original parameters.
    case AfxSig_h_D_u: {
      AFX_CTLCOLOR* pCtl = (AFX_CTLCOLOR*)lParam;
      if (!pCtl) return FALSE;
      lResult = (LRESULT)(this->*Pmf<HBRUSH (CWnd::*)(CDC*, UINT)>(pfn))(CDC::FromHandle(pCtl->hDC), pCtl->nCtlType);
      // A reflected colour handler that gives no brush leaves the message to the parent.
      if (!lResult) return FALSE;
      break;
    }
    case AfxSig_v_u_s:
      (this->*Pmf<void (CWnd::*)(UINT, LPCSTR)>(pfn))((UINT)wParam, (LPCSTR)lParam);
      break;
    case AfxSig_v_s_v:
      (this->*Pmf<void (CWnd::*)(LPCSTR)>(pfn))((LPCSTR)lParam);
      break;
    case AfxSig_v_MINMAX:
      (this->*Pmf<void (CWnd::*)(MINMAXINFO*)>(pfn))((MINMAXINFO*)lParam);
      break;
    case AfxSig_v_i_DRAW:
      (this->*Pmf<void (CWnd::*)(int, LPDRAWITEMSTRUCT)>(pfn))((int)wParam, (LPDRAWITEMSTRUCT)lParam);
      // Win32 expects TRUE from a window that processed an owner-draw message. The handler returns
      // nothing, so the answer is given for it, here and in the similar cases below.
      lResult = TRUE;
      break;
    case AfxSig_v_i_MEASURE:
      (this->*Pmf<void (CWnd::*)(int, LPMEASUREITEMSTRUCT)>(pfn))((int)wParam, (LPMEASUREITEMSTRUCT)lParam);
      lResult = TRUE;
      break;
    case AfxSig_i_i_COMPARE:
      lResult = (this->*Pmf<int (CWnd::*)(int, LPCOMPAREITEMSTRUCT)>(pfn))((int)wParam, (LPCOMPAREITEMSTRUCT)lParam);
      break;
    case AfxSig_v_i_DELETE:
      (this->*Pmf<void (CWnd::*)(int, LPDELETEITEMSTRUCT)>(pfn))((int)wParam, (LPDELETEITEMSTRUCT)lParam);
      lResult = TRUE;
      break;
    case AfxSig_v_DRAW:
      (this->*Pmf<void (CWnd::*)(LPDRAWITEMSTRUCT)>(pfn))((LPDRAWITEMSTRUCT)lParam);
      lResult = TRUE;
      break;
    case AfxSig_v_MEASURE:
      (this->*Pmf<void (CWnd::*)(LPMEASUREITEMSTRUCT)>(pfn))((LPMEASUREITEMSTRUCT)lParam);
      lResult = TRUE;
      break;
    case AfxSig_i_COMPARE:
      lResult = (this->*Pmf<int (CWnd::*)(LPCOMPAREITEMSTRUCT)>(pfn))((LPCOMPAREITEMSTRUCT)lParam);
      break;
    case AfxSig_v_DELETE:
      (this->*Pmf<void (CWnd::*)(LPDELETEITEMSTRUCT)>(pfn))((LPDELETEITEMSTRUCT)lParam);
      lResult = TRUE;
      break;
    case AfxSig_i_u_L_u:
      lResult = (this->*Pmf<int (CWnd::*)(UINT, CListBox*, UINT)>(pfn))(
          LOWORD(wParam), (CListBox*)CWnd::FromHandle((HWND)lParam), HIWORD(wParam));
      break;
    case AfxSig_v_POS:
      (this->*Pmf<void (CWnd::*)(WINDOWPOS*)>(pfn))((WINDOWPOS*)lParam);
      break;
    case AfxSig_v_i_STYLE:
      (this->*Pmf<void (CWnd::*)(int, LPSTYLESTRUCT)>(pfn))((int)wParam, (LPSTYLESTRUCT)lParam);
      break;
    case AfxSig_v_b_NCCALC:
      (this->*Pmf<void (CWnd::*)(BOOL, NCCALCSIZE_PARAMS*)>(pfn))((BOOL)wParam, (NCCALCSIZE_PARAMS*)lParam);
      break;
    case AfxSig_l_p:
      lResult = (this->*Pmf<LRESULT (CWnd::*)(CPoint)>(pfn))(PointFromLParam(lParam));
      break;
    case AfxSig_v_u_p:
      (this->*Pmf<void (CWnd::*)(UINT, CPoint)>(pfn))((UINT)wParam, PointFromLParam(lParam));
      break;
    case AfxSig_v_u_u_p:
      (this->*Pmf<void (CWnd::*)(UINT, UINT, CPoint)>(pfn))(LOWORD(wParam), HIWORD(wParam), PointFromLParam(lParam));
      lResult = TRUE;
      break;
    // The high word is signed, as a wheel's rotation is: 0xFF88 arrives as -120, one notch towards
    // the user.
    case AfxSig_b_u_s_p:
      lResult = (this->*Pmf<BOOL (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                                      PointFromLParam(lParam));
      break;
    case AfxSig_v_u_s_p:
      (this->*Pmf<void (CWnd::*)(UINT, short, CPoint)>(pfn))(LOWORD(wParam), (short)HIWORD(wParam),
                                                           PointFromLParam(lParam));
      break;
    case AfxSig_v_u_u_u:
      (this->*Pmf<void (CWnd::*)(UINT, UINT, UINT)>(pfn))((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
      break;
    case AfxSig_v_u_l:
      (this->*Pmf<void (CWnd::*)(UINT, LPARAM)>(pfn))((UINT)wParam, lParam);
      break;
    case AfxSig_v_u_u_W:
      (this->*Pmf<void (CWnd::*)(UINT, UINT, CScrollBar*)>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                (CScrollBar*)CWnd::FromHandle((HWND)lParam));
      break;
    case AfxSig_v_u_u:
      (this->*Pmf<void (CWnd::*)(UINT, UINT)>(pfn))(LOWORD(wParam), HIWORD(wParam));
      break;
    case AfxSig_v_M_v:
      (this->*Pmf<void (CWnd::*)(CMenu*)>(pfn))(MenuFromHandle((HMENU)wParam));
      break;
    case AfxSig_v_M_u_b:
      (this->*Pmf<void (CWnd::*)(CMenu*, UINT, BOOL)>(pfn))(MenuFromHandle((HMENU)wParam), LOWORD(lParam),
                                                           (BOOL)HIWORD(lParam));
      break;
    case AfxSig_v_u_u_hm:
      (this->*Pmf<void (CWnd::*)(UINT, UINT, HMENU)>(pfn))(LOWORD(wParam), HIWORD(wParam), (HMENU)lParam);
      break;
    case AfxSig_l_u_u_M:
      lResult = (this->*Pmf<LRESULT (CWnd::*)(UINT, UINT, CMenu*)>(pfn))(LOWORD(wParam), HIWORD(wParam),
                                                                        MenuFromHandle((HMENU)lParam));
      break;
    case AfxSig_v_u_W:
      (this->*Pmf<void (CWnd::*)(UINT, CWnd*)>(pfn))((UINT)wParam, CWnd::FromHandle((HWND)lParam));
      break;
    case AfxSig_v_u_pr:
      (this->*Pmf<void (CWnd::*)(UINT, LPRECT)>(pfn))((UINT)wParam, (LPRECT)lParam);
      // The handler edits the rectangle behind lParam in place, and TRUE reports it as processed,
      // as WM_SIZING expects.
      lResult = TRUE;
      break;
    // Both MDI children involved in a switch get the message, and each learns which side it is on
    // by comparing its own handle with lParam.
    case AfxSig_v_b_W_W:
      // wParam: the child losing activation, lParam: the one gaining it.
      (this->*Pmf<void (CWnd::*)(BOOL, CWnd*, CWnd*)>(pfn))(m_hWnd == (HWND)lParam, CWnd::FromHandle((HWND)lParam),
                                                           CWnd::FromHandle((HWND)wParam));
      break;
    case AfxSig_v_HDROP:
      (this->*Pmf<void (CWnd::*)(HDROP)>(pfn))((HDROP)wParam);
      break;
    case AfxSig_v_h_h:
      (this->*Pmf<void (CWnd::*)(HWND, HWND)>(pfn))((HWND)wParam, (HWND)lParam);
      break;
    default:
      // A command signature in a window-message entry cannot be called from here.
      return FALSE;
  }
  if (pResult) *pResult = lResult;
  return TRUE;
}

// ---- Commands, notifications and reflection ---------------------------------------------------------------------------------

namespace {
// Asks the command UI of a command whether it is enabled, changing nothing.
class CTestCmdUI : public CCmdUI {
 public:
  // Starts as TRUE, so a command without an update handler counts as enabled. The empty overrides
  // let an update handler run in full without changing any menu or control.
  BOOL m_bEnabled = TRUE;
  void Enable(BOOL bOn) override {
    m_bEnabled = bOn;
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int) override {}
  void SetRadio(BOOL) override {}
  void SetText(LPCSTR) override {}
};
}  // namespace

int AfxGetDlgCtrlID(HWND hWnd) {
  if (!hWnd) return 0;
  return ::GetDlgCtrlID(hWnd);
}

// lParam tells the sources apart: null for a menu or accelerator, the control's handle for a
// notification. TRUE means the command is dealt with, even if it was deliberately dropped; FALSE
// lets the message go on to default processing.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  UINT nID = LOWORD(wParam);
  HWND hWndCtrl = (HWND)lParam;
  int nCode = HIWORD(wParam);
  if (!hWndCtrl) {
    // A menu item or an accelerator.
    if (nID == 0) return FALSE;
    // A command that became disabled since the menu was shown is not carried out.
    CTestCmdUI state;
    state.m_nID = nID;
    OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr);
    if (!state.m_bEnabled) return TRUE;
    // The high word is 0 for a menu item and 1 for an accelerator; replacing it lets one map entry
    // serve both.
    nCode = CN_COMMAND;
  } else {
    // A control's notification: nothing while UpdateData runs on this window.
    if (AfxWndState().hLockoutNotifyWindow == m_hWnd) return TRUE;
    // The control gets the first chance (reflected handlers).
    if (ReflectLastMsg(hWndCtrl)) return TRUE;
    // Without an id there is nothing for this window's map to match, so reflection was such a
    // control's one chance.
    if (nID == 0) return FALSE;
  }
  return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  (void)wParam;
  NMHDR* pNMHDR = (NMHDR*)lParam;
  HWND hWndCtrl = pNMHDR->hwndFrom;
  UINT nID = (UINT)AfxGetDlgCtrlID(hWndCtrl);
  int nCode = (int)pNMHDR->code;
  // The same lockout as in OnCommand. Coming from OnWndMsg, the result stays at the 0 it was
  // initialised with.
  if (AfxWndState().hLockoutNotifyWindow == m_hWnd) return TRUE;
  if (ReflectLastMsg(hWndCtrl, pResult)) return TRUE;
  AFX_NOTIFY notify;
  notify.pResult = pResult;
  notify.pNMHDR = pNMHDR;
  // Code and message share one argument, so a WM_NOTIFY code cannot be mistaken for a WM_COMMAND
  // code of equal value. NM_CLICK, -2, keeps its low 16 bits and gives 0x004EFFFE.
  return OnCmdMsg(nID, MAKELONG(nCode, WM_NOTIFY), &notify, nullptr);
}

BOOL PASCAL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
  // Only a control with a permanent object can have handlers of its own; for others FALSE lets the
  // parent carry on.
  CWnd* pWnd = FromHandlePermanent(hWndChild);
  if (!pWnd) return FALSE;
  return pWnd->SendChildNotifyLastMsg(pResult);
}

// Takes the message from lastSentMsg, so it must run while the parent is still dispatching the
// notification. Messages sent in between do no harm, because AfxCallWndProc restores the record
// after each one.
BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
  const MSG& m = AfxWndState().lastSentMsg;
  return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Runs on the child's object with a message its parent received. Adding WM_REFLECT_BASE keeps "my
// parent was told about me" apart from a message sent to the control itself. The explicit CWnd::
// calls bypass overrides, so a reflected message is looked up in the control's own map without
// further routing.
BOOL CWnd::ReflectChildNotify(UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (uMsg) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
      // These go through the control's own map as message + WM_REFLECT_BASE.
      return CWnd::OnWndMsg(WM_REFLECT_BASE + uMsg, wParam, lParam, pResult);
    case WM_COMMAND: {
      int nCode = HIWORD(wParam);
      // The control is answering for itself, so its id does not matter and reflected entries are
      // looked up under id 0.
      if (CWnd::OnCmdMsg(0, MAKELONG(nCode, WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr)) {
        if (pResult) *pResult = 1;
        return TRUE;
      }
      break;
    }
    case WM_NOTIFY: {
      NMHDR* pNMHDR = (NMHDR*)lParam;
      AFX_NOTIFY notify;
      notify.pResult = pResult;
      notify.pNMHDR = pNMHDR;
      return CWnd::OnCmdMsg(0, MAKELONG((int)pNMHDR->code, WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr);
    }
    default:
      if (uMsg >= WM_CTLCOLORMSGBOX && uMsg <= WM_CTLCOLORSTATIC) {
        // The seven colour messages become one reflected number, with the details in a local
        // struct that lives just for this call. A handler returning no brush makes the call answer
        // FALSE, and the parent then chooses the colours.
        AFX_CTLCOLOR ctl;
        ctl.hDC = (HDC)wParam;
        ctl.nCtlType = uMsg - WM_CTLCOLORMSGBOX;
        ctl.hWnd = m_hWnd;
        return CWnd::OnWndMsg(WM_REFLECT_BASE + WM_CTLCOLOR, 0, (LPARAM)&ctl, pResult);
      }
      break;
  }
  return FALSE;
}

// ---- Pre-translation ---------------------------------------------------------------------------------------------------------
BOOL CWnd::PreTranslateMessage(MSG* pMsg) {
  (void)pMsg;
  return FALSE;
}

namespace {
// Null until SetToolTipRelay is called; the walk below then goes straight to PreTranslateMessage.
void (*g_pfnToolTipRelay)(CWnd* pOwner, MSG* pMsg) = nullptr;
}  // namespace

void PASCAL CWnd::SetToolTipRelay(void (*pfn)(CWnd* pOwner, MSG* pMsg)) { g_pfnToolTipRelay = pfn; }

// Asks the target window first and then each parent in turn; the first TRUE consumes the message.
// hWndStop is itself still asked, and null means climbing to the top. GetParent answers the owner
// for a popup, so without a stop window the walk can pass from a popup into its owner.
BOOL PASCAL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
  for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
    if (CWnd* pWnd = FromHandlePermanent(hWnd)) {
      // A window with tooltips sees the mouse first through its tooltip relay.
      if ((pWnd->m_nFlags & (WF_TOOLTIPS | WF_TRACKINGTOOLTIPS)) && g_pfnToolTipRelay) g_pfnToolTipRelay(pWnd, pMsg);
      if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    if (hWnd == hWndStop) break;
  }
  return FALSE;
}

// Messages for windows outside hDlg, and thread messages with no window, are not offered to anyone
// and give FALSE.
BOOL PASCAL CWnd::WalkPreTranslateModal(HWND hDlg, MSG* pMsg) {
  HWND hWnd = pMsg->hwnd;
  while (hWnd && hWnd != hDlg) hWnd = ::GetParent(hWnd);
  return hWnd ? WalkPreTranslateTree(hDlg, pMsg) : FALSE;
}

// ---- Menus of handlers -------------------------------------------------------------------------------------------------------------
namespace {
CMenu* DefaultMenuFromHandle(HMENU hMenu) { return hMenu ? CMenu::FromHandle(hMenu) : nullptr; }
CMenu* (*g_pfnMenuFromHandle)(HMENU) = DefaultMenuFromHandle;
BOOL (*g_pfnMenuDraw)(LPDRAWITEMSTRUCT) = AfxMenuDrawItem;
BOOL (*g_pfnMenuMeasure)(LPMEASUREITEMSTRUCT) = AfxMenuMeasureItem;
}  // namespace

void PASCAL CWnd::SetMenuFromHandleHook(CMenu* (*pfn)(HMENU hMenu)) {
  g_pfnMenuFromHandle = pfn ? pfn : DefaultMenuFromHandle;
}
CMenu* PASCAL CWnd::MenuFromHandle(HMENU hMenu) { return g_pfnMenuFromHandle(hMenu); }
// Unlike in SetMenuFromHandleHook, null is not replaced by the default here: it switches the
// function off, and AfxWndMenuDrawItem or AfxWndMenuMeasureItem then answers FALSE.
void PASCAL CWnd::SetMenuOwnerDrawHooks(BOOL (*pfnDraw)(LPDRAWITEMSTRUCT), BOOL (*pfnMeasure)(LPMEASUREITEMSTRUCT)) {
  g_pfnMenuDraw = pfnDraw;
  g_pfnMenuMeasure = pfnMeasure;
}

BOOL AfxWndMenuDrawItem(LPDRAWITEMSTRUCT lpDIS) { return g_pfnMenuDraw && g_pfnMenuDraw(lpDIS); }
BOOL AfxWndMenuMeasureItem(LPMEASUREITEMSTRUCT lpMIS) { return g_pfnMenuMeasure && g_pfnMenuMeasure(lpMIS); }

// ---- Data exchange and dialog-control command UI -------------------------------------------------------------------------------------
BOOL CWnd::UpdateData(BOOL bSaveAndValidate) {
  CDataExchange dx(this, bSaveAndValidate);
  // Controls changed by the exchange must not notify this window meanwhile.
  auto& st = AfxWndState();
  // Kept so that an exchange started from within another window's exchange gives the outer window
  // its lockout back.
  HWND hWndOldLockout = st.hLockoutNotifyWindow;
  st.hLockoutNotifyWindow = m_hWnd;
  BOOL bOK = FALSE;
  try {
    DoDataExchange(&dx);
    bOK = TRUE;
  } catch (CUserException* e) {
    // A validation failed: the user has been told and the control has the focus.
    e->Delete();
  } catch (CException* e) {
    // Catches the remaining framework exceptions. The clause for the more derived CUserException
    // has to stay first, or a failed validation would end up here with a second message.
    e->Delete();
    AfxMessageBox(AFX_IDP_INTERNAL_FAILURE, MB_ICONSTOP);
  }
  // Reached after success and after either catch clause. A lockout left in place would go on
  // swallowing the notifications of this window's controls.
  st.hLockoutNotifyWindow = hWndOldLockout;
  return bOK;
}

#define AFX_BS_TYPEMASK 0x0F
#define AFX_BS_AUTOCHECKBOX 3
#define AFX_BS_AUTO3STATE 6
#define AFX_BS_GROUPBOX 7
#define AFX_BS_AUTORADIOBUTTON 9

// Offers each child an update in three steps, stopping at the first that handles it: the control's
// reflected handler, this window's own map, then DoUpdate with pTarget, which may also disable a
// button nobody handles.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  CCmdUI state;
  CWnd wndTemp;  // lends each child's handle to the command UI
  std::vector<HWND> children;
  // Listed up front, since an update handler may destroy or reorder siblings and upset a walk
  // along the live chain. Children that have gone by their turn are skipped below.
  for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
  for (HWND hWndChild : children) {
    if (!::IsWindow(hWndChild)) continue;
    state.m_nID = (UINT)AfxGetDlgCtrlID(hWndChild);
    state.m_pOther = &wndTemp;
    wndTemp.m_hWnd = hWndChild;
    // The control's own reflected update handler comes first, without further routing.
    if (CWnd* pWnd = FromHandlePermanent(hWndChild)) {
      if (pWnd->CWnd::OnCmdMsg(0, MAKELONG(0xFFFF, WM_COMMAND + WM_REFLECT_BASE), &state, nullptr)) continue;
    }
    // Then this window's handlers.
    if (CWnd::OnCmdMsg(state.m_nID, (int)CN_UPDATE_COMMAND_UI, &state, nullptr)) continue;
    // Only push buttons (not check boxes, radio buttons or group boxes that toggle
    // themselves) are disabled for lack of a handler.
    BOOL bDisableTemp = bDisableIfNoHndler;
    if (bDisableTemp) {
      if ((::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON) == 0) {
        bDisableTemp = FALSE;
      } else {
        // The button type sits in the low four bits: style 0x50010003 masks to 3, an automatic
        // check box, which stays enabled, while a plain push button masks to 0 and may be
        // disabled.
        UINT nStyle = (UINT)(::GetWindowLongA(hWndChild, GWL_STYLE) & AFX_BS_TYPEMASK);
        if (nStyle == AFX_BS_AUTOCHECKBOX || nStyle == AFX_BS_AUTO3STATE || nStyle == AFX_BS_GROUPBOX ||
            nStyle == AFX_BS_AUTORADIOBUTTON)
          bDisableTemp = FALSE;
      }
    }
    state.DoUpdate(pTarget, bDisableTemp);
  }
  // Gives the borrowed handle back before wndTemp is destroyed.
  wndTemp.m_hWnd = nullptr;
}

// ---- Modal loops ----------------------------------------------------------------------------------------------------------------
BOOL CWnd::ContinueModal() { return (m_nFlags & WF_CONTINUEMODAL) != 0; }

// Does not unwind the loop itself: RunModalLoop leaves when it next tests the flag, so code after
// this call still runs and the window still exists. A second call replaces the result but posts
// nothing.
void CWnd::EndModalLoop(int nResult) {
  m_nModalResult = nResult;
  if (m_nFlags & WF_CONTINUEMODAL) {
    m_nFlags &= ~WF_CONTINUEMODAL;
    // Wake the loop up so that it sees the end.
    PostMessage(WM_NULL);
  }
}

// One message through the thread's pre-translation and dispatch: 1 dispatched, 0 WM_QUIT
// (left for the outer loop), -1 the queue failed.
int AfxPumpOneMessage(MSG* pMsg) {
  BOOL r = ::GetMessageA(pMsg, nullptr, 0, 0);
  // Must be told apart from 0 and from success: -1 counts as true, and the untouched message would
  // be dispatched as if it had just arrived.
  if (r == -1) return -1;
  if (!r) return 0;
  // This message belongs to idle processing, so it counts as pumped but is neither pre-translated
  // nor dispatched.
  if (pMsg->message != WM_KICKIDLE) {
    BOOL bTaken = FALSE;
    if (CWinApp* pApp = AfxGetApp()) {
      bTaken = pApp->PreTranslateMessage(pMsg);
    } else {
      bTaken = CWnd::WalkPreTranslateTree(nullptr, pMsg);
    }
    // A message taken by pre-translation is not translated either, so a key press used as an
    // accelerator yields no WM_CHAR.
    if (!bTaken) {
      ::TranslateMessage(pMsg);
      ::DispatchMessageA(pMsg);
    }
  }
  return 1;
}

BOOL AfxIsIdleMessageDefault(const MSG* pMsg, POINT* pptLast, UINT* pnMsgLast) {
  // A mouse move that did not move, and the caret's blink, do not end idle time.
  if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
    // The system can report a move with the cursor standing still, for instance after windows
    // change beneath it. Counting those would let idle work that changes windows restart itself.
    if (pptLast && pnMsgLast && pMsg->pt.x == pptLast->x && pMsg->pt.y == pptLast->y &&
        pMsg->message == *pnMsgLast)
      return FALSE;
    if (pptLast) *pptLast = pMsg->pt;
    if (pnMsgLast) *pnMsgLast = pMsg->message;
    return TRUE;
  }
  // Idle work often causes painting, so if WM_PAINT restarted idle time the loop might not come to
  // rest.
  return pMsg->message != WM_PAINT && pMsg->message != 0x0118 /* WM_SYSTIMER (caret blink) */;
}

// Alternates between an idle phase, while the queue is empty, and a pumping phase, while it is
// not. EndModalLoop makes it return m_nModalResult; WM_QUIT or a failed queue makes it return -1.
// The window is not destroyed here; that is left to the caller.
int CWnd::RunModalLoop(DWORD dwFlags) {
  BOOL bIdle = TRUE;
  LONG lIdleCount = 0;
  // With this flag a hidden window appears once its first messages are done, so the user does not
  // watch it being filled in.
  BOOL bShowIdle = (dwFlags & MLF_SHOWONIDLE) && !(GetStyle() & WS_VISIBLE);
  HWND hWndParent = ::GetParent(m_hWnd);
  HWND hWndSelf = m_hWnd;
  m_nFlags |= (WF_MODALLOOP | WF_CONTINUEMODAL);
  MSG msg{};
  POINT ptLast{-1, -1};
  UINT nMsgLast = 0;
  for (;;) {
    // Idle: tell the owner and this window while nothing is queued.
    while (bIdle && !::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
      if (bShowIdle) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        bShowIdle = FALSE;
      }
      if (!(dwFlags & MLF_NOIDLEMSG) && hWndParent && lIdleCount == 0)
        ::SendMessageA(hWndParent, WM_ENTERIDLE, MSGF_DIALOGBOX, (LPARAM)hWndSelf);
      if (!::IsWindow(hWndSelf)) break;
      // The window is asked with 0, 1, 2 and so on until it answers 0, meaning it has no more idle
      // work. With MLF_NOKICKIDLE nothing is sent and the idle phase ends after one round.
      if ((dwFlags & MLF_NOKICKIDLE) || !::SendMessageA(hWndSelf, WM_KICKIDLE, MSGF_DIALOGBOX, lIdleCount++))
        bIdle = FALSE;
      if (!ContinueModal()) goto ExitModal;
    }
    // Messages while there are any.
    do {
      // Checked before the pump, which would otherwise wait for a message although the loop was
      // already told to end.
      if (!ContinueModal()) goto ExitModal;
      int r = AfxPumpOneMessage(&msg);
      if (r <= 0) {
        // WM_QUIT ends the loop and is left for the outer one; a failed queue ends it too.
        if (r == 0) ::PostQuitMessage((int)msg.wParam);
        m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
        return -1;
      }
      // If the queue does not run empty the idle phase does not come, so these messages also bring
      // up the window that is still hidden.
      if (bShowIdle && (msg.message == 0x0118 || msg.message == WM_SYSKEYDOWN)) {
        ShowWindow(SW_SHOWNORMAL);
        UpdateWindow();
        bShowIdle = FALSE;
      }
      if (!ContinueModal()) goto ExitModal;
      if (AfxIsIdleMessageDefault(&msg, &ptLast, &nMsgLast)) {
        bIdle = TRUE;
        lIdleCount = 0;
      }
    } while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE));
  }
ExitModal:
  m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
  return m_nModalResult;
}

// ---- Descendants and relations ------------------------------------------------------------------------------------------------------
void PASCAL CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                           BOOL bOnlyPerm) {
  // The children are taken first: handlers may create or destroy windows meanwhile.
  std::vector<HWND> children;
  for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) children.push_back(h);
  for (HWND hWndChild : children) {
    if (!::IsWindow(hWndChild)) continue;
    if (bOnlyPerm) {
      // Calls the object directly instead of going through the window's current procedure, and
      // skips children that have no object.
      if (CWnd* pWnd = FromHandlePermanent(hWndChild)) AfxCallWndProc(pWnd, pWnd->m_hWnd, message, wParam, lParam);
    } else {
      ::SendMessageA(hWndChild, message, wParam, lParam);
    }
    // Checked again, as the message may have destroyed the child. The descent also passes through
    // children without an object, so objects deeper down are still reached when bOnlyPerm is set.
    if (bDeep && ::IsWindow(hWndChild) && ::GetTopWindow(hWndChild))
      SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
  }
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
  SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Tries the direct child with the id first, looking inside it before settling for it, and then the
// subtrees of all children. With bOnlyPerm a match that has no permanent object is no answer, and
// the search goes on.
CWnd* PASCAL CWnd::GetDescendantWindow(HWND hWnd, int nID, BOOL bOnlyPerm) {
  if (HWND hWndChild = ::GetDlgItem(hWnd, nID)) {
    // A child with the same id as its parent takes precedence.
    if (::GetTopWindow(hWndChild)) {
      if (CWnd* p = GetDescendantWindow(hWndChild, nID, bOnlyPerm)) return p;
    }
    if (!bOnlyPerm) return FromHandle(hWndChild);
    if (CWnd* p = FromHandlePermanent(hWndChild)) return p;
  }
  for (HWND h = ::GetTopWindow(hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (CWnd* p = GetDescendantWindow(h, nID, bOnlyPerm)) return p;
  }
  return nullptr;
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const { return GetDescendantWindow(m_hWnd, nID, bOnlyPerm); }

// A child window yields its parent, any other window its owner. GetParent alone would not do,
// since it reports an owner just for popups and gives null for an owned overlapped window.
HWND AfxGetParentOwner(HWND hWnd) {
  if (!hWnd) return nullptr;
  if (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD) return ::GetParent(hWnd);
  return ::GetWindow(hWnd, GW_OWNER);
}

CWnd* CWnd::GetParentOwner() const { return FromHandle(AfxGetParentOwner(m_hWnd)); }

CWnd* CWnd::GetTopLevelParent() const {
  // Climbs through parents and owners alike, so a button in a dialog owned by a frame leads to the
  // frame.
  if (!m_hWnd) return nullptr;
  HWND hWndParent = m_hWnd;
  HWND hWndT;
  while ((hWndT = AfxGetParentOwner(hWndParent)) != nullptr) hWndParent = hWndT;
  return FromHandle(hWndParent);
}

CWnd* CWnd::GetTopLevelOwner() const {
  // Follows owners only. A child window has none, so for the same button the answer is the button
  // itself.
  if (!m_hWnd) return nullptr;
  HWND hWndOwner = m_hWnd;
  HWND hWndT;
  while ((hWndT = ::GetWindow(hWndOwner, GW_OWNER)) != nullptr) hWndOwner = hWndT;
  return FromHandle(hWndOwner);
}

CFrameWnd* CWnd::GetParentFrame() const {
  if (!m_hWnd) return nullptr;
  // Starts at the parent, so a frame does not get itself as the answer but the next frame around
  // it, or null.
  for (CWnd* p = GetParent(); p; p = p->GetParent()) {
    if (p->IsFrameWnd()) return (CFrameWnd*)p;
  }
  return nullptr;
}

CFrameWnd* CWnd::GetTopLevelFrame() const {
  if (!m_hWnd) return nullptr;
  // Starts from this window if it is a frame, otherwise from the nearest one around it, and climbs
  // until no further frame is found. A window outside any frame gives null.
  CWnd* pFrame = IsFrameWnd() ? const_cast<CWnd*>(this) : (CWnd*)GetParentFrame();
  while (pFrame) {
    CWnd* pUp = (CWnd*)pFrame->GetParentFrame();
    if (!pUp) break;
    pFrame = pUp;
  }
  return (CFrameWnd*)pFrame;
}

// The owner is kept as a handle, so deleting the owner's object leaves no stale pointer behind.
// With none set, or after SetOwner(nullptr), the parent serves as owner.
CWnd* CWnd::GetOwner() const { return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent(); }
void CWnd::SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }
