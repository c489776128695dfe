// Bars' saved state: the eight "KitControlBar-..." values and the base bar's "IsVisible" in the
// registry, the archive form, and copying state between bars.
#include <gtest/gtest.h>

#include "platform/core/archive.h"
#include "platform/core/file.h"
#include "platform/core/registry.h"
#include "platform/gdi/sysmetrics.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/docking/kitglobalutils.h"

namespace barstate_test {

using namespace bartest;

namespace {

// The trailing backslash matters: key names are joined straight onto this path, so index 3 gives
// "Software\TaverixTest\Bars\KitControlBar-3".
constexpr const char* kProfile = "Software\\TaverixTest\\Bars\\";
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// Bars are locals of the tests, so a test destroys the windows it made for them before they leave
// scope and before TearDown destroys their parent frame.
class BarStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
  }
  void TearDown() override {
    frame->DestroyWindow();
  }
  // A failed ASSERT in this helper returns from the helper alone; the calling test goes on with a
  // bar that has no window.
  void Make(TestBar& bar, DWORD style, CRect rect, UINT id) {
    ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, style, rect, frame, id, KIT_CBRS_FLOAT));
  }
  // A null value name creates the key and leaves it empty, which is how a key without "IsVisible"
  // is set up.
  static void WriteKey(const char* key, const char* value, int n) {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(key));
    if (value) {
      ASSERT_TRUE(reg->WriteInt(value, n));
    }
  }
  // Declared ahead of the frame so that the store is in place before the frame is constructed, and
  // still there when TearDown destroys the window.
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
};

TEST_F(BarStateTest, EightValuesAndVisibilityComeBack) {
  TestBar shown, hidden;
  Make(shown, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), 0xE880);
  Make(hidden, WS_CHILD | CBRS_ALIGN_LEFT, CRect(0, 30, 24, 230), 0xE881);
  // The width 150 differs from the window's 200, and the bottom alignment below differs from the
  // bar's own top style. The values read back must therefore come from these fields, not from the
  // window.
  shown.SetMRUWidth(150);
  CKitRecentDockInfo& info = shown.GetRecentDockInfo();
  info.m_rectRecentFloatingRect = CRect(300, 200, 500, 230);
  info.m_dwRecentAlignmentToFrame = CBRS_ALIGN_BOTTOM;
  info.m_nRecentRowIndex = 2;
  ASSERT_TRUE(shown.SaveState(kProfile, 3));
  // A second index keeps the two bars under separate keys.
  ASSERT_TRUE(hidden.SaveState(kProfile, 4));
  RegReloadStoreForTesting();

  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, TRUE).Open(CString(kProfile) + "KitControlBar-3"));
    CStringArray names;
    ASSERT_TRUE(reg->ReadKeyValues(names));
    // The exact count and the comparison by position make an added, renamed or reordered value
    // fail here.
    ASSERT_EQ(names.GetSize(), 8);
    const char* order[] = {"ID", "RectRecentFloat", "RectRecentDocked", "RecentFrameAlignment",
                           "RecentRowIndex", "IsFloating", "MRUWidth", "PinState"};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(names[i], order[i]);
  }

  TestBar back, backHidden;
  // The receiving bars get other ids, a 10 by 10 rectangle and, for the hidden bar's partner, a
  // visible window aligned to the top. Matches below thus come from loading, not from creation.
  Make(back, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), 0xE882);
  Make(backHidden, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), 0xE883);
  ASSERT_TRUE(back.LoadState(kProfile, 3));
  ASSERT_TRUE(backHidden.LoadState(kProfile, 4));
  // Loading replaces the bar id: the window was created with 0xE882, yet the saved 0xE880 is
  // reported.
  EXPECT_EQ(back.GetBarID(), 0xE880u);
  EXPECT_EQ(back.GetRecentDockInfo().m_rectRecentFloatingRect, CRect(300, 200, 500, 230));
  // This rectangle was not set by hand. It is where the saved bar stood in the frame, and loading
  // puts it both here and in the slider record.
  EXPECT_EQ(back.GetSavedDockedRect(), CRect(0, 0, 200, 24));
  EXPECT_EQ(back.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect, CRect(0, 0, 200, 24));
  EXPECT_EQ(back.GetRecentDockInfo().m_dwRecentAlignmentToFrame, (DWORD)CBRS_ALIGN_BOTTOM);
  EXPECT_EQ(back.GetRecentDockInfo().m_nRecentRowIndex, 2);
  EXPECT_FALSE(back.GetSavedFloatingState());
  EXPECT_EQ(back.GetMRUWidth(), 150);
  EXPECT_EQ(back.GetPinState(), 0);
  EXPECT_TRUE(back.IsRestoredFromRegistry());
  EXPECT_TRUE(back.GetRecentVisibleState());
  EXPECT_EQ(backHidden.GetBarID(), 0xE881u);
  EXPECT_EQ(backHidden.GetSavedDockedRect(), CRect(0, 30, 24, 230));
  EXPECT_FALSE(backHidden.GetRecentVisibleState());

  // While a dock state is restored, visibility is the stored one, not the window's.
  g_bKitRestoringDockState = TRUE;
  // This window was created visible and is not hidden until the next line, so FALSE can only be
  // the stored state.
  EXPECT_FALSE(backHidden.IsVisible());
  backHidden.ShowWindow(SW_HIDE);
  back.ShowWindow(SW_HIDE);
  EXPECT_TRUE(back.IsVisible());
  // The flag is global and would change the answers of bars in later tests. Nothing but EXPECT
  // checks stands before this line, so a failed check still reaches the reset.
  g_bKitRestoringDockState = FALSE;
  EXPECT_FALSE(back.IsVisible());
  back.DestroyWindow();
  backHidden.DestroyWindow();
  shown.DestroyWindow();
  hidden.DestroyWindow();
}

