// CKitKeyboardPage and CKeyAssign: the categories, commands and targets, the keys of the selected
// command in the working copy of the target's table, assigning, removing and resetting keys.
#include "uilib/toolbars/customize/kitkeyboardpage.h"

#include <cstring>

#include "platform/app/ddx.h"
#include "platform/app/doctempl.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "platform/core/module.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/afxgdi.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/commands/kitkeyhelper.h"
#include "uilib/commands/kittoolbarbutton.h"
#include "uilib/toolbars/customize/kittoolbarcustomize.h"

namespace {

// Shows and changes the accelerator keys of the commands, one target table at a time. Choosing a
// target copies its table into m_Accel, and the list of current keys holds indexes into that
// vector. OnAssign and OnRemove change the vector and hand the whole of it to the keyboard manager
// through InstallCopy. CKeyAssign builds an ACCEL from raw key messages; its text change reaches
// the page as EN_UPDATE, which looks up who holds the key and enables the Assign button.
constexpr UINT kKeyboardPageDialog = 16136;
constexpr int kIdCategory = 16601;
constexpr int kKeyIdCommands = 16641;
constexpr int kKeyIdDescription = 16514;
constexpr int kIdTarget = 16642;
constexpr int kIdCurrentKeys = 16643;
constexpr int kIdNewKey = 16644;
constexpr int kIdAssign = 16645;
constexpr int kIdRemove = 16646;
constexpr int kIdResetAll = 16647;
constexpr int kIdTargetIcon = 16526;
constexpr int kIdAssignedTo = 16527;
constexpr int kIdAssignedToTitle = 16528;
constexpr UINT kStrUnassigned = 16009;
constexpr UINT kStrDefault = 16114;
constexpr UINT kStrResetKeyboard = 16115;

// The flags that tell keys apart: virtual key, Shift, Ctrl, Alt (not FNOINVERT).
constexpr BYTE kKeyFlags = 0x1D;

// The command is ignored and FNOINVERT is masked out: Ctrl+S stored with flags 0x0B and typed with
// 0x09 both give 0x09, so they count as the same key.
BOOL SameKey(const ACCEL& a, const ACCEL& b) { return a.key == b.key && (a.fVirt & kKeyFlags) == (b.fVirt & kKeyFlags); }

CString KeyText(const ACCEL& accel) {
  CString str;
  CKitKeyHelper(&accel).ToText(str);
  return str;
}

}  // namespace

// ---- CKeyAssign ----

CKeyAssign::CKeyAssign() { ClearKey(); }

void CKeyAssign::ClearKey() {
  m_Accel = ACCEL{};
  m_bIsDefined = FALSE;
  // The constructor calls this before there is a window to set a text on.
  if (GetSafeHwnd() != nullptr) SetWindowText("");
}

void CKeyAssign::SetAccelFlag(BYTE bFlag, BOOL bOn) {
  if (bOn)
    m_Accel.fVirt |= bFlag;
  else
    m_Accel.fVirt &= (BYTE)~bFlag;
}

LRESULT CKeyAssign::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Forgetting the focus here makes the next key that brings it back be swallowed again.
  if (message == WM_KILLFOCUS) m_bIsFocused = FALSE;
  return CEdit::WindowProc(message, wParam, lParam);
}

