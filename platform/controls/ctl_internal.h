// Helpers shared by the standard controls' window procedures: per-window state, fonts,
// colour messages to the parent, notifications, GBK stepping. Not for code outside the
// controls library.
#pragma once

#include <string>

#include "platform/controls/controls.h"
#include "platform/controls/ctl_state.h"
#include "platform/core/cstring.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sysmetrics.h"
#include "platform/gdi/text.h"

namespace ctl {

// Per-window state of one control class, owned by the table and freed at WM_NCDESTROY.
template <class T>
using StateTable = ctlbase::StateTable<T>;

using ctlbase::FontHeight;
using ctlbase::FontOr;
using ctlbase::LineSpacing;
using ctlbase::ListItemHeight;
using ctlbase::PaintMessage;

// Average character width of the font.
int FontAvgWidth(HFONT font);

// WM_COMMAND notification to the parent: (id, code) with the control's handle.
void Notify(HWND h, int code);

// Sends WM_CTLCOLOR* to the parent (the owner for popups) and returns the brush to fill the
// background with; when the parent gives none, the text and background colours are set to
// the system's defaults for the message and the matching system brush is returned.
HBRUSH CtlColor(HWND h, HDC dc, UINT msg);

// Parent (or owner) to which a control reports.
HWND NotifyTarget(HWND h);

// GBK stepping inside a byte string: start of the character before / after byte `pos`.
size_t PrevChar(const std::string& s, size_t pos);
size_t NextChar(const std::string& s, size_t pos);
// Moves `pos` back to a character boundary (never inside a double-byte pair).
size_t AlignChar(const std::string& s, size_t pos);

// CompareString-like comparison of two GBK strings without case (list-box sort order).
int CompareNoCase(const std::string& a, const std::string& b);
// Whether `text` starts with `prefix`, without case.
bool StartsWithNoCase(const std::string& text, const std::string& prefix);

// Whether the item belongs to a control class of this library (by class name).
bool IsClass(HWND h, const char* cls);

// Draws text with the window's enabled look: gray when disabled.
void SetTextColors(HDC dc, bool enabled);

}  // namespace ctl

// Registrars of the individual classes (called once by the library's registrar).
void CtlRegisterButton();
void CtlRegisterEdit();
void CtlRegisterStatic();
void CtlRegisterListBox();
void CtlRegisterComboBox();
void CtlRegisterScrollBar();

// Scroll-bar drawing and tracking shared by the scroll-bar control: state of one bar.
namespace ctl {
struct BarState {
  int min = 0, max = 100;
  UINT page = 0;
  int pos = 0;
  int trackPos = 0;
  UINT disabledArrows = 0;
};
}  // namespace ctl
