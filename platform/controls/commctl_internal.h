// Helpers shared by the common controls' window procedures and the image lists: per-window
// state, notifications, fonts and pixel access. Not for code outside the controls library.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/controls/commctrl.h"
#include "platform/core/geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace cc {

// Per-window state of one control class; freed by Remove at WM_NCDESTROY.
template <class T>
class States {
 public:
  T* Get(HWND h) {
    auto it = m_map.find(h);
    return it == m_map.end() ? nullptr : it->second.get();
  }
  T* Create(HWND h) {
    auto& p = m_map[h];
    p = std::make_unique<T>();
    return p.get();
  }
  void Remove(HWND h) { m_map.erase(h); }

 private:
  std::unordered_map<HWND, std::unique_ptr<T>> m_map;
};

// Registers a class with a window procedure (global class, arrow cursor, no background
// brush: every control paints its whole client area). `dblclks` adds CS_DBLCLKS.
void RegisterControlClass(const char* name, WNDPROC proc, bool dblclks = true, UINT extraStyle = 0);

// WM_NOTIFY to the parent (owner for popups); fills hwndFrom, idFrom and code.
LRESULT SendNotify(HWND h, NMHDR* hdr, UINT code);
// A bare NMHDR notification.
LRESULT SendSimpleNotify(HWND h, UINT code);

// The font the control draws with: WM_SETFONT's, else DEFAULT_GUI_FONT.
inline HFONT FontOr(HFONT f) { return f ? f : (HFONT)GetStockObject(DEFAULT_GUI_FONT); }
// Height of a line of the font.
int FontHeight(HFONT font);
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

// In-place label editing (list and tree views): an "Edit" child over the label. Enter or the
// loss of the focus ends it with the text, Esc ends it cancelled; `done` runs once, before
// the edit window is destroyed. Returns the edit window (null when "Edit" is not available).
HWND BeginLabelEdit(HWND owner, const RECT& rc, const std::string& text, HFONT font,
                    std::function<void(bool commit, const std::string& text)> done);
// Ends an edit started above (commit or cancel); nothing when it already ended.
void EndLabelEdit(HWND edit, bool commit);

}  // namespace cc

// Registrars of the common-control classes.
void CommctlRegisterListView();
void CommctlRegisterTreeView();
void CommctlRegisterHeader();
void CommctlRegisterTab();
void CommctlRegisterUpDown();
void CommctlRegisterToolTip();
void CommctlRegisterProgress();
void CommctlRegisterTrackbar();
void CommctlRegisterRebar();
void CommctlRegisterRichEdit();
