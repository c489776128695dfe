// The eraser over freehand curves, through the engine's mouse moves: with the eraser's drag
// handle set, a move over a curve records the curve with the points under the eraser wiped
// out, further moves add to the same row, moves elsewhere record nothing, and the document
// itself is left as it was. No command starts the eraser yet; the tests set its handle.
#include <algorithm>
#include <vector>

#include "model/typetable.h"
#include "objects/shapes/curve.h"
#include "platform/core/file.h"
#include "tests/support/engine/mouse_testengine.h"

namespace curveeraser_test {

namespace {

using namespace mousetest;
using CurveEraserTest = MouseTest;

std::vector<BYTE> SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  std::vector<BYTE> b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

int ErasedIn(const tagCurveEraserRow& row) {
  return (int)std::count_if(row.m_arrPoints.begin(), row.m_arrPoints.end(),
                            [](const POINT& p) { return p.x == CURVE_ERASED; });
}

TEST_F(CurveEraserTest, MovesWithTheEraserWipeOutThePointsUnderIt) {
  // A straight freehand stroke of 40 recorded positions 1 mm apart from (2000, 3000): 40 points.
  auto* curve = dynamic_cast<CDrawObject_Basic_Curve*>(CreateObjectByTypeId(SHAPE_TYPE_CURVE));
  ASSERT_NE(curve, nullptr);
  curve->m_nLayoutMode = LAYOUT_IN_FRONT;
  curve->m_pParent = &E();
  E().AddFloatingObject(curve);
  E().AnchorObjectAt(2000, 3000, curve);
  curve->MakeAbsolutePoints();
  E().GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_SCALE_ALL;
  for (int i = 1; i <= 40; ++i) curve->ResizeTo(E().GetSelection().GetDragState(), i * 100, 0);
  curve->Recompute();
  ASSERT_EQ(curve->GetPointCount(), 40);
  const std::vector<BYTE> before = SavedBody(*curve);
  E().nModified = 0;

  E().GetSelection().SetButtonDown(1);
  E().GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_CURVE_ERASER;
  E().OnMouseMove(MK_LBUTTON, ClientOf(CPoint(2000, 6000)));  // nowhere near
  EXPECT_TRUE(g_CurveEraserRecord.empty());
  E().OnMouseMove(MK_LBUTTON, ClientOf(CPoint(4000, 3000)));
  ASSERT_EQ(g_CurveEraserRecord.size(), 1u);
  EXPECT_EQ(g_CurveEraserRecord[0].m_pCurve, curve);
  EXPECT_EQ(g_CurveEraserRecord[0].m_arrPoints.size(), 40u);
  const int nFirst = ErasedIn(g_CurveEraserRecord[0]);
  EXPECT_GT(nFirst, 0);
  EXPECT_LT(nFirst, 40);
  // The ends stay: the point under the middle went, the start did not.
  EXPECT_NE(g_CurveEraserRecord[0].m_arrPoints[0].x, CURVE_ERASED);
  EXPECT_EQ(g_CurveEraserRecord[0].m_arrPoints[20].x, CURVE_ERASED);
  E().OnMouseMove(MK_LBUTTON, ClientOf(CPoint(5000, 3000)));
  ASSERT_EQ(g_CurveEraserRecord.size(), 1u);
  EXPECT_GT(ErasedIn(g_CurveEraserRecord[0]), nFirst);
  std::vector<BYTE> marks;
  EXPECT_GT(CountErasedCurvePoints(g_CurveEraserRecord, &marks, 0), nFirst);
  EXPECT_EQ(SavedBody(*curve), before);
  EXPECT_EQ(E().nModified, 0);

  E().GetSelection().GetDragState().m_nHandle = DRAG_HANDLE_NONE;
  E().GetSelection().SetButtonDown(0);
  g_CurveEraserRecord.clear();
}

}  // namespace

}  // namespace curveeraser_test
