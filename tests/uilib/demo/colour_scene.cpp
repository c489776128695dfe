/*
 * Puts five colour pickers, three colour buttons and a font combo on one popup sheet, then either
 * tests them headless or shows them on a desktop. The sheet is the parent of the controls, so a
 * click in the honeycomb returns to it as a command; it logs the command and hands the new colour
 * to the other pickers and the first button. The headless run depends on that path: it clicks a
 * cell, lets the messages run, then reads the log and the followers before saving pictures. Both
 * runs build the same sheet and destroy its window before the object is freed.
 */
#include "colour_scene.h"
#include "scene_table.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitcolorbutton.h"
#include "uilib/controls/kitcolorpickerctrl.h"
#include "uilib/controls/kitfontcombo.h"

namespace {

int g_failures = 0;

// A failed check is only counted and printed, so the run goes on; callers must still guard
// pointers themselves.
void Check(bool ok, const char* what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what);
  }
}

class CSheet : public CWnd {
 public:
  CKitColorPickerCtrl hex, grey, spectrum, lum, preview;
  CKitColorButton colour, automatic, disabled;
  CKitFontComboBox fonts;
  // Control id and notification code of each command, in order of arrival.
  std::vector<std::pair<UINT, UINT>> commands;

 protected:
  // Id 101 is the honeycomb, the first control BuildSheet numbers. The grey row and the other two
  // buttons are left out and keep their colours. Returning TRUE marks every command as handled.
  BOOL OnCommand(WPARAM wParam, LPARAM) override {
    commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
    // The pickers follow each other, as on the colour dialog's pages.
    if (LOWORD(wParam) == 101 && HIWORD(wParam) == BN_CLICKED) {
      const COLORREF c = hex.GetColor();
      spectrum.SetColor(c);
      lum.SetColor(c);
      preview.SetColor(c);
      colour.SetColor(c);
    }
    return TRUE;
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // Painting ends here without the base class, so BeginPaint and EndPaint must pair up to
    // validate the window; otherwise WM_PAINT would keep coming.
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CDC* pDC = CDC::FromHandle(hdc);
      CRect rect;
      GetClientRect(rect);
      pDC->FillRect(rect, &g_KitGlobalData.brushBtnFace);
      pDC->SetBkMode(TRANSPARENT);
      pDC->SelectStockObject(DEFAULT_GUI_FONT);
      pDC->TextOut(10, 6, "蜂窝");
      pDC->TextOut(160, 6, "色谱");
      pDC->TextOut(320, 6, "亮度");
      pDC->TextOut(360, 6, "新/旧");
      pDC->TextOut(10, 176, "灰度");
      pDC->TextOut(420, 6, "颜色按钮");
      pDC->TextOut(420, 126, "字体");
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// Returns null as soon as one window can't be created.
std::unique_ptr<CSheet> BuildSheet() {
  g_bFontComboOwnFaces = TRUE;
  auto sheet = std::make_unique<CSheet>();
  if (!sheet->CreateEx(0, AfxRegisterWndClass(0, nullptr, (HBRUSH)(COLOR_BTNFACE + 1)), "颜色与字体",
                       WS_POPUP | WS_VISIBLE, 20, 20, 680, 250, nullptr, nullptr))
    return nullptr;
  struct Picker {
    CKitColorPickerCtrl* ctrl;
    int kind;
    CRect rect;
  };
  // The order here fixes the ids: hex 101, spectrum 102, lum 103, preview 104, grey 105. The
  // buttons then take 106 to 108 and the font combo 109, so moving hex from first place breaks
  // OnCommand and the headless check.
  const Picker pickers[] = {
      {&sheet->hex, CKitColorPickerCtrl::HEX, CRect(10, 24, 140, 154)},
      {&sheet->spectrum, CKitColorPickerCtrl::PICKER, CRect(160, 24, 310, 134)},
      {&sheet->lum, CKitColorPickerCtrl::LUMINANCE, CRect(320, 20, 348, 154)},
      {&sheet->preview, CKitColorPickerCtrl::CURRENT, CRect(360, 24, 400, 104)},
      {&sheet->grey, CKitColorPickerCtrl::HEX_GREYSCALE, CRect(10, 192, 300, 236)},
  };
  UINT id = 101;
  for (const Picker& p : pickers) {
    p.ctrl->SetKind(p.kind);
    if (!p.ctrl->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, p.rect, sheet.get(), id++)) return nullptr;
  }
  sheet->lum.SetLuminanceBarWidth(14);
  sheet->preview.SetInitialColor(RGB(0, 0, 255));
  sheet->grey.SetColor(RGB(150, 150, 150));

  CKitColorButton* buttons[] = {&sheet->colour, &sheet->automatic, &sheet->disabled};
  // Rows are 24 pixels high with a 6 pixel gap: tops at 24, 54 and 84. Only the third is created
  // disabled.
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]->Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 2 ? WS_DISABLED : 0),
                            CRect(420, 24 + i * 30, 620, 48 + i * 30), sheet.get(), id++))
      return nullptr;
    buttons[i]->EnableAutomaticButton("自动", RGB(0, 0, 0));
    buttons[i]->EnableOtherButton("更多颜色...");
    buttons[i]->m_nColumns = 8;
  }
  sheet->colour.SetColor(RGB(0, 128, 255));
  // All bits set can't be an RGB() result, whose top byte is zero, so it can stand for
  // "automatic".
  sheet->automatic.SetColor((COLORREF)-1);
  sheet->disabled.SetColor(RGB(255, 0, 0));

  // A combo box's creation height includes its dropped list, so 400 may exceed the sheet's height
  // of 250.
  if (!sheet->fonts.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED |
                               CBS_HASSTRINGS | CBS_SORT,
                           CRect(420, 144, 620, 400), sheet.get(), id++))
    return nullptr;
  sheet->fonts.SelectFont("宋体");
  return sheet;
}

}  // namespace

int RunColourSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(760, 430);
  std::unique_ptr<CSheet> sheet = BuildSheet();
  Check(sheet != nullptr, "the sheet could be made");
  if (!sheet) return 1;
  HeadlessRunUntilIdle();
  // A centre cell with six rings around it gives 1 + 6 * (1 + 2 + 3 + 4 + 5 + 6) = 127.
  Check(sheet->hex.GetCells().GetSize() == 127, "the honeycomb has 127 cells");
  Check(sheet->grey.GetCells().GetSize() == 17, "the grey row has 17 cells");
  // A click on a ring cell reports its colour, and the others follow it.
  const CCellObj* cell = sheet->hex.GetCells()[60];
  // The cell's position is in the picker's client coordinates, while the simulated click needs
  // screen ones.
  CPoint pt(cell->m_x, cell->m_y);
  sheet->hex.ClientToScreen(&pt);
  HeadlessClick(pt.x, pt.y);
  HeadlessRunUntilIdle();
  Check(sheet->hex.GetColor() == cell->m_color, "the clicked cell's colour is taken");
  Check(!sheet->commands.empty() && sheet->commands.back() == std::make_pair(101u, (UINT)BN_CLICKED),
        "the click is reported");
  Check(sheet->preview.GetColor() == cell->m_color, "the preview follows");
  Check(sheet->fonts.GetCount() > 0 && sheet->fonts.GetSelFont() != nullptr, "the font list is filled, 宋体 chosen");
  Check(sheet->fonts.FindStringExact(-1, "楷体_GB2312") >= 0, "the document faces are listed");
  sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
  Check(HeadlessSaveWindowPng(sheet->m_hWnd, (outDir + "/uilib-demo-colours.png").c_str()) != FALSE,
        "the picture was written");
  // The colour button's popup: "自动", the 20 stock colours in 8 columns, "更多颜色..." and,
  // since the button's colour is not a stock one, the current-colour cell beside it.
  sheet->colour.SetColor(RGB(0, 128, 255));
  // The cell click had changed this button's colour through OnCommand, hence the reset just
  // before; the check after closing expects that same value.
  sheet->colour.TogglePopup();
  HeadlessRunUntilIdle();
  CWnd* pPopup = sheet->colour.GetPopup();
  Check(pPopup != nullptr, "the colour button opens its popup");
  if (pPopup != nullptr) {
    pPopup->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    HeadlessRunUntilIdle();
    Check(HeadlessSaveWindowPng(pPopup->m_hWnd, (outDir + "/uilib-demo-colours-popup.png").c_str()) != FALSE,
          "the popup picture was written");
    sheet->colour.TogglePopup();
    HeadlessRunUntilIdle();
    Check(sheet->colour.GetPopup() == nullptr && sheet->colour.GetColor() == RGB(0, 128, 255),
          "a second click closes the popup without a change");
  }
  sheet->DestroyWindow();
  // The flag is global, so it's cleared for whatever runs next in this process.
  g_bFontComboOwnFaces = FALSE;
  printf("%s\n", g_failures ? "uilib demo colours: FAILED" : "uilib demo colours: all checks passed");
  return g_failures ? 1 : 0;
}

int RunColourSceneDesktop(int seconds, const std::string& shot) {
  std::unique_ptr<CSheet> sheet = BuildSheet();
  if (!sheet) return 1;
  RunDesktopSeconds(seconds, shot);
  sheet->DestroyWindow();
  return 0;
}

DEMO_SCENE(colours, RunColourSceneHeadless, RunColourSceneDesktop);
