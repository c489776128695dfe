// CPelmora: construction, destruction, the area operations the engine overrides, the engine
// services it answers for areas, objects and the drawing tools, and the small members.
#include "engine/pelmora.h"

#include <algorithm>

#include "engine/clipboard.h"
#include "engine/contents.h"
#include "engine/dialoghooks.h"
#include "engine/exports.h"
#include "engine/findcommands.h"
#include "engine/formatting.h"
#include "engine/formulapick.h"
#include "engine/insertgroupfile.h"
#include "engine/inserttables.h"
#include "engine/keyboard.h"
#include "engine/ownerwnd.h"
#include "engine/pagecommands.h"
#include "engine/paint.h"
#include "engine/pelmorapainter.h"
#include "engine/pelmoratables.h"
#include "engine/pinyincommands.h"
#include "engine/placementedits.h"
#include "engine/setup.h"
#include "engine/textwrap.h"
#include "engine/uihooks.h"
#include "engine/undo.h"
#include "engine/undoreplaycontext.h"
#include "model/areadraw.h"
#include "model/descriptors.h"
#include "model/hyperlink.h"
#include "platform/app/doc.h"
#include "platform/app/view.h"
#include "platform/app/wnd.h"
#include "platform/core/time.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

// Gives the class its run-time type information and a registered factory, with CColumnPaibanArea
// as the base that IsKindOf tests climb to.
IMPLEMENT_SERIAL(CPelmora, CColumnPaibanArea, 0xFFFF)

const LONG g_nProgramVersion = PROGRAM_VERSION;

// ---- Construction and destruction ----

CPelmora::CPelmora(CWnd* pOwner, int nLeft, int nTop, int nRight, int nBottom)
    : CColumnPaibanArea(nullptr),
      m_view(pOwner, CRect(nLeft, nTop, nRight, nBottom), m_selection, m_pageSetup),
      m_Undo(*this, m_caret, *this),
      m_pTables(std::make_unique<CPelmoraTables>(*this, m_view, m_Undo, m_typing, m_selection, m_caret, *this)),
      m_selection(*this, m_view, m_pageSetup, m_Undo, m_typing, m_caret, *m_pTables, *this),
      m_caret(*this, m_view, m_pageSetup, m_Styles, m_typing, m_selection, *m_pTables, *this),
      m_arrayCopy(m_selection, m_Undo, m_caret, m_view),
      m_layoutHost(*this, m_view, m_pageSetup, m_Styles, m_typing, m_selection, *this),
      m_statusBar(*this, m_view, m_pageSetup, m_Styles, m_selection, m_caret),
      m_mouse(*this, m_view, m_pageSetup, m_Undo, m_typing, m_selection, m_caret, *m_pTables, *this, *this) {}

// This body runs before any member or the base class is destroyed, so the components can still
// call one another here. Steps that need another component belong in this body; in a member's own
// destructor that other component may already be gone.
CPelmora::~CPelmora() {
  // 1. The caret component destroys a turned caret with its bitmap, the view state the memory
  // DC and back buffer, with themselves.
  // 2. Undo records, then the style tables' descriptors. A pending object was never placed:
  // the engine still owns it.
  m_Undo.Clear();
  // A table change not recorded yet, and a formula dialog still waiting for a pick, are the
  // engine's.
  m_pTables->DeletePending();
  GetSelection().DeletePending();
  m_Styles.DeleteTables();
  // 3. The engine's own temporary files.
  GetFiles().DeleteTempFiles();
  // 4. Link-target files with their data; the rest goes with the members and the column
  // area's destruction. Objects deleted by the areas below find the tables empty.
  GetFiles().DeleteLinkFiles();
  // The areas and their objects are freed by the base class after this body has run. The caret is
  // therefore put back into the body itself, and the selection and the view's animation let go of
  // their objects, before those objects disappear.
  m_caret.StartIn(this);
  GetSelection().SetSelected(nullptr);
  m_view.ForgetAnimObject();
}

void CPelmora::UpdateCaret() { m_caret.Update(); }

// ---- Area operations ----

