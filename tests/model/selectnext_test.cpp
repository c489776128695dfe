// Selection cycling among overlapping floating objects of a paragraph area (plain, add and
// remove modes of the multi-selection) and the lookup of a floating object that a new one
// duplicates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "model/geomcombo.h"
#include "tests/support/model/areaedit_testdoc.h"
#include "tests/support/model/geom_test_objects.h"

namespace selectnext_test {

namespace {

using geomtest::CTestPoint;
using geomtest::CTestShape;

// A pick-like object: IsSamePick accepts another object whose key equals its own accepted
// key, and logs who asked.
class CKeyedPick : public CTestShape {
 public:
  CKeyedPick(int nType, int nKey, int nAccept) : CTestShape(CTestShape::Rect(100, 100)), m_nType(nType), m_nKey(nKey), m_nAccept(nAccept) {}
  int GetObjectType() const override { return m_nType; }
  BOOL IsSamePick(const CGeometryObject* pOther) const override {
    const CKeyedPick* p = dynamic_cast<const CKeyedPick*>(pOther);
    return p != nullptr && p->m_nKey == m_nAccept;
  }
  int m_nType, m_nKey, m_nAccept;
};

// The editing document with the engine's multi-selection group: the group is a figure in
// the in-front list, the selected object its first member; a member picked again leaves it,
// and a group left with one member is dissolved with that member selected.
class CSelectDoc : public areaedit_testing::CEditDoc, public CGeometryEngineServices {
 public:
  CDrawObject* GetPendingObject() const override { return nullptr; }
  CGeometryObject* GetMultiSelection() const override { return m_pGroup; }
  BOOL IsRotateMode() const override { return FALSE; }
  BOOL IsMouseButtonDown() const override { return FALSE; }
  int AddToMultiSelection(CDrawObject* pObject, BOOL) override {
    CGeometryObject* g = dynamic_cast<CGeometryObject*>(pObject);
    CGeometryObject* pSel = dynamic_cast<CGeometryObject*>(m_pSelected);
    if (g == nullptr || pSel == nullptr || g == pSel) return 0;
    if (m_pGroup == nullptr) {
      m_pGroup = new CGeometryCombo;
      m_pGroup->SetLayoutMode(LAYOUT_IN_FRONT);
      m_pGroup->m_pParent = this;
      m_pGroup->m_nAnchorLine = 0;
      AddFloatingObject(m_pGroup);
      pSel->AppendParent(m_pGroup);
      m_pGroup->AppendDependent(pSel);
    }
    g->AppendParent(m_pGroup);
    m_pGroup->AppendDependent(g);
    return 1;
  }
  CGeometryObject* DetachMultiSelection() override { return nullptr; }
  CDragState& GetDragState() override { return m_drag; }
  void PickForMultiSelection(CDrawObject* pObject, int nMode) override {
    m_picked.push_back({pObject, nMode});
    CGeometryObject* g = dynamic_cast<CGeometryObject*>(pObject);
    if (m_pGroup == nullptr || g == nullptr || !m_pGroup->RemoveDependent(g)) return;
    g->RemoveParent(m_pGroup);
    if (m_pSelected == pObject) m_pSelected = m_pGroup->GetDependent(0);
    if (m_pGroup->GetDependentCount() < 2) {
      for (int i = 0; i < m_pGroup->GetDependentCount(); ++i) m_pGroup->GetDependent(i)->RemoveParent(m_pGroup);
      m_pGroup->m_links.m_arrDependents.RemoveAll();
      RemoveObject(m_pGroup);
      delete m_pGroup;
      m_pGroup = nullptr;
    }
  }

