// The tooltip control: a topmost popup that never takes activation and shows the text of the
// tool under the cursor. Mouse messages reach it through TTM_RELAYEVENT (or by subclassing the
// tool's window with TTF_SUBCLASS); the tip appears once the cursor has rested on a tool for
// the initial delay, pops after the autopop delay, when the cursor leaves the tool or at a
// click, and a neighbouring tool shows after the shorter reshow delay. Tracking tools
// (TTF_TRACK) show at once where TTM_TRACKPOSITION puts them. TTS_BALLOON draws a rounded
// bubble with a stem; TTM_SETTITLE adds a bold title with an icon.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/controls/commctl_internal.h"
#include "platform/core/resource.h"

namespace {

// kTimerShow runs down the wait before a tip and is killed when it fires, kTimerPop ends the
// display, and kTimerCheck polls every 100 ms whether the cursor has left, since no mouse message
// reaches the tool's window once the cursor is outside it.
enum { kTimerShow = 1, kTimerPop = 2, kTimerCheck = 3 };
const int kStem = 12;    // balloon stem height
const int kRadius = 12;  // balloon corner size

// A tool is identified by hwnd and id together. With TTF_IDISHWND the id is itself a window handle
// and that whole window is the tool; otherwise rect marks the area, in client coordinates of hwnd.
struct Tool {
  UINT flags = 0;
  HWND hwnd = nullptr;
  UINT_PTR id = 0;
  RECT rect{};
  HINSTANCE hinst = nullptr;
  cc::CallbackText text;
  UINT_PTR resId = 0;  // text from a string resource when non-zero
  LPARAM param = 0;
};

// State of one tip window. cur is an index into tools, so DeleteTool has to correct it whenever
// the list shrinks. Hovering runs from cur being set, through a timer, to shown; suppressed blocks
// that path after a click or autopop, and tracking switches it off in favour of the track
// messages.
struct ToolTip {
  std::vector<Tool> tools;
  bool active = true;
  int cur = -1;  // tool under the cursor
  bool shown = false;
  bool suppressed = false;  // a click popped the tip; wait until the cursor leaves the tool
  bool tracking = false;
  POINT trackPos{};
  POINT lastPt{-100000, -100000};
  int delayInitial = -1, delayAutopop = -1, delayReshow = -1;  // -1: default
  // Time of the last Pop; Relay compares it with the clock to choose between the initial and the
  // reshow delay.
  ULONGLONG lastPop = 0;
  int maxWidth = -1;
  RECT margin{0, 0, 0, 0};
  COLORREF bk = CLR_DEFAULT, fg = CLR_DEFAULT;
  std::string title;
  UINT_PTR titleIcon = TTI_NONE;
  std::string shownText;
  HFONT font = nullptr;
  // stemUp and stemX are set by Show and read by MeasureTip and ShapeRegion, so a later repaint
  // arrives at the same outline as the window region.
  bool stemUp = true;  // balloon stem on top (tip below the point)
  int stemX = 16;
};
cc::States<ToolTip> g_tipStates;

// Windows whose mouse messages are relayed to tooltips (TTF_SUBCLASS).
struct SubclassRec {
  // The window procedure that was in place before; SubclassProc passes messages on to it, and it
  // is put back when the record goes.
  WNDPROC old = nullptr;
  std::vector<HWND> tips;
};
// Shared by all tooltips of the process and keyed by the tool's window: a window is subclassed
// once, however many tips listen to it.
std::map<HWND, SubclassRec> g_subclassed;

DWORD StyleTip(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }

// Unset delays derive from one another. With a double-click time of 500 ms the defaults are 500
// initial, 5000 autopop and 100 reshow; setting the initial delay alone to 1000 moves the other
// two to 10000 and 200.
int InitialDelay(const ToolTip* t) { return t->delayInitial >= 0 ? t->delayInitial : (int)GetDoubleClickTime(); }
int AutopopDelay(const ToolTip* t) { return t->delayAutopop >= 0 ? t->delayAutopop : 10 * InitialDelay(t); }
int ReshowDelay(const ToolTip* t) { return t->delayReshow >= 0 ? t->delayReshow : InitialDelay(t) / 5; }

HWND ToolWindow(const Tool& tool) { return (tool.flags & TTF_IDISHWND) ? (HWND)tool.id : tool.hwnd; }

int FindTool(ToolTip* t, HWND hwnd, UINT_PTR id) {
  for (size_t i = 0; i < t->tools.size(); ++i)
    if (t->tools[i].hwnd == hwnd && t->tools[i].id == id) return (int)i;
  return -1;
}

// Tool at a point of a window (client coordinates of that window).
int ToolAt(ToolTip* t, HWND hwnd, POINT pt) {
  // The first match in the order of adding wins when tools overlap.
  for (size_t i = 0; i < t->tools.size(); ++i) {
    const Tool& tool = t->tools[i];
    // Tracking tools are shown through TTM_TRACKACTIVATE, not by hovering.
    if (tool.flags & TTF_TRACK) continue;
    if (tool.flags & TTF_IDISHWND) {
      if ((HWND)tool.id == hwnd) return (int)i;
    } else if (tool.hwnd == hwnd && CRect(tool.rect).PtInRect(pt)) {
      return (int)i;
    }
  }
  return -1;
}

// Tool under the cursor right now.
int ToolAtCursor(ToolTip* t) {
  POINT sp;
  GetCursorPos(&sp);
  HWND w = WindowFromPoint(sp);
  // Climbs from the window under the cursor through its parents, so a tool registered on a parent
  // is found even where a child covers it. The climb ends at the first window that is not a child.
  // The point is converted afresh for each window because ToolAt expects that window's client
  // coordinates.
  while (w) {
    POINT cp = sp;
    ScreenToClient(w, &cp);
    int i = ToolAt(t, w, cp);
    if (i >= 0) return i;
    w = (GetWindowLongA(w, GWL_STYLE) & WS_CHILD) ? GetParent(w) : nullptr;
  }
  return -1;
}

void Subclass(HWND tip, HWND w);
void Unsubclass(HWND tip, HWND w);

void ToolIn(Tool& tool, const TOOLINFOA* ti) {
  tool.flags = ti->uFlags;
  tool.hwnd = ti->hwnd;
  tool.id = ti->uId;
  tool.rect = ti->rect;
  tool.hinst = ti->hinst;
  tool.resId = 0;
  // Null and the callback marker are ruled out first, since null would also pass IS_INTRESOURCE. A
  // resource id is merely remembered here; ToolText loads the string each time it is needed.
  if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACKA && IS_INTRESOURCE(ti->lpszText)) {
    tool.resId = (UINT_PTR)ti->lpszText;
    tool.text.Set("");
  } else {
    tool.text.Set(ti->lpszText);
  }
  if (ti->cbSize > TTTOOLINFOA_V2_SIZE - sizeof(LPARAM) - 1) tool.param = ti->lParam;
}

