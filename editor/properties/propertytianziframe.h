// The first page of the character-practice grid, "田字格" (dialog 20330): the number of rows
// (a list of "1" to "8") and the characters written into the cells. The text is taken without
// the blanks around it and must hold Chinese characters only: every byte of it above 159,
// both bytes of each double-byte character; an empty text is allowed. The grid keeps the text
// as a short string, so it may hold at most 127 characters.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

class CPropertyTianZiFrame : public CObjectPerpertySheet, public CTianZiFramePageRecord {
  DECLARE_DYNCREATE(CPropertyTianZiFrame)
 public:
  enum : UINT { IDD = 20330, IDC_ROWS = 1618, IDC_TEXT = 1619 };
  // Most bytes the text may take.
  enum : int { MAX_TEXT_BYTES = 254 };
  CPropertyTianZiFrame();
  void DoDataExchange(CDataExchange* pDX) override;
};
