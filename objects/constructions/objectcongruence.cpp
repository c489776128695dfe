// The wrappers that hold a whole copy of an object.
#include "objects/constructions/objectcongruence.h"

#include <algorithm>
#include <cmath>

#include "model/chunk.h"
#include "model/objecttypeid.h"
#include "model/typetable.h"
#include "objects/constructions/circlesource.h"
#include "objects/constructions/construction.h"
#include "platform/core/file.h"

// Keeps a whole copy of a source object inside a wrapper and hands drawing, hit-testing and
// dragging on to it. Recompute makes this inner copy from the first parent; in a document it is
// written and read back as a nested chunk by SaveProperties and LoadProperty. Wrapper and inner
// copy share one frame and point layout: a drag moves the inner copy's working points,
// TakeInnerPoints brings them up to the wrapper, and ApplyAbsolutePoints sends the settled frame
// and points down again. The similar kind differs in its two-thirds size, its corner handles and
// its scaled drags.
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Object_Congruence, CGeometryObject)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Object_Similitude, CDrawObject_Geometry_Object_Congruence)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Congruence, CDrawObject_Geometry_Object_Congruence)
IMPLEMENT_DYNCREATE(CDrawObject_Geometry_Triangle_Similitude, CDrawObject_Geometry_Object_Similitude)

namespace {

// Where the copy stands from the source's far corner: 5 mm right, 3 mm down.
constexpr LONG kWrapperGapX = 500;
constexpr LONG kWrapperGapY = 300;
// Wrappers read inside wrappers: deeper than this an inner copy is left unread, so that a
// document cannot nest them until the stack runs out.
constexpr int kMaxWrapperDepth = 16;
thread_local int t_nWrapperDepth = 0;

// Counts one level for as long as the nested Load runs, and gives it back when an exception leaves
// LoadProperty too.
struct WrapperDepthGuard {
  WrapperDepthGuard() { ++t_nWrapperDepth; }
  ~WrapperDepthGuard() { --t_nWrapperDepth; }
};

// The product is formed in 64 bits, so doubling a large coordinate cannot overflow; the division
// rounds towards zero, so 100 gives 66 and -100 gives -66.
LONG TwoThirds(LONG v) { return (LONG)(2LL * v / 3); }

}  // namespace

CDrawObject_Geometry_Object_Congruence::CDrawObject_Geometry_Object_Congruence() : CGeometryObject(0, 0, 0) {}

CDrawObject_Geometry_Object_Congruence::~CDrawObject_Geometry_Object_Congruence() { delete m_pInner; }

int CDrawObject_Geometry_Object_Congruence::GetObjectType() const { return ObjectTypeId::Geometry_Object_Congruence; }

BOOL CDrawObject_Geometry_Object_Congruence::IsCompositeFigure() const { return TRUE; }

BOOL CDrawObject_Geometry_Object_Congruence::CanMove() const { return TRUE; }

void CDrawObject_Geometry_Object_Congruence::ScaleNewCopy() {}

void CDrawObject_Geometry_Object_Congruence::Recompute() {
  // Both parents must be there, though only the first is copied. Leaving before anything is
  // changed keeps the former inner copy when a parent is absent or no copy can be made.
  CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  if (s == nullptr || CGeometryConstruction::SourceOf(this, 1) == nullptr) return;
  CGeometryObject* pInner = dynamic_cast<CGeometryObject*>(CreateObjectCopy(s));
  if (pInner == nullptr) return;
  pInner->CopyFrom(s);
  // The links copied from the source are dropped, because the wrapper alone takes part in the
  // construction.
  pInner->m_links.m_arrParents.RemoveAll();
  pInner->m_links.m_arrDependents.RemoveAll();
  // The wrapper takes the source's shape and styles; its own links stay as they are.
  CArray<CGeometryObject*, CGeometryObject*> parents, dependents;
  parents.Copy(m_links.m_arrParents);
  dependents.Copy(m_links.m_arrDependents);
  CGeometryObject::CopyFrom(s);
  m_links.m_arrParents.Copy(parents);
  m_links.m_arrDependents.Copy(dependents);
  delete m_pInner;
  m_pInner = pInner;
  m_pInner->m_pParent = m_pParent;
  // A source at x 1000 and 2000 wide puts both at x 3500.
  m_x = m_pInner->m_x = s->m_x + s->m_nWidth + kWrapperGapX;
  m_y = m_pInner->m_y = s->m_y + s->m_nHeight + kWrapperGapY;
  // Scaling works on the relative points, so it has to come before the working points are derived
  // from them.
  ScaleNewCopy();
  MakeAbsolutePoints();
}

