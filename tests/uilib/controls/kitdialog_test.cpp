// The library dialog and its companion: a menu opened from a button of the dialog is closed by
// clicks outside, by Alt and by accelerators (which run nothing), the button that opened it
// takes no second press, a parent menu's shadow closes the parent, customisation consumes no
// click, the hook goes with the dialog; the resource scope, the erase and the background
// bitmap.
#include <gtest/gtest.h>

#include <vector>

#include "platform/app/dialog.h"
#include "platform/app/dlgtemplate.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdi.h"
#include "platform/win/headless.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitdialog.h"
#include "uilib/controls/kitdlgimpl.h"

namespace kitdialog_test {
namespace {

constexpr UINT kIdOpener = 101;

// A test popup in the place of a colour menu: a popup window with a 4-pixel shadow on its right
// and bottom, opened by a button of a bar; closing tells its dialog.
class CTestMenu : public CWnd {
 public:
  CKitDialog* pOwner = nullptr;
  CWnd* pBar = nullptr;     // the bar that holds the button that opened it
  CRect rectButton;         // in pBar's client coordinates
  bool itemBar = false;     // pBar is the item bar of a parent menu
  int keys = 0, lastKey = 0, wheels = 0;
  static CTestMenu* s_pActive;
  static bool s_customize;
  static int s_usage;

  BOOL Open(CKitDialog* owner, CRect rectScreen) {
    pOwner = owner;
    if (!CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(0), "菜单", WS_POPUP | WS_VISIBLE, rectScreen.left,
                  rectScreen.top, rectScreen.Width(), rectScreen.Height(), nullptr, nullptr))
      return FALSE;
    if (pOwner) pOwner->SetActiveMenu(this);
    return TRUE;
  }
  static int HitTest(CWnd* pMenu, CPoint pt) {
    CRect r;
    pMenu->GetWindowRect(r);
    if (r.PtInRect(pt)) return 0;
    if (pt.x >= r.right && pt.x < r.right + 4 && pt.y >= r.top + 4 && pt.y < r.bottom + 4) return 1;
    if (pt.y >= r.bottom && pt.y < r.bottom + 4 && pt.x >= r.left + 4 && pt.x < r.right + 4) return 2;
    return 4;
  }
  static void Install() {
    g_KitDialogMenuServices.pfnGetActiveMenu = [] { return (CWnd*)s_pActive; };
    g_KitDialogMenuServices.pfnSetActiveMenu = [](CWnd* p) { s_pActive = static_cast<CTestMenu*>(p); };
    g_KitDialogMenuServices.pfnHitTest = HitTest;
    g_KitDialogMenuServices.pfnGetParentButton = [](CWnd* p, CWnd** ppBar, CRect* pRect) -> BOOL {
      auto* m = static_cast<CTestMenu*>(p);
      if (!m->pBar) return FALSE;
      *ppBar = m->pBar;
      *pRect = m->rectButton;
      return TRUE;
    };
    g_KitDialogMenuServices.pfnIsPopupMenuBar = [](CWnd* pBar) -> BOOL {
      return s_pActive && s_pActive->itemBar && pBar == s_pActive->pBar;
    };
    g_KitDialogMenuServices.pfnIsCustomizeMode = [] { return (BOOL)s_customize; };
    g_KitDialogMenuServices.pfnAddCommandUsage = [](UINT) { ++s_usage; };
    g_KitDialogMenuServices.pfnFindDestBar = [](CWnd*, CPoint) { return FALSE; };
    g_KitDialogMenuServices.pfnHasScrollButtons = [](CWnd*) { return TRUE; };
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_CLOSE) {
      if (s_pActive == this && pOwner) pOwner->SetActiveMenu(nullptr);
      if (s_pActive == this) s_pActive = nullptr;
      DestroyWindow();
      return 0;
    }
    if (message == WM_KEYDOWN) {
      ++keys;
      lastKey = (int)wParam;
      if (wParam == VK_ESCAPE) return WindowProc(WM_CLOSE, 0, 0);
      return 0;
    }
    if (message == WM_MOUSEWHEEL) ++wheels;
    return CWnd::WindowProc(message, wParam, lParam);
  }
};
CTestMenu* CTestMenu::s_pActive = nullptr;
bool CTestMenu::s_customize = false;
int CTestMenu::s_usage = 0;

