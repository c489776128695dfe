// CKitDockBarRow: one band of a dock bar holding bars one after another along the dock bar.
// A row of a top or bottom dock bar runs horizontally, one of a left or right dock bar
// vertically; "along" is that direction, "across" the other. The row lies at an offset from the
// dock bar's top (left) edge and is as thick as its thickest bar plus its extra space. It keeps
// its bars inside its length: it inserts a bar by position, pushes neighbours aside, shrinks bars
// from the end when the row is too short and lets them grow back when room returns, and swaps a
// dragged bar past a neighbour. It never creates windows; it moves and sizes the bars and tells
// its dock bar when its thickness or visibility changes.
//
// All geometry is worked out in the dock bar's client coordinates on a copy of the bars'
// rectangles and applied at the end of each operation, so that deferred placements never leave
// the row reading stale window rectangles.
#pragma once

#include <vector>

#include "platform/core/coll_list.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "uilib/docking/kitbasecontrolbar.h"

class CKitControlBar;
class CKitDockBar;

// Gap left before a bar appended after the last bar of a row (the auto-hide dock bar sets it).
extern int g_nKitRowAppendGap;

class CKitDockBarRow : public CObject {
  DECLARE_DYNAMIC(CKitDockBarRow)
 public:
  CKitDockBarRow(CKitDockBar* pParentDockBar, int nOffset, int nHeight);
  ~CKitDockBarRow() override;

  // ---- Virtual operations ----
  virtual BOOL Create() { return TRUE; }
  // The row's screen rectangle shrunk on both ends by each present bar's length.
  virtual void GetWindowRect(CRect& rect);
  virtual int GetVisibleBarCount();
  // Lengths of the present bars' full sizes summed along, thicknesses maximised across (plus
  // the extra space); a hidden row is 32767 long and 0 thick.
  virtual CSize CalcContentSize(BOOL bStretch, BOOL bHorz);
  // Adds a bar at a screen rectangle (its leading edge), at the row start when the rectangle is
  // empty or missing, or after the last bar with bAppend.
  virtual void AddControlBarFromRect(CKitControlBar* pBar, KitDockMethod method, LPCRECT lpRect, BOOL bAppend);
  // Adds a bar where the cursor (mouse method, grip point kept under it) or its current
  // position puts it.
  virtual void AddControlBar(CKitControlBar* pBar, KitDockMethod method);
  // Takes a bar out; the row is freed by its dock bar when it empties (the row object is then
  // gone when this returns TRUE and IsEmpty was reached). FALSE when the bar is not in the row.
  virtual BOOL RemoveControlBar(CKitControlBar* pBar);
  // Lays the present bars out one after another from the row start plus nStart with a gap.
  virtual void ArrangeBars(int nStart, int nGap);
  virtual BOOL IsSpecial() { return FALSE; }
  virtual void ResizeBy(int nDelta);
  virtual void MoveBars(int nOffset);
  // Fits the present bars into the row: pushes the neighbours of pBar away from it, keeps
  // every bar inside, and shrinks bars from the last backwards when the row is too short.
  virtual void ExpandStretchedBars(CKitControlBar* pBar = nullptr);
  // Re-lays out the row for a new dock bar client rectangle (type 2 for a width change, 6 for
  // a height change, -1 for a bar shown; bExpand when the dock bar grew).
  virtual void RepositionBars(const CRect& rectNewClient, int nType, BOOL bExpand, int nAmount);
  virtual BOOL IsEmpty() const { return m_lstControlBars.IsEmpty(); }
  virtual void UpdateVisibleState(BOOL bDelay);
  virtual void SetVisible(BOOL bVisible, BOOL bDelay = FALSE);
  virtual BOOL ReplaceControlBar(CKitControlBar* pBarOld, CKitControlBar* pBarNew);
  virtual BOOL ShowBar(CKitControlBar* pBar, BOOL bShow, BOOL bDelay = FALSE);
  virtual void OnInsertControlBar(CKitControlBar* /*pBar*/) {}
  virtual BOOL IsVisible() const { return m_bVisible; }
  // The row's length less the lengths of its present bars (their virtual rectangles with
  // bUseVirtualRect); negative when the row overflows.
  virtual int GetFreeLength(BOOL bUseVirtualRect = FALSE);
  virtual BOOL IsExclusiveRow() const;
  virtual void InsertBarByPosition(CKitControlBar* pBar);

