/*
 * Draws four vessels on the beaker base, scaling every shape from the width of the frame that
 * ApparatusFrame takes from the points. Each vessel supplies its visible outline, its highlight
 * lines and a region of its body, and these must follow the same geometry when one is changed. The
 * test tube builds its outline in the virtual AddOutlinePath, so the side-arm variant replaces the
 * path and inherits the stopper and pen handling. Property pages and file chunks go down the class
 * chain: a class handles its own page number or tag and passes the rest to its base.
 */
#include "objects/chemistry/tubes.h"

#include <algorithm>

#include "model/apparatuspagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "platform/core/file.h"

IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Test_Tube, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Test_Tube_SideJaws, CDrawObject_Chemistry_Test_Tube)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Measuring_Tube, CDrawObject_Chemistry_Beaker)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Water_Channel, CDrawObject_Chemistry_Beaker)

// ---- Test tube ----

CDrawObject_Chemistry_Test_Tube::CDrawObject_Chemistry_Test_Tube()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 600, 3000), m_StopperFill(ApparatusSolidFill(0xFF808080)) {}

int CDrawObject_Chemistry_Test_Tube::GetObjectType() const { return ObjectTypeId::Chemistry_Test_Tube; }

double CDrawObject_Chemistry_Test_Tube::GetMaxAspectRatio() const { return 0.4; }

// The base fills the first n slots and the two tube pages are appended after them.
// TEST_TUBE_PAGE_PLUG (5) and TEST_TUBE_PAGE_STOPPER (6) are fixed numbers, so they match these
// slots just while the base reports five pages.
int CDrawObject_Chemistry_Test_Tube::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Beaker::GetPropertyPages(ppPages, pCaptionIds);
  return ApparatusPageList(ppPages, pCaptionIds, n, {"CPropertyPlug", "CPropertyFill"},
                           {IDS_APPARATUS_PAGE_CUSTOM, IDS_APPARATUS_PAGE_STOPPER});
}

void CDrawObject_Chemistry_Test_Tube::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == TEST_TUBE_PAGE_PLUG)
    ApparatusPlugToPage(m_bStopper, pPage);
  else if (nPageType == TEST_TUBE_PAGE_STOPPER)
    ApparatusFillToPage(m_StopperFill, pPage);
  else
    CDrawObject_Chemistry_Beaker::GetPropertyData(nPageType, pPage);
}

// Returns 1 for the two pages handled here; for other pages the base's result is passed on.
int CDrawObject_Chemistry_Test_Tube::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == TEST_TUBE_PAGE_PLUG)
    ApparatusPlugFromPage(m_bStopper, pPage);
  else if (nPageType == TEST_TUBE_PAGE_STOPPER)
    ApparatusFillFromPage(m_StopperFill, pPage);
  else
    return CDrawObject_Chemistry_Beaker::SetPropertyData(nPageType, pPage);
  return 1;
}

int CDrawObject_Chemistry_Test_Tube::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  // The base gets foreign tags with the file still at the start of the chunk's data, since nothing
  // has been read yet.
  if (nTag != TEST_TUBE_CHUNK) return CDrawObject_Chemistry_Beaker::LoadProperty(pFile, nTag, nLength);
  // The reading order, fill and then stopper byte, must stay the one SaveProperties writes.
  m_StopperFill.Read(pFile);
  m_bStopper = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Test_Tube::SaveProperties(CFile* pFile) const {
  // The base chunks come first and the tube's own follows, so each class in the chain adds its
  // data after its parent's.
  CDrawObject_Chemistry_Beaker::SaveProperties(pFile);
  CChunkWriter chunk;
  // The fill's size is not stated here: the chunk is begun with length 0 and closed by EndChunk
  // after the data.
  chunk.BeginChunk(pFile, TEST_TUBE_CHUNK, 0);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  chunk.EndChunk();
}

// Runs up the left wall, out to the lip, across the mouth at T + 2v, and down the right wall. For
// a width of 600, v is 60, so the walls stand 480 apart and the mouth lies 120 below the frame's
// top.
void CDrawObject_Chemistry_Test_Tube::AddOutlinePath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, v = f.W / 10;
  const Gdiplus::Point pts[] = {{L + v, B - 4 * v}, {L + v, T + 3 * v}, {L, T + 2 * v},
                                {R, T + 2 * v},     {R - v, T + 3 * v}, {R - v, B - 4 * v}};
  pPath->AddLines(pts, 6);
  // The arc starts at its box's right middle, (R - v, B - 4v), where the wall ended, and sweeps
  // through the bottom to the left wall's start. With another start angle GDI+ would join the
  // pieces by a stray line.
  ApparatusAddArc(*pPath, L + v, B - 8 * v, f.W - 2 * v, 8 * v, 0, 180);
}

