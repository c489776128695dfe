// An object that shows the line, fill and font pages and keeps what they hand back, for the
// page tests and the pictures of the sheet.
#pragma once

#include <vector>

#include "editor/properties/propertyfill.h"
#include "editor/properties/propertyfont.h"
#include "editor/properties/propertyline.h"
#include "model/drawobject.h"
#include "model/propertypagerecords.h"

namespace proptest {

class CPageTestObject : public CDrawObject {
 public:
  enum { PAGE_LINE = 0, PAGE_FILL = 1, PAGE_FONT = 2 };
  CPageTestObject() : CDrawObject(1000, 500) {
    std::strcpy(font.m_lf.lfFaceName, "宋体");
    font.m_lf.lfWeight = FW_NORMAL;
    font.m_nSize = 240;
    font.m_crColor = 0xFF000000;
  }
  int GetObjectType() const override { return 31998; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    ppPages[0] = RUNTIME_CLASS(CPropertyLine);
    ppPages[1] = RUNTIME_CLASS(CPropertyFill);
    ppPages[2] = RUNTIME_CLASS(CPropertyFont);
    pCaptionIds[0] = 9801;
    pCaptionIds[1] = 9802;
    pCaptionIds[2] = 9883;
    return 3;
  }
  void GetPropertyData(int nPage, void* pPage) override {
    if (nPage == PAGE_LINE) PropertyPageRecord<CLinePageRecord>(pPage)->m_LineStyle = line;
    if (nPage == PAGE_FILL) PropertyPageRecord<CFillPageRecord>(pPage)->m_FillStyle = fill;
    if (nPage == PAGE_FONT) PropertyPageRecord<CFontPageRecord>(pPage)->m_Font = font;
  }
  int SetPropertyData(int nPage, void* pPage) override {
    handedBack.push_back(nPage);
    if (nPage == PAGE_LINE) line = PropertyPageRecord<CLinePageRecord>(pPage)->m_LineStyle;
    if (nPage == PAGE_FILL) fill = PropertyPageRecord<CFillPageRecord>(pPage)->m_FillStyle;
    if (nPage == PAGE_FONT) font = PropertyPageRecord<CFontPageRecord>(pPage)->m_Font;
    return TRUE;
  }

  tagLineStyle line;
  tagFillStyle fill;
  CFontDescr font;
  std::vector<int> handedBack;
};

}  // namespace proptest
