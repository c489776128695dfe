/*
 * Keeps one row of a dock bar: the ordered list of its bars, the row's offset and height, and
 * whether it shows. Most work along the row starts from a snapshot of slots (a bar and its
 * rectangle in dock bar client coordinates); FitSlots resolves overlaps in that snapshot and Apply
 * moves the windows to match. Stretching is the exception: it goes to the bar at once and the slot
 * follows. A bar's window has to be placed before it is inserted, since its list place is read
 * from the window position. Changes of thickness or visibility go through the parent dock bar,
 * which may also free the row when its last bar leaves.
 */
#include "uilib/docking/kitdockbarrow.h"

#include <algorithm>

#include "platform/win/winuser.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/docking/kitcontrolbar.h"
#include "uilib/docking/kitdockbar.h"
#include "uilib/docking/kitrecentdockinfo.h"

IMPLEMENT_DYNAMIC(CKitDockBarRow, CObject)

int g_nKitRowAppendGap = 0;

// The side is read from the dock bar once, here; without a dock bar the row counts as a top, and
// so horizontal, one.
CKitDockBarRow::CKitDockBarRow(CKitDockBar* pParentDockBar, int nOffset, int nHeight)
    : m_nRowHeight(nHeight),
      m_nRowOffset(nOffset),
      m_dwRowAlignment(pParentDockBar ? pParentDockBar->GetCurrentAlignment() : CBRS_ALIGN_TOP),
      m_pParentDockBar(pParentDockBar) {}

// No bar's recent position may name the row once it is gone: a new row may take its address.
CKitDockBarRow::~CKitDockBarRow() { CKitRecentDockInfo::ForgetDockBarRow(this); }

// ---- Geometry helpers ----

BOOL CKitDockBarRow::IsPresent(CKitControlBar* pBar) const {
  // With m_bCountHiddenBars set, even a bar without a window counts; BarRect then gives it an
  // empty rectangle, so it takes no length.
  return m_bCountHiddenBars || (pBar->GetSafeHwnd() && pBar->IsVisible());
}

BOOL CKitDockBarRow::HasBar(CKitControlBar* pBar) const { return m_lstControlBars.Find(pBar) != nullptr; }

// The bar's window rectangle in the dock bar's client coordinates, the system used by the slots
// and RowRect. A bar without a window yields an empty rectangle.
CRect CKitDockBarRow::BarRect(CKitControlBar* pBar) const {
  CRect rect;
  if (!pBar->GetSafeHwnd()) return rect;
  pBar->GetWindowRect(&rect);
  ScreenToDockBarClient(rect);
  return rect;
}

// While the dock bar has no window the rectangle stays in screen coordinates.
void CKitDockBarRow::ScreenToDockBarClient(CRect& rect) const {
  if (m_pParentDockBar && m_pParentDockBar->GetSafeHwnd()) m_pParentDockBar->ScreenToClient(&rect);
}

// Gives the row's rectangle in the dock bar's client coordinates: the dock bar's full length, with
// the row's own offset and height across it. A horizontal row at offset 30, 25 high, in a dock bar
// 800 wide gives (0, 30)-(800, 55). Without a dock bar window the length is zero.
CRect CKitDockBarRow::ScreenToRowClient() const {
  CRect rect;
  if (m_pParentDockBar && m_pParentDockBar->GetSafeHwnd()) m_pParentDockBar->GetClientRect(&rect);
  if (IsHorizontal()) {
    rect.top = m_nRowOffset;
    rect.bottom = m_nRowOffset + m_nRowHeight;
  } else {
    rect.left = m_nRowOffset;
    rect.right = m_nRowOffset + m_nRowHeight;
  }
  return rect;
}

// The same rectangle in screen coordinates.
CRect CKitDockBarRow::GetRowRect() const {
  CRect rect = ScreenToRowClient();
  if (m_pParentDockBar && m_pParentDockBar->GetSafeHwnd()) m_pParentDockBar->ClientToScreen(&rect);
  return rect;
}

