// Letters of keys an input method answered too late for SDL: held back, dropped when the input
// method shows they were its own, typed when anything else shows they were not.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/sdl_imetext.h"

namespace sdl_imetext_test {

using win::SdlImeText;
using Queued = SdlImeText::Queued;
using Texts = std::vector<std::string>;

// A key as SDL queues it: the desktop's event, then (after the input method's answer or the
// end of SDL's wait for it) the key press and its letter.
void QueueKey(SdlImeText& guard, uint64_t at, uint64_t answeredAfter) {
  guard.OnQueued(Queued::kDesktopEvent, at);
  guard.OnQueued(Queued::kKeyDown, at + answeredAfter);
  guard.OnQueued(Queued::kText, at + answeredAfter);
}

// The first word after a start: pinyin loads its tables, SDL gives up on "s" and "h" after
// 300 ms each, the input method composes "shuxue" all the same and commits 数学.
TEST(SdlImeTextTest, LateKeysTheInputMethodComposedAreNotTyped) {
  SdlImeText guard;
  QueueKey(guard, 1000, 320);
  QueueKey(guard, 1500, 310);
  EXPECT_EQ(guard.OnText("s", 1320), Texts{});
  EXPECT_EQ(guard.OnText("h", 1810), Texts{});
  EXPECT_NE(guard.Deadline(), 0u);
  guard.OnComposition("s");
  guard.OnComposition("sh");
  guard.OnComposition("shu xue");
  guard.OnQueued(Queued::kText, 2600);  // the committed word: no key press before it
  EXPECT_EQ(guard.OnText("数学", 2600), Texts{"数学"});
  guard.OnComposition("");
  EXPECT_EQ(guard.Deadline(), 0u);
  EXPECT_EQ(guard.Expired(10000), Texts{});
}

// A word committed without a composition shown first drops the held letters too.
TEST(SdlImeTextTest, ACommittedWordEndsTheHeldLetters) {
  SdlImeText guard;
  QueueKey(guard, 0, 300);
  EXPECT_EQ(guard.OnText("z", 300), Texts{});
  guard.OnQueued(Queued::kText, 900);
  EXPECT_EQ(guard.OnText("中", 900), Texts{"中"});
  EXPECT_EQ(guard.Release(), Texts{});
}

// Late letters the input method did not take are typed, in order, before whatever shows it.
TEST(SdlImeTextTest, LateLettersNobodyTookAreTypedFirst) {
  struct Case {
    const char* what;
    Texts (*next)(SdlImeText&);
    Texts expected;
  } cases[] = {
      {"a key answered in time",
       [](SdlImeText& g) {
         QueueKey(g, 2000, 3);
         return g.OnText("b", 2003);
       },
       {"s", "b"}},
      {"another key, a click, the focus moving on", [](SdlImeText& g) { return g.Release(); }, {"s"}},
      {"the wait running out", [](SdlImeText& g) { return g.Expired(300 + SdlImeText::kHoldMs); }, {"s"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SdlImeText guard;
    QueueKey(guard, 0, 300);
    ASSERT_EQ(guard.OnText("s", 300), Texts{});
    EXPECT_EQ(guard.Expired(300 + SdlImeText::kHoldMs - 1), Texts{});
    EXPECT_EQ(c.next(guard), c.expected);
    EXPECT_EQ(guard.Deadline(), 0u);
  }
}

// Keys answered in time are typed at once, as are letters without a desktop event seen before
// them (a desktop whose events SDL does not pass on).
TEST(SdlImeTextTest, KeysAnsweredInTimeAreTypedAtOnce) {
  SdlImeText guard;
  QueueKey(guard, 100, 2);
  EXPECT_EQ(guard.OnText("a", 102), Texts{"a"});
  SdlImeText bare;
  bare.OnQueued(Queued::kKeyDown, 5000);
  bare.OnQueued(Queued::kText, 5000);
  EXPECT_EQ(bare.OnText("x", 5000), Texts{"x"});
  EXPECT_EQ(bare.Deadline(), 0u);
}

}  // namespace sdl_imetext_test
