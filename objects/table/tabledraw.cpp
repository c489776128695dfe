// Drawing a table row: cell backgrounds, borders (the line between two rows is the top
// border of the lower row, the line between two cells the left border of the right one),
// cell texts and the inverted cell selection; and the cell names shown while a formula picks
// cells.
#include <algorithm>
#include <cstring>
#include <memory>

#include "model/drawcontext.h"
#include "model/measure.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "objects/table/transexpr.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/gdi/gdiplus.h"

namespace {

// A device context of the graphics for a group of GDI calls.
class CRowHdc {
 public:
  // The graphics must not be used for drawing until the device context is released, so an object
  // of this class should live only as long as its GDI calls.
  explicit CRowHdc(Gdiplus::Graphics* pGraphics) : m_pGraphics(pGraphics), m_hdc(pGraphics->GetHDC()) {}
  ~CRowHdc() {
    if (m_hdc != nullptr) m_pGraphics->ReleaseHDC(m_hdc);
  }
  CRowHdc(const CRowHdc&) = delete;
  CRowHdc& operator=(const CRowHdc&) = delete;
  HDC Get() const { return m_hdc; }

 private:
  Gdiplus::Graphics* m_pGraphics;
  HDC m_hdc;
};

void DrawBorder(Gdiplus::Graphics* pGraphics, const tagCellBorder& border, CDrawObject* pEngine, int x1, int y1,
                int x2, int y2) {
  CStylePen pen(border.ToLineStyle(), pEngine);
  if (pen.Get() != nullptr) pGraphics->DrawLine(pen.Get(), x1, y1, x2, y2);
}

}  // namespace

CRect& CTable::GetRect(CRect& rc) const {
  // A row stands at the top of its line whatever the line's ascent was when it was placed.
  if (m_pParent == nullptr || m_nAnchorLine < 0) return CDrawObject::GetRect(rc);
  CRect rcLine;
  m_pParent->GetLineRect(m_nAnchorLine, rcLine);
  rc.SetRect(rcLine.left + m_x, rcLine.top, rcLine.left + m_x + m_nWidth, rcLine.top + m_nHeight);
  return rc;
}

