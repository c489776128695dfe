// The SDL2 desktop backend: key mapping, typed text to GBK, wheel steps, window kinds and cursor
// pictures run everywhere; the window smoke test needs TAVERIX_TEST_SDL=1 and a display.
#include <SDL.h>

#include <gtest/gtest.h>

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/platform/win/desktop_tests.h"
#include "tests/support/platform/win/xkeyevent_push.h"
#include "platform/gdi/gdi.h"
#include "platform/win/backend.h"
#include "platform/win/sdl_backend.h"
#include "platform/win/winuser.h"

namespace sdl_backend_test {

using namespace win;

namespace {

std::string Bytes(const std::string& s) {
  std::string out;
  char buf[4];
  for (unsigned char c : s) {
    snprintf(buf, sizeof buf, "%02X", c);
    if (!out.empty()) out += ' ';
    out += buf;
  }
  return out;
}

// ---- Keys ----------------------------------------------------------------------------------------

struct KeyCase {
  const char* what;
  int scancode;
  int keycode;
  unsigned mods;
  UINT vk;
  UINT scan;
  bool extended;
};

TEST(SdlKeys, MapsKeysToVirtualKeysAndScanCodes) {
  const KeyCase cases[] = {
      {"letter", SDL_SCANCODE_A, SDLK_a, KMOD_NONE, 'A', 0x1E, false},
      {"letter with shift", SDL_SCANCODE_Z, SDLK_z, KMOD_LSHIFT, 'Z', 0x2C, false},
      {"digit", SDL_SCANCODE_7, SDLK_7, KMOD_NONE, '7', 0x08, false},
      {"zero", SDL_SCANCODE_0, SDLK_0, KMOD_NONE, '0', 0x0B, false},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_NONE, VK_F1, 0x3B, false},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, KMOD_NONE, VK_F11, 0x57, false},
      {"F24", SDL_SCANCODE_F24, SDLK_F24, KMOD_NONE, VK_F24, 0x76, false},
      {"left arrow", SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_NONE, VK_LEFT, 0x4B, true},
      {"down arrow", SDL_SCANCODE_DOWN, SDLK_DOWN, KMOD_NONE, VK_DOWN, 0x50, true},
      {"home", SDL_SCANCODE_HOME, SDLK_HOME, KMOD_NONE, VK_HOME, 0x47, true},
      {"page up", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_NONE, VK_PRIOR, 0x49, true},
      {"page down", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, KMOD_NONE, VK_NEXT, 0x51, true},
      {"insert", SDL_SCANCODE_INSERT, SDLK_INSERT, KMOD_NONE, VK_INSERT, 0x52, true},
      {"delete", SDL_SCANCODE_DELETE, SDLK_DELETE, KMOD_NONE, VK_DELETE, 0x53, true},
      {"backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_NONE, VK_BACK, 0x0E, false},
      {"tab", SDL_SCANCODE_TAB, SDLK_TAB, KMOD_NONE, VK_TAB, 0x0F, false},
      {"enter", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_NONE, VK_RETURN, 0x1C, false},
      {"keypad enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_NUM, VK_RETURN, 0x1C, true},
      {"escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_NONE, VK_ESCAPE, 0x01, false},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, KMOD_NONE, VK_SPACE, 0x39, false},
      {"left shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, VK_SHIFT, 0x2A, false},
      {"right shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, VK_SHIFT, 0x36, false},
      {"left ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, VK_CONTROL, 0x1D, false},
      {"right ctrl", SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL, VK_CONTROL, 0x1D, true},
      {"left alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, VK_MENU, 0x38, false},
      {"right alt", SDL_SCANCODE_RALT, SDLK_RALT, KMOD_RALT, VK_MENU, 0x38, true},
      {"semicolon", SDL_SCANCODE_SEMICOLON, SDLK_SEMICOLON, KMOD_NONE, VK_OEM_1, 0x27, false},
      {"comma", SDL_SCANCODE_COMMA, SDLK_COMMA, KMOD_NONE, VK_OEM_COMMA, 0x33, false},
      {"period", SDL_SCANCODE_PERIOD, SDLK_PERIOD, KMOD_NONE, VK_OEM_PERIOD, 0x34, false},
      {"slash", SDL_SCANCODE_SLASH, SDLK_SLASH, KMOD_NONE, VK_OEM_2, 0x35, false},
      {"grave", SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, KMOD_NONE, VK_OEM_3, 0x29, false},
      {"left bracket", SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_NONE, VK_OEM_4, 0x1A, false},
      {"right bracket", SDL_SCANCODE_RIGHTBRACKET, SDLK_RIGHTBRACKET, KMOD_NONE, VK_OEM_6, 0x1B, false},
      {"backslash", SDL_SCANCODE_BACKSLASH, SDLK_BACKSLASH, KMOD_NONE, VK_OEM_5, 0x2B, false},
      {"quote", SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, KMOD_NONE, VK_OEM_7, 0x28, false},
      {"minus", SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_NONE, VK_OEM_MINUS, 0x0C, false},
      {"equals", SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_NONE, VK_OEM_PLUS, 0x0D, false},
      {"keypad 7 with num lock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NUM, VK_NUMPAD7, 0x47, false},
      {"keypad 0 with num lock", SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, VK_NUMPAD0, 0x52, false},
      {"keypad point with num lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, VK_DECIMAL, 0x53, false},
      {"keypad 7 without num lock", SDL_SCANCODE_KP_7, SDLK_KP_7, KMOD_NONE, VK_HOME, 0x47, false},
      {"keypad 5 without num lock", SDL_SCANCODE_KP_5, SDLK_KP_5, KMOD_NONE, VK_CLEAR, 0x4C, false},
      {"keypad point without num lock", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NONE, VK_DELETE, 0x53, false},
      {"keypad operators ignore num lock", SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, KMOD_NONE, VK_ADD, 0x4E, false},
      {"keypad divide", SDL_SCANCODE_KP_DIVIDE, SDLK_KP_DIVIDE, KMOD_NUM, VK_DIVIDE, 0x35, true},
      {"num lock", SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR, KMOD_NONE, VK_NUMLOCK, 0x45, true},
      {"pause", SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_NONE, VK_PAUSE, 0x45, false},
      {"menu key", SDL_SCANCODE_APPLICATION, SDLK_APPLICATION, KMOD_NONE, VK_APPS, 0x5D, true},
      // The layout decides letters and punctuation, the position decides the scan code.
      {"AZERTY A sits on QWERTY's Q", SDL_SCANCODE_Q, SDLK_a, KMOD_NONE, 'A', 0x10, false},
      {"Dvorak comma sits on QWERTY's W", SDL_SCANCODE_W, SDLK_COMMA, KMOD_NONE, VK_OEM_COMMA, 0x11, false},
      {"AZERTY digit row types symbols", SDL_SCANCODE_1, SDLK_AMPERSAND, KMOD_NONE, '1', 0x02, false},
      {"non-ASCII layout character keeps the position", SDL_SCANCODE_SEMICOLON, 0xF6, KMOD_NONE, VK_OEM_1, 0x27, false},
      {"unknown key", SDL_SCANCODE_AUDIOMUTE + 40, 0, KMOD_NONE, 0, 0, false},
  };
  for (const KeyCase& c : cases) {
    SdlKey k = SdlMapKey(c.scancode, c.keycode, c.mods);
    EXPECT_EQ(k.vk, c.vk) << c.what;
    EXPECT_EQ(k.scan, c.scan) << c.what;
    EXPECT_EQ(k.extended, c.extended) << c.what;
  }
}

TEST(SdlKeys, EveryFunctionKeyHasItsOwnCode) {
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(SdlMapKey(SDL_SCANCODE_F1 + i, SDLK_F1 + i, 0).vk, UINT(VK_F1 + i)) << "F" << i + 1;
  }
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(SdlMapKey(SDL_SCANCODE_F13 + i, SDLK_F13 + i, 0).vk, UINT(VK_F13 + i)) << "F" << i + 13;
  }
  for (char c = 'a'; c <= 'z'; ++c) {
    SdlKey k = SdlMapKey(SDL_SCANCODE_A + (c - 'a'), c, 0);
    EXPECT_EQ(k.vk, UINT(c - 'a' + 'A'));
    EXPECT_NE(k.scan, 0u) << c;
  }
}

// ---- Typed text ------------------------------------------------------------------------------------

TEST(SdlText, Utf8TextBecomesGbkBytesLeadByteFirst) {
  struct {
    const char8_t* utf8;
    const char* gbkHex;
  } cases[] = {
      {u8"中", "D6 D0"},
      {u8"a中b", "61 D6 D0 62"},
      {u8"汉字", "BA BA D7 D6"},
      {u8"，", "A3 AC"},        // full-width comma from a Chinese input method
      {u8"😀", "3F"},           // outside GBK: the replacement character
      {u8"x😀y", "78 3F 79"},
      {u8"", ""},
  };
  for (const auto& c : cases) {
    const char* utf8 = reinterpret_cast<const char*>(c.utf8);
    EXPECT_EQ(Bytes(SdlTextToGbk(utf8)), c.gbkHex) << utf8;
  }
  EXPECT_EQ(SdlTextToGbk(nullptr), "");
}

TEST(SdlText, TextWithCtrlLeftAltOrWindowsKeyIsNotTyped) {
  struct {
    unsigned mods;
    bool typed;
  } cases[] = {
      {KMOD_NONE, true},  {KMOD_LSHIFT, true},  {KMOD_CAPS, true},      {KMOD_NUM, true},
      {KMOD_RALT, true},  // AltGr
      {KMOD_MODE, true},  {KMOD_LCTRL, false},  {KMOD_RCTRL, false},    {KMOD_LALT, false},
      {KMOD_LGUI, false}, {KMOD_LSHIFT | KMOD_LCTRL, false},
  };
  for (const auto& c : cases) EXPECT_EQ(SdlTextAllowed(c.mods), c.typed) << std::hex << c.mods;
}

// ---- Wheel ------------------------------------------------------------------------------------------

TEST(SdlWheel, WholeNotchesAndAccumulatedFractions) {
  SdlWheelAccumulator w;
  EXPECT_EQ(w.Feed(1.0f), 120);
  EXPECT_EQ(w.Feed(-2.0f), -240);
  EXPECT_EQ(w.Feed(0.0f), 0);
  // A touchpad reports small steps; they add up to one notch.
  EXPECT_EQ(w.Feed(0.4f), 0);
  EXPECT_EQ(w.Feed(0.4f), 0);
  EXPECT_EQ(w.Feed(0.4f), 120);
  // What was left over (0.2) is dropped when the direction turns.
  EXPECT_EQ(w.Feed(-0.9f), 0);
  EXPECT_EQ(w.Feed(-0.2f), -120);
  // Broken values neither crash nor scroll, and huge ones stay within a signed word.
  EXPECT_EQ(w.Feed(NAN), 0);
  EXPECT_EQ(w.Feed(INFINITY), 0);
  int big = w.Feed(1e9f);
  EXPECT_GT(big, 0);
  EXPECT_LE(big, 32767);
  EXPECT_EQ(big % 120, 0);
}

// ---- Key presses ------------------------------------------------------------------------------------

// One step of what SDL reports: a focus gain ('F'), a press ('D') or a release ('U') of a key at
// a time, and whether a press or release is passed on; with the desktop's events seen, also the
// desktop's key event ('X') and any other event ('O').
struct KeyStep {
  char what;
  int scancode;
  unsigned ticks;
  bool passed;
};

struct KeyPressCase {
  const char* what;
  std::vector<KeyStep> steps;
};

TEST(SdlKeyPresses, ModifierStateAtAFocusGainIsNoPress) {
  const int alt = SDL_SCANCODE_LALT, ctrl = SDL_SCANCODE_LCTRL, o = SDL_SCANCODE_O;
  const KeyPressCase cases[] = {
      {"Alt+O opens a menu whose popup takes the focus and gives it back: the Alt SDL reports "
       "at each focus gain, and its release, never reach the program",
       {{'D', alt, 100, true},
        {'D', o, 110, true},
        {'U', o, 120, true},
        {'U', alt, 125, true},
        {'F', 0, 130, false},
        {'D', alt, 130, false},
        {'U', alt, 130, false},
        {'F', 0, 131, false},
        {'D', alt, 132, false},
        {'U', alt, 140, false}}},
      {"a person's presses after a focus gain are presses",
       {{'F', 0, 100, false},
        {'D', ctrl, 150, true},
        {'D', o, 160, true},
        {'U', o, 170, true},
        {'U', ctrl, 180, true}}},
      {"a letter at the moment of a focus gain is a press (SDL only brings modifiers up to date)",
       {{'F', 0, 100, false}, {'D', o, 100, true}, {'U', o, 105, true}}},
      {"a held modifier repeats and is released once",
       {{'D', ctrl, 10, true},
        {'F', 0, 20, false},
        {'D', ctrl, 20, true},
        {'U', ctrl, 30, true},
        {'U', ctrl, 31, false}}},
      {"without any focus gain every press counts, even at time 0", {{'D', alt, 0, true}, {'U', alt, 1, true}}},
      {"a release of a key pressed before the program ran is dropped",
       {{'U', SDL_SCANCODE_RETURN, 5, false}, {'D', SDL_SCANCODE_RETURN, 6, true}}},
      {"the millisecond counter's wrap-around still finds the focus gain",
       {{'F', 0, 0xFFFFFFFFu, false}, {'D', alt, 0, false}, {'D', alt, 50, true}}},
  };
  for (const KeyPressCase& c : cases) {
    SCOPED_TRACE(c.what);
    SdlKeyPresses keys;
    int i = 0;
    for (const KeyStep& s : c.steps) {
      SCOPED_TRACE(i++);
      if (s.what == 'F')
        keys.FocusGained(s.ticks);
      else
        EXPECT_EQ(keys.Pass(s.scancode, s.what == 'D', s.ticks), s.passed);
    }
  }
}

// On the X desktop SDL's made-up presses are told by the desktop's key event missing before
// them, not by the time: a busy program reads them long after the focus gain that made them.
TEST(SdlKeyPresses, OnTheXDesktopAPressIsTheUsersOnlyAfterTheDesktopsKeyEvent) {
  const int alt = SDL_SCANCODE_LALT, ctrl = SDL_SCANCODE_LCTRL, o = SDL_SCANCODE_O;
  const KeyPressCase cases[] = {
      {"Alt+O whose menu takes the focus: SDL's Alt at the focus gain, read 40 ms later by a busy "
       "program, is no press, and the desktop's later release of it is dropped",
       {{'X', 0, 0, false},
        {'D', alt, 100, true},
        {'X', 0, 0, false},
        {'D', o, 110, true},
        {'U', o, 111, true},
        {'U', alt, 111, true},
        {'O', 0, 0, false},
        {'F', 0, 111, false},
        {'D', alt, 150, false},
        {'X', 0, 0, false},
        {'U', alt, 200, false}}},
      {"a person's Ctrl right after a focus gain is a press", {{'F', 0, 100, false}, {'X', 0, 0, false}, {'D', ctrl, 100, true}}},
      {"a desktop key event that made no key event (an input method took it) lends nothing to a "
       "made-up press after other events",
       {{'X', 0, 0, false}, {'O', 0, 0, false}, {'D', alt, 10, false}}},
      {"a desktop key event lends itself to one key event only",
       {{'X', 0, 0, false}, {'D', ctrl, 10, true}, {'D', alt, 10, false}}},
      {"letters come as they are, and a held modifier repeats",
       {{'D', o, 5, true}, {'X', 0, 0, false}, {'D', ctrl, 10, true}, {'D', ctrl, 40, true}, {'U', ctrl, 50, true}}},
  };
  for (const KeyPressCase& c : cases) {
    SCOPED_TRACE(c.what);
    SdlKeyPresses keys;
    keys.UseDesktopEvents();
    int i = 0;
    for (const KeyStep& s : c.steps) {
      SCOPED_TRACE(i++);
      if (s.what == 'F')
        keys.FocusGained(s.ticks);
      else if (s.what == 'X')
        keys.DesktopEvent(true);
      else if (s.what == 'O')
        keys.OtherEvent();
      else
        EXPECT_EQ(keys.Pass(s.scancode, s.what == 'D', s.ticks), s.passed);
    }
  }
}

// ---- Window kinds ----------------------------------------------------------------------------------------

TEST(SdlWindows, KindFollowsStyleOwnerAndClass) {
  struct {
    const char* what;
    DWORD style, exStyle;
    bool owned;
    const char* cls;
    SdlWindowKind kind;
    bool topmost, skipTaskbar;
  } cases[] = {
      {"main frame", WS_OVERLAPPEDWINDOW, 0, false, "AfxFrame", SdlWindowKind::kNormal, false, false},
      {"owned dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, true, "#32770",
       SdlWindowKind::kNormal, false, true},
      {"owned dialog on the task bar", WS_POPUP | WS_CAPTION, WS_EX_APPWINDOW, true, "#32770",
       SdlWindowKind::kNormal, false, false},
      {"menu", WS_POPUP, WS_EX_TOOLWINDOW | WS_EX_TOPMOST, false, "#32768", SdlWindowKind::kPopupMenu, true,
       true},
      {"library popup menu", WS_POPUP | WS_CLIPSIBLINGS, 0, true, "AfxWnd", SdlWindowKind::kPopupMenu, false,
       true},
      {"drop-down list", WS_POPUP | WS_BORDER, WS_EX_TOOLWINDOW, false, "ComboLBox", SdlWindowKind::kPopupMenu,
       false, true},
      {"tooltip", WS_POPUP, WS_EX_TOPMOST, true, "tooltips_class32", SdlWindowKind::kTooltip, true, true},
      {"tooltip class in another case", WS_POPUP, 0, false, "Tooltips_Class32", SdlWindowKind::kTooltip, false,
       true},
      {"floating palette", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, true, "AfxMiniFrame",
       SdlWindowKind::kUtility, false, true},
      {"unowned splash", WS_POPUP, 0, false, "Splash", SdlWindowKind::kNormal, false, false},
      {"topmost frame", WS_OVERLAPPEDWINDOW, WS_EX_TOPMOST, false, "AfxFrame", SdlWindowKind::kNormal, true,
       false},
      {"no class name", WS_OVERLAPPEDWINDOW, 0, false, nullptr, SdlWindowKind::kNormal, false, false},
  };
  for (const auto& c : cases) {
    SdlWindowTraits t = SdlClassifyWindow(c.style, c.exStyle, c.owned, c.cls);
    EXPECT_EQ(t.kind, c.kind) << c.what;
    EXPECT_EQ(t.topmost, c.topmost) << c.what;
    EXPECT_EQ(t.skipTaskbar, c.skipTaskbar) << c.what;
    Uint32 f = SdlWindowFlags(t);
    EXPECT_TRUE(f & SDL_WINDOW_BORDERLESS) << c.what;
    EXPECT_TRUE(f & SDL_WINDOW_HIDDEN) << c.what;
    EXPECT_EQ((f & SDL_WINDOW_ALWAYS_ON_TOP) != 0, c.topmost) << c.what;
    EXPECT_EQ((f & SDL_WINDOW_SKIP_TASKBAR) != 0, c.skipTaskbar) << c.what;
    EXPECT_EQ((f & SDL_WINDOW_POPUP_MENU) != 0, c.kind == SdlWindowKind::kPopupMenu) << c.what;
    EXPECT_EQ((f & SDL_WINDOW_TOOLTIP) != 0, c.kind == SdlWindowKind::kTooltip) << c.what;
    EXPECT_EQ((f & SDL_WINDOW_UTILITY) != 0, c.kind == SdlWindowKind::kUtility) << c.what;
  }
}

// ---- Cursor pictures ----------------------------------------------------------------------------------------

// A 16 x 2 monochrome cursor: one row of the four AND/XOR combinations, one row transparent.
TEST(SdlCursor, MonochromeCursorBecomesTransparentBlackAndWhite) {
  // Rows are WORD aligned: 16 pixels = 2 bytes. AND mask rows then XOR mask rows.
  // Row 0: pixels 0-3 AND=0 XOR=0 (black), 4-7 AND=0 XOR=1 (white), 8-11 AND=1 XOR=0
  // (transparent), 12-15 AND=1 XOR=1 (inverting). Row 1: all transparent.
  const BYTE bits[] = {
      0x00, 0xFF,  // AND row 0
      0xFF, 0xFF,  // AND row 1
      0x0F, 0x0F,  // XOR row 0
      0x00, 0x00,  // XOR row 1
  };
  HBITMAP mask = CreateBitmap(16, 4, 1, 1, bits);
  ASSERT_NE(mask, nullptr);
  ICONINFO ii{FALSE, 3, 1, mask, nullptr};
  HICON cur = CreateIconIndirect(&ii);
  DeleteObject(mask);
  ASSERT_NE(cur, nullptr);
  SdlCursorImage img;
  ASSERT_TRUE(SdlCursorPixels(cur, &img));
  EXPECT_EQ(img.width, 16);
  EXPECT_EQ(img.height, 2);
  EXPECT_EQ(img.hotX, 3);
  EXPECT_EQ(img.hotY, 1);
  ASSERT_EQ(img.argb.size(), 32u);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(img.argb[x], 0xFF000000u) << x;
  for (int x = 4; x < 8; ++x) EXPECT_EQ(img.argb[x], 0xFFFFFFFFu) << x;
  for (int x = 8; x < 12; ++x) EXPECT_EQ(img.argb[x] >> 24, 0u) << x;
  for (int x = 12; x < 16; ++x) EXPECT_EQ(img.argb[x], 0xFF000000u) << x;
  for (int x = 16; x < 32; ++x) EXPECT_EQ(img.argb[x] >> 24, 0u) << x;
  DestroyCursor(cur);
}

TEST(SdlCursor, ColourCursorKeepsColoursWhereTheMaskIsClear) {
  // 2 x 1 colour cursor: red at x 0 (AND clear), green at x 1 (AND set: transparent).
  const BYTE maskBits[] = {0x40, 0x00};  // pixel 1 set
  HBITMAP mask = CreateBitmap(2, 1, 1, 1, maskBits);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = 2;
  bi.bmiHeader.biHeight = -1;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  void* px = nullptr;
  HBITMAP color = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &px, nullptr, 0);
  ASSERT_NE(color, nullptr);
  ASSERT_NE(px, nullptr);
  static_cast<DWORD*>(px)[0] = 0x00FF0000;  // red, no alpha
  static_cast<DWORD*>(px)[1] = 0x0000FF00;
  GdiFlush();
  ICONINFO ii{FALSE, 0, 0, mask, color};
  HICON cur = CreateIconIndirect(&ii);
  DeleteObject(mask);
  DeleteObject(color);
  ASSERT_NE(cur, nullptr);
  SdlCursorImage img;
  ASSERT_TRUE(SdlCursorPixels(cur, &img));
  ASSERT_EQ(img.argb.size(), 2u);
  EXPECT_EQ(img.argb[0], 0xFFFF0000u);
  EXPECT_EQ(img.argb[1] >> 24, 0u);
  DestroyCursor(cur);
}

TEST(SdlCursor, BadHandleIsRefused) {
  SdlCursorImage img;
  EXPECT_FALSE(SdlCursorPixels(nullptr, &img));
  EXPECT_FALSE(SdlCursorPixels(reinterpret_cast<HCURSOR>(static_cast<uintptr_t>(0x1234)), &img));
}

// ---- Without a backend ---------------------------------------------------------------------------------------

TEST(SdlClipboard, NoBackendNoClipboard) {
  if (SdlBackendActive()) GTEST_SKIP() << "an SDL backend runs in this process";
  std::string s = "left over";
  EXPECT_FALSE(SdlGetClipboardUtf8(&s));
  EXPECT_TRUE(s.empty());
  EXPECT_FALSE(SdlSetClipboardUtf8("x"));
  EXPECT_FALSE(SdlClipboardHasText());
}

// ---- A real window (TAVERIX_TEST_SDL=1 and a display) -------------------------------------------------------------

std::vector<UINT>* g_chars = nullptr;
std::vector<UINT>* g_keys = nullptr;
struct MouseMsg {
  UINT msg;
  WPARAM wp;
  LPARAM lp;
};
std::vector<MouseMsg>* g_mouse = nullptr;

LRESULT CALLBACK RecordingProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_CHAR && g_chars) g_chars->push_back(static_cast<UINT>(wp));
  if (msg == WM_KEYDOWN && g_keys) g_keys->push_back(static_cast<UINT>(wp));
  if ((msg == WM_LBUTTONDOWN || msg == WM_LBUTTONUP || msg == WM_RBUTTONDOWN || msg == WM_MOUSEWHEEL) && g_mouse)
    g_mouse->push_back(MouseMsg{msg, wp, lp});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT rc;
    GetClientRect(hwnd, &rc);
    HBRUSH b = CreateSolidBrush(RGB(0, 128, 255));
    FillRect(dc, &rc, b);
    DeleteObject(b);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

// Runs the message loop until `done` or about two seconds have passed.
template <class F>
bool PumpUntil(F done) {
  const DWORD start = GetTickCount();
  MSG m;
  while (!done()) {
    if (GetTickCount() - start > 2000) return false;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    SDL_Delay(5);
  }
  return true;
}

// Starts the window system on the SDL backend; false (with the reason) when it cannot.
bool StartSdl(std::string* why) {
  // Without a session bus (a bare virtual display) libdbus would try to start one for SDL's
  // input-method support and leak while failing; an unreachable address keeps it from trying.
  const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS");
  if (!bus || !*bus) setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent", 1);
  setenv("TAVERIX_BACKEND", "sdl", 1);
  AfxInitWindowSystem();
  if (!CurrentBackend() || strcmp(CurrentBackend()->Name(), "sdl") != 0) {
    *why = "the window system runs on another backend (no display, or started earlier in this process)";
    return false;
  }
  return true;
}

HWND MakeRecordingWindow(const char* title) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = RecordingProc;
  wc.lpszClassName = "SdlSmokeWindow";
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  RegisterClassA(&wc);  // fails harmlessly when an earlier test registered it
  HWND hwnd = CreateWindowExA(0, "SdlSmokeWindow", title, WS_OVERLAPPEDWINDOW, 40, 30, 320, 200, nullptr, nullptr,
                              nullptr, nullptr);
  if (hwnd) {
    ShowWindow(hwnd, SW_SHOW);
    UpdateWindow(hwnd);
    SetFocus(hwnd);
  }
  return hwnd;
}

// The desktop window showing `hwnd` (the only one shown by these tests at a time).
SDL_Window* ShownSdlWindow() {
  SDL_Window* found = nullptr;
  PumpUntil([&] {
    for (Uint32 id = 1; id < 256 && !found; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) found = w;
    }
    return found != nullptr;
  });
  return found;
}

std::atomic<int> g_forks{0};

// With no session bus named, no bus socket of the user's and no bus launcher, the backend
// starts without forking the program to look for a bus, and leaves the environment as it was
// (a process of its own: the backend starts once per process).
TEST(SdlStart, WithoutASessionBusTheStartForksNothing) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const bool bLauncherInstalled = access("/usr/bin/dbus-launch", X_OK) == 0;
  EXPECT_EXIT(
      {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        setenv("XDG_RUNTIME_DIR", "/nonexistent", 1);
        setenv("PATH", "/nonexistent", 1);
        pthread_atfork([] { ++g_forks; }, nullptr, nullptr);
        setenv("TAVERIX_BACKEND", "sdl", 1);
        AfxInitWindowSystem();
        if (!CurrentBackend() || strcmp(CurrentBackend()->Name(), "sdl") != 0) ::_exit(2);
        if (getenv("DBUS_SESSION_BUS_ADDRESS") != nullptr) ::_exit(3);
        if (g_forks > 0 && !bLauncherInstalled) ::_exit(4);
        ::_exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

// The desktop's message loop waits for a timer no longer than its period: a 1 ms timer fires
// twice within a few milliseconds. One raised to 10 ms never could: each firing sets the next a
// whole period after it. The shortest gap holds on a busy machine too, where the program is
// often not running when a tick falls due and the number of ticks says nothing.
DWORD g_lastTick = 0;
DWORD g_shortestTickGap = 0xFFFFFFFF;
int g_timerTicks = 0;
void CALLBACK CountTimerTick(HWND, UINT, UINT_PTR, DWORD) {
  const DWORD now = GetTickCount();
  if (g_timerTicks++ > 0) g_shortestTickGap = std::min(g_shortestTickGap, now - g_lastTick);
  g_lastTick = now;
}

TEST(SdlTimers, AOneMillisecondTimerFiresTwiceWithinAFewMilliseconds) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  g_timerTicks = 0;
  g_shortestTickGap = 0xFFFFFFFF;
  const UINT_PTR id = SetTimer(nullptr, 0, 1, CountTimerTick);
  ASSERT_NE(id, 0u);
  const DWORD start = GetTickCount();
  MSG m;
  while (g_shortestTickGap >= 5 && GetTickCount() - start < 5000 && GetMessageA(&m, nullptr, 0, 0) > 0)
    DispatchMessageA(&m);
  KillTimer(nullptr, id);
  EXPECT_LT(g_shortestTickGap, 5u) << g_timerTicks << " ticks in " << GetTickCount() - start << " ms";
}

TEST(SdlSmoke, WindowOnTheDesktopReceivesTypedChineseAsTwoCharMessages) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  ASSERT_TRUE(SdlBackendActive());
  HWND hwnd = MakeRecordingWindow("中文窗口");
  ASSERT_NE(hwnd, nullptr);

  // The SDL window is there, where the window manager put it, with the title in UTF-8.
  SDL_Window* found = ShownSdlWindow();
  ASSERT_NE(found, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(found), reinterpret_cast<const char*>(u8"中文窗口"));
  int ww = 0, wh = 0;
  SDL_GetWindowSize(found, &ww, &wh);
  EXPECT_EQ(ww, 320);
  EXPECT_EQ(wh, 200);
  int wx = 0, wy = 0;
  SDL_GetWindowPosition(found, &wx, &wy);
  SDL_Rect display{0, 0, 0, 0};
  SDL_GetDisplayBounds(0, &display);
  EXPECT_EQ(wx - display.x, 40);
  EXPECT_EQ(wy - display.y, 30);
  // The desktop window shows what the window painted: the client area's centre is its blue.
  POINT centre{0, 0};
  RECT client;
  GetClientRect(hwnd, &client);
  centre.x = client.right / 2;
  centre.y = client.bottom / 2;
  ClientToScreen(hwnd, &centre);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  auto shownColour = [&] {
    SDL_Surface* shown = SDL_GetWindowSurface(found);
    if (!shown) return RGB(1, 2, 3);
    Uint8 r = 0, g = 0, b = 0;
    SDL_LockSurface(shown);
    const Uint8* row = static_cast<const Uint8*>(shown->pixels) + (centre.y - frame.top) * shown->pitch;
    Uint32 px = 0;
    memcpy(&px, row + (centre.x - frame.left) * shown->format->BytesPerPixel, shown->format->BytesPerPixel);
    SDL_UnlockSurface(shown);
    SDL_GetRGB(px, shown->format, &r, &g, &b);
    return RGB(r, g, b);
  };
  // Painted pixels reach the desktop when the message loop next runs.
  PumpUntil([&] { return shownColour() == RGB(0, 128, 255); });
  EXPECT_EQ(shownColour(), RGB(0, 128, 255));

  // Input method text arrives as SDL text input; each GBK byte is one WM_CHAR, lead byte first.
  std::vector<UINT> chars, keys;
  g_chars = &chars;
  g_keys = &keys;
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  e.text.windowID = SDL_GetWindowID(found);
  memcpy(e.text.text, u8"中", 4);
  ASSERT_EQ(SDL_PushEvent(&e), 1);
  EXPECT_TRUE(PumpUntil([&] { return chars.size() >= 2; }));
  ASSERT_EQ(chars.size(), 2u);
  EXPECT_EQ(chars[0], 0xD6u);
  EXPECT_EQ(chars[1], 0xD0u);

  // A worker thread's PostMessage wakes a message loop that waits for input.
  std::thread poster([hwnd] {
    SDL_Delay(50);
    PostMessageA(hwnd, WM_CHAR, 'z', 0);
  });
  MSG m;
  const DWORD start = GetTickCount();
  bool posted = false;
  while (!posted && GetMessageA(&m, nullptr, 0, 0) > 0) {
    posted = m.message == WM_CHAR && m.wParam == 'z';
    if (!posted) DispatchMessageA(&m);
  }
  poster.join();
  EXPECT_TRUE(posted);
  EXPECT_LT(GetTickCount() - start, 1500u);
  g_chars = nullptr;
  g_keys = nullptr;
  DestroyWindow(hwnd);
}

// What SDL reports for an ordinary key press on the desktop: the key, then its text. The letter
// must reach the window once, from the text; Enter, which has no text, through TranslateMessage.
TEST(SdlSmoke, OrdinaryTypingGivesEachCharacterOnce) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  HWND hwnd = MakeRecordingWindow("typing");
  ASSERT_NE(hwnd, nullptr);
  SDL_Window* win = ShownSdlWindow();
  ASSERT_NE(win, nullptr);
  std::vector<UINT> chars, keys;
  g_chars = &chars;
  g_keys = &keys;
  auto key = [&](SDL_Scancode sc, SDL_Keycode sym, bool down) {
    PushXKeyEvent(down);
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.windowID = SDL_GetWindowID(win);
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.scancode = sc;
    e.key.keysym.sym = sym;
    SDL_PushEvent(&e);
  };
  key(SDL_SCANCODE_A, SDLK_a, true);
  SDL_Event t{};
  t.type = SDL_TEXTINPUT;
  t.text.windowID = SDL_GetWindowID(win);
  strcpy(t.text.text, "a");
  SDL_PushEvent(&t);
  key(SDL_SCANCODE_A, SDLK_a, false);
  key(SDL_SCANCODE_RETURN, SDLK_RETURN, true);
  key(SDL_SCANCODE_RETURN, SDLK_RETURN, false);
  PumpUntil([&] { return keys.size() >= 2 && chars.size() >= 2; });
  // Let anything that would arrive twice arrive.
  const DWORD settle = GetTickCount();
  PumpUntil([&] { return GetTickCount() - settle > 200; });
  g_chars = nullptr;
  g_keys = nullptr;
  EXPECT_EQ(keys, (std::vector<UINT>{'A', VK_RETURN}));
  EXPECT_EQ(chars, (std::vector<UINT>{'a', '\r'}));
  DestroyWindow(hwnd);
}

// Pushes a key's press, the letter the desktop types for it (none when `text` is null) and its
// release, as the desktop reports them.
// Each key event comes after the desktop's own, as on the X desktop.
void PushKey(SDL_Window* win, SDL_Scancode sc, SDL_Keycode sym, Uint16 mod, const char* text) {
  PushXKeyEvent(true);
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = SDL_GetWindowID(win);
  e.key.state = SDL_PRESSED;
  e.key.keysym.scancode = sc;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
  if (text) {
    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = SDL_GetWindowID(win);
    strcpy(t.text.text, text);
    SDL_PushEvent(&t);
  }
  PushXKeyEvent(false);
  e.type = SDL_KEYUP;
  e.key.state = SDL_RELEASED;
  SDL_PushEvent(&e);
}

void PushAlt(SDL_Window* win, bool down) {
  PushXKeyEvent(down);
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = SDL_GetWindowID(win);
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = SDL_SCANCODE_LALT;
  e.key.keysym.sym = SDLK_LALT;
  e.key.keysym.mod = down ? KMOD_LALT : KMOD_NONE;
  SDL_PushEvent(&e);
}

// A key that a loop takes without translating it (a menu choosing its item by the letter, or
// opening on Alt+letter) takes its character with it: the letter is not typed into the window
// that gets the keyboard next. A key translated as usual still types its letter, the same
// letter included: an Alt chord, for which the desktop types nothing, must not swallow it.
TEST(SdlSmoke, AKeyTakenWithoutTranslationTypesNothing) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_SKIP() << why;
  HWND hwnd = MakeRecordingWindow("menu keys");
  ASSERT_NE(hwnd, nullptr);
  SDL_Window* win = ShownSdlWindow();
  ASSERT_NE(win, nullptr);
  const struct {
    const char* what;
    bool alt;             // the taken key is pressed with Alt held
    const char* text;     // what the desktop types for the taken key
    SDL_Scancode nextSc;  // the key typed after
    SDL_Keycode nextSym;
    const char* next;
  } cases[] = {
      {"a letter a menu takes, then another", false, "s", SDL_SCANCODE_B, SDLK_b, "b"},
      {"an Alt chord a menu takes, then its letter", true, nullptr, SDL_SCANCODE_S, SDLK_s, "s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<UINT> chars, keys;
    g_chars = &chars;
    g_keys = &keys;
    if (c.alt) PushAlt(win, true);
    PushKey(win, SDL_SCANCODE_S, SDLK_s, c.alt ? KMOD_LALT : KMOD_NONE, c.text);
    if (c.alt) PushAlt(win, false);
    // The loop of a menu: it takes the key down itself and never translates it.
    bool bTaken = false;
    const DWORD start = GetTickCount();
    MSG m;
    while (!bTaken && GetTickCount() - start < 2000 && GetMessageA(&m, nullptr, 0, 0) > 0) {
      if ((m.message == WM_KEYDOWN || m.message == WM_SYSKEYDOWN) && m.wParam == 'S') {
        bTaken = true;
        continue;
      }
      TranslateMessage(&m);
      DispatchMessageA(&m);
    }
    ASSERT_TRUE(bTaken);
    PushKey(win, c.nextSc, c.nextSym, KMOD_NONE, c.next);
    PumpUntil([&] { return chars.size() >= 1; });
    const DWORD settle = GetTickCount();
    PumpUntil([&] { return GetTickCount() - settle > 200; });
    g_chars = nullptr;
    g_keys = nullptr;
    EXPECT_EQ(chars, (std::vector<UINT>{(UINT)c.next[0]}));
  }
  DestroyWindow(hwnd);
}

// Desktop mouse events reach the window at the matching client point; a wheel notch is one
// WHEEL_DELTA, positive away from the user.
TEST(SdlSmoke, MouseButtonsAndWheelArriveAtTheClientPoint) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  HWND hwnd = MakeRecordingWindow("mouse");
  ASSERT_NE(hwnd, nullptr);
  SDL_Window* win = ShownSdlWindow();
  ASSERT_NE(win, nullptr);
  RECT frame;
  GetWindowRect(hwnd, &frame);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  // A point 30,40 inside the client area, in the desktop window's own coordinates.
  const int lx = client.x - frame.left + 30, ly = client.y - frame.top + 40;
  std::vector<MouseMsg> got;
  g_mouse = &got;
  const Uint32 id = SDL_GetWindowID(win);
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = id;
  e.motion.x = lx;
  e.motion.y = ly;
  SDL_PushEvent(&e);
  for (bool down : {true, false}) {
    e = SDL_Event{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = id;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = lx;
    e.button.y = ly;
    SDL_PushEvent(&e);
  }
  e = SDL_Event{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.windowID = id;
  e.wheel.y = -1;
  e.wheel.preciseY = -1.0f;
  e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
  e.wheel.mouseX = lx;
  e.wheel.mouseY = ly;
  SDL_PushEvent(&e);
  PumpUntil([&] { return got.size() >= 3; });
  g_mouse = nullptr;
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0].msg, UINT(WM_LBUTTONDOWN));
  EXPECT_EQ(GET_X_LPARAM(got[0].lp), 30);
  EXPECT_EQ(GET_Y_LPARAM(got[0].lp), 40);
  EXPECT_EQ(got[1].msg, UINT(WM_LBUTTONUP));
  EXPECT_EQ(got[2].msg, UINT(WM_MOUSEWHEEL));
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(got[2].wp), -WHEEL_DELTA);
  // The wheel message carries the screen point.
  EXPECT_EQ(GET_X_LPARAM(got[2].lp), client.x + 30);
  EXPECT_EQ(GET_Y_LPARAM(got[2].lp), client.y + 40);
  DestroyWindow(hwnd);
}

