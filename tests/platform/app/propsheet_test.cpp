// Property sheets: pages made on demand, the tab strip, switching with validation, OK /
// Apply applying only the changed pages, Cancel, modeless sheets, the sheet messages.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ddx.h"
#include "platform/app/propsheet.h"
#include "platform/win/headless.h"
#include "tests/support/platform/app/dlg_test_controls.h"

namespace propsheet_test {

using namespace dlgtest;

namespace {

constexpr int kValueEdit = 300;

// The sheet's own buttons are "Button" controls; this library's tests do not have the real
// ones, so a stand-in of that name is registered when none exists.
void EnsureButtonClass() {
  WNDCLASSA wc{};
  if (GetClassInfoA(nullptr, "Button", &wc)) return;
  wc.lpfnWndProc = ButtonProc;
  wc.lpszClassName = "Button";
  RegisterClassA(&wc);
}

std::vector<BYTE> PageTemplate(const char* caption, short cx, short cy) {
  CDialogTemplateWriter w(true);
  w.SetDialog(WS_CHILD | WS_CAPTION | DS_3DLOOK, 0, 0, 0, cx, cy, caption, "MS Shell Dlg", 8);
  w.AddItem("TestEdit", kValueEdit, "", WS_TABSTOP | WS_VISIBLE | WS_BORDER, 7, 7, 50, 14);
  return w.Build();
}

// A page with one integer field (0..100) that records its notifications.
class CTestPage : public CPropertyPage {
 public:
  CTestPage(const std::vector<BYTE>& tmpl, std::vector<std::string>* log, const char* name)
      : m_log(log), m_name(name) {
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = (LPCDLGTEMPLATE)tmpl.data();
  }
  int m_value = 1;
  BOOL m_refuseCancel = FALSE;

  void DoDataExchange(CDataExchange* pDX) override {
    DDX_Text(pDX, kValueEdit, m_value);
    DDV_MinMaxInt(pDX, m_value, 0, 100);
  }
  BOOL OnSetActive() override {
    Log("setactive");
    return CPropertyPage::OnSetActive();
  }
  BOOL OnKillActive() override {
    Log("killactive");
    return CPropertyPage::OnKillActive();
  }
  BOOL OnApply() override {
    Log("apply");
    return CPropertyPage::OnApply();
  }
  void OnReset() override { Log("reset"); }
  BOOL OnQueryCancel() override {
    Log("querycancel");
    return !m_refuseCancel;
  }
  void Log(const char* what) { m_log->push_back(m_name + ":" + what); }

 private:
  std::vector<std::string>* m_log;
  std::string m_name;
};

class PropSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(HeadlessInit());
    RegisterTestControls();
    EnsureButtonClass();
    recorder = std::make_unique<CMessageBoxRecorder>();
    t1 = PageTemplate("常规", 120, 60);
    t2 = PageTemplate("线条", 200, 40);  // widest
    t3 = PageTemplate("填充", 100, 90);  // tallest
    p1 = std::make_unique<CTestPage>(t1, &log, "p1");
    p2 = std::make_unique<CTestPage>(t2, &log, "p2");
    p3 = std::make_unique<CTestPage>(t3, &log, "p3");
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    while (HeadlessPendingIdleCallbacks()) HeadlessOnIdle(nullptr), HeadlessRunUntilIdle();
    recorder.reset();
  }
  void AddAll(CPropertySheet& sheet) {
    sheet.AddPage(p1.get());
    sheet.AddPage(p2.get());
    sheet.AddPage(p3.get());
  }
  static HWND SheetOf(CPropertyPage* p) { return GetParent(p->GetSafeHwnd()); }
  static void Click(HWND h) {
    POINT pt = CentreOf(h);
    HeadlessClick(pt.x, pt.y);
  }

  std::vector<std::string> log;
  std::vector<BYTE> t1, t2, t3;
  std::unique_ptr<CTestPage> p1, p2, p3;
  std::unique_ptr<CMessageBoxRecorder> recorder;
};

std::string TabText(HWND tab, int i) {
  char buf[64] = {0};
  struct {
    UINT mask;
    DWORD state, stateMask;
    LPSTR text;
    int cch, image;
    LPARAM param;
  } item{0x0001, 0, 0, buf, (int)sizeof buf, 0, 0};
  SendMessageA(tab, 0x1305 /* TCM_GETITEMA */, (WPARAM)i, (LPARAM)&item);
  return buf;
}

}  // namespace

