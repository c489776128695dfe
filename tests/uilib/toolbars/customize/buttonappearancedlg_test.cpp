// The button appearance dialog over a user image strip: OK's refusals, the shortcut part of a
// menu text, menu mode, a user tool's button, Cancel after New, what OK writes, the image list's
// scrolling and keys, the toolbar's "Button Appearance..." reaching it; and its picture.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "tests/uilib/toolbars/toolbar/toolbar_fixture.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/commands/kitusertool.h"
#include "uilib/commands/kitusertoolsmanager.h"
#include "uilib/toolbars/customize/buttonappearancedlg.h"
#include "uilib/toolbars/customize/kitimageeditdlg.h"

namespace buttonappearancedlg_test {

using namespace tbtest;

namespace {

constexpr UINT kFill = 16901;      // has a default image once toolbar 16138 is loaded
constexpr UINT kNoImage = 0x7A00;  // a command without any image
// The ids of the three appearance radios, the text field and the image list. The tests also use
// four raw ids: 16529 chooses a user image, 16530 the default image, 16509 is New and 16510 is
// Edit.
constexpr int kImageOnly = 16505;
constexpr int kTextOnly = 16506;
constexpr int kImageAndText = 16507;
constexpr int kText = 16500;
constexpr int kImagesList = 16508;

// The bar's selected button, which the context menu's commands act on.
struct Selected : CKitToolBar {
  // Naming the member through a derived struct passes protected access, while the pointer's type
  // stays int CKitToolBar::*, so bar.*kIndex works on a bar that is not a Selected.
  static constexpr int CKitToolBar::*kIndex = &Selected::m_iSelected;
};

// A picture of the strip's size in one colour.
HBITMAP Picture(CSize size, COLORREF color) {
  CWindowDC dc(nullptr);
  CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, size.cx, size.cy);
  CDC memDC;
  memDC.CreateCompatibleDC(&dc);
  CBitmap* pOld = memDC.SelectObject(&bitmap);
  memDC.FillSolidRect(0, 0, size.cx, size.cy, color);
  memDC.FillSolidRect(3, 3, size.cx - 6, size.cy - 6, RGB(255 - GetRValue(color), 80, GetBValue(color)));
  memDC.SelectObject(pOld);
  return (HBITMAP)bitmap.Detach();
}

// Loads the default images, then registers a strip of three 16 x 15 images as the toolbars' user
// images. Most tests pass the same strip to the dialog, so what New adds can be checked on it
// directly.
class AppearanceTest : public ToolbarTest {
 public:
  void SetUp() override {
    ToolbarTest::SetUp();
    TestToolBar& bar = NewBar();
    ASSERT_TRUE(bar.LoadToolBar(16138));  // the default images of its commands
    strip.SetImageSize(CSize(16, 15));
    AddImages(3);
    CKitToolBar::SetUserImages(&strip);
  }
  void TearDown() override {
    // The toolbar class holds a static pointer to strip, a member of this fixture, so it is
    // cleared before the fixture goes away.
    CKitToolBar::SetUserImages(nullptr);
    ::ReleaseCapture();
    HeadlessRunUntilIdle();
    ToolbarTest::TearDown();
  }
  void AddImages(int n) {
    static const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200), RGB(200, 150, 0)};
    for (int i = 0; i < n; ++i) {
      // The colour follows the strip's count, so neighbouring images differ across calls too: the
      // first three are red, green and blue, and a later AddImages starts at index 3 with the
      // fourth colour.
      HBITMAP h = Picture(CSize(16, 15), colors[strip.GetCount() % 4]);
      strip.AddImage(h);
      ::DeleteObject(h);
    }
  }
  // Runs the dialog; the body acts once it is up, then the dialog ends with Cancel unless the
  // body ends it with OK.
  static INT_PTR Run(CButtonAppearanceDlg& dlg, const std::function<void(CButtonAppearanceDlg&)>& body,
                     BOOL bEndsWithOk = FALSE) {
    // The callback is set up before DoModal because DoModal does not return until the dialog ends;
    // body then runs inside the modal loop. body is copied into the callback, while dlg is held by
    // reference and outlives the loop.
    HeadlessOnIdle([&dlg, body, bEndsWithOk](int) {
      if (dlg.GetSafeHwnd() == nullptr) return;
      body(dlg);
      // With bEndsWithOk the body has to get its OK accepted, since Run then does nothing itself
      // to close the dialog.
      if (!bEndsWithOk) dlg.EndDialog(IDCANCEL);
    });
    return dlg.DoModal();
  }
  static void Click(CButtonAppearanceDlg& dlg, int nID) {
    // The notification goes straight to the dialog instead of through the button window.
    // SendMessage returns after the handler has run, so a test can check the result on its next
    // line, and a click that opens a modal editor blocks until that editor closes.
    dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nID, BN_CLICKED), (LPARAM)dlg.GetDlgItem(nID)->GetSafeHwnd());
  }
  static BOOL Enabled(CButtonAppearanceDlg& dlg, int nID) { return dlg.GetDlgItem(nID)->IsWindowEnabled(); }

  CKitToolBarImages strip;
};

}  // namespace