// Gives the text back in the form it was set: callback marker, resource id, or a copy. The copy
// goes into the caller's buffer, which must have room for 80 characters.
void ToolOut(const Tool& tool, TOOLINFOA* ti, bool withText) {
  ti->uFlags = tool.flags;
  ti->hwnd = tool.hwnd;
  ti->uId = tool.id;
  ti->rect = tool.rect;
  ti->hinst = tool.hinst;
  if (withText) {
    if (tool.text.callback)
      ti->lpszText = LPSTR_TEXTCALLBACKA;
    else if (tool.resId)
      ti->lpszText = (LPSTR)tool.resId;
    else if (ti->lpszText)
      cc::CopyOut(tool.text.text, ti->lpszText, 80);
  }
  // lParam lies at the end of the structure, so it is written only if the caller's cbSize covers
  // it.
  if (ti->cbSize >= TTTOOLINFOA_V2_SIZE) ti->lParam = tool.param;
}

// Sends to the tool's window, or to the tip's parent when there is no tool or it names no window;
// without a target the answer is 0. The call is synchronous, so the handler can destroy the tip or
// change its tools before it returns, and callers that go on using them have to check.
LRESULT NotifyTool(HWND h, ToolTip* t, const Tool* tool, NMHDR* hdr, UINT code) {
  hdr->hwndFrom = h;
  hdr->idFrom = tool ? tool->id : 0;
  hdr->code = code;
  HWND target = tool && tool->hwnd ? tool->hwnd : GetParent(h);
  (void)t;
  return target ? SendMessageA(target, WM_NOTIFY, hdr->idFrom, (LPARAM)hdr) : 0;
}

// A missing string gives an empty result, and Show displays nothing for an empty text.
std::string LoadResString(HINSTANCE inst, UINT id) {
  char buf[1024];
  int n = LoadStringA(inst, id, buf, sizeof buf);
  return n > 0 ? std::string(buf, (size_t)n) : std::string();
}

// The text of a tool, asking the owner for callback tools.
std::string ToolText(HWND h, ToolTip* t, Tool& tool) {
  // The resource id takes precedence over stored text, so code that sets new text must clear resId
  // first.
  if (tool.resId) return LoadResString(tool.hinst, (UINT)tool.resId);
  if (!tool.text.callback) return tool.text.text;
  NMTTDISPINFOA di{};
  di.uFlags = tool.flags;
  di.lParam = tool.param;
  di.hinst = nullptr;
  NotifyTool(h, t, &tool, &di.hdr, TTN_GETDISPINFOA);
  std::string s;
  // The owner can answer in three ways: by filling szText and leaving lpszText null, by a resource
  // id with hinst, or by a pointer to its own string. strnlen guards against a szText filled to
  // the end without a terminator.
  if (di.lpszText == nullptr || di.lpszText == LPSTR_TEXTCALLBACKA)
    s = std::string(di.szText, strnlen(di.szText, sizeof di.szText));
  else if (IS_INTRESOURCE(di.lpszText))
    s = LoadResString(di.hinst, (UINT)(UINT_PTR)di.lpszText);
  else
    s = di.lpszText;
  // With this flag the owner's answer is kept in the tool itself.
  if (di.uFlags & TTF_DI_SETITEM) tool.text.Set(s.c_str());
  return s;
}

// Text as shown: ampersands removed unless TTS_NOPREFIX; line breaks only with a max width.
std::string DisplayText(HWND h, ToolTip* t, const std::string& s) {
  std::string out;
  bool noPrefix = (StyleTip(h) & TTS_NOPREFIX) != 0;
  for (size_t i = 0; i < s.size(); ++i) {
    char c = s[i];
    // "&Open" becomes "Open", "A&&B" becomes "A&B", and a single ampersand at the end disappears.
    if (!noPrefix && c == '&') {
      if (i + 1 < s.size() && s[i + 1] == '&') ++i;
      else continue;
    }
    // In a single-line tip "a\r\nb" becomes "a b": the carriage return is dropped and the line
    // feed turns into a space.
    if (t->maxWidth < 0 && (c == '\r' || c == '\n')) {
      if (c == '\n') out += ' ';
      continue;
    }
    if (c == '\t') c = ' ';
    out += c;
  }
  return out;
}

// Measuring and painting both use these flags and must go on doing so, or the text would no longer
// fit its rectangle. DT_NOPREFIX is set because DisplayText has already dealt with the ampersands.
UINT TextFlags(ToolTip* t) {
  // Lines of a multi-line tip are the font's height plus its external leading apart.
  return DT_NOPREFIX | DT_LEFT | DT_TOP | (t->maxWidth >= 0 ? DT_WORDBREAK | DT_EXTERNALLEADING : DT_SINGLELINE);
}

// Creates a new font on each call; the caller must delete it after selecting it out of the DC.
HFONT TitleFont(ToolTip* t) {
  LOGFONTA lf{};
  GetObjectA(cc::FontOr(t->font), sizeof lf, &lf);
  lf.lfWeight = FW_BOLD;
  return CreateFontIndirectA(&lf);
}

