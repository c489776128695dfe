// What the window procedures of all controls of this library (standard and common) share:
// the per-window state table, the font a control draws with, and the painting prologue.
// Not for code outside the controls library.
#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "platform/gdi/gdi.h"
#include "platform/win/winuser.h"

namespace ctlbase {

// Per-window state of one control class, owned by the table and freed at WM_NCDESTROY.
template <class T>
class StateTable {
 public:
  T* Get(HWND h) {
    auto it = m_map.find(h);
    return it == m_map.end() ? nullptr : it->second.get();
  }
  T* Create(HWND h) {
    auto& p = m_map[h];
    p = std::make_unique<T>();
    return p.get();
  }
  void Remove(HWND h) { m_map.erase(h); }

 private:
  std::unordered_map<HWND, std::unique_ptr<T>> m_map;
};

// The font a control draws with: the one given by WM_SETFONT, else DEFAULT_GUI_FONT.
inline HFONT FontOr(HFONT f) { return f ? f : (HFONT)GetStockObject(DEFAULT_GUI_FONT); }

// Metrics of the font (FontOr's choice) on the screen.
TEXTMETRICA FontMetrics(HFONT font);
// Height of a line of text in the font.
inline int FontHeight(HFONT font) {
  TEXTMETRICA tm = FontMetrics(font);
  return tm.tmHeight > 0 ? (int)tm.tmHeight : 13;
}

// Distance between the lines of a multi-line control: the font's full height plus its
// external leading, so that lines of text never touch.
inline int LineSpacing(HFONT font) {
  TEXTMETRICA tm = FontMetrics(font);
  return (tm.tmHeight > 0 ? (int)tm.tmHeight : 13) + std::max(0, (int)tm.tmExternalLeading);
}

// Height of a row of a list box or combo list that draws its own items: the font's full
// height with its external leading. A face whose glyphs fill the whole cell (no leading,
// as the Song, Kai and Hei faces) gets two pixels more, one above and one below, so that
// the Chinese characters of neighbouring rows do not touch.
inline int ListItemHeight(HFONT font) {
  TEXTMETRICA tm = FontMetrics(font);
  int height = tm.tmHeight > 0 ? (int)tm.tmHeight : 13;
  int leading = std::max(0, (int)tm.tmInternalLeading) + std::max(0, (int)tm.tmExternalLeading);
  return height + std::max(0, (int)tm.tmExternalLeading) + std::max(0, 2 - leading);
}

// WM_PAINT through BeginPaint/EndPaint, or WM_PRINTCLIENT into the DC in wParam:
// paint(dc) draws the whole client area. Returns the message's answer (0).
template <class PaintFn>
LRESULT PaintMessage(HWND h, UINT msg, WPARAM wp, PaintFn paint) {
  if (msg != WM_PAINT) {
    paint((HDC)wp);
    return 0;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  paint(dc);
  EndPaint(h, &ps);
  return 0;
}

}  // namespace ctlbase
