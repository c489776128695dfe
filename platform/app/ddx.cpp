// Dialog data exchange and validation.
#include "platform/app/ddx.h"

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/core/msgbox.h"
#include "platform/core/oledate.h"
#include "platform/core/strings_table.h"

namespace {

// These numbers go straight into SendMessageA, so they have to match the Win32 message values.
// Combo boxes and list boxes use separate numbers for the same request (current selection is
// 0x0147 for one and 0x0188 for the other), so a kCb value cannot stand in for a kLb one.
constexpr UINT kEmSetSel = 0x00B1, kEmLimitText = 0x00C5;
constexpr UINT kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1;
constexpr UINT kCbLimitText = 0x0141, kCbGetCurSel = 0x0147, kCbGetLbText = 0x0148, kCbGetLbTextLen = 0x0149,
               kCbSelectString = 0x014D, kCbSetCurSel = 0x014E, kCbFindStringExact = 0x0158;
constexpr UINT kLbSetCurSel = 0x0186, kLbGetCurSel = 0x0188, kLbGetText = 0x0189, kLbGetTextLen = 0x018A,
               kLbSelectString = 0x018C, kLbFindStringExact = 0x01A2;

// The framework's texts for its data-exchange messages, used when the program's string
// table does not have them.
LPCSTR BuiltInText(UINT nID) {
  // The result is never null, which AfxDDXMessage needs because it builds a std::string from it. A
  // new prompt id needs a case here to have a fallback text; %1 and %2 are filled in by
  // AfxDDXMessage.
  switch (nID) {
    case AFX_IDP_PARSE_INT: return "请输入一个整数。";
    case AFX_IDP_PARSE_REAL: return "请输入一个数。";
    case AFX_IDP_PARSE_INT_RANGE: return "请输入一个在 %1 和 %2 之间的整数。";
    case AFX_IDP_PARSE_REAL_RANGE: return "请输入一个在 %1 和 %2 之间的数字。";
    case AFX_IDP_PARSE_STRING_SIZE: return "请输入不多于 %1 个的字符。";
    case AFX_IDP_PARSE_RADIO_BUTTON: return "请选择一个按钮。";
    case AFX_IDP_PARSE_BYTE: return "请输入一个在 0 和 255 之间的整数。";
    case AFX_IDP_PARSE_UINT: return "请输入一个正整数。";
    case AFX_IDP_PARSE_DATETIME: return "请输入日期和/或时间。";
    case AFX_IDP_PARSE_CURRENCY: return "请输入货币值。";
    default: return "";
  }
}

std::string WindowText(HWND h) {
  int n = ::GetWindowTextLengthA(h);
  if (n <= 0) return std::string();
  // One extra byte, because GetWindowTextA also writes a terminating zero. The reported length may
  // be larger than the text really copied, so the string is cut to the returned count afterwards.
  std::string s((size_t)n + 1, '\0');
  int got = ::GetWindowTextA(h, s.data(), n + 1);
  s.resize(got > 0 ? (size_t)got : 0);
  return s;
}

// Sets the text only when it changes (no flicker, no needless change notifications).
void SetTextIfChanged(HWND h, const char* text) {
  if (WindowText(h) != text) ::SetWindowTextA(h, text);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Whole-text integer parsing: optional blanks, sign, digits, optional blanks.
bool ParseSigned(const std::string& s, long long lo, long long hi, long long* out) {
  const char* p = s.c_str();
  while (IsSpace(*p)) p++;
  if (!*p) return false;
  // strtoll sets errno on overflow but does not clear it on success, so a value left by an earlier
  // call would look like a range error.
  errno = 0;
  char* end = nullptr;
  long long v = strtoll(p, &end, 10);
  // end == p means no digits were read, as with "abc" or a lone "-".
  if (end == p || errno == ERANGE) return false;
  while (IsSpace(*end)) end++;
  // Anything but blanks after the number refuses the whole text: " 42 " gives 42, while "42x" and
  // "4 2" fail.
  if (*end) return false;
  if (v < lo || v > hi) return false;
  *out = v;
  return true;
}

// Works like ParseSigned with a lower bound of 0; *out is written only on success.
bool ParseUnsigned(const std::string& s, unsigned long long hi, unsigned long long* out) {
  const char* p = s.c_str();
  while (IsSpace(*p)) p++;
  // The minus sign has to be refused here because strtoull accepts it and wraps: "-1" would come
  // back as 18446744073709551615, which passes when hi is UINT64_MAX.
  if (!*p || *p == '-') return false;
  errno = 0;
  char* end = nullptr;
  unsigned long long v = strtoull(p, &end, 10);
  if (end == p || errno == ERANGE) return false;
  while (IsSpace(*end)) end++;
  if (*end || v > hi) return false;
  *out = v;
  return true;
}

// Takes what strtod takes, exponents included, with blanks around it. errno is not needed: an
// overflow such as "1e999" yields infinity, and the isfinite test refuses that along with typed
// "inf" and "nan".
bool ParseReal(const std::string& s, double* out) {
  const char* p = s.c_str();
  while (IsSpace(*p)) p++;
  if (!*p) return false;
  char* end = nullptr;
  double v = strtod(p, &end);
  if (end == p) return false;
  while (IsSpace(*end)) end++;
  if (*end || !std::isfinite(v)) return false;
  *out = v;
  return true;
}

// Shared by the signed DDX_Text overloads. lo and hi must lie within T's own range, because they
// are what makes the later cast to T lossless. For a short, "40000" is refused by ParseSigned
// instead of being cut to 16 bits.
template <class T>
void TextSigned(CDataExchange* pDX, int nIDC, T& value, long long lo, long long hi) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    long long v = 0;
    if (!ParseSigned(WindowText(h), lo, hi, &v)) {
      AfxDDXMessage(AFX_IDP_PARSE_INT);
      // Fail leaves by exception, so the assignment below is not reached and value keeps its old
      // contents.
      pDX->Fail();
    }
    value = (T)v;
  } else {
    char buf[32];
    snprintf(buf, sizeof buf, "%lld", (long long)value);
    SetTextIfChanged(h, buf);
  }
}