// Body layout: where the title, icon and text go inside the client area.
struct LayoutTip {
  SIZE size{};  // client size
  CRect body;   // balloon body (whole client for a rectangle tip)
  CRect icon, titleRc, textRc;
};

// Computes the whole layout from the text, title, margins, maximum width and stem side, without
// touching the window. Show sizes the window from it and PaintTip calls it again for the same
// text, so no layout needs to be stored.
LayoutTip MeasureTip(HWND h, ToolTip* t, const std::string& text) {
  LayoutTip L;
  bool balloon = (StyleTip(h) & TTS_BALLOON) != 0;
  int pad = balloon ? 8 : 3;
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, cc::FontOr(t->font));
  // The large width stands for no limit. A maxWidth of 0 has no limit either, but TextFlags still
  // lets line breaks through for it.
  CRect tr(0, 0, t->maxWidth > 0 ? t->maxWidth : 0x7fff, 0);
  if (!text.empty()) DrawTextA(dc, text.c_str(), (int)text.size(), &tr, TextFlags(t) | DT_CALCRECT);
  else tr = CRect(0, 0, 0, cc::FontHeight(t->font));
  int w = tr.Width(), hgt = tr.Height();
  int titleH = 0, titleW = 0, iconW = 0;
  if (!t->title.empty()) {
    HFONT bold = TitleFont(t);
    SelectObject(dc, bold);
    SIZE ts{};
    GetTextExtentPoint32A(dc, t->title.c_str(), (int)t->title.size(), &ts);
    SelectObject(dc, cc::FontOr(t->font));
    DeleteObject(bold);
    // A 16 pixel icon plus a gap of 4; both are left out when there is no icon.
    iconW = t->titleIcon != TTI_NONE ? 16 + 4 : 0;
    titleW = iconW + ts.cx;
    // At least as high as the icon, with 4 pixels of space before the text.
    titleH = std::max<int>(ts.cy, iconW ? 16 : 0) + 4;
  }
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  // The final 2 is a one pixel border on either side. A text of 100 by 13 without title or margins
  // gives a rectangle tip of 108 by 21; as a balloon the body is 118 by 31 and the window 43 high
  // with the stem.
  int cw = std::max(w, titleW) + 2 * pad + t->margin.left + t->margin.right + 2;
  int ch = hgt + titleH + 2 * pad + t->margin.top + t->margin.bottom + 2;
  // A stem on top pushes the body down by kStem. The total size is the same with the stem below,
  // but every rectangle moves, so changing stemUp calls for a new measurement.
  int top = balloon && t->stemUp ? kStem : 0;
  L.body = CRect(0, top, cw, top + ch);
  L.size = SIZE{cw, ch + (balloon ? kStem : 0)};
  int x = 1 + pad + t->margin.left, y = top + 1 + pad + t->margin.top;
  if (titleH) {
    if (iconW) L.icon = CRect(x, y, x + 16, y + 16);
    L.titleRc = CRect(x + iconW, y, x + titleW, y + titleH - 4);
    y += titleH;
  }
  L.textRc = CRect(x, y, x + w, y + hgt);
  return L;
}

HRGN ShapeRegion(HWND h, ToolTip* t, const LayoutTip& L);

void ApplyShape(HWND h, ToolTip* t, const LayoutTip& L) {
  if (!(StyleTip(h) & TTS_BALLOON)) {
    // A null region removes any earlier shape, so the window is a plain rectangle again.
    SetWindowRgn(h, nullptr, FALSE);
    return;
  }
  HRGN shape = ShapeRegion(h, t, L);
  SetWindowRgn(h, shape, TRUE);  // the window owns the region now
}

// Builds the outline in client coordinates, used both as window region and for painting. The
// caller owns the result: PaintTip deletes it, while ApplyShape hands it to the window.
HRGN ShapeRegion(HWND h, ToolTip* t, const LayoutTip& L) {
  HRGN body = CreateRoundRectRgn(L.body.left, L.body.top, L.body.right, L.body.bottom, kRadius, kRadius);
  if (!(StyleTip(h) & TTS_BALLOON)) {
    DeleteObject(body);
    return CreateRectRgn(0, 0, L.size.cx, L.size.cy);
  }
  // Keeps the stem clear of the rounded corners. On a body 118 wide a stemX of 3 becomes 12 and
  // one of 200 becomes 94; on a very narrow body the lower limit of 12 wins.
  int sx = std::max(kRadius, std::min(t->stemX, (int)L.body.right - kRadius - kStem));
  POINT tri[3];
  if (t->stemUp) {
    // The base of the triangle reaches into the body, so that joining the two regions gives one
    // outline without a seam. The point lies straight above or below the left end of the base.
    tri[0] = POINT{sx, L.body.top + 1};
    tri[1] = POINT{sx, 0};
    tri[2] = POINT{sx + kStem, L.body.top + 1};
  } else {
    tri[0] = POINT{sx, L.body.bottom - 2};
    tri[1] = POINT{sx, L.body.bottom + kStem - 1};
    tri[2] = POINT{sx + kStem, L.body.bottom - 2};
  }
  HRGN stem = CreatePolygonRgn(tri, 3, WINDING);
  CombineRgn(body, body, stem, RGN_OR);
  DeleteObject(stem);
  return body;
}

