// The buttons the menu bar shows while the active MDI child is maximised: the child's system
// menu icon at the bar's left end (CKitToolbarSystemMenuButton, which drops the child's system
// menu and sends its commands to the child) and its minimise, restore and close buttons at the
// right end (CKitToolbarMenuButtonsButton, one per system command). Neither is ever stored with
// a toolbar.
#pragma once

#include "uilib/toolbars/menu/kittoolbarmenubutton.h"

class CKitToolbarSystemMenuButton : public CKitToolbarMenuButton {
  DECLARE_SERIAL(CKitToolbarSystemMenuButton)
 public:
  CKitToolbarSystemMenuButton() = default;
  CKitToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  void OnDblClk(CWnd* pWnd) override;
  BOOL CanBeStored() const override { return FALSE; }
  void OnCancelMode() override;
  void CreateFromMenu(HMENU hMenu) override;
  HMENU CreateMenu() const override;
  void OnAfterCreatePopupMenu() override;
  BOOL HasConnectedMenuBorder() const override { return FALSE; }

  HICON GetSysMenuIcon() const { return m_hSysMenuIcon; }
  HMENU GetSysMenu() const { return m_hSystemMenu; }

 protected:
  HICON m_hSysMenuIcon = nullptr;  // not owned
  HMENU m_hSystemMenu = nullptr;   // not owned
};

class CKitToolbarMenuButtonsButton : public CKitToolbarButton {
  DECLARE_SERIAL(CKitToolbarMenuButtonsButton)
 public:
  CKitToolbarMenuButtonsButton() = default;
  explicit CKitToolbarMenuButtonsButton(UINT uiCmdId);

  void Serialize(CArchive& ar) override;
  void CopyFrom(const CKitToolbarButton& src) override;
  void OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz = TRUE, BOOL bCustomizeMode = FALSE,
              BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE, BOOL bGrayDisabledButtons = TRUE) override;
  SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
  BOOL CanBeStored() const override { return FALSE; }
  BOOL HaveHotBorder() const override { return FALSE; }

  UINT GetSystemCommand() const { return m_uiSystemCommand; }

 protected:
  UINT m_uiSystemCommand = 0;
};
