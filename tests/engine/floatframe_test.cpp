// Floating text frames, boxes and header and footer boxes in a document: margins as stored,
// the smallest text width, the dashed placeholder border, copies, damaged frame bodies, the
// turned text of a vertical frame, boxes taking in the objects they cover, labels following
// their shape, header and footer boxes repeated on the pages their flags allow, and the selection
// Shift+Left starts when it leaves a frame.
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/exports.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/geomcombo.h"
#include "model/propertypagerecords.h"
#include "model/typetable.h"
#include "objects/geometry/floatbox.h"
#include "objects/geometry/floattext.h"
#include "objects/geometry/headerfooterbox.h"
#include "objects/shapes/purerect.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/model/areaedit_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

// The tests build a small document without a window, place frames in it with AddFrame, type into a
// frame's text area as the keyboard would, and then check the model's fields directly. Many of
// them end by checking the model's invariants and by a save, reopen and second save whose bytes
// must match the first. The state they share is the document's current area, its selection and its
// drag state: typing leaves the frame's area current, so a test hands the caret back to the
// document when it needs it there. Drags are played by filling the work points, changing them and
// applying them, without mouse events.
class CPelmora;

namespace floatframe_test {

namespace {

using Bytes = std::vector<BYTE>;
using painttest::FONT_SONG;
using painttest::MakeDocument;

// The null first argument leaves the document without a view. A text ends in \r, the final
// paragraph mark, and \f inside it starts a new page.
std::unique_ptr<CPelmora> MakeDoc(const std::string& text = "正文\r") {
  return MakeDocument(nullptr, 800, 600, {{text, FONT_SONG}});
}

using floatframetest::AddFrame;

// Types the GBK bytes into the area as the keyboard does.
void TypeInto(CPelmora& doc, CPaibanArea* pArea, const std::string& text) {
  // The area stays current after the call. Some tests rely on this to insert or cut at the caret;
  // others set the document current again before they check or save.
  doc.SetCurrentArea(pArea);
  // Going through unsigned char keeps the bytes above 0x7F positive. A double-byte character
  // arrives as two OnChar calls, so it takes up two caret positions.
  for (unsigned char c : text) pArea->OnChar(c);
}

// The bytes are copied out because the memory file, and its buffer with it, ends with the
// function.
Bytes SavedBody(const CDrawObject& object) {
  CMemFile file;
  object.Save(&file);
  return Bytes(file.GetData(), file.GetData() + file.GetLength());
}

// Loads a body into the object; the cause of the file error, 0 when it read.
int LoadBody(CDrawObject& object, const Bytes& bytes) {
  // The file's constructor wants a non-const pointer, hence the cast. The caller's bytes have to
  // stay alive until the load has ended.
  CMemFile file(const_cast<BYTE*>(bytes.data()), (UINT)bytes.size());
  try {
    object.Load(&file);
  } catch (CFileException* e) {
    // The exception is caught by pointer and released with Delete, so its cause is copied first.
    const int nCause = e->m_cause;
    e->Delete();
    return nCause;
  }
  return 0;
}

// Saves the document to a file, opens it in a new engine and compares the bytes.
std::unique_ptr<CPelmora> SaveAndReopen(CPelmora& doc, const char* pszName) {
  // The process id keeps test runs going on at the same time from writing to each other's file.
  const std::string path = std::string("/tmp/floatframe_") + pszName + "_" + std::to_string(getpid()) + ".svf";
  // The checks here are EXPECT, not ASSERT, because a fatal assertion can only leave a function
  // that returns void.
  EXPECT_TRUE(SaveDocumentFile(doc, path.c_str()));
  CMemFile first;
  WriteDocument(doc, &first);
  auto again = std::make_unique<CTolvex>(nullptr, 0, 0, 800, 600);
  CString strError;
  EXPECT_TRUE(OpenDocumentFile(*again, path.c_str(), strError)) << strError.str();
  // The reopened document is written once more. Anything that loading dropped or changed shows as
  // a difference from the first bytes.
  CMemFile second;
  WriteDocument(*again, &second);
  const Bytes a(first.GetData(), first.GetData() + first.GetLength());
  const Bytes b(second.GetData(), second.GetData() + second.GetLength());
  EXPECT_EQ(a.size(), b.size());
  // The loop stops at the shorter length, since a difference in size is already reported, and
  // after the first differing byte, so that one shift does not give thousands of failures.
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) {
      ADD_FAILURE() << "first difference at byte " << i << " of " << a.size();
      break;
    }
  testsupport::KeepFuzzSeed("fuzz_document_seeds", std::string(pszName) + ".svf", a);
  unlink(path.c_str());
  return again;
}

// Gives null when the object at place i is of another class, so callers check the result. The
// index is not checked here; it follows the order in the front list, which changes when a box
// takes objects in.
template <class T>
T* FrontObject(CPelmora& doc, int i) {
  return dynamic_cast<T*>(static_cast<CObject*>(doc.m_arrFrontObjects[i]));
}

// A plain rectangle shape of w x h at (x, y) in the given list of the document.
CDrawObject* AddRect(CPelmora& doc, CObArray& list, int x, int y, int w, int h, BYTE nMode) {
  CDrawObject* p = CreateObjectByTypeId(100);  // rectangle
  if (p == nullptr) return nullptr;
  auto* pGeo = dynamic_cast<CGeometryObject*>(p);
  // The shape is filled in by hand, so the caller must pass a list that fits nMode:
  // m_arrFrontObjects with LAYOUT_IN_FRONT, for example. Nothing here compares the two.
  pGeo->m_pParent = &doc;
  pGeo->SetLayoutMode(nMode);
  pGeo->m_nAnchorLine = 0;
  pGeo->m_x = x;
  pGeo->m_y = y;
  pGeo->m_nWidth = w;
  pGeo->m_nHeight = h;
  // The points are relative to the shape's own place and run round from the top left, so point 2
  // is the bottom right corner. The label test counts on that.
  if (pGeo->GetPointCount() >= 4) {
    pGeo->m_pPoints[0] = POINT{0, 0};
    pGeo->m_pPoints[1] = POINT{w, 0};
    pGeo->m_pPoints[2] = POINT{w, h};
    pGeo->m_pPoints[3] = POINT{0, h};
  }
  list.Add(p);
  return p;
}

}  // namespace

