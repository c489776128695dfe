// Expression fields: the shown text, measuring, drawing with the screen-only shading, the
// stored form, copying and the font operations.
#include "objects/table/expressionobject.h"

#include <algorithm>
#include <climits>

#include "model/areadraw.h"
#include "model/chunk.h"
#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/measure.h"
#include "model/pagearea.h"
#include "model/shortstring.h"
#include "platform/core/file.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/gdiplus.h"

// Draws and stores fields whose text is computed when it is needed rather than laid out as
// ordinary text. Remeasure and Draw both ask the virtual GetValueText for the text, so a derived
// field changes what is shown by replacing that method. Fonts, zoom and page geometry come from
// the host engine, with default conversions and a default font when there is none. Save and Load
// run the base class first and must keep the same order, since the stored fields carry no names.
IMPLEMENT_DYNCREATE(CExpressionObject, CDrawObject)
IMPLEMENT_DYNCREATE(CPagenoInterfacialExpressionObject, CExpressionObject)
IMPLEMENT_DYNCREATE(CPagenumsInterfacialExpressionObject, CExpressionObject)

namespace {

// Null until SetFieldNumberFormatter is called; until then FormatFieldNumber ignores the style and
// writes plain decimal digits.
PFN_FIELD_NUMBER_FORMAT g_pfnFieldNumberFormat = nullptr;

// Pixels the screen shading reaches below the field, over the descenders.
enum : int { FIELD_SHADE_BELOW = 4 };

// Walks a chunk list to its end tag; every chunk in it is unknown to this version.
void SkipUnknownChunks(CFile* pFile) {
  // Reading must continue to the end tag, because a derived class's own fields follow directly
  // behind it in the file.
  CChunkReader reader;
  reader.Reset();
  WORD nTag;
  DWORD nLength;
  while (reader.NextChunk(pFile, nTag, nLength)) g_bUnknownContent = 1;
}

// Each case keeps TA_BASELINE because Draw passes the y of the baseline, not of the top. An
// unknown alignment byte, which Load accepts, counts as left.
UINT TextAlignFlags(BYTE nAlign) {
  switch (nAlign) {
    case FIELD_ALIGN_CENTRE:
      return TA_BASELINE | TA_CENTER;
    case FIELD_ALIGN_RIGHT:
      return TA_BASELINE | TA_RIGHT;
    default:
      return TA_BASELINE | TA_LEFT;
  }
}

}  // namespace

void SetFieldNumberFormatter(PFN_FIELD_NUMBER_FORMAT pfn) { g_pfnFieldNumberFormat = pfn; }

CString FormatFieldNumber(int nStyle, int n) {
  if (g_pfnFieldNumberFormat != nullptr) return g_pfnFieldNumberFormat(nStyle, n);
  CString str;
  str.Format("%d", n);
  return str;
}

// ---- CExpressionObject ----

CExpressionObject::CExpressionObject()
    : CDrawObject(0, 0), m_nFont(0), m_nFieldWidth(0), m_nAlign(FIELD_ALIGN_LEFT) {}

void CExpressionObject::CopyFrom(const CDrawObject* pSource) {
  CDrawObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CExpressionObject*>(pSource);
  // A source of another class gives only its CDrawObject part; the field's own members then keep
  // their values.
  if (p == nullptr || p == this) return;
  m_strValue = p->m_strValue;
  m_strSecond = p->m_strSecond;
  m_nFont = p->m_nFont;
  m_nFieldWidth = p->m_nFieldWidth;
  m_nAlign = p->m_nAlign;
}

CPagePaibanArea* CExpressionObject::GetPages() const { return dynamic_cast<CPagePaibanArea*>(FindHostEngine()); }

// Falls back to font 0 when the index has no descriptor. The result can still be null, so callers
// keep a default CFontDescr at hand.
const CFontDescr* CExpressionObject::GetFieldFont() const {
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return nullptr;
  const CFontDescr* p = pEngine->GetFontDescr(m_nFont);
  return p != nullptr ? p : pEngine->GetFontDescr(0);
}

void CExpressionObject::GetValueText(CString& str) const { str = m_strValue; }

BOOL CExpressionObject::DependsOnPlacement() const { return TRUE; }

