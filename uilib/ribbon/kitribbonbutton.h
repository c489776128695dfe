// The ribbon's push button and the base of every clickable ribbon item: a label, a small and a
// large image (from its own icons, its buttons group or its category's image lists), an
// optional drop-down (a menu handle or owned sub-items) and an optional split into a command
// part and an arrow part. It computes its three sizes, splits a long label over two lines under
// a large image and draws itself through the visual manager.
#pragma once

#include "platform/core/coll_array.h"
#include "uilib/ribbon/kitbaseribbonelement.h"

class CKitRibbonButton : public CKitBaseRibbonElement {
  DECLARE_DYNCREATE(CKitRibbonButton)

 public:
  CKitRibbonButton();
  CKitRibbonButton(UINT nID, LPCSTR lpszText, int nSmallImageIndex = -1, int nLargeImageIndex = -1,
                   BOOL bAlwaysShowDescription = FALSE);
  // An image of the button's own (32 x 32, or 16 x 16 without a small one); the button
  // destroys it with itself when bAutoDestroyIcon is set.
  CKitRibbonButton(UINT nID, LPCSTR lpszText, HICON hIcon, BOOL bAlwaysShowDescription = FALSE,
                   HICON hIconSmall = nullptr, BOOL bAutoDestroyIcon = FALSE, BOOL bAlphaBlendIcon = FALSE);
  ~CKitRibbonButton() override;

