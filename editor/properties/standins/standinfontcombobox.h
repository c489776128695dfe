// Stand-in for the selection calls of the UI library's font list (see README.md in this
// folder): fills the list with the installed faces (each item's data keeps its character set
// and pitch and family) and answers SelectFont and GetSelFont. The faces are listed as plain
// text; the library list draws each in its own face.
#pragma once

#include "platform/gdi/text.h"
#include "uilib/controls/kitfontcombo.h"

// What the list knows of a face.
struct tagStandInFontInfo {
  CString m_strName;
  BYTE m_nCharSet = DEFAULT_CHARSET;
  BYTE m_nPitchAndFamily = 0;
};

class CStandInFontComboBox : public CKitFontComboBox {
  DECLARE_DYNAMIC(CStandInFontComboBox)
 public:
  CStandInFontComboBox() = default;

  // Fills the list with the installed faces; answers the number listed.
  int Setup();
  // Selects the face (case-insensitive); nCharSet DEFAULT_CHARSET matches any character set.
  // FALSE when no such face is listed (nothing selected then).
  BOOL SelectFont(LPCSTR pszName, BYTE nCharSet = DEFAULT_CHARSET);
  // The selected face; FALSE when none is selected.
  BOOL GetSelFont(tagStandInFontInfo& info) const;
};
