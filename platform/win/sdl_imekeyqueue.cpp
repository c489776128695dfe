/*
 * Keeps input events in a queue of groups: a group is either one asked key with the SDL events
 * made from it, or a single event that came later. Add fills the queue at the back, Answer and
 * AnswerAll settle groups where they stand, and Ready empties it from the front up to the first
 * group still unsettled.
 */
#include "platform/win/sdl_imekeyqueue.h"

#include <SDL_syswm.h>

#include "platform/win/xkeyevent.h"

namespace win {

namespace {

// The events that come in the order the user typed and clicked them.
bool IsInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: return true;
    case SDL_SYSWMEVENT: {
      unsigned long time = 0;
      return IsXKeyEvent(e) || XButtonEventTime(e, &time);
    }
    default: return false;
  }
}

}  // namespace

SdlImeKeyQueue::Held::Held(const SDL_Event& e) : event_(e) {
  // The copied event still points at SDL's message, so it is turned to the copy, which copies of
  // this Held share through message_.
  if (e.type == SDL_SYSWMEVENT && e.syswm.msg) {
    auto copy = std::make_shared<SDL_SysWMmsg>(*e.syswm.msg);
    event_.syswm.msg = copy.get();
    message_ = std::move(copy);
  }
}

bool SdlImeKeyQueue::Add(const SDL_Event& e, bool ask, uint64_t nowMs, uint32_t* id) {
  if (ask && IsXKeyEvent(e)) {
    Group g;
    g.id = nextId_++;
    // Id 0 marks a group that was not asked about, so the counter skips it when it wraps.
    if (nextId_ == 0) nextId_ = 1;
    g.state = State::kAsked;
    g.askedAt = nowMs;
    g.events.emplace_back(e);
    groups_.push_back(std::move(g));
    openGroup_ = true;
    *id = groups_.back().id;
    return true;
  }
  // SDL queues the key event and the letter it makes of a desktop key event right after it.
  if (openGroup_ && (e.type == SDL_KEYDOWN || e.type == SDL_KEYUP || e.type == SDL_TEXTINPUT) && !groups_.empty()) {
    groups_.back().events.emplace_back(e);
    return true;
  }
  openGroup_ = false;
  // With nothing held there is no key to wait behind, so the event is left to the caller.
  if (groups_.empty() || !IsInput(e)) return false;
  Group g;
  g.events.emplace_back(e);
  groups_.push_back(std::move(g));
  return true;
}

void SdlImeKeyQueue::Answer(uint32_t id, bool taken) {
  // Even an answer to a key already given up on shows that the input method is answering again.
  unanswered_ = false;
  for (Group& g : groups_) {
    if (g.id == id && g.state == State::kAsked) {
      g.state = taken ? State::kTaken : State::kProgram;
      return;
    }
  }
}

void SdlImeKeyQueue::AnswerAll() {
  for (Group& g : groups_) {
    if (g.state == State::kAsked) g.state = State::kProgram;
  }
}

std::vector<SdlImeKeyQueue::Held> SdlImeKeyQueue::Ready(uint64_t nowMs) {
  std::vector<Held> ready;
  while (!groups_.empty()) {
    Group& g = groups_.front();
    if (g.state == State::kAsked) {
      // A key asked about at 5000 blocks everything behind it until 15000, then becomes the
      // program's.
      if (nowMs < g.askedAt + kAnswerMs) break;
      g.state = State::kProgram;
      unanswered_ = true;
    }
    if (g.state == State::kProgram) ready.insert(ready.end(), g.events.begin(), g.events.end());
    groups_.pop_front();
  }
  if (groups_.empty()) openGroup_ = false;
  return ready;
}

uint64_t SdlImeKeyQueue::Deadline() const {
  for (const Group& g : groups_) {
    if (g.state == State::kAsked) return g.askedAt + kAnswerMs;
  }
  return 0;
}

}  // namespace win
