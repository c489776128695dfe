// Shared between the popup menu tracker (popupmenu.cpp) and the menu bar (menubar.cpp).
// Not for the system's own code.
#pragma once

#include <string>
#include <vector>

#include "platform/app/menu.h"

namespace menuimpl {

// One item as the tracker and the painters need it.
struct ItemInfo {
  UINT type = 0;
  UINT state = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  ULONG_PTR data = 0;
  std::string text;  // GBK, "label\taccelerator"
  HBITMAP bmpItem = nullptr, bmpChecked = nullptr, bmpUnchecked = nullptr;

  bool Separator() const { return (type & MFT_SEPARATOR) != 0; }
  bool Disabled() const { return (state & (MFS_GRAYED | MF_DISABLED)) != 0; }
  bool OwnerDraw() const { return (type & MFT_OWNERDRAW) != 0; }
};

ItemInfo ReadItem(HMENU menu, int pos);
// Lower-case mnemonic character of "&x" in the label (before a tab), 0 when none.
int Mnemonic(const std::string& text);
// The menu font of the non-client metrics (bold for default items).
HFONT MenuFont(bool bold);
// Draws a label with "&" underlining; `hidePrefix` hides the underlines.
void DrawLabel(HDC dc, const std::string& label, RECT rc, UINT format);

// ---- Menu bar ------------------------------------------------------------------------------------
// Bar rectangle of a top-level window with a menu, window coordinates; false when none.
bool BarRect(HWND hwnd, RECT* bar);
// Item rectangles of the bar (window coordinates), one per item.
std::vector<RECT> BarItemRects(HWND hwnd);
// Repaints the bar (the tracker's highlight included).
void PaintBar(HWND hwnd);
// Bar item at a screen point, -1 when none.
int BarItemAt(HWND hwnd, POINT screen);

// ---- Tracking ----------------------------------------------------------------------------------------
// Tracks the menu bar of hwnd starting at `item`: by mouse (the popup opens, the button is
// down) or by keyboard (`open` shows the item's popup with its first item selected; otherwise
// only the bar item is highlighted). Posts the chosen command.
void TrackMenuBar(HWND hwnd, int item, bool mouse, bool open);
// Shows the system menu of hwnd below its caption icon and tracks it; posts WM_SYSCOMMAND.
void TrackSystemMenu(HWND hwnd, bool keyboard);
// Highlighted item of hwnd's bar while it is being tracked, -1 otherwise; *open tells whether
// its popup is shown.
int BarHighlight(HWND hwnd, bool* open);
// The menu whose items are being measured (WM_MEASUREITEM carries no menu handle).
HMENU MeasuringMenu();

}  // namespace menuimpl
