// The caret: where it stands (the current area's caret on its line's baseline, in window
// pixels), whether it is shown, how high it is (the caret font), and its shape (a solid bar,
// or a turned line in an area of a rotated frame). Every caret update also refreshes the
// status bar and the formatting toolbar.
#include "engine/pelmoracaret.h"

#include <cmath>
#include <memory>

#include "engine/enginewindowservices.h"
#include "engine/ownerwnd.h"
#include "engine/pelmorapagesetup.h"
#include "engine/pelmoraselection.h"
#include "engine/pelmorastyles.h"
#include "engine/pelmoratables.h"
#include "engine/pelmoratyping.h"
#include "engine/pelmoraview.h"
#include "engine/uihooks.h"
#include "model/areadraw.h"
#include "model/columnarea.h"
#include "model/descriptors.h"
#include "model/geomath.h"
#include "model/paraarea.h"
#include "model/samplesetup.h"
#include "platform/app/wnd.h"
#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

namespace {

constexpr int CARET_WIDTH = 2;

BOOL IsOfClass(const CObject* pObject, LPCSTR pszClass) {
  if (pObject == nullptr) return FALSE;
  CRuntimeClass* pClass = CRuntimeClass::FromName(pszClass);
  return pClass != nullptr && pObject->IsKindOf(pClass);
}

BOOL IsTableCell(const CPaibanArea* pArea) { return IsOfClass(pArea, "CTablePaibanArea"); }

// Areas that draw their slot frames only while they hold the caret: leaving or entering one
// repaints the window.
BOOL DrawsFrameWithCaret(const CPaibanArea* pArea) {
  if (pArea == nullptr) return FALSE;
  if (IsOfClass(pArea, "CFloatPaibanArea") || IsOfClass(pArea, "CFormulaCharPaibanArea") ||
      IsOfClass(pArea, "CFormulaLinePaibanArea") || IsOfClass(pArea, "CChemistryEquationPaibanArea"))
    return TRUE;
  const CDrawObject* pParent = pArea->m_pParent;
  if (IsOfClass(pParent, "CDrawObject_Geometry_AbstractFloatPaibanFrame")) return TRUE;
  return (IsOfClass(pArea, "CCharPaibanArea") || IsOfClass(pArea, "CLinePaibanArea")) &&
         IsOfClass(pParent, "CDrawObject_Formula");
}

}  // namespace

CPelmoraCaret::CPelmoraCaret(CColumnPaibanArea& body, const CPelmoraView& view, const CPelmoraPageSetup& pageSetup,
                             const CPelmoraStyles& styles, CPelmoraTyping& typing, const CPelmoraSelection& selection,
                             const CPelmoraTables& tables, CEngineWindowServices& window)
    : m_body(body),
      m_view(view),
      m_pageSetup(pageSetup),
      m_styles(styles),
      m_typing(typing),
      m_selection(selection),
      m_tables(tables),
      m_window(window),
      m_pCurArea(&body),
      m_pPrevArea(&body),
      m_pFontArea(&body) {}

CPelmoraCaret::~CPelmoraCaret() {
  if (m_pCaretBitmap != nullptr) ::DestroyCaret();
  delete m_pCaretBitmap;
}

void CPelmoraCaret::SetCurrentArea(CDrawObject* pArea) {
  CPaibanArea* p = pArea != nullptr ? pArea->AsPaibanArea() : nullptr;
  m_pCurArea = p != nullptr ? p : &m_body;
}

CPaibanArea* CPelmoraCaret::GetCaretArea() const { return m_pCurArea != nullptr ? m_pCurArea : &m_body; }

void CPelmoraCaret::StartIn(CPaibanArea* pArea) {
  m_pCurArea = pArea;
  m_pPrevArea = pArea;
  m_pFontArea = pArea;
  m_nFontPos = -1;
}

void CPelmoraCaret::ForgetAreas() {
  m_pPrevArea = nullptr;
  m_pFontArea = nullptr;
}

void CPelmoraCaret::ForgetAreasIn(const CDrawObject* pObject) {
  const auto lies = [pObject](const CDrawObject* p) {
    for (; p != nullptr; p = p->m_pParent)
      if (p == pObject) return true;
    return false;
  };
  if (lies(m_pCurArea)) m_pCurArea = &m_body;
  if (lies(m_pPrevArea)) m_pPrevArea = nullptr;
  if (lies(m_pFontArea)) m_pFontArea = nullptr;
}

void CPelmoraCaret::KeepFontAt(CPaibanArea* pArea) {
  m_pFontArea = pArea;
  m_nFontPos = pArea->m_nCaret;
}

void CPelmoraCaret::CellTextRestored(CPaibanArea* pArea) {
  if (pArea == m_pPrevArea) m_strCellText = pArea->m_strText;
}

