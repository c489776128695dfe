// The scene `tabgroups`: a library MDI frame in tab-groups mode with three documents, each with
// its own colour and icon, in one group. Headless, the third document's tab is dragged into the
// group's right edge and opens a second group beside the first; then the second group's tab is
// dragged over the first group's strip, where the feedback frames the first group's documents
// (pictured), and dropped there, which joins the groups again. On the desktop xdotool drags the
// tab (see scripts/uilib-demo); the program prints where the tabs are and every move of a
// document between groups.
#include "scene_table.h"

#include <cstdio>
#include <string>
#include <vector>

#include "demo_desktop.h"
#include "demo_frame.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitmainclientareawnd.h"
#include "uilib/frames/kitmdichildwnd.h"
#include "uilib/frames/kitmdiframewnd.h"

namespace {

constexpr DWORD kDocumentStyle = WS_CHILD | WS_VISIBLE | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;

int g_failures = 0;
void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++g_failures;
    printf("FAILED: %s\n", what.c_str());
  }
}

// A document: a light colour with its name written on it.
class CGroupDocument : public CKitMDIChildWnd {
 public:
  COLORREF m_colour = RGB(255, 255, 255);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_ERASEBKGND) return TRUE;
    if (message == WM_PAINT) {
      PAINTSTRUCT ps;
      HDC hdc = ::BeginPaint(m_hWnd, &ps);
      CRect rect;
      GetClientRect(rect);
      HBRUSH brush = ::CreateSolidBrush(m_colour);
      ::FillRect(hdc, &rect, brush);
      ::DeleteObject(brush);
      ::SetBkMode(hdc, TRANSPARENT);
      HGDIOBJ old = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
      CString strName = GetFrameText();
      ::TextOutA(hdc, 16, 12, strName, strName.GetLength());
      ::SelectObject(hdc, old);
      ::EndPaint(m_hWnd, &ps);
      return 0;
    }
    return CKitMDIChildWnd::WindowProc(message, wParam, lParam);
  }
};

class CGroupsDemoFrame : public CKitMDIFrameWnd {
 public:
  std::vector<HICON> m_icons;
  int m_nMoves = 0;
  ~CGroupsDemoFrame() override {
    for (HICON h : m_icons) ::DestroyIcon(h);
  }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == CKitMainClientAreaWnd::MsgMoveToTabGroup()) {
      ++m_nMoves;
      printf("document moved to another group; groups: %d\n", (int)GetClientAreaWnd().GetTabGroups().size());
      fflush(stdout);
    }
    return CKitMDIFrameWnd::WindowProc(message, wParam, lParam);
  }
};

struct DocumentLook {
  const char* name;
  COLORREF colour;
  int shape;
  COLORREF iconColour;
};
// Opened from the last to the first: the group takes them in window order, the last opened
// first, so the tabs come in this order.
const DocumentLook kDocuments[] = {
    {"期中试卷.svf", RGB(255, 248, 225), 0, RGB(210, 50, 40)},
    {"Lesson plan.svf", RGB(228, 242, 255), 1, RGB(40, 90, 200)},
    {"实验报告.svf", RGB(232, 250, 232), 2, RGB(30, 150, 60)},
};

CGroupsDemoFrame* Start() {
  auto* pFrame = new CGroupsDemoFrame;
  if (!pFrame->Create(nullptr, "TAVERIX 标签组演示", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CRect(30, 20, 830, 580)))
    return nullptr;
  pFrame->ShowWindow(SW_SHOW);
  for (int i = 2; i >= 0; --i) {
    const DocumentLook& look = kDocuments[i];
    auto* pChild = new CGroupDocument;
    pChild->m_colour = look.colour;
    if (!pChild->Create(nullptr, look.name, kDocumentStyle, CFrameWnd::rectDefault, pFrame)) return nullptr;
    pFrame->m_icons.push_back(MakeDemoIcon(look.shape, look.iconColour));
    pChild->SetIcon(pFrame->m_icons.back(), FALSE);
    pChild->ActivateFrame();
  }
  MDITabsParams params;
  params.m_bTabIcons = TRUE;
  pFrame->GetClientAreaWnd().EnableMDITabGroups(TRUE, params);
  pFrame->RecalcLayout();
  pFrame->UpdateWindow();
  return pFrame;
}

const std::vector<CKitTabWnd*>& Groups(CGroupsDemoFrame* pFrame) { return pFrame->GetClientAreaWnd().GetTabGroups(); }

CPoint TabCentre(CKitTabWnd* pGroup, int iTab) {
  CRect rect;
  pGroup->GetTabRect(iTab, rect);
  pGroup->ClientToScreen(&rect);
  return rect.CenterPoint();
}

std::string Labels(CKitTabWnd* pGroup) {
  std::string s;
  for (int i = 0; i < pGroup->GetTabsNum(); i++) {
    CString strLabel;
    pGroup->GetTabLabel(i, strLabel);
    if (i) s += '|';
    s += (LPCSTR)strLabel;
  }
  return s;
}