// nIDPrompt is a parameter because the BYTE overload has a prompt naming 0 to 255, while the wider
// types share a general one.
template <class T>
void TextUnsigned(CDataExchange* pDX, int nIDC, T& value, unsigned long long hi, UINT nIDPrompt) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    unsigned long long v = 0;
    if (!ParseUnsigned(WindowText(h), hi, &v)) {
      AfxDDXMessage(nIDPrompt);
      pDX->Fail();
    }
    value = (T)v;
  } else {
    // The longest 64-bit value has 20 digits, so 32 bytes leave room for the terminator.
    char buf[32];
    snprintf(buf, sizeof buf, "%llu", (unsigned long long)value);
    SetTextIfChanged(h, buf);
  }
}

// The limits arrive already formatted, so one function serves the integer and real checks. The
// focus goes to the control prepared last, so a DDV call has to follow the DDX call of its own
// control directly.
void RangeFail(CDataExchange* pDX, UINT nID, const char* lo, const char* hi) {
  if (!pDX->m_bSaveAndValidate) return;  // values going into the controls are not checked
  AfxDDXMessage(nID, lo, hi);
  pDX->Fail();
}

// Both limits are inclusive: with 1 and 10, the values 1 and 10 pass and 11 shows the message.
// Narrower types widen to long long without loss, so one check covers them.
void SignedRange(CDataExchange* pDX, long long v, long long lo, long long hi) {
  if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi)) return;
  char a[32], b[32];
  snprintf(a, sizeof a, "%lld", lo);
  snprintf(b, sizeof b, "%lld", hi);
  RangeFail(pDX, AFX_IDP_PARSE_INT_RANGE, a, b);
}

void UnsignedRange(CDataExchange* pDX, unsigned long long v, unsigned long long lo, unsigned long long hi) {
  if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi)) return;
  char a[32], b[32];
  snprintf(a, sizeof a, "%llu", lo);
  snprintf(b, sizeof b, "%llu", hi);
  RangeFail(pDX, AFX_IDP_PARSE_INT_RANGE, a, b);
}

