/*
 * Arranges control bars along the edges of a frame, passes their commands and notifications to an
 * owner, and stores bar placement in the profile or an archive. A bar registers with its frame on
 * creation and leaves it on destruction. During layout, WM_SIZEPARENT hands the bars one shared
 * rectangle from which a visible, aligned bar cuts its strip, so bars asked earlier lie further
 * out. Show and hide requests wait in state flags until that pass. CDockBar measures the bars it
 * lists without owning them, whereas CDockState owns its CControlBarInfo records.
 */
#include "platform/app/ctrlbar.h"

#include <algorithm>

#include "platform/core/archive.h"
#include "platform/core/resource.h"
#include "platform/gdi/storedgeometry.h"
#include "platform/app/dlgtemplate.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)
IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)
IMPLEMENT_DYNAMIC(CDockBar, CControlBar)
IMPLEMENT_SERIAL(CDockState, CObject, 1)

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_MESSAGE(WM_SIZEPARENT, &CControlBar::OnSizeParent)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, &CControlBar::OnIdleUpdateCmdUI)
  ON_WM_ERASEBKGND()
  ON_WM_WINDOWPOSCHANGING()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CControlBar::CControlBar() = default;

// The bar leaves the frame before its window goes. AfxIsFrameAlive is asked before the stored
// pointer is used, because the frame may have gone first.
CControlBar::~CControlBar() {
  if (m_pDockSite && AfxIsFrameAlive(m_pDockSite)) m_pDockSite->RemoveControlBar(this);
  if (m_hWnd) DestroyWindow();
}

// A bar with m_bAutoDelete set must come from new, and its pointer is dead once its window has
// been destroyed.
void CControlBar::PostNcDestroy() {
  if (m_bAutoDelete) delete this;
}

BOOL CControlBar::PreCreateWindow(CREATESTRUCT& cs) {
  if (!cs.lpszClass) {
    AfxDeferRegisterClass(AFX_WNDCONTROLBAR_REG);
    cs.lpszClass = AFX_WNDCONTROLBAR;
  }
  // The CBRS_ bits live in the bar, not in the window style.
  m_dwStyle = (DWORD)cs.style & CBRS_ALL;
  // Must follow the copy into m_dwStyle, since the bits are lost from cs here. Later layout and
  // border drawing read m_dwStyle alone.
  cs.style &= ~(LONG)CBRS_ALL;
  cs.style |= WS_CLIPSIBLINGS;
  return TRUE;
}

// A failed base call returns before the bar is registered. With a parent that is no frame,
// m_pDockSite stays null and the bar takes part in no frame's list.
int CControlBar::OnCreate(LPCREATESTRUCT lpcs) {
  if (CWnd::OnCreate(lpcs) == -1) return -1;
  CWnd* pParent = GetParent();
  if (pParent && pParent->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParent);
    m_pDockSite->AddControlBar(this);
  }
  return 0;
}

void CControlBar::OnDestroy() {
  if (m_pDockSite && AfxIsFrameAlive(m_pDockSite)) {
    m_pDockSite->RemoveControlBar(this);
    // Cleared so that the destructor doesn't ask the frame to remove the bar a second time.
    m_pDockSite = nullptr;
  }
  CWnd::OnDestroy();
}

BOOL CControlBar::PreTranslateMessage(MSG* pMsg) { return CWnd::PreTranslateMessage(pMsg); }

