// Multiple selection, figures and constructions placed with the mouse: Shift-clicks collect
// objects, grouping makes the collection a figure (absorbing the figures its members were
// in) in one undo step, a construction placed while objects are selected is built on them,
// and ungrouping frees only the members nothing else depends on.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/inserttables.h"
#include "engine/macromodifydrawobject.h"
#include "model/typetable.h"
#include "objects/shapes/shapedialogs.h"
#include "tests/support/engine/clipboard_testdoc.h"
#include "tests/support/engine/mouse_testengine.h"
#include "tests/support/engine/reopen_testdoc.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/seedcorpus.h"

namespace mouse_group_test {

namespace {

using namespace mousetest;

bool HasParent(CGeometryObject* p, CGeometryObject* pParent) {
  for (int i = 0; i < p->GetParentCount(); ++i)
    if (p->GetParent(i) == pParent) return true;
  return false;
}

bool IsMember(CGeometryObject* pFigure, CGeometryObject* p) {
  for (int i = 0; i < pFigure->GetDependentCount(); ++i)
    if (pFigure->GetDependent(i) == p) return true;
  return false;
}

int FigureCount(CMouseEngine& e) {
  int n = 0;
  for (int i = 0; i < e.m_arrFrontObjects.GetSize(); ++i)
    if (IsFigureGroup(static_cast<CDrawObject*>(e.m_arrFrontObjects[i]))) ++n;
  return n;
}

class MouseGroupTest : public MouseTest {
 protected:
  // Clicks the rectangles, the first plainly and the others with Shift held.
  void ShiftSelect(std::initializer_list<CMouseTestRect*> objects) {
    bool bFirst = true;
    for (CMouseTestRect* p : objects) {
      if (!bFirst) HoldKey(VK_SHIFT);
      CRect rc;
      p->GetRect(rc);
      Click(ClientOf(rc.CenterPoint()));
      ReleaseKeys();
      bFirst = false;
    }
  }
};

TEST_F(MouseGroupTest, ShiftClicksCollectAndGroupingMakesAFigure) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  ShiftSelect({a, b});
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_TRUE(IsMember(E().GetSelection().GetMultiSel(), a));
  EXPECT_TRUE(IsMember(E().GetSelection().GetMultiSel(), b));
  E().GroupObjects();
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
  CGeometryCombo* pFigure = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pFigure);
  EXPECT_EQ(2, pFigure->GetDependentCount());
  EXPECT_TRUE(HasParent(a, pFigure));
  EXPECT_TRUE(HasParent(b, pFigure));
  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_GE(E().nModified, 1);
}

TEST_F(MouseGroupTest, ClearingTheMultiSelectionFreesItsMembersAndDropsTheFigure) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  ShiftSelect({a, b});
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_TRUE(E().ClearMultiSelection());
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_EQ(0, a->GetParentCount());
  EXPECT_EQ(0, b->GetParentCount());
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_FALSE(E().ClearMultiSelection());
}

TEST_F(MouseGroupTest, AMultiSelectionStartedOnAnObjectBehindTheTextIsDroppedWhole) {
  // The figure stands in the in-front list whatever layout mode it takes from its first
  // member; it must be found there when it is dropped, or the list would keep a deleted
  // figure.
  CMouseTestRect* a = new CMouseTestRect;
  a->SetLayoutMode(LAYOUT_BEHIND);
  a->m_pParent = &E();
  E().AddFloatingObject(a);
  E().AnchorObjectAt(2000, 3000, a);
  a->MakeAbsolutePoints();
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  E().GetSelection().SetSelected(a);
  ASSERT_EQ(1, E().AddToMultiSelection(b, TRUE));
  ASSERT_NE(nullptr, E().GetSelection().GetMultiSel());
  EXPECT_MODEL_VALID(E());
  EXPECT_TRUE(E().ClearMultiSelection());
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_EQ(0, a->GetParentCount());
  EXPECT_MODEL_VALID(E());
}

TEST_F(MouseGroupTest, AddToMultiSelectionRefusesWhatCannotJoin) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  EXPECT_EQ(0, E().AddToMultiSelection(b, FALSE)) << "no selected object";
  E().GetSelection().SetSelected(a);
  EXPECT_EQ(0, E().AddToMultiSelection(nullptr, FALSE));
  EXPECT_EQ(0, E().AddToMultiSelection(a, FALSE)) << "the selected object itself";
  EXPECT_EQ(1, E().AddToMultiSelection(b, FALSE));
  EXPECT_EQ(0, E().AddToMultiSelection(b, FALSE)) << "already collected";
  EXPECT_EQ(0, E().AddToMultiSelection(E().GetSelection().GetMultiSel(), FALSE)) << "the collection itself";
  CGeometryCombo other;
  EXPECT_EQ(0, E().AddToMultiSelection(&other, FALSE)) << "a figure";
}

