/*
 * Gives formula templates their common behaviour around a list of text areas, the slots, which the
 * template owns and addresses by index. Measuring runs from the slots outwards: a template adds up
 * slot sizes and margins and passes the sum to ApplyMeasuredSize, which stores it and calls
 * LayoutChildren to put the slots in place. CDrawObject_Formula_OneArea shows this with a single
 * slot. Slot positions are absolute document units, and drawing and hit testing convert them
 * through the host engine, or at a default scale without one. Load and Save keep the slots as a
 * list of chunks in index order.
 */
#include "objects/formula/formula.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/pagearea.h"
#include "model/paibanarea.h"
#include "model/typetable.h"
#include "objects/formula/formulaslotareas.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CDrawObject_Formula, CDrawObject)
IMPLEMENT_DYNAMIC(CDrawObject_Formula_OneArea, CDrawObject_Formula)

int Max3(int a, int b, int c) { return std::max(a, std::max(b, c)); }
int Min3(int a, int b, int c) { return std::min(a, std::min(b, c)); }
int Max4(int a, int b, int c, int d) { return std::max(Max3(a, b, c), d); }
int Min4(int a, int b, int c, int d) { return std::min(Min3(a, b, c), d); }

namespace {

enum : DWORD {
  PLACEHOLDER_COLOR = 0xFF808080,
  CARET_SLOT_COLOR = 0xFF000000,
};

// The cast is unchecked. It holds because CopyFrom, Load, AddSlot and AppendSlot put nothing but
// CPaibanArea objects into m_arrSlots; code that adds to the list must keep to this.
CPaibanArea* AsSlot(CObject* p) { return static_cast<CPaibanArea*>(p); }

// 0x00BBGGRR as files of the old versions stored it, to opaque 0xFFRRGGBB.
DWORD ConvertOldFormulaColor(DWORD c) {
  // Red and blue change places and the top byte becomes FF: 0x00332211 gives 0xFF112233.
  return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}

}  // namespace

CDrawObject_Formula::CDrawObject_Formula() : CDrawObject(0, 0), m_crColor(0xFF000000) {}

// The template owns its slots: RemoveAll only drops the pointers, so they are deleted first, and a
// slot must not be shared with another template.
CDrawObject_Formula::~CDrawObject_Formula() {
  for (int i = 0; i < GetSlotCount(); ++i) delete AsSlot(m_arrSlots[i]);
  m_arrSlots.RemoveAll();
}

BOOL CDrawObject_Formula::IsInline() const { return TRUE; }

void CDrawObject_Formula::CopyFrom(const CDrawObject* pSource) {
  CDrawObject::CopyFrom(pSource);
  const CDrawObject_Formula* pOther = dynamic_cast<const CDrawObject_Formula*>(pSource);
  if (pOther == nullptr) return;
  // The colour goes with the copy: pasted and restored formulas keep their glyph colour.
  m_crColor = pOther->m_crColor;
  // The slots are appended; nothing here removes those the target already has, so it should start
  // without any.
  for (int i = 0; i < pOther->GetSlotCount(); ++i) {
    CPaibanArea* pFrom = pOther->GetSlot(i);
    // Made through the runtime class, so that the copy of a slot has the class of its source.
    CObject* pMade = pFrom->GetRuntimeClass()->CreateObject();
    CPaibanArea* pSlot = dynamic_cast<CPaibanArea*>(pMade);
    if (pSlot == nullptr) {
      delete pMade;
      continue;
    }
    // Set before the copy so that the slot can reach its template meanwhile, and again afterwards
    // so that it points here whatever CopyFrom left in the field.
    pSlot->m_pParent = this;
    m_arrSlots.Add(pSlot);
    pSlot->CopyFrom(pFrom);
    pSlot->m_pParent = this;
  }
}

// Equal means the same type, the same number of slots and equal slots in the same places; colour,
// size and position are not compared.
BOOL CDrawObject_Formula::IsEqual(const CDrawObject* pOther) const {
  const CDrawObject_Formula* p = dynamic_cast<const CDrawObject_Formula*>(pOther);
  if (p == nullptr || p->GetObjectType() != GetObjectType() || p->GetSlotCount() != GetSlotCount()) return FALSE;
  for (int i = 0; i < GetSlotCount(); ++i)
    if (!GetSlot(i)->IsEqual(p->GetSlot(i))) return FALSE;
  return TRUE;
}

