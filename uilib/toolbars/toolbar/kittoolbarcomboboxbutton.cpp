/*
 * Runs a toolbar button that acts as a combo box but draws its own box. A hidden combo control
 * supplies the list and its dropping, and a box of the CBS_DROPDOWN type also gets an edit laid
 * over the drawn field. The button keeps its own texts, item data, selection and current text, so
 * it can be filled, copied and archived before its controls exist; getting a parent window creates
 * the controls from those members. Notifications from the controls come in through NotifyCommand,
 * which updates the members and then brings the other combo buttons of the same command into line.
 * Layout goes through AdjustRect, whose rectangles drawing and repainting rely on, so it must run
 * after a change of place or size.
 */
#include "uilib/toolbars/toolbar/kittoolbarcomboboxbutton.h"

#include <algorithm>
#include <cstring>

#include "platform/controls/cmnwrap.h"
#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/commands/kitworkspace.h"
#include "uilib/commands/menuhash.h"
#include "uilib/toolbars/toolbar/kitcomboedit.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

IMPLEMENT_SERIAL(CKitToolbarComboBoxButton, CKitToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Window styles every combo control gets: child, visible, vertical scroll bar.
constexpr DWORD kComboWindowStyle = 0x50200000;
// The first state version whose combo buttons store their edit menu (6.41).
constexpr int kEditMenuVersion = 0x60410;
// Width of the drop button: twice the menu glyphs' width.
constexpr int kDropButtonWidth = 18;

// Tells whether the edit menu's id is part of the archived state. Serialize asks it both when
// loading and when storing, and a wrong answer would shift every field read after it. With the
// menu hash not in use, a state version of 0x60400 gives FALSE, 0x60410 or -1 gives TRUE, and no
// workspace gives FALSE.
BOOL EditMenuStored() {
  if (g_menuHash.IsInUse()) return TRUE;
  CKitWorkspace* pWorkspace = TheWorkspace();
  if (pWorkspace == nullptr) return FALSE;
  const int nVersion = pWorkspace->GetDataVersion();
  return nVersion == -1 || nVersion >= kEditMenuVersion;
}

// The type is a number in the low two bits, not a set of flags: CBS_DROPDOWNLIST is 3 and contains
// the bit of CBS_DROPDOWN, 2, so the masked value must be compared for equality.
BOOL IsDropDownStyle(DWORD dwStyle) { return (dwStyle & 0x3) == CBS_DROPDOWN; }

// Either handle may be null, as when no window of the thread has the focus; that answers FALSE.
BOOL IsSameOrChild(HWND hwndOwn, HWND hwnd) {
  return hwndOwn != nullptr && hwnd != nullptr && (hwnd == hwndOwn || ::IsChild(hwndOwn, hwnd));
}

// Gives the part of a command's string after its first line break: "Open a file\nOpen" gives
// "Open". A string without a break, or one that can't be loaded, gives an empty text.
CString ComboTooltipPartOf(UINT nID) {
  CString str;
  if (!str.LoadString(nID)) return CString();
  const int iNewLine = str.Find('\n');
  return iNewLine >= 0 ? str.Mid(iNewLine + 1) : CString();
}

}  // namespace

CKitToolbarComboBoxButton::CKitToolbarComboBoxButton() { Initialize(); }

CKitToolbarComboBoxButton::CKitToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKitToolbarButton(uiID, iImage) {
  Initialize();
  // Replaces the default style from Initialize, list type included, so the caller's style has to
  // name the CBS_ type it wants.
  m_dwStyle = dwStyle | kComboWindowStyle;
  m_iWidth = iWidth == 0 ? 150 : iWidth;
}

CKitToolbarComboBoxButton::~CKitToolbarComboBoxButton() { DestroyControls(); }

void CKitToolbarComboBoxButton::Initialize() {
  m_dwStyle = kComboWindowStyle | CBS_DROPDOWNLIST | CBS_NOINTEGRALHEIGHT;
  m_iWidth = 150;
  m_iSelIndex = -1;
  m_nDropDownHeight = 150;
  m_bIsHotEdit = FALSE;
  m_uiMenuResID = 0;
}

