// Font engine: face resolution through the alias table and fontconfig, FreeType faces,
// per-instance glyph cache (advances, ABC widths, outlines). See fontengine.h for the
// rounding rules that keep measuring deterministic.
#include "platform/gdi/fontengine.h"

#include "platform/core/gbk.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <unordered_map>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_BBOX_H
#include FT_TRUETYPE_TABLES_H
#include FT_BITMAP_H

namespace fontengine {
namespace {

std::recursive_mutex g_fontMutex;

// Largest em we build (pixels); larger requests are clamped so that absurd heights from a
// damaged document cannot overflow the 26.6 arithmetic or exhaust memory.
constexpr int kMaxEm = 8192;
// Slant of synthetic italics (tan 12 degrees, the usual oblique).
constexpr double kObliqueSlant = 0.2126;

FT_Library Lib() {
  static FT_Library lib = [] {
    FT_Library l = nullptr;
    FT_Init_FreeType(&l);
    return l;
  }();
  return lib;
}

// ---- GBK conversion ----------------------------------------------------------------------
// The character of a GBK double-byte code (lead 0x81-0xFE, trail 0x40-0xFE), taken from the
// code tables of the conversions; 0 for a pair that is no character or one beyond the BMP.
char32_t DbcsCharacter(BYTE lead, BYTE trail) {
  const char32_t u = GbkPairCharacter(lead, trail);
  return u < 0x10000 ? u : 0;
}

bool IsTrail(BYTE b) { return b >= 0x40 && b <= 0xFE && b != 0x7F; }

// ---- Faces -------------------------------------------------------------------------------
// `ft` is the engine's own: only the engine sets its size and loads its glyphs (under the font
// lock). Text shown as text on a vector surface goes through `vectorFt`, a second face of the
// same file opened when first asked for: the drawing library sets the size and the turn of
// the glyphs it shows on the face it is given and leaves them there, which would otherwise
// change the screen forms built later (a turned page made every later screen glyph turned,
// and the face's bitmap sizes unused).
struct Face {
  FT_Face ft = nullptr;
  FT_Face vectorFt = nullptr;
  std::string path;
  int index = 0;
  std::string family;
  int upem = 1000;
  int winAscent = 0, winDescent = 0;
  int hheaAscent = 0, hheaDescent = 0, lineGap = 0;
  int avgWidth = 0, maxAdvance = 0;
  int underlinePos = 0, underlineThick = 0, strikePos = 0, strikeSize = 0;
};

Face* OpenFace(const std::string& path, int index) {
  static std::map<std::string, std::unique_ptr<Face>> faces;
  std::string key = path + "#" + std::to_string(index);
  auto it = faces.find(key);
  if (it != faces.end()) return it->second.get();
  FT_Face ft = nullptr;
  Face* result = nullptr;
  if (FT_New_Face(Lib(), path.c_str(), index, &ft) == 0 && FT_IS_SCALABLE(ft)) {
    auto f = std::make_unique<Face>();
    f->ft = ft;
    f->path = path;
    f->index = index;
    f->family = ft->family_name ? ft->family_name : "";
    f->upem = ft->units_per_EM ? ft->units_per_EM : 1000;
    f->hheaAscent = ft->ascender;
    f->hheaDescent = ft->descender;
    f->lineGap = std::max(0, ft->height - (ft->ascender - ft->descender));
    f->maxAdvance = ft->max_advance_width;
    f->underlinePos = ft->underline_position;
    f->underlineThick = ft->underline_thickness;
    TT_OS2* os2 = (TT_OS2*)FT_Get_Sfnt_Table(ft, FT_SFNT_OS2);
    if (os2 && os2->version != 0xFFFF && os2->usWinAscent + os2->usWinDescent > 0) {
      f->winAscent = os2->usWinAscent;
      f->winDescent = os2->usWinDescent;
      f->avgWidth = os2->xAvgCharWidth;
      f->strikePos = os2->yStrikeoutPosition;
      f->strikeSize = os2->yStrikeoutSize;
    } else {
      f->winAscent = ft->ascender;
      f->winDescent = -ft->descender;
    }
    result = f.get();
    faces[key] = std::move(f);
  } else {
    if (ft) FT_Done_Face(ft);
    faces[key] = nullptr;
  }
  return result;
}

// The face handed to vector text (see Face); null when the file cannot be opened again.
FT_Face VectorFace(Face& face) {
  if (!face.vectorFt) {
    FT_Face ft = nullptr;
    if (FT_New_Face(Lib(), face.path.c_str(), face.index, &ft) == 0)
      face.vectorFt = ft;
    else if (ft)
      FT_Done_Face(ft);
  }
  return face.vectorFt;
}

bool EqualFaceNoCase(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return false;
  }
  return *a == *b;
}

struct FaceChoice {
  Face* face = nullptr;
  bool synthBold = false;
  bool synthItalic = false;
};

// Our own fontconfig configuration: the system font folders and caches only, without the
// desktop's or the user's matching rules, so that what a face name resolves to (and thus
// every metric) depends on the installed fonts alone. TAVERIX_FONTCONFIG names a configuration
// file to read instead: the tests see only the fonts the project installs, whatever else the
// machine has.
FcConfig* Config() {
  static FcConfig* config = [] {
    FcConfig* c = FcConfigCreate();
    static const char kXml[] =
        "<?xml version=\"1.0\"?><fontconfig>"
        "<dir>/usr/share/fonts</dir><dir>/usr/local/share/fonts</dir>"
        "<cachedir>/var/cache/fontconfig</cachedir><cachedir prefix=\"xdg\">fontconfig</cachedir>"
        "</fontconfig>";
    const char* file = getenv("TAVERIX_FONTCONFIG");
    if (file && *file)
      FcConfigParseAndLoad(c, (const FcChar8*)file, FcTrue);
    else
      FcConfigParseAndLoadFromMemory(c, (const FcChar8*)kXml, FcTrue);
    FcConfigBuildFonts(c);
    return c;
  }();
  return config;
}

// The installed face of a family with the wanted style; face null when the family is not
// installed. A family without a bold or italic face gets its regular face, marked for
// synthetic emboldening or slanting.
FaceChoice LookupFamily(const std::string& family, bool bold, bool italic) {
  static std::map<std::string, FaceChoice> cache;
  std::string key = family + (bold ? "|b" : "|r") + (italic ? "i" : "u");
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  FaceChoice choice;
  FcPattern* pat = FcPatternCreate();
  FcPatternAddString(pat, FC_FAMILY, (const FcChar8*)family.c_str());
  FcPatternAddInteger(pat, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pat, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcConfigSubstitute(Config(), pat, FcMatchPattern);
  FcDefaultSubstitute(pat);
  FcResult res;
  FcPattern* match = FcFontMatch(Config(), pat, &res);
  if (match) {
    bool sameFamily = false;
    FcChar8* fam = nullptr;
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &fam) == FcResultMatch; ++i)
      if (EqualFaceNoCase((const char*)fam, family.c_str())) sameFamily = true;
    FcChar8* file = nullptr;
    int index = 0, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
    FcPatternGetInteger(match, FC_SLANT, 0, &slant);
    if (sameFamily && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
      choice.face = OpenFace((const char*)file, index);
      // The face's own style decides what has to be synthesised.
      bool faceBold = weight >= FC_WEIGHT_DEMIBOLD, faceItalic = slant != FC_SLANT_ROMAN;
      if (choice.face) {
        faceBold = faceBold && (choice.face->ft->style_flags & FT_STYLE_FLAG_BOLD);
        faceItalic = faceItalic && (choice.face->ft->style_flags & FT_STYLE_FLAG_ITALIC);
      }
      choice.synthBold = bold && !faceBold;
      choice.synthItalic = italic && !faceItalic;
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pat);
  cache[key] = choice;
  return choice;
}

// Faces tried for characters the chosen face lacks (as GDI's font linking would).
const char* const kFallbackFamilies[] = {"AR PL UMing CN", "DejaVu Sans", "STIXGeneral",
                                         "STIX Math", "Noto Sans CJK SC"};

struct EngineGlyph {
  GlyphMetrics m;
  Outline outline;
};

int RoundInt(double v) { return (int)std::floor(v + 0.5); }

class FontInstance : public Instance {
 public:
  // `nameKnown`: the requested name is a face we have (an alias or an installed family);
  // otherwise the face reports the name of the face it fell back to, as GDI's mapper does.
  FontInstance(const LOGFONTA& lf, const Alias& alias, int dpiY, bool nameKnown) : m_alias(alias) {
    m_faceName.assign(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
    if (m_faceName.empty() || !nameKnown) m_faceName = Utf8ToGbkName(alias.name);
    m_bold = lf.lfWeight >= 600;
    m_italic = lf.lfItalic != 0;
    m_mono = lf.lfQuality == 3;  // NONANTIALIASED_QUALITY

    if (m_bold && alias.boldFamily) {
      FaceChoice c = LookupFamily(alias.boldFamily, true, m_italic);
      if (c.face && !c.synthBold) m_families.push_back(alias.boldFamily);
    }
    for (const char* f : alias.families)
      if (f) m_families.push_back(f);
    if (alias.kind == FaceKind::Marlett) m_families.push_back("Liberation Sans");
    for (const char* f : kFallbackFamilies) m_families.push_back(f);
    const FaceChoice* first = ChainAt(0);
    const Face* primary = first ? first->face : nullptr;

    // Cell of the face as fractions of the em.
    double ascFrac = 0.86, descFrac = 0.14;
    if (alias.cellAscent > 0 || alias.cellDescent > 0) {
      ascFrac = alias.cellAscent;
      descFrac = alias.cellDescent;
    } else if (primary) {
      ascFrac = (double)primary->winAscent / primary->upem;
      descFrac = (double)primary->winDescent / primary->upem;
    }
    double cellFrac = std::max(0.05, ascFrac + descFrac);

    // Size: negative = em height, positive = cell height, 0 = default (12 px at 96 DPI).
    int64_t h = lf.lfHeight;
    int em, ascent, descent;
    if (h > 0) {
      int64_t cell = std::min<int64_t>(h, (int64_t)(kMaxEm * cellFrac));
      em = std::max(1, RoundInt(cell / cellFrac));
      ascent = RoundInt(cell * ascFrac / cellFrac);
      descent = (int)cell - ascent;
    } else {
      int64_t e = h < 0 ? -h : (int64_t)std::max(1, MulDiv(12, dpiY > 0 ? dpiY : 96, 96));
      em = (int)std::clamp<int64_t>(e, 1, kMaxEm);
      ascent = RoundInt(em * ascFrac);
      descent = RoundInt(em * descFrac);
    }
    m_em = em;
    // Synthetic bold widens every stroke and advance by about a fifteenth of the em: one
    // pixel at the usual screen sizes (12 to 22 pixels), in proportion above, so that text
    // measured for a finer device (a printed page) keeps the widths it has on screen.
    m_boldExtra = std::max(1, RoundInt(em / 15.0));
    m_screen = alias.kind == FaceKind::Normal && em >= kSmallLatinMinEm && em <= kScreenMaxEm;

    double naturalAvg = primary && primary->avgWidth > 0 ? (double)primary->avgWidth * em / primary->upem
                                                          : em / 2.0;
    if (alias.kind == FaceKind::Marlett) naturalAvg = em;
    m_xScale = 1.0;
    if (lf.lfWidth != 0 && naturalAvg > 0) {
      double w = std::fabs((double)lf.lfWidth);
      m_xScale = std::clamp(w / naturalAvg, 0.01, 100.0);
    }
    if (m_xScale != 1.0) m_screen = false;

    Metrics& m = m_metrics;
    m.em = em;
    m.ascent = ascent;
    m.descent = descent;
    m.height = ascent + descent;
    m.internalLeading = m.height - em;
    m.externalLeading = 0;
    if (alias.lineGap > 0) m.externalLeading = RoundInt(em * alias.lineGap);
    if (primary && alias.cellAscent == 0 && alias.cellDescent == 0) {
      int extra = primary->lineGap - ((primary->winAscent + primary->winDescent) -
                                      (primary->hheaAscent - primary->hheaDescent));
      m.externalLeading = std::max(0, RoundInt((double)extra * em / primary->upem));
    }
    bool anySynthBold = m_bold && (primary ? first->synthBold : true);
    if (alias.kind == FaceKind::Marlett) {
      m.aveCharWidth = std::max(1, RoundInt(em * m_xScale));
      m.maxCharWidth = m.aveCharWidth;
    } else {
      m.aveCharWidth = std::max(1, RoundInt(naturalAvg * m_xScale));
      m.maxCharWidth = primary ? RoundInt((double)primary->maxAdvance * em * m_xScale / primary->upem) : em;
      if (anySynthBold) m.maxCharWidth += m_boldExtra;
      m.maxCharWidth = std::max(m.maxCharWidth, m.aveCharWidth);
    }
    m.weight = lf.lfWeight > 0 ? std::min<LONG>(lf.lfWeight, 1000) : 400;
    m.italic = m_italic ? 255 : 0;
    m.underlined = lf.lfUnderline ? 255 : 0;
    m.struckOut = lf.lfStrikeOut ? 255 : 0;
    bool fixed = (alias.pitchAndFamily & 3) == 1;
    m.pitchAndFamily = (BYTE)((alias.pitchAndFamily & 0xF0) | 0x02 /*TMPF_VECTOR*/ | 0x04 /*TMPF_TRUETYPE*/ |
                              (fixed ? 0 : 0x01 /*TMPF_FIXED_PITCH: variable pitch*/));
    if (alias.kind != FaceKind::Normal)
      m.charSet = 2;
    else if (lf.lfCharSet == 1 || lf.lfCharSet == 2)
      m.charSet = alias.charSet;
    else
      m.charSet = lf.lfCharSet;
    m.firstChar = 0x20;
    m.lastChar = 0xFF;
    m.defaultChar = 0x1F;
    m.breakChar = 0x20;
    if (primary) {
      double k = (double)em / primary->upem;
      // FreeType gives the centre of the underline stem; we keep its top.
      m.underlineSize = std::max(1, RoundInt(primary->underlineThick * k));
      m.underlinePos = RoundInt(-primary->underlinePos * k - primary->underlineThick * k / 2);
      m.strikeoutPos = primary->strikePos > 0 ? RoundInt(primary->strikePos * k) : RoundInt(em * 0.3);
      m.strikeoutSize = std::max(1, primary->strikeSize > 0 ? RoundInt(primary->strikeSize * k) : m.underlineSize);
    } else {
      m.underlinePos = std::max(1, em / 10);
      m.underlineSize = std::max(1, em / 16);
      m.strikeoutPos = RoundInt(em * 0.3);
      m.strikeoutSize = m.underlineSize;
    }
    // The underline stays inside the cell (as GDI draws it), below the baseline when there
    // is room: a line below the cell would be painted over by the next line's background.
    m.underlinePos = std::clamp(m.underlinePos, std::min(1, std::max(0, m.descent - m.underlineSize)),
                                std::max(0, m.descent - m.underlineSize));
  }

  std::string realFamily() const override {
    if (m_alias.kind == FaceKind::Marlett) return "Marlett";
    const FaceChoice* first = ChainAt(0);
    return first ? first->face->family : std::string();
  }
  bool isSymbolMapped() const override { return m_alias.kind != FaceKind::Normal; }

  // The same choice of face as Build makes. Kept by character: a printed page asks it of every
  // glyph it shows, and walking the chain asks each face of it in turn.
  bool faceGlyph(char32_t uni, FaceGlyph& out) const override {
    if (m_alias.kind == FaceKind::Marlett || uni < 0x20 || uni == 0x7F || uni == kNoGlyph) return false;
    std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
    auto it = m_faceGlyphs.find(uni);
    if (it == m_faceGlyphs.end()) {
      FaceGlyph found;
      FT_UInt gi = 0;
      if (const FaceChoice* c = FaceFor(uni, gi)) {
        found.ftFace = VectorFace(*c->face);
        found.index = gi;
        found.embolden = m_bold && c->synthBold;
        found.shear = m_italic && c->synthItalic ? kObliqueSlant : 0;
        found.xScale = m_xScale;
      }
      it = m_faceGlyphs.emplace(uni, found).first;
    }
    if (!it->second.ftFace) return false;
    out = it->second;
    return true;
  }

  std::vector<TextChar> split(const char* text, int count) const override {
    if (!text) return {};
    if (count < 0) count = (int)strlen(text);
    if (!isSymbolMapped()) return SplitGbk(text, count);
    std::vector<TextChar> out;
    out.reserve(count);
    for (int i = 0; i < count; ++i) out.push_back(charFromCode((BYTE)text[i]));
    return out;
  }

  TextChar charFromCode(UINT code) const override {
    if (m_alias.kind == FaceKind::Symbol) {
      BYTE b = (BYTE)(code & 0xFF);
      return {b, 1, SymbolToUnicode(m_alias.symbolTable, b)};
    }
    if (m_alias.kind == FaceKind::Marlett) {
      BYTE b = (BYTE)(code & 0xFF);
      return {b, 1, (char32_t)(0xF000 + b)};
    }
    if (code > 0xFF) {
      BYTE lead = (BYTE)(code >> 8), trail = (BYTE)code;
      char32_t u = (code <= 0xFFFF && lead >= 0x81 && IsTrail(trail)) ? DbcsCharacter(lead, trail) : 0;
      return {code, 2, u ? u : kNoGlyph};
    }
    // One byte, as SplitGbk reads it alone (without building its list: measuring asks this of
    // every character).
    const BYTE b = (BYTE)code;
    return {b, 1, b < 0x80 ? (char32_t)b : (b == 0x80 ? (char32_t)0x20AC : kNoGlyph)};
  }

  const GlyphMetrics& glyph(char32_t uni) const override { return Get(uni).m; }
  Outline outline(char32_t uni) const override { return Get(uni).outline; }

  void appendPath(cairo_t* cr, char32_t uni, double x, double y) const override {
    struct CairoSink : PathSink {
      cairo_t* cr;
      double ox, oy;
      double cx = 0, cy = 0;
      void moveTo(double px, double py) override { cairo_move_to(cr, ox + px, oy - py); cx = px; cy = py; }
      void lineTo(double px, double py) override { cairo_line_to(cr, ox + px, oy - py); cx = px; cy = py; }
      void quadTo(double qx, double qy, double px, double py) override {
        double c1x = cx + 2.0 / 3.0 * (qx - cx), c1y = cy + 2.0 / 3.0 * (qy - cy);
        double c2x = px + 2.0 / 3.0 * (qx - px), c2y = py + 2.0 / 3.0 * (qy - py);
        cairo_curve_to(cr, ox + c1x, oy - c1y, ox + c2x, oy - c2y, ox + px, oy - py);
        cx = px;
        cy = py;
      }
      void cubicTo(double ax, double ay, double bx, double by, double px, double py) override {
        cairo_curve_to(cr, ox + ax, oy - ay, ox + bx, oy - by, ox + px, oy - py);
        cx = px;
        cy = py;
      }
      void closePath() override { cairo_close_path(cr); }
    } sink;
    sink.cr = cr;
    sink.ox = x;
    sink.oy = y;
    Decompose(Get(uni).outline, sink);
  }

  bool monochrome() const { return m_mono; }

  int facesInUse() const override {
    std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
    return (int)m_chain.size();
  }

  const ScreenGlyph* screenGlyph(char32_t uni) const override {
    if (!m_screen || uni < 0x20 || uni == 0x7F || uni == kNoGlyph) return nullptr;
    std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
    auto it = m_screenGlyphs.find(uni);
    if (it == m_screenGlyphs.end()) it = m_screenGlyphs.emplace(uni, BuildScreen(uni)).first;
    return it->second.get();
  }

 private:
  // The face of the chain that draws a character (as Build picks it), with its glyph index.
  const FaceChoice* FaceFor(char32_t uni, FT_UInt& gi) const {
    for (size_t i = 0; const FaceChoice* c = ChainAt(i); ++i) {
      gi = FT_Get_Char_Index(c->face->ft, uni);
      if (gi) return c;
    }
    return nullptr;
  }

  // The chain's face at `i` (null past its end). The faces are opened in the chain's order as
  // far as a character asks: most text finds every character in the first face or two, and
  // opening a face (the large Chinese ones most of all) costs more than building many glyphs.
  // A deque: what an earlier call returned stays where it is while the chain grows.
  const FaceChoice* ChainAt(size_t i) const {
    std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
    while (m_chain.size() <= i && m_nextFamily < m_families.size()) {
      FaceChoice c = LookupFamily(m_families[m_nextFamily++], m_bold, m_italic);
      if (!c.face) continue;
      bool dup = false;
      for (const FaceChoice& e : m_chain) dup = dup || e.face == c.face;
      if (!dup) m_chain.push_back(c);
    }
    return i < m_chain.size() ? &m_chain[i] : nullptr;
  }

  // The screen form of a glyph: the embedded bitmap of the face at this em when it has one
  // for the glyph, else the outline hinted at this em. Latin faces are hinted fully by their
  // own instructions and drawn black and white (every stem a whole number of black pixels);
  // Chinese faces without bitmaps are fitted to the pixel grid in both directions by the
  // automatic hinter and keep their grey edges (black and white would break their dense
  // strokes apart); below the usual screen sizes only their Latin letters have a screen form,
  // hinted black and white as a Latin face's. Synthetic bold widens it by the
  // same whole pixels the advance grows by, so it stays sharp. The bitmap is centred in the
  // glyph's cell when the face's own bitmap advance differs from the advance we step by.
  std::unique_ptr<ScreenGlyph> BuildScreen(char32_t uni) const {
    FT_UInt gi = 0;
    const FaceChoice* c = FaceFor(uni, gi);
    if (!c || (m_italic && c->synthItalic)) return nullptr;
    const EngineGlyph& design = Get(uni);
    if (!design.m.hasInk) return nullptr;
    FT_Face f = c->face->ft;
    const bool latinFace = !FT_Get_Char_Index(f, 0x4E2D);  // no Chinese
    // Below the usual screen sizes only the Latin letters of a Chinese face have a screen form.
    const bool small = m_em < kScreenMinEm;
    if (small && (latinFace || uni >= 0x2E80)) return nullptr;
    int strike = -1;
    for (int i = 0; i < f->num_fixed_sizes; ++i)
      if ((f->available_sizes[i].y_ppem + 32) / 64 == m_em && (f->available_sizes[i].x_ppem + 32) / 64 == m_em)
        strike = i;
    FT_GlyphSlot slot = f->glyph;
    bool loaded = false;
    if (strike >= 0 && FT_Select_Size(f, strike) == 0 && FT_Load_Glyph(f, gi, FT_LOAD_DEFAULT) == 0 &&
        slot->format == FT_GLYPH_FORMAT_BITMAP)
      loaded = true;
    if (!loaded) {
      if (FT_Set_Pixel_Sizes(f, 0, m_em) != 0) return nullptr;
      bool hard = m_mono || latinFace || small;
      int target = hard ? FT_LOAD_TARGET_MONO : FT_LOAD_TARGET_NORMAL | FT_LOAD_FORCE_AUTOHINT;
      if (FT_Load_Glyph(f, gi, FT_LOAD_NO_BITMAP | target) != 0 || slot->format != FT_GLYPH_FORMAT_OUTLINE ||
          FT_Render_Glyph(slot, hard ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL) != 0)
        return nullptr;
    }
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_MONO && bm.pixel_mode != FT_PIXEL_MODE_GRAY) return nullptr;
    int extra = m_bold && c->synthBold ? m_boldExtra : 0;
    auto g = std::make_unique<ScreenGlyph>();
    g->width = (int)bm.width + (bm.width ? extra : 0);
    g->height = (int)bm.rows;
    g->top = -slot->bitmap_top;
    g->left = slot->bitmap_left;
    int ownAdvance = (int)((slot->advance.x + 32) >> 6) + extra;
    if (loaded && ownAdvance != design.m.advance) g->left += (design.m.advance - ownAdvance) / 2;
    g->data.assign((size_t)g->width * g->height, 0);
    int maxGray = bm.pixel_mode == FT_PIXEL_MODE_GRAY ? std::max(1, (int)bm.num_grays - 1) : 1;
    for (int y = 0; y < g->height; ++y) {
      const unsigned char* row = bm.buffer + (ptrdiff_t)y * bm.pitch;
      uint8_t* out = g->data.data() + (size_t)y * g->width;
      for (int x = 0; x < (int)bm.width; ++x) {
        int v = bm.pixel_mode == FT_PIXEL_MODE_MONO ? ((row[x >> 3] >> (7 - (x & 7))) & 1) : row[x];
        uint8_t a = (uint8_t)(v * 255 / maxGray);
        // Emboldening: each pixel also covers the `extra` pixels to its right.
        for (int k = 0; k <= extra; ++k) out[x + k] = std::max(out[x + k], a);
      }
    }
    return g;
  }