// The owner test against this keeps a bar that owns itself from sending the message to itself
// without end. Once the owner has been asked, the command counts as handled whatever it answered.
BOOL CControlBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  CWnd* pOwner = GetOwner();
  if (pOwner && pOwner != this && ::IsWindow(pOwner->m_hWnd)) {
    pOwner->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

// Forwards as OnCommand does, but also hands the owner's answer back through pResult, because
// controls act on the result of some notifications.
BOOL CControlBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CWnd* pOwner = GetOwner();
  if (pOwner && pOwner != this && ::IsWindow(pOwner->m_hWnd)) {
    *pResult = pOwner->SendMessage(WM_NOTIFY, wParam, lParam);
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

// Replaces the whole bar style and repaints. A changed edge moves the bar at the next
// WM_SIZEPARENT, not here.
void CControlBar::SetBarStyle(DWORD dwStyle) {
  m_dwStyle = dwStyle & CBRS_ALL;
  if (m_hWnd) Invalidate();
}

void CControlBar::EnableDocking(DWORD dwDockStyle) {
  m_dwDockStyle = dwDockStyle & CBRS_ALIGN_ANY;
  // A bar that may dock somewhere gets docked at the first allowed edge when it has none.
  if (m_dwDockStyle && !(m_dwStyle & CBRS_ALIGN_ANY)) {
    // The order sets the preference: with left and right allowed and no edge chosen yet, top and
    // bottom are passed over and left is taken.
    static const DWORD order[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};
    for (DWORD a : order)
      if (m_dwDockStyle & a) {
        m_dwStyle |= a;
        break;
      }
  }
}

BOOL CControlBar::IsFloating() const { return (m_dwStyle & CBRS_FLOATING) != 0; }

void CControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
  m_cxLeftBorder = cxLeft;
  m_cyTopBorder = cyTop;
  m_cxRightBorder = cxRight;
  m_cyBottomBorder = cyBottom;
}

CFrameWnd* CControlBar::GetDockingFrame() const {
  return m_pDockSite ? m_pDockSite : GetParentFrame();
}

// A pending request outranks the window's real state, so the answer is what the next layout pass
// will make true.
BOOL CControlBar::IsVisible() const {
  if (m_nStateFlags & delayHide) return FALSE;
  if (m_nStateFlags & delayShow) return TRUE;
  return m_hWnd && (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE) != 0;
}

// Both flags are cleared first, so at most one is pending, and a request that matches the real
// state needs none. On a visible bar, DelayShow(FALSE) sets delayHide and a following
// DelayShow(TRUE) just removes it, so the window doesn't flicker.
void CControlBar::DelayShow(BOOL bShow) {
  m_nStateFlags &= ~(UINT)(delayHide | delayShow);
  BOOL visible = m_hWnd && (::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE);
  if (bShow && !visible)
    m_nStateFlags |= delayShow;
  else if (!bShow && visible)
    m_nStateFlags |= delayHide;
}

// Carries out a pending request and returns the style that results. The style was read before
// ShowWindow, so WS_VISIBLE is corrected by hand; otherwise OnSizeParent would lay out a bar just
// hidden or skip one just shown.
DWORD CControlBar::RecalcDelayShow(AFX_SIZEPARENTPARAMS* lpLayout) {
  (void)lpLayout;
  DWORD style = m_hWnd ? (DWORD)::GetWindowLongA(m_hWnd, GWL_STYLE) : 0;
  if (m_nStateFlags & (delayHide | delayShow)) {
    BOOL show = (m_nStateFlags & delayShow) != 0;
    m_nStateFlags &= ~(UINT)(delayHide | delayShow);
    if (m_hWnd) ::ShowWindow(m_hWnd, show ? SW_SHOWNOACTIVATE : SW_HIDE);
    style = show ? (style | WS_VISIBLE) : (style & ~(DWORD)WS_VISIBLE);
  }
  return style;
}

// A positive m_sizeDefault sets the thickness, otherwise the window's present size does. The
// length 32767 stands for as much as there is, and OnSizeParent cuts it down: a stretched
// horizontal bar with a default height of 28 asks for 32767 by 28.
CSize CControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  CRect rect;
  if (m_hWnd) GetWindowRect(&rect);
  CSize size;
  if (bHorz) {
    size.cx = bStretch ? 32767 : rect.Width();
    size.cy = m_sizeDefault.cy > 0 ? m_sizeDefault.cy : rect.Height();
  } else {
    size.cx = m_sizeDefault.cx > 0 ? m_sizeDefault.cx : rect.Width();
    size.cy = bStretch ? 32767 : rect.Height();
  }
  return size;
}

