// CPropertyFill: the fill page (dialog 220). A tab window over the page's frame holds the solid
// panel ("纯色填充") and the pattern panel ("图案填充"); the tab active when the user leaves
// the page or presses OK gives the record (solid: no fill or solid; pattern: hatch).
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "editor/properties/propertyfillhatch.h"
#include "editor/properties/propertyfillsolid.h"
#include "model/propertypagerecords.h"
#include "uilib/controls/kittabwnd.h"

class CPropertyFill : public CObjectPerpertySheet, public CFillPageRecord {
  DECLARE_DYNCREATE(CPropertyFill)
 public:
  enum : UINT {
    IDD = 220,
    IDC_TAB_FRAME = 1536,
    IDC_TAB_WINDOW = 1,
    IDS_TAB_SOLID = 5951,    // "纯色填充"
    IDS_TAB_PATTERN = 5953,  // "图案填充"
  };
  enum : int { TAB_SOLID = 0, TAB_PATTERN = 1 };
  CPropertyFill();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  CKitTabWnd m_tabs;
  CPropertyFillSolidDialog m_solid;
  CPropertyFillHatchDialog m_hatch;

 private:
  int m_nOpenTab = TAB_SOLID;
};