CBitmap* CPelmoraCaret::CreateRotatedCaretBitmap(int nHeight, int nRotation) {
  if (nHeight <= 0) return nullptr;
  const int nSize = 2 * nHeight;
  auto pBitmap = std::make_unique<CBitmap>();
  if (!pBitmap->CreateBitmap(nSize, nSize, 1, 32, nullptr)) return nullptr;
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return nullptr;
  CBitmap* pOld = dc.SelectObject(pBitmap.get());
  dc.FillSolidRect(0, 0, nSize, nSize, RGB(0, 0, 0));
  // The downward direction turned as the area's text is turned.
  const POINT end = RotatePoint(nHeight, 2 * nHeight, nHeight, nHeight, nRotation * M_PI / 18000.0);
  CPen pen;
  pen.CreatePen(PS_SOLID, CARET_WIDTH, RGB(255, 255, 255));
  CPen* pOldPen = dc.SelectObject(&pen);
  dc.MoveTo(nHeight, nHeight);
  dc.LineTo(end.x, end.y);
  dc.SelectObject(pOldPen);
  dc.SelectObject(pOld);
  return pBitmap.release();
}

void CPelmoraCaret::Update() {
  CWnd* pWnd =
      m_view.GetOwner() != nullptr && m_view.GetOwner()->GetSafeHwnd() != nullptr ? m_view.GetOwner() : nullptr;
  if (pWnd != nullptr) ::DestroyCaret();
  m_window.UpdateStatusBar();

  CPaibanArea* pArea = GetCaretArea();
  CEngineUiHooks* pHooks = GetEngineUiHooks();

  // 1. The caret changed areas: leaving a cell whose formulas changed, or an area that draws
  //    its frame with the caret, repaints; a formula-referenced cell remembers its text.
  if (pArea != m_pPrevArea) {
    CPaibanArea* pOld = m_pPrevArea;
    if (pOld != nullptr) {
      BOOL bRepaint = FALSE;
      // The formulas answer through the installed hooks, else directly.
      if (IsTableCell(pOld) && pOld->m_strText != m_strCellText)
        bRepaint = pHooks != nullptr ? pHooks->RecalcFormulasOfCell(pOld) : RecalcTableFormulasOfCell(pOld);
      if (DrawsFrameWithCaret(pOld) || DrawsFrameWithCaret(pArea)) bRepaint = TRUE;
      if (bRepaint && pWnd != nullptr) {
        pWnd->Invalidate(TRUE);
        pWnd->UpdateWindow();
      }
    }
    if (IsTableCell(pArea) &&
        (pHooks != nullptr ? pHooks->IsFormulaReferencedCell(pArea) : IsTableCellReferenced(pArea)))
      m_strCellText = pArea->m_strText;
    else
      m_strCellText.Empty();
    m_pPrevArea = pArea;
  }

  // 2. The caret stays on the area's text.
  const int nLength = pArea->GetTextLength();
  if (pArea->m_nCaret > nLength - 1) pArea->m_nCaret = nLength > 0 ? nLength - 1 : 0;

  // 3. Its document point: x of the caret, y of its line's baseline.
  CPoint pt;
  pArea->PositionToPoint(pt, pArea->m_nCaret, nullptr, m_bAtLineEnd);
  m_nCaretX = pt.x;
  int nLine = pArea->LineFromPosition(pArea->m_nCaret);
  if (nLine > 0 && pArea->m_nCaret == pArea->GetLineStart(nLine) && !m_bAtLineEnd) --nLine;
  CRect rcArea;
  pArea->GetRect(rcArea);
  pt.y = pArea->GetLineTop(nLine) + rcArea.top + pArea->GetLineAscent(nLine);
  m_nCaretY = pt.y;
  const CPoint ptCanvas = m_view.DocToCanvas(pt);
  int x = ptCanvas.x - m_view.GetHScroll() + m_view.GetClientRect().left;
  int y = ptCanvas.y - m_view.GetVScroll() + m_view.GetClientRect().top;

  // The caret font: read again when the area or the caret moved.
  auto readCaretFont = [&]() -> const CFontDescr* {
    if (pArea != m_pFontArea || pArea->m_nCaret != m_nFontPos) {
      m_typing.SetTypingFont((WORD)pArea->GetFontIndexAt(pArea->m_nCaret > 0 ? pArea->m_nCaret - 1 : 0));
      m_pFontArea = pArea;
      m_nFontPos = pArea->m_nCaret;
    }
    const CFontDescr* pFont = m_styles.GetFontDescr(m_typing.GetTypingFont());
    return pFont != nullptr ? pFont : m_styles.GetFontDescr(0);
  };

  // The caret font follows the caret whether a caret is shown or not (an object just placed
  // may still be selected, the caret may stand left of the ruler): what is typed next takes
  // the format of the text before the caret, at an area's start that of the text after it.
  if (m_typing.GetEditAnchor() == -1) readCaretFont();

  // 4. No caret while something else has the input, or where the area wants none. A text
  //    selection shows none either, but the format bar shows the font at its caret end.
  if (m_selection.GetButtonDown() || m_selection.GetSelected() != nullptr || m_selection.GetPending() != nullptr ||
      m_tables.GetSelectedTableRow() != nullptr || m_typing.GetEditAnchor() != -1) {
    const BOOL bTextSelection = !m_selection.GetButtonDown() && m_selection.GetSelected() == nullptr &&
                                m_selection.GetPending() == nullptr && m_tables.GetSelectedTableRow() == nullptr;
    if (bTextSelection && !IsSampleSetup()) {
      // Shown only: the caret font (what is typed next) is read when the selection is gone.
      const CFontDescr* pFont =
          m_styles.GetFontDescr(pArea->GetFontIndexAt(pArea->m_nCaret > 0 ? pArea->m_nCaret - 1 : 0));
      m_window.RefreshFormatBar(pFont != nullptr ? pFont : m_styles.GetFontDescr(0));
    }
    return;
  }
  // Where the area wants no caret shown (a box the mouse is not over) or the caret lies left of
  // the ruler, the caret is made all the same but stays hidden: typing still goes there, and the
  // input method composes where the window manager's caret stands.
  const BOOL bShown = pArea->WantsCaret() && x >= m_window.GetVertRulerWidth();

  // 5. The caret font (a hidden caret only measures with the font before it).
  const CFontDescr* pFont = nullptr;
  if (bShown) {
    pFont = readCaretFont();
  } else {
    pFont = m_styles.GetFontDescr(pArea->GetFontIndexAt(pArea->m_nCaret > 0 ? pArea->m_nCaret - 1 : 0));
    if (pFont == nullptr) pFont = m_styles.GetFontDescr(0);
  }

  // 6. Its height, grown by the font's descent and internal leading.
  int nHeight = pFont != nullptr ? m_view.TwipsToPixels(pFont->m_nSize) : 0;
  if (pWnd != nullptr && pFont != nullptr) {
    CClientDC dc(pWnd);
    CFont font;
    CFont* pOldFont = SelectDescrFont(&dc, &font, *pFont, TA_BASELINE, 0, &m_body);
    TEXTMETRICA tm{};
    if (dc.GetTextMetrics(&tm)) {
      y += tm.tmDescent;
      nHeight += tm.tmInternalLeading;
    }
    if (pOldFont != nullptr) dc.SelectObject(pOldFont);
  }

  // 7. Top of the caret, cut off at the horizontal ruler. A caret that lies wholly above
  //    the ruler's edge is not shown.
  const int nRulerEdge = m_window.GetHorzRulerHeight();
  if (nHeight > 0 && y > nRulerEdge) {
    y -= nHeight;
    if (y < nRulerEdge) {
      nHeight -= nRulerEdge - y;
      y = nRulerEdge;
    }
    if (bShown) m_nCaretWndX = x - m_window.GetVertRulerWidth();

    // 8. The shape: a turned line in a rotated frame, else a solid bar.
    if (pWnd != nullptr) {
      CPoint centre;
      const int nRotation = m_pageSetup.IsSlidePaper() && pArea == &m_body ? 0 : pArea->GetFrameRotation(&centre);
      if (nRotation != 0) {
        const CPoint c = m_view.DocToCanvas(centre);
        const POINT turned =
            RotatePoint(x, y, c.x - m_view.GetHScroll() + m_view.GetClientRect().left,
                        c.y - m_view.GetVScroll() + m_view.GetClientRect().top, nRotation * M_PI / 18000.0);
        delete m_pCaretBitmap;
        m_pCaretBitmap = CreateRotatedCaretBitmap(nHeight, nRotation);
        if (m_pCaretBitmap != nullptr) {
          pWnd->CreateCaret(m_pCaretBitmap);
          x = turned.x - nHeight;
          y = turned.y - nHeight;
        } else {
          pWnd->CreateSolidCaret(CARET_WIDTH, nHeight);
        }
      } else {
        // The turned shape of an earlier caret is no longer in use (the caret was destroyed).
        delete m_pCaretBitmap;
        m_pCaretBitmap = nullptr;
        pWnd->CreateSolidCaret(CARET_WIDTH, nHeight);
      }
      CWnd::SetCaretPos(CPoint(x, y));
      if (bShown) pWnd->ShowCaret();
    }
  }

  // A sample set up for a toolbar image is not the document the format bar shows.
  if (bShown && !IsSampleSetup()) m_window.RefreshFormatBar(pFont);
}

// ---- What the areas ask ----

CPoint CPelmoraCaret::GetRememberedCaretPoint() const { return GetDocPoint(); }

void CPelmoraCaret::MoveCaretOffTable() {
  if (m_typing.GetEditAnchor() >= 0) return;
  CParaPaibanArea* pArea = dynamic_cast<CParaPaibanArea*>(GetCaretArea());
  if (pArea == nullptr) return;
  if (pArea->m_nCaret < 0) pArea->m_nCaret = 0;
  const int nLine = pArea->LineFromPosition(pArea->m_nCaret);
  if (pArea->GetTableAtLine(nLine) == nullptr) return;
  pArea->OnKeyDown(pArea->m_nCaret == pArea->GetLineStart(nLine) ? VK_RIGHT : VK_LEFT, FALSE);
}

BOOL CPelmoraCaret::ScrollToCaret() { return m_window.ScrollToCaret(); }

void CPelmoraCaret::HideCaret() {
  if (CWnd* pWnd = LiveOwner(m_view)) pWnd->HideCaret();
}