// Ignores nLength and reduces the mode to the two choices CalcFixedLayout knows. OnSizeParent
// calls this method, so an override here changes the layout.
CSize CControlBar::CalcDynamicLayout(int nLength, DWORD nMode) {
  (void)nLength;
  return CalcFixedLayout((nMode & LM_STRETCH) != 0, (nMode & LM_HORZ) != 0);
}

// Takes this bar's strip from the shared rectangle and leaves the rest for the next bar. From
// (0,0,800,600), a top bar 28 high gets (0,0,800,28) and leaves top at 28. A bottom bar 20 high
// then gets (0,580,800,600) and leaves bottom at 580.
LRESULT CControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
  auto* lpLayout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
  // Runs before the visibility test so that pending requests are applied even when the bar ends up
  // taking no space.
  DWORD style = RecalcDelayShow(lpLayout);
  if (!(style & WS_VISIBLE) || !(m_dwStyle & CBRS_ALIGN_ANY)) return 0;
  CRect rect(lpLayout->rect);
  CSize avail = rect.Size();
  BOOL bHorz = (m_dwStyle & CBRS_ORIENT_HORZ) != 0;
  DWORD mode = (lpLayout->bStretch ? LM_STRETCH : 0) | (bHorz ? (LM_HORZ | LM_HORZDOCK) : LM_VERTDOCK);
  CSize size = CalcDynamicLayout(-1, mode);
  // Limits the request to the space left. The inner max turns a negative remainder into 0, so the
  // bar can't get a negative size.
  size.cx = std::min(size.cx, std::max<LONG>(avail.cx, 0));
  size.cy = std::min(size.cy, std::max<LONG>(avail.cy, 0));
  if (bHorz) {
    // Thicknesses add up while lengths take the largest: horizontal bars 28 and 20 high add 48 to
    // cy. The vertical branch does the same with the axes swapped.
    lpLayout->sizeTotal.cy += size.cy;
    lpLayout->sizeTotal.cx = std::max(lpLayout->sizeTotal.cx, size.cx);
    if (m_dwStyle & CBRS_ALIGN_TOP) {
      lpLayout->rect.top += size.cy;
    } else {
      rect.top = rect.bottom - size.cy;
      lpLayout->rect.bottom -= size.cy;
    }
  } else {
    lpLayout->sizeTotal.cx += size.cx;
    lpLayout->sizeTotal.cy = std::max(lpLayout->sizeTotal.cy, size.cy);
    if (m_dwStyle & CBRS_ALIGN_LEFT) {
      lpLayout->rect.left += size.cx;
    } else {
      rect.left = rect.right - size.cx;
      lpLayout->rect.right -= size.cx;
    }
  }
  rect.right = rect.left + size.cx;
  rect.bottom = rect.top + size.cy;
  // Without a deferred-position handle the pass just measures: the rectangle and totals change,
  // but no window moves.
  if (lpLayout->hDWP) AfxRepositionWindow(lpLayout, m_hWnd, &rect);
  return 0;
}

// Hidden bars skip the update work. A frame that owns the bar is asked first, otherwise the parent
// frame; wParam says whether commands without a handler get disabled.
LRESULT CControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!m_hWnd || !(::GetWindowLongA(m_hWnd, GWL_STYLE) & WS_VISIBLE)) return 0;
  CWnd* pOwner = GetOwner();
  CFrameWnd* pTarget = pOwner && pOwner->IsFrameWnd() ? static_cast<CFrameWnd*>(pOwner) : GetParentFrame();
  if (pTarget) OnUpdateCmdUI(pTarget, (BOOL)wParam);
  return 0;
}

