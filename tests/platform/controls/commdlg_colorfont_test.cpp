// The colour and font dialogs driven by input: what is clicked and typed comes back in the
// CHOOSECOLOR / LOGFONT records.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace commdlg_colorfont_test {

namespace {

using dlgtest::ClickButton;
using dlgtest::Script;

// Runs the colour and font pickers through scripted input on a headless window system and checks
// the records they hand back. A test queues its steps with Script before it calls DoModal, since
// that call does not return until the dialog closes. The steps act on the open dialog and store
// what they read in locals captured by reference, and these are checked after DoModal returns.
// Message box texts collect in boxes and are answered with IDOK, so a refused entry can be counted
// there.
class PickerTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!getenv("XDG_CONFIG_HOME")) {  // the settings of a test run stay out of the user's
      // mkdtemp replaces the X characters in place, so the template has to be a writable array and
      // not a literal.
      static char xdg[] = "/tmp/taverix_commdlg_xdg_XXXXXX";
      if (mkdtemp(xdg)) setenv("XDG_CONFIG_HOME", xdg, 1);
    }
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override {
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    // Steps that a closed dialog did not reach are cleared here, so they cannot act on the dialog
    // of the next test.
    dlgtest::DrainIdleSteps();
  }
  static void TypeInto(HWND dlg, int id, const char* text) {
    HWND c = GetDlgItem(dlg, id);
    HWND edit = FindWindowExA(c, nullptr, "Edit", nullptr);  // the edit part of a combo box
    SetFocus(edit ? edit : c);
    // Selecting 0 to -1 marks the whole text, so the typed characters replace the old value
    // instead of joining it.
    SendMessageA(edit ? edit : c, EM_SETSEL, 0, -1);
    HeadlessType(text);
  }
  static int Int(HWND dlg, int id) { return (int)GetDlgItemInt(dlg, id, nullptr, FALSE); }
  std::vector<std::string> boxes;
};

