// CKitToolbarMenuButton: the toolbar button that owns a menu. On a toolbar it is a drop-down
// button (a pure menu button, or a split button whose face runs its command and whose arrow
// drops the menu); on the menu bar a menu title; inside a popup menu's item bar one menu item
// (command, separator, label or sub-menu entry) drawn with an image column, check mark,
// label, shortcut and sub-menu arrow. Its menu is a list of owned buttons (the sub-items):
// command id 0 a separator, -1 a sub-menu, anything else a command. It builds that list from a
// menu handle and back, copies, compares and archives it, and drops the list as a popup menu
// window that it points to while it is open.
//
// Archive layout after the toolbar button's fields: u32 tear-off bar id; the palette-mode flag
// and palette rows (two 32-bit values) while the menu hash reads or writes, otherwise only when
// a workspace exists whose data version is above 0x6051F (and, on loading, not 0x70000); then
// the sub-items as the class library's object list (a count, then each class-tagged item).
#pragma once


#include "platform/core/collections.h"
#include "uilib/commands/kittoolbarbutton.h"

class CKitPopupMenu;
class CKitPopupMenuBar;

class CKitToolbarMenuButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitToolbarMenuButton)
 public:
  CKitToolbarMenuButton();
  CKitToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE);
  ~CKitToolbarMenuButton() override;

  void Initialize(UINT uiID, HMENU hMenu, int iImage, LPCSTR lpszText = nullptr, BOOL bUserButton = FALSE);

  // ---- Operations of this class, in slot order ----
  // Creates and shows the popup next to the button; pWnd is the bar it sits in (null: the parent).
  virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
  virtual void CreateFromMenu(HMENU hMenu);
  // A new menu of the sub-items (the caller owns it), or null.
  virtual HMENU CreateMenu() const;
  virtual CKitPopupMenu* CreatePopupMenu();
  virtual void OnAfterCreatePopupMenu() {}
  virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
  virtual BOOL HasConnectedMenuBorder() const { return TRUE; }
  virtual BOOL OnClickMenuItem() { return FALSE; }
  virtual BOOL IsExclusive() const { return FALSE; }
  virtual BOOL HasButton() const { return FALSE; }
  virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }
  virtual void SetTearOff(UINT uiBarID);

  // ---- Toolbar button operations ----
  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  BOOL HaveHotBorder() const override { return FALSE; }
  void OnCancelMode() override;
  BOOL OnContextHelp(CWnd* pWnd) override { return OnClick(pWnd, FALSE); }
  int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
  BOOL IsDroppedDown() override { return m_pPopupMenu != nullptr; }
  BOOL OnBeforeDrag() const override;
  void OnAfterAltDrop() override;
  void ResetImageToDefault() override;
  BOOL CompareWith(const CKitToolbarButton& other) const override;
  void SetRadio() override;

  // ---- What the looks ask ----
  BOOL IsInPopupMenu() override { return m_bMenuMode; }
  BOOL IsMenuButton() override { return TRUE; }
  CRect GetOpenMenuRect() override;

  // ---- Menu items ----
  void SetMenuPaletteMode(BOOL bMenuPaletteMode = TRUE, int nPaletteRows = 1);
  BOOL IsMenuPaletteMode() const { return m_bMenuPaletteMode; }
  int GetPaletteRows() const { return m_nPaletteRows; }
  void DrawMenuItem(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bCustomizeMode, BOOL bHighlight,
                    BOOL bGrayDisabledButtons, BOOL bContentOnly = FALSE);
  void GetImageRect(CRect& rectImage) const;
  static void GetTextHorzOffset(int& xOffset, int& cxTextOffset);
  static void DrawCommandIcon(CDC* pDC, const CRect& rect, HICON hIcon);

  const CObList& GetCommands() const { return m_listCommands; }
  CObList& GetCommands() { return m_listCommands; }
  CKitPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
  void SetMessageWnd(CWnd* pWnd) { m_pWndMessage = pWnd; }
  CWnd* GetMessageWnd() const { return m_pWndMessage; }
  UINT GetTearOffBarID() const { return m_uiTearOffBarID; }
  BOOL IsClickedOnMenu() const { return m_bClickedOnMenu; }
  const CRect& GetArrowRect() const { return m_rectArrow; }
  const CRect& GetButtonRect() const { return m_rectButton; }
  // The item bar this button sits in, or null.
  CKitPopupMenuBar* GetParentMenuBar() const;
  void SetDefault(BOOL bDefault = TRUE) { m_bDefault = bDefault; }
  BOOL IsDefault() const { return m_bDefault; }
  BOOL IsRadio() const { return m_bIsRadio; }
  void SetMenuOnly(BOOL bMenuOnly) { m_bMenuOnly = bMenuOnly; }
  BOOL IsMenuOnly() const { return m_bMenuOnly; }
  BOOL IsDrawDownArrow() const { return m_bDrawDownArrow; }
  BOOL IsMenuMode() const { return m_bMenuMode; }
  // The popup clears the pointer when it goes away.
  void ClearPopupMenu() { m_pPopupMenu = nullptr; }

  // The whole-text flag of the item bar's layout: the label is never cut with "...".
  BOOL m_bWholeText = TRUE;
  BOOL m_bToBeClosed = FALSE;
  BOOL m_bShowAtRightSide = FALSE;
  BOOL m_bQuickCustomMode = FALSE;
  // The popup opens right-aligned below the button.
  BOOL m_bRightAlignPopup = FALSE;
  BOOL m_bClickedOnMenu = FALSE;

 protected:
  void DeleteSubItems();

  CObList m_listCommands;
  BOOL m_bDrawDownArrow = FALSE;
  BOOL m_bMenuMode = FALSE;
  CKitPopupMenu* m_pPopupMenu = nullptr;
  BOOL m_bDefault = FALSE;
  BOOL m_bMenuOnly = FALSE;
  UINT m_uiTearOffBarID = 0;
  BOOL m_bIsRadio = FALSE;
  CWnd* m_pWndMessage = nullptr;
  BOOL m_bMenuPaletteMode = FALSE;
  int m_nPaletteRows = 1;
  CRect m_rectArrow;
  CRect m_rectButton;
};

// System commands (0xF000 to 0xF1EF) go out as WM_SYSCOMMAND.
inline BOOL KitIsSystemCommand(UINT uiCmd) { return uiCmd >= 0xF000 && uiCmd < 0xF1F0; }
