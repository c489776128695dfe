/*
 * Owns the elements of one ribbon panel, arranges them in the space given, draws them and passes
 * mouse and keyboard input to them. RecalcWidths runs trial layouts to list the widths the panel
 * can take, and Reposition then lays it out in columns, rows, menu or palette form, or falls back
 * to the single collapsed button. Layout results live in the elements' m_rect, where an empty
 * rectangle means hidden; drawing, hit testing and key navigation read them, so a layout has to
 * come first. Mouse presses and keys act on m_pHighlightedElement, which Highlight and OnKey move.
 */
#include "uilib/ribbon/kitribbonpanel.h"

#include "uilib/ribbon/kitribbonpanelmenu.h"
#include "uilib/ribbon/kitribbonpanelmenubar.h"

#include <algorithm>

#include "platform/gdi/afxgdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitglobal.h"
#include "uilib/commands/kitkeyboardmanager.h"
#include "uilib/ribbon/kitribbonbar.h"
#include "uilib/ribbon/kitribbonbutton.h"
#include "uilib/ribbon/kitribboncategory.h"
#include "uilib/ribbon/kitribbonpanelpopuplayout.h"
#include "uilib/ribbon/kitribbonseparator.h"
#include "uilib/toolbars/menu/kitpopupmenu.h"
#include "uilib/toolbars/menu/kitpopupmenubar.h"

IMPLEMENT_DYNCREATE(CKitRibbonPanel, CObject)

namespace {
// Every collapsed-panel button gets its own command id, counting down from -10.
int g_nNextCollapsedPanelButtonID = -10;
// The height the rows of a menu-mode panel may take without bound.
constexpr int kPanelUnboundedBottom = 32767;
}  // namespace

CKitRibbonPanel::CKitRibbonPanel(LPCSTR lpszName, HICON hIcon) : m_btnDefault(this) { CommonInit(lpszName, hIcon); }

// A non-null m_pPaletteButton sends Reposition and OnDraw down their palette branches, so this
// panel has neither name nor icon.
CKitRibbonPanel::CKitRibbonPanel(CKitRibbonPaletteButton* pPaletteButton) : m_btnDefault(this) {
  CommonInit(nullptr, nullptr);
  m_pPaletteButton = pPaletteButton;
}

void CKitRibbonPanel::CommonInit(LPCSTR lpszName, HICON hIcon) {
  m_strName = lpszName != nullptr ? lpszName : "";
  // The text after a line break holds the keys of the collapsed button: "Clipboard\nZC" gives the
  // name "Clipboard" and the keys "ZC".
  const int nLineBreak = m_strName.Find('\n');
  if (nLineBreak >= 0) {
    m_btnDefault.SetKeys(m_strName.Mid(nLineBreak + 1));
    m_strName = m_strName.Left(nLineBreak);
  }
  m_btnDefault.SetText(m_strName);
  m_btnDefault.m_hPanelIcon = hIcon;
  m_btnDefault.SetID((UINT)g_nNextCollapsedPanelButtonID--);
}

CKitRibbonPanel::~CKitRibbonPanel() {
  // Open popups are closed while their elements still exist; RemoveAll deletes the elements right
  // after.
  for (int i = 0; i < GetCount(); ++i)
    if (m_arElements[i]->GetDroppedDown() != nullptr) m_arElements[i]->ClosePopupMenu();
  RemoveAll();
}

// ---- Elements ----

CKitBaseRibbonElement* CKitRibbonPanel::GetElement(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arElements[nIndex] : nullptr;
}

// There is no range check: nIndex must lie within m_arWidths, which is empty until RecalcWidths
// has run and again after CleanUpSizes.
int CKitRibbonPanel::GetWidth(int nIndex) const { return m_arWidths[nIndex]; }

// The collapsed-panel button's size depends on the category's images: it joins the category at once.
void CKitRibbonPanel::SetParentCategory(CKitRibbonCategory* pCategory) {
  m_pParentCategory = pCategory;
  m_btnDefault.SetParentCategory(pCategory);
  m_btnLaunch.SetParentCategory(pCategory);
}

// The panel owns its elements, so they are deleted here, and the highlight pointer is dropped
// because it may point at one of them. An empty panel goes back to column alignment.
void CKitRibbonPanel::RemoveAll() {
  for (int i = 0; i < GetCount(); ++i) delete m_arElements[i];
  m_arElements.RemoveAll();
  m_pHighlightedElement = nullptr;
  m_bAlignByColumns = TRUE;
}

void CKitRibbonPanel::Add(CKitBaseRibbonElement* pElem) { Insert(pElem, GetCount()); }

void CKitRibbonPanel::AddSeparator() { InsertSeparator(GetCount()); }

// An index of -1 appends. On TRUE the panel owns the element and will delete it; on FALSE nothing
// was stored and the element stays with the caller.
BOOL CKitRibbonPanel::Insert(CKitBaseRibbonElement* pElem, int nIndex) {
  if (nIndex == -1) nIndex = GetCount();
  if (pElem == nullptr || nIndex < 0 || nIndex > GetCount()) return FALSE;
  pElem->SetParentCategory(m_pParentCategory);
  // Two elements that cannot stand in a column switch the panel to rows.
  if (m_bAlignByColumns && !pElem->CanBeAlignedByColumn()) {
    // The new element is not in the array yet, so the loop finds just earlier ones. The first
    // element that cannot stand in a column leaves the alignment alone; the second one switches
    // it.
    for (int i = 0; i < GetCount(); ++i)
      if (!m_arElements[i]->CanBeAlignedByColumn()) {
        m_bAlignByColumns = FALSE;
        break;
      }
  }
  m_arElements.InsertAt(nIndex, pElem);
  return TRUE;
}

BOOL CKitRibbonPanel::InsertSeparator(int nIndex) {
  if (nIndex == -1) nIndex = GetCount();
  if (nIndex < 0 || nIndex > GetCount()) return FALSE;
  auto* pSeparator = new CKitRibbonSeparator(FALSE);
  pSeparator->SetParentCategory(m_pParentCategory);
  m_arElements.InsertAt(nIndex, pSeparator);
  return TRUE;
}

int CKitRibbonPanel::HitTestIndex(CPoint point) const {
  for (int i = 0; i < GetCount(); ++i) {
    // Hidden elements have an empty rectangle and are skipped. PtInRect leaves out the right and
    // bottom edges, so a point on the border of two touching elements belongs to the later one.
    const CRect rect = m_arElements[i]->m_rect;
    if (!rect.IsRectEmpty() && rect.PtInRect(point)) return i;
  }
  return -1;
}

int CKitRibbonPanel::GetIndex(CKitBaseRibbonElement* pElem) const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_arElements[i] == pElem) return i;
  return -1;
}

