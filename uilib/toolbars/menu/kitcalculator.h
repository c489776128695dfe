// CKitCalculator: the library's calculator: a keypad bar with a display line. It shows in a
// popup under a library edit control in calculator mode (CKitCalculatorPopup) or torn off as a
// floating bar. Four-function arithmetic chained left to right, memory, percent, square root,
// reciprocal, a repeating "=", an error state that only C and CE leave; keys by mouse or
// keyboard. In a popup "=" writes the result into the edit and closes the popup.
//
// Operation codes of the keys: 1 CE, 2 C, 3 MC, 4 MR, 5 M+, 6 +, 7 -, 8 *, 9 /, 10 +/-,
// 11 ".", 12 Sqrt, 13 %, 14 =, 15 1/x, 16 backspace; 0 for the digits; the extra commands
// 100, 101, ... in the order they were given.
#pragma once

#include "platform/core/coll_list.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

class CCalculatorButton;
class CCalculatorDisplay;
class CKitCalculatorOwner;

class CKitCalculator : public CKitPopupMenuBar {
  DECLARE_SERIAL(CKitCalculator)
  friend class CKitCalculatorPopup;

 public:
  enum Operation {
    OpNone = 0,
    OpClearEntry = 1,
    OpClear = 2,
    OpMemoryClear = 3,
    OpMemoryRead = 4,
    OpMemoryAdd = 5,
    OpAdd = 6,
    OpSubtract = 7,
    OpMultiply = 8,
    OpDivide = 9,
    OpSign = 10,
    OpPoint = 11,
    OpSqrt = 12,
    OpPercent = 13,
    OpResult = 14,
    OpReciprocal = 15,
    OpBackspace = 16,
    OpFirstExtra = 100
  };

  CKitCalculator();
  CKitCalculator(double dblValue, UINT uiCommandID, CKitCalculatorOwner* pOwner);
  ~CKitCalculator() override;

  void SetDisplayValue(double dblValue);
  double GetValue() const { return m_dblValue; }
  double GetFirstOperand() const { return m_dblFirstOperand; }
  double GetMemory() const { return m_dblMemory; }
  int GetPendingOperation() const { return m_nPendingOperation; }
  BOOL IsError() const { return m_bIsError; }
  // The text the display shows ("Error" in the error state).
  CString GetDisplayText() const;
  const CString& GetValueText() const { return m_strValue; }
  UINT GetCommandID() const { return m_uiCommandID; }
  CKitCalculatorOwner* GetCalculatorOwner() const { return m_pOwner; }
  void SetExtraCommands(const CStringList& lstCommands);
  const CStringList& GetExtraCommands() const { return m_lstExtraCommands; }
  // The key whose text is lpszText, or null.
  CCalculatorButton* FindKey(LPCSTR lpszText) const;
  // Presses the key as a click would.
  BOOL PressKey(LPCSTR lpszText);

  // ---- Own operations, in slot order ----
  virtual BOOL CreateCalculatorBar(CWnd* pParentWnd, const RECT& rect, UINT uiID);
  // An extra command pressed while no edit owns the calculator.
  virtual void OnExtraCommand(UINT /*uiCmd*/) {}
  virtual BOOL DrawKeyFace(CDC* pDC, CRect rect, CKitToolbarButton* pButton, int nState);
  virtual BOOL DrawDisplayFace(CDC* pDC, CRect rect);
  virtual void BuildKeys();
  virtual void EnterDigit(int nDigit);
  // A character (bVirtualKey FALSE) or a virtual key: TRUE when a key took it.
  virtual BOOL HandleKey(UINT uiCode, BOOL bVirtualKey);

  // ---- Toolbar operations ----
  void Serialize(CArchive& ar) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  CSize CalcSize(BOOL bVertDock) override;
  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT nID = 0xE800) override;
  void AdjustLocations() override;
  BOOL OnSendCommand(const CKitToolbarButton* pButton) override;
  void ShowCommandMessageString(UINT uiCmdId) override;
  BOOL AllowChangeTextLabels() const override { return FALSE; }

  const CRect& GetDisplayRect() const { return m_rectDisplay; }
  int GetRows() const { return m_nRows; }
  int GetColumns() const { return m_nColumns; }

 protected:
  afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
  afx_msg void OnDestroy();
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnMouseLeave();
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

  void ResetState();
  // Completes the pending operation into the value.
  void ApplyPendingOperator();
  // The value text from the value (the error state when it is no finite number).
  void FormatValue();
  void RefreshDisplay();
  void ReadValueFromText();
  // In a popup (under an edit or a menu button) rather than a bar of its own.
  BOOL IsPopup() const;
  CFont* GetKeyFont() const;
  CCalculatorDisplay* GetDisplay() const;

  double m_dblValue = 0.0;
  double m_dblFirstOperand = 0.0;
  double m_dblMemory = 0.0;
  int m_nPendingOperation = OpNone;
  CString m_strValue;
  BOOL m_bIsError = FALSE;
  BOOL m_bNewEntry = TRUE;  // the next digit starts a new number
  // Set by "=": the first operand is the operand of the finished operation, which a further
  // "=" applies again (- and / then take it as the right side).
  BOOL m_bRepeat = FALSE;
  UINT m_uiCommandID = 0;
  CKitCalculatorOwner* m_pOwner = nullptr;
  int m_nHorzMargin = 3;
  int m_nVertMargin = 3;
  int m_nRows = 5;
  int m_nColumns = 5;
  CStringList m_lstExtraCommands;
  CRect m_rectDisplay{0, 0, 0, 0};
};
