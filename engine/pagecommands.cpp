// The document-level commands: the page setup, the column layout of the body, the page-number
// field of headers and footers and the slide-show switching of pages (the page setup's).
// (The table of contents is in engine/contents.cpp.)
#include "engine/pagecommands.h"

#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/inserttables.h"
#include "engine/macropagesetup.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/pelmorapagesetup.h"
#include "engine/undo.h"
#include "engine/undoreplaycontext.h"
#include "model/columnarea.h"
#include "model/typetable.h"
#include "objects/table/expressionobject.h"
#include "platform/app/winapp.h"
#include "platform/core/globalmem.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/printer.h"
#include "resources/resource.h"

namespace {

// What the slide transition dialog's setting applies to.
enum : int { SLIDE_APPLY_TO_ALL = 0, SLIDE_APPLY_TO_DEFAULT = 1, SLIDE_APPLY_TO_PAGE = 2 };

}  // namespace

// ---- Page setup ----

void RunPageSetupCommand(CUndoReplayContext& context) {
  tagPageSetup old;
  context.pageSetup.GetPageSetup(old);
  tagPageSetup chosen;
  if (!context.pageSetup.RunPageSetupDialog(context.view.GetOwner(), chosen)) return;
  context.undo.Push(new CMacroPageSetup(chosen, old));
  CMacroPageSetup::Apply(context, chosen);
  context.window.SetModifiedFlag(1);
}

// ---- Columns ----

void RunColumnsCommand(CPelmora& engine) {
  if (engine.GetCaret().GetCurArea() != nullptr && engine.GetCaret().GetCurArea() != &engine) return;
  if (engine.GetSelection().GetSelected() != nullptr) return;
  const CColumnAreaInfo* pCurrent = engine.GetColumnInfo(engine.LineFromPosition(std::max<int>(0, engine.m_nCaret)));
  tagColumnsValues values;
  if (pCurrent != nullptr) values.layout.CopyFrom(*pCurrent);
  values.nColumns = pCurrent != nullptr ? std::max(1, pCurrent->GetColumnCount()) : 1;
  if (!GetEngineDialogs()->RunColumnsDialog(&engine, values)) return;
  const CColumnAreaInfo* pLayout = values.nColumns > 1 ? &values.layout : nullptr;
  int nMode = COLUMNS_CARET_SECTION;
  if (engine.GetTyping().GetEditAnchor() >= 0 && engine.GetTyping().GetEditAnchor() != engine.m_nCaret)
    nMode = COLUMNS_SELECTION;
  else if (values.nAction != 0)
    nMode = COLUMNS_NEW_SECTION;
  // One column for a section of one column already: nothing to do.
  if (nMode == COLUMNS_CARET_SECTION && pLayout == nullptr && (pCurrent == nullptr || pCurrent->GetColumnCount() <= 1))
    return;
  engine.ApplyColumns(nMode, pLayout);
  engine.UpdateCaret();
}

// ---- Page numbers ----

void InsertPageNumberField(CPelmora& engine) {
  // Only a header or footer box shows the page it stands on.
  BOOL bInBox = FALSE;
  const CPelmoraCaret& caret = engine.GetCaret();
  for (CDrawObject* p = caret.GetCurArea() != nullptr ? caret.GetCurArea()->m_pParent : nullptr;
       p != nullptr && !bInBox; p = p->m_pParent)
    bInBox = p->GetObjectType() == ObjectTypeId::Geometry_HeaderFooterBox;
  if (!bInBox) {
    AfxMessageBox("只能在页眉页脚框中加入页码", MB_OK);
    return;
  }
  auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(CreateObjectByTypeId(PAGENO_FIELD_TYPE_ID));
  if (pField == nullptr) return;
  pField->m_pParent = caret.GetCurArea();
  pField->m_nFont = engine.GetTyping().GetTypingFont();
  if (!GetEngineDialogs()->RunPageNumberDialog(&engine, pField)) {
    delete pField;
    return;
  }
  // Measured before it is placed, so that its line is laid out with its width.
  pField->Remeasure();
  if (!::InsertObjectAtCaret(&engine, pField)) delete pField;
}

// ---- Slide transitions ----

BOOL CPelmoraPageSetup::RunSlideTransitionDialog(CWnd* pOwner, CPagePaibanArea& body, int nPage) {
  const tagSlidePageInfo page = body.GetSlideSetting(nPage);
  const BOOL bDefaultPage = page.nMode == SLIDE_ADVANCE_DEFAULT;
  tagSlideSwitchValues values;
  values.bUseDefault = bDefaultPage;
  values.bOnClick = (bDefaultPage ? GetSlideMode() : page.nMode) == SLIDE_ADVANCE_ON_CLICK;
  const int nSeconds = bDefaultPage ? GetSlideSeconds() : page.nDelay;
  values.bEvery = nSeconds != 0;
  values.nSeconds = (short)nSeconds;
  if (!GetEngineDialogs()->RunSlideSwitchDialog(pOwner, values)) return FALSE;
  const BYTE nSeconds8 = (BYTE)std::max(0, std::min<int>(values.nSeconds, 255));
  tagSlidePageInfo info;
  info.nMode =
      values.bUseDefault ? SLIDE_ADVANCE_DEFAULT : (values.bOnClick ? SLIDE_ADVANCE_ON_CLICK : SLIDE_ADVANCE_NO_CLICK);
  info.nDelay = !values.bUseDefault && values.bEvery ? nSeconds8 : 0;
  if (values.nApplyTo == SLIDE_APPLY_TO_PAGE) {
    body.SetSlideSetting(nPage, info);
  } else if (values.nApplyTo == SLIDE_APPLY_TO_DEFAULT) {
    SetSlideMode(values.bOnClick ? SLIDE_ADVANCE_ON_CLICK : SLIDE_ADVANCE_NO_CLICK);
    SetSlideSeconds(values.bEvery ? nSeconds8 : 0);
  } else {
    for (int i = 0; i < body.GetPageCount(); ++i) body.SetSlideSetting(i, info);
  }
  return TRUE;
}
