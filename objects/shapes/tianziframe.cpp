/*
 * Lays out and draws practice grids of square cells, one two-byte character to a cell, and carries
 * their text, row count, guide pen and font through copying, property pages and the saved chunk.
 * GetRowCells shares the characters over the rows, and Draw derives the cell size from that and
 * calls the virtual DrawGuideLines for each row with cells. The second grid type changes only
 * those guide lines and its type id. The stored row count can be out of range after loading, so
 * the layout takes it through GetDrawnRows.
 */
#include "objects/shapes/tianziframe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "model/chunk.h"
#include "model/drawcontext.h"
#include "model/measure.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "objects/shapes/shapedialogs.h"
#include "platform/core/msgbox.h"
#include "platform/gdi/gdiplus.h"

IMPLEMENT_DYNCREATE(CDrawObject_Art_TianZiFrame, CDrawObject_Basic_RectShapeObject)
IMPLEMENT_DYNCREATE(CDrawObject_Art_MiZiFrame, CDrawObject_Art_TianZiFrame)

namespace {

// The ideographic space an empty grid shows in its one cell.
const char kEmptyCell[] = "\xA1\xA1";

using Gdiplus::REAL;

}  // namespace

CDrawObject_Art_TianZiFrame::CDrawObject_Art_TianZiFrame()
    : CDrawObject_Basic_RectShapeObject(4, 8000, 1000), m_nRows(1) {
  m_InnerLineStyle.m_nDash = 0x42000000;
  m_InnerLineStyle.m_crColor = 0xFF000000;
  m_InnerLineStyle.m_nWidth = 25;
  SetFontKaiTi(m_Font.m_lf);
}

CDrawObject_Art_TianZiFrame::~CDrawObject_Art_TianZiFrame() = default;

int CDrawObject_Art_TianZiFrame::GetObjectType() const { return SHAPE_TYPE_TIANZIFRAME; }

void CDrawObject_Art_TianZiFrame::CopyFrom(const CDrawObject* pSource) {
  CDrawObject_Basic_RectShapeObject::CopyFrom(pSource);
  // The cast accepts both grid types, so either can copy from the other; a source of another class
  // passes on only what the base copies.
  if (const auto* p = dynamic_cast<const CDrawObject_Art_TianZiFrame*>(pSource)) {
    m_strText = p->m_strText;
    m_nRows = p->m_nRows;
    m_InnerLineStyle = p->m_InnerLineStyle;
    m_Font = p->m_Font;
  }
}

BOOL CDrawObject_Art_TianZiFrame::InitAfterInsert(const int*) {
  // While no dialog hooks are installed, or a sample is being set up, the default hooks answer
  // IDCANCEL and this returns FALSE.
  return GetShapeDialogs()->RunPropertySheet(this) == IDOK;
}

int CDrawObject_Art_TianZiFrame::GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) {
  // The order must match the TIANZIFRAME_PAGE_ indexes. The two line pages share one class, so
  // only their position tells the border pen from the guide pen.
  static const char* const kPages[5] = {"CPropertyTianZiFrame", "CPropertyLine", "CPropertyLine", "CPropertyFill",
                                        "CPropertyFont"};
  static const UINT kCaptions[5] = {IDS_PROPERTY_PAGE_TIANZIFRAME, IDS_PROPERTY_PAGE_CELL_BORDER,
                                    IDS_PROPERTY_PAGE_GUIDE_LINE, IDS_PROPERTY_PAGE_FILL, IDS_PROPERTY_PAGE_FONT};
  for (int i = 0; i < 5; ++i) {
    if (ppPages != nullptr) ppPages[i] = CRuntimeClass::FromName(kPages[i]);
    if (pCaptionIds != nullptr) pCaptionIds[i] = kCaptions[i];
  }
  return 5;
}

void CDrawObject_Art_TianZiFrame::GetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case TIANZIFRAME_PAGE_GRID:
      if (auto* p = PropertyPageRecord<CTianZiFramePageRecord>(pPage)) {
        // The page lists 1 to 8 rows; a stored count outside shows as the rows drawn.
        p->m_nRowIndex = GetDrawnRows() - 1;
        p->m_strText = m_strText;
      }
      break;
    case TIANZIFRAME_PAGE_OUTER_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_LineStyle;
      break;
    case TIANZIFRAME_PAGE_INNER_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) p->m_LineStyle = m_InnerLineStyle;
      break;
    case TIANZIFRAME_PAGE_FILL:
      if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) p->m_FillStyle = m_FillStyle;
      break;
    case TIANZIFRAME_PAGE_FONT:
      if (auto* p = PropertyPageRecord<CFontPageRecord>(pPage)) p->m_Font = m_Font;
      break;
    default: break;
  }
}

