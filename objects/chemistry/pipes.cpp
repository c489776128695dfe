/*
 * Draws and edits laboratory glassware of two families and stores its settings in the document.
 * The drying, jet and connecting tubes are drawn from the four corners of a frame, their
 * proportions computed in integers from its width or height. The delivery pipes follow a line of
 * two to four points that is widened by radii kept in millimetres. In both families a page number
 * from GetPropertyPages selects the same setting in GetPropertyData and SetPropertyData, while
 * LoadProperty must read back in exactly the order SaveProperties wrote. Draw then uses the stored
 * settings afresh each time, painting from back to front, so the order of its calls decides what
 * covers what.
 */
#include "objects/chemistry/pipes.h"

#include <algorithm>
#include <cmath>

#include "model/apparatuspagerecords.h"
#include "model/chemistrypagerecords.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/chemistry/apparatusdraw.h"
#include "objects/chemistry/beaker.h"
#include "platform/core/file.h"

// The second name must be the real direct base, since the run-time class chain is built from it.
// The two bent pipes therefore name the straight pipe, whose drawing, storage and pages they
// inherit.
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Drying_Tube, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Acuti_Tube2, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Connecting_Pipe, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Straight_Pipe, CDrawObject_Basic_PureLine_NoHotJoin)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Curved_Pipe1, CDrawObject_Chemistry_Straight_Pipe)
IMPLEMENT_DYNCREATE(CDrawObject_Chemistry_Curved_Pipe2, CDrawObject_Chemistry_Straight_Pipe)

namespace {

// The sphere hatch of a new desiccant.
constexpr BYTE kDesiccantHatch = 47;
// The largest size in millimetres a pipe draws; larger stored sizes are damaged.
constexpr double kPipeMaxMillimetres = 100.0;

// Opaque black hatch lines on opaque white. This is only the starting value: the property page and
// LoadProperty both replace the whole fill.
tagFillStyle DesiccantFill() {
  tagFillStyle f;
  f.m_crColor = 0xFF000000;
  f.m_crBackColor = 0xFFFFFFFF;
  f.m_nHatch = kDesiccantHatch;
  f.m_nKind = FILL_KIND_HATCH;
  return f;
}

// Pages of the frame-drawn tubes: page index -> the base's line, fill or rotation exchange.
void TubeBaseToPage(CGeometryObject* pObject, int nBasePage, void* pPage) {
  // The qualified call skips virtual dispatch. nBasePage is a number in the base's own numbering,
  // and a virtual call would land in the tube's override, which would read it as one of the tube's
  // page numbers.
  pObject->CGeometryObject::GetPropertyData(nBasePage, pPage);
}

}  // namespace

// ---- Drying tube ----

CDrawObject_Chemistry_Drying_Tube::CDrawObject_Chemistry_Drying_Tube()
    : CDrawObject_Basic_RectShapeObject(4, 1000, 3000),
      m_StopperFill(ApparatusSolidFill(0xFF808080)),
      m_DesiccantFill(DesiccantFill()) {}

int CDrawObject_Chemistry_Drying_Tube::GetObjectType() const { return ObjectTypeId::Chemistry_Drying_Tube; }

double CDrawObject_Chemistry_Drying_Tube::GetMaxAspectRatio() const { return 0.6; }

// The position in these two parallel lists is the page number that the two exchange methods switch
// on. The line and fill dialogs appear several times, so only the position tells which style a
// dialog edits; inserting or moving an entry means changing both lists and both switches.
int CDrawObject_Chemistry_Drying_Tube::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0,
      {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyRotate", "CPropertyFill", "CPropertyFill",
       "CPropertyDryTubeDefine"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING, IDS_APPARATUS_PAGE_BACKGROUND, IDS_PROPERTY_PAGE_ROTATE,
       IDS_APPARATUS_PAGE_STOPPER, IDS_APPARATUS_PAGE_DESICCANT, IDS_APPARATUS_PAGE_CUSTOM});
}

// Copies the object's settings into a page's record. Pages 0, 2 and 3 belong to the base object
// and are passed on under the base's page numbers; the others use members of the tube. An unknown
// page leaves the record untouched.
void CDrawObject_Chemistry_Drying_Tube::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: TubeBaseToPage(this, PROPERTY_PAGE_LINE, pPage); break;
    case 1: ApparatusLineToPage(m_ShadingStyle, pPage); break;
    case 2: TubeBaseToPage(this, PROPERTY_PAGE_FILL, pPage); break;
    case 3: TubeBaseToPage(this, PROPERTY_PAGE_ROTATE, pPage); break;
    case DRYING_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    case DRYING_PAGE_DESICCANT: ApparatusFillToPage(m_DesiccantFill, pPage); break;
    case DRYING_PAGE_SWITCHES:
      // The record pointer is tested because a null result means there is nothing to fill in; the
      // page is then skipped.
      if (auto* p = PropertyPageRecord<CDryTubePageRecord>(pPage)) {
        p->m_bStopper = m_bStopper != 0;
        p->m_bDesiccant = m_bDesiccant != 0;
      }
      break;
    default: break;
  }
}

// The mirror of GetPropertyData. Base pages return the base's own result; the tube's pages return
// 1, and so does an unknown page or a missing record, though nothing changes then.
int CDrawObject_Chemistry_Drying_Tube::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case 1: ApparatusLineFromPage(m_ShadingStyle, pPage); break;
    case 2: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case 3: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    case DRYING_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); break;
    case DRYING_PAGE_DESICCANT: ApparatusFillFromPage(m_DesiccantFill, pPage); break;
    case DRYING_PAGE_SWITCHES:
      if (auto* p = PropertyPageRecord<CDryTubePageRecord>(pPage)) {
        // Reduced to exactly 0 or 1, because the member is written to the file as one byte.
        m_bStopper = p->m_bStopper != 0 ? 1 : 0;
        m_bDesiccant = p->m_bDesiccant != 0 ? 1 : 0;
      }
      break;
    default: break;
  }
  return 1;
}

