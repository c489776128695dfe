// CKitToolBarState: what a toolbar keeps in the registry, and what it keeps to merge later
// changes of its resource into the user's buttons. It owns the resource's items (the buttons as
// the resource last gave them, which a later start compares with its resource), the reset items
// (the buttons a reset of a quick-customized bar brings back) and whether the stored buttons met
// a changed resource. Under "<section>ZADToolBar-<index>" it writes the bar's buttons with its
// text-label flag, name and width ("Buttons"), the name ("Name") and both lists
// ("OriginalItems", "OrigResetItems"), and reads them back; a damaged value returns the bar to
// its resource. The library-wide options under "<section>ZADToolbarParameters" are written and
// read here too.
#pragma once

#include "platform/core/collections.h"
#include "platform/core/types.h"

class CArchive;
class CKitRegistry;
class CKitToolBar;
class CKitToolbarButton;

class CKitToolBarState {
 public:
  explicit CKitToolBarState(CKitToolBar& bar) : m_bar(bar) {}
  ~CKitToolBarState();
  CKitToolBarState(const CKitToolBarState&) = delete;
  CKitToolBarState& operator=(const CKitToolBarState&) = delete;

  // ---- The lists (each owns its buttons) ----
  // The resource's items.
  const CObList& Items() const { return m_Items; }
  // Takes the buttons as the resource's items (the list is left empty).
  void SetItems(CObList& lstButtons);
  void AddItem(CKitToolbarButton* pButton) { m_Items.AddTail(pButton); }
  void ClearItems();
  // The buttons a reset brings back.
  const CObList& ResetItems() const { return m_ResetItems; }
  void AddResetItem(CKitToolbarButton* pButton) { m_ResetItems.AddTail(pButton); }
  void ClearResetItems();
  // The stored buttons met a resource that changed since they were stored.
  BOOL IsResourceChanged() const { return m_bResourceChanged; }
  void SetResourceChanged(BOOL bChanged) { m_bResourceChanged = bChanged; }

  // ---- The lists in the bar's key ----
  // Writes the resource's items (nothing while there are none).
  void SaveItems(CKitRegistry& reg);
  // Reads the resource's items as they were stored and lets the bar merge the changes since
  // (CKitToolBar::SmartUpdate); TRUE when the resource changed.
  BOOL LoadStoredItems(CKitRegistry& reg);
  // Writes the reset items (nothing while there are none).
  void SaveResetItems(CKitRegistry& reg);
  // Reads the reset items; a key without them keeps the current ones.
  BOOL LoadResetItems(CKitRegistry& reg);

  // ---- The bar's key ----
  // The bar's buttons, text-label flag, name and width to or from the archive (a locked bar
  // keeps its buttons out of it).
  void SerializeButtons(CArchive& ar);
  // Writes the bar's key; the key index is the bar's control id when nIndex is -1.
  void Save(LPCSTR lpszProfileName, int nIndex, UINT uiID);
  // Reads the bar's key; FALSE when there is none or it holds no buttons.
  BOOL Load(LPCSTR lpszProfileName, int nIndex, UINT uiID);
  BOOL RemoveFromRegistry(LPCSTR lpszProfileName, int nIndex, UINT uiID);
  // Merges the changes of the resource since the stored items lstPrevButtons into the bar's
  // buttons: commands gone from the resource leave the bar, new ones come in at their
  // resource position. TRUE when the resource changed.
  BOOL Merge(const CObList& lstPrevButtons);

  // ---- The library-wide options ----
  static BOOL SaveParameters(LPCSTR lpszProfileName);
  static BOOL LoadParameters(LPCSTR lpszProfileName);
  static BOOL LoadLargeIconsState(LPCSTR lpszProfileName);

 private:
  CKitToolBar& m_bar;
  CObList m_Items;
  CObList m_ResetItems;
  BOOL m_bResourceChanged = FALSE;
};
