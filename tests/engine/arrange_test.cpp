// Object arrangement commands of the engine: alignment and distribution of a
// multi-selection (with their undo), stacking order, move modes, drawing options, the
// property sheet with its pick round trip, and the end of a rubber-band selection.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/inputmodes.h"
#include "engine/macromodifydrawobject.h"
#include "engine/pelmoratables.h"
#include "objects/geometry/floatbox.h"
#include "tests/support/engine/arrange_testdoc.h"
#include "tests/support/engine/floatframe_testdoc.h"
#include "tests/support/engine/scripted_dialogs.h"

namespace arrange_test {

namespace {

using arrangetest::ArrangeFixture;
using arrangetest::CArrangeRect;

// A class record of the given name (the program's own when it has one), so that a test
// object is recognised by the name the engine asks for.
CRuntimeClass* RecordNamed(const char* pszName, CObject* (*pfnCreate)(), CRuntimeClass* pBase) {
  if (CRuntimeClass* p = CRuntimeClass::FromName(pszName)) return p;
  auto* p = new CRuntimeClass{pszName, 0, 0xFFFF, pfnCreate, pBase, nullptr};
  AFX_CLASSINIT init(p);
  return p;
}

// A formula: an object with properties whose slot areas can hold the caret.
class CTestFormula : public CDrawObject {
 public:
  CTestFormula() : CDrawObject(2000, 800) {}
  static CObject* Create() { return new CTestFormula; }
  CRuntimeClass* GetRuntimeClass() const override {
    static CRuntimeClass* p = RecordNamed("CDrawObject_Formula", &Create, RUNTIME_CLASS(CDrawObject));
    return p;
  }
  int GetObjectType() const override { return 0; }
  BOOL HasProperties() const override { return TRUE; }
};

// A shape that neither the type-id table nor its class record can create: no copy of it
// can be made.
class CUncopyableRect : public CArrangeRect {
 public:
  int GetObjectType() const override { return 0; }
  CRuntimeClass* GetRuntimeClass() const override {
    static CRuntimeClass record{"CArrangeUncopyableRect", 0, 0xFFFF, nullptr, RUNTIME_CLASS(CGeometryObject),
                                nullptr};
    return &record;
  }
};

class ArrangeTest : public ArrangeFixture {
 protected:
  int UndoCount() { return E().GetUndo().GetCount(); }
  CMacroBase* Record(int i) { return static_cast<CMacroBase*>(E().GetUndo().GetRecord(i)); }
  std::vector<CDrawObject*> FrontList() {
    std::vector<CDrawObject*> v;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i)
      v.push_back(static_cast<CDrawObject*>(E().m_arrFrontObjects[i]));
    return v;
  }
};

// ---- Alignment ----

TEST_F(ArrangeTest, AlignLeftTakesTheFirstSelectedMemberAsReference) {
  CArrangeRect* a = AddRect(1000, 2000, 1500, 500);
  CArrangeRect* b = AddRect(4000, 3000, 800, 600);
  CArrangeRect* c = AddRect(7000, 4000, 1200, 700);
  // Selected right to left: the rightmost object is the reference, not the leftmost.
  SelectInOrder({c, b, a});
  E().AlignLeft();
  EXPECT_EQ(CRect(7000, 2000, 8500, 2500), RectOf(a));
  EXPECT_EQ(CRect(7000, 3000, 7800, 3600), RectOf(b));
  EXPECT_EQ(CRect(7000, 4000, 8200, 4700), RectOf(c));
  // The frame of the multi-selection follows its members.
  CRect rcFrame = RectOf(E().GetSelection().GetMultiSel());
  EXPECT_LE(rcFrame.left, 7000);
  EXPECT_GE(rcFrame.right, 8500);
  EXPECT_LT(rcFrame.left, 7000 - 100);
}

TEST_F(ArrangeTest, EachAlignmentMovesTheOthersOntoTheReferenceEdgeOrCentre) {
  // Reference (-3001, 2000)-(-1000, 3001): centres -2000 and 2500 (sums -4001 and 5001,
  // halved toward zero). The other object: 1001 x 301 at (5000, 6000), centres 5500, 6150.
  struct Case {
    const char* name;
    void (CPelmora::*command)();
    CRect expected;
  } cases[] = {
      {"left", &CPelmora::AlignLeft, CRect(-3001, 6000, -2000, 6301)},
      {"horizontal centre", &CPelmora::AlignHorzCenter, CRect(-2500, 6000, -1499, 6301)},
      {"right", &CPelmora::AlignRight, CRect(-2001, 6000, -1000, 6301)},
      {"top", &CPelmora::AlignTop, CRect(5000, 2000, 6001, 2301)},
      {"vertical centre", &CPelmora::AlignVertCenter, CRect(5000, 2350, 6001, 2651)},
      {"bottom", &CPelmora::AlignBottom, CRect(5000, 2700, 6001, 3001)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Fresh();
    CArrangeRect* ref = AddRect(-3001, 2000, 2001, 1001);
    CArrangeRect* other = AddRect(5000, 6000, 1001, 301);
    ASSERT_EQ(CRect(-3001, 2000, -1000, 3001), RectOf(ref));
    SelectInOrder({ref, other});
    (E().*k.command)();
    EXPECT_EQ(k.expected, RectOf(other));
    EXPECT_EQ(CRect(-3001, 2000, -1000, 3001), RectOf(ref));
  }
}

TEST_F(ArrangeTest, AlignmentIsOneUndoStepForTheMembersThatMoved) {
  CArrangeRect* a = AddRect(1000, 2000, 1500, 500);
  CArrangeRect* b = AddRect(1000, 3000, 800, 600);  // already aligned: not recorded
  CArrangeRect* c = AddRect(5000, 4000, 1200, 700);
  CArrangeRect* d = AddRect(9000, 5000, 300, 300);
  const std::string bodyC = BodyOf(c), bodyD = BodyOf(d);
  SelectInOrder({a, b, c, d});
  const int nBefore = UndoCount();
  E().AlignLeft();
  ASSERT_EQ(nBefore + 2, UndoCount());
  EXPECT_TRUE(Record(nBefore)->IsKindOf(RUNTIME_CLASS(CMacroModifyDrawObject)));
  EXPECT_TRUE(Record(nBefore)->IsGroupStart());
  EXPECT_FALSE(Record(nBefore + 1)->IsGroupStart());
  EXPECT_GT(E().nModified, 0);

  E().UndoLastGroup();
  EXPECT_EQ(CRect(5000, 4000, 6200, 4700), RectOf(c));
  EXPECT_EQ(CRect(9000, 5000, 9300, 5300), RectOf(d));
  EXPECT_EQ(bodyC, BodyOf(c));
  EXPECT_EQ(bodyD, BodyOf(d));
  EXPECT_EQ(CRect(1000, 3000, 1800, 3600), RectOf(b));

  E().RedoNextGroup();
  EXPECT_EQ(CRect(1000, 4000, 2200, 4700), RectOf(c));
  EXPECT_EQ(CRect(1000, 5000, 1300, 5300), RectOf(d));
}

TEST_F(ArrangeTest, UndoAfterTheMultiSelectionWasDissolvedKeepsTheLinksSound) {
  CArrangeRect* a = AddRect(1000, 2000, 1500, 500);
  CArrangeRect* b = AddRect(4000, 3000, 800, 600);
  SelectInOrder({a, b});
  E().AlignTop();
  // The user clicks elsewhere: the transient figure is dissolved and deleted.
  E().DeselectObject();
  ASSERT_EQ(nullptr, E().GetSelection().GetMultiSel());
  E().UndoLastGroup();
  EXPECT_EQ(CRect(4000, 3000, 4800, 3600), RectOf(b));
  // No link to the deleted figure came back with the old position.
  EXPECT_EQ(0, b->GetParentCount());
  EXPECT_EQ(nullptr, b->GetCombo());
  // Redo after an undo made while a multi-selection held the object: the same.
  SelectInOrder({a, b});
  E().RedoNextGroup();
  E().UndoLastGroup();
  E().DeselectObject();
  E().RedoNextGroup();
  EXPECT_EQ(CRect(4000, 2000, 4800, 2600), RectOf(b));
  EXPECT_EQ(0, b->GetParentCount());
}

TEST_F(ArrangeTest, AlignmentNeedsTwoMembers) {
  CArrangeRect* a = AddRect(1000, 2000, 1500, 500);
  AddRect(4000, 3000, 800, 600);
  E().GetSelection().SetSelected(a);
  E().AlignRight();
  E().DistributeHorizontally();
  EXPECT_EQ(0, UndoCount());
  EXPECT_EQ(CRect(1000, 2000, 2500, 2500), RectOf(a));
}

// ---- Distribution ----

// Three objects laid out along one axis at the given starts and sizes (the other axis kept
// apart), selected in the order given, then distributed along that axis.
struct DistributeCase {
  const char* name;
  std::vector<int> starts;
  std::vector<int> sizes;
  std::vector<int> order;      // selection order (indexes)
  std::vector<int> expected;   // starts afterwards, by index
};

TEST_F(ArrangeTest, DistributionSpacesTheMembersInSelectionOrder) {
  const DistributeCase cases[] = {
      // Extent 0..10000, widths 3 x 1000: gaps of 3500; the selection order, not the page
      // order, decides who goes where.
      {"equal gaps", {0, 2000, 9000}, {1000, 1000, 1000}, {2, 0, 1}, {4500, 9000, 0}},
      // A gap that does not divide: (10001 - 3000) / 2 = 3500 toward zero.
      {"gap toward zero", {0, 5000, 9001}, {1000, 1000, 1000}, {0, 1, 2}, {0, 4500, 9000}},
      // Overlapping members (sizes 16000 exceed the extent 10000): starts spaced by
      // (extent - last member's size) / 2 from the smallest start.
      {"overlapping", {0, 3000, 6000}, {5000, 7000, 4000}, {2, 0, 1}, {1500, 3000, 0}},
  };
  for (int nAxis = 0; nAxis < 2; ++nAxis) {
    for (const DistributeCase& k : cases) {
      SCOPED_TRACE(std::string(k.name) + (nAxis == 0 ? " horizontal" : " vertical"));
      Fresh();
      std::vector<CArrangeRect*> objects;
      for (size_t i = 0; i < k.starts.size(); ++i) {
        const int across = 20000 + 2000 * (int)i;
        objects.push_back(nAxis == 0 ? AddRect(k.starts[i], across, k.sizes[i], 500)
                                     : AddRect(across, k.starts[i] + 2000, 500, k.sizes[i]));
      }
      SelectInOrder({objects[k.order[0]], objects[k.order[1]], objects[k.order[2]]});
      if (nAxis == 0)
        E().DistributeHorizontally();
      else
        E().DistributeVertically();
      for (size_t i = 0; i < objects.size(); ++i) {
        const CRect rc = RectOf(objects[i]);
        const int across = 20000 + 2000 * (int)i;
        if (nAxis == 0) {
          EXPECT_EQ(CRect(k.expected[i], across, k.expected[i] + k.sizes[i], across + 500), rc) << i;
        } else {
          EXPECT_EQ(CRect(across, k.expected[i] + 2000, across + 500, k.expected[i] + 2000 + k.sizes[i]), rc) << i;
        }
      }
    }
  }
}

TEST_F(ArrangeTest, DistributionIsOneUndoStepAndNeedsThreeMembers) {
  CArrangeRect* a = AddRect(0, 2000, 1000, 500);
  CArrangeRect* b = AddRect(2000, 3000, 1000, 500);
  CArrangeRect* c = AddRect(9000, 4000, 1000, 500);
  SelectInOrder({a, b});
  E().DistributeHorizontally();
  EXPECT_EQ(0, UndoCount());
  EXPECT_EQ(CRect(2000, 3000, 3000, 3500), RectOf(b));

  SelectInOrder({a, b, c});
  E().DistributeHorizontally();
  // Only b moves (to 4500).
  ASSERT_EQ(1, UndoCount());
  EXPECT_EQ(CRect(4500, 3000, 5500, 3500), RectOf(b));
  E().UndoLastGroup();
  EXPECT_EQ(CRect(2000, 3000, 3000, 3500), RectOf(b));
  EXPECT_EQ(CRect(9000, 4000, 10000, 4500), RectOf(c));
  E().RedoNextGroup();
  EXPECT_EQ(CRect(4500, 3000, 5500, 3500), RectOf(b));
}

// ---- Stacking order ----

TEST_F(ArrangeTest, UpOneExchangesWithTheNextOrTheNearestOverlappingObject) {
  // No object above overlaps: the next one is the partner.
  CArrangeRect* x = AddRect(1000, 2000, 1000, 1000);
  CArrangeRect* a = AddRect(5000, 2000, 1000, 1000);
  CArrangeRect* b = AddRect(9000, 2000, 1000, 1000);
  E().GetSelection().SetSelected(x);
  E().ChangeObjectOrder(3);
  EXPECT_EQ((std::vector<CDrawObject*>{a, x, b}), FrontList());

  // An overlapping object further up: it is the partner; the object between stays.
  Fresh();
  x = AddRect(1000, 2000, 1000, 1000);
  a = AddRect(5000, 2000, 1000, 1000);
  CArrangeRect* p = AddRect(1500, 2500, 1000, 1000);
  b = AddRect(1200, 2200, 500, 500);
  E().GetSelection().SetSelected(x);
  E().ChangeObjectOrder(3);
  EXPECT_EQ((std::vector<CDrawObject*>{p, a, x, b}), FrontList());
  EXPECT_GT(E().nModified, 0);
  E().UndoLastGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{x, a, p, b}), FrontList());
  E().RedoNextGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{p, a, x, b}), FrontList());
}

