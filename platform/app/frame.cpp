/*
 * Runs a frame window from creation to closing: it builds the client view, keeps the title, menu,
 * control bars and status text current, and routes commands. Creation passes a CCreateContext
 * through the window's create parameters to the view, and InitialUpdateFrame then activates that
 * view and shows the frame. Commands go from the active view to the frame and then the
 * application. Title, menu and layout changes can be left as flags in m_nIdleFlags for the idle
 * handler. Closing a frame may delete its object, so steps that can lead there keep the window
 * handle in a local and test that afterwards.
 */
#include "platform/app/frame.h"

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/core/strings_table.h"
#include "platform/app/ctrlbar.h"
#include "platform/app/doc.h"
#include "platform/app/doctempl.h"
#include "platform/app/menu.h"
#include "platform/app/view.h"
#include "platform/app/winapp.h"
#include "platform/app/wnd_internal.h"
#include "platform/win/oledrag.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {
// Function-local so that the set exists as soon as the first frame is constructed, even if that
// frame is itself a static object.
std::set<const CFrameWnd*>& LiveFrames() {
  static std::set<const CFrameWnd*> frames;
  return frames;
}
}  // namespace

// Looks up the address without dereferencing it, so a pointer to a deleted frame may be passed. A
// new frame allocated at the same address counts as alive.
bool AfxIsFrameAlive(const CFrameWnd* pFrame) { return LiveFrames().count(pFrame) != 0; }

// ---- CFrameWnd ------------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_CLOSE()
  ON_WM_SIZE()
  ON_WM_SETFOCUS()
  ON_WM_ACTIVATE()
  ON_WM_ERASEBKGND()
  ON_WM_INITMENUPOPUP()
  ON_WM_MENUSELECT()
  ON_WM_ENTERIDLE()
  ON_WM_QUERYENDSESSION()
  ON_WM_DROPFILES()
  ON_MESSAGE(WM_SETMESSAGESTRING, &CFrameWnd::OnSetMessageString)
  ON_MESSAGE(WM_POPMESSAGESTRING, &CFrameWnd::OnPopMessageString)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CFrameWnd::OnIdleUpdateCmdUI)
  ON_MESSAGE(WM_HELP, &CFrameWnd::OnHelpInfo)
  ON_UPDATE_COMMAND_UI(ID_VIEW_STATUS_BAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_STATUS_BAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_TOOLBAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_TOOLBAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_VIEW_REBAR, &CFrameWnd::OnUpdateControlBarMenu)
  ON_COMMAND_EX(ID_VIEW_REBAR, &CFrameWnd::OnBarCheck)
  ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, &CFrameWnd::OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CFrameWnd::CFrameWnd() { LiveFrames().insert(this); }

CFrameWnd::~CFrameWnd() {
  LiveFrames().erase(this);
  delete[] m_phWndDisable;
  // Bars whose objects outlive the frame must not point at it.
  POSITION pos = m_listControlBars.GetHeadPosition();
  // Bars that have since been given another dock site keep it. The list holds plain pointers and
  // the bars are not deleted here.
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_pDockSite == this) pBar->m_pDockSite = nullptr;
  }
}

// The object ends with its window, so a frame must be allocated with new and not touched after its
// window is destroyed.
void CFrameWnd::PostNcDestroy() { delete this; }

// Supplies the standard frame class when the caller names none. FWS_PREFIXTITLE is added for
// top-level frames that show the document name; UpdateFrameTitleForDocument reads it later to
// choose the order of the two parts.
BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    AfxDeferRegisterClass(AFX_WNDFRAMEORVIEW_REG);
    cs.lpszClass = AFX_WNDFRAMEORVIEW;
  }
  // Single-document frames put the document first: "文档1 - TAVERIX".
  if ((cs.style & FWS_ADDTOTITLE) && !(cs.style & WS_CHILD)) cs.style |= FWS_PREFIXTITLE;
  return TRUE;
}

BOOL CFrameWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                       CWnd* pParentWnd, LPCSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
  HMENU hMenu = nullptr;
  if (lpszMenuName) {
    // The menu is loaded before the window, so a missing menu fails while no window exists and the
    // object has not deleted itself.
    hMenu = ::LoadMenuA(nullptr, lpszMenuName);
    if (!hMenu) return FALSE;
  }
  m_strTitle = lpszWindowName;
  int x = CW_USEDEFAULT, y = CW_USEDEFAULT, cx = CW_USEDEFAULT, cy = CW_USEDEFAULT;
  // The left edge alone decides: CW_USEDEFAULT there, as in rectDefault, leaves position and size
  // to the system. Otherwise the rectangle becomes origin and extent: (10, 20, 410, 320) gives x
  // 10, y 20, width 400, height 300.
  if (rect.left != CW_USEDEFAULT) {
    x = rect.left;
    y = rect.top;
    cx = rect.right - rect.left;
    cy = rect.bottom - rect.top;
  }
  // The object may be gone after a failed creation (frames delete themselves).
  if (!CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, x, y, cx, cy,
                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, (LPVOID)pContext)) {
    // A window that was created and then destroyed takes its menu along, hence the IsMenu test
    // before freeing the handle. Only locals are used here because the members may be gone.
    if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
    return FALSE;
  }
  return TRUE;
}

// A frame's title: the first line of the string resource of its id (empty when there is none).
CString FrameTitle(UINT nIDResource) {
  CString title;
  if (LPCSTR s = AfxLookupString(nIDResource)) {
    title = s;
    // Template strings share the resource id and hold several newline-separated fields; the window
    // title is the first, so "App\nDoc\n..." gives "App".
    int nl = title.Find('\n');
    if (nl >= 0) title = title.Left(nl);
  }
  return title;
}

