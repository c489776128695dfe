// Small stand-in controls for the dialog tests of the framework library (which does not link
// the real controls): "TestButton" (push, check and radio buttons), "TestEdit" (single-line
// text, limit and selection recorded), "TestCombo" and "TestList" (string lists with a
// selection) and "TestStatic" (a label). They answer the messages the dialog manager and data exchange use, nothing
// more.
#pragma once

#include <strings.h>

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/app/dlgtemplate.h"
#include "platform/win/winuser.h"

namespace dlgtest {

// Window procedures and helpers that stand in for real controls in dialog tests. Once the classes
// are registered, windows made from them answer through these procedures, which offer each message
// to a shared font handler before their own handling and pass on what they don't answer to
// DefWindowProcA. State hangs on the window's GWLP_USERDATA slot: a check value for buttons, an
// owned EditState or ListState for edits, combos and lists. That owned state is made at
// WM_NCCREATE and freed at WM_NCDESTROY, so tests can read it only between the two.
constexpr UINT kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1, kBmSetStyle = 0x00F4, kBmClick = 0x00F5;
constexpr UINT kEmSetSel = 0x00B1, kEmLimitText = 0x00C5;
constexpr UINT kCbAdd = 0x0143, kCbCount = 0x0146, kCbGetCur = 0x0147, kCbGetText = 0x0148,
               kCbGetTextLen = 0x0149, kCbReset = 0x014B, kCbFind = 0x014C, kCbSelectString = 0x014D,
               kCbSetCur = 0x014E, kCbFindExact = 0x0158;
constexpr UINT kLbAdd = 0x0180, kLbReset = 0x0184, kLbSetCur = 0x0186, kLbGetCur = 0x0188, kLbGetText = 0x0189,
               kLbGetTextLen = 0x018A, kLbCount = 0x018B, kLbSelectString = 0x018C, kLbFind = 0x018F,
               kLbFindExact = 0x01A2;
constexpr LONG kBsPush = 0, kBsDefPush = 1, kBsCheck = 2, kBsAutoCheck = 3, kBsRadio = 4, kBsAutoRadio = 9;

// The -2 start values differ from the 0 and -1 that select all the text, so a test can tell that
// no kEmSetSel has arrived.
struct EditState {
  int limit = 0;
  int selStart = -2, selEnd = -2;
};
// ListCommon keeps cur at -1 or a valid index into items: items are only appended, or cleared
// together with cur.
struct ListState {
  std::vector<std::string> items;
  int cur = -1;
};

// An empty prefix matches every string. The unsigned char casts matter because tolower is
// undefined for negative values, which bytes above 0x7F would give where char is signed.
inline bool StartsNoCase(const std::string& s, const char* p) {
  size_t n = strlen(p);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; i++)
    if (tolower((unsigned char)s[i]) != tolower((unsigned char)p[i])) return false;
  return true;
}

// WM_SETFONT / WM_GETFONT for all of them.
inline bool FontMessage(HWND h, UINT m, WPARAM wp, LRESULT* r) {
  if (m == WM_SETFONT) {
    SetPropA(h, "TestFont", (HANDLE)wp);
    *r = 0;
    return true;
  }
  if (m == WM_GETFONT) {
    *r = (LRESULT)GetPropA(h, "TestFont");
    return true;
  }
  // Returns false even after removing the property, so the calling procedure still sees
  // WM_NCDESTROY and can free its own state.
  if (m == WM_NCDESTROY) RemovePropA(h, "TestFont");
  return false;
}