// Prepares the headless platform before each test. No document is kept here: each test makes its
// own, so nothing typed or selected carries over through the fixture.
class FloatFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { HeadlessInit(); }
};

// ---- Frames ----

TEST_F(FloatFrameTest, MarginsAreStoredAsOneValueWhenEqualAndAsFourOtherwise) {
  struct Case {
    WORD l, r, t, b;
    WORD nTag;
  };
  // Four zeros are equal too, so they are stored as a single value and not left out. One differing
  // margin is enough to need all four.
  const Case cases[] = {{100, 100, 100, 100, FRAME_CHUNK_MARGIN},
                        {100, 100, 100, 50, FRAME_CHUNK_MARGINS},
                        {0, 7, 0, 0, FRAME_CHUNK_MARGINS},
                        {0, 0, 0, 0, FRAME_CHUNK_MARGIN}};
  auto doc = MakeDoc();
  for (const Case& c : cases) {
    auto* pFrame = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 1000, 1000);
    pFrame->SetMargins(c.l, c.r, c.t, c.b);
    const Bytes body = SavedBody(*pFrame);
    // The list ends with the margin chunk and the end tag.
    const size_t nPayload = c.nTag == FRAME_CHUNK_MARGIN ? 2 : 8;
    // The margin chunk is a 2-byte tag, a 4-byte length and the payload, and a 2-byte end tag
    // follows. The check keeps the subtraction below from wrapping round zero.
    ASSERT_GT(body.size(), nPayload + 8);
    // Counted from the end: a single value puts the tag 2 + 2 + 6 = 10 bytes before the end, four
    // values put it 2 + 8 + 6 = 16 bytes before it.
    const size_t at = body.size() - 2 - nPayload - 6;
    EXPECT_EQ(body[at] | (body[at + 1] << 8), c.nTag);
    CDrawObject_Geometry_Textbox copy;
    copy.m_pParent = doc.get();
    ASSERT_EQ(LoadBody(copy, body), 0);
    EXPECT_EQ(copy.m_nLeftMargin, c.l);
    EXPECT_EQ(copy.m_nRightMargin, c.r);
    EXPECT_EQ(copy.m_nTopMargin, c.t);
    EXPECT_EQ(copy.m_nBottomMargin, c.b);
    // The loaded area must belong to the new frame, not to the one whose bytes were read.
    EXPECT_EQ(copy.GetArea()->m_pParent, &copy);
  }
  EXPECT_MODEL_VALID(*doc);
  SaveAndReopen(*doc, "frame_margins");
}

TEST_F(FloatFrameTest, ATextFrameIsNeverNarrowerThanTheSmallestAreaPlusMarginsAndPen) {
  auto doc = MakeDoc();
  auto* pText = AddFrame<CDrawObject_Geometry_FloatText>(*doc, 2000, 2000);
  pText->SetMargins(50, 30, 10, 10);
  pText->Recompute();
  const int nPen = pText->m_LineStyle.m_nWidth;
  // The frame is as wide as its area plus the margins, 50 + 30 = 80, plus the pen. The area then
  // starts after the left margin and half the pen's width, because half of the line falls inside
  // the frame on each side.
  EXPECT_EQ(pText->m_nWidth, FLOAT_AREA_MIN_WIDTH + 80 + nPen);
  EXPECT_EQ(pText->GetArea()->m_x, pText->m_x + 50 + nPen / 2);
  TypeInto(*doc, pText->GetArea(), "宽一些的文字框内容");
  EXPECT_GT(pText->GetArea()->m_nWidth, FLOAT_AREA_MIN_WIDTH);
  // Typing alone widened the frame: there is no call to Recompute between the text and this check.
  EXPECT_EQ(pText->m_nWidth, pText->GetArea()->m_nWidth + 80 + nPen);
  EXPECT_EQ(pText->GetEditArea(), pText->GetArea());

  // A box shrunk by a drag keeps its area at the smallest width.
  auto* pBox = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 6000, 2000);
  pBox->MakeAbsolutePoints();
  // Points 1 and 2 are the two right corners. Both move, so the frame stays a rectangle, and
  // ApplyAbsolutePoints turns the work points back into a place and a size.
  pBox->m_pWorkPoints[1].x = pBox->m_pWorkPoints[0].x + 100;
  pBox->m_pWorkPoints[2].x = pBox->m_pWorkPoints[0].x + 100;
  pBox->ApplyAbsolutePoints();
  // The box takes the dragged width as it is. Its width is not worked out from the area's, as it
  // is for the text frame above.
  EXPECT_EQ(pBox->m_nWidth, 100);
  EXPECT_EQ(pBox->GetArea()->m_nWidth, FLOAT_AREA_MIN_WIDTH);
  EXPECT_EQ(pBox->GetEditArea(), nullptr);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  SaveAndReopen(*doc, "frame_widths");
}