BOOL CControlBar::OnEraseBkgnd(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  ::FillRect(pDC->m_hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
  // The separating lines of the bar's borders.
  HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
  if (m_dwStyle & CBRS_BORDER_TOP) {
    RECT r{rc.left, rc.top, rc.right, rc.top + 1};
    ::FillRect(pDC->m_hDC, &r, shadow);
  }
  if (m_dwStyle & CBRS_BORDER_BOTTOM) {
    // Right and bottom are exclusive in a RECT, so in a client area 30 high this fills row 29
    // alone.
    RECT r{rc.left, rc.bottom - 1, rc.right, rc.bottom};
    ::FillRect(pDC->m_hDC, &r, shadow);
  }
  if (m_dwStyle & CBRS_BORDER_LEFT) {
    RECT r{rc.left, rc.top, rc.left + 1, rc.bottom};
    ::FillRect(pDC->m_hDC, &r, shadow);
  }
  if (m_dwStyle & CBRS_BORDER_RIGHT) {
    RECT r{rc.right - 1, rc.top, rc.right, rc.bottom};
    ::FillRect(pDC->m_hDC, &r, shadow);
  }
  return TRUE;
}

void CControlBar::OnWindowPosChanging(WINDOWPOS* lpWndPos) { CWnd::OnWindowPosChanging(lpWndPos); }

int CControlBar::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // Clicking a bar does not take the activation from the frame's view.
  (void)pDesktopWnd;
  (void)nHitTest;
  (void)message;
  // The click itself is still delivered, so buttons on the bar keep working.
  return MA_NOACTIVATE;
}

// ---- CDialogBar ---------------------------------------------------------------------------------------------

CDialogBar::CDialogBar() { m_cxLeftBorder = m_cxRightBorder = 0; }

BOOL CDialogBar::Create(CWnd* pParentWnd, LPCSTR lpszTemplateName, UINT nStyle, UINT nID) {
  // The null module means the program's own executable, so a template that lives in a DLL isn't
  // found here.
  HRSRC hRes = ::FindResourceA(nullptr, lpszTemplateName, RT_DIALOG);
  if (!hRes) return FALSE;
  const void* pTemplate = ::LockResource(::LoadResource(nullptr, hRes));
  return pTemplate && CreateIndirect(pParentWnd, pTemplate, nStyle, nID);
}

BOOL CDialogBar::CreateIndirect(CWnd* pParentWnd, const void* lpTemplate, UINT nStyle, UINT nID) {
  if (!pParentWnd || !lpTemplate) return FALSE;
  m_dwStyle = nStyle & CBRS_ALL;
  // The dialog manager creates this window, so the hook has to tie it to this object.
  // GetWindowRect and ShowWindow below depend on that tie.
  AfxHookWindowCreate(this);
  HWND hWnd = ::CreateDialogIndirectParamA(nullptr, (LPCDLGTEMPLATE)lpTemplate, pParentWnd->m_hWnd, nullptr, 0);
  if (!AfxUnhookWindowCreate()) {
    // The dialog never came.
    return FALSE;
  }
  if (!hWnd) return FALSE;
  // A child of the frame with the bar's id, whatever the template says.
  DWORD style = (DWORD)::GetWindowLongA(hWnd, GWL_STYLE);
  // Popup and caption bits must go because the dialog now sits inside its parent as a child.
  style = (style & ~(DWORD)(WS_POPUP | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU)) | WS_CHILD;
  ::SetWindowLongA(hWnd, GWL_STYLE, (LONG)style);
  ::SetWindowLongA(hWnd, GWL_ID, (LONG)nID);
  CRect rect;
  GetWindowRect(&rect);
  // The dialog manager has already turned dialog units into pixels, and CalcFixedLayout uses this
  // size from here on.
  m_sizeDefault = rect.Size();
  // A bar that already has a dock site isn't added to the frame again.
  if (!m_pDockSite && pParentWnd->IsFrameWnd()) {
    m_pDockSite = static_cast<CFrameWnd*>(pParentWnd);
    m_pDockSite->AddControlBar(this);
  }
  SetOwner(pParentWnd);
  if (nStyle & WS_VISIBLE) ShowWindow(SW_SHOWNOACTIVATE);
  else ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

// Works from m_sizeDefault instead of the current window, so a bar stretched or squeezed by an
// earlier layout still reports its template size.
CSize CDialogBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  if (bStretch) return bHorz ? CSize(32767, m_sizeDefault.cy) : CSize(m_sizeDefault.cx, 32767);
  return m_sizeDefault;
}

void CDialogBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateDialogControls(pTarget, bDisableIfNoHndler);
}

// ---- CDockBar -----------------------------------------------------------------------------------------------

CSize CDockBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
  // As thick as its thickest bar.
  LONG thick = 0;
  // Bars are asked unstretched, for their own thickness. Horizontal bars 28 and 40 high give 40;
  // with no visible bar the result is 0, so the dock bar takes no room.
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    auto* pBar = static_cast<CControlBar*>(m_arrBars[i]);
    if (!pBar || !pBar->IsVisible()) continue;
    CSize s = pBar->CalcFixedLayout(FALSE, bHorz);
    thick = std::max(thick, bHorz ? s.cy : s.cx);
  }
  if (bHorz) return CSize(bStretch ? 32767 : 0, thick);
  return CSize(thick, bStretch ? 32767 : 0);
}

// A second call with the same bar changes nothing, which keeps RemoveControlBar right to stop at
// the first match.
void CDockBar::DockControlBar(CControlBar* pBar, LPCRECT lpRect) {
  (void)lpRect;
  if (!pBar) return;
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++)
    if (m_arrBars[i] == pBar) return;
  m_arrBars.Add(pBar);
  pBar->m_pDockBar = this;
}

BOOL CDockBar::RemoveControlBar(CControlBar* pBar) {
  for (INT_PTR i = 0; i < m_arrBars.GetSize(); i++) {
    if (m_arrBars[i] == pBar) {
      m_arrBars.RemoveAt(i);
      // The back pointer is cleared just when it still names this dock bar, so a bar that has
      // since been docked elsewhere keeps its new link.
      if (pBar->m_pDockBar == this) pBar->m_pDockBar = nullptr;
      return TRUE;
    }
  }
  return FALSE;
}

// ---- Saved bar state ---------------------------------------------------------------------------------------

BOOL CControlBarInfo::LoadState(LPCSTR lpszSection) {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  m_nBarID = app->GetProfileInt(lpszSection, "BarID", 0);
  if (m_nBarID == 0) return FALSE;
  m_bVisible = app->GetProfileInt(lpszSection, "Visible", TRUE);
  m_bHorz = app->GetProfileInt(lpszSection, "Horz", TRUE);
  m_bFloating = app->GetProfileInt(lpszSection, "Floating", FALSE);
  // The casts bring negative coordinates back as signed numbers; -1 is the default for a missing
  // position.
  m_pointPos = CPoint((int)app->GetProfileInt(lpszSection, "XPos", -1), (int)app->GetProfileInt(lpszSection, "YPos", -1));
  m_nMRUWidth = app->GetProfileInt(lpszSection, "MRUWidth", 32767);
  m_bDocking = app->GetProfileInt(lpszSection, "Docking", FALSE);
  m_uMRUDockID = app->GetProfileInt(lpszSection, "MRUDockID", 0);
  m_rectMRUDockPos = CRect((int)app->GetProfileInt(lpszSection, "MRUDockLeftPos", 0),
                           (int)app->GetProfileInt(lpszSection, "MRUDockTopPos", 0),
                           (int)app->GetProfileInt(lpszSection, "MRUDockRightPos", 0),
                           (int)app->GetProfileInt(lpszSection, "MRUDockBottomPos", 0));
  m_dwMRUFloatStyle = app->GetProfileInt(lpszSection, "MRUFloatStyle", 0);
  m_ptMRUFloatPos = CPoint((int)app->GetProfileInt(lpszSection, "MRUFloatXPos", 0),
                           (int)app->GetProfileInt(lpszSection, "MRUFloatYPos", 0));
  return TRUE;
}

