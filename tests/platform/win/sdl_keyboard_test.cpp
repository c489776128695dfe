// The SDL backend's keyboard and input method, fed with SDL's events as SDL queues them (no
// display): keys and committed words reach the window in the order they were typed, the
// composition reaches the window with the keyboard and is shown at the caret, and which
// windows take typed text. The window manager runs headless here: the tests are not named
// Sdl*, which run where the SDL backend has the display.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/core/msgbox.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/sdl_keyboard.h"
#include "platform/win/winuser.h"
#include "tests/support/platform/win/xkeyevent_push.h"

namespace sdl_keyboard_test {

using win::SdlKeyboard;

struct Seen {
  UINT msg;
  WPARAM wp;
  std::string composition;  // of WM_IME_COMPOSITION: the composition string then
  LONG cursor;
};
std::vector<Seen> g_seen;
LRESULT g_dlgCode = 0;
const char* const kClass = "DesktopKeyboardTest";

LRESULT CALLBACK KeyboardTestProc(HWND h, UINT m, WPARAM wp, LPARAM lp) {
  if (m == WM_GETDLGCODE) return g_dlgCode;
  if (m == WM_IME_COMPOSITION) {
    Seen s{m, wp, std::string(), 0};
    if (HIMC imc = ImmGetContext(h)) {
      const LONG n = ImmGetCompositionStringA(imc, GCS_COMPSTR, nullptr, 0);
      s.composition.resize(n > 0 ? (size_t)n : 0);
      if (n > 0) ImmGetCompositionStringA(imc, GCS_COMPSTR, s.composition.data(), (DWORD)n);
      s.cursor = ImmGetCompositionStringA(imc, GCS_CURSORPOS, nullptr, 0);
      ImmReleaseContext(h, imc);
    }
    g_seen.push_back(s);
  } else if (m == WM_KEYDOWN || m == WM_KEYUP || m == WM_CHAR || m == WM_IME_STARTCOMPOSITION ||
             m == WM_IME_ENDCOMPOSITION) {
    g_seen.push_back({m, wp, std::string(), 0});
  }
  return DefWindowProcA(h, m, wp, lp);
}

SDL_Event Key(bool down, SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = scancode;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

// SDL's text is UTF-8 (narrow literals here are GBK, as the windows see text).
const char* Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  return e;
}

SDL_Event Editing(const char* utf8, int cursor) {
  SDL_Event e{};
  e.type = SDL_TEXTEDITING;
  strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
  e.edit.start = cursor;
  return e;
}

class DesktopKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    WNDCLASSA wc{};
    wc.lpfnWndProc = KeyboardTestProc;
    wc.lpszClassName = kClass;
    RegisterClassA(&wc);
    g_dlgCode = 0;
    view_ =
        CreateWindowExA(0, kClass, "view", WS_POPUP | WS_VISIBLE, 50, 50, 300, 200, nullptr, nullptr, nullptr, nullptr);
    SetFocus(view_);
    Drain();
    g_seen.clear();
    keyboard_.UseDesktopEvents();
  }
  void TearDown() override {
    // What a test left composing ends with it.
    win::InjectComposition(std::string(), 0);
    HeadlessSetTypesText(false);
    Drain();
    DestroyWindow(view_);
    HeadlessReleaseAllKeys();
  }
  // Events as SDL queues them in one go and the backend then handles them.
  void Batch(std::vector<SDL_Event> events) {
    for (const SDL_Event& e : events) keyboard_.Queued(e, 1000);
    for (const SDL_Event& e : events) keyboard_.Handle(e, 1000);
    keyboard_.FinishBatch(1000);
    Drain();
  }
  // The window's messages as they come, without translating keys into characters.
  static void Drain() {
    MSG m;
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  }
  static std::vector<std::string> Typed() {
    std::vector<std::string> out;
    std::string chars;
    for (const Seen& s : g_seen) {
      if (s.msg == WM_CHAR) {
        chars += (char)s.wp;
        continue;
      }
      if (!chars.empty()) out.push_back(chars);
      chars.clear();
      if (s.msg == WM_KEYDOWN) out.push_back("down " + std::to_string(s.wp));
      if (s.msg == WM_KEYUP) out.push_back("up " + std::to_string(s.wp));
    }
    if (!chars.empty()) out.push_back(chars);
    return out;
  }

  HWND view_ = nullptr;
  SdlKeyboard keyboard_;
};

