// Print preview of a document frame in a library MDI frame: the preview toolbar in the dialog
// bar with the preview commands, the one/two-page image following the page count, the page
// numbers in the status bar's stretch pane, the frame's bars hidden and back, mnemonics that
// reach the preview toolbar, and closing the main frame ending only the preview.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app/ctrlbar.h"
#include "platform/app/winapp.h"
#include "platform/core/msgbox.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/frames/kitstatusbar.h"
#include "uilib/preview/kitprintpreviewview.h"

namespace kitprintpreviewview_test {

namespace {

// Drives the library's print preview inside an MDI frame on the headless window layer and checks
// bars, texts and button states. The fixture builds a frame with a docked toolbar, a status bar
// and one document child whose view prints five pages. Each test asks for a preview through
// ShowPrintPreview, finds it through GetActive and, where the preview has to act, sends it
// WM_COMMAND messages. Button images and disabled states follow only after an update pass, so the
// tests run one before reading them, while the page text in the status bar is read straight after
// a command.
constexpr DWORD kChildStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU;

// A view that prints five pages.
class CPrintingView : public CView {
 public:
  void OnDraw(CDC*) override {}
  // The page count goes into pInfo before DoPreparePrinting reads it. Five is odd, so the two-page
  // layout runs 1-2, 3-4 and then 5 without a partner.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(5);
    return DoPreparePrinting(pInfo);
  }
  // Draws a box so that a previewed page has visible content in the saved picture.
  void OnPrint(CDC* pDC, CPrintInfo*) override { ::Rectangle(pDC->m_hDC, 100, 100, 400, 300); }
};

// A view whose printing is refused.
class CRefusingView : public CView {
 public:
  void OnDraw(CDC*) override {}
  // Returns before DoPreparePrinting, so no printer context is set up and the preview cannot
  // start.
  BOOL OnPreparePrinting(CPrintInfo*) override { return FALSE; }
};

class CPlainToolBar : public CKitToolBar {
 public:
  // The bar is a member of the fixture, not a heap object. The empty body rules out a self-delete
  // when its window goes; the status bar class below needs the same.
  void PostNcDestroy() override {}
};
class CPlainStatusBar : public CKitStatusBar {
 public:
  void PostNcDestroy() override {}
};

// The frame, child and view are made with new and not deleted here, because MFC frames and views
// delete themselves when their windows are destroyed. The two bars and the app are members and
// live as long as the fixture.
class PrintPreviewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A preview needs a printer context, so a machine without a printer skips the tests. The skip
    // leaves SetUp before any window exists, and TearDown still runs.
    CDC probe;
    if (!app.CreatePrinterDC(probe)) GTEST_SKIP() << "no printer";
    probe.DeleteDC();
    frame = new CKitMDIFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "Main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 700)));
    // The handle is kept beside the pointer because frame dangles once its window is destroyed,
    // while IsWindow can still be asked about the handle.
    hFrame = frame->GetSafeHwnd();
    app.m_pMainWnd = frame;
    // Docking has to be enabled on the frame and on the bar before DockControlBar can place it.
    frame->EnableDocking(CBRS_ALIGN_ANY);
    ASSERT_TRUE(toolbar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE900));
    ASSERT_TRUE(toolbar.LoadToolBar(110));
    toolbar.EnableDocking(CBRS_ALIGN_ANY);
    frame->DockControlBar(&toolbar);
    ASSERT_TRUE(status.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP, AFX_IDW_STATUS_BAR));
    const UINT ids[] = {59142, 59147, 59137};
    ASSERT_TRUE(status.SetIndicators(ids, 3));
    // Pane 1 is the stretch pane in which the preview writes its page numbers.
    status.SetPaneWidth(1, 200);
    status.SetPaneStyle(1, SBPS_STRETCH | SBPS_NOBORDERS);
    // Starting with a text makes the change visible: the page numbers replace it, and closing the
    // preview leaves the pane empty instead of bringing it back.
    status.SetPaneText(1, "就绪");
    child = new CKitMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "文档", kChildStyle, CFrameWnd::rectDefault, frame));
    view = new CPrintingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, AFX_IDW_PANE_FIRST));
    child->SetActiveView(view);
    child->ActivateFrame();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    // Also covers a skipped SetUp, where hFrame is still null and there is nothing to destroy.
    if (::IsWindow(hFrame)) ::DestroyWindow(hFrame);
    HeadlessRunUntilIdle();
    app.m_pMainWnd = nullptr;
  }
  // Null while no preview is open. UpdateToolbar uses the result unchecked, so tests assert it
  // first.
  CKitPrintPreviewView* Preview() { return CKitPrintPreviewView::GetActive(); }
  std::vector<UINT> Commands(CKitToolBar& bar) {
    std::vector<UINT> ids;
    for (int i = 0; i < bar.GetCount(); ++i) ids.push_back(bar.GetItemID(i));
    return ids;
  }
  void UpdateToolbar() {
    // Sends the bar the message MFC uses in idle time to refresh command states; TRUE also
    // disables buttons whose command has no handler.
    Preview()->GetToolBar().SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    HeadlessRunUntilIdle();
  }
  bartest::TempStore store;
  CWinApp app{"TAVERIX"};
  CKitMDIFrameWnd* frame = nullptr;
  HWND hFrame = nullptr;
  CPlainToolBar toolbar;
  CPlainStatusBar status;
  CKitMDIChildWnd* child = nullptr;
  CPrintingView* view = nullptr;
};

