// The smart-docking markers: the pictures a dragged docking pane is dropped on. Four side
// markers (numbers 0 left, 1 right, 2 top, 3 bottom) sit at the dock site's outer edges, each in
// a small popup window of its own (CKitMarkerBmpWnd) shaped like its picture; the central group
// (CKitSDCentralGroup) is one diamond-shaped popup window holding the markers 4 left, 5 right,
// 6 top, 7 bottom and 8 centre; the place marker (CKitSDPlaceMarkerWnd) shows where the pane
// would dock. The pictures are the library's bitmaps 17033 to 17037, or the application's own
// named in the smart-docking parameters; where the system has layered windows, the parameters'
// transparent colour is see-through and hit tests use each picture's shape, otherwise the
// windows are given that shape as their region.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kittoolbarimages.h"

class CDC;
class CKitSmartDockingParams;
class CKitSDCentralGroup;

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

// The colours the markers draw with besides their pictures.
constexpr COLORREF kKitMarkerHighlightColor = RGB(65, 112, 202);
constexpr COLORREF kKitMarkerPlaceColor = RGB(47, 103, 190);

// A popup window showing one marker picture; a built-in picture gets a frame, in the highlight
// colour while its marker is highlighted, and two shading lines.
class CKitMarkerBmpWnd : public CWnd {
 public:
  CKitMarkerBmpWnd() = default;
  BOOL Create(const CRect& rect, HBITMAP hbmp, CWnd* pwndOwner, BOOL bDrawFrame, BOOL bVertShading);
  void Highlight(BOOL bHighlight);
  // Shows another picture (not owned), repainted with the background erased.
  void AssignBitmap(HBITMAP hbmp);
  HBITMAP GetBitmap() const { return m_hbmp; }
  BOOL IsHighlighted() const { return m_bHighlighted; }

 protected:
  afx_msg void OnPaint();
  HBITMAP m_hbmp = nullptr;
  BOOL m_bDrawFrame = FALSE;
  BOOL m_bHighlighted = FALSE;
  COLORREF m_clrFrame = (COLORREF)-1;
  BOOL m_bVertShading = FALSE;  // the shading lines run down the left edge
  DECLARE_MESSAGE_MAP()

 protected:
  using CWnd::Create;
};

// One side marker at the dock site's outer edge.
class CKitSmartDockingMarker : public CObject {
  DECLARE_DYNCREATE(CKitSmartDockingMarker)
 public:
  CKitSmartDockingMarker() = default;
  ~CKitSmartDockingMarker() override;
  CKitSmartDockingMarker(const CKitSmartDockingMarker&) = delete;
  CKitSmartDockingMarker& operator=(const CKitSmartDockingMarker&) = delete;

  // Loads the picture, shapes and creates the hidden, topmost marker window for the number.
  virtual BOOL Create(int nSideNo, CWnd* pwndOwner);
  virtual void Destroy();
  virtual void Show(BOOL bShow);
  // Places the marker 16 pixels inside its edge of the rectangle (screen), centred on the other
  // axis.
  virtual void AdjustPos(const CRect& rectHost);
  virtual void Highlight(BOOL bHighlight = TRUE);
  // Whether the point (screen) lies on the shown marker's picture.
  virtual BOOL IsPtIn(CPoint ptScreen) const;
  // The picture for the number: the application's bitmap from the parameters, else the
  // library's; its faded copy, transparent colour and (for the application's) tone.
  virtual void InitImages(const CKitSmartDockingParams& params);

  int GetSideNo() const { return m_nSideNo; }
  BOOL IsHighlighted() const { return m_bHiLited; }
  BOOL IsShown() const;
  BOOL IsDefaultImage() const { return m_bIsDefaultImage; }
  BOOL IsLayered() const { return m_bLayered; }
  CSize GetSize() const { return CSize(m_cx, m_cy); }
  // The marker window's screen rectangle (empty without a window).
  CRect GetScreenRect() const;
  CKitMarkerBmpWnd& GetWnd() { return m_wndBmp; }
  const CKitToolBarImages& GetImages() const { return m_Image; }
  // The library's bitmap of a marker number's picture.
  static UINT BuiltInBitmapId(int nSideNo);

 protected:
  // The bitmap the window shows while not highlighted: the faded copy when there is one.
  HBITMAP RestingBitmap() const;
  int m_nSideNo = KIT_SDM_NONE;
  CKitMarkerBmpWnd m_wndBmp;
  CKitToolBarImages m_Image;
  CRgn m_Rgn;
  int m_cx = -1;
  int m_cy = -1;
  BOOL m_bHiLited = FALSE;
  BOOL m_bLayered = FALSE;  // hit tests use m_Rgn; the window is see-through where transparent
  BOOL m_bIsDefaultImage = TRUE;
};

// One of the five markers drawn inside the central group's window; it has no window of its own.
class CKitSDCentralGroupMarker : public CKitSmartDockingMarker {
 public:
  CKitSDCentralGroupMarker() = default;