// Text typed with characters GBK lacks (a word of the input method, a character of another
// layout): before anything is typed a message names them; 确定 types the text with "?" for
// them, 取消 types nothing. The keys around it keep their order; text GBK holds asks nothing.
TEST_F(DesktopKeyboardTest, TypedTextWithCharactersGbkLacksIsTypedOnlyWhenTheUserSaysSo) {
  struct Case {
    const char* what;
    std::vector<SDL_Event> events;
    int answer;  // 0: no message
    std::vector<std::string> typed;
    const char* named;
  };
  const Case cases[] = {
      {"kg/m and a cubed sign, answered OK",
       {MakeXKeyEvent(true), Text(Utf8(u8"kg/m\u00B3"))},
       IDOK,
       {"kg/m?"},
       "U+00B3"},
      {"R and a subscript one, cancelled", {MakeXKeyEvent(true), Text(Utf8(u8"R\u2081"))}, IDCANCEL, {}, "U+2081"},
      {"a phonetic word, then Enter",
       {MakeXKeyEvent(true), Text(Utf8(u8"/\u02C8bju\u02D0t\u026Afl/")), MakeXKeyEvent(true),
        Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN)},
       IDOK,
       {"/?bju?t?fl/", "down 13"},
       "U+02C8"},
      {"symbols GBK holds", {MakeXKeyEvent(true), Text(Utf8(u8"\u2103\u03A9\u2192"))}, 0, {"℃Ω→"}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_seen.clear();
    CMessageBoxRecorder boxes;
    if (c.answer != 0) boxes.QueueAnswer(c.answer);
    Batch(c.events);
    EXPECT_EQ(Typed(), c.typed);
    ASSERT_EQ(boxes.Count(), c.answer != 0 ? 1u : 0u);
    if (c.answer != 0) {
      EXPECT_NE(boxes.Last().text.find(c.named), std::string::npos) << boxes.Last().text;
      EXPECT_EQ(boxes.Last().type & MB_TYPEMASK, MB_OKCANCEL);
    }
  }
  // A word the input method commits itself (fcitx asked by the backend) is asked about too.
  g_seen.clear();
  CMessageBoxRecorder boxes;
  boxes.QueueAnswer(IDCANCEL);
  keyboard_.InputMethodText(Utf8(u8"\u00BD"));
  keyboard_.FinishBatch(1000);
  Drain();
  EXPECT_EQ(boxes.Count(), 1u);
  EXPECT_TRUE(Typed().empty());
}

