// The chart pages against the chart object: the type list opens on the chart's type and the
// preview shows its picture; the data page's series (the default series, the limits on adding
// and deleting, renumbering, blank names, empty series dropped); the cell pick that ends the
// sheet and brings it back on the data page with the picked cells or text; the axis page's
// flags.
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editor/properties/propertychart.h"
#include "engine/dialoghooks.h"
#include "engine/pelmoratables.h"
#include "objects/geometry/chart.h"
#include "objects/table/table.h"
#include "sheet_test_util.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/platform/gdi/canvas_util.h"

namespace chartpages_test {

namespace {

using namespace proptest;
using ChartPagesTest = SheetTest;
using D = CPropertyChartData;

std::string Text(CWnd* pPage, int nId) {
  char sz[128] = {};
  GetWindowTextA(Item(pPage, nId), sz, (int)sizeof sz);
  return sz;
}

// The series list's items, '|'-separated, and its selection.
std::string Items(CWnd* pPage) {
  const HWND h = Item(pPage, D::IDC_SERIES);
  std::string s;
  const int n = (int)SendMessageA(h, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; ++i) {
    char sz[64] = {};
    SendMessageA(h, CB_GETLBTEXT, (WPARAM)i, (LPARAM)sz);
    if (i > 0) s += "|";
    s += sz;
  }
  return s + " @" + std::to_string((int)SendMessageA(h, CB_GETCURSEL, 0, 0));
}

// The chart's six axis switches in the page's order.
void SetAxisFlags(CDrawObject_Geometry_Chart& c, const BYTE (&f)[CHART_AXIS_FLAGS]) {
  c.m_bShowXAxis = f[0];
  c.m_bShowYAxis = f[1];
  c.m_bXMajorGrid = f[2];
  c.m_bXMinorGrid = f[3];
  c.m_bYMajorGrid = f[4];
  c.m_bYMinorGrid = f[5];
}
void GetAxisFlags(const CDrawObject_Geometry_Chart& c, BYTE (&f)[CHART_AXIS_FLAGS]) {
  const BYTE v[CHART_AXIS_FLAGS] = {c.m_bShowXAxis,  c.m_bShowYAxis,  c.m_bXMajorGrid,
                                    c.m_bXMinorGrid, c.m_bYMajorGrid, c.m_bYMinorGrid};
  std::memcpy(f, v, sizeof v);
}

void Press(CWnd* pPage, int nId) {
  SendMessageA(pPage->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED), (LPARAM)Item(pPage, nId));
}

TEST_F(ChartPagesTest, TypeListOpensOnTheChartsTypeAndHandsBackTheNewCode) {
  CDrawObject_Geometry_Chart object;
  object.m_nKind = 2;
  CDlgProperty sheet(&object);
  int nShown = -1;
  Steps({[&] {
           CWnd* p = sheet.GetPage(0);
           nShown = (int)SendMessageA(Item(p, CPropertyChartType::IDC_TYPES), LB_GETCURSEL, 0, 0);
           const std::string dir = std::string(TAVERIX_TEST_OUTPUT) + "/properties";
           std::filesystem::create_directories(dir);
           sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE);
           EXPECT_TRUE(HeadlessSaveWindowPng(sheet.GetSafeHwnd(), (dir + "/sheet_chart_type.png").c_str()));
           const HWND hList = Item(p, CPropertyChartType::IDC_TYPES);
           SendMessageA(hList, LB_SETCURSEL, 3, 0);
           SendMessageA(p->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(CPropertyChartType::IDC_TYPES, LBN_SELCHANGE),
                        (LPARAM)hList);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nShown, 2);
  EXPECT_EQ(object.m_nKind, 3);
}

// The preview square as the type page paints it: white inside its sunken frame, the picture
// centred.
TEST(ChartTypePreview, PictureOfEveryType) {
  HeadlessInit();
  const int s = 100;
  uitest::KitCanvas canvas(CHART_TYPE_COUNT * (s + 10), s + 10, RGB(192, 192, 192));
  for (int i = 0; i < CHART_TYPE_COUNT; ++i)
    CPropertyChartType::DrawPreview(&canvas.dc, CRect(5 + i * (s + 10), 5, 5 + i * (s + 10) + s, 5 + s), i);
  EXPECT_EQ(canvas.At(5, 5), RGB(175, 170, 145));
  EXPECT_EQ(canvas.At(6, 6), RGB(0, 0, 0));
  EXPECT_EQ(canvas.At(5 + s - 1, 5 + s - 1), RGB(230, 230, 215));
  EXPECT_EQ(canvas.At(5 + 12, 5 + 12), RGB(255, 255, 255));
  EXPECT_TRUE(canvas.Save("properties/chart_type_previews.png", 1));
}

TEST_F(ChartPagesTest, AChartWithoutSeriesOpensWithOneUnnamedDefaultSeries) {
  CDrawObject_Geometry_Chart object;
  object.m_arrNames.clear();
  object.m_arrValues.clear();
  CDlgProperty sheet(&object);
  std::string strItems, strValues, strName;
  Steps({[&] { sheet.SetActivePage(1); },
         [&] {
           CWnd* p = sheet.GetPage(1);
           strItems = Items(p);
           strValues = Text(p, D::IDC_VALUES);
           strName = Text(p, D::IDC_NAME);
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(strItems, "数据组1 @0");
  EXPECT_EQ(strValues, "30 10 40 20 50");
  EXPECT_EQ(strName, "");
  EXPECT_TRUE(object.m_arrNames.empty());
}

TEST_F(ChartPagesTest, SeriesAreAddedDeletedRenumberedAndEmptyOnesDropped) {
  CDrawObject_Geometry_Chart object;
  object.m_arrNames = {"甲", "", ""};
  object.m_arrValues = {"1 2", "3 4", " 5 6 "};
  CDlgProperty sheet(&object);
  std::string strAfterDelete, strShownValues, strAfterBlank, strAfterAdds, strLastMessages;
  Steps({[&] { sheet.SetActivePage(1); },
         [&] {
           CWnd* p = sheet.GetPage(1);
           ChooseItem(p, D::IDC_SERIES, 1);
           Press(p, D::IDC_DELETE);
           strAfterDelete = Items(p);
           strShownValues = Text(p, D::IDC_VALUES);
           // A name of blanks only is no name.
           ChooseItem(p, D::IDC_SERIES, 0);
           TypeText(p, D::IDC_NAME, "   ");
           strAfterBlank = Items(p);
           TypeText(p, D::IDC_NAME, " 乙 ");
           // Four more make six; the seventh is refused.
           for (int i = 0; i < 5; ++i) Press(p, D::IDC_ADD);
           strAfterAdds = Items(p);
           TypeText(p, D::IDC_VALUES, "7");
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(strAfterDelete, "甲|数据组2 @1");
  EXPECT_EQ(strShownValues, " 5 6 ");
  EXPECT_EQ(strAfterBlank, "数据组1|数据组2 @0");
  EXPECT_EQ(strAfterAdds, "乙|数据组2|数据组3|数据组4|数据组5|数据组6 @5");
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "统计图最多只能添加６组数据");
  // The empty series 3 to 5 are dropped; values lose their outer blanks.
  ASSERT_EQ(object.m_arrNames.size(), 3u);
  EXPECT_EQ(std::string(object.m_arrNames[0]), "乙");
  EXPECT_EQ(std::string(object.m_arrValues[0]), "1 2");
  EXPECT_EQ(std::string(object.m_arrValues[1]), "5 6");
  EXPECT_EQ(std::string(object.m_arrValues[2]), "7");
}

TEST_F(ChartPagesTest, TheLastSeriesCannotBeDeleted) {
  CDrawObject_Geometry_Chart object;
  object.m_arrNames = {"甲"};
  object.m_arrValues = {"1"};
  CDlgProperty sheet(&object);
  std::string strItems;
  Steps({[&] { sheet.SetActivePage(1); },
         [&] {
           Press(sheet.GetPage(1), D::IDC_DELETE);
           strItems = Items(sheet.GetPage(1));
           ClickCancel(sheet);
         }});
  sheet.DoModal();
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "统计图至少要保留１组数据");
  EXPECT_EQ(strItems, "甲 @0");
}

TEST_F(ChartPagesTest, AxisPageCopiesTheSixFlags) {
  CDrawObject_Geometry_Chart object;
  const BYTE flags[CHART_AXIS_FLAGS] = {1, 0, 1, 0, 0, 1};
  SetAxisFlags(object, flags);
  object.m_strTitle = "成绩";
  CDlgProperty sheet(&object);
  BOOL bYMinor = FALSE;
  std::string strTitle;
  Steps({[&] { sheet.SetActivePage(2); },
         [&] {
           CWnd* p = sheet.GetPage(2);
           bYMinor = IsDlgButtonChecked(p->GetSafeHwnd(), CPropertyChartAxis::IDC_Y_MINOR);
           strTitle = Text(p, CPropertyChartAxis::IDC_TITLE);
           dlgtest::ClickButton(p->GetSafeHwnd(), CPropertyChartAxis::IDC_SHOW_Y);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bYMinor);
  EXPECT_EQ(strTitle, "成绩");
  const BYTE expected[CHART_AXIS_FLAGS] = {1, 1, 1, 0, 0, 1};
  BYTE taken[CHART_AXIS_FLAGS] = {};
  GetAxisFlags(object, taken);
  EXPECT_EQ(0, std::memcmp(taken, expected, sizeof expected));
}

// The pick runs against a document: a chart in an engine with a table of five rows of five cells.
class ChartPickTest : public mousetest::MouseTest {
 protected:
  void SetUp() override {
    MouseTest::SetUp();
    InitCommonControls();
    boxes = std::make_unique<CMessageBoxRecorder>();
    object.m_pParent = &E();
    object.m_arrNames = {"甲", "乙"};
    object.m_arrValues = {"1", "2"};
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    boxes.reset();
    MouseTest::TearDown();
  }
  CTable* Row(int r) { return static_cast<CTable*>(E().GetTableRow(r)); }

  // Picks for the second series: the sheet ends for the pick with the user's entries taken,
  // the document's selection is made, and the sheet comes back on the data page; answers the
  // texts shown then (values, name, X labels).
  std::string PickSecondSeries(const std::function<void()>& select) {
    CDlgProperty sheet(&object);
    std::string strShown;
    Steps({[&] { sheet.SetActivePage(1); },
           [&] {
             CWnd* p = sheet.GetPage(1);
             TypeText(p, D::IDC_X_LABELS, "一 二");
             ChooseItem(p, D::IDC_SERIES, 1);
             TypeText(p, D::IDC_NAME, "丙");
             Press(p, D::IDC_PICK);
           }});
    EXPECT_EQ(sheet.DoModal(), PROPERTY_SHEET_PICK);
    EXPECT_EQ(sheet.m_nReturnPage, 1);
    select();
    Steps({[&] {
             CWnd* p = sheet.GetPage(1);
             strShown = Text(p, D::IDC_VALUES) + "|" + Text(p, D::IDC_NAME) + "|" + Text(p, D::IDC_X_LABELS) + "|" +
                        std::to_string(sheet.GetActiveIndex());
           },
           [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    return strShown;
  }

  CDrawObject_Geometry_Chart object;
  std::unique_ptr<CMessageBoxRecorder> boxes;
};

TEST_F(ChartPickTest, PickedCellsBecomeRangesJoinedByABlank) {
  SetText("a\rb\r");
  ASSERT_NE(nullptr, E().InsertTableRows(2, 5, 5, TRUE));
  E().LayoutLines(-1000000, 0);
  const std::string strShown = PickSecondSeries([&] {
    // B2:C3 and D4:D5: two rectangles of different spans in adjacent rows.
    for (int r = 1; r <= 4; ++r) {
      Row(r)->m_nSelFirst = r <= 2 ? 1 : 3;
      Row(r)->m_nSelCount = r <= 2 ? 2 : 1;
    }
    E().GetTables().SetSelectedTableRow(Row(3));
  });
  EXPECT_EQ(strShown, "B2:C3 D4:D5|丙|一 二|1");
  ASSERT_EQ(object.m_arrValues.size(), 2u);
  EXPECT_EQ(std::string(object.m_arrValues[1]), "B2:C3 D4:D5");
  EXPECT_EQ(std::string(object.m_arrNames[1]), "丙");
  EXPECT_EQ(std::string(object.m_strLabels), "一 二");
  for (int r = 0; r < 5; ++r) Row(r)->m_nSelCount = 0;
  E().GetTables().SetSelectedTableRow(nullptr);
}

TEST_F(ChartPickTest, PickedTextStopsAtTheParagraphEnd) {
  SetText("12 34\r56\r");
  const std::string strShown = PickSecondSeries([&] {
    E().GetTyping().SetEditAnchor(0);
    E().m_nCaret = 8;
  });
  EXPECT_EQ(strShown, "12 34|丙|一 二|1");
  EXPECT_EQ(std::string(object.m_arrValues[1]), "12 34");
  E().GetTyping().SetEditAnchor(-1);
}

}  // namespace

}  // namespace chartpages_test
