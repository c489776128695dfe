// CExpressionPagenoDialog: "页码格式", the set-up of a page-number field before the engine puts
// it into a header or footer: the numbering style, the field's width and alignment, and whether
// pages count from a start number or restart within the chapter of a heading level. The dialog
// reads the field's values when it is made and writes them back when its data is saved (OK).
#pragma once

#include "platform/app/dialog.h"

class CPelmora;
struct tagNMHDR;

// The page-number field's values the dialog edits.
struct tagPagenoFieldValues {
  BYTE nStyle = 0;          // numbering style
  BYTE nAlign = 0;          // 0 left, 1 centred, 2 right
  signed char nLevel = -1;  // heading level whose chapter restarts the count; -1 from nStart
  int nStart = 1;
  WORD nNumberWidth = 0;    // 0.01 mm
  LONG nObjectWidth = 0;    // the field object's width, set to the number width
};

enum : int {
  IDC_PAGENO_STYLE = 1190,
  IDC_PAGENO_WIDTH = 1102,
  IDC_PAGENO_WIDTH_SPIN = 1082,
  IDC_PAGENO_ALIGN = 1191,
  IDC_PAGENO_FONT = 1070,
  IDC_PAGENO_FROM_START = 1055,
  IDC_PAGENO_START_LABEL = 1205,
  IDC_PAGENO_START = 1101,
  IDC_PAGENO_START_SPIN = 1081,
  IDC_PAGENO_IN_CHAPTER = 1056,
  IDC_PAGENO_LEVEL = 1259,
  IDC_PAGENO_LEVEL_LABEL = 1261,
};

class CExpressionPagenoDialog : public CDialog {
 public:
  CExpressionPagenoDialog(CPelmora* pEngine, tagPagenoFieldValues& field, CWnd* pParent = nullptr);

  CPelmora* m_pEngine;
  tagPagenoFieldValues& m_Field;
  int m_nLevelIndex;   // entry of the level list
  int m_nMode;         // 0 from the start number, 1 within a heading level's chapter
  int m_nStart;
  int m_nAlign;
  int m_nStyle;
  int m_nWidth;        // 0.01 mm

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

  afx_msg void OnModeChanged();
  afx_msg void OnSpinStart(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  // The heading levels the level list offers (numbered by a symbol or a number), in order.
  int ListedLevel(int nEntry) const;
  int ListedLevelCount() const;
};