// Space commits 下 and Shift+8 types "*" before the input method's commit is queued: SDL reads
// both desktop key presses first and the input method's answer after them.
TEST_F(DesktopKeyboardTest, KeysAfterACommittingKeyComeAfterTheCommittedWord) {
  Batch({MakeXKeyEvent(true),  // space, taken by the input method
         MakeXKeyEvent(false), MakeXKeyEvent(true), Key(true, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
         MakeXKeyEvent(true), Key(true, SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT), Text("*"), MakeXKeyEvent(false),
         Key(false, SDL_SCANCODE_8, SDLK_8, KMOD_LSHIFT), MakeXKeyEvent(false),
         Key(false, SDL_SCANCODE_LSHIFT, SDLK_LSHIFT), Text(Utf8(u8"下")), Editing("", 0)});
  const std::vector<std::string> expected = {"下", "down 16", "down 56", "*", "up 56", "up 16"};
  EXPECT_EQ(Typed(), expected);
}

// Keys the input method does not take, with no word of its own between, keep their order; a
// word committed by a key of a later batch comes after the keys of the batch before.
TEST_F(DesktopKeyboardTest, KeysNotTakenByTheInputMethodArriveAsTyped) {
  Batch({MakeXKeyEvent(true), Key(true, SDL_SCANCODE_A, SDLK_a), Text("a"), MakeXKeyEvent(false),
         Key(false, SDL_SCANCODE_A, SDLK_a), MakeXKeyEvent(true), Key(true, SDL_SCANCODE_RETURN, SDLK_RETURN)});
  Batch({MakeXKeyEvent(true), Text(Utf8(u8"中"))});
  const std::vector<std::string> expected = {"down 65", "a", "up 65", "down 13", "中"};
  EXPECT_EQ(Typed(), expected);
}

// The pinyin being composed reaches the window with the keyboard, which shows it at the caret,
// and the composition ends with the committed word.
TEST_F(DesktopKeyboardTest, CompositionReachesTheFocusWindowAndIsShownAtTheCaret) {
  Batch({MakeXKeyEvent(true), Editing("x", 1)});
  Batch({MakeXKeyEvent(true), Editing("xia", 3)});
  ASSERT_GE(g_seen.size(), 3u);
  EXPECT_EQ(g_seen[0].msg, (UINT)WM_IME_STARTCOMPOSITION);
  EXPECT_EQ(g_seen[1].msg, (UINT)WM_IME_COMPOSITION);
  EXPECT_EQ(g_seen[1].composition, "x");
  EXPECT_EQ(g_seen.back().msg, (UINT)WM_IME_COMPOSITION);
  EXPECT_EQ(g_seen.back().composition, "xia");
  EXPECT_EQ(g_seen.back().cursor, 3);
  EXPECT_EQ(HeadlessCompositionShown(), "xia");
  // Chinese in the composition, the cursor after its first character (two GBK bytes).
  Batch({MakeXKeyEvent(true), Editing(Utf8(u8"下a"), 1)});
  EXPECT_EQ(g_seen.back().composition, "下a");
  EXPECT_EQ(g_seen.back().cursor, 2);
  g_seen.clear();
  Batch({MakeXKeyEvent(true), Text(Utf8(u8"下")), Editing("", 0)});
  std::vector<UINT> msgs;
  for (const Seen& s : g_seen) msgs.push_back(s.msg);
  EXPECT_NE(std::find(msgs.begin(), msgs.end(), (UINT)WM_IME_ENDCOMPOSITION), msgs.end());
  EXPECT_EQ(Typed(), std::vector<std::string>{"下"});
  EXPECT_EQ(HeadlessCompositionShown(), "");
}

// Text input stops in a window without text fields: the composition shown ends.
TEST_F(DesktopKeyboardTest, EndingTextInputEndsTheComposition) {
  Batch({MakeXKeyEvent(true), Editing("ni", 2)});
  EXPECT_EQ(HeadlessCompositionShown(), "ni");
  keyboard_.EndComposition();
  Drain();
  EXPECT_EQ(HeadlessCompositionShown(), "");
  ASSERT_FALSE(g_seen.empty());
  EXPECT_EQ(g_seen.back().msg, (UINT)WM_IME_ENDCOMPOSITION);
}

// A dialog closed while its field composed (a click on 取消): the composition goes with it,
// and is not drawn later at the view's caret.
TEST_F(DesktopKeyboardTest, TheCompositionGoesWithTheWindowThatComposed) {
  HWND field =
      CreateWindowExA(0, kClass, "field", WS_POPUP | WS_VISIBLE, 90, 90, 100, 20, view_, nullptr, nullptr, nullptr);
  ASSERT_NE(field, nullptr) << GetLastError();
  SetFocus(field);
  Batch({MakeXKeyEvent(true), Editing("ni", 2)});
  EXPECT_EQ(HeadlessCompositionShown(), "ni");
  keyboard_.EndComposition();  // text input stops for the button clicked
  DestroyWindow(field);        // before the composition's end reached the field
  EXPECT_EQ(HeadlessCompositionShown(), "");
  SetFocus(view_);
  Drain();
  EXPECT_EQ(HeadlessCompositionShown(), "");
}

// Text input switches with the window that has the keyboard (a click from a button into a
// field, the prompt to save shown): a key pressed before the switch and read after it types its
// character once, the way it was pressed.
TEST_F(DesktopKeyboardTest, AKeyTypesItsCharacterOnceAcrossASwitchOfTextInput) {
  g_seen.clear();
  HeadlessSetTypesText(false);  // a message box: the key's character comes from the key
  HeadlessKeyPress('N');
  HeadlessSetTypesText(true);  // the view again, before the key is read
  HeadlessRunUntilIdle();
  HeadlessKeyDown('A');  // the view: the desktop types the letter as text
  win::InjectText("a", 1);
  HeadlessKeyUp('A');
  HeadlessSetTypesText(false);  // a message box comes before the key is read
  HeadlessRunUntilIdle();
  std::string chars;
  for (const Seen& s : g_seen)
    if (s.msg == WM_CHAR) chars += (char)s.wp;
  EXPECT_EQ(chars, "na");
}

struct TakesTextCase {
  const char* what;
  LRESULT dlgCode;
  bool takesText;
};

// Which window with the keyboard the input method composes for: edit fields and windows that
// are no dialog control (the document's view); not buttons (a message box's 是, 否, 取消),
// check boxes, lists, tabs or labels.
TEST_F(DesktopKeyboardTest, OnlyWindowsThatTakeTextHaveTheInputMethod) {
  const TakesTextCase cases[] = {
      {"view", 0, true},
      {"edit field", DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS, true},
      {"push button", DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON, false},
      {"default push button", DLGC_BUTTON | DLGC_DEFPUSHBUTTON, false},
      {"radio button", DLGC_BUTTON | DLGC_RADIOBUTTON, false},
      {"list box", DLGC_WANTARROWS | DLGC_WANTCHARS, false},
      {"tab control", DLGC_WANTARROWS, false},
      {"label", DLGC_STATIC, false},
  };
  for (const TakesTextCase& c : cases) {
    g_dlgCode = c.dlgCode;
    EXPECT_EQ(win::FocusTakesText(), c.takesText) << c.what;
    EXPECT_EQ(ImmGetContext(view_) != nullptr, c.takesText) << c.what;
  }
  SetFocus(nullptr);
  EXPECT_FALSE(win::FocusTakesText());
}

// A message box's own window, holding the keyboard, has no text field; when it closes and the
// view has the keyboard again, the view takes text again.
TEST_F(DesktopKeyboardTest, TheViewTakesTextAgainWhenADialogWithoutFieldsCloses) {
  WNDCLASSA wc{};
  wc.lpfnWndProc = DefWindowProcA;
  wc.lpszClassName = "#32770";
  const bool registered = RegisterClassA(&wc) != 0;
  HWND box =
      CreateWindowExA(0, "#32770", "prompt", WS_POPUP | WS_VISIBLE, 80, 80, 200, 100, view_, nullptr, nullptr, nullptr);
  ASSERT_NE(box, nullptr);
  SetFocus(box);
  EXPECT_FALSE(win::FocusTakesText());
  DestroyWindow(box);
  SetFocus(view_);
  EXPECT_TRUE(win::FocusTakesText());
  if (registered) UnregisterClassA("#32770", nullptr);
}

}  // namespace sdl_keyboard_test