TEST_F(PrintPreviewTest, ToolbarShowsThePreviewCommandsAndFrameBarsHide) {
  ASSERT_TRUE(ShowPrintPreview(view));
  CKitPrintPreviewView* pPreview = Preview();
  ASSERT_NE(pPreview, nullptr);
  EXPECT_TRUE(ShowPrintPreview(view)) << "a second request finds the open preview";
  EXPECT_EQ(Preview(), pPreview);

  CKitPrintPreviewToolBar& bar = pPreview->GetToolBar();
  ASSERT_TRUE(bar.GetSafeHwnd());
  EXPECT_TRUE(bar.IsWindowVisible());
  EXPECT_EQ(bar.GetDlgCtrlID(), (int)CKitPrintPreviewView::kToolBarId);
  EXPECT_NE(bar.GetDlgCtrlID(), (int)AFX_IDW_TOOLBAR) << "not the standard toolbar's id";
  EXPECT_FALSE(bar.AllowShowOnList());
  // The whole list is compared in order, so a missing, moved or additional item fails.
  EXPECT_EQ(Commands(bar), (std::vector<UINT>{AFX_ID_PREVIEW_PRINT, AFX_ID_PREVIEW_NEXT, AFX_ID_PREVIEW_PREV,
                                              AFX_ID_PREVIEW_NUMPAGE, AFX_ID_PREVIEW_ZOOMIN, AFX_ID_PREVIEW_ZOOMOUT,
                                              AFX_ID_PREVIEW_CLOSE}));
  CKitToolbarButton* pPrint = bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_PRINT));
  CKitToolbarButton* pClose = bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_CLOSE));
  EXPECT_TRUE(pPrint->IsDrawText() && pPrint->IsDrawImage());
  EXPECT_TRUE(pClose->IsDrawText());
  EXPECT_FALSE(pClose->IsDrawImage());
  EXPECT_GE(pPreview->GetOnePageImage(), 0);
  EXPECT_GE(pPreview->GetTwoPageImage(), 0);
  // Later checks tell the two states apart by these indexes, which would prove nothing if they
  // were equal.
  EXPECT_NE(pPreview->GetOnePageImage(), pPreview->GetTwoPageImage());

  // The dialog bar spans the document frame at the toolbar's height.
  CRect rectBar, rectClient;
  bar.GetWindowRect(&rectBar);
  child->GetClientRect(&rectClient);
  // One rectangle is in screen and the other in client coordinates, so only their widths can be
  // compared.
  EXPECT_EQ(rectBar.Width(), rectClient.Width());
  // The preview lies below the bar.
  CRect rectPreview;
  pPreview->GetWindowRect(&rectPreview);
  EXPECT_EQ(rectPreview.top, rectBar.bottom);

  EXPECT_FALSE(toolbar.IsWindowVisible()) << "the frame's toolbar is hidden";
  EXPECT_TRUE(status.IsWindowVisible()) << "the status bar stays";
  EXPECT_EQ(pPreview->GetStatusBar(), &status);

  // RDW_UPDATENOW paints the frame and its children at once, so the picture shows the finished
  // preview. The file is only written, not compared.
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  const std::string path = std::string(TAVERIX_TEST_OUTPUT) + "/print_preview.png";
  EXPECT_TRUE(HeadlessSaveWindowPng(hFrame, path.c_str())) << path;
}

TEST_F(PrintPreviewTest, PageNumbersAndTheOneTwoPageImageFollowThePageCount) {
  ASSERT_TRUE(ShowPrintPreview(view));
  CKitPrintPreviewView* pPreview = Preview();
  ASSERT_NE(pPreview, nullptr);
  CKitPrintPreviewToolBar& bar = pPreview->GetToolBar();
  auto pagesImage = [&] { return bar.GetButton(bar.CommandToIndex(AFX_ID_PREVIEW_NUMPAGE))->GetImage(); };
  pPreview->SetCurrentPage(1, TRUE);
  // The command toggles between one and two pages, so it is sent only if the preview did not open
  // with one.
  if (pPreview->m_nPages != 1) pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  UpdateToolbar();
  EXPECT_STREQ(status.GetPaneText(1), "第 1 页 ");
  EXPECT_EQ(pagesImage(), pPreview->GetTwoPageImage()) << "one page shown: the button offers two";

  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  UpdateToolbar();
  EXPECT_EQ(pPreview->m_nPages, 2u);
  EXPECT_STREQ(status.GetPaneText(1), "第 1 页-第 2 页 ");
  EXPECT_EQ(pagesImage(), pPreview->GetOnePageImage());

  // Next moves on by the number of pages shown: from 1-2 to 3-4, then to 5, where no sixth page
  // exists.
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  EXPECT_STREQ(status.GetPaneText(1), "第 3 页-第 4 页 ");
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NEXT);
  EXPECT_STREQ(status.GetPaneText(1), "第 5 页 ") << "the last page alone";

  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  UpdateToolbar();
  EXPECT_EQ(pagesImage(), pPreview->GetTwoPageImage());
}

