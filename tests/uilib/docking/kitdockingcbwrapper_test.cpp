// The docking wrapper: the wrapped window fills the pane and follows its size, the docking
// settings it takes over from a wrapped bar (all sides for a plain window), and its caption
// saved as "BarName" under a key that runs the index and the extra id together.
#include <gtest/gtest.h>

#include "platform/core/registry.h"
#include "platform/win/headless.h"
#include "tests/uilib/frames/bar_fixture.h"
#include "uilib/commands/kitregistry.h"
#include "uilib/docking/kitdockingcbwrapper.h"

namespace kitdockingcbwrapper_test {

using namespace bartest;

namespace {

// It ends in a backslash because the tests append key names straight to it.
constexpr const char* kProfile = "Software\\TaverixTest\\Wrapper\\";

class Wrapper : public CKitDockingCBWrapper {
 public:
  // The fixture holds the wrapper by value, so nothing may delete the object when its window goes;
  // the empty override keeps any such cleanup in the base from running.
  void PostNcDestroy() override {}
};

class WrapperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(frame->CreateForTest());
    ASSERT_TRUE(wrapper.CreateEx(0, nullptr, "Pane", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 160), frame, 0xE870,
                                 KIT_CBRS_FLOAT));
  }
  // The wrapper is a child of the frame, so it goes first. After the second call the frame pointer
  // dangles, since the frame has deleted itself.
  void TearDown() override {
    wrapper.DestroyWindow();
    frame->DestroyWindow();
  }
  static CString TextOf(CWnd& wnd) {
    CString str;
    wnd.GetWindowText(str);
    return str;
  }
  // Declared first, so it exists before the frame and the wrapper are constructed and outlives
  // both.
  TempStore store;
  RecordingFrame* frame = new RecordingFrame;  // deletes itself with its window
  Wrapper wrapper;
};

}  // namespace

TEST_F(WrapperTest, TheWrappedWindowFillsThePaneAndFollowsItsSize) {
  CWnd content;
  ASSERT_TRUE(content.Create(nullptr, "Content", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), frame, 0xE871));
  EXPECT_TRUE(wrapper.SetWrappedWnd(&content));
  EXPECT_EQ(wrapper.GetWrappedWnd(), &content);
  EXPECT_EQ(content.GetParent(), &wrapper);
  // The pane starts at 200 x 150 (210 - 10 by 160 - 10), so the first pass asks for no change of
  // size. The other two change both dimensions in opposite directions: wider and lower, then
  // narrower and taller.
  for (CSize size : {CSize(200, 150), CSize(320, 90), CSize(40, 300)}) {
    SCOPED_TRACE(size.cx);
    wrapper.SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    CRect rectPane;
    wrapper.GetClientRect(&rectPane);
    EXPECT_EQ(RectInParent(&content), rectPane);
  }
  // The content is a local, so its window has to go before the scope ends; the wrapper lives on
  // until TearDown.
  content.DestroyWindow();
}

TEST_F(WrapperTest, DockingSettingsComeFromAWrappedBarAndAllSidesForAPlainWindow) {
  struct Case {
    const char* name;
    bool bBar;
    DWORD dwBarAlignment;
    DWORD dwExpected;
  };
  const Case cases[] = {
      {"plain window", false, 0, CBRS_ALIGN_ANY},
      {"bar docking left and right", true, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT, CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT},
      {"bar docking nowhere", true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one wrapper. Top alone equals none of the expected values, so a pass shows
    // that wrapping replaced the setting and did not just leave it from the case before.
    wrapper.EnableDocking(CBRS_ALIGN_TOP);
    if (c.bBar) {
      TestBar bar;
      ASSERT_TRUE(bar.CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect(0, 0, 100, 24), frame,
                               0xE872, KIT_CBRS_FLOAT));
      bar.EnableDocking(c.dwBarAlignment);
      bar.SetRestoredFromRegistry(TRUE);
      wrapper.SetWrappedWnd(&bar);
      EXPECT_TRUE(wrapper.IsRestoredFromRegistry());
      // Unwrapping comes before the bar is destroyed, so the wrapper does not keep a window that
      // is about to go. The alignment is checked after this, so it must also survive the
      // unwrapping.
      wrapper.SetWrappedWnd(nullptr);
      bar.DestroyWindow();
    } else {
      CWnd plain;
      ASSERT_TRUE(plain.Create(nullptr, "Plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), frame, 0xE873));
      wrapper.SetWrappedWnd(&plain);
      wrapper.SetWrappedWnd(nullptr);
      plain.DestroyWindow();
    }
    EXPECT_EQ(wrapper.GetEnabledAlignment(), (DWORD)c.dwExpected);
  }
}

TEST_F(WrapperTest, TheCaptionIsSavedUnderAKeyRunningIndexAndIdTogether) {
  wrapper.SetWindowText("Properties");
  // The index is written in decimal and the extra id in hexadecimal with no separator: 1207 and
  // 0x7f give "12077f".
  ASSERT_TRUE(wrapper.SaveState(kProfile, 1207, 0x7f));
  RegReloadStoreForTesting();
  {
    CKitRegistryPtr reg;
    CKitRegistry& r = reg.Create(FALSE, TRUE);
    ASSERT_TRUE(r.Open(CString(kProfile) + "KitDockingCBWrapper-12077f"));
    CString strName;
    ASSERT_TRUE(r.ReadString("BarName", strName));
    EXPECT_STREQ(strName, "Properties");
  }
  // The docking state goes with it under the bar's own key.
  {
    CKitRegistryPtr reg;
    EXPECT_TRUE(reg.Create(FALSE, TRUE).VerifyKey(CString(kProfile) + "KitControlBar-12077f"));
  }

  // A different caption makes the load prove itself: "Properties" can now come only from the
  // store.
  wrapper.SetWindowText("Changed");
  ASSERT_TRUE(wrapper.LoadState(kProfile, 1207, 0x7f));
  EXPECT_STREQ(TextOf(wrapper), "Properties");

  // Without an extra id the index stands alone; -1 stands for the control id.
  ASSERT_TRUE(wrapper.SaveState(kProfile));
  CString strKey;
  // The control id is written in decimal, so 0xE870 gives "KitDockingCBWrapper-59504".
  strKey.Format("%sKitDockingCBWrapper-%d", kProfile, 0xE870);
  CKitRegistryPtr reg;
  EXPECT_TRUE(reg.Create(FALSE, TRUE).VerifyKey(strKey));
}

TEST_F(WrapperTest, AnEmptyStoredNameKeepsTheCaptionAndAMissingKeyLoadsNothing) {
  {
    CKitRegistryPtr reg;
    // The second argument is FALSE here, where the key is created and written; the lookups in the
    // test above pass TRUE.
    CKitRegistry& r = reg.Create(FALSE, FALSE);
    ASSERT_TRUE(r.CreateKey(CString(kProfile) + "KitDockingCBWrapper-5"));
    ASSERT_TRUE(r.WriteString("BarName", ""));
  }
  wrapper.SetWindowText("Output");
  // Index 5 has a caption key but no docking state, and the result of the load is not checked,
  // only that the empty name did not replace "Output".
  wrapper.LoadState(kProfile, 5);
  EXPECT_STREQ(TextOf(wrapper), "Output");

  EXPECT_FALSE(wrapper.LoadState(kProfile, 6));
  EXPECT_STREQ(TextOf(wrapper), "Output");
}

}  // namespace kitdockingcbwrapper_test
