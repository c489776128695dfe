// Recording implementations of the engine's status bar, toolbar combo and hooks: they keep
// every call, so that the engine's status and toolbar output can be checked without any frame
// or toolbar.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/uihooks.h"

class CRecordingStatusBar : public CEngineStatusBar {
 public:
  struct Call {
    int nPane;
    std::string text;  // GBK bytes
    BOOL bUpdate;
  };
  void SetPaneText(int nPane, LPCSTR pszText, BOOL bUpdate) override;
  // The last text of a pane ("" when never set).
  std::string Pane(int nPane) const;

  std::vector<Call> calls;
};

class CRecordingToolbarCombo : public CEngineToolbarCombo {
 public:
  BOOL EditHasFocus() const override { return bEditFocus; }
  void SetText(LPCSTR pszText) override;
  void Enable(BOOL bEnable) override;
  void RemoveAllItems() override;
  void AddItem(LPCSTR pszText, LONG nValue) override;
  int GetCount() const override { return (int)items.size(); }
  CString GetItemText(int nIndex) const override;
  LONG GetItemValue(int nIndex) const override;
  BOOL SelectItemByValue(LONG nValue) override;
  void SelectFaceName(LPCSTR pszFace) override;
  void FillFontSizes(LPCSTR pszFace) override;
  void SetTwipSize(int nTwips) override;

  BOOL bEditFocus = FALSE;
  std::string text;
  BOOL bEnabled = TRUE;
  std::vector<std::pair<std::string, LONG>> items;
  int nSelected = -1;          // index of the selected item
  std::string face;            // last face shown
  std::string sizeListFace;    // font whose sizes fill the list
  int nFillCount = 0;          // FillFontSizes calls
  int nTwipSize = -1;
  int nRebuildCount = 0;       // RemoveAllItems calls
  int nCallCount = 0;          // every call that changes something
};

class CRecordingUiHooks : public CEngineUiHooks {
 public:
  CEngineStatusBar* GetStatusBar() override { return pStatusBar; }
  int FindComboButtons(UINT nCommand, CEngineComboList& buttons) override;
  BOOL IsFormulaReferencedCell(CPaibanArea* pCell) override;
  BOOL RecalcFormulasOfCell(CPaibanArea* pCell) override;

  CEngineStatusBar* pStatusBar = nullptr;  // not owned
  std::map<UINT, std::vector<CEngineToolbarCombo*>> buttons;  // not owned
  std::set<const CPaibanArea*> referencedCells;
  BOOL bRecalcChanges = FALSE;
  std::vector<const CPaibanArea*> recalculated;  // cells recalculated, in order
};

// Installs recording hooks with a recording status bar for one scope, and the hooks it
// replaced again at its end.
struct CRecordingHooksScope {
  CRecordingHooksScope() {
    hooks.pStatusBar = &bar;
    pOld = SetEngineUiHooks(&hooks);
  }
  ~CRecordingHooksScope() { SetEngineUiHooks(pOld); }
  CRecordingHooksScope(const CRecordingHooksScope&) = delete;
  CRecordingHooksScope& operator=(const CRecordingHooksScope&) = delete;

  CRecordingStatusBar bar;
  CRecordingUiHooks hooks;
  CEngineUiHooks* pOld = nullptr;
};
