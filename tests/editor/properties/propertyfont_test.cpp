// The font page: the size list's opening choice, untouched lists keeping the descriptor's
// values, style texts typed into the edit, a chosen face's character set, the preview's
// height and the refused size 0.
#include "page_test_object.h"
#include "sheet_test_util.h"

namespace propertyfont_test {

namespace {

using namespace proptest;
using PropertyFontTest = SheetTest;

CPropertyFont* FontPage(CDlgProperty& sheet) { return static_cast<CPropertyFont*>(sheet.GetPage(2)); }

// Typing into the edit of a combo box with an edit.
void TypeIntoCombo(CWnd* pPage, int nId, const char* pszText) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetComboBoxInfo(Item(pPage, nId), &info));
  SetWindowTextA(info.hwndItem, pszText);
}

CString SizeText(CPropertyFont* pPage) {
  CString str;
  pPage->m_cbSize.GetWindowText(str);
  return str;
}

TEST_F(PropertyFontTest, TheSizeListOpensOnTheSizesNameOrNumber) {
  struct Case {
    WORD nSize;
    int nItem;  // -1: none, the number in the edit
    const char* pszText;
  };
  for (const Case& c : {Case{240, 16 + 9, "小四"}, Case{100, 16 + 14, "七号"}, Case{320, 16 + 6, "三号"}, Case{160, 0, "8"},
                        Case{400, 8, "20"}, Case{210, 16 + 10, "五号"}, Case{260, -1, "13"}}) {
    CPageTestObject object;
    object.font.m_nSize = c.nSize;
    CDlgProperty sheet(&object);
    sheet.SetActivePage(2);
    int nItem = -2;
    CString strText;
    Steps({[&] {
      nItem = FontPage(sheet)->m_cbSize.GetCurSel();
      strText = SizeText(FontPage(sheet));
      ClickOk(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(nItem, c.nItem) << c.nSize;
    EXPECT_STREQ(strText, c.pszText);
    EXPECT_EQ(object.font.m_nSize, c.nSize) << "OK without changes keeps the size";
  }
}

// 10.5 points stay 10.5 when the size list merely gets and loses the focus, also when another
// field of the page is changed.
TEST_F(PropertyFontTest, AnUntouchedSizeListKeepsAFractionalSize) {
  CPageTestObject object;
  object.font.m_nSize = 210;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  Steps({[&] { FontPage(sheet)->m_cbSize.SetFocus(); },
         [&] { ::SetFocus(Item(FontPage(sheet), CPropertyFont::IDC_UNDERLINE)); },
         [&] {
           dlgtest::ClickButton(FontPage(sheet)->GetSafeHwnd(), CPropertyFont::IDC_STRIKE_OUT);
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(object.handedBack, std::vector<int>{CPageTestObject::PAGE_FONT});
  EXPECT_EQ(object.font.m_nSize, 210);
  EXPECT_EQ(object.font.m_lf.lfStrikeOut, 1);
}

TEST_F(PropertyFontTest, TypedSizesAndNamesGiveTwips) {
  struct Case {
    const char* pszTyped;
    WORD nSize;
  };
  for (const Case& c : {Case{"五号", 200}, Case{"10.5", 200}, Case{"13", 260}, Case{"小初", 720}}) {
    CPageTestObject object;
    CDlgProperty sheet(&object);
    sheet.SetActivePage(2);
    Steps({[&] { TypeIntoCombo(FontPage(sheet), CPropertyFont::IDC_FONT_SIZE, c.pszTyped); },
           [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(object.font.m_nSize, c.nSize) << c.pszTyped;
  }
}

// A size that reads as 0 points stops OK with the framework's range message.
TEST_F(PropertyFontTest, ASizeOfZeroIsRefused) {
  CPageTestObject object;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  bool bStillUp = false;
  Steps({[&] { TypeIntoCombo(FontPage(sheet), CPropertyFont::IDC_FONT_SIZE, "大号"); }, [&] { ClickOk(sheet); },
         [&] {
           bStillUp = sheet.GetSafeHwnd() != nullptr;
           ClickCancel(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(bStillUp);
  ASSERT_EQ(boxes->Count(), 1u);
  EXPECT_EQ(boxes->Last().text, "请输入一个在 1 和 3276 之间的整数。");
  EXPECT_EQ(object.font.m_nSize, 240);
  EXPECT_TRUE(object.handedBack.empty());
}

// A style typed into the edit counts, whatever the list had selected before.
TEST_F(PropertyFontTest, StyleTextsTypedIntoTheEdit) {
  struct Case {
    const char* pszTyped;
    LONG nWeight;
    BYTE bItalic;
  };
  for (const Case& c : {Case{"斜体", FW_NORMAL, 1}, Case{"粗斜体", FW_BOLD, 1}, Case{"粗体", FW_BOLD, 0},
                        Case{"其他", FW_NORMAL, 0}}) {
    CPageTestObject object;
    CDlgProperty sheet(&object);
    sheet.SetActivePage(2);
    Steps({[&] { ChooseItem(FontPage(sheet), CPropertyFont::IDC_FONT_STYLE, 2); },
           [&] { TypeIntoCombo(FontPage(sheet), CPropertyFont::IDC_FONT_STYLE, c.pszTyped); },
           [&] { ClickOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(object.font.m_lf.lfWeight, c.nWeight) << c.pszTyped;
    EXPECT_EQ(object.font.m_lf.lfItalic, c.bItalic) << c.pszTyped;
  }
  EXPECT_EQ(CPropertyFont::StyleIndexOf(700, 1), 3);
  EXPECT_EQ(CPropertyFont::StyleIndexOf(900, 0), 2);
  EXPECT_EQ(CPropertyFont::StyleIndexOf(400, 1), 1);
  EXPECT_EQ(CPropertyFont::StyleIndexOf(600, 0), 0);
}

// A face chosen from the list brings its own character set and pitch.
TEST_F(PropertyFontTest, AChosenFaceBringsItsCharacterSet) {
  CPageTestObject object;
  object.font.m_lf.lfCharSet = 77;
  object.font.m_lf.lfPitchAndFamily = 0x31;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  CKitFontDesc chosen("", "", 0, 0, 0);
  int nFaces = 0;
  Steps({[&] {
           CPropertyFont* pPage = FontPage(sheet);
           nFaces = pPage->m_cbFace.GetCount();
           ChooseItem(pPage, CPropertyFont::IDC_FONT_FACE, 0);
           ASSERT_NE(pPage->m_cbFace.GetSelFont(), nullptr);
           chosen = *pPage->m_cbFace.GetSelFont();
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  ASSERT_GT(nFaces, 0);
  EXPECT_STREQ(object.font.m_lf.lfFaceName, chosen.m_strName);
  EXPECT_EQ(object.font.m_lf.lfCharSet, chosen.m_nCharSet);
  EXPECT_NE(object.font.m_lf.lfCharSet, 77);
  EXPECT_EQ(object.font.m_lf.lfPitchAndFamily, chosen.m_nPitchAndFamily);
}

// The preview draws at the size's pixel height and writes it into the descriptor.
TEST_F(PropertyFontTest, ThePreviewWritesItsLogfontHeight) {
  EXPECT_EQ(CPropertyFont::PreviewPixelHeight(240, 96), 16);
  EXPECT_EQ(CPropertyFont::PreviewPixelHeight(210, 96), 14);
  EXPECT_EQ(CPropertyFont::PreviewPixelHeight(100, 96), 7);
  EXPECT_EQ(CPropertyFont::PreviewPixelHeight(150, 96), 10);
  CPageTestObject object;
  object.font.m_lf.lfHeight = 0;
  CDlgProperty sheet(&object);
  sheet.SetActivePage(2);
  LONG nHeight = 0;
  Steps({[&] {
           CPropertyFont* pPage = FontPage(sheet);
           pPage->RedrawWindow();
           nHeight = pPage->m_Font.m_lf.lfHeight;
           pPage->m_btnColor.ApplyChosenColor(RGB(200, 0, 0));
         },
         [&] { ClickOk(sheet); }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(nHeight, -16);
  EXPECT_EQ(object.font.m_lf.lfHeight, -16);
  EXPECT_EQ(object.font.m_crColor, 0xFFC80000u);
}

}  // namespace

}  // namespace propertyfont_test