// The first case has a text but no image, the other two have a default image but no text, so each
// refusal can have one cause. OK is sent while the dialog runs, and Run's Cancel ends it
// afterwards.
TEST_F(AppearanceTest, OkRefusesAMissingImageOrTextAndFocusesTheControl) {
  struct Case {
    const char* name;
    UINT nID;
    int nAppearance;  // the radio chosen
    const char* text;
    const char* message;
    int nFocus;
  };
  const Case cases[] = {
      {"a command without a default image, no user image chosen", kNoImage, kImageOnly, "Word",
       "You should select an image!", kImagesList},
      {"text only without a text", kFill, kTextOnly, "", "You should enter a text!", kText},
      {"image and text without a text", kFill, kImageAndText, "", "You should enter a text!", kText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CKitToolbarButton button(c.nID, -1, "Old");
    CButtonAppearanceDlg dlg(&button, &strip, frame);
    CMessageBoxRecorder boxes;
    BOOL bStillOpen = FALSE;
    HWND hFocus = nullptr;
    const INT_PTR nResult = Run(dlg, [&](CButtonAppearanceDlg& d) {
      Click(d, c.nAppearance);
      d.SetDlgItemText(kText, c.text);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
      // An ended modal dialog is hidden first and destroyed later, so a handle alone would not
      // show that OK was refused; visibility is checked as well.
      bStillOpen = d.GetSafeHwnd() != nullptr && ::IsWindowVisible(d.GetSafeHwnd());
      hFocus = ::GetFocus();
      if (bStillOpen) {
        EXPECT_EQ(hFocus, d.GetDlgItem(c.nFocus)->GetSafeHwnd());
      }
    });
    EXPECT_EQ(nResult, IDCANCEL);
    EXPECT_TRUE(bStillOpen);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().text, c.message);
    EXPECT_STREQ(button.m_strText, "Old") << "unchanged";
  }
}

