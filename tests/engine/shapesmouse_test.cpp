// A rectangle through the engine as the user makes it: the drawing command leaves it waiting,
// a drag places it at the dragged size, its corner handle reshapes it, undo steps back through
// both, and the document's copy of it saves and loads the same bytes.
#include <cstdlib>
#include <vector>

#include "tests/support/model/object_bytes.h"
#include "engine/docfile.h"
#include "engine/inserttables.h"
#include "model/geomcombo.h"
#include "objects/shapes/rect.h"
#include "platform/core/file.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/seedcorpus.h"

namespace shapesmouse_test {

namespace {

using testsupport::SavedBody;

using namespace mousetest;
using ShapesMouseTest = MouseTest;

TEST_F(ShapesMouseTest, TheRectangleCommandPlacesByDragAndItsCornerReshapesIt) {
  OnConstructionCommand(&E(), 40012);
  auto* p = dynamic_cast<CDrawObject_Basic_Rect*>(E().GetSelection().GetPending());
  ASSERT_NE(nullptr, p);
  const CPoint press = ClientOf(CPoint(2000, 3000));
  Drag(press, CPoint(press.x + 120, press.y + 60), 3);
  ASSERT_TRUE(InFrontList(p));
  EXPECT_EQ(p, E().GetSelection().GetSelected());
  CRect placed;
  p->GetRect(placed);
  EXPECT_NEAR(E().PixelsToHimetric(120), placed.Width(), 30);
  EXPECT_NEAR(E().PixelsToHimetric(60), placed.Height(), 30);
  // Still four axis-parallel corners.
  EXPECT_EQ(p->m_pPoints[1].y, p->m_pPoints[0].y);
  EXPECT_EQ(p->m_pPoints[2].x, p->m_pPoints[1].x);
  EXPECT_EQ(p->m_pPoints[3].x, p->m_pPoints[0].x);

  // Corner 2 dragged 40 pixels right and 20 down: the rectangle grows by that much.
  const CPoint corner = ClientOf(CPoint(placed.right, placed.bottom));
  Drag(corner, CPoint(corner.x + 40, corner.y + 20), 2);
  CRect reshaped;
  p->GetRect(reshaped);
  EXPECT_EQ(placed.TopLeft(), reshaped.TopLeft());
  EXPECT_NEAR(placed.Width() + E().PixelsToHimetric(40), reshaped.Width(), 30);
  EXPECT_NEAR(placed.Height() + E().PixelsToHimetric(20), reshaped.Height(), 30);
  EXPECT_MODEL_VALID(E());

  // The document's rectangle saves and loads the same bytes.
  const std::vector<BYTE> body = SavedBody(*p);
  CDrawObject_Basic_Rect copy;
  CMemFile f;
  f.Write(body.data(), (UINT)body.size());
  f.SeekToBegin();
  copy.Load(&f);
  EXPECT_EQ(SavedBody(copy), body);

  // Undo takes the reshaping back, then the placement.
  E().UndoLastGroup();
  CRect undone;
  p->GetRect(undone);
  EXPECT_EQ(placed, undone);
  E().UndoLastGroup();
  EXPECT_FALSE(InFrontList(p));
  E().RedoNextGroup();
  EXPECT_TRUE(InFrontList(p));
  EXPECT_MODEL_VALID(E());
}

// The end point of a line in document coordinates.
CPoint LineEnd(const CGeometryObject* pLine, int i) {
  CRect rc;
  pLine->GetRect(rc);
  return CPoint(rc.left + pLine->m_pPoints[i].x, rc.top + pLine->m_pPoints[i].y);
}

TEST_F(ShapesMouseTest, ALineEndDroppedBesideAnotherLinesEndLandsOnItAndIsJoined) {
  g_bHotJoin = 1;
  OnConstructionCommand(&E(), 40002);
  auto* a = dynamic_cast<CGeometryObject*>(E().GetSelection().GetPending());
  ASSERT_NE(nullptr, a);
  Drag(ClientOf(CPoint(2000, 3000)), ClientOf(CPoint(6000, 3000)), 3);
  const CPoint target = LineEnd(a, 1);

  // Drops a few pixels beside the end, on either side.
  const CPoint offsets[] = {{2, 1}, {-3, -2}};
  for (const CPoint& d : offsets) {
    OnConstructionCommand(&E(), 40002);
    auto* b = dynamic_cast<CGeometryObject*>(E().GetSelection().GetPending());
    ASSERT_NE(nullptr, b);
    Drag(ClientOf(CPoint(2000, 8000)), ClientOf(target) + d, 3);
    EXPECT_EQ(target, LineEnd(b, 1)) << d.x << "," << d.y;
    CFigureGroupServices* pFigure = GetFigureServices(b->GetCombo());
    ASSERT_NE(nullptr, pFigure);
    EXPECT_EQ(a->GetCombo(), b->GetCombo());
    bool bJoined = false;
    for (int j = 0; j < pFigure->GetHotJoinCount(); ++j) {
      const CHotJoin& h = pFigure->GetHotJoin(j);
      bJoined |= h.m_pFirst == a && h.m_nFirstIndex == 1 && h.m_pSecond == b && h.m_nSecondIndex == 1;
    }
    EXPECT_TRUE(bJoined) << d.x << "," << d.y;
  }
  EXPECT_MODEL_VALID(E());
  // A document of a figure with its joins starts the document reader's fuzzing.
  CMemFile f;
  WriteDocument(E(), &f);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "figure-joined-lines.svf", f.GetData(), (size_t)f.GetLength());
}

}  // namespace

}  // namespace shapesmouse_test
