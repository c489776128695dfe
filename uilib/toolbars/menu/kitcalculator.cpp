// CKitCalculator: keys, arithmetic, keyboard, layout and drawing of the calculator bar.
#include "uilib/toolbars/menu/kitcalculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/archive.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcalculatorowner.h"
#include "uilib/toolbars/menu/calculatorbutton.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"

// Runs a keypad calculator as a toolbar whose button 0 is the display and whose other buttons are
// keys. Mouse clicks, keyboard messages and PressKey all end in OnSendCommand, which changes the
// value, the first operand, the pending operation and the entry flags, then refreshes the display.
// The number is held twice: typing edits the text and parses it into the value, while arithmetic
// sets the value and formats it into text. Layout and key building rely on the same fixed button
// order. With an owner, "=" hands the text to the owner's edit and closes the popup.
IMPLEMENT_SERIAL(CKitCalculator, CKitPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKitCalculator, CKitPopupMenuBar)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDOWN()
  ON_WM_MOUSELEAVE()
END_MESSAGE_MAP()

namespace {
constexpr UINT kMessageString = 0x362;  // WM_SETMESSAGESTRING
constexpr UINT kIdleMessage = 0xE001;   // AFX_IDS_IDLEMESSAGE

// The standard keys after the display, in button order.
struct StandardKey {
  // The caption is also what FindKey and PressKey compare with.
  const char* text;
  UINT operation;
  // Either code triggers the key. They are virtual key codes, matched on WM_KEYDOWN, when
  // virtualKey is set, and characters from WM_CHAR otherwise.
  UINT key1, key2;
  BOOL virtualKey, ctrl;
};
// The order is the layout: AdjustLocations puts the first entry beside the display and fills the
// grid with the other 25, five to a row. Moving an entry moves its key on screen. MR and 1/x share
// the letter R, one as Ctrl plus a virtual key and the other as a plain character.
constexpr StandardKey kStandardKeys[] = {
    {"<-", CKitCalculator::OpBackspace, VK_BACK, 0, TRUE, FALSE},
    {"MC", CKitCalculator::OpMemoryClear, 'L', 0, TRUE, TRUE},
    {"MR", CKitCalculator::OpMemoryRead, 'R', 0, TRUE, TRUE},
    {"M+", CKitCalculator::OpMemoryAdd, 'P', 0, TRUE, TRUE},
    {"C", CKitCalculator::OpClear, VK_ESCAPE, 0, TRUE, FALSE},
    {"CE", CKitCalculator::OpClearEntry, VK_DELETE, 0, TRUE, FALSE},
    {"7", 0, '7', 0, FALSE, FALSE},
    {"8", 0, '8', 0, FALSE, FALSE},
    {"9", 0, '9', 0, FALSE, FALSE},
    {"/", CKitCalculator::OpDivide, '/', 0, FALSE, FALSE},
    {"*", CKitCalculator::OpMultiply, '*', 0, FALSE, FALSE},
    {"4", 0, '4', 0, FALSE, FALSE},
    {"5", 0, '5', 0, FALSE, FALSE},
    {"6", 0, '6', 0, FALSE, FALSE},
    {"+/-", CKitCalculator::OpSign, VK_F9, 0, TRUE, FALSE},
    {"-", CKitCalculator::OpSubtract, '-', 0, FALSE, FALSE},
    {"1", 0, '1', 0, FALSE, FALSE},
    {"2", 0, '2', 0, FALSE, FALSE},
    {"3", 0, '3', 0, FALSE, FALSE},
    {"Sqrt", CKitCalculator::OpSqrt, '@', 0, FALSE, FALSE},
    {"+", CKitCalculator::OpAdd, '+', 0, FALSE, FALSE},
    {"0", 0, '0', 0, FALSE, FALSE},
    {".", CKitCalculator::OpPoint, '.', ',', FALSE, FALSE},
    {"=", CKitCalculator::OpResult, VK_RETURN, 0, TRUE, FALSE},
    {"%", CKitCalculator::OpPercent, '%', 0, FALSE, FALSE},
    {"1/x", CKitCalculator::OpReciprocal, 'R', 'r', FALSE, FALSE},
};
}  // namespace

