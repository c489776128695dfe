// CContentDialog: "目录", the table-of-contents styles of the engine's 32 heading levels. Only
// levels that are numbered headings are listed (marked " √" when they have entries in the table
// of contents); each level says how its entries are laid out: the number's alignment, the text
// indent, and whether and how the page number is shown. The dialog edits copies of the
// engine's contents styles and writes them back on OK.
#pragma once

#include "engine/itemdescr.h"
#include "platform/app/dialog.h"

class CPelmora;
struct tagNMHDR;

enum : int {
  IDC_CONTENTS_LEVELS = 1094,
  IDC_CONTENTS_HAS_ENTRY = 1200,
  IDC_CONTENTS_NUMBER_GROUP = 1251,
  IDC_CONTENTS_PAGE_GROUP = 1252,
  IDC_CONTENTS_SHOW_PAGE = 1237,
  IDC_CONTENTS_PAGE_RIGHT = 1238,
  IDC_CONTENTS_LEADER_ON = 1246,
  IDC_CONTENTS_LEADER = 1236,
  IDC_CONTENTS_PAGE_PREFIX = 1249,
  IDC_CONTENTS_PAGE_SUFFIX = 1005,
  IDC_CONTENTS_PAGE_WIDTH = 1115,
  IDC_CONTENTS_PAGE_WIDTH_SPIN = 1116,
  IDC_CONTENTS_PAGE_FONT = 1071,
  IDC_CONTENTS_PREFIX_LABEL = 1420,
  IDC_CONTENTS_SUFFIX_LABEL = 1421,
  IDC_CONTENTS_WIDTH_LABEL = 1422,
  IDC_CONTENTS_WIDTH_UNIT = 1423,
};

class CContentDialog : public CDialog {
 public:
  CContentDialog(CPelmora* pEngine, CWnd* pParent = nullptr);

  CPelmora* m_pEngine;
  CContentDescr m_Styles[ENGINE_LEVEL_COUNT];  // copies of the engine's contents styles
  int m_nListIndex;   // selected line of the level list
  int m_nLevel;       // the level that line shows

  int m_bHasEntry;
  int m_nAlignIndex;
  int m_nLength;      // 0.01 mm
  int m_nIndent;      // 0.01 mm
  int m_bShowPage;
  int m_bPageRight;
  int m_bLeaderOn;
  CString m_strLeader;
  CString m_strPrefix;
  CString m_strSuffix;
  int m_nPageWidth;   // 0.01 mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  void LoadLevel();
  BOOL StoreLevel();
  afx_msg void OnLevelChanged();
  afx_msg void OnHasEntryClicked();
  afx_msg void OnUpdateControls();
  afx_msg void OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The level shown by line nLine (counting only numbered heading levels), -1 when none.
  int LevelOfLine(int nLine) const;
  CString LineText(int nLevel, BOOL bMarked) const;
};

// Copies a contents style as the dialog does: the item part, the three texts, the two flags,
// the width and the two further values.
void CopyContentStyle(CContentDescr& to, const CContentDescr& from);
