// CKitColorMenuButton: the colour menu button: per-command colour, strip, popup and archive.
#include "uilib/toolbars/menu/kitcolormenubutton.h"

#include <vector>

#include "platform/app/frame.h"
#include "platform/controls/commdlg.h"
#include "platform/core/archive.h"
#include "platform/gdi/gdi.h"
#include "uilib/base/kitglobal.h"
#include "uilib/base/kitvisualmanager.h"
#include "uilib/controls/kitcolordialog.h"
#include "uilib/controls/kitcolornames.h"
#include "uilib/toolbars/menu/colorpopup.h"
#include "uilib/toolbars/menu/kitcolorbar.h"
#include "uilib/toolbars/toolbar/kittoolbar.h"

// Schema 1, versionable: an archive written with another schema number reaches Serialize instead
// of being refused, so a changed layout needs a new number and a branch there.
IMPLEMENT_SERIAL(CKitColorMenuButton, CKitToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {
// Command id → the colour last chosen for it. Lives for the process; UI thread only.
std::map<UINT, COLORREF>& ColorsByCmdID() {
  static std::map<UINT, COLORREF> colors;
  return colors;
}
}  // namespace

CKitColorMenuButton::CKitColorMenuButton() { Initialize(); }

// Takes over the command's remembered colour at once, so a button made after a choice shows it;
// without an entry m_Color is -1 and the automatic colour is drawn.
CKitColorMenuButton::CKitColorMenuButton(UINT uiCmdID, LPCSTR lpszText, CPalette* pPalette)
    : CKitToolbarMenuButton(uiCmdID, nullptr, CKitToolBar::GetDefaultImage(uiCmdID), lpszText) {
  Initialize();
  CKitColorBar::ColorsFromPalette(pPalette, m_Colors);
  m_Color = GetColorByCmdID(uiCmdID);
}

CKitColorMenuButton::~CKitColorMenuButton() { delete m_pPalette; }

// -1 marks that no colour is chosen, and drawing then falls back to m_colorAutomatic, black until
// EnableAutomaticButton changes it.
void CKitColorMenuButton::Initialize() {
  m_Color = (COLORREF)-1;
  m_colorAutomatic = RGB(0, 0, 0);
  m_nColumns = m_nVertDockColumns = m_nHorzDockRows = -1;
  m_bIsAutomaticButton = m_bIsOtherButton = m_bIsDocumentColors = FALSE;
  m_bStdColorDlg = FALSE;
}

// Switching off clears only the flag: the stored automatic colour still paints the strip of a
// button with no chosen colour.
void CKitColorMenuButton::EnableAutomaticButton(LPCSTR lpszLabel, COLORREF colorAutomatic, BOOL bEnable) {
  m_bIsAutomaticButton = bEnable;
  if (bEnable) {
    m_strAutomaticButtonLabel = lpszLabel != nullptr ? lpszLabel : "";
    m_colorAutomatic = colorAutomatic;
  }
}

// The stored flag is the inverse of bAltColorDlg: TRUE means the system dialog. With bEnable FALSE
// the earlier dialog choice stays.
void CKitColorMenuButton::EnableOtherButton(LPCSTR lpszLabel, BOOL bAltColorDlg, BOOL bEnable) {
  m_bIsOtherButton = bEnable;
  if (bEnable) {
    m_strOtherButtonLabel = lpszLabel != nullptr ? lpszLabel : "";
    m_bStdColorDlg = !bAltColorDlg;
  }
}

void CKitColorMenuButton::EnableDocumentColors(LPCSTR lpszLabel, BOOL bEnable) {
  m_bIsDocumentColors = bEnable;
  if (bEnable) m_strDocumentColorsLabel = lpszLabel != nullptr ? lpszLabel : "";
}

// ---- Process-wide maps ----

COLORREF CKitColorMenuButton::GetColorByCmdID(UINT uiCmdID) {
  const auto& colors = ColorsByCmdID();
  // Uses find because operator[] would add an entry of 0, which is black, for a command that was
  // merely asked about.
  auto it = colors.find(uiCmdID);
  return it == colors.end() ? (COLORREF)-1 : it->second;
}
void CKitColorMenuButton::SetColorByCmdID(UINT uiCmdID, COLORREF color) { ColorsByCmdID()[uiCmdID] = color; }
void CKitColorMenuButton::StoreColorName(COLORREF color, const CString& strName) {
  CKitColorNames::SetColorName(color, strName);
}
std::map<UINT, COLORREF> CKitColorMenuButton::GetColorsByCmdID() { return ColorsByCmdID(); }
void CKitColorMenuButton::SetColorsByCmdID(const std::map<UINT, COLORREF>& colors) { ColorsByCmdID() = colors; }

UINT CKitColorMenuButton::GetDocumentColorsMessage() {
  // The system returns the same number for the same string throughout the session, so a frame
  // registering this text gets the matching message.
  static const UINT uiMsg = ::RegisterWindowMessageA("KITTOOLBAR__GETDOCUMENTCOLORS");
  return uiMsg;
}

// ---- Colour ----

void CKitColorMenuButton::SetColor(COLORREF color, BOOL bNotify) {
  m_Color = color;
  // Written with or without bNotify, so buttons built later for the command start with this
  // colour.
  SetColorByCmdID(m_nID, color);
  if (m_pWndParent != nullptr && m_pWndParent->GetSafeHwnd() != nullptr) m_pWndParent->InvalidateRect(m_rect);
  if (!bNotify) return;
  CObList listButtons;
  if (CKitToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pOther = dynamic_cast<CKitColorMenuButton*>(listButtons.GetNext(pos));
      // Twins are called with FALSE: they store and repaint but do not notify in turn, or two
      // buttons would call each other without end.
      if (pOther != nullptr && pOther != this) pOther->SetColor(color, FALSE);
    }
  }
  const CObList& bars = CKitToolBar::GetAllToolbars();
  for (POSITION pos = bars.GetHeadPosition(); pos != nullptr;) {
    auto* pBar = dynamic_cast<CKitColorBar*>(bars.GetNext(pos));
    if (pBar != nullptr && pBar->GetSafeHwnd() != nullptr && pBar->GetCommandID() == m_nID) pBar->SetColor(color);
  }
}

