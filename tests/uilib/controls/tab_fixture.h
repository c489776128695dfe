// A plain parent window for tab windows: it records the registered messages the tab window
// sends, can refuse a tab switch or a new label, and owns the child windows put on the tabs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/app/wnd.h"
#include "uilib/controls/kittabwnd.h"

namespace tabtest {

struct Notice {
  std::string name;
  long long wParam;
  long long lParam;
};

class CTabParent : public CWnd {
 public:
  std::vector<Notice> notices;
  int refuseSwitchTo = -2;  // tab index whose activation is refused (-2 none)
  bool refuseRename = false;
  std::string tooltipText;  // answer to the tooltip request
  CRect dragBounds;         // answer to the resize bounds request (empty: refused)

  BOOL CreateHost(int cx = 400, int cy = 300);
  // Notices of one kind, in order.
  std::vector<Notice> Of(const std::string& name) const;
  void Clear() { notices.clear(); }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A child window shown on a tab: a coloured area with a control id.
class CTabPage : public CWnd {
 public:
  COLORREF colour = RGB(255, 255, 255);
  BOOL CreatePage(CWnd* pParent, UINT nID, COLORREF clr);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// A tab window over a host with named pages.
struct TabSet {
  ~TabSet();
  CTabParent parent;
  CKitTabWnd tabs;
  std::vector<std::unique_ptr<CTabPage>> pages;
  // Creates the host and the tab window, then one page per label.
  bool Make(int style, const std::vector<std::string>& labels, int location = CKitBaseTabWnd::LOCATION_TOP,
            int cx = 400, int cy = 300, BOOL bClose = FALSE);
  CTabPage* AddPage(const std::string& label, int at = -1);
  std::string Labels();  // labels in strip order, separated by spaces
  std::string ActiveLabel();
};

}  // namespace tabtest
