/*
 * Works out the rectangles for each step of a page switch from the old page and the buttons
 * between the pages. Each step is computed from the starting places, not from the step before, so
 * GetStep changes nothing and needs no calling order.
 */
#include "uilib/outlook/kitoutlookpageanimation.h"

#include <cstdlib>

CKitOutlookPageAnimation::CKitOutlookPageAnimation(const CRect& rectOldPage, std::vector<CRect> buttons, BOOL bDown)
    : m_rectOldPage(rectOldPage), m_buttons(std::move(buttons)), m_bDown(bDown) {}

// Whole steps only: a height of 100 gives 3 steps, and the last 10 pixels are not animated.
int CKitOutlookPageAnimation::GetStepCount() const { return std::abs(m_rectOldPage.Height() / kStep); }

CKitOutlookPageAnimation::Step CKitOutlookPageAnimation::GetStep(int n) const {
  Step step;
  const int nMoved = kStep * n;
  const int dy = m_bDown ? nMoved : -nMoved;
  step.rectOldPage = m_rectOldPage;
  if (m_bDown)
    step.rectOldPage.top += nMoved;
  else
    step.rectOldPage.bottom -= nMoved;
  if (step.rectOldPage.bottom < step.rectOldPage.top) step.rectOldPage.bottom = step.rectOldPage.top;
  CRect rectBlock(0, 0, 0, 0);
  for (const CRect& rect : m_buttons) {
    CRect rectMoved = rect;
    rectMoved.OffsetRect(0, dy);
    step.buttons.push_back(rectMoved);
    // Spans from the first button's top to the last one's bottom, which relies on the buttons
    // being in order from top to bottom.
    rectBlock = rectBlock.IsRectEmpty() ? rect : CRect(rectBlock.left, rectBlock.top, rectBlock.right, rect.bottom);
  }
  // Without buttons between the pages the strip is the one the old page gave up.
  if (rectBlock.IsRectEmpty())
    rectBlock = m_bDown ? CRect(m_rectOldPage.left, m_rectOldPage.top, m_rectOldPage.right, m_rectOldPage.top)
                        : CRect(m_rectOldPage.left, m_rectOldPage.bottom, m_rectOldPage.right, m_rectOldPage.bottom);
  // The strip is one step high and trails the buttons: moving down from a block top of 200, step 2
  // uncovers 230 to 260.
  if (m_bDown)
    step.rectUncovered = CRect(rectBlock.left, rectBlock.top + nMoved - kStep, rectBlock.right, rectBlock.top + nMoved);
  else
    step.rectUncovered =
        CRect(rectBlock.left, rectBlock.bottom - nMoved, rectBlock.right, rectBlock.bottom - nMoved + kStep);
  return step;
}
