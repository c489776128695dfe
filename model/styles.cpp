// Drawing style records: defaults, comparison, stored form with the conversions of older
// files, dash patterns and arrow heads.
#include "model/styles.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/drawobject.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

// Codes 0 to 6 carry no lengths; a larger code spells its lengths as hex digits from the top, so
// 0x32120000 reads 3, 2, 1, 2.
const DWORD g_LineDashCodes[23] = {
    5,          0,          2,          1,          3,          4,          0x12000000, 0x22000000,
    0x23000000, 0x24000000, 0x25000000, 0x32000000, 0x32220000, 0x32222200, 0x32222222, 0x32000000,
    0x32120000, 0x32121200, 0x32121212, 0x42000000, 0x42220000, 0x42222200, 0x93330000,
};

// In ascending order, from 25, the width a new tagLineStyle starts with.
const WORD g_LineWidths[17] = {25, 50, 75, 100, 125, 150, 175, 200, 225, 250, 300, 350, 400, 450, 500, 550, 600};

namespace {

// The closing chunk list of a record: nothing is defined in it yet, so every chunk found
// there comes from a newer version; it is skipped and flagged.
void SkipRecordExtension(CFile* pFile) {
  // Each Write below ends its record with an end tag. Reading the list through, even an empty one,
  // leaves the file at whatever follows the record.
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) g_bUnknownContent = 1;
}

// The global file version must be set before a record is read: it alone decides whether the stored
// value is converted.
DWORD ReadColor(CFile* pFile) {
  DWORD c = CChunkReader::ReadU32(pFile);
  return IsOldColorVersion(g_nFileVersion) ? ConvertOldColor(c) : c;
}

int StyleToPixels(CDrawObject* pEngine, int nHimetric) {
  return pEngine != nullptr ? pEngine->HimetricToPixels(nHimetric) : CDrawObject::DefaultHimetricToPixels(nHimetric);
}

// The fill colour of a head: the selection's while the object is drawn as selected.
DWORD HeadColor(DWORD crColor) { return g_bDrawingSelected && !g_bDragFeedback ? GetSelectionColor(crColor) : crColor; }

// Angle (radians, y axis up) of the line from (x1, y1) towards (x2, y2) in device points.
double AngleOfDeviceLine(int x1, int y1, int x2, int y2) {
  // Two equal points give no direction; the angle is then 0, along +x.
  if (x1 == x2 && y1 == y2) return 0.0;
  // Device y grows downward, so the y difference is taken in reverse: from (0, 0) to (0, -10)
  // gives atan2(10, 0), a quarter turn upward.
  return std::atan2((double)(y1 - y2), (double)(x2 - x1));
}

// The head in its own frame: tip at the origin, the line running along +x.
void DrawHeadShape(Gdiplus::Graphics* g, BYTE nShape, int L, int W, DWORD crColor, const Gdiplus::Pen* pStrokePen) {
  using Gdiplus::Point;
  Gdiplus::SolidBrush brush{Gdiplus::Color(crColor)};
  switch (nShape) {
    case ARROW_TRIANGLE: {
      // W is half the head's width: the base runs from -W to W, 2 * W in all.
      Point pts[3] = {Point(0, 0), Point(L, -W), Point(L, W)};
      g->FillPolygon(&brush, pts, 3);
      break;
    }
    case ARROW_OPEN:
      // An open head is two strokes meeting at the tip; without a pen nothing is drawn, as there
      // is no area to fill.
      if (pStrokePen != nullptr) {
        g->DrawLine(pStrokePen, L, -W, 0, 0);
        g->DrawLine(pStrokePen, L, W, 0, 0);
      }
      break;
    case ARROW_NOTCHED: {
      // The notch lies two thirds back from the tip. With L = 10 it is at 6, while DrawLine ends
      // the line at 5, so no gap shows between them.
      Point pts[4] = {Point(0, 0), Point(L, -W), Point(2 * L / 3, 0), Point(L, W)};
      g->FillPolygon(&brush, pts, 4);
      break;
    }
    case ARROW_DIAMOND: {
      Point pts[4] = {Point(0, 0), Point(L / 2, -W), Point(L, 0), Point(L / 2, W)};
      g->FillPolygon(&brush, pts, 4);
      break;
    }
    case ARROW_CIRCLE:
      // The circle touches the tip and is sized by W alone; L plays no part here.
      g->FillEllipse(&brush, 0, -W, 2 * W, 2 * W);
      break;
    default:
      break;
  }
}

