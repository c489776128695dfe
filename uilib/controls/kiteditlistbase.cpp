// CKitEditListBase: caption, caption buttons, their keys and the editing rules of the
// editable list.
#include "uilib/controls/kiteditlistbase.h"

#include <algorithm>

#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/controls/kitbutton.h"
#include "uilib/controls/kitlocalresource.h"

// Runs a caption bar with image buttons above a list window that a derived class supplies through
// CreateListControl and GetListWindow. Button clicks arrive in OnCommand and end in
// RunButtonCommand, which works through the virtual list operations; FindButtonOfKey maps a
// shortcut key to the same button index. A new entry is inserted empty, selected and opened for
// editing, and OnEntryEditEnd then keeps or deletes it by m_bNewItem. m_lstButtons and m_lstKeys
// run in parallel, and m_mapButtonCommands is keyed by the same index. LayoutCaption has to follow
// a change of buttons, font or size, because it places caption, buttons and list together.
IMPLEMENT_DYNAMIC(CKitEditListBase, CStatic)

BEGIN_MESSAGE_MAP(CKitEditListBase, CStatic)
  ON_WM_CREATE()
  ON_WM_PAINT()
  ON_WM_SIZE()
  ON_WM_ERASEBKGND()
  ON_WM_SETFOCUS()
  ON_WM_ENABLE()
  ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CString (*CKitEditListBase::m_pfnAcceleratorText)(const ACCEL& accel) = nullptr;

namespace {
constexpr UINT kStaticUserItem = 0x0A;  // SS_USERITEM

// The standard buttons: bit, tooltip (string id and text), key, images, command.
struct StandardButtonInfo {
  UINT bit;
  UINT uiTooltipId;
  const char* tooltip;
  WORD key;
  BYTE modifiers;
  UINT uiImageHighColor;
  UINT uiImage;
  int command;
};
constexpr StandardButtonInfo kStandardButtons[] = {
    {CKitEditListBase::BrowseNew, 16017, "New", VK_INSERT, 0, 17053, 16929, CKitEditListBase::kCmdNew},
    {CKitEditListBase::BrowseDelete, 16020, "Delete", VK_DELETE, 0, 17054, 16930, CKitEditListBase::kCmdDelete},
    {CKitEditListBase::BrowseMoveUp, 16021, "Move Item Up", VK_UP, CKitEditListBase::kModAlt, 17055, 16931,
     CKitEditListBase::kCmdMoveUp},
    // 17057 of the same set is the browse button's "..."; the down arrow is 17056.
    {CKitEditListBase::BrowseMoveDown, 16022, "Move Item Down", VK_DOWN, CKitEditListBase::kModAlt, 17056, 16932,
     CKitEditListBase::kCmdMoveDown},
};
}  // namespace

CKitEditListBase::CKitEditListBase() = default;

CKitEditListBase::~CKitEditListBase() {
  // The button objects belong to this control: AddCaptionButton creates them with new and stores
  // those whose window could be created.
  for (CKitButton* p : m_lstButtons) delete p;
}

BOOL CKitEditListBase::Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // PreSubclassWindow also runs inside CStatic::Create, before WM_CREATE is handled. The flag
  // makes it skip InitControl there, so that the child list is created from OnCreate.
  m_bCreating = TRUE;
  const BOOL bDone = CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID);
  m_bCreating = FALSE;
  return bDone;
}

// ---- Creation ------------------------------------------------------------------------------------

void CKitEditListBase::PreSubclassWindow() {
  CStatic::PreSubclassWindow();
  // A static control of a dialog: it exists already.
  if (!m_bCreating) InitControl();
}

int CKitEditListBase::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CStatic::OnCreate(lpCreateStruct) == -1) return -1;
  InitControl();
  return 0;
}

void CKitEditListBase::InitControl() {
  // The second test lets InitControl be called again without creating a second list.
  if (GetSafeHwnd() == nullptr || GetListWindow() != nullptr) return;
  ModifyStyle(0, kStaticUserItem);
  CreateListControl();
  if (GetListWindow() != nullptr) LayoutCaption();
}

