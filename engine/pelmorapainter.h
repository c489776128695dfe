// CPelmoraPainter: draws a document engine's canvas through the engine's view state and page
// set-up: the grey bands and gaps around the pages, the white pages with their borders and the
// type area's corner marks, the body drawn over them (or one printed page), the band behind the
// lines of the protected range and the rulers. It is made for a drawing and takes what it draws
// as parameters.
#pragma once

#include "platform/core/types.h"

class CDC;
class CPaibanArea;
class CPelmora;
class CPelmoraPageSetup;
class CPelmoraTyping;
class CPelmoraView;
struct CPrintInfo;
namespace Gdiplus {
class Graphics;
}

class CPelmoraPainter {
 public:
  CPelmoraPainter(CPelmoraView& view, const CPelmoraPageSetup& pageSetup) : m_view(view), m_pageSetup(pageSetup) {}
  CPelmoraPainter(const CPelmoraPainter&) = delete;
  CPelmoraPainter& operator=(const CPelmoraPainter&) = delete;

  // The document into the DC, the view's drawing DC while it draws. With a print job: the
  // job's current page in device pixels at 100 %, without gaps, page-local (the view's zoom,
  // gaps and offsets are put back afterwards). Else the visible pages of the canvas with the
  // body and the formula pick's cell names over them. Nothing without a DC.
  void DrawDocument(CPelmora& document, CDC* pDC, CPrintInfo* pInfo);
  // Behind a body line whose text lies within the protected range: a light grey band over the
  // line's height with its spacing.
  void DrawProtectedBand(const CPaibanArea& body, const CPelmoraTyping& typing, Gdiplus::Graphics* pGraphics,
                         int nLine) const;
  // The rulers shown (rw, rh: the vertical ruler's width and the horizontal ruler's height, 0
  // while hidden) along the window's left and top edge, millimetres from the type area's
  // corner; the vertical ruler beside each visible one of the document's nPageCount pages;
  // the DC's state is put back.
  void DrawRulers(CDC* pDC, int rw, int rh, int nPageCount) const;

 private:
  CPelmoraView& m_view;
  const CPelmoraPageSetup& m_pageSetup;
};
