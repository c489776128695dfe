// Numbering records: defaults, copying and equality.
#include "engine/itemdescr.h"

#include <string>
#include <vector>

#include "objects/table/expressionobject.h"

// Holds the numbering records and turns their text templates into visible labels. A template is
// cut at its "#" marks; each piece is parsed into prefix, style, optional level and suffix, and
// the number is then written by FormatNumberByStyle, which falls back to decimal digits outside a
// style's range. The first piece is the record's own number, and the later ones name numbers of
// other levels, which FormatMultiLevelText puts in front of it. Parsing and formatting act on
// records of the number kind, while a symbol record's text is returned as it stands. A static
// initializer also installs FormatNumberByStyle as the formatter of field numbers.
IMPLEMENT_DYNAMIC(CItemDescr, CObject)
IMPLEMENT_DYNAMIC(CContentDescr, CItemDescr)

CItemDescr::CItemDescr()
    : m_nKind(ITEM_KIND_SYMBOL),
      m_strText("※"),
      m_nStart(1),
      m_nAlign(0),
      m_nHangIndent(1),
      m_nLabelLength(0),
      m_nTextIndent(0),
      m_nFont(0),
      m_nPara(0),
      m_nInstance(0) {}

// Copying goes through operator=, so a field missing there would be left unset in every copy.
CItemDescr::CItemDescr(const CItemDescr& other) : CObject() { *this = other; }

// Copies the CItemDescr fields alone; the page-number fields of a CContentDescr are not touched
// here. A new field has to be added here, in IsEqual and in MatchesAny.
CItemDescr& CItemDescr::operator=(const CItemDescr& other) {
  if (this == &other) return *this;
  m_nKind = other.m_nKind;
  m_strText = other.m_strText;
  m_nStart = other.m_nStart;
  m_nAlign = other.m_nAlign;
  m_nHangIndent = other.m_nHangIndent;
  m_nLabelLength = other.m_nLabelLength;
  m_nTextIndent = other.m_nTextIndent;
  m_nFont = other.m_nFont;
  m_nPara = other.m_nPara;
  m_nInstance = other.m_nInstance;
  return *this;
}

// The instance number counts too: two records that would print the same label are unequal when
// their m_nInstance differs.
BOOL CItemDescr::IsEqual(const CItemDescr& other) const {
  return m_nKind == other.m_nKind && m_strText == other.m_strText && m_nStart == other.m_nStart &&
         m_nAlign == other.m_nAlign && m_nHangIndent == other.m_nHangIndent &&
         m_nLabelLength == other.m_nLabelLength && m_nTextIndent == other.m_nTextIndent &&
         m_nFont == other.m_nFont && m_nPara == other.m_nPara && m_nInstance == other.m_nInstance;
}

// True as soon as one field agrees, so it is not the opposite of IsEqual: two records that differ
// in nine fields and share only the font still match. It is false only when every field differs.
BOOL CItemDescr::MatchesAny(const CItemDescr& other) const {
  return m_nKind == other.m_nKind || m_nAlign == other.m_nAlign || m_nLabelLength == other.m_nLabelLength ||
         m_nTextIndent == other.m_nTextIndent || m_nHangIndent == other.m_nHangIndent || m_nFont == other.m_nFont ||
         m_nPara == other.m_nPara || m_strText == other.m_strText || m_nStart == other.m_nStart ||
         m_nInstance == other.m_nInstance;
}

// The numbering part starts with the defaults of the CItemDescr constructor, that is, as a symbol
// record.
CContentDescr::CContentDescr()
    : m_bShowPageNumber(1), m_bAlignPageNumber(0), m_nPageNumberWidth(0), m_nReserved(0), m_nLastPageIndex(0) {}

// ---- Numbering styles ----

