// Typed text that an input method may have taken after all.
//
// SDL hands each key to the input method (IBus, over the desktop message bus; fcitx is asked by
// the backend itself, sdl_fcitx.h) and waits for its answer, but only 300 ms. An input method
// that is slow to answer (loading its tables at the first word after a start) has the key all
// the same: it shows it in its composition a moment later and commits the word made of it.
// SDL, having given up, reports the key as not taken: a key press and its Latin letter as
// text, so that "shuxue" became "sh数学". Such a late key is recognised by the time SDL took
// between the desktop's key event (queued at once) and the key press (queued after the wait).
//
// The letters of late keys are held back instead of typed. A composition or a committed word
// of the input method that follows shows the keys were its own: the held letters are dropped.
// Anything else typed or done (a key answered in time, another key, a click, the focus moving
// on) types them first, in order; and held letters that wait longer than kHoldMs are typed,
// since then the input method did not take them.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace win {

class SdlImeText {
 public:
  // SDL waits 300 ms for the input method; a key press queued this long after its desktop
  // event waited for that answer in vain.
  static constexpr uint64_t kLateKeyMs = 250;
  static constexpr uint64_t kHoldMs = 2000;

  // What SDL queues, as it queues it (an event watch on the UI thread).
  enum class Queued { kDesktopEvent, kKeyDown, kText, kOther };
  void OnQueued(Queued what, uint64_t nowMs);

  // As the backend handles the events, in the order they were queued.
  // A text event: what to type now, in order (held letters first); nothing while it is held.
  std::vector<std::string> OnText(const std::string& text, uint64_t nowMs);
  // The input method's composition (empty when it ends).
  void OnComposition(const std::string& utf8);
  // Something other than typed text happened: the held letters, to be typed before it.
  std::vector<std::string> Release();
  // Held letters that waited kHoldMs: the input method did not take them.
  std::vector<std::string> Expired(uint64_t nowMs);
  // When the held letters expire; 0 when none are held.
  uint64_t Deadline() const { return held_.empty() ? 0 : heldSince_ + kHoldMs; }

 private:
  enum class Source { kKey, kLateKey, kInputMethod };
  uint64_t lastDesktopEvent_ = 0;
  bool seenDesktopEvent_ = false;  // SDL passes the desktop's events on (X11 does)
  bool afterKeyDown_ = false;
  bool keyLate_ = false;
  std::deque<Source> textSources_;  // of the text events queued and not yet handled
  std::string held_;
  uint64_t heldSince_ = 0;
};

}  // namespace win