// While RepositionBars runs, the length comes from the rectangle it was given, which may differ
// from the dock bar's current client area. The extent across comes from the row's own offset and
// height in both cases.
CRect CKitDockBarRow::RowRect() const {
  if (!m_pLayoutRect) return ScreenToRowClient();
  CRect rect = *m_pLayoutRect;
  if (IsHorizontal()) {
    rect.top = m_nRowOffset;
    rect.bottom = m_nRowOffset + m_nRowHeight;
  } else {
    rect.left = m_nRowOffset;
    rect.right = m_nRowOffset + m_nRowHeight;
  }
  return rect;
}

// The slots follow list order, and their rectangles are copies: changing one moves no window until
// Apply.
std::vector<CKitDockBarRow::Slot> CKitDockBarRow::PresentSlots() const {
  std::vector<Slot> slots;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (IsPresent(pBar)) slots.push_back({pBar, BarRect(pBar)});
  }
  return slots;
}

// A negative change shrinks. The bar may do less than asked, so the rectangle follows the returned
// amount; its leading edge stays and any overlap this causes is left to FitSlots.
int CKitDockBarRow::StretchSlot(Slot& slot, int nChange) {
  HDWP hdwp = nullptr;
  int nDone = slot.pBar->StretchBar(nChange, hdwp);
  if (IsHorizontal()) slot.rect.right += nDone;
  else slot.rect.bottom += nDone;
  return nDone;
}

