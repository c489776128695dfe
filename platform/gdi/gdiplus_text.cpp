// Font families, fonts, string formats and the text layout behind DrawString, MeasureString
// and GraphicsPath::AddString. Glyphs come from the font engine (the same faces GDI text
// uses); a font is made at the whole-pixel em nearest its device size and scaled to the exact
// size, so measuring and drawing step by the very same advances.
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <mutex>
#include <unordered_map>

#include "platform/core/gbk.h"
#include "platform/gdi/dc_internal.h"
#include "platform/gdi/fontengine.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/gdiplus_internal.h"
#include "platform/gdi/vectordc.h"

namespace Gdiplus {

using namespace gdiplus_impl;

namespace {
constexpr int kDesignEm = 2048;  // design units of an em reported by FontFamily

// Builds a zeroed LOGFONTA with just the fields font resolution needs. The callers here pass a
// negative height, which in GDI means the em size instead of the cell height, so the sign must be
// kept.
LOGFONTA MakeLogFont(const std::string& gbkFace, int style, int height) {
  LOGFONTA lf{};
  lf.lfHeight = height;
  lf.lfWeight = (style & FontStyleBold) ? 700 : 400;
  lf.lfItalic = (style & FontStyleItalic) ? 1 : 0;
  lf.lfUnderline = (style & FontStyleUnderline) ? 1 : 0;
  lf.lfStrikeOut = (style & FontStyleStrikeout) ? 1 : 0;
  lf.lfCharSet = 1;  // DEFAULT_CHARSET
  // A face name longer than the field is cut to leave one byte for the terminator written below.
  size_t n = std::min(gbkFace.size(), sizeof(lf.lfFaceName) - 1);
  memcpy(lf.lfFaceName, gbkFace.data(), n);
  lf.lfFaceName[n] = 0;
  return lf;
}

// A negative length means the text ends at its first zero unit, while any other length is taken as
// given and may span zeros. A null pointer gives an empty string whatever the length.
std::u16string WideString(const WCHAR* s, int len) {
  if (!s) return std::u16string();
  if (len < 0) {
    len = 0;
    while (s[len]) ++len;
  }
  return std::u16string(s, s + len);
}

// Converts a size to device pixels by its unit; 12 points at 96 dpi become 12 * 96 / 72 = 16
// pixels. World units pass through unchanged because their size depends on the page, so callers
// holding a Graphics apply the page factor themselves.
double UnitToPixels(Unit u, double size, double dpi) {
  switch (u) {
    case UnitPoint: return size * dpi / 72.0;
    case UnitInch: return size * dpi;
    case UnitDocument: return size * dpi / 300.0;
    case UnitMillimeter: return size * dpi / 25.4;
    default: return size;  // pixels, display and world units
  }
}
}  // namespace

// ---- FontFamily ---------------------------------------------------------------------------------------
FontFamily::FontFamily() = default;
// The collection argument is ignored, so names are always looked up among the aliases and
// installed families.
FontFamily::FontFamily(const WCHAR* name, const FontCollection*) { Init(WideString(name, -1)); }
FontFamily::FontFamily(const char* gbkName, const FontCollection*) { Init(GbkToUtf16(gbkName)); }

// The family becomes valid when its GBK name is non-empty, fits a LOGFONT face field and is either
// a known alias or an installed family. The name is stored even when the lookup fails, so
// GetFamilyName can still return it along with FontFamilyNotFound.
void FontFamily::Init(const std::u16string& name) {
  name_ = name;
  gbkName_ = Utf16ToGbk(name);
  valid_ = false;
  if (!gbkName_.empty() && gbkName_.size() < LF_FACESIZE) {
    if (fontengine::FindAlias(gbkName_.c_str())) {
      valid_ = true;
    } else {
      // The installed list is compared as UTF-8 and without regard to ASCII case, so "arial" finds
      // "Arial".
      std::string utf8 = GbkToUtf8(gbkName_);
      for (const std::string& f : fontengine::InstalledFamilies())
        if (strcasecmp(f.c_str(), utf8.c_str()) == 0) { valid_ = true; break; }
    }
  }
  if (!valid_) Set(FontFamilyNotFound);
}
// The generic families are function statics, built on first use and shared by all callers. The
// pointer stays owned here and must not be deleted.
const FontFamily* FontFamily::GenericSansSerif() {
  static const FontFamily f(u"Arial");
  return &f;
}
const FontFamily* FontFamily::GenericSerif() {
  static const FontFamily f(u"Times New Roman");
  return &f;
}
const FontFamily* FontFamily::GenericMonospace() {
  static const FontFamily f(u"Courier New");
  return &f;
}
// The caller's buffer must have room for LF_FACESIZE_W units, as no size is passed in. The name is
// written and terminated even when the family is not found; only the status tells the cases apart.
Status FontFamily::GetFamilyName(WCHAR* name, LANGID) const {
  if (!name) return Set(InvalidParameter);
  size_t n = std::min<size_t>(name_.size(), LF_FACESIZE_W - 1);
  std::copy(name_.begin(), name_.begin() + n, name);
  name[n] = 0;
  return valid_ ? Ok : Set(FontFamilyNotFound);
}
namespace {
// Resolves the family at an em of kDesignEm pixels so that the pixel metrics read directly as
// design units. Underline and strikeout are masked off because they don't change the face.
const fontengine::Metrics* DesignMetrics(const FontFamily& f, INT style) {
  if (!f.IsAvailable()) return nullptr;
  // Holding the instance per thread keeps the returned pointer valid after this function returns,
  // but only until the next call on the same thread. Callers must read what they need at once and
  // not store the pointer.
  static thread_local std::shared_ptr<const fontengine::Instance> keep;
  keep = fontengine::Resolve(MakeLogFont(f.GbkName(), style & FontStyleBoldItalic, -kDesignEm));
  return keep ? &keep->metrics() : nullptr;
}
}  // namespace
// Zero marks an unavailable family, and Font::GetHeight tests for it before dividing.
UINT16 FontFamily::GetEmHeight(INT) const { return valid_ ? kDesignEm : 0; }
UINT16 FontFamily::GetCellAscent(INT style) const {
  auto* m = DesignMetrics(*this, style);
  return m ? (UINT16)m->ascent : 0;
}
UINT16 FontFamily::GetCellDescent(INT style) const {
  auto* m = DesignMetrics(*this, style);
  return m ? (UINT16)m->descent : 0;
}
UINT16 FontFamily::GetLineSpacing(INT style) const {
  auto* m = DesignMetrics(*this, style);
  return m ? (UINT16)(m->height + m->externalLeading) : 0;
}

// ---- Font ----------------------------------------------------------------------------------------
Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) : size_(emSize), style_(style), unit_(unit) {
  // Writing the test as !(emSize > 0) rejects NaN as well as zero and negative sizes.
  if (!family || !(emSize > 0) || unit == UnitDisplay) { Set(InvalidParameter); return; }
  // The family is copied, so the font doesn't depend on the caller's object afterwards. The two
  // name constructors below rely on this, since the family they pass is a temporary destroyed as
  // soon as the delegated constructor returns.
  family_ = *family;
  valid_ = family->IsAvailable();
  if (!valid_) Set(FontFamilyNotFound);
}
Font::Font(const WCHAR* name, REAL emSize, INT style, Unit unit, const FontCollection*)
    : Font(std::make_unique<FontFamily>(name).get(), emSize, style, unit) {}