TEST_F(FloatFrameTest, ThePlaceholderBorderShowsOnScreenOnlyAndNotOnceTheFrameHasALine) {
  auto doc = MakeDoc();
  auto* pFrame = AddFrame<CDrawObject_Geometry_FloatText>(*doc, 2000, 2000);
  doc->SetCurrentArea(doc.get());
  EXPECT_TRUE(pFrame->ShowsPlaceholderFrame()) << "an empty frame on screen";
  const RECT rcRender = {0, 0, 10000, 10000};
  // This global points to a local rectangle, so it has to be null again before the test ends;
  // otherwise it would dangle and change what later tests see.
  g_pRenderClipRect = &rcRender;
  EXPECT_FALSE(pFrame->ShowsPlaceholderFrame()) << "rendered as a picture";
  g_pRenderClipRect = nullptr;

  TypeInto(*doc, pFrame->GetArea(), "文字");
  EXPECT_TRUE(pFrame->ShowsPlaceholderFrame()) << "the caret is in the frame";
  doc->SetCurrentArea(doc.get());
  EXPECT_FALSE(pFrame->ShowsPlaceholderFrame()) << "a frame with text, neither selected nor edited";
  doc->GetSelection().SetSelected(pFrame);
  EXPECT_TRUE(pFrame->ShowsPlaceholderFrame()) << "the selected frame";
  // The frame is still selected at this point, so the check shows that a line of its own outweighs
  // the selection.
  pFrame->m_LineStyle.m_nDash = 0;
  EXPECT_FALSE(pFrame->ShowsPlaceholderFrame()) << "a frame with a line of its own";
  doc->GetSelection().SetSelected(nullptr);
  EXPECT_MODEL_VALID(*doc);
}

// Saving as RTF draws each floating frame into a picture, at the picture's resolution: the
// inline object after the frame's text stays where the layout put it, and the document saves
// the same bytes before and after the export. The picture's drawing once placed the object
// again at a sixth of its place, which a reopened and painted document put back: its saves
// differed (the random-operation run, seed 4217, found it).
TEST_F(FloatFrameTest, SavingAsRtfLeavesTheInlineObjectsOfAFrameInPlace) {
  auto doc = MakeDoc();
  auto* pBox = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 1000, 1000);
  TypeInto(*doc, pBox->GetArea(), "abc x2+y ");
  CDrawObject* pRect = CreateObjectByTypeId(100);
  ASSERT_NE(nullptr, pRect);
  pRect->SetLayoutMode(LAYOUT_INLINE);
  pRect->m_nWidth = 500;
  pRect->m_nHeight = 300;
  // The object goes in at the caret of the current area, which TypeInto has left in the box,
  // behind the typed text.
  ASSERT_TRUE(doc->InsertObjectAtCaret(pRect));
  TypeInto(*doc, pBox->GetArea(), "Z");
  doc->SetCurrentArea(doc.get());
  const LONG nPlaced = pRect->m_x;
  // The frame stands at x = 1000, so a greater value shows that the layout has placed the object.
  // Without this, an object never placed would pass the comparison after the export as well.
  EXPECT_GT(nPlaced, 1000);
  CMemFile before;
  WriteDocument(*doc, &before);
  // Finding a picture in the RTF shows that the frame really was drawn during the export, which is
  // the step that must not move the object.
  EXPECT_GT(MakeDocumentRtf(*doc).Find("\\pict"), 0);
  EXPECT_EQ(nPlaced, pRect->m_x);
  CMemFile after;
  WriteDocument(*doc, &after);
  EXPECT_TRUE(Bytes(before.GetData(), before.GetData() + before.GetLength()) ==
              Bytes(after.GetData(), after.GetData() + after.GetLength()));
  EXPECT_MODEL_VALID(*doc);
  SaveAndReopen(*doc, "frame_rtf_export");
}

TEST_F(FloatFrameTest, ACopyKeepsTheMarginsAndTheText) {
  auto doc = MakeDoc();
  auto* pFrame = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 2000, 2000);
  // Four different values, so that two margins exchanged by the copy would show.
  pFrame->SetMargins(10, 20, 30, 40);
  TypeInto(*doc, pFrame->GetArea(), "复制");
  doc->SetCurrentArea(doc.get());
  // The copy stands in none of the document's lists, so the test owns it and frees it.
  std::unique_ptr<CDrawObject> pCopy(CreateObjectCopy(pFrame));
  ASSERT_NE(pCopy, nullptr);
  pCopy->CopyFrom(pFrame);
  auto* pBox = dynamic_cast<CDrawObject_Geometry_Textbox*>(pCopy.get());
  ASSERT_NE(pBox, nullptr);
  EXPECT_EQ(pBox->m_nLeftMargin, 10);
  EXPECT_EQ(pBox->m_nRightMargin, 20);
  EXPECT_EQ(pBox->m_nTopMargin, 30);
  EXPECT_EQ(pBox->m_nBottomMargin, 40);
  EXPECT_EQ(pBox->GetArea()->m_strText.str(), pFrame->GetArea()->m_strText.str());
  // The copied area has to point to the copied frame. If it still pointed to the original, layout
  // of the copy would work with the wrong frame.
  EXPECT_EQ(pBox->GetArea()->m_pParent, pBox);
  EXPECT_TRUE(pBox->GetArea()->IsKindOf(RUNTIME_CLASS(CFixsizeFloatPaibanArea)));
  EXPECT_MODEL_VALID(*doc);
}

