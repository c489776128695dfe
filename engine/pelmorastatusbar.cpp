// The status bar panes (page, position, size or line and column, object text) and the
// formatting toolbar's combo boxes (zoom, font name, font size, paragraph style).
#include "engine/pelmorastatusbar.h"

#include <cmath>
#include <vector>

#include "engine/dialogpelmora.h"
#include "engine/pelmoracaret.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmorastyles.h"
#include "engine/pelmoraview.h"
#include "engine/pickprompt.h"
#include "engine/uihooks.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/paraarea.h"

namespace {

// Format words from here on are table-of-contents entries; the style box offers them alone.
constexpr WORD CONTENTS_WORD_BASE = 61000;
constexpr WORD HEADING_WORD_BASE = 60000;
// This must equal the base the document itself gives numbering items, because the box finds its
// entry by comparing entry values with the paragraph's format word.
constexpr WORD STATUS_NUMBERING_WORD_BASE = 30000;
// No format word can equal this value, since a WORD is never negative, so the default entry cannot
// clash with a real descriptor index.
constexpr LONG DEFAULT_PARA_VALUE = -1;

// Engines shown inside dialogs and previews write no status bar (their GetStatusBar has
// none); every other engine writes the installed one.
CEngineStatusBar* StatusBarOf(const CColumnPaibanArea& body) {
  if (body.IsKindOf(RUNTIME_CLASS(CDialogPelmora))) return nullptr;
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  return pHooks != nullptr ? pHooks->GetStatusBar() : nullptr;
}

// Falls back to the root area while the caret has no current area, so the result is never null.
CPaibanArea* StatusCurrentArea(CColumnPaibanArea& body, const CPelmoraCaret& caret) {
  return caret.GetCurArea() != nullptr ? caret.GetCurArea() : &body;
}

// The selected object's rectangle (its outline while the button drags it), or the caret
// point of the current area shown at a line's end.
CRect ReferenceRect(CColumnPaibanArea& body, const CPelmoraSelection& selection, const CPelmoraCaret& caret) {
  // The object branch wins over the caret whenever something is selected, so the page and position
  // panes follow the object. The caret branch returns an empty rectangle whose left and top are
  // the caret point.
  CRect rc;
  if (CDrawObject* pObject = selection.GetSelected()) {
    if (selection.GetButtonDown())
      pObject->GetOutlineBounds(rc);
    else
      pObject->GetRect(rc);
    return rc;
  }
  CPaibanArea* pArea = StatusCurrentArea(body, caret);
  CPoint pt;
  pArea->PositionToPoint(pt, pArea->m_nCaret, nullptr, TRUE);
  return CRect(pt.x, pt.y, pt.x, pt.y);
}

// 0 .. page height - 1 also for points above the first page.
int PositiveMod(int y, int nModulus) {
  if (nModulus <= 0) return y;
  // The remainder of a negative number is negative or zero in C++, hence the correction: with a
  // height of 2970, y = -10 gives -10 and then 2960.
  const int r = y % nModulus;
  return r < 0 ? r + nModulus : r;
}

// Line (from 0) and column (from 1, a double-byte character counting once) of the area's
// caret, with the line the caret is shown on.
void CaretLineAndColumn(const CPaibanArea* pArea, BYTE bAtLineEnd, int& nLine, int& nColumn) {
  const int nCaret = pArea->m_nCaret;
  nLine = pArea->LineFromPosition(nCaret);
  if (nLine > 0 && nCaret == pArea->GetLineStart(nLine) && !bAtLineEnd) --nLine;
  // Read only after the line is settled, because the column counts from the start of the line that
  // is reported. With a start of 10, a caret at 13 and one trail byte between them, two characters
  // are counted and the column is 3.
  const int nStart = pArea->GetLineStart(nLine);
  nColumn = 1;
  for (int p = nStart; p < nCaret; ++p)
    if (!pArea->IsTrailByte(p)) ++nColumn;
}

}  // namespace

