// CKitEditListBox and CKitEditListEdit: the editable list on a list view and its in-place edit.
#include "uilib/controls/kiteditlistbox.h"

#include <algorithm>

#include "platform/controls/commctrl.h"

// Implements the list operations on a report list view and edits entries in the label editor that
// the list view itself creates. BeginEntryEdit subclasses that editor with m_wndEdit and sizes it;
// LVN_ENDLABELEDIT then leads through EndEdit to OnEntryEditEnd, which stores the text. Plain keys
// reach HandleListKey from LVN_KEYDOWN, whereas Alt shortcuts and the second click on a selected
// entry are caught in PreTranslateMessage. The caption buttons are disabled from the start of an
// edit until EndEdit, so a new way to end an edit has to pass through there.
IMPLEMENT_DYNAMIC(CKitEditListEdit, CKitEdit)
IMPLEMENT_DYNAMIC(CKitEditListBox, CKitEditListBase)

// ---- In-place edit -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKitEditListEdit, CKitEdit)
  ON_WM_NCCALCSIZE()
  ON_WM_WINDOWPOSCHANGING()
END_MESSAGE_MAP()

void CKitEditListEdit::BindToList(CKitEditListBox* pParentList, BOOL bInPlaceEdit) {
  // The list is referred to, not owned. While bInPlaceEdit is set the editor's size is frozen, so
  // it has to be FALSE whenever BeginEntryEdit sizes the window.
  m_pParentList = pParentList;
  m_bInPlaceEdit = bInPlaceEdit;
}

void CKitEditListEdit::OnNcCalcSize(BOOL bCalcValidRects, NCCALCSIZE_PARAMS* lpncsp) {
  // Bound in place, the list view's own sizing of its label edit is left alone.
  if (m_bInPlaceEdit) return;
  CKitEdit::OnNcCalcSize(bCalcValidRects, lpncsp);
}

void CKitEditListEdit::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
  // The list view resizes its label editor as text is typed; dropping the size change keeps the
  // width that BeginEntryEdit gave it.
  if (m_bInPlaceEdit) lpwndpos->flags |= SWP_NOSIZE;
  CKitEdit::OnWindowPosChanging(lpwndpos);
}

void CKitEditListEdit::RunBrowseAction() {
  if (m_pParentList == nullptr) return;
  // OnEntryBrowse may open a window, and losing the focus can end the label edit and destroy this
  // one. The handle is therefore kept aside and tested before the focus returns to it.
  const HWND hSelf = m_hWnd;
  m_pParentList->OnEntryBrowse();
  if (::IsWindow(hSelf)) ::SetFocus(hSelf);
}

// ---- List box ------------------------------------------------------------------------------------

namespace {
// The list view would open a label editor of its own for F2: the list's editor opens instead.
class CEditListCtrl : public CListCtrl {
 public:
  explicit CEditListCtrl(CKitEditListBox& owner) : m_owner(owner) {}

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == WM_KEYDOWN && wParam == VK_F2) {
      // Sent under the list's id 1, this takes the LVN_KEYDOWN path of OnNotify, so F2 can also be
      // the shortcut of a caption button.
      m_owner.SendMessage(WM_NOTIFY, 1, (LPARAM)&Keydown(VK_F2));
      return 0;
    }
    return CListCtrl::WindowProc(message, wParam, lParam);
  }
  NMLVKEYDOWN& Keydown(UINT vk) {
    // Filled in a member because its address travels in the message; a local would be gone once
    // the function returned.
    m_keydown = NMLVKEYDOWN{};
    m_keydown.hdr.hwndFrom = m_hWnd;
    m_keydown.hdr.idFrom = 1;
    m_keydown.hdr.code = LVN_KEYDOWN;
    m_keydown.wVKey = (WORD)vk;
    return m_keydown;
  }
  CKitEditListBox& m_owner;
  NMLVKEYDOWN m_keydown{};
};
}  // namespace

CKitEditListBox::CKitEditListBox() = default;

CKitEditListBox::~CKitEditListBox() { delete m_pWndList; }

void CKitEditListBox::CreateListControl() {
  if (GetSafeHwnd() == nullptr || m_pWndList != nullptr) return;
  m_pWndList = new CEditListCtrl(*this);
  // LVS_EDITLABELS is required for LVM_EDITLABEL to work, LVS_SINGLESEL lets GetSelectedEntry stop
  // at the first hit, and LVS_SHOWSELALWAYS keeps the selection visible while the editor or a
  // button has the focus.
  const DWORD dwStyle =
      WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_EDITLABELS | LVS_NOCOLUMNHEADER;
  if (!m_pWndList->CreateEx(WS_EX_CLIENTEDGE, dwStyle, CRect(0, 0, 0, 0), this, 1)) {
    delete m_pWndList;
    // The list operations take a null pointer to mean that there is no list.
    m_pWndList = nullptr;
    return;
  }
  m_pWndList->SetExtendedStyle(LVS_EX_FULLROWSELECT);
  m_pWndList->InsertColumn(0, "", LVCFMT_LEFT);
}

