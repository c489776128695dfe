// CKitFontComboBox: the owner-drawn font list of dialogs and toolbars.
#include "uilib/controls/kitfontcombo.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/app/frame.h"
#include "platform/core/locale.h"
#include "platform/gdi/afxgdi.h"
#include "platform/gdi/text.h"
#include "uilib/base/kitglobal.h"

IMPLEMENT_DYNAMIC(CKitFontComboBox, CComboBox)

BOOL g_bFontComboOwnFaces = FALSE;

int CKitFontComboBox::m_nFontItemHeight = 0;
BOOL (*CKitFontComboBox::m_pfnCombosFlat)() = nullptr;

namespace {
constexpr UINT kFontTypeImages = 17000;

// Whether the window is one of the library's toolbars (its class or a base is CKitToolBar).
bool IsLibraryToolBar(CWnd* pWnd) {
  if (pWnd == nullptr) return false;
  for (CRuntimeClass* pClass = pWnd->GetRuntimeClass(); pClass != nullptr; pClass = pClass->m_pBaseClass)
    if (std::strcmp(pClass->m_lpszClassName, "CKitToolBar") == 0) return true;
  return false;
}

// The font a name is drawn in when the names show their own faces: the interface font, four
// pixels taller, in the name's face.
LOGFONTA FontComboNameLogFont(LPCSTR lpszFace) {
  LOGFONTA lf{};
  g_KitGlobalData.fontRegular.GetLogFont(&lf);
  if (lpszFace != nullptr) {
    std::strncpy(lf.lfFaceName, lpszFace, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = '\0';
  }
  lf.lfHeight = lf.lfHeight < 0 ? lf.lfHeight - 4 : lf.lfHeight + 4;
  return lf;
}
}  // namespace

BEGIN_MESSAGE_MAP(CKitFontComboBox, CComboBox)
  ON_WM_CREATE()
  ON_WM_DESTROY()
END_MESSAGE_MAP()

CKitFontComboBox::~CKitFontComboBox() { m_Images.DeleteImageList(); }

int CKitFontComboBox::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_bCreating = FALSE;
  if (CComboBox::OnCreate(lpCreateStruct) == -1) return -1;
  AttachToParent();
  return 0;
}

BOOL CKitFontComboBox::PreCreateWindow(CREATESTRUCT& cs) {
  m_bCreating = TRUE;  // WM_CREATE attaches this one
  return CComboBox::PreCreateWindow(cs);
}

void CKitFontComboBox::PreSubclassWindow() {
  CComboBox::PreSubclassWindow();
  // A control made from a dialog template: no WM_CREATE reaches this object.
  if (!m_bCreating) AttachToParent();
}

void CKitFontComboBox::AttachToParent() {
  m_bToolBarMode = IsLibraryToolBar(GetParent());
  if (!m_bToolBarMode) FillFontList();
}

void CKitFontComboBox::OnDestroy() {
  ClearItems();
  CComboBox::OnDestroy();
}

void CKitFontComboBox::ClearItems() {
  if (m_bToolBarMode) return;
  if (m_hWnd != nullptr) {
    for (int i = 0; i < GetCount(); ++i) SetItemDataPtr(i, nullptr);
    ResetContent();
  }
  m_descs.clear();
}

BOOL CKitFontComboBox::FillFontList(int nFontTypes, BYTE nCharSet, BYTE nPitchAndFamily) {
  if (m_bToolBarMode) return FALSE;
  ClearItems();
  for (const auto& desc : CKitFontDesc::EnumerateFonts(nCharSet, nPitchAndFamily)) {
    if ((desc->m_nType & nFontTypes) == 0) continue;
    if (FindStringExact(-1, desc->m_strName) != CB_ERR) continue;
    const int nIndex = AddString(desc->m_strName);
    if (nIndex < 0) continue;
    m_descs.push_back(std::make_unique<CKitFontDesc>(*desc));
    SetItemDataPtr(nIndex, m_descs.back().get());
  }
  return TRUE;
}

