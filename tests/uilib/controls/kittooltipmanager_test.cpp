// The tooltip helpers with and without a manager: kinds that are refused, the control class and
// parameters a kind names, the list of owners and the update message a new look sends them,
// and the text of a tip with a description (balloon titles, the library tip's description).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "platform/win/headless.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"

namespace kittooltipmanager_test {
namespace {

// A window that counts the update messages it gets (their first parameter).
class CTipOwner : public CWnd {
 public:
  std::vector<WPARAM> updates;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitToolTipManager::GetUpdateMessage()) {
      updates.push_back(wParam);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class KitToolTipManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    for (CTipOwner* p : {&first, &second})
      ASSERT_TRUE(p->CreateEx(0, AfxRegisterWndClass(0), "窗口", WS_POPUP, 10, 10, 100, 80, nullptr, nullptr));
  }
  void TearDown() override {
    CKitToolTipManager::DeleteToolTip(tip);
    CKitToolTipManager::DeleteToolTip(tip2);
    first.DestroyWindow();
    second.DestroyWindow();
    g_KitGlobalData.tooltipMaxWidth = -1;
  }
  // The text a tool information took, freed.
  static std::string TakeText(TOOLINFOA& ti) {
    std::string s = ti.lpszText ? ti.lpszText : "";
    std::free(ti.lpszText);
    ti.lpszText = nullptr;
    return s;
  }
  static std::string Title(CToolTipCtrl* p) {
    char buf[100] = {};
    TTGETTITLE gt{};
    gt.dwSize = sizeof gt;
    gt.pszTitle = buf;
    gt.cch = sizeof buf;
    ::SendMessageA(p->m_hWnd, TTM_GETTITLE, 0, (LPARAM)&gt);
    return buf;
  }
  CTipOwner first, second;
  CToolTipCtrl* tip = nullptr;
  CToolTipCtrl* tip2 = nullptr;
};

TEST_F(KitToolTipManagerTest, KindsThatAreNoSinglePowerOfTwoUpTo1024AreRefused) {
  for (bool bManager : {false, true}) {
    SCOPED_TRACE(bManager);
    std::unique_ptr<CKitToolTipManager> manager(bManager ? new CKitToolTipManager : nullptr);
    ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 1024));
    CToolTipCtrl* pOld = tip;
    for (UINT nKind : {3u, 0u, 2048u, 0xFFFFu}) {
      SCOPED_TRACE(nKind);
      EXPECT_FALSE(CKitToolTipManager::CreateToolTip(tip, &first, nKind));
      EXPECT_EQ(tip, pOld);
      EXPECT_TRUE(::IsWindow(pOld->m_hWnd));
    }
    // A valid kind replaces the old control.
    ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 1));
    EXPECT_TRUE(tip->GetStyle() & TTS_ALWAYSTIP);
    EXPECT_TRUE(tip->GetStyle() & TTS_NOPREFIX);
    CKitToolTipManager::DeleteToolTip(tip);
    EXPECT_EQ(tip, nullptr);
  }
}

TEST_F(KitToolTipManagerTest, AKindMakesItsClassWithItsParameters) {
  // Without a manager every tip is the plain system one.
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  EXPECT_EQ(dynamic_cast<CKitToolTipCtrl*>(tip), nullptr);

  CKitToolTipManager manager;
  CKitToolTipParams params = CKitToolTipCtrl::DefaultParams();
  params.nMaxDescrWidth = 321;
  params.bRoundedCorners = TRUE;
  manager.SetTooltipParams(2, RUNTIME_CLASS(CKitToolTipCtrl), &params);
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  auto* pKit = dynamic_cast<CKitToolTipCtrl*>(tip);
  ASSERT_NE(pKit, nullptr);
  EXPECT_EQ(pKit->GetParams().nMaxDescrWidth, 321);
  EXPECT_TRUE(pKit->GetParams().bRoundedCorners);
  // Other kinds stay plain; an index past the last kind makes nothing.
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip2, &second, 4));
  EXPECT_EQ(dynamic_cast<CKitToolTipCtrl*>(tip2), nullptr);
  CToolTipCtrl* pNone = nullptr;
  EXPECT_FALSE(manager.CreateToolTipObject(pNone, 11));
  EXPECT_EQ(pNone, nullptr);
  // A class that is no tooltip is refused.
  manager.SetTooltipParams(8, RUNTIME_CLASS(CWnd));
  EXPECT_FALSE(CKitToolTipManager::CreateToolTip(pNone, &first, 8));
  EXPECT_EQ(pNone, nullptr);
}

TEST_F(KitToolTipManagerTest, MaximumWidthOfTheGlobalDataIsApplied) {
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  EXPECT_EQ(tip->GetMaxTipWidth(), -1);
  g_KitGlobalData.tooltipMaxWidth = 150;
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  EXPECT_EQ(tip->GetMaxTipWidth(), 150);
}

