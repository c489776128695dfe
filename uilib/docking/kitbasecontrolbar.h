// CKitBaseControlBar: the root of every bar of a library frame (toolbars, the menu bar, the
// status bar, caption bars, docking panes, sliders and dock bars). It keeps the bar style word
// (CBRS alignment, border, gripper and floating bits), the sides the bar may dock to, the
// library style word (KIT_CBRS_FLOAT ... KIT_CBRS_CLOSE), its links to the dock site frame, the
// dock bar and the dock row, the visibility read back while a saved layout is restored, and the
// bar's "IsVisible" value in the registry. Registration, removal, docking and layout requests
// go to the frame that hosts the bar (found by run-time class, see FrameDocking); a bar
// that lives in a dialog or an application bar has no frame and those requests do nothing.
//
// The looks draw bars through the CKitLook* query interfaces, which the bar answers from its
// own state.
#pragma once

#include "platform/app/afxids.h"
#include "platform/app/wnd.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/base/kitvm_2003.h"
#include "uilib/base/kitvm_xp.h"

class CFrameWnd;
class CKitBaseTabWnd;
class CKitBaseTabbedBar;
class CKitDockBar;
class CKitDockBarRow;
class CKitMiniFrameWnd;
class CKitFrameDocking;

// Library style word of a bar.
#define KIT_CBRS_FLOAT 0x1
#define KIT_CBRS_AUTOHIDE 0x2
#define KIT_CBRS_RESIZE 0x4
#define KIT_CBRS_CLOSE 0x8

// Docking modes.
#define KIT_DT_UNDEFINED 0
#define KIT_DT_IMMEDIATE 1
#define KIT_DT_STANDARD 2
#define KIT_DT_SMART 0x80

// Docking methods passed between the docking operations.
enum KitDockMethod {
  KIT_DM_UNKNOWN = 0,
  KIT_DM_MOUSE = 1,
  KIT_DM_DBL_CLICK = 2,
  KIT_DM_SHOW = 3,
  KIT_DM_RECT = 4,
  KIT_DM_STANDARD = 5,
};

class CKitBaseControlBar : public CWnd, public CKitLookBar, public CKitLookBarXP, public CKitLookBar2003 {
  DECLARE_DYNAMIC(CKitBaseControlBar)
 public:
  CKitBaseControlBar();
  ~CKitBaseControlBar() override;