// ---- Buttons -------------------------------------------------------------------------------------

BOOL CKitEditListBase::AddStandardButtons(UINT uiBtns) {
  if (GetSafeHwnd() == nullptr) return FALSE;
  const BOOL bHighColor = g_KitGlobalData.CanUseHighColorImages();
  // Never read: its lifetime is what counts, and it spans the string and image loading of the
  // loop.
  [[maybe_unused]] CKitLocalResource local;
  // The table decides the order, not the mask: on a list without buttons a mask of 5 (BrowseNew |
  // BrowseMoveUp) gives New index 0 and Move Up index 1.
  for (const StandardButtonInfo& b : kStandardButtons) {
    if (!(uiBtns & b.bit)) continue;
    CString strTooltip;
    if (!strTooltip.LoadString(b.uiTooltipId)) strTooltip = b.tooltip;
    AddCaptionButton(bHighColor ? b.uiImageHighColor : b.uiImage, strTooltip, b.key, b.modifiers, b.command);
  }
  // Bits add up over several calls. While the sum is 0, RunButtonCommand returns at once, so a
  // list that has just buttons from AddCaptionButton needs its own override to react to them.
  m_uiStandardBtns |= uiBtns;
  return TRUE;
}

BOOL CKitEditListBase::AddCaptionButton(UINT uiImageId, LPCSTR lpszTooltip, WORD wKey, BYTE fVirt, int nCommand) {
  if (GetSafeHwnd() == nullptr) return FALSE;
  auto* pButton = new CKitButton;
  // Ids start at 2 because CKitEditListBox gives its list window the id 1. OnCommand tells the
  // buttons apart by window handle, not by id.
  const UINT nID = (UINT)m_lstButtons.size() + 2;
  if (!pButton->Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this, nID)) {
    delete pButton;
    return FALSE;
  }
  pButton->m_nFlatStyle = CKitButton::BUTTONSTYLE_FLAT;
  pButton->m_bDrawFocus = FALSE;
  pButton->m_bGrayDisabled = m_bGrayDisabledButtons;
  pButton->SetImage(uiImageId);
  if (lpszTooltip != nullptr) {
    CString strTooltip = lpszTooltip;
    if (wKey != 0 && m_pfnAcceleratorText != nullptr) {
      ACCEL accel = {};
      // FVIRTKEY marks the key as a virtual key code instead of a character. For Move Up, fVirt 16
      // (kModAlt) becomes FVIRTKEY | FALT with the key VK_UP.
      accel.fVirt = (BYTE)(FVIRTKEY | ((fVirt & kModCtrl) ? FCONTROL : 0) | ((fVirt & kModAlt) ? FALT : 0) |
                           ((fVirt & kModShift) ? FSHIFT : 0));
      accel.key = wKey;
      strTooltip += " (" + m_pfnAcceleratorText(accel) + ")";
    }
    pButton->SetTooltip(strTooltip);
  }
  pButton->SizeToContent();
  // The first button sets the size for the whole row: LayoutCaption uses m_sizeButton for all
  // buttons, whatever the size of later images.
  if (m_lstButtons.empty()) {
    CRect rect;
    pButton->GetWindowRect(rect);
    m_sizeButton = rect.Size();
  }
  m_lstButtons.push_back(pButton);
  // Modifiers go to bits 16-23, the key to the low word: Alt+Up is (16 << 16) | 0x26 = 0x100026. A
  // button without a key still stores 0, which keeps both vectors at the same index, and
  // FindButtonOfKey skips it.
  m_lstKeys.push_back(wKey != 0 ? ((DWORD)fVirt << 16) | wKey : 0);
  if (nCommand != 0) m_mapButtonCommands[(int)m_lstButtons.size() - 1] = nCommand;
  LayoutCaption();
  return TRUE;
}

int CKitEditListBase::GetCaptionButtonCommand(int iButton) const {
  auto it = m_mapButtonCommands.find(iButton);
  return it != m_mapButtonCommands.end() ? it->second : 0;
}

