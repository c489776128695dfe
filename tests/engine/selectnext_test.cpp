// The "select next object" command of the engine: it cycles among overlapping drawings of the
// selected drawing's paragraph area, in the add mode replaces the selected member of the
// multi-selection, and in the remove mode exchanges a member with the one a click took out.
#include "engine/inputmodes.h"
#include "model/linearea.h"
#include "tests/support/engine/mouse_testengine.h"

namespace selectnext_test {

namespace {

using namespace mousetest;

// A floating object that is no geometry object.
class CPlainFloat : public CDrawObject {
 public:
  CPlainFloat() : CDrawObject(1000, 500) {}
  int GetObjectType() const override { return 1; }
  BYTE GetLayoutMode() const override { return LAYOUT_IN_FRONT; }
};

class SelectNextCommandTest : public MouseTest {
 protected:
  void ClickOn(CDrawObject* p, CPoint offset = CPoint(100, 100)) {
    CRect rc;
    p->GetRect(rc);
    Click(ClientOf(rc.TopLeft() + offset));
  }
  // The multi-selection the way Shift-clicks make it: the first object selected, the others
  // joining it.
  void Collect(std::initializer_list<CDrawObject*> objects) {
    E().GetSelection().SetSelected(*objects.begin());
    for (CDrawObject* p : objects)
      if (p != E().GetSelection().GetSelected()) E().AddToMultiSelection(p, TRUE);
  }
  std::vector<CDrawObject*> Members() {
    std::vector<CDrawObject*> v;
    for (int i = 0;
         E().GetSelection().GetMultiSel() != nullptr && i < E().GetSelection().GetMultiSel()->GetDependentCount(); ++i)
      v.push_back(E().GetSelection().GetMultiSel()->GetDependent(i));
    return v;
  }
};

TEST_F(SelectNextCommandTest, CyclesThroughOverlappingDrawings) {
  CMouseTestRect* a = AddRect(CPoint(3000, 3000));
  CMouseTestRect* b = AddRect(CPoint(3200, 3100));
  CMouseTestRect* c = AddRect(CPoint(3400, 3200));
  AddRect(CPoint(9000, 3000));  // apart from the others
  ClickOn(c, CPoint(900, 400));
  ASSERT_EQ(c, E().GetSelection().GetSelected());
  const CDrawObject* expected[] = {b, a, c, b};
  for (const CDrawObject* p : expected) {
    E().SelectNextObject();
    EXPECT_EQ(p, E().GetSelection().GetSelected());
  }
}

TEST_F(SelectNextCommandTest, ActsOnlyForAGeometryObjectInAParagraphArea) {
  AddRect(CPoint(3000, 3000));
  // Nothing selected.
  E().SelectNextObject();
  EXPECT_EQ(nullptr, E().GetSelection().GetSelected());
  // A selected object that is no geometry object.
  CPlainFloat* pPlain = new CPlainFloat;
  pPlain->m_pParent = &E();
  E().AddFloatingObject(pPlain);
  E().AnchorObjectAt(3100, 3100, pPlain);
  E().GetSelection().SetSelected(pPlain);
  E().SelectNextObject();
  EXPECT_EQ(pPlain, E().GetSelection().GetSelected());
  // A drawing whose area is no paragraph area.
  CLinePaibanArea line;
  CMouseTestRect lone;
  lone.m_pParent = &line;
  E().GetSelection().SetSelected(&lone);
  E().SelectNextObject();
  EXPECT_EQ(&lone, E().GetSelection().GetSelected());
  E().GetSelection().SetSelected(nullptr);
}

TEST_F(SelectNextCommandTest, AddModeReplacesTheSelectedMember) {
  CMouseTestRect* a = AddRect(CPoint(3000, 3000));
  CMouseTestRect* b = AddRect(CPoint(3200, 3100));
  CMouseTestRect* c = AddRect(CPoint(3400, 3200));
  Collect({a, b});
  ASSERT_EQ((std::vector<CDrawObject*>{a, b}), Members());
  g_nMultiSelectMode = MULTI_SELECT_ADD;
  E().SelectNextObject();
  EXPECT_EQ(c, E().GetSelection().GetSelected());
  EXPECT_EQ((std::vector<CDrawObject*>{c, b}), Members());
  EXPECT_EQ(0, a->GetParentCount());
}

TEST_F(SelectNextCommandTest, RemoveModeExchangesWithTheMemberAClickTookOut) {
  CMouseTestRect* a = AddRect(CPoint(3000, 3000));
  CMouseTestRect* b = AddRect(CPoint(3200, 3100));
  CMouseTestRect* c = AddRect(CPoint(3400, 3200));
  Collect({a, b, c});
  ASSERT_EQ((std::vector<CDrawObject*>{a, b, c}), Members());
  // A click in remove mode takes c out; the area mouse handling remembers it.
  g_nMultiSelectMode = MULTI_SELECT_REMOVE;
  ClickOn(c, CPoint(900, 400));
  ASSERT_EQ((std::vector<CDrawObject*>{a, b}), Members());
  EXPECT_EQ(c, CParaPaibanArea::GetLastRemovedFromGroup());
  // Members in the walk: b, a (selected): b leaves and c comes back at its place.
  E().SelectNextObject();
  EXPECT_EQ((std::vector<CDrawObject*>{a, c}), Members());
  EXPECT_EQ(b, CParaPaibanArea::GetLastRemovedFromGroup());
  EXPECT_EQ(a, E().GetSelection().GetSelected());
  EXPECT_EQ(0, b->GetParentCount());
}

}  // namespace

}  // namespace selectnext_test