  const EngineGlyph& Get(char32_t uni) const {
    std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
    auto it = m_glyphs.find(uni);
    if (it != m_glyphs.end()) return it->second;
    EngineGlyph g = Build(uni);
    return m_glyphs.emplace(uni, std::move(g)).first->second;
  }

  static void FinishMetrics(EngineGlyph& g) {
    GlyphMetrics& m = g.m;
    bool any = false;
    double l = 0, r = 0, t = 0, b = 0;
    for (const auto& c : g.outline.contours)
      for (const auto& p : c) {
        if (!any) {
          l = r = p.x;
          t = b = p.y;
          any = true;
        }
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        b = std::min(b, p.y);
        t = std::max(t, p.y);
      }
    if (!m.hasInk) {
      m.hasInk = any;
      m.inkLeft = l;
      m.inkRight = r;
      m.inkTop = t;
      m.inkBottom = b;
    }
    if (m.hasInk) {
      m.abcA = (int)std::floor(m.inkLeft + 1e-9);
      m.abcB = std::max(1, (int)std::ceil(m.inkRight - 1e-9) - m.abcA);
      m.abcC = m.advance - m.abcA - m.abcB;
    } else {
      m.abcA = 0;
      m.abcB = 0;
      m.abcC = m.advance;
    }
  }