namespace {

// Indexed by the value itself, 0 to 19. Entry 0 is empty, so zero has to be spelled by the caller.
const char* const kUnitWords[] = {"",        "one",     "two",       "three",    "four",
                                  "five",    "six",     "seven",     "eight",    "nine",
                                  "ten",     "eleven",  "twelve",    "thirteen", "fourteen",
                                  "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
// Indexed by the tens digit. The first two entries are placeholders, since values below 20 come
// from the unit words.
const char* const kTensWords[] = {"", "", "twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
const char* const kOrdinalUnitWords[] = {"",           "first",       "second",     "third",       "fourth",
                                         "fifth",      "sixth",       "seventh",    "eighth",      "ninth",
                                         "tenth",      "eleventh",    "twelfth",    "thirteenth",  "fourteenth",
                                         "fifteenth",  "sixteenth",   "seventeenth", "eighteenth", "nineteenth"};
// Used for exact tens only: 40 is "fortieth", but 42 joins the cardinal "forty" with "second".
const char* const kOrdinalTensWords[] = {"",          "",          "twentieth", "thirtieth", "fortieth",
                                         "fiftieth",  "sixtieth",  "seventieth", "eightieth", "ninetieth"};

// Ranges of the styles (inclusive); decimal outside them.
struct StyleRange {
  int nMin;
  int nMax;
};
// The position of a row is the style number, so the rows must keep the order of the style
// constants. The limits also protect the formatting code, which indexes strings and computes
// character codes without checks of its own.
const StyleRange kStyleRanges[NUMBER_STYLE_COUNT] = {
    {0, 0x7fffffff}, {1, 10000}, {1, 10000}, {1, 780}, {1, 780}, {0, 99999999}, {0, 99999999},
    {1, 10},         {1, 12},    {1, 10},    {1, 20},  {1, 20},  {0, 0x7fffffff}, {0, 999999},
    {0, 999999},     {0, 0x7fffffff}, {0, 0x7fffffff}};

std::string Capitalized(std::string s, BOOL bCapitalize) {
  if (bCapitalize && !s.empty() && s[0] >= 'a' && s[0] <= 'z') s[0] = (char)(s[0] - 'a' + 'A');
  return s;
}

// Words of c (0 to 99); empty for 0.
std::string EnglishWordsBelowHundred(int c, bool bOrdinal) {
  // A value below 20 is one word. The order of the tests matters: 10 would otherwise reach the
  // tens tables, whose entry 1 is empty.
  if (c < 20) return bOrdinal ? kOrdinalUnitWords[c] : kUnitWords[c];
  if (c % 10 == 0) return bOrdinal ? kOrdinalTensWords[c / 10] : kTensWords[c / 10];
  return std::string(kTensWords[c / 10]) + "-" + (bOrdinal ? kOrdinalUnitWords[c % 10] : kUnitWords[c % 10]);
}

// Spells the last three digits without their sign. 342 gives "three hundred forty-two", or "three
// hundred forty-second" as an ordinal; 300 as an ordinal gives "three hundredth". A multiple of
// 1000 gives an empty string, so callers handle zero and the thousands themselves.
CString EnglishWords(int n, BOOL bCapitalize, bool bOrdinal) {
  n %= 1000;  // before the sign is dropped: -INT_MIN does not exist
  if (n < 0) n = -n;
  const int c = n % 100;
  const int h = n / 100;
  std::string s;
  if (h > 0) {
    s.assign(kUnitWords[h]).append(" hundred");
    if (c > 0)
      s.append(1, ' ').append(EnglishWordsBelowHundred(c, bOrdinal));
    else if (bOrdinal)
      s += "th";
  } else {
    s = EnglishWordsBelowHundred(c, bOrdinal);
  }
  return CString(Capitalized(s, bCapitalize).c_str());
}

// Thousands are repeated M's and the other digits come from tables: 1994 gives M, CM, XC, IV. Zero
// would give an empty string; the style's range keeps it out.
CString RomanNumber(int n) {
  static const char* const kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
  static const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
  static const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
  CString s;
  for (int i = 0; i < n / 1000; ++i) s += 'M';
  s += kHundreds[n / 100 % 10];
  s += kTens[n / 10 % 10];
  s += kUnits[n % 10];
  return s;
}

}  // namespace

// Writes the last four digits without their sign; zero and multiples of 10000 give an empty
// string. Larger numbers are split at 10000 by FormatNumberByStyle, which calls this for each
// half.
CString FormatChineseNumber(int n, BOOL bFinancial) {
  static const char* const kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
  static const char* const kFinancialDigits[] = {"", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
  const char* const* digit = bFinancial ? kFinancialDigits : kDigits;
  const char* ten = bFinancial ? "拾" : "十";
  CString s;
  // The remainder lies within 9999 either side of zero, so the negation below cannot overflow,
  // even for INT_MIN.
  n %= 10000;
  if (n < 0) n = -n;
  if (n >= 1000) {
    s += digit[n / 1000];
    s += bFinancial ? "仟" : "千";
    n %= 1000;
    if (n == 0) return s;
    // A missing hundreds digit is marked by one 零: 1005 gives 一千零五.
    if (n < 100) s += "零";
  }
  if (n >= 100) {
    s += digit[n / 100];
    s += bFinancial ? "佰" : "百";
    n %= 100;
    if (n == 0) return s;
    // After a hundreds digit, 105 needs a 零 (一百零五), and a ten needs its leading one: 115 gives
    // 一百一十五, while a plain 15 is 十五.
    if (n < 10)
      s += "零";
    else if (n < 20)
      s += digit[1];
  }
  if (n >= 20) s += digit[n / 10];
  if (n >= 10) s += ten;
  if (n % 10 > 0) s += digit[n % 10];
  return s;
}

// Works on the last three digits only, so 0 and 1000 both give an empty string.
CString FormatEnglishCardinal(int n, BOOL bCapitalize) { return EnglishWords(n, bCapitalize, false); }

CString FormatEnglishOrdinal(int n, BOOL bCapitalize) { return EnglishWords(n, bCapitalize, true); }

// Page-number fields write their numbers in the numbering styles.
const bool g_bFieldNumbersInstalled = (SetFieldNumberFormatter(&FormatNumberByStyle), true);

// Writes n in the given style. Nothing fails: an unknown style, or a number the style cannot
// express, comes out as plain decimal digits.
CString FormatNumberByStyle(int nStyle, int n) {
  CString s;
  // The style is tested before the table is indexed, so a style number read from a template cannot
  // reach outside kStyleRanges.
  if (nStyle <= NUMBER_STYLE_DECIMAL || nStyle >= NUMBER_STYLE_COUNT || n < kStyleRanges[nStyle].nMin ||
      n > kStyleRanges[nStyle].nMax) {
    s.Format("%d", n);
    return s;
  }
  switch (nStyle) {
    case NUMBER_STYLE_ROMAN_UPPER:
      return RomanNumber(n);
    case NUMBER_STYLE_ROMAN_LOWER: {
      std::string r = RomanNumber(n).str();
      // The shift is valid because RomanNumber yields nothing but the capitals A to Z.
      for (char& c : r) c = (char)(c - 'A' + 'a');
      return CString(r.c_str());
    }
    case NUMBER_STYLE_LETTER_UPPER:
    case NUMBER_STYLE_LETTER_LOWER: {
      // After Z the letter is repeated rather than combined: 26 is Z, 27 is AA, 28 is BB and 53 is
      // AAA.
      const char c = (char)((nStyle == NUMBER_STYLE_LETTER_UPPER ? 'A' : 'a') + (n - 1) % 26);
      return CString(std::string((size_t)((n - 1) / 26 + 1), c).c_str());
    }
    case NUMBER_STYLE_CHINESE:
    case NUMBER_STYLE_CHINESE_FINANCIAL: {
      const BOOL bFinancial = nStyle == NUMBER_STYLE_CHINESE_FINANCIAL;
      // Needed because FormatChineseNumber returns an empty string for zero.
      if (n == 0) return CString("零");
      if (n < 10000) return FormatChineseNumber(n, bFinancial);
      s = FormatChineseNumber(n / 10000, bFinancial);
      s += "万";
      const int r = n % 10000;
      if (r != 0) {
        // A gap after 万 is marked by 零: 10500 gives 一万零五百, while 12000 gives 一万二千. An empty lower
        // half adds nothing.
        if (r < 1000) s += "零";
        s += FormatChineseNumber(r, bFinancial);
      }
      return s;
    }
    case NUMBER_STYLE_STEM:
    case NUMBER_STYLE_BRANCH: {
      // Each name is one double-byte character.
      const char* names = nStyle == NUMBER_STYLE_STEM ? "甲乙丙丁戊己庚辛壬癸" : "子丑寅卯辰巳午未申酉戌亥";
      // Cuts two bytes per name, so 3 takes bytes 4 and 5, which is 丙. This needs the literal in a
      // double-byte encoding; in UTF-8 the cut would split characters.
      return CString(std::string(names + 2 * (n - 1), 2).c_str());
    }
    case NUMBER_STYLE_CIRCLED:
    case NUMBER_STYLE_PARENTHESIZED:
    case NUMBER_STYLE_FULL_STOP: {
      const int nFirst = nStyle == NUMBER_STYLE_CIRCLED ? 0xD9 : nStyle == NUMBER_STYLE_PARENTHESIZED ? 0xC5 : 0xB1;
      // Builds one double-byte character: the lead byte is fixed and the trail byte counts up from
      // the style's first one. Circled 10 gets 0xD9 + 9 = 0xE2.
      const char pair[3] = {(char)0xA2, (char)(nFirst + n - 1), 0};
      return CString(pair);
    }
    case NUMBER_STYLE_ORDINAL_SUFFIX: {
      const char* suffix = "th";
      // 11, 12 and 13 keep "th" in every hundred: 111 gives 111th, but 121 gives 121st.
      if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1) suffix = "st";
        else if (n % 10 == 2) suffix = "nd";
        else if (n % 10 == 3) suffix = "rd";
      }
      s.Format("%d%s", n, suffix);
      return s;
    }
    case NUMBER_STYLE_ENGLISH_CARDINAL:
    case NUMBER_STYLE_ENGLISH_ORDINAL: {
      const bool bOrdinal = nStyle == NUMBER_STYLE_ENGLISH_ORDINAL;
      if (n == 0) return CString(bOrdinal ? "Zeroth" : "Zero");
      if (n < 1000) return bOrdinal ? FormatEnglishOrdinal(n, TRUE) : FormatEnglishCardinal(n, TRUE);
      // The thousands are always cardinal and carry the capital; only the last word becomes
      // ordinal. 21000 gives "Twenty-one thousandth" and 1001 gives "One thousand first".
      s = FormatEnglishCardinal(n / 1000, TRUE);
      s += " thousand";
      const int r = n % 1000;
      if (r != 0) {
        s += ' ';
        s += bOrdinal ? FormatEnglishOrdinal(r, FALSE) : FormatEnglishCardinal(r, FALSE);
      } else if (bOrdinal) {
        s += "th";
      }
      return s;
    }
    case NUMBER_STYLE_TWO_DIGITS:
      // The precision is a minimum: 5 becomes 05, and 123 stays 123.
      s.Format("%.2d", n);
      return s;
    case NUMBER_STYLE_THREE_DIGITS:
      s.Format("%.3d", n);
      return s;
    default:
      s.Format("%d", n);
      return s;
  }
}

// ---- Templates ----

namespace {

// One part of a template: the own part, or a "#" part (without its "#").
struct TemplatePart {
  std::string strPrefix;
  std::string strSuffix;
  // Stays 0 when the part has no field, so bField is what tells a missing field from style 0.
  int nStyle = 0;
  int nLevel = 0;
  bool bField = false;  // a "%S%" field was found
  bool bLevel = false;  // the field named a level (".L")
};

// Reads a decimal number (with an optional '-' when bSigned) at s[i], kept within a range
// that cannot overflow.
int ReadNumber(const std::string& s, size_t& i, bool bSigned) {
  bool bNegative = false;
  if (bSigned && i < s.size() && s[i] == '-') {
    bNegative = true;
    ++i;
  }
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
    // Further digits are consumed but dropped once n has seven, so 12345678 reads as 1234567 and
    // the parser still ends up behind the whole number.
    if (n < 1000000) n = n * 10 + (s[i] - '0');
    ++i;
  }
  return bNegative ? -n : n;
}

// "%%" becomes "%"; a single "%" stays as it is.
std::string Undoubled(const std::string& s) {
  std::string r;
  for (size_t i = 0; i < s.size(); ++i) {
    r += s[i];
    if (s[i] == '%' && i + 1 < s.size() && s[i + 1] == '%') ++i;
  }
  return r;
}

// Parses prefix, "%S%" or "%S.L%", then suffix. "No.%1.-1%:" gives prefix "No.", style 1, level -1
// and suffix ":". Without a single "%" the whole text is the prefix.
TemplatePart ParsePart(const std::string& s) {
  TemplatePart part;
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] == '%') {
      if (i + 1 < s.size() && s[i + 1] == '%') {
        part.strPrefix += '%';
        i += 2;
        continue;
      }
      break;
    }
    part.strPrefix += s[i++];
  }
  if (i >= s.size()) return part;
  part.bField = true;
  ++i;
  part.nStyle = ReadNumber(s, i, false);
  if (i < s.size() && s[i] == '.') {
    ++i;
    part.bLevel = true;
    part.nLevel = ReadNumber(s, i, true);
  }
  // Anything between the number and the closing "%" is skipped. Without a closing "%" the field
  // still counts and the suffix stays empty.
  const size_t nClose = s.find('%', i);
  if (nClose != std::string::npos) part.strSuffix = Undoubled(s.substr(nClose + 1));
  return part;
}