CKitButton* CKitEditListBase::GetCaptionButton(int iButton) const {
  return iButton >= 0 && iButton < (int)m_lstButtons.size() ? m_lstButtons[(size_t)iButton] : nullptr;
}

void CKitEditListBase::EnableCaptionButtons(BOOL bEnable) {
  for (CKitButton* p : m_lstButtons)
    if (p->GetSafeHwnd() != nullptr) p->EnableWindow(bEnable);
}

// ---- Layout and painting -------------------------------------------------------------------------

CFont* CKitEditListBase::GetCaptionFont() {
  // The control's own font comes from WM_SETFONT; without one the parent's font is used. The
  // result can be null, so callers test it before selecting it.
  if (m_font.GetSafeHandle() != nullptr) return &m_font;
  if (CWnd* pParent = GetParent()) return pParent->GetFont();
  return nullptr;
}

void CKitEditListBase::LayoutCaption() {
  HWND hList = GetListWindow();
  // Before the list exists there is nothing to lay out; sizes and buttons that come earlier are
  // picked up by the call at the end of InitControl.
  if (GetSafeHwnd() == nullptr || hList == nullptr) return;
  CRect rectClient;
  GetClientRect(rectClient);
  int cyText = 0;
  {
    CClientDC dc(this);
    CFont* pFont = GetCaptionFont();
    CGdiObject* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
    TEXTMETRIC tm = {};
    dc.GetTextMetrics(&tm);
    // A third of the text height is added as spacing, in whole pixels: a height of 15 gives 20.
    cyText = tm.tmHeight * 4 / 3;
    if (pOld != nullptr) dc.SelectObject(pOld);
  }
  // The list receives the same font handle without owning it, so a change of m_font has to come
  // through here again, as the WM_SETFONT case does.
  if (CFont* pFont = GetCaptionFont()) ::SendMessageA(hList, WM_SETFONT, (WPARAM)pFont->GetSafeHandle(), FALSE);
  m_rectCaption = rectClient;
  m_rectCaption.bottom = m_rectCaption.top + std::max<int>(m_sizeButton.cy, cyText);

  // Buttons are placed from right to left, index 0 outermost. With a client width of 200 and
  // buttons 20 wide the first starts at 179, the second at 159.
  int x = rectClient.right - m_sizeButton.cx - 1;
  for (CKitButton* p : m_lstButtons) {
    p->MoveWindow(x, m_rectCaption.top + 1, m_sizeButton.cx, m_rectCaption.Height() - 2, TRUE);
    x -= m_sizeButton.cx;
  }
  ::MoveWindow(hList, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
               std::max<int>(0, rectClient.bottom - m_rectCaption.bottom), TRUE);
  FitListColumn();
}

void CKitEditListBase::OnSize(UINT nType, int cx, int cy) {
  CStatic::OnSize(nType, cx, cy);
  LayoutCaption();
}

// Reporting the background as erased avoids flicker: OnPaint fills the caption and the list window
// covers the area below it.
BOOL CKitEditListBase::OnEraseBkgnd(CDC*) { return TRUE; }

void CKitEditListBase::OnPaint() {
  CPaintDC dc(this);
  CKitVisualManager* pLook = CKitVisualManager::GetInstance();
  pLook->OnFillEditListCaption(&dc, m_rectCaption);
  pLook->OnDrawEditListCaptionBorder(&dc, m_rectCaption);
  CRect rectText = m_rectCaption;
  rectText.DeflateRect(5, 0);
  dc.SetBkMode(TRANSPARENT);
  dc.SetTextColor(IsWindowEnabled() ? g_KitGlobalData.colorBtnText : g_KitGlobalData.colorGrayText);
  CFont* pFont = GetCaptionFont();
  CGdiObject* pOld = pFont != nullptr ? dc.SelectObject(pFont) : nullptr;
  CString strText = m_strCaption;
  // The text given at creation does not arrive as WM_SETTEXT, so until such a message sets
  // m_strCaption the window's own text is drawn.
  if (m_bDefaultCaption) GetWindowText(strText);
  dc.DrawText(strText, rectText, DT_LEFT | DT_SINGLELINE | DT_VCENTER);
  if (pOld != nullptr) dc.SelectObject(pOld);
}