BOOL CPelmora::InitAfterInsert(const int* pFontSize) {
  if (!CColumnPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  // The base set-up always leaves at least one line.
  if (GetLineCount() < 1) AfxThrowInvalidArgException();
  // Document y counts from the top edge of the first page (GetVisiblePageRange gets a page index
  // by dividing y by the page height), so the first line must start below the top margin and not
  // at 0.
  SetLineTop(0, m_pageSetup.GetTopMargin() + LINE_AREA_FIRST_TOP);
  return TRUE;
}

// The body is as wide as the type area and has no lower limit: the bottom is the largest int, so
// text can run on over further pages. Adding anything positive to that bottom overflows. The
// returned reference is the caller's own rc.
CRect& CPelmora::GetRect(CRect& rc) const {
  rc.SetRect(0, 0, m_pageSetup.GetTypeAreaWidth(), 0x7FFFFFFF);
  return rc;
}

// The body is the root of the area tree, so a walk up through parent areas ends here.
CPaibanArea* CPelmora::GetParentArea() const { return nullptr; }

// Casts const away: code holding only a const engine gets one it can change, so the const of this
// method is no promise that the document stays as it is.
CPelmora* CPelmora::GetDocument() const { return const_cast<CPelmora*>(this); }

// The base rule decides first. A line it would mark still goes without its paragraph mark when the
// range from the line's start to its end is not clear of the typing component's protected range.
BOOL CPelmora::ShowsParagraphMark(int nLine) const {
  if (!CColumnPaibanArea::ShowsParagraphMark(nLine)) return FALSE;
  return m_typing.IsClearOfProtectedRange(GetLineStart(nLine), GetLineEnd(nLine));
}

// The band is drawn before the line because later drawing covers earlier drawing; the other way
// round it would lie over the text. The painter is a temporary that only refers to the view and
// the page setup, so building one for each line is cheap.
void CPelmora::DrawLine(Gdiplus::Graphics* pGraphics, int nLine) {
  CPelmoraPainter(m_view, m_pageSetup).DrawProtectedBand(*this, m_typing, pGraphics, nLine);
  DrawAreaLine(this, pGraphics, nLine);
}

void CPelmora::ShiftPositions(int nDelta, int nPos) {
  // A negative nPos stands for the caret, and it is resolved before the base call because that
  // call may move m_nCaret. With nPos = -1, the caret at 40 and nDelta = 3, the protected range is
  // shifted as from 40 even if the caret stands at 43 afterwards.
  const LONG nAt = nPos < 0 ? m_nCaret : nPos;
  CColumnPaibanArea::ShiftPositions(nDelta, nPos);
  m_typing.ShiftProtectedRange(nDelta, nAt);
}

// ---- Engine services ----

BOOL CPelmora::IsDocumentEngine() const { return TRUE; }

CPelmora* CPelmora::AsEngine() { return this; }

CPaibanArea* CPelmora::GetRootArea() { return this; }

CDrawObject* CPelmora::GetCurrentArea() const { return m_caret.GetCurArea(); }

void CPelmora::SetCurrentArea(CDrawObject* pArea) { m_caret.SetCurrentArea(pArea); }

int CPelmora::GetPageTextHeight() const { return m_pageSetup.GetPageTextHeight(); }

int CPelmora::GetPageHeight() const { return m_pageSetup.GetPageHeight(); }

// ---- The style tables and the undo history ----

const CFontDescr* CPelmora::GetFontDescr(int nIndex) const { return m_Styles.GetFontDescr(nIndex); }

int CPelmora::FindOrAddFont(const CFontDescr& font, BOOL bAdd) { return m_Styles.FindOrAddFont(font, bAdd); }

int CPelmora::GetParaDescrCount() const { return m_Styles.GetParaDescrCount(); }

CParaDescr* CPelmora::GetParaDescr(int nIndex) const { return m_Styles.GetParaDescr(nIndex); }

int CPelmora::GetItemDescrCount() const { return m_Styles.GetItemDescrCount(); }

CItemDescr* CPelmora::GetItemRecord(WORD nWord) const { return m_Styles.GetItemRecord(nWord); }

BOOL CPelmora::GetNumberingRecord(WORD nWord, tagNumberingRecord* pRecord) const {
  return m_Styles.GetNumberingRecord(nWord, pRecord);
}

int CPelmora::FindOrAddParaDescr(const CParaDescr& descr, BOOL bAdd) {
  return m_Styles.FindOrAddParaDescr(descr, bAdd);
}

int CPelmora::FindOrAddItemDescr(const CItemDescr& item, BOOL bAdd) { return m_Styles.FindOrAddItemDescr(item, bAdd); }

CParaDescr* CPelmora::GetParaDescrOfFormat(int nWord) const { return m_Styles.GetParaDescrOfFormat(nWord); }

// The history takes the record over: RunPageSetupCommand, for one, passes a record fresh from new
// and does not free it.
BOOL CPelmora::PushUndoRecord(CMacroBase* pRecord) { return m_Undo.Push(pRecord); }

BOOL CPelmora::PushUndoRecord(const tagUndoRequest& request) { return m_Undo.Push(request); }

namespace {

// An object waiting to be placed was set up against the document as it stood: a label holds
// the shape it is to annotate, an edit the states of the objects it is to change. Undo and redo
// change the document under it: the shape may leave the document, its record then owns it, and
// the next action, recording the object's placement, drops that record and frees the shape
// while the placed label still names it as its parent. The object is dropped first, as Esc
// drops it (a press that began placing it put it into its list: it leaves the list, and a
// selection that collected it, before it is freed). FALSE while its set-up runs: the object is
// its command's then, and nothing is replayed under it.
BOOL DropPendingBeforeReplay(CPelmora& engine) {
  CPelmoraSelection& selection = engine.GetSelection();
  CDrawObject* pPending = selection.GetPending();
  if (pPending == nullptr) return TRUE;
  if (selection.IsPendingSettingUp()) return FALSE;
  // Cleared before anything else, so that the selection calls below do not meet an object that is
  // about to be freed and is still registered as pending.
  selection.SetPending(nullptr);
  // The selection may name the same object; left in place, that pointer would dangle after the
  // delete below.
  if (selection.GetSelected() == pPending) selection.SetSelected(nullptr);
  // The layout list is asked for only when there is a parent. Without one pList stays null, the
  // loop does not run and the object is simply deleted.
  const CObArray* pList = pPending->m_pParent != nullptr ? pPending->GetLayoutList() : nullptr;
  // Having a parent does not mean standing in its list, so the list is searched and Remove is
  // called only on a hit. The break has to follow at once, since Remove changes the very list
  // being walked.
  for (int i = 0; pList != nullptr && i < pList->GetSize(); ++i)
    if (pList->GetAt(i) == pPending) {
      engine.ClearMultiSelection();
      pPending->Remove();
      break;
    }
  // Remove only takes the object out of the document; freeing it is left to this line, for a
  // listed object as well as for one that was never in a list.
  delete pPending;
  // The object may still be visible in the window. The area is only marked here, so the painting
  // can come after the replay and show both changes together.
  InvalidateOwner(&engine, TRUE);
  return TRUE;
}

}  // namespace

// Undo and redo follow the same path: get rid of a pending object, bundle the components into a
// context, replay. If the pending object is still being set up, the call returns without having
// changed anything.
void CPelmora::UndoLastGroup() {
  if (!DropPendingBeforeReplay(*this)) return;
  CUndoReplayContext context = GetUndoReplayContext();
  m_Undo.UndoLastGroup(context);
}

void CPelmora::RedoNextGroup() {
  if (!DropPendingBeforeReplay(*this)) return;
  CUndoReplayContext context = GetUndoReplayContext();
  m_Undo.RedoNextGroup(context);
}

CUndoReplayContext CPelmora::GetUndoReplayContext() {
  // The engine goes in twice, as the text body and as the window through which the modified flag
  // is set. The context refers to the engine's parts and holds no copies, so it must not outlive
  // the engine. Designated initialisers have to stand in the order in which the members are
  // declared.
  return CUndoReplayContext{.body = *this,
                            .caret = m_caret,
                            .selection = m_selection,
                            .typing = m_typing,
                            .styles = m_Styles,
                            .pageSetup = m_pageSetup,
                            .files = m_files,
                            .undo = m_Undo,
                            .view = m_view,
                            .window = *this};
}

// ---- Engine services, continued ----

// A label in the record's numbering style, earlier heading levels first.
void CPelmora::FormatNumberingLabel(WORD, const tagNumberingRecord& record, int nCounter, int nLevel,
                                    const int* pLevelCounters, CString& strText) const {
  // A symbol label is the record's text itself, the same for each entry, so the counter and the
  // levels play no part.
  if (record.nKind == ITEM_KIND_SYMBOL) {
    strText = record.strText;
    return;
  }
  // A temporary descriptor carries the record's kind and text, so that the label is built by the
  // descriptor's own formatting and not by a second version of it here.
  CItemDescr item;
  item.m_nKind = record.nKind;
  item.m_strText = record.strText;
  // A level without a heading so far (-1) counts 0, as a level that has not begun.
  int numbers[ENGINE_LEVEL_COUNT] = {};
  // pLevelCounters must have ENGINE_LEVEL_COUNT entries, as all of them are read. Counters
  // starting 2, -1, 3 are passed on as 2, 0, 3; the caller's array stays unchanged.
  if (pLevelCounters != nullptr)
    for (int i = 0; i < ENGINE_LEVEL_COUNT; ++i) numbers[i] = pLevelCounters[i] < 0 ? 0 : pLevelCounters[i];
  // With no level counters a null pointer is passed on and not the array of zeros, so the
  // formatter can tell "no levels given" from "every level at 0".
  strText = item.FormatMultiLevelText(nCounter, nLevel, pLevelCounters != nullptr ? numbers : nullptr);
}

// The other end of the selection is m_nCaret. RunColumnsCommand shows how to read the value: a
// negative anchor, or one equal to the caret, means that no text is selected.
LONG CPelmora::GetSelectionAnchor() const { return m_typing.GetEditAnchor(); }

int CPelmora::FindLinkTargetFile(const tagHyperLink* pLink) const { return GetFiles().FindLinkTargetFile(pLink); }

void CPelmora::AttachLinkTargetFile(int nIndex, tagHyperLink* pLink) { GetFiles().AttachLinkTargetFile(nIndex, pLink); }

int CPelmora::GetLinkTargetFileCount() const { return GetFiles().GetLinkFileCount(); }

void CPelmora::DetachLinkTargetFile(tagHyperLink* pLink) { GetFiles().DetachLinkTargetFile(pLink); }

void CPelmora::GetDefaultSlideSetting(tagSlidePageInfo& info) const { m_pageSetup.GetDefaultSlideSetting(info); }

void CPelmora::GetPageGeometry(int& nWidth, int& nHeight, CRect& rcMargins) const {
  m_pageSetup.GetPageGeometry(nWidth, nHeight, rcMargins);
}

// The form without a flag asks for adding, so a descriptor that is not found goes into the style
// table. A plain lookup needs the two-argument form with bAdd FALSE.
int CPelmora::FindOrAddParaDescr(const CParaDescr& descr) { return FindOrAddParaDescr(descr, TRUE); }

BOOL CPelmora::IsPageLocalDrawing() const { return m_view.IsPageLocalDrawing(); }

// ---- Scrolling, drawing and the canvas (the view's, engine/scroll.cpp; the painter's,
//      engine/pelmorapainter.cpp) ----

namespace {

// After the view scrolled: the hosted windows follow the canvas, the caret is placed again and
// the window painted.
void ShowScrolledView(CPelmora& engine) {
  // The hosted windows and the caret are moved before the paint, so that the window is not shown
  // with the text at its new place and these still at the old one.
  engine.PlaceHostedWindows();
  engine.UpdateCaret();
  // UpdateWindow paints only a region that is already marked and marks nothing itself; the marking
  // has to have happened during the scrolling.
  UpdateOwner(&engine);
}

// The objects lay themselves out again for the window: no change of the document.
void RefreshForWindow(CPelmora& engine) {
  // Begin and End must stay paired on each way out. If Refresh threw and the End call were missed,
  // the layout host would stay in its window-relayout state and take later, real changes of the
  // document for mere refreshes.
  engine.GetLayoutHost().BeginWindowRelayout();
  try {
    engine.Refresh();
  } catch (...) {
    // The bare throw below passes on the same exception, so the caller sees the failure as Refresh
    // raised it.
    engine.GetLayoutHost().EndWindowRelayout();
    throw;
  }
  engine.GetLayoutHost().EndWindowRelayout();
}

// After the zoom changed: the canvas laid out again, shown from its start, and the caret
// scrolled into the window (else the window painted as it is).
void ApplyChangedZoom(CPelmora& engine) {
  // The order counts: the canvas size depends on the zoom, so the canvas is laid out before the
  // scroll offsets are set against it, and the search for the caret starts from those offsets.
  engine.RecalcLayout();
  engine.GetView().ScrollToZoomedStart(engine.GetVertRulerWidth());
  // ScrollToCaret also answers FALSE when the caret was in the window already, and then the new
  // zoom still has to be painted. No erasing is asked for, because painting fills the whole client
  // area from the back buffer anyway.
  if (!engine.ScrollToCaret()) RedrawOwner(&engine, FALSE);
}

}  // namespace

// A FALSE from the view means that nothing moved, for instance at the end of the range, and then
// the hosted windows, the caret and the window are left alone.
void CPelmora::OnHScroll(int nCode, int nPos) {
  if (m_view.ScrollHorizontally(nCode, nPos, GetVertRulerWidth())) ShowScrolledView(*this);
}

void CPelmora::OnVScroll(int nCode, int nPos) {
  const int rh = GetHorzRulerHeight();
  // The status bar follows the thumb.
  if (nCode == SB_THUMBPOSITION || nCode == SB_THUMBTRACK) UpdateStatusBar();
  // The canvas grows with the number of pages (see the geometry in engine/paint.h), so the view is
  // given the current page count along with the ruler height to find how far it may scroll.
  if (m_view.ScrollVertically(nCode, nPos, rh, GetPageCount())) ShowScrolledView(*this);
}

// A null pInfo means painting for the window, as OnPaint calls it; a print job passes its own.
void CPelmora::DrawDocument(CDC* pDC, CPrintInfo* pInfo) {
  CPelmoraPainter(m_view, m_pageSetup).DrawDocument(*this, pDC, pInfo);
}

void CPelmora::DrawRulers(CDC* pDC) {
  CPelmoraPainter(m_view, m_pageSetup).DrawRulers(pDC, GetVertRulerWidth(), GetHorzRulerHeight(), GetPageCount());
}

void CPelmora::RecalcLayout() {
  // While the view holds a print info nothing is laid out for the window, so a size or zoom change
  // in the middle of a print job does not disturb the layout being printed.
  if (m_view.GetPrintInfo() != nullptr) return;
  m_view.LayOutCanvas(GetVertRulerWidth(), GetHorzRulerHeight(), GetPageCount());
  RefreshForWindow(*this);
}

BOOL CPelmora::ScrollToCaret() {
  // Without a live window or a current area there is nothing to scroll to, and FALSE tells the
  // caller that it still has to paint for itself.
  if (LiveOwner(this) == nullptr || m_caret.GetCurArea() == nullptr) return FALSE;
  const int rw = GetVertRulerWidth();
  const int rh = GetHorzRulerHeight();
  const BOOL bScrolled = m_view.ScrollToCaret(m_caret, GetFontDescr(m_typing.GetTypingFont()), rw, rh);
  // Done even when nothing scrolled: after a new layout or zoom the caret's place in the window
  // can differ while the offsets stay the same.
  UpdateCaret();
  return bScrolled;
}

// ---- Mouse state the paragraph areas read (the mouse's and the selection's) ----

BOOL CPelmora::IsReplayingDoubleClick() const { return m_mouse.IsReplayingDoubleClick(); }

CDrawObject* CPelmora::GetSelectedObject() const { return GetSelection().GetSelected(); }

void CPelmora::EndButtonDown() { m_mouse.EndButtonDown(); }

// Redo of an inline insertion goes in as the insert commands put it.
BOOL CPelmora::InsertObjectAtCaret(CDrawObject* pObject) { return ::InsertObjectAtCaret(this, pObject); }

// ---- Small members ----

void CPelmora::SetVertScrollPos(int nPos) {
  // The same test as LiveOwner: an owner whose window is not made yet, or is already destroyed, is
  // passed over.
  if (m_view.GetOwner() != nullptr && m_view.GetOwner()->GetSafeHwnd() != nullptr)
    m_view.GetOwner()->SetScrollPos(SB_VERT, nPos, TRUE);
}

// Windows holds a scroll position within the current range, so when the document grows the range
// has to be set before a position beyond the old end.
void CPelmora::SetVertScrollRange(int nMax) {
  if (m_view.GetOwner() != nullptr && m_view.GetOwner()->GetSafeHwnd() != nullptr)
    m_view.GetOwner()->SetScrollRange(SB_VERT, 0, nMax, TRUE);
}

// A hidden ruler has width 0, so callers can pass the result on into their offsets without a case
// of their own. The switch is a global and not a member, so it holds for all engines together.
int CPelmora::GetVertRulerWidth() const { return g_bShowVertRuler ? ENGINE_RULER_SIZE : 0; }

int CPelmora::GetHorzRulerHeight() const { return g_bShowHorzRuler ? ENGINE_RULER_SIZE : 0; }

// Null without a main window and without installed user-interface hooks, so callers have to test
// the result before using it.
CEngineStatusBar* CPelmora::GetStatusBar() const {
  if (AfxGetMainWnd() == nullptr) return nullptr;
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  return pHooks != nullptr ? pHooks->GetStatusBar() : nullptr;
}

void CPelmora::SetModifiedFlag(BOOL bModified) {
  // The cast yields null both for a missing owner and for an owner that is not a CView. An engine
  // shown in some other kind of window thus has no document to mark, and the call does nothing.
  CView* pView = DYNAMIC_DOWNCAST(CView, m_view.GetOwner());
  if (pView == nullptr) return;
  if (CDocument* pDoc = pView->GetDocument()) pDoc->SetModifiedFlag(bModified);
}

// Unlike RunPageSetupCommand, this method itself neither pushes an undo record nor sets the
// modified flag; a caller changing the setup for the user has to see to both.
void CPelmora::SetPageSetup(const tagPageSetup* pSetup) { m_pageSetup.SetPageSetup(pSetup); }

void CPelmora::GetPageSetup(tagPageSetup& setup) const { m_pageSetup.GetPageSetup(setup); }

// ---- Short forwards and the components ----

BOOL CPelmora::IsSlidePaper() const { return m_pageSetup.IsSlidePaper(); }
int CPelmora::AddToMultiSelection(CDrawObject* pObject, BOOL bUpdate) {
  return m_selection.AddToMultiSelection(pObject, bUpdate);
}
CGeometryObject* CPelmora::DetachMultiSelection() { return m_selection.DetachMultiSelection(); }
// The components come in pairs of accessors: a const engine hands out const references, as the
// drawing host gets through its const engine pointer. The references point at the engine's own
// parts and are valid only as long as the engine lives.
CPelmoraView& CPelmora::GetView() { return m_view; }
const CPelmoraView& CPelmora::GetView() const { return m_view; }
CPelmoraPageSetup& CPelmora::GetPageSetup() { return m_pageSetup; }
const CPelmoraPageSetup& CPelmora::GetPageSetup() const { return m_pageSetup; }
CPelmoraStyles& CPelmora::GetStyles() { return m_Styles; }
const CPelmoraStyles& CPelmora::GetStyles() const { return m_Styles; }
CPelmoraUndo& CPelmora::GetUndo() { return m_Undo; }
const CPelmoraUndo& CPelmora::GetUndo() const { return m_Undo; }
CPelmoraTyping& CPelmora::GetTyping() { return m_typing; }
const CPelmoraTyping& CPelmora::GetTyping() const { return m_typing; }
CPelmoraSelection& CPelmora::GetSelection() { return m_selection; }
const CPelmoraSelection& CPelmora::GetSelection() const { return m_selection; }
CPelmoraCaret& CPelmora::GetCaret() { return m_caret; }
const CPelmoraCaret& CPelmora::GetCaret() const { return m_caret; }
CPelmoraTables& CPelmora::GetTables() { return *m_pTables; }
const CPelmoraTables& CPelmora::GetTables() const { return *m_pTables; }
CPelmoraFiles& CPelmora::GetFiles() { return m_files; }
const CPelmoraFiles& CPelmora::GetFiles() const { return m_files; }
CPelmoraLayoutHost& CPelmora::GetLayoutHost() { return m_layoutHost; }

// ---- At the engine's zoom and resolution ----

double CPelmora::GetZoom() const { return m_view.GetZoom(); }

// Mind the overloads: SetZoom(1.0) comes here and just hands the factor to the view, while
// SetZoom(1) picks the int version below, which also lays the canvas out again and scrolls.
void CPelmora::SetZoom(double dZoom) { m_view.SetZoom(dZoom); }

int CPelmora::TwipsToPixels(int nTwips) const { return m_view.TwipsToPixels(nTwips); }

double CPelmora::TwipsToPixelsF(double dTwips) const { return m_view.TwipsToPixelsF(dTwips); }

int CPelmora::HimetricToPixels(int n) const { return m_view.HimetricToPixels(n); }

double CPelmora::HimetricToPixelsF(double dHimetric) const { return m_view.HimetricToPixelsF(dHimetric); }

CSize CPelmora::HimetricSizeToPixels(int dx, int dy) const { return m_view.HimetricSizeToPixels(dx, dy); }

int CPelmora::PixelsToHimetric(int n) const { return m_view.PixelsToHimetric(n); }

int CPelmora::PixelsToTwips(int nPixels) const { return m_view.PixelsToTwips(nPixels); }

// ---- Document <-> canvas (the view's) ----

int CPelmora::DocToCanvasX(int x) const { return m_view.DocToCanvasX(x); }

int CPelmora::CanvasToDocX(int x) const { return m_view.CanvasToDocX(x); }

// Document y runs through the pages without a break, while the canvas has a gap before each page.
// With a gap of 10 and a page height of 1000 pixels, page 2, counted from 0, begins on the canvas
// at 10 + 2 × 1010 = 2030.
int CPelmora::DocToCanvasY(int y) const { return m_view.DocToCanvasY(y); }

int CPelmora::CanvasToDocY(int y) const { return m_view.CanvasToDocY(y); }

CPoint CPelmora::DocToCanvas(CPoint pt) const { return m_view.DocToCanvas(pt); }

CPoint CPelmora::CanvasToDoc(CPoint pt) const { return m_view.CanvasToDoc(pt); }

CRect& CPelmora::DocRectToCanvas(CRect& rc) const { return m_view.DocRectToCanvas(rc); }

// Converts rc in place. The returned reference is a convenience, and GetVisiblePageRange ignores
// it and goes on with its own rectangle.
CRect& CPelmora::CanvasRectToDoc(CRect& rc) const { return m_view.CanvasRectToDoc(rc); }

// ---- Pages ----

BOOL CPelmora::IsPointOnPage(int x, int y, int nPage) const { return m_pageSetup.IsPointOnPage(x, y, nPage); }

BOOL CPelmora::IsPointOnPageOfY(int x, int y, int nRefY) const { return m_pageSetup.IsPointOnPageOfY(x, y, nRefY); }

// ---- Table commands (the tables') ----

CTable* CPelmora::GetCurrentTable() const { return m_pTables->GetCurrentTable(); }

BOOL CPelmora::GetSelectedRowRange(int& nFirst, int& nLast) const {
  return m_pTables->GetSelectedRowRange(nFirst, nLast);
}

CTablePaibanArea* CPelmora::GetSingleSelectedCell() const { return m_pTables->GetSingleSelectedCell(); }

BOOL CPelmora::CheckMergeCells(int& nFirst, int& nLast, BOOL bShowMessages) {
  return m_pTables->CheckMergeCells(nFirst, nLast, bShowMessages);
}

BOOL CPelmora::CanSplitCells() const { return m_pTables->CanSplitCells(); }

BOOL CPelmora::IsInTableCell() const { return m_pTables->IsInTableCell(); }

void CPelmora::DropTableSelection() { m_pTables->DropTableSelection(); }

void CPelmora::ClearTableSelection() { m_pTables->ClearTableSelection(); }

void CPelmora::OnInsertTable() { m_pTables->OnInsertTable(); }

void CPelmora::InsertTableRows(BOOL bAbove) { m_pTables->InsertTableRows(bAbove); }

void CPelmora::InsertTableColumn(BOOL bLeft) { m_pTables->InsertTableColumn(bLeft); }

void CPelmora::DeleteTableRows() { m_pTables->DeleteTableRows(); }

void CPelmora::DeleteTableColumns() { m_pTables->DeleteTableColumns(); }

void CPelmora::MergeCells() { m_pTables->MergeCells(); }

void CPelmora::SplitCells() { m_pTables->SplitCells(); }

void CPelmora::OnBiasHead() { m_pTables->OnBiasHead(); }

void CPelmora::OnTableProperties() { m_pTables->OnTableProperties(); }

void CPelmora::OnEditCellFormula() { m_pTables->OnEditCellFormula(); }

BOOL CPelmora::TextToTableBox(BYTE nMode) { return m_pTables->TextToTableBox(nMode); }

BOOL CPelmora::TableBoxToText(CDrawObject* pBox) { return m_pTables->TableBoxToText(pBox); }

// ---- Text wrap (engine/textwrap.cpp) ----

void CPelmora::OnTextWrap() { RunTextWrapCommand(*this); }

BOOL CPelmora::SetObjectTextRelation(BYTE nMode) {
  return SetSelectedTextRelation(m_selection, nMode, m_view, m_Undo, *this);
}

// ---- Page commands (engine/pagecommands.cpp; the slide switching and the printer are the
//      page setup's) ----

void CPelmora::OnPageSetup() {
  // The context is the kind that undo and redo use, so the new setup is applied by the same code
  // as its later replay. It needs a name because the command takes it by non-const reference,
  // which cannot bind to a temporary.
  CUndoReplayContext context = GetUndoReplayContext();
  RunPageSetupCommand(context);
}

void CPelmora::OnColumns() { RunColumnsCommand(*this); }

void CPelmora::OnInsertPageNumber() { InsertPageNumberField(*this); }

void CPelmora::OnSlideTransition() {
  // The page is that of the body's own caret position, counted from 0; a negative position is
  // taken as 0 and so gives the page of the first line.
  const int nPage = GetPageOfLine(LineFromPosition(std::max<int>(0, m_nCaret)));
  // The modified flag is set only after the dialog was confirmed. No undo record is pushed on this
  // path, so the change cannot be taken back with undo.
  if (m_pageSetup.RunSlideTransitionDialog(m_view.GetOwner(), *this, nPage)) SetModifiedFlag(1);
}

// The dialog opens on this fixed character, whatever text is selected.
void CPelmora::ShowStrokeOrderDialog() { GetEngineDialogs()->RunStrokeOrderDialog(m_view.GetOwner(), CString("啊")); }

BOOL CPelmora::PreparePrinterDC(CPrintInfo* pInfo) { return m_pageSetup.PreparePrinterDC(pInfo); }

// ---- Mouse input (the mouse's, engine/pelmoramouse.cpp, engine/mouse_drag.cpp) ----

void CPelmora::OnLButtonDown(UINT nFlags, CPoint point) { m_mouse.OnLButtonDown(nFlags, point); }

void CPelmora::OnMouseMove(UINT nFlags, CPoint point) { m_mouse.OnMouseMove(nFlags, point); }

void CPelmora::OnLButtonUp(UINT nFlags, CPoint point) { m_mouse.OnLButtonUp(nFlags, point); }

void CPelmora::OnLButtonDblClk(UINT nFlags, CPoint point) { m_mouse.OnLButtonDblClk(nFlags, point); }

void CPelmora::OnRButtonDown(UINT nFlags, CPoint point) { m_mouse.OnRButtonDown(nFlags, point); }

void CPelmora::OnRButtonDblClk(UINT nFlags, CPoint point) { m_mouse.OnRButtonDblClk(nFlags, point); }

// The point is in screen coordinates, as WM_CONTEXTMENU delivers it, while the button and move
// handlers above take client coordinates. Windows sends (-1, -1) when the menu was called up from
// the keyboard.
void CPelmora::OnContextMenu(CWnd* pWnd, CPoint ptScreen) { m_mouse.OnContextMenu(pWnd, ptScreen); }

BOOL CPelmora::UpdateCursor() { return m_mouse.UpdateCursor(); }

// What the mouse asks of the engine: the operations that take the whole engine.

BOOL CPelmora::BeginInsertObject(LONG nTypeId, BYTE nMode) { return ::BeginInsertObject(this, nTypeId, nMode); }

CDrawObject* CPelmora::FinishPlacementEdit(CDrawObject* pObject, BOOL* pHandled) {
  // The leading :: is needed: without it the name would find this member first, and the call with
  // three arguments would not compile.
  return ::FinishPlacementEdit(this, pObject, pHandled);
}

void CPelmora::RecordPlacementReplacement(CParaPaibanArea* pArea, const tagPlacementSnapshot& before,
                                          const std::vector<CGeometryObject*>& merged) {
  ::RecordPlacementReplacement(this, pArea, before, merged);
}

// ---- Commands on the selected objects (the selection's) ----

BOOL CPelmora::ClearMultiSelection() { return m_selection.ClearMultiSelection(); }

void CPelmora::GroupObjects() { m_selection.GroupObjects(); }

void CPelmora::UngroupObjects() { m_selection.UngroupObjects(); }

void CPelmora::DeselectObject() { m_selection.DeselectObject(); }

void CPelmora::SelectAll() { m_selection.SelectAll(); }

void CPelmora::OnObjectProperties() { m_selection.OnObjectProperties(); }

void CPelmora::ResumePickDialog() { m_selection.ResumePickDialog(); }

void CPelmora::ChangeObjectOrder(int nOrder) { m_selection.ChangeObjectOrder(nOrder); }

void CPelmora::DistributeHorizontally() { m_selection.DistributeHorizontally(); }

void CPelmora::DistributeVertically() { m_selection.DistributeVertically(); }

void CPelmora::AlignLeft() { m_selection.AlignLeft(); }

void CPelmora::AlignHorzCenter() { m_selection.AlignHorzCenter(); }

void CPelmora::AlignRight() { m_selection.AlignRight(); }

void CPelmora::AlignTop() { m_selection.AlignTop(); }

void CPelmora::AlignVertCenter() { m_selection.AlignVertCenter(); }

void CPelmora::AlignBottom() { m_selection.AlignBottom(); }

void CPelmora::ToggleMoveMode(int nMode) { m_selection.ToggleMoveMode(nMode); }

void CPelmora::SelectObjectsInRect(const CRect& rcBand, CPoint ptStart) {
  m_selection.SelectObjectsInRect(rcBand, ptStart);
}

void CPelmora::OnDrawingOptions() { m_selection.OnDrawingOptions(); }

void CPelmora::ArrayCopyRect() { m_arrayCopy.ArrayCopyRect(); }

void CPelmora::ArrayCopyRectFrame() { m_arrayCopy.ArrayCopyRectFrame(); }

void CPelmora::ArrayCopyLine() { m_arrayCopy.ArrayCopyLine(); }

void CPelmora::ArrayCopyCircle() { m_arrayCopy.ArrayCopyCircle(); }

void CPelmora::ArrayCopyOnLine() { m_arrayCopy.ArrayCopyOnLine(); }

BOOL CPelmora::CanConnectKeyPoints() const { return m_arrayCopy.CanConnectKeyPoints(); }

void CPelmora::ConnectKeyPoints() { m_arrayCopy.ConnectKeyPoints(); }

// ---- View and drawing-mode commands (engine/viewcommands.cpp, engine/viewcommands_select.cpp;
//      the zoom dialog is the view's) ----

void CPelmora::SelectNextObject() { SelectNextOverlappingObject(m_selection); }

void CPelmora::ToggleRotateMode() {
  SwitchRotateMode(m_selection);
  // Redrawn whatever the outcome, since the switch may have turned the mode off as well as on and
  // does not paint itself.
  RedrawOwner(this, FALSE);
}

void CPelmora::OnTransformPicture(int nType) { TransformSelectedPicture(*this, nType); }

void CPelmora::OnZoomDialog() {
  // A FALSE from the dialog means that the zoom stays as it was, which saves the new layout and
  // the jump back to the start of the canvas.
  if (m_view.RunZoomDialog(GetVertRulerWidth(), GetHorzRulerHeight())) ApplyChangedZoom(*this);
}

// ---- Painting, zoom and scrolling (the view's, engine/paint.cpp, engine/scroll.cpp) ----

void CPelmora::OnPaint() {
  // The lambda runs before PaintThroughBackBuffer returns, so capturing this is enough. The rulers
  // are drawn after the document because they lie over the top and left edges of the window, where
  // pages scrolled under them would otherwise show through.
  m_view.PaintThroughBackBuffer([this](CDC* pDC) {
    DrawDocument(pDC, nullptr);
    DrawRulers(pDC);
  });
}

void CPelmora::OnMouseWheel(short nDelta, int, int) {
  const int nLines = m_view.TakeWheelLines(nDelta);
  // -1 is none of the SB_ codes; the wanted offset is given in nPos. One notch makes three lines,
  // so from offset 500 the target is 500 - 3 × 16 = 452, and negative lines move towards the end.
  // With 0 lines only the caret is updated.
  if (nLines != 0) OnVScroll(-1, m_view.GetVScroll() - nLines * PAINT_SCROLL_LINE);
  UpdateCaret();
}

// Page indexes count from 0: while page 3 is printed, both results are 2. On the screen, with a
// page height of 1000 and a window showing document y 1500 to 2600, they are 1 and 2.
void CPelmora::GetVisiblePageRange(int& nFirst, int& nLast) const { m_view.GetVisiblePageRange(nFirst, nLast); }

void CPelmora::SetZoom(int nValue) {
  // The new layout and the scrolling follow only when the view reports a change, just as after the
  // zoom dialog.
  if (m_view.SetZoomValue(nValue, GetVertRulerWidth(), GetHorzRulerHeight())) ApplyChangedZoom(*this);
}

double CPelmora::ComputeFitZoom(int nMode) const {
  return m_view.ComputeFitZoom(nMode, GetVertRulerWidth(), GetHorzRulerHeight());
}

// ---- Keyboard and character input (engine/keyboard.cpp) ----

void CPelmora::OnChar(UINT nChar, UINT, UINT) { HandleEngineChar(*this, nChar); }

// The repeat count and the flags are dropped, so one call handles one key press whatever count is
// passed in.
void CPelmora::OnKeyDown(UINT nKey, UINT, UINT) { HandleEngineKeyDown(*this, nKey); }

void CPelmora::SetCurrentCell(CDrawObject* pTableRow, int nCell) { m_pTables->SetCurrentCell(pTableRow, nCell); }

void CPelmora::InsertPageBreak() {
  // The break goes in where the caret is, so the caret is first moved out of any text box, cell or
  // header into the body, whose text is what gets divided into pages.
  SetCurrentArea(this);
  // Sent through the character input, so the break is put in the same way as a typed character.
  OnChar(CHAR_PAGE_BREAK, 1, 0);
}

void CPelmora::OnScreenshot() { EnterScreenshotMode(*this); }

void CPelmora::ToggleRubberBandSelect() { ToggleRubberBandMode(*this); }

void CPelmora::ResetEditState() { ResetEngineEditState(*this); }

// ---- The status bar and the format bar ----

void CPelmora::UpdateStatusBar() { m_statusBar.UpdateStatusBar(); }

void CPelmora::UpdatePagePane() { m_statusBar.UpdatePagePane(); }

void CPelmora::UpdatePromptPane() { m_statusBar.UpdatePromptPane(); }

void CPelmora::RefreshFormatBar(const CFontDescr* pFont) { m_statusBar.RefreshFormatBar(pFont); }

// ---- Clipboard ----

BOOL CPelmora::CopyToClipboard() { return CopySelectionToClipboard(*this); }

void CPelmora::CutToClipboard() {
  // The content is deleted only after a successful copy; if the clipboard could not be filled, the
  // document keeps it.
  if (CopyToClipboard()) DeleteSelection();
}

void CPelmora::PasteFromClipboard() { PasteClipboardContent(*this); }

// Acts exactly as the Delete key does at this moment, so whatever that key handles, in text,
// tables or selected objects, is handled here too.
void CPelmora::DeleteSelection() { OnKeyDown(VK_DELETE, 1, 0); }

// ---- Character and paragraph formatting, style tables (engine/formatting.cpp) ----

void CPelmora::OnFontDialog() { RunFontDialogCommand(*this); }

void CPelmora::ApplyCharFormat(int nKind, LPCSTR pszFace, int nSize, DWORD crColor, BYTE nCharSet,
                               BYTE nPitchAndFamily) {
  ApplyCharFormatChange(*this, nKind, pszFace, nSize, crColor, nCharSet, nPitchAndFamily);
}

void CPelmora::SetParagraphAlignment(int nAlign) { AlignSelectedParagraphs(*this, nAlign); }

void CPelmora::OnParagraphDialog() { RunParagraphDialogCommand(*this); }

void CPelmora::OnBulletsNumbering() { RunBulletsNumberingCommand(*this); }

void CPelmora::ApplyParagraphStyle(int nWord) { ApplyParagraphStyleWord(*this, nWord); }

void CPelmora::OnHeadingNumbering() { RunHeadingNumberingCommand(*this); }

void CPelmora::SetMathMode(int nValue) { SwitchMathMode(*this, nValue); }

void CPelmora::AddNumberingItem(const CItemDescr& item) { StartNumberedList(*this, item); }

CFont* CPelmora::SelectFontAt(CDC* pDC, CFont* pFont, CPaibanArea* pArea, int nPos, UINT nAlign, int nEscapement) {
  // A null area means the body. nPos counts within the chosen area, but the font index found there
  // is looked up in this engine's style tables, so pArea has to belong to this engine.
  const CPaibanArea* pFrom = pArea != nullptr ? pArea : this;
  return SelectFontByIndex(pDC, pFont, pFrom->GetFontIndexAt(nPos), nAlign, nEscapement);
}

CFont* CPelmora::SelectFontByIndex(CDC* pDC, CFont* pFont, int nFont, UINT nAlign, int nEscapement) {
  const CFontDescr* pDescr = GetFontDescr(nFont);
  // An index without a descriptor raises an exception here; going on would dereference null.
  if (pDescr == nullptr) AfxThrowInvalidArgException();
  // pFont owns the new font, so the caller has to select the returned previous font back into the
  // device context before pFont is destroyed or reused.
  return SelectFontDescr(this, pDC, pFont, *pDescr, nAlign, nEscapement);
}

void CPelmora::InitNewDocument() { StartNewDocument(*this); }

// ---- The table of contents ----

void CPelmora::OnTableOfContents(BOOL bDialog) { BuildTableOfContents(*this, bDialog); }

// ---- Inserting object-group files ----

void CPelmora::OnInsertObjectGroupFile() { InsertObjectGroupFileWithDialog(*this); }

void CPelmora::OnInsertResource(int nCommand) { InsertResourceFileWithDialog(*this, nCommand); }

// ---- Find and replace ----

void CPelmora::OnFind() { FindWithDialog(*this); }

void CPelmora::FindNext(BOOL bFirst) { FindNextHit(*this, bFirst); }

void CPelmora::OnReplace() { ReplaceWithDialog(*this); }

// ---- The pinyin commands ----

void CPelmora::OnAutoPinyin() { LabelSelectionWithPinyin(*this); }

int CPelmora::OnHanziToPinyin() { return ConvertSelectionToPinyinFrame(*this); }

// ---- Pictures, web page and RTF ----

BOOL CPelmora::RenderToPicture(const CRect& rcDoc, CDrawObject* pObject, LPCSTR pszPath, LPCSTR pszExtension, int nDpi,
                               BOOL bClipboard, BOOL bMakeTempName, CString* pOutPath) {
  return RenderDocumentPicture(*this, rcDoc, pObject, pszPath, pszExtension, nDpi, bClipboard, bMakeTempName, pOutPath);
}

// Differs from the overload above in its second argument, a resolution where the other takes an
// object. The picture comes back as bytes through ppData and pSize.
BOOL CPelmora::RenderToPicture(const CRect& rcBounds, int nResolution, CDrawObject* pOnly, LPCSTR, BYTE** ppData,
                               DWORD* pSize) {
  return RenderPictureData(*this, rcBounds, nResolution, pOnly, ppData, pSize);
}

void CPelmora::SaveAsPicture(const CRect& rcDoc, CDrawObject* pObject) {
  SaveAsPictureWithDialog(*this, rcDoc, pObject);
}

void CPelmora::OnSaveAsPicture() { SaveSelectionAsPicture(*this); }

BOOL CPelmora::OnSaveAsWebPage() { return SaveAsWebPageWithDialog(*this); }

BOOL CPelmora::OnSaveAsRtf() { return SaveAsRtfWithDialog(*this); }

// ---- Hyperlinks ----

void CPelmora::OnHyperlink() { EditHyperlinkWithDialog(*this); }

int CPelmora::RegisterLinkTargetFile(tagHyperLink* pLink) { return m_files.RegisterLinkTargetFile(pLink); }

BOOL CPelmora::WriteLinkTargetToTemp(tagHyperLink* pLink, CString& strPath) {
  // The file store is built without a link to the view, so the owner window is handed to it with
  // each call that needs one.
  return m_files.WriteLinkTargetToTemp(pLink, m_view.GetOwner(), strPath);
}

BOOL CPelmora::OpenLinkTarget(tagHyperLink* pLink) { return m_files.OpenLinkTarget(pLink, m_view.GetOwner()); }

// ---- The formula pick ----

void CPelmora::DrawFormulaPick(Gdiplus::Graphics* pGraphics) { DrawFormulaPickCellNames(*m_pTables, pGraphics); }

// ---- Back buffer (the view's) ----

void CPelmora::EnsureBackBuffer() { m_view.EnsureBackBuffer(); }

void CPelmora::RestoreFromBackBuffer() { m_view.RestoreFromBackBuffer(); }

const CPelmoraLayoutHost& CPelmora::GetLayoutHost() const { return m_layoutHost; }