TEST_F(KitToolTipManagerTest, OwnersAreListedOnceAndToldOfANewLook) {
  EXPECT_EQ(g_KitVisualManagerHooks.pfnUpdateAllToolTips, nullptr);
  {
    CKitToolTipManager manager;
    EXPECT_NE(g_KitVisualManagerHooks.pfnUpdateAllToolTips, nullptr);
    ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
    ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip2, &first, 4));
    EXPECT_EQ(manager.GetOwners(), std::vector<HWND>{first.m_hWnd});
    CToolTipCtrl* pThird = nullptr;
    ASSERT_TRUE(CKitToolTipManager::CreateToolTip(pThird, &second, 2));
    EXPECT_EQ(manager.GetOwners(), (std::vector<HWND>{first.m_hWnd, second.m_hWnd}));

    // A new look reaches every living owner once, with all kinds.
    CKitVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(first.updates, std::vector<WPARAM>{0xFFFF});
    EXPECT_EQ(second.updates, std::vector<WPARAM>{0xFFFF});
    const HWND hSecond = second.m_hWnd;
    second.DestroyWindow();
    manager.UpdateAllToolTips();
    EXPECT_EQ(first.updates.size(), 2u);
    EXPECT_EQ(second.updates.size(), 1u);
    EXPECT_EQ(pThird->GetSafeHwnd(), nullptr);  // its window went with its owner
    CKitToolTipManager::DeleteToolTip(pThird);

    // Deleting one of the two tips of an owner takes the owner off the list.
    CKitToolTipManager::DeleteToolTip(tip2);
    EXPECT_EQ(manager.GetOwners(), std::vector<HWND>{hSecond});
  }
  EXPECT_EQ(g_KitVisualManagerHooks.pfnUpdateAllToolTips, nullptr);
  EXPECT_EQ(CKitToolTipManager::GetInstance(), nullptr);
}

TEST_F(KitToolTipManagerTest, TextAndDescription) {
  TOOLINFOA ti{};
  // Without a manager: no title, the text alone.
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  CKitToolTipManager::SetToolTipText(&ti, tip, 2, "保存", "写进文件");
  EXPECT_EQ(TakeText(ti), "保存");
  EXPECT_EQ(Title(tip), "");
  // A kind that is no power of two leaves the tool information alone.
  CKitToolTipManager::SetToolTipText(&ti, tip, 6, "保存", "写进文件");
  EXPECT_EQ(ti.lpszText, nullptr);

  CKitToolTipManager manager;
  CKitToolTipParams params = CKitToolTipCtrl::DefaultParams();
  params.bBalloonTooltip = TRUE;
  manager.SetTooltipParams(2, nullptr, &params);
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  CKitToolTipManager::SetToolTipText(&ti, tip, 2, "保存", "写进文件");
  EXPECT_EQ(TakeText(ti), "写进文件");
  EXPECT_EQ(Title(tip), "保存");
  CKitToolTipManager::SetToolTipText(&ti, tip, 2, "保存", nullptr);
  EXPECT_EQ(TakeText(ti), "保存");
  EXPECT_EQ(Title(tip), "");

  // The library's tip takes the description as its own.
  manager.SetTooltipParams(2, RUNTIME_CLASS(CKitToolTipCtrl));
  ASSERT_TRUE(CKitToolTipManager::CreateToolTip(tip, &first, 2));
  CKitToolTipManager::SetToolTipText(&ti, tip, 2, "保存", "写进\t文件");
  EXPECT_EQ(TakeText(ti), "保存");
  EXPECT_STREQ((LPCSTR) static_cast<CKitToolTipCtrl*>(tip)->GetDescription(), "写进    文件");
}

TEST_F(KitToolTipManagerTest, ALibraryButtonTakesItsTipFromTheManagerAndRebuildsItOnANewLook) {
  CKitToolTipManager manager;
  manager.SetTooltipParams(CKitButton::kToolTipKind, RUNTIME_CLASS(CKitToolTipCtrl));
  CKitButton button;
  ASSERT_TRUE(button.Create("确定", WS_CHILD | WS_VISIBLE, CRect(5, 5, 60, 30), &first, 10));
  button.SetTooltip("按下确定");
  CToolTipCtrl* pTip = button.GetToolTipCtrl();
  ASSERT_NE(dynamic_cast<CKitToolTipCtrl*>(pTip), nullptr);
  EXPECT_EQ(manager.GetOwners(), std::vector<HWND>{button.m_hWnd});
  // Another look: the button makes its tip anew with the same text.
  manager.SetTooltipParams(CKitButton::kToolTipKind, nullptr);
  CKitVisualManager::SetDefaultManager(nullptr);
  pTip = button.GetToolTipCtrl();
  ASSERT_NE(pTip, nullptr);
  EXPECT_EQ(dynamic_cast<CKitToolTipCtrl*>(pTip), nullptr);
  CString strText;
  pTip->GetText(strText, &button);
  EXPECT_STREQ((LPCSTR)strText, "按下确定");
  button.DestroyWindow();
  EXPECT_TRUE(manager.GetOwners().empty());
}

}  // namespace
}  // namespace kittooltipmanager_test
