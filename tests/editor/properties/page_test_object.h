// Objects for the page tests: one that shows the line, fill and font pages and keeps what
// they hand back (also for the pictures of the sheet), and one that shows any single page.
#pragma once

#include <functional>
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

// An object showing one page: it fills the page through fill and keeps what take reads.
class COnePageObject : public CDrawObject {
 public:
  explicit COnePageObject(CRuntimeClass* pPage) : CDrawObject(1000, 500), m_pPage(pPage) {}
  int GetObjectType() const override { return 31997; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    ppPages[0] = m_pPage;
    pCaptionIds[0] = 9880;
    return 1;
  }
  void GetPropertyData(int, void* pPage) override {
    if (fill) fill(static_cast<CObject*>(pPage));
  }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    if (take) take(static_cast<CObject*>(pPage));
    return 1;
  }
  CRuntimeClass* m_pPage;
  std::function<void(CObject*)> fill, take;
  int nTaken = 0;
};

}  // namespace proptest
