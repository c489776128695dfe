// The stroke-order page: the animation's ticks and the slider, the step buttons around the
// ends of the order, the range checks of the speeds, a half character refused at OK, a colour
// swatch clicked, the exchange with the object.
#include "editor/properties/fontorderdialog.h"
#include "editor/properties/propertyfontstroke.h"
#include "objects/formula/fontstroke.h"
#include "platform/controls/commdlg.h"
#include "platform/win/headless.h"
#include "resources/resource.h"
#include "sheet_test_util.h"
#include "tests/editor/dialog_test_util.h"
#include "tests/objects/formula/stroke_testfolders.h"

namespace propertyfontstroke_test {

namespace {

using namespace proptest;
using stroketest::StrokeFolders;
using PropertyFontStrokeTest = SheetTest;

CPropertyFontStroke* Page(CDlgProperty& sheet) { return static_cast<CPropertyFontStroke*>(sheet.GetPage(0)); }

}  // namespace

// With 3 blinks and 8 strokes the slider reaches 100 after 48 ticks; the animation ends when
// the current stroke reaches 9, on the whole character.
TEST_F(PropertyFontStrokeTest, TicksRunTheSliderAndEndOnTheWholeCharacter) {
  StrokeFolders folders;
  CDrawObject_Geometry_FontStroke object;
  CDlgProperty sheet(&object);
  int nAt48 = -1, nTicksToEnd = 0, nSliderAtEnd = -1, nCurrentAtEnd = 0;
  BOOL bWholeAtEnd = FALSE;
  Steps({[&] {
    CPropertyFontStroke* p = Page(sheet);
    p->m_nStrokeCount = 8;
    p->m_nBlinks = 3;
    p->m_nCurrentStroke = 0;
    p->OnPlay();
    for (int i = 0; i < 48; ++i) p->Tick();
    nAt48 = p->m_slider.GetPos();
    while (p->m_nCurrentStroke != -1 && nTicksToEnd < 100) {
      p->Tick();
      ++nTicksToEnd;
    }
    nSliderAtEnd = p->m_slider.GetPos();
    bWholeAtEnd = p->m_bWhole;
    nCurrentAtEnd = p->m_nCurrentStroke;
    ClickCancel(sheet);
  }});
  sheet.DoModal();
  EXPECT_EQ(nAt48, 100);
  EXPECT_EQ(nTicksToEnd, 5);  // the ninth stroke begins at tick 53
  EXPECT_EQ(nSliderAtEnd, 0);
  EXPECT_TRUE(bWholeAtEnd);
  EXPECT_EQ(nCurrentAtEnd, -1);
}

TEST_F(PropertyFontStrokeTest, StepButtonsPassTheStrokeCountAndMinusOne) {
  StrokeFolders folders;
  CDrawObject_Geometry_FontStroke object;
  CDlgProperty sheet(&object);
  std::vector<int> seen;
  int nSliderAtLast = -1;
  Steps({[&] {
    CPropertyFontStroke* p = Page(sheet);
    p->m_nStrokeCount = 5;
    p->OnLast();
    seen.push_back(p->m_nCurrentStroke);
    nSliderAtLast = p->m_slider.GetPos();
    p->OnNext();
    seen.push_back(p->m_nCurrentStroke);
    p->OnNext();
    seen.push_back(p->m_nCurrentStroke);
    p->OnPrevious();
    seen.push_back(p->m_nCurrentStroke);
    p->OnFirst();
    seen.push_back(p->m_nCurrentStroke);
    // No strokes: the slider stays and nothing divides by 0.
    p->m_nStrokeCount = 0;
    p->OnNext();
    p->OnPlay();
    ClickCancel(sheet);
  }});
  sheet.DoModal();
  EXPECT_EQ(seen, (std::vector<int>{4, 5, -1, 5, 0}));
  EXPECT_EQ(nSliderAtLast, 80);
}

TEST_F(PropertyFontStrokeTest, SpeedsOutOfRangeAndHalfACharacterAreRefused) {
  StrokeFolders folders;
  CDrawObject_Geometry_FontStroke object;
  CDlgProperty sheet(&object);
  bool bUpAfterHalf = false;
  Steps({[&] {
           TypeText(Page(sheet), CPropertyFontStroke::IDC_FREQUENCY, "0");
           TypeText(Page(sheet), CPropertyFontStroke::IDC_FREQUENCY, "11");
           TypeText(Page(sheet), CPropertyFontStroke::IDC_FREQUENCY, "5");
           TypeText(Page(sheet), CPropertyFontStroke::IDC_CHAR, "\xD3");
           ClickOk(sheet);
         },
         [&] {
           bUpAfterHalf = sheet.GetSafeHwnd() != nullptr;
           TypeText(Page(sheet), CPropertyFontStroke::IDC_CHAR, "永");
           ClickOk(sheet);
         }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bUpAfterHalf);
  std::vector<std::string> texts;
  for (const auto& box : boxes->Boxes()) texts.push_back(box.text);
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], "请输入一个在 1 和 10 之间的整数。");
  EXPECT_EQ(texts[1], "请输入一个在 1 和 10 之间的整数。");
  EXPECT_EQ(texts.back(), "请输入一个汉字。");
  EXPECT_EQ(CString((LPCSTR)object.m_szChar), CString("永"));
  EXPECT_EQ(object.m_nFrequency, 5);
  EXPECT_EQ(object.GetAnimationInterval(), 100);
}

