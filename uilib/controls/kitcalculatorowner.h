// CKitCalculatorOwner: what the library's popup calculator asks of the control that opened it.
// The calculator lives with the popup menus, above the controls; the library edit control
// derives from this interface so that the calculator can write its result back, pass on its
// extra commands and tell the control when it goes away, without the controls knowing the
// calculator's class.
#pragma once

#include "platform/app/wnd.h"

class CKitCalculatorOwner {
 public:
  virtual ~CKitCalculatorOwner() = default;

  // The owner's window (its text receives the result).
  virtual CWnd* GetCalculatorOwnerWnd() = 0;
  // The owner's text changed under the user's hand: tells the owner's parent.
  virtual void NotifyTextChanged() = 0;
  // An extra command key of the calculator was pressed (command 100, 101, ... in the order of
  // the extra commands); the result is already complete in the calculator's value.
  virtual void OnCalculatorCommand(double /*dValue*/, UINT /*uiCmd*/) {}
  // The calculator popup is being destroyed: the owner forgets it.
  virtual void OnCalculatorClosed() = 0;
};
