// CKitAppBarWnd: a top-level window that the desktop treats as an application bar. Docked along
// an edge of the screen it registers with the desktop's application-bar service, which reserves
// a strip of the work area for it; undocked it floats as an ordinary sizable window. A docked
// bar can auto-hide (collapsed into a 2-pixel strip along the edge, sliding out when the cursor
// touches the strip and back when the cursor has left it) and can stay above all other
// windows. The bar draws its own sizing borders and caption through the look, is dragged by its
// caption or client area from edge to edge or off the edges, and keeps its place and options in
// the registry store. The slide's path is CKitAppBarSlide's.
#pragma once

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/frames/kitappbarslide.h"

class CKitAppBarWnd : public CWnd {
  DECLARE_DYNCREATE(CKitAppBarWnd)
 public:
  // Sides: the desktop's edge numbers, and floating.
  static constexpr int kSideLeft = ABE_LEFT;
  static constexpr int kSideTop = ABE_TOP;
  static constexpr int kSideRight = ABE_RIGHT;
  static constexpr int kSideBottom = ABE_BOTTOM;
  static constexpr int kSideFloat = -2;
  // Allowed options.
  static constexpr DWORD kAllowDockLeftRight = 0x01;
  static constexpr DWORD kAllowDockTopBottom = 0x02;
  static constexpr DWORD kAllowFloat = 0x04;
  static constexpr DWORD kAllowAutoHide = 0x10;
  static constexpr DWORD kAllowAlwaysOnTop = 0x20;
  // The collapsed strip of an auto-hiding bar, the check of the cursor and the slide.
  static constexpr int kHiddenThickness = 2;
  static constexpr UINT kAutoHideDelay = 500;
  static constexpr UINT kSlideTime = 200;
  static constexpr UINT_PTR kTimerAutoHide = 1;
  static constexpr UINT_PTR kTimerSlideOut = 2;
  static constexpr UINT_PTR kTimerSlideStep = 3;

  // The callback message the desktop sends the bar: "KITM_APPBAR_CALLBACK".
  static UINT CallbackMessage();

  CKitAppBarWnd();
  ~CKitAppBarWnd() override;

  // ---- Public operations ----
  BOOL Dock(int nSide);
  BOOL Float();
  BOOL SetAutoHide(BOOL bOn);
  void SetAlwaysOnTop(BOOL bOn);

  // ---- Virtual operations ----
  virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1);
  virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1);
  virtual void GetBorderSizes(CRect& rect) const;
  virtual void GetCaptionRect(CRect& rect) const;
  virtual CString GetCaptionText() const;
  virtual void OnDrawBorder(CDC* pDC);
  virtual void OnDrawCaption(CDC* pDC);
  virtual LRESULT HitTest(CPoint point, BOOL bReportCaption);
  virtual BOOL IsFloating() const { return !m_bRegistered; }
  virtual void GetScreenRect(CRect& rect) const;
  virtual void OnAppBarPosChanged();
  virtual void OnAppBarFullScreenApp(BOOL bOpening);
  virtual void OnAppBarWindowArrange(BOOL /*bBeginning*/) {}
  virtual void OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

  // ---- State ----
  int GetSide() const { return m_nSide; }
  BOOL IsAutoHide() const { return m_bAutoHide; }
  BOOL IsAlwaysOnTop() const { return m_bAlwaysOnTop; }
  BOOL IsRegistered() const { return m_bRegistered; }
  BOOL IsAutoHideActive() const { return m_bAutoHideActive; }
  BOOL IsSlidIn() const { return m_bSlidIn; }
  BOOL IsDragging() const { return m_bDragging; }
  int GetDockThickness(int nSide) const { return nSide >= 0 && nSide < 4 ? m_nDockDims[nSide] : 0; }
  const CRect& GetFloatRect() const { return m_rectFloat; }
  const CRect& GetDockedRect() const { return m_rectDocked; }
  int GetCaptionHeight() const { return m_nCaptionHeight; }

  // ---- Public fields the application sets ----
  BOOL m_bDisableAnimation = FALSE;
  HWND m_hwndCaptionSource = nullptr;
  DWORD m_dwAllowedOptions =
      kAllowDockLeftRight | kAllowDockTopBottom | kAllowFloat | kAllowAutoHide | kAllowAlwaysOnTop;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Shell wrappers.
  BOOL RegisterAppBar();
  BOOL UnregisterAppBar();
  void QueryPos(CRect& rect);
  void SetPos(CRect& rect);
  HWND GetAutoHideBar(int nSide);
  BOOL SetAutoHideBar(int nSide, BOOL bOn);
  APPBARDATA MakeData() const;

  // Placing.
  void AdjustRectToSide(CRect& rect);
  void SetSidePos(int nSide, CRect rect, BOOL bMove, BOOL bSkipReserve);
  BOOL SetSide(int nSide, BOOL bMove, BOOL bSkipReserve);
  void UpdatePos();
  BOOL ApplyAutoHide(BOOL bOn, BOOL bMove, BOOL bSkipReserve);
  CRect CollapsedRect(CRect rect, int nSide) const;
  CRect SideRect(int nSide, int nThickness) const;
  void SlideWindow(const CRect& rectTarget);
  void SlideIn();
  void SlideOut();
  void FinishSlide();
  void OnSlideStep();

  // Messages.
  void OnNcCalcSize(LPARAM lParam, BOOL bCalcValidRects);
  void OnNcPaint();
  LRESULT OnNcHitTest(CPoint point);
  void OnLButtonDown(CPoint point);
  void OnMouseMove(CPoint point);
  void OnLButtonUp();
  void OnCancelMode();
  void OnTimer(UINT_PTR nIDEvent);
  LRESULT OnCallback(WPARAM wParam, LPARAM lParam);
  void UpdateCommandUI(HWND hParent);

  BOOL m_bAutoHide = FALSE;
  BOOL m_bAlwaysOnTop = FALSE;
  int m_nSide = kSideTop;
  int m_nDockDims[4] = {80, 60, 80, 60};
  CRect m_rectFloat;
  int m_nCaptionHeight = 0;
  BOOL m_bRegistered = FALSE;
  BOOL m_bAutoHideActive = FALSE;
  BOOL m_bSlidIn = FALSE;
  BOOL m_bEdgePlaced = FALSE;
  BOOL m_bDragging = FALSE;
  CRect m_rectDrag;
  CPoint m_ptDragStart;
  int m_nSideAtDragStart = kSideTop;
  BOOL m_bInSizeMove = FALSE;
  CRect m_rectDocked;
  BOOL m_bAdjusting = FALSE;
  BOOL m_bSettingPos = FALSE;
  // The slide into the strip along the edge or out of it, while its timer runs.
  CKitAppBarSlide m_slide{kSlideTime};
  BOOL m_bSliding = FALSE;

  // The window that stood above a bar when a full-screen program opened; one for all bars.
  static HWND s_hwndAboveBeforeFullScreen;
};