// A dialog shown over a frame takes the desktop's keyboard; when it ends, the keyboard goes
// back to the frame the window manager activates. Without a desktop window manager SDL gives
// every window it maps the focus and nothing gives it back, so the keyboard reached nothing.
TEST(SdlSmoke, KeyboardComesBackToTheFrameWhenADialogEnds) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  HWND frame = MakeRecordingWindow("frame");
  ASSERT_NE(frame, nullptr);
  SDL_Window* frameWin = ShownSdlWindow();
  ASSERT_NE(frameWin, nullptr);
  // The desktop reports focus changes late: let the frame's arrive before the dialog comes.
  PumpUntil([&] { return SDL_GetKeyboardFocus() == frameWin; });
  const DWORD shown = GetTickCount();
  PumpUntil([&] { return GetTickCount() - shown > 400; });
  HWND dialog = CreateWindowExA(WS_EX_DLGMODALFRAME, "SdlSmokeWindow", "dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU,
                                100, 80, 200, 120, frame, nullptr, nullptr, nullptr);
  ASSERT_NE(dialog, nullptr);
  ShowWindow(dialog, SW_SHOW);
  SetActiveWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), dialog);
  SDL_Window* dialogWin = nullptr;
  PumpUntil([&] {
    for (Uint32 id = 1; id < 256; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && w != frameWin && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN)) dialogWin = w;
    }
    return dialogWin != nullptr && SDL_GetKeyboardFocus() == dialogWin;
  });
  ASSERT_NE(dialogWin, nullptr);
  EXPECT_EQ(SDL_GetKeyboardFocus(), dialogWin);
  // Ended as a modal dialog ends: the owner is enabled and activated, the dialog destroyed.
  DestroyWindow(dialog);
  EXPECT_EQ(GetActiveWindow(), frame);
  PumpUntil([&] { return SDL_GetKeyboardFocus() == frameWin; });
  // Let the desktop settle its focus; the frame keeps it.
  const DWORD settle = GetTickCount();
  PumpUntil([&] { return GetTickCount() - settle > 400; });
  EXPECT_EQ(SDL_GetKeyboardFocus(), frameWin);
  EXPECT_EQ(GetActiveWindow(), frame);
  DestroyWindow(frame);
}