BOOL CKitFontComboBox::SelectFont(LPCSTR lpszName, BYTE nCharSet) {
  if (lpszName == nullptr) return FALSE;
  for (int i = 0; i < GetCount(); ++i) {
    const auto* pDesc = static_cast<const CKitFontDesc*>(GetItemDataPtr(i));
    if (pDesc == nullptr || pDesc == (void*)(LONG_PTR)CB_ERR) continue;
    if (std::strcmp(pDesc->m_strName, lpszName) != 0) continue;
    if (nCharSet != DEFAULT_CHARSET && pDesc->m_nCharSet != nCharSet) continue;
    SetCurSel(i);
    return TRUE;
  }
  return FALSE;
}

CKitFontDesc* CKitFontComboBox::GetSelFont() const {
  const int nIndex = GetCurSel();
  if (nIndex < 0) return nullptr;
  auto* pDesc = static_cast<CKitFontDesc*>(GetItemDataPtr(nIndex));
  return pDesc == (void*)(LONG_PTR)CB_ERR ? nullptr : pDesc;
}

void CKitFontComboBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
  if (lpDIS == nullptr || lpDIS->hDC == nullptr) return;
  if (m_Images.GetSafeHandle() == nullptr) m_Images.Create(kFontTypeImages, 16, 0, RGB(255, 255, 255));
  CDC* pDC = CDC::FromHandle(lpDIS->hDC);
  const int nSaved = pDC->SaveDC();
  CRect rc = lpDIS->rcItem;
  if (lpDIS->itemState & ODS_FOCUS) pDC->DrawFocusRect(rc);
  if (lpDIS->itemState & ODS_SELECTED) {
    pDC->FillSolidRect(rc, ::GetSysColor(COLOR_HIGHLIGHT));
    pDC->SetTextColor(::GetSysColor(COLOR_HIGHLIGHTTEXT));
  } else {
    pDC->FillSolidRect(rc, pDC->GetBkColor());
  }
  pDC->SetBkMode(TRANSPARENT);

  CFont font;
  const int nIndex = (int)lpDIS->itemID;
  const CKitFontDesc* pDesc = nIndex >= 0 ? reinterpret_cast<const CKitFontDesc*>(lpDIS->itemData) : nullptr;
  if (pDesc == (void*)(LONG_PTR)CB_ERR) pDesc = nullptr;
  if (pDesc != nullptr) {
    if (pDesc->m_nType & (DEVICE_FONTTYPE | TRUETYPE_FONTTYPE)) {
      const int nImage = (pDesc->m_nType & TRUETYPE_FONTTYPE) ? 1 : 0;
      m_Images.Draw(pDC, nImage, CPoint(rc.left, rc.top + (rc.Height() - 16) / 2), ILD_NORMAL);
    }
    rc.left += 22;
    if (g_bFontComboOwnFaces && pDesc->m_nCharSet != SYMBOL_CHARSET) {
      LOGFONTA lf = FontComboNameLogFont(pDesc->m_strName);
      if (pDesc->m_nCharSet != DEFAULT_CHARSET) lf.lfCharSet = pDesc->m_nCharSet;
      if (font.CreateFontIndirect(&lf)) pDC->SelectObject(&font);
      FitNameFont(pDC, font, lf, rc.Height());
    }
  }
  if (nIndex >= 0) {
    CString strText;
    GetLBText(nIndex, strText);
    pDC->DrawText(strText, rc, DT_SINGLELINE | DT_VCENTER);
  }
  pDC->RestoreDC(nSaved);
}