CWnd* CKitRibbonPanel::GetParentWnd() const {
  // A panel shown in a popup uses that popup's menu bar even when it also has a category;
  // otherwise redraws would go to the ribbon bar.
  if (m_pParentMenuBar != nullptr) return (CWnd*)m_pParentMenuBar;
  if (m_pParentCategory != nullptr) return m_pParentCategory->GetParentRibbonBar();
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanel::GetParentButton() const {
  if (m_pParentMenuBar == nullptr) return nullptr;
  auto* pPopup = dynamic_cast<CKitPopupMenu*>(((CWnd*)m_pParentMenuBar)->GetParent());
  return pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanel::FindByID(UINT uiCmdID) {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* pFound = m_arElements[i]->FindByID(uiCmdID)) return pFound;
  if (CKitBaseRibbonElement* pFound = m_btnLaunch.FindByID(uiCmdID)) return pFound;
  return uiCmdID == m_btnDefault.GetID() ? &m_btnDefault : nullptr;
}

BOOL CKitRibbonPanel::HasElement(const CKitBaseRibbonElement* pElem) {
  for (int i = 0; i < GetCount(); ++i)
    if (m_arElements[i]->Find(pElem) != nullptr) return TRUE;
  return FALSE;
}

void CKitRibbonPanel::GetElements(CObList& lstElements) {
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->GetElements(lstElements);
  if (m_btnLaunch.GetID() != 0) lstElements.AddTail(&m_btnLaunch);
  // The collapsed-panel button is listed whether or not the panel is collapsed at the moment; the
  // main panel leaves it out.
  if (!IsMainPanel()) lstElements.AddTail(&m_btnDefault);
}

void CKitRibbonPanel::GetElementsByID(UINT uiCmdID, CObList& lstElements) {
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->GetElementsByID(uiCmdID, lstElements);
  m_btnDefault.GetElementsByID(uiCmdID, lstElements);
  m_btnLaunch.GetElementsByID(uiCmdID, lstElements);
}

CKitBaseRibbonElement* CKitRibbonPanel::GetPressed() {
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arElements[i]->GetPressed()) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanel::GetDroppedDown() {
  // The button's own popup is looked at first while collapsed, because the elements are hidden
  // then.
  if (IsCollapsed())
    if (CKitBaseRibbonElement* p = m_btnDefault.GetDroppedDown()) return p;
  for (int i = 0; i < GetCount(); ++i)
    if (CKitBaseRibbonElement* p = m_arElements[i]->GetDroppedDown()) return p;
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanel::GetFirstTabStop() const {
  for (int i = 0; i < GetCount(); ++i)
    if (m_arElements[i]->IsTabStop()) return m_arElements[i];
  return nullptr;
}

CKitBaseRibbonElement* CKitRibbonPanel::GetLastTabStop() const {
  for (int i = GetCount() - 1; i >= 0; --i)
    if (m_arElements[i]->IsTabStop()) return m_arElements[i];
  return nullptr;
}

void CKitRibbonPanel::CleanUpSizes() {
  // Emptying the widths also makes the next ShowPopup measure the panel again.
  m_arWidths.RemoveAll();
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->CleanUpSizes();
}

void CKitRibbonPanel::OnUpdateCmdUI(CCmdUI* pCmdUI, CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
  m_btnLaunch.OnUpdateCmdUI(pCmdUI, pTarget, bDisableIfNoHndler);
}

BOOL CKitRibbonPanel::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  for (int i = 0; i < GetCount(); ++i)
    if (m_arElements[i]->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return FALSE;
}

void CKitRibbonPanel::OnAfterChangeRect(CDC* pDC) {
  for (int i = 0; i < GetCount(); ++i) {
    // Visibility follows the rectangle, so OnShow is called before the element reacts to its new
    // place.
    m_arElements[i]->OnShow(!m_arElements[i]->m_rect.IsRectEmpty());
    m_arElements[i]->OnAfterChangeRect(pDC);
  }
  m_btnDefault.OnShow(!m_btnDefault.m_rect.IsRectEmpty());
  m_btnDefault.OnAfterChangeRect(pDC);
  m_btnLaunch.OnAfterChangeRect(pDC);
}

void CKitRibbonPanel::ShowElements(BOOL bShow) {
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->OnShow(bShow && !m_arElements[i]->m_rect.IsRectEmpty());
}

void CKitRibbonPanel::RedrawElement(CKitBaseRibbonElement* pElem) {
  if (pElem == nullptr || pElem->m_rect.IsRectEmpty()) return;
  CWnd* pWnd = GetParentWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return;
  // RDW_UPDATENOW paints before the call returns, so a state change shows even when the handler
  // that follows takes long.
  pWnd->RedrawWindow(pElem->m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

void CKitRibbonPanel::OnRTLChanged(BOOL bIsRTL) {
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->OnRTLChanged(bIsRTL);
  m_btnDefault.OnRTLChanged(bIsRTL);
  m_btnLaunch.OnRTLChanged(bIsRTL);
}

void CKitRibbonPanel::CopyFrom(CKitRibbonPanel& src) {
  m_strName = src.m_strName;
  m_dwData = src.m_dwData;
  m_pParentCategory = src.m_pParentCategory;
  m_nXMargin = src.m_nXMargin;
  m_nYMargin = src.m_nYMargin;
  m_bShowCaption = src.m_bShowCaption;
  m_bAlignByColumns = src.m_bAlignByColumns;
  m_bCenterColumnVert = src.m_bCenterColumnVert;
  m_bJustifyColumns = src.m_bJustifyColumns;
  m_bKeepRowOrder = src.m_bKeepRowOrder;
  // Widths and elements are appended to what this panel already holds, not put in its place.
  m_arWidths.Append(src.m_arWidths);
  for (int i = 0; i < src.GetCount(); ++i) {
    CKitBaseRibbonElement* pSrcElem = src.m_arElements[i];
    // Copies are made through the runtime class, so an element whose class does not support
    // dynamic creation yields null and is left out of the copy.
    auto* pElem = dynamic_cast<CKitBaseRibbonElement*>(pSrcElem->GetRuntimeClass()->CreateObject());
    if (pElem == nullptr) continue;
    pElem->CopyFrom(*pSrcElem);
    // The link back to the source lets a copy act on the real element, as a gallery cell does when
    // it is clicked in a popup.
    pElem->SetOriginal(pSrcElem);
    m_arElements.Add(pElem);
  }
  m_btnLaunch.CopyFrom(src.m_btnLaunch);
  m_btnLaunch.SetOriginal(&src.m_btnLaunch);
}

// ---- Sizes ----

int CKitRibbonPanel::GetHeight(CDC* pDC) {
  m_btnDefault.OnCalcTextSize(pDC);
  int nHeight = m_btnDefault.GetRegularSize(pDC).cy;
  for (int i = 0; i < GetCount(); ++i) {
    m_arElements[i]->OnCalcTextSize(pDC);
    nHeight = std::max(nHeight, (int)m_arElements[i]->GetRegularSize(pDC).cy);
  }
  // The tallest element or the collapsed button decides: with a tallest size of 66 and a vertical
  // margin of 2 the panel needs 66 + 4 + 3 = 73.
  return nHeight + 2 * m_nYMargin + 3;
}

CSize CKitRibbonPanel::GetCaptionSize(CDC* pDC) const {
  if (m_bToolbarMode) return CSize(0, 0);
  const CSize sizeText = pDC->GetTextExtent(m_strName);
  CSize size(sizeText.cx, sizeText.cy + m_nYMargin + 1);
  // The launch button takes a square of the caption's height plus one pixel. Text of 60x13 with a
  // vertical margin of 2 gives 60x16, or 77x16 with the button.
  if (m_btnLaunch.GetID() != 0) size.cx += size.cy + 1;
  return size;
}

// Fills m_arWidths by calling Reposition with trial rectangles, so m_rect, the element rectangles
// and their modes are left as the last trial set them. A real Reposition has to follow before the
// panel is drawn. The collapsed width ends the list unless the panel is too narrow to be worth
// collapsing.
void CKitRibbonPanel::RecalcWidths(CDC* pDC, int nHeight) {
  CRect rectWork;
  ::SystemParametersInfo(SPI_GETWORKAREA, 0, &rectWork, 0);
  m_btnDefault.OnCalcTextSize(pDC);
  const int nCollapsedWidth = m_btnDefault.GetRegularSize(pDC).cx;
  m_arWidths.RemoveAll();
  m_mapRowLayoutWidths.clear();
  m_nCurrentWidthIndex = 0;
  // While this is set, RepositionRows takes the trial width itself as its limit and does not look
  // into m_mapRowLayoutWidths.
  m_bCalculatingWidths = TRUE;

  if (m_bAlignByColumns && !m_bToolbarMode) {
    // The first trial is practically unbounded and gives the full width. Later trials start 16
    // pixels below the best result, which forces at least one more reduction: after a width of 200
    // the next trial is 184 wide.
    CRect rectTrial(0, 0, 32767, nHeight);
    int nBest = -1;
    do {
      Reposition(pDC, rectTrial);
      // Reposition has fallen back to the collapsed button, so nothing narrower can be laid out.
      if (!m_bShowCaption) break;
      if (nBest == -1 || m_nContentWidth < nBest) {
        nBest = m_nContentWidth;
        // With a collapsed width of 50, content up to 50 wide counts as narrow, and so does
        // content up to 75 when the panel has a single element. If this happens after wider
        // layouts were stored, the narrow one is not added and the collapsed width closes the
        // list.
        if (nBest <= nCollapsedWidth || (nBest <= 3 * nCollapsedWidth / 2 && GetCount() == 1)) {
          // Narrow enough as it is: such a panel never collapses.
          if (m_arWidths.GetSize() == 0) {
            m_arWidths.Add(nBest);
            m_bCalculatingWidths = FALSE;
            return;
          }
          break;
        }
        m_arWidths.Add(nBest);
        rectTrial.right = nBest - 16;
      } else {
        rectTrial.right -= 16;
      }
    } while (rectTrial.Width() > 2 * m_nXMargin);
  } else if (m_bSingleRowMode) {
    // One trial across almost the whole work area gives the single row's width; the collapsed
    // width is the alternative.
    Reposition(pDC, CRect(0, 0, rectWork.Width() - 10, nHeight));
    m_arWidths.Add(m_nContentWidth);
  } else {
    int nBest = -1;
    // For one, two and three rows the trial grows in steps of 16 until the layout has just that
    // many rows. A search ends early when the content becomes wider than the best one so far, so
    // further rows are taken on only when they do not widen the panel.
    for (int nTargetRows = 1; nTargetRows <= 3; ++nTargetRows) {
      CRect rectTrial(0, 0, nCollapsedWidth + 1, nHeight);
      while (rectTrial.Width() < rectWork.Width()) {
        Reposition(pDC, rectTrial);
        if (nBest != -1 && m_nContentWidth > nBest) break;
        if (m_nRowCount == nTargetRows && m_nContentWidth > 0) {
          // Once two rows fit, the single row is no choice any more.
          if (nTargetRows == 2 && !m_bToolbarMode) m_arWidths.RemoveAll();
          m_arWidths.Add(m_nContentWidth);
          // The key has the form of the nAvailWidth a later layout works with, a width less one
          // horizontal margin. Content of 120 with a margin of 2, found in a trial 131 wide,
          // stores 122 -> 131, and the later layout then breaks its rows against 131.
          m_mapRowLayoutWidths[m_nContentWidth + m_nXMargin] = rectTrial.Width();
          nBest = m_nContentWidth;
          break;
        }
        rectTrial.right += 16;
      }
    }
  }
  m_arWidths.Add(nCollapsedWidth);
  m_bCalculatingWidths = FALSE;
}

// ---- Layout ----

void CKitRibbonPanel::Reposition(CDC* pDC, const CRect& rect) {
  // These are cleared before the branches, so a layout that does not set them leaves no old
  // caption or menu area behind.
  m_rectCaption.SetRectEmpty();
  m_rectTopMenu.SetRectEmpty();
  m_rectBottomMenu.SetRectEmpty();
  if (m_pPaletteButton != nullptr) {
    RepositionPalette(pDC, rect);
    return;
  }
  if (m_bMenuMode) {
    RepositionMenu(pDC, rect);
    return;
  }

  m_btnDefault.SetParentCategory(m_pParentCategory);
  m_btnLaunch.SetParentCategory(m_pParentCategory);
  m_btnLaunch.m_pParentPanel = this;
  m_btnDefault.OnCalcTextSize(pDC);
  const int nCollapsedWidth = m_btnDefault.GetRegularSize(pDC).cx;

  m_rect = rect;
  m_btnLaunch.m_rect.SetRectEmpty();
  // A forced collapse lasts for one layout: ShowDefaultButton clears the flag again.
  if (m_bForceCollapse) {
    ShowDefaultButton(pDC);
    return;
  }
  m_btnDefault.m_rect.SetRectEmpty();
  m_nContentWidth = 0;
  m_nRowCount = 0;
  // ShowDefaultButton turns this off, and RecalcWidths reads it after a trial to learn whether the
  // elements could be laid out.
  m_bShowCaption = TRUE;
  const CSize sizeCaption = GetCaptionSize(pDC);
  // The panel is widened to hold its caption, but the elements are still placed within the width
  // that was asked for.
  if (!m_bClippedToRight) m_rect.right = m_rect.left + std::max((int)sizeCaption.cx, rect.Width());

  // A rectangle 90 high with a caption of 16 and a vertical margin of 2 leaves 72 for the
  // elements.
  const int nAvailHeight = rect.Height() - sizeCaption.cy - m_nYMargin;
  const int nAvailWidth = rect.Width() - m_nXMargin;
  for (int i = 0; i < GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    // Text sizes and modes are set anew on each layout, so reductions made for an earlier,
    // narrower rectangle do not carry over. Row -1 marks an element as not yet placed, which
    // RepositionRows relies on.
    pElem->OnCalcTextSize(pDC);
    if (m_bToolbarMode)
      pElem->SetCompactMode(TRUE);
    else
      pElem->SetInitialMode(FALSE);
    pElem->m_bFloatyMode = m_bToolbarMode;
    pElem->m_nRow = -1;
  }

  const BOOL bLaidOut = m_bAlignByColumns && !m_bToolbarMode
                            ? RepositionColumns(pDC, rect, nAvailHeight, nAvailWidth)
                            : RepositionRows(pDC, rect, nAvailHeight, nAvailWidth, sizeCaption.cy);
  if (!bLaidOut) {
    ShowDefaultButton(pDC);
    return;
  }
  // In toolbar mode m_rect keeps the width set above and no caption or launch button is placed.
  if (!m_bToolbarMode) FinishLayout(pDC, nCollapsedWidth, sizeCaption);
}

// Columns top-down; while the columns are too wide, one reduction per pass.
BOOL CKitRibbonPanel::RepositionColumns(CDC* pDC, const CRect& rect, int nAvailHeight, int nAvailWidth) {
  for (;;) {
    // Each pass measures and places the elements again from the left, since one reduction can move
    // the columns after it.
    std::map<int, int> mapColumnCounts;
    int x = 0, y = 0, nColumnWidth = 0;
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      const CSize size = pElem->GetSize(pDC);
      if (size == CSize(0, 0)) {
        pElem->m_rect.SetRectEmpty();
        continue;
      }
      if (pElem->IsSeparator()) {
        // A separator ends the current column and takes the full height; the next element starts a
        // new column to its right at the top.
        x += nColumnWidth;
        pElem->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + m_nYMargin), CSize(size.cx, nAvailHeight));
        x += m_nXMargin + size.cx;
        nColumnWidth = 0;
        y = 0;
        continue;
      }
      const int nHeight = pElem->IsWholeRowHeight() ? nAvailHeight : size.cy;
      // With 72 available and elements 22 high, three fill a column to 66; the fourth would reach
      // 88 and opens the next one.
      if (y + nHeight > nAvailHeight) {
        if (y == 0) return FALSE;  // too tall even for an empty column
        x += nColumnWidth;
        y = 0;
        nColumnWidth = 0;
      }
      pElem->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + y + m_nYMargin), CSize(size.cx, nHeight));
      // Counted by left edge, so ReduceColumns can tell whether a column still has room.
      ++mapColumnCounts[pElem->m_rect.left];
      nColumnWidth = std::max(nColumnWidth, (int)size.cx);
      y += nHeight;
    }
    const int nUsedWidth = x + nColumnWidth;
    if (nUsedWidth <= nAvailWidth) {
      m_nContentWidth = nUsedWidth;
      return TRUE;
    }
    // A last pass that ends with a separator has nothing left to shrink.
    if (nColumnWidth == 0) return FALSE;
    // No reduction left means the caller collapses the panel.
    if (!ReduceColumns(pDC, mapColumnCounts)) return FALSE;
  }
}