// Keeps references only, so the body and all the components must outlive this object.
CPelmoraStatusBar::CPelmoraStatusBar(CColumnPaibanArea& body, const CPelmoraView& view,
                                     const CPelmoraPageSetup& pageSetup, const CPelmoraStyles& styles,
                                     const CPelmoraSelection& selection, const CPelmoraCaret& caret)
    : m_body(body), m_view(view), m_pageSetup(pageSetup), m_styles(styles), m_selection(selection), m_caret(caret) {}

// Shows the page of the selected object or caret while that point is in the window, and otherwise
// the page at the window's top edge. The number is kept between 1 and the page count.
void CPelmoraStatusBar::UpdatePagePane() {
  CEngineStatusBar* pBar = StatusBarOf(m_body);
  if (pBar == nullptr) return;
  int y = ReferenceRect(m_body, m_selection, m_caret).top;
  const int nFrom = m_view.CanvasToDocY(m_view.GetVScroll());
  // The client height is added before the conversion because scroll position and window height are
  // both canvas units, while y is a document coordinate.
  const int nTo = m_view.CanvasToDocY(m_view.GetVScroll() + m_view.GetClientRect().Height());
  if (y < nFrom || y >= nTo) y = nFrom;
  // A body that reports no pages yet still counts as one, so the pane never reads page 1 of 0.
  const int nCount = m_body.GetPageCount() > 0 ? m_body.GetPageCount() : 1;
  const int nHeight = m_pageSetup.GetPageHeight();
  // Pages are stacked at full page height: with a height of 2970, y = 3000 gives 1 + 1 = page 2. A
  // height of 0 or a y above the first page gives page 1 and avoids a division by zero.
  int nPage = (nHeight > 0 && y > 0 ? y / nHeight : 0) + 1;
  if (nPage > nCount) nPage = nCount;
  CString str;
  str.Format("第%d/%d页", nPage, nCount);
  pBar->SetPaneText(STATUS_PANE_PAGE, str, TRUE);
}

void CPelmoraStatusBar::UpdatePromptPane() {
  CEngineStatusBar* pBar = StatusBarOf(m_body);
  if (pBar == nullptr) return;
  const CString str = GetPickPrompt(m_selection.GetPending());
  if (str.IsEmpty() && !m_bPromptShown) return;
  // Set before the write so that an emptied prompt is written exactly once: that call clears the
  // pane and the flag, and later empty prompts return above.
  m_bPromptShown = !str.IsEmpty();
  pBar->SetPaneText(STATUS_PANE_PROMPT, str, TRUE);
}

void CPelmoraStatusBar::UpdateStatusBar() {
  UpdatePagePane();
  UpdatePromptPane();
  CEngineStatusBar* pBar = StatusBarOf(m_body);
  if (pBar == nullptr) return;

  // Taken once and used for both the position and the object size, so the two panes agree while an
  // outline is being dragged.
  const CRect rc = ReferenceRect(m_body, m_selection, m_caret);
  CString str;
  // Document units are hundredths of what is shown, and x is counted with the left margin added:
  // left 1000 with a margin of 250 shows 12.5. The y value starts again on each page: 3000 on
  // pages 2970 high shows 0.3.
  str.Format("位置 X=%.1f，Y=%.1f", (rc.left + m_pageSetup.GetLeftMargin()) / 100.0,
             PositiveMod(rc.top, m_pageSetup.GetPageHeight()) / 100.0);
  pBar->SetPaneText(STATUS_PANE_POSITION, str, TRUE);

  // The cast gives null both for no selection and for a selected object of another kind; in either
  // case the pane shows line and column instead of a size.
  CGeometryObject* pGeometry = dynamic_cast<CGeometryObject*>(m_selection.GetSelected());
  if (pGeometry != nullptr) {
    // Rotation is held in hundredths of a degree, so 4500 is shown as 45.0.
    const WORD nRotation = pGeometry->GetRotation();
    if (nRotation != 0)
      str.Format("大小% .1f×%.1f　旋转 %.1f°", rc.Width() / 100.0, rc.Height() / 100.0, nRotation / 100.0);
    else
      str.Format("大小 %.1f×%.1f", rc.Width() / 100.0, rc.Height() / 100.0);
  } else {
    int nLine = 0;
    int nColumn = 1;
    // Counts in the root area, even when the caret's current area is a nested one; the position
    // pane above uses the current area.
    CaretLineAndColumn(&m_body, m_caret.GetAtLineEnd(), nLine, nColumn);
    str.Format("第 %d 行，第 %d 列", nLine + 1, nColumn);
  }
  pBar->SetPaneText(STATUS_PANE_SIZE, str, TRUE);

  // The string still holds the size text, so it is emptied first; without a selected object the
  // pane is then cleared.
  str.Empty();
  if (m_selection.GetSelected() != nullptr) m_selection.GetSelected()->GetStatusText(str);
  pBar->SetPaneText(STATUS_PANE_OBJECT, str, TRUE);
}

