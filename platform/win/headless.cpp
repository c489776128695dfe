// The headless backend: an in-memory screen, a virtual clock moved by hand, input injected by
// the driver functions, and idle callbacks that answer modal loops.
#include "platform/win/headless.h"

#include <cairo.h>

#include <deque>
#include <vector>
#include <string>

#include "platform/gdi/dc_internal.h"
#include "platform/win/wm_internal.h"

using namespace win;

namespace win {
// Has to be set before AfxInitWindowSystem runs, as HeadlessInit does.
extern const char* g_forcedBackend;
int MessageLoopDepth();
bool QuitPending(int* code);
void ClearQuit();
}  // namespace win

namespace {

// Stands in for a display: it records what it is told (cursor, caret, composition, beeps) and
// answers from plain fields. The driver functions below read and change those fields through
// g_headless.
class HeadlessBackend : public WinBackend {
 public:
  const char* Name() const override { return "headless"; }
  bool Init() override { return true; }
  SIZE ScreenSize() override { return size; }
  void Present(HWND, const RECT&) override {}
  void SetCursor(HCURSOR c, bool visible) override {
    cursor = c;
    cursorVisible = visible;
  }
  void CaretMoved(HWND, const RECT& r) override { caret = r; }
  void ShowComposition(const std::string& gbk) override { composition = gbk; }
  bool TypesText() const override { return typesText; }
  void Beep(UINT) override { beeps++; }
  ULONGLONG Now() override { return clock; }
  bool Pump(DWORD timeoutMs) override {
    // A zero timeout is just a poll and runs no callback. Any other wait runs one callback,
    // without sleeping or moving the clock; false reports that none is left to end the wait.
    if (timeoutMs == 0) return true;
    if (idle.empty()) return false;
    // Taken off the queue before the call, so a callback may add others or start a nested loop
    // whose wait runs the next one.
    auto cb = std::move(idle.front());
    idle.pop_front();
    cb(MessageLoopDepth());
    return true;
  }
  void Wake() override {}

  SIZE size{1280, 1024};
  // Moves only through the two advance functions.
  ULONGLONG clock = 1000;
  HCURSOR cursor = nullptr;
  bool cursorVisible = true;
  RECT caret{0, 0, 0, 0};
  std::string composition;
  bool typesText = false;
  int beeps = 0;
  std::deque<std::function<void(int)>> idle;
};

HeadlessBackend* g_headless = nullptr;

HeadlessBackend* HB() {
  // The result is not checked here: if no headless backend was created, g_headless is still null,
  // so callers test the pointer.
  HeadlessInit();
  return g_headless;
}

COLORREF ReadPixel(cairo_surface_t* s, int x, int y) {
  if (!s || x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s))
    return CLR_INVALID;
  // Cairo needs the flush before the pixel memory is read directly.
  cairo_surface_flush(s);
  const uint8_t* row = cairo_image_surface_get_data(s) + (ptrdiff_t)y * cairo_image_surface_get_stride(s);
  uint32_t p = ((const uint32_t*)row)[x];
  // The pixel word has red in its high colour byte, a COLORREF has it in the low one: 0x00FF8000
  // becomes 0x000080FF.
  return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

}  // namespace

namespace win {
WinBackend* CreateHeadlessBackend() {
  g_headless = new HeadlessBackend;
  return g_headless;
}
}  // namespace win

BOOL HeadlessInit() {
  if (!Backend()) {
    g_forcedBackend = "headless";
    AfxInitWindowSystem();
  }
  // The second test gives FALSE when there is no backend at all and both pointers are null.
  return Backend() == g_headless && g_headless;
}

void HeadlessSetScreenSize(int cx, int cy) {
  HeadlessBackend* b = HB();
  if (!b || cx <= 0 || cy <= 0) return;
  // Stored before the change is injected, so code reacting to it already reads the new size from
  // ScreenSize.
  b->size = {cx, cy};
  InjectScreenSize(b->size);
}

