// The base look's drawing of small controls: toolbar combo and edit boxes, the borders of
// edit-like controls, check boxes, the header control and its sort arrow, the list-style
// property sheet, edit browse buttons, spin buttons, button groups, the property list's
// expand box, splitters, the popup calculator and the editable list box.
//
// Everything is the classic Windows 3D style: flat fills and one-pixel 3D rectangles in the
// colours of the global data, plus the 9 x 9 menu glyphs. While the toolbar image strip's
// alpha-drawing switch is on (the ribbon paints on glass), the combo drop button, the check
// box and the spin buttons draw their frames and fills through CKitDrawManager::DrawRect,
// which writes opaque alpha, because plain GDI leaves the alpha channel empty.
#include "uilib/base/kitvm_controls.h"

#include "platform/app/wnd.h"
#include "platform/win/winuser.h"
#include "uilib/base/kitdrawmanager.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitmenuglyphs.h"
#include "uilib/base/kitvm_draw_internal.h"

namespace {

using kitdraw::Glyph;
using kitdraw::FillDithered;

}  // namespace

void KitDrawSortArrow(CDC* pDC, CRect rect, BOOL bIsUp, BOOL bDlgCtrl);

// The sort arrow of a header or grid column: a triangle whose lit edges use the light pen and
// whose shaded edge uses the dark pen, pointing up or down. Dialog colours take the button
// colours, else the bar colours.
void KitDrawSortArrow(CDC* pDC, CRect rect, BOOL bIsUp, BOOL bDlgCtrl) {
  CPen penLight(PS_SOLID, 1, bDlgCtrl ? g_KitGlobalData.colorBtnHighlight : g_KitGlobalData.colorBarHighlight);
  CPen penDark(PS_SOLID, 1, bDlgCtrl ? g_KitGlobalData.colorBtnDkShadow : g_KitGlobalData.colorBarDkShadow);
  CPen* pOldPen = pDC->SelectObject(&penLight);
  const int xMid = (rect.left + rect.right) / 2;
  if (bIsUp) {
    pDC->MoveTo(rect.left, rect.bottom);
    pDC->LineTo(rect.right, rect.bottom);
    pDC->LineTo(xMid, rect.top);
    pDC->SelectObject(&penDark);
    pDC->LineTo(rect.left, rect.bottom);
  } else {
    pDC->MoveTo(rect.right, rect.top);
    pDC->LineTo(xMid, rect.bottom);
    pDC->SelectObject(&penDark);
    pDC->LineTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
  }
  pDC->SelectObject(pOldPen);
}

// ---- Toolbar combo and edit boxes ---------------------------------------------------------------

void CKitLookControlsPainter::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                    BOOL bIsHighlighted, CKitLookButton* /*pButton*/) {
  const COLORREF clrTextOld = pDC->GetTextColor();
  const CKitGlobalData& g = g_KitGlobalData;
  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, g.colorBarFace, g.colorBarHighlight);
    if (bIsDropped) {
      rect.OffsetRect(1, 1);
      dm.DrawRect(rect, (COLORREF)-1, g.colorBarShadow);
    } else if (bIsHighlighted) {
      dm.DrawRect(rect, (COLORREF)-1, g.colorBarShadow);
    }
  } else {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarHighlight);
    if (bIsDropped) {
      rect.OffsetRect(1, 1);
      pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
    } else if (bIsHighlighted) {
      pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
    }
  }
  Glyph(pDC, CKitMenuGlyphs::IdArowDown, rect, bDisabled ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack);
  pDC->SetTextColor(clrTextOld);
}

void CKitLookControlsPainter::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsDropped,
                                                BOOL bIsHighlighted, CKitLookButton* /*pButton*/) {
  if (!bIsDropped && !bIsHighlighted) return;
  const CKitGlobalData& g = g_KitGlobalData;
  if (m_look.m_bMenuFlatLook) {
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarDkShadow);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  }
}

void CKitLookControlsPainter::OnDrawEditBorder(CDC* pDC, CRect rect, BOOL /*bDisabled*/, BOOL bIsHighlighted,
                                               CKitLookButton* /*pButton*/) {
  if (bIsHighlighted) pDC->DrawEdge(&rect, EDGE_SUNKEN, BF_RECT);
}

