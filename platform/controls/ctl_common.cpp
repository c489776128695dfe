// Registration of the standard control classes and the helpers their procedures share.
#include <algorithm>
#include <cctype>
#include <cstring>

#include "platform/controls/ctl_internal.h"
#include "platform/core/locale.h"

namespace {

bool g_standardControlsRegistered = false;
bool g_added = false;

void RegisterStandardControls() {
  if (g_standardControlsRegistered) return;
  g_standardControlsRegistered = true;
  CtlRegisterButton();
  CtlRegisterEdit();
  CtlRegisterStatic();
  CtlRegisterListBox();
  CtlRegisterComboBox();
  CtlRegisterScrollBar();
}

// Adds the registrar when the library is loaded, so that every program has the classes.
struct StandardControlsRegistrar {
  StandardControlsRegistrar() {
    g_added = true;
    AfxAddSystemClassRegistrar(&RegisterStandardControls);
  }
} g_standardControlsRegistrar;

}  // namespace

void ControlsEnsureRegistered() {
  // The registrar is normally added when the library loads; the window system runs it at
  // its start (or at once when it already runs).
  if (g_standardControlsRegistered || g_added) return;
  g_added = true;
  AfxAddSystemClassRegistrar(&RegisterStandardControls);
}

namespace ctl {

int FontAvgWidth(HFONT font) {
  TEXTMETRICA tm = ctlbase::FontMetrics(font);
  return tm.tmAveCharWidth > 0 ? (int)tm.tmAveCharWidth : 6;
}

HWND NotifyTarget(HWND h) {
  HWND p = GetParent(h);
  return p ? p : GetWindow(h, GW_OWNER);
}

void Notify(HWND h, int code) {
  HWND p = NotifyTarget(h);
  if (!p) return;
  SendMessageA(p, WM_COMMAND, MAKEWPARAM((WORD)GetDlgCtrlID(h), (WORD)code), (LPARAM)h);
}

HBRUSH CtlColor(HWND h, HDC dc, UINT msg) {
  HWND p = NotifyTarget(h);
  HBRUSH br = nullptr;
  if (p) br = (HBRUSH)SendMessageA(p, msg, (WPARAM)dc, (LPARAM)h);
  if (br) return br;
  // The parent declined: the system's colours for the kind of control.
  bool window = msg == WM_CTLCOLOREDIT || msg == WM_CTLCOLORLISTBOX;
  SetTextColor(dc, GetSysColor(window ? COLOR_WINDOWTEXT : COLOR_BTNTEXT));
  SetBkColor(dc, GetSysColor(window ? COLOR_WINDOW : COLOR_BTNFACE));
  if (msg == WM_CTLCOLORSCROLLBAR) return GetSysColorBrush(COLOR_SCROLLBAR);
  return GetSysColorBrush(window ? COLOR_WINDOW : COLOR_BTNFACE);
}

size_t PrevChar(const std::string& s, size_t pos) {
  if (pos == 0) return 0;
  if (pos > s.size()) pos = s.size();
  // Walk from the start: a trail byte may look like a lead byte, so only a forward scan
  // knows where the characters begin.
  size_t i = 0, last = 0;
  while (i < pos) {
    last = i;
    i = NextChar(s, i);
  }
  return last;
}

size_t NextChar(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  if (IsDBCSLeadByte((BYTE)s[pos]) && pos + 1 < s.size()) return pos + 2;
  return pos + 1;
}

size_t AlignChar(const std::string& s, size_t pos) {
  if (pos >= s.size()) return s.size();
  size_t i = 0;
  while (i < pos) {
    size_t n = NextChar(s, i);
    if (n > pos) return i;
    i = n;
  }
  return i;
}

int CompareNoCase(const std::string& a, const std::string& b) {
  int r = CompareStringA(LOCALE_USER_DEFAULT, NORM_IGNORECASE, a.c_str(), (int)a.size(), b.c_str(), (int)b.size());
  return r == 0 ? 0 : r - CSTR_EQUAL;
}

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (prefix.size() > text.size()) return false;
  for (size_t i = 0; i < prefix.size(); i++) {
    unsigned char x = (unsigned char)text[i], y = (unsigned char)prefix[i];
    if (x < 0x80 && y < 0x80) {
      if (tolower(x) != tolower(y)) return false;
    } else if (x != y) {
      return false;
    }
  }
  return true;
}

bool IsClass(HWND h, const char* cls) {
  char name[64] = {};
  if (!GetClassNameA(h, name, (int)sizeof(name))) return false;
  return _stricmp(name, cls) == 0;
}

void SetTextColors(HDC dc, bool enabled) {
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
}

}  // namespace ctl