void HeadlessSetScreenBitsPerPixel(int bits) { gdi::SetScreenBitsPerPixel(bits); }

ULONGLONG HeadlessNow() { return HB() ? g_headless->clock : 0; }
void HeadlessAdvanceClock(DWORD ms) {
  // Dispatches nothing; HeadlessAdvanceAndRun also handles the messages after each step.
  if (HB()) g_headless->clock += ms;
}
void HeadlessAdvanceAndRun(DWORD ms, DWORD step) {
  if (!HB()) return;
  // A step of 0 would never use up ms. With ms 250 and step 100 the clock moves by 100, 100 and
  // 50.
  if (step == 0) step = 1;
  while (ms > 0) {
    DWORD d = ms < step ? ms : step;
    g_headless->clock += d;
    ms -= d;
    HeadlessRunUntilIdle();
  }
}

void HeadlessMouseMove(int x, int y) { InjectMouseMove(POINT{x, y}); }
void HeadlessMouseDown(int x, int y, int button) { InjectMouseButton(button, true, POINT{x, y}); }
void HeadlessMouseUp(int x, int y, int button) { InjectMouseButton(button, false, POINT{x, y}); }
void HeadlessClick(int x, int y, int button) {
  HeadlessMouseMove(x, y);
  HeadlessMouseDown(x, y, button);
  HeadlessMouseUp(x, y, button);
}
void HeadlessWheel(int x, int y, int delta, bool horizontal) { InjectMouseWheel(delta, horizontal, POINT{x, y}); }
void HeadlessKeyDown(UINT vk, bool extended) { InjectKey(vk, 0, extended, true); }
void HeadlessKeyUp(UINT vk, bool extended) { InjectKey(vk, 0, extended, false); }
void HeadlessKeyPress(UINT vk) {
  // These navigation keys are sent as extended, which tells them from their numeric keypad twins.
  bool ext = vk == VK_LEFT || vk == VK_RIGHT || vk == VK_UP || vk == VK_DOWN || vk == VK_HOME || vk == VK_END ||
             vk == VK_PRIOR || vk == VK_NEXT || vk == VK_INSERT || vk == VK_DELETE;
  HeadlessKeyDown(vk, ext);
  HeadlessKeyUp(vk, ext);
}
void HeadlessType(const char* gbk) {
  if (gbk) InjectText(gbk, strlen(gbk));
}
void HeadlessCloseRequest(HWND top) { InjectCloseRequest(top); }
void HeadlessReleaseAllKeys() { ReleaseAllKeys(); }

int HeadlessRunUntilIdle() {
  if (!HB()) return 0;
  int n = 0;
  MSG m;
  // A window that keeps posting to itself would never let the run end.
  for (int guard = 0; guard < 200000; guard++) {
    if (!PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) break;
    if (m.message == WM_QUIT) {
      // The quit is posted again, so that an outer loop or HeadlessQuitPending can still see it.
      // It is not counted in the result.
      PostQuitMessage((int)m.wParam);
      break;
    }
    TranslateMessage(&m);
    DispatchMessageA(&m);
    n++;
  }
  PresentDirty();
  return n;
}

bool HeadlessQuitPending(int* exitCode) { return QuitPending(exitCode); }
void HeadlessClearQueue() {
  MSG m;
  // Messages are removed without being dispatched. ClearQuit then drops a quit that is still
  // pending.
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  ClearQuit();
}

