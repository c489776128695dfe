// Print preview of a document in a frame whose ribbon bar has the control id the preview looks
// for: the ribbon shows its preview category instead of a preview toolbar, stays shown while
// the frame's other bars hide, labels its one/two-page button, and afterwards shows again the
// categories that were visible and the one that was active.
#include <gtest/gtest.h>

#include "platform/app/view.h"
#include "platform/core/strings_table.h"
#include "platform/win/headless.h"
#include "ribbon_fixture.h"
#include "uilib/frames/kitframeribbonhooks.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/preview/kitprintpreviewview.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribbonpanel.h"

namespace kitribbonbar_printpreview_test {

using namespace ribbontest;

// A view that prints three pages.
class CPagesView : public CView {
 public:
  void OnDraw(CDC*) override {}
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    pInfo->SetMaxPage(3);
    return DoPreparePrinting(pInfo);
  }
  void OnPrint(CDC* pDC, CPrintInfo*) override { ::Rectangle(pDC->m_hDC, 100, 100, 400, 300); }
};

class RibbonPreviewTest : public RibbonTest {
 protected:
  void SetUp() override {
    RibbonTest::SetUp();
    CDC probe;
    if (!app.CreatePrinterDC(probe)) GTEST_SKIP() << "no printer";
    probe.DeleteDC();
    bar.SetDlgCtrlID(kKitRibbonBarPreviewId);
    frame->AddControlBar(&bar);
    insert = bar.AddCategory("Insert");
    hidden = bar.AddCategory("Hidden");
    preview = bar.AddCategory("Preview");
    preview->AddPanel("Print")->Add(new CKitRibbonButton(AFX_ID_PREVIEW_PRINT, "Print", 0, 0));
    pages = new CKitRibbonButton(AFX_ID_PREVIEW_NUMPAGE, "Pages", 1, 1);
    preview->AddPanel("Zoom")->Add(pages);
    preview->AddPanel("Close")->Add(new CKitRibbonButton(AFX_ID_PREVIEW_CLOSE, "Close", 2, 2));
    bar.ShowCategory(2, FALSE);
    bar.ShowCategory(3, FALSE);
    bar.SetPrintPreviewCategory(preview);
    bar.SetActiveCategory(insert);

    child = new CKitMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "Doc", WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_SYSMENU,
                              CFrameWnd::rectDefault, frame));
    view = new CPagesView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child, AFX_IDW_PANE_FIRST));
    child->SetActiveView(view);
    child->ActivateFrame();
    frame->RecalcLayout();
    HeadlessRunUntilIdle();
  }
  CKitRibbonCategory* insert = nullptr;
  CKitRibbonCategory* hidden = nullptr;
  CKitRibbonCategory* preview = nullptr;
  CKitRibbonButton* pages = nullptr;
  CKitMDIChildWnd* child = nullptr;
  CPagesView* view = nullptr;
};

TEST_F(RibbonPreviewTest, TheRibbonShowsThePreviewCategoryAndAfterwardsWhatItShowedBefore) {
  ASSERT_TRUE(ShowPrintPreview(view));
  CKitPrintPreviewView* pPreview = CKitPrintPreviewView::GetActive();
  ASSERT_NE(pPreview, nullptr);
  EXPECT_TRUE(bar.IsPrintPreviewMode());
  EXPECT_EQ(bar.GetActiveCategory(), preview);
  EXPECT_TRUE(preview->IsVisible());
  EXPECT_FALSE(category->IsVisible());
  EXPECT_FALSE(insert->IsVisible());
  EXPECT_EQ(bar.GetPreviewPanel(1), preview->GetPanel(1));
  EXPECT_TRUE(bar.IsWindowVisible()) << "the ribbon is not one of the bars the preview hides";
  EXPECT_EQ(pPreview->GetToolBar().GetSafeHwnd(), nullptr) << "no preview toolbar beside the ribbon";

  // The one/two-page button names the layout a click gives: two pages while one is shown.
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  HeadlessRunUntilIdle();
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  const CString strFirst = pages->GetLabel();
  EXPECT_TRUE(strFirst == AfxLookupString(AFX_IDS_ONEPAGE) || strFirst == AfxLookupString(AFX_IDS_TWOPAGE));
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_NUMPAGE);
  HeadlessRunUntilIdle();
  app.OnIdle(0);
  HeadlessRunUntilIdle();
  EXPECT_NE(CString(pages->GetLabel()), strFirst) << "the label switches with the page count";

  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  HeadlessRunUntilIdle();
  EXPECT_EQ(CKitPrintPreviewView::GetActive(), nullptr);
  EXPECT_FALSE(bar.IsPrintPreviewMode());
  EXPECT_EQ(bar.GetActiveCategory(), insert);
  EXPECT_TRUE(insert->IsActive());
  EXPECT_TRUE(category->IsVisible());
  EXPECT_TRUE(insert->IsVisible());
  EXPECT_FALSE(hidden->IsVisible());
  EXPECT_FALSE(preview->IsVisible());
  EXPECT_FALSE(preview->IsActive());
}

// Another bar with the id the preview looks for (a menu bar) is no ribbon: the preview makes
// its own toolbar.
TEST_F(RibbonPreviewTest, ABarWithTheIdThatIsNoRibbonLeavesThePreviewItsToolbar) {
  bar.SetDlgCtrlID(0xE803);
  CWnd other;
  ASSERT_TRUE(
      other.CreateEx(0, AfxRegisterWndClass(0), "", WS_CHILD, CRect(0, 0, 10, 10), frame, kKitRibbonBarPreviewId));
  ASSERT_TRUE(ShowPrintPreview(view));
  CKitPrintPreviewView* pPreview = CKitPrintPreviewView::GetActive();
  ASSERT_NE(pPreview, nullptr);
  EXPECT_FALSE(bar.IsPrintPreviewMode());
  EXPECT_NE(pPreview->GetToolBar().GetSafeHwnd(), nullptr);
  pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
  HeadlessRunUntilIdle();
  other.DestroyWindow();
}

}  // namespace kitribbonbar_printpreview_test
