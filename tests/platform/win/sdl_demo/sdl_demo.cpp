// A small program on the SDL2 backend: one frame window that shows the characters it receives.
//
// It injects the input-method text "中" through SDL's event queue, prints every WM_CHAR byte and
// every WM_KEYDOWN it gets, and after the given time writes the composed screen as a PNG and
// ends. Exit code 0 when the two WM_CHAR bytes of "中" arrived in order (and, with --expect,
// when the typed text ends with the expected GBK text).
//
//   sdl_demo [--seconds N] [--shot FILE.png] [--expect UTF8TEXT]
#include <SDL.h>
#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/gbk.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/winuser.h"

namespace {

std::string g_typed;        // GBK bytes received as WM_CHAR (printable ones)
std::string g_charLog;      // every WM_CHAR byte in hex, in order
int g_keyDowns = 0;
HFONT g_font = nullptr;

void Append(std::string* log, unsigned byte) {
  char buf[8];
  snprintf(buf, sizeof buf, "%s%02X", log->empty() ? "" : " ", byte & 0xFF);
  *log += buf;
}

void PlaceCaret(HWND hwnd) {
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, g_font);
  SIZE sz{0, 0};
  GetTextExtentPoint32A(dc, g_typed.c_str(), static_cast<int>(g_typed.size()), &sz);
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  SetCaretPos(20 + sz.cx, 96);
}

LRESULT CALLBACK DemoProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_CHAR: {
      const unsigned byte = static_cast<unsigned>(wp) & 0xFF;
      Append(&g_charLog, byte);
      printf("WM_CHAR 0x%02X\n", byte);
      fflush(stdout);
      if (byte == VK_BACK) {
        if (!g_typed.empty()) g_typed.pop_back();
      } else if (byte >= 0x20) {
        g_typed.push_back(static_cast<char>(byte));
      }
      InvalidateRect(hwnd, nullptr, TRUE);
      PlaceCaret(hwnd);
      return 0;
    }
    case WM_KEYDOWN:
      ++g_keyDowns;
      printf("WM_KEYDOWN vk=0x%02X scan=0x%02X\n", static_cast<unsigned>(wp), static_cast<unsigned>((lp >> 16) & 0xFF));
      fflush(stdout);
      return 0;
    case WM_SETFOCUS:
      CreateCaret(hwnd, nullptr, 2, 24);
      PlaceCaret(hwnd);
      ShowCaret(hwnd);
      return 0;
    case WM_KILLFOCUS:
      DestroyCaret();
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT rc;
      GetClientRect(hwnd, &rc);
      HBRUSH bg = CreateSolidBrush(RGB(250, 248, 240));
      FillRect(dc, &rc, bg);
      DeleteObject(bg);
      RECT band{0, 0, rc.right, 48};
      HBRUSH top = CreateSolidBrush(RGB(40, 90, 160));
      FillRect(dc, &band, top);
      DeleteObject(top);
      SetBkMode(dc, TRANSPARENT);
      HGDIOBJ old = SelectObject(dc, g_font);
      SetTextColor(dc, RGB(255, 255, 255));
      const char* title = "TAVERIX 输入演示 (SDL2)";
      TextOutA(dc, 20, 10, title, static_cast<int>(strlen(title)));
      SetTextColor(dc, RGB(30, 30, 30));
      const char* label = "收到的字符:";
      TextOutA(dc, 20, 60, label, static_cast<int>(strlen(label)));
      TextOutA(dc, 20, 96, g_typed.c_str(), static_cast<int>(g_typed.size()));
      std::string bytes = "WM_CHAR: " + g_charLog;
      TextOutA(dc, 20, 150, bytes.c_str(), static_cast<int>(bytes.size()));
      SelectObject(dc, old);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcA(hwnd, msg, wp, lp);
  }
}

void PushText(SDL_Window* window, const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = window ? SDL_GetWindowID(window) : 0;
  strncpy(e.text.text, utf8, sizeof(e.text.text) - 1);
  SDL_PushEvent(&e);
}

SDL_Window* FirstShownWindow() {
  for (Uint32 id = 1; id < 256; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) return w;
  }
  return nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  int seconds = 3;
  std::string shot = "sdl-demo.png";
  std::string expectUtf8;
  for (int i = 1; i < argc; ++i) {
    if (!strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = atoi(argv[++i]);
    else if (!strcmp(argv[i], "--shot") && i + 1 < argc) shot = argv[++i];
    else if (!strcmp(argv[i], "--expect") && i + 1 < argc) expectUtf8 = argv[++i];
  }
  if (!getenv("TAVERIX_BACKEND")) setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  win::WinBackend* backend = win::CurrentBackend();
  printf("backend: %s\n", backend ? backend->Name() : "(none)");
  if (!backend || strcmp(backend->Name(), "sdl") != 0) {
    fprintf(stderr, "the SDL backend did not start (no display?)\n");
    return 2;
  }

  LOGFONTA lf{};
  lf.lfHeight = -20;
  lf.lfCharSet = GB2312_CHARSET;
  strcpy(lf.lfFaceName, "宋体");
  g_font = CreateFontIndirectA(&lf);

  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DemoProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = "TaverixSdlDemo";
  RegisterClassA(&wc);
  HWND hwnd = CreateWindowExA(0, "TaverixSdlDemo", "TAVERIX SDL 演示", WS_OVERLAPPEDWINDOW, 60, 50, 520, 260,
                              nullptr, nullptr, nullptr, nullptr);
  if (!hwnd) {
    fprintf(stderr, "CreateWindowEx failed\n");
    return 2;
  }
  ShowWindow(hwnd, SW_SHOW);
  UpdateWindow(hwnd);
  SetForegroundWindow(hwnd);
  SetFocus(hwnd);

  // What an input method hands over when "zhong" is committed: UTF-8 text for the window.
  bool injected = false;
  const DWORD start = GetTickCount();
  const DWORD end = start + static_cast<DWORD>(seconds > 0 ? seconds : 1) * 1000;
  MSG m;
  UINT_PTR timer = SetTimer(hwnd, 1, 100, nullptr);
  while (static_cast<LONG>(GetTickCount() - end) < 0) {
    if (!injected && GetTickCount() - start > 300) {
      PushText(FirstShownWindow(), reinterpret_cast<const char*>(u8"中"));
      injected = true;
    }
    if (GetMessageA(&m, nullptr, 0, 0) <= 0) break;
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  KillTimer(hwnd, timer);

  // The composed picture of the program's windows, as the screen device context reads it.
  cairo_surface_t* screen = win::ComposeScreen();
  if (screen && cairo_surface_write_to_png(screen, shot.c_str()) == CAIRO_STATUS_SUCCESS) {
    printf("screenshot: %s\n", shot.c_str());
  }

  const bool gotPair = g_charLog.find("D6 D0") != std::string::npos;
  printf("WM_CHAR bytes: %s\n", g_charLog.c_str());
  printf("typed (UTF-8): %s\n", GbkToUtf8(g_typed).c_str());
  printf("key downs: %d\n", g_keyDowns);
  bool ok = gotPair;
  if (!expectUtf8.empty()) {
    const std::string want = Utf8ToGbk(std::string_view(expectUtf8));
    const bool match = g_typed.size() >= want.size() && g_typed.compare(g_typed.size() - want.size(), want.size(), want) == 0;
    printf("expected text at the end: %s\n", match ? "yes" : "no");
    ok = ok && match;
  }
  DestroyWindow(hwnd);
  if (g_font) DeleteObject(g_font);
  printf("%s\n", ok ? "PASS" : "FAIL");
  return ok ? 0 : 1;
}
