// CKitOutlookPageAnimation: the steps of the Outlook window's page-switch animation. The page
// buttons between the old and the new page slide by a fixed step across the old page's place,
// the old page shrinking in front of them, until they stand where the new layout puts them; each
// step uncovers a strip behind the buttons that is filled with the bar face. Geometry only: the
// window applies and draws the steps.
#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/core/types.h"

class CKitOutlookPageAnimation {
 public:
  // Pixels per step, and the pause after each.
  static constexpr int kStep = 30;
  static constexpr DWORD kStepPauseMs = 10;

  struct Step {
    CRect rectOldPage;            // the old page window after the step
    std::vector<CRect> buttons;   // the moving page buttons after the step
    CRect rectUncovered;          // the strip the step left behind the buttons
  };

  // rectOldPage: the old page window; buttons: the page buttons between the two pages, in
  // order; bDown: the new page lies above the old one (the buttons move down, the old page
  // shrinks from its top), else below it (the buttons move up, the page shrinks from its bottom).
  CKitOutlookPageAnimation(const CRect& rectOldPage, std::vector<CRect> buttons, BOOL bDown);

  // The old page's height in whole steps.
  int GetStepCount() const;
  // The place of everything after step n (1 to the step count).
  Step GetStep(int n) const;
  BOOL IsDown() const { return m_bDown; }

 private:
  CRect m_rectOldPage;
  std::vector<CRect> m_buttons;
  BOOL m_bDown;
};