// One reduction, the first possible in a fixed order; FALSE when none is left.
BOOL CKitRibbonPanel::ReduceColumns(CDC* /*pDC*/, const std::map<int, int>& mapColumnCounts) {
  const int nCount = GetCount();
  // Hidden elements are passed over in the steps below, so they neither break a run nor count
  // towards it.
  auto isShown = [](CKitBaseRibbonElement* p) { return !p->m_rect.IsRectEmpty(); };
  auto isRegular = [](CKitBaseRibbonElement* p) { return !p->m_bCompactMode && !p->m_bIntermediateMode; };

  // 1. A gallery shows fewer items.
  for (int i = 0; i < nCount; ++i)
    if (isShown(m_arElements[i]) && m_arElements[i]->CanReduceSize()) {
      m_arElements[i]->ReduceSize();
      return TRUE;
    }

  // 2. A run of three large elements (two in a two-element panel), from the end.
  const int nRunLength = std::min(3, nCount);
  int nRun = 0;
  for (int i = nCount - 1; i >= 0; --i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    if (!isShown(pElem)) continue;
    if (!isRegular(pElem) || !pElem->CanBeCompacted()) {
      nRun = 0;
      continue;
    }
    if (++nRun == nRunLength) {
      // The run was counted backwards, so walking forwards from its first element and skipping
      // hidden ones meets the same elements.
      for (int j = i, n = 0; n < nRunLength; ++j) {
        if (!isShown(m_arElements[j])) continue;
        m_arElements[j]->SetCompactMode(TRUE);
        ++n;
      }
      return TRUE;
    }
  }

  // 3. Three intermediate elements of one column, from the end.
  nRun = 0;
  int nRunLeft = 0;
  for (int i = nCount - 1; i >= 0; --i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    if (!isShown(pElem)) continue;
    if (!pElem->m_bIntermediateMode || !pElem->HasCompactMode()) {
      nRun = 0;
      continue;
    }
    if (nRun > 0 && pElem->m_rect.left != nRunLeft) {
      nRun = 0;
      continue;
    }
    // The rectangles are those of the pass just laid out, so elements of one column share this
    // left edge.
    if (nRun == 0) nRunLeft = pElem->m_rect.left;
    if (++nRun == 3) {
      for (int j = i, n = 0; n < 3; ++j) {
        if (!isShown(m_arElements[j])) continue;
        m_arElements[j]->SetCompactMode(TRUE);
        ++n;
      }
      return TRUE;
    }
  }

  // 4. A large element joins the intermediate column after it when that column has room.
  const int nStart = nCount < 3 ? 0 : 1;
  for (int i = nStart; i < nCount - 1; ++i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    if (!isShown(pElem) || !isRegular(pElem) || !pElem->CanBeCompacted()) continue;
    CKitBaseRibbonElement* pNext = m_arElements[i + 1];
    if (!pNext->m_bIntermediateMode) continue;
    auto it = mapColumnCounts.find(pNext->m_rect.left);
    // An intermediate column with two elements takes the large one as its third. If the column is
    // full, the search ends here and step 5 gets its turn.
    if (it != mapColumnCounts.end() && it->second < 3) {
      pElem->m_bIntermediateMode = TRUE;
      pElem->m_bCompactMode = FALSE;
      return TRUE;
    }
    break;
  }

  // 5. Every intermediate element that can becomes compact.
  BOOL bChanged = FALSE;
  for (int i = nStart; i < nCount; ++i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    if (!isShown(pElem) || !pElem->m_bIntermediateMode || !pElem->HasCompactMode()) continue;
    pElem->m_bCompactMode = TRUE;
    pElem->m_bIntermediateMode = FALSE;
    bChanged = TRUE;
  }
  return bChanged;
}

