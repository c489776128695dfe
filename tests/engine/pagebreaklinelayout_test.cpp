// A page break typed just after a paragraph's end stands on that paragraph's last line. Text
// typed between the two starts a line of its own that ends with the break; when that text goes
// again (undone, or deleted with Backspace or Delete), the break goes back onto the paragraph's
// line, as a whole layout of the edited document puts it, not onto a line of its own.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/pelmora.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace pagebreaklinelayout_test {
namespace {

using painttest::FONT_SONG;

struct Case {
  const char* name;
  void (*takeBack)(CPelmora& doc);
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PageBreakLineLayout : public ::testing::TestWithParam<Case> {};

TEST_P(PageBreakLineLayout, TheBreakGoesBackOntoTheParagraphsLineWhenTheTextBetweenGoes) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    auto doc = painttest::MakeDocument(view.get(), 800, 600, {{"一二\r\f", FONT_SONG}, {"三四\r", FONT_SONG}});
    view->m_pEngine = doc.get();
    doc->SetCurrentArea(doc.get());
    const int nLinesBefore = doc->GetLineCount();
    ASSERT_EQ(2, nLinesBefore) << "the break stands on the first paragraph's line";
    doc->m_nCaret = 5;  // between the paragraph's end and the break
    doc->OnChar('x', 1, 0);
    ASSERT_EQ(std::string("一二\rx\f三四\r"), std::string(doc->m_strText.str()));
    EXPECT_EQ(3, doc->GetLineCount()) << "the typed text ends with the break on a line of its own";
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "after typing";
    GetParam().takeBack(*doc);
    ASSERT_EQ(std::string("一二\r\f三四\r"), std::string(doc->m_strText.str()));
    EXPECT_EQ(nLinesBefore, doc->GetLineCount());
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "after " << GetParam().name;
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "pagebreak_line");
    view->m_pEngine = nullptr;
  }
  view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    TakenBack, PageBreakLineLayout,
    ::testing::Values(Case{"undo", [](CPelmora& doc) { doc.UndoLastGroup(); }},
                      Case{"Backspace", [](CPelmora& doc) { doc.OnChar(VK_BACK, 1, 0); }},
                      Case{"Delete", [](CPelmora& doc) {
                             doc.m_nCaret = 5;
                             doc.OnKeyDown(VK_DELETE, 1, 0);
                           }}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pagebreaklinelayout_test