TEST_F(AppearanceTest, OkWritesTheChoicesIntoTheButton) {
  struct Case {
    const char* name;
    BOOL bMenuMode;
    std::function<void(CButtonAppearanceDlg&)> choose;
    BOOL bText, bImage, bUser;
    int iImage;
    const char* text;
  };
  // Choosing text only clears m_bImage but keeps the image number, so the first case still expects
  // the default image's index.
  const std::vector<Case> cases = {
      {"text only", FALSE, [](CButtonAppearanceDlg& d) { Click(d, kTextOnly); }, TRUE, FALSE, FALSE,
       CKitToolBar::GetDefaultImage(kFill), "Fill"},
      {"a user image with text", FALSE,
       [](CButtonAppearanceDlg& d) {
         Click(d, kImageAndText);
         Click(d, 16529);
         d.GetImagesList().SelectImage(2);
       },
       TRUE, TRUE, TRUE, 2, "Fill"},
      // The shortcut part of a menu text stays when only the word is edited.
      {"a menu text", TRUE, [](CButtonAppearanceDlg& d) { d.SetDlgItemText(kText, "Pour"); }, TRUE, TRUE, FALSE,
       CKitToolBar::GetDefaultImage(kFill), "Pour\tCtrl+X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // In menu mode the text holds a tab and a shortcut. The case sets the field to "Pour", and OK
    // puts the kept "\tCtrl+X" back behind it, giving "Pour\tCtrl+X".
    CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), c.bMenuMode ? "Fill\tCtrl+X" : "Fill");
    CButtonAppearanceDlg dlg(&button, &strip, frame, 0, c.bMenuMode);
    EXPECT_EQ(Run(
                  dlg,
                  [&](CButtonAppearanceDlg& d) {
                    c.choose(d);
                    d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
                  },
                  TRUE),
              IDOK);
    EXPECT_EQ(button.m_bText, c.bText);
    if (!c.bMenuMode) {
      EXPECT_EQ(button.m_bImage, c.bImage);
    }
    EXPECT_EQ(button.m_bUserButton, c.bUser);
    EXPECT_EQ(button.GetImage(), c.iImage);
    EXPECT_STREQ(button.m_strText, c.text);
  }
}

TEST_F(AppearanceTest, InMenuModeImageOnlyIsDisabledAndTheTextShown) {
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill");
  // The button starts as image only. Menu mode has to override this and open with the text shown
  // and editable.
  button.m_bText = FALSE;
  CButtonAppearanceDlg dlg(&button, &strip, frame, 0, TRUE);
  Run(dlg, [&](CButtonAppearanceDlg& d) {
    EXPECT_FALSE(Enabled(d, kImageOnly));
    EXPECT_TRUE(Enabled(d, kImageAndText));
    EXPECT_TRUE(d.IsTextShown());
    EXPECT_TRUE(Enabled(d, kText));
  });
}

TEST_F(AppearanceTest, ALockedButtonKeepsOnlyTheAppearanceChoicesAndTheText) {
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill", FALSE, TRUE);
  CButtonAppearanceDlg dlg(&button, &strip, frame);
  Run(dlg, [&](CButtonAppearanceDlg& d) {
    // Image and text is chosen first, so both parts are in use and the disabled image controls
    // below come from the lock, not from the appearance.
    Click(d, kImageAndText);
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);  // the button draws its own preview
    for (int nID : {kImageOnly, kTextOnly, kImageAndText, kText}) EXPECT_TRUE(Enabled(d, nID)) << nID;
    for (int nID : {16529, 16530, kImagesList, 16509, 16510}) EXPECT_FALSE(Enabled(d, nID)) << nID;
    EXPECT_EQ(d.IsDlgButtonChecked(16530), (UINT)BST_CHECKED);
  });
}

