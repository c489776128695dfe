// Editing a description in place: who may open the editor, what Enter, Tab, Esc and the loss of
// the focus do, a refused update, and the editor taking the clipboard commands.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"
#include "plannerhost.h"
#include "plannertesthelpers.h"
#include "uilib/planner/kitappointment.h"
#include "uilib/planner/kitplannerview.h"
#include "uilib/planner/kitrecurrence.h"
#include "uilib/planner/kitrecurrencerules.h"

namespace kitappointmentedit_test {

using plannertest::Day;
using plannertest::NewAppointment;

class AppointmentEdit : public plannertest::PlannerFixture {
 protected:
  void SetUp() override {
    PlannerFixture::SetUp();
    ASSERT_TRUE(ctrl.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &host, 1));
    ctrl.SetType(PlannerTypeWeek);
    ctrl.AddAppointment(NewAppointment(Day(2024, 5, 15, 10), Day(2024, 5, 15, 11), "old"));
    HeadlessRunUntilIdle();
    host.Take();
  }
  void TearDown() override {
    if (ctrl.GetSafeHwnd() != nullptr) ctrl.DestroyWindow();
    PlannerFixture::TearDown();
  }
  CKitAppointment* Shown() { return ctrl.GetQueryAppointments().IsEmpty() ? nullptr : ctrl.GetQueryAppointments()[0]; }
  // Opens the editor on the (selected) appointment and types the text.
  void OpenAndType(const char* text) {
    CKitAppointment* a = Shown();
    ctrl.SelectAppointment(a, TRUE, FALSE);
    ASSERT_TRUE(a->BeginEdit(&ctrl));
    ASSERT_NE(ctrl.GetEditControl(), nullptr);
    ctrl.GetEditControl()->SetWindowText(text);
  }
  // A key press as the message loop delivers it: the windows' filters first.
  void Key(UINT vk) {
    for (UINT message : {(UINT)WM_KEYDOWN, (UINT)WM_KEYUP}) {
      HWND focus = ::GetFocus();
      MSG msg{focus, message, vk, 1, 0, {0, 0}};
      if (!CWnd::WalkPreTranslateTree(host.m_hWnd, &msg)) ::DispatchMessageA(&msg);
    }
    HeadlessRunUntilIdle();
  }
  int Updates() {
    int n = 0;
    for (const auto& seen : host.Take()) n += seen.name == "UPDATE";
    return n;
  }
  CKitPlannerManagerCtrl ctrl;
};

TEST_F(AppointmentEdit, OnlyASelectedAppointmentWithoutAnEditorOpensOne) {
  CKitAppointment* a = Shown();
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->BeginEdit(&ctrl));
  EXPECT_FALSE(a->BeginEdit(nullptr));
  ctrl.SelectAppointment(a, TRUE, FALSE);
  EXPECT_TRUE(a->BeginEdit(&ctrl));
  EXPECT_FALSE(a->BeginEdit(&ctrl));
  CString text;
  ctrl.GetEditControl()->GetWindowText(text);
  EXPECT_EQ(text, "old");
  EXPECT_TRUE(a->EndEdit(TRUE));
  EXPECT_FALSE(a->EndEdit(TRUE));
}

TEST_F(AppointmentEdit, KeysEndTheEdit) {
  struct Case {
    UINT key;
    const char* typed;
    const char* after;
    int updates;
  } cases[] = {
      {VK_RETURN, "新的", "新的", 1},
      {VK_TAB, "tabbed", "tabbed", 1},
      {VK_ESCAPE, "dropped", "tabbed", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    OpenAndType(c.typed);
    ctrl.GetEditControl()->SetFocus();
    Key(c.key);
    EXPECT_EQ(ctrl.GetEditControl(), nullptr);
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetDescription(), c.after);
    EXPECT_EQ(Updates(), c.updates);
  }
}

TEST_F(AppointmentEdit, LosingTheFocusAppliesTheTextOnce) {
  OpenAndType("focus");
  host.SetFocus();
  HeadlessRunUntilIdle();
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  EXPECT_EQ(Shown()->GetDescription(), "focus");
  EXPECT_EQ(Updates(), 1);
}

TEST_F(AppointmentEdit, ARefusedUpdateBringsTheOldTextBack) {
  host.answers["BEFORE_UPDATE"] = -1;
  OpenAndType("refused");
  EXPECT_TRUE(Shown()->EndEdit(FALSE));
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  EXPECT_EQ(Shown()->GetDescription(), "old");
}

