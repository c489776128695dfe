/*
 * Draws a chemical bond between two points and handles its stored chunk, its property page and its
 * dragging. Draw cuts the joined labels out of the clip, turns the canvas so that x runs along the
 * bond, and hands DrawKind only the length in pixels, so each kind is drawn as if the bond were
 * horizontal. The style byte and the three measures, filled by a preset, the chunk or the page,
 * choose the figure and size its parts; what a measure means depends on the kind. Dragging changes
 * the working points, and the snap looks up the figure's hot joins to see whether an end is tied
 * to another bond.
 */
#include "objects/chemistry/bond.h"

#include <algorithm>
#include <cmath>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/moleculaformula.h"
#include "platform/core/mathconst.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Bond, CDrawObject_Basic_PureLine)

namespace {

// Most strokes, dots or waves one bond draws where they can show: a bond far larger than the
// window at a high zoom still draws in bounded time.
constexpr int kBondMaxRepeats = 4000;
// Dash code of the dashed bond kinds' pen, and of a line style that draws no line.
constexpr DWORD kBondDashCode = 1;
constexpr DWORD kBondNoLineDash = 5;

// The cap comes before the cast because the measures are stored in 16 bits: 65536 would otherwise
// wrap to 0, whereas here it becomes 65535.
WORD BondMeasureFromPage(double dMillimetres) {
  return (WORD)std::min<DWORD>(BondLengthFromPage(dMillimetres), 0xFFFF);
}

// The label of a hot join's other side, when this bond is one side and a label the other.
const CDrawObject_Chemistry_Molecula_Formula* JoinedLabel(const CHotJoin& join, const CGeometryObject* pBond) {
  // A join that does not involve the bond gives null here, and the cast passes null on, so callers
  // need a single test for both cases.
  const CGeometryObject* pOther = join.m_pFirst == pBond    ? join.m_pSecond
                                  : join.m_pSecond == pBond ? join.m_pFirst
                                                            : nullptr;
  return dynamic_cast<const CDrawObject_Chemistry_Molecula_Formula*>(pOther);
}

}  // namespace

CDrawObject_Chemistry_Bond::CDrawObject_Chemistry_Bond() : CDrawObject_Basic_PureLine(2, BOND_NEW_LENGTH, 0) {
  m_LineStyle.m_nWidth = BOND_NEW_LINE_WIDTH;
}

int CDrawObject_Chemistry_Bond::GetObjectType() const { return BOND_TYPE_ID; }

// Either array may be null; the count is returned regardless.
int CDrawObject_Chemistry_Bond::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyChemistryBond");
  if (pCaptionIds != nullptr) pCaptionIds[0] = BOND_PAGE_CAPTION;
  return 1;
}

// The reads must follow the order in which SaveProperties writes. The style byte is taken as it
// comes, and DrawKind draws nothing for a value of 36 or more.
int CDrawObject_Chemistry_Bond::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != BOND_CHUNK) return CDrawObject_Basic_PureLine::LoadProperty(pFile, nTag, nLength);
  m_nStyle = CChunkReader::ReadU8(pFile);
  m_nMeasure1 = CChunkReader::ReadU16(pFile);
  m_nMeasure2 = CChunkReader::ReadU16(pFile);
  m_nMeasure3 = CChunkReader::ReadU16(pFile);
  return 1;
}

void CDrawObject_Chemistry_Bond::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureLine::SaveProperties(pFile);
  CChunkWriter chunk;
  // The length is one style byte plus three two-byte measures, 1 + 3 x 2 = 7, and has to change
  // with the fields written below.
  chunk.BeginChunk(pFile, BOND_CHUNK, 7);
  CChunkWriter::WriteU8(pFile, m_nStyle);
  for (WORD n : {m_nMeasure1, m_nMeasure2, m_nMeasure3}) CChunkWriter::WriteU16(pFile, n);
}

