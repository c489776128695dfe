// The library's colour dialog: the custom page's fields (limits, empty fields), the standard
// page's cells, Ctrl+C, picking from the screen (Escape restores, a press takes the pixel) and
// Cancel; and a picture of each page.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/app/propsheet.h"
#include "platform/app/wnd.h"
#include "platform/core/globalmem.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/clipboard.h"
#include "platform/win/headless.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolorpages.h"
#include "uilib/controls/kitpropertysheetctrl.h"

namespace kitcolordialog_test {
namespace {

// A window painted in one colour: something on the screen to pick.
class CSwatch : public CWnd {
 public:
  // The default is the colour PickingFromTheScreen expects to read back, so changing it means
  // changing that test's wanted values too.
  COLORREF color = RGB(0, 160, 80);

 protected:
  // WM_PAINT is answered here in full and returns 0. BeginPaint also validates the window, so
  // passing the message on to the base class would leave it an empty area to paint.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CRect rect;
      GetClientRect(rect);
      CDC::FromHandle(hdc)->FillSolidRect(rect, color);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class KitColorDialogTest : public ::testing::Test {
 protected:
  void SetUp() override { ::HeadlessInit(); }
  void TearDown() override {
    // Raising the generation first turns a step still queued by this test into a no-op, whether it
    // comes up in the drain below or during a later test. The steps hold references to the
    // finished test's locals and must not run any more.
    ++generation_;
    ::ReleaseCapture();
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);
  }
  // Runs the steps one after the other, each when the dialog's loop is idle.
  void Steps(std::vector<std::function<void()>> steps) {
    // Only stores the steps and queues the first, so it is called before DoModal(), whose loop
    // then drives them. The lambdas capture the test's locals by reference, so those locals have
    // to outlive the modal loop.
    steps_ = std::move(steps);
    next_ = 0;
    Next();
  }
  // A step left over when a dialog ended early is dropped by the next test.
  void Next() {
    // The generation is captured by value and compared with the static counter. A stale callback
    // is therefore turned away before it touches this fixture, which may be gone by then.
    HeadlessOnIdle([this, gen = generation_](int) {
      if (gen == generation_) RunStep();
    });
  }
  void RunStep() {
    if (next_ >= steps_.size()) return;
    // The index moves on before the step runs, and the next step is queued only after this one
    // returns, so steps never overlap. A failed ASSERT inside a step leaves that lambda only; the
    // remaining steps still run.
    steps_[next_++]();
    if (next_ < steps_.size()) Next();
  }
  // Static because gtest builds a new fixture object for each test, and a callback from an earlier
  // object has to see that the count has changed.
  static inline int generation_ = 0;
  std::vector<std::function<void()>> steps_;
  size_t next_ = 0;
  static CString Text(CWnd* pPage, int nID) {
    CString text;
    pPage->GetDlgItemText(nID, text);
    return text;
  }
  // Replaces a field's text as typing would: select all, type.
  static void TypeInto(CWnd* pPage, int nID, const char* text) {
    CWnd* pEdit = pPage->GetDlgItem(nID);
    pEdit->SetFocus();
    pEdit->SendMessage(EM_SETSEL, 0, -1);
    // Typing an empty string would send no key and leave the old text in place, so the selection
    // is deleted instead.
    if (*text == '\0')
      pEdit->SendMessage(WM_CLEAR);
    else
      HeadlessType(text);
    // Lets the page handle the input before the caller reads its fields. Next() queues nothing
    // while a step is running, so this nested drain cannot start the following step.
    HeadlessRunUntilIdle();
  }
  // Ctrl with the key, pressed as the user presses them.
  static void PressWithControl(UINT vk) {
    // The key has to arrive while Control is still down. Callers check the clipboard in the
    // following step, after the dialog's loop has been idle again.
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress(vk);
    HeadlessKeyUp(VK_CONTROL);
  }
  static std::string Clipboard() {
    std::string text;
    // An empty result stands both for a clipboard that could not be opened and for one that holds
    // no text.
    if (!::OpenClipboard(nullptr)) return text;
    if (HANDLE h = ::GetClipboardData(CF_TEXT)) {
      // The handle stays the property of the clipboard, so the text is copied out while it is
      // locked and the handle is not freed.
      text = static_cast<const char*>(::GlobalLock(h));
      ::GlobalUnlock(h);
    }
    ::CloseClipboard();
    return text;
  }
};

TEST_F(KitColorDialogTest, CustomFieldsClampAndWaitForNumbers) {
  CKitColorDialog dlg(RGB(10, 20, 30));
  CColorPage2* page = nullptr;
  Steps({
      [&] {
        ASSERT_NE(dlg.GetPropertySheet(), nullptr);
        dlg.GetPropertySheet()->SetActivePage(1);
        page = dlg.GetCustomPage();
        ASSERT_NE(page->GetSafeHwnd(), nullptr);
        EXPECT_EQ(Text(page, 16964), "10");
        EXPECT_EQ(Text(page, 16965), "20");
        EXPECT_EQ(Text(page, 16966), "30");
        // 300 is above the limit, so the field itself is rewritten to 255 and the colour takes 255
        // as its red, with green 20 and blue 30 unchanged.
        TypeInto(page, 16964, "300");
        EXPECT_EQ(Text(page, 16964), "255");
        EXPECT_EQ(dlg.GetColor(), RGB(255, 20, 30));
        // A cleared field leaves the colour until it holds a number again.
        TypeInto(page, 16965, "");
        EXPECT_EQ(Text(page, 16965), "");
        EXPECT_EQ(dlg.GetColor(), RGB(255, 20, 30));
        TypeInto(page, 16965, "7");
        EXPECT_EQ(dlg.GetColor(), RGB(255, 7, 30));
        // Hue, saturation and lightness fields follow the colour.
        double H, S, L;
        // The expected text is computed from the colour. HSL lightness is the mean of the largest
        // and smallest component: (255 + 7) / 2 = 131 on the 0 to 255 scale, so the field should
        // read 131.
        CKitDrawManager::RGBtoHSL(RGB(255, 7, 30), &H, &S, &L);
        EXPECT_EQ(Text(page, 16967), CString(std::to_string(std::min(255, (int)(L * 255 + 0.5))).c_str()));
        // A lightness of 300 is taken as 255: white.
        TypeInto(page, 16967, "300");
        EXPECT_EQ(Text(page, 16967), "255");
        // At full lightness the result is white whatever hue and saturation the other fields hold.
        EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
        EXPECT_EQ(Text(page, 16964), "255");
        EXPECT_EQ(dlg.GetPreview().GetColor(), RGB(255, 255, 255));
        dlg.EndDialog(IDOK);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(255, 255, 255));
  // The colour given to the constructor is kept apart from the new one, even after OK.
  EXPECT_EQ(dlg.GetCurrentColor(), RGB(10, 20, 30));
}

TEST_F(KitColorDialogTest, StandardCellsUpdateTheOtherPage) {
  CKitColorDialog dlg(RGB(0, 0, 0));
  Steps({
      [&] {
        CColorPage1* page = dlg.GetStandardPage();
        ASSERT_NE(page->m_hexpicker_greyscale.GetSafeHwnd(), nullptr);
        const auto& greys = page->m_hexpicker_greyscale.GetCells();
        ASSERT_EQ(greys.GetSize(), 17);
        CPoint pt(greys[4]->m_x, greys[4]->m_y);  // 195 snapped to 192
        // Cell centres are client coordinates of the picker, while the simulated mouse works in
        // screen coordinates.
        page->m_hexpicker_greyscale.ClientToScreen(&pt);
        HeadlessClick(pt.x, pt.y);
      },
      [&] {
        EXPECT_EQ(dlg.GetColor(), RGB(192, 192, 192));
        // The custom page takes the colour although this test never makes it the active page.
        EXPECT_EQ(dlg.GetCustomPage()->m_r, 192);
        // Choosing a grey leaves the hexagon picker without a selected cell, so the page does not
        // show two choices.
        EXPECT_EQ(dlg.GetStandardPage()->m_hexpicker.GetSelectedCell(), nullptr);
        dlg.EndDialog(IDOK);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), RGB(192, 192, 192));
}

TEST_F(KitColorDialogTest, DoubleClickOnACellChoosesIt) {
  CKitColorDialog dlg(RGB(0, 0, 0));
  COLORREF cell = 0;
  Steps({
      [&] {
        CKitColorPickerCtrl& hex = dlg.GetStandardPage()->m_hexpicker;
        // 127 is a centre cell with six rings around it: 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6).
        ASSERT_EQ(hex.GetCells().GetSize(), 127);
        cell = hex.GetCells()[77]->m_color;
        CPoint pt(hex.GetCells()[77]->m_x, hex.GetCells()[77]->m_y);
        hex.ClientToScreen(&pt);
        // The clock is not advanced between the two clicks, so they count as a double click, which
        // should end the dialog with IDOK. If it does not, the next step cancels and the test
        // fails instead of hanging.
        HeadlessClick(pt.x, pt.y);
        HeadlessClick(pt.x, pt.y);
      },
      [&] { dlg.EndDialog(IDCANCEL); },  // reached only when the double click did not end it
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(dlg.GetColor(), cell);
  // The leftover second step refers to dlg, so the drain comes while dlg still exists; TearDown()
  // disarms it after that.
  HeadlessRunUntilIdle();
}

TEST_F(KitColorDialogTest, LuminanceBarSetsTheFields) {
  CKitColorDialog dlg(RGB(255, 0, 0));
  Steps({
      [&] {
        dlg.GetPropertySheet()->SetActivePage(1);
        CColorPage2* page = dlg.GetCustomPage();
        CRect rect;
        page->m_wndLum.GetClientRect(rect);
        // The scale ends 5 pixels above the bottom of the bar, so this is its last row.
        CPoint pt(3, rect.bottom - 5);  // the foot of the scale: lightness 0
        page->m_wndLum.ClientToScreen(&pt);
        HeadlessClick(pt.x, pt.y);
      },
      [&] {
        CColorPage2* page = dlg.GetCustomPage();
        EXPECT_EQ(dlg.GetColor(), RGB(0, 0, 0));
        EXPECT_EQ(Text(page, 16964), "0");
        EXPECT_EQ(Text(page, 16967), "0");
        // Black by itself has no saturation. The field still reads 255 because the page keeps the
        // saturation of the starting red instead of deriving it again from RGB(0, 0, 0).
        EXPECT_EQ(Text(page, 16968), "255");  // the saturation stays
        EXPECT_DOUBLE_EQ(page->m_wndColorPicker.GetLuminance(), 0.0);
        dlg.EndDialog(IDOK);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

TEST_F(KitColorDialogTest, CtrlCCopiesTheNewColour) {
  CKitColorDialog dlg(RGB(1, 2, 3));
  Steps({
      [&] {
        dlg.ShowNewColor(RGB(255, 0, 0));
        PressWithControl('C');
      },
      [&] {
        EXPECT_EQ(Clipboard(), "RGB (255, 0, 0)");
        dlg.ShowNewColor(RGB(0, 128, 9));
        // Ctrl+Insert is the older Windows shortcut for copying and has to give the same text
        // format as Ctrl+C.
        PressWithControl(VK_INSERT);
      },
      [&] {
        EXPECT_EQ(Clipboard(), "RGB (0, 128, 9)");
        dlg.EndDialog(IDCANCEL);
      },
  });
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
}

// The copy key works wherever the focus is: inside the embedded sheet (a field of the custom
// page, the colour cells of the standard page, the sheet's tabs) as well as on the dialog's
// own buttons.
TEST_F(KitColorDialogTest, CtrlCCopiesWhereverTheFocusIs) {
  struct Place {
    const char* name;
    int page;                                      // the sheet's active page
    // A function and not a window pointer, because each pass builds its own dialog and the windows
    // exist only once that dialog is running.
    std::function<CWnd*(CKitColorDialog&)> focus;  // the window given the focus
  };
  const Place places[] = {
      {"red field", 1, [](CKitColorDialog& d) -> CWnd* { return d.GetCustomPage()->GetDlgItem(16964); }},
      {"hue field", 1, [](CKitColorDialog& d) -> CWnd* { return d.GetCustomPage()->GetDlgItem(16969); }},
      {"colour cells", 0, [](CKitColorDialog& d) -> CWnd* { return &d.GetStandardPage()->m_hexpicker; }},
      {"grey cells", 0, [](CKitColorDialog& d) -> CWnd* { return &d.GetStandardPage()->m_hexpicker_greyscale; }},
      {"tabs", 0, [](CKitColorDialog& d) -> CWnd* { return d.GetPropertySheet()->GetTabControl(); }},
      {"OK button", 0, [](CKitColorDialog& d) -> CWnd* { return d.GetDlgItem(IDOK); }},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    // Emptied for each place, so that text found later was put there during this pass.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    CKitColorDialog dlg(RGB(1, 2, 3));
    // Declared outside the steps because one step stores it and a later one compares it: copying
    // must not move the focus.
    HWND hFocus = nullptr;
    Steps({
        [&] {
          dlg.GetPropertySheet()->SetActivePage(place.page);
          CWnd* pFocus = place.focus(dlg);
          ASSERT_NE(pFocus, nullptr);
          pFocus->SetFocus();
          hFocus = pFocus->GetSafeHwnd();
          dlg.ShowNewColor(RGB(12, 34, 56));
          PressWithControl('C');
        },
        [&] {
          EXPECT_EQ(::GetFocus(), hFocus);
          EXPECT_EQ(Clipboard(), "RGB (12, 34, 56)");
          dlg.ShowNewColor(RGB(200, 100, 0));
          PressWithControl(VK_INSERT);
        },
        [&] {
          EXPECT_EQ(Clipboard(), "RGB (200, 100, 0)");
          dlg.EndDialog(IDCANCEL);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  }
}

TEST_F(KitColorDialogTest, PickingFromTheScreen) {
  CSwatch swatch;
  ASSERT_TRUE(swatch.CreateEx(0, AfxRegisterWndClass(0), "", WS_POPUP | WS_VISIBLE, 10, 10, 60, 60, nullptr, nullptr));
  // Paints at once, so the screen already carries the colour when picking starts.
  swatch.UpdateWindow();
  struct Case {
    UINT endKey;  // VK_ESCAPE or VK_RETURN; 0: a left press takes the pixel
    COLORREF want;
  };
  for (const Case& c : {Case{VK_ESCAPE, RGB(40, 50, 60)}, Case{VK_RETURN, RGB(0, 160, 80)}, Case{0, RGB(0, 160, 80)}}) {
    // Moves the pointer off the swatch, where the previous pass left it, so the move to (40, 40)
    // below is a real one onto the swatch.
    HeadlessMouseMove(1000, 5);
    HeadlessRunUntilIdle();
    CKitColorDialog dlg(RGB(40, 50, 60));
    Steps({
        [&] { dlg.PostMessage(WM_COMMAND, MAKEWPARAM(17045, BN_CLICKED), 0); },
        [&] {
          EXPECT_TRUE(dlg.IsPicking());
          EXPECT_EQ(::GetCapture(), dlg.m_hWnd);
          HeadlessMouseMove(40, 40);
        },
        [&] {
          // While picking, the colour already follows the pointer. The key or press that ends it
          // decides whether this value stays or the starting colour returns.
          EXPECT_EQ(dlg.GetColor(), RGB(0, 160, 80)) << c.endKey;
          if (c.endKey)
            HeadlessKeyPress(c.endKey);
          else
            HeadlessClick(40, 40);
        },
        [&] {
          EXPECT_FALSE(dlg.IsPicking());
          EXPECT_EQ(::GetCapture(), nullptr);
          EXPECT_EQ(dlg.GetColor(), c.want) << c.endKey;
          // A press hands the colour to both pages.
          if (c.endKey == 0) {
            EXPECT_EQ(dlg.GetCustomPage()->m_g, 160);
          }
          // Each pass closes with IDOK, Escape included, so the restored colour comes from ending
          // the pick and not from cancelling the dialog.
          dlg.EndDialog(IDOK);
        },
    });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.GetColor(), c.want) << c.endKey;
  }
  swatch.DestroyWindow();
}

TEST_F(KitColorDialogTest, CancelKeepsTheCallersColour) {
  COLORREF callers = RGB(9, 8, 7);
  CKitColorDialog dlg(callers);
  Steps({
      [&] { dlg.ShowNewColor(RGB(200, 100, 0)); },
      [&] { HeadlessKeyPress(VK_ESCAPE); },
  });
  // The usual calling pattern: the caller takes the colour over only after IDOK, so Escape leaves
  // its own variable alone.
  if (dlg.DoModal() == IDOK) callers = dlg.GetColor();
  EXPECT_EQ(callers, RGB(9, 8, 7));
  // The dialog itself still shows what was shown last.
  EXPECT_EQ(dlg.GetColor(), RGB(200, 100, 0));
}

TEST_F(KitColorDialogTest, PicturesOfBothPages) {
  CKitColorDialog dlg(RGB(51, 102, 204));
  auto save = [&](const char* name) {
    // Paints the dialog and its children before returning, so the picture does not miss a pending
    // change.
    dlg.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/" + name;
    EXPECT_TRUE(HeadlessSaveWindowPng(dlg.m_hWnd, path.c_str())) << path;
  };
  Steps({
      [&] {
        // Setting a picker's colour from code sends no notification, so the dialog is told
        // separately through ShowNewColor(). The same holds for the two calls on the custom page
        // below.
        dlg.GetStandardPage()->m_hexpicker.SetColor(dlg.GetStandardPage()->m_hexpicker.GetCells()[30]->m_color);
        dlg.ShowNewColor(dlg.GetStandardPage()->m_hexpicker.GetColor());
        dlg.GetStandardPage()->m_hexpicker.Invalidate();
        save("colour_dialog_standard.png");
        dlg.GetPropertySheet()->SetActivePage(1);
        dlg.GetCustomPage()->SetRGB(204, 51, 102);
        dlg.ShowNewColor(RGB(204, 51, 102));
        save("colour_dialog_custom.png");
        dlg.EndDialog(IDOK);
      },
  });
  // The pictures are for viewing: the test checks that they can be written, not what they show.
  EXPECT_EQ(dlg.DoModal(), IDOK);
}

}  // namespace
}  // namespace kitcolordialog_test