TEST_F(ArrangeTest, DownOneMirrorsUpOne) {
  CArrangeRect* b = AddRect(1200, 2200, 500, 500);
  CArrangeRect* p = AddRect(1500, 2500, 1000, 1000);
  CArrangeRect* a = AddRect(5000, 2000, 1000, 1000);
  CArrangeRect* x = AddRect(1000, 2000, 1000, 1000);
  E().GetSelection().SetSelected(x);
  E().ChangeObjectOrder(4);
  // b overlaps x too, but p is the nearest overlapping object below.
  EXPECT_EQ((std::vector<CDrawObject*>{b, x, a, p}), FrontList());
  E().UndoLastGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{b, p, a, x}), FrontList());
  // The neighbour below when nothing overlaps.
  E().GetSelection().SetSelected(a);
  E().ChangeObjectOrder(4);
  EXPECT_EQ((std::vector<CDrawObject*>{b, a, p, x}), FrontList());
  E().UndoLastGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{b, p, a, x}), FrontList());
}

TEST_F(ArrangeTest, ToTopAndToBottomMoveToTheEndsAndDoNothingThere) {
  CArrangeRect* x = AddRect(1000, 2000, 1000, 1000);
  CArrangeRect* a = AddRect(5000, 2000, 1000, 1000);
  CArrangeRect* b = AddRect(9000, 2000, 1000, 1000);
  E().GetSelection().SetSelected(x);
  E().ChangeObjectOrder(2);  // already at the bottom
  E().GetSelection().SetSelected(b);
  E().ChangeObjectOrder(1);  // already on top
  E().ChangeObjectOrder(3);
  EXPECT_EQ(0, UndoCount());
  EXPECT_EQ(0, E().nModified);
  EXPECT_EQ((std::vector<CDrawObject*>{x, a, b}), FrontList());

  E().GetSelection().SetSelected(x);
  E().ChangeObjectOrder(1);
  EXPECT_EQ((std::vector<CDrawObject*>{a, b, x}), FrontList());
  E().GetSelection().SetSelected(b);
  E().ChangeObjectOrder(2);
  EXPECT_EQ((std::vector<CDrawObject*>{b, a, x}), FrontList());
  E().UndoLastGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{a, b, x}), FrontList());
  E().UndoLastGroup();
  EXPECT_EQ((std::vector<CDrawObject*>{x, a, b}), FrontList());
}

