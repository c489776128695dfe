// Tooltips the tests place themselves: a tip window with tools it shows at a point it is
// given rather than under the mouse, so that pictures and layout checks do not depend on
// where the pointer is.
#pragma once

#include "platform/controls/commctrl.h"
#include "platform/win/winuser.h"

namespace tiptest {

// A tooltip window of the given extra styles (TTS_BALLOON, ...), owned by `owner`.
inline HWND MakeTip(HWND owner, DWORD style) {
  return CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, WS_POPUP | TTS_ALWAYSTIP | style, 0, 0, 0, 0, owner, nullptr,
                         nullptr, nullptr);
}

// Adds to the tip a tool of `owner` that shows where it is tracked to; returns the tool's
// description for TrackTipAt.
inline TOOLINFOA AddTrackedTool(HWND tip, HWND owner, UINT_PTR id, const char* text) {
  TOOLINFOA ti{};
  ti.cbSize = sizeof ti;
  ti.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  ti.hwnd = owner;
  ti.uId = id;
  ti.lpszText = const_cast<LPSTR>(text);
  SendMessageA(tip, TTM_ADDTOOLA, 0, (LPARAM)&ti);
  return ti;
}

// Shows the tool at the screen point (x, y).
inline void TrackTipAt(HWND tip, TOOLINFOA& ti, int x, int y) {
  SendMessageA(tip, TTM_TRACKPOSITION, 0, MAKELPARAM(x, y));
  SendMessageA(tip, TTM_TRACKACTIVATE, TRUE, (LPARAM)&ti);
}

}  // namespace tiptest