// Paints from shownText, so repainting does not ask the owner for the text again. The owner sees a
// custom draw notification first and can take over all the drawing with CDRF_SKIPDEFAULT, or ask
// for a second call after it with CDRF_NOTIFYPOSTPAINT.
void PaintTip(HWND h, ToolTip* t, HDC dc) {
  std::string text = DisplayText(h, t, t->shownText);
  LayoutTip L = MeasureTip(h, t, text);
  NMTTCUSTOMDRAW cd{};
  cd.nmcd.hdc = dc;
  GetClientRect(h, &cd.nmcd.rc);
  cd.uDrawFlags = TextFlags(t);
  // Without a valid current tool the notification still goes out, with id 0, to the tip's parent.
  const Tool* tool = t->cur >= 0 && t->cur < (int)t->tools.size() ? &t->tools[(size_t)t->cur] : nullptr;
  cd.nmcd.dwItemSpec = tool ? tool->id : 0;
  cd.nmcd.lItemlParam = tool ? tool->param : 0;
  cd.nmcd.dwDrawStage = CDDS_PREPAINT;
  LRESULT cdr = NotifyTool(h, t, tool, &cd.nmcd.hdr, NM_CUSTOMDRAW);
  if (!(cdr & CDRF_SKIPDEFAULT)) {
    COLORREF bk = t->bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : t->bk;
    COLORREF fg = t->fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : t->fg;
    // Same outline as the window region set by ApplyShape, so the one pixel frame runs along the
    // visible edge. It is drawn after the fill, which would otherwise cover it.
    HRGN shape = ShapeRegion(h, t, L);
    HBRUSH bkBrush = CreateSolidBrush(bk);
    HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    FillRgn(dc, shape, bkBrush);
    FrameRgn(dc, shape, frame, 1, 1);
    DeleteObject(bkBrush);
    DeleteObject(frame);
    DeleteObject(shape);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, fg);
    if (!t->title.empty()) {
      if (!L.icon.IsRectEmpty()) {
        UINT_PTR ic = t->titleIcon;
        // The large variants 4 to 6 map to 1 to 3, so 5 is drawn like TTI_WARNING, also at 16
        // pixels. A value that matches no standard icon is taken as an icon handle.
        if (ic >= 4 && ic <= 6) ic -= 3;  // large variants
        HICON icon = ic == TTI_INFO      ? LoadIconA(nullptr, IDI_INFORMATION)
                     : ic == TTI_WARNING ? LoadIconA(nullptr, IDI_WARNING)
                     : ic == TTI_ERROR   ? LoadIconA(nullptr, IDI_ERROR)
                                         : (HICON)t->titleIcon;
        if (icon) DrawIconEx(dc, L.icon.left, L.icon.top, icon, 16, 16, 0, nullptr, DI_NORMAL);
      }
      HFONT bold = TitleFont(t);
      HGDIOBJ of = SelectObject(dc, bold);
      CRect r = L.titleRc;
      DrawTextA(dc, t->title.c_str(), (int)t->title.size(), &r, DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER);
      SelectObject(dc, of);
      DeleteObject(bold);
    }
    HGDIOBJ of = SelectObject(dc, cc::FontOr(t->font));
    CRect r = L.textRc;
    DrawTextA(dc, text.c_str(), (int)text.size(), &r, TextFlags(t));
    SelectObject(dc, of);
  }
  if (cdr & CDRF_NOTIFYPOSTPAINT) {
    cd.nmcd.dwDrawStage = CDDS_POSTPAINT;
    NotifyTool(h, t, tool, &cd.nmcd.hdr, NM_CUSTOMDRAW);
  }
}

// Hides the tip and tells the owner. cur is left as it is, because TTN_POP is addressed to that
// tool, so callers that change cur must do so after this call.
void Pop(HWND h, ToolTip* t) {
  KillTimer(h, kTimerPop);
  KillTimer(h, kTimerCheck);
  // The timers are stopped even for a hidden tip, but TTN_POP and lastPop are reserved for one
  // that was really shown.
  if (!t->shown) return;
  // Cleared before TTN_POP goes out, so a second Pop from within the handler does nothing.
  t->shown = false;
  t->lastPop = cc::Now();
  ShowWindow(h, SW_HIDE);
  const Tool* tool = t->cur >= 0 && t->cur < (int)t->tools.size() ? &t->tools[(size_t)t->cur] : nullptr;
  NMHDR hdr{};
  NotifyTool(h, t, tool, &hdr, TTN_POP);
}

