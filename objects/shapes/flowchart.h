// The 28 flow-chart symbols (types 2601 to 2628): shapes drawn inside a four-corner frame from
// the frame alone. Each offers the middles of its four sides as connection points that line
// ends snap to (the document symbols and the manual operation move one of them onto their
// drawn edge), and is hit anywhere inside its frame whatever its figure.
//
// A symbol is its closed outline (AddOutlineToPath: one or more figures, filled with the fill
// style and stroked with the line style) and, for some, lines drawn over it with the pen only
// (the bars of the predefined process, the rim of the disk, the cross of the summing
// junction...). The outline and the lines of every symbol are in the table of flowchart.cpp.
#pragma once

#include "objects/shapes/rectshapeobject.h"

namespace Gdiplus {
class GraphicsPath;
}  // namespace Gdiplus

enum : int {
  FLOWCHART_TYPE_FIRST = 2601,
  FLOWCHART_TYPE_DOCUMENT = 2607,
  FLOWCHART_TYPE_MUTIDOCUMENT = 2608,
  FLOWCHART_TYPE_MANIPULATE = 2612,
  FLOWCHART_TYPE_LAST = 2628,
};

// Connection point indexes of GetPoints.
enum : int { FLOWCHART_POINT_LEFT = 0, FLOWCHART_POINT_TOP = 1, FLOWCHART_POINT_RIGHT = 2, FLOWCHART_POINT_BOTTOM = 3 };

class CDrawObject_FlowChart : public CDrawObject_Basic_RectShapeObject {
  DECLARE_DYNAMIC(CDrawObject_FlowChart)
 public:
  CDrawObject_FlowChart(int nPointCount, int nWidth, int nHeight);

  // The connection points: all four for index -1, else the one of the index (0 left, 1 top,
  // 2 right, 3 bottom); the kind is -1 and the answer 4 in every case.
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override;
  // The outline filled and stroked, then the symbol's lines with the pen.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CDrawObject_Basic_RectShapeObject::Draw;

  // ---- Operations the symbol base adds ----

  // Appends the symbol's closed outline for the frame of the points to the path.
  virtual void AddOutlineToPath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) const;
};

#define DECLARE_FLOWCHART_SYMBOL(Name, Base) \
  class Name : public Base {                 \
    DECLARE_DYNCREATE(Name)                  \
   public:                                   \
    Name();                                  \
    int GetObjectType() const override;      \
  };

DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Process, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Process_Select, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Decision, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Data, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_PreDefine, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_StorageInside, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Document, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_MutiDocument, CDrawObject_FlowChart_Document)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Terminal, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Prepare, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Input, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Manipulate, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Relation, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_ConnectingSign, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Card, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_DataStrape, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_CollectJoint, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_OR, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Contrast, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Compositor, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Extract, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Unite, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_StockData, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Defer, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_VisitMemory_Order, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Disk, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_VisitDisk_Direct, CDrawObject_FlowChart)
DECLARE_FLOWCHART_SYMBOL(CDrawObject_FlowChart_Show, CDrawObject_FlowChart)
#undef DECLARE_FLOWCHART_SYMBOL