TEST_F(MouseGroupTest, GroupingAbsorbsTheFiguresOfItsMembers) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  CMouseTestRect* c = AddRect(CPoint(8000, 3000));
  ShiftSelect({a, b});
  E().GroupObjects();
  CGeometryObject* pOld = dynamic_cast<CGeometryObject*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pOld);
  E().DeselectObject();
  ShiftSelect({c, a});
  CGeometryObject* pFigure = E().DetachMultiSelection();
  ASSERT_NE(nullptr, pFigure);
  EXPECT_NE(pOld, pFigure);
  EXPECT_EQ(3, pFigure->GetDependentCount()) << "b came with a's old figure";
  for (CMouseTestRect* p : {a, b, c}) {
    EXPECT_TRUE(HasParent(p, pFigure));
    EXPECT_EQ(1, p->GetParentCount());
  }
  EXPECT_EQ(1, FigureCount(E())) << "the old figure left the document";
}

TEST_F(MouseGroupTest, AConstructionOnOneSelectedObjectBecomesItsDependentInANewFigure) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  E().GetSelection().SetSelected(a);
  CMouseTestConstruction* pNew = MakePending<CMouseTestConstruction>();
  const CPoint at = ClientOf(CPoint(6000, 6000));
  Drag(at, CPoint(at.x + 40, at.y + 30), 2);
  EXPECT_EQ(nullptr, E().GetSelection().GetPending());
  EXPECT_TRUE(InFrontList(pNew));
  EXPECT_TRUE(HasParent(pNew, a));
  EXPECT_TRUE(a->HasDependent(pNew));
  CGeometryObject* pFigure = pNew->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  EXPECT_EQ(pFigure, a->GetComboObject());
  EXPECT_EQ(2, pFigure->GetDependentCount());
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel()) << "the figure is an ordinary one";
  EXPECT_EQ(1, FigureCount(E()));
}

TEST_F(MouseGroupTest, AConstructionOnAMultiSelectionIsBuiltOnEveryMember) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  ShiftSelect({a, b});
  CMouseTestConstruction* pNew = MakePending<CMouseTestConstruction>();
  Click(ClientOf(CPoint(6000, 8000)));
  ASSERT_GE(pNew->GetParentCount(), 3);
  EXPECT_EQ(a, pNew->GetParent(0));
  EXPECT_EQ(b, pNew->GetParent(1));
  CGeometryObject* pFigure = pNew->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  EXPECT_TRUE(IsMember(pFigure, a));
  EXPECT_TRUE(IsMember(pFigure, b));
  EXPECT_TRUE(IsMember(pFigure, pNew));
  EXPECT_EQ(nullptr, E().GetSelection().GetMultiSel());
}

// A construction placed on a multi-selection that holds a member of a figure groups the
// selection, absorbing that figure, and is one undo step with the grouping: undo takes the
// construction out and puts the absorbed figure back as it was, with the history before it;
// redo builds it all again. Before, the absorbed figure was deleted and the history emptied,
// and undo left the figure the placement made.
TEST_F(MouseGroupTest, AConstructionOnAMultiSelectionWithAFigureMemberIsOneStep) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  ShiftSelect({a, b});
  E().GroupObjects();
  CGeometryObject* pOld = a->GetComboObject();
  ASSERT_NE(nullptr, pOld);
  E().DeselectObject();
  CMouseTestRect* c = AddRect(CPoint(2000, 8000));
  const int nRecords = E().GetUndo().GetCount();
  ASSERT_GT(nRecords, 0);
  ShiftSelect({a, c});
  CMouseTestConstruction* pNew = MakePending<CMouseTestConstruction>();
  Click(ClientOf(CPoint(6000, 9000)));
  CGeometryObject* pFigure = pNew->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  for (CGeometryObject* p : {(CGeometryObject*)a, (CGeometryObject*)b, (CGeometryObject*)c})
    EXPECT_EQ(pFigure, p->GetComboObject());
  EXPECT_EQ(1, FigureCount(E())) << "the old figure was absorbed";
  EXPECT_MODEL_VALID(E());

  E().UndoLastGroup();
  EXPECT_EQ(nRecords, E().GetUndo().GetPosition()) << "one step, the history before it kept";
  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_EQ(pOld, a->GetComboObject()) << "the old figure is back";
  EXPECT_EQ(pOld, b->GetComboObject());
  EXPECT_EQ(0, c->GetParentCount());
  EXPECT_FALSE(a->HasDependents());
  EXPECT_MODEL_VALID(E());

  E().RedoNextGroup();
  EXPECT_EQ(pFigure, pNew->GetComboObject());
  for (CGeometryObject* p : {(CGeometryObject*)a, (CGeometryObject*)b, (CGeometryObject*)c})
    EXPECT_EQ(pFigure, p->GetComboObject());
  EXPECT_TRUE(a->HasDependent(pNew));
  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_MODEL_VALID(E());
  // Back to the start and forward again through every step.
  while (E().GetUndo().GetPosition() != 0) E().UndoLastGroup();
  EXPECT_EQ(0, FigureCount(E()));
  while (E().GetUndo().GetPosition() >= 0) E().RedoNextGroup();
  EXPECT_EQ(pFigure, pNew->GetComboObject());
  EXPECT_MODEL_VALID(E());
}

