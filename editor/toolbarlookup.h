// What the editor's view and facade read from the toolbars: the format bar's combo boxes and
// colour button and the zoom box, each found by its command on whichever toolbar carries it.
// The main frame installs the lookup over its toolbars; without one no control is found and
// the handlers that read a control do nothing.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CEditorToolbarLookup {
 public:
  virtual ~CEditorToolbarLookup() = default;
  // The font record of the selected item of the font combo with the command; FALSE when
  // there is no such combo or nothing is selected.
  virtual BOOL GetSelectedFont(UINT nCommand, CString& strFace, BYTE& nCharSet, BYTE& nPitchAndFamily) = 0;
  // The size the font-size combo with the command shows, in twips: -1 for an empty text, -2
  // for a text that is no size. FALSE when there is no such combo.
  virtual BOOL GetComboTwipSize(UINT nCommand, int& nTwips) = 0;
  // The text of the combo with the command; FALSE when there is none.
  virtual BOOL GetComboText(UINT nCommand, CString& strText) = 0;
  // The item data of the combo's selected item; FALSE without combo or selection.
  virtual BOOL GetComboSelectedData(UINT nCommand, DWORD_PTR& nData) = 0;
  // The colour last chosen from the colour menu button of the command (0x00BBGGRR), or -1
  // when it is automatic or nothing was chosen.
  virtual COLORREF GetColorByCmdID(UINT nCommand) = 0;
};

// Installs the lookup (not owned; null removes it) and returns the previous one.
CEditorToolbarLookup* SetEditorToolbarLookup(CEditorToolbarLookup* pLookup);
// The installed lookup or null.
CEditorToolbarLookup* GetEditorToolbarLookup();
