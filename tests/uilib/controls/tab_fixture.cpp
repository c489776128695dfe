/*
 * Builds a host window with a tab control and coloured pages, and records what the control tells
 * its parent. TabSet::Make creates the host, then the tab window inside it, then the pages, and
 * finally drops the notices this caused, so a test sees just those of its own actions. From then
 * on CTabParent::WindowProc logs the known messages by name in order of arrival and answers them
 * from fields the test sets beforehand. Tests read the outcome through Of, Labels and ActiveLabel.
 */
#include "tab_fixture.h"

#include "platform/win/headless.h"
#include "platform/win/winuser.h"

namespace tabtest {

BOOL CTabParent::CreateHost(int cx, int cy) {
  return CreateEx(0, AfxRegisterWndClass(0), "Tabs", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, cx, cy, nullptr,
                  nullptr);
}

std::vector<Notice> CTabParent::Of(const std::string& name) const {
  std::vector<Notice> out;
  for (const Notice& n : notices)
    if (n.name == name) out.push_back(n);
  return out;
}

LRESULT CTabParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  struct Named {
    UINT id;
    const char* name;
  };
  // The ids come from function calls, so they are compared in a loop and not in a switch. A
  // message found here ends in this handler and does not reach CWnd, WM_MDIACTIVATE included.
  const Named known[] = {
      {CKitBaseTabWnd::MsgChangingActiveTab(), "changing"},
      {CKitBaseTabWnd::MsgChangeActiveTab(), "changed"},
      {CKitBaseTabWnd::MsgMoveTab(), "move"},
      {CKitBaseTabWnd::MsgRenameTab(), "rename"},
      {CKitBaseTabWnd::MsgGetTabToolTip(), "tooltip"},
      {CKitTabWnd::MsgGetDragBounds(), "bounds"},
      {CKitTabWnd::MsgDragComplete(), "dragcomplete"},
      {CKitTabWnd::MsgHScroll(), "hscroll"},
      {CKitTabWnd::MsgTabGroupMouseMove(), "groupmove"},
      {CKitTabWnd::MsgMoveTabComplete(), "movecomplete"},
      {CKitTabWnd::MsgCancelTabMove(), "canceltabmove"},
      {WM_MDIACTIVATE, "mdiactivate"},
  };
  for (const Named& n : known) {
    if (message != n.id) continue;
    // Logged before the answer is chosen, so a refused switch or rename leaves its notice too.
    notices.push_back({n.name, (long long)wParam, (long long)lParam});
    const std::string name = n.name;
    // 1 refuses the switch, and only for the tab whose index is in refuseSwitchTo; other tabs get
    // 0.
    if (name == "changing") return (int)wParam == refuseSwitchTo ? 1 : 0;
    if (name == "rename") return refuseRename ? 1 : 0;
    if (name == "tooltip") {
      // lParam points to the sender's structure, so the text goes back through it and not through
      // the return value.
      reinterpret_cast<CKitTabToolTipInfo*>(lParam)->m_strText = tooltipText.c_str();
      return 0;
    }
    if (name == "bounds") {
      *reinterpret_cast<CRect*>(lParam) = dragBounds;
      // An empty rectangle means the test sets no bounds, and the answer is 0 although the
      // rectangle was written.
      return dragBounds.IsRectEmpty() ? 0 : 1;
    }
    // The pointer may be stale once the call returns, so the notice keeps the rectangle's right
    // edge in its place.
    if (name == "dragcomplete") notices.back().lParam = reinterpret_cast<CRect*>(lParam)->right;
    return 0;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

BOOL CTabPage::CreatePage(CWnd* pParent, UINT nID, COLORREF clr) {
  // Set before Create, because a visible window may be asked to erase its background while it is
  // being created.
  colour = clr;
  return Create(AfxRegisterWndClass(0), "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), pParent, nID);
}

LRESULT CTabPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    CRect rect;
    GetClientRect(rect);
    HBRUSH brush = ::CreateSolidBrush(colour);
    ::FillRect((HDC)wParam, &rect, brush);
    ::DeleteObject(brush);
    // Tells Windows the background is done, so the class brush is not needed.
    return TRUE;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// The tab window goes first: it destroys the pages' windows while their objects still exist.
TabSet::~TabSet() {
  // The handle checks cover a Make that failed halfway, with one or both windows never created.
  if (tabs.GetSafeHwnd()) tabs.DestroyWindow();
  if (parent.GetSafeHwnd()) parent.DestroyWindow();
}

bool TabSet::Make(int style, const std::vector<std::string>& labels, int location, int cx, int cy, BOOL bClose) {
  if (!parent.CreateHost(cx, cy)) return false;
  if (!tabs.Create(style, CRect(0, 0, cx, cy), &parent, 100, location, bClose)) return false;
  for (const std::string& label : labels) AddPage(label);
  HeadlessRunUntilIdle();
  parent.Clear();
  return true;
}

CTabPage* TabSet::AddPage(const std::string& label, int at) {
  static const COLORREF colours[] = {RGB(250, 220, 220), RGB(220, 250, 220), RGB(220, 220, 250), RGB(250, 250, 200),
                                     RGB(230, 200, 250)};
  auto page = std::make_unique<CTabPage>();
  // Ids follow the order of creation, not the tab position: 200, 201 and so on, even for a page
  // inserted at the front. The colours repeat from the sixth page.
  const UINT nID = 200 + (UINT)pages.size();
  page->CreatePage(&tabs, nID, colours[pages.size() % 5]);
  if (at < 0)
    tabs.AddTab(page.get(), label.c_str(), (UINT)-1, FALSE);
  else
    tabs.InsertTab(page.get(), label.c_str(), at, (UINT)-1, FALSE);
  // The page lives on the heap, so the pointer given to the tab window stays valid when the vector
  // grows.
  pages.push_back(std::move(page));
  return pages.back().get();
}

std::string TabSet::Labels() {
  std::string out;
  for (int i = 0; i < tabs.GetTabsNum(); i++) {
    CString str;
    tabs.GetTabLabel(i, str);
    if (!out.empty()) out += " ";
    out += (LPCSTR)str;
  }
  return out;
}

std::string TabSet::ActiveLabel() {
  CString str;
  // A failed lookup, as with an index that names no tab, gives "-", which keeps it apart from a
  // tab with an empty label.
  if (!tabs.GetTabLabel(tabs.GetActiveTabIndex(), str)) return "-";
  return (LPCSTR)str;
}

}  // namespace tabtest
