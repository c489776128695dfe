// A font given to a selection of several lines (the font dialog, the format bar's size box)
// breaks every line of the selection again: a short first paragraph whose line ends where it
// ended before must not end the layout while the long paragraph after it, now in a bigger
// font, still stands on the old breaks.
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
#include "tests/support/model/model_invariants.h"

namespace selectionfontlayout_test {
namespace {

using painttest::FONT_SONG;

const char* const kLongParagraph =
    "春天来了，桃花开了，燕子从南方飞回来了，大雁排着整齐的队伍向北方飞去，田野里到处是忙着春耕的农民。"
    "夏天到了，荷花开了，青蛙在池塘里唱歌，小朋友们在树荫下乘凉。";

struct Case {
  const char* name;
  void (*apply)(CPelmora& doc);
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

void SizeBox(CPelmora& doc) { ApplyCharFormatChange(doc, FONT_ATTR_SIZE, nullptr, 420, 0, 0, 0); }

class SelectionFontLayout : public ::testing::TestWithParam<Case> {};

TEST_P(SelectionFontLayout, EveryLineOfTheSelectionIsBrokenAgain) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    auto doc = painttest::MakeDocument(view.get(), 800, 600,
                                       {{"一\r", FONT_SONG}, {std::string(kLongParagraph) + "\r", FONT_SONG}});
    doc->SetCurrentArea(doc.get());
    const int nLinesBefore = doc->GetLineCount();
    doc->GetTyping().SetEditAnchor(0);
    doc->m_nCaret = doc->GetTextLength() - 1;
    GetParam().apply(*doc);
    EXPECT_GT(doc->GetLineCount(), nLinesBefore) << "the long paragraph takes more lines in the bigger font";
    EXPECT_LAID_OUT_AS_WHOLE(*doc);
    doc->UndoLastGroup();
    EXPECT_EQ(nLinesBefore, doc->GetLineCount());
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "undone";
    doc->RedoNextGroup();
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "done again";
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "selection_font");
  }
  view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(Commands, SelectionFontLayout,
                         ::testing::Values(Case{"FontDialog", FontDialog}, Case{"SizeBox", SizeBox}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace selectionfontlayout_test