// Each cell gets its fill, then borders, then head or text, then the inversion, so the fill hides
// no text and the selection inverts the finished cell. Covered cells draw only borders: the
// spanning cell fills and writes over the whole merge from its own row.
void CTable::Draw(Gdiplus::Graphics* pGraphics, UINT) {
  if (pGraphics == nullptr || m_ppCells == nullptr) return;
  CParaPaibanArea* pArea = GetArea();
  CDrawObject* pEngine = FindHostEngine();
  auto toCanvas = [pEngine](LONG x, LONG y) {
    CRect rc(x, y, x, y);
    if (pEngine != nullptr) {
      pEngine->DocRectToCanvas(rc);
    } else {
      rc.left = DefaultHimetricToPixels(x);
      rc.top = DefaultHimetricToPixels(y);
    }
    return CPoint(rc.left, rc.top);
  };
  Gdiplus::Matrix saved;
  pGraphics->GetTransform(&saved);
  POINT origin = {0, 0};
  std::unique_ptr<CAreaTransform> transform;
  if (pArea != nullptr) transform = std::make_unique<CAreaTransform>(pGraphics, pArea, &origin);

  CRect rcRow;
  GetRect(rcRow);
  const CPoint rowTopLeft = toCanvas(rcRow.left, rcRow.top);
  const CPoint rowBottomRight = toCanvas(rcRow.right, rcRow.bottom);
  // Graphics calls take coordinates less the origin handed to the area transform; the GDI calls
  // for the selection add it back.
  const int nTop = rowTopLeft.y - origin.y;
  const int nBottom = rowBottomRight.y - origin.y;

  CTable* pBelow = GetRowBelow();
  // The last row on a page needs its own bottom line, since the row that would draw it as a top
  // border stands on another page or does not exist.
  const BOOL bLastOnPage =
      pBelow == nullptr || (pArea != nullptr && pArea->GetPageOfLine(pBelow->m_nAnchorLine) !=
                                                    pArea->GetPageOfLine(m_nAnchorLine));
  int nBelowRight = 0;
  if (pBelow != nullptr) {
    CRect rcBelow;
    pBelow->GetRect(rcBelow);
    nBelowRight = toCanvas(rcBelow.left + pBelow->GetColumnX(pBelow->m_nCellCount), 0).x - origin.x;
  }

  for (int i = 0; i < m_nCellCount; ++i) {
    CTablePaibanArea* pCell = m_ppCells[i];
    // Each edge is converted from its document position rather than by adding up pixel widths, so
    // a cell's right edge and the next one's left edge get the same pixel.
    const int nLeft = toCanvas(rcRow.left + m_pBoundaries[i], 0).x - origin.x;
    const int nRight = toCanvas(rcRow.left + m_pBoundaries[i + 1], 0).x - origin.x;
    int nSpanBottom = nBottom;
    if (pCell->m_nRowSpan > 0) {
      if (CTable* pLast = GetRowAtLine(m_nAnchorLine + pCell->m_nRowSpan)) {
        CRect rcLast;
        pLast->GetRect(rcLast);
        nSpanBottom = toCanvas(0, rcLast.bottom).y - origin.y;
      }
    }
    const BOOL bCovered = pCell->m_nRowSpan < 0;
    // A covered cell's side and bottom lines come from the spanning cell; its own borders serve
    // only when none is found.
    const CTablePaibanArea* pReference = pCell;
    if (bCovered) {
      if (const CTablePaibanArea* p = FindSpanningCell(i, nullptr, nullptr)) pReference = p;
    }
    if (!bCovered) {
      CStyleBrush brush(pCell->m_fill);
      // The added 1 takes in both edge pixels: left 10 and right 50 fill 41 pixels.
      if (brush.Get() != nullptr)
        pGraphics->FillRectangle(brush.Get(), nLeft, nTop, nRight - nLeft + 1, nSpanBottom - nTop + 1);
      DrawBorder(pGraphics, pCell->m_border[CTablePaibanArea::BORDER_TOP], pEngine, nLeft, nTop, nRight, nTop);
    }
    DrawBorder(pGraphics, pReference->m_border[CTablePaibanArea::BORDER_LEFT], pEngine, nLeft, nTop, nLeft, nBottom);
    const BOOL bEndsHere = pCell->m_nRowSpan == CELL_SPAN_NONE || pCell->m_nRowSpan == CELL_SPAN_COVERED_LAST;
    if (bLastOnPage && bEndsHere) {
      DrawBorder(pGraphics, pReference->m_border[CTablePaibanArea::BORDER_BOTTOM], pEngine, nLeft, nBottom, nRight,
                 nBottom);
    } else if (pBelow != nullptr && nBelowRight < nRight) {
      // The row below ends short of this cell's right edge, so its top borders leave a gap: with
      // edges 100 and 200 and the lower row ending at 150, the line runs from 150 to 200.
      DrawBorder(pGraphics, pReference->m_border[CTablePaibanArea::BORDER_BOTTOM], pEngine,
                 std::max(nLeft, nBelowRight), nBottom, nRight, nBottom);
    }
    if (i == m_nCellCount - 1)
      DrawBorder(pGraphics, pReference->m_border[CTablePaibanArea::BORDER_RIGHT], pEngine, nRight, nTop, nRight,
                 nBottom);
    // A cell with a bias head shows the head and no text.
    if (!bCovered && pCell->m_pBiasHead != nullptr) {
      DrawBiasHead(pGraphics, i, nLeft, nTop, nRight, nSpanBottom, nBottom, origin);
    } else if (!bCovered) {
      Gdiplus::Matrix inner;
      pGraphics->GetTransform(&inner);
      // The cell renders under the transform Draw was entered with; the area's is put back for the
      // next cell.
      pGraphics->SetTransform(&saved);
      pCell->Render(pGraphics);
      pGraphics->SetTransform(&inner);
    }
    if (!bCovered && m_nSelCount > 0 && i >= m_nSelFirst && i < m_nSelFirst + m_nSelCount) {
      CRowHdc hdc(pGraphics);
      if (hdc.Get() != nullptr) {
        HGDIOBJ hOldPen = SelectObject(hdc.Get(), GetStockObject(NULL_PEN));
        HGDIOBJ hOldBrush = SelectObject(hdc.Get(), GetStockObject(WHITE_BRUSH));
        const int nOldRop = SetROP2(hdc.Get(), R2_XORPEN);
        // XOR with white inverts the pixels. A null pen makes Rectangle one pixel smaller, so
        // edges 10 and 50 invert 10 to 49, and a selected neighbour starting at 50 does not invert
        // a shared column back.
        Rectangle(hdc.Get(), nLeft + origin.x, nTop + origin.y, nRight + origin.x + 1, nSpanBottom + origin.y + 1);
        SetROP2(hdc.Get(), nOldRop);
        SelectObject(hdc.Get(), hOldBrush);
        SelectObject(hdc.Get(), hOldPen);
      }
    }
  }
  // The area transform ends first, so the saved one is what remains.
  transform.reset();
  pGraphics->SetTransform(&saved);
}

