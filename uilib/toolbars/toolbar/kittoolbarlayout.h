// CKitToolBarLayout: where a toolbar's buttons go, worked out without a window. The bar hands
// it its buttons' sizes (measured lying in a horizontal and in a vertical bar at the bar's
// cell size), which of them are separators and which are shown, and its chevron; the layout
// answers where rows wrap for an available width, wraps to a length, the size the bar asks
// for, and the rectangles of the buttons in a client rectangle with what does not fit moved
// into the chevron.
//
// Rows: a horizontal bar lays its buttons from left to right and starts a new row after a
// button that wraps; rows stand kRowGap apart beyond the row height. A vertical bar lays them
// in one column. A separator at the start of a row (or after another separator, when placed)
// takes no room. A button that is not shown takes no room and never wraps.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitToolBarLayout {
 public:
  // A length that stands for "as long as it takes".
  static constexpr int kStretched = 32767;
  // Rows of a wrapped bar stand this far apart beyond the row height.
  static constexpr int kRowGap = 5;

  struct Button {
    CSize sizeHorz;  // lying in a horizontal bar
    CSize sizeVert;  // lying in a vertical bar
    BOOL bSeparator = FALSE;
    BOOL bVisible = TRUE;
    // In and out: a row ends after this button (Wrap and WrapToLength set it; the size and
    // the placing read it).
    BOOL bWrap = FALSE;
    // Out (Place): the button's rectangle (empty when hidden) and whether it went into the
    // chevron's list.
    CRect rect;
    BOOL bHidden = FALSE;
  };

  // What placing needs beyond the buttons.
  struct Placing {
    CRect rectClient;
    // Buttons that do not fit go into the chevron (a docked bar with a chevron outside
    // customization); the chevron then takes sizeChevron at the row's end.
    BOOL bOverflow = FALSE;
    CSize sizeChevron;
    // A chevron with a command of its own is always shown; one without is shown only when it
    // holds hidden buttons (and then the last button cannot use its room).
    BOOL bChevronHasCommand = FALSE;
    // The chevron is not shown at all (a floating bar, or while the bars are customized).
    BOOL bNoChevron = FALSE;
    // The rows of a horizontal bar are centred in the client rectangle (a floating bar with
    // text labels).
    BOOL bCenterRows = FALSE;
  };

  void SetHorizontal(BOOL bHorz) { m_bHorz = bHorz; }
  BOOL IsHorizontal() const { return m_bHorz; }
  // A floating bar wraps without a height limit and leaves its chevron out of its size.
  void SetFloating(BOOL bFloating) { m_bFloating = bFloating; }
  // The size of an empty cell: the narrowest and lowest the bar gets, and a row's height.
  void SetCellSize(int nColumnWidth, int nRowHeight);
  // With text labels drawn below the images every button counts this high in the bar's size
  // (0: its own height).
  void SetLabelHeight(int nHeight) { m_nLabelHeight = nHeight; }

  // The buttons without the chevron, in order.
  std::vector<Button>& Buttons() { return m_buttons; }
  const std::vector<Button>& Buttons() const { return m_buttons; }
  // The chevron (the customize button at the bar's end); null when the bar has none.
  void SetChevron(const Button* pChevron);
  const Button* GetChevron() const { return m_bHasChevron ? &m_chevron : nullptr; }

  // Wraps the rows to the width (less the chevron's in a docked horizontal bar); a docked bar
  // starts no row at or below nHeight. Returns the number of rows.
  int Wrap(int nWidth, int nHeight = kStretched);
  // Wraps to a length: the narrowest width with as few rows as the length allows, or (when
  // the length is a height) the narrowest width in steps of nStep whose rows fit the height.
  void WrapToLength(int nLength, BOOL bLengthIsHeight, int nStep);
  // The size the buttons take as they wrap, laid horizontally or vertically (one column),
  // with a pixel's lead; never less than a cell.
  CSize CalcSize(BOOL bVertical) const;
  // Places the buttons (and the chevron) in the client rectangle; returns the number of
  // buttons moved into the chevron.
  int Place(const Placing& placing);
  // The chevron's rectangle and whether it is hidden, after Place.
  const CRect& GetChevronRect() const { return m_chevron.rect; }
  BOOL IsChevronHidden() const { return m_chevron.bHidden; }

 private:
  const CSize& SizeOf(const Button& button, BOOL bHorz) const;

  std::vector<Button> m_buttons;
  Button m_chevron;
  BOOL m_bHasChevron = FALSE;
  BOOL m_bHorz = TRUE;
  BOOL m_bFloating = FALSE;
  int m_nColumnWidth = 0;
  int m_nRowHeight = 0;
  int m_nLabelHeight = 0;
};