void CKitDockBarRow::Apply(const std::vector<Slot>& slots, HDWP& hdwp) {
  for (const Slot& slot : slots) {
    // Bars already in place are skipped, which spares them needless window messages.
    if (BarRect(slot.pBar) == slot.rect) continue;
    if (hdwp) {
      // The handle is replaced by the returned one because deferring may reallocate the batch. If
      // it comes back null, the remaining bars are positioned directly.
      hdwp = slot.pBar->SetWindowPos(nullptr, slot.rect.left, slot.rect.top, slot.rect.Width(), slot.rect.Height(),
                                     SWP_NOZORDER | SWP_NOACTIVATE, hdwp);
    } else {
      slot.pBar->CWnd::SetWindowPos(nullptr, slot.rect.left, slot.rect.top, slot.rect.Width(), slot.rect.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void CKitDockBarRow::FitSlots(std::vector<Slot>& slots, int nPivot) {
  // Changes the slots so that bars neither overlap nor start before the row. The pivot is the bar
  // that keeps its place while the others give way; -1 acts as the first bar, so pushing then goes
  // forwards only.
  if (slots.empty()) return;
  const CRect rectRow = RowRect();
  const int nStart = Lead(rectRow);
  const int nEnd = Trail(rectRow);
  int nTotal = 0;
  for (const Slot& s : slots) nTotal += Length(s.rect);
  // Gaps do not count here. In a row 300 long, bars of 100, 120 and 150 overflow by 70. If the
  // last can give up only 30, its result of -30 leaves 40 to ask of the middle one.
  int nOverflow = nTotal - (nEnd - nStart);
  // Too long: shrink from the last bar backwards, never below a bar's minimum size.
  for (int i = (int)slots.size() - 1; i >= 0 && nOverflow > 0; --i) nOverflow += StretchSlot(slots[i], -nOverflow);

  // Push the neighbours of the pivot away from it, before it backwards and after it forwards.
  const int nFrom = nPivot >= 0 ? nPivot : 0;
  // Working outwards from the pivot compares each bar with one already settled, so a push carries
  // on through the whole chain.
  for (int i = nFrom - 1; i >= 0; --i) {
    int nOverlap = Trail(slots[i].rect) - Lead(slots[i + 1].rect);
    if (nOverlap > 0) MoveAlong(slots[i].rect, -nOverlap);
  }
  for (size_t i = (size_t)nFrom + 1; i < slots.size(); ++i) {
    int nOverlap = Trail(slots[i - 1].rect) - Lead(slots[i].rect);
    if (nOverlap > 0) MoveAlong(slots[i].rect, nOverlap);
  }
  // Keep them inside: back from the end (each absorbing the gap before it), then forwards
  // from the start, so that bars that cannot shrink enough protrude at the end only.
  int nLimit = nEnd;
  // With the row ending at 300, bars at 120-200 and 250-330 become 120-200 and 220-300: the gap
  // takes up the push and the first stays put.
  for (int i = (int)slots.size() - 1; i >= 0; --i) {
    if (Trail(slots[i].rect) > nLimit) SetLead(slots[i].rect, nLimit - Length(slots[i].rect));
    nLimit = Lead(slots[i].rect);
  }
  nLimit = nStart;
  for (Slot& s : slots) {
    if (Lead(s.rect) < nLimit) SetLead(s.rect, nLimit);
    nLimit = Trail(s.rect);
  }
}

// ---- Measuring ----

void CKitDockBarRow::GetWindowRect(CRect& rect) {
  rect = GetRowRect();
  for (const Slot& s : PresentSlots()) {
    if (IsHorizontal()) rect.InflateRect(-Length(s.rect), 0);
    else rect.InflateRect(0, -Length(s.rect));
  }
}

int CKitDockBarRow::GetVisibleBarCount() { return (int)PresentSlots().size(); }

CSize CKitDockBarRow::CalcContentSize(BOOL bStretch, BOOL bHorz) {
  // A hidden row has no thickness, and its length is a large placeholder that sets no real limit.
  if (!m_bVisible) return bHorz ? CSize(32767, 0) : CSize(0, 32767);
  CSize size(0, 0);
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (!IsPresent(pBar)) continue;
    CSize sizeBar = pBar->CalcFixedLayout(bStretch, bHorz);
    if (bHorz) {
      size.cx += sizeBar.cx;
      size.cy = std::max(size.cy, sizeBar.cy);
    } else {
      size.cy += sizeBar.cy;
      size.cx = std::max(size.cx, sizeBar.cx);
    }
  }
  // The extra space is added once per row, and not when no bar gives it thickness. Bars of 100x25
  // and 80x30 with 2 extra measure 180x32.
  if (bHorz && size.cy > 0) size.cy += m_nExtraSpace;
  if (!bHorz && size.cx > 0) size.cx += m_nExtraSpace;
  return size;
}

int CKitDockBarRow::GetFreeLength(BOOL bUseVirtualRect) {
  // The result is negative when the bars are longer than the row. With virtual rectangles it tells
  // the room left if the bars had their full-size lengths.
  int nFree = Length(RowRect());
  for (const Slot& s : PresentSlots()) {
    if (bUseVirtualRect) {
      CRect rectVirtual = s.pBar->GetVirtualRectInParent();
      nFree -= Length(rectVirtual);
    } else {
      nFree -= Length(s.rect);
    }
  }
  return nFree;
}

BOOL CKitDockBarRow::IsExclusiveRow() const {
  // One bar that demands its own row is enough, and hidden bars are asked too.
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    if (!static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos))->IsNotExclusiveRow()) return TRUE;
  }
  return FALSE;
}

int CKitDockBarRow::GetMaxBarThickness() {
  // Zero means that no present bar has any thickness; the extra space is left out then, so callers
  // can tell this case.
  int nMax = 0;
  for (const Slot& s : PresentSlots()) nMax = std::max(nMax, Thickness(s.rect));
  return nMax > 0 ? nMax + m_nExtraSpace : 0;
}

CKitControlBar* CKitDockBarRow::GetFirstVisibleBar(BOOL bFirst) {
  std::vector<Slot> slots = PresentSlots();
  if (slots.empty()) return nullptr;
  return bFirst ? slots.front().pBar : slots.back().pBar;
}

