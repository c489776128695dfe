// Owner-draw reflection shared by the control wrappers: the parent hands WM_DRAWITEM (and,
// for list and combo boxes, WM_MEASUREITEM / WM_COMPAREITEM / WM_DELETEITEM) back to the
// control; the message map's reflected entries answer first, then the wrapper's virtual
// member. Not for code outside the controls library.
#pragma once

#include "platform/app/wnd.h"

namespace afxreflect {

// Reflection for a wrapper that draws its items itself but measures, compares and deletes
// nothing: only WM_DRAWITEM reaches DrawItem.
template <class W>
BOOL DrawItemOnly(W* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != WM_DRAWITEM) return w->CWnd::OnChildNotify(message, wParam, lParam, pResult);
  if (w->CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  w->DrawItem((LPDRAWITEMSTRUCT)lParam);
  if (pResult) *pResult = TRUE;
  return TRUE;
}

// Reflection for a wrapper with all four owner-draw members (list and combo boxes).
template <class W>
BOOL AllOwnerDraw(W* w, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_COMPAREITEM:
    case WM_DELETEITEM:
      break;
    default:
      return w->CWnd::OnChildNotify(message, wParam, lParam, pResult);
  }
  if (w->CWnd::OnChildNotify(message, wParam, lParam, pResult)) return TRUE;
  LRESULT result = TRUE;
  switch (message) {
    case WM_DRAWITEM:
      w->DrawItem((LPDRAWITEMSTRUCT)lParam);
      break;
    case WM_MEASUREITEM:
      w->MeasureItem((LPMEASUREITEMSTRUCT)lParam);
      break;
    case WM_COMPAREITEM:
      result = (LRESULT)w->CompareItem((LPCOMPAREITEMSTRUCT)lParam);
      break;
    case WM_DELETEITEM:
      w->DeleteItem((LPDELETEITEMSTRUCT)lParam);
      break;
  }
  if (pResult) *pResult = result;
  return TRUE;
}

}  // namespace afxreflect