inline LRESULT CALLBACK ButtonProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  // The low four style bits hold the button type. They are read afresh for each message, so a
  // change made by kBmSetStyle counts from the next one.
  LONG type = GetWindowLongA(h, GWL_STYLE) & 0xF;
  if (LRESULT r; FontMessage(h, m, wp, &r)) return r;
  switch (m) {
    case WM_GETDLGCODE:
      if (type == kBsDefPush) return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
      if (type == kBsPush) return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
      if (type == kBsRadio || type == kBsAutoRadio) return DLGC_BUTTON | DLGC_RADIOBUTTON;
      return DLGC_BUTTON;
    case kBmGetCheck: return GetWindowLongPtrA(h, GWLP_USERDATA);
    case kBmSetCheck: SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR)wp); return 0;
    case kBmSetStyle: {
      LONG s = GetWindowLongA(h, GWL_STYLE);
      // Only the low 16 bits are replaced; the high ones hold general window styles such as
      // WS_CHILD and WS_VISIBLE and must survive.
      SetWindowLongA(h, GWL_STYLE, (s & ~0xFFFF) | (LONG)(wp & 0xFFFF));
      return 0;
    }
    case kBmClick:
    case WM_LBUTTONUP: {
      // The check value changes before WM_COMMAND is sent, so the parent's handler already reads
      // the new state. A button release counts as a click without a press before it. Setting an
      // auto radio button does not clear its neighbours here.
      if (type == kBsAutoCheck) SetWindowLongPtrA(h, GWLP_USERDATA, !GetWindowLongPtrA(h, GWLP_USERDATA));
      if (type == kBsAutoRadio) SetWindowLongPtrA(h, GWLP_USERDATA, 1);
      SendMessageA(GetParent(h), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(h), BN_CLICKED), (LPARAM)h);
      return 0;
    }
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
  }
  return DefWindowProcA(h, m, wp, lp);
}

inline LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  EditState* st = (EditState*)GetWindowLongPtrA(h, GWLP_USERDATA);
  if (LRESULT r; FontMessage(h, m, wp, &r)) return r;
  switch (m) {
    case WM_NCCREATE: SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR) new EditState); break;
    case WM_NCDESTROY: delete st; SetWindowLongPtrA(h, GWLP_USERDATA, 0); break;
    case WM_GETDLGCODE: return DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
    case kEmSetSel: if (st) { st->selStart = (int)wp; st->selEnd = (int)lp; } return 0;
    case kEmLimitText: if (st) st->limit = (int)wp; return 0;
    case WM_LBUTTONDOWN: SetFocus(h); return 0;
    case WM_CHAR: {
      // Control characters, backspace among them, are swallowed. Others are appended at the end of
      // the text, whatever selection or limit was recorded.
      if (wp < ' ') return 0;
      char buf[512];
      GetWindowTextA(h, buf, sizeof buf);
      std::string t = buf;
      t.push_back((char)wp);
      SetWindowTextA(h, t.c_str());
      return 0;
    }
  }
  return DefWindowProcA(h, m, wp, lp);
}

