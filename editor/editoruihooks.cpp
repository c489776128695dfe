/*
 * Connects the engine and the view to the live toolbars, status bar and context menus. The engine
 * asks for a command's combo boxes and gets adapters that forward to the buttons, while the view
 * reads the chosen font, size, text, data or colour through a separate lookup object. Install
 * creates and registers both objects; Uninstall unregisters them before deleting them.
 * InstallContextMenus is a step of its own, which has an effect only once the UI library's menu
 * manager exists.
 */
#include "editor/editoruihooks.h"


#include "editor/hanzisizecombo.h"
#include "editor/mainfrm.h"
#include "engine/contextmenu.h"
#include "platform/app/winapp.h"
#include "platform/gdi/text.h"
#include "uilib/commands/kittoolbarservices.h"
#include "uilib/controls/kitfontdesc.h"
#include "uilib/toolbars/menu/kitcolormenubutton.h"
#include "uilib/toolbars/menu/kitcontextmenumanager.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

namespace {

// Both objects are owned here: Install creates them, Uninstall deletes them and sets the pointers
// back to null, so the pair can be run again.
CEditorUiHooks* g_pInstalledHooks = nullptr;
CEditorToolbars* g_pInstalledToolbars = nullptr;

// The combo box button of the command that has the keyboard focus, else the first one.
CKitToolbarComboBoxButton* ComboOf(UINT nCommand) {
  // One command can have buttons on several toolbars; the one being used holds the text the user
  // means, so it goes before the others.
  if (CKitToolbarComboBoxButton* pFocused = CKitToolbarComboBoxButton::GetByCmd(nCommand, TRUE)) return pFocused;
  return CKitToolbarComboBoxButton::GetByCmd(nCommand, FALSE);
}

}  // namespace

// A toolbar's combo box button as the engine sees it.
class CEditorUiHooks::CComboAdapter : public CEngineToolbarCombo {
 public:
  explicit CComboAdapter(CKitToolbarComboBoxButton* pButton) : m_pButton(pButton) {}
  BOOL EditHasFocus() const override { return m_pButton->HasFocus(); }
  void SetText(LPCSTR pszText) override {
    // A listed text is selected as an item, which keeps GetCurSel in step with what is shown; a
    // text outside the list is only written into the box.
    if (!m_pButton->SelectItemText(pszText)) m_pButton->SetText(pszText);
  }
  void Enable(BOOL bEnable) override { m_pButton->EnableWindow(bEnable); }
  void RemoveAllItems() override { m_pButton->RemoveAllItems(); }
  // The value is widened the same way here and in SelectItemByValue, so negative values still
  // match: -1 is sign-extended when stored, and GetItemValue's cast to LONG gives -1 back.
  void AddItem(LPCSTR pszText, LONG nValue) override { m_pButton->AddItem(pszText, (DWORD_PTR)nValue); }
  int GetCount() const override { return m_pButton->GetCount(); }
  CString GetItemText(int nIndex) const override { return m_pButton->GetItem(nIndex); }
  LONG GetItemValue(int nIndex) const override { return (LONG)m_pButton->GetItemData(nIndex); }
  BOOL SelectItemByValue(LONG nValue) override {
    if (m_pButton->SelectItemByData((DWORD_PTR)nValue)) return TRUE;
    // With no item of this value the old selection is dropped, so the box does not go on showing
    // an entry that no longer applies.
    m_pButton->SelectItem(-1, FALSE);
    return FALSE;
  }
  void SelectFaceName(LPCSTR pszFace) override {
    if (auto* pFont = DYNAMIC_DOWNCAST(CKitToolbarFontCombo, m_pButton)) {
      // A face that the font list does not have is still shown by its name.
      if (!pFont->SetFont(pszFace, DEFAULT_CHARSET, TRUE)) pFont->SetText(pszFace);
      return;
    }
    SetText(pszFace);
  }
  void FillFontSizes(LPCSTR pszFace) override {
    if (auto* pSize = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, m_pButton)) pSize->RebuildSizes(pszFace);
  }
  void SetTwipSize(int nTwips) override {
    // Only the size combo takes twips; another kind of combo box gets the text FormatSize makes of
    // them.
    if (auto* pSize = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, m_pButton))
      pSize->SetTwipSize(nTwips);
    else
      m_pButton->SetText(CKitToolbarHanziFontSizeCombo::FormatSize(nTwips));
  }

 private:
  // The adapter must not be used after its button is gone; FindComboButtons makes fresh ones at
  // each request.
  CKitToolbarComboBoxButton* m_pButton;  // not owned
};