void CDrawObject_Chemistry_Bond::GetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return;
  auto* p = PropertyPageRecord<CBondPageRecord>(pPage);
  if (p == nullptr) return;
  p->m_crColor = m_LineStyle.m_crColor;
  p->m_dValue1 = BondLengthToPage(m_LineStyle.m_nWidth);
  // The page knows only rounded or not, so every non-zero join shows as ticked; SetPropertyData
  // keeps the exact join while the box stays ticked.
  p->m_bRounded = m_LineStyle.m_nJoin != 0 ? 1 : 0;
  p->m_nKind = BondKindOfByte(m_nStyle);
  p->m_bReversed = BondReversedOfByte(m_nStyle);
  p->m_dValue2 = BondLengthToPage(m_nMeasure1);
  p->m_dValue3 = BondLengthToPage(m_nMeasure2);
  p->m_dValue4 = BondLengthToPage(m_nMeasure3);
}

int CDrawObject_Chemistry_Bond::SetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return TRUE;
  auto* p = PropertyPageRecord<CBondPageRecord>(pPage);
  if (p == nullptr) return TRUE;
  m_LineStyle.m_crColor = p->m_crColor;
  m_LineStyle.m_nWidth = BondMeasureFromPage(p->m_dValue1);
  // Ticked keeps a join the line page chose; unticked is the plain join.
  if (p->m_bRounded == 0)
    m_LineStyle.m_nJoin = 0;
  else if (m_LineStyle.m_nJoin == 0)
    m_LineStyle.m_nJoin = 1;
  // A kind out of range leaves the whole style byte as it was, reverse bit included, while colour,
  // width and measures are still taken from the page.
  if (p->m_nKind >= 0 && p->m_nKind < BOND_KIND_COUNT) m_nStyle = BondKindByte(p->m_nKind, p->m_bReversed);
  m_nMeasure1 = BondMeasureFromPage(p->m_dValue2);
  m_nMeasure2 = BondMeasureFromPage(p->m_dValue3);
  m_nMeasure3 = BondMeasureFromPage(p->m_dValue4);
  return TRUE;
}

BOOL CDrawObject_Chemistry_Bond::CanRotateInCombo() const { return TRUE; }
BOOL CDrawObject_Chemistry_Bond::AllowsHotJoin() const { return FALSE; }

// Both sides of each join are tested, since the bond may be stored as the first or the second
// object. A join to a label, or of the bond to itself, does not count, and a bond outside a figure
// has no joined ends.
BOOL CDrawObject_Chemistry_Bond::IsEndJoinedToBond(int nEnd) const {
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr) return FALSE;
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CHotJoin& join = pFigure->GetHotJoin(j);
    const CGeometryObject* pOther = nullptr;
    if (join.m_pFirst == this && join.m_nFirstIndex == nEnd)
      pOther = join.m_pSecond;
    else if (join.m_pSecond == this && join.m_nSecondIndex == nEnd)
      pOther = join.m_pFirst;
    if (pOther != nullptr && pOther != this && dynamic_cast<const CDrawObject_Chemistry_Bond*>(pOther) != nullptr)
      return TRUE;
  }
  return FALSE;
}

void CDrawObject_Chemistry_Bond::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h >= m_nPointCount || m_pWorkPoints == nullptr) return;
  m_pWorkPoints[h].x += dx;
  m_pWorkPoints[h].y += dy;
  // The plain move above is final for points beyond the two ends and for a bond that is neither
  // selected nor pending; the rest only corrects a dragged end.
  if (h > 1 || m_nPointCount < 2 || (!IsSelectedObject() && !IsPendingObject())) return;
  const POINT o = m_pWorkPoints[1 - h];
  POINT& e = m_pWorkPoints[h];
  // Coinciding ends have no direction to snap, so the end stays where the move put it.
  if (o.x == e.x && o.y == e.y) return;
  const double a = AngleOfLine(o.x, o.y, e.x, e.y) * 180.0 / kPi;
  // Adding 0.5 before truncating rounds to the nearest step: 52 degrees gives 52 / 15 + 0.5 =
  // 3.97, cut to 3, so 45 degrees.
  const double aSnapped = std::trunc(a / (double)BOND_ANGLE_STEP + 0.5) * (double)BOND_ANGLE_STEP * kPi / 180.0;
  double dLength = 0;
  if ((GetKeyState(VK_SHIFT) & 0x8000) != 0) {
    dLength = std::max<double>(BOND_MIN_FREE_LENGTH, std::hypot((double)e.x - o.x, (double)e.y - o.y));
  } else {
    // This test is reached only without Shift; with Shift a joined end is snapped too.
    if (IsEndJoinedToBond(h)) return;
    // The length comes from m_pPoints, not from the working points this drag is changing, so
    // rounding in one step does not feed into the next.
    dLength = std::trunc(std::hypot((double)m_pPoints[1].x - m_pPoints[0].x, (double)m_pPoints[1].y - m_pPoints[0].y));
  }
  // The sine is negated because y grows downwards. From (1000, 1000) with length 600 at 45 degrees
  // the end lands at (1424, 576). The sum is made in 64 bits and clamped before it is stored as a
  // coordinate.
  e.x = ClampGeometryCoord((long long)o.x + (long long)(std::cos(aSnapped) * dLength));
  e.y = ClampGeometryCoord((long long)o.y + (long long)(-std::sin(aSnapped) * dLength));
  // The snapped end is no longer where dx and dy put it, so the drag's last point is set to its
  // actual canvas position.
  drag.m_ptLast = DocToCanvasPoint(e.x, e.y);
}

