// A titled group of ribbon elements on a category. The panel owns its elements, offers its
// category a list of widths (the widest layout first, the collapsed width last), lays its
// elements out in the rectangle the category gives it (in columns that shrink their elements
// step by step, or in rows beside a strip of large elements), draws itself with its caption
// and launch button, and passes mouse and keyboard input to its elements. Given only its
// narrowest width it collapses into its collapsed-panel button.
//
// The same object is the content of the ribbon's popups: a vertical menu list (MenuMode) and
// the frame of a gallery popup (PaletteButton set); those two layouts belong to
// CKitRibbonPanelPopupLayout.
#pragma once

#include <map>

#include "platform/core/coll_array.h"
#include "platform/core/coll_list.h"
#include "platform/core/object.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/ribbon/kitribbondefaultpanelbutton.h"
#include "uilib/ribbon/kitribbonlaunchbutton.h"

class CCmdTarget;
class CCmdUI;
class CKitPopupMenu;
class CKitPopupMenuBar;
class CKitRibbonBar;
class CKitRibbonCategory;
class CKitRibbonPaletteButton;
struct AFX_CMDHANDLERINFO;

class CKitRibbonPanel : public CObject, public CKitLookRibbonPanel {
  DECLARE_DYNCREATE(CKitRibbonPanel)
  friend class CKitRibbonPanelPopupLayout;

 public:
  // A name with a line break gives the part after it to the collapsed-panel button as its
  // key-tip keys. The icon stays the caller's; the collapsed-panel button draws it.
  explicit CKitRibbonPanel(LPCSTR lpszName = nullptr, HICON hIcon = nullptr);
  // The frame of a gallery's popup.
  explicit CKitRibbonPanel(CKitRibbonPaletteButton* pPaletteButton);
  ~CKitRibbonPanel() override;

  // ---- Virtual operations ----
  virtual void CopyFrom(CKitRibbonPanel& src);
  virtual BOOL IsMainPanel() const { return FALSE; }
  // The element under a point; on the caption strip the collapsed-panel button when asked.
  virtual CKitBaseRibbonElement* HitTest(CPoint point, BOOL bCheckPanelCaption = FALSE);
  virtual int HitTestIndex(CPoint point) const;
  virtual int GetIndex(CKitBaseRibbonElement* pElem) const;
  virtual BOOL QueryFlag(int /*nValue*/) const { return FALSE; }
  // Fills the width list by trial layouts at the given height.
  virtual void RecalcWidths(CDC* pDC, int nHeight);
  virtual void Add(CKitBaseRibbonElement* pElem);
  virtual void AddSeparator();
  // Index -1 is the end; an index outside 0..count takes nothing and returns FALSE.
  virtual BOOL Insert(CKitBaseRibbonElement* pElem, int nIndex);
  virtual BOOL InsertSeparator(int nIndex);
  virtual BOOL OnKey(UINT nChar);
  virtual int GetHeight(CDC* pDC);
  virtual BOOL PrefersRowLayout() const { return FALSE; }
  virtual void OnDraw(CDC* pDC);
  virtual void Reposition(CDC* pDC, const CRect& rect);
  virtual void RepositionMenu(CDC* pDC, const CRect& rect);
  virtual void RepositionPalette(CDC* pDC, const CRect& rect);
  virtual void OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
  virtual void OnAfterChangeRect(CDC* pDC);
  virtual void ShowElements(BOOL bShow = TRUE);
  virtual void RedrawElement(CKitBaseRibbonElement* pElem);
  virtual void OnDrawMenuBorder(CDC* /*pDC*/, CKitPopupMenuBar* /*pMenuBar*/) {}
  virtual void OnRTLChanged(BOOL bIsRTL);
  virtual void Highlight(BOOL bHighlight, CPoint point);
  virtual CKitBaseRibbonElement* OnLButtonDown(CPoint point);
  virtual void OnLButtonUp(CPoint point);

  // ---- Elements and searches ----
  int GetCount() const { return (int)m_arElements.GetSize(); }
  CKitBaseRibbonElement* GetElement(int nIndex) const;
  void RemoveAll();
  BOOL IsCollapsed() const { return !m_btnDefault.m_rect.IsRectEmpty(); }
  CWnd* GetParentWnd() const;
  CKitBaseRibbonElement* GetHighlighted() const { return m_pHighlightedElement; }
  // The element that opened the popup showing this panel; null on the ribbon.
  CKitBaseRibbonElement* GetParentButton() const;
  void ResetHighlight();
  CKitBaseRibbonElement* FindByID(UINT uiCmdID);
  BOOL HasElement(const CKitBaseRibbonElement* pElem);
  void GetElements(CObList& lstElements);
  void GetElementsByID(UINT uiCmdID, CObList& lstElements);
  CKitBaseRibbonElement* GetPressed();
  CKitBaseRibbonElement* GetDroppedDown();
  CKitBaseRibbonElement* GetFirstTabStop() const;
  CKitBaseRibbonElement* GetLastTabStop() const;
  // Forgets the widths and every element's sizes; the next layout measures again.
  void CleanUpSizes();
  CSize GetCaptionSize(CDC* pDC) const;
  // The collapse: only the collapsed-panel button keeps a rectangle.
  void ShowDefaultButton(CDC* pDC);
  // Drops a copy of the panel down under pButton (the collapsed-panel button when null),
  // computing the widths first when they were never computed; null when no popup opened.
  CKitPopupMenu* ShowPopup(CKitRibbonDefaultPanelButton* pButton = nullptr);
  void SetScrollOffset(int nScrollOffset);
  CSize GetPaletteMenuSize();
  void DrawPaletteMenu(CDC* pDC);

