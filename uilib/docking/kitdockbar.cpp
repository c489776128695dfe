/*
 * Keeps a strip along one side of a frame, with its docked bars in rows stacked across the strip.
 * Docking, dragging, showing and resizing rely on row helpers that keep the row list, the bars of
 * later rows and the strip's thickness in step. A docked bar is held both in the dock bar's own
 * list and in the row that places it, so a move between rows changes only the row's side. The dock
 * bar owns its rows, and a change of thickness can go on to the frame, which then adjusts its
 * docking layout.
 */
#include "uilib/docking/kitdockbar.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include "platform/app/dialog.h"
#include "platform/app/frame.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitdlgimpl.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbarrow.h"
#include "uilib/docking/kitdockmanager.h"
#include "uilib/docking/kitframedocking.h"
#include "uilib/docking/kitglobalutils.h"
#include "uilib/docking/kitrebar.h"
#include "uilib/docking/kitrecentdockinfo.h"

IMPLEMENT_DYNCREATE(CKitDockBar, CKitBaseControlBar)

BEGIN_MESSAGE_MAP(CKitDockBar, CKitBaseControlBar)
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_CONTEXTMENU()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

// How far a dragged bar must leave its row across, as a share of its thickness, to change rows.
constexpr int kRowChangeNumerator = 2;
constexpr int kRowChangeDenominator = 3;
// Gap left between a bar docked before another and that bar.
constexpr int kLeftOfGap = 10;

// The cast is unchecked, so the row list must hold nothing but CKitDockBarRow objects, and pos
// must be a valid position in it.
CKitDockBarRow* RowAt(const CObList& rows, POSITION pos) { return static_cast<CKitDockBarRow*>(rows.GetAt(pos)); }

}  // namespace

CKitDockBar::CKitDockBar() = default;

// Bars remember the dock bar they were last docked in by pointer, so those records are cleared
// before the object goes. The rows are owned and deleted here; the bars are not.
CKitDockBar::~CKitDockBar() {
  CKitRecentDockInfo::ForgetDockBar(this);
  while (!m_lstDockBarRows.IsEmpty()) delete static_cast<CKitDockBarRow*>(m_lstDockBarRows.RemoveHead());
}

// ---- Creation ----

BOOL CKitDockBar::Create(DWORD dwAlignment, const RECT& rect, CWnd* pParentWnd, DWORD dwLibraryStyle,
                         CCreateContext* pContext) {
  return CreateEx(0, dwAlignment, rect, pParentWnd, dwLibraryStyle, pContext);
}

// The passed rectangle is ignored: the window starts with zero thickness along its side of the
// parent's client area and grows as rows are added. The side also fixes the window's id. With
// several alignment bits the first match in the order left, top, right wins, and anything else
// becomes a bottom dock bar.
BOOL CKitDockBar::CreateEx(DWORD dwStyleEx, DWORD dwAlignment, const RECT& /*rect*/, CWnd* pParentWnd,
                           DWORD dwLibraryStyle, CCreateContext* pContext) {
  if (!pParentWnd || !pParentWnd->GetSafeHwnd()) return FALSE;
  m_dwEnabledAlignment |= dwAlignment & CBRS_ALIGN_ANY;
  SetBarAlignment(dwAlignment);
  CRect rectStrip;
  pParentWnd->GetClientRect(&rectStrip);
  if (dwAlignment & CBRS_ALIGN_LEFT) {
    rectStrip.right = rectStrip.left;
    m_nDockBarID = KIT_IDW_DOCKBAR_LEFT;
  } else if (dwAlignment & CBRS_ALIGN_TOP) {
    rectStrip.bottom = rectStrip.top;
    m_nDockBarID = KIT_IDW_DOCKBAR_TOP;
  } else if (dwAlignment & CBRS_ALIGN_RIGHT) {
    rectStrip.left = rectStrip.right;
    m_nDockBarID = KIT_IDW_DOCKBAR_RIGHT;
  } else {
    rectStrip.top = rectStrip.bottom;
    m_nDockBarID = KIT_IDW_DOCKBAR_BOTTOM;
  }
  SetLibraryStyle(dwLibraryStyle);
  if (pParentWnd->IsFrameWnd()) SetDockSiteFrameWnd(static_cast<CFrameWnd*>(pParentWnd));
  CString strClass = g_KitGlobalData.RegisterWindowClass("KitDockBar");
  return CWnd::CreateEx(dwStyleEx, strClass, "", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rectStrip,
                        pParentWnd, m_nDockBarID, pContext);
}

