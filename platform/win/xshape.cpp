#include "platform/win/xshape.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace win {

void UseDefaultXVisual() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return;
  char id[32];
  std::snprintf(id, sizeof id, "0x%lx", XVisualIDFromVisual(DefaultVisual(display, DefaultScreen(display))));
  XCloseDisplay(display);
  SDL_SetHint(SDL_HINT_VIDEO_X11_WINDOW_VISUALID, id);
}

bool SetXWindowShape(SDL_Window* window, const std::vector<RECT>* rects) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (window == nullptr || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
  Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  int eventBase = 0, errorBase = 0;
  if (!XShapeQueryExtension(display, &eventBase, &errorBase)) return false;
  // SDL gives every window a colour map of its own. A shaped window draws through the screen's
  // colour map instead: screenshots of the screen (xwd) take a window whose visual or colour map
  // is not the screen's by its whole rectangle, and showed the parts its shape leaves out black
  // although the screen showed the windows beneath there.
  XWindowAttributes attributes;
  if (XGetWindowAttributes(display, xwindow, &attributes) && attributes.visual == DefaultVisualOfScreen(attributes.screen) &&
      attributes.colormap != DefaultColormapOfScreen(attributes.screen))
    XSetWindowColormap(display, xwindow, DefaultColormapOfScreen(attributes.screen));
  if (rects == nullptr) {
    XShapeCombineMask(display, xwindow, ShapeBounding, 0, 0, 0L /* no mask: the whole window */, ShapeSet);
  } else {
    std::vector<XRectangle> xrects;
    xrects.reserve(rects->size());
    for (const RECT& r : *rects) {
      if (r.right <= r.left || r.bottom <= r.top) continue;
      xrects.push_back(XRectangle{short(r.left), short(r.top), (unsigned short)(r.right - r.left),
                                  (unsigned short)(r.bottom - r.top)});
    }
    XShapeCombineRectangles(display, xwindow, ShapeBounding, 0, 0, xrects.data(), int(xrects.size()), ShapeSet,
                            Unsorted);
  }
  XFlush(display);
  return true;
}

std::vector<RECT> OpaqueRuns(const unsigned char* data, int width, int height, int stride, COLORREF key) {
  const uint32_t keyWord = (uint32_t(GetRValue(key)) << 16) | (uint32_t(GetGValue(key)) << 8) | GetBValue(key);
  std::vector<RECT> out;
  std::vector<RECT> previous;  // the runs of the row above, still growing downwards
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    std::vector<RECT> runs;
    for (int x = 0; x < width;) {
      if ((row[x] & 0xFFFFFF) == keyWord) {
        ++x;
        continue;
      }
      const int x0 = x;
      while (x < width && (row[x] & 0xFFFFFF) != keyWord) ++x;
      runs.push_back(RECT{x0, y, x, y + 1});
    }
    // A row whose runs are those of the row above extends them.
    const bool same = runs.size() == previous.size() &&
                      std::equal(runs.begin(), runs.end(), previous.begin(),
                                 [](const RECT& a, const RECT& b) { return a.left == b.left && a.right == b.right; });
    if (same) {
      for (RECT& r : previous) r.bottom = y + 1;
    } else {
      out.insert(out.end(), previous.begin(), previous.end());
      previous = std::move(runs);
    }
  }
  out.insert(out.end(), previous.begin(), previous.end());
  return out;
}

std::vector<RECT> IntersectRects(const std::vector<RECT>& a, const std::vector<RECT>& b) {
  std::vector<RECT> out;
  for (const RECT& r : a) {
    for (const RECT& s : b) {
      const RECT i{std::max(r.left, s.left), std::max(r.top, s.top), std::min(r.right, s.right),
                   std::min(r.bottom, s.bottom)};
      if (i.left < i.right && i.top < i.bottom) out.push_back(i);
    }
  }
  return out;
}

}  // namespace win
