// A frame the text flows around, placed at the page's top margin beside the first line (as a
// paste puts one where it was copied from): the first line stays where a page's first line
// stands, the top margin and the spacing above it, and the frame hangs on it there; a layout
// from that line gives what a whole layout of the document gives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/pelmora.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace topmarginframe_test {
namespace {

TEST(TopMarginFrameLayoutTest, AFrameAtTheTopMarginLeavesThePagesFirstLineWhereItStands) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  std::vector<painttest::CPiece> pieces = {{"文字环绕 wrap\r", painttest::FONT_SONG},
                                           {"第二段文字\r", painttest::FONT_SONG}};
  auto doc = painttest::MakeDocument(view.get(), 800, 600, pieces);
  view->m_pEngine = doc.get();
  doc->LayoutLines(-1000000, 0);
  int nWidth = 0, nHeight = 0;
  CRect rcMargins;
  doc->GetPageGeometry(nWidth, nHeight, rcMargins);
  const int nFirstTop = doc->GetLineTop(0);
  ASSERT_GT(nFirstTop, rcMargins.top);

  // A frame the first line passes beside, and one with text on its right only, its top at the
  // margin, joining its band: the band reaches above the first line.
  floatframetest::AddPictureFrame(*doc, 6000, nFirstTop + 400, 3000, 2000, LAYOUT_WRAP_BOTH);
  doc->LayoutLines(-1000000, 0);
  ASSERT_EQ(nFirstTop, doc->GetLineTop(0));
  floatframetest::AddPictureFrame(*doc, 0, rcMargins.top, 4000, 1500, LAYOUT_WRAP_RIGHT);
  doc->LayoutLines(0, 0);
  EXPECT_EQ(nFirstTop, doc->GetLineTop(0)) << "the page's first line keeps its place below the margin";
  EXPECT_LAID_OUT_AS_WHOLE(*doc);
  EXPECT_MODEL_VALID(*doc);
  enginetest::ExpectReopensIdentical(*doc, "topmargin_frame");
  view->m_pEngine = nullptr;
  doc.reset();
  view->DestroyWindow();
}

}  // namespace
}  // namespace topmarginframe_test
