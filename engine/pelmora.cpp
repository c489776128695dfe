// CPelmora: construction, destruction, the area operations the engine overrides, the engine
// services it answers for areas, objects and the drawing tools, and the small members.
#include "engine/pelmora.h"

#include "engine/uihooks.h"
#include "engine/undo.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"
#include "platform/app/doc.h"
#include "platform/app/view.h"
#include "platform/app/wnd.h"
#include "platform/core/time.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

IMPLEMENT_SERIAL(CPelmora, CColumnPaibanArea, 0xFFFF)
IMPLEMENT_DYNAMIC(CTolvex, CPelmora)
IMPLEMENT_DYNCREATE(CDialogPelmora, CPelmora)

const LONG g_nProgramVersion = PROGRAM_VERSION;

tagEmbedHyperLinkMedia::~tagEmbedHyperLinkMedia() { delete[] pData; }

// ---- Construction and destruction ----

CPelmora::CPelmora(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CColumnPaibanArea(nullptr),
      m_nDocVersion(g_nProgramVersion),
      m_pOwner(pOwner),
      m_pMemDC(new CDC),
      m_pBackBitmap(new CBitmap),
      m_pDrawingDC(nullptr),
      m_nBufferWidth(0),
      m_nBufferHeight(0),
      m_nDpiX(96),
      m_nDpiY(96),
      m_rcClient(nLeft, nTop, nRight, nBottom),
      m_nPageSideGap(ENGINE_DEFAULT_SIDE_GAP),
      m_nPageGap(ENGINE_DEFAULT_PAGE_GAP),
      m_nHScroll(g_bShowVertRuler ? -ENGINE_RULER_SIZE : 0),
      m_nVScroll(g_bShowHorzRuler ? -ENGINE_RULER_SIZE : 0),
      m_nAnimTimer(0),
      m_nAnimStep(0),
      m_pAnimObject(nullptr),
      m_nPageWidth(PAGE_DEFAULT_WIDTH),
      m_nPageHeight(PAGE_DEFAULT_HEIGHT),
      m_nLeftMargin(PAGE_DEFAULT_SIDE_MARGIN),
      m_nRightMargin(PAGE_DEFAULT_SIDE_MARGIN),
      m_nTopMargin(PAGE_DEFAULT_TOP_MARGIN),
      m_nBottomMargin(PAGE_DEFAULT_BOTTOM_MARGIN),
      m_bMirrorMargins(0),
      m_bLandscape(0),
      m_nPaperCode(PAPER_A4),
      m_pPrintInfo(nullptr),
      m_nUndoPos(-1),
      m_bReplaying(0),
      m_typing(*this),
      m_pCurArea(this),
      m_pPrevArea(this),
      m_nCaretX(0),
      m_nCaretY(0),
      m_nCaretWndX(0),
      m_pFontArea(this),
      m_nFontPos(-1),
      m_bAtLineEnd(1),
      m_pCaretBitmap(nullptr),
      m_pMouseTable(nullptr),
      m_pSelTable(nullptr),
      m_pPickCell(nullptr),
      m_pPickDialog(nullptr),
      m_pFormulaDialog(nullptr),
      m_pTableChange(nullptr),
      m_nSlideMode(SLIDE_ADVANCE_ON_CLICK),
      m_nSlideSeconds(0),
      m_dZoom(1.0),
      m_nZoomMode(ZOOM_MODE_FIXED) {
  GetSystemTime(&m_timeCreated);
  for (CItemDescr& item : m_LevelItems) item.m_nKind = ITEM_KIND_UNUSED;
  for (CContentDescr& item : m_ContentItems) item.m_nKind = ITEM_KIND_UNUSED;
}

CPelmora::~CPelmora() {
  // 1. Caret bitmap, memory DC, back buffer. A turned caret still shows the bitmap: the
  // caret goes first, so that it never refers to a deleted bitmap.
  // (The owner window may already be gone; the caret is the thread's, not the window's.)
  if (m_pCaretBitmap != nullptr) ::DestroyCaret();
  delete m_pCaretBitmap;
  m_pCaretBitmap = nullptr;
  delete m_pMemDC;
  m_pMemDC = nullptr;
  delete m_pBackBitmap;
  m_pBackBitmap = nullptr;
  // 2. Undo records, then the style tables' descriptors. A pending object was never placed:
  // the engine still owns it.
  for (int i = 0; i < m_arrUndo.GetSize(); ++i) delete m_arrUndo[i];
  m_arrUndo.RemoveAll();
  delete m_pTableChange;
  m_pTableChange = nullptr;
  // A formula dialog still waiting for a pick is the engine's.
  delete GetPendingFormulaDialog();
  SetPendingFormulaDialog(nullptr);
  GetSelection().DeletePending();
  DeleteStyleTables();
  // 3. The engine's own temporary files.
  DeleteTempFiles();
  // 4. Link-target files with their data; the rest goes with the members and the column
  // area's destruction. Objects deleted by the areas below find the tables empty.
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) delete m_arrLinkFiles[i];
  m_arrLinkFiles.RemoveAll();
  m_pCurArea = this;
  m_pPrevArea = this;
  m_pFontArea = this;
  GetSelection().SetSelected(nullptr);
  m_pAnimObject = nullptr;
}