TEST_F(ArrangeTest, OrderCommandsActOnFloatingObjectsOnly) {
  CArrangeRect* w1 = AddRect(1000, 2000, 1000, 1000, LAYOUT_WRAP_BOTH);
  AddRect(5000, 2000, 1000, 1000, LAYOUT_WRAP_BOTH);
  E().GetSelection().SetSelected(w1);
  for (int nOrder = 1; nOrder <= 4; ++nOrder) E().ChangeObjectOrder(nOrder);
  EXPECT_EQ(w1, E().m_arrWrapObjects[0]);
  EXPECT_EQ(0, UndoCount());
  EXPECT_EQ(0, E().nModified);

  // Behind the text is floating too.
  CArrangeRect* k1 = AddRect(1000, 6000, 1000, 1000, LAYOUT_BEHIND);
  CArrangeRect* k2 = AddRect(5000, 6000, 1000, 1000, LAYOUT_BEHIND);
  E().GetSelection().SetSelected(k1);
  E().ChangeObjectOrder(1);
  EXPECT_EQ(k2, E().m_arrBehindObjects[0]);
  EXPECT_EQ(k1, E().m_arrBehindObjects[1]);
}

// ---- Modes and options ----

TEST_F(ArrangeTest, ToggleMoveModeSwitchesBetweenTheModeAndNone) {
  E().ToggleMoveMode(MOVE_MODE_MOVE);
  EXPECT_EQ(MOVE_MODE_MOVE, g_nMoveMode);
  E().ToggleMoveMode(MOVE_MODE_MOVE);
  EXPECT_EQ(MOVE_MODE_NORMAL, g_nMoveMode);
  E().ToggleMoveMode(MOVE_MODE_HORIZONTAL);
  E().ToggleMoveMode(MOVE_MODE_PICK);
  EXPECT_EQ(MOVE_MODE_PICK, g_nMoveMode);
}