class CTestDialog : public CKitDialog {
 public:
  std::vector<UINT> commands;
  using CKitDialog::m_bIsLocal;
  bool scopeAtInit = true;

 protected:
  BOOL OnInitDialog() override {
    scopeAtInit = GetLocalResource() != nullptr;
    return CKitDialog::OnInitDialog();
  }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (CKitDialog::OnCommand(wParam, lParam)) return TRUE;
    commands.push_back(LOWORD(wParam));
    return TRUE;
  }
};

std::vector<BYTE> DialogTemplate(DWORD extraStyle = 0) {
  CDialogTemplateWriter w;
  w.SetDialog(WS_POPUP | WS_CAPTION | DS_MODALFRAME | extraStyle, 0, 20, 20, 200, 120, "库对话框");
  w.AddItem("Static", 100, "标签", WS_VISIBLE, 7, 60, 60, 10);
  return w.Build();
}

class KitDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::HeadlessInit();
    CTestMenu::s_pActive = nullptr;
    CTestMenu::s_customize = false;
    CTestMenu::s_usage = 0;
    CTestMenu::Install();
    tmpl = DialogTemplate();
    ASSERT_TRUE(dlg.CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
    dlg.ShowWindow(SW_SHOW);
    ASSERT_TRUE(opener.Create("颜色", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 90, 35), &dlg, kIdOpener));
    HeadlessRunUntilIdle();
  }
  void TearDown() override {
    if (menu.GetSafeHwnd()) menu.DestroyWindow();
    if (dlg.GetSafeHwnd()) dlg.DestroyWindow();
    HeadlessRunUntilIdle();
    HeadlessAdvanceClock(1000);
  }
  // Opens the test menu below the opener, as a colour menu button would.
  void OpenMenu() {
    CRect r;
    opener.GetWindowRect(r);
    ASSERT_TRUE(menu.Open(&dlg, CRect(r.left, r.bottom, r.left + 120, r.bottom + 80)));
    menu.pBar = &dlg;
    opener.GetWindowRect(menu.rectButton);
    dlg.ScreenToClient(menu.rectButton);
    HeadlessRunUntilIdle();
  }
  // A message as the dialog's loop hands it on: the dialog's filters first.
  bool Filtered(HWND hwnd, UINT message, WPARAM wParam, CPoint ptClient) {
    MSG msg{hwnd, message, wParam, MAKELPARAM(ptClient.x, ptClient.y), 0, {0, 0}};
    return CWnd::WalkPreTranslateTree(dlg.m_hWnd, &msg) != FALSE;
  }
  std::vector<BYTE> tmpl;
  CTestDialog dlg;
  CKitButton opener;
  CTestMenu menu;
};

TEST_F(KitDialogTest, ClickOutsideTheDialogClosesTheMenuThroughTheHook) {
  OpenMenu();
  ASSERT_TRUE(CKitDlgImpl::IsHookInstalled());
  EXPECT_EQ(CKitDlgImpl::GetMenuOwner(), &dlg.GetImpl());
  // Another window of the program, away from the dialog and the menu.
  CWnd other;
  ASSERT_TRUE(other.CreateEx(0, AfxRegisterWndClass(0), "别处", WS_POPUP | WS_VISIBLE, 700, 500, 200, 200, nullptr,
                             nullptr));
  HeadlessClick(750, 550);
  HeadlessRunUntilIdle();
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(CKitDlgImpl::IsHookInstalled());
  EXPECT_EQ(CKitDlgImpl::GetMenuOwner(), nullptr);
}

TEST_F(KitDialogTest, ClickOnTheOpenerClosesOnceAndDoesNotReopen) {
  OpenMenu();
  // The press on the button that opened the menu is consumed: the button never sees it.
  EXPECT_TRUE(Filtered(opener.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(5, 5)));
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(opener.IsPushed());
  EXPECT_TRUE(dlg.commands.empty());
  // Without a menu the dialog's messages pass.
  EXPECT_FALSE(Filtered(opener.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(5, 5)));
}

TEST_F(KitDialogTest, ClickElsewhereInTheDialogClosesTheMenuAndPasses) {
  OpenMenu();
  EXPECT_FALSE(Filtered(dlg.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(150, 100)));
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
}

