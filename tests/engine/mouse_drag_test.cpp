// Objects drawn out by a drag, in every direction: each command of the drawing palettes whose
// object waits for the mouse (shapes, solids, analytic axes and their constructions, geometry
// constructions on a selected shape, physics and circuit symbols, apparatus, chemistry) is
// dragged right-down, left-up, right-up and left-down over the same rectangle. An object that
// takes the rectangle comes out the same whichever corner the drag started from (mirrored about
// the press where its proportions leave part of the rectangle empty); an object drawn from a
// point to a point starts on the press and runs towards the release; one drawn out by a handle
// of its own (a lever by its end) puts that handle on the release and stays about the
// rectangle. The documents keep the model's rules and reopen with the same bytes. Moving a band
// selection is one undo step, and so is a placement that makes a figure.
#include <string>
#include <vector>

#include "engine/inputmodes.h"
#include "engine/inserttables.h"
#include "model/geomcombo.h"
#include "model/geometry.h"
#include "objects/shapes/shapedialogs.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"

namespace mouse_drag_test {

namespace {

using namespace mousetest;
using SelectionMoveTest = MouseTest;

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

class DrawnOutTest : public MouseTest {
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
        } else if (f.nOnCommand == 0 && p->GetResizeHandle() >= 0 && p->GetPlacementPointIndex() < 0) {
          // Drawn out by a handle of its own, with no point to join (a lever by its end): the
          // handle's point on the release, and the object no further beyond the rectangle than
          // a small part of it.
          const CRect span(DocOf(kSpan.TopLeft()), DocOf(kSpan.BottomRight()));
          EXPECT_EQ(StoredPoint(p, p->GetResizeHandle()), DocOf(ReleaseOf(d))) << "the handle on the release";
          CRect reach = span;
          reach.InflateRect(span.Height() / 4, span.Height() / 4);
          CRect both;
          both.UnionRect(&reach, &rc);
          EXPECT_EQ(both, reach) << "drawn within reach of the rectangle";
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

// ---- Moving a selection by its move handle ----

// Two rectangles drawn with the mouse, then selected together by a band and moved by the
// selection's move handle: the move is one undo step, and undo and redo keep the history
// before it (the two drawings) and after it.
TEST_F(SelectionMoveTest, MovingAMultiSelectionIsOneUndoStepAndKeepsTheHistoryBeforeIt) {
  std::vector<CGeometryObject*> shapes;
  for (const CPoint at : {CPoint(120, 120), CPoint(320, 120)}) {
    OnConstructionCommand(&E(), 40012);
    shapes.push_back(dynamic_cast<CGeometryObject*>(E().GetSelection().GetPending()));
    ASSERT_NE(shapes.back(), nullptr);
    Drag(at, CPoint(at.x + 80, at.y + 60), 3);
  }
  const int nPlacements = E().GetUndo().GetCount();
  ASSERT_GE(nPlacements, 2);
  g_nMouseMode = MOUSE_MODE_RUBBER_BAND;
  Drag(CPoint(100, 100), CPoint(420, 200), 3);
  CGeometryCombo* pSelection = E().GetSelection().GetMultiSel();
  ASSERT_NE(pSelection, nullptr);
  ASSERT_EQ(pSelection, E().GetSelection().GetSelected());
  ASSERT_EQ(pSelection->GetDependentCount(), 2);
  std::vector<CRect> before(2), after(2);
  for (int i = 0; i < 2; ++i) shapes[i]->GetRect(before[i]);

  CRect frame;
  pSelection->GetSelectionFrame(frame);
  const CPoint handle = ClientOfCanvas(frame.CenterPoint());
  Drag(handle, CPoint(handle.x + 40, handle.y + 30), 3);
  for (int i = 0; i < 2; ++i) {
    shapes[i]->GetRect(after[i]);
    EXPECT_EQ(after[i].left - before[i].left, E().PixelsToHimetric(40)) << i;
    EXPECT_EQ(after[i].Size(), before[i].Size()) << i;
  }
  // The selection given up: nothing of the history goes with it.
  Click(ClientOf(CPoint(15000, 20000)));
  EXPECT_GT(E().GetUndo().GetCount(), nPlacements) << "the move is recorded after the drawings";

  E().UndoLastGroup();
  CRect rc;
  for (int i = 0; i < 2; ++i) {
    shapes[i]->GetRect(rc);
    EXPECT_EQ(rc, before[i]) << "one undo takes the whole move back: " << i;
  }
  E().RedoNextGroup();
  for (int i = 0; i < 2; ++i) {
    shapes[i]->GetRect(rc);
    EXPECT_EQ(rc, after[i]) << "redo moves both again: " << i;
  }
  // Undo further: the move, then the drawings, newest first.
  E().UndoLastGroup();
  E().UndoLastGroup();
  EXPECT_FALSE(InFrontList(shapes[1]));
  EXPECT_TRUE(InFrontList(shapes[0]));
  E().RedoNextGroup();
  E().RedoNextGroup();
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(InFrontList(shapes[i]));
    shapes[i]->GetRect(rc);
    EXPECT_EQ(rc, after[i]) << i;
  }
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "moved_selection");
}

using FigureMadeTest = MouseTest;

// A placement that makes a figure of its object and an object that belonged to no figure: a
// curve typed as a formula on a coordinate system (placed as its sheet is accepted), a point on
// a lone line, a line drawn on from the end of a lone line (joined to it there). The figure is
// part of the placement's undo step: one undo leaves the document as it was before, without a
// figure left in front of the text, and one redo as it was after, with the join.
TEST_F(FigureMadeTest, AFigureMadeByAPlacementGoesAndComesBackInItsStep) {
  const struct Case {
    const char* what;
    UINT nFirst;  // the command that draws the object already there
    CPoint firstFrom, firstTo;
    bool bSelectFirst;  // the object already there is selected for the command
    UINT nCommand;
    CPoint from, to;  // the drag that places the new object, when it waits for one
  } cases[] = {
      {"a typed curve on a coordinate system", 40501, {3000, 4000}, {10000, 9000}, true, 40511, {}, {}},
      {"a point on a line", 40002, {3000, 4000}, {8000, 4000}, true, 40108, {5000, 4000}, {5200, 4000}},
      {"a line from the end of a line", 40002, {3000, 4000}, {8000, 4000}, false, 40002, {8000, 4000}, {8000, 9000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CAcceptSetUpSheet sheet;
    OnConstructionCommand(&E(), c.nFirst);
    ASSERT_NE(E().GetSelection().GetPending(), nullptr);
    Drag(ClientOf(c.firstFrom), ClientOf(c.firstTo), 3);
    ASSERT_EQ(E().m_arrFrontObjects.GetSize(), 1);
    E().GetSelection().SetSelected(c.bSelectFirst ? static_cast<CDrawObject*>(E().m_arrFrontObjects[0]) : nullptr);
    const std::vector<BYTE> before = enginetest::DocumentBytes(E());
    const LONG nSteps = E().GetUndo().GetCount();

    OnConstructionCommand(&E(), c.nCommand);
    if (E().GetSelection().GetPending() != nullptr) Drag(ClientOf(c.from), ClientOf(c.to), 3);
    ASSERT_EQ(E().GetSelection().GetPending(), nullptr);
    ASSERT_EQ(E().m_arrFrontObjects.GetSize(), 3) << "the new object and the figure of the two";
    int nFigures = 0;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (IsFigureGroup(static_cast<CDrawObject*>(E().m_arrFrontObjects[i]))) ++nFigures;
    ASSERT_EQ(nFigures, 1);
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> after = enginetest::DocumentBytes(E());

    E().UndoLastGroup();
    EXPECT_EQ(E().m_arrFrontObjects.GetSize(), 1) << "nothing left of the placement";
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == before) << "one undo: the document as before";
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == after) << "one redo: the document as after";
    EXPECT_MODEL_VALID(E());
    E().UndoLastGroup();
    EXPECT_EQ(E().GetUndo().GetPosition(), nSteps) << "the placement was one step";
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == before);
    E().RedoNextGroup();
    enginetest::ExpectReopensIdentical(E(), "figure_made");
  }
}

}  // namespace

}  // namespace mouse_drag_test