TEST_F(PropSheetTest, OKAppliesOnlyTheChangedPages) {
  CPropertySheet sheet("对象属性");
  AddAll(sheet);
  HeadlessOnIdle([&](int) {
    // Visit page 2 and change it; page 1 is visited but unchanged; page 3 is never opened.
    ASSERT_TRUE(sheet.SetActivePage(1));
    SetWindowTextA(GetDlgItem(p2->GetSafeHwnd(), kValueEdit), "55");
    p2->SetModified(TRUE);
    EXPECT_TRUE(IsWindowEnabled(GetDlgItem(sheet.GetSafeHwnd(), ID_APPLY_NOW)));
    Click(GetDlgItem(sheet.GetSafeHwnd(), IDOK));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(log, std::vector<std::string>({"p1:setactive", "p1:killactive", "p2:setactive", "p2:killactive",
                                           "p2:apply"}));
  EXPECT_EQ(p2->m_value, 55);  // the active page's data came back on OK
  EXPECT_EQ(p3->GetSafeHwnd(), nullptr);
  EXPECT_EQ(p3->m_value, 1);  // never opened: the value it was given
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

TEST_F(PropSheetTest, SheetLayoutTabsButtonsAndPageArea) {
  CPropertySheet sheet("属性");
  AddAll(sheet);
  p3->m_psp.dwFlags |= PSP_USETITLE;
  p3->m_psp.pszTitle = "自定义标题";
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    HWND tab = sheet.GetTabControlHwnd();
    ASSERT_TRUE(tab);
    EXPECT_EQ(PropSheet_GetTabControl(h), tab);
    EXPECT_EQ(SendMessageA(tab, 0x1304 /* TCM_GETITEMCOUNT */, 0, 0), 3);
    EXPECT_EQ(TabText(tab, 0), "常规");
    EXPECT_EQ(TabText(tab, 1), "线条");
    EXPECT_EQ(TabText(tab, 2), "自定义标题");
    struct {
      int id;
      const char* text;
    } buttons[] = {{IDOK, "确定"}, {IDCANCEL, "取消"}, {ID_APPLY_NOW, "应用(&A)"}};
    for (auto& b : buttons) {
      HWND bh = GetDlgItem(h, b.id);
      ASSERT_TRUE(bh) << b.text;
      EXPECT_EQ(Text(bh), b.text);
      EXPECT_TRUE(IsWindowVisible(bh));
    }
    EXPECT_FALSE(IsWindowEnabled(GetDlgItem(h, ID_APPLY_NOW)));
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, IDHELP)));  // no PSH_HASHELP
    // The page area holds the widest and the tallest page.
    SIZE u = AfxGetDialogBaseUnits(p1->GetSafeHwnd());
    RECT pr;
    GetClientRect(p1->GetSafeHwnd(), &pr);
    EXPECT_GE(pr.right, MulDiv(200, u.cx, 4));
    EXPECT_GE(pr.bottom, MulDiv(90, u.cy, 8));
    // The page sits inside the tab control, the buttons below it.
    RECT rp, rt, rb;
    GetWindowRect(p1->GetSafeHwnd(), &rp);
    GetWindowRect(tab, &rt);
    GetWindowRect(GetDlgItem(h, IDOK), &rb);
    EXPECT_GE(rp.left, rt.left);
    EXPECT_LE(rp.right, rt.right);
    EXPECT_GT(rp.top, rt.top);
    EXPECT_LE(rp.bottom, rt.bottom);
    EXPECT_GE(rb.top, rt.bottom);
    EXPECT_EQ(GetWindowLongA(p1->GetSafeHwnd(), GWL_STYLE) & (WS_CHILD | WS_CAPTION), WS_CHILD);
    EXPECT_EQ(PropSheet_GetCurrentPageHwnd(h), p1->GetSafeHwnd());
    Click(GetDlgItem(h, IDCANCEL));
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
}

