// The item bar of a ribbon popup: instead of menu items it hosts ribbon content, a panel it
// owns (a copy of a collapsed panel, copies of a button's sub-items, a gallery's items or an
// empty panel its creator fills) or a whole category (a minimised ribbon's category). It sizes
// the popup from the panel's layout, paints the ribbon background, routes the mouse, the keys,
// the wheel and the gallery's scroll bar to the content, opens and closes sub-menus after the
// system's menu delay, repeats auto-repeat items, shows tooltips with descriptions and hands
// the keyboard to key tips when the ribbon was in key-tip mode.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/controls/kitscrollbar.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

class CKitBaseRibbonElement;
class CKitRibbonBar;
class CKitRibbonButton;
class CKitRibbonCategory;
class CKitRibbonPanel;
class CKitRibbonPaletteButton;

class CKitRibbonPanelMenuBar : public CKitPopupMenuBar {
  DECLARE_DYNAMIC(CKitRibbonPanelMenuBar)
  friend class CKitRibbonPanelMenu;

 public:
  // An empty panel, owned.
  CKitRibbonPanelMenuBar();
  // A copy of a ribbon panel.
  explicit CKitRibbonPanelMenuBar(CKitRibbonPanel* pPanel);
  // Copies of the elements in a new panel.
  CKitRibbonPanelMenuBar(CKitRibbonBar* pBar, const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                         BOOL bIsToolbarMode = FALSE);
  // A gallery's panel holding copies of its sub-items and item cells.
  explicit CKitRibbonPanelMenuBar(CKitRibbonPaletteButton* pPalette);
  ~CKitRibbonPanelMenuBar() override;

  // ---- The popup menu bar's operations ----
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void DoPaint(CDC* pDC) override;
  CSize CalcSize(BOOL bVertDock) override;
  void AdjustLocations() override;
  BOOL OnKey(UINT nChar) override;
  void CloseDelayedSubMenu() override;
  void RestoreDelayedSubMenu() override;
  BOOL HasRibbonPanel() const override { return TRUE; }
  BOOL IsRibbonPanelArea(CPoint point) const override;
  BOOL IsRibbonPanelMenuMode() const override { return m_bIsMenuMode; }

  // ---- Operations of its own ----
  virtual void OnClickButton(CKitBaseRibbonElement* pElement, CPoint point);
  virtual void OnChangeHighlight(CKitBaseRibbonElement* pElement);
  virtual void OnDrawMenuBorder(CDC* pDC);

  CKitRibbonBar* GetRibbonBar() const;
  CKitRibbonButton* GetDroppedDownButton() const;
  // The content's element under a client point; null for none.
  CKitBaseRibbonElement* HitTestElement(CPoint point) const;
  int HitTestIndex(CPoint point) const;
  void SetPreferredSize(int nWidth, int nHeight);
  // Fills the panel with copies of the elements, in their order (a floaty's creator fills its
  // empty panel so, in toolbar mode).
  void FillFromElements(CKitRibbonBar* pBar, const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                        BOOL bIsToolbarMode);
  // The bar of the ribbon popup that opened this one; null for none.
  CKitRibbonPanelMenuBar* FindParentPanelMenuBar() const;
  void PopTooltip();
  void OnPanelHighlight(BOOL bHighlighted);
  CKitBaseRibbonElement* FindByOriginal(CKitBaseRibbonElement* pOriginal) const;
  // The scroll bar's input of a gallery popup.
  void OnGalleryScroll(UINT nSBCode, UINT nPos);
  // The wheel: whole steps of 120 scroll rows.
  void OnWheel(short zDelta);

  CKitRibbonPanel* GetPanel() const { return m_pPanel; }
  CKitRibbonCategory* GetCategory() const { return m_pCategory; }
  CKitRibbonButton* GetSubMenuToOpen() const { return m_pDelayedButton; }
  CKitRibbonButton* GetSubMenuToClose() const { return m_pDelayedCloseButton; }
  CPoint GetCreationCursorPos() const { return m_ptStartMenu; }

  // Fields in declaration order; creators set the mode fields before the window is made.
  CKitRibbonPanel* m_pPanel = nullptr;
  CKitRibbonCategory* m_pCategory = nullptr;
  BOOL m_bTracked = FALSE;
  CKitRibbonPanel* m_pPanelOrigin = nullptr;
  CKitRibbonBar* m_pRibbonBar = nullptr;
  BOOL m_bSimpleMode = FALSE;
  BOOL m_bIsMenuMode = FALSE;
  BOOL m_bIsDefaultMenuLook = FALSE;
  int m_nPreferredWidth = 0;
  int m_nPreferredHeight = 0;
  CKitRibbonButton* m_pDelayedCloseButton = nullptr;
  CKitRibbonButton* m_pDelayedButton = nullptr;
  CKitBaseRibbonElement* m_pPressed = nullptr;
  CKitScrollBar m_wndScrollBarVert;
  CSize m_sizeCategory{0, 0};
  BOOL m_bIsQATPopup = FALSE;
  BOOL m_bCustomizeMenu = TRUE;
  BOOL m_bIsFloaty = FALSE;
  BOOL m_bHasKeyTips = FALSE;
  BOOL m_bSetKeyTips = FALSE;
  BOOL m_bAutoCommandTimer = FALSE;
  CRect m_rectAutoCommand;
  CPoint m_ptStartMenu{-1, -1};

  // Timers.
  static constexpr UINT_PTR kTimerOpenSubMenu = 1;
  static constexpr UINT_PTR kTimerCloseSubMenu = 2;
  static constexpr UINT_PTR kTimerAutoRepeat = 3;
  static constexpr UINT_PTR kTimerAccessibility = 20;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  int OnCreateBar(LPCREATESTRUCT lpCreateStruct);
  void OnDestroyBar();
  void OnMouseMoveBar(UINT nFlags, CPoint point);
  void OnMouseLeaveBar();
  void OnLButtonDownBar(UINT nFlags, CPoint point);
  void OnLButtonUpBar(UINT nFlags, CPoint point);
  void OnLButtonDblClkBar(UINT nFlags, CPoint point);
  void OnTimerBar(UINT_PTR nIDEvent);
  void OnContextMenuBar(CPoint ptScreen);
  LRESULT OnNeedToolTipText(NMHDR* pNMH);
  void StopAutoRepeat();
  // Shows the content's key tips when the popup opened in key-tip mode.
  void StartKeyTips();
  static UINT StartKeyTipsMessage();
  void CreateToolTip();
  void CommonInit();

  // The content's element with an open drop-down.
  CKitBaseRibbonElement* GetContentDroppedDown() const;
  CKitPopupMenu* GetOwnPopup() const;

  // Process-wide string buffer of tooltip texts.
  static CString s_strToolTip;
  // The last element index an accessibility event was raised for.
  int m_nAccIndex = -1;
  // A key is being handled: highlight changes come from the keyboard.
  BOOL m_bInKey = FALSE;
};
