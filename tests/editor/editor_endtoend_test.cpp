// The editor end to end, headless, as a teacher uses it: start, type Chinese and Latin text,
// format it through the real toolbars (bold, a Chinese size name, a refused size, a colour and
// then automatic, centring, the zoom box), save under a Chinese name through the save dialog,
// start again on that file and find everything there; a second save writes the same bytes.
// And a table built, computed, merged and split through the table menu, saved and reopened.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app_fixture.h"
#include "editor/dialogs/pagesetupdlg.h"
#include "editor/dialogs/tabledialogs.h"
#include "editor/hanzisizecombo.h"
#include "editor/mainfrm.h"
#include "editor/pelmoraprogview.h"
#include "engine/pelmoratables.h"
#include "model/descriptors.h"
#include "model/paraarea.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/app/afxids.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/harness.h"
#include "tests/support/platform/controls/dialog_script_util.h"
#include "uilib/base/kitcommandimages.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

namespace editor_endtoend_test {

namespace {

using editortest::AppTest;

class EndToEndTest : public AppTest {
 protected:
  // As the toolbars send it: to the main frame, which routes it to the view.
  void Command(UINT nID, int nCode = 0) {
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(nID, nCode), 0);
    apptest::RunIdle();
  }
  // Text as the input method delivers it: one WM_CHAR per GBK byte.
  CKitToolbarComboBoxButton* Combo(UINT nID) {
    CObList buttons;
    CKitToolbarComboBoxButton::GetAllByCmd(nID, buttons);
    return buttons.IsEmpty() ? nullptr : static_cast<CKitToolbarComboBoxButton*>(buttons.GetHead());
  }
  const CFontDescr& FontAt(int nChar) { return *Engine()->GetFontDescr(Engine()->m_arrAttr[nChar]); }
  BYTE Alignment() {
    CParaDescr* pPara = nullptr;
    Engine()->GetParaFormat(Engine()->GetParaFormatWord(0), nullptr, &pPara);
    return pPara != nullptr ? pPara->m_nAlign : 0xFF;
  }
  // Pixels of the view's window whose colour passes the test, after a repaint.
  template <class Pred>
  int CountPixels(Pred pred) {
    View()->InvalidateRect(nullptr, FALSE);
    View()->UpdateWindow();
    CRect rc;
    View()->GetClientRect(&rc);
    int n = 0;
    for (int y = 0; y < rc.bottom; ++y)
      for (int x = 0; x < rc.right; ++x)
        if (pred(HeadlessWindowPixel(View()->GetSafeHwnd(), x, y))) ++n;
    return n;
  }
};

std::string ReadAll(const std::string& path) {
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

constexpr char kText[] = "数学试卷abc第一题";  // GBK: 8 double-byte characters and three letters
constexpr int kTextBytes = sizeof(kText) - 1;

TEST_F(EndToEndTest, TypeFormatSaveUnderAChineseNameAndReopen) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  // The page and position panes of the status bar follow the caret.
  CKitStatusBar* pStatus = Frame()->GetStatusBar();
  const CString strPositionBefore = pStatus->GetPaneText(2);
  Type(kText);
  ASSERT_EQ(std::string((LPCSTR)Engine()->m_strText, kTextBytes), std::string(kText));
  EXPECT_FALSE(pStatus->GetPaneText(1).IsEmpty());
  EXPECT_NE(pStatus->GetPaneText(2), strPositionBefore);

  // The first line selected and made bold through the format bar's button.
  Command(ID_EDIT_SELECT_ALL);
  Command(20130);
  // A Chinese size name chosen from the size box's list.
  CKitToolbarComboBoxButton* pSize = Combo(5904);
  ASSERT_NE(pSize, nullptr);
  ASSERT_TRUE(pSize->SelectItemText("小二"));
  Command(5904, CBN_SELENDOK);
  // Letters typed into the size box: the user is told, nothing changes.
  apptest::MessageBoxes().Clear();
  pSize->SetText("abc");
  Command(5904);
  EXPECT_EQ(apptest::MessageBoxes().Count(), 1u);
  for (int i : {0, 8, kTextBytes - 2}) {  // a lead byte, a letter, the last lead byte
    EXPECT_EQ(FontAt(i).m_lf.lfWeight, 700) << i;
    EXPECT_EQ(FontAt(i).m_nSize, 18 * 20) << i;
  }

  // A colour from the text-colour popup, then "自动": black text again.
  CKitColorMenuButton::SetColorByCmdID(ID_TEXT_COLOR, RGB(220, 0, 0));
  Command(ID_TEXT_COLOR);
  EXPECT_EQ(FontAt(0).m_crColor, 0xFFDC0000u);
  // Seen without the selection's highlight.
  View()->SendMessage(WM_KEYDOWN, VK_END, 1);
  auto red = [](COLORREF c) { return GetRValue(c) > 160 && GetGValue(c) < 80 && GetBValue(c) < 80; };
  EXPECT_GT(CountPixels(red), 50);
  Command(ID_EDIT_SELECT_ALL);
  CKitColorMenuButton::SetColorByCmdID(ID_TEXT_COLOR, (COLORREF)-1);
  Command(ID_TEXT_COLOR);
  View()->SendMessage(WM_KEYDOWN, VK_END, 1);
  EXPECT_EQ(FontAt(0).m_crColor, 0xFF000000u);
  EXPECT_EQ(CountPixels(red), 0);
  EXPECT_GT(CountPixels([](COLORREF c) { return GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) < 64; }), 50);

