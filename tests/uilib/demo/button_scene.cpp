/*
 * Builds one popup window that shows the library's buttons, menu buttons, link buttons and spin
 * buttons side by side, each held in a chosen state, so that a single picture covers them. Both
 * entry points get the window from BuildSheet, which creates the controls, sets their poses and
 * hands them to the sheet to own. The poses take effect when the controls draw. The headless run
 * saves the picture and then tries the tooltip on the first button; the desktop run shows the same
 * sheet for a given time.
 */
#include "button_scene.h"
#include "scene_table.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/menu.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitmenubutton.h"
#include "uilib/controls/kitspinbuttonctrl.h"
#include "uilib/controls/kittooltipctrl.h"
#include "uilib/controls/kittooltipmanager.h"
#include "uilib/controls/kiturllinkbutton.h"

namespace {

int g_failures = 0;

// A failed check is counted and printed but does not stop the run, so one run reports several
// failures; the count decides the exit code.
void Check(bool ok, const char* what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what);
  }
}

// A button held in one state for the picture: hot, pressed and focused as asked.
template <class Base>
class CPosedButton : public Base {
 public:
  bool hot = false, pressed = false, focus = false;

 protected:
  // The flags are written again at each draw, so a state the button took on from the mouse in
  // between does not reach the picture. The ODS bits are only added: a button with pose false
  // still shows a real selection or focus.
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override {
    this->m_bHighlighted = hot;
    this->m_bPushed = pressed;
    this->m_bHover = hot;
    if (pressed) lpDIS->itemState |= ODS_SELECTED;
    if (focus) lpDIS->itemState |= ODS_FOCUS;
    Base::DrawItem(lpDIS);
  }
};

class CPosedSpin : public CKitSpinButtonCtrl {
 public:
  // Unlike CPosedButton, this writes the flags once and not at each paint. The upper half's
  // highlight follows its pressed flag.
  void Pose(bool upPressed, bool downHot) {
    m_bIsButtonPressedUp = upPressed;
    m_bIsButtonHighligtedUp = upPressed;
    m_bIsButtonHighligtedDown = downHot;
  }
};

class CSheet : public CWnd {
 public:
  std::vector<std::unique_ptr<CWnd>> controls;
  CMenu menu;

