// The base of every item a ribbon shows (buttons, separators, labels, edit boxes, galleries,
// groups, tabs, the quick access toolbar): command id, user data, label and key-tip keys,
// tooltip and description, rectangle, parent links, state flags, size mode and the popup menu
// it dropped down, and the protocol through which panels, categories, popup menu bars and the
// ribbon bar drive their items. Items never position themselves: their container sets `m_rect`
// and calls OnAfterChangeRect. Coordinates are client coordinates of GetParentWnd.
//
// Commands never call the application: they are WM_COMMAND (id, lParam 0) sent or posted to
// the frame that owns the ribbon bar. Drop-downs and list highlights are announced to that
// frame with two registered messages, the element passed as lParam.
#pragma once

#include "platform/app/wnd.h"
#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/object.h"
#include "uilib/base/kitvisualmanager.h"

class CCmdTarget;
class CCmdUI;
class CKitPopupMenu;
class CKitRibbonBar;
class CKitRibbonButton;
class CKitRibbonButtonsGroup;
class CKitRibbonCategory;
class CKitRibbonKeyTip;
class CKitRibbonPanel;
class CKitPopupMenuBar;
class CListBox;
struct AFX_CMDHANDLERINFO;

// Command ids an element may hold but never runs as a ribbon command.
#define KIT_RIBBON_WINDOWLIST_COMMAND 0xFF00u

// "KITM_ON_HIGHLIGHT_RIBBON_LIST_ITEM" and "KITM_ON_BEFORE_SHOW_RIBBON_ITEM_MENU", registered once.
UINT KitRibbonHighlightListItemMessage();
UINT KitRibbonBeforeShowItemMenuMessage();

// Removes single ampersands of a label; "&&" stays as one "&".
CString KitRibbonStripMnemonics(const CString& strText);

class CKitBaseRibbonElement : public CObject, public CKitLookRibbonElement {
  DECLARE_DYNAMIC(CKitBaseRibbonElement)

 public:
  ~CKitBaseRibbonElement() override;