// Sees the keys before the edit control and the dialog do, so that combinations which would
// otherwise type, navigate or run a command can be recorded. Returning TRUE consumes the message.
BOOL CKeyAssign::PreTranslateMessage(MSG* pMsg) {
  const UINT message = pMsg->message;
  if (message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN || message == WM_MBUTTONDOWN) {
    // The mouse brought the focus here, so there is no key to swallow and the next one counts.
    m_bIsFocused = TRUE;
    SetFocus();
    return TRUE;
  }
  // Combinations with Alt arrive as the SYS messages, so both kinds are needed.
  const BOOL bDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  const BOOL bUp = message == WM_KEYUP || message == WM_SYSKEYUP;
  if (!bDown && !bUp) return CEdit::PreTranslateMessage(pMsg);

  BOOL bProcess = TRUE;
  if (bDown && m_bIsDefined) {
    // Bit 30 is clear when the key was up before, so this is a fresh press and starts a new
    // combination.
    if ((pMsg->lParam & (1 << 30)) == 0)
      ClearKey();
    else
      bProcess = FALSE;  // an auto-repeat of the complete key keeps it
  } else if (bUp && m_bIsDefined) {
    // Once the key is complete, releases are ignored: after Ctrl down and S down, letting go of
    // both still leaves Ctrl+S in the box.
    bProcess = FALSE;
  }
  if (bProcess) {
    switch (pMsg->wParam) {
      case VK_SHIFT: SetAccelFlag(FSHIFT, bDown); break;
      case VK_CONTROL: SetAccelFlag(FCONTROL, bDown); break;
      case VK_MENU: SetAccelFlag(FALT, bDown); break;
      default:
        if (!m_bIsFocused) {
          // The key that brought the focus here is not recorded.
          m_bIsFocused = TRUE;
          return TRUE;
        }
        m_Accel.key = (WORD)pMsg->wParam;
        if (bDown) {
          m_bIsDefined = TRUE;
          SetAccelFlag(FVIRTKEY, TRUE);
        }
        break;
    }
  }
  // Tab and Escape keep their dialog roles only without modifiers. Plain Tab is passed on to move
  // the focus, and plain Escape empties the box and is consumed here; Ctrl+Tab is recorded like
  // other keys.
  if ((m_Accel.fVirt & FVIRTKEY) && !(m_Accel.fVirt & (FSHIFT | FCONTROL | FALT))) {
    if (m_Accel.key == VK_TAB) {
      ClearKey();
      return CEdit::PreTranslateMessage(pMsg);
    }
    if (m_Accel.key == VK_ESCAPE) {
      ClearKey();
      return TRUE;
    }
  }
  // Also runs while only modifiers are down, so the box shows the combination as it grows and the
  // page is notified.
  SetWindowText(KeyText(m_Accel));
  return TRUE;
}

// ---- CKitKeyboardPage ----

CKitKeyboardPage::CKitKeyboardPage(CFrameWnd* pParentFrame, BOOL bAutoSet)
    : CPropertyPage(kKeyboardPageDialog), m_pParentFrame(pParentFrame), m_bAutoSet(bAutoSet) {}

void CKitKeyboardPage::SetAllCommandsCategoryName(LPCSTR lpszCategoryName) {
  m_strAllCategory = lpszCategoryName != nullptr ? lpszCategoryName : "";
}

// Null in another kind of sheet. The category list then stays unfilled and OnAssign asks nobody
// for approval.
CKitToolbarCustomize* CKitKeyboardPage::Sheet() const { return dynamic_cast<CKitToolbarCustomize*>(GetSheet()); }

void CKitKeyboardPage::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage::DoDataExchange(pDX);
  DDX_Control(pDX, kIdCategory, m_wndCategoryList);
  DDX_Control(pDX, kKeyIdCommands, m_wndCommandsList);
  DDX_Control(pDX, kIdTarget, m_wndViewTypeList);
  DDX_Control(pDX, kIdTargetIcon, m_wndViewIcon);
  DDX_Control(pDX, kIdCurrentKeys, m_wndCurrentKeysList);
  DDX_Control(pDX, kIdNewKey, m_wndNewKey);
  DDX_Control(pDX, kIdAssign, m_wndAssignButton);
  DDX_Control(pDX, kIdRemove, m_wndRemoveButton);
  DDX_Control(pDX, kIdAssignedToTitle, m_wndAssignedToTitle);
  DDX_Text(pDX, kKeyIdDescription, m_strDescription);
  DDX_Text(pDX, kIdAssignedTo, m_strAssignedTo);
}

