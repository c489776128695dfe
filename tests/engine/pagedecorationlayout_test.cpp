// A footer box placed in the bottom margin of the first page stays in that margin whatever the
// body text does: a bigger title moves the lines below it, not the page's decorations, and the
// file reopens with the box where it stands.
#include <gtest/gtest.h>

#include <string>

#include "engine/formatting.h"
#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "objects/geometry/headerfooterbox.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/layout_dump.h"
#include "tests/support/model/model_invariants.h"

namespace pagedecorationlayout_test {
namespace {

class PageDecorationLayoutTest : public mousetest::MouseTest {
 protected:
  static std::string Frame(const CDrawObject& object) {
    CRect rc;
    object.GetRect(rc);
    return std::to_string(rc.left) + " " + std::to_string(rc.top) + " " + std::to_string(rc.right) + " " +
           std::to_string(rc.bottom);
  }
  void Type(const std::string& s) {
    for (char c : s) E().GetCaret().GetCurArea()->OnChar(static_cast<BYTE>(c));
  }
  CDrawObject_Geometry_HeaderFooterBox* Footer() {
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (auto* p = dynamic_cast<CDrawObject_Geometry_HeaderFooterBox*>(E().m_arrFrontObjects[i])) return p;
    return nullptr;
  }
};

TEST_F(PageDecorationLayoutTest, AFooterBoxStaysInTheBottomMarginWhenTheTitleGrows) {
  std::string text = "Physics paper\r";
  for (int i = 1; i < 40; ++i) text += "Line " + std::to_string(i) + " of the paper\r";
  SetText(text);
  int nPageWidth = 0, nPageHeight = 0;
  CRect rcMargins;
  E().GetPageGeometry(nPageWidth, nPageHeight, rcMargins);
  ASSERT_GT(rcMargins.bottom, 800);

  // The footer box: placed by a click in the bottom margin of page 1, "第 [page] 页", centred.
  OnConstructionCommand(&E(), 40905);
  Click(ClientOf(CPoint(nPageWidth / 2 - 1500, nPageHeight - rcMargins.bottom + 200)));
  CDrawObject_Geometry_HeaderFooterBox* pFooter = Footer();
  ASSERT_NE(pFooter, nullptr);
  ASSERT_EQ(E().GetCaret().GetCurArea(), pFooter->GetArea()) << "the new box takes the typing";
  Type("第 ");
  {
    enginetest::ScriptedDialogs dialogs;
    dialogs.pageNumber = [](CDrawObject*) { return TRUE; };
    E().OnInsertPageNumber();
  }
  Type(" 页");
  AlignSelectedParagraphs(E(), 1);
  E().OnKeyDown(VK_ESCAPE, 1, 0);
  E().GetSelection().SetSelected(nullptr);
  E().SetCurrentArea(&E());
  CRect rcPlaced;
  pFooter->GetRect(rcPlaced);
  const std::string placed = Frame(*pFooter);
  ASSERT_GE(rcPlaced.top, nPageHeight - rcMargins.bottom) << "placed in the bottom margin";
  ASSERT_LT(rcPlaced.top, nPageHeight);
  EXPECT_LAID_OUT_AS_WHOLE(E());

  // The title, centred, then set to a bigger size (小二, 18 pt).
  E().m_nCaret = 0;
  AlignSelectedParagraphs(E(), 1);
  EXPECT_EQ(placed, Frame(*pFooter)) << "the title centred";
  const std::string layoutBefore = testsupport::DumpLayout(E());
  E().GetTyping().SetEditAnchor(0);
  E().m_nCaret = (LONG)text.find('\r');
  ApplyCharFormatChange(E(), FONT_ATTR_SIZE, nullptr, 360, 0, 0, 0);
  E().GetTyping().SetEditAnchor(-1);
  EXPECT_EQ(placed, Frame(*pFooter)) << "the footer stays where it was placed";
  EXPECT_LAID_OUT_AS_WHOLE(E());

  enginetest::ExpectUndoAndRedoLaidOutAsWhole(E(), layoutBefore);
  EXPECT_EQ(placed, Frame(*pFooter)) << "undone and done again";

  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "footer_box_stays");
}

}  // namespace
}  // namespace pagedecorationlayout_test
