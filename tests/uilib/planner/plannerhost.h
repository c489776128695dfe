// A parent window for planner controls in tests: it records the planner's notifications in the
// order they come, answers them as a test asks, and shows the control at the screen's origin.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/core/time.h"
#include "platform/win/headless.h"
#include "uilib/planner/kitplannermanagerctrl.h"

namespace plannertest {

struct Notification {
  std::string name;
  WPARAM wParam;
  LPARAM lParam;
  bool operator==(const Notification& o) const { return name == o.name && wParam == o.wParam && lParam == o.lParam; }
};

inline std::ostream& operator<<(std::ostream& os, const Notification& n) {
  return os << n.name << "(" << n.wParam << "," << n.lParam << ")";
}

inline std::string PlannerMessageName(UINT message) {
  const KitPlannerMessages& ids = KitPlannerMessageIds();
  const std::pair<UINT, const char*> names[] = {
      {ids.addAppointment, "ADD"},
      {ids.beforeUpdateAppointment, "BEFORE_UPDATE"},
      {ids.updateAppointment, "UPDATE"},
      {ids.removeAppointment, "REMOVE"},
      {ids.removeAllAppointments, "REMOVE_ALL"},
      {ids.beforeSelectAppointment, "BEFORE_SELECT"},
      {ids.selectAppointment, "SELECT"},
      {ids.typeChanged, "TYPE_CHANGED"},
      {ids.dateChanged, "DATE_CHANGED"},
      {ids.lButtonDblClk, "DBLCLK"},
      {ids.keyDown, "KEYDOWN"},
      {ids.iconUpDownClick, "ICON_CLICK"},
      {ids.dropAppointments, "DROP"},
      {ids.dragAppointments, "DRAG"},
      {ids.beginChangeOperation, "BEGIN_CHANGE"},
      {ids.endChangeOperation, "END_CHANGE"},
  };
  for (const auto& [id, name] : names)
    if (id == message) return name;
  return std::string();
}

class PlannerHost : public CWnd {
 public:
  std::vector<Notification> seen;
  std::map<std::string, LRESULT> answers;  // answer by notification name (default 0)

  BOOL CreateHost(int cx = 700, int cy = 500) {
    return CreateEx(0, AfxRegisterWndClass(0), "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, cx, cy),
                    nullptr, 0);
  }
  std::vector<Notification> Take() {
    std::vector<Notification> out;
    out.swap(seen);
    return out;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const std::string name = PlannerMessageName(message);
    if (!name.empty()) {
      seen.push_back({name, wParam, lParam});
      auto it = answers.find(name);
      return it != answers.end() ? it->second : 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
  void PostNcDestroy() override {}
};

// Fixes the clock at a Wednesday noon, 2024-05-15, and gives every test a host. The clock is
// set before the members of a derived fixture (controls that read today's date) are made.
class PlannerFixture : public ::testing::Test {
 protected:
  PlannerFixture() {
    SYSTEMTIME noon = {};
    noon.wYear = 2024;
    noon.wMonth = 5;
    noon.wDay = 15;
    noon.wHour = 12;
    AfxSetFixedTimeForTesting(&noon);
  }
  ~PlannerFixture() override { AfxSetFixedTimeForTesting(nullptr); }
  void SetUp() override {
    HeadlessSetScreenSize(1024, 768);
    ASSERT_TRUE(host.CreateHost());
  }
  void TearDown() override {
    HeadlessReleaseAllKeys();
    if (host.GetSafeHwnd() != nullptr) host.DestroyWindow();
    HeadlessRunUntilIdle();
  }
  PlannerHost host;
};

}  // namespace plannertest