// Shows the current tool's tip; at (x, y) in screen coordinates when given, else below the
// cursor (or centred below the tool with TTF_CENTERTIP).
void Show(HWND h, ToolTip* t, const POINT* at) {
  if (t->cur < 0 || t->cur >= (int)t->tools.size()) return;
  Tool& tool = t->tools[(size_t)t->cur];
  std::string text = ToolText(h, t, tool);
  // A callback tool has just asked its owner, who may have destroyed the tip or removed the tool.
  // The window is checked first because t is gone with it.
  if (!IsWindow(h) || t->cur < 0) return;
  if (text.empty()) return;  // nothing to show
  t->shownText = text;
  std::string shown = DisplayText(h, t, text);
  // Where the tip goes: below the point, flipped above when it would leave the screen.
  POINT p;
  if (at) {
    p = *at;
  } else {
    GetCursorPos(&p);
    // Puts the tip below the arrow rather than under it: with a cursor 32 high, 24 pixels below
    // the hot spot.
    p.y += GetSystemMetrics(SM_CYCURSOR) * 3 / 4;
  }
  if (!at && (tool.flags & TTF_CENTERTIP)) {
    HWND w = ToolWindow(tool);
    CRect r;
    if (tool.flags & TTF_IDISHWND)
      GetWindowRect(w, &r);
    else {
      r = tool.rect;
      // A rectangle tool is stored in client coordinates, whereas GetWindowRect above already
      // gives screen coordinates.
      POINT tl{r.left, r.top}, br{r.right, r.bottom};
      ClientToScreen(w, &tl);
      ClientToScreen(w, &br);
      r = CRect(tl, br);
    }
    p.x = r.CenterPoint().x;
    p.y = r.bottom;
  }
  bool balloon = (StyleTip(h) & TTS_BALLOON) != 0;
  t->stemUp = true;
  LayoutTip L = MeasureTip(h, t, shown);
  int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  int x = p.x, y = p.y;
  if (balloon) {
    // Places the window so that its stem points at p.x.
    x = p.x - t->stemX;
    if (y + L.size.cy > sh) {
      t->stemUp = false;
      // Measured again because the body now starts at the top of the window and the stem hangs
      // below it.
      L = MeasureTip(h, t, shown);
      // Here p.y lies 24 below the hot spot for a cursor of 32, so taking off the full cursor
      // height ends the tip 8 pixels above it. A tracking tip ends exactly at the given point.
      y = (at ? p.y : p.y - GetSystemMetrics(SM_CYCURSOR)) - L.size.cy;
    }
  } else if ((tool.flags & TTF_CENTERTIP) && !at) {
    x = p.x - L.size.cx / 2;
  }
  if (!balloon && y + L.size.cy > sh) y = std::max(0, p.y - GetSystemMetrics(SM_CYCURSOR) - L.size.cy);
  // A tip wider than the screen starts at 0, since the left limit is applied last.
  x = std::max(0, std::min(x, sw - (int)L.size.cx));
  // The clamp may have moved the window, so the stem offset is taken again. On a screen 1024 wide,
  // a balloon of 118 for p.x = 1010 is pushed back from 994 to 906, and stemX becomes 104, which
  // ShapeRegion then limits to 94.
  if (balloon) t->stemX = p.x - x;
  NMHDR hdr{};
  // Set before TTN_SHOW, so that a handler that pops the tip clears it again and the check after
  // the notification notices.
  t->shown = true;
  // A non-zero answer means the owner placed the tip itself.
  SetWindowPos(h, HWND_TOPMOST, x, y, L.size.cx, L.size.cy, SWP_NOACTIVATE);
  ApplyShape(h, t, L);
  // Size and region are already in place while the window is still hidden, so the owner can work
  // from the final size when it moves the tip.
  if (!NotifyTool(h, t, &tool, &hdr, TTN_SHOW)) SetWindowPos(h, HWND_TOPMOST, x, y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
  if (!IsWindow(h) || !t->shown) return;
  // Becomes visible only now, after any move by the owner, and without taking activation.
  SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
  InvalidateRect(h, nullptr, TRUE);
  // A tracking tip gets no timers: it stays until it is switched off, wherever the cursor goes.
  if (!t->tracking) {
    SetTimer(h, kTimerPop, (UINT)AutopopDelay(t), nullptr);
    SetTimer(h, kTimerCheck, 100, nullptr);
  }
}

// Decides whether hovering may show a tip. TTM_POPUP and tracking call Show without asking here.
bool MayShow(HWND h, ToolTip* t, const Tool& tool) {
  if (!t->active) return false;
  if (StyleTip(h) & TTS_ALWAYSTIP) return true;
  // Without TTS_ALWAYSTIP tips only show for the active top-level window.
  HWND w = ToolWindow(tool);
  HWND top = w ? GetAncestor(w, GA_ROOT) : nullptr;
  // GetActiveWindow reports a window of the calling thread only, so no tip appears while another
  // application is active.
  return top && GetActiveWindow() == top;
}

// Drives hovering from relayed mouse messages: entering a tool starts the show timer, moving
// within it starts the wait over, leaving it or clicking ends the tip. While tracking, mouse
// messages are ignored.
void Relay(HWND h, ToolTip* t, const MSG* m) {
  if (!m || t->tracking) return;
  switch (m->message) {
    case WM_MOUSEMOVE: {
      POINT pt{GET_X_LPARAM(m->lParam), GET_Y_LPARAM(m->lParam)};
      int i = ToolAt(t, m->hwnd, pt);
      if (i < 0) {
        KillTimer(h, kTimerShow);
        Pop(h, t);
        t->cur = -1;
        // Leaving the tool lifts the block set by a click or autopop.
        t->suppressed = false;
        return;
      }
      if (i != t->cur) {
        bool wasShown = t->shown;
        // Worked out before Pop, which clears shown and resets lastPop. With a reshow delay of 100
        // ms, a tip popped less than 200 ms ago still counts as recent, and the next tool gets the
        // short wait.
        bool recent = wasShown || cc::Now() - t->lastPop < (ULONGLONG)ReshowDelay(t) * 2;
        Pop(h, t);
        // Set even if MayShow refuses, so the tool is not taken as new on the next move.
        t->cur = i;
        t->suppressed = false;
        t->lastPt = pt;
        if (MayShow(h, t, t->tools[(size_t)i]))
          SetTimer(h, kTimerShow, (UINT)(recent ? ReshowDelay(t) : InitialDelay(t)), nullptr);
        return;
      }
      // Same tool: the wait for the tip starts over while the cursor moves.
      if (!t->shown && !t->suppressed && (pt.x != t->lastPt.x || pt.y != t->lastPt.y)) {
        // Windows may repeat WM_MOUSEMOVE for a cursor that stands still; comparing positions
        // stops such messages from putting the tip off.
        t->lastPt = pt;
        // SetTimer with an id already in use replaces that timer, so this restarts the wait.
        if (MayShow(h, t, t->tools[(size_t)i])) SetTimer(h, kTimerShow, (UINT)InitialDelay(t), nullptr);
      }
      return;
    }
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MOUSEWHEEL:
    case WM_NCLBUTTONDOWN:
      KillTimer(h, kTimerShow);
      Pop(h, t);
      // Keeps the tip away until the cursor leaves the tool or TTM_POPUP asks for it.
      if (t->cur >= 0) t->suppressed = true;
      return;
  }
}

// Relays mouse messages to the listening tips before the window handles them itself, then passes
// every message on to the previous procedure.
LRESULT CALLBACK SubclassProc(HWND w, UINT msg, WPARAM wp, LPARAM lp) {
  auto it = g_subclassed.find(w);
  if (it == g_subclassed.end()) return DefWindowProcA(w, msg, wp, lp);
  // Copied now, since a tip's owner may react to the relay by removing the record from the map.
  WNDPROC old = it->second.old;
  if ((msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || msg == WM_NCMOUSEMOVE || msg == WM_NCLBUTTONDOWN) {
    MSG m{};
    m.hwnd = w;
    m.message = msg;
    m.wParam = wp;
    m.lParam = lp;
    m.time = (DWORD)cc::Now();
    GetCursorPos(&m.pt);
    // A copy, because handling the relay can add or remove tips while the loop runs; the IsWindow
    // test skips tips destroyed meanwhile.
    std::vector<HWND> tips = it->second.tips;
    for (HWND tip : tips)
      if (IsWindow(tip)) SendMessageA(tip, TTM_RELAYEVENT, 0, (LPARAM)&m);
  }
  // The record must go with the window, as Windows can give the same handle to a new window later.
  // The previous procedure still receives this last message below.
  if (msg == WM_NCDESTROY) {
    SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)old);
    g_subclassed.erase(w);
  }
  return CallWindowProcA(old, w, msg, wp, lp);
}