  // ---- Virtual operations ----
  BOOL IsHorizontal() override;
  virtual BOOL IsDocked();
  virtual BOOL IsTabbed();
  BOOL IsFloating() override { return !IsDocked(); }
  virtual BOOL IsTabbedDocument() { return m_bIsMDITabbed; }
  virtual BOOL AllowsDynamicInsert() { return TRUE; }
  virtual BOOL IsVisible();
  virtual BOOL CanBeAttached() { return CanFloat(); }
  virtual BOOL CanAcceptBar(const CKitBaseControlBar* /*pBar*/) { return FALSE; }
  virtual BOOL CanBeDockedTo(const CKitDockBar* /*pDockBar*/) { return FALSE; }
  virtual BOOL CanBeTabbed() { return FALSE; }
  virtual BOOL CanConvertToTabbedDocument() { return FALSE; }
  virtual DWORD GetCurrentAlignment() { return m_dwStyle & CBRS_ALIGN_ANY; }
  virtual DWORD GetEnabledAlignment() { return m_dwEnabledAlignment; }
  virtual CFrameWnd* GetDockSiteFrameWnd();
  virtual CKitDockBar* GetParentDockBar() { return m_pParentDockBar; }
  virtual int GetCaptionHeight() { return 0; }
  virtual BOOL IsInMultiBarMiniFrame() { return FALSE; }
  virtual BOOL GetRecentVisibleState() { return m_bRecentVisibleState; }
  virtual BOOL IsRestoredFromRegistry() { return m_bIsRestoredFromRegistry; }
  virtual void SetRestoredFromRegistry(BOOL bState) { m_bIsRestoredFromRegistry = bState; }
  virtual int GetDockMode();
  virtual HICON GetBarIcon(BOOL bBigIcon);
  DWORD GetBarStyle() override { return m_dwStyle; }
  virtual DWORD GetLibraryStyle() { return m_dwLibraryStyle; }
  virtual BOOL CanBeClosed() { return (m_dwLibraryStyle & KIT_CBRS_CLOSE) != 0; }
  BOOL CanFloat() override;
  virtual BOOL CanBeResized() { return (m_dwLibraryStyle & KIT_CBRS_RESIZE) != 0; }
  virtual BOOL CanAutoHide() { return (m_dwLibraryStyle & KIT_CBRS_AUTOHIDE) != 0; }
  virtual BOOL CanFocus() { return TRUE; }
  // A bar with a "Toolbar Options" button: TRUE with its command and label while the button is
  // there and enabled. The floating frame's caption menu button offers it.
  virtual BOOL GetEnabledCustomizeButton(UINT& /*nCommand*/, CString& /*strLabel*/) { return FALSE; }
  virtual BOOL IsInAutoHideMode() { return FALSE; }
  virtual void SetBarAlignment(DWORD dwAlignment);
  virtual void SetBarStyle(DWORD dwStyle) { m_dwStyle = dwStyle; }
  virtual void SetLibraryStyle(DWORD dwLibraryStyle) { m_dwLibraryStyle = dwLibraryStyle; }
  virtual void EnableDocking(DWORD dwAlignment) { m_dwEnabledAlignment = dwAlignment; }
  virtual void UpdateCaptionHeight() {}
  virtual void OnAfterFloat() {}
  virtual BOOL DockToBar(CKitDockBar* /*pDockBar*/, LPCRECT /*lpRect*/, KitDockMethod /*method*/) { return FALSE; }
  virtual BOOL FloatControlBar(CRect /*rectFloat*/, KitDockMethod /*method*/ = KIT_DM_UNKNOWN, bool /*bShow*/ = true) {
    return FALSE;
  }
  virtual BOOL DockToFrameSide(DWORD /*dwAlignment*/, LPCRECT /*lpRect*/ = nullptr, DWORD /*dwDockFlags*/ = 0,
                               CKitBaseControlBar* /*pRelativeBar*/ = nullptr, int /*nRelativeIndex*/ = -1,
                               BOOL /*bOuterEdge*/ = FALSE) {
    return FALSE;
  }
  virtual void OnParentChangedHook(CWnd* /*pWndNewParent*/) {}
  virtual void CalcSizeForLength(CSize& size, int /*nLength*/, BOOL /*bLengthIsHeight*/) { size = CSize(0, 0); }
  virtual void AdjustLayout() {}
  virtual void RecalcLayout() {}
  virtual CKitMiniFrameWnd* CreateMiniFrame(CRect /*rectScreen*/) { return nullptr; }
  virtual void OnPressCloseButton() {}
  virtual void RemoveFromDockBar() {}
  virtual void OnAfterChangeParent(CWnd* /*pWndOldParent*/) {}
  virtual void ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate);
  virtual CKitMiniFrameWnd* GetParentMiniFrame(BOOL bNoAssert = FALSE);
  virtual BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  virtual BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  virtual HDWP SetWindowRectInParent(CRect rect, BOOL bRepaint = TRUE, HDWP hdwp = nullptr);
  virtual HDWP SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                            HDWP hdwp);
  using CWnd::SetWindowPos;
  virtual void CopyState(CKitBaseControlBar* pOrgBar);
  virtual void UndockControlBar(BOOL /*bDelay*/ = FALSE) {}
  virtual void OnUpdateCmdUI(CFrameWnd* /*pTarget*/, BOOL /*bDisableIfNoHndler*/) {}
  virtual BOOL RequestBarMenu(CWnd* pTarget, int x, int y);
  virtual BOOL HideInPrintPreview() { return TRUE; }
  virtual BOOL CreateEx(DWORD dwStyleEx, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                        const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwLibraryStyle,
                        CCreateContext* pContext = nullptr);
  using CWnd::CreateEx;
  virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
  virtual void DoPaint(CDC* pDC);
  virtual void AdjustDockingLayout(HDWP hdwp = nullptr);

  void Serialize(CArchive& ar) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // ---- Frame dispatch ----
  // Registration and removal go to the dock site, or the frame found upwards from the bar;
  // the docking operations to the dock site only. A bar hosted outside a frame does nothing.
  BOOL AddToFrameDockManager(CKitBaseControlBar* pBar);
  void RemoveFromFrameDockManager(CKitBaseControlBar* pBar, BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide,
                                  CKitBaseControlBar* pBarReplacement);
  BOOL IsPointNearFrameDockBar(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge);
  CKitBaseControlBar* FrameControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                               CRuntimeClass* pRTCBarType);
  BOOL InsertIntoFrameDockManager(CKitBaseControlBar* pBar, CKitBaseControlBar* pTarget, BOOL bAfter);
  void DockToFrame(BOOL bUseDockSite);

  // ---- Tabs ----
  // The tab window that shows this bar as a tab: the bar's parent or, for a bar wrapped in a
  // docking wrapper, the wrapper's parent (a tabbed bar standing there gives its tab window);
  // hWndTab is the window that is the tab (the bar or its wrapper). Null when on no tab (also
  // for a child of a tab window that no tab shows).
  CKitBaseTabWnd* GetParentTabWnd(HWND& hWndTab) const;
  // The tabbed bar whose tab window shows this bar as a tab, or null.
  CKitBaseTabbedBar* GetParentTabbedBar() const;

  // The dock site, the dock bar and the row are kept by the docking code.
  void SetDockSiteFrameWnd(CFrameWnd* pDockSite) { m_pDockSite = pDockSite; }
  void SetParentDockBar(CKitDockBar* pDockBar) { m_pParentDockBar = pDockBar; }
  void SetDockBarRow(CKitDockBarRow* pRow) { m_pDockBarRow = pRow; }
  CKitDockBarRow* GetDockBarRow() const { return m_pDockBarRow; }
  void SetDockMode(int nDockMode) { m_nDockMode = nDockMode; }
  void SetDialogTemplate(LPCSTR lpszTemplateName) { m_lpszBarTemplateName = lpszTemplateName; }
  CSize GetDialogSize() const { return m_sizeDialog; }
  BOOL IsDialogControlBar() const { return m_bIsDlgControl; }
  void SetTabbedDocument(BOOL bTabbed) { m_bIsMDITabbed = bTabbed; }

  // The window's rectangle in the client coordinates of its mini frame (floating) or of its
  // dock site (else of its parent).
  CRect GetWindowRectInParent();

  // ---- The looks' queries (IsFloating, CanFloat, GetBarStyle and IsHorizontal above answer
  // them too) ----
  CWnd* GetLookWnd() override { return this; }
  BOOL IsDialogControl() override { return m_bIsDlgControl; }
  CRect GetLookClientRect() override;

  // The frame kinds that receive a bar's docking requests, in the order they are tested.
  static CKitFrameDocking* FrameDocking(CWnd* pFrame);
  // The registered message "KITMSG_CHECKEMPTYMINIFRAME" (a mini frame with nothing visible
  // left closes itself).
  static UINT CheckEmptyMiniFrameMessage();
  // The registered message "KITTOOLBAR_POPUPMENU".
  static UINT PopupMenuMessage();

 protected:
  // The frame that receives this bar's docking requests: the dock site, else (with
  // bSearchUp) the frame found upwards from the bar; null when the bar lives outside a frame.
  CKitFrameDocking* HostFrame(BOOL bSearchUp);

  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnSettingChange(UINT uFlags, LPCSTR lpszSection);
  afx_msg LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnHelpHitTest(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnInitDialog(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnSetIcon(WPARAM wParam, LPARAM lParam);
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  DWORD m_dwEnabledAlignment = 0;
  DWORD m_dwStyle = 0;
  DWORD m_dwLibraryStyle = 0;
  BOOL m_bRecentVisibleState = FALSE;
  BOOL m_bIsRestoredFromRegistry = FALSE;
  CKitDockBar* m_pParentDockBar = nullptr;
  CKitDockBarRow* m_pDockBarRow = nullptr;
  CFrameWnd* m_pDockSite = nullptr;
  int m_nDockMode = KIT_DT_UNDEFINED;
  CRect m_rectSaved;
  BOOL m_bIsDlgControl = FALSE;
  BOOL m_bIsMDITabbed = FALSE;
  LPCSTR m_lpszBarTemplateName = nullptr;

 public:
  // The class of the mini frame the bar floats in (CKitMiniFrameWnd or one derived from it).
  CRuntimeClass* m_pMiniFrameRTC = nullptr;

 protected:
  CSize m_sizeDialog{0, 0};
};
