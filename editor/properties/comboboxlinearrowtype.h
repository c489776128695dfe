// CComboBoxLineArrowType: the owner-drawn list of the six arrow-head shapes (item data = the
// shape). Each item shows a short line with its head at the left end (a front list) or at the
// right end (a rear list).
#pragma once

#include "editor/properties/comboboxline.h"

class CComboBoxLineArrowType : public CComboBoxLineBase {
  DECLARE_DYNAMIC(CComboBoxLineArrowType)
 public:
  enum : int { SHAPE_COUNT = 6 };
  explicit CComboBoxLineArrowType(BOOL bHeadAtLeft = TRUE) : m_bHeadAtLeft(bHeadAtLeft) {}

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  // Draws item nIndex into rc (what DrawItem does): indexes beyond the six shapes get the
  // background only.
  static void DrawArrowTypeItem(CDC* pDC, const RECT& rc, int nIndex, BOOL bSelected, BOOL bHeadAtLeft);

  // Whether the heads sit at the left end (a front list) or the right end (a rear list).
  BOOL m_bHeadAtLeft;
};
