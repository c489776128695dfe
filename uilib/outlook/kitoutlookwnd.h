// CKitOutlookWnd: the page window of an Outlook bar. Its tabs show as full-width page buttons one
// tab high, stacked with the active page's window between them: the buttons up to the active
// one above it, the rest against the bottom. In the 2003 look the active page sits under a
// caption, a splitter stands above the stacked buttons and the pages that do not fit are
// reached from a row of page icons at the bottom; "Show More Buttons" and "Show Fewer Buttons"
// change how many are stacked.
#pragma once

#include "uilib/controls/kitbasetabwnd.h"
#include "uilib/outlook/kitoutlooksrcrollbutton.h"
#include "uilib/outlook/kitoutlookbartoolbar.h"

// Commands of the page window.
#define ID_KIT_OUTLOOK_SHOW_MORE 0xF200
#define ID_KIT_OUTLOOK_SHOW_FEWER 0xF201
#define ID_KIT_OUTLOOK_OPTIONS 0xF202

class CKitOutlookWnd : public CKitBaseTabWnd {
  DECLARE_DYNAMIC(CKitOutlookWnd)
 public:
  CKitOutlookWnd();
  ~CKitOutlookWnd() override;

  // A visible child (clipping siblings and children) without a name; FALSE on failure.
  virtual BOOL Create(const CRect& rect, CWnd* pParentWnd, UINT nID);
  using CKitBaseTabWnd::Create;

  // ---- Page buttons ----
  BOOL IsPtInTabArea(CPoint point) const override;
  void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
  void RecalcLayout() override;
  // One tab high: the regular UI font's text or the images, and at least the text of the bar's
  // page-button font, which may be larger.
  void RecalcTabsHeight() override;
  BOOL IsTabDetachable(int iTab) const override;
  void EnableInPlaceEdit(BOOL bEnable) override { m_bIsInPlaceEdit = bEnable; }
  void AdjustTabTextRect(CRect& rectLabel) override { rectLabel.DeflateRect(1, 1); }
  BOOL SetActiveTab(int iTab) override;
  CWnd* FindTargetWnd(const CPoint& point) override;
  int ResolveTabIndex(int iTab) const override { return iTab == -1 ? m_iPressed : iTab; }
  void RemoveAllTabs() override;

  // An Outlook pane's button dragged over a page button switches to that page: copied with
  // Ctrl, moved without.
  DROPEFFECT OnTabDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  DROPEFFECT OnTabDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
  BOOL OnTabDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
  DROPEFFECT DropEffectAt(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);

  // ---- Stacked buttons of the 2003 look ----
  void ShowMoreButtons();
  void ShowFewerButtons();
  // Runs the options dialog over the pages; after OK the stack is laid out again.
  void OnOptions();
  BOOL CanShowMoreButtons() const { return m_nVisibleButtons < m_nMaxButtons; }
  BOOL CanShowFewerButtons() const { return m_nVisibleButtons > 0; }
  int GetVisibleButtonsCount() const { return m_nVisibleButtons; }
  void SetVisibleButtonsCount(int nCount) { m_nVisibleButtons = nCount; }
  int GetMaxButtonsCount() const { return m_nMaxButtons; }
  // The pages reached from the bottom row of icons (2003 look), in page order.
  std::vector<int> GetToolbarPages() const;

  // The 2003 look: the parent Outlook bar's; never outside such a bar.
  virtual BOOL IsMode2003() const;
  // The page switch's animation, process-wide, off by default; a switch asked for by the
  // program rather than by a click on a page button never animates.
  static BOOL s_bEnableAnimation;
  // Whether a switch to iTab would animate now.
  BOOL WillAnimate(int iTab) const;
  // The pause after each animation step (a real sleep; tests and the demo put their clock's
  // here).
  static void (*s_pfnAnimationPause)(DWORD dwMilliseconds);

  // ---- Scroll buttons (outside the 2003 look) ----
  void SetScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown);
  BOOL HasScrollButtons() const { return m_bScrollButtons; }

  const CRect& GetPageArea() const { return m_rectWndArea; }
  const CRect& GetCaptionRect() const { return m_rectCaption; }
  const CRect& GetSplitterRect() const { return m_rectSplitter; }
  int GetToolbarHeight() const;
  void SetPageButtonTextAlign(int nAlign) { m_nPageButtonTextAlign = nAlign; }
  // The font of the page buttons and the caption: the bar's page-button font, else the regular
  // UI font.
  CFont* GetPageButtonFont() const;
  // The text height of that font, with the margin the library gives the regular UI font's.
  int GetPageButtonTextHeight() const;
  // A bar that takes its caption from the active page shows the page's label now.
  void UpdateBarCaption();
  CKitOutlookBarToolBar& GetPageToolBar() { return m_wndToolBar; }

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnCancelMode() override;
  void OnPaint();
  void DrawPageButton(CDC* pDC, int iTab);
  BOOL OnSetCursor();
  // A pressed page button dragged out of its place detaches its page, which floats (a page of
  // the 2003 look stays); answers whether it did.
  BOOL DetachByDrag(CPoint point);
  void StopTracking();
  // Fills the row of page icons with the pages left without a stacked button.
  void RebuildToolBar();
  // Slides the page buttons between the old and the new active page over the old page, step by
  // step, holding the docking layout meanwhile.
  void AnimatePageSwitch(int iOld, int iNew, CWnd* pOld);
  void DrawPageButtons(CDC* pDC);

  CRect m_rectWndArea;
  CRect m_rectCaption;
  int m_nBorderSize = 0;
  CRect m_rectSplitter;
  BOOL m_bIsTracking = FALSE;
  CKitOutlookBarToolBar m_wndToolBar;
  int m_nVisibleButtons = -1;
  int m_nMaxButtons = 0;
  BOOL m_bDontAdjustLayout = FALSE;
  BOOL m_bScrollButtons = FALSE;
  CKitOutlookSrcrollButton m_btnUp;
  CKitOutlookSrcrollButton m_btnDown;
  int m_nPageButtonTextAlign = 6;
  CSize m_sizeToolbarImage{0, 0};
};