CKitCalculator::CKitCalculator() { ResetState(); }

CKitCalculator::CKitCalculator(double dblValue, UINT uiCommandID, CKitCalculatorOwner* pOwner)
    : m_dblValue(dblValue), m_uiCommandID(uiCommandID), m_pOwner(pOwner) {
  ResetState();
}

CKitCalculator::~CKitCalculator() = default;

// Leaves m_dblValue alone, so the starting value given to the constructor survives. FormatValue
// comes last because it may set the error flag cleared above, when that value is not finite.
void CKitCalculator::ResetState() {
  m_dblFirstOperand = 0.0;
  m_dblMemory = 0.0;
  m_nPendingOperation = OpNone;
  m_bIsError = FALSE;
  m_bRepeat = FALSE;
  m_bNewEntry = TRUE;
  m_nHorzMargin = m_nVertMargin = 3;
  m_nRows = m_nColumns = 5;
  FormatValue();
}

// Either link is enough: an edit control's calculator has an owner, one under a menu button has a
// parent popup. A bar with neither is treated as standing on its own.
BOOL CKitCalculator::IsPopup() const { return m_pOwner != nullptr || GetParentPopup() != nullptr; }

// ---- Values --------------------------------------------------------------------------------------

void CKitCalculator::SetDisplayValue(double dblValue) {
  m_dblValue = dblValue;
  FormatValue();
  RefreshDisplay();
}

void CKitCalculator::FormatValue() {
  // Infinities and undefined results (an overflow, the square root of a negative) have no
  // text: they put the calculator into its error state.
  if (!std::isfinite(m_dblValue)) {
    // The flag is only ever set here, never cleared; C, CE and ResetState clear it. The "0" is a
    // stand-by text, since GetDisplayText shows "Error" while the flag is set.
    m_bIsError = TRUE;
    m_strValue = "0";
    return;
  }
  char buf[512];
  // Beyond 1e22 the text switches to exponent form. Below that, the fixed form needs at most 23
  // digits, a sign, a point and 16 decimals, well within the buffer.
  if (std::fabs(m_dblValue) > 1e22) {
    std::snprintf(buf, sizeof(buf), "%le", m_dblValue);
    m_strValue = buf;
    return;
  }
  std::snprintf(buf, sizeof(buf), "%.16lf", m_dblValue);
  CString str = buf;
  // Trailing zeros go first, then a bare point: 2.5000000000000000 becomes "2.5" and
  // 100.0000000000000000 becomes "100", because trimming zeros stops at the point and spares those
  // of the whole part.
  if (str.Find('.') >= 0) {
    str.TrimRight('0');
    str.TrimRight('.');
  }
  // Negative zero, and negative values too small for 16 decimals, would otherwise show as "-0".
  if (str == "-0") str = "0";
  m_strValue = str;
}

CString CKitCalculator::GetDisplayText() const { return m_bIsError ? CString("Error") : m_strValue; }

void CKitCalculator::ReadValueFromText() {
  double d = 0.0;
  // Text that does not parse as a number leaves the value as it was.
  if (std::sscanf(m_strValue, "%lf", &d) == 1) m_dblValue = d;
}

CCalculatorDisplay* CKitCalculator::GetDisplay() const {
  return GetCount() > 0 ? dynamic_cast<CCalculatorDisplay*>(GetButton(0)) : nullptr;
}

