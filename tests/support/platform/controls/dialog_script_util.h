// Driving a modal dialog from a test: steps queued on the headless screen's idle waits act on
// the dialog that is up, and the fixture's tear-down lets every queued step and message run
// before the next test starts.
#pragma once

#include <functional>
#include <vector>

#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace dlgtest {

// Steps run one per idle wait of the dialog's loop, each on the active dialog (a window with
// an OK button) once one is up.
inline void Script(std::vector<std::function<void(HWND)>> steps) {
  for (auto& s : steps)
    HeadlessOnIdle([s](int) {
      HWND d = GetActiveWindow();
      if (d && GetDlgItem(d, IDOK)) s(d);
    });
}

// A mouse click in the middle of the dialog's control `id`.
inline void ClickButton(HWND dlg, int id) {
  RECT r;
  GetWindowRect(GetDlgItem(dlg, id), &r);
  HeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
}

// Runs the idle steps still queued and the messages they post, until all is quiet.
inline void DrainIdleSteps() {
  MSG m;
  while (HeadlessPendingIdleCallbacks())
    if (GetMessageA(&m, nullptr, 0, 0) > 0) DispatchMessageA(&m);
  HeadlessRunUntilIdle();
}

}  // namespace dlgtest
