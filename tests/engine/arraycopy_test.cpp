// Array copies of the selected drawing (rectangle, frame, straight-line, circle and on-line
// arrays), the copy step that carries a figure's members and links over, and joining two
// figures at their key points with its undo.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/macroobjectorder.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
#include "engine/units.h"
#include "model/descriptors.h"
#include "model/geomcombo.h"
#include "objects/shapes/line.h"
#include "objects/shapes/pickpoint.h"
#include "objects/shapes/point.h"
#include "platform/core/msgbox.h"
#include "tests/support/engine/scripted_dialogs.h"
#include "tests/support/engine/type_row_util.h"
#include "tests/support/model/model_invariants.h"

namespace arraycopy_test {

namespace {

// Corner points of the test drawings: every point may be joined (kind 0).
int AnswerAll(const POINT* pts, int nCount, POINT* pDest, int nIndex, int* pKind) {
  if (nIndex == -1) {
    for (int i = 0; i < nCount; ++i) {
      if (pDest != nullptr) pDest[i] = pts[i];
      if (pKind != nullptr) pKind[i] = 0;
    }
    return nCount;
  }
  if (nIndex < 0 || nIndex >= nCount) return 0;
  if (pDest != nullptr) pDest[0] = pts[nIndex];
  if (pKind != nullptr) *pKind = 0;
  return 1;
}

// A 1000 x 500 rectangle in front of the text, on a row of the type-id table it claims.
class CArrShape : public enginetest::CRowClass<CArrShape, CGeometryObject> {
 public:
  CArrShape() : CRowClass(4, 1000, 500) {
    m_nLayoutMode = LAYOUT_IN_FRONT;
    m_pPoints[0] = POINT{0, 0};
    m_pPoints[1] = POINT{1000, 0};
    m_pPoints[2] = POINT{1000, 500};
    m_pPoints[3] = POINT{0, 500};
  }
  int GetPoints(POINT* pDest, int nIndex, int* pKind, const POINT* pSource) override {
    return AnswerAll(pSource != nullptr ? pSource : m_pPoints, 4, pDest, nIndex, pKind);
  }
  int GetAnchorPoint(POINT* pDest, int nFlag, int* pKind, const POINT* pSource) override {
    return GetPoints(pDest, nFlag, pKind, pSource);
  }
};

// A line from a to b; its rectangle is the points' bounds.
CDrawObject_Basic_Line* MakeLine(POINT a, POINT b) {
  auto* p = new CDrawObject_Basic_Line;
  p->m_nLayoutMode = LAYOUT_IN_FRONT;
  const LONG l = std::min(a.x, b.x), t = std::min(a.y, b.y);
  p->m_pPoints[0] = POINT{a.x - l, a.y - t};
  p->m_pPoints[1] = POINT{b.x - l, b.y - t};
  p->m_nWidth = std::abs(a.x - b.x);
  p->m_nHeight = std::abs(a.y - b.y);
  return p;
}

// An object that is no geometry object.
class CArrPlainObject : public CDrawObject {
 public:
  CArrPlainObject() : CDrawObject(500, 500) {}
  int GetObjectType() const override { return 1; }
};

// A document engine without a window: one font, one paragraph style, an empty laid-out body.
class CArrayEngine : public CPelmora {
 public:
  CArrayEngine() : CPelmora(nullptr, 0, 0, 800, 600) {
    auto* pFont = new CFontDescr;
    std::memset(pFont->m_lf.lfFaceName, 0, sizeof(pFont->m_lf.lfFaceName));
    pFont->m_lf.lfCharSet = 134;
    pFont->m_lf.lfWeight = 400;
    pFont->m_nSize = 210;
    GetStyles().Fonts().Add(pFont);
    GetStyles().Paras().Add(new CParaDescr);
    InitAfterInsert(nullptr);
    LayoutLines(-1000000, 0);
  }
};

struct Offset {
  int dx;
  int dy;
  bool operator<(const Offset& o) const { return std::make_pair(dx, dy) < std::make_pair(o.dx, o.dy); }
  bool operator==(const Offset& o) const { return dx == o.dx && dy == o.dy; }
};

class ArrayCopyTest : public ::testing::Test {
 protected:
  void SetUp() override { m_engine = std::make_unique<CArrayEngine>(); }
  void TearDown() override {
    if (m_engine) {
      EXPECT_MODEL_VALID(*m_engine);
    }
    m_engine.reset();
  }

  CArrayEngine& E() { return *m_engine; }