TEST_F(AppearanceTest, AUserToolsButtonOffersItsIconAndInMenuModeKeepsItsText) {
  CKitUserToolsManager tools(0x8100, 0x8101, 0x810A, RUNTIME_CLASS(CKitUserTool));
  CKitUserTool* pTool = tools.AddNewTool();
  ASSERT_NE(pTool, nullptr);
  for (BOOL bMenuMode : {FALSE, TRUE}) {
    SCOPED_TRACE(bMenuMode);
    // A tool's command has no image of its own: its button starts as a user button.
    CKitToolbarButton button(pTool->GetCommandId(), -1, "Tool");
    button.m_bText = TRUE;
    CButtonAppearanceDlg dlg(&button, &strip, frame, 0, bMenuMode);
    Run(
        dlg,
        [&](CButtonAppearanceDlg& d) {
          EXPECT_TRUE(Enabled(d, 16530)) << "the default image: the tool's icon";
          // In menu mode the field is disabled and a tool keeps its text, unlike the plain command
          // in the menu test above.
          EXPECT_EQ(Enabled(d, kText), !bMenuMode);
          Click(d, kImageAndText);
          Click(d, 16530);
          EXPECT_FALSE(d.IsUserImage());
          d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
          // Without an icon the pixel count is skipped, while the checks on the button still run.
          if (pTool->GetIcon() != nullptr) {
            // The icon is drawn where the default image goes.
            const CRect rect = d.GetDefaultImageRect();
            // HeadlessWindowPixel is given window coordinates, but the image rectangle is in
            // client coordinates, so the distance between the two origins is added. With the
            // window at (100, 50) and its client area at (103, 72), client pixel (10, 10) is read
            // at (13, 32).
            CRect rectWindow, rectClient;
            d.GetWindowRect(rectWindow);
            d.GetClientRect(rectClient);
            d.ClientToScreen(rectClient);
            int nInked = 0;
            for (int y = rect.top; y < rect.bottom; ++y)
              for (int x = rect.left; x < rect.right; ++x)
                nInked += HeadlessWindowPixel(d.m_hWnd, x + rectClient.left - rectWindow.left,
                                              y + rectClient.top - rectWindow.top) != ::GetSysColor(COLOR_BTNFACE);
            EXPECT_GT(nInked, 10);
          }
          d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
        },
        TRUE);
    EXPECT_EQ(button.GetImage(), 0) << "image 0: the tool's icon";
    EXPECT_FALSE(button.m_bUserButton);
    EXPECT_STREQ(button.m_strText, "Tool");
  }
}

// New adds to the strip at once, whereas the button waits for OK, so Cancel takes nothing back out
// of the strip.
TEST_F(AppearanceTest, CancelLeavesTheButtonButImagesMadeWithNewStayInTheStrip) {
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill");
  const int nImages = strip.GetCount();
  int iNew = -1;
  CButtonAppearanceDlg dlg(&button, &strip, frame);
  const INT_PTR nResult = Run(dlg, [&](CButtonAppearanceDlg& d) {
    Click(d, 16529);
    EXPECT_TRUE(Enabled(d, 16509)) << "New";
    EXPECT_FALSE(Enabled(d, 16510)) << "Edit: no image chosen";
    // The editor opens on New: one red pixel, OK.
    HeadlessOnIdle([](int) {
      // The editor is a modal dialog nested in this one and the test has no pointer to it, so it
      // is found as the active window. The cast gives null for another kind of window, and the
      // callback then does nothing.
      auto* pEditor = dynamic_cast<CKitImageEditDlg*>(CWnd::FromHandle(::GetActiveWindow()));
      if (pEditor == nullptr) return;
      pEditor->GetPaintArea().SetPenColor(RGB(255, 0, 0));
      const CSize cell = pEditor->GetPaintArea().GetCellSize();
      // The middle of the cell of pixel (5, 6), after a border of 1. With 10 x 10 cells it would
      // be (1 + 50 + 5, 1 + 60 + 5) = (56, 66).
      const LPARAM lParam = MAKELPARAM(1 + 5 * cell.cx + cell.cx / 2, 1 + 6 * cell.cy + cell.cy / 2);
      pEditor->GetPaintArea().SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, lParam);
      pEditor->GetPaintArea().SendMessage(WM_LBUTTONUP, 0, lParam);
      pEditor->EndDialog(IDOK);
    });
    Click(d, 16509);
    iNew = d.GetSelectedImage();
    EXPECT_TRUE(Enabled(d, 16510)) << "Edit: the new image is chosen";
  });
  EXPECT_EQ(nResult, IDCANCEL);
  ASSERT_EQ(strip.GetCount(), nImages + 1);
  EXPECT_EQ(iNew, nImages) << "the new image is selected";
  // The images lie side by side in one bitmap, so image 3 begins at x = 48 and its pixel (5, 6) is
  // at (53, 6).
  EXPECT_EQ(strip.GetPixel(nImages * 16 + 5, 6), RGB(255, 0, 0)) << "the pixel drawn";
  EXPECT_FALSE(button.m_bUserButton);
  EXPECT_EQ(button.GetImage(), CKitToolBar::GetDefaultImage(kFill));
  EXPECT_STREQ(button.m_strText, "Fill");
}