// The dock bar is taken out of the frame's dock manager while its window still exists, before the
// base class handles the destruction.
void CKitDockBar::OnDestroy() {
  RemoveFromFrameDockManager(this, FALSE, FALSE, FALSE, nullptr);
  CKitBaseControlBar::OnDestroy();
}

// The object goes with its window, so a dock bar must be allocated with new and must not be used
// once its window has been destroyed.
void CKitDockBar::PostNcDestroy() { delete this; }

// ---- Layout ----

void CKitDockBar::AdjustLayout() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos))->AdjustLayout();
  }
}

// Both arguments are ignored, as the orientation comes from the dock bar itself. Visible rows are
// first brought to the thickness of their content, with FALSE so that this does not start a layout
// of the frame. The result is the window's size after that, or an empty size without a window.
CSize CKitDockBar::CalcFixedLayout(BOOL /*bStretch*/, BOOL /*bHorz*/) {
  const BOOL bHorz = IsHorizontal();
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos;) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    m_lstDockBarRows.GetNext(pos);
    if (!pRow->IsVisible()) continue;
    CSize size = pRow->CalcContentSize(TRUE, bHorz);
    int nThickness = bHorz ? size.cy : size.cx;
    if (nThickness > 0 && nThickness != pRow->GetRowHeight()) ResizeRow(pRow, nThickness, FALSE);
  }
  CRect rect;
  if (GetSafeHwnd()) GetWindowRect(&rect);
  return rect.Size();
}

// A null result means that no frame was there to lay out: either the dock bar has no parent
// window, or the parent is a dialog, which is only noted in the global flag.
CWnd* CKitDockBar::AdjustFrameDockingLayout() {
  CWnd* pParent = GetSafeHwnd() ? GetParent() : nullptr;
  if (!pParent) return nullptr;
  if (pParent->IsKindOf(RUNTIME_CLASS(CDialog))) {
    g_KitGlobalUtils.m_bDialogApp = TRUE;
    return nullptr;
  }
  if (CKitFrameDocking* pFrame = FrameDocking(pParent)) pFrame->AdjustDockingLayout(nullptr);
  return pParent;
}

// Only the edge facing the middle of the frame moves, so the strip stays attached to its side. A
// right dock bar from 500 to 530 that grows by 20 becomes 480 to 530, while a left one from 0 to
// 30 becomes 0 to 50.
void CKitDockBar::ResizeDockBarBy(int nDelta, BOOL bAdjustLayout) {
  if (!GetSafeHwnd() || nDelta == 0) return;
  CRect rect = GetWindowRectInParent();
  switch (GetCurrentAlignment() & CBRS_ALIGN_ANY) {
    case CBRS_ALIGN_LEFT: rect.right += nDelta; break;
    case CBRS_ALIGN_TOP: rect.bottom += nDelta; break;
    case CBRS_ALIGN_RIGHT: rect.left -= nDelta; break;
    default: rect.top -= nDelta; break;
  }
  MoveWindow(rect, TRUE);
  if (bAdjustLayout) AdjustFrameDockingLayout();
}

BOOL CKitDockBar::PlaceDockBar(const CWnd* pWndInsertAfter, CRect rect, UINT nFlags) {
  if (!GetSafeHwnd()) return FALSE;
  return CWnd::SetWindowPos(pWndInsertAfter, rect.left, rect.top, rect.Width(), rect.Height(),
                            nFlags | SWP_NOACTIVATE);
}

