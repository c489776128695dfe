// The document-level commands: the page setup, the column layout of the body, the page-number
// field of headers and footers, the slide-show switching of pages, and the printer set-up the
// view asks for before printing. (The table of contents is in engine/contents.cpp.)
#include <algorithm>

#include "engine/dialoghooks.h"
#include "engine/inserttables.h"
#include "engine/macropagesetup.h"
#include "engine/ownerwnd.h"
#include "engine/pelmora.h"
#include "engine/undo.h"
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

void CPelmora::OnPageSetup() {
  tagPageSetup old;
  GetPageSetup(old);
  tagPageSetup chosen;
  if (!m_pageSetup.RunPageSetupDialog(m_view.GetOwner(), chosen)) return;
  PushUndoRecord(new CMacroPageSetup(this, chosen, old));
  SetPageSetup(&chosen);
  CWaitCursor wait;
  LayoutLines(-1000000, -1);
  RecalcLayout();
  if (!ScrollToCaret()) RedrawOwner(this, FALSE);
  SetModifiedFlag(1);
}

// ---- Columns ----

void CPelmora::OnColumns() {
  if (m_caret.GetCurArea() != nullptr && m_caret.GetCurArea() != this) return;
  if (GetSelection().GetSelected() != nullptr) return;
  const CColumnAreaInfo* pCurrent = GetColumnInfo(LineFromPosition(std::max<int>(0, m_nCaret)));
  tagColumnsValues values;
  if (pCurrent != nullptr) values.layout.CopyFrom(*pCurrent);
  values.nColumns = pCurrent != nullptr ? std::max(1, pCurrent->GetColumnCount()) : 1;
  if (!GetEngineDialogs()->RunColumnsDialog(this, values)) return;
  const CColumnAreaInfo* pLayout = values.nColumns > 1 ? &values.layout : nullptr;
  int nMode = COLUMNS_CARET_SECTION;
  if (GetTyping().GetEditAnchor() >= 0 && GetTyping().GetEditAnchor() != m_nCaret)
    nMode = COLUMNS_SELECTION;
  else if (values.nAction != 0)
    nMode = COLUMNS_NEW_SECTION;
  // One column for a section of one column already: nothing to do.
  if (nMode == COLUMNS_CARET_SECTION && pLayout == nullptr && (pCurrent == nullptr || pCurrent->GetColumnCount() <= 1))
    return;
  ApplyColumns(nMode, pLayout);
  UpdateCaret();
}

// ---- Page numbers ----

void CPelmora::OnInsertPageNumber() {
  // Only a header or footer box shows the page it stands on.
  BOOL bInBox = FALSE;
  for (CDrawObject* p = m_caret.GetCurArea() != nullptr ? m_caret.GetCurArea()->m_pParent : nullptr;
       p != nullptr && !bInBox; p = p->m_pParent)
    bInBox = p->GetObjectType() == ObjectTypeId::Geometry_HeaderFooterBox;
  if (!bInBox) {
    AfxMessageBox("只能在页眉页脚框中加入页码", MB_OK);
    return;
  }
  auto* pField = dynamic_cast<CPagenoInterfacialExpressionObject*>(CreateObjectByTypeId(PAGENO_FIELD_TYPE_ID));
  if (pField == nullptr) return;
  pField->m_pParent = m_caret.GetCurArea();
  pField->m_nFont = GetTyping().GetTypingFont();
  if (!GetEngineDialogs()->RunPageNumberDialog(this, pField)) {
    delete pField;
    return;
  }
  // Measured before it is placed, so that its line is laid out with its width.
  pField->Remeasure();
  if (!::InsertObjectAtCaret(this, pField)) delete pField;
}

// ---- Stroke orders ----

void CPelmora::ShowStrokeOrderDialog() { GetEngineDialogs()->RunStrokeOrderDialog(m_view.GetOwner(), CString("啊")); }

// ---- Slide transitions ----

void CPelmora::OnSlideTransition() {
  const int nPage = GetPageOfLine(LineFromPosition(std::max<int>(0, m_nCaret)));
  const tagSlidePageInfo page = GetSlideSetting(nPage);
  const BOOL bDefaultPage = page.nMode == SLIDE_ADVANCE_DEFAULT;
  tagSlideSwitchValues values;
  values.bUseDefault = bDefaultPage;
  values.bOnClick = (bDefaultPage ? m_pageSetup.GetSlideMode() : page.nMode) == SLIDE_ADVANCE_ON_CLICK;
  const int nSeconds = bDefaultPage ? m_pageSetup.GetSlideSeconds() : page.nDelay;
  values.bEvery = nSeconds != 0;
  values.nSeconds = (short)nSeconds;
  if (!GetEngineDialogs()->RunSlideSwitchDialog(m_view.GetOwner(), values)) return;
  const BYTE nSeconds8 = (BYTE)std::max(0, std::min<int>(values.nSeconds, 255));
  tagSlidePageInfo info;
  info.nMode =
      values.bUseDefault ? SLIDE_ADVANCE_DEFAULT : (values.bOnClick ? SLIDE_ADVANCE_ON_CLICK : SLIDE_ADVANCE_NO_CLICK);
  info.nDelay = !values.bUseDefault && values.bEvery ? nSeconds8 : 0;
  if (values.nApplyTo == SLIDE_APPLY_TO_PAGE) {
    SetSlideSetting(nPage, info);
  } else if (values.nApplyTo == SLIDE_APPLY_TO_DEFAULT) {
    m_pageSetup.SetSlideMode(values.bOnClick ? SLIDE_ADVANCE_ON_CLICK : SLIDE_ADVANCE_NO_CLICK);
    m_pageSetup.SetSlideSeconds(values.bEvery ? nSeconds8 : 0);
  } else {
    for (int i = 0; i < GetPageCount(); ++i) SetSlideSetting(i, info);
  }
  SetModifiedFlag(1);
}

// ---- Printing ----

BOOL CPelmora::PreparePrinterDC(CPrintInfo* pInfo) { return m_pageSetup.PreparePrinterDC(pInfo); }
