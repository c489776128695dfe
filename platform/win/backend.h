// The seam between the window manager and a display backend (the headless in-memory screen
// or the SDL2 desktop backend).
//
// The window manager owns every window, its backing pixels and all message logic. A backend
// only mirrors top-level windows on a real (or virtual) screen, shows their pixels when told,
// feeds raw input back through the Win* entry points below and provides the clock and the
// blocking wait of the message loop.
//
// Threads: everything here runs on the UI thread except WinBackend::Wake(), which any thread
// may call (PostMessage from a worker thread uses it to end a blocking wait).
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

typedef struct _cairo_surface cairo_surface_t;

namespace win {

// Mouse buttons in the injection calls.
enum MouseButton { kButtonLeft = 0, kButtonRight = 1, kButtonMiddle = 2, kButtonX1 = 3, kButtonX2 = 4 };

class WinBackend {
 public:
  virtual ~WinBackend() = default;
  virtual const char* Name() const = 0;
  // Called once by AfxInitWindowSystem; false when the backend cannot run (no display), in
  // which case the headless backend is used instead.
  virtual bool Init() = 0;
  virtual void Shutdown() {}

  // ---- Screen -------------------------------------------------------------------------------
  // Size of the virtual screen in pixels (the window manager publishes it to the graphics
  // layer and the system metrics).
  virtual SIZE ScreenSize() = 0;
  // The part of the screen that windows may cover (maximised frames, popup placement);
  // the whole screen unless the desktop reserves panels.
  virtual RECT WorkArea() {
    SIZE s = ScreenSize();
    return RECT{0, 0, s.cx, s.cy};
  }
  // True when the backend delivers typed printable characters itself as text input (a desktop
  // with input methods does); TranslateMessage then makes WM_CHAR only for control keys, so
  // no character arrives twice.
  virtual bool TypesText() const { return false; }

  // ---- Top-level windows (children are never reported) ---------------------------------------
  // A top-level window got its backing surface (created) or lost it (destroyed).
  virtual void TopLevelCreated(HWND hwnd) { (void)hwnd; }
  virtual void TopLevelDestroyed(HWND hwnd) { (void)hwnd; }
  virtual void TopLevelShown(HWND hwnd, bool visible) { (void)hwnd; (void)visible; }
  // New window rectangle in screen coordinates (the surface was resized when the size changed).
  virtual void TopLevelMoved(HWND hwnd, const RECT& screenRect) { (void)hwnd; (void)screenRect; }
  // The stacking order of visible top-levels changed; WinTopLevelsInZOrder gives it.
  virtual void ZOrderChanged() {}
  virtual void TopLevelTitle(HWND hwnd, LPCSTR gbkTitle) { (void)hwnd; (void)gbkTitle; }
  // The window was activated by the program (SetActiveWindow / SetForegroundWindow).
  virtual void TopLevelActivated(HWND hwnd) { (void)hwnd; }
  // Layered attributes or window region changed (affects how the window is composed).
  virtual void TopLevelShapeChanged(HWND hwnd) { (void)hwnd; }
  // Pixels of `dirty` (window coordinates) of the top-level's surface changed: show them.
  virtual void Present(HWND hwnd, const RECT& dirty) = 0;

  // ---- Cursor, caret, capture, sound ---------------------------------------------------------
  // The cursor to show (nullptr: none) and whether the ShowCursor counter allows showing it.
  virtual void SetCursor(HCURSOR cursor, bool visible) { (void)cursor; (void)visible; }
  // The program moved the pointer (SetCursorPos).
  virtual void WarpPointer(POINT screen) { (void)screen; }
  // The caret rectangle on the screen (input-method composition window); empty when no caret.
  virtual void CaretMoved(HWND hwnd, const RECT& screenRect) { (void)hwnd; (void)screenRect; }
  // The composition to show at the caret (GBK; empty: none). The default window procedure
  // asks for it while the window with the keyboard composes.
  virtual void ShowComposition(const std::string& gbk) { (void)gbk; }
  // Mouse capture started or ended (the backend keeps receiving the mouse outside its windows).
  virtual void CaptureChanged(bool captured) { (void)captured; }
  virtual void Beep(UINT type) { (void)type; }