CTolvex::CTolvex(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CPelmora(pOwner, nLeft, nTop, nRight, nBottom) {}

CTolvex::~CTolvex() = default;

// ---- Area operations ----

BOOL CPelmora::InitAfterInsert(const int* pFontSize) {
  if (!CColumnPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  // The base set-up always leaves at least one line.
  if (GetLineCount() < 1) AfxThrowInvalidArgException();
  SetLineTop(0, m_nTopMargin + LINE_AREA_FIRST_TOP);
  return TRUE;
}

CRect& CPelmora::GetRect(CRect& rc) const {
  rc.SetRect(0, 0, m_nPageWidth - m_nLeftMargin - m_nRightMargin, 0x7FFFFFFF);
  return rc;
}

CPaibanArea* CPelmora::GetParentArea() const { return nullptr; }

CPelmora* CPelmora::GetDocument() const { return const_cast<CPelmora*>(this); }

BOOL CPelmora::ShowsParagraphMark(int nLine) const {
  if (!CColumnPaibanArea::ShowsParagraphMark(nLine)) return FALSE;
  return m_typing.IsClearOfProtectedRange(GetLineStart(nLine), GetLineEnd(nLine));
}

void CPelmora::ShiftPositions(int nDelta, int nPos) {
  const LONG nAt = nPos < 0 ? m_nCaret : nPos;
  CColumnPaibanArea::ShiftPositions(nDelta, nPos);
  m_typing.ShiftProtectedRange(nDelta, nAt);
}

// ---- Engine services ----

BOOL CPelmora::IsDocumentEngine() const { return TRUE; }

CPelmora* CPelmora::AsEngine() { return this; }

CPaibanArea* CPelmora::GetRootArea() { return this; }

const CFontDescr* CPelmora::GetFontDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrFonts.GetSize()) return nullptr;
  return m_arrFonts[nIndex];
}

void CPelmora::DeleteStyleTables() {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i) delete m_arrFonts[i];
  m_arrFonts.RemoveAll();
  for (int i = 0; i < m_arrParas.GetSize(); ++i) delete m_arrParas[i];
  m_arrParas.RemoveAll();
  for (int i = 0; i < m_arrItems.GetSize(); ++i) delete m_arrItems[i];
  m_arrItems.RemoveAll();
}

int CPelmora::FindOrAddFont(const CFontDescr& font, BOOL bAdd) {
  for (int i = 0; i < m_arrFonts.GetSize(); ++i)
    if (m_arrFonts[i]->IsEqual(font)) return i;
  if (!bAdd) return -1;
  return m_arrFonts.Add(new CFontDescr(font));
}

CDrawObject* CPelmora::GetCurrentArea() const { return m_pCurArea; }

void CPelmora::SetCurrentArea(CDrawObject* pArea) {
  CPaibanArea* p = pArea != nullptr ? pArea->AsPaibanArea() : nullptr;
  m_pCurArea = p != nullptr ? p : this;
}

int CPelmora::GetPageTextHeight() const { return m_nPageHeight - m_nTopMargin - m_nBottomMargin; }

int CPelmora::GetPageHeight() const { return m_nPageHeight; }

int CPelmora::GetParaDescrCount() const { return m_arrParas.GetSize(); }

CParaDescr* CPelmora::GetParaDescr(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_arrParas.GetSize()) return nullptr;
  return m_arrParas[nIndex];
}

int CPelmora::GetItemDescrCount() const { return m_arrItems.GetSize(); }

CItemDescr* CPelmora::GetItemRecord(WORD nWord) const {
  if (nWord >= PARA_FORMAT_CONTENTS_BASE) {
    const int nLevel = nWord - PARA_FORMAT_CONTENTS_BASE;
    return nLevel < ENGINE_LEVEL_COUNT ? const_cast<CContentDescr*>(&m_ContentItems[nLevel]) : nullptr;
  }
  if (nWord >= PARA_FORMAT_HEADING_BASE) {
    const int nLevel = nWord - PARA_FORMAT_HEADING_BASE;
    return nLevel < ENGINE_LEVEL_COUNT ? const_cast<CItemDescr*>(&m_LevelItems[nLevel]) : nullptr;
  }
  if (nWord >= PARA_FORMAT_ITEM_BASE) {
    const int nIndex = nWord - PARA_FORMAT_ITEM_BASE;
    return nIndex < m_arrItems.GetSize() ? m_arrItems[nIndex] : nullptr;
  }
  return nullptr;
}

