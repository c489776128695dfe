// The up-down (spin) control: two arrow buttons that step a position within a range. Each
// step first asks the parent with UDN_DELTAPOS (a non-zero answer cancels it), then moves the
// position (clamped, or wrapped with UDS_WRAP), writes it into the buddy window with
// UDS_SETBUDDYINT and reports WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION; letting
// the button go reports SB_ENDSCROLL. Holding a button repeats with growing increments after
// the acceleration table's times.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"

namespace {

// State of one control, looked up by window handle in g_upDownStates. lower and upper may come in
// either order, as the defaults do, so code that clamps takes their minimum and maximum first, and
// StepUpDown derives the sign of a step from which one is greater.
struct UpDown {
  int lower = 100;  // the default range runs from 100 down to 0
  int upper = 0;
  int pos = 0;
  int base = 10;
  HWND buddy = nullptr;
  // Pairs of seconds held and increment. IncrementNow lets the last matching pair win, so the
  // times should ascend.
  std::vector<UDACCEL> accel{{0, 1}, {2, 5}, {5, 20}};
  int pressed = 0;  // +1 up/right, -1 down/left, 0 none
  ULONGLONG pressTime = 0;
  bool stepped = false;  // whether a step was taken while pressed (for SB_ENDSCROLL)
};
cc::States<UpDown> g_upDownStates;

// Properties on the buddy window: the control's handle and the procedure that BuddyProc replaced.
// BuddyProc is given only the buddy's handle and finds both through them.
const char kBuddyProp[] = "TaverixUpDownOf";
const char kBuddyOldProc[] = "TaverixUpDownOldProc";

DWORD StyleUpDown(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

std::string Format(const UpDown* u, DWORD style, int v) {
  char buf[40];
  if (u->base == 16) {
    // At least four digits, padded with zeros: 26 gives 0x001A. Thousands separators are not used
    // in base 16.
    snprintf(buf, sizeof buf, "0x%04X", (unsigned)v);
    return buf;
  }
  snprintf(buf, sizeof buf, "%d", v);
  std::string s = buf;
  if (style & UDS_NOTHOUSANDS) return s;
  // Thousands separators.
  size_t start = (s[0] == '-') ? 1 : 0;
  std::string out = s.substr(0, start);
  // A comma goes in wherever the number of digits left is a multiple of three, but not before the
  // first digit: -1234567 becomes -1,234,567, the minus sign having been copied ahead of the loop.
  for (size_t i = start; i < s.size(); ++i) {
    if (i > start && (s.size() - i) % 3 == 0) out += ',';
    out += s[i];
  }
  return out;
}

// Reads the buddy's number back (with UDS_SETBUDDYINT); false when it is no number.
bool ReadBuddy(UpDown* u, DWORD style) {
  // With no buddy text to consult, u->pos stands as it is and counts as valid.
  if (!(style & UDS_SETBUDDYINT) || !u->buddy) return true;
  char buf[64] = {};
  GetWindowTextA(u->buddy, buf, sizeof buf);
  std::string s;
  // Drops the separators that Format puts in, so that 1,234 parses as 1234.
  for (char* p = buf; *p; ++p)
    if (*p != ',') s += *p;
  if (s.empty()) return false;
  char* end = nullptr;
  long v = u->base == 16 ? strtol(s.c_str(), &end, 16) : strtol(s.c_str(), &end, 10);
  // The whole text must be a number: 12a stops at the a and is refused.
  if (!end || *end) return false;
  int lo = std::min(u->lower, u->upper), hi = std::max(u->lower, u->upper);
  // Text outside the range is refused, not clamped, and u->pos keeps its last good value.
  if (v < lo || v > hi) return false;
  u->pos = (int)v;
  return true;
}

void WriteBuddy(UpDown* u, DWORD style) {
  if ((style & UDS_SETBUDDYINT) && u->buddy) SetWindowTextA(u->buddy, Format(u, style, u->pos).c_str());
}

// Increment for the time the button has been held. With the default table, 3 seconds gives 5 and 6
// seconds gives 20; before the first entry's time it is 1.
int IncrementNow(const UpDown* u) {
  ULONGLONG held = (cc::Now() - u->pressTime) / 1000;
  int inc = 1;
  for (const UDACCEL& a : u->accel)
    if (held >= a.nSec) inc = (int)a.nInc;
  return inc;
}

// One step in direction dir (+1 towards the upper end of the arrows).
void StepUpDown(HWND h, UpDown* u, int dir, int increment) {
  DWORD style = StyleUpDown(h);
  // Picks up what the user typed, so that the step starts from there. The result is ignored: after
  // unreadable text the step starts from the last good position.
  ReadBuddy(u, style);
  // The up arrow moves towards upper. In the default range of 100 down to 0 the sign is -1, so an
  // up step has a delta of -1.
  int sign = u->upper >= u->lower ? 1 : -1;
  NMUPDOWN nm{};
  nm.iPos = u->pos;
  nm.iDelta = dir * sign * increment;
  if (cc::SendNotify(h, &nm.hdr, UDN_DELTAPOS)) return;  // the parent refused
  // The parent's handler may have destroyed the control, and WM_NCDESTROY removes its state, so u
  // must not be touched after that.
  if (!IsWindow(h)) return;
  int lo = std::min(u->lower, u->upper), hi = std::max(u->lower, u->upper);
  // Uses the delta from the notification structure, so a parent that changed iDelta changes the
  // step.
  int v = u->pos + nm.iDelta;
  // Wrapping lands on the opposite limit and does not carry the excess: in 0 to 100, a step of 5
  // from 98 gives 0 with UDS_WRAP and 100 without.
  if (v > hi || v < lo) {
    if (style & UDS_WRAP)
      v = v > hi ? lo : hi;
    else
      v = std::max(lo, std::min(hi, v));
  }
  // Set even when the position stays at a limit, because the scroll message below is sent in that
  // case too and needs its closing SB_ENDSCROLL.
  u->stepped = true;
  if (v != u->pos) {
    u->pos = v;
    WriteBuddy(u, style);
  }
  HWND parent = GetParent(h);
  if (parent)
    SendMessageA(parent, (style & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, (WORD)u->pos),
                 (LPARAM)h);
}

void EndScroll(HWND h, UpDown* u) {
  if (!u->stepped) return;
  // Cleared before sending, so a nested call from the parent's handler does not report the end
  // twice.
  u->stepped = false;
  HWND parent = GetParent(h);
  if (parent)
    SendMessageA(parent, (StyleUpDown(h) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL, MAKEWPARAM(SB_ENDSCROLL, (WORD)u->pos),
                 (LPARAM)h);
}

// Which button a client point is on: +1 up (right), -1 down (left).
int ButtonAt(HWND h, POINT pt) {
  CRect rc;
  GetClientRect(h, &rc);
  if (StyleUpDown(h) & UDS_HORZ) return pt.x >= rc.Width() / 2 ? 1 : -1;
  return pt.y < rc.Height() / 2 ? 1 : -1;
}

// Replaces the buddy's window procedure under UDS_ARROWKEYS, so that the up and down keys step the
// control while the buddy has the focus. Other messages go on to the former procedure.
LRESULT CALLBACK BuddyProc(HWND b, UINT msg, WPARAM wp, LPARAM lp) {
  HWND ud = (HWND)GetPropA(b, kBuddyProp);
  auto old = (WNDPROC)GetPropA(b, kBuddyOldProc);
  if (msg == WM_KEYDOWN && ud && (wp == VK_UP || wp == VK_DOWN) && (StyleUpDown(ud) & UDS_ARROWKEYS)) {
    if (UpDown* u = g_upDownStates.Get(ud)) {
      if (!u->pressed) u->pressTime = cc::Now();
      StepUpDown(ud, u, wp == VK_UP ? 1 : -1, 1);
      return 0;
    }
  }
  if (msg == WM_KEYUP && ud && (wp == VK_UP || wp == VK_DOWN) && (StyleUpDown(ud) & UDS_ARROWKEYS)) {
    if (UpDown* u = g_upDownStates.Get(ud)) EndScroll(ud, u);
    return 0;
  }
  // The properties must go while the window still exists. old was read at the top, so this last
  // message still reaches the former procedure, and the control forgets the dying buddy.
  if (msg == WM_NCDESTROY) {
    RemovePropA(b, kBuddyProp);
    RemovePropA(b, kBuddyOldProc);
    if (old) SetWindowLongPtrA(b, GWLP_WNDPROC, (LONG_PTR)old);
    if (UpDown* u = ud ? g_upDownStates.Get(ud) : nullptr)
      if (u->buddy == b) u->buddy = nullptr;
  }
  return old ? CallWindowProcA(old, b, msg, wp, lp) : DefWindowProcA(b, msg, wp, lp);
}

void Unhook(HWND b) {
  if (!b || !IsWindow(b)) return;
  auto old = (WNDPROC)GetPropA(b, kBuddyOldProc);
  // Absent when the buddy was attached without UDS_ARROWKEYS; its procedure was then not replaced.
  if (old) SetWindowLongPtrA(b, GWLP_WNDPROC, (LONG_PTR)old);
  RemovePropA(b, kBuddyProp);
  RemovePropA(b, kBuddyOldProc);
}

// Attaches b and returns the previous buddy; a null b only detaches.
HWND SetBuddy(HWND h, UpDown* u, HWND b) {
  HWND old = u->buddy;
  // Must precede the hooking below: if the same window is set again, BuddyProc would otherwise be
  // saved as its own former procedure and call itself without end.
  if (old) Unhook(old);
  u->buddy = b;
  if (!b) return old;
  DWORD style = StyleUpDown(h);
  if (style & UDS_ARROWKEYS) {
    // Both properties are in place before the procedure is swapped, so BuddyProc finds them from
    // its first message.
    SetPropA(b, kBuddyProp, (HANDLE)h);
    SetPropA(b, kBuddyOldProc, (HANDLE)GetWindowLongPtrA(b, GWLP_WNDPROC));
    SetWindowLongPtrA(b, GWLP_WNDPROC, (LONG_PTR)BuddyProc);
  }
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    // Sit at the buddy's side, inside its old rectangle, and shrink the buddy.
    HWND parent = GetParent(h);
    CRect br;
    GetWindowRect(b, &br);
    POINT tl{br.left, br.top};
    if (parent) ScreenToClient(parent, &tl);
    CRect me;
    GetWindowRect(h, &me);
    int w = me.Width() > 0 ? me.Width() : GetSystemMetrics(SM_CXVSCROLL);
    // A buddy 100 wide and a control 16 wide give the buddy 84, and with UDS_ALIGNRIGHT the
    // control starts 84 from the old left edge.
    int bw = std::max(0, br.Width() - w);
    if (style & UDS_ALIGNRIGHT) {
      SetWindowPos(b, nullptr, tl.x, tl.y, bw, br.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(h, nullptr, tl.x + bw, tl.y, w, br.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
      SetWindowPos(b, nullptr, tl.x + w, tl.y, bw, br.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      SetWindowPos(h, nullptr, tl.x, tl.y, w, br.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  WriteBuddy(u, style);
  return old;
}

void PaintUpDown(HWND h, UpDown* u, HDC dc) {
  CRect rc;
  GetClientRect(h, &rc);
  bool horz = (StyleUpDown(h) & UDS_HORZ) != 0;
  CRect a = rc, b = rc;  // a: up/right, b: down/left
  if (horz) {
    // Splits at the same half as ButtonAt, so the drawn and the clickable buttons agree; an odd
    // pixel goes to the second half.
    b.right = rc.left + rc.Width() / 2;
    a.left = b.right;
  } else {
    a.bottom = rc.top + rc.Height() / 2;
    b.top = a.bottom;
  }
  UINT dis = IsWindowEnabled(h) ? 0 : DFCS_INACTIVE;
  DrawFrameControl(dc, &a, DFC_SCROLL,
                   (horz ? DFCS_SCROLLRIGHT : DFCS_SCROLLUP) | (u->pressed == 1 ? DFCS_PUSHED : 0) | dis);
  DrawFrameControl(dc, &b, DFC_SCROLL,
                   (horz ? DFCS_SCROLLLEFT : DFCS_SCROLLDOWN) | (u->pressed == -1 ? DFCS_PUSHED : 0) | dis);
}

LRESULT CALLBACK UpDownProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  UpDown* u = g_upDownStates.Get(h);
  switch (msg) {
    case WM_CREATE:
      if (u && (StyleUpDown(h) & UDS_AUTOBUDDY)) {
        HWND prev = GetWindow(h, GW_HWNDPREV);
        if (prev) SetBuddy(h, u, prev);
      }
      return 0;
    case WM_NCDESTROY:
      if (u) Unhook(u->buddy);
      g_upDownStates.Remove(h);
      break;
    case WM_LBUTTONDOWN:
      if (u && IsWindowEnabled(h)) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        u->pressed = ButtonAt(h, pt);
        u->pressTime = cc::Now();
        // Capture brings the button-up message here even when the cursor has left the control.
        SetCapture(h);
        InvalidateRect(h, nullptr, FALSE);
        if (u->buddy && GetFocus() != u->buddy && (StyleUpDown(h) & UDS_SETBUDDYINT)) SetFocus(u->buddy);
        StepUpDown(h, u, u->pressed, 1);
        // The first step is immediate and the first repeat waits 500 ms; WM_TIMER then sets the
        // same timer again at 100 ms.
        SetTimer(h, 1, 500, nullptr);
      }
      return 0;
    case WM_TIMER:
      if (u && wp == 1 && u->pressed) {
        POINT pt;
        GetCursorPos(&pt);
        ScreenToClient(h, &pt);
        CRect rc;
        GetClientRect(h, &rc);
        // Repeats only while the cursor stays on the pressed button.
        if (rc.PtInRect(pt) && ButtonAt(h, pt) == u->pressed) StepUpDown(h, u, u->pressed, IncrementNow(u));
        SetTimer(h, 1, 100, nullptr);
      }
      return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (u && u->pressed) {
        // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this case; that
        // call then finds nothing pressed and does nothing.
        u->pressed = 0;
        KillTimer(h, 1);
        if (msg == WM_LBUTTONUP) ReleaseCapture();
        InvalidateRect(h, nullptr, FALSE);
        EndScroll(h, u);
      }
      return 0;
    case WM_KEYDOWN:
      if (u && (StyleUpDown(h) & UDS_ARROWKEYS) && (wp == VK_UP || wp == VK_DOWN || wp == VK_LEFT || wp == VK_RIGHT)) {
        StepUpDown(h, u, (wp == VK_UP || wp == VK_RIGHT) ? 1 : -1, 1);
        return 0;
      }
      break;
    case WM_KEYUP:
      if (u && (StyleUpDown(h) & UDS_ARROWKEYS)) EndScroll(h, u);
      break;
    case WM_ENABLE:
      InvalidateRect(h, nullptr, FALSE);
      return 0;
    case UDM_SETRANGE:
      if (u) {
        // Upper is in the low word and lower in the high word. The cast through short keeps
        // negative limits: 0xFFF6 is -10.
        u->upper = (int)(short)LOWORD(lp);
        u->lower = (int)(short)HIWORD(lp);
      }
      return 0;
    case UDM_GETRANGE:
      return u ? MAKELONG((WORD)u->upper, (WORD)u->lower) : 0;
    case UDM_SETRANGE32:
      if (u) {
        u->lower = (int)wp;
        u->upper = (int)lp;
      }
      return 0;
    case UDM_GETRANGE32:
      if (u) {
        if (wp) *(int*)wp = u->lower;
        if (lp) *(int*)lp = u->upper;
      }
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      if (!u) return 0;
      int old = u->pos;
      int v = msg == UDM_SETPOS ? (int)(short)LOWORD(lp) : (int)lp;
      int lo = std::min(u->lower, u->upper), hi = std::max(u->lower, u->upper);
      // Clamps even with UDS_WRAP and sends the parent no scroll message.
      u->pos = std::max(lo, std::min(hi, v));
      WriteBuddy(u, StyleUpDown(h));
      return old;
    }
    case UDM_GETPOS: {
      if (!u) return MAKELONG(0, 1);
      bool ok = ReadBuddy(u, StyleUpDown(h));
      // The high word is the error flag; the low word still carries the last good position.
      return MAKELONG((WORD)u->pos, ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      if (!u) return 0;
      bool ok = ReadBuddy(u, StyleUpDown(h));
      if (lp) *(BOOL*)lp = ok ? FALSE : TRUE;
      return u->pos;
    }
    case UDM_SETBUDDY:
      return u ? (LRESULT)SetBuddy(h, u, (HWND)wp) : 0;
    case UDM_GETBUDDY:
      return u ? (LRESULT)u->buddy : 0;
    case UDM_SETACCEL:
      // An empty table is refused, so the existing one stays.
      if (!u || !lp || wp == 0) return FALSE;
      u->accel.assign((const UDACCEL*)lp, (const UDACCEL*)lp + wp);
      return TRUE;
    case UDM_GETACCEL: {
      if (!u) return 0;
      if (lp)
        for (size_t i = 0; i < wp && i < u->accel.size(); ++i) ((UDACCEL*)lp)[i] = u->accel[i];
      // Returns the full size whatever was copied, so a caller can pass a null lp to learn how
      // much room it needs.
      return (LRESULT)u->accel.size();
    }
    case UDM_SETBASE: {
      if (!u || (wp != 10 && wp != 16)) return 0;
      int old = u->base;
      u->base = (int)wp;
      WriteBuddy(u, StyleUpDown(h));
      return old;
    }
    case UDM_GETBASE:
      return u ? u->base : 10;
    default: return cc::DefControlProc(g_upDownStates, h, msg, wp, lp, PaintUpDown);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterUpDown() { cc::RegisterControlClass(UPDOWN_CLASSA, UpDownProc, false); }

HWND CreateUpDownControl(DWORD dwStyle, int x, int y, int cx, int cy, HWND hParent, int nID, HINSTANCE hInst,
                         HWND hBuddy, int nUpper, int nLower, int nPos) {
  HWND h = CreateWindowExA(0, UPDOWN_CLASSA, "", dwStyle, x, y, cx, cy, hParent, (HMENU)(INT_PTR)nID, hInst, nullptr);
  if (!h) return nullptr;
  // The range comes first because UDM_SETPOS32 clamps: 150 would become 100 under the default
  // limits. The buddy comes before the position, so it shows the final value.
  SendMessageA(h, UDM_SETRANGE32, (WPARAM)nLower, (LPARAM)nUpper);
  if (hBuddy) SendMessageA(h, UDM_SETBUDDY, (WPARAM)hBuddy, 0);
  SendMessageA(h, UDM_SETPOS32, 0, nPos);
  return h;
}
