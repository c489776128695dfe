/*
 * Lays out and draws formula templates whose text slots stand in framed columns joined by arrows,
 * or in a single stack of boxes. Insertion asks for the counts and adds the slots, Remeasure sums
 * the slot sizes, LayoutChildren places the slots, and Draw works out the same positions again for
 * the lines. These steps must agree, so the column kinds share one set of measuring methods and
 * vary the virtual counts, slot indexes and gaps behind them. Measuring, placing and line drawing
 * stop when HasValidSlots fails, which keeps the index arithmetic within the slots that exist.
 */
#include "objects/formula/mapframe.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/paibanarea.h"
#include "model/styles.h"
#include "objects/formula/arithmeticslotareas.h"
#include "objects/formula/division.h"
#include "objects/formula/formuladialogs.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_One, CDrawObject_Formula)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_Two, CDrawObject_Formula_MapFrame_One)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_Two_Head, CDrawObject_Formula_MapFrame_Two)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_Three, CDrawObject_Formula_MapFrame_Two)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_Three_Head, CDrawObject_Formula_MapFrame_Two_Head)
IMPLEMENT_DYNCREATE(CDrawObject_Formula_MapFrame_VertRect, CDrawObject_Formula)

namespace {

// A caller that passes no size gets slots of size 240.
int MapFrameSizeOf(const int* pFontSize) { return pFontSize != nullptr ? *pFontSize : 240; }

// Null when the host engine has no services; the dialogs are then called with a null owner.
CWnd* OwnerOf(const CDrawObject& t) {
  const CDrawEngineServices* pServices = GetDrawEngineServices(t.FindHostEngine());
  return pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
}

}  // namespace

// ---- One column ----

int CDrawObject_Formula_MapFrame_One::GetObjectType() const { return 1900; }
int CDrawObject_Formula_MapFrame_One::GetSlotCountFor(int nRows) const { return nRows; }
int CDrawObject_Formula_MapFrame_One::GetSideMargin() const { return 100; }
int CDrawObject_Formula_MapFrame_One::GetFramePaddingY() const { return 100; }
int CDrawObject_Formula_MapFrame_One::GetFramePaddingX() const { return 300; }
int CDrawObject_Formula_MapFrame_One::GetColumnCount() const { return 1; }
// The integer division drops the head slots: with 5 rows the headed kinds hold 11 or 17 slots, and
// both 11 / 2 and 17 / 3 give 5. It would hide any other surplus as well, so HasValidSlots checks
// the count again.
int CDrawObject_Formula_MapFrame_One::GetRowCount() const { return GetSlotCount() / GetColumnCount(); }
int CDrawObject_Formula_MapFrame_One::GetColumnFirstSlot(int) const { return 0; }
int CDrawObject_Formula_MapFrame_One::GetColumnGap() const { return 0; }
int CDrawObject_Formula_MapFrame_One::GetHeadSlot(int) const { return -1; }

// The head's own width widens the gap, so a centred label keeps half of GetColumnGap free on each
// side: a gap of 500 and a head of 600 make 1100, with 250 left and right.
int CDrawObject_Formula_MapFrame_One::GetColumnGapWidth(int c) const {
  const int h = GetHeadSlot(c);
  return GetColumnGap() + (h >= 0 ? SlotWidth(h) : 0);
}

BOOL CDrawObject_Formula_MapFrame_One::HasValidSlots() const {
  const int n = GetRowCount();
  // The row count comes from the slots, so it is turned back into a slot count to find leftovers:
  // 7 slots in the two-column kind give 3 rows, which need 6, and are refused. The upper limit
  // also bounds the arrow arrays in Draw.
  if (n < 1 || n > MAP_FRAME_MAX_ROWS || GetSlotCount() != GetSlotCountFor(n)) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsCharSlot(i)) return FALSE;
  return TRUE;
}

BOOL CDrawObject_Formula_MapFrame_One::InitAfterInsert(const int* pFontSize) {
  int nCount = 3;
  int nShape = MAP_FRAME_STADIUM;
  // Both refusals come before the first AddSlot, so a dropped insertion adds no slots.
  if (!GetFormulaDialogs()->RunMapFrameCountDialog(OwnerOf(*this), nCount, nShape)) return FALSE;
  if (nCount < 1 || nCount > MAP_FRAME_MAX_ROWS) return FALSE;
  // Any answer but the ellipse becomes the stadium, so m_nShape holds one of the two known shapes.
  m_nShape = nShape == MAP_FRAME_ELLIPSE ? MAP_FRAME_ELLIPSE : MAP_FRAME_STADIUM;
  const int nSize = MapFrameSizeOf(pFontSize);
  // The row count is not kept in a member; GetRowCount recovers it from the number of slots added
  // here.
  for (int i = 0; i < GetSlotCountFor(nCount); ++i) AddSlot(TRUE, nSize);
  Remeasure();
  return TRUE;
}

