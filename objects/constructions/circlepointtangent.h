// The tangents a circle shares with a second object, two segments each (points 0-1 the first,
// points 2-3 the second), and a choice of which of them is drawn:
// - CDrawObject_Geometry_Circle_Point_Tangent (type 507): the two tangents from a point to a
//   circle (the circle its first source, the point its second), from the point to the touch
//   points; a point on or inside the circle gives two segments of length 0.
// - CDrawObject_Geometry_Circle2_Outer_Tangent (510): the outer common tangents of two
//   circles, from the touch point on the larger circle to the one on the smaller; one circle
//   inside the other gives segments of length 0.
// - CDrawObject_Geometry_Circle2_Inner_Tangent (511): the inner common tangents, which exist
//   only while the circles lie apart.
// They follow their sources whatever is changed and have no handles of their own. Each keeps
// only its choice in its one chunk; both segments can be hit whatever the choice.
#pragma once

#include "objects/shapes/linenohotactor.h"

// The choice chunk: one byte.
enum : WORD { TANGENT_CHUNK_CHOICE = 2120 };
// Which tangents are drawn.
enum : BYTE { TANGENT_DRAW_FIRST = 1, TANGENT_DRAW_SECOND = 2, TANGENT_DRAW_BOTH = 3 };
// The caption of the choice page ("类型").
enum : UINT { IDS_PROPERTY_PAGE_TANGENT_CHOICE = 9846 };

class CDrawObject_Geometry_Circle_Point_Tangent : public CDrawObject_Basic_Line_NoHotActor {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle_Point_Tangent)
 public:
  CDrawObject_Geometry_Circle_Point_Tangent();  // 4 points, 40 mm to the right, both drawn

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  void Recompute() override;
  // The same rule on the sources' working points, whatever is changed.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // Both segments, whichever is drawn.
  BOOL HitTest(int x, int y) const override;
  // The choice page, then the line page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // Chunk 2120 alone; no other tag is the tangents'.
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  BYTE m_nChoice = TANGENT_DRAW_BOTH;

 protected:
  // The four points from the sources (their working points with bWork), and the source whose
  // frame the tangents take; false when a source is missing.
  virtual bool ComputeTangents(bool bWork, POINT* pPoints, const CGeometryObject** ppFrame) const;
};

class CDrawObject_Geometry_Circle2_Outer_Tangent : public CDrawObject_Geometry_Circle_Point_Tangent {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle2_Outer_Tangent)
 public:
  int GetObjectType() const override;

 protected:
  bool ComputeTangents(bool bWork, POINT* pPoints, const CGeometryObject** ppFrame) const override;
};

class CDrawObject_Geometry_Circle2_Inner_Tangent : public CDrawObject_Geometry_Circle_Point_Tangent {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Circle2_Inner_Tangent)
 public:
  int GetObjectType() const override;

 protected:
  bool ComputeTangents(bool bWork, POINT* pPoints, const CGeometryObject** ppFrame) const override;
};

// The common tangents of the circles about a (radius ra) and b (radius rb), the larger circle
// taken first: with bInner the inner ones. Points 0-1 and 2-3 run from the larger circle to
// the smaller; where the tangents do not exist, points 0 and 1 are the larger circle's centre
// and points 2 and 3 the smaller's.
void CommonTangents(POINT a, LONG ra, POINT b, LONG rb, bool bInner, POINT* pPoints);
// The tangents from p to the circle about o of radius r: points 0 and 2 are p, points 1 and 3
// the touch points (p too when p is not outside the circle).
void TangentsFromPoint(POINT p, POINT o, LONG r, POINT* pPoints);