// Shift+Left at the start of a floating frame's text leaves the frame for the text around it.
// A floating frame has no place in that text: the selection starts at the caret, also when
// the caret stands on the final paragraph mark or before a double-byte character.
TEST_F(FloatFrameTest, ShiftLeftOutOfAFloatingFrameStartsTheSelectionAtTheCaret) {
  struct Case {
    const char* pszBody;
    LONG nCaret;
  };
  // In "abc\r" offset 3 is the final paragraph mark; in the second text offset 0 is just before a
  // double-byte character.
  for (const Case& c : {Case{"abc\r", 3}, Case{"正文\r", 0}}) {
    SCOPED_TRACE(c.pszBody);
    auto doc = MakeDoc(c.pszBody);
    doc->m_nCaret = c.nCaret;
    auto* pFrame = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 2000, 2000);
    TypeInto(*doc, pFrame->GetArea(), "剪切");
    // The frame's whole text is cut: its caret is left at its start.
    doc->GetTyping().SetEditAnchor(0);
    // Two double-byte characters make 4 bytes, so anchor 0 and caret 4 select the whole text
    // without its paragraph mark.
    pFrame->GetArea()->m_nCaret = 4;
    doc->CutToClipboard();
    ASSERT_EQ(pFrame->GetArea()->m_strText.str(), "\r");
    {
      // The key is held for this block only, so the checks and the save that follow run without
      // Shift.
      areaedit_testing::CKeysDown shift({VK_SHIFT});
      doc->OnKeyDown(VK_LEFT, 1, 0);
    }
    EXPECT_EQ(doc->GetCurrentArea(), doc.get());
    EXPECT_EQ(doc->m_nCaret, c.nCaret);
    const LONG nAnchor = doc->GetTyping().GetEditAnchor();
    // Either no selection was started (-1) or it starts at the caret and is empty. Any other
    // offset would select text the user never passed over.
    EXPECT_TRUE(nAnchor == -1 || nAnchor == c.nCaret) << nAnchor;
    EXPECT_MODEL_VALID(*doc);
    SaveAndReopen(*doc, "shift_left_out_of_frame");
  }
}

TEST_F(FloatFrameTest, AFrameWithoutASoundAreaBodyIsRefusedAsDamaged) {
  auto doc = MakeDoc();
  auto* pFrame = AddFrame<CDrawObject_Geometry_FloatText>(*doc, 2000, 2000);
  TypeInto(*doc, pFrame->GetArea(), "ab");
  doc->SetCurrentArea(doc.get());
  const Bytes body = SavedBody(*pFrame);
  // Chunk 10 (the area) stands right before the margin chunk.
  size_t nArea = 0;
  for (size_t i = 0; i + 6 < body.size(); ++i) {
    // The length is stored low byte first. The last byte is cast before the shift so that a value
    // of 128 or more does not run into the sign bit of an int.
    const DWORD nLength = body[i + 2] | (body[i + 3] << 8) | (body[i + 4] << 16) | ((DWORD)body[i + 5] << 24);
    // The tag's bytes can also turn up by chance inside the geometry body. A match therefore
    // counts only if its length leads to the margin chunk's tag, and the size is tested first so
    // that no read passes the end.
    if (body[i] == FRAME_CHUNK_AREA && body[i + 1] == 0 && i + 6 + nLength + 2 + 6 <= body.size() &&
        body[i + 6 + nLength] == (FRAME_CHUNK_MARGIN & 0xFF) && body[i + 7 + nLength] == (FRAME_CHUNK_MARGIN >> 8)) {
      nArea = i;
      break;
    }
  }
  // The geometry body comes before the area, so 0 can only mean that no area chunk was found.
  ASSERT_GT(nArea, 0u);
  {
    // No area chunk at all: the geometry body and the margins only.
    Bytes withoutArea(body.begin(), body.begin() + (long)nArea);
    // The last 10 bytes are the margin chunk, 6 for its header and 2 for the single value, and the
    // 2-byte end tag.
    withoutArea.insert(withoutArea.end(), body.end() - 10, body.end());
    CDrawObject_Geometry_FloatText frame;
    frame.m_pParent = doc.get();
    EXPECT_EQ(LoadBody(frame, withoutArea), FILE_ERROR_DAMAGED);
  }
  {
    // The area's text loses its final paragraph mark.
    Bytes damaged = body;
    bool bChanged = false;
    for (size_t i = nArea; i + 1 < damaged.size() && !bChanged; ++i)
      if (damaged[i] == 'a' && damaged[i + 1] == 'b') {
        // The byte after "ab" is the paragraph mark, so the text becomes "abc" with no mark at its
        // end. All lengths stay right; only the content is unsound.
        damaged[i + 2] = 'c';
        bChanged = true;
      }
    ASSERT_TRUE(bChanged);
    CDrawObject_Geometry_FloatText frame;
    frame.m_pParent = doc.get();
    EXPECT_EQ(LoadBody(frame, damaged), FILE_ERROR_DAMAGED);
  }
  // The untouched body loads with the same steps, so the two refusals above come from the damage
  // and not from how the test loads a frame.
  CDrawObject_Geometry_FloatText sound;
  sound.m_pParent = doc.get();
  EXPECT_EQ(LoadBody(sound, body), 0);
  EXPECT_EQ(sound.GetArea()->m_strText.str(), "ab\r");
}

