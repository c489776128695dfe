// The UI library's pixel-level drawing service. A look, an image strip, a button or a popup
// menu makes a CKitDrawManager on the stack around the device context it paints into and
// calls one operation: brighten, tint or gray a rectangle, mirror it, fill it with a gradient,
// draw a soft drop shadow, a shaded ring, or a line, ellipse or rectangle with per-pixel
// alpha. Beside these it offers static colour functions (scaling, mixing, HLS and HSV, the
// smart mix from which the Office 2003 and VS2005 looks derive their palettes).
//
// Every pixel operation copies the rectangle into one 32-bit bottom-up DIB section (pixels
// 0xAARRGGBB, so a COLORREF is stored with red and blue exchanged), edits the pixel array
// directly and copies the result back. Colours are COLORREF values; (COLORREF)-1 means "no
// colour" wherever a colour is optional. Operations return TRUE when done or when there was
// nothing to do, FALSE when a memory DC or bitmap could not be made (the target is then
// unchanged) or the arguments are refused.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"
#include "platform/gdi/afxgdi.h"

// ---- Shared state of the toolbar image strip that the draw manager reads --------------------
// The AlphaBlend entry point the image strip binds from "msimg32.dll" (null while it is not
// loaded: the alpha-composited operations then fall back to opaque copies over the background
// they read first), and the alpha-drawing switch the ribbon raises while it paints on glass
// (gradients then write opaque alpha).
typedef BOOL(WINAPI* KIT_ALPHABLEND)(HDC hdcDest, int xDest, int yDest, int cxDest, int cyDest, HDC hdcSrc, int xSrc,
                                     int ySrc, int cxSrc, int cySrc, BLENDFUNCTION blend);
extern KIT_ALPHABLEND g_pfnKitAlphaBlend;
extern BOOL g_bKitAlphaDrawing;

class CKitDrawManager : public CObject {
 public:
  explicit CKitDrawManager(CDC& dc);
  ~CKitDrawManager() override;
  CKitDrawManager(const CKitDrawManager&) = delete;
  CKitDrawManager& operator=(const CKitDrawManager&) = delete;

  // ---- Pixel operations (rectangles in the target's logical coordinates) ----