TEST_F(PrintPreviewTest, WhileZoomedTheOneTwoPageButtonIsDisabled) {
  ASSERT_TRUE(ShowPrintPreview(view));
  CKitPrintPreviewView* pPreview = Preview();
  ASSERT_NE(pPreview, nullptr);
  CKitPrintPreviewToolBar& bar = pPreview->GetToolBar();
  auto disabled = [&](UINT nID) { return (bar.GetButtonStyle(bar.CommandToIndex(nID)) & KIT_TBBS_DISABLED) != 0; };
  // The first idle step updates the command states, and running the queue lets the buttons take
  // them over.
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(disabled(AFX_ID_PREVIEW_NUMPAGE));
  EXPECT_FALSE(disabled(AFX_ID_PREVIEW_ZOOMIN));
  EXPECT_TRUE(disabled(AFX_ID_PREVIEW_ZOOMOUT));

  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMIN);
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(disabled(AFX_ID_PREVIEW_NUMPAGE)) << "zoomed in, the page count cannot change";
  EXPECT_FALSE(disabled(AFX_ID_PREVIEW_ZOOMOUT));

  // One zoom-out more than there were zoom-ins, so the preview is back at the whole page whatever
  // the first step gave.
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_ZOOMOUT);
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_FALSE(disabled(AFX_ID_PREVIEW_NUMPAGE)) << "zoomed out again";
}

TEST_F(PrintPreviewTest, MnemonicReachesThePreviewToolbarWhileTheBarsAreHidden) {
  ASSERT_TRUE(ShowPrintPreview(view));
  ASSERT_NE(Preview(), nullptr);
  EXPECT_TRUE(frame->GetFrameImpl().OnMenuChar('C')) << "Alt+C: the close button";
  HeadlessRunUntilIdle();
  EXPECT_EQ(Preview(), nullptr) << "the preview closed";
  EXPECT_TRUE(toolbar.IsWindowVisible());
  EXPECT_EQ(child->GetActiveView(), view);
  // The same key now finds no taker, which shows that the preview's toolbar answered it before.
  EXPECT_FALSE(frame->GetFrameImpl().OnMenuChar('C')) << "without a preview nothing answers";
}

TEST_F(PrintPreviewTest, ClosingTheMainFrameOnlyEndsThePreview) {
  ASSERT_TRUE(ShowPrintPreview(view));
  ASSERT_NE(Preview(), nullptr);
  EXPECT_FALSE(toolbar.IsWindowVisible());
  frame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  // Fatal checks, because the lines below use the child and would touch freed objects if the frame
  // had really closed.
  ASSERT_TRUE(::IsWindow(hFrame));
  ASSERT_TRUE(::IsWindow(child->GetSafeHwnd()));
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(toolbar.IsWindowVisible()) << "every bar is back";
  EXPECT_TRUE(status.IsWindowVisible());
  EXPECT_STREQ(status.GetPaneText(1), "") << "the page numbers are gone";
  EXPECT_EQ(child->GetActiveView(), view);
  EXPECT_TRUE(view->IsWindowVisible());
  // A new preview can start again.
  EXPECT_TRUE(ShowPrintPreview(view));
  EXPECT_NE(Preview(), nullptr);
}

TEST_F(PrintPreviewTest, ARefusedPreviewSaysTheCommandFailed) {
  auto* refusing = new CRefusingView;
  // Id 7 keeps this second view apart from the fixture's view, which has the first pane's id and
  // stays the active one.
  ASSERT_TRUE(refusing->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, 7));
  // Has to exist before the request so that it catches the message box the failure shows.
  CMessageBoxRecorder boxes;
  EXPECT_FALSE(ShowPrintPreview(refusing));
  ASSERT_EQ(boxes.Count(), 1u);
  EXPECT_EQ(boxes.Last().text, "命令失败。");
  EXPECT_EQ(Preview(), nullptr);
  EXPECT_TRUE(toolbar.IsWindowVisible()) << "the frame's bars stay";
  refusing->DestroyWindow();
}

}  // namespace
}  // namespace kitprintpreviewview_test
