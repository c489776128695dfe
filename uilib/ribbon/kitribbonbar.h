// The ribbon bar: the control bar that hosts the ribbon's categories, the application button,
// the tab row and the quick access toolbar. It is built in code (its class record has no create
// function) as a child of its frame and keeps the state the ribbon's members read and write:
// the categories and the active one, the main button and its category, the print-preview
// category, the highlighted and pressed items, the state word, its tooltip, its font and frame.
//
// The bar lays out a tab row (one tab per visible category, as wide as its name), the active
// category below it at the category's panel height and a quick access toolbar row below that;
// it paints tabs and category through the visual manager and routes the mouse to the tabs and
// the category. A double click on the active tab minimises or restores the ribbon.
//
// The bar also places items it is given directly (AddElement): it owns them, draws them in its
// font, tracks the mouse over them (highlight, press, click), and shows their tooltips.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/docking/kitcontrolbar.h"

class CFont;
class CFrameWnd;
class CKitBaseRibbonElement;
class CKitRibbonCategory;
class CKitRibbonKeyTip;
class CKitRibbonPanel;
class CKitRibbonPanelMenuBar;
class CKitRibbonTab;
class CObList;
class CToolTipCtrl;

class CKitRibbonButtonsGroup;
class CKitRibbonFloaty;
class CKitRibbonQuickAccessToolbar;

class CKitRibbonBar : public CKitControlBar {
  DECLARE_DYNAMIC(CKitRibbonBar)

 public:
  // The state word's bits: the ribbon is minimised (only tabs shown); keyboard activation and
  // key tips are off.
  static constexpr DWORD kStateMinimized = 1;
  static constexpr DWORD kStateNoKeyTips = 2;
  // The tooltip kind of the ribbon's windows.
  static constexpr UINT kToolTipKind = 512;

  CKitRibbonBar();
  ~CKitRibbonBar() override;

  // A child bar of pParentWnd at rect.
  BOOL CreateBar(CWnd* pParentWnd, const CRect& rect, UINT nID = 0xE803);

  // ---- Categories ----
  // The bar owns the category; the first one added becomes the active one.
  CKitRibbonCategory* AddCategory(LPCSTR lpszName, UINT uiSmallImagesResID = 0, UINT uiLargeImagesResID = 0,
                                  CSize sizeSmallImage = CSize(16, 16), CSize sizeLargeImage = CSize(32, 32));
  int GetCategoryCount() const { return (int)m_arCategories.GetSize(); }
  CKitRibbonCategory* GetCategory(int nIndex) const;
  CKitRibbonCategory* GetActiveCategory() const { return m_pActiveCategory; }
  // The category becomes the active one and is laid out; FALSE for a category of another bar.
  // bForceRestore has no effect of its own here.
  BOOL SetActiveCategory(CKitRibbonCategory* pCategory, BOOL bForceRestore = FALSE);

  // ---- Layout ----
  // Lays out the tab row, the active category and the quick access toolbar row.
  void RecalcLayout() override;
  // The active category's panel height in the bar's font; 0 without categories.
  int GetPanelHeight();
  CRect GetCategoryRect() const { return m_rectCategory; }
  CRect GetTabRowRect() const { return m_rectTabs; }
  CRect GetQuickAccessToolbarRect() const { return m_rectQAT; }
  // The height the tab row, the category and the quick access toolbar row take together.
  int GetRibbonHeight();
  // The quick access toolbar sits in the frame's caption row only with both flags set.
  BOOL IsQuickAccessToolbarOnTop() const { return m_bQuickAccessToolbarOnTop && m_bReplaceFrameCaption; }
  // Buttons of a group on this bar keep their group borders.
  virtual BOOL QueryButtonsGroup(CKitRibbonButtonsGroup* /*pGroup*/) { return TRUE; }
  // The key-tip level, -1 while the bar shows no key tips.
  int GetKeyTipLevel() const { return m_nKeyTipLevel; }
  // Hides the bar's tooltip.
  void PopToolTip();

