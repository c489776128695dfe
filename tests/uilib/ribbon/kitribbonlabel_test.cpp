// Ribbon labels and separators: the wrap search of a multi-line label, labels that never run
// a command, separators that keep their size and are skipped by keyboard navigation.
#include <gtest/gtest.h>

#include "platform/gdi/text.h"
#include "ribbon_fixture.h"
#include "uilib/ribbon/kitribbonlabel.h"
#include "uilib/ribbon/kitribbonseparator.h"

namespace kitribbonlabel_test {

using namespace ribbontest;

TEST_F(RibbonTest, AMultiLineLabelTakesTheNarrowestWidthThatFitsTwoLargeImages) {
  CClientDC dc(&bar);
  CFont* pOld = dc.SelectObject(&g_KitGlobalData.fontRegular);
  for (const char* text : {"多行的标签文字在大图像旁边换行", "A label that wraps beside large images"}) {
    CKitRibbonLabel label(text, TRUE);
    label.SetParentCategory(category);
    label.OnCalcTextSize(&dc);
    const CSize size = label.GetTextSize();
    EXPECT_LE(size.cy, 64) << text;
    EXPECT_GE(size.cx, size.cy) << text;
    // The try 10 pixels narrower than the one that fitted does not fit.
    int nTry = 10;
    for (; nTry < 190; nTry += 10) {
      CRect rect(0, 0, nTry, 10000);
      dc.DrawText(text, -1, rect, DT_CALCRECT | DT_WORDBREAK);
      if (rect.Height() <= 64 && rect.Width() >= rect.Height()) break;
    }
    EXPECT_LE(size.cx, nTry) << text;
    if (nTry > 10) {
      CRect narrower(0, 0, nTry - 10, 10000);
      dc.DrawText(text, -1, narrower, DT_CALCRECT | DT_WORDBREAK);
      EXPECT_TRUE(narrower.Height() > 64 || narrower.Width() < narrower.Height()) << text;
    }
    // Its size adds the margins 2 x 4; it is never shrunk.
    EXPECT_EQ(label.GetSize(&dc), CSize(size.cx + 4, size.cy + 8)) << text;
    EXPECT_FALSE(label.CanBeCompacted());
  }
  // A text that no width fits (never as wide as high) keeps the measure of the last try.
  CKitRibbonLabel tiny("短", TRUE);
  tiny.SetParentCategory(category);
  tiny.OnCalcTextSize(&dc);
  CRect last(0, 0, 190, 10000);
  dc.DrawText("短", -1, last, DT_CALCRECT | DT_WORDBREAK);
  EXPECT_EQ(tiny.GetTextSize(), last.Size());
  // Without large images a multi-line label measures nothing.
  CKitRibbonLabel loose("Loose label", TRUE);
  loose.OnCalcTextSize(&dc);
  EXPECT_EQ(loose.GetTextSize(), CSize(0, 0));
  dc.SelectObject(pOld);
}

TEST_F(RibbonTest, ALabelRunsNothing) {
  auto* pLabel = Add(new CKitRibbonLabel("Caption"));
  pLabel->SetID(47060);
  EXPECT_FALSE(pLabel->HasValidCommand());
  EXPECT_FALSE(pLabel->IsTabStop());
  CPoint pt = pLabel->m_rect.CenterPoint();
  bar.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  EXPECT_TRUE(Records().empty());
}

TEST(RibbonSeparator, KeepsItsSizeAndIsNoTabStop) {
  for (BOOL horizontal : {FALSE, TRUE}) {
    CKitRibbonSeparator separator(horizontal);
    EXPECT_EQ(separator.GetRegularSize(nullptr), CSize(4, 4));
    EXPECT_EQ(separator.GetSize(nullptr), CSize(4, 4));
    EXPECT_TRUE(separator.IsSeparator());
    EXPECT_FALSE(separator.IsTabStop());
    CKitRibbonSeparator copy;
    copy.CopyFrom(separator);
    EXPECT_EQ(copy.IsHorizontal(), horizontal);
  }
  // Made from its class record: vertical.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CKitRibbonSeparator)->CreateObject());
  auto* pMade = dynamic_cast<CKitRibbonSeparator*>(made.get());
  ASSERT_NE(pMade, nullptr);
  EXPECT_FALSE(pMade->IsHorizontal());
}

}  // namespace kitribbonlabel_test