// Both pointers go back to null because the rest of the class takes a null pointer to mean "no
// control yet". The items stay in the members, ready to fill the next pair of controls.
void CKitToolbarComboBoxButton::DestroyControls() {
  if (m_pWndEdit != nullptr) {
    if (m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
  }
  if (m_pWndCombo != nullptr) {
    if (m_pWndCombo->GetSafeHwnd() != nullptr) m_pWndCombo->DestroyWindow();
    delete m_pWndCombo;
    m_pWndCombo = nullptr;
  }
}

// ---- Items ----

int CKitToolbarComboBoxButton::FindItem(LPCSTR lpszText) const {
  // Answers the first match regardless of case, and -1 for a null text, which lets SelectItemText
  // and SetText pass null through.
  if (lpszText == nullptr) return -1;
  for (size_t i = 0; i < m_lstItems.size(); ++i)
    if (m_lstItems[i].CompareNoCase(lpszText) == 0) return (int)i;
  return -1;
}

// Keeps a text once in the button's list, ignoring case: after "Arial", adding "arial" leaves one
// item. The first text added while the box is empty also becomes the current text.
int CKitToolbarComboBoxButton::AddItem(LPCSTR lpszItem, DWORD_PTR dwData) {
  if (lpszItem == nullptr) return -1;
  if (m_strEdit.IsEmpty()) {
    m_strEdit = lpszItem;
    SetEditText(m_strEdit);
  }
  if (FindItem(lpszItem) < 0) {
    m_lstItems.push_back(lpszItem);
    m_lstItemData.push_back(dwData);
  }
  if (m_pWndCombo != nullptr) {
    int iCombo = m_pWndCombo->FindStringExact(-1, lpszItem);
    if (iCombo == CB_ERR) iCombo = m_pWndCombo->AddString(lpszItem);
    m_pWndCombo->SetCurSel(iCombo);
    m_pWndCombo->SetItemData(iCombo, dwData);
    m_pWndCombo->SetEditSel(-1, 0);
  }
  // The index of the last item, whether the text was new or already there.
  return GetCount() - 1;
}

// Puts a new text before the first item that Compare ranks after it, which gives a sorted list
// only if the items were already in that order. Adding "B" to "A", "C" stops at index 1, and text
// and data are both inserted there, since the two lists are matched by index.
int CKitToolbarComboBoxButton::AddSortedItem(LPCSTR lpszItem, DWORD_PTR dwData) {
  if (lpszItem == nullptr) return -1;
  if (m_strEdit.IsEmpty()) {
    m_strEdit = lpszItem;
    SetEditText(m_strEdit);
  }
  int iIndex = FindItem(lpszItem);
  BOOL bNew = FALSE;
  if (iIndex < 0) {
    bNew = TRUE;
    iIndex = GetCount();
    for (int i = 0; i < GetCount(); ++i) {
      if (Compare(lpszItem, m_lstItems[(size_t)i]) < 0) {
        iIndex = i;
        break;
      }
    }
    m_lstItems.insert(m_lstItems.begin() + iIndex, CString(lpszItem));
    m_lstItemData.insert(m_lstItemData.begin() + iIndex, dwData);
  }
  if (m_pWndCombo != nullptr) {
    int iCombo = m_pWndCombo->FindStringExact(-1, lpszItem);
    // InsertString puts the text at the given index without sorting, so a new item has the same
    // index in the control as in the button's list.
    if (iCombo == CB_ERR || bNew) iCombo = m_pWndCombo->InsertString(iIndex, lpszItem);
    m_pWndCombo->SetCurSel(iCombo);
    m_pWndCombo->SetItemData(iCombo, dwData);
    m_pWndCombo->SetEditSel(-1, 0);
  }
  // A text already there answers the index of the last item, as AddItem does.
  return bNew ? iIndex : GetCount() - 1;
}

// Compares bytes, so capitals come before small letters: "Z" sorts ahead of "a". FindItem, which
// looks for duplicates, ignores case instead.
int CKitToolbarComboBoxButton::Compare(LPCSTR lpszItem1, LPCSTR lpszItem2) { return strcmp(lpszItem1, lpszItem2); }

void CKitToolbarComboBoxButton::RemoveAllItems() {
  m_lstItems.clear();
  // Runs before the data list is emptied, while the values about to go are still in it. The other
  // places that replace the list keep this order too.
  ClearData();
  m_lstItemData.clear();
  m_iSelIndex = -1;
  if (m_pWndCombo != nullptr) m_pWndCombo->ResetContent();
  m_strEdit.Empty();
  SetEditText(m_strEdit);
}

// An index of -1 asks for the current selection, taken from the control if there is one; with
// nothing selected it stays negative and the answer is null. The pointer refers to the string
// inside the list, so it holds only until the items change.
LPCSTR CKitToolbarComboBoxButton::GetItem(int iIndex) const {
  if (iIndex == -1) iIndex = m_pWndCombo != nullptr ? m_pWndCombo->GetCurSel() : m_iSelIndex;
  if (iIndex < 0 || iIndex >= GetCount()) return nullptr;
  return m_lstItems[(size_t)iIndex];
}

// Reads from the control once it exists and from the button's list before that. A bad index or no
// selection gives 0, which a caller can't tell from an item whose data is 0.
DWORD_PTR CKitToolbarComboBoxButton::GetItemData(int iIndex) const {
  if (iIndex == -1) iIndex = m_pWndCombo != nullptr ? m_pWndCombo->GetCurSel() : m_iSelIndex;
  if (iIndex < 0) return 0;
  if (m_pWndCombo != nullptr) {
    if (iIndex >= m_pWndCombo->GetCount()) return 0;
    return m_pWndCombo->GetItemData(iIndex);
  }
  return iIndex < (int)m_lstItemData.size() ? m_lstItemData[(size_t)iIndex] : 0;
}

// ---- Selection and text ----

BOOL CKitToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify) {
  if (iIndex >= GetCount()) return FALSE;
  // Any negative index means no selection: -5 is stored as -1.
  m_iSelIndex = std::max(iIndex, -1);
  // Before the controls exist only the index is kept; OnChangeParentWnd later selects that item
  // and takes its text.
  if (m_pWndCombo == nullptr) return TRUE;
  m_strEdit = m_iSelIndex >= 0 ? m_lstItems[(size_t)m_iSelIndex] : CString();
  SetEditText(m_strEdit);
  // An item the control already has selected counts as done, and no notification goes out even if
  // bNotify is set.
  if (m_pWndCombo->GetCurSel() == m_iSelIndex) return TRUE;
  // SetCurSel returns CB_ERR for -1 even though it clears the selection, so that case is not taken
  // as a failure.
  if (m_pWndCombo->SetCurSel(m_iSelIndex) == CB_ERR && m_iSelIndex != -1) return FALSE;
  if (bNotify) NotifyCommand(CBN_SELENDOK);
  return TRUE;
}

