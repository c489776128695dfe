// The table row's pages on the object property sheet: the borders page's side buttons toggle
// a side off and on again, "内部(&I)" on one cell changes nothing, "外框(&O)" frames the
// cell in the chosen style and the row takes it; the alignment page's two lists (pictures of
// both pages).
#include <filesystem>
#include <string>
#include <vector>

#include "editor/properties/propertytable.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "sheet_test_util.h"
#include "tests/support/model/layout_testdoc.h"

namespace propertytable_test {
namespace {

using namespace proptest;
using PropertyTableTest = SheetTest;

std::string OutputPath(const char* pszName) {
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
  std::filesystem::create_directories(dir);
  return dir + "/" + pszName;
}

void Capture(CDlgProperty& sheet, const char* pszName) {
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
  EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), OutputPath(pszName).c_str()));
}

void Click(CWnd* pPage, int nId) {
  SendMessageA(pPage->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)Item(pPage, nId));
}

// A table of two rows of two cells in a text area; the pages act on the first row's first
// cell (no engine: no selection, no caret cell).
class CTableDoc {
 public:
  CTableDoc() {
    doc.SetText("a\rb\r");
    doc.LayoutLines(-1000000, -1);
    for (int i = 0; i < 2; ++i) {
      CTable* pRow = new CTable;
      pRow->m_nCellCount = 2;
      doc.InsertTableRowAt(2 + 2 * i, pRow);
      rows.push_back(pRow);
    }
    doc.LayoutLines(-1000000, -1);
    for (CTable* pRow : rows) pRow->InitAfterInsert(nullptr);
    doc.LayoutLines(-1000000, -1);
  }
  layout_testing::CTestDoc doc;
  std::vector<CTable*> rows;
};

TEST_F(PropertyTableTest, SideButtonsToggleAndTheInnerButtonNeedsInnerLines) {
  CTableDoc t;
  CDlgProperty sheet(t.rows[0]);
  std::vector<DWORD> dashes;
  bool bInnerChanged = true;
  int nPages = 0;
  Steps({[&] {
           nPages = sheet.GetPageCount();
           auto* pPage = static_cast<CPropertyTableFrame*>(sheet.GetPage(0));
           Click(pPage, CPropertyTableFrame::IDC_LEFT);
           dashes.push_back(pPage->m_border[CTableFramePageRecord::LEFT].m_nDash);
           Click(pPage, CPropertyTableFrame::IDC_LEFT);
           dashes.push_back(pPage->m_border[CTableFramePageRecord::LEFT].m_nDash);
           const tagCellBorder vert = pPage->m_border[CTableFramePageRecord::INNER_VERT];
           Click(pPage, CPropertyTableFrame::IDC_INNER);
           Click(pPage, CPropertyTableFrame::IDC_INNER_VERT);
           bInnerChanged = !vert.IsEqual(pPage->m_border[CTableFramePageRecord::INNER_VERT]);
           // A dotted outer frame, 0.5 mm.
           pPage->m_lbStyle.SetCurSel(1);
           pPage->m_cbWidth.SetCurSel(1);
           Click(pPage, CPropertyTableFrame::IDC_OUTER);
           Capture(sheet, "table_frame_page.png");
           sheet.SetActivePage(2);
         },
         [&] {
           Capture(sheet, "table_align_page.png");
           auto* pAlign = static_cast<CPropertyTableAlign*>(sheet.GetPage(2));
           ChooseItem(pAlign, CPropertyTableAlign::IDC_HORZ, 1);
           ChooseItem(pAlign, CPropertyTableAlign::IDC_VERT, 2);
           ClickOk(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nPages, 3);
  EXPECT_EQ(dashes, (std::vector<DWORD>{CPropertyTableFrame::DASH_NONE, 0}));
  EXPECT_FALSE(bInnerChanged) << "one cell has no inner lines";
  const CTablePaibanArea* pCell = t.rows[0]->GetCell(0);
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(2u, pCell->m_border[k].m_nDash) << k;
    EXPECT_EQ(50u, pCell->m_border[k].m_nWidth) << k;
  }
  EXPECT_EQ(2u, t.rows[0]->GetCell(1)->m_border[CTablePaibanArea::BORDER_LEFT].m_nDash) << "the neighbour's side";
  EXPECT_EQ(2u, t.rows[1]->GetCell(0)->m_border[CTablePaibanArea::BORDER_TOP].m_nDash) << "the row below";
  EXPECT_EQ(2, pCell->m_nCellVAlign);
}

}  // namespace
}  // namespace propertytable_test