BOOL CPelmora::GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const {
  const CItemDescr* pItem = GetItemRecord(nWord);
  if (pItem == nullptr) return FALSE;
  if (pRecord != nullptr) {
    pRecord->nKind = pItem->m_nKind;
    pRecord->strText = pItem->m_strText;
    pRecord->nStart = pItem->m_nStart;
    pRecord->nSeparator = pItem->m_nAlign;
    pRecord->nSeparatorWidth = pItem->m_nLabelLength;
    pRecord->nLabelOffset = pItem->m_nTextIndent;
    pRecord->nFont = pItem->m_nFont;
    pRecord->nParaDescr = pItem->m_nPara;
    pRecord->nContinuation = pItem->m_nHangIndent;
  }
  return TRUE;
}

// A label in the record's numbering style, earlier heading levels first.
void CPelmora::FormatNumberingLabel(WORD, const tagNumberingRecord& record, int nCounter, int nLevel,
                                    const int* pLevelCounters, CString& strText) const {
  if (record.nKind == ITEM_KIND_SYMBOL) {
    strText = record.strText;
    return;
  }
  CItemDescr item;
  item.m_nKind = record.nKind;
  item.m_strText = record.strText;
  // A level without a heading so far (-1) counts 0, as a level that has not begun.
  int numbers[ENGINE_LEVEL_COUNT] = {};
  if (pLevelCounters != nullptr)
    for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) numbers[i] = pLevelCounters[i] < 0 ? 0 : pLevelCounters[i];
  strText = item.FormatMultiLevelText(nCounter, nLevel, pLevelCounters != nullptr ? numbers : nullptr);
}

LONG CPelmora::GetSelectionAnchor() const { return m_typing.GetEditAnchor(); }

int CPelmora::FindLinkTargetFile(const tagHyperLink* pLink) const {
  for (int i = 0; i < m_arrLinkFiles.GetSize(); ++i) {
    const CPtrArray& links = m_arrLinkFiles[i]->links;
    for (int k = 0; k < links.GetSize(); ++k)
      if (links[k] == pLink) return i;
  }
  return -1;
}

void CPelmora::AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) {
  if (nIndex < 0) return;
  while (m_arrLinkFiles.GetSize() <= nIndex) m_arrLinkFiles.Add(new tagEmbedHyperLinkMedia);
  m_arrLinkFiles[nIndex]->links.Add(pLink);
}

int CPelmora::GetLinkTargetFileCount() const { return m_arrLinkFiles.GetSize(); }

void CPelmora::GetDefaultSlideSetting(tagSlidePageInfo& info) const {
  info.nMode = m_nSlideMode;
  info.nDelay = m_nSlideSeconds;
}

void CPelmora::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  nWidth = m_nPageWidth;
  nHeight = m_nPageHeight;
  rcMargins.SetRect(m_nLeftMargin, m_nTopMargin, m_nRightMargin, m_nBottomMargin);
}

int CPelmora::FindOrAddParaDescr(const CParaDescr& descr) { return FindOrAddParaDescr(descr, TRUE); }

int CPelmora::FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd) {
  for (int i = 0; i < m_arrParas.GetSize(); ++i)
    if (m_arrParas[i]->IsEqual(descr)) return i;
  if (!bAdd) return -1;
  return m_arrParas.Add(new CParaDescr(descr));
}

int CPelmora::FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd) {
  for (int i = 0; i < m_arrItems.GetSize(); ++i)
    if (m_arrItems[i]->IsEqual(item)) return i;
  if (!bAdd) return -1;
  return m_arrItems.Add(new CItemDescr(item));
}

BOOL CPelmora::IsPageLocalDrawing() const { return m_pPrintInfo != nullptr || g_pRenderClipRect != nullptr; }

CDrawObject* CPelmora::GetSelectedObject() const { return GetSelection().GetSelected(); }

CDC* CPelmora::GetDrawingDC() const { return m_pDrawingDC; }

CWnd* CPelmora::GetOwnerWindow() const { return m_pOwner; }

void CPelmora::SetDeviceResolution(int nDpiX, int nDpiY) {
  // A device without a resolution keeps the last one: the conversions divide by it.
  if (nDpiX > 0 && nDpiX <= 0x7FFF) m_nDpiX = (SHORT)nDpiX;
  if (nDpiY > 0 && nDpiY <= 0x7FFF) m_nDpiY = (SHORT)nDpiY;
}

BOOL CPelmora::IsPrinting() const { return m_pPrintInfo != nullptr; }

