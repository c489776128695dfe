/*
 * Picks the menu glyph a caption button shows from its hit code and the frame's state, or -1 for a
 * code that has none.
 */
#include "uilib/frames/kitframecaptionbutton.h"

#include "uilib/base/kitmenuglyphs.h"

int CKitFrameCaptionButton::GetIconID(BOOL /*bHorz*/, BOOL bMaximized) {
  switch (m_nHit) {
    case KIT_HT_FRAME_CLOSE:
      return CKitMenuGlyphs::IdClose;
    case KIT_HT_FRAME_MAXBUTTON:
      return bMaximized ? CKitMenuGlyphs::IdRestore : CKitMenuGlyphs::IdMaximize;
    case KIT_HT_FRAME_MINBUTTON:
      return m_bFrameIconic ? CKitMenuGlyphs::IdRestore : CKitMenuGlyphs::IdMinimize;
    default:
      return -1;
  }
}