// Returns 0 without reading a byte when the tag is another's, so the file position is unchanged
// for whoever handles it. The reads rely on their fixed order and not on the chunk length, so a
// field added in SaveProperties must be added here at the same place.
int CDrawObject_Chemistry_Drying_Tube::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != DRYING_TUBE_CHUNK) return 0;
  m_ShadingStyle.Read(pFile);
  m_StopperFill.Read(pFile);
  m_DesiccantFill.Read(pFile);
  // The two switches are kept as the raw bytes read, which is why they are compared with 0
  // elsewhere and not with 1.
  m_bStopper = CChunkReader::ReadU8(pFile);
  m_bDesiccant = CChunkReader::ReadU8(pFile);
  return 1;
}

// The order of the writes is the file format: shading line, stopper fill, desiccant fill, then the
// two switch bytes. BeginChunk and EndChunk must enclose them all so that they belong to one
// chunk.
void CDrawObject_Chemistry_Drying_Tube::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, DRYING_TUBE_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  m_StopperFill.Write(pFile);
  m_DesiccantFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  CChunkWriter::WriteU8(pFile, m_bDesiccant);
  chunk.EndChunk();
}

// Paints glass fills, desiccant, outline, stopper, rim and shading in that order. The neck, bulb
// and outlet are filled as separate shapes but outlined by open strokes, so no line crosses the
// glass where they meet.
void CDrawObject_Chemistry_Drying_Tube::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, W = f.W;
  // Lengths are given in 245ths of the frame width, multiplied before dividing to keep precision.
  // With W = 1000, U(78) is 318.
  auto U = [W](int n) { return n * W / 245; };
  // Heights are also taken from the width. With W = 245 the rim starts at T + 49, the bulb at T +
  // 127, is widest at T + 235 and ends at T + 330. Only the outlet's end uses B, so a taller frame
  // lengthens the outlet and leaves the bulb's shape alone.
  const int rw = U(156), rh = U(13), bulge = 13 * W / 490, x0 = L + (W - rw) / 2, x1 = x0 + rw, y0 = T + W / 5;
  const int yt = y0 + U(78), yw = yt + U(108), yf = yw + U(95), cx = (L + R) / 2;
  const int n55 = U(55), n88 = U(88), n47 = U(47);
  CStylePen outline(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, outline);
  CStyleBrush glass(m_FillStyle);
  // The bulb: two upper curves out from the neck and two lower ones in to the outlet.
  Gdiplus::GraphicsPath bulb;
  // The control points make each curve leave yt and yf horizontally and pass yw vertically, so the
  // upper and lower halves join without a corner. The right side is traced upwards to keep the
  // four curves and the bottom line one continuous figure.
  ApparatusAddBezier(bulb, {L + n55, yt}, {L + n55 - n55 / 14, yt}, {L, yt + U(108) / 7}, {L, yw});
  ApparatusAddBezier(bulb, {L, yw}, {L, yw + 11 * U(95) / 14}, {L + 13 * n88 / 14, yf}, {L + n88, yf});
  bulb.AddLine(L + n88, yf, R - n88, yf);
  ApparatusAddBezier(bulb, {R - n88, yf}, {R - 13 * n88 / 14, yf}, {R, yw + 11 * U(95) / 14}, {R, yw});
  ApparatusAddBezier(bulb, {R, yw}, {R, yt + U(108) / 7}, {R - n55 + n55 / 14, yt}, {R - n55, yt});
  bulb.CloseFigure();
  const std::vector<POINT> neck = {{x0, y0 + rh}, {x1, y0 + rh}, {R - n55, yt}, {L + n55, yt}};
  const std::vector<POINT> outlet = {{L + n88, yf}, {R - n88, yf}, {cx + n47 / 2, B}, {cx - n47 / 2, B}};
  ApparatusFillPolygon(pGraphics, glass, neck);
  ApparatusFillPolygon(pGraphics, glass, outlet);
  ApparatusFillPath(pGraphics, glass, bulb);
  // Painted over the bulb's glass fill and limited to the bulb; neck and outlet stay glass. It
  // comes before the strokes so that the outline remains visible on top.
  if (m_bDesiccant != 0) {
    CStyleBrush desiccant(m_DesiccantFill);
    ApparatusFillPath(pGraphics, desiccant, bulb);
  }
  // The strokes repeat the coordinates used for the fills above; a change to one must be made to
  // the other or the outline parts from its fill.
  pen.Line(x0, y0 + rh, L + n55, yt);
  pen.Line(x1, y0 + rh, R - n55, yt);
  pen.Bezier({L + n55, yt}, {L + n55 - n55 / 14, yt}, {L, yt + U(108) / 7}, {L, yw});
  pen.Bezier({R - n55, yt}, {R - n55 + n55 / 14, yt}, {R, yt + U(108) / 7}, {R, yw});
  pen.Bezier({L, yw}, {L, yw + 11 * U(95) / 14}, {L + 13 * n88 / 14, yf}, {L + n88, yf});
  pen.Bezier({R, yw}, {R, yw + 11 * U(95) / 14}, {R - 13 * n88 / 14, yf}, {R - n88, yf});
  // Runs down one side of the outlet, across its end at B and up the other side, leaving the top
  // at yf open towards the bulb.
  pen.Lines({{L + n88, yf}, {cx - n47 / 2, B}, {cx + n47 / 2, B}, {R - n88, yf}});
  if (m_bStopper != 0) {
    // The plug: its upper part stands on the rim and widens upwards along the neck's slope,
    // its lower part reaches into the neck.
    CStyleBrush stopper(m_StopperFill);
    // Continues the neck's slope upwards over the plug's height of W / 5. With W = 245 the neck
    // moves in by 55 - 44 = 11 over a drop of 65, so over 49 it gives 49 * 11 / 65 = 8. In a frame
    // under 4 wide U(65) is 0, and the test avoids dividing by it.
    const int w0 = U(65) > 0 ? (W / 5) * (n55 - (W - rw) / 2) / U(65) : 0;
    ApparatusPolygon(pGraphics, stopper, outline, {{x0 - w0, T}, {x1 + w0, T}, {x1, y0}, {x0, y0}});
    // With W = 245 the lower part is inset 15 at each side of its bottom edge and reaches 30 below
    // the rim.
    const int inset = rw / 10, depth = U(30);
    ApparatusPolygon(pGraphics, stopper, outline,
                     {{x0, y0 + rh}, {x1, y0 + rh}, {x1 - inset, y0 + rh + depth}, {x0 + inset, y0 + rh + depth}});
  }
  // The rim band, its short sides bulging out.
  Gdiplus::GraphicsPath rim;
  // Drawn after the stopper so that the band lies over the place where the plug's two parts meet.
  // The bulge is about half the band's height: 26 for 53 when W = 1000.
  rim.AddLine(x0, y0, x1, y0);
  ApparatusAddBezier(rim, {x1, y0}, {x1 + bulge, y0}, {x1 + bulge, y0 + rh}, {x1, y0 + rh});
  rim.AddLine(x1, y0 + rh, x0, y0 + rh);
  ApparatusAddBezier(rim, {x0, y0 + rh}, {x0 - bulge, y0 + rh}, {x0 - bulge, y0}, {x0, y0});
  rim.CloseFigure();
  ApparatusFillPath(pGraphics, glass, rim);
  pen.Path(rim);
  // The shading strokes are left out while a drag is being shown; everything that gives the tube
  // its shape is already drawn.
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  const CApparatusPen pen3(pGraphics, shading);
  // Keeps the shading at least one unit inside the outline: below a width of 21, U(12) is 0 and
  // the shading would fall on the outline itself.
  const int i = std::max(1, U(12));
  pen3.Bezier({R - n55 - i, yt + i}, {R - i, yt + U(108) / 5}, {R - i, yw}, {R - i - U(10), yw + U(40)});
  pen3.Line(R - n88 - i, yf + i, cx + n47 / 2 - i, B - i);
}

