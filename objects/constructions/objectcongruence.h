// The older copies of an object: CDrawObject_Geometry_Object_Congruence (type 603) and
// CDrawObject_Geometry_Triangle_Congruence (409) hold a whole copy of their source (its first
// parent), of the source's class and with its styles, and draw, hit-test and move through
// it; CDrawObject_Geometry_Object_Similitude (604) and CDrawObject_Geometry_Triangle_Similitude
// (410) hold it at two thirds of the size and scale the drags they follow. No command makes
// them; they come from documents and the clipboard.
//
// Chunk 2060, the wrapper's own: u32 type id of the inner copy, then the inner copy's whole
// body. An inner copy of a type the program does not know is left unread (the document's
// unknown-content warning follows); the wrapper then has no inner copy and every operation it
// would hand on to it does nothing.
#pragma once

#include "model/geometry.h"

enum : WORD { OBJECT_COPY_CHUNK = 2060 };

class CDrawObject_Geometry_Object_Congruence : public CGeometryObject {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Object_Congruence)
 public:
  CDrawObject_Geometry_Object_Congruence();
  ~CDrawObject_Geometry_Object_Congruence() override;

  int GetObjectType() const override;
  BOOL IsCompositeFigure() const override;
  BOOL CanMove() const override;
  CGeometryObject* GetInnerCopy() const { return m_pInner; }

  // Built on two parents: the inner copy and the wrapper take the source's class, shape and
  // styles and stand 5 mm right of and 3 mm below the source's far corner.
  void Recompute() override;
  void CopyFrom(const CDrawObject* pSource) override;
  void Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  BOOL HitTest(int x, int y) const override;
  // None.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The inner copy moves its handle, and the wrapper takes its working points.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void OffsetPoints(int dx, int dy) override;
  void MakeAbsolutePoints() override;
  // The wrapper's frame and points are given to the inner copy as well.
  void ApplyAbsolutePoints() override;
  // Line and fill; set on the wrapper and on its inner copy.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  void SaveProperties(CFile* pFile) const override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;

 protected:
  // Nothing for the congruent copy; the similar one shrinks to two thirds.
  virtual void ScaleNewCopy();
  // The inner copy's working points into the wrapper's.
  void TakeInnerPoints();

  CGeometryObject* m_pInner = nullptr;  // owned, null when none
};

class CDrawObject_Geometry_Object_Similitude : public CDrawObject_Geometry_Object_Congruence {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Object_Similitude)
 public:
  int GetObjectType() const override;
  BOOL KeepsProportions() const override;
  // The four corners of its rectangle.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The drag scaled by the copy's size over the source's; a corner of the copy itself resizes
  // the inner copy as a framed shape, any other drag is the inner copy's. Without a size to
  // scale by, nothing moves.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 protected:
  void ScaleNewCopy() override;
};

class CDrawObject_Geometry_Triangle_Congruence : public CDrawObject_Geometry_Object_Congruence {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Congruence)
 public:
  int GetObjectType() const override;
};

class CDrawObject_Geometry_Triangle_Similitude : public CDrawObject_Geometry_Object_Similitude {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Triangle_Similitude)
 public:
  int GetObjectType() const override;
};
