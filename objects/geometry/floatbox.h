// The boxes, frames of fixed size around which the text wraps. A box placed over floating
// objects takes them in (Materialize): those whose rectangle lies wholly inside the box move
// from the holding area's front and behind lists into the box area's lists, where they stay
// at their place on the page.
//
//   CDrawObject_Geometry_Textbox    997   text and pictures
//   CDrawObject_Geometry_TableBox   985   table rows (made by the table commands)
//   CDrawObject_Geometry_Graphbox   990   drawings; takes no typing but Delete
#pragma once

#include "model/objecttypeid.h"
#include "objects/geometry/floatframe.h"

enum : int {
  TEXTBOX_TYPE_ID = ObjectTypeId::Geometry_Textbox,
  TABLEBOX_TYPE_ID = ObjectTypeId::Geometry_TableBox,
  GRAPHBOX_TYPE_ID = ObjectTypeId::Geometry_Graphbox,
  FLOAT_BOX_NEW_WIDTH = 3000,
  FLOAT_BOX_NEW_HEIGHT = 4000,
};

class CDrawObject_Geometry_AbstractFloatBox : public CDrawObject_Geometry_AbstractFloatPaibanFrame {
  DECLARE_DYNAMIC(CDrawObject_Geometry_AbstractFloatBox)
 public:
  CDrawObject_Geometry_AbstractFloatBox(int nWidth, int nHeight, CFloatPaibanArea* pArea);

  BOOL SupportsTextWrap() const override;
  // Takes in the covered floating objects of the holding area: first the figures, then the
  // other objects of the front list (except one whose first construction parent lies outside
  // the box's area), then the figures and the other objects of the behind list. Only when
  // the box's area and the holding area are paragraph areas; inline and wrapped objects stay.
  void Materialize() override;
};

class CDrawObject_Geometry_Textbox : public CDrawObject_Geometry_AbstractFloatBox {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Textbox)
 public:
  CDrawObject_Geometry_Textbox();
  int GetObjectType() const override;
  BOOL HostsBandSelection() const override;
};

class CDrawObject_Geometry_TableBox : public CDrawObject_Geometry_AbstractFloatBox {
  DECLARE_DYNCREATE(CDrawObject_Geometry_TableBox)
 public:
  CDrawObject_Geometry_TableBox();
  // A box of the given size, as the rows it is made for need (0.01 mm).
  CDrawObject_Geometry_TableBox(int nWidth, int nHeight);
  int GetObjectType() const override;
};

class CDrawObject_Geometry_Graphbox : public CDrawObject_Geometry_AbstractFloatBox {
  DECLARE_DYNCREATE(CDrawObject_Geometry_Graphbox)
 public:
  CDrawObject_Geometry_Graphbox();
  int GetObjectType() const override;
  BOOL HostsBandSelection() const override;
};