// Stops writing at the first failure and returns FALSE, but earlier entries stay. As BarID goes
// first, such a section still loads, with defaults for the rest.
BOOL CControlBarInfo::SaveState(LPCSTR lpszSection) const {
  CWinApp* app = AfxGetApp();
  if (!app) return FALSE;
  BOOL ok = app->WriteProfileInt(lpszSection, "BarID", (int)m_nBarID);
  ok = ok && app->WriteProfileInt(lpszSection, "Visible", m_bVisible ? 1 : 0);
  ok = ok && app->WriteProfileInt(lpszSection, "Horz", m_bHorz ? 1 : 0);
  ok = ok && app->WriteProfileInt(lpszSection, "Floating", m_bFloating ? 1 : 0);
  ok = ok && app->WriteProfileInt(lpszSection, "XPos", m_pointPos.x);
  ok = ok && app->WriteProfileInt(lpszSection, "YPos", m_pointPos.y);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUWidth", (int)m_nMRUWidth);
  ok = ok && app->WriteProfileInt(lpszSection, "Docking", m_bDocking ? 1 : 0);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUDockID", (int)m_uMRUDockID);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUDockLeftPos", m_rectMRUDockPos.left);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUDockTopPos", m_rectMRUDockPos.top);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUDockRightPos", m_rectMRUDockPos.right);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUDockBottomPos", m_rectMRUDockPos.bottom);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUFloatStyle", (int)m_dwMRUFloatStyle);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUFloatXPos", m_ptMRUFloatPos.x);
  ok = ok && app->WriteProfileInt(lpszSection, "MRUFloatYPos", m_ptMRUFloatPos.y);
  return ok;
}

// The array holds untyped pointers, so the cast is needed to delete them as CControlBarInfo. The
// records belong to this object, and pointers to them are dead afterwards.
void CDockState::Clear() {
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) delete static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
  m_arrBarInfo.RemoveAll();
}

// Clears first, so without an application object the state ends up empty rather than stale.
void CDockState::LoadState(LPCSTR lpszProfileName) {
  Clear();
  CWinApp* app = AfxGetApp();
  if (!app) return;
  CString summary = CString(lpszProfileName) + "\\Summary";
  int n = (int)app->GetProfileInt(summary, "Bars", 0);
  m_sizeScreen = CSize((int)app->GetProfileInt(summary, "ScreenCX", 0), (int)app->GetProfileInt(summary, "ScreenCY", 0));
  // The cap bounds the work whatever count is stored. A missing section is skipped without ending
  // the loop: with Bars 3 and no Bar1, the records of Bar0 and Bar2 are loaded.
  for (int i = 0; i < n && i < 1024; i++) {
    CString section;
    section.Format("%s\\Bar%d", lpszProfileName, i);
    auto* pInfo = new CControlBarInfo;
    if (!pInfo->LoadState(section)) {
      delete pInfo;
      continue;
    }
    m_arrBarInfo.Add(pInfo);
  }
}

