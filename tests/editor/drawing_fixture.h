// The editor end to end with drawings: a started editor whose view is driven by mouse drags in
// document coordinates, and the drawings found in front of the text (or in a figure there).
#pragma once

#include "app_fixture.h"
#include "dialog_test_util.h"
#include "editor/pelmoraprogview.h"
#include "engine/pelmora.h"
#include "model/geometry.h"
#include "platform/win/headless.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace editortest {

class DrawingEndToEndTest : public AppTest {
 protected:
  void TearDown() override {
    dlgtest::DrainIdleSteps();
    AppTest::TearDown();
  }
  CPoint ClientOf(int x, int y) {
    const CPoint c = Engine()->DocToCanvas(CPoint(x, y));
    return CPoint(c.x - Engine()->GetView().GetHScroll(), c.y - Engine()->GetView().GetVScroll());
  }
  CPoint ClientOf(POINT doc) { return ClientOf(doc.x, doc.y); }
  CGeometryObject* Selected() { return dynamic_cast<CGeometryObject*>(Engine()->GetSelection().GetSelected()); }
  // A click with the left button where nothing is dragged.
  void Click(CPoint pt) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
    apptest::RunIdle();
  }
  // A click at the document point; with Shift it adds the object to the selected ones.
  void ClickOn(POINT at, bool bShift = false) {
    // The key's state changes when its message is taken from the queue.
    if (bShift) {
      HeadlessKeyDown(VK_SHIFT);
      apptest::RunIdle();
    }
    Click(ClientOf(at));
    if (bShift) {
      HeadlessKeyUp(VK_SHIFT);
      apptest::RunIdle();
    }
  }
  // A drag with the left button, in three moves, as the user places a shape.
  void DragOut(CPoint from, CPoint to) {
    View()->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
    for (int i = 1; i <= 3; ++i) {
      const CPoint m(from.x + (to.x - from.x) * i / 3, from.y + (to.y - from.y) * i / 3);
      View()->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(m.x, m.y));
    }
    View()->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(to.x, to.y));
    apptest::RunIdle();
  }
  // Point i of the object in document coordinates.
  static POINT PointOf(const CGeometryObject* p, int i) {
    CRect rc;
    p->GetRect(rc);
    return POINT{rc.left + p->m_pPoints[i].x, rc.top + p->m_pPoints[i].y};
  }
  CGeometryObject* Newest() {
    CObArray& list = Engine()->m_arrFrontObjects;
    return list.GetSize() > 0 ? dynamic_cast<CGeometryObject*>(list[list.GetSize() - 1]) : nullptr;
  }
  // Saves the document as the file named in the test folder, starts the editor again on it and
  // expects the first object of each kind in front of the text (or in a figure there) to save
  // the same bytes as before.
  void ExpectKindsSurviveRestart(const std::vector<int>& kinds, const char* pszName) {
    std::vector<std::vector<BYTE>> bodies;
    for (int nType : kinds) {
      CGeometryObject* p = FrontOfType(*Engine(), nType);
      ASSERT_NE(p, nullptr) << nType;
      bodies.push_back(testsupport::SavedBody(*p));
    }
    const std::string path = Path(pszName);
    const auto docs = Documents();
    ASSERT_EQ(docs.size(), 1u);
    ASSERT_TRUE(docs[0]->DoSave(path.c_str()));
    Stop();
    ASSERT_TRUE(Start({path}));
    ASSERT_NE(Engine(), nullptr);
    for (size_t i = 0; i < bodies.size(); ++i) {
      CGeometryObject* p = FrontOfType(*Engine(), kinds[i]);
      ASSERT_NE(p, nullptr) << kinds[i];
      EXPECT_EQ(testsupport::SavedBody(*p), bodies[i]) << kinds[i];
    }
  }
  // The object of the type in front of the text, or a member of a figure there.
  static CGeometryObject* FrontOfType(CPelmora& e, int nType) {
    for (int i = 0; i < e.m_arrFrontObjects.GetSize(); ++i) {
      auto* p = dynamic_cast<CGeometryObject*>(e.m_arrFrontObjects[i]);
      if (p == nullptr) continue;
      if (p->GetObjectType() == nType) return p;
      if (!IsFigureGroup(p)) continue;
      for (int k = 0; k < p->GetDependentCount(); ++k)
        if (p->GetDependent(k)->GetObjectType() == nType) return p->GetDependent(k);
    }
    return nullptr;
  }
};

}  // namespace editortest