// A face whose line is taller than the row (the size variants of mathematical faces reach
// several times their size above and below) is drawn smaller, so that its name stands inside
// its row with a pixel to spare above and below; a face that would have to shrink below the
// interface text is named in the list's own face instead.
void CKitFontComboBox::FitNameFont(CDC* pDC, CFont& font, LOGFONTA lf, int nRowHeight) {
  if (font.GetSafeHandle() == nullptr || lf.lfHeight == 0) return;
  TEXTMETRICA tm{};
  pDC->GetTextMetrics(&tm);
  const int nRoom = nRowHeight - 2;
  if (tm.tmHeight <= nRoom || nRoom <= 0) return;
  LOGFONTA plain{};
  g_KitGlobalData.fontRegular.GetLogFont(&plain);
  const int nSmallest = std::abs((int)plain.lfHeight);
  // Shrunk in proportion; a rounding that still leaves the line too tall shrinks it further.
  for (int nSize = std::abs((int)lf.lfHeight) * nRoom / tm.tmHeight; nSize >= nSmallest; --nSize) {
    lf.lfHeight = lf.lfHeight < 0 ? -nSize : nSize;
    CFont smaller;
    if (!smaller.CreateFontIndirect(&lf)) break;
    pDC->SelectObject(&smaller);
    pDC->GetTextMetrics(&tm);
    if (tm.tmHeight <= nRoom) {
      font.DeleteObject();
      font.Attach(smaller.Detach());
      return;
    }
    pDC->SelectObject(&font);
  }
  LOGFONTA own = FontComboNameLogFont(nullptr);
  CFont listFont;
  if (!listFont.CreateFontIndirect(&own)) {
    pDC->SelectObject(&font);
    return;
  }
  pDC->SelectObject(&listFont);
  font.DeleteObject();
  font.Attach(listFont.Detach());
}

void CKitFontComboBox::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
  if (lpMIS == nullptr) return;
  CRect rect;
  if (m_hWnd != nullptr) GetWindowRect(rect);
  lpMIS->itemWidth = (UINT)rect.Width();
  int nHeight = std::max({g_KitGlobalData.textHeightHorz, m_nFontItemHeight, 16});
  // Names drawn in their own faces are taller than the interface text: the rows are as tall as
  // the font that draws them, so that they do not overlap.
  if (g_bFontComboOwnFaces) nHeight = std::max(nHeight, NameTextHeight());
  lpMIS->itemHeight = (UINT)nHeight;
}

int CKitFontComboBox::NameTextHeight() {
  const LOGFONTA lf = FontComboNameLogFont(nullptr);
  CFont font;
  if (!font.CreateFontIndirect(&lf)) return 0;
  HDC hdc = ::GetDC(nullptr);
  HGDIOBJ hOld = ::SelectObject(hdc, font.GetSafeHandle());
  TEXTMETRICA tm{};
  ::GetTextMetricsA(hdc, &tm);
  ::SelectObject(hdc, hOld);
  ::ReleaseDC(nullptr, hdc);
  return tm.tmHeight + tm.tmExternalLeading;
}

int CKitFontComboBox::CompareItem(LPCOMPAREITEMSTRUCT lpCIS) {
  if (lpCIS == nullptr) return 0;
  CString str1, str2;
  if (lpCIS->itemID1 != (UINT)-1) GetLBText((int)lpCIS->itemID1, str1);
  if (lpCIS->itemID2 != (UINT)-1) GetLBText((int)lpCIS->itemID2, str2);
  return ::CompareStringA(LOCALE_USER_DEFAULT, 0, str1, -1, str2, -1) - CSTR_EQUAL;
}

BOOL CKitFontComboBox::PreTranslateMessage(MSG* pMsg) {
  const BOOL bFlat = m_pfnCombosFlat != nullptr && m_pfnCombosFlat();
  if (m_bToolBarMode && pMsg->message == WM_KEYDOWN && !bFlat) {
    switch (pMsg->wParam) {
      case VK_TAB: {
        CWnd* pParent = GetParent();
        if (pParent != nullptr) {
          if (CWnd* pNext = pParent->GetNextDlgTabItem(this)) pNext->SetFocus();
        }
        return TRUE;
      }
      case VK_ESCAPE: {
        CWnd* pFrame = GetTopLevelFrame();
        if (pFrame != nullptr) pFrame->SetFocus();
        return TRUE;
      }
      case VK_UP:
      case VK_DOWN:
        if (::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0) {
          if (!GetDroppedState()) ShowDropDown();
          return TRUE;
        }
        break;
      default: break;
    }
  }
  return CComboBox::PreTranslateMessage(pMsg);
}
