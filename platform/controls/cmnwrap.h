// The framework's wrappers of the common controls and image lists: CImageList, CListCtrl,
// CTreeCtrl, CHeaderCtrl, CTabCtrl, CSpinButtonCtrl, CToolTipCtrl, CProgressCtrl,
// CSliderCtrl, CReBarCtrl and CRichEditCtrl. Each control wrapper is a CWnd tied to a control
// window whose members send the control's messages; owner-drawn headers and tabs get
// WM_DRAWITEM back from their parent as the virtual DrawItem.
#pragma once

#include "platform/app/wnd.h"
#include "platform/controls/commctrl.h"
#include "platform/controls/controls.h"
#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/object.h"

// Declares the wrapper classes for image lists and common controls. Most members are inline and
// send one message to m_hWnd, or make one ImageList_ call, and pass the answer on unchecked.
// Members that need a structure, a buffer or a wrapper for a returned handle are defined out of
// line. A control wrapper starts without a window and gets one through Create or CreateEx.
// CImageList instead owns a handle, and controls that use an image list are given just that
// handle, so the list has to live as long as they use it.
class CArchive;
class CBitmap;
class CDC;
class CEdit;
class CHeaderCtrl;

// ---- CImageList ----------------------------------------------------------------------------------
class CImageList : public CObject {
  DECLARE_DYNCREATE(CImageList)
 public:
  // Null while the wrapper is empty. Writing it directly bypasses the handle maps; Attach and
  // Detach keep them in step.
  HIMAGELIST m_hImageList = nullptr;

  // Starts empty. Create, Attach or Read supplies a list.
  CImageList() = default;
  // Destroys an owned list. Call Detach first when the list has to outlive the wrapper.
  ~CImageList() override;
  // Copying is barred because two wrappers of one handle would both destroy it. To duplicate the
  // images, use the Create overload that takes a pointer.
  CImageList(const CImageList&) = delete;
  CImageList& operator=(const CImageList&) = delete;

  // Lets a wrapper be passed where an API wants the handle. Ownership stays with the wrapper.
  operator HIMAGELIST() const { return m_hImageList; }
  // Reads the member directly, so it needs a real object; an empty wrapper gives null.
  HIMAGELIST GetSafeHandle() const { return m_hImageList; }
  // A wrapper for a handle: the permanent one when Attach made it, else a temporary one
  // owned by the framework (it never destroys the list).
  static CImageList* PASCAL FromHandle(HIMAGELIST h);
  // Finds the wrapper that Attach recorded for h, or null. Use it to learn whether an owning
  // wrapper exists, without creating a temporary one.
  static CImageList* PASCAL FromHandlePermanent(HIMAGELIST h);
  // Deletes the temporary wrappers, so pointers that came from FromHandle may dangle afterwards.
  // Call it when no such pointer is in use.
  static void PASCAL DeleteTempMap();

  // cx and cy are the size of one image and nFlags takes ILC_ values. nInitial is the starting
  // capacity, not a count of images, and nGrow is how far the list grows when it is full.
  BOOL Create(int cx, int cy, UINT nFlags, int nInitial, int nGrow);
  // A bitmap resource cut into images of width cx; crMask gives the transparent colour.
  BOOL Create(UINT nBitmapID, int cx, int nGrow, COLORREF crMask);
  // Takes a resource name or an ID packed by MAKEINTRESOURCE. Images are cut from the bitmap's
  // width: 64 pixels with cx 16 give 4 images.
  BOOL Create(LPCSTR lpszBitmapID, int cx, int nGrow, COLORREF crMask);
  // Makes a new one-image list out of one image from each source list.
  BOOL Create(CImageList& imagelist1, int nImage1, CImageList& imagelist2, int nImage2, int dx, int dy);
  BOOL Create(CImageList* pImageList);  // a copy
  // On success the wrapper owns the list and will destroy it. After FALSE the handle is still the
  // caller's to destroy.
  BOOL Attach(HIMAGELIST hImageList);
  // Empties the wrapper and gives the list back; the caller must then destroy it or attach it
  // elsewhere. An empty wrapper gives null.
  HIMAGELIST Detach();
  // FALSE for an empty wrapper, and for a temporary one, which just lets go of the handle.
  BOOL DeleteImageList();

  int GetImageCount() const { return ImageList_GetImageCount(m_hImageList); }
  // Growing the count adds images with undefined content, which have to be filled with Replace
  // before they are drawn.
  BOOL SetImageCount(UINT uNewCount) { return ImageList_SetImageCount(m_hImageList, uNewCount); }
  BOOL GetIconSize(int* cx, int* cy) const { return ImageList_GetIconSize(m_hImageList, cx, cy); }
  // Returns the previous colour. CLR_NONE makes images draw transparently through their masks.
  COLORREF SetBkColor(COLORREF cr) { return ImageList_SetBkColor(m_hImageList, cr); }
  COLORREF GetBkColor() const { return ImageList_GetBkColor(m_hImageList); }
  BOOL GetImageInfo(int nImage, IMAGEINFO* pImageInfo) const {
    return ImageList_GetImageInfo(m_hImageList, nImage, pImageInfo);
  }

