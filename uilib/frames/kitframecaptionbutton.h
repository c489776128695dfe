// CKitFrameCaptionButton: a minimise, maximise/restore or close button of a frame whose caption
// the look draws. The frame implementation object makes, places, tracks and clicks them; its
// rectangle is in the frame's window coordinates and sized by the look.
#pragma once

#include "uilib/docking/kitcaptionbutton.h"

// Hit codes of the frame's caption buttons.
#define KIT_HT_FRAME_CLOSE 19
#define KIT_HT_FRAME_MAXBUTTON 26
#define KIT_HT_FRAME_MINBUTTON 27

class CKitFrameCaptionButton : public CKitCaptionButton {
 public:
  explicit CKitFrameCaptionButton(UINT nHit) : CKitCaptionButton(nHit) {}

  CRect GetRect() override { return m_bHidden ? CRect(m_ptOrg, CSize(0, 0)) : CRect(m_ptOrg, m_size); }
  // Close, maximise (restore for a maximised frame) or minimise (restore for a minimised one).
  int GetIconID(BOOL bHorz, BOOL bMaximized) override;
  void SetRect(const CRect& rect) {
    m_ptOrg = rect.TopLeft();
    m_size = rect.Size();
  }
  // Set by the frame before drawing: the frame is minimised.
  BOOL m_bFrameIconic = FALSE;

 protected:
  CSize m_size{0, 0};
};