// Creates the frame from one resource id that serves for title, icon, menu, accelerators and help.
// Just the window creation can make it fail: a missing icon, menu, string or accelerator table is
// tolerated. After FALSE the object may already be deleted.
BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
  m_nIDHelp = nIDResource;
  CString title = FrameTitle(nIDResource);
  // A class with the program's icon of this id (the standard frame class otherwise).
  LPCSTR lpszClass = nullptr;
  HICON hIcon = ::LoadIconA(nullptr, MAKEINTRESOURCE(nIDResource));
  if (hIcon) {
    lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), (HBRUSH)(UINT_PTR)(COLOR_WINDOW + 1),
                                    hIcon);
  }
  HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCE(nIDResource));
  m_strTitle = title;
  if (!CreateEx(0, lpszClass, title, dwDefaultStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, hMenu, (LPVOID)pContext)) {
    if (hMenu && ::IsMenu(hMenu)) ::DestroyMenu(hMenu);
    return FALSE;
  }
  // Read back from the window, so it is the menu the window ended up with after its creation
  // handlers. OnUpdateFrameMenu falls back to it when no other menu applies.
  m_hMenuDefault = ::GetMenu(m_hWnd);
  // A table set before the call is kept and not owned. m_bOwnAccelTable records that this one was
  // loaded here, and OnDestroy frees the table on that flag alone.
  if (!m_hAccelTable) {
    m_hAccelTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCE(nIDResource));
    m_bOwnAccelTable = m_hAccelTable != nullptr;
  }
  // With a context the initial update is left to InitialUpdateFrame, which sends it once the
  // document and view are connected. Without one it goes out now.
  if (!pContext) SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  return TRUE;
}

// lpCreateParams is the context pointer that Create or LoadFrame gave as the last argument of
// CreateEx; it may be null.
int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
  return OnCreateHelper(lpcs, static_cast<CCreateContext*>(lpcs->lpCreateParams));
}

// Returning -1 makes the window creation fail. The client view is created before RecalcLayout
// because it starts with an empty rectangle and gets its size there. The title waits for the idle
// handler, when the active view and document are known.
int CFrameWnd::OnCreateHelper(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  if (!OnCreateClient(lpcs, pContext)) return -1;
  m_nIdleFlags |= idleTitle;
  RecalcLayout();
  return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
  (void)lpcs;
  // No view class is not an error: the frame then starts with an empty client area. The id
  // AFX_IDW_PANE_FIRST matters, since layout, initial update and print preview find the main pane
  // by it.
  if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
  return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
  if (!pContext || !pContext->m_pNewViewClass) return nullptr;
  CObject* pObject = pContext->m_pNewViewClass->CreateObject();
  // The class must be derived from CWnd. An object of another kind is deleted here, because
  // without a window nothing else would free it.
  CWnd* pView = pObject && pObject->IsKindOf(RUNTIME_CLASS(CWnd)) ? static_cast<CWnd*>(pObject) : nullptr;
  if (!pView) {
    delete pObject;
    return nullptr;
  }
  // A failed Create deletes the view itself (PostNcDestroy).
  if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
  return pView;
}

void CFrameWnd::OnDestroy() {
  // The views go with the window; forget the active one first.
  if (m_pViewActive) {
    CView* pView = m_pViewActive;
    m_pViewActive = nullptr;
    (void)pView;
  }
  // The window frees the menu it carries, so the default menu needs freeing here just when another
  // one, such as a template's shared menu, has replaced it. This must run before the window is
  // gone, as GetMenu needs the handle.
  if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault && ::IsMenu(m_hMenuDefault)) {
    // The default menu is the frame's own and not on the window: destroy it with the frame.
    ::DestroyMenu(m_hMenuDefault);
  }
  m_hMenuDefault = nullptr;
  if (m_bOwnAccelTable && m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
  if (m_bOwnAccelTable) m_hAccelTable = nullptr;
  m_bOwnAccelTable = FALSE;
  CWnd::OnDestroy();
}

// ---- Views and documents --------------------------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
  // Cleared before the old view is told, so m_pViewActive is null during that call and a nested
  // SetActiveView can be recognised by it being set again; the nested choice then wins. With
  // bNotify FALSE the pointer changes silently.
  CView* pViewOld = m_pViewActive;
  if (pViewNew == pViewOld) return;
  m_pViewActive = nullptr;
  if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
  if (m_pViewActive) return;  // the old view made another one active meanwhile
  m_pViewActive = pViewNew;
  if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
  CView* pView = GetActiveView();
  return pView ? pView->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument* pDoc, BOOL bMakeVisible) {
  // Stays null when the frame already has an active view, so the activation calls below reach just
  // a view picked here. That view is set without notice, since it should hear of its activation
  // after WM_INITIALUPDATE, not before.
  CView* pView = nullptr;
  if (!GetActiveView()) {
    CWnd* pWnd = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE);
    if (pWnd && pWnd->IsKindOf(RUNTIME_CLASS(CView))) {
      pView = static_cast<CView*>(pWnd);
      SetActiveView(pView, FALSE);
    }
  }
  if (bMakeVisible) {
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (pView) pView->OnActivateFrame(WA_INACTIVE, this);
    ActivateFrame(-1);
    // Showing and activating the frame runs other handlers, so the view's window is tested again
    // before it is used.
    if (pView && ::IsWindow(pView->m_hWnd)) pView->OnActivateView(TRUE, pView, pView);
  }
  if (pDoc) pDoc->UpdateFrameCounts();
  // Last, because the title is built from the active document's title and m_nWindow, which the
  // steps above may change.
  OnUpdateFrameTitle(TRUE);
}

// With -1 the command is chosen from the state: hidden gives SW_SHOWNORMAL, minimised gives
// SW_RESTORE. A frame already visible and not minimised keeps -1 and is neither shown again nor
// brought to the front.
void CFrameWnd::ActivateFrame(int nCmdShow) {
  if (nCmdShow == -1) {
    if (!IsWindowVisible())
      nCmdShow = SW_SHOWNORMAL;
    else if (IsIconic())
      nCmdShow = SW_RESTORE;
  }
  if (nCmdShow != -1) {
    ShowWindow(nCmdShow);
    if (!(GetStyle() & WS_CHILD)) ::SetForegroundWindow(m_hWnd);
    BringWindowToTop();
  }
}

// ---- Title and menu ----------------------------------------------------------------------------------------

void CFrameWnd::OnUpdateFrameTitle(BOOL bAddToTitle) {
  if (!(GetStyle() & FWS_ADDTOTITLE)) return;
  CDocument* pDoc = GetActiveDocument();
  if (bAddToTitle && pDoc)
    UpdateFrameTitleForDocument(pDoc->GetTitle());
  else
    UpdateFrameTitleForDocument(nullptr);
}

