// Key, text, wheel and window-kind mapping of the SDL2 backend: pure functions, no display needed.
#include <SDL.h>

#include <cmath>
#include <strings.h>

#include "platform/core/gbk.h"
#include "platform/win/sdl_backend.h"
#include "platform/win/winuser.h"

namespace win {

namespace {

// One physical key. The extended flag tells apart keys that share a scan code, such as left and
// right Ctrl (both 0x1D) or Enter and the keypad's Enter (both 0x1C).
struct KeyEntry {
  SDL_Scancode sdl;
  UINT vk;
  UINT scan;
  bool extended;
};

// Physical keys: SDL scancode (USB usage) → virtual key and set-1 scan code of the same position
// on a US keyboard.
constexpr KeyEntry kSdlKeys[] = {
    {SDL_SCANCODE_A, 'A', 0x1E, false},
    {SDL_SCANCODE_B, 'B', 0x30, false},
    {SDL_SCANCODE_C, 'C', 0x2E, false},
    {SDL_SCANCODE_D, 'D', 0x20, false},
    {SDL_SCANCODE_E, 'E', 0x12, false},
    {SDL_SCANCODE_F, 'F', 0x21, false},
    {SDL_SCANCODE_G, 'G', 0x22, false},
    {SDL_SCANCODE_H, 'H', 0x23, false},
    {SDL_SCANCODE_I, 'I', 0x17, false},
    {SDL_SCANCODE_J, 'J', 0x24, false},
    {SDL_SCANCODE_K, 'K', 0x25, false},
    {SDL_SCANCODE_L, 'L', 0x26, false},
    {SDL_SCANCODE_M, 'M', 0x32, false},
    {SDL_SCANCODE_N, 'N', 0x31, false},
    {SDL_SCANCODE_O, 'O', 0x18, false},
    {SDL_SCANCODE_P, 'P', 0x19, false},
    {SDL_SCANCODE_Q, 'Q', 0x10, false},
    {SDL_SCANCODE_R, 'R', 0x13, false},
    {SDL_SCANCODE_S, 'S', 0x1F, false},
    {SDL_SCANCODE_T, 'T', 0x14, false},
    {SDL_SCANCODE_U, 'U', 0x16, false},
    {SDL_SCANCODE_V, 'V', 0x2F, false},
    {SDL_SCANCODE_W, 'W', 0x11, false},
    {SDL_SCANCODE_X, 'X', 0x2D, false},
    {SDL_SCANCODE_Y, 'Y', 0x15, false},
    {SDL_SCANCODE_Z, 'Z', 0x2C, false},
    {SDL_SCANCODE_1, '1', 0x02, false},
    {SDL_SCANCODE_2, '2', 0x03, false},
    {SDL_SCANCODE_3, '3', 0x04, false},
    {SDL_SCANCODE_4, '4', 0x05, false},
    {SDL_SCANCODE_5, '5', 0x06, false},
    {SDL_SCANCODE_6, '6', 0x07, false},
    {SDL_SCANCODE_7, '7', 0x08, false},
    {SDL_SCANCODE_8, '8', 0x09, false},
    {SDL_SCANCODE_9, '9', 0x0A, false},
    {SDL_SCANCODE_0, '0', 0x0B, false},
    {SDL_SCANCODE_RETURN, VK_RETURN, 0x1C, false},
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE, 0x01, false},
    {SDL_SCANCODE_BACKSPACE, VK_BACK, 0x0E, false},
    {SDL_SCANCODE_TAB, VK_TAB, 0x0F, false},
    {SDL_SCANCODE_SPACE, VK_SPACE, 0x39, false},
    {SDL_SCANCODE_MINUS, VK_OEM_MINUS, 0x0C, false},
    {SDL_SCANCODE_EQUALS, VK_OEM_PLUS, 0x0D, false},
    {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4, 0x1A, false},
    {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6, 0x1B, false},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5, 0x2B, false},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5, 0x2B, false},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1, 0x27, false},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7, 0x28, false},
    {SDL_SCANCODE_GRAVE, VK_OEM_3, 0x29, false},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA, 0x33, false},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD, 0x34, false},
    {SDL_SCANCODE_SLASH, VK_OEM_2, 0x35, false},
    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102, 0x56, false},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL, 0x3A, false},
    {SDL_SCANCODE_F1, VK_F1, 0x3B, false},
    {SDL_SCANCODE_F2, VK_F2, 0x3C, false},
    {SDL_SCANCODE_F3, VK_F3, 0x3D, false},
    {SDL_SCANCODE_F4, VK_F4, 0x3E, false},
    {SDL_SCANCODE_F5, VK_F5, 0x3F, false},
    {SDL_SCANCODE_F6, VK_F6, 0x40, false},
    {SDL_SCANCODE_F7, VK_F7, 0x41, false},
    {SDL_SCANCODE_F8, VK_F8, 0x42, false},
    {SDL_SCANCODE_F9, VK_F9, 0x43, false},
    {SDL_SCANCODE_F10, VK_F10, 0x44, false},
    {SDL_SCANCODE_F11, VK_F11, 0x57, false},
    {SDL_SCANCODE_F12, VK_F12, 0x58, false},
    {SDL_SCANCODE_F13, VK_F13, 0x64, false},
    {SDL_SCANCODE_F14, VK_F14, 0x65, false},
    {SDL_SCANCODE_F15, VK_F15, 0x66, false},
    {SDL_SCANCODE_F16, VK_F16, 0x67, false},
    {SDL_SCANCODE_F17, VK_F17, 0x68, false},
    {SDL_SCANCODE_F18, VK_F18, 0x69, false},
    {SDL_SCANCODE_F19, VK_F19, 0x6A, false},
    {SDL_SCANCODE_F20, VK_F20, 0x6B, false},
    {SDL_SCANCODE_F21, VK_F21, 0x6C, false},
    {SDL_SCANCODE_F22, VK_F22, 0x6D, false},
    {SDL_SCANCODE_F23, VK_F23, 0x6E, false},
    {SDL_SCANCODE_F24, VK_F24, 0x76, false},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT, 0x37, true},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL, 0x46, false},
    {SDL_SCANCODE_PAUSE, VK_PAUSE, 0x45, false},
    {SDL_SCANCODE_INSERT, VK_INSERT, 0x52, true},
    {SDL_SCANCODE_HOME, VK_HOME, 0x47, true},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR, 0x49, true},
    {SDL_SCANCODE_DELETE, VK_DELETE, 0x53, true},
    {SDL_SCANCODE_END, VK_END, 0x4F, true},
    {SDL_SCANCODE_PAGEDOWN, VK_NEXT, 0x51, true},
    {SDL_SCANCODE_RIGHT, VK_RIGHT, 0x4D, true},
    {SDL_SCANCODE_LEFT, VK_LEFT, 0x4B, true},
    {SDL_SCANCODE_DOWN, VK_DOWN, 0x50, true},
    {SDL_SCANCODE_UP, VK_UP, 0x48, true},
    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK, 0x45, true},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE, 0x35, true},
    {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY, 0x37, false},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT, 0x4A, false},
    {SDL_SCANCODE_KP_PLUS, VK_ADD, 0x4E, false},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN, 0x1C, true},
    {SDL_SCANCODE_KP_1, VK_NUMPAD1, 0x4F, false},
    {SDL_SCANCODE_KP_2, VK_NUMPAD2, 0x50, false},
    {SDL_SCANCODE_KP_3, VK_NUMPAD3, 0x51, false},
    {SDL_SCANCODE_KP_4, VK_NUMPAD4, 0x4B, false},
    {SDL_SCANCODE_KP_5, VK_NUMPAD5, 0x4C, false},
    {SDL_SCANCODE_KP_6, VK_NUMPAD6, 0x4D, false},
    {SDL_SCANCODE_KP_7, VK_NUMPAD7, 0x47, false},
    {SDL_SCANCODE_KP_8, VK_NUMPAD8, 0x48, false},
    {SDL_SCANCODE_KP_9, VK_NUMPAD9, 0x49, false},
    {SDL_SCANCODE_KP_0, VK_NUMPAD0, 0x52, false},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL, 0x53, false},
    {SDL_SCANCODE_KP_COMMA, VK_SEPARATOR, 0x7E, false},
    {SDL_SCANCODE_APPLICATION, VK_APPS, 0x5D, true},
    {SDL_SCANCODE_LCTRL, VK_CONTROL, 0x1D, false},
    {SDL_SCANCODE_RCTRL, VK_CONTROL, 0x1D, true},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT, 0x2A, false},
    {SDL_SCANCODE_RSHIFT, VK_SHIFT, 0x36, false},
    {SDL_SCANCODE_LALT, VK_MENU, 0x38, false},
    {SDL_SCANCODE_RALT, VK_MENU, 0x38, true},
    {SDL_SCANCODE_LGUI, VK_LWIN, 0x5B, true},
    {SDL_SCANCODE_RGUI, VK_RWIN, 0x5C, true},
};

