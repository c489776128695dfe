// The alias table: every face name the system asks for, mapped to installed Debian fonts.
//
// Choices:
// - Song/Kai/Hei faces use CJK fonts whose ASCII glyphs are half an em wide (AR PL UMing,
//   AR PL UKai, WenQuanYi Zen Hei Mono), as in the GB2312 faces the documents were made
//   with, so that mixed Chinese and Latin text keeps its proportions. Their cell is given
//   as 220/256 above and 36/256 below the baseline, the cell of those GB2312 faces, so that
//   line heights (tmHeight = em, no internal leading) match the original layout.
// - Latin faces use the metric-compatible Liberation fonts with their own cells.
// - The interface faces (Tahoma, Segoe UI, MS Sans Serif, MS Shell Dlg, System) all map to
//   one sans face that is sharp at interface sizes: WenQuanYi Zen Hei Sharp, whose embedded
//   bitmaps (12-16 px) give black one-pixel stems for Chinese and Latin alike. It has no
//   bold face; bold interface text takes the real bold of Noto Sans CJK SC, a sans of the
//   same build whose heavy stems stay sharp when hinted. Their cell is that of the classic
//   sans interface face (0.905 em above and 0.212 below the baseline), so controls keep
//   their heights, with an external leading of 0.15 em (2 pixels at 12) that multi-line
//   tool tips, list boxes and edits put between their lines.
// - Symbol-charset faces draw through their code table with STIX (wide math coverage);
//   their cell is that of the common Symbol face (about 1.005 em above and 0.22 below).
// - "Marlett" glyphs (window-control symbols) are drawn by the engine itself.
// - Any other name gets the default CJK face (the Song face).
#include <cstring>

#include "platform/gdi/fontengine.h"

namespace fontengine {
namespace {

constexpr double kGbAsc = 220.0 / 256.0;
constexpr double kGbDesc = 36.0 / 256.0;
constexpr double kSymAsc = 1.005;
constexpr double kSymDesc = 0.22;
constexpr double kUiAsc = 0.905;
constexpr double kUiDesc = 0.212;
const char* const kUiBold = "Noto Sans CJK SC";
constexpr double kUiGap = 0.15;

#define SONG_FAMILIES {"AR PL UMing CN", "Noto Serif CJK SC", "WenQuanYi Zen Hei Mono"}
#define KAI_FAMILIES {"AR PL UKai CN", "AR PL UMing CN", "Noto Serif CJK SC"}
#define HEI_FAMILIES {"WenQuanYi Zen Hei Mono", "Noto Sans Mono CJK SC", "AR PL UMing CN"}
#define UI_FAMILIES {"WenQuanYi Zen Hei Sharp", "Noto Sans CJK SC", "DejaVu Sans"}
#define MATH_FAMILIES {"STIXGeneral", "STIX", "DejaVu Sans"}

const std::vector<Alias>& Table() {
  static const std::vector<Alias> table = {
      // name, families, kind, symbol table, cell ascent, cell descent, charset, pitch&family
      {(const char*)u8"宋体", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"SimSun", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {(const char*)u8"新宋体", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"NSimSun", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {(const char*)u8"楷体_GB2312", KAI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {(const char*)u8"楷体", KAI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"KaiTi_GB2312", KAI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"KaiTi", KAI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {(const char*)u8"黑体", HEI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"SimHei", HEI_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      // FangSong is a Song-like face with calligraphic strokes; the light Song face is the
      // closest installed look.
      {(const char*)u8"仿宋_GB2312", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {(const char*)u8"仿宋", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"FangSong_GB2312", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"FangSong", SONG_FAMILIES, FaceKind::Normal, 0, kGbAsc, kGbDesc, 134, 0x31},
      {"Times New Roman", {"Liberation Serif", "DejaVu Serif", nullptr}, FaceKind::Normal, 0, 0, 0, 0, 0x12},
      {"Arial", {"Liberation Sans", "DejaVu Sans", nullptr}, FaceKind::Normal, 0, 0, 0, 0, 0x22},
      {"Courier New", {"Liberation Mono", "DejaVu Sans Mono", nullptr}, FaceKind::Normal, 0, 0, 0, 0, 0x31},
      {"Tahoma", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      {"Segoe UI", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      {"MS Sans Serif", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      {"MS Shell Dlg", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      {"MS Shell Dlg 2", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      {"System", UI_FAMILIES, FaceKind::Normal, 0, kUiAsc, kUiDesc, 0, 0x22, kUiBold, kUiGap},
      // "Euclid" is a text face (ANSI) in the Computer Modern style; its cell is taken as
      // Times New Roman's so that formula lines keep ordinary heights.
      {"Euclid", {"STIX", "STIXGeneral", "Liberation Serif"}, FaceKind::Normal, 0, 0.891, 0.216, 0, 0x12},
      {"Symbol", MATH_FAMILIES, FaceKind::Symbol, kSymbolAdobe, kSymAsc, kSymDesc, 2, 0x12},
      {"Euclid Symbol", MATH_FAMILIES, FaceKind::Symbol, kSymbolAdobe, kSymAsc, kSymDesc, 2, 0x12},
      {"Euclid Extra", MATH_FAMILIES, FaceKind::Symbol, kSymbolEuclidExtra, kSymAsc, kSymDesc, 2, 0x12},
      {"Euclid Fraktur", MATH_FAMILIES, FaceKind::Symbol, kSymbolFraktur, kSymAsc, kSymDesc, 2, 0x12},
      {"Euclid Math One", MATH_FAMILIES, FaceKind::Symbol, kSymbolMathOne, kSymAsc, kSymDesc, 2, 0x12},
      {"Euclid Math Two", MATH_FAMILIES, FaceKind::Symbol, kSymbolMathTwo, kSymAsc, kSymDesc, 2, 0x12},
      {"MT Extra", MATH_FAMILIES, FaceKind::Symbol, kSymbolMTExtra, kSymAsc, kSymDesc, 2, 0x12},
      {"Quorlen Extra", MATH_FAMILIES, FaceKind::Symbol, kSymbolQuorlen, kSymAsc, kSymDesc, 2, 0x12},
      {"Marlett", {nullptr, nullptr, nullptr}, FaceKind::Marlett, 0, 0.875, 0.125, 2, 0x02},
  };
  return table;
}

bool EqualNoCaseAscii(const char* a, const char* b) {
  for (; *a && *b; ++a, ++b) {
    unsigned char ca = (unsigned char)*a, cb = (unsigned char)*b;
    if (ca >= 'A' && ca <= 'Z') ca += 32;
    if (cb >= 'A' && cb <= 'Z') cb += 32;
    if (ca != cb) return false;
  }
  return *a == *b;
}

}  // namespace

const std::vector<Alias>& AllAliases() { return Table(); }

const Alias* FindAlias(const char* gbkFace) {
  if (!gbkFace || !*gbkFace) return nullptr;
  std::string utf8 = GbkToUtf8Name(gbkFace);
  for (const Alias& a : Table())
    if (EqualNoCaseAscii(a.name, utf8.c_str())) return &a;
  return nullptr;
}

const Alias& DefaultAlias() { return Table()[0]; }

}  // namespace fontengine
