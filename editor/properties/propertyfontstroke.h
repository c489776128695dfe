// CPropertyFontStroke: the stroke-order page of the stroke-order character (dialog 20328,
// caption "笔画顺序"). The character is typed or chosen from the list of the stroke-order
// file's characters; four swatches set the colours through the colour dialog; the blink
// frequency and the blinks per stroke are 1 to 10. The preview plays the animation on the
// page's timer 1, with play, stop, previous, next, first and last buttons and a slider of
// the progress; a button opens the maintenance dialog for the character.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"
#include "objects/formula/strokefile.h"
#include "platform/controls/cmnwrap.h"
#include "platform/controls/ctlwrap.h"

namespace Gdiplus {
class Graphics;
}  // namespace Gdiplus

class CPropertyFontStroke : public CObjectPerpertySheet, public CFontStrokePageRecord {
  DECLARE_DYNCREATE(CPropertyFontStroke)
 public:
  enum : UINT {
    IDD = 20328,
    IDC_CHAR = 1100,
    IDC_LIST = 1091,
    IDC_COUNT = 1103,
    IDC_PREVIEW = 1101,
    IDC_MAINTAIN = 1001,
    IDC_SLIDER = 1094,
    IDC_PLAY = 1095,
    IDC_STOP = 1099,
    IDC_PREVIOUS = 1102,
    IDC_NEXT = 1098,
    IDC_FIRST = 1097,
    IDC_LAST = 1096,
    IDC_DEFAULT_SWATCH = 1108,
    IDC_FINISHED_SWATCH = 1104,
    IDC_CURRENT_SWATCH = 1105,
    IDC_NOT_YET_SWATCH = 1106,
    IDC_FREQUENCY = 1092,
    IDC_BLINKS = 1093,
  };
  enum : UINT_PTR { ANIMATION_TIMER = 1 };
  CPropertyFontStroke();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  // Refuses a character of fewer than two bytes ("请输入一个汉字。").
  BOOL OnKillActive() override;

  // The animation's steps, as the buttons and the timer run them.
  afx_msg void OnPlay();
  afx_msg void OnStop();
  afx_msg void OnPrevious();
  afx_msg void OnNext();
  afx_msg void OnFirst();
  afx_msg void OnLast();
  // One tick of timer 1.
  void Tick();
  // Runs the colour dialog for the swatch under the point (client coordinates); TRUE on a
  // swatch.
  BOOL ClickSwatch(CPoint point);

  int m_arrOrder[STROKE_ORDER_LENGTH];
  int m_nCurrentStroke = -1;
  int m_nBlinkCount = 0;
  int m_nTick = 0;
  BOOL m_bWhole = TRUE;
  BOOL m_bStopped = FALSE;
  BOOL m_bLit = TRUE;
  CSliderCtrl m_slider;
  CListBox m_list;

 protected:
  afx_msg void OnPaint();
  afx_msg void OnTimer(UINT_PTR nIDEvent);
  afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
  afx_msg void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  afx_msg void OnCharChanged();
  afx_msg void OnListChanged();
  afx_msg void OnSpeedChanged();
  afx_msg void OnMaintain();
  DECLARE_MESSAGE_MAP()

 private:
  CRect ControlRect(UINT nId) const;
  void ReadOrder();
  void ShowCharacter();
  void SetSliderAt(int nPos);
  void SetSliderFromStroke();
  void StepFlags();
  void RepaintPreview();
  void DrawPreview(Gdiplus::Graphics& g, const CRect& rc);
};
