// CKitTabFrame: the frame a tab window draws round its window area and along its strip, in the
// colours the look gives. Three kinds: no border (a one-pixel line round the window area and
// the strip), a flat frame (a ring of the face colour with a dark line round it, lit along the
// strip), and a sunken 3D frame of two bevels. Flat tabs have a black line along the strip
// edge. The tab window fills it in before painting and draws it when it paints.
#pragma once

#include "platform/gdi/afxgdi.h"

class CKitTabFrame {
 public:
  // Where.
  CRect rectClient;
  CRect rectTabs;
  CRect rectWnd;
  int nBorder = 0;
  int nTabsHeight = 0;
  BOOL bTop = FALSE;
  BOOL bFlatTabs = FALSE;
  BOOL bFlatFrame = TRUE;
  BOOL bDrawFrame = TRUE;
  BOOL bOneNote = FALSE;
  // With what.
  COLORREF clrDark = 0;
  COLORREF clrHighlight = 0;
  COLORREF clrFace = 0;
  COLORREF clrDarkShadow = 0;
  COLORREF clrLight = 0;
  CBrush* pbrFace = nullptr;
  CBrush* pbrDarkShadow = nullptr;
  CPen* pPenDark = nullptr;
  CPen* pPenBlack = nullptr;
  CPen* pPenHighlight = nullptr;

  // Draws the frame; bFrameErased: the look has painted the ring itself.
  void Draw(CDC* pDC, BOOL bFrameErased) const;

 private:
  // The ring between the outer rectangle and the window area: left column B wide, top row B
  // high, right column B + 1 wide and the band between the window area and the outer rectangle
  // on the strip side.
  void FillRing(CDC* pDC, const CRect& rectOuter) const;
};
