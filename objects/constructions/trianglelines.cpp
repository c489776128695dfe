// The triangle's derived lines: the common placement and following, and each kind's line.
#include "objects/constructions/trianglelines.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/geomath.h"
#include "model/objecttypeid.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/constructionframe.h"
#include "objects/shapes/triangle.h"

// DYNAMIC and not DYNCREATE: the base has a pure virtual ComputeDerivedLine, so it cannot be
// created by itself.
IMPLEMENT_DYNAMIC(CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line, CDrawObject_Basic_Line_NoHotActor)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Angle_Bisector, CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Median, CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_High, CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Mesoposition, CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line)

CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line()
    : CDrawObject_Basic_Line_NoHotActor(2, 4000, 0) {}

void CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_Line_NoHotActor::CopyFrom(pSource);
  // A source that is no derived line has no vertex index, and this object then keeps its own.
  if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line*>(pSource))
    m_nVertex = p->m_nVertex;
}

// Hands the vertices over starting at m_nVertex and wrapping round: index 2 gives A, B, C as
// points 2, 0, 1. The sum is an int, so a loaded 255 does not overflow and gives 0, 1, 2.
bool CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::ComputeFromParent(bool bWorking, POINT* pStartEnd) const {
  const CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  POINT v[3];
  for (int i = 0; i < 3; ++i)
    if (!GetParentPoint(pParent, (m_nVertex + i) % 3, bWorking, &v[i])) return false;
  return ComputeDerivedLine(v[0].x, v[0].y, v[1].x, v[1].y, v[2].x, v[2].y, &pStartEnd[0], &pStartEnd[1]);
}

// The vertex is picked anew on each successful pass through the checks, replacing a copied or
// loaded index. The line's rectangle has to be read before PlaceInParentFrame, since it is what
// shows where the line was put.
void CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::Recompute() {
  CGeometryObject* pParent = CGeometryConstruction::SourceOf(this, 0);
  if (pParent == nullptr || m_nPointCount < 2 || pParent->m_nPointCount < 3 || !pParent->HasDefinedPoints()) return;
  CRect rc;
  GetRect(rc);
  if (const auto* pTriangle = dynamic_cast<const CDrawObject_Basic_Triangle*>(pParent)) {
    m_nVertex = (BYTE)pTriangle->NearestVertex(rc.left, rc.top);
  } else {
    // A parent of another class with at least three points is treated as a triangle of its first
    // three.
    POINT v[3];
    for (int i = 0; i < 3; ++i) GetParentPoint(pParent, i, false, &v[i]);
    m_nVertex = (BYTE)NearestOfThree(v, rc.left, rc.top);
  }
  POINT line[2];
  // Needs m_nVertex already set, as A is counted from it. On failure the new index stays but the
  // line is not moved.
  if (!ComputeFromParent(false, line)) return;
  PlaceInParentFrame(this, pParent, line);
}

// The vertex is not picked again here, so the line stays with its A however the triangle is
// deformed. The result goes through a local array, so a failure leaves both working points as they
// were.
void CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::MoveHandle(CDragState&, int, int) {
  if (GetDragSubject() == this || m_pWorkPoints == nullptr || m_nPointCount < 2) return;
  POINT line[2];
  if (!ComputeFromParent(true, line)) return;
  m_pWorkPoints[0] = line[0];
  m_pWorkPoints[1] = line[1];
}

int CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->RemoveAll();
  return 0;
}

void CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::SaveProperties(CFile* pFile) const {
  // The base's chunks go first; this class adds a single byte under its own tag.
  CDrawObject_Basic_Line_NoHotActor::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, TRIANGLE_LINE_CHUNK_VERTEX, 1);
  CChunkWriter::WriteU8(pFile, m_nVertex);
}

// Tags this class does not know go to the base, which keeps the line's own chunks readable.
int CDrawObject_Geometry_Triangle_DeriveChild_Fixed_Line::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != TRIANGLE_LINE_CHUNK_VERTEX) return CDrawObject_Basic_Line_NoHotActor::LoadProperty(pFile, nTag, nLength);
  // Kept as read: the vertices are counted from it modulo 3, so any byte names one.
  m_nVertex = CChunkReader::ReadU8(pFile);
  return 1;
}

