// CKitEditListBase: the UI library's editable list: a caption bar with the control's text and
// a row of small image buttons (new, delete, move up, move down, or buttons of the owner's
// choosing, each with a keyboard shortcut), over a one-column list of text entries edited in
// place. The base holds the caption, the buttons, their keys and the editing rules and
// declares the list operations; CKitEditListBox implements them on a report list view.
// Derived classes react through the hooks (before delete, after add, after rename, after
// move, selection changed, browse).
//
// The shortcut text in a button's tooltip comes from the toolbars' key helper, which installs
// m_pfnAcceleratorText; without it the tooltip shows the text alone.
#pragma once

#include <map>
#include <vector>

#include "platform/controls/ctlwrap.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/base/kitvisualmanager.h"

class CKitButton;

class CKitEditListBase : public CStatic, public CKitLookEditList {
  DECLARE_DYNAMIC(CKitEditListBase)
 public:
  // Standard buttons.
  enum StandardButton { BrowseNew = 1, BrowseDelete = 2, BrowseMoveUp = 4, BrowseMoveDown = 8 };
  // Commands of the standard buttons.
  static constexpr int kCmdNew = -11;
  static constexpr int kCmdDelete = -12;
  static constexpr int kCmdMoveUp = -13;
  static constexpr int kCmdMoveDown = -14;
  // Modifier flags of the button keys (bits 16-23 of a key).
  static constexpr UINT kModShift = 4;
  static constexpr UINT kModCtrl = 8;
  static constexpr UINT kModAlt = 16;

  CKitEditListBase();
  ~CKitEditListBase() override;

  // Creates the control directly (a static control of a dialog is subclassed instead).
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

  BOOL AddStandardButtons(UINT uiBtns = BrowseNew | BrowseDelete | BrowseMoveUp | BrowseMoveDown);
  // A caption button with the bitmap resource, its tooltip and shortcut (virtual key and
  // modifier flags; 0 for none) and its command (0 for none).
  BOOL AddCaptionButton(UINT uiImageId, LPCSTR lpszTooltip = nullptr, WORD wKey = 0, BYTE fVirt = 0, int nCommand = 0);
  void LayoutCaption();
  int GetCaptionButtonCommand(int iButton) const;
  int GetCaptionButtonCount() const { return (int)m_lstButtons.size(); }
  CKitButton* GetCaptionButton(int iButton) const;
  const CRect& GetCaptionRect() const { return m_rectCaption; }
  UINT GetStandardButtons() const { return m_uiStandardBtns; }
  // The in-place edit shows a browse button ("...") that calls OnEntryBrowse.
  void EnableBrowseButton(BOOL bEnable = TRUE) { m_bBrowseButton = bEnable; }
  BOOL HasBrowseButton() const { return m_bBrowseButton; }
  // Buttons look disabled even while the control is enabled.
  void SetGrayDisabledButtons(BOOL bOn = TRUE) { m_bGrayDisabledButtons = bOn; }

  // ---- List operations, in slot order (answers without a list: -1, 0, FALSE, "") ----
  virtual int InsertEntry(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
  virtual BOOL DeleteEntry(int iIndex) = 0;
  virtual int GetEntryCount() const = 0;
  virtual int GetSelectedEntry() const = 0;
  virtual void SelectEntry(int iItem) = 0;
  virtual CString GetEntryText(int iIndex) const = 0;
  virtual void SetEntryText(int iIndex, const CString& strText) = 0;
  virtual DWORD_PTR GetEntryData(int iIndex) const = 0;
  virtual void SetEntryData(int iIndex, DWORD_PTR dwData) = 0;
  virtual BOOL BeginEntryEdit(int iIndex) = 0;
  virtual void RunButtonCommand(int iButton);
  virtual void OnListKey(UINT uiKey, UINT uiModifiers);
  // The edit ended: the typed text, or null when it was cancelled.
  virtual void OnEntryEditEnd(LPCSTR lpszText);
  virtual int GetEntryImage(int /*iIndex*/) const { return -1; }
  // Hooks.
  virtual void OnEntrySelected() {}
  virtual BOOL CanDeleteEntry(int /*iIndex*/) { return TRUE; }
  virtual void OnEntryAdded(int /*iIndex*/) {}
  virtual void OnEntryRenamed(int /*iIndex*/) {}
  virtual void OnEntryMovedUp(int /*iIndex*/) {}
  virtual void OnEntryMovedDown(int /*iIndex*/) {}
  virtual void OnEntryBrowse() {}
  virtual void AppendNewEntry();
  virtual HWND GetListWindow() const { return nullptr; }
  virtual void CreateListControl() {}
  virtual void FitListColumn() {}

  // ---- What the looks ask ----
  CWnd* GetLookWnd() override { return this; }

  // The shortcut text of an accelerator ("Alt+Up"); installed by the toolbars' key helper.
  static CString (*m_pfnAcceleratorText)(const ACCEL& accel);

 protected:
  void InitControl();
  void PreSubclassWindow() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // The button of the pressed key (key and modifier flags), or -1.
  int FindButtonOfKey(UINT uiKey, UINT uiModifiers) const;
  static UINT KeyboardModifiers();
  CFont* GetCaptionFont();
  void EnableCaptionButtons(BOOL bEnable);

  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnPaint();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnEnable(BOOL bEnable);
  afx_msg UINT OnGetDlgCode();
  DECLARE_MESSAGE_MAP()

  std::vector<CKitButton*> m_lstButtons;
  std::vector<DWORD> m_lstKeys;
  std::map<int, int> m_mapButtonCommands;
  CSize m_sizeButton{0, 0};
  CRect m_rectCaption{0, 0, 0, 0};
  UINT m_uiStandardBtns = 0;
  BOOL m_bNewItem = FALSE;
  CFont m_font;
  BOOL m_bNotify = TRUE;
  BOOL m_bBrowseButton = FALSE;
  BOOL m_bGrayDisabledButtons = FALSE;
  CString m_strCaption;
  BOOL m_bDefaultCaption = TRUE;
  BOOL m_bCreating = FALSE;  // the control's own Create runs: InitControl comes at WM_CREATE
};