// The change is measured against the client rectangle the window has now, so a call made when the
// size is already reached only refits the rows. Going from 400 to 300 wide gives a change of -100,
// passed on as "not growing" and 100. If width and height both differ, the width decides.
void CKitDockBar::RepositionRows(const CRect& rectNewClient) {
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bSameSize = rectClient.Size() == rectNewClient.Size();
  const BOOL bWidthChanged = rectClient.Width() != rectNewClient.Width();
  const int nChange = bWidthChanged ? rectNewClient.Width() - rectClient.Width()
                                    : rectNewClient.Height() - rectClient.Height();
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos;) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    m_lstDockBarRows.GetNext(pos);
    if (bSameSize) pRow->FitAfterDockBarResize();
    else pRow->RepositionBars(rectNewClient, bWidthChanged ? 2 : 6, nChange > 0, std::abs(nChange));
  }
}

void CKitDockBar::FixupVirtualRects() {
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos;) {
    RowAt(m_lstDockBarRows, pos)->SyncVirtualRects(FALSE);
    m_lstDockBarRows.GetNext(pos);
  }
}

// ---- Rows ----

CKitDockBarRow* CKitDockBar::CreateRow(CKitDockBar* pParentDockBar, int nOffset, int nHeight) {
  auto* pRow = new (std::nothrow) CKitDockBarRow(pParentDockBar, nOffset, nHeight);
  if (pRow && !pRow->Create()) {
    delete pRow;
    return nullptr;
  }
  return pRow;
}

// Makes room for a row before posRowBefore, or at the end when that is null. Hidden rows take no
// space: after visible rows of 26 and 30 and a hidden one, the new row starts at offset 56. The
// strip is widened by the new height, and the rows behind an inserted row move out by the same
// amount.
CKitDockBarRow* CKitDockBar::AddRow(POSITION posRowBefore, int nHeight) {
  int nOffset = 0;
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos && pos != posRowBefore;) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    m_lstDockBarRows.GetNext(pos);
    if (pRow->IsVisible()) nOffset += pRow->GetRowHeight();
  }
  CKitDockBarRow* pRow = CreateRow(this, nOffset, nHeight);
  if (!pRow) return nullptr;
  ResizeDockBarBy(nHeight, TRUE);
  if (posRowBefore) {
    POSITION posNew = m_lstDockBarRows.InsertBefore(posRowBefore, pRow);
    ShiftRowsOut(posNew);
  } else {
    m_lstDockBarRows.AddTail(pRow);
  }
  return pRow;
}

// The position is needed to find the rows behind this one, so they move in before the entry is
// removed. A hidden row takes no thickness and changes neither the strip nor its neighbours. pRow
// is deleted here, so callers must not use it afterwards.
void CKitDockBar::RemoveRowObject(CKitDockBarRow* pRow) {
  POSITION pos = m_lstDockBarRows.Find(pRow);
  if (!pos) return;
  if (pRow->IsVisible()) ResizeDockBarBy(-pRow->GetRowHeight(), TRUE);
  ShiftRowsIn(pos, FALSE);
  m_lstDockBarRows.RemoveAt(pos);
  delete pRow;
}

void CKitDockBar::ShiftRowsOut(POSITION pos) {
  int nDelta = RowAt(m_lstDockBarRows, pos)->GetRowHeight();
  m_lstDockBarRows.GetNext(pos);
  while (pos) {
    RowAt(m_lstDockBarRows, pos)->MoveBars(nDelta);
    m_lstDockBarRows.GetNext(pos);
  }
}

// Without bForce a hidden row is skipped, since the rows behind it do not count its height.
// ShowOrRemoveRow forces the shift so that it happens whatever the row's visible state says at
// that moment.
void CKitDockBar::ShiftRowsIn(POSITION pos, BOOL bForce) {
  CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
  if (!pRow->IsVisible() && !bForce) return;
  int nDelta = pRow->GetRowHeight();
  m_lstDockBarRows.GetNext(pos);
  while (pos) {
    RowAt(m_lstDockBarRows, pos)->MoveBars(-nDelta);
    m_lstDockBarRows.GetNext(pos);
  }
}

// The return value is the change the strip has to follow, not the change of the row: a hidden row
// is resized too, but returns 0 because it takes no space.
int CKitDockBar::ResizeRowBy(POSITION pos, int nDelta) {
  CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
  pRow->ResizeBy(nDelta);
  if (!pRow->IsVisible()) return 0;
  m_lstDockBarRows.GetNext(pos);
  while (pos) {
    RowAt(m_lstDockBarRows, pos)->MoveBars(nDelta);
    m_lstDockBarRows.GetNext(pos);
  }
  return nDelta;
}