// The parameter is both input and result: it preselects the dialog's colour and is written only
// after OK, so a cancel leaves the caller's value intact. The button's own colour changes only
// through SetColor.
BOOL CKitColorMenuButton::RunColorDialog(COLORREF& color) {
  if (m_bStdColorDlg) {
    CColorDialog dlg(color, CC_FULLOPEN | CC_ANYCOLOR);
    if (dlg.DoModal() != IDOK) return FALSE;
    color = dlg.GetColor();
    return TRUE;
  }
  CKitColorDialog dlg(color);
  if (dlg.DoModal() != IDOK) return FALSE;
  color = dlg.GetColor();
  return TRUE;
}

CKitPopupMenu* CKitColorMenuButton::CreatePopupMenu() {
  CList<COLORREF, COLORREF> lstDocColors;
  // SendMessage returns only after the frame has handled the request, so the list can live on the
  // stack and is complete when the popup is built. Without a parent or frame window it stays
  // empty.
  if (m_bIsDocumentColors && m_pWndParent != nullptr) {
    CFrameWnd* pFrame = m_pWndParent->GetTopLevelFrame();
    if (pFrame != nullptr && pFrame->GetSafeHwnd() != nullptr)
      pFrame->SendMessage(GetDocumentColorsMessage(), (WPARAM)m_nID, (LPARAM)&lstDocColors);
  }
  // A null label marks an entry that is switched off; one switched on with an empty text still
  // passes a valid pointer. Docked rows come before docked columns here, the reverse of the
  // archive order.
  return new CColorPopup(m_Colors, m_Color, m_bIsAutomaticButton ? (LPCSTR)m_strAutomaticButtonLabel : nullptr,
                         m_bIsOtherButton ? (LPCSTR)m_strOtherButtonLabel : nullptr,
                         m_bIsDocumentColors ? (LPCSTR)m_strDocumentColorsLabel : nullptr, lstDocColors, m_nColumns,
                         m_nHorzDockRows, m_nVertDockColumns, m_colorAutomatic, m_nID, m_bStdColorDlg);
}

