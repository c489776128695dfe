/*
 * Turns SDL's key, text and composition events into actions and injects them in the order they
 * were typed. Handle works out from the event before whether the input method took a key press; if
 * so, Deliver parks later keys and letters in waiting_ while the input method's own actions go
 * straight through. The first event that is not the input method's, Release or FinishBatch then
 * empties waiting_. Queued must see each event before Handle does, since it times the keys for
 * imeText_.
 */
#include "platform/win/sdl_keyboard.h"

#include "platform/core/gbk.h"
#include "platform/win/backend.h"
#include "platform/win/xkeyevent.h"

namespace win {

namespace {

// The first `chars` characters of UTF-8 text.
std::string Utf8Prefix(const std::string& utf8, int chars) {
  // Counts characters by their lead bytes and skips the continuation bytes (10xxxxxx) after each:
  // two characters of "中文a" give 6 bytes. A count past the end gives the whole text, zero or less
  // an empty one.
  size_t i = 0;
  for (int n = 0; n < chars && i < utf8.size(); n++) {
    ++i;
    while (i < utf8.size() && (static_cast<unsigned char>(utf8[i]) & 0xC0) == 0x80) ++i;
  }
  return utf8.substr(0, i);
}

}  // namespace

void SdlKeyboard::Queued(const SDL_Event& e, uint64_t nowMs) {
  SdlImeText::Queued what = SdlImeText::Queued::kOther;
  if (e.type == SDL_SYSWMEVENT)
    what = SdlImeText::Queued::kDesktopEvent;
  else if (e.type == SDL_KEYDOWN)
    what = SdlImeText::Queued::kKeyDown;
  else if (e.type == SDL_TEXTINPUT)
    what = SdlImeText::Queued::kText;
  imeText_.OnQueued(what, nowMs);
}

bool SdlKeyboard::Handle(const SDL_Event& e, uint64_t nowMs) {
  // A desktop key press followed by anything but its key event was taken by the input method.
  if (pressPending_ && e.type != SDL_KEYDOWN) answerDue_ = true;
  pressPending_ = false;
  // Only text directly after a key press is that key's letter; any other text counts as a
  // committed word.
  const bool keyText = e.type == SDL_TEXTINPUT && afterKeyDown_;
  afterKeyDown_ = e.type == SDL_KEYDOWN;
  const bool fromInputMethod =
      (e.type == SDL_TEXTINPUT && !keyText) || e.type == SDL_TEXTEDITING || e.type == SDL_TEXTEDITING_EXT;
  bool any = false;
  // The input method's events of one batch come together: the first event after them ends
  // the wait of what came after the press it took.
  if (inAnswer_ && !fromInputMethod) {
    // The wait must be over before the code below calls Deliver, or this event's own action would
    // be parked again.
    inAnswer_ = false;
    answerDue_ = false;
    any = DeliverAll(waiting_);
  }
  if (e.type == SDL_SYSWMEVENT) {
    keyPresses_.DesktopEvent(IsXKeyEvent(e));
    // Judged on the next call: if the next event is no key press, the input method took this one.
    pressPending_ = IsXKeyPress(e);
    return any;
  }
  if (e.type != SDL_KEYDOWN && e.type != SDL_KEYUP) keyPresses_.OtherEvent();
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      keyMods_ = e.key.keysym.mod;
      // A refused event still updated keyMods_ above, so the text check sees the current
      // modifiers.
      if (!keyPresses_.Pass(e.key.keysym.scancode, e.type == SDL_KEYDOWN, e.key.timestamp)) return any;
      // A key that types no letter comes after the letters held back before it.
      const bool letter = e.key.keysym.sym >= 0x20 && e.key.keysym.sym < 0x7F &&
                          !(e.key.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI));
      if (e.type == SDL_KEYDOWN && !letter) any |= TypeTexts(imeText_.Release(), false);
      Action a;
      a.key = SdlMapKey(e.key.keysym.scancode, e.key.keysym.sym, e.key.keysym.mod);
      if (!a.key.vk) return any;
      a.kind = Action::kKey;
      a.down = e.type == SDL_KEYDOWN;
      Deliver(a, false);
      return true;
    }
    case SDL_TEXTINPUT: {
      if (SdlTextAllowed(keyMods_) && !CharactersGbkLacks(std::string_view(e.text.text)).empty()) {
        if (fromInputMethod) any |= SetComposition(std::string(), 0);
        return TypeUnicodeText(e.text.text, fromInputMethod) || any;
      }
      // Text typed under Ctrl becomes an empty string but still passes through OnText, which uses
      // up its noted source; TypeTexts then skips it.
      const std::string gbk = SdlTextAllowed(keyMods_) ? SdlTextToGbk(e.text.text) : std::string();
      // A committed word replaces the composition.
      if (fromInputMethod) any |= SetComposition(std::string(), 0);
      return TypeTexts(imeText_.OnText(gbk, nowMs), fromInputMethod) || any;
    }
    case SDL_TEXTEDITING: return SetComposition(e.edit.text, e.edit.start) || any;
    case SDL_TEXTEDITING_EXT: {
      const std::string text = e.editExt.text ? e.editExt.text : "";
      return SetComposition(text, e.editExt.start) || any;
    }
    default: return any;
  }
}