  // Centred, and shown at 150 % through the zoom box.
  Command(20135);
  EXPECT_EQ(Alignment(), PARA_ALIGN_CENTER);
  CKitToolbarComboBoxButton* pZoom = Combo(51270);
  ASSERT_NE(pZoom, nullptr);
  ASSERT_TRUE(pZoom->SelectItemText("150%"));
  Command(51270, CBN_SELENDOK);
  EXPECT_NEAR(Engine()->GetZoom(), 1.5, 0.01);
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_formatted.png").c_str());

  // Save As through the save dialog, to a Chinese name (the dialog answers in GBK; the file
  // system names it in UTF-8).
  const std::string path = dir + "/" + reinterpret_cast<const char*>(u8"第一次月考.svf");
  static std::string s_path;
  s_path = dir + "/第一次月考.svf";
  PFN_CHOOSE_SAVE_AS_PATH pOld = SetSaveAsPathChooser([](CString& strPath) -> BOOL {
    strPath = s_path.c_str();
    return TRUE;
  });
  Command(ID_FILE_SAVE_AS);
  SetSaveAsPathChooser(pOld);
  ASSERT_TRUE(std::filesystem::exists(std::filesystem::u8path(path)));
  Stop();

  // Started again on the file: the text and its formatting are there.
  ASSERT_TRUE(Start({s_path}));  // the program's arguments reach it in GBK
  ASSERT_NE(Engine(), nullptr);
  EXPECT_EQ(std::string((LPCSTR)Engine()->m_strText, kTextBytes), std::string(kText));
  EXPECT_EQ(FontAt(0).m_lf.lfWeight, 700);
  EXPECT_EQ(FontAt(0).m_nSize, 18 * 20);
  EXPECT_EQ(FontAt(0).m_crColor, 0xFF000000u);
  EXPECT_EQ(Alignment(), PARA_ALIGN_CENTER);
  // A second save writes the same bytes.
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  const std::string again = dir + "/again.svf";
  ASSERT_TRUE(docs[0]->DoSave(again.c_str()));
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

// The object images a toolbar strip draws as it loads come from sample documents of their
// own: the format bar keeps showing the document the user works in.
TEST_F(EndToEndTest, ObjectImagesDrawnForAStripLeaveTheFormatBarWithTheDocument) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type(kText);
  Command(ID_EDIT_SELECT_ALL);
  CKitToolbarComboBoxButton* pSize = Combo(5904);
  CKitToolbarComboBoxButton* pZoom = Combo(51270);
  ASSERT_NE(pSize, nullptr);
  ASSERT_NE(pZoom, nullptr);
  ASSERT_TRUE(pSize->SelectItemText("小二"));
  Command(5904, CBN_SELENDOK);
  ASSERT_TRUE(pZoom->SelectItemText("150%"));
  Command(51270, CBN_SELENDOK);
  View()->SendMessage(WM_KEYDOWN, VK_HOME, 1);
  apptest::RunIdle();
  ASSERT_STREQ(pZoom->GetText(), "150%");
  ASSERT_STREQ(pSize->GetText(), "小二");

