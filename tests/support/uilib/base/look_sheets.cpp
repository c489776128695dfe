// The shared reference sheets of the looks (see look_sheets.h).
#include "tests/support/uilib/base/look_sheets.h"
#include "tests/support/uilib/base/look_standins.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "tests/support/uilib/base/ribbon_sheet.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_xp.h"

namespace looksheets {
namespace {

// ---- Stand-ins for the library's controls ------------------------------------------------------

struct SheetBar : CKitLookBar, CKitLookBarXP {
  // The overrides below only answer these fields, so a cell sets just what differs from the
  // defaults: a bar of kind KitBarOther, with no style bits, that can float and is no popup menu.
  // The look reads them while it draws, so they must be set before the bar is passed to it.
  DWORD style = 0;
  BOOL canFloat = TRUE, popupBar = FALSE, dropDown = FALSE;
  int kind = KitBarOther;
  CRect client;
  DWORD GetBarStyle() override { return style; }
  BOOL CanFloat() override { return canFloat; }
  BOOL IsPopupMenuBar() override { return popupBar; }
  BOOL IsDropDownListMenuBar() override { return dropDown; }
  int GetLookBarKind() override { return kind; }
  CRect GetLookClientRect() override { return client; }
};

struct SheetButton : CKitLookButton, CKitLookButtonXP {
  // As with SheetBar, the fields are the answers. The state number that the fill and border calls
  // take is passed separately and is not derived from them, so a cell that shows a pushed button
  // has to set both to agree.
  UINT style = 0;
  BOOL pressed = FALSE, highlighted = FALSE, showAll = FALSE, inPopup = FALSE, dropped = FALSE, menu = FALSE;
  CRect menuRect;
  UINT GetButtonStyle() override { return style; }
  BOOL IsPressed() override { return pressed; }
  BOOL IsHighlighted() override { return highlighted; }
  BOOL IsShowAllButton() override { return showAll; }
  BOOL IsInPopupMenu() override { return inPopup; }
  BOOL IsDroppedDown() override { return dropped; }
  // The same answer for each button of the sheets: 0, which is black as a COLORREF.
  COLORREF GetHotTextColor() override { return 0; }
  BOOL IsMenuButton() override { return menu; }
  CRect GetOpenMenuRect() override { return menuRect; }
};

}  // namespace

// ---- Bars ------------------------------------------------------------------------------------------

namespace {
// Eight columns of 60 and nine rows of 40 give a canvas of 480 x 360. The rows filled through
// cell() are 0 to 6; the open menu scene at the end takes rows 7 and 8 together, so a new row has
// to raise kBarsRows and go before that scene.
const int kBarsCellW = 60, kBarsCellH = 40, kBarsCols = 8, kBarsRows = 9;
}

// The caller owns the canvas; SaveLookSheets holds it in a unique_ptr.
uitest::KitCanvas* NewBarsCanvas() {
  return new uitest::KitCanvas(kBarsCellW * kBarsCols, kBarsCellH * kBarsRows, RGB(255, 255, 255));
}

// Draws the bar, button and menu parts of one look, cell after cell, on a canvas of the size
// NewBarsCanvas makes. The position comes from the running counter n alone, so adding or removing
// a cell moves the later ones of its row, while next_row keeps the rows below in place as long as
// the row still fits its eight cells.
void DrawBarsSheet(CDC* pDC, CKitVisualManager* vm) {
  CDC& dc = *pDC;
  // The gripper cells overwrite this member of the caller's manager, so its value is kept here to
  // be put back after them.
  const BOOL look2000 = vm->m_bLook2000;
  const int cellW = kBarsCellW, cellH = kBarsCellH, cols = kBarsCols;
  int n = 0;
  auto cell = [&]() {
    // Each drawing area is 52 x 32 with a margin of 4 on all sides. For n = 9 the column is 1 and
    // the row is 1, so the rectangle is (64, 44, 116, 76). The counter moves on with each call, so
    // a cell that is drawn in more than once must keep the rectangle in a variable.
    CRect r(0, 0, cellW - 8, cellH - 8);
    r.OffsetRect((n % cols) * cellW + 4, (n / cols) * cellH + 4);
    ++n;
    return r;
  };
  // Rounds n up to a multiple of 8: 6 becomes 8, while 8 stays 8. A row that is exactly full, such
  // as the eight toolbar buttons, therefore leaves no empty row behind it.
  auto next_row = [&]() { n = (n + cols - 1) / cols * cols; };

  // Row: bar borders and backgrounds.
  for (DWORD style : {0xF00u, 0x200u}) {
    // Makes four cells: both style values, each with a bar that can float and then one that
    // cannot. The background goes first because the border is drawn over the same rectangle.
    for (BOOL canFloat : {TRUE, FALSE}) {
      SheetBar bar;
      bar.kind = KitBarToolBar;
      bar.style = style;
      bar.canFloat = canFloat;
      CRect r = cell();
      vm->OnFillBarBackground(&dc, &bar, r, CRect());
      vm->OnDrawBarBorder(&dc, &bar, r);
    }
  }
  {
    uitest::FakeCaptionBar caption;
    CRect r = cell();
    vm->OnFillBarBackground(&dc, &caption, r, CRect());
    SheetBar list;
    list.popupBar = list.dropDown = TRUE;
    r = cell();
    vm->OnFillBarBackground(&dc, &list, r, CRect());
    // This black frame is the sheet's own and not part of the look; it shows how far the list
    // background reaches.
    dc.Draw3dRect(&r, RGB(0, 0, 0), RGB(0, 0, 0));
  }
  next_row();
  // Row: grippers and separators (on a toolbar).
  SheetBar toolbarBar;
  // Shared by the grippers, the separators and the toolbar buttons of the next row, which are all
  // drawn over this bar's background.
  toolbarBar.kind = KitBarToolBar;
  for (BOOL flat : {FALSE, TRUE}) {
    // Both values of the flag are drawn whatever the manager came with, so this row shows the two
    // gripper forms for each look.
    vm->m_bLook2000 = flat;
    CRect r = cell();
    vm->OnFillBarBackground(&dc, &toolbarBar, r, CRect());
    // Two grippers share the cell: one 10 wide down the left edge, and one 10 high along the top
    // that starts 14 from the left, which leaves a gap of 4 between them.
    vm->OnDrawBarGripper(&dc, CRect(r.left, r.top, r.left + 10, r.bottom), TRUE, &toolbarBar);
    vm->OnDrawBarGripper(&dc, CRect(r.left + 14, r.top, r.right, r.top + 10), FALSE, &toolbarBar);
  }
  // Must come before the separators: the loop ends with the flag TRUE, and the cells after it are
  // meant to show the look as the caller set it up.
  vm->m_bLook2000 = look2000;
  for (BOOL horz : {TRUE, FALSE}) {
    CRect r = cell();
    vm->OnFillBarBackground(&dc, &toolbarBar, r, CRect());
    vm->OnDrawSeparator(&dc, &toolbarBar, r, horz);
  }
  next_row();
  // Row: toolbar buttons: normal, pushed, highlighted, checked, checked + highlighted,
  // checked + pushed, indeterminate, show-all highlighted.
  struct {
    UINT style;
    // Handed to both the interior and the border call: 0 is normal, 1 pushed and 2 highlighted. It
    // is kept apart from style because a checked button occurs with each of the three.
    int state;
    BOOL showAll;
  } buttons[] = {{0, 0, FALSE},
                 {KIT_TBBS_PRESSED, 1, FALSE},
                 {0, 2, FALSE},
                 {KIT_TBBS_CHECKED, 0, FALSE},
                 {KIT_TBBS_CHECKED, 2, FALSE},
                 {KIT_TBBS_CHECKED, 1, FALSE},
                 {KIT_TBBS_INDETERMINATE, 0, FALSE},
                 {0, 2, TRUE}};
  for (auto& b : buttons) {
    SheetButton button;
    button.style = b.style;
    button.showAll = b.showAll;
    CRect r = cell();
    vm->OnFillBarBackground(&dc, &toolbarBar, r, CRect());
    // Shrinks the button after the bar background has filled the whole cell, so a rim of toolbar,
    // 8 wide at the sides and 4 high above and below, stays visible around it.
    r.DeflateRect(8, 4);
    vm->OnFillButtonInterior(&dc, &button, r, b.state);
    vm->OnDrawButtonBorder(&dc, &button, r, b.state);
  }
  next_row();
  // Row: menu system buttons (normal, pushed, disabled) and mini frame / floating borders.
  for (UINT cmd : {(UINT)SC_MINIMIZE, (UINT)SC_RESTORE, (UINT)SC_CLOSE}) {
    CRect r = cell();
    // Three 16 x 14 buttons share a cell. With the cell at (4, 124) they start at (4, 124), (22,
    // 124) and (4, 140); the last ends at 154, inside the cell's bottom of 156. The second offset
    // takes back the 18 of the first before it goes down.
    CRect b(r.left, r.top, r.left + 16, r.top + 14);
    vm->OnDrawMenuSystemButton(&dc, b, cmd, 0, FALSE);
    b.OffsetRect(18, 0);
    vm->OnDrawMenuSystemButton(&dc, b, cmd, KIT_TBBS_PRESSED, FALSE);
    b.OffsetRect(-18, 16);
    vm->OnDrawMenuSystemButton(&dc, b, cmd, KIT_TBBS_DISABLED, TRUE);
  }
  for (int state : {0, 1, 2}) {
    uitest::FakeMiniFrame frame;
    frame.tracking = state;
    vm->OnDrawMiniFrameBorder(&dc, &frame, cell(), CRect(4, 4, 4, 4));
  }
  vm->OnDrawFloatingToolbarBorder(&dc, nullptr, cell(), CRect(3, 3, 3, 3));
  next_row();
  // Row: popup menu: border + shadow, label, tear-off captions, strip, highlight, rarely used.
  {
    CRect r = cell();
    // Gives up 6 pixels at the right and bottom, the same 6 that is passed to OnDrawMenuShadow, so
    // that the shadow has room inside the cell.
    r.DeflateRect(0, 0, 6, 6);
    dc.FillSolidRect(&r, g_KitGlobalData.colorBarFace);
    vm->OnDrawMenuBorder(&dc, nullptr, r);
    vm->OnDrawMenuShadow(&dc, r, CRect(), 6, 100, 65, nullptr, nullptr, FALSE);
  }
  vm->OnDrawMenuLabel(&dc, cell());
  vm->OnDrawTearOffCaption(&dc, cell(), TRUE);
  vm->OnDrawTearOffCaption(&dc, cell(), FALSE);
  vm->OnFillPopupMenuStrip(&dc, cell(), 0);
  {
    // The cell shows only the highlight, so the colour in this variable is not used afterwards;
    // the open menu scene below does draw a label with it.
    COLORREF text = 0;
    vm->OnHighlightMenuItem(&dc, nullptr, cell(), text);
    CRect r = cell();
    dc.FillSolidRect(&r, g_KitGlobalData.colorBarFace);
    vm->OnHighlightRarelyUsedItems(&dc, r);
  }
  next_row();
  // Row: scroll buttons, checks, split lines, show-all arrow.
  vm->OnDrawMenuScrollButton(&dc, cell(), FALSE, FALSE, FALSE, FALSE);
  vm->OnDrawMenuScrollButton(&dc, cell(), TRUE, TRUE, FALSE, FALSE);
  for (UINT style : {0u, (UINT)KIT_TBBS_DISABLED}) {
    // A new button for each pass, so that no state carries over. The cell is split at 20 between
    // two calls that differ in their rectangle and last flag.
    SheetButton button;
    button.style = style;
    CRect r = cell();
    vm->OnDrawMenuCheck(&dc, &button, CRect(r.left, r.top, r.left + 20, r.bottom), FALSE, FALSE);
    vm->OnDrawMenuCheck(&dc, &button, CRect(r.left + 20, r.top, r.right, r.bottom), FALSE, TRUE);
  }
  {
    CRect r = cell();
    dc.FillSolidRect(&r, g_KitGlobalData.colorBarFace);
    vm->OnDrawMenuSplitLine(&dc, nullptr, CRect(r.left + 15, r.top, r.right, r.bottom), TRUE);
    vm->OnDrawMenuSplitLine(&dc, nullptr, CRect(r.left + 35, r.top, r.right, r.bottom), FALSE);
  }
  vm->OnDrawShowAllMenuItems(&dc, cell(), 0);
  next_row();
  // Row: customization list, unselected and selected, with the submenu arrow.
  for (BOOL selected : {FALSE, TRUE}) {
    CRect r = cell();
    // The item spans two columns: 52 + 60 makes it 112 wide. The extra step of n skips the column
    // it covers; without it the selected item would be drawn over the right half of the unselected
    // one.
    r.right += cellW;
    ++n;
    vm->OnFillCommandsListBackground(&dc, r, selected);
    vm->OnDrawMenuArrowOnCustomizeList(&dc, r, selected);
  }
  next_row();
  // Row: a toolbar with a menu button whose menu is open above the menu it opened, and a popup
  // menu with a highlighted item, a separator and a checked item.
  {
    // Laid out by hand from the current row instead of through cell(). With n at 56 the row is 7
    // and y is 282, so the menu's bottom, y + 76, is 358 on a canvas 360 high.
    const int y = (n / cols) * cellH + 2;
    SheetBar toolbar;
    toolbar.kind = KitBarToolBar;
    toolbar.style = 0x2000;
    CRect rectBar(4, y, 4 + 2 * cellW - 8, y + 14);
    // The client rectangle is set to the area that is painted, so what the look asks of the bar
    // agrees with the coordinates of the sheet. The popup bar below does the same.
    toolbar.client = rectBar;
    vm->OnFillBarBackground(&dc, &toolbar, rectBar, CRect());
    SheetButton menuButton;
    menuButton.menu = menuButton.dropped = TRUE;
    CRect rectButton(8, y + 1, 40, y + 14);
    // The menu's top, y + 14, is the bottom of the button, and both start at x = 8, so the two
    // touch as an open menu does. The button is told this rectangle through menuRect before it is
    // drawn.
    CRect rectMenu(8, y + 14, 8 + 2 * cellW - 20, y + 2 * cellH - 4);
    menuButton.menuRect = rectMenu;
    vm->OnFillButtonInterior(&dc, &menuButton, rectButton, 2);
    vm->OnDrawButtonBorder(&dc, &menuButton, rectButton, 2);
    SheetButton hot;
    CRect rectHot(44, y + 1, 64, y + 13);
    vm->OnFillButtonInterior(&dc, &hot, rectHot, 2);
    vm->OnDrawButtonBorder(&dc, &hot, rectHot, 2);

    SheetBar popup;
    popup.kind = KitBarOther;
    popup.popupBar = TRUE;
    popup.client = rectMenu;
    vm->OnFillBarBackground(&dc, &popup, rectMenu, CRect());
    vm->OnDrawMenuBorder(&dc, nullptr, rectMenu);
    // The item row is as tall as the menu font's line, its label drawn in that font.
    CFont* pOldFont = dc.SelectObject(&KitGlobalData().fontRegular);
    // The metrics are those of the font just selected, so this has to follow the SelectObject
    // call.
    TEXTMETRIC tm;
    dc.GetTextMetrics(&tm);
    // The rows below hang on this height. With a tmHeight of 13 the item runs from 299 to 316, the
    // separator from 317 to 322 and the checked box from 323 to 341, still above the menu's bottom
    // at 358. A much taller font would push the box out of the menu.
    CRect item(rectMenu.left + 2, rectMenu.top + 3, rectMenu.right - 2, rectMenu.top + 3 + tm.tmHeight + 4);
    SheetButton plain;
    plain.inPopup = TRUE;
    // The colour the look gives for a highlighted item is the starting value; the label is drawn
    // with whatever the variable holds after the highlight call, so SetTextColor must stay behind
    // it.
    COLORREF text = vm->GetHighlightedMenuItemTextColor(&plain);
    vm->OnHighlightMenuItem(&dc, &plain, item, text);
    dc.SetTextColor(text);
    dc.SetBkMode(TRANSPARENT);
    CRect label(item.left + 26, item.top, item.right, item.bottom);
    dc.DrawText(CString("Open"), label, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    // Puts the earlier font back as soon as the label is drawn, so the DC does not leave here with
    // the shared menu font selected.
    dc.SelectObject(pOldFont);
    CRect sep(rectMenu.left + 2, item.bottom + 1, rectMenu.right - 2, item.bottom + 6);
    vm->OnDrawSeparator(&dc, &popup, sep, FALSE);
    CRect checked(rectMenu.left + 3, sep.bottom + 1, rectMenu.left + 23, sep.bottom + 19);
    SheetButton check;
    check.inPopup = TRUE;
    check.style = KIT_TBBS_CHECKED;
    vm->OnFillButtonInterior(&dc, &check, checked, 0);
    vm->OnDrawButtonBorder(&dc, &check, checked, 0);
    vm->OnDrawMenuCheck(&dc, &check, checked, FALSE, FALSE);
    // Drawn last, over the finished bar and menu, and given the button's rectangle as well as the
    // menu's, unlike the plain shadow cell above, which passes an empty one.
    vm->OnDrawMenuShadow(&dc, rectMenu, rectButton, 4, 100, 75, nullptr, nullptr, FALSE);
  }
}

// ---- Small controls ---------------------------------------------------------------------------------

namespace {
// Square cells of 34 with a margin of 4 make a canvas of 276 x 378.
const int kCtlCell = 34, kCtlRows = 11, kCtlCols = 8;
}

uitest::KitCanvas* NewControlsCanvas() {
  return new uitest::KitCanvas(kCtlCols * kCtlCell + 4, kCtlRows * kCtlCell + 4, RGB(255, 255, 255));
}

// Draws the small controls of one look at fixed row and column positions, so a control can be
// added or dropped without moving the others. It changes the manager's flat-menu flag and the
// global alpha-drawing flag on the way and sets both back before the cells that follow.
void DrawControlsSheet(CDC* dc, CKitVisualManager* vm) {
  const int cell = kCtlCell;
  const BOOL flat = vm->m_bMenuFlatLook;
  CKitGlobalData& g = g_KitGlobalData;
  // Column and row give the top left corner and w and h the size, which may exceed a cell. at(7,
  // 0, 90, 22) runs from x = 4 to 94, over columns 0 to 2, so row 7 goes on at column 4.
  auto at = [&](int row, int col, int w = 26, int h = 22) {
    return CRect(4 + col * cell, 4 + row * cell, 4 + col * cell + w, 4 + row * cell + h);
  };
  // Row 0: combo drop buttons (normal, highlighted, dropped, disabled) and combo borders.
  vm->OnDrawComboDropButton(dc, at(0, 0, 16), FALSE, FALSE, FALSE, nullptr);
  vm->OnDrawComboDropButton(dc, at(0, 1, 16), FALSE, FALSE, TRUE, nullptr);
  vm->OnDrawComboDropButton(dc, at(0, 2, 16), FALSE, TRUE, FALSE, nullptr);
  vm->OnDrawComboDropButton(dc, at(0, 3, 16), TRUE, FALSE, FALSE, nullptr);
  vm->OnDrawComboBorder(dc, at(0, 4), FALSE, FALSE, TRUE, nullptr);
  vm->OnDrawComboBorder(dc, at(0, 5), FALSE, TRUE, FALSE, nullptr);
  // The same border as in column 5, drawn with the flag turned round, so both forms appear side by
  // side whichever one the look uses. It is put back at once because the edit border follows.
  vm->m_bMenuFlatLook = !flat;
  vm->OnDrawComboBorder(dc, at(0, 6), FALSE, TRUE, FALSE, nullptr);
  vm->m_bMenuFlatLook = flat;
  vm->OnDrawEditBorder(dc, at(0, 7), FALSE, TRUE, nullptr);
  // Row 1: check boxes.
  vm->OnDrawCheckBoxEx(dc, at(1, 0, 15, 15), 0, FALSE, FALSE, TRUE);
  vm->OnDrawCheckBoxEx(dc, at(1, 1, 15, 15), 1, FALSE, FALSE, TRUE);
  vm->OnDrawCheckBoxEx(dc, at(1, 2, 15, 15), 2, FALSE, FALSE, TRUE);
  vm->OnDrawCheckBoxEx(dc, at(1, 3, 15, 15), 1, TRUE, FALSE, TRUE);
  vm->OnDrawCheckBoxEx(dc, at(1, 4, 15, 15), 1, FALSE, FALSE, FALSE);
  vm->OnDrawCheckBoxFrame(dc, at(1, 5));
  // Covers the one check box in column 6, which repeats column 1 with alpha drawing on. The flag
  // is a global and not part of the manager, so leaving it on would change the rest of this sheet
  // and the sheets drawn after it.
  g_bKitAlphaDrawing = TRUE;
  vm->OnDrawCheckBoxEx(dc, at(1, 6, 15, 15), 1, FALSE, FALSE, TRUE);
  g_bKitAlphaDrawing = FALSE;
  // Row 2: header items and sort arrows, property sheet list items.
  uitest::FakeHeader hdr, hdrDlg;
  hdrDlg.dialog = TRUE;
  // Even columns use the plain header and odd ones the header in a dialog; the last two repeat the
  // pair with the first border flag set.
  for (int i = 0; i < 4; ++i) {
    CRect r = at(2, i, 30, 20);
    vm->OnFillHeaderCtrlBackground(i % 2 ? &hdrDlg : &hdr, dc, r);
    vm->OnDrawHeaderCtrlBorder(i % 2 ? &hdrDlg : &hdr, dc, r, i >= 2, FALSE);
  }
  CRect ra = at(2, 4, 10, 7);
  // Moves the 10 x 7 arrow towards the middle of its 26 x 22 cell: from (140, 72) to (148, 78).
  ra.OffsetRect(8, 6);
  vm->OnDrawHeaderCtrlSortArrow(&hdr, dc, ra, TRUE);
  CRect rb = at(2, 5, 10, 7);
  rb.OffsetRect(8, 6);
  vm->OnDrawHeaderCtrlSortArrow(&hdr, dc, rb, FALSE);
  vm->OnDrawPropSheetListItem(dc, nullptr, at(2, 6), FALSE, TRUE);
  vm->OnDrawPropSheetListItem(dc, nullptr, at(2, 7), TRUE, FALSE);
  // Row 3: browse buttons and spin buttons.
  vm->OnDrawBrowseButton(dc, at(3, 0, 18, 20), nullptr, 0, FALSE);
  vm->OnDrawBrowseButton(dc, at(3, 1, 18, 20), nullptr, 1, FALSE);
  const int spinStates[] = {0, 1, 2, 0x12};
  // Four upright pairs in columns 2 to 5. The two wide ones after them pass TRUE and swap the
  // proportions, 28 x 16 instead of 16 x 24.
  for (int i = 0; i < 4; ++i) vm->OnDrawSpinButtons(dc, at(3, 2 + i, 16, 24), spinStates[i], FALSE, nullptr);
  vm->OnDrawSpinButtons(dc, at(3, 6, 28, 16), 1, TRUE, nullptr);
  vm->OnDrawSpinButtons(dc, at(3, 7, 28, 16), 0x10, TRUE, nullptr);
  // Row 4: button groups.
  SheetButton checked, pressed, hot;
  // Each button has just one property set, so a difference between the three cells comes from that
  // property alone. The hot button is used again for the edit list frame in row 7.
  checked.style = KIT_TBBS_CHECKED;
  pressed.pressed = TRUE;
  hot.highlighted = TRUE;
  SheetButton* groupButtons[] = {&checked, &pressed, &hot};
  for (int i = 0; i < 3; ++i) {
    vm->OnFillButtonsGroup(dc, at(4, i), groupButtons[i]);
    vm->OnDrawButtonsGroupBorder(dc, at(4, i), groupButtons[i]);
  }
  // Row 5: expand boxes and splitters.
  vm->OnDrawSplitterBorder(dc, at(5, 0, 9, 9), FALSE, g.colorBarText);
  vm->OnDrawSplitterBorder(dc, at(5, 1, 9, 9), TRUE, g.colorBarText);
  CRect rs = at(5, 2);
  vm->OnFillSplitterBackground(dc, nullptr, rs);
  vm->OnDrawSplitterBox(dc, nullptr, rs);
  CRect rsb = at(5, 3, 6, 26);
  vm->OnDrawSplitterBar(dc, nullptr, rsb);
  // Row 6: calculator.
  for (int i = 0; i < 3; ++i) vm->OnDrawCalculatorButton(dc, at(6, i), nullptr, i);
  vm->OnDrawCalculatorDisplay(dc, at(6, 3, 60, 20), nullptr);
  // Row 7: editable list.
  vm->OnFillEditListCaption(dc, at(7, 0, 90, 22));
  vm->OnDrawEditListCaptionBorder(dc, at(7, 0, 90, 22));
  SheetButton pushedHot;
  pushedHot.pressed = pushedHot.highlighted = TRUE;
  vm->OnDrawEditListFrame(dc, at(7, 4), &pushedHot);
  vm->OnDrawEditListFrame(dc, at(7, 5), &hot);
  vm->OnFillEditListButton(dc, at(7, 6), nullptr);
  // Row 8: alpha-drawing variants of the combo button and spin.
  g_bKitAlphaDrawing = TRUE;
  vm->OnDrawComboDropButton(dc, at(8, 0, 16), FALSE, TRUE, FALSE, nullptr);
  vm->OnDrawComboDropButton(dc, at(8, 1, 16), FALSE, FALSE, TRUE, nullptr);
  vm->OnDrawSpinButtons(dc, at(8, 2, 16, 24), 2, FALSE, nullptr);
  g_bKitAlphaDrawing = FALSE;
}

// ---- Captions, tabs and panes ------------------------------------------------------------------------

uitest::KitCanvas* NewPanesCanvas() { return new uitest::KitCanvas(520, 532, RGB(255, 255, 255)); }

// Draws captions, tabs, bars and the tasks pane at fixed coordinates on the 520 x 532 canvas of
// NewPanesCanvas. The tabs and the tasks pane take the left part up to x = 304, the other parts
// the right from x = 320, so a new part needs a free rectangle in one of the two.
void DrawPanesSheet(CDC* dc, CKitVisualManager* vm) {
  CKitGlobalData& g = g_KitGlobalData;
  const BOOL look2000 = vm->m_bLook2000;
  // Row 0: captions and caption buttons.
  vm->OnDrawDockingBarCaption(dc, nullptr, TRUE, CRect(4, 4, 124, 22), CRect());
  vm->OnDrawDockingBarCaption(dc, nullptr, FALSE, CRect(130, 4, 250, 22), CRect());
  for (int i = 0; i < 8; ++i) {
    uitest::FakeCaptionButton b;
    const int x = 256 + i * 20;
    b.rect = CRect(x, 5, x + 16, 21);
    // One variation per button: 1 highlighted, 2 pushed and highlighted, 3 pushed, 4 inactive, 5
    // and 6 with a text colour of their own, 7 with the 2000 look. Button 0 is the plain one to
    // compare with.
    b.pushed = i == 2 || i == 3;
    b.highlighted = i == 1 || i == 2;
    b.fore = i == 5 ? RGB(230, 230, 230) : i == 6 ? RGB(90, 0, 0) : (COLORREF)-1;
    // Assigned on each pass, so buttons 0 to 6 are drawn with the flag off even if the manager
    // came with it on. The value saved at the top is put back after the loop.
    vm->m_bLook2000 = i == 7;
    CRect capt(x - 2, 4, x + 18, 22);
    // Button 6 lies on the inactive caption colour but is still passed as active; only button 4 is
    // drawn as inactive.
    dc->FillSolidRect(&capt, i == 4 || i == 6 ? g.colorInactiveCaption : g.colorActiveCaption);
    vm->OnDrawCaptionButton(dc, &b, i != 4, TRUE, FALSE, i == 3);
  }
  vm->m_bLook2000 = look2000;
  // Row 1: tabs of every style, top and bottom (the flat strip below the tasks pane).
  for (int kind = 0; kind < 6; ++kind) {
    for (int pos = 0; pos < 2; ++pos) {
      uitest::FakeTabWnd wnd;
      wnd.kind = kind;
      wnd.bottom = pos == 1;
      wnd.colors[2] = RGB(255, 220, 160);
      // Kinds 0 to 4 take 56 each, the second position 28 below the first, and end at 308. Kind 5
      // would start at 312 and run into the tasks pane at 320, so it goes to 474 and ends at 526.
      const int y = (kind == 5 ? 474 : 32 + kind * 56) + pos * 28;
      vm->OnEraseTabsArea(dc, CRect(4, y, 304, y + 24), &wnd);
      wnd.active = 0;
      for (int t = 0; t < 3; ++t) {
        CRect r(6 + t * 90, y, 6 + t * 90 + 86, y + 24);
        vm->OnDrawTab(dc, r, t, t == 0, &wnd);
      }
    }
  }
  // Tab close button and tab-strip buttons.
  vm->OnDrawTabCloseButton(dc, CRect(320, 32, 336, 48), nullptr, FALSE, FALSE, FALSE);
  vm->OnDrawTabCloseButton(dc, CRect(340, 32, 356, 48), nullptr, TRUE, FALSE, FALSE);
  vm->OnDrawTabCloseButton(dc, CRect(360, 32, 376, 48), nullptr, TRUE, TRUE, FALSE);
  CRect tb1(380, 32, 396, 48), tb2(400, 32, 416, 48);
  vm->OnEraseTabsButton(dc, tb1, nullptr, nullptr);
  vm->OnDrawTabsButtonBorder(dc, tb1, nullptr, 0);
  vm->OnEraseTabsButton(dc, tb2, nullptr, nullptr);
  vm->OnDrawTabsButtonBorder(dc, tb2, nullptr, 1);
  // Status bar: pane borders, progress with and without gradient, size box.
  vm->OnDrawStatusBarPaneBorder(dc, nullptr, CRect(320, 60, 380, 78), 0, 0);
  vm->OnDrawStatusBarPaneBorder(dc, nullptr, CRect(384, 60, 444, 78), 0, KIT_SBPS_POPOUT);
  vm->OnDrawStatusBarProgress(dc, nullptr, CRect(320, 84, 440, 102), 200, 50, g.colorHighlight, (COLORREF)-1,
                              (COLORREF)-1, TRUE);
  vm->OnDrawStatusBarProgress(dc, nullptr, CRect(320, 106, 440, 124), 100, 70, RGB(0, 128, 0), RGB(200, 255, 200),
                              RGB(255, 255, 0), TRUE);
  // The size box is drawn on a patch of bar colour, as the canvas itself is white.
  dc->FillSolidRect(450, 84, 20, 20, g.colorBarFace);
  vm->OnDrawStatusBarSizeBox(dc, nullptr, CRect(450, 84, 470, 104));
  // Caption bar.
  uitest::FakeCaptionBar cb, mb;
  mb.message = TRUE;
  vm->OnDrawCaptionBarBorder(dc, &cb, CRect(320, 130, 510, 150), (COLORREF)-1, FALSE);
  vm->OnDrawCaptionBarInfoArea(dc, &mb, CRect(324, 133, 420, 147));
  vm->OnFillCaptionBarButton(dc, &mb, CRect(430, 133, 470, 147), FALSE, TRUE, FALSE, FALSE, FALSE);
  vm->OnDrawCaptionBarButtonBorder(dc, &mb, CRect(430, 133, 470, 147), FALSE, TRUE, FALSE, FALSE, FALSE);
  vm->OnDrawCaptionBarButtonBorder(dc, &mb, CRect(474, 133, 506, 147), TRUE, TRUE, FALSE, FALSE, FALSE);
  // Outlook bar.
  COLORREF clr;
  for (int i = 0; i < 4; ++i) {
    CRect r(320 + i * 48, 156, 364 + i * 48, 176);
    // The two bits of i give the four flag combinations: 0 is neither, 1 the first, 2 the second
    // and 3 both. The border call takes the same pair, so that fill and border match.
    vm->OnFillOutlookPageButton(dc, r, i & 1, i >> 1, clr);
    vm->OnDrawOutlookPageButtonBorder(dc, r, i & 1, i >> 1);
  }
  vm->OnDrawOutlookBarSplitter(dc, CRect(320, 180, 510, 186));
  vm->OnFillOutlookBarCaption(dc, CRect(320, 190, 510, 206), clr);
  // Sliders and auto-hide buttons.
  const DWORD aligns[] = {0x1000, 0x4000, 0x2000, 0x8000};
  // One slider per style value, 10 wide and 14 apart. The last ends at x = 372, clear of the
  // auto-hide button at 380.
  for (int i = 0; i < 4; ++i) {
    uitest::FakeSlider s;
    s.style = aligns[i];
    vm->OnDrawSlider(dc, &s, CRect(320 + i * 14, 212, 330 + i * 14, 240), TRUE);
  }
  vm->OnFillAutoHideButtonBackground(dc, CRect(380, 212, 440, 232), nullptr);
  vm->OnDrawAutoHideButtonBorder(dc, CRect(380, 212, 440, 232), CRect(1, 0, 1, 1), nullptr);
  // Tasks pane.
  vm->OnFillTasksPaneBackground(dc, CRect(4, 320, 300, 466));
  vm->OnDrawTasksPaneBorder(dc, CRect(4, 320, 300, 466));
  uitest::FakeTasksGroup g1, g2, g3;
  // Captions 1 and 2 end at y = 350, where the interiors drawn below begin with the same left and
  // right edges. The third group is collapsed and so gets a caption but no interior.
  g1.rect = CRect(12, 326, 150, 350);
  g2.rect = CRect(156, 326, 294, 350);
  g2.special = TRUE;
  g3.rect = CRect(12, 420, 150, 440);
  g3.toolbox = TRUE;
  g3.collapsed = TRUE;
  vm->OnDrawTasksGroupCaption(dc, &g1, TRUE, FALSE, TRUE);
  vm->OnDrawTasksGroupCaption(dc, &g2, FALSE, FALSE, TRUE);
  vm->OnDrawTasksGroupCaption(dc, &g3, FALSE, FALSE, TRUE);
  vm->OnFillTasksGroupInterior(dc, CRect(12, 350, 150, 414), FALSE);
  vm->OnFillTasksGroupInterior(dc, CRect(156, 350, 294, 414), TRUE);
  vm->OnDrawTasksGroupAreaBorder(dc, CRect(12, 350, 150, 414), FALSE, FALSE);
  vm->OnDrawTasksGroupAreaBorder(dc, CRect(156, 350, 294, 414), TRUE, FALSE);
  uitest::FakeTask t1, t2, t3, sep;
  // The first two tasks and the separator lie inside the interior of the first group, (12, 350,
  // 150, 414), and the last task inside the special one. They are drawn after the interiors, which
  // would otherwise paint over them.
  t1.rect = CRect(20, 356, 140, 372);
  t2.rect = CRect(20, 376, 140, 392);
  t2.enabled = FALSE;
  sep.rect = CRect(20, 394, 140, 398);
  sep.separator = TRUE;
  t3.rect = CRect(164, 356, 284, 372);
  vm->OnDrawTask(dc, &t1, nullptr, TRUE);
  vm->OnDrawTask(dc, &t2, nullptr, FALSE);
  vm->OnDrawTask(dc, &sep, nullptr, FALSE);
  vm->OnDrawTask(dc, &t3, nullptr, FALSE);
  vm->OnDrawScrollButtons(dc, CRect(160, 420, 180, 436), 2, CKitMenuGlyphs::IdArowUp, FALSE);
  vm->OnDrawScrollButtons(dc, CRect(190, 420, 210, 436), 2, CKitMenuGlyphs::IdArowDown, TRUE);
  // Application bar.
  vm->OnDrawAppBarBorder(dc, nullptr, CRect(320, 250, 510, 310), CRect(5, 5, 5, 5));
  // Inset by 6 from the bar's rectangle at the left, top and right, which clears the border of 5
  // drawn just before.
  vm->OnDrawAppBarCaption(dc, nullptr, CRect(326, 256, 504, 274), CString("AppBar"));
}

// Draws each sheet on a canvas of its own and saves it under the prefix: "out/xp" gives
// out/xp_bars.png, out/xp_controls.png and out/xp_panes.png, and out/xp_ribbon.png if ribbon is
// set. The same manager serves them all, which works because each of the sheets above puts back
// the flags it changes. A save that fails fails the test, but the remaining sheets are still
// written.
void SaveLookSheets(CKitVisualManager* vm, const std::string& prefix, bool ribbon) {
  std::unique_ptr<uitest::KitCanvas> bars(NewBarsCanvas());
  DrawBarsSheet(&bars->dc, vm);
  EXPECT_TRUE(bars->Save((prefix + "_bars.png").c_str(), 2));
  std::unique_ptr<uitest::KitCanvas> controls(NewControlsCanvas());
  DrawControlsSheet(&controls->dc, vm);
  EXPECT_TRUE(controls->Save((prefix + "_controls.png").c_str(), 2));
  std::unique_ptr<uitest::KitCanvas> panes(NewPanesCanvas());
  DrawPanesSheet(&panes->dc, vm);
  EXPECT_TRUE(panes->Save((prefix + "_panes.png").c_str(), 2));
  if (ribbon) {
    std::unique_ptr<uitest::KitCanvas> rib(NewRibbonCanvas());
    DrawRibbonPlannerGridSheet(&rib->dc, vm);
    EXPECT_FALSE(rib->AllBack());
    EXPECT_TRUE(rib->Save((prefix + "_ribbon.png").c_str()));
  }
}

}  // namespace looksheets