int CKitDockBarRow::GetGapToRowEdge(CKitControlBar* pBar, BOOL bLeading) {
  // Positive means the bar protrudes past that edge, negative that it lies inside: a bar starting
  // 20 pixels after the row's start gives -20.
  CRect rectRow = RowRect();
  CRect rect = BarRect(pBar);
  return bLeading ? Lead(rectRow) - Lead(rect) : Trail(rect) - Trail(rectRow);
}

// ---- Adding and removing ----

void CKitDockBarRow::InsertBarByPosition(CKitControlBar* pBar) {
  // The bar's window must already stand where it is to be docked, because its list place is found
  // by comparing leading edges on screen. On a tie the new bar goes after the existing one.
  CRect rectBar;
  pBar->GetWindowRect(&rectBar);
  POSITION posBefore = nullptr;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    POSITION posCur = pos;
    auto* pOther = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    CRect rectOther;
    pOther->GetWindowRect(&rectOther);
    if (IsHorizontal() ? rectBar.left < rectOther.left : rectBar.top < rectOther.top) {
      posBefore = posCur;
      break;
    }
  }
  if (posBefore) m_lstControlBars.InsertBefore(posBefore, pBar);
  else m_lstControlBars.AddTail(pBar);
  OnInsertControlBar(pBar);

  // Passing TRUE shows the row without asking for a frame layout at this point.
  UpdateVisibleState(TRUE);
  // A row only grows here: a bar 40 thick in a row of 25 with 2 extra makes it 42. Shrinking is
  // left to ResizeRowToThickestBar.
  int nThickness = Thickness(BarRect(pBar));
  if (nThickness > m_nRowHeight && m_pParentDockBar) {
    m_pParentDockBar->ResizeRow(this, nThickness + m_nExtraSpace);
  }
  pBar->SetDockBarRow(this);
  // The new bar is the pivot, so its neighbours move out of its way.
  ExpandStretchedBars(pBar);
}

void CKitDockBarRow::AddControlBar(CKitControlBar* pBar, KitDockMethod method) {
  if (!pBar->GetSafeHwnd()) return;
  // Unless the mouse docks it, the bar keeps its current position along the row.
  CRect rect = BarRect(pBar);
  int nLead = Lead(rect);
  if (method == KIT_DM_MOUSE && m_pParentDockBar && m_pParentDockBar->GetSafeHwnd()) {
    // The grip point stays under the cursor.
    CPoint ptCursor;
    ::GetCursorPos(&ptCursor);
    m_pParentDockBar->ScreenToClient(&ptCursor);
    CPoint ptHot = pBar->GetClientHotSpot();
    CRect rectWnd, rectClient;
    pBar->GetWindowRect(&rectWnd);
    pBar->GetClientRect(&rectClient);
    pBar->ClientToScreen(&rectClient);
    // The hot spot is in client coordinates while the window is placed by its outer edge, so the
    // border between them is subtracted. With the cursor at 200, a hot spot of 15 and a border of
    // 3, the bar starts at 182.
    int nEdge = IsHorizontal() ? rectClient.left - rectWnd.left : rectClient.top - rectWnd.top;
    nLead = (IsHorizontal() ? ptCursor.x - ptHot.x : ptCursor.y - ptHot.y) - nEdge;
  }
  SetLead(rect, nLead);
  if (IsHorizontal()) rect.OffsetRect(0, m_nRowOffset - rect.top);
  else rect.OffsetRect(m_nRowOffset - rect.left, 0);
  pBar->CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  InsertBarByPosition(pBar);
  // Stored after the insertion, since fitting may have moved or resized the bar.
  pBar->StoreFullSizeRect();
}

