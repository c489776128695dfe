// What the engine and the view ask of the main frame's bars, answered from the real toolbars:
// the engine's hooks (CEngineUiHooks) find the combo boxes of the format and standard toolbars
// and see them through CEngineToolbarCombo; the view's toolbar lookup reads the chosen font,
// size, texts and colours. The application installs both at start and removes them at exit.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "editor/toolbarlookup.h"
#include "engine/uihooks.h"

class CKitToolbarComboBoxButton;

class CEditorUiHooks : public CEngineUiHooks {
 public:
  CEditorUiHooks();
  ~CEditorUiHooks() override;
  // The status bar of the main frame; null while there is none.
  CEngineStatusBar* GetStatusBar() override;
  // Every combo box button of the command on every toolbar.
  int FindComboButtons(UINT nCommand, CEngineComboList& buttons) override;

  // Installs the hooks and the toolbar lookup, and removes them again.
  static void Install();
  static void Uninstall();
  // Registers the document window's context menus (112, 532, 907) with the UI library's
  // context-menu manager and makes it the engine's way to show them.
  static void InstallContextMenus();

 private:
  class CComboAdapter;
  class CStatusBarAdapter;
  std::unique_ptr<CStatusBarAdapter> m_pStatusBar;
  // The adapters of the buttons last found for each command.
  std::map<UINT, std::vector<std::unique_ptr<CComboAdapter>>> m_adapters;
};

class CEditorToolbars : public CEditorToolbarLookup {
 public:
  BOOL GetSelectedFont(UINT nCommand, CString& strFace, BYTE& nCharSet, BYTE& nPitchAndFamily) override;
  BOOL GetComboTwipSize(UINT nCommand, int& nTwips) override;
  BOOL GetComboText(UINT nCommand, CString& strText) override;
  BOOL GetComboSelectedData(UINT nCommand, DWORD_PTR& nData) override;
  COLORREF GetColorByCmdID(UINT nCommand) override;
};