TEST_F(KitDialogTest, ShadowOfTheParentMenuClosesTheParent) {
  // A parent menu holds an item bar; the submenu was opened from a button of that bar.
  CTestMenu parentMenu;
  CRect r;
  dlg.GetWindowRect(r);
  ASSERT_TRUE(parentMenu.Open(nullptr, CRect(r.right + 20, r.top, r.right + 140, r.top + 100)));
  CWnd itemBar;
  ASSERT_TRUE(itemBar.Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 120, 100), &parentMenu, 1));
  ASSERT_TRUE(menu.Open(&dlg, CRect(r.right + 140, r.top + 10, r.right + 240, r.top + 60)));
  menu.pBar = &itemBar;
  menu.itemBar = true;
  menu.rectButton = CRect(0, 10, 120, 30);

  // On the parent's own area: not consumed, the submenu stays for the parent to handle.
  CPoint ptParent(r.right + 60, r.top + 80);
  EXPECT_FALSE(dlg.GetImpl().CheckClickOutsideMenu(ptParent.x, ptParent.y));
  EXPECT_NE(menu.GetSafeHwnd(), nullptr);
  // On the button of the item bar: consumed, nothing closes.
  EXPECT_TRUE(dlg.GetImpl().CheckClickOutsideMenu(r.right + 60, r.top + 20));
  EXPECT_NE(menu.GetSafeHwnd(), nullptr);
  // On the parent's bottom shadow: the parent closes, the dialog gets the focus.
  EXPECT_TRUE(dlg.GetImpl().CheckClickOutsideMenu(r.right + 60, r.top + 102));
  EXPECT_EQ(parentMenu.GetSafeHwnd(), nullptr);
  EXPECT_EQ(CWnd::GetFocus(), &dlg);
  menu.SendMessage(WM_CLOSE);
}

TEST_F(KitDialogTest, OwnShadowClosesTheMenuAndFocusesTheDialog) {
  OpenMenu();
  CRect r;
  menu.GetWindowRect(r);
  EXPECT_TRUE(dlg.GetImpl().CheckClickOutsideMenu(r.right + 1, r.top + 10));
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
  EXPECT_EQ(CWnd::GetFocus(), &dlg);
}

TEST_F(KitDialogTest, AcceleratorWhileTheMenuIsOpenClosesItAndRunsNothing) {
  OpenMenu();
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(4000, 1), 0);
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_EQ(CTestMenu::s_usage, 1);
  // Without a menu the accelerator's command runs.
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(4000, 1), 0);
  EXPECT_EQ(dlg.commands, std::vector<UINT>{4000});
  EXPECT_EQ(CTestMenu::s_usage, 2);
}

TEST_F(KitDialogTest, KeysGoToTheMenuAndAltClosesIt) {
  OpenMenu();
  EXPECT_TRUE(Filtered(dlg.m_hWnd, WM_KEYDOWN, VK_DOWN, CPoint(0, 0)));
  EXPECT_EQ(menu.lastKey, VK_DOWN);
  EXPECT_TRUE(Filtered(dlg.m_hWnd, WM_SYSKEYUP, 'X', CPoint(0, 0)));
  EXPECT_FALSE(Filtered(dlg.m_hWnd, WM_MOUSEWHEEL, 0, CPoint(0, 0)));
  EXPECT_EQ(menu.wheels, 1);
  EXPECT_TRUE(Filtered(dlg.m_hWnd, WM_SYSKEYDOWN, VK_MENU, CPoint(0, 0)));
  EXPECT_EQ(menu.GetSafeHwnd(), nullptr);
}

TEST_F(KitDialogTest, ButtonReturnWaitsWhileTheMenuIsOpen) {
  OpenMenu();
  EXPECT_TRUE(CKitDlgImpl::IsDialogMenuActive());
  // The dialog's filter hands the key to the menu; the button sends no command.
  EXPECT_TRUE(Filtered(opener.m_hWnd, WM_KEYDOWN, VK_RETURN, CPoint(0, 0)));
  EXPECT_TRUE(dlg.commands.empty());
  EXPECT_EQ(menu.lastKey, VK_RETURN);
}

