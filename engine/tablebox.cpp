// The table boxes of the text-wrap command: the selected rows of a table leave the text for a
// floating table box, and a table box's rows go back into the text.
#include <algorithm>
#include <vector>

#include "engine/enginewindowservices.h"
#include "engine/macroempty.h"
#include "engine/ownerwnd.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraundo.h"
#include "engine/pelmoraview.h"
#include "engine/textwrap_internal.h"
#include "engine/undo.h"
#include "model/areaedit.h"
#include "model/geometry.h"
#include "model/paraarea.h"
#include "objects/geometry/floatbox.h"
#include "objects/table/table.h"

namespace {

// The caret leaves any cell for the area that holds the rows, with no selection.
void LeaveCellsFor(CPelmoraCaret& caret, CPelmoraTyping& typing, CParaPaibanArea* pArea) {
  caret.ForgetAreas();
  typing.SetEditAnchor(-1);
  caret.SetCurrentArea(pArea);
}

// The line at whose start the rows of a table box go back into the text: the box's anchor
// line, or, when the text flowing around a wrapped box anchored it to a line above its top
// edge, the first line that reaches below that edge; always a line that starts a paragraph,
// so that no paragraph is cut by the rows.
int ReturnLineOf(CParaPaibanArea* pArea, CDrawObject* pBox) {
  const int nLines = pArea->GetLineCount();
  int nLine = std::max(0, std::min<int>(pBox->m_nAnchorLine, nLines - 1));
  CRect rcArea, rcBox;
  pArea->GetRect(rcArea);
  pBox->GetRect(rcBox);
  while (nLine + 1 < nLines && rcArea.top + pArea->GetLineTop(nLine) + pArea->GetLineHeight(nLine) <= rcBox.top) ++nLine;
  while (nLine + 1 < nLines && !pArea->IsParagraphStartLine(nLine)) ++nLine;
  return nLine;
}

}  // namespace

// ---- Table boxes ----
//
// A table box holds rows in its text area: row k is the text " \r" (its placeholder, word
// 0x8000 + k, and a paragraph end, word 0), the last row only " ", followed by the area's own
// closing paragraph end. Moving rows between the text and a box keeps every row object; the
// undo history is cleared (an empty record), since older records name positions of the text
// the rows leave or enter.

BOOL CPelmoraTables::TextToTableBox(BYTE nMode) {
  if (IsInlineMode(nMode)) return TRUE;
  int nFirst = -1;
  int nLast = -1;
  if (!GetSelectedRowRange(nFirst, nLast)) return FALSE;
  CParaPaibanArea* pArea = GetSelectedTableRow()->GetArea();
  if (pArea == nullptr) return FALSE;
  nLast = std::min(nLast, pArea->GetLineCount() - 1);
  std::vector<CTable*> rows;
  for (int nLine = nFirst; nLine <= nLast; ++nLine) {
    CTable* pRow = AsTable(pArea->GetTableAtLine(nLine));
    if (pRow == nullptr) return FALSE;
    rows.push_back(pRow);
  }
  if (rows.empty()) return FALSE;
  CRect rcLine;
  pArea->GetLineRect(nFirst, rcLine);
  const CPoint ptTopLeft = rcLine.TopLeft();
  LONG nWidth = 1;
  LONG nHeight = 0;
  for (CTable* pRow : rows) {
    CRect rc;
    pRow->GetRect(rc);
    nWidth = std::max<LONG>(nWidth, rc.Width());
    nHeight += std::max<LONG>(0, rc.Height());
  }
  LeaveCellsFor(m_caret, m_typing, pArea);
  ClearTableSelection();

  auto* pBox = new CDrawObject_Geometry_TableBox((int)nWidth, (int)std::max<LONG>(1, nHeight));
  pBox->m_pParent = pArea;
  m_selection.SetSelected(pBox);
  pBox->InitAfterInsert(nullptr);
  CParaPaibanArea* pBoxArea = pBox->GetArea();

  // The rows move into the box's text, in their order.
  const int nCount = (int)rows.size();
  std::string strRows;
  std::vector<WORD> words;
  for (int k = 0; k < nCount; ++k) {
    CTable* pRow = rows[(size_t)k];
    strRows += k + 1 < nCount ? " \r" : " ";
    words.push_back((WORD)(ATTR_OBJECT + pBoxArea->m_arrObjects.Add(pRow)));
    if (k + 1 < nCount) words.push_back(0);
    pRow->m_pParent = pBoxArea;
    pRow->m_nAnchorLine = k;
    pRow->m_nSelFirst = 0;
    pRow->m_nSelCount = 0;
  }
  AreaInsertBytes(pBoxArea, 0, strRows, words);
  pBoxArea->ShiftPositions((int)strRows.size(), 0);
  pBoxArea->m_nCaret = 0;
  for (int i = pArea->m_arrObjects.GetSize(); i-- > 0;) {
    CDrawObject* pObject = static_cast<CDrawObject*>(pArea->m_arrObjects[i]);
    if (pObject->m_pParent == pBoxArea) pArea->RemoveObject(pObject);
  }

  // Their lines and bytes leave the text.
  const int nStart = pArea->GetLineStart(nFirst);
  const int nBytes = 2 * nCount;
  pArea->RemoveLines(nFirst, nCount);
  AreaRemoveBytes(pArea, nStart, nBytes);
  pArea->ShiftPositions(-nBytes, nStart);
  pArea->m_nCaret = std::min(nStart, pArea->GetTextLength() - 1);

  pBox->SetLayoutMode(nMode);
  pArea->AnchorObjectAt(ptTopLeft.x, ptTopLeft.y, pBox);
  ListOfMode(pArea, nMode).Add(pBox);
  if (IsWrapMode(nMode)) pArea->UpdateAroundBlocks(pBox, 0);
  pBox->LayoutChildren();
  pBoxArea->LayoutLines(-1000000, 0);
  pArea->LayoutLines(std::max(0, std::min(nFirst, pArea->GetLineCount() - 1)), IsWrapMode(nMode) ? BottomOf(pBox) : -1);
  m_undo.Push(new CMacroEmpty);
  m_window.SetModifiedFlag(1);
  RedrawOwner(m_view, TRUE);
  return TRUE;
}