void CKitLookControlsPainter::OnDrawControlBorder(CWnd* pWndCtrl) {
  if (pWndCtrl == nullptr || pWndCtrl->GetSafeHwnd() == nullptr) return;
  CWindowDC dc(pWndCtrl);
  CRect rect;
  pWndCtrl->GetWindowRect(&rect);
  rect.OffsetRect(-rect.left, -rect.top);
  const CKitGlobalData& g = g_KitGlobalData;
  if (pWndCtrl->GetStyle() & WS_POPUP)
    dc.Draw3dRect(&rect, g.colorBarShadow, g.colorBarShadow);
  else
    dc.Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
  rect.DeflateRect(1, 1);
  dc.Draw3dRect(&rect, g.colorBarWindow, g.colorBarWindow);
}

// ---- Check boxes ----------------------------------------------------------------------------------

void CKitLookControlsPainter::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) {
  m_look.OnDrawCheckBoxEx(pDC, rect, bChecked ? 1 : 0, bHighlighted, FALSE, bEnabled);
}

void CKitLookControlsPainter::OnDrawCheckBoxEx(CDC* pDC, CRect rect, int nState, BOOL bHighlighted, BOOL /*bPressed*/,
                                               BOOL bEnabled) {
  const CKitGlobalData& g = g_KitGlobalData;
  const COLORREF clrFace = bEnabled ? g.colorBarWindow : g.colorBarFace;
  if (g_bKitAlphaDrawing) {
    rect.DeflateRect(1, 1);
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rect, clrFace, g.colorBarShadow);
  } else {
    if (bHighlighted) pDC->DrawFocusRect(&rect);
    rect.DeflateRect(1, 1);
    pDC->FillSolidRect(&rect, clrFace);
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarHighlight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarLight);
  }
  if (nState == 1) {
    Glyph(pDC, CKitMenuGlyphs::IdCheck, rect, CKitMenuGlyphs::ImageBlack);
  } else if (nState == 2) {
    rect.DeflateRect(1, 1);
    CBrush brHatch;
    brHatch.CreateHatchBrush(HS_DIAGCROSS, g.colorBtnText);
    const COLORREF clrBkOld = pDC->SetBkColor(clrFace);
    pDC->FillRect(&rect, &brHatch);
    pDC->SetBkColor(clrBkOld);
  }
}

// Fills an inactive-caption area and returns its text colour.
COLORREF CKitLookControlsPainter::OnDrawCheckBoxFrame(CDC* pDC, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->FillSolidRect(&rect, g.colorInactiveCaption);
  pDC->Draw3dRect(&rect, g.colorInactiveBorder, g.colorInactiveBorder);
  return g.colorInactiveCaptionText;
}

// ---- Header control and list-style property sheet -----------------------------------------------

void CKitLookControlsPainter::OnFillHeaderCtrlBackground(CKitLookHeader* pCtrl, CDC* pDC, CRect rect) {
  const BOOL bDlg = pCtrl != nullptr && pCtrl->IsDialogControl();
  pDC->FillRect(&rect, bDlg ? &g_KitGlobalData.brushBtnFace : &g_KitGlobalData.brushBarFace);
}

void CKitLookControlsPainter::OnDrawHeaderCtrlBorder(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                     BOOL /*bIsHighlighted*/) {
  const CKitGlobalData& g = g_KitGlobalData;
  const BOOL bDlg = pCtrl != nullptr && pCtrl->IsDialogControl();
  if (bIsPressed) {
    const COLORREF clrDark = bDlg ? g.colorBtnShadow : g.colorBarShadow;
    pDC->Draw3dRect(&rect, clrDark, clrDark);
    // The label of a pressed item shifts one pixel right and down.
    rect.left++;
    rect.top++;
  } else if (bDlg) {
    pDC->Draw3dRect(&rect, g.colorBtnHighlight, g.colorBtnShadow);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  }
}

void CKitLookControlsPainter::OnDrawHeaderCtrlSortArrow(CKitLookHeader* pCtrl, CDC* pDC, CRect& rect, BOOL bIsUp) {
  KitDrawSortArrow(pDC, rect, bIsUp, pCtrl != nullptr && pCtrl->IsDialogControl());
}

COLORREF CKitLookControlsPainter::OnDrawPropSheetListItem(CDC* pDC, CKitPropertySheet* /*pParent*/, CRect rect,
                                                          BOOL bIsHighlihted, BOOL bIsSelected) {
  COLORREF clrText = (COLORREF)-1;
  if (bIsSelected) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushHighlight);
    clrText = g_KitGlobalData.colorHighlightText;
  }
  if (bIsHighlihted) pDC->DrawFocusRect(&rect);
  return clrText;
}

