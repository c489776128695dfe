/*
 * Keeps, edits and draws an atom's shell diagram. Four points carry the geometry: the centre, a
 * point on the nucleus circle and the two ends of the outermost shell; the shell radii, the gaps
 * for the numbers and the places of the texts are worked out from them at each drawing. Texts,
 * counts, fonts and line styles pass between the members and the property pages, and go to and
 * from one chunk. Handles act on the working points, while drawing uses the device points passed
 * to it.
 */
#include "objects/chemistry/elementelectron.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/measure.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"
#include "platform/core/mathconst.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Element_Electron, CGeometryObject)

namespace {

CFontDescr ElementFont(WORD nSize) {
  CFontDescr f;
  f.m_lf.lfHeight = -16;
  f.m_lf.lfWeight = 400;
  SetFontTimesNewRoman(f.m_lf);
  f.m_nSize = nSize;
  return f;
}

// Degrees of the direction from a to b, clockwise from the x axis with y down.
float ScreenAngle(POINT a, POINT b) {
  // AngleOfVector is given y upwards, hence the negated difference, and 360 minus its angle turns
  // the sense round for GDI+: a point straight above has the angle 90 and comes out as 270.
  return (float)(360.0 - AngleOfVector((double)b.x - a.x, -((double)b.y - a.y)) * 180.0 / kPi);
}

int DeviceDistance(POINT a, POINT b) {
  const double d = std::hypot((double)b.x - a.x, (double)b.y - a.y);
  return (int)std::min(d, (double)GEOMETRY_COORD_LIMIT);
}

}  // namespace

CDrawObject_Chemistry_Element_Electron::CDrawObject_Chemistry_Element_Electron()
    : CDrawObject_Chemistry_Element_Electron(ELEMENT_POINT_COUNT, 2000, 4000) {}

CDrawObject_Chemistry_Element_Electron::CDrawObject_Chemistry_Element_Electron(int nPointCount, int nWidth, int nHeight)
    : CGeometryObject(std::max(nPointCount, (int)ELEMENT_POINT_COUNT), nWidth, nHeight),
      m_SymbolFont(ElementFont(240)),
      m_LabelFont(ElementFont(200)),
      m_NumberFont(ElementFont(160)) {
  // For the default 2000 by 4000 the centre is (200, 2000) and point 1 is (200, 1600), a nucleus
  // of radius 400. The ends (2000, 0) and (2000, 4000) lie equally far from the centre, as
  // MoveHandle keeps them.
  const POINT p[ELEMENT_POINT_COUNT] = {
      {nWidth / 10, nHeight / 2}, {nWidth / 10, 2 * nHeight / 5}, {nWidth, 0}, {nWidth, nHeight}};
  for (int i = 0; i < ELEMENT_POINT_COUNT; ++i) m_pPoints[i] = m_pWorkPoints[i] = p[i];
}

int CDrawObject_Chemistry_Element_Electron::GetObjectType() const { return ObjectTypeId::Chemistry_Element_Electron; }

// Classes and captions run in the order of the ELEMENT_PAGE values, by which the two data methods
// tell the pages apart; a new page must take the same position in all three.
int CDrawObject_Chemistry_Element_Electron::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0,
      {"CPropertyLine", "CPropertyLine", "CPropertyFont", "CPropertyFont", "CPropertyFont", "CPropertyElementDefine"},
      {IDS_ELEMENT_PAGE_NUCLEUS, IDS_ELEMENT_PAGE_SHELLS, IDS_ELEMENT_PAGE_SYMBOL_FONT, IDS_ELEMENT_PAGE_LABEL_FONT,
       IDS_ELEMENT_PAGE_NUMBER_FONT, IDS_ELEMENT_PAGE_DEFINE});
}