void CKitDockBarRow::AddControlBarFromRect(CKitControlBar* pBar, KitDockMethod /*method*/, LPCRECT lpRect,
                                           BOOL bAppend) {
  if (!pBar->GetSafeHwnd()) return;
  const CRect rectRow = RowRect();
  // The size comes from the bar's own layout; a given rectangle, in screen coordinates, supplies
  // only the leading edge.
  CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
  int nLead = Lead(rectRow);
  int nAcross = m_nRowOffset;
  // Without a usable rectangle the bar goes to the start of the row or, with bAppend, after the
  // last present bar.
  if (!lpRect || ::IsRectEmpty(lpRect)) {
    if (bAppend) {
      std::vector<Slot> slots = PresentSlots();
      if (!slots.empty()) nLead = Trail(slots.back().rect) + g_nKitRowAppendGap;
    }
    if (m_nExtraAlignment == 1) nAcross += m_nExtraSpace;
  } else {
    CRect rect = *lpRect;
    ScreenToDockBarClient(rect);
    nLead = Lead(rect);
  }
  CRect rectBar = IsHorizontal() ? CRect(CPoint(nLead, nAcross), size) : CRect(CPoint(nAcross, nLead), size);
  pBar->CWnd::SetWindowPos(nullptr, rectBar.left, rectBar.top, rectBar.Width(), rectBar.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
  InsertBarByPosition(pBar);
  pBar->StoreFullSizeRect();
}

BOOL CKitDockBarRow::RemoveControlBar(CKitControlBar* pBar) {
  POSITION pos = m_lstControlBars.Find(pBar);
  if (!pos) return FALSE;
  HDWP hdwp = nullptr;
  // Asking for far more length than a row offers lets the bar regain what fitting took from it
  // before it leaves.
  pBar->StretchBar(65535, hdwp);
  m_lstControlBars.RemoveAt(pos);
  // Cleared before the row can be freed, so that the bar keeps no pointer to it.
  pBar->SetDockBarRow(nullptr);

  if (m_lstControlBars.IsEmpty()) {
    // The dock bar frees the row: nothing of it may be touched after this.
    if (m_pParentDockBar) m_pParentDockBar->RemoveRowObject(this);
    return TRUE;
  }
  // The order matters: the remaining bars first return to their virtual places, then grow into the
  // freed length, and the thickness is measured last.
  SyncVirtualRects(TRUE, pBar);
  RedistributeFreeSpace();
  UpdateVisibleState(FALSE);
  ResizeRowToThickestBar();
  return TRUE;
}

void CKitDockBarRow::ResizeRowToThickestBar() {
  // This only shrinks the row. When no bar is present the height stays as it is.
  int nMax = GetMaxBarThickness();
  if (nMax > 0 && nMax < m_nRowHeight && m_pParentDockBar) m_pParentDockBar->ResizeRow(this, nMax);
}

BOOL CKitDockBarRow::ReplaceControlBar(CKitControlBar* pBarOld, CKitControlBar* pBarNew) {
  POSITION pos = m_lstControlBars.Find(pBarOld);
  if (!pos) return FALSE;
  // Only the list entry changes; the caller looks after the windows and the bars' own row
  // pointers.
  m_lstControlBars.SetAt(pos, pBarNew);
  return TRUE;
}

// ---- Showing ----

void CKitDockBarRow::UpdateVisibleState(BOOL bDelay) {
  BOOL bVisible = FALSE;
  CWnd* pFrame = m_pParentDockBar && m_pParentDockBar->GetSafeHwnd() ? m_pParentDockBar->GetParent() : nullptr;
  const BOOL bFrameVisible = pFrame && (pFrame->GetStyle() & WS_VISIBLE);
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos && !bVisible;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    // The bars' own WS_VISIBLE style is tested, which a hidden parent does not affect. While the
    // frame is hidden, a bar restored from the registry answers with its saved state instead.
    if (bFrameVisible || !pBar->IsRestoredFromRegistry()) {
      bVisible = pBar->GetSafeHwnd() && (pBar->GetStyle() & WS_VISIBLE);
    } else {
      bVisible = pBar->GetRecentVisibleState();
    }
  }
  if (bVisible != m_bVisible) SetVisible(bVisible, bDelay);
}