  // An object floating in the body with its rectangle's top-left corner at (x, y).
  template <class T>
  T* Add(T* p, int x, int y) {
    p->m_pParent = &E();
    E().AddFloatingObject(p);
    E().AnchorObjectAt(x, y, p);
    p->MakeAbsolutePoints();
    return p;
  }
  CArrShape* AddShape(int x, int y) { return Add(new CArrShape, x, y); }
  CDrawObject_Basic_Point* AddPoint(int x, int y) {
    auto* p = new CDrawObject_Basic_Point;
    p->m_nLayoutMode = LAYOUT_IN_FRONT;
    return Add(p, x, y);
  }

  // A figure of the objects, in the body.
  CGeometryCombo* MakeFigure(std::initializer_list<CGeometryObject*> members) {
    auto* f = new CGeometryCombo;
    f->SetLayoutMode(LAYOUT_IN_FRONT);
    f->m_pParent = &E();
    for (CGeometryObject* m : members) f->LinkDependent(m);
    E().AddFloatingObject(f);
    f->UpdateBounds();
    return f;
  }

  CRect RectOf(const CDrawObject* p) {
    CRect rc;
    p->GetRect(rc);
    return rc;
  }
  POINT PointAt(CGeometryObject* p, int i) {
    const CRect rc = RectOf(p);
    return POINT{p->m_pPoints[i].x + rc.left, p->m_pPoints[i].y + rc.top};
  }

  bool InFront(const CDrawObject* p) {
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      if (E().m_arrFrontObjects[i] == p) return true;
    return false;
  }
  // The objects of the front list that are not among the given ones.
  std::vector<CDrawObject*> Others(std::initializer_list<const CDrawObject*> known) {
    std::vector<CDrawObject*> v;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) {
      auto* p = static_cast<CDrawObject*>(E().m_arrFrontObjects[i]);
      if (std::find(known.begin(), known.end(), p) == known.end()) v.push_back(p);
    }
    return v;
  }
  // Offsets of the copies' rectangles from the source's.
  std::multiset<Offset> OffsetsFrom(const CDrawObject* pSource, const std::vector<CDrawObject*>& copies) {
    const CRect rc = RectOf(pSource);
    std::multiset<Offset> s;
    for (CDrawObject* p : copies) {
      const CRect r = RectOf(p);
      s.insert(Offset{r.left - rc.left, r.top - rc.top});
    }
    return s;
  }
  // A record that stands for older history.
  void PushOldRecord(CDrawObject* p) { E().PushUndoRecord(new CMacroObjectOrder(p, 0, 0)); }