TEST_F(BarStateTest, FloatingBarSavesItsFloatingFlag) {
  TestBar bar;
  // No mini frame is made: the flag and the style mark the bar as floating, and its parent, the
  // recording frame, takes the mini frame's place.
  bar.floating = TRUE;
  Make(bar, kChild | CBRS_ALIGN_TOP | CBRS_FLOATING, CRect(0, 0, 200, 24), 0xE880);
  ASSERT_TRUE(bar.SaveState(kProfile, 6));
  TestBar back;
  Make(back, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 10, 10), 0xE881);
  ASSERT_TRUE(back.LoadState(kProfile, 6));
  EXPECT_TRUE(back.GetSavedFloatingState());
  // The floating rectangle is the window rectangle of the bar's parent (its mini frame).
  CRect rectFrame;
  frame->GetWindowRect(&rectFrame);
  EXPECT_EQ(back.GetRecentDockInfo().m_rectRecentFloatingRect, rectFrame);
  back.DestroyWindow();
  bar.DestroyWindow();
}

TEST_F(BarStateTest, MissingKeysAndMissingVisibility) {
  TestBar bar;
  Make(bar, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), 0xE880);
  EXPECT_FALSE(bar.LoadState(kProfile, 9));
  EXPECT_FALSE(bar.IsRestoredFromRegistry());
  // The qualified call runs the base class's loading alone, so its own missing key is tested apart
  // from the derived one.
  EXPECT_FALSE(bar.CKitBaseControlBar::LoadState(kProfile, 9));
  EXPECT_FALSE(bar.IsRestoredFromRegistry());

  // A base key without "IsVisible": loaded, nothing read.
  WriteKey("Software\\TaverixTest\\Bars\\KitBaseControlBar-9", nullptr, 0);
  // The key's presence decides the result and the restored mark; the missing value leaves the
  // visible state FALSE, although the window is visible.
  EXPECT_TRUE(bar.CKitBaseControlBar::LoadState(kProfile, 9));
  EXPECT_TRUE(bar.IsRestoredFromRegistry());
  EXPECT_FALSE(bar.GetRecentVisibleState());
  bar.DestroyWindow();
}

TEST_F(BarStateTest, KeysJoinIndexAndIdAndDefaultToTheControlId) {
  TestBar bar;
  Make(bar, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), 0xE885);
  // Index 5 and id 0x1A2 are joined without a separator, the id in lower-case hex, giving the
  // suffix "51a2".
  ASSERT_TRUE(bar.SaveState(kProfile, 5, 0x1A2));
  // Without index and id the suffix is the control id in decimal: 0xE885 gives
  // "KitControlBar-59525".
  ASSERT_TRUE(bar.SaveState(kProfile));
  CKitRegistryPtr reg;
  CKitRegistry& r = reg.Create(FALSE, TRUE);
  EXPECT_TRUE(r.VerifyKey(CString(kProfile) + "KitBaseControlBar-51a2"));
  EXPECT_TRUE(r.VerifyKey(CString(kProfile) + "KitControlBar-51a2"));
  CString byId;
  byId.Format("%sKitControlBar-%d", kProfile, 0xE885);
  EXPECT_TRUE(r.VerifyKey(byId));
  byId.Format("%sKitBaseControlBar-%d", kProfile, 0xE885);
  EXPECT_TRUE(r.VerifyKey(byId));
  bar.DestroyWindow();
}