  // ---- Key tips ----
  // Alt and F10 from the frame's pre-translation; TRUE when the key was used (key flags: the
  // message's lParam).
  virtual BOOL OnSysKeyDown(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam);
  virtual BOOL OnSysKeyUp(CFrameWnd* pFrameWnd, WPARAM wParam, LPARAM lParam);
  // Shows the key tips of a category, a panel, or (null) the top level.
  BOOL ShowKeyTips(CObject* pObject = nullptr, BOOL bSetFocus = FALSE);
  // A typed key (a virtual key: letters and digits) in key-tip mode; TRUE when it was used.
  BOOL ProcessKeyTipKey(UINT nChar);
  // Shows the tips that match the pending first character (all without one).
  void UpdateKeyTips();
  void HideKeyTips();
  void DestroyKeyTips();
  void ExitKeyTipMode(BOOL bSetFocus = TRUE);
  void EnableKeyTips(BOOL bEnable = TRUE) { m_bKeyTips = bEnable; }
  BOOL AreKeyTipsEnabled() const { return m_bKeyTips; }
  int GetKeyTipCount() const { return (int)m_arKeyTips.GetSize(); }
  CKitRibbonKeyTip* GetKeyTip(int nIndex) const;
  // The category or panel whose tips are shown (null at the top level), and where Escape goes.
  CObject* GetKeyTipObject() const { return m_pKeyTipObject; }
  CObject* GetKeyTipBackObject() const { return m_pKeyTipBackObject; }
  UINT GetPendingKeyTipChar() const { return m_nPendingKeyTipChar; }
  // The character a key stands for in key tips.
  virtual UINT TranslateKeyTipChar(UINT nChar);
  // Escape in key-tip mode: a pending first character is dropped; otherwise the tips go back
  // one level (a popup's panel to the category it came from, closing the popup; a category to
  // the top level) and the top level leaves key-tip mode. TRUE while in key-tip mode.
  BOOL KeyTipsBack();