  // ---- Virtual operations, in the order containers rely on ----
  virtual void SetID(UINT nID) { m_nID = nID; }
  virtual void SetText(LPCSTR lpszText);
  virtual void SetKeys(LPCSTR lpszKeys, LPCSTR lpszMenuKeys = nullptr);
  virtual void SetTextBesideImage(BOOL bSet) { m_bTextBesideImage = bSet; }
  virtual CString GetToolTipText() const;
  virtual CString GetDescription() const { return m_strDescription; }
  virtual void SetToolTipText(LPCSTR lpszText) { m_strToolTip = lpszText != nullptr ? lpszText : ""; }
  virtual void SetDescription(LPCSTR lpszText) { m_strDescription = lpszText != nullptr ? lpszText : ""; }
  BOOL IsHighlighted() override { return m_bIsHighlighted; }
  BOOL IsFocused() override { return m_bIsFocused; }
  BOOL IsPressed() override { return m_bIsPressed; }
  BOOL IsDisabled() override { return m_bIsDisabled; }
  BOOL IsChecked() override { return m_bIsChecked; }
  virtual BOOL IsDroppedDown() const { return m_bIsDroppedDown; }
  virtual BOOL IsAlwaysLarge() const { return m_bIsAlwaysLarge; }
  virtual void SetCompactMode(BOOL bCompact = TRUE);
  virtual BOOL CanBeCompacted() const;
  virtual CSize GetSize(CDC* pDC);
  virtual CSize GetRegularSize(CDC* pDC) = 0;
  virtual CSize GetCompactSize(CDC* pDC) { return GetRegularSize(pDC); }
  virtual CSize GetIntermediateSize(CDC* pDC) { return GetRegularSize(pDC); }
  virtual BOOL HasLargeMode() const { return FALSE; }
  virtual BOOL HasIntermediateMode() const { return TRUE; }
  virtual BOOL HasCompactMode() const { return FALSE; }
  virtual BOOL SetInitialMode(BOOL bPreferSmall = FALSE);
  virtual CSize GetImageSize(BOOL /*bSmall*/) const { return CSize(0, 0); }
  virtual BOOL IsSeparator() const { return FALSE; }
  virtual BOOL IsTabStop() const { return TRUE; }
  virtual void DrawImage(CDC* /*pDC*/, BOOL /*bSmall*/, CRect /*rectImage*/) {}
  virtual void OnAfterChangeRect(CDC* pDC);
  virtual void OnShow(BOOL /*bShow*/) {}
  virtual CKitBaseRibbonElement* HitTest(CPoint /*point*/) { return this; }
  virtual CWnd* GetParentWnd() const;
  virtual void SetParentRibbonBar(CKitRibbonBar* pBar) { m_pRibbonBar = pBar; }
  virtual BOOL HasMenu() const { return FALSE; }
  virtual void OnShowPopupMenu();
  virtual BOOL HasValidCommand() const;
  virtual BOOL IsWholeRowHeight() const { return FALSE; }
  virtual UINT GetID() const { return m_nID; }
  virtual BOOL IsAutoRepeatMode(int& /*nDelay*/) const { return FALSE; }
  virtual BOOL OnAutoRepeat() { return FALSE; }
  virtual BOOL StretchToHeight(CDC* pDC, int nHeight);
  virtual BOOL OnDrawMenuImage(CDC* pDC, CRect rect);
  virtual void SetParentCategory(CKitRibbonCategory* pCategory) { m_pParent = pCategory; }
  virtual void CopyFrom(const CKitBaseRibbonElement& src);
  virtual void SetParentMenuBar(CKitPopupMenuBar* pMenuBar) { m_pParentMenu = pMenuBar; }
  virtual void SetOriginal(CKitBaseRibbonElement* pOriginal);
  virtual int AddToListBox(CListBox* pList, BOOL bDeep);
  virtual void OnDrawOnList(CDC* pDC, CString strText, int nTextOffset, CRect rect, BOOL bIsSelected,
                            BOOL bHighlighted);
  virtual void OnDraw(CDC* pDC) = 0;
  virtual void OnCalcTextSize(CDC* /*pDC*/) {}
  virtual void CleanUpSizes() {}
  virtual BOOL CanBeStretched() { return TRUE; }
  virtual BOOL CanReduceSize() const { return FALSE; }
  virtual void ReduceSize() {}
  virtual BOOL CanBeAlignedByColumn() const { return TRUE; }
  virtual void ClosePopupMenu();
  virtual CKitBaseRibbonElement* Find(const CKitBaseRibbonElement* pElement);
  virtual CKitBaseRibbonElement* FindByID(UINT uiCmdID);
  virtual CKitBaseRibbonElement* FindByData(DWORD_PTR dwData);
  virtual CKitBaseRibbonElement* FindByOriginal(CKitBaseRibbonElement* pOriginal);
  virtual void UpdateTooltipInfo();
  // Puts a copy of the item (answering for it as its original) at the end of the menu's items.
  virtual BOOL AddToCustomizeMenu(CKitRibbonButton* pMenu);
  virtual CString GetNotifyText() const { return m_strText; }
  virtual UINT GetNotifyID() { return m_nID; }
  virtual void Redraw();
  virtual void DestroyCtrl() {}
  virtual CKitBaseRibbonElement* GetPressed() { return IsPressed() ? this : nullptr; }
  virtual CKitBaseRibbonElement* GetDroppedDown() { return IsDroppedDown() ? this : nullptr; }
  virtual CKitBaseRibbonElement* GetHighlighted() { return IsHighlighted() ? this : nullptr; }
  virtual CRect GetKeyTipRect(CDC* /*pDC*/, BOOL /*bIsMenu*/) { return CRect(0, 0, 0, 0); }
  // Appends the item's key-tip windows (the main one, and one for the menu keys of an item
  // with a drop-down) to the list, which owns them.
  virtual void AddToKeyList(CArray<CKitRibbonKeyTip*, CKitRibbonKeyTip*>& arKeyTips);
  // The size of the item's key tip in the DC's font; (0, 0) without keys.
  virtual CSize GetKeyTipSize(CDC* pDC);
  // Draws the key tip into rect; FALSE without keys.
  virtual BOOL OnDrawKeyTip(CDC* pDC, const CRect& rect, BOOL bIsMenu);
  virtual BOOL OnKey(BOOL bIsMenuKey);
  virtual BOOL OnProcessMenuKey(UINT /*nChar*/) { return FALSE; }
  virtual void GetElementsByID(UINT uiCmdID, CObList& lstElements);
  virtual void GetElements(CObList& lstElements) { lstElements.AddTail(this); }
  virtual void OnRTLChanged(BOOL /*bIsRTL*/) {}
  virtual BOOL HasNoParentRibbonBar() const { return m_pRibbonBar == nullptr; }
  virtual void OnNotifyParent(int /*nCode*/, int /*nArg*/) {}
  virtual LRESULT NotifyHighlightListItem(int nIndex);
  virtual BOOL IsIconWithoutPalette() const { return FALSE; }
  virtual void OnLButtonDown(CPoint point);
  virtual void OnLButtonUp(CPoint /*point*/) {}
  virtual void OnMouseMove(CPoint /*point*/) {}
  virtual void OnLButtonDblClk(CPoint /*point*/) {}
  virtual void OnHighlight(BOOL /*bHighlight*/) {}
  virtual void OnSetFocus(BOOL /*bSet*/) {}
  virtual void OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  virtual BOOL OnCmdMsg(UINT /*nID*/, int /*nCode*/, void* /*pExtra*/, AFX_CMDHANDLERINFO* /*pHandlerInfo*/) {
    return FALSE;
  }
  virtual BOOL ReplaceByID(UINT /*uiCmdID*/, CKitBaseRibbonElement* /*pElem*/) { return FALSE; }
  virtual void GetItemIDsList(CList<UINT, UINT>& lstItems) const;
  virtual void OnEnable(BOOL /*bEnable*/) {}
  virtual void OnCheck(BOOL /*bCheck*/) {}
  virtual int GetDropDownImageWidth() const;
  virtual BOOL OnProcessKey(UINT /*nChar*/) { return FALSE; }

