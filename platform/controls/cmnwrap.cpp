// The common-control and image-list wrappers (see cmnwrap.h).
#include "platform/controls/cmnwrap.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/controls/ctlwrap.h"

#include "platform/controls/wrap_reflect.h"
#include "platform/core/archive.h"
#include "platform/gdi/afxgdi.h"

// Implements the longer members of the common-control and image-list wrappers: they pack typed
// arguments into the structures that control messages and ImageList_ functions take, and unpack
// the answers into wrappers, strings, rectangles and sizes. Most windows are created through
// CreateCommonControl, and image lists answered by a control come back through ImageListMessage
// and CImageList::FromHandle. Two static maps keyed by handle track image-list wrappers, one for
// wrappers that own their list and one for temporary ones that do not; DeleteImageList checks the
// second before it destroys a list. Header and label-edit windows belong to their control, so
// ChildWrapper lends non-owning wrappers for them. The message members act on m_hWnd, so a window
// has to exist first.
IMPLEMENT_DYNCREATE(CImageList, CObject)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)
IMPLEMENT_DYNAMIC(CProgressCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSliderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CReBarCtrl, CWnd)
IMPLEMENT_DYNAMIC(CRichEditCtrl, CWnd)

namespace {

// Sends a message that takes an image list in lParam (none: null) and answers one; the
// answer as a wrapper.
CImageList* ImageListMessage(HWND h, UINT msg, WPARAM wp, CImageList* list = nullptr) {
  // A set message answers the list used before, so the result is then the old list and not the one
  // passed in. A null answer gives a null pointer. A handle without a permanent wrapper yields a
  // temporary one, which must not be kept past DeleteTempMap.
  return CImageList::FromHandle((HIMAGELIST)::SendMessageA(h, msg, wp, (LPARAM)(list ? list->m_hImageList : nullptr)));
}

// Creates a window of class cls, without a caption, and ties it to pWnd. The style is passed on as
// given, so callers supply WS_CHILD and the like themselves.
BOOL CreateCommonControl(CWnd* pWnd, LPCSTR cls, DWORD style, const RECT& rect, CWnd* parent, UINT id, DWORD ex = 0) {
  // Registration comes first because a window of a class that is not yet registered cannot be
  // created.
  InitCommonControls();
  ControlsEnsureRegistered();
  // The CWnd:: qualifier switches off virtual dispatch, so an override in the wrapper's class is
  // not entered again from its own creation. An ex of 0 takes the plain Create path below.
  if (ex) return pWnd->CWnd::CreateEx(ex, cls, nullptr, style, rect, parent, id);
  return pWnd->CWnd::Create(cls, nullptr, style, rect, parent, id);
}

// Image-list wrappers: permanent ones (Attach) and temporary ones for FromHandle.
std::map<HIMAGELIST, CImageList*>& Permanent() {
  // A local static is built on first use, so a wrapper attached during static initialisation finds
  // a ready map. The map holds plain pointers and owns nothing: Attach enters a wrapper and Detach
  // removes it.
  static std::map<HIMAGELIST, CImageList*> m;
  return m;
}
std::map<HIMAGELIST, std::unique_ptr<CImageList>>& Temporary() {
  // This map owns its wrappers. Erasing an entry runs ~CImageList, which calls DeleteImageList and
  // looks in this same map, so m_hImageList has to be null before an entry goes.
  static std::map<HIMAGELIST, std::unique_ptr<CImageList>> m;
  return m;
}

// A null bitmap becomes a null handle, which lets Add and Replace pass on a missing mask.
HBITMAP Bmp(CBitmap* b) { return b ? (HBITMAP)b->GetSafeHandle() : nullptr; }

// The wrapper of a child window of a control: its permanent wrapper when that is a T, else
// a wrapper kept in `slot` that refers to the window without owning it.
template <class T>
T* ChildWrapper(CWnd*& slot, HWND h) {
  // No window, no wrapper: this is how GetEditControl answers null while no label is being edited.
  if (!h) return nullptr;
  // A permanent wrapper of another class fails the cast, and the code falls through to a temporary
  // T.
  if (T* p = dynamic_cast<T*>(CWnd::FromHandlePermanent(h))) return p;
  // The same window gives the same pointer on repeated calls. A different window replaces the
  // wrapper, which makes the pointer handed out earlier invalid.
  if (!slot || slot->m_hWnd != h) {
    // The handle is cleared before the delete so that the wrapper's destruction cannot act on a
    // window it does not own.
    if (slot) slot->m_hWnd = nullptr;
    delete slot;
    T* t = new T;
    t->m_hWnd = h;
    slot = t;
  }
  // The cast holds because each slot is used with a single T: the header slot with CHeaderCtrl and
  // the edit slots with CEdit.
  return static_cast<T*>(slot);
}

// Deletes a wrapper made by ChildWrapper and leaves its window alone. The slot ends up null, so a
// second call does nothing.
void FreeWrapper(CWnd*& slot) {
  if (!slot) return;
  slot->m_hWnd = nullptr;
  delete slot;
  slot = nullptr;
}

}  // namespace