// Saves the world transform, moves the origin to the tip and turns +x along the line.
class CHeadFrame {
 public:
  CHeadFrame(Gdiplus::Graphics* g, int x, int y, double dDirection) : m_g(g) {
    m_g->GetTransform(&m_saved);
    // GDI+ applies the later call to the points first: they turn about the tip, then move to (x,
    // y). Swapping the two calls would swing the tip itself around the old origin. The angle is
    // negated because GDI+ turns clockwise on screen for positive degrees, while dDirection counts
    // the other way.
    m_g->TranslateTransform((Gdiplus::REAL)x, (Gdiplus::REAL)y);
    m_g->RotateTransform((Gdiplus::REAL)(-dDirection * 180.0 / M_PI));
  }
  // The graphics object must outlive the frame, since the old transform is put back here.
  ~CHeadFrame() { m_g->SetTransform(&m_saved); }
  CHeadFrame(const CHeadFrame&) = delete;
  CHeadFrame& operator=(const CHeadFrame&) = delete;

 private:
  Gdiplus::Graphics* m_g;
  Gdiplus::Matrix m_saved;
};

}  // namespace

namespace {

// The one decoding of a dash code's nibbles: entry i is nibble i from the most significant
// one; the result is the position of the last non-zero entry plus one.
int DecodeDashNibbles(DWORD nDashCode, DWORD pNibbles[8]) {
  // Starting at -1 makes a code of 0 return a count of 0.
  int nLast = -1;
  for (int i = 0; i < 8; ++i) {
    // Nibble 0 is shifted down by 28 bits, nibble 7 by none. 0x32120000 fills 3, 2, 1, 2, 0, 0, 0,
    // 0 and returns 4; a zero between two non-zero entries would be counted too.
    pNibbles[i] = (nDashCode >> (28 - 4 * i)) & 0xF;
    if (pNibbles[i] != 0) nLast = i;
  }
  return nLast + 1;
}

}  // namespace

int GetDashPattern(DWORD nDashCode, float pPattern[8]) {
  // These codes have no pattern: the result is 0 and pPattern stays unwritten. For larger codes
  // all eight entries are written, but only the first n belong to the pattern.
  if (nDashCode <= 6) return 0;
  DWORD nibbles[8];
  const int n = DecodeDashNibbles(nDashCode, nibbles);
  for (int i = 0; i < 8; ++i) pPattern[i] = (float)nibbles[i];
  return n;
}

int UnpackDashPattern(DWORD nDashCode, DWORD pLengths[8], DWORD nScale) {
  // A code whose top nibble is 0 is refused here, leaving pLengths unwritten, which is stricter
  // than GetDashPattern. For the codes in g_LineDashCodes both draw the line at the same place.
  if (nDashCode < 0x10000000u) return 0;
  DWORD nibbles[8];
  const int n = DecodeDashNibbles(nDashCode, nibbles);
  // 0x32000000 with a scale of 4 gives the lengths 12 and 8 and a count of 2.
  for (int i = 0; i < 8; ++i) pLengths[i] = nibbles[i] * nScale;
  return n;
}

// ---- tagLineStyle ----

tagLineStyle::tagLineStyle()
    : m_nDash(LINE_DASH_SOLID), m_crColor(0xFF000000), m_nWidth(25), m_wReserved1(0), m_nCap(0), m_nJoin(0),
      m_wReserved2(0) {}

// Compares the reserved words as well, so styles are equal exactly when Write would store the same
// values.
BOOL tagLineStyle::IsEqual(const tagLineStyle& o) const {
  return m_nDash == o.m_nDash && m_crColor == o.m_crColor && m_nWidth == o.m_nWidth && m_wReserved1 == o.m_wReserved1 &&
         m_nCap == o.m_nCap && m_nJoin == o.m_nJoin && m_wReserved2 == o.m_wReserved2;
}

// The order and sizes are the file format, 16 bytes before the end tag; Read must take the fields
// in the same order.
void tagLineStyle::Write(CFile* f) const {
  CChunkWriter::WriteU32(f, m_nDash);
  CChunkWriter::WriteU32(f, m_crColor);
  CChunkWriter::WriteU16(f, m_nWidth);
  CChunkWriter::WriteU16(f, m_wReserved1);
  CChunkWriter::WriteU8(f, m_nCap);
  CChunkWriter::WriteU8(f, m_nJoin);
  CChunkWriter::WriteU16(f, m_wReserved2);
  CChunkWriter::WriteEndTag(f);
}

