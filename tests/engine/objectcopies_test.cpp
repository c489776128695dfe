// The older copies that wrap a whole copy of an object, in a document: a triangle with a
// congruent and a similar wrapper of each family, written by the document writer, opens
// again with every inner copy, draws through it, moves with it and saves the same bytes; a
// wrapper whose inner copy is of a kind the program does not know opens with one warning,
// draws nothing and takes no drags.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/pelmora.h"
#include "engine/tolvex.h"
#include "model/chunk.h"
#include "model/geomcombo.h"
#include "model/typetable.h"
#include "objects/constructions/construction.h"
#include "objects/constructions/objectcongruence.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/triangle.h"
#include "platform/core/file.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/platform/gdi/recording_graphics.h"
#include "tests/support/seedcorpus.h"

namespace objectcopies_test {

namespace {

using Bytes = std::vector<BYTE>;

// The order matters: the tests take index 0 as the full-size copy and index 1 as the one at two
// thirds, and the last test expects the first chunk it damages to be wrapper 0.
constexpr LONG kWrapperTypes[4] = {603, 604, 409, 410};

// A document with a triangle, a circle and, built on both, a wrapper of each type.
std::unique_ptr<CPelmora> MakeWrapperDocument(std::vector<CDrawObject_Geometry_Object_Congruence*>* pWrappers) {
  auto doc = painttest::MakeDocument(nullptr, 800, 600, {});
  // The absolute points are made last, after the object has been given its parent, its layout mode
  // and its anchor.
  auto add = [&](CGeometryObject* p, int x, int y) {
    p->m_pParent = doc.get();
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    doc->AddFloatingObject(p);
    doc->AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
  };
  auto* tri = new CDrawObject_Basic_Triangle;
  // A colour of its own lets the tests recognise the triangle's line style in the inner copies and
  // in the recorded strokes.
  tri->m_LineStyle.m_crColor = 0xFF0000C0;
  add(tri, 2000, 3000);
  auto* circle = new CDrawObject_Basic_Circle;
  add(circle, 12000, 3000);
  auto* figure = new CGeometryCombo;
  figure->m_pParent = doc.get();
  figure->SetLayoutMode(LAYOUT_IN_FRONT);
  doc->AddFloatingObject(figure);
  figure->LinkDependent(tri);
  figure->LinkDependent(circle);
  for (LONG nType : kWrapperTypes) {
    auto* w = dynamic_cast<CDrawObject_Geometry_Object_Congruence*>(CreateObjectByTypeId(nType));
    EXPECT_NE(nullptr, w) << nType;
    // A type that can't be made is skipped here after the failed check, so callers test for four
    // wrappers before they index the list.
    if (w == nullptr) continue;
    // The place (0, 0) is only provisional: Recompute below moves the wrapper beside the triangle.
    add(w, 0, 0);
    // The triangle is linked first so that GetParent(0) is the source being copied. Both links
    // must be in place before Recompute.
    tri->LinkDependent(w);
    circle->LinkDependent(w);
    figure->LinkDependent(w);
    w->Recompute();
    w->MakeAbsolutePoints();
    if (pWrappers != nullptr) pWrappers->push_back(w);
  }
  doc->LayoutLines(-1000000, 0);
  return doc;
}

std::vector<CDrawObject_Geometry_Object_Congruence*> WrappersOf(CPelmora& doc) {
  std::vector<CDrawObject_Geometry_Object_Congruence*> list;
  // The list follows the order of the front objects, so after reopening, index 0 is still the
  // first wrapper created. The document keeps the objects; the list only points at them.
  for (int i = 0; i < doc.m_arrFrontObjects.GetSize(); ++i)
    if (auto* w = dynamic_cast<CDrawObject_Geometry_Object_Congruence*>(doc.m_arrFrontObjects[i])) list.push_back(w);
  return list;
}

// The process id keeps test programs running side by side from writing the same file.
std::string TempPath(const char* name) { return std::string("/tmp/") + name + "_" + std::to_string(getpid()) + ".svf"; }

class ObjectCopiesTest : public ::testing::Test {
 protected:
  // The flag is global and outlives a test. The reopening test expects it to be 0, so it is
  // cleared after each test.
  void TearDown() override { g_bUnknownContent = 0; }
};

TEST_F(ObjectCopiesTest, WrappersStandBesideTheirSourceWithACopyOfItsClass) {
  std::vector<CDrawObject_Geometry_Object_Congruence*> wrappers;
  auto doc = MakeWrapperDocument(&wrappers);
  ASSERT_EQ(4u, wrappers.size());
  CDrawObject_Geometry_Object_Congruence* pCongruent = wrappers[0];
  CDrawObject_Geometry_Object_Congruence* pSimilar = wrappers[1];
  const CGeometryObject* tri = pCongruent->GetParent(0);
  for (auto* w : wrappers) {
    ASSERT_NE(nullptr, w->GetInnerCopy());
    EXPECT_STREQ("CDrawObject_Basic_Triangle", w->GetInnerCopy()->GetRuntimeClass()->m_lpszClassName);
    // The inner copy stands outside the dependency links: only the wrapper has sources, and it
    // carries the copy along.
    EXPECT_EQ(0u, (unsigned)w->GetInnerCopy()->GetParentCount());
    EXPECT_EQ(0xFF0000C0u, w->GetInnerCopy()->m_LineStyle.m_crColor);
    EXPECT_TRUE(w->IsCompositeFigure());
    EXPECT_TRUE(w->CanMove());
    // The wrapper starts 500 right of the source's right edge and 300 below its bottom: a source
    // at x 2000 and 3000 wide puts it at 5500.
    EXPECT_EQ(w->m_x, tri->m_x + tri->m_nWidth + 500);
    EXPECT_EQ(w->m_y, tri->m_y + tri->m_nHeight + 300);
  }
  EXPECT_EQ(tri->m_nWidth, pCongruent->m_nWidth);
  // Multiplying before dividing keeps the fraction, and the division then truncates: a width of
  // 1000 gives 666.
  EXPECT_EQ(tri->m_nWidth * 2 / 3, pSimilar->m_nWidth);
  EXPECT_EQ(tri->m_nHeight * 2 / 3, pSimilar->GetInnerCopy()->m_nHeight);
  EXPECT_TRUE(pSimilar->KeepsProportions());
  EXPECT_EQ(4, pSimilar->GetHandlePoints(nullptr));
  EXPECT_EQ(0, pCongruent->GetHandlePoints(nullptr));
}

TEST_F(ObjectCopiesTest, AVertexOfTheSourceDraggedMovesTheSameVertexOfEachCopyAtItsScale) {
  std::vector<CDrawObject_Geometry_Object_Congruence*> wrappers;
  auto doc = MakeWrapperDocument(&wrappers);
  ASSERT_EQ(4u, wrappers.size());
  auto* tri = wrappers[0]->GetParent(0);
  // Points are stored relative to the object's rectangle, and moving one vertex may shift that
  // rectangle. Adding its corner gives positions that can be compared before and after the drag.
  auto at = [](const CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
  };
  std::vector<POINT> before;
  for (auto* w : wrappers) before.push_back(at(w, 1));
  const POINT t0 = at(tri, 1);
  doc->GetSelection().SetSelected(tri);
  // Handle 1 is the vertex that is read back as point 1 in the source and in each copy.
  doc->GetSelection().GetDragState().m_nHandle = 1;
  doc->GetSelection().GetDragState().m_ptStart = POINT{100, 100};
  doc->GetSelection().GetDragState().m_ptLast = POINT{160, 130};
  tri->ApplyDrag(doc->GetSelection().GetDragState());
  tri->CommitDrag(doc->GetSelection().GetDragState());
  doc->GetSelection().SetSelected(nullptr);
  const POINT t1 = at(tri, 1);
  // The scale is applied to the movement the triangle really made, not to the 60 by 30 of the drag
  // state.
  const LONG dx = t1.x - t0.x, dy = t1.y - t0.y;
  // Without this check a drag that did nothing would pass, as all the differences below would be
  // zero.
  ASSERT_TRUE(dx != 0 || dy != 0);
  for (size_t k = 0; k < wrappers.size(); ++k) {
    SCOPED_TRACE(wrappers[k]->GetObjectType());
    const bool bSimilar = wrappers[k]->KeepsProportions();
    const POINT p = at(wrappers[k], 1);
    // The tolerance of 1 allows for whole-number coordinates: a move of 100 should give 66.67 in a
    // similar copy, and both 66 and 67 pass.
    EXPECT_NEAR(bSimilar ? dx * 2.0 / 3 : dx, p.x - before[k].x, 1.0);
    EXPECT_NEAR(bSimilar ? dy * 2.0 / 3 : dy, p.y - before[k].y, 1.0);
    // The inner copy stands where the wrapper does.
    EXPECT_EQ(p.x, at(wrappers[k]->GetInnerCopy(), 1).x);
    EXPECT_EQ(p.y, at(wrappers[k]->GetInnerCopy(), 1).y);
  }
}

TEST_F(ObjectCopiesTest, AWrapperDocumentReopensDrawsMovesAndSavesTheSameBytes) {
  auto doc = MakeWrapperDocument(nullptr);
  enginetest::ExpectReopensIdentical(*doc, "wrappers");
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "object-copy-wrappers.svf", enginetest::DocumentBytes(*doc));

