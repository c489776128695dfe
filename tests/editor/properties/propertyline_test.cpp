// The line page: the lists open on the last table entry of the record's values, values the
// lists lack survive, colour picks are opaque, and the width items' bars.
#include <climits>
#include <string>
#include <vector>

#include "editor/properties/comboboxline.h"
#include "tests/support/platform/gdi/canvas_util.h"
#include "page_test_object.h"
#include "sheet_test_util.h"

namespace propertyline_test {

namespace {

using namespace proptest;
using PropertyLineTest = SheetTest;

constexpr int kTypeCount = (int)(sizeof g_LineDashCodes / sizeof g_LineDashCodes[0]);
constexpr int kWidthCount = (int)(sizeof g_LineWidths / sizeof g_LineWidths[0]);

TEST_F(PropertyLineTest, ListsOpenOnTheLastEntryOfTheRecordsValue) {
  for (int i = 0; i < kTypeCount; ++i) {
    int nLast = i;
    for (int j = i + 1; j < kTypeCount; ++j)
      if (g_LineDashCodes[j] == g_LineDashCodes[i]) nLast = j;
    EXPECT_EQ(CPropertyLine::LineTypeIndexOf(g_LineDashCodes[i]), nLast) << i;
  }
  EXPECT_EQ(CPropertyLine::LineTypeIndexOf(0x32000000), 15);
  for (int i = 0; i < kWidthCount; ++i) EXPECT_EQ(CPropertyLine::LineWidthIndexOf(g_LineWidths[i]), i);
  EXPECT_EQ(CPropertyLine::LineTypeIndexOf(0x77), 0);
  EXPECT_EQ(CPropertyLine::LineWidthIndexOf(30), 0);

  // The page itself, with a code listed twice and a width of the table.
  CPageTestObject object;
  object.line.m_nDash = 0x32000000;
  object.line.m_nWidth = 350;
  object.line.m_nJoin = 2;
  object.line.m_nCap = 1;
  CDlgProperty sheet(&object);
  int nType = -1, nWidth = -1, nJoin = -1, nCap = -1, nTypeItems = 0, nWidthItems = 0;
  Steps({[&] {
    auto* pPage = static_cast<CPropertyLine*>(sheet.GetPage(0));
    nType = pPage->m_cbType.GetCurSel();
    nWidth = pPage->m_cbWidth.GetCurSel();
    nJoin = pPage->m_cbJoin.GetCurSel();
    nCap = pPage->m_cbCap.GetCurSel();
    nTypeItems = pPage->m_cbType.GetCount();
    nWidthItems = pPage->m_cbWidth.GetCount();
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nType, 15);
  EXPECT_EQ(nWidth, 11);
  EXPECT_EQ(nJoin, 2);
  EXPECT_EQ(nCap, 1);
  EXPECT_EQ(nTypeItems, kTypeCount);
  EXPECT_EQ(nWidthItems, kWidthCount);
}

// Choices made in the lists go into the record; the colour is left to the picks.
TEST_F(PropertyLineTest, ChoicesGoIntoTheRecordAndPicksAreOpaque) {
  CPageTestObject object;
  object.line.m_crColor = 0x40102030;
  CDlgProperty sheet(&object);
  Steps({[&] {
    CWnd* pPage = sheet.GetPage(0);
    ChooseItem(pPage, CPropertyLine::IDC_LINE_TYPE, 12);
    ChooseItem(pPage, CPropertyLine::IDC_LINE_WIDTH, 16);
    ChooseItem(pPage, CPropertyLine::IDC_LINE_JOIN, 1);
    ChooseItem(pPage, CPropertyLine::IDC_LINE_CAP, 2);
    static_cast<CPropertyLine*>(pPage)->m_btnColor.ApplyChosenColor((COLORREF)-1);
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.line.m_nDash, 0x32220000u);
  EXPECT_EQ(object.line.m_nWidth, 600);
  EXPECT_EQ(object.line.m_nJoin, 1);
  EXPECT_EQ(object.line.m_nCap, 2);
  EXPECT_EQ(object.line.m_crColor, 0xFF000000u) << "the automatic entry is opaque black";

  CDlgProperty again(&object);
  Steps({[&] {
    static_cast<CPropertyLine*>(again.GetPage(0))->m_btnColor.ApplyChosenColor(RGB(0xFF, 0x80, 0x01));
    ClickOk(again);
  }});
  EXPECT_EQ(again.DoModal(), IDOK);
  EXPECT_EQ(object.line.m_crColor, 0xFFFF8001u);
  EXPECT_EQ(object.line.m_nDash, 0x32220000u);
}

// Unknown codes and widths survive an OK that changed only the colour (an OK on an untouched
// page hands nothing back at all).
TEST_F(PropertyLineTest, UnknownCodesAndWidthsSurviveAColourChange) {
  for (DWORD nDash : {(DWORD)0x77, (DWORD)0x11110000, (DWORD)5}) {
    CPageTestObject object;
    object.line.m_nDash = nDash;
    object.line.m_nWidth = 30;
    CDlgProperty sheet(&object);
    Steps({[&] {
      static_cast<CPropertyLine*>(sheet.GetPage(0))->m_btnColor.ApplyChosenColor(RGB(1, 2, 3));
      ClickOk(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(object.line.m_nDash, nDash);
    EXPECT_EQ(object.line.m_nWidth, 30);
    EXPECT_EQ(object.line.m_crColor, 0xFF010203u);
  }
}

// The label left of each of the last two lists names what the list chooses, in the words its
// items use: the joins ("…连接") and the ends of the dashes ("…端点").
TEST_F(PropertyLineTest, EachLabelNamesTheListBesideIt) {
  CPageTestObject object;
  CDlgProperty sheet(&object);
  struct Row {
    int nList;
    const char* pszWord;
    std::string label;
    std::vector<std::string> items;
  };
  Row rows[] = {{CPropertyLine::IDC_LINE_JOIN, "连接", {}, {}}, {CPropertyLine::IDC_LINE_CAP, "端点", {}, {}}};
  Steps({[&] {
    CWnd* pPage = sheet.GetPage(0);
    for (Row& row : rows) {
      auto* pList = static_cast<CComboBox*>(pPage->GetDlgItem(row.nList));
      ASSERT_NE(pList, nullptr);
      CRect rcList;
      pList->GetWindowRect(rcList);
      // The nearest static text to the left whose rows meet the list's.
      int nBest = INT_MAX;
      for (CWnd* pChild = pPage->GetWindow(GW_CHILD); pChild != nullptr; pChild = pChild->GetWindow(GW_HWNDNEXT)) {
        char szClass[32] = "";
        ::GetClassNameA(pChild->GetSafeHwnd(), szClass, sizeof szClass);
        CRect rc;
        pChild->GetWindowRect(rc);
        if (_stricmp(szClass, "Static") != 0 || rc.right > rcList.left || rc.bottom <= rcList.top ||
            rc.top >= rcList.bottom || rcList.left - rc.right >= nBest)
          continue;
        nBest = rcList.left - rc.right;
        CString text;
        pChild->GetWindowText(text);
        row.label = (LPCSTR)text;
      }
      for (int i = 0; i < pList->GetCount(); ++i) {
        CString item;
        pList->GetLBText(i, item);
        row.items.push_back((LPCSTR)item);
      }
    }
    ClickOk(sheet);
  }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  for (const Row& row : rows) {
    EXPECT_NE(row.label.find(row.pszWord), std::string::npos) << row.nList << ": " << row.label;
    EXPECT_EQ(row.items.size(), 3u) << row.nList;
    for (const std::string& item : row.items) EXPECT_NE(item.find(row.pszWord), std::string::npos) << item;
  }
}

TEST(LineWidthItems, BarsAndTexts) {
  struct Case {
    int nWidth;
    int nBars;
    const char* pszText;
  };
  for (const Case& c : {Case{25, 1, "0.25毫米"}, Case{50, 1, "0.50毫米"}, Case{75, 1, "0.75毫米"}, Case{100, 2, "1.00毫米"},
                        Case{125, 2, "1.25毫米"}, Case{550, 11, "5.50毫米"}, Case{600, 12, "6.00毫米"}}) {
    EXPECT_EQ(CComboBoxLineWidth::BarCount(c.nWidth), c.nBars) << c.nWidth;
    EXPECT_STREQ(CComboBoxLineWidth::WidthText(c.nWidth), c.pszText);
  }
}

// The bars an item draws: n one-pixel rows in the foreground colour right of the text.
TEST(LineWidthItems, AnItemDrawsItsBars) {
  HeadlessInit();
  for (const int nIndex : {0, 3, 16}) {
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap bmp;
    bmp.CreateBitmap(200, 24, 1, 32, nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    CComboBoxLineWidth::DrawLineWidthItem(&dc, CRect(0, 0, 200, 24), nIndex, FALSE);
    const COLORREF crText = GetSysColor(COLOR_MENUTEXT);
    int nRows = 0;
    for (int y = 0; y < 24; ++y)
      if (dc.GetPixel(180, y) == crText) ++nRows;
    EXPECT_EQ(nRows, CComboBoxLineWidth::BarCount(g_LineWidths[nIndex])) << nIndex;
    dc.SelectObject(pOld);
  }
}

// Every item of both lists, drawn at twice the size: the dash kinds (the first one the "no
// line" text, then solid, dot, dash, dash-dot, dash-dot-dot and the patterns) and the widths
// with their bars; the ninth of each list is drawn selected. Each pattern item repeats its
// code's nibbles as pixels.
TEST(LineListItems, PictureOfEveryItem) {
  HeadlessInit();
  const int kItem = CComboBoxLineBase::ITEM_HEIGHT;
  uitest::KitCanvas canvas(2 * 200, kTypeCount * kItem, RGB(255, 255, 255));
  for (int i = 0; i < kTypeCount; ++i)
    CComboBoxLineType::DrawLineTypeItem(&canvas.dc, CRect(0, i * kItem, 200, (i + 1) * kItem), i, i == 8);
  for (int i = 0; i < kWidthCount; ++i)
    CComboBoxLineWidth::DrawLineWidthItem(&canvas.dc, CRect(200, i * kItem, 400, (i + 1) * kItem), i, i == 8);
  // The solid item is one unbroken line; every other kind shows its gaps (the pattern
  // 9, 3, 3, 3 of index 22 its long dash too), the dot and dash styles included.
  auto Row = [&](int nIndex) {
    std::string row;
    for (int x = 8; x < 40; ++x) row += canvas.At(x, nIndex * kItem + kItem / 2) == GetSysColor(COLOR_MENUTEXT) ? '#' : '.';
    return row;
  };
  EXPECT_EQ(Row(1), std::string(32, '#'));
  for (int i = 2; i < kTypeCount; ++i) {
    if (i == 8) continue;  // drawn selected, in the highlight colours
    EXPECT_NE(Row(i).find('.'), std::string::npos) << i << " " << Row(i);
  }
  EXPECT_NE(Row(22).find("#########"), std::string::npos);
  EXPECT_TRUE(canvas.Save("properties/line_list_items.png", 2));
}

}  // namespace

}  // namespace propertyline_test