TEST_F(ArrangeTest, DrawingOptionsAreStoredOnlyOnOk) {
  struct Saved {
    BYTE step = g_nShiftAngleStep, resize = g_bShowResizeHints, focus = g_bShowFocusHints;
    ~Saved() {
      g_nShiftAngleStep = step;
      g_bShowResizeHints = resize;
      g_bShowFocusHints = focus;
    }
  } saved;
  g_nShiftAngleStep = 15;
  g_bShowResizeHints = 0;
  g_bShowFocusHints = 0;
  enginetest::ScriptedDialogs dialogs;
  tagDrawingOptionValues shown;
  dialogs.drawingOptions = [&](tagDrawingOptionValues& v) {
    shown = v;
    v.nShiftAngleStep = 45;
    v.bShowResizeHints = 7;
    v.bShowFocusHints = 0;
    return FALSE;
  };
  E().OnDrawingOptions();
  EXPECT_EQ(15, g_nShiftAngleStep);
  EXPECT_EQ(0, g_bShowResizeHints);

  g_bShowFocusHints = 1;
  dialogs.drawingOptions = [&](tagDrawingOptionValues& v) {
    shown = v;
    v.nShiftAngleStep = 45;
    v.bShowResizeHints = 7;
    v.bShowFocusHints = 0;
    return TRUE;
  };
  E().OnDrawingOptions();
  EXPECT_EQ(15, shown.nShiftAngleStep);
  EXPECT_TRUE(shown.bShowFocusHints);
  EXPECT_EQ(45, g_nShiftAngleStep);
  EXPECT_EQ(1, g_bShowResizeHints);
  EXPECT_EQ(0, g_bShowFocusHints);

  // A step the dialog does not offer (the snapping divides by it) is not taken.
  dialogs.drawingOptions = [&](tagDrawingOptionValues& v) {
    v.nShiftAngleStep = 0;
    return TRUE;
  };
  E().OnDrawingOptions();
  EXPECT_EQ(45, g_nShiftAngleStep);
}