TEST_F(PropSheetTest, LeavingAPageWithBadDataIsRefused) {
  CPropertySheet sheet("属性");
  AddAll(sheet);
  RECT r{};
  HeadlessOnIdle([&](int) {
    SetWindowTextA(GetDlgItem(p1->GetSafeHwnd(), kValueEdit), "500");
    // Clicking the second tab asks page 1 first; it refuses with the range message.
    HWND tab = sheet.GetTabControlHwnd();
    SendMessageA(tab, 0x130A /* TCM_GETITEMRECT */, 1, (LPARAM)&r);
    MapWindowPoints(tab, nullptr, (LPPOINT)&r, 2);
    HeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  });
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    EXPECT_EQ(recorder->Count(), 1u);
    EXPECT_EQ(sheet.GetActiveIndex(), 0);
    EXPECT_EQ(SendMessageA(sheet.GetTabControlHwnd(), 0x130B /* TCM_GETCURSEL */, 0, 0), 0);
    EXPECT_EQ(GetFocus(), GetDlgItem(p1->GetSafeHwnd(), kValueEdit));
    // OK is refused as well, the sheet stays.
    SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_EQ(recorder->Count(), 2u);
    // Corrected, the tab click switches.
    SetWindowTextA(GetDlgItem(p1->GetSafeHwnd(), kValueEdit), "50");
    HeadlessClick((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  });
  HeadlessOnIdle([&](int) {
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(sheet.GetActivePage(), p2.get());
    EXPECT_TRUE(IsWindowVisible(p2->GetSafeHwnd()));
    EXPECT_FALSE(IsWindowVisible(p1->GetSafeHwnd()));
    HeadlessKeyPress(VK_ESCAPE);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  ASSERT_EQ(recorder->Count(), 2u);
  EXPECT_EQ(recorder->Boxes()[0].text, "请输入一个在 0 和 100 之间的整数。");
  EXPECT_EQ(p1->m_value, 50);
  // Cancel reset the pages that exist, not the one never opened.
  EXPECT_NE(std::find(log.begin(), log.end(), "p1:reset"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "p2:reset"), log.end());
  EXPECT_EQ(std::find(log.begin(), log.end(), "p3:reset"), log.end());
}

TEST_F(PropSheetTest, ApplyNowAppliesTheChangedPagesAndStaysOpen) {
  CPropertySheet sheet("属性", nullptr, 1);  // starts on the second page
  AddAll(sheet);
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    EXPECT_EQ(p1->GetSafeHwnd(), nullptr);
    p2->SetModified();
    HWND apply = GetDlgItem(h, ID_APPLY_NOW);
    EXPECT_TRUE(IsWindowEnabled(apply));
    Click(apply);
  });
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    HWND apply = GetDlgItem(h, ID_APPLY_NOW);
    EXPECT_TRUE(IsWindowVisible(h));
    EXPECT_FALSE(IsWindowEnabled(apply));
    // Marked and unmarked again: nothing to apply.
    p2->SetModified(TRUE);
    p2->SetModified(FALSE);
    EXPECT_FALSE(IsWindowEnabled(apply));
    EXPECT_TRUE(PropSheet_Apply(h));
    log.push_back("--");
    Click(GetDlgItem(h, IDOK));
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(log, std::vector<std::string>({"p2:setactive", "p2:killactive", "p2:apply", "p2:killactive", "--",
                                           "p2:killactive"}));
}

TEST_F(PropSheetTest, QueryCancelCanKeepTheSheetOpen) {
  CPropertySheet sheet("属性");
  AddAll(sheet);
  p1->m_refuseCancel = TRUE;
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    SendMessageA(h, WM_CLOSE, 0, 0);
    HeadlessRunUntilIdle();
    EXPECT_TRUE(IsWindowVisible(h));
    p1->m_refuseCancel = FALSE;
    PropSheet_PressButton(h, PSBTN_CANCEL);
  });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_EQ(std::count(log.begin(), log.end(), "p1:querycancel"), 2);
}