namespace {

// Each pair is an entry's label and its value. The value is the format word the entry stands for,
// or DEFAULT_PARA_VALUE.
typedef std::vector<std::pair<CString, LONG>> CStyleList;

// The paragraph style box's entries for a format word.
CStyleList BuildStyleList(const CPelmoraStyles& styles, WORD nWord) {
  CStyleList list;
  // The single entry carries the paragraph's own word as its value, so selecting by that word
  // finds it whatever the contents level.
  if (nWord >= CONTENTS_WORD_BASE) {
    list.emplace_back(CString("目录"), (LONG)nWord);
    return list;
  }
  list.emplace_back(CString("默认的正文段落"), DEFAULT_PARA_VALUE);
  for (int i = 0; i < styles.Paras().GetSize(); ++i) {
    const CParaDescr* pPara = styles.Paras()[i];
    // Unnamed descriptors get no entry, but the value stays the table index and not the position
    // in the list, so gaps do not shift later entries.
    if (pPara != nullptr && !pPara->m_strName.IsEmpty()) list.emplace_back(pPara->m_strName, (LONG)i);
  }
  // Two passes over the same table put all symbol items before all number items. The value still
  // comes from the table position: item 4 gets 30004 in either group.
  for (BYTE nKind : {ITEM_KIND_SYMBOL, ITEM_KIND_NUMBER})
    for (int i = 0; i < styles.Items().GetSize(); ++i) {
      const CItemDescr* pItem = styles.Items()[i];
      if (pItem == nullptr || pItem->m_nKind != nKind) continue;
      // The label as the paragraphs show it, not the stored number pattern.
      CString str("项目符号");
      str += pItem->GetItemText();
      list.emplace_back(str, (LONG)(STATUS_NUMBERING_WORD_BASE + i));
    }
  for (int nLevel = 0; nLevel < ENGINE_LEVEL_COUNT; ++nLevel) {
    const CItemDescr& item = styles.LevelItems()[nLevel];
    // Unused levels are left out. Level 2 in use is labelled as heading level 3 and gets the value
    // 60002.
    if (item.m_nKind != ITEM_KIND_SYMBOL && item.m_nKind != ITEM_KIND_NUMBER) continue;
    CString str;
    str.Format("第%d级标题 %s", nLevel + 1, (LPCSTR)item.GetItemText());
    list.emplace_back(str, (LONG)(HEADING_WORD_BASE + nLevel));
  }
  return list;
}

// Compares texts as well as values and order, so a renamed style or a changed numbering label also
// makes the caller rebuild the box.
BOOL ListMatches(CEngineToolbarCombo* pCombo, const CStyleList& list) {
  if (pCombo->GetCount() != (int)list.size()) return FALSE;
  for (int i = 0; i < (int)list.size(); ++i)
    if (pCombo->GetItemText(i) != list[(size_t)i].first || pCombo->GetItemValue(i) != list[(size_t)i].second)
      return FALSE;
  return TRUE;
}

}  // namespace

BOOL g_bFontSizesFilled = FALSE;