// ---- Property sheet ----

TEST_F(ArrangeTest, PropertiesOkIsOneUndoRecordThatRestoresTheObjectExactly) {
  CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  const std::string before = BodyOf(x);
  enginetest::ScriptedDialogs dialogs;
  CDrawObject* pShown = nullptr;
  dialogs.propertySheet = [&](CDrawObject* p, CWnd* pKept, CWnd** ppSheet) {
    pShown = p;
    EXPECT_EQ(nullptr, pKept);
    *ppSheet = new CWnd;
    auto* g = static_cast<CArrangeRect*>(p);
    g->m_LineStyle.m_crColor = 0xFF112233;
    g->m_FillStyle.m_crColor = 0xFF00FF00;
    g->SetSize(3000, 900);
    return IDOK;
  };
  E().OnObjectProperties();
  EXPECT_EQ(x, pShown);
  ASSERT_EQ(1, UndoCount());
  EXPECT_TRUE(Record(0)->IsKindOf(RUNTIME_CLASS(CMacroModifyDrawObject)));
  const std::string after = BodyOf(x);
  ASSERT_NE(before, after);
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());

  E().UndoLastGroup();
  EXPECT_EQ(before, BodyOf(x));
  E().RedoNextGroup();
  EXPECT_EQ(after, BodyOf(x));
}

