/*
 * Decides whether typed text goes out now, is held, or takes the place of held letters. OnQueued
 * notes a source for each text as SDL queues it, and OnText takes the oldest note, so the two are
 * matched by order alone. Composition, Release and Expired settle what is still held.
 */
#include "platform/win/sdl_imetext.h"

namespace win {

void SdlImeText::OnQueued(Queued what, uint64_t nowMs) {
  switch (what) {
    case Queued::kDesktopEvent:
      lastDesktopEvent_ = nowMs;
      seenDesktopEvent_ = true;
      afterKeyDown_ = false;
      return;
    case Queued::kKeyDown:
      // A desktop event at 1000 and its key press at 1260 are 260 ms apart, so the key is late; at
      // 1200 it is not.
      keyLate_ = seenDesktopEvent_ && nowMs - lastDesktopEvent_ >= kLateKeyMs;
      afterKeyDown_ = true;
      return;
    case Queued::kText:
      // Text queued right after a key press is that key's letter; other text comes from the
      // input method (a committed word).
      textSources_.push_back(!afterKeyDown_ ? Source::kInputMethod : keyLate_ ? Source::kLateKey : Source::kKey);
      afterKeyDown_ = false;
      return;
    case Queued::kOther:
      afterKeyDown_ = false;
      return;
  }
}

std::vector<std::string> SdlImeText::OnText(const std::string& text, uint64_t nowMs) {
  Source source = Source::kKey;
  if (!textSources_.empty()) {
    source = textSources_.front();
    textSources_.pop_front();
  }
  switch (source) {
    case Source::kLateKey:
      // The wait counts from the first held letter; later letters do not prolong it.
      if (held_.empty()) heldSince_ = nowMs;
      held_ += text;
      return {};
    case Source::kInputMethod:
      // The word the held keys were part of.
      held_.clear();
      return {text};
    case Source::kKey:
      break;
  }
  std::vector<std::string> out = Release();
  out.push_back(text);
  return out;
}

void SdlImeText::OnComposition(const std::string& utf8) {
  // An ending composition says nothing about whose the held letters were, so they stay.
  if (!utf8.empty()) held_.clear();
}

std::vector<std::string> SdlImeText::Release() {
  if (held_.empty()) return {};
  std::vector<std::string> out{held_};
  held_.clear();
  return out;
}

std::vector<std::string> SdlImeText::Expired(uint64_t nowMs) {
  if (held_.empty() || nowMs < heldSince_ + kHoldMs) return {};
  return Release();
}

}  // namespace win