// ---- CImageList ---------------------------------------------------------------------------------

CImageList::~CImageList() { DeleteImageList(); }

// Only looks up and never creates, so a handle that was never attached gives null.
CImageList* PASCAL CImageList::FromHandlePermanent(HIMAGELIST h) {
  auto it = Permanent().find(h);
  return it == Permanent().end() ? nullptr : it->second;
}

CImageList* PASCAL CImageList::FromHandle(HIMAGELIST h) {
  if (!h) return nullptr;
  if (CImageList* p = FromHandlePermanent(h)) return p;
  // The index operator adds an empty entry for a new handle, which is filled just below. Later
  // calls return that same wrapper until DeleteTempMap or until the owner deletes the list.
  auto& t = Temporary()[h];
  if (!t) {
    t = std::make_unique<CImageList>();
    // The handle is set directly and not through Attach, which would enter the wrapper in the
    // permanent map as an owner.
    t->m_hImageList = h;
  }
  return t.get();
}

void PASCAL CImageList::DeleteTempMap() {
  // Temporary wrappers never own their lists.
  for (auto& kv : Temporary()) kv.second->m_hImageList = nullptr;
  // With the handles cleared, each destructor returns early from DeleteImageList and does not
  // search the map while it is being emptied.
  Temporary().clear();
}

// Takes ownership of h. A null handle is refused, so the Create overloads can pass an API result
// straight in and answer FALSE when the API failed. A wrapper that already holds a list is refused
// too, so call DeleteImageList or Detach before reusing one.
BOOL CImageList::Attach(HIMAGELIST h) {
  if (!h || m_hImageList) return FALSE;
  m_hImageList = h;
  Permanent()[h] = this;
  return TRUE;
}

HIMAGELIST CImageList::Detach() {
  HIMAGELIST h = m_hImageList;
  if (h) {
    auto it = Permanent().find(h);
    // The entry is removed only when it is this wrapper's own, since another wrapper attached
    // later to the same handle takes over the entry.
    if (it != Permanent().end() && it->second == this) Permanent().erase(it);
  }
  m_hImageList = nullptr;
  return h;
}

// Destroys the list only when this wrapper owns it. The wrapper ends up empty either way.
BOOL CImageList::DeleteImageList() {
  if (!m_hImageList) return FALSE;
  // count() is asked first because the index operator alone would insert an empty entry for a
  // handle that has no temporary wrapper.
  bool temp = Temporary().count(m_hImageList) && Temporary()[m_hImageList].get() == this;
  if (temp) {
    m_hImageList = nullptr;  // a temporary wrapper does not own the list
    return FALSE;
  }
  // Detach removes the permanent entry before the handle dies, so FromHandlePermanent cannot find
  // this wrapper under a dead handle.
  HIMAGELIST h = Detach();
  // FromHandle may have made a temporary wrapper before this one was attached. It is dropped as
  // well, because the system can give the same handle value to a new list later.
  auto t = Temporary().find(h);
  if (t != Temporary().end()) {
    t->second->m_hImageList = nullptr;
    Temporary().erase(t);
  }
  return ImageList_Destroy(h);
}

BOOL CImageList::Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow) {
  return Attach(ImageList_Create(cx, cy, nFlags, nInitial, nGrow));
}

BOOL CImageList::Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask) {
  // MAKEINTRESOURCE packs the number into a string pointer, which selects the overload that loads
  // by name.
  return Create(MAKEINTRESOURCE(nBitmapID), cx, nGrow, crMask);
}

BOOL CImageList::Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask) {
  // LR_CREATEDIBSECTION loads the bitmap as a DIB section instead of converting it to a bitmap
  // compatible with the display.
  return Attach(ImageList_LoadImageA(nullptr, lpszBitmapID, cx, nGrow, crMask, IMAGE_BITMAP, LR_CREATEDIBSECTION));
}

