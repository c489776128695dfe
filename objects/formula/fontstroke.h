// CDrawObject_Geometry_FontStroke (type 986): one GB2312 character on a square frame, drawn in
// the strokes of the stroke outline file (objects/formula/strokeoutlinefile.h; the Kai face's
// contours for a character the file lacks), which on a double-click writes itself stroke by
// stroke: the stroke being written blinks in the current colour, those written show in the
// finished colour, those to come in the not-yet colour; at rest the whole character shows in
// the default colour. The order of the strokes comes from the stroke-order file
// (objects/formula/strokefile.h) at every draw, else from the document.
//
// Own chunk 2160: the character's two bytes, the not-yet, current, finished and default
// colours (u32 ARGB), the blink frequency, the blinks per stroke and the stroke count n
// (i16 each), then n order entries of one byte.
#pragma once

#include "model/objecttypeid.h"
#include "objects/formula/strokefile.h"
#include "objects/shapes/rect.h"

enum : int { FONTSTROKE_TYPE_ID = ObjectTypeId::Geometry_FontStroke };
enum : WORD { FONTSTROKE_CHUNK = 2160 };
enum : UINT { IDS_FONTSTROKE_PAGE = 9913 };  // "笔画顺序"

// The current stroke at rest.
enum : int { FONTSTROKE_AT_REST = -2 };

namespace Gdiplus {
class Brush;
}  // namespace Gdiplus

class CDrawObject_Geometry_FontStroke : public CDrawObject_Basic_Square {
  DECLARE_DYNCREATE(CDrawObject_Geometry_FontStroke)
 public:
  CDrawObject_Geometry_FontStroke();
  // The creation constructor: a square frame (height 0: as wide as high), "啊", the default
  // colours and speeds, the identity order.
  CDrawObject_Geometry_FontStroke(int nPointCount, int nWidth, int nHeight);
  // A preview of the character at the given font height (pixels), drawn only through
  // DrawStrokes and its variants, with the order of the stroke-order file.
  CDrawObject_Geometry_FontStroke(LPCSTR pszChar, int nFontHeight);

  int GetObjectType() const override;
  // Shows the property sheet; the object stays only when it ends with OK.
  BOOL InitAfterInsert(const int* pFontSize) override;
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPage, void* pPage) override;
  int SetPropertyData(int nPage, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The character in the frame's top-left corner at a height of the frame's width; only the
  // frame while drag feedback is drawn.
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Half a blink in milliseconds: 500 / frequency.
  int GetAnimationInterval() const override;
  // Step s lights stroke (s / 2) div c on even steps and darkens it on odd ones, c the blinks
  // per stroke; step 2cn + 1 returns to rest, later steps end the animation (FALSE).
  BOOL StepAnimation(int nStep) override;

  // Fills the character's strokes at (x, y) (the black box's top-left, device pixels): in
  // mode 0 each stroke by its place in the order against the key stroke's (before: F, the
  // key: C, after or outside the order: N; without the key in the order every stroke takes
  // C); in mode 1 only the key stroke, in C. Returns the stroke count (0 when the outline
  // cannot be had).
  int DrawStrokes(Gdiplus::Graphics* pGraphics, int x, int y, const Gdiplus::Brush* pFinished,
                  const Gdiplus::Brush* pCurrent, const Gdiplus::Brush* pNotYet, int nKey, int nMode);
  // Counts the strokes (nothing drawn) and keeps the count.
  int CountStrokes(Gdiplus::Graphics* pGraphics, const Gdiplus::Brush* pBrush);
  // The whole character in A, the key stroke in B.
  int DrawStrokesHighlighted(Gdiplus::Graphics* pGraphics, int x, int y, const Gdiplus::Brush* pA,
                             const Gdiplus::Brush* pB, int nKey);
  // The key stroke alone.
  int DrawSingleStroke(Gdiplus::Graphics* pGraphics, int x, int y, const Gdiplus::Brush* pBrush, int nKey);

  // ---- Fields, in order ----
  BYTE m_szChar[3] = {0xB0, 0xA1, 0};
  DWORD m_crNotYet = 0xFFD3D3D3;
  DWORD m_crCurrent = 0xFFFF0000;
  DWORD m_crFinished = 0xFFFFFF00;
  DWORD m_crDefault = 0xFF000000;
  SHORT m_nFrequency = 3;
  SHORT m_nBlinks = 3;
  SHORT m_nContourCount = 30;
  SHORT m_nStrokeCount = 30;
  int m_nFontHeight = 0;
  int m_nBlackBoxWidth = 0, m_nBlackBoxHeight = 0;
  int m_nDrawX = 100, m_nDrawY = 100;
  int m_nOffsetX = 0, m_nOffsetY = 0;
  int m_arrOrder[STROKE_ORDER_LENGTH] = {};
  int m_nCurrentStroke = FONTSTROKE_AT_REST;
  int m_nPhase = 0;
  int m_bCounting = 0;

 private:
  void SetIdentityOrder();
  CString GetCharText() const;
  // The character's order from the stroke-order file, when the character is two bytes.
  void ReadOrderFromFile();
};