BOOL CKitKeyboardPage::OnInitDialog() {
  CPropertyPage::OnInitDialog();
  // The command names are Chinese: rows of the list's font with two pixels of air above and
  // below, so that the characters of neighbouring rows do not touch.
  if (CFont* pFont = m_wndCommandsList.GetFont()) {
    CClientDC dc(&m_wndCommandsList);
    // The metrics are those of the font selected into the device context, so the list's own font
    // has to be selected first.
    CFont* pOldFont = dc.SelectObject(pFont);
    TEXTMETRIC tm;
    // A font 16 pixels high without external leading gives rows of 20.
    if (dc.GetTextMetrics(&tm)) m_wndCommandsList.SetItemHeight(0, (UINT)(tm.tmHeight + tm.tmExternalLeading + 4));
    dc.SelectObject(pOldFont);
  }
  if (CKitToolbarCustomize* pSheet = Sheet()) pSheet->FillCategoriesComboBox(m_wndCategoryList, FALSE);
  m_wndCategoryList.SetCurSel(0);
  // SetCurSel sends no notification, hence the direct call. No target is chosen yet, so m_Accel is
  // empty and the keys appear only once OnSelchangeViewType has run.
  OnSelchangeCategory();

  CWinApp* pApp = AfxGetApp();
  if (m_bAutoSet && pApp != nullptr) {
    for (POSITION pos = pApp->GetFirstDocTemplatePosition(); pos != nullptr;) {
      auto* pTemplate = dynamic_cast<CMultiDocTemplate*>(pApp->GetNextDocTemplate(pos));
      // Templates of another kind, or without an accelerator table, have nothing to edit here.
      if (pTemplate == nullptr || pTemplate->m_hAccelTable == nullptr) continue;
      BOOL bListed = FALSE;
      for (int i = 0; i < m_wndViewTypeList.GetCount() && !bListed; ++i) {
        auto* pOther = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemData(i));
        // Templates that share a resource ID are listed once, and the first one found stands for
        // them.
        bListed = pOther != nullptr && pOther->m_nIDResource == pTemplate->m_nIDResource;
      }
      if (bListed) continue;
      CString strName;
      pTemplate->GetDocString(strName, CDocTemplate::fileNewName);
      const int i = m_wndViewTypeList.AddString(strName);
      m_wndViewTypeList.SetItemData(i, (DWORD_PTR)pTemplate);
    }
  }
  if (m_pParentFrame != nullptr && m_pParentFrame->GetDefaultAccelerator() != nullptr) {
    CString strDefault;
    strDefault.LoadString(kStrDefault);
    const int i = m_wndViewTypeList.AddString(strDefault);
    // Item data 0 marks the frame's own table; OnSelchangeViewType reads it back as a null
    // template.
    m_wndViewTypeList.SetItemData(i, 0);
    m_wndViewTypeList.SetCurSel(i);
    OnSelchangeViewType();
  }
  // Without a default row the first template is chosen. If the list is empty, the selection stays
  // at -1 and the handler just clears the target.
  if (m_wndViewTypeList.GetCurSel() < 0) {
    m_wndViewTypeList.SetCurSel(0);
    OnSelchangeViewType();
  }
  return TRUE;
}

BOOL CKitKeyboardPage::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nID = LOWORD(wParam);
  const int nCode = HIWORD(wParam);
  // CBN_SELCHANGE and LBN_SELCHANGE have the same value, so the control ID is what tells these
  // cases apart.
  if (nCode == CBN_SELCHANGE && nID == kIdCategory) {
    OnSelchangeCategory();
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE && nID == kIdTarget) {
    OnSelchangeViewType();
    return TRUE;
  }
  if (nCode == LBN_SELCHANGE && nID == kKeyIdCommands) {
    OnSelchangeCommandsList();
    return TRUE;
  }
  if (nCode == LBN_SELCHANGE && nID == kIdCurrentKeys) {
    OnSelchangeCurrentKeysList();
    return TRUE;
  }
  if (nCode == EN_UPDATE && nID == kIdNewKey) {
    OnUpdateNewShortcutKey();
    return TRUE;
  }
  if (nCode == BN_CLICKED) {
    switch (nID) {
      case kIdAssign: OnAssign(); return TRUE;
      case kIdRemove: OnRemove(); return TRUE;
      case kIdResetAll: OnResetAll(); return TRUE;
      default: break;
    }
  }
  return CPropertyPage::OnCommand(wParam, lParam);
}

void CKitKeyboardPage::OnSelchangeCategory() {
  UpdateData();
  const int iCategory = m_wndCategoryList.GetCurSel();
  if (iCategory < 0) return;
  m_wndCommandsList.ResetContent();
  m_wndCurrentKeysList.ResetContent();
  CString strCategory;
  m_wndCategoryList.GetLBText(iCategory, strCategory);
  const BOOL bAllCommands = strcmp(strCategory, m_strAllCategory) == 0;
  auto* pList = reinterpret_cast<CObList*>(m_wndCategoryList.GetItemData(iCategory));
  CKitToolbarCustomize* pSheet = Sheet();
  if (pList != nullptr) {
    for (POSITION pos = pList->GetHeadPosition(); pos != nullptr;) {
      auto* pButton = static_cast<CKitToolbarButton*>(pList->GetNext(pos));
      // An entry with ID 0 or -1 has no command that a key could be bound to.
      if (pButton->m_nID == 0 || pButton->m_nID == (UINT)-1) continue;
      CString strText = pButton->m_strText;
      // The custom text is used in the list of all commands, or when the plain text occurs more
      // than once in this category, so that rows with equal names can be told apart.
      if (!pButton->m_strTextCustom.IsEmpty() &&
          (bAllCommands || (pSheet != nullptr && pSheet->GetCountInCategory(strText, *pList) > 1)))
        strText = pButton->m_strTextCustom;
      const int i = m_wndCommandsList.AddString(strText);
      m_wndCommandsList.SetItemData(i, (DWORD_PTR)pButton);
    }
  }
  // Input stays off until OnSelchangeCommandsList finds a selected command. In an empty category
  // SetCurSel fails, so the box remains disabled.
  m_wndNewKey.EnableWindow(FALSE);
  m_wndCommandsList.SetCurSel(0);
  OnSelchangeCommandsList();
}