  // Brightens every pixel that is not transparent: percentage -1 mixes a third of the
  // button-highlight colour in; otherwise each channel is scaled by percentage / 100, or, with
  // a blend colour, moved percentage percent of the way toward it. With a tolerance of 1 or
  // more a pixel is transparent when every channel lies closer than the tolerance to the
  // transparent colour (-1 then stands for white).
  BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1, int nTolerance = 0,
                     COLORREF clrBlend = (COLORREF)-1);
  // Turns every pixel that is not transparent into the gray of its lightness, then scales it
  // by percentage / 100, or (percentage -1) mixes it halfway with the disabled colour
  // (-1: the button-highlight colour).
  BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                COLORREF clrDisabled = (COLORREF)-1);
  // Mirrors the pixels left to right (horizontal) or top to bottom. Nothing is drawn when the
  // rectangle does not lie inside the target's clip box.
  BOOL FlipRect(CRect rect, BOOL bHorz = TRUE);
  // Two-colour gradient in 64 bands. Horizontal bands run from the start colour at the bottom
  // to the finish colour at the top; vertical ones from the start colour at the left. The flat
  // percentages keep a part at either end in one colour.
  BOOL FillGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = TRUE, int nStartFlat = 0,
                    int nEndFlat = 0);
  // The same bands drawn straight into the target with solid brushes.
  BOOL FillGradientBands(CRect rect, COLORREF clrStart, COLORREF clrFinish, BOOL bHorz = TRUE, int nStartFlat = 0,
                         int nEndFlat = 0);
  // Gradient at an angle in degrees (0: start at the left, 90: start at the bottom).
  BOOL FillAngledGradient(CRect rect, COLORREF clrStart, COLORREF clrFinish, int nAngle = 90);
  // Soft shadow below and beside the rectangle (right-hand, or left-hand when bRightHand is
  // FALSE), darkest next to it. When both strip bitmaps are given and hold a bitmap they are
  // drawn instead of recomputing the shadow; a given strip is (re)filled after computing.
  BOOL DrawShadow(CRect rect, int nDepth, int nLightestPercent = 100, int nDarkestPercent = 50,
                  CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr, COLORREF clrBase = (COLORREF)-1,
                  BOOL bRightHand = TRUE);
  // Shaded ring (a capsule outline when the rectangle is not square) whose colour runs from
  // start to finish over half the circle and back, beginning at nStartAngle degrees. Ring 0
  // takes the border colour when one is given; with a face colour the inside is filled.
  // FALSE for a rectangle narrower or lower than 5 pixels.
  BOOL DrawShadedRing(CRect rect, COLORREF clrStart, COLORREF clrFinish, COLORREF clrBorder = (COLORREF)-1,
                      int nStartAngle = 45, int nRingWidth = 1, COLORREF clrFace = (COLORREF)-1);
  // One-pixel line composited with alpha; FALSE for colour -1.
  BOOL DrawLine(int x1, int y1, int x2, int y2, COLORREF clrLine);
  // Ellipse with an anti-aliased outline composited with alpha; FALSE when both colours are -1
  // (a line colour of -1 takes the fill colour).
  BOOL DrawEllipse(const CRect& rect, COLORREF clrFill, COLORREF clrLine);
  // One-pixel frame and/or solid interior; without a fill the interior stays untouched.
  BOOL DrawRect(const CRect& rect, COLORREF clrFill, COLORREF clrLine);

  // Copies source to target honouring per-pixel (premultiplied) alpha when AlphaBlend is
  // available, else an opaque copy (stretched when the sizes differ).
  static BOOL BlitWithAlpha(CDC& dcDest, const CRect& rectDest, CDC& dcSrc, const CRect& rectSrc);

  // ---- Colour functions ----
  static COLORREF ColorPercent(COLORREF color, int nPercent);  // each channel * percent / 100, capped
  static BYTE ChannelByRatio(int nValue, double dblRatio);
  static COLORREF ColorByRatio(COLORREF color, double dblRed, double dblGreen, double dblBlue);
  static COLORREF ColorByRatio(COLORREF color, double dblRatio) {
    return ColorByRatio(color, dblRatio, dblRatio, dblRatio);
  }
  // Per channel (c1 * p + c2 * (100 - p)) / 100.
  static COLORREF BlendColors(COLORREF clr1, COLORREF clr2, int nPercent);

  // Stores colour (red and blue exchanged) at column x, row y counted from 1 at the top, of a
  // bottom-up 32-bit pixel array; positions outside the array are ignored.
  static void SetDIBPixel(COLORREF* pBits, int nWidth, int nHeight, int x, int y, COLORREF color);
  // One step of DrawShadow on its (rect + depth)-sized pixel array: scales the pixel at
  // column x (mirrored: width - x), row y - 1, and tints it toward the base colour.
  static void ShadePixel(COLORREF* pBits, const CRect& rect, int x, int y, int nPercent, int nDepth, COLORREF clrBase,
                         BOOL bMirrored);
  // The work bitmap: a 32-bit bottom-up DIB section (top-down for a negative height). *ppBits
  // receives its pixels; no bitmap for a width below 1 or a height of 0.
  static HBITMAP CreateDIB32(CSize size, COLORREF** ppBits);

  // HLS with hue, lightness and saturation in 0..1.
  static double HueToComponent(double m1, double m2, double h);
  static COLORREF HLStoRGB(double H, double L, double S);
  static void RGBtoHSL(COLORREF color, double* H, double* S, double* L);
  // HLS with hue in degrees, single precision.
  static BYTE HueToComponentDegrees(float m1, float m2, float h);
  static COLORREF HLStoRGBDegrees(double H, double L, double S);
  // HSV with hue in degrees (-1 for black), saturation and value in 0..1.
  static void RGBtoHSV(COLORREF color, double* H, double* S, double* V);
  static COLORREF HSVtoRGB(double H, double S, double V);
  // Hue of the weighted mix, weighted saturation and the value of the second colour; then the
  // lightness scaled by the ratio (capped at 1). Black when the weights add up to 0.
  static COLORREF SmartMixColors(COLORREF color1, COLORREF color2, double dblLumRatio = 1.0, int k1 = 1, int k2 = 1);

 protected:
  CDC& m_dc;
};