void CDrawObject_Chemistry_Element_Electron::GetPropertyData(int nPageType, void* pPage) {
  CFontDescr* fonts[3] = {&m_SymbolFont, &m_LabelFont, &m_NumberFont};
  switch (nPageType) {
    case ELEMENT_PAGE_NUCLEUS: ApparatusLineToPage(m_NucleusLine, pPage); break;
    case ELEMENT_PAGE_SHELLS: ApparatusLineToPage(m_ShellLine, pPage); break;
    case ELEMENT_PAGE_SYMBOL_FONT:
    case ELEMENT_PAGE_LABEL_FONT:
    case ELEMENT_PAGE_NUMBER_FONT:
      if (auto* p = PropertyPageRecord<CFontPageRecord>(pPage))
        p->m_Font.CopyFrom(*fonts[nPageType - ELEMENT_PAGE_SYMBOL_FONT]);
      break;
    case ELEMENT_PAGE_DEFINE:
      // A count a file stored above seven is brought down here.
      m_nShells = ElementShellCountFromPage(m_nShells);
      if (auto* p = PropertyPageRecord<CElementDefinePageRecord>(pPage)) {
        p->m_strSymbol = m_strSymbol;
        p->m_strLowerLeft = m_strLowerLeft;
        p->m_strUpperLeft = m_strUpperLeft;
        p->m_strUpperRight = m_strUpperRight;
        p->m_nShells = m_nShells;
        for (int i = 0; i < ELEMENT_SHELLS; ++i) p->m_arrOccupation[i] = m_arrElectrons[i];
      }
      break;
    default: break;
  }
}

int CDrawObject_Chemistry_Element_Electron::SetPropertyData(int nPageType, void* pPage) {
  CFontDescr* fonts[3] = {&m_SymbolFont, &m_LabelFont, &m_NumberFont};
  switch (nPageType) {
    case ELEMENT_PAGE_NUCLEUS: ApparatusLineFromPage(m_NucleusLine, pPage); break;
    case ELEMENT_PAGE_SHELLS: ApparatusLineFromPage(m_ShellLine, pPage); break;
    case ELEMENT_PAGE_SYMBOL_FONT:
    case ELEMENT_PAGE_LABEL_FONT:
    case ELEMENT_PAGE_NUMBER_FONT:
      // A font handed back as it was shown keeps its stored height, which the page would
      // otherwise recompute from the size (the shells' gaps read it).
      if (auto* p = PropertyPageRecord<CFontPageRecord>(pPage))
        if (!p->m_Font.IsEqual(*fonts[nPageType - ELEMENT_PAGE_SYMBOL_FONT]))
          fonts[nPageType - ELEMENT_PAGE_SYMBOL_FONT]->CopyFrom(p->m_Font);
      break;
    case ELEMENT_PAGE_DEFINE:
      if (auto* p = PropertyPageRecord<CElementDefinePageRecord>(pPage)) {
        m_strSymbol = p->m_strSymbol;
        m_strLowerLeft = p->m_strLowerLeft;
        m_strUpperLeft = p->m_strUpperLeft;
        m_strUpperRight = p->m_strUpperRight;
        m_nShells = ElementShellCountFromPage(p->m_nShells);
        // The counts are kept as 16-bit numbers; the page accepts only what fits.
        for (int i = 0; i < ELEMENT_SHELLS; ++i) m_arrElectrons[i] = (WORD)std::clamp(p->m_arrOccupation[i], 0, 0xFFFF);
      }
      m_nShells = ElementShellCountFromPage(m_nShells);
      break;
    default: break;
  }
  return 1;
}

// Reads the fields in the order SaveProperties writes them: the labels go upper right, upper left,
// lower left, unlike on the page. Returns 0 without reading when the tag is another one.
int CDrawObject_Chemistry_Element_Electron::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != ELEMENT_CHUNK) return 0;
  ReadShortString(m_strSymbol, pFile);
  ReadShortString(m_strUpperRight, pFile);
  ReadShortString(m_strUpperLeft, pFile);
  ReadShortString(m_strLowerLeft, pFile);
  m_nShells = CChunkReader::ReadU8(pFile);
  for (WORD& n : m_arrElectrons) n = CChunkReader::ReadU16(pFile);
  m_SymbolFont.Read(pFile);
  m_LabelFont.Read(pFile);
  m_NumberFont.Read(pFile);
  m_NucleusLine.Read(pFile);
  m_ShellLine.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Element_Electron::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, ELEMENT_CHUNK, 0);
  WriteShortString(m_strSymbol, pFile);
  WriteShortString(m_strUpperRight, pFile);
  WriteShortString(m_strUpperLeft, pFile);
  WriteShortString(m_strLowerLeft, pFile);
  // The count goes out as it was read, so a value above seven survives loading and saving as long
  // as the definition page was not opened.
  CChunkWriter::WriteU8(pFile, m_nShells);
  for (WORD n : m_arrElectrons) CChunkWriter::WriteU16(pFile, n);
  m_SymbolFont.Write(pFile);
  m_LabelFont.Write(pFile);
  m_NumberFont.Write(pFile);
  m_NucleusLine.Write(pFile);
  m_ShellLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Chemistry_Element_Electron::Load(CFile* pFile) {
  CGeometryObject::Load(pFile);
  // GetHandlePoints reads points 1 to 3 without a test of its own, so a shorter list must not get
  // past loading.
  if (m_nPointCount < ELEMENT_POINT_COUNT) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

// Returns the count also for a null array, so a caller can ask for the number alone. Handle i is
// point i + 1, the numbering MoveHandle relies on.
int CDrawObject_Chemistry_Element_Electron::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) {
    pHandles->SetSize(3);
    for (int i = 0; i < 3; ++i) (*pHandles)[i] = CPoint(m_pPoints[i + 1]);
  }
  return 3;
}