void CKitKeyboardPage::OnSelchangeViewType() {
  // Cleared first, so that leaving early without a target keeps nothing of the previous one.
  m_hAccelTable = nullptr;
  m_pSelTemplate = nullptr;
  m_Accel.clear();
  const int iTarget = m_wndViewTypeList.GetCurSel();
  if (iTarget < 0) {
    m_wndViewIcon.SetIcon(nullptr);
    return;
  }
  auto* pTemplate = reinterpret_cast<CMultiDocTemplate*>(m_wndViewTypeList.GetItemData(iTarget));
  HICON hIcon = nullptr;
  HACCEL hAccel = nullptr;
  // A null template stands for the frame: its class icon and its default table are used.
  if (pTemplate != nullptr) {
    hIcon = ::LoadIconA(AfxGetResourceHandle(), MAKEINTRESOURCEA(pTemplate->m_nIDResource));
    hAccel = pTemplate->m_hAccelTable;
  } else if (m_pParentFrame != nullptr) {
    hIcon = (HICON)::GetClassLongPtrA(m_pParentFrame->GetSafeHwnd(), GCL_HICON);
    hAccel = m_pParentFrame->GetDefaultAccelerator();
  }
  if (hIcon == nullptr) hIcon = ::LoadIconA(nullptr, IDI_APPLICATION);
  m_wndViewIcon.SetIcon(hIcon);
  if (hAccel != nullptr) {
    // The first call with no buffer only returns the number of entries, and the second one copies
    // them. Changes to this copy do not touch the target's table until InstallCopy.
    const int nCount = ::CopyAcceleratorTableA(hAccel, nullptr, 0);
    m_Accel.resize((size_t)nCount);
    if (nCount > 0) ::CopyAcceleratorTableA(hAccel, m_Accel.data(), nCount);
  }
  m_hAccelTable = hAccel;
  m_pSelTemplate = pTemplate;
  // The selected command is the same, but its keys now have to come from the new table.
  OnSelchangeCommandsList();
}

void CKitKeyboardPage::AddKeyEntry(int iIndex) {
  const int i = m_wndCurrentKeysList.AddString(KeyText(m_Accel[(size_t)iIndex]));
  // The index into m_Accel is stored because the row number need not match it. Erasing an entry
  // makes stored indexes stale, so the list must be rebuilt then.
  m_wndCurrentKeysList.SetItemData(i, (DWORD_PTR)iIndex);
}

void CKitKeyboardPage::OnSelchangeCommandsList() {
  m_strDescription.Empty();
  m_wndCurrentKeysList.ResetContent();
  // The list has just been emptied, so this sets m_iSelKey to -1 and disables the Remove button.
  OnSelchangeCurrentKeysList();
  const int iSel = m_wndCommandsList.GetCurSel();
  if (iSel < 0) {
    m_pSelButton = nullptr;
    m_wndNewKey.EnableWindow(FALSE);
    UpdateData(FALSE);
    return;
  }
  m_pSelButton = reinterpret_cast<CKitToolbarButton*>(m_wndCommandsList.GetItemData(iSel));
  if (m_pParentFrame != nullptr && m_pParentFrame->GetSafeHwnd() != nullptr)
    m_pParentFrame->GetMessageString(m_pSelButton->m_nID, m_strDescription);
  // ACCEL keeps the command in 16 bits, so the button's ID is cut to a WORD for the comparison.
  for (size_t i = 0; i < m_Accel.size(); ++i)
    if (m_Accel[i].cmd == (WORD)m_pSelButton->m_nID) AddKeyEntry((int)i);
  m_wndNewKey.EnableWindow(TRUE);
  UpdateData(FALSE);
}

