/*
 * Draws one two-byte character as separately filled strokes and plays their writing as a blinking
 * animation. StepAnimation does no drawing of its own: it sets m_nCurrentStroke and m_nPhase and
 * repaints the owner window, and Draw turns these two into a key stroke and brushes for
 * DrawStrokes. DrawStrokes loads the outline afresh on each call and leaves the number of strokes
 * in m_nContourCount, which sets the length of the animation. CountStrokes has to run before a
 * draw that follows the order, because m_nStrokeCount limits how many entries of m_arrOrder are in
 * use.
 */
#include "objects/formula/fontstroke.h"

#include <algorithm>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/propertypagerecords.h"
#include "objects/formula/formuladialogs.h"
#include "objects/formula/strokeoutline.h"
#include "platform/core/file.h"
#include "platform/gdi/gdiplus.h"
#include "platform/app/wnd.h"

IMPLEMENT_DYNCREATE(CDrawObject_Geometry_FontStroke, CDrawObject_Basic_Square)

namespace {

// Blink frequency and blinks per stroke outside 1 to 10 are taken as the nearest end.
SHORT ClampSpeed(int n) { return (SHORT)std::clamp(n, 1, 10); }

}  // namespace

CDrawObject_Geometry_FontStroke::CDrawObject_Geometry_FontStroke() : CDrawObject_Geometry_FontStroke(4, 1000, 1000) {}

CDrawObject_Geometry_FontStroke::CDrawObject_Geometry_FontStroke(int nPointCount, int nWidth, int nHeight)
    : CDrawObject_Basic_Square(nPointCount, nWidth, nHeight == 0 ? nWidth : nHeight) {
  // A provisional height, 111 for a frame of 1000; Draw replaces it with the frame's width in
  // pixels.
  m_nFontHeight = (nHeight == 0 ? nWidth : nHeight) / 9;
  SetIdentityOrder();
}

CDrawObject_Geometry_FontStroke::CDrawObject_Geometry_FontStroke(LPCSTR pszChar, int nFontHeight)
    : CDrawObject_Basic_Square(4, 3000, 3000) {
  // A null or empty string keeps the field's default character. A one-byte string copies its
  // terminator as the second byte, so GetCharText has length 1 and the stroke-order file is not
  // asked.
  if (pszChar != nullptr && pszChar[0] != 0) {
    m_szChar[0] = (BYTE)pszChar[0];
    m_szChar[1] = (BYTE)pszChar[1];
  }
  m_nFontHeight = nFontHeight;
  SetIdentityOrder();
  ReadOrderFromFile();
}

int CDrawObject_Geometry_FontStroke::GetObjectType() const { return FONTSTROKE_TYPE_ID; }

// Entry k holds the number of the stroke written at place k, so identity means the outline's own
// sequence.
void CDrawObject_Geometry_FontStroke::SetIdentityOrder() {
  for (int k = 0; k < STROKE_ORDER_LENGTH; ++k) m_arrOrder[k] = k;
}

CString CDrawObject_Geometry_FontStroke::GetCharText() const { return CString((LPCSTR)m_szChar); }

void CDrawObject_Geometry_FontStroke::ReadOrderFromFile() {
  // A character of a file may hold a 0 byte: half a character has no record.
  const CString strChar = GetCharText();
  if (strChar.GetLength() == 2) ReadStrokeCodes(strChar, m_arrOrder);
}

BOOL CDrawObject_Geometry_FontStroke::InitAfterInsert(const int*) {
  return GetFormulaDialogs()->RunPropertySheet(this) == IDOK;
}

// Either pointer may be null, so a caller can ask for the page count alone.
int CDrawObject_Geometry_FontStroke::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  if (ppPages != nullptr) ppPages[0] = CRuntimeClass::FromName("CPropertyFontStroke");
  if (pCaptionIds != nullptr) pCaptionIds[0] = IDS_FONTSTROKE_PAGE;
  return 1;
}