// ---- Property list expand box and splitters -----------------------------------------------------

// A plus (collapsed) or minus (expanded) box.
void CKitLookControlsPainter::OnDrawSplitterBorder(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF clrLine) {
  pDC->Draw3dRect(&rect, clrLine, clrLine);
  rect.DeflateRect(2, 2);
  if (rect.IsRectEmpty()) return;
  CPen pen(PS_SOLID, 1, g_KitGlobalData.colorBarText);
  CPen* pOldPen = pDC->SelectObject(&pen);
  const CPoint ptCenter = rect.CenterPoint();
  pDC->MoveTo(rect.left, ptCenter.y);
  pDC->LineTo(rect.right, ptCenter.y);
  if (!bIsOpened) {
    pDC->MoveTo(ptCenter.x, rect.top);
    pDC->LineTo(ptCenter.x, rect.bottom);
  }
  pDC->SelectObject(pOldPen);
}

// The box at the end of a splitter window's scroll bar: a raised double frame; rect becomes
// the inside.
void CKitLookControlsPainter::OnDrawSplitterBox(CDC* pDC, CWnd* /*pSplitterWnd*/, CRect& rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->Draw3dRect(&rect, g.colorBarFace, g.colorBarDkShadow);
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  rect.DeflateRect(1, 1);
}

// The bar between two splitter panes: a raised frame; rect becomes the inside.
void CKitLookControlsPainter::OnDrawSplitterBar(CDC* pDC, CWnd* /*pSplitterWnd*/, CRect& rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  rect.DeflateRect(1, 1);
}

void CKitLookControlsPainter::OnFillSplitterBackground(CDC* pDC, CWnd* /*pSplitterWnd*/, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

// ---- Calculator, browse and spin buttons ----------------------------------------------------------

BOOL CKitLookControlsPainter::OnDrawCalculatorButton(CDC* pDC, CRect rect, CKitLookButton* /*pButton*/, int nState,
                                                     CKitCalculator* /*pCalculator*/) {
  const CKitGlobalData& g = g_KitGlobalData;
  switch (nState) {
    case 1:  // pressed
      FillDithered(pDC, rect);
      pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
      break;
    case 2:  // checked
      FillDithered(pDC, rect);
      pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
      break;
    default:
      pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
      break;
  }
  return TRUE;
}

BOOL CKitLookControlsPainter::OnDrawCalculatorDisplay(CDC* pDC, CRect rect, CKitCalculator* /*pCalculator*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushWindow);
  pDC->Draw3dRect(&rect, g_KitGlobalData.colorBarShadow, g_KitGlobalData.colorBarHighlight);
  return TRUE;
}

BOOL CKitLookControlsPainter::OnDrawBrowseButton(CDC* pDC, CRect rect, CWnd* /*pEdit*/, int nState,
                                                 BOOL /*bIsHighlighted*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
  // The dark frame reaches one pixel past the button up, right and down so that it joins the
  // edit's own border.
  CRect rectFrame = rect;
  rectFrame.top--;
  rectFrame.right++;
  rectFrame.bottom++;
  pDC->Draw3dRect(&rectFrame, g_KitGlobalData.colorBtnDkShadow, g_KitGlobalData.colorBtnDkShadow);
  rect.DeflateRect(1, 1);
  pDC->DrawEdge(&rect, nState == 1 ? BDR_SUNKENINNER : BDR_RAISEDINNER, BF_RECT);
  return TRUE;
}

void CKitLookControlsPainter::OnDrawSpinButtons(CDC* pDC, CRect rectSpin, int nState, BOOL bOrientation,
                                                CKitSpinButtonCtrl* /*pSpinCtrl*/) {
  const CKitGlobalData& g = g_KitGlobalData;
  rectSpin.DeflateRect(1, 1);
  CRect rect[2] = {rectSpin, rectSpin};
  if (bOrientation) {  // side by side
    rect[0].right = rectSpin.right - rectSpin.Width() / 2;
    rect[1].left = rect[0].right + 1;
  } else {  // stacked
    rect[0].bottom = rectSpin.bottom - rectSpin.Height() / 2;
    rect[1].top = rect[0].bottom + 1;
  }

  if (g_bKitAlphaDrawing) {
    CKitDrawManager dm(*pDC);
    dm.DrawRect(rectSpin, g.colorBarFace, g.colorBarHighlight);
  } else {
    pDC->FillRect(&rectSpin, &g_KitGlobalData.brushBarFace);
    pDC->Draw3dRect(&rectSpin, g.colorBarHighlight, g.colorBarHighlight);
  }

  const int nGlyphs[2] = {bOrientation ? (int)CKitMenuGlyphs::IdArowLeft : (int)CKitMenuGlyphs::IdArowUp,
                          bOrientation ? (int)CKitMenuGlyphs::IdArowRight : (int)CKitMenuGlyphs::IdArowDown};
  const int nColorState = (nState & 0x10) ? CKitMenuGlyphs::ImageGray : CKitMenuGlyphs::ImageBlack;
  for (int i = 0; i < 2; ++i) {
    const BOOL bPressed = (nState & (1 << i)) != 0;
    if (g_bKitAlphaDrawing) {
      CKitDrawManager dm(*pDC);
      dm.DrawRect(rect[i], (COLORREF)-1, bPressed ? g.colorBarShadow : g.colorBarHighlight);
    } else if (bPressed) {
      pDC->Draw3dRect(&rect[i], g.colorBarShadow, g.colorBarHighlight);
    } else {
      pDC->Draw3dRect(&rect[i], g.colorBarHighlight, g.colorBarShadow);
    }
    Glyph(pDC, nGlyphs[i], rect[i], nColorState);
  }
}

// ---- Button groups --------------------------------------------------------------------------------

BOOL CKitLookControlsPainter::OnFillButtonsGroup(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pButton != nullptr && (pButton->GetButtonStyle() & KIT_TBBS_CHECKED)) {
    rect.DeflateRect(1, 1);
    FillDithered(pDC, rect);
  }
  return TRUE;
}