  static void AddPolygon(EngineGlyph& g, std::initializer_list<std::pair<double, double>> pts) {
    std::vector<Outline::Point> c;
    for (auto& p : pts) c.push_back({p.first, p.second, 'o'});
    g.outline.contours.push_back(std::move(c));
  }

  // Hollow box shown for characters no installed face has and for undefined symbol codes.
  EngineGlyph BuildBox() const {
    EngineGlyph g;
    g.m.advance = std::max(2, RoundInt((m_em / 2.0) * m_xScale));
    double x0 = std::max(0.5, g.m.advance * 0.12), x1 = g.m.advance - x0;
    double y0 = 0, y1 = std::max(2.0, m_metrics.ascent * 0.8);
    double w = std::max(1.0, m_em / 14.0);
    if (x1 - x0 <= 2 * w) w = (x1 - x0) / 3;
    AddPolygon(g, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
    AddPolygon(g, {{x0 + w, y0 + w}, {x0 + w, y1 - w}, {x1 - w, y1 - w}, {x1 - w, y0 + w}});
    FinishMetrics(g);
    return g;
  }

  EngineGlyph Build(char32_t uni) const {
    if (m_alias.kind == FaceKind::Marlett) return BuildMarlett((BYTE)(uni - 0xF000));
    EngineGlyph g;
    if (uni < 0x20 || uni == 0x7F) {  // control codes: no ink, no width
      FinishMetrics(g);
      return g;
    }
    if (uni != kNoGlyph)
      for (size_t i = 0; const FaceChoice* c = ChainAt(i); ++i) {
        FT_UInt gi = FT_Get_Char_Index(c->face->ft, uni);
        if (gi && BuildFromFace(*c, gi, g)) return g;
      }
    return BuildBox();
  }

  bool BuildFromFace(const FaceChoice& c, FT_UInt gi, EngineGlyph& g) const {
    FT_Face f = c.face->ft;
    if (FT_Load_Glyph(f, gi, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM))
      return false;
    FT_GlyphSlot slot = f->glyph;
    if (slot->format != FT_GLYPH_FORMAT_OUTLINE) return false;
    double k = (double)m_em / c.face->upem;
    bool sb = m_bold && c.synthBold;
    bool si = m_italic && c.synthItalic;
    g.m.advance = RoundInt(slot->advance.x * k * m_xScale) + (sb ? m_boldExtra : 0);
    FT_Outline& src = slot->outline;
    if (src.n_points > 0 && src.n_contours > 0) {
      FT_Outline o;
      if (FT_Outline_New(Lib(), src.n_points, src.n_contours, &o)) return false;
      FT_Outline_Copy(&src, &o);
      FT_Matrix scale = {(FT_Fixed)std::llround(k * m_xScale * 64 * 65536), 0, 0,
                         (FT_Fixed)std::llround(k * 64 * 65536)};
      FT_Outline_Transform(&o, &scale);
      if (sb) {
        FT_Outline_EmboldenXY(&o, m_boldExtra * 64, 0);
      }
      if (si) {
        FT_Matrix shear = {0x10000, (FT_Fixed)std::llround(kObliqueSlant * 65536), 0, 0x10000};
        FT_Outline_Transform(&o, &shear);
      }
      FT_BBox box;
      FT_Outline_Get_BBox(&o, &box);
      g.m.hasInk = true;
      g.m.inkLeft = box.xMin / 64.0;
      g.m.inkRight = box.xMax / 64.0;
      g.m.inkBottom = box.yMin / 64.0;
      g.m.inkTop = box.yMax / 64.0;
      int start = 0;
      for (int ci = 0; ci < o.n_contours; ++ci) {
        int end = o.contours[ci];
        std::vector<Outline::Point> contour;
        for (int i = start; i <= end && i < o.n_points; ++i) {
          int tag = FT_CURVE_TAG(o.tags[i]);
          char t = tag == FT_CURVE_TAG_ON ? 'o' : tag == FT_CURVE_TAG_CONIC ? 'q' : 'c';
          contour.push_back({o.points[i].x / 64.0, o.points[i].y / 64.0, t});
        }
        if (!contour.empty()) g.outline.contours.push_back(std::move(contour));
        start = end + 1;
      }
      FT_Outline_Done(Lib(), &o);
    }
    FinishMetrics(g);
    return true;
  }

  // Window-control symbols of "Marlett", drawn as polygons in a square em cell.
  EngineGlyph BuildMarlett(BYTE code) const {
    EngineGlyph g;
    const double W = std::max(1.0, m_em * m_xScale);
    const double bottom = -m_metrics.descent, top = m_metrics.ascent;
    const double H = std::max(1.0, top - bottom);
    g.m.advance = std::max(1, RoundInt(W));
    auto P = [&](double u, double v) { return std::pair<double, double>(u * W, bottom + v * H); };
    auto rect = [&](double u0, double v0, double u1, double v1) {
      AddPolygon(g, {P(u0, v0), P(u1, v0), P(u1, v1), P(u0, v1)});
    };
    auto hollow = [&](double u0, double v0, double u1, double v1, double t, double topT) {
      AddPolygon(g, {P(u0, v0), P(u1, v0), P(u1, v1), P(u0, v1)});
      AddPolygon(g, {P(u0 + t, v0 + t), P(u0 + t, v1 - topT), P(u1 - t, v1 - topT), P(u1 - t, v0 + t)});
    };
    auto tri = [&](double a, double b, double c, double d, double e, double f) {
      AddPolygon(g, {P(a, b), P(c, d), P(e, f)});
    };
    auto band = [&](double u0, double v0, double u1, double v1, double t) {  // thick segment
      double dx = (u1 - u0) * W, dy = (v1 - v0) * H;
      double len = std::sqrt(dx * dx + dy * dy);
      if (len <= 0) return;
      double nx = -dy / len * t * W / 2 / W, ny = dx / len * t * W / 2 / H;
      AddPolygon(g, {P(u0 + nx, v0 + ny), P(u1 + nx, v1 + ny), P(u1 - nx, v1 - ny), P(u0 - nx, v0 - ny)});
    };
    auto disc = [&](double cu, double cv, double r) {
      std::vector<Outline::Point> c;
      for (int i = 0; i < 32; ++i) {
        double a = i * 2 * M_PI / 32;
        c.push_back({cu * W + r * W * std::cos(a), bottom + cv * H + r * W * std::sin(a), 'o'});
      }
      g.outline.contours.push_back(std::move(c));
    };
    const double t = 0.09;
    switch (code) {
      case '0': rect(0.22, 0.18, 0.70, 0.30); break;                       // minimize
      case '1': hollow(0.18, 0.15, 0.82, 0.85, t * 0.8, t * 2); break;     // maximize
      case '2':                                                             // restore
        hollow(0.34, 0.42, 0.86, 0.88, t * 0.7, t * 1.6);
        hollow(0.14, 0.12, 0.64, 0.60, t * 0.7, t * 1.6);
        break;
      case '3': tri(0.64, 0.20, 0.64, 0.80, 0.34, 0.50); break;            // left
      case '4': tri(0.36, 0.20, 0.66, 0.50, 0.36, 0.80); break;            // right
      case '5': tri(0.20, 0.36, 0.80, 0.36, 0.50, 0.66); break;            // up
      case '6': tri(0.20, 0.64, 0.50, 0.34, 0.80, 0.64); break;            // down
      case '7': tri(0.60, 0.32, 0.60, 0.68, 0.42, 0.50); break;            // small left
      case '8': tri(0.40, 0.32, 0.58, 0.50, 0.40, 0.68); break;            // small right
      case '9': tri(0.32, 0.60, 0.50, 0.42, 0.68, 0.60); break;            // small down
      case 't': tri(0.32, 0.42, 0.68, 0.42, 0.50, 0.60); break;            // small up
      case 'u': tri(0.32, 0.58, 0.50, 0.40, 0.68, 0.58); break;            // small down
      case 'a':                                                             // check mark
      case 'b':
        band(0.22, 0.50, 0.42, 0.28, code == 'b' ? 0.16 : 0.11);
        band(0.40, 0.30, 0.80, 0.74, code == 'b' ? 0.16 : 0.11);
        break;
      case 'h': disc(0.5, 0.5, 0.20); break;                               // bullet
      case 'i': disc(0.5, 0.5, 0.12); break;                               // small bullet
      case 'n': disc(0.5, 0.5, 0.16); break;                               // radio dot
      case 'o':                                                             // size grip
      case 'p':
        for (double d : {0.30, 0.60, 0.90}) band(1.0 - d, 0.02, 0.98, d, code == 'o' ? 0.09 : 0.06);
        break;
      case 'r':                                                             // close
      case 'v':
      case 'x': {
        double w = code == 'r' ? 0.13 : 0.10;
        double a = code == 'r' ? 0.22 : 0.30;
        band(a, a, 1 - a, 1 - a, w);
        band(a, 1 - a, 1 - a, a, w);
        break;
      }
      case 's': {                                                           // help "?"
        band(0.36, 0.70, 0.50, 0.80, 0.10);
        band(0.50, 0.80, 0.64, 0.68, 0.10);
        band(0.64, 0.68, 0.50, 0.50, 0.10);
        band(0.50, 0.52, 0.50, 0.36, 0.10);
        rect(0.45, 0.18, 0.55, 0.28);
        break;
      }
      case 'y': rect(0.30, 0.30, 0.70, 0.70); break;                       // square bullet
      case ' ': break;
      default: return BuildBox();
    }
    FinishMetrics(g);
    return g;
  }

  const Alias& m_alias;
  // The families that draw the characters, in order of preference, and the faces opened of
  // them so far (ChainAt): m_nextFamily is the first family not looked up yet.
  std::vector<const char*> m_families;
  mutable std::deque<FaceChoice> m_chain;
  mutable size_t m_nextFamily = 0;
  int m_em = 12;
  int m_boldExtra = 1;
  double m_xScale = 1.0;
  bool m_bold = false, m_italic = false, m_mono = false;
  bool m_screen = false;  // glyphs have screen forms (see screenGlyph)
  mutable std::unordered_map<char32_t, EngineGlyph> m_glyphs;
  mutable std::unordered_map<char32_t, FaceGlyph> m_faceGlyphs;  // no face: ftFace null
  mutable std::unordered_map<char32_t, std::unique_ptr<ScreenGlyph>> m_screenGlyphs;
};

// Aliases made for installed families that the table does not name (picked from the
// font list, for example); kept for the life of the process.
const Alias* InstalledFamilyAlias(const std::string& utf8) {
  static std::deque<std::pair<std::string, Alias>> made;
  for (auto& e : made)
    if (EqualFaceNoCase(e.first.c_str(), utf8.c_str())) return &e.second;
  FaceChoice c = LookupFamily(utf8, false, false);
  if (!c.face) return nullptr;
  made.emplace_back(utf8, Alias{});
  auto& e = made.back();
  e.second.name = e.first.c_str();
  e.second.families[0] = e.first.c_str();
  e.second.families[1] = e.second.families[2] = nullptr;
  e.second.kind = FaceKind::Normal;
  bool fixed = FT_IS_FIXED_WIDTH(c.face->ft);
  e.second.charSet = FT_Get_Char_Index(c.face->ft, 0x4E2D) ? 134 : 0;
  e.second.pitchAndFamily = fixed ? 0x31 : 0x02;
  return &e.second;
}

}  // namespace

// ---- Public helpers ------------------------------------------------------------------------
std::vector<TextChar> SplitGbk(const char* text, int count) {
  std::vector<TextChar> out;
  if (!text) return out;
  if (count < 0) count = (int)strlen(text);
  out.reserve(count);
  for (int i = 0; i < count;) {
    BYTE b = (BYTE)text[i];
    if (b >= 0x81 && b <= 0xFE && i + 1 < count && IsTrail((BYTE)text[i + 1])) {
      UINT code = b * 256u + (BYTE)text[i + 1];
      char32_t u = DbcsCharacter(b, (BYTE)text[i + 1]);
      out.push_back({code, 2, u ? u : kNoGlyph});
      i += 2;
      continue;
    }
    char32_t u = b < 0x80 ? b : (b == 0x80 ? 0x20AC : kNoGlyph);
    out.push_back({b, 1, u});
    ++i;
  }
  return out;
}

std::string GbkToUtf8Name(const char* gbk) {
  if (!gbk) return std::string();
  bool ascii = true;
  for (const char* p = gbk; *p; ++p) ascii = ascii && (BYTE)*p < 0x80;
  if (ascii) return gbk;
  return GbkToUtf8(std::string_view(gbk));
}

std::string Utf8ToGbkName(const std::string& utf8) {
  bool ascii = true;
  for (char c : utf8) ascii = ascii && (BYTE)c < 0x80;
  if (ascii) return utf8;
  return Utf8ToGbk(std::string_view(utf8));
}

std::vector<std::string> InstalledFamilies() {
  std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
  static std::vector<std::string> names = [] {
    std::vector<std::string> v;
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, (char*)nullptr);
    FcFontSet* fs = FcFontList(Config(), pat, os);
    if (fs) {
      for (int i = 0; i < fs->nfont; ++i) {
        FcChar8* fam = nullptr;
        FcBool outline = FcTrue;
        FcPatternGetBool(fs->fonts[i], FC_OUTLINE, 0, &outline);
        if (outline && FcPatternGetString(fs->fonts[i], FC_FAMILY, 0, &fam) == FcResultMatch)
          v.push_back((const char*)fam);
      }
      FcFontSetDestroy(fs);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
    return v;
  }();
  return names;
}

std::vector<InstalledFamily> InstalledFamilyPitches() {
  std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
  static std::vector<InstalledFamily> families = [] {
    // Per family, the face nearest the regular style (roman, the weight nearest regular), as
    // the face lookup picks it.
    struct Nearest {
      int distance = INT_MAX;
      bool fixed = false;
    };
    std::map<std::string, Nearest> nearest;
    FcPattern* pat = FcPatternCreate();
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_SPACING, FC_WEIGHT, FC_SLANT, (char*)nullptr);
    FcFontSet* fs = FcFontList(Config(), pat, os);
    if (fs) {
      for (int i = 0; i < fs->nfont; ++i) {
        FcChar8* fam = nullptr;
        FcBool outline = FcTrue;
        int spacing = FC_PROPORTIONAL, weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN;
        FcPatternGetBool(fs->fonts[i], FC_OUTLINE, 0, &outline);
        if (!outline || FcPatternGetString(fs->fonts[i], FC_FAMILY, 0, &fam) != FcResultMatch) continue;
        FcPatternGetInteger(fs->fonts[i], FC_SPACING, 0, &spacing);
        FcPatternGetInteger(fs->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(fs->fonts[i], FC_SLANT, 0, &slant);
        const int distance = std::abs(weight - FC_WEIGHT_REGULAR) + (slant == FC_SLANT_ROMAN ? 0 : 1000);
        Nearest& n = nearest[(const char*)fam];
        if (distance < n.distance) n = Nearest{distance, spacing == FC_MONO || spacing == FC_CHARCELL};
      }
      FcFontSetDestroy(fs);
    }
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    std::vector<InstalledFamily> v;
    for (const auto& [name, n] : nearest) v.push_back(InstalledFamily{name, n.fixed});
    return v;
  }();
  return families;
}

void Decompose(const Outline& outline, PathSink& sink) {
  for (const auto& c : outline.contours) {
    size_t n = c.size();
    if (n == 0) continue;
    size_t first = n;
    for (size_t i = 0; i < n; ++i)
      if (c[i].tag == 'o') {
        first = i;
        break;
      }
    if (first == n) {
      // Only conic controls: the on-curve points are the midpoints between them.
      if (c[0].tag != 'q') continue;
      sink.moveTo((c[0].x + c[n - 1].x) / 2, (c[0].y + c[n - 1].y) / 2);
      for (size_t k = 0; k < n; ++k) {
        const auto& q = c[k];
        const auto& nq = c[(k + 1) % n];
        sink.quadTo(q.x, q.y, (q.x + nq.x) / 2, (q.y + nq.y) / 2);
      }
      sink.closePath();
      continue;
    }
    sink.moveTo(c[first].x, c[first].y);
    bool hasCtrl = false;
    double qx = 0, qy = 0;
    std::vector<Outline::Point> cubic;
    for (size_t k = 1; k <= n; ++k) {
      const auto& p = c[(first + k) % n];  // k == n is the start point again (on curve)
      if (p.tag == 'o') {
        if (hasCtrl)
          sink.quadTo(qx, qy, p.x, p.y);
        else if (cubic.size() == 2)
          sink.cubicTo(cubic[0].x, cubic[0].y, cubic[1].x, cubic[1].y, p.x, p.y);
        else if (cubic.size() == 1)
          sink.quadTo(cubic[0].x, cubic[0].y, p.x, p.y);
        else
          sink.lineTo(p.x, p.y);
        hasCtrl = false;
        cubic.clear();
      } else if (p.tag == 'q') {
        if (hasCtrl) sink.quadTo(qx, qy, (qx + p.x) / 2, (qy + p.y) / 2);
        qx = p.x;
        qy = p.y;
        hasCtrl = true;
      } else {
        if (cubic.size() == 2) cubic.erase(cubic.begin());
        cubic.push_back(p);
      }
    }
    sink.closePath();
  }
}

Instance::Instance() {
  static std::atomic<uint64_t> next{1};
  m_serial = next.fetch_add(1, std::memory_order_relaxed);
}

int Instance::measure(const char* text, int count) const {
  int w = 0;
  for (const TextChar& c : split(text, count)) w += glyph(c.uni).advance;
  return w;
}

std::shared_ptr<const Instance> Resolve(const LOGFONTA& lf, int dpiY) {
  std::lock_guard<std::recursive_mutex> lock(g_fontMutex);
  static std::map<std::string, std::shared_ptr<const Instance>> cache;
  std::string face(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
  char key[160];
  snprintf(key, sizeof key, "%d|%d|%d|%d|%d|%d|%d|%d|%d|", (int)lf.lfHeight, (int)lf.lfWidth,
           lf.lfWeight >= 600 ? 1 : 0, (int)(lf.lfWeight > 0 ? std::min<LONG>(lf.lfWeight, 1000) : 400),
           lf.lfItalic ? 1 : 0, (lf.lfUnderline ? 1 : 0) | (lf.lfStrikeOut ? 2 : 0), lf.lfCharSet,
           lf.lfQuality == 3 ? 1 : 0, lf.lfHeight == 0 ? dpiY : 0);
  std::string k = std::string(key) + face;
  auto it = cache.find(k);
  if (it != cache.end()) return it->second;
  const Alias* alias = FindAlias(face.c_str());
  if (!alias && !face.empty()) alias = InstalledFamilyAlias(GbkToUtf8Name(face.c_str()));
  bool known = alias != nullptr;
  if (!alias) alias = &DefaultAlias();
  auto inst = std::make_shared<FontInstance>(lf, *alias, dpiY, known);
  if (cache.size() > 512) cache.clear();
  cache[k] = inst;
  return inst;
}

}  // namespace fontengine