// Windows shown without being activated leave the keyboard with the active frame: a floating
// palette, and a bar put on the desktop window for a moment and destroyed before the desktop's
// events are read (as the layout is loaded at start-up). Without a desktop window manager SDL
// focused each as it mapped it, and the one that went away left the keyboard with nothing.
TEST(SdlSmoke, WindowsShownWithoutActivationLeaveTheKeyboardWithTheFrame) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  HWND frame = MakeRecordingWindow("frame");
  ASSERT_NE(frame, nullptr);
  SDL_Window* frameWin = ShownSdlWindow();
  ASSERT_NE(frameWin, nullptr);
  PumpUntil([&] { return SDL_GetKeyboardFocus() == frameWin; });
  const DWORD shown = GetTickCount();
  PumpUntil([&] { return GetTickCount() - shown > 400; });
  ASSERT_EQ(SDL_GetKeyboardFocus(), frameWin);

  HWND palette = CreateWindowExA(WS_EX_TOOLWINDOW, "SdlSmokeWindow", "palette", WS_POPUP | WS_CAPTION, 60, 250, 120, 60,
                                 frame, nullptr, nullptr, nullptr);
  ASSERT_NE(palette, nullptr);
  ShowWindow(palette, SW_SHOWNOACTIVATE);
  for (int i = 0; i < 3; ++i) {
    HWND bar = CreateWindowExA(0, "SdlSmokeWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 40, 20, GetDesktopWindow(),
                               nullptr, nullptr, nullptr);
    ASSERT_NE(bar, nullptr);
    ShowWindow(bar, SW_HIDE);
    DestroyWindow(bar);
  }
  EXPECT_EQ(GetActiveWindow(), frame);
  const DWORD settle = GetTickCount();
  PumpUntil([&] { return GetTickCount() - settle > 600; });
  EXPECT_EQ(SDL_GetKeyboardFocus(), frameWin);
  EXPECT_EQ(GetActiveWindow(), frame);
  DestroyWindow(palette);
  DestroyWindow(frame);
}