TEST_F(ArrangeTest, ChangesThatCannotBeRecordedEmptyTheHistory) {
  CArrangeRect* a = AddRect(1000, 2000, 1000, 800);
  CArrangeRect* b = AddRect(5000, 2000, 1000, 800);
  CUncopyableRect* u = AddRect<CUncopyableRect>(9000, 3000, 1000, 800);
  E().GetSelection().SetSelected(a);
  E().ChangeObjectOrder(1);
  ASSERT_EQ(1, UndoCount());
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [&](CDrawObject* p, CWnd*, CWnd**) {
    static_cast<CArrangeRect*>(p)->SetSize(400, 400);
    return IDOK;
  };
  E().GetSelection().SetSelected(u);
  E().OnObjectProperties();
  EXPECT_EQ(0, UndoCount());

  // Alignment: b is recorded, u cannot be; nothing of the older history may stay.
  E().GetSelection().SetSelected(a);
  E().ChangeObjectOrder(2);
  SelectInOrder({a, b, u});
  E().AlignTop();
  EXPECT_EQ(CRect(9000, 2000, 9400, 2400), RectOf(u));
  EXPECT_EQ(0, UndoCount());
}

TEST_F(ArrangeTest, PropertiesCancelRecordsNothingAndNoSelectionShowsNoSheet) {
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [&](CDrawObject*, CWnd*, CWnd** ppSheet) {
    *ppSheet = new CWnd;
    return IDCANCEL;
  };
  E().OnObjectProperties();
  EXPECT_EQ(0, dialogs.nRuns);

  CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  E().OnObjectProperties();
  EXPECT_EQ(1, dialogs.nRuns);
  EXPECT_EQ(0, UndoCount());
  EXPECT_EQ(0, E().nModified);
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
}

// A sheet cancelled after pages were written back (a page refused, then Cancel) has changed
// the object: the change is recorded, marked and undone as one after OK.
TEST_F(ArrangeTest, PropertiesCancelledAfterAppliedPagesAreRecordedAsAChange) {
  CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  const std::string before = BodyOf(x);
  enginetest::ScriptedDialogs dialogs;
  dialogs.propertySheet = [&](CDrawObject* p, CWnd*, CWnd** ppSheet) {
    *ppSheet = new CWnd;
    static_cast<CArrangeRect*>(p)->m_LineStyle.m_crColor = 0xFF445566;
    return (int)PROPERTY_SHEET_CANCELLED_CHANGED;
  };
  E().OnObjectProperties();
  ASSERT_EQ(1, UndoCount());
  EXPECT_TRUE(Record(0)->IsKindOf(RUNTIME_CLASS(CMacroModifyDrawObject)));
  EXPECT_NE(0, E().nModified);
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
  E().UndoLastGroup();
  EXPECT_EQ(before, BodyOf(x));
}

