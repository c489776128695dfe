/*
 * Turns a mouse stroke into a curve's points, then draws, hit-tests and fills it. ResizeTo appends
 * offsets to a buffer that all curves share, and Recompute drains it into the object's own points
 * with the last position moved to index 1. Drawing and region code therefore puts stored points
 * back in order through GetStrokeOrder. The visible line is a polyline, while hit tests and
 * regions use a closed spline. Draw picks the stroke buffer, the eraser record or the stored
 * points by the drag in progress.
 */
#include "objects/shapes/curve.h"

#include <algorithm>

#include "model/drawcontext.h"
#include "objects/shapes/curvedraw.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Basic_Curve, CDrawObject_Basic_PureLine_NoHotJoin)

std::vector<tagCurveEraserRow> g_CurveEraserRecord;

namespace {

std::vector<POINT>& Stroke() {
  static std::vector<POINT> s_stroke;
  return s_stroke;
}

bool IsErased(const POINT& p) { return p.x == CURVE_ERASED || p.y == CURVE_ERASED; }

// The closed cardinal curve through the points.
void AddClosedCurve(Gdiplus::GraphicsPath* pPath, const std::vector<POINT>& pts) {
  std::vector<Gdiplus::Point> gp(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) gp[i] = Gdiplus::Point(pts[i].x, pts[i].y);
  // AddCurve makes an open spline, and CloseFigure joins its end to its start with a straight
  // edge, which gives the stroke an inside to hit or fill.
  if (gp.size() >= 2) pPath->AddCurve(gp.data(), (INT)gp.size());
  pPath->CloseFigure();
}

void DrawPolyline(Gdiplus::Graphics* g, Gdiplus::Pen* pen, const POINT* p, int n) {
  if (n < 2) return;
  std::vector<Gdiplus::PointF> gp(n);
  for (int i = 0; i < n; ++i) gp[i] = Gdiplus::PointF((Gdiplus::REAL)p[i].x, (Gdiplus::REAL)p[i].y);
  DrawVisibleCurve(g, pen, gp.data(), n, FALSE);
}

}  // namespace

const std::vector<POINT>& GetCurveStroke() { return Stroke(); }

void ClearCurveStroke() { Stroke().clear(); }

int CountErasedCurvePoints(const std::vector<tagCurveEraserRow>& record, std::vector<BYTE>* pMarks, int nRow) {
  if (pMarks != nullptr) pMarks->clear();
  if (nRow < 0 || nRow >= (int)record.size()) return 0;
  const std::vector<POINT>& p = record[nRow].m_arrPoints;
  const int n = (int)p.size();
  std::vector<BYTE> marks(n, 0);
  int nOut = 0;
  for (int i = 0; i < n; ++i) {
    // Neighbours are judged by their coordinates, not by marks already set. A row of kept, erased,
    // kept, kept gets the marks 1, 1, 0, 0 and the answer 2.
    const bool bBefore = i > 0 && !IsErased(p[i - 1]);
    const bool bAfter = i + 1 < n && !IsErased(p[i + 1]);
    marks[i] = IsErased(p[i]) || (!bBefore && !bAfter) ? 1 : 0;
    nOut += marks[i];
  }
  if (pMarks != nullptr) pMarks->swap(marks);
  return nOut;
}

CDrawObject_Basic_Curve::CDrawObject_Basic_Curve() : CDrawObject_Basic_PureLine_NoHotJoin(2, 4000, 0) {}

CDrawObject_Basic_Curve::~CDrawObject_Basic_Curve() {
  ClearCurveStroke();
  // Rows hold plain pointers, so those of a dying curve must go with it. erase already answers the
  // next row, hence no step forward after it.
  for (auto it = g_CurveEraserRecord.begin(); it != g_CurveEraserRecord.end();) {
    it = it->m_pCurve == this ? g_CurveEraserRecord.erase(it) : it + 1;
  }
}

int CDrawObject_Basic_Curve::GetObjectType() const { return SHAPE_TYPE_CURVE; }

BOOL CDrawObject_Basic_Curve::CanSnapToKeyPoints() const { return TRUE; }

void CDrawObject_Basic_Curve::MoveHandle(CDragState&, int, int) {}

void CDrawObject_Basic_Curve::ResizeTo(CDragState& drag, int nWidth, int nHeight) {
  CDrawObject_Basic_PureLine_NoHotJoin::ResizeTo(drag, nWidth, nHeight);
  std::vector<POINT>& s = Stroke();
  if (!s.empty() && s.back().x == nWidth && s.back().y == nHeight) return;
  s.push_back(POINT{nWidth, nHeight});
}

void CDrawObject_Basic_Curve::Recompute() {
  std::vector<POINT>& s = Stroke();
  if (s.empty() || m_pWorkPoints == nullptr || m_nPointCount < 1) return;
  const int N = (int)s.size();
  // Long strokes keep every step-th position.
  const int step = N > CURVE_MAX_POINTS - 1 ? N / CURVE_MAX_POINTS + 1 : 1;
  // 20000 positions give step 3 and 6666 points. The lower bound of 2 gives a stroke of a single
  // position both a start and an end.
  const int n = std::clamp(N / step, 2, (int)CURVE_MAX_POINTS);
  const POINT start = m_pWorkPoints[0];
  std::vector<POINT> pts(n);
  pts[0] = start;
  pts[1] = POINT{start.x + s.back().x, start.y + s.back().y};
  // s[0] is left out because the start stands in its place. Five offsets become start, s[4], s[1],
  // s[2], s[3].
  for (int k = 1; k <= n - 2; ++k) pts[k + 1] = POINT{start.x + s[(size_t)k * step].x, start.y + s[(size_t)k * step].y};
  // s refers to the shared buffer, so it is emptied only once pts is filled. A further Recompute
  // then returns early and leaves the points alone.
  s.clear();
  if (n != m_nPointCount) SetPointCount(n);
  std::copy(pts.begin(), pts.end(), m_pWorkPoints);
  ApplyAbsolutePoints();
}

