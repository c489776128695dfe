// The table row's pages of the object property sheet: the borders page CPropertyTableFrame
// (dialog 352) with its list of border styles CListBoxTableBorder, and the alignment page
// CPropertyTableAlign (dialog 353). The shading page is the fill page. The row exchanges the
// pages' records over the table cell selection or the caret's cell.
#pragma once

#include "editor/properties/comboboxline.h"
#include "editor/properties/objectperpertysheet.h"
#include "objects/table/tablepagerecords.h"
#include "platform/controls/ctlwrap.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitcolorbutton.h"

// The nine border styles, by dash code: solid, dot, dash, dash-dot, dash-dot-dot and four
// patterns of their own.
class CListBoxTableBorder : public CListBox {
  DECLARE_DYNAMIC(CListBoxTableBorder)
 public:
  enum : int { STYLE_COUNT = 9, ITEM_HEIGHT = 20 };
  static const DWORD kDashCodes[STYLE_COUNT];
  CListBoxTableBorder() = default;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
};

class CPropertyTableFrame : public CObjectPerpertySheet, public CTableFramePageRecord {
  DECLARE_DYNCREATE(CPropertyTableFrame)
 public:
  enum : UINT {
    IDD = 352,
    IDC_STYLE = 1512,
    IDC_COLOR = 1294,
    IDC_WIDTH = 1049,
    IDC_PREVIEW = 1356,
    IDC_NONE = 1503,
    IDC_OUTER = 1504,
    IDC_INNER = 1505,
    IDC_TOP = 1506,
    IDC_INNER_HORZ = 1507,
    IDC_BOTTOM = 1508,
    IDC_LEFT = 1509,
    IDC_INNER_VERT = 1510,
    IDC_RIGHT = 1511,
  };
  // The dash code that stands for no line.
  enum : DWORD { DASH_NONE = 5 };
  CPropertyTableFrame();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;

  // The style, colour (opaque ARGB) and width the buttons give.
  DWORD CurrentStyle() const;
  DWORD CurrentColor() const;
  DWORD CurrentWidth() const;

  CListBoxTableBorder m_lbStyle;
  CKitColorButton m_btnColor;
  CComboBoxLineWidth m_cbWidth;
  CKitButton m_btnPreset[3];
  CKitButton m_btnSide[6];

 protected:
  afx_msg void OnNone();
  afx_msg void OnOuter();
  afx_msg void OnInner();
  afx_msg void OnTop();
  afx_msg void OnBottom();
  afx_msg void OnLeft();
  afx_msg void OnRight();
  afx_msg void OnInnerHorz();
  afx_msg void OnInnerVert();
  afx_msg void OnPaint();
  DECLARE_MESSAGE_MAP()

 private:
  void SetCurrent(int nBorder);
  // A side drawn in the current style goes; otherwise it takes the current style.
  void Toggle(int nBorder);
  void Changed();
};

class CPropertyTableAlign : public CObjectPerpertySheet, public CTableAlignPageRecord {
  DECLARE_DYNCREATE(CPropertyTableAlign)
 public:
  enum : UINT { IDD = 353, IDC_HORZ = 1507, IDC_VERT = 1508 };
  CPropertyTableAlign();
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