  CKitCommandImages* pImages = KitGetCommandImages();
  ASSERT_NE(pImages, nullptr);
  std::vector<DWORD> px(16 * 15);
  ASSERT_TRUE(pImages->DrawCommandImage(36001, 16, 15, px.data()));  // a fraction, made in its sample
  apptest::RunIdle();
  EXPECT_STREQ(pZoom->GetText(), "150%");
  EXPECT_STREQ(pSize->GetText(), "小二");
  EXPECT_NEAR(Engine()->GetZoom(), 1.5, 0.01);
  EXPECT_EQ(FontAt(0).m_nSize, 18 * 20);
}

// A size typed into the size box and Enter, as on a desktop: the keys reach the box's edit
// through the message loop, and the typed size wins over the item chosen before, also when
// it names another item of the list.
TEST_F(EndToEndTest, SizeTypedIntoTheBoxAndEnterIsApplied) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type(kText);
  const struct {
    const char* pszChosen;
    const char* pszTyped;
    int nTwips;
  } kCases[] = {{"小二", "16", 16 * 20}, {"16", "小四", 12 * 20}, {"小四", "13", 13 * 20}};
  for (const auto& c : kCases) {
    Command(ID_EDIT_SELECT_ALL);
    CKitToolbarComboBoxButton* pSize = Combo(5904);
    ASSERT_NE(pSize, nullptr);
    ASSERT_TRUE(pSize->SelectItemText(c.pszChosen));
    Command(5904, CBN_SELENDOK);
    CEdit* pEdit = pSize->GetEditCtrl();
    ASSERT_NE(pEdit, nullptr);
    pEdit->SetFocus();
    pEdit->SetWindowText(c.pszTyped);
    MSG msg{pEdit->GetSafeHwnd(), WM_KEYDOWN, VK_RETURN, 1, 0, {0, 0}};
    EXPECT_TRUE(AfxGetApp()->PreTranslateMessage(&msg)) << c.pszTyped;
    apptest::RunIdle();
    EXPECT_EQ(FontAt(0).m_nSize, c.nTwips) << c.pszChosen << " then " << c.pszTyped;
    EXPECT_EQ(FontAt(kTextBytes - 2).m_nSize, c.nTwips) << c.pszChosen << " then " << c.pszTyped;
  }
}

