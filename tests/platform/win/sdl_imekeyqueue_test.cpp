// The keys, letters and clicks that wait for the input method's answer on a key typed before
// them: a key it took goes with its events, one it did not take comes in order with what
// followed, and an input method that never answers does not keep the keyboard.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/win/sdl_imekeyqueue.h"
#include "tests/support/platform/win/xkeyevent_push.h"

// Xlib's headers last: their short macro names must not reach the others.
#include <SDL_syswm.h>

namespace sdl_imekeyqueue_test {

using win::SdlImeKeyQueue;

SDL_Event Key(SDL_Keycode sym) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  return e;
}
SDL_Event Text(const char* s) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  strncpy(e.text.text, s, sizeof e.text.text - 1);
  return e;
}
SDL_Event Click() {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  return e;
}
SDL_Event Motion() {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  return e;
}

// An event as the test reads it back.
std::string Name(const SDL_Event& e) {
  switch (e.type) {
    case SDL_SYSWMEVENT: return e.syswm.msg->msg.x11.event.type == KeyPress ? "press" : "release";
    case SDL_KEYDOWN: return std::string("key ") + static_cast<char>(e.key.keysym.sym);
    case SDL_TEXTINPUT: return std::string("text ") + e.text.text;
    case SDL_MOUSEBUTTONDOWN: return "click";
    case SDL_MOUSEMOTION: return "motion";
    default: return "?";
  }
}

class ImeKeyQueueTest : public ::testing::Test {
 protected:
  // A desktop key press, SDL's key event and its letter, as SDL queues them; asked about.
  uint32_t Type(char c, uint64_t now = 0) {
    uint32_t id = 0;
    EXPECT_TRUE(queue_.Add(MakeXKeyEvent(true), true, now, &id));
    const char text[2] = {c, 0};
    EXPECT_TRUE(queue_.Add(Key(c), false, now, nullptr));
    EXPECT_TRUE(queue_.Add(Text(text), false, now, nullptr));
    return id;
  }
  // Whether the event passes at once (not held).
  bool Passes(const SDL_Event& e) {
    uint32_t id = 0;
    return !queue_.Add(e, false, 0, &id);
  }
  std::vector<std::string> Ready(uint64_t now = 0) {
    std::vector<std::string> out;
    for (const SdlImeKeyQueue::Held& h : queue_.Ready(now)) out.push_back(Name(h.Event()));
    return out;
  }
  using Names = std::vector<std::string>;
  SdlImeKeyQueue queue_;
};

TEST_F(ImeKeyQueueTest, TakenKeysGoAndTheOthersComeInTheOrderTyped) {
  const uint32_t z = Type('z');
  const uint32_t h = Type('h');
  const uint32_t star = Type('*');
  EXPECT_TRUE(queue_.Add(Click(), false, 0, nullptr)) << "a click after a key waiting for its answer waits too";
  EXPECT_TRUE(Passes(Motion())) << "moves do not wait";
  EXPECT_EQ(Ready(), Names{});
  // The answers come in any order; each key waits for those before it.
  queue_.Answer(h, true);
  queue_.Answer(star, false);
  EXPECT_EQ(Ready(), Names{}) << "the first key is still unanswered";
  queue_.Answer(z, true);
  EXPECT_EQ(Ready(), (Names{"press", "key *", "text *", "click"}));
  EXPECT_TRUE(queue_.Empty());
  EXPECT_TRUE(Passes(Click())) << "nothing waits any more";
}

TEST_F(ImeKeyQueueTest, WithoutAKeyAwaitingItsAnswerNothingWaits) {
  // Text input stopped: keys are not asked about, and pass as they come.
  uint32_t id = 0;
  EXPECT_FALSE(queue_.Add(MakeXKeyEvent(true), false, 0, &id));
  EXPECT_TRUE(Passes(Key('a')));
  EXPECT_TRUE(Passes(Text("a")));
  EXPECT_TRUE(Passes(Click()));
  EXPECT_EQ(queue_.Deadline(), 0u);
}

TEST_F(ImeKeyQueueTest, AnInputMethodThatDoesNotAnswerLetsTheKeysGoAfterItsTime) {
  const uint32_t a = Type('a', 1000);
  const uint32_t b = Type('b', 1500);
  EXPECT_EQ(queue_.Deadline(), 1000 + SdlImeKeyQueue::kAnswerMs);
  EXPECT_EQ(Ready(1000 + SdlImeKeyQueue::kAnswerMs - 1), Names{});
  EXPECT_FALSE(queue_.Unanswered());
  EXPECT_EQ(Ready(1000 + SdlImeKeyQueue::kAnswerMs), (Names{"press", "key a", "text a"}));
  EXPECT_TRUE(queue_.Unanswered()) << "keys are not asked about until it answers again";
  // Its late answer on the first key changes nothing typed, but it is there again.
  queue_.Answer(a, true);
  EXPECT_FALSE(queue_.Unanswered());
  queue_.Answer(b, false);
  EXPECT_EQ(Ready(1600), (Names{"press", "key b", "text b"}));
}

TEST_F(ImeKeyQueueTest, AnInputMethodThatWentAwayLeavesEveryKeyToTheProgram) {
  Type('x');
  Type('y');
  queue_.AnswerAll();
  EXPECT_EQ(Ready(), (Names{"press", "key x", "text x", "press", "key y", "text y"}));
}

TEST_F(ImeKeyQueueTest, AHeldDesktopEventKeepsItsOwnMessage) {
  // SDL's message of a desktop event lives only until the next event is read.
  SDL_SysWMmsg msg{};
  SDL_VERSION(&msg.version);
  msg.subsystem = SDL_SYSWM_X11;
  msg.msg.x11.event.type = KeyRelease;
  msg.msg.x11.event.xkey.keycode = 38;
  SDL_Event e{};
  e.type = SDL_SYSWMEVENT;
  e.syswm.msg = &msg;
  uint32_t id = 0;
  ASSERT_TRUE(queue_.Add(e, true, 0, &id));
  msg = SDL_SysWMmsg{};
  queue_.Answer(id, false);
  const std::vector<SdlImeKeyQueue::Held> ready = queue_.Ready(0);
  ASSERT_EQ(ready.size(), 1u);
  const SDL_SysWMmsg* held = ready[0].Event().syswm.msg;
  ASSERT_NE(held, &msg);
  EXPECT_EQ(held->msg.x11.event.type, KeyRelease);
  EXPECT_EQ(held->msg.x11.event.xkey.keycode, 38u);
}

}  // namespace sdl_imekeyqueue_test