// The keypad's digit keys without Num Lock: the navigation keys (not extended, which tells
// them apart from the arrow block).
struct NumpadNav {
  SDL_Scancode sdl;
  UINT vk;
};
// Only the virtual key is replaced; the scan code and flag stay those of kSdlKeys. Keypad 7
// without Num Lock is thus VK_HOME with 0x47 and not extended, while the Home key is the same pair
// with the flag set.
constexpr NumpadNav kNumpadNav[] = {
    {SDL_SCANCODE_KP_7, VK_HOME},  {SDL_SCANCODE_KP_8, VK_UP},     {SDL_SCANCODE_KP_9, VK_PRIOR},
    {SDL_SCANCODE_KP_4, VK_LEFT},  {SDL_SCANCODE_KP_5, VK_CLEAR},  {SDL_SCANCODE_KP_6, VK_RIGHT},
    {SDL_SCANCODE_KP_1, VK_END},   {SDL_SCANCODE_KP_2, VK_DOWN},   {SDL_SCANCODE_KP_3, VK_NEXT},
    {SDL_SCANCODE_KP_0, VK_INSERT}, {SDL_SCANCODE_KP_PERIOD, VK_DELETE},
};

// Punctuation characters of the layout → the OEM virtual key that types them on a US layout.
UINT OemKeyForChar(int ch) {
  // Zero means that no OEM key types the character; SdlMapKey uses it as a failed test and keeps
  // the code it has.
  switch (ch) {
    case ';': return VK_OEM_1;
    case '=': return VK_OEM_PLUS;
    case ',': return VK_OEM_COMMA;
    case '-': return VK_OEM_MINUS;
    case '.': return VK_OEM_PERIOD;
    case '/': return VK_OEM_2;
    case '`': return VK_OEM_3;
    case '[': return VK_OEM_4;
    case '\\': return VK_OEM_5;
    case ']': return VK_OEM_6;
    case '\'': return VK_OEM_7;
    default: return 0;
  }
}