// ---- Messages ------------------------------------------------------------------------------------

LRESULT CKitEditListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETTEXT: {
      const LPCSTR lpszText = reinterpret_cast<LPCSTR>(lParam);
      m_bDefaultCaption = lpszText == nullptr;
      m_strCaption = lpszText != nullptr ? lpszText : "";
      const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
      RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return lResult;
    }
    case WM_SETFONT: {
      const LRESULT lResult = CStatic::WindowProc(message, wParam, lParam);
      // The font is rebuilt from its LOGFONT, so the caption does not depend on how long the
      // sender keeps its handle. With a wParam of 0, m_font stays empty and GetCaptionFont turns
      // to the parent.
      m_font.DeleteObject();
      LOGFONT lf = {};
      if (wParam != 0 && ::GetObject((HFONT)wParam, sizeof(lf), &lf) != 0) m_font.CreateFontIndirect(&lf);
      LayoutCaption();
      if (LOWORD(lParam)) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      return lResult;
    }
    case WM_GETFONT: return (LRESULT)m_font.GetSafeHandle();
    default: return CStatic::WindowProc(message, wParam, lParam);
  }
}

void CKitEditListBase::OnSetFocus(CWnd* pOldWnd) {
  CStatic::OnSetFocus(pOldWnd);
  if (HWND hList = GetListWindow()) ::SetFocus(hList);
}

