/*
 * Builds a popup sheet of tab strips, a row for each strip style with a top and a bottom variant,
 * and drives some of them with simulated input. BuildSheet makes the sheet, its pictures and,
 * through AddStrip, the strips; Drive then scrolls, closes and renames tabs on strips it picks by
 * index, so the order in which they are added matters. The headless run does this under two visual
 * managers in turn and saves a picture for each, while the desktop run shows the sheet without
 * driving it. Failed checks add up in one counter that decides the headless result.
 */
#include "tab_scene.h"
#include "scene_table.h"

#include <cairo.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/backend.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_vs2005.h"
#include "uilib/controls/kittabwnd.h"

namespace {

int g_failures = 0;

// A failed check is printed and counted but does not stop the run, so the steps after it must cope
// with the failure.
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// A page of a tab: a light colour with its name; closing it removes its tab.
class CPage : public CWnd {
 public:
  COLORREF colour = RGB(255, 255, 255);
  CString name;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // WM_PAINT fills the whole client area, so erasing first would only add flicker.
    if (message == WM_ERASEBKGND) return TRUE;
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CRect rect;
      GetClientRect(rect);
      HBRUSH brush = ::CreateSolidBrush(colour);
      ::FillRect(hdc, &rect, brush);
      ::DeleteObject(brush);
      ::SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ old = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
      ::TextOutA(hdc, rect.left + 6, rect.top + 4, name, name.GetLength());
      ::SelectObject(hdc, old);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    if (message == WM_CLOSE) {
      // The page looks its tab up by window handle, because tab indexes shift once an earlier tab
      // is gone.
      auto* pTabs = dynamic_cast<CKitTabWnd*>(GetParent());
      if (pTabs) pTabs->RemoveTab(pTabs->GetTabFromHwnd(m_hWnd));
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

class CSheet : public CWnd {
 public:
  // The sheet owns the strip and page objects, and a page object stays here after its tab is
  // removed. Holding them by pointer keeps their addresses fixed when the vectors grow, which the
  // raw pointers from AddStrip rely on.
  std::vector<std::unique_ptr<CKitTabWnd>> strips;
  std::vector<std::unique_ptr<CPage>> pages;
  CImageList images;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    // The background is painted here, into the device context passed in wParam; WM_PAINT adds just
    // the text.
    if (message == WM_ERASEBKGND) {
      CRect rect;
      GetClientRect(rect);
      ::FillRect((HDC)wParam, &rect, (HBRUSH)g_KitGlobalData.brushBtnFace.GetSafeHandle());
      return TRUE;
    }
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      ::SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ old = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
      static const char* kRows[] = {"0 立体", "1 平面",   "2 滚动条", "3 滚动",
                                    "4 便笺", "5 VS2005", "6 圆角",   "7 圆角滚动"};
      // Each label sits 16 pixels below the top of its strips: row 3 is drawn at y = 316 and
      // BuildSheet starts style 3 at y = 300. The pitch of 92 and the count of eight must match
      // the loop there.
      for (int i = 0; i < 8; ++i) ::TextOutA(hdc, 6, 40 + i * 92, kRows[i], (int)strlen(kRows[i]));
      ::TextOutA(hdc, 90, 4, "上方", 4);
      ::TextOutA(hdc, 430, 4, "下方", 4);
      ::SelectObject(hdc, old);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// A 16 x 16 strip of three pictures (red disc, green square, blue triangle) on light grey.
void MakeImages(CSheet& sheet) {
  CClientDC screen(&sheet);
  CDC dc;
  dc.CreateCompatibleDC(&screen);
  CBitmap bmp;
  bmp.CreateCompatibleBitmap(&screen, 48, 16);
  CBitmap* pOld = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 48, 16, RGB(192, 192, 192));
  CBrush red(RGB(220, 40, 40)), green(RGB(40, 160, 60)), blue(RGB(40, 80, 220));
  CBrush* pOldBrush = dc.SelectObject(&red);
  dc.Ellipse(2, 2, 14, 14);
  dc.SelectObject(&green);
  dc.Rectangle(19, 3, 29, 13);
  dc.SelectObject(&blue);
  POINT tri[3] = {{40, 2}, {46, 14}, {34, 14}};
  dc.Polygon(tri, 3);
  dc.SelectObject(pOldBrush);
  // The bitmap must leave this device context before Add, since GDI does not let a bitmap be
  // selected into two contexts at once.
  dc.SelectObject(pOld);
  sheet.images.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 0);
  // The grey is the mask colour, so the background filled above becomes transparent; the 48 pixel
  // width gives three images of 16.
  sheet.images.Add(&bmp, RGB(192, 192, 192));
}

// Creates a strip with one page per label and hands both to the sheet, so the returned pointer is
// borrowed. If the strip cannot be created, the result is null and the sheet's lists stay as they
// were.
CKitTabWnd* AddStrip(CSheet& sheet, int style, const CRect& rect, int location, BOOL bClose,
                     const std::vector<const char*>& labels, bool bIcons) {
  auto strip = std::make_unique<CKitTabWnd>();
  if (!strip->Create(style, rect, &sheet, 100 + (UINT)sheet.strips.size(), location, bClose)) return nullptr;
  if (bIcons) strip->SetImageList(sheet.images.GetSafeHandle());
  static const COLORREF colours[] = {RGB(255, 250, 230), RGB(230, 245, 255), RGB(235, 255, 235), RGB(255, 235, 245)};
  int i = 0;
  for (const char* label : labels) {
    auto page = std::make_unique<CPage>();
    page->colour = colours[i % 4];
    page->name = label;
    page->Create(AfxRegisterWndClass(0), label, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), strip.get(),
                 200 + (UINT)sheet.pages.size());
    // Pictures repeat after three tabs and colours after four: the fifth tab, i = 4, gets picture
    // 1 and colour 0.
    strip->AddTab(page.get(), label, bIcons ? (UINT)(i % 3) : (UINT)-1, FALSE);
    sheet.pages.push_back(std::move(page));
    ++i;
  }
  // In the strips with five labels this makes "Second" active, the tab that Drive later closes or
  // renames.
  if (labels.size() > 1) strip->SetActiveTab(1);
  sheet.strips.push_back(std::move(strip));
  return sheet.strips.back().get();
}

std::unique_ptr<CSheet> BuildSheet() {
  auto sheet = std::make_unique<CSheet>();
  if (!sheet->CreateEx(0, AfxRegisterWndClass(0), "标签", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 10, 10, 780, 880,
                       nullptr, nullptr))
    return nullptr;
  MakeImages(*sheet);
  const std::vector<const char*> labels = {"文档一", "Second", "第三个文档", "Fourth", "Fifth tab"};
  // Top comes before bottom for each style, so a strip's index is style * 2 + loc. Drive depends
  // on this: its strips 6, 2 and 3 are style 3 top, style 1 top and style 1 bottom.
  for (int style = 0; style < 8; ++style) {
    for (int loc = 0; loc < 2; ++loc) {
      const int location = loc == 0 ? CKitBaseTabWnd::LOCATION_TOP : CKitBaseTabWnd::LOCATION_BOTTOM;
      // Style 3 with loc 1 gives (430, 300, 760, 384): 84 pixels high, with 8 left free before the
      // next row.
      CRect rect(90 + loc * 340, 24 + style * 92, 420 + loc * 340, 108 + style * 92);
      if (!AddStrip(*sheet, style, rect, location, TRUE, labels, style != 1 && style != 2)) return nullptr;
    }
  }
  // A squeezed strip (no scroll buttons) and a one-note strip with the close button on its
  // active tab, the look of the editor's document tabs.
  if (!AddStrip(*sheet, 0, CRect(90, 764, 300, 848), CKitBaseTabWnd::LOCATION_TOP, FALSE,
                {"很长的标签一号", "Another long label", "短"}, false))
    return nullptr;
  CKitTabWnd* pNote = AddStrip(*sheet, 4, CRect(310, 764, 760, 848), CKitBaseTabWnd::LOCATION_TOP, FALSE,
                               {"报告.svd", "Notes.svd", "图表.svd"}, true);
  if (pNote == nullptr) return nullptr;
  pNote->SetActiveTabCloseButton(TRUE);
  pNote->SetBoldActiveTab(TRUE);
  sheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  return sheet;
}

void Redraw(CSheet& sheet) {
  sheet.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  HeadlessRunUntilIdle();
}

// Clicks the centre of a child button of a strip through the headless mouse.
void ClickButton(CWnd& button) {
  // GetWindowRect gives screen coordinates, so the sheet's own offset on the screen is already
  // included.
  CRect rect;
  button.GetWindowRect(rect);
  HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
  HeadlessRunUntilIdle();
}

void Drive(CSheet& sheet) {
  // Scrolling: the right button of the 3D strip with scroll buttons moves its tabs left.
  CKitTabWnd* p3D = sheet.strips[6].get();
  p3D->SetActiveTab(0);
  HeadlessRunUntilIdle();
  const int nBefore = p3D->GetScrollOffset();
  ClickButton(p3D->GetScrollRightButton());
  Check(p3D->GetScrollOffset() > nBefore, "the right scroll button scrolls the strip");

  // Closing: the close button of the flat strip at the top closes its active tab.
  CKitTabWnd* pFlat = sheet.strips[2].get();
  const int nTabs = pFlat->GetTabsNum();
  CString strClosed;
  pFlat->GetTabLabel(pFlat->GetActiveTabIndex(), strClosed);
  ClickButton(pFlat->GetCloseButton());
  Check(pFlat->GetTabsNum() == nTabs - 1, "the close button closes the active tab");
  CString strNow;
  // The index alone would not show a change, as a neighbouring tab can take over the closed tab's
  // index, so the labels are compared.
  pFlat->GetTabLabel(pFlat->GetActiveTabIndex(), strNow);
  Check(strNow != strClosed && pFlat->GetActiveTabIndex() != -1, "another tab became active");

  // Renaming: a double click on the active tab of the flat strip at the bottom, new text, Enter.
  CKitTabWnd* pRename = sheet.strips[3].get();
  pRename->EnableInPlaceEdit(TRUE);
  CRect rect;
  pRename->GetTabRect(pRename->GetActiveTabIndex(), rect);
  // The message goes straight to the strip and so carries client coordinates, unlike the screen
  // coordinates in ClickButton.
  pRename->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(rect.CenterPoint().x, rect.CenterPoint().y));
  Check(pRename->GetInPlaceEdit() != nullptr, "a double click opens the rename edit");
  if (pRename->GetInPlaceEdit()) {
    // Emptied first, so that the typed text replaces the old label instead of joining it.
    pRename->GetInPlaceEdit()->SetWindowText("");
    HeadlessType("改名");
    HeadlessRunUntilIdle();
    // No message loop fetches this key, so Enter is passed to the strip's PreTranslateMessage
    // directly, with the edit as its target.
    MSG msg = {};
    msg.hwnd = pRename->GetInPlaceEdit()->GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = VK_RETURN;
    pRename->PreTranslateMessage(&msg);
  }
  CString strLabel;
  pRename->GetTabLabel(pRename->GetActiveTabIndex(), strLabel);
  // If the edit did not open, the label is still "Second" and this check fails as well.
  Check(strLabel == "改名", "Enter takes the typed label");
  Check(pRename->GetInPlaceEdit() == nullptr, "the edit closes");
  Redraw(sheet);
}

}  // namespace