// The main frame's status bar as the engine writes it: panes 1 to 5 are the frame's panes of
// the same index.
class CEditorUiHooks::CStatusBarAdapter : public CEngineStatusBar {
 public:
  // The bar is looked up at each call instead of being kept, so a frame that is not yet created,
  // or already gone, gives null. A bar object without a window counts as absent too.
  static CKitStatusBar* Bar() {
    auto* pFrame = DYNAMIC_DOWNCAST(CMainFrame, AfxGetMainWnd());
    CKitStatusBar* pBar = pFrame != nullptr ? pFrame->GetStatusBar() : nullptr;
    return pBar != nullptr && pBar->GetSafeHwnd() != nullptr ? pBar : nullptr;
  }
  void SetPaneText(int nPane, LPCSTR pszText, BOOL bUpdate) override {
    if (CKitStatusBar* pBar = Bar()) pBar->SetPaneText(nPane, pszText, bUpdate);
  }
};

CEditorUiHooks::CEditorUiHooks() : m_pStatusBar(std::make_unique<CStatusBarAdapter>()) {}

// Defaulted here because the header only declares the two adapter classes, and unique_ptr needs
// the complete types to delete them.
CEditorUiHooks::~CEditorUiHooks() = default;

CEngineStatusBar* CEditorUiHooks::GetStatusBar() {
  return CStatusBarAdapter::Bar() != nullptr ? m_pStatusBar.get() : nullptr;
}

int CEditorUiHooks::FindComboButtons(UINT nCommand, CEngineComboList& buttons) {
  buttons.RemoveAll();
  CObList listButtons;
  CKitToolbarComboBoxButton::GetAllByCmd(nCommand, listButtons);
  // The command's adapters are made anew for the buttons it has now; the list handed out
  // before for the command is not used after this call.
  std::vector<std::unique_ptr<CComboAdapter>>& adapters = m_adapters[nCommand];
  adapters.clear();
  for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
    auto* pButton = static_cast<CKitToolbarComboBoxButton*>(listButtons.GetNext(pos));
    adapters.push_back(std::make_unique<CComboAdapter>(pButton));
    // The list gets plain pointers while m_adapters keeps ownership. Each adapter is a heap object
    // of its own, so growth of the vector does not move those already handed out.
    buttons.Add(adapters.back().get());
  }
  return (int)buttons.GetSize();
}

void CEditorUiHooks::Install() {
  // A repeated call keeps the existing objects and only registers them again.
  if (g_pInstalledHooks == nullptr) g_pInstalledHooks = new CEditorUiHooks;
  if (g_pInstalledToolbars == nullptr) g_pInstalledToolbars = new CEditorToolbars;
  SetEngineUiHooks(g_pInstalledHooks);
  SetEditorToolbarLookup(g_pInstalledToolbars);
}

namespace {

// The engine's context menus, shown by the manager with the commands going to the view.
void ShowDocumentContextMenu(UINT nMenuId, CPoint ptScreen, CWnd* pOwner) {
  if (g_pContextMenuManager != nullptr)
    g_pContextMenuManager->ShowPopupMenu(nMenuId, ptScreen.x, ptScreen.y, pOwner, FALSE, FALSE);
}

}  // namespace