void CDrawObject_Geometry_Object_Congruence::CopyFrom(const CDrawObject* pSource) {
  // The self test must come before the delete, or an object copied onto itself would lose its
  // inner copy.
  if (pSource == nullptr || pSource == this) return;
  // The source's inner copy, when it has one, comes back through its chunk.
  delete m_pInner;
  m_pInner = nullptr;
  CGeometryObject::CopyFrom(pSource);
}

void CDrawObject_Geometry_Object_Congruence::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  if (m_pInner != nullptr) m_pInner->Draw(pGraphics, nFlags);
}

void CDrawObject_Geometry_Object_Congruence::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (m_pInner != nullptr && m_pInner->GetPointCount() == m_nPointCount) m_pInner->Draw(pGraphics, pPoints);
}

BOOL CDrawObject_Geometry_Object_Congruence::HitTest(int x, int y) const {
  return m_pInner != nullptr && m_pInner->HitTest(x, y);
}

int CDrawObject_Geometry_Object_Congruence::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) pHandles->SetSize(0);
  return 0;
}

void CDrawObject_Geometry_Object_Congruence::TakeInnerPoints() {
  if (m_pInner == nullptr || m_pInner->m_pWorkPoints == nullptr || m_pWorkPoints == nullptr) return;
  // The inner copy loads its own body from a document, so its count need not match the wrapper's;
  // the smaller one keeps the copy within both arrays.
  const int n = std::min<int>(m_nPointCount, m_pInner->GetPointCount());
  std::copy(m_pInner->m_pWorkPoints, m_pInner->m_pWorkPoints + n, m_pWorkPoints);
}

void CDrawObject_Geometry_Object_Congruence::MoveHandle(CDragState& drag, int dx, int dy) {
  if (m_pInner == nullptr) return;
  m_pInner->MoveHandle(drag, dx, dy);
  TakeInnerPoints();
}

void CDrawObject_Geometry_Object_Congruence::OffsetPoints(int dx, int dy) {
  if (m_pInner == nullptr) return;
  m_pInner->OffsetPoints(dx, dy);
  TakeInnerPoints();
}

void CDrawObject_Geometry_Object_Congruence::MakeAbsolutePoints() {
  CGeometryObject::MakeAbsolutePoints();
  if (m_pInner != nullptr) m_pInner->MakeAbsolutePoints();
}

void CDrawObject_Geometry_Object_Congruence::ApplyAbsolutePoints() {
  if (m_pInner == nullptr) return;
  // The base call settles the wrapper's frame and relative points; the inner copy is then given
  // these same values instead of working them out itself, so the two cannot drift apart.
  CGeometryObject::ApplyAbsolutePoints();
  m_pInner->m_pParent = m_pParent;
  m_pInner->m_nAnchorLine = m_nAnchorLine;
  m_pInner->m_x = m_x;
  m_pInner->m_y = m_y;
  m_pInner->m_nWidth = m_nWidth;
  m_pInner->m_nHeight = m_nHeight;
  const int n = std::min<int>(m_nPointCount, m_pInner->GetPointCount());
  std::copy(m_pPoints, m_pPoints + n, m_pInner->m_pPoints);
}

int CDrawObject_Geometry_Object_Congruence::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  static const char* const kWrapperPages[2] = {"CPropertyLine", "CPropertyFill"};
  static const UINT kWrapperCaptions[2] = {IDS_PROPERTY_PAGE_LINE, IDS_PROPERTY_PAGE_FILL};
  for (int i = 0; i < 2; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kWrapperPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kWrapperCaptions[i];
  }
  return 2;
}

void CDrawObject_Geometry_Object_Congruence::GetPropertyData(int nPageType, void* pPage) {
  if (nPageType == PROPERTY_PAGE_LINE || nPageType == PROPERTY_PAGE_FILL)
    CGeometryObject::GetPropertyData(nPageType, pPage);
}

int CDrawObject_Geometry_Object_Congruence::SetPropertyData(int nPageType, void* pPage) {
  if (nPageType != PROPERTY_PAGE_LINE && nPageType != PROPERTY_PAGE_FILL) return TRUE;
  const int r = CGeometryObject::SetPropertyData(nPageType, pPage);
  // Drawing goes through the inner copy, so a style set on the wrapper alone would not show.
  if (m_pInner != nullptr) {
    m_pInner->m_LineStyle = m_LineStyle;
    m_pInner->m_FillStyle = m_FillStyle;
  }
  return r;
}