  std::unique_ptr<CArrayEngine> m_engine;
  enginetest::ScriptedDialogs m_dialogs;
  CMessageBoxRecorder m_boxes;
};

// ---- The four dialog array copies ----

TEST_F(ArrayCopyTest, RectangleAndFrameArraysCopyTheirCellsExceptTheSourceCell) {
  struct Case {
    bool bFrame;
    int nColumns;
    int nRows;
    std::vector<std::pair<int, int>> cells;  // (column, row) of each copy
  };
  const Case cases[] = {
      {false, 3, 2, {{1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {true, 3, 3, {{1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}}},
      {true, 2, 2, {{1, 0}, {0, 1}, {1, 1}}},
      {true, 4, 1, {{1, 0}, {2, 0}, {3, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.nColumns) + "x" + std::to_string(c.nRows) + (c.bFrame ? " frame" : ""));
    SetUp();
    CArrShape* a = AddShape(2000, 3000);
    E().GetSelection().SetSelected(a);
    PushOldRecord(a);
    ASSERT_EQ(1, E().GetUndo().GetCount());
    m_dialogs.arrayRect = [&](tagArrayRectValues& v) {
      EXPECT_EQ(3, v.nColumns) << "the dialog's defaults";
      v.nColumns = c.nColumns;
      v.nRows = c.nRows;
      v.dColumnSpacing = 20.004;  // 2000.4 -> 2000
      v.dRowSpacing = 10.006;     // 1000.6 -> 1001
      return TRUE;
    };
    if (c.bFrame)
      E().ArrayCopyRectFrame();
    else
      E().ArrayCopyRect();
    std::multiset<Offset> expected;
    for (auto [col, row] : c.cells) expected.insert(Offset{col * 2000, row * 1001});
    const std::vector<CDrawObject*> copies = Others({a});
    EXPECT_EQ(c.cells.size(), copies.size());
    EXPECT_EQ(expected, OffsetsFrom(a, copies));
    EXPECT_EQ(CRect(2000, 3000, 3000, 3500), RectOf(a)) << "the source stays";
    EXPECT_EQ(0, E().GetUndo().GetCount()) << "an array copy empties the history";
    for (CDrawObject* p : copies) EXPECT_EQ(&E(), p->m_pParent);
  }
}

// Copies of an object that text wraps around take their wrap blocks at once.
TEST_F(ArrayCopyTest, CopiesOfAWrappingObjectWrapTheTextAtOnce) {
  CArrShape* a = new CArrShape;
  a->SetLayoutMode(LAYOUT_WRAP_BOTH);
  Add(a, 2000, 3000);
  E().UpdateAroundBlocks(a, 0);
  E().GetSelection().SetSelected(a);
  m_dialogs.arrayRect = [](tagArrayRectValues& v) {
    v.nColumns = 2;
    v.nRows = 2;
    return TRUE;
  };
  E().ArrayCopyRect();
  ASSERT_EQ(4, E().m_arrWrapObjects.GetSize());
  for (int i = 1; i < 4; ++i)
    EXPECT_NE(nullptr, E().FindObjectAroundBlock(static_cast<CDrawObject*>(E().m_arrWrapObjects[i]))) << i;
}

TEST_F(ArrayCopyTest, CircularArrayRunsClockwiseOnTheCircleBelowTheObject) {
  CArrShape* a = AddShape(10000, 3000);
  E().GetSelection().SetSelected(a);
  m_dialogs.arrayCircle = [](tagArrayCircleValues& v) {
    v.nCount = 4;
    v.dRadius = 30;
    return TRUE;
  };
  E().ArrayCopyCircle();
  EXPECT_EQ((std::multiset<Offset>{{3000, 3000}, {0, 6000}, {-3000, 3000}}), OffsetsFrom(a, Others({a})));

  // The radius is not rounded: 12.345 mm is 1234.5, and each offset is truncated.
  for (CDrawObject* p : Others({a})) {
    E().m_arrFrontObjects.RemoveAt(E().m_arrFrontObjects.GetSize() - 1);
    delete p;
  }
  m_dialogs.arrayCircle = [](tagArrayCircleValues& v) {
    v.nCount = 2;
    v.dRadius = 12.345;
    return TRUE;
  };
  E().ArrayCopyCircle();
  // k = 1 of 2: t = -pi/2, (R cos t, R - R sin t) = (0, 2R) = (0, 2469)
  EXPECT_EQ((std::multiset<Offset>{{0, 2469}}), OffsetsFrom(a, Others({a})));
}

TEST_F(ArrayCopyTest, LineArrayStepsByTheSpacingsAndACountOfOneCopiesNothing) {
  CArrShape* a = AddShape(2000, 3000);
  E().GetSelection().SetSelected(a);
  int nCount = 4;
  m_dialogs.arrayLine = [&](tagArrayLineValues& v) {
    v.nCount = nCount;
    v.dHorzSpacing = 5;
    v.dVertSpacing = 2.5;
    return TRUE;
  };
  E().ArrayCopyLine();
  EXPECT_EQ((std::multiset<Offset>{{500, 250}, {1000, 500}, {1500, 750}}), OffsetsFrom(a, Others({a})));

  nCount = 1;
  const size_t nBefore = Others({a}).size();
  E().ArrayCopyLine();
  EXPECT_EQ(nBefore, Others({a}).size());
}

TEST_F(ArrayCopyTest, WrongSelectionsAreToldAndCancelChangesNothing) {
  CArrShape* a = AddShape(2000, 3000);
  CArrShape* b = AddShape(5000, 3000);
  CGeometryCombo* f = MakeFigure({a, b});
  CArrPlainObject plain;
  struct Case {
    CDrawObject* pSelected;
    const char* pszText;  // null: no message
  };
  const Case cases[] = {
      {nullptr, "请选中需要阵列化的图形对象"},
      {&plain, "请选中需要阵列化的图形对象"},
      {a, "衍生图形不能阵列化"},
  };
  m_dialogs.arrayRect = [](tagArrayRectValues&) { return TRUE; };
  for (const Case& c : cases) {
    m_boxes.Clear();
    m_dialogs.nRuns = 0;
    E().GetSelection().SetSelected(c.pSelected);
    E().ArrayCopyRect();
    ASSERT_EQ(1u, m_boxes.Count());
    EXPECT_EQ(c.pszText, m_boxes.Last().text);
    EXPECT_EQ(0, m_dialogs.nRuns) << "no dialog after the message";
  }
  EXPECT_EQ(3, E().m_arrFrontObjects.GetSize());

  // Cancel: no copies, and the history stays.
  m_boxes.Clear();
  E().GetSelection().SetSelected(f);
  PushOldRecord(a);
  m_dialogs.arrayRect = nullptr;
  E().ArrayCopyRect();
  E().ArrayCopyCircle();
  EXPECT_EQ(0u, m_boxes.Count());
  EXPECT_EQ(3, E().m_arrFrontObjects.GetSize());
  EXPECT_EQ(1, E().GetUndo().GetCount());
}

// ---- Copies of figures and of the multi-selection ----

TEST_F(ArrayCopyTest, AFigureIsCopiedWithItsMembersLinksInsideItAndItsJoins) {
  CArrShape* a = AddShape(2000, 3000);
  CArrShape* b = AddShape(4000, 3000);
  CArrShape* p = AddShape(3000, 4000);
  CArrShape* outside = AddShape(9000, 9000);
  CGeometryCombo* f = MakeFigure({a, b, p});
  a->LinkDependent(b);        // b is built on a (inside the figure)
  outside->LinkDependent(b);  // and on an object outside it
  f->AppendHotJoin(CHotJoin(a, p, 1, 0));
  E().GetSelection().SetSelected(f);
  m_dialogs.arrayLine = [](tagArrayLineValues& v) {
    v.nCount = 2;
    v.dHorzSpacing = 0;
    v.dVertSpacing = 40;
    return TRUE;
  };
  E().ArrayCopyLine();

  const std::vector<CDrawObject*> added = Others({a, b, p, outside, f});
  ASSERT_EQ(4u, added.size()) << "the figure and its three members";
  CGeometryCombo* c = nullptr;
  for (CDrawObject* q : added)
    if (auto* g = dynamic_cast<CGeometryCombo*>(q)) c = g;
  ASSERT_NE(nullptr, c);
  ASSERT_EQ(3, c->GetDependentCount());
  CGeometryObject* a2 = c->GetDependent(0);
  CGeometryObject* b2 = c->GetDependent(1);
  CGeometryObject* p2 = c->GetDependent(2);
  for (auto [orig, copy] : {std::pair<CGeometryObject*, CGeometryObject*>{a, a2}, {b, b2}, {p, p2}}) {
    EXPECT_NE(orig, copy);
    EXPECT_TRUE(InFront(copy));
    EXPECT_EQ(RectOf(orig).left, RectOf(copy).left);
    EXPECT_EQ(RectOf(orig).top + 4000, RectOf(copy).top);
  }
  EXPECT_EQ(RectOf(f).top + 4000, RectOf(c).top);
  // Links rebuilt inside the copy; the outside parent is dropped.
  ASSERT_EQ(2, b2->GetParentCount());
  EXPECT_EQ(c, b2->GetParent(0));
  EXPECT_EQ(a2, b2->GetParent(1));
  ASSERT_EQ(1, a2->GetDependentCount());
  EXPECT_EQ(b2, a2->GetDependent(0));
  ASSERT_EQ(1, a2->GetParentCount());
  EXPECT_EQ(c, a2->GetParent(0));
  EXPECT_EQ(0, c->GetParentCount());
  EXPECT_EQ(c, p2->GetCombo());
  // The join on the copies, same indexes.
  ASSERT_EQ(1, c->GetHotJoinCount());
  EXPECT_EQ(a2, c->GetHotJoin(0).m_pFirst);
  EXPECT_EQ(p2, c->GetHotJoin(0).m_pSecond);
  EXPECT_EQ(1, c->GetHotJoin(0).m_nFirstIndex);
  EXPECT_EQ(0, c->GetHotJoin(0).m_nSecondIndex);
  // The originals are as they were.
  EXPECT_EQ(3, f->GetDependentCount());
  EXPECT_EQ(1, f->GetHotJoinCount());
  ASSERT_EQ(1, outside->GetDependentCount());
  EXPECT_EQ(b, outside->GetDependent(0));
  EXPECT_EQ(3, b->GetParentCount());
}

TEST_F(ArrayCopyTest, AMultiSelectionCopiesItsFreeMembersOnly) {
  CArrShape* a = AddShape(2000, 3000);
  CArrShape* b = AddShape(4000, 3000);
  CArrShape* m = AddShape(6000, 3000);
  CArrShape* n = AddShape(8000, 3000);
  MakeFigure({m, n});
  E().GetSelection().SetSelected(a);
  ASSERT_EQ(1, E().AddToMultiSelection(b, TRUE));
  ASSERT_EQ(1, E().AddToMultiSelection(m, TRUE));
  CGeometryCombo* pMulti = E().GetSelection().GetMultiSel();
  ASSERT_NE(nullptr, pMulti);
  m_dialogs.arrayLine = [](tagArrayLineValues& v) {
    v.nCount = 2;
    v.dHorzSpacing = 0;
    v.dVertSpacing = 20;
    return TRUE;
  };
  E().ArrayCopyLine();  // the selected object is a member: the multi-selection is copied
  const std::vector<CDrawObject*> added = Others({a, b, m, n, pMulti, m->GetComboObject()});
  ASSERT_EQ(2u, added.size()) << "a and b; m belongs to a figure of its own";
  EXPECT_EQ((std::multiset<Offset>{{0, 2000}, {2000, 2000}}), OffsetsFrom(a, added));
  for (CDrawObject* q : added) {
    auto* g = dynamic_cast<CGeometryObject*>(q);
    ASSERT_NE(nullptr, g);
    EXPECT_EQ(0, g->GetParentCount()) << "a copy is not part of the multi-selection";
  }
  EXPECT_EQ(3, pMulti->GetDependentCount());
}

// ---- Copies along a line ----

class ArrayOnLineTest : public ArrayCopyTest {
 protected:
  // A 1000 x 500 shape and a line from (from) to (to), grouped as a figure (or, with
  // bMulti, collected in the multi-selection).
  void Build(POINT from, POINT to, bool bMulti) {
    m_shape = AddShape(20000, 20000);
    m_line = MakeLine(from, to);
    Add(m_line, std::min(from.x, to.x), std::min(from.y, to.y));
    if (bMulti) {
      E().GetSelection().SetSelected(m_shape);
      ASSERT_EQ(1, E().AddToMultiSelection(m_line, TRUE));
      m_group = E().GetSelection().GetMultiSel();
    } else {
      m_group = MakeFigure({m_shape, m_line});
      E().GetSelection().SetSelected(m_shape);
    }
  }
  std::vector<POINT> Centres() {
    std::vector<POINT> v;
    for (CDrawObject* p : Others({m_shape, m_line, m_group})) {
      const CRect rc = RectOf(p);
      v.push_back(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
    }
    return v;
  }

  CArrShape* m_shape = nullptr;
  CDrawObject_Basic_Line* m_line = nullptr;
  CGeometryObject* m_group = nullptr;
};

TEST_F(ArrayOnLineTest, CopiesStandOnTheDivisionPointsTheOptionsChoose) {
  struct Case {
    BOOL bStart;
    BOOL bEnd;
    int n;
    std::vector<double> at;  // fractions of the line
  };
  const Case cases[] = {
      {TRUE, TRUE, 3, {0, 0.5, 1}},                 // n - 1 divisions
      {TRUE, TRUE, 1, {0}},                         // one copy: n divisions
      {TRUE, FALSE, 3, {0, 1.0 / 3, 2.0 / 3}},      // n divisions from the start
      {FALSE, TRUE, 3, {1.0 / 3, 2.0 / 3, 1}},      // n divisions up to the end
      {FALSE, FALSE, 3, {0.25, 0.5, 0.75}},         // n + 1 divisions, ends left free
  };
  const POINT from{1000, 5000};
  const POINT to{7000, 8000};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.bStart) + std::to_string(c.bEnd) + std::to_string(c.n));
    SetUp();
    Build(from, to, false);
    m_dialogs.arrayOnLine = [&](tagArrayOnLineValues& v) {
      v.nCount = c.n;
      v.bAtStart = c.bStart;
      v.bAtEnd = c.bEnd;
      return TRUE;
    };
    E().ArrayCopyOnLine();
    const std::vector<POINT> centres = Centres();
    ASSERT_EQ(c.at.size(), centres.size());
    for (size_t i = 0; i < centres.size(); ++i) {
      const int x = from.x + RoundHalfUp(c.at[i] * (to.x - from.x));
      const int y = from.y + RoundHalfUp(c.at[i] * (to.y - from.y));
      EXPECT_NEAR(x, centres[i].x, 1) << i;
      EXPECT_NEAR(y, centres[i].y, 1) << i;
    }
  }
}

TEST_F(ArrayOnLineTest, ALineRisingToTheRightIsFollowedFromItsFirstPoint) {
  const POINT from{1000, 8000};
  const POINT to{7000, 5000};
  Build(from, to, true);
  m_dialogs.arrayOnLine = [](tagArrayOnLineValues& v) {
    v.nCount = 2;
    v.bAtStart = TRUE;
    v.bAtEnd = TRUE;
    return TRUE;
  };
  E().ArrayCopyOnLine();
  const std::vector<POINT> centres = Centres();
  ASSERT_EQ(2u, centres.size());
  EXPECT_EQ(from.x, centres[0].x);
  EXPECT_EQ(from.y, centres[0].y);
  EXPECT_EQ(to.x, centres[1].x);
  EXPECT_EQ(to.y, centres[1].y);
}

TEST_F(ArrayOnLineTest, OneUndoTakesAllCopiesOutAndRedoBringsThemBack) {
  Build(POINT{1000, 5000}, POINT{7000, 8000}, true);
  PushOldRecord(m_shape);
  m_dialogs.arrayOnLine = [](tagArrayOnLineValues& v) {
    v.nCount = 3;
    return TRUE;
  };
  E().ArrayCopyOnLine();
  const std::vector<CDrawObject*> copies = Others({m_shape, m_line, m_group});
  ASSERT_EQ(3u, copies.size());
  EXPECT_EQ(2, E().GetUndo().GetCount()) << "the history before stays; the copies are one more group";
  const int nObjects = E().m_arrFrontObjects.GetSize();

  // The multi-selection is still there when undo runs: it must not be what goes.
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  E().UndoLastGroup();
  for (CDrawObject* p : copies) EXPECT_FALSE(InFront(p));
  EXPECT_TRUE(InFront(m_shape));
  EXPECT_TRUE(InFront(m_line));
  EXPECT_EQ(2, E().m_arrFrontObjects.GetSize()) << "the object and the line; the selection was dissolved";
  EXPECT_EQ(1, E().GetUndo().GetPosition()) << "one group undone, the older record not";

  E().RedoNextGroup();
  for (CDrawObject* p : copies) EXPECT_TRUE(InFront(p));
  EXPECT_EQ(nObjects - 1, E().m_arrFrontObjects.GetSize()) << "the copies are back (the selection figure is gone)";
  EXPECT_EQ(3u, Centres().size());

  // Undone again and left so: the record frees the copies with the engine.
  E().UndoLastGroup();
}

TEST_F(ArrayOnLineTest, AnUndoneCopyLeavesItsTextWrapBlock) {
  // The object wraps text on both sides; its copy takes a wrap block at once, is taken out of
  // it by undo and put back into one by redo.
  m_shape = new CArrShape;
  m_shape->SetLayoutMode(LAYOUT_WRAP_BOTH);
  Add(m_shape, 20000, 20000);
  m_line = MakeLine(POINT{1000, 5000}, POINT{7000, 5000});
  Add(m_line, 1000, 5000);
  m_group = MakeFigure({m_shape, m_line});
  E().GetSelection().SetSelected(m_shape);
  m_dialogs.arrayOnLine = [](tagArrayOnLineValues& v) {
    v.nCount = 1;
    return TRUE;
  };
  E().ArrayCopyOnLine();
  ASSERT_EQ(1, E().m_arrWrapObjects.GetSize() - 1);
  CDrawObject* pCopy = static_cast<CDrawObject*>(E().m_arrWrapObjects[1]);
  ASSERT_NE(nullptr, E().FindObjectAroundBlock(pCopy));

  E().UndoLastGroup();
  EXPECT_EQ(1, E().m_arrWrapObjects.GetSize());
  EXPECT_EQ(nullptr, E().FindObjectAroundBlock(pCopy));
  E().RedoNextGroup();
  EXPECT_EQ(2, E().m_arrWrapObjects.GetSize());
  EXPECT_NE(nullptr, E().FindObjectAroundBlock(pCopy));
  E().UndoLastGroup();  // left undone: the copy goes with the record, no block names it
}

TEST_F(ArrayOnLineTest, ASelectionWithoutALineIsTold) {
  CArrShape* a = AddShape(2000, 3000);
  CArrShape* b = AddShape(5000, 3000);
  E().GetSelection().SetSelected(a);
  ASSERT_EQ(1, E().AddToMultiSelection(b, TRUE));
  m_dialogs.arrayOnLine = [](tagArrayOnLineValues&) { return TRUE; };
  E().ArrayCopyOnLine();
  ASSERT_EQ(1u, m_boxes.Count());
  EXPECT_EQ(std::string("请选中需要阵列化的图形对象和一条直线"), m_boxes.Last().text);
  EXPECT_EQ(0, m_dialogs.nRuns);
  E().ClearMultiSelection();
  E().GetSelection().SetSelected(nullptr);
  E().ArrayCopyOnLine();
  EXPECT_EQ(2u, m_boxes.Count());
}

// ---- Joining two figures at their key points ----

class ConnectKeyPointsTest : public ArrayCopyTest {
 protected:
  // F0 = {A, P0} and F1 = {B, P1}; P0 and P1 collected in the multi-selection in that order.
  void Build(bool bPick) {
    A = AddShape(2000, 3000);
    P0 = AddPoint(2500, 3500);
    B = AddShape(8000, 9000);
    if (bPick) {
      // On B's vertex 2; its first construction parent is the object it picks.
      auto* pPick = new CDrawObject_Geometry_Pick_Point;
      pPick->m_nLayoutMode = LAYOUT_IN_FRONT;
      pPick->m_nVertex = 2;
      P1 = Add(pPick, 8950, 9450);  // its centre on the vertex
      B->LinkDependent(P1);
    } else {
      P1 = AddPoint(8200, 9100);
    }
    F0 = MakeFigure({A, P0});
    F1 = MakeFigure({B, P1});
    E().GetSelection().SetSelected(P0);
    ASSERT_EQ(1, E().AddToMultiSelection(P1, TRUE));
  }

  CArrShape* A = nullptr;
  CArrShape* B = nullptr;
  CDrawObject_Basic_Point* P0 = nullptr;
  CDrawObject_Basic_Point* P1 = nullptr;
  CGeometryCombo* F0 = nullptr;
  CGeometryCombo* F1 = nullptr;
};

TEST_F(ConnectKeyPointsTest, OfferedOnlyForTwoPointsOfTwoDifferentFigures) {
  Build(false);
  EXPECT_TRUE(E().CanConnectKeyPoints());

  // Two points of the same figure.
  E().ClearMultiSelection();
  CDrawObject_Basic_Point* Q = AddPoint(3000, 3000);
  F0->LinkDependent(Q);
  E().GetSelection().SetSelected(P0);
  ASSERT_EQ(1, E().AddToMultiSelection(Q, TRUE));
  EXPECT_FALSE(E().CanConnectKeyPoints());

  // A point that belongs to no figure.
  E().ClearMultiSelection();
  CDrawObject_Basic_Point* R = AddPoint(12000, 3000);
  E().GetSelection().SetSelected(P0);
  ASSERT_EQ(1, E().AddToMultiSelection(R, TRUE));
  EXPECT_FALSE(E().CanConnectKeyPoints());

  // A member that is no point, and three members.
  E().ClearMultiSelection();
  E().GetSelection().SetSelected(P0);
  ASSERT_EQ(1, E().AddToMultiSelection(B, TRUE));
  EXPECT_FALSE(E().CanConnectKeyPoints());
  ASSERT_EQ(1, E().AddToMultiSelection(P1, TRUE));
  EXPECT_FALSE(E().CanConnectKeyPoints());

  // Without a multi-selection.
  E().ClearMultiSelection();
  EXPECT_FALSE(E().CanConnectKeyPoints());
  E().ConnectKeyPoints();  // does nothing
  EXPECT_TRUE(InFront(F1));
}

TEST_F(ConnectKeyPointsTest, TheSecondFigureMovesOntoTheFirstPointAndUndoPutsItBack) {
  Build(false);
  const CRect rcB = RectOf(B);
  const POINT at0 = PointAt(P0, 0);
  const POINT at1 = PointAt(P1, 0);
  const int dx = at0.x - at1.x;
  const int dy = at0.y - at1.y;
  PushOldRecord(A);

  E().ConnectKeyPoints();

  EXPECT_EQ(at0.x, PointAt(P1, 0).x);
  EXPECT_EQ(at0.y, PointAt(P1, 0).y);
  EXPECT_EQ(CRect(rcB.left + dx, rcB.top + dy, rcB.right + dx, rcB.bottom + dy), RectOf(B));
  EXPECT_EQ(CRect(2000, 3000, 3000, 3500), RectOf(A)) << "F0 stays";
  EXPECT_EQ(P1, E().GetSelection().GetSelected());
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
  // One figure with the join.
  EXPECT_EQ(F0, P1->GetComboObject());
  EXPECT_EQ(F0, B->GetComboObject());
  EXPECT_FALSE(InFront(F1));
  ASSERT_EQ(1, F0->GetHotJoinCount());
  EXPECT_EQ(P0, F0->GetHotJoin(0).m_pFirst);
  EXPECT_EQ(P1, F0->GetHotJoin(0).m_pSecond);
  EXPECT_EQ(0, F0->GetHotJoin(0).m_nFirstIndex);
  EXPECT_EQ(0, F0->GetHotJoin(0).m_nSecondIndex);
  EXPECT_GE(E().GetUndo().GetCount(), 2) << "the join is recorded, the older history stays";

  E().UndoLastGroup();
  EXPECT_EQ(rcB, RectOf(B));
  EXPECT_EQ(at1.x, PointAt(P1, 0).x);
  EXPECT_EQ(at1.y, PointAt(P1, 0).y);
  EXPECT_TRUE(InFront(F1));
  EXPECT_EQ(F1, P1->GetComboObject());
  EXPECT_EQ(F1, B->GetComboObject());
  EXPECT_EQ(2, F0->GetDependentCount());
  EXPECT_EQ(2, F1->GetDependentCount());
  EXPECT_EQ(0, F0->GetHotJoinCount()) << "the join is gone";
  EXPECT_EQ(1, A->GetParentCount());
  EXPECT_EQ(1, B->GetParentCount());
  EXPECT_EQ(1, E().GetUndo().GetPosition()) << "the older record is not undone with it";

  E().RedoNextGroup();
  EXPECT_EQ(at0.x, PointAt(P1, 0).x);
  EXPECT_EQ(at0.y, PointAt(P1, 0).y);
  EXPECT_FALSE(InFront(F1));
  EXPECT_EQ(F0, B->GetComboObject());
  EXPECT_EQ(1, F0->GetHotJoinCount());
  EXPECT_EQ(4, F0->GetDependentCount());
  // Left joined: the record frees the merged figure with the engine.
}

TEST_F(ConnectKeyPointsTest, UndoneJoinLeftInTheHistoryAndANewEditAfterIt) {
  Build(false);
  E().ConnectKeyPoints();
  E().UndoLastGroup();
  // A new record drops the undone group; the figure it held is in the document again.
  PushOldRecord(A);
  EXPECT_TRUE(InFront(F1));
  EXPECT_EQ(F1, B->GetComboObject());
}

TEST_F(ConnectKeyPointsTest, UngroupingTheJoinedFigureIsAStepAfterTheJoin) {
  Build(false);
  E().ConnectKeyPoints();
  const int nRecords = E().GetUndo().GetCount();
  ASSERT_GE(nRecords, 1);
  const int nJoins = F0->GetHotJoinCount();
  // Ungrouping takes the figure away; its record keeps it, so the join's undo still finds it.
  E().GetSelection().SetSelected(F0);
  E().UngroupObjects();
  EXPECT_EQ(nRecords + 1, E().GetUndo().GetCount());
  EXPECT_EQ(0, A->GetParentCount());
  EXPECT_EQ(0, B->GetParentCount());
  E().UndoLastGroup();
  EXPECT_EQ(F0, B->GetComboObject()) << "the figure is back";
  EXPECT_EQ(nJoins, F0->GetHotJoinCount());
  E().UndoLastGroup();  // the join
  E().RedoNextGroup();
  E().RedoNextGroup();
  EXPECT_EQ(0, A->GetParentCount());
  EXPECT_EQ(0, B->GetParentCount());
  EXPECT_MODEL_VALID(E());
}

TEST_F(ConnectKeyPointsTest, APickPointJoinsThePickedObjectAtThePickedVertex) {
  Build(true);
  ASSERT_TRUE(E().CanConnectKeyPoints());
  const POINT at0 = PointAt(P0, 0);
  E().ConnectKeyPoints();
  EXPECT_EQ(B, E().GetSelection().GetSelected()) << "the picked object stands for the pick point";
  ASSERT_EQ(1, F0->GetHotJoinCount());
  EXPECT_EQ(P0, F0->GetHotJoin(0).m_pFirst);
  EXPECT_EQ(B, F0->GetHotJoin(0).m_pSecond);
  EXPECT_EQ(0, F0->GetHotJoin(0).m_nFirstIndex);
  EXPECT_EQ(2, F0->GetHotJoin(0).m_nSecondIndex) << "B's vertex 2 (bottom-right)";
  const POINT corner = PointAt(B, 2);
  EXPECT_EQ(at0.x, corner.x);
  EXPECT_EQ(at0.y, corner.y);
  E().UndoLastGroup();
  EXPECT_EQ(CRect(8000, 9000, 9000, 9500), RectOf(B));
  EXPECT_TRUE(InFront(F1));
}

}  // namespace

}  // namespace arraycopy_test