void CKitEditListBox::FitListColumn() {
  if (m_pWndList == nullptr) return;
  CRect rectClient;
  GetClientRect(rectClient);
  // Room for the borders and a vertical scroll bar is left free, so that its appearance does not
  // call up a horizontal one. A width of 200 with edges of 2 and a bar of 17 gives 179.
  m_pWndList->SetColumnWidth(0,
                             rectClient.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL));
}

int CKitEditListBox::InsertEntry(const CString& strText, DWORD_PTR dwData, int iIndex) {
  if (m_pWndList == nullptr) return -1;
  if (iIndex < 0) iIndex = m_pWndList->GetItemCount();
  LVITEMA item = {};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_IMAGE;
  item.iItem = iIndex;
  item.pszText = const_cast<LPSTR>((LPCSTR)strText);
  item.lParam = (LPARAM)dwData;
  // No image is stored: the list view asks for it with LVN_GETDISPINFO, and GetEntryImage answers.
  item.iImage = I_IMAGECALLBACK;
  const int iNew = m_pWndList->InsertItem(&item);
  // An entry that lands at index 0 is selected at once, so filling an empty list leaves its first
  // entry selected.
  if (iNew == 0) SelectEntry(0);
  return iNew;
}

BOOL CKitEditListBox::DeleteEntry(int iIndex) {
  if (m_pWndList == nullptr || iIndex < 0 || iIndex >= m_pWndList->GetItemCount()) return FALSE;
  const BOOL bWasSelected = GetSelectedEntry() == iIndex;
  if (!m_pWndList->DeleteItem(iIndex)) return FALSE;
  const int nCount = m_pWndList->GetItemCount();
  // The result says whether the selection passed to a neighbour, not whether the entry was
  // deleted: removing an unselected entry or the last remaining one also gives FALSE.
  if (!bWasSelected || nCount == 0) return FALSE;
  // The entry that moved up into the gap is selected, or the new last one: deleting index 2 of
  // three entries selects min(2, 1) = 1.
  SelectEntry(std::min(iIndex, nCount - 1));
  return TRUE;
}

int CKitEditListBox::GetEntryCount() const { return m_pWndList != nullptr ? m_pWndList->GetItemCount() : 0; }

