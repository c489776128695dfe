// The SDL2 desktop backend of the window manager.
//
// Every visible top-level window of the window manager (frames, dialogs, popup menus, tooltips,
// drop-down lists) becomes a borderless SDL window at its screen position; the window manager
// draws the non-client area itself and this backend only copies the pixels of its backing
// surface to the desktop. Desktop input comes back through the Inject* entry points of backend.h.
//
// Typed text. While text input runs, printable characters reach the program only through
// SDL's text input (which is also how input methods such as fcitx or ibus hand over committed
// text): the UTF-8 text is converted to GBK and every byte becomes a WM_CHAR, the lead byte
// first. Key presses are still injected as WM_KEYDOWN / WM_KEYUP, so the message loop's
// TranslateMessage must produce WM_CHAR only for keys whose character is a control character
// (Enter, Tab, Backspace, Esc, Ctrl+letter) while text input runs; otherwise an ordinary letter
// would arrive twice. Text that SDL reports
// while Ctrl, the left Alt or a Windows key is held is dropped, as such combinations produce no
// WM_CHAR on the original platform (the right Alt stays usable: it is AltGr on many layouts).
//
// Text input runs only while the window with the keyboard takes text (an edit field, the
// document's view); in a window without text fields (a message box) the input method is off and
// printable keys give their characters through TranslateMessage, so that N chooses 否(N).
//
// Input-method composition: the input method's candidate window stands at the caret (the window
// manager reports the caret's screen rectangle, CaretMoved, and the backend passes it on with
// SDL_SetTextInputRect whenever it moves or a window of the program gains the keyboard); the
// pre-edit text comes to the program (SDL_TEXTEDITING, see sdl_keyboard.h), reaches the window
// with the keyboard as its composition, and is drawn over the window's pixels at the caret.
// fcitx is asked by the backend itself, without waiting for its answers (sdl_fcitx.h): the keys
// typed meanwhile wait for them in order (sdl_imekeyqueue.h); other input methods go through SDL.
//
// Pixels: one window pixel is one pixel of the window manager's surfaces. High-DPI desktops
// scale the windows themselves; when the desktop gives a window surface of another size than the
// window manager's surface, the picture is scaled into it.
//
// This header does not include SDL; the mapping helpers take SDL's values as plain integers.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/clipboard.h"

namespace win {

class WinBackend;

// Creates the backend (the window system's start-up picks it by the name "sdl").
WinBackend* CreateSdlBackend();
// True while an SDL backend has been initialised (the display is open).
bool SdlBackendActive();

// ---- Clipboard text for the clipboard's data model -----------------------------------------------
// Put UTF-8 text on the desktop's clipboard; false when no SDL backend runs or SDL refuses.
bool SdlSetClipboardUtf8(const std::string& utf8);
// The desktop clipboard's text as UTF-8, read completely (on X, large texts come in pieces);
// kNone when there is no text or no backend, kUnavailable when another program offers text
// that cannot be had.
SystemTextRead SdlReadClipboardUtf8(std::string* utf8);
// The same, true only with the text (empty otherwise).
bool SdlGetClipboardUtf8(std::string* utf8);
bool SdlClipboardHasText();

// ---- Desktop -----------------------------------------------------------------------------------------
// Work area of the screen (screen minus panels and task bars), in the window manager's screen
// coordinates; the whole screen when the desktop does not tell; empty when no SDL backend runs.
RECT SdlWorkArea();

// ---- Keys --------------------------------------------------------------------------------------------
struct SdlKey {
  UINT vk = 0;            // VK_* code; 0 when the key has no Windows equivalent
  UINT scan = 0;          // set-1 scan code
  bool extended = false;  // the E0-prefixed keys (right Ctrl/Alt, the arrow block, keypad Enter and /)
};
// Maps an SDL key (SDL_Scancode, SDL_Keycode, SDL_Keymod bits) to the Windows key. Letters,
// digits and the punctuation keys follow the keyboard layout (the keycode) when it gives the
// plain ASCII character, otherwise the key's position; the keypad without Num Lock gives the
// navigation keys, as on the original platform. Shift, Ctrl and Alt give VK_SHIFT, VK_CONTROL
// and VK_MENU; left and right differ in the scan code and the extended flag.
SdlKey SdlMapKey(int scancode, int keycode, unsigned mods);
// Whether text input that arrives while these modifiers (SDL_Keymod bits) are held is typed text.
bool SdlTextAllowed(unsigned mods);
// UTF-8 text of SDL's text input as the GBK bytes of the WM_CHAR messages; characters GBK
// cannot hold become the replacement character.
std::string SdlTextToGbk(const char* utf8);

// ---- Mouse wheel -------------------------------------------------------------------------------------
// Turns SDL wheel movement (whole notches or the fractions of smooth-scrolling devices) into
// WHEEL_DELTA multiples: fractions are kept until they add up to a notch.
class SdlWheelAccumulator {
 public:
  // `precise`: SDL's fractional amount (positive away from the user / to the right, after
  // undoing a flipped direction). Returns the delta to inject (a multiple of 120, maybe 0).
  int Feed(float precise);
  void Reset() { rest_ = 0; }