TEST_F(FloatFrameTest, AVerticalTextFrameTurnsItsTextAboutItsFirstCorner) {
  auto doc = MakeDoc();
  auto* pFrame = AddFrame<CDrawObject_Geometry_FloatTextVert>(*doc, 3000, 3000);
  EXPECT_EQ(pFrame->GetObjectType(), FLOAT_TEXT_VERT_TYPE_ID);
  EXPECT_EQ(pFrame->m_nRotation, FLOAT_TEXT_VERT_ROTATION);
  CPoint centre;
  // The angle is in hundredths of a degree: 9000 is a quarter turn. The call also gives the point
  // the text turns about, here the frame's top left corner.
  EXPECT_EQ(pFrame->GetArea()->GetFrameRotation(&centre), 9000);
  CRect rc;
  pFrame->GetRect(rc);
  EXPECT_EQ(centre, rc.TopLeft());
  EXPECT_EQ(doc->GetFrameRotation(&centre), 0) << "the body's text stands upright";
  CDrawObject_Geometry_Label label;
  EXPECT_FALSE(label.CanRotate());
  EXPECT_TRUE(pFrame->CanRotate());
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  SaveAndReopen(*doc, "frame_vertical");
}

// ---- Boxes ----

TEST_F(FloatFrameTest, ABoxTakesInTheFloatingObjectsItCoversWhole) {
  auto doc = MakeDoc();
  CDrawObject* pFront = AddRect(*doc, doc->m_arrFrontObjects, 1200, 1200, 500, 500, LAYOUT_IN_FRONT);
  CDrawObject* pBehind = AddRect(*doc, doc->m_arrBehindObjects, 2000, 2000, 500, 500, LAYOUT_BEHIND);
  // The box made below reaches from x = 1000 to 4000. This shape runs from 3500 to 4500, so its
  // right part sticks out.
  CDrawObject* pHalf = AddRect(*doc, doc->m_arrFrontObjects, 3500, 1200, 1000, 500, LAYOUT_IN_FRONT);
  // This one lies wholly inside the box, at 1500 to 1800 across and 3000 to 3300 down, so only its
  // wrapping mode keeps it out.
  CDrawObject* pWrapped = AddRect(*doc, doc->m_arrWrapObjects, 1500, 3000, 300, 300, LAYOUT_WRAP_BOTH);
  ASSERT_NE(pFront, nullptr);
  // The figure joins the front list after the rectangle, yet is expected before it in the box's
  // area: figures are taken in ahead of plain shapes.
  auto* pFigure = new CGeometryCombo;
  pFigure->m_pParent = doc.get();
  pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
  pFigure->m_nAnchorLine = 0;
  pFigure->m_x = 1500;
  pFigure->m_y = 2500;
  pFigure->m_nWidth = 400;
  pFigure->m_nHeight = 400;
  doc->m_arrFrontObjects.Add(pFigure);
  CRect rcFront;
  pFront->GetRect(rcFront);

  auto* pBox = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 1000, 1000);  // 3000 x 4000
  // Taking in happens in this step, once the box has its place and size. Each object taken leaves
  // the document's list and gets the box's area as its parent.
  pBox->Materialize();
  CParaPaibanArea* pArea = pBox->GetArea();
  ASSERT_EQ(pArea->m_arrFrontObjects.GetSize(), 2);
  EXPECT_EQ(pArea->m_arrFrontObjects[0], pFigure) << "figures first";
  EXPECT_EQ(pArea->m_arrFrontObjects[1], pFront);
  ASSERT_EQ(pArea->m_arrBehindObjects.GetSize(), 1);
  EXPECT_EQ(pArea->m_arrBehindObjects[0], pBehind);
  EXPECT_EQ(pFront->m_pParent, pArea);
  CRect rcAfter;
  pFront->GetRect(rcAfter);
  EXPECT_EQ(rcAfter, rcFront) << "a taken object stays where it was";
  EXPECT_EQ(pHalf->m_pParent, doc.get()) << "half covered";
  EXPECT_EQ(pWrapped->m_pParent, doc.get()) << "wrapped";
  EXPECT_EQ(doc->m_arrFrontObjects.GetSize(), 2);  // the half-covered shape and the box
  // Moving the box carries what it holds.
  pBox->MoveBy(100, 0);
  pFront->GetRect(rcAfter);
  EXPECT_EQ(rcAfter.left, rcFront.left + 100);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  auto again = SaveAndReopen(*doc, "textbox_taken_in");
  // The front list now holds the half-covered shape at 0 and the box at 1.
  auto* pReread = FrontObject<CDrawObject_Geometry_Textbox>(*again, 1);
  ASSERT_NE(pReread, nullptr);
  EXPECT_EQ(pReread->GetArea()->m_arrFrontObjects.GetSize(), 2);
}

