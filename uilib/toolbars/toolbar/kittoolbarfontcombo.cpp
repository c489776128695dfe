/*
 * Offers the machine's fonts in a toolbar combo box, from descriptors kept in one list shared by
 * the boxes unless a box has an external list. A box puts the descriptors of its font type into
 * its items, with the descriptor's address as item data, and SetFont finds a font by reading those
 * addresses back. The descriptors must therefore outlive the items that point to them, which sets
 * the order in the destructor and in loading. The size combo only supplies its own control.
 */
#include "uilib/toolbars/toolbar/kittoolbarfontcombo.h"

#include <cstring>

#include "platform/core/archive.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"
#include "platform/win/winuser.h"
#include "uilib/controls/kitfontcombo.h"

IMPLEMENT_SERIAL(CKitToolbarFontCombo, CKitToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKitToolbarFontSizeCombo, CKitToolbarComboBoxButton, VERSIONABLE_SCHEMA | 1)

CObList CKitToolbarFontCombo::s_lstFonts;
// Constructors add to this count, and the shared descriptors are freed when a destructor brings it
// down to zero.
int CKitToolbarFontCombo::s_nCount = 0;
int CKitToolbarFontCombo::s_nFontHeight = 0;

namespace {

// Works on its own copy, so the caller's string keeps its case.
CString Lower(CString str) {
  str.MakeLower();
  return str;
}

}  // namespace

// Only counts the box. A box created while loading is filled later, in Serialize.
CKitToolbarFontCombo::CKitToolbarFontCombo() { ++s_nCount; }

CKitToolbarFontCombo::CKitToolbarFontCombo(UINT uiID, int iImage, int nFontType, BYTE nCharSet, DWORD dwStyle,
                                           int iWidth, BYTE nPitchAndFamily)
    : CKitToolbarComboBoxButton(uiID, iImage, dwStyle, iWidth),
      m_nFontType(nFontType),
      m_nCharSet(nCharSet),
      m_nPitchAndFamily(nPitchAndFamily) {
  // The count is tested before this box is added, so a box that finds it at zero builds the list,
  // using its own character set and pitch.
  if (s_nCount++ == 0) RebuildFonts();
  FillFontItems();
}

CKitToolbarFontCombo::~CKitToolbarFontCombo() {
  // The items point into the shared list: the controls go before the list may.
  DestroyControls();
  if (m_pLstFontsExternal == nullptr && --s_nCount == 0) FreeFontList();
}

// The list holds bare pointers, so each descriptor is deleted before the entries are dropped.
void CKitToolbarFontCombo::FreeFontList() {
  for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != nullptr;) delete s_lstFonts.GetNext(pos);
  s_lstFonts.RemoveAll();
}

// The old descriptors are deleted, so no item may be used afterwards that still points to one.
// Each new descriptor is released into the list, which then owns it.
void CKitToolbarFontCombo::RebuildFonts() {
  CObList& list = m_pLstFontsExternal != nullptr ? *m_pLstFontsExternal : s_lstFonts;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) delete list.GetNext(pos);
  list.RemoveAll();
  for (auto& pDesc : CKitFontDesc::EnumerateFonts(m_nCharSet, m_nPitchAndFamily)) list.AddTail(pDesc.release());
}

BOOL CKitToolbarFontCombo::AddFont(const tagLOGFONTA* pLogFont, int nFontType, LPCSTR lpszScript) {
  CObList& list = m_pLstFontsExternal != nullptr ? *m_pLstFontsExternal : s_lstFonts;
  if (!CKitFontDesc::IsListable(pLogFont, m_nPitchAndFamily)) return FALSE;
  // One byte longer than a face name and zeroed, so a name that fills its whole field still ends
  // in a null.
  char szFace[LF_FACESIZE + 1] = {};
  std::memcpy(szFace, pLogFont->lfFaceName, LF_FACESIZE);
  // Only the face name is compared, so a face already listed is refused even with another
  // character set.
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitFontDesc*>(list.GetNext(pos))->m_strName == szFace) return FALSE;

  auto* pDesc = new CKitFontDesc(szFace, lpszScript != nullptr ? lpszScript : "", pLogFont->lfCharSet,
                                 pLogFont->lfPitchAndFamily, nFontType);
  const CString strFull = pDesc->GetFullName();
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    POSITION posThis = pos;
    auto* p = static_cast<CKitFontDesc*>(list.GetNext(pos));
    // Goes in before the first name that is not smaller, which keeps a sorted list sorted. The
    // comparison is by byte, so capitals come before small letters.
    if (strcmp(p->GetFullName(), strFull) >= 0) {
      list.InsertBefore(posThis, pDesc);
      return TRUE;
    }
  }
  list.AddTail(pDesc);
  return TRUE;
}

int CKitToolbarFontCombo::CountFontsNamed(LPCSTR lpszName) {
  int n = 0;
  for (POSITION pos = s_lstFonts.GetHeadPosition(); pos != nullptr;)
    if (static_cast<CKitFontDesc*>(s_lstFonts.GetNext(pos))->m_strName == lpszName) ++n;
  return n;
}