Font::Font(const char* gbkName, REAL emSize, INT style, Unit unit)
    : Font(std::make_unique<FontFamily>(gbkName).get(), emSize, style, unit) {}

// Turns a GDI font description into a pixel-sized Font. The logical height is first scaled by the
// DC, so a height of -12 under a vertical scale of 2 resolves as -24; a handle without a DC record
// uses a scale of 1.
void Font::FromLogFont(HDC hdc, const LOGFONTA& lf) {
  gdi::DcRecord* dc = gdi::LookupDC(hdc);
  LOGFONTA dev = lf;
  double scale = dc ? dc->ScaleY() : 1.0;
  dev.lfHeight = (LONG)std::lround(lf.lfHeight * scale);
  int dpi = hdc ? GetDeviceCaps(hdc, LOGPIXELSY) : 96;
  auto inst = fontengine::Resolve(dev, dpi > 0 ? dpi : 96);
  // A LOGFONT face may fill its whole field without a terminator, so the length is bounded by the
  // field size.
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  // An empty or unknown face falls back to SimSun, so the font gets a family to draw with instead
  // of an error.
  family_ = FontFamily(face.empty() ? "SimSun" : face.c_str());
  if (!family_.IsAvailable()) family_ = FontFamily("SimSun");
  // The em is read from the resolved instance, not from lfHeight, because a positive height means
  // the cell and zero means a default size. The value is already in device pixels, hence
  // UnitPixel.
  size_ = REAL(inst->metrics().em);
  unit_ = UnitPixel;
  // Weights collapse to two states: 600 and above count as bold, anything lighter as regular.
  style_ = (lf.lfWeight >= 600 ? FontStyleBold : 0) | (lf.lfItalic ? FontStyleItalic : 0) |
           (lf.lfUnderline ? FontStyleUnderline : 0) | (lf.lfStrikeOut ? FontStyleStrikeout : 0);
  valid_ = true;
}
Font::Font(HDC hdc) {
  LOGFONTA lf{};
  HGDIOBJ f = hdc ? GetCurrentObject(hdc, OBJ_FONT) : nullptr;
  // A font that can't be read leaves the object with InvalidParameter and never reaches
  // FromLogFont.
  if (!f || !GetObjectA(f, sizeof lf, &lf)) { Set(InvalidParameter); return; }
  FromLogFont(hdc, lf);
}
Font::Font(HDC hdc, const LOGFONTA* lf) {
  if (!lf) { Set(InvalidParameter); return; }
  FromLogFont(hdc, *lf);
}
Font::Font(HDC hdc, HFONT hfont) {
  LOGFONTA lf{};
  if (!hfont || !GetObjectA(hfont, sizeof lf, &lf)) { Set(InvalidParameter); return; }
  FromLogFont(hdc, lf);
}
Status Font::GetFamily(FontFamily* f) const {
  if (!f) return Set(InvalidParameter);
  *f = family_;
  return Ok;
}
double Font::EmPixels(double dpi) const { return UnitToPixels(unit_, size_, dpi); }
// Scales the design line spacing to the em in pixels: a spacing of 2560 units at a 16 pixel em
// gives 2560 * 16 / 2048 = 20. The style matters because a bold face may have other metrics than
// the regular one.
REAL Font::GetHeight(REAL dpi) const {
  UINT16 em = family_.GetEmHeight(style_);
  if (!em) return 0;
  return REAL(family_.GetLineSpacing(style_) * EmPixels(dpi) / em);
}
// Gives the line height in the units of the graphics' page. A null graphics falls back to pixels
// at 96 dpi.
REAL Font::GetHeight(const Graphics* g) const {
  if (!g) return GetHeight(96.0f);
  GraphicsData* d = g->Data();
  double px = GetHeight(REAL(d->DpiY()));
  // A world-unit size is already in the units of the result, so neither the dpi nor the page
  // factor may be applied to it.
  if (unit_ == UnitWorld) {
    UINT16 em = family_.GetEmHeight(style_);
    return em ? REAL(family_.GetLineSpacing(style_) * size_ / em) : 0;
  }
  return REAL(px / d->PageFactorY());
}
// Fills the structure even for an unavailable font and reports that through the status.
Status Font::GetLogFontA(const Graphics* g, LOGFONTA* lf) const {
  if (!lf) return Set(InvalidParameter);
  double dpi = g ? g->Data()->DpiY() : 96.0;
  // World units are turned into pixels by the page factor when a graphics is given; otherwise
  // EmPixels returns the size unchanged. The rounded result is negated below to mark it as an em
  // height.
  double px = unit_ == UnitWorld && g ? size_ * g->Data()->PageFactorY() : EmPixels(dpi);
  *lf = MakeLogFont(family_.GbkName(), style_, -(int)std::lround(px));
  return valid_ ? Ok : Set(FontFamilyNotFound);
}