  // Returns the index of the first new image, or -1 on failure. The bitmaps are copied, so the
  // caller still owns them.
  int Add(CBitmap* pbmImage, CBitmap* pbmMask);
  // The mask is made from the bitmap itself: pixels of colour crMask become transparent.
  int Add(CBitmap* pbmImage, COLORREF crMask);
  // Index -1 tells ImageList_ReplaceIcon to append. The icon is copied and remains the caller's.
  int Add(HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, -1, hIcon); }
  // Later images move down by one, so stored indices above nImage go stale. An index of -1 removes
  // all images.
  BOOL Remove(int nImage) { return ImageList_Remove(m_hImageList, nImage); }
  BOOL Replace(int nImage, CBitmap* pbmImage, CBitmap* pbmMask);
  int Replace(int nImage, HICON hIcon) { return ImageList_ReplaceIcon(m_hImageList, nImage, hIcon); }
  // Creates a new icon, which the caller must free with DestroyIcon.
  HICON ExtractIcon(int nImage) { return ImageList_GetIcon(m_hImageList, nImage, ILD_NORMAL); }
  // Works inside this list. Despite its name ILCF_MOVE copies the source over the destination and
  // leaves the source in place, while ILCF_SWAP exchanges the two.
  BOOL Copy(int iDst, int iSrc, UINT uFlags = ILCF_MOVE) {
    return ImageList_Copy(m_hImageList, iDst, m_hImageList, iSrc, uFlags);
  }
  BOOL Copy(int iDst, CImageList* pSrc, int iSrc, UINT uFlags = ILCF_MOVE) {
    return ImageList_Copy(m_hImageList, iDst, pSrc ? pSrc->m_hImageList : nullptr, iSrc, uFlags);
  }

  // nStyle takes ILD_ values such as ILD_TRANSPARENT. Without a device context the answer is
  // FALSE.
  BOOL Draw(CDC* pDC, int nImage, POINT pt, UINT nStyle);
  // A size of 0 in sz stands for the full width or height of the image.
  BOOL DrawEx(CDC* pDC, int nImage, POINT pt, SIZE sz, COLORREF clrBk, COLORREF clrFg, UINT nStyle);
  // Draws from the list named in pimldp->himl and not from this wrapper's own, so the caller must
  // fill in himl and cbSize.
  BOOL DrawIndirect(IMAGELISTDRAWPARAMS* pimldp) { return ImageList_DrawIndirect(pimldp); }
  // Part (ptOrigin, sz) of an image at pt; dwRop applies with ILD_ROP.
  BOOL DrawIndirect(CDC* pDC, int nImage, POINT pt, SIZE sz, POINT ptOrigin, UINT fStyle = ILD_NORMAL,
                    DWORD dwRop = SRCCOPY, COLORREF rgbBack = CLR_DEFAULT, COLORREF rgbFore = CLR_DEFAULT,
                    DWORD fState = ILS_NORMAL, DWORD Frame = 0, COLORREF crEffect = CLR_DEFAULT);
  // Marks an image as an overlay. nOverlay counts from 1 and is the number later given to
  // INDEXTOOVERLAYMASK when drawing.
  BOOL SetOverlayImage(int nImage, int nOverlay) { return ImageList_SetOverlayImage(m_hImageList, nImage, nOverlay); }

  // Replaces the list held so far with one read from the archive.
  BOOL Read(CArchive* pArchive);
  // Leaves the list unchanged. FALSE without an archive.
  BOOL Write(CArchive* pArchive);

  // Starts a drag with a copy of the image. The hot spot is relative to the image's upper left
  // corner. The usual order is BeginDrag, DragEnter, DragMove for each mouse move, DragLeave and
  // EndDrag.
  BOOL BeginDrag(int nImage, CPoint ptHotSpot) { return ImageList_BeginDrag(m_hImageList, nImage, ptHotSpot.x, ptHotSpot.y); }
  // Static, like the other drag members below, because the library keeps one current drag that
  // belongs to no particular list.
  static void PASCAL EndDrag() { ImageList_EndDrag(); }
  // Shows the drag image and locks updates of the window. The point is relative to the window's
  // corner, not to its client area; with no window the screen is used.
  static BOOL PASCAL DragEnter(CWnd* pWndLock, CPoint point) {
    return ImageList_DragEnter(pWndLock ? pWndLock->m_hWnd : nullptr, point.x, point.y);
  }
  // Pass the same window as to DragEnter, so that the lock taken there is released.
  static BOOL PASCAL DragLeave(CWnd* pWndLock) { return ImageList_DragLeave(pWndLock ? pWndLock->m_hWnd : nullptr); }
  static BOOL PASCAL DragMove(CPoint pt) { return ImageList_DragMove(pt.x, pt.y); }
  // Hides or shows the image without touching the lock. Hide it before drawing under it, or traces
  // of the image remain.
  static BOOL PASCAL DragShowNolock(BOOL bShow) { return ImageList_DragShowNolock(bShow); }
  // Combines an image of this list, usually a cursor, with the current drag image.
  BOOL SetDragCursorImage(int nDrag, CPoint ptHotSpot) {
    return ImageList_SetDragCursorImage(m_hImageList, nDrag, ptHotSpot.x, ptHotSpot.y);
  }
  // The list belongs to the drag operation. FromHandle wraps it without taking ownership.
  static CImageList* PASCAL GetDragImage(LPPOINT lpPoint, LPPOINT lpPointHotSpot) {
    return FromHandle(ImageList_GetDragImage(lpPoint, lpPointHotSpot));
  }
};

// ---- CListCtrl --------------------------------------------------------------------------------------
class CListCtrl : public CWnd {
  // Wraps a list view. Items and columns are named by zero-based index, and an index changes when
  // items are inserted, deleted or sorted.
  DECLARE_DYNAMIC(CListCtrl)
 public:
  CListCtrl() = default;
  // Destroys the window too, so the wrapper must live as long as the control is meant to.
  ~CListCtrl() override;
  // Virtual, so a derived class can supply its own creation. dwStyle needs an LVS_ view type
  // besides the window styles.
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::CreateEx;