void HeadlessRunSteps(std::vector<std::function<void()>> steps) {
  if (steps.empty()) return;
  // The later steps are queued before the first one runs. If that step opens a modal loop, the
  // loop's waits run the following steps, which can then close it.
  for (size_t i = 1; i < steps.size(); ++i) {
    std::function<void()> step = steps[i];
    HeadlessOnIdle([step](int) { step(); });
  }
  steps.front()();
  HeadlessRunUntilIdle();
  MSG msg;
  // With no message waiting, GetMessageA falls into the backend's wait, which runs the next step.
  // A quit or an error ends the loop even if steps remain.
  while (HeadlessPendingIdleCallbacks() > 0 && GetMessageA(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  HeadlessRunUntilIdle();
}

void HeadlessOnIdle(std::function<void(int depth)> cb) {
  // Callbacks run in the order they were added; an empty one is ignored.
  if (HB() && cb) g_headless->idle.push_back(std::move(cb));
}
int HeadlessPendingIdleCallbacks() { return HB() ? (int)g_headless->idle.size() : 0; }

COLORREF HeadlessScreenPixel(int x, int y) {
  if (!HB()) return CLR_INVALID;
  return ReadPixel(ComposeScreen(), x, y);
}
COLORREF HeadlessWindowPixel(HWND h, int x, int y) {
  Wnd* w = FromHandle(h);
  if (!w) return CLR_INVALID;
  Wnd* top = TopLevelOf(w);
  // A child draws into its top-level window's surface, so that one is brought up to date first.
  if (top && top->surfaceStale) EnsureSurface(top);
  if (!top || !top->surface) return CLR_INVALID;
  POINT off = SurfaceOffset(w);
  RECT box{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
  // x and y count from the window's own corner, frame included. Without this check a point outside
  // would return a pixel of a neighbouring or parent window.
  if (!PtInRect(&box, POINT{x, y})) return CLR_INVALID;
  return ReadPixel(top->surface, off.x + x, off.y + y);
}

BOOL HeadlessSaveScreenPng(const char* path) {
  if (!HB() || !path) return FALSE;
  return cairo_surface_write_to_png(ComposeScreen(), path) == CAIRO_STATUS_SUCCESS;
}
BOOL HeadlessSaveWindowPng(HWND h, const char* path) {
  Wnd* w = FromHandle(h);
  if (!w || !path) return FALSE;
  Wnd* top = TopLevelOf(w);
  if (top && top->surfaceStale) EnsureSurface(top);
  if (!top || !top->surface) return FALSE;
  PresentDirty();
  POINT off = SurfaceOffset(w);
  int cw = w->rect.right - w->rect.left, ch = w->rect.bottom - w->rect.top;
  if (cw <= 0 || ch <= 0) return FALSE;
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, cw, ch);
  cairo_t* cr = cairo_create(out);
  // The negative offset moves the window's corner to (0, 0): with an offset of (40, 30), surface
  // pixel (40, 30) becomes the first of the picture.
  cairo_set_source_surface(cr, top->surface, -off.x, -off.y);
  // SOURCE copies the pixels as they are instead of blending them with the new surface.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  BOOL ok = cairo_surface_write_to_png(out, path) == CAIRO_STATUS_SUCCESS;
  // Released after the write, whether it succeeded or not.
  cairo_surface_destroy(out);
  return ok;
}

HCURSOR HeadlessShownCursor() { return HB() ? g_headless->cursor : nullptr; }
RECT HeadlessCaretRect() { return HB() ? g_headless->caret : RECT{0, 0, 0, 0}; }
std::string HeadlessCompositionShown() { return HB() ? g_headless->composition : std::string(); }
void HeadlessSetTypesText(bool types) {
  if (HB()) g_headless->typesText = types;
}
int HeadlessBeepCount() { return HB() ? g_headless->beeps : 0; }

// ---- Sounds --------------------------------------------------------------------------------------------------
void MessageBeep(UINT type) {
  // A beep may be the first call of the program, so the window system is set up before the backend
  // is used.
  EnsureInit();
  if (Backend()) Backend()->Beep(type);
}
namespace {
UINT g_dblClick = 500;
}
UINT GetDoubleClickTime() { return g_dblClick; }
BOOL SetDoubleClickTime(UINT ms) {
  // Zero restores the default of 500 ms.
  g_dblClick = ms ? ms : 500;
  return TRUE;
}