void CDrawObject_Geometry_FontStroke::GetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return;
  CFontStrokePageRecord* p = PropertyPageRecord<CFontStrokePageRecord>(pPage);
  if (p == nullptr) return;
  p->m_strChar = GetCharText();
  p->m_crDefault = m_crDefault;
  p->m_crNotYet = m_crNotYet;
  p->m_crCurrent = m_crCurrent;
  p->m_crFinished = m_crFinished;
  p->m_nFrequency = m_nFrequency;
  p->m_nBlinks = m_nBlinks;
  // The page's stroke count is m_nContourCount, not m_nStrokeCount; SetPropertyData puts it back
  // into the same field.
  p->m_nStrokeCount = m_nContourCount;
}

int CDrawObject_Geometry_FontStroke::SetPropertyData(int nPage, void* pPage) {
  if (nPage != 0) return FALSE;
  CFontStrokePageRecord* p = PropertyPageRecord<CFontStrokePageRecord>(pPage);
  if (p == nullptr) return TRUE;
  // Half a character is never taken.
  if (p->m_strChar.GetLength() < 2) return FALSE;
  // Nothing is assigned before the length check, so a refused record leaves the object as it was.
  // Of a longer text only the first two bytes count.
  m_szChar[0] = (BYTE)p->m_strChar.GetAt(0);
  m_szChar[1] = (BYTE)p->m_strChar.GetAt(1);
  m_crDefault = p->m_crDefault;
  m_crNotYet = p->m_crNotYet;
  m_crCurrent = p->m_crCurrent;
  m_crFinished = p->m_crFinished;
  m_nFrequency = ClampSpeed(p->m_nFrequency);
  m_nBlinks = ClampSpeed(p->m_nBlinks);
  m_nContourCount = (SHORT)std::clamp(p->m_nStrokeCount, 0, 0x7FFF);
  return TRUE;
}

void CDrawObject_Geometry_FontStroke::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_Square::SaveProperties(pFile);
  // The same clamped n is written as the count and used for the loop, so the count matches the
  // entries that follow and the loop stays inside m_arrOrder. LoadProperty reads the fields in
  // exactly this sequence.
  const int n = std::clamp<int>(m_nStrokeCount, 0, STROKE_ORDER_LENGTH);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, FONTSTROKE_CHUNK, 0);
  CChunkWriter::WriteU8(pFile, m_szChar[0]);
  CChunkWriter::WriteU8(pFile, m_szChar[1]);
  CChunkWriter::WriteU32(pFile, m_crNotYet);
  CChunkWriter::WriteU32(pFile, m_crCurrent);
  CChunkWriter::WriteU32(pFile, m_crFinished);
  CChunkWriter::WriteU32(pFile, m_crDefault);
  CChunkWriter::WriteI16(pFile, m_nFrequency);
  CChunkWriter::WriteI16(pFile, m_nBlinks);
  CChunkWriter::WriteI16(pFile, (SHORT)n);
  for (int k = 0; k < n; ++k) CChunkWriter::WriteU8(pFile, (BYTE)m_arrOrder[k]);
  chunk.EndChunk();
}

int CDrawObject_Geometry_FontStroke::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (nTag != FONTSTROKE_CHUNK) return CDrawObject_Basic_Square::LoadProperty(pFile, nTag, nLength);
  m_szChar[0] = CChunkReader::ReadU8(pFile);
  m_szChar[1] = CChunkReader::ReadU8(pFile);
  m_szChar[2] = 0;
  m_crNotYet = CChunkReader::ReadU32(pFile);
  m_crCurrent = CChunkReader::ReadU32(pFile);
  m_crFinished = CChunkReader::ReadU32(pFile);
  m_crDefault = CChunkReader::ReadU32(pFile);
  // Both speeds serve as divisors in the animation; clamping at load keeps a 0 from a file out of
  // the fields.
  m_nFrequency = ClampSpeed(CChunkReader::ReadI16(pFile));
  m_nBlinks = ClampSpeed(CChunkReader::ReadI16(pFile));
  // The order holds 30 entries: more are left unread (the reader skips them), a negative
  // count is none.
  const int n = std::clamp<int>(CChunkReader::ReadI16(pFile), 0, STROKE_ORDER_LENGTH);
  m_nStrokeCount = (SHORT)n;
  for (int k = 0; k < n; ++k) m_arrOrder[k] = CChunkReader::ReadU8(pFile);
  return 1;
}