void Subclass(HWND tip, HWND w) {
  if (!w || !IsWindow(w)) return;
  auto it = g_subclassed.find(w);
  if (it == g_subclassed.end()) {
    SubclassRec s;
    s.old = (WNDPROC)GetWindowLongPtrA(w, GWLP_WNDPROC);
    s.tips.push_back(tip);
    // Stored before the procedure is switched, because SubclassProc finds the previous procedure
    // through this record.
    g_subclassed[w] = s;
    SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)SubclassProc);
  } else if (std::find(it->second.tips.begin(), it->second.tips.end(), tip) == it->second.tips.end()) {
    it->second.tips.push_back(tip);
  }
}

void Unsubclass(HWND tip, HWND w) {
  auto it = g_subclassed.find(w);
  if (it == g_subclassed.end()) return;
  auto& v = it->second.tips;
  v.erase(std::remove(v.begin(), v.end(), tip), v.end());
  // The old procedure is put back only if SubclassProc is still the outermost one; otherwise this
  // would cut off whoever subclassed the window later. In that case the record stays with no tips,
  // and SubclassProc just passes messages through.
  if (v.empty() && IsWindow(w) && (WNDPROC)GetWindowLongPtrA(w, GWLP_WNDPROC) == SubclassProc) {
    SetWindowLongPtrA(w, GWLP_WNDPROC, (LONG_PTR)it->second.old);
    g_subclassed.erase(it);
  }
}

int ToolIndex(ToolTip* t, const TOOLINFOA* ti) { return ti ? FindTool(t, ti->hwnd, ti->uId) : -1; }

void DeleteTool(HWND h, ToolTip* t, int i) {
  if (i == t->cur) {
    KillTimer(h, kTimerShow);
    // Popped before the tool is erased, since Pop looks it up to address TTN_POP.
    Pop(h, t);
    t->cur = -1;
    t->tracking = false;
  } else if (t->cur > i) {
    // Keeps cur on the same tool: with cur 3, deleting tool 1 makes it 2.
    --t->cur;
  }
  // A copy, because flags and window are still needed after the erase.
  Tool tool = t->tools[(size_t)i];
  t->tools.erase(t->tools.begin() + i);
  if (tool.flags & TTF_SUBCLASS) {
    HWND w = ToolWindow(tool);
    // Other tools of this tip may rely on the same subclassed window, so it is released with the
    // last of them.
    bool still = std::any_of(t->tools.begin(), t->tools.end(),
                             [&](const Tool& o) { return (o.flags & TTF_SUBCLASS) && ToolWindow(o) == w; });
    if (!still) Unsubclass(h, w);
  }
}