int CKitEditListBox::GetSelectedEntry() const {
  return m_pWndList != nullptr ? m_pWndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CKitEditListBox::SelectEntry(int iItem) {
  if (m_pWndList == nullptr) return;
  m_pWndList->SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_pWndList->EnsureVisible(iItem, FALSE);
}

CString CKitEditListBox::GetEntryText(int iIndex) const {
  return m_pWndList != nullptr ? m_pWndList->GetItemText(iIndex, 0) : CString();
}

void CKitEditListBox::SetEntryText(int iIndex, const CString& strText) {
  if (m_pWndList != nullptr) m_pWndList->SetItemText(iIndex, 0, strText);
}

DWORD_PTR CKitEditListBox::GetEntryData(int iIndex) const {
  return m_pWndList != nullptr ? m_pWndList->GetItemData(iIndex) : 0;
}

void CKitEditListBox::SetEntryData(int iIndex, DWORD_PTR dwData) {
  if (m_pWndList != nullptr) m_pWndList->SetItemData(iIndex, dwData);
}

BOOL CKitEditListBox::BeginEntryEdit(int iIndex) {
  if (m_pWndList == nullptr) return FALSE;
  m_wndEdit.BindToList(nullptr, FALSE);
  // The list view opens its label editor only while it has the focus.
  m_pWndList->SetFocus();
  const HWND hEdit = (HWND)m_pWndList->SendMessage(LVM_EDITLABELA, (WPARAM)iIndex);
  if (hEdit == nullptr) return FALSE;
  // m_wndEdit can still be attached to an earlier editor, and it must let go of that before it can
  // take over the new window.
  if (m_wndEdit.GetSafeHwnd() != nullptr) m_wndEdit.UnsubclassWindow();
  m_wndEdit.SubclassWindow(hEdit);
  m_wndEdit.SetCustomBrowseButton(m_bBrowseButton, "...");
  CRect rectLabel;
  m_pWndList->GetItemRect(iIndex, rectLabel, LVIR_LABEL);
  CRect rectClient;
  m_wndEdit.GetClientRect(rectClient);
  // The editor becomes as wide as the label and keeps its height. This has to come before the
  // binding below, after which OnWindowPosChanging refuses size changes.
  m_wndEdit.SetWindowPos(nullptr, 0, 0, rectLabel.Width(), rectClient.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  m_wndEdit.BindToList(this, TRUE);
  m_nEditedEntry = iIndex;
  EnableCaptionButtons(FALSE);
  return TRUE;
}

void CKitEditListBox::EndEdit(LPCSTR lpszText) {
  m_wndEdit.BindToList(nullptr, FALSE);
  // The entry edited is the one that ends (the selection may have moved meanwhile).
  if (m_nEditedEntry >= 0 && m_nEditedEntry < GetEntryCount() && GetSelectedEntry() != m_nEditedEntry)
    SelectEntry(m_nEditedEntry);
  m_nEditedEntry = -1;
  // OnEntryEditEnd works on the selected entry, which is why the selection was put right first.
  OnEntryEditEnd(lpszText);
  EnableCaptionButtons(TRUE);
}

BOOL CKitEditListBox::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
  if (m_pWndList == nullptr || pNMHDR->hwndFrom != m_pWndList->GetSafeHwnd())
    return CKitEditListBase::OnNotify(wParam, lParam, pResult);
  *pResult = 0;
  switch (pNMHDR->code) {
    case NM_DBLCLK:
      // A double click with nothing selected adds an entry, provided the New button is among the
      // standard ones; otherwise the selected entry is edited.
      if (GetSelectedEntry() < 0 && (m_uiStandardBtns & BrowseNew))
        AppendNewEntry();
      else if (GetSelectedEntry() >= 0)
        BeginEntryEdit(GetSelectedEntry());
      return TRUE;
    case LVN_GETDISPINFOA: {
      auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
      if (pInfo->item.mask & LVIF_IMAGE) pInfo->item.iImage = GetEntryImage(pInfo->item.iItem);
      return TRUE;
    }
    case LVN_ITEMCHANGED: {
      auto* pNM = reinterpret_cast<LPNMLISTVIEW>(pNMHDR);
      // The XOR catches the selected bit going on as well as off, so moving the selection from one
      // entry to another can call OnEntrySelected twice.
      if ((pNM->uChanged & LVIF_STATE) && ((pNM->uOldState ^ pNM->uNewState) & LVIS_SELECTED) && m_bNotify)
        OnEntrySelected();
      return TRUE;
    }
    case LVN_KEYDOWN: HandleListKey(reinterpret_cast<LPNMLVKEYDOWN>(pNMHDR)->wVKey, KeyboardModifiers()); return TRUE;
    case LVN_ENDLABELEDITA: {
      auto* pInfo = reinterpret_cast<NMLVDISPINFOA*>(pNMHDR);
      EndEdit(pInfo->item.pszText);
      *pResult = 0;  // the list view never stores the text itself
      return TRUE;
    }
    default: return CKitEditListBase::OnNotify(wParam, lParam, pResult);
  }
}

void CKitEditListBox::HandleListKey(UINT uiKey, UINT uiModifiers) {
  // Caption buttons come first, so a button with Space or F2 as its key takes it away from
  // editing.
  const int iButton = FindButtonOfKey(uiKey, uiModifiers);
  if (iButton >= 0)
    RunButtonCommand(iButton);
  else
    OnListKey(uiKey, uiModifiers);
}

BOOL CKitEditListBox::PreTranslateMessage(MSG* pMsg) {
  if (m_pWndList != nullptr && pMsg->hwnd == m_pWndList->GetSafeHwnd()) {
    switch (pMsg->message) {
      case WM_SYSKEYDOWN: {
        // The list view tells of no Alt key: the caption buttons' Alt shortcuts are found here.
        const int iButton = FindButtonOfKey((UINT)pMsg->wParam, KeyboardModifiers() | kModAlt);
        if (iButton >= 0) {
          RunButtonCommand(iButton);
          return TRUE;
        }
        break;
      }
      case WM_LBUTTONDOWN: {
        const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
        const int iSel = GetSelectedEntry();
        CRect rectLabel;
        // The click must hit the label of an entry that was already selected and focused, in a
        // list that already had the focus, with no editor open. A click that first selects an
        // entry or activates the list thus goes to the list view as usual.
        if (iSel >= 0 && ::GetFocus() == m_pWndList->GetSafeHwnd() && m_wndEdit.GetSafeHwnd() == nullptr &&
            m_pWndList->GetItemRect(iSel, rectLabel, LVIR_LABEL) && rectLabel.PtInRect(pt) &&
            (m_pWndList->GetItemState(iSel, LVIS_FOCUSED) & LVIS_FOCUSED)) {
          // A second click on the selected entry: editing starts at the button-up.
          m_ptClick = pt;
          // The capture brings the button-up here even if the mouse has left the list. The press
          // itself is withheld from the list view, so its own delayed label editing does not
          // start.
          m_pWndList->SetCapture();
          return TRUE;
        }
        break;
      }
      case WM_LBUTTONUP:
        // The point (-1, -1) stands for no press waiting; it is restored before editing starts, so
        // one press opens at most one editor.
        if (m_ptClick != CPoint(-1, -1)) {
          const CPoint ptDown = m_ptClick;
          m_ptClick = CPoint(-1, -1);
          ::ReleaseCapture();
          const CPoint pt(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam));
          const int iItem = m_pWndList->HitTest(pt);
          // Moving further than the system's drag distance makes it no click: with a distance of
          // 4, a press at x = 50 still counts when released at 54, but not at 55.
          if (iItem >= 0 && std::abs(pt.x - ptDown.x) <= ::GetSystemMetrics(SM_CXDRAG) &&
              std::abs(pt.y - ptDown.y) <= ::GetSystemMetrics(SM_CYDRAG))
            BeginEntryEdit(iItem);
          return TRUE;
        }
        break;
      default: break;
    }
  }
  return CKitEditListBase::PreTranslateMessage(pMsg);
}