TEST_F(BarStateTest, DamagedRectanglesAreRepairedOnLoad) {
  {
    CKitRegistryPtr reg;
    ASSERT_TRUE(reg.Create(FALSE, FALSE).CreateKey(CString(kProfile) + "KitControlBar-7"));
    // Left exceeds right and top exceeds bottom; loading swaps both pairs, so (200, 40, 10, 5)
    // becomes (10, 5, 200, 40).
    ASSERT_TRUE(reg->WriteRect("RectRecentDocked", CRect(200, 40, 10, 5)));
    // The width is 2000000005 and the height 1900000000. Loading keeps the top left corner, even
    // with its negative x, and cuts the size to that of the virtual screen.
    ASSERT_TRUE(reg->WriteRect("RectRecentFloat", CRect(-5, 0, 2000000000, 1900000000)));
  }
  // A bar is saved under two keys, so the base one is written too.
  WriteKey("Software\\TaverixTest\\Bars\\KitBaseControlBar-7", "IsVisible", 1);
  TestBar bar;
  Make(bar, kChild | CBRS_ALIGN_TOP, CRect(0, 0, 200, 24), 0xE880);
  ASSERT_TRUE(bar.LoadState(kProfile, 7));
  EXPECT_EQ(bar.GetSavedDockedRect(), CRect(10, 5, 200, 40));
  EXPECT_EQ(bar.GetRecentDockInfo().m_recentSliderInfo.m_rectDockedRect, CRect(10, 5, 200, 40));
  CRect rectFloat = bar.GetRecentDockInfo().m_rectRecentFloatingRect;
  EXPECT_EQ(rectFloat.TopLeft(), CPoint(-5, 0));
  EXPECT_EQ(rectFloat.Width(), ::GetSystemMetrics(SM_CXVIRTUALSCREEN));
  EXPECT_EQ(rectFloat.Height(), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  bar.DestroyWindow();
}

TEST_F(BarStateTest, ArchiveKeepsAlignmentAndVisibility) {
  TestBar bar;
  Make(bar, WS_CHILD | CBRS_ALIGN_RIGHT | CBRS_GRIPPER, CRect(0, 0, 24, 200), 0xE880);
  CMemFile file;
  {
    CArchive ar(&file, CArchive::store);
    bar.Serialize(ar);
    // Closing flushes the archive's buffer into the file, which must happen before the length is
    // checked and the data read back.
    ar.Close();
  }
  // Fixes the size of the record, so a field added to the archive form fails here.
  EXPECT_EQ(file.GetLength(), 8u);
  file.SeekToBegin();
  TestBar back;
  // The gripper is set beforehand to show that loading brings in the right alignment without
  // dropping style bits the bar already has.
  back.SetBarStyle(CBRS_GRIPPER);
  back.CopyState(&back);  // copying from itself changes nothing
  {
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  EXPECT_EQ(back.GetBarStyle(), (DWORD)(CBRS_GRIPPER | CBRS_ALIGN_RIGHT));
  EXPECT_FALSE(back.GetRecentVisibleState());
  bar.DestroyWindow();
}

TEST_F(BarStateTest, CopyStateTakesBaseAndDockableState) {
  TestBar from, to;
  Make(from, kChild | CBRS_ALIGN_BOTTOM | CBRS_GRIPPER, CRect(0, 0, 200, 24), 0xE880);
  from.EnableDocking(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM);
  from.SetMinSize(CSize(33, 22));
  from.SetRecentState(FALSE);
  from.GetRecentDockInfo().m_nRecentRowIndex = 4;
  from.GetRecentDockInfo().m_recentSliderInfo.m_bIsRecentLeftBar = FALSE;
  to.CopyState(&from);
  EXPECT_EQ(to.GetBarStyle(), from.GetBarStyle());
  EXPECT_EQ(to.GetLibraryStyle(), (DWORD)KIT_CBRS_FLOAT);
  EXPECT_EQ(to.GetEnabledAlignment(), (DWORD)(CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM));
  // The copy never had a window, so its dock site can only have come from the source. For the same
  // reason only the source is destroyed at the end.
  EXPECT_EQ(to.GetDockSiteFrameWnd(), frame);
  CSize minSize;
  to.GetMinSize(minSize);
  EXPECT_EQ(minSize, CSize(33, 22));
  EXPECT_FALSE(to.m_bRecentState);
  EXPECT_EQ(to.GetRecentDockInfo().m_nRecentRowIndex, 4);
  EXPECT_FALSE(to.GetRecentDockInfo().m_recentSliderInfo.m_bIsRecentLeftBar);
  EXPECT_EQ(to.GetRecentDockInfo().m_pBar, &to);  // the record stays the copy's own
  from.DestroyWindow();
}

}  // namespace

}  // namespace barstate_test
