// The Outlook button: a caption that fits is centred under the image, one wider than the pane
// ends in an ellipsis; it can be dropped on an Outlook bar pane but not on an ordinary toolbar.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

namespace kitoutlookbutton_test {

using namespace tbtest;

namespace {

class TestPane : public CKitOutlookBarPane {
 public:
  void PostNcDestroy() override {}
};

// The columns of the rectangle that hold text-coloured pixels, after the button drew itself.
struct Ink {
  int left = 1 << 30, right = -1;
};

Ink DrawCaption(CKitOutlookButton& button, const CRect& rect) {
  CClientDC dcScreen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(CRect(0, 0, rect.Width(), rect.Height()), RGB(255, 255, 255));
  CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);
  button.OnCalculateSize(&dc, CSize(rect.Width(), 32), FALSE);
  button.OnDraw(&dc, CRect(0, 0, rect.Width(), rect.Height()), nullptr, FALSE, FALSE, FALSE, TRUE, TRUE);
  Ink ink;
  for (int y = 0; y < rect.Height(); ++y)
    for (int x = 0; x < rect.Width(); ++x)
      if (dc.GetPixel(x, y) != RGB(255, 255, 255)) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
  dc.SelectObject(pOldFont);
  dc.SelectObject(pOld);
  return ink;
}

}  // namespace

TEST_F(ToolbarTest, AnOutlookCaptionThatFitsIsCentredAndALongerOneEndsInAnEllipsis) {
  CKitOutlookButton button;
  button.m_bText = TRUE;
  button.m_strText = "Mail";
  const CRect rect(0, 0, 80, 60);
  const Ink fits = DrawCaption(button, rect);
  EXPECT_TRUE(button.IsWholeText());
  ASSERT_GE(fits.right, 0);
  EXPECT_NEAR((fits.left + fits.right) / 2, 40, 2) << "centred";

  button.m_strText = "Extraordinarilylongcaption";
  const Ink cut = DrawCaption(button, rect);
  EXPECT_FALSE(button.IsWholeText());
  EXPECT_LE(cut.right, rect.right - 1) << "kept inside the button";
  EXPECT_LE(cut.left, 2) << "begins at the left, not centred";
}

TEST_F(ToolbarTest, AnOutlookButtonIsDroppedOnlyOnAnOutlookPane) {
  TestToolBar& plain = NewBar();
  TestPane pane;
  ASSERT_TRUE(pane.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_LEFT, 0xE970));
  CKitOutlookButton button;
  button.m_nID = 0xE100;
  EXPECT_FALSE(button.CanBeDropped(&plain));
  EXPECT_TRUE(button.CanBeDropped(&pane));
  // Through the drag and drop of customization.
  COleDataSource source;
  ASSERT_TRUE(button.PrepareDrag(source));
  COleDataObject data;
  data.Attach(source.GetDataObject(), FALSE);
  g_bKitToolbarCustomizeMode = TRUE;
  EXPECT_EQ(plain.OnDragOver(&data, 0, CPoint(5, 5)), DROPEFFECT_NONE);
  EXPECT_NE(pane.OnDragOver(&data, 0, CPoint(5, 5)), DROPEFFECT_NONE);
  plain.OnDragLeave();
  pane.OnDragLeave();
  g_bKitToolbarCustomizeMode = FALSE;
  // On the pane the button knows it.
  pane.InsertButton(button);
  auto* pOnPane = dynamic_cast<CKitOutlookButton*>(pane.GetButton(0));
  ASSERT_NE(pOnPane, nullptr);
  EXPECT_EQ(pOnPane->GetPane(), &pane);
  pane.DestroyWindow();
}

}  // namespace kitoutlookbutton_test