 protected:
  // Called from WindowProc below rather than as an override. TRUE tells the sender that the
  // background is already filled.
  BOOL OnEraseBkgnd(CDC* pDC) {
    CRect rect;
    GetClientRect(rect);
    pDC->FillRect(rect, &g_KitGlobalData.brushBtnFace);
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return OnEraseBkgnd(CDC::FromHandle((HDC)wParam));
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CDC* pDC = CDC::FromHandle(hdc);
      pDC->SetBkMode(TRANSPARENT);
      pDC->SelectStockObject(DEFAULT_GUI_FONT);
      static const char* kColumns[] = {"正常", "热点", "按下", "选中", "禁用", "焦点"};
      // Headings sit 10 pixels right of the left edge of their column's buttons, which BuildSheet
      // puts at 100 + col * 100; the row names below sit 6 pixels under the button tops at 28 +
      // row * 36. Change both places together.
      for (int i = 0; i < 6; ++i) pDC->TextOut(110 + i * 100, 6, kColumns[i]);
      static const char* kRows[] = {"立体", "平面", "半平面", "符号", "图像", "复选", "单选"};
      for (int i = 0; i < 7; ++i) pDC->TextOut(8, 34 + i * 36, kRows[i]);
      pDC->TextOut(8, 300, "菜单");
      pDC->TextOut(8, 340, "链接·微调");
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A 16 x 16 picture: a red disc with a dark ring on light grey (the transparent colour).
HBITMAP MakePicture(CWnd& wnd) {
  CClientDC screen(&wnd);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  // Made compatible with the screen, not with dc: a new memory DC holds a monochrome bitmap, and a
  // bitmap made from it would lose the colours.
  bmp.CreateCompatibleBitmap(&screen, 16, 16);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 16, 16, RGB(192, 192, 192));
  CBrush brush(RGB(220, 40, 40));
  CPen pen(PS_SOLID, 1, RGB(90, 0, 0));
  CBrush* pOldBrush = dc.SelectObject(&brush);
  CPen* pOldPen = dc.SelectObject(&pen);
  dc.Ellipse(1, 1, 15, 15);
  dc.SelectObject(pOldBrush);
  dc.SelectObject(pOldPen);
  // The bitmap must leave the DC before it is handed out. Detach then keeps bmp from deleting it,
  // so the handle passes to the caller.
  dc.SelectObject(pOld);
  return (HBITMAP)bmp.Detach();
}

// Returns null as soon as one window cannot be made; the unique_ptrs then free what was built so
// far. Ids count up from 1000 across all the controls, so each has its own.
std::unique_ptr<CSheet> BuildSheet() {
  auto sheet = std::make_unique<CSheet>();
  if (!sheet->CreateEx(0, AfxRegisterWndClass(0), "按钮", WS_POPUP | WS_VISIBLE, 20, 20, 720, 390, nullptr, nullptr))
    return nullptr;
  UINT id = 1000;
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 6; ++col) {
      auto button = std::make_unique<CPosedButton<CKitButton>>();
      DWORD type = row == 5 ? BS_AUTOCHECKBOX : row == 6 ? BS_AUTORADIOBUTTON : BS_PUSHBUTTON;
      const char* text = row == 3 ? "" : row == 5 ? "复选" : row == 6 ? "单选" : "确定";
      // Cells are 90 x 28 with gaps of 10 and 8: row 3, column 2 gives 300,136 to 390,164.
      CRect rect(100 + col * 100, 28 + row * 36, 190 + col * 100, 56 + row * 36);
      // WS_GROUP on the first column starts a new group in each row, which keeps the automatic
      // radio buttons of the last row in a group apart from the rows above.
      DWORD style = WS_CHILD | WS_VISIBLE | type | (col == 0 ? WS_GROUP : 0) | (col == 4 ? WS_DISABLED : 0);
      if (!button->Create(text, style, rect, sheet.get(), id++)) return nullptr;
      button->m_nFlatStyle = row == 1 ? CKitButton::BUTTONSTYLE_FLAT
                             : row == 2 ? CKitButton::BUTTONSTYLE_SEMIFLAT
                                        : CKitButton::BUTTONSTYLE_3D;
      if (row == 3) button->SetStdImage(CKitMenuGlyphs::IdArowDownLarge);
      if (row == 4 || row == 5) button->SetImageFromBitmaps(MakePicture(*sheet), TRUE, nullptr, TRUE);
      // Columns 1, 2 and 5 are posed at drawing time, while the checked and disabled columns use
      // the real button state.
      button->hot = col == 1;
      button->pressed = col == 2;
      button->focus = col == 5;
      // Push buttons take no check: the "checked" column of push buttons shows them normal.
      if (col == 3) button->SendMessage(BM_SETCHECK, BST_CHECKED);
      sheet->controls.push_back(std::move(button));
    }
  }
  sheet->menu.CreatePopupMenu();
  sheet->menu.AppendMenu(MF_STRING, 1, "甲");
  struct MenuCase {
    const char* text;
    BOOL split, right, hot;
  };
  const MenuCase menus[] = {{"菜单", FALSE, FALSE, FALSE}, {"拆分", TRUE, FALSE, TRUE}, {"向右", FALSE, TRUE, FALSE}};
  for (int i = 0; i < 3; ++i) {
    auto button = std::make_unique<CPosedButton<CKitMenuButton>>();
    if (!button->Create(menus[i].text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                        CRect(100 + i * 100, 292, 190 + i * 100, 320), sheet.get(), id++))
      return nullptr;
    // The three buttons share one menu and get only its handle; the CMenu stays in the sheet.
    button->m_hMenu = sheet->menu.GetSafeHmenu();
    button->m_bDefaultClick = menus[i].split;
    button->m_bRightArrow = menus[i].right;
    button->hot = menus[i].hot;
    sheet->controls.push_back(std::move(button));
  }
  for (int i = 0; i < 2; ++i) {
    auto link = std::make_unique<CPosedButton<CKitURLLinkButton>>();
    if (!link->Create(i ? "悬停链接" : "示例链接", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                      CRect(100 + i * 100, 334, 190 + i * 100, 354), sheet.get(), id++))
      return nullptr;
    link->hot = i == 1;
    link->focus = i == 1;
    sheet->controls.push_back(std::move(link));
  }
  for (int i = 0; i < 3; ++i) {
    auto spin = std::make_unique<CPosedSpin>();
    if (!spin->Create(WS_CHILD | WS_VISIBLE | (i == 2 ? WS_DISABLED : 0), CRect(320 + i * 40, 326, 338 + i * 40, 362),
                      sheet.get(), id++))
      return nullptr;
    // Only the middle spin is posed, with its upper half pressed and its lower half hot; the first
    // is normal and the third disabled.
    spin->Pose(i == 1, i == 1);
    sheet->controls.push_back(std::move(spin));
  }
  return sheet;
}

}  // namespace