bool SdlKeyboard::SetComposition(const std::string& utf8, int cursorChars) {
  // Told before the comparison below, so that even an unchanged composition drops the held
  // letters.
  imeText_.OnComposition(utf8);
  if (utf8 == composition_) return false;
  composition_ = utf8;
  Action a;
  a.kind = Action::kComposition;
  a.gbk = SdlTextToGbk(utf8.c_str());
  // The cursor is counted in characters on the way in and in GBK bytes on the way out: after the
  // first character of "中文" it goes from 1 to 2.
  a.cursor = static_cast<int>(SdlTextToGbk(Utf8Prefix(utf8, cursorChars).c_str()).size());
  Deliver(a, true);
  return true;
}

bool SdlKeyboard::InputMethodText(const std::string& utf8) {
  // Both marks describe the last SDL event. Cleared here, they keep the next Handle from taking
  // the earlier press for a swallowed one or the next text for that key's letter.
  pressPending_ = false;
  afterKeyDown_ = false;
  bool any = SetComposition(std::string(), 0);
  if (!CharactersGbkLacks(std::string_view(utf8)).empty()) return TypeUnicodeText(utf8, true) || any;
  return TypeTexts({SdlTextToGbk(utf8.c_str())}, true) || any;
}

bool SdlKeyboard::InputMethodComposition(const std::string& utf8, int cursorChars) {
  pressPending_ = false;
  afterKeyDown_ = false;
  return SetComposition(utf8, cursorChars);
}

void SdlKeyboard::EndComposition() {
  if (composition_.empty()) return;
  // Injected directly and not through Deliver, so inAnswer_ is not set and the actions in waiting_
  // stay parked.
  composition_.clear();
  InjectComposition(std::string(), 0);
}

bool SdlKeyboard::TypeTexts(const std::vector<std::string>& gbk, bool fromInputMethod) {
  bool any = false;
  for (const std::string& text : gbk) {
    if (text.empty()) continue;
    Action a;
    a.kind = Action::kText;
    a.gbk = text;
    Deliver(a, fromInputMethod);
    any = true;
  }
  return any;
}

bool SdlKeyboard::TypeUnicodeText(const std::string& utf8, bool fromInputMethod) {
  // Letters held back before it come first.
  TypeTexts(imeText_.Release(), false);
  Action a;
  a.kind = Action::kUnicodeText;
  a.utf8 = utf8;
  Deliver(a, fromInputMethod);
  return true;
}

void SdlKeyboard::Deliver(const Action& a, bool fromInputMethod) {
  if (fromInputMethod) {
    // Tells Handle that the input method's events have begun, so the next event of another kind
    // ends the wait.
    inAnswer_ = true;
    Do(a);
    return;
  }
  if (answerDue_) {
    waiting_.push_back(a);
    return;
  }
  Do(a);
}

bool SdlKeyboard::DeliverAll(std::vector<Action>& actions) {
  std::vector<Action> now;
  // Swapped out first, so that an action added while these are carried out lands in a fresh list
  // and does not disturb the loop.
  now.swap(actions);
  for (const Action& a : now) Do(a);
  return !now.empty();
}

void SdlKeyboard::Do(const Action& a) {
  switch (a.kind) {
    case Action::kKey: InjectKey(a.key.vk, a.key.scan, a.key.extended, a.down); return;
    case Action::kText: InjectText(a.gbk.data(), a.gbk.size()); return;
    case Action::kUnicodeText: InjectUnicodeText(a.utf8); return;
    case Action::kComposition: InjectComposition(a.gbk, a.cursor); return;
  }
}

bool SdlKeyboard::Release() {
  // Cleared first, since TypeTexts goes through Deliver, which would park the held letters again.
  // The parked actions go out before the held letters.
  answerDue_ = false;
  inAnswer_ = false;
  bool any = DeliverAll(waiting_);
  any |= TypeTexts(imeText_.Release(), false);
  return any;
}

bool SdlKeyboard::FinishBatch(uint64_t nowMs) {
  pressPending_ = false;
  answerDue_ = false;
  inAnswer_ = false;
  bool any = DeliverAll(waiting_);
  // Unlike Release, this types held letters only once their time is up; younger ones stay for a
  // later batch, as the input method may still claim them.
  any |= TypeTexts(imeText_.Expired(nowMs), false);
  return any;
}

}  // namespace win