// Returns 1 when the size changed and 0 when it stayed the same.
int CExpressionObject::Remeasure() {
  CString strText;
  GetValueText(strText);
  // An empty value is measured as one digit so that the field keeps a height; Draw still puts out
  // no text for it.
  if (strText.GetLength() == 0) strText = "0";
  CDrawObject* pEngineObject = FindHostEngine();
  CPaibanArea* pEngine = pEngineObject != nullptr ? pEngineObject->AsPaibanArea() : nullptr;
  const CFontDescr* pDescr = GetFieldFont();
  const CFontDescr fallback;
  // Measured at full zoom, as the areas measure their text, so that line breaks do not
  // depend on the zoom.
  CZoomAtFull full(pEngine);
  // Created after the zoom guard and so destroyed before it: font selection, measuring and the
  // conversion back all happen at full zoom.
  CDocumentDC dc(pEngineObject);
  CFont font;
  CFont* pOld = SelectDescrFont(dc, &font, pDescr != nullptr ? *pDescr : fallback, TA_BASELINE | TA_LEFT, 0, pEngine);
  const CSize ext = dc.GetDC()->GetTextExtent(strText, strText.GetLength());
  // The old font must be back in the DC before the local CFont is destroyed, as GDI does not
  // delete a selected font.
  dc.GetDC()->SelectObject(pOld);
  const auto toHimetric = [&](int n) {
    return pEngineObject != nullptr ? pEngineObject->PixelsToHimetric(n) : DefaultPixelsToHimetric(n);
  };
  // The field width is a minimum, not a limit: with 2000 set, a text of 1500 gives 2000 and a text
  // of 2600 gives 2600.
  const LONG nWidth = std::max<LONG>(toHimetric(ext.cx), std::max<LONG>(m_nFieldWidth, 0));
  const LONG nHeight = toHimetric(ext.cy);
  if (nWidth == m_nWidth && nHeight == m_nHeight) return 0;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  return 1;
}

void CExpressionObject::Draw(Gdiplus::Graphics* pGraphics, UINT) {
  if (pGraphics == nullptr) return;
  CDrawObject* pEngineObject = FindHostEngine();
  CPaibanArea* pEngine = pEngineObject != nullptr ? pEngineObject->AsPaibanArea() : nullptr;
  CRect rc;
  GetRect(rc);
  // The baseline is that of the line the field stands on.
  int nBaselineDoc = rc.bottom;
  if (m_pParent != nullptr && m_nAnchorLine >= 0) {
    CRect rcLine;
    m_pParent->GetLineRect(m_nAnchorLine, rcLine);
    nBaselineDoc = rcLine.top + m_pParent->GetLineAscent(m_nAnchorLine);
  }
  // An empty rectangle that carries the baseline through the same conversion as the field's own
  // rectangle.
  CRect rcBase(rc.left, nBaselineDoc, rc.left, nBaselineDoc);
  const auto toCanvas = [&](CRect& r) {
    if (pEngineObject != nullptr)
      pEngineObject->DocRectToCanvas(r);
    else
      r.SetRect(DefaultHimetricToPixels(r.left), DefaultHimetricToPixels(r.top), DefaultHimetricToPixels(r.right),
                DefaultHimetricToPixels(r.bottom));
  };
  toCanvas(rc);
  toCanvas(rcBase);
  CString strText;
  GetValueText(strText);
  const CFontDescr* pDescr = GetFieldFont();
  const CFontDescr fallback;
  const BOOL bPageLocal = GetPages() != nullptr ? GetPages()->IsPageLocalDrawing() : g_pRenderClipRect != nullptr;

  // GDI+ locks the Graphics object until ReleaseHDC, so no call on pGraphics may come in between.
  // The inner block destroys the font before the DC is released.
  HDC hdc = pGraphics->GetHDC();
  if (hdc == nullptr) return;
  {
    CDC* pDC = CDC::FromHandle(hdc);
    const int nSaved = pDC->SaveDC();
    CFont font;
    CFont* pOld = SelectDescrFont(pDC, &font, pDescr != nullptr ? *pDescr : fallback, TextAlignFlags(m_nAlign), 0, pEngine);
    // Centred and right-aligned text is anchored at the field's centre or right edge, so
    // that it stays inside the field's width.
    int x = rc.left;
    // With edges at 100 and 180, centred text is anchored at 140 and right-aligned text at 180,
    // matching the flags from TextAlignFlags.
    if (m_nAlign == FIELD_ALIGN_CENTRE)
      x = (rc.left + rc.right) / 2;
    else if (m_nAlign == FIELD_ALIGN_RIGHT)
      x = rc.right;
    if (strText.GetLength() > 0) pDC->TextOut(x, rcBase.top, strText, strText.GetLength());
    pDC->SelectObject(pOld);
    if (!bPageLocal) {
      // On screen only: the field is shaded so that the user sees it is computed.
      const int nOldRop = pDC->SetROP2(R2_XORPEN);
      CPen* pOldPen = (CPen*)pDC->SelectStockObject(NULL_PEN);
      CBrush* pOldBrush = (CBrush*)pDC->SelectStockObject(DKGRAY_BRUSH);
      pDC->Rectangle(rc.left, rc.top, rc.right, rc.bottom + FIELD_SHADE_BELOW);
      pDC->SelectObject(pOldBrush);
      pDC->SelectObject(pOldPen);
      pDC->SetROP2(nOldRop);
    }
    pDC->RestoreDC(nSaved);
  }
  pGraphics->ReleaseHDC(hdc);
}

