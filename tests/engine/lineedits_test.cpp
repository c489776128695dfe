// Placing the constructions that edit the lines they are built on: the one-shot edits
// (extending a line to another or to a circle, extending or cutting two lines at their
// crossing), the break of a line and the round join of two lines. Each is placed from a
// Shift-click selection as the editor places it; the table checks the lines afterwards, that
// the one-shot construction is gone, the selected object and the message of a failure; undo
// puts the document back byte for byte, redo makes the edit again, and undoing and redoing a
// whole series gives the same documents.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "model/geomcombo.h"
#include "model/objecttypeid.h"
#include "objects/constructions/lineoneshotedit.h"
#include "objects/physics/floor.h"
#include "objects/shapes/circle.h"
#include "objects/shapes/line.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/seedcorpus.h"
#include "tests/support/model/model_invariants.h"

namespace lineedits_test {

namespace {

using namespace mousetest;

// The radius dialog answered from the test.
class CScriptedRadius : public CShapeDialogs {
 public:
  // The question is counted before bOk is looked at, so a cancelled dialog raises nAsked as well.
  // On a cancel dRadius is left as the caller passed it.
  BOOL AskRoundJoinRadius(CWnd*, double& dRadius) override {
    ++nAsked;
    if (!bOk) return FALSE;
    dRadius = dAnswer;
    return TRUE;
  }
  // By default the dialog is accepted with a radius of 5.0, which the round join test finds as 500
  // document units. Tests change these fields directly, and they keep their values across Restart.
  bool bOk = true;
  double dAnswer = 5.0;
  int nAsked = 0;
};

// The two ends of a line in the order GetLineEnds gives them. EXPECT_ENDS compares a with a and b
// with b, so a line whose ends were swapped would fail even with the same two points.
struct tagEnds {
  POINT a, b;
};

class LineEditsTest : public MouseTest {
 protected:
  // The base runs first. The dialogs replaced here are kept so that TearDown can put them back.
  void SetUp() override {
    MouseTest::SetUp();
    m_pOldDialogs = SetShapeDialogs(&m_radius);
  }
  // m_radius is a member of the fixture and dies with it, so the global dialogs pointer has to be
  // turned away from it here, before the next test gets a new fixture.
  void TearDown() override {
    SetShapeDialogs(m_pOldDialogs);
    MouseTest::TearDown();
  }

  // Lines and floors come back under the same base type, so the tests can handle both alike.
  CDrawObject_Basic_Line* AddLine(POINT a, POINT b) { return Add(new CDrawObject_Basic_Line, a, b); }
  CDrawObject_Basic_Line* AddFloor(POINT a, POINT b) { return Add(new CDrawObject_Physics_Mechanics_Floor, a, b); }
  // Adds the line straight to the document, without the insert command that the tests check. The
  // object is anchored at its first end only to give it a place; SetLineEnds then sets both ends,
  // and it comes last because the steps before it work on the object as constructed.
  CDrawObject_Basic_Line* Add(CDrawObject_Basic_Line* p, POINT a, POINT b) {
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(a.x, a.y, p);
    p->MakeAbsolutePoints();
    SetLineEnds(p, a, b);
    return p;
  }
  // A circle is anchored by the upper left corner of its bounds, not by its centre. Centre (10000,
  // 10000) with radius 2000 gives a box of 4000 anchored at (8000, 8000).
  CDrawObject_Basic_Circle* AddCircle(POINT c, int r) {
    auto* p = new CDrawObject_Basic_Circle(4, 2 * r);
    p->SetLayoutMode(LAYOUT_IN_FRONT);
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(c.x - r, c.y - r, p);
    p->MakeAbsolutePoints();
    return p;
  }
  // The two objects selected as Shift-clicks select them.
  void SelectPair(CGeometryObject* a, CGeometryObject* b) {
    // The order is part of the input: a becomes the first object of the construction and b the
    // second. SetSelected starts the selection with a, and b is added to it. A failed ASSERT
    // leaves only this helper, and the calling test goes on.
    E().GetSelection().SetSelected(a);
    ASSERT_EQ(1, E().AddToMultiSelection(b, TRUE));
  }
  // The construction of the type begun on the selection and, when it waits, clicked at the
  // document point.
  void Place(LONG nType, POINT click) {
    // A construction may be finished as soon as it is begun, or stay pending until a point is
    // clicked. The click is sent only in the second case, which is why callers may pass (0, 0) for
    // types that take no point. Refusals at the start are tested by calling BeginInsertObject
    // directly, since this helper requires success there.
    ASSERT_TRUE(BeginInsertObject(&E(), nType, LAYOUT_IN_FRONT));
    if (E().GetSelection().GetPending() != nullptr) Click(ClientOf(CPoint(click)));
    E().GetSelection().SetButtonDown(0);
  }
  static tagEnds Ends(const CGeometryObject* p) {
    tagEnds e;
    GetLineEnds(p, &e.a, &e.b);
    return e;
  }
  // Looks only through the objects in front of the text. That is enough here because the tests
  // insert everything with LAYOUT_IN_FRONT.
  int CountOfType(LONG nType) {
    int n = 0;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (static_cast<CDrawObject*>(E().m_arrFrontObjects[i])->GetObjectType() == nType) ++n;
    return n;
  }
  // The whole document as bytes. Equal bytes are how the tests decide that an undo, a redo or a
  // refusal left nothing behind, including in data they don't read one by one.
  std::vector<BYTE> Bytes() { return enginetest::DocumentBytes(E()); }

