// The print and page setup dialogs over a fixed set of print queues, and their place in the
// framework (the record of every print job, the dialog DoPreparePrinting runs).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/view.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/commdlg.h"
#include "platform/controls/controls.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/printer.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/controls/dialog_script_util.h"

namespace commdlg_print_test {

namespace {

using dlgtest::ClickButton;
using dlgtest::Script;

// Runs the print and page setup dialogs modally over two fake queues, "Lab" being the default, and
// checks what they hand back. A test gives Script its steps first and then calls DoModal; the
// steps act on the dialog window while DoModal is running, and the expectations follow once it
// returns. The message box hook answers IDOK and keeps each text in boxes, so a refused entry
// leaves a trace instead of stopping the run. Handles the dialogs fill in are freed by the tests
// themselves.
class PrintDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    if (!getenv("XDG_CONFIG_HOME")) {  // the settings of a test run stay out of the user's
      // mkdtemp rewrites the X's in place, so this must be a writable array. The variable is set
      // before HeadlessInit so that whatever reads it from there on sees the temporary directory.
      static char xdg[] = "/tmp/taverix_commdlg_xdg_XXXXXX";
      if (mkdtemp(xdg)) setenv("XDG_CONFIG_HOME", xdg, 1);
    }
    HeadlessInit();
    InitCommonControls();
  }
  void SetUp() override {
    // The name is spelled in UTF-8 whatever charset ordinary literals have; the cast is needed
    // where u8 literals are of type char8_t, as in C++20.
    queues.names = {reinterpret_cast<const char*>(u8"办公室打印机"), "Lab"};
    queues.defaultName = "Lab";
    gdi::SetPrintQueuesForTesting(&queues);
    AfxSetMessageBoxHook([this](HWND, LPCSTR text, LPCSTR, UINT) {
      boxes.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    dlgtest::DrainIdleSteps();
  }
  // Typed characters go to the focused control, and selecting everything first makes them replace
  // the default content instead of adding to it. The tests call this once per step, so no focus
  // change follows the typing within the same step.
  static void TypeInto(HWND dlg, int id, const char* text) {
    SetFocus(GetDlgItem(dlg, id));
    SendDlgItemMessageA(dlg, id, EM_SETSEL, 0, -1);
    HeadlessType(text);
  }
  // CB_FINDSTRING matches by prefix and ignores case, so the text may be just the start of an
  // entry. A failed ASSERT_GE leaves only this helper, not the calling step.
  static void Choose(HWND dlg, int id, const char* text) {
    int i = (int)SendDlgItemMessageA(dlg, id, CB_FINDSTRING, (WPARAM)-1, (LPARAM)text);
    ASSERT_GE(i, 0) << text;
    SendDlgItemMessageA(dlg, id, CB_SETCURSEL, i, 0);
    // CB_SETCURSEL sends no notification, so CBN_SELCHANGE is sent by hand; without it the dialog
    // would not learn of the choice.
    SendMessageA(dlg, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)GetDlgItem(dlg, id));
  }
  static std::string Text(HWND dlg, int id) {
    char buf[128] = "";
    GetDlgItemTextA(dlg, id, buf, sizeof(buf));
    return buf;
  }
  gdi::PrintQueues queues;
  std::vector<std::string> boxes;
};

TEST_F(PrintDialogTest, ChoosesPrinterPaperOrientationRangeAndCopies) {
  // PD_USEDEVMODECOPIES puts the copy count into the DEVMODE, which is why dmCopies is checked
  // below. PD_NOSELECTION accounts for the disabled rad2.
  CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION | PD_HIDEPRINTTOFILE);
  dlg.m_pd.nMinPage = 1;
  dlg.m_pd.nMaxPage = 10;
  std::string startPrinter, caption;
  bool selectionEnabled = true;
  Script({[&](HWND d) {
            startPrinter = Text(d, cmb4);
            char buf[32] = "";
            GetWindowTextA(d, buf, sizeof(buf));
            caption = buf;
            selectionEnabled = IsWindowEnabled(GetDlgItem(d, rad2));
            Choose(d, cmb4, "办公室打印机");
            Choose(d, cmb2, "A3");
            ClickButton(d, 0x0424);  // 横向
          },
          [&](HWND d) { TypeInto(d, edt1, "2"); },
          [&](HWND d) { TypeInto(d, edt2, "5"); },
          [&](HWND d) { TypeInto(d, edt3, "3"); },
          [&](HWND d) { ClickButton(d, IDOK); }});
  ASSERT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(startPrinter, "Lab");
  EXPECT_EQ(caption, "打印");
  EXPECT_FALSE(selectionEnabled);
  // The dialog starts with PD_ALLPAGES and no step clicks a range button, so typing into the page
  // fields must itself have switched to the range.
  EXPECT_TRUE(dlg.PrintRange());
  EXPECT_EQ(dlg.GetFromPage(), 2);
  EXPECT_EQ(dlg.GetToPage(), 5);
  EXPECT_STREQ(dlg.GetDeviceName(), "办公室打印机");
  LPDEVMODEA mode = dlg.GetDevMode();
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->dmPaperSize, DMPAPER_A3);
  EXPECT_EQ(mode->dmOrientation, DMORIENT_LANDSCAPE);
  EXPECT_EQ(mode->dmCopies, 3);
  // Balances the lock that GetDevMode leaves on the handle, before the handle is freed.
  GlobalUnlock(dlg.m_pd.hDevMode);
  EXPECT_TRUE(boxes.empty());
  GlobalFree(dlg.m_pd.hDevMode);
  GlobalFree(dlg.m_pd.hDevNames);
}