// ---- Jet tube 2 ----

CDrawObject_Chemistry_Acuti_Tube2::CDrawObject_Chemistry_Acuti_Tube2()
    : CDrawObject_Basic_RectShapeObject(4, 2000, 1000), m_StopperFill(ApparatusSolidFill(0xFFFFFFFF)) {}

int CDrawObject_Chemistry_Acuti_Tube2::GetObjectType() const { return ObjectTypeId::Chemistry_Acuti_Tube2; }

// The page that switches the stopper on and the page with its fill are separate entries. As with
// the drying tube, the positions are the page numbers used by the two exchange methods.
int CDrawObject_Chemistry_Acuti_Tube2::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0,
      {"CPropertyLine", "CPropertyLine", "CPropertyFill", "CPropertyRotate", "CPropertyPlug", "CPropertyFill"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_SHADING, IDS_APPARATUS_PAGE_BACKGROUND, IDS_PROPERTY_PAGE_ROTATE,
       IDS_APPARATUS_PAGE_CUSTOM, IDS_APPARATUS_PAGE_STOPPER});
}

// Line, fill and rotation come from the base object; the shading line, the stopper switch and the
// stopper fill are the tube's own.
void CDrawObject_Chemistry_Acuti_Tube2::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: TubeBaseToPage(this, PROPERTY_PAGE_LINE, pPage); break;
    case 1: ApparatusLineToPage(m_ShadingStyle, pPage); break;
    case 2: TubeBaseToPage(this, PROPERTY_PAGE_FILL, pPage); break;
    case 3: TubeBaseToPage(this, PROPERTY_PAGE_ROTATE, pPage); break;
    case JET_PAGE_PLUG: ApparatusPlugToPage(m_bStopper, pPage); break;
    case JET_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    default: break;
  }
}

// Returns the base's result for the three pages it passes on and 1 for everything else, including
// a page number it does not know.
int CDrawObject_Chemistry_Acuti_Tube2::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case 1: ApparatusLineFromPage(m_ShadingStyle, pPage); break;
    case 2: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case 3: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    case JET_PAGE_PLUG: ApparatusPlugFromPage(m_bStopper, pPage); break;
    case JET_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); break;
    default: break;
  }
  return 1;
}

// Reads the shading line, the stopper fill and the switch byte, in the order SaveProperties writes
// them; any other tag is refused with 0 before anything is read.
int CDrawObject_Chemistry_Acuti_Tube2::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != JET_TUBE_CHUNK) return 0;
  m_ShadingStyle.Read(pFile);
  m_StopperFill.Read(pFile);
  m_bStopper = CChunkReader::ReadU8(pFile);
  return 1;
}

void CDrawObject_Chemistry_Acuti_Tube2::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, JET_TUBE_CHUNK, 0);
  m_ShadingStyle.Write(pFile);
  m_StopperFill.Write(pFile);
  CChunkWriter::WriteU8(pFile, m_bStopper);
  chunk.EndChunk();
}