// The template cut at its "#" marks: the own part first.
std::vector<std::string> SplitTemplate(const std::string& s) {
  std::vector<std::string> parts;
  size_t nStart = 0;
  for (;;) {
    const size_t nHash = s.find('#', nStart);
    parts.push_back(s.substr(nStart, nHash == std::string::npos ? std::string::npos : nHash - nStart));
    if (nHash == std::string::npos) break;
    nStart = nHash + 1;
  }
  return parts;
}

// Level a "#" part names, seen from level nOwn; -1 outside the level records.
int PartLevel(const TemplatePart& part, int nOwn) {
  // A negative level counts back from nOwn and others are absolute from 0: seen from level 2, both
  // -1 and 1 name level 1.
  const int nLevel = part.nLevel < 0 ? nOwn + part.nLevel : part.nLevel;
  return nLevel >= 0 && nLevel < ENGINE_LEVEL_COUNT ? nLevel : -1;
}

}  // namespace

void CItemDescr::CopyFrom(const CItemDescr& other) { CItemDescr::operator=(other); }

// Parses the own part of strText, not of m_strText; the record only contributes its kind. For
// another kind it returns 0 and leaves both strings unchanged.
int CItemDescr::ParseNumberTemplate(const CString& strText, CString& strPrefix, CString& strSuffix) const {
  if (m_nKind != ITEM_KIND_NUMBER) return 0;
  const TemplatePart part = ParsePart(SplitTemplate(strText.str()).front());
  strPrefix = part.strPrefix.c_str();
  strSuffix = part.strSuffix.c_str();
  return part.nStyle;
}

