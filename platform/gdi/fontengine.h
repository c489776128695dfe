// Font engine of the graphics layer: turns a LOGFONTA into a font instance made from the
// installed Debian fonts (through the alias table, fontconfig and FreeType) and answers
// everything the text functions need: cell metrics in whole device pixels, per-character
// advances and ABC widths, and glyph outlines for drawing and for GetGlyphOutline.
//
// Determinism: advances are the unhinted design advances scaled to the integer pixel em
// and rounded to the nearest pixel, one rounding per character; outlines are unhinted.
// Measuring and drawing use the very same numbers, so text drawn with TextOut advances by
// exactly what GetTextExtentPoint32A reported, and the results depend only on the font
// files (that is, on the Debian release), never on the hinting engine or the renderer.
//
// Screen text: at the small sizes of interface and body text on screen an unhinted outline
// is grey and soft, so screen DCs draw each glyph from its screen form instead (screenGlyph):
// the face's embedded bitmap of that size where the face has one, else its hinted outline.
// The screen form only changes the pixels inside a glyph's cell; the pen still steps by the
// advances above, so measuring equals drawing on every device.
//
// Sizes here are device pixels: the caller converts the LOGFONT height of the DC's logical
// units before resolving (the text functions do this).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/types.h"

typedef struct _cairo cairo_t;

namespace fontengine {

// Cell metrics of an instance as GDI reports them (TEXTMETRICA fields, device pixels).
struct Metrics {
  int em = 0;              // pixels per em (the character height)
  int height = 0;          // ascent + descent
  int ascent = 0;
  int descent = 0;
  int internalLeading = 0; // height - em
  int externalLeading = 0;
  int aveCharWidth = 0;
  int maxCharWidth = 0;
  int weight = 400;
  int overhang = 0;
  BYTE italic = 0, underlined = 0, struckOut = 0;
  BYTE pitchAndFamily = 0; // TMPF_* bits | family
  BYTE charSet = 0;
  BYTE firstChar = 0, lastChar = 0, defaultChar = 0, breakChar = 0;
  // Decoration lines: offsets below (underline) or above (strike-out) the baseline and the
  // line thickness, in pixels.
  int underlinePos = 0, underlineSize = 1, strikeoutPos = 0, strikeoutSize = 1;
};

// One character of a string as the font sees it.
struct TextChar {
  UINT code;     // byte value, or lead * 256 + trail for a double-byte character
  int bytes;     // 1 or 2
  char32_t uni;  // Unicode scalar it shows (0xFFFF for "no glyph": the replacement box)
};

// Outline in device pixels (y up, origin at the reference point on the baseline); each
// contour is a list of points with FreeType tags (on-curve, conic or cubic control).
struct Outline {
  struct Point {
    double x, y;
    char tag;  // 'o' on curve, 'q' quadratic control, 'c' cubic control
  };
  std::vector<std::vector<Point>> contours;
};

// A glyph as drawn on screen at small sizes: 8-bit coverage, rows of `width` bytes, pixel
// (0, 0) at (left, top) from the pen's whole-pixel point on the baseline (y down).
struct ScreenGlyph {
  int left = 0, top = 0;
  int width = 0, height = 0;
  std::vector<uint8_t> data;
};

// Ems (pixels) at which screen DCs draw glyphs from their screen form.
constexpr int kScreenMinEm = 11;
constexpr int kScreenMaxEm = 16;
// Below kScreenMinEm, down to this em, the Latin letters of a Chinese face (the pinyin over a
// character is set at three fifths of its size) still get a screen form, black and white:
// smoothed, their thin strokes would fade into grey.
constexpr int kSmallLatinMinEm = 6;

struct GlyphMetrics {
  int advance = 0;              // whole pixels, what measuring and drawing step by
  double inkLeft = 0, inkRight = 0, inkTop = 0, inkBottom = 0;  // y up; all 0 without ink
  bool hasInk = false;
  int abcA = 0, abcB = 0, abcC = 0;  // whole-pixel ABC widths, A + B + C == advance
};

class Instance {
 public:
  virtual ~Instance() = default;
  const Metrics& metrics() const { return m_metrics; }
  // The face name GetTextFaceA reports (the requested name, GBK, as GDI keeps it).
  const std::string& faceName() const { return m_faceName; }
  // Family actually used for the glyphs (for diagnostics and tests).
  virtual std::string realFamily() const = 0;
  // True for a symbol-charset face: every byte is one character, mapped through the
  // face's code table.
  virtual bool isSymbolMapped() const = 0;
  // Splits GBK (or symbol-charset) bytes into characters.
  virtual std::vector<TextChar> split(const char* text, int count) const = 0;
  // The character for a code (ABC widths, GetGlyphOutline): a double-byte code when
  // code > 0xFF.
  virtual TextChar charFromCode(UINT code) const = 0;
  virtual const GlyphMetrics& glyph(char32_t uni) const = 0;
  // Outline of the glyph as drawn (scaled, emboldened, slanted), reference point at 0,0.
  virtual Outline outline(char32_t uni) const = 0;
  // Adds the glyph's outline to the cairo path, origin at (x, y) in the context's current
  // user space, y down (the glyph's baseline at y).
  virtual void appendPath(cairo_t* cr, char32_t uni, double x, double y) const = 0;
  // The glyph's screen form (see the top of this file); null when it is drawn from its
  // outline on screen too: sizes outside kScreenMinEm..kScreenMaxEm, stretched or synthetic
  // italic instances, symbol faces and the replacement box.
  virtual const ScreenGlyph* screenGlyph(char32_t uni) const { (void)uni; return nullptr; }
  // The face a character's glyph comes from, for devices that embed fonts and keep text as
  // text (PDF): the FreeType face (an FT_Face that lives as long as the process, kept for such
  // devices: whatever size and turn they set on it, the screen forms never see), the glyph's
  // index in it and the styling made up for a face without it. False for glyphs drawn without
  // a face (the replacement box, window-control symbols, control codes).
  struct FaceGlyph {
    void* ftFace = nullptr;
    unsigned index = 0;
    bool embolden = false;  // thickened, as the outline is
    double shear = 0;       // slant of a made-up italic (x per unit of height)
    double xScale = 1;      // width of a LOGFONT with its own width
  };
  virtual bool faceGlyph(char32_t uni, FaceGlyph& out) const {
    (void)uni;
    (void)out;
    return false;
  }
  // How many faces of the font's chain (its own families, then the fallback families) it has
  // taken up so far: its first face at once, each further one only when a character the faces
  // before it lack asks for it (for tests).
  virtual int facesInUse() const { return 0; }
  // Width of a string: the sum of the advances.
  int measure(const char* text, int count) const;
  // A number no other instance of this process has, before or after: caches of drawn glyphs
  // key on it (an address could be reused by a later instance).
  uint64_t serial() const { return m_serial; }

