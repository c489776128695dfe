// Small drawing helpers shared by the Office XP look's source files.
#pragma once

#include "uilib/base/kitvm_draw_internal.h"
#include "uilib/base/kitvm_xp.h"

namespace kitxp {

// Toolbar button states handed to the look.
constexpr int kStatePushed = 1;
constexpr int kStateHighlighted = 2;

// Item image size of menus whose bar does not tell its own.
constexpr int kDefaultMenuImage = 16;

// A one-pixel outline of rect in one colour.
inline void Frame(CDC* pDC, const CRect& rect, COLORREF clr) { pDC->Draw3dRect(&rect, clr, clr); }

// A solid fill that leaves the background colour as it was.
using kitdraw::FillSolid;

// White text or glyphs over a fill with a channel below 129, black otherwise.
inline BOOL IsDarkFill(COLORREF clr) { return GetRValue(clr) < 129 || GetGValue(clr) < 129 || GetBValue(clr) < 129; }

// Every channel above 192.
inline BOOL IsLightColor(COLORREF clr) { return GetRValue(clr) > 192 && GetGValue(clr) > 192 && GetBValue(clr) > 192; }

template <class T, class U>
T* As(U* p) {
  return p != nullptr ? dynamic_cast<T*>(p) : nullptr;
}

// Width of a popup menu's image gutter for an image width and margin.
inline int GutterWidth(int nImageWidth, int nMargin, BOOL bExtended) {
  return bExtended ? 2 * nImageWidth + 4 * nMargin + 4 : nImageWidth + 2 * nMargin + 2;
}

}  // namespace kitxp
