// A drop-down toolbar button stands on an ordinary toolbar for a whole group of commands: it
// shows the image of the command last chosen from the group with a small triangle in its corner.
// A short click runs that command; held for half a second it opens a small borderless frame
// beside it with every button of a source toolbar, and the button chosen there runs and becomes
// the button's command.
//
// CKitDropDownToolBar is the class of the source toolbar and of the bar inside the frame;
// CKitDropDownFrame the frame; CKitDropDownToolbarButton the button. Archive of the button
// (after the button's fields, little-endian): u32 original resource id of the source toolbar
// (0 none), the group's name, i32 image.
#pragma once

#include "platform/app/frame.h"
#include "platform/core/cstring.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

class CKitDropDownToolbarButton;

class CKitDropDownToolBar : public CKitToolBar {
  DECLARE_SERIAL(CKitDropDownToolBar)
 public:
  CKitDropDownToolBar();

  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  BOOL AllowShowOnList() override { return FALSE; }
  BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                  UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0) override;
  BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                   UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0) override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;

  // The frame's bar lists the source toolbar's buttons without owning them.
  void ShowButtonsOf(const CKitToolBar& source);
  void ForgetButtons();

 protected:
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  DECLARE_MESSAGE_MAP()
};

class CKitDropDownFrame : public CMiniFrameWnd {
  DECLARE_DYNCREATE(CKitDropDownFrame)
 public:
  static constexpr UINT kToolBarID = 59431;

  CKitDropDownFrame();
  ~CKitDropDownFrame() override;

  // At the screen point (-1, -1: the parent's client corner plus 5) with the source toolbar's
  // buttons; TRUE when created.
  virtual BOOL Create(CWnd* pWndParent, int x, int y, CKitToolBar* pWndOriginToolbar);
  void RecalcLayout(BOOL bNotify = TRUE) override;

  CKitDropDownToolbarButton* m_pParentBtn = nullptr;
  CKitDropDownToolBar m_wndToolBar;
  CKitToolBar* m_pWndOriginToolbar = nullptr;
  int m_x = 0;
  int m_y = 0;
  BOOL m_bAutoDestroyParent = TRUE;  // the bar's window goes with the frame
  CString m_strCaption;

 protected:
  void PostNcDestroy() override;
  // The bar is laid out across the holder: vertical under a horizontal holder.
  BOOL IsVerticalBar() const;
  CKitToolBar* HolderBar() const;

  afx_msg int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
  afx_msg void OnPaint();
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnActivateApp(BOOL bActive, DWORD dwThreadID);
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  DECLARE_MESSAGE_MAP()
};

class CKitDropDownToolbarButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitDropDownToolbarButton)
 public:
  // Holding the button this long opens the frame.
  static constexpr UINT kPressAndHoldDelay = 500;

  CKitDropDownToolbarButton();
  CKitDropDownToolbarButton(LPCSTR lpszName, CKitDropDownToolBar* pToolBar);
  ~CKitDropDownToolbarButton() override;

  // The command becomes the button's, with its image from the source toolbar.
  void SelectCommand(UINT uiCmdID);
  BOOL OpenDropDownFrame(CWnd* pWnd = nullptr);
  CKitDropDownFrame* GetDropDownFrame() const { return m_pPopupMenu; }
  CKitToolBar* GetSourceToolBar() const { return m_pToolBar; }
  const CString& GetName() const { return m_strName; }
  int GetImageIndex() const { return m_iSelectedImage; }
  BOOL IsTimerPending() const { return s_pPendingButton == this; }

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  BOOL OnClickUp() override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  BOOL ExportToMenuButton(CKitToolbarButton& menuButton) const override;
  void OnCancelMode() override;
  BOOL OnContextHelp(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
  BOOL OnCustomizeMenu(CMenu* pMenu) override;
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
  BOOL IsExtraSize() const override;

 protected:
  friend class CKitDropDownFrame;
  static void CALLBACK OnPressAndHold(HWND hwnd, UINT uMsg, UINT_PTR idEvent, DWORD dwTime);
  void StopTimer();
  void Repaint();

  CKitToolBar* m_pToolBar = nullptr;
  CString m_strName;
  CKitDropDownFrame* m_pPopupMenu = nullptr;
  UINT_PTR m_uiTimer = 0;
  HWND m_hwndTimer = nullptr;
  int m_iSelectedImage = 0;
  BOOL m_bInternalDraw = FALSE;
  BOOL m_bLocalUserButton = FALSE;

  static CKitDropDownToolbarButton* s_pPendingButton;
};