TEST_F(FloatFrameTest, ALabelFollowsTheNearestPointOfItsShapeAndMovesFreelyWhenDragged) {
  auto doc = MakeDoc();
  auto* pShape = dynamic_cast<CGeometryObject*>(AddRect(*doc, doc->m_arrFrontObjects, 1000, 1000, 2000, 1000,
                                                        LAYOUT_IN_FRONT));
  ASSERT_NE(pShape, nullptr);
  // Offered for a selected shape, not for a selected frame nor without a selection.
  CDrawObject_Geometry_Label refused;
  // This label has a parent but is in no list, so it adds no object to the indexes used after
  // reopening.
  refused.m_pParent = doc.get();
  EXPECT_FALSE(refused.InitAfterInsert(nullptr));
  auto* pBox = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 8000, 8000);
  doc->GetSelection().SetSelected(pBox);
  EXPECT_FALSE(refused.InitAfterInsert(nullptr));
  doc->GetSelection().SetSelected(pShape);
  // The shape is still selected while the label is added; the label takes its parent from that
  // selection. The shape's corner 2 is at (3000, 2000), the label starts 200 to the right of it
  // and 200 below.
  auto* pLabel = AddFrame<CDrawObject_Geometry_Label>(*doc, 3200, 2200);  // near corner 2
  doc->GetSelection().SetSelected(pLabel);
  pLabel->Materialize();  // placed: the shape becomes its construction parent
  ASSERT_EQ(pLabel->GetParentCount(), 1);
  EXPECT_EQ(pLabel->GetParent(0), pShape);
  doc->GetSelection().SetSelected(nullptr);
  CRect rcLabel;
  pLabel->GetRect(rcLabel);

  // The shape's corner 2 is dragged by (300, 200): the label follows it.
  pShape->MakeAbsolutePoints();
  pLabel->MakeAbsolutePoints();
  // The drag state tells the label which corner of the shape is moving. The test moves the shape's
  // work point itself and then lets the label react.
  doc->GetSelection().GetDragState().m_nHandle = 2;
  pShape->m_pWorkPoints[2].x += 300;
  pShape->m_pWorkPoints[2].y += 200;
  pLabel->MoveHandle(doc->GetSelection().GetDragState(), 300, 200);
  pLabel->MoveHandle(doc->GetSelection().GetDragState(), 300, 200);  // a second step of the same drag adds nothing
  // After two equal steps the offset is still 300 and 200, not 600 and 400: the label's place is
  // worked out from where the drag began.
  EXPECT_EQ(pLabel->m_pWorkPoints[0].x, rcLabel.left + 300);
  EXPECT_EQ(pLabel->m_pWorkPoints[0].y, rcLabel.top + 200);

  // Dragged itself, the label moves by the mouse.
  doc->GetSelection().SetSelected(pLabel);
  // The work points of the first drag were never applied, so this fills them from the label's
  // stored place again. The expected values therefore count from rcLabel, without the earlier 300
  // and 200.
  pLabel->MakeAbsolutePoints();
  pLabel->MoveHandle(doc->GetSelection().GetDragState(), -50, 70);
  EXPECT_EQ(pLabel->m_pWorkPoints[0].x, rcLabel.left - 50);
  EXPECT_EQ(pLabel->m_pWorkPoints[0].y, rcLabel.top + 70);
  // The drag state belongs to the document's selection and would otherwise go on naming handle 2.
  doc->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
  doc->GetSelection().SetSelected(nullptr);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  auto again = SaveAndReopen(*doc, "label");
  // Front list after reopening: the shape at 0, the text box at 1, the label at 2. The label's
  // parent must be the shape object of the new document.
  auto* pReread = FrontObject<CDrawObject_Geometry_Label>(*again, 2);
  ASSERT_NE(pReread, nullptr);
  ASSERT_EQ(pReread->GetParentCount(), 1);
  EXPECT_EQ(pReread->GetParent(0), FrontObject<CGeometryObject>(*again, 0));
}

TEST_F(FloatFrameTest, ATableBoxRemeasuresItsRowsAndTheOtherBoxesKeepTheirSize) {
  auto doc = MakeDoc();
  auto* pTable = AddFrame<CDrawObject_Geometry_TableBox>(*doc, 1000, 1000);
  auto* pGraph = AddFrame<CDrawObject_Geometry_Graphbox>(*doc, 5000, 1000);
  // Each kind of box makes its own class of area, and that class decides how the content is
  // measured.
  EXPECT_TRUE(pTable->GetArea()->IsKindOf(RUNTIME_CLASS(CTableboxFloatPaibanArea)));
  EXPECT_TRUE(pGraph->GetArea()->IsKindOf(RUNTIME_CLASS(CGraphboxFloatPaibanArea)));
  EXPECT_TRUE(pTable->SupportsTextWrap());
  EXPECT_EQ(pTable->m_nWidth, FLOAT_BOX_NEW_WIDTH);
  EXPECT_EQ(pGraph->m_nHeight, FLOAT_BOX_NEW_HEIGHT);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  SaveAndReopen(*doc, "boxes");
}

