// The planner's hosting view: the control it makes, the clipboard commands it enables exactly
// when the control allows them, and the hooks' answers turned into the notification answers.
#include <gtest/gtest.h>

#include <memory>

#include "platform/app/afxids.h"
#include "platform/app/cmdtarget.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitcalendar.h"
#include "uilib/planner/kitplannermanagerview.h"

namespace kitplannermanagerview_test {

using plannertest::Day;
using plannertest::NewAppointment;

// Overrides nothing. Its own runtime class is all that sets it apart, so a test can tell a control
// made from the given class from the built-in one.
class CountingCtrl : public CKitPlannerManagerCtrl {
  DECLARE_DYNCREATE(CountingCtrl)
};
IMPLEMENT_DYNCREATE(CountingCtrl, CKitPlannerManagerCtrl)

class TestView : public CKitPlannerManagerView {
 public:
  // The class is set in the constructor because the view needs it by the time its window is
  // created.
  explicit TestView(CRuntimeClass* ctrlClass = nullptr) { m_ctrlClass = ctrlClass; }
  BOOL allowSelect = TRUE;
  int selects = 0;
  BOOL OnBeforeSelectAppointment(LPARAM, WPARAM) override { return allowSelect; }
  void OnSelectAppointment(LPARAM, WPARAM) override { ++selects; }
  CKitPlannerManagerCtrl* Custom() const { return m_customCtrl; }
  // A view normally deletes itself once its window is gone. These views are locals, so that step
  // must do nothing.
  void PostNcDestroy() override {}
};

// The enabled state an update handler gives a command.
class StateUI : public CCmdUI {
 public:
  // The value -1 remains when no handler calls Enable, which keeps an unanswered command distinct
  // from a disabled one.
  BOOL enabled = -1;
  void Enable(BOOL on) override {
    enabled = on;
    m_bEnableChanged = TRUE;
  }
};

// Sends the question along the normal command route. FALSE keeps DoUpdate from disabling a command
// merely because it has no handler.
BOOL Enabled(CCmdTarget& target, UINT id) {
  StateUI ui;
  ui.m_nID = id;
  ui.DoUpdate(&target, FALSE);
  return ui.enabled;
}

class PlannerView : public plannertest::PlannerFixture {
 protected:
  void Make(TestView& view) {
    ASSERT_TRUE(view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, AFX_IDW_PANE_FIRST));
    HeadlessRunUntilIdle();
  }
};

TEST_F(PlannerView, AControlClassOfAnotherKindGivesTheBuiltInControl) {
  // The calendar is not a kind of planner control, so the view ignores the class and falls back on
  // its own control.
  TestView wrong(RUNTIME_CLASS(CKitCalendar));
  Make(wrong);
  EXPECT_EQ(wrong.Custom(), nullptr);
  EXPECT_NE(wrong.GetPlanner().GetSafeHwnd(), nullptr);
  wrong.DestroyWindow();

  TestView own(RUNTIME_CLASS(CountingCtrl));
  Make(own);
  ASSERT_NE(own.Custom(), nullptr);
  EXPECT_TRUE(own.Custom()->IsKindOf(RUNTIME_CLASS(CountingCtrl)));
  // Callers reach a custom control through the same accessor as the built-in one.
  EXPECT_EQ(&own.GetPlanner(), own.Custom());
  EXPECT_NE(own.Custom()->GetSafeHwnd(), nullptr);
  own.DestroyWindow();
}

TEST_F(PlannerView, ClipboardCommandsFollowTheControl) {
  TestView view;
  // Before the control's window exists nothing is enabled.
  EXPECT_FALSE(Enabled(view, ID_EDIT_COPY));
  EXPECT_FALSE(Enabled(view, ID_EDIT_CUT));
  Make(view);
  CKitPlannerManagerCtrl& planner = view.GetPlanner();
  planner.AddAppointment(NewAppointment(Day(2024, 5, 15, 10), Day(2024, 5, 15, 11), "a"));
  EXPECT_FALSE(Enabled(view, ID_EDIT_COPY));  // nothing selected
  planner.SelectAppointment(planner.GetQueryAppointments()[0], TRUE, FALSE);
  EXPECT_TRUE(Enabled(view, ID_EDIT_COPY));
  EXPECT_TRUE(Enabled(view, ID_EDIT_CUT));
  // Paste needs something to paste, so a real copy is run through the command route first.
  view.SendMessage(WM_COMMAND, ID_EDIT_COPY);
  EXPECT_TRUE(Enabled(view, ID_EDIT_PASTE));
  // Copying changes nothing in the planner and stays enabled, while cutting and pasting would
  // alter it.
  planner.SetReadOnly(TRUE);
  EXPECT_TRUE(Enabled(view, ID_EDIT_COPY));
  EXPECT_FALSE(Enabled(view, ID_EDIT_CUT));
  EXPECT_FALSE(Enabled(view, ID_EDIT_PASTE));
  view.DestroyWindow();
}

TEST_F(PlannerView, ARefusingSelectHookMakesTheNotificationRefuse) {
  TestView view;
  Make(view);
  CKitPlannerManagerCtrl& planner = view.GetPlanner();
  planner.AddAppointment(NewAppointment(Day(2024, 5, 15, 10), Day(2024, 5, 15, 11), "a"));
  CKitAppointment* a = planner.GetQueryAppointments()[0];
  view.allowSelect = FALSE;
  planner.SelectAppointment(a, TRUE, FALSE);
  EXPECT_FALSE(a->IsSelected());
  // A refusal stops the sequence before the report, so the second hook does not run.
  EXPECT_EQ(view.selects, 0);
  view.allowSelect = TRUE;
  planner.SelectAppointment(a, TRUE, FALSE);
  EXPECT_TRUE(a->IsSelected());
  EXPECT_EQ(view.selects, 1);
  view.DestroyWindow();
}

}  // namespace kitplannermanagerview_test