bool IsKeypad(int scancode) {
  // SDL numbers these keys in one run, from divide (84) to period (99). The keypad comma lies
  // outside it and is not counted here.
  return scancode >= SDL_SCANCODE_KP_DIVIDE && scancode <= SDL_SCANCODE_KP_PERIOD;
}

}  // namespace

// Works in three steps, where a later one may replace the virtual key: the key's position, then
// Num Lock for the keypad, then the layout's character. The scan code and the extended flag come
// from the position alone. On AZERTY the key in QWERTY's Q position has keycode 'a', so it becomes
// virtual key 'A' with scan code 0x10.
SdlKey SdlMapKey(int scancode, int keycode, unsigned mods) {
  SdlKey key;
  const KeyEntry* entry = nullptr;
  for (const KeyEntry& e : kSdlKeys) {
    if (e.sdl == scancode) {
      entry = &e;
      break;
    }
  }
  if (entry) {
    key.vk = entry->vk;
    key.scan = entry->scan;
    key.extended = entry->extended;
  }
  // The keypad's operators and Enter have no row in kNumpadNav, so they keep their code whatever
  // Num Lock says.
  if (IsKeypad(scancode) && !(mods & KMOD_NUM)) {
    for (const NumpadNav& n : kNumpadNav) {
      if (n.sdl == scancode) key.vk = n.vk;
    }
  }
  // The layout decides letters, digits and punctuation (AZERTY's A is where QWERTY has Q);
  // keys whose layout character is something else keep their positional code.
  if (!IsKeypad(scancode) && keycode > 0 && keycode < 0x80) {
    // SDL gives letters in lower case, while their virtual keys are the capitals' codes: 'q'
    // (0x71) becomes 0x51. Space, Tab, Enter, Escape and Backspace also lie below 0x80 but match
    // no branch, and so does the '&' that AZERTY has on its 1 key, which therefore stays '1'.
    if (keycode >= 'a' && keycode <= 'z') {
      key.vk = static_cast<UINT>(keycode - 'a' + 'A');
    } else if (keycode >= '0' && keycode <= '9') {
      key.vk = static_cast<UINT>(keycode);
    } else if (UINT oem = OemKeyForChar(keycode)) {
      key.vk = oem;
    }
  }
  return key;
}