 private:
  float rest_ = 0;
};

// ---- Key presses ------------------------------------------------------------------------------------
// Which presses and releases SDL reports are the user's. When a window of the program gains the
// keyboard, SDL reports the modifier keys the desktop holds down as pressed at that moment (it
// brings its key state up to date). Without a window manager every popup SDL shows takes the
// focus and gives it back, and the Alt still held from Alt+letter, or already let go by the
// time the state is read, comes back as a fresh press that cancels the menu Alt+letter opened.
// Such a press is no press (as on the original platform, where a window activated while Alt is
// held sees no Alt press), and the release of a key that was never passed on as pressed is
// dropped with it. On the X desktop a press is the user's when the desktop's own key event
// came just before it; SDL's made-up presses come without one, however late a busy program
// reads them. Elsewhere a modifier press stamped with the moment of a focus gain is made up.
class SdlKeyPresses {
 public:
  // The desktop's own events are seen: a press is the user's only right after one of its key
  // events (DesktopEvent).
  void UseDesktopEvents() { desktopEvents_ = true; }
  // A desktop event came; `key` when it is a key press or release.
  void DesktopEvent(bool key) { afterDesktopKey_ = key; }
  // Any other event came between.
  void OtherEvent() { afterDesktopKey_ = false; }
  // A window of the program gained the keyboard at `ticks` (SDL's event time, milliseconds).
  void FocusGained(unsigned ticks);
  // Whether the press (`down`) or release of the key (SDL_Scancode) at `ticks` is passed on.
  bool Pass(int scancode, bool down, unsigned ticks);

 private:
  static constexpr int kKeys = 512;
  bool down_[kKeys] = {};
  bool focusSeen_ = false;
  unsigned focusAt_ = 0;
  bool desktopEvents_ = false;
  bool afterDesktopKey_ = false;
};

// ---- Cursors --------------------------------------------------------------------------------------------
// A cursor's picture as straight (not premultiplied) ARGB pixels, rows top-down.
struct SdlCursorImage {
  int width = 0, height = 0;
  int hotX = 0, hotY = 0;
  std::vector<DWORD> argb;
};
// Reads a cursor (or icon): where the AND mask is set the pixel is transparent; a colour
// cursor shows its colour elsewhere (its own alpha when the colour image has any), a
// monochrome one black or white, and the inverting pixels as black. False for a bad handle.
bool SdlCursorPixels(HCURSOR cursor, SdlCursorImage* out);

// ---- Kinds of desktop windows --------------------------------------------------------------------------
enum class SdlWindowKind {
  kNormal,     // frames, dialogs, unowned borderless windows: take the keyboard focus
  kUtility,    // tool windows with a caption (floating palettes): no task bar entry
  kPopupMenu,  // menus, drop-down lists and other transient popups: never take the focus
  kTooltip,    // tooltips
};
struct SdlWindowTraits {
  SdlWindowKind kind = SdlWindowKind::kNormal;
  bool topmost = false;      // WS_EX_TOPMOST
  bool skipTaskbar = false;  // owned windows and tool windows have no task bar entry
};
// Decides how a top-level of the given styles, owner and class is shown on the desktop.
SdlWindowTraits SdlClassifyWindow(DWORD style, DWORD exStyle, bool owned, const char* className);
// The SDL_WindowFlags that show such a window (always borderless, created hidden).
unsigned SdlWindowFlags(const SdlWindowTraits& traits);

}  // namespace win