 protected:
  Instance();
  Metrics m_metrics;
  std::string m_faceName;

 private:
  uint64_t m_serial;
};

// Walks an outline as path segments (conic runs expanded as FreeType does: two controls in
// a row imply the on-curve point midway).
struct PathSink {
  virtual ~PathSink() = default;
  virtual void moveTo(double x, double y) = 0;
  virtual void lineTo(double x, double y) = 0;
  virtual void quadTo(double cx, double cy, double x, double y) = 0;
  virtual void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) = 0;
  virtual void closePath() = 0;
};
void Decompose(const Outline& outline, PathSink& sink);

// Resolves a LOGFONTA whose height and width are already in device pixels; dpiY gives the
// size of a height of 0 (the default size). The result is cached and shared.
std::shared_ptr<const Instance> Resolve(const LOGFONTA& lf, int dpiY = 96);

// ---- Alias table (fontalias.cpp) -----------------------------------------------------------
enum class FaceKind { Normal, Symbol, Marlett };
struct Alias {
  const char* name;          // the face name the system uses, UTF-8
  const char* families[3];   // installed families in order of preference (fontconfig names)
  FaceKind kind;
  int symbolTable;           // index of the code table for symbol faces
  double cellAscent;         // cell ascent and descent as fractions of the em, 0 = the font's
  double cellDescent;
  BYTE charSet;              // the character set the face reports (enumeration, metrics)
  BYTE pitchAndFamily;       // LOGFONT pitch-and-family of the face (enumeration)
  // Family whose own bold face draws bold requests (instead of emboldening the first
  // family's regular face); null when the families' own bold (or emboldening) is used.
  const char* boldFamily = nullptr;
  // External leading as a fraction of the em, for faces with a fixed cell (0: none).
  double lineGap = 0;
};
// The alias of a face name given in GBK (case-insensitive for ASCII); null when unknown.
const Alias* FindAlias(const char* gbkFace);
// The alias used for unknown names (the default CJK face).
const Alias& DefaultAlias();
// All aliases, for enumeration.
const std::vector<Alias>& AllAliases();

// ---- Symbol code tables (symbolmap.cpp) ------------------------------------------------------
enum SymbolTable {
  kSymbolAdobe = 0,     // "Symbol", "Euclid Symbol"
  kSymbolEuclidExtra,   // "Euclid Extra"
  kSymbolMTExtra,       // "MT Extra"
  kSymbolFraktur,       // "Euclid Fraktur"
  kSymbolMathOne,       // "Euclid Math One"
  kSymbolMathTwo,       // "Euclid Math Two"
  kSymbolQuorlen,       // "Quorlen Extra"
  kSymbolTableCount
};
// Unicode scalar a byte shows in a symbol face; kNoGlyph for codes the face does not define.
constexpr char32_t kNoGlyph = 0xFFFF;
char32_t SymbolToUnicode(int table, BYTE code);

// ---- Conversions -------------------------------------------------------------------------
// GBK bytes to UTF-32 characters, splitting as the text functions do (a lead byte followed by
// a trail byte is one character; a lone lead byte at the end stays one byte).
std::vector<TextChar> SplitGbk(const char* text, int count);
// GBK face names converted to UTF-8 for comparison with the alias table and fontconfig.
std::string GbkToUtf8Name(const char* gbk);
std::string Utf8ToGbkName(const std::string& utf8);

// Installed family names (fontconfig), UTF-8, sorted and unique.
std::vector<std::string> InstalledFamilies();
// The same families, each with whether its regular face has a fixed pitch, read from
// fontconfig's cache without opening a face: every glyph equally wide (fontconfig's mono or
// character-cell spacing) is what FreeType calls a fixed width.
struct InstalledFamily {
  std::string name;
  bool fixedPitch = false;
};
std::vector<InstalledFamily> InstalledFamilyPitches();

}  // namespace fontengine
