// The text box of a ribbon edit box: a single-line rich edit in plain-text mode, a child of the
// window that shows its item. It tells the item when it gets and loses the focus (losing it
// commits the text and posts the item's command), keeps the item's text in step with what is
// typed, and filters its keys before they are dispatched: the clipboard keys, Tab (the panel
// moves its keyboard focus), Enter (commit and post), Escape (back to the text the box had when
// it got the focus). A left-aligned box paints itself through the look; the mouse over it
// highlights its item on the ribbon.
#pragma once

#include "platform/controls/cmnwrap.h"
#include "platform/core/cstring.h"

class CDC;
class CKitRibbonEdit;

class CKitRibbonEditCtrl : public CRichEditCtrl {
  DECLARE_DYNAMIC(CKitRibbonEditCtrl)

 public:
  explicit CKitRibbonEditCtrl(CKitRibbonEdit& edit);

  BOOL PreTranslateMessage(MSG* pMsg) override;

  CKitRibbonEdit& GetOwnerRibbonEdit() const { return m_edit; }
  // The mouse is over the box (or its item is highlighted on the ribbon).
  BOOL IsHover() const { return m_bIsHighlighted; }
  void SetHover(BOOL bHover) { m_bIsHighlighted = bHover; }
  BOOL IsInContextMenu() const { return m_bIsContextMenu; }
  // The text the box had when it last got or lost the focus.
  const CString& GetSavedText() const { return m_strOldText; }

 protected:
  // The box's face, its text and the selection drawn into pDC, for a left-aligned box.
  void DrawBox(CDC* pDC);
  // Enter, Escape and the others of the key filter; TRUE when the key was used.
  BOOL OnFilterKey(MSG* pMsg);

  afx_msg void OnSetFocus(CWnd* pOldWnd);
  afx_msg void OnKillFocus(CWnd* pNewWnd);
  afx_msg void OnPaint();
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
  afx_msg void OnMouseLeave();
  afx_msg void OnChange();
  DECLARE_MESSAGE_MAP()

  // Fields in declaration order.
  CKitRibbonEdit& m_edit;
  BOOL m_bTracked = FALSE;
  BOOL m_bIsHighlighted = FALSE;
  BOOL m_bIsContextMenu = FALSE;
  CString m_strOldText;
};
