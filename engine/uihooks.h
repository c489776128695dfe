// What the engine's caret and status code asks of the main frame's status bar, of the
// formatting toolbar's combo boxes and of the table formulas, as one set of hooks the
// application installs. The engine calls only these interfaces; the frame, toolbar and table
// code provide the objects behind them. Without hooks there is no status bar, no toolbar
// button and no table formula, and the engine writes nothing.
//
// The recording implementations at the end keep every call, so that the engine's status and
// toolbar output can be checked without any frame or toolbar, and they stand in for those
// until the application installs its own.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CPaibanArea;

// Status bar panes the engine writes.
enum : int {
  STATUS_PANE_PAGE = 1,
  STATUS_PANE_POSITION = 2,
  STATUS_PANE_SIZE = 3,
  STATUS_PANE_OBJECT = 4,
};

// Commands of the toolbar buttons the engine refreshes.
enum : UINT {
  ID_FORMAT_FONT_NAME = 5903,
  ID_FORMAT_FONT_SIZE = 5904,
  ID_FORMAT_PARA_STYLE = 5905,
  ID_VIEW_ZOOM_COMBO = 51270,
};

// The main frame's status bar.
class CEngineStatusBar {
 public:
  virtual ~CEngineStatusBar() = default;
  // Sets the text of pane nPane; with bUpdate the pane is redrawn at once.
  virtual void SetPaneText(int nPane, LPCSTR pszText, BOOL bUpdate) = 0;
};

// A combo box button of a toolbar.
class CEngineToolbarCombo {
 public:
  virtual ~CEngineToolbarCombo() = default;
  // Whether the combo box's edit window holds the keyboard focus (the user is typing there).
  virtual BOOL EditHasFocus() const = 0;
  virtual void SetText(LPCSTR pszText) = 0;
  virtual void Enable(BOOL bEnable) = 0;
  virtual void RemoveAllItems() = 0;
  virtual void AddItem(LPCSTR pszText, LONG nValue) = 0;
  virtual int GetCount() const = 0;
  virtual CString GetItemText(int nIndex) const = 0;
  virtual LONG GetItemValue(int nIndex) const = 0;
  // Selects the first item with the value; FALSE (and no selection) when none has it.
  virtual BOOL SelectItemByValue(LONG nValue) = 0;
  // Font name box: shows the face.
  virtual void SelectFaceName(LPCSTR pszFace) = 0;
  // Font size box: its list becomes the sizes of the named font; and the size it shows
  // (twips).
  virtual void FillFontSizes(LPCSTR pszFace) = 0;
  virtual void SetTwipSize(int nTwips) = 0;
};

typedef CArray<CEngineToolbarCombo*, CEngineToolbarCombo*> CEngineComboList;

class CEngineUiHooks {
 public:
  virtual ~CEngineUiHooks() = default;
  // The main frame's status bar, null when there is none.
  virtual CEngineStatusBar* GetStatusBar() = 0;
  // Fills the list with every combo box button of all toolbars that carries the command and
  // returns their number.
  virtual int FindComboButtons(UINT nCommand, CEngineComboList& buttons) = 0;
  // Table formulas: whether some formula of the cell's table refers to the cell, and the
  // recalculation of the formulas that depend on the cell after its text changed (TRUE when
  // a value changed).
  virtual BOOL IsFormulaReferencedCell(CPaibanArea* pCell);
  virtual BOOL RecalcFormulasOfCell(CPaibanArea* pCell);
};

// What the default hooks answer, and the engine asks while no hooks are installed: the table
// formulas themselves.
BOOL IsTableCellReferenced(CPaibanArea* pCell);
BOOL RecalcTableFormulasOfCell(CPaibanArea* pCell);

// Installs the hooks (not owned; null removes them) and returns the previous ones.
CEngineUiHooks* SetEngineUiHooks(CEngineUiHooks* pHooks);
CEngineUiHooks* GetEngineUiHooks();
// The size boxes' list is filled once per process: whether that has happened.
extern BOOL g_bFontSizesFilled;

// ---- Recording implementations ----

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