bool SdlTextAllowed(unsigned mods) {
  if (mods & KMOD_CTRL) return false;
  // Only the left Alt stops text. The right one is AltGr on many layouts and is needed to type
  // characters such as '@' or '€'.
  if (mods & KMOD_LALT) return false;
  if (mods & KMOD_GUI) return false;
  return true;
}

std::string SdlTextToGbk(const char* utf8) {
  // A string_view must not be built from a null pointer, so null counts as empty text.
  if (!utf8) return std::string();
  return Utf8ToGbk(std::string_view(utf8));
}

// Adds up fractions of a notch and returns whole ones in units of WHEEL_DELTA. Turns of 0.5 and
// 0.75 give 0 and then 120, with 0.25 kept in rest_ for the next call.
int SdlWheelAccumulator::Feed(float precise) {
  // A NaN added to rest_ would stay there and spoil the turns after it.
  if (!std::isfinite(precise)) return 0;
  // A change of direction drops what was left over from the other way.
  if ((precise > 0 && rest_ < 0) || (precise < 0 && rest_ > 0)) rest_ = 0;
  rest_ += precise;
  // Rounds toward zero, so both directions behave alike: -1.5 gives -1 and leaves -0.5, where
  // rounding down would give -2.
  float notches = std::trunc(rest_);
  // Guard against absurd values from broken drivers: the delta must fit a WORD's signed half.
  if (notches > 273) notches = 273;
  if (notches < -273) notches = -273;
  rest_ -= notches;
  // Only a clamped turn can leave a whole notch or more: 300 gives 273 and leaves 27. That rest is
  // dropped, or it would come out as scrolling on a later small turn.
  if (std::fabs(rest_) >= 1) rest_ = 0;
  return static_cast<int>(notches) * WHEEL_DELTA;
}

void SdlKeyPresses::FocusGained(unsigned ticks) {
  // Until this is set, focusAt_ holds no real focus time and Pass does not compare against it.
  focusSeen_ = true;
  focusAt_ = ticks;
}