void CKitDockBarRow::SetVisible(BOOL bVisible, BOOL bDelay) {
  if (bVisible == m_bVisible) return;
  // The flag is set before the dock bar is told, so that CalcContentSize already answers for the
  // new state.
  m_bVisible = bVisible;
  if (m_pParentDockBar) m_pParentDockBar->ShowRowAndShift(this, bVisible, !bDelay);
}

BOOL CKitDockBarRow::ShowBar(CKitControlBar* pBar, BOOL bShow, BOOL bDelay) {
  if (!HasBar(pBar) || !pBar->GetSafeHwnd()) return FALSE;
  // The window changes first because UpdateVisibleState reads its style.
  pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  UpdateVisibleState(bDelay);
  if (bShow) {
    if (!bDelay) pBar->AdjustLayout();
    ExpandStretchedBars(pBar);
  } else {
    RedistributeFreeSpace();
  }
  if (!bDelay) RepositionBars(ScreenToRowClient(), -1, FALSE, 0);
  return TRUE;
}

// ---- Fitting ----

void CKitDockBarRow::ExpandStretchedBars(CKitControlBar* pBar) {
  // A row without length would make FitSlots shrink its bars as far as they go, so it is left
  // alone.
  if (m_lstControlBars.IsEmpty() || Length(RowRect()) <= 0) return;
  std::vector<Slot> slots = PresentSlots();
  if (slots.empty()) return;
  int nPivot = -1;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].pBar == pBar) nPivot = (int)i;
  }
  FitSlots(slots, nPivot);
  HDWP hdwp = nullptr;
  Apply(slots, hdwp);
}

void CKitDockBarRow::RedistributeFreeSpace() {
  if (m_lstControlBars.IsEmpty()) return;
  int nFree = GetFreeLength(FALSE);
  if (nFree >= 1) {
    std::vector<Slot> slots = PresentSlots();
    // Earlier bars are served first: with 50 free, if the first takes 30, the second is offered
    // 20.
    for (Slot& s : slots) {
      if (nFree < 1) break;
      nFree -= StretchSlot(s, nFree);
    }
  }
  // Growing bars may now cover their neighbours; a fresh snapshot without a pivot sorts that out.
  ExpandStretchedBars(nullptr);
}

void CKitDockBarRow::FitAfterDockBarResize() { RepositionBars(ScreenToRowClient(), 0, FALSE, 0); }

void CKitDockBarRow::SyncVirtualRects(BOOL bRestore, CKitControlBar* pSkip) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (pBar == pSkip || !IsPresent(pBar)) continue;
    // FALSE records the present places as the full-size ones; TRUE moves bars back to their
    // virtual leading edges, sizes unchanged. Moved bars may overlap, so a fitting has to follow,
    // as in RemoveControlBar.
    if (!bRestore) {
      pBar->StoreFullSizeRect();
      continue;
    }
    CRect rect = BarRect(pBar);
    CRect rectVirtual = pBar->GetVirtualRectInParent();
    if (Lead(rect) != Lead(rectVirtual)) {
      SetLead(rect, Lead(rectVirtual));
      pBar->CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
}

