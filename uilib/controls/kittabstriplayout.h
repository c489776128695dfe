// CKitTabStripLayout: where a tab window's parts go, without the window. Sizes go in (the
// client rectangle, the strip height, the border, the measured tabs), rectangles come out (the
// resize edge, the strip, the window area, the strip buttons, the shared scroll bar and its
// splitter, each tab and its tooltip area). The layout keeps the strip's scroll state: how far
// the tabs are scrolled, how far they can be, the first tab shown by the slanted styles, the
// tabs' total width and whether the documents menu holds tabs the strip has no room for.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitTabStripLayout {
 public:
  // The tabs' shape.
  enum Shape { SHAPE_3D = 0, SHAPE_FLAT = 1, SHAPE_ONENOTE = 2, SHAPE_VS2005 = 3, SHAPE_ROUNDED = 4 };
  // The strip buttons, as the window made them.
  enum ButtonKind { BUTTON_FIRST = 0, BUTTON_LEFT = 1, BUTTON_RIGHT = 2, BUTTON_LAST = 3, BUTTON_CLOSE = 4 };
  enum ResizeMode { RESIZE_NO = 0, RESIZE_VERT = 1, RESIZE_HORIZ = 2 };

  static constexpr int kTextMargin = 4;
  static constexpr int kImageMargin = 4;
  static constexpr int kScrollStep = 20;
  static constexpr int kSplitterWidth = 5;
  static constexpr int kResizeEdge = 5;
  static constexpr int kButtonSpacing = 3;

  // What the window is like.
  struct Options {
    int nShape = SHAPE_3D;
    BOOL bScroll = FALSE;                // scroll buttons (else the tabs are squeezed into the strip)
    BOOL bSharedScroll = FALSE;          // a horizontal scroll bar shares the strip
    BOOL bTop = FALSE;                   // the strip above the window area
    BOOL bDocumentsMenu = FALSE;         // the right button drops a menu of the tabs
    BOOL bCloseButton = FALSE;           // a close button among the strip buttons
    BOOL bActiveTabCloseButton = FALSE;  // the close button is drawn on the active tab instead
    BOOL bCustomToolTips = FALSE;        // every tab answers for its tooltip
    int nResizeMode = RESIZE_NO;
    int nTabsHeight = 0;
    int nBorder = 0;
    BOOL IsFlat() const { return nShape == SHAPE_FLAT; }
    BOOL IsSlanted() const { return nShape == SHAPE_ONENOTE || nShape == SHAPE_VS2005 || nShape == SHAPE_ROUNDED; }
  };

  // The window's areas.
  struct Areas {
    CRect rectResize;  // the resize edge (empty: none)
    CRect rectTabs;    // the strip, less the buttons
    CRect rectWnd;     // where the active tab's window goes
    int nButtonSize = 0;
    int nScrollBarRight = 0;  // where the shared scroll bar ends on the right
  };

  // One tab as measured by the window.
  struct TabSize {
    BOOL bVisible = TRUE;
    int nLabelWidth = 0;  // the label's text width (0: no label shown)
    BOOL bHasImage = FALSE;
    int nImageWidth = 0;     // the width of its image or icon as measured
    BOOL bTextless = FALSE;  // an empty label or an icon-only tab
    BOOL bAlwaysShowToolTip = FALSE;
  };
  // Where one tab goes.
  struct TabPlace {
    CRect rect;
    int nFullWidth = 0;  // the width it takes unsqueezed (0: hidden)
    CRect rectToolTip;   // where it answers for its tooltip (empty: nowhere)
  };

  // The resize edge, the strip and the window area in the client rectangle. nButtonFace is the
  // size a strip button would have by its glyph; nButtons the buttons the window made.
  static Areas Arrange(const Options& opt, const CRect& rectClient, BOOL bStripHidden, int nButtonFace, int nButtons,
                       int cxVScroll);
  // Each button's rectangle, in the order of the kinds given; a hidden button gets an empty one.
  struct ButtonPlace {
    CRect rect;
    BOOL bShown = FALSE;
  };
  static std::vector<ButtonPlace> PlaceButtons(const Options& opt, const Areas& areas, const CRect& rectClient,
                                               BOOL bStripHidden, const std::vector<int>& kinds);
  // The shared scroll bar's rectangle for a bar nBarWidth wide; the splitter before it comes off
  // the strip's right end. A bar narrower than nMinWidth is not shown.
  static CRect PlaceSharedScrollBar(CRect& rectTabs, int nScrollBarRight, BOOL bStripHidden, int nBarWidth,
                                    int nMinWidth, CRect& rectSplitter);
  // The width a sized window gives the shared scroll bar: half of what the buttons leave, all of
  // it when half is too narrow, none when even that is.
  static int SharedScrollBarWidth(int nAvailable, int nMinWidth);
  // The bar's width while the splitter is dragged to x.
  static int SplitterDragWidth(int x, int nScrollBarRight, int nStripLeft, int nMinWidth);
  // The close button drawn on the active tab.
  static CRect ActiveTabCloseButton(const CRect& rectTab, int nHorzMargin, BOOL bTop);

  // Places the tabs in the strip with the current scroll offset. cxStripImage is the image
  // list's width, which the squeezed tabs keep room for.
  void PlaceTabs(const Options& opt, const CRect& rectTabs, const std::vector<TabSize>& tabs, int iActiveTab,
                 int cxStripImage, std::vector<TabPlace>& places);

  // ---- Scrolling ----
  int GetOffset() const { return m_nOffset; }
  int GetMaxOffset() const { return m_nOffsetMax; }
  int GetFirstVisibleTab() const { return m_nFirstVisibleTab; }
  int GetTotalWidth() const { return m_nTotalWidth; }
  BOOL HasHiddenDocuments() const { return m_bHiddenDocuments; }
  void SetHiddenDocuments(BOOL bHidden) { m_bHiddenDocuments = bHidden; }
  // Back to the first tab.
  void ResetScroll() { m_nOffset = m_nFirstVisibleTab = 0; }
  // After the tabs were placed: how far they can scroll, the offset kept within it; TRUE when the
  // offset changed (the tabs are to be placed again).
  BOOL Adjust(const Options& opt, const CRect& rectTabs, int nTabs);
  // Whether the left and right buttons can scroll; rectLastTab is the last tab's place.
  void ScrollButtonsEnabled(const Options& opt, const CRect& rectTabs, int nTabs, const CRect& rectLastTab, BOOL& bLeft,
                            BOOL& bRight) const;
  // A press on a scroll button; the slanted styles step a whole tab (the first shown one's
  // width). TRUE when the offset changed.
  BOOL Scroll(const Options& opt, int nButton, const std::vector<TabPlace>& places);
  // Scrolls the tab into the strip. TRUE when the offset changed (the tabs are to be placed
  // again). Not for the documents menu, which moves the tab to the front instead.
  BOOL EnsureVisible(const Options& opt, const CRect& rectTabs, const std::vector<TabPlace>& places, int iTab);

 private:
  // The offset kept from 0 to its maximum (the slanted styles have no maximum).
  void ClampOffset(const Options& opt);

  int m_nOffset = 0;
  int m_nOffsetMax = 0;
  int m_nFirstVisibleTab = 0;
  int m_nTotalWidth = 0;
  BOOL m_bHiddenDocuments = FALSE;
};