  // ---- Members the frame and the items call ----
  // Ctrl+F1: shows or hides the ribbon's panels.
  void ToggleMinimizeState();
  void ShowCategory(int nIndex, BOOL bShow = TRUE);
  CKitBaseRibbonElement* FindElementByCommand(UINT uiCmdID, BOOL bVisibleOnly = TRUE, BOOL bSkipQAT = FALSE) const;
  void GetElementsByID(UINT uiCmdID, CObList& lstElements);
  // Caption buttons of a maximised MDI child on the tab row.
  void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr);
  void SetActiveMDIChild(CWnd* pWnd);
  BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
  int GetCaptionButtonCount() const { return m_nSystemButtonsNum; }
  // The caption buttons are the last items placed on the bar.
  CKitBaseRibbonElement* GetCaptionButton(int nIndex) const;
  void SetPrintPreviewMode(BOOL bSet = TRUE);
  BOOL IsPrintPreviewMode() const { return m_bPrintPreviewMode; }
  void SetPrintPreviewCategory(CKitRibbonCategory* pCategory) { m_pPrintPreviewCategory = pCategory; }
  CKitRibbonCategory* GetPrintPreviewCategory() const { return m_pPrintPreviewCategory; }
  void EnablePrintPreview(BOOL bEnable = TRUE) { m_bIsPrintPreviewEnabled = bEnable; }
  // The panels the bar was given for print preview.
  CKitRibbonPanel* GetPreviewPanel(int nIndex) const;
  // Ends every interaction: key tips, presses, highlights, the tooltip.
  void CancelInteraction();
  // The bar shows the preview category during print preview: the dock manager leaves it shown.
  BOOL HideInPrintPreview() override { return FALSE; }
  // The frame's idle update: its command handlers set the state of the bar's items (the main
  // category's, the active category's and those placed on the bar).
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  // A right-click on ribbon content in a popup: the bar shows nothing.
  virtual void OnShowRibbonContextMenu(CWnd* pWnd, int x, int y, CKitBaseRibbonElement* pHit);
  // The switches of the popups' tooltips and their descriptions.
  BOOL IsToolTipEnabled() const { return m_bToolTip; }
  BOOL IsToolTipDescrEnabled() const { return m_bToolTipDescr; }
  void EnableToolTips(BOOL bEnable = TRUE, BOOL bEnableDescr = TRUE) {
    m_bToolTip = bEnable;
    m_bToolTipDescr = bEnableDescr;
  }
  // Every live ribbon bar whose frame is pFrame and that is visible; null for none.
  static CKitRibbonBar* FindVisibleBar(CFrameWnd* pFrame);
  CKitRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
  CKitBaseRibbonElement* GetMainButton() const { return m_pMainButton; }

  // ---- Quick access toolbar, floaty and context menus ----
  // The bar's quick access toolbar, made on first use: an item of the bar placed in the row
  // below the ribbon, as wide as its commands ask and the row allows.
  CKitRibbonQuickAccessToolbar* GetQuickAccessToolbar();
  // The toolbar's customisation menu is outside this system: nothing shows, and the customize
  // button does not stay dropped down.
  virtual BOOL ShowQATCustomizeMenu(CWnd* /*pWnd*/, int /*x*/, int /*y*/, CKitBaseRibbonElement* /*pButton*/) {
    return FALSE;
  }
  // Shows a floaty of copies of the elements at a screen point and makes it the current one;
  // with bContextMenuMode it comes with a context menu (no fading). Null when none was made.
  CKitRibbonFloaty* ShowFloaty(const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arElements,
                               CPoint ptScreen, BOOL bContextMenuMode = FALSE);
  // A right-click in a ribbon text box: the bar shows nothing.
  virtual void OnShowEditContextMenu(CWnd* /*pEdit*/, CPoint /*ptScreen*/) {}

  DWORD GetState() const { return m_dwState; }
  void SetState(DWORD dwState) { m_dwState = dwState; }

  // ---- Items placed on the bar ----
  // The bar takes the item, measures it in its font, places it at pt (height nHeight when
  // given, else its own) and lets it react to its rectangle.
  void AddElement(CKitBaseRibbonElement* pElement, CPoint pt, int nHeight = 0);
  // The same for an item whose rectangle the caller chose.
  void AddElement(CKitBaseRibbonElement* pElement, const CRect& rect);
  int GetElementCount() const { return (int)m_arElements.GetSize(); }
  CKitBaseRibbonElement* GetElement(int nIndex) const;
  // The item under a client point, null for none.
  CKitBaseRibbonElement* HitTest(CPoint point) const;
  CKitBaseRibbonElement* GetHighlighted() const { return m_pHighlighted; }
  CKitBaseRibbonElement* GetPressed() const { return m_pPressed; }
  // The item of the bar whose popup menu is open, null for none.
  CKitBaseRibbonElement* GetDroppedDown() const;

  // The font the items are measured and drawn in (the library's regular font unless set).
  CFont* GetFont() const;
  void SetFont(CFont* pFont) { m_pFont = pFont; }
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  // Draws the bar's background and every shown item into pDC.
  void DoPaint(CDC* pDC) override;
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnMouseMoveItems(CPoint point);
  void OnLButtonDownItems(CPoint point);
  void OnLButtonUpItems(CPoint point);
  void OnMouseLeaveItems();
  // The tab row and the category: TRUE when the point was theirs.
  BOOL OnMouseMoveRibbon(CPoint point);
  BOOL OnLButtonDownRibbon(CPoint point);
  BOOL OnLButtonUpRibbon(CPoint point);
  BOOL OnLButtonDblClkRibbon(CPoint point);
  CKitRibbonTab* TabFromPoint(CPoint point) const;
  void UpdateToolTips();
  // The preview set-up: keeps the panels the preview category shows.
  virtual void SetPreviewPanels(CKitRibbonPanel* p1, CKitRibbonPanel* p2, CKitRibbonPanel* p3);
  // A click on a tab while the ribbon is minimised drops the category down.
  void ShowCategoryPopup(CKitRibbonCategory* pCategory);
  // Adds the bar to (or takes it from) the list of live bars.
  void RegisterLiveBar(BOOL bLive);
  // Places the quick access toolbar at the left of its row.
  void PlaceQuickAccessToolbar(CDC* pDC);
  // Places the caption buttons at the right end of the tab row.
  void PlaceCaptionButtons(CDC* pDC);
  // The level Escape went back to, once the popup it closed is gone.
  void ShowKeyTipsBack();
  // Puts every key-tip window of the list on the screen.
  void AddKeyTipsOf(CObject* pObject);
  // The items placed on the bar lose their highlight and press.
  void ClearHighlightAndPress();

  // The state the ribbon's members read and write.
  CKitRibbonCategory* m_pActiveCategory = nullptr;
  CKitRibbonCategory* m_pPrintPreviewSavedCategory = nullptr;
  CArray<CKitRibbonCategory*, CKitRibbonCategory*> m_arCategories;
  CKitBaseRibbonElement* m_pMainButton = nullptr;
  CKitRibbonCategory* m_pMainCategory = nullptr;
  CKitRibbonCategory* m_pPrintPreviewCategory = nullptr;
  BOOL m_bIsPrintPreviewEnabled = TRUE;
  CKitBaseRibbonElement* m_pHighlighted = nullptr;
  CKitBaseRibbonElement* m_pPressed = nullptr;
  DWORD m_dwState = 0;
  CToolTipCtrl* m_pToolTip = nullptr;
  int m_nSystemButtonsNum = 0;
  BOOL m_bMaximizeMode = FALSE;
  BOOL m_bIsTimerOneRunning = FALSE;
  BOOL m_bPrintPreviewMode = FALSE;
  CArray<int, int> m_arVisibleCategoriesSave;
  CFont* m_pFont = nullptr;
  BOOL m_bTracked = FALSE;
  BOOL m_bQuickAccessToolbarOnTop = FALSE;
  BOOL m_bReplaceFrameCaption = FALSE;
  int m_nKeyTipLevel = -1;
  CRect m_rectTabs;
  CRect m_rectCategory;
  CRect m_rectQAT;
  CKitRibbonTab* m_pHighlightedTab = nullptr;
  // The category got the press, so the release goes to it.
  BOOL m_bCategoryPressed = FALSE;
  // The items placed on the bar, owned.
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arElements;
  // Key tips.
  BOOL m_bKeyTips = TRUE;
  CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*> m_arKeyTips;
  CObject* m_pKeyTipObject = nullptr;
  CObject* m_pKeyTipBackObject = nullptr;
  UINT m_nPendingKeyTipChar = 0;
  // Where Escape takes the tips once the closed popup is gone: the panel of the popup (its
  // menu bar's window) or a category of the bar; neither means the top level.
  HWND m_hWndKeyTipsBackMenuBar = nullptr;
  CKitRibbonCategory* m_pKeyTipsBackCategory = nullptr;
  BOOL m_bKeyTipsBackPosted = FALSE;
  // Print preview's panels.
  CKitRibbonPanel* m_arPreviewPanels[3] = {nullptr, nullptr, nullptr};
  BOOL m_bToolTip = TRUE;
  BOOL m_bToolTipDescr = TRUE;
  // The quick access toolbar (also the first of the bar's items), made on first use.
  CKitRibbonQuickAccessToolbar* m_pQAToolbar = nullptr;
  // Set by the bar's own input; cleared when the interaction is cancelled.
  BOOL m_bKeyboardActivated = FALSE;

  // Timer 2: Alt held.
  static constexpr UINT_PTR kTimerAltHeld = 2;
  static constexpr UINT_PTR kTimerOne = 1;
};
