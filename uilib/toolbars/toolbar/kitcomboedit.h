// CKitComboEdit: the edit control over the box of an editable toolbar combo box button. Enter
// posts the button's command, the list keys work while the list is dropped, typing keeps the
// button (and every button of its command) up to date, and the box looks hot while the edit is
// hovered or focused.
#pragma once

#include "platform/controls/ctlwrap.h"

class CKitToolbarComboBoxButton;

class CKitComboEdit : public CEdit {
  DECLARE_DYNAMIC(CKitComboEdit)
 public:
  explicit CKitComboEdit(CKitToolbarComboBoxButton& combo) : m_combo(combo) {}

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  CKitToolbarComboBoxButton& m_combo;
  BOOL m_bTracked = FALSE;
};