TEST_F(KitDialogTest, CustomisationConsumesNoClick) {
  OpenMenu();
  CTestMenu::s_customize = true;
  CRect r;
  menu.GetWindowRect(r);
  EXPECT_FALSE(dlg.GetImpl().CheckClickOutsideMenu(r.right + 1, r.top + 10));
  EXPECT_FALSE(Filtered(opener.m_hWnd, WM_LBUTTONDOWN, MK_LBUTTON, CPoint(5, 5)));
  EXPECT_NE(menu.GetSafeHwnd(), nullptr);
  EXPECT_FALSE(dlg.GetImpl().CheckMoveOutsideMenu(r.right + 50, r.bottom + 50));
  CTestMenu::s_customize = false;
  EXPECT_TRUE(dlg.GetImpl().CheckMoveOutsideMenu(r.right + 50, r.bottom + 50));  // no hover below the menu
}

TEST_F(KitDialogTest, DestroyedDialogLeavesNoHook) {
  OpenMenu();
  ASSERT_TRUE(CKitDlgImpl::IsHookInstalled());
  dlg.DestroyWindow();
  EXPECT_FALSE(CKitDlgImpl::IsHookInstalled());
  EXPECT_EQ(CKitDlgImpl::GetMenuOwner(), nullptr);
  // Clicks after it reach nothing of the dialog (the sanitizers watch).
  HeadlessClick(5, 5);
  HeadlessRunUntilIdle();
  menu.pOwner = nullptr;
  menu.SendMessage(WM_CLOSE);
}

TEST_F(KitDialogTest, DialogObjectGoneWithItsMenuOpen) {
  auto* pDlg = new CTestDialog;
  ASSERT_TRUE(pDlg->CreateIndirect((LPCDLGTEMPLATE)tmpl.data(), nullptr));
  CTestMenu other;
  ASSERT_TRUE(other.Open(pDlg, CRect(600, 600, 700, 700)));
  delete pDlg;  // destroys the window and the companion
  EXPECT_FALSE(CKitDlgImpl::IsHookInstalled());
  HeadlessClick(5, 5);
  HeadlessRunUntilIdle();
  other.pOwner = nullptr;
  other.SendMessage(WM_CLOSE);
}

TEST_F(KitDialogTest, CaptionStaysActiveForItsMenu) {
  OpenMenu();
  dlg.GetImpl().OnActivate(WA_INACTIVE, &menu);
  EXPECT_FALSE(dlg.m_nFlags & WF_STAYACTIVE);  // the test menu does not answer the float status
  dlg.GetImpl().OnActivate(WA_ACTIVE, nullptr);
  EXPECT_TRUE(dlg.m_nFlags & WF_STAYACTIVE);
  BOOL bActive = FALSE;
  dlg.GetImpl().OnNcActivate(bActive);
  EXPECT_TRUE(bActive);
  dlg.EnableWindow(FALSE);
  dlg.GetImpl().OnNcActivate(bActive);
  EXPECT_FALSE(bActive);
  dlg.EnableWindow(TRUE);
}

TEST(KitDialogModal, LibraryDialogHasNoScopeAfterInitDialog) {
  ::HeadlessInit();
  std::vector<BYTE> tmpl = DialogTemplate();
  for (BOOL bLocal : {FALSE, TRUE}) {
    CTestDialog dlg;
    dlg.m_bIsLocal = bLocal;
    ASSERT_TRUE(dlg.InitModalIndirect((LPCDLGTEMPLATE)tmpl.data()));
    HeadlessOnIdle([&](int) { dlg.EndDialog(IDOK); });
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_FALSE(dlg.scopeAtInit);
    EXPECT_EQ(dlg.GetLocalResource(), nullptr);
  }
}

// ---- Background ----

