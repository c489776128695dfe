// The "Edit" class: single- and multi-line text entry over GBK text. Every position the
// control keeps (caret, selection anchor, line starts) lies on a character boundary: a lead
// byte and its trail byte are never separated, and WM_CHAR pairs (lead, then trail) insert one
// character. Clipboard, undo (one level, undo of undo redoes), scrolling, notifications.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/controls/ctl_internal.h"
#include "platform/core/globalmem.h"
#include "platform/win/clipboard.h"

namespace {

// Offsets are bytes into EditState::text. On a soft wrap, len includes the space the line was
// broken at, so the next start equals start + len. On a hard break, the CR LF bytes lie between
// the two.
struct Line {
  size_t start = 0;
  size_t len = 0;  // without the line break
};

// One of these exists per window. Every offset in it indexes text, so code that replaces text must
// also reset or swap anchor and caret, then run LayoutEdit before anything reads lines again.
struct EditState {
  std::string text;
  // The selection runs between these two, in either order. Equal values mean no selection. The
  // caret is the end that moves when a selection is extended.
  size_t anchor = 0, caret = 0;
  // Counted in bytes, so a double-byte character uses two. It bounds insertions through
  // ReplaceSelection. WM_SETTEXT does not apply it.
  size_t limit = 30000;
  bool modified = false;
  char password = 0;
  // Undo: the text and selection before the last editing operation.
  bool canUndo = false;
  std::string undoText;
  size_t undoAnchor = 0, undoCaret = 0;
  bool typing = false;  // consecutive typed characters merge into one undo step
  // Lead byte received by WM_CHAR and still waiting for its trail byte, or -1 for none. An int
  // holds the byte as 0 to 255, so no lead byte can look like the -1 marker.
  int pendingLead = -1;
  HFONT font = nullptr;
  int leftMargin = 1, rightMargin = 1;
  // Rebuilt by LayoutEdit, which leaves at least one entry even for empty text. Callers index it
  // without checking for emptiness.
  std::vector<Line> lines;
  // Index of the line drawn at the top. It stays 0 in a single-line control.
  int firstLine = 0;
  int xOffset = 0;  // pixels scrolled horizontally
  bool focus = false;
  bool selecting = false;  // mouse drag in progress
  // Client x that repeated up and down moves aim for, or -1 when the next vertical move should
  // take it from the caret.
  int desiredX = -1;       // column kept by up/down movement
  bool vscroll = false;    // created with WS_VSCROLL (the bar itself comes and goes)
};

// Filled on WM_NCCREATE and emptied on WM_NCDESTROY. EditProc passes messages outside that span to
// the default procedure.
ctl::StateTable<EditState> g_edits;

DWORD StyleOfEdit(HWND h) { return (DWORD)GetWindowLongA(h, GWL_STYLE); }
bool Multi(HWND h) { return (StyleOfEdit(h) & ES_MULTILINE) != 0; }

// ---- Measuring -----------------------------------------------------------------------------------------
struct MeasureDC {
  // Holds a window DC with the control's font selected for as long as the object lives. The
  // destructor puts the old font back before releasing the DC, so each instance must stay a plain
  // local and not be copied.
  HWND h;
  HDC dc;
  HGDIOBJ old;
  MeasureDC(HWND hw, HFONT f) : h(hw) {
    dc = GetDC(hw);
    old = SelectObject(dc, ctl::FontOr(f));
  }
  ~MeasureDC() {
    SelectObject(dc, old);
    ReleaseDC(h, dc);
  }
  int Width(const char* s, size_t n) {
    if (n == 0) return 0;
    SIZE sz{};
    GetTextExtentPoint32A(dc, s, (int)n, &sz);
    return sz.cx;
  }
};

// The text as shown: password characters replace every character.
std::string Shown(const EditState* st, size_t from, size_t to) {
  // One mask character stands for one whole character, so two double-byte characters (4 bytes)
  // show as two marks. Caret placement, hit testing and painting all use this string, which keeps
  // them in agreement about widths.
  if (!st->password) return st->text.substr(from, to - from);
  std::string out;
  for (size_t i = from; i < to; i = ctl::NextChar(st->text, i)) out.push_back(st->password);
  return out;
}

RECT FormatRect(HWND h, const EditState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  rc.left += st->leftMargin;
  rc.right -= st->rightMargin;
  // Margins wider than the client area give an empty rectangle instead of a negative width.
  if (rc.right < rc.left) rc.right = rc.left;
  if (Multi(h)) rc.top += 1;
  return rc;
}

// Distance between lines: a multi-line edit adds the font's external leading.
int LineHeight(HWND h, const EditState* st) {
  return Multi(h) ? ctl::LineSpacing(st->font) : ctl::FontHeight(st->font);
}

// Wrapping and horizontal scrolling exclude each other: either style bit that permits sideways
// scrolling turns wrapping off.
bool WordWrap(HWND h) {
  DWORD s = StyleOfEdit(h);
  return (s & ES_MULTILINE) && !(s & ES_AUTOHSCROLL) && !(s & WS_HSCROLL);
}

// Splits the text into lines: at CR LF (or a lone LF) and, with word wrap, where the next
// word would pass the right edge.
void LayoutEdit(HWND h, EditState* st) {
  st->lines.clear();
  const std::string& t = st->text;
  if (!Multi(h)) {
    // A single-line control is one line whatever its width. Line breaks were already cut off where
    // the text came in.
    st->lines.push_back({0, t.size()});
    return;
  }
  bool wrap = WordWrap(h);
  RECT fr = FormatRect(h, st);
  int width = fr.right - fr.left;
  MeasureDC m(h, st->font);
  size_t i = 0;
  while (true) {
    size_t end = i;
    while (end < t.size() && t[end] != '\r' && t[end] != '\n') end = ctl::NextChar(t, end);
    // Paragraph [i, end).
    size_t ls = i;
    if (wrap && width > 0) {
      while (ls < end) {
        // fit is the end of the longest run that fits and lastSpace the position just after the
        // last space in it. With room for 5 equal characters, "aa bbb cc" stops at fit 5 with
        // lastSpace 3, giving "aa ". The rest becomes "bbb " and "cc".
        size_t j = ls, lastSpace = std::string::npos, fit = ls;
        while (j < end) {
          size_t n = ctl::NextChar(t, j);
          // The j > ls test accepts the first character even when it is wider than the control.
          // Without it a very narrow window would yield an empty line and no progress.
          if (m.Width(t.data() + ls, n - ls) > width && j > ls) break;
          fit = n;
          if (t[j] == ' ') lastSpace = n;
          j = n;
        }
        if (fit >= end) {
          st->lines.push_back({ls, end - ls});
          ls = end;
          break;
        }
        // Prefers to break after a space. A word longer than the whole line has none, so it is
        // split at the last character that fits.
        size_t brk = (lastSpace != std::string::npos && lastSpace > ls) ? lastSpace : fit;
        if (brk <= ls) brk = ctl::NextChar(t, ls);
        st->lines.push_back({ls, brk - ls});
        ls = brk;
      }
      // An empty paragraph skips the wrap loop completely, yet still needs a line for the caret to
      // stand on.
      if (ls == i && end == i) st->lines.push_back({i, 0});
    } else {
      st->lines.push_back({i, end - i});
    }
    if (end >= t.size()) break;
    // Step over the line break.
    if (t[end] == '\r' && end + 1 < t.size() && t[end + 1] == '\n') i = end + 2;
    else i = end + 1;
    // Text that ends in a line break gets one more empty line. For "a" plus CR LF, i becomes 3,
    // equal to the size, and {3, 0} is added so the caret can go below the "a".
    if (i >= t.size()) {
      st->lines.push_back({i, 0});
      break;
    }
  }
  if (st->lines.empty()) st->lines.push_back({0, 0});
}

int LineOf(const EditState* st, size_t pos) {
  int n = (int)st->lines.size();
  for (int i = n - 1; i >= 0; i--)
    if (st->lines[(size_t)i].start <= pos) {
      // A position at a soft break belongs to the next line, except at the very end.
      return i;
    }
  return 0;
}

int LineWidth(HWND h, EditState* st, int line) {
  const Line& L = st->lines[(size_t)line];
  MeasureDC m(h, st->font);
  std::string s = Shown(st, L.start, L.start + L.len);
  return m.Width(s.data(), s.size());
}

// x of the line's start in client coordinates (alignment and horizontal scroll applied).
int LineX(HWND h, EditState* st, int line) {
  RECT fr = FormatRect(h, st);
  DWORD s = StyleOfEdit(h);
  int x = fr.left - st->xOffset;
  if (s & (ES_CENTER | ES_RIGHT)) {
    int w = LineWidth(h, st, line);
    int room = fr.right - fr.left;
    // Alignment applies only while the line is narrower than the room, and then the scroll offset
    // is ignored. A line that is too wide falls back to left alignment with scrolling, so its far
    // parts can still be reached.
    if (w < room) {
      if (s & ES_RIGHT) x = fr.right - w;
      else x = fr.left + (room - w) / 2;
    }
  }
  return x;
}

int LineY(HWND h, EditState* st, int line) {
  RECT fr = FormatRect(h, st);
  int lh = LineHeight(h, st);
  if (!Multi(h)) {
    // Centres the text vertically: a 20 pixel area with a 16 pixel font starts 2 pixels down. A
    // font taller than the area starts at the top, so its upper part is not cut off.
    int y = fr.top + (fr.bottom - fr.top - lh) / 2;
    return std::max<int>(y, fr.top);
  }
  return fr.top + (line - st->firstLine) * lh;
}

POINT PosOf(HWND h, EditState* st, size_t pos) {
  int line = LineOf(st, pos);
  const Line& L = st->lines[(size_t)line];
  // A position inside the line break after the line is drawn at the end of the line's text.
  size_t off = std::min(pos, L.start + L.len);
  MeasureDC m(h, st->font);
  std::string s = Shown(st, L.start, off);
  return POINT{LineX(h, st, line) + m.Width(s.data(), s.size()), LineY(h, st, line)};
}

// Character boundary on a line nearest to client x.
size_t OffsetFromX(HWND h, EditState* st, int line, int x) {
  const Line& L = st->lines[(size_t)line];
  int x0 = LineX(h, st, line);
  MeasureDC m(h, st->font);
  size_t best = L.start;
  int prevW = 0;
  // Measures the whole prefix each time instead of adding up single widths, which matches how the
  // text is drawn. The switch point is a character's middle: with x0 = 1 and 10 pixel characters,
  // x = 6 returns the first character's start and x = 7 returns the position after it.
  for (size_t i = L.start; i < L.start + L.len;) {
    size_t n = ctl::NextChar(st->text, i);
    std::string s = Shown(st, L.start, n);
    int w = m.Width(s.data(), s.size());
    if (x0 + (prevW + w) / 2 >= x) return i;
    prevW = w;
    i = n;
    best = i;
  }
  return best;
}

size_t PosFromPoint(HWND h, EditState* st, POINT pt) {
  int line = 0;
  if (Multi(h)) {
    RECT fr = FormatRect(h, st);
    int lh = LineHeight(h, st);
    line = st->firstLine + (pt.y - fr.top) / std::max(lh, 1);
    // Integer division rounds toward zero, so a point 3 pixels above the top would still give the
    // first visible line. Setting the line before it lets a drag above the text scroll upward, one
    // line per mouse move.
    if (pt.y < fr.top) line = st->firstLine - 1;
    line = std::clamp(line, 0, (int)st->lines.size() - 1);
  }
  return OffsetFromX(h, st, line, pt.x);
}

int VisibleLines(HWND h, EditState* st) {
  RECT fr = FormatRect(h, st);
  // Never below 1, so paging always moves and a control shorter than one line still paints one.
  return std::max(1, (int)(fr.bottom - fr.top) / std::max(LineHeight(h, st), 1));
}

void UpdateScrollBars(HWND h, EditState* st) {
  if (!st->vscroll || !Multi(h)) return;
  // With the page size set, the largest thumb position is the line count minus the page: 10 lines
  // with 4 visible stop at 6. WM_VSCROLL clamps to the same value.
  SCROLLINFO si{sizeof(si), SIF_RANGE | SIF_PAGE | SIF_POS, 0, (int)st->lines.size() - 1,
                (UINT)VisibleLines(h, st), st->firstLine, 0};
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void PlaceCaret(HWND h, EditState* st) {
  // The system caret belongs to this window only while it has the focus. Moving it at other times
  // would disturb another control's caret.
  if (!st->focus) return;
  POINT p = PosOf(h, st, st->caret);
  SetCaretPos(p.x, p.y);
}

// Scrolls so that the caret is visible.
void ScrollToCaret(HWND h, EditState* st) {
  int line = LineOf(st, st->caret);
  bool changed = false;
  if (Multi(h)) {
    int vis = VisibleLines(h, st);
    if (line < st->firstLine) {
      st->firstLine = line;
      changed = true;
    } else if (line >= st->firstLine + vis) {
      st->firstLine = line - vis + 1;
      changed = true;
    }
  }
  DWORD s = StyleOfEdit(h);
  if ((s & ES_AUTOHSCROLL) || !Multi(h)) {
    RECT fr = FormatRect(h, st);
    int room = fr.right - fr.left;
    const Line& L = st->lines[(size_t)line];
    MeasureDC m(h, st->font);
    std::string pre = Shown(st, L.start, std::min(st->caret, L.start + L.len));
    int cx = m.Width(pre.data(), pre.size());
    if (cx - st->xOffset > room) {
      // Scrolls a quarter of the width further than needed, so typing on does not scroll at every
      // character. With room 100 and the caret at 130, the offset becomes 55 and the caret shows
      // at 75.
      st->xOffset = cx - room + room / 4;
      changed = true;
    } else if (cx < st->xOffset) {
      // The same slack to the left: from offset 55 with the caret at 40 and room 100, the new
      // offset is 15, which leaves 25 pixels of earlier text in view.
      st->xOffset = std::max(0, cx - room / 4);
      changed = true;
    }
  }
  if (changed) {
    InvalidateRect(h, nullptr, TRUE);
    UpdateScrollBars(h, st);
  }
}

// Hands the text to the default procedure directly, so the window's own caption text follows the
// edits. Sending WM_SETTEXT to the window instead would run this control's handler and reset
// caret, undo and scroll.
void SyncWindowText(HWND h, EditState* st) { DefWindowProcA(h, WM_SETTEXT, 0, (LPARAM)st->text.c_str()); }

// Full update after text, font or margins change. The order matters: scrolling needs the new lines
// and a valid firstLine, and the caret's pixel position depends on the final scroll offsets.
void RefreshEdit(HWND h, EditState* st) {
  LayoutEdit(h, st);
  // Deleting text can leave fewer lines than the old first line.
  if (st->firstLine >= (int)st->lines.size()) st->firstLine = std::max(0, (int)st->lines.size() - 1);
  ScrollToCaret(h, st);
  UpdateScrollBars(h, st);
  InvalidateRect(h, nullptr, TRUE);
  PlaceCaret(h, st);
}

size_t SelMin(const EditState* st) { return std::min(st->anchor, st->caret); }
size_t SelMax(const EditState* st) { return std::max(st->anchor, st->caret); }

// Overwrites the single undo level. It must run before text or selection change.
void SaveUndo(EditState* st) {
  st->undoText = st->text;
  st->undoAnchor = st->anchor;
  st->undoCaret = st->caret;
  st->canUndo = true;
}

// Replaces the selection with `ins` (GBK; cut at a character boundary to respect the limit).
// Returns false when nothing could be inserted and the selection was empty.
bool ReplaceSelection(HWND h, EditState* st, std::string ins, bool undoable, bool typing) {
  size_t a = SelMin(st), b = SelMax(st);
  if (!Multi(h)) {
    // One line only: the text ends at the first line break.
    size_t br = ins.find_first_of("\r\n");
    if (br != std::string::npos) ins.resize(br);
  }
  DWORD s = StyleOfEdit(h);
  if (s & (ES_UPPERCASE | ES_LOWERCASE))
    for (size_t i = 0; i < ins.size(); i = ctl::NextChar(ins, i)) {
      // Stepping by characters matters here: a GBK trail byte can have the value of an ASCII
      // letter, and changing its case would turn the character into another one.
      unsigned char c = (unsigned char)ins[i];
      if (c < 0x80) ins[i] = (char)((s & ES_UPPERCASE) ? toupper(c) : tolower(c));
    }
  bool truncated = false;
  // The selection is about to go, so its bytes count as free: limit 10, text 9 and selection 4
  // leave room for 5. The inner min keeps the unsigned subtraction from wrapping when the text is
  // already longer than the limit.
  size_t room = st->limit - std::min(st->limit, st->text.size() - (b - a));
  if (ins.size() > room) {
    size_t cut = ctl::AlignChar(ins, room);
    // With two double-byte characters and room for 3 bytes, the cut falls at 2 and the third byte
    // stays unused, so no half character enters the text.
    if (cut < ins.size() && ctl::NextChar(ins, cut) > room) ins.resize(cut);
    else ins.resize(room);
    truncated = true;
  }
  if (truncated) ctl::Notify(h, EN_MAXTEXT);
  if (ins.empty() && a == b) return false;
  // When this insertion and the one before are both typing, the older snapshot is kept, so one
  // undo goes back to the start of the run.
  if (undoable && !(typing && st->typing)) SaveUndo(st);
  st->typing = typing;
  std::string next = st->text.substr(0, a) + ins + st->text.substr(b);
  // Without horizontal scrolling a single line takes only what fits.
  if (!Multi(h) && !(s & ES_AUTOHSCROLL) && !ins.empty()) {
    RECT fr = FormatRect(h, st);
    MeasureDC m(h, st->font);
    std::string old = st->text;
    // Shown reads from the state, so the candidate text is put there briefly to be measured, with
    // password masking applied. The old text is back before any notification goes out.
    st->text = next;
    std::string shown = Shown(st, 0, next.size());
    st->text = old;
    if (m.Width(shown.data(), shown.size()) > fr.right - fr.left) {
      ctl::Notify(h, EN_MAXTEXT);
      return false;
    }
  }
  st->text = std::move(next);
  // The selection collapses to a caret just behind the inserted text.
  st->anchor = st->caret = a + ins.size();
  st->modified = true;
  st->desiredX = -1;
  // The lines must match the new text before EN_UPDATE, since the parent may query the control
  // from its handler. RefreshEdit then lays out again, scrolls and repaints, and EN_CHANGE follows
  // when that state is complete.
  LayoutEdit(h, st);
  SyncWindowText(h, st);
  ctl::Notify(h, EN_UPDATE);
  RefreshEdit(h, st);
  ctl::Notify(h, EN_CHANGE);
  return true;
}

// Accepts offsets beyond the text or inside a character and brings both to valid boundaries. It
// redraws but does not scroll; callers that want the caret in view use MoveCaret or ScrollToCaret.
void SetSelection(HWND h, EditState* st, size_t anchor, size_t caret) {
  anchor = ctl::AlignChar(st->text, std::min(anchor, st->text.size()));
  caret = ctl::AlignChar(st->text, std::min(caret, st->text.size()));
  if (anchor == st->anchor && caret == st->caret) return;
  st->anchor = anchor;
  st->caret = caret;
  InvalidateRect(h, nullptr, FALSE);
  PlaceCaret(h, st);
}

void MoveCaret(HWND h, EditState* st, size_t pos, bool extend) {
  // Without extend the anchor follows the caret, which drops any selection.
  SetSelection(h, st, extend ? st->anchor : pos, pos);
  ScrollToCaret(h, st);
  // Scrolling shifts the text under the caret, so its pixel position has to be worked out again.
  PlaceCaret(h, st);
}

bool ReadOnly(HWND h) { return (StyleOfEdit(h) & ES_READONLY) != 0; }

// ---- Clipboard -------------------------------------------------------------------------------------------
void Copy(HWND h, EditState* st) {
  // Masked text must not leave the control through the clipboard. An empty selection leaves the
  // current clipboard contents alone.
  if (st->password || SelMin(st) == SelMax(st)) return;
  std::string s = st->text.substr(SelMin(st), SelMax(st) - SelMin(st));
  if (!OpenClipboard(h)) return;
  EmptyClipboard();
  HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
  if (mem) {
    char* p = (char*)GlobalLock(mem);
    memcpy(p, s.c_str(), s.size() + 1);
    GlobalUnlock(mem);
    // After a successful call the system owns the memory block, so it is freed here only on
    // failure.
    if (!SetClipboardData(CF_TEXT, mem)) GlobalFree(mem);
  }
  CloseClipboard();
}

void Paste(HWND h, EditState* st) {
  if (ReadOnly(h)) return;
  if (!OpenClipboard(h)) return;
  std::string s;
  HANDLE mem = GetClipboardData(CF_TEXT);
  if (mem) {
    const char* p = (const char*)GlobalLock(mem);
    if (p) {
      // The search for the terminator is bounded by the block's size, because the data comes from
      // another program and may lack one.
      size_t n = strnlen(p, GlobalSize(mem));
      // The block still belongs to the clipboard, so the text is copied out before closing and the
      // handle is not freed.
      s.assign(p, n);
    }
    GlobalUnlock(mem);
  }
  CloseClipboard();
  if (StyleOfEdit(h) & ES_NUMBER) {
    // A numeric field takes a paste whole or not at all: "12a" beeps and inserts nothing.
    for (char c : s)
      if (c < '0' || c > '9') {
        MessageBeep(0);
        return;
      }
  }
  if (!s.empty()) ReplaceSelection(h, st, s, true, false);
}

// Swapping instead of copying turns the current state into the next undo, so a second call redoes.
// Anchor and caret are swapped along with the text they index. canUndo stays set.
void Undo(HWND h, EditState* st) {
  if (!st->canUndo) return;
  std::swap(st->text, st->undoText);
  std::swap(st->anchor, st->undoAnchor);
  std::swap(st->caret, st->undoCaret);
  st->typing = false;
  st->modified = true;
  LayoutEdit(h, st);
  SyncWindowText(h, st);
  ctl::Notify(h, EN_UPDATE);
  RefreshEdit(h, st);
  ctl::Notify(h, EN_CHANGE);
}

// ---- Words -----------------------------------------------------------------------------------------------
bool IsSpaceAt(const std::string& t, size_t i) { return t[i] == ' ' || t[i] == '\t' || t[i] == '\r' || t[i] == '\n'; }

// Skips blanks to the left, then the word before them. In "foo bar", position 7 goes to 4, and
// position 4 goes to 0.
size_t WordLeft(const std::string& t, size_t pos) {
  while (pos > 0) {
    size_t p = ctl::PrevChar(t, pos);
    if (!IsSpaceAt(t, p)) break;
    pos = p;
  }
  while (pos > 0) {
    size_t p = ctl::PrevChar(t, pos);
    if (IsSpaceAt(t, p)) break;
    pos = p;
  }
  return pos;
}

size_t WordRight(const std::string& t, size_t pos) {
  while (pos < t.size() && !IsSpaceAt(t, pos)) pos = ctl::NextChar(t, pos);
  while (pos < t.size() && IsSpaceAt(t, pos)) pos = ctl::NextChar(t, pos);
  // Lands on the start of the next word: in "foo  bar" with two spaces, position 0 passes 3 and
  // ends at 5.
  return pos;
}

// ---- Painting --------------------------------------------------------------------------------------------
void PaintEdit(HWND h, HDC dc, EditState* st) {
  RECT rc;
  GetClientRect(h, &rc);
  DWORD s = StyleOfEdit(h);
  bool enabled = IsWindowEnabled(h);
  UINT colorMsg = (!enabled || (s & ES_READONLY)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
  HGDIOBJ oldFont = SelectObject(dc, ctl::FontOr(st->font));
  HBRUSH br = ctl::CtlColor(h, dc, colorMsg);
  FillRect(dc, &rc, br);
  // Comes after CtlColor so that grey wins over a colour set on the DC while the brush was
  // fetched.
  if (!enabled) SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  RECT fr = FormatRect(h, st);
  // The background fill above covers the margins too; from here on, text is kept out of them.
  IntersectClipRect(dc, fr.left, rc.top, fr.right, rc.bottom);
  SetBkMode(dc, TRANSPARENT);
  // Remembered so that text after the selection gets the normal colour back once the highlight
  // colour was used.
  COLORREF textColor = GetTextColor(dc);
  bool showSel = (st->focus || (s & ES_NOHIDESEL)) && SelMin(st) != SelMax(st);
  int lh = LineHeight(h, st);
  int first = Multi(h) ? st->firstLine : 0;
  // Only whole lines are shown.
  int last = Multi(h) ? std::min((int)st->lines.size() - 1, first + VisibleLines(h, st) - 1) : 0;
  for (int i = first; i <= last; i++) {
    const Line& L = st->lines[(size_t)i];
    int x = LineX(h, st, i), y = LineY(h, st, i);
    size_t a = L.start, e = L.start + L.len;
    // Cuts the line into before, inside and after the selection. For a line from 5 to 12 and a
    // selection from 3 to 8, s0 is 5 and s1 is 8, so the first part is empty. With no visible
    // selection both equal e and the first part is the whole line.
    size_t s0 = showSel ? std::clamp(SelMin(st), a, e) : e;
    size_t s1 = showSel ? std::clamp(SelMax(st), a, e) : e;
    std::string p1 = Shown(st, a, s0), p2 = Shown(st, s0, s1), p3 = Shown(st, s1, e);
    SIZE z1{}, z2{};
    if (!p1.empty()) {
      TextOutA(dc, x, y, p1.data(), (int)p1.size());
      GetTextExtentPoint32A(dc, p1.data(), (int)p1.size(), &z1);
    }
    int x2 = x + z1.cx;
    if (!p2.empty()) {
      GetTextExtentPoint32A(dc, p2.data(), (int)p2.size(), &z2);
      RECT sr{x2, y, x2 + z2.cx, y + lh};
      FillRect(dc, &sr, GetSysColorBrush(COLOR_HIGHLIGHT));
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      TextOutA(dc, x2, y, p2.data(), (int)p2.size());
      SetTextColor(dc, textColor);
    }
    if (!p3.empty()) TextOutA(dc, x2 + z2.cx, y, p3.data(), (int)p3.size());
  }
  SelectObject(dc, oldFont);
}

// ---- Keyboard --------------------------------------------------------------------------------------------
void DeleteChar(HWND h, EditState* st, bool back) {
  if (ReadOnly(h)) {
    MessageBeep(0);
    return;
  }
  if (SelMin(st) == SelMax(st)) {
    size_t p = st->caret;
    if (back) {
      if (p == 0) return;
      size_t q = ctl::PrevChar(st->text, p);
      // CR LF goes as one.
      if (q > 0 && st->text[q] == '\n' && st->text[q - 1] == '\r') q--;
      st->anchor = q;
    } else {
      if (p >= st->text.size()) return;
      size_t q = ctl::NextChar(st->text, p);
      // Deleting forward also takes CR LF together, so no lone LF stays behind.
      if (st->text[p] == '\r' && q < st->text.size() && st->text[q] == '\n') q++;
      st->anchor = q;
    }
  }
  ReplaceSelection(h, st, std::string(), true, false);
}

void KeyDownEdit(HWND h, EditState* st, UINT vk) {
  // Moving the caret ends the typing that undo takes back as one step.
  st->typing = false;
  bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
  const std::string& t = st->text;
  int line = LineOf(st, st->caret);
  // Moves to the target line at the remembered x, so passing through a short line does not pull
  // the caret left for good. Targets outside the text are clamped to the first or last line.
  auto vertical = [&](int target) {
    target = std::clamp(target, 0, (int)st->lines.size() - 1);
    if (st->desiredX < 0) st->desiredX = PosOf(h, st, st->caret).x;
    int keep = st->desiredX;
    MoveCaret(h, st, OffsetFromX(h, st, target, keep), shift);
    st->desiredX = keep;
  };
  switch (vk) {
    case VK_LEFT:
      st->desiredX = -1;
      // An arrow key without Shift first collapses the selection to its edge on that side, without
      // moving further.
      if (!shift && SelMin(st) != SelMax(st)) MoveCaret(h, st, SelMin(st), false);
      else {
        size_t p = ctrl ? WordLeft(t, st->caret) : ctl::PrevChar(t, st->caret);
        // Steps over CR LF as a unit, so the caret does not stop between the two bytes.
        if (!ctrl && p > 0 && t[p] == '\n' && t[p - 1] == '\r') p--;
        MoveCaret(h, st, p, shift);
      }
      break;
    case VK_RIGHT:
      st->desiredX = -1;
      if (!shift && SelMin(st) != SelMax(st)) MoveCaret(h, st, SelMax(st), false);
      else {
        size_t p = ctrl ? WordRight(t, st->caret) : ctl::NextChar(t, st->caret);
        if (!ctrl && st->caret < t.size() && t[st->caret] == '\r' && p < t.size() && t[p] == '\n') p++;
        MoveCaret(h, st, p, shift);
      }
      break;
    case VK_UP:
      // In a single-line control Up and Down act as Left and Right, including their Shift and Ctrl
      // variants.
      if (Multi(h)) vertical(line - 1);
      else
        KeyDownEdit(h, st, VK_LEFT);
      break;
    case VK_DOWN:
      if (Multi(h)) vertical(line + 1);
      else
        KeyDownEdit(h, st, VK_RIGHT);
      break;
    case VK_PRIOR:
      if (Multi(h)) vertical(line - VisibleLines(h, st));
      break;
    case VK_NEXT:
      if (Multi(h)) vertical(line + VisibleLines(h, st));
      break;
    case VK_HOME:
      st->desiredX = -1;
      MoveCaret(h, st, ctrl ? 0 : st->lines[(size_t)line].start, shift);
      break;
    case VK_END: {
      st->desiredX = -1;
      const Line& L = st->lines[(size_t)line];
      MoveCaret(h, st, ctrl ? t.size() : L.start + L.len, shift);
      break;
    }
    case VK_DELETE:
      // Shift+Delete cuts. With a password character set, Copy does nothing, so the deletion is
      // skipped too and no text is lost without a copy.
      if (shift) {
        Copy(h, st);
        if (!st->password) DeleteChar(h, st, false);
      } else {
        DeleteChar(h, st, false);
      }
      break;
    case VK_INSERT:
      if (ctrl) Copy(h, st);
      else if (shift) Paste(h, st);
      break;
    default: break;
  }
}

void Char(HWND h, EditState* st, UINT ch) {
  BYTE b = (BYTE)ch;
  if (st->pendingLead >= 0) {
    char pair[3] = {(char)st->pendingLead, (char)b, 0};
    // Cleared before the checks below, so a refused character does not leave its lead byte to pair
    // with the next key.
    st->pendingLead = -1;
    if (ReadOnly(h)) {
      MessageBeep(0);
      return;
    }
    if (StyleOfEdit(h) & ES_NUMBER) {
      MessageBeep(0);
      return;
    }
    ReplaceSelection(h, st, std::string(pair, 2), true, true);
    return;
  }
  if (IsDBCSLeadByte(b)) {
    // Waits for its trail byte.
    st->pendingLead = b;
    return;
  }
  switch (b) {
    // The control codes come before the read-only test, since selecting and copying must work in a
    // read-only control. Those that change text check for it themselves.
    case 0x01: SetSelection(h, st, 0, st->text.size()); return;  // Ctrl+A
    case 0x03: Copy(h, st); return;                               // Ctrl+C
    case 0x16: Paste(h, st); return;                              // Ctrl+V
    case 0x18:                                                    // Ctrl+X
      if (!ReadOnly(h) && !st->password) {
        Copy(h, st);
        ReplaceSelection(h, st, std::string(), true, false);
      }
      return;
    case 0x1A: Undo(h, st); return;  // Ctrl+Z
    case 0x08: DeleteChar(h, st, true); return;
    case '\r':
    case '\n':
      if (!Multi(h) || ReadOnly(h)) {
        if (!Multi(h)) MessageBeep(0);
        return;
      }
      // Line breaks are stored as CR LF whichever of the two codes arrived.
      ReplaceSelection(h, st, "\r\n", true, false);
      return;
    case '\t':
      if (!Multi(h) || ReadOnly(h)) return;
      ReplaceSelection(h, st, "\t", true, true);
      return;
    default: break;
  }
  // Control codes not handled above are dropped silently.
  if (b < 0x20 || b == 0x7F) return;
  if (ReadOnly(h)) {
    MessageBeep(0);
    return;
  }
  if ((StyleOfEdit(h) & ES_NUMBER) && (b < '0' || b > '9')) {
    MessageBeep(0);
    return;
  }
  ReplaceSelection(h, st, std::string(1, (char)b), true, true);
}

// Dispatches messages to the helpers above. The state is created on WM_NCCREATE; messages that
// arrive earlier find none and get default handling.
LRESULT CALLBACK EditProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
  EditState* st = g_edits.Get(h);
  if (!st) {
    if (msg == WM_NCCREATE) {
      st = g_edits.Create(h);
      // Recorded once because SetScrollInfo can hide the bar and change the style bit, after which
      // the style no longer tells whether the control was made with a bar.
      st->vscroll = (StyleOfEdit(h) & WS_VSCROLL) != 0;
      if (StyleOfEdit(h) & ES_PASSWORD) st->password = '*';
      auto* cs = (LPCREATESTRUCTA)lp;
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) st->text = cs->lpszName;
      if (!(StyleOfEdit(h) & ES_MULTILINE)) {
        size_t br = st->text.find_first_of("\r\n");
        if (br != std::string::npos) st->text.resize(br);
      }
    }
    return DefWindowProcA(h, msg, wp, lp);
  }
  switch (msg) {
    case WM_NCDESTROY:
      g_edits.Remove(h);
      return DefWindowProcA(h, msg, wp, lp);
    case WM_CREATE:
      LayoutEdit(h, st);
      UpdateScrollBars(h, st);
      return 0;
    case WM_SIZE:
      LayoutEdit(h, st);
      st->xOffset = 0;
      ScrollToCaret(h, st);
      UpdateScrollBars(h, st);
      InvalidateRect(h, nullptr, TRUE);
      return 0;
    // Painting fills the whole client area itself, so erasing first would only cause flicker.
    case WM_ERASEBKGND: return 1;
    case WM_PAINT:
    case WM_PRINTCLIENT: return ctl::PaintMessage(h, msg, wp, [&](HDC dc) { PaintEdit(h, dc, st); });
    case WM_GETDLGCODE: {
      LRESULT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
      // Claims Enter from the dialog manager, which would otherwise press the default button.
      // Other keys, such as Tab, keep their dialog meaning.
      if (Multi(h) && (StyleOfEdit(h) & ES_WANTRETURN)) {
        const MSG* m = (const MSG*)lp;
        if (!m || (m->message == WM_KEYDOWN && m->wParam == VK_RETURN)) code |= DLGC_WANTALLKEYS;
      }
      return code;
    }
    case WM_SETFONT:
      st->font = (HFONT)wp;
      if (st->focus) {
        // An existing caret cannot change its height, so a new one is made to fit the new font.
        // RefreshEdit then positions it.
        DestroyCaret();
        CreateCaret(h, nullptr, 1, ctl::FontHeight(st->font));
        ShowCaret(h);
      }
      RefreshEdit(h, st);
      return 0;
    case WM_GETFONT: return (LRESULT)st->font;
    case WM_SETTEXT: {
      std::string s = lp ? (const char*)lp : "";
      if (!Multi(h)) {
        size_t br = s.find_first_of("\r\n");
        if (br != std::string::npos) s.resize(br);
      }
      // A new text starts from scratch: undo, scroll position and a waiting lead byte all referred
      // to the old one.
      st->text = s;
      st->anchor = st->caret = 0;
      st->canUndo = false;
      st->typing = false;
      st->modified = false;
      st->firstLine = 0;
      st->xOffset = 0;
      st->pendingLead = -1;
      SyncWindowText(h, st);
      LayoutEdit(h, st);
      ctl::Notify(h, EN_UPDATE);
      RefreshEdit(h, st);
      ctl::Notify(h, EN_CHANGE);
      return TRUE;
    }
    case WM_GETTEXT: {
      if (!lp || wp == 0) return 0;
      // A buffer too small for the whole text gets whole characters only.
      size_t n = ctl::AlignChar(st->text, std::min(st->text.size(), (size_t)wp - 1));
      memcpy((char*)lp, st->text.data(), n);
      ((char*)lp)[n] = 0;
      return (LRESULT)n;
    }
    case WM_GETTEXTLENGTH: return (LRESULT)st->text.size();
    case WM_ENABLE: InvalidateRect(h, nullptr, TRUE); return 0;
    case WM_SETFOCUS:
      // Must be set before PlaceCaret, which does nothing without it.
      st->focus = true;
      CreateCaret(h, nullptr, 1, ctl::FontHeight(st->font));
      PlaceCaret(h, st);
      ShowCaret(h);
      InvalidateRect(h, nullptr, FALSE);
      ctl::Notify(h, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      st->focus = false;
      // A lead byte without its partner is dropped, so it cannot join a byte typed after the focus
      // returns.
      st->pendingLead = -1;
      DestroyCaret();
      InvalidateRect(h, nullptr, FALSE);
      ctl::Notify(h, EN_KILLFOCUS);
      return 0;
    case WM_KEYDOWN: KeyDownEdit(h, st, (UINT)wp); return 0;
    case WM_CHAR:
      Char(h, st, (UINT)wp);
      return 0;
    case WM_LBUTTONDOWN: {
      st->typing = false;
      if (GetFocus() != h) SetFocus(h);
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      size_t p = PosFromPoint(h, st, pt);
      st->desiredX = -1;
      MoveCaret(h, st, p, (wp & MK_SHIFT) != 0);
      st->selecting = true;
      // Capture keeps mouse moves coming while the drag is outside the window, which is how
      // dragging scrolls the text.
      SetCapture(h);
      return 0;
    }
    case WM_LBUTTONDBLCLK: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      size_t p = PosFromPoint(h, st, pt);
      const std::string& t = st->text;
      size_t a = p, b = p;
      // Grows outward from the click to the nearest blanks. In "foo bar", a click at 5 selects 4
      // to 7; at 3, on the space, only the left side grows and "foo" is selected.
      while (a > 0) {
        size_t q = ctl::PrevChar(t, a);
        if (IsSpaceAt(t, q)) break;
        a = q;
      }
      while (b < t.size() && !IsSpaceAt(t, b)) b = ctl::NextChar(t, b);
      SetSelection(h, st, a, b);
      return 0;
    }
    case WM_MOUSEMOVE:
      if (st->selecting && GetCapture() == h) {
        POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        MoveCaret(h, st, PosFromPoint(h, st, pt), true);
      }
      return 0;
    case WM_LBUTTONUP:
      if (st->selecting) {
        st->selecting = false;
        if (GetCapture() == h) ReleaseCapture();
      }
      return 0;
    // Losing the capture to another window ends the drag, even though no button release arrives
    // here.
    case WM_CAPTURECHANGED: st->selecting = false; return 0;
    case WM_SETCURSOR:
      if (LOWORD(lp) == HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, IDC_IBEAM));
        return TRUE;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_VSCROLL: {
      if (!Multi(h)) return 0;
      int vis = VisibleLines(h, st), n = (int)st->lines.size();
      int top = st->firstLine;
      switch (LOWORD(wp)) {
        case SB_LINEUP: top--; break;
        case SB_LINEDOWN: top++; break;
        case SB_PAGEUP: top -= vis; break;
        case SB_PAGEDOWN: top += vis; break;
        case SB_TOP: top = 0; break;
        case SB_BOTTOM: top = n; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: top = (short)HIWORD(wp); break;
        default: return 0;
      }
      // The last page stays full: with 10 lines and 4 visible, SB_BOTTOM asks for 10 and gets 6.
      // When everything fits, the top is 0.
      top = std::clamp(top, 0, std::max(0, n - vis));
      if (top != st->firstLine) {
        st->firstLine = top;
        UpdateScrollBars(h, st);
        InvalidateRect(h, nullptr, TRUE);
        PlaceCaret(h, st);
        ctl::Notify(h, EN_VSCROLL);
      }
      return 0;
    }
    case WM_MOUSEWHEEL:
      if (Multi(h)) {
        // One notch away from the user is +120, giving -3, which is three lines up. Each goes
        // through WM_VSCROLL, so its clamping and notification apply.
        int steps = -(short)HIWORD(wp) / WHEEL_DELTA * 3;
        for (int i = 0; i < std::abs(steps); i++) SendMessageA(h, WM_VSCROLL, steps > 0 ? SB_LINEDOWN : SB_LINEUP, 0);
        return 0;
      }
      return DefWindowProcA(h, msg, wp, lp);
    case WM_COPY: Copy(h, st); return 0;
    case WM_CUT:
      if (!ReadOnly(h) && !st->password) {
        Copy(h, st);
        ReplaceSelection(h, st, std::string(), true, false);
      }
      return 0;
    case WM_PASTE: Paste(h, st); return 0;
    case WM_CLEAR:
      if (!ReadOnly(h)) ReplaceSelection(h, st, std::string(), true, false);
      return 0;
    case WM_UNDO:
    case EM_UNDO: Undo(h, st); return st->canUndo ? TRUE : FALSE;
    case EM_CANUNDO: return st->canUndo ? TRUE : FALSE;
    case EM_EMPTYUNDOBUFFER:
      st->canUndo = false;
      st->typing = false;
      return 0;
    case EM_GETSEL: {
      DWORD a = (DWORD)SelMin(st), b = (DWORD)SelMax(st);
      if (wp) *(DWORD*)wp = a;
      if (lp) *(DWORD*)lp = b;
      // The packed result holds 16 bits per end, so larger offsets are capped at 65535. The
      // pointers receive the full values.
      return MAKELONG(std::min<DWORD>(a, 0xFFFF), std::min<DWORD>(b, 0xFFFF));
    }
    case EM_SETSEL: {
      long a = (long)(int)wp, b = (long)(int)lp;
      size_t n = st->text.size();
      // A negative start removes the selection and leaves the caret where it is. A negative end
      // means the end of the text, so 0 and -1 select everything.
      if (a < 0) {
        SetSelection(h, st, st->caret, st->caret);
        return 0;
      }
      size_t sa = std::min((size_t)a, n);
      size_t sb = b < 0 ? n : std::min((size_t)b, n);
      st->typing = false;
      SetSelection(h, st, sa, sb);
      return 0;
    }
    case EM_REPLACESEL: {
      std::string s = lp ? (const char*)lp : "";
      st->typing = false;
      ReplaceSelection(h, st, s, wp != 0, false);
      return 0;
    }
    case EM_SCROLLCARET: ScrollToCaret(h, st); PlaceCaret(h, st); return TRUE;
    case EM_GETMODIFY: return st->modified ? TRUE : FALSE;
    case EM_SETMODIFY: st->modified = wp != 0; return 0;
    case EM_GETLINECOUNT: return Multi(h) ? (LRESULT)st->lines.size() : 1;
    case EM_LINEINDEX: {
      int line = (int)wp;
      if (line < 0) line = LineOf(st, st->caret);
      if (line >= (int)st->lines.size()) return -1;
      return (LRESULT)st->lines[(size_t)line].start;
    }
    case EM_LINELENGTH: {
      int idx = (int)wp;
      if (idx < 0) {
        // Characters on the selection's lines that are not selected.
        int l0 = LineOf(st, SelMin(st)), l1 = LineOf(st, SelMax(st));
        const Line& A = st->lines[(size_t)l0];
        const Line& B = st->lines[(size_t)l1];
        // For a line starting at 10 with length 20 and a selection from 15 to 18, this is 5 before
        // plus 12 after, 17 in all. The min keeps the unsigned difference from wrapping when the
        // selection ends inside the line break.
        return (LRESULT)((SelMin(st) - A.start) + (B.start + B.len - std::min(SelMax(st), B.start + B.len)));
      }
      if ((size_t)idx > st->text.size()) return 0;
      // wp is a character offset, not a line number; the result is the length of the line holding
      // it.
      return (LRESULT)st->lines[(size_t)LineOf(st, (size_t)idx)].len;
    }
    case EM_LINEFROMCHAR: {
      int idx = (int)wp;
      size_t p = idx < 0 ? SelMin(st) : std::min((size_t)idx, st->text.size());
      return LineOf(st, p);
    }
    case EM_GETLINE: {
      int line = Multi(h) ? (int)wp : 0;
      if (line < 0 || line >= (int)st->lines.size() || !lp) return 0;
      // The caller passes the capacity in the buffer's first two bytes, so it must be read before
      // the text overwrites them.
      WORD cap = *(WORD*)lp;
      const Line& L = st->lines[(size_t)line];
      size_t n = std::min<size_t>(L.len, cap);
      memcpy((char*)lp, st->text.data() + L.start, n);
      // A line that fills the buffer gets no terminator; callers must rely on the returned count.
      if (n < cap) ((char*)lp)[n] = 0;
      return (LRESULT)n;
    }
    case EM_LIMITTEXT:
      // Zero asks for the largest limit. Text already longer than a new limit is kept.
      st->limit = wp ? (size_t)wp : (size_t)0x7FFFFFFE;
      return 0;
    case EM_GETLIMITTEXT: return (LRESULT)st->limit;
    case EM_SETPASSWORDCHAR: {
      st->password = (char)wp;
      LONG s = GetWindowLongA(h, GWL_STYLE);
      SetWindowLongA(h, GWL_STYLE, wp ? (s | ES_PASSWORD) : (s & ~ES_PASSWORD));
      // Mask and text differ in width, so scroll offset and caret position must be recomputed
      // along with the repaint.
      RefreshEdit(h, st);
      return 0;
    }
    case EM_GETPASSWORDCHAR: return (LRESULT)(BYTE)st->password;
    case EM_SETREADONLY: {
      LONG s = GetWindowLongA(h, GWL_STYLE);
      SetWindowLongA(h, GWL_STYLE, wp ? (s | ES_READONLY) : (s & ~ES_READONLY));
      // The style bit is the only record of the read-only state. The repaint is needed because it
      // also selects which colour message is sent.
      InvalidateRect(h, nullptr, TRUE);
      return TRUE;
    }
    case EM_SETMARGINS: {
      int def = ctl::FontAvgWidth(st->font) / 2;
      // Only margins flagged in wp change. EC_USEFONTINFO takes half the average character width:
      // a width of 7 gives 3.
      if (wp & EC_LEFTMARGIN) st->leftMargin = LOWORD(lp) == EC_USEFONTINFO ? def : (int)LOWORD(lp);
      if (wp & EC_RIGHTMARGIN) st->rightMargin = HIWORD(lp) == EC_USEFONTINFO ? def : (int)HIWORD(lp);
      RefreshEdit(h, st);
      return 0;
    }
    case EM_GETMARGINS: return MAKELONG(st->leftMargin, st->rightMargin);
    case EM_GETRECT:
      if (lp) *(RECT*)lp = FormatRect(h, st);
      return 0;
    case EM_GETFIRSTVISIBLELINE: {
      if (Multi(h)) return st->firstLine;
      // A single-line control answers with the offset of the character at its left edge, which
      // grows as the text scrolls sideways.
      return (LRESULT)OffsetFromX(h, st, 0, FormatRect(h, st).left);
    }
    case EM_LINESCROLL: {
      if (!Multi(h)) return FALSE;
      int n = (int)st->lines.size();
      // Allows the last line to be scrolled to the top, further than WM_VSCROLL goes. The caret
      // keeps its text position and may end up out of view.
      st->firstLine = std::clamp(st->firstLine + (int)lp, 0, std::max(0, n - 1));
      st->xOffset = std::max(0, st->xOffset + (int)wp * ctl::FontAvgWidth(st->font));
      UpdateScrollBars(h, st);
      InvalidateRect(h, nullptr, TRUE);
      PlaceCaret(h, st);
      return TRUE;
    }
    case EM_SCROLL: {
      if (!Multi(h)) return FALSE;
      int before = st->firstLine;
      SendMessageA(h, WM_VSCROLL, wp, 0);
      // Reports the lines really moved, taken from the difference: at the bottom, a page down
      // returns 0 in the low word.
      return MAKELONG(st->firstLine - before, TRUE);
    }
    case EM_POSFROMCHAR: {
      if (wp > st->text.size()) return -1;
      POINT p = PosOf(h, st, ctl::AlignChar(st->text, (size_t)wp));
      return MAKELONG((WORD)(short)p.x, (WORD)(short)p.y);
    }
    case EM_CHARFROMPOS: {
      POINT pt{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
      size_t p = PosFromPoint(h, st, pt);
      // Low word is the character offset, capped at 65535; high word is the line.
      return MAKELONG((WORD)std::min<size_t>(p, 0xFFFF), (WORD)LineOf(st, p));
    }
    case EM_SETTABSTOPS: return TRUE;
    case EM_FMTLINES: return wp;
    default: return DefWindowProcA(h, msg, wp, lp);
  }
}

}  // namespace

void CtlRegisterEdit() {
  WNDCLASSA wc{};
  // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and selecting a word by double
  // click would not work.
  wc.style = CS_DBLCLKS | CS_GLOBALCLASS;
  wc.lpfnWndProc = EditProc;
  wc.hCursor = LoadCursorA(nullptr, IDC_IBEAM);
  wc.lpszClassName = "Edit";
  RegisterClassA(&wc);
}