// A strip of large elements at the left, the others in rows beside it.
BOOL CKitRibbonPanel::RepositionRows(CDC* pDC, const CRect& rect, int nAvailHeight, int nAvailWidth,
                                     int nCaptionHeight) {
  // A bottom edge of kPanelUnboundedBottom means the height is a result and not a limit: rows are
  // not checked against it, and m_rect.bottom is set from the content.
  const BOOL bUnbounded = rect.bottom == kPanelUnboundedBottom;
  int nWidthLimit = nAvailWidth;
  if (!m_bCalculatingWidths) {
    // A width found by RecalcWidths is swapped for the limit its trial used, so that the rows
    // break against the same number the search recorded.
    auto it = m_mapRowLayoutWidths.find(nAvailWidth);
    if (it != m_mapRowLayoutWidths.end()) nWidthLimit = it->second;
  }

  int x = 0;
  if (!m_bToolbarMode) {
    BOOL bLastLarge = FALSE;
    int nLastLargeHeight = 0;
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      const BOOL bLarge = pElem->HasLargeMode() && !pElem->m_bCompactMode && !pElem->m_bIntermediateMode;
      // A separator right after a large element belongs to the strip. Other separators are hidden
      // by the row loop below.
      const BOOL bStripSeparator = pElem->IsSeparator() && bLastLarge;
      bLastLarge = bLarge;
      if (!bLarge && !bStripSeparator) continue;
      const CSize size = pElem->GetSize(pDC);
      int nHeight = nAvailHeight;
      // Without a bound there is no panel height to fill, so a large element keeps its own height
      // and a separator takes that of the large element before it.
      if (bUnbounded) nHeight = bLarge ? (int)size.cy : nLastLargeHeight;
      if (bLarge) nLastLargeHeight = size.cy;
      pElem->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top), CSize(size.cx, nHeight));
      // Row 999 marks the strip. The row loop places elements with row -1 and so passes over it,
      // and the spacing step further down skips it too.
      pElem->m_nRow = 999;
      x += m_nXMargin + size.cx;
    }
  }
  // Rows begin to the right of the strip, and a line break returns to this position.
  const int x0 = x;

  CArray<int, int> arRowWidths;
  x = x0;
  int y = 0, nRowHeight = 0;
  m_nRowCount = 0;
  int nLowest = rect.top;
  for (int i = 0; i < GetCount(); ++i) {
    CKitBaseRibbonElement* pElem = m_arElements[i];
    if (pElem->m_nRow != -1) continue;
    const CSize size = pElem->GetSize(pDC);
    if (size == CSize(0, 0) || pElem->IsSeparator()) {
      pElem->m_rect.SetRectEmpty();
      continue;
    }
    // With a limit of 100, a margin of 2 and x at 60, an element 39 wide just fits (60 + 39 + 2 -
    // 1 = 100); one 40 wide goes to the next row.
    if (x + size.cx + m_nXMargin - 1 > nWidthLimit) {
      if (x == x0) return FALSE;  // too wide even for an empty row
      arRowWidths.Add(x);
      y += nRowHeight + (m_bToolbarMode ? m_nYMargin : 0);
      ++m_nRowCount;
      x = x0;
      nRowHeight = 0;
    }
    // Rows that no longer fit the height make the whole layout fail, and the caller shows the
    // collapsed button.
    if (!bUnbounded && y + size.cy > nAvailHeight) return FALSE;
    pElem->m_rect = CRect(CPoint(rect.left + x + m_nXMargin, rect.top + y + m_nYMargin), size);
    pElem->m_nRow = m_nRowCount;
    nLowest = std::max(nLowest, (int)pElem->m_rect.bottom);
    nRowHeight = std::max(nRowHeight, (int)size.cy);
    // The advance is one less than margin plus width: a 20-wide element at x = 0 with a margin of
    // 2 covers 2 to 22, x becomes 21 and the next element starts at 23.
    x += m_nXMargin + size.cx - 1;
    m_nContentWidth = std::max(m_nContentWidth, x - 1);
  }
  // The last row has not been closed by a line break, so it is counted here.
  if (x != x0 || nRowHeight > 0) {
    arRowWidths.Add(x);
    ++m_nRowCount;
  }
  if (bUnbounded) {
    // The strip can reach lower than the rows, so it is included before the panel's bottom edge is
    // set.
    for (int i = 0; i < GetCount(); ++i)
      if (!m_arElements[i]->m_rect.IsRectEmpty()) nLowest = std::max(nLowest, (int)m_arElements[i]->m_rect.bottom);
    m_rect.bottom = nLowest + m_nYMargin + nCaptionHeight;
    nAvailHeight = m_rect.Height() - nCaptionHeight - m_nYMargin;
  }

  if (!m_bSingleRowMode && !m_bKeepRowOrder && m_nRowCount > 1) BalanceRows(arRowWidths);

  if (!bUnbounded && !m_bToolbarMode && m_nRowCount >= 2) {
    // Free height is shared out above, between and below the rows. Two rows of 22 in 72 leave 28,
    // a gap of 9: the first row moves down by 9 and the second by 2 * 9 - 1 = 17.
    const int nGap = (nAvailHeight - m_nRowCount * nRowHeight) / (m_nRowCount + 1);
    if (nGap >= 1)
      for (int i = 0; i < GetCount(); ++i) {
        CKitBaseRibbonElement* pElem = m_arElements[i];
        if (pElem->m_rect.IsRectEmpty() || pElem->m_nRow == 999) continue;
        pElem->m_rect.OffsetRect(0, (pElem->m_nRow + 1) * nGap - pElem->m_nRow);
      }
  }
  if (m_bSingleRowMode && nRowHeight > 0 && GetCount() > 0) {
    CKitBaseRibbonElement* pLast = m_arElements[GetCount() - 1];
    // The last element takes on the height of the row, whatever its own height was.
    pLast->m_rect.bottom = pLast->m_rect.top + nRowHeight;
  }
  return TRUE;
}