void CKitDockBar::ShowOrRemoveRow(POSITION pos, BOOL bShow) {
  if (bShow) ShiftRowsOut(pos);
  else ShiftRowsIn(pos, TRUE);
}

// A row may not shrink below its content, and such a request is refused whole instead of being cut
// to fit: with content of 24 in a row of 30, asking for 20 changes nothing and returns 0. Growing
// is not checked, and an empty row can take any smaller height.
int CKitDockBar::ResizeRow(CKitDockBarRow* pRow, int nNewHeight, BOOL bAdjustLayout) {
  POSITION pos = m_lstDockBarRows.Find(pRow);
  if (!pos) return 0;
  int nDelta = nNewHeight - pRow->GetRowHeight();
  if (nDelta == 0) return 0;
  if (nDelta < 0 && !pRow->IsEmpty()) {
    CSize size = pRow->CalcContentSize(TRUE, IsHorizontal());
    if (nNewHeight < (IsHorizontal() ? size.cy : size.cx)) return 0;
  }
  int nDone = ResizeRowBy(pos, nDelta);
  ResizeDockBarBy(nDone, bAdjustLayout);
  return nDone;
}

// Only the geometry follows here: the rows behind move and the strip changes by the row's height.
// The row's own visible state is not set, so calling this twice with the same bShow would count
// the height twice.
void CKitDockBar::ShowRowAndShift(CKitDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout) {
  POSITION pos = m_lstDockBarRows.Find(pRow);
  if (!pos) return;
  ShowOrRemoveRow(pos, bShow);
  ResizeDockBarBy(bShow ? pRow->GetRowHeight() : -pRow->GetRowHeight(), bAdjustLayout);
}

// Only neighbours among the visible rows can change places, because the moves below account for
// just these two heights and not for a row between them. Any other pair is left as it is.
void CKitDockBar::SwapRows(CKitDockBarRow* pRow, CKitDockBarRow* pOtherRow) {
  POSITION pos = m_lstDockBarRows.Find(pRow);
  POSITION posOther = m_lstDockBarRows.Find(pOtherRow);
  if (!pos || !posOther || pos == posOther) return;
  BOOL bOtherIsNext = GetNextVisibleRow(pos, TRUE) == pOtherRow;
  if (!bOtherIsNext && GetNextVisibleRow(pos, FALSE) != pOtherRow) return;
  m_lstDockBarRows.SetAt(pos, pOtherRow);
  m_lstDockBarRows.SetAt(posOther, pRow);
  int nHeight = pRow->GetRowHeight();
  int nOtherHeight = pOtherRow->GetRowHeight();
  // Each row moves by the height of the other. With heights 30 and 50 and the other row behind,
  // the other moves back by 30 and pRow moves out by 50, so together they cover the same 80 as
  // before.
  if (bOtherIsNext) {
    pOtherRow->MoveBars(-nHeight);
    pRow->MoveBars(nOtherHeight);
  } else {
    pOtherRow->MoveBars(nHeight);
    pRow->MoveBars(-nOtherHeight);
  }
  FixupVirtualRects();
}

// Each row includes its starting edge but not its far one, so a point on the border of two rows
// belongs to the later one. bBeforeDockBar tells a point ahead of the first row from one beyond
// the last, as both return null.
CKitDockBarRow* CKitDockBar::RowFromClientPoint(CPoint pt, BOOL& bBeforeDockBar) {
  bBeforeDockBar = IsHorizontal() ? pt.y < 0 : pt.x < 0;
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos;) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    m_lstDockBarRows.GetNext(pos);
    if (!pRow->IsVisible()) continue;
    int nAcross = IsHorizontal() ? pt.y : pt.x;
    if (nAcross >= pRow->GetRowOffset() && nAcross < pRow->GetRowOffset() + pRow->GetRowHeight()) return pRow;
  }
  return nullptr;
}