// Every access key of a dialog leads to one control: the print dialog with all its parts, the
// print setup and the page setup.
TEST_F(PrintDialogTest, NoTwoControlsShareAnAccessKey) {
  // Walks the direct children and takes the character after the first '&' in each caption, in
  // upper case because access keys ignore case: "(&P)" gives 'P'. Captions without '&', or ending
  // in it, add nothing.
  auto keysOf = [](HWND d) {
    std::vector<std::pair<char, std::string>> keys;
    for (HWND h = GetWindow(d, GW_CHILD); h != nullptr; h = GetWindow(h, GW_HWNDNEXT)) {
      char buf[128] = "";
      GetWindowTextA(h, buf, sizeof(buf));
      const std::string text = buf;
      const size_t amp = text.find('&');
      if (amp != std::string::npos && amp + 1 < text.size()) keys.emplace_back((char)toupper(text[amp + 1]), text);
    }
    return keys;
  };
  struct Case {
    const char* name;
    std::function<INT_PTR()> run;
  };
  // Shared by reference with the script step, which fills it while the dialog is open; it is
  // cleared before each case.
  std::vector<std::pair<char, std::string>> keys;
  auto script = [&] {
    Script({[&](HWND d) {
      keys = keysOf(d);
      ClickButton(d, IDCANCEL);
    }});
  };
  const Case cases[] = {
      {"print", [] { return CPrintDialog(FALSE, PD_ALLPAGES).DoModal(); }},
      {"print setup", [] { return CPrintDialog(TRUE).DoModal(); }},
      {"page setup", [] { return CPageSetupDialog(0).DoModal(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    keys.clear();
    script();
    EXPECT_EQ(c.run(), IDCANCEL);
    // Without a minimum, a dialog that yielded no keys would pass the pairwise comparison below
    // unnoticed.
    EXPECT_GE(keys.size(), 4u);
    for (size_t i = 0; i < keys.size(); ++i)
      for (size_t j = i + 1; j < keys.size(); ++j)
        EXPECT_NE(keys[i].first, keys[j].first) << keys[i].second << " and " << keys[j].second;
  }
  // The print dialog shows its print-to-file box.
  bool toFile = false;
  Script({[&](HWND d) {
    toFile = IsWindow(GetDlgItem(d, chx1)) != FALSE;
    ClickButton(d, IDCANCEL);
  }});
  EXPECT_EQ(CPrintDialog(FALSE, PD_ALLPAGES).DoModal(), IDCANCEL);
  EXPECT_TRUE(toFile);
}

TEST_F(PrintDialogTest, PagesOutsideTheDocumentAreRefused) {
  CPrintDialog dlg(FALSE, PD_ALLPAGES | PD_USEDEVMODECOPIES | PD_NOSELECTION);
  dlg.m_pd.nMinPage = 1;
  dlg.m_pd.nMaxPage = 4;
  // The range is 1 to 4, so OK with 9 must bring up a box and leave the dialog open. The third
  // step then cancels it, and IDCANCEL from DoModal shows that OK did not close it.
  Script({[&](HWND d) { TypeInto(d, edt2, "9"); },
          [&](HWND d) { ClickButton(d, IDOK); },
          [&](HWND d) { ClickButton(d, IDCANCEL); }});
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("1 到 4"), std::string::npos) << boxes[0];
  EXPECT_EQ(dlg.m_pd.hDevMode, nullptr);
}

TEST_F(PrintDialogTest, TheFrameworkMakesAndRunsThisDialog) {
  CPrintInfo info;
  auto* pd = dynamic_cast<CPrintDialog*>(info.m_pPD);
  ASSERT_NE(pd, nullptr);
  // Fills the device handles from the default printer without showing a dialog, so the scripted
  // step meets only the one AfxRunPrintDialog opens.
  ASSERT_TRUE(pd->GetDefaults());
  std::string printer;
  Script({[&](HWND d) {
    printer = Text(d, cmb4);
    ClickButton(d, IDOK);
  }});
  EXPECT_EQ(AfxRunPrintDialog(&info, nullptr), IDOK);
  EXPECT_EQ(printer, "Lab");
  EXPECT_STREQ(pd->GetDeviceName(), "Lab");
  GlobalFree(pd->m_pd.hDevMode);
  GlobalFree(pd->m_pd.hDevNames);
  // info still holds the dialog object when it goes out of scope; null handles keep the freed
  // memory out of its reach.
  pd->m_pd.hDevMode = pd->m_pd.hDevNames = nullptr;
}

TEST_F(PrintDialogTest, PageSetupReturnsMarginsAndPaperInHundredthsOfMillimetres) {
  struct Case {
    const char* paper;
    bool landscape;
    const char* left;
    INT_PTR result;
    POINT size;
    LONG leftOut;
  };
  // Sizes and margins are in hundredths of a millimetre: A4 is 210 x 297 mm, so 21000 x 29700, and
  // 12.5 mm gives 1250. A5 is 148 x 210 mm, and landscape swaps its sides. A left margin of 300 mm
  // is wider than the A4 sheet.
  const Case cases[] = {{"A4", false, "20", IDOK, {21000, 29700}, 2000},
                        {"A5", true, "12.5", IDOK, {21000, 14800}, 1250},
                        {"A4", false, "300", IDCANCEL, {0, 0}, 0}};  // no printable area left
  for (const Case& c : cases) {
    boxes.clear();
    CPageSetupDialog dlg(0);  // no margins given: one inch each
    std::string shownTop;
    std::vector<std::function<void(HWND)>> steps = {[&](HWND d) {
                                                      shownTop = Text(d, edt5);
                                                      Choose(d, cmb2, c.paper);
                                                      if (c.landscape) ClickButton(d, 0x0424);
                                                    },
                                                    [&](HWND d) { TypeInto(d, edt4, c.left); },
                                                    [&](HWND d) { ClickButton(d, IDOK); }};
    // The refused case leaves the dialog open after OK, so it needs one more step to end DoModal.
    if (c.result == IDCANCEL) steps.push_back([&](HWND d) { ClickButton(d, IDCANCEL); });
    Script(steps);
    EXPECT_EQ(dlg.DoModal(), c.result) << c.paper;
    EXPECT_EQ(shownTop, "25.4");
    if (c.result == IDOK) {
      EXPECT_EQ(dlg.GetPaperSize(), CSize(c.size.x, c.size.y)) << c.paper;
      RECT m;
      dlg.GetMargins(&m, nullptr);
      EXPECT_EQ(m.left, c.leftOut);
      // The top margin is never typed, so it keeps its default: 25.4 mm times 100.
      EXPECT_EQ(m.top, 2540);
      EXPECT_TRUE(dlg.m_psd.Flags & PSD_INHUNDREDTHSOFMILLIMETERS);
      LPDEVMODEA mode = dlg.GetDevMode();
      ASSERT_NE(mode, nullptr);
      EXPECT_EQ(mode->dmOrientation, c.landscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
      GlobalUnlock(dlg.m_psd.hDevMode);
      EXPECT_TRUE(boxes.empty());
    } else {
      EXPECT_EQ(boxes.size(), 1u);
    }
    GlobalFree(dlg.m_psd.hDevMode);
    GlobalFree(dlg.m_psd.hDevNames);
  }
}

}  // namespace

}  // namespace commdlg_print_test
