// The framework's wrappers of the standard controls: CButton, CEdit, CStatic, CListBox,
// CCheckListBox, CComboBox, CScrollBar. Each is a CWnd tied to a control window; the
// members send the control's messages. Owner-drawn controls get WM_DRAWITEM,
// WM_MEASUREITEM, WM_COMPAREITEM and WM_DELETEITEM back from their parent (reflection) as
// the virtual DrawItem / MeasureItem / CompareItem / DeleteItem.
#pragma once

#include <vector>

#include "platform/app/wnd.h"
#include "platform/controls/controls.h"
#include "platform/core/cstring.h"
#include "platform/core/geometry.h"

// Gives each standard control a C++ object whose members mostly send one message to m_hWnd and
// cast the answer, so the state stays in the control and not in the wrapper. An object starts
// without a window; Create makes it, and the other members need it to exist. Messages that a
// control sends to its parent for drawing or measuring come back through OnChildNotify to the
// virtual members. The check-list box is the exception to the stateless pattern: it stores checks
// itself and follows the list's messages in WindowProc to keep them matched to the items.
class CBitmap;

// ---- CButton ---------------------------------------------------------------------------------------
class CButton : public CWnd {
  // Declares the run-time class information that IMPLEMENT_DYNAMIC in ctlwrap.cpp defines; the
  // base class named there must match the one in this declaration.
  DECLARE_DYNAMIC(CButton)
 public:
  CButton() = default;
  // Second step of construction: the constructor leaves the object without a window. A FALSE
  // result means no window was made.
  BOOL Create(LPCSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Carries the check in the same value as the pushed and focus bits, so test it with masks;
  // GetCheck returns the check alone.
  UINT GetState() const { return (UINT)::SendMessageA(m_hWnd, BM_GETSTATE, 0, 0); }
  // Changes only the pressed look; it is not a click and does not touch the check.
  void SetState(BOOL bHighlight) { ::SendMessageA(m_hWnd, BM_SETSTATE, bHighlight, 0); }
  int GetCheck() const { return (int)::SendMessageA(m_hWnd, BM_GETCHECK, 0, 0); }
  void SetCheck(int nCheck) { ::SendMessageA(m_hWnd, BM_SETCHECK, (WPARAM)nCheck, 0); }
  // Drops the window styles above the low byte: 0x5001000B gives 0x0B, BS_OWNERDRAW. BS_LEFTTEXT,
  // BS_ICON and BS_BITMAP lie in this byte too, so mask with 0x0F before comparing with a button
  // kind.
  UINT GetButtonStyle() const { return (UINT)::GetWindowLongA(m_hWnd, GWL_STYLE) & 0xFF; }
  void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { ::SendMessageA(m_hWnd, BM_SETSTYLE, nStyle, bRedraw); }
  HICON SetIcon(HICON hIcon) { return (HICON)::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_ICON, (LPARAM)hIcon); }
  HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_ICON, 0); }
  // Icon and bitmap share BM_SETIMAGE and are told apart by wParam. The answer is the handle of
  // the image set before, which the caller needs if it is to destroy it.
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return (HBITMAP)::SendMessageA(m_hWnd, BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap);
  }
  HBITMAP GetBitmap() const { return (HBITMAP)::SendMessageA(m_hWnd, BM_GETIMAGE, IMAGE_BITMAP, 0); }

  // Owner-drawn buttons (BS_OWNERDRAW) draw here; the default draws nothing.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // Passes the object itself to the reflection helper, so a derived class gets its drawing by
  // overriding DrawItem and need not override this.
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CEdit ------------------------------------------------------------------------------------------
class CEdit : public CWnd {
  DECLARE_DYNAMIC(CEdit)
 public:
  CEdit() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  BOOL CanUndo() const { return (BOOL)::SendMessageA(m_hWnd, EM_CANUNDO, 0, 0); }
  int GetLineCount() const { return (int)::SendMessageA(m_hWnd, EM_GETLINECOUNT, 0, 0); }
  BOOL GetModify() const { return (BOOL)::SendMessageA(m_hWnd, EM_GETMODIFY, 0, 0); }
  void SetModify(BOOL bModified = TRUE) { ::SendMessageA(m_hWnd, EM_SETMODIFY, bModified, 0); }
  void GetRect(LPRECT lpRect) const { ::SendMessageA(m_hWnd, EM_GETRECT, 0, (LPARAM)lpRect); }
  // Start in the low word and end in the high word, so it suits only positions up to 65535; the
  // overload with references has no such limit.
  DWORD GetSel() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETSEL, 0, 0); }
  void GetSel(int& nStartChar, int& nEndChar) const;
  // Copies line nIndex into lpszBuffer (no terminating NUL is added; the count is returned).
  int GetLine(int nIndex, LPSTR lpszBuffer) const;
  // Writes the size word itself, so the buffer needs no preparation, and copes with a buffer too
  // small to hold that word.
  int GetLine(int nIndex, LPSTR lpszBuffer, int nMaxLength) const;
  void EmptyUndoBuffer() { ::SendMessageA(m_hWnd, EM_EMPTYUNDOBUFFER, 0, 0); }
  BOOL FmtLines(BOOL bAddEOL) { return (BOOL)::SendMessageA(m_hWnd, EM_FMTLINES, bAddEOL, 0); }
  // Zero does not mean that no text is allowed; it asks for the control's largest limit.
  // SetLimitText has the same effect.
  void LimitText(int nChars = 0) { ::SendMessageA(m_hWnd, EM_LIMITTEXT, (WPARAM)nChars, 0); }
  void SetLimitText(UINT nMax) { ::SendMessageA(m_hWnd, EM_SETLIMITTEXT, nMax, 0); }
  UINT GetLimitText() const { return (UINT)::SendMessageA(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
  // The default -1 asks for the line with the caret, or the line where the selection starts.
  int LineFromChar(int nIndex = -1) const { return (int)::SendMessageA(m_hWnd, EM_LINEFROMCHAR, (WPARAM)nIndex, 0); }
  // Gives the index of a line's first character, which is what LineLength expects; -1 means the
  // caret's line.
  int LineIndex(int nLine = -1) const { return (int)::SendMessageA(m_hWnd, EM_LINEINDEX, (WPARAM)nLine, 0); }
  int LineLength(int nLine = -1) const { return (int)::SendMessageA(m_hWnd, EM_LINELENGTH, (WPARAM)nLine, 0); }
  // The message takes the horizontal amount first, so the arguments change places here.
  void LineScroll(int nLines, int nChars = 0) { ::SendMessageA(m_hWnd, EM_LINESCROLL, (WPARAM)nChars, nLines); }
  // With the default FALSE the replacement cannot be undone. With nothing selected the text is
  // inserted at the caret.
  void ReplaceSel(LPCSTR lpszNewText, BOOL bCanUndo = FALSE) {
    ::SendMessageA(m_hWnd, EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
  }
  // The cast to BYTE stops sign extension where char is signed: 0xA1 would otherwise be sent as a
  // huge value. Zero turns masking off.
  void SetPasswordChar(TCHAR ch) { ::SendMessageA(m_hWnd, EM_SETPASSWORDCHAR, (WPARAM)(BYTE)ch, 0); }
  TCHAR GetPasswordChar() const { return (TCHAR)::SendMessageA(m_hWnd, EM_GETPASSWORDCHAR, 0, 0); }
  void SetRect(LPCRECT lpRect) { ::SendMessageA(m_hWnd, EM_SETRECT, 0, (LPARAM)lpRect); }
  // Takes the packed form that GetSel() returns, so a saved selection can be put back directly.
  void SetSel(DWORD dwSelection, BOOL bNoScroll = FALSE);
  // (0, -1) selects the whole text, and a start of -1 removes the selection. Unless bNoScroll is
  // set, the caret is scrolled into view.
  void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
    return (BOOL)::SendMessageA(m_hWnd, EM_SETTABSTOPS, (WPARAM)nTabStops, (LPARAM)rgTabStops);
  }
  BOOL Undo() { return (BOOL)::SendMessageA(m_hWnd, EM_UNDO, 0, 0); }
  void Clear() { ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0); }
  void Copy() { ::SendMessageA(m_hWnd, WM_COPY, 0, 0); }
  void Cut() { ::SendMessageA(m_hWnd, WM_CUT, 0, 0); }
  void Paste() { ::SendMessageA(m_hWnd, WM_PASTE, 0, 0); }
  BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)::SendMessageA(m_hWnd, EM_SETREADONLY, bReadOnly, 0); }
  int GetFirstVisibleLine() const { return (int)::SendMessageA(m_hWnd, EM_GETFIRSTVISIBLELINE, 0, 0); }
  // Both flags are sent, so both margins change on each call; to keep one, read it from
  // GetMargins, which uses the same packing with left in the low word.
  void SetMargins(UINT nLeft, UINT nRight) {
    ::SendMessageA(m_hWnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(nLeft, nRight));
  }
  DWORD GetMargins() const { return (DWORD)::SendMessageA(m_hWnd, EM_GETMARGINS, 0, 0); }
  CPoint PosFromChar(UINT nChar) const;
  int CharFromPos(CPoint pt) const { return (int)::SendMessageA(m_hWnd, EM_CHARFROMPOS, 0, MAKELPARAM(pt.x, pt.y)); }

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CStatic ----------------------------------------------------------------------------------------
class CStatic : public CWnd {
  DECLARE_DYNAMIC(CStatic)
 public:
  CStatic() = default;
  // The default id suits labels that no code looks up; several statics sharing it cannot be told
  // apart by id.
  BOOL Create(LPCSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

  // STM_SETICON takes the handle in wParam, unlike STM_SETIMAGE below, which has the image type
  // there and the handle in lParam.
  HICON SetIcon(HICON hIcon) { return (HICON)::SendMessageA(m_hWnd, STM_SETICON, (WPARAM)hIcon, 0); }
  HICON GetIcon() const { return (HICON)::SendMessageA(m_hWnd, STM_GETICON, 0, 0); }
  HBITMAP SetBitmap(HBITMAP hBitmap) {
    return (HBITMAP)::SendMessageA(m_hWnd, STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap);
  }
  HBITMAP GetBitmap() const { return (HBITMAP)::SendMessageA(m_hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0); }

  // SS_OWNERDRAW statics draw here.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CListBox ---------------------------------------------------------------------------------------
class CListBox : public CWnd {
  DECLARE_DYNAMIC(CListBox)
 public:
  CListBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const { return (int)::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0); }
  int GetHorizontalExtent() const { return (int)::SendMessageA(m_hWnd, LB_GETHORIZONTALEXTENT, 0, 0); }
  void SetHorizontalExtent(int cxExtent) { ::SendMessageA(m_hWnd, LB_SETHORIZONTALEXTENT, (WPARAM)cxExtent, 0); }
  int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0); }
  int SetTopIndex(int nIndex) { return (int)::SendMessageA(m_hWnd, LB_SETTOPINDEX, (WPARAM)nIndex, 0); }
  // An invalid index gives LB_ERR, which looks the same as a stored value of -1.
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)::SendMessageA(m_hWnd, LB_GETITEMDATA, (WPARAM)nIndex, 0); }
  // A failed lookup therefore yields a pointer of all one bits, not null, so a null test does not
  // catch it.
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return (int)::SendMessageA(m_hWnd, LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
  }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  // The rectangle is in client coordinates. LB_ERR means it should not be used, which is why
  // CCheckListBox checks before invalidating.
  int GetItemRect(int nIndex, LPRECT lpRect) const {
    return (int)::SendMessageA(m_hWnd, LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
  }
  UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
  int GetSel(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETSEL, (WPARAM)nIndex, 0); }
  // The buffer must hold GetTextLen(nIndex) characters and a NUL; no size is passed. The CString
  // overload allocates its own.
  int GetText(int nIndex, LPSTR lpszBuffer) const {
    return (int)::SendMessageA(m_hWnd, LB_GETTEXT, (WPARAM)nIndex, (LPARAM)lpszBuffer);
  }
  void GetText(int nIndex, CString& rString) const;
  int GetTextLen(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETTEXTLEN, (WPARAM)nIndex, 0); }
  void SetColumnWidth(int cxWidth) { ::SendMessageA(m_hWnd, LB_SETCOLUMNWIDTH, (WPARAM)cxWidth, 0); }
  BOOL SetTabStops(int nTabStops, LPINT rgTabStops) {
    return (BOOL)::SendMessageA(m_hWnd, LB_SETTABSTOPS, (WPARAM)nTabStops, (LPARAM)rgTabStops);
  }
  int GetCurSel() const { return (int)::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0); }
  // Passing -1 clears the selection and also returns LB_ERR, so that result is not a failure in
  // this case. For single-selection lists.
  int SetCurSel(int nSelect) { return (int)::SendMessageA(m_hWnd, LB_SETCURSEL, (WPARAM)nSelect, 0); }
  // For multiple-selection lists. The flag goes in wParam and the index in lParam, the reverse of
  // the other item messages; index -1 applies to all items.
  int SetSel(int nIndex, BOOL bSelect = TRUE) {
    return (int)::SendMessageA(m_hWnd, LB_SETSEL, bSelect, (LPARAM)nIndex);
  }
  int GetCaretIndex() const { return (int)::SendMessageA(m_hWnd, LB_GETCARETINDEX, 0, 0); }
  int SetCaretIndex(int nIndex, BOOL bScroll = TRUE) {
    return (int)::SendMessageA(m_hWnd, LB_SETCARETINDEX, (WPARAM)nIndex, bScroll);
  }
  int GetSelCount() const { return (int)::SendMessageA(m_hWnd, LB_GETSELCOUNT, 0, 0); }
  // rgIndex needs room for nMaxItems integers; GetSelCount tells how many are selected.
  int GetSelItems(int nMaxItems, LPINT rgIndex) const {
    return (int)::SendMessageA(m_hWnd, LB_GETSELITEMS, (WPARAM)nMaxItems, (LPARAM)rgIndex);
  }
  int SelItemRange(BOOL bSelect, int nFirstItem, int nLastItem);
  void SetAnchorIndex(int nIndex) { ::SendMessageA(m_hWnd, LB_SETANCHORINDEX, (WPARAM)nIndex, 0); }
  int GetAnchorIndex() const { return (int)::SendMessageA(m_hWnd, LB_GETANCHORINDEX, 0, 0); }
  int GetItemHeight(int nIndex) const { return (int)::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, (WPARAM)nIndex, 0); }
  // The height travels in the low 16 bits. Unless the list has variable row heights, nIndex should
  // be 0 and the height holds for all rows.
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return (int)::SendMessageA(m_hWnd, LB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELONG(cyItemHeight, 0));
  }
  // Returns the index the item really got, which in a sorted list need not be the last. Keep that
  // value instead of assuming GetCount() - 1.
  int AddString(LPCSTR lpszItem) { return (int)::SendMessageA(m_hWnd, LB_ADDSTRING, 0, (LPARAM)lpszItem); }
  // Later items move down by one, so delete several from the highest index to the lowest.
  int DeleteString(UINT nIndex) { return (int)::SendMessageA(m_hWnd, LB_DELETESTRING, nIndex, 0); }
  // Places the item at nIndex even in a sorted list; -1 appends it.
  int InsertString(int nIndex, LPCSTR lpszItem) {
    return (int)::SendMessageA(m_hWnd, LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem);
  }
  void ResetContent() { ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0); }
  // Matches a prefix, starting after nStartAfter and wrapping round to the top; -1 searches from
  // the first item.
  int FindString(int nStartAfter, LPCSTR lpszItem) const {
    return (int)::SendMessageA(m_hWnd, LB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
  }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return (int)::SendMessageA(m_hWnd, LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
  }
  int SelectString(int nStartAfter, LPCSTR lpszItem) {
    return (int)::SendMessageA(m_hWnd, LB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszItem);
  }
  // Only reserves memory ahead of a large fill; no items are added.
  int InitStorage(int nItems, UINT nBytes) {
    return (int)::SendMessageA(m_hWnd, LB_INITSTORAGE, (WPARAM)nItems, (LPARAM)nBytes);
  }

  // Owner-drawn lists: drawing, measuring (LBS_OWNERDRAWVARIABLE: each item; fixed: once),
  // ordering of LBS_SORT lists without strings, and removal of items.
  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  // Returns a negative, zero or positive value as item 1 sorts before, with or after item 2.
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  // The place for a derived class to release what its item data points to.
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  using CWnd::Create;
};