BOOL CImageList::Create(CImageList& il1, int n1, CImageList& il2, int n2, int dx, int dy) {
  // ImageList_Merge builds a new list holding one combined image, with the second image offset by
  // (dx, dy). Both source lists stay as they are.
  return Attach(ImageList_Merge(il1.m_hImageList, n1, il2.m_hImageList, n2, dx, dy));
}

BOOL CImageList::Create(CImageList* pImageList) {
  return pImageList ? Attach(ImageList_Duplicate(pImageList->m_hImageList)) : FALSE;
}

int CImageList::Add(CBitmap* pbmImage, CBitmap* pbmMask) { return ImageList_Add(m_hImageList, Bmp(pbmImage), Bmp(pbmMask)); }

int CImageList::Add(CBitmap* pbmImage, COLORREF crMask) { return ImageList_AddMasked(m_hImageList, Bmp(pbmImage), crMask); }

BOOL CImageList::Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask) {
  return ImageList_Replace(m_hImageList, nImage, Bmp(pbmImage), Bmp(pbmMask));
}

BOOL CImageList::Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle) {
  return pDC ? ImageList_Draw(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, nStyle) : FALSE;
}

BOOL CImageList::DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle) {
  return pDC ? ImageList_DrawEx(m_hImageList, nImage, pDC->m_hDC, pt.x, pt.y, sz.cx, sz.cy, clrBk, clrFg, nStyle) : FALSE;
}

BOOL CImageList::DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle, DWORD dwRop,
                              COLORREF rgbBack, COLORREF rgbFore, DWORD fState, DWORD Frame, COLORREF crEffect) {
  if (!pDC) return FALSE;
  // Zeroing the structure gives a defined value to fields not set below, and cbSize tells the
  // library which layout it is given.
  IMAGELISTDRAWPARAMS p{};
  p.cbSize = sizeof p;
  p.himl = m_hImageList;
  p.i = nImage;
  p.hdcDst = pDC->m_hDC;
  p.x = pt.x;
  p.y = pt.y;
  p.cx = sz.cx;
  p.cy = sz.cy;
  p.xBitmap = ptOrigin.x;
  p.yBitmap = ptOrigin.y;
  p.rgbBk = rgbBack;
  p.rgbFg = rgbFore;
  p.fStyle = fStyle;
  p.dwRop = dwRop;
  p.fState = fState;
  p.Frame = Frame;
  p.crEffect = crEffect;
  return ImageList_DrawIndirect(&p);
}

BOOL CImageList::Read(CArchive* pArchive) {
  if (!pArchive) return FALSE;
  // The old list goes first because Attach refuses a wrapper that is not empty. A failed read
  // therefore leaves the wrapper empty, while a null archive leaves the old list untouched.
  DeleteImageList();
  return Attach(ImageList_Read(*pArchive));
}

BOOL CImageList::Write(CArchive* pArchive) { return pArchive ? ImageList_Write(m_hImageList, *pArchive) : FALSE; }

// ---- CListCtrl ------------------------------------------------------------------------------------------

CListCtrl::~CListCtrl() {
  FreeWrapper(m_pTempHeader);
  FreeWrapper(m_pTempEdit);
  DestroyWindow();
}

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID);
}

BOOL CListCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_LISTVIEWA, dwStyle, rect, pParentWnd, nID, dwExStyle);
}

BOOL CListCtrl::SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
                        LPARAM lParam) {
  // nMask decides which of these fields the control reads, so callers pass 0 or null for the rest.
  LVITEMA it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.iSubItem = nSubItem;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.iImage = nImage;
  it.state = nState;
  it.stateMask = nStateMask;
  it.lParam = lParam;
  return SetItem(&it);
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(LVIF_TEXT, nItem, lpszItem, 0, 0, 0, 0); }

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(LVIF_TEXT | LVIF_IMAGE, nItem, lpszItem, 0, 0, nImage, 0);
}