void CDockState::SaveState(LPCSTR lpszProfileName) const {
  CWinApp* app = AfxGetApp();
  if (!app) return;
  // Bars of an earlier, longer save must not come back: the sections are written afresh.
  CString summary = CString(lpszProfileName) + "\\Summary";
  int old = (int)app->GetProfileInt(summary, "Bars", 0);
  for (int i = 0; i < old && i < 1024; i++) {
    CString section;
    section.Format("%s\\Bar%d", lpszProfileName, i);
    // A null entry name removes the whole section. After a save of 5 bars, saving 3 removes Bar0
    // to Bar4 and writes Bar0 to Bar2 again.
    app->WriteProfileString(section, nullptr, nullptr);
  }
  for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
    CString section;
    section.Format("%s\\Bar%d", lpszProfileName, (int)i);
    static_cast<CControlBarInfo*>(m_arrBarInfo[i])->SaveState(section);
  }
  app->WriteProfileInt(summary, "Bars", (int)m_arrBarInfo.GetSize());
  app->WriteProfileInt(summary, "ScreenCX", m_sizeScreen.cx);
  app->WriteProfileInt(summary, "ScreenCY", m_sizeScreen.cy);
}

// Both branches must keep the same field order and widths, since the archive stores no field
// names. A change to the record layout needs a new schema number.
void CDockState::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << (WORD)GetVersion();
    ar << m_sizeScreen;
    ar.WriteCount((DWORD_PTR)m_arrBarInfo.GetSize());
    for (INT_PTR i = 0; i < m_arrBarInfo.GetSize(); i++) {
      auto* p = static_cast<CControlBarInfo*>(m_arrBarInfo[i]);
      ar << (DWORD)p->m_nBarID << (BYTE)(p->m_bVisible ? 1 : 0) << (BYTE)(p->m_bFloating ? 1 : 0)
         << (BYTE)(p->m_bHorz ? 1 : 0) << p->m_pointPos << (DWORD)p->m_nMRUWidth << (BYTE)(p->m_bDocking ? 1 : 0)
         << (DWORD)p->m_uMRUDockID << p->m_rectMRUDockPos << p->m_dwMRUFloatStyle << p->m_ptMRUFloatPos;
    }
  } else {
    Clear();
    WORD version = 0;
    ar >> version;
    // Checked before the rest is read, as another version's fields could be laid out differently.
    // The old records are already gone when this throws.
    if (version != (WORD)GetVersion()) AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
    ar >> m_sizeScreen;
    m_sizeScreen = CSize(ClampStoredLength(m_sizeScreen.cx), ClampStoredLength(m_sizeScreen.cy));
    // Records are allocated one at a time as they are read, so a count larger than the data ends
    // in a read exception, not one huge allocation. Records added before that stay owned by the
    // array.
    DWORD_PTR n = ar.ReadCount();
    for (DWORD_PTR i = 0; i < n; i++) {
      auto* p = new CControlBarInfo;
      try {
        // These locals have the widths used when storing; the fields are filled from them after
        // the read, with flag bytes turned into plain true or false.
        DWORD id = 0, width = 0, dockId = 0;
        BYTE visible = 0, floating = 0, horz = 0, docking = 0;
        ar >> id >> visible >> floating >> horz >> p->m_pointPos >> width >> docking >> dockId >> p->m_rectMRUDockPos >>
            p->m_dwMRUFloatStyle >> p->m_ptMRUFloatPos;
        // The places are brought into the screen's range as they are read.
        p->m_pointPos = ClampStoredPoint(p->m_pointPos);
        p->m_rectMRUDockPos = ClampStoredRect(p->m_rectMRUDockPos);
        p->m_ptMRUFloatPos = ClampStoredPoint(p->m_ptMRUFloatPos);
        // A wrapping width beyond the unbounded default (32767) means the same.
        width = std::min<DWORD>(width, 32767);
        p->m_nBarID = id;
        p->m_bVisible = visible != 0;
        p->m_bFloating = floating != 0;
        p->m_bHorz = horz != 0;
        p->m_nMRUWidth = width;
        p->m_bDocking = docking != 0;
        p->m_uMRUDockID = dockId;
      } catch (...) {
        // Until Add below takes it, the record belongs to this loop and must be freed here before
        // the exception goes on.
        delete p;
        throw;
      }
      m_arrBarInfo.Add(p);
    }
  }
}