  // ---- Look queries ----
  CKitLookRibbonElement* GetLaunchButton() override { return &m_btnLaunch; }

  // ---- Plain accessors ----
  const CString& GetName() const { return m_strName; }
  const CRect& GetRect() const { return m_rect; }
  const CRect& GetCaptionRect() const { return m_rectCaption; }
  CKitRibbonCategory* GetParentCategory() const { return m_pParentCategory; }
  void SetParentCategory(CKitRibbonCategory* pCategory);
  CKitRibbonDefaultPanelButton& GetDefaultButton() { return m_btnDefault; }
  CKitRibbonLaunchButton& GetLaunchButtonElement() { return m_btnLaunch; }
  CKitRibbonPaletteButton* GetPaletteButton() const { return m_pPaletteButton; }
  BOOL IsHighlighted() const { return m_bHighlighted; }
  BOOL IsAlignByColumns() const { return m_bAlignByColumns; }
  int GetWidthCount() const { return (int)m_arWidths.GetSize(); }
  // The width at nIndex; an index outside the list is a programming error.
  int GetWidth(int nIndex) const;

  // Fields in declaration order; the category, the popups and the host set them.
  CString m_strName;
  CRect m_rect;
  DWORD m_dwData = 0;
  CKitRibbonCategory* m_pParentCategory = nullptr;
  CKitPopupMenuBar* m_pParentMenuBar = nullptr;
  CArray<int, int> m_arWidths;
  // Row layout: content width + XMargin -> the trial width that produced that layout.
  std::map<int, int> m_mapRowLayoutWidths;
  int m_nCurrentWidthIndex = 0;
  int m_nContentWidth = 0;
  int m_nRowCount = 0;
  int m_nXMargin = 4;
  int m_nYMargin = 2;
  CKitRibbonDefaultPanelButton m_btnDefault;
  CKitRibbonLaunchButton m_btnLaunch;
  BOOL m_bShowCaption = FALSE;
  BOOL m_bForceCollapse = FALSE;
  BOOL m_bHighlighted = FALSE;
  BOOL m_bCalculatingWidths = FALSE;
  CKitBaseRibbonElement* m_pHighlightedElement = nullptr;
  BOOL m_bAlignByColumns = TRUE;
  BOOL m_bCenterColumnVert = FALSE;
  BOOL m_bMenuMode = FALSE;
  BOOL m_bMenuItemLook = FALSE;
  BOOL m_bToolbarMode = FALSE;
  BOOL m_bSingleRowMode = FALSE;
  BOOL m_bWrapNavigation = TRUE;
  BOOL m_bWrapNavigationAllowed = TRUE;
  CRect m_rectCaption;
  BOOL m_bJustifyColumns = FALSE;
  CKitRibbonPaletteButton* m_pPaletteButton = nullptr;
  CRect m_rectTopMenu;
  CRect m_rectBottomMenu;
  CWnd* m_pScrollBar = nullptr;
  int m_nScrollOffset = 0;
  BOOL m_bFixedPopupSize = FALSE;
  BOOL m_bScrollNeeded = FALSE;
  BOOL m_bClippedToRight = FALSE;
  BOOL m_bKeepRowOrder = FALSE;
  CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*> m_arElements;

 protected:
  void CommonInit(LPCSTR lpszName, HICON hIcon);
  // The two ribbon layouts; FALSE when the panel has to collapse.
  BOOL RepositionColumns(CDC* pDC, const CRect& rect, int nAvailHeight, int nAvailWidth);
  BOOL ReduceColumns(CDC* pDC, const std::map<int, int>& mapColumnCounts);
  BOOL RepositionRows(CDC* pDC, const CRect& rect, int nAvailHeight, int nAvailWidth, int nCaptionHeight);
  void BalanceRows(CArray<int, int>& arRowWidths);
  void FinishLayout(CDC* pDC, int nDefaultWidth, const CSize& sizeCaption);
  // The next tab stop from pFrom along the key's axis, wrapping when allowed; null for none.
  CKitBaseRibbonElement* ScanForTabStop(CKitBaseRibbonElement* pFrom, UINT nChar, BOOL bWrap);
  CKitBaseRibbonElement* ScanFrom(CPoint ptStart, UINT nChar, CKitBaseRibbonElement* pFrom);
  // The ribbon bar of the popup this panel is in, while it shows this panel's key tips.
  CKitRibbonBar* KeyTipBarOwnedHere() const;
};