// The two shorter overloads end here with a mask that names just the fields they fill. iSubItem
// stays 0, because an item is inserted through its first column and the other columns are set
// afterwards.
int CListCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage,
                          LPARAM lParam) {
  LVITEMA it{};
  it.mask = nMask;
  it.iItem = nItem;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.state = nState;
  it.stateMask = nStateMask;
  it.iImage = nImage;
  it.lParam = lParam;
  return InsertItem(&it);
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
  // Grows the buffer until the text fits.
  for (int size = 256;; size *= 2) {
    std::vector<char> buf((size_t)size, 0);
    LVITEMA it{};
    it.iSubItem = nSubItem;
    it.pszText = buf.data();
    it.cchTextMax = size;
    int n = (int)Send(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&it);
    // The returned length cannot tell a full buffer from a cut text, so a length close to the size
    // causes another pass. A text of 300 characters fills the 256 buffer and returns 255, which is
    // not below 254; the next pass with 512 returns 300 and ends. The limit of 1048576 bytes stops
    // the doubling, and a longer text comes back cut.
    if (n < size - 2 || size >= 1 << 20) return CString(buf.data());
  }
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const {
  LVITEMA it{};
  it.iSubItem = nSubItem;
  it.pszText = lpszText;
  it.cchTextMax = nLen;
  return (int)Send(LVM_GETITEMTEXTA, (WPARAM)nItem, (LPARAM)&it);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  LVITEMA it{};
  it.iSubItem = nSubItem;
  it.pszText = const_cast<LPSTR>(lpszText);
  return (BOOL)Send(LVM_SETITEMTEXTA, (WPARAM)nItem, (LPARAM)&it);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  LVITEMA it{};
  it.mask = LVIF_PARAM;
  it.iItem = nItem;
  // A failed query gives 0, the same as an item whose stored value is 0.
  return Send(LVM_GETITEMA, 0, (LPARAM)&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) { return SetItem(nItem, 0, LVIF_PARAM, nullptr, 0, 0, 0, (LPARAM)dwData); }

// LVM_SETITEMSTATE reads just state and stateMask, so no mask is set. The bits outside nMask keep
// their value.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  LVITEMA it{};
  it.state = nState;
  it.stateMask = nMask;
  return (BOOL)Send(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&it);
}

POSITION CListCtrl::GetFirstSelectedItemPosition() const {
  // Adding 1 makes item 0 a non-null position and turns the -1 for no selection into null. With
  // items 2 and 5 selected this gives position 3.
  return (POSITION)(INT_PTR)(1 + GetNextItem(-1, LVNI_SELECTED));
}

// Returns the item at pos and moves pos on to the next selected one. With items 2 and 5 selected,
// position 3 returns 2 and becomes 6; position 6 returns 5 and becomes null, which ends the walk.
int CListCtrl::GetNextSelectedItem(POSITION& pos) const {
  int i = (int)(INT_PTR)pos - 1;
  pos = (POSITION)(INT_PTR)(1 + GetNextItem(i, LVNI_SELECTED));
  return i;
}

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
  LVCOLUMNA c{};
  c.mask = LVCF_TEXT | LVCF_FMT;
  c.pszText = const_cast<LPSTR>(lpszColumnHeading);
  c.fmt = nFormat;
  // A width or subitem of -1 leaves its mask bit out, so the control applies its own default
  // instead of reading -1 as a value.
  if (nWidth != -1) {
    c.mask |= LVCF_WIDTH;
    c.cx = nWidth;
  }
  if (nSubItem != -1) {
    c.mask |= LVCF_SUBITEM;
    c.iSubItem = nSubItem;
  }
  return InsertColumn(nCol, &c);
}

BOOL CListCtrl::GetColumnOrderArray(LPINT piArray, int iCount) const {
  // A negative count means all columns, counted through the header control. Without a header the
  // count is 0.
  if (iCount < 0) {
    CHeaderCtrl* h = GetHeaderCtrl();
    iCount = h ? h->GetItemCount() : 0;
  }
  return (BOOL)Send(LVM_GETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  return ChildWrapper<CHeaderCtrl>(m_pTempHeader, (HWND)Send(LVM_GETHEADER));
}

CImageList* CListCtrl::GetImageList(int nImageList) const {
  return ImageListMessage(m_hWnd, LVM_GETIMAGELIST, (WPARAM)nImageList);
}

CImageList* CListCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return ImageListMessage(m_hWnd, LVM_SETIMAGELIST, (WPARAM)nImageListType, pImageList);
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO ht{};
  ht.pt = pt;
  int i = (int)Send(LVM_HITTEST, 0, (LPARAM)&ht);
  // The flags are handed back on a miss as well, since they tell where the point lies when the
  // index is -1.
  if (pFlags) *pFlags = ht.flags;
  return i;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect) return FALSE;
  // LVM_GETITEMRECT reads the wanted part, an LVIR_ code, from the left field and then overwrites
  // the whole rectangle.
  lpRect->left = (LONG)nCode;
  return (BOOL)Send(LVM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect);
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const {
  // The message takes its input in the rectangle it fills: the column in top and the LVIR_ code in
  // left.
  ref.top = iSubItem;
  ref.left = nArea;
  return (BOOL)Send(LVM_GETSUBITEMRECT, (WPARAM)iItem, (LPARAM)(RECT*)&ref);
}