void CDrawObject_Geometry_Object_Congruence::SaveProperties(CFile* pFile) const {
  CGeometryObject::SaveProperties(pFile);
  if (m_pInner == nullptr) return;
  CChunkWriter chunk;
  // The type id has to precede the body, since LoadProperty needs it to create the right object
  // before loading the rest.
  chunk.BeginChunk(pFile, OBJECT_COPY_CHUNK, 0);
  CChunkWriter::WriteU32(pFile, (DWORD)m_pInner->GetObjectType());
  m_pInner->Save(pFile);
  chunk.EndChunk();
}

int CDrawObject_Geometry_Object_Congruence::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != OBJECT_COPY_CHUNK) return CGeometryObject::LoadProperty(pFile, nTag, nLength);
  // Counting from 0 at the outermost wrapper, sixteen nested inner copies are read and the
  // seventeenth is refused.
  if (t_nWrapperDepth >= kMaxWrapperDepth) return 0;
  const WrapperDepthGuard depth;
  const LONG nType = (LONG)CChunkReader::ReadU32(pFile);
  CDrawObject* pObject = CreateObjectByTypeId(nType);
  CGeometryObject* pInner = dynamic_cast<CGeometryObject*>(pObject);
  if (pInner == nullptr) {
    // A kind the program does not know (or no drawing): the chunk stays unread.
    delete pObject;
    return 0;
  }
  pInner->m_pParent = m_pParent;
  try {
    pInner->Load(pFile);
  } catch (...) {
    delete pInner;
    throw;
  }
  // The former inner copy is replaced only after the load has succeeded, so an exception leaves it
  // in place.
  delete m_pInner;
  m_pInner = pInner;
  return 1;
}

// ---- Similar copy ----

int CDrawObject_Geometry_Object_Similitude::GetObjectType() const { return ObjectTypeId::Geometry_Object_Similitude; }

BOOL CDrawObject_Geometry_Object_Similitude::KeepsProportions() const { return TRUE; }

void CDrawObject_Geometry_Object_Similitude::ScaleNewCopy() {
  // Wrapper and inner copy shrink together so that their points stay alike. The points are
  // relative to the frame, so its top-left corner stays put: a 900 by 600 source gives a copy of
  // 600 by 400.
  for (CGeometryObject* p : {static_cast<CGeometryObject*>(this), m_pInner}) {
    if (p == nullptr) continue;
    for (int i = 0; i < p->GetPointCount(); ++i)
      p->m_pPoints[i] = POINT{TwoThirds(p->m_pPoints[i].x), TwoThirds(p->m_pPoints[i].y)};
    p->m_nWidth = TwoThirds(p->m_nWidth);
    p->m_nHeight = TwoThirds(p->m_nHeight);
  }
}

int CDrawObject_Geometry_Object_Similitude::GetHandlePoints(CArray<CPoint, CPoint>* pHandles) {
  if (pHandles != nullptr) {
    pHandles->SetSize(4);
    (*pHandles)[0] = CPoint(0, 0);
    (*pHandles)[1] = CPoint(m_nWidth, 0);
    (*pHandles)[2] = CPoint(m_nWidth, m_nHeight);
    (*pHandles)[3] = CPoint(0, m_nHeight);
  }
  return 4;
}

void CDrawObject_Geometry_Object_Similitude::MoveHandle(CDragState& drag, int dx, int dy) {
  const CGeometryObject* s = CGeometryConstruction::SourceOf(this, 0);
  if (m_pInner == nullptr || s == nullptr) return;
  double q;
  // The width gives the scale; the height stands in for a source of zero width, such as a vertical
  // line. A copy 600 wide of a source 900 wide turns a drag of 100 into 66.
  if (s->m_nWidth != 0)
    q = (double)m_nWidth / s->m_nWidth;
  else if (s->m_nHeight != 0)
    q = (double)m_nHeight / s->m_nHeight;
  else
    return;  // a source of no size gives no scale: the copy stays as it is
  const int sx = TruncGeometryCoord(dx * q), sy = TruncGeometryCoord(dy * q);
  if (GetDragSubject() == this && drag.m_nHandle >= 0 && drag.m_nHandle <= 3)
    m_pInner->ResizeRectHandle(drag, sx, sy);
  else
    m_pInner->MoveHandle(drag, sx, sy);
  TakeInnerPoints();
}

// ---- Triangles ----

int CDrawObject_Geometry_Triangle_Congruence::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Congruence;
}

int CDrawObject_Geometry_Triangle_Similitude::GetObjectType() const {
  return ObjectTypeId::Geometry_Triangle_Similitude;
}