TEST_F(MouseGroupTest, UngroupingFreesOnlyTheIndependentMembers) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  E().GetSelection().SetSelected(a);
  CMouseTestConstruction* c = MakePending<CMouseTestConstruction>();
  Click(ClientOf(CPoint(6000, 8000)));  // c is built on a; a and c form a figure
  CGeometryObject* pFigure = a->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  // b joins the figure as a plain member.
  b->AppendParent(pFigure);
  pFigure->AppendDependent(b);
  E().GetSelection().SetSelected(pFigure);
  E().UngroupObjects();
  EXPECT_FALSE(HasParent(b, pFigure)) << "b depends on nothing";
  EXPECT_FALSE(IsMember(pFigure, b));
  EXPECT_TRUE(IsMember(pFigure, a)) << "c is built on a";
  EXPECT_TRUE(IsMember(pFigure, c)) << "c hangs on a as well";
  EXPECT_EQ(1, FigureCount(E())) << "the figure stays";
  EXPECT_EQ(pFigure, E().GetSelection().GetSelected());
}

TEST_F(MouseGroupTest, UngroupingAFigureOfFreeMembersDissolvesItAndSelectsTheFirst) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  ShiftSelect({a, b});
  E().GroupObjects();
  ASSERT_EQ(1, FigureCount(E()));
  E().nModified = 0;
  E().UngroupObjects();
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_EQ(a, E().GetSelection().GetSelected());
  EXPECT_EQ(0, a->GetParentCount());
  EXPECT_EQ(0, b->GetParentCount());
  EXPECT_GE(E().nModified, 1);
}

TEST_F(MouseGroupTest, AFigureThatADeletedConstructionStillNamesIsNotLeftDangling) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  E().GetSelection().SetSelected(a);
  MakePending<CMouseTestConstruction>();
  Click(ClientOf(CPoint(6000, 8000)));
  CGeometryObject* pFigure = a->GetComboObject();
  ASSERT_NE(nullptr, pFigure);
  CDrawObject* pConstruction = pFigure->GetDependent(1);
  ASSERT_NE(nullptr, dynamic_cast<CMouseTestConstruction*>(pConstruction));
  // Undone, the construction takes the figure made for it along; redone, both come back.
  E().UndoLastGroup();
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_EQ(0, a->GetParentCount());
  E().RedoNextGroup();
  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_EQ(pFigure, a->GetComboObject());
  // Deleted, the construction leaves; its record keeps it with its parents, the figure too.
  E().GetSelection().SetSelected(pConstruction);
  E().OnKeyDown(VK_DELETE, 1, 0);
  E().GetSelection().SetSelected(pFigure);
  E().UngroupObjects();  // a is free: the figure goes
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_EQ(0, a->GetParentCount());
  // The ungrouping's record keeps the figure: undo brings it back, redo takes it away again.
  E().UndoLastGroup();
  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_EQ(pFigure, a->GetComboObject());
  E().RedoNextGroup();
  EXPECT_EQ(0, FigureCount(E()));
  EXPECT_FALSE(a->HasDependents());
}

}  // namespace