CEdit* CListCtrl::EditLabel(int nItem) {
  // The control creates the edit box during the message and answers its handle. A refusal gives
  // null.
  return ChildWrapper<CEdit>(m_pTempEdit, (HWND)Send(LVM_EDITLABELA, (WPARAM)nItem));
}

CEdit* CListCtrl::GetEditControl() const { return ChildWrapper<CEdit>(m_pTempEdit, (HWND)Send(LVM_GETEDITCONTROL)); }

// ---- CTreeCtrl -------------------------------------------------------------------------------------------

CTreeCtrl::~CTreeCtrl() {
  FreeWrapper(m_pTempEdit);
  DestroyWindow();
}

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID);
}

BOOL CTreeCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_TREEVIEWA, dwStyle, rect, pParentWnd, nID, dwExStyle);
}

// The other overloads end here with a mask that names the fields they use. hInsertAfter takes a
// sibling or one of TVI_FIRST, TVI_LAST and TVI_SORT.
HTREEITEM CTreeCtrl::InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                                UINT nStateMask, LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  TVINSERTSTRUCTA is{};
  is.hParent = hParent;
  is.hInsertAfter = hInsertAfter;
  is.item.mask = nMask;
  is.item.pszText = const_cast<LPSTR>(lpszItem);
  is.item.iImage = nImage;
  is.item.iSelectedImage = nSelectedImage;
  is.item.state = nState;
  is.item.stateMask = nStateMask;
  is.item.lParam = lParam;
  return InsertItem(&is);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0, hParent, hInsertAfter);
}

HTREEITEM CTreeCtrl::InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter) {
  return InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE, lpszItem, nImage, nSelectedImage, 0, 0, 0, hParent,
                    hInsertAfter);
}

// The text, image, state and data setters go through this member, each with a mask for its own
// fields, so the zeros they pass for the others are ignored.
BOOL CTreeCtrl::SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
                        UINT nStateMask, LPARAM lParam) {
  TVITEMA it{};
  it.hItem = hItem;
  it.mask = nMask;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.iImage = nImage;
  it.iSelectedImage = nSelectedImage;
  it.state = nState;
  it.stateMask = nStateMask;
  it.lParam = lParam;
  return SetItem(&it);
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
  char buf[1024] = {};
  TVITEMA it{};
  it.hItem = hItem;
  it.mask = TVIF_TEXT;
  it.pszText = buf;
  // Room for 1023 characters and the terminator, so a longer label comes back cut. The buffer
  // starts zeroed, which makes a failed query return an empty string.
  it.cchTextMax = sizeof buf;
  Send(TVM_GETITEMA, 0, (LPARAM)&it);
  return CString(buf);
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCSTR lpszItem) { return SetItem(hItem, TVIF_TEXT, lpszItem, 0, 0, 0, 0, 0); }

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const {
  TVITEMA it{};
  it.hItem = hItem;
  it.mask = TVIF_IMAGE | TVIF_SELECTEDIMAGE;
  BOOL ok = (BOOL)Send(TVM_GETITEMA, 0, (LPARAM)&it);
  // Both outputs are written even when the query failed. They are 0 then, so check the result
  // before using them.
  nImage = it.iImage;
  nSelectedImage = it.iSelectedImage;
  return ok;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage) {
  return SetItem(hItem, TVIF_IMAGE | TVIF_SELECTEDIMAGE, nullptr, nImage, nSelectedImage, 0, 0, 0);
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask) {
  return SetItem(hItem, TVIF_STATE, nullptr, 0, 0, nState, nStateMask, 0);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
  TVITEMA it{};
  it.hItem = hItem;
  it.mask = TVIF_PARAM;
  // An invalid item gives 0, which a stored 0 also gives.
  return Send(TVM_GETITEMA, 0, (LPARAM)&it) ? (DWORD_PTR)it.lParam : 0;
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
  return SetItem(hItem, TVIF_PARAM, nullptr, 0, 0, 0, 0, (LPARAM)dwData);
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
  TVITEMA it{};
  it.hItem = hItem;
  it.mask = TVIF_CHILDREN;
  Send(TVM_GETITEMA, 0, (LPARAM)&it);
  // Reads the item's cChildren field, which drives the expand button, and does not look for real
  // child items. A failed query leaves it 0 and gives FALSE.
  return it.cChildren != 0;
}