int RunTabSceneHeadless(const std::string& outDir) {
  // The sheet reaches from 10 to 790 across and from 10 to 890 down, so a screen of this size
  // holds all of it.
  HeadlessSetScreenSize(800, 900);
  for (int look = 0; look < 2; ++look) {
    // The manager is chosen before the sheet is built, so the strips are created under the look
    // being tested. Each pass needs a new sheet, because Drive leaves one tab closed and another
    // renamed.
    CKitVisualManager::SetDefaultManager(look == 0 ? RUNTIME_CLASS(CKitVisualManager)
                                                   : RUNTIME_CLASS(CKitVisualManagerVS2005));
    CKitVisualManager::GetInstance();
    std::unique_ptr<CSheet> sheet = BuildSheet();
    Check(sheet != nullptr, "the sheet could be made");
    if (!sheet) return 1;
    HeadlessRunUntilIdle();
    Drive(*sheet);
    const std::string name = look == 0 ? "/uilib-demo-tabs.png" : "/uilib-demo-tabs-vs2005.png";
    Check(HeadlessSaveWindowPng(sheet->m_hWnd, (outDir + name).c_str()) != FALSE, "the picture was written");
    // The windows go while the strip and page objects that handle their messages still exist; the
    // objects follow at the end of the pass.
    sheet->DestroyWindow();
  }
  // The second pass leaves the VS2005 manager as the default, so the plain one is put back.
  CKitVisualManager::SetDefaultManager(RUNTIME_CLASS(CKitVisualManager));
  printf("%s\n", g_failures ? "uilib demo tabs: FAILED" : "uilib demo tabs: all checks passed");
  return g_failures ? 1 : 0;
}

int RunTabSceneDesktop(int seconds, const std::string& shot) {
  std::unique_ptr<CSheet> sheet = BuildSheet();
  if (!sheet) return 1;
  RunDesktopSeconds(seconds, shot);
  sheet->DestroyWindow();
  return 0;
}

// The static object this defines adds the scene to the table under the name "tabs" before main
// runs.
DEMO_SCENE(tabs, RunTabSceneHeadless, RunTabSceneDesktop);