void CDrawObject_Chemistry_Bond::MoveVertex(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (h < 0 || h >= m_nPointCount || m_pWorkPoints == nullptr) return;
  CDrawObject_Basic_PureLine::MoveVertex(drag, dx, dy);
  if (h <= 1) SnapDraggedEndpoint(drag, h);
}

// ---- Drawing ----

void CDrawObject_Chemistry_Bond::ClipJoinedLabels(Gdiplus::Graphics* pGraphics) const {
  // The exclusions add up in the clip of the graphics and are not undone here; Draw restores the
  // state it saved before the call.
  CFigureGroupServices* pFigure = GetFigureServices(GetComboObject());
  if (pFigure == nullptr) return;
  // The label rectangles are canvas pixels: they are cut out with the plain canvas transform.
  CSavedTransform canvas(pGraphics);
  for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
    const CDrawObject_Chemistry_Molecula_Formula* pLabel = JoinedLabel(pFigure->GetHotJoin(j), this);
    if (pLabel == nullptr) continue;
    CRect rects[2];
    const int n = pLabel->GetLabelRects(&rects[0], &rects[1]);
    for (int i = 0; i < n; ++i)
      pGraphics->ExcludeClip(Gdiplus::Rect(rects[i].left, rects[i].top, rects[i].Width(), rects[i].Height()));
  }
}

void CDrawObject_Chemistry_Bond::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  const Gdiplus::GraphicsState state = pGraphics->Save();
  // The labels must be cut out before the transform along the bond is set, as their rectangles are
  // not in the bond's frame. Drag feedback skips this and may cross the text.
  if (!g_bDragFeedback) ClipJoinedLabels(pGraphics);
  {
    // x along the bond from its start, y turned with it.
    CSavedTransform along(pGraphics, pPoints[0].x, pPoints[0].y, pPoints[1].x, pPoints[1].y);
    const double dLength = std::hypot((double)pPoints[1].x - pPoints[0].x, (double)pPoints[1].y - pPoints[0].y);
    // The length is capped while still a double, so the conversion to int cannot overflow.
    DrawKind(pGraphics, (int)std::min(dLength, (double)GEOMETRY_COORD_LIMIT));
  }
  pGraphics->Restore(state);
}