void tagLineStyle::Read(CFile* f) {
  m_nDash = CChunkReader::ReadU32(f);
  m_crColor = ReadColor(f);
  m_nWidth = CChunkReader::ReadU16(f);
  m_wReserved1 = CChunkReader::ReadU16(f);
  m_nCap = CChunkReader::ReadU8(f);
  m_nJoin = CChunkReader::ReadU8(f);
  m_wReserved2 = CChunkReader::ReadU16(f);
  SkipRecordExtension(f);
}

// ---- tagFillStyle ----

tagFillStyle::tagFillStyle()
    : m_crColor(0xFF000000), m_crBackColor(0xFFFFFFFF), m_dwReserved(0), m_nPattern(0), m_nHatch(0),
      m_nKind(FILL_KIND_NONE) {}

// Colours count even when the kind is FILL_KIND_NONE, so two styles without a fill can still
// differ.
BOOL tagFillStyle::IsEqual(const tagFillStyle& o) const {
  return m_crColor == o.m_crColor && m_crBackColor == o.m_crBackColor && m_dwReserved == o.m_dwReserved &&
         m_nPattern == o.m_nPattern && m_nHatch == o.m_nHatch && m_nKind == o.m_nKind;
}

void tagFillStyle::Write(CFile* f) const {
  CChunkWriter::WriteU32(f, m_crColor);
  CChunkWriter::WriteU32(f, m_crBackColor);
  CChunkWriter::WriteU32(f, m_dwReserved);
  CChunkWriter::WriteU16(f, m_nPattern);
  CChunkWriter::WriteU8(f, m_nHatch);
  CChunkWriter::WriteU8(f, m_nKind);
  CChunkWriter::WriteEndTag(f);
}

void tagFillStyle::Read(CFile* f) {
  // Fill colours have a version test of their own, so ReadColor, which uses the other test, cannot
  // be used here.
  const bool bOldColors = IsOldFillColorVersion(g_nFileVersion);
  m_crColor = CChunkReader::ReadU32(f);
  if (bOldColors) m_crColor = ConvertOldColor(m_crColor);
  m_crBackColor = CChunkReader::ReadU32(f);
  if (bOldColors) m_crBackColor = ConvertOldColor(m_crBackColor);
  m_dwReserved = CChunkReader::ReadU32(f);
  m_nPattern = CChunkReader::ReadU16(f);
  // Read for old files too, to keep the position in the record; the conversion below then replaces
  // it. Pattern 52 becomes hatch 52, 100 becomes 32, 102 becomes 35 and 60 becomes 47.
  m_nHatch = CChunkReader::ReadU8(f);
  if (IsOldColorVersion(g_nFileVersion)) {
    // Older files kept a pattern code instead of a hatch style.
    if (m_nPattern <= 52)
      m_nHatch = (BYTE)m_nPattern;
    else if (m_nPattern == 100 || m_nPattern == 101)
      m_nHatch = 32;
    else if (m_nPattern == 102)
      m_nHatch = 35;
    else
      m_nHatch = 47;
    // The code has moved into m_nHatch, so a record written back no longer carries it.
    m_nPattern = 0;
  }
  m_nKind = CChunkReader::ReadU8(f);
  SkipRecordExtension(f);
}

// ---- tagArrowStyle ----

tagArrowStyle::tagArrowStyle()
    : m_nShape(ARROW_NONE), m_nLength(300), m_nWidth(300), m_crColor(0xFF000000), m_nDash(LINE_DASH_SOLID) {}

BOOL tagArrowStyle::IsEqual(const tagArrowStyle& o) const {
  return m_nShape == o.m_nShape && m_nLength == o.m_nLength && m_nWidth == o.m_nWidth && m_crColor == o.m_crColor &&
         m_nDash == o.m_nDash;
}

// Written field by field, 13 bytes before the end tag, without the padding the struct may have in
// memory.
void tagArrowStyle::Write(CFile* f) const {
  CChunkWriter::WriteU8(f, m_nShape);
  CChunkWriter::WriteU16(f, m_nLength);
  CChunkWriter::WriteU16(f, m_nWidth);
  CChunkWriter::WriteU32(f, m_crColor);
  CChunkWriter::WriteU32(f, m_nDash);
  CChunkWriter::WriteEndTag(f);
}