// Stops at the first slot with a match and reports only that there is one, not where.
int CDrawObject_Formula::FindText(CPaibanArea* pPattern, int) {
  for (int i = 0; i < GetSlotCount(); ++i)
    if (GetSlot(i)->FindText(pPattern, 0) != 0) return 1;
  return 0;
}

// Recompute and Refresh only place the slots again; a new size comes from Remeasure.
void CDrawObject_Formula::Recompute() { LayoutChildren(); }
void CDrawObject_Formula::Refresh() { LayoutChildren(); }
BOOL CDrawObject_Formula::HasChildAreas() const { return TRUE; }
CPaibanArea* CDrawObject_Formula::GetFirstChildArea() const { return GetSlot(0); }
CPaibanArea* CDrawObject_Formula::GetChildArea(int nIndex) const { return GetSlot(nIndex); }

int CDrawObject_Formula::GetBaseline(int* pKind) const {
  if (pKind != nullptr) *pKind = 1;
  return m_nHeight / 2;
}

void CDrawObject_Formula::Load(CFile* pFile) {
  CDrawObject::Load(pFile);
  DWORD crColor = CChunkReader::ReadU32(pFile);
  // Both end versions count as old; outside the range the colour is taken as stored.
  if (g_nFileVersion >= FORMULA_OLD_COLOR_FIRST_VERSION && g_nFileVersion <= FORMULA_OLD_COLOR_LAST_VERSION)
    crColor = ConvertOldFormulaColor(crColor);
  m_crColor = crColor;
  CChunkReader reader;
  WORD nTag = 0;
  DWORD nLength = 0;
  // The tag of each chunk is the slot's type number, as Save writes it, and decides which class is
  // made.
  while (reader.NextChunk(pFile, nTag, nLength)) {
    CDrawObject* pObject = CreateObjectByTypeId(nTag);
    CPaibanArea* pSlot = pObject != nullptr ? pObject->AsPaibanArea() : nullptr;
    if (pSlot == nullptr) {
      // The object is not in the list yet, so nobody else would delete it once the error is
      // thrown.
      delete pObject;
      ThrowUnknownTypeError();
    }
    // The slot joins the template before it loads: its checks need the document's fonts.
    pSlot->m_pParent = this;
    // From here on the destructor takes care of the slot, even if its Load throws.
    m_arrSlots.Add(pSlot);
    pSlot->Load(pFile);
  }
  // A derived template checks here that the file gave it the number and kinds of slots its layout
  // relies on.
  if (!HasValidSlots()) ThrowChunkFileError(FILE_ERROR_DAMAGED);
}

void CDrawObject_Formula::Save(CFile* pFile) const {
  CDrawObject::Save(pFile);
  CChunkWriter::WriteU32(pFile, m_crColor);
  for (int i = 0; i < GetSlotCount(); ++i) {
    const CPaibanArea* pSlot = GetSlot(i);
    CChunkWriter chunk;
    chunk.BeginChunk(pFile, static_cast<WORD>(pSlot->GetObjectType()), 0);
    pSlot->Save(pFile);
    chunk.EndChunk();
  }
  // Closes the slot list, whose length is written nowhere else.
  CChunkWriter::WriteEndTag(pFile);
}

void CDrawObject_Formula::Draw(Gdiplus::Graphics* pGraphics, UINT nFlags) {
  const BOOL bPageLocal = IsPageLocalDrawing();
  CDrawObject* pEngine = FindHostEngine();
  const CDrawObject* pCurrent = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
  for (int i = 0; i < GetSlotCount(); ++i) {
    CPaibanArea* pSlot = GetSlot(i);
    const BOOL bHasText = pSlot->GetTextLength() > 1;
    DWORD crFrame = 0;
    // Page-local drawing shows text without frames. Otherwise a filled slot gets a black frame
    // only while it is the current area, and an empty one gets the grey frame, current or not, and
    // its text is not drawn. A length of 1 or less counts as empty.
    if (bHasText || bPageLocal) {
      if (!bPageLocal && pSlot == pCurrent) crFrame = CARET_SLOT_COLOR;
    } else {
      crFrame = PLACEHOLDER_COLOR;
    }
    if (crFrame != 0) {
      CRect rc;
      pSlot->GetRect(rc);
      const CPoint a = DocToCanvas(rc.left, rc.top);
      const CPoint b = DocToCanvas(rc.right, rc.bottom);
      Gdiplus::Pen pen(Gdiplus::Color{crFrame}, 1.0f);
      pen.SetDashStyle(Gdiplus::DashStyleDash);
      pGraphics->DrawRectangle(&pen, a.x, a.y, b.x - a.x, b.y - a.y);
    }
    if (bHasText || bPageLocal) pSlot->Draw(pGraphics, nFlags);
  }
}