int CDrawObject_Art_TianZiFrame::SetPropertyData(int nPageType, void* pPage) {
  switch (nPageType) {
    case TIANZIFRAME_PAGE_GRID:
      if (auto* p = PropertyPageRecord<CTianZiFramePageRecord>(pPage)) {
        // Clamped before the narrowing to a byte: an index of 299 gives 8 rows, whereas narrowing
        // 300 first would give 44.
        m_nRows = (BYTE)std::clamp<int>(p->m_nRowIndex + 1, 1, TIANZIFRAME_MAX_ROWS);
        m_strText = p->m_strText;
      }
      break;
    case TIANZIFRAME_PAGE_OUTER_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_LineStyle = p->m_LineStyle;
      break;
    case TIANZIFRAME_PAGE_INNER_LINE:
      if (auto* p = PropertyPageRecord<CLinePageRecord>(pPage)) m_InnerLineStyle = p->m_LineStyle;
      break;
    case TIANZIFRAME_PAGE_FILL:
      if (auto* p = PropertyPageRecord<CFillPageRecord>(pPage)) m_FillStyle = p->m_FillStyle;
      break;
    case TIANZIFRAME_PAGE_FONT:
      if (auto* p = PropertyPageRecord<CFontPageRecord>(pPage)) m_Font = p->m_Font;
      break;
    default: break;
  }
  return 1;
}

// The base sees each tag first, and 0 reports a tag that neither knows. The fields must be read in
// the order SaveProperties writes them. The row count is kept as read, even outside 1 to 8.
int CDrawObject_Art_TianZiFrame::LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) {
  if (CDrawObject_Basic_RectShapeObject::LoadProperty(pFile, nTag, nLength) != 0) return 1;
  if (nTag != TIANZIFRAME_CHUNK) return 0;
  ReadShortString(m_strText, pFile);
  m_nRows = CChunkReader::ReadU8(pFile);
  m_InnerLineStyle.Read(pFile);
  m_Font.Read(pFile);
  return 1;
}

void CDrawObject_Art_TianZiFrame::SaveProperties(CFile* pFile) const {
  CDrawObject_Basic_RectShapeObject::SaveProperties(pFile);
  CChunkWriter chunk;
  chunk.BeginChunk(pFile, TIANZIFRAME_CHUNK, 0);
  WriteShortString(m_strText, pFile);
  CChunkWriter::WriteU8(pFile, m_nRows);
  m_InnerLineStyle.Write(pFile);
  m_Font.Write(pFile);
  chunk.EndChunk();
}

// A stored 0 counts as one row, which keeps the divisions by the row count in GetRowCells and Draw
// valid.
int CDrawObject_Art_TianZiFrame::GetDrawnRows() const { return std::clamp<int>(m_nRows, 1, TIANZIFRAME_MAX_ROWS); }

// pCells needs room for GetDrawnRows() entries, at most TIANZIFRAME_MAX_ROWS.
void CDrawObject_Art_TianZiFrame::GetRowCells(int* pCells) const {
  // A text without a whole character shows one empty cell, as an empty one does.
  const int n = std::max(m_strText.GetLength() / 2, 1);
  const int r = GetDrawnRows();
  const int d = n / r + (n % r != 0 ? 1 : 0);
  // Ten characters in four rows give d = 3 and two short rows: 2, 2, 3, 3. The outer remainder
  // turns a full r into 0 when the text divides evenly. With fewer characters than rows the short
  // rows are empty: one character in three rows gives 0, 0, 1.
  const int nShort = (r - n % r) % r;
  for (int i = 0; i < r; ++i) pCells[i] = i < nShort ? d - 1 : d;
}