  int GetItemCount() const { return (int)Send(LVM_GETITEMCOUNT); }
  // pItem says what to fetch: set mask, iItem and iSubItem before the call, and for text also a
  // buffer and its size.
  BOOL GetItem(LVITEMA* pItem) const { return (BOOL)Send(LVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(const LVITEMA* pItem) { return (BOOL)Send(LVM_SETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(int nItem, int nSubItem, UINT nMask, LPCSTR lpszItem, int nImage, UINT nState, UINT nStateMask,
               LPARAM lParam);
  // Returns the index the item really got, or -1. In a sorted list it can differ from the one
  // asked for.
  int InsertItem(const LVITEMA* pItem) { return (int)Send(LVM_INSERTITEMA, 0, (LPARAM)pItem); }
  int InsertItem(int nItem, LPCSTR lpszItem);
  // nImage is an index into the image lists set with SetImageList.
  int InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  int InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, UINT nState, UINT nStateMask, int nImage, LPARAM lParam);
  // Later items move down by one, so delete several from the highest index down. Deleting 2 and
  // then 3 would remove the items that were 2 and 4.
  BOOL DeleteItem(int nItem) { return (BOOL)Send(LVM_DELETEITEM, (WPARAM)nItem); }
  BOOL DeleteAllItems() { return (BOOL)Send(LVM_DELETEALLITEMS); }
  // Returns the text whatever its usual length; the other overload cuts it to a buffer the caller
  // supplies.
  CString GetItemText(int nItem, int nSubItem) const;
  // nLen counts the terminator, so at most nLen - 1 characters are stored. Returns the length
  // stored.
  int GetItemText(int nItem, int nSubItem, LPSTR lpszText, int nLen) const;
  BOOL SetItemText(int nItem, int nSubItem, LPCSTR lpszText);
  // The value stored with the item, which SortItems hands to its compare function.
  DWORD_PTR GetItemData(int nItem) const;
  BOOL SetItemData(int nItem, DWORD_PTR dwData);
  UINT GetItemState(int nItem, UINT nMask) const { return (UINT)Send(LVM_GETITEMSTATE, (WPARAM)nItem, (LPARAM)nMask); }
  // Changes the bits named in nMask: LVIS_SELECTED in both arguments selects, and a state of 0
  // with that mask deselects. An item of -1 addresses all items.
  BOOL SetItemState(int nItem, UINT nState, UINT nMask);
  // Just state and stateMask of pItem are used.
  BOOL SetItemState(int nItem, LVITEMA* pItem) { return (BOOL)Send(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)pItem); }
  // The state image index sits in bits 12 to 15, with 1 for unchecked and 2 for checked. 0x2000
  // shifts to 2, less 1 is 1, so TRUE; 0x1000 gives 0. With no check box the index 0 wraps to a
  // huge unsigned value, which is also FALSE.
  BOOL GetCheck(int nItem) const { return ((GetItemState(nItem, LVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
  BOOL SetCheck(int nItem, BOOL bCheck = TRUE) {
    // Writes the index GetCheck reads back: 2 becomes 0x2000 and 1 becomes 0x1000. The control
    // needs LVS_EX_CHECKBOXES to show a box.
    return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? 2 : 1), LVIS_STATEIMAGEMASK);
  }
  // The search starts after nItem, so -1 is needed to include item 0. Returns -1 when nothing
  // matches.
  int GetNextItem(int nItem, int nFlags) const { return (int)Send(LVM_GETNEXTITEM, (WPARAM)nItem, MAKELPARAM(nFlags, 0)); }
  UINT GetSelectedCount() const { return (UINT)Send(LVM_GETSELECTEDCOUNT); }
  // Walks the selected items: the position is the item index + 1 (null at the end).
  POSITION GetFirstSelectedItemPosition() const;
  // Call it while pos is not null. A null pos decodes to -1 and would start the search over from
  // the top.
  int GetNextSelectedItem(POSITION& pos) const;
  int GetSelectionMark() const { return (int)Send(LVM_GETSELECTIONMARK); }
  // Returns the previous mark. An index of -1 removes it.
  int SetSelectionMark(int iIndex) { return (int)Send(LVM_SETSELECTIONMARK, 0, iIndex); }
  // Item nStart itself is left out of the search, and -1 searches from the first item. Returns -1
  // when nothing is found.
  int FindItem(LVFINDINFOA* pFindInfo, int nStart = -1) const {
    return (int)Send(LVM_FINDITEMA, (WPARAM)nStart, (LPARAM)pFindInfo);
  }

  int InsertColumn(int nCol, const LVCOLUMNA* pColumn) { return (int)Send(LVM_INSERTCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn); }
  // Defaults of -1 leave width and subitem unspecified. Returns the new column's index or -1.
  int InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1, int nSubItem = -1);
  BOOL DeleteColumn(int nCol) { return (BOOL)Send(LVM_DELETECOLUMN, (WPARAM)nCol); }
  BOOL GetColumn(int nCol, LVCOLUMNA* pColumn) const { return (BOOL)Send(LVM_GETCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn); }
  BOOL SetColumn(int nCol, const LVCOLUMNA* pColumn) { return (BOOL)Send(LVM_SETCOLUMNA, (WPARAM)nCol, (LPARAM)pColumn); }
  int GetColumnWidth(int nCol) const { return (int)Send(LVM_GETCOLUMNWIDTH, (WPARAM)nCol); }
  // cx may also be LVSCW_AUTOSIZE or LVSCW_AUTOSIZE_USEHEADER. The width goes through a 16-bit
  // half.
  BOOL SetColumnWidth(int nCol, int cx) { return (BOOL)Send(LVM_SETCOLUMNWIDTH, (WPARAM)nCol, MAKELPARAM(cx, 0)); }
  // piArray receives column indices from left to right and must have room for iCount of them, or
  // for every column when iCount is negative.
  BOOL GetColumnOrderArray(LPINT piArray, int iCount = -1) const;
  // The array lists column indices in their new left-to-right order.
  BOOL SetColumnOrderArray(int iCount, LPINT piArray) { return (BOOL)Send(LVM_SETCOLUMNORDERARRAY, (WPARAM)iCount, (LPARAM)piArray); }
  // The wrapper belongs to this object unless the header has a permanent wrapper of its own. Do
  // not delete it.
  CHeaderCtrl* GetHeaderCtrl() const;

  // nImageList is one of the LVSIL_ values, since a list view keeps separate lists for large,
  // small and state images.
  CImageList* GetImageList(int nImageList) const;
  // Returns the previous list. A list view destroys its image lists along with itself unless it
  // has LVS_SHAREIMAGELISTS, so use that style when a CImageList keeps ownership.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);
  DWORD GetExtendedStyle() const { return (DWORD)Send(LVM_GETEXTENDEDLISTVIEWSTYLE); }
  // The mask sent is 0, so the whole extended style is replaced. To add one flag, combine it with
  // GetExtendedStyle first. Returns the previous style.
  DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)Send(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, (LPARAM)dwNewStyle); }
  COLORREF GetBkColor() const { return (COLORREF)Send(LVM_GETBKCOLOR); }
  BOOL SetBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETBKCOLOR, 0, (LPARAM)cr); }
  COLORREF GetTextColor() const { return (COLORREF)Send(LVM_GETTEXTCOLOR); }
  BOOL SetTextColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTCOLOR, 0, (LPARAM)cr); }
  COLORREF GetTextBkColor() const { return (COLORREF)Send(LVM_GETTEXTBKCOLOR); }
  // CLR_NONE gives the text a transparent background.
  BOOL SetTextBkColor(COLORREF cr) { return (BOOL)Send(LVM_SETTEXTBKCOLOR, 0, (LPARAM)cr); }

  // pfnCompare receives the data values of two items and then dwData, so items need distinct,
  // meaningful data for it to order them.
  BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)Send(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare); }
  // Here pfnCompare receives the two item indices instead, which suits a comparison by text.
  BOOL SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) { return (BOOL)Send(LVM_SORTITEMSEX, dwData, (LPARAM)pfnCompare); }
  int HitTest(LVHITTESTINFO* pHitTestInfo) const { return (int)Send(LVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  // Returns the item under a client-area point, or -1; pFlags may be null.
  int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // Also finds the column and leaves it in pInfo->iSubItem.
  int SubItemHitTest(LVHITTESTINFO* pInfo) { return (int)Send(LVM_SUBITEMHITTEST, 0, (LPARAM)pInfo); }
  BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
  // nArea is an LVIR_ code. What ref held before is overwritten.
  BOOL GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const;
  BOOL GetItemPosition(int nItem, LPPOINT lpPoint) const { return (BOOL)Send(LVM_GETITEMPOSITION, (WPARAM)nItem, (LPARAM)lpPoint); }
  // With bPartialOK set, an item that is partly in view does not cause a scroll.
  BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return (BOOL)Send(LVM_ENSUREVISIBLE, (WPARAM)nItem, bPartialOK); }
  BOOL Scroll(CSize size) { return (BOOL)Send(LVM_SCROLL, (WPARAM)size.cx, size.cy); }
  int GetTopIndex() const { return (int)Send(LVM_GETTOPINDEX); }
  // Counts fully visible items in list and report view. In the icon views it gives the total
  // number of items.
  int GetCountPerPage() const { return (int)Send(LVM_GETCOUNTPERPAGE); }
  // Only marks the items for repainting. Call UpdateWindow to have them painted at once.
  BOOL RedrawItems(int nFirst, int nLast) { return (BOOL)Send(LVM_REDRAWITEMS, (WPARAM)nFirst, nLast); }
  BOOL Update(int nItem) { return (BOOL)Send(LVM_UPDATE, (WPARAM)nItem); }
  BOOL Arrange(UINT nCode) { return (BOOL)Send(LVM_ARRANGE, nCode); }
  // The width of the text alone. A column that should show it needs some padding added.
  int GetStringWidth(LPCSTR lpsz) const { return (int)Send(LVM_GETSTRINGWIDTHA, 0, (LPARAM)lpsz); }
  // The control needs the focus and LVS_EDITLABELS. The result is valid until the next edit begins
  // and may be null.
  CEdit* EditLabel(int nItem);
  CEdit* GetEditControl() const;
  int GetHotItem() const { return (int)Send(LVM_GETHOTITEM); }
  // Returns the item that was hot before.
  int SetHotItem(int iIndex) { return (int)Send(LVM_SETHOTITEM, (WPARAM)iIndex); }

 protected:
  // Wrappers handed out for the header and the label edit box when no permanent wrapper
  // exists (owned here, never owning their windows).
  mutable CWnd* m_pTempHeader = nullptr;
  // Mutable because the const getter fills it on demand.
  mutable CWnd* m_pTempEdit = nullptr;
  // Const because it leaves the wrapper unchanged, even when the message changes the control.
  LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CTreeCtrl --------------------------------------------------------------------------------------
class CTreeCtrl : public CWnd {
  // Wraps a tree view. Items are named by opaque handles, which stay valid until the item is
  // deleted, unlike the shifting indices of a list view.
  DECLARE_DYNAMIC(CTreeCtrl)
 public:
  CTreeCtrl() = default;
  ~CTreeCtrl() override;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::CreateEx;

  // Returns the new item's handle, or null on failure.
  HTREEITEM InsertItem(LPTVINSERTSTRUCTA lpInsertStruct) { return (HTREEITEM)Send(TVM_INSERTITEMA, 0, (LPARAM)lpInsertStruct); }
  HTREEITEM InsertItem(UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState, UINT nStateMask,
                       LPARAM lParam, HTREEITEM hParent, HTREEITEM hInsertAfter);
  // The defaults append a new top-level item at the end.
  HTREEITEM InsertItem(LPCSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
  // The two images are indices into the normal image list, one for the plain and one for the
  // selected state.
  HTREEITEM InsertItem(LPCSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent = TVI_ROOT,
                       HTREEITEM hInsertAfter = TVI_LAST);
  // Deletes the item's children as well, so their handles become invalid too.
  BOOL DeleteItem(HTREEITEM hItem) { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)hItem); }
  BOOL DeleteAllItems() { return (BOOL)Send(TVM_DELETEITEM, 0, (LPARAM)TVI_ROOT); }
  // nCode is a TVE_ value such as TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
  BOOL Expand(HTREEITEM hItem, UINT nCode) { return (BOOL)Send(TVM_EXPAND, nCode, (LPARAM)hItem); }

  // The navigation members below wrap this one. hItem is the starting point for relations such as
  // child or next; the queries about the whole tree pass null. Null means there is no such item.
  HTREEITEM GetNextItem(HTREEITEM hItem, UINT nCode) const { return (HTREEITEM)Send(TVM_GETNEXTITEM, nCode, (LPARAM)hItem); }
  // Gives the first child. Visit the others by calling GetNextSiblingItem until it returns null.
  HTREEITEM GetChildItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_CHILD); }
  HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXT); }
  HTREEITEM GetPrevSiblingItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUS); }
  HTREEITEM GetParentItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PARENT); }
  HTREEITEM GetFirstVisibleItem() const { return GetNextItem(nullptr, TVGN_FIRSTVISIBLE); }
  // Visible here means not hidden under a collapsed parent; the item may still be scrolled out of
  // view.
  HTREEITEM GetNextVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_NEXTVISIBLE); }
  HTREEITEM GetPrevVisibleItem(HTREEITEM hItem) const { return GetNextItem(hItem, TVGN_PREVIOUSVISIBLE); }
  // The last expanded item of the tree, which need not be inside the window.
  HTREEITEM GetLastVisibleItem() const { return GetNextItem(nullptr, TVGN_LASTVISIBLE); }
  HTREEITEM GetSelectedItem() const { return GetNextItem(nullptr, TVGN_CARET); }
  HTREEITEM GetDropHilightItem() const { return GetNextItem(nullptr, TVGN_DROPHILITE); }
  HTREEITEM GetRootItem() const { return GetNextItem(nullptr, TVGN_ROOT); }
  BOOL Select(HTREEITEM hItem, UINT nCode) { return (BOOL)Send(TVM_SELECTITEM, nCode, (LPARAM)hItem); }
  // Moves the selection, which raises the usual selection notifications. A null item clears the
  // selection.
  BOOL SelectItem(HTREEITEM hItem) { return Select(hItem, TVGN_CARET); }
  // Draws the item as a drop target without changing the selection. Pass null when the drag ends.
  BOOL SelectDropTarget(HTREEITEM hItem) { return Select(hItem, TVGN_DROPHILITE); }
  // Scrolls so that the item comes to the top, as far as the tree's length allows.
  BOOL SelectSetFirstVisible(HTREEITEM hItem) { return Select(hItem, TVGN_FIRSTVISIBLE); }

  // Set mask and hItem in pItem first; the mask decides which fields are filled.
  BOOL GetItem(TVITEMA* pItem) const { return (BOOL)Send(TVM_GETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(TVITEMA* pItem) { return (BOOL)Send(TVM_SETITEMA, 0, (LPARAM)pItem); }
  BOOL SetItem(HTREEITEM hItem, UINT nMask, LPCSTR lpszItem, int nImage, int nSelectedImage, UINT nState,
               UINT nStateMask, LPARAM lParam);
  // Returns at most 1023 characters.
  CString GetItemText(HTREEITEM hItem) const;
  BOOL SetItemText(HTREEITEM hItem, LPCSTR lpszItem);
  // Use the two indices only when the result is TRUE.
  BOOL GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const;
  BOOL SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage);
  UINT GetItemState(HTREEITEM hItem, UINT nStateMask) const { return (UINT)Send(TVM_GETITEMSTATE, (WPARAM)hItem, nStateMask); }
  // Changes the bits named in nStateMask and leaves the others.
  BOOL SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask);
  DWORD_PTR GetItemData(HTREEITEM hItem) const;
  BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
  // Reports what the item claims through its child count, which can be set before any child is
  // inserted.
  BOOL ItemHasChildren(HTREEITEM hItem) const;
  // Uses the same state image numbers as the list view, 1 for unchecked and 2 for checked. The
  // control needs TVS_CHECKBOXES.
  BOOL GetCheck(HTREEITEM hItem) const { return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) - 1) == 1; }
  BOOL SetCheck(HTREEITEM hItem, BOOL fCheck = TRUE) {
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
  }
  UINT GetCount() const { return (UINT)Send(TVM_GETCOUNT); }
  UINT GetVisibleCount() const { return (UINT)Send(TVM_GETVISIBLECOUNT); }
  UINT GetIndent() const { return (UINT)Send(TVM_GETINDENT); }
  // A value below the system minimum is raised to that minimum.
  void SetIndent(UINT nIndent) { Send(TVM_SETINDENT, nIndent); }
  SHORT GetItemHeight() const { return (SHORT)Send(TVM_GETITEMHEIGHT); }
  // Returns the previous height. A height of -1 restores the default, and an odd one is rounded
  // down unless the control has TVS_NONEVENHEIGHT.
  SHORT SetItemHeight(SHORT cyHeight) { return (SHORT)Send(TVM_SETITEMHEIGHT, (WPARAM)cyHeight); }
  // Returns the previous colour. A value of -1 goes back to the system colour.
  COLORREF SetBkColor(COLORREF clr) { return (COLORREF)Send(TVM_SETBKCOLOR, 0, (LPARAM)clr); }
  COLORREF SetTextColor(COLORREF clr) { return (COLORREF)Send(TVM_SETTEXTCOLOR, 0, (LPARAM)clr); }
  CImageList* GetImageList(int nImageList) const;
  // The tree view does not destroy the list, so its owner must keep it alive while the control
  // uses it and free it afterwards.
  CImageList* SetImageList(CImageList* pImageList, int nImageListType);

  HTREEITEM HitTest(TVHITTESTINFO* pHitTestInfo) const { return (HTREEITEM)Send(TVM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
  // With bTextOnly the rectangle covers the label, otherwise the whole line.
  BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
  BOOL EnsureVisible(HTREEITEM hItem) { return (BOOL)Send(TVM_ENSUREVISIBLE, 0, (LPARAM)hItem); }
  // Sorts the direct children by label and leaves deeper levels alone.
  BOOL SortChildren(HTREEITEM hItem) { return (BOOL)Send(TVM_SORTCHILDREN, 0, (LPARAM)hItem); }
  // pSort names the parent and the compare function, which receives the data values of two items.
  BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)Send(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
  // The control needs the focus and TVS_EDITLABELS. The wrapper stays owned by this object.
  CEdit* EditLabel(HTREEITEM hItem);
  CEdit* GetEditControl() const;
  // TRUE drops the edited text and FALSE keeps it.
  BOOL EndEditLabelNow(BOOL fCancelWithoutSave) { return (BOOL)Send(TVM_ENDEDITLABELNOW, fCancelWithoutSave); }

 protected:
  // Wrapper lent out for the label edit box when that has no permanent one. Owned here, though its
  // window is not.
  mutable CWnd* m_pTempEdit = nullptr;
  LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CHeaderCtrl -------------------------------------------------------------------------------------
class CHeaderCtrl : public CWnd {
  // Wraps a header control. An item's index stays the same when the user drags it; its place on
  // screen is a separate order.
  DECLARE_DYNAMIC(CHeaderCtrl)
 public:
  CHeaderCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetItemCount() const { return (int)::SendMessageA(m_hWnd, HDM_GETITEMCOUNT, 0, 0); }
  int InsertItem(int nPos, HDITEMA* phdi) { return (int)::SendMessageA(m_hWnd, HDM_INSERTITEMA, (WPARAM)nPos, (LPARAM)phdi); }
  BOOL DeleteItem(int nPos) { return (BOOL)::SendMessageA(m_hWnd, HDM_DELETEITEM, (WPARAM)nPos, 0); }
  BOOL GetItem(int nPos, HDITEMA* pHeaderItem) const {
    return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
  }
  BOOL SetItem(int nPos, HDITEMA* pHeaderItem) {
    return (BOOL)::SendMessageA(m_hWnd, HDM_SETITEMA, (WPARAM)nPos, (LPARAM)pHeaderItem);
  }
  // Computes the size and position the header should take inside a given rectangle and stores them
  // in the structure. It does not move the window.
  BOOL Layout(HDLAYOUT* pHeaderLayout) { return (BOOL)::SendMessageA(m_hWnd, HDM_LAYOUT, 0, (LPARAM)pHeaderLayout); }
  int HitTest(LPHDHITTESTINFO pHeaderHitTestInfo) {
    return (int)::SendMessageA(m_hWnd, HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
  }
  BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
    return (BOOL)::SendMessageA(m_hWnd, HDM_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
  }
  CImageList* GetImageList() const;
  CImageList* SetImageList(CImageList* pImageList);
  // Fills piArray with item indices from left to right.
  BOOL GetOrderArray(LPINT piArray, int iCount = -1);
  // The array must name every item once, in the new left-to-right order.
  BOOL SetOrderArray(int iCount, LPINT piArray) {
    return (BOOL)::SendMessageA(m_hWnd, HDM_SETORDERARRAY, (WPARAM)iCount, (LPARAM)piArray);
  }
  // Turns a place on screen into an item index. With the order 2, 0, 1 the leftmost place 0 gives
  // 2.
  int OrderToIndex(int nOrder) const { return (int)::SendMessageA(m_hWnd, HDM_ORDERTOINDEX, (WPARAM)nOrder, 0); }

  // Owner-drawn items (HDF_OWNERDRAW) draw here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Receives messages the parent sends back to the control that caused them.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CTabCtrl -----------------------------------------------------------------------------------------
class CTabCtrl : public CWnd {
  // Wraps a tab control, which shows just the labels. Switching the page windows is up to the
  // parent, usually on TCN_SELCHANGE.
  DECLARE_DYNAMIC(CTabCtrl)
 public:
  CTabCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetItemCount() const { return (int)Send(TCM_GETITEMCOUNT); }
  BOOL GetItem(int nItem, TCITEMA* pTabCtrlItem) const { return (BOOL)Send(TCM_GETITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
  BOOL SetItem(int nItem, TCITEMA* pTabCtrlItem) { return (BOOL)Send(TCM_SETITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
  // Returns the new tab's index, or -1 on failure.
  LONG InsertItem(int nItem, TCITEMA* pTabCtrlItem) { return (LONG)Send(TCM_INSERTITEMA, (WPARAM)nItem, (LPARAM)pTabCtrlItem); }
  LONG InsertItem(int nItem, LPCSTR lpszItem);
  LONG InsertItem(int nItem, LPCSTR lpszItem, int nImage);
  LONG InsertItem(UINT nMask, int nItem, LPCSTR lpszItem, int nImage, LPARAM lParam);
  BOOL DeleteItem(int nItem) { return (BOOL)Send(TCM_DELETEITEM, (WPARAM)nItem); }
  BOOL DeleteAllItems() { return (BOOL)Send(TCM_DELETEALLITEMS); }
  int GetCurSel() const { return (int)Send(TCM_GETCURSEL); }
  // Returns the previous tab, or -1. It sends no TCN_SELCHANGE, so the caller has to switch the
  // page itself.
  int SetCurSel(int nItem) { return (int)Send(TCM_SETCURSEL, (WPARAM)nItem); }
  int GetCurFocus() const { return (int)Send(TCM_GETCURFOCUS); }
  // In a control with TCS_BUTTONS this moves just the focus. Otherwise it selects the tab and does
  // send the notifications.
  void SetCurFocus(int nItem) { Send(TCM_SETCURFOCUS, (WPARAM)nItem); }
  BOOL GetItemRect(int nItem, LPRECT lpRect) const { return (BOOL)Send(TCM_GETITEMRECT, (WPARAM)nItem, (LPARAM)lpRect); }
  // With bLarger TRUE it turns a page area into the window rectangle needed around it; with FALSE
  // it turns the window rectangle into the page area.
  void AdjustRect(BOOL bLarger, LPRECT lpRect) { Send(TCM_ADJUSTRECT, bLarger, (LPARAM)lpRect); }
  int HitTest(TCHITTESTINFO* pHitTestInfo) const { return (int)Send(TCM_HITTEST, 0, (LPARAM)pHitTestInfo); }
  CImageList* GetImageList() const;
  // The tab control does not destroy the list when it goes. The previous list is returned.
  CImageList* SetImageList(CImageList* pImageList);
  // Returns the previous size. The width counts only for fixed-width or owner-drawn tabs.
  CSize SetItemSize(CSize size);
  void SetPadding(CSize size) { Send(TCM_SETPADDING, 0, MAKELPARAM(size.cx, size.cy)); }
  // More than one row occurs only with TCS_MULTILINE.
  int GetRowCount() const { return (int)Send(TCM_GETROWCOUNT); }
  // A width of -1 restores the default. Returns the previous minimum.
  int SetMinTabWidth(int cx) { return (int)Send(TCM_SETMINTABWIDTH, 0, cx); }
  BOOL HighlightItem(int idItem, BOOL fHighlight = TRUE) { return (BOOL)Send(TCM_HIGHLIGHTITEM, (WPARAM)idItem, MAKELPARAM(fHighlight, 0)); }
  // Applies to controls with TCS_BUTTONS. TRUE spares the tab that has the focus.
  void DeselectAll(BOOL fExcludeFocus) { Send(TCM_DESELECTALL, fExcludeFocus); }

  // Owner-drawn tabs (TCS_OWNERDRAWFIXED) draw here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  LRESULT Send(UINT m, WPARAM w = 0, LPARAM l = 0) const { return ::SendMessageA(m_hWnd, m, w, l); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CSpinButtonCtrl -------------------------------------------------------------------------------------
class CSpinButtonCtrl : public CWnd {
  // Wraps an up-down control. Position and range come in a 16-bit form and a 32-bit form; use the
  // 32-bit one for values outside the range of short.
  DECLARE_DYNAMIC(CSpinButtonCtrl)
 public:
  CSpinButtonCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // nAccel is the number of entries in pAccel. Each entry gives a time in seconds and the step
  // used from then on.
  BOOL SetAccel(int nAccel, UDACCEL* pAccel) { return (BOOL)::SendMessageA(m_hWnd, UDM_SETACCEL, (WPARAM)nAccel, (LPARAM)pAccel); }
  UINT GetAccel(int nAccel, UDACCEL* pAccel) const {
    return (UINT)::SendMessageA(m_hWnd, UDM_GETACCEL, (WPARAM)nAccel, (LPARAM)pAccel);
  }
  // Accepts 10 or 16. The answer is the previous base, or 0 when the new one is not valid.
  int SetBase(int nBase) { return (int)::SendMessageA(m_hWnd, UDM_SETBASE, (WPARAM)nBase, 0); }
  UINT GetBase() const { return (UINT)::SendMessageA(m_hWnd, UDM_GETBASE, 0, 0); }
  // The buddy is the window beside the arrows, usually an edit box that shows the position.
  CWnd* SetBuddy(CWnd* pWndBuddy);
  CWnd* GetBuddy() const;
  // The cast to short keeps the sign of the previous position it returns.
  int SetPos(int nPos) { return (int)(short)::SendMessageA(m_hWnd, UDM_SETPOS, 0, MAKELPARAM(nPos, 0)); }
  // The answer is passed on whole: the position is in the low word, and a nonzero high word
  // reports an error.
  int GetPos() const { return (int)::SendMessageA(m_hWnd, UDM_GETPOS, 0, 0); }
  int SetPos32(int nPos) { return (int)::SendMessageA(m_hWnd, UDM_SETPOS32, 0, nPos); }
  // lpbError may be null. Otherwise it tells whether the value could not be read.
  int GetPos32(LPBOOL lpbError = nullptr) const { return (int)::SendMessageA(m_hWnd, UDM_GETPOS32, 0, (LPARAM)lpbError); }
  // The upper limit goes in the low word here, the reverse of the progress bar's message. An upper
  // limit below the lower one makes the up arrow count down.
  void SetRange(short nLower, short nUpper) { ::SendMessageA(m_hWnd, UDM_SETRANGE, 0, MAKELPARAM(nUpper, nLower)); }
  void SetRange32(int nLower, int nUpper) { ::SendMessageA(m_hWnd, UDM_SETRANGE32, (WPARAM)nLower, nUpper); }
  // Both limits packed in one value; the overload below unpacks them with their signs.
  DWORD GetRange() const { return (DWORD)::SendMessageA(m_hWnd, UDM_GETRANGE, 0, 0); }
  void GetRange(int& lower, int& upper) const;
  // Both parameters of the message are pointers to outputs.
  void GetRange32(int& lower, int& upper) const {
    ::SendMessageA(m_hWnd, UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
  }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CToolTipCtrl ----------------------------------------------------------------------------------------
// The thread's tooltip control that shows the tips of windows with EnableToolTips; null until
// the first such tip was needed.
HWND AfxGetThreadToolTip();

class CToolTipCtrl : public CWnd {
  // Wraps a tooltip control, which serves many tools. A tool is named by a window and an ID, and
  // the members that touch it must be given the same pair as AddTool.
  DECLARE_DYNAMIC(CToolTipCtrl)
 public:
  CToolTipCtrl() = default;
  // Forwards to CreateEx without extended styles. The parent may be null.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
  virtual BOOL CreateEx(CWnd* pParentWnd, DWORD dwStyle = 0, DWORD dwStyleEx = 0);
  using CWnd::CreateEx;

  // A tool for a window (the whole window when lpRectTool is null and nIDTool is 0) or for
  // a rectangle of it; the tool window's mouse messages reach the tip by subclassing.
  BOOL AddTool(CWnd* pWnd, LPCSTR lpszText = LPSTR_TEXTCALLBACKA, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  // Takes the text from a string resource, by ID.
  BOOL AddTool(CWnd* pWnd, UINT nIDText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
  // Call it with the same pWnd and nIDTool as AddTool; with other values no tool is found and
  // nothing changes.
  void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(LPCSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void UpdateTipText(UINT nIDText, CWnd* pWnd, UINT_PTR nIDTool = 0);
  void GetText(CString& str, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  // FALSE when there is no such tool. toolInfo is reset first in either case.
  BOOL GetToolInfo(TOOLINFOA& toolInfo, CWnd* pWnd, UINT_PTR nIDTool = 0) const;
  // The caller fills cbSize, hwnd and uId to name the tool, and the other fields replace its
  // settings.
  void SetToolInfo(TOOLINFOA* pToolInfo) { ::SendMessageA(m_hWnd, TTM_SETTOOLINFOA, 0, (LPARAM)pToolInfo); }
  // Meant for tools added with an ID, since a whole-window tool has no rectangle.
  void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
  int GetToolCount() const { return (int)::SendMessageA(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
  // TRUE when pt, in client coordinates of pWnd, lies on a tool.
  BOOL HitTest(CWnd* pWnd, CPoint pt, TOOLINFOA* lpToolInfo) const;
  // Needed for tools added without subclassing. AddTool sets TTF_SUBCLASS, so its tools do not
  // depend on this.
  void RelayEvent(LPMSG lpMsg) { ::SendMessageA(m_hWnd, TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
  // While inactive the control shows no tips but keeps its tools.
  void Activate(BOOL bActivate) { ::SendMessageA(m_hWnd, TTM_ACTIVATE, bActivate, 0); }
  // Sets the initial, reshow and display times together, in proportion to nDelay in milliseconds.
  void SetDelayTime(UINT nDelay) { ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, TTDT_AUTOMATIC, (LPARAM)nDelay); }
  // dwDuration selects which time to set, as a TTDT_ value, and iTime is the time in milliseconds.
  // iTime is cut to 16 bits, so 70000 would arrive as 4464.
  void SetDelayTime(DWORD dwDuration, int iTime) { ::SendMessageA(m_hWnd, TTM_SETDELAYTIME, dwDuration, MAKELPARAM(iTime, 0)); }
  int GetDelayTime(DWORD dwDuration) const { return (int)::SendMessageA(m_hWnd, TTM_GETDELAYTIME, dwDuration, 0); }
  // Setting a width also allows tips of several lines, broken at that width. A width of -1 turns
  // this off. Returns the previous width.
  int SetMaxTipWidth(int iWidth) { return (int)::SendMessageA(m_hWnd, TTM_SETMAXTIPWIDTH, 0, iWidth); }
  int GetMaxTipWidth() const { return (int)::SendMessageA(m_hWnd, TTM_GETMAXTIPWIDTH, 0, 0); }
  void SetTipBkColor(COLORREF clr) { ::SendMessageA(m_hWnd, TTM_SETTIPBKCOLOR, clr, 0); }
  COLORREF GetTipBkColor() const { return (COLORREF)::SendMessageA(m_hWnd, TTM_GETTIPBKCOLOR, 0, 0); }
  void SetTipTextColor(COLORREF clr) { ::SendMessageA(m_hWnd, TTM_SETTIPTEXTCOLOR, clr, 0); }
  COLORREF GetTipTextColor() const { return (COLORREF)::SendMessageA(m_hWnd, TTM_GETTIPTEXTCOLOR, 0, 0); }
  void SetMargin(LPRECT lprc) { ::SendMessageA(m_hWnd, TTM_SETMARGIN, 0, (LPARAM)lprc); }
  void GetMargin(LPRECT lprc) const { ::SendMessageA(m_hWnd, TTM_GETMARGIN, 0, (LPARAM)lprc); }
  BOOL SetTitle(UINT uIcon, LPCSTR lpstrTitle) { return (BOOL)::SendMessageA(m_hWnd, TTM_SETTITLEA, uIcon, (LPARAM)lpstrTitle); }
  // Hides a tip that is showing.
  void Pop() { ::SendMessageA(m_hWnd, TTM_POP, 0, 0); }
  void Popup() { ::SendMessageA(m_hWnd, TTM_POPUP, 0, 0); }
  void Update() { ::SendMessageA(m_hWnd, TTM_UPDATE, 0, 0); }
  // With bLarger TRUE it turns a text rectangle into the window rectangle needed for it; with
  // FALSE it does the reverse.
  BOOL AdjustRect(LPRECT lprc, BOOL bLarger = TRUE) { return (BOOL)::SendMessageA(m_hWnd, TTM_ADJUSTRECT, bLarger, (LPARAM)lprc); }
  // Handy for placing a tip before it is shown. Width and height come from the two halves of the
  // answer.
  CSize GetBubbleSize(LPTOOLINFOA lpToolInfo) const;

 protected:
  // Resets ti and sets the fields that identify a tool. Any text or rectangle has to be filled in
  // after this call.
  void FillInToolInfo(TOOLINFOA& ti, CWnd* pWnd, UINT_PTR nIDTool) const;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CProgressCtrl ---------------------------------------------------------------------------------------
class CProgressCtrl : public CWnd {
  // Wraps a progress bar. The members that move the bar return the position from before the call.
  DECLARE_DYNAMIC(CProgressCtrl)
 public:
  CProgressCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  // The lower limit goes in the low word and the upper in the high word. Use SetRange32 for limits
  // beyond 16 bits.
  void SetRange(short nLower, short nUpper) { ::SendMessageA(m_hWnd, PBM_SETRANGE, 0, MAKELPARAM(nLower, nUpper)); }
  void SetRange32(int nLower, int nUpper) { ::SendMessageA(m_hWnd, PBM_SETRANGE32, (WPARAM)nLower, nUpper); }
  void GetRange(int& nLower, int& nUpper) const;
  int GetPos() const { return (int)::SendMessageA(m_hWnd, PBM_GETPOS, 0, 0); }
  int SetPos(int nPos) { return (int)::SendMessageA(m_hWnd, PBM_SETPOS, (WPARAM)nPos, 0); }
  // Moves by nPos from the current position, and nPos may be negative.
  int OffsetPos(int nPos) { return (int)::SendMessageA(m_hWnd, PBM_DELTAPOS, (WPARAM)nPos, 0); }
  // Sets the distance StepIt moves, 10 unless changed. Returns the previous step.
  int SetStep(int nStep) { return (int)::SendMessageA(m_hWnd, PBM_SETSTEP, (WPARAM)nStep, 0); }
  // Advances by the step set with SetStep. Going past the upper limit starts the bar again from
  // the lower one.
  int StepIt() { return (int)::SendMessageA(m_hWnd, PBM_STEPIT, 0, 0); }
  COLORREF SetBarColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, PBM_SETBARCOLOR, 0, clr); }
  COLORREF SetBkColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, PBM_SETBKCOLOR, 0, clr); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CSliderCtrl -----------------------------------------------------------------------------------------
class CSliderCtrl : public CWnd {
  // Wraps a trackbar, with full 32-bit limits and positions.
  DECLARE_DYNAMIC(CSliderCtrl)
 public:
  CSliderCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  int GetPos() const { return (int)::SendMessageA(m_hWnd, TBM_GETPOS, 0, 0); }
  // TRUE makes the control redraw the thumb at once.
  void SetPos(int nPos) { ::SendMessageA(m_hWnd, TBM_SETPOS, TRUE, nPos); }
  int GetRangeMin() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMIN, 0, 0); }
  int GetRangeMax() const { return (int)::SendMessageA(m_hWnd, TBM_GETRANGEMAX, 0, 0); }
  void GetRange(int& nMin, int& nMax) const {
    nMin = GetRangeMin();
    nMax = GetRangeMax();
  }
  void SetRangeMin(int nMin, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMIN, bRedraw, nMin); }
  void SetRangeMax(int nMax, BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_SETRANGEMAX, bRedraw, nMax); }
  void SetRange(int nMin, int nMax, BOOL bRedraw = FALSE) {
    // The first call never redraws, so a change of both limits causes one repaint at most, from
    // the second call.
    SetRangeMin(nMin, FALSE);
    SetRangeMax(nMax, bRedraw);
  }
  // Takes effect with TBS_AUTOTICKS: a frequency of 5 over 0 to 20 marks every fifth position.
  void SetTicFreq(int nFreq) { ::SendMessageA(m_hWnd, TBM_SETTICFREQ, (WPARAM)nFreq, 0); }
  BOOL SetTic(int nTic) { return (BOOL)::SendMessageA(m_hWnd, TBM_SETTIC, 0, nTic); }
  void ClearTics(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARTICS, bRedraw, 0); }
  UINT GetNumTics() const { return (UINT)::SendMessageA(m_hWnd, TBM_GETNUMTICS, 0, 0); }
  // The distance moved by Page Up, Page Down and a click in the channel. Returns the previous
  // size.
  int SetPageSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETPAGESIZE, 0, nSize); }
  int GetPageSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETPAGESIZE, 0, 0); }
  // The distance moved by the arrow keys. Returns the previous size.
  int SetLineSize(int nSize) { return (int)::SendMessageA(m_hWnd, TBM_SETLINESIZE, 0, nSize); }
  int GetLineSize() const { return (int)::SendMessageA(m_hWnd, TBM_GETLINESIZE, 0, 0); }
  void GetThumbRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETTHUMBRECT, 0, (LPARAM)lprc); }
  void GetChannelRect(LPRECT lprc) const { ::SendMessageA(m_hWnd, TBM_GETCHANNELRECT, 0, (LPARAM)lprc); }
  // Needs TBS_ENABLESELRANGE. Just the second message asks for a redraw, so the half-changed
  // selection is not painted.
  void SetSelection(int nMin, int nMax) {
    ::SendMessageA(m_hWnd, TBM_SETSELSTART, FALSE, nMin);
    ::SendMessageA(m_hWnd, TBM_SETSELEND, TRUE, nMax);
  }
  void GetSelection(int& nMin, int& nMax) const {
    nMin = (int)::SendMessageA(m_hWnd, TBM_GETSELSTART, 0, 0);
    nMax = (int)::SendMessageA(m_hWnd, TBM_GETSELEND, 0, 0);
  }
  void ClearSel(BOOL bRedraw = FALSE) { ::SendMessageA(m_hWnd, TBM_CLEARSEL, bRedraw, 0); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CReBarCtrl -------------------------------------------------------------------------------------------
class CReBarCtrl : public CWnd {
  // Wraps a rebar. Bands are named by index, which changes when the user drags them, so keep a
  // band's ID and look up its index with IDToIndex.
  DECLARE_DYNAMIC(CReBarCtrl)
 public:
  CReBarCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  UINT GetBandCount() const { return (UINT)::SendMessageA(m_hWnd, RB_GETBANDCOUNT, 0, 0); }
  // Set cbSize and fMask in prbbi first; the mask decides which fields are read.
  BOOL GetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) const {
    return (BOOL)::SendMessageA(m_hWnd, RB_GETBANDINFOA, uBand, (LPARAM)prbbi);
  }
  BOOL SetBandInfo(UINT uBand, REBARBANDINFOA* prbbi) {
    return (BOOL)::SendMessageA(m_hWnd, RB_SETBANDINFOA, uBand, (LPARAM)prbbi);
  }
  // An index of -1 puts the band at the end.
  BOOL InsertBand(UINT uIndex, REBARBANDINFOA* prbbi) {
    return (BOOL)::SendMessageA(m_hWnd, RB_INSERTBANDA, uIndex, (LPARAM)prbbi);
  }
  BOOL DeleteBand(UINT uBand) { return (BOOL)::SendMessageA(m_hWnd, RB_DELETEBAND, uBand, 0); }
  BOOL MoveBand(UINT uFrom, UINT uTo) { return (BOOL)::SendMessageA(m_hWnd, RB_MOVEBAND, uFrom, uTo); }
  BOOL ShowBand(UINT uBand, BOOL fShow = TRUE) { return (BOOL)::SendMessageA(m_hWnd, RB_SHOWBAND, uBand, fShow); }
  void MinimizeBand(UINT uBand) { ::SendMessageA(m_hWnd, RB_MINIMIZEBAND, uBand, 0); }
  // With fIdeal the band takes its ideal width instead of all the room there is.
  void MaximizeBand(UINT uBand, BOOL fIdeal = FALSE) { ::SendMessageA(m_hWnd, RB_MAXIMIZEBAND, uBand, fIdeal); }
  BOOL GetRect(UINT uBand, LPRECT prc) const { return (BOOL)::SendMessageA(m_hWnd, RB_GETRECT, uBand, (LPARAM)prc); }
  UINT GetRowCount() const { return (UINT)::SendMessageA(m_hWnd, RB_GETROWCOUNT, 0, 0); }
  UINT GetBarHeight() const { return (UINT)::SendMessageA(m_hWnd, RB_GETBARHEIGHT, 0, 0); }
  UINT GetRowHeight(UINT uRow) const { return (UINT)::SendMessageA(m_hWnd, RB_GETROWHEIGHT, uRow, 0); }
  // Returns -1 when no band has this ID.
  int IDToIndex(UINT uBandID) const { return (int)::SendMessageA(m_hWnd, RB_IDTOINDEX, uBandID, 0); }
  BOOL GetBarInfo(REBARINFO* prbi) const { return (BOOL)::SendMessageA(m_hWnd, RB_GETBARINFO, 0, (LPARAM)prbi); }
  BOOL SetBarInfo(REBARINFO* prbi) { return (BOOL)::SendMessageA(m_hWnd, RB_SETBARINFO, 0, (LPARAM)prbi); }
  COLORREF SetBkColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, RB_SETBKCOLOR, 0, clr); }
  COLORREF SetTextColor(COLORREF clr) { return (COLORREF)::SendMessageA(m_hWnd, RB_SETTEXTCOLOR, 0, clr); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CRichEditCtrl ---------------------------------------------------------------------------------------
class CRichEditCtrl : public CWnd {
  // Wraps a rich edit control. Text positions are zero-based character positions, and a range ends
  // before its second position.
  DECLARE_DYNAMIC(CRichEditCtrl)
 public:
  CRichEditCtrl() = default;
  virtual BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  virtual BOOL CreateEx(DWORD dwExStyle, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
  using CWnd::CreateEx;

  DWORD GetEventMask() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETEVENTMASK, 0, 0); }
  // Returns the previous mask. A rich edit starts with no notifications enabled, so the ENM_ flags
  // for those the parent needs have to be set here.
  DWORD SetEventMask(DWORD dwEventMask) { return (DWORD)::SendMessageA(m_hWnd, EM_SETEVENTMASK, 0, dwEventMask); }
  // The message answers 0 on success, so the comparison turns that into TRUE. The control has to
  // be empty when the mode changes.
  BOOL SetTextMode(UINT fMode) { return ::SendMessageA(m_hWnd, EM_SETTEXTMODE, fMode, 0) == 0; }
  UINT GetTextMode() const { return (UINT)::SendMessageA(m_hWnd, EM_GETTEXTMODE, 0, 0); }
  void GetSel(CHARRANGE& cr) const { ::SendMessageA(m_hWnd, EM_EXGETSEL, 0, (LPARAM)&cr); }
  void GetSel(long& nStartChar, long& nEndChar) const;
  // A range from 0 to -1 selects the whole text.
  void SetSel(CHARRANGE& cr) { ::SendMessageA(m_hWnd, EM_EXSETSEL, 0, (LPARAM)&cr); }
  void SetSel(long nStartChar, long nEndChar);
  CString GetSelText() const;
  // With an empty selection the text is inserted at the caret. bCanUndo defaults to FALSE, so pass
  // TRUE when the user should be able to undo it.
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE) {
    ::SendMessageA(m_hWnd, EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
  }
  // An nChars of 0 stands for the default limit of 64K characters, not for no limit.
  void LimitText(long nChars = 0) { ::SendMessageA(m_hWnd, EM_EXLIMITTEXT, 0, nChars); }
  long GetTextLength() const { return ::GetWindowTextLengthA(m_hWnd); }
  int GetLineCount() const { return (int)::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0); }
  BOOL CanUndo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0); }
  BOOL Undo() { return (BOOL)::SendMessageA(m_hWnd, EM_UNDO, 0, 0); }
  void EmptyUndoBuffer() { ::SendMessageA(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)::SendMessageA(m_hWnd, EM_SETREADONLY, bReadOnly, 0); }
  BOOL GetModify() const { return (BOOL)::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0); }
  // Sets or clears the modified flag that GetModify reads. Clear it after saving.
  void SetModify(BOOL bModified = TRUE) { ::SendMessageA(m_hWnd, EM_SETMODIFY, bModified, 0); }
  CPoint PosFromChar(UINT nChar) const;
  int CharFromPos(CPoint pt) const { return (int)::SendMessageA(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }
  // Positions out of range are clamped, and a negative nLast means the end of the text. Returns
  // the number of characters copied.
  int GetTextRange(int nFirst, int nLast, CString& refString) const;
  // With bSysColor set, cr is ignored and the system window colour is used. Returns the previous
  // colour.
  COLORREF SetBackgroundColor(BOOL bSysColor, COLORREF cr) {
    return (COLORREF)::SendMessageA(m_hWnd, EM_SETBKGNDCOLOR, bSysColor, cr);
  }
  // The caller sets cf.cbSize, and dwMask names the attributes to apply.
  BOOL SetDefaultCharFormat(CHARFORMATA& cf) { return (BOOL)::SendMessageA(m_hWnd, EM_SETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf); }
  DWORD GetDefaultCharFormat(CHARFORMATA& cf) const {
    return (DWORD)::SendMessageA(m_hWnd, EM_GETCHARFORMAT, SCF_DEFAULT, (LPARAM)&cf);
  }
  // wOp is an ECOOP_ value that says how dwFlags combines with the current options: replace, add,
  // keep in common or toggle.
  UINT SetOptions(WORD wOp, DWORD dwFlags) { return (UINT)::SendMessageA(m_hWnd, EM_SETOPTIONS, wOp, dwFlags); }
  void Copy() { ::SendMessageA(m_hWnd, WM_COPY, 0, 0); }
  void Cut() { ::SendMessageA(m_hWnd, WM_CUT, 0, 0); }
  void Paste() { ::SendMessageA(m_hWnd, WM_PASTE, 0, 0); }
  void Clear() { ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
