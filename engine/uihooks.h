// What the engine's caret and status code asks of the main frame's status bar, of the
// formatting toolbar's combo boxes and of the table formulas, as one set of hooks the
// application installs. The engine calls only these interfaces; the frame, toolbar and table
// code provide the objects behind them. Without hooks there is no status bar, no toolbar
// button and no table formula, and the engine writes nothing.
#pragma once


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
  // The stretch pane: what an object waiting for a click is to be clicked on.
  STATUS_PANE_PROMPT = 5,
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
// formulas themselves (engine/tablecommands.cpp).
BOOL IsTableCellReferenced(CPaibanArea* pCell);
BOOL RecalcTableFormulasOfCell(CPaibanArea* pCell);

// Installs the hooks (not owned; null removes them) and returns the previous ones.
CEngineUiHooks* SetEngineUiHooks(CEngineUiHooks* pHooks);
CEngineUiHooks* GetEngineUiHooks();
// The size boxes' list is filled once per process: whether that has happened.
extern BOOL g_bFontSizesFilled;
