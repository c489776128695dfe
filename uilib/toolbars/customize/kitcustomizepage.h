// CKitCustomizePage: the sheet's "Commands" page. The user picks a category, sees its commands
// with their images and drags one onto a toolbar or into a menu. CButtonsTextList is its
// owner-drawn command list, which starts the drag.
#pragma once

#include "platform/app/propsheet.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

class CKitToolbarButton;
class CKitToolbarCustomize;

class CButtonsTextList : public CListBox {
 public:
  void DrawItem(LPDRAWITEMSTRUCT lpDIS) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMIS) override;

 protected:
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A press on the selected item drags its command out of the list.
  void OnLButtonDown(UINT nFlags, CPoint point);

  CSize m_sizeButton{0, 0};
};

class CKitCustomizePage : public CPropertyPage {
 public:
  CKitCustomizePage();

  void SetAllCommandsCategoryName(LPCSTR lpszCategoryName);
  // Shows the command's prompt (or, for command 0, its text) as the description.
  void ShowCommandDescription(CKitToolbarButton* pButton);
  // Fills the command list from the selected category.
  void OnSelchangeCategory();

  CListBox m_wndCategory;
  CButtonsTextList m_wndTools;
  CString m_strButtonDescription;
  CKitToolbarButton* m_pSelButton = nullptr;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  CKitToolbarCustomize* Sheet() const;

  CString m_strAllCategory;
};
