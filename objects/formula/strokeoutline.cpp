#include "objects/formula/strokeoutline.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "objects/formula/strokeoutlinefile.h"
#include "platform/core/gbk.h"

namespace {

// A 16.16 value as pixels.
double FixedToDouble(const BYTE* p) {
  const WORD nFract = (WORD)(p[0] | (p[1] << 8));
  const short nValue = (short)(p[2] | (p[3] << 8));
  return nValue + nFract / 65536.0;
}

Gdiplus::PointF ReadPoint(const BYTE* p) { return Gdiplus::PointF((float)FixedToDouble(p), (float)FixedToDouble(p + 4)); }

DWORD ReadU32(const BYTE* p) { return (DWORD)p[0] | ((DWORD)p[1] << 8) | ((DWORD)p[2] << 16) | ((DWORD)p[3] << 24); }
WORD ReadU16(const BYTE* p) { return (WORD)(p[0] | (p[1] << 8)); }

Gdiplus::PointF Lerp(const Gdiplus::PointF& a, const Gdiplus::PointF& b, float t) {
  return Gdiplus::PointF(a.X + (b.X - a.X) * t, a.Y + (b.Y - a.Y) * t);
}

// The end point is taken by value: closing a contour passes its own first point, which the
// growing list may move.
void AddLine(std::vector<Gdiplus::PointF>& pts, const Gdiplus::PointF to) {
  const Gdiplus::PointF from = pts.back();
  pts.push_back(Lerp(from, to, 1.0f / 3));
  pts.push_back(Lerp(from, to, 2.0f / 3));
  pts.push_back(to);
}

// The quadratic piece from the current point over the control point, as the one cubic that
// draws the same curve.
void AddQuadratic(std::vector<Gdiplus::PointF>& pts, const Gdiplus::PointF ctrl, const Gdiplus::PointF to) {
  const Gdiplus::PointF from = pts.back();
  pts.push_back(Lerp(from, ctrl, 2.0f / 3));
  pts.push_back(Lerp(to, ctrl, 2.0f / 3));
  pts.push_back(to);
}

// The control polygon, with each cubic cut into a few chords: enough for areas, bounds and
// inside tests of whole contours.
std::vector<Gdiplus::PointF> Flatten(const std::vector<Gdiplus::PointF>& pts) {
  std::vector<Gdiplus::PointF> out;
  if (pts.empty()) return out;
  out.push_back(pts[0]);
  for (size_t i = 1; i + 2 < pts.size(); i += 3) {
    const Gdiplus::PointF &p0 = pts[i - 1], &p1 = pts[i], &p2 = pts[i + 1], &p3 = pts[i + 2];
    for (int k = 1; k <= 4; ++k) {
      const float t = k / 4.0f, u = 1 - t;
      out.push_back(Gdiplus::PointF(u * u * u * p0.X + 3 * u * u * t * p1.X + 3 * u * t * t * p2.X + t * t * t * p3.X,
                                    u * u * u * p0.Y + 3 * u * u * t * p1.Y + 3 * u * t * t * p2.Y + t * t * t * p3.Y));
    }
  }
  return out;
}

bool Inside(const std::vector<Gdiplus::PointF>& poly, const Gdiplus::PointF& pt) {
  bool bIn = false;
  for (size_t i = 0, j = poly.size() - 1; i < poly.size(); j = i++) {
    const Gdiplus::PointF &a = poly[i], &b = poly[j];
    if ((a.Y > pt.Y) != (b.Y > pt.Y) && pt.X < (b.X - a.X) * (pt.Y - a.Y) / (b.Y - a.Y) + a.X) bIn = !bIn;
  }
  return bIn;
}

}  // namespace

void CStrokeOutline::Clear() {
  m_Contours.clear();
  m_Strokes.clear();
  m_bFromFile = FALSE;
}