// Joins document name, window number and frame title. With "Report", m_nWindow 2 and title "App"
// it gives "Report:2 - App" under FWS_PREFIXTITLE and "App - Report:2" without it. A number of 0
// or less adds no suffix, and an empty part drops the separator too.
void CFrameWnd::UpdateFrameTitleForDocument(LPCSTR lpszDocName) {
  CString title;
  if (GetStyle() & FWS_ADDTOTITLE) {
    CString doc;
    if (lpszDocName && *lpszDocName) {
      doc = lpszDocName;
      if (m_nWindow > 0) {
        CString n;
        n.Format(":%d", m_nWindow);
        doc += n;
      }
    }
    if (doc.IsEmpty())
      title = m_strTitle;
    else if (m_strTitle.IsEmpty())
      title = doc;
    else if (GetStyle() & FWS_PREFIXTITLE)
      title = doc + " - " + m_strTitle;
    else
      title = m_strTitle + " - " + doc;
  } else {
    title = m_strTitle;
  }
  UpdateFrameTitleFromTitle(title);
}

void CFrameWnd::UpdateFrameTitleFromTitle(LPCSTR lpszTitle) {
  CString old;
  GetWindowText(old);
  // This also runs from idle processing, so an unchanged title is left alone to spare a redraw of
  // the caption.
  if (old != lpszTitle) SetWindowText(lpszTitle);
}

// Picks the first menu available: the argument, the shared menu of the active document's
// multi-document template, then the frame's default. If none exists the current menu stays. Child
// windows are skipped because they cannot carry a menu bar.
void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
  if (!hMenuAlt) {
    if (CDocument* pDoc = GetActiveDocument()) {
      if (CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate()))
        hMenuAlt = pTemplate->m_hMenuShared;
    }
  }
  if (!hMenuAlt) hMenuAlt = m_hMenuDefault;
  if (hMenuAlt && ::GetMenu(m_hWnd) != hMenuAlt && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, hMenuAlt);
}

// The handle is used at the next idle pass, so it must stay valid until then. Null means the
// choice is made at that time from the active document.
void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
  m_hMenuAlt = hMenuAlt;
  m_nIdleFlags |= idleMenu;
}

// The frame's own table comes first; the multi-document template's table is used when the frame
// has none. The result may be null and stays owned by the frame or template.
HACCEL CFrameWnd::GetDefaultAccelerator() {
  HACCEL hAccel = m_hAccelTable;
  if (!hAccel) {
    if (CDocument* pDoc = GetActiveDocument()) {
      if (CMultiDocTemplate* pTemplate = DYNAMIC_DOWNCAST(CMultiDocTemplate, pDoc->GetDocTemplate()))
        hAccel = pTemplate->m_hAccelTable;
    }
  }
  return hAccel;
}

// ---- Layout and control bars ---------------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL bNotify) {
  (void)bNotify;
  // Moving the bars and the pane can cause size messages that lead back here; the flag turns such
  // a nested call into a no-op.
  if (m_bInRecalcLayout || !m_hWnd) return;
  m_bInRecalcLayout = TRUE;
  // Bars with a delayed show or hide take their new state now.
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    if (pBar->m_nStateFlags & (CControlBar::delayHide | CControlBar::delayShow)) pBar->RecalcDelayShow(nullptr);
  }
  // RepositionBars takes a writable rectangle, so it gets a copy and m_rectBorder keeps the widths
  // negotiated through NegotiateBorderSpace. The id range 0 to 0xFFFF takes in the child windows,
  // with the first pane getting the space left over.
  RECT border = m_rectBorder;
  RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &border);
  m_bInRecalcLayout = FALSE;
}

void CFrameWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised frame has no useful client area; laying out then would squeeze the view and bars
  // to nothing.
  if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// Lets a caller reserve strips along the edges of the client area. borderGet and borderRequest
// just measure, using reposQuery, and move nothing; borderSet stores the widths and lays out
// again. borderGet needs a rectangle, while null is granted for a request and clears the border
// for a set.
BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
  CRect border, request;
  switch (nBorderCmd) {
    case borderGet: {
      CRect rect;
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
      *lpRectBorder = rect;
      return TRUE;
    }
    case borderRequest: {
      if (!lpRectBorder) return TRUE;
      CRect rect;
      RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &rect);
      // The requested widths must leave room.
      return lpRectBorder->left + lpRectBorder->right <= rect.Width() &&
             lpRectBorder->top + lpRectBorder->bottom <= rect.Height();
    }
    case borderSet:
      if (lpRectBorder)
        m_rectBorder = *lpRectBorder;
      else
        m_rectBorder.SetRectEmpty();
      RecalcLayout(FALSE);
      return TRUE;
    default: return FALSE;
  }
}

void CFrameWnd::AddControlBar(CControlBar* pBar) {
  // Adding a bar twice has no effect, so DockControlBar can call this on each docking. The frame
  // does not take ownership.
  if (pBar && !m_listControlBars.Find(pBar)) m_listControlBars.AddTail(pBar);
}

void CFrameWnd::RemoveControlBar(CControlBar* pBar) {
  if (POSITION pos = m_listControlBars.Find(pBar)) m_listControlBars.RemoveAt(pos);
}

CControlBar* CFrameWnd::GetControlBar(UINT nID) {
  if (nID == 0) return nullptr;
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
    // Bars without a window are passed over, and id 0 was refused above because it stands for a
    // bar without an id.
    if (pBar->m_hWnd && (UINT)::GetDlgCtrlID(pBar->m_hWnd) == nID) return pBar;
  }
  return nullptr;
}

// A delayed change is kept in the bar's flags until RecalcLayout applies it. An immediate one
// first clears those flags, or the layout that follows would carry out the older request and undo
// this one.
void CFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!pBar) return;
  if (bDelay) {
    pBar->DelayShow(bShow);
    DelayRecalcLayout();
  } else {
    pBar->m_nStateFlags &= ~(CControlBar::delayHide | CControlBar::delayShow);
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    RecalcLayout();
  }
}

void CFrameWnd::EnableDocking(DWORD dwDockStyle) { m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY; }

void CFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT lpRect) {
  (void)lpRect;
  if (!pBar) return;
  DWORD align = 0;
  switch (nDockBarID) {
    case AFX_IDW_DOCKBAR_TOP: align = CBRS_ALIGN_TOP; break;
    case AFX_IDW_DOCKBAR_BOTTOM: align = CBRS_ALIGN_BOTTOM; break;
    case AFX_IDW_DOCKBAR_LEFT: align = CBRS_ALIGN_LEFT; break;
    case AFX_IDW_DOCKBAR_RIGHT: align = CBRS_ALIGN_RIGHT; break;
    default: {
      // The first edge both the bar and the frame allow: top, bottom, left, right.
      DWORD allowed = pBar->m_dwDockStyle & (m_dwDockStyle ? m_dwDockStyle : CBRS_ALIGN_ANY);
      static const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
      for (DWORD a : order)
        if (allowed & a) {
          align = a;
          break;
        }
      // No common edge: keep the one the bar has now. If it has none either, the function returns
      // and leaves the bar as it was.
      if (!align) align = pBar->m_dwStyle & CBRS_ALIGN_ANY;
    }
  }
  if (!align) return;
  // The old edge and floating bits are cleared first, so the bar ends with a single edge; layout
  // and GetDockState depend on that.
  pBar->SetBarStyle((pBar->m_dwStyle & ~(CBRS_ALIGN_ANY | CBRS_FLOATING)) | align);
  if (pBar->GetParent() != this) pBar->SetParent(this);
  pBar->m_pDockSite = this;
  AddControlBar(pBar);
  RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* pBar, CPoint point, DWORD dwStyle) {
  // Floating is kept simple: the bar stays in the frame and takes the given edge.
  (void)point;
  DockControlBar(pBar, (dwStyle & CBRS_ALIGN_BOTTOM)  ? AFX_IDW_DOCKBAR_BOTTOM
                       : (dwStyle & CBRS_ALIGN_LEFT)  ? AFX_IDW_DOCKBAR_LEFT
                       : (dwStyle & CBRS_ALIGN_RIGHT) ? AFX_IDW_DOCKBAR_RIGHT
                                                      : AFX_IDW_DOCKBAR_TOP);
}

// Takes a snapshot of the bars that have a window and an id, leaving out dock bars. Rectangles are
// converted from screen to client coordinates, so they do not depend on where the frame stands.
void CFrameWnd::GetDockState(CDockState& state) const {
  state.Clear();
  state.m_sizeScreen = CSize(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  POSITION pos = m_listControlBars.GetHeadPosition();
  while (pos) {
    CControlBar* pBar = static_cast<CControlBar*>(const_cast<CPtrList&>(m_listControlBars).GetNext(pos));
    if (!pBar->m_hWnd || pBar->IsDockBar()) continue;
    UINT nID = (UINT)::GetDlgCtrlID(pBar->m_hWnd);
    if (nID == 0) continue;  // bars without an id cannot be found again
    CControlBarInfo* pInfo = new CControlBarInfo;
    pInfo->m_nBarID = nID;
    pInfo->m_bVisible = pBar->IsVisible();
    pInfo->m_bFloating = pBar->IsFloating();
    pInfo->m_bHorz = (pBar->m_dwStyle & CBRS_ORIENT_HORZ) != 0;
    // The edge is stored as the matching dock bar id, which SetDockState passes back to
    // DockControlBar. 0 means no edge, and such a bar is just shown or hidden there.
    pInfo->m_uMRUDockID = (pBar->m_dwStyle & CBRS_ALIGN_TOP)      ? AFX_IDW_DOCKBAR_TOP
                          : (pBar->m_dwStyle & CBRS_ALIGN_BOTTOM) ? AFX_IDW_DOCKBAR_BOTTOM
                          : (pBar->m_dwStyle & CBRS_ALIGN_LEFT)   ? AFX_IDW_DOCKBAR_LEFT
                          : (pBar->m_dwStyle & CBRS_ALIGN_RIGHT)  ? AFX_IDW_DOCKBAR_RIGHT
                                                                  : 0;
    CRect rect;
    pBar->GetWindowRect(&rect);
    const_cast<CFrameWnd*>(this)->ScreenToClient(&rect);
    pInfo->m_pointPos = rect.TopLeft();
    pInfo->m_rectMRUDockPos = rect;
    pInfo->m_dwMRUFloatStyle = pBar->m_dwStyle;
    state.m_arrBarInfo.Add(pInfo);
  }
}

// Restores edge and visibility by bar id; the saved positions are not applied. The state is const,
// but the entries it points to are not: m_pBar is filled in for each.
void CFrameWnd::SetDockState(const CDockState& state) {
  for (INT_PTR i = 0; i < state.m_arrBarInfo.GetSize(); i++) {
    CControlBarInfo* pInfo = static_cast<CControlBarInfo*>(state.m_arrBarInfo[i]);
    CControlBar* pBar = GetControlBar(pInfo->m_nBarID);
    pInfo->m_pBar = pBar;
    if (!pBar) continue;  // bars saved then but not made now are skipped
    if (pInfo->m_uMRUDockID) DockControlBar(pBar, pInfo->m_uMRUDockID);
    pBar->ShowWindow(pInfo->m_bVisible ? SW_SHOWNOACTIVATE : SW_HIDE);
  }
  RecalcLayout();
}

void CFrameWnd::SaveBarState(LPCSTR lpszProfileName) const {
  CDockState state;
  GetDockState(state);
  state.SaveState(lpszProfileName);
}

// Call it after the bars have been created, because SetDockState finds them by the ids of their
// windows and skips the others.
void CFrameWnd::LoadBarState(LPCSTR lpszProfileName) {
  CDockState state;
  state.LoadState(lpszProfileName);
  SetDockState(state);
}

BOOL CFrameWnd::OnBarCheck(UINT nID) {
  CControlBar* pBar = GetControlBar(nID);
  // FALSE from an ON_COMMAND_EX handler lets the command go on to further handlers, so a bar this
  // frame does not have can still be toggled elsewhere.
  if (!pBar) return FALSE;
  ShowControlBar(pBar, !pBar->IsVisible(), FALSE);
  return TRUE;
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI) {
  CControlBar* pBar = GetControlBar(pCmdUI->m_nID);
  if (pBar) {
    pCmdUI->SetCheck(pBar->IsVisible() ? 1 : 0);
    return;
  }
  pCmdUI->ContinueRouting();
}

void CFrameWnd::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
  CWinApp* app = AfxGetApp();
  if (!app || !app->m_pRecentFileList) {
    pCmdUI->Enable(FALSE);
    return;
  }
  // The handler is mapped to the first recent-file id, yet UpdateMenu replaces the whole group of
  // items. OnInitMenuPopup allows for the changed item count.
  app->m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* pCmdUI) {
  // An id other than the Caps and Num Lock indicators is taken as Scroll Lock. The low bit of
  // GetKeyState is the toggle state, not whether the key is held down.
  UINT vk = pCmdUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL : pCmdUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK : VK_SCROLL;
  pCmdUI->Enable(::GetKeyState((int)vk) & 1);
}