namespace {

// Joining key points of two figures merges the joined object's figure into the other one:
// the engine disposes of the emptied figure. The grouping that made it is in the history, so
// the history is emptied rather than left naming a deleted figure (the sanitizers check both
// the deletion and that nothing refers to the figure afterwards).
TEST_F(MouseGroupTest, AFigureMergedAwayByAJoinIsDisposedOfAndLeavesNoRecordNamingIt) {
  CMouseTestRect* a = AddRect(CPoint(2000, 3000));
  CMouseTestRect* b = AddRect(CPoint(5000, 3000));
  CMouseTestRect* c = AddRect(CPoint(2000, 8000));
  CMouseTestRect* d = AddRect(CPoint(5000, 8000));
  ShiftSelect({a, b});
  E().GroupObjects();
  CGeometryCombo* pFirst = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
  ShiftSelect({c, d});
  E().GroupObjects();
  CGeometryCombo* pSecond = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
  ASSERT_NE(nullptr, pFirst);
  ASSERT_NE(nullptr, pSecond);
  // An earlier change of the second figure stands in the history, after the groupings.
  CDrawObject* pSnapshot = CreateObjectCopy(pSecond);
  ASSERT_NE(nullptr, pSnapshot);
  pSnapshot->CopyFrom(pSecond);
  const int nRecords = E().GetUndo().GetCount();
  E().PushUndoRecord(new CMacroModifyDrawObject(&E(), pSnapshot, pSecond, 1));
  ASSERT_EQ(nRecords + 1, E().GetUndo().GetCount());
  ASSERT_TRUE(E().GetUndo().Names(pSecond));

  c->HotJoinWith(a, 0, 0);  // c's figure goes into a's

  EXPECT_EQ(1, FigureCount(E()));
  EXPECT_EQ(pFirst, c->GetCombo());
  EXPECT_EQ(pFirst, d->GetCombo());
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());  // the selected figure is gone
  EXPECT_EQ(0, E().GetUndo().GetCount());
  E().UndoLastGroup();  // nothing left to undo
  EXPECT_EQ(4, pFirst->GetDependentCount());
}

}  // namespace

namespace {

using namespace mousetest;

// Objects linked across the floating lists: a figure in front of the text with members behind
// it, a construction in front on a line behind.
struct CrossListCase {
  const char* what;
  bool bFirstBehind;   // the first line drawn is put behind the text first
  bool bGroup;         // the two lines are grouped
  bool bFigureBehind;  // the figure is then put behind the text
  UINT nOnFirst;       // a construction placed on the first line, selected (0 none)
};
const CrossListCase kCrossListCases[] = {
    {"a figure put behind the text", false, true, true, 0},
    {"a figure grouped from a selection that starts behind the text", true, true, false, 0},
    {"a point placed on a line behind the text", true, false, false, 40108},
};

class GroupingStepTest : public MouseTest {
 protected:
  // Runs the drawing command (with a drag when its object waits for one) and answers the
  // object it added to the front list that is no figure.
  CGeometryObject* Draw(UINT nCommand, CPoint from, CPoint to) {
    std::vector<CObject*> had;
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) had.push_back(E().m_arrFrontObjects[i]);
    OnConstructionCommand(&E(), nCommand);
    if (E().GetSelection().GetPending() != nullptr) Drag(ClientOf(from), ClientOf(to), 3);
    EXPECT_EQ(E().GetSelection().GetPending(), nullptr);
    for (int i = 0; i < E().m_arrFrontObjects.GetSize(); ++i) {
      CDrawObject* p = static_cast<CDrawObject*>(E().m_arrFrontObjects[i]);
      if (!IsFigureGroup(p) && std::find(had.begin(), had.end(), p) == had.end())
        return dynamic_cast<CGeometryObject*>(p);
    }
    return nullptr;
  }

  // The objects selected one after another: the first alone, the others collected with it.
  void Select(const std::vector<CGeometryObject*>& objects) {
    E().DeselectObject();
    E().GetSelection().SetSelected(objects.front());
    for (size_t i = 1; i < objects.size(); ++i) ASSERT_EQ(1, E().AddToMultiSelection(objects[i], TRUE));
  }

  // A new document with two lines drawn, linked across two lists as the case says.
  void MakeCrossListLinks(const CrossListCase& c) {
    Fresh();
    CAcceptSetUpSheet sheet;
    CGeometryObject* a = Draw(40002, {3000, 3000}, {8000, 3000});
    CGeometryObject* b = Draw(40002, {3000, 5000}, {8000, 6000});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    if (c.bFirstBehind) {
      E().DeselectObject();
      E().GetSelection().SetSelected(a);
      ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
    }
    E().DeselectObject();
    if (c.bGroup) {
      Select({a, b});
      E().GroupObjects();
      ASSERT_NE(dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected()), nullptr);
    }
    if (c.bFigureBehind) {
      ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
    }
    if (c.nOnFirst != 0) {
      E().GetSelection().SetSelected(a);
      OnConstructionCommand(&E(), c.nOnFirst);
      if (E().GetSelection().GetPending() != nullptr) Drag(ClientOf({5000, 3000}), ClientOf({5200, 3000}), 3);
      ASSERT_EQ(E().GetSelection().GetPending(), nullptr);
    }
    E().DeselectObject();
  }
};

