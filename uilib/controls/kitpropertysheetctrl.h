// CPropertySheetCtrl: a property sheet embedded as a child window of a dialog (the colour
// dialog's two pages). Its tab control fills its client area and the pages are laid out inside
// it after initialisation, after each tab change and on every resize; an optional accelerator
// table is translated before other processing. Created as a child it runs modeless, and the
// object deletes itself once its window is gone.
#pragma once

#include "platform/app/propsheet.h"

class CPropertySheetCtrl : public CPropertySheet {
 public:
  CPropertySheetCtrl() = default;
  explicit CPropertySheetCtrl(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

  // As the sheet's Create; once it succeeds the object deletes itself with its window.
  BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0) override;

  void SetAccelTable(HACCEL hAccel) { m_hAccel = hAccel; }
  void LayoutPages();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  HACCEL m_hAccel = nullptr;
  BOOL m_bAutoDelete = FALSE;
};
