// CKitToolbarCustomize: the modeless "Customize" sheet. While it is open every toolbar and the
// menu bar are in customization (buttons are selected, dragged, dropped, widened and edited) and
// the frame's other windows take no input. It owns the command catalogue its pages show: named
// categories of button copies, filled from the frame's menus and the user tools, and the
// all-commands category that holds each command once. Its pages: Commands and Toolbars always,
// Tools, Keyboard, Menu and Mouse when their managers (or the menu bar) exist, the caller's extra pages, Options last.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "platform/app/propsheet.h"
#include "platform/core/collections.h"
#include "platform/core/cstring.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitbutton.h"

class CBitmap;
class CComboBox;
class CFrameWnd;
class CKitCustomizePage;
class CKitKeyboardPage;
class CKitMenuPage;
class CKitMousePage;
class CKitOptionsPage;
class CKitToolsPage;
class CKitUserTool;
class CKitToolBar;
class CKitToolbarButton;
class CKitToolbarsPage;
class CListBox;

// Option bits of the sheet and its pages.
#define KIT_CUSTOMIZE_MENU_SHADOWS 0x01
#define KIT_CUSTOMIZE_TEXT_LABELS 0x02
#define KIT_CUSTOMIZE_LOOK_2000 0x04
#define KIT_CUSTOMIZE_MENU_ANIMATIONS 0x08
#define KIT_CUSTOMIZE_NOHELP 0x10
#define KIT_CUSTOMIZE_CONTEXT_HELP 0x20
#define KIT_CUSTOMIZE_NOTOOLS 0x80
#define KIT_CUSTOMIZE_MENUAMPERS 0x100
#define KIT_CUSTOMIZE_NO_LARGE_ICONS 0x200

class CKitToolbarCustomize : public CPropertySheet {
  DECLARE_DYNAMIC(CKitToolbarCustomize)
 public:
  CKitToolbarCustomize(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus = FALSE, UINT uiFlags = 0x0F,
                       CList<CRuntimeClass*, CRuntimeClass*>* plistCustomPages = nullptr);
  ~CKitToolbarCustomize() override;

  // Shows the sheet over the frame and puts every bar into customization.
  virtual BOOL Create();
  // Created as a plain sheet (without defaults here, so that Create() above is the one a call
  // without arguments makes).
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle, DWORD dwExStyle) override {
    return CPropertySheet::Create(pParentWnd, dwStyle, dwExStyle);
  }
  // The Toolbars page offers New, Rename and Delete of user toolbars.
  void EnableUserDefinedToolbars(BOOL bEnable = TRUE);
  // A toolbar was shown or hidden while the sheet is open.
  void ShowToolBar(CKitToolBar* pToolBar, BOOL bShow);

  // ---- The catalogue ----
  void AddButton(LPCSTR lpszCategory, const CKitToolbarButton& button, int iInsertBefore = -1);
  void AddToolsButtons(LPCSTR lpszCategory);
  void AddMenuCommands(HMENU hMenu, LPCSTR lpszCategory = nullptr, LPCSTR lpszMenuPath = nullptr);
  void FillAllCommandsFromMenus();
  void FillCategoriesComboBox(CComboBox& wndCategory, BOOL bAddEmpty = TRUE) const;
  void FillCategoriesListBox(CListBox& wndCategory, BOOL bAddEmpty = TRUE) const;
  virtual void FillAllCommandsList(CListBox& wndListOfCommands) const;
  // The name of the command in the all-commands category, or null.
  LPCSTR GetCommandName(UINT uiCmd) const;
  // How many buttons of the list have the text.
  int GetCountInCategory(LPCSTR lpszItemName, const CObList& lstButtons) const;
  // The category's buttons (null: no such category).
  const CObList* GetCategoryButtons(LPCSTR lpszCategory) const;
  const CStringList& GetCategoryNames() const { return m_strCategoriesList; }
  const CString& GetAllCommandsCategoryName() const { return m_strAllCommands; }

  // ---- The pages' hooks ----
  virtual void OnInitToolsPage() {}
  virtual void OnBeforeChangeTool(CKitUserTool* /*pSelTool*/) {}
  virtual void OnAfterChangeTool(CKitUserTool* /*pSelTool*/) {}
  virtual BOOL CheckToolsValidity(const CObList& /*lstTools*/) { return TRUE; }
  // Asked before the Keyboard page assigns the key (FALSE: not assigned).
  virtual BOOL OnAssignKey(ACCEL* /*pAccel*/) { return TRUE; }
  // Runs the button image editor on the bitmap (bits per pixel -1: the bitmap's own); TRUE on OK.
  virtual BOOL EditButtonImage(CWnd* pWndParent, CBitmap* pBitmap, int nBitsPixel = -1);

  UINT GetFlags() const { return m_uiFlags; }
  CFrameWnd* GetFrame() const { return m_pParentFrame; }
  CKitCustomizePage* GetCommandsPage() const { return m_pCustomizePage; }
  CKitToolbarsPage* GetToolbarsPage() const { return m_pToolbarsPage; }
  CKitOptionsPage* GetOptionsPage() const { return m_pOptionsPage; }
  CKitMousePage* GetMousePage() const { return m_pMousePage; }
  CKitToolsPage* GetToolsPage() const { return m_pToolsPage; }
  CKitKeyboardPage* GetKeyboardPage() const { return m_pKeyboardPage; }
  CKitMenuPage* GetMenuPage() const { return m_pMenuPage; }

  // The open sheet (null while none is open).
  static CKitToolbarCustomize* GetOpenSheet() { return s_pOpenSheet; }
  // The registered message the frame hears when customization starts and ends.
  static UINT GetCustomizeMessage();
  static UINT GetCustomizeHelpMessage();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  void PostNcDestroy() override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

  // Disables the frame's other windows and switches every bar into or out of customization.
  void SetCustomizeMode(BOOL bSetMode);

 private:
  CObList* CategoryList(const CString& strName, BOOL bCreate);
  // The categories a list shows, in order, the all-commands category last; without bAddEmpty
  // those holding no command are left out.
  void ForEachListedCategory(BOOL bAddEmpty, const std::function<void(const CString&, CObList*)>& fn) const;

  std::map<CString, CObList*> m_ButtonsByName;
  CStringList m_strCategoriesList;
  CKitCustomizePage* m_pCustomizePage = nullptr;
  CKitToolbarsPage* m_pToolbarsPage = nullptr;
  CKitKeyboardPage* m_pKeyboardPage = nullptr;
  CKitMenuPage* m_pMenuPage = nullptr;
  CKitMousePage* m_pMousePage = nullptr;
  CKitToolsPage* m_pToolsPage = nullptr;
  CKitOptionsPage* m_pOptionsPage = nullptr;
  std::vector<CPropertyPage*> m_listCustomPages;
  // The Help button, showing the help image instead of a text.
  CKitButton m_btnHelp;
  CString m_strAllCommands;
  CFrameWnd* m_pParentFrame = nullptr;
  BOOL m_bAutoSetFromMenus = FALSE;
  UINT m_uiFlags = 0;
  BOOL m_bMenuAmpersand = FALSE;

  static CKitToolbarCustomize* s_pOpenSheet;
};
