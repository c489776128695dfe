// CKitToolBar: the library's toolbar window, a dockable bar holding an ordered list of buttons
// (separators included; the customize chevron, when there is one, always last). It lays its
// buttons out in rows (one column when docked on a left or right side), wraps them to a
// length, moves what does not fit into the chevron's hidden list, loads its buttons from a
// toolbar resource (u16 version, u16 image width, u16 image height, u16 count, count u16
// command ids, 0 for a separator) and its images into eight strips shared by all unlocked bars
// (a locked bar keeps eight of its own), and keeps the user's buttons in the registry under
// "<section>ZADToolBar-<index>", merging later changes of its resource into them.
#pragma once

#include <map>
#include <vector>

#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "uilib/base/kittoolbarimages.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/toolbars/toolbar/kitbasetoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarcustomizer.h"
#include "uilib/toolbars/toolbar/kittoolbardragdrop.h"
#include "uilib/toolbars/toolbar/kittoolbarsizer.h"
#include "uilib/toolbars/toolbar/kittoolbarstate.h"
#include "uilib/toolbars/toolbar/kittoolbartooltips.h"
#include "uilib/toolbars/toolbar/kittoolbartracker.h"

class CKitToolbarChevron;
class CKitRegistry;
class CToolTipCtrl;
class CKitToolBar;

// What the toolbars ask of the customization sheet and of the button appearance dialog, which
// live in libraries above them; each installs its entry when it starts. Without the sheet a
// shown or hidden bar tells nobody; without the dialog every appearance request is cancelled.
struct KitToolbarCustomizeHooks {
  // The open sheet hears that the bar was shown or hidden.
  void (*pfnShowToolBar)(CKitToolBar* pBar, BOOL bShow) = nullptr;
  // Runs the appearance dialog on the button (the user strip, the bar, menu flag); TRUE on OK.
  BOOL (*pfnEditAppearance)(CKitToolbarButton* pButton, CKitToolBarImages* pUserImages, CWnd* pBar,
                            BOOL bMenuMode) = nullptr;
};

// What the toolbar asks of the menu buttons, which live in a library above it: the menu library
// installs these when it starts (CKitToolBar::s_MenuHooks). Without them no button counts as a
// menu button and no menu is ever open.
struct KitToolbarMenuHooks {
  // TRUE for a toolbar menu button (a button that drops a popup menu).
  BOOL (*pfnIsMenuButton)(CKitToolbarButton* pButton) = nullptr;
  // The popup menu window the menu button has open, or null.
  CWnd* (*pfnGetOpenMenu)(CKitToolbarButton* pButton) = nullptr;
  // TRUE when the menu button's open menu keeps the mouse to itself (no switching by hovering).
  BOOL (*pfnIsExclusive)(CKitToolbarButton* pButton) = nullptr;
  // Makes a menu button (a button exported to a menu) open the popup menu.
  void (*pfnSetSubMenu)(CKitToolbarButton* pMenuButton, HMENU hMenu) = nullptr;
};

// Bitmap resource ids of one bar's strips (0: none).
struct CKitToolBarParams {
  UINT m_uiColdResID = 0;
  UINT m_uiHotResID = 0;
  UINT m_uiDisabledResID = 0;
  UINT m_uiLargeColdResID = 0;
  UINT m_uiLargeHotResID = 0;
  UINT m_uiLargeDisabledResID = 0;
  UINT m_uiMenuResID = 0;
  UINT m_uiMenuDisabledResID = 0;
};

// Style bits of buttons as the bar sets them.
#define KIT_TBBS_CHECKBOX 0x2

class CKitToolBar : public CKitBaseToolBar {
  DECLARE_SERIAL(CKitToolBar)
 public:
  CKitToolBar();
  ~CKitToolBar() override;

