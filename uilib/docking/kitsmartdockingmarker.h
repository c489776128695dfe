// The smart-docking markers: the arrows a dragged docking pane is dropped on. Four side markers
// (numbers 0 left, 1 right, 2 top, 3 bottom) sit at the frame's outer edges, each a small popup
// window of its own; the central group (CKitSDCentralGroup) is one popup window holding the
// markers 4 left, 5 right, 6 top, 7 bottom and 8 centre; the place marker (CKitSDPlaceMarkerWnd)
// shows where the pane would dock. All are drawn as plain shapes in the look's smart-docking
// colours: the group background and border, and the tone of the arrows and of the place shown.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/app/wnd.h"

class CDC;

// Marker numbers, and the alignment bit each side marker stands for.
enum : int {
  KIT_SDM_LEFT = 0,
  KIT_SDM_RIGHT = 1,
  KIT_SDM_TOP = 2,
  KIT_SDM_BOTTOM = 3,
  KIT_SDM_INNER_LEFT = 4,
  KIT_SDM_INNER_RIGHT = 5,
  KIT_SDM_INNER_TOP = 6,
  KIT_SDM_INNER_BOTTOM = 7,
  KIT_SDM_CENTER = 8,
  KIT_SDM_NONE = -1,
};

// The look's smart-docking colours, read at each paint.
struct KitSmartDockingColors {
  COLORREF clrBackground;
  COLORREF clrBorder;
  COLORREF clrTone;
  static KitSmartDockingColors FromLook();
};

// Draws the arrow (sides) or the tab sign (centre) of a marker of the given number in the cell.
void KitDrawSmartDockingMarker(CDC* pDC, const CRect& rectCell, int nNumber, BOOL bHighlighted,
                               const KitSmartDockingColors& colors);

// One side marker at the frame's outer edge.
class CKitSmartDockingMarker : public CWnd {
  DECLARE_DYNCREATE(CKitSmartDockingMarker)
 public:
  CKitSmartDockingMarker() = default;

  // Creates the hidden marker window with its number (0 to 3) for the dock site.
  virtual BOOL Create(int nSideNo, CWnd* pwndOwner);
  // Places the marker on the outer rectangle (screen): at the middle of its side, inset by the
  // central group offset of the smart-docking parameters.
  virtual void AdjustPos(const CRect& rectHost);
  virtual void Show(BOOL bShow);
  virtual void Highlight(BOOL bHighlight = TRUE);
  virtual BOOL IsPtIn(CPoint ptScreen) const;

  int GetSideNo() const { return m_nSideNo; }
  BOOL IsHighlighted() const { return m_bHighlighted; }
  BOOL IsShown() const { return m_bShown; }
  // The marker's screen rectangle (kept while hidden).
  CRect GetScreenRect() const { return m_rectScreen; }
  // Side length of a marker: a third of the group size.
  static CSize MarkerSize();

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  int m_nSideNo = KIT_SDM_NONE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bShown = FALSE;
  CRect m_rectScreen;
  DECLARE_MESSAGE_MAP()

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// One of the five markers of the central group; drawn by the group in its cell.
class CKitSDCentralGroupMarker {
 public:
  CKitSDCentralGroupMarker() = default;
  int GetSideNo() const { return m_nSideNo; }
  BOOL IsHighlighted() const { return m_bHighlighted; }
  BOOL IsVisible() const { return m_bVisible; }
  // The cell in the group's client coordinates.
  CRect GetCell() const { return m_rectCell; }
  // Whether the point (screen) lies in the cell of a visible marker of a shown group.
  BOOL IsPtIn(CPoint ptScreen) const;
  void Highlight(BOOL bHighlight = TRUE);

 private:
  friend class CKitSDCentralGroup;
  class CKitSDCentralGroup* m_pGroup = nullptr;
  int m_nSideNo = KIT_SDM_NONE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bVisible = TRUE;
  CRect m_rectCell;
};

// The central group of five markers placed over the pane (or client area) under the cursor.
class CKitSDCentralGroup : public CWnd {
  DECLARE_DYNCREATE(CKitSDCentralGroup)
 public:
  CKitSDCentralGroup();

  // Creates the hidden group window for the dock site and lays out its markers.
  virtual BOOL Create(CWnd* pwndOwner);
  // The marker with the number (4 to 8), or null.
  CKitSDCentralGroupMarker* GetMarker(int nNumber);
  // Shows the side markers whose alignment bits are set (4 left 0x1000, 6 top 0x2000, 5 right
  // 0x4000, 7 bottom 0x8000) and the centre marker when bCenter.
  virtual void ShowMarkers(DWORD dwEnabledAlignment, BOOL bCenter);
  // Centres the group on the rectangle (screen); a middle value other than -1 is the screen x of
  // its centre instead. TRUE when the group moved.
  virtual BOOL AdjustPos(const CRect& rectHost, int nMiddle);
  virtual void Show(BOOL bShow);
  virtual void HighlightMarker(CKitSDCentralGroupMarker* pMarker, BOOL bHighlight = TRUE, BOOL bRedraw = TRUE);
  BOOL HasCentralMarker() const { return m_arMarkers[4].m_bVisible; }
  BOOL IsShown() const { return m_bShown; }
  CRect GetScreenRect() const { return m_rectScreen; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  CKitSDCentralGroupMarker m_arMarkers[5];  // 4 left, 5 right, 6 top, 7 bottom, 8 centre
  BOOL m_bShown = FALSE;
  CRect m_rectScreen;
  DECLARE_MESSAGE_MAP()

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// The window that shows the place a dragged pane would take: a rectangle, or a pane rectangle
// with a tab below it.
class CKitSDPlaceMarkerWnd : public CWnd {
  DECLARE_DYNCREATE(CKitSDPlaceMarkerWnd)
 public:
  CKitSDPlaceMarkerWnd() = default;
  ~CKitSDPlaceMarkerWnd() override;

  virtual BOOL Create(CWnd* pwndOwner);
  void SetDockingWnd(CWnd* pDockingWnd) { m_pDockingWnd = pDockingWnd; }
  CWnd* GetDockingWnd() const { return m_pDockingWnd; }
  // Shows the rectangle (screen); nothing when it shows that rectangle already.
  void ShowAt(const CRect& rectScreen);
  // Shows the pane rectangle with a tab measured from the pane's top-left corner: from the
  // offset to the offset plus the width, from the pane's height to that plus the tab height.
  void ShowTabbedPlace(const CRect& rectPane, int nTabOffset, int nTabWidth, int nTabHeight);
  void Hide();
  BOOL IsShown() const { return m_bShown; }
  BOOL IsTabbed() const { return !m_rectTab.IsRectEmpty(); }
  CRect GetPlaceRect() const { return m_rectPlace; }
  CRect GetTabRect() const { return m_rectTab; }

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void PlaceWindow(const CRect& rectWindow);
  CWnd* m_pDockingWnd = nullptr;
  BOOL m_bShown = FALSE;
  CRect m_rectPlace;
  CRect m_rectTab;
  DECLARE_MESSAGE_MAP()

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