  // A w x h rectangle at (x, y) of line 0 in the list of the layout mode.
  CTestShape* Add(int x, int y, int w = 1000, int h = 1000, BYTE nMode = LAYOUT_IN_FRONT) {
    return Put(new CTestShape(CTestShape::Rect(w, h)), x, y, nMode);
  }
  template <class T>
  T* Put(T* p, int x, int y, BYTE nMode = LAYOUT_IN_FRONT) {
    p->SetLayoutMode(nMode);
    p->m_pParent = this;
    p->m_nAnchorLine = 0;
    p->m_x = x;
    p->m_y = y;
    AddFloatingObject(p);
    return p;
  }
  // The group made of the objects, the first one selected.
  void Group(std::initializer_list<CDrawObject*> objects) {
    m_pSelected = *objects.begin();
    for (CDrawObject* p : objects)
      if (p != m_pSelected) AddToMultiSelection(p, FALSE);
  }
  std::vector<CDrawObject*> Members() const {
    std::vector<CDrawObject*> v;
    for (int i = 0; m_pGroup != nullptr && i < m_pGroup->GetDependentCount(); ++i) v.push_back(m_pGroup->GetDependent(i));
    return v;
  }
  bool HasGroupParent(CGeometryObject* p) const {
    for (int i = 0; i < p->GetParentCount(); ++i)
      if (p->GetParent(i) == m_pGroup) return true;
    return false;
  }