BOOL CKitLookControlsPainter::OnDrawButtonsGroupBorder(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  if (pButton == nullptr) return TRUE;
  const CKitGlobalData& g = g_KitGlobalData;
  if (pButton->IsPressed())
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  else if (pButton->IsHighlighted())
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  return TRUE;
}

// ---- Editable list box ------------------------------------------------------------------------------

void CKitLookControlsPainter::OnFillEditListCaption(CDC* pDC, CRect rect) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushBarFace);
}

void CKitLookControlsPainter::OnDrawEditListCaptionBorder(CDC* pDC, CRect rect) {
  const CKitGlobalData& g = g_KitGlobalData;
  pDC->Draw3dRect(&rect, g.colorBarLight, g.colorBarDkShadow);
  rect.DeflateRect(1, 1);
  pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
}

COLORREF CKitLookControlsPainter::OnFillEditListButton(CDC* pDC, CRect rect, CKitLookButton* /*pButton*/) {
  pDC->FillRect(&rect, &g_KitGlobalData.brushActiveCaption);
  return g_KitGlobalData.colorCaptionText;
}

// Paints the area under a list button: the button face in the list's own-background mode,
// else the caption fill of the parent's client rectangle (so the button blends into the
// caption strip it sits on).
void CKitLookControlsPainter::OnDrawEditListButtonBorder(CDC* pDC, CRect rect, CKitLookButton* /*pButton*/,
                                                         CKitLookEditList* pList) {
  if (pList != nullptr && pList->HasOwnBackground()) {
    pDC->FillRect(&rect, &g_KitGlobalData.brushBtnFace);
    return;
  }
  CWnd* pWndList = pList != nullptr ? pList->GetLookWnd() : nullptr;
  CWnd* pParent = pWndList != nullptr && pWndList->GetSafeHwnd() != nullptr ? pWndList->GetParent() : nullptr;
  if (pParent != nullptr) {
    pParent->GetClientRect(&rect);
    pParent->MapWindowPoints(pWndList, &rect);
  }
  m_look.OnFillEditListCaption(pDC, rect);
}

void CKitLookControlsPainter::OnDrawEditListFrame(CDC* pDC, CRect rect, CKitLookButton* pButton) {
  const CKitGlobalData& g = g_KitGlobalData;
  if (pButton != nullptr && pButton->IsPressed() && pButton->IsHighlighted()) {
    pDC->Draw3dRect(&rect, g.colorBarDkShadow, g.colorBarLight);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarShadow, g.colorBarHighlight);
  } else {
    pDC->Draw3dRect(&rect, g.colorBarLight, g.colorBarDkShadow);
    rect.DeflateRect(1, 1);
    pDC->Draw3dRect(&rect, g.colorBarHighlight, g.colorBarShadow);
  }
}
