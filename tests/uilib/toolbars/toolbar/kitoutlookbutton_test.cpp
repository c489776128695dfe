// The Outlook button: a caption that fits is centred under the image, one wider than the pane
// ends in an ellipsis; it can be dropped on an Outlook bar pane but not on an ordinary toolbar.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/gdi/afxgdi.h"
#include "platform/win/headless.h"
#include "toolbar_fixture.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/base/kitvm_xp.h"
#include "uilib/toolbars/toolbar/kitoutlookbutton.h"

namespace kitoutlookbutton_test {

using namespace tbtest;

namespace {

class TestPane : public CKitOutlookBarPane {
 public:
  void PostNcDestroy() override {}
};

// The columns of the rectangle that hold text-coloured pixels, after the button drew itself on
// the pane's ground.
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
  const COLORREF clrGround = KitGlobalData().colorBtnShadow;
  dc.FillSolidRect(CRect(0, 0, rect.Width(), rect.Height()), clrGround);
  CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);
  button.OnCalculateSize(&dc, CSize(rect.Width(), 32), FALSE);
  button.OnDraw(&dc, CRect(0, 0, rect.Width(), rect.Height()), nullptr, FALSE, FALSE, FALSE, TRUE, TRUE);
  Ink ink;
  for (int y = 0; y < rect.Height(); ++y)
    for (int x = 0; x < rect.Width(); ++x)
      if (dc.GetPixel(x, y) != clrGround) {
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

// On a vertical pane without images, a button of text alone is as wide as the column it is
// given, never narrower than its caption; a button with an image stays as wide as its caption.
TEST_F(ToolbarTest, ATextOnlyOutlookButtonTakesTheColumnsWidth) {
  CClientDC dcScreen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);
  struct Case {
    const char* caption;
    int cxColumn;
    int iImage;
  } cases[] = {{"常规", 96, -1}, {"Mail", 150, -1}, {"Mail", 40, -1}, {"常规", 96, 0}, {"Mail", 150, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.caption) + " in " + std::to_string(c.cxColumn) + (c.iImage < 0 ? ", text" : ", image"));
    CKitOutlookButton button;
    button.m_bText = TRUE;
    button.m_strText = c.caption;
    button.SetImage(c.iImage);
    const CSize sizeCaption = dc.GetTextExtent(c.caption);
    ASSERT_LT(sizeCaption.cx, c.cxColumn - dc.GetTextExtent("   ").cx) << "one line for this test";
    const CSize size = button.OnCalculateSize(&dc, CSize(c.cxColumn, 0), FALSE);
    EXPECT_EQ(size.cy, sizeCaption.cy + 10);
    EXPECT_GE(size.cx, sizeCaption.cx);
    if (c.iImage < 0)
      EXPECT_EQ(size.cx, c.cxColumn);
    else
      EXPECT_EQ(size.cx, std::max<int>(sizeCaption.cx, 4));
    EXPECT_TRUE(button.IsWholeText());
  }
  dc.SelectObject(pOldFont);
}

// A checked or highlighted button of text alone shows its state round the whole button, not
// round an image area it does not have.
TEST_F(ToolbarTest, ATextOnlyOutlookButtonShowsItsStateRoundTheWholeButton) {
  CClientDC dcScreen(nullptr);
  CDC dc;
  dc.CreateCompatibleDC(&dcScreen);
  const CRect rect(0, 0, 96, 40);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&dcScreen, rect.Width(), rect.Height());
  CBitmap* pOld = dc.SelectObject(&bmp);
  CKitOutlookButton button;
  button.m_bText = TRUE;
  button.m_strText = "常规";
  button.OnCalculateSize(&dc, rect.Size(), FALSE);
  // The pixels on the button's edges that are not the background.
  auto EdgeInk = [&](UINT nStyle, BOOL bHighlight) {
    dc.FillSolidRect(rect, RGB(255, 255, 255));
    button.m_nStyle = nStyle;
    button.OnDraw(&dc, rect, nullptr, FALSE, FALSE, bHighlight, TRUE, TRUE);
    int n = 0;
    for (int x = 0; x < rect.Width(); ++x)
      n += (dc.GetPixel(x, 0) != RGB(255, 255, 255)) + (dc.GetPixel(x, rect.bottom - 1) != RGB(255, 255, 255));
    for (int y = 0; y < rect.Height(); ++y)
      n += (dc.GetPixel(0, y) != RGB(255, 255, 255)) + (dc.GetPixel(rect.right - 1, y) != RGB(255, 255, 255));
    return n;
  };
  for (CRuntimeClass* pLook : {(CRuntimeClass*)nullptr, RUNTIME_CLASS(CKitVisualManager2003)}) {
    SCOPED_TRACE(pLook == nullptr ? "base look" : "2003 look");
    CKitVisualManager::SetDefaultManager(pLook);
    EXPECT_EQ(EdgeInk(0, FALSE), 0) << "a plain button draws no frame";
    EXPECT_GT(EdgeInk(KIT_TBBS_CHECKED, FALSE), rect.Width()) << "checked";
    EXPECT_GT(EdgeInk(0, TRUE), rect.Width()) << "highlighted";
  }
  CKitVisualManager::SetDefaultManager(nullptr);
  dc.SelectObject(pOld);
}