void CKitToolbarFontCombo::FillFontItems() {
  const CObList& list = m_pLstFontsExternal != nullptr ? *m_pLstFontsExternal : s_lstFonts;
  for (POSITION pos = list.GetHeadPosition(); pos != nullptr;) {
    auto* pDesc = static_cast<CKitFontDesc*>(list.GetNext(pos));
    // The font types are bit masks: one shared bit is enough for the font to be listed.
    if ((pDesc->m_nType & m_nFontType) == 0) continue;
    // A face listed more than once appears under its full name, so that its entries can be told
    // apart.
    const CString strText = CountFontsNamed(pDesc->m_strName) > 1 ? pDesc->GetFullName() : pDesc->m_strName;
    AddItem(strText, (DWORD_PTR)pDesc);
  }
}

// Picks the first item that matches, ignoring case, and answers FALSE when none does.
BOOL CKitToolbarFontCombo::SetFont(LPCSTR lpszName, BYTE nCharSet, BOOL bExact) {
  if (lpszName == nullptr) return FALSE;
  const CString strName = Lower(lpszName);
  for (int i = 0; i < GetCount(); ++i) {
    auto* pDesc = reinterpret_cast<CKitFontDesc*>(m_lstItemData[(size_t)i]);
    if (pDesc == nullptr) continue;
    // DEFAULT_CHARSET accepts every character set.
    const BOOL bCharSet = nCharSet == DEFAULT_CHARSET || nCharSet == pDesc->m_nCharSet;
    const CString strFull = Lower(pDesc->GetFullName());
    // An exact full name is enough by itself, while a bare face name also needs the character set.
    // Inexact search takes a beginning of the full name, so "ari" finds "Arial".
    BOOL bMatch;
    if (bExact)
      bMatch = strFull == strName || (Lower(pDesc->m_strName) == strName && bCharSet);
    else
      bMatch = strFull.Find(strName) == 0 && bCharSet;
    if (bMatch) return SelectItemByData((DWORD_PTR)pDesc);
  }
  return FALSE;
}

CComboBox* CKitToolbarFontCombo::CreateCombo(CWnd* pWndParent, const CRect& rect) {
  auto* pCombo = new CKitFontComboBox;
  // The control draws its own rows but still stores their strings, so items can be looked up by
  // text.
  if (!pCombo->Create(m_dwStyle | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS, rect, pWndParent, m_nID)) {
    delete pCombo;
    return nullptr;
  }
  return pCombo;
}

CComboBox* CKitToolbarFontSizeCombo::CreateCombo(CWnd* pWndParent, const CRect& rect) {
  auto* pCombo = new CKitFontComboBox;
  // The style is used as it stands, without the owner-draw flags the font box adds.
  if (!pCombo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
    delete pCombo;
    return nullptr;
  }
  return pCombo;
}

// An external font list is not taken over with the other settings.
void CKitToolbarFontCombo::CopyFrom(const CKitToolbarButton& s) {
  CKitToolbarComboBoxButton::CopyFrom(s);
  const auto* pSrc = dynamic_cast<const CKitToolbarFontCombo*>(&s);
  if (pSrc == nullptr) return;
  m_nCharSet = pSrc->m_nCharSet;
  m_nFontType = pSrc->m_nFontType;
  m_nPitchAndFamily = pSrc->m_nPitchAndFamily;
}

void CKitToolbarFontCombo::Serialize(CArchive& ar) {
  // Calls the plain button's Serialize, passing over the combo class: the items themselves are not
  // archived here, only the selected index and the text.
  CKitToolbarButton::Serialize(ar);
  if (ar.IsLoading()) {
    ar >> m_iWidth;
    if (m_iWidth <= 0) m_iWidth = 150;
    m_rect.right = m_rect.left + m_iWidth;
    ar >> m_dwStyle;
    int iSel = -1;
    ar >> iSel;
    ar >> m_strEdit;
    ar >> m_nDropDownHeight;
    if (m_nDropDownHeight <= 0) m_nDropDownHeight = 150;
    ar >> m_nFontType;
    ar >> m_nCharSet;
    // This machine's fonts, not the ones of the machine that saved the box.
    if (s_lstFonts.IsEmpty()) RebuildFonts();
    // Set aside because clearing and refilling the items may change the edit text.
    const CString strText = m_strEdit;
    RemoveAllItems();
    FillFontItems();
    m_strEdit = strText;
    // An index saved with a longer font list may not exist here: 40 among 25 fonts becomes -1, no
    // selection.
    SelectItem(iSel < GetCount() ? iSel : -1, TRUE);
  } else {
    // The order and types must stay those of the loading branch, as nothing in the archive marks
    // the fields.
    ar << m_iWidth;
    ar << m_dwStyle;
    ar << m_iSelIndex;
    ar << m_strEdit;
    ar << m_nDropDownHeight;
    ar << m_nFontType;
    ar << m_nCharSet;
  }
}