BOOL CKitToolbarComboBoxButton::SelectItemByData(DWORD_PTR dwData) {
  // If several items carry the same data, the first one is selected.
  for (size_t i = 0; i < m_lstItemData.size(); ++i)
    if (m_lstItemData[i] == dwData) return SelectItem((int)i, TRUE);
  return FALSE;
}

BOOL CKitToolbarComboBoxButton::SelectItemText(LPCSTR lpszText) {
  const int i = FindItem(lpszText);
  return i >= 0 && SelectItem(i, TRUE);
}

// Sets the text from the program's side: one that matches an item selects it, any other is shown
// as free text, and neither notifies. Null counts as an empty text.
void CKitToolbarComboBoxButton::SetText(LPCSTR lpszText) {
  const int iWasSelected = m_iSelIndex;
  const CString strWas = m_strEdit;
  const int i = FindItem(lpszText);
  if (i >= 0) {
    SelectItem(i, FALSE);
  } else {
    // A text that is no item: the item chosen before is no longer the selection (a box without
    // an edit would show it again whenever it is laid out or drawn).
    m_iSelIndex = -1;
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr && m_pWndCombo->GetCurSel() != CB_ERR)
      m_pWndCombo->SetCurSel(-1);
    m_strEdit = lpszText != nullptr ? lpszText : "";
    SetEditText(m_strEdit);
  }
  // The box shows a new text at once.
  if (m_iSelIndex != iWasSelected || m_strEdit != strWas) InvalidateBox();
}

// Writes only a text that differs. Setting an edit's text moves its caret to the start and raises
// a change notification, which would disturb the user when the text being set is the one just
// typed.
void CKitToolbarComboBoxButton::SetEditText(const CString& str) {
  if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) return;
  CString strOld;
  m_pWndEdit->GetWindowText(strOld);
  if (strOld != str) m_pWndEdit->SetWindowText(str);
}

void CKitToolbarComboBoxButton::SetDropDownHeight(int nHeight) {
  if (m_nDropDownHeight == nHeight) return;
  m_nDropDownHeight = nHeight;
  // The height is that of the combo's window, dropped list included, so the control has to be
  // resized for it to take effect.
  AdjustRect();
}

void CKitToolbarComboBoxButton::SetHot(BOOL bHot) {
  if (m_bIsHotEdit == bHot) return;
  m_bIsHotEdit = bHot;
  InvalidateBox();
}

// Looks at the edit alone; HasFocus also counts the combo and its open list.
BOOL CKitToolbarComboBoxButton::IsEditFocused() const {
  return m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr && ::GetFocus() == m_pWndEdit->GetSafeHwnd();
}

void CKitToolbarComboBoxButton::InvalidateBox() {
  CWnd* pParent = GetParentWnd();
  // The box is empty on a vertical bar and before the first layout, and then there is nothing to
  // repaint.
  if (pParent == nullptr || pParent->GetSafeHwnd() == nullptr || m_rectCombo.IsRectEmpty()) return;
  pParent->InvalidateRect(&m_rectCombo, TRUE);
  pParent->UpdateWindow();
}

// ---- The commands' buttons ----

int CKitToolbarComboBoxButton::GetAllByCmd(UINT uiCmd, CObList& listButtons) {
  CObList listAll;
  CKitToolBar::GetCommandButtons(uiCmd, listAll);
  for (POSITION pos = listAll.GetHeadPosition(); pos != nullptr;) {
    CObject* p = listAll.GetNext(pos);
    if (p->IsKindOf(RUNTIME_CLASS(CKitToolbarComboBoxButton))) listButtons.AddTail(p);
  }
  // Buttons are appended to the caller's list, so the count includes any entries that were in it
  // before. The result can also contain the asking button itself, which is why callers step over
  // themselves.
  return (int)listButtons.GetCount();
}

// With bIsFocus set, only a button that has the focus will do, and null comes back if none has it;
// otherwise the first one found is returned.
CKitToolbarComboBoxButton* CKitToolbarComboBoxButton::GetByCmd(UINT uiCmd, BOOL bIsFocus) {
  CObList list;
  GetAllByCmd(uiCmd, list);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarComboBoxButton*>(list.GetNext(pos));
    if (!bIsFocus || p->HasFocus()) return p;
  }
  return nullptr;
}

// ---- Notifications ----

