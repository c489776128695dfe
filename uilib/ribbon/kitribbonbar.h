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
class CKitBaseRibbonElement;
class CKitRibbonCategory;
class CKitRibbonTab;
class CToolTipCtrl;

class CKitRibbonButtonsGroup;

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
  CKitRibbonCategory* GetMainCategory() const { return m_pMainCategory; }
  CKitBaseRibbonElement* GetMainButton() const { return m_pMainButton; }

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
};
