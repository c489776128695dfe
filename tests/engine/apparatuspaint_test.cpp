// Apparatus that draw beyond their frames, on the screen: the gas generator drawn in a
// document's window from a frame narrower than its picture, and a flame with a thick outline,
// each dragged away by the mouse; the window shows nothing of it where it was (the picture
// beyond the frame included).
#include <gtest/gtest.h>

#include <memory>

#include "engine/setup.h"
#include "model/geometry.h"
#include "objects/chemistry/burners.h"
#include "objects/chemistry/kipp.h"
#include "platform/win/headless.h"
#include "tests/support/engine/paint_testdoc.h"

class CPelmora;

namespace apparatuspaint_test {

namespace {

// Places the object in a document's window at (1000, 500), paints, drags it by its move handle
// down by more than the box, and checks that nothing of it is left in the box (the device box of
// its whole picture where it stood, made from its document rectangle by pictureBox), though only
// the engine repainted the window. Ink is black or red; nInk is the least ink the part of the
// box beyond the frame must show before the drag.
template <class MakeBox>
void DragAwayLeavesNoTrail(CGeometryObject* k, MakeBox pictureBox, const CRect& beyondFrame, int nInk) {
  HeadlessInit();
  painttest::CRulerReset reset;
  g_bShowVertRuler = g_bShowHorzRuler = FALSE;
  std::unique_ptr<painttest::CEngineView> view = painttest::MakeView(900, 700);
  ASSERT_TRUE(view);
  std::unique_ptr<CPelmora> doc = painttest::MakeDocument(view.get(), 900, 700, {{"\r", painttest::FONT_SONG}});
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
  CRect before;
  k->GetRect(before);
  CRect rc = pictureBox(before);
  doc->DocRectToCanvas(rc);
  rc.OffsetRect(-doc->GetView().GetHScroll(), -doc->GetView().GetVScroll());
  auto ink = [&](const CRect& r) {
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        const COLORREF c = HeadlessWindowPixel(view->GetSafeHwnd(), x, y);
        n += c == RGB(0, 0, 0) || c == RGB(255, 0, 0);
      }
    return n;
  };
  // The part of the box given as fractions (in 1000ths) of it: beyond the object's frame.
  const CRect beyond(rc.left + rc.Width() * beyondFrame.left / 1000, rc.top + rc.Height() * beyondFrame.top / 1000,
                     rc.left + rc.Width() * beyondFrame.right / 1000, rc.top + rc.Height() * beyondFrame.bottom / 1000);
  ASSERT_GT(ink(beyond), nInk) << "the picture reaches beyond the frame";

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
  EXPECT_GT(moved.top, before.bottom) << "the object moved below where it was";
  // Nothing of it is left where it was.
  EXPECT_EQ(ink(rc), 0);
  doc->GetSelection().SetSelected(nullptr);
  doc->m_arrFrontObjects.RemoveAll();
}

TEST(ApparatusPaintTest, DraggingANarrowGasGeneratorAwayLeavesNoTrailsInTheWindow) {
  // A frame a third as wide as the drawing: most of the picture lies right of it.
  auto k = std::make_unique<CDrawObject_Chemistry_Elicitation>();
  for (POINT* q : {k->m_pPoints, k->m_pWorkPoints}) {
    q[1].x = q[2].x = 700;
    q[4].x = q[5].x = 350;
  }
  k->m_nWidth = 700;
  DragAwayLeavesNoTrail(
      k.get(),
      [](CRect rc) {
        rc.right = rc.left + 3330 * 66 / 111 * 3 / 2;
        return rc;
      },
      CRect(400, 0, 1000, 1000), 50);
}

TEST(ApparatusPaintTest, DraggingAFlameWithAThickOutlineAwayLeavesNoTrailsInTheWindow) {
  // The outer zone's curves and the thick outline reach past the frame's sides and bottom.
  auto k = std::make_unique<CDrawObject_Chemistry_Blaze2>();
  k->m_LineStyle.m_nWidth = 150;
  DragAwayLeavesNoTrail(
      k.get(),
      [](CRect rc) {
        rc.InflateRect(rc.Width() / 3, rc.Height() / 3);
        return rc;
      },
      CRect(0, 0, 1000, 1000), 50);
}

}  // namespace

}  // namespace apparatuspaint_test
