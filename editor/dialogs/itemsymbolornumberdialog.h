// CItemSymbolOrNumberDialog: "项目符号与编号", the bullet or number of the selected paragraphs
// and what to do with it. The engine's bullets-and-numbering command runs it with the
// paragraph's numbering item (or none) and a mode that says what the paragraph is:
//   0 a numbered paragraph that starts its list, 1 one that continues an earlier list,
//   2 a plain paragraph, 3 a plain paragraph after a numbered one, 10 a heading paragraph.
// After OK the caller reads the action code (m_nAction, 0 to 8) and the edited item (m_Item).
#pragma once

#include "engine/itemdescr.h"
#include "platform/app/dialog.h"

struct tagNMHDR;

class CItemSymbolOrNumberDialog : public CDialog {
 public:
  CItemSymbolOrNumberDialog(const CItemDescr* pItem, int nMode, CWnd* pParent = nullptr);

  int m_nMode;
  CItemDescr m_Item;       // the working item; written on OK
  int m_nKind;             // 0 symbol, 1 number (the radio group)
  int m_nStyle;            // numbering style
  int m_nAlignIndex;       // entry of the alignment list
  int m_nLength;           // 0.01 mm
  int m_nIndent;           // 0.01 mm
  int m_nStart;
  CString m_strPrefix;
  CString m_strSuffix;
  CString m_strSymbol;
  int m_bHangIndent;
  int m_nAction;           // the chosen action code

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnUpdateControls();
  afx_msg void OnActionOrAlignChange();
  afx_msg void OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The code of the selected action, -1 when none is selected.
  int SelectedAction() const;
};