  const std::string path = TempPath("wrappers_moved");
  ASSERT_TRUE(SaveDocumentFile(*doc, path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  EXPECT_EQ(0, g_bUnknownContent);
  std::vector<CDrawObject_Geometry_Object_Congruence*> wrappers = WrappersOf(again);
  ASSERT_EQ(4u, wrappers.size());
  for (auto* w : wrappers) {
    SCOPED_TRACE(w->GetObjectType());
    ASSERT_NE(nullptr, w->GetInnerCopy());
    // The links to the triangle and the circle must come back from the file, not just the inner
    // copy.
    EXPECT_EQ(2, CountConstructionSources(w));
    // Drawn through the inner copy: the triangle's three sides in its colour.
    gditest::RecordingGraphics g(400);
    w->MakeAbsolutePoints();
    w->Render(&g);
    const std::vector<gditest::DrawnPath> strokes = g.Strokes();
    EXPECT_TRUE(std::any_of(strokes.begin(), strokes.end(), [](const gditest::DrawnPath& p) {
      return p.color == 0xFF0000C0;
    })) << g.Describe();
    // Moved: the inner copy stands where the wrapper does.
    w->MakeAbsolutePoints();
    // The offset works on the absolute points, so they are made afresh before it and written back
    // to the wrapper after it.
    w->OffsetPoints(700, -400);
    w->ApplyAbsolutePoints();
    CRect rcWrapper, rcInner;
    w->GetRect(rcWrapper);
    w->GetInnerCopy()->GetRect(rcInner);
    EXPECT_EQ(rcWrapper, rcInner);
    // Equal rectangles alone would not show a vertex out of place, so the relative points are
    // compared too.
    for (int i = 0; i < w->GetPointCount(); ++i) {
      EXPECT_EQ(w->m_pPoints[i].x, w->GetInnerCopy()->m_pPoints[i].x);
      EXPECT_EQ(w->m_pPoints[i].y, w->GetInnerCopy()->m_pPoints[i].y);
    }
  }
  enginetest::ExpectReopensIdentical(again, "wrappers_after_move");
}

TEST_F(ObjectCopiesTest, AWrapperOfAnUnknownKindOpensWithOneWarningAndForwardsNothing) {
  auto doc = MakeWrapperDocument(nullptr);
  Bytes b = enginetest::DocumentBytes(*doc);
  // The first wrapper's chunk names its inner copy's type (the triangle, 110) after the tag
  // and the length: it becomes a type no program knows.
  const BYTE pattern[] = {0x0C, 0x08};
  auto at = std::search(b.begin(), b.end(), std::begin(pattern), std::end(pattern));
  // The two tag bytes can also turn up by chance, so a match counts only if the four bytes at
  // offset 6, after tag and length, read 110 with the low byte first. Otherwise the search goes on
  // one byte further.
  while (at != b.end() && !(at[6] == 110 && at[7] == 0 && at[8] == 0 && at[9] == 0))
    at = std::search(at + 1, b.end(), std::begin(pattern), std::end(pattern));
  ASSERT_NE(b.end(), at);
  // The low bytes 0x39 0x30 make the type 0x3039, or 12345. The size stays the same, so the chunk
  // lengths in the file still hold.
  at[6] = 0x39;
  at[7] = 0x30;
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "object-copy-wrapper-unknown-inner.svf", b);
  const std::string path = TempPath("wrapper_unknown");
  {
    // The inner block ends the file object's life, which closes the file before it is opened for
    // reading.
    CFile f;
    ASSERT_TRUE(f.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite));
    f.Write(b.data(), (UINT)b.size());
  }
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(again, path.c_str(), strError)) << strError.str();
  unlink(path.c_str());
  // The recorder has to exist before the warnings are asked for, so that it can count their boxes.
  CMessageBoxRecorder boxes;
  EXPECT_TRUE(WarnUnknownContent());
  // The second call still reports unknown content but must not show a second box.
  EXPECT_TRUE(WarnUnknownContent());
  EXPECT_EQ(1u, boxes.Count());
  std::vector<CDrawObject_Geometry_Object_Congruence*> wrappers = WrappersOf(again);
  ASSERT_EQ(4u, wrappers.size());
  CDrawObject_Geometry_Object_Congruence* w = wrappers[0];
  EXPECT_EQ(nullptr, w->GetInnerCopy());
  // The unknown chunk must not upset the reading of the wrappers after it.
  for (size_t i = 1; i < wrappers.size(); ++i) EXPECT_NE(nullptr, wrappers[i]->GetInnerCopy());
  // Nothing to hand on to: no drawing, no hit, drags and offsets leave it where it was.
  gditest::RecordingGraphics g(400);
  w->MakeAbsolutePoints();
  w->Render(&g);
  w->Draw(&g, 0U);
  EXPECT_TRUE(g.Paths().empty()) << g.Describe();
  CRect rc, rcAfter;
  w->GetRect(rc);
  EXPECT_FALSE(w->HitTest(0, 0));
  w->OffsetPoints(500, 500);
  // The drag state is borrowed from the first document just to carry a handle number, and is set
  // back to no handle afterwards.
  doc->GetSelection().GetDragState().m_nHandle = 0;
  w->MoveHandle(doc->GetSelection().GetDragState(), 300, 300);
  doc->GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
  w->ApplyAbsolutePoints();
  // GetRect returns the rectangle it fills, so the place after the offset and the handle move is
  // compared with the one taken before them.
  EXPECT_EQ(rc, w->GetRect(rcAfter));
  // The rest of the document saves and opens again.
  enginetest::ExpectReopensIdentical(again, "wrapper_unknown_again");
}

}  // namespace

}  // namespace objectcopies_test