// ---- StringFormat -------------------------------------------------------------------------------------
const StringFormat* StringFormat::GenericDefault() {
  static const StringFormat f;
  return &f;
}
const StringFormat* StringFormat::GenericTypographic() {
  // The lambda runs once, on first use. The typographic_ mark is what makes LayoutText drop the
  // side padding, so setting the same flags on another format doesn't have that effect.
  static const StringFormat f = [] {
    StringFormat s(StringFormatFlagsNoFitBlackBox | StringFormatFlagsLineLimit | StringFormatFlagsNoClip);
    s.trimming_ = StringTrimmingNone;
    s.typographic_ = true;
    return s;
  }();
  return &f;
}
// Invalid arguments leave the earlier stops untouched. A count of zero clears the list, after
// which LayoutText uses its default tab width.
Status StringFormat::SetTabStops(REAL first, INT count, const REAL* stops) {
  if (count < 0 || (count > 0 && !stops)) return Set(InvalidParameter);
  firstTab_ = first;
  tabs_.assign(stops, stops + count);
  return Ok;
}

// ---- Layout -------------------------------------------------------------------------------------------
}  // namespace Gdiplus
namespace gdiplus_impl {

namespace {
// From U+2E80 on come the CJK radicals, kana, ideographs and full-width forms, which may be broken
// between without a space.
bool IsWide(char32_t c) { return c >= 0x2E80; }
// Closing punctuation never starts a line.
bool NoLineStart(char32_t c) {
  static const char32_t kList[] = U"，。、；：！？）」』》〉】〕”’…—,.;:!?)]}%";
  for (const char32_t* p = kList; *p; ++p)
    if (*p == c) return true;
  return false;
}
// A line may break between a and b.
bool CanBreak(char32_t a, char32_t b) {
  // This test comes first so that it overrides the others: a break is refused before a closing
  // mark even after a space or an ideograph.
  if (NoLineStart(b)) return false;
  return a == ' ' || IsWide(a) || IsWide(b);
}
}  // namespace

// Breaks text into positioned lines in user units. The pixelsPerUser factor only chooses the size
// of the font instance; coordinates, advances and the box all come out in the units of emUser and
// layout. A layout width of 0 turns wrapping off and a height of 0 means unlimited, and X or Y
// then act as an anchor for the alignment. False is returned for an unavailable family, a
// non-positive size or an unresolved font.
bool LayoutText(const WCHAR* text, int length, const FontFamily& family, int style, double emUser,
                double pixelsPerUser, const RectF& layout, const StringFormat* format, TextLayout& out) {
  out = TextLayout();
  if (!family.IsAvailable() || !(emUser > 0) || !(pixelsPerUser > 0)) return false;
  StringFormat def;
  const StringFormat& f = format ? *format : def;
  int flags = f.GetFormatFlags();
  double emPx = emUser * pixelsPerUser;
  // Instances exist at whole-pixel ems, so the wanted size is rounded and the remainder goes into
  // out.scale. The clamp keeps tiny text at 1 pixel at least and bounds the cost of huge text.
  int instEm = (int)std::clamp(std::lround(emPx), 1L, 4096L);
  out.inst = fontengine::Resolve(MakeLogFont(family.GbkName(), style, -instEm));
  if (!out.inst) return false;
  const fontengine::Metrics& m = out.inst->metrics();
  // Converts instance pixels to user units: with emUser 10 and an instance em of 13, each instance
  // pixel is 10 / 13 = 0.77 units. Every metric and advance below must be multiplied by it.
  out.scale = emUser / m.em;
  out.em = emUser;
  out.ascent = m.ascent * out.scale;
  // Line spacing from the design metrics of the family, as the original library uses.
  out.lineHeight = (m.height + m.externalLeading) * out.scale;
  out.underline = style & FontStyleUnderline;
  out.strikeout = style & FontStyleStrikeout;
  // Padding of a sixth of the em goes on each side of a line, 2 units for an em of 12. Typographic
  // formats have none.
  double pad = f.Typographic() ? 0 : emUser / 6.0;

  // Characters (surrogate pairs joined), hotkey prefixes removed.
  std::u16string s = WideString(text, length);
  std::vector<char32_t> chars;
  int hotkeyAt = -1;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t c = s[i];
    // A valid pair becomes one character: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
    // 0x1F600. An unpaired surrogate is passed on as it is.
    if (c >= 0xD800 && c < 0xDC00 && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] < 0xE000) {
      c = 0x10000 + ((c - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    }
    // A doubled prefix stands for one literal ampersand, and a single one is dropped. With
    // HotkeyPrefixShow the index of the character that follows is remembered, so "E&xit" gives
    // "Exit" with hotkeyAt 1. If several are marked, the last one wins.
    if (c == '&' && f.GetHotkeyPrefix() != HotkeyPrefixNone) {
      if (i + 1 < s.size() && s[i + 1] == '&') { ++i; chars.push_back('&'); continue; }
      if (f.GetHotkeyPrefix() == HotkeyPrefixShow) hotkeyAt = (int)chars.size();
      continue;
    }
    chars.push_back(c);
  }
  out.codepoints = (int)s.size();

  // Gives the step from penX to the next character in user units. Only a tab depends on the pen,
  // so an advance has to be computed again whenever its glyph moves.
  auto advance = [&](char32_t c, double penX) -> double {
    if (c == '\t') {
      const auto& tabs = f.TabStops();
      double x = f.FirstTab();
      if (!tabs.empty()) {
        // Stops are distances, used in rotation from the first tab until one lies beyond the pen.
        // With a first tab of 0 and stops 50 and 30, a pen at 60 goes 0, 50, 80 and the tab is 20
        // wide. A stop that isn't positive is replaced by four ems, since otherwise the loop might
        // never pass the pen.
        for (size_t k = 0; x <= penX + 1e-6; ++k) x += tabs[k % tabs.size()] > 0 ? tabs[k % tabs.size()] : emUser * 4;
        return x - penX;
      }
      // Without stops, tabs fall on multiples of eight spaces. With a space of 5 the grid is 40,
      // so a pen at 45 moves on to 80, a step of 35.
      double tab = out.inst->glyph(' ').advance * out.scale * 8;
      return tab > 0 ? (std::floor(penX / tab) + 1) * tab - penX : 0;
    }
    return out.inst->glyph(c).advance * out.scale;
  };

  // Without a positive width there is no edge to wrap at.
  bool wrap = !(flags & StringFormatFlagsNoWrap) && layout.Width > 0;
  double avail = layout.Width - 2 * pad;
  bool trailing = flags & StringFormatFlagsMeasureTrailingSpaces;

  // Sets the width of a line and moves it into the result, so the caller must give its variable a
  // new value before using it again. Trailing blanks, ideographic ones included, stay in the glyph
  // list but don't count in the width unless the format asks for it; this keeps right and centre
  // alignment true to the visible text.
  auto finishLine = [&](LaidLine& ln) {
    double w = 0;
    size_t n = ln.glyphs.size();
    size_t keep = n;
    if (!trailing)
      while (keep > 0 && (ln.glyphs[keep - 1].ch == ' ' || ln.glyphs[keep - 1].ch == 0x3000)) --keep;
    for (size_t k = 0; k < n; ++k) {
      double a = advance(ln.glyphs[k].ch, ln.glyphs[k].x);
      if (k < keep) w = ln.glyphs[k].x + a;
    }
    ln.width = w;
    out.lines.push_back(std::move(ln));
  };

  LaidLine cur;
  double pen = 0;
  // A value of -1 means the current line has no break opportunity yet.
  int breakAt = -1;  // glyph index after which the line may break
  // The loop runs one step past the end so that the last line is finished the same way as at a
  // newline. Empty text therefore gives one empty line, and text ending in a newline gives an
  // extra empty line after it.
  for (size_t i = 0; i <= chars.size(); ++i) {
    if (i == chars.size() || chars[i] == '\n') {
      finishLine(cur);
      cur = LaidLine();
      pen = 0;
      breakAt = -1;
      continue;
    }
    char32_t c = chars[i];
    // Carriage returns take no glyph, so CR LF counts as a single line end.
    if (c == '\r') continue;
    double a = advance(c, pen);
    // A space never starts a new line; it hangs past the edge and is normally left out of the
    // width. Requiring a glyph on the line first means that a box narrower than one character
    // still takes one per line instead of wrapping forever.
    if (wrap && !cur.glyphs.empty() && pen + a > avail + 1e-6 && c != ' ') {
      // Break at the last opportunity, or before this character.
      LaidLine next;
      // Glyphs after the break move to the next line. In "ab cd" overflowing at d, breakAt is 2
      // (the space), so cut is 3 and c is carried over. Without an opportunity the whole line
      // stays and only the pending character moves down.
      size_t cut = breakAt >= 0 ? (size_t)breakAt + 1 : cur.glyphs.size();
      for (size_t k = cut; k < cur.glyphs.size(); ++k) next.glyphs.push_back(cur.glyphs[k]);
      cur.glyphs.resize(cut);
      // The hotkey index counts glyphs within its line, so it has to follow its glyph when that is
      // carried over.
      if (hotkeyAt >= 0 && cur.underlineIndex >= (int)cut) {
        next.underlineIndex = cur.underlineIndex - (int)cut;
        cur.underlineIndex = -1;
      }
      finishLine(cur);
      cur = std::move(next);
      // Carried glyphs still hold positions from the old line and are shifted so that the first
      // one starts at 0.
      double x0 = cur.glyphs.empty() ? 0 : cur.glyphs[0].x;
      for (auto& g : cur.glyphs) g.x -= x0;
      pen = cur.glyphs.empty() ? 0 : cur.glyphs.back().x + advance(cur.glyphs.back().ch, cur.glyphs.back().x);
      breakAt = -1;
      // Break opportunities are found afresh because the old index belonged to the finished line.
      // The last carried glyph is judged against the pending character, which isn't in the list
      // yet.
      for (size_t k = 0; k < cur.glyphs.size(); ++k) {
        char32_t nb = k + 1 < cur.glyphs.size() ? cur.glyphs[k + 1].ch : c;
        if (CanBreak(cur.glyphs[k].ch, nb)) breakAt = (int)k;
      }
      // The pen has moved, which changes the width if the pending character is a tab.
      a = advance(c, pen);
    }
    // hotkeyAt indexes the whole text while underlineIndex indexes the glyphs of one line, so the
    // value is taken just before the glyph is added.
    if ((int)i == hotkeyAt) cur.underlineIndex = (int)cur.glyphs.size();
    cur.glyphs.push_back(LaidGlyph{c, pen});
    pen += a;
    // Whether a break is possible depends on the next character, so the test looks ahead. At the
    // end of the text, just a space counts.
    if (i + 1 < chars.size() ? CanBreak(c, chars[i + 1]) : c == ' ') breakAt = (int)cur.glyphs.size() - 1;
  }

  // Lines that fit the layout height (all when it is 0; whole lines only with LineLimit).
  if (layout.Height > 0 && (flags & StringFormatFlagsLineLimit)) {
    // A height of 50 with lines of 18 keeps floor(2.77) = 2 lines. The small tolerance stops
    // rounding from costing a line when the height is an exact multiple. A height below one line
    // keeps none.
    size_t fit = (size_t)std::max(0.0, std::floor(layout.Height / out.lineHeight + 1e-6));
    if (out.lines.size() > fit) out.lines.resize(std::max<size_t>(fit, 0));
  }

  double maxW = 0;
  for (const auto& ln : out.lines) maxW = std::max(maxW, ln.width);
  double total = out.lines.size() * out.lineHeight;
  double top;
  // With a height the block is aligned inside the rectangle, and text that is too tall spills over
  // the top when centred or bottom-aligned. Without one, Y is the middle or the bottom edge of the
  // block.
  if (layout.Height > 0) {
    top = f.GetLineAlignment() == StringAlignmentCenter ? layout.Y + (layout.Height - total) / 2
          : f.GetLineAlignment() == StringAlignmentFar  ? layout.Y + layout.Height - total
                                                        : layout.Y;
  } else {
    top = f.GetLineAlignment() == StringAlignmentCenter ? layout.Y - total / 2
          : f.GetLineAlignment() == StringAlignmentFar  ? layout.Y - total
                                                        : layout.Y;
  }
  double minX = 1e300;
  for (size_t i = 0; i < out.lines.size(); ++i) {
    LaidLine& ln = out.lines[i];
    // Alignment uses the padded width, and the glyphs then start one pad inside it. In a layout
    // 100 wide, a line of 40 with a pad of 2 makes a box of 44; centred, it starts at 28 and its
    // glyphs at 30.
    double boxW = ln.width + 2 * pad;
    double left;
    if (layout.Width > 0) {
      left = f.GetAlignment() == StringAlignmentCenter ? layout.X + (layout.Width - boxW) / 2
             : f.GetAlignment() == StringAlignmentFar  ? layout.X + layout.Width - boxW
                                                       : layout.X;
    } else {
      left = f.GetAlignment() == StringAlignmentCenter ? layout.X - boxW / 2
             : f.GetAlignment() == StringAlignmentFar  ? layout.X - boxW
                                                       : layout.X;
    }
    ln.x = left + pad;
    ln.top = top + i * out.lineHeight;
    ln.baseline = ln.top + out.ascent;
    minX = std::min(minX, left);
  }
  // Without lines the starting value of minX would otherwise end up in the box.
  if (out.lines.empty()) minX = layout.X;
  double boxW = maxW + 2 * pad;
  // Hanging spaces or an over-wide glyph can exceed the layout, so a wrapped box is cut to it.
  // Unwrapped text reports its full width.
  if (layout.Width > 0 && wrap) boxW = std::min(boxW, (double)layout.Width);
  double boxH = total;
  if (layout.Height > 0) boxH = std::min(boxH, (double)layout.Height);
  out.box = RectF(REAL(minX), REAL(out.lines.empty() ? layout.Y : top), REAL(boxW), REAL(boxH));
  // Empty text has no width, not even its padding, but keeps the height of its one line.
  if (maxW == 0 && chars.empty()) out.box.Width = 0;
  return true;
}

// Adds glyph outlines and decoration bars to the current path and leaves filling to the caller.
// Positions are in the user units of the layout, so the context must already carry the matching
// transform.
void AppendTextPath(cairo_t* cr, const TextLayout& lay) {
  const fontengine::Metrics& m = lay.inst->metrics();
  for (const LaidLine& ln : lay.lines) {
    for (const LaidGlyph& g : ln.glyphs) {
      // Blanks have no outline; their room is already in the positions of the glyphs after them.
      if (g.ch == ' ' || g.ch == '\t' || g.ch == 0x3000) continue;
      // Saving and restoring undoes the transform for each glyph but keeps the outline, because in
      // cairo the current path isn't part of the saved state.
      cairo_save(cr);
      cairo_translate(cr, ln.x + g.x, ln.baseline);
      cairo_scale(cr, lay.scale, lay.scale);
      lay.inst->appendPath(cr, g.ch, 0, 0);
      cairo_restore(cr);
    }
    // Takes the height of the bar's upper edge above the baseline. The thickness is at least one
    // instance pixel, so thin lines don't vanish at small sizes.
    auto bar = [&](double x, double w, double yAboveBase, double th) {
      cairo_rectangle(cr, x, ln.baseline - yAboveBase, w, std::max(th, lay.scale));
    };
    if (lay.underline && ln.width > 0)
      bar(ln.x, ln.width, -m.underlinePos * lay.scale, m.underlineSize * lay.scale);
    if (lay.strikeout && ln.width > 0)
      bar(ln.x, ln.width, m.strikeoutPos * lay.scale, m.strikeoutSize * lay.scale);
    // The hotkey underline spans one glyph and uses the same position and thickness as a full
    // underline.
    if (ln.underlineIndex >= 0 && ln.underlineIndex < (int)ln.glyphs.size()) {
      const LaidGlyph& g = ln.glyphs[ln.underlineIndex];
      bar(ln.x + g.x, lay.inst->glyph(g.ch).advance * lay.scale, -m.underlinePos * lay.scale,
          m.underlineSize * lay.scale);
    }
  }
}

}  // namespace gdiplus_impl
namespace Gdiplus {

// ---- Glyph masks ----------------------------------------------------------------------------------
namespace {
// Coverage masks of glyphs drawn upright at a given device scale, cached per font instance,
// character, scale and quarter-pixel position, so that repeated text is composited from
// masks instead of rasterising outlines each time.
struct GlyphMask {
  cairo_surface_t* mask = nullptr;  // null for glyphs without ink
  int x0 = 0, y0 = 0;               // mask origin relative to the whole-pixel pen position
};
struct GlyphKeyHash {
  size_t operator()(const std::string& k) const { return std::hash<std::string>()(k); }
};
struct GlyphCache {
  std::unordered_map<std::string, GlyphMask, GlyphKeyHash> map;
  // The instances the keys name are kept alive with the masks, so that an address in a key
  // can never be reused by another instance while the entry exists.
  std::unordered_map<const void*, std::shared_ptr<const fontengine::Instance>> instances;
  ~GlyphCache() { Clear(); }
  // Destroys the surfaces before dropping the entries, as the map holds bare pointers. Any
  // GlyphMask reference obtained earlier is invalid afterwards.
  void Clear() {
    for (auto& e : map)
      if (e.second.mask) cairo_surface_destroy(e.second.mask);
    map.clear();
    instances.clear();
  }
};
// One cache serves all threads and has no lock of its own; DrawGlyphMasks holds its mutex around
// every use.
GlyphCache& Cache() {
  static GlyphCache c;
  return c;
}

// Returns the cached mask, rasterising it on the first request. Here k is device pixels per
// instance pixel, and fx and fy are quarter-pixel offsets from 0 to 3. The reference survives
// growth of the map but not a Clear, which a later call may trigger, so it must be used before
// asking for the next glyph.
const GlyphMask& GetGlyphMask(const std::shared_ptr<const fontengine::Instance>& instance, char32_t ch, double k,
                              int fx, int fy, bool aa) {
  const fontengine::Instance* inst = instance.get();
  char key[96];
  int n = snprintf(key, sizeof key, "%p|%u|%.9g|%d|%d|%d", (const void*)inst, (unsigned)ch, k, fx, fy, aa ? 1 : 0);
  std::string ks(key, (size_t)std::clamp(n, 0, (int)sizeof key - 1));
  GlyphCache& c = Cache();
  auto it = c.map.find(ks);
  if (it != c.map.end()) return it->second;
  // The cache is emptied as a whole once it has passed 8192 entries. This has to happen before the
  // instance is registered below, or Clear would drop the reference that keeps the new key's
  // address in use.
  if (c.map.size() > 8192) c.Clear();
  c.instances.emplace(inst, instance);
  GlyphMask gm;
  const fontengine::GlyphMetrics& m = inst->glyph(ch);
  // Glyphs without ink are cached too, with a null mask, so they aren't examined again.
  if (m.hasInk) {
    // Ink metrics count upwards from the baseline while cairo's y grows downwards, hence the
    // negated top and bottom. Two spare pixels on each side leave room for antialiased edges.
    double ox = fx / 4.0, oy = fy / 4.0;
    int x0 = (int)std::floor(m.inkLeft * k + ox) - 2, x1 = (int)std::ceil(m.inkRight * k + ox) + 2;
    int y0 = (int)std::floor(-m.inkTop * k + oy) - 2, y1 = (int)std::ceil(-m.inkBottom * k + oy) + 2;
    if (x1 > x0 && y1 > y0 && (x1 - x0) < 4096 && (y1 - y0) < 4096) {
      gm.mask = cairo_image_surface_create(CAIRO_FORMAT_A8, x1 - x0, y1 - y0);
      gm.x0 = x0;
      gm.y0 = y0;
      cairo_t* cr = cairo_create(gm.mask);
      cairo_set_antialias(cr, aa ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
      // Moves the glyph origin to its place within the mask, fractional offset included. It must
      // come before the scale because the offset is in device pixels.
      cairo_translate(cr, ox - x0, oy - y0);
      cairo_scale(cr, k, k);
      inst->appendPath(cr, ch, 0, 0);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr);
      cairo_destroy(cr);
      cairo_surface_flush(gm.mask);
    }
  }
  return c.map.emplace(std::move(ks), gm).first->second;
}

// Draws the laid-out glyphs through cached masks when the device transform is an upright
// uniform scale; false when it is not (then outlines are filled instead).
bool DrawGlyphMasks(cairo_t* cr, const TextLayout& lay, bool aa) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // Masks are upright and scaled equally both ways, so a rotated, sheared, mirrored or stretched
  // transform is refused before anything is drawn.
  if (m.xy != 0 || m.yx != 0 || m.xx <= 0 || m.xx != m.yy) return false;
  double k = lay.scale * m.xx;
  static std::mutex lock;
  // The lock covers the whole loop, since a Clear on another thread would destroy a mask while it
  // is being painted.
  std::lock_guard<std::mutex> guard(lock);
  cairo_save(cr);
  // Pen positions are converted to device pixels by hand below, so the transform must not apply
  // again. The brush doesn't shift, because cairo ties a source to the transform in force when it
  // was set, and the clip stays as well.
  cairo_identity_matrix(cr);
  for (const LaidLine& ln : lay.lines) {
    for (const LaidGlyph& g : ln.glyphs) {
      if (g.ch == ' ' || g.ch == '\t' || g.ch == 0x3000) continue;
      double dx = m.xx * (ln.x + g.x) + m.x0, dy = m.yy * ln.baseline + m.y0;
      double ix = std::floor(dx), iy = std::floor(dy);
      // Rounds the fraction to the nearest quarter: 10.3 gives pixel 10 with fx 1. For 10.9 the
      // result is 4 quarters, which carries over to pixel 11 with fx 0, so the offset stays within
      // 0 to 3.
      int fx = (int)std::floor((dx - ix) * 4 + 0.5), fy = (int)std::floor((dy - iy) * 4 + 0.5);
      if (fx == 4) { fx = 0; ix += 1; }
      if (fy == 4) { fy = 0; iy += 1; }
      const GlyphMask& gm = GetGlyphMask(lay.inst, g.ch, k, fx, fy, aa);
      if (gm.mask) cairo_mask_surface(cr, gm.mask, ix + gm.x0, iy + gm.y0);
    }
  }
  cairo_restore(cr);
  return true;
}
}  // namespace