class KitDialogBackgroundTest : public KitDialogTest {
 protected:
  // The client area erased into a bitmap of its size.
  std::vector<COLORREF> Erase(CRect* pRect) {
    dlg.GetClientRect(pRect);
    CClientDC screen(&dlg);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, pRect->Width(), pRect->Height());
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(pRect, RGB(1, 2, 3));
    dlg.SendMessage(WM_ERASEBKGND, (WPARAM)dc.GetSafeHdc());
    std::vector<COLORREF> px;
    for (int y = 0; y < pRect->Height(); ++y)
      for (int x = 0; x < pRect->Width(); ++x) px.push_back(dc.GetPixel(x, y));
    dc.SelectObject(old);
    return px;
  }
  HBITMAP Square(COLORREF colour) {
    CClientDC screen(&dlg);
    CDC dc;
    dc.CreateCompatibleDC(&screen);
    CBitmap bmp;
    bmp.CreateCompatibleBitmap(&screen, 10, 8);
    CBitmap* old = dc.SelectObject(&bmp);
    dc.FillSolidRect(0, 0, 10, 8, colour);
    dc.SelectObject(old);
    return (HBITMAP)bmp.Detach();
  }
};

TEST_F(KitDialogBackgroundTest, NoBrushNoBitmapIsTheDefaultErase) {
  CRect rect;
  std::vector<COLORREF> px = Erase(&rect);
  CTestDialog plain;
  // The framework dialog's own erase of the same window.
  dlg.m_brBkgr.CreateSolidBrush(RGB(0, 200, 0));
  std::vector<COLORREF> brushed = Erase(&rect);
  EXPECT_EQ(brushed[0], RGB(0, 200, 0));
  EXPECT_NE(px[0], RGB(0, 200, 0));
  EXPECT_NE(px[0], RGB(1, 2, 3));  // erased, by the dialog class's background
  dlg.m_brBkgr.DeleteObject();
  EXPECT_EQ(Erase(&rect), px);
}

TEST_F(KitDialogBackgroundTest, BitmapsLandWhereTheLocationSays) {
  dlg.m_brBkgr.CreateSolidBrush(RGB(255, 255, 255));
  dlg.m_hBkgrBitmap = Square(RGB(200, 0, 0));
  dlg.m_sizeBkgrBitmap = CSize(10, 8);
  dlg.m_bAutoDestroyBmp = TRUE;
  const COLORREF red = RGB(200, 0, 0), white = RGB(255, 255, 255);
  struct Case {
    int location;
    int dx, dy;  // the bitmap's corner: 0 left/top, 1 right/bottom
  };
  const Case cases[] = {{-1, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 1}, {4, 1, 1}};
  for (const Case& c : cases) {
    dlg.m_nBkgrLocation = c.location;
    CRect rect;
    std::vector<COLORREF> px = Erase(&rect);
    const int w = rect.Width(), h = rect.Height();
    auto at = [&](int x, int y) { return px[(size_t)(y * w + x)]; };
    const int x0 = c.dx ? w - 10 : 0, y0 = c.dy ? h - 8 : 0;
    EXPECT_EQ(at(x0, y0), red) << c.location;
    EXPECT_EQ(at(x0 + 9, y0 + 7), red) << c.location;
    EXPECT_EQ(at(c.dx ? x0 - 1 : 10, y0), white) << c.location;
    EXPECT_EQ(at(w / 2, h / 2), white) << c.location;
  }
  // Tiled: every cell, up to the right and bottom edges.
  dlg.m_nBkgrLocation = 0;
  CRect rect;
  std::vector<COLORREF> px = Erase(&rect);
  int notRed = 0;
  for (COLORREF c : px) notRed += c != red;
  EXPECT_EQ(notRed, 0);
}

TEST_F(KitDialogBackgroundTest, StaticsAndButtonsDrawTransparentlyOverABackground) {
  CWnd* pStatic = dlg.GetDlgItem(100);
  ASSERT_NE(pStatic, nullptr);
  CClientDC dc(pStatic);
  HBRUSH plain = (HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.GetSafeHdc(), (LPARAM)pStatic->m_hWnd);
  EXPECT_NE(plain, (HBRUSH)::GetStockObject(NULL_BRUSH));
  dlg.m_brBkgr.CreateSolidBrush(RGB(0, 0, 200));
  EXPECT_EQ((HBRUSH)dlg.SendMessage(WM_CTLCOLORSTATIC, (WPARAM)dc.GetSafeHdc(), (LPARAM)pStatic->m_hWnd),
            (HBRUSH)::GetStockObject(NULL_BRUSH));
  EXPECT_EQ(dc.GetBkMode(), TRANSPARENT);
}

}  // namespace
}  // namespace kitdialog_test