int CDrawObject_Basic_Curve::GetStrokeOrder(const POINT* pPoints, POINT* pOut) const {
  if (pPoints == nullptr || pOut == nullptr) return 0;
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  if (n < 2) {
    std::copy(pPoints, pPoints + n, pOut);
    return n;
  }
  // Five points come out as 0, 2, 3, 4, 1. pOut must not be the same array as pPoints, because
  // writing slot 1 would destroy the end point before it is read.
  pOut[0] = pPoints[0];
  for (int i = 2; i < n; ++i) pOut[i - 1] = pPoints[i];
  pOut[n - 1] = pPoints[1];
  return n;
}

std::vector<POINT> CDrawObject_Basic_Curve::StrokeOrdered(const POINT* pPoints) const {
  std::vector<POINT> out(std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS));
  out.resize(GetStrokeOrder(pPoints, out.data()));
  return out;
}

int CDrawObject_Basic_Curve::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::min<int>(m_nPointCount, 2);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

BOOL CDrawObject_Basic_Curve::HitTest(int x, int y) const {
  if (!HasDefinedPoints() || m_nPointCount < 2) return FALSE;
  CRect rc;
  GetRect(rc);
  const int n = std::min<int>(m_nPointCount, GEOMETRY_MAX_POINTS);
  std::vector<POINT> dev(n);
  for (int i = 0; i < n; ++i) dev[i] = DocToCanvasPoint(m_pPoints[i].x + rc.left, m_pPoints[i].y + rc.top);
  Gdiplus::GraphicsPath path;
  AddClosedCurve(&path, StrokeOrdered(dev.data()));
  return path.IsVisible(x, y);
}

void CDrawObject_Basic_Curve::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  Gdiplus::GraphicsPath path;
  AddClosedCurve(&path, StrokeOrdered(pPoints));
  Gdiplus::Region region(&path);
  // GetHRGN hands over a handle that its receiver must delete; Attach passes that duty to pRgn.
  if (HRGN h = region.GetHRGN(nullptr)) pRgn->Attach(h);
}

int CDrawObject_Basic_Curve::CreateFillRegion(CRgn* pRgn, const POINT* pPoints, BOOL bFlag) {
  CreateOutlineRegion(pRgn, pPoints);
  return bFlag ? RGN_DIFF : RGN_AND;
}

BOOL CDrawObject_Basic_Curve::IsOutsideOutline(int x, int y) { return CGeometryObject::IsOutsideOutline(x, y); }

void CDrawObject_Basic_Curve::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 2) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  pen.Get()->SetLineJoin(Gdiplus::LineJoinRound);
  pen.Get()->SetStartCap(Gdiplus::LineCapRound);
  pen.Get()->SetEndCap(Gdiplus::LineCapRound);
  const std::vector<POINT>& s = Stroke();
  const int nDragHandle = GetDrawnDragState(FindHostEngine()).m_nHandle;
  // The buffer does not say whose stroke it holds, so the selected or pending test keeps other
  // curves from drawing it as theirs.
  if (nDragHandle == DRAG_HANDLE_SCALE_ALL && (IsSelectedObject() || IsPendingObject())) {
    // Being recorded: the stroke so far from the start.
    if (s.size() < 2) return;
    std::vector<POINT> pts(s.size());
    for (size_t i = 0; i < s.size(); ++i)
      pts[i] = POINT{pPoints[0].x + ToPixels(s[i].x), pPoints[0].y + ToPixels(s[i].y)};
    DrawPolyline(pGraphics, pen.Get(), pts.data(), (int)pts.size());
    return;
  }
  if (nDragHandle == DRAG_HANDLE_CURVE_ERASER) {
    for (size_t r = 0; r < g_CurveEraserRecord.size(); ++r) {
      if (g_CurveEraserRecord[r].m_pCurve != this) continue;
      // The record holds canvas pixels; the points drawn here may be relative to a centre.
      CRect rc;
      GetRect(rc);
      // The shift is measured from stored point 0, since the row's own first point may be wiped
      // out. If it lies at canvas (300, 200) and is to be drawn at (-50, -20), the shift is (-350,
      // -220), and a row point (310, 205) lands at (-40, -15). The row is copied, so the record
      // itself stays in canvas pixels.
      const CPoint first = DocToCanvasPoint(m_pPoints[0].x + rc.left, m_pPoints[0].y + rc.top);
      const LONG ox = pPoints[0].x - first.x, oy = pPoints[0].y - first.y;
      std::vector<POINT> row = g_CurveEraserRecord[r].m_arrPoints;
      std::vector<BYTE> marks;
      CountErasedCurvePoints(g_CurveEraserRecord, &marks, (int)r);
      for (size_t i = 0; i < row.size(); ++i) {
        if (marks[i] != 0) continue;
        row[i].x += ox;
        row[i].y += oy;
      }
      // Every run of kept points is a polyline of its own.
      for (size_t i = 0; i < row.size();) {
        if (marks[i] != 0) {
          ++i;
          continue;
        }
        size_t j = i;
        while (j < row.size() && marks[j] == 0) ++j;
        DrawPolyline(pGraphics, pen.Get(), row.data() + i, (int)(j - i));
        i = j;
      }
      // Leaving here keeps the whole curve from being drawn over its gaps. A curve without a row
      // goes on to the normal drawing below.
      return;
    }
  }
  const std::vector<POINT> ordered = StrokeOrdered(pPoints);
  DrawPolyline(pGraphics, pen.Get(), ordered.data(), (int)ordered.size());
}