// Grouping two free lines with members of older figures makes one figure of all of them; the
// older figures leave the document. That is one undo step: undo puts the older figures back
// with their members and joins (the history that made them stays), redo takes them again.
TEST_F(GroupingStepTest, GroupingThatAbsorbsFiguresIsOneUndoStep) {
  const struct Case {
    const char* what;
    bool bGrouped;  // a figure grouped from two lines is selected through one of them
    bool bPlaced;   // a figure a point placed on a line made is selected through the line
    bool bJoined;   // a figure of a line drawn on from the end of another (a join) is selected through the other
  } cases[] = {
      {"a grouped figure", true, false, false},
      {"a figure made by a placement", false, true, false},
      {"a figure with a join", false, false, true},
      {"all three", true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CAcceptSetUpSheet sheet;
    std::vector<CGeometryObject*> selection;
    CGeometryObject* a = Draw(40002, {3000, 3000}, {8000, 3000});
    CGeometryObject* b = Draw(40002, {3000, 5000}, {8000, 6000});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    selection = {a, b};
    int nOldFigures = 0;
    if (c.bGrouped) {
      CGeometryObject* p = Draw(40002, {3000, 8000}, {8000, 8000});
      CGeometryObject* q = Draw(40002, {3000, 10000}, {8000, 11000});
      Select({p, q});
      E().GroupObjects();
      E().DeselectObject();
      selection.push_back(q);
      ++nOldFigures;
    }
    if (c.bPlaced) {
      CGeometryObject* pLine = Draw(40002, {10000, 3000}, {15000, 3000});
      ASSERT_NE(pLine, nullptr);
      E().GetSelection().SetSelected(pLine);
      ASSERT_NE(Draw(40108, {12000, 3000}, {12200, 3000}), nullptr);
      ASSERT_NE(pLine->GetCombo(), nullptr) << "the point and its line form a figure";
      E().DeselectObject();
      selection.push_back(pLine);
      ++nOldFigures;
    }
    if (c.bJoined) {
      CGeometryObject* pLine = Draw(40002, {10000, 8000}, {15000, 8000});
      ASSERT_NE(pLine, nullptr);
      E().DeselectObject();
      ASSERT_NE(Draw(40002, {15000, 8000}, {15000, 12000}), nullptr);
      CFigureGroupServices* pJoined = GetFigureServices(pLine->GetCombo());
      ASSERT_NE(pJoined, nullptr) << "the two lines form a figure";
      ASSERT_EQ(1, pJoined->GetHotJoinCount());
      E().DeselectObject();
      selection.push_back(pLine);
      ++nOldFigures;
    }
    ASSERT_EQ(nOldFigures, FigureCount(E()));
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> before = enginetest::DocumentBytes(E());
    const int nRecords = E().GetUndo().GetCount();
    ASSERT_GT(nRecords, 0);

    Select(selection);
    E().GroupObjects();
    auto* pFigure = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
    ASSERT_NE(pFigure, nullptr);
    EXPECT_EQ(1, FigureCount(E())) << "the older figures left the document";
    for (CGeometryObject* p : selection) EXPECT_EQ(pFigure, p->GetCombo());
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> after = enginetest::DocumentBytes(E());

    E().UndoLastGroup();
    EXPECT_EQ(E().GetUndo().GetPosition(), nRecords) << "the grouping is one step after the others";
    EXPECT_EQ(nOldFigures, FigureCount(E())) << "the older figures are back";
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == before) << "one undo: the document as before";
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_EQ(1, FigureCount(E()));
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == after) << "one redo: the document as after";
    EXPECT_MODEL_VALID(E());
    // Every step before it undone and redone: the lines and the older figures go and come back.
    for (int n = 0; n <= nRecords && E().GetUndo().GetPosition() != 0; ++n) E().UndoLastGroup();
    EXPECT_EQ(0, E().GetUndo().GetPosition());
    EXPECT_EQ(0, FigureCount(E()));
    EXPECT_MODEL_VALID(E());
    while (E().GetUndo().GetPosition() >= 0 && E().GetUndo().GetPosition() < nRecords) E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == before);
    E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == after);
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "grouping_step");
  }
}

