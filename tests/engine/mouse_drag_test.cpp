// Objects drawn out by a drag, in every direction: each command of the drawing palettes whose
// object waits for the mouse (shapes, solids, analytic axes and their constructions, geometry
// constructions on a selected shape, physics and circuit symbols, apparatus, chemistry) is
// dragged right-down, left-up, right-up and left-down over the same rectangle. An object that
// takes the rectangle comes out the same whichever corner the drag started from (mirrored about
// the press where its proportions leave part of the rectangle empty); an object drawn from a
// point to a point starts on the press and ends on the release. The documents keep the model's
// rules and reopen with the same bytes.
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "model/geometry.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"

namespace mouse_drag_test {

namespace {

using namespace mousetest;
using MouseDragTest = MouseTest;

// The rectangle every drag spans (client pixels), within the window so that no drag scrolls.
const CRect kSpan(260, 180, 380, 260);

struct Direction {
  const char* name;
  int sx, sy;  // +1: the drag goes right (down)
};
const Direction kDirections[] = {{"right-down", 1, 1}, {"left-up", -1, -1}, {"right-up", 1, -1}, {"left-down", -1, 1}};

CPoint PressOf(const Direction& d) {
  return CPoint(d.sx > 0 ? kSpan.left : kSpan.right, d.sy > 0 ? kSpan.top : kSpan.bottom);
}
CPoint ReleaseOf(const Direction& d) {
  return CPoint(d.sx > 0 ? kSpan.right : kSpan.left, d.sy > 0 ? kSpan.bottom : kSpan.top);
}

// The object takes the rectangle the drag spans (it is not drawn from a point to a point).
bool TakesTheRectangle(CGeometryObject* p) {
  return p->GetResizeHandle() == DRAG_HANDLE_SCALE_ALL && p->GetPlacementPointIndex() < 0 &&
         p->GetPlacementEndIndex() < 0 && p->HasDefinedPoints();
}

// A point of the object in document units (the stored point, relative to its rectangle).
CPoint StoredPoint(CGeometryObject* p, int i) {
  CRect rc;
  p->GetRect(rc);
  POINT pt[1];
  int nKind = -1;
  if (p->GetAnchorPoint(pt, i, &nKind, p->m_pPoints) < 1) pt[0] = p->m_pPoints[i];
  return CPoint(rc.left + pt[0].x, rc.top + pt[0].y);
}

// What a family is drawn on: nothing, or an object drawn first and left selected.
struct Family {
  const char* name;
  UINT nFirst, nLast;  // the commands tried (those whose object waits for a drag)
  UINT nOnCommand;     // 0, or the command that draws the selection first
};

class DrawnOutTest : public MouseDragTest {
 protected:
  // Draws what the family is built on, right-down over a rectangle of its own, and leaves it
  // selected.
  void DrawBase(UINT nCommand) {
    OnConstructionCommand(&E(), nCommand);
    ASSERT_NE(E().GetSelection().GetPending(), nullptr);
    Drag(CPoint(60, 60), CPoint(220, 160), 3);
    ASSERT_EQ(E().GetSelection().GetPending(), nullptr);
  }

  // Ends a document: the model's rules hold and it reopens with the same bytes.
  void CheckDocument() {
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "drawn_out");
  }

  // A fresh document; with a base, the base drawn and selected (null without one).
  CGeometryObject* Start(const Family& f) {
    Fresh();
    if (f.nOnCommand == 0) return nullptr;
    DrawBase(f.nOnCommand);
    auto* pBase = dynamic_cast<CGeometryObject*>(E().GetSelection().GetSelected());
    EXPECT_NE(pBase, nullptr) << "nothing to build on";
    return pBase;
  }