void CDrawObject_Chemistry_Test_Tube::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int v = f.W / 10;
  CStylePen pen(m_LineStyle, GetEngineObject());
  // The stopper is painted before the outline so that the glass lines stay visible over it. It
  // reaches from T to T + 4v, half above the mouth and half inside the tube.
  if (m_bStopper != 0) {
    CStyleBrush brush(m_StopperFill);
    ApparatusRect(pGraphics, brush, pen, f.L + v, f.T, f.W - 2 * v, 4 * v);
  }
  Gdiplus::GraphicsPath path;
  // This is a virtual call: for the tube with a side arm it yields the path that includes the arm.
  AddOutlinePath(&path, pPoints);
  CApparatusPen(pGraphics, pen).Path(path);
}

void CDrawObject_Chemistry_Test_Tube::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  // For a width of 600 this is T + 60 + 120 = T + 180, the level where the lips meet the walls;
  // the line runs from L + 180 to L + 420.
  const int y = f.T + f.W / 10 + 4 * (f.W / 20);
  CStylePen pen(m_ShadingStyle, GetEngineObject());
  CApparatusPen(pGraphics, pen).Line(f.L + 3 * f.W / 10, y, f.L + 7 * f.W / 10, y);
}

// Covers the glass body from the mouth down. The stopper is left out, and the side-arm class
// inherits this unchanged, so its arm is not part of the region either.
void CDrawObject_Chemistry_Test_Tube::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, v = f.W / 10;
  ApparatusPolygonRgn(
      pRgn,
      {{L, T + 2 * v}, {L + v, T + 3 * v}, {L + v, B - 4 * v}, {R - v, B - 4 * v}, {R - v, T + 3 * v}, {R, T + 2 * v}});
  // The polygon stops at B - 4v, the ellipse's middle. The lower half adds the round bottom, while
  // the upper half falls inside the body and changes nothing. Unlike ApparatusAddArc, this call
  // takes the right and bottom edges, not a width and height.
  ApparatusCombineEllipse(pRgn, L + v, B - 8 * v, R - v, B, RGN_OR);
}

// ---- Test tube with side arm ----

CDrawObject_Chemistry_Test_Tube_SideJaws::CDrawObject_Chemistry_Test_Tube_SideJaws() = default;

int CDrawObject_Chemistry_Test_Tube_SideJaws::GetObjectType() const {
  return ObjectTypeId::Chemistry_Test_Tube_SideJaws;
}

int CDrawObject_Chemistry_Test_Tube_SideJaws::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Test_Tube::GetPropertyPages(ppPages, pCaptionIds);
  // The replacement must follow the base call, which fills this slot with the plain plug page. The
  // caption and the count stay as they were, and a null array is skipped.
  if (ppPages != nullptr) ppPages[TEST_TUBE_PAGE_PLUG] = CRuntimeClass::FromName("CPropertyTestTubeSideJaws");
  return n;
}

void CDrawObject_Chemistry_Test_Tube_SideJaws::GetPropertyData(int nPageType, void* pPage) {
  // Page 5 must not reach the base here, because the base would treat the page's data as that of
  // the plain plug page. Page 6, the stopper fill, does go there.
  if (nPageType != TEST_TUBE_PAGE_PLUG) return CDrawObject_Chemistry_Test_Tube::GetPropertyData(nPageType, pPage);
  if (auto* p = PropertyPageRecord<CSideJawsPageRecord>(pPage)) {
    p->m_bStopper = m_bStopper != 0;
    p->m_dLengthRatio = SideJawsRatioToPage(m_nArmLength);
    p->m_dRadiusRatio = SideJawsRatioToPage(m_nArmRadius);
  }
}

int CDrawObject_Chemistry_Test_Tube_SideJaws::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != TEST_TUBE_PAGE_PLUG) return CDrawObject_Chemistry_Test_Tube::SetPropertyData(nPageType, pPage);
  if (auto* p = PropertyPageRecord<CSideJawsPageRecord>(pPage)) {
    // Any nonzero value from the page is stored as 1, so the byte written to the file is 0 or 1
    // after an edit.
    m_bStopper = p->m_bStopper != 0 ? 1 : 0;
    m_nArmLength = SideJawsRatioFromPage(p->m_dLengthRatio);
    m_nArmRadius = SideJawsRatioFromPage(p->m_dRadiusRatio);
  }
  // The page counts as handled even when no record was obtained and the fields kept their values.
  return 1;
}

