// A text, drawing or table frame placed by a click (the insertion command, then a click or a
// double click on the page, without a drag that sizes it): its text is laid out as it will be
// when the document is opened again, not left in the state a new area starts in.
#include <string>

#include "engine/inserttables.h"
#include "model/objecttypeid.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace placedframe_test {
namespace {

using namespace mousetest;

TEST_F(MouseTest, AFramePlacedByAClickHasItsTextLaidOutAsTheReopenedFileHasIt) {
  struct Case {
    LONG nType;
    const char* pszName;
    bool bDoubleClick;
  } cases[] = {
      {ObjectTypeId::Geometry_Graphbox, "drawing frame, click", false},
      {ObjectTypeId::Geometry_Graphbox, "drawing frame, double click", true},
      {ObjectTypeId::Geometry_Textbox, "text frame, click", false},
      {ObjectTypeId::Geometry_Textbox, "text frame, double click", true},
  };
  bool bFirst = true;
  for (const Case& c : cases) {
    if (!bFirst) Fresh();
    bFirst = false;
    SetText("placed frames\r");
    ASSERT_TRUE(BeginInsertObject(&E(), c.nType, LAYOUT_IN_FRONT)) << c.pszName;
    ASSERT_NE(nullptr, E().GetSelection().GetPending()) << c.pszName;
    const CPoint at = ClientOf(CPoint(5000, 6000));
    if (c.bDoubleClick) {
      Click(at);
      E().OnLButtonDblClk(MK_LBUTTON, at);
      E().OnLButtonUp(0, at);
    } else {
      Click(at);
    }
    ASSERT_EQ(nullptr, E().GetSelection().GetPending()) << c.pszName << ": placed";
    EXPECT_LAID_OUT_AS_WHOLE(E()) << c.pszName;
    EXPECT_MODEL_VALID(E()) << c.pszName;
    enginetest::ExpectReopensIdentical(E(), "placed_frame");
  }
}

}  // namespace
}  // namespace placedframe_test