BOOL CPelmoraTables::TableBoxToText(CDrawObject* pBox) {
  auto* pFrame = dynamic_cast<CDrawObject_Geometry_AbstractFloatPaibanFrame*>(pBox);
  if (pFrame == nullptr || IsInlineMode(pFrame->GetLayoutMode())) return FALSE;
  auto* pArea = dynamic_cast<CParaPaibanArea*>(pFrame->m_pParent);
  if (pArea == nullptr) return FALSE;
  CObArray* pList = nullptr;
  const int nIndex = pArea->FindObjectIndexInList(pFrame, pList);
  if (nIndex < 0 || pList == nullptr) return FALSE;
  CParaPaibanArea* pBoxArea = pFrame->GetArea();
  const int nLine = ReturnLineOf(pArea, pFrame);
  const int nPos = pArea->GetLineStart(nLine);
  LeaveCellsFor(m_caret, m_typing, pArea);

  // The box's rows, line by line from the first, into the text at the start of the line.
  int nRows = 0;
  for (int k = 0; k < pBoxArea->GetLineCount(); ++k) {
    CTable* pRow = AsTable(pBoxArea->GetTableAtLine(k));
    if (pRow == nullptr) break;
    AreaInsertBytes(pArea, nPos + 2 * k, " \r", {(WORD)(ATTR_OBJECT + pArea->m_arrObjects.GetSize()), 0});
    pArea->m_arrObjects.Add(pRow);
    pRow->m_pParent = pArea;
    pRow->m_nAnchorLine = nLine;
    pRow->m_nSelFirst = 0;
    pRow->m_nSelCount = 0;
    ++nRows;
  }
  pBoxArea->m_arrObjects.RemoveAll();
  pArea->ShiftPositions(2 * nRows, nPos);
  pArea->m_nCaret = nPos;

  if (IsWrapMode(pFrame->GetLayoutMode())) {
    pArea->UpdateAroundBlocks(pFrame, 1);
    pArea->LayoutLines(nLine, BottomOf(pFrame));
  } else {
    pArea->LayoutLines(nLine, -1);
  }
  pList->RemoveAt(nIndex);
  if (m_selection.GetSelected() == pFrame) m_selection.SetSelected(nullptr);
  delete pFrame;
  pArea->LayoutLines(nLine, 0);
  for (int k = 0; k < nRows; ++k)
    if (CTable* pRow = AsTable(pArea->GetTableAtLine(nLine + k))) pRow->LayoutChildren();
  m_undo.Push(new CMacroEmpty);
  m_window.SetModifiedFlag(1);
  RedrawOwner(m_view, TRUE);
  m_caret.MoveCaretOffTable();
  return TRUE;
}