// ---- Status text --------------------------------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() {
  if (CWnd* pBar = GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE)) return pBar;
  CFrameWnd* pTop = GetTopLevelFrame();
  if (pTop && pTop != this) return pTop->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE);
  return nullptr;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
  rMessage.Empty();
  LPCSTR s = AfxLookupString(nID);
  if (!s) return;
  rMessage = s;
  int nl = rMessage.Find('\n');
  if (nl >= 0) rMessage = rMessage.Left(nl);
}

// Sent, not posted, so the text has to live just until the call returns. The id goes as 0, which
// makes a later menu prompt count as changed.
void CFrameWnd::SetMessageText(LPCSTR lpszText) { SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText); }

void CFrameWnd::SetMessageText(UINT nID) { SendMessage(WM_SETMESSAGESTRING, (WPARAM)nID, 0); }

// Shows the text in lParam, or else the string with the id in wParam; with neither, or an id
// without a string, the bar is cleared. Returns the id shown before, so a caller can put it back.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
  UINT nIDLast = m_nIDLastMessage;
  CWnd* pBar = GetMessageBar();
  if (pBar) {
    CString message;
    LPCSTR lpsz = nullptr;
    if (lParam) {
      lpsz = (LPCSTR)lParam;
    } else if (wParam) {
      GetMessageString((UINT)wParam, message);
      lpsz = message;
    }
    pBar->SetWindowText(lpsz ? lpsz : "");
    // The bar may belong to an outer frame. Its record is updated too, or that frame would compare
    // its next prompt with an outdated id and could skip it.
    if (CFrameWnd* pOwner = pBar->GetParentFrame()) {
      pOwner->m_nIDLastMessage = (UINT)wParam;
      pOwner->m_nIDTracking = (UINT)wParam;
    }
  }
  m_nIDLastMessage = (UINT)wParam;
  m_nIDTracking = (UINT)wParam;
  return nIDLast;
}

LRESULT CFrameWnd::OnPopMessageString(WPARAM wParam, LPARAM lParam) {
  // While the flag is set, the message now shown stays in place.
  if (m_nFlags & WF_NOPOPMSG) return 0;
  return SendMessage(WM_SETMESSAGESTRING, wParam, lParam);
}

void CFrameWnd::OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu) {
  (void)hSysMenu;
  if (nFlags == 0xFFFF) {
    // The menu closed: back to the idle prompt.
    m_nIDTracking = AFX_IDS_IDLEMESSAGE;
    SendMessage(WM_SETMESSAGESTRING, AFX_IDS_IDLEMESSAGE);
    return;
  }
  // Maps the selected item to a prompt id: 0 for separators and popups, one shared prompt for the
  // MDI window list, the item's own id for the rest. Ids from 0xF000 up to 0xF1EF come in steps of
  // 16: 0xF010 gives (0x10 >> 4) = 1, thus AFX_IDS_SCFIRST + 1. This range has to be tested before
  // the open-ended MDI range.
  if (nItemID == 0 || (nFlags & (MF_SEPARATOR | MF_POPUP | MF_MENUBREAK | MF_MENUBARBREAK)))
    m_nIDTracking = 0;
  else if (nItemID >= 0xF000 && nItemID < 0xF1F0)
    m_nIDTracking = AFX_IDS_SCFIRST + ((nItemID - 0xF000) >> 4);
  else if (nItemID >= AFX_IDM_FIRST_MDICHILD)
    m_nIDTracking = AFX_IDS_MDICHILD;
  else
    m_nIDTracking = nItemID;
  if (m_nIDTracking != m_nIDLastMessage) SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

void CFrameWnd::OnEnterIdle(UINT nWhy, CWnd* pWho) {
  (void)pWho;
  // Catches up when the tracked prompt and the shown one differ while a menu is open, for instance
  // after another message replaced the text.
  if (nWhy != MSGF_MENU || m_nIDTracking == m_nIDLastMessage) return;
  SendMessage(WM_SETMESSAGESTRING, m_nIDTracking);
}

LRESULT CFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
  (void)wParam;
  (void)lParam;
  UINT flags = m_nIdleFlags;
  // Cleared before the work is done, so a flag raised by one of the handlers below survives for
  // the next idle pass.
  m_nIdleFlags = 0;
  if (flags & idleMenu) OnUpdateFrameMenu(m_hMenuAlt);
  if (flags & idleTitle) OnUpdateFrameTitle(TRUE);
  if (flags & idleLayout) RecalcLayout((flags & idleNotify) != 0);
  // The active document's idle time.
  if (CDocument* pDoc = GetActiveDocument()) pDoc->OnIdle();
  return 0;
}

// Updates the items just before a menu opens, by sending each command through the routing with one
// reused CCmdUI. The system menu is left alone.
void CFrameWnd::OnInitMenuPopup(CMenu* pMenu, UINT nIndex, BOOL bSysMenu) {
  (void)nIndex;
  if (bSysMenu || !pMenu) return;
  CCmdUI state;
  state.m_pMenu = pMenu;
  state.m_nIndexMax = pMenu->GetMenuItemCount();
  for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; state.m_nIndex++) {
    state.m_nID = pMenu->GetMenuItemID((int)state.m_nIndex);
    if (state.m_nID == 0) continue;  // separator
    // GetMenuItemID gives -1 for an item that opens a submenu. If that submenu starts with a
    // separator or another popup, there is no command to ask and the item stays as it is.
    if (state.m_nID == (UINT)-1) {
      // A popup item takes the state of its submenu's first command (never auto-disabled).
      state.m_pSubMenu = pMenu->GetSubMenu((int)state.m_nIndex);
      if (!state.m_pSubMenu) continue;
      state.m_nID = state.m_pSubMenu->GetMenuItemID(0);
      if (state.m_nID == 0 || state.m_nID == (UINT)-1) continue;
      state.DoUpdate(this, FALSE);
    } else {
      state.m_pSubMenu = nullptr;
      // An item without a handler is disabled automatically if m_bAutoMenuEnable is set; ids from
      // 0xF000 up are exempt.
      state.DoUpdate(this, m_bAutoMenuEnable && state.m_nID < 0xF000);
    }
    // Handlers may have added or removed items (the recent-file list does).
    UINT nCount = pMenu->GetMenuItemCount();
    // Steps back by the number of items removed: at index 5 with 10 items reduced to 7, the index
    // becomes 5 - 3 = 2. It then moves past items still carrying the handled id, so they are not
    // updated twice.
    if (nCount < state.m_nIndexMax) {
      state.m_nIndex -= (state.m_nIndexMax - nCount);
      while (state.m_nIndex < nCount && pMenu->GetMenuItemID((int)state.m_nIndex) == state.m_nID) state.m_nIndex++;
    }
    // The new count also covers items a handler added, so the loop reaches them.
    state.m_nIndexMax = nCount;
  }
}

