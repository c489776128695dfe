// CPropertySheetCtrl: a property sheet embedded as a child window of a dialog (the colour
// dialog's two pages). Its tab control fills its client area and the pages are laid out inside
// it after initialisation, after each tab change and on every resize; an optional accelerator
// table is translated before other processing. Created as a child it runs modeless, and the
// object deletes itself once its window is gone.
#pragma once

#include <functional>
#include <utility>

#include "platform/app/propsheet.h"

class CPropertySheetCtrl : public CPropertySheet {
 public:
  CPropertySheetCtrl() = default;
  explicit CPropertySheetCtrl(LPCSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0)
      : CPropertySheet(pszCaption, pParentWnd, iSelectPage) {}

  // As the sheet's Create; once it succeeds the object deletes itself with its window.
  BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0) override;

  void SetAccelTable(HACCEL hAccel) { m_hAccel = hAccel; }
  // A function shown every message the sheet pre-translates, before the sheet's accelerators and
  // its dialog manager may take it: the dialog around the sheet watches its keys there, which
  // would otherwise never reach the dialog while the focus is inside the sheet.
  void SetMessageWatcher(std::function<void(const MSG&)> watcher) { m_watcher = std::move(watcher); }
  void LayoutPages();

  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;

  HACCEL m_hAccel = nullptr;
  std::function<void(const MSG&)> m_watcher;
  BOOL m_bAutoDelete = FALSE;
};