// ---- The kinds ----

int CDrawObject_Geometry_Triangle_Angle_Bisector::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Angle_Bisector;
}

// On false pStart has already been written, which is harmless to ComputeFromParent's callers
// because they pass a local array.
bool CDrawObject_Geometry_Triangle_Angle_Bisector::ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy,
                                                                      POINT* pStart, POINT* pEnd) const {
  *pStart = POINT{ax, ay};
  const double ab = Distance(ax, ay, bx, by), ac = Distance(ax, ay, cx, cy);
  // With A on B or on C the angle has no sides: the line ends where it starts.
  if (ab == 0 || ac == 0) {
    *pEnd = *pStart;
    return true;
  }
  // Counted from the top-left corner of the vertices' box, truncated there.
  const double ox = std::min({ax, bx, cx}), oy = std::min({ay, by, cy});
  // The share of BC that lies on B's side. For A (0, 0), B (40, 0), C (0, 30) it is 40 / 70, so dx
  // and dy are both 17.14 and the line ends at (17, 17).
  const double k = ab / (ab + ac);
  // The dividing point lies between B and C, so both offsets are not negative and truncation moves
  // towards the box's corner, wherever the triangle stands.
  const double dx = (bx - ox) + ((double)cx - bx) * k, dy = (by - oy) + ((double)cy - by) * k;
  LONG x, y;
  if (!TruncToCoord(dx, &x) || !TruncToCoord(dy, &y)) return false;
  *pEnd = POINT{(LONG)(x + ox), (LONG)(y + oy)};
  return true;
}

int CDrawObject_Geometry_Triangle_Median::GetObjectType() const { return ObjectTypeId::Geometry_Triangle_Median; }

// A midpoint lies between its two ends, so there is no range to check and no failing case, even
// with B on C.
bool CDrawObject_Geometry_Triangle_Median::ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy,
                                                              POINT* pStart, POINT* pEnd) const {
  *pStart = POINT{ax, ay};
  *pEnd = MidPoint(bx, by, cx, cy);
  return true;
}

int CDrawObject_Geometry_Triangle_High::GetObjectType() const { return ObjectTypeId::Geometry_Triangle_High; }

bool CDrawObject_Geometry_Triangle_High::ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy,
                                                            POINT* pStart, POINT* pEnd) const {
  *pStart = POINT{ax, ay};
  // A vertical BC has no finite slope; the foot is level with A.
  if (bx == cx) {
    *pEnd = POINT{bx, ay};
    return true;
  }
  // A level BC has slope 0, which would make -1 / g below a division by zero.
  if (by == cy) {
    *pEnd = POINT{ax, by};
    return true;
  }
  // g is the slope of BC and h that of the perpendicular through A; x is where the two lines meet.
  // For A (0, 0), B (10, 0), C (0, 10), g is -1, h is 1 and the foot is (5, 5).
  const double g = ((double)by - cy) / ((double)bx - cx), h = -1 / g;
  // g and h have opposite signs, so h - g cannot be zero.
  const double x = (by - g * bx - (ay - h * ax)) / (h - g);
  const double y = ay - h * ax + h * x;
  LONG nx, ny;
  if (!TruncToCoord(x, &nx) || !TruncToCoord(y, &ny)) return false;
  *pEnd = POINT{nx, ny};
  return true;
}

int CDrawObject_Geometry_Triangle_Mesoposition::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Mesoposition;
}

// Joins the middles of the two sides that meet in A, so apart from truncation it runs parallel to
// BC at half its length. Both ends lie within the triangle's range, hence no failing case.
bool CDrawObject_Geometry_Triangle_Mesoposition::ComputeDerivedLine(int ax, int ay, int bx, int by, int cx, int cy,
                                                                    POINT* pStart, POINT* pEnd) const {
  *pStart = MidPoint(ax, ay, bx, by);
  *pEnd = MidPoint(ax, ay, cx, cy);
  return true;
}