CDrawObject* CDrawObject_Formula::ObjectFromPoint(int x, int y, int nExtra) {
  for (int i = 0; i < GetSlotCount(); ++i) {
    CPaibanArea* pSlot = GetSlot(i);
    CRect rc;
    pSlot->GetRect(rc);
    const CPoint a = DocToCanvas(rc.left, rc.top);
    const CPoint b = DocToCanvas(rc.right, rc.bottom);
    // Left and top edges belong to the slot, right and bottom do not, so two slots that touch
    // never both claim a point. Should slots overlap, the lower index wins.
    if (x < a.x || x >= b.x || y < a.y || y >= b.y) continue;
    CDrawObject* pHit = pSlot->ObjectFromPoint(x, y, nExtra);
    // A hit on the slot where nothing inside it answers yields the slot itself.
    return pHit != nullptr ? pHit : pSlot;
  }
  return nullptr;
}

CPaibanArea* CDrawObject_Formula::GetCaretTargetArea(UINT nKey, BOOL bEntering) {
  const int nCount = GetSlotCount();
  if (nCount == 0) return nullptr;
  // Every other key counts as backward.
  const BOOL bForward = nKey == VK_NEXT || nKey == VK_END || nKey == VK_RIGHT || nKey == VK_DOWN;
  // On entering, a forward key lands in the first slot and a backward key in the last.
  if (bEntering) return bForward ? GetSlot(0) : GetSlot(nCount - 1);
  // The area the caret leaves is the document's current area.
  CDrawObject* pEngine = FindHostEngine();
  const CDrawObject* pLeaving = pEngine != nullptr ? pEngine->GetCurrentArea() : nullptr;
  for (int i = 0; i < nCount; ++i) {
    if (GetSlot(i) != pLeaving) continue;
    const int nNext = bForward ? i + 1 : i - 1;
    // Null means that the caret has run past an end: with 3 slots, forward from slot 1 gives slot
    // 2, and from slot 2 null.
    return nNext >= 0 && nNext < nCount ? GetSlot(nNext) : nullptr;
  }
  return nullptr;
}

void CDrawObject_Formula::ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) {
  // The template keeps its own colour for the lines it draws, so a colour change has to reach both
  // it and the slots.
  if (nKind == FONT_ATTR_COLOR) m_crColor = values.crColor;
  for (int i = 0; i < GetSlotCount(); ++i) GetSlot(i)->ChangeFontAttribute(nKind, values, TRUE);
}

void CDrawObject_Formula::ApplyFont(const CFontDescr* pFont) {
  for (int i = 0; i < GetSlotCount(); ++i) GetSlot(i)->ApplyFont(pFont);
}

void CDrawObject_Formula::RemapFontIndexes(const CWordArray& oldToNew) {
  for (int i = 0; i < GetSlotCount(); ++i) GetSlot(i)->RemapFontIndexes(oldToNew);
}

void CDrawObject_Formula::RemapParaFormats(const CWordArray& paraMap, const CWordArray& itemMap) {
  for (int i = 0; i < GetSlotCount(); ++i) GetSlot(i)->RemapParaFormats(paraMap, itemMap);
}

BOOL CDrawObject_Formula::IsFormulaLike() const { return TRUE; }

CPaibanArea* CDrawObject_Formula::GetParentArea() const {
  return m_pParent != nullptr ? m_pParent->AsPaibanArea() : nullptr;
}

int CDrawObject_Formula::GetTemplateGap() const { return 300; }

BOOL CDrawObject_Formula::HasValidSlots() const { return TRUE; }

// ---- Helpers ----