  // ---- What containers, popup menus and the ribbon bar call ----
  CKitRibbonBar* GetTopLevelRibbonBar() const;
  // The panel of the item's category that holds it; null for none.
  CKitRibbonPanel* GetParentPanel() const;
  // Called by the popup menu with itself when it opens and with null when it closes.
  void SetDroppedDownMenu(CKitPopupMenu* pPopupMenu);
  // Called by the popup menu after it closed itself.
  virtual void OnPopupMenuClosed();
  // Runs the command of the root of the copy chain: WM_COMMAND to the bar's frame.
  BOOL NotifyCommand(BOOL bWithDelay = FALSE);

  // ---- Look queries ----
  CRect GetRect() override { return m_rect; }
  BOOL IsMenuMode() override { return FALSE; }
  BOOL IsQuickAccessMode() override { return m_bQuickAccessMode; }
  CString GetText() override { return m_strText; }

  // ---- Plain accessors ----
  LPCSTR GetLabel() const { return m_strText; }
  const CString& GetKeys() const { return m_strKeys; }
  const CString& GetMenuKeys() const { return m_strMenuKeys; }
  DWORD_PTR GetData() const { return m_dwData; }
  void SetData(DWORD_PTR dwData) { m_dwData = dwData; }
  void SetRect(CRect rect) { m_rect = rect; }
  CKitBaseRibbonElement* GetOriginal() const { return m_pOriginal; }
  CKitRibbonCategory* GetParentCategory() const { return m_pParent; }
  CKitPopupMenuBar* GetParentMenuBar() const { return m_pParentMenu; }
  CKitRibbonBar* GetParentRibbonBar() const { return m_pRibbonBar; }
  CKitPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
  BOOL IsCompactMode() const { return m_bCompactMode; }
  BOOL IsIntermediateMode() const { return m_bIntermediateMode; }
  void SetQuickAccessMode(BOOL bSet) { m_bQuickAccessMode = bSet; }
  void SetAlwaysLarge(BOOL bSet) { m_bIsAlwaysLarge = bSet; }
  void SetDefaultMenuLook(BOOL bSet) { m_bIsDefaultMenuLook = bSet; }
  BOOL IsDefaultMenuLook() const { return m_bIsDefaultMenuLook; }
  void SetTextOffset(int nOffset) { m_nTextOffset = nOffset; }

  // Fields in declaration order; containers, copies and the ribbon's other classes set them.
  int m_nGroupPosition = 0;
  UINT m_nID = 0;
  DWORD_PTR m_dwData = 0;
  CString m_strText;
  CString m_strKeys;
  CString m_strMenuKeys;
  BOOL m_bTextBesideImage = FALSE;
  CRect m_rect;
  CKitRibbonCategory* m_pParent = nullptr;
  CKitRibbonButtonsGroup* m_pParentGroup = nullptr;
  CKitPopupMenuBar* m_pParentMenu = nullptr;  // the ribbon panel menu bar showing a copy
  CKitRibbonBar* m_pRibbonBar = nullptr;
  BOOL m_bCompactMode = FALSE;
  BOOL m_bIntermediateMode = FALSE;
  BOOL m_bFloatyMode = FALSE;  // the panel shows its items as one toolbar row
  BOOL m_bQuickAccessMode = FALSE;
  BOOL m_bIsHighlighted = FALSE;
  BOOL m_bIsFocused = FALSE;
  BOOL m_bIsPressed = FALSE;
  BOOL m_bIsDisabled = FALSE;
  BOOL m_bIsChecked = FALSE;
  BOOL m_bIsRadio = FALSE;
  BOOL m_bIsDroppedDown = FALSE;
  CKitBaseRibbonElement* m_pOriginal = nullptr;
  CString m_strToolTip;
  CString m_strDescription;
  int m_nRow = -1;
  BOOL m_bDontNotify = FALSE;
  CKitPopupMenu* m_pPopupMenu = nullptr;
  int m_nTextOffset = 0;
  BOOL m_bShowGroupBorder = FALSE;
  BOOL m_bIsDefaultMenuLook = FALSE;
  BOOL m_bIsAlwaysLarge = FALSE;
  BOOL m_bDrawDefaultIcon = TRUE;
  BOOL m_bIsOnPaletteTop = FALSE;
  BOOL m_bOnBeforeShowItemMenuIsSent = FALSE;

 protected:
  CKitBaseRibbonElement();
};
