// Dialog data exchange: moving values between a dialog's controls and the members of the
// dialog object (DoDataExchange / UpdateData), with validation. A failed conversion or
// check shows its message box (MB_ICONEXCLAMATION), puts the focus on the offending control
// and throws a CUserException through CDataExchange::Fail; UpdateData catches it and
// returns FALSE.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWnd;
class COleDateTime;

// The framework's data-exchange message ids (string table), with built-in texts used when
// the program's table does not carry them.
#define AFX_IDP_PARSE_INT 0xF110       // 61712 "请输入一个整数。"
#define AFX_IDP_PARSE_REAL 0xF111      // 61713 "请输入一个数。"
#define AFX_IDP_PARSE_INT_RANGE 0xF112 // 61714 "请输入一个在 %1 和 %2 之间的整数。"
#define AFX_IDP_PARSE_REAL_RANGE 0xF113// 61715 "请输入一个在 %1 和 %2 之间的数字。"
#define AFX_IDP_PARSE_STRING_SIZE 0xF114 // 61716 "请输入不多于 %1 个的字符。"
#define AFX_IDP_PARSE_RADIO_BUTTON 0xF115
#define AFX_IDP_PARSE_BYTE 0xF116
#define AFX_IDP_PARSE_UINT 0xF117
#define AFX_IDP_PARSE_DATETIME 0xF118
#define AFX_IDP_PARSE_CURRENCY 0xF119

class CDataExchange {
 public:
  CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

  BOOL m_bSaveAndValidate;  // TRUE: controls -> members (with validation)
  CWnd* m_pDlgWnd;          // the dialog (or any parent window) whose controls are exchanged

  // The control nIDC of the dialog; remembered as the control to focus when a later
  // validation fails. An id that names no control is a programming error and throws
  // CNotSupportedException.
  HWND PrepareCtrl(int nIDC);
  // Same, for an edit control (the failing edit gets its whole text selected).
  HWND PrepareEditCtrl(int nIDC);
  // Focuses the last prepared control (selecting an edit's text) and throws
  // CUserException. Shows no message itself.
  [[noreturn]] void Fail();

  HWND m_hWndLastControl = nullptr;
  BOOL m_bEditLastControl = FALSE;
  UINT m_idLastControl = 0;
};

// Shows one of the framework's data-exchange messages (ids above), replacing %1 and %2.
void AfxDDXMessage(UINT nIDPrompt, LPCSTR psz1 = nullptr, LPCSTR psz2 = nullptr);

// Edit texts.
void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
// LONG is int and DWORD is UINT on this platform; LONGLONG is the native long.
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value);
void DDX_Text(CDataExchange* pDX, int nIDC, float& value);   // 6 significant digits
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);  // 15 significant digits
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen);
void DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value);

// Buttons: a check box's state 0/1/2; a radio group (auto radio buttons from nIDC up to the
// next WS_GROUP) as the index of the checked button, -1 when none.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);

// Combo and list boxes: selection index (-1 none) or selected text.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value);

// Scroll bar position.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value);

// Attaches (subclasses) control nIDC to rControl the first time.
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Validation of the value just exchanged; checks only when saving. DDV_MaxChars when
// loading limits the last edit control's text length instead.
void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal);
void DDV_MinMaxULong(CDataExchange* pDX, ULONG value, ULONG minVal, ULONG maxVal);
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal);
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);