BOOL CStrokeOutline::Load(HDC hdc, UINT nChar) {
  Clear();
  m_Metrics = GLYPHMETRICS{};
  // Only a double-byte code has strokes: no single byte, no lead byte alone.
  if (nChar < 0x8140 || nChar > 0xFEFE || (nChar & 0xFF) < 0x40) return FALSE;
  // A code GBK gives no character for, or only a private-use one (the empty positions of the
  // hanzi rows), has no glyph of its own: the face would answer with its missing-glyph box.
  const char sz[3] = {(char)(nChar >> 8), (char)(nChar & 0xFF), 0};
  const std::u16string wide = GbkToUtf16(sz);
  if (wide.size() != 1 || wide[0] == 0xFFFD || (wide[0] >= 0xE000 && wide[0] <= 0xF8FF)) return FALSE;
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GLYPHMETRICS gm{};
  const DWORD nNeed = GetGlyphOutline(hdc, nChar, GGO_NATIVE, &gm, 0, nullptr, &identity);
  if (nNeed == GDI_ERROR || nNeed == 0 || nNeed > (1u << 24)) return FALSE;
  std::vector<BYTE> buffer(nNeed);
  if (GetGlyphOutline(hdc, nChar, GGO_NATIVE, &gm, nNeed, buffer.data(), &identity) != nNeed) return FALSE;
  if (!Parse(buffer.data(), nNeed)) return FALSE;
  m_Metrics = gm;
  return TRUE;
}

HFONT CStrokeOutline::CreateStrokeFont(int nHeight) {
  return CreateFontA(nHeight, 0, 0, 0, 400, 0, 0, 0, GB2312_CHARSET, OUT_STROKE_PRECIS, CLIP_STROKE_PRECIS,
                     DRAFT_QUALITY, VARIABLE_PITCH, "楷体_GB2312");
}

BOOL CStrokeOutline::LoadCharacter(const BYTE* pChar, int nHeight) {
  return LoadCharacter(pChar, nHeight, CStrokeOutlineFile::Installed());
}

BOOL CStrokeOutline::LoadFromOutlineFile(const CStrokeOutlineFile& file, UINT nChar, int nHeight) {
  Clear();
  m_Metrics = GLYPHMETRICS{};
  std::vector<StrokeSegments> strokes;
  if (nHeight <= 0 || !file.GetStrokes(nChar, strokes)) return FALSE;
  // The file's square is the font's cell: its 1024 units are the cell height in pixels.
  const float s = (float)nHeight / STROKE_OUTLINE_UNITS;
  for (const StrokeSegments& stroke : strokes) {
    tagContour contour;
    std::vector<Gdiplus::PointF>& pts = contour.points;
    auto at = [&](const tagStrokeSegment& seg, int k) { return Gdiplus::PointF(seg.x[k] * s, seg.y[k] * s); };
    pts.push_back(at(stroke[0], 0));
    for (size_t i = 1; i < stroke.size(); ++i) {
      const tagStrokeSegment& seg = stroke[i];
      if (seg.nKind == STROKE_SEGMENT_LINE) {
        AddLine(pts, at(seg, 0));
      } else if (seg.nKind == STROKE_SEGMENT_QUADRATIC) {
        AddQuadratic(pts, at(seg, 0), at(seg, 1));
      } else {
        pts.push_back(at(seg, 0));
        pts.push_back(at(seg, 1));
        pts.push_back(at(seg, 2));
      }
    }
    if (pts.back().X != pts[0].X || pts.back().Y != pts[0].Y) AddLine(pts, pts[0]);
    m_Contours.push_back(std::move(contour));
  }
  Measure();
  // Every stroke its own contour, in the file's order; none is a hole of another.
  double dLeft = 1e9, dRight = -1e9, dBottom = 1e9, dTop = -1e9;
  for (int i = 0; i < (int)m_Contours.size(); ++i) {
    tagStroke stroke;
    stroke.nOuter = i;
    m_Strokes.push_back(stroke);
    dLeft = std::min(dLeft, m_Contours[i].dLeft);
    dRight = std::max(dRight, m_Contours[i].dRight);
    dBottom = std::min(dBottom, m_Contours[i].dBottom);
    dTop = std::max(dTop, m_Contours[i].dTop);
  }
  // The black box as the face gives it: whole pixels around the strokes, the origin its top left.
  const LONG nLeft = (LONG)std::floor(dLeft), nTop = (LONG)std::ceil(dTop);
  m_Metrics.gmBlackBoxX = (UINT)std::max<LONG>(1, (LONG)std::ceil(dRight) - nLeft);
  m_Metrics.gmBlackBoxY = (UINT)std::max<LONG>(1, nTop - (LONG)std::floor(dBottom));
  m_Metrics.gmptGlyphOrigin.x = nLeft;
  m_Metrics.gmptGlyphOrigin.y = nTop;
  m_Metrics.gmCellIncX = (short)nHeight;
  m_bFromFile = TRUE;
  return TRUE;
}