// ---- Graphics text -------------------------------------------------------------------------------------
namespace {
// The em of a font in world units of the graphics and device pixels per world unit (the
// world transform's scale is left out so that measuring does not depend on it).
void FontScale(const GraphicsData& g, const Font& font, double& emWorld, double& pxPerWorld) {
  // A 12 point font at 96 dpi is 16 pixels; with a page factor of 2 that is an em of 8 world
  // units. A world-unit font already has its size in those units.
  double pf = g.PageFactorY();
  if (font.GetUnit() == UnitWorld) emWorld = font.GetSize();
  else emWorld = font.EmPixels(g.DpiY()) / pf;
  pxPerWorld = pf;
}

// Lays the text out in the font as the graphics draws it: FontFamilyNotFound for a font
// without a face, InvalidParameter when the text cannot be laid out.
Status LayoutWithFont(const GraphicsData& g, const WCHAR* text, INT length, const Font& font, const RectF& layout,
                      const StringFormat* format, TextLayout& lay) {
  if (!font.IsAvailable()) return FontFamilyNotFound;
  double em, ppw;
  FontScale(g, font, em, ppw);
  if (!LayoutText(text, length, font.Family(), font.GetStyle(), em, ppw, layout, format, lay)) return InvalidParameter;
  return Ok;
}
}  // namespace

Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin, const Brush* brush) {
  // The zero-sized rectangle makes the origin an anchor: no wrapping, no height limit and no
  // clipping.
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, brush);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                            const StringFormat* format, const Brush* brush) {
  return DrawString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, brush);
}
Status Graphics::DrawString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                            const StringFormat* format, const Brush* brush) {
  if (!text || !font || !brush) return Set(InvalidParameter);
  TextLayout lay;
  // Layout comes before any drawing, so a text that can't be laid out leaves the surface
  // untouched.
  if (Status st = LayoutWithFont(*d_, text, length, *font, layout, format, lay); st != Ok) return Set(st);
  // The observer is told of the text in device coordinates, before the session opens. A mirrored
  // transform can swap the corners, so they are put in order again with min and fabs.
  if (d_->observer) {
    cairo_matrix_t m;
    d_->DeviceMatrix(m);
    double x0 = lay.box.X, y0 = lay.box.Y, x1 = lay.box.X + lay.box.Width, y1 = lay.box.Y + lay.box.Height;
    cairo_matrix_transform_point(&m, &x0, &y0);
    cairo_matrix_transform_point(&m, &x1, &y1);
    // A negative length is resolved here so that the observer gets a real count.
    const INT n = length < 0 ? INT(std::char_traits<WCHAR>::length(text)) : length;
    d_->observer->OnDrawString(
        text, n,
        RectF(REAL(std::min(x0, x1)), REAL(std::min(y0, y1)), REAL(std::fabs(x1 - x0)), REAL(std::fabs(y1 - y0))));
  }
  Session s;
  // Once this succeeds, EndSession must run; later failures are therefore carried in st to the end
  // instead of returning early.
  Status st = BeginSession(*d_, s);
  if (st != Ok) return Set(st);
  cairo_t* cr = s.cr;
  SetDeviceSpace(*d_, cr, false);
  int flags = format ? format->GetFormatFlags() : 0;
  // Clipping needs a rectangle with both sides positive, so text drawn at a point or with one open
  // side isn't cut.
  if (layout.Width > 0 && layout.Height > 0 && !(flags & StringFormatFlagsNoClip)) {
    cairo_rectangle(cr, layout.X, layout.Y, layout.Width, layout.Height);
    cairo_clip(cr);
  }
  TextRenderingHint h = d_->textHint;
  cairo_set_antialias(cr, (h == TextRenderingHintSingleBitPerPixel || h == TextRenderingHintSingleBitPerPixelGridFit)
                              ? CAIRO_ANTIALIAS_NONE
                              : CAIRO_ANTIALIAS_GRAY);
  bool aa = !(h == TextRenderingHintSingleBitPerPixel || h == TextRenderingHintSingleBitPerPixelGridFit);
  st = SetBrushSource(*d_, cr, brush);
  if (st == Ok) {
    // Only AppendTextPath draws underlines, strikeouts and hotkey bars, so text with any of them
    // is filled as outlines, on vector pages as well.
    bool decorated = lay.underline || lay.strikeout;
    for (const auto& ln : lay.lines) decorated = decorated || ln.underlineIndex >= 0;
    // Pages that keep text as text (printing) get the glyphs as text.
    const bool vector = s.dc && static_cast<gdi::DcRecord*>(s.dc)->vector;
    if (vector && !decorated) {
      std::vector<gdi::VectorTextGlyph> glyphs;
      for (const LaidLine& ln : lay.lines)
        for (const LaidGlyph& g : ln.glyphs) glyphs.push_back({ln.x + g.x, ln.baseline, g.ch});
      gdi::VectorShowGlyphs(cr, lay.inst, glyphs, lay.scale);
    } else if (decorated || vector || !DrawGlyphMasks(cr, lay, aa)) {
      // Also reached when DrawGlyphMasks refuses the transform; it does so before painting, so
      // nothing is drawn twice.
      cairo_new_path(cr);
      AppendTextPath(cr, lay);
      // With the even-odd rule, places covered twice, such as an underline crossing a descender,
      // could be left empty.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(cr);
    }
  }
  EndSession(*d_, s);
  return Set(st);
}

Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), nullptr, bounds);
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const PointF& origin,
                               const StringFormat* format, RectF* bounds) const {
  return MeasureString(text, length, font, RectF(origin.X, origin.Y, 0, 0), format, bounds);
}
// Uses the same LayoutWithFont step as DrawString, so equal arguments give the box that drawing
// uses. The outputs are written only on success, and fitted and lines may be null.
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const RectF& layout,
                               const StringFormat* format, RectF* bounds, INT* fitted, INT* lines) const {
  if (!text || !font || !bounds) return Set(InvalidParameter);
  TextLayout lay;
  if (Status st = LayoutWithFont(*d_, text, length, *font, layout, format, lay); st != Ok) return Set(st);
  *bounds = lay.box;
  if (fitted) *fitted = lay.codepoints;
  if (lines) *lines = (INT)lay.lines.size();
  return Ok;
}
Status Graphics::MeasureString(const WCHAR* text, INT length, const Font* font, const SizeF& layout,
                               const StringFormat* format, SizeF* size, INT* fitted, INT* lines) const {
  if (!size) return Set(InvalidParameter);
  RectF r;
  // The layout starts at the origin because the result keeps just the width and height.
  Status s = MeasureString(text, length, font, RectF(0, 0, layout.Width, layout.Height), format, &r, fitted, lines);
  if (s == Ok) *size = SizeF(r.Width, r.Height);
  return s;
}