  // ---- Event loop ------------------------------------------------------------------------------
  // Milliseconds of the clock that drives timers, message times, double clicks and the caret.
  virtual ULONGLONG Now() = 0;
  // Delivers pending input through the Inject* entry points, waiting at most `timeoutMs` (0:
  // do not wait, INFINITE: until something happens or Wake is called) for the first event.
  // Returns true when it delivered something or its wait simply timed out; false only when
  // waiting can never end (the headless backend with nothing scripted): the message loop then
  // fails (GetMessage returns -1) instead of hanging.
  virtual bool Pump(DWORD timeoutMs) = 0;
  // Ends a Pump that is waiting; callable from any thread.
  virtual void Wake() = 0;
};

// ---- Backend choice -------------------------------------------------------------------------------
typedef WinBackend* (*BackendFactory)();
// Registers a backend under a name ("sdl"); done from a static initialiser of the backend's source.
void RegisterBackendFactory(const char* name, BackendFactory factory);
// The backend in use (after AfxInitWindowSystem; the headless one if it was never called).
WinBackend* CurrentBackend();

// ---- Entry points a backend calls (UI thread) --------------------------------------------------------
// Mouse at a screen point; buttons are MouseButton values. The pointer position also moves.
void InjectMouseMove(POINT screen);
void InjectMouseButton(int button, bool down, POINT screen);
// The same for a press or release that happened at `time` (the backend's clock, see
// WinBackend::Now), before the program came to read it: a double click is told by when its
// clicks happened, however late a busy program reads the second.
void InjectMouseButton(int button, bool down, POINT screen, DWORD time);
// Wheel rotation in WHEEL_DELTA units (120 per notch; positive: away from the user / right).
void InjectMouseWheel(int delta, bool horizontal, POINT screen);
// The pointer left all windows of the program (no window under it any more).
void InjectMouseLeftScreen();
// Every key and button counts as up again, without messages, and no press waits for its letter
// (a backend that lost its input device, or a test driver starting afresh); toggle states stay.
void ReleaseAllKeys();
// A key went down (again, for auto-repeat) or up. vk: VK_* code; scan: set-1 scan code.
void InjectKey(UINT vk, UINT scan, bool extended, bool down);
// The desktop's lock keys are on or off (as it reports them when one of our top-levels gains
// the keyboard, after another program may have switched them): their toggle states follow,
// without messages, so that GetKeyState and the status bar's indicators tell the truth.
void InjectLockStates(bool capsLock, bool numLock, bool scrollLock);
// Text typed, already in GBK: each byte becomes a WM_CHAR (lead byte first for double bytes).
// Characters of plain key presses come from TranslateMessage (US keyboard layout), so a
// backend injects text only for what keys cannot give: input-method commits, characters of
// other layouts, dead-key compositions.
void InjectText(const char* gbk, size_t len);
// Text typed as Unicode (UTF-8). Text GBK holds is typed as InjectText types it; text with
// characters GBK lacks reaches the window with the keyboard, in its place among the other input,
// as one WM_UNICODETEXT, whose default handling asks before anything is typed.
void InjectUnicodeText(const std::string& utf8);
// The input method's composition changed (GBK; empty when it ended or was committed), its
// cursor `cursor` bytes into it: the window with the keyboard hears of it (WM_IME_* messages).
void InjectComposition(const std::string& gbk, int cursor);
// Whether the window with the keyboard takes typed text: the input method composes for it.
// Edit controls and windows outside dialogs (the document's view) do; buttons, lists of
// choices and dialogs without text fields (message boxes) take keys only.
bool FocusTakesText();
bool WindowTakesText(HWND hwnd);
// The desktop activated or deactivated one of our top-levels (click on its frame, Alt+Tab...).
void InjectActivate(HWND topLevel, bool active);
// The user asked to close the top-level (close button of the desktop's frame): WM_SYSCOMMAND SC_CLOSE.
void InjectCloseRequest(HWND topLevel);
// Files dropped from the desktop on a top-level at a screen point (paths in GBK).
void InjectFilesDropped(HWND topLevel, POINT screen, const std::vector<std::string>& paths);
// The screen size changed.
void InjectScreenSize(SIZE size);
// The backend lost the pixels of a top-level (expose): Present is called again for all of it.
void InjectExpose(HWND topLevel);

// Handler for dropped files: the drag-and-drop code installs one that builds the HDROP and
// posts WM_DROPFILES to the WS_EX_ACCEPTFILES window under the point. Returns the previous one.
typedef void (*DropFilesHandler)(HWND target, POINT screen, const std::vector<std::string>& paths);
DropFilesHandler SetDropFilesHandler(DropFilesHandler handler);

// ---- Pixels for the backend ------------------------------------------------------------------------------
// The backing surface of a top-level window (CAIRO_FORMAT_RGB24, window-sized: non-client area
// included); nullptr for anything else. Valid until the window is resized or destroyed.
cairo_surface_t* TopLevelSurface(HWND hwnd);
// How many top-level surfaces the program has made so far (each one window-sized, filled).
int TopLevelSurfacesMade();
// Visible top-levels, bottom-most first.
std::vector<HWND> TopLevelsInZOrder();
// Layered attributes of a top-level (LWA_* flags in *flags; 0 when not layered).
bool GetLayeredAttributes(HWND hwnd, COLORREF* key, BYTE* alpha, DWORD* flags);
// Composes the whole virtual screen (desktop colour, visible top-levels in z-order with their
// regions and layered attributes) into a surface owned by the window manager and returns it.
cairo_surface_t* ComposeScreen();
// The surface ComposeScreen composes into, at the screen's size, without bringing it up to date.
cairo_surface_t* ScreenCanvas();

}  // namespace win
