// What the iron stand, burners, flames, rods, spoons, dishes, the gas generator, the condenser
// and the shell diagram share: their chunk tags, the captions of their pages, and the bases of
// the framed members whose records are the outline and background alone or with a 3-D line
// style (chunk 2700); each member draws its own picture.
#pragma once

#include "model/styles.h"
#include "objects/chemistry/beaker.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/gdi/gdiplus.h"

// Property chunks; a tag means something only within its class.
enum : WORD {
  SHADING_CHUNK = 2700,      // the 3-D line style of rods, clamps, the drop and the trough
  HOB_DESK_CHUNK = 2820,     // iron stand: outline, rod fill, base fill
  BURNER_CHUNK = 2830,       // spirit lamp: wick line and fill
  ELICITATION_CHUNK = 2840,  // gas generator: stopper and granule fills, three part flags
  PROLONG_CHUNK = 2850,      // condenser: steam-pipe and stopper fills, stoppers shown
  THERMOMETER_CHUNK = 2860,  // thermometer: liquid fill, scale line
  CLAMP_CHUNK = 2870,        // iron clamp and ring: clamp fill
  GAUZE_CHUNK = 2880,        // iron ring: gauze line and mesh width
  BLAZE1_CHUNK = 2900,       // three flame zones
  BLAZE2_CHUNK = 2910,       // five flame zones
  ELEMENT_CHUNK = 2930,      // shell diagram
};

// Captions of the pages of these members, beside the apparatus captions of beaker.h.
enum : UINT {
  IDS_APPARATUS_PAGE_ROD = 9821,         // "铁杆"
  IDS_APPARATUS_PAGE_BASE = 9822,        // "底座"
  IDS_APPARATUS_PAGE_WICK_LINE = 9823,   // "灯绳(轮廓)"
  IDS_APPARATUS_PAGE_STEAM_PIPE = 9824,  // "蒸汽管"
  IDS_APPARATUS_PAGE_CLAMP = 9825,       // "铁夹"
  IDS_APPARATUS_PAGE_GAUZE = 9826,       // "石棉网"
  IDS_APPARATUS_PAGE_GRANULES = 9827,    // "固体颗粒"
  IDS_APPARATUS_PAGE_OUTERMOST = 9829,   // "最外层"
  IDS_APPARATUS_PAGE_NEXT_OUTER = 9830,  // "次外层"
  IDS_APPARATUS_PAGE_OUTER = 9831,       // "外层"
  IDS_APPARATUS_PAGE_MIDDLE = 9832,      // "中层"
  IDS_APPARATUS_PAGE_INNER = 9833,       // "内层"
  IDS_ELEMENT_PAGE_NUCLEUS = 9835,       // "元素外层"
  IDS_ELEMENT_PAGE_SHELLS = 9836,        // "电子层"
  IDS_ELEMENT_PAGE_SYMBOL_FONT = 9837,   // "元素符号字体"
  IDS_ELEMENT_PAGE_LABEL_FONT = 9838,    // "电子数字体"
  IDS_ELEMENT_PAGE_NUMBER_FONT = 9839,   // "角标字体"
  IDS_ELEMENT_PAGE_DEFINE = 9840,        // "元素自定义"
  IDS_APPARATUS_PAGE_SCALE = 9841,       // "刻度"
  IDS_APPARATUS_PAGE_WICK_FILL = 9842,   // "灯绳(填充)"
};

class CGeometryObject;

// A hatch of the fore colour on white.
tagFillStyle ApparatusHatchFill(BYTE nHatch, DWORD crColor);
// The drawing bounds grown on every side by nNum / nDen of the frame's longer side (measured
// along its points, which a rotation turns): for pictures that reach beyond their frames.
CRect& ApparatusGrowBounds(const CGeometryObject& object, CRect& rc, int nNum, int nDen);
// The outline, background and rotation pages of a framed member (the geometry's own exchange).
int ApparatusPlainPages(CRuntimeClass** ppPages, UINT* pCaptionIds);

// A framed member with a 3-D line: pages 0 outline, 1 3-D line, 2 background, 3 rotation, and
// chunk 2700 holding the 3-D line.
class CApparatusShadedFrame : public CDrawObject_Basic_RectShapeObject {
 public:
  CApparatusShadedFrame(int nPointCount, int nWidth, int nHeight);

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;

  tagLineStyle m_ShadingStyle;
};

// A framed member whose only records are the geometry's: three pages, no chunk.
class CApparatusPlainFrame : public CDrawObject_Basic_RectShapeObject {
 public:
  CApparatusPlainFrame(int nPointCount, int nWidth, int nHeight)
      : CDrawObject_Basic_RectShapeObject(nPointCount, nWidth, nHeight) {}

  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
};