CKitDockBarRow* CKitDockBar::RowFromScreenPoint(CPoint pt, BOOL& bBeforeDockBar) {
  if (GetSafeHwnd()) ScreenToClient(&pt);
  return RowFromClientPoint(pt, bBeforeDockBar);
}

CKitDockBarRow* CKitDockBar::FindRowOfBar(CKitControlBar* pBar) {
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos;) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    m_lstDockBarRows.GetNext(pos);
    if (pRow->HasBar(pBar)) return pRow;
  }
  return nullptr;
}

// A row that is not in the list also gives 0, the index of the first row, so the result alone does
// not prove that the row is here.
int CKitDockBar::GetRowIndex(CKitDockBarRow* pRow) {
  int nIndex = 0;
  for (POSITION pos = m_lstDockBarRows.GetHeadPosition(); pos; ++nIndex) {
    if (m_lstDockBarRows.GetNext(pos) == pRow) return nIndex;
  }
  return 0;
}

// The search starts beside pos, so the row at pos itself is never returned. Null means that no
// visible row is left in that direction.
CKitDockBarRow* CKitDockBar::GetNextVisibleRow(POSITION pos, BOOL bForward) {
  if (!pos) return nullptr;
  if (bForward) m_lstDockBarRows.GetNext(pos);
  else m_lstDockBarRows.GetPrev(pos);
  while (pos) {
    CKitDockBarRow* pRow = RowAt(m_lstDockBarRows, pos);
    if (pRow->IsVisible()) return pRow;
    if (bForward) m_lstDockBarRows.GetNext(pos);
    else m_lstDockBarRows.GetPrev(pos);
  }
  return nullptr;
}

CKitControlBar* CKitDockBar::FindBarByID(UINT nID) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (!pBar->GetSafeHwnd()) continue;
    if ((UINT)pBar->GetDlgCtrlID() == nID) return pBar;
    // A rebar holds further bars as its child windows, which are not in this dock bar's list, so
    // they are looked up through the rebar.
    if (pBar->IsKindOf(RUNTIME_CLASS(CKitReBar))) {
      if (auto* pChild = DYNAMIC_DOWNCAST(CKitControlBar, pBar->GetDlgItem((int)nID))) return pChild;
    }
  }
  return nullptr;
}

CKitControlBar* CKitDockBar::ControlBarFromPoint(CPoint point) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (!pBar->GetSafeHwnd()) continue;
    CRect rect;
    pBar->GetWindowRect(&rect);
    if (rect.PtInRect(point)) return pBar;
  }
  return nullptr;
}

BOOL CKitDockBar::IsAnyBarInDragState() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    if (static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos))->IsInDragState()) return TRUE;
  }
  return FALSE;
}

BOOL CKitDockBar::ShowBarInRow(CKitControlBar* pBar, BOOL bShow, BOOL bDelay, BOOL /*bActivate*/) {
  CKitDockBarRow* pRow = FindRowOfBar(pBar);
  return pRow ? pRow->ShowBar(pBar, bShow, bDelay) : FALSE;
}

// ---- Docking ----

int CKitDockBar::MaxRestoredRows() {
  CKitDockManager* pManager = g_KitGlobalUtils.GetDockManagerOfWindow(GetSafeHwnd() ? GetParent() : nullptr);
  // Without a manager the limit comes from this dock bar's own bars plus one for the bar about to
  // be docked: three bars allow row indexes 0 to 3.
  if (!pManager) return m_lstControlBars.GetCount() + 1;
  CObList lstBars;
  pManager->GetControlBarList(lstBars, TRUE);
  return lstBars.GetCount();
}