// digits is the number of significant digits shown for the limits. It affects the message only;
// the comparison uses the full values.
void RealRange(CDataExchange* pDX, double v, double lo, double hi, int digits) {
  if (!pDX->m_bSaveAndValidate || (v >= lo && v <= hi)) return;
  char a[64], b[64];
  snprintf(a, sizeof a, "%.*g", digits, lo);
  snprintf(b, sizeof b, "%.*g", digits, hi);
  RangeFail(pDX, AFX_IDP_PARSE_REAL_RANGE, a, b);
}

}  // namespace

// ---- CDataExchange ------------------------------------------------------------------------------

CDataExchange::CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
    : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

HWND CDataExchange::PrepareCtrl(int nIDC) {
  HWND hDlg = m_pDlgWnd ? m_pDlgWnd->GetSafeHwnd() : nullptr;
  HWND h = hDlg ? ::GetDlgItem(hDlg, nIDC) : nullptr;
  // The throw comes before the members below are set, so after a missing control they still
  // describe the previous one.
  if (!h) AfxThrowNotSupportedException();  // the exchange names a control the dialog lacks
  m_hWndLastControl = h;
  // Cleared for each control; PrepareEditCtrl sets it again after this call. Fail and DDV_MaxChars
  // read it to decide whether edit messages may be sent to the control.
  m_bEditLastControl = FALSE;
  m_idLastControl = (UINT)nIDC;
  return h;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC) {
  HWND h = PrepareCtrl(nIDC);
  m_bEditLastControl = TRUE;
  return h;
}

// Call it after the message has been shown, since it shows none itself. It leaves by exception, so
// the fields after the failing one are not exchanged, while those before it already hold their new
// values.
void CDataExchange::Fail() {
  if (m_hWndLastControl && ::IsWindow(m_hWndLastControl)) {
    HWND hDlg = m_pDlgWnd ? m_pDlgWnd->GetSafeHwnd() : nullptr;
    // WM_NEXTDLGCTL lets the dialog move the focus itself and keep its default button in step,
    // which a bare SetFocus does not do. SetFocus below covers the case where the focus did not
    // arrive.
    if (hDlg && ::IsChild(hDlg, m_hWndLastControl))
      ::SendMessageA(hDlg, WM_NEXTDLGCTL, (WPARAM)m_hWndLastControl, TRUE);
    if (::GetFocus() != m_hWndLastControl) ::SetFocus(m_hWndLastControl);
    // The range 0 to -1 selects the whole text, so that typing replaces the rejected entry.
    if (m_bEditLastControl) ::SendMessageA(m_hWndLastControl, kEmSetSel, 0, (LPARAM)-1);
  }
  AfxThrowUserException();
}

// The program's string table comes first and the built-in text is used when the lookup gives null.
// With "1" and "10", "%1 和 %2" becomes "1 和 10".
void AfxDDXMessage(UINT nIDPrompt, LPCSTR psz1, LPCSTR psz2) {
  LPCSTR text = AfxLookupString(nIDPrompt);
  std::string s = text ? text : BuiltInText(nIDPrompt);
  // %1 and %2 are the arguments; GBK trail bytes are never '%' (0x25 < 0x40).
  std::string out;
  for (size_t i = 0; i < s.size(); i++) {
    unsigned char c = (unsigned char)s[i];
    // A lead byte and its trail byte are copied as a pair. A lead byte at the very end has no
    // partner and is copied alone further down.
    if (c >= 0x81 && c <= 0xFE && i + 1 < s.size()) {
      out += s[i];
      out += s[++i];
      continue;
    }
    if (c == '%' && i + 1 < s.size() && (s[i + 1] == '1' || s[i + 1] == '2')) {
      LPCSTR arg = s[i + 1] == '1' ? psz1 : psz2;
      // A null argument drops its marker from the text. The argument is appended to out and not
      // scanned again, so a "%2" inside it stays as it is.
      if (arg) out += arg;
      i++;
      continue;
    }
    out += s[i];
  }
  AfxMessageBox(out.c_str(), MB_ICONEXCLAMATION, nIDPrompt);
}

// ---- DDX_Text -------------------------------------------------------------------------------------

void DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value) {
  TextUnsigned(pDX, nIDC, value, 255, AFX_IDP_PARSE_BYTE);
}
void DDX_Text(CDataExchange* pDX, int nIDC, short& value) { TextSigned(pDX, nIDC, value, -32768, 32767); }
void DDX_Text(CDataExchange* pDX, int nIDC, int& value) { TextSigned(pDX, nIDC, value, INT32_MIN, INT32_MAX); }
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value) {
  TextUnsigned(pDX, nIDC, value, UINT32_MAX, AFX_IDP_PARSE_UINT);
}
void DDX_Text(CDataExchange* pDX, int nIDC, LONGLONG& value) {
  TextSigned(pDX, nIDC, value, INT64_MIN, INT64_MAX);
}
void DDX_Text(CDataExchange* pDX, int nIDC, ULONGLONG& value) {
  TextUnsigned(pDX, nIDC, value, UINT64_MAX, AFX_IDP_PARSE_UINT);
}

// The text is parsed as a double and compared with FLT_MAX before the cast, since converting an
// out-of-range double to float is undefined. "1e39" is a valid double but is refused here.
void DDX_Text(CDataExchange* pDX, int nIDC, float& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double d = 0;
    if (!ParseReal(WindowText(h), &d) || d > FLT_MAX || d < -FLT_MAX) {
      AfxDDXMessage(AFX_IDP_PARSE_REAL);
      pDX->Fail();
    }
    value = (float)d;
  } else {
    char buf[64];
    // FLT_DIG is 6 significant digits, so 0.1f is shown as 0.1 and not as 0.100000001.
    snprintf(buf, sizeof buf, "%.*g", FLT_DIG, (double)value);
    SetTextIfChanged(h, buf);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    double d = 0;
    if (!ParseReal(WindowText(h), &d)) {
      AfxDDXMessage(AFX_IDP_PARSE_REAL);
      pDX->Fail();
    }
    value = d;
  } else {
    char buf[64];
    // With 15 significant digits, the sum 0.1 + 0.2 is shown as 0.3 without its binary rounding
    // tail.
    snprintf(buf, sizeof buf, "%.*g", DBL_DIG, value);
    SetTextIfChanged(h, buf);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = CString(WindowText(h).c_str());
  else
    SetTextIfChanged(h, value);
}

// nMaxLen is the buffer size including the terminating zero: 16 takes at most 15 bytes of text.
// Longer text is cut without a message.
void DDX_Text(CDataExchange* pDX, int nIDC, LPSTR value, int nMaxLen) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  // Tested after the control is prepared, so a missing control still throws and a following DDV
  // call still finds this one recorded.
  if (!value || nMaxLen <= 0) return;
  if (pDX->m_bSaveAndValidate) {
    ::GetWindowTextA(h, value, nMaxLen);
  } else {
    SetTextIfChanged(h, value);
  }
}

void DDX_Text(CDataExchange* pDX, int nIDC, COleDateTime& value) {
  HWND h = pDX->PrepareEditCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // Parsed into a local, so value keeps its old date when the text is refused.
    COleDateTime parsed;
    if (!parsed.ParseDateTime(WindowText(h).c_str())) {
      AfxDDXMessage(AFX_IDP_PARSE_DATETIME);
      pDX->Fail();
    }
    value = parsed;
  } else {
    SetTextIfChanged(h, value.Format());
  }
}

// ---- Buttons ------------------------------------------------------------------------------------------

void DDX_Check(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The result is 0 for unchecked, 1 for checked and 2 for the indeterminate state of a
    // three-state button.
    value = (int)::SendMessageA(h, kBmGetCheck, 0, 0);
  } else {
    // value is a reference, so the caller's variable is reset to 0 as well.
    if (value < 0 || value > 2) value = 0;  // not a button state: shown unchecked
    ::SendMessageA(h, kBmSetCheck, (WPARAM)value, 0);
  }
}