BOOL CStrokeOutline::LoadCharacter(const BYTE* pChar, int nHeight, const CStrokeOutlineFile& file) {
  Clear();
  if (nHeight <= 0) return FALSE;
  if (LoadFromOutlineFile(file, (UINT)pChar[0] * 256 + pChar[1], nHeight)) return TRUE;
  HDC hdc = CreateCompatibleDC(nullptr);
  if (hdc == nullptr) return FALSE;
  HFONT hFont = CreateStrokeFont(nHeight);
  HGDIOBJ hOld = hFont != nullptr ? SelectObject(hdc, hFont) : nullptr;
  const BOOL bLoaded = hFont != nullptr && Load(hdc, (UINT)pChar[0] * 256 + pChar[1]);
  if (hOld != nullptr) SelectObject(hdc, hOld);
  if (hFont != nullptr) DeleteObject(hFont);
  DeleteDC(hdc);
  return bLoaded;
}

BOOL CStrokeOutline::Parse(const BYTE* pData, DWORD nSize) {
  Clear();
  const DWORD nHeader = 16, nRecordHead = 4, nPoint = 8;
  DWORD off = 0;
  while (off < nSize) {
    if (nSize - off < nHeader) return Clear(), FALSE;
    const DWORD cb = ReadU32(pData + off);
    if (cb < nHeader || cb > nSize - off || ReadU32(pData + off + 4) != TT_POLYGON_TYPE) return Clear(), FALSE;
    tagContour contour;
    std::vector<Gdiplus::PointF>& pts = contour.points;
    pts.push_back(ReadPoint(pData + off + 8));
    DWORD pos = off + nHeader;
    const DWORD end = off + cb;
    while (pos < end) {
      if (end - pos < nRecordHead) return Clear(), FALSE;
      const WORD nType = ReadU16(pData + pos), n = ReadU16(pData + pos + 2);
      if ((DWORD)n * nPoint > end - pos - nRecordHead) return Clear(), FALSE;
      const BYTE* p = pData + pos + nRecordHead;
      switch (nType) {
        case TT_PRIM_LINE:
          for (WORD i = 0; i < n; ++i) AddLine(pts, ReadPoint(p + i * nPoint));
          break;
        case TT_PRIM_QSPLINE:
          // All points but the last are off the curve; between two of them lies an on-curve
          // point midway.
          for (int i = 0; i + 1 < n; ++i) {
            const Gdiplus::PointF ctrl = ReadPoint(p + i * nPoint), next = ReadPoint(p + (i + 1) * nPoint);
            AddQuadratic(pts, ctrl, i + 2 < n ? Lerp(ctrl, next, 0.5f) : next);
          }
          break;
        case TT_PRIM_CSPLINE:
          for (int i = 0; i + 2 < n; i += 3) {
            pts.push_back(ReadPoint(p + i * nPoint));
            pts.push_back(ReadPoint(p + (i + 1) * nPoint));
            pts.push_back(ReadPoint(p + (i + 2) * nPoint));
          }
          break;
        default: return Clear(), FALSE;
      }
      pos += nRecordHead + n * nPoint;
    }
    // Closed back to the start.
    if (pts.size() > 1 && (pts.back().X != pts[0].X || pts.back().Y != pts[0].Y)) AddLine(pts, pts[0]);
    if (pts.size() >= 4) m_Contours.push_back(std::move(contour));
    off += cb;
  }
  Group();
  return TRUE;
}