// Every look gives an Outlook button's caption the colour it gives Outlook buttons, not an
// ordinary toolbar button's: the base look writes it in the bar's window colour on the pane's dark
// ground, the Office XP look and those built on it in the bar's text colour, a highlighted or
// checked one as a plain one; disabled captions and high contrast have their own colours.
TEST_F(ToolbarTest, EveryLookColoursAnOutlookButtonsCaptionAsItsOwn) {
  enum { kPlain = 0, kChecked = 1, kHot = 2 };
  struct Look {
    const char* name;
    CRuntimeClass* pClass;
    bool bXP;
  } looks[] = {{"base", nullptr, false},
               {"Office XP", RUNTIME_CLASS(CKitVisualManagerXP), true},
               {"Office 2003", RUNTIME_CLASS(CKitVisualManager2003), true},
               {"VS2005", RUNTIME_CLASS(CKitVisualManagerVS2005), true}};
  // The colours are the global data's, read once the look has set them.
  using Colour = COLORREF CKitGlobalData::*;
  struct Case {
    const char* name;
    UINT nStyle;
    int nState;
    bool bHighContrast;
    Colour base, xp;
  } cases[] = {
      {"plain", 0, kPlain, false, &CKitGlobalData::colorBarWindow, &CKitGlobalData::colorBarText},
      {"highlighted", 0, kHot, false, &CKitGlobalData::colorBarWindow, &CKitGlobalData::colorBarText},
      {"checked", KIT_TBBS_CHECKED, kChecked, false, &CKitGlobalData::colorBarWindow, &CKitGlobalData::colorBarText},
      {"checked and highlighted", KIT_TBBS_CHECKED, kHot, false, &CKitGlobalData::colorBarWindow,
       &CKitGlobalData::colorBarText},
      {"disabled", KIT_TBBS_DISABLED, kPlain, false, &CKitGlobalData::colorBtnFace, &CKitGlobalData::colorGrayText},
      {"high contrast", 0, kPlain, true, &CKitGlobalData::colorWindowText, &CKitGlobalData::colorWindowText},
      {"high contrast, disabled", KIT_TBBS_DISABLED, kPlain, true, &CKitGlobalData::colorGrayText,
       &CKitGlobalData::colorWindowText},
  };
  CKitOutlookButton button;
  button.m_bText = TRUE;
  button.m_strText = "Mail";
  for (const Look& look : looks) {
    CKitVisualManager::SetDefaultManager(look.pClass);
    CKitVisualManager* pLook = CKitVisualManager::GetInstance();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(look.name) + " look, " + c.name);
      button.m_nStyle = c.nStyle;
      const BOOL bSaved = g_KitGlobalData.isBlackHighContrast;
      g_KitGlobalData.isBlackHighContrast = c.bHighContrast;
      const COLORREF clr = pLook->GetToolbarButtonTextColor(&button, c.nState);
      g_KitGlobalData.isBlackHighContrast = bSaved;
      EXPECT_EQ(clr, g_KitGlobalData.*(look.bXP ? c.xp : c.base));
    }
  }
  CKitVisualManager::SetDefaultManager(nullptr);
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