// nIDC must be the first button of the group. value is the zero-based position among the radio
// buttons: with the second of three checked, saving gives 1. It is -1 when none is checked, and
// loading -1 unchecks the group.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) value = -1;
  // The group: this button and the controls after it up to the next WS_GROUP; only radio
  // buttons count.
  int index = 0;
  for (HWND c = h; c; c = ::GetWindow(c, GW_HWNDNEXT)) {
    // The first button usually carries WS_GROUP itself, so without the c != h test the loop would
    // end before looking at it.
    if (c != h && (::GetWindowLongA(c, GWL_STYLE) & WS_GROUP)) break;
    // Skipped controls do not advance index, so a label or edit box between the buttons leaves the
    // numbering unchanged.
    if (!(::SendMessageA(c, WM_GETDLGCODE, 0, 0) & DLGC_RADIOBUTTON)) continue;
    if (pDX->m_bSaveAndValidate) {
      // The value < 0 test keeps the first checked button if several are checked.
      if (::SendMessageA(c, kBmGetCheck, 0, 0) != 0 && value < 0) value = index;
    } else {
      ::SendMessageA(c, kBmSetCheck, index == value ? 1 : 0, 0);
    }
    index++;
  }
}

// ---- Combo and list boxes ---------------------------------------------------------------------------------

void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index) {
  // An index of -1 stands for no selection in both directions: the control returns it when nothing
  // is selected, and setting it clears the selection.
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = (int)::SendMessageA(h, kCbGetCurSel, 0, 0);
  else
    ::SendMessageA(h, kCbSetCurSel, (WPARAM)index, 0);
}

namespace {
// Combo and list boxes take the same arguments for these two requests, so the caller passes the
// message numbers that fit its control. An invalid index gives an empty string.
std::string ListItemText(HWND h, int index, UINT lenMsg, UINT textMsg) {
  LRESULT n = ::SendMessageA(h, lenMsg, (WPARAM)index, 0);
  if (n < 0) return std::string();
  // The text message carries no buffer size, so the length must be asked for first and the buffer
  // made large enough, terminator included.
  std::string s((size_t)n + 1, '\0');
  LRESULT got = ::SendMessageA(h, textMsg, (WPARAM)index, (LPARAM)s.data());
  s.resize(got > 0 ? (size_t)got : 0);
  return s;
}
}  // namespace

// Loading matches by prefix and ignores case: "A1" selects "A10" if that item comes first.
// DDX_CBStringExact is the one to use when items share prefixes.
void DDX_CBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    // The edit text; a drop-down list without one gives its selected item.
    std::string s = WindowText(h);
    if (s.empty()) {
      int cur = (int)::SendMessageA(h, kCbGetCurSel, 0, 0);
      if (cur >= 0) s = ListItemText(h, cur, kCbGetLbTextLen, kCbGetLbText);
    }
    value = CString(s.c_str());
  } else {
    // Select the first item starting with the text; otherwise just show the text.
    if (::SendMessageA(h, kCbSelectString, (WPARAM)-1, (LPARAM)(LPCSTR)value) < 0) SetTextIfChanged(h, value);
  }
}

// Differs from DDX_CBString only when loading, where the whole item text has to match, though
// still without regard to case. Saving is the same, so it is passed on.
void DDX_CBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) {
    DDX_CBString(pDX, nIDC, value);
    return;
  }
  HWND h = pDX->PrepareCtrl(nIDC);
  // A start index of -1 makes the search begin at the first item.
  int i = (int)::SendMessageA(h, kCbFindStringExact, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  if (i >= 0)
    ::SendMessageA(h, kCbSetCurSel, (WPARAM)i, 0);
  else
    SetTextIfChanged(h, value);
}

void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    index = (int)::SendMessageA(h, kLbGetCurSel, 0, 0);
  else
    ::SendMessageA(h, kLbSetCurSel, (WPARAM)index, 0);
}

void DDX_LBString(CDataExchange* pDX, int nIDC, CString& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate) {
    int cur = (int)::SendMessageA(h, kLbGetCurSel, 0, 0);
    // Without a selection value becomes empty; the old text is not kept.
    value = cur >= 0 ? CString(ListItemText(h, cur, kLbGetTextLen, kLbGetText).c_str()) : CString();
  } else {
    // A list box has no edit text to hold an unmatched value, so the old selection is cleared
    // instead of being left to look like the value.
    if (::SendMessageA(h, kLbSelectString, (WPARAM)-1, (LPARAM)(LPCSTR)value) < 0)
      ::SendMessageA(h, kLbSetCurSel, (WPARAM)-1, 0);
  }
}

