/*
 * Builds the diagrams that add two forces, from corner points, one line style and one arrow style.
 * Drawing passes corner pairs to a short-lived vector helper that puts the head at the second
 * point, so the order of a pair sets the direction of a force. The arrow style travels through
 * copying, a file chunk and a property page; the auxiliary kinds carry a second line style along
 * the same routes. Page indexes in the data methods follow the order of the page lists, so the two
 * have to change together.
 */
#include "objects/physics/forcegraph.h"

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "model/propertypagerecords.h"
#include "objects/physics/mechanics.h"
#include "objects/shapes/line.h"
#include "objects/shapes/rect.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram, CDrawObject_Basic_BiasParallelogram)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram,
                    CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_AuxRect,
                    CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Mechanics_ForceGraph_Triangle, CDrawObject_Basic_PureTriangle)

namespace {

// Sets only the shape; length, width, colour and dash stay as tagArrowStyle's constructor leaves
// them. The parallelogram and triangle constructors both start from it.
tagArrowStyle ForceArrow() {
  tagArrowStyle a;
  a.m_nShape = ARROW_TRIANGLE;
  return a;
}

// The force graphs' vectors: plain lines, or lines with the arrow style's head at their end.
class CForceVectors {
 public:
  // Copies the arrow style into the end half of a line arrow style and leaves the start half at
  // its defaults. The pen is built once here and serves the whole drawing.
  CForceVectors(Gdiplus::Graphics* g, const tagLineStyle& line, const tagArrowStyle& arrow, CDrawObject* pEngine)
      : m_g(g), m_Pen(line, pEngine), m_pEngine(pEngine) {
    // The drag flag is read once, so all vectors of one drawing agree on having heads.
    m_bHeads = !g_bDragFeedback && arrow.m_nShape != ARROW_NONE;
    m_Heads.m_nEndShape = arrow.m_nShape;
    m_Heads.m_nEndLength = arrow.m_nLength;
    m_Heads.m_nEndWidth = arrow.m_nWidth;
    m_Heads.m_crEndColor = arrow.m_crColor;
    m_Heads.m_nEndDash = arrow.m_nDash;
  }
  BOOL HasHeads() const { return m_bHeads; }
  // From a to b, with a head at b when the graph has heads.
  void Vector(const POINT& a, const POINT& b) {
    // In the plain branch a line style that gives no pen draws nothing.
    if (m_bHeads)
      m_Heads.DrawLine(m_g, m_Pen.Get(), a.x, a.y, b.x, b.y, m_pEngine);
    else if (m_Pen.Get() != nullptr)
      m_g->DrawLine(m_Pen.Get(), a.x, a.y, b.x, b.y);
  }

 private:
  Gdiplus::Graphics* m_g;
  CStylePen m_Pen;
  CDrawObject* m_pEngine;
  tagLineArrowStyle m_Heads;
  BOOL m_bHeads = FALSE;
};

// Writes the chunk even when the arrow is at its defaults. Its tag is the one the LoadProperty
// methods test, so changing it would leave the arrows in existing files unread.
void SaveArrowChunk(CFile* pFile, const tagArrowStyle& arrow) {
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FORCEGRAPH_CHUNK_ARROW, 0);
  arrow.Write(pFile);
  chunk.EndChunk();
}

// If the page yields no arrow record, nothing is copied. ArrowFromPage follows the same rule and
// then leaves the object's arrow as it was.
void ArrowToPage(const tagArrowStyle& arrow, void* pPage) {
  if (CArrowPageRecord* p = PropertyPageRecord<CArrowPageRecord>(pPage)) p->m_Arrow = arrow;
}

void ArrowFromPage(tagArrowStyle* pArrow, void* pPage) {
  if (CArrowPageRecord* p = PropertyPageRecord<CArrowPageRecord>(pPage)) *pArrow = p->m_Arrow;
}

}  // namespace

// ---- The parallelogram rule ----

CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram()
    : CDrawObject_Basic_BiasParallelogram(4, 4000, 2500), m_Arrow(ForceArrow()) {
  // Replaces the base's corners with a slanted figure in 0.01 mm. Side 0-1 is (2000, 0) and side
  // 0-3 is (2000, 2500); their sum (4000, 2500) is corner 2, so the diagonal is the resultant. The
  // stored and working points are set alike, so they start out in step.
  const POINT p[4] = {{0, 0}, {2000, 0}, {4000, 2500}, {2000, 2500}};
  for (int i = 0; i < 4; ++i) m_pPoints[i] = m_pWorkPoints[i] = p[i];
}

int CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_ForceGraph_Parallelogram;
}

// The cast also accepts the derived auxiliary kinds. From any other source only what the base
// copies is taken, and the arrow keeps its value.
void CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_BiasParallelogram::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram*>(pSource))
    m_Arrow = p->m_Arrow;
}

int CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::GetPropertyPages(CRuntimeClass** ppPages,
                                                                             UINT* pCaptionIds) {
  // The two arrays run in parallel and the final argument is their length. A page's position here
  // is the index that GetPropertyData and SetPropertyData receive.
  static const char* const kNames[] = {"CPropertyLine", "CPropertyArrow"};
  static const UINT kIds[] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_ARROW};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 2);
}

// Answers 1 when the chunk was consumed and 0 for a foreign tag.
int CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != FORCEGRAPH_CHUNK_ARROW) return 0;
  m_Arrow.Read(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::SaveProperties(CFile* pFile) const {
  SaveArrowChunk(pFile, m_Arrow);
}

// The closing sides come first and the resultant last, so the resultant lies on top where three
// heads meet at corner 2.
void CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CForceVectors v(g, m_LineStyle, m_Arrow, FindHostEngine());
  v.Vector(d[1], d[2]);
  v.Vector(d[3], d[2]);
  v.Vector(d[0], d[1]);
  v.Vector(d[0], d[3]);
  v.Vector(d[0], d[2]);
}

void CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineToPage(m_LineStyle, pPage);
  if (nPageType == 1) ArrowToPage(m_Arrow, pPage);
}

// An index outside the list changes nothing and still answers 1.
int CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineFromPage(&m_LineStyle, pPage);
  if (nPageType == 1) ArrowFromPage(&m_Arrow, pPage);
  return 1;
}

// The auxiliary kinds inherit this answer.
BOOL CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::CanRotate() const { return FALSE; }

// ---- The parallelogram with auxiliary closing sides ----

CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram() {
  m_AuxLine.m_nDash = 0x32000000;
}

int CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_ForceGraph_AuxParallelogram;
}

// A plain parallelogram as source still passes on its arrow through the base call, while the
// auxiliary style here stays unchanged.
void CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram*>(pSource))
    m_AuxLine = p->m_AuxLine;
}

int CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::GetPropertyPages(CRuntimeClass** ppPages,
                                                                                UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyLine", "CPropertyArrow"};
  static const UINT kIds[] = {IDS_PROPERTY_PAGE_LINE, IDS_MECHANICS_PAGE_AUX_LINE, IDS_PROPERTY_PAGE_ARROW};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 3);
}

// Takes its own tag first; the parent then handles the arrow chunk and answers 0 for the rest.
int CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != FORCEGRAPH_CHUNK_AUX)
    return CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::LoadProperty(pFile, nTag, nLength);
  m_AuxLine.Read(pFile);
  return 1;
}

// Writes the arrow chunk itself instead of calling the parent's method, so a chunk added to the
// parent must be added here too.
void CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::SaveProperties(CFile* pFile) const {
  SaveArrowChunk(pFile, m_Arrow);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FORCEGRAPH_CHUNK_AUX, 0);
  m_AuxLine.Write(pFile);
  chunk.EndChunk();
}

void CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CDrawObject* pEngine = FindHostEngine();
  CForceVectors v(g, m_LineStyle, m_Arrow, pEngine);
  // Without heads, in a drag outline or with no arrow shape, the parent draws all five lines in
  // the main line style and the auxiliary style is not used.
  if (!v.HasHeads()) {
    CDrawObject_Physics_Mechanics_ForceGraph_Parallelogram::Draw(g, d);
    return;
  }
  CStylePen aux(m_AuxLine, pEngine);
  // The auxiliary lines go down before the forces, so the resultant's head at corner 2 covers
  // their ends. An auxiliary style that gives no pen loses just these two sides.
  if (aux.Get() != nullptr) {
    g->DrawLine(aux.Get(), d[1].x, d[1].y, d[2].x, d[2].y);
    g->DrawLine(aux.Get(), d[3].x, d[3].y, d[2].x, d[2].y);
  }
  v.Vector(d[0], d[1]);
  v.Vector(d[0], d[3]);
  v.Vector(d[0], d[2]);
}

// The auxiliary line takes index 1 and moves the arrow to 2. The parent expects the arrow at 1, so
// these calls cannot be handed on to it.
void CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineToPage(m_LineStyle, pPage);
  if (nPageType == 1) MechanicsLineToPage(m_AuxLine, pPage);
  if (nPageType == 2) ArrowToPage(m_Arrow, pPage);
}

