// The frame a toolbar lives in may give its buttons' tooltip texts: an MDI frame, a
// single-document frame and an MDI child through their tooltip-text hooks, and for a bar in a
// drop-down frame the frame that holds the drop-down; a hook that declines leaves the toolbar's
// own text (the tooltip part of the command's string).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/win/headless.h"
#include "toolbar_fixture.h"
#include "uilib/frames/kitframewnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"
#include "uilib/toolbars/toolbar/kitdropdowntoolbar.h"

namespace kittoolbartipframe_test {

using namespace tbtest;

constexpr UINT kNew = 57600;  // "新建\n新建"

// A frame whose tooltip-text hook answers "<name> <command>" when it is on.
template <class Base>
class HookFrame : public Base {
 public:
  std::string name;
  bool answers = true;
  BOOL OnGetToolTipTextHook(CKitToolbarButton* pButton, CString& strText) override {
    if (!answers || pButton == nullptr) return FALSE;
    strText.Format("%s %u", name.c_str(), pButton->m_nID);
    return TRUE;
  }
};

// A drop-down frame made for a test.
class TestDropDownFrame : public CKitDropDownFrame {
 public:
  void PostNcDestroy() override {}
};

class SourceBar : public CKitDropDownToolBar {
 public:
  void PostNcDestroy() override {}
};

// The tooltip text the bar gives its first button (empty: none). The button is given room
// of its own (the bars here are laid out nowhere).
std::string TipOfFirstButton(CKitToolBar& bar) {
  bar.GetButton(0)->SetRect(CRect(2, 2, 26, 24));
  TOOLINFOA ti{};
  ti.cbSize = sizeof(ti);
  const INT_PTR nHit = bar.OnToolHitTest(bar.GetButton(0)->Rect().CenterPoint(), &ti);
  std::string text = nHit != -1 && ti.lpszText != nullptr ? ti.lpszText : "";
  std::free(ti.lpszText);
  return text;
}

using ToolTipFrameTest = ToolbarTest;

TEST_F(ToolTipFrameTest, TheFrameOfTheBarGivesTheTooltipText) {
  CKitToolBar::s_bShowShortcutKeys = FALSE;
  auto* pMDI = new HookFrame<CKitMDIFrameWnd>;
  pMDI->name = "MDI";
  ASSERT_TRUE(pMDI->Create(nullptr, "MDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
  auto* pSDI = new HookFrame<CKitFrameWnd>;
  pSDI->name = "SDI";
  ASSERT_TRUE(pSDI->Create(nullptr, "SDI", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 600, 400)));
  auto* pChild = new HookFrame<CKitMDIChildWnd>;
  pChild->name = "child";
  ASSERT_TRUE(
      pChild->Create(nullptr, "Child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, pMDI));
  HeadlessRunUntilIdle();

  // A drop-down frame owned by the MDI frame (as one opened from its bar), showing the source's
  // buttons.
  SourceBar source;
  ASSERT_TRUE(source.Create(pMDI, WS_CHILD | CBRS_TOP, 0xE950));
  source.InsertButton(Button(kNew));
  TestDropDownFrame dropDown;
  ASSERT_TRUE(dropDown.Create(&source, 100, 100, &source));
  HeadlessRunUntilIdle();
  ASSERT_GT(dropDown.m_wndToolBar.GetCount(), 0);

  struct Case {
    const char* name;
    CWnd* pParent;  // null: the drop-down frame's bar
    bool frameAnswers;
    std::string tip;
  };
  const Case cases[] = {
      {"MDI frame", pMDI, true, "MDI 57600"},
      {"single-document frame", pSDI, true, "SDI 57600"},
      {"MDI child", pChild, true, "child 57600"},
      {"drop-down frame over the MDI frame", nullptr, true, "MDI 57600"},
      {"a frame that declines", pSDI, false, "新建"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    pMDI->answers = pSDI->answers = pChild->answers = c.frameAnswers;
    if (c.pParent == nullptr) {
      EXPECT_EQ(TipOfFirstButton(dropDown.m_wndToolBar), c.tip);
      continue;
    }
    TestToolBar bar;
    ASSERT_TRUE(bar.Create(c.pParent, WS_CHILD | WS_VISIBLE | CBRS_TOP, 0xE960));
    bar.InsertButton(Button(kNew));
    bar.AdjustLayout();
    EXPECT_EQ(TipOfFirstButton(bar), c.tip);
    bar.DestroyWindow();
  }
  dropDown.DestroyWindow();
  source.DestroyWindow();
  pMDI->DestroyWindow();
  pSDI->DestroyWindow();
  HeadlessRunUntilIdle();
}

}  // namespace kittoolbartipframe_test