TEST_F(PickerTest, ColorDialogStartsAtTheInitialColourAndReturnsTheClickedOne) {
  COLORREF custom[16] = {};
  CColorDialog dlg(RGB(10, 20, 30), CC_FULLOPEN);
  dlg.m_cc.lpCustColors = custom;
  int start[3] = {}, afterClick[3] = {};
  char caption[32] = "";
  // One index serves both the button, IDC_COLOR_BASIC + 8, and the BasicColors() table, so the
  // last check fails if the two orders drift apart.
  const int red = 8;  // second row, first column
  Script({[&](HWND d) {
            GetWindowTextA(d, caption, sizeof(caption));
            start[0] = Int(d, edt4), start[1] = Int(d, edt5), start[2] = Int(d, edt6);
            ClickButton(d, IDC_COLOR_BASIC + red);
          },
          [&](HWND d) {
            afterClick[0] = Int(d, edt4), afterClick[1] = Int(d, edt5), afterClick[2] = Int(d, edt6);
            ClickButton(d, IDOK);
          }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_STREQ(caption, "颜色");
  EXPECT_EQ(std::vector<int>(start, start + 3), (std::vector<int>{10, 20, 30}));
  EXPECT_EQ(std::vector<int>(afterClick, afterClick + 3), (std::vector<int>{255, 0, 0}));
  EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
  EXPECT_EQ(CColorDialog::BasicColors()[red], RGB(255, 0, 0));
}

TEST_F(PickerTest, ColorDialogTakesTypedValuesAndStoresCustomColours) {
  COLORREF custom[16] = {};
  CColorDialog dlg(0, 0);
  dlg.m_cc.lpCustColors = custom;
  // CLR_INVALID has a nonzero top byte, which RGB() cannot produce, so the final comparison fails
  // if the pixel was not read.
  COLORREF sample = CLR_INVALID;
  Script({[&](HWND d) { TypeInto(d, edt4, "300"); },  // clamped to 255
          [&](HWND d) { TypeInto(d, edt5, "128"); },
          [&](HWND d) { TypeInto(d, edt6, "7"); },
          [&](HWND d) { ClickButton(d, psh15); },
          [&](HWND d) {
            // The sample shows the colour.
            HWND s = GetDlgItem(d, 0x02c5);
            // Paints any pending change at once; otherwise the pixel read below could still show
            // the previous colour.
            UpdateWindow(d);
            RECT r;
            GetWindowRect(s, &r);
            sample = HeadlessScreenPixel((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            ClickButton(d, IDOK);
          }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(255, 128, 7));
  EXPECT_EQ(custom[0], RGB(255, 128, 7));
  // The array starts out zeroed, so this shows that one press filled the first slot and left the
  // second one alone.
  EXPECT_EQ(custom[1], 0u);
  EXPECT_EQ(sample, RGB(255, 128, 7));
}

TEST_F(PickerTest, ColorDialogCancelLeavesTheResultAlone) {
  CColorDialog dlg(RGB(1, 2, 3));
  // A colour is picked before cancelling, so there is a pending choice for the dialog to discard.
  Script({[&](HWND d) { ClickButton(d, IDC_COLOR_BASIC); }, [&](HWND d) { ClickButton(d, IDCANCEL); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetColor(), RGB(1, 2, 3));
}

// The faces the font layer offers (what the dialog must list).
std::vector<std::string> LayerFaces() {
  std::vector<std::string> faces;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesA(
      dc, nullptr,
      [](const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM p) {
        auto* v = (std::vector<std::string>*)p;
        if (lf->lfFaceName[0]) v->push_back(lf->lfFaceName);
        // A nonzero result continues the enumeration; 0 would end it after the first face.
        return 1;
      },
      (LPARAM)&faces);
  ReleaseDC(nullptr, dc);
  return faces;
}

TEST_F(PickerTest, FontDialogListsTheLayersFacesAndReturnsTheChosenLogfont) {
  std::vector<std::string> faces = LayerFaces();
  ASSERT_FALSE(faces.empty());
  // The last face differs from the initial one, faces.front(), whenever the layer offers more than
  // one.
  const std::string face = faces.back();
  LOGFONTA initial{};
  // 12 * 96 / 72 = 16; the minus sign asks for character height rather than cell height.
  initial.lfHeight = -16;  // 12 points at 96 dpi
  initial.lfWeight = FW_NORMAL;
  initial.lfCharSet = GB2312_CHARSET;
  lstrcpynA(initial.lfFaceName, faces.front().c_str(), LF_FACESIZE);
  CFontDialog dlg(&initial, CF_EFFECTS | CF_SCREENFONTS);
  int listed = 0;
  std::string startFace, startSize, startStyle;
  auto text = [](HWND d, int id) {
    char buf[64] = "";
    GetDlgItemTextA(d, id, buf, sizeof(buf));
    return std::string(buf);
  };
  Script({[&](HWND d) {
            listed = (int)SendDlgItemMessageA(d, cmb1, CB_GETCOUNT, 0, 0);
            startFace = text(d, cmb1), startSize = text(d, cmb3), startStyle = text(d, cmb2);
            TypeInto(d, cmb1, face.c_str());
          },
          [&](HWND d) { TypeInto(d, cmb3, "五号"); },
          [&](HWND d) {
            SendDlgItemMessageA(d, cmb2, CB_SETCURSEL, 3, 0);  // 粗偏斜体
            // CB_SETCURSEL does not notify the parent, so the selection change is sent by hand, as
            // a user's choice would cause it.
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(cmb2, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, cmb2));
            ClickButton(d, chx2);
          },
          [&](HWND d) {
            SendDlgItemMessageA(d, cmb4, CB_SETCURSEL, 9, 0);  // 红色
            SendMessageA(d, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE), (LPARAM)GetDlgItem(d, cmb4));
            ClickButton(d, IDOK);
          }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_GE(listed, 1);
  EXPECT_LE(listed, (int)faces.size());
  EXPECT_EQ(startFace, faces.front());
  EXPECT_EQ(startSize, "12");
  EXPECT_EQ(startStyle, "常规");
  EXPECT_STREQ(dlg.m_lf.lfFaceName, face.c_str());
  EXPECT_EQ(dlg.m_lf.lfHeight, -14);  // 10.5 points at 96 dpi
  // GetSize counts tenths of a point: 五号 is 10.5 points, which gives 105 here and 10.5 * 96 / 72 =
  // 14 in lfHeight.
  EXPECT_EQ(dlg.GetSize(), 105);
  EXPECT_EQ(dlg.m_lf.lfWeight, FW_BOLD);
  EXPECT_TRUE(dlg.IsItalic());
  EXPECT_TRUE(dlg.IsUnderline());
  EXPECT_FALSE(dlg.IsStrikeOut());
  EXPECT_EQ(dlg.GetColor(), RGB(255, 0, 0));
  EXPECT_STREQ(dlg.GetStyleName(), "粗偏斜体");
  EXPECT_TRUE(boxes.empty());
}

TEST_F(PickerTest, FontDialogRefusesAnUnreadableSizeAndAnUnknownForcedFace) {
  struct Case {
    DWORD flags;
    const char* face;  // null: a face the layer has
    const char* size;
    const char* message;
  };
  const Case cases[] = {{CF_SCREENFONTS, nullptr, "大号", "大小必须是数字。"},
                        {CF_SCREENFONTS | CF_FORCEFONTEXIST, "没有这个字体", "12", "没有该名称的字体"},
                        {CF_SCREENFONTS | CF_LIMITSIZE, nullptr, "72", "大小必须介于 8 和 20 磅之间。"}};
  for (const Case& c : cases) {
    boxes.clear();
    CFontDialog dlg(nullptr, c.flags);
    // The limits are set for each case, but only the last passes CF_LIMITSIZE: 72 is above 20 and
    // is refused. The 12 of the second case lies within them, which leaves the face name as the
    // only thing wrong there.
    dlg.m_cf.nSizeMin = 8, dlg.m_cf.nSizeMax = 20;
    Script({[&](HWND d) {
              TypeInto(d, cmb1, c.face ? c.face : LayerFaces().front().c_str());
            },
            [&](HWND d) { TypeInto(d, cmb3, c.size); },
            [&](HWND d) { ClickButton(d, IDOK); },  // refused: stays open
            [&](HWND d) { ClickButton(d, IDCANCEL); }});
    // IDCANCEL shows that OK was refused: had it been accepted, DoModal would have returned IDOK
    // before the cancel step ran.
    EXPECT_EQ(dlg.DoModal(), IDCANCEL) << c.size;
    ASSERT_EQ(boxes.size(), 1u) << c.size;
    EXPECT_NE(boxes[0].find(c.message), std::string::npos) << boxes[0];
  }
}

}  // namespace

}  // namespace commdlg_colorfont_test
