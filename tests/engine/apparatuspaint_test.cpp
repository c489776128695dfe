// The gas generator on the screen: drawn in a document's window from a frame narrower than its
// picture, then dragged away by the mouse; the window shows nothing of it where it was (the
// picture beyond the frame and the delivery tube included).
#include <gtest/gtest.h>

#include <memory>

#include "engine/pelmora.h"
#include "model/geometry.h"
#include "objects/chemistry/kipp.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"

namespace apparatuspaint_test {

namespace {

TEST(ApparatusPaintTest, DraggingANarrowGasGeneratorAwayLeavesNoTrailsInTheWindow) {
  HeadlessInit();
  painttest::CRulerReset reset;
  g_bShowVertRuler = g_bShowHorzRuler = FALSE;
  std::unique_ptr<painttest::CEngineView> view = painttest::MakeView(900, 700);
  ASSERT_TRUE(view);
  std::unique_ptr<CPelmora> doc = painttest::MakeDocument(view.get(), 900, 700, {{"\r", painttest::FONT_SONG}});
  // A frame a third as wide as the drawing: most of the picture lies right of it.
  auto* k = new CDrawObject_Chemistry_Elicitation;
  for (POINT* q : {k->m_pPoints, k->m_pWorkPoints}) {
    q[1].x = q[2].x = 700;
    q[4].x = q[5].x = 350;
  }
  k->m_nWidth = 700;
  k->m_pParent = doc.get();
  k->SetLayoutMode(LAYOUT_IN_FRONT);
  k->m_nAnchorLine = 0;
  k->m_x = 1000;
  k->m_y = 500;
  doc->m_arrFrontObjects.Add(k);
  k->MakeAbsolutePoints();
  doc->RecalcLayout();
  auto paint = [&] {
    view->Invalidate(FALSE);
    view->UpdateWindow();
  };
  paint();
  // The device box of the whole picture where it stands now.
  CRect before;
  k->GetRect(before);
  CRect rc = before;
  rc.right = rc.left + 3330 * 66 / 111 * 3 / 2;
  doc->DocRectToCanvas(rc);
  rc.OffsetRect(-doc->GetView().GetHScroll(), -doc->GetView().GetVScroll());
  auto ink = [&](const CRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += HeadlessWindowPixel(view->GetSafeHwnd(), x, y) == RGB(0, 0, 0);
    return n;
  };
  const CRect beyond(rc.left + rc.Width() * 2 / 5, rc.top, rc.right, rc.bottom);
  ASSERT_GT(ink(beyond), 50) << "the picture reaches beyond the frame";

  // Selected, then dragged by its move handle (the middle of its selection frame) down by more
  // than its height.
  doc->GetSelection().SetSelected(k);
  CRect frame;
  k->GetSelectionFrame(frame);
  const CPoint from(frame.CenterPoint().x - doc->GetView().GetHScroll(),
                    frame.CenterPoint().y - doc->GetView().GetVScroll()),
      to(from.x, from.y + rc.Height() + 40);
  doc->OnLButtonDown(MK_LBUTTON, from);
  for (int i = 1; i <= 4; ++i) doc->OnMouseMove(MK_LBUTTON, CPoint(from.x, from.y + (to.y - from.y) * i / 4));
  doc->OnLButtonUp(0, to);
  HeadlessRunUntilIdle();
  CRect moved;
  k->GetRect(moved);
  EXPECT_GT(moved.top, before.bottom) << "the generator moved below where it was";
  // Nothing of it is left where it was, though only the engine repainted the window.
  EXPECT_EQ(ink(rc), 0);
  doc->GetSelection().SetSelected(nullptr);
  doc->m_arrFrontObjects.RemoveAll();
  delete k;
}

}  // namespace

}  // namespace apparatuspaint_test