void CKitDockBarRow::RepositionBars(const CRect& rectNewClient, int /*nType*/, BOOL /*bExpand*/, int /*nAmount*/) {
  std::vector<Slot> slots = PresentSlots();
  // This points at the caller's rectangle, so each way out must reset it; otherwise RowRect would
  // later read a dead object.
  m_pLayoutRect = &rectNewClient;
  const CRect rectRow = RowRect();
  if (slots.empty() || Length(rectRow) <= 0) {
    m_pLayoutRect = nullptr;
    return;
  }
  HDWP hdwp = nullptr;
  if (IsExclusiveRow()) {
    // A bar with a row of its own takes the whole row.
    slots.resize(1);
    slots[0].rect = rectRow;
    Apply(slots, hdwp);
    slots[0].pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
    m_pLayoutRect = nullptr;
    return;
  }
  // The first fitting settles what must shrink, so that the free length counted next is real.
  FitSlots(slots, -1);
  // Room left: bars shrunk before grow back in list order, then bars pushed back return
  // towards their virtual rectangles, the last first.
  int nFree = Length(rectRow);
  for (const Slot& s : slots) nFree -= Length(s.rect);
  for (Slot& s : slots) {
    if (nFree < 1) break;
    nFree -= StretchSlot(s, nFree);
  }
  int nLimit = Trail(rectRow);
  for (int i = (int)slots.size() - 1; i >= 0; --i) {
    CRect& rect = slots[i].rect;
    int nVirtual = Lead(slots[i].pBar->GetVirtualRectInParent());
    // Bars move only forwards here, and no further than the bar behind allows. A bar of 100 at 150
    // with its virtual start at 250 and a limit of 300 goes to 200, which becomes the limit for
    // the bar before it.
    if (nVirtual > Lead(rect)) SetLead(rect, std::max(Lead(rect), std::min(nVirtual, nLimit - Length(rect))));
    nLimit = Lead(rect);
  }
  // Bars that grew may overlap again, hence the second fitting before any window is placed.
  FitSlots(slots, -1);
  Apply(slots, hdwp);
  m_pLayoutRect = nullptr;
}

// ---- Moving ----

void CKitDockBarRow::ResizeBy(int nDelta) {
  // Only the height changes here; the offsets of the rows beyond are not touched.
  m_nRowHeight += nDelta;
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos))->RecalcLayout();
  }
}

void CKitDockBarRow::MoveBars(int nOffset) {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos))->MoveByAlignment(m_dwRowAlignment, nOffset);
  }
  // Offset and windows must move by the same amount, because RowRect and newly added bars take
  // their place across the dock bar from the offset.
  m_nRowOffset += nOffset;
}