TEST_F(AppearanceTest, WithMoreImagesThanFitTheListScrollsAndKeysBringTheSelectionIntoView) {
  AddImages(60);
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill");
  button.m_bUserButton = TRUE;
  button.SetImage(0);
  CButtonAppearanceDlg dlg(&button, &strip, frame);
  Run(dlg, [&](CButtonAppearanceDlg& d) {
    CButtonsList& list = d.GetImagesList();
    ASSERT_GT(list.GetScrollRange(), 0);
    ASSERT_NE(list.GetScrollBar().GetSafeHwnd(), nullptr);
    EXPECT_TRUE(list.GetScrollBar().IsWindowVisible());
    EXPECT_EQ(d.GetSelectedImage(), 0);
    CRect rectClient;
    list.GetClientRect(rectClient);
    auto shown = [&] {
      // Rect does not include scrolling, so the offset is subtracted to get where the button
      // really lies in the client area.
      CRect rect = list.GetSelectedButton()->Rect();
      rect.OffsetRect(0, -list.GetScrollOffset());
      return rect.top >= rectClient.top && rect.bottom <= rectClient.bottom;
    };
    list.SetFocus();
    list.SendMessage(WM_KEYDOWN, VK_END);
    EXPECT_EQ(d.GetSelectedImage(), strip.GetCount() - 1);
    EXPECT_GT(list.GetScrollOffset(), 0);
    EXPECT_TRUE(shown());
    list.SendMessage(WM_KEYDOWN, VK_HOME);
    EXPECT_EQ(d.GetSelectedImage(), 0);
    EXPECT_EQ(list.GetScrollOffset(), 0);
    EXPECT_TRUE(shown());
    // The scroll bar's line and page steps, limited at both ends.
    list.SendMessage(WM_VSCROLL, SB_LINEDOWN);
    // One line step is 27 pixels: the image height of 15 plus 7 and 5. It can be checked exactly
    // because Home has just put the offset at 0.
    EXPECT_EQ(list.GetScrollOffset(), 15 + 7 + 5);
    list.SendMessage(WM_VSCROLL, SB_BOTTOM);
    EXPECT_EQ(list.GetScrollOffset(), list.GetScrollRange());
    list.SendMessage(WM_VSCROLL, SB_PAGEDOWN);
    EXPECT_EQ(list.GetScrollOffset(), list.GetScrollRange());
    list.SendMessage(WM_VSCROLL, SB_TOP);
    EXPECT_EQ(list.GetScrollOffset(), 0);
    // Right from the first image walks on; Left goes back.
    list.SendMessage(WM_KEYDOWN, VK_RIGHT);
    // Scrolling has not moved the selection from image 0, so Right gives 1.
    EXPECT_EQ(d.GetSelectedImage(), 1);
    list.SendMessage(WM_KEYDOWN, VK_LEFT);
    EXPECT_EQ(d.GetSelectedImage(), 0);
  });
}