// The tube opens at the left, runs straight for a short way, then bends down to a narrow tip at
// the lower right. Horizontal measures come from W and vertical ones from H, so an uneven frame
// stretches the shape.
void CDrawObject_Chemistry_Acuti_Tube2::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame f(pPoints);
  const int T = f.T, R = f.R, B = f.B, W = f.W, H = f.H;
  // With W = 2000 and H = 1000: k = 1714, b = 85, e = 244, fw = 74, g = 55, m = 58, d = 435. The
  // drawing is k wide and set against the right side, which leaves a seventh of the frame empty at
  // the left.
  const int k = 6 * W / 7, b = 6 * W / 140, e = 6 * W / 49, fw = 6 * W / 161, g = H / 18, m = H / 17, d = 37 * H / 85;
  // xt is the left edge of the mouth and xw, 329 further right in that example, is where the
  // straight part passes into the bend.
  const int xt = R - k, xw = xt + b + e;
  CStylePen outline(m_LineStyle, GetEngineObject());
  const CApparatusPen pen(pGraphics, outline);
  CStyleBrush glass(m_FillStyle);
  // The flared mouth: its open side is 2 * m + d high and narrows over the width b to the bore d,
  // by m at the top and m at the bottom.
  ApparatusPolygon(pGraphics, glass, outline, {{xt, T}, {xt, T + 2 * m + d}, {xt + b, T + m + d}, {xt + b, T + m}});
  Gdiplus::GraphicsPath jet;
  // The height at which the outer curve's second control point pulls it downwards; with H = 1000
  // it is B - 354 - 55 = B - 409.
  const int yBend = B - 2 * (H - g - m) / 5 - g;
  ApparatusAddBezier(jet, {xw, T + m}, {xw + 8 * (k - e - b) / 9, T + m}, {R, yBend}, {R, B - g});
  // The rounded tip. Its control points lie on B but its ends at B - g, so the curve dips three
  // quarters of g and stays inside the frame.
  ApparatusAddBezier(jet, {R, B - g}, {R, B}, {R - fw, B}, {R - fw, B - g});
  // The inner side back to the straight part. Its control point lies a third of the way from yBend
  // to the tip (B - 291 in the example), so the bore tapers from d to the tip's width fw.
  ApparatusAddBezier(jet, {R - fw, B - g}, {R - fw, yBend + (B - g - yBend) / 3}, {xw + 7 * (k - e - b) / 9, T + m + d},
                     {xw, T + m + d});
  jet.CloseFigure();
  ApparatusFillPath(pGraphics, glass, jet);
  pen.Path(jet);
  // The two walls between the mouth and the bend are plain lines, since the jet path begins only
  // at xw.
  pen.Line(xt + b, T + m, xw, T + m);
  pen.Line(xt + b, T + m + d, xw, T + m + d);
  if (m_bStopper != 0) {
    // A cap over the tube's top and a plug down its bore.
    CStyleBrush stopper(m_StopperFill);
    // The cap and the plug share the edge at T + m / 2. The cap overhangs the straight part by b
    // at both ends, while the plug keeps to its width and goes down half the bore: to T + 58 + 217
    // = T + 275 when H = 1000.
    ApparatusPolygon(pGraphics, stopper, outline, {{xt, T}, {xw + b, T}, {xw + b, T + m / 2}, {xt, T + m / 2}});
    ApparatusPolygon(pGraphics, stopper, outline,
                     {{xt + b, T + m / 2}, {xw, T + m / 2}, {xw, T + m + d / 2}, {xt + b, T + m + d / 2}});
  }
  if (g_bDragFeedback) return;
  CStylePen shading(m_ShadingStyle, GetEngineObject());
  // Seven tenths of the way across the mouth's flare, so the stroke lies on the flared part,
  // beginning a tenth of d below the upper wall and covering two fifths of d.
  const int x = xt + 7 * b / 10;
  CApparatusPen(pGraphics, shading).Line(x, T + m + d / 10, x, T + m + d / 10 + 2 * d / 5);
}

// ---- Connecting tube ----

CDrawObject_Chemistry_Connecting_Pipe::CDrawObject_Chemistry_Connecting_Pipe()
    : CDrawObject_Basic_RectShapeObject(4, 2500, 300), m_StopperFill(ApparatusSolidFill(0xFF808080)) {}

int CDrawObject_Chemistry_Connecting_Pipe::GetObjectType() const { return ObjectTypeId::Chemistry_Connecting_Pipe; }

// The order differs from the two tubes above: there is no shading page, and rotation comes last,
// after the stopper fill. The switches below follow this order.
int CDrawObject_Chemistry_Connecting_Pipe::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(ppPages, pCaptionIds, 0,
                           {"CPropertyLine", "CPropertyFill", "CPropertyFill", "CPropertyRotate"},
                           {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_STOPPER,
                            IDS_PROPERTY_PAGE_ROTATE});
}

// Only the stopper fill is the tube's own setting; the other three pages go to the base object.
void CDrawObject_Chemistry_Connecting_Pipe::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: TubeBaseToPage(this, PROPERTY_PAGE_LINE, pPage); break;
    case 1: TubeBaseToPage(this, PROPERTY_PAGE_FILL, pPage); break;
    case CONNECTING_PAGE_STOPPER: ApparatusFillToPage(m_StopperFill, pPage); break;
    case CONNECTING_PAGE_ROTATE: TubeBaseToPage(this, PROPERTY_PAGE_ROTATE, pPage); break;
    default: break;
  }
}

// The three passed-on pages return what the base returns; the stopper page and unknown pages
// return 1.
int CDrawObject_Chemistry_Connecting_Pipe::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case 0: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case 1: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case CONNECTING_PAGE_STOPPER: ApparatusFillFromPage(m_StopperFill, pPage); break;
    case CONNECTING_PAGE_ROTATE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_ROTATE, pPage);
    default: break;
  }
  return 1;
}

// The chunk holds a single fill and no switch, because Draw paints both stoppers unconditionally.
int CDrawObject_Chemistry_Connecting_Pipe::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != CONNECTING_PIPE_CHUNK) return 0;
  m_StopperFill.Read(pFile);
  return 1;
}

void CDrawObject_Chemistry_Connecting_Pipe::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, CONNECTING_PIPE_CHUNK, 0);
  m_StopperFill.Write(pFile);
  chunk.EndChunk();
}

// Cross measures and end pieces all come from H, so widening the frame only lengthens the middle
// tube. The thin tubes are painted first, the wide tube over their inner halves, and the stoppers
// last. There is no shading and so no test for drag feedback.
void CDrawObject_Chemistry_Connecting_Pipe::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  const ApparatusFrame f(pPoints);
  const int L = f.L, T = f.T, R = f.R, B = f.B, H = f.H;
  // With H = 300: t = 42, c = 25, sw = 128, sh = 250, si = 150 - 42 = 108. The wide tube starts at
  // L + 150 and the stopper covers L + 108 to L + 236, so a third of it stands outside the glass
  // and two thirds are inside.
  const int ym = (T + B) / 2, t = H / 7, c = H / 12, sw = 3 * H / 7, sh = H - 2 * c, si = H / 2 - sw / 3;
  CStylePen outline(m_LineStyle, GetEngineObject());
  CStyleBrush glass(m_FillStyle);
  ApparatusRect(pGraphics, glass, outline, L, ym - t / 2, H, t);
  ApparatusRect(pGraphics, glass, outline, R - H, ym - t / 2, H, t);
  // At both ends the wide tube has a lip: the full frame height narrows by c at top and bottom
  // over a length of c. The stoppers have the height sh of the narrowed part.
  ApparatusPolygon(pGraphics, glass, outline,
                   {{L + H / 2, T},
                    {L + H / 2 + c, T + c},
                    {R - H / 2 - c, T + c},
                    {R - H / 2, T},
                    {R - H / 2, B},
                    {R - H / 2 - c, B - c},
                    {L + H / 2 + c, B - c},
                    {L + H / 2, B}});
  CStyleBrush stopper(m_StopperFill);
  ApparatusRect(pGraphics, stopper, outline, L + si, T + c, sw, sh);
  ApparatusRect(pGraphics, stopper, outline, R - si - sw, T + c, sw, sh);
}