TEST_F(PropSheetTest, ModelessSheetAddsAndRemovesPagesWhileOpen) {
  CPropertySheet sheet("属性");
  sheet.AddPage(p1.get());
  ASSERT_TRUE(sheet.Create());
  HWND h = sheet.GetSafeHwnd();
  ASSERT_TRUE(h);
  EXPECT_TRUE(sheet.IsModeless());
  EXPECT_TRUE(IsWindowVisible(h));
  HWND tab = sheet.GetTabControlHwnd();
  sheet.AddPage(p2.get());
  EXPECT_EQ(SendMessageA(tab, 0x1304, 0, 0), 2);
  EXPECT_EQ(TabText(tab, 1), "线条");
  EXPECT_TRUE(sheet.SetActivePage(p2.get()));
  EXPECT_EQ(PropSheet_GetCurrentPageHwnd(h), p2->GetSafeHwnd());
  // Ctrl+Tab steps through the pages (wrapping round).
  HeadlessKeyDown(VK_CONTROL);
  HeadlessRunUntilIdle();
  MSG m{GetDlgItem(p2->GetSafeHwnd(), kValueEdit), WM_KEYDOWN, VK_TAB, 0, 0, {0, 0}};
  EXPECT_TRUE(sheet.PreTranslateMessage(&m));
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  m.hwnd = GetDlgItem(p1->GetSafeHwnd(), kValueEdit);
  EXPECT_TRUE(sheet.PreTranslateMessage(&m));
  EXPECT_EQ(sheet.GetActiveIndex(), 1);
  HeadlessKeyUp(VK_CONTROL);
  HeadlessRunUntilIdle();
  // Removing the active page shows its neighbour and destroys the page window.
  sheet.RemovePage(p2.get());
  EXPECT_EQ(sheet.GetPageCount(), 1);
  EXPECT_EQ(p2->GetSafeHwnd(), nullptr);
  EXPECT_EQ(sheet.GetActiveIndex(), 0);
  EXPECT_TRUE(IsWindowVisible(p1->GetSafeHwnd()));
  EXPECT_EQ(SendMessageA(tab, 0x1304, 0, 0), 1);
  // OK on a modeless sheet closes its window.
  SendMessageA(h, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(sheet.GetSafeHwnd(), nullptr);
}

// A modeless sheet that deletes itself with its window, as the program's tool sheets do.
class CSelfDeletingSheet : public CPropertySheet {
 public:
  explicit CSelfDeletingSheet(bool* deleted) : CPropertySheet("自定义"), m_deleted(deleted) {}
  ~CSelfDeletingSheet() override { *m_deleted = true; }
  void PostNcDestroy() override {
    CPropertySheet::PostNcDestroy();
    delete this;
  }

 private:
  bool* m_deleted;
};

TEST_F(PropSheetTest, ASelfDeletingModelessSheetClosedByAKeyForItsButtonIsLeftAlone) {
  // The key reaches the sheet's button in the pre-translation of the program's loop; the
  // sheet is gone when the pre-translation ends, which must not touch it again.
  for (UINT vk : {(UINT)VK_ESCAPE, (UINT)VK_RETURN}) {
    bool deleted = false;
    auto* sheet = new CSelfDeletingSheet(&deleted);
    sheet->AddPage(p1.get());
    ASSERT_TRUE(sheet->Create());
    HWND h = sheet->GetSafeHwnd();
    HWND edit = GetDlgItem(p1->GetSafeHwnd(), kValueEdit);
    ASSERT_TRUE(edit);
    SetFocus(edit);
    MSG m{edit, WM_KEYDOWN, vk, 0, 0, {0, 0}};
    EXPECT_TRUE(sheet->PreTranslateMessage(&m)) << vk;
    EXPECT_FALSE(IsWindow(h)) << vk;
    EXPECT_TRUE(deleted) << vk;
    HeadlessRunUntilIdle();
  }
}

TEST_F(PropSheetTest, TitleStylesAndEmptySheet) {
  CPropertySheet empty("空");
  EXPECT_EQ(empty.DoModal(), -1);  // a sheet needs a page
  CPropertySheet sheet("属性");
  sheet.AddPage(p1.get());
  sheet.SetTitle("直线", PSH_PROPTITLE);
  sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW | PSH_HASHELP;
  HeadlessOnIdle([&](int) {
    HWND h = sheet.GetSafeHwnd();
    EXPECT_EQ(Text(h), "直线 属性");
    EXPECT_FALSE(IsWindowVisible(GetDlgItem(h, ID_APPLY_NOW)));
    EXPECT_TRUE(IsWindowVisible(GetDlgItem(h, IDHELP)));
    EXPECT_EQ(Text(GetDlgItem(h, IDHELP)), "帮助");
    sheet.SetTitle("圆");
    EXPECT_EQ(Text(h), "圆");
    HeadlessKeyPress(VK_RETURN);  // Enter is OK
  });
  EXPECT_EQ(sheet.DoModal(), IDOK);
}

TEST_F(PropSheetTest, DerivedSheetMovesTheTabsAndEndsWithItsOwnValue) {
  // As a sheet with its own navigation does: after the framework's set-up it moves the tab
  // control and activates the current page again, which refits the page.
  struct CMovingSheet : CPropertySheet {
    CMovingSheet() : CPropertySheet("属性") {}
    BOOL OnInitDialog() override {
      BOOL r = CPropertySheet::OnInitDialog();
      CWnd tab;
      tab.Attach(GetTabControlHwnd());
      CRect rc;
      tab.GetWindowRect(&rc);
      ScreenToClient(&rc);
      tab.SetWindowPos(nullptr, rc.left + 40, rc.top, rc.Width(), rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
      tab.Detach();
      SetActivePage(GetActiveIndex());
      return r;
    }
  } sheet;
  AddAll(sheet);
  HeadlessOnIdle([&](int) {
    RECT rp, rt;
    GetWindowRect(p1->GetSafeHwnd(), &rp);
    GetWindowRect(sheet.GetTabControlHwnd(), &rt);
    EXPECT_GT(rp.left, rt.left);
    EXPECT_LT(rp.left - rt.left, 20);
    sheet.EndDialog(1234);
  });
  EXPECT_EQ(sheet.DoModal(), 1234);
}

}  // namespace propsheet_test