CImageList* CTreeCtrl::GetImageList(int nImageList) const {
  return ImageListMessage(m_hWnd, TVM_GETIMAGELIST, (WPARAM)nImageList);
}

CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType) {
  return ImageListMessage(m_hWnd, TVM_SETIMAGELIST, (WPARAM)nImageListType, pImageList);
}

HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  TVHITTESTINFO ht{};
  ht.pt = pt;
  HTREEITEM h = HitTest(&ht);
  if (pFlags) *pFlags = ht.flags;
  return h;
}

// The rectangle carries the item handle in and the result out. The handle is written over its
// first bytes, so earlier contents are lost. The answer is FALSE for an item hidden under a
// collapsed parent.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
  if (!lpRect) return FALSE;
  *(HTREEITEM*)lpRect = hItem;
  return (BOOL)Send(TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

CEdit* CTreeCtrl::EditLabel(HTREEITEM hItem) {
  return ChildWrapper<CEdit>(m_pTempEdit, (HWND)Send(TVM_EDITLABELA, 0, (LPARAM)hItem));
}

CEdit* CTreeCtrl::GetEditControl() const { return ChildWrapper<CEdit>(m_pTempEdit, (HWND)Send(TVM_GETEDITCONTROL)); }

// ---- CHeaderCtrl -----------------------------------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_HEADERA, dwStyle, rect, pParentWnd, nID);
}

CImageList* CHeaderCtrl::GetImageList() const {
  return ImageListMessage(m_hWnd, HDM_GETIMAGELIST, 0);
}

CImageList* CHeaderCtrl::SetImageList(CImageList* pImageList) {
  return ImageListMessage(m_hWnd, HDM_SETIMAGELIST, 0, pImageList);
}

BOOL CHeaderCtrl::GetOrderArray(LPINT piArray, int iCount) {
  // A negative count stands for all items, so the array must then have room for GetItemCount
  // entries.
  if (iCount < 0) iCount = GetItemCount();
  return (BOOL)::SendMessageA(m_hWnd, HDM_GETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
}

// Empty on purpose for headers without owner-drawn items. A derived class that uses HDF_OWNERDRAW
// has to override it, or those items stay blank.
void CHeaderCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CHeaderCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Headers and tabs share this helper, so a change to it affects the reflection of both.
  return afxreflect::DrawItemOnly(this, message, wParam, lParam, pResult);
}

// ---- CTabCtrl -----------------------------------------------------------------------------------------------

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, WC_TABCONTROLA, dwStyle, rect, pParentWnd, nID);
}

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(TCIF_TEXT, nItem, lpszItem, 0, 0); }

LONG CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem, int nImage) {
  return InsertItem(TCIF_TEXT | TCIF_IMAGE, nItem, lpszItem, nImage, 0);
}

// The shorter overloads end here. The control copies the text during the message, so lpszItem need
// not outlive the call.
LONG CTabCtrl::InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam) {
  TCITEMA it{};
  it.mask = nMask;
  it.pszText = const_cast<LPSTR>(lpszItem);
  it.iImage = nImage;
  it.lParam = lParam;
  return InsertItem(nItem, &it);
}

CImageList* CTabCtrl::GetImageList() const { return ImageListMessage(m_hWnd, TCM_GETIMAGELIST, 0); }

CImageList* CTabCtrl::SetImageList(CImageList* pImageList) {
  return ImageListMessage(m_hWnd, TCM_SETIMAGELIST, 0, pImageList);
}

CSize CTabCtrl::SetItemSize(CSize size) {
  // Width and height travel as 16-bit halves of one value, and the previous size comes back packed
  // the same way.
  LRESULT r = Send(TCM_SETITEMSIZE, 0, MAKELPARAM(size.cx, size.cy));
  return CSize(LOWORD(r), HIWORD(r));
}

void CTabCtrl::DrawItem(LPDRAWITEMSTRUCT) {}

BOOL CTabCtrl::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  return afxreflect::DrawItemOnly(this, message, wParam, lParam, pResult);
}

// ---- CSpinButtonCtrl -----------------------------------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, UPDOWN_CLASSA, dwStyle, rect, pParentWnd, nID);
}