void CKitKeyboardPage::OnSelchangeCurrentKeysList() {
  const int iSel = m_wndCurrentKeysList.GetCurSel();
  m_iSelKey = iSel >= 0 ? (int)m_wndCurrentKeysList.GetItemData(iSel) : -1;
  m_wndRemoveButton.EnableWindow(m_iSelKey >= 0);
}

void CKitKeyboardPage::OnUpdateNewShortcutKey() {
  // Starts from the state for an incomplete key: no holder, no title and no Assign button.
  m_strAssignedTo.Empty();
  m_wndAssignedToTitle.ShowWindow(SW_HIDE);
  m_wndAssignButton.EnableWindow(FALSE);
  if (m_wndNewKey.IsKeyDefined()) {
    const ACCEL& accel = *m_wndNewKey.GetAccel();
    const ACCEL* pHolder = nullptr;
    for (const ACCEL& entry : m_Accel) {
      // The first entry with the same key is taken as its holder. Assign is enabled only when
      // there is none, which keeps the page from adding a key that the table already has.
      if (SameKey(entry, accel)) {
        pHolder = &entry;
        break;
      }
    }
    if (pHolder != nullptr) {
      CKitToolbarCustomize* pSheet = Sheet();
      LPCSTR lpszName = pSheet != nullptr ? pSheet->GetCommandName(pHolder->cmd) : nullptr;
      m_strAssignedTo = lpszName != nullptr ? lpszName : "????";
    } else {
      m_strAssignedTo.LoadString(kStrUnassigned);
      m_wndAssignButton.EnableWindow(TRUE);
    }
    m_wndAssignedToTitle.ShowWindow(SW_SHOW);
  }
  // Writes only the two text fields. The key box is not given a new text, so this does not set off
  // another EN_UPDATE.
  UpdateData(FALSE);
}

void CKitKeyboardPage::InstallCopy() {
  if (g_pKeyboardManager == nullptr) return;
  // The table is always replaced as a whole. The frame is passed only when no template is
  // selected, so the call names one target or the other.
  g_pKeyboardManager->ReplaceAccelTable(m_pSelTemplate, m_Accel.data(), (int)m_Accel.size(),
                                        m_pSelTemplate == nullptr ? m_pParentFrame : nullptr);
}

void CKitKeyboardPage::OnAssign() {
  if (m_pSelButton == nullptr || !m_wndNewKey.IsKeyDefined()) return;
  // The command goes into the control's ACCEL before it is copied, so that the sheet and the table
  // see a complete entry.
  m_wndNewKey.SetAccelCommand((WORD)m_pSelButton->m_nID);
  ACCEL accel = *m_wndNewKey.GetAccel();
  CKitToolbarCustomize* pSheet = Sheet();
  // The sheet can refuse the key, and then neither the table nor the lists have changed. It gets a
  // pointer, so the entry is added as the call leaves it.
  if (pSheet != nullptr && !pSheet->OnAssignKey(&accel)) return;
  m_Accel.push_back(accel);
  InstallCopy();
  // The new entry is the last one, so its index is the size less one and the indexes already in
  // the list stay valid.
  AddKeyEntry((int)m_Accel.size() - 1);
  m_wndNewKey.ClearKey();
  OnUpdateNewShortcutKey();
  m_wndCommandsList.SetFocus();
}

void CKitKeyboardPage::OnRemove() {
  if (m_iSelKey < 0 || m_iSelKey >= (int)m_Accel.size()) return;
  m_Accel.erase(m_Accel.begin() + m_iSelKey);
  InstallCopy();
  // Later entries have moved down by one: after removing index 2, the old entry 3 is entry 2.
  // Rebuilding the list stores the new indexes and resets m_iSelKey.
  OnSelchangeCommandsList();
  m_wndCommandsList.SetFocus();
}

void CKitKeyboardPage::OnResetAll() {
  CString strPrompt;
  strPrompt.LoadString(kStrResetKeyboard);
  if (AfxMessageBox(strPrompt, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  if (g_pKeyboardManager != nullptr) g_pKeyboardManager->ResetAllAccelTables();
  if (m_pParentFrame != nullptr) {
    // Windows gives the same number to whoever registers the same string, so a receiver has to
    // spell it exactly like this. The static keeps the number after the first call.
    static const UINT msgReset = ::RegisterWindowMessageA("KITTOOLBAR_RESETKEYBAORD");
    m_pParentFrame->SendMessage(msgReset);
  }
  // Reads the target's table again after the reset. With the old copy still in m_Accel, the next
  // assignment or removal would install the former keys again.
  OnSelchangeViewType();
  OnSelchangeCommandsList();
}