int CDrawObject_Chemistry_Test_Tube_SideJaws::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != SIDE_ARM_CHUNK) return CDrawObject_Chemistry_Test_Tube::LoadProperty(pFile, nTag, nLength);
  m_nArmLength = CChunkReader::ReadU8(pFile);
  m_nArmRadius = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Test_Tube_SideJaws::SaveProperties(CFile* pFile) const {
  CDrawObject_Chemistry_Test_Tube::SaveProperties(pFile);
  CChunkWriter chunk;
  // The length is given up front as 2, for the two bytes below. A further field needs a new length
  // here and a matching read in LoadProperty.
  chunk.BeginChunk(pFile, SIDE_ARM_CHUNK, 2);
  CChunkWriter::WriteU8(pFile, m_nArmLength);
  CChunkWriter::WriteU8(pFile, m_nArmRadius);
}

CRect& CDrawObject_Chemistry_Test_Tube_SideJaws::GetDrawBounds(CRect& rc) const {
  CDrawObject_Chemistry_Test_Tube::GetDrawBounds(rc);
  // The arm reaches up to 2.5 widths beyond the frame, in whatever direction it is turned.
  const int g = (int)((long long)m_nWidth * m_nArmLength / 100);
  // A width of 600 at the default length of 100 percent gives 600 more on each of the four sides.
  // The product is formed in 64 bits, so a large width cannot overflow before the division.
  rc.InflateRect(g, g);
  return rc;
}

// Repeats the plain tube's contour with a detour in the right wall, so the wall is open where the
// arm joins. The arm's axis lies a quarter of the height below the top. With T = 0, B = 3000, a
// width of 600 and the default ratios, yc is 750, a is 60 and g is 600: the arm spans 690 to 810
// and ends at R + 600.
void CDrawObject_Chemistry_Test_Tube_SideJaws::AddOutlinePath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, v = f.W / 10;
  const int yc = B / 4 + (3 * T) / 4, a = m_nArmRadius * f.W / 100, g = m_nArmLength * f.W / 100;
  const Gdiplus::Point pts[] = {{L + v, B - 4 * v}, {L + v, T + 3 * v}, {L, T + 2 * v},  {R, T + 2 * v},
                                {R - v, T + 3 * v}, {R - v, yc - a},    {R + g, yc - a}, {R + g, yc + a},
                                {R - v, yc + a},    {R - v, B - 4 * v}};
  // The count must match the array. The last point has to be the right wall's lower end, because
  // the bottom arc starts there.
  pPath->AddLines(pts, 10);
  ApparatusAddArc(*pPath, L + v, B - 8 * v, f.W - 2 * v, 8 * v, 0, 180);
}

// ---- Measuring cylinder ----

CDrawObject_Chemistry_Measuring_Tube::CDrawObject_Chemistry_Measuring_Tube()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 1000, 3000) {}

int CDrawObject_Chemistry_Measuring_Tube::GetObjectType() const { return ObjectTypeId::Chemistry_Measuring_Tube; }

double CDrawObject_Chemistry_Measuring_Tube::GetMaxAspectRatio() const { return 2.0; }

std::vector<ApparatusTick> CDrawObject_Chemistry_Measuring_Tube::Graduation(int W, int T, int B) {
  std::vector<ApparatusTick> ticks;
  // The step is at least 1 because a step of 0, for widths below 21, would never end the loop.
  const int g = W / 10, s = std::max(1, W / 21);
  int n = 1;
  // For W = 1000, T = 0 and B = 3000 the step is 47: the first tick is at 2900, the fifth at 2712
  // with length 200, the tenth at 2477 with length 300, and the last, the 57th, at 268. A frame
  // too low for one tick gives an empty list. Multiples of ten are tested first, since they are
  // multiples of five too.
  for (long long y = (long long)B - g; y - T >= 5LL * s; y -= s, ++n)
    ticks.push_back({(int)y, n % 10 == 0 ? 3 * g : n % 5 == 0 ? 2 * g : g});
  return ticks;
}

