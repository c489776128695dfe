/*
 * Lists the installed font faces and finds or reports the selected one. Setup collects the faces
 * in a map sorted by name and gives each item a packed number: the character set in bits 0 to 7,
 * the pitch and family in bits 8 to 15. SelectFont and GetSelFont unpack that number, so its
 * layout must change in all of these places together.
 */
#include "editor/properties/standins/standinfontcombobox.h"

#include <map>
#include <string>

#include "platform/gdi/afxgdi.h"
#include "platform/win/winuser.h"

IMPLEMENT_DYNAMIC(CStandInFontComboBox, CKitFontComboBox)

namespace {

// Called once for each font found; returning 1 keeps the enumeration going. Character set 0x86
// with pitch and family 0x31 packs to 0x3186.
int CALLBACK CollectFace(const LOGFONTA* lf, const TEXTMETRICA*, DWORD, LPARAM lParam) {
  auto* pFaces = reinterpret_cast<std::map<std::string, DWORD>*>(lParam);
  if (lf->lfFaceName[0] == '@') return 1;  // vertical variants are not offered
  // The first character set met for a face is the one the list keeps.
  pFaces->emplace(lf->lfFaceName, (DWORD)lf->lfCharSet | ((DWORD)lf->lfPitchAndFamily << 8));
  return 1;
}

}  // namespace

int CStandInFontComboBox::Setup() {
  ResetContent();
  std::map<std::string, DWORD> faces;
  HDC hdc = ::GetDC(nullptr);
  LOGFONTA lf{};
  // DEFAULT_CHARSET with an empty face name enumerates the faces in all their character sets, so
  // one face can arrive several times; the map reduces it to one entry.
  lf.lfCharSet = DEFAULT_CHARSET;
  EnumFontFamiliesExA(hdc, &lf, CollectFace, (LPARAM)&faces, 0);
  ::ReleaseDC(nullptr, hdc);
  for (const auto& face : faces) {
    const int nItem = AddString(face.first.c_str());
    // Uses the index AddString returned, since a sorted list may place the item elsewhere than at
    // the end.
    if (nItem >= 0) SetItemData(nItem, face.second);
  }
  return GetCount();
}

BOOL CStandInFontComboBox::SelectFont(LPCSTR pszName, BYTE nCharSet) {
  CString strItem;
  for (int i = 0; i < GetCount(); ++i) {
    GetLBText(i, strItem);
    if (strItem.CompareNoCase(pszName) != 0) continue;
    if (nCharSet != DEFAULT_CHARSET && (BYTE)(GetItemData(i) & 0xFF) != nCharSet) continue;
    SetCurSel(i);
    return TRUE;
  }
  SetCurSel(-1);
  return FALSE;
}

BOOL CStandInFontComboBox::GetSelFont(tagStandInFontInfo& info) const {
  const int nSel = GetCurSel();
  if (nSel < 0) return FALSE;
  GetLBText(nSel, info.m_strName);
  const DWORD dw = (DWORD)GetItemData(nSel);
  info.m_nCharSet = (BYTE)(dw & 0xFF);
  info.m_nPitchAndFamily = (BYTE)((dw >> 8) & 0xFF);
  return TRUE;
}