void CKitDockBarRow::SetBarPosition(CKitControlBar* pBar, int nOffset) {
  if (!HasBar(pBar)) return;
  CRect rect = BarRect(pBar);
  // The offset counts from the row's start. Neither the list order nor the neighbours are
  // adjusted.
  SetLead(rect, Lead(RowRect()) + nOffset);
  pBar->CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKitDockBarRow::RedrawBars() {
  for (POSITION pos = m_lstControlBars.GetHeadPosition(); pos;) {
    auto* pBar = static_cast<CKitControlBar*>(m_lstControlBars.GetNext(pos));
    if (pBar->GetSafeHwnd()) pBar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
  }
}

void CKitDockBarRow::ArrangeBars(int nStart, int nGap) {
  std::vector<Slot> slots = PresentSlots();
  int nPos = Lead(RowRect()) + nStart;
  const BOOL bHorz = IsHorizontal();
  for (size_t i = 0; i < slots.size(); ++i) {
    CKitControlBar* pBar = slots[i].pBar;
    if (i > 0 && !pBar->m_bFirstInGroup) {
      // Bars of one group overlap by the library's group overlap.
      nPos -= nGap + 1;
      // If the previous bar ends at 100 and the gap is 4, the position falls from 104 to 99, a
      // one-pixel overlap. With a nonzero margin, a bar 24 thick goes back 12 more, to 87.
      if (g_nKitAutoHideButtonMargin != 0) nPos -= Thickness(slots[i].rect) / 2;
    }
    CRect rect = slots[i].rect;
    SetLead(rect, nPos);
    pBar->CWnd::SetWindowPos(nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    CSize size;
    pBar->CalcSizeForLength(size, Length(rect), !bHorz);
    // The end is read back from the window, not the slot, so the next bar follows the actual size.
    nPos = Trail(BarRect(pBar)) + nGap;
  }
}

void CKitDockBarRow::MoveBarInRow(CKitControlBar* pBar, int dx, int dy, BOOL bSwap, HDWP& hdwp) {
  std::vector<Slot> slots = PresentSlots();
  int k = -1;
  for (size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].pBar == pBar) k = (int)i;
  }
  int nMove = IsHorizontal() ? dx : dy;
  if (k < 0 || nMove == 0) return;
  const CRect rectRow = RowRect();
  // The room in the direction of the move: to the row end less the bars beyond.
  int nRoom = 0;
  // Gaps beyond the bar count as room because FitSlots can push the bars there together. In a row
  // 0-400, a bar at 100-200 with one at 250-330 after it has 200 - 80 = 120 to go, so a move of
  // 150 is cut to 120.
  if (nMove > 0) {
    nRoom = Trail(rectRow) - Trail(slots[k].rect);
    for (size_t i = (size_t)k + 1; i < slots.size(); ++i) nRoom -= Length(slots[i].rect);
    nMove = std::min(nMove, nRoom);
  } else {
    nRoom = Lead(slots[k].rect) - Lead(rectRow);
    for (int i = 0; i < k; ++i) nRoom -= Length(slots[i].rect);
    nMove = std::max(nMove, -nRoom);
  }
  // Without room nothing changes, so no swap takes place either.
  if (nRoom <= 0 || nMove == 0) return;

  CRect rectOld = slots[k].rect;
  CRect rectNew = rectOld;
  MoveAlong(rectNew, nMove);
  const int nDir = nMove > 0 ? 1 : -1;
  const int n = k + nDir;
  if (bSwap && n >= 0 && n < (int)slots.size()) {
    CRect rectVirtual = slots[n].pBar->GetVirtualRectInParent();
    // The middle is taken from the neighbour's virtual rectangle because its window may already
    // have been pushed along by the drag, and a middle that moves away would be hard to pass.
    int nMiddle = (Lead(rectVirtual) + Trail(rectVirtual)) / 2;
    BOOL bPassed = nDir > 0 ? Trail(rectNew) > nMiddle : Lead(rectNew) < nMiddle;
    if (bPassed && Length(rectVirtual) > 0) {
      // The neighbour jumps to the other side of the dragged bar and takes its list place.
      Slot& other = slots[n];
      if (nDir > 0) {
        // Moving 100-200 by 100 passes the middle (290) of a neighbour at 250-330: the neighbour
        // goes to 100-180 and the dragged bar keeps 200-300.
        SetLead(other.rect, Lead(rectOld));
        SetLead(rectNew, std::max(Lead(rectNew), Trail(other.rect)));
      } else {
        SetLead(other.rect, Trail(rectOld) - Length(other.rect));
        SetLead(rectNew, std::min(Lead(rectNew), Lead(other.rect) - Length(rectNew)));
      }
      POSITION posBar = m_lstControlBars.Find(pBar);
      POSITION posOther = m_lstControlBars.Find(other.pBar);
      // List and slots must be swapped alike, as FitSlots relies on their order. From the slot
      // swap on, n is the dragged bar and k the neighbour.
      m_lstControlBars.SetAt(posBar, other.pBar);
      m_lstControlBars.SetAt(posOther, pBar);
      slots[k].rect = rectNew;
      std::swap(slots[k], slots[n]);
      FitSlots(slots, n);
      Apply(slots, hdwp);
      // Both keep their new places as their full-size places.
      OffsetVirtualAlong(pBar, Lead(slots[n].rect) - Lead(pBar->GetVirtualRectInParent()));
      OffsetVirtualAlong(slots[k].pBar, Lead(slots[k].rect) - Lead(rectVirtual));
      return;
    }
  }
  slots[k].rect = rectNew;
  // The dragged bar is the pivot, so neighbours in its path are pushed on.
  FitSlots(slots, k);
  Apply(slots, hdwp);
  // The offset is the distance actually covered after fitting. Pushed neighbours keep their
  // virtual rectangles, which lets RepositionBars bring them back towards their places later.
  OffsetVirtualAlong(pBar, Lead(slots[k].rect) - Lead(rectOld));
}

void CKitDockBarRow::OffsetVirtualAlong(CKitControlBar* pBar, int nOffset) {
  if (nOffset != 0) pBar->OffsetVirtualRect(IsHorizontal() ? nOffset : 0, IsHorizontal() ? 0 : nOffset);
}