TEST_F(FloatFrameTest, ATableBoxHoldsTableRowsAndMeasuresThemAgain) {
  auto doc = MakeDoc();
  auto* pBox = AddFrame<CDrawObject_Geometry_TableBox>(*doc, 1000, 1000);
  CParaPaibanArea* pArea = pBox->GetArea();
  doc->SetCurrentArea(pArea);
  // The area ends up with two CTable objects, one for each row, both with the area as their
  // parent.
  CDrawObject* pFirst = pArea->InsertTableRows(0, 3, 2, FALSE);
  ASSERT_NE(pFirst, nullptr);
  ASSERT_EQ(pArea->m_arrObjects.GetSize(), 2);
  for (int i = 0; i < 2; ++i) {
    auto* pRow = static_cast<CDrawObject*>(pArea->m_arrObjects[i]);
    EXPECT_TRUE(IsClassNamed(pRow, "CTable"));
    EXPECT_EQ(pRow->m_pParent, pArea);
  }
  // The table box's area measures its rows again (a text box's area keeps its size).
  pArea->m_nHeight = 1;
  pArea->Remeasure();
  int nRows = 0;
  for (int i = 0; i < 2; ++i) nRows += static_cast<CDrawObject*>(pArea->m_arrObjects[i])->m_nHeight;
  // The area may be higher than its rows together, as it can hold more than the table.
  EXPECT_GE(pArea->m_nHeight, nRows);
  auto* pText = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 6000, 1000);
  pText->GetArea()->m_nHeight = 1;
  pText->GetArea()->Remeasure();
  EXPECT_EQ(pText->GetArea()->m_nHeight, 1);
  pText->Recompute();
  // Only the area grew to fit the rows; the box keeps the height it was made with.
  EXPECT_EQ(pBox->m_nHeight, FLOAT_BOX_NEW_HEIGHT);
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  auto again = SaveAndReopen(*doc, "tablebox");
  auto* pReread = FrontObject<CDrawObject_Geometry_TableBox>(*again, 0);
  ASSERT_NE(pReread, nullptr);
  EXPECT_EQ(pReread->GetArea()->m_arrObjects.GetSize(), 2);
}

TEST_F(FloatFrameTest, HeaderBoxesKeepTheirAnchorWhenLinesAreInsertedAboveThem) {
  auto doc = MakeDoc("第一段\r第二段\r第三段\r");
  auto* pHeader = AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*doc, 1000, 500);
  auto* pBox = AddFrame<CDrawObject_Geometry_Textbox>(*doc, 6000, 500);
  for (CDrawObject* p : {(CDrawObject*)pHeader, (CDrawObject*)pBox}) {
    p->m_nAnchorLine = 2;
    p->LayoutChildren();
  }
  doc->ShiftAnchoredObjects(1, 3);
  EXPECT_EQ(pHeader->m_nAnchorLine, 2) << "a header stays where the page has it";
  EXPECT_EQ(pBox->m_nAnchorLine, 5) << "a text box moves with its line";
  EXPECT_EQ(pHeader->GetArea()->m_nAnchorLine, 2);
  EXPECT_EQ(pBox->GetArea()->m_nAnchorLine, 5) << "the area follows its frame";
}

// ---- Header and footer boxes ----

TEST_F(FloatFrameTest, HeaderFooterBoxVisibilityFollowsItsFlags) {
  struct Case {
    BYTE first, odd, even;
    const char* pages;  // '1' where the box shows, page indexes 0 to 5
  };
  // Page index 0 is page 1, an odd page, so it needs both the first and the odd flag: 1, 0, 1
  // gives "010101", and 1, 0, 0 shows the box nowhere. With 0, 1, 1 only the first page drops out.
  const Case cases[] = {{1, 1, 1, "111111"}, {1, 0, 1, "010101"}, {0, 1, 1, "011111"},
                        {1, 1, 0, "101010"}, {0, 1, 0, "001010"}, {0, 0, 0, "000000"},
                        {1, 0, 0, "000000"}};
  for (const Case& c : cases) {
    CDrawObject_Geometry_HeaderFooterBox box;
    box.m_bFirstPage = c.first;
    box.m_bOddPages = c.odd;
    box.m_bEvenPages = c.even;
    std::string got;
    for (int p = 0; p < 6; ++p) got += box.IsVisibleOnPage(p) ? '1' : '0';
    EXPECT_EQ(got, c.pages) << int(c.first) << int(c.odd) << int(c.even);
  }
  CDrawObject_Geometry_HeaderFooterBox box;
  EXPECT_FALSE(box.SupportsTextWrap());
  EXPECT_EQ(box.m_nWidth, FLOAT_BOX_NEW_WIDTH);
  EXPECT_EQ(box.m_nHeight, FLOAT_BOX_NEW_HEIGHT);
}

