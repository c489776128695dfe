// CKitPropSheetOutlookNav: the navigation of a property sheet's Outlook look, a bar of large
// buttons at the sheet's left, one button per page. The Outlook bar lives in a library above
// this one, so the sheet cannot make it itself: that library installs the maker below (once,
// when it is linked in). A program that never links it has no maker, and a sheet asked for the
// Outlook look shows the standard tab strip instead.
#pragma once

#include <memory>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitPropertySheet;
class CWnd;

class CKitPropSheetOutlookNav {
 public:
  virtual ~CKitPropSheetOutlookNav() = default;

  // Makes the bar and its pane of buttons as children of the sheet; the bar (which the sheet
  // places at its left), or null when they could not be made.
  virtual CWnd* Create(CKitPropertySheet* pSheet) = 0;
  // Appends a page's button: its label, its icon (the pane copies it; may be null) and whether
  // the icon carries its own alpha.
  virtual void AddPageButton(LPCSTR lpszLabel, HICON hIcon, BOOL bAlphaBlend) = 0;
  virtual int GetButtonCount() const = 0;
  // A page button's rectangle in screen coordinates (empty for no such button).
  virtual CRect GetButtonRect(int iButton) const = 0;
  // Checks or clears a page's button.
  virtual void SetButtonChecked(int iButton, BOOL bChecked) = 0;
  virtual BOOL IsButtonChecked(int iButton) const = 0;
  // Scrolls the pane until the button is whole in sight (a button taller than the pane stays).
  virtual void ScrollToButton(int iButton) = 0;

  using Maker = std::unique_ptr<CKitPropSheetOutlookNav> (*)();
  // The maker installed by the library that has the Outlook bar; null without it.
  static Maker s_pfnMake;
};
