// A keystroke that makes a line taller beside frames the text flows around: the first line
// grows into the band of a frame just below it and is broken beside it, and the text after it
// moves down, taking along a second frame that hangs on one of its lines. The lines beside the
// first frame end where the second frame now stands, as a whole layout of the edited document
// has them, not where it stood before the keystroke. Its undo puts both frames back where they
// stood before the keystroke, and the layout with them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/pelmora.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/layout_dump.h"
#include "tests/support/model/model_invariants.h"

namespace wrapblocklayout_test {
namespace {

// The Greek capital Gamma of the symbol palette: taller than the body text's line.
constexpr UINT ID_GREEK_GAMMA = 37731;

// The distance from the first frame's top down to the second frame's top.
class WrapBlockLayoutTest : public ::testing::TestWithParam<int> {};

TEST_P(WrapBlockLayoutTest, ALineGrownBesideAFrameMeetsTheFrameBelowWhereItNowStands) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  std::string paragraph;
  for (int i = 0; i < 6; ++i) paragraph += "文字环绕图形 wrap ";
  std::vector<painttest::CPiece> pieces(12, painttest::CPiece{paragraph + "\r", painttest::FONT_SONG});
  auto doc = painttest::MakeDocument(view.get(), 800, 600, pieces);
  view->m_pEngine = doc.get();
  doc->LayoutLines(-1000000, 0);
  // Both frames hang on the second line; the first line passes above the first frame.
  floatframetest::AddPictureFrame(*doc, 6000, 3000, 3000, 2000, LAYOUT_WRAP_BOTH);
  floatframetest::AddPictureFrame(*doc, 11000, 3000 + GetParam(), 3000, 2500, LAYOUT_WRAP_LEFT);
  doc->LayoutLines(-1000000, 0);
  ASSERT_EQ(0, doc->GetLineWrapWord(0));
  const int nLinesBefore = doc->GetLineCount();
  const std::string layoutBefore = testsupport::DumpLayout(*doc);

  doc->SetCurrentArea(doc.get());
  doc->m_nCaret = 20;
  ASSERT_TRUE(doc->InsertSymbol(ID_GREEK_GAMMA));
  ASSERT_NE(nLinesBefore, doc->GetLineCount()) << "the grown first line is broken beside the frame";
  EXPECT_LAID_OUT_AS_WHOLE(*doc) << "after the keystroke";
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectUndoAndRedoLaidOutAsWhole(*doc, layoutBefore);
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*doc, "wrapblock_keystroke");
  view->m_pEngine = nullptr;
  doc.reset();
  view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(SecondFrameBelow, WrapBlockLayoutTest, ::testing::Values(2100, 2400, 2600));

}  // namespace
}  // namespace wrapblocklayout_test
