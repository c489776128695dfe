// Area mouse handling: points to positions through lines and pages, caret placement by clicks,
// drag selection and the empty drag.
#include <gtest/gtest.h>

#include "tests/support/model/areaedit_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace areamouse_test {

using namespace areaedit_testing;

namespace {

class AreaMouseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc.SetText("abcdef\rxyz\rlast");
    doc.Layout();
    ASSERT_EQ(doc.GetLineCount(), 3);
  }
  void TearDown() override { EXPECT_MODEL_VALID(doc); }
  // Canvas point at the caret point of a position, shifted by dx pixels, in the middle of its
  // line.
  CPoint PointAt(int nPos, int dx = 0) const {
    CPoint pt;
    int nLine = 0;
    doc.PositionToPoint(pt, nPos, &nLine, TRUE);
    CRect rc;
    doc.GetLineRect(nLine, rc);
    return CPoint(doc.HimetricToPixels(pt.x) + dx, doc.HimetricToPixels((rc.top + rc.bottom) / 2));
  }
  int CharWidth(int nPos) const {
    return PointAt(nPos + 1).x - PointAt(nPos).x;
  }
  void Click(CPoint pt) {
    doc.m_bButtonDown = TRUE;
    doc.OnLButtonDown(pt.x, pt.y);
  }
  void Release(CPoint pt) {
    doc.OnLButtonUp(pt.x, pt.y);
    doc.m_bButtonDown = FALSE;
  }
  CEditDoc doc;
};

}  // namespace

TEST_F(AreaMouseTest, ClickRightOfTheTextPutsTheCaretAtTheLineEnd) {
  Click(PointAt(6, 200));
  EXPECT_EQ(doc.m_nCaret, 6);
  EXPECT_EQ(doc.Current(), &doc);
  Click(PointAt(10, 50));
  EXPECT_EQ(doc.m_nCaret, 10);
}

TEST_F(AreaMouseTest, ClickPastTheMiddleOfACharacterPlacesTheCaretAfterIt) {
  const int w = CharWidth(2);
  ASSERT_GT(w, 3);
  Click(PointAt(2, w / 2 + 1));
  EXPECT_EQ(doc.m_nCaret, 3);
  Click(PointAt(2, w / 2 - 1));
  EXPECT_EQ(doc.m_nCaret, 2);
  Click(PointAt(0, -30));  // left of the text
  EXPECT_EQ(doc.m_nCaret, 0);
}

TEST_F(AreaMouseTest, ClickBelowTheLastLineStaysOnTheLastLine) {
  CPoint pt = PointAt(13);
  pt.y += 400;
  Click(pt);
  EXPECT_EQ(doc.LineFromPosition(doc.m_nCaret), 2);
  EXPECT_EQ(doc.m_nCaret, 13);
}

TEST_F(AreaMouseTest, PressAndReleaseWithoutMovingLeavesNoSelection) {
  const CPoint pt = PointAt(3);
  Click(pt);
  EXPECT_EQ(doc.m_nAnchor, 3);  // the anchor waits for a drag
  doc.OnMouseMove(pt.x, pt.y);
  Release(pt);
  EXPECT_EQ(doc.m_nAnchor, -1);
  EXPECT_EQ(doc.m_nCaret, 3);
  EXPECT_EQ(doc.m_nMovedOffTable, 1);
}

TEST_F(AreaMouseTest, DragExtendsTheSelectionAcrossLines) {
  Click(PointAt(1));
  const CPoint to = PointAt(9);
  doc.OnMouseMove(to.x, to.y);
  Release(to);
  EXPECT_EQ(doc.m_nAnchor, 1);
  EXPECT_EQ(doc.m_nCaret, 9);
  // Moving without the button does nothing.
  doc.OnMouseMove(PointAt(4).x, PointAt(4).y);
  EXPECT_EQ(doc.m_nCaret, 9);
}

TEST_F(AreaMouseTest, PositionFromPointOnlyConsidersTheClickedPage) {
  // A page break puts "xyz" on page 2; a point in page 2's range of y finds its lines only.
  doc.SetText("abc\x0Cxyz");
  doc.Layout();
  ASSERT_GE(doc.GetPageCount(), 2);
  int nFirst = 0;
  int nEnd = 0;
  doc.GetPageLineRange(1, nFirst, nEnd);
  ASSERT_LT(nFirst, nEnd);
  CRect rc;
  doc.GetLineRect(nFirst, rc);
  CPoint pt(doc.HimetricToPixels(rc.left) + 2000, doc.HimetricToPixels(rc.top) + 2);
  int nLine = -1;
  const int nPos = doc.PositionFromPoint(pt, &nLine);
  EXPECT_EQ(nLine, nFirst);
  EXPECT_EQ(nPos, 7);
}

TEST_F(AreaMouseTest, ClickOnAnEmbeddedAreaMakesItCurrentAndMarksThePlaceholder) {
  doc.SetText("ab");
  CSlotBox* pBox = doc.InsertSlotBox(1);
  doc.Layout();
  doc.m_nCaret = 0;
  CRect rc;
  pBox->GetRect(rc);
  doc.DocRectToCanvas(rc);
  Click(rc.CenterPoint());
  EXPECT_EQ(doc.Current(), &pBox->m_slot);
  EXPECT_EQ(doc.m_nCaret, 1);
}

}  // namespace areamouse_test