// Does nothing until BuildKeys has created the display, so values may be set before the window
// exists; BuildKeys then copies the current text and memory mark itself.
void CKitCalculator::RefreshDisplay() {
  CCalculatorDisplay* pDisplay = GetDisplay();
  if (pDisplay == nullptr) return;
  pDisplay->m_strText = GetDisplayText();
  pDisplay->m_bMemory = m_dblMemory != 0.0;
  if (GetSafeHwnd() != nullptr) RedrawWindow(m_rectDisplay, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

// Combines the first operand with the value and leaves the result in the value. It keeps the
// pending operation, so callers that must not apply it again have to clear it. In repeat mode the
// first operand is the right-hand side: after 10 - 4 = 6 it holds 4, and another "=" computes 6 -
// 4 = 2. Addition and multiplication need no such swap.
void CKitCalculator::ApplyPendingOperator() {
  const double f = m_dblFirstOperand;
  const double v = m_dblValue;
  switch (m_nPendingOperation) {
    case OpAdd: m_dblValue = f + v; break;
    case OpSubtract: m_dblValue = m_bRepeat ? v - f : f - v; break;
    case OpMultiply: m_dblValue = f * v; break;
    case OpDivide: {
      const double divisor = m_bRepeat ? f : v;
      // The divisor is tested before dividing; a zero sets the error state and leaves the value
      // unchanged.
      if (divisor == 0.0)
        m_bIsError = TRUE;
      else
        m_dblValue = m_bRepeat ? v / f : f / v;
      break;
    }
    default: break;
  }
}

void CKitCalculator::EnterDigit(int nDigit) {
  if (m_bIsError || nDigit < 0 || nDigit > 9) return;
  // The first digit after an operator or a result replaces the shown number instead of extending
  // it.
  if (m_bNewEntry) {
    m_dblValue = 0.0;
    m_strValue = "0";
    m_bNewEntry = FALSE;
  }
  const char ch = (char)('0' + nDigit);
  // A lone "0" is replaced, so 0 then 7 gives "7", while "0." then 5 gives "0.5".
  if (m_strValue == "0")
    m_strValue = CString(ch);
  else
    m_strValue += ch;
  // The value follows the typed text and is not formatted back. Otherwise the zero in "1.0" would
  // be trimmed before the user could go on to "1.05".
  ReadValueFromText();
  RefreshDisplay();
}

// ---- Keys ----------------------------------------------------------------------------------------

void CKitCalculator::SetExtraCommands(const CStringList& lstCommands) {
  m_lstExtraCommands.RemoveAll();
  for (POSITION pos = lstCommands.GetHeadPosition(); pos != nullptr;)
    m_lstExtraCommands.AddTail(lstCommands.GetNext(pos));
  // Without a window only the list is stored; OnCreate builds the keys from it later.
  if (GetSafeHwnd() == nullptr) return;
  BuildKeys();
  AdjustLocations();
  Invalidate();
}

// Recreates every button, so pointers to earlier keys must not be kept across a call. The display
// has to be inserted first and the "<-" key second, because GetDisplay and AdjustLocations find
// them by index.
void CKitCalculator::BuildKeys() {
  RemoveAllButtons();
  auto* pDisplay = new CCalculatorDisplay;
  pDisplay->m_strText = GetDisplayText();
  pDisplay->m_bMemory = m_dblMemory != 0.0;
  InsertButtonObject(pDisplay);
  for (const StandardKey& k : kStandardKeys)
    InsertButtonObject(new CCalculatorButton(k.text, k.operation, k.key1, k.key2, k.virtualKey, k.ctrl));
  // Codes follow the list order from 100 upwards, so reordering the commands changes the code each
  // one reports.
  UINT uiCmd = OpFirstExtra;
  for (POSITION pos = m_lstExtraCommands.GetHeadPosition(); pos != nullptr; ++uiCmd) {
    const CString& str = m_lstExtraCommands.GetNext(pos);
    UINT uiKey = 0;
    const int nAmp = str.Find('&');
    // The character after "&" becomes the keyboard key, so "&Tax" answers to T; an "&" at the very
    // end gives none. The BYTE cast keeps characters above 127 from turning into huge values by
    // sign extension.
    if (nAmp >= 0 && nAmp + 1 < str.GetLength()) uiKey = (BYTE)str[nAmp + 1];
    InsertButtonObject(new CCalculatorButton(str, uiCmd, uiKey, 0, FALSE, FALSE, TRUE));
  }
  m_nColumns = 5;
  // The count includes the display and "<-", which are not in the grid; those two extra make
  // rounding act as rounding up. One extra command gives 28 / 5 = 5.6, so 6 rows; five give 6.4,
  // still 6; six give 6.6, so 7.
  m_nRows = m_lstExtraCommands.IsEmpty() ? 5 : (int)std::lround(GetCount() / 5.0);
}

CCalculatorButton* CKitCalculator::FindKey(LPCSTR lpszText) const {
  for (int i = 0; i < GetCount(); ++i)
    if (auto* p = dynamic_cast<CCalculatorButton*>(GetButton(i)); p != nullptr && p->m_strText == lpszText) return p;
  return nullptr;
}

BOOL CKitCalculator::PressKey(LPCSTR lpszText) {
  CCalculatorButton* p = FindKey(lpszText);
  return p != nullptr && OnSendCommand(p);
}

// Carries out one key. The return value says whether the button was a calculator key, not whether
// the arithmetic succeeded.
BOOL CKitCalculator::OnSendCommand(const CKitToolbarButton* pButton) {
  auto* pKey = dynamic_cast<const CCalculatorButton*>(pButton);
  if (pKey == nullptr) return FALSE;
  const UINT uiOp = pKey->GetOperation();
  // In the error state other keys are swallowed, yet reported as handled so that nobody else acts
  // on them.
  if (m_bIsError && uiOp != OpClearEntry && uiOp != OpClear) return TRUE;

  if (uiOp < OpFirstExtra) {
    // After "=" the first operand holds the operand of the finished operation: a number typed
    // then is the left side of that operation again (10 - 4 = 7 = gives 3, not 4 - 7). Only a
    // new operation, C, M+ or an extra command ends the repetition.
    if (pKey->IsDigit()) {
      EnterDigit(pKey->GetDigit());
      return TRUE;
    }
    // Cases that break reach the common end, which stores this flag, reformats the value and
    // redraws. Cases that return have done their own updating, often because reformatting would
    // spoil the typed text.
    BOOL bNewEntry = TRUE;
    switch (uiOp) {
      // C drops the operation and then does everything CE does; neither touches the memory. CE
      // alone keeps the pending operation, so 12 + 5 CE 3 = gives 15.
      case OpClear:
        m_dblFirstOperand = 0.0;
        m_nPendingOperation = OpNone;
        m_bRepeat = FALSE;
        [[fallthrough]];
      case OpClearEntry:
        m_dblValue = 0.0;
        m_strValue = "0";
        m_bIsError = FALSE;
        break;
      case OpMemoryClear:
        m_dblMemory = 0.0;
        RefreshDisplay();
        return TRUE;
      case OpMemoryRead:
        m_dblValue = m_dblMemory;
        bNewEntry = m_bNewEntry;
        break;
      case OpMemoryAdd:
        // The pending operation is complete now: a later "=" must not apply it a second time.
        ApplyPendingOperator();
        m_nPendingOperation = OpNone;
        m_bRepeat = FALSE;
        // A failed pending operation, such as a division by zero, must not reach the memory.
        if (!m_bIsError) m_dblMemory += m_dblValue;
        break;
      case OpSign: m_dblValue = -m_dblValue; break;
      case OpPoint:
        // A point that starts a new number gets a leading zero. A second point, or one in a number
        // shown with an exponent, is ignored.
        if (m_bNewEntry) {
          m_dblValue = 0.0;
          m_strValue = "0.";
          m_bNewEntry = FALSE;
        } else if (m_strValue.Find('.') < 0 && m_strValue.Find('e') < 0) {
          m_strValue += '.';
        }
        RefreshDisplay();
        // Returns early because FormatValue would strip the point just added, turning "3." back
        // into "3".
        return TRUE;
      case OpSqrt:
        if (m_dblValue < 0.0)
          m_bIsError = TRUE;
        else
          m_dblValue = std::sqrt(m_dblValue);
        break;
      // Takes the value as a percentage of the first operand: 200 + 10 % shows 20, and "=" then
      // gives 220. With no first operand the result is 0.
      case OpPercent: m_dblValue = m_dblValue * m_dblFirstOperand / 100.0; break;
      case OpResult: {
        // Saved first, because ApplyPendingOperator overwrites the value with the result.
        const double dblTyped = m_dblValue;
        ApplyPendingOperator();
        // Keeps the typed right-hand operand for further "=" presses: 7 + 3 = shows 10, the next
        // "=" 13. Once repeating, the stored operand stays, even if a new number was typed.
        if (!m_bNewEntry && !m_bRepeat) m_dblFirstOperand = dblTyped;
        m_bRepeat = TRUE;
        m_bNewEntry = TRUE;
        FormatValue();
        RefreshDisplay();
        // An error keeps the popup open and leaves the edit's text untouched.
        if (m_pOwner != nullptr && !m_bIsError) {
          CKitCalculatorOwner* pOwner = m_pOwner;
          if (CWnd* pEdit = pOwner->GetCalculatorOwnerWnd(); pEdit != nullptr && pEdit->GetSafeHwnd() != nullptr) {
            CString strOld;
            pEdit->GetWindowText(strOld);
            // The owner is told of a change only when the text really differs.
            if (strOld != m_strValue) {
              pEdit->SetWindowText(m_strValue);
              pOwner->NotifyTextChanged();
            }
          }
          // SendMessage handles the close before it returns, and OnDestroy may already have run by
          // then, so this is the last step and no member is used after it.
          if (CWnd* pFrame = GetParent()) pFrame->SendMessage(WM_CLOSE);
        }
        return TRUE;
      }
      case OpReciprocal:
        if (m_dblValue == 0.0)
          m_bIsError = TRUE;
        else
          m_dblValue = 1.0 / m_dblValue;
        break;
      case OpBackspace:
        // Only a number being typed can be shortened; a result or a recalled entry point for a new
        // number is left alone.
        if (m_bIsError || m_bNewEntry) return TRUE;
        // Removing the last remaining character leaves "0" rather than an empty text.
        if (m_strValue.GetLength() < 2)
          m_strValue = "0";
        else
          m_strValue = m_strValue.Left(m_strValue.GetLength() - 1);
        ReadValueFromText();
        RefreshDisplay();
        return TRUE;
      case OpAdd:
      case OpSubtract:
      case OpMultiply:
      case OpDivide:
        // Applying the earlier operation first is what chains left to right: 2 + 3 * 4 = gives 20.
        // If no number was typed since the last operator, the new one just replaces it, so 5 + * 3
        // = gives 15.
        if (!m_bNewEntry) {
          ApplyPendingOperator();
          FormatValue();
          RefreshDisplay();
        }
        m_nPendingOperation = (int)uiOp;
        m_dblFirstOperand = m_dblValue;
        m_bRepeat = FALSE;
        m_bNewEntry = TRUE;
        return TRUE;
      default: break;
    }
    m_bNewEntry = bNewEntry;
  } else {
    // An extra command works on the complete result, which then stands on its own.
    ApplyPendingOperator();
    m_nPendingOperation = OpNone;
    m_bRepeat = FALSE;
    // Text and display are brought up to date before the command runs, and again at the end of the
    // method, since its handler may have set another value.
    FormatValue();
    RefreshDisplay();
    if (m_pOwner != nullptr)
      m_pOwner->OnCalculatorCommand(m_dblValue, uiOp);
    else
      OnExtraCommand(uiOp);
    m_bNewEntry = TRUE;
  }
  FormatValue();
  RefreshDisplay();
  return TRUE;
}

BOOL CKitCalculator::HandleKey(UINT uiCode, BOOL bVirtualKey) {
  // Must come before the key search: Escape is also the code of the C key, which it reaches only
  // when the calculator is a bar of its own.
  if (bVirtualKey && uiCode == VK_ESCAPE && IsPopup()) {
    if (CWnd* pFrame = GetParent()) pFrame->SendMessage(WM_CLOSE);
    return TRUE;
  }
  const BOOL bCtrl = (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
  for (int i = 0; i < GetCount(); ++i) {
    auto* pKey = dynamic_cast<CCalculatorButton*>(GetButton(i));
    if (pKey != nullptr && pKey->MatchesKey(uiCode, bVirtualKey, bCtrl)) {
      OnSendCommand(pKey);
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CKitCalculator::PreTranslateMessage(MSG* pMsg) {
  // Both messages are needed, as some keys are matched by virtual key and others by character. A
  // WM_KEYDOWN taken here is not translated further, so it yields no WM_CHAR that could press a
  // second key.
  if (pMsg->message == WM_CHAR || pMsg->message == WM_KEYDOWN) {
    if (HandleKey((UINT)pMsg->wParam, pMsg->message == WM_KEYDOWN)) return TRUE;
  }
  if (IsPopup()) {
    BOOL bClose = FALSE;
    switch (pMsg->message) {
      case WM_LBUTTONDOWN:
      case WM_RBUTTONDOWN:
      case WM_MBUTTONDOWN: {
        CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        // Mouse positions are relative to the window that received the message, so they go through
        // screen coordinates to this window before the test.
        if (pMsg->hwnd != m_hWnd) {
          ::ClientToScreen(pMsg->hwnd, &pt);
          ScreenToClient(&pt);
        }
        CRect rectClient;
        GetClientRect(&rectClient);
        bClose = !rectClient.PtInRect(pt);
        break;
      }
      case WM_CONTEXTMENU:
      case WM_SYSKEYDOWN: bClose = TRUE; break;
      default: break;
    }
    if (bClose) {
      if (CWnd* pFrame = GetParent()) pFrame->SendMessage(WM_CLOSE);
      // The click or key that closes the popup is used up and does not reach the window beneath.
      return TRUE;
    }
  }
  return CKitPopupMenuBar::PreTranslateMessage(pMsg);
}

// ---- Window --------------------------------------------------------------------------------------

BOOL CKitCalculator::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  // Empty until AdjustLocations has placed the display.
  m_rectDisplay.SetRectEmpty();
  return CKitPopupMenuBar::Create(pParentWnd, dwStyle, nID);
}

// Places the calculator as a plain child at the given rectangle, without borders or gripper. The
// control ID also serves as the command ID for prompts, which go to the parent as owner.
BOOL CKitCalculator::CreateCalculatorBar(CWnd* pParentWnd, const RECT& rect, UINT uiID) {
  if (!Create(pParentWnd, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP, uiID)) return FALSE;
  SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
  SetWindowPos(&CWnd::wndTop, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, SWP_NOACTIVATE);
  m_uiCommandID = uiID;
  SetOwner(pParentWnd);
  return TRUE;
}

int CKitCalculator::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CKitPopupMenuBar::OnCreate(lpCreateStruct) == -1) return -1;
  BuildKeys();
  // With the capture, clicks elsewhere in the application still arrive here, which lets
  // PreTranslateMessage close the popup.
  if (IsPopup()) SetCapture();
  return 0;
}

void CKitCalculator::OnDestroy() {
  if (::GetCapture() == m_hWnd) ::ReleaseCapture();
  if (m_pOwner != nullptr) {
    CKitCalculatorOwner* pOwner = m_pOwner;
    // Cleared before the owner is notified, so that anything the owner calls back finds the link
    // already gone. The local copy is still needed to return the focus to the edit, provided its
    // window exists.
    m_pOwner = nullptr;
    pOwner->OnCalculatorClosed();
    if (CWnd* pEdit = pOwner->GetCalculatorOwnerWnd(); pEdit != nullptr && ::IsWindow(pEdit->GetSafeHwnd()))
      pEdit->SetFocus();
  }
  CKitPopupMenuBar::OnDestroy();
}

void CKitCalculator::OnSize(UINT nType, int cx, int cy) {
  // Goes to CKitToolBar directly, passing over the popup menu bar's own sizing.
  CKitToolBar::OnSize(nType, cx, cy);
  AdjustLocations();
  Invalidate();
}

void CKitCalculator::OnLButtonDown(UINT nFlags, CPoint point) {
  SetFocus();
  CKitPopupMenuBar::OnLButtonDown(nFlags, point);
}

void CKitCalculator::OnMouseLeave() {
  if (IsPopup()) {
    // Read before the tracker is reset; afterwards the index of the key to repaint would be lost.
    const int iOld = m_Tracker.HighlightedIndex();
    m_Tracker.SetHighlightedIndex(-1);
    m_Tracker.SetHotIndex(-1);
    if (iOld >= 0) InvalidateButton(iOld);
    ShowCommandMessageString((UINT)-1);
    return;
  }
  CKitToolBar::OnMouseLeave();
}

LRESULT CKitCalculator::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // A torn-off calculator keeps the toolbar's borders and gripper.
  if (!IsPopup() && (message == WM_NCCALCSIZE || message == WM_NCPAINT))
    return CKitToolBar::WindowProc(message, wParam, lParam);
  return CKitPopupMenuBar::WindowProc(message, wParam, lParam);
}

void CKitCalculator::ShowCommandMessageString(UINT uiCmdId) {
  CWnd* pOwner = CWnd::GetOwner() != nullptr ? CWnd::GetOwner() : GetParent();
  if (pOwner == nullptr || pOwner->GetSafeHwnd() == nullptr) return;
  // Every key prompts with the calculator's own command; none (-1) is the idle prompt.
  const UINT uiPrompt = uiCmdId == (UINT)-1 || m_uiCommandID == (UINT)-1 ? kIdleMessage : m_uiCommandID;
  pOwner->SendMessage(kMessageString, uiPrompt);
}

// ---- Layout and drawing --------------------------------------------------------------------------

CFont* CKitCalculator::GetKeyFont() const {
  // Null means the stock GUI font, which both callers select in its place.
  return CKitToolBar::IsLargeIcons() ? nullptr : &g_KitGlobalData.fontRegular;
}

CSize CKitCalculator::CalcSize(BOOL) {
  if (GetCount() == 0) return CSize(0, 0);
  // Before the window exists the text is measured on a screen device context.
  CClientDC dc(GetSafeHwnd() != nullptr ? this : nullptr);
  CFont* pFont = GetKeyFont();
  CGdiObject* pOld = pFont != nullptr ? dc.SelectObject(pFont) : dc.SelectStockObject(DEFAULT_GUI_FONT);
  int cxMax = 0, cyMax = 0;
  for (int i = 0; i < GetCount(); ++i) {
    auto* pKey = dynamic_cast<CCalculatorButton*>(GetButton(i));
    if (pKey == nullptr) continue;
    const CSize size = dc.GetTextExtent(pKey->m_strText);
    cxMax = std::max<int>(cxMax, size.cx);
    cyMax = std::max<int>(cyMax, size.cy);
  }
  dc.SelectObject(pOld);
  // Every cell is as large as the largest caption needs, but never below 25 plus margins. With
  // margins of 3, a widest caption of 30 gives 30 + 6 + 8 = 44, and five columns 5 * 44 + 6 = 226.
  const int cxCell = std::max(cxMax + 2 * m_nHorzMargin + 8, 2 * m_nHorzMargin + 25);
  const int cyCell = std::max(cyMax + 2 * m_nVertMargin + 8, 2 * m_nVertMargin + 25);
  return CSize(cxCell * m_nColumns + 2 * m_nHorzMargin,
               cyCell * m_nRows + g_KitGlobalData.textHeightHorz + 6 * m_nVertMargin);
}

void CKitCalculator::AdjustLocations() {
  // The display and "<-" are addressed by index below, so at least two buttons are required.
  if (GetSafeHwnd() == nullptr || GetCount() < 2) return;
  CRect rectClient;
  GetClientRect(&rectClient);
  const BOOL bSmall = rectClient.Width() < 150 || rectClient.Height() < 150;
  m_nHorzMargin = m_nVertMargin = bSmall ? 1 : 3;
  rectClient.DeflateRect(m_nHorzMargin, m_nVertMargin);
  // Columns never get narrower than 25, so in a very narrow window the grid runs past the right
  // edge instead of shrinking further.
  const int nColumnWidth = std::max(25, rectClient.Width() / m_nColumns);

  int cyText = g_KitGlobalData.textHeightHorz;
  {
    CClientDC dc(this);
    CFont* pFont = GetKeyFont();
    CGdiObject* pOld = pFont != nullptr ? dc.SelectObject(pFont) : dc.SelectStockObject(DEFAULT_GUI_FONT);
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    cyText = tm.tmHeight;
    dc.SelectObject(pOld);
  }
  const int cyDisplay = cyText + 4 * m_nVertMargin + 2;
  // The keys share the height left under the display. With text 13 high and margins of 3 the
  // display takes 27; of an inner height of 200 that leaves 170, or 34 for each of five rows.
  const int nRowHeight = std::max(25, (rectClient.Height() - cyDisplay - m_nVertMargin) / std::max(1, m_nRows));

  // The grid of keys below the display row; "<-" sits over its last column.
  const int xLast = rectClient.left + (m_nColumns - 1) * nColumnWidth;
  CRect rectBack(xLast, rectClient.top, xLast + nColumnWidth, rectClient.top + cyDisplay);
  rectBack.DeflateRect(m_nHorzMargin, m_nVertMargin);
  CRect rectDisplay(rectClient.left, rectClient.top, rectBack.left - 2 * m_nHorzMargin, rectClient.top + cyDisplay);
  rectDisplay.DeflateRect(m_nHorzMargin, m_nVertMargin, 0, m_nVertMargin);
  m_rectDisplay = rectDisplay;
  if (GetButton(0)->Rect() != rectDisplay) GetButton(0)->SetRect(rectDisplay);
  if (GetButton(1)->Rect() != rectBack) GetButton(1)->SetRect(rectBack);

  int nRow = 0, nColumn = 0;
  const int yGrid = rectClient.top + cyDisplay;
  // Starts at 2 because the display and "<-" are already placed. With five columns, buttons 2 to 6
  // fill the first row and button 7, the "7" key, opens the second.
  for (int i = 2; i < GetCount(); ++i) {
    CRect rect(rectClient.left + nColumn * nColumnWidth, yGrid + nRow * nRowHeight,
               rectClient.left + (nColumn + 1) * nColumnWidth, yGrid + (nRow + 1) * nRowHeight);
    rect.DeflateRect(m_nHorzMargin, m_nVertMargin);
    if (GetButton(i)->Rect() != rect) GetButton(i)->SetRect(rect);
    if (++nColumn == m_nColumns) {
      nColumn = 0;
      ++nRow;
    }
  }
  // Comes after all rectangles are set, since the tooltip areas follow the buttons.
  UpdateTooltips();
}

BOOL CKitCalculator::DrawKeyFace(CDC* pDC, CRect rect, CKitToolbarButton* pButton, int nState) {
  return CKitVisualManager::GetInstance()->OnDrawCalculatorButton(pDC, rect, pButton, nState, this);
}

BOOL CKitCalculator::DrawDisplayFace(CDC* pDC, CRect rect) {
  return CKitVisualManager::GetInstance()->OnDrawCalculatorDisplay(pDC, rect, this);
}

// ---- Archive -------------------------------------------------------------------------------------

void CKitCalculator::Serialize(CArchive& ar) {
  CKitPopupMenuBar::Serialize(ar);
  // Loading may change the button list, so the fixed keys are rebuilt to restore the order the
  // layout depends on. Without a window OnCreate does this later. The value, the memory and the
  // extra commands are not archived here.
  if (ar.IsLoading() && GetSafeHwnd() != nullptr) {
    BuildKeys();
    AdjustLocations();
  }
}