  // ---- Overrides of the element ----
  void SetText(LPCSTR lpszText) override;
  CString GetToolTipText() const override;
  void SetDescription(LPCSTR lpszText) override;
  BOOL IsAlwaysLarge() const override;
  CSize GetRegularSize(CDC* pDC) override;
  CSize GetCompactSize(CDC* pDC) override;
  CSize GetIntermediateSize(CDC* pDC) override;
  BOOL HasLargeMode() const override { return GetImageSize(FALSE) != CSize(0, 0); }
  BOOL HasIntermediateMode() const override { return !m_strText.IsEmpty(); }
  BOOL HasCompactMode() const override { return GetImageSize(TRUE) != CSize(0, 0); }
  CSize GetImageSize(BOOL bSmall) const override;
  void DrawImage(CDC* pDC, BOOL bSmall, CRect rectImage) override;
  void OnAfterChangeRect(CDC* pDC) override;
  void SetParentRibbonBar(CKitRibbonBar* pBar) override;
  BOOL HasMenu() const override { return m_hMenu != nullptr || m_arSubItems.GetSize() > 0; }
  void OnShowPopupMenu() override;
  void SetParentCategory(CKitRibbonCategory* pCategory) override;
  void CopyFrom(const CKitBaseRibbonElement& src) override;
  void SetOriginal(CKitBaseRibbonElement* pOriginal) override;
  int AddToListBox(CListBox* pList, BOOL bDeep) override;
  void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                    BOOL bHighlighted) override;
  void OnDraw(CDC* pDC) override;
  void OnCalcTextSize(CDC* pDC) override;
  void CleanUpSizes() override;
  BOOL CanBeStretched() override { return GetImageSize(TRUE) != CSize(0, 0); }
  void ClosePopupMenu() override;
  CKitBaseRibbonElement* FindByID(UINT uiCmdID) override;
  CKitBaseRibbonElement* FindByData(DWORD_PTR dwData) override;
  BOOL OnKey(BOOL bIsMenuKey) override;
  CRect GetKeyTipRect(CDC* pDC, BOOL bIsMenu) override;
  void GetElementsByID(UINT uiCmdID, CObList& lstElements) override;
  void GetElements(CObList& lstElements) override;
  void OnLButtonDown(CPoint point) override;
  void OnLButtonUp(CPoint point) override;
  void OnMouseMove(CPoint point) override;

  // ---- Operations the button adds ----
  virtual BOOL IsDefaultPanelButton() const { return FALSE; }
  virtual BOOL IsMainButton() const { return FALSE; }
  virtual BOOL IsCommandAreaHighlighted() const { return m_bIsCommandHighlighted && m_bIsHighlighted; }
  virtual BOOL IsMenuAreaHighlighted() const { return m_bIsMenuHighlighted && m_bIsHighlighted; }
  virtual BOOL HasEditBox() const { return m_bIsEditStyle; }
  // Draws a text in the colour (-1: the current one), on glass through the visual manager;
  // answers the text's height.
  virtual int DoDrawText(CDC* pDC, const CString& strText, CRect rectText, UINT uiDTFlags,
                         COLORREF clrText = (COLORREF)-1);
  virtual void OnClick(CPoint point);
  virtual BOOL IsAvailable() const { return TRUE; }
  virtual BOOL CanUseDefaultMenuLook() const { return TRUE; }
  virtual COLORREF OnFillBackground(CDC* pDC);
  virtual void OnDrawBorder(CDC* pDC);
  virtual int GetHorzMargin() const { return m_szMargin.cx; }
  virtual void SetMargin(const CSize& sizeMargin) { m_szMargin = sizeMargin; }

  // ---- Look queries ----
  BOOL IsMenuMode() override { return GetOwnerBarState(); }
  CRect GetMenuRect() override { return m_rectMenu; }
  void DrawImage(CDC* pDC, CRect rectImage) override { DrawImage(pDC, !m_bIsLargeImage, rectImage); }

  // ---- Sub-items and menus ----
  // The button owns the item from then on; nIndex -1 appends.
  void AddSubItem(CKitBaseRibbonElement* pSubItem, int nIndex = -1);
  void RemoveAllSubItems();
  int GetSubItemCount() const { return (int)m_arSubItems.GetSize(); }
  CKitBaseRibbonElement* GetSubItem(int nIndex) const { return m_arSubItems[nIndex]; }
  void SetMenu(HMENU hMenu, BOOL bIsDefaultCommand = FALSE, BOOL bRightAlign = FALSE);
  HMENU GetMenu() const { return m_hMenu; }
  void SetSplitButton(BOOL bSplit) { m_bIsDefaultCommand = bSplit; }
  // The button lists the MDI frame's child windows as its sub-items.
  void SetWindowsListMenu(BOOL bSet = TRUE) { m_bIsWindowsMenu = bSet; }
  // Rebuilds the window-list rows from the MDI client's children.
  void FillWindowsMenu();

  // Extra width for the border between members of a buttons group: 0 without a group.
  int GetGroupBorderWidth() const;
  // The border width for a group of nMembers, the button at position nPosition (1 to 4).
  static int GroupBorderWidth(int nMembers, int nPosition);
  // Measures (bCalcOnly) or draws the two-line label under a large image.
  CSize DrawBottomText(CDC* pDC, BOOL bCalcOnly);
  // TRUE when the button is shown in a popup whose panel is in menu mode.
  BOOL GetOwnerBarState() const;
  // The panel that shows the button: its panel on the ribbon, or the panel of the popup that
  // shows the copy; null for none.
  CKitRibbonPanel* GetShowingPanel() const;

  // The image indexes in the category's (or the group's) lists.
  int GetImageIndex(BOOL bLargeImage) const { return bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex; }
  void SetImageIndex(int nIndex, BOOL bLargeImage);
  const CSize& GetTextSize() const { return m_sizeTextRight; }
  const CSize& GetTwoLineTextSize() const { return m_sizeTextBottom; }
  int GetTextSplitPos() const { return m_nWrapIndex; }
  const CRect& GetCommandRect() const { return m_rectCommand; }
  BOOL IsMenuRectBelow() const { return m_bMenuOnBottom; }
  BOOL IsLargeLayout() const { return m_bIsLargeImage; }
  const CSize& GetMargin() const { return m_szMargin; }
  HICON GetIcon() override { return m_hIcon; }
  void SetAlwaysShowDescription(BOOL bSet) { m_bAlwaysShowDescription = bSet; }

  // Fields in declaration order.
  CSize m_sizeTextRight{0, 0};
  CSize m_sizeTextBottom{0, 0};
  int m_nSmallImageIndex = -1;
  int m_nLargeImageIndex = -1;
  HMENU m_hMenu = nullptr;
  BOOL m_bRightAlignMenu = FALSE;
  BOOL m_bIsDefaultCommand = TRUE;
  int m_nMenuArrowMargin = 2;
  BOOL m_bAutodestroyMenu = FALSE;
  CSize m_szMargin{3, 3};
  CRect m_rectMenu;
  CRect m_rectCommand;
  BOOL m_bMenuOnBottom = FALSE;
  BOOL m_bIsMenuHighlighted = FALSE;
  BOOL m_bIsCommandHighlighted = FALSE;
  HICON m_hIcon = nullptr;
  HICON m_hIconSmall = nullptr;
  BOOL m_bAutoDestroyIcon = FALSE;
  BOOL m_bAlphaBlendIcon = FALSE;
  BOOL m_bIsEditStyle = FALSE;
  BOOL m_bDontHighlightDroppedDown = FALSE;
  BOOL m_bAlwaysShowDescription = FALSE;
  BOOL m_bIsLargeImage = FALSE;
  BOOL m_bDontShowSubItemsInListBox = FALSE;
  BOOL m_bIsWindowsMenu = FALSE;
  int m_nWindowsMenuItems = 0;
  CArray<int, int> m_arWordIndexes;
  int m_nWrapIndex = -1;
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arSubItems;

 protected:
  // The button this one draws its images through: its original when it is a copy.
  const CKitRibbonButton* ImageSource() const;
  // The arrow glyph of the button's drop-down in rect, white one pixel lower, then in colour.
  void DrawArrow(CDC* pDC, const CRect& rectArrow, BOOL bDisabled);
  // The classic menu row drawn by a temporary toolbar menu button.
  void DrawDefaultMenuRow(CDC* pDC);
  // Sets the classic menu look of a sub-item from the library's ribbon-menu option.
  void UpdateSubItemMenuLook(CKitBaseRibbonElement* pSubItem) const;
  void ReleaseOwned();
  // The label as measured and drawn: mnemonics stripped unless this is a collapsed-panel button.
  CString DisplayText(const CString& strText) const;
};

// The library's ribbon-menu option: when it is off, sub-items without a large image are drawn
// as classic menu rows.
extern BOOL g_bKitRibbonMenuLook;