void CDrawObject_Art_TianZiFrame::Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) {
  if (pGraphics == nullptr || pPoints == nullptr || m_nPointCount < 4) return;
  CStylePen border(m_LineStyle, FindHostEngine());
  CStylePen guide(m_InnerLineStyle, FindHostEngine());
  CStyleBrush brush(m_FillStyle);
  // The same limit as in GetRowCells: below two bytes there is one cell, and the substitute
  // supplies the two bytes it draws.
  const char* pszText = m_strText.GetLength() < 2 ? kEmptyCell : (const char*)m_strText;
  int cells[TIANZIFRAME_MAX_ROWS];
  GetRowCells(cells);
  const int r = GetDrawnRows();
  // At least 1, because GetRowCells lays out at least one cell, so the division by d is valid.
  const int d = *std::max_element(cells, cells + r);
  const long long wf = std::llabs((long long)pPoints[1].x - pPoints[0].x);
  const long long hf = std::llabs((long long)pPoints[3].y - pPoints[0].y);
  // Ten characters in four rows of an 8000 x 1000 frame give min(2666, 250) = 250. Rows of two
  // cells then start 3750 from the left edge and rows of three 3625. A frame too small for one
  // unit per cell draws nothing.
  const long long c = std::min(wf / d, hf / r);
  if (c <= 0) return;
  long long y = pPoints[0].y + (hf - r * c) / 2;

  // The characters at three quarters of the cell, in a font made for this drawing only: the
  // grid's own descriptor keeps the size chosen on the font page.
  CFontDescr font(m_Font);
  const double dInch = DrawTwipsToPixelsF(FindHostEngine(), 1440);
  // dInch is the length of 1440 twips in drawing units. A cell of 40 gives characters of 30, which
  // at 96 to the inch is 450 twips. The clamp below keeps the result within a WORD.
  const double dTwips = dInch > 0 ? std::trunc((double)(c * 3 / 4) * 1440.0 / dInch + 0.5) : 0;
  font.m_nSize = (WORD)std::clamp(dTwips, 1.0, 65535.0);
  CDescrFont descrFont(&font, FindHostEngine());
  Gdiplus::StringFormat format;
  format.SetAlignment(Gdiplus::StringAlignmentCenter);
  format.SetLineAlignment(Gdiplus::StringAlignmentNear);

  int nByte = 0;
  for (int i = 0; i < r; ++i) {
    const int k = cells[i];
    const long long x0 = pPoints[0].x + (wf - k * c) / 2;
    if (k > 0) {
      if (brush.Get() != nullptr) pGraphics->FillRectangle(brush.Get(), (REAL)x0, (REAL)y, (REAL)(k * c), (REAL)c);
      if (border.Get() != nullptr) {
        pGraphics->DrawLine(border.Get(), (REAL)x0, (REAL)y, (REAL)(x0 + k * c), (REAL)y);
        pGraphics->DrawLine(border.Get(), (REAL)x0, (REAL)(y + c), (REAL)(x0 + k * c), (REAL)(y + c));
        // One line more than there are cells, so that the row is closed on both sides.
        for (int j = 0; j <= k; ++j)
          pGraphics->DrawLine(border.Get(), (REAL)(x0 + j * c), (REAL)y, (REAL)(x0 + j * c), (REAL)(y + c));
      }
      if (!g_bDragFeedback) {
        if (guide.Get() != nullptr) DrawGuideLines(pGraphics, guide.Get(), (float)x0, (float)y, (float)c, (float)c, k);
        // nByte runs on from row to row, so each row continues the text where the last one
        // stopped. It advances in the loop header, so a skipped character still uses up its two
        // bytes.
        for (int j = 0; j < k; ++j, nByte += 2) {
          if (descrFont.GetFont() == nullptr) continue;
          // x is the middle of the cell because the format centres the text there. An eighth of
          // the cell above and three quarters of character leave an eighth below.
          descrFont.DrawString(pGraphics, pszText + nByte, 2, (float)(x0 + c / 2 + j * c), (float)(y + c / 8), &format);
        }
      }
    }
    // Empty rows advance too, since the vertical centring above counted all r rows.
    y += c;
  }
}

void CDrawObject_Art_TianZiFrame::DrawGuideLines(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, float x, float y,
                                                 float w, float h, int nCount) {
  pGraphics->DrawLine(pPen, x, y + h / 2, x + w * nCount, y + h / 2);
  for (int i = 0; i < nCount; ++i) pGraphics->DrawLine(pPen, x + w / 2 + i * w, y, x + w / 2 + i * w, y + h);
}

CDrawObject_Art_MiZiFrame::CDrawObject_Art_MiZiFrame() = default;

int CDrawObject_Art_MiZiFrame::GetObjectType() const { return SHAPE_TYPE_MIZIFRAME; }

void CDrawObject_Art_MiZiFrame::DrawGuideLines(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, float x, float y,
                                               float w, float h, int nCount) {
  // Draw passes the cell size as both w and h, so the diagonals below run at 45 degrees.
  pGraphics->DrawLine(pPen, x, y + h / 2, x + w * nCount, y + h / 2);
  for (int i = 0; i < nCount; ++i) {
    const float xi = x + i * w;
    pGraphics->DrawLine(pPen, xi + w / 2, y, xi + w / 2, y + h);
    pGraphics->DrawLine(pPen, xi, y, xi + w, y + h);
    pGraphics->DrawLine(pPen, xi, y + h, xi + w, y);
  }
}
