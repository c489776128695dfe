// Font metrics shared by the controls' procedures.
#include "platform/controls/ctl_state.h"

#include "platform/gdi/text.h"

namespace ctlbase {

TEXTMETRICA FontMetrics(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, FontOr(font));
  TEXTMETRICA tm{};
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm;
}

}  // namespace ctlbase