// Tells whether an SDL key event should reach the program, with down_ holding the keys whose press
// was let through. When a window gains the keyboard, SDL makes up presses for modifiers already
// held; those are refused here. A refused press leaves down_ unset, so its release is refused as
// well and the program sees neither half.
bool SdlKeyPresses::Pass(int scancode, bool down, unsigned ticks) {
  const bool fromDesktop = afterDesktopKey_;
  // A desktop key event vouches for one SDL key event only, so the mark is used up here whichever
  // way the call ends.
  afterDesktopKey_ = false;
  // A key outside the table cannot be tracked, so its presses and releases all pass.
  if (scancode < 0 || scancode >= kKeys) return true;
  if (!down) {
    const bool wasDown = down_[scancode];
    down_[scancode] = false;
    return wasDown;
  }
  // SDL numbers the left and right Ctrl, Shift, Alt and GUI keys in one run; the mode key lies
  // outside it and is tested by itself.
  const bool modifier =
      (scancode >= SDL_SCANCODE_LCTRL && scancode <= SDL_SCANCODE_RGUI) || scancode == SDL_SCANCODE_MODE;
  // Repeats of a key already down are passed on as they come.
  if (modifier && !down_[scancode]) {
    // Where the desktop's events are seen, a modifier press without one before it is made up.
    // Elsewhere only time can tell: after a focus at 1000, presses at 1000 and 1001 are refused
    // and one at 1002 passes. The unsigned difference stays right when the tick counter wraps.
    if (desktopEvents_) {
      if (!fromDesktop) return false;
    } else if (focusSeen_ && ticks - focusAt_ <= 1) {
      // The state SDL reads follows the focus event at once; a person's press a millisecond
      // later is a press.
      return false;
    }
  }
  down_[scancode] = true;
  return true;
}

// The first test that matches decides the kind, so the class names go before the styles: a tooltip
// is usually also an uncaptioned popup and would otherwise end up as a menu.
SdlWindowTraits SdlClassifyWindow(DWORD style, DWORD exStyle, bool owned, const char* className) {
  SdlWindowTraits t;
  t.topmost = (exStyle & WS_EX_TOPMOST) != 0;
  const char* cls = className ? className : "";
  // WS_CAPTION is two bits, one of them WS_BORDER, so the whole mask is compared; a window with
  // just a thin border has no caption.
  const bool hasCaption = (style & WS_CAPTION) == WS_CAPTION;
  if (strcasecmp(cls, "tooltips_class32") == 0) {
    t.kind = SdlWindowKind::kTooltip;
  } else if (strcmp(cls, "#32768") == 0 || strcasecmp(cls, "ComboLBox") == 0) {
    // "#32768" is the system's class for menus and ComboLBox that of a combo box's drop-down list.
    t.kind = SdlWindowKind::kPopupMenu;
  } else if ((style & WS_POPUP) && !hasCaption &&
             (owned || (exStyle & (WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE)))) {
    // Owned or tool popups without a caption are transient (menus, drop-downs, pop-up
    // palettes): the keyboard stays with the window that opened them.
    t.kind = SdlWindowKind::kPopupMenu;
  } else if (exStyle & WS_EX_TOOLWINDOW) {
    // What gets here are tool windows with a caption, or without WS_POPUP, such as floating
    // palettes.
    t.kind = SdlWindowKind::kUtility;
  }
  // An ordinary owned window, such as a dialog, gets no taskbar entry of its own unless it asks
  // for one with WS_EX_APPWINDOW.
  t.skipTaskbar = t.kind != SdlWindowKind::kNormal ||
                  (owned && !(exStyle & WS_EX_APPWINDOW)) || (exStyle & WS_EX_TOOLWINDOW);
  return t;
}

unsigned SdlWindowFlags(const SdlWindowTraits& traits) {
  // Hidden at creation, so that nothing appears on screen until the window is shown explicitly.
  // The kind adds at most one type flag, while staying on top and skipping the taskbar are added
  // independently of it.
  Uint32 flags = SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN;
  switch (traits.kind) {
    case SdlWindowKind::kNormal: break;
    case SdlWindowKind::kUtility: flags |= SDL_WINDOW_UTILITY; break;
    case SdlWindowKind::kPopupMenu: flags |= SDL_WINDOW_POPUP_MENU; break;
    case SdlWindowKind::kTooltip: flags |= SDL_WINDOW_TOOLTIP; break;
  }
  if (traits.topmost) flags |= SDL_WINDOW_ALWAYS_ON_TOP;
  if (traits.skipTaskbar) flags |= SDL_WINDOW_SKIP_TASKBAR;
  return flags;
}

}  // namespace win