// Moves the narrowest element of the widest row to a later row with room, while one has.
void CKitRibbonPanel::BalanceRows(CArray<int, int>& arRowWidths) {
  BOOL bMoved = FALSE;
  // The number of moves is capped, so the loop ends whatever the widths are.
  for (int nGuard = 0; nGuard < 1000; ++nGuard) {
    int nWidest = -1;
    // On equal widths the upper row wins, and since targets are searched below it, elements move
    // downwards only.
    for (int r = 0; r < (int)arRowWidths.GetSize(); ++r)
      if (arRowWidths[r] > 0 && (nWidest == -1 || arRowWidths[r] > arRowWidths[nWidest])) nWidest = r;
    if (nWidest == -1) break;
    CKitBaseRibbonElement* pNarrowest = nullptr;
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      if (pElem->m_nRow != nWidest || pElem->m_rect.IsRectEmpty()) continue;
      if (pNarrowest == nullptr || pElem->m_rect.Width() < pNarrowest->m_rect.Width()) pNarrowest = pElem;
    }
    if (pNarrowest == nullptr) break;
    const int nWidth = pNarrowest->m_rect.Width();
    int nTarget = -1;
    // A row is a target when it would stay narrower than the widest row is now. Rows of 200 and
    // 100 with a narrowest element of 30 and a margin of 2 become 168 and 132; a next element of
    // 40 would make 172, which is not below 168, and the balancing stops.
    for (int r = nWidest + 1; r < (int)arRowWidths.GetSize(); ++r)
      if (arRowWidths[r] + nWidth < arRowWidths[nWidest]) {
        nTarget = r;
        break;
      }
    if (nTarget == -1) break;
    // The moved element goes behind the rightmost one of the target row and takes its top from the
    // first shown element there.
    int nRight = 0, nTop = 0;
    BOOL bFirst = TRUE;
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      if (pElem->m_nRow != nTarget || pElem->m_rect.IsRectEmpty()) continue;
      if (bFirst || pElem->m_rect.right > nRight) nRight = pElem->m_rect.right;
      if (bFirst) nTop = pElem->m_rect.top;
      bFirst = FALSE;
    }
    const CRect rectOld = pNarrowest->m_rect;
    // Elements to the right of the gap close up by the moved width plus one margin, the same
    // amount that is taken off the row's width below.
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      if (pElem != pNarrowest && pElem->m_nRow == nWidest && !pElem->m_rect.IsRectEmpty() &&
          pElem->m_rect.left > rectOld.left)
        pElem->m_rect.OffsetRect(-(m_nXMargin + nWidth), 0);
    }
    pNarrowest->m_rect = CRect(CPoint(nRight + m_nXMargin, nTop), rectOld.Size());
    pNarrowest->m_nRow = nTarget;
    arRowWidths[nWidest] -= nWidth + m_nXMargin;
    arRowWidths[nTarget] += nWidth + m_nXMargin;
    bMoved = TRUE;
  }
  if (!bMoved) return;
  // The widest row may have become narrower, so the content width is measured again from the
  // rectangles.
  int nRight = m_rect.left + m_nXMargin;
  for (int i = 0; i < GetCount(); ++i)
    if (!m_arElements[i]->m_rect.IsRectEmpty()) nRight = std::max(nRight, (int)m_arElements[i]->m_rect.right);
  m_nContentWidth = nRight - (m_rect.left + m_nXMargin);
}

void CKitRibbonPanel::FinishLayout(CDC* /*pDC*/, int nCollapsedWidth, const CSize& sizeCaption) {
  const int nCaptionHeight = sizeCaption.cy;
  int nContent = 0;
  if (m_bAlignByColumns) {
    if (m_bCenterColumnVert || m_bJustifyColumns) {
      int nFirst = 0;
      while (nFirst < GetCount()) {
        if (m_arElements[nFirst]->m_rect.IsRectEmpty()) {
          ++nFirst;
          continue;
        }
        // A column: consecutive shown elements with one left edge.
        const int nLeft = m_arElements[nFirst]->m_rect.left;
        int nLast = nFirst, nWidest = 0;
        for (int i = nFirst; i < GetCount(); ++i) {
          const CRect& r = m_arElements[i]->m_rect;
          if (r.IsRectEmpty()) continue;
          if (r.left != nLeft) break;
          nLast = i;
          nWidest = std::max(nWidest, (int)r.Width());
        }
        // Half the free space under the column's last element: a panel bottom of 90, caption 16,
        // margin 2 and last bottom of 46 give 13. Full-height separators come out at zero or
        // below, and the max keeps them in place.
        const int nShift =
            std::max(0, (m_rect.bottom - nCaptionHeight - m_nYMargin - (int)m_arElements[nLast]->m_rect.bottom) / 2);
        for (int i = nFirst; i <= nLast; ++i) {
          CRect& r = m_arElements[i]->m_rect;
          if (r.IsRectEmpty()) continue;
          if (m_bCenterColumnVert) r.OffsetRect(0, nShift);
          if (m_bJustifyColumns) r.right = r.left + nWidest;
        }
        nFirst = nLast + 1;
      }
    }
    int nRight = 0;
    BOOL bAny = FALSE;
    for (int i = 0; i < GetCount(); ++i)
      if (!m_arElements[i]->m_rect.IsRectEmpty()) {
        nRight = bAny ? std::max(nRight, (int)m_arElements[i]->m_rect.right) : (int)m_arElements[i]->m_rect.right;
        bAny = TRUE;
      }
    nContent = std::max(0, nRight - m_nXMargin / 2 - m_rect.left - 1);
  } else {
    nContent = m_nContentWidth - 1;
  }

  // Content narrower than the caption is centred over it: 60 under a caption of 100 moves right by
  // 20, and the caption's width then counts as the content width.
  if (nContent < sizeCaption.cx && !m_bClippedToRight) {
    const int nShift = (sizeCaption.cx - nContent) / 2;
    for (int i = 0; i < GetCount(); ++i)
      if (!m_arElements[i]->m_rect.IsRectEmpty()) m_arElements[i]->m_rect.OffsetRect(nShift, 0);
    nContent = sizeCaption.cx;
  }
  // The laid-out panel does not become narrower than its collapsed button plus one margin.
  m_rect.right =
      nContent < nCollapsedWidth ? m_rect.left + nCollapsedWidth + m_nXMargin : m_rect.left + nContent + 2 * m_nXMargin;
  // Placed from the final right edge, so it has to follow the width calculation. With right 120,
  // bottom 90 and a caption height of 16 the button covers (103, 74) to (118, 88).
  if (m_btnLaunch.GetID() != 0)
    m_btnLaunch.m_rect.SetRect(m_rect.right - 1 - nCaptionHeight, m_rect.bottom - nCaptionHeight, m_rect.right - 2,
                               m_rect.bottom - 2);
  if (m_bShowCaption)
    m_rectCaption.SetRect(m_rect.left, m_rect.bottom - nCaptionHeight - 1, m_rect.right, m_rect.bottom);
}