int RunButtonSceneHeadless(const std::string& outDir) {
  // Leaves a margin of 20 pixels around the 720 x 390 sheet placed at 20,20.
  HeadlessSetScreenSize(760, 430);
  std::unique_ptr<CSheet> sheet = BuildSheet();
  Check(sheet != nullptr, "the sheet could be made");
  if (!sheet) return 1;
  sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  Check(HeadlessSaveWindowPng(sheet->m_hWnd, (outDir + "/uilib-demo-buttons.png").c_str()) != FALSE,
        "the picture was written");

  // The library's tooltip over the first button: a tooltip manager names it for the button kind,
  // and it shows once the cursor has rested on the button for the initial delay.
  {
    CKitToolTipManager manager;
    manager.SetTooltipParams(CKitButton::kToolTipKind, RUNTIME_CLASS(CKitToolTipCtrl));
    // Relies on BuildSheet adding the grid's top left button first; that one has no pose.
    auto* pButton = dynamic_cast<CKitButton*>(sheet->controls.front().get());
    Check(pButton != nullptr, "the sheet starts with a library button");
    if (pButton != nullptr) {
      pButton->SetTooltip("确定\t(Enter)");
      auto* pTip = dynamic_cast<CKitToolTipCtrl*>(pButton->GetToolTipCtrl());
      Check(pTip != nullptr, "the button's tooltip is the library's");
      CRect rect;
      pButton->GetWindowRect(&rect);
      HeadlessMouseMove(rect.CenterPoint().x, rect.CenterPoint().y);
      // The mouse move is handled before the clock advances, so that the button knows of the
      // cursor when the delay runs.
      HeadlessRunUntilIdle();
      HeadlessAdvanceAndRun(600);
      Check(pTip != nullptr && pTip->IsWindowVisible(), "the tooltip shows after the initial delay");
      if (pTip != nullptr && pTip->IsWindowVisible())
        Check(HeadlessSaveWindowPng(pTip->m_hWnd, (outDir + "/uilib-demo-buttons-tooltip.png").c_str()) != FALSE,
              "the tooltip picture was written");
    }
  }
  // Destroys the child windows too, while the C++ objects in controls still exist.
  sheet->DestroyWindow();
  printf("%s\n", g_failures ? "uilib demo buttons: FAILED" : "uilib demo buttons: all checks passed");
  return g_failures ? 1 : 0;
}

int RunButtonSceneDesktop(int seconds, const std::string& shot) {
  std::unique_ptr<CSheet> sheet = BuildSheet();
  if (!sheet) return 1;
  RunDesktopSeconds(seconds, shot);
  sheet->DestroyWindow();
  return 0;
}

DEMO_SCENE(buttons, RunButtonSceneHeadless, RunButtonSceneDesktop);
