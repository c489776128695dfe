// Where a relayout after an edit starts and what it takes from the last layout: the line it
// starts from stands where the last layout put it, above what the edit changed, and the places
// the last layout gave the lines and the frames they hold on to are the ones a whole layout of
// the edited document, or of the file written from it, finds again.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/objecttypeid.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/layout_agreement.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"

namespace layoutstart_test {
namespace {

using painttest::FONT_SONG;

// Edits of documents the random runs met (each file is the run's document before the edit).
struct FileCase {
  const char* name;
  const char* file;
  int nCaret;
  int nAnchor;  // -1: no selection
  void (*edit)(CPelmora& doc);
};

void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class LayoutStartFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(LayoutStartFileTest, TheEditIsLaidOutAsAWholeLayoutOfTheReopenedFile) {
  const FileCase& c = GetParam();
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    CTolvex doc(view.get(), 0, 0, 800, 600);
    CString strError;
    ASSERT_TRUE(OpenDocumentFile(doc, (std::string(TAVERIX_TEST_DATA) + "/layout/" + c.file).c_str(), strError,
                                 DOC_OPEN_ANY_NAME))
        << strError.str();
    view->m_pEngine = &doc;
    doc.SetCurrentArea(&doc);
    EXPECT_LAID_OUT_AS_WHOLE(doc) << "as opened";
    doc.m_nCaret = c.nCaret;
    if (c.nAnchor >= 0) doc.GetTyping().SetEditAnchor(c.nAnchor);
    c.edit(doc);
    EXPECT_LAID_OUT_AS_WHOLE(doc) << "after the edit";
    EXPECT_MODEL_VALID(doc);
    enginetest::ExpectReopensIdentical(doc, c.name);
    view->m_pEngine = nullptr;
  }
  view->DestroyWindow();
}

INSTANTIATE_TEST_SUITE_P(
    RandomRunEdits, LayoutStartFileTest,
    ::testing::Values(
        // A numbered list with a selection from one item's text into the next: typing over it
        // puts the typed text at the start of an item line whose spacing from the line above is
        // not the one its stored top was placed with.
        FileCase{"TypingOverASelectionIntoAListItem", "selection_over_items.svf", 150, 128,
                 [](CPelmora& doc) {
                   for (char ch : std::string("ABC")) doc.OnChar(static_cast<BYTE>(ch), 1, 0);
                 }},
        // A fraction put at the start of a document whose first lines stand beside frames: the
        // lines beside the frames take the fraction's height and break where a whole layout
        // breaks them.
        FileCase{"AFractionAtTheStartOfTextBesideFrames", "wrap.svf", 0, -1,
                 [](CPelmora& doc) { ASSERT_TRUE(BeginInsertObject(&doc, 1001, LAYOUT_INLINE)); }},
        // A script typed over a selection in the text beside frames: the lines after it come up,
        // and one that was broken beside a frame and now stands where the frame no longer
        // reaches is broken again at the full width, not taken with its narrow break as the
        // stored tail.
        FileCase{"ALineComingUpFromBesideAFrame", "script_over_selection.svf", 20, 96,
                 [](CPelmora& doc) {
                   ASSERT_TRUE(BeginInsertObject(&doc, ObjectTypeId::Formula_Label0_RightDn, LAYOUT_INLINE));
                 }}),
    [](const ::testing::TestParamInfo<FileCase>& info) { return std::string(info.param.name); });

// A page break typed at the second position of a line that continues a paragraph: the layout
// starts at the line above (the break may go back onto it), and goes on past the line that
// holds the break, which ends there, although the line above ends where it ended before.
TEST(LayoutStartTest, APageBreakTypedAfterALinesFirstCharacterEndsThatLine) {
  auto view = painttest::MakeView(800, 600);
  ASSERT_TRUE(view);
  {
    std::string paragraph;
    for (int i = 0; i < 40; ++i) paragraph += "wrap ";
    auto doc = painttest::MakeDocument(view.get(), 800, 600, {{paragraph + "\r", FONT_SONG}});
    view->m_pEngine = doc.get();
    doc->SetCurrentArea(doc.get());
    ASSERT_GE(doc->GetLineCount(), 3) << "the paragraph runs over three lines at least";
    doc->m_nCaret = doc->GetLineStart(1) + 1;  // after the second line's first letter
    doc->InsertPageBreak();
    EXPECT_LAID_OUT_AS_WHOLE(*doc) << "after the page break";
    EXPECT_MODEL_VALID(*doc);
    enginetest::ExpectReopensIdentical(*doc, "page_break_second_position");
    view->m_pEngine = nullptr;
  }
  view->DestroyWindow();
}

// A document of twelve paragraphs laid out, with a view.
struct CWrapDocument {
  // The first paragraph's text is given; the others are words beside each other.
  explicit CWrapDocument(const std::string& first = "") {
    view = painttest::MakeView(800, 600);
    std::string paragraph;
    for (int i = 0; i < 6; ++i) paragraph += "文字环绕图形 wrap ";
    std::vector<painttest::CPiece> pieces(12, painttest::CPiece{paragraph + "\r", FONT_SONG});
    if (!first.empty()) pieces[0].text = first + "\r";
    doc = painttest::MakeDocument(view.get(), 800, 600, pieces);
    view->m_pEngine = doc.get();
    doc->SetCurrentArea(doc.get());
    int nWidth = 0, nHeight = 0;
    doc->GetPageGeometry(nWidth, nHeight, rcMargins);
    nTextWidth = nWidth - rcMargins.left - rcMargins.right;
  }
  ~CWrapDocument() {
    view->m_pEngine = nullptr;
    doc.reset();
    view->DestroyWindow();
  }
  std::unique_ptr<painttest::CEngineView> view;
  std::unique_ptr<CPelmora> doc;
  CRect rcMargins;
  int nTextWidth = 0;
};

// A frame over the top of the page, in the middle of the text: the page's first line, one word
// wider than either side of it, finds no room beside it and goes below it; the frame stays
// where it was put. Typed into, the line is laid
// out again from its first place with the frame where it stands, and the file written then
// opens with the frame and the line where they were (the frame hangs on the line from above).
TEST(LayoutStartTest, APagesFirstLineSentBelowAFrameOverThePageTopStaysBelowIt) {
  CWrapDocument w(std::string(60, 'w'));
  CPelmora& doc = *w.doc;
  const int nFirstTop = doc.GetLineTop(0);
  floatframetest::AddPictureFrame(doc, w.rcMargins.left + w.nTextWidth / 2 - 1500, w.rcMargins.top - 100, 3000, 2000,
                                  LAYOUT_WRAP_BOTH);
  doc.LayoutLines(-1000000, 0);
  ASSERT_GT(doc.GetLineTop(0), w.rcMargins.top + 1900) << "the first line goes below the frame";
  const int nBelowFrame = doc.GetLineTop(0);
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "the whole layout";
  doc.m_nCaret = 0;
  doc.OnChar('x', 1, 0);
  EXPECT_EQ(nBelowFrame, doc.GetLineTop(0)) << "typed into, the first line stays below the frame";
  EXPECT_NE(nFirstTop, doc.GetLineTop(0));
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "after typing";
  EXPECT_MODEL_VALID(doc);
  enginetest::ExpectReopensIdentical(doc, "frame_over_page_top");
}

// A frame the text flows around on both sides, beside the page's first line and hanging on it:
// the lines go down its left side and then down its right side from its top. Typed into on the
// right side, the relayout starts at the first line beside the frame, as it stands now (the
// frame's place follows the first line's stored top, not a top of 0).
TEST(LayoutStartTest, TypingBesideTheSecondSideOfAFrameOnTheFirstLineLaysOutBothSides) {
  CWrapDocument w;
  CPelmora& doc = *w.doc;
  floatframetest::AddPictureFrame(doc, w.rcMargins.left + w.nTextWidth / 2 - 1500, w.rcMargins.top, 3000, 6000,
                                  LAYOUT_WRAP_BOTH);
  doc.LayoutLines(-1000000, 0);
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "the whole layout";
  // The lowest line on the frame's right side.
  int nRight = -1;
  for (int i = 0; i < doc.GetLineCount(); ++i)
    if (doc.GetLineWrapWord(i) == 1 && (nRight < 0 || doc.GetLineTop(i) > doc.GetLineTop(nRight))) nRight = i;
  ASSERT_GE(nRight, 0) << "lines stand on both sides of the frame";
  ASSERT_GT(doc.GetLineTop(nRight), w.rcMargins.top + 3500);
  doc.m_nCaret = doc.GetLineStart(nRight) + 2;
  doc.OnChar('x', 1, 0);
  EXPECT_LAID_OUT_AS_WHOLE(doc) << "after typing beside the right side";
  EXPECT_MODEL_VALID(doc);
  enginetest::ExpectReopensIdentical(doc, "frame_both_sides");
}

}  // namespace
}  // namespace layoutstart_test