// The tallest element of row i over all columns decides, so a row is level across the columns and
// its arrows run horizontally. Head slots are left out; HeadOverhang accounts for them.
int CDrawObject_Formula_MapFrame_One::RowHeight(int i) const {
  int h = 0;
  for (int c = 0; c < GetColumnCount(); ++c) h = std::max(h, SlotHeight(GetColumnFirstSlot(c) + i));
  return h;
}

int CDrawObject_Formula_MapFrame_One::ColumnWidth(int c) const {
  int w = 0;
  const int nFirst = GetColumnFirstSlot(c);
  for (int i = 0; i < GetRowCount(); ++i) w = std::max(w, SlotWidth(nFirst + i));
  return w;
}

// n rows have n - 1 gaps between them; the space above and below is added by Remeasure.
int CDrawObject_Formula_MapFrame_One::ContentHeight() const {
  const int n = GetRowCount();
  int h = GetTemplateGap() * (n - 1);
  for (int i = 0; i < n; ++i) h += RowHeight(i);
  return h;
}

int CDrawObject_Formula_MapFrame_One::AverageRowHeight() const {
  const int n = GetRowCount();
  if (n < 1) return 0;
  int h = 0;
  for (int i = 0; i < n; ++i) h += RowHeight(i);
  return h / n;
}

// Solves the ellipse equation for the half width that passes through (x, y) when the half height
// is f. For one element 1000 wide and 500 high, x is 1100, y is 450, f is 950 and g about 0.881,
// so the result is 1249 - 1100 = 149.
int CDrawObject_Formula_MapFrame_One::EllipsePad(int c) const {
  // The padding that lets the ellipse through the box's corners reach one average row beyond
  // the box at top and bottom.
  const double w = 2.0 * GetFramePaddingX() + ColumnWidth(c);
  const double h = 2.0 * GetFramePaddingY() + ContentHeight();
  const double x = GetFramePaddingX() + w / 2;
  const double y = GetFramePaddingY() + h / 2;
  const double f = AverageRowHeight() + y;
  const double g = std::sqrt(1.0 - y * y / (f * f));
  // Rows without height make f equal to y and g zero; this keeps the division below from running
  // with it.
  if (!(g > 0)) return 0;
  return static_cast<int>(x / g - x);
}

// The stadium uses the ellipse's padding too, so both shapes have the same measured size and slot
// positions.
int CDrawObject_Formula_MapFrame_One::FrameWidth(int c) const { return 2 * EllipsePad(c) + ColumnWidth(c); }

// Heads stand in the average row's height left free above the rows; this is what the tallest one
// needs beyond it. A head of 700 over rows averaging 500 gives 200, and lower heads give 0.
int CDrawObject_Formula_MapFrame_One::HeadOverhang() const {
  const int nAverage = AverageRowHeight();
  int nOver = 0;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int h = GetHeadSlot(c);
    if (h >= 0) nOver = std::max(nOver, SlotHeight(h) - nAverage);
  }
  return nOver;
}

