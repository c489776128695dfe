// CKitOutlookBarPane: one page of an Outlook bar, a locked toolbar of large Outlook buttons
// centred in one column over a colour or a tiled image. A column taller than the pane gets two
// small scroll buttons at its right edge that scroll one button (or a page) per step and repeat
// while held. The button images of every pane live in one shared strip.
#pragma once

#include "uilib/controls/kitbutton.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitOutlookBarPane : public CKitToolBar {
  DECLARE_SERIAL(CKitOutlookBarPane)
 public:
  CKitOutlookBarPane();
  ~CKitOutlookBarPane() override;

  // The toolbar's creation with the library style kept; FALSE on failure.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwKitStyle);
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, UINT nID = (UINT)-1) override {
    return Create(pParentWnd, dwStyle, nID, 0);
  }
  using CKitToolBar::CreateEx;

  // ---- Buttons ----
  // A button of the shared strip's image iImage at iInsertAt (-1: the end); TRUE.
  BOOL AddButton(int iImage, LPCSTR lpszLabel, UINT uiCommandID, int iInsertAt = -1);
  // An icon added to the shared strip (as it is with bAlpha, else drawn over the transparent
  // colour), then a button for it. The icon stays the caller's.
  BOOL AddButton(HICON hIcon, LPCSTR lpszLabel, UINT uiCommandID, int iInsertAt = -1, BOOL bAlphaBlend = FALSE);
  // Appends a bitmap to the shared strip (its size becomes the image size of an empty strip);
  // the new image's index.
  int AddImage(HBITMAP hbmp);
  void RemoveAllButtons() override;
  void SetTextLabels(BOOL bOn) { m_bTextLabels = bOn; }

  // ---- Background ----
  void SetBackColor(COLORREF clr) { m_clrBackColor = clr; }
  COLORREF GetBackColor() const { return m_clrBackColor; }
  // A bitmap resource tiled under the buttons (0: none).
  void SetBackImage(UINT uiImageID);
  UINT GetBackImageID() const { return m_uiBackImageId; }
  void SetTransparentColor(COLORREF clr) { m_clrTransparentColor = clr; }
  // Fills a rectangle with the background colour or the tiled image.
  virtual void OnEraseWorkArea(CDC* pDC, CRect rectWorkArea);
  BOOL IsOutlookBarPane() override { return TRUE; }
  void FillOutlookPaneBackground(CDC* pDC, CRect rectClient) override { OnEraseWorkArea(pDC, rectClient); }

  // ---- Scrolling ----
  void ScrollUp();
  void ScrollDown();
  void ScrollPageUp();
  void ScrollPageDown();
  BOOL IsScrollUpAvailable() const { return m_iFirstVisibleButton > 0; }
  BOOL IsScrollDownAvailable() const { return m_bScrollDown; }
  int GetScrollOffset() const { return m_iScrollOffset; }
  int GetFirstVisibleButton() const { return m_iFirstVisibleButton; }
  void SetPageScrollMode(BOOL bPageScroll = TRUE) { m_bPageScrollMode = bPageScroll; }
  CKitButton& GetUpButton() { return m_btnUp; }
  CKitButton& GetDownButton() { return m_btnDown; }

  // ---- Floating and docking onto Outlook bars ----
  // Leaving an Outlook bar by a drag waits until the cursor has left the bar's page window; the
  // bar is remembered, for a double click to bring the pane back.
  BOOL OnBeforeFloat(CRect& rectFloat, KitDockMethod method) override;
  // Floating: status 1 with the Outlook bar under the cursor as the target, else 0.
  int GetDockingStatus(CPoint pt, int nSensitivity, CKitBaseControlBar*& pTarget) override;
  // Docks the floating pane into an Outlook bar as its new last, active page, labelled with
  // the pane's window text: the given bar for a drag, the remembered one for a double click.
  BOOL DockOntoBar(CKitBaseControlBar* pTargetBar, LPCRECT lpRect, KitDockMethod method) override;
  // Back into the Outlook bar it left, when that still exists.
  BOOL DockToRecentPos() override;
  // Whether the window is an Outlook bar (where the library has one).
  static BOOL IsOutlookBar(const CWnd* pWnd);

  // ---- Toolbar behaviour ----
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL CanBeTabbedDocument() const { return TRUE; }
  // The sides it was enabled to dock at, left and right only (a floating pane's own alignment
  // is always the top).
  DWORD GetEnabledAlignment() override { return m_dwEnabledAlignment & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT); }
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void DoPaint(CDC* pDC) override;
  void AdjustLocations() override;
  CSize CalcLayout(DWORD dwMode, int nLength = -1) override;
  BOOL CanBeRestored() const override { return !m_State.Items().IsEmpty(); }
  BOOL RestoreOriginalState() override;
  BOOL SmartUpdate(const CObList& lstPrevButtons) override;
  DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  CKitToolbarButton* CreateDroppedButton(COleDataObject* pDataObject) override;
  // The buttons stand in one column whatever the bar's alignment: a drop goes before the button
  // whose upper half holds the point, after the one whose lower half does.
  int FindDropIndex(CPoint point, CRect& rectDrag) const override;
  BOOL EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup) override;

  // The images every pane's buttons draw from, and their size.
  static CKitToolBarImages& SharedImages();
  static CSize SharedImageSize();
  // Empties the shared strip (the library's clean-up and the tests).
  static void CleanUpSharedImages();

  COLORREF m_clrRegText = (COLORREF)-1;  // the captions' colour; -1 automatic
  COLORREF m_clrTransparentColor = RGB(255, 0, 255);
  COLORREF m_clrBackColor;
  int m_nSize = -1;                      // the page area's width, set by the Outlook window
  BOOL m_bOwnColors = FALSE;             // the system's text colours, not the look's
  BOOL m_bFlatBorder = FALSE;            // highlighted images get a highlight frame
  int m_nExtraSpace = 0;                 // pixels between two buttons
  HWND m_hRecentOutlookWnd = nullptr;    // the Outlook bar a drag would dock into
  BOOL m_bDontAdjustLayout = FALSE;      // a size change only repositions the buttons
  BOOL m_bPageScrollMode = FALSE;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSysColorChange();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp);
  DECLARE_MESSAGE_MAP()

  CSize ScrollButtonSize() const;
  void RepositionNow();
  void LoadBackImage(UINT uiImageID);

  CKitToolBarImages m_imgBack;
  UINT m_uiBackImageId = 0;
  CKitButton m_btnUp;
  CKitButton m_btnDown;
  int m_iScrollOffset = 0;
  int m_iFirstVisibleButton = 0;
  BOOL m_bScrollDown = FALSE;
  BOOL m_bHighColorBack = FALSE;
};