  BOOL Create(int /*nSideNo*/, CWnd* /*pwndOwner*/) override { return FALSE; }
  void Destroy() override {}
  void Show(BOOL /*bShow*/) override {}
  void AdjustPos(const CRect& /*rectHost*/) override {}
  void Highlight(BOOL bHighlight = TRUE) override;
  BOOL IsPtIn(CPoint ptScreen) const override;
  // Loads the picture and places it in the group: 4 at the left, 5 at the right, 6 at the top, 7
  // at the bottom, 8 in the middle. The first built-in picture sets the process-wide group size
  // to 88 x 88 and its inset to 9.
  virtual void Create(int nSideNo, CKitSDCentralGroup* pGroup);
  virtual void DestroyRegion();
  // Draws the picture at its place in the group window's client area; a built-in side picture
  // gets a bracket open towards the centre and two shading lines.
  virtual void Draw(CDC& dc);

  BOOL IsVisible() const { return m_bVisible; }
  // The picture's rectangle in the group window's client coordinates.
  CRect GetCell() const { return CRect(CPoint(m_nOffsetX, m_nOffsetY), CSize(m_cx, m_cy)); }
  const CRgn& GetRegion() const { return m_Rgn; }

 private:
  friend class CKitSDCentralGroup;
  CKitSDCentralGroup* m_pCentralGroup = nullptr;
  CPen m_penFrame;
  CPen m_penHighlight;
  COLORREF m_clrFrame = (COLORREF)-1;
  int m_nOffsetX = 0;
  int m_nOffsetY = 0;
  BOOL m_bVisible = TRUE;
};

// The central group's popup window.
class CKitCentralGroupWnd : public CWnd {
 public:
  CKitCentralGroupWnd() = default;
  CKitSDCentralGroup* m_pCentralGroup = nullptr;
  CBrush m_brBack;
  CBrush m_brBorder;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  DECLARE_MESSAGE_MAP()
};

// The central group of five markers in a diamond, placed over the pane (or client area) under
// the cursor.
class CKitSDCentralGroup : public CObject {
  DECLARE_DYNCREATE(CKitSDCentralGroup)
 public:
  CKitSDCentralGroup();
  ~CKitSDCentralGroup() override;
  CKitSDCentralGroup(const CKitSDCentralGroup&) = delete;
  CKitSDCentralGroup& operator=(const CKitSDCentralGroup&) = delete;

  // Creates the five markers and the hidden group window for the dock site (once).
  virtual BOOL Create(CWnd* pwndOwner);
  virtual void Destroy();
  virtual void Show(BOOL bShow);
  // Centres the group on the rectangle (screen) and stores whether the centre marker takes
  // part. TRUE when the window moved.
  virtual BOOL AdjustPos(const CRect& rectHost, BOOL bCenter);
  // The marker with the number (4 to 8), or null.
  virtual CKitSDCentralGroupMarker* GetMarker(int nNumber);
  void ShowMarker(int nNumber, BOOL bShow, BOOL bRedraw = TRUE);
  // Shows the side markers whose alignment bits are set (4 left 0x1000, 6 top 0x2000, 5 right
  // 0x4000, 7 bottom 0x8000) and lets the centre marker take part when bCenter.
  void ShowMarkers(DWORD dwEnabledAlignment, BOOL bCenter);
  void GetWindowRect(CRect& rect) const;
  CRect GetScreenRect() const {
    CRect rect;
    GetWindowRect(rect);
    return rect;
  }
  BOOL IsShown() const;
  BOOL IsCreated() const { return m_bCreated; }
  BOOL IsCenterEnabled() const { return m_bCenter; }
  BOOL IsLayered() const { return m_bLayered; }
  // Whether the centre marker is shown and takes part.
  BOOL HasCentralMarker() const { return m_bCenter && m_arMarkers[4].m_bVisible; }
  CKitCentralGroupWnd& GetWnd() { return m_Wnd; }
  const CRgn& GetDiamond() const { return m_rgnBase; }
  // Draws the diamond and the shown markers (the group window's painting).
  void DrawGroup(CDC& dc, const CRect& rectClient);
  void Redraw();

 protected:
  CKitCentralGroupWnd m_Wnd;
  CKitSDCentralGroupMarker m_arMarkers[5];  // 4 left, 5 right, 6 top, 7 bottom, 8 centre
  CRgn m_rgnBase;                           // the diamond
  BOOL m_bCreated = FALSE;
  BOOL m_bCenter = TRUE;
  BOOL m_bLayered = FALSE;
};

// The window that shows the place a dragged pane would take: a rectangle, or a pane rectangle
// with a tab below it; see-through where the system has layered windows.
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
  BOOL IsLayered() const { return m_bLayered; }
  CRect GetPlaceRect() const { return m_rectPlace; }
  CRect GetTabRect() const { return m_rectTab; }
  // The colour the place is shown in.
  COLORREF GetPlaceColor() const;

 protected:
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  void PlaceWindow(const CRect& rectWindow);
  CWnd* m_pDockingWnd = nullptr;
  BOOL m_bShown = FALSE;
  BOOL m_bLayered = FALSE;
  BOOL m_bUseActiveCaptionColor = FALSE;
  CRect m_rectPlace;
  CRect m_rectTab;
  DECLARE_MESSAGE_MAP()

 protected:
  using CWnd::Create;
};