// The mouse pressed at one point and moved to another, each event taken in turn as a hand
// gives them; the press comes long after any click before it.
void PressAndMove(CPoint from, CPoint to) {
  HeadlessAdvanceClock(1000);
  HeadlessMouseMove(from.x, from.y);
  HeadlessRunUntilIdle();
  HeadlessMouseDown(from.x, from.y);
  HeadlessRunUntilIdle();
  for (int step = 1; step <= 4; ++step) {
    HeadlessMouseMove(from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4);
    HeadlessRunUntilIdle();
  }
}

}  // namespace

int RunTabGroupsSceneHeadless(const std::string& outDir) {
  HeadlessSetScreenSize(860, 620);
  CGroupsDemoFrame* pFrame = Start();
  if (pFrame == nullptr) {
    printf("FAILED: the frame could not be made\n");
    return 1;
  }
  HeadlessRunUntilIdle();
  CKitMainClientAreaWnd& client = pFrame->GetClientAreaWnd();
  Check(client.IsMDITabbedGroup(), "the tab groups are on");
  Check(Groups(pFrame).size() == 1 && Groups(pFrame)[0]->GetTabsNum() == 3, "one group with three documents");

  // The third tab dragged into the group's right edge: a second group opens beside the first.
  CKitTabWnd* pFirst = Groups(pFrame)[0];
  CRect rectGroup;
  pFirst->GetWindowRect(&rectGroup);
  const CPoint zone(rectGroup.right - 15, rectGroup.CenterPoint().y);
  PressAndMove(TabCentre(pFirst, 2), zone);
  CRect rectFeedback = client.GetNewGroupRect();
  Check(
      rectFeedback == CRect(rectGroup.right - rectGroup.Width() / 2, rectGroup.top, rectGroup.right, rectGroup.bottom),
      "the feedback is the group's right half");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-tabgroups-zone.png").c_str());
  HeadlessMouseUp(zone.x, zone.y);
  HeadlessRunUntilIdle();
  Check(Groups(pFrame).size() == 2 && client.GetGroupAlignment() == 1, "two groups side by side");
  Check(Labels(Groups(pFrame)[0]) == "期中试卷.svf|Lesson plan.svf" && Labels(Groups(pFrame)[1]) == "实验报告.svf",
        "the dragged document is in the new group");
  Check(ActiveDocumentName(pFrame) == "实验报告.svf", "the moved document is active");
  Check((int)Groups(pFrame)[1]->GetTabIcon(0) >= 0, "the moved document keeps its icon");

  // The second group's tab over the first group's strip: the feedback frames the first group's
  // documents. Pictured, then dropped: the groups join again.
  CKitTabWnd* pSecond = Groups(pFrame)[1];
  const CPoint strip = TabCentre(pFirst, 1) + CPoint(30, 0);
  PressAndMove(TabCentre(pSecond, 0), strip);
  CRect rectArea;
  pFirst->GetWndArea(rectArea);
  pFirst->ClientToScreen(&rectArea);
  Check(client.GetNewGroupRect() == rectArea, "over another group's strip the feedback frames its documents");
  HeadlessSaveScreenPng((outDir + "/uilib-demo-tabgroups.png").c_str());
  HeadlessMouseUp(strip.x, strip.y);
  HeadlessRunUntilIdle();
  Check(Groups(pFrame).size() == 1 && Groups(pFrame)[0]->GetTabsNum() == 3, "one group again with all three");
  Check(client.GetGroupAlignment() == 0, "one group has no orientation");
  Check(pFrame->m_nMoves == 2, "the frame heard of both moves");

  pFrame->SendMessage(WM_CLOSE);
  HeadlessRunUntilIdle();
  printf("%s\n", g_failures ? "uilib demo tabgroups: FAILED" : "uilib demo tabgroups: all checks passed");
  return g_failures ? 1 : 0;
}

int RunTabGroupsSceneDesktop(int seconds, const std::string& shot) {
  CGroupsDemoFrame* pFrame = Start();
  if (pFrame == nullptr) return 1;
  CKitTabWnd* pGroup = Groups(pFrame)[0];
  for (int i = 0; i < pGroup->GetTabsNum(); ++i) {
    const CPoint pt = TabCentre(pGroup, i);
    printf("tab %d at %d,%d\n", i, pt.x, pt.y);
  }
  CRect rect;
  pGroup->GetWindowRect(&rect);
  printf("group at %d,%d,%d,%d\n", (int)rect.left, (int)rect.top, (int)rect.right, (int)rect.bottom);
  fflush(stdout);
  RunDesktopSeconds(seconds, shot);
  for (size_t i = 0; i < Groups(pFrame).size(); ++i)
    printf("group %d at the end: %s\n", (int)i, Labels(Groups(pFrame)[i]).c_str());
  pFrame->SendMessage(WM_CLOSE);
  return 0;
}

DEMO_SCENE(tabgroups, RunTabGroupsSceneHeadless, RunTabGroupsSceneDesktop);
