// CPropertyHeaderFooter: the first page of a header or footer box (dialog 321, "页眉页脚").
// Chooses the pages the box is shown on (the first, odd and even pages) and whether it depends
// on a heading level of the document; the heading list names the document's heading-level
// records in use ("第%d级标题" with the record's number), in record order.
//
// The heading list always opens on its first item, not on the level the box keeps; while the
// user leaves it there, the box's level stays as it was.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyHeaderFooter : public CObjectPerpertySheet, public CHeaderFooterPageRecord {
  DECLARE_DYNCREATE(CPropertyHeaderFooter)
 public:
  enum : UINT {
    IDD = 321,
    IDC_FIRST_PAGE = 1254,
    IDC_ODD_PAGES = 1255,
    IDC_EVEN_PAGES = 1256,
    IDC_HEADING_RELATED = 1257,
    IDC_APPEARANCE = 1258,
    IDC_HEADING = 1259,
    IDC_HEADING_TEXT = 1261,
  };
  CPropertyHeaderFooter();

  // The box's set-up, then the heading list from the document and the heading rule.
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // The heading rule: both lists and their text are enabled only while 1257 is checked.
  afx_msg void OnHeadingRelatedClicked();

 protected:
  DECLARE_MESSAGE_MAP()

 private:
  // Reads the kinds of the document's heading-level records into the record.
  void ReadLevelKinds();
  int m_nHeadingShown = 0;
};