  // ---- Creation ----
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 0xE800);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = 0x0800,
                        DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, CRect rcBorders = CRect(1, 1, 1, 1),
                        UINT nID = 0xE800);
  using CKitControlBar::Create;
  using CKitControlBar::CreateEx;

  // ---- Loading (resources and strips) ----
  virtual void ResetAllImages();
  virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                          UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);
  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                           UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);
  virtual BOOL LoadBitmapEx(CKitToolBarParams& params, BOOL bLocked = FALSE);
  virtual BOOL LoadToolBarEx(UINT uiToolbarResID, CKitToolBarParams& params, BOOL bLocked = FALSE);
  virtual BOOL SetButtons(const UINT* lpIDArray, int nIDCount, BOOL bRemapImages = TRUE);
  virtual void OnReset() {}

  // ---- The button list ----
  virtual int InsertButtonObject(CKitToolbarButton* pButton, int iInsertAt = -1);
  virtual int InsertButton(const CKitToolbarButton& button, int iInsertAt = -1);
  virtual int InsertSeparator(int iInsertAt = -1);
  virtual BOOL RemoveButton(int iIndex);
  virtual void RemoveAllButtons();
  int ReplaceButton(UINT uiCmd, const CKitToolbarButton& button, BOOL bAll = FALSE);
  int GetCount() const { return (int)m_Buttons.GetCount(); }
  CKitToolbarButton* GetButton(int iIndex) const;
  const CObList& GetAllButtons() const { return m_Buttons; }
  const CObList& GetOrigButtons() const { return m_State.Items(); }
  const CObList& GetOrigResetButtons() const { return m_State.ResetItems(); }
  UINT GetItemID(int iIndex) const;
  UINT GetButtonStyle(int iIndex) const;
  virtual void SetButtonStyle(int iIndex, UINT nStyle);
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  int ButtonToIndex(const CKitToolbarButton* pButton) const;
  virtual void GetItemRect(int iIndex, LPRECT lpRect) const;
  // The area a repaint of the button covers (its own GetInvalidateRect; all zero without button).
  virtual void GetInvalidateItemRect(int iIndex, LPRECT lpRect) const;
  static UINT GetButtonCommand(const CKitToolbarButton& button) { return button.m_nID; }
  BOOL SetButtonText(int iIndex, LPCSTR lpszText);
  CString GetButtonText(int iIndex) const;
  void SetButtonDisplay(int iIndex, LPCSTR lpszText, BOOL bShowText, BOOL bShowImage);
  // A button without label takes the tooltip part of its command's string; FALSE when there is none.
  virtual BOOL OnSetDefaultButtonText(CKitToolbarButton* pButton);
  void EnableTextLabels(BOOL bEnable = TRUE);
  BOOL AreTextLabels() const { return m_bTextLabels; }
  void EnableLargeIcons(BOOL bEnable) { m_bLargeIconsAreEnbaled = bEnable; }
  void EnableCustomizeButton(BOOL bEnable, int iCustomizeCmd, const CString& strCustomizeText,
                             BOOL bQuickCustomize = TRUE);
  // The chevron as a button of the list, and as the chevron (both null when there is none).
  CKitToolbarButton* GetCustomizeButton() const { return m_pCustomizeBtn; }
  CKitToolbarChevron* GetChevron() const;
  // The customize button was enabled with quick customizing: the bar keeps its reset list.
  BOOL IsQuickCustomize() const { return m_bQuickCustomize; }
  BOOL GetEnabledCustomizeButton(UINT& nCommand, CString& strLabel) override;
  static int GetCommandButtons(UINT uiCmd, CObList& listButtons);
  static const CObList& GetAllToolbars();
  static BOOL IsCommandPermitted(UINT uiCmd) {
    return s_lstUnpermittedCommands.Find((void*)(UINT_PTR)uiCmd) == nullptr;
  }
  static void SetNonPermittedCommands(const CList<UINT, UINT>& lstCommands);
  // Commands always shown in menus with recently used items (none in this system until a
  // program names some). While the list is empty no command counts as rarely used.
  static BOOL IsBasicCommand(UINT uiCmd) { return s_lstBasicCommands.Find((void*)(UINT_PTR)uiCmd) != nullptr; }
  static void AddBasicCommand(UINT uiCmd);
  static void SetBasicCommands(const CList<UINT, UINT>& lstCommands);
  static BOOL HasBasicCommands() { return !s_lstBasicCommands.IsEmpty(); }
  // A command a shortened menu hides: not basic, not standard and not used often enough.
  static BOOL IsCommandRarelyUsed(UINT uiCmd);

  // ---- Sizes ----
  virtual int GetRowHeight() const;
  virtual int GetColumnWidth() const;
  virtual BOOL IsButtonExtraSizeAvailable() const { return TRUE; }
  CSize GetButtonSize() const;
  CSize GetImageSize() const;
  CSize GetLockedButtonSize() const { return m_sizeCurButtonLocked; }
  CSize GetLockedImageSize() const { return m_sizeCurImageLocked; }
  BOOL IsLocked() const { return m_bLocked; }
  static void SetSizes(SIZE sizeButton, SIZE sizeImage);
  void SetLockedSizes(SIZE sizeButton, SIZE sizeImage);
  static void SetMenuSizes(SIZE sizeButton, SIZE sizeImage);
  // The menu image size (the toolbar image size while none is set); the looks ask it through
  // GetMenuImageSize.
  static CSize MenuImageSize();
  CSize GetMenuImageSize() override { return MenuImageSize(); }
  static CSize GetMenuButtonSize();
  static void SetLargeIcons(BOOL bLargeIcons = TRUE);
  static BOOL IsLargeIcons() { return s_bLargeIcons; }
  static CSize GetGlobalButtonSize() { return s_sizeCurButton; }
  static CSize GetGlobalImageSize() { return s_sizeCurImage; }
  // What the looks ask: the bar is a toolbar, its row is a column width by a row height, and
  // its buttons are GetButtonSize (grippers and separators centre on the buttons).
  int GetLookBarKind() override { return KitBarToolBar; }
  CSize GetRowSize() override { return CSize(GetColumnWidth(), GetRowHeight()); }
  CSize GetLookButtonSize() override { return GetButtonSize(); }

  // ---- Layout ----
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  CSize CalcSize(BOOL bVertDock) override;
  virtual CSize CalcLayout(DWORD dwMode, int nLength = -1);
  int WrapToolBar(int nWidth, int nHeight = 32767, CDC* pDC = nullptr, int nColumnWidth = -1, int nRowHeight = -1);
  void SizeToLength(int nLength, BOOL bLengthIsHeight);
  void CalcSizeForLength(CSize& size, int nLength, BOOL bLengthIsHeight) override;
  virtual void AdjustLocations();
  void AdjustLayout() override;
  virtual void AdjustLayoutNow();
  void AdjustSize();
  virtual int CalcMaxButtonHeight();
  BOOL IsFloating() override { return m_bFloating || GetParentMiniFrame(TRUE) != nullptr; }
  BOOL CanFocus() override { return FALSE; }
  BOOL CanBeClosed() override { return !m_bPermament; }
  void EnableDocking(DWORD dwAlignment) override;
  void RemoveFromDockBar() override;
  void OnAfterDocking(CKitDockBar* pDockBar) override;
  BOOL IsRebarHosted() override;
  void OnChangeVisualManager() override;
  virtual void OnGlobalFontsChanged();

  // ---- Siblings: a pair of toolbars (m_bHasSibling, m_bFirstInPair, m_pSiblingToolBar) on one dock
  // bar that the customize menu's rows item puts on one row or on two ----
  BOOL IsOneRowWithSibling();
  void SetOneRowWithSibling();
  void SetTwoRowsWithSibling();
  BOOL CanMoveSiblingRows();

  // ---- Registry ----
  void Serialize(CArchive& ar) override;
  BOOL LoadState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  BOOL SaveState(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
  virtual BOOL RemoveStateFromRegistry(LPCSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1);
  virtual BOOL IsResourceChanged() const { return m_State.IsResourceChanged(); }
  virtual BOOL CanBeRestored() const { return m_uiOriginalResID != 0; }
  virtual BOOL RestoreOriginalState();
  virtual BOOL AllowChangeTextLabels() const { return TRUE; }
  virtual void SaveOriginalState(CKitRegistry& reg);
  virtual BOOL LoadLastOriginalState(CKitRegistry& reg);
  virtual BOOL SmartUpdate(const CObList& lstPrevButtons);
  void SaveResetOriginalState(CKitRegistry& reg);
  BOOL LoadResetOriginalState(CKitRegistry& reg);
  void SetOriginalItems(CObList& lstButtons);
  UINT GetResourceID() const { return m_uiOriginalResID; }
  static BOOL SaveParameters(LPCSTR lpszProfileName = nullptr) {
    return CKitToolBarState::SaveParameters(lpszProfileName);
  }
  static BOOL LoadParameters(LPCSTR lpszProfileName = nullptr) {
    return CKitToolBarState::LoadParameters(lpszProfileName);
  }
  static BOOL LoadLargeIconsState(LPCSTR lpszProfileName = nullptr) {
    return CKitToolBarState::LoadLargeIconsState(lpszProfileName);
  }
  // The registry state and the resource's items the bar keeps.
  CKitToolBarState& GetState() { return m_State; }

  // ---- Images ----
  // The application's strip of user images (not owned). A null strip withdraws the current
  // one (FALSE), so that no bar keeps a strip its owner has deleted.
  static BOOL SetUserImages(CKitToolBarImages* pUserImages);
  static CKitToolBarImages* GetUserImages() { return s_pUserImages; }
  static CKitToolBarImages* GetImages() { return &s_Images; }
  static CKitToolBarImages* GetColdImages() { return &s_ColdImages; }
  static CKitToolBarImages* GetDisabledImages() { return &s_DisabledImages; }
  static CKitToolBarImages* GetMenuImages() { return &s_MenuImages; }
  static CKitToolBarImages* GetDisabledMenuImages() { return &s_DisabledMenuImages; }
  static CKitToolBarImages* GetLargeImages() { return &s_LargeImages; }
  static CKitToolBarImages* GetLargeColdImages() { return &s_LargeColdImages; }
  static CKitToolBarImages* GetLargeDisabledImages() { return &s_LargeDisabledImages; }
  CKitToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
  CKitToolBarImages* GetLockedColdImages() { return &m_ColdImagesLocked; }
  CKitToolBarImages* GetLockedMenuImages() { return &m_MenuImagesLocked; }
  // The strip a button in the given state draws from (null: none).
  CKitToolBarImages* GetImagesFor(const CKitToolbarButton* pButton, BOOL bHighlight, BOOL bDisabled);
  // Image index the latest loaded bar gave the command, -1 for none.
  static int GetDefaultImage(UINT uiID);
  static const std::map<UINT, int>& GetDefaultImages() { return s_DefaultImages; }
  int GetFirstImageIndex() const { return m_iImagesOffset; }
  void ReloadAllImages();
  static void ReleaseGlobalImages();

  // ---- Painting ----
  void DoPaint(CDC* pDC) override;
  virtual BOOL DrawButton(CDC* pDC, CKitToolbarButton* pButton, CKitToolBarImages* pImages, BOOL bHighlighted,
                          BOOL bDrawDisabledImages);
  virtual void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz);
  virtual void GetSeparatorRect(CKitToolbarButton* pButton, LPRECT lpRect, BOOL bHorz);
  virtual void OnFillBackground(CDC* /*pDC*/) {}
  BOOL IsButtonHighlighted(int iIndex) const;
  // Invalidates the button's rectangle and answers the button (null for no button; nothing is
  // invalidated without a window). The chevron's look draws beyond it: its rectangle grows by
  // 10 pixels to the right and below, and by its extra size, when it has one, redrawn at once.
  CKitToolbarButton* InvalidateButton(int iIndex);
  // Repaints the chevron at once: its repaint area grown by its extra size and by 10 pixels
  // to the right and below, where its look draws beyond it (nothing when it takes no room).
  void RedrawCustomizeButton();

  // ---- Mouse, commands and keys ----
  virtual int HitTest(CPoint point);
  virtual int SetHotButton(int iHot);
  int GetHotButtonIndex() const { return m_Tracker.HotIndex(); }
  int GetHighlightedIndex() const { return m_Tracker.HighlightedIndex(); }
  int GetPressedIndex() const { return m_Tracker.PressedIndex(); }
  CKitToolbarButton* GetHighlightedButton() const { return GetButton(m_Tracker.HighlightedIndex()); }
  // The pressed, highlighted and hot buttons, and the mouse and keys that change them.
  CKitToolBarTracker& GetTracker() { return m_Tracker; }
  virtual void Deactivate();
  virtual BOOL RestoreFocus();
  virtual BOOL TranslateChar(UINT nChar);
  virtual BOOL PrevMenu();
  virtual BOOL NextMenu();
  virtual CWnd* GetCommandTarget() const;
  virtual BOOL NotifyControlCommand(CKitToolbarButton* pButton, BOOL bAccelerator, int nNotifyCode, WPARAM wParam,
                                    LPARAM lParam);
  virtual BOOL OnSendCommand(const CKitToolbarButton* /*pButton*/) { return FALSE; }
  virtual BOOL HighlightDisabledItems() const { return FALSE; }
  virtual BOOL KeepsHotButtonOnLeave() const { return FALSE; }
  virtual BOOL OnKey(UINT /*nChar*/) { return FALSE; }
  virtual void ShowCommandMessageString(UINT uiCmdId);
  // The menu button whose menu is open, with its index, or null.
  CKitToolbarButton* GetDroppedDownMenu(int* pIndex = nullptr) const;
  BOOL DropDownMenu(CKitToolbarButton* pButton);
  BOOL SetHotButtonByPointer(CKitToolbarButton* pButton);
  BOOL ProcessCommand(CKitToolbarButton* pButton);
  void UpdateAccelKeys();
  static void AddCommandUsage(UINT uiCommand);
  // Help mode: a thread mouse hook feeds mouse moves to the toolbar under the cursor.
  static BOOL SetHelpMode(BOOL bOn = TRUE) { return CKitToolBarTracker::SetHelpMode(bOn); }
  static BOOL IsHelpMode() { return CKitToolBarTracker::IsHelpMode(); }
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // Remembers the focused window before the bar takes the focus (the focus goes back there).
  BOOL m_bRememberFocus = TRUE;
  BOOL m_bFrameTarget = TRUE;
  BOOL m_bDisableIfNoHandler = TRUE;
  BOOL m_bButtonBorder = TRUE;
  BOOL m_bFixedLabels = FALSE;
  HWND m_hwndLastFocus = nullptr;

  // ---- Command state ----
  void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
  void UpdateButtonCmdUI(int iIndex);

  // ---- Tooltips ----
  INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* pTI) const override;
  virtual BOOL OnUserToolTip(CKitToolbarButton* pButton, CString& strTTText) const;
  void UpdateTooltips();
  CToolTipCtrl* GetToolTip() const { return m_pToolTip; }

  // The menu library's answers about menu buttons (see KitToolbarMenuHooks).
  static KitToolbarMenuHooks s_MenuHooks;

  // Alt-drag customization: the switch the main frame turns on, and whether such a drag is under
  // way (the drag itself is the customizer's, CKitToolBarCustomizer).
  static void EnableCustomizeWithAlt(BOOL bEnable = TRUE) { s_bAltCustomization = bEnable; }
  static BOOL IsAltCustomization() { return s_bAltCustomization; }
  static BOOL IsAltCustomizeMode() { return CKitToolBarCustomizer::IsAltDrag(); }

  // The registered message a bar sends its dock site after a reset.
  static UINT GetResetMessage();

  // ---- Customization ----
  // Every toolbar enters customization with a customize window, and leaves it with null;
  // FALSE when the window is the current one already.
  static BOOL SetCustomizeMode(CWnd* pCustomizeWnd);
  static BOOL IsCustomizeMode() { return s_pCustomizeWnd != nullptr; }
  static CWnd* GetCustomizeWnd() { return s_pCustomizeWnd; }
  static KitToolbarCustomizeHooks s_CustomizeHooks;
  virtual void OnCustomizeMode(BOOL bSet);
  virtual BOOL EnableContextMenuItems(CKitToolbarButton* pButton, CMenu* pPopup);
  virtual DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point);
  virtual void OnDragLeave();
  virtual BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point);
  virtual int FindDropIndex(CPoint point, CRect& rectDrag) const;
  virtual void DrawDragMarker(CDC* pDC);
  virtual CKitToolbarButton* CreateDroppedButton(COleDataObject* pDataObject);
  virtual void UpdateSeparatorOnMove(CKitToolbarButton* pButton, CPoint ptStart, CPoint ptEnd);
  virtual BOOL OnBeforeRemoveButton(CKitToolbarButton* /*pButton*/, DROPEFFECT /*dropEffect*/) { return TRUE; }
  virtual BOOL AllowAltCustomization() const { return TRUE; }
  virtual BOOL IsPureMenuButton(CKitToolbarButton* /*pButton*/) const { return m_bMenuMode; }
  BOOL IsUserDefinedToolbar() const;
  int GetSelectedIndex() const { return m_iSelected; }
  int GetDropIndex() const { return m_iDragIndex; }
  const CRect& GetDragMarkerRect() const { return m_rectDrag; }
  // The reset prompt's registered message.
  static UINT GetResetPromptMessage();
  // The bar takes no part in customization (nothing in the library sets it).
  BOOL m_bNoCustomization = FALSE;

  // Library-wide option defaults, as the parameters key stores them.
  static BOOL s_bShowTooltips;
  static BOOL s_bShowShortcutKeys;
  static int s_nMenuAnimation;
  static BOOL s_bRecentlyUsedMenus;
  static BOOL s_bMenuShadows;
  static BOOL s_bShowAllMenusAfterDelay;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnWindowPosChanged(WINDOWPOS* lpwndpos);
  afx_msg void OnSysColorChange();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseMove(UINT nFlags, CPoint point);
  afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
  afx_msg void OnCancelMode();
  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnMouseLeave();
  afx_msg UINT OnGetDlgCode();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  void SendIdlePrompt();
  void ClearDragMarker();
  BOOL IsMenuButton(CKitToolbarButton* pButton) const;
  BOOL IsMenuOpenExclusive() const;
  void CreateToolTip();
  void DestroyToolTip();
  void RelayToolTipEvent(MSG* pMsg);
  static BOOL AsToolBarWnd(CWnd* pWnd);

  CKitToolbarButton* CopyButton(const CKitToolbarButton& src) const;
  void RemoveButtonAt(POSITION pos);
  void DeleteList(CObList& list);
  // A device context with the bar's font for measuring its buttons (see CKitToolBarSizer).
  CDC* PrepareMeasureDC(CClientDC*& pOwned, CFont*& pOldFont) { return m_Sizer.PrepareMeasureDC(pOwned, pOldFont); }
  void ReleaseMeasureDC(CClientDC* pOwned, CDC* pDC, CFont* pOldFont) {
    CKitToolBarSizer::ReleaseMeasureDC(pOwned, pDC, pOldFont);
  }
  // Measures the buttons into the layout and sizes the bar to it.
  CKitToolBarSizer m_Sizer{*this};
  // The buttons' tools with the bar's tooltip control, and their texts.
  CKitToolBarTooltips m_Tooltips{*this};
  // The press that selects, drags or widens a button in customization, and the button context
  // menu.
  CKitToolBarCustomizer m_Customizer{*this};
  CKitToolBarTracker m_Tracker{*this};
  friend class CKitToolBarTracker;
  // What the bar keeps in the registry and the resource's items it merges changes from.
  CKitToolBarState m_State{*this};
  friend class CKitToolBarState;

 public:
  // Strips of a locked bar.
  CKitToolBarImages m_ImagesLocked;
  CKitToolBarImages m_ColdImagesLocked;
  CKitToolBarImages m_DisabledImagesLocked;
  CKitToolBarImages m_LargeImagesLocked;
  CKitToolBarImages m_LargeColdImagesLocked;
  CKitToolBarImages m_LargeDisabledImagesLocked;
  CKitToolBarImages m_MenuImagesLocked;
  CKitToolBarImages m_DisabledMenuImagesLocked;

  BOOL m_bLocked = FALSE;
  BOOL m_bLargeIconsAreEnbaled = TRUE;
  BOOL m_bHideFromList = FALSE;
  BOOL m_bPermament = FALSE;
  BOOL m_bTextLabels = FALSE;
  BOOL m_bDrawTextLabels = FALSE;  // the tall-row flag
  int m_nMaxBtnHeight = 0;
  CSize m_sizeButtonLocked{23, 22};
  CSize m_sizeImageLocked{16, 15};
  CSize m_sizeCurButtonLocked{23, 22};
  CSize m_sizeCurImageLocked{16, 15};
  int m_iSelected = -1;
  BOOL m_bFloating = FALSE;
  int m_iImagesOffset = 0;
  UINT m_uiOriginalResID = 0;
  BOOL m_bMenuMode = FALSE;
  int m_nMaxLen = 0;
  BOOL m_bQuickCustomize = FALSE;
  BOOL m_bHasSibling = FALSE;
  BOOL m_bFirstInPair = FALSE;
  CKitToolBar* m_pSiblingToolBar = nullptr;
  BOOL m_bRoundShape = FALSE;
  BOOL m_bNoRelocation = FALSE;
  BOOL m_bGrayDisabledButtons = TRUE;
  // The window's size at its last move: growing past it redraws the whole bar.
  CSize m_sizeLast{0, 0};

 protected:
  CToolTipCtrl* m_pToolTip = nullptr;
  CObList m_Buttons;
  CKitToolbarButton* m_pCustomizeBtn = nullptr;

  // Customization: the drop position and its marker.
  CKitToolbarDropTarget m_DropTarget;
  int m_iDragIndex = -1;
  CRect m_rectDrag{0, 0, 0, 0};
  static CWnd* s_pCustomizeWnd;

  // Library-wide state.
  static CObList s_lstAllToolbars;
  static CSize s_sizeButton;
  static CSize s_sizeImage;
  static CSize s_sizeCurButton;
  static CSize s_sizeCurImage;
  static CSize s_sizeMenuImage;
  static CSize s_sizeMenuButton;
  static double s_dblLargeImageRatio;
  static BOOL s_bLargeIcons;
  static CPtrList s_lstUnpermittedCommands;
  static CPtrList s_lstBasicCommands;
  static std::map<UINT, int> s_DefaultImages;
  static CKitToolBarImages s_Images;
  static CKitToolBarImages s_ColdImages;
  static CKitToolBarImages s_MenuImages;
  static CKitToolBarImages s_DisabledImages;
  static CKitToolBarImages s_DisabledMenuImages;
  static CKitToolBarImages s_LargeImages;
  static CKitToolBarImages s_LargeColdImages;
  static CKitToolBarImages s_LargeDisabledImages;
  static CKitToolBarImages* s_pUserImages;
  static BOOL s_bAltCustomization;
};
