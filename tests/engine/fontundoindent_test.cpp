// A face given to indented paragraphs and taken back by the undo: the undo puts the text back
// under the runs of the deleted selection before it puts back the runs, so every paragraph's
// first line must be broken again with its first-line indent; the page after the undo is the
// page before the face was given, and the file reopens to it.
#include <gtest/gtest.h>

#include <string>

#include "engine/formatting.h"
#include "engine/pelmora.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/layout_dump.h"
#include "tests/support/model/model_invariants.h"

namespace fontundoindent_test {
namespace {

using painttest::FONT_SONG;

// Three paragraphs of a worksheet with an 8 mm first-line indent, and a last one without.
const char* const kParagraphs[] = {
    "Read the passage below and answer the questions. Tom lives in a small town near the sea, and every "
    "morning he walks to school along the beach with his little sister.\r",
    "On Saturdays the children help their father in the garden behind the house, where he grows tomatoes, "
    "beans and potatoes for the whole family.\r",
    "In the evening they sit together in the kitchen and read their books.\r",
    "Answers:\r",
};

TEST(FontUndoIndent, UndoOfAFaceGivesBackTheIndentedPage) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    auto doc = painttest::MakeDocument(view.get(), 800, 600,
                                       {{kParagraphs[0], FONT_SONG},
                                        {kParagraphs[1], FONT_SONG},
                                        {kParagraphs[2], FONT_SONG},
                                        {kParagraphs[3], FONT_SONG}},
                                       {{2, 1}, {3, 0}});
    auto* pIndented = new CParaDescr(*doc->GetStyles().Paras()[0]);
    pIndented->m_nFirstIndent = 800;  // 8 mm
    doc->GetStyles().Paras().Add(pIndented);
    doc->LayoutLines(-1000000, 0);
    doc->SetCurrentArea(doc.get());
    ASSERT_GE(doc->GetLineCount(), 6);
    EXPECT_LAID_OUT_AS_WHOLE(*doc);
    const std::string layoutBefore = testsupport::DumpLayout(*doc);

    // The three indented paragraphs selected, their ends included; the face box's face.
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = (LONG)(std::string(kParagraphs[0]) + kParagraphs[1] + kParagraphs[2]).size();
    ApplyCharFormatChange(*doc, FONT_ATTR_FACE, "Times New Roman", 0, 0, 0, 0);
    EXPECT_NE(layoutBefore, testsupport::DumpLayout(*doc)) << "the face breaks the lines elsewhere";
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "the face given";

    enginetest::ExpectUndoAndRedoLaidOutAsWhole(*doc, layoutBefore);
    doc->UndoLastGroup();
    EXPECT_EQ(layoutBefore, testsupport::DumpLayout(*doc)) << "undone again";
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "undone again";

    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "font_undo_indent");
  }
  view->DestroyWindow();
}

}  // namespace
}  // namespace fontundoindent_test