// ---- Delivery pipes ----

CDrawObject_Chemistry_Straight_Pipe::CDrawObject_Chemistry_Straight_Pipe()
    : CDrawObject_Chemistry_Straight_Pipe(2, 2000, 100) {
  // The line runs at half the initial height of 100, from one side to the other.
  m_pPoints[0] = POINT{0, 50};
  m_pPoints[1] = POINT{2000, 50};
  // Both point sets must start equal: the work points are the ones a handle drag changes, as in
  // MoveHandle of the pipe with two bends.
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

// For the bent pipes, which pass their own point count and size. It leaves the points alone, so a
// constructor using it has to set both point sets itself.
CDrawObject_Chemistry_Straight_Pipe::CDrawObject_Chemistry_Straight_Pipe(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_PureLine_NoHotJoin(nPointCount, nWidth, nHeight),
      m_RubberFill(ApparatusSolidFill(0xFF000000)) {}

int CDrawObject_Chemistry_Straight_Pipe::GetObjectType() const { return ObjectTypeId::Chemistry_Straight_Pipe; }

// How many leading points form the pipe's course. Draw uses this and not m_nPointCount, because a
// pipe may carry a further point that is not a corner.
int CDrawObject_Chemistry_Straight_Pipe::GetLegPointCount() const { return 2; }

// Positions are the PIPE_PAGE numbers. The pipe with two bends calls this and then replaces the
// entry at PIPE_PAGE_PARTS, so that entry must keep its place.
int CDrawObject_Chemistry_Straight_Pipe::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  return ApparatusPageList(
      ppPages, pCaptionIds, 0,
      {"CPropertyLine", "CPropertyFill", "CPropertyFill", "CPropertyRubberDefine", "CPropertyStraightPipeDefine"},
      {IDS_APPARATUS_PAGE_OUTLINE, IDS_APPARATUS_PAGE_BACKGROUND, IDS_APPARATUS_PAGE_RUBBER, IDS_APPARATUS_PAGE_PARTS,
       IDS_APPARATUS_PAGE_SIZES});
}

// The rubber in the middle is not offered here; only the pipe with two bends, which can draw it,
// exchanges that switch.
void CDrawObject_Chemistry_Straight_Pipe::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PIPE_PAGE_OUTLINE: CGeometryObject::GetPropertyData(PROPERTY_PAGE_LINE, pPage); break;
    case PIPE_PAGE_BODY: CGeometryObject::GetPropertyData(PROPERTY_PAGE_FILL, pPage); break;
    case PIPE_PAGE_RUBBER: ApparatusFillToPage(m_RubberFill, pPage); break;
    case PIPE_PAGE_PARTS:
      if (auto* p = PropertyPageRecord<CRubberPageRecord>(pPage)) {
        p->m_bStart = m_bRubberStart != 0;
        p->m_bEnd = m_bRubberEnd != 0;
      }
      break;
    case PIPE_PAGE_SIZES:
      if (auto* p = PropertyPageRecord<CPipeSizePageRecord>(pPage)) {
        p->m_dPipeRadius = m_dPipeRadius;
        p->m_dRubberRadius = m_dRubberRadius;
        p->m_dRubberLength = m_dRubberLength;
      }
      break;
    default: break;
  }
}

// Base pages return the base's result, the others 1. The middle rubber's switch keeps its value
// when the parts page is applied.
int CDrawObject_Chemistry_Straight_Pipe::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case PIPE_PAGE_OUTLINE: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_LINE, pPage);
    case PIPE_PAGE_BODY: return CGeometryObject::SetPropertyData(PROPERTY_PAGE_FILL, pPage);
    case PIPE_PAGE_RUBBER: ApparatusFillFromPage(m_RubberFill, pPage); break;
    case PIPE_PAGE_PARTS:
      if (auto* p = PropertyPageRecord<CRubberPageRecord>(pPage)) {
        m_bRubberStart = p->m_bStart != 0 ? 1 : 0;
        m_bRubberEnd = p->m_bEnd != 0 ? 1 : 0;
      }
      break;
    case PIPE_PAGE_SIZES:
      if (auto* p = PropertyPageRecord<CPipeSizePageRecord>(pPage)) {
        // The sizes are stored as entered. Limits are applied where they are used: SizeToDevice,
        // GetDrawBounds and HitTestBounds each treat values that are not positive and finite as 0
        // and cap large ones.
        m_dPipeRadius = p->m_dPipeRadius;
        m_dRubberRadius = p->m_dRubberRadius;
        m_dRubberLength = p->m_dRubberLength;
      }
      break;
    default: break;
  }
  return 1;
}

// The rubber's radius and length come before the pipe's radius, unlike the order on the sizes
// page. All three kinds of pipe use this same layout.
int CDrawObject_Chemistry_Straight_Pipe::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != PIPE_CHUNK) return 0;
  m_dRubberRadius = CChunkReader::ReadF64(pFile);
  m_dRubberLength = CChunkReader::ReadF64(pFile);
  m_dPipeRadius = CChunkReader::ReadF64(pFile);
  m_bRubberStart = CChunkReader::ReadU8(pFile);
  m_bRubberEnd = CChunkReader::ReadU8(pFile);
  m_bRubberMiddle = CChunkReader::ReadU8(pFile);
  m_RubberFill.Read(pFile);
  return 1;
}