BOOL CKitToolbarComboBoxButton::NotifyCommand(int iNotifyCode) {
  // Code 0 counts as handled even while there is no control.
  if (iNotifyCode == 0) return TRUE;
  if (m_pWndCombo == nullptr) return FALSE;
  InvalidateBox();
  switch (iNotifyCode) {
    case CBN_SELENDOK: {
      // The control's selection is the new choice, and it is copied to the button's index and text
      // before the other buttons are told.
      const int iSel = m_pWndCombo->GetCurSel();
      if (iSel < 0 || iSel >= GetCount()) return FALSE;
      m_iSelIndex = iSel;
      m_strEdit = m_lstItems[(size_t)iSel];
      SetEditText(m_strEdit);
      CObList list;
      GetAllByCmd(m_nID, list);
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* p = static_cast<CKitToolbarComboBoxButton*>(list.GetNext(pos));
        if (p == this) continue;
        // Passing FALSE keeps the other button from notifying in turn, which would come back here.
        // The choice is passed as an index, so the boxes of one command need the same items in the
        // same order.
        p->SelectItem(iSel, FALSE);
        p->InvalidateBox();
      }
      if (m_pWndEdit != nullptr) m_pWndEdit->SetFocus();
      return TRUE;
    }
    case CBN_EDITCHANGE: {
      // What was typed is the current text; the list follows it where an item matches.
      if (m_pWndEdit != nullptr) m_pWndEdit->GetWindowText(m_strEdit);
      // The search starts after the current item and wraps round, so the whole list is covered and
      // the current item comes last.
      int iFound = m_pWndCombo->FindStringExact(m_pWndCombo->GetCurSel(), m_strEdit);
      // Text typed that names an item chooses it, as the button's own selection too: whoever
      // reads the selection after Enter gets what was typed, not the item chosen before. (Text
      // copied in from another box of the command is no typing.)
      if (iFound != CB_ERR && iFound < GetCount() && IsEditFocused()) m_iSelIndex = iFound;
      // Failing an exact match, the first item beginning with the typed text is taken: "Ar" moves
      // the list to "Arial" but leaves m_iSelIndex alone.
      if (iFound == CB_ERR) iFound = m_pWndCombo->FindString(m_pWndCombo->GetCurSel(), m_strEdit);
      if (iFound != CB_ERR) m_pWndCombo->SetCurSel(iFound);
      // Selecting an item puts its full text in the control, so the typed text is written back:
      // the control reads "Ar" again, not "Arial".
      m_pWndCombo->SetWindowText(m_strEdit);
      CObList list;
      GetAllByCmd(m_nID, list);
      for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
        auto* p = static_cast<CKitToolbarComboBoxButton*>(list.GetNext(pos));
        if (p == this) continue;
        if (p->m_pWndCombo != nullptr) p->m_pWndCombo->SetWindowText(m_strEdit);
        p->m_strEdit = m_strEdit;
        p->SetEditText(m_strEdit);
      }
      return TRUE;
    }
    case CBN_SELCHANGE: {
      const int iSel = m_pWndCombo->GetCurSel();
      // While the user moves through the list only the edit follows; m_iSelIndex and m_strEdit
      // wait for CBN_SELENDOK.
      if (iSel >= 0 && iSel < GetCount()) SetEditText(m_lstItems[(size_t)iSel]);
      return TRUE;
    }
    case CBN_SETFOCUS:
      // The combo is hidden, so the focus goes on to the edit, where typing can be seen.
      if (m_pWndEdit != nullptr) m_pWndEdit->SetFocus();
      return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE:
      return TRUE;
    default:
      return FALSE;
  }
}

// ---- Placing the controls ----

CComboBox* CKitToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect) {
  // The control takes the button's command as its id, so its notifications carry the command. The
  // caller owns the result, which is null if the window could not be created.
  auto* pCombo = new CComboBox;
  if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
    delete pCombo;
    return nullptr;
  }
  return pCombo;
}

CKitComboEdit* CKitToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle) {
  // The edit is given the button it works for and shares its command id. A null result leaves the
  // button working without an edit.
  auto* pEdit = new CKitComboEdit(*this);
  if (!pEdit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
    delete pEdit;
    return nullptr;
  }
  return pEdit;
}

CEdit* CKitToolbarComboBoxButton::GetEditCtrl() { return m_pWndEdit; }

HWND CKitToolbarComboBoxButton::GetHwnd() { return m_pWndCombo != nullptr ? m_pWndCombo->GetSafeHwnd() : nullptr; }

BOOL CKitToolbarComboBoxButton::IsDisabledNow() const {
  // While toolbars are being customized the disabled style is ignored, and only a button that
  // can't be edited counts as disabled.
  if (g_bKitToolbarCustomizeMode) return !const_cast<CKitToolbarComboBoxButton*>(this)->IsEditable();
  return (m_nStyle & KIT_TBBS_DISABLED) != 0;
}

void CKitToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarButton::OnChangeParentWnd(pWndParent);
  // Controls that already belong to this parent are kept, along with what the user has typed. For
  // another parent they are destroyed and built anew, and for no parent just destroyed.
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr && pWndParent != nullptr &&
      m_pWndCombo->GetParent() == pWndParent)
    return;
  DestroyControls();
  if (pWndParent == nullptr || pWndParent->GetSafeHwnd() == nullptr) return;

  CRect rect = m_rect;
  rect.InflateRect(-2, 0);
  // A combo window's height includes its dropped list, so the rectangle reaches below the button.
  rect.bottom = rect.top + m_nDropDownHeight;
  m_pWndCombo = CreateCombo(pWndParent, rect);
  if (m_pWndCombo == nullptr) return;
  // Drawn flat: the control itself never shows.
  m_pWndCombo->ShowWindow(SW_HIDE);
  const BOOL bEnable = !IsDisabledNow();
  m_pWndCombo->EnableWindow(bEnable);

  if (IsDropDownStyle(m_dwStyle)) {
    // The two styles differ only in 0x10000, WS_TABSTOP, so the edit is a tab stop when the combo
    // is one.
    const DWORD dwEditStyle = (m_pWndCombo->GetStyle() & WS_TABSTOP) ? 0x50011080 : 0x50001080;
    m_pWndEdit = CreateEdit(pWndParent, rect, dwEditStyle);
    if (m_pWndEdit != nullptr) {
      m_pWndEdit->SetFont(&KitGlobalData().fontRegular);
      m_pWndEdit->EnableWindow(bEnable);
    }
  }
  // Has to follow the creation of the edit, because it places both controls.
  AdjustRect();
  m_pWndCombo->SetFont(&KitGlobalData().fontRegular);

  // An empty control is filled from the button's lists. One that came out of CreateCombo with
  // items is taken as the source instead, and the lists and selection are read back from it.
  if (m_pWndCombo->GetCount() == 0) {
    m_pWndCombo->ResetContent();
    for (size_t i = 0; i < m_lstItems.size(); ++i) {
      const int iCombo = m_pWndCombo->AddString(m_lstItems[i]);
      // Uses the index AddString returned, so the data goes with its text wherever the control
      // placed it.
      m_pWndCombo->SetItemData(iCombo, m_lstItemData[i]);
    }
    if (m_iSelIndex >= 0 && m_iSelIndex < GetCount()) m_pWndCombo->SetCurSel(m_iSelIndex);
  } else {
    RebuildListsFromControl();
    m_iSelIndex = m_pWndCombo->GetCurSel();
  }
  if (m_iSelIndex >= 0 && m_iSelIndex < GetCount()) {
    m_strEdit = m_lstItems[(size_t)m_iSelIndex];
    m_pWndCombo->SetWindowText(m_strEdit);
  }
  // With no item selected this still shows m_strEdit, so a free text survives a change of parent.
  SetEditText(m_strEdit);
}

// Makes the control's items the button's own. DuplicateData comes last, when the data list is
// complete.
void CKitToolbarComboBoxButton::RebuildListsFromControl() {
  if (m_pWndCombo == nullptr) return;
  m_lstItems.clear();
  ClearData();
  m_lstItemData.clear();
  for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
    CString str;
    m_pWndCombo->GetLBText(i, str);
    m_lstItems.push_back(str);
    m_lstItemData.push_back(m_pWndCombo->GetItemData(i));
  }
  DuplicateData();
}

// Gives the visible box in the parent's coordinates. The combo must have a window; callers check
// that first.
CRect CKitToolbarComboBoxButton::FieldRect() const {
  CRect rect;
  m_pWndCombo->GetWindowRect(&rect);
  m_pWndCombo->GetParent()->ScreenToClient(&rect);
  // The window reaches down over the dropped list; the box is its selection field (the field's
  // item height and the borders).
  const int nField = m_pWndCombo->GetItemHeight(-1) + 6;
  // An item height of 16 gives a field of 22, so a window 150 high is cut to its top 22. If the
  // height can't be had, CB_ERR gives 5, the test fails and the whole window counts.
  if (nField > 6 && nField < rect.Height()) rect.bottom = rect.top + nField;
  return rect;
}