// A figure stands in the in-front list whatever its mode. Put behind the text or in front of it,
// its members move, each to the list of the mode (one had gone behind the text alone before
// the grouping); undo gives every member its own mode back.
TEST_F(GroupingStepTest, AFigureTakesItsMembersBehindOrInFrontAndStaysInTheInFrontList) {
  Fresh();
  CAcceptSetUpSheet sheet;
  CGeometryObject* a = Draw(40002, {3000, 3000}, {8000, 3000});
  CGeometryObject* b = Draw(40002, {3000, 5000}, {8000, 6000});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  E().DeselectObject();
  E().GetSelection().SetSelected(a);
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  Select({b, a});
  E().GroupObjects();
  auto* pFigure = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
  ASSERT_NE(pFigure, nullptr);
  const auto where = [&](CDrawObject* p) {
    for (const CObArray* pList : {&E().m_arrFrontObjects, &E().m_arrBehindObjects})
      for (int i = 0; i < pList->GetSize(); ++i)
        if (pList->GetAt(i) == p) return std::string(pList == &E().m_arrFrontObjects ? "front" : "behind");
    return std::string("none");
  };
  const auto modes = [&]() {
    return std::vector<int>{pFigure->GetLayoutMode(), b->GetLayoutMode(), a->GetLayoutMode()};
  };
  const auto lists = [&]() { return std::vector<std::string>{where(pFigure), where(b), where(a)}; };
  const std::vector<int> kModesBefore{LAYOUT_IN_FRONT, LAYOUT_IN_FRONT, LAYOUT_BEHIND};
  const std::vector<std::string> kListsBefore{"front", "front", "behind"};
  ASSERT_EQ(kModesBefore, modes()) << "the figure takes b's mode, its first member's";
  ASSERT_EQ(kListsBefore, lists());
  EXPECT_MODEL_VALID(E());
  const std::vector<int> kAllBehind{LAYOUT_BEHIND, LAYOUT_BEHIND, LAYOUT_BEHIND};
  const std::vector<std::string> kListsBehind{"front", "behind", "behind"};

  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  EXPECT_MODEL_VALID(E());
  EXPECT_EQ(kAllBehind, modes());
  EXPECT_EQ(kListsBehind, lists());
  E().UndoLastGroup();
  EXPECT_MODEL_VALID(E());
  EXPECT_EQ(kModesBefore, modes());
  EXPECT_EQ(kListsBefore, lists());
  E().RedoNextGroup();
  EXPECT_MODEL_VALID(E());
  EXPECT_EQ(kAllBehind, modes());
  EXPECT_EQ(kListsBehind, lists());

  // In front again, all of it; a member alone keeps its figure's mode.
  E().GetSelection().SetSelected(pFigure);
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_IN_FRONT));
  EXPECT_EQ((std::vector<int>{LAYOUT_IN_FRONT, LAYOUT_IN_FRONT, LAYOUT_IN_FRONT}), modes());
  EXPECT_EQ((std::vector<std::string>{"front", "front", "front"}), lists());
  E().GetSelection().SetSelected(a);
  EXPECT_FALSE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  EXPECT_EQ(LAYOUT_IN_FRONT, a->GetLayoutMode());
  E().DeselectObject();
  EXPECT_MODEL_VALID(E());
  enginetest::ExpectReopensIdentical(E(), "figure_in_front");
}

// Ungrouping is one undo step, after the steps that made the figure: undo puts the figure back
// with its members and joins in their order, redo frees them again. A member that a
// construction is built on stays in the figure, and so does the figure then.
TEST_F(GroupingStepTest, UngroupingIsOneUndoStep) {
  const struct Case {
    const char* what;
    bool bJoined;  // the figure holds a join of two lines
    bool bPlaced;  // the figure holds a line and a point placed on it, which keep it
  } cases[] = {
      {"a grouped figure", false, false},
      {"a figure with a join", true, false},
      {"a figure that keeps a placement", false, true},
      {"all", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    CAcceptSetUpSheet sheet;
    CGeometryObject* a = Draw(40002, {3000, 3000}, {8000, 3000});
    CGeometryObject* b = Draw(40002, {3000, 5000}, {8000, 6000});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::vector<CGeometryObject*> selection = {a, b};
    if (c.bJoined) {
      CGeometryObject* pLine = Draw(40002, {10000, 8000}, {15000, 8000});
      ASSERT_NE(pLine, nullptr);
      E().DeselectObject();
      ASSERT_NE(Draw(40002, {15000, 8000}, {15000, 12000}), nullptr);
      E().DeselectObject();
      selection.push_back(pLine);
    }
    CGeometryObject* pPlacedOn = nullptr;
    if (c.bPlaced) {
      pPlacedOn = Draw(40002, {10000, 3000}, {15000, 3000});
      ASSERT_NE(pPlacedOn, nullptr);
      E().GetSelection().SetSelected(pPlacedOn);
      ASSERT_NE(Draw(40108, {12000, 3000}, {12200, 3000}), nullptr);
      E().DeselectObject();
      selection.push_back(pPlacedOn);
    }
    Select(selection);
    const int nBeforeGrouping = E().GetUndo().GetCount();
    E().GroupObjects();
    auto* pFigure = dynamic_cast<CGeometryCombo*>(E().GetSelection().GetSelected());
    ASSERT_NE(pFigure, nullptr);
    ASSERT_EQ(1, FigureCount(E()));
    const int nJoins = GetFigureServices(pFigure)->GetHotJoinCount();
    EXPECT_EQ(c.bJoined ? 1 : 0, nJoins);
    const std::vector<BYTE> grouped = enginetest::DocumentBytes(E());
    const int nRecords = E().GetUndo().GetCount();

    E().UngroupObjects();
    EXPECT_EQ(nRecords + 1, E().GetUndo().GetCount()) << "one record, the history kept";
    EXPECT_EQ(nullptr, a->GetCombo());
    EXPECT_EQ(nullptr, b->GetCombo());
    EXPECT_EQ(c.bPlaced ? 1 : 0, FigureCount(E())) << "a placement keeps the figure";
    if (c.bPlaced) {
      EXPECT_EQ(pFigure, pPlacedOn->GetCombo());
    }
    EXPECT_MODEL_VALID(E());
    const std::vector<BYTE> ungrouped = enginetest::DocumentBytes(E());

    E().UndoLastGroup();
    EXPECT_EQ(nRecords, E().GetUndo().GetPosition());
    EXPECT_EQ(1, FigureCount(E()));
    EXPECT_EQ(pFigure, a->GetCombo());
    EXPECT_EQ(nJoins, GetFigureServices(pFigure)->GetHotJoinCount());
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == grouped) << "one undo: the figure as before";
    EXPECT_MODEL_VALID(E());
    E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == ungrouped) << "one redo: ungrouped again";
    EXPECT_MODEL_VALID(E());
    // The grouping before it is undone too, and everything redone.
    E().UndoLastGroup();
    E().UndoLastGroup();
    EXPECT_EQ(nBeforeGrouping, E().GetUndo().GetPosition());
    E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == grouped);
    E().RedoNextGroup();
    EXPECT_TRUE(enginetest::DocumentBytes(E()) == ungrouped);
    EXPECT_MODEL_VALID(E());
    enginetest::ExpectReopensIdentical(E(), "ungrouping_step");
  }
}