void CKitRibbonPanel::ShowDefaultButton(CDC* pDC) {
  const int nWidth = m_btnDefault.GetRegularSize(pDC).cx;
  // Empty rectangles take the elements out of drawing and hit testing while the button stands for
  // the panel.
  for (int i = 0; i < GetCount(); ++i) m_arElements[i]->m_rect.SetRectEmpty();
  m_rect.right = m_rect.left + nWidth;
  m_btnDefault.m_rect = m_rect;
  m_nRowCount = 0;
  // This is also the sign by which RecalcWidths recognises a failed trial.
  m_bShowCaption = FALSE;
  m_bForceCollapse = FALSE;
}

// The popup forms of the layout are worked out by a helper built on this panel for the length of
// one call; the palette methods below go the same way.
void CKitRibbonPanel::RepositionMenu(CDC* pDC, const CRect& rect) { CKitRibbonPanelPopupLayout(*this).Menu(pDC, rect); }

void CKitRibbonPanel::RepositionPalette(CDC* pDC, const CRect& rect) {
  CKitRibbonPanelPopupLayout(*this).Palette(pDC, rect);
}

void CKitRibbonPanel::SetScrollOffset(int nScrollOffset) { CKitRibbonPanelPopupLayout(*this).Scroll(nScrollOffset); }

CSize CKitRibbonPanel::GetPaletteMenuSize() { return CKitRibbonPanelPopupLayout(*this).MinimumSize(); }

void CKitRibbonPanel::DrawPaletteMenu(CDC* pDC) { CKitRibbonPanelPopupLayout(*this).Draw(pDC); }

// ---- Drawing and input ----

void CKitRibbonPanel::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty()) return;
  CRect rectClip;
  pDC->GetClipBox(&rectClip);
  CRect rectInter;
  if (!rectInter.IntersectRect(&m_rect, &rectClip)) return;
  const COLORREF clrOldText = pDC->GetTextColor();
  // The default text colour stays in use when there is no category or the panel shows a palette;
  // otherwise the visual manager paints the panel and returns the colour.
  COLORREF clrText = g_KitGlobalData.colorBtnText;
  if (m_pParentCategory != nullptr && m_pPaletteButton == nullptr)
    clrText = CKitVisualManager::GetInstance()->OnDrawRibbonPanel(pDC, this, m_rect, m_rectCaption, m_bHighlighted);
  if (!m_rectCaption.IsRectEmpty() && pDC->RectVisible(&m_rectCaption))
    CKitVisualManager::GetInstance()->OnDrawRibbonProgressBar(pDC, nullptr, m_rectCaption, m_bHighlighted, m_strName);
  if (!m_btnLaunch.m_rect.IsRectEmpty() && pDC->RectVisible(&m_btnLaunch.m_rect)) m_btnLaunch.OnDraw(pDC);
  pDC->SetTextColor(clrText);
  if (IsCollapsed()) {
    if (pDC->RectVisible(&m_btnDefault.m_rect)) m_btnDefault.OnDraw(pDC);
  } else if (m_pPaletteButton != nullptr) {
    DrawPaletteMenu(pDC);
  } else {
    if (m_bMenuItemLook && m_pParentMenuBar != nullptr)
      CKitVisualManager::GetInstance()->OnFillBarBackground(pDC, m_pParentMenuBar, m_rect, m_rect);
    for (int i = 0; i < GetCount(); ++i) {
      CKitBaseRibbonElement* pElem = m_arElements[i];
      if (pElem->m_rect.IsRectEmpty() || !pDC->RectVisible(&pElem->m_rect)) continue;
      // Set again before each element, since drawing the one before may have changed the colour.
      pDC->SetTextColor(clrText);
      const BOOL bHighlighted = pElem->m_bIsHighlighted;
      // A row whose sub-menu is open is drawn as highlighted while the panel has no highlighted
      // element. The flag is borrowed for the drawing and put back afterwards, so the real state
      // does not change.
      if (m_bMenuMode && pElem->IsDroppedDown() && m_pHighlightedElement == nullptr) pElem->m_bIsHighlighted = TRUE;
      pElem->OnDraw(pDC);
      pElem->m_bIsHighlighted = bHighlighted;
    }
  }
  pDC->SetTextColor(clrOldText);
}

CKitBaseRibbonElement* CKitRibbonPanel::HitTest(CPoint point, BOOL bCheckPanelCaption) {
  // The two buttons are tested before the elements. The element that is hit decides the final
  // result itself, so a gallery can return one of its cells.
  if (!m_btnDefault.m_rect.IsRectEmpty() && m_btnDefault.m_rect.PtInRect(point)) return &m_btnDefault;
  if (!m_btnLaunch.m_rect.IsRectEmpty() && m_btnLaunch.m_rect.PtInRect(point)) return &m_btnLaunch;
  const int nIndex = HitTestIndex(point);
  if (nIndex >= 0) return m_arElements[nIndex]->HitTest(point);
  // The caption stands for the collapsed-panel button when the caller asks for it; highlighting
  // and key navigation pass FALSE.
  if (bCheckPanelCaption && m_rectCaption.PtInRect(point)) return &m_btnDefault;
  return nullptr;
}

void CKitRibbonPanel::ResetHighlight() {
  if (CKitBaseRibbonElement* pOld = m_pHighlightedElement) {
    // The flag is cleared before OnHighlight is called, and the pointer is dropped last because
    // the redraw still needs the element.
    pOld->m_bIsHighlighted = FALSE;
    pOld->OnHighlight(FALSE);
    pOld->m_bIsPressed = FALSE;
    pOld->m_bIsFocused = FALSE;
    pOld->OnSetFocus(FALSE);
    RedrawElement(pOld);
    m_pHighlightedElement = nullptr;
  }
  if (m_bHighlighted) {
    m_bHighlighted = FALSE;
    CWnd* pWnd = GetParentWnd();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
      pWnd->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
}

void CKitRibbonPanel::Highlight(BOOL bHighlight, CPoint point) {
  const BOOL bWasHighlighted = m_bHighlighted;
  m_bHighlighted = bHighlight;
  CKitBaseRibbonElement* pHit = bHighlight ? HitTest(point, FALSE) : nullptr;
  // The element under the mouse is told about each move, even when the highlight does not change.
  if (pHit != nullptr) pHit->OnMouseMove(point);
  const BOOL bChanged = pHit != m_pHighlightedElement;
  if (bChanged) {
    if (m_pParentCategory != nullptr && m_pParentCategory->GetParentRibbonBar() != nullptr)
      m_pParentCategory->GetParentRibbonBar()->PopToolTip();
    if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenuBar)) pMenuBar->PopTooltip();
    // The old element loses highlight and focus before the new one is set, so two elements are not
    // drawn as highlighted together.
    if (CKitBaseRibbonElement* pOld = m_pHighlightedElement) {
      pOld->m_bIsHighlighted = FALSE;
      pOld->OnHighlight(FALSE);
      pOld->m_bIsFocused = FALSE;
      pOld->OnSetFocus(FALSE);
      RedrawElement(pOld);
      m_pHighlightedElement = nullptr;
    }
    if (pHit != nullptr) {
      m_pHighlightedElement = pHit;
      // An element that already carries the flag is adopted without a second OnHighlight call or
      // repaint.
      if (!pHit->m_bIsHighlighted) {
        pHit->OnHighlight(TRUE);
        pHit->m_bIsHighlighted = TRUE;
        RedrawElement(pHit);
      }
    }
  }
  // The panel's own background changes with its highlight, so the whole rectangle is repainted
  // when the mouse enters or leaves.
  if (bWasHighlighted != m_bHighlighted && m_pParentCategory != nullptr) {
    CWnd* pWnd = GetParentWnd();
    if (pWnd != nullptr && pWnd->GetSafeHwnd() != nullptr)
      pWnd->RedrawWindow(m_rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
  }
  auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenuBar);
  if (pMenuBar == nullptr) return;
  if (m_bToolbarMode && bWasHighlighted != m_bHighlighted) pMenuBar->OnPanelHighlight(m_bHighlighted);
  // The popup opens and closes its rows' sub-menus.
  if (bChanged) pMenuBar->OnChangeHighlight(m_pHighlightedElement);
}