void CKitToolbarComboBoxButton::AdjustRect() {
  if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr) return;
  // A vertical bar shows no box; the emptied rectangles also stop InvalidateBox from repainting an
  // old place.
  if (!m_bHorz || m_rect.IsRectEmpty()) {
    m_rectCombo.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    return;
  }
  // For a button at left 10 with width 150, the combo runs from 11 to 159; the one-unit margins
  // added back below return m_rect to 10 and 160, so repeated calls don't make it drift.
  m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_iWidth - 2, m_nDropDownHeight,
                            SWP_NOZORDER | SWP_NOACTIVATE);
  m_pWndCombo->SetEditSel(-1, 0);
  m_rectCombo = FieldRect();
  m_rectButton = m_rectCombo;
  m_rectButton.left = m_rectButton.right - kDropButtonWidth;
  // With the box ending at 159, the drop button is 141 to 159 and shrinks to 143 to 157. The edit
  // below then starts at 14 and is 148 - 14 - 6 = 128 wide, ending at 142, just short of it.
  m_rectButton.DeflateRect(2, 2);
  m_rect.left = m_rectCombo.left - 1;
  m_rect.right = m_rectCombo.right + 1;
  // A button with a label below keeps its height, because the label is drawn in the room under the
  // box.
  if (!m_bTextBelow || m_strText.IsEmpty()) {
    m_rect.top = m_rectCombo.top;
    m_rect.bottom = m_rectCombo.bottom;
  }
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) {
    m_pWndEdit->SetWindowPos(nullptr, m_rectCombo.left + 3, m_rect.top + 3,
                             m_rectCombo.Width() - m_rectButton.Width() - 6, m_rectCombo.Height() - 6,
                             SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

void CKitToolbarComboBoxButton::OnMove() { AdjustRect(); }

void CKitToolbarComboBoxButton::OnSize(int iSize) {
  m_iWidth = iSize;
  m_rect.right = m_rect.left + m_iWidth;
  AdjustRect();
}

// Besides measuring, this records the bar's direction and the label's height, which layout and
// drawing use later, and shows or hides the edit to match.
SIZE CKitToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
  m_bHorz = bHorz;
  m_nLabelHeight = 0;
  if (!IsVisible()) {
    if (m_pWndCombo != nullptr) m_pWndCombo->ShowWindow(SW_HIDE);
    if (m_pWndEdit != nullptr) m_pWndEdit->ShowWindow(SW_HIDE);
    return CSize(0, 0);
  }
  if (m_pWndCombo != nullptr) m_pWndCombo->ShowWindow(SW_HIDE);
  // On a vertical bar the button is measured, and later drawn, as a plain one.
  if (!bHorz) {
    if (m_pWndEdit != nullptr) m_pWndEdit->ShowWindow(SW_HIDE);
    return CKitToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
  }
  int nHeight = sizeDefault.cy;
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) nHeight = FieldRect().Height();
  if (m_bTextBelow && !m_strText.IsEmpty() && pDC != nullptr) {
    CRect rectText(0, 0, m_iWidth, sizeDefault.cy);
    // DT_CALCRECT draws nothing and only grows the rectangle to the wrapped text. A field of 22
    // with a label of 13 gives a height of 35.
    pDC->DrawText(m_strText, &rectText, DT_CALCRECT | DT_CENTER | DT_WORDBREAK);
    m_nLabelHeight = rectText.Height();
  }
  // Shown without being activated, so a layout doesn't take the focus from the user.
  if (m_pWndEdit != nullptr && !IsHidden()) m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
  return CSize(m_iWidth, nHeight + m_nLabelHeight);
}

// ---- Drawing ----

void CKitToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons) {
  if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr || !bHorz) {
    CKitToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                              bGrayDisabledButtons);
    return;
  }
  const CKitGlobalData& g = KitGlobalData();
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  const BOOL bDisabled = bCustomizeMode ? !IsEditable() : (m_nStyle & KIT_TBBS_DISABLED) != 0;
  pDC->SetTextColor(bDisabled ? g.colorGrayText : bHighlight ? GetHotTextColor() : g.colorBtnText);
  const BOOL bDropped = m_pWndCombo->GetDroppedState();

  pLook->OnDrawComboBorder(pDC, m_rectCombo, bDisabled, bDropped, m_bIsHotEdit || bHighlight, this);
  CRect rectInner = m_rectCombo;
  rectInner.DeflateRect(2, 2);
  pDC->FillSolidRect(rectInner, bDisabled ? g.colorBtnFace : g.colorWindow);
  if (bDisabled) pDC->Draw3dRect(rectInner, g.colorBtnHighlight, g.colorBtnHighlight);

  if (m_rectButton.left > m_rectCombo.left + 1)
    pLook->OnDrawComboDropButton(pDC, m_rectButton, bDisabled, bDropped, m_bIsHotEdit || bHighlight, this);

  // If there is an edit, it shows the text itself.
  if (!m_strEdit.IsEmpty() && m_pWndEdit == nullptr) {
    CRect rectText = m_rectCombo;
    rectText.right = m_rectButton.left;
    rectText.DeflateRect(2, 2);
    const COLORREF clrOld = pDC->SetTextColor(bDisabled ? g.colorGrayText : g.colorWindowText);
    // The plain text first: an owner-drawn control paints its item over it.
    pDC->DrawText(m_strEdit, &rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    pDC->SetTextColor(clrOld);
    // The hidden control gets no painting of its own, so the request it would receive for its
    // selection field is built here and passed to it directly. With nothing selected, itemID is
    // -1, and DrawItem must be ready for that.
    if (m_dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
      DRAWITEMSTRUCT dis{};
      dis.CtlType = ODT_COMBOBOX;
      dis.CtlID = m_nID;
      dis.itemID = (UINT)m_pWndCombo->GetCurSel();
      dis.itemAction = ODA_DRAWENTIRE;
      dis.itemState = ODS_COMBOBOXEDIT | (bDisabled ? ODS_DISABLED : 0);
      dis.hwndItem = m_pWndCombo->GetSafeHwnd();
      dis.hDC = pDC->GetSafeHdc();
      dis.rcItem = rectText;
      dis.itemData = m_pWndCombo->GetItemData((int)dis.itemID);
      m_pWndCombo->DrawItem(&dis);
    }
  }
  if (m_bTextBelow && !m_strText.IsEmpty()) {
    CRect rectLabel = m_rect;
    // Centres the label in the room under the box: box bottom 22, button bottom 41 and label
    // height 13 give (63 - 13) / 2 = 25, leaving 3 above and 3 below.
    rectLabel.top = (m_rectCombo.bottom + m_rect.bottom - m_nLabelHeight) / 2;
    pDC->DrawText(m_strText, &rectLabel, DT_CENTER | DT_WORDBREAK);
  }
}

