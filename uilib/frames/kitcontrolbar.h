// CKitControlBar: a bar that sits in a dock bar row, can float in a mini frame and be docked
// again, and remembers where it was docked and where it floated (CKitRecentDockInfo). It owns
// its borders and gripper inside the window, its virtual rectangle (where it would stand at
// full size, by which rows lay bars out), the drag state, and eight registry values under
// "...KitControlBar-<index>" besides the base bar's "IsVisible".
#pragma once

#include <memory>

#include "uilib/frames/kitbasecontrolbar.h"
#include "uilib/frames/kitrecentdockinfo.h"

class CKitDockManager;

class CKitControlBar : public CKitBaseControlBar {
  DECLARE_DYNCREATE(CKitControlBar)
 public:
  CKitControlBar();
  ~CKitControlBar() override;

  // ---- Overrides of the base bar ----
  BOOL IsTabbed() override;
  BOOL AllowsDynamicInsert() override { return FALSE; }
  BOOL CanBeDockedTo(const CKitDockBar* pDockBar) override;
  BOOL DockToBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method) override;
  void RemoveFromDockBar() override;
  void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) override;
  BOOL CanConvertToTabbedDocument() override { return FALSE; }
  void RecalcLayout() override;
  void OnAfterChangeParent(CWnd* pWndOldParent) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  void UndockControlBar(BOOL bDelay = FALSE) override;
  void CopyState(CKitBaseControlBar* pOrgBar) override;
  BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                CWnd* pParentWnd, UINT nID, DWORD dwLibraryStyle, CCreateContext* pContext = nullptr) override;
  using CKitBaseControlBar::CreateEx;

  // ---- Operations the class adds ----
  virtual BOOL IsInDragState() { return m_bDragMode; }
  virtual void GetMinSize(CSize& size) { size = m_sizeMin; }
  virtual int GetResizeStep() { return 10; }
  virtual int GetExtraState() { return -1; }
  virtual int GetAvailableGrowLength();
  virtual int GetAvailableShrinkLength();
  virtual BOOL IsNotExclusiveRow() { return !m_bExclusiveRow; }
  virtual BOOL AllowShowOnList() { return TRUE; }
  virtual CString GetBarName();
  virtual void SetRecentState(BOOL bState) { m_bRecentState = bState; }
  virtual void SetExclusiveRowMode(BOOL bExclusive = TRUE) { m_bExclusiveRow = bExclusive; }
  virtual BOOL GetExclusiveRowMode() { return m_bExclusiveRow; }
  virtual CSize CalcSize(BOOL /*bVertDock*/) { return CSize(0, 0); }
  virtual CSize CalcAvailableSize(CRect rectRequired, BOOL bKeepSize = FALSE);
  virtual int StretchBar(int nStretchSize, HDWP& hdwp);
  virtual CKitBaseControlBar* GetHostingBar(BOOL& bHandled) {
    bHandled = FALSE;
    return this;
  }
  virtual void RestoreSavedPosition(CKitDockManager* pDockManager);
  virtual BOOL OnBeforeFloat(CRect& /*rectFloat*/, KitDockMethod /*method*/) { return TRUE; }
  virtual BOOL Create(LPCSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                      DWORD dwLibraryStyle = KIT_CBRS_FLOAT, CCreateContext* pContext = nullptr);
  virtual CSize GetMinMaxSize(CRect rectRequired);
  virtual void ResetSize(BOOL bFullLayout = FALSE);
  virtual void ToggleAutoHide() {}
  virtual void ConvertToTabbedDocument(BOOL /*bActiveTabOnly*/ = TRUE) {}
  virtual BOOL CanAcceptMiniFrame() { return TRUE; }
  virtual BOOL CanBeDockedToFrame(UINT /*uiCommand*/) { return TRUE; }
  virtual void OnBeforeSlide() {}
  virtual void OnAfterDocking(CKitDockBar* /*pDockBar*/) {}
  virtual void OnBeforeStretch(int& /*nStretchSize*/) {}
  virtual void OnAfterStretch(int /*nStretchSize*/) {}
  virtual void SetInDragState(BOOL bDragState) { m_bDragMode = bDragState; }
  virtual void OnRTLChanged(BOOL bIsRTL);
  virtual void StoreRecentDockInfo();
  // Docks the bar into a dock bar: it becomes the dock bar's child and the dock bar places it
  // in a row by the method (a rectangle in screen coordinates). FALSE, with the bar back where
  // it was, when the dock bar cannot take it.
  virtual BOOL DockControlBar(CKitDockBar* pDockBar, LPCRECT lpRect, KitDockMethod method);
  // Joins a dock bar: leaves the old one, becomes the new one's child and takes its alignment.
  virtual void SetDockBarRow(CKitDockBar* pDockBar, KitDockMethod method);
  using CKitBaseControlBar::SetDockBarRow;
  virtual void DockToRow(CWnd* pNewParent, KitDockMethod method);
  virtual BOOL OnBeforeDock(CKitDockBar** /*ppDockBar*/, LPCRECT /*lpRect*/, KitDockMethod /*method*/) { return TRUE; }
  // Whether a dragged docked bar has left its dock bar (it then floats); the drag code answers
  // it, a bar that is not being dragged never has.
  virtual BOOL IsPointNearDockSite(CPoint /*point*/, DWORD& /*dwBarAlignment*/, BOOL& /*bOuterEdge*/) { return FALSE; }

  // ---- Non-virtual operations ----
  // Shrinks a rectangle (client coordinates) to the content area inside the borders and the
  // gripper.
  void CalcInsideRect(CRect& rect, BOOL bHorz);
  void SetBorders(int cxLeft = 0, int cyTop = 0, int cxRight = 0, int cyBottom = 0);
  void SetBorders(LPCRECT lpRect) { SetBorders(lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
  CRect GetBorders() const { return CRect(m_cxLeftBorder, m_cyTopBorder, m_cxRightBorder, m_cyBottomBorder); }
  BOOL AllocElements(int nElements, int cbElement);
  void* GetElements() const { return m_pData.get(); }
  int GetCount() const { return m_nCount; }
  void StoreFullSizeRect();
  void SetVirtualRectSize(int cx, int cy);
  void GetVirtualRect(CRect& rect) const;
  CRect GetVirtualRectInParent() const { return m_rectVirtual; }
  void OffsetVirtualRect(int nOffsetX, int nOffsetY);
  void MoveByAlignment(DWORD dwAlignment, int nOffset);
  BOOL IsLeftOf(int x, int y, BOOL bWindowCoordinates = TRUE);
  void StoreRecentDockedRect();
  void SetMinSize(const CSize& size) { m_sizeMin = size; }
  int GetDefaultGap() const { return m_cxDefaultGap; }
  int GetMRUWidth() const { return m_nMRUWidth; }
  void SetMRUWidth(int nWidth) { m_nMRUWidth = nWidth; }
  int GetPinState() const { return m_dwMiniFramePinState; }
  BOOL GetSavedFloatingState() const { return m_bWasFloatingBeforeMove; }
  CRect GetSavedDockedRect() const { return m_rectSavedDockedRect; }
  UINT GetBarID() const { return m_nID; }
  // The grip point, in client coordinates, that a drag keeps under the cursor.
  CPoint GetClientHotSpot() const { return m_ptClientHotSpot; }
  CKitRecentDockInfo& GetRecentDockInfo() { return m_recentDockInfo; }

 protected:
  // The virtual rectangle from the window rectangle with another size, in the parent's
  // client coordinates.
  void SetVirtualRectFromWindow(CSize size);
  afx_msg void OnStyleChanged(int nStyleType, LPSTYLESTRUCT lpStyleStruct);
  DECLARE_MESSAGE_MAP()

 public:
  BOOL m_bFirstInGroup = TRUE;
  BOOL m_bLastInGroup = TRUE;
  BOOL m_bRecentState = TRUE;

 protected:
  int m_nCount = 0;
  std::unique_ptr<BYTE[]> m_pData;
  int m_cxLeftBorder = 6;
  int m_cxRightBorder = 6;
  int m_cyTopBorder = 2;
  int m_cyBottomBorder = 2;
  int m_cxDefaultGap = 2;
  int m_nMRUWidth = 32767;
  CRect m_rectVirtual;
  CRect m_rectDragImmediate;
  bool m_bCaptured = false;
  UINT m_nID = 0;
  CPoint m_ptClientHotSpot;
  bool m_bDisableMiniFrameRelease = false;
  BOOL m_bDragMode = FALSE;
  HWND m_hwndMiniFrameToBeClosed = nullptr;
  BOOL m_bExclusiveRow = FALSE;
  int m_dwMiniFramePinState = 0;
  CSize m_sizeMin{1, 1};
  CKitRecentDockInfo m_recentDockInfo;
  CRect m_rectSavedDockedRect;
  BOOL m_bWasFloatingBeforeMove = FALSE;
  BOOL m_bDraggedByMiniFrame = FALSE;
};
