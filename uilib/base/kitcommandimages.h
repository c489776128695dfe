// Images of commands that a higher layer draws itself: a button that inserts a drawing object
// shows the object, drawn by the program that knows the objects when the strip loads. The
// library asks the installed source for every button of a toolbar strip it loads from the
// resources; the strip's own image stays where the source draws nothing. The programs' start-up
// installs the one source; without it every strip keeps its images.
#pragma once

#include "platform/core/types.h"

class CKitCommandImages {
 public:
  virtual ~CKitCommandImages() = default;
  // Draws the command's image into cx x cy pixels: top-down rows of 0xAARRGGBB with the colour
  // multiplied by alpha, all 0 on entry. FALSE when the source has no image of the command.
  virtual BOOL DrawCommandImage(UINT nCommand, int cx, int cy, DWORD* pBits) = 0;
};

// Installs the source (not owned; null removes it) and answers the previous one.
CKitCommandImages* KitSetCommandImages(CKitCommandImages* pSource);
CKitCommandImages* KitGetCommandImages();

// Draws the images the installed source has over the images of a 32-bit strip bitmap that
// holds one cx x cy image per command from its left edge (pixels 0xAARRGGBB). With bAlpha the
// strip keeps per-pixel alpha (colour multiplied by alpha); otherwise each image is laid over
// clrFace, the strip's transparent colour. Answers how many images were drawn.
int KitApplyCommandImages(HBITMAP hbmStrip, const UINT* pCommands, int nCount, int cx, int cy, BOOL bAlpha,
                          COLORREF clrFace);