// The press goes to the highlighted element, not to the one at the point, so Highlight must have
// run for this position. A null result tells the caller that nothing was pressed or that the popup
// is gone.
CKitBaseRibbonElement* CKitRibbonPanel::OnLButtonDown(CPoint point) {
  CKitBaseRibbonElement* pElem = m_pHighlightedElement;
  if (pElem == nullptr) return nullptr;
  CWnd* pWnd = GetParentWnd();
  // The handle is read before the element handles the press, as the window object may no longer
  // exist afterwards.
  const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
  pElem->m_bIsPressed = TRUE;
  RedrawElement(pElem);
  pElem->OnLButtonDown(point);
  // A click that closed the popup showing the panel took the element with it.
  if (m_pParentMenuBar != nullptr && (hWnd == nullptr || !::IsWindow(hWnd))) return nullptr;
  // The handler may have moved the highlight, so this can be another element than the one pressed.
  return m_pHighlightedElement;
}

void CKitRibbonPanel::OnLButtonUp(CPoint point) {
  CKitBaseRibbonElement* pElem = m_pHighlightedElement;
  if (pElem == nullptr) return;
  CWnd* pWnd = GetParentWnd();
  const HWND hWnd = pWnd != nullptr ? pWnd->GetSafeHwnd() : nullptr;
  pElem->OnLButtonUp(point);
  // The window test must come before m_bIsPressed is read: if the click closed the window, the
  // element may have been deleted with it.
  if (hWnd == nullptr || !::IsWindow(hWnd) || !pElem->m_bIsPressed) return;
  pElem->m_bIsPressed = FALSE;
  RedrawElement(pElem);
  if (m_pHighlightedElement != nullptr && m_pHighlightedElement != pElem) RedrawElement(m_pHighlightedElement);
}

// Walks away from pFrom's edge on two scan lines 5 pixels a step; when a scan leaves the panel
// the lines move apart and start again, until both lie outside the panel.
CKitBaseRibbonElement* CKitRibbonPanel::ScanFrom(CPoint ptStart, UINT nChar, CKitBaseRibbonElement* pFrom) {
  const BOOL bVertical = nChar == VK_UP || nChar == VK_DOWN;
  const int nStep = nChar == VK_DOWN || nChar == VK_RIGHT ? 5 : -5;
  // In the first round both lines run through the start point. From x = 50 the next rounds scan x
  // = 45 and 55, then 40 and 60, so an element straight ahead is found before one to the side.
  for (int nSpread = 0;; nSpread += 5) {
    CPoint pt1 = ptStart, pt2 = ptStart;
    if (bVertical) {
      pt1.x -= nSpread;
      pt2.x += nSpread;
      if (pt1.x < m_rect.left && pt2.x > m_rect.right) return nullptr;
    } else {
      pt1.y -= nSpread;
      pt2.y += nSpread;
      if (pt1.y < m_rect.top && pt2.y > m_rect.bottom) return nullptr;
    }
    for (;;) {
      if (bVertical ? (nStep > 0 ? pt1.y > m_rect.bottom : pt1.y < m_rect.top)
                    : (nStep > 0 ? pt1.x > m_rect.right : pt1.x < m_rect.left))
        break;
      for (const CPoint& pt : {pt1, pt2}) {
        CKitBaseRibbonElement* pHit = HitTest(pt, FALSE);
        // pFrom is excluded so that the scan does not return the element it started from. The
        // wrapping scan passes null and may come back to it.
        if (pHit != nullptr && pHit != pFrom && pHit->IsTabStop()) return pHit;
      }
      if (bVertical) {
        pt1.y += nStep;
        pt2.y += nStep;
      } else {
        pt1.x += nStep;
        pt2.x += nStep;
      }
    }
  }
}

CKitBaseRibbonElement* CKitRibbonPanel::ScanForTabStop(CKitBaseRibbonElement* pFrom, UINT nChar, BOOL bWrap) {
  const CRect r = pFrom->m_rect;
  // The scan starts one pixel outside the element in the direction of the key, at the middle of
  // its other axis.
  CPoint pt = r.CenterPoint();
  switch (nChar) {
    case VK_DOWN: pt.y = r.bottom + 1; break;
    case VK_UP: pt.y = r.top - 1; break;
    case VK_RIGHT: pt.x = r.right + 1; break;
    default: pt.x = r.left - 1; break;
  }
  if (CKitBaseRibbonElement* pFound = ScanFrom(pt, nChar, pFrom)) return pFound;
  if (!bWrap) return nullptr;
  // Wrapping starts at the opposite edge of the panel on the same centre line: Down past the last
  // row continues from the top in the same column.
  pt = r.CenterPoint();
  switch (nChar) {
    case VK_DOWN: pt.y = m_rect.top; break;
    case VK_UP: pt.y = m_rect.bottom; break;
    case VK_RIGHT: pt.x = m_rect.left; break;
    default: pt.x = m_rect.right; break;
  }
  return ScanFrom(pt, nChar, nullptr);
}

CKitRibbonBar* CKitRibbonPanel::KeyTipBarOwnedHere() const {
  auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenuBar);
  CKitRibbonBar* pBar = pMenuBar != nullptr ? pMenuBar->GetRibbonBar() : nullptr;
  // A negative level means no key tips are shown. A bar whose tips belong to another object also
  // gives null, so callers end or step back just the tips of this panel.
  if (pBar == nullptr || pBar->GetKeyTipLevel() < 0) return nullptr;
  return pBar->GetKeyTipObject() == static_cast<const CObject*>(this) ? pBar : nullptr;
}