// ---- CCheckListBox ----------------------------------------------------------------------------------
// A list box (owner-drawn, with strings) whose items carry a check box. A click on the box or
// the space bar changes the check (by the check style) and tells the parent CLBN_CHKCHANGE.
#define CLBN_CHKCHANGE 40

// Checks live in m_checks and not in the item data, which stays free for the caller. The records
// follow the items only through WindowProc, so a derived class that overrides it must pass the
// list messages on.
class CCheckListBox : public CListBox {
  DECLARE_DYNAMIC(CCheckListBox)
 public:
  CCheckListBox() = default;
  // dwStyle must have LBS_OWNERDRAWFIXED or LBS_OWNERDRAWVARIABLE; LBS_HASSTRINGS is added.
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  // Affects only how later toggles step; checks already set keep their values and nothing is
  // redrawn.
  void SetCheckStyle(UINT nStyle) { m_nStyle = nStyle; }
  UINT GetCheckStyle() const { return m_nStyle; }
  // Stores nCheck as given: 1 draws a tick, 2 the third state, and other values an empty box. An
  // index without a record is ignored.
  void SetCheck(int nIndex, int nCheck);
  int GetCheck(int nIndex) const;
  // Bars the user from toggling the item and greys it; SetCheck still works on it.
  void Enable(int nIndex, BOOL bEnabled = TRUE);
  BOOL IsEnabled(int nIndex) const;
  // Width of the check-box column.
  int CheckAreaWidth() const;

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;
  // Updates the check records on add, insert, delete and reset, and handles clicks in the box
  // column and the space bar.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  // Draws the check box of an item (its rectangle rcItem) with the check state; an inactive
  // box is drawn greyed.
  void DrawCheckBox(HDC hDC, const RECT& rcItem, int nCheck, BOOL bActive) const;