int CDrawObject_Geometry_FontStroke::DrawStrokes(Gdiplus::Graphics* pGraphics, int x, int y,
                                                 const Gdiplus::Brush* pFinished, const Gdiplus::Brush* pCurrent,
                                                 const Gdiplus::Brush* pNotYet, int nKey, int nMode) {
  // Changes made in the stroke-order dialog show at the next draw.
  ReadOrderFromFile();
  // Reset first, so that each early return below leaves a count of 0 and not that of an earlier
  // character.
  m_nContourCount = 0;
  if (m_nFontHeight <= 0) return 0;

  CStrokeOutline outline;
  if (!outline.LoadCharacter(m_szChar, m_nFontHeight)) return 0;

  m_nBlackBoxWidth = (int)outline.m_Metrics.gmBlackBoxX;
  m_nBlackBoxHeight = (int)outline.m_Metrics.gmBlackBoxY;
  // Turns the wanted top-left of the black box into the glyph's origin on the baseline. With x =
  // 100 and an origin x of 5 the offset is 95; with y = 100 and an origin y of 80 the baseline
  // lies at 180, as y grows downwards.
  m_nOffsetX = x - outline.m_Metrics.gmptGlyphOrigin.x;
  m_nOffsetY = y + outline.m_Metrics.gmptGlyphOrigin.y;

  const int nCount = outline.GetStrokeCount();
  // Only the first 30 strokes take part in the order.
  const int nOrdered = std::min(nCount, (int)STROKE_ORDER_LENGTH);
  // Place of a stroke in the order, or -1 when it has none. If the order names a stroke twice, the
  // last place counts.
  auto positionOf = [&](int nStroke) {
    int nAt = -1;
    for (int k = 0; k < std::min<int>(m_nStrokeCount, nOrdered); ++k)
      if (m_arrOrder[k] == nStroke) nAt = k;
    return nAt;
  };
  const int nKeyAt = positionOf(nKey);
  // While counting, or without a graphics, nothing is filled but the count below is still taken.
  for (int i = 0; i < nCount && !m_bCounting && pGraphics != nullptr; ++i) {
    const Gdiplus::Brush* pBrush = nullptr;
    if (nMode == 1) {
      pBrush = i == nKey ? pCurrent : nullptr;
    } else {
      const int nAt = positionOf(i);
      // With the order 2, 0, 1 and key stroke 0 the key is at place 1: stroke 2 at place 0 is
      // finished, stroke 1 at place 2 is not yet written.
      pBrush = nAt < nKeyAt ? pFinished : nAt == nKeyAt ? pCurrent : pNotYet;
    }
    if (pBrush == nullptr) continue;
    // Each stroke gets its own path: in a shared one the alternate fill would leave holes where
    // two strokes overlap.
    Gdiplus::GraphicsPath path(Gdiplus::FillModeAlternate);
    outline.AddStrokeToPath(i, path, (float)m_nOffsetX, (float)m_nOffsetY);
    pGraphics->FillPath(pBrush, &path);
  }
  m_nContourCount = (SHORT)std::min(nCount, 0x7FFF);
  return nCount;
}

// m_bCounting must be cleared again, or later draws would fill nothing. The field is capped at the
// order's length, while the full count is returned.
int CDrawObject_Geometry_FontStroke::CountStrokes(Gdiplus::Graphics* pGraphics, const Gdiplus::Brush* pBrush) {
  m_bCounting = 1;
  const int n = DrawStrokes(pGraphics, 0, 0, pBrush, pBrush, pBrush, 0, 0);
  m_nStrokeCount = (SHORT)std::min(n, (int)STROKE_ORDER_LENGTH);
  m_bCounting = 0;
  return n;
}

int CDrawObject_Geometry_FontStroke::DrawStrokesHighlighted(Gdiplus::Graphics* pGraphics, int x, int y,
                                                            const Gdiplus::Brush* pA, const Gdiplus::Brush* pB,
                                                            int nKey) {
  return DrawStrokes(pGraphics, x, y, pA, pB, pA, nKey, 0);
}