// For a width of 1000 the walls stand at L + 100 and L + 918, and the foot bulges 71 beyond each.
// The space left of the wall holds the spout, which runs from (xl, T + g) to the frame's corner
// (L, T).
void CDrawObject_Chemistry_Measuring_Tube::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, B = f.B, W = f.W;
  const int g = W / 10, k = W / 14, d = 9 * W / 11, xl = L + g, xr = L + g + d;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L, T, xr, T);
  pen.Line(xr, T, xr, B - g);
  // The foot's ends are half ellipses: this one goes from the top over the right side to the
  // bottom, and the one at xl returns over the left side to the top.
  pen.Arc(xr - k, B - g, 2 * k, g, 270, 180);
  pen.Line(xr, B, xl, B);
  pen.Arc(xl - k, B - g, 2 * k, g, 90, 180);
  pen.Line(xl, B - g, xl + d, B - g);
  pen.Line(xl, B - g, xl, T + g);
  pen.Line(xl, T + g, xl - g, T);
  for (const ApparatusTick& t : Graduation(W, T, B)) pen.Line(xl, t.y, xl + t.nLength, t.y);
}

// The empty override keeps the base class's shading from being drawn for the cylinder.
void CDrawObject_Chemistry_Measuring_Tube::DrawShading(Gdiplus::Graphics*, const POINT*) {}

void CDrawObject_Chemistry_Measuring_Tube::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, B = f.B, W = f.W;
  const int g = W / 10, k = W / 14, d = 9 * W / 11, xl = L + g, xr = L + g + d;
  // The spout corner at (L, T) is included, and the foot is covered just between the walls; the
  // two ellipses below add its bulging ends.
  ApparatusPolygonRgn(pRgn, {{L, T}, {xr, T}, {xr, B - g}, {xr, B}, {xl, B}, {xl, B - g}, {xl, T + g}});
  ApparatusCombineEllipse(pRgn, xr - k, B - g, xr + k, B, RGN_OR);
  ApparatusCombineEllipse(pRgn, xl - k, B - g, xl + k, B, RGN_OR);
}

// ---- Water trough ----

CDrawObject_Chemistry_Water_Channel::CDrawObject_Chemistry_Water_Channel()
    : CDrawObject_Chemistry_Beaker(VESSEL_POINT_COUNT, 5000, 3000) {}

int CDrawObject_Chemistry_Water_Channel::GetObjectType() const { return ObjectTypeId::Chemistry_Water_Channel; }

double CDrawObject_Chemistry_Water_Channel::GetMaxAspectRatio() const { return 5.0; }

// Traces the trough clockwise from the rim's left end. For a width of 5000, u is 200: the lips
// slope in by 200 over a height of 400, and the lower corners are quarter circles of radius 200.
void CDrawObject_Chemistry_Water_Channel::DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  CStylePen style(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L, T, R, T);
  pen.Lines({{R, T}, {R - u, T + 2 * u}, {R - u, B - u}});
  pen.Arc(R - 3 * u, B - 2 * u, 2 * u, 2 * u, 0, 90);
  pen.Line(R - 2 * u, B, L + 2 * u, B);
  pen.Arc(L + u, B - 2 * u, 2 * u, 2 * u, 90, 90);
  pen.Lines({{L + u, B - u}, {L + u, T + 2 * u}, {L, T}});
}

// All lines lie inside the walls. The second one on the left ends at half the height, while the
// others run close to the bottom or along the rim.
void CDrawObject_Chemistry_Water_Channel::DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  CStylePen style(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, style);
  pen.Line(L + 2 * u, T + 2 * u, L + 2 * u, B - 4 * u);
  pen.Line(L + 3 * u, T + 3 * u, L + 3 * u, B - (B - T) / 2);
  pen.Line(R - 2 * u, T + 2 * u, R - 2 * u, B - 3 * u);
  pen.Line(L + 4 * u, B - 2 * u, R - 4 * u, B - 2 * u);
  pen.Line(L + 4 * u, T + u, R - 2 * u, T + u);
}

void CDrawObject_Chemistry_Water_Channel::CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) {
  if (pRgn == nullptr || pPoints == nullptr) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, u = f.W / 25;
  // The polygon cuts the lower corners straight from wall to floor; the two circles of radius u
  // then add the curved part outside that cut.
  ApparatusPolygonRgn(pRgn, {{L, T},
                             {R, T},
                             {R - u, T + 2 * u},
                             {R - u, B - u},
                             {R - 2 * u, B},
                             {L + 2 * u, B},
                             {L + u, B - u},
                             {L + u, T + 2 * u}});
  ApparatusCombineEllipse(pRgn, R - 3 * u, B - 2 * u, R - u, B, RGN_OR);
  ApparatusCombineEllipse(pRgn, L + u, B - 2 * u, L + 3 * u, B, RGN_OR);
}