int CDrawObject_Formula_MapFrame_One::Remeasure() {
  if (!HasValidSlots()) return 0;
  // Done before the sums, because the widths and paddings below are taken from the slots.
  for (int i = 0; i < GetSlotCount(); ++i) RaiseMinimumWidth(GetSlot(i), 2);
  const int k = GetColumnCount();
  LONG nWidth = 2 * GetSideMargin();
  for (int c = 0; c < k; ++c) nWidth += FrameWidth(c) + (c < k - 1 ? GetColumnGapWidth(c) : 0);
  // One average row is left free above the content and one below, where the rounded ends of the
  // frames go.
  const LONG nHeight = HeadOverhang() + 2 * AverageRowHeight() + ContentHeight();
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_MapFrame_One::LayoutChildren() {
  if (!HasValidSlots()) return;
  for (int i = 0; i < GetSlotCount(); ++i) RaiseMinimumWidth(GetSlot(i), 2);
  const int n = GetRowCount();
  const int k = GetColumnCount();
  // Top of the first row. It must match nRowsTop in GetArrows, or the arrows leave their rows.
  const int nTop = HeadOverhang() + AverageRowHeight();
  int x = GetSideMargin();
  for (int c = 0; c < k; ++c) {
    const int nFrame = FrameWidth(c);
    int y = nTop;
    for (int i = 0; i < n; ++i) {
      CPaibanArea* p = GetSlot(GetColumnFirstSlot(c) + i);
      // Each element is centred in its frame and in its row, so elements of unequal size share a
      // middle line.
      PlaceSlot(p, x + nFrame / 2 - p->m_nWidth / 2, y + RowHeight(i) / 2 - p->m_nHeight / 2);
      y += RowHeight(i) + GetTemplateGap();
    }
    const int h = GetHeadSlot(c);
    if (h >= 0) {
      CPaibanArea* p = GetSlot(h);
      // The head's bottom rests on the top of the first row. Since nTop is at least the tallest
      // head's height, its top does not fall above the template.
      PlaceSlot(p, x + nFrame + GetColumnGapWidth(c) / 2 - p->m_nWidth / 2, nTop - p->m_nHeight);
    }
    x += nFrame + GetColumnGapWidth(c);
  }
}

// Walks the columns as LayoutChildren does, but from the object's rectangle, and records one arrow
// per row for each gap. The three arrays must hold nMax entries each; arrows beyond that are
// dropped.
int CDrawObject_Formula_MapFrame_One::GetArrows(int* pX0, int* pX1, int* pY, int nMax) const {
  if (!HasValidSlots()) return 0;
  CRect rc;
  GetRect(rc);
  const int nRowsTop = rc.top + HeadOverhang() + AverageRowHeight();
  int nCount = 0;
  int x = rc.left + GetSideMargin();
  int nPrevRight = x;
  for (int c = 0; c < GetColumnCount(); ++c) {
    if (c > 0) {
      int y = nRowsTop;
      for (int i = 0; i < GetRowCount(); ++i) {
        if (nCount < nMax) {
          // Taking the ellipse padding off the frame's edge gives the edge of the widest element,
          // and the arrow keeps half the frame padding from it. With a frame ending at 1398, a
          // padding of 149 and the next frame at 2198, the arrow runs from 1399 to 2197.
          pX0[nCount] = nPrevRight - EllipsePad(c - 1) + GetFramePaddingX() / 2;
          pX1[nCount] = x + EllipsePad(c) - GetFramePaddingX() / 2;
          pY[nCount] = y + RowHeight(i) / 2;
          ++nCount;
        }
        y += RowHeight(i) + GetTemplateGap();
      }
    }
    nPrevRight = x + FrameWidth(c);
    x += FrameWidth(c) + GetColumnGapWidth(c);
  }
  return nCount;
}

void CDrawObject_Formula_MapFrame_One::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CDrawObject* pEngine = FindHostEngine();
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(25)));
  tagLineArrowStyle arrow;
  arrow.m_nStartShape = ARROW_NONE;
  arrow.m_nEndShape = ARROW_TRIANGLE;
  arrow.m_nEndLength = 150;
  arrow.m_nEndWidth = 150;
  arrow.m_crEndColor = m_crColor;
  // Three columns have two gaps, so 24 rows need at most 48 arrows.
  int x0[MAP_FRAME_MAX_ROWS * 2];
  int x1[MAP_FRAME_MAX_ROWS * 2];
  int y[MAP_FRAME_MAX_ROWS * 2];
  const int nArrows = GetArrows(x0, x1, y, MAP_FRAME_MAX_ROWS * 2);
  for (int i = 0; i < nArrows; ++i) {
    const CPoint a = DocToCanvas(x0[i], y[i]);
    const CPoint b = DocToCanvas(x1[i], y[i]);
    arrow.DrawLine(pGraphics, &pen, a.x, a.y, b.x, b.y, pEngine);
  }
  CRect rc;
  GetRect(rc);
  // The frames start below the overhang, so only heads taller than an average row rise above them.
  const int nFrameTop = rc.top + HeadOverhang();
  int x = rc.left + GetSideMargin();
  for (int c = 0; c < GetColumnCount(); ++c) {
    const CPoint a = DocToCanvas(x, nFrameTop);
    const CPoint b = DocToCanvas(x + FrameWidth(c), rc.bottom);
    const int w = b.x - a.x;
    const int h = b.y - a.y;
    // A frame wider than high has no room for two half circles of its full width, so it is drawn
    // as an ellipse whatever the shape.
    if (m_nShape == MAP_FRAME_ELLIPSE || w > h) {
      pGraphics->DrawEllipse(&pen, a.x, a.y, w, h);
    } else {
      // A vertical stadium: half circles as wide as the frame at top and bottom.
      pGraphics->DrawArc(&pen, a.x, a.y, w, w, 180.0f, 180.0f);
      pGraphics->DrawArc(&pen, a.x, b.y - w, w, w, 0.0f, 180.0f);
      // The straight sides join the centres of the two arcs and shrink to nothing when w equals h.
      pGraphics->DrawLine(&pen, a.x, a.y + w / 2, a.x, b.y - w / 2);
      pGraphics->DrawLine(&pen, b.x, a.y + w / 2, b.x, b.y - w / 2);
    }
    x += FrameWidth(c) + GetColumnGapWidth(c);
  }
}

