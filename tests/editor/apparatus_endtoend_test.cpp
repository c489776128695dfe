// The second apparatus family in the editor end to end, headless: every member placed by mouse
// from its palette command; the gas generator's parts changed on its sheet and the shell
// diagram's symbol typed on its element page; saved, started again on the file and found
// unchanged.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "dialog_test_util.h"
#include "drawing_fixture.h"
#include "editor/pelmoraprogview.h"
#include "editor/properties/dlgproperty.h"
#include "editor/properties/propertychemistry.h"
#include "model/geometry.h"
#include "objects/chemistry/elementelectron.h"
#include "objects/chemistry/kipp.h"
#include "resources/resource.h"
#include "tests/support/model/model_invariants.h"
#include "tests/support/model/object_bytes.h"
#include "tests/support/platform/app/harness.h"

namespace apparatus_endtoend_test {

namespace {

using editortest::DrawingEndToEndTest;
using testsupport::SavedBody;

// The members in the order of the palette, and their commands.
constexpr int kMembers[] = {4301, 4302, 4303, 4304, 4305, 4306, 4307, 4308, 4309, 4310, 4311,
                            4312, 4313, 4314, 4315, 4401, 4402, 4403, 4404, 4405, 4501};
UINT CommandOfMember(int nType) { return nType == 4501 ? 43500u : (UINT)(39000 + nType); }

class ApparatusEndToEndTest : public DrawingEndToEndTest {
 protected:
  // Runs the selected object's sheet: on page nPage, act on the page's window, then OK.
  template <class F>
  void OnSheetPage(int nPage, F act) {
    dlgtest::Script({[nPage](HWND d) {
                       auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                       ASSERT_NE(pSheet, nullptr);
                       pSheet->SetActivePage(nPage);
                     },
                     [nPage, act](HWND d) {
                       auto* pSheet = dynamic_cast<CDlgProperty*>(CWnd::FromHandlePermanent(d));
                       ASSERT_NE(pSheet, nullptr);
                       act(pSheet->GetPage(nPage)->GetSafeHwnd());
                     },
                     [](HWND d) { dlgtest::ClickButton(d, IDOK); }});
    Command(ID_OBJECT_PROPERTIES);
    dlgtest::DrainIdleSteps();
  }
};

TEST_F(ApparatusEndToEndTest, EveryMemberOfTheSecondApparatusFamilyIsPlacedChangedSavedAndReopened) {
  ASSERT_TRUE(Start());
  ASSERT_NE(Engine(), nullptr);
  Engine()->GetView().SetVScroll(0);
  int n = 0;
  for (int nType : kMembers) {
    SCOPED_TRACE(nType);
    Command(CommandOfMember(nType));
    ASSERT_NE(Engine()->GetSelection().GetPending(), nullptr);
    const int x = 3500 + (n % 7) * 2200, y = 3000 + (n / 7) * 4500;
    DragOut(ClientOf(x, y), ClientOf(x + 1200, y + 2000));
    CGeometryObject* p = Newest();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetObjectType(), nType);
    EXPECT_TRUE(p->IsInFrontOfText());
    // Every page the member lists is linked into the editor.
    CRuntimeClass* classes[16] = {};
    UINT captions[16] = {};
    const int nPages = p->GetPropertyPages(classes, captions);
    for (int i = 0; i < nPages; ++i) EXPECT_NE(classes[i], nullptr) << "page " << i;
    ++n;
  }

  // The generator's granules and bottom stopper switched off on its parts page.
  auto* pKipp = dynamic_cast<CDrawObject_Chemistry_Elicitation*>(FrontOfType(*Engine(), 4304));
  ASSERT_NE(pKipp, nullptr);
  Engine()->GetSelection().SetSelected(pKipp);
  OnSheetPage(KIPP_PAGE_PARTS, [](HWND page) {
    dlgtest::ClickButton(page, CPropertyElicitationCom::IDC_GRAINS);
    dlgtest::ClickButton(page, CPropertyElicitationCom::IDC_BOTTOM_STOPPER);
  });
  EXPECT_EQ(pKipp->m_bGranules, 0);
  EXPECT_EQ(pKipp->m_bDeliveryTube, 1);
  EXPECT_EQ(pKipp->m_bBottomStopper, 0);

  // The diagram's symbol typed on its element page.
  auto* pElement = dynamic_cast<CDrawObject_Chemistry_Element_Electron*>(FrontOfType(*Engine(), 4501));
  ASSERT_NE(pElement, nullptr);
  Engine()->GetSelection().SetSelected(pElement);
  OnSheetPage(ELEMENT_PAGE_DEFINE, [](HWND page) { dlgui::Type(page, CPropertyElementDefine::IDC_SYMBOL, "Cl"); });
  EXPECT_STREQ((LPCSTR)pElement->m_strSymbol, "Cl");
  EXPECT_MODEL_VALID(*Engine());

  Engine()->GetSelection().SetSelected(nullptr);

  // Saved, and the editor started again on the file: every member as it was.
  ASSERT_NO_FATAL_FAILURE(ExpectKindsSurviveRestart({std::begin(kMembers), std::end(kMembers)}, "apparatus.svf"));
  ASSERT_NE(Engine(), nullptr);
  CPelmora& e = *Engine();
  EXPECT_MODEL_VALID(e);
  ExpectRoundTrip(&e, "apparatus");
}

}  // namespace

}  // namespace apparatus_endtoend_test