void CKitEditListBase::OnEnable(BOOL bEnable) {
  CStatic::OnEnable(bEnable);
  for (CKitButton* p : m_lstButtons) {
    // While the control is disabled its buttons are grayed in any case; enabling it brings back
    // the setting of m_bGrayDisabledButtons.
    p->m_bGrayDisabled = !bEnable || m_bGrayDisabledButtons;
    p->EnableWindow(bEnable);
  }
  if (HWND hList = GetListWindow()) ::EnableWindow(hList, bEnable);
  RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

UINT CKitEditListBase::OnGetDlgCode() { return DLGC_WANTALLKEYS; }

BOOL CKitEditListBase::OnCommand(WPARAM wParam, LPARAM lParam) {
  const HWND hFrom = reinterpret_cast<HWND>(lParam);
  for (int i = 0; i < (int)m_lstButtons.size(); ++i) {
    if (m_lstButtons[(size_t)i]->GetSafeHwnd() == hFrom && hFrom != nullptr) {
      // Other notifications of a caption button are swallowed here and do not reach CStatic.
      if (HIWORD(wParam) != BN_CLICKED) return TRUE;
      // The focus has to move before the command runs: New opens the in-place edit, and taking the
      // focus from it afterwards would end the editing.
      if (HWND hList = GetListWindow()) ::SetFocus(hList);
      RunButtonCommand(i);
      return TRUE;
    }
  }
  return CStatic::OnCommand(wParam, lParam);
}

// ---- Keys and commands ---------------------------------------------------------------------------

UINT CKitEditListBase::KeyboardModifiers() {
  UINT uiModifiers = 0;
  if (::GetKeyState(VK_CONTROL) & 0x8000) uiModifiers |= kModCtrl;
  if (::GetKeyState(VK_MENU) & 0x8000) uiModifiers |= kModAlt;
  if (::GetKeyState(VK_SHIFT) & 0x8000) uiModifiers |= kModShift;
  return uiModifiers;
}

int CKitEditListBase::FindButtonOfKey(UINT uiKey, UINT uiModifiers) const {
  for (int i = 0; i < (int)m_lstKeys.size(); ++i) {
    const DWORD dwKey = m_lstKeys[(size_t)i];
    // The modifiers must match exactly, so Ctrl+Delete does not find a button whose key is plain
    // Delete. If two buttons share a key, the lower index wins.
    if (dwKey != 0 && (dwKey & 0xFFFF) == uiKey && ((dwKey >> 16) & 0xFF) == uiModifiers) return i;
  }
  return -1;
}

void CKitEditListBase::RunButtonCommand(int iButton) {
  if (m_uiStandardBtns == 0) return;
  const int iSel = GetSelectedEntry();
  switch (GetCaptionButtonCommand(iButton)) {
    case kCmdNew: AppendNewEntry(); break;
    case kCmdDelete:
      if (iSel >= 0 && CanDeleteEntry(iSel)) DeleteEntry(iSel);
      break;
    case kCmdMoveUp:
    case kCmdMoveDown: {
      const BOOL bUp = GetCaptionButtonCommand(iButton) == kCmdMoveUp;
      // The first entry cannot go up and the last cannot go down; without a selection nothing
      // moves.
      if (iSel < 0 || (bUp && iSel == 0) || (!bUp && iSel == GetEntryCount() - 1)) break;
      HWND hList = GetListWindow();
      if (hList != nullptr) ::SendMessageA(hList, WM_SETREDRAW, FALSE, 0);
      // A move deletes the entry and inserts it again, so text and data must be read first.
      // Nothing else of the entry is carried over.
      const CString strText = GetEntryText(iSel);
      const DWORD_PTR dwData = GetEntryData(iSel);
      // DeleteEntry selects a neighbour of the deleted entry. With m_bNotify off that passing
      // selection is not reported through OnEntrySelected, while selecting the moved entry below
      // is.
      m_bNotify = FALSE;
      DeleteEntry(iSel);
      m_bNotify = TRUE;
      // The index counts in the list already shortened by one. Moving B down in A B C D leaves A C
      // D, and inserting at 1 + 1 = 2 gives A C B D.
      const int iNew = InsertEntry(strText, dwData, bUp ? iSel - 1 : iSel + 1);
      SelectEntry(iNew);
      if (hList != nullptr) {
        ::SendMessageA(hList, WM_SETREDRAW, TRUE, 0);
        ::RedrawWindow(hList, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
      }
      if (bUp)
        OnEntryMovedUp(iNew);
      else
        OnEntryMovedDown(iNew);
      break;
    }
    default: break;
  }
}

void CKitEditListBase::OnListKey(UINT uiKey, UINT uiModifiers) {
  // HandleListKey calls this for keys that no caption button claims; with a modifier held, Space
  // and F2 do not start editing.
  if (uiModifiers != 0) return;
  const int iSel = GetSelectedEntry();
  if (iSel >= 0 && (uiKey == VK_SPACE || uiKey == VK_F2)) BeginEntryEdit(iSel);
}

void CKitEditListBase::AppendNewEntry() {
  const int iIndex = InsertEntry("");
  if (iIndex < 0) return;
  // The new entry is the selected one, so that the end of its editing finds it.
  SelectEntry(iIndex);
  // Set before the editor opens, so that OnEntryEditEnd can tell a new entry from a renamed one.
  // If no editor opens, no edit end will follow, and the empty entry is removed right here.
  m_bNewItem = TRUE;
  if (!BeginEntryEdit(iIndex)) {
    m_bNewItem = FALSE;
    DeleteEntry(iIndex);
  }
}

void CKitEditListBase::OnEntryEditEnd(LPCSTR lpszText) {
  const int iSel = GetSelectedEntry();
  const BOOL bNew = m_bNewItem;
  // The flag is cleared before any hook runs, so a hook that appends another entry starts from a
  // clean state.
  m_bNewItem = FALSE;
  if (iSel < 0) return;
  // Empty text counts like a cancelled edit: an existing entry keeps its old text and no hook
  // runs, while a new entry is deleted again.
  if (lpszText != nullptr && *lpszText != '\0') {
    SetEntryText(iSel, lpszText);
    if (bNew)
      OnEntryAdded(iSel);
    else
      OnEntryRenamed(iSel);
  } else if (bNew) {
    DeleteEntry(iSel);
  }
}
