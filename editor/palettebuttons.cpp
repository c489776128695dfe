/*
 * Swaps plain toolbar buttons for drop-down palette buttons. A toolbar resource ID selects a row
 * of the constant table, and each palette in that row is loaded as a menu whose first command
 * identifies the button to replace. A resource ID not in the table changes nothing.
 */
#include "editor/palettebuttons.h"

#include "platform/app/menu.h"
#include "platform/app/winapp.h"
#include "uilib/toolbars/menu/kittoolbarmenubutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

namespace {

struct Palette {
  UINT nMenuID;
  int nRows;
};

struct ToolbarPalettes {
  UINT nResourceID;
  // Both layouts share one palette list: 504 gets the same eleven palettes as 117.
  UINT nShortResourceID;  // the shorter layout of the same bar, 0 when none
  std::initializer_list<Palette> palettes;
};

const ToolbarPalettes kToolbarPalettes[] = {
    {117, 504, {{118, 5}, {127, 3}, {20001, 4}, {20002, 4}, {130, 4}, {137, 2}, {135, 4}, {139, 4}, {133, 4}, {136, 4}, {138, 4}}},
    {140, 0, {{149, 4}, {147, 4}, {141, 4}, {143, 4}, {148, 4}, {144, 4}}},
    {151, 503, {{189, 4}, {391, 4}, {152, 4}, {155, 4}, {157, 4}, {188, 4}, {162, 4}, {380, 3}, {390, 2}, {501, 4}, {142, 5}}},
    {180, 0, {{164, 5}, {168, 6}, {169, 5}, {166, 4}, {20003, 7}}},
    {176, 0, {{173, 6}, {196, 2}, {192, 4}, {20004, 4}}},
    {20005, 0, {{20008, 2}, {384, 4}}},
};

}  // namespace

void AddPaletteMenuButton(CKitToolBar* pToolBar, UINT nMenuID, int nRows) {
  if (pToolBar == nullptr) return;
  HMENU hMenu = ::LoadMenuA(AfxGetResourceHandle(), MAKEINTRESOURCE(nMenuID));
  if (hMenu == nullptr) return;
  char szTitle[1025] = {};
  ::GetMenuStringA(hMenu, 0, szTitle, sizeof(szTitle) - 1, MF_BYPOSITION);
  HMENU hPalette = ::GetSubMenu(hMenu, 0);
  if (hPalette != nullptr) {
    // The palette's first command supplies the new button's image and is the key for finding the
    // old button.
    const UINT nFirst = ::GetMenuItemID(hPalette, 0);
    auto* pButton = new CKitToolbarMenuButton((UINT)-1, hPalette, CKitToolBar::GetDefaultImage(nFirst), szTitle, FALSE);
    pButton->SetMessageWnd(pToolBar->GetParent());
    pButton->SetMenuPaletteMode(TRUE, nRows);
    pButton->SetTearOff(nMenuID);
    const int nIndex = pToolBar->CommandToIndex(nFirst);
    // A bar without that command, such as a shorter layout, is left unchanged.
    if (nIndex >= 0) pToolBar->ReplaceButton(nFirst, *pButton);
    delete pButton;
  }
  ::DestroyMenu(hMenu);
}

void AddPaletteButtons(CKitToolBar* pToolBar, UINT nResourceID) {
  for (const ToolbarPalettes& bar : kToolbarPalettes) {
    // The zero test stops a resource ID of 0 from matching rows that have no short layout.
    if (nResourceID != bar.nResourceID && (bar.nShortResourceID == 0 || nResourceID != bar.nShortResourceID)) continue;
    for (const Palette& palette : bar.palettes) AddPaletteMenuButton(pToolBar, palette.nMenuID, palette.nRows);
  }
}