// A table as a teacher builds it: four columns and three rows from "插入表格(&I)...", numbers
// typed into cells, a sum whose cells are picked with the mouse while the formula dialog
// waits, two cells merged and one split through the table menu, the page turned to landscape;
// saved, reopened, saved again to the same bytes.
TEST_F(EndToEndTest, TableBuiltTypedComputedMergedSplitSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Type("成绩表\r");
  dlgtest::Script({[](HWND d) {
    SetDlgItemInt(d, IDC_TABLE_COLUMNS, 4, FALSE);
    SetDlgItemInt(d, IDC_TABLE_ROWS, 3, FALSE);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_INSERT_TABLE);
  dlgtest::DrainIdleSteps();
  auto row = [&](int r) { return AsTable(Engine()->GetTableRow(r)); };
  ASSERT_NE(row(2), nullptr);
  ASSERT_EQ(row(0)->GetCellCount(), 4);
  ASSERT_EQ(Engine()->GetCaret().GetCurArea(), row(0)->GetCell(0)) << "the caret in the first cell";
  // A click in the middle of a cell, as the view receives it.
  auto cellPoint = [&](int r, int c) {
    CRect rc;
    row(r)->GetCellRect(rc, c);
    const CPoint pt = Engine()->DocToCanvas(rc.CenterPoint());
    return MAKELPARAM(pt.x - Engine()->GetView().GetHScroll(), pt.y - Engine()->GetView().GetVScroll());
  };
  auto click = [&](int r, int c) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, cellPoint(r, c));
    View()->SendMessage(WM_LBUTTONUP, 0, cellPoint(r, c));
    apptest::RunIdle();
  };
  Type("12");
  click(1, 0);
  ASSERT_EQ(Engine()->GetCaret().GetCurArea(), row(1)->GetCell(0));
  Type("30");
  // The sum in A3: "=A1+" typed in the formula dialog, A2 picked with the mouse.
  click(2, 0);
  dlgtest::Script({[](HWND d) {
    SetDlgItemTextA(d, IDC_FORMULA_TEXT, "=A1+");
    SendDlgItemMessageA(d, IDC_FORMULA_TEXT, EM_SETSEL, 4, 4);
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_FORMULA_PICK, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_FORMULA_PICK));
  }});
  Command(ID_CELL_FORMULA);
  ASSERT_NE(Engine()->GetTables().GetPickDialog(), nullptr) << "the dialog waits hidden for the pick";
  std::string shown;
  dlgtest::Script({[&](HWND d) {
    char sz[64] = "";
    GetDlgItemTextA(d, IDC_FORMULA_TEXT, sz, sizeof sz);
    shown = sz;
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  click(1, 0);
  dlgtest::DrainIdleSteps();
  EXPECT_EQ(shown, "=A1+A2");
  EXPECT_EQ(std::string(row(2)->GetCell(0)->m_strText.str()), "42\r");

  // B1 and C1 merged; D3 split into two columns, and text typed into the new cell.
  row(0)->m_nSelFirst = 1;
  row(0)->m_nSelCount = 2;
  Engine()->GetTables().SetSelectedTableRow(row(0));
  Command(ID_MERGE_CELLS);
  EXPECT_EQ(row(0)->GetCellCount(), 3);
  click(2, 3);
  dlgtest::Script({[](HWND d) {
    SetDlgItemInt(d, IDC_TABLE_COLUMNS, 2, FALSE);
    SetDlgItemInt(d, IDC_TABLE_ROWS, 1, FALSE);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_SPLIT_CELLS);
  dlgtest::DrainIdleSteps();
  ASSERT_EQ(row(2)->GetCellCount(), 5);
  Engine()->ClearTableSelection();
  click(2, 4);
  Type("ok");
  EXPECT_EQ(std::string(row(2)->GetCell(4)->m_strText.str()), "ok\r");
  HeadlessSaveWindowPng(Frame()->GetSafeHwnd(),
                        (std::string(TAVERIX_TEST_OUTPUT) + "/editor_endtoend_table.png").c_str());

  // The page turned to landscape through "页面设置": the stored page is wider than high.
  const LONG nUprightWidth = Engine()->GetPageSetup().GetPageWidth();
  dlgtest::Script({[](HWND d) {
    SendMessageA(d, WM_COMMAND, MAKEWPARAM(IDC_PAGE_LANDSCAPE, BN_CLICKED), (LPARAM)GetDlgItem(d, IDC_PAGE_LANDSCAPE));
    CheckRadioButton(d, IDC_PAGE_PORTRAIT, IDC_PAGE_LANDSCAPE, IDC_PAGE_LANDSCAPE);
    SendMessageA(d, WM_COMMAND, IDOK, 0);
  }});
  Command(ID_FILE_PAGE_SETUP);
  dlgtest::DrainIdleSteps();
  EXPECT_EQ(Engine()->GetPageSetup().GetLandscape(), 1);
  EXPECT_EQ(Engine()->GetPageSetup().GetPageHeight(), nUprightWidth);
  EXPECT_GT(Engine()->GetPageSetup().GetPageWidth(), Engine()->GetPageSetup().GetPageHeight());

  const std::string path = dir + "/table.svf";
  const auto docs = Documents();
  ASSERT_EQ(docs.size(), 1u);
  ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
  Stop();
  ASSERT_TRUE(Start({path}));
  ASSERT_NE(Engine(), nullptr);
  ASSERT_NE(row(2), nullptr);
  EXPECT_EQ(std::string(row(2)->GetCell(0)->m_strText.str()), "42\r");
  EXPECT_STREQ(row(2)->GetCell(0)->m_pszFormula, "A1+A2");
  EXPECT_EQ(row(0)->GetCellCount(), 3);
  EXPECT_EQ(row(2)->GetCellCount(), 5);
  EXPECT_EQ(Engine()->GetPageSetup().GetLandscape(), 1);
  const std::string again = dir + "/table-again.svf";
  ASSERT_TRUE(Documents()[0]->DoSave(again.c_str()));
  EXPECT_EQ(ReadAll(again), ReadAll(path));
}

}  // namespace

}  // namespace editor_endtoend_test
