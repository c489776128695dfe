// The command-update object through which the framework's update handlers set the state of a
// ribbon item: the item's OnUpdateCmdUI points it at the item for one routing pass.
#pragma once

#include "platform/app/cmdtarget.h"

class CKitBaseRibbonElement;

class CKitRibbonCmdUI : public CCmdUI {
 public:
  CKitRibbonCmdUI() = default;

  // Each changes the item only when the state differs, and then repaints the item at once.
  void Enable(BOOL bOn = TRUE) override;
  void SetCheck(int nCheck = 1) override;
  void SetRadio(BOOL bOn = TRUE) override;
  void SetText(LPCSTR lpszText) override;

  // The item being updated; null while idle.
  CKitBaseRibbonElement* m_pUpdated = nullptr;

 private:
  void RepaintItem();
};
