#include "docking_outlooksheet.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/app/dlgtemplate.h"
#include "platform/win/headless.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitpropertypage.h"
#include "uilib/controls/kitpropertysheet.h"

namespace {

std::vector<BYTE> PageTemplate(const char* caption, short cx, short cy) {
  CDialogTemplateWriter w(true);
  w.SetDialog(WS_CHILD | WS_CAPTION | DS_3DLOOK, 0, 0, 0, cx, cy, caption, "MS Shell Dlg", 8);
  w.AddItem("Edit", 300, "", WS_TABSTOP | WS_VISIBLE | WS_BORDER, 7, 7, 80, 14);
  return w.Build();
}

class DemoPage : public CKitPropertyPage {
 public:
  explicit DemoPage(const char* caption) : m_template(PageTemplate(caption, 180, 100)) {
    m_psp.dwFlags |= PSP_DLGINDIRECT;
    m_psp.pResource = (LPCDLGTEMPLATE)m_template.data();
  }

 private:
  std::vector<BYTE> m_template;
};

// The sheet with its pages; it deletes itself (and them) with its window.
class DemoSheet : public CKitPropertySheet {
 public:
  DemoSheet() : CKitPropertySheet("对象属性") {
    for (const char* caption : {"常规", "线条", "填充"}) {
      m_pages.push_back(std::make_unique<DemoPage>(caption));
      AddPage(m_pages.back().get());
    }
    SetLook(PropSheetLook_OutlookBar, 100);
  }
  void PostNcDestroy() override { delete this; }

 private:
  std::vector<std::unique_ptr<DemoPage>> m_pages;
};

DemoSheet* OpenSheet(CWnd* pFrame) {
  auto* pSheet = new DemoSheet;
  if (!pSheet->Create(pFrame, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE)) {
    delete pSheet;
    return nullptr;
  }
  return pSheet;
}

// The one checked button, -1 for none or several.
int CheckedButton(CKitPropertySheet& sheet) {
  int iChecked = -1;
  CKitPropSheetOutlookNav* pNav = sheet.GetOutlookNav();
  for (int i = 0; pNav != nullptr && i < pNav->GetButtonCount(); ++i) {
    if (!pNav->IsButtonChecked(i)) continue;
    if (iChecked != -1) return -1;
    iChecked = i;
  }
  return iChecked;
}

}  // namespace

int RunDockingOutlookSheetHeadless(CWnd* pFrame, const std::string& outDir) {
  int nFailures = 0;
  auto check = [&nFailures](bool bOk, const char* what) {
    if (bOk) return;
    std::fprintf(stderr, "outlook sheet: %s\n", what);
    ++nFailures;
  };
  DemoSheet* pSheet = OpenSheet(pFrame);
  check(pSheet != nullptr, "the sheet did not open");
  if (pSheet == nullptr) return nFailures;
  const HWND hSheet = pSheet->GetSafeHwnd();
  HeadlessRunUntilIdle();
  CKitPropSheetOutlookNav* pNav = pSheet->GetOutlookNav();
  check(pSheet->GetLook() == CKitPropertySheet::PropSheetLook_OutlookBar && pNav != nullptr,
        "not in the Outlook look (is the Outlook library linked?)");
  if (pNav != nullptr) {
    check(pNav->GetButtonCount() == 3, "not one button a page");
    check(CheckedButton(*pSheet) == 0, "the first page's button is not the checked one");
    const CRect rect = pNav->GetButtonRect(2);
    HeadlessClick(rect.CenterPoint().x, rect.CenterPoint().y);
    HeadlessAdvanceClock(1000);
    HeadlessRunUntilIdle();
    check(pSheet->GetActiveIndex() == 2, "a click on the third button did not open the third page");
    check(CheckedButton(*pSheet) == 2, "the third page's button is not the checked one");
    // Ctrl+PgUp through the sheet's filter, as its modal loop runs it.
    pSheet->GetActivePage()->GetDlgItem(300)->SetFocus();
    HeadlessKeyDown(VK_CONTROL);
    HeadlessKeyPress(VK_PRIOR);
    HeadlessKeyUp(VK_CONTROL);
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (CWnd::WalkPreTranslateTree(hSheet, &msg)) continue;
      ::TranslateMessage(&msg);
      ::DispatchMessage(&msg);
    }
    HeadlessRunUntilIdle();
    check(pSheet->GetActiveIndex() == 1, "Ctrl+PgUp did not go back a page");
    check(CheckedButton(*pSheet) == 1, "the page switched by keys did not check its button");
  }
  pSheet->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_FRAME);
  const std::string path = outDir + "/uilib-demo-docking-outlook-sheet.png";
  check(HeadlessSaveWindowPng(hSheet, path.c_str()), "the picture was not saved");
  ::DestroyWindow(hSheet);
  HeadlessRunUntilIdle();
  return nFailures;
}

namespace {
HWND g_hDesktopSheet = nullptr;
}  // namespace

bool OpenDockingOutlookSheet(CWnd* pFrame) {
  DemoSheet* pSheet = OpenSheet(pFrame);
  g_hDesktopSheet = pSheet != nullptr ? pSheet->GetSafeHwnd() : nullptr;
  return pSheet != nullptr && pSheet->GetLook() == CKitPropertySheet::PropSheetLook_OutlookBar &&
         pSheet->GetOutlookNav() != nullptr;
}

bool CloseDockingOutlookSheet() {
  const HWND hSheet = g_hDesktopSheet;
  g_hDesktopSheet = nullptr;
  if (hSheet == nullptr || !::IsWindow(hSheet)) return false;
  ::DestroyWindow(hSheet);
  return true;
}