void CDrawObject_Chemistry_Element_Electron::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < ELEMENT_POINT_COUNT || h < 0 || h > 2) return;
  POINT* p = m_pWorkPoints;
  POINT& moved = p[h + 1];
  moved.x = ClampGeometryCoord((long long)moved.x + dx);
  moved.y = ClampGeometryCoord((long long)moved.y + dy);
  if (h == 0) return;
  // The other end of the shells goes to the same distance from the centre, in its direction.
  POINT& other = p[h == 1 ? 3 : 2];
  // With the centre at (0, 0), dragging point 2 to (30, -40) gives R = 50; a point 3 at (0, 10)
  // keeps its direction straight down and goes to (0, 50).
  const double R = std::hypot((double)moved.x - p[0].x, (double)moved.y - p[0].y);
  const double a = AngleOfVector((double)other.x - p[0].x, -((double)other.y - p[0].y));
  other.x = ClampGeometryCoord((long long)p[0].x + (long long)std::trunc(R * std::cos(a)));
  other.y = ClampGeometryCoord((long long)p[0].y - (long long)std::trunc(R * std::sin(a)));
}

CRect& CDrawObject_Chemistry_Element_Electron::GetDrawBounds(CRect& rc) const {
  CGeometryObject::GetDrawBounds(rc);
  if (m_nPointCount < ELEMENT_POINT_COUNT) return rc;
  // The nucleus about point 0 and the labels beside the symbol (each character at most a
  // label font's size wide).
  const long long r =
      (long long)std::hypot((double)m_pPoints[1].x - m_pPoints[0].x, (double)m_pPoints[1].y - m_pPoints[0].y);
  const long long chars =
      m_strSymbol.GetLength() + m_strUpperLeft.GetLength() + m_strLowerLeft.GetLength() + m_strUpperRight.GetLength();
  // A label font of 200 twips gives 200 * 2540 / 1440 = 352 hundredths of a millimetre a
  // character. The default diagram, with radius 400 and the two letters "Fe", is enlarged by 400 +
  // 704 + 500 = 1604 on each side.
  const long long g = r + chars * ((long long)m_LabelFont.m_nSize * 2540 / 1440) + 500;
  const int n = (int)std::min<long long>(g, GEOMETRY_COORD_LIMIT);
  rc.InflateRect(n, n);
  return rc;
}