TEST_F(ArrangeTest, PropertiesOfTheFormulaHoldingTheCaret) {
  CTestFormula formula;
  CParaPaibanArea slot(&formula);
  E().GetSelection().SetSelected(nullptr);
  E().GetCaret().SetCurArea(&slot);
  enginetest::ScriptedDialogs dialogs;
  CDrawObject* pShown = nullptr;
  dialogs.propertySheet = [&](CDrawObject* p, CWnd*, CWnd**) {
    pShown = p;
    return IDCANCEL;
  };
  E().OnObjectProperties();
  EXPECT_EQ(&formula, pShown);
  E().GetCaret().SetCurArea(&E());
}

TEST_F(ArrangeTest, APickKeepsTheSheetUntilTheNextButtonUp) {
  CArrangeRect* x = AddRect(1000, 2000, 1000, 800);
  E().GetSelection().SetSelected(x);
  enginetest::ScriptedDialogs dialogs;
  CWnd* pSheet = new CWnd;
  std::vector<CWnd*> kept;
  int nAnswer = PROPERTY_SHEET_PICK;
  dialogs.propertySheet = [&](CDrawObject* p, CWnd* pKept, CWnd** ppSheet) {
    EXPECT_EQ(x, p);
    kept.push_back(pKept);
    *ppSheet = pSheet;
    if (nAnswer == IDOK) static_cast<CArrangeRect*>(p)->m_LineStyle.m_crColor = 0xFF445566;
    return nAnswer;
  };
  dialogs.propertySheetObject = [&](CWnd* w) -> CDrawObject* { return w == pSheet ? x : nullptr; };
  E().OnObjectProperties();
  EXPECT_EQ(pSheet, E().GetTables().GetPickDialog());
  EXPECT_EQ(0, UndoCount());

  // The user picks: the click on empty paper drops the selection; the button-up brings the
  // sheet back for its object.
  nAnswer = IDOK;
  const CPoint pt = E().DocToCanvas(CPoint(12000, 20000));
  E().OnLButtonDown(MK_LBUTTON, CPoint(pt.x - E().GetView().GetHScroll(), pt.y - E().GetView().GetVScroll()));
  E().OnLButtonUp(0, CPoint(pt.x - E().GetView().GetHScroll(), pt.y - E().GetView().GetVScroll()));
  ASSERT_EQ(2u, kept.size());
  EXPECT_EQ(nullptr, kept[0]);
  EXPECT_EQ(pSheet, kept[1]);
  EXPECT_EQ(x, E().GetSelection().GetSelected());
  EXPECT_EQ(nullptr, E().GetTables().GetPickDialog());
  EXPECT_EQ(1, UndoCount());
  // Nothing waits any more: a further button-up shows nothing.
  E().ResumePickDialog();
  EXPECT_EQ(2, dialogs.nRuns);
}

// ---- Rubber band ----

