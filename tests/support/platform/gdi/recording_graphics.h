// A graphics that keeps a log of what is drawn on it: every stroke and fill, as the path's
// points in device pixels, with the pen's colour and width or the brush's colour. It draws
// on a small bitmap of its own as well, so drawing code runs as on a screen; tests assert on
// the log instead of on pixels.
#pragma once

#include <string>
#include <vector>

#include "platform/gdi/gdiplus.h"

namespace gditest {

struct DrawnPath {
  bool bStroke = false;       // a stroke with a pen, else a fill with a brush
  Gdiplus::ARGB color = 0;    // the pen's colour, or a solid brush's (0 for other brushes)
  float fPenWidth = 0;        // in the pen's units; 0 for a fill
  std::vector<POINT> points;  // device pixels, rounded to the nearest
  bool bClosed = false;       // the last figure is closed

  // "stroke"/"fill", the colour and the points, for failure messages.
  std::string Describe() const;
};

// A string drawn: its text as UTF-8 and the box its layout takes, in device pixels.
struct DrawnText {
  std::string text;
  Gdiplus::RectF box;
};

class RecordingGraphicsBitmap {
 protected:
  explicit RecordingGraphicsBitmap(int nSize) : m_bitmap(nSize, nSize) {}
  Gdiplus::Bitmap m_bitmap;
};

class RecordingGraphics : private RecordingGraphicsBitmap,
                          public Gdiplus::Graphics,
                          private Gdiplus::GraphicsDrawObserver {
 public:
  explicit RecordingGraphics(int nSize = 64);
  ~RecordingGraphics();

  const std::vector<DrawnPath>& Paths() const { return m_paths; }
  const std::vector<DrawnText>& Texts() const { return m_texts; }
  void Clear() {
    m_paths.clear();
    m_texts.clear();
  }
  // The drawn string of the text, null when there is none.
  const DrawnText* FindText(const std::string& text) const;
  // The strokes only.
  std::vector<DrawnPath> Strokes() const;
  // A stroke of a single segment between a and b, in either direction.
  bool HasSegment(POINT a, POINT b) const;
  // A stroke (or, with bStroke false, a fill) whose points, control points included, are
  // exactly these; a closing repeat of the first point is ignored.
  bool HasPath(const std::vector<POINT>& points, bool bStroke = true) const;
  // Every path, one a line, for failure messages.
  std::string Describe() const;

 private:
  void OnDrawPath(const Gdiplus::Pen* pen, const Gdiplus::Brush* brush, const Gdiplus::PointF* points,
                  const BYTE* types, INT count) override;
  void OnDrawString(const WCHAR* text, INT length, const Gdiplus::RectF& box) override;
  std::vector<DrawnPath> m_paths;
  std::vector<DrawnText> m_texts;
};

}  // namespace gditest
