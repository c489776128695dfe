// The SDL2 desktop backend: mirrors the window manager's top-level windows as borderless SDL
// windows, feeds desktop input back into the window manager and runs the blocking wait of the
// message loop. See sdl_backend.h for the rules on typed text and pixels.
#include "platform/win/sdl_backend.h"

#include <SDL.h>
#include <cairo.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/gbk.h"
#include "platform/gdi/gdi.h"
#include "platform/win/backend.h"
#include "platform/win/sdl_composecache.h"
#include "platform/win/sdl_eventclock.h"
#include "platform/win/sdl_fcitx.h"
#include "platform/win/sdl_imekeyqueue.h"
#include "platform/win/sdl_keyboard.h"
#include "platform/win/xerrors.h"
#include "platform/win/xfocus.h"
#include "platform/win/winuser.h"
#include "platform/win/xselection.h"
#include "platform/win/xkeyevent.h"
#include "platform/win/xshape.h"

namespace win {

namespace {

class SdlBackend;
// The running backend (set by Init, cleared by Shutdown); the clipboard helpers and
// SdlWorkArea go through it. Only the UI thread touches it.
SdlBackend* g_sdl = nullptr;

// How long after a window was mapped a focus gain of its own is taken for the mapping's. A
// loaded desktop (the X server busy with other programs' drawing) reports the gain seconds
// late; a gain taken for the mapping's by mistake costs nothing, since a click into the
// window activates it all the same.
constexpr Uint64 kMappingFocusMs = 10000;

struct TopWindow {
  SDL_Window* window = nullptr;
  Uint32 id = 0;
  RECT rect{0, 0, 0, 0};  // window manager's screen rectangle
  bool visible = false;
  bool minimized = false;  // minimised on the desktop on the window manager's behalf
  SdlWindowTraits traits;
  std::string titleUtf8;
  bool shaped = false;      // a shape is set on the desktop window
  std::vector<RECT> shape;  // that shape
};

bool IsEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// An environment variable as it was, to be put back after a change.
class EnvironmentSave {
 public:
  explicit EnvironmentSave(const char* name) : name_(name) {
    if (const char* v = getenv(name)) value_ = v;
  }
  void Restore() const {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> value_;
};

// Whether asking for the session message bus could find one: an address named in the
// environment, the user's bus socket, or the launcher that finds (or starts) the bus of an X
// display. Without any of them the bus library still forks the program to run the launcher it
// looks for, only to fail.
bool SessionBusCanBeFound() {
  if (const char* address = getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) return true;
  struct stat st {};
  if (const char* runtime = getenv("XDG_RUNTIME_DIR"); runtime && *runtime) {
    const std::string socket = std::string(runtime) + "/bus";
    if (stat(socket.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return true;
  }
  if (access("/usr/bin/dbus-launch", X_OK) == 0) return true;
  const char* path = getenv("PATH");
  for (const char* p = path; p && *p;) {
    const char* end = strchr(p, ':');
    const std::string dir(p, end ? end - p : strlen(p));
    if (!dir.empty() && access((dir + "/dbus-launch").c_str(), X_OK) == 0) return true;
    if (!end) break;
    p = end + 1;
  }
  return false;
}

class SdlBackend final : public WinBackend {
 public:
  const char* Name() const override { return "sdl"; }

  bool Init() override {
    if (initialised_) return true;
    // Ctrl+C in the terminal ends the program as usual; the window manager decides when the
    // program quits, never SDL.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Input methods draw their own candidate windows at the caret; the composition comes to
    // the program (SDL_TEXTEDITING), whole however long it grows, and is shown at the caret.
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // A click on an inactive window both activates it and reaches it, as on the original platform.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The mouse is captured only when the program asks for it (SetCapture).
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // The pixels are drawn here and only copied to the desktop: a window's pixels go to the
    // desktop as they are (shared-memory images on X) instead of through a renderer, which would
    // load the graphics driver (a software one on a virtual display, a large part of a second)
    // for the first window.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SDL looks for the session bus as it starts (input methods, the screen saver). When there
    // is none to be found it is named as one that is not there, so that the search fails at
    // once instead of forking the program, a copy of every page it then writes included; the
    // environment is put back for the programs started later.
    const bool bNoBus = !SessionBusCanBeFound();
    const char* pBusBefore = getenv("DBUS_SESSION_BUS_ADDRESS");  // unset, or empty
    const bool bBusWasSet = pBusBefore != nullptr;
    if (bNoBus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/no-session-bus", 1);
    // The compose table of the desktop's input method, parsed once and then read from the
    // user's cache (see sdl_composecache.h); named only while SDL opens the input method.
    const std::string composeCache = SdlComposeCacheFolder(geteuid() == 0);
    if (!composeCache.empty()) setenv("XCOMPOSECACHE", composeCache.c_str(), 1);
    // fcitx is asked here, without SDL's wait (sdl_fcitx.h): SDL is kept from asking it too,
    // and from falling back on IBus, by naming no input method of its own while it starts.
    const char* pDriver = getenv("SDL_VIDEODRIVER");
    const char* pDisplay = getenv("DISPLAY");
    const bool bOwnFcitx = !bNoBus && SdlFcitx::Wanted() && pDisplay && *pDisplay &&
                           (!pDriver || !*pDriver || strcmp(pDriver, "x11") == 0);
    EnvironmentSave imModule("SDL_IM_MODULE"), ibusAddress("IBUS_ADDRESS");
    if (bOwnFcitx) {
      setenv("SDL_IM_MODULE", "none", 1);
      setenv("IBUS_ADDRESS", "unix:path=/nonexistent/no-ibus", 1);
    }
    const bool bOpened = OpenDesktop();
    imModule.Restore();
    ibusAddress.Restore();
    if (!composeCache.empty()) unsetenv("XCOMPOSECACHE");
    if (bNoBus && bBusWasSet) setenv("DBUS_SESSION_BUS_ADDRESS", "", 1);
    if (bNoBus && !bBusWasSet) unsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bOpened) return false;
    if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
      InstallXErrorLog();
      UseDefaultXVisual();
    }
    if (SDL_GetNumVideoDisplays() < 1) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    wakeEvent_ = SDL_RegisterEvents(1);
    if (wakeEvent_ == static_cast<Uint32>(-1)) {
      SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
      return false;
    }
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_EventState(SDL_DROPBEGIN, SDL_ENABLE);
    SDL_EventState(SDL_DROPCOMPLETE, SDL_ENABLE);
    // The desktop's own events are queued (and dropped in Handle) only so that the watch sees
    // when SDL got each key: a key press queued long after shows an input method's late answer.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // They also tell the user's key presses from those SDL makes up.
    if (strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) keyboard_.UseDesktopEvents();
    SDL_AddEventWatch(&SdlBackend::WatchQueued, this);
    // Text input runs while a window that takes text has the keyboard (UpdateTextInput).
    SDL_StopTextInput();
    textInput_ = false;
    if (bOwnFcitx && strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
      fcitx_ = std::make_unique<SdlFcitx>([this] { Wake(); });
      fcitxAsked_ = true;
      fcitx_->Start(program_invocation_short_name);
    }
    ReadDisplay();
    initialised_ = true;
    g_sdl = this;
    return true;
  }

  void Shutdown() override {
    if (!initialised_) return;
    for (auto& [hwnd, top] : tops_) {
      if (top.window) SDL_DestroyWindow(top.window);
    }
    tops_.clear();
    byId_.clear();
    FreeCustomCursor();
    for (auto& [id, c] : systemCursors_) SDL_FreeCursor(c);
    systemCursors_.clear();
    SDL_StopTextInput();
    textInput_ = false;
    composition_.clear();
    fcitx_.reset();
    fcitxAsked_ = false;
    imeKeys_ = SdlImeKeyQueue();
    fcitxRect_ = SDL_Rect{0, 0, 0, 0};
    SDL_DelEventWatch(&SdlBackend::WatchQueued, this);
    CloseXClipboardReader();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    // With nothing else of SDL in use, end it completely (its session-bus connection too).
    if (SDL_WasInit(0) == 0) SDL_Quit();
    initialised_ = false;
    wakeEvent_ = static_cast<Uint32>(-1);
    if (g_sdl == this) g_sdl = nullptr;
  }

  ~SdlBackend() override { Shutdown(); }

  // ---- Screen ----------------------------------------------------------------------------------
  SIZE ScreenSize() override { return SIZE{screen_.w, screen_.h}; }
  // Printable keys type through text input only while it runs; in a window without text
  // fields (a message box) the keys type their own characters, so that N answers 否(N).
  bool TypesText() const override { return textInput_; }

  RECT WorkArea() override {
    RECT r{usable_.x - screen_.x, usable_.y - screen_.y, usable_.x - screen_.x + usable_.w,
           usable_.y - screen_.y + usable_.h};
    if (IsEmpty(r)) r = RECT{0, 0, screen_.w, screen_.h};
    return r;
  }

  // ---- Top-levels -------------------------------------------------------------------------------
  void TopLevelCreated(HWND hwnd) override { tops_[hwnd]; }

  void TopLevelDestroyed(HWND hwnd) override {
    auto it = tops_.find(hwnd);
    if (it == tops_.end()) return;
    bool refocus = false;
    if (it->second.window) {
      refocus = SDL_GetKeyboardFocus() == it->second.window;
      // The program's last window on the screen had the keyboard: it goes back to the other
      // program's window it came from.
      if (refocus && focusFrom_ != 0 && !ShowsOtherWindow(hwnd)) XGiveKeyboardFocus(it->second.window, focusFrom_);
      remapped_.erase(it->second.window);
      byId_.erase(it->second.id);
      SDL_DestroyWindow(it->second.window);
    }
    tops_.erase(it);
    if (dropTarget_ == hwnd) dropTarget_ = nullptr;
    if (pendingDeactivate_ == hwnd) pendingDeactivate_ = nullptr;
    if (refocus) RefocusActive(hwnd);
  }

  // Whether a window of the program other than `gone` is on the screen and can take the
  // keyboard.
  bool ShowsOtherWindow(HWND gone) const {
    for (const auto& [h, t] : tops_)
      if (h != gone && t.window && t.visible && !IsPopup(t)) return true;
    return false;
  }

  void TopLevelShown(HWND hwnd, bool visible) override {
    TopWindow& top = tops_[hwnd];
    if (!visible) {
      const bool hadFocus = top.window && SDL_GetKeyboardFocus() == top.window;
      // As when the window goes (TopLevelDestroyed).
      if (hadFocus && focusFrom_ != 0 && !ShowsOtherWindow(hwnd)) XGiveKeyboardFocus(top.window, focusFrom_);
      if (top.window) SDL_HideWindow(top.window);
      top.visible = false;
      if (hadFocus) RefocusActive(hwnd);
      return;
    }
    if (!top.window && !CreateDesktopWindow(hwnd, top)) return;
    top.visible = true;
    ShowDesktopWindow(hwnd, top);
    if (Minimizable(hwnd, top)) {
      SDL_MinimizeWindow(top.window);
      top.minimized = true;
      return;
    }
    PresentAll(hwnd, top);
  }

  void TopLevelMoved(HWND hwnd, const RECT& screenRect) override {
    TopWindow& top = tops_[hwnd];
    const bool sized = (top.rect.right - top.rect.left) != (screenRect.right - screenRect.left) ||
                       (top.rect.bottom - top.rect.top) != (screenRect.bottom - screenRect.top);
    top.rect = screenRect;
    if (!top.window) return;
    // A minimised window of the window manager is minimised on the desktop too, where its
    // task bar entry can bring it back; its (icon) rectangle is not shown.
    if (Minimizable(hwnd, top)) {
      if (!top.minimized && top.visible) SDL_MinimizeWindow(top.window);
      top.minimized = top.visible;
      return;
    }
    if (top.minimized) {
      top.minimized = false;
      SDL_RestoreWindow(top.window);
    }
    SDL_SetWindowPosition(top.window, screen_.x + screenRect.left, screen_.y + screenRect.top);
    if (sized) {
      SDL_SetWindowSize(top.window, Width(screenRect), Height(screenRect));
      // The desktop raises a window of fixed size that SDL resizes (it moves it again for
      // desktops that apply new size hints late): what the window manager stacks above it
      // comes back above it, and the keyboard stays with the active window.
      if (top.visible && RaiseAbove(hwnd, false)) RefocusActive(nullptr);
      if (top.visible) PresentAll(hwnd, top);
    }
    if (hwnd == caretTop_) ApplyTextInputRect();
  }

  void ZOrderChanged() override {
    // Menus and tooltips are never raised here: SDL raises a window by activating it, which on
    // X11 hands it the keyboard focus, and a menu that takes the focus deactivates the frame
    // that opened it (which ends the menu at once). A popup is mapped above everything when it
    // is shown; RaiseAbove maps again what stands above a window that was raised. Frames are
    // left to the desktop.
    for (HWND h : TopLevelsInZOrder()) {
      auto it = tops_.find(h);
      if (it == tops_.end() || !it->second.window || !it->second.visible) continue;
      UpdateTopmost(h, it->second);
    }
  }

  void TopLevelTitle(HWND hwnd, LPCSTR gbkTitle) override {
    TopWindow& top = tops_[hwnd];
    top.titleUtf8 = GbkToUtf8(gbkTitle);
    if (top.window) SDL_SetWindowTitle(top.window, top.titleUtf8.c_str());
  }

  void TopLevelActivated(HWND hwnd) override {
    auto it = tops_.find(hwnd);
    if (it == tops_.end() || !it->second.window || !it->second.visible) return;
    TopWindow& top = it->second;
    if (IsPopup(top)) return;
    if (SDL_GetKeyboardFocus() == top.window) return;  // already the desktop's active window
    SDL_RaiseWindow(top.window);
    // Raising asks the desktop window manager for the focus; without one nothing would move it.
    SDL_SetWindowInputFocus(top.window);
    if (RaiseAbove(hwnd, false)) SDL_SetWindowInputFocus(top.window);
  }

  // What the window manager stacks above a raised window (the windows it owns, the dialog of a
  // window it owns, open menus) is mapped again above it, bottom-most first, so that the
  // desktop stacks them as the window manager does: a window owned by an owned window stays
  // above its owner's owner, and a palette of another owner that lies below stays below.
  // Without a window manager mapping a window gives it the focus: the caller gives it back,
  // and the remapped window's gain is no activation. True when a window was mapped again.
  bool RaiseAbove(HWND raised, bool withItself) {
    bool above = false, remapped = false;
    for (HWND h : TopLevelsInZOrder()) {  // the bottom-most first
      if (h == raised) above = true;
      if (!above || (h == raised && !withItself)) continue;
      auto it = tops_.find(h);
      if (it == tops_.end() || !it->second.window || !it->second.visible) continue;
      SDL_HideWindow(it->second.window);
      SDL_ShowWindow(it->second.window);
      PresentAll(h, it->second);
      MappedWithoutFocus(it->second.window);
      remapped = true;
    }
    return remapped;
  }

  void TopLevelShapeChanged(HWND hwnd) override {
    auto it = tops_.find(hwnd);
    if (it == tops_.end() || !it->second.window) return;
    ApplyOpacity(hwnd, it->second);
    ApplyShape(hwnd, it->second);
    UpdateTopmost(hwnd, it->second);
  }

  void Present(HWND hwnd, const RECT& dirty) override {
    auto it = tops_.find(hwnd);
    if (it == tops_.end() || !it->second.window || !it->second.visible) return;
    PresentRect(hwnd, it->second, dirty);
  }

  // ---- Cursor, caret, capture --------------------------------------------------------------------------
  void SetCursor(HCURSOR cursor, bool visible) override {
    SDL_ShowCursor(visible && cursor ? SDL_ENABLE : SDL_DISABLE);
    if (!cursor || cursor == currentCursor_) return;
    currentCursor_ = cursor;
    if (SDL_Cursor* sys = SystemCursorFor(cursor)) {
      SDL_SetCursor(sys);
      FreeCustomCursor();
      return;
    }
    SdlCursorImage img;
    SDL_Cursor* made = nullptr;
    if (SdlCursorPixels(cursor, &img)) {
      SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(img.argb.data(), img.width, img.height, 32,
                                                          img.width * 4, SDL_PIXELFORMAT_ARGB8888);
      if (s) {
        made = SDL_CreateColorCursor(s, img.hotX, img.hotY);
        SDL_FreeSurface(s);
      }
    }
    if (!made) {
      // Unreadable cursor: fall back to the arrow rather than keeping a stale shape.
      if (SDL_Cursor* arrow = SystemCursor(SDL_SYSTEM_CURSOR_ARROW)) SDL_SetCursor(arrow);
      FreeCustomCursor();
      return;
    }
    SDL_SetCursor(made);
    FreeCustomCursor();
    customCursor_ = made;
  }

  void WarpPointer(POINT screen) override {
    SDL_WarpMouseGlobal(screen_.x + screen.x, screen_.y + screen.y);
  }

  void CaretMoved(HWND hwnd, const RECT& screenRect) override {
    const HWND oldTop = caretTop_;
    const RECT oldRect = caretRect_;
    caretRect_ = screenRect;
    HWND root = hwnd ? GetAncestor(hwnd, GA_ROOT) : nullptr;
    caretTop_ = root ? root : hwnd;
    ApplyTextInputRect();
    // The composition follows the caret; while the caret is hidden (a selection that typing
    // replaces) it stays where the caret was last.
    if (IsEmpty(caretRect_)) return;
    compositionAt_ = caretRect_;
    compositionAtTop_ = caretTop_;
    if (!composition_.empty() && (oldTop != caretTop_ || oldRect.left != caretRect_.left ||
                                  oldRect.top != caretRect_.top || oldRect.bottom != caretRect_.bottom))
      RefreshComposition();
  }

  void ShowComposition(const std::string& gbk) override {
    if (gbk == composition_) return;
    composition_ = gbk;
    RefreshComposition();
  }

  void CaptureChanged(bool captured) override { SDL_CaptureMouse(captured ? SDL_TRUE : SDL_FALSE); }

  // ---- Event loop ---------------------------------------------------------------------------------------
  ULONGLONG Now() override { return SDL_GetTicks64(); }

  // The message loop treats false as "nothing can ever arrive" (GetMessage fails), so a wait
  // that merely timed out answers true: the timers it waited for are due. False only when SDL
  // cannot wait at all.
  bool Pump(DWORD timeoutMs) override {
    if (!initialised_) return false;
    bool ok = true;
    SDL_Event e;
    UpdateTextInput();
    // Held letters are typed when they expire, and keys the input method never answered are
    // handled, even if nothing else arrives.
    for (const Uint64 deadline : {keyboard_.Deadline(), imeKeys_.Deadline()}) {
      if (!deadline) continue;
      const Uint64 now = SDL_GetTicks64();
      const DWORD left = deadline > now ? static_cast<DWORD>(deadline - now) : 1;
      if (timeoutMs == INFINITE || timeoutMs > left) timeoutMs = left;
    }
    if (timeoutMs != 0) {
      if (timeoutMs == INFINITE) {
        if (SDL_WaitEvent(&e)) {
          Handle(e);
        } else {
          ok = false;
        }
      } else if (SDL_WaitEventTimeout(&e, static_cast<int>(timeoutMs > INT_MAX ? INT_MAX : timeoutMs))) {
        Handle(e);
      }
    }
    while (SDL_PollEvent(&e)) Handle(e);
    TakeInputMethodEvents();
    FinishBatch();
    return ok;
  }

  void Wake() override {
    const Uint32 type = wakeEvent_.load();
    if (type == static_cast<Uint32>(-1)) return;
    // One pending wake event is enough; more would only flood the queue.
    if (wakePending_.exchange(true)) return;
    SDL_Event e{};
    e.type = type;
    if (SDL_PushEvent(&e) != 1) wakePending_ = false;
  }

  // ---- Clipboard -------------------------------------------------------------------------------------------
  bool SetClipboard(const std::string& utf8) {
    if (SDL_SetClipboardText(utf8.c_str()) != 0) return false;
    // SDL may keep its claim of the clipboard in its buffer of requests to the desktop; sent
    // now, a reader on another connection (this program's own paste among them) finds it.
    SDL_PumpEvents();
    return true;
  }
  SystemTextRead GetClipboard(std::string* utf8) {
    utf8->clear();
    // On X the selection is read here, completely: SDL's own reading gives up on texts that
    // come in pieces (an incremental transfer) and reports them as no text at all. SDL still
    // answers for its own clipboard window while the reader waits.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) return ReadXClipboardUtf8(utf8, [] { SDL_PumpEvents(); });
    if (!SDL_HasClipboardText()) return SystemTextRead::kNone;
    char* text = SDL_GetClipboardText();
    if (!text) return SystemTextRead::kNone;
    utf8->assign(text);
    SDL_free(text);
    return SystemTextRead::kText;
  }

 private:
  // Connects to the desktop the environment names. SDL would otherwise settle for its
  // off-screen driver when the X server cannot be reached, and the program would run with no
  // window anyone can see. An X server refuses connections for a moment while it starts over
  // after its last client left, so a refused connection is tried again for a few seconds
  // before the program is told there is no desktop.
  static bool OpenDesktop() {
    if (!getenv("SDL_VIDEODRIVER")) {
      std::string drivers;
      if (const char* d = getenv("DISPLAY"); d && *d) drivers = "x11";
      if (const char* w = getenv("WAYLAND_DISPLAY"); w && *w) drivers += drivers.empty() ? "wayland" : ",wayland";
      if (!drivers.empty()) SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
    for (int attempt = 0;; ++attempt) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0) return true;
      if (attempt == kDesktopAttempts - 1) break;
      SDL_Delay(kDesktopRetryMs);
    }
    const char* d = getenv("DISPLAY");
    fprintf(stderr, "cannot open the display %s: %s\n", d && *d ? d : "(none)", SDL_GetError());
    return false;
  }
  static constexpr int kDesktopAttempts = 30;
  static constexpr Uint32 kDesktopRetryMs = 100;

  static int Width(const RECT& r) { return r.right - r.left > 0 ? r.right - r.left : 1; }
  static int Height(const RECT& r) { return r.bottom - r.top > 0 ? r.bottom - r.top : 1; }

  void ReadDisplay() {
    SDL_Rect b{0, 0, 0, 0}, u{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &b) != 0 || b.w <= 0 || b.h <= 0) b = SDL_Rect{0, 0, 1024, 768};
    if (SDL_GetDisplayUsableBounds(0, &u) != 0 || u.w <= 0 || u.h <= 0) u = b;
    screen_ = b;
    usable_ = u;
  }