// The character list leaves room around its characters; "修改该笔画顺序" opens the
// maintenance dialog on the page's character, with its line chosen in the dialog's list.
TEST_F(PropertyFontStrokeTest, TheListHasRoomAndMaintenanceOpensOnThePageCharacter) {
  StrokeFolders folders;
  CDrawObject_Geometry_FontStroke object;
  CDlgProperty sheet(&object);
  int nRoom = 0, nDialogLine = -1;
  std::string dialogChar;
  Steps({[&] {
    TypeText(Page(sheet), CPropertyFontStroke::IDC_CHAR, "永");
    nRoom = dlgui::LineRoomAboveText(Item(Page(sheet), CPropertyFontStroke::IDC_LIST), "啊");
    dlgtest::ClickButton(Page(sheet)->GetSafeHwnd(), CPropertyFontStroke::IDC_MAINTAIN);
  }});
  // The maintenance dialog has no OK button: its step waits for it by its close button, then
  // the sheet is cancelled.
  int nWaits = 0;
  std::function<void(int)> inDialog = [&](int) {
    HWND d = GetActiveWindow();
    if (d == nullptr || GetDlgItem(d, IDC_STROKE_CLOSE) == nullptr) {
      if (++nWaits < 20) HeadlessOnIdle(inDialog);
      return;
    }
    dialogChar = dlgui::Text(d, IDC_STROKE_CHAR);
    nDialogLine = (int)SendDlgItemMessageA(d, IDC_STROKE_LIST, LB_GETCURSEL, 0, 0);
    dlgtest::ClickButton(d, IDC_STROKE_CLOSE);
    Steps({[&] { ClickCancel(sheet); }});
  };
  HeadlessOnIdle(inDialog);
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_GE(nRoom, 4) << "characters of neighbouring lines do not touch";
  EXPECT_EQ(dialogChar, "永");
  EXPECT_EQ(nDialogLine, CFontOrderDialog::ListPositionOf(CharToStrokeIndex(CString("永"))));
}

// A click on the current stroke's swatch runs the colour dialog; the colour picked there
// lights the current stroke of the preview and goes to the object on OK.
TEST_F(PropertyFontStrokeTest, ASwatchClickRunsTheColourDialogAndRecoloursThePreview) {
  StrokeFolders folders;
  CDrawObject_Geometry_FontStroke object;
  // A basic colour none of the object's colours is: the first deep blue.
  int nPick = 0;
  for (int i = 0; i < 48; ++i) {
    const COLORREF c = CColorDialog::BasicColors()[i];
    if (GetRValue(c) < 64 && GetGValue(c) < 64 && GetBValue(c) > 192) {
      nPick = i;
      break;
    }
  }
  const COLORREF crPick = CColorDialog::BasicColors()[nPick];
  CDlgProperty sheet(&object);
  CRect rcPreview;
  auto countPicked = [&] {
    int n = 0;
    for (int y = rcPreview.top; y < rcPreview.bottom; y += 2)
      for (int x = rcPreview.left; x < rcPreview.right; x += 2) n += HeadlessScreenPixel(x, y) == crPick;
    return n;
  };
  int nBefore = -1, nAfter = -1;
  bool bDialogUp = false;
  dlgtest::Script({[&](HWND) {
                     CPropertyFontStroke* p = Page(sheet);
                     // The first stroke lit in the current colour.
                     p->m_bWhole = FALSE;
                     p->m_bLit = TRUE;
                     p->m_nCurrentStroke = 0;
                     p->Invalidate(FALSE);
                     p->UpdateWindow();
                     GetWindowRect(Item(p, CPropertyFontStroke::IDC_PREVIEW), &rcPreview);
                     nBefore = countPicked();
                     RECT rc;
                     GetWindowRect(Item(p, CPropertyFontStroke::IDC_CURRENT_SWATCH), &rc);
                     POINT pt{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
                     ScreenToClient(p->GetSafeHwnd(), &pt);
                     PostMessageA(p->GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
                   },
                   [&](HWND d) {
                     bDialogUp = d != sheet.GetSafeHwnd();
                     dlgtest::ClickButton(d, IDC_COLOR_BASIC + nPick);
                   },
                   [&](HWND d) { dlgtest::ClickButton(d, IDOK); },
                   [&](HWND) {
                     Page(sheet)->UpdateWindow();
                     nAfter = countPicked();
                     ClickOk(sheet);
                   }});
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_TRUE(bDialogUp);
  EXPECT_EQ(nBefore, 0);
  EXPECT_GT(nAfter, 50);
  const DWORD crArgb =
      0xFF000000u | ((DWORD)GetRValue(crPick) << 16) | ((DWORD)GetGValue(crPick) << 8) | GetBValue(crPick);
  EXPECT_EQ(object.m_crCurrent, crArgb);
  EXPECT_EQ(object.m_crFinished, 0xFFFFFF00u);
}

}  // namespace propertyfontstroke_test