// ---- Glyph outlines into paths ---------------------------------------------------------------------
namespace {
// Lays the text out, lets cairo collect the outlines in a scratch context and translates them into
// GraphicsPath points. Decoration bars are included, as they are part of the same path.
Status AddStringImpl(GraphicsPath* path, const WCHAR* text, INT length, const FontFamily* family, INT style,
                     REAL emSize, const RectF& layout, const StringFormat* format) {
  if (!text || !family || !(emSize > 0)) return InvalidParameter;
  if (!family->IsAvailable()) return FontFamilyNotFound;
  TextLayout lay;
  // Outlines are made at a size giving smooth curves, then scaled to the em.
  double ppu = std::max(1.0, 64.0 / emSize);
  // For an em of 10 the factor is 64 / 10 = 6.4, giving a 64 pixel instance; ems of 64 and more
  // use a factor of 1. The layout still comes out in the caller's units.
  if (!LayoutText(text, length, *family, style, emSize, ppu, layout, format, lay)) return InvalidParameter;
  cairo_t* cr = ScratchContext();
  AppendTextPath(cr, lay);
  cairo_path_t* cp = cairo_copy_path(cr);
  GraphicsPath add(FillModeWinding);
  std::vector<PointF> pts;
  std::vector<BYTE> types;
  // Each cairo element is a header followed by its points, and header.length counts both, so
  // points start at d[1] and the step lands on the next header.
  for (int i = 0; i < cp->num_data; i += cp->data[i].header.length) {
    cairo_path_data_t* d = &cp->data[i];
    switch (d->header.type) {
      case CAIRO_PATH_MOVE_TO:
        pts.push_back(PointF(REAL(d[1].point.x), REAL(d[1].point.y)));
        types.push_back(PathPointTypeStart);
        break;
      case CAIRO_PATH_LINE_TO:
        pts.push_back(PointF(REAL(d[1].point.x), REAL(d[1].point.y)));
        types.push_back(PathPointTypeLine);
        break;
      case CAIRO_PATH_CURVE_TO:
        // A curve stores its two control points and its end point; the start is the point already
        // in the list.
        for (int k = 1; k <= 3; ++k) {
          pts.push_back(PointF(REAL(d[k].point.x), REAL(d[k].point.y)));
          types.push_back(PathPointTypeBezier);
        }
        break;
      case CAIRO_PATH_CLOSE_PATH:
        // GDI+ has no separate close element, so closing is a flag on the last point of the
        // figure.
        if (!types.empty()) types.back() |= PathPointTypeCloseSubpath;
        break;
    }
  }
  // Drop the lone start points cairo leaves after closes.
  std::vector<PointF> p2;
  std::vector<BYTE> t2;
  for (size_t i = 0; i < pts.size(); ++i) {
    // A start point is dropped when nothing follows it or another start does, since it would be a
    // figure of a single point.
    bool lone = (types[i] & PathPointTypePathTypeMask) == PathPointTypeStart &&
                (i + 1 == pts.size() || (types[i + 1] & PathPointTypePathTypeMask) == PathPointTypeStart);
    if (!lone) { p2.push_back(pts[i]); t2.push_back(types[i]); }
  }
  // Destroyed here because the points have been copied out and cp isn't read again.
  cairo_path_destroy(cp);
  cairo_destroy(cr);
  if (!p2.empty()) {
    GraphicsPath glyphs(p2.data(), t2.data(), (INT)p2.size(), FillModeWinding);
    // Starting a new figure before and after keeps the glyphs from being joined to what the path
    // already holds or to what is added later.
    path->StartFigure();
    path->AddPath(&glyphs, FALSE);
    path->StartFigure();
  }
  return Ok;
}
}  // namespace

Status GraphicsPath::AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const PointF& origin, const StringFormat* format) {
  // The zero-sized rectangle turns off wrapping and lets the format align the text around the
  // origin, as DrawString does at a point.
  return Set(AddStringImpl(this, text, length, family, style, emSize, RectF(origin.X, origin.Y, 0, 0), format));
}
Status GraphicsPath::AddString(const WCHAR* text, INT length, const FontFamily* family, INT style, REAL emSize,
                               const RectF& layout, const StringFormat* format) {
  return Set(AddStringImpl(this, text, length, family, style, emSize, layout, format));
}

}  // namespace Gdiplus