// The middle switch is written even for pipes that never draw that piece, which keeps the chunk
// the same length and order for all three kinds.
void CDrawObject_Chemistry_Straight_Pipe::SaveProperties(CFile* pFile) const {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, PIPE_CHUNK, 0);
  CChunkWriter::WriteF64(pFile, m_dRubberRadius);
  CChunkWriter::WriteF64(pFile, m_dRubberLength);
  CChunkWriter::WriteF64(pFile, m_dPipeRadius);
  CChunkWriter::WriteU8(pFile, m_bRubberStart);
  CChunkWriter::WriteU8(pFile, m_bRubberEnd);
  CChunkWriter::WriteU8(pFile, m_bRubberMiddle);
  m_RubberFill.Write(pFile);
  chunk.EndChunk();
}

// Turns millimetres into drawing pixels at 100 document units per millimetre: 0.8 becomes 80
// units, and 250 is capped to 100, giving 10000. Zero, negative, infinite and NaN sizes give 0, so
// a bad value read from a file collapses the shape to its centre line and does not spread through
// the geometry.
double CDrawObject_Chemistry_Straight_Pipe::SizeToDevice(double dMillimetres) const {
  if (!std::isfinite(dMillimetres) || dMillimetres <= 0) return 0;
  return ToPixelsF(100 * std::min(dMillimetres, kPipeMaxMillimetres));
}

// The base's bounds cover the centre line only, so they are widened on all sides by the larger of
// the two radii, in document units. The rubber's length is not counted, as the pieces lie along
// the legs.
CRect& CDrawObject_Chemistry_Straight_Pipe::GetDrawBounds(CRect& rc) const {
  CDrawObject_Basic_PureLine_NoHotJoin::GetDrawBounds(rc);
  auto hundredths = [](double d) {
    // The cap is applied before the cast, so the integer is at most 10000.
    return std::isfinite(d) && d > 0 ? (int)(100 * std::min(d, kPipeMaxMillimetres)) : 0;
  };
  const int g = std::max(hundredths(m_dPipeRadius), hundredths(m_dRubberRadius));
  rc.InflateRect(g, g);
  return rc;
}

// Appends the pipe's contour as one closed figure: along the +rp side from first to last point,
// then back along the -rp side. All checks come before the first segment is added, so on FALSE the
// path is as it was. The limit of four points matches the arrays for three legs.
BOOL CDrawObject_Chemistry_Straight_Pipe::AddPipeOutline(Gdiplus::GraphicsPath* pPath, const POINT* pLegs, int nCount,
                                                         double rp) {
  if (pPath == nullptr || pLegs == nullptr || nCount < 2 || nCount > 4) return FALSE;
  struct Leg {
    double dx, dy, nx, ny, len;
  };
  Leg legs[3];
  const int nLegs = nCount - 1;
  for (int i = 0; i < nLegs; ++i) {
    const double dx = (double)pLegs[i + 1].x - pLegs[i].x, dy = (double)pLegs[i + 1].y - pLegs[i].y;
    const double len = std::sqrt(dx * dx + dy * dy);
    // A leg shorter than one unit has no dependable direction, and dividing by a length of 0 must
    // be avoided. One such leg rejects the whole pipe.
    if (std::trunc(len) == 0) return FALSE;
    // The normal is the direction turned by a quarter: a leg along (1, 0) has the normal (0, 1),
    // which is the side taken as positive.
    legs[i] = {dx / len, dy / len, -dy / len, dx / len, len};
  }
  // Where each leg's straight part starts and ends: 10 rp before a bend, but never past the
  // middle of a leg between two bends or the far end of an end leg.
  double from[3], to[3];
  for (int i = 0; i < nLegs; ++i) {
    const int nBends = (i > 0 ? 1 : 0) + (i < nLegs - 1 ? 1 : 0);
    // With rp = 8, a middle leg of 300 gives up 80 at each end and stays straight from 80 to 220.
    // One of 100 has room for only 50 at each end, so its straight part shrinks to a point and the
    // two bends touch.
    const double cut = nBends == 0 ? 0 : std::min(10 * rp, legs[i].len / nBends);
    from[i] = i > 0 ? cut : 0;
    to[i] = legs[i].len - (i < nLegs - 1 ? cut : 0);
  }
  // The point at distance t along leg i, shifted sideways by side; a negative side gives the
  // opposite wall.
  auto at = [&](int i, double t, double side) {
    return Gdiplus::PointF((Gdiplus::REAL)(pLegs[i].x + legs[i].dx * t + legs[i].nx * side),
                           (Gdiplus::REAL)(pLegs[i].y + legs[i].dy * t + legs[i].ny * side));
  };
  // The point where the two sides of the legs meeting at bend j (after leg j - 1) cross.
  auto miter = [&](int j, double side) {
    const Leg& a = legs[j - 1];
    const Leg& b = legs[j];
    // c is 1 plus the cosine of the turn. For a leg (1, 0) followed by (0, 1) the normals are (0,
    // 1) and (-1, 0), so c = 1 and side 8 gives the offset (-8, 8), where the two walls cross. For
    // legs in one line c = 2 and the offset is simply the normal times side.
    const double c = 1 + a.nx * b.nx + a.ny * b.ny;
    double mx = a.nx * side, my = a.ny * side;
    // When the second leg turns straight back, c nears 0 and the crossing runs off to infinity;
    // the first leg's plain offset is kept instead.
    if (c > 1e-6) {
      mx = (a.nx + b.nx) * side / c;
      my = (a.ny + b.ny) * side / c;
    }
    return Gdiplus::PointF((Gdiplus::REAL)(pLegs[j].x + mx), (Gdiplus::REAL)(pLegs[j].y + my));
  };
  pPath->StartFigure();
  for (int i = 0; i < nLegs; ++i) {
    pPath->AddLine(at(i, from[i], rp), at(i, to[i], rp));
    if (i < nLegs - 1) {
      const Gdiplus::PointF m = miter(i + 1, rp);
      // Both control points sit on the crossing of the walls, so the curve leaves one wall and
      // meets the next in their own directions, without a kink.
      pPath->AddBezier(at(i, to[i], rp), m, m, at(i + 1, from[i + 1], rp));
    }
  }
  // The first line added here is joined to the end of the forward side, which forms the flat end
  // at the last point; CloseFigure forms the one at the first point. Walking the legs backwards
  // keeps the contour from crossing itself at the ends.
  for (int i = nLegs - 1; i >= 0; --i) {
    pPath->AddLine(at(i, to[i], -rp), at(i, from[i], -rp));
    if (i > 0) {
      const Gdiplus::PointF m = miter(i, -rp);
      pPath->AddBezier(at(i, from[i], -rp), m, m, at(i - 1, to[i - 1], -rp));
    }
  }
  pPath->CloseFigure();
  return TRUE;
}