// Menus and tooltips become desktop popups that never take the keyboard; the clipboard text goes
// to the desktop as UTF-8 and comes back unchanged.
TEST(SdlSmoke, PopupsAndClipboard) {
  if (!testsupport::SdlTestsWanted()) GTEST_SKIP() << testsupport::kDesktopTestElsewhere;
  std::string why;
  if (!StartSdl(&why)) GTEST_FAIL() << why;
  HWND owner = MakeRecordingWindow("owner");
  ASSERT_NE(owner, nullptr);
  HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, "SdlSmokeWindow", "", WS_POPUP | WS_BORDER, 80, 80,
                               120, 90, owner, nullptr, nullptr, nullptr);
  ASSERT_NE(popup, nullptr);
  ShowWindow(popup, SW_SHOWNOACTIVATE);
  SDL_Window* found = nullptr;
  PumpUntil([&] {
    for (Uint32 id = 1; id < 256 && !found; ++id) {
      SDL_Window* w = SDL_GetWindowFromID(id);
      if (w && (SDL_GetWindowFlags(w) & SDL_WINDOW_SHOWN) && (SDL_GetWindowFlags(w) & SDL_WINDOW_POPUP_MENU))
        found = w;
    }
    return found != nullptr;
  });
  ASSERT_NE(found, nullptr);
  const Uint32 flags = SDL_GetWindowFlags(found);
  EXPECT_TRUE(flags & SDL_WINDOW_BORDERLESS);
  EXPECT_TRUE(flags & SDL_WINDOW_ALWAYS_ON_TOP);
  EXPECT_TRUE(flags & SDL_WINDOW_SKIP_TASKBAR);
  int w = 0, h = 0;
  SDL_GetWindowSize(found, &w, &h);
  EXPECT_EQ(w, 120);
  EXPECT_EQ(h, 90);
  // Hiding the popup hides the desktop window.
  ShowWindow(popup, SW_HIDE);
  PumpUntil([&] { return (SDL_GetWindowFlags(found) & SDL_WINDOW_SHOWN) == 0; });
  EXPECT_FALSE(SDL_GetWindowFlags(found) & SDL_WINDOW_SHOWN);
  DestroyWindow(popup);
  DestroyWindow(owner);

  const std::string text = reinterpret_cast<const char*>(u8"剪贴板 text");
  ASSERT_TRUE(SdlSetClipboardUtf8(text));
  EXPECT_TRUE(SdlClipboardHasText());
  std::string back;
  EXPECT_TRUE(SdlGetClipboardUtf8(&back));
  EXPECT_EQ(back, text);
}

}  // namespace

}  // namespace sdl_backend_test