  CScriptedRadius m_radius;
  CShapeDialogs* m_pOldDialogs = nullptr;
  // A new document and window with a new message-box recorder (a fresh start forgets the
  // recorder's hook).
  void Restart() {
    // The reset has to stand apart from the assignment below: make_unique runs before the
    // assignment frees the old recorder, so without it two recorders would exist for a moment.
    // Object pointers taken before this call belong to the old document and must be fetched again.
    m_pBoxes.reset();
    Fresh();
    m_pBoxes = std::make_unique<CMessageBoxRecorder>();
  }
  CMessageBoxRecorder& Boxes() { return *m_pBoxes; }

  // Created with the fixture object, before SetUp runs, so tests that don't call Restart have a
  // recorder too.
  std::unique_ptr<CMessageBoxRecorder> m_pBoxes = std::make_unique<CMessageBoxRecorder>();
};

// As a macro it reports a failure at the line of the test that uses it. The do-while makes it a
// single statement, so it can stand after an if without braces, as in the one-shot test. The line
// argument is evaluated once, and the four coordinates are compared separately so a failure shows
// which one is off.
#define EXPECT_ENDS(line, ax, ay, bx, by) \
  do {                                    \
    const tagEnds e_ = Ends(line);        \
    EXPECT_EQ((LONG)(ax), e_.a.x);\
    EXPECT_EQ((LONG)(ay), e_.a.y);        \
    EXPECT_EQ((LONG)(bx), e_.b.x);        \
    EXPECT_EQ((LONG)(by), e_.b.y);        \
  } while (0)

// One row of the one-shot table: two objects, a click and the expected result. A row with a
// message expects the edit to fail, and then after0 and after1 repeat the starting ends.
struct tagOneShotCase {
  const char* pszName;
  // In the rows below, 330 changes one of the two lines, 331 a line against a circle, 332
  // lengthens both lines and 333 cuts both.
  LONG nType;
  POINT l0a, l0b, l1a, l1b;  // the lines (for 331 the second is a circle: centre, radius in .x of l1b)
  // The point decides which part goes or which end moves. Rows of type 332 have no use for it and
  // hold (0, 0).
  POINT click;
  tagEnds after0, after1;  // the lines afterwards (unchanged on failure)
  const char* pszMessage;  // null on success
  // On success with 330 this is the line that was changed, so 1 appears only where the second line
  // was lengthened. When both lines change, and on a failure, it is the first.
  int nSelected;           // 0 or 1: the line selected afterwards
};

// Most rows use a horizontal line at y = 5000 and a vertical one at x = 10000, crossing at (10000,
// 5000). A line from 3000 to 14000 clicked at x = 12000 loses its right part and keeps 3000 to
// 10000; clicked at x = 8000 it keeps 10000 to 14000. The circle about (10000, 10000) with radius
// 2000 meets y = 10000 at x = 8000 and 12000: the click at 11500 moves the right end from 11000 to
// 12000, the click at 6500 moves the left end from 6000 to 8000.
const tagOneShotCase kOneShots[] = {
    {"extend the short line to the other",
     330,
     {3000, 5000},
     {8000, 5000},
     {10000, 2000},
     {10000, 9000},
     {6000, 7000},
     {{3000, 5000}, {10000, 5000}},
     {{10000, 2000}, {10000, 9000}},
     nullptr,
     0},
    {"extend the other, the crossing inside the first",
     330,
     {10000, 2000},
     {10000, 9000},
     {3000, 5000},
     {8000, 5000},
     {6000, 7000},
     {{10000, 2000}, {10000, 9000}},
     {{3000, 5000}, {10000, 5000}},
     nullptr,
     1},
    {"cut the clicked side of a line crossing inside both",
     330,
     {3000, 5000},
     {14000, 5000},
     {10000, 2000},
     {10000, 9000},
     {12000, 5500},
     {{3000, 5000}, {10000, 5000}},
     {{10000, 2000}, {10000, 9000}},
     nullptr,
     0},
    {"click on the other side cuts the other part",
     330,
     {3000, 5000},
     {14000, 5000},
     {10000, 2000},
     {10000, 9000},
     {8000, 5500},
     {{10000, 5000}, {14000, 5000}},
     {{10000, 2000}, {10000, 9000}},
     nullptr,
     0},
    {"crossing outside both",
     330,
     {3000, 5000},
     {6000, 5000},
     {10000, 6000},
     {10000, 9000},
     {6000, 7000},
     {{3000, 5000}, {6000, 5000}},
     {{10000, 6000}, {10000, 9000}},
     "两条线段的相交点必须在其中一条线段的内部",
     0},
    {"parallel lines",
     330,
     {3000, 5000},
     {6000, 5000},
     {3000, 7000},
     {6000, 7000},
     {6000, 6000},
     {{3000, 5000}, {6000, 5000}},
     {{3000, 7000}, {6000, 7000}},
     "两条线段的相交点必须在其中一条线段的内部",
     0},
    {"extend both to the crossing",
     332,
     {3000, 5000},
     {6000, 5000},
     {10000, 6000},
     {10000, 9000},
     {0, 0},
     {{3000, 5000}, {10000, 5000}},
     {{10000, 5000}, {10000, 9000}},
     nullptr,
     0},
    {"extend both refused inside both",
     332,
     {3000, 5000},
     {14000, 5000},
     {10000, 2000},
     {10000, 9000},
     {0, 0},
     {{3000, 5000}, {14000, 5000}},
     {{10000, 2000}, {10000, 9000}},
     "两条线段的相交点不能都在这两条线段的内部",
     0},
    {"cut both on the clicked side",
     333,
     {3000, 5000},
     {14000, 5000},
     {10000, 2000},
     {10000, 9000},
     {12000, 7000},
     {{3000, 5000}, {10000, 5000}},
     {{10000, 2000}, {10000, 5000}},
     nullptr,
     0},
    {"cut both clicked up and left",
     333,
     {3000, 5000},
     {14000, 5000},
     {10000, 2000},
     {10000, 9000},
     {7000, 3000},
     {{10000, 5000}, {14000, 5000}},
     {{10000, 5000}, {10000, 9000}},
     nullptr,
     0},
    {"cut refused outside one",
     333,
     {3000, 5000},
     {6000, 5000},
     {10000, 2000},
     {10000, 9000},
     {12000, 7000},
     {{3000, 5000}, {6000, 5000}},
     {{10000, 2000}, {10000, 9000}},
     "两条线段的相交点必须都在这两条线段的内部",
     0},
    {"a line inside the circle lengthened at the clicked end",
     331,
     {9000, 10000},
     {11000, 10000},
     {10000, 10000},
     {2000, 0},
     {11500, 10200},
     {{9000, 10000}, {12000, 10000}},
     {},
     nullptr,
     0},
    {"a line through the circle cut back at the clicked end",
     331,
     {6000, 10000},
     {11000, 10000},
     {10000, 10000},
     {2000, 0},
     {6500, 10300},
     {{8000, 10000}, {11000, 10000}},
     {},
     nullptr,
     0},
    {"a line that misses the circle",
     331,
     {3000, 3000},
     {6000, 3000},
     {10000, 10000},
     {2000, 0},
     {4000, 3500},
     {{3000, 3000}, {6000, 3000}},
     {},
     "直线与圆弧无相交点",
     0},
};

// Runs each row in its own document, so neither the undo list nor the message count of one row
// reaches the next.
TEST_F(LineEditsTest, OneShotEditsChangeTheLinesLeaveNothingAndUndoExactly) {
  for (const tagOneShotCase& k : kOneShots) {
    SCOPED_TRACE(k.pszName);
    Restart();
    CGeometryObject* l0 = AddLine(k.l0a, k.l0b);
    // The cast gives both branches of the conditional a common type, since pointers to a line and
    // to a circle don't convert to each other. For a circle only the x of l1b is used, as its
    // radius.
    CGeometryObject* l1 = k.nType == 331 ? (CGeometryObject*)AddCircle(k.l1a, k.l1b.x) : AddLine(k.l1a, k.l1b);
    // Taken after both objects exist and before they are selected. One undo has to lead back
    // exactly here, so it must not take away the lines as well.
    const std::vector<BYTE> before = Bytes();
    SelectPair(l0, l1);
    Place(k.nType, k.click);
    EXPECT_ENDS(l0, k.after0.a.x, k.after0.a.y, k.after0.b.x, k.after0.b.y);
    // A circle has no ends to compare, so the empty after1 of the 331 rows isn't read.
    if (k.nType != 331) EXPECT_ENDS(l1, k.after1.a.x, k.after1.a.y, k.after1.b.x, k.after1.b.y);
    EXPECT_EQ(0, CountOfType(k.nType)) << "the construction is gone";
    EXPECT_EQ(nullptr, E().GetSelection().GetPending());
    EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
    EXPECT_EQ(k.nSelected == 0 ? l0 : l1, E().GetSelection().GetSelected());
    // A failure must give exactly one message and leave the bytes as they were. There is then no
    // edit to undo, so the row ends here; an undo would have nothing of this row to take back.
    if (k.pszMessage != nullptr) {
      ASSERT_EQ(1u, Boxes().Count());
      EXPECT_EQ(std::string(k.pszMessage), Boxes().Last().text);
      EXPECT_EQ(before, Bytes()) << "a failure changes nothing";
      continue;
    }
    EXPECT_EQ(0u, Boxes().Count());
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> after = Bytes();
    // Makes sure the edit shows in the bytes. Without this the undo check below could pass on an
    // edit that changed nothing.
    EXPECT_NE(before, after);
    E().UndoLastGroup();
    EXPECT_EQ(before, Bytes()) << "one undo takes the edit back";
    E().RedoNextGroup();
    EXPECT_EQ(after, Bytes()) << "redo makes it again";
    // l0 is still the pointer from before the undo and the redo, so this also relies on the line
    // object staying in place while its ends change.
    EXPECT_ENDS(l0, k.after0.a.x, k.after0.a.y, k.after0.b.x, k.after0.b.y);
  }
}

// The lines cross at (10000, 5000). The first line keeps the part from its start to the crossing,
// 3000 to 10000, and the rest, 10000 to 14000, becomes a new object. Unlike the one-shot edits,
// the construction stays in the document, as that second piece.
TEST_F(LineEditsTest, ABreakMakesTwoLinesMeetingAtTheCrossing) {
  CGeometryObject* l0 = AddLine(POINT{3000, 5000}, POINT{14000, 5000});
  CGeometryObject* l1 = AddLine(POINT{10000, 2000}, POINT{10000, 9000});
  const std::vector<BYTE> before = Bytes();
  SelectPair(l0, l1);
  Place(ObjectTypeId::Geometry_Line_Line_Break, POINT{0, 0});
  EXPECT_ENDS(l0, 3000, 5000, 10000, 5000);
  ASSERT_EQ(1, CountOfType(ObjectTypeId::Geometry_Line_Line_Break));
  // The new piece is expected as the selected object, so no search through the document is needed.
  auto* piece = dynamic_cast<CGeometryObject*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, piece);
  EXPECT_EQ(ObjectTypeId::Geometry_Line_Line_Break, piece->GetObjectType());
  EXPECT_ENDS(piece, 10000, 5000, 14000, 5000);
  // The piece takes the same anchor line as the line that crosses it.
  EXPECT_EQ(l1->m_nAnchorLine, piece->m_nAnchorLine);
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  EXPECT_MODEL_VALID(E());
  const std::vector<BYTE> after = Bytes();
  E().UndoLastGroup();
  // The bytes agree only if the undo both removes the piece and gives the first line its old end
  // back.
  EXPECT_EQ(before, Bytes());
  EXPECT_EQ(0, CountOfType(ObjectTypeId::Geometry_Line_Line_Break));
  E().RedoNextGroup();
  EXPECT_EQ(after, Bytes());
}

// The crossing at (10000, 5000) lies inside the second line but beyond the first, which ends at x
// = 8000. With the same lines the extending edit succeeds; a break has nothing to divide there.
TEST_F(LineEditsTest, ABreakRefusesACrossingOutsideTheFirstLine) {
  CGeometryObject* l0 = AddLine(POINT{3000, 5000}, POINT{8000, 5000});
  CGeometryObject* l1 = AddLine(POINT{10000, 2000}, POINT{10000, 9000});
  const std::vector<BYTE> before = Bytes();
  SelectPair(l0, l1);
  EXPECT_FALSE(BeginInsertObject(&E(), ObjectTypeId::Geometry_Line_Line_Break, LAYOUT_IN_FRONT));
  ASSERT_EQ(1u, Boxes().Count());
  EXPECT_EQ(std::string("两条线段的交点必须在第一条线段的内部"), Boxes().Last().text);
  // Drops what SelectPair selected, so both snapshots are taken without a multi-selection.
  E().ClearMultiSelection();
  EXPECT_EQ(before, Bytes());
  EXPECT_EQ(0, CountOfType(ObjectTypeId::Geometry_Line_Line_Break));
}

// Adds a figure holding two lines that share a corner, so the tests can see what a round join does
// to the hot join between them.
class RoundJoinTest : public LineEditsTest {
 protected:
  // Two lines (or two floors) meeting at (10000, 10000), hot-joined there in a figure.
  void MakeCorner(bool bFloors = false) {
    m_pL0 =
        bFloors ? AddFloor(POINT{3000, 10000}, POINT{10000, 10000}) : AddLine(POINT{3000, 10000}, POINT{10000, 10000});
    m_pL1 =
        bFloors ? AddFloor(POINT{10000, 10000}, POINT{10000, 3000}) : AddLine(POINT{10000, 10000}, POINT{10000, 3000});
    // Lines added by the helpers belong to no figure, so one is built by hand. It is put into the
    // document first, then given its members and their join; its bounds are computed last, when
    // both members are known.
    m_pFigure = new CGeometryCombo;
    m_pFigure->SetLayoutMode(LAYOUT_IN_FRONT);
    m_pFigure->m_pParent = &E();
    E().AddFloatingObject(m_pFigure);
    m_pFigure->LinkDependent(m_pL0);
    m_pFigure->LinkDependent(m_pL1);
    // The numbers are the ends that meet: end 1 of the first line and end 0 of the second, both at
    // (10000, 10000). They have to match the order of the points given to AddLine and AddFloor
    // above.
    m_pFigure->AppendHotJoin(CHotJoin(m_pL0, m_pL1, 1, 0));
    m_pFigure->UpdateBounds();
  }
  // Searches the figures among the front objects instead of asking m_pFigure alone, so a join that
  // ended up in another figure would be counted too. Either order of the two lines counts as the
  // same join.
  int JoinsBetweenTheLines() {
    int n = 0;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (CFigureGroupServices* f = GetFigureServices(static_cast<CDrawObject*>(E().m_arrFrontObjects[i])))
        for (int j = 0; j < f->GetHotJoinCount(); ++j) {
          const CHotJoin& join = f->GetHotJoin(j);
          if ((join.m_pFirst == m_pL0 && join.m_pSecond == m_pL1) ||
              (join.m_pFirst == m_pL1 && join.m_pSecond == m_pL0))
            ++n;
        }
    return n;
  }
  // Set by MakeCorner and not owned. After a Restart they are stale until MakeCorner runs again.
  CGeometryObject* m_pL0 = nullptr;
  CGeometryObject* m_pL1 = nullptr;
  CGeometryCombo* m_pFigure = nullptr;
};

struct tagRoundJoinCase {
  const char* pszName;
  LONG nType;
  bool bFloors;
};

const tagRoundJoinCase kRoundJoins[] = {
    {"an arc on two lines", ObjectTypeId::Geometry_Line2_Round_Join, false},
    {"a curved floor on two floors", ObjectTypeId::Physics_Floor2_Round_Join, true},
};

// Follows one corner through insert, reopen, undo and redo, once with plain lines and once with
// floors. Both rows expect the same coordinates.
TEST_F(RoundJoinTest, TheCornerIsRoundedWithTheRadiusAskedAndUndoneWhole) {
  for (const tagRoundJoinCase& k : kRoundJoins) {
    SCOPED_TRACE(k.pszName);
    Restart();
    // The scripted dialog outlives Restart, so its count from the previous row is cleared by hand.
    m_radius.nAsked = 0;
    MakeCorner(k.bFloors);
    const std::vector<BYTE> before = Bytes();
    SelectPair(m_pL0, m_pL1);
    Place(k.nType, POINT{9000, 9000});
    EXPECT_EQ(1, m_radius.nAsked);
    // Radius 5 mm: the arc about (9500, 9500) touches both lines, which end at the touch points.
    EXPECT_ENDS(m_pL0, 3000, 10000, 9500, 10000);
    // At a right angle the touch points lie one radius from the corner. With 500 units the first
    // line ends at x = 10000 - 500 = 9500 and the second starts at y = 9500.
    EXPECT_ENDS(m_pL1, 10000, 9500, 10000, 3000);
    ASSERT_EQ(1, CountOfType(k.nType));
    auto* arc = dynamic_cast<CGeometryObject*>(E().GetSelection().GetSelected());
    ASSERT_NE(nullptr, arc);
    ASSERT_EQ(k.nType, arc->GetObjectType());
    EXPECT_TRUE(arc->IsFixedSize());
    CRect rc;
    arc->GetRect(rc);
    // The object's rectangle is that of the full circle, 9500 - 500 to 9500 + 500 both ways,
    // although only a quarter of it is drawn as the arc.
    EXPECT_EQ(CRect(9000, 9000, 10000, 10000), rc);
    // The arc's points are relative to its rectangle, so left and top are added to compare them
    // with the document coordinates of the lines.
    const POINT ends[2] = {POINT{rc.left + arc->m_pPoints[0].x, rc.top + arc->m_pPoints[0].y},
                           POINT{rc.left + arc->m_pPoints[1].x, rc.top + arc->m_pPoints[1].y}};
    // Either end of the arc may come first; only the pair of touch points matters.
    EXPECT_TRUE((ends[0].x == 9500 && ends[0].y == 10000 && ends[1].x == 10000 && ends[1].y == 9500) ||
                (ends[1].x == 9500 && ends[1].y == 10000 && ends[0].x == 10000 && ends[0].y == 9500));
    // The middle of the arc faces the corner: 5 mm from the centre towards (10000, 10000).
    EXPECT_EQ(9853, rc.left + arc->m_pPoints[2].x);
    // 500 times the cosine of 45 degrees is 353.55, so the exact coordinate is 9853.55. The
    // expected 9853 means that the fraction is dropped, not rounded.
    EXPECT_EQ(9853, rc.top + arc->m_pPoints[2].y);
    // The lines no longer share a point, so their direct join must be gone. Left in place, it
    // would still tie together two ends that are now apart.
    EXPECT_EQ(0, JoinsBetweenTheLines());
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> after = Bytes();
    enginetest::ExpectReopensIdentical(E(), "round_join");
    if (k.bFloors) testsupport::KeepFuzzSeed("fuzz_document_seeds", "floor-round-join.svf", after);
    E().UndoLastGroup();
    EXPECT_ENDS(m_pL0, 3000, 10000, 10000, 10000);
    EXPECT_ENDS(m_pL1, 10000, 10000, 10000, 3000);
    // The undo has to bring back the join as well as the ends; the coordinates alone wouldn't show
    // that it was lost.
    EXPECT_EQ(1, JoinsBetweenTheLines());
    EXPECT_EQ(0, CountOfType(k.nType));
    EXPECT_EQ(before, Bytes()) << "one undo puts the document back";
    E().RedoNextGroup();
    EXPECT_ENDS(m_pL0, 3000, 10000, 9500, 10000);
    EXPECT_ENDS(m_pL1, 10000, 9500, 10000, 3000);
    EXPECT_EQ(1, CountOfType(k.nType));
    EXPECT_EQ(0, JoinsBetweenTheLines());
    EXPECT_EQ(after, Bytes());
    EXPECT_MODEL_VALID(E());
  }
}

TEST_F(RoundJoinTest, RefusalsDropTheObject) {
  // Cancel: nothing, silently.
  MakeCorner();
  // Stays false for the rest of the test. The later parts expect a message, which a cancelled
  // dialog doesn't give, so they show that the crossing is checked before the radius is asked.
  m_radius.bOk = false;
  SelectPair(m_pL0, m_pL1);
  EXPECT_FALSE(BeginInsertObject(&E(), ObjectTypeId::Geometry_Line2_Round_Join, LAYOUT_IN_FRONT));
  EXPECT_EQ(0u, Boxes().Count());
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  E().ClearMultiSelection();
  // Parallel lines: the message, no dialog.
  Restart();
  m_radius.nAsked = 0;
  CGeometryObject* a = AddLine(POINT{3000, 5000}, POINT{8000, 5000});
  // Both lines are horizontal, 2000 apart, so there is no crossing at all. The message is the same
  // as for a crossing off the page.
  CGeometryObject* b = AddLine(POINT{3000, 7000}, POINT{8000, 7000});
  SelectPair(a, b);
  EXPECT_FALSE(BeginInsertObject(&E(), ObjectTypeId::Geometry_Line2_Round_Join, LAYOUT_IN_FRONT));
  ASSERT_EQ(1u, Boxes().Count());
  EXPECT_EQ(std::string("两直线交点不在当前页面中"), Boxes().Last().text);
  EXPECT_EQ(0, m_radius.nAsked);
  // Lines crossing far below every end's page.
  Restart();
  // The lines start 500 apart and each leans 10 towards the other per 1000 down, closing 20 per
  // 1000. They would meet after 25000, at about (3250, 30000).
  CGeometryObject* c = AddLine(POINT{3000, 5000}, POINT{3010, 6000});
  CGeometryObject* d = AddLine(POINT{3500, 5000}, POINT{3490, 6000});
  SelectPair(c, d);
  EXPECT_FALSE(BeginInsertObject(&E(), ObjectTypeId::Geometry_Line2_Round_Join, LAYOUT_IN_FRONT));
  ASSERT_EQ(1u, Boxes().Count());
  EXPECT_EQ(std::string("两直线交点不在当前页面中"), Boxes().Last().text);
}

// Five edits of different types in one document, so that each undo must find the state left by the
// edits before it. Apart from a and b, which are used twice, each pair has its own part of the
// page.
TEST_F(LineEditsTest, UndoingAndRedoingASeriesOfEditsGivesTheSameDocuments) {
  CGeometryObject* a = AddLine(POINT{3000, 5000}, POINT{8000, 5000});
  CGeometryObject* b = AddLine(POINT{10000, 2000}, POINT{10000, 9000});
  CGeometryObject* c = AddLine(POINT{3000, 12000}, POINT{14000, 12000});
  CGeometryObject* d = AddLine(POINT{12000, 10000}, POINT{12000, 16000});
  CGeometryObject* e = AddLine(POINT{3000, 20000}, POINT{9000, 20000});
  CGeometryObject* f = AddLine(POINT{12000, 21000}, POINT{12000, 24000});
  CGeometryObject* g = AddLine(POINT{4000, 27000}, POINT{9000, 27000});
  CGeometryObject* circle = AddCircle(POINT{11000, 27000}, 1500);
  const std::vector<BYTE> start = Bytes();
  SelectPair(a, b);
  Place(ObjectTypeId::Geometry_Line_Extend_Line, POINT{6000, 7000});
  SelectPair(c, d);
  Place(ObjectTypeId::Geometry_Line2_Cut, POINT{13000, 14000});
  // Depends on the first edit: a now reaches x = 10000 and ends on b at (10000, 5000), where b is
  // broken. The pair is given the other way round because the first line selected is the one
  // divided.
  SelectPair(b, a);
  Place(ObjectTypeId::Geometry_Line_Line_Break, POINT{0, 0});
  SelectPair(e, f);
  Place(ObjectTypeId::Geometry_Line2_Extend, POINT{0, 0});
  SelectPair(g, circle);
  // The circle about x = 11000 with radius 1500 meets y = 27000 at 9500 and 12500. The click is
  // near the right end of g, so that end moves from 9000 to 9500.
  Place(ObjectTypeId::Geometry_Line_Extend_Arc, POINT{8500, 27200});
  const std::vector<BYTE> end = Bytes();
  EXPECT_ENDS(g, 4000, 27000, 9500, 27000);
  EXPECT_ENDS(f, 12000, 20000, 12000, 24000);
  // Each edit is one undo group, so five steps must lead back to the start, whatever number of
  // objects an edit touched.
  for (int i = 0; i < 5; ++i) E().UndoLastGroup();
  EXPECT_EQ(start, Bytes());
  for (int i = 0; i < 5; ++i) E().RedoNextGroup();
  EXPECT_EQ(end, Bytes());
  EXPECT_MODEL_VALID(E());
}

TEST_F(LineEditsTest, ALastingMarkRedoneIsAMemberOfItsFigureAgain) {
  CGeometryObject* l0 = AddLine(POINT{3000, 10000}, POINT{10000, 10000});
  CGeometryObject* l1 = AddLine(POINT{10000, 10000}, POINT{10000, 3000});
  SelectPair(l0, l1);
  Place(ObjectTypeId::Geometry_Line2_Angle_Bisector, POINT{9000, 9000});
  auto* bisector = dynamic_cast<CGeometryObject*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, bisector);
  // The two lines were added without a figure, so the one found here came with the bisector. The
  // pointer is used again after the undo and the redo.
  CGeometryObject* figure = bisector->GetComboObject();
  ASSERT_NE(nullptr, figure);
  const std::vector<BYTE> after = Bytes();
  E().UndoLastGroup();
  E().RedoNextGroup();
  // The figure reaches the mark through both lines too; it must still list it itself.
  int nListed = 0;
  for (int i = 0; i < figure->GetDependentCount(); ++i)
    if (figure->GetDependent(i) == bisector) ++nListed;
  // Zero would mean that the redo didn't put the mark back into the figure's own list, two that it
  // was entered twice.
  EXPECT_EQ(1, nListed);
  EXPECT_EQ(after, Bytes());
}

}  // namespace

}  // namespace lineedits_test