CPaibanArea* CDrawObject_Formula::GetSlot(int i) const {
  // An index outside the list gives null, which the slot helpers below turn into 0, FALSE or a
  // default, so they may be called for slots that do not exist.
  return i >= 0 && i < GetSlotCount() ? AsSlot(m_arrSlots[i]) : nullptr;
}

CPaibanArea* CDrawObject_Formula::AddSlot(BOOL bOneLine, int nSize) {
  CPaibanArea* pSlot = bOneLine ? static_cast<CPaibanArea*>(new CFormulaCharPaibanArea(this))
                                : static_cast<CPaibanArea*>(new CFormulaLinePaibanArea(this));
  m_arrSlots.Add(pSlot);
  pSlot->InitAfterInsert(&nSize);
  return pSlot;
}

// Takes over an area made by the caller. The parent is set here, before InitAfterInsert, where
// AddSlot passes it to the constructor.
CPaibanArea* CDrawObject_Formula::AppendSlot(CPaibanArea* pSlot, int nSize) {
  pSlot->m_pParent = this;
  m_arrSlots.Add(pSlot);
  pSlot->InitAfterInsert(&nSize);
  return pSlot;
}

BOOL CDrawObject_Formula::IsSlotOfType(int i, LONG nTypeId) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr && p->GetObjectType() == nTypeId;
}

int CDrawObject_Formula::SlotWidth(int i) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr ? p->m_nWidth : 0;
}

int CDrawObject_Formula::SlotHeight(int i) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr ? p->m_nHeight : 0;
}

int CDrawObject_Formula::SlotAscent(int i) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr ? p->GetLineAscent(0) : 0;
}

// The size at the slot's first character stands for the whole slot; 240 is the answer whenever no
// font can be found.
int CDrawObject_Formula::SlotFontSize(int i) const {
  const CPaibanArea* p = GetSlot(i);
  CDrawObject* pEngine = FindHostEngine();
  if (p == nullptr || pEngine == nullptr || p->m_arrAttr.GetSize() < 1) return 240;
  const WORD nIndex = p->m_arrAttr[0];
  // Values from ATTR_TRAIL_BYTE upwards are not looked up as font indexes.
  const CFontDescr* pFont = nIndex < ATTR_TRAIL_BYTE ? pEngine->GetFontDescr(nIndex) : nullptr;
  return pFont != nullptr ? pFont->m_nSize : 240;
}

// The ends are absolute document units, not offsets within the template.
void CDrawObject_Formula::DrawGlyphLine(Gdiplus::Graphics* pGraphics, int x0, int y0, int x1, int y1,
                                        int nHimetric) const {
  const CPoint a = DocToCanvas(x0, y0);
  const CPoint b = DocToCanvas(x1, y1);
  Gdiplus::Pen pen(Gdiplus::Color{m_crColor}, static_cast<Gdiplus::REAL>(GlyphPenWidth(nHimetric)));
  pGraphics->DrawLine(&pen, a.x, a.y, b.x, b.y);
}

BOOL CDrawObject_Formula::IsCharSlot(int i) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr && p->GetObjectType() == FORMULA_CHAR_AREA_TYPE_ID;
}

BOOL CDrawObject_Formula::IsLineSlot(int i) const {
  const CPaibanArea* p = GetSlot(i);
  return p != nullptr && p->GetObjectType() == FORMULA_LINE_AREA_TYPE_ID;
}

// Only ever widens, so that an empty or narrow slot keeps room: a font height of 420 and divisor 2
// give at least 210. The divisor must not be 0.
void CDrawObject_Formula::RaiseMinimumWidth(CPaibanArea* pSlot, int nDivisor) {
  const int nMin = pSlot->GetContextFontHeight() / nDivisor;
  if (pSlot->m_nWidth < nMin) pSlot->m_nWidth = nMin;
}

// The offsets count from the template's top-left corner, but the slot stores the sum, so the slots
// must be placed again after the template moves.
void CDrawObject_Formula::PlaceSlot(CPaibanArea* pSlot, int dx, int dy) const {
  pSlot->m_nAnchorLine = m_nAnchorLine;
  pSlot->m_x = m_x + dx;
  pSlot->m_y = m_y + dy;
}

// A paged host answers for itself; with any other host, or none, a set clip rectangle decides.
BOOL CDrawObject_Formula::IsPageLocalDrawing() const {
  const CPagePaibanArea* pPages = dynamic_cast<const CPagePaibanArea*>(FindHostEngine());
  if (pPages != nullptr) return pPages->IsPageLocalDrawing();
  return g_pRenderClipRect != nullptr;
}