// Handles each kind of box in the same way: look up the toolbar's boxes for a command, then skip
// those whose edit field has the focus so that text being typed is not overwritten. The font name
// and paragraph style boxes are also disabled while an object is selected.
void CPelmoraStatusBar::RefreshFormatBar(const CFontDescr* pFont) {
  CEngineUiHooks* pHooks = GetEngineUiHooks();
  if (pHooks == nullptr) return;
  CEngineComboList buttons;
  const BOOL bNoObject = m_selection.GetSelected() == nullptr;

  // Zoom.
  pHooks->FindComboButtons(ID_VIEW_ZOOM_COMBO, buttons);
  for (int i = 0; i < buttons.GetSize(); ++i) {
    CEngineToolbarCombo* pCombo = buttons[i];
    if (pCombo == nullptr || pCombo->EditHasFocus()) continue;
    CString str;
    // Adding 0.5 before the cut to int rounds to the nearest percent: a zoom of 0.667 gives 67.2
    // and shows 67%.
    str.Format("%d%%", (int)(m_view.GetZoom() * 100.0 + 0.5));
    pCombo->SetText(str);
  }

  // Font name: only the first box shows the face.
  pHooks->FindComboButtons(ID_FORMAT_FONT_NAME, buttons);
  BOOL bFaceShown = FALSE;
  for (int i = 0; i < buttons.GetSize(); ++i) {
    CEngineToolbarCombo* pCombo = buttons[i];
    if (pCombo == nullptr || pCombo->EditHasFocus()) continue;
    pCombo->Enable(bNoObject);
    // The flag is set only when a box really takes the face, so if the first box has the focus the
    // next one shows it.
    if (!bFaceShown && pFont != nullptr) {
      pCombo->SelectFaceName(pFont->m_lf.lfFaceName);
      bFaceShown = TRUE;
    }
  }

  // Font size.
  pHooks->FindComboButtons(ID_FORMAT_FONT_SIZE, buttons);
  for (int i = 0; i < buttons.GetSize(); ++i) {
    CEngineToolbarCombo* pCombo = buttons[i];
    if (pCombo == nullptr || pCombo->EditHasFocus()) continue;
    if (!g_bFontSizesFilled) {
      pCombo->FillFontSizes("宋体");
      g_bFontSizesFilled = TRUE;
    }
    if (pFont != nullptr) pCombo->SetTwipSize(pFont->m_nSize);
  }

  // Paragraph style.
  pHooks->FindComboButtons(ID_FORMAT_PARA_STYLE, buttons);
  if (buttons.GetSize() == 0) return;
  // There is no fallback to the body here: without a current paragraph area the style boxes are
  // disabled and keep their entries.
  CParaPaibanArea* pPara = dynamic_cast<CParaPaibanArea*>(m_caret.GetCurArea());
  WORD nWord = 0;
  if (pPara != nullptr) nWord = pPara->GetParaFormatWord(pPara->ParagraphFromPosition(pPara->m_nCaret));
  // The box is disabled on a contents paragraph, though it still shows that paragraph's one entry.
  const BOOL bEnable = bNoObject && pPara != nullptr && nWord < CONTENTS_WORD_BASE;
  const CStyleList list = pPara != nullptr ? BuildStyleList(m_styles, nWord) : CStyleList();
  for (int i = 0; i < buttons.GetSize(); ++i) {
    CEngineToolbarCombo* pCombo = buttons[i];
    if (pCombo == nullptr || pCombo->EditHasFocus()) continue;
    pCombo->Enable(bEnable);
    if (pPara == nullptr) continue;
    // Refilling only on a difference spares the boxes a rebuild on each refresh.
    if (!ListMatches(pCombo, list)) {
      pCombo->RemoveAllItems();
      for (const auto& entry : list) pCombo->AddItem(entry.first, entry.second);
    }
    // A plain paragraph whose descriptor has no name of its own is the default body
    // paragraph.
    if (!pCombo->SelectItemByValue((LONG)nWord) && nWord < STATUS_NUMBERING_WORD_BASE)
      pCombo->SelectItemByValue(DEFAULT_PARA_VALUE);
  }
}