// Docking picks a row by method, adds a new one where none fits, places the bar in it and only
// then enters the bar in the dock bar's list. A bar already in that list is refused, which keeps
// it from being docked twice. FALSE also comes back when no row could be made.
BOOL CKitDockBar::DockControlBar(CKitControlBar* pBar, KitDockMethod dockMethod, LPCRECT lpRect) {
  if (!pBar || !pBar->GetSafeHwnd() || m_lstControlBars.Find(pBar)) return FALSE;
  CRect rectPlace = lpRect ? CRect(*lpRect) : CRect();
  const BOOL bHorz = IsHorizontal();
  CSize sizeBar = pBar->CalcFixedLayout(FALSE, bHorz);
  const int nNewRowHeight = bHorz ? sizeBar.cy : sizeBar.cx;
  CKitRecentDockInfo& recent = pBar->GetRecentDockInfo();

  CKitDockBarRow* pRow = nullptr;
  BOOL bBefore = FALSE;
  BOOL bRowFailed = FALSE;
  if (dockMethod == KIT_DM_MOUSE) {
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    pRow = RowFromScreenPoint(ptCursor, bBefore);
  } else if (dockMethod == KIT_DM_DBL_CLICK && recent.m_pRecentDockBarRow &&
             m_lstDockBarRows.Find(recent.m_pRecentDockBarRow)) {
    // The remembered pointer is used only after it was found in this dock bar's list. A row
    // deleted since, or one of another dock bar, falls through to the saved index instead.
    pRow = recent.m_pRecentDockBarRow;
  } else if (dockMethod == KIT_DM_DBL_CLICK || dockMethod == KIT_DM_RECT) {
    const int nIndex = recent.m_nRecentRowIndex;
    // A row index read back from the store is trusted only up to the number of the frame's
    // bars: beyond, or negative, the bar goes into a new last row.
    const BOOL bIndexSane = nIndex >= 0 && nIndex < MaxRestoredRows();
    if (g_bKitRestoringDockState && !bIndexSane) {
      pRow = nullptr;
    } else if (g_bKitRestoringDockState) {
      // Restored bars may arrive in any order, so missing rows are created empty up to the saved
      // index: with one row present and index 2, two rows are added. A failed AddRow ends the
      // loop, which would otherwise not finish, and makes the whole docking fail.
      while (m_lstDockBarRows.GetCount() <= nIndex && !bRowFailed) {
        bRowFailed = AddRow(nullptr, nNewRowHeight) == nullptr;
      }
      if (!bRowFailed) pRow = RowAt(m_lstDockBarRows, m_lstDockBarRows.FindIndex(nIndex));
    } else if (dockMethod == KIT_DM_DBL_CLICK) {
      if (bIndexSane && nIndex < m_lstDockBarRows.GetCount()) {
        pRow = RowAt(m_lstDockBarRows, m_lstDockBarRows.FindIndex(nIndex));
      } else if (!recent.m_recentSliderInfo.m_rectDockedRect.IsRectEmpty()) {
        pRow = RowFromClientPoint(recent.m_recentSliderInfo.m_rectDockedRect.TopLeft(), bBefore);
        bBefore = FALSE;
      }
    } else if (!rectPlace.IsRectEmpty()) {
      pRow = RowFromScreenPoint(rectPlace.TopLeft(), bBefore);
      bBefore = FALSE;
    }
    if (!pRow && !bRowFailed) pRow = AddRow(nullptr, nNewRowHeight);
  } else {
    pRow = AddRow(nullptr, nNewRowHeight);
  }
  if (dockMethod == KIT_DM_DBL_CLICK) {
    // The remembered rectangle is in the dock bar's client coordinates, while the placement below
    // works with screen coordinates as the other methods do.
    rectPlace = recent.m_recentSliderInfo.m_rectDockedRect;
    if (GetSafeHwnd()) ClientToScreen(&rectPlace);
  }
  // This applies when the chosen row is exclusive, or when the bar wants a row to itself and the
  // row already has bars. If the chosen row is the last one, pos becomes null and AddRow appends.
  if (pRow && (pRow->IsExclusiveRow() || (!pBar->IsNotExclusiveRow() && !pRow->IsEmpty()))) {
    // A row of its own: a new row right after the chosen one.
    POSITION pos = m_lstDockBarRows.Find(pRow);
    m_lstDockBarRows.GetNext(pos);
    pRow = AddRow(pos, nNewRowHeight);
  } else if (!pRow && !bRowFailed && dockMethod == KIT_DM_MOUSE) {
    // A mouse drop that hit no row goes to the side where the cursor was: ahead of the first row
    // when it lay before the dock bar, otherwise behind the last.
    pRow = AddRow(bBefore ? m_lstDockBarRows.GetHeadPosition() : nullptr, nNewRowHeight);
  }
  if (!pRow) return FALSE;

  pRow->AddControlBarFromRect(pBar, dockMethod, rectPlace.IsRectEmpty() ? nullptr : &rectPlace, FALSE);
  CSize sizeNew = pBar->CalcFixedLayout(FALSE, bHorz);
  // Being placed in the row can change the size the bar asks for, so it is measured again and the
  // row follows any difference.
  if (sizeNew != sizeBar) ResizeRow(pRow, bHorz ? sizeNew.cy : sizeNew.cx);
  m_lstControlBars.AddTail(pBar);
  AdjustFrameDockingLayout();
  ShowWindow(SW_SHOWNOACTIVATE);
  return TRUE;
}