void CDrawObject_Formula_MapFrame_One::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Formula::CopyFrom(pSource);
  // A source that is not a map frame has no shape to give, and the present one stays.
  if (const auto* p = dynamic_cast<const CDrawObject_Formula_MapFrame_One*>(pSource)) m_nShape = p->m_nShape;
}

BOOL CDrawObject_Formula_MapFrame_One::IsEqual(const CDrawObject* pOther) const {
  const auto* p = dynamic_cast<const CDrawObject_Formula_MapFrame_One*>(pOther);
  return p != nullptr && p->m_nShape == m_nShape && CDrawObject_Formula::IsEqual(pOther);
}

void CDrawObject_Formula_MapFrame_One::Save(CFile* pFile) const {
  CDrawObject_Formula::Save(pFile);
  // The default shape writes nothing beyond the template body, as files always held.
  if (m_nShape == MAP_FRAME_STADIUM) return;
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, MAP_FRAME_SHAPE_CHUNK, 1);
  CChunkWriter::WriteU8(pFile, m_nShape);
  chunk.EndChunk();
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula_MapFrame_One::Load(CFile* pFile) {
  CDrawObject_Formula::Load(pFile);
  // Set before the early return, so a file without a stored shape yields the default and not the
  // object's earlier shape.
  m_nShape = MAP_FRAME_STADIUM;
  // A second list follows only where the object's payload goes on after the template body.
  if (CChunkReader::GetRemaining(pFile) < 2) return;
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  while (reader.NextChunk(pFile, nTag, nLength)) {
    if (nTag != MAP_FRAME_SHAPE_CHUNK) {
      // A foreign chunk is flagged and passed over; it does not fail the load.
      g_bUnknownContent = 1;
      continue;
    }
    if (nLength < 1) ThrowChunkFileError(FILE_ERROR_DAMAGED);
    const BYTE nShape = CChunkReader::ReadU8(pFile);
    // An unknown shape value loads as the stadium, as it does at insertion.
    m_nShape = nShape == MAP_FRAME_ELLIPSE ? MAP_FRAME_ELLIPSE : MAP_FRAME_STADIUM;
  }
}

// ---- Two and three columns ----

int CDrawObject_Formula_MapFrame_Two::GetObjectType() const { return 1901; }
int CDrawObject_Formula_MapFrame_Two::GetSlotCountFor(int nRows) const { return 2 * nRows; }
int CDrawObject_Formula_MapFrame_Two::GetColumnCount() const { return 2; }
// Columns follow each other without heads: with 5 rows they start at slots 0, 5 and 10. A column
// outside the range gives -1.
int CDrawObject_Formula_MapFrame_Two::GetColumnFirstSlot(int c) const {
  return c >= 0 && c < GetColumnCount() ? c * GetRowCount() : -1;
}
int CDrawObject_Formula_MapFrame_Two::GetColumnGap() const { return 800; }

int CDrawObject_Formula_MapFrame_Two_Head::GetObjectType() const { return 1902; }
int CDrawObject_Formula_MapFrame_Two_Head::GetSlotCountFor(int nRows) const { return 2 * nRows + 1; }
// Each column is followed by one head, hence the step of rows + 1: with 5 rows the columns start
// at 0, 6 and 12.
int CDrawObject_Formula_MapFrame_Two_Head::GetColumnFirstSlot(int c) const {
  return c >= 0 && c < GetColumnCount() ? c * (GetRowCount() + 1) : -1;
}
int CDrawObject_Formula_MapFrame_Two_Head::GetColumnGap() const { return 500; }
// The slot just before the next column's first: 5 and 11 with 5 rows. The last column has no gap
// after it and gives -1, which callers take as no head.
int CDrawObject_Formula_MapFrame_Two_Head::GetHeadSlot(int c) const {
  return c >= 0 && c < GetColumnCount() - 1 ? (GetRowCount() + 1) * (c + 1) - 1 : -1;
}