// Draws one piece as a rectangle that starts at from and extends lr along the unit vector (dx,
// dy), with rr to each side. The point from is the middle of its starting edge, not its centre.
// The border uses the pipe's own line style.
void CDrawObject_Chemistry_Straight_Pipe::DrawRubber(Gdiplus::Graphics* pGraphics, Gdiplus::PointF from, double dx,
                                                     double dy, double lr, double rr) {
  const double nx = -dy, ny = dx;
  const Gdiplus::PointF pts[4] = {
      {(Gdiplus::REAL)(from.X + nx * rr), (Gdiplus::REAL)(from.Y + ny * rr)},
      {(Gdiplus::REAL)(from.X + dx * lr + nx * rr), (Gdiplus::REAL)(from.Y + dy * lr + ny * rr)},
      {(Gdiplus::REAL)(from.X + dx * lr - nx * rr), (Gdiplus::REAL)(from.Y + dy * lr - ny * rr)},
      {(Gdiplus::REAL)(from.X - nx * rr), (Gdiplus::REAL)(from.Y - ny * rr)}};
  CStyleBrush brush(m_RubberFill);
  // A style can yield no brush or no pen; that part is then left out and the other still drawn.
  if (brush.Get() != nullptr) pGraphics->FillPolygon(brush, pts, 4);
  CStylePen pen(m_LineStyle, GetEngineObject());
  if (pen.Get() != nullptr) pGraphics->DrawPolygon(pen, pts, 4);
}

// Works in the pixels of pPoints, so the millimetre sizes are converted first. The pipe body comes
// first and the rubber pieces over it, each placed by a point and a direction along a leg.
void CDrawObject_Chemistry_Straight_Pipe::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  const int n = GetLegPointCount();
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < n) return;
  const double rp = SizeToDevice(m_dPipeRadius), rr = SizeToDevice(m_dRubberRadius), lr = SizeToDevice(m_dRubberLength);
  Gdiplus::GraphicsPath path;
  // A refused contour ends the drawing, rubber included. It also ensures that each leg is at least
  // one unit long, on which the divisions in unit below depend.
  if (!AddPipeOutline(&path, pPoints, n, rp)) return;
  CStyleBrush body(m_FillStyle);
  ApparatusFillPath(pGraphics, body, path);
  CStylePen pen(m_LineStyle, GetEngineObject());
  CApparatusPen(pGraphics, pen).Path(path);
  auto unit = [&](int i, int j, double* dx, double* dy) {
    const double x = (double)pPoints[j].x - pPoints[i].x, y = (double)pPoints[j].y - pPoints[i].y;
    const double len = std::sqrt(x * x + y * y);
    *dx = x / len;
    *dy = y / len;
  };
  double dx, dy;
  if (m_bRubberStart != 0) {
    unit(0, 1, &dx, &dy);
    DrawRubber(pGraphics, Gdiplus::PointF((Gdiplus::REAL)pPoints[0].x, (Gdiplus::REAL)pPoints[0].y), dx, dy, lr, rr);
  }
  if (m_bRubberEnd != 0) {
    // Points from the last point back to the one before it, so that the piece covers the pipe's
    // end and does not stick out beyond it.
    unit(n - 1, n - 2, &dx, &dy);
    DrawRubber(pGraphics, Gdiplus::PointF((Gdiplus::REAL)pPoints[n - 1].x, (Gdiplus::REAL)pPoints[n - 1].y), dx, dy, lr,
               rr);
  }
  // Needs four corners and the extra point 4, the middle of the second leg. DrawRubber starts at
  // an edge, so the start is moved back by half the length: with lr = 20 the piece reaches 10 to
  // each side of that point.
  if (m_bRubberMiddle != 0 && n == 4 && m_nPointCount > 4) {
    unit(1, 2, &dx, &dy);
    const Gdiplus::PointF from((Gdiplus::REAL)(pPoints[4].x - dx * lr / 2),
                               (Gdiplus::REAL)(pPoints[4].y - dy * lr / 2));
    DrawRubber(pGraphics, from, dx, dy, lr, rr);
  }
}

// Accepts the whole rectangle around the points, including the empty area between the legs. The
// corners are ordered with min and max, since after conversion to the canvas either may be the
// smaller.
BOOL CDrawObject_Chemistry_Straight_Pipe::HitTestBounds(int x, int y) const {
  if (!HasDefinedPoints()) return FALSE;
  CRect rc;
  GetRect(rc);
  const CPoint a = DocToCanvasPoint(rc.left, rc.top), b = DocToCanvasPoint(rc.right, rc.bottom);
  // The margin is the thinner radius, whereas GetDrawBounds uses the thicker one, so the clickable
  // area can be smaller than the area drawn.
  const double thin = std::min(m_dRubberRadius, m_dPipeRadius);
  const int g = ToPixels(std::isfinite(thin) && thin > 0 ? (int)(100 * std::min(thin, kPipeMaxMillimetres)) : 0);
  return x >= std::min(a.x, b.x) - g && x <= std::max(a.x, b.x) + g && y >= std::min(a.y, b.y) - g &&
         y <= std::max(a.y, b.y) + g;
}

// A bent pipe is hit anywhere in its bounds; a straight one uses the test of the line class.
BOOL CDrawObject_Chemistry_Straight_Pipe::HitTest(int x, int y) const {
  return IsBent() ? HitTestBounds(x, y) : CDrawObject_Basic_PureLine_NoHotJoin::HitTest(x, y);
}

// This and the next two methods make the same choice: bent pipes go past the line class to
// CGeometryObject, because they are placed and resized by other points than a two-point line. They
// should be changed together.
int CDrawObject_Chemistry_Straight_Pipe::GetResizeHandle() const {
  return IsBent() ? CGeometryObject::GetResizeHandle() : CDrawObject_Basic_PureLine_NoHotJoin::GetResizeHandle();
}