void CDrawObject_Chemistry_Bond::DrawKind(Gdiplus::Graphics* g, int F) const {
  // Two style values per kind make 36 the first value without a kind; a loaded byte can be as high
  // as 255.
  if (m_nStyle >= BOND_STYLE_COUNT) return;
  const int nKind = GetKind();
  const BOOL bOdd = IsReversed();
  CDrawObject* pEngine = FindHostEngine();
  CStylePen pen(m_LineStyle, pEngine);
  tagLineStyle dashedStyle = m_LineStyle;
  dashedStyle.m_nDash = kBondDashCode;
  CStylePen dashed(dashedStyle, pEngine);
  Gdiplus::Pen* pPen = pen.Get();
  // The dashed style has overwritten the dash code, so a style that draws no line must be caught
  // here, or the dashed kinds would still show.
  Gdiplus::Pen* pDashed = m_LineStyle.m_nDash == kBondNoLineDash ? nullptr : dashed.Get();
  const int nWidth = m_LineStyle.m_nWidth;
  auto px = [this](double v) { return ToPixels((int)std::min(v, (double)GEOMETRY_COORD_LIMIT)); };
  auto line = [g](Gdiplus::Pen* p, int x1, int y1, int x2, int y2) {
    if (p != nullptr) g->DrawLine(p, x1, y1, x2, y2);
  };
  Gdiplus::SolidBrush brush{Gdiplus::Color(GetDisplayLineColor())};
  // The part of the bond's x range that can show (the visible clip in the bond's frame, a
  // margin for the parts' width): the repeated parts outside it are not drawn, so that a bond
  // far longer than the window draws in the time of what shows.
  double xSeenMin = -1e9, xSeenMax = 1e9;
  Gdiplus::RectF seen;
  // If the clip bounds are empty or cannot be read, the wide defaults stand and only the repeat
  // limit bounds the work.
  if (g->GetVisibleClipBounds(&seen) == Gdiplus::Ok && seen.Width > 0 && seen.Height > 0) {
    const double dMargin =
        4.0 + ToPixelsF(std::max<double>({(double)nWidth, (double)m_nMeasure1, (double)m_nMeasure2}));
    xSeenMin = seen.X - dMargin;
    xSeenMax = seen.X + seen.Width + dMargin;
  }
  // The steps j of 0 … k whose x = x0 + j × step (mirrored to F - x when bMirror) can show.
  auto seenSteps = [&](double x0, double step, int k, bool bMirror, int& jFirst, int& jLast) {
    // With x0 = 0, step 10, F = 1000 and 200 to 300 visible, steps 20 to 30 result; mirrored, the
    // range becomes 700 to 800 and the steps 70 to 80. When nothing shows, jFirst can exceed jLast
    // and the caller's loop does not run.
    double lo = xSeenMin, hi = xSeenMax;
    if (bMirror) {
      lo = F - xSeenMax;
      hi = F - xSeenMin;
    }
    jFirst = std::max(0, (int)std::floor(std::max(-1e9, (lo - x0) / step)));
    jLast = std::min(k, (int)std::ceil(std::min(1e9, (hi - x0) / step)));
  };

  // The main line.
  switch (nKind) {
    // Kinds 0, 3 and 9 consist of this line alone. Kinds missing here draw their entire figure in
    // the second switch.
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 9:
    case 10:
    case 11: line(nKind == 9 || nKind == 10 ? pDashed : pPen, 0, 0, F, 0); break;
    default: break;
  }
  switch (nKind) {
    case 1:
    case 2:
    case 10:
    case 11: {
      // The offset of the second line is a whole multiple of the line width, at least 50: width 25
      // and measure 200 give 25 x (2 + 1) = 75. The division is integral, so a measure of 250
      // gives 75 as well.
      const int N = px(std::max(50, nWidth * (m_nMeasure1 / 100 + 1)));
      // The main line's pen, but a dashed second line for kind 11.
      Gdiplus::Pen* pSecond = nKind == 10 || nKind == 11 ? pDashed : pPen;
      if (nKind == 2) {
        line(pSecond, 0, N, F, N);
        line(pSecond, 0, -N, F, -N);
      } else {
        const int y = bOdd ? -N : N;
        line(pSecond, 0, y, F, y);
      }
      break;
    }
    case 4: {
      // Measure 1 is the second line's width and measure 2 the clear gap in percent of it. Half of
      // each line's width is added to get from axis to axis: width 25 and measures 200 and 50 give
      // 100 + 12 + 100 = 212. The product is a double because two 16-bit measures can overflow an
      // int.
      const int X = px(std::trunc(m_nMeasure1 * (double)m_nMeasure2 / 100 + nWidth / 2 + m_nMeasure1 / 2));
      tagLineStyle second = m_LineStyle;
      second.m_nWidth = m_nMeasure1;
      CStylePen secondPen(second, pEngine);
      const int y = bOdd ? -X : X;
      line(secondPen.Get(), 0, y, F, y);
      break;
    }
    case 5: {
      // H is reached on both sides of the axis, so the arrowhead is twice measure 1 wide at its
      // base.
      const int L = px(m_nMeasure2), H = px(m_nMeasure1);
      const Gdiplus::Point tip = bOdd ? Gdiplus::Point(0, 0) : Gdiplus::Point(F, 0);
      const int xBase = bOdd ? L : F - L;
      const Gdiplus::Point head[3] = {tip, {xBase, H}, {xBase, -H}};
      g->FillPolygon(&brush, head, 3);
      break;
    }
    case 6:
    case 7: {
      // The filled wedge takes its base from the line width, the outlined one from measure 1,
      // leaving the line width for the pen.
      const int h = nKind == 6 ? px(nWidth / 2) : px(m_nMeasure1 / 2);
      const int xTip = bOdd ? F : 0, xBase = bOdd ? 0 : F;
      const Gdiplus::Point wedge[3] = {{xTip, 0}, {xBase, h}, {xBase, -h}};
      if (nKind == 6)
        g->FillPolygon(&brush, wedge, 3);
      else if (pPen != nullptr)
        g->DrawPolygon(pPen, wedge, 3);
      break;
    }
    case 8: {
      const int r = std::max(1, px(nWidth));
      const int s = px(m_nMeasure1);
      if (s < 1) {
        // Dots closer than a pixel: the row reads as its line.
        line(pPen, 0, 0, F, 0);
        break;
      }
      // Only whole steps fit, and the remainder is split between both ends: F = 105 and s = 10
      // give k = 10 and x0 = 2, so the dots run from 2 to 102.
      const int k = F / s;
      const int x0 = (F - k * s) / 2;
      int jFirst = 0, jLast = 0;
      seenSteps(x0, s, k, false, jFirst, jLast);
      jLast = std::min(jLast, jFirst + kBondMaxRepeats);
      for (int j = jFirst; j <= jLast; ++j) g->FillEllipse(&brush, x0 + j * s - r, -r, 2 * r, 2 * r);
      break;
    }
    case 12:
    case 13: {
      // The spacing is a percentage of the line width, 500 % of 25 being 125. It stays fractional,
      // because rounding it to whole pixels would add up over many strokes.
      const double s = ToPixelsF((double)m_nMeasure2 * nWidth / 100.0);
      if (!(s > 0.0)) break;  // no spacing, no strokes
      // Strokes of constant length look the same from either end, so kind 12 ignores the reverse
      // bit.
      const bool bMirror = nKind == 13 && bOdd;
      const int p = px(m_nMeasure1 / 2);
      const double H = ToPixelsF(m_nMeasure1 * 0.5);
      // Stroke j at x = trunc(j × s + 0.5): of constant length, or growing from the narrow end.
      auto stroke = [&](long long j) {
        int x = (int)std::trunc((double)j * s + 0.5);
        if (nKind == 12) {
          line(pPen, x, p, x, -p);
          return;
        }
        if (bMirror) x = F - x;
        // The half length grows in proportion to the distance from the narrow end: F = 300, s = 30
        // and H = 12 give 6 for stroke 5. From half a pixel up to one it is drawn as 1.
        const double h = F > 0 ? (double)j * s / F * H : 0;
        const int q = h < 0.5 ? 0 : h <= 1 ? 1 : (int)std::trunc(h);
        line(pPen, x, q, x, -q);
      };
      if (s >= 1.0) {
        const int k = (int)std::trunc(F / s);
        int jFirst = 0, jLast = 0;
        // The start of 0.5 matches the rounding inside stroke, so the visible range is worked out
        // from the same positions.
        seenSteps(0.5, s, k, bMirror, jFirst, jLast);
        jLast = std::min(jLast, jFirst + kBondMaxRepeats);
        for (int j = jFirst; j <= jLast; ++j) stroke(j);
        break;
      }
      // Strokes closer than a pixel: those on one pixel column cover each other, and the last
      // of them is the longest, so each column draws that one alone. They fill the bond.
      const long long k = (long long)std::min(std::trunc(F / s), 1e15);
      const long long xEnd = (long long)std::trunc((double)k * s + 0.5);
      double lo = xSeenMin, hi = xSeenMax;
      // Columns are counted from the narrow end, since stroke does the mirroring itself; the
      // visible range is therefore mirrored to match.
      if (bMirror) {
        lo = F - xSeenMax;
        hi = F - xSeenMin;
      }
      const long long xFirst = std::max(0LL, (long long)std::floor(std::max(-1e15, lo)));
      const long long xLast = std::min({xEnd, (long long)std::ceil(std::min(1e15, hi)), xFirst + kBondMaxRepeats});
      auto column = [&](long long j) { return (long long)std::trunc((double)j * s + 0.5); };
      for (long long x = xFirst; x <= xLast; ++x) {
        // This estimates the last stroke that rounds to column x: with s = 0.4 and x = 3, 3.5 /
        // 0.4 = 8.75 gives 8, at 3.7, while stroke 9 falls in column 4. The two loops then correct
        // any floating-point error by stepping to the exact neighbour.
        long long j = std::min(k, (long long)std::ceil((x + 0.5) / s) - 1);
        while (j > 0 && column(j) > x) --j;
        while (j < k && column(j + 1) <= x) ++j;
        if (j >= 0 && column(j) == x) stroke(j);
      }
      break;
    }
    case 14: {
      const int w = px(m_nMeasure1), a = px(m_nMeasure2 / 2);
      // Each half wave is w / 2 pixels wide in integers, so a w below 2 would give arcs of no
      // width and, at 0, a division by zero below.
      if (w < 2 || a <= 0 || pPen == nullptr) break;  // no wave narrower than two pixels
      const int k = F / w;
      int jFirst = 0, jLast = 0;
      seenSteps(0, w, k, false, jFirst, jLast);
      jLast = std::min(jLast, jFirst + kBondMaxRepeats);
      for (int j = jFirst; j <= jLast; ++j) {
        const int x = j * w;
        // The two arcs are half ellipses side by side; the opposite sweeps put the first above the
        // axis and the second below it.
        g->DrawArc(pPen, x, -a, w / 2, 2 * a, 180.0f, 180.0f);
        g->DrawArc(pPen, x + w / 2, -a, w / 2, 2 * a, 180.0f, -180.0f);
      }
      break;
    }
    case 15: {
      const int L = px(m_nMeasure1 / 2);
      line(pPen, 0, L, F, -L);
      line(pPen, 0, -L, F, L);
      break;
    }
    case 16:
    case 17: {
      line(pPen, 0, 0, F, 0);
      const int W = px(m_nMeasure1 / 2), O = px(m_nMeasure2 / 2), U = px(m_nMeasure3 / 2);
      // The upright stands at the middle of the bond, and the sign of U turns both arms towards
      // the end for kind 16 and towards the start for kind 17. W and O are separate, so the
      // bracket can reach further on one side of the line.
      const int m = F / 2, e = nKind == 16 ? m + U : m - U;
      const Gdiplus::Point bracket[4] = {{e, -W}, {m, -W}, {m, O}, {e, O}};
      if (pPen != nullptr) g->DrawLines(pPen, bracket, 4);
      break;
    }
    default: break;
  }
}

// ---- Presets ----

#define BOND_PRESET(Name, Style, Setup)                                         \
  IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_##Name, CDrawObject_Chemistry_Bond) \
  CDrawObject_Chemistry_##Name::CDrawObject_Chemistry_##Name() {                \
    m_nStyle = Style;                                                           \
    Setup;                                                                      \
  }                                                                             \
  int CDrawObject_Chemistry_##Name::GetObjectType() const { return ObjectTypeId::Chemistry_##Name; }
// The second argument is the style byte, so 26 means kind 13, not reversed. Each setup runs after
// the base constructor and replaces only what it names, the line width otherwise staying 25. The
// parentheses in the last preset keep its comma from splitting the macro argument.
BOND_PRESET(Bond2, 2, m_nMeasure1 = 200)
BOND_PRESET(Bond3, 4, m_nMeasure1 = 200)
BOND_PRESET(Bond4, 6, m_LineStyle.m_nWidth = 88)
BOND_PRESET(Bond5, 12, m_LineStyle.m_nWidth = 200)
BOND_PRESET(Bond6, 26, (m_nMeasure1 = 200, m_nMeasure2 = 500))
#undef BOND_PRESET
