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

BOOL SameSetup(const tagPageSetup& a, const tagPageSetup& b) {
  return a.nPageWidth == b.nPageWidth && a.nPageHeight == b.nPageHeight && a.nLeftMargin == b.nLeftMargin &&
         a.nRightMargin == b.nRightMargin && a.nTopMargin == b.nTopMargin && a.nBottomMargin == b.nBottomMargin &&
         a.bMirrorMargins == b.bMirrorMargins && a.bLandscape == b.bLandscape && a.nPaperCode == b.nPaperCode;
}

}  // namespace

// ---- Page setup ----

void CPelmora::OnPageSetup() {
  tagPageSetup old;
  GetPageSetup(old);
  // The dialog shows the paper upright: a landscape page's width is the paper's height.
  tagPageSetupValues values;
  values.bMirrorMargins = old.bMirrorMargins != 0;
  values.nPaperCode = old.nPaperCode;
  values.bLandscape = old.bLandscape != 0;
  values.nTopMargin = old.nTopMargin;
  values.nBottomMargin = old.nBottomMargin;
  values.nLeftMargin = old.nLeftMargin;
  values.nRightMargin = old.nRightMargin;
  values.nWidth = old.bLandscape ? old.nPageHeight : old.nPageWidth;
  values.nHeight = old.bLandscape ? old.nPageWidth : old.nPageHeight;
  if (!GetEngineDialogs()->RunPageSetupDialog(m_view.GetOwner(), values)) return;
  tagPageSetup chosen;
  chosen.bMirrorMargins = values.bMirrorMargins ? 1 : 0;
  chosen.nPaperCode = (BYTE)values.nPaperCode;
  chosen.bLandscape = values.bLandscape ? 1 : 0;
  chosen.nTopMargin = values.nTopMargin;
  chosen.nBottomMargin = values.nBottomMargin;
  chosen.nLeftMargin = values.nLeftMargin;
  chosen.nRightMargin = values.nRightMargin;
  // The engine keeps the page as it is laid: a landscape page is wider than high.
  chosen.nPageWidth = chosen.bLandscape ? values.nHeight : values.nWidth;
  chosen.nPageHeight = chosen.bLandscape ? values.nWidth : values.nHeight;
  if (SameSetup(chosen, old)) return;
  if (chosen.nPageWidth <= 0 || chosen.nPageHeight <= 0) return;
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

BOOL CPelmora::PreparePrinterDC(CPrintInfo* pInfo) {
  if (pInfo == nullptr || pInfo->m_pPD == nullptr) return FALSE;
  PRINTDLGA& pd = pInfo->m_pPD->m_pd;
  if (pd.hDevNames == nullptr || pd.hDevMode == nullptr) return FALSE;
  auto* pNames = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
  auto* pMode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
  if (pNames == nullptr || pMode == nullptr) {
    if (pNames != nullptr) GlobalUnlock(pd.hDevNames);
    if (pMode != nullptr) GlobalUnlock(pd.hDevMode);
    return FALSE;
  }
  pMode->dmOrientation = m_pageSetup.GetLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
  pMode->dmFields = DM_ORIENTATION | DM_PAPERSIZE;
  if (m_pageSetup.GetPaperCode() != PAPER_USER_SIZE && m_pageSetup.GetPaperCode() != PAPER_SLIDE) {
    pMode->dmPaperSize = m_pageSetup.GetPaperCode();
  } else {
    // User sizes and slides print on paper of the page's own size, given upright.
    const LONG nWidth = m_pageSetup.GetLandscape() ? m_pageSetup.GetPageHeight() : m_pageSetup.GetPageWidth();
    const LONG nHeight = m_pageSetup.GetLandscape() ? m_pageSetup.GetPageWidth() : m_pageSetup.GetPageHeight();
    pMode->dmPaperSize = 0;
    pMode->dmPaperWidth = (short)std::min<LONG>(nWidth / 10, 32767);
    pMode->dmPaperLength = (short)std::min<LONG>(nHeight / 10, 32767);
    pMode->dmFields |= DM_PAPERWIDTH | DM_PAPERLENGTH;
  }
  const char* pBase = reinterpret_cast<const char*>(pNames);
  HDC hdc = gdi::PrinterCreateDC(pBase + pNames->wDriverOffset, pBase + pNames->wDeviceOffset,
                                 pBase + pNames->wOutputOffset, pMode, false);
  GlobalUnlock(pd.hDevNames);
  GlobalUnlock(pd.hDevMode);
  if (hdc == nullptr) return FALSE;
  if (pd.hDC != nullptr) DeleteDC(pd.hDC);
  pd.hDC = hdc;
  pInfo->m_nNumPreviewPages = 1;
  pInfo->m_strPageDesc.LoadString(61508);
  if (CWinApp* pApp = AfxGetApp()) pApp->SelectPrinter(pd.hDevNames, pd.hDevMode);
  return TRUE;
}
