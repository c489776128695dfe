// Stand-in for the UI library's colour button (see README.md in this folder): an owner-drawn
// push button showing its colour beside its text. A click opens the colour dialog in place of
// the library's colour popup; every pick stores the colour and sends BN_CLICKED with the
// button's id to the parent, as the library button does.
#pragma once

#include "platform/controls/ctlwrap.h"
#include "platform/core/cstring.h"

class CPalette;

class CStandInColorButton : public CButton {
  DECLARE_DYNAMIC(CStandInColorButton)
 public:
  CStandInColorButton() = default;

  // The popup's automatic entry: its label and the colour it shows.
  void EnableAutomaticButton(LPCSTR pszLabel, COLORREF crAutomatic);
  // The popup's entry that opens the colour dialog.
  void EnableOtherButton(LPCSTR pszLabel, BOOL bAltColorDialog, BOOL bEnable);
  // The shown colour (0x00BBGGRR; (COLORREF)-1 the automatic entry); repaints.
  void SetColor(COLORREF cr);
  // The current colour; (COLORREF)-1 after the automatic entry was picked.
  COLORREF GetColor() const { return m_crColor; }
  // The popup's colour cells.
  void SetPalette(CPalette* pPalette);
  void SetColumnsNumber(int nColumns) { m_nColumns = nColumns; }

  // A pick in the popup: a colour cell or the colour dialog (cr), or the automatic entry
  // (PickAutomatic). Stores the colour and tells the parent.
  void Pick(COLORREF cr);
  void PickAutomatic();

  BOOL HasAutomaticEntry() const { return m_bAutomatic; }
  BOOL HasOtherEntry() const { return m_bOther; }
  int GetColumnsNumber() const { return m_nColumns; }
  int GetPaletteSize() const { return m_nPaletteSize; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

 protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  COLORREF m_crColor = 0;
  COLORREF m_crAutomatic = 0;
  BOOL m_bAutomatic = FALSE;
  BOOL m_bOther = FALSE;
  CString m_strAutomatic;
  CString m_strOther;
  int m_nColumns = 0;
  int m_nPaletteSize = 0;
  void NotifyParent();
  void OpenPopup();
};
