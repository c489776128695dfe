// The linear dimension marks: a text frame holding the measured length in millimetres with one
// decimal, between two arrow-headed ends, with an end line from each measured point across the
// dimension line.
//
//   CDrawObject_Geometry_Dimension_Horz    320   constructed on a line or two points: the x distance
//   CDrawObject_Geometry_Dimension_Vert    321   the y distance (turned by 90 degrees about P4)
//   CDrawObject_Geometry_Dimension_Bevel   322   the true length, along the measured segment
//   CDrawObject_Basic_Dimension_Horz       170   drawn by dragging: horizontal
//   CDrawObject_Basic_Dimension_Vert       171   vertical
//   CDrawObject_Basic_Dimension_Bevel      172   in the direction it was drawn
//
// Eight points in the mark's own frame, in which the dimension line is horizontal (the rotation
// turns that frame when it is drawn): P0..P3 the text box (top-left, top-right, bottom-right,
// bottom-left), P4 and P5 the ends of the dimension line, P6 and P7 the measured points (P6
// belongs to P4, P7 to P5). The rectangle is the bounding box of P0 to P5.
//
// The mark writes its value text at the start of its area and rewrites it after every move
// only while the area still shows exactly that text: a text the user edited stays.
//
// Chunk 2090: u8 placement, u8 text position, u16 end-line gap, u16 end-line overshoot, u16 text
// gap, u16 trailing blank, the end-line style, the arrow style.
#pragma once

#include "model/objecttypeid.h"
#include "model/styles.h"
#include "objects/geometry/floattext.h"

enum : WORD { DIMENSION_CHUNK = 2090 };

// Placements and text positions.
enum : BYTE {
  DIMENSION_INSIDE = 0,
  DIMENSION_OUTSIDE = 1,
  DIMENSION_INSIDE_CENTRE = 0,
  DIMENSION_INSIDE_ABOVE = 1,
  DIMENSION_INSIDE_BELOW = 2,
  DIMENSION_OUTSIDE_RIGHT_ABOVE = 0,
  DIMENSION_OUTSIDE_RIGHT_BELOW = 1,
  DIMENSION_OUTSIDE_LEFT_ABOVE = 2,
  DIMENSION_OUTSIDE_LEFT_BELOW = 3,
};

// Page indexes of the linear marks.
enum : int {
  DIMENSION_PAGE_BASIC = 0,
  DIMENSION_PAGE_LINE = 1,
  DIMENSION_PAGE_ARROW = 2,
  DIMENSION_PAGE_END_LINE = 3,
  DIMENSION_PAGE_FILL = 4,
};

// The rotation (0.01 degree) shown while a free mark is dragged; stored into the mark when the
// drag ends.
extern WORD g_nDragRotation;

class CDrawObject_Geometry_Dimension_Horz : public CDrawObject_Geometry_Label {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Horz)
 public:
  CDrawObject_Geometry_Dimension_Horz();

  int GetObjectType() const override;
  // A mark takes its parents from the engine's selection, not as a label does.
  BOOL InitAfterInsert(const int* pFontSize) override;
  void Materialize() override;
  void CopyFrom(const CDrawObject* pSource) override;
  void Recompute() override;
  int Remeasure() override;
  void LayoutChildren() override;
  BOOL HitTest(int x, int y) const override;
  CRect& GetDrawBounds(CRect& rc) const override;
  CRect& GetOutlineBounds(CRect& rc) const override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void OffsetPoints(int dx, int dy) override;
  void ApplyAbsolutePoints() override;
  double GetRotationCentre(POINT* pCentre) const override;
  int GetTextRotation(POINT* pOrigin) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Geometry_Label::Draw;
  int GetFramePointCount() const override { return 8; }

  // The value text of a length (0.01 mm): "%d.%d" of its rounded tenths of a millimetre.
  static CString ValueText(double dLength);
  // |P5.x - P4.x| of the stored points.
  int MeasuredLength() const;
  // Places the text box for the placement and text position (after a change on the page).
  void PlaceTextBox();

  BYTE m_nPlacement;
  BYTE m_nTextPosition;
  WORD m_arrDistances[4];  // end-line gap, overshoot, text gap, trailing blank (DIMENSION_GAP ...)
  tagLineStyle m_EndLineStyle;
  tagArrowStyle m_ArrowStyle;

 protected:
  // Whether the mark is drawn by dragging rather than built on parents.
  virtual BOOL IsFreeMark() const { return FALSE; }
  // The measured points from the parents (working points, or the stored points plus their
  // rectangles), ordered: the lower first for the vertical mark, else the left first.
  BOOL ReadMeasuredPoints(BOOL bWork, POINT* pA, POINT* pB) const;
  // The text box placed horizontally on the working points for the ends P4 and P5.
  void PlaceWorkTextBoxX();
  // The text box of the first computation, in the working points: centred between x1 and x2
  // (never left of 0) and on the line's y.
  void PlaceWorkTextBoxCentred(LONG x1, LONG x2, LONG y);
  // Rebases the stored points on the outline bounds of the working points.
  void RebaseOnWorkBounds(const CRect& rcOwner, LONG nOwnerX, LONG nOwnerY, int nOwnerLine);
  // Writes the first value text into the area.
  void WriteFirstValueText(double dLength);
  // The free marks' own handle drags.
  void MoveFreeHandle(int dx, int dy);
};

class CDrawObject_Geometry_Dimension_Vert : public CDrawObject_Geometry_Dimension_Horz {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Vert)
 public:
  CDrawObject_Geometry_Dimension_Vert();
  int GetObjectType() const override;
  double GetRotationCentre(POINT* pCentre) const override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
};

class CDrawObject_Geometry_Dimension_Bevel : public CDrawObject_Geometry_Dimension_Horz {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Dimension_Bevel)
 public:
  CDrawObject_Geometry_Dimension_Bevel();
  int GetObjectType() const override;
  double GetRotationCentre(POINT* pCentre) const override;
  void ApplyAbsolutePoints() override;
  // The current direction of the dimension line in radians.
  virtual double GetMeasureAngle() const;
};

class CDrawObject_Basic_Dimension_Bevel : public CDrawObject_Geometry_Dimension_Bevel {
  DECLARE_DYNCREATE(CDrawObject_Basic_Dimension_Bevel)
 public:
  CDrawObject_Basic_Dimension_Bevel();
  int GetObjectType() const override;
  void Recompute() override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  int GetResizeHandle() const override;
  BOOL IsClosedShape() const override;
  BOOL IsFixedSize() const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  void OffsetPoints(int dx, int dy) override;
  double GetRotationCentre(POINT* pCentre) const override;
  double GetMeasureAngle() const override;

 protected:
  BOOL IsFreeMark() const override { return TRUE; }
};

class CDrawObject_Basic_Dimension_Horz : public CDrawObject_Basic_Dimension_Bevel {
  DECLARE_DYNCREATE(CDrawObject_Basic_Dimension_Horz)
 public:
  CDrawObject_Basic_Dimension_Horz();
  int GetObjectType() const override;
  double GetRotationCentre(POINT* pCentre) const override;
  double GetMeasureAngle() const override;
};

class CDrawObject_Basic_Dimension_Vert : public CDrawObject_Basic_Dimension_Bevel {
  DECLARE_DYNCREATE(CDrawObject_Basic_Dimension_Vert)
 public:
  CDrawObject_Basic_Dimension_Vert();
  int GetObjectType() const override;
  double GetRotationCentre(POINT* pCentre) const override;
  double GetMeasureAngle() const override;
};
