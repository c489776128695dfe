// The keyboard and the input method of the SDL2 backend: SDL's key, text and composition
// events become the window manager's key presses, typed characters and compositions, in the
// order they happened.
//
// Order. SDL hands each desktop key press to the input method first. A press the input method
// takes makes no key event; what the input method makes of it (a composition, a committed word)
// SDL queues only after all the desktop events it read in the same go. A key typed right after
// the one that committed a word would then come before that word ("*下" for "下*"). So once a
// press was taken, the keys and letters that follow wait until the input method's events have
// come (or the batch of events ends) and are delivered after them.
//
// Composition. The input method's pre-edit text (SDL_TEXTEDITING) goes to the window manager as
// the composition of the window with the keyboard, which shows it at the caret.
//
// Letters of keys the input method answered too late are held back (see sdl_imetext.h).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/types.h"
#include "platform/win/sdl_backend.h"
#include "platform/win/sdl_imetext.h"

namespace win {

class SdlKeyboard {
 public:
  // The desktop's own events are seen (X11): they tell the user's presses from made-up ones
  // and which presses the input method took.
  void UseDesktopEvents() { keyPresses_.UseDesktopEvents(); }
  // A window of the program gained the keyboard at `ticks` (SDL's event time).
  void FocusGained(unsigned ticks) { keyPresses_.FocusGained(ticks); }
  // As SDL queues an event (its event watch, before it is handled).
  void Queued(const SDL_Event& e, uint64_t nowMs);
  // Every event, as the backend handles it. True when it delivered keys, text or a
  // composition. Events of other kinds only end what waits for them; the caller handles them.
  bool Handle(const SDL_Event& e, uint64_t nowMs);
  // Something other than typing happened (a click, the keyboard went to another window):
  // everything that waits is delivered first.
  bool Release();
  // The end of a batch of events: what waited for the input method, and held letters that
  // waited too long, are delivered.
  bool FinishBatch(uint64_t nowMs);
  // When held letters expire; 0 when none are held.
  uint64_t Deadline() const { return imeText_.Deadline(); }
  // A word the input method committed, and its composition (the cursor in characters), when
  // the backend speaks to the input method itself: they come in order with the keys.
  bool InputMethodText(const std::string& utf8);
  bool InputMethodComposition(const std::string& utf8, int cursorChars);
  // Text input stopped: a composition shown ends (the input method drops it).
  void EndComposition();
  // The composition as the input method last gave it (UTF-8).
  const std::string& Composition() const { return composition_; }

 private:
  struct Action {
    // kUnicodeText: text with characters GBK lacks, typed only once the user agreed (utf8).
    enum Kind { kKey, kText, kUnicodeText, kComposition } kind = kKey;
    SdlKey key;
    bool down = false;
    std::string gbk;
    std::string utf8;
    int cursor = 0;
  };
  void Deliver(const Action& a, bool fromInputMethod);
  bool DeliverAll(std::vector<Action>& actions);
  void Do(const Action& a);
  bool TypeTexts(const std::vector<std::string>& gbk, bool fromInputMethod);
  // Text GBK cannot wholly hold: what waits before it first, then the text as Unicode, whose
  // window asks before anything is typed. False when GBK holds all of it (nothing done).
  bool TypeUnicodeText(const std::string& utf8, bool fromInputMethod);
  bool SetComposition(const std::string& utf8, int cursorChars);

  SdlKeyPresses keyPresses_;
  SdlImeText imeText_;
  Uint16 keyMods_ = 0;
  std::string composition_;
  bool afterKeyDown_ = false;    // the event handled last was a key press
  bool pressPending_ = false;    // the event handled last was the desktop's key press
  bool answerDue_ = false;       // the input method took a press and has not answered yet
  bool inAnswer_ = false;        // the input method's events are being handled
  std::vector<Action> waiting_;  // what came after a taken press, in order
};

}  // namespace win