CWnd* CSpinButtonCtrl::SetBuddy(CWnd* pWndBuddy) {
  // The result is the buddy from before the call. A null pWndBuddy takes the current buddy away.
  return CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, UDM_SETBUDDY, (WPARAM)(pWndBuddy ? pWndBuddy->m_hWnd : nullptr), 0));
}

CWnd* CSpinButtonCtrl::GetBuddy() const { return CWnd::FromHandle((HWND)::SendMessageA(m_hWnd, UDM_GETBUDDY, 0, 0)); }

void CSpinButtonCtrl::GetRange(int& lower, int& upper) const {
  DWORD r = GetRange();
  // The message packs the upper limit in the low word and the lower limit in the high word. The
  // casts to short restore the sign: for -10 to 100 the packed value is 0xFFF60064, whose high
  // word 0xFFF6 becomes -10 and not 65526.
  lower = (short)HIWORD(r);
  upper = (short)LOWORD(r);
}

// ---- CToolTipCtrl ------------------------------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) { return CreateEx(pParentWnd, dwStyle, 0); }

BOOL CToolTipCtrl::CreateEx(CWnd* pParentWnd, DWORD dwStyle, DWORD dwStyleEx) {
  InitCommonControls();
  // WS_POPUP is added because a tip is a top-level window. Position and size are left to the
  // control, which sets them when it shows a tip.
  return CWnd::CreateEx(dwStyleEx, TOOLTIPS_CLASSA, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

// Builds the key by which the control finds a tool, made of hwnd and uId. The members that add,
// change or remove a tool all come through here, so the same pWnd and nIDTool lead to the same
// tool.
void CToolTipCtrl::FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
  ti = TOOLINFOA{};
  ti.cbSize = sizeof ti;
  HWND hwnd = pWnd ? pWnd->m_hWnd : nullptr;
  if (nIDTool == 0) {
    // Without an ID the tool is the whole window: the window handle serves as the ID, TTF_IDISHWND
    // says so, and the parent becomes the window that receives the notifications.
    ti.hwnd = ::GetParent(hwnd);
    ti.uFlags = TTF_IDISHWND;
    ti.uId = (UINT_PTR)hwnd;
  } else {
    // With an ID the tool is an area inside the window, and the window itself receives the
    // notifications.
    ti.hwnd = hwnd;
    ti.uFlags = 0;
    ti.uId = nIDTool;
  }
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  if (!pWnd) return FALSE;
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // The control uses the rectangle for tools with an ID. For a whole-window tool it ignores it.
  if (lpRectTool) ti.rect = *lpRectTool;
  // TTF_SUBCLASS lets the control watch the tool window's mouse messages by itself, without calls
  // to RelayEvent. It is added here and not in FillInToolInfo because it plays no part in finding
  // a tool.
  ti.uFlags |= TTF_SUBCLASS;
  ti.lpszText = const_cast<LPSTR>(lpszText);
  return (BOOL)::SendMessageA(m_hWnd, TTM_ADDTOOLA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
  // The string ID travels in the pointer itself, which the control tells apart from a real address
  // by its zero high part.
  return AddTool(pWnd, (LPCSTR)MAKEINTRESOURCE(nIDText), lpRectTool, nIDTool);
}

void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ::SendMessageA(m_hWnd, TTM_DELTOOLA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  ti.lpszText = const_cast<LPSTR>(lpszText);
  ::SendMessageA(m_hWnd, TTM_UPDATETIPTEXTA, 0, (LPARAM)&ti);
}

void CToolTipCtrl::UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool) {
  UpdateTipText((LPCSTR)MAKEINTRESOURCE(nIDText), pWnd, nIDTool);
}

void CToolTipCtrl::GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool) const {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // Starts zeroed, so a tool that is not found gives an empty string.
  char buf[1024] = {};
  ti.lpszText = buf;
  ::SendMessageA(m_hWnd, TTM_GETTEXTA, sizeof buf, (LPARAM)&ti);
  str = buf;
}

BOOL CToolTipCtrl::GetToolInfo(TOOLINFOA& toolInfo, CWnd* pWnd, UINT_PTR nIDTool) const {
  // Overwrites whatever the caller had put in toolInfo, lpszText included, so no text buffer can
  // be supplied here. Use GetText for the text.
  FillInToolInfo(toolInfo, pWnd, nIDTool);
  return (BOOL)::SendMessageA(m_hWnd, TTM_GETTOOLINFOA, 0, (LPARAM)&toolInfo);
}