// ---- Activation, focus, painting -------------------------------------------------------------------------------

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
  (void)pOldWnd;
  // The frame has no use for the keyboard itself and passes the focus on to the view.
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd))
    m_pViewActive->SetFocus();
  else
    CWnd::OnSetFocus(pOldWnd);
}

// Tells the owned top-level windows about a change of state. It walks the frame's siblings and
// picks those whose owner is this frame; a child frame has no such windows and returns at once.
void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
  if (!m_hWnd || (GetStyle() & WS_CHILD)) return;
  // The owned windows are collected first: a notified window may create or destroy others.
  std::vector<HWND> owned;
  for (HWND h = ::GetWindow(m_hWnd, GW_HWNDFIRST); h; h = ::GetWindow(h, GW_HWNDNEXT)) {
    if (h != m_hWnd && ::GetWindow(h, GW_OWNER) == m_hWnd) owned.push_back(h);
  }
  for (HWND h : owned) {
    if (::IsWindow(h)) ::SendMessageA(h, WM_FLOATSTATUS, dwFlags, 0);
  }
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
  CWnd::OnActivate(nState, pWndOther, bMinimized);
  // Floating palettes that synchronise with the frame look active or inactive with it.
  NotifyFloatingWindows(nState != WA_INACTIVE ? FS_ACTIVATE : FS_DEACTIVATE);
  CView* pView = GetActiveView();
  if (!pView) {
    // The active view may sit in an inner frame, as with an MDI child; it is then notified with
    // its own parent frame, not this one.
    if (CFrameWnd* pActive = GetActiveFrame(); pActive && pActive != this) pView = pActive->GetActiveView();
  }
  if (pView) {
    CFrameWnd* pFrame = pView->GetParentFrame();
    pView->OnActivateFrame(nState, pFrame ? pFrame : this);
    // A minimised frame becoming active does not activate its view, as there is nothing to work in
    // yet.
    if (nState != WA_INACTIVE && !bMinimized) pView->OnActivateView(TRUE, pView, pView);
  }
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* pDC) {
  // A view covering the client area paints it; erasing first would only flicker.
  if (m_pViewActive && ::IsWindow(m_pViewActive->m_hWnd) && m_pViewActive->IsWindowVisible()) return TRUE;
  return CWnd::OnEraseBkgnd(pDC);
}

BOOL CFrameWnd::OnQueryEndSession() {
  CWinApp* app = AfxGetApp();
  // The main window alone speaks for the documents, so the user is asked once; other frames
  // consent. FALSE, from a cancelled save, stops the session from ending.
  if (app && app->m_pMainWnd == this) return app->SaveAllModified();
  return TRUE;
}

void CFrameWnd::OnEndSession(BOOL bEnding) {
  CWinApp* app = AfxGetApp();
  if (bEnding && app && app->m_pMainWnd == this) app->CloseAllDocuments(TRUE);
}

void CFrameWnd::OnDropFiles(HDROP hDropInfo) {
  // Files dropped on the frame are opened; the drop handle is freed by the default step.
  UINT n = ::DragQueryFileA(hDropInfo, 0xFFFFFFFF, nullptr, 0);
  CWinApp* app = AfxGetApp();
  // Each path is read from the drop handle as the loop reaches it, so DragFinish must stay after
  // the loop. Without an application nothing is opened, but the handle is still released.
  for (UINT i = 0; i < n && app; i++) {
    char path[MAX_PATH] = {};
    if (::DragQueryFileA(hDropInfo, i, path, MAX_PATH)) app->OpenDocumentFile(path);
  }
  ::DragFinish(hDropInfo);
}

// ---- Closing -------------------------------------------------------------------------------------------------

void CFrameWnd::OnClose() {
  if (m_lpfnCloseProc) {
    // A print preview in this frame: closing ends the preview only.
    m_lpfnCloseProc(this);
    return;
  }
  CDocument* pDoc = GetActiveDocument();
  // The document may refuse, for example when the user cancels the save prompt; nothing has been
  // changed by then.
  if (pDoc && !pDoc->CanCloseFrame(this)) return;
  CWinApp* app = AfxGetApp();
  // Kept in a local because closing documents can destroy the window and delete this object; the
  // later checks go by the handle.
  HWND hWnd = m_hWnd;
  if (app && app->m_pMainWnd == this) {
    if (!pDoc && !app->SaveAllModified()) return;
    app->CloseAllDocuments(FALSE);
    // Closing the documents of a single-document program may have closed this frame too.
    if (!::IsWindow(hWnd) || app->m_pMainWnd == nullptr) return;
  }
  // Looks for a view of the document in another frame. If there is none, the document is closed
  // and takes this frame with it, so the code must return at once. If there is one, the document
  // stays open and just this window is destroyed.
  if (pDoc && pDoc->m_bAutoDelete) {
    BOOL bOtherFrame = FALSE;
    POSITION pos = pDoc->GetFirstViewPosition();
    while (pos) {
      CView* pView = pDoc->GetNextView(pos);
      if (pView->GetParentFrame() != this) {
        bOtherFrame = TRUE;
        break;
      }
    }
    if (!bOtherFrame) {
      pDoc->OnCloseDocument();  // destroys this frame
      return;
    }
    pDoc->PreCloseFrame(this);
  }
  if (::IsWindow(hWnd)) DestroyWindow();
}

// ---- Modal state -------------------------------------------------------------------------------------------------

namespace {
struct EnumDisableData {
  HWND self;
  std::vector<HWND> disabled;
};
// Called for each top-level window. Those already disabled are not recorded, so EndModalState does
// not enable a window that something else had disabled. Windows of other threads and hidden ones
// are left alone.
BOOL CALLBACK DisableOthers(HWND hWnd, LPARAM lParam) {
  auto* d = reinterpret_cast<EnumDisableData*>(lParam);
  if (hWnd != d->self && ::IsWindowEnabled(hWnd) && ::IsWindowVisible(hWnd) &&
      ::GetWindowThreadProcessId(hWnd, nullptr) == ::GetWindowThreadProcessId(d->self, nullptr)) {
    ::EnableWindow(hWnd, FALSE);
    d->disabled.push_back(hWnd);
  }
  return TRUE;
}
}  // namespace

