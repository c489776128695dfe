// Helpers shared by the common controls' window procedures and the image lists: per-window
// state, notifications, fonts and pixel access. Not for code outside the controls library.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/controls/ctl_state.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace cc {

// Per-window state of one control class; freed by Remove at WM_NCDESTROY.
template <class T>
using States = ctlbase::StateTable<T>;

// Registers a class with a window procedure (global class, arrow cursor, no background
// brush: every control paints its whole client area). `dblclks` adds CS_DBLCLKS.
void RegisterControlClass(const char* name, WNDPROC proc, bool dblclks = true, UINT extraStyle = 0);

// WM_NOTIFY to the parent (owner for popups); fills hwndFrom, idFrom and code.
LRESULT SendNotify(HWND h, NMHDR* hdr, UINT code);
// A bare NMHDR notification.
LRESULT SendSimpleNotify(HWND h, UINT code);

using ctlbase::FontHeight;
using ctlbase::FontOr;
// Width of a GBK text in the font.
int TextWidth(HFONT font, const std::string& s);

// 32-bit top-down pixels (0xAARRGGBB in memory order B,G,R,A) of a bitmap; empty on failure.
bool ReadBitmap(HBITMAP bmp, int* cx, int* cy, std::vector<DWORD>* px);
// A 32-bit top-down DIB section holding the pixels.
HBITMAP MakeDib(int cx, int cy, const DWORD* px, DWORD** bitsOut = nullptr);

// Milliseconds of the window system's clock (the virtual clock on the headless backend).
ULONGLONG Now();

// Keyboard modifier state.
inline bool CtrlDown() { return GetKeyState(VK_CONTROL) < 0; }
inline bool ShiftDown() { return GetKeyState(VK_SHIFT) < 0; }

// Text of a callback-aware string: stored text, or LPSTR_TEXTCALLBACK.
struct CallbackText {
  std::string text;
  bool callback = false;
  void Set(LPCSTR s) {
    if (s == LPSTR_TEXTCALLBACKA) {
      callback = true;
      text.clear();
    } else {
      callback = false;
      text = s ? s : "";
    }
  }
};

// Copies a string into a caller buffer of cch bytes (terminated, truncated on a character
// boundary of GBK). Returns the bytes copied without the terminator.
int CopyOut(const std::string& s, LPSTR buf, int cch);

// Custom draw: sends NM_CUSTOMDRAW with the record (whose nmcd fields the caller filled apart
// from the header) and returns the answer.
LRESULT CustomDraw(HWND h, NMCUSTOMDRAW* cd, DWORD stage);

// Has the parent draw a whole item of an owner-draw control (WM_DRAWITEM); `state` is the
// ODS_ flags of the item.
void SendDrawItem(HWND h, UINT ctlType, int item, UINT state, HDC dc, const RECT& rc, LPARAM data);

// In-place label editing (list and tree views): an "Edit" child over the label. Enter or the
// loss of the focus ends it with the text, Esc ends it cancelled; `done` runs once, before
// the edit window is destroyed. Returns the edit window (null when "Edit" is not available).
HWND BeginLabelEdit(HWND owner, const RECT& rc, const std::string& text, HFONT font,
                    std::function<void(bool commit, const std::string& text)> done);
// Ends an edit started above (commit or cancel); nothing when it already ended.
void EndLabelEdit(HWND edit, bool commit);

// The default procedure of a common control, for the messages its own procedure leaves to
// it (call it from the procedure's `default:`): the state is made at WM_NCCREATE and freed
// at WM_NCDESTROY, the background is never erased (the control paints its whole client
// area), WM_PAINT paints through BeginPaint with paint(h, state, dc), and a control whose
// state has a `font` keeps WM_SETFONT's font (repainting when lParam asks) and returns it for
// WM_GETFONT. Everything else goes to DefWindowProc.
template <class T, class PaintFn>
LRESULT DefControlProc(States<T>& states, HWND h, UINT msg, WPARAM wp, LPARAM lp, PaintFn paint) {
  T* d = states.Get(h);
  switch (msg) {
    case WM_NCCREATE:
      states.Create(h);
      break;
    case WM_NCDESTROY:
      states.Remove(h);
      break;
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      return ctlbase::PaintMessage(h, msg, wp, [&](HDC dc) {
        if (d) paint(h, d, dc);
      });
  }
  if constexpr (requires { d->font; }) {
    if (msg == WM_SETFONT) {
      if (d) d->font = (HFONT)wp;
      if (lp) InvalidateRect(h, nullptr, FALSE);
      return 0;
    }
    if (msg == WM_GETFONT) return d ? (LRESULT)d->font : 0;
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace cc

// Registrars of the common-control classes.
void CommctlRegisterListView();
void CommctlRegisterTreeView();
void CommctlRegisterHeader();
void CommctlRegisterTab();
void CommctlRegisterUpDown();
void CommctlRegisterToolTip();
// Makes the tooltip relay of EnableToolTips use the thread's tooltip control.
void CommctlInstallToolTipRelay();
void CommctlRegisterProgress();
void CommctlRegisterTrackbar();
void CommctlRegisterRebar();
void CommctlRegisterRichEdit();