TEST_F(AppearanceTest, TheToolbarsButtonAppearanceCommandRunsTheDialog) {
  TestToolBar& bar = NewBar();
  bar.InsertButton(CKitToolbarButton(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill"));
  ASSERT_TRUE(CKitToolBar::SetCustomizeMode(frame));
  bar.*Selected::kIndex = 0;
  // Registered before the command is sent, because that command runs the dialog modally and
  // returns when it closes.
  HeadlessOnIdle([](int) {
    auto* pDlg = dynamic_cast<CButtonAppearanceDlg*>(CWnd::FromHandle(::GetActiveWindow()));
    if (pDlg == nullptr) return;
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(kTextOnly, BN_CLICKED), (LPARAM)pDlg->GetDlgItem(kTextOnly)->m_hWnd);
    pDlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
  });
  bar.SendMessage(WM_COMMAND, 16913);  // "&Button Appearance..."
  // Customize mode is static state of the toolbar class and would carry over into the next test.
  CKitToolBar::SetCustomizeMode(nullptr);
  EXPECT_TRUE(bar.GetButton(0)->m_bText);
  EXPECT_FALSE(bar.GetButton(0)->m_bImage);
}

// The check covers only that the picture could be written, not how it looks.
TEST_F(AppearanceTest, PictureOfTheDialog) {
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill\tCtrl+F");
  button.m_bUserButton = TRUE;
  button.SetImage(1);
  CButtonAppearanceDlg dlg(&button, &strip, frame);
  Run(dlg, [&](CButtonAppearanceDlg& d) {
    d.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/button_appearance_dialog.png";
    EXPECT_TRUE(HeadlessSaveWindowPng(d.m_hWnd, path.c_str())) << path;
  });
}

// The images go from file to dialog and back: a seed is saved, loaded as the user images, extended
// with New, saved by the toolbar service and read again.
TEST_F(AppearanceTest, ImagesMadeWithNewAreWrittenToTheUserImagesFileWhenTheLayoutIsSaved) {
  // The user's image file: one image of the toolbar size.
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/appearance_user_images.bmp";
  CKitToolBarImages seed;
  seed.SetImageSize(CSize(16, 15));
  HBITMAP h = Picture(CSize(16, 15), RGB(0, 0, 200));
  seed.AddImage(h);
  ::DeleteObject(h);
  seed.SetUserImagesList(TRUE);
  ASSERT_TRUE(seed.SaveToFile(path.c_str()));
  CKitToolBarImages userImages;
  userImages.SetImageSize(CSize(16, 15));
  ASSERT_TRUE(userImages.LoadFromFile(path.c_str()));
  // Takes the place of the fixture's strip, because the save function below gets no argument and
  // has to work on the registered user images.
  ASSERT_TRUE(CKitToolBar::SetUserImages(&userImages));
  const int nImages = userImages.GetCount();
  CKitToolbarButton button(kFill, CKitToolBar::GetDefaultImage(kFill), "Fill");
  CButtonAppearanceDlg dlg(&button, &userImages, frame);
  Run(
      dlg,
      [&](CButtonAppearanceDlg& d) {
        Click(d, 16529);
        HeadlessOnIdle([](int) {
          if (auto* pEditor = dynamic_cast<CKitImageEditDlg*>(CWnd::FromHandle(::GetActiveWindow())))
            pEditor->EndDialog(IDOK);
        });
        Click(d, 16509);
        d.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED));
      },
      TRUE);
  ASSERT_EQ(userImages.GetCount(), nImages + 1);
  EXPECT_TRUE(userImages.IsModified());
  EXPECT_TRUE(userImages.IsUserImagesList());
  EXPECT_EQ(CKitToolBar::GetUserImages(), &userImages);
  ASSERT_NE(g_KitToolbarServices.pfnSaveUserImages, nullptr);
  g_KitToolbarServices.pfnSaveUserImages();
  // A separate list reads the file back, so the count of 2, the seed's image and the new one,
  // comes from disk and not from memory.
  CKitToolBarImages reloaded;
  reloaded.SetImageSize(CSize(16, 15));
  ASSERT_TRUE(reloaded.LoadFromFile(path.c_str()));
  EXPECT_EQ(reloaded.GetCount(), nImages + 1);
  // userImages is a local, and TearDown would clear the static pointer only after it is gone.
  CKitToolBar::SetUserImages(nullptr);
}

}  // namespace buttonappearancedlg_test