void CFrameWnd::BeginModalState() {
  // Nested calls are counted and the outermost one does the work: after two calls, the windows
  // come back at the second EndModalState.
  if (m_cModalStack++ > 0) return;
  EnumDisableData data{m_hWnd, {}};
  ::EnumWindows(DisableOthers, (LPARAM)&data);
  delete[] m_phWndDisable;
  // One slot more than the windows found holds the closing null that EndModalState looks for: two
  // windows take three slots.
  m_phWndDisable = new HWND[data.disabled.size() + 1];
  for (size_t i = 0; i < data.disabled.size(); i++) m_phWndDisable[i] = data.disabled[i];
  m_phWndDisable[data.disabled.size()] = nullptr;
}

void CFrameWnd::EndModalState() {
  // A call without a matching BeginModalState is ignored, which keeps the count from going below
  // zero. Windows closed in the meantime are skipped below.
  if (m_cModalStack == 0 || --m_cModalStack > 0) return;
  if (m_phWndDisable) {
    for (HWND* p = m_phWndDisable; *p; p++)
      if (::IsWindow(*p)) ::EnableWindow(*p, TRUE);
    delete[] m_phWndDisable;
    m_phWndDisable = nullptr;
  }
}

// ---- Print preview -----------------------------------------------------------------------------------------------

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
  // Entering and leaving must use the same pState: it carries the bars, menu, accelerators and
  // pane id from one call to the other.
  if (!pState) return;
  if (bPreview) {
    m_bInPreview = TRUE;
    // Hide the bars (remembering which were shown) and the menu.
    pState->dwStates = 0;
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      UINT nID = pBar->m_hWnd ? (UINT)::GetDlgCtrlID(pBar->m_hWnd) : 0;
      // dwStates has one bit per id, so just the 32 ids from AFX_IDW_CONTROLBAR_FIRST fit; bit 3
      // is the bar with that id plus 3. Bars outside the range and the preview's own bar stay as
      // they are.
      if (nID < AFX_IDW_CONTROLBAR_FIRST || nID > AFX_IDW_CONTROLBAR_FIRST + 31 || nID == AFX_IDW_PREVIEW_BAR) continue;
      if (pBar->IsVisible()) {
        pState->dwStates |= AFX_CONTROLBAR_MASK(nID);
        pBar->ShowWindow(SW_HIDE);
      }
    }
    if (!(GetStyle() & WS_CHILD)) {
      // The menu is detached, not destroyed; pState keeps the handle so that leaving the preview
      // can put it back.
      pState->hMenu = ::GetMenu(m_hWnd);
      if (pState->hMenu) ::SetMenu(m_hWnd, nullptr);
    }
    pState->hAccelTable = m_hAccelTable;
    m_hAccelTable = nullptr;
    // The main pane steps aside for the preview view.
    if (CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE)) {
      pState->nIDMainPane = AFX_IDW_PANE_FIRST;
      pPane->ShowWindow(SW_HIDE);
      // Giving up the first pane id lets the preview view take it and be laid out as the main
      // pane. Leaving the preview finds the old pane by AFX_IDW_PANE_SAVE.
      pPane->SetDlgCtrlID(AFX_IDW_PANE_SAVE);
    }
    m_lpfnCloseProc = pState->lpfnCloseProc;
  } else {
    m_bInPreview = FALSE;
    m_lpfnCloseProc = nullptr;
    if (CWnd* pPane = GetDescendantWindow(AFX_IDW_PANE_SAVE, TRUE)) {
      pPane->SetDlgCtrlID((int)pState->nIDMainPane);
      pPane->ShowWindow(SW_SHOW);
    }
    POSITION pos = m_listControlBars.GetHeadPosition();
    while (pos) {
      CControlBar* pBar = static_cast<CControlBar*>(m_listControlBars.GetNext(pos));
      UINT nID = pBar->m_hWnd ? (UINT)::GetDlgCtrlID(pBar->m_hWnd) : 0;
      // Bars that were hidden before the preview have no bit set and stay hidden.
      if (nID >= AFX_IDW_CONTROLBAR_FIRST && nID <= AFX_IDW_CONTROLBAR_FIRST + 31 &&
          (pState->dwStates & AFX_CONTROLBAR_MASK(nID)))
        pBar->ShowWindow(SW_SHOWNOACTIVATE);
    }
    if (pState->hMenu && !(GetStyle() & WS_CHILD)) ::SetMenu(m_hWnd, pState->hMenu);
    m_hAccelTable = pState->hAccelTable;
  }
  RecalcLayout();
}

// ---- Routing -----------------------------------------------------------------------------------------------------

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // The view, which also gives its document a chance, is asked before the frame, so the more
  // specific handler wins. TRUE from one target ends the routing.
  CView* pView = GetActiveView();
  if (pView && ::IsWindow(pView->m_hWnd) && pView->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  // A frame inside another frame (an MDI child) leaves the rest to the outer frame, which
  // asked it first; the outermost frame ends with the application.
  if (GetParentFrame() == nullptr) {
    CWinApp* app = AfxGetApp();
    if (app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  }
  return FALSE;
}

BOOL CFrameWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A command from a menu or accelerator ends help mode and clears the tracked prompt.
  if (lParam == 0 && HIWORD(wParam) <= 1) m_nIDTracking = 0;
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CFrameWnd::TranslateFrameAccelerator(MSG* pMsg) {
  HACCEL hAccel = GetDefaultAccelerator();
  // Without a table the message is reported as not handled and goes on to normal dispatch.
  return hAccel && ::TranslateAcceleratorA(m_hWnd, hAccel, pMsg);
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
  if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
  if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
    // Accelerators belong to the top-level frame (an MDI child's go through its MDI frame).
    if (!(GetStyle() & WS_CHILD) && TranslateFrameAccelerator(pMsg)) return TRUE;
  }
  return FALSE;
}

// ---- Help ----------------------------------------------------------------------------------------------------

