// The text frames, sized by their text: the frame is always as large as its area plus margins
// and pen (the area never narrower than FLOAT_AREA_MIN_WIDTH), shows no handles and can
// always be moved.
//
//   CDrawObject_Geometry_FloatText       989   a text frame; may rotate unless its area holds
//                                              an electron-transfer equation
//   CDrawObject_Geometry_FloatTextVert   987   a text frame created turned by 90 degrees
//   CDrawObject_Geometry_Label           998   cannot rotate; follows the nearest point of the
//                                              object it annotates (its first construction
//                                              parent) unless it is dragged itself
#pragma once

#include "model/objecttypeid.h"
#include "objects/geometry/floatframe.h"

enum : int {
  FLOAT_TEXT_TYPE_ID = ObjectTypeId::Geometry_FloatText,
  FLOAT_TEXT_VERT_TYPE_ID = ObjectTypeId::Geometry_FloatTextVert,
  LABEL_TYPE_ID = ObjectTypeId::Geometry_Label,
  FLOAT_TEXT_NEW_SIZE = 600,       // width and height of a new text frame
  FLOAT_TEXT_VERT_ROTATION = 9000  // 90 degrees
};

class CDrawObject_Geometry_AbstractFloatText : public CDrawObject_Geometry_AbstractFloatPaibanFrame {
  DECLARE_DYNAMIC(CDrawObject_Geometry_AbstractFloatText)
 public:
  CDrawObject_Geometry_AbstractFloatText(int nWidth, int nHeight, CFloatPaibanArea* pArea);

  CPaibanArea* GetEditArea() const override;
  // Sizes the frame to the area: the area at least FLOAT_AREA_MIN_WIDTH wide, the frame the
  // area plus margins and pen, its points the new rectangle, the area placed inside.
  void Recompute() override;
  int Remeasure() override;
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  BOOL CanMove() const override;
  BOOL IsFixedSize() const override;
};

class CDrawObject_Geometry_FloatText : public CDrawObject_Geometry_AbstractFloatText {
  DECLARE_DYNCREATE(CDrawObject_Geometry_FloatText)
 public:
  CDrawObject_Geometry_FloatText();
  int GetObjectType() const override;
  BOOL CanRotate() const override;
  // The text of a frame is laid out as one piece, never broken at a page's end.
  BOOL KeepsTextOnOnePage() const override;
};

class CDrawObject_Geometry_FloatTextVert : public CDrawObject_Geometry_FloatText {
  DECLARE_DYNCREATE(CDrawObject_Geometry_FloatTextVert)
 public:
  CDrawObject_Geometry_FloatTextVert();
  int GetObjectType() const override;
};

class CDrawObject_Geometry_Label : public CDrawObject_Geometry_FloatText {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Label)
 public:
  CDrawObject_Geometry_Label();
  // Whether a label can annotate the object: a geometry object that is no text frame.
  static BOOL CanAnnotate(const CDrawObject* pObject);

  int GetObjectType() const override;
  // Notes the engine's selected object as the one to annotate; FALSE (no label) when the
  // selection cannot be annotated, unless the label is a palette image's sample.
  BOOL InitAfterInsert(const int* pFontSize) override;
  // Once placed, the annotated object becomes the label's construction parent.
  void Materialize() override;
  BOOL CanRotate() const override;
  // Dragged itself (the selected object), its working points move by (dx, dy). Otherwise it
  // follows its first construction parent: every working point moves by the displacement of
  // the parent's point nearest to the label's centre.
  void MoveHandle(CDragState& drag, int dx, int dy) override;

 private:
  CGeometryObject* m_pAnnotated = nullptr;  // not owned; set while the label waits to be placed
};