LRESULT CALLBACK ToolTipProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  ToolTip* t = g_tipStates.Get(h);
  switch (msg) {
    case WM_NCCREATE: {
      // t was looked up before this and is still null here; later messages find the new state.
      g_tipStates.Create(h);
      // A tip is a topmost tool window that never owns a frame of its own.
      LONG style = GetWindowLongA(h, GWL_STYLE);
      style = (style | WS_POPUP) & ~(WS_CHILD | WS_CAPTION | WS_THICKFRAME);
      SetWindowLongA(h, GWL_STYLE, style);
      SetWindowLongA(h, GWL_EXSTYLE, GetWindowLongA(h, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST);
      break;
    }
    case WM_NCDESTROY:
      if (t) {
        std::vector<HWND> ws;
        for (const Tool& tool : t->tools)
          if (tool.flags & TTF_SUBCLASS) ws.push_back(ToolWindow(tool));
        // Has to happen before the state is removed, or the windows would keep this dead tip in
        // their lists. A window listed twice does no harm.
        for (HWND w : ws) Unsubclass(h, w);
      }
      g_tipStates.Remove(h);
      break;
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_NCHITTEST:
      // Lets the mouse through to the window below, so the tip does not get between the cursor and
      // its tool.
      return HTTRANSPARENT;
    case WM_SETFONT:
      if (t) t->font = (HFONT)wp;
      return 0;
    case WM_GETFONT:
      return t ? (LRESULT)t->font : 0;
    case WM_TIMER:
      if (!t) return 0;
      if (wp == kTimerShow) {
        // Windows timers repeat, so this makes it fire once.
        KillTimer(h, kTimerShow);
        if (!t->suppressed && t->cur >= 0 && MayShow(h, t, t->tools[(size_t)t->cur])) {
          // Only when the cursor still rests on the tool.
          if (ToolAtCursor(t) == t->cur) Show(h, t, nullptr);
        }
      } else if (wp == kTimerPop) {
        Pop(h, t);
        t->suppressed = true;  // stays popped until the cursor leaves the tool
      } else if (wp == kTimerCheck) {
        // Clears cur as Relay does on leaving, so returning to the tool starts a new wait.
        if (t->shown && ToolAtCursor(t) != t->cur) {
          Pop(h, t);
          t->cur = -1;
          t->suppressed = false;
        }
      }
      return 0;
    case TTM_ACTIVATE:
      if (!t) return 0;
      t->active = wp != 0;
      if (!t->active) {
        KillTimer(h, kTimerShow);
        Pop(h, t);
        t->tracking = false;
      }
      return 0;
    case TTM_SETDELAYTIME: {
      if (!t) return 0;
      // Read as a signed 16-bit value; a negative one restores the default.
      int v = (int)(short)LOWORD(lp);
      if (v < 0) v = -1;
      switch (wp) {
        // Sets all three in the same proportions as the defaults: 400 gives 400 initial, 4000
        // autopop and 80 reshow.
        case TTDT_AUTOMATIC:
          if (v < 0) {
            t->delayInitial = t->delayAutopop = t->delayReshow = -1;
          } else {
            t->delayInitial = v;
            t->delayAutopop = v * 10;
            t->delayReshow = v / 5;
          }
          break;
        case TTDT_INITIAL: t->delayInitial = v; break;
        case TTDT_AUTOPOP: t->delayAutopop = v; break;
        case TTDT_RESHOW: t->delayReshow = v; break;
      }
      return 0;
    }
    case TTM_GETDELAYTIME:
      if (!t) return 0;
      switch (wp) {
        case TTDT_INITIAL: case TTDT_AUTOMATIC: return InitialDelay(t);
        case TTDT_AUTOPOP: return AutopopDelay(t);
        case TTDT_RESHOW: return ReshowDelay(t);
      }
      return 0;
    case TTM_ADDTOOLA: {
      auto* ti = (const TOOLINFOA*)lp;
      // Also accepts the shorter structure that ends before lParam.
      if (!t || !ti || ti->cbSize < TTTOOLINFOA_V2_SIZE - sizeof(LPARAM)) return FALSE;
      int existing = FindTool(t, ti->hwnd, ti->uId);
      // Adding a known pair of hwnd and id replaces the old tool, which keeps the pair unique for
      // FindTool. The replacement goes to the end of the list.
      if (existing >= 0) DeleteTool(h, t, existing);
      Tool tool;
      ToolIn(tool, ti);
      t->tools.push_back(tool);
      if (tool.flags & TTF_SUBCLASS) Subclass(h, ToolWindow(tool));
      return TRUE;
    }
    case TTM_DELTOOLA: {
      if (!t) return 0;
      int i = ToolIndex(t, (const TOOLINFOA*)lp);
      if (i >= 0) DeleteTool(h, t, i);
      return 0;
    }
    case TTM_NEWTOOLRECTA: {
      if (!t) return 0;
      int i = ToolIndex(t, (const TOOLINFOA*)lp);
      // A null lp gives index -1, so it is not dereferenced here.
      if (i >= 0) t->tools[(size_t)i].rect = ((const TOOLINFOA*)lp)->rect;
      return 0;
    }
    case TTM_RELAYEVENT:
      if (t) Relay(h, t, (const MSG*)lp);
      return 0;
    case TTM_GETTOOLINFOA:
    case TTM_SETTOOLINFOA: {
      if (!t) return FALSE;
      auto* ti = (TOOLINFOA*)lp;
      int i = ToolIndex(t, ti);
      if (i < 0) return FALSE;
      if (msg == TTM_GETTOOLINFOA) {
        ToolOut(t->tools[(size_t)i], ti, true);
      } else {
        bool wasSub = (t->tools[(size_t)i].flags & TTF_SUBCLASS) != 0;
        ToolIn(t->tools[(size_t)i], ti);
        if (!wasSub && (ti->uFlags & TTF_SUBCLASS)) Subclass(h, ToolWindow(t->tools[(size_t)i]));
        if (t->shown && i == t->cur) InvalidateRect(h, nullptr, TRUE);
      }
      return TRUE;
    }
    case TTM_HITTESTA: {
      auto* hi = (TTHITTESTINFOA*)lp;
      if (!t || !hi) return FALSE;
      int i = ToolAt(t, hi->hwnd, hi->pt);
      if (i < 0) return FALSE;
      // The tool is copied out only if the caller set cbSize, and without its text, so lpszText is
      // left untouched.
      if (hi->ti.cbSize >= TTTOOLINFOA_V2_SIZE - sizeof(LPARAM)) ToolOut(t->tools[(size_t)i], &hi->ti, false);
      return TRUE;
    }
    case TTM_GETTEXTA: {
      auto* ti = (TOOLINFOA*)lp;
      if (!t || !ti || !ti->lpszText) return 0;
      int i = ToolIndex(t, ti);
      if (i < 0) {
        ti->lpszText[0] = 0;
        return 0;
      }
      std::string s = ToolText(h, t, t->tools[(size_t)i]);
      // wParam is the buffer size; 0 stands for 80.
      cc::CopyOut(s, ti->lpszText, wp ? (int)wp : 80);
      return 0;
    }
    case TTM_UPDATETIPTEXTA: {
      auto* ti = (const TOOLINFOA*)lp;
      if (!t || !ti) return 0;
      int i = ToolIndex(t, ti);
      if (i < 0) return 0;
      Tool& tool = t->tools[(size_t)i];
      tool.hinst = ti->hinst;
      tool.resId = 0;
      if (ti->lpszText && ti->lpszText != LPSTR_TEXTCALLBACKA && IS_INTRESOURCE(ti->lpszText))
        tool.resId = (UINT_PTR)ti->lpszText;
      else
        tool.text.Set(ti->lpszText);
      // A visible tip is resized in place: its top left corner stays, and balloons get a new
      // region for the new size.
      if (t->shown && i == t->cur) {
        t->shownText = ToolText(h, t, tool);
        RECT wr;
        GetWindowRect(h, &wr);
        POINT at{wr.left, wr.top};
        LayoutTip L = MeasureTip(h, t, DisplayText(h, t, t->shownText));
        SetWindowPos(h, HWND_TOPMOST, at.x, at.y, L.size.cx, L.size.cy, SWP_NOACTIVATE);
        ApplyShape(h, t, L);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    }
    case TTM_GETTOOLCOUNT:
      return t ? (LRESULT)t->tools.size() : 0;
    case TTM_ENUMTOOLSA: {
      if (!t || wp >= t->tools.size() || !lp) return FALSE;
      ToolOut(t->tools[wp], (TOOLINFOA*)lp, true);
      return TRUE;
    }
    case TTM_GETCURRENTTOOLA: {
      if (!t) return FALSE;
      // A tool counts as current only while its tip is visible; lp may be null if the caller just
      // wants the answer.
      bool has = t->shown && t->cur >= 0;
      if (has && lp) ToolOut(t->tools[(size_t)t->cur], (TOOLINFOA*)lp, true);
      return has;
    }
    case TTM_WINDOWFROMPOINT:
      return lp ? (LRESULT)WindowFromPoint(*(const POINT*)lp) : 0;
    case TTM_TRACKACTIVATE: {
      if (!t) return 0;
      if (wp) {
        int i = ToolIndex(t, (const TOOLINFOA*)lp);
        if (i < 0) return 0;
        KillTimer(h, kTimerShow);
        // Before cur changes, so that TTN_POP names the tool whose tip goes away.
        Pop(h, t);
        t->cur = i;
        // Set before Show, which would otherwise start the autopop and check timers.
        t->tracking = true;
        if (t->active) Show(h, t, &t->trackPos);
      } else {
        t->tracking = false;
        Pop(h, t);
      }
      return 0;
    }
    case TTM_TRACKPOSITION:
      if (!t) return 0;
      // Stored even when nothing is tracked yet, so the position can be sent before
      // TTM_TRACKACTIVATE. The coordinates are signed, as screens left of or above the main one
      // need.
      t->trackPos = POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      if (t->tracking && t->shown) {
        if (StyleTip(h) & TTS_BALLOON) {
          Show(h, t, &t->trackPos);  // the stem follows the point
        } else {
          SetWindowPos(h, HWND_TOPMOST, t->trackPos.x, t->trackPos.y, 0, 0, SWP_NOACTIVATE | SWP_NOSIZE);
        }
      }
      return 0;
    case TTM_SETTIPBKCOLOR:
      if (t) t->bk = (COLORREF)wp;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TTM_SETTIPTEXTCOLOR:
      if (t) t->fg = (COLORREF)wp;
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    case TTM_GETTIPBKCOLOR:
      return t ? (t->bk == CLR_DEFAULT ? GetSysColor(COLOR_INFOBK) : t->bk) : 0;
    case TTM_GETTIPTEXTCOLOR:
      return t ? (t->fg == CLR_DEFAULT ? GetSysColor(COLOR_INFOTEXT) : t->fg) : 0;
    case TTM_SETMAXTIPWIDTH: {
      if (!t) return -1;
      int old = t->maxWidth;
      // The previous value is returned; -1 means a single line, and the new limit counts from the
      // next measurement on.
      t->maxWidth = (int)lp;
      return old;
    }
    case TTM_GETMAXTIPWIDTH:
      return t ? t->maxWidth : -1;
    case TTM_SETMARGIN:
      if (t && lp) t->margin = *(const RECT*)lp;
      return 0;
    case TTM_GETMARGIN:
      if (t && lp) *(RECT*)lp = t->margin;
      return 0;
    case TTM_POP:
      if (t) {
        KillTimer(h, kTimerShow);
        Pop(h, t);
      }
      return 0;
    case TTM_POPUP:
      if (t) {
        int i = ToolAtCursor(t);
        // Falls back to the last current tool when the cursor is over none. The tip then shows at
        // once, whatever the delays or an earlier click say.
        if (i < 0) i = t->cur;
        if (i >= 0) {
          KillTimer(h, kTimerShow);
          Pop(h, t);
          t->cur = i;
          t->suppressed = false;
          Show(h, t, nullptr);
        }
      }
      return 0;
    case TTM_UPDATE:
      if (t && t->shown && t->cur >= 0) {
        t->shownText = ToolText(h, t, t->tools[(size_t)t->cur]);
        InvalidateRect(h, nullptr, TRUE);
      }
      return 0;
    case TTM_GETBUBBLESIZE: {
      auto* ti = (const TOOLINFOA*)lp;
      if (!t || !ti) return 0;
      int i = ToolIndex(t, ti);
      if (i < 0) return 0;
      LayoutTip L = MeasureTip(h, t, DisplayText(h, t, ToolText(h, t, t->tools[(size_t)i])));
      return MAKELONG((WORD)L.size.cx, (WORD)L.size.cy);
    }
    case TTM_ADJUSTRECT: {
      // Text rectangle <-> window rectangle (wParam TRUE: text to window).
      if (!t || !lp) return FALSE;
      RECT* r = (RECT*)lp;
      bool balloon = (StyleTip(h) & TTS_BALLOON) != 0;
      int pad = (balloon ? 8 : 3) + 1;
      // The sign turns the same sums round. A rectangle tip without margins has pad 4, so TRUE
      // grows each side by 4 and FALSE shrinks it by 4.
      int s = wp ? 1 : -1;
      r->left -= s * (pad + t->margin.left);
      r->top -= s * (pad + t->margin.top);
      r->right += s * (pad + t->margin.right);
      r->bottom += s * (pad + t->margin.bottom);
      return TRUE;
    }
    case TTM_SETTITLEA:
      if (!t) return FALSE;
      // Either one of the TTI_ values or an icon handle. A null title becomes empty, and
      // MeasureTip then leaves out the icon as well.
      t->titleIcon = wp;
      t->title = lp ? (LPCSTR)lp : "";
      if (t->shown) InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    case TTM_GETTITLE: {
      auto* gt = (TTGETTITLE*)lp;
      if (!t || !gt) return 0;
      gt->uTitleBitmap = (UINT)t->titleIcon;
      if (gt->pszTitle && gt->cch) cc::CopyOut(t->title, gt->pszTitle, (int)gt->cch);
      return 0;
    }
    // The window text of a tip is the text of the tool it shows, as the tool gave it.
    case WM_GETTEXTLENGTH:
      return t ? (LRESULT)t->shownText.size() : 0;
    case WM_GETTEXT:
      if (!t || !lp || !wp) return 0;
      return cc::CopyOut(t->shownText, (LPSTR)lp, (int)wp);
    default: return cc::DefControlProc(g_tipStates, h, msg, wp, lp, PaintTip);
  }
  return DefWindowProcA(h, msg, wp, lp);
}

}  // namespace

void CommctlRegisterToolTip() {
  // CS_SAVEBITS lets Windows keep the pixels under the tip, so the windows below need less
  // repainting when it hides.
  cc::RegisterControlClass(TOOLTIPS_CLASSA, ToolTipProc, false, CS_SAVEBITS);
  CommctlInstallToolTipRelay();
}