  static bool IsPopup(const TopWindow& top) {
    return top.traits.kind == SdlWindowKind::kPopupMenu || top.traits.kind == SdlWindowKind::kTooltip;
  }

  // Maps a desktop window. A menu or tooltip that the desktop gives the keyboard focus (SDL
  // activates what it raises, and without a desktop window manager nothing returns the focus
  // when the window goes) gives it straight back to the window that had it, so the frame keeps
  // its keyboard and stays active while its menu is open.
  // A window the window manager made active before it was on the desktop (a dialog activated
  // as it is shown) gets the keyboard once it is there.
  void ShowDesktopWindow(HWND hwnd, TopWindow& top) {
    SDL_Window* had = SDL_GetKeyboardFocus();
    // The keyboard is with another program: the window that has it gets it back when this
    // program's last window goes (TopLevelDestroyed).
    if (had == nullptr) {
      if (const unsigned long focus = XKeyboardFocusOutside(top.window)) focusFrom_ = focus;
    }
    SDL_ShowWindow(top.window);
    if (IsPopup(top)) {
      if (had && had != top.window && OwnsFocusable(had)) SDL_SetWindowInputFocus(had);
      return;
    }
    HWND active = GetActiveWindow();
    HWND root = active ? GetAncestor(active, GA_ROOT) : nullptr;
    if ((root ? root : active) == hwnd) {
      if (had != top.window) SDL_SetWindowInputFocus(top.window);
      return;
    }
    // Any other window (a floating palette shown without activation, a bar on the desktop for
    // a moment) leaves the keyboard with the active window. Without a desktop window manager
    // SDL focuses every window it maps, and when that window went away before the desktop
    // reported the change, the keyboard reached nothing at all. The shown window's focus gain,
    // reported later, is no activation.
    if (RefocusActive(hwnd)) MappedWithoutFocus(top.window);
  }