// Finds the part that shows level nWanted and returns its style, with strRest the template from
// the next "#" on. When no part names that level it returns -1 and leaves the strings unchanged.
int CItemDescr::ParseLevelPart(int nOwn, int nWanted, CString& strPrefix, CString& strSuffix,
                               CString& strRest) const {
  const std::string& s = m_strText.str();
  if (nWanted == nOwn) {
    const size_t nHash = s.find('#');
    strRest = nHash == std::string::npos ? "" : s.substr(nHash).c_str();
    return ParseNumberTemplate(m_strText, strPrefix, strSuffix);
  }
  if (m_nKind != ITEM_KIND_NUMBER) return -1;
  const std::vector<std::string> parts = SplitTemplate(s);
  size_t nOffset = parts[0].size();
  for (size_t k = 1; k < parts.size(); ++k) {
    // Counts the "#" and the part, so nOffset is where the next "#" stands. In "%1%#%1.0%.#%1.1%."
    // it is 3 + 1 + 6 = 10 after the first "#" part.
    nOffset += 1 + parts[k].size();
    const TemplatePart part = ParsePart(parts[k]);
    if (!part.bField || !part.bLevel || PartLevel(part, nOwn) != nWanted) continue;
    strPrefix = part.strPrefix.c_str();
    strSuffix = part.strSuffix.c_str();
    strRest = s.substr(nOffset).c_str();
    return part.nStyle;
  }
  return -1;
}

