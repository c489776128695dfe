// CDrawObject_Geometry_HeaderFooterBox (993): a text-and-picture box that the document shows
// at the same place on every page, or only on the first, odd or even pages. It is stored once,
// on its home page (the page of its top edge), and repeated where pages are drawn, hit-tested
// and dragged: on each visible page p (while printing, the printed page) for which
// IsVisibleOnPage(p) holds, it acts as if moved by (p - home page) page heights.
//
// Property chunk 30020 (length 5), one byte each: first page, odd pages, even pages, related
// to heading, heading level (0 to 31, 255 none). Related to heading and the heading level are
// exchanged with the header and footer page only; drawing does not use them.
#pragma once

#include <vector>

#include "model/objecttypeid.h"
#include "objects/geometry/floatbox.h"

enum : int { HEADER_FOOTER_BOX_TYPE_ID = ObjectTypeId::Geometry_HeaderFooterBox };
enum : WORD { HEADER_FOOTER_CHUNK = 30020 };
enum : BYTE { HEADER_FOOTER_NO_LEVEL = 255 };
// Caption string id of the header and footer page ("页眉页脚").
enum : UINT { IDS_PROPERTY_PAGE_HEADER_FOOTER = 9859 };

class CDrawObject_Geometry_HeaderFooterBox : public CDrawObject_Geometry_Textbox, public CPageRepeatedServices {
  DECLARE_DYNCREATE(CDrawObject_Geometry_HeaderFooterBox)
 public:
  CDrawObject_Geometry_HeaderFooterBox();

  int GetObjectType() const override;
  // The box stands on its own: the text never wraps around it.
  BOOL SupportsTextWrap() const override;
  // A header or footer belongs to the page it is drawn on.
  BOOL IsPageDecoration() const override;
  // Header and footer, line and fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Page 0: the flags and heading lists (CHeaderFooterPageRecord); 1: line; 2: fill.
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Written with its text area at the home page, wherever a click on another page's copy put
  // the area for the caret.
  void Save(CFile* pFile) const override;
  // Inside the frame at any page the box is shown on.
  BOOL HitTest(int x, int y) const override;
  // The handle test at the first shown page whose frame holds the point.
  int HitTestHandle(int x, int y) override;
  // The area, moved to the clicked page, when the point lies in it at a shown page (each copy
  // tested from the home page, wherever an earlier click left the area); else the box, the
  // area left where it was.
  CDrawObject* ObjectFromPoint(int x, int y, int nExtra) override;
  void DrawDragOutline(CDragState& drag, Gdiplus::Graphics* pGraphics) override;
  // The text of the page the box is drawn on, clipped to the frame.
  void DrawText(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

  // False for the first page (index 0) when the first-page byte is 0; otherwise the odd-pages
  // byte decides for even indexes (pages 1, 3, 5 ...) and the even-pages byte for odd ones.
  BOOL IsVisibleOnPage(int nPage) const override;
  // Document y offsets (0.01 mm) from the home page to each visible page the box is shown on.
  std::vector<int> GetPageShifts() const;

  BYTE m_bFirstPage;
  BYTE m_bOddPages;
  BYTE m_bEvenPages;
  BYTE m_bRelatedToHeading;
  BYTE m_nHeadingLevel;
};
