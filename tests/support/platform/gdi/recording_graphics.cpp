/*
 * Drawing calls on the graphics come back through the observer callbacks, which turn each into a
 * plain record and append it to one of two logs, paths and strings, in drawing order. The query
 * methods only read those logs, so a test draws first and asks afterwards. The object observes
 * itself from construction to destruction, and the logs grow until Clear.
 */
#include "tests/support/platform/gdi/recording_graphics.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace gditest {

std::string DrawnPath::Describe() const {
  char head[64];
  std::snprintf(head, sizeof head, "%s #%08X w%.1f", bStroke ? "stroke" : "fill", (unsigned)color, fPenWidth);
  std::string s = head;
  for (const POINT& p : points) s += " (" + std::to_string(p.x) + "," + std::to_string(p.y) + ")";
  if (bClosed) s += " closed";
  return s;
}

// The bitmap sits in a base class listed before Gdiplus::Graphics because bases are built in that
// order: as a plain member it would not exist yet when Graphics takes its address.
RecordingGraphics::RecordingGraphics(int nSize) : RecordingGraphicsBitmap(nSize), Gdiplus::Graphics(&m_bitmap) {
  SetDrawObserver(this);
}

RecordingGraphics::~RecordingGraphics() { SetDrawObserver(nullptr); }

void RecordingGraphics::OnDrawPath(const Gdiplus::Pen* pen, const Gdiplus::Brush* brush, const Gdiplus::PointF* points,
                                   const BYTE* types, INT count) {
  DrawnPath path;
  path.bStroke = pen != nullptr;
  Gdiplus::Color c;
  if (pen != nullptr) {
    pen->GetColor(&c);
    path.color = c.GetValue();
    path.fPenWidth = pen->GetWidth();
  } else if (const auto* solid = dynamic_cast<const Gdiplus::SolidBrush*>(brush)) {
    solid->GetColor(&c);
    path.color = c.GetValue();
  }
  for (INT i = 0; i < count; ++i)
    path.points.push_back(POINT{(LONG)std::lround(points[i].X), (LONG)std::lround(points[i].Y)});
  // The close flag is carried by the type byte of a figure's last point, so only the final byte is
  // looked at; an empty path counts as open.
  path.bClosed = count > 0 && (types[count - 1] & Gdiplus::PathPointTypeCloseSubpath) != 0;
  m_paths.push_back(path);
}

void RecordingGraphics::OnDrawString(const WCHAR* text, INT length, const Gdiplus::RectF& box) {
  DrawnText t;
  t.box = box;
  for (INT i = 0; i < length; ++i) {
    const unsigned c = text[i];
    if (c < 0x80) {
      t.text += (char)c;
    } else if (c < 0x800) {
      // Two-byte UTF-8: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, that is C3 A9.
      t.text += (char)(0xC0 | (c >> 6));
      t.text += (char)(0x80 | (c & 0x3F));
    } else {
      t.text += (char)(0xE0 | (c >> 12));
      t.text += (char)(0x80 | ((c >> 6) & 0x3F));
      t.text += (char)(0x80 | (c & 0x3F));
    }
  }
  m_texts.push_back(t);
}

// The result points into the log, so a later drawn string or Clear can leave it dangling.
const DrawnText* RecordingGraphics::FindText(const std::string& text) const {
  for (const DrawnText& t : m_texts)
    if (t.text == text) return &t;
  return nullptr;
}

std::vector<DrawnPath> RecordingGraphics::Strokes() const {
  std::vector<DrawnPath> out;
  for (const DrawnPath& p : m_paths)
    if (p.bStroke) out.push_back(p);
  return out;
}

bool RecordingGraphics::HasSegment(POINT a, POINT b) const {
  auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
  for (const DrawnPath& p : m_paths)
    if (p.bStroke && p.points.size() == 2 &&
        ((same(p.points[0], a) && same(p.points[1], b)) || (same(p.points[0], b) && same(p.points[1], a))))
      return true;
  return false;
}

bool RecordingGraphics::HasPath(const std::vector<POINT>& want, bool bStroke) const {
  auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
  for (const DrawnPath& p : m_paths) {
    if (p.bStroke != bStroke) continue;
    std::vector<POINT> pts = p.points;
    // Works on a copy so the log keeps the repeat: four logged points A B C A match a wanted A B
    // C, while a wanted A B C A is compared as it stands.
    if (pts.size() == want.size() + 1 && same(pts.back(), pts.front())) pts.pop_back();
    if (pts.size() == want.size() && std::equal(pts.begin(), pts.end(), want.begin(), same)) return true;
  }
  return false;
}

std::string RecordingGraphics::Describe() const {
  std::string s;
  for (const DrawnPath& p : m_paths) s += p.Describe() + "\n";
  return s;
}

}  // namespace gditest