  // A window mapped while another keeps the keyboard: without a desktop window manager SDL gave
  // it the focus, which was handed back at once; its gain, reported later, is no activation.
  void MappedWithoutFocus(SDL_Window* w) { remapped_[w] = SDL_GetTicks64() + kMappingFocusMs; }

  // Whether a focus gain of `w` is the late report of its mapping (it is forgotten then). A
  // desktop that does not focus what it maps never reports one; the mark runs out.
  bool FocusGainOfMapping(SDL_Window* w) {
    const Uint64 now = SDL_GetTicks64();
    for (auto it = remapped_.begin(); it != remapped_.end();)
      it = it->second < now ? remapped_.erase(it) : std::next(it);
    return remapped_.erase(w) != 0;
  }

  bool OwnsFocusable(SDL_Window* w) const {
    for (const auto& [h, t] : tops_) {
      if (t.window == w) return t.visible && !IsPopup(t);
    }
    return false;
  }

  // A window that had the desktop's keyboard focus went away (a menu, a dialog that ended):
  // the focus goes to the window manager's active window, or, without a desktop window
  // manager, the keyboard would reach nothing. While `gone` itself is still the active window,
  // TopLevelActivated hands the focus on when the window manager activates the next one.
  // True when the focus was handed on.
  bool RefocusActive(HWND gone) {
    HWND active = GetActiveWindow();
    HWND root = active ? GetAncestor(active, GA_ROOT) : nullptr;
    if (!root) root = active;
    if (!root || root == gone) return false;
    auto it = tops_.find(root);
    if (it == tops_.end() || !it->second.window || !it->second.visible || IsPopup(it->second)) return false;
    SDL_SetWindowInputFocus(it->second.window);
    return true;
  }