void CDrawObject_Chemistry_Element_Electron::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < ELEMENT_POINT_COUNT) return;
  CDrawObject* pEngine = GetEngineObject();
  const POINT c = pPoints[0];
  const int x0 = c.x, y0 = c.y;

  // 1. The nucleus.
  const int r = DeviceDistance(c, pPoints[1]);
  {
    CStyleBrush brush(m_FillStyle);
    ApparatusFillEllipse(pGraphics, brush, x0 - r, y0 - r, 2 * r, 2 * r);
    CStylePen pen(m_NucleusLine, pEngine);
    CApparatusPen(pGraphics, pen).Ellipse(x0 - r, y0 - r, 2 * r, 2 * r);
  }

  // 2. and 3. The shells' step and the directions of their ends, GDI+ degrees.
  const int n = std::min((int)m_nShells, (int)ELEMENT_SHELLS);
  const int R = DeviceDistance(c, pPoints[2]);
  // Whole pixels a shell: with r = 40, R = 203 and four shells the step is 40 and the radii are
  // 80, 120, 160 and 200. The test for n keeps a diagram without shells from dividing by zero.
  const int s = n > 0 ? (R - r) / n : 0;
  const float a2 = ScreenAngle(c, pPoints[2]), a3 = ScreenAngle(c, pPoints[3]);
  float m = (a2 + a3) / 2;
  // When the sweep crosses the x axis the plain average points the wrong way: ends at 312 and 48
  // degrees average 180, and half a turn more or less gives the true middle, 0.
  if (a2 > a3) m = m < 180 ? m + 180 : m - 180;
  const float half = AngleDeltaF(a2, a3, 1) / 2;

  // 4. The arcs, each leaving a gap for its number in the middle; a shell too tight for the
  // number's height has no arc.
  {
    CStylePen pen(m_ShellLine, pEngine);
    const CApparatusPen arcs(pGraphics, pen);
    const float fHalfText = (float)std::abs((long long)m_NumberFont.m_lf.lfHeight) * 0.5f;
    for (int i = 1; arcs.IsValid() && i <= n; ++i) {
      const int ri = r + i * s;
      // A step below zero, when point 2 lies inside the nucleus, can bring the radius to zero,
      // which must not divide; a ratio above 1 has no arcsine.
      if (ri <= 0 || fHalfText / ri > 1.0f) continue;
      // Half the gap as an angle at the centre: a half height of 8 gives 30 degrees at radius 16
      // and about 2.9 at radius 160, so the opening stays about as high as the text.
      const float g = (float)(std::asin(fHalfText / ri) * 180.0 / kPi);
      if (!(half > g)) continue;
      // The two parts run from the ends towards the middle. With ends 312 and 48, half = 48 and g
      // = 30, they cover 312 to 330 and 48 back to 30.
      arcs.Arc(x0 - ri, y0 - ri, 2 * ri, 2 * ri, a2, half - g);
      arcs.Arc(x0 - ri, y0 - ri, 2 * ri, 2 * ri, a3, -(half - g));
    }
  }
  if (g_bDragFeedback) return;

  // 5. The numbers in the gaps, also where the arc was left out.
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentCenter);
  const double mr = m * kPi / 180.0;
  {
    CDescrFont font(&m_NumberFont, pEngine);
    for (int i = 1; i <= n; ++i) {
      const int ri = r + i * s;
      char sz[16];
      std::snprintf(sz, sizeof sz, "%d", (int)m_arrElectrons[i - 1]);
      font.DrawString(pGraphics, sz, -1, (float)(x0 + ri * std::cos(mr)), (float)(y0 + ri * std::sin(mr)), &format);
    }
  }

  // 6. The symbol's height follows the nucleus, for this drawing only: the stored record is
  // left as it is, so that a document drawn at any zoom saves the bytes it was read from. The
  // font is made from a copy whose size says that height in twips.
  const int nSymbolHeight = 2 * r / 3;
  CFontDescr symbolDescr(m_SymbolFont);
  // At 96 pixels an inch a twip is 1/15 pixel, so a nucleus of radius 60 asks for a symbol 40
  // pixels high, set in the copy as 600 twips. A scale of zero leaves the copy's size alone.
  const double dPixelsPerTwip = DrawTwipsToPixelsF(pEngine, 1440) / 1440.0;
  if (dPixelsPerTwip > 0)
    symbolDescr.m_nSize = (WORD)std::clamp(std::lround(nSymbolHeight / dPixelsPerTwip), 1L, 0xFFFFL);
  CDescrFont symbolFont(&symbolDescr, pEngine);
  CDescrFont labelFont(&m_LabelFont, pEngine);

  // 7. The symbol and labels, centred as a group on the nucleus.
  const float Ws = labelFont.MeasureString(pGraphics, m_strSymbol, &format).cx;
  const float Wul = labelFont.MeasureString(pGraphics, m_strUpperLeft, &format).cx;
  const float Wll = labelFont.MeasureString(pGraphics, m_strLowerLeft, &format).cx;
  const float Wur = labelFont.MeasureString(pGraphics, m_strUpperRight, &format).cx;
  // The symbol's own width cancels out: with 30 on the right and 10 at most on the left, the
  // symbol moves 10 to the left, and the group's middle falls on the centre.
  const int xs = x0 - (int)std::trunc((Wur - std::max(Wul, Wll)) / 2);
  const int h2 = nSymbolHeight / 2;

  // 8. Each centred at its point.
  symbolFont.DrawString(pGraphics, m_strSymbol, -1, (float)xs, (float)y0, &format);
  labelFont.DrawString(pGraphics, m_strUpperLeft, -1, (float)(xs - (int)std::trunc((Ws + Wul) / 2)), (float)(y0 - h2),
                       &format);
  labelFont.DrawString(pGraphics, m_strLowerLeft, -1, (float)(xs - (int)std::trunc((Ws + Wll) / 2)), (float)(y0 + h2),
                       &format);
  labelFont.DrawString(pGraphics, m_strUpperRight, -1, (float)(xs + (int)std::trunc((Ws + Wur) / 2)), (float)(y0 - h2),
                       &format);
}
