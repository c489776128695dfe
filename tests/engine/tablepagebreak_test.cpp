// A table inserted by the table command into a document of short pages runs on over a page
// break: its rows stand on two pages, the first row of the second page at that page's top, and
// the view shows both parts (reference picture engine_table_page_break.png).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace tablepagebreak_test {
namespace {

using painttest::FONT_SONG;

TEST(TablePageBreak, ATableRunsOnOverAPageBreakAndShowsOnBothPages) {
  HeadlessInit();
  std::unique_ptr<painttest::CEngineView> view = painttest::MakeView(800, 500);
  ASSERT_TRUE(view);
  std::unique_ptr<CPelmora> engine = painttest::MakeDocument(view.get(), 800, 500, {{"成绩表\r", FONT_SONG}});
  CPelmora& e = *engine;
  // Pages 10 cm high, so that twelve rows cannot stand on one.
  tagPageSetup setup;
  e.GetPageSetup(setup);
  setup.nPageHeight = 10000;
  setup.nTopMargin = 1500;
  setup.nBottomMargin = 1500;
  e.SetPageSetup(&setup);
  e.LayoutLines(-1000000, 0);
  e.SetCurrentArea(&e);
  e.m_nCaret = e.GetTextLength() - 1;
  enginetest::ScriptedDialogs dialogs;
  dialogs.insertTable = [](int& c, int& r) {
    c = 3;
    r = 12;
    return TRUE;
  };
  e.OnInsertTable();
  ASSERT_NE(nullptr, e.GetTableRow(11));
  for (int r = 0; r < 12; ++r) {
    CTable* pRow = AsTable(e.GetTableRow(r));
    pRow->GetCell(0)->SetCellText(("第" + std::to_string(r + 1) + "行").c_str());
    pRow->GetCell(2)->SetCellText(std::to_string((r + 1) * 7).c_str());
    pRow->RelayoutCell(0);
    pRow->RelayoutCell(2);
  }
  e.LayoutLines(-1000000, 0);
  e.RecalcLayout();

  // The first row on the second page.
  int nBreak = -1;
  for (int r = 1; r < 12 && nBreak < 0; ++r)
    if (e.GetPageOfLine(e.GetTableRow(r)->m_nAnchorLine) > e.GetPageOfLine(e.GetTableRow(r - 1)->m_nAnchorLine)) nBreak = r;
  ASSERT_GT(nBreak, 0) << "the table reaches the second page";
  EXPECT_EQ(1, e.GetPageOfLine(e.GetTableRow(nBreak)->m_nAnchorLine));
  CRect rcAbove;
  CRect rcBelow;
  e.GetLineRect(e.GetTableRow(nBreak - 1)->m_nAnchorLine, rcAbove);
  e.GetLineRect(e.GetTableRow(nBreak)->m_nAnchorLine, rcBelow);
  // Below the page's bottom margin, the gap and the next page's top margin.
  EXPECT_GE(rcBelow.top - rcAbove.bottom, 1500) << rcAbove.bottom << " " << rcBelow.top;

  // The view around the break.
  e.DocRectToCanvas(rcAbove);
  e.GetView().SetVScroll(std::max(0, (int)rcAbove.top - 250));
  ::DestroyCaret();  // the picture shows the table alone
  view->Invalidate(FALSE);
  view->UpdateWindow();
  const std::string dir = std::string(TAVERIX_TEST_OUTPUT);
  ASSERT_EQ(0, system(("mkdir -p '" + dir + "'").c_str()));
  EXPECT_TRUE(HeadlessSaveWindowPng(view->GetSafeHwnd(), (dir + "/engine_table_page_break.png").c_str()));
  engine.reset();
  view->DestroyWindow();
}

}  // namespace
}  // namespace tablepagebreak_test