TEST_F(AppointmentEdit, TheEditorTakesTheClipboardCommands) {
  OpenAndType("剪贴");
  auto* edit = ctrl.GetEditControl();
  edit->SendMessage(EM_SETSEL, 0, -1);
  EXPECT_TRUE(ctrl.IsCopyEnabled());
  EXPECT_FALSE(ctrl.Copy());  // went to the editor
  ASSERT_TRUE(::OpenClipboard(nullptr));
  HGLOBAL block = (HGLOBAL)::GetClipboardData(CF_TEXT);
  ASSERT_NE(block, nullptr);
  EXPECT_STREQ((const char*)::GlobalLock(block), "剪贴");
  ::GlobalUnlock(block);
  EXPECT_FALSE(::IsClipboardFormatAvailable(KitPlannerClipboardFormat()));
  ::CloseClipboard();
  EXPECT_TRUE(Shown()->EndEdit(TRUE));
}

TEST_F(AppointmentEdit, TheClickToEditTimerOpensTheEditorOnASelectedAppointment) {
  CKitAppointment* a = Shown();
  ctrl.AdjustLayout(TRUE);
  const CRect text = a->GetRectToolTip(a->GetStart());
  ASSERT_FALSE(text.IsRectEmpty());
  const CPoint at = text.CenterPoint();
  auto click = [&] {
    HeadlessMouseMove(at.x, at.y);
    HeadlessMouseDown(at.x, at.y);
    HeadlessMouseUp(at.x, at.y);
    HeadlessRunUntilIdle();
  };
  // The first click selects it without starting the editor.
  click();
  EXPECT_TRUE(Shown()->IsSelected());
  EXPECT_FALSE(ctrl.GetCurrentView()->IsEditTimerRunning());
  HeadlessAdvanceAndRun(::GetDoubleClickTime() + 10);
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  click();
  // The press kept it selected (alone); the release on its text started the timer.
  EXPECT_TRUE(Shown()->IsSelected());
  EXPECT_TRUE(ctrl.GetCurrentView()->IsEditTimerRunning());
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  HeadlessAdvanceAndRun(::GetDoubleClickTime() / 3 + 20);
  EXPECT_NE(ctrl.GetEditControl(), nullptr);
  Shown()->EndEdit(TRUE);
}

// Occurrences belong to one query: an editor open on one closes with a new query, and neither
// the selection nor the editor keeps the deleted object (the sanitizer would see a use).
TEST_F(AppointmentEdit, ANewQueryClosesTheEditorOfAnOccurrence) {
  CKitRecurrenceRuleDaily rule;
  rule.SetDateStart(Day(2024, 5, 13));
  rule.SetTimeInterval(COleDateTimeSpan(0, 7, 0, 0), COleDateTimeSpan(0, 8, 0, 0));
  auto* recurrence = new CKitRecurrence;
  recurrence->SetRule(&rule);
  auto* master = new CKitAppointment;
  master->SetDescription("daily");
  master->SetRecurrence(recurrence);
  ctrl.AddAppointment(master);
  CKitAppointment* occurrence = nullptr;
  const auto& query = ctrl.GetQueryAppointments();
  for (int i = 0; i < (int)query.GetSize(); i++)
    if (query[i]->IsRecurrenceClone()) occurrence = query[i];
  ASSERT_NE(occurrence, nullptr);
  ctrl.SelectAppointment(occurrence, TRUE, FALSE);
  ASSERT_TRUE(occurrence->BeginEdit(&ctrl));
  ctrl.GetEditControl()->SetWindowText("changed");
  ctrl.SetDate(Day(2024, 5, 22));  // the next week: a new query
  HeadlessRunUntilIdle();
  EXPECT_EQ(ctrl.GetEditControl(), nullptr);
  EXPECT_EQ(ctrl.GetSelectedAppointmentsCount(), 0);
  // The edit was applied as an exception of the series before the query replaced it.
  ctrl.SetDate(Day(2024, 5, 15));
  int changed = 0;
  for (int i = 0; i < (int)ctrl.GetQueryAppointments().GetSize(); i++)
    changed += ctrl.GetQueryAppointments()[i]->GetDescription() == "changed";
  EXPECT_EQ(changed, 1);
}

}  // namespace kitappointmentedit_test