void tagArrowStyle::Read(CFile* f) {
  m_nShape = CChunkReader::ReadU8(f);
  m_nLength = CChunkReader::ReadU16(f);
  m_nWidth = CChunkReader::ReadU16(f);
  m_crColor = ReadColor(f);
  m_nDash = CChunkReader::ReadU32(f);
  SkipRecordExtension(f);
}

// Draws one head with its tip at (x, y); dDirection, in radians with y up, points from the tip
// back along the line. The colour is the caller's crColor.
void tagArrowStyle::Draw(Gdiplus::Graphics* g, int x, int y, double dDirection, int nLineWidth, DWORD crColor,
                         CDrawObject* pEngine) const {
  if (g == nullptr) return;
  const int L = StyleToPixels(pEngine, m_nLength);
  // Halved after the conversion: a width of 25 pixels gives W = 12 and a head 24 pixels across.
  const int W = StyleToPixels(pEngine, m_nWidth) / 2;
  tagLineStyle stroke;
  // Only the open head is stroked; the filled shapes are given no pen below.
  stroke.m_nDash = m_nShape == ARROW_OPEN ? m_nDash : LINE_DASH_NONE;
  stroke.m_crColor = crColor;
  // The style keeps the width in 16 bits, so nLineWidth must lie between 0 and 65535.
  stroke.m_nWidth = (WORD)nLineWidth;
  // The strokes and the filled heads of a selected object take the selection's colours.
  CStylePen pen(stroke, pEngine);
  CHeadFrame frame(g, x, y, dDirection);
  DrawHeadShape(g, m_nShape, L, W, HeadColor(crColor), m_nShape == ARROW_OPEN ? pen.Get() : nullptr);
}

// ---- tagLineArrowStyle ----

tagLineArrowStyle::tagLineArrowStyle()
    : m_nStartShape(ARROW_NONE), m_nEndShape(ARROW_NONE), m_nStartLength(300), m_nEndLength(300), m_nStartWidth(300),
      m_nEndWidth(300), m_crStartColor(0xFF000000), m_crEndColor(0xFF000000), m_nStartDash(LINE_DASH_SOLID),
      m_nEndDash(LINE_DASH_SOLID) {}

BOOL tagLineArrowStyle::IsEqual(const tagLineArrowStyle& o) const {
  return m_nStartShape == o.m_nStartShape && m_nEndShape == o.m_nEndShape && m_nStartLength == o.m_nStartLength &&
         m_nEndLength == o.m_nEndLength && m_nStartWidth == o.m_nStartWidth && m_nEndWidth == o.m_nEndWidth &&
         m_crStartColor == o.m_crStartColor && m_crEndColor == o.m_crEndColor && m_nStartDash == o.m_nStartDash &&
         m_nEndDash == o.m_nEndDash;
}

// Each property is stored for the start and then for the end, 26 bytes in all before the end tag.
void tagLineArrowStyle::Write(CFile* f) const {
  CChunkWriter::WriteU8(f, m_nStartShape);
  CChunkWriter::WriteU8(f, m_nEndShape);
  CChunkWriter::WriteU16(f, m_nStartLength);
  CChunkWriter::WriteU16(f, m_nEndLength);
  CChunkWriter::WriteU16(f, m_nStartWidth);
  CChunkWriter::WriteU16(f, m_nEndWidth);
  CChunkWriter::WriteU32(f, m_crStartColor);
  CChunkWriter::WriteU32(f, m_crEndColor);
  CChunkWriter::WriteU32(f, m_nStartDash);
  CChunkWriter::WriteU32(f, m_nEndDash);
  CChunkWriter::WriteEndTag(f);
}

void tagLineArrowStyle::Read(CFile* f) {
  m_nStartShape = CChunkReader::ReadU8(f);
  m_nEndShape = CChunkReader::ReadU8(f);
  m_nStartLength = CChunkReader::ReadU16(f);
  m_nEndLength = CChunkReader::ReadU16(f);
  m_nStartWidth = CChunkReader::ReadU16(f);
  m_nEndWidth = CChunkReader::ReadU16(f);
  m_crStartColor = ReadColor(f);
  m_crEndColor = ReadColor(f);
  m_nStartDash = CChunkReader::ReadU32(f);
  m_nEndDash = CChunkReader::ReadU32(f);
  SkipRecordExtension(f);
}