 private:
  // The defaults are what a newly added item starts with: unchecked and enabled.
  struct CheckData {
    int check = 0;
    BOOL enabled = TRUE;
  };
  UINT m_nStyle = BS_AUTOCHECKBOX;
  std::vector<CheckData> m_checks;  // per item, in item order
  // The user's route to a new check: skips disabled items, steps by the style, then notifies the
  // parent.
  void Toggle(int nIndex);
};

// ---- CComboBox ------------------------------------------------------------------------------------------
class CComboBox : public CWnd {
  DECLARE_DYNAMIC(CComboBox)
 public:
  CComboBox() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetCount() const { return (int)::SendMessageA(m_hWnd, CB_GETCOUNT, 0, 0); }
  int GetCurSel() const { return (int)::SendMessageA(m_hWnd, CB_GETCURSEL, 0, 0); }
  int SetCurSel(int nSelect) { return (int)::SendMessageA(m_hWnd, CB_SETCURSEL, (WPARAM)nSelect, 0); }
  DWORD GetEditSel() const { return (DWORD)::SendMessageA(m_hWnd, CB_GETEDITSEL, 0, 0); }
  BOOL LimitText(int nMaxChars) { return (BOOL)::SendMessageA(m_hWnd, CB_LIMITTEXT, (WPARAM)nMaxChars, 0); }
  // Each end is cut to 16 bits, so -1 is sent as 0xFFFF; (0, -1) selects the whole edit text.
  BOOL SetEditSel(int nStartChar, int nEndChar) {
    return (BOOL)::SendMessageA(m_hWnd, CB_SETEDITSEL, 0, MAKELONG(nStartChar, nEndChar));
  }
  DWORD_PTR GetItemData(int nIndex) const { return (DWORD_PTR)::SendMessageA(m_hWnd, CB_GETITEMDATA, (WPARAM)nIndex, 0); }
  int SetItemData(int nIndex, DWORD_PTR dwItemData) {
    return (int)::SendMessageA(m_hWnd, CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
  }
  void* GetItemDataPtr(int nIndex) const { return (void*)GetItemData(nIndex); }
  int SetItemDataPtr(int nIndex, void* pData) { return SetItemData(nIndex, (DWORD_PTR)pData); }
  // The caller supplies room for GetLBTextLen(nIndex) characters and a NUL; the CString overload
  // sizes its own buffer.
  int GetLBText(int nIndex, LPSTR lpszText) const {
    return (int)::SendMessageA(m_hWnd, CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)lpszText);
  }
  void GetLBText(int nIndex, CString& rString) const;
  int GetLBTextLen(int nIndex) const { return (int)::SendMessageA(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)nIndex, 0); }
  // Index -1 means the selection field; the list's rows use 0 unless their heights vary.
  int SetItemHeight(int nIndex, UINT cyItemHeight) {
    return (int)::SendMessageA(m_hWnd, CB_SETITEMHEIGHT, (WPARAM)nIndex, (LPARAM)cyItemHeight);
  }
  int GetItemHeight(int nIndex) const { return (int)::SendMessageA(m_hWnd, CB_GETITEMHEIGHT, (WPARAM)nIndex, 0); }
  int FindStringExact(int nIndexStart, LPCSTR lpszFind) const {
    return (int)::SendMessageA(m_hWnd, CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
  }
  int SetExtendedUI(BOOL bExtended = TRUE) { return (int)::SendMessageA(m_hWnd, CB_SETEXTENDEDUI, bExtended, 0); }
  BOOL GetExtendedUI() const { return (BOOL)::SendMessageA(m_hWnd, CB_GETEXTENDEDUI, 0, 0); }
  // The rectangle is in screen coordinates, so convert it before using it within the parent.
  void GetDroppedControlRect(LPRECT lprect) const {
    ::SendMessageA(m_hWnd, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)lprect);
  }
  BOOL GetDroppedState() const { return (BOOL)::SendMessageA(m_hWnd, CB_GETDROPPEDSTATE, 0, 0); }
  void ShowDropDown(BOOL bShowIt = TRUE) { ::SendMessageA(m_hWnd, CB_SHOWDROPDOWN, bShowIt, 0); }
  int GetDroppedWidth() const { return (int)::SendMessageA(m_hWnd, CB_GETDROPPEDWIDTH, 0, 0); }
  int SetDroppedWidth(UINT nWidth) { return (int)::SendMessageA(m_hWnd, CB_SETDROPPEDWIDTH, nWidth, 0); }
  int GetTopIndex() const { return (int)::SendMessageA(m_hWnd, CB_GETTOPINDEX, 0, 0); }
  int SetTopIndex(int nIndex) { return (int)::SendMessageA(m_hWnd, CB_SETTOPINDEX, (WPARAM)nIndex, 0); }
  UINT GetHorizontalExtent() const { return (UINT)::SendMessageA(m_hWnd, CB_GETHORIZONTALEXTENT, 0, 0); }
  void SetHorizontalExtent(UINT nExtent) { ::SendMessageA(m_hWnd, CB_SETHORIZONTALEXTENT, nExtent, 0); }
  // The caller sets pcbi->cbSize first. The leading :: is needed, since the plain name would find
  // this member and not the system function.
  BOOL GetComboBoxInfo(PCOMBOBOXINFO pcbi) const { return ::GetComboBoxInfo(m_hWnd, pcbi); }
  int AddString(LPCSTR lpszString) { return (int)::SendMessageA(m_hWnd, CB_ADDSTRING, 0, (LPARAM)lpszString); }
  int DeleteString(UINT nIndex) { return (int)::SendMessageA(m_hWnd, CB_DELETESTRING, nIndex, 0); }
  int InsertString(int nIndex, LPCSTR lpszString) {
    return (int)::SendMessageA(m_hWnd, CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
  }
  void ResetContent() { ::SendMessageA(m_hWnd, CB_RESETCONTENT, 0, 0); }
  int FindString(int nStartAfter, LPCSTR lpszString) const {
    return (int)::SendMessageA(m_hWnd, CB_FINDSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
  }
  int SelectString(int nStartAfter, LPCSTR lpszString) {
    return (int)::SendMessageA(m_hWnd, CB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
  }
  // The clipboard members act on the edit field, so they do nothing useful for a drop-down list,
  // which has none.
  void Clear() { ::SendMessageA(m_hWnd, WM_CLEAR, 0, 0); }
  void Copy() { ::SendMessageA(m_hWnd, WM_COPY, 0, 0); }
  void Cut() { ::SendMessageA(m_hWnd, WM_CUT, 0, 0); }
  void Paste() { ::SendMessageA(m_hWnd, WM_PASTE, 0, 0); }

  virtual void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  virtual void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  virtual int CompareItem(LPCOMPAREITEMSTRUCT lpCompareItemStruct);
  virtual void DeleteItem(LPDELETEITEMSTRUCT lpDeleteItemStruct);
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};

// ---- CScrollBar -----------------------------------------------------------------------------------------
class CScrollBar : public CWnd {
  DECLARE_DYNAMIC(CScrollBar)
 public:
  CScrollBar() = default;
  BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

  int GetScrollPos() const { return (int)::SendMessageA(m_hWnd, SBM_GETPOS, 0, 0); }
  int SetScrollPos(int nPos, BOOL bRedraw = TRUE) { return (int)::SendMessageA(m_hWnd, SBM_SETPOS, (WPARAM)nPos, bRedraw); }
  void GetScrollRange(LPINT lpMinPos, LPINT lpMaxPos) const {
    ::SendMessageA(m_hWnd, SBM_GETRANGE, (WPARAM)lpMinPos, (LPARAM)lpMaxPos);
  }
  // The redraw choice selects the message, because both parameters are taken by the range.
  void SetScrollRange(int nMinPos, int nMaxPos, BOOL bRedraw = TRUE) {
    ::SendMessageA(m_hWnd, bRedraw ? SBM_SETRANGEREDRAW : SBM_SETRANGE, (WPARAM)nMinPos, (LPARAM)nMaxPos);
  }
  // Shows or hides the whole control window, since the bar is a window of its own.
  void ShowScrollBar(BOOL bShow = TRUE) { ::ShowWindow(m_hWnd, bShow ? SW_SHOW : SW_HIDE); }
  // The flags name the arrows to disable; the default, ESB_ENABLE_BOTH, disables none.
  BOOL EnableScrollBar(UINT nArrowFlags = ESB_ENABLE_BOTH) {
    return (BOOL)::SendMessageA(m_hWnd, SBM_ENABLE_ARROWS, nArrowFlags, 0);
  }
  // The caller chooses the fields with fMask; cbSize is filled in. The result is TRUE in each case
  // and says nothing about the control's answer.
  BOOL SetScrollInfo(LPSCROLLINFO lpScrollInfo, BOOL bRedraw = TRUE);
  // Overwrites cbSize and fMask in the caller's structure, so what to fetch is chosen by nMask
  // alone.
  BOOL GetScrollInfo(LPSCROLLINFO lpScrollInfo, UINT nMask = SIF_ALL);
  // Lower than the range's maximum when a page larger than 1 is set.
  int GetScrollLimit();

 protected:
  // The base's creation overloads stay visible to the classes built on this one (its own
  // hide them from everyone else).
  using CWnd::Create;
};