int CDrawObject_Chemistry_Straight_Pipe::GetPlacementPointIndex() const {
  return IsBent() ? CGeometryObject::GetPlacementPointIndex()
                  : CDrawObject_Basic_PureLine_NoHotJoin::GetPlacementPointIndex();
}

int CDrawObject_Chemistry_Straight_Pipe::GetPlacementEndIndex() const {
  return IsBent() ? CGeometryObject::GetPlacementEndIndex()
                  : CDrawObject_Basic_PureLine_NoHotJoin::GetPlacementEndIndex();
}

// ---- Bent pipes ----

CDrawObject_Chemistry_Curved_Pipe1::CDrawObject_Chemistry_Curved_Pipe1()
    : CDrawObject_Chemistry_Straight_Pipe(3, 2000, 3000) {
  // 0.8 mm is 80 document units, the same as the y of the upper leg, so the pipe's upper wall lies
  // on the frame's top at 0. A change to one calls for a change to the other.
  m_dPipeRadius = 0.8;
  m_pPoints[0] = POINT{0, 80};
  m_pPoints[1] = POINT{2000, 80};
  m_pPoints[2] = POINT{2000, 3000};
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Chemistry_Curved_Pipe1::GetObjectType() const { return ObjectTypeId::Chemistry_Curved_Pipe1; }

// All three points are corners, so there is one bend, and Draw never places a middle rubber piece.
int CDrawObject_Chemistry_Curved_Pipe1::GetLegPointCount() const { return 3; }

CDrawObject_Chemistry_Curved_Pipe2::CDrawObject_Chemistry_Curved_Pipe2()
    : CDrawObject_Chemistry_Straight_Pipe(5, 2000, 3000) {
  // The 80 in the points again equals the pipe's radius in document units, which puts the outer
  // walls on the frame's left, top and right sides.
  m_dPipeRadius = 0.8;
  m_pPoints[0] = POINT{80, 3000};
  m_pPoints[1] = POINT{80, 80};
  m_pPoints[2] = POINT{2000 - 80, 80};
  m_pPoints[3] = POINT{2000 - 80, 3000};
  // Point 4 is derived, not a corner: the middle of the upper leg, here (1000, 80). It marks where
  // the middle rubber sits and must be recomputed whenever point 1 or 2 moves.
  m_pPoints[4] = MidPoint(m_pPoints[1].x, m_pPoints[1].y, m_pPoints[2].x, m_pPoints[2].y);
  for (int i = 0; i < m_nPointCount; ++i) m_pWorkPoints[i] = m_pPoints[i];
}

int CDrawObject_Chemistry_Curved_Pipe2::GetObjectType() const { return ObjectTypeId::Chemistry_Curved_Pipe2; }

// Four of the five points are corners; the count keeps point 4 out of the contour.
int CDrawObject_Chemistry_Curved_Pipe2::GetLegPointCount() const { return 4; }

// The base must fill the list first, as this overwrites one entry with a dialog that has the third
// switch. A null ppPages is allowed for a caller that wants only the count; the caption stays the
// same.
int CDrawObject_Chemistry_Curved_Pipe2::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  const int n = CDrawObject_Chemistry_Straight_Pipe::GetPropertyPages(ppPages, pCaptionIds);
  if (ppPages != nullptr) ppPages[PIPE_PAGE_PARTS] = CRuntimeClass::FromName("CPropertyRubber2Define");
  return n;
}

// Takes over just the parts page, whose record type has a field for the middle piece; the other
// pages go to the straight pipe's version.
void CDrawObject_Chemistry_Curved_Pipe2::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType != PIPE_PAGE_PARTS) return CDrawObject_Chemistry_Straight_Pipe::GetPropertyData(nPageType, pPage);
  if (auto* p = PropertyPageRecord<CRubber2PageRecord>(pPage)) {
    p->m_bStart = m_bRubberStart != 0;
    p->m_bMiddle = m_bRubberMiddle != 0;
    p->m_bEnd = m_bRubberEnd != 0;
  }
}

// Must use the same record type as GetPropertyData above, since the base's record for this page
// has no middle switch.
int CDrawObject_Chemistry_Curved_Pipe2::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != PIPE_PAGE_PARTS) return CDrawObject_Chemistry_Straight_Pipe::SetPropertyData(nPageType, pPage);
  if (auto* p = PropertyPageRecord<CRubber2PageRecord>(pPage)) {
    m_bRubberStart = p->m_bStart != 0 ? 1 : 0;
    m_bRubberMiddle = p->m_bMiddle != 0 ? 1 : 0;
    m_bRubberEnd = p->m_bEnd != 0 ? 1 : 0;
  }
  return 1;
}

// Offers only the corners as handles. Point 4 follows from them and cannot be dragged by itself.
// The count is returned even without a list to fill.
int CDrawObject_Chemistry_Curved_Pipe2::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  const int n = std::min<int>(m_nPointCount, 4);
  if (pHandles != nullptr) {
    pHandles->SetSize(n);
    for (int i = 0; i < n; ++i) (*pHandles)[i] = CPoint(m_pPoints[i]);
  }
  return n;
}

// Moves one corner freely in the work points; the handle number is the point's index, as given by
// GetHandlePoints, and others are ignored.
void CDrawObject_Chemistry_Curved_Pipe2::MoveHandle(CDragState& drag, int dx, int dy) {
  const int h = drag.m_nHandle;
  if (m_pWorkPoints == nullptr || m_nPointCount < 5 || h < 0 || h > 3) return;
  POINT& p = m_pWorkPoints[h];
  // The sum is formed in 64 bits so that it cannot overflow before it is clamped to the coordinate
  // range.
  p.x = ClampGeometryCoord((long long)p.x + dx);
  p.y = ClampGeometryCoord((long long)p.y + dy);
  // Recomputed on each move so that the middle rubber stays centred; for handles 0 and 3 the
  // result is unchanged.
  m_pWorkPoints[4] = MidPoint(m_pWorkPoints[1].x, m_pWorkPoints[1].y, m_pWorkPoints[2].x, m_pWorkPoints[2].y);
}
