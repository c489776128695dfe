// The text areas of floating frames: what each kind does differently from a paragraph area,
// and copies that keep the kind.
#include "model/floatarea.h"

#include "model/descriptors.h"
#include "model/pagearea.h"
#include "model/typetable.h"

// Gives the text inside a floating frame its place and behaviour, leaving the text handling itself
// to the paragraph area. Layout mode and position are worked out from the parent frame at each
// call, so the area follows its frame without being told. The fixed-size kind ignores remeasuring
// and wants the caret only under the mouse; the table box and graph box kinds each loosen or
// tighten that. The label kind sets up its own single empty line and lets lines run to the page
// margin.
IMPLEMENT_DYNCREATE(CFloatPaibanArea, CParaPaibanArea)
IMPLEMENT_DYNCREATE(CFixsizeFloatPaibanArea, CFloatPaibanArea)
IMPLEMENT_DYNCREATE(CLabelFloatPaibanArea, CFloatPaibanArea)
IMPLEMENT_DYNCREATE(CTableboxFloatPaibanArea, CFixsizeFloatPaibanArea)
IMPLEMENT_DYNCREATE(CGraphboxFloatPaibanArea, CFixsizeFloatPaibanArea)

namespace {

// The document engine of an object as a page area (it answers the page and mouse services),
// null without one.
CPagePaibanArea* EnginePages(const CDrawObject* pObject) {
  // The top of the parent chain need not be an engine, so the cast is checked and callers must
  // handle null.
  return dynamic_cast<CPagePaibanArea*>(pObject->FindHostEngine());
}

}  // namespace

// ---- CFloatPaibanArea ----

CFloatPaibanArea::CFloatPaibanArea(CDrawObject* pParent) : CParaPaibanArea(pParent) {}
CFloatPaibanArea::~CFloatPaibanArea() = default;

BYTE CFloatPaibanArea::GetLayoutMode() const {
  if (m_pParent != nullptr) return m_pParent->GetLayoutMode();
  return CParaPaibanArea::GetLayoutMode();
}

CRect& CFloatPaibanArea::GetRect(CRect& rc) const {
  const CDrawObject* pFrame = m_pParent;
  if (pFrame == nullptr || pFrame->IsTypesettingArea()) return CParaPaibanArea::GetRect(rc);
  pFrame->GetRect(rc);
  // Both m_x values share one origin, so their difference is the area's offset inside the frame.
  // With the frame drawn at left 5000, its m_x 2000 and the area's m_x 2100, the result is 5100.
  // The size is the area's own, not the frame's.
  const LONG left = rc.left + m_x - pFrame->m_x;
  const LONG top = rc.top + m_y - pFrame->m_y;
  rc.SetRect(left, top, left + m_nWidth, top + m_nHeight);
  return rc;
}

BOOL CFloatPaibanArea::KeepsCaretInside() const { return TRUE; }

// ---- CFixsizeFloatPaibanArea ----

CFixsizeFloatPaibanArea::CFixsizeFloatPaibanArea(CDrawObject* pParent) : CFloatPaibanArea(pParent) {}
CFixsizeFloatPaibanArea::~CFixsizeFloatPaibanArea() = default;

// Without an engine or a known mouse point the answer is FALSE.
BOOL CFixsizeFloatPaibanArea::WantsCaret() const {
  const CPagePaibanArea* pEngine = EnginePages(this);
  if (pEngine == nullptr) return FALSE;
  CPoint pt;
  if (!pEngine->GetLastMouseCanvasPoint(pt)) return FALSE;
  // Both the mouse point and the area compared on the canvas.
  CRect rc;
  GetRect(rc);
  pEngine->DocRectToCanvas(rc);
  // PtInRect fails on a rectangle whose edges are swapped, so they are put in order first.
  rc.NormalizeRect();
  return rc.PtInRect(pt) ? TRUE : FALSE;
}

// The text never changes the size here, whatever its length.
int CFixsizeFloatPaibanArea::Remeasure() { return 0; }

BOOL CFixsizeFloatPaibanArea::LimitsObjectSize() const { return TRUE; }

// ---- CLabelFloatPaibanArea ----

CLabelFloatPaibanArea::CLabelFloatPaibanArea(CDrawObject* pParent) : CFloatPaibanArea(pParent) {}
CLabelFloatPaibanArea::~CLabelFloatPaibanArea() = default;