// TRUE means the key was used. The highlighted element gets it first; then it navigates, activates
// or, in menu mode, is matched against the access keys.
BOOL CKitRibbonPanel::OnKey(UINT nChar) {
  if (GetCount() == 0) return FALSE;
  if (m_pHighlightedElement != nullptr && m_pHighlightedElement->OnProcessKey(nChar)) return TRUE;
  // Tab moves like Down and Shift+Tab like Up, so both follow the geometry of the panel and not
  // the order of the elements.
  if (nChar == VK_TAB) nChar = ::GetKeyState(VK_SHIFT) < 0 ? VK_UP : VK_DOWN;
  const BOOL bWrap = m_bMenuMode || (m_bWrapNavigation && m_bWrapNavigationAllowed);
  CKitBaseRibbonElement* pCurrent = m_pHighlightedElement;
  CKitBaseRibbonElement* pTarget = nullptr;
  BOOL bActivate = FALSE;

  switch (nChar) {
    case VK_RETURN:
    case VK_SPACE: bActivate = TRUE; break;
    case VK_RIGHT:
      if (m_bMenuMode && pCurrent != nullptr && pCurrent->HasMenu() && !pCurrent->IsDroppedDown()) {
        pCurrent->OnShowPopupMenu();
        return FALSE;
      }
      [[fallthrough]];
    case VK_LEFT:
      // The key is tested again because VK_RIGHT falls through to this case. In a popup that was
      // opened from another popup Left closes it; elsewhere it moves the highlight.
      if (nChar == VK_LEFT && m_bMenuMode && m_pParentMenuBar != nullptr) {
        auto* pPopup = dynamic_cast<CKitPopupMenu*>(((CWnd*)m_pParentMenuBar)->GetParent());
        // Opened from a row of another popup: a menu's row, or a ribbon element in a popup.
        CKitBaseRibbonElement* pOpener = pPopup != nullptr ? pPopup->GetParentRibbonElement() : nullptr;
        if (pPopup != nullptr &&
            (pPopup->GetParentPopupMenu() != nullptr || (pOpener != nullptr && pOpener->GetParentMenuBar() != nullptr))) {
          // With this popup's key tips shown, the tips go back to the popup it came from.
          if (CKitRibbonBar* pBar = KeyTipBarOwnedHere()) pBar->KeyTipsBack();
          // The key tips are handed back before this call, since closing the popup can take the
          // panel with it.
          pPopup->CloseMenu();
          return TRUE;
        }
      }
      [[fallthrough]];
    case VK_UP:
    case VK_DOWN:
      if (pCurrent != nullptr)
        pTarget = ScanForTabStop(pCurrent, nChar, bWrap);
      else
        pTarget = nChar == VK_DOWN || nChar == VK_RIGHT ? GetFirstTabStop() : GetLastTabStop();
      break;
    default: {
      // Access keys work in menu mode only.
      if (!m_bMenuMode) break;
      UINT nKeyChar = nChar;
      if (CKitKeyboardManager::IsKeyPrintable(nChar)) nKeyChar = CKitKeyboardManager::TranslateCharToUpper(nChar);
      for (int i = 0; i < GetCount(); ++i)
        if (m_arElements[i]->OnProcessMenuKey(nKeyChar)) return TRUE;
      for (int i = 0; i < GetCount() && pTarget == nullptr && !bActivate; ++i) {
        CKitBaseRibbonElement* pElem = m_arElements[i];
        const CString& strText = pElem->m_strText;
        // The character after '&' is the access key: "E&xit" answers to X. A text without '&', or
        // with it as the last character, is passed over.
        const int nAmp = strText.Find('&');
        if (nAmp < 0 || nAmp + 1 >= strText.GetLength()) continue;
        // The cast to BYTE keeps characters above 127 from turning negative before the comparison.
        if ((UINT)CKitKeyboardManager::TranslateCharToUpper((BYTE)strText[nAmp + 1]) != nKeyChar) continue;
        // A disabled match ends the search, so a later element with the same letter is not
        // activated in its place.
        if (pElem->IsDisabled()) break;
        pTarget = pElem;
        bActivate = TRUE;
      }
      break;
    }
  }

  if (pTarget != nullptr && pTarget != m_pHighlightedElement) {
    if (CKitBaseRibbonElement* pOld = m_pHighlightedElement) {
      pOld->m_bIsHighlighted = FALSE;
      pOld->m_bIsFocused = FALSE;
      pOld->OnSetFocus(FALSE);
      pOld->Redraw();
    }
    if (m_pParentMenuBar != nullptr && g_KitGlobalData.pfnNotifyWinEvent != nullptr) {
      CWnd* pMenuWnd = ((CWnd*)m_pParentMenuBar)->GetParent();
      // The element is named by its position in the panel; GetIndex gives -1 for a target that
      // lies inside another element, such as a gallery cell.
      g_KitGlobalData.NotifyWinEvent(0x8005, pMenuWnd != nullptr ? pMenuWnd->GetSafeHwnd() : nullptr, -4,
                                     GetIndex(pTarget));
    }
    // The pointer is moved before the callbacks run, so code they call finds the new element as
    // highlighted.
    m_pHighlightedElement = pTarget;
    pTarget->OnHighlight(TRUE);
    pTarget->m_bIsHighlighted = TRUE;
    pTarget->m_bIsFocused = TRUE;
    pTarget->OnSetFocus(TRUE);
    pTarget->Redraw();
    // A popup closes the sub-menu of the row the keys left.
    if (auto* pMenuBar = dynamic_cast<CKitRibbonPanelMenuBar*>(m_pParentMenuBar)) pMenuBar->OnChangeHighlight(pTarget);
  }
  if (bActivate) {
    // An access key has just moved the highlight to its target, so this one path serves Enter,
    // Space and access keys. Without a highlighted button the key is still reported as used.
    if (auto* pButton = dynamic_cast<CKitRibbonButton*>(m_pHighlightedElement)) {
      if (pButton->HasMenu())
        pButton->OnShowPopupMenu();
      else if (!pButton->IsDisabled()) {
        // Key-tip mode ends first, the focus back with the frame, so that the command runs
        // where the user works.
        if (CKitRibbonBar* pBar = KeyTipBarOwnedHere()) pBar->ExitKeyTipMode(TRUE);
        // No member is read after the click, because the command may close the popup that holds
        // this panel.
        pButton->OnClick(pButton->m_rect.TopLeft());
      }
    }
    return TRUE;
  }
  return pTarget != nullptr;
}

// Opens the panel in a popup below the button; null stands for the panel's own collapsed button.
// The result is null when the button has no window or the popup cannot be created.
CKitPopupMenu* CKitRibbonPanel::ShowPopup(CKitRibbonDefaultPanelButton* pButton) {
  if (pButton == nullptr) pButton = &m_btnDefault;
  CWnd* pWnd = pButton->GetParentWnd();
  if (pWnd == nullptr || pWnd->GetSafeHwnd() == nullptr) return nullptr;
  // A panel that was not measured yet needs its widths first. The window's own font is selected
  // for this, because a new DC starts with a default font and would give other text sizes.
  if (m_arWidths.GetSize() == 0) {
    CClientDC dc(pWnd);
    CFont* pFont = CFont::FromHandle((HFONT)pWnd->SendMessage(WM_GETFONT));
    CFont* pOldFont = pFont != nullptr && pFont->GetSafeHandle() != nullptr ? dc.SelectObject(pFont) : nullptr;
    const int nHeight = m_pParentCategory != nullptr ? m_pParentCategory->GetPanelHeight(&dc) : GetHeight(&dc);
    RecalcWidths(&dc, nHeight);
    // The old font goes back before the DC is released, so the window's font is not left selected
    // in it.
    if (pOldFont != nullptr) dc.SelectObject(pOldFont);
  }
  CRect rectScreen = pButton->m_rect;
  pWnd->ClientToScreen(&rectScreen);
  auto* pMenu = new CKitRibbonPanelMenu(this);
  pMenu->SetParentRibbonElement(pButton);
  // In a right-to-left window the popup is placed from the button's right edge on the screen.
  const int x = (pWnd->GetExStyle() & WS_EX_LAYOUTRTL) ? rectScreen.right : rectScreen.left;
  CWnd* pOwner = AfxGetMainWnd();
  if (pOwner == nullptr) pOwner = pWnd->GetTopLevelFrame();
  if (!pMenu->Create(pOwner, x, rectScreen.bottom, nullptr, FALSE, FALSE)) return nullptr;
  // The button is linked to the popup after creation has succeeded, so a failed attempt does not
  // leave it marked as dropped down.
  pButton->SetDroppedDownMenu(pMenu);
  return pMenu;
}