inline LRESULT ListCommon(HWND h, UINT m, WPARAM wp, LPARAM lp, bool combo) {
  ListState* st = (ListState*)GetWindowLongPtrA(h, GWLP_USERDATA);
  if (LRESULT r; FontMessage(h, m, wp, &r)) return r;
  if (m == WM_NCCREATE) {
    SetWindowLongPtrA(h, GWLP_USERDATA, (LONG_PTR) new ListState);
    return DefWindowProcA(h, m, wp, lp);
  }
  if (m == WM_NCDESTROY) {
    delete st;
    SetWindowLongPtrA(h, GWLP_USERDATA, 0);
    return DefWindowProcA(h, m, wp, lp);
  }
  // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when there is no state
  // yet.
  if (!st) return DefWindowProcA(h, m, wp, lp);
  UINT add = combo ? kCbAdd : kLbAdd, count = combo ? kCbCount : kLbCount, getCur = combo ? kCbGetCur : kLbGetCur,
       setCur = combo ? kCbSetCur : kLbSetCur, getText = combo ? kCbGetText : kLbGetText,
       getLen = combo ? kCbGetTextLen : kLbGetTextLen, reset = combo ? kCbReset : kLbReset,
       find = combo ? kCbFind : kLbFind, findExact = combo ? kCbFindExact : kLbFindExact,
       selString = combo ? kCbSelectString : kLbSelectString;
  auto findFrom = [&](int start, const char* s, bool exact) -> int {
    int n = (int)st->items.size();
    // The search begins after start, wraps round and tests start itself last: with 3 items, start
    // 0 visits 1, 2, 0, and start -1 visits 0, 1, 2. An empty list skips the loop, so the modulo
    // never divides by zero.
    for (int k = 1; k <= n; k++) {
      int i = (start + k) % n;
      if (i < 0) i += n;
      const std::string& it = st->items[(size_t)i];
      if (exact ? strcasecmp(it.c_str(), s) == 0 : StartsNoCase(it, s)) return i;
    }
    return -1;
  };
  if (m == add) {
    st->items.push_back((const char*)lp);
    return (LRESULT)st->items.size() - 1;
  }
  if (m == count) return (LRESULT)st->items.size();
  if (m == getCur) return st->cur;
  if (m == setCur) {
    int i = (int)wp;
    // An index out of range, -1 included, clears the selection and, for a combo, its text.
    st->cur = (i >= 0 && i < (int)st->items.size()) ? i : -1;
    if (combo) SetWindowTextA(h, st->cur >= 0 ? st->items[(size_t)st->cur].c_str() : "");
    return (i >= 0 && i < (int)st->items.size()) ? i : -1;
  }
  if (m == getText) {
    if ((int)wp < 0 || (int)wp >= (int)st->items.size()) return -1;
    // The caller's buffer must hold the length getLen reports plus one byte for the terminating
    // zero.
    strcpy((char*)lp, st->items[wp].c_str());
    return (LRESULT)st->items[wp].size();
  }
  if (m == getLen) {
    if ((int)wp < 0 || (int)wp >= (int)st->items.size()) return -1;
    return (LRESULT)st->items[wp].size();
  }
  if (m == reset) {
    st->items.clear();
    st->cur = -1;
    return 0;
  }
  if (m == find || m == findExact) return findFrom((int)wp, (const char*)lp, m == findExact);
  if (m == selString) {
    // Matches by prefix; when nothing matches, the selection and the text stay as they were.
    int i = findFrom((int)wp, (const char*)lp, false);
    if (i >= 0) {
      st->cur = i;
      if (combo) SetWindowTextA(h, st->items[(size_t)i].c_str());
    }
    return i;
  }
  if (m == WM_GETDLGCODE) return DLGC_WANTARROWS | (combo ? DLGC_WANTCHARS : 0);
  return DefWindowProcA(h, m, wp, lp);
}

// A label: its mnemonic hands the focus on to the next control.
inline LRESULT CALLBACK StaticProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (LRESULT r; FontMessage(h, m, wp, &r)) return r;
  if (m == WM_GETDLGCODE) return DLGC_STATIC;
  return DefWindowProcA(h, m, wp, lp);
}

inline LRESULT CALLBACK ComboProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return ListCommon(h, m, wp, lp, true); }
inline LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM wp, LPARAM lp) { return ListCommon(h, m, wp, lp, false); }

inline void RegisterTestControls() {
  // Registration happens once per process, so each test may call this before it creates its
  // dialog.
  static bool done = false;
  if (done) return;
  done = true;
  AfxInitWindowSystem();
  struct {
    const char* name;
    WNDPROC proc;
  } classes[] = {{"TestButton", ButtonProc},
                 {"TestEdit", EditProc},
                 {"TestCombo", ComboProc},
                 {"TestList", ListProc},
                 {"TestStatic", StaticProc}};
  for (auto& c : classes) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = c.proc;
    wc.lpszClassName = c.name;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    RegisterClassA(&wc);
  }
}

// Text beyond 511 bytes is cut off, as the buffer also holds the terminating zero.
inline std::string Text(HWND h) {
  char buf[512];
  GetWindowTextA(h, buf, sizeof buf);
  return buf;
}

// The casts are unchecked: use each accessor only on a window of the matching class. The window
// keeps ownership, so the pointer dies with it.
inline EditState* EditOf(HWND h) { return (EditState*)GetWindowLongPtrA(h, GWLP_USERDATA); }
inline ListState* ListOf(HWND h) { return (ListState*)GetWindowLongPtrA(h, GWLP_USERDATA); }

// Screen centre of a window.
inline POINT CentreOf(HWND h) {
  RECT r;
  GetWindowRect(h, &r);
  // The division drops fractions: edges 10 and 31 give 20.
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

}  // namespace dlgtest