void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
  TOOLINFOA ti;
  FillInToolInfo(ti, pWnd, nIDTool);
  // A null lpRect leaves the rectangle at zero, which gives the tool an empty area.
  if (lpRect) ti.rect = *lpRect;
  ::SendMessageA(m_hWnd, TTM_NEWTOOLRECTA, 0, (LPARAM)&ti);
}

BOOL CToolTipCtrl::HitTest(CWnd* pWnd, CPoint pt, TOOLINFOA* lpToolInfo) const {
  TTHITTESTINFOA hi{};
  hi.hwnd = pWnd ? pWnd->m_hWnd : nullptr;
  hi.pt = pt;
  // The inner structure needs its own size set before the control will fill it.
  hi.ti.cbSize = sizeof hi.ti;
  BOOL ok = (BOOL)::SendMessageA(m_hWnd, TTM_HITTESTA, 0, (LPARAM)&hi);
  // The caller's structure is written on a hit only and keeps its contents on a miss.
  if (ok && lpToolInfo) *lpToolInfo = hi.ti;
  return ok;
}

CSize CToolTipCtrl::GetBubbleSize(LPTOOLINFOA lpToolInfo) const {
  LRESULT r = ::SendMessageA(m_hWnd, TTM_GETBUBBLESIZE, 0, (LPARAM)lpToolInfo);
  return CSize(LOWORD(r), HIWORD(r));
}

// ---- CProgressCtrl, CSliderCtrl, CReBarCtrl ------------------------------------------------------------

BOOL CProgressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, PROGRESS_CLASSA, dwStyle, rect, pParentWnd, nID);
}

void CProgressCtrl::GetRange(int& nLower, int& nUpper) const {
  // The message returns just one limit, so both are read from the structure it fills. They are
  // full 32-bit values.
  PBRANGE r{};
  ::SendMessageA(m_hWnd, PBM_GETRANGE, TRUE, (LPARAM)&r);
  nLower = r.iLow;
  nUpper = r.iHigh;
}

BOOL CSliderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, TRACKBAR_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CReBarCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, REBARCLASSNAMEA, dwStyle, rect, pParentWnd, nID);
}

// ---- CRichEditCtrl -------------------------------------------------------------------------------------

BOOL CRichEditCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, RICHEDIT_CLASSA, dwStyle, rect, pParentWnd, nID);
}

BOOL CRichEditCtrl::CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CreateCommonControl(this, RICHEDIT_CLASSA, dwStyle, rect, pParentWnd, nID, dwExStyle);
}

void CRichEditCtrl::GetSel(long& nStartChar, long& nEndChar) const {
  CHARRANGE cr{};
  GetSel(cr);
  nStartChar = cr.cpMin;
  nEndChar = cr.cpMax;
}

void CRichEditCtrl::SetSel(long nStartChar, long nEndChar) {
  CHARRANGE cr{(LONG)nStartChar, (LONG)nEndChar};
  SetSel(cr);
}

CString CRichEditCtrl::GetSelText() const {
  CHARRANGE cr{};
  GetSel(cr);
  CString s;
  // The text is fetched through GetTextRange so that the buffer is sized from the selection. An
  // empty selection gives an empty string.
  GetTextRange(cr.cpMin, cr.cpMax, s);
  return s;
}

CPoint CRichEditCtrl::PosFromChar(UINT nChar) const {
  // A rich edit takes a pointer to the point in wParam and the character index in lParam, unlike a
  // plain edit control, which returns the point packed.
  POINTL pt{0, 0};
  ::SendMessageA(m_hWnd, EM_POSFROMCHAR, (WPARAM)&pt, (LPARAM)nChar);
  return CPoint(pt.x, pt.y);
}

int CRichEditCtrl::GetTextRange(int nFirst, int nLast, CString& refString) const {
  int len = GetTextLength();
  // A negative or too large end means the end of the text. With 10 characters, a call with 4 and
  // -1 covers 4 to 10.
  if (nLast < 0 || nLast > len) nLast = len;
  if (nFirst < 0) nFirst = 0;
  // A reversed range becomes empty, which keeps the size computed below from going negative.
  if (nLast < nFirst) nLast = nFirst;
  // One byte more than the range for the terminator: 4 to 10 needs 7 bytes.
  std::vector<char> buf((size_t)(nLast - nFirst) + 1, 0);
  TEXTRANGEA tr{{nFirst, nLast}, buf.data()};
  int n = (int)::SendMessageA(m_hWnd, EM_GETTEXTRANGE, 0, (LPARAM)&tr);
  refString = buf.data();
  return n;
}
