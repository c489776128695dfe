#include "objects/shapes/grid.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/propertypagerecords.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNAMIC(CDrawObject_Basic_Grid, CDrawObject_Basic_PureRect)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Grid_FixCount, CDrawObject_Basic_Grid)
IMPLEMENT_DYNCREATE(CDrawObject_Basic_Grid_FixUnit, CDrawObject_Basic_Grid)

namespace {

// Millimetres of a total to 0.01 mm, to the nearest unit; 0 for nothing a frame can be.
long long TotalFromPage(double dMillimetres) {
  const long long n = HundredthsOf(dMillimetres);
  return n > 0 && n <= OBJECT_COORD_LIMIT ? n : 0;
}

// The upright frame of the device points: corner 0 and the widths to sides 1 and 3.
struct DeviceFrame {
  int x0, y0, w, h;
};

DeviceFrame FrameOf(const POINT* p) {
  return DeviceFrame{(int)p[0].x, (int)p[0].y, std::abs((int)(p[1].x - p[0].x)), std::abs((int)(p[3].y - p[0].y))};
}

// Fills (x, y, w, h) with the fill style and rules nColumns + 1 vertical and nRows + 1
// horizontal lines, i * cw and j * ch from the corner (fractions cut off).
void DrawRuled(Gdiplus::Graphics* g, const tagFillStyle& fill, const tagLineStyle& line, CDrawObject* pEngine,
               const DeviceFrame& f, int nColumns, double cw, int nRows, double ch) {
  const int W = (int)(cw * nColumns), H = (int)(ch * nRows);
  CStyleBrush brush(fill);
  if (brush.Get() != nullptr) g->FillRectangle(brush.Get(), f.x0, f.y0, W, H);
  CStylePen pen(line, pEngine);
  if (pen.Get() == nullptr) return;
  // Only the lines that can show are ruled: a frame far larger than the window (a size from a
  // file) would otherwise cost a line for every one of its pixels.
  int i0 = 0, i1 = nColumns, j0 = 0, j1 = nRows;
  Gdiplus::RectF vb;
  if (g->GetVisibleClipBounds(&vb) == Gdiplus::Ok && vb.Width > 0 && vb.Height > 0) {
    const double m = pen.Get()->GetWidth() + 2;
    // Cell indexes of the visible band, kept within -1 .. count + 1 before they become ints.
    auto index = [](double d, int n) { return (int)std::clamp(d, -1.0, n + 1.0); };
    i0 = std::max(i0, index(std::floor((vb.X - m - f.x0) / cw), nColumns));
    i1 = std::min(i1, index(std::ceil((vb.X + vb.Width + m - f.x0) / cw), nColumns));
    j0 = std::max(j0, index(std::floor((vb.Y - m - f.y0) / ch), nRows));
    j1 = std::min(j1, index(std::ceil((vb.Y + vb.Height + m - f.y0) / ch), nRows));
  }
  for (int i = i0; i <= i1; ++i) {
    const int x = f.x0 + (int)(i * cw);
    g->DrawLine(pen.Get(), x, f.y0, x, f.y0 + H);
  }
  for (int j = j0; j <= j1; ++j) {
    const int y = f.y0 + (int)(j * ch);
    g->DrawLine(pen.Get(), f.x0, y, f.x0 + W, y);
  }
}

}  // namespace

// ---- Both grids ----

CDrawObject_Basic_Grid::CDrawObject_Basic_Grid(WORD nFirst, WORD nSecond)
    : CDrawObject_Basic_PureRect(4, 4000, 2000), m_nFirst(nFirst), m_nSecond(nSecond) {}

int CDrawObject_Basic_Grid::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const char* const kPages[4] = {GetGridPageName(), "CPropertyLine", "CPropertyFill", "CPropertyRotate"};
  static const UINT kCaptions[4] = {IDS_PROPERTY_PAGE_GRID, IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL,
                                    IDS_PROPERTY_PAGE_ROTATE};
  for (int i = 0; i < 4; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 4;
}

// The line, fill and rotation pages are the base's, one index further on.
void CDrawObject_Basic_Grid::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType >= GRID_PAGE_LINE && nPageType <= GRID_PAGE_ROTATE)
    CDrawObject_Basic_PureRect::GetPropertyData(nPageType - 1, pPage);
}

int CDrawObject_Basic_Grid::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType >= GRID_PAGE_LINE && nPageType <= GRID_PAGE_ROTATE)
    return CDrawObject_Basic_PureRect::SetPropertyData(nPageType - 1, pPage);
  return 1;
}

int CDrawObject_Basic_Grid::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CDrawObject_Basic_PureRect::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag != GRID_CHUNK) return 0;
  m_nFirst = CChunkReader::ReadU16(pFile);
  m_nSecond = CChunkReader::ReadU16(pFile);
  return 1;
}

void CDrawObject_Basic_Grid::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_PureRect::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, GRID_CHUNK, 4);
  CChunkWriter::WriteU16(pFile, m_nFirst);
  CChunkWriter::WriteU16(pFile, m_nSecond);
}

void CDrawObject_Basic_Grid::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureRect::CopyFrom(pSource);
  if (const CDrawObject_Basic_Grid* p = dynamic_cast<const CDrawObject_Basic_Grid*>(pSource)) {
    m_nFirst = p->m_nFirst;
    m_nSecond = p->m_nSecond;
  }
}

void CDrawObject_Basic_Grid::GetTotals(double* pWidth, double* pHeight) const {
  *pWidth = *pHeight = 0;
  if (m_pPoints == nullptr || m_nPointCount < 4) return;
  *pWidth = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[1].x, m_pPoints[1].y) / 100.0;
  *pHeight = Distance(m_pPoints[0].x, m_pPoints[0].y, m_pPoints[3].x, m_pPoints[3].y) / 100.0;
}