void CEditorUiHooks::InstallContextMenus() {
  if (g_pContextMenuManager == nullptr) return;
  // Customize ▸ Menu lists them by these names; their customisations are kept under the ids.
  g_pContextMenuManager->AddMenu("Context Menu", ENGINE_MENU_TEXT);
  g_pContextMenuManager->AddMenu("Table Context Menu", ENGINE_MENU_TABLE);
  g_pContextMenuManager->AddMenu("Object Context Menu", ENGINE_MENU_OBJECT);
  // The provider is switched last, after the manager knows the three menus; without a manager the
  // early return leaves the current provider in place.
  SetContextMenuProvider(&ShowDocumentContextMenu);
}

void CEditorUiHooks::Uninstall() {
  // The manager goes with the UI library: the engine tracks its menus itself again (another
  // provider, a test's, stays).
  PFN_SHOW_CONTEXT_MENU pOld = SetContextMenuProvider(nullptr);
  // The setter returns the provider it replaces, so clearing it also tells whose it was; one that
  // is not ours is put straight back.
  if (pOld != &ShowDocumentContextMenu) SetContextMenuProvider(pOld);
  // Hooks that someone else has registered since are left alone. The test has to come before the
  // delete, or the engine could keep a pointer to a dead object.
  if (GetEngineUiHooks() == g_pInstalledHooks) SetEngineUiHooks(nullptr);
  if (GetEditorToolbarLookup() == g_pInstalledToolbars) SetEditorToolbarLookup(nullptr);
  delete g_pInstalledHooks;
  delete g_pInstalledToolbars;
  g_pInstalledHooks = nullptr;
  g_pInstalledToolbars = nullptr;
}

BOOL CEditorToolbars::GetSelectedFont(UINT nCommand, CString& strFace, BYTE& nCharSet, BYTE& nPitchAndFamily) {
  CKitToolbarComboBoxButton* pCombo = ComboOf(nCommand);
  if (pCombo == nullptr || pCombo->GetCurSel() < 0) return FALSE;
  const auto* pDesc = reinterpret_cast<const CKitFontDesc*>(pCombo->GetItemData(pCombo->GetCurSel()));
  // Up to here the item data is only carried as a pointer. It may be read as a font description
  // only when the button is a font combo, since other combo boxes store plain numbers there.
  if (pDesc == nullptr || DYNAMIC_DOWNCAST(CKitToolbarFontCombo, pCombo) == nullptr) return FALSE;
  strFace = pDesc->m_strName;
  nCharSet = pDesc->m_nCharSet;
  nPitchAndFamily = pDesc->m_nPitchAndFamily;
  return TRUE;
}

BOOL CEditorToolbars::GetComboTwipSize(UINT nCommand, int& nTwips) {
  auto* pSize = DYNAMIC_DOWNCAST(CKitToolbarHanziFontSizeCombo, ComboOf(nCommand));
  if (pSize == nullptr) return FALSE;
  nTwips = pSize->GetTwipSize();
  return TRUE;
}

// Answers with whatever the box shows, including typed text that matches no item;
// GetComboSelectedData returns FALSE in that case because it needs a selected item.
BOOL CEditorToolbars::GetComboText(UINT nCommand, CString& strText) {
  CKitToolbarComboBoxButton* pCombo = ComboOf(nCommand);
  if (pCombo == nullptr) return FALSE;
  strText = pCombo->GetText();
  return TRUE;
}

BOOL CEditorToolbars::GetComboSelectedData(UINT nCommand, DWORD_PTR& nData) {
  CKitToolbarComboBoxButton* pCombo = ComboOf(nCommand);
  if (pCombo == nullptr || pCombo->GetCurSel() < 0) return FALSE;
  nData = pCombo->GetItemData(pCombo->GetCurSel());
  return TRUE;
}

COLORREF CEditorToolbars::GetColorByCmdID(UINT nCommand) { return CKitColorMenuButton::GetColorByCmdID(nCommand); }
