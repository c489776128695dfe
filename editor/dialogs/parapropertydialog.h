// "段落属性": the alignments, indents and spacings of a paragraph descriptor. The dialog works on
// its own copy; after OK the copy holds the result. Lengths are stored in 0.01 mm and shown in
// millimetres, each 0 to 320 mm.
#pragma once

#include "model/descriptors.h"
#include "platform/app/dialog.h"

struct tagNMHDR;

enum : int {
  IDC_PARA_ALIGN = 1024,
  IDC_PARA_CHAR_ALIGN = 1026,
  IDC_PARA_LEFT_INDENT = 1039,
  IDC_PARA_LEFT_INDENT_SPIN = 1013,
  IDC_PARA_RIGHT_INDENT = 1042,
  IDC_PARA_RIGHT_INDENT_SPIN = 1016,
  IDC_PARA_FIRST_INDENT = 1010,
  IDC_PARA_FIRST_INDENT_SPIN = 1018,
  IDC_PARA_HANG_INDENT = 1020,
  IDC_PARA_HANG_INDENT_SPIN = 1022,
  IDC_PARA_SPACE_BEFORE = 1028,
  IDC_PARA_SPACE_BEFORE_SPIN = 1030,
  IDC_PARA_SPACE_AFTER = 1031,
  IDC_PARA_SPACE_AFTER_SPIN = 1033,
  IDC_PARA_LINE_SPACING = 1035,
  IDC_PARA_LINE_SPACING_SPIN = 1037,
};

class CParaPropertyDialog : public CDialog {
 public:
  explicit CParaPropertyDialog(const CParaDescr& descr, CWnd* pParent = nullptr);

  CParaDescr m_Descr;  // the working copy

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