BOOL CKitToolbarComboBoxButton::OnClick(CWnd* /*pWnd*/, BOOL /*bDelay*/) {
  // FALSE tells the caller that no list was dropped, as on a vertical bar.
  if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr || !m_bHorz) return FALSE;
  if (m_pWndEdit != nullptr)
    m_pWndEdit->SetFocus();
  else
    m_pWndCombo->SetFocus();
  // Comes after the focus is set, since a combo closes its list when it loses the focus.
  m_pWndCombo->ShowDropDown(TRUE);
  InvalidateBox();
  return TRUE;
}

// ---- State of the controls ----

void CKitToolbarComboBoxButton::OnShow(BOOL bShow) {
  // The combo stays hidden whatever bShow says; only the edit follows it, and only on a horizontal
  // bar.
  if (m_pWndCombo != nullptr) m_pWndCombo->ShowWindow(SW_HIDE);
  if (m_pWndEdit != nullptr) m_pWndEdit->ShowWindow(bShow && m_bHorz ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CKitToolbarComboBoxButton::SetStyle(UINT nStyle) {
  // The base class goes first, because IsDisabledNow reads the style it stores.
  CKitToolbarButton::SetStyle(nStyle);
  const BOOL bDisabled = IsDisabledNow();
  for (CWnd* pWnd : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)}) {
    if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) continue;
    pWnd->EnableWindow(!bDisabled);
    pWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
  }
}

// Changes only the windows. The button's style stays as it was, and drawing goes by the style.
void CKitToolbarComboBoxButton::EnableWindow(BOOL bEnable) {
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) m_pWndCombo->EnableWindow(bEnable);
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->EnableWindow(bEnable);
}

BOOL CKitToolbarComboBoxButton::IsWindowVisible() {
  return (m_pWndCombo != nullptr && m_pWndCombo->IsWindowVisible()) ||
         (m_pWndEdit != nullptr && m_pWndEdit->IsWindowVisible());
}

BOOL CKitToolbarComboBoxButton::IsOwnerOf(HWND hwnd) {
  return IsSameOrChild(m_pWndCombo != nullptr ? m_pWndCombo->GetSafeHwnd() : nullptr, hwnd) ||
         IsSameOrChild(m_pWndEdit != nullptr ? m_pWndEdit->GetSafeHwnd() : nullptr, hwnd);
}

BOOL CKitToolbarComboBoxButton::HasFocus() const {
  if (m_pWndCombo == nullptr || m_pWndCombo->GetSafeHwnd() == nullptr) return FALSE;
  // An open list counts as having the focus, wherever the focus itself is.
  if (m_pWndCombo->GetDroppedState()) return TRUE;
  const HWND hwndFocus = ::GetFocus();
  return IsSameOrChild(m_pWndCombo->GetSafeHwnd(), hwndFocus) ||
         IsSameOrChild(m_pWndEdit != nullptr ? m_pWndEdit->GetSafeHwnd() : nullptr, hwndFocus);
}

HBRUSH CKitToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT /*nCtlColor*/) {
  pDC->SetTextColor(KitGlobalData().colorWindowText);
  pDC->SetBkColor(KitGlobalData().colorWindow);
  // The brush belongs to the shared global data, so the caller must not delete it. It goes with
  // the background colour set above, so text and empty area match.
  return KitGlobalData().sysBrushWindow;
}

void CKitToolbarComboBoxButton::OnGlobalFontsChanged() {
  CKitToolbarButton::OnGlobalFontsChanged();
  if (m_pWndEdit != nullptr && m_pWndEdit->GetSafeHwnd() != nullptr) m_pWndEdit->SetFont(&KitGlobalData().fontRegular);
  if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr)
    m_pWndCombo->SetFont(&KitGlobalData().fontRegular);
}

BOOL CKitToolbarComboBoxButton::OnUpdateToolTip(CWnd* pWndParent, int iButtonIndex, CWnd* pToolTip,
                                                CString& strTipText) {
  if (!m_bHorz || pToolTip == nullptr) return FALSE;
  CString strTip;
  if (OnGetCustomToolTipText(strTip)) strTipText = strTip;
  auto* pTip = static_cast<CToolTipCtrl*>(pToolTip);
  if (IsDropDownStyle(m_dwStyle)) {
    if (m_pWndEdit == nullptr || m_pWndEdit->GetSafeHwnd() == nullptr) return FALSE;
    // The edit's tool is the edit itself: replaced, not added again, at every layout.
    pTip->DelTool(m_pWndEdit);
    // With no text of its own, the tool is added with the callback value, and the tooltip asks for
    // the text when it is about to show.
    pTip->AddTool(m_pWndEdit, strTipText.IsEmpty() ? LPSTR_TEXTCALLBACKA : (LPCSTR)strTipText);
    return TRUE;
  }
  // Without an edit the tool is the button's rectangle on the toolbar, label included. Ids start
  // at 1, so button 0 gets id 1.
  pTip->AddTool(pWndParent, strTipText.IsEmpty() ? LPSTR_TEXTCALLBACKA : (LPCSTR)strTipText, &m_rect,
                (UINT_PTR)(iButtonIndex + 1));
  return TRUE;
}

// ---- Copies, archive, customization ----