void CExpressionObject::ChangeFontAttribute(int nKind, const tagFontAttributeValues& values) {
  const int n = DeriveFont(m_nFont, nKind, values.pszFace, values.nCharSet, values.nPitchAndFamily, values.nSize,
                           values.crColor, values.bBold, values.bItalic, values.bUnderline);
  // A negative result means no font was derived, and the field keeps its present one.
  if (n >= 0) m_nFont = (WORD)n;
}

void CExpressionObject::ApplyFont(const CFontDescr* pFont) {
  if (pFont == nullptr) return;
  CDrawObject* pEngine = FindHostEngine();
  if (pEngine == nullptr) return;
  // Font indexes count in the host engine's table, so the descriptor is looked up or added there,
  // and without a host nothing changes.
  const int n = pEngine->FindOrAddFont(*pFont, TRUE);
  if (n >= 0) m_nFont = (WORD)n;
}

void CExpressionObject::RemapFontIndexes(const CWordArray& oldToNew) {
  // An index beyond the map becomes font 0.
  m_nFont = m_nFont < oldToNew.GetSize() ? oldToNew[m_nFont] : 0;
}

void CExpressionObject::Save(CFile* pFile) const {
  CDrawObject::Save(pFile);
  WriteShortString(m_strValue, pFile);
  WriteShortString(m_strSecond, pFile);
  CChunkWriter::WriteU16(pFile, m_nFont);
  CChunkWriter::WriteI32(pFile, m_nFieldWidth);
  CChunkWriter::WriteU8(pFile, m_nAlign);
  // Closes this class's list; Load skips any chunks found before this tag.
  CChunkWriter::WriteEndTag(pFile);
}

void CExpressionObject::Load(CFile* pFile) {
  CDrawObject::Load(pFile);
  ReadShortString(m_strValue, pFile);
  ReadShortString(m_strSecond, pFile);
  m_nFont = CChunkReader::ReadU16(pFile);
  m_nFieldWidth = CChunkReader::ReadI32(pFile);
  // A width the dialog cannot give (0 to 320 mm) only comes from a damaged file.
  if (m_nFieldWidth < 0 || m_nFieldWidth > OBJECT_COORD_LIMIT) m_nFieldWidth = 0;
  m_nAlign = CChunkReader::ReadU8(pFile);
  SkipUnknownChunks(pFile);
}

// ---- CPagenoInterfacialExpressionObject ----

CPagenoInterfacialExpressionObject::CPagenoInterfacialExpressionObject()
    : m_nStyle(0), m_nLevel(FIELD_NO_LEVEL), m_nStart(1) {}

void CPagenoInterfacialExpressionObject::CopyFrom(const CDrawObject* pSource) {
  CExpressionObject::CopyFrom(pSource);
  const auto* p = dynamic_cast<const CPagenoInterfacialExpressionObject*>(pSource);
  if (p == nullptr || p == this) return;
  m_nStyle = p->m_nStyle;
  m_nLevel = p->m_nLevel;
  m_nStart = p->m_nStart;
}

void CPagenoInterfacialExpressionObject::GetValueText(CString& str) const {
  int nPage = 0;
  // Without a page area the index stays 0, and the field shows its start value.
  if (const CPagePaibanArea* pPages = GetPages()) {
    CRect rc;
    GetRect(rc);
    nPage = pPages->GetPageOfY(rc.top);
  }
  // The start value counts whether or not the field follows a heading level: the first page
  // is page 1 (or the start value), never page 0.
  const long long n = (long long)nPage + m_nStart;
  // Page index 2 with start 5 gives 7. The sum is formed in 64 bits because a loaded start value
  // may be any 32-bit number; INT_MAX on page index 1 is held at INT_MAX instead of overflowing.
  str = FormatFieldNumber(m_nStyle, (int)std::clamp<long long>(n, INT_MIN, INT_MAX));
}

void CPagenoInterfacialExpressionObject::Save(CFile* pFile) const {
  // The base part ends with its own end tag, so a stored page number field holds two lists, one
  // after the other.
  CExpressionObject::Save(pFile);
  CChunkWriter::WriteU8(pFile, m_nStyle);
  CChunkWriter::WriteU8(pFile, m_nLevel);
  CChunkWriter::WriteI32(pFile, m_nStart);
  CChunkWriter::WriteEndTag(pFile);
}

void CPagenoInterfacialExpressionObject::Load(CFile* pFile) {
  CExpressionObject::Load(pFile);
  m_nStyle = CChunkReader::ReadU8(pFile);
  m_nLevel = CChunkReader::ReadU8(pFile);
  m_nStart = CChunkReader::ReadI32(pFile);
  SkipUnknownChunks(pFile);
}

// ---- CPagenumsInterfacialExpressionObject ----

void CPagenumsInterfacialExpressionObject::GetValueText(CString& str) const {
  const CPagePaibanArea* pPages = GetPages();
  // Shows at least 1, even when the area reports no pages or the field has no page area.
  str = FormatFieldNumber(0, pPages != nullptr ? std::max(pPages->GetPageCount(), 1) : 1);
}