CString CItemDescr::FormatNumber(int nStyle, int n) const {
  if (m_nKind != ITEM_KIND_NUMBER) return CString();
  return FormatNumberByStyle(nStyle, n);
}

// Formats the own part only; "#" parts are ignored. A template without a field gives the same text
// for every n.
CString CItemDescr::FormatItemText(int n) const {
  if (m_nKind != ITEM_KIND_NUMBER) return CString();
  const TemplatePart part = ParsePart(SplitTemplate(m_strText.str()).front());
  CString s(part.strPrefix.c_str());
  if (part.bField) s += FormatNumber(part.nStyle, n);
  s += part.strSuffix.c_str();
  return s;
}

CString CItemDescr::GetItemText() const {
  // A symbol is not parsed, so a "%" or "#" in it is kept as it is.
  if (m_nKind == ITEM_KIND_SYMBOL) return m_strText;
  if (m_nKind == ITEM_KIND_NUMBER) return FormatItemText(m_nStart);
  return CString();
}

// The "#" parts come first, in template order, although the own part leads the template. With
// decimal styles, "%S%#%S.0%.#%S.1%." at level 2, numbers 2 and 3 and n = 4 give "2.3.4". pNumbers
// is indexed by level and must cover each level the template names.
CString CItemDescr::FormatMultiLevelText(int n, int nOwn, const int* pNumbers) const {
  const CString strOwn = FormatItemText(n);
  if (m_nKind != ITEM_KIND_NUMBER || nOwn < 0 || pNumbers == nullptr) return strOwn;
  const std::vector<std::string> parts = SplitTemplate(m_strText.str());
  CString s;
  for (size_t k = 1; k < parts.size(); ++k) {
    const TemplatePart part = ParsePart(parts[k]);
    const int nLevel = part.bField && part.bLevel ? PartLevel(part, nOwn) : -1;
    // A part without a level, or with one outside the records, is dropped together with its prefix
    // and suffix.
    if (nLevel < 0) continue;
    s += part.strPrefix.c_str();
    s += FormatNumber(part.nStyle, pNumbers[nLevel]);
    s += part.strSuffix.c_str();
  }
  s += strOwn;
  return s;
}
