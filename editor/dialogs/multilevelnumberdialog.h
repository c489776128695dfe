// CMultiLevelNumberDialog: "标题编号式样", the document's numbering of its 32 heading levels.
// It edits copies of the engine's level records; a numbered level may show the numbers of
// earlier levels before its own (the "#" parts of its template, rebuilt from the earlier-level
// group whenever the level is stored). OK writes the records back into the engine and into
// the item part of the engine's contents styles (a contents style without an entry keeps
// having none).
#pragma once

#include "engine/itemdescr.h"
#include "platform/app/dialog.h"

class CPelmora;
struct tagNMHDR;

enum : int {
  IDC_LEVEL_LIST = 1094,
  IDC_LEVEL_NUMBERED = 1200,
  IDC_EARLIER_GROUP = 1213,
  IDC_EARLIER_LEVEL = 1198,
  IDC_EARLIER_SHOWN = 1199,
  IDC_EARLIER_STYLE = 1195,
  IDC_EARLIER_PREFIX = 1119,
  IDC_EARLIER_SUFFIX = 1126,
  IDC_EARLIER_LEVEL_LABEL = 1410,
  IDC_EARLIER_STYLE_LABEL = 1411,
  IDC_EARLIER_PREFIX_LABEL = 1412,
  IDC_EARLIER_SUFFIX_LABEL = 1413,
};

class CMultiLevelNumberDialog : public CDialog {
 public:
  CMultiLevelNumberDialog(CPelmora* pEngine, CWnd* pParent = nullptr);

  // An earlier level's part in the level being edited.
  struct tagEarlierPart {
    int bShown = 0;
    int nStyle = 0;
    CString strPrefix;
    CString strSuffix;
  };

  CPelmora* m_pEngine;
  CItemDescr m_Levels[ENGINE_LEVEL_COUNT];  // working copies of the engine's level records
  int m_nLevel;                             // the level being edited
  int m_nEarlier;                           // the earlier level shown in the group
  tagEarlierPart m_Parts[ENGINE_LEVEL_COUNT];  // earlier-level parts of m_nLevel

  // Fields of the level.
  int m_bNumbered;
  int m_nKind;
  int m_nStyle;
  CString m_strPrefix;
  CString m_strSuffix;
  CString m_strSymbol;
  int m_nStart;
  int m_nAlignIndex;
  int m_nLength;   // 0.01 mm
  int m_nIndent;   // 0.01 mm
  int m_bHangIndent;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  afx_msg void OnLevelChanged();
  afx_msg void OnEarlierLevelChanged();
  afx_msg void OnNumberedClicked();
  afx_msg void OnEarlierShownClicked();
  afx_msg void OnUpdateControls();
  afx_msg void OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinIndent(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  void LoadLevel(int nLevel);
  // Reads the fields into the level's record; FALSE (with the framework's message and the
  // focus on the field) when a field cannot be read.
  BOOL StoreLevel();
  void LoadEarlier(int nEarlier);
  BOOL StoreEarlier();
  CString LevelLine(int nLevel, BOOL bMarked) const;
  void SetLine(int nCtrl, int nIndex, const CString& strText);
};