  static bool Minimizable(HWND hwnd, const TopWindow& top) {
    return top.traits.kind == SdlWindowKind::kNormal && IsIconic(hwnd);
  }

  bool CreateDesktopWindow(HWND hwnd, TopWindow& top) {
    const DWORD style = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_STYLE));
    const DWORD exStyle = static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE));
    HWND owner = GetWindow(hwnd, GW_OWNER);
    char cls[64] = {0};
    GetClassNameA(hwnd, cls, sizeof(cls));
    top.traits = SdlClassifyWindow(style, exStyle, owner != nullptr, cls);
    if (IsEmpty(top.rect)) GetWindowRect(hwnd, &top.rect);
    if (top.titleUtf8.empty()) {
      char title[512] = {0};
      GetWindowTextA(hwnd, title, sizeof(title));
      top.titleUtf8 = GbkToUtf8(title);
    }
    top.window = SDL_CreateWindow(top.titleUtf8.c_str(), screen_.x + top.rect.left, screen_.y + top.rect.top,
                                  Width(top.rect), Height(top.rect), SdlWindowFlags(top.traits));
    if (!top.window) {
      // The window stays off the desktop: say why, or a program without a window leaves no trace.
      fprintf(stderr, "taverix: no desktop window for \"%s\": %s\n", top.titleUtf8.c_str(), SDL_GetError());
      return false;
    }
    // The window's pixels are asked for while it is hidden: to give them, SDL may make the
    // desktop window anew, and a window made anew while shown is mapped again, which without a
    // desktop window manager hands it the keyboard.
    SDL_GetWindowSurface(top.window);
    top.id = SDL_GetWindowID(top.window);
    byId_[top.id] = hwnd;
    // Owned windows stay above their owner on the desktop (dialogs, floating palettes).
    if (owner && top.traits.kind != SdlWindowKind::kPopupMenu && top.traits.kind != SdlWindowKind::kTooltip) {
      auto o = tops_.find(GetAncestor(owner, GA_ROOT) ? GetAncestor(owner, GA_ROOT) : owner);
      if (o != tops_.end() && o->second.window) SDL_SetWindowModalFor(top.window, o->second.window);
    }
    ApplyOpacity(hwnd, top);
    // A region given before the window reached the desktop shapes it from its first showing.
    ApplyShape(hwnd, top);
    return true;
  }

  void ApplyOpacity(HWND hwnd, TopWindow& top) {
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    float opacity = 1.0f;
    if (GetLayeredAttributes(hwnd, &key, &alpha, &flags) && (flags & LWA_ALPHA)) opacity = alpha / 255.0f;
    SDL_SetWindowOpacity(top.window, opacity);  // fails quietly where the desktop cannot blend
  }

  // The window region and a colour key (which follows the pixels: set again at each present)
  // shape the desktop window as they shape the window on the virtual screen.
  void ApplyShape(HWND hwnd, TopWindow& top) {
    std::vector<RECT> shape;
    bool shaped = false;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    if (GetWindowRgn(hwnd, rgn) != ERROR) {
      shaped = true;
      const DWORD size = GetRegionData(rgn, 0, nullptr);
      std::vector<unsigned char> bytes(size);
      auto* data = reinterpret_cast<RGNDATA*>(bytes.data());
      if (size >= sizeof(RGNDATAHEADER) && GetRegionData(rgn, size, data) == size) {
        const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
        shape.assign(rects, rects + data->rdh.nCount);
      }
    }
    DeleteObject(rgn);
    if (ColorKeyOf(hwnd).has_value()) {
      cairo_surface_t* cs = TopLevelSurface(hwnd);
      if (cs && cairo_surface_status(cs) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(cs);
        std::vector<RECT> runs =
            OpaqueRuns(cairo_image_surface_get_data(cs), cairo_image_surface_get_width(cs),
                       cairo_image_surface_get_height(cs), cairo_image_surface_get_stride(cs), *ColorKeyOf(hwnd));
        shape = shaped ? IntersectRects(shape, runs) : std::move(runs);
        shaped = true;
      }
    }
    auto same = [](const std::vector<RECT>& a, const std::vector<RECT>& b) {
      return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](const RECT& r, const RECT& t) {
               return r.left == t.left && r.top == t.top && r.right == t.right && r.bottom == t.bottom;
             });
    };
    if (shaped == top.shaped && (!shaped || same(shape, top.shape))) return;
    if (!SetXWindowShape(top.window, shaped ? &shape : nullptr)) return;
    top.shaped = shaped;
    top.shape = std::move(shape);
    // What the new holes uncover is shown again by the windows beneath.
    for (auto& [other, below] : tops_) {
      if (other == hwnd || !below.window || !below.visible) continue;
      RECT overlap{std::max(top.rect.left, below.rect.left), std::max(top.rect.top, below.rect.top),
                   std::min(top.rect.right, below.rect.right), std::min(top.rect.bottom, below.rect.bottom)};
      if (IsEmpty(overlap)) continue;
      PresentRect(other, below,
                  RECT{overlap.left - below.rect.left, overlap.top - below.rect.top, overlap.right - below.rect.left,
                       overlap.bottom - below.rect.top});
    }
  }

  static std::optional<COLORREF> ColorKeyOf(HWND hwnd) {
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD flags = 0;
    if (GetLayeredAttributes(hwnd, &key, &alpha, &flags) && (flags & LWA_COLORKEY)) return key;
    return std::nullopt;
  }

  void UpdateTopmost(HWND hwnd, TopWindow& top) {
    const bool topmost = (static_cast<DWORD>(GetWindowLongA(hwnd, GWL_EXSTYLE)) & WS_EX_TOPMOST) != 0;
    if (topmost != top.traits.topmost) {
      top.traits.topmost = topmost;
      SDL_SetWindowAlwaysOnTop(top.window, topmost ? SDL_TRUE : SDL_FALSE);
    }
  }

  void PresentAll(HWND hwnd, TopWindow& top) { PresentRect(hwnd, top, RECT{0, 0, INT_MAX / 2, INT_MAX / 2}); }

  // ---- The composition at the caret ----------------------------------------------------------------
  // The input method's composition is drawn over the window's pixels at the caret, as a line
  // of text on white with a frame and an underline, the input method's cursor in it; the
  // window's own pixels come back where it stood.
  void RefreshComposition() {
    const RECT old = compositionRect_;
    const HWND oldTop = compositionTop_;
    compositionRect_ = RECT{0, 0, 0, 0};
    compositionTop_ = nullptr;
    if (!IsEmpty(old)) {
      auto it = tops_.find(oldTop);
      if (it != tops_.end() && it->second.window && it->second.visible) {
        const RECT& r = it->second.rect;
        PresentRect(oldTop, it->second,
                    RECT{old.left - r.left, old.top - r.top, old.right - r.left, old.bottom - r.top});
      }
    }
    DrawComposition();
  }

  void DrawComposition() {
    if (composition_.empty() || IsEmpty(compositionAt_)) return;
    auto it = tops_.find(compositionAtTop_);
    if (it == tops_.end() || !it->second.window || !it->second.visible) return;
    TopWindow& top = it->second;
    SDL_Surface* target = SDL_GetWindowSurface(top.window);
    if (!target) return;
    const int height = std::max(16, Height(compositionAt_));
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    ReleaseDC(nullptr, screen);
    if (!dc) return;
    HFONT font = CreateFontA(-(height - 2), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, "宋体");
    HGDIOBJ oldFont = SelectObject(dc, font);
    SIZE size{0, 0};
    GetTextExtentPoint32A(dc, composition_.data(), (int)composition_.size(), &size);
    const int w = size.cx + 6, h = std::max<int>(height, size.cy) + 4;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = w;
    bmi.bmiHeader.biHeight = -h;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(dc, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (bitmap && bits) {
      HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
      RECT all{0, 0, w, h};
      FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
      FrameRect(dc, &all, (HBRUSH)GetStockObject(GRAY_BRUSH));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, RGB(0, 0, 0));
      TextOutA(dc, 3, 2, composition_.data(), (int)composition_.size());
      RECT underline{3, h - 3, w - 3, h - 2};
      FillRect(dc, &underline, (HBRUSH)GetStockObject(BLACK_BRUSH));
      GdiFlush();
      SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(bits, w, h, 32, w * 4, SDL_PIXELFORMAT_XRGB8888);
      if (src) {
        // At the caret, kept inside the window.
        int x = compositionAt_.left - top.rect.left, y = compositionAt_.top - top.rect.top;
        x = std::max(0, std::min(x, target->w - w));
        y = std::max(0, std::min(y, target->h - h));
        SDL_Rect d{x, y, w, h};
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(src, nullptr, target, &d);
        SDL_UpdateWindowSurfaceRects(top.window, &d, 1);
        SDL_FreeSurface(src);
        compositionRect_ = RECT{top.rect.left + x, top.rect.top + y, top.rect.left + x + w, top.rect.top + y + h};
        compositionTop_ = compositionAtTop_;
      }
      SelectObject(dc, oldBitmap);
    }
    if (bitmap) DeleteObject(bitmap);
    SelectObject(dc, oldFont);
    DeleteObject(font);
    DeleteDC(dc);
  }

  // Text input runs while the window with the keyboard takes text; in a window without text
  // fields keys are keys (the input method would take a letter that chooses a button).
  void UpdateTextInput() {
    const HWND focus = GetFocus();
    if (focus == textInputFocus_ && focus) return;
    textInputFocus_ = focus;
    const bool want = FocusTakesText();
    if (want == textInput_) return;
    textInput_ = want;
    if (want) {
      SDL_StartTextInput();
      ApplyTextInputRect();
    } else {
      SDL_StopTextInput();
      if (fcitx_) fcitx_->Reset();
      keyboard_.EndComposition();
    }
  }

  // What the input method said since the last batch: its answers let the held keys go on (or
  // drop those it took), and its words and composition come between them where it sent them.
  void TakeInputMethodEvents() {
    if (!fcitx_) return;
    for (const SdlFcitx::Event& ev : fcitx_->Take()) {
      switch (ev.kind) {
        case SdlFcitx::Event::kReady: break;
        case SdlFcitx::Event::kGone:
          fcitxAsked_ = false;
          imeKeys_.AnswerAll();
          break;
        case SdlFcitx::Event::kAnswer: imeKeys_.Answer(ev.id, ev.taken); break;
        case SdlFcitx::Event::kCommit:
          HandleHeldKeys();
          keyboard_.InputMethodText(ev.utf8);
          break;
        case SdlFcitx::Event::kComposition:
          HandleHeldKeys();
          keyboard_.InputMethodComposition(ev.utf8, ev.cursor < 0 ? 0 : ev.cursor);
          break;
      }
      HandleHeldKeys();
    }
    HandleHeldKeys();
  }

  void HandleHeldKeys() {
    for (const SdlImeKeyQueue::Held& held : imeKeys_.Ready(SDL_GetTicks64())) Dispatch(held.Event());
  }

  void PresentRect(HWND hwnd, TopWindow& top, const RECT& dirty) {
    cairo_surface_t* cs = TopLevelSurface(hwnd);
    if (!cs || cairo_surface_status(cs) != CAIRO_STATUS_SUCCESS) return;
    cairo_surface_flush(cs);
    unsigned char* data = cairo_image_surface_get_data(cs);
    const int w = cairo_image_surface_get_width(cs);
    const int h = cairo_image_surface_get_height(cs);
    const int stride = cairo_image_surface_get_stride(cs);
    if (!data || w <= 0 || h <= 0) return;
    SDL_Surface* target = SDL_GetWindowSurface(top.window);
    if (!target) return;
    // Cairo's RGB24 is a 32-bit word 0x00RRGGBB per pixel, SDL's XRGB8888.
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormatFrom(data, w, h, 32, stride, SDL_PIXELFORMAT_XRGB8888);
    if (!src) return;
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
    if (target->w == w && target->h == h) {
      SDL_Rect r{dirty.left < 0 ? 0 : dirty.left, dirty.top < 0 ? 0 : dirty.top, 0, 0};
      r.w = (dirty.right > w ? w : dirty.right) - r.x;
      r.h = (dirty.bottom > h ? h : dirty.bottom) - r.y;
      if (r.w > 0 && r.h > 0) {
        SDL_Rect d = r;
        SDL_BlitSurface(src, &r, target, &d);
        SDL_UpdateWindowSurfaceRects(top.window, &r, 1);
      }
    } else {
      // The desktop gave a surface of another size (scaled desktop, or a resize still under
      // way): show the whole picture scaled into it.
      SDL_BlitScaled(src, nullptr, target, nullptr);
      SDL_UpdateWindowSurface(top.window);
    }
    SDL_FreeSurface(src);
    if (ColorKeyOf(hwnd).has_value()) ApplyShape(hwnd, top);
    // The window's pixels came over the composition: it is drawn again.
    if (hwnd == compositionAtTop_ && !composition_.empty()) DrawComposition();
  }

  HWND HwndOf(Uint32 windowId) const {
    auto it = byId_.find(windowId);
    return it == byId_.end() ? nullptr : it->second;
  }

  // A point local to a desktop window → the window manager's screen coordinates. The window
  // manager's own rectangle is used, so points always agree with its hit testing.
  POINT ToScreen(HWND hwnd, int x, int y) const {
    auto it = tops_.find(hwnd);
    if (it == tops_.end()) return POINT{x, y};
    return POINT{it->second.rect.left + x, it->second.rect.top + y};
  }

  void ApplyTextInputRect() {
    if (IsEmpty(caretRect_)) return;
    SDL_Window* focus = SDL_GetKeyboardFocus();
    const TopWindow* ref = nullptr;
    for (const auto& [h, t] : tops_) {
      if (focus && t.window == focus) ref = &t;
    }
    if (!ref) {
      auto it = tops_.find(caretTop_);
      if (it != tops_.end()) ref = &it->second;
    }
    if (!ref) return;
    SDL_Rect r{caretRect_.left - ref->rect.left, caretRect_.top - ref->rect.top, Width(caretRect_),
               Height(caretRect_)};
    SDL_SetTextInputRect(&r);
    if (fcitx_ && ref->window) {
      // The input method places its candidates on the desktop's screen.
      int x = 0, y = 0;
      SDL_GetWindowPosition(ref->window, &x, &y);
      const SDL_Rect screen{x + r.x, y + r.y, r.w, r.h};
      if (screen.x != fcitxRect_.x || screen.y != fcitxRect_.y || screen.w != fcitxRect_.w || screen.h != fcitxRect_.h) {
        fcitxRect_ = screen;
        fcitx_->CursorRect(screen.x, screen.y, screen.w, screen.h);
      }
    }
  }

  static int SdlButton(Uint8 b) {
    switch (b) {
      case SDL_BUTTON_LEFT: return kButtonLeft;
      case SDL_BUTTON_RIGHT: return kButtonRight;
      case SDL_BUTTON_MIDDLE: return kButtonMiddle;
      case SDL_BUTTON_X1: return kButtonX1;
      case SDL_BUTTON_X2: return kButtonX2;
      default: return -1;
    }
  }

  bool Handle(const SDL_Event& e) {
    if (e.type == wakeEvent_.load()) {
      wakePending_ = false;
      return true;
    }
    if (fcitx_) {
      // A desktop key typed into text goes to the input method; it and what follows it wait
      // for the answer.
      XKeyFields key;
      const bool ask = fcitxAsked_ && textInput_ && !imeKeys_.Unanswered() && ReadXKeyEvent(e, &key);
      uint32_t id = 0;
      if (imeKeys_.Add(e, ask, SDL_GetTicks64(), &id)) {
        if (ask)
          fcitx_->Key(id, static_cast<uint32_t>(key.keysym), key.keycode, key.state, key.release,
                      static_cast<uint32_t>(key.time));
        return false;
      }
    }
    return Dispatch(e);
  }

  bool Dispatch(const SDL_Event& e) {
    if (e.type == SDL_TEXTEDITING_EXT) {
      const bool any = keyboard_.Handle(e, SDL_GetTicks64());
      SDL_free(e.editExt.text);
      return any;
    }
    if (e.type != SDL_MOUSEBUTTONDOWN) {
      const bool any = keyboard_.Handle(e, SDL_GetTicks64());
      if (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT || e.type == SDL_TEXTEDITING)
        return any;
    }
    if (e.type == SDL_SYSWMEVENT) {
      buttonServerTime_.reset();
      if (unsigned long serverTime = 0; XButtonEventTime(e, &serverTime)) buttonServerTime_ = serverTime;
    }
    switch (e.type) {
      case SDL_MOUSEMOTION: {
        HWND h = HwndOf(e.motion.windowID);
        if (!h) return false;
        mouseLeft_ = false;
        lastMouse_ = ToScreen(h, e.motion.x, e.motion.y);
        InjectMouseMove(lastMouse_);
        return true;
      }
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // What was typed before the press reaches the windows first.
        if (e.type == SDL_MOUSEBUTTONDOWN) {
          keyboard_.Handle(e, SDL_GetTicks64());
          keyboard_.Release();
        }
        HWND h = HwndOf(e.button.windowID);
        int b = SdlButton(e.button.button);
        if (!h || b < 0) return false;
        mouseLeft_ = false;
        lastMouse_ = ToScreen(h, e.button.x, e.button.y);
        // When the button went down or up, not when the program came to read it.
        const std::optional<unsigned long> serverTime = buttonServerTime_;
        buttonServerTime_.reset();
        const DWORD time =
            serverTime ? buttonClock_.TimeOf((DWORD)*serverTime, e.button.timestamp) : (DWORD)e.button.timestamp;
        InjectMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, lastMouse_, time);
        return true;
      }
      case SDL_MOUSEWHEEL: {
        HWND h = HwndOf(e.wheel.windowID);
        if (!h) return false;
        const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        POINT pt = ToScreen(h, e.wheel.mouseX, e.wheel.mouseY);
        bool any = false;
        if (int dy = wheelY_.Feed(e.wheel.preciseY * flip)) {
          InjectMouseWheel(dy, false, pt);
          any = true;
        }
        if (int dx = wheelX_.Feed(e.wheel.preciseX * flip)) {
          InjectMouseWheel(dx, true, pt);
          any = true;
        }
        return any;
      }
      case SDL_SYSWMEVENT:
        return false;
      case SDL_DROPBEGIN:
        dropTarget_ = HwndOf(e.drop.windowID);
        dropPaths_.clear();
        return false;
      case SDL_DROPFILE: {
        if (e.drop.file) {
          if (!dropTarget_) dropTarget_ = HwndOf(e.drop.windowID);
          dropPaths_.push_back(Utf8ToGbk(std::string_view(e.drop.file)));
          SDL_free(e.drop.file);
        }
        return false;
      }
      case SDL_DROPTEXT:
        if (e.drop.file) SDL_free(e.drop.file);
        return false;
      case SDL_DROPCOMPLETE: {
        HWND target = dropTarget_ ? dropTarget_ : HwndOf(e.drop.windowID);
        std::vector<std::string> paths;
        paths.swap(dropPaths_);
        dropTarget_ = nullptr;
        if (!target || paths.empty()) return false;
        // The pointer relative to the target's desktop window, placed at the window manager's
        // rectangle (the desktop may have put the window elsewhere).
        int gx = 0, gy = 0, wx = 0, wy = 0;
        SDL_GetGlobalMouseState(&gx, &gy);
        POINT pt{gx - screen_.x, gy - screen_.y};
        auto it = tops_.find(target);
        if (it != tops_.end() && it->second.window) {
          SDL_GetWindowPosition(it->second.window, &wx, &wy);
          pt = ToScreen(target, gx - wx, gy - wy);
        }
        InjectFilesDropped(target, pt, paths);
        return true;
      }
      case SDL_WINDOWEVENT:
        return HandleWindowEvent(e.window);
      case SDL_DISPLAYEVENT: {
        SDL_Rect old = screen_;
        ReadDisplay();
        if (old.w != screen_.w || old.h != screen_.h) {
          InjectScreenSize(SIZE{screen_.w, screen_.h});
          return true;
        }
        return false;
      }
      default:
        return false;
    }
  }

  bool HandleWindowEvent(const SDL_WindowEvent& w) {
    HWND h = HwndOf(w.windowID);
    if (!h) return false;
    TopWindow& top = tops_[h];
    if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) keyboard_.FocusGained(w.timestamp);
    // The input method follows the desktop's keyboard focus, whichever window of the program has it.
    if (fcitx_ && (w.event == SDL_WINDOWEVENT_FOCUS_GAINED || w.event == SDL_WINDOWEVENT_FOCUS_LOST)) {
      fcitx_->Focus(w.event == SDL_WINDOWEVENT_FOCUS_GAINED);
      if (w.event == SDL_WINDOWEVENT_FOCUS_GAINED) fcitxRect_ = SDL_Rect{0, 0, 0, 0};
    }
    switch (w.event) {
      case SDL_WINDOWEVENT_EXPOSED:
        if (top.visible) PresentAll(h, top);
        return false;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        if (top.visible) PresentAll(h, top);
        return false;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        // A menu or tooltip that got the focus anyway (a desktop that focuses what is mapped)
        // is never activated: the frame that opened it stays the active window, and the keys
        // reach the window manager whichever desktop window has them.
        if (IsPopup(top)) {
          pendingDeactivate_ = nullptr;
          return false;
        }
        if (FocusGainOfMapping(top.window)) return false;
        // Deactivation of the window that had the focus is dropped when the focus only moved
        // between windows of the program; the window manager switches activation itself.
        pendingDeactivate_ = nullptr;
        // Another program may have switched the lock keys while it had the keyboard.
        {
          const SDL_Keymod mods = SDL_GetModState();
          InjectLockStates((mods & KMOD_CAPS) != 0, (mods & KMOD_NUM) != 0, (mods & KMOD_SCROLL) != 0);
        }
        InjectActivate(h, true);
        ApplyTextInputRect();
        return true;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        if (IsPopup(top)) return false;
        // Held letters belong to the window they were typed into.
        keyboard_.Release();
        pendingDeactivate_ = h;
        return false;
      case SDL_WINDOWEVENT_CLOSE:
        InjectCloseRequest(h);
        return true;
      case SDL_WINDOWEVENT_LEAVE:
        mouseLeft_ = true;
        return false;
      case SDL_WINDOWEVENT_ENTER:
        mouseLeft_ = false;
        return false;
      case SDL_WINDOWEVENT_MINIMIZED:
        if (!top.minimized && top.traits.kind == SdlWindowKind::kNormal) {
          // Minimised from the desktop (task bar, key of the desktop): tell the window manager.
          top.minimized = true;
          PostMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0);
          return true;
        }
        return false;
      case SDL_WINDOWEVENT_RESTORED:
        if (top.minimized) {
          // The desktop brought back a minimised window (its task bar entry).
          top.minimized = false;
          PostMessageA(h, WM_SYSCOMMAND, SC_RESTORE, 0);
          return true;
        }
        return false;
      default:
        return false;
    }
  }

  // Sees every event as SDL queues it (on the UI thread; only the wake event comes from
  // others), before the backend handles it.
  static int WatchQueued(void* self, SDL_Event* e) {
    auto* backend = static_cast<SdlBackend*>(self);
    if (e->type == backend->wakeEvent_.load()) return 0;
    // SDL asks the input method itself only when this backend does not.
    if (!backend->fcitx_) backend->keyboard_.Queued(*e, SDL_GetTicks64());
    return 0;
  }

  void FinishBatch() {
    keyboard_.FinishBatch(SDL_GetTicks64());
    if (pendingDeactivate_) {
      HWND h = pendingDeactivate_;
      pendingDeactivate_ = nullptr;
      if (tops_.count(h)) InjectActivate(h, false);
    }
    if (mouseLeft_ && !SDL_GetMouseFocus()) {
      mouseLeft_ = false;
      // The cursor is where the desktop has it now, outside the program's windows, so that a
      // window asking for the cursor position (an auto-hiding bar) sees that it went away.
      int gx = 0, gy = 0;
      SDL_GetGlobalMouseState(&gx, &gy);
      const POINT pt{gx - screen_.x, gy - screen_.y};
      if (pt.x != lastMouse_.x || pt.y != lastMouse_.y) {
        lastMouse_ = pt;
        InjectMouseMove(pt);
      }
      InjectMouseLeftScreen();
    }
  }

  // ---- Cursors -------------------------------------------------------------------------------------
  SDL_Cursor* SystemCursor(SDL_SystemCursor id) {
    auto it = systemCursors_.find(id);
    if (it != systemCursors_.end()) return it->second;
    SDL_Cursor* c = SDL_CreateSystemCursor(id);
    if (c) systemCursors_[id] = c;
    return c;
  }

  SDL_Cursor* SystemCursorFor(HCURSOR cursor) {
    static const struct {
      LPCSTR id;
      SDL_SystemCursor sdl;
    } kMap[] = {
        {IDC_ARROW, SDL_SYSTEM_CURSOR_ARROW},       {IDC_IBEAM, SDL_SYSTEM_CURSOR_IBEAM},
        {IDC_WAIT, SDL_SYSTEM_CURSOR_WAIT},         {IDC_CROSS, SDL_SYSTEM_CURSOR_CROSSHAIR},
        {IDC_SIZENWSE, SDL_SYSTEM_CURSOR_SIZENWSE}, {IDC_SIZENESW, SDL_SYSTEM_CURSOR_SIZENESW},
        {IDC_SIZEWE, SDL_SYSTEM_CURSOR_SIZEWE},     {IDC_SIZENS, SDL_SYSTEM_CURSOR_SIZENS},
        {IDC_SIZEALL, SDL_SYSTEM_CURSOR_SIZEALL},   {IDC_SIZE, SDL_SYSTEM_CURSOR_SIZEALL},
        {IDC_NO, SDL_SYSTEM_CURSOR_NO},             {IDC_HAND, SDL_SYSTEM_CURSOR_HAND},
        {IDC_APPSTARTING, SDL_SYSTEM_CURSOR_WAITARROW},
    };
    for (const auto& m : kMap) {
      if (LoadCursorA(nullptr, m.id) == cursor) return SystemCursor(m.sdl);
    }
    return nullptr;
  }

  void FreeCustomCursor() {
    if (customCursor_) {
      SDL_FreeCursor(customCursor_);
      customCursor_ = nullptr;
    }
  }

  bool initialised_ = false;
  std::atomic<Uint32> wakeEvent_{static_cast<Uint32>(-1)};
  std::atomic<bool> wakePending_{false};
  SDL_Rect screen_{0, 0, 1024, 768};
  SDL_Rect usable_{0, 0, 1024, 768};
  std::map<HWND, TopWindow> tops_;
  std::map<Uint32, HWND> byId_;
  // Input state.
  SdlKeyboard keyboard_;
  // fcitx, asked without waiting (null when the desktop has another input method, or none),
  // whether keys are asked about (not once it has gone), the keys and clicks that wait for its
  // answers, and the caret it was told of last.
  std::unique_ptr<SdlFcitx> fcitx_;
  bool fcitxAsked_ = false;
  SdlImeKeyQueue imeKeys_;
  SDL_Rect fcitxRect_{0, 0, 0, 0};
  bool textInput_ = false;  // SDL's text input runs (the window with the keyboard takes text)
  HWND textInputFocus_ = nullptr;
  // The desktop's stamp of its button event SDL queued last, until the button event SDL makes
  // of it comes (or the desktop's next event).
  std::optional<unsigned long> buttonServerTime_;
  SdlEventClock buttonClock_;
  POINT lastMouse_{0, 0};
  bool mouseLeft_ = false;
  // The other program's X window that had the keyboard when this program last took it (0: none).
  unsigned long focusFrom_ = 0;
  HWND pendingDeactivate_ = nullptr;
  // Windows mapped without activation, with the time until which a focus gain of theirs is
  // taken for the mapping's (the desktop reports focus changes late, and not always in the
  // order they were made).
  std::map<SDL_Window*, Uint64> remapped_;
  SdlWheelAccumulator wheelX_, wheelY_;
  // The composition shown at the caret (GBK) and where it was drawn last (screen).
  std::string composition_;
  RECT compositionRect_{0, 0, 0, 0};
  HWND compositionTop_ = nullptr;
  // Where it is shown: at the caret, or where the caret was last.
  RECT compositionAt_{0, 0, 0, 0};
  HWND compositionAtTop_ = nullptr;
  HWND dropTarget_ = nullptr;
  std::vector<std::string> dropPaths_;
  // Caret (input-method position).
  RECT caretRect_{0, 0, 0, 0};
  HWND caretTop_ = nullptr;
  // Cursors.
  HCURSOR currentCursor_ = nullptr;
  SDL_Cursor* customCursor_ = nullptr;
  std::map<int, SDL_Cursor*> systemCursors_;
};