// Names the cells of every table row on this row's page, not just its own. The device context is
// held through the loop, so nothing in it may draw through pGraphics.
void CTable::DrawCellNames(Gdiplus::Graphics* pGraphics) {
  CParaPaibanArea* pArea = GetArea();
  CDrawObject* pEngine = FindHostEngine();
  if (pGraphics == nullptr || pArea == nullptr) return;
  const int nPage = pArea->GetPageOfLine(m_nAnchorLine);
  CRowHdc hdc(pGraphics);
  if (hdc.Get() == nullptr) return;
  // The names in 8 pt Times New Roman, the standard record's.
  LOGFONTA lf = {};
  // 160 twips are 8 points at 20 twips each; the negative height asks for character height rather
  // than cell height.
  lf.lfHeight = -pArea->TwipsToPixels(160);
  lf.lfWeight = FW_NORMAL;
  SetFontTimesNewRoman(lf);
  HFONT hFont = CreateFontIndirectA(&lf);
  HGDIOBJ hOld = SelectObject(hdc.Get(), hFont);
  const UINT nOldAlign = SetTextAlign(hdc.Get(), TA_LEFT | TA_TOP);
  const COLORREF crOld = SetTextColor(hdc.Get(), RGB(255, 0, 0));
  const int nOldMode = SetBkMode(hdc.Get(), TRANSPARENT);
  int nRowNumber = 0;
  for (int l = 0; l < pArea->GetLineCount(); ++l) {
    CTable* pRow = AsTable(pArea->GetTableAtLine(l));
    if (pRow == nullptr) continue;
    // Counted before the page check, so numbers run on over pages: after three rows on earlier
    // pages, the first row here is 3, counted from 0.
    const int nRow = nRowNumber++;
    if (pArea->GetPageOfLine(l) != nPage) continue;
    for (int c = 0; c < pRow->m_nCellCount; ++c) {
      if (pRow->GetCellRowSpan(c) < 0) continue;
      CRect rc;
      pRow->GetCellRect(rc, c);
      if (pEngine != nullptr) pEngine->DocRectToCanvas(rc);
      char szName[32];
      FormatCellName(szName, nRow, c);
      TextOutA(hdc.Get(), rc.left + 1, rc.top, szName, (int)strlen(szName));
    }
  }
  SetBkMode(hdc.Get(), nOldMode);
  SetTextColor(hdc.Get(), crOld);
  SetTextAlign(hdc.Get(), nOldAlign);
  SelectObject(hdc.Get(), hOld);
  DeleteObject(hFont);
}