int CDrawObject_Physics_Mechanics_ForceGraph_AuxParallelogram::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineFromPage(&m_LineStyle, pPage);
  if (nPageType == 1) MechanicsLineFromPage(&m_AuxLine, pPage);
  if (nPageType == 2) ArrowFromPage(&m_Arrow, pPage);
  return 1;
}

// ---- The right-angled variant ----

CDrawObject_Physics_Mechanics_ForceGraph_AuxRect::CDrawObject_Physics_Mechanics_ForceGraph_AuxRect() {
  // Runs after the parent constructors and overwrites their slanted corners. Sides (4000, 0) and
  // (0, 2500) again add up to corner 2, now at a right angle.
  const POINT p[4] = {{0, 0}, {4000, 0}, {4000, 2500}, {0, 2500}};
  for (int i = 0; i < 4; ++i) m_pPoints[i] = m_pWorkPoints[i] = p[i];
}

int CDrawObject_Physics_Mechanics_ForceGraph_AuxRect::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_ForceGraph_AuxRect;
}

// Changes the working points only; the stored points are left alone here.
void CDrawObject_Physics_Mechanics_ForceGraph_AuxRect::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pWorkPoints == nullptr || m_nPointCount < 4) return;
  MoveRightAngledCorner(m_pWorkPoints, drag.m_nHandle, dx, dy);
}

// ---- The triangle rule ----

CDrawObject_Physics_Mechanics_ForceGraph_Triangle::CDrawObject_Physics_Mechanics_ForceGraph_Triangle()
    : CDrawObject_Basic_PureTriangle(3, 4000, 2500), m_Arrow(ForceArrow()) {
  // The forces are chained here: 0-1 is (2000, 0), 1-2 is (2000, 2500), and 0-2 is their sum
  // (4000, 2500).
  const POINT p[3] = {{0, 0}, {2000, 0}, {4000, 2500}};
  for (int i = 0; i < 3; ++i) m_pPoints[i] = m_pWorkPoints[i] = p[i];
}

int CDrawObject_Physics_Mechanics_ForceGraph_Triangle::GetObjectType() const {
  return ObjectTypeId::Physics_Mechanics_ForceGraph_Triangle;
}

void CDrawObject_Physics_Mechanics_ForceGraph_Triangle::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_PureTriangle::CopyFrom(pSource);
  if (const auto* p = dynamic_cast<const CDrawObject_Physics_Mechanics_ForceGraph_Triangle*>(pSource))
    m_Arrow = p->m_Arrow;
}

int CDrawObject_Physics_Mechanics_ForceGraph_Triangle::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kNames[] = {"CPropertyLine", "CPropertyArrow"};
  static const UINT kIds[] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_ARROW};
  return MechanicsPages(ppPages, pCaptionIds, kNames, kIds, 2);
}

// Uses the same tag and layout as the parallelogram's arrow, though the two classes share no arrow
// code through a base.
int CDrawObject_Physics_Mechanics_ForceGraph_Triangle::LoadProperty(CFile* pFile, WORD nTag, DWORD /*nLength*/) {
  if (nTag != FORCEGRAPH_CHUNK_ARROW) return 0;
  m_Arrow.Read(pFile);
  return 1;
}

void CDrawObject_Physics_Mechanics_ForceGraph_Triangle::SaveProperties(CFile* pFile) const {
  SaveArrowChunk(pFile, m_Arrow);
}

// Sides 1-2 and 0-2 both end at corner 2; the resultant is drawn last and lies on top.
void CDrawObject_Physics_Mechanics_ForceGraph_Triangle::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 3) return;
  CForceVectors v(g, m_LineStyle, m_Arrow, FindHostEngine());
  v.Vector(d[1], d[2]);
  v.Vector(d[0], d[1]);
  v.Vector(d[0], d[2]);
}

void CDrawObject_Physics_Mechanics_ForceGraph_Triangle::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineToPage(m_LineStyle, pPage);
  if (nPageType == 1) ArrowToPage(m_Arrow, pPage);
}

// As in the parallelogram, an unknown index is ignored and answered with 1.
int CDrawObject_Physics_Mechanics_ForceGraph_Triangle::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType == 0) MechanicsLineFromPage(&m_LineStyle, pPage);
  if (nPageType == 1) ArrowFromPage(&m_Arrow, pPage);
  return 1;
}

BOOL CDrawObject_Physics_Mechanics_ForceGraph_Triangle::CanRotate() const { return FALSE; }