WinBackend* MakeSdlBackend() { return new SdlBackend(); }

// Registered under "sdl" when the library is loaded; the window system's start-up picks it.
const bool g_sdlRegistered = [] {
  RegisterBackendFactory("sdl", &MakeSdlBackend);
  return true;
}();

}  // namespace

WinBackend* CreateSdlBackend() { return MakeSdlBackend(); }

bool SdlBackendActive() { return g_sdl != nullptr; }

bool SdlSetClipboardUtf8(const std::string& utf8) { return g_sdl && g_sdl->SetClipboard(utf8); }

SystemTextRead SdlReadClipboardUtf8(std::string* utf8) {
  if (!utf8) return SystemTextRead::kNone;
  utf8->clear();
  return g_sdl ? g_sdl->GetClipboard(utf8) : SystemTextRead::kNone;
}

bool SdlGetClipboardUtf8(std::string* utf8) {
  if (SdlReadClipboardUtf8(utf8) == SystemTextRead::kText) return true;
  if (utf8) utf8->clear();
  return false;
}

bool SdlClipboardHasText() {
  std::string text;
  return SdlReadClipboardUtf8(&text) == SystemTextRead::kText && !text.empty();
}

RECT SdlWorkArea() {
  if (g_sdl) return g_sdl->WorkArea();
  return RECT{0, 0, 0, 0};
}

}  // namespace win