// The base call comes first because the flags set below must win over its choices. A colour bar
// counts as a menu here too, since it derives from CKitPopupMenuBar.
void CKitColorMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
  CKitToolbarMenuButton::OnChangeParentWnd(pWndParent);
  if (dynamic_cast<CKitPopupMenuBar*>(pWndParent) != nullptr) {
    m_bText = TRUE;
    m_bMenuMode = TRUE;
  }
  // Unlike a plain menu item it keeps its image (the strip sits under it).
  m_bImage = TRUE;
  m_bDrawDownArrow = TRUE;
}

// ---- Drawing ----

CRect CKitColorMenuButton::StripRect(const CRect& rectImage) const {
  // Takes the lowest 5 pixel rows of the image, or 10 for large toolbar icons, and moves them down
  // by one. An image from y 3 to 19 gives a strip from 15 to 20, or from 10 to 20 when large.
  CRect rectColor = rectImage;
  const int nHeight = CKitToolBar::IsLargeIcons() && !m_bMenuMode ? 10 : 5;
  rectColor.top = rectColor.bottom - nHeight;
  rectColor.OffsetRect(0, 1);
  return rectColor;
}

void CKitColorMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKitToolBarImages* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
  CKitToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                bGrayDisabledButtons);
  if (!m_bImage || GetImage() < 0 || pImages == nullptr) return;
  const CKitGlobalData& data = KitGlobalData();
  CRect rectImage;
  if (m_bMenuMode) {
    GetImageRect(rectImage);
  } else {
    const CSize sizeImage = pImages->GetImageSize();
    // Centres the image beside the 10 pixels kept for the arrow: with rect.left 0, width 33 and an
    // image 16 wide, (33 - 10 - 16) / 2 puts it at x 3.
    rectImage = CRect(CPoint(rect.left + (rect.Width() - (m_bDrawDownArrow ? 10 : 0) - sizeImage.cx) / 2,
                             rect.top + (rect.Height() - sizeImage.cy) / 2),
                      sizeImage);
  }
  CRect rectColor = StripRect(rectImage);
  const BOOL bDisabled = (m_nStyle & KIT_TBBS_DISABLED) != 0;
  // Raises the strip: the shadow goes to the normal place, then the strip one pixel up and left,
  // so the shadow shows at the right and bottom.
  if (bHighlight && !bCustomizeMode && CKitVisualManager::GetInstance()->m_bShadowHighlightedImage && !data.IsHighContrastMode() &&
      !(m_nStyle & (KIT_TBBS_CHECKED | KIT_TBBS_PRESSED | KIT_TBBS_DISABLED))) {
    pDC->FillSolidRect(rectColor, data.colorBarShadow);
    rectColor.OffsetRect(-1, -1);
  }
  const COLORREF color =
      bDisabled ? data.colorBarShadow : (m_Color == (COLORREF)-1 ? m_colorAutomatic : m_Color);
  pDC->FillSolidRect(rectColor, color);
  // The flat look draws no frame unless the colour equals the bar face, where the strip would
  // vanish into the background.
  if (!CKitVisualManager::GetInstance()->m_bMenuFlatLook) {
    pDC->Draw3dRect(rectColor, data.colorBarShadow, data.colorBarLight);
  } else if (color == data.colorBarFace) {
    pDC->Draw3dRect(rectColor, data.colorBarDkShadow, data.colorBarDkShadow);
  }
}

int CKitColorMenuButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
  const int nWidth = CKitToolbarMenuButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
  if (m_bImage && GetImage() >= 0) {
    const CSize sizeImage = CKitToolBar::MenuImageSize();
    // A 16 by 16 image in a row 22 high gives a cell of 22 by 22, and shrinking it by 3 on each
    // side leaves 16 by 16.
    CRect rectImage(rect.TopLeft(), CSize(sizeImage.cx + 6, rect.Height()));
    rectImage.DeflateRect(3, 3);
    const CRect rectColor = StripRect(rectImage);
    pDC->FillSolidRect(rectColor, m_Color == (COLORREF)-1 ? m_colorAutomatic : m_Color);
  }
  return nWidth;
}

// ---- Copy and archive ----