void CKitToolbarComboBoxButton::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitToolbarComboBoxButton*>(&s);
  // From another kind of button only the common part is copied.
  if (pSrc == nullptr) return;
  m_lstItems = pSrc->m_lstItems;
  ClearData();
  m_lstItemData = pSrc->m_lstItemData;
  // Runs on the list just copied, after ClearData has dealt with the old values. The controls
  // themselves are not copied; this button gets its own when it is given a parent.
  DuplicateData();
  m_dwStyle = pSrc->m_dwStyle;
  m_iWidth = pSrc->m_iWidth;
  m_iSelIndex = pSrc->m_iSelIndex;
  m_nDropDownHeight = pSrc->m_nDropDownHeight;
  m_uiMenuResID = pSrc->m_uiMenuResID;
  m_strEdit = pSrc->m_strEdit;
}

// Fills the button on the customize page from the first other button with the same command, so
// that it shows that button's items. If there is none, it stays as it is.
void CKitToolbarComboBoxButton::OnAddToCustomizePage() {
  CObList list;
  GetAllByCmd(m_nID, list);
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* p = static_cast<CKitToolbarComboBoxButton*>(list.GetNext(pos));
    if (p != this) {
      CopyFrom(*p);
      return;
    }
  }
}

BOOL CKitToolbarComboBoxButton::ExportToMenuButton(CKitToolbarButton& menuButton) const {
  const CString strTip = ComboTooltipPartOf(m_nID);
  // Without a tooltip part, the menu button keeps the text it has.
  if (!strTip.IsEmpty()) menuButton.m_strText = strTip;
  return TRUE;
}

int CKitToolbarComboBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const int nEnd = CKitToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  if (pDC == nullptr) return rect.Width();
  CRect rectBox = rect;
  // The sample box starts 10 past the text but keeps at least 20 of the row: in a row from 0 to
  // 200, a text ending at 60 puts it at 70, and one ending at 190 puts it at 180.
  rectBox.left = std::min<LONG>(rect.left + nEnd + 10, rect.right - 20);
  rectBox.DeflateRect(1, 1);
  const CKitGlobalData& g = KitGlobalData();
  pDC->FillRect(rectBox, CBrush::FromHandle(g.sysBrushWindow));
  pDC->Draw3dRect(rectBox, g.colorBtnShadow, g.colorBtnShadow);
  CRect rectDrop = rectBox;
  rectDrop.left = rectDrop.right - rectDrop.Height();
  rectDrop.DeflateRect(1, 1);
  CKitVisualManager::GetInstance()->OnDrawComboDropButton(pDC, rectDrop, FALSE, FALSE, FALSE, this);
  return rect.Width();
}

// The order of the fields is the stored format, so loading and storing must change together.
// Loading reads into locals first, so if the archive throws halfway, the old lists, style and
// sizes are still in place.
void CKitToolbarComboBoxButton::Serialize(CArchive& ar) {
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
    int iWidth = 0;
    DWORD dwStyle = 0;
    int iSel = -1;
    int nDropDown = 0;
    ar >> iWidth;
    ar >> dwStyle;
    ar >> iSel;
    ar >> m_strEdit;
    ar >> nDropDown;
    UINT uiMenu = 0;
    if (EditMenuStored()) ar >> uiMenu;
    // The texts: a count, checked against what the archive still holds, then the strings.
    const DWORD_PTR nCount = ar.ReadCount();
    CFile* pFile = ar.GetFile();
    // Each string takes at least one byte, so a count above the file's length can't be right; it
    // is refused before memory is set aside for it.
    if (pFile != nullptr && nCount > pFile->GetLength()) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<CString> items((size_t)nCount);
    for (CString& str : items) ar >> str;
    std::vector<DWORD_PTR> data(items.size());
    for (DWORD_PTR& d : data) {
      DWORD dw = 0;
      ar >> dw;
      d = dw;
    }
    // A width or list height that no button could have had is taken as the constructor's.
    m_iWidth = iWidth > 0 ? iWidth : 150;
    m_rect.right = m_rect.left + m_iWidth;
    if (nDropDown <= 0) nDropDown = 150;
    m_dwStyle = dwStyle;
    m_iSelIndex = iSel;
    m_nDropDownHeight = nDropDown;
    m_uiMenuResID = uiMenu;
    m_lstItems = std::move(items);
    ClearData();
    m_lstItemData = std::move(data);
    DuplicateData();
    // Waits until the new lists are in place, because the index is checked against their count.
    SelectItem(m_iSelIndex, TRUE);
  } else {
    // The control's items may have been changed without going through the button, so the lists are
    // refreshed from it before they are written.
    if (m_pWndCombo != nullptr && m_pWndCombo->GetSafeHwnd() != nullptr) RebuildListsFromControl();
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << m_iSelIndex;
    ar << m_strEdit;
    ar << m_nDropDownHeight;
    if (EditMenuStored()) ar << m_uiMenuResID;
    ar.WriteCount(m_lstItems.size());
    for (const CString& str : m_lstItems) ar << str;
    // Each value is written as 32 bits, with no count of its own: loading takes as many as there
    // were texts, so both lists must have the same length.
    for (DWORD_PTR d : m_lstItemData) ar << (DWORD)d;
  }
}