void CStrokeOutline::Measure() {
  for (tagContour& c : m_Contours) {
    const std::vector<Gdiplus::PointF> poly = Flatten(c.points);
    double a = 0;
    c.dLeft = c.dRight = poly[0].X;
    c.dBottom = c.dTop = poly[0].Y;
    for (size_t k = 0; k < poly.size(); ++k) {
      const Gdiplus::PointF &p = poly[k], &q = poly[(k + 1) % poly.size()];
      a += (double)p.X * q.Y - (double)q.X * p.Y;
      c.dLeft = std::min<double>(c.dLeft, p.X);
      c.dRight = std::max<double>(c.dRight, p.X);
      c.dBottom = std::min<double>(c.dBottom, p.Y);
      c.dTop = std::max<double>(c.dTop, p.Y);
    }
    c.dArea = a / 2;
  }
}

void CStrokeOutline::Group() {
  Measure();
  const int n = (int)m_Contours.size();
  std::vector<std::vector<Gdiplus::PointF>> polys(n);
  int nLargest = -1;
  for (int i = 0; i < n; ++i) {
    polys[i] = Flatten(m_Contours[i].points);
    if (nLargest < 0 || std::fabs(m_Contours[i].dArea) > std::fabs(m_Contours[nLargest].dArea)) nLargest = i;
  }
  // The largest contour is an outer one: its winding is the outer winding. A contour of the
  // other winding that lies inside an outer contour is a hole of the smallest one holding it;
  // one inside none is drawn as a stroke anyway, so that nothing of the glyph is lost.
  std::vector<int> owner(n, -1);
  std::vector<bool> bOuter(n, true);
  if (nLargest >= 0) {
    const bool bPositive = m_Contours[nLargest].dArea > 0;
    for (int i = 0; i < n; ++i) {
      if ((m_Contours[i].dArea > 0) == bPositive) continue;
      for (int j = 0; j < n; ++j) {
        if (j == i || (m_Contours[j].dArea > 0) != bPositive) continue;
        if (std::fabs(m_Contours[j].dArea) <= std::fabs(m_Contours[i].dArea)) continue;
        if (!Inside(polys[j], polys[i][0])) continue;
        if (owner[i] < 0 || std::fabs(m_Contours[j].dArea) < std::fabs(m_Contours[owner[i]].dArea)) owner[i] = j;
      }
      if (owner[i] >= 0) bOuter[i] = false;
    }
  }
  std::vector<int> strokeOf(n, -1);
  for (int i = 0; i < n; ++i) {
    if (!bOuter[i]) continue;
    strokeOf[i] = (int)m_Strokes.size();
    tagStroke s;
    s.nOuter = i;
    m_Strokes.push_back(s);
  }
  for (int i = 0; i < n; ++i)
    if (!bOuter[i]) m_Strokes[strokeOf[owner[i]]].holes.push_back(i);
}

void CStrokeOutline::AddStrokeToPath(int i, Gdiplus::GraphicsPath& path, float fOffX, float fOffY) const {
  if (i < 0 || i >= GetStrokeCount()) return;
  auto add = [&](const tagContour& c) {
    std::vector<Gdiplus::PointF> pts(c.points.size());
    for (size_t k = 0; k < pts.size(); ++k) pts[k] = Gdiplus::PointF(c.points[k].X + fOffX, fOffY - c.points[k].Y);
    path.StartFigure();
    path.AddBeziers(pts.data(), (INT)pts.size());
    path.CloseFigure();
  };
  add(m_Contours[m_Strokes[i].nOuter]);
  for (int h : m_Strokes[i].holes) add(m_Contours[h]);
}