BOOL CDrawObject_Basic_Grid::SetTotals(double dWidth, double dHeight) {
  const long long nWidth = TotalFromPage(dWidth), nHeight = TotalFromPage(dHeight);
  if (nWidth == 0 || nHeight == 0) return FALSE;
  RebuildFromCorner(nWidth, nHeight);
  return TRUE;
}

// ---- Fixed number of cells ----

CDrawObject_Basic_Grid_FixCount::CDrawObject_Basic_Grid_FixCount() : CDrawObject_Basic_Grid(4000 / 500, 2000 / 500) {}

int CDrawObject_Basic_Grid_FixCount::GetObjectType() const { return SHAPE_TYPE_GRID_FIXCOUNT; }

LPCSTR CDrawObject_Basic_Grid_FixCount::GetGridPageName() const { return "CPropertyGridFixCount"; }

void CDrawObject_Basic_Grid_FixCount::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != GRID_PAGE_GRID) return CDrawObject_Basic_Grid::GetPropertyData(nPageType, pPage);
  if (CGridFixCountPageRecord* p = PropertyPageRecord<CGridFixCountPageRecord>(pPage)) {
    GetTotals(&p->m_dWidth, &p->m_dHeight);
    p->m_nColumns = m_nFirst;
    p->m_nRows = m_nSecond;
  }
}

int CDrawObject_Basic_Grid_FixCount::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != GRID_PAGE_GRID) return CDrawObject_Basic_Grid::SetPropertyData(nPageType, pPage);
  CGridFixCountPageRecord* p = PropertyPageRecord<CGridFixCountPageRecord>(pPage);
  if (p == nullptr) return 1;
  if (p->m_nColumns < 0 || p->m_nColumns > 0xFFFF || p->m_nRows < 0 || p->m_nRows > 0xFFFF) return 0;
  if (!SetTotals(p->m_dWidth, p->m_dHeight)) return 0;
  m_nFirst = (WORD)p->m_nColumns;
  m_nSecond = (WORD)p->m_nRows;
  return 1;
}

void CDrawObject_Basic_Grid_FixCount::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DeviceFrame f = FrameOf(pPoints);
  if (m_nFirst == 0 || m_nSecond == 0) {
    // No cells to divide into: the frame alone.
    DrawRuled(pGraphics, m_FillStyle, m_LineStyle, FindHostEngine(), f, 1, f.w, 1, f.h);
    return;
  }
  // More columns than the frame has pixels would rule the same pixels again and again.
  const int nColumns = std::min<int>(m_nFirst, std::max(f.w, 1));
  const int nRows = std::min<int>(m_nSecond, std::max(f.h, 1));
  DrawRuled(pGraphics, m_FillStyle, m_LineStyle, FindHostEngine(), f, nColumns, (double)f.w / nColumns, nRows,
            (double)f.h / nRows);
}

// ---- Fixed cell size ----

CDrawObject_Basic_Grid_FixUnit::CDrawObject_Basic_Grid_FixUnit() : CDrawObject_Basic_Grid(500, 500) {}

int CDrawObject_Basic_Grid_FixUnit::GetObjectType() const { return SHAPE_TYPE_GRID_FIXUNIT; }

LPCSTR CDrawObject_Basic_Grid_FixUnit::GetGridPageName() const { return "CPropertyGridFixUnit"; }

void CDrawObject_Basic_Grid_FixUnit::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != GRID_PAGE_GRID) return CDrawObject_Basic_Grid::GetPropertyData(nPageType, pPage);
  if (CGridFixUnitPageRecord* p = PropertyPageRecord<CGridFixUnitPageRecord>(pPage)) {
    GetTotals(&p->m_dWidth, &p->m_dHeight);
    p->m_dCellWidth = m_nFirst / 100.0;
    p->m_dCellHeight = m_nSecond / 100.0;
  }
}

int CDrawObject_Basic_Grid_FixUnit::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != GRID_PAGE_GRID) return CDrawObject_Basic_Grid::SetPropertyData(nPageType, pPage);
  CGridFixUnitPageRecord* p = PropertyPageRecord<CGridFixUnitPageRecord>(pPage);
  if (p == nullptr) return 1;
  // Cell sizes in 0.01 mm, the fraction cut off (the totals are rounded).
  const long long nCellWidth = HundredthsCut(p->m_dCellWidth), nCellHeight = HundredthsCut(p->m_dCellHeight);
  if (nCellWidth < 0 || nCellWidth > 0xFFFF || nCellHeight < 0 || nCellHeight > 0xFFFF) return 0;
  if (!SetTotals(p->m_dWidth, p->m_dHeight)) return 0;
  m_nFirst = (WORD)nCellWidth;
  m_nSecond = (WORD)nCellHeight;
  return 1;
}

void CDrawObject_Basic_Grid_FixUnit::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const DeviceFrame f = FrameOf(pPoints);
  // Cells in fractional pixels at the engine's scale. A cell below one pixel (a size of 0
  // from a file included) is drawn a pixel wide: never more lines than the frame has pixels.
  const double dScale = ToPixels(1000000) / 1000000.0;
  const double cw = std::max(m_nFirst * dScale, 1.0), ch = std::max(m_nSecond * dScale, 1.0);
  const int nc = (int)(f.w / cw), nr = (int)(f.h / ch);
  DrawRuled(pGraphics, m_FillStyle, m_LineStyle, FindHostEngine(), f, nc, cw, nr, ch);
}