CPoint CPelmora::GetWindowOrigin() const {
  return CPoint(m_rcClient.left - m_nHScroll, m_rcClient.top - m_nVScroll);
}

// ---- Small members ----

void CPelmora::SetVertScrollPos(int nPos) {
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->SetScrollPos(SB_VERT, nPos, TRUE);
}

void CPelmora::SetVertScrollRange(int nMax) {
  if (m_pOwner != nullptr && m_pOwner->GetSafeHwnd() != nullptr) m_pOwner->SetScrollRange(SB_VERT, 0, nMax, TRUE);
}

int CPelmora::GetVertRulerWidth() const { return g_bShowVertRuler ? ENGINE_RULER_SIZE : 0; }

int CPelmora::GetHorzRulerHeight() const { return g_bShowHorzRuler ? ENGINE_RULER_SIZE : 0; }

CEngineStatusBar* CPelmora::GetStatusBar() const {
  if (AfxGetMainWnd() == nullptr) return nullptr;
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  return pHooks != nullptr ? pHooks->GetStatusBar() : nullptr;
}

void CPelmora::SetModifiedFlag(BOOL bModified) {
  CView* pView = DYNAMIC_DOWNCAST(CView, m_pOwner);
  if (pView == nullptr) return;
  if (CDocument* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag(bModified);
}

void CPelmora::SetPageSetup(const tagPageSetup* pSetup) {
  // A record without a page size would leave the page stack without height: refused like a
  // missing one.
  if (pSetup == nullptr || pSetup->nPageWidth == 0 || pSetup->nPageHeight <= 0 || pSetup->nPageWidth < 0) return;
  m_nPageWidth = pSetup->nPageWidth;
  m_nPageHeight = pSetup->nPageHeight;
  m_nLeftMargin = pSetup->nLeftMargin;
  m_nRightMargin = pSetup->nRightMargin;
  m_nTopMargin = pSetup->nTopMargin;
  m_nBottomMargin = pSetup->nBottomMargin;
  m_bMirrorMargins = pSetup->bMirrorMargins;
  m_bLandscape = pSetup->bLandscape;
  m_nPaperCode = pSetup->nPaperCode;
}

void CPelmora::GetPageSetup(tagPageSetup& setup) const {
  setup.nPageWidth = m_nPageWidth;
  setup.nPageHeight = m_nPageHeight;
  setup.nLeftMargin = m_nLeftMargin;
  setup.nRightMargin = m_nRightMargin;
  setup.nTopMargin = m_nTopMargin;
  setup.nBottomMargin = m_nBottomMargin;
  setup.bMirrorMargins = m_bMirrorMargins;
  setup.bLandscape = m_bLandscape;
  setup.nPaperCode = m_nPaperCode;
}

int FindOrAddColor(DWORD crArgb, CDWordArray& colors) {
  // ARGB 0xAARRGGBB -> COLORREF 0x00BBGGRR.
  const DWORD cr = ((crArgb >> 16) & 0xFF) | (crArgb & 0xFF00) | ((crArgb & 0xFF) << 16);
  for (int i = 0; i < colors.GetSize(); ++i)
    if (colors[i] == cr) return i;
  return colors.Add(cr);
}

// ---- CDialogPelmora ----

CDialogPelmora::CDialogPelmora(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CPelmora(pOwner, nLeft, nTop, nRight, nBottom) {
  m_nPageSideGap = 0;
  m_nPageGap = 0;
  m_nLeftMargin = 0;
  m_nRightMargin = 0;
  m_nTopMargin = 0;
  m_nBottomMargin = 0;
  m_nHScroll = 0;
  m_nVScroll = 0;
  m_nPageWidth = PixelsToHimetric(nRight - nLeft);
  m_nPageHeight = 0x40000000;  // one page without end
}

CDialogPelmora::~CDialogPelmora() = default;

void CDialogPelmora::OnHScroll(int, int) {}
void CDialogPelmora::OnVScroll(int, int) {}
void CDialogPelmora::DrawRulers(CDC*) {}
BOOL CDialogPelmora::ScrollToCaret() { return FALSE; }
void CDialogPelmora::SetVertScrollPos(int) {}
void CDialogPelmora::SetVertScrollRange(int) {}
int CDialogPelmora::GetVertRulerWidth() const { return 0; }
int CDialogPelmora::GetHorzRulerHeight() const { return 0; }
CEngineStatusBar* CDialogPelmora::GetStatusBar() const { return nullptr; }
void CDialogPelmora::SetModifiedFlag(BOOL) {}
void CDialogPelmora::UpdateStatusBar() {}

void CDialogPelmora::RecalcLayout() {
  m_nPageWidth = PixelsToHimetric(m_rcClient.Width());
  EnsureBackBuffer();
}