LRESULT CFrameWnd::OnHelpInfo(WPARAM, LPARAM) {
  // F1 climbs from the window with the keys to its frames: a frame inside another leaves it to
  // that one, the top-level frame asks for help on what the user works in.
  if (GetStyle() & WS_CHILD) return Default();
  // In help mode F1 does nothing more, but TRUE still marks it as handled.
  if (!m_bHelpMode) SendMessage(WM_COMMAND, ID_HELP);
  return TRUE;
}

void CFrameWnd::OnHelp() {
  // Asks the focused window and then its parents up to this frame, stopping at the first that
  // handles WM_COMMANDHELP. If the focus is outside the frame, the loop does not run.
  for (HWND h = ::GetFocus(); h != nullptr && (h == m_hWnd || ::IsChild(m_hWnd, h)); h = ::GetParent(h)) {
    if (::SendMessageA(h, WM_COMMANDHELP, 0, 0)) return;
    if (h == m_hWnd) break;
  }
  CFrameWnd* pFrame = GetActiveFrame();
  // Nobody answered: use the active frame's resource id, or this frame's own when that is missing.
  // Id 128 becomes the topic HID_BASE_RESOURCE + 128.
  const UINT nIDHelp = pFrame != nullptr && pFrame->m_nIDHelp != 0 ? pFrame->m_nIDHelp : m_nIDHelp;
  WinHelp(HID_BASE_RESOURCE + nIDHelp, HELP_CONTEXT);
}

void CFrameWnd::OnHelpFinder() {
  if (CWinApp* pApp = AfxGetApp()) pApp->OnHelpFinder();
}

BOOL CFrameWnd::CanEnterHelpMode() {
  // Help mode tracks the mouse itself, so it cannot start during a modal state or while another
  // window holds the capture.
  return !m_bHelpMode && !InModalState() && IsWindowEnabled() && ::GetCapture() == nullptr;
}

void CFrameWnd::ExitHelpMode() {
  if (!m_bHelpMode) return;
  // Clearing the flag also ends the loop in OnContextHelp, so this can be called from a handler
  // that the loop dispatches. Outside help mode it does nothing.
  m_bHelpMode = FALSE;
  SetMessageText(AFX_IDS_IDLEMESSAGE);
}

namespace {

// Whether a window is the frame, one of its windows or a window it owns (a floating palette).
bool IsFrameOwnWindow(HWND hFrame, HWND h) {
  // Climbs through owners as well as parents, which is how a floating palette leads back to the
  // frame.
  for (; h != nullptr; h = AfxGetParentOwner(h))
    if (h == hFrame) return true;
  return false;
}

// The help id of the point (screen) in the window: asked of the window and then its parents up to
// the frame, each with the point in its client coordinates; 0 when none gives one.
DWORD_PTR HelpIdAtPoint(HWND hFrame, HWND h, POINT ptScreen) {
  for (; h != nullptr; h = ::GetParent(h)) {
    // Starts from the screen point again at each level, because ScreenToClient overwrites its
    // argument.
    POINT pt = ptScreen;
    ::ScreenToClient(h, &pt);
    const LRESULT lResult = ::SendMessageA(h, WM_HELPHITTEST, 0, MAKELPARAM(pt.x, pt.y));
    if (lResult != 0) return (DWORD_PTR)lResult;
    if (h == hFrame) break;
  }
  return 0;
}

bool IsMouseMessage(UINT message) {
  return (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

}  // namespace

// Runs its own message loop with the help cursor until a click picks a topic. Escape, a click
// outside the frame, WM_EXITHELPMODE or a change of the active window ends it without help.
void CFrameWnd::OnContextHelp() {
  if (!CanEnterHelpMode()) return;
  // A dispatched message may destroy the frame and delete this object. The loop tests this copy
  // and returns without touching a member if the window is gone.
  const HWND hFrame = m_hWnd;
  const HWND hActive = ::GetActiveWindow();
  const HCURSOR hcurHelp = ::LoadCursorA(nullptr, IDC_HELP);
  const HCURSOR hcurOld = ::SetCursor(hcurHelp);
  m_bHelpMode = TRUE;
  SetMessageText(AFX_IDS_HELPMODEMESSAGE);
  DWORD_PTR dwContext = 0;
  bool bHelp = false;
  while (m_bHelpMode) {
    MSG msg;
    const BOOL r = ::GetMessageA(&msg, nullptr, 0, 0);
    // WM_QUIT was meant for the program's main loop, so it is posted again before leaving.
    if (r == 0) {
      ::PostQuitMessage((int)msg.wParam);
      break;
    }
    if (r == -1) break;  // nothing will ever come
    if (!::IsWindow(hFrame)) return;
    if (msg.message == WM_EXITHELPMODE) break;
    // Keys are swallowed during help mode, so no accelerator or typing takes effect.
    if (msg.message >= WM_KEYFIRST && msg.message <= WM_KEYLAST) {
      if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) break;
      continue;
    }
    if (IsMouseMessage(msg.message)) ::SetCursor(hcurHelp);  // over whatever window shows another
    if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN) {
      POINT pt = msg.pt;
      // Client clicks carry window coordinates in lParam and are converted to the screen; for a
      // click on the window's border or caption, msg.pt is already a screen point.
      if (msg.message == WM_LBUTTONDOWN) {
        pt = POINT{GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam)};
        ::ClientToScreen(msg.hwnd, &pt);
      }
      if (!IsFrameOwnWindow(hFrame, msg.hwnd)) break;  // a click outside ends help mode
      dwContext = HelpIdAtPoint(hFrame, msg.hwnd, pt);
      // The answer -1 keeps help mode going, so the user can still choose an item from what the
      // click opened.
      if (dwContext == (DWORD_PTR)-1) {
        dwContext = 0;  // the window took the click itself (a menu button opened its menu)
        ::SetCursor(hcurHelp);
        continue;
      }
      bHelp = true;
      break;
    }
    // Other mouse input does nothing in help mode; everything else (paints, timers, posted
    // messages) goes its way.
    if (IsMouseMessage(msg.message)) continue;
    ::DispatchMessageA(&msg);
    if (!::IsWindow(hFrame)) return;
    if (::GetActiveWindow() != hActive) break;  // another window (a message box) took over
  }
  ExitHelpMode();
  ::SetCursor(hcurOld != nullptr ? hcurOld : ::LoadCursorA(nullptr, IDC_ARROW));
  // Called after help mode has ended and the cursor is restored. If no window gave an id for the
  // click, the context is 0.
  if (bHelp) WinHelp(dwContext, HELP_CONTEXT);
}