  // ---- Non-virtual operations ----
  BOOL IsHorizontal() const { return (m_dwRowAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
  CRect GetRowRect() const;            // screen
  CRect ScreenToRowClient() const;     // the row in dock bar client coordinates
  void ScreenToDockBarClient(CRect& rect) const;
  // With bRestore every present bar (but pSkip) moves back along to its virtual rectangle;
  // without, every bar takes its virtual rectangle from its window.
  void SyncVirtualRects(BOOL bRestore, CKitControlBar* pSkip = nullptr);
  // Gives the row's free length to the present bars in list order, then fits them.
  void RedistributeFreeSpace();
  void FitAfterDockBarResize();
  // Moves a bar along the row during a drag; with bSwap a bar dragged over more than half of
  // its neighbour changes places with it. Placements go into the deferral handle when given.
  void MoveBarInRow(CKitControlBar* pBar, int dx, int dy, BOOL bSwap, HDWP& hdwp);
  CKitControlBar* GetFirstVisibleBar(BOOL bFirst);
  int GetGapToRowEdge(CKitControlBar* pBar, BOOL bLeading);
  int GetMaxBarThickness();
  void RedrawBars();
  void SetBarPosition(CKitControlBar* pBar, int nOffset);

  const CObList& GetControlBarList() const { return m_lstControlBars; }
  int GetBarCount() const { return m_lstControlBars.GetCount(); }
  int GetRowHeight() const { return m_nRowHeight; }
  int GetRowOffset() const { return m_nRowOffset; }
  CKitDockBar* GetDockBar() const { return m_pParentDockBar; }
  BOOL HasBar(CKitControlBar* pBar) const;
  void SetExtraSpace(int nExtraSpace, int nPlacement) {
    m_nExtraSpace = nExtraSpace;
    m_nExtraAlignment = nPlacement;
  }
  int GetExtraSpace() const { return m_nExtraSpace; }

 public:
  // While set, hidden bars take part in every computation (docking before another bar lays
  // out bars not yet shown).
  BOOL m_bCountHiddenBars = FALSE;

 protected:
  struct Slot {
    CKitControlBar* pBar;
    CRect rect;  // dock bar client coordinates
  };
  BOOL IsPresent(CKitControlBar* pBar) const;
  std::vector<Slot> PresentSlots() const;
  CRect BarRect(CKitControlBar* pBar) const;
  CRect RowRect() const;  // dock bar client coordinates, or the layout rectangle during RepositionBars
  int Lead(const CRect& r) const { return IsHorizontal() ? r.left : r.top; }
  int Trail(const CRect& r) const { return IsHorizontal() ? r.right : r.bottom; }
  int Length(const CRect& r) const { return IsHorizontal() ? r.Width() : r.Height(); }
  int Thickness(const CRect& r) const { return IsHorizontal() ? r.Height() : r.Width(); }
  void MoveAlong(CRect& r, int d) const {
    if (IsHorizontal()) r.OffsetRect(d, 0);
    else r.OffsetRect(0, d);
  }
  void SetLead(CRect& r, int nLead) const { MoveAlong(r, nLead - Lead(r)); }
  // Shrinks (negative) or grows a slot's bar; the slot follows the change of length.
  int StretchSlot(Slot& slot, int nChange);
  // Removes overlaps and keeps the slots inside the row (protruding only when they cannot
  // shrink enough), shrinking from the last when the row overflows.
  void FitSlots(std::vector<Slot>& slots, int nPivot);
  void Apply(const std::vector<Slot>& slots, HDWP& hdwp);
  void ResizeRowToThickestBar();
  void OffsetVirtualAlong(CKitControlBar* pBar, int nOffset);

  BOOL m_bVisible = TRUE;
  int m_nRowHeight;
  int m_nRowOffset;
  CObList m_lstControlBars{10};
  DWORD m_dwRowAlignment;
  CKitDockBar* m_pParentDockBar;
  int m_nExtraSpace = 0;
  int m_nExtraAlignment = 0;
  const CRect* m_pLayoutRect = nullptr;
};