int CDrawObject_Formula_MapFrame_Three::GetObjectType() const { return 1903; }
int CDrawObject_Formula_MapFrame_Three::GetSlotCountFor(int nRows) const { return 3 * nRows; }
int CDrawObject_Formula_MapFrame_Three::GetColumnCount() const { return 3; }

int CDrawObject_Formula_MapFrame_Three_Head::GetObjectType() const { return 1904; }
int CDrawObject_Formula_MapFrame_Three_Head::GetSlotCountFor(int nRows) const { return 3 * nRows + 2; }
int CDrawObject_Formula_MapFrame_Three_Head::GetColumnCount() const { return 3; }

// ---- Box column ----

int CDrawObject_Formula_MapFrame_VertRect::GetObjectType() const { return 1910; }
int CDrawObject_Formula_MapFrame_VertRect::GetFrameInset() const { return 100; }
int CDrawObject_Formula_MapFrame_VertRect::GetCellPaddingY() const { return 300; }
int CDrawObject_Formula_MapFrame_VertRect::GetCellPaddingX() const { return 300; }

BOOL CDrawObject_Formula_MapFrame_VertRect::HasValidSlots() const {
  if (GetSlotCount() < 1 || GetSlotCount() > BOX_COLUMN_MAX_BOXES) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!IsSlotOfType(i, FORMULA_ARITHMETIC_CHAR_AREA_TYPE_ID)) return FALSE;
  return TRUE;
}

BOOL CDrawObject_Formula_MapFrame_VertRect::InitAfterInsert(const int* pFontSize) {
  const int n = GetFormulaDialogs()->AskCountByStringId(OwnerOf(*this), IDS_STEP_COUNT_TITLE, IDS_STEP_COUNT_PROMPT, 1,
                                                        BOX_COLUMN_MAX_BOXES, 3);
  if (n < 1 || n > BOX_COLUMN_MAX_BOXES) return FALSE;
  const int nSize = MapFrameSizeOf(pFontSize);
  // The slots must be of the type HasValidSlots asks for; with another one the column would be
  // neither measured nor drawn.
  for (int i = 0; i < n; ++i) AppendSlot(new CFormulaArithmeticCharPaibanArea(this), nSize);
  Remeasure();
  return TRUE;
}

int CDrawObject_Formula_MapFrame_VertRect::Remeasure() {
  if (!HasValidSlots()) return 0;
  int nWidth = 2 * GetFrameInset();
  int nHeight = 0;
  for (int i = 0; i < GetSlotCount(); ++i) {
    RaiseMinimumWidth(GetSlot(i), 2);
    // The cell padding is counted from the template's edge, not from the frame line, which lies
    // GetFrameInset further in: 300 - 100 leaves 200 between the line and the widest slot.
    nWidth = std::max(nWidth, SlotWidth(i) + 2 * GetCellPaddingX());
    nHeight += SlotHeight(i) + 2 * GetCellPaddingY();
  }
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_MapFrame_VertRect::LayoutChildren() {
  if (!HasValidSlots()) return;
  // Each box is its slot plus a padding above and below, so the step between slots holds two
  // paddings. Slots of 500 and 400 start at 300 and 1400, and the line between their boxes is at
  // 1100.
  int y = GetCellPaddingY();
  for (int i = 0; i < GetSlotCount(); ++i) {
    CPaibanArea* p = GetSlot(i);
    RaiseMinimumWidth(p, 2);
    PlaceSlot(p, m_nWidth / 2 - p->m_nWidth / 2, y);
    y += p->m_nHeight + 2 * GetCellPaddingY();
  }
}

void CDrawObject_Formula_MapFrame_VertRect::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  CDrawObject_Formula::Draw(pGraphics, nFlags);
  if (!HasValidSlots()) return;
  CRect rc;
  GetRect(rc);
  const int nLeft = rc.left + GetFrameInset();
  const int nRight = rc.right - GetFrameInset();
  const CPoint a = DocToCanvas(nLeft, rc.top);
  const CPoint b = DocToCanvas(nRight, rc.bottom);
  Gdiplus::Pen outer(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(50)));
  pGraphics->DrawRectangle(&outer, a.x, a.y, b.x - a.x, b.y - a.y);
  int y = rc.top;
  // Lines go only between boxes, one fewer than the slots; the outer rectangle closes the last
  // box.
  for (int i = 0; i + 1 < GetSlotCount(); ++i) {
    y += SlotHeight(i) + 2 * GetCellPaddingY();
    DrawGlyphLine(pGraphics, nLeft, y, nRight, y);
  }
}