// The bar joins the row of pLeftOf, ending 10 pixels before it. With the target's left edge at 200
// and a bar 80 wide, the requested place runs from 110 to 190. In a vertical dock bar the same is
// done upwards from the target's top.
BOOL CKitDockBar::DockControlBarLeftOf(CKitControlBar* pBar, CKitControlBar* pLeftOf) {
  if (!pBar || !pLeftOf || !pBar->GetSafeHwnd()) return FALSE;
  CKitDockBarRow* pRow = FindRowOfBar(pLeftOf);
  if (!pRow) return FALSE;
  CRect rectTarget;
  pLeftOf->GetWindowRect(&rectTarget);
  CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
  CRect rect = rectTarget;
  if (IsHorizontal()) {
    rect.right = rectTarget.left - kLeftOfGap;
    rect.left = rect.right - size.cx;
  } else {
    rect.bottom = rectTarget.top - kLeftOfGap;
    rect.top = rect.bottom - size.cy;
  }
  pBar->SetDockBarRow(this, KIT_DM_RECT);
  // The flag is raised just for this insertion, so any return added between the two assignments
  // must lower it again.
  pRow->m_bCountHiddenBars = TRUE;
  pRow->AddControlBarFromRect(pBar, KIT_DM_RECT, &rect, FALSE);
  pRow->m_bCountHiddenBars = FALSE;
  POSITION pos = m_lstControlBars.Find(pLeftOf);
  if (pos) m_lstControlBars.InsertBefore(pos, pBar);
  else m_lstControlBars.AddTail(pBar);
  AdjustFrameDockingLayout();
  FixupVirtualRects();
  return TRUE;
}

// The bar leaves both lists, the dock bar's own and its row's. A bar that is not in the first list
// is ignored.
void CKitDockBar::RemoveControlBar(CKitControlBar* pBar) {
  POSITION pos = m_lstControlBars.IsEmpty() ? nullptr : m_lstControlBars.Find(pBar);
  if (!pos) return;
  m_lstControlBars.RemoveAt(pos);
  if (CKitDockBarRow* pRow = FindRowOfBar(pBar)) pRow->RemoveControlBar(pBar);
}