void CKitColorMenuButton::CopyFrom(const CKitToolbarButton& src) {
  CKitToolbarMenuButton::CopyFrom(src);
  auto* p = dynamic_cast<const CKitColorMenuButton*>(&src);
  // A source of another class gives only its base part.
  if (p == nullptr) return;
  m_Color = p->m_Color;
  SetColorByCmdID(m_nID, m_Color);
  m_Colors.RemoveAll();
  for (INT_PTR i = 0; i < p->m_Colors.GetSize(); ++i) m_Colors.Add(p->m_Colors[i]);
  m_bIsAutomaticButton = p->m_bIsAutomaticButton;
  m_bIsOtherButton = p->m_bIsOtherButton;
  m_bIsDocumentColors = p->m_bIsDocumentColors;
  m_colorAutomatic = p->m_colorAutomatic;
  m_strAutomaticButtonLabel = p->m_strAutomaticButtonLabel;
  m_strOtherButtonLabel = p->m_strOtherButtonLabel;
  m_strDocumentColorsLabel = p->m_strDocumentColorsLabel;
  m_nColumns = p->m_nColumns;
  m_nVertDockColumns = p->m_nVertDockColumns;
  m_nHorzDockRows = p->m_nHorzDockRows;
  m_bStdColorDlg = p->m_bStdColorDlg;
}

// The chosen colour is not archived; a loaded button can get it only from a twin, at the end. The
// reading order below must match the writing order.
void CKitColorMenuButton::Serialize(CArchive& ar) {
  CKitToolbarMenuButton::Serialize(ar);
  if (ar.IsStoring()) {
    ar << (int)m_Colors.GetSize();
    for (INT_PTR i = 0; i < m_Colors.GetSize(); ++i) ar << (DWORD)m_Colors[i];
    ar << (int)m_nColumns << (int)m_nVertDockColumns << (int)m_nHorzDockRows;
    ar << (int)m_bIsAutomaticButton << (int)m_bIsOtherButton << (int)m_bIsDocumentColors;
    ar << m_strAutomaticButtonLabel << m_strOtherButtonLabel << m_strDocumentColorsLabel;
    ar << (DWORD)m_colorAutomatic << (int)m_bStdColorDlg;
    return;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0) AfxThrowArchiveException(CArchiveException::badIndex);
  // One by one: a count larger than the stream ends in the archive's end-of-file error before
  // anything of that size is allocated.
  std::vector<COLORREF> colors;
  for (int i = 0; i < nCount; ++i) {
    DWORD dw = 0;
    ar >> dw;
    colors.push_back(dw);
  }
  // All values are read into locals and assigned only after the last has arrived, so an archive
  // that breaks off throws and leaves this class's members unchanged.
  int nColumns = 0, nVert = 0, nHorz = 0, bAuto = 0, bOther = 0, bDoc = 0, bStd = 0;
  CString strAuto, strOther, strDoc;
  DWORD dwAutomatic = 0;
  ar >> nColumns >> nVert >> nHorz >> bAuto >> bOther >> bDoc >> strAuto >> strOther >> strDoc >> dwAutomatic >> bStd;
  m_Colors.RemoveAll();
  for (COLORREF c : colors) m_Colors.Add(c);
  m_nColumns = nColumns;
  m_nVertDockColumns = nVert;
  m_nHorzDockRows = nHorz;
  m_bIsAutomaticButton = bAuto != 0;
  m_bIsOtherButton = bOther != 0;
  m_bIsDocumentColors = bDoc != 0;
  m_strAutomaticButtonLabel = strAuto;
  m_strOtherButtonLabel = strOther;
  m_strDocumentColorsLabel = strDoc;
  m_colorAutomatic = dwAutomatic;
  m_bStdColorDlg = bStd != 0;
  // A twin of the same command that has a colour gives it.
  CObList listButtons;
  // The first twin with a colour ends the search; without one, m_Color keeps its value from before
  // loading.
  if (CKitToolBar::GetCommandButtons(m_nID, listButtons) > 0) {
    for (POSITION pos = listButtons.GetHeadPosition(); pos != nullptr;) {
      auto* pOther = dynamic_cast<CKitColorMenuButton*>(listButtons.GetNext(pos));
      if (pOther != nullptr && pOther != this && pOther->m_Color != (COLORREF)-1) {
        m_Color = pOther->m_Color;
        break;
      }
    }
  }
}
