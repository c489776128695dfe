// The input events that wait while the input method decides on a key typed before them.
//
// Each desktop key press and release goes to the input method, which answers whether it took
// the key (it becomes part of a composition, or a word it commits) or not (the key is the
// program's). The program does not wait for the answer: the key's events (the desktop's own,
// SDL's key event and its letter) are held, and so is every key, letter, click and wheel turn
// that comes after it, until the answer came. A key the input method took is dropped; one it
// did not take, and everything after it, is handled in the order it was typed. Nothing is
// typed as Latin letters because the input method was slow, and nothing comes out of order.
//
// An input method that does not answer within kAnswerMs is taken to be gone: the key is
// handled as the program's, and keys are not asked about until it answers again.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace win {

class SdlImeKeyQueue {
 public:
  static constexpr uint64_t kAnswerMs = 10000;

  // A held event, with its own copy of a desktop event's message (SDL's lives only until the
  // next event is read).
  class Held {
   public:
    explicit Held(const SDL_Event& e);
    const SDL_Event& Event() const { return event_; }

   private:
    SDL_Event event_;
    std::shared_ptr<const SDL_SysWMmsg> message_;
  };

  // An event the backend is about to handle. `ask` is set for a desktop key event that the
  // input method is asked about; its number is then in *id. True when the event is held: it
  // comes back from Ready() when its turn comes.
  bool Add(const SDL_Event& e, bool ask, uint64_t nowMs, uint32_t* id);
  // The input method's answer on key `id`.
  void Answer(uint32_t id, bool taken);
  // The input method is gone: every key still asked about is the program's.
  void AnswerAll();
  // The held events whose turn came, in order: up to the first key still awaiting its answer.
  std::vector<Held> Ready(uint64_t nowMs);
  // When the oldest unanswered key stops waiting; 0 when none waits.
  uint64_t Deadline() const;
  // An answer did not come in time, and none came since: keys are not asked about.
  bool Unanswered() const { return unanswered_; }
  bool Empty() const { return groups_.empty(); }

 private:
  enum class State { kAsked, kProgram, kTaken };
  struct Group {
    uint32_t id = 0;  // 0: not asked about
    State state = State::kProgram;
    uint64_t askedAt = 0;
    std::vector<Held> events;
  };
  std::deque<Group> groups_;
  uint32_t nextId_ = 1;
  bool openGroup_ = false;  // SDL's events of the last asked key may still come
  bool unanswered_ = false;
};

}  // namespace win