// Unlike tagArrowStyle::Draw, takes the length and half width already in device pixels. A pen
// width of 0 means there is no line pen, and an open head is then not drawn.
void tagLineArrowStyle::DrawHead(Gdiplus::Graphics* g, int x, int y, BYTE nShape, double dDirection, int nLength,
                                 int nHalfWidth, float fPenWidth, DWORD crColor, DWORD nDash, CDrawObject* pEngine) {
  if (g == nullptr) return;
  tagLineStyle stroke;
  stroke.m_nDash = nShape == ARROW_OPEN && fPenWidth > 0.0f ? nDash : LINE_DASH_NONE;
  stroke.m_crColor = crColor;
  // Holds only until SetWidth below gives an open head the width of the line's own pen; the filled
  // heads do not use the pen.
  stroke.m_nWidth = 100;
  CStylePen pen(stroke, pEngine);
  Gdiplus::Pen* pStroke = nShape == ARROW_OPEN && fPenWidth > 0.0f ? pen.Get() : nullptr;
  if (pStroke != nullptr) pStroke->SetWidth(fPenWidth);
  CHeadFrame frame(g, x, y, dDirection);
  DrawHeadShape(g, nShape, nLength, nHalfWidth, HeadColor(crColor), pStroke);
}

void tagLineArrowStyle::DrawLine(Gdiplus::Graphics* g, Gdiplus::Pen* pPen, int x1, int y1, int x2, int y2,
                                 CDrawObject* pEngine) const {
  if (g == nullptr) return;
  struct End {
    int x, y;              // end point, moved under the head
    int ox, oy;            // original end point (the tip)
    int otherX, otherY;    // the other end
    BYTE shape;
    WORD length, width;
    DWORD color, dash;
    // Pixels and radians, left at 0 for an end without a head.
    double L = 0, W = 0, dir = 0;
  };
  // The second entry swaps the points, so each end sees the other as its far point and its
  // direction runs from its own tip into the line.
  End ends[2] = {
      {x1, y1, x1, y1, x2, y2, m_nStartShape, m_nStartLength, m_nStartWidth, m_crStartColor, m_nStartDash},
      {x2, y2, x2, y2, x1, y1, m_nEndShape, m_nEndLength, m_nEndWidth, m_crEndColor, m_nEndDash},
  };
  for (End& e : ends) {
    if (e.shape == ARROW_NONE) continue;
    e.L = StyleToPixels(pEngine, e.length);
    e.W = StyleToPixels(pEngine, e.width / 2);
    // Taken from the original points, so moving one end under its head does not turn the other.
    e.dir = AngleOfDeviceLine(e.ox, e.oy, e.otherX, e.otherY);
    // Makes the circle's radius the smaller of its length and half its width: 300 by 300 gives 150
    // before scaling, a circle 300 across.
    if (e.shape == ARROW_CIRCLE) e.L = e.W = std::min(e.L, e.W);
    // How far the line stops short of the tip, so that a thick line does not show beside the
    // point. With L = 12 it ends 12 in at a triangle's base and 6 in under the other filled heads;
    // an open head leaves it running to the tip.
    double dist = 0;
    if (e.shape == ARROW_TRIANGLE)
      dist = e.L;
    else if (e.shape == ARROW_NOTCHED || e.shape == ARROW_DIAMOND || e.shape == ARROW_CIRCLE)
      dist = e.L / 2;
    if (dist != 0) {
      // For a line from (0, 0) to (100, 0) with triangles of L = 12, the start moves to 12 and the
      // end, whose direction is half a turn, to 88. The sine is subtracted because device y grows
      // downward.
      e.x = e.ox + (int)std::trunc(std::cos(e.dir) * dist);
      e.y = e.oy - (int)std::trunc(std::sin(e.dir) * dist);
    }
  }
  // Without a pen the line is left out, but filled heads are still drawn.
  if (pPen != nullptr) g->DrawLine(pPen, ends[0].x, ends[0].y, ends[1].x, ends[1].y);
  const float fPenWidth = pPen != nullptr ? pPen->GetWidth() : 0.0f;
  for (const End& e : ends) {
    if (e.shape == ARROW_NONE) continue;
    // Drawn after the line and at the original tips, so the filled heads cover the shortened ends.
    DrawHead(g, e.ox, e.oy, e.shape, e.dir, (int)std::trunc(e.L), (int)std::trunc(e.W), fPenWidth, e.color, e.dash,
             pEngine);
  }
}
