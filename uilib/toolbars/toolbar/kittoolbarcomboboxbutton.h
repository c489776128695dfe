// CKitToolbarComboBoxButton: a combo box on a toolbar. The button owns a real combo box control
// (and, for an editable style, a CKitComboEdit) made as children of the bar while the button
// sits on one; the control stays hidden and the button paints a flat box, its drop button and
// the current text through the look, shows its edit over the box and drops the control's list
// on a click. The items (texts and 32-bit data), the selection and the current text belong to
// the button, so they survive moving, copying, customizing and archiving, and every combo
// button of one command shows the same selection and text.
//
// Archive (after the button's fields, little-endian): i32 width, u32 combo style, i32 selected
// item, the current text, i32 drop-down height, u32 edit menu id (with the menu hash, or from
// data version 6.41 on), the item texts as a string list, one u32 data value per item.
#pragma once

#include <vector>

#include "platform/controls/controls.h"
#include "platform/controls/ctlwrap.h"
#include "platform/core/collections.h"
#include "uilib/commands/kittoolbarbutton.h"

class CKitComboEdit;

class CKitToolbarComboBoxButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitToolbarComboBoxButton)
 public:
  CKitToolbarComboBoxButton();
  // dwStyle: the CBS_* style of the control; iWidth 0 gives 150 pixels.
  CKitToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
  ~CKitToolbarComboBoxButton() override;

  // ---- Items ----
  // The index of the item with the text (the existing one when the text, in any case, is an
  // item already).
  virtual int AddItem(LPCSTR lpszItem, DWORD_PTR dwData = 0);
  // As AddItem, a new text going before the first item that sorts after it.
  virtual int AddSortedItem(LPCSTR lpszItem, DWORD_PTR dwData = 0);
  void RemoveAllItems();
  int GetCount() const { return (int)m_lstItems.size(); }
  // -1: the selected item; null (0) for no such item.
  LPCSTR GetItem(int iIndex = -1) const;
  DWORD_PTR GetItemData(int iIndex = -1) const;
  // Index of the item with the text, in any case; -1 for none.
  int FindItem(LPCSTR lpszText) const;

  // ---- Selection and text ----
  BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
  BOOL SelectItemByData(DWORD_PTR dwData);
  BOOL SelectItemText(LPCSTR lpszText);
  void SetText(LPCSTR lpszText);
  LPCSTR GetText() const { return m_strEdit; }
  int GetCurSel() const { return m_iSelIndex; }
  void SetDropDownHeight(int nHeight);
  void SetHot(BOOL bHot);
  int GetWidth() const { return m_iWidth; }
  DWORD GetComboStyle() const { return m_dwStyle; }
  UINT m_uiMenuResID = 0;  // the edit's context menu (first submenu of this resource); 0 none

  // ---- Controls ----
  CComboBox* GetComboBox() const { return m_pWndCombo; }
  virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
  virtual CKitComboEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
  virtual CEdit* GetEditCtrl();
  // Whether the edit control has the keyboard focus.
  BOOL IsEditFocused() const;

  // ---- Hooks of derived kinds ----
  virtual void DuplicateData() {}
  virtual void ClearData() {}
  // Sort order of texts (case-sensitive).
  virtual int Compare(LPCSTR lpszItem1, LPCSTR lpszItem2);
  // Text an empty, unfocused edit shows in gray (none here).
  virtual CString GetPrompt() const { return CString(); }

  // The first combo button of any toolbar with the command (with bIsFocus: the first that has
  // the focus); null for none.
  static CKitToolbarComboBoxButton* GetByCmd(UINT uiCmd, BOOL bIsFocus = FALSE);
  // Every combo button of any toolbar with the command, in the toolbars' order.
  static int GetAllByCmd(UINT uiCmd, CObList& listButtons);

  // ---- Button overrides ----
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  BOOL ExportToMenuButton(CKitToolbarButton& menuButton) const override;
  void OnMove() override;
  void OnSize(int iSize) override;
  HWND GetHwnd() override;
  BOOL CanBeStretched() const override { return TRUE; }
  BOOL NotifyCommand(int iNotifyCode) override;
  void OnAddToCustomizePage() override;
  HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
  void OnGlobalFontsChanged() override;
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
  void OnShow(BOOL bShow) override;
  void SetStyle(UINT nStyle) override;
  void EnableWindow(BOOL bEnable = TRUE) override;
  BOOL IsWindowVisible() override;
  BOOL IsOwnerOf(HWND hwnd) override;
  BOOL HasFocus() const override;
  BOOL OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CWnd* pToolTip, CString& strTipText) override;

 protected:
  void Initialize();
  void DestroyControls();
  void AdjustRect();
  // The control's selection field in the bar's client coordinates.
  CRect FieldRect() const;
  void SetEditText(const CString& str);
  void InvalidateBox();
  // The items and data read back from the control (a derived kind may fill it itself).
  void RebuildListsFromControl();
  BOOL IsDisabledNow() const;

  DWORD m_dwStyle = 0x50200403;
  CComboBox* m_pWndCombo = nullptr;
  CKitComboEdit* m_pWndEdit = nullptr;
  std::vector<CString> m_lstItems;
  std::vector<DWORD_PTR> m_lstItemData;
  int m_iWidth = 150;
  int m_iSelIndex = -1;
  CString m_strEdit;
  CRect m_rectCombo;
  CRect m_rectButton;
  int m_nDropDownHeight = 150;
  BOOL m_bIsHotEdit = FALSE;
  int m_nLabelHeight = 0;

  friend class CKitComboEdit;
};