// The links of the document's free objects, each end named by its list and its index there:
// per object its construction parents and its dependents (a figure's members), in order.
std::vector<std::string> LinksByPlace(CPelmora& e) {
  const CObArray* lists[] = {&e.m_arrFrontObjects, &e.m_arrBehindObjects, &e.m_arrWrapObjects};
  const auto place = [&](const CObject* p) {
    for (int l = 0; l < 3; ++l)
      for (int i = 0; i < lists[l]->GetSize(); ++i)
        if (lists[l]->GetAt(i) == p) return std::to_string(l) + ":" + std::to_string(i);
    return std::string("?");
  };
  std::vector<std::string> links;
  for (const CObArray* pList : lists) {
    for (int i = 0; i < pList->GetSize(); ++i) {
      auto* g = dynamic_cast<CGeometryObject*>(static_cast<CDrawObject*>(pList->GetAt(i)));
      if (g == nullptr) continue;
      std::string s = place(g) + " parents";
      for (int k = 0; k < g->GetParentCount(); ++k) s += " " + place(g->GetParent(k));
      s += " dependents";
      for (int k = 0; k < g->GetDependentCount(); ++k) s += " " + place(g->GetDependent(k));
      links.push_back(s);
    }
  }
  return links;
}

// Saved and opened again: the same links between the lists, the same bytes when
// saved again, the model's rules kept.
void ExpectLinksComeBack(CPelmora& e) {
  EXPECT_MODEL_VALID(e);
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(e);
  const std::string path = "/tmp/cross_list_links_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(e, path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  const BOOL bOpened = OpenDocumentFile(again, path.c_str(), strError);
  unlink(path.c_str());
  ASSERT_TRUE(bOpened) << strError.str();
  EXPECT_EQ(LinksByPlace(e), LinksByPlace(again));
  EXPECT_TRUE(enginetest::DocumentBytes(again) == bytes) << "saved again, the same bytes";
  EXPECT_MODEL_VALID(again);
}

}  // namespace

// A figure whose members are behind the text stays in the in-front list; a construction on an
// object behind the text may land in the in-front list. The links between objects of two lists
// are kept when the document is saved and opened, after the step and after its undo and redo.
TEST_F(GroupingStepTest, LinksBetweenTheListsComeBackFromTheFile) {
  for (const CrossListCase& c : kCrossListCases) {
    SCOPED_TRACE(c.what);
    MakeCrossListLinks(c);
    const std::vector<std::string> links = LinksByPlace(E());
    bool bCrossList = false;
    for (const std::string& s : links)
      for (size_t k = 0; k + 3 < s.size(); ++k)
        if (s[0] != s[k + 1] && s[k] == ' ' && s[k + 2] == ':') bCrossList = true;
    EXPECT_TRUE(bCrossList) << "a link between two lists";
    ExpectLinksComeBack(E());
    E().UndoLastGroup();
    ExpectLinksComeBack(E());
    E().RedoNextGroup();
    EXPECT_EQ(links, LinksByPlace(E()));
    ExpectLinksComeBack(E());
  }
}