TEST_F(FloatFrameTest, HeaderFooterChunkRoundTripsWithNoHeadingLevel) {
  auto doc = MakeDoc();
  auto* pBox = AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*doc, 1000, 500);
  pBox->m_bFirstPage = 0;
  pBox->m_bOddPages = 1;
  pBox->m_bEvenPages = 0;
  // The heading relation is on while no level is set, so the file has to keep the two apart.
  pBox->m_bRelatedToHeading = 1;
  pBox->m_nHeadingLevel = HEADER_FOOTER_NO_LEVEL;
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  auto again = SaveAndReopen(*doc, "headerfooter");
  auto* pRead = FrontObject<CDrawObject_Geometry_HeaderFooterBox>(*again, 0);
  ASSERT_NE(pRead, nullptr);
  EXPECT_EQ(pRead->m_bFirstPage, 0);
  EXPECT_EQ(pRead->m_bOddPages, 1);
  EXPECT_EQ(pRead->m_bEvenPages, 0);
  EXPECT_EQ(pRead->m_bRelatedToHeading, 1);
  EXPECT_EQ(pRead->m_nHeadingLevel, HEADER_FOOTER_NO_LEVEL);
}

TEST_F(FloatFrameTest, HeaderFooterPageExchangesFlagsAndHeadingLevel) {
  CDrawObject_Geometry_HeaderFooterBox box;
  CRuntimeClass* pages[3] = {};
  UINT captions[3] = {};
  EXPECT_EQ(box.GetPropertyPages(pages, captions), 3);
  EXPECT_EQ(captions[0], (UINT)IDS_PROPERTY_PAGE_HEADER_FOOTER);
  // The exchange functions take a CObject, so the record is joined with one in a local type.
  struct CPage : CObject, CHeaderFooterPageRecord {};
  CPage page;
  box.GetPropertyData(0, &page);
  EXPECT_EQ(page.m_nFirstListSel, 0);
  // A new box has no heading level, which the second list shows as no selection.
  EXPECT_EQ(page.m_nSecondListSel, -1);
  page.m_bOddPages = 0;
  page.m_bEvenPages = 7;
  // Level records 0, 3 and 5 are headings: the second list's entry 1 is record 3.
  page.m_arrLevelKinds[0] = 0;
  page.m_arrLevelKinds[3] = 1;
  page.m_arrLevelKinds[5] = 0;
  page.m_nSecondListSel = 1;
  EXPECT_TRUE(box.SetPropertyData(0, &page));
  EXPECT_EQ(box.m_bOddPages, 0);
  // Any value but 0 counts as set: the 7 from the page is stored as 1.
  EXPECT_EQ(box.m_bEvenPages, 1);
  EXPECT_EQ(box.m_nHeadingLevel, 3);
  page.m_nSecondListSel = 9;  // no such heading: the level stays
  box.SetPropertyData(0, &page);
  EXPECT_EQ(box.m_nHeadingLevel, 3);
  // No selection in the first list clears the level, whatever the second list holds.
  page.m_nFirstListSel = -1;
  box.SetPropertyData(0, &page);
  EXPECT_EQ(box.m_nHeadingLevel, HEADER_FOOTER_NO_LEVEL);
}

TEST_F(FloatFrameTest, HeaderFooterBoxActsOnEveryShownPage) {
  // Three pages, all of them in the window.
  auto doc = MakeDocument(nullptr, 800, 4000, {{"第一页\f第二页\f第三页\r", FONT_SONG}});
  ASSERT_GE(doc->GetPageCount(), 3);
  auto* pBox = AddFrame<CDrawObject_Geometry_HeaderFooterBox>(*doc, 2000, 500);
  pBox->m_bFirstPage = 0;  // pages 2 and 3 only
  const int nPitch = doc->GetPageHeight();
  // A shift is the distance from the box's home page to a page that shows it. With the first page
  // off, 0 is absent and pages 2 and 3 give one and two page heights.
  const std::vector<int> shifts = pBox->GetPageShifts();
  ASSERT_EQ(shifts, (std::vector<int>{nPitch, 2 * nPitch})) << shifts.size() << " " << (shifts.empty() ? 0 : shifts[0]) << " pitch " << nPitch;

  CRect rcHome;
  pBox->GetRect(rcHome);
  const CPoint home = pBox->DocToCanvasPoint(rcHome.left + 100, rcHome.top + 100);
  const CPoint third = pBox->DocToCanvasPoint(rcHome.left + 100, rcHome.top + 100 + 2 * nPitch);
  // The box's own rectangle stands here, but hit testing goes by the pages shown, so the home page
  // gives no hit.
  EXPECT_FALSE(pBox->HitTest(home.x, home.y)) << "not shown on the first page";
  EXPECT_TRUE(pBox->HitTest(third.x, third.y));
  // This call does more than look: it moves the area onto the copy that was hit, so that the caret
  // and typing work there.
  EXPECT_EQ(doc->ObjectFromPoint(third.x, third.y, 0), pBox->GetArea()) << "a click into the third page's copy";
  CRect rcArea;
  pBox->GetArea()->GetRect(rcArea);
  // The whole-number division gives the page index, so 2 is the third page.
  EXPECT_EQ(rcArea.top / nPitch, 2) << "the area stands on the clicked copy";
  // Puts the area back under the box on its home page before the document is checked and saved.
  pBox->LayoutChildren();
  pBox->GetRect(rcHome);
  EXPECT_EQ(rcHome.top / nPitch, 0) << "the box itself stays on its home page";
  doc->SetCurrentArea(doc.get());
  EXPECT_MODEL_VALID(*doc);
  auto again = SaveAndReopen(*doc, "headerfooter_pages");
  EXPECT_NE(FrontObject<CDrawObject_Geometry_HeaderFooterBox>(*again, 0), nullptr);
}

}  // namespace floatframe_test
