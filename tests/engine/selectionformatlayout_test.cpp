// A font or a paragraph format given to a selection of several lines (the font dialog, the
// format bar's size box, the paragraph dialog) breaks every line of the selection again, and
// so does its undo: a short first paragraph whose line ends where it ended before must not end
// the layout while the long paragraph after it, in a bigger font or a wider indent, still
// stands on the old breaks.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/formatting.h"
#include "engine/pelmora.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/model/layout_dump.h"
#include "tests/support/model/model_invariants.h"

namespace selectionformatlayout_test {
namespace {

using painttest::FONT_SONG;

const char* const kLongParagraph =
    "春天来了，桃花开了，燕子从南方飞回来了，大雁排着整齐的队伍向北方飞去，田野里到处是忙着春耕的农民。"
    "夏天到了，荷花开了，青蛙在池塘里唱歌，小朋友们在树荫下乘凉。";

struct Case {
  const char* name;
  void (*apply)(CPelmora& doc);
  bool bMoreLines;  // the long paragraph takes more lines
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

void FontDialog(CPelmora& doc) {
  enginetest::ScriptedDialogs dialogs;
  dialogs.font = [](CFontDescr& f) {
    f.m_nSize = 420;
    return TRUE;
  };
  doc.OnFontDialog();
  ASSERT_EQ(1, dialogs.nRuns);
}

void ParagraphDialog(CPelmora& doc) {
  enginetest::ScriptedDialogs dialogs;
  dialogs.paragraph = [](CParaDescr& p) {
    p.m_nLeftIndent = 3000;
    return TRUE;
  };
  doc.OnParagraphDialog();
}

void SizeBox(CPelmora& doc) { ApplyCharFormatChange(doc, FONT_ATTR_SIZE, nullptr, 420, 0, 0, 0); }

class SelectionFormatLayout : public ::testing::TestWithParam<Case> {};

TEST_P(SelectionFormatLayout, EveryLineOfTheSelectionIsBrokenAgain) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    auto doc = painttest::MakeDocument(view.get(), 800, 600,
                                       {{"一\r", FONT_SONG}, {std::string(kLongParagraph) + "\r", FONT_SONG}});
    doc->SetCurrentArea(doc.get());
    const int nLinesBefore = doc->GetLineCount();
    const std::string layoutBefore = testsupport::DumpLayout(*doc);
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = doc->GetTextLength() - 1;
    GetParam().apply(*doc);
    if (GetParam().bMoreLines) {
      EXPECT_GT(doc->GetLineCount(), nLinesBefore) << "the long paragraph takes more lines";
    }
    EXPECT_LAID_OUT_AS_WHOLE(*doc);
    enginetest::ExpectUndoAndRedoLaidOutAsWhole(*doc, layoutBefore);
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "selection_format");
  }
  view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionFormatLayout,
                         ::testing::Values(Case{"FontDialog", FontDialog, true}, Case{"SizeBox", SizeBox, true},
                                           Case{"ParagraphDialog", ParagraphDialog, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selectionformatlayout_test
