// The point marks of the drawing palette: CDrawObject_Basic_Point (type 120), a filled dot
// 1 mm wide, and CDrawObject_Basic_Arrow (132), a 3 mm arrow head pointing right. Both keep a
// kind (one of the nine marks) and, for the arrow forms, the head's width as a percentage of
// the mark's width. Point 0 is the centre, point 1 the direction point: twice their distance
// is the mark's width, and for an arrow form the head points from 0 towards 1.
#pragma once

#include "objects/shapes/purepoint.h"

enum : int { SHAPE_TYPE_POINT = 120, SHAPE_TYPE_ARROW = 132 };

// The mark kinds.
enum : BYTE {
  POINT_KIND_VIRTUAL = 0,  // drawn only in drag feedback
  POINT_KIND_ROUND = 1,
  POINT_KIND_SQUARE = 2,
  POINT_KIND_DIAMOND = 3,
  POINT_KIND_CROSS = 4,  // x
  POINT_KIND_PLUS = 5,
  POINT_KIND_ARROW1 = 6,  // arrow-head shapes 1 to 3
  POINT_KIND_ARROW3 = 8,
};

// The point's property chunk: u8 kind, u8 height.
enum : WORD { POINT_CHUNK_KIND = 1900 };
// Caption of the point's kind page.
enum : UINT { IDS_PROPERTY_PAGE_KIND = 9846 };  // "类型"

class CDrawObject_Basic_Point : public CDrawObject_Basic_PurePoint {
  DECLARE_DYNCREATE(CDrawObject_Basic_Point)
 public:
  CDrawObject_Basic_Point();  // 2 points, a mark 1 mm wide, a round dot
  CDrawObject_Basic_Point(int nPointCount, int nSize);

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The kind page (9846), line (9801) and fill (9802).
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // A round dot of a class whose new marks are round dots writes no chunk; every other mark
  // writes chunk 1900.
  void SaveProperties(CFile* pFile) const override;
  // Sets the kind to a round dot, then reads chunk 1900 when that is the tag.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  // The arrow forms: the centre and a direction handle at least 3 mm out; other marks: the
  // centre alone.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The direction handle of an arrow form turns it and keeps its size; any other drag moves
  // the whole mark.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // Working point 1 = working point 0 + (stored point 1 - stored point 0).
  void SyncAuxiliaryPoints(int n1, int n2, int n3, int n4, int n5, int n6, int n7) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;

  static BOOL IsArrowKind(int nKind) { return nKind >= POINT_KIND_ARROW1 && nKind <= POINT_KIND_ARROW3; }

  BYTE m_nKind = POINT_KIND_ROUND;
  BYTE m_nArrowHeight = 100;  // arrow forms: the head's width in percent of the mark's width

 protected:
  // The kind a new mark of the class has.
  virtual BYTE GetDefaultKind() const;
};

class CDrawObject_Basic_Arrow : public CDrawObject_Basic_Point {
  DECLARE_DYNCREATE(CDrawObject_Basic_Arrow)
 public:
  CDrawObject_Basic_Arrow();  // 2 points, 3 mm wide, the first arrow form

  int GetObjectType() const override;

 protected:
  BYTE GetDefaultKind() const override;
};