TEST_F(ArrangeTest, TheBandTakesTheObjectsWhollyInsideIt) {
  CArrangeRect* a = AddRect(1000, 2000, 1000, 1000);
  CArrangeRect* b = AddRect(3000, 2000, 1000, 1000, LAYOUT_BEHIND);
  CArrangeRect* edge = AddRect(5000, 2000, 1000, 1000);     // right edge on the band's edge
  CArrangeRect* partly = AddRect(500, 2500, 1000, 1000);    // starts left of the band
  CArrangeRect* wrapped = AddRect(1500, 2500, 500, 500, LAYOUT_WRAP_BOTH);  // not looked at
  g_nMoveMode = MOVE_MODE_MOVE;
  E().SelectObjectsInRect(CRect(900, 1900, 6000, 3100), CPoint(900, 1900));
  // In front first, then behind; a becomes the first member.
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_EQ(E().GetSelection().GetMultiSel(), E().GetSelection().GetSelected());
  ASSERT_EQ(2, E().GetSelection().GetMultiSel()->GetDependentCount());
  EXPECT_EQ(a, E().GetSelection().GetMultiSel()->GetDependent(0));
  EXPECT_EQ(b, E().GetSelection().GetMultiSel()->GetDependent(1));
  EXPECT_FALSE(IsPicked(edge));
  EXPECT_FALSE(IsPicked(partly));
  EXPECT_FALSE(IsPicked(wrapped));
  EXPECT_EQ(MOVE_MODE_NORMAL, g_nMoveMode);

  // A band round one object selects it alone.
  E().DeselectObject();
  E().SelectObjectsInRect(CRect(4900, 1900, 6001, 3001), CPoint(4900, 1900));
  EXPECT_EQ(edge, E().GetSelection().GetSelected());
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
}

TEST_F(ArrangeTest, RemoveModeTakesObjectsOutAndDissolvesASelectionOfOne) {
  CArrangeRect* a = AddRect(1000, 2000, 1000, 1000);
  CArrangeRect* b = AddRect(3000, 2000, 1000, 1000);
  CArrangeRect* c = AddRect(5000, 2000, 1000, 1000);
  SelectInOrder({a, b, c});
  E().GetSelection().SetSelected(E().GetSelection().GetMultiSel());
  g_nMultiSelectMode = MULTI_SELECT_REMOVE;
  E().SelectObjectsInRect(CRect(2900, 1900, 4100, 3100), CPoint(2900, 1900));
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  ASSERT_EQ(2, E().GetSelection().GetMultiSel()->GetDependentCount());
  EXPECT_EQ(c, E().GetSelection().GetMultiSel()->GetDependent(1));
  EXPECT_EQ(0, b->GetParentCount());
  EXPECT_EQ(MULTI_SELECT_NONE, g_nMultiSelectMode);

  g_nMultiSelectMode = MULTI_SELECT_REMOVE;
  E().SelectObjectsInRect(CRect(4900, 1900, 6100, 3100), CPoint(4900, 1900));
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_EQ(a, E().GetSelection().GetSelected());
  EXPECT_EQ(0, a->GetParentCount());
  EXPECT_EQ(0, c->GetParentCount());
}

TEST_F(ArrangeTest, ABandStartingInATextBoxLooksAtTheBoxOnly) {
  auto* box = floatframetest::AddFrame<CDrawObject_Geometry_Textbox>(E(), 1000, 2000);  // 3000 x 4000
  auto* pText = dynamic_cast<CParaPaibanArea*>(box->GetTextArea());
  ASSERT_NE(pText, nullptr);
  CArrangeRect* inner = new CArrangeRect(500, 500);
  inner->m_pParent = pText;
  pText->AddFloatingObject(inner);
  inner->m_nAnchorLine = -1;
  inner->m_x = 1000;
  inner->m_y = 1000;
  const CRect rcInner = RectOf(inner);
  const CRect rcBox = RectOf(box);
  ASSERT_TRUE(rcBox.PtInRect(rcInner.TopLeft()));
  CArrangeRect* outer = AddRect(rcInner.left + 100, rcBox.bottom + 500, 300, 300);
  const CRect band(rcBox.left + 10, rcBox.top + 10, rcInner.right + 2000, rcBox.bottom + 2000);
  ASSERT_TRUE(band.PtInRect(RectOf(outer).BottomRight()));

  E().SelectObjectsInRect(band, band.TopLeft());
  EXPECT_EQ(inner, E().GetSelection().GetSelected());
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());

  // Started outside the box, the band looks at the body: the box itself is not wholly
  // inside, the object below it is.
  E().DeselectObject();
  E().SelectObjectsInRect(band, CPoint(rcBox.left - 5, rcBox.top - 5));
  EXPECT_EQ(outer, E().GetSelection().GetSelected());
}

}  // namespace

}  // namespace arrange_test