CPoint CDrawObject_Formula::DocToCanvas(int x, int y) const {
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return CPoint(DefaultHimetricToPixels(x), DefaultHimetricToPixels(y));
  // The engine converts rectangles, so the point travels as one of no size.
  CRect rc(x, y, x, y);
  pEngine->DocRectToCanvas(rc);
  return CPoint(rc.left, rc.top);
}

int CDrawObject_Formula::ToPixels(int nHimetric) const {
  CDrawObject* pEngine = FindHostEngine();
  return pEngine != nullptr ? pEngine->HimetricToPixels(nHimetric) : DefaultHimetricToPixels(nHimetric);
}

// A thin line may round to 0 pixels; at least 1 keeps it visible.
int CDrawObject_Formula::GlyphPenWidth(int nHimetric) const { return std::max(1, ToPixels(nHimetric)); }

// ---- One slot inside margins ----

BOOL CDrawObject_Formula_OneArea::UsesCharSlot() const { return TRUE; }

BOOL CDrawObject_Formula_OneArea::InitAfterInsert(const int* pFontSize) {
  const int nSize = pFontSize != nullptr ? *pFontSize : 240;
  CPaibanArea* pSlot = AddSlot(UsesCharSlot(), nSize);
  m_nWidth = GetLeftMargin() + GetRightMargin() + pSlot->m_nWidth;
  m_nHeight = GetTopMargin() + GetBottomMargin() + pSlot->m_nHeight;
  return TRUE;
}

int CDrawObject_Formula_OneArea::Remeasure() {
  CPaibanArea* pSlot = GetSlot(0);
  if (pSlot == nullptr) return 0;
  // Must come before the width is read, or the template would be measured too narrow for the slot.
  RaiseMinimumWidth(pSlot, 2);
  const LONG nWidth = GetLeftMargin() + GetRightMargin() + pSlot->m_nWidth;
  const LONG nHeight = GetTopMargin() + GetBottomMargin() + pSlot->m_nHeight;
  return ApplyMeasuredSize(nWidth, nHeight);
}

void CDrawObject_Formula_OneArea::LayoutChildren() {
  CPaibanArea* pSlot = GetSlot(0);
  if (pSlot == nullptr) return;
  // Repeated here because Recompute and Refresh arrive without a Remeasure.
  RaiseMinimumWidth(pSlot, 2);
  // The reverse of the sum in Remeasure, so the template's height must be up to date: 900 with
  // margins of 100 and 100 leaves 700.
  pSlot->m_nHeight = m_nHeight - GetTopMargin() - GetBottomMargin();
  PlaceSlot(pSlot, GetLeftMargin(), GetTopMargin());
}

// With a single line the baseline is that of the slot's text: an ascent of 350 below a top margin
// of 100 gives 450. Several lines have no common baseline, so the middle of the height is used,
// and the kind tells the two cases apart.
int CDrawObject_Formula_OneArea::GetBaseline(int* pKind) const {
  const CPaibanArea* pSlot = GetSlot(0);
  if (pSlot == nullptr || pSlot->GetLineCount() > 1) {
    if (pKind != nullptr) *pKind = 1;
    return m_nHeight / 2;
  }
  if (pKind != nullptr) *pKind = 3;
  return pSlot->GetLineAscent(0) + GetTopMargin();
}

// Asks for the same kind of slot that InitAfterInsert makes; if the two differed, a template could
// not load its own saved file.
BOOL CDrawObject_Formula_OneArea::HasValidSlots() const {
  return GetSlotCount() == 1 && (UsesCharSlot() ? IsCharSlot(0) : IsLineSlot(0));
}

int CDrawObject_Formula::ApplyMeasuredSize(LONG nWidth, LONG nHeight) {
  // Compared before the new size is stored. The result tells only whether the size changed, not
  // whether slots moved.
  const BOOL bChanged = nWidth != m_nWidth || nHeight != m_nHeight;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  // A slot that changed moves its neighbours even when the template keeps its size and
  // place (and so is not moved by the relayout of its line).
  LayoutChildren();
  return bChanged ? 1 : 0;
}
