// The popup window of everything the ribbon drops down: a popup menu whose item bar is a
// CKitRibbonPanelMenuBar hosting ribbon content instead of menu items.
#pragma once

#include "uilib/ribbon/kitribbonpanelmenubar.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

class CKitRibbonPanelMenu : public CKitPopupMenu {
  DECLARE_DYNAMIC(CKitRibbonPanelMenu)

 public:
  // An empty panel that the creator fills.
  CKitRibbonPanelMenu();
  // A copy of a ribbon panel (a collapsed panel dropped down).
  explicit CKitRibbonPanelMenu(CKitRibbonPanel* pPanel);
  // Copies of the elements (a button's sub-items, the quick access toolbar's overflow).
  CKitRibbonPanelMenu(CKitRibbonBar* pRibbonBar, const CArray<CKitBaseRibbonElement*, CKitBaseRibbonElement*>& arButtons,
                      BOOL bIsToolbarMode = FALSE);
  // A gallery's drop-down: its sub-items and item cells, with a resize bar when it asks for one.
  explicit CKitRibbonPanelMenu(CKitRibbonPaletteButton* pPalette);
  ~CKitRibbonPanelMenu() override;

  // ---- The popup menu's operations ----
  CKitPopupMenuBar* GetMenuBar() override { return &m_wndRibbonBar; }
  BOOL CloseWithParent() override;
  BOOL CreateAccessibleMenu() override;
  BOOL IsScrollUpAvailable() override;
  BOOL IsScrollDownAvailable() override;
  int GetBorderSize() const override;
  // The hosted panel's highlight changed; nothing here.
  virtual void OnPanelHighlight(BOOL /*bHighlighted*/) {}

  CKitRibbonPanelMenuBar& GetPanelMenuBar() { return m_wndRibbonBar; }
  // The accessibility answers: the element index under a screen point; the state of element
  // nIndex (checked 0x10000, disabled 0x40000), -1 for none.
  LRESULT AccHitTest(CPoint ptScreen);
  LRESULT AccGetState(int nIndex);

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  CKitRibbonPanelMenuBar m_wndRibbonBar;
};
