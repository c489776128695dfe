// Menu sounds: one thread, started on the first request, fed through one request word.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "platform/core/thread.h"
#include "uilib/commands/menusound.h"

namespace menusound_test {

namespace {

// The player callback runs on the sound thread and reports through these atomics, which the tests
// poll. g_bBlock holds a play open and g_bPlaying shows that one has begun, so a test can send a
// request or a stop at a known moment during a sound. SetUp resets the module and the counters
// before each test.
std::atomic<int> g_nPlays{0};
std::atomic<int> g_nPopups{0};
std::atomic<bool> g_bBlock{false};
std::atomic<bool> g_bPlaying{false};

void CountingPlayer(LPCSTR lpszAlias, DWORD dwFlags) {
  EXPECT_EQ(dwFlags, 0x12002u);
  g_bPlaying = true;
  while (g_bBlock) ::Sleep(1);
  if (std::string(lpszAlias) == "MenuPopup") g_nPopups++;
  // Raised after g_nPopups, so a test that sees the play counted can rely on the popup count.
  g_nPlays++;
  g_bPlaying = false;
}

bool WaitFor(const std::atomic<int>& value, int expected) {
  // Waits for equality, so a count already past expected runs out the 2000 tries and fails.
  for (int i = 0; i < 2000 && value.load() != expected; i++) ::Sleep(1);
  return value.load() == expected;
}

class MenuSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetMenuSoundForTesting();
    g_nPlays = 0;
    g_nPopups = 0;
    g_bBlock = false;
    SetMenuSoundPlayerForTesting(CountingPlayer);
  }
};

TEST_F(MenuSoundTest, StopBeforeAnyStartDoesNothing) {
  int nStarts = GetMenuSoundThreadStartsForTesting();
  PlayMenuSound(-1);
  // A module that never started keeps -2; a stop after a start leaves -1.
  EXPECT_EQ(GetMenuSoundRequestForTesting(), -2);
  EXPECT_EQ(GetMenuSoundThreadStartsForTesting(), nStarts);
}

TEST_F(MenuSoundTest, FirstRequestStartsOneThreadLaterOnesOnlyStore) {
  int nStarts = GetMenuSoundThreadStartsForTesting();
  PlayMenuSound(2);
  EXPECT_EQ(GetMenuSoundThreadStartsForTesting(), nStarts + 1);
  ASSERT_TRUE(WaitFor(g_nPopups, 1));
  EXPECT_TRUE(WaitFor(g_nPlays, 1));
  for (int i = 0; i < 5; i++) {
    PlayMenuSound(1);
    // The total includes the popup, so the fifth request (i = 4) waits for 6 plays.
    ASSERT_TRUE(WaitFor(g_nPlays, 2 + i));
  }
  EXPECT_EQ(GetMenuSoundThreadStartsForTesting(), nStarts + 1);
  // The word returns to 0 some time after the play is counted, so it is polled.
  for (int i = 0; i < 200 && GetMenuSoundRequestForTesting() != 0; i++) ::Sleep(1);
  EXPECT_EQ(GetMenuSoundRequestForTesting(), 0);
}

TEST_F(MenuSoundTest, RequestWhileASoundPlaysIsDropped) {
  g_bBlock = true;
  PlayMenuSound(1);
  for (int i = 0; i < 2000 && !g_bPlaying; i++) ::Sleep(1);
  ASSERT_TRUE(g_bPlaying);
  PlayMenuSound(2);
  // The word takes the new request while the player is held; the counts below show that it is
  // never played.
  EXPECT_EQ(GetMenuSoundRequestForTesting(), 2);
  g_bBlock = false;
  ASSERT_TRUE(WaitFor(g_nPlays, 1));
  ::Sleep(30);
  EXPECT_EQ(g_nPlays.load(), 1);
  EXPECT_EQ(g_nPopups.load(), 0);
}

TEST_F(MenuSoundTest, RequestsAfterAStopAreStoredButNotPlayed) {
  PlayMenuSound(1);
  ASSERT_TRUE(WaitFor(g_nPlays, 1));
  PlayMenuSound(-1);  // the thread ends and is joined
  EXPECT_EQ(GetMenuSoundRequestForTesting(), -1);
  int nStarts = GetMenuSoundThreadStartsForTesting();
  PlayMenuSound(2);
  EXPECT_EQ(GetMenuSoundRequestForTesting(), 2);
  ::Sleep(30);
  EXPECT_EQ(g_nPlays.load(), 1);
  EXPECT_EQ(GetMenuSoundThreadStartsForTesting(), nStarts);
}

TEST_F(MenuSoundTest, AStopDuringASoundIsNotLost) {
  g_bBlock = true;
  PlayMenuSound(1);
  for (int i = 0; i < 2000 && !g_bPlaying; i++) ::Sleep(1);
  ASSERT_TRUE(g_bPlaying);
  // The stop waits for the thread; release the sound from here meanwhile.
  HANDLE h = ::CreateThread(
      nullptr, 0,
      [](LPVOID) -> DWORD {
        ::Sleep(20);
        g_bBlock = false;
        return 0;
      },
      nullptr, 0, nullptr);
  PlayMenuSound(-1);
  EXPECT_EQ(GetMenuSoundRequestForTesting(), -1);
  ::WaitForSingleObject(h, INFINITE);
  ::AfxCloseThreadHandle(h);
  // The sound under way finishes and is counted; the stop adds no play.
  EXPECT_EQ(g_nPlays.load(), 1);
}

}  // namespace

}  // namespace menusound_test