  // Every command of the family in every direction; the number of commands drawn out. A
  // construction is built in a document of its own for each direction (the first one joins
  // the base into a figure); the others share one document for their four drags.
  int DrawFamily(const Family& f) {
    int nDrawn = 0;
    for (const tagInsertCommandEntry& e : g_ConstructionTable) {
      if (e.nCommand < f.nFirst || e.nCommand > f.nLast || e.nTypeId == 0) continue;
      // The marks of a triangle's angle and its arc sit on the vertex nearest the press: their
      // place is the triangle's, not the drag's.
      if (e.nTypeId == 401 || e.nTypeId == 411) continue;
      SCOPED_TRACE(testing::Message() << f.name << ": command " << e.nCommand << ", type " << e.nTypeId);
      CGeometryObject* pBase = Start(f);
      CRect first;
      bool bDrawn = false;
      for (const Direction& d : kDirections) {
        SCOPED_TRACE(d.name);
        if (f.nOnCommand != 0 && &d != &kDirections[0]) {
          CheckDocument();
          pBase = Start(f);
        }
        E().ClearMultiSelection();
        E().GetSelection().SetSelected(pBase);
        OnConstructionCommand(&E(), e.nCommand);
        auto* p = dynamic_cast<CGeometryObject*>(E().GetSelection().GetPending());
        // Not drawn by a drag here: placed at once, or waiting for a selection of other kinds.
        if (p == nullptr || p->IsFixedSize()) {
          if (p != nullptr) E().OnKeyDown(VK_ESCAPE, 1, 0);
          break;
        }
        const bool bRectangle = TakesTheRectangle(p);
        Drag(PressOf(d), ReleaseOf(d), 3);
        if (E().GetSelection().GetPending() != nullptr) {
          ADD_FAILURE() << "still waiting after the release";
          return nDrawn;
        }
        // A ring becomes bonds and leaves.
        if (!InFrontList(p)) break;
        bDrawn = true;
        CRect rc;
        p->GetRect(rc);
        if (bRectangle) {
          if (&d == &kDirections[0]) {
            first = rc;
            continue;
          }
          // The right-down object, mirrored about the middle of the rectangle where the drag
          // went the other way.
          const CRect span(DocOf(kSpan.TopLeft()), DocOf(kSpan.BottomRight()));
          CRect expected = first;
          if (d.sx < 0) {
            expected.left = span.left + span.right - first.right;
            expected.right = span.left + span.right - first.left;
          }
          if (d.sy < 0) {
            expected.top = span.top + span.bottom - first.bottom;
            expected.bottom = span.top + span.bottom - first.top;
          }
          EXPECT_NEAR(rc.left, expected.left, 2);
          EXPECT_NEAR(rc.top, expected.top, 2);
          EXPECT_NEAR(rc.right, expected.right, 2);
          EXPECT_NEAR(rc.bottom, expected.bottom, 2);
        } else if (p->GetPlacementEndIndex() >= 0 && p->GetPlacementPointIndex() >= 0) {
          // Drawn from the press towards the release (a bond keeps its steps of 15 degrees).
          const CPoint start = StoredPoint(p, p->GetPlacementPointIndex());
          const CPoint end = StoredPoint(p, p->GetPlacementEndIndex());
          EXPECT_EQ(start, DocOf(PressOf(d))) << "the start on the press";
          EXPECT_GT((end.x - start.x) * d.sx, 0) << "the end towards the release";
          EXPECT_GT((end.y - start.y) * d.sy, 0) << "the end towards the release";
        }
      }
      if (bDrawn) ++nDrawn;
      CheckDocument();
    }
    return nDrawn;
  }
};

TEST_F(DrawnOutTest, EveryFamilyTakesTheDraggedRectangleInEveryDirection) {
  const Family families[] = {
      {"shapes", 40001, 40038, 0},
      {"constructions on a triangle", 40101, 40413, 40006},
      {"constructions on a circle", 40101, 40413, 40004},
      {"analytic axes", 40501, 40501, 0},
      {"on analytic axes", 40502, 40520, 40501},
      {"solids", 40600, 40660, 0},
      {"text boxes and frames", 40900, 40923, 0},
      {"physics and circuits", 41001, 41889, 0},
      {"block arrows and flow charts", 42001, 42285, 0},
      {"apparatus and chemistry", 43001, 43938, 0},
  };
  for (const Family& f : families) {
    const int n = DrawFamily(f);
    // Each family has objects drawn by a drag.
    EXPECT_GT(n, 0) << f.name;
  }
}

}  // namespace

}  // namespace mouse_drag_test
