// CFontOrderDialog: "笔画维护", where the order of a character's strokes is corrected by hand.
// The upper panel shows the character's strokes in their stored order, one cell each; the
// user clicks them in the right writing order and the lower panel shows the new order as it
// grows. The order is written into the stroke-order file at the last pick or with "保存"
// (WriteStrokeCodes: the user's copy, else the program folder's file). The list holds every
// character of the file from "啊" to "鼾"; list and edit follow each other.
#pragma once

#include "objects/formula/strokefile.h"
#include "platform/app/dialog.h"
#include "platform/controls/ctlwrap.h"

namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

class CFontOrderDialog : public CDialog {
 public:
  explicit CFontOrderDialog(CWnd* pParent = nullptr);

  BOOL OnInitDialog() override;

  // Whether the text is a character the dialog handles: two bytes from "啊" to "鼾".
  static BOOL IsInRange(const CString& strChar);
  // List position and record index: the five empty positions 3755 to 3759 are not listed.
  static int ListPositionOf(int nIndex);
  static int IndexOfListPosition(int nPosition);

  // Picks the free stroke cell of the current-order panel under the point (client
  // coordinates); the last pick saves. TRUE when a cell was picked.
  BOOL PickAt(CPoint point);
  // "保存": writes the new order when it is complete; FALSE when nothing was written.
  BOOL SaveNewOrder();
  // "重做", and what every change of character does: no stroke picked, every cell free.
  void ResetPicks();
  // Where cell i of the current-order (bNew FALSE) or new-order panel lies, client coordinates.
  CPoint CellOrigin(int i, BOOL bNew) const;

  CString m_strChar;
  int m_nStrokeCount = 0;
  int m_arrHasStroke[STROKE_ORDER_LENGTH] = {};
  int m_arrCellState[STROKE_ORDER_LENGTH];   // CELL_FREE or CELL_PICKED
  int m_arrNewMark[STROKE_ORDER_LENGTH] = {};
  int m_arrCurrentOrder[STROKE_ORDER_LENGTH];
  int m_arrNewOrder[STROKE_ORDER_LENGTH];
  int m_nPicked = 0;

  enum : int { CELL_PICKED = 2, CELL_FREE = 3, CELL_PITCH = 65 };

 protected:
  afx_msg void OnPaint();
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnRedo();
  afx_msg void OnSave();
  afx_msg void OnCloseButton();
  afx_msg void OnCharChanged();
  afx_msg void OnListChanged();
  DECLARE_MESSAGE_MAP()

 private:
  // The character's strokes (at most 30) and the has-stroke flags.
  void CountCharacterStrokes();
  void ReadCurrentOrder();
  void SelectListEntry();
  void DrawPanels(Gdiplus::Graphics& g);

  CListBox m_wndList;
  BOOL m_bFilling = FALSE;  // the edit is being set from the list
};