  CGeometryCombo* m_pGroup = nullptr;
  CDragState m_drag;
};

class SelectNextTest : public ::testing::Test {
 protected:
  void SetUp() override { CParaPaibanArea::NoteRemovedFromGroup(nullptr); }
  CSelectDoc doc;
};

TEST_F(SelectNextTest, CyclesInFrontThenWrappedThenBehindEachFromLastToFirst) {
  CDrawObject* f1 = doc.Add(1000, 1000);
  CDrawObject* b1 = doc.Add(1200, 1200, 1000, 1000, LAYOUT_BEHIND);
  CDrawObject* w1 = doc.Add(1400, 1400, 1000, 1000, LAYOUT_WRAP_LEFT);
  CDrawObject* f2 = doc.Add(1500, 1500);
  // Left out: an object elsewhere, a figure over everything, and a rectangle touching f1
  // only along an edge.
  doc.Add(20000, 20000);
  CDrawObject* pFigure = doc.Put(new CGeometryCombo, 0, 0);
  pFigure->m_nWidth = pFigure->m_nHeight = 50000;
  doc.Add(2000, 1000 - 500, 1000, 500);
  doc.m_pSelected = f2;
  const std::vector<CDrawObject*> expected = {f1, w1, b1, f2, f1};
  for (size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(expected[i], doc.SelectNextObject()) << "step " << i;
    EXPECT_EQ(expected[i], doc.m_pSelected) << "step " << i;
  }
  EXPECT_EQ((int)expected.size(), doc.m_nInvalidated);
}

TEST_F(SelectNextTest, CandidatesMustOverlapTheSelectedRectangle) {
  struct Case {
    const char* name;
    int x, y, w, h;
    bool bCandidate;
  };
  // The selected rectangle spans (5000, 5000) to (6000, 6000).
  const Case cases[] = {
      {"inside", 5200, 5200, 100, 100, true},
      {"overlapping a corner", 5900, 5900, 1000, 1000, true},
      {"touching the right edge", 6000, 5000, 1000, 1000, false},
      {"touching the bottom edge", 5000, 6000, 1000, 1000, false},
      {"to the left", 3000, 5000, 1000, 1000, false},
      {"a vertical line on the right edge", 6000, 5000, 0, 500, true},
      {"a horizontal line beyond the bottom", 5000, 6001, 800, 0, false},
  };
  for (const Case& c : cases) {
    CSelectDoc d;
    CDrawObject* pSelected = d.Add(5000, 5000);
    CDrawObject* pOther = d.Add(c.x, c.y, c.w, c.h);
    d.m_pSelected = pSelected;
    d.SelectNextObject();
    EXPECT_EQ(c.bCandidate ? pOther : pSelected, d.m_pSelected) << c.name;
  }
  // A point object inside the rectangle is a candidate too.
  CSelectDoc d;
  CDrawObject* pSelected = d.Add(5000, 5000);
  CDrawObject* pPoint = d.Put(new CTestPoint, 5500, 5500);
  d.m_pSelected = pSelected;
  EXPECT_EQ(pPoint, d.SelectNextObject());
}

TEST_F(SelectNextTest, NothingHappensWithoutSelectionOrCandidate) {
  CDrawObject* a = doc.Add(1000, 1000);
  doc.Add(1200, 1200);
  EXPECT_EQ(nullptr, doc.SelectNextObject());
  EXPECT_EQ(nullptr, doc.m_pSelected);
  EXPECT_EQ(0, doc.m_nInvalidated);
  // Remove mode without a group: no object is a member, so none is a candidate.
  doc.m_pSelected = a;
  doc.m_nMultiMode = MULTI_SELECT_REMOVE;
  EXPECT_EQ(nullptr, doc.SelectNextObject());
  EXPECT_EQ(a, doc.m_pSelected);
  EXPECT_EQ(0, doc.m_nInvalidated);
  EXPECT_TRUE(doc.m_picked.empty());
  // An area without an engine has no selection to cycle.
  CParaPaibanArea lone;
  EXPECT_EQ(nullptr, lone.SelectNextObject());
}

TEST_F(SelectNextTest, AddModeReplacesTheSelectedMemberAndSkipsMembers) {
  CTestShape* a = doc.Add(1000, 1000);
  CTestShape* b = doc.Add(1100, 1100);
  CTestShape* c = doc.Add(1200, 1200);
  CTestShape* d = doc.Add(1300, 1300);
  doc.Group({a, b});
  doc.m_nMultiMode = MULTI_SELECT_ADD;
  // Walk: d, c, (b member), (a member, selected) -> wrap-around to d.
  EXPECT_EQ(d, doc.SelectNextObject());
  EXPECT_EQ((std::vector<CDrawObject*>{d, b}), doc.Members());
  EXPECT_TRUE(doc.HasGroupParent(d));
  EXPECT_FALSE(doc.HasGroupParent(a));
  // d is a member now and selected: the next non-member after it is c.
  EXPECT_EQ(c, doc.SelectNextObject());
  EXPECT_EQ((std::vector<CDrawObject*>{c, b}), doc.Members());
  EXPECT_FALSE(doc.HasGroupParent(d));
  EXPECT_EQ(a, doc.SelectNextObject());
  EXPECT_EQ((std::vector<CDrawObject*>{a, b}), doc.Members());
  EXPECT_EQ(1, a->GetParentCount());
  EXPECT_EQ(0, c->GetParentCount());
}

TEST_F(SelectNextTest, RemoveModeExchangesWithTheLastRemovedObject) {
  CTestShape* a = doc.Add(1000, 1000);
  CTestShape* b = doc.Add(1100, 1100);
  CTestShape* c = doc.Add(1200, 1200);
  CTestShape* d = doc.Add(1300, 1300);
  doc.Group({a, b, c, d});
  // d was taken out of the group by a click.
  doc.PickForMultiSelection(d, MULTI_SELECT_REMOVE);
  CParaPaibanArea::NoteRemovedFromGroup(d);
  doc.m_nMultiMode = MULTI_SELECT_REMOVE;
  ASSERT_EQ((std::vector<CDrawObject*>{a, b, c}), doc.Members());
  // Candidates are members: c, b, a; nothing follows the selected a, so c is taken.
  EXPECT_EQ(a, doc.SelectNextObject());
  EXPECT_EQ((std::vector<CDrawObject*>{a, b, d}), doc.Members());
  EXPECT_EQ(c, CParaPaibanArea::GetLastRemovedFromGroup());
  EXPECT_TRUE(doc.HasGroupParent(d));
  EXPECT_FALSE(doc.HasGroupParent(c));
  // Now d is the first member in the walk: it goes and c comes back.
  doc.SelectNextObject();
  EXPECT_EQ((std::vector<CDrawObject*>{a, b, c}), doc.Members());
  EXPECT_EQ(d, CParaPaibanArea::GetLastRemovedFromGroup());
  EXPECT_EQ(a, doc.m_pSelected);
  EXPECT_EQ(MULTI_SELECT_REMOVE, doc.m_nMultiMode);
}

TEST_F(SelectNextTest, RemoveModeWithNothingToPutBackTakesTheMemberOut) {
  CTestShape* a = doc.Add(1000, 1000);
  CTestShape* b = doc.Add(1100, 1100);
  CTestShape* c = doc.Add(1200, 1200);
  doc.Group({a, b, c});
  doc.m_nMultiMode = MULTI_SELECT_REMOVE;
  // An object that stands in no list of the area is not put back.
  CTestShape elsewhere(CTestShape::Rect(100, 100));
  CParaPaibanArea::NoteRemovedFromGroup(&elsewhere);
  doc.SelectNextObject();
  EXPECT_EQ((std::vector<CDrawObject*>{a, b}), doc.Members());
  EXPECT_EQ(0, elsewhere.GetParentCount());
  EXPECT_EQ(c, CParaPaibanArea::GetLastRemovedFromGroup());
  // c comes back in, b leaves in exchange.
  doc.SelectNextObject();
  EXPECT_EQ((std::vector<CDrawObject*>{a, c}), doc.Members());
  // With no last removed object a group of two is dissolved and its remaining member stays
  // selected.
  CParaPaibanArea::NoteRemovedFromGroup(nullptr);
  doc.SelectNextObject();
  EXPECT_EQ(nullptr, doc.m_pGroup);
  EXPECT_EQ(a, doc.m_pSelected);
  EXPECT_EQ(c, CParaPaibanArea::GetLastRemovedFromGroup());
}

TEST_F(SelectNextTest, FindMatchingFloatingObjectLooksAtInFrontAndBehindObjectsOfTheSameType) {
  struct Case {
    const char* name;
    int nType;
    int nKey;
    BYTE nMode;
    bool bMatch;
  };
  // The given object has type 900 and key 7; a candidate matches when it accepts key 7.
  const Case cases[] = {
      {"in front, same type, accepts", 900, 7, LAYOUT_IN_FRONT, true},
      {"behind, same type, accepts", 900, 7, LAYOUT_BEHIND, true},
      {"wrapped objects are not looked at", 900, 7, LAYOUT_WRAP_LEFT, false},
      {"another type", 901, 7, LAYOUT_IN_FRONT, false},
      {"accepts another key", 900, 8, LAYOUT_IN_FRONT, false},
  };
  for (const Case& c : cases) {
    CSelectDoc d;
    CKeyedPick* pGiven = d.Put(new CKeyedPick(900, 7, 99), 0, 0);
    CKeyedPick* pOther = d.Put(new CKeyedPick(c.nType, 99, c.nKey), 0, 0, c.nMode);
    EXPECT_EQ(c.bMatch ? pOther : nullptr, d.FindMatchingFloatingObject(pGiven)) << c.name;
  }
  // The object itself is never its own match, and the first match wins.
  CSelectDoc d;
  CKeyedPick* pSelf = d.Put(new CKeyedPick(900, 7, 7), 0, 0);
  EXPECT_EQ(nullptr, d.FindMatchingFloatingObject(pSelf));
  CKeyedPick* pFirst = d.Put(new CKeyedPick(900, 1, 7), 0, 0, LAYOUT_BEHIND);
  d.Put(new CKeyedPick(900, 2, 7), 0, 0, LAYOUT_BEHIND);
  EXPECT_EQ(pFirst, d.FindMatchingFloatingObject(pSelf));
  // An object that is no geometry object duplicates nothing.
  areaedit_testing::CBox box(100, 100);
  EXPECT_EQ(nullptr, d.FindMatchingFloatingObject(&box));
}

}  // namespace

}  // namespace selectnext_test
