// The input method's side of the window manager: which window takes typed text, the
// composition the input method builds for it, the messages that tell that window of it and the
// default showing of the composition at the caret.
#include <cstdint>
#include <cstring>
#include <string>

#include "platform/core/gbk.h"
#include "platform/core/gbkloss.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"
#include "platform/win/wm_internal.h"

namespace {

// The one input context of the program, handed to every window that takes text.
const HIMC kProgramContext = (HIMC)(uintptr_t)0x1C;

struct Composition {
  std::string gbk;  // empty: nothing composed
  int cursor = 0;
  HWND window = nullptr;  // the window composing (told of its start), null when none
};
Composition g_composition;
// The window whose composition the backend shows.
HWND g_shownFor = nullptr;

void EndComposition() {
  HWND w = g_composition.window;
  g_composition = Composition{};
  if (w && win::FromHandle(w)) {
    PostMessageA(w, WM_IME_COMPOSITION, 0, 0);
    PostMessageA(w, WM_IME_ENDCOMPOSITION, 0, 0);
  }
}

}  // namespace

namespace win {

bool WindowTakesText(HWND hwnd) {
  if (!hwnd || !FromHandle(hwnd)) return false;
  char cls[16] = {0};
  GetClassNameA(hwnd, cls, sizeof cls);
  // A dialog that holds the keyboard itself has no field to type into.
  if (strcmp(cls, "#32770") == 0) return false;
  const LRESULT code = SendMessageA(hwnd, WM_GETDLGCODE, 0, 0);
  // Edit fields (alone or in a combo box) take text; buttons, lists, tabs and other controls
  // of dialogs take keys; a window that is no dialog control (a document's view) takes text.
  if (code & DLGC_HASSETSEL) return true;
  return code == 0;
}

bool FocusTakesText() { return WindowTakesText(GetFocus()); }

void ForgetCompositionWindow(Wnd* w) {
  if (!w) return;
  if (w->hwnd == g_composition.window) g_composition = Composition{};
  if (w->hwnd != g_shownFor) return;
  g_shownFor = nullptr;
  if (WinBackend* b = Backend()) b->ShowComposition(std::string());
}

void InjectComposition(const std::string& gbk, int cursor) {
  EnsureInit();
  if (gbk.empty()) {
    EndComposition();
    return;
  }
  HWND target = GetFocus();
  if (!target) target = GetActiveWindow();
  if (!target) return;
  // The keyboard moved on while composing: the window left behind ends its composition.
  if (g_composition.window && g_composition.window != target) EndComposition();
  if (!g_composition.window) {
    g_composition.window = target;
    PostMessageA(target, WM_IME_STARTCOMPOSITION, 0, 0);
  }
  g_composition.gbk = gbk;
  g_composition.cursor = cursor < 0 ? 0 : cursor > (int)gbk.size() ? (int)gbk.size() : cursor;
  const WPARAM lastChar = (BYTE)gbk.back();
  PostMessageA(target, WM_IME_COMPOSITION, lastChar, GCS_COMPSTR | GCS_CURSORPOS);
}

// The default window procedure's part: the composition is shown at the caret while the window
// composes, and taken away when it ends.
LRESULT DefImeMessage(HWND hwnd, UINT msg) {
  WinBackend* b = Backend();
  if (!b) return 0;
  if (msg == WM_IME_ENDCOMPOSITION) {
    if (!g_composition.window || g_composition.window == hwnd) {
      g_shownFor = nullptr;
      b->ShowComposition(std::string());
    }
    return 0;
  }
  if (g_composition.window == hwnd) {
    g_shownFor = hwnd;
    b->ShowComposition(g_composition.gbk);
  }
  return 0;
}

LRESULT DefUnicodeText(HWND hwnd, LPARAM lParam) {
  if (lParam == 0) return 0;
  // A copy: the box's own loop may retrieve further text.
  const std::string utf8 = *reinterpret_cast<const std::string*>(lParam);
  if (!ConfirmGbkLoss(std::string_view(utf8))) return 0;
  for (const char ch : Utf8ToGbk(std::string_view(utf8))) {
    if (!FromHandle(hwnd)) break;
    SendMessageA(hwnd, WM_CHAR, (BYTE)ch, 1);
  }
  return 0;
}

}  // namespace win

HIMC ImmGetContext(HWND hWnd) { return win::WindowTakesText(hWnd) ? kProgramContext : nullptr; }

BOOL ImmReleaseContext(HWND hWnd, HIMC hIMC) {
  (void)hWnd;
  return hIMC == kProgramContext;
}

LONG ImmGetCompositionStringA(HIMC hIMC, DWORD dwIndex, LPVOID lpBuf, DWORD dwBufLen) {
  if (hIMC != kProgramContext) return IMM_ERROR_GENERAL;
  switch (dwIndex) {
    case GCS_COMPSTR: {
      const std::string& s = g_composition.gbk;
      if (!lpBuf || dwBufLen == 0) return (LONG)s.size();
      const size_t n = s.size() < dwBufLen ? s.size() : dwBufLen;
      memcpy(lpBuf, s.data(), n);
      return (LONG)n;
    }
    case GCS_CURSORPOS: return g_composition.cursor;
    case GCS_RESULTSTR: return 0;
    default: return IMM_ERROR_GENERAL;
  }
}