// Takes one step of a drag: the bar floats, changes rows or slides along its row. TRUE is returned
// only when it floated; a change of rows and a plain move both return FALSE.
BOOL CKitDockBar::MoveControlBar(CKitControlBar* pBar, UINT /*nFlags*/, int dx, int dy) {
  CKitDockBarRow* pRowBar = FindRowOfBar(pBar);
  if (!pRowBar) return FALSE;
  CRect rectVirtual;
  pBar->GetVirtualRect(rectVirtual);
  CRect rectMoved = rectVirtual;
  rectMoved.OffsetRect(dx, dy);
  CPoint ptCursor;
  ::GetCursorPos(&ptCursor);

  // The bar has left the dock bar: it floats where it was dragged.
  CKitDockBar* pNearDockBar = nullptr;
  // For a bar that has a parent dock bar this call answers the reverse of its name: TRUE means
  // that the bar has left it.
  if (pBar->IsPointNearDockSite(ptCursor, CKitDockManager::m_nDockSensitivity, pNearDockBar)) {
    pBar->OffsetVirtualRect(dx, dy);
    pBar->FloatControlBar(rectMoved, KIT_DM_MOUSE, true);
    return TRUE;
  }

  const BOOL bHorz = IsHorizontal();
  CRect rectRow = pRowBar->GetRowRect();
  const int nThickness = bHorz ? rectMoved.Height() : rectMoved.Width();
  const int nEndGap = bHorz ? rectRow.bottom - rectMoved.bottom : rectRow.right - rectMoved.right;
  const int nStartGap = bHorz ? rectRow.top - rectMoved.top : rectRow.left - rectMoved.left;
  // The smaller of the two edge gaps measures how far the bar is out of its row, so a bar thinner
  // than its row is not taken as dragged out while it touches either edge. A negative gap means
  // towards the later rows.
  const int nGap = std::abs(nEndGap) < std::abs(nStartGap) ? nEndGap : nStartGap;
  BOOL bBefore = FALSE;
  CKitDockBarRow* pRowUnder = RowFromScreenPoint(rectMoved.CenterPoint(), bBefore);

  // Multiplying both sides avoids the rounding of a division. For a bar 30 thick a gap of 20 still
  // stays in the row, as 60 is not more than 60, while 21 gives 63 and changes rows.
  if (std::abs(nGap) * kRowChangeDenominator > nThickness * kRowChangeNumerator) {
    // A bar that shares its row first gets a new row beside it, as long as the gap is below the
    // row's height. One that is alone, or dragged further, goes to the row under its middle.
    if (pRowBar->GetBarCount() > 1 && std::abs(nGap) < pRowBar->GetRowHeight()) {
      // A new row next to the bar's own: after it when dragged out at the far side.
      POSITION pos = m_lstDockBarRows.Find(pRowBar);
      if (nGap < 0) m_lstDockBarRows.GetNext(pos);
      CKitDockBarRow* pRowNew = AddRow(pos, nThickness);
      if (!pRowNew) return FALSE;
      // The new row exists before the bar leaves the old one, so a failed AddRow leaves the bar
      // where it was. The dock bar's own list needs no change.
      pRowBar->RemoveControlBar(pBar);
      pRowNew->AddControlBar(pBar, KIT_DM_MOUSE);
    } else if (pRowUnder && pRowUnder != pRowBar) {
      // An exclusive row cannot share its space, so the two rows trade places whole instead of the
      // bar moving across.
      if (pRowBar->IsExclusiveRow() || pRowUnder->IsExclusiveRow()) {
        SwapRows(pRowBar, pRowUnder);
      } else {
        pRowBar->RemoveControlBar(pBar);
        pRowUnder->AddControlBar(pBar, KIT_DM_MOUSE);
      }
    }
    return FALSE;
  }
  if (std::abs(nGap) < pRowBar->GetRowHeight()) {
    HDWP hdwp = ::BeginDeferWindowPos(pRowBar->GetBarCount());
    pRowBar->MoveBarInRow(pBar, dx, dy, TRUE, hdwp);
    if (hdwp) ::EndDeferWindowPos(hdwp);
  }
  return FALSE;
}

// ---- Messages ----

BOOL CKitDockBar::OnEraseBkgnd(CDC* pDC) {
  CRect rectClient;
  GetClientRect(&rectClient);
  CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, this, rectClient, rectClient, FALSE);
  // TRUE tells Windows that the background is done, so no default erasing follows.
  return TRUE;
}

void CKitDockBar::OnPaint() {
  // Painting only validates; the background is filled when the update region is erased.
  CPaintDC dc(this);
}

void CKitDockBar::OnContextMenu(CWnd* /*pWnd*/, CPoint point) {
  // An open popup menu of the library keeps the click to itself.
  if (g_KitDialogMenuServices.pfnGetActiveMenu && g_KitDialogMenuServices.pfnGetActiveMenu()) return;
  // The menu stays away while toolbars are being customized or one of the docked bars is being
  // dragged.
  if (g_bKitToolbarCustomizeMode || IsAnyBarInDragState()) return;
  // The frame shows its menu of bars at the click point: the in-place frame active now, else
  // the top-level frame.
  CWnd* pTarget = CKitFrameDocking::CurrentInPlaceFrame;
  if (!pTarget) pTarget = GetTopLevelFrame();
  if (pTarget) RequestBarMenu(pTarget, point.x, point.y);
}
