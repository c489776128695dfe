// The font dialog "字体": the style list follows weight and italic, sizes go in points and come
// back in twips, a chosen colour is stored opaque, every change repaints the sample at once,
// and the engine's font command applies what the dialog returns.
#include <cstring>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "editor/dialogs/fontdescrdialog.h"
#include "editor/editordialogs.h"
#include "editor_dialog_test.h"
#include "platform/win/headless.h"
#include "resources/resource.h"

namespace fontdescrdialog_test {

using namespace editortest;
namespace {

using dlgtest::Script;
using namespace dlgui;

using FontDescrDialogTest = EditorDialogTest;

CFontDescr Font(LONG nWeight, BYTE bItalic, WORD nSize = 240) {
  CFontDescr font;
  font.m_lf.lfWeight = nWeight;
  font.m_lf.lfItalic = bItalic;
  font.m_nSize = nSize;
  return font;
}

// What the preview field shows: pixels that differ from its background, and those of them
// that are clearly red.
struct Sample {
  int ink = 0;
  int red = 0;
  std::vector<COLORREF> pixels;
};

Sample ReadSample(const CFontDescrDialog& dlg) {
  Sample s;
  const CRect& rc = dlg.m_rcPreview;
  const COLORREF background = HeadlessWindowPixel(dlg.GetSafeHwnd(), rc.left, rc.top);
  for (int y = rc.top; y < rc.bottom; ++y)
    for (int x = rc.left; x < rc.right; ++x) {
      const COLORREF c = HeadlessWindowPixel(dlg.GetSafeHwnd(), x, y);
      s.pixels.push_back(c);
      if (c == background) continue;
      ++s.ink;
      if (GetRValue(c) > 160 && GetGValue(c) < 96 && GetBValue(c) < 96) ++s.red;
    }
  return s;
}

// A click on a check box as the dialog receives it, without running the message loop: the
// repaint must come from the handler itself.
void ToggleCheck(HWND d, int id) {
  HWND c = GetDlgItem(d, id);
  const LRESULT now = SendMessageA(c, BM_GETCHECK, 0, 0);
  SendMessageA(c, BM_SETCHECK, now == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
  SendMessageA(d, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), (LPARAM)c);
}

TEST_F(FontDescrDialogTest, TheStyleListFollowsWeightAndItalic) {
  const struct {
    LONG nWeight;
    BYTE bItalic;
    int nStyle;
  } cases[] = {{400, 0, 0}, {400, 1, 1}, {700, 0, 2}, {900, 1, 3}, {699, 1, 1}};
  for (const auto& c : cases) {
    const CFontDescr font = Font(c.nWeight, c.bItalic);
    CFontDescrDialog dlg(&font, app.Main());
    int shown = -1;
    Script({[&](HWND d) {
      shown = Selection(d, CFontDescrDialog::IDC_FONT_STYLE);
      Click(d, IDCANCEL);
    }});
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(shown, c.nStyle) << c.nWeight << " " << (int)c.bItalic;
  }
}

TEST_F(FontDescrDialogTest, ChoosingAStyleSetsWeightAndItalic) {
  const struct {
    int nStyle;
    LONG nWeight;
    BYTE bItalic;
  } cases[] = {{0, 400, 0}, {1, 400, 1}, {2, 700, 0}, {3, 700, 1}};
  for (const auto& c : cases) {
    const CFontDescr font = Font(700, 1);
    CFontDescrDialog dlg(&font, app.Main());
    Script({[&](HWND d) {
      Choose(d, CFontDescrDialog::IDC_FONT_STYLE, c.nStyle);
      Click(d, IDOK);
    }});
    ASSERT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_Font.m_lf.lfWeight, c.nWeight) << c.nStyle;
    EXPECT_EQ(dlg.m_Font.m_lf.lfItalic, c.bItalic) << c.nStyle;
  }
}

TEST_F(FontDescrDialogTest, SizesShowAsPointsAndComeBackAsTwips) {
  const CFontDescr font = Font(400, 0, 210);
  CFontDescrDialog dlg(&font, app.Main());
  int opened = 0;
  std::string chosen;
  Script({[&](HWND d) {
    opened = dlg.m_cbSize.GetSize();
    const std::vector<std::string> items = Items(d, CFontDescrDialog::IDC_FONT_SIZE);
    // The first numeric size and the last size name.
    Choose(d, CFontDescrDialog::IDC_FONT_SIZE, (int)items.size() - 1);
    chosen = items.back();
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(opened, 10);
  EXPECT_EQ(chosen, "八号");
  EXPECT_EQ(dlg.m_Font.m_nSize, 5 * 20);
}

TEST_F(FontDescrDialogTest, AChosenColourIsStoredOpaque) {
  CFontDescr font;
  font.m_crColor = 0x40000000;  // a translucent black
  CFontDescrDialog dlg(&font, app.Main());
  Script({[&](HWND) {
    dlg.m_btnColor.ApplyChosenColor(RGB(0x12, 0x34, 0x56));
    Click(dlg.GetSafeHwnd(), IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.m_Font.m_crColor, 0xFF123456u);
}

TEST_F(FontDescrDialogTest, EachChangeRepaintsTheSampleAtOnce) {
  const CFontDescr font = Font(400, 0, 240);
  CFontDescrDialog dlg(&font, app.Main());
  std::vector<Sample> samples;
  Script({[&](HWND d) {
    samples.push_back(ReadSample(dlg));
    dlg.m_btnColor.ApplyChosenColor(RGB(0xFF, 0, 0));
    samples.push_back(ReadSample(dlg));
    ToggleCheck(d, CFontDescrDialog::IDC_UNDERLINE);
    samples.push_back(ReadSample(dlg));
    Choose(d, CFontDescrDialog::IDC_FONT_STYLE, 2);  // 粗体
    samples.push_back(ReadSample(dlg));
    Choose(d, CFontDescrDialog::IDC_FONT_SIZE, 7);  // 18 points
    samples.push_back(ReadSample(dlg));
    SavePicture(d, "font_descr");
    Click(d, IDCANCEL);
  }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(samples.size(), 5u);
  EXPECT_GT(samples[0].ink, 0);
  EXPECT_EQ(samples[0].red, 0);
  EXPECT_GT(samples[1].red, samples[1].ink / 4) << "the sample turned red";
  EXPECT_GT(samples[2].ink, samples[1].ink) << "the underline was drawn";
  EXPECT_GT(samples[3].ink, samples[2].ink) << "bold strokes are wider";
  EXPECT_GT(samples[4].ink, samples[3].ink) << "the larger size";
  for (size_t i = 1; i < samples.size(); ++i) EXPECT_NE(samples[i].pixels, samples[i - 1].pixels) << i;
}

TEST_F(FontDescrDialogTest, TheFontCommandAppliesTheDialogsFont) {
  NewDocumentWithEngine();
  CEngineDialogs* pOld = CEditorDialogs::Install();
  Script({[&](HWND d) {
    Choose(d, CFontDescrDialog::IDC_FONT_STYLE, 3);
    ToggleCheck(d, CFontDescrDialog::IDC_STRIKE_OUT);
    Click(d, IDOK);
  }});
  e->OnFontDialog();
  SetEngineDialogs(pOld);
  const CFontDescr* pFont = e->GetFontDescr(e->GetTyping().GetTypingFont());
  ASSERT_NE(pFont, nullptr);
  EXPECT_EQ(pFont->m_lf.lfWeight, 700);
  EXPECT_EQ(pFont->m_lf.lfItalic, 1);
  EXPECT_EQ(pFont->m_lf.lfStrikeOut, 1);
}

}  // namespace
}  // namespace fontdescrdialog_test

namespace fontdescrdialog_test {
namespace {

TEST_F(FontDescrDialogTest, UntouchedListsLeaveTheFontAsItCame) {
  // A face the font list does not hold, and a size no list item has.
  CFontDescr font = Font(400, 0, 210);
  std::strcpy(font.m_lf.lfFaceName, "NoSuchFace");
  font.m_lf.lfCharSet = 0;
  CFontDescrDialog dlg(&font, app.Main());
  Script({[&](HWND d) {
    // The focus walks over every list without a choice being made.
    for (int id : {CFontDescrDialog::IDC_FONT_FACE, CFontDescrDialog::IDC_FONT_STYLE, CFontDescrDialog::IDC_FONT_SIZE})
      SetFocus(GetDlgItem(d, id));
    SetFocus(GetDlgItem(d, IDOK));
    HeadlessRunUntilIdle();
    Click(d, IDOK);
  }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(dlg.m_Font.m_lf.lfFaceName, "NoSuchFace");
  EXPECT_EQ(dlg.m_Font.m_lf.lfCharSet, 0);
  EXPECT_EQ(dlg.m_Font.m_nSize, 210);
}

}  // namespace
}  // namespace fontdescrdialog_test