// Only loading needs the exact search; a value without a matching item clears the selection.
void DDX_LBStringExact(CDataExchange* pDX, int nIDC, CString& value) {
  if (pDX->m_bSaveAndValidate) {
    DDX_LBString(pDX, nIDC, value);
    return;
  }
  HWND h = pDX->PrepareCtrl(nIDC);
  int i = (int)::SendMessageA(h, kLbFindStringExact, (WPARAM)-1, (LPARAM)(LPCSTR)value);
  ::SendMessageA(h, kLbSetCurSel, (WPARAM)(i >= 0 ? i : -1), 0);
}

// SB_CTL means that h is itself a scroll bar control, not a window with scroll bars along its
// edges. The range is not set here, and Windows limits the position to the range the control has.
void DDX_Scroll(CDataExchange* pDX, int nIDC, int& value) {
  HWND h = pDX->PrepareCtrl(nIDC);
  if (pDX->m_bSaveAndValidate)
    value = ::GetScrollPos(h, SB_CTL);
  else
    ::SetScrollPos(h, SB_CTL, value, TRUE);
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl) {
  // An exchange runs many times over a dialog's life, in both directions, but a control can be
  // subclassed only once. This return also leaves the record of the last control unchanged.
  if (rControl.GetSafeHwnd()) return;  // attached by an earlier exchange
  HWND h = pDX->PrepareCtrl(nIDC);
  if (!rControl.SubclassWindow(h)) AfxThrowNotSupportedException();
}

// ---- Validation --------------------------------------------------------------------------------------------

void DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal) {
  UnsignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxShort(CDataExchange* pDX, short value, short minVal, short maxVal) {
  SignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal) { SignedRange(pDX, value, minVal, maxVal); }
void DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal) {
  UnsignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLong(CDataExchange* pDX, LONG value, LONG minVal, LONG maxVal) {
  SignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxULong(CDataExchange* pDX, ULONG value, ULONG minVal, ULONG maxVal) {
  UnsignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal) {
  UnsignedRange(pDX, value, minVal, maxVal);
}
void DDV_MinMaxLongLong(CDataExchange* pDX, LONGLONG value, LONGLONG minVal, LONGLONG maxVal) {
  SignedRange(pDX, value, minVal, maxVal);
}
// float converts to double exactly, so the comparison gives the same result as it would between
// floats.
void DDV_MinMaxFloat(CDataExchange* pDX, float value, float minVal, float maxVal) {
  RealRange(pDX, value, minVal, maxVal, FLT_DIG);
}
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minVal, double maxVal) {
  RealRange(pDX, value, minVal, maxVal, DBL_DIG);
}

// Must follow the DDX call of the same control, because the loading direction finds its window
// through m_hWndLastControl. Saving checks value itself: with nChars 10, a length of 10 passes and
// 11 fails.
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars) {
  if (pDX->m_bSaveAndValidate) {
    if (value.GetLength() > nChars) {
      char n[16];
      snprintf(n, sizeof n, "%d", nChars);
      AfxDDXMessage(AFX_IDP_PARSE_STRING_SIZE, n);
      pDX->Fail();
    }
    return;
  }
  // Going into the controls: the edit (or combo box) accepts no more than that.
  HWND h = pDX->m_hWndLastControl;
  if (!h) return;
  if (pDX->m_bEditLastControl) {
    ::SendMessageA(h, kEmLimitText, (WPARAM)nChars, 0);
  } else {
    char cls[32] = {0};
    ::GetClassNameA(h, cls, sizeof cls);
    // The combo box exchanges use PrepareCtrl, which leaves the edit flag off, so the class name
    // has to tell. Window class names ignore case, hence strcasecmp; controls of other classes get
    // no limit.
    if (strcasecmp(cls, "ComboBox") == 0) ::SendMessageA(h, kCbLimitText, (WPARAM)nChars, 0);
  }
}
