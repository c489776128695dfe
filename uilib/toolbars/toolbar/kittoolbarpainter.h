// CKitToolBarPainter: one paint pass of a toolbar, drawn through the look into a memory DC over
// the clip box: the bar's background, its separators and buttons, and while the bars are
// customized the selected button's frame and the drop marker. Buttons that draw from the same
// image strip one after another share one preparation of the strip: the pass keeps the strip
// in use and its draw state until a button needs another strip or the pass ends.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/types.h"
#include "uilib/base/kittoolbarimages.h"

class CDC;
class CKitToolBar;

class CKitToolBarPainter {
 public:
  explicit CKitToolBarPainter(CKitToolBar& bar) : m_bar(bar) {}
  CKitToolBarPainter(const CKitToolBarPainter&) = delete;
  CKitToolBarPainter& operator=(const CKitToolBarPainter&) = delete;

  void Paint(CDC* pDCPaint);

 private:
  // The strip the next images come from: the one in use is ended and the new one prepared
  // (a strip without images leaves none in use).
  void UseStrip(CKitToolBarImages* pImages);
  // One of the strips of disabled images (the bar's shared ones or a locked bar's own).
  BOOL IsDisabledStrip(const CKitToolBarImages* pImages) const;

  CKitToolBar& m_bar;
  // The images' size and the look's fading flag as the pass found it.
  CSize m_sizeImage;
  BOOL m_bFade = FALSE;
  // The strip in use and what preparing it selected.
  CKitToolBarImages* m_pCurrent = nullptr;
  CKitDrawState m_ds;
};
