// CKitOutlookPropSheetNav: the Outlook look of the library's property sheet, an Outlook bar at
// the sheet's left whose one page is a CKitPropSheetPane of large buttons, one per sheet page.
// Linking this library installs its maker, so that sheets can ask for the look.
#pragma once

#include "uilib/controls/kitpropsheetoutlooknav.h"
#include "uilib/outlook/kitoutlookbar.h"
#include "uilib/outlook/kitpropsheetpane.h"

class CKitOutlookPropSheetNav : public CKitPropSheetOutlookNav {
 public:
  // The pane's control id inside the bar.
  static constexpr UINT kPaneId = 1;

  ~CKitOutlookPropSheetNav() override;

  CWnd* Create(CKitPropertySheet* pSheet) override;
  void AddPageButton(LPCSTR lpszLabel, HICON hIcon, BOOL bAlphaBlend) override;
  int GetButtonCount() const override { return m_wndPane.GetCount(); }
  CRect GetButtonRect(int iButton) const override;
  void SetButtonChecked(int iButton, BOOL bChecked) override;
  BOOL IsButtonChecked(int iButton) const override;
  void ScrollToButton(int iButton) override;

  CKitOutlookBar& GetBar() { return m_wndBar; }
  CKitPropSheetPane& GetPane() { return m_wndPane; }

  // Makes sheets of the Outlook look use this navigation (done once when the library is linked
  // in; tests that clear the maker call it again).
  static void Install();

 protected:
  CKitOutlookBar m_wndBar;
  CKitPropSheetPane m_wndPane;
};
