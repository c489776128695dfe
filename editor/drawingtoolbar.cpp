/*
 * Keeps the construction buttons behind the toolbar's fixed ones in step with the current
 * selection. UpdateDrawingToolBar finds the active view's engine and hands it to
 * RebuildDrawingToolbarButtons, which compares the selection with the remembered object, engine
 * and serial, removes an outdated tail and adds buttons to a bar that has none. The remembered
 * values are globals shared by all calls, so the rebuild serves one toolbar at a time.
 */
#include "editor/drawingtoolbar.h"

#include "editor/pelmoraprogview.h"
#include "engine/inserttables.h"
#include "engine/pelmora.h"
#include "objects/shapes/constructiontable.h"
#include "platform/app/frame.h"
#include "platform/app/winapp.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// The rebuild walks this table from front to back, so moving an entry moves its button.
const WORD g_ConstructionCommands[CONSTRUCTION_COMMAND_COUNT] = {
    40101, 40102, 40103, 40104, 40105, 40116, 40106, 40107, 40108, 40109, 40110, 40141, 40112, 40140, 40111,
    40142, 40114, 40143, 40115, 40117, 40113, 40130, 40131, 40132, 40133, 40134, 41114, 40136, 40201, 40202,
    40203, 40204, 40205, 40206, 40207, 40208, 40209, 40210, 40301, 40302, 40303, 40304, 40308, 40309, 40305,
    40306, 40312, 40313, 40307, 40310, 40311, 40401, 40402, 40403, 40404, 40410, 40411, 40412, 40406, 40407,
    40660, 40502, 40503, 40504, 40505, 40506, 40507, 40508, 40509, 40510, 40511, 40512, 40513, 40514, 40515,
    40516, 40517, 40518, 40520, 40519, 40123, 40124, 40125, 40126, 40127, 40128,
};

CKitToolBar* g_pDrawingToolBar = nullptr;
// Used here for comparison alone and never dereferenced, since the object may have been freed
// since.
CDrawObject* g_pLastSelectedObject = nullptr;

namespace {

// The engine and serial of the selection the tail was last built for: an object at a freed
// object's address, or a new engine's selection, is a new selection.
const CPelmora* g_pLastEngine = nullptr;
unsigned long g_nLastSelectionSerial = 0;

// Called after the number of buttons has changed, because a new layout of the frame on every
// update would be wasteful.
void ResizeBar(CKitToolBar* pToolBar) {
  pToolBar->AdjustSize();
  if (CFrameWnd* pFrame = pToolBar->GetTopLevelFrame()) pFrame->RecalcLayout();
}

}  // namespace

void RebuildDrawingToolbarButtons(CPelmora* pEngine, CKitToolBar* pToolBar, int nFixed) {
  if (pToolBar == nullptr) return;
  const int nCount = pToolBar->GetCount();
  BOOL bChanged = FALSE;
  CDrawObject* pSelected = pEngine != nullptr ? pEngine->GetSelection().GetSelected() : nullptr;
  const BOOL bSameSelection = pSelected != nullptr && pSelected == g_pLastSelectedObject && pEngine == g_pLastEngine &&
                              pEngine->GetSelection().GetSerial() == g_nLastSelectionSerial;
  if (!bSameSelection) {
    // Going backwards keeps the indices of the buttons still to be removed valid.
    for (int i = nCount - 1; i >= nFixed; --i) pToolBar->RemoveButton(i);
    bChanged = nCount - 1 >= nFixed;
  }
  if (pEngine != nullptr) {
    g_pLastSelectedObject = pSelected;
    g_pLastEngine = pEngine;
    g_nLastSelectionSerial = pEngine->GetSelection().GetSerial();
    // nCount dates from before the removal, so a call that cuts off an old tail adds no new one;
    // the next call finds just the fixed buttons and does. This also restores a tail trimmed while
    // the selection stayed the same.
    if (pSelected != nullptr && nCount == nFixed) {
      for (WORD nCommand : g_ConstructionCommands) {
        const LONG nType = GetConstructionType(pEngine, nCommand);
        if (nType == 0) continue;
        // A multiple selection is tested as a whole, in preference to the single selected object.
        CDrawObject* pTarget = pEngine->GetSelection().GetMultiSelection() != nullptr
                                   ? pEngine->GetSelection().GetMultiSelection()
                                   : pSelected;
        signed char nFlag = 0;
        if (CheckConstructionSelection(nType, pTarget, &nFlag) == 0) continue;
        // The separator waits for the first construction that applies, so a selection with none
        // gets no stray separator. Three matches after 25 fixed buttons make 29.
        if (pToolBar->GetCount() == nFixed) pToolBar->InsertSeparator();
        pToolBar->InsertButton(CKitToolbarButton(nCommand, CKitToolBar::GetDefaultImage(nCommand), nullptr, FALSE));
        bChanged = TRUE;
      }
    }
  } else {
    g_pLastSelectedObject = nullptr;
    g_pLastEngine = nullptr;
  }
  if (bChanged) ResizeBar(pToolBar);
}

// Without an MDI main frame, an active child or a view of the right class the engine stays null,
// which removes the tail.
void UpdateDrawingToolBar() {
  CPelmora* pEngine = nullptr;
  auto* pFrame = DYNAMIC_DOWNCAST(CMDIFrameWnd, AfxGetMainWnd());
  if (pFrame != nullptr) {
    if (CFrameWnd* pChild = pFrame->MDIGetActive()) {
      if (auto* pView = DYNAMIC_DOWNCAST(CPelmoraProgView, pChild->GetActiveView())) pEngine = pView->GetEngine();
    }
  }
  RebuildDrawingToolbarButtons(pEngine, g_pDrawingToolBar, DRAWING_TOOLBAR_FIXED_BUTTONS);
}

// Leaves the remembered selection alone; the next rebuild adds the tail again because it sees the
// fixed buttons only.
void TrimDrawingToolBar() {
  if (g_pDrawingToolBar == nullptr) return;
  const int n = g_pDrawingToolBar->GetCount() - 1;
  if (n < DRAWING_TOOLBAR_FIXED_BUTTONS) return;
  for (int i = n; i >= DRAWING_TOOLBAR_FIXED_BUTTONS; --i) g_pDrawingToolBar->RemoveButton(i);
  ResizeBar(g_pDrawingToolBar);
}