BOOL CLabelFloatPaibanArea::InitAfterInsert(const int* pFontSize) {
  // Only the area base's set-up: the line and paragraph levels would put 150 above the line.
  if (!CPaibanArea::InitAfterInsert(pFontSize)) return FALSE;
  CParaDescr descr;
  // Must be set before the lookup below, which works on the whole descriptor.
  descr.m_nLineSpacing = 0;
  CPagePaibanArea* pEngine = EnginePages(this);
  const int nDescr = pEngine != nullptr ? pEngine->FindOrAddParaDescr(descr) : 0;

  m_arrWrapSegment.RemoveAll();
  m_arrWrapSegment.Add(0);
  m_arrRunFormat.RemoveAll();
  m_arrRunEnd.RemoveAll();
  // A failed lookup falls back to entry 0; a negative index cast to WORD would become a huge one.
  m_arrRunFormat.Add(static_cast<WORD>(nDescr >= 0 ? nDescr : 0));
  m_arrRunEnd.Add(1);

  // The four line arrays run in parallel and must keep equal lengths, here one entry each.
  m_arrLineEnd.RemoveAll();
  m_arrLineTop.RemoveAll();
  m_arrLineHeight.RemoveAll();
  m_arrLineAscent.RemoveAll();
  m_arrLineEnd.Add(1);
  m_arrLineTop.Add(0);
  // The empty line measured as a layout measures it: its height and its ascent.
  CSize size;
  int nAscent = 0;
  MeasureRange(size, 0, 0, &nAscent, nullptr, TRUE);
  const int nHeight = size.cy;
  m_arrLineHeight.Add(nHeight);
  // Without a measured ascent the full height serves, which puts the baseline on the line's lower
  // edge.
  m_arrLineAscent.Add(nAscent > 0 ? nAscent : nHeight);
  m_nHeight = nHeight;
  return TRUE;
}

BOOL CLabelFloatPaibanArea::IsLabelTextArea() const { return TRUE; }

BOOL CLabelFloatPaibanArea::ShowsParagraphMark(int) const { return FALSE; }

// The line number plays no part. A 21000 wide page with a right margin of 2000 and the area at
// 5000 gives 14000; an area beginning beyond the margin gives a negative width. Without an engine
// the default page counts.
int CLabelFloatPaibanArea::GetLineContentWidth(int) const {
  int nPageWidth = PAGE_DEFAULT_WIDTH;
  int nPageHeight = PAGE_DEFAULT_HEIGHT;
  CRect rcMargins(PAGE_DEFAULT_SIDE_MARGIN, PAGE_DEFAULT_TOP_MARGIN, PAGE_DEFAULT_SIDE_MARGIN,
                  PAGE_DEFAULT_BOTTOM_MARGIN);
  if (const CPagePaibanArea* pEngine = EnginePages(this)) pEngine->GetPageGeometry(nPageWidth, nPageHeight, rcMargins);
  CRect rc;
  GetRect(rc);
  return nPageWidth - rcMargins.right - rc.left;
}

// ---- CTableboxFloatPaibanArea ----

CTableboxFloatPaibanArea::CTableboxFloatPaibanArea(CDrawObject* pParent) : CFixsizeFloatPaibanArea(pParent) {}
CTableboxFloatPaibanArea::~CTableboxFloatPaibanArea() = default;

// Names the paragraph level directly to bypass the fixed-size version, so this box does follow its
// text.
int CTableboxFloatPaibanArea::Remeasure() { return CParaPaibanArea::Remeasure(); }

// ---- CGraphboxFloatPaibanArea ----

CGraphboxFloatPaibanArea::CGraphboxFloatPaibanArea(CDrawObject* pParent) : CFixsizeFloatPaibanArea(pParent) {}
CGraphboxFloatPaibanArea::~CGraphboxFloatPaibanArea() = default;

BOOL CGraphboxFloatPaibanArea::WantsCaret() const { return FALSE; }

BOOL CGraphboxFloatPaibanArea::ShowsParagraphMark(int) const { return FALSE; }

// FALSE reports every character except delete as not handled.
BOOL CGraphboxFloatPaibanArea::OnChar(UINT nChar) {
  if (nChar != AREA_CHAR_DELETE) return FALSE;
  return CFixsizeFloatPaibanArea::OnChar(nChar);
}

// ---- Copies ----