int CDrawObject_Geometry_FontStroke::DrawSingleStroke(Gdiplus::Graphics* pGraphics, int x, int y,
                                                      const Gdiplus::Brush* pBrush, int nKey) {
  return DrawStrokes(pGraphics, x, y, pBrush, pBrush, pBrush, nKey, 1);
}

void CDrawObject_Geometry_FontStroke::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  Gdiplus::SolidBrush notYet{Gdiplus::Color(m_crNotYet)}, current{Gdiplus::Color(m_crCurrent)},
      finished{Gdiplus::Color(m_crFinished)}, normal{Gdiplus::Color(m_crDefault)};
  const int nWidth = pPoints[1].x - pPoints[0].x;
  // DrawStrokes returns 0 for a height that is not positive, so the count needs a usable one
  // before the real height is set below.
  if (m_nFontHeight <= 0) m_nFontHeight = std::max(nWidth, 1);
  CountStrokes(pGraphics, &normal);
  if (g_bDragFeedback) {
    CDrawObject_Basic_Square::Draw(pGraphics, pPoints);
    return;
  }
  m_nFontHeight = nWidth;
  m_nDrawX = pPoints[0].x;
  m_nDrawY = pPoints[0].y;
  if (m_nCurrentStroke == FONTSTROKE_AT_REST) {
    // All three brushes are the same, so the missing key makes no difference.
    DrawStrokes(pGraphics, m_nDrawX, m_nDrawY, &normal, &normal, &normal, -1, 0);
    return;
  }
  // A current stroke outside the order's positions gives no key.
  const int nKey =
      m_nCurrentStroke >= 0 && m_nCurrentStroke < m_nStrokeCount ? m_arrOrder[m_nCurrentStroke] : -1;
  if (m_nPhase == 1) {
    DrawStrokes(pGraphics, m_nDrawX, m_nDrawY, &finished, &current, &notYet, nKey, 0);
    // The key stroke is painted a second time so that strokes filled after it do not cover it
    // where they overlap.
    DrawStrokes(pGraphics, m_nDrawX, m_nDrawY, &finished, &current, &notYet, nKey, 1);
  } else {
    // In the dark half the key is the stroke written last, so the one now being written shows as
    // not yet written.
    DrawStrokes(pGraphics, m_nDrawX, m_nDrawY, &finished, &finished, &notYet, nKey, 0);
  }
}

// Whole milliseconds: the default frequency 3 gives 166.
int CDrawObject_Geometry_FontStroke::GetAnimationInterval() const { return 500 / ClampSpeed(m_nFrequency); }

BOOL CDrawObject_Geometry_FontStroke::StepAnimation(int nStep) {
  const int c = ClampSpeed(m_nBlinks);
  const int n = std::clamp<int>(m_nContourCount, 0, STROKE_ORDER_LENGTH);
  // With 3 blinks and 2 strokes, step 13 returns to rest, and step 14 or a negative step gives
  // FALSE and changes nothing.
  if (nStep > 2 * c * n || nStep < 0) {
    if (nStep != 2 * c * n + 1) return FALSE;
    m_nCurrentStroke = FONTSTROKE_AT_REST;
  } else if (nStep % 2 == 0) {
    m_nPhase = 1;
    m_nCurrentStroke = nStep / 2 / c;
  } else {
    m_nPhase = 0;
    // With 3 blinks, steps 0, 2 and 4 light place 0 and steps 1, 3 and 5 give -1, nothing written
    // yet; steps 6, 8 and 10 light place 1 and steps 7, 9 and 11 give place 0. Since -1 occurs
    // here, rest needs a value of its own.
    m_nCurrentStroke = (nStep - 1) / 2 / c - 1;
  }
  CDrawEngineServices* pServices = GetEngineServices();
  if (CWnd* pOwner = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr) {
    // UpdateWindow paints at once, so the step is visible before the next one. Without an owner
    // window the state still advances.
    pOwner->Invalidate(FALSE);
    pOwner->UpdateWindow();
  }
  return TRUE;
}
