// CKitToolBarTooltips: a toolbar's tooltips. It registers a tool per button with the bar's
// tooltip control (tool id: the button's index + 1) and drops the ones it registered before,
// and it makes the text a button shows: the bar's own answer (OnUserToolTip), else a user
// tool's label, the tooltip part of the command's string or the button's label, with the
// command's shortcut key when the options ask for it. The bar makes and destroys the control.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitToolBar;
struct tagNMHDR;

class CKitToolBarTooltips {
 public:
  explicit CKitToolBarTooltips(CKitToolBar& bar) : m_bar(bar) {}
  CKitToolBarTooltips(const CKitToolBarTooltips&) = delete;
  CKitToolBarTooltips& operator=(const CKitToolBarTooltips&) = delete;

  // The bar made or destroyed its control: no tool of this bar is registered with it.
  void Forget() { m_nCount = 0; }
  // The tools of the buttons as they are now placed.
  void Update();
  // The tooltip text for the button under the point (empty: none) and the button's index (-1:
  // no text).
  int GetText(CPoint point, CString& strText) const;
  // TTN_NEEDTEXT of the bar's control: the text the bar's tool hit test gives under the cursor
  // (a popup menu's item bar asks its items); FALSE when there is none, tooltips are off or a
  // menu of the bar is open.
  LRESULT OnNeedText(tagNMHDR* pNMH);

 private:
  CKitToolBar& m_bar;
  // Tool ids 1 .. m_nCount were registered by the last update.
  int m_nCount = 0;
};