// Copied with the text they stand on and pasted into another document, the objects keep the links
// between their lists: the pasted figure keeps its members, the pasted point its line.
TEST_F(GroupingStepTest, LinksBetweenTheListsComeAlongInACopiedRange) {
  cliptest::RegisterExchangeFormat();
  for (const CrossListCase& c : kCrossListCases) {
    SCOPED_TRACE(c.what);
    MakeCrossListLinks(c);
    // Lines of text down past the drawing, all of them selected.
    std::string text;
    for (int i = 0; i < 16; ++i) text += "line\r";
    SetText(text);
    const std::vector<std::string> links = LinksByPlace(E());
    E().SelectAll();
    ASSERT_TRUE(E().CopyToClipboard());
    CTolvex target(nullptr, 0, 0, 800, 600);
    target.InitNewDocument();
    target.SetCurrentArea(&target);
    target.PasteFromClipboard();
    EXPECT_EQ(links, LinksByPlace(target));
    ExpectLinksComeBack(target);
  }
}

// The links between the lists as a file may hold them damaged: an object named outside its list
// or in a list that does not exist refuses the file; a dependent named so is left out. The
// documents are kept as seeds of the document fuzzer.
TEST_F(GroupingStepTest, DamagedLinksBetweenTheListsAreRefusedOrLeftOut) {
  Fresh();
  CAcceptSetUpSheet sheet;
  CGeometryObject* a = Draw(40002, {3000, 3000}, {8000, 3000});
  CGeometryObject* b = Draw(40002, {3000, 5000}, {8000, 6000});
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  Select({a, b});
  E().GroupObjects();
  ASSERT_TRUE(E().SetObjectTextRelation(LAYOUT_BEHIND));
  E().DeselectObject();
  const std::vector<BYTE> bytes = enginetest::DocumentBytes(E());
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "figure-behind-text.svf", bytes);
  // The chunk of the links: tag 1046, its length, one object (the figure, first in front of
  // the text, tag 1031) with its two members behind the text (tag 1032).
  const BYTE kHead[] = {0x16, 0x04};
  const BYTE kBody[] = {1, 0, 0, 0, 0x07, 0x04, 0, 0, 0, 0, 2, 0, 0x08, 0x04};
  size_t nAt = 0;
  for (; nAt + 6 + sizeof(kBody) <= bytes.size(); ++nAt)
    if (std::equal(kHead, kHead + 2, bytes.begin() + (long)nAt) &&
        std::equal(kBody, kBody + sizeof(kBody), bytes.begin() + (long)nAt + 6))
      break;
  ASSERT_LT(nAt + 6 + sizeof(kBody), bytes.size()) << "the links between the lists are written";
  const size_t nObjectTag = nAt + 10;
  const size_t nObjectIndex = nAt + 12;
  const size_t nMemberTag = nAt + 18;
  const size_t nMemberIndex = nAt + 20;
  const struct Case {
    const char* what;
    size_t nOffset;
    std::vector<BYTE> with;
    bool bOpens;
  } cases[] = {
      {"an object named outside its list", nObjectIndex, {9, 0, 0, 0}, false},
      {"an object in an unknown list", nObjectTag, {0x30, 0x04}, false},
      {"a member named outside its list", nMemberIndex, {0xFF, 0xFF, 0xFF, 0x7F}, true},
      {"a member in an unknown list", nMemberTag, {0xFF, 0xFF}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<BYTE> damaged = bytes;
    std::copy(c.with.begin(), c.with.end(), damaged.begin() + (long)c.nOffset);
    testsupport::KeepFuzzSeed("fuzz_document_seeds",
                              std::string("figure-behind-text-damaged-") + std::to_string(&c - cases) + ".svf",
                              damaged);
    const std::string path = "/tmp/cross_list_damaged_" + std::to_string(getpid()) + ".svf";
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(fwrite(damaged.data(), 1, damaged.size(), f), damaged.size());
    fclose(f);
    CTolvex again(nullptr, 0, 0, 800, 600);
    CString strError;
    const BOOL bOpened = OpenDocumentFile(again, path.c_str(), strError);
    unlink(path.c_str());
    EXPECT_EQ(c.bOpens, bOpened != FALSE) << strError.str();
    if (bOpened) {
      EXPECT_MODEL_VALID(again);
    }
  }
}

}  // namespace mouse_group_test
