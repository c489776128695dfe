// Code tables of the symbol-charset faces. Documents and formula templates store single
// bytes in faces such as "Symbol" or "MT Extra"; we draw them with a Unicode font of wide
// math coverage, so every byte is mapped to the Unicode character it shows in that face.
// Codes a face does not define map to kNoGlyph, which the font engine draws as a hollow box
// so that a missing symbol is visible rather than silently absent.
#include "platform/gdi/fontengine.h"

namespace fontengine {
namespace {

// The Symbol encoding (Greek letters, operators, arrows and bracket pieces) for 0x20-0xFF.
// 0 marks an undefined code.
const char32_t kAdobeSymbol[224] = {
    // 0x20
    0x0020, 0x0021, 0x2200, 0x0023, 0x2203, 0x0025, 0x0026, 0x220B,
    0x0028, 0x0029, 0x2217, 0x002B, 0x002C, 0x2212, 0x002E, 0x002F,
    // 0x30
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037,
    0x0038, 0x0039, 0x003A, 0x003B, 0x003C, 0x003D, 0x003E, 0x003F,
    // 0x40
    0x2245, 0x0391, 0x0392, 0x03A7, 0x0394, 0x0395, 0x03A6, 0x0393,
    0x0397, 0x0399, 0x03D1, 0x039A, 0x039B, 0x039C, 0x039D, 0x039F,
    // 0x50
    0x03A0, 0x0398, 0x03A1, 0x03A3, 0x03A4, 0x03A5, 0x03C2, 0x03A9,
    0x039E, 0x03A8, 0x0396, 0x005B, 0x2234, 0x005D, 0x22A5, 0x005F,
    // 0x60
    0x203E, 0x03B1, 0x03B2, 0x03C7, 0x03B4, 0x03B5, 0x03C6, 0x03B3,
    0x03B7, 0x03B9, 0x03D5, 0x03BA, 0x03BB, 0x03BC, 0x03BD, 0x03BF,
    // 0x70
    0x03C0, 0x03B8, 0x03C1, 0x03C3, 0x03C4, 0x03C5, 0x03D6, 0x03C9,
    0x03BE, 0x03C8, 0x03B6, 0x007B, 0x007C, 0x007D, 0x223C, 0,
    // 0x80
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0x90
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    // 0xA0
    0x20AC, 0x03D2, 0x2032, 0x2264, 0x2044, 0x221E, 0x0192, 0x2663,
    0x2666, 0x2665, 0x2660, 0x2194, 0x2190, 0x2191, 0x2192, 0x2193,
    // 0xB0
    0x00B0, 0x00B1, 0x2033, 0x2265, 0x00D7, 0x221D, 0x2202, 0x2022,
    0x00F7, 0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5,
    // 0xC0
    0x2135, 0x2111, 0x211C, 0x2118, 0x2297, 0x2295, 0x2205, 0x2229,
    0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
    // 0xD0
    0x2220, 0x2207, 0x00AE, 0x00A9, 0x2122, 0x220F, 0x221A, 0x22C5,
    0x00AC, 0x2227, 0x2228, 0x21D4, 0x21D0, 0x21D1, 0x21D2, 0x21D3,
    // 0xE0
    0x25CA, 0x27E8, 0x00AE, 0x00A9, 0x2122, 0x2211, 0x239B, 0x239C,
    0x239D, 0x23A1, 0x23A2, 0x23A3, 0x23A7, 0x23A8, 0x23A9, 0x23AA,
    // 0xF0
    0, 0x27E9, 0x222B, 0x2320, 0x23AE, 0x2321, 0x239E, 0x239F,
    0x23A0, 0x23A4, 0x23A5, 0x23A6, 0x23AB, 0x23AC, 0x23AD, 0,
};

// Letters of a mathematical alphabet: capitals from `upper`, small letters from `lower`
// (0 = none), with the letters that Unicode encodes in the Letterlike Symbols block.
struct Alphabet {
  char32_t upper, lower;
  const char* holes;          // letters taken from `holeChars` instead
  const char32_t* holeChars;
};
const char32_t kFrakturHoles[] = {0x212D, 0x210C, 0x2111, 0x211C, 0x2128};       // C H I R Z
const char32_t kScriptHoles[] = {0x212C, 0x2130, 0x2131, 0x210B, 0x2110, 0x2112, 0x2133,
                                 0x211B, 0x212F, 0x210A, 0x2134};                // B E F H I L M R e g o
const char32_t kDoubleHoles[] = {0x2102, 0x210D, 0x2115, 0x2119, 0x211A, 0x211D, 0x2124};  // C H N P Q R Z
const Alphabet kFraktur = {0x1D504, 0x1D51E, "CHIRZ", kFrakturHoles};
const Alphabet kScript = {0x1D49C, 0x1D4B6, "BEFHILMRego", kScriptHoles};
const Alphabet kDouble = {0x1D538, 0x1D552, "CHNPQRZ", kDoubleHoles};

char32_t FromAlphabet(const Alphabet& a, BYTE code) {
  bool upper = code >= 'A' && code <= 'Z';
  bool lower = code >= 'a' && code <= 'z';
  if (!upper && !lower) return 0;
  for (int i = 0; a.holes[i]; ++i)
    if ((BYTE)a.holes[i] == code) return a.holeChars[i];
  if (upper) return a.upper + (code - 'A');
  return a.lower ? a.lower + (code - 'a') : 0;
}

// Plain ASCII punctuation and digits that the math faces keep at their ASCII places.
char32_t AsciiKept(BYTE code) {
  if (code == 0x20) return 0x20;
  if (code >= '0' && code <= '9') return code;
  if (code > 0x20 && code < 0x7F && !((code >= 'A' && code <= 'Z') || (code >= 'a' && code <= 'z')))
    return code;
  return 0;
}

char32_t EuclidExtra(BYTE code) {
  switch (code) {
    case 0x20: return 0x20;
    case 0x3D: return 0x3D;    // equals sign of the relation palette
    case 0xA1: return 0x226A;  // much less than
    case 0xA2: return 0x226B;  // much greater than
    case 0xA3: return 0x2250;  // approaches the limit
    case 0xA4: return 0x2213;  // minus-or-plus
    case 0xA5: return 0x2218;  // ring operator
    case 0xA6: return 0x2195;  // up down arrow
    case 0xA7: return 0x27F6;  // long rightwards arrow
    case 0xA8: return 0x21CC;  // rightwards harpoon over leftwards harpoon
    case 0xA9: return 0x21BC;  // leftwards harpoon with barb upwards
    case 0xAA: return 0x21C0;  // rightwards harpoon with barb upwards
    case 'C': return 0x2210;  // n-ary coproduct: the big "mixed product" sign of formulas
    case 'I': return 0x22C2;  // n-ary intersection
    case 'U': return 0x22C3;  // n-ary union
    case 'L': return 0x22EF;  // midline ellipsis
    case 'M': return 0x22EE;  // vertical ellipsis
    case 'N': return 0x22F1;  // down-right diagonal ellipsis
    case 'O': return 0x22F0;  // up-right diagonal ellipsis
    default: return 0;
  }
}

char32_t MTExtra(BYTE code) {
  switch (code) {
    case 0x20: return 0x20;
    case 'I': return 0x22C2;  // n-ary intersection (the big "intersection" operator)
    case 'U': return 0x22C3;  // n-ary union
    case 'C': return 0x2210;  // n-ary coproduct
    case 'L': return 0x22EF;  // midline ellipsis
    case 'M': return 0x22EE;  // vertical ellipsis
    case 'N': return 0x22F1;  // down-right diagonal ellipsis
    case 'O': return 0x22F0;  // up-right diagonal ellipsis
    case 'l': return 0x2113;  // script small l
    case 'h': return 0x210F;  // h bar
    default: return 0;
  }
}

// "Quorlen Extra", the system's own face: the integral signs of the formula templates.
char32_t Quorlen(BYTE code) {
  switch (code) {
    case 0x20: return 0x20;
    case 0x24: return 0x222B;  // integral
    case 0xC0: return 0x222C;  // double integral
    case 0xC1: return 0x222D;  // triple integral
    case 0xBC: return 0x222E;  // contour integral
    case 0xBD: return 0x222F;  // surface integral
    case 0xBE: return 0x2230;  // volume integral
    default: return 0;
  }
}

}  // namespace

char32_t SymbolToUnicode(int table, BYTE code) {
  char32_t u = 0;
  switch (table) {
    case kSymbolAdobe:
      u = code >= 0x20 ? kAdobeSymbol[code - 0x20] : 0;
      break;
    case kSymbolEuclidExtra:
      u = EuclidExtra(code);
      break;
    case kSymbolMTExtra:
      u = MTExtra(code);
      break;
    case kSymbolFraktur:
      u = FromAlphabet(kFraktur, code);
      if (!u) u = AsciiKept(code);
      break;
    case kSymbolMathOne:
      // Calligraphic capitals; the face has no small letters.
      u = (code >= 'A' && code <= 'Z') ? FromAlphabet(kScript, code) : AsciiKept(code);
      break;
    case kSymbolMathTwo:
      u = FromAlphabet(kDouble, code);
      if (!u) u = AsciiKept(code);
      break;
    case kSymbolQuorlen:
      u = Quorlen(code);
      break;
    default:
      break;
  }
  return u ? u : kNoGlyph;
}

}  // namespace fontengine
