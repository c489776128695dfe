/*
 * Keeps the page setup from before and after a change as pairs of values and applies one side of
 * them. Remove takes the old side and Restore the new one, both through Apply, which lays the
 * document out again. Nothing is exchanged, so the record stays the same however often it is
 * replayed.
 */
#include "engine/macropagesetup.h"

#include "engine/ownerwnd.h"
#include "engine/enginewindowservices.h"
#include "engine/pelmorapagesetup.h"
#include "engine/undo_internal.h"
#include "engine/undoreplaycontext.h"
#include "platform/app/cmdtarget.h"

using namespace undo_detail;

IMPLEMENT_DYNAMIC(CMacroPageSetup, CMacroBase)

CMacroPageSetup::CMacroPageSetup(const tagPageSetup& newSetup, const tagPageSetup& oldSetup)
    : CMacroBase(nullptr, -1, MACRO_KIND_CHANGED, 1) {
  const LONG nNew[6] = {newSetup.nPageWidth, newSetup.nPageHeight, newSetup.nLeftMargin,
                        newSetup.nRightMargin, newSetup.nTopMargin, newSetup.nBottomMargin};
  const LONG nOld[6] = {oldSetup.nPageWidth, oldSetup.nPageHeight, oldSetup.nLeftMargin,
                        oldSetup.nRightMargin, oldSetup.nTopMargin, oldSetup.nBottomMargin};
  // The order of the rows here must match the order in which ApplyPageSetup reads them.
  for (int i = 0; i < 6; ++i) {
    m_nValues[i][0] = nNew[i];
    m_nValues[i][1] = nOld[i];
  }
  m_nFlags[0][0] = newSetup.bMirrorMargins;
  m_nFlags[0][1] = oldSetup.bMirrorMargins;
  m_nFlags[1][0] = newSetup.bLandscape;
  m_nFlags[1][1] = oldSetup.bLandscape;
  m_nFlags[2][0] = newSetup.nPaperCode;
  m_nFlags[2][1] = oldSetup.nPaperCode;
}

namespace {

// nWhich picks the column: 0 is the new setup, 1 the old one. A width changed from 100 to 200 is
// stored as {200, 100}, so 1 brings back 100.
void ApplyPageSetup(CUndoReplayContext& context, const LONG (&values)[6][2], const BYTE (&flags)[3][2], int nWhich) {
  tagPageSetup setup;
  setup.nPageWidth = values[0][nWhich];
  setup.nPageHeight = values[1][nWhich];
  setup.nLeftMargin = values[2][nWhich];
  setup.nRightMargin = values[3][nWhich];
  setup.nTopMargin = values[4][nWhich];
  setup.nBottomMargin = values[5][nWhich];
  setup.bMirrorMargins = flags[0][nWhich];
  setup.bLandscape = flags[1][nWhich];
  setup.nPaperCode = flags[2][nWhich];
  CMacroPageSetup::Apply(context, setup);
}

}  // namespace

// The order matters: the body is broken into lines under the new setup, then the window's layout
// follows from the result, and the caret is scrolled to last, when its place is final.
void CMacroPageSetup::Apply(CUndoReplayContext& context, const tagPageSetup& setup) {
  context.pageSetup.SetPageSetup(&setup);
  CWaitCursor wait;
  context.body.LayoutLines(LAYOUT_WHOLE_AREA, LAYOUT_UNTIL_STABLE);
  context.window.RecalcLayout();
  if (!context.window.ScrollToCaret()) RedrawOwner(context.view, FALSE);
}

void CMacroPageSetup::Remove(CUndoReplayContext& context) { ApplyPageSetup(context, m_nValues, m_nFlags, 1); }

void CMacroPageSetup::Restore(CUndoReplayContext& context) { ApplyPageSetup(context, m_nValues, m_nFlags, 0); }
