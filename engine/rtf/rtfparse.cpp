// The RTF reader: tokenizer, keyword and property tables, group stack, font and colour tables
// and the text runs and paragraph ends they produce (see rtfparse.h).
#include "engine/rtf/rtfparse.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

#include "engine/pelmora.h"
#include "engine/units.h"
#include "model/descriptors.h"
#include "model/geometry.h"
#include "model/pagearea.h"
#include "model/paibanarea.h"
#include "model/typetable.h"
#include "objects/geometry/floatframe.h"
#include "objects/shapes/line.h"
#include "objects/shapes/rhomb.h"
#include "objects/table/table.h"
#include "objects/table/tablecell.h"
#include "platform/core/gbk.h"

namespace {

constexpr BOOL kFixed = TRUE;
constexpr BOOL kParam = FALSE;

// Line heights in twips: RTF counts a single line as 240 (12 points); a paragraph of the
// default spacing keeps 169 twips (about 3 mm) between its lines.
constexpr int kRtfSingleLine = 240;
constexpr int kRtfDefaultLineGap = 169;

// Property-table rows, in table order.
enum : int {
  P_BOLD, P_UNDERLINE, P_ITALIC, P_FONT, P_SIZE, P_FORE, P_BACK, P_SUB, P_SUPER,
  P_LEFT, P_RIGHT, P_FIRST, P_ALIGN, P_BEFORE, P_AFTER, P_LINE, P_MULT,
  P_COLUMNS, P_BREAK, P_PGNX, P_PGNY, P_PGNFORMAT, P_HEADERY, P_FOOTERY,
  P_PAPERW, P_PAPERH, P_MARGL, P_MARGT, P_MARGR, P_MARGB, P_PGNSTART, P_FACING, P_LANDSCAPE,
  P_SHPLEFT, P_SHPRIGHT, P_SHPTOP, P_SHPBOTTOM, P_HANCHOR, P_VANCHOR, P_WRAP, P_WRAPSIDE,
  P_PICKIND, P_PICW, P_PICH, P_GOALW, P_GOALH, P_SCALEX, P_SCALEY, P_CROPT, P_CROPB, P_CROPL, P_CROPR, P_UP, P_DN,
  P_PARD, P_PLAIN, P_SECTD, P_ROWS
};
static_assert(P_ROWS == RTF_PROPERTY_COUNT);

// Special keywords.
enum : int { S_BIN, S_SKIPDEST, S_HEX };

// Destinations.
enum : int {
  D_SKIP = 1, D_FONTTBL = 2, D_COLORTBL = 3, D_PICT = 4, D_OBJECT = 6, D_SHAPE = 7, D_HEADER = 8, D_FOOTER = 9,
  D_FIELD = 10, D_SHAPEGROUP = 11
};

constexpr RtfKind C = RTF_KIND_CHARACTER;
constexpr RtfKind D = RTF_KIND_DESTINATION;
constexpr RtfKind P = RTF_KIND_PROPERTY;
constexpr RtfKind S = RTF_KIND_SPECIAL;
constexpr RtfKind T = RTF_KIND_TABLE;
constexpr RtfKind I = RTF_KIND_IGNORE;

int HexDigit(int c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The type ids of the fields a field instruction names, and of the frames the text fills.
enum : LONG {
  PAGE_NUMBER_FIELD_TYPE_ID = 9001,
  PAGE_COUNT_FIELD_TYPE_ID = 9002,
  RTF_HEADER_BOX_TYPE_ID = 993,
  TEXT_BOX_TYPE_ID = 997
};

// Shape property and plain-text lengths worth keeping.
constexpr size_t kMaxGroupText = 1024;

// The picture kinds' file-name extensions.
const char* const kPictureExtensions[] = {"emf", "png", "jpg", "bmp", "wmf"};

// A shape property's colour: red in the low byte, then green and blue.
DWORD ShapeColor(long long nValue) {
  return 0xFF000000u | ((DWORD)(nValue & 0xFF) << 16) | ((DWORD)((nValue >> 8) & 0xFF) << 8) |
         (DWORD)((nValue >> 16) & 0xFF);
}

// A shape property's number (signed decimal), kept within an int.
int ClampedInt(const std::string& strValue) {
  return (int)std::clamp<long long>(std::strtoll(strValue.c_str(), nullptr, 10), INT32_MIN, INT32_MAX);
}

std::string Trimmed(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && (s[a] == ' ' || s[a] == '\t')) ++a;
  while (b > a && (s[b - 1] == ' ' || s[b - 1] == '\t')) --b;
  return s.substr(a, b - a);
}

}  // namespace

const RtfKeyword g_RtfKeywordTable[] = {
    {"rtf", 0, kParam, I, 0},
    {"b", 1, kParam, P, P_BOLD},
    {"ul", 1, kFixed, P, P_UNDERLINE},
    {"ulnone", 0, kFixed, P, P_UNDERLINE},
    {"i", 1, kParam, P, P_ITALIC},
    {"f", 1, kParam, P, P_FONT},
    {"fs", 0, kParam, P, P_SIZE},
    {"cf", 0, kParam, P, P_FORE},
    {"cb", 0, kParam, P, P_BACK},
    {"sub", 1, kParam, P, P_SUB},
    {"super", 1, kParam, P, P_SUPER},
    {"li", 0, kParam, P, P_LEFT},
    {"ri", 0, kParam, P, P_RIGHT},
    {"fi", 0, kParam, P, P_FIRST},
    {"ql", 0, kFixed, P, P_ALIGN},
    {"qr", 2, kFixed, P, P_ALIGN},
    {"qj", 3, kFixed, P, P_ALIGN},
    {"qc", 1, kFixed, P, P_ALIGN},
    {"qd", 4, kFixed, P, P_ALIGN},
    {"sb", 0, kParam, P, P_BEFORE},
    {"sa", 0, kParam, P, P_AFTER},
    {"sl", 0, kParam, P, P_LINE},
    {"slmult", 0, kParam, P, P_MULT},
    {"cols", 1, kParam, P, P_COLUMNS},
    {"sbknone", 0, kFixed, P, P_BREAK},
    {"sbkcol", 1, kFixed, P, P_BREAK},
    {"sbkeven", 2, kFixed, P, P_BREAK},
    {"sbkodd", 3, kFixed, P, P_BREAK},
    {"sbkpage", 4, kFixed, P, P_BREAK},
    {"pgnx", 0, kParam, P, P_PGNX},
    {"pgny", 0, kParam, P, P_PGNY},
    {"pgndec", 0, kFixed, P, P_PGNFORMAT},
    {"pgnucrm", 1, kFixed, P, P_PGNFORMAT},
    {"pgnlcrm", 2, kFixed, P, P_PGNFORMAT},
    {"pgnucltr", 3, kFixed, P, P_PGNFORMAT},
    {"pgnlcltr", 4, kFixed, P, P_PGNFORMAT},
    {"headery", 720, kFixed, P, P_HEADERY},
    {"footery", 720, kFixed, P, P_FOOTERY},
    {"paperw", 12240, kParam, P, P_PAPERW},
    {"paperh", 15840, kParam, P, P_PAPERH},
    {"margl", 1800, kParam, P, P_MARGL},
    {"margr", 1800, kParam, P, P_MARGR},
    {"margt", 1440, kParam, P, P_MARGT},
    {"margb", 1440, kParam, P, P_MARGB},
    {"pgnstart", 1, kFixed, P, P_PGNSTART},
    {"facingp", 1, kFixed, P, P_FACING},
    {"landscape", 1, kFixed, P, P_LANDSCAPE},
    {"par", 13, kParam, C, 13},
    {"line", 13, kParam, C, 13},
    {"page", 12, kParam, C, 12},
    {"tab", 9, kParam, C, 9},
    {"ldblquote", 34, kParam, C, 34},
    {"rdblquote", 34, kParam, C, 34},
    {"{", 0, kParam, C, '{'},
    {"}", 0, kParam, C, '}'},
    {"\\", 0, kParam, C, '\\'},
    {"pard", 0, kParam, P, P_PARD},
    {"plain", 0, kParam, P, P_PLAIN},
    {"sectd", 0, kParam, P, P_SECTD},
    {"bin", 0, kParam, S, S_BIN},
    {"*", 0, kParam, S, S_SKIPDEST},
    {"'", 0, kParam, S, S_HEX},
    {"info", 0, kParam, D, D_SKIP},
    {"stylesheet", 0, kParam, D, D_SKIP},
    {"colortbl", 0, kParam, D, D_COLORTBL},
    {"fonttbl", 0, kParam, D, D_FONTTBL},
    {"header", 0, kParam, D, D_HEADER},
    {"footer", 0, kParam, D, D_FOOTER},
    {"field", 0, kParam, D, D_FIELD},
    {"object", 0, kParam, D, D_OBJECT},
    {"shp", 0, kParam, D, D_SHAPE},
    {"shppict", 0, kParam, D, D_PICT},
    {"pict", 0, kParam, D, D_PICT},
    {"nonshppict", 0, kParam, D, D_SKIP},
    {"picprop", 0, kParam, I, 0},
    {"shpgrp", 0, kParam, D, D_SHAPEGROUP},
    {"up", 0, kParam, P, P_UP},
    {"dn", 0, kParam, P, P_DN},
    {"shpleft", 0, kParam, P, P_SHPLEFT},
    {"shpright", 0, kParam, P, P_SHPRIGHT},
    {"shptop", 0, kParam, P, P_SHPTOP},
    {"shpbottom", 0, kParam, P, P_SHPBOTTOM},
    {"shpbxpage", 0, kFixed, P, P_HANCHOR},
    {"shpbxmargin", 0, kFixed, P, P_HANCHOR},
    {"shpbxcolumn", 0, kFixed, P, P_HANCHOR},
    {"shpbypage", 0, kFixed, P, P_VANCHOR},
    {"shpbymargin", 0, kFixed, P, P_VANCHOR},
    {"shpbypara", 0, kFixed, P, P_VANCHOR},
    {"shpwr", 0, kParam, P, P_WRAP},
    {"shpwrk", 0, kParam, P, P_WRAPSIDE},
    {"emfblip", 0, kFixed, P, P_PICKIND},
    {"pngblip", 1, kFixed, P, P_PICKIND},
    {"jpegblip", 2, kFixed, P, P_PICKIND},
    {"pmmetafile", 4, kFixed, P, P_PICKIND},
    {"wmetafile", 4, kFixed, P, P_PICKIND},
    {"dibitmap", 3, kFixed, P, P_PICKIND},
    {"wbitmap", 3, kFixed, P, P_PICKIND},
    {"picw", 0, kParam, P, P_PICW},
    {"pich", 0, kParam, P, P_PICH},
    {"picwgoal", 0, kParam, P, P_GOALW},
    {"pichgoal", 0, kParam, P, P_GOALH},
    {"picscalex", 0, kParam, P, P_SCALEX},
    {"picscaley", 0, kParam, P, P_SCALEY},
    {"piccropt", 0, kParam, P, P_CROPT},
    {"piccropb", 0, kParam, P, P_CROPB},
    {"piccropl", 0, kParam, P, P_CROPL},
    {"piccropr", 0, kParam, P, P_CROPR},
    {"intbl", 0, kParam, T, 0},
    {"trowd", 0, kParam, T, 0},
};

static_assert(sizeof(g_RtfKeywordTable) / sizeof(g_RtfKeywordTable[0]) == RTF_KEYWORD_COUNT);

const RtfProperty g_RtfPropertyTable[RTF_PROPERTY_COUNT] = {
    {1, RTF_SET_CHARACTER, CHP_BOLD},     {1, RTF_SET_CHARACTER, CHP_UNDERLINE}, {1, RTF_SET_CHARACTER, CHP_ITALIC},
    {2, RTF_SET_CHARACTER, CHP_FONT},     {2, RTF_SET_CHARACTER, CHP_SIZE},      {2, RTF_SET_CHARACTER, CHP_FORE},
    {2, RTF_SET_CHARACTER, CHP_BACK},     {1, RTF_SET_CHARACTER, CHP_SUB},       {1, RTF_SET_CHARACTER, CHP_SUPER},
    {2, RTF_SET_PARAGRAPH, PAP_LEFT},     {2, RTF_SET_PARAGRAPH, PAP_RIGHT},     {2, RTF_SET_PARAGRAPH, PAP_FIRST},
    {1, RTF_SET_PARAGRAPH, PAP_ALIGN},    {2, RTF_SET_PARAGRAPH, PAP_BEFORE},    {2, RTF_SET_PARAGRAPH, PAP_AFTER},
    {2, RTF_SET_PARAGRAPH, PAP_LINE},     {2, RTF_SET_PARAGRAPH, PAP_MULT},      {2, RTF_SET_SECTION, SEP_COLUMNS},
    {1, RTF_SET_SECTION, SEP_BREAK},      {2, RTF_SET_SECTION, SEP_PGNX},        {2, RTF_SET_SECTION, SEP_PGNY},
    {1, RTF_SET_SECTION, SEP_PGNFORMAT},  {2, RTF_SET_SECTION, SEP_HEADERY},     {2, RTF_SET_SECTION, SEP_FOOTERY},
    {2, RTF_SET_DOCUMENT, DOP_PAPERW},    {2, RTF_SET_DOCUMENT, DOP_PAPERH},     {2, RTF_SET_DOCUMENT, DOP_MARGL},
    {2, RTF_SET_DOCUMENT, DOP_MARGT},     {2, RTF_SET_DOCUMENT, DOP_MARGR},      {2, RTF_SET_DOCUMENT, DOP_MARGB},
    {2, RTF_SET_DOCUMENT, DOP_PGNSTART},  {1, RTF_SET_DOCUMENT, DOP_FACING},     {1, RTF_SET_DOCUMENT, DOP_LANDSCAPE},
    {2, RTF_SET_SHAPE, SHP_LEFT},         {2, RTF_SET_SHAPE, SHP_RIGHT},         {2, RTF_SET_SHAPE, SHP_TOP},
    {2, RTF_SET_SHAPE, SHP_BOTTOM},       {1, RTF_SET_SHAPE, SHP_HANCHOR},       {1, RTF_SET_SHAPE, SHP_VANCHOR},
    {1, RTF_SET_SHAPE, SHP_WRAP},         {1, RTF_SET_SHAPE, SHP_WRAPSIDE},      {1, RTF_SET_PICTURE, PIC_KIND},
    {2, RTF_SET_PICTURE, PIC_W},          {2, RTF_SET_PICTURE, PIC_H},           {2, RTF_SET_PICTURE, PIC_GOALW},
    {2, RTF_SET_PICTURE, PIC_GOALH},      {1, RTF_SET_PICTURE, PIC_SCALEX},      {1, RTF_SET_PICTURE, PIC_SCALEY},
    {2, RTF_SET_PICTURE, PIC_CROPT},      {2, RTF_SET_PICTURE, PIC_CROPB},       {2, RTF_SET_PICTURE, PIC_CROPL},
    {2, RTF_SET_PICTURE, PIC_CROPR},      {2, RTF_SET_PICTURE, PIC_UP},          {2, RTF_SET_PICTURE, PIC_DN},
    {0, RTF_SET_PARAGRAPH, 0},            {0, RTF_SET_CHARACTER, 0},             {0, RTF_SET_SECTION, 0},
};

CRtfParse::CRtfParse(CPaibanArea* pTarget, LPCSTR pszText, int nLength)
    : m_nDepth(0),
      m_pTarget(pTarget),
      m_pszText(pszText != nullptr ? pszText : ""),
      m_nLength(pszText != nullptr && nLength >= 0 ? nLength : (int)std::strlen(m_pszText)) {
  ResetSet(RTF_SET_CHARACTER);
  ResetSet(RTF_SET_PARAGRAPH);
  ResetSet(RTF_SET_SECTION);
  ResetSet(RTF_SET_DOCUMENT);
  ResetSet(RTF_SET_SHAPE);
  ResetSet(RTF_SET_PICTURE);
  std::memset(m_stack, 0, sizeof(m_stack));
}

CRtfParse::~CRtfParse() {
  for (CDrawObject* p : m_objects) delete p;
  for (RtfFloating& f : m_floating) delete f.pObject;
  for (OpenFrame& f : m_frames) {
    f.outer.Free();
    delete f.frame.pObject;
  }
  for (RtfContent& cell : m_cells) cell.Free();
  m_main.Free();
}

void RtfContent::Free() {
  for (CDrawObject* p : objects) delete p;
  objects.clear();
  for (RtfFloating& f : floating) delete f.pObject;
  floating.clear();
  pictures.clear();
  positionedRows.clear();
}

void CRtfParse::SwapContent(RtfContent& other) {
  m_strOut.swap(other.strText);
  m_attrs.swap(other.attrs);
  m_paraWords.swap(other.paraWords);
  m_objects.swap(other.objects);
  m_pictures.swap(other.pictures);
  m_positionedRows.swap(other.positionedRows);
  m_floating.swap(other.floating);
}

void CRtfParse::TakeContent(RtfContent& content) {
  content.Free();
  content = RtfContent();
  SwapContent(content);
}

int CRtfParse::TwipsToHimetric(int nTwips) { return (int)((long long)nTwips * 2540 / 1440); }

void CRtfParse::ResetSet(RtfPropertySet nSet) {
  switch (nSet) {
    case RTF_SET_CHARACTER:
      std::memset(m_chp, 0, sizeof(m_chp));
      // The automatic text colour (black): a run without a colour word does not take the table's
      // first colour, which another program may have made red.
      m_chp[CHP_FORE] = 0;
      m_chp[CHP_BACK] = 1;
      m_chp[CHP_SIZE] = 20;
      break;
    case RTF_SET_PARAGRAPH:
      std::memset(m_pap, 0, sizeof(m_pap));
      m_pap[PAP_ALIGN] = 3;
      // The line height of a paragraph of the default spacing: a single line and 169 twips.
      m_pap[PAP_LINE] = kRtfSingleLine + kRtfDefaultLineGap;
      break;
    case RTF_SET_SECTION:
      std::memset(m_sep, 0, sizeof(m_sep));
      m_sep[SEP_COLUMNS] = 1;
      m_sep[SEP_HEADERY] = 720;
      m_sep[SEP_FOOTERY] = 720;
      break;
    case RTF_SET_DOCUMENT:
      m_dop[DOP_PAPERW] = 12240;
      m_dop[DOP_PAPERH] = 15840;
      m_dop[DOP_MARGL] = 1800;
      m_dop[DOP_MARGT] = 1440;
      m_dop[DOP_MARGR] = 1800;
      m_dop[DOP_MARGB] = 1440;
      m_dop[DOP_PGNSTART] = 1;
      m_dop[DOP_FACING] = 1;
      m_dop[DOP_LANDSCAPE] = 0;
      break;
    case RTF_SET_SHAPE:
      std::memset(m_shp, 0, sizeof(m_shp));
      break;
    case RTF_SET_PICTURE:
      std::memset(m_pic, 0, sizeof(m_pic));
      m_pic[PIC_SCALEX] = 100;
      m_pic[PIC_SCALEY] = 100;
      break;
  }
}

int CRtfParse::Parse(int nStart, int nEnd, int nNesting, CPaibanArea* pNested) {
  (void)nNesting;
  (void)pNested;
  m_nEnd = (nEnd < 0 || nEnd > m_nLength) ? m_nLength : nEnd;
  m_nPos = nStart < 0 ? 0 : nStart;
  int nError = RTF_OK;
  while (nError == RTF_OK && m_nPos < m_nEnd) {
    const int c = Byte(m_nPos++);
    if (c == '\\' && Byte(m_nPos) == '\'') {
      // A hexadecimal escape, the most frequent word of a Chinese text, read at once (as
      // translating the word "'" does).
      ++m_nPos;
      m_bSkipDestination = FALSE;
      OnCharacter(ReadHexByte());
    } else if (c == '\\') {
      std::string strWord;
      int nParam = 0;
      BOOL bHasParam = FALSE;
      nError = ReadKeyword(strWord, nParam, bHasParam);
      if (nError == RTF_OK) nError = TranslateKeyword(strWord, nParam, bHasParam);
    } else if (c == '{') {
      if (m_nDepth >= RTF_MAX_GROUPS) {
        --m_nPos;
        nError = RTF_ERROR_NESTING;
        break;
      }
      SavedState& s = m_stack[m_nDepth++];
      std::memcpy(s.chp, m_chp, sizeof(m_chp));
      std::memcpy(s.pap, m_pap, sizeof(m_pap));
      std::memcpy(s.sep, m_sep, sizeof(m_sep));
      std::memcpy(s.dop, m_dop, sizeof(m_dop));
      s.nUnicodeSkip = m_nUnicodeSkip;
      s.nUp = m_pic[PIC_UP];
      s.nDn = m_pic[PIC_DN];
    } else if (c == '}') {
      FlushRun();
      if (m_nDepth <= 0) {
        --m_nPos;
        nError = RTF_ERROR_UNMATCHED_CLOSE;
        break;
      }
      const SavedState& s = m_stack[--m_nDepth];
      // The document properties are taken when the outermost group closes; the group's saved
      // copy must not undo them before.
      if (m_nDepth == 0) ApplyPageSetup();
      std::memcpy(m_chp, s.chp, sizeof(m_chp));
      std::memcpy(m_pap, s.pap, sizeof(m_pap));
      std::memcpy(m_sep, s.sep, sizeof(m_sep));
      if (m_nDepth != 0) std::memcpy(m_dop, s.dop, sizeof(m_dop));
      m_nUnicodeSkip = s.nUnicodeSkip;
      m_pic[PIC_UP] = s.nUp;
      m_pic[PIC_DN] = s.nDn;
      m_nHighSurrogate = 0;
      m_bSkipDestination = FALSE;
      if (m_nObjectDepth >= 0 && m_nDepth < m_nObjectDepth) EndObject();
      if (m_nFieldDepth >= 0 && m_nDepth < m_nFieldDepth) {
        m_nFieldDepth = -1;
        m_bSkipFieldResult = FALSE;
      }
      if (m_nShapeDepth >= 0 && m_nDepth < m_nShapeDepth) {
        MakeShape();
        m_nShapeDepth = -1;
      }
      if (!m_frames.empty() && m_nDepth < m_frames.back().nDepth) EndFrame();
    } else if (c == '\r' || c == '\n') {
      // Line breaks of the RTF text are not content.
    } else {
      OnCharacter(c);
    }
  }
  FlushRun();
  // A row or frame the text did not end keeps what was read.
  if (m_bInRow) EndRow();
  while (!m_frames.empty()) EndFrame();
  if (nError == RTF_OK && m_nDepth > 0) nError = RTF_ERROR_OPEN_GROUPS;
  return nError;
}

int CRtfParse::ReadKeyword(std::string& strWord, int& nParam, BOOL& bHasParam) {
  nParam = 0;
  bHasParam = FALSE;
  int c = Byte(m_nPos);
  if (c < 0) return RTF_ERROR_END_OF_TEXT;
  if (!IsLetter(c)) {
    strWord.assign(1, (char)c);
    ++m_nPos;
    return RTF_OK;
  }
  while (IsLetter(c)) {
    // Keywords are short; a longer run of letters is not one of ours and is cut.
    if (strWord.size() < 32) strWord += (char)c;
    c = Byte(++m_nPos);
  }
  if (c < 0) return RTF_ERROR_END_OF_TEXT;
  BOOL bNegative = FALSE;
  if (c == '-') {
    bNegative = TRUE;
    c = Byte(++m_nPos);
  }
  long long nValue = 0;
  while (c >= '0' && c <= '9') {
    bHasParam = TRUE;
    if (nValue < 100000000) nValue = nValue * 10 + (c - '0');
    c = Byte(++m_nPos);
  }
  nParam = (int)(bNegative ? -nValue : nValue);
  if (c == ' ') ++m_nPos;
  return RTF_OK;
}

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? (char)(c + ('a' - 'A')) : c; }

uint32_t HashWithoutCase(const char* p, size_t n) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < n; ++i) h = (h ^ (unsigned char)AsciiLower(p[i])) * 16777619u;
  return h;
}

bool EqualWithoutCase(const char* pszKeyword, const char* p, size_t n) {
  for (size_t i = 0; i < n; ++i)
    if (pszKeyword[i] == '\0' || AsciiLower(pszKeyword[i]) != AsciiLower(p[i])) return false;
  return pszKeyword[n] == '\0';
}

// The keyword table hashed without case into open slots, each word's first entry only: a text
// has a few control words for every run it holds, and a look-up must not allocate.
struct KeywordIndex {
  static constexpr size_t kSlots = 512;
  const RtfKeyword* slots[kSlots] = {};
  KeywordIndex() {
    for (const RtfKeyword& k : g_RtfKeywordTable) {
      const size_t n = std::strlen(k.m_pszKeyword);
      size_t h = HashWithoutCase(k.m_pszKeyword, n) & (kSlots - 1);
      bool bKnown = false;
      while (slots[h] != nullptr && !(bKnown = EqualWithoutCase(slots[h]->m_pszKeyword, k.m_pszKeyword, n)))
        h = (h + 1) & (kSlots - 1);
      if (!bKnown) slots[h] = &k;
    }
  }
  const RtfKeyword* Find(const char* p, size_t n) const {
    for (size_t h = HashWithoutCase(p, n) & (kSlots - 1); slots[h] != nullptr; h = (h + 1) & (kSlots - 1))
      if (EqualWithoutCase(slots[h]->m_pszKeyword, p, n)) return slots[h];
    return nullptr;
  }
};

}  // namespace

const RtfKeyword* FindRtfKeyword(const std::string& strWord) {
  static const KeywordIndex kIndex;
  return kIndex.Find(strWord.data(), strWord.size());
}

int CRtfParse::TranslateKeyword(const std::string& strWord, int nParam, BOOL bHasParam) {
  const RtfKeyword* pEntry = FindRtfKeyword(strWord);
  // Words the table does not hold (and "shppict", whose picture group follows it).
  if (pEntry == nullptr || (pEntry->m_nKind == RTF_KIND_DESTINATION && pEntry->m_nIndex == D_PICT)) {
    int nStructureError = RTF_OK;
    if (TranslateStructureWord(strWord, nParam, nStructureError)) {
      m_bSkipDestination = FALSE;
      return nStructureError;
    }
  }
  if (pEntry == nullptr) {
    if (m_bSkipDestination) SkipGroup();
    m_bSkipDestination = FALSE;
    return RTF_OK;
  }
  m_bSkipDestination = FALSE;
  switch (pEntry->m_nKind) {
    case RTF_KIND_CHARACTER:
      OnCharacter(pEntry->m_nIndex);
      return RTF_OK;
    case RTF_KIND_DESTINATION:
      return ChangeDestination(pEntry->m_nIndex);
    case RTF_KIND_PROPERTY:
      return ApplyProperty(pEntry->m_nIndex, (pEntry->m_bUseDefault || !bHasParam) ? pEntry->m_nDefault : nParam);
    case RTF_KIND_SPECIAL:
      switch (pEntry->m_nIndex) {
        case S_BIN:
          SkipBinary(nParam);
          return RTF_OK;
        case S_HEX:
          OnCharacter(ReadHexByte());
          return RTF_OK;
        case S_SKIPDEST:
          m_bSkipDestination = TRUE;
          return RTF_OK;
      }
      return RTF_ERROR_TABLE;
    case RTF_KIND_TABLE:
      // "trowd" starts a row definition, "intbl" a paragraph in a cell: the cells' texts
      // are read from here to the row's end.
      if (strcasecmp(strWord.c_str(), "trowd") == 0) {
        m_cellRight.clear();
        m_cellMerge.clear();
        m_nRowLeft = 0;
        m_nPendingMerge = 0;
        m_bRowPositioned = FALSE;
      }
      BeginRow();
      return RTF_OK;
    case RTF_KIND_IGNORE:
      return RTF_OK;
  }
  return RTF_ERROR_TABLE;
}

BOOL CRtfParse::TranslateStructureWord(const std::string& w, int nParam, int& nError) {
  nError = RTF_OK;
  static const std::unordered_set<std::string> kWords = {
      "cellx",   "trleft", "clvmgf",  "clvmrg", "tpvpara", "cell",      "row",      "fldinst", "fldrslt",
      "shpinst", "sp",     "shppict", "result", "shptxt",  "shprslt",   "objdata",  "sn",      "sv",
      "u",       "uc",     "do",      "objw",   "objh",    "objscalex", "objscaley"};
  // The document's code page, when the converter knows it.
  if (w == "ansicpg") {
    WCHAR unit = 0;
    if (nParam == 936 || MultiByteToWideChar((UINT)nParam, 0, "A", 1, &unit, 1) == 1) m_nAnsiCodePage = nParam;
    m_nCodePageFont = -1;
    return TRUE;
  }
  // Most words a text holds are none of these ("loch", "dbch" ...): their first letter turns
  // them away before any look-up.
  if (w.empty() || std::strchr("ctrfsoud", w[0]) == nullptr || kWords.find(w) == kWords.end()) return FALSE;
  // Unicode characters: the character in GBK, its fallback passed over. Its bytes are GBK
  // already, whatever code page the document's other text is in.
  if (w == "u") {
    std::string strBytes;
    AppendUnicode(nParam, strBytes);
    for (char b : strBytes)
      if ((unsigned char)b >= 0x80)
        m_strRun += b;
      else
        OnCharacter((unsigned char)b);
    SkipUnicodeFallback();
    return TRUE;
  }
  if (w == "uc") {
    m_nUnicodeSkip = std::max(0, nParam);
    return TRUE;
  }
  // Table rows.
  if (w == "cellx") {
    if ((int)m_cellRight.size() < RTF_MAX_CELLS) {
      m_cellRight.push_back(nParam);
      m_cellMerge.push_back(m_nPendingMerge);
    }
    m_nPendingMerge = 0;
  } else if (w == "trleft") {
    m_nRowLeft = nParam;
  } else if (w == "clvmgf") {
    m_nPendingMerge = 1;
  } else if (w == "clvmrg") {
    m_nPendingMerge = CELL_SPAN_COVERED_LAST;
  } else if (w == "tpvpara") {
    m_bRowPositioned = TRUE;
  } else if (w == "cell") {
    if (m_bInRow) EndCell();
  } else if (w == "row") {
    if (m_bInRow) EndRow();
  } else if (w == "fldinst") {
    // Fields: a page number or page count stands for the field and its result is dropped.
    if (m_nFieldDepth < 0) return FALSE;
    const std::string strInstruction = Trimmed(ReadGroupText(FALSE));
    const std::string strFirst = strInstruction.substr(0, strInstruction.find(' '));
    LONG nType = 0;
    if (strcasecmp(strFirst.c_str(), "PAGE") == 0) nType = PAGE_NUMBER_FIELD_TYPE_ID;
    if (strcasecmp(strFirst.c_str(), "NUMPAGES") == 0) nType = PAGE_COUNT_FIELD_TYPE_ID;
    CDrawObject* pField = nType != 0 && m_pTarget != nullptr ? CreateObjectByTypeId(nType) : nullptr;
    if (pField != nullptr) {
      FlushRun();
      CFontDescr font;
      BuildFont(font);
      const int nFont = m_pTarget->FindOrAddFont(font, TRUE);
      pField->m_pParent = m_pTarget;
      pField->ApplyFont(m_pTarget->GetFontDescr(nFont >= 0 ? nFont : 0));
      m_strOut += ' ';
      m_attrs.push_back((WORD)(ATTR_OBJECT + m_objects.size()));
      m_objects.push_back(pField);
      m_bSkipFieldResult = TRUE;
    }
  } else if (w == "fldrslt") {
    if (m_bSkipFieldResult) SkipGroup();
  } else if (w == "shpinst" || w == "sp" || w == "shppict" || w == "result") {
    // Containers whose content is read as it comes.
  } else if (w == "shptxt") {
    // A text box of the shape's box and layout mode, filled with the group's text.
    if (m_nShapeDepth < 0) return FALSE;
    const int nLeft = TwipsToHimetric(m_shp[SHP_LEFT]);
    const int nTop = TwipsToHimetric(m_shp[SHP_TOP]);
    const int nWidth = std::max<int>(RTF_MIN_CELL_WIDTH, TwipsToHimetric(m_shp[SHP_RIGHT]) - nLeft);
    const int nHeight = std::max<int>(RTF_MIN_CELL_WIDTH, TwipsToHimetric(m_shp[SHP_BOTTOM]) - nTop);
    const BYTE nMode = ShapeLayoutMode();
    m_bShapeMade = TRUE;
    BeginFrame(TEXT_BOX_TYPE_ID, nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK ? (BYTE)LAYOUT_IN_FRONT : nMode, nLeft,
               nTop, nWidth, nHeight, FALSE);
  } else if (w == "objw" || w == "objh" || w == "objscalex" || w == "objscaley") {
    if (m_nObjectDepth < 0) return FALSE;
    // Sizes up to 20 inches, scales up to ten times.
    if (w == "objw") m_nObjectWidth = std::clamp(nParam, 0, 28800);
    if (w == "objh") m_nObjectHeight = std::clamp(nParam, 0, 28800);
    if (w == "objscalex") m_nObjectScaleX = std::clamp(nParam, 1, 1000);
    if (w == "objscaley") m_nObjectScaleY = std::clamp(nParam, 1, 1000);
  } else if (w == "do") {
    // A Word 95 drawing object: the geometry of the shape it stands in, or shapes of its own.
    if (m_nShapeDepth < 0) m_drawing = RtfDrawing();  // nothing of an earlier shape
    nError = ReadDrawingObject(m_nShapeDepth < 0);
  } else if (w == "shprslt" && m_nShapeDepth >= 0 && !m_bShapeMade) {
    // A shape's presentation copy: only its drawing object is read, for the shape's geometry.
    nError = ReadDrawingObject(FALSE);
  } else if (w == "objdata" && m_nObjectDepth >= 0) {
    // The object's own data: hexadecimal digits (or binary data), at most what the text holds.
    m_objectData.clear();
    int nHigh = -1;
    int nOpen = 0;
    while (m_nPos < m_nEnd) {
      const int c = Byte(m_nPos);
      if (c == '}' && nOpen == 0) break;
      ++m_nPos;
      if (c == '{' || c == '}') {
        nOpen += c == '{' ? 1 : -1;
      } else if (c == '\\') {
        std::string strWord;
        int nParam = 0;
        BOOL bHasParam = FALSE;
        if (ReadKeyword(strWord, nParam, bHasParam) != RTF_OK) break;
        if (strWord == "bin") {
          const int nCount = std::max(0, std::min(nParam, m_nEnd - m_nPos));
          if (nOpen == 0) m_objectData.insert(m_objectData.end(), m_pszText + m_nPos, m_pszText + m_nPos + nCount);
          m_nPos += nCount;
        } else if (strWord == "'") {
          ReadHexByte();
        }
      } else if (const int d = HexDigit(c); d >= 0 && nOpen == 0) {
        if (nHigh < 0) {
          nHigh = d;
        } else {
          m_objectData.push_back((BYTE)(nHigh * 16 + d));
          nHigh = -1;
        }
      }
    }
  } else if (w == "shprslt" || w == "objdata") {
    // A shape's presentation copy and an object's own data: the picture read stands for them.
    SkipGroup();
  } else if (w == "sn") {
    m_strShapeName = Trimmed(ReadGroupText(FALSE));
  } else if (w == "sv") {
    // A picture value ("pib", "fillBlip") is read as the picture group that follows.
    if (m_strShapeName != "pib" && m_strShapeName != "fillBlip") {
      const std::string strValue = Trimmed(ReadGroupText(TRUE));
      if (m_strShapeName == "fBehindDocument") m_bBehindDocument = std::atoi(strValue.c_str()) != 0;
      if (m_strShapeName == "shapeType") m_nShapeType = ClampedInt(strValue);
      // The shape's fill, dashing and rotation.
      if (m_strShapeName == "fillColor")
        m_drawing.bFillColor = TRUE, m_drawing.crFill = ShapeColor(ClampedInt(strValue));
      if (m_strShapeName == "fillBackColor")
        m_drawing.bFillBackColor = TRUE, m_drawing.crFillBack = ShapeColor(ClampedInt(strValue));
      if (m_strShapeName == "lineDashing") m_drawing.nDashing = std::max(0, ClampedInt(strValue));
      if (m_strShapeName == "rotation") m_drawing.bRotation = TRUE, m_drawing.nRotation = ClampedInt(strValue);
      // Arrowheads: their kind, width and length. A head of a kind Word does not have draws
      // nothing; a size beyond Word's steps is the nearest step.
      static const struct {
        const char* pszName;
        int RtfDrawing::*pField;
        BOOL bKind;
      } kArrowProperties[] = {
          {"lineStartArrowhead", &RtfDrawing::nStartArrow, TRUE},
          {"lineStartArrowWidth", &RtfDrawing::nStartArrowWidth, FALSE},
          {"lineStartArrowLength", &RtfDrawing::nStartArrowLength, FALSE},
          {"lineEndArrowhead", &RtfDrawing::nEndArrow, TRUE},
          {"lineEndArrowWidth", &RtfDrawing::nEndArrowWidth, FALSE},
          {"lineEndArrowLength", &RtfDrawing::nEndArrowLength, FALSE},
      };
      for (const auto& k : kArrowProperties) {
        if (m_strShapeName != k.pszName) continue;
        const int n = ClampedInt(strValue);
        m_drawing.*k.pField = k.bKind ? (n >= 0 && n <= 5 ? n : 0) : std::clamp(n, 0, 2);
      }
      if (m_strShapeName == "fillType") m_drawing.nFillType = std::clamp(ClampedInt(strValue), 0, 9);
      if (m_strShapeName == "fillBlipName") m_drawing.strFillBlipName = strValue;
    } else if (m_strShapeName == "fillBlip" && m_nShapeDepth >= 0 && m_nFillBlipPicture < 0) {
      // The picture group that follows is the fill's; it is remembered so that a pattern or a
      // shade can take it back.
      m_nFillBlipPicture = (int)m_pictures.size();
    }
  } else {
    return FALSE;
  }
  return TRUE;
}

std::string CRtfParse::ReadGroupText(BOOL bStopAtGroup) {
  std::string text;
  int nOpen = 0;
  while (m_nPos < m_nEnd) {
    const int c = Byte(m_nPos);
    if (c == '}') {
      if (nOpen == 0) break;
      --nOpen;
      ++m_nPos;
    } else if (c == '{') {
      if (bStopAtGroup && nOpen == 0) break;
      ++nOpen;
      ++m_nPos;
    } else if (c == '\\') {
      ++m_nPos;
      std::string strWord;
      int nParam = 0;
      BOOL bHasParam = FALSE;
      if (ReadKeyword(strWord, nParam, bHasParam) != RTF_OK) break;
      if (strWord == "bin") {
        SkipBinary(nParam);
      } else if (strWord == "'") {
        const int b = ReadHexByte();
        if (nOpen == 0 && text.size() < kMaxGroupText) text += (char)b;
      } else if (strWord.size() == 1 && !IsLetter((unsigned char)strWord[0])) {
        if (nOpen == 0 && text.size() < kMaxGroupText) text += strWord[0];
      }
    } else {
      ++m_nPos;
      if (nOpen == 0 && c != '\r' && c != '\n' && text.size() < kMaxGroupText) text += (char)c;
    }
  }
  return text;
}

int CRtfParse::ReadPicture() {
  FlushRun();
  // A raise or lower written around the picture's group applies to it.
  const int nUp = m_pic[PIC_UP], nDn = m_pic[PIC_DN];
  ResetSet(RTF_SET_PICTURE);
  m_pic[PIC_UP] = nUp;
  m_pic[PIC_DN] = nDn;
  RtfPicture picture;
  int nHigh = -1;
  int nOpen = 0;
  std::string strName;
  while (true) {
    const int c = Byte(m_nPos);
    if (c < 0) break;
    if (c == '}') {
      if (nOpen == 0) break;  // the main loop closes the picture's group
      --nOpen;
      ++m_nPos;
      continue;
    }
    if (c == '{') {
      ++nOpen;
      ++m_nPos;
      continue;
    }
    if (c == '\\') {
      ++m_nPos;
      std::string w;
      int nParam = 0;
      BOOL bHasParam = FALSE;
      const int nError = ReadKeyword(w, nParam, bHasParam);
      if (nError != RTF_OK) return nError;
      if (w == "bin") {
        // Binary picture data: at most what the text still holds.
        const int nCount = std::max(0, std::min(nParam, m_nEnd - m_nPos));
        picture.data.insert(picture.data.end(), m_pszText + m_nPos, m_pszText + m_nPos + nCount);
        m_nPos += nCount;
      } else if (w == "'") {
        ReadHexByte();
      } else if (w == "*") {
        // The picture's properties are read; any other optional group is passed over.
        std::string strNext;
        const int nMark = m_nPos;
        if (Byte(m_nPos) == '\\') {
          ++m_nPos;
          if (ReadKeyword(strNext, nParam, bHasParam) != RTF_OK) return RTF_ERROR_END_OF_TEXT;
        }
        if (strNext != "picprop") {
          m_nPos = nMark;
          SkipGroup();
        }
      } else if (w == "sn") {
        strName = Trimmed(ReadGroupText(FALSE));
      } else if (w == "sv") {
        const std::string strValue = Trimmed(ReadGroupText(TRUE));
        if (strName == "fBehindDocument") m_bBehindDocument = std::atoi(strValue.c_str()) != 0;
      } else if (const RtfKeyword* k = FindRtfKeyword(w)) {
        if (k->m_nKind == RTF_KIND_PROPERTY) {
          const int nResult = ApplyProperty(k->m_nIndex, (k->m_bUseDefault || !bHasParam) ? k->m_nDefault : nParam);
          if (nResult != RTF_OK) return nResult;
        }
      }
      continue;
    }
    ++m_nPos;
    const int d = HexDigit(c);
    if (d < 0) continue;
    if (nHigh < 0) {
      nHigh = d;
    } else {
      picture.data.push_back((BYTE)(nHigh * 16 + d));
      nHigh = -1;
    }
  }
  if (picture.data.empty()) return RTF_OK;
  const int nKind = m_pic[PIC_KIND];
  picture.strExtension = kPictureExtensions[nKind >= 0 && nKind < 5 ? nKind : 0];
  picture.nPos = (int)m_strOut.size();
  // Half-points times ten are twips; the offset is kept within what the object can hold.
  const int nOffset = m_pic[PIC_DN] != 0 ? m_pic[PIC_DN] : -m_pic[PIC_UP];
  picture.nBaseline =
      std::clamp(TwipsToHimetric((int)std::clamp<long long>(10LL * nOffset, -100000, 100000)), -32767, 32767);
  if (m_nShapeDepth >= 0) {
    // In a shape: its wrap words give the layout mode, its box the bounds.
    m_bShapeMade = TRUE;
    picture.nMode = ShapeLayoutMode();
    picture.nLeft = TwipsToHimetric(m_shp[SHP_LEFT]);
    picture.nTop = TwipsToHimetric(m_shp[SHP_TOP]);
    picture.nRight = TwipsToHimetric(m_shp[SHP_RIGHT]);
    picture.nBottom = TwipsToHimetric(m_shp[SHP_BOTTOM]);
  } else {
    picture.nMode = LAYOUT_INLINE;
    picture.nRight = (int)((long long)m_pic[PIC_SCALEX] * m_pic[PIC_GOALW] * 2540 / 144000);
    picture.nBottom = (int)((long long)m_pic[PIC_SCALEY] * m_pic[PIC_GOALH] * 2540 / 144000);
    // An object's picture without a size of its own takes the object's.
    if (m_nObjectDepth >= 0 && (picture.nRight <= 0 || picture.nBottom <= 0)) {
      picture.nRight = (int)((long long)m_nObjectScaleX * m_nObjectWidth * 2540 / 144000);
      picture.nBottom = (int)((long long)m_nObjectScaleY * m_nObjectHeight * 2540 / 144000);
    }
  }
  picture.bObject = m_nObjectDepth >= 0;
  if (picture.bObject) {
    picture.objectData = m_objectData;
    m_bObjectPictured = TRUE;
  }
  m_pictures.push_back(std::move(picture));
  return RTF_OK;
}

BYTE CRtfParse::ShapeLayoutMode() const {
  const int nWrap = m_shp[SHP_WRAP];
  const int nSide = m_shp[SHP_WRAPSIDE];
  if (nWrap == 3 && nSide == 0) return m_bBehindDocument ? LAYOUT_BEHIND : LAYOUT_IN_FRONT;
  if (nWrap == 1) return LAYOUT_INLINE_BLOCK;
  if (nSide == 1) return LAYOUT_WRAP_LEFT;
  if (nSide == 2) return LAYOUT_WRAP_RIGHT;
  if (nWrap == 2 || nWrap == 4) return LAYOUT_WRAP_BOTH;
  return LAYOUT_INLINE;
}

// ---- Shapes ----

// Word shape types with the object types that draw them; the first row of a type wins.
const RtfShapeType g_RtfShapeTypeTable[] = {
    // Basic shapes.
    {100, 1, RTF_POINTS_BASIC}, {101, 2, RTF_POINTS_BASIC}, {122, 3, RTF_POINTS_BASIC}, {130, 20, RTF_POINTS_BASIC},
    {2806, 21, RTF_POINTS_BASIC}, {2804, 11, RTF_POINTS_BASIC}, {110, 5, RTF_POINTS_BASIC},
    {113, 6, RTF_POINTS_BASIC}, {102, 7, RTF_POINTS_BASIC}, {103, 4, RTF_POINTS_BASIC}, {105, 8, RTF_POINTS_BASIC},
    {801, 16, RTF_POINTS_BASIC}, {830, 22, RTF_POINTS_BASIC},
    // Outline shapes drawn as a polygon.
    {141, 56, RTF_POINTS_POLYGON}, {141, 9, RTF_POINTS_POLYGON}, {141, 10, RTF_POINTS_POLYGON},
    {141, 73, RTF_POINTS_POLYGON}, {141, 184, RTF_POINTS_POLYGON}, {141, 74, RTF_POINTS_POLYGON},
    {141, 12, RTF_POINTS_POLYGON}, {141, 58, RTF_POINTS_POLYGON}, {141, 59, RTF_POINTS_POLYGON},
    {141, 60, RTF_POINTS_POLYGON}, {141, 71, RTF_POINTS_POLYGON}, {141, 72, RTF_POINTS_POLYGON},
    {141, 92, RTF_POINTS_POLYGON}, {141, 187, RTF_POINTS_POLYGON}, {141, 188, RTF_POINTS_POLYGON},
    {141, 53, RTF_POINTS_POLYGON}, {141, 54, RTF_POINTS_POLYGON}, {141, 64, RTF_POINTS_POLYGON},
    {141, 97, RTF_POINTS_POLYGON}, {141, 98, RTF_POINTS_POLYGON}, {141, 107, RTF_POINTS_POLYGON},
    {141, 108, RTF_POINTS_POLYGON},
    // Block arrows.
    {2700, 13, RTF_POINTS_BLOCK_ARROW}, {2701, 66, RTF_POINTS_BLOCK_ARROW}, {2702, 68, RTF_POINTS_BLOCK_ARROW},
    {2703, 67, RTF_POINTS_BLOCK_ARROW}, {2704, 69, RTF_POINTS_BLOCK_ARROW}, {2705, 70, RTF_POINTS_BLOCK_ARROW},
    {2706, 76, RTF_POINTS_BLOCK_ARROW}, {2708, 55, RTF_POINTS_BLOCK_ARROW}, {2709, 78, RTF_POINTS_BLOCK_ARROW},
    {2710, 77, RTF_POINTS_BLOCK_ARROW}, {2711, 79, RTF_POINTS_BLOCK_ARROW}, {2712, 80, RTF_POINTS_BLOCK_ARROW},
    {2713, 81, RTF_POINTS_BLOCK_ARROW}, {2714, 82, RTF_POINTS_BLOCK_ARROW}, {2715, 90, RTF_POINTS_BLOCK_ARROW},
    {2717, 89, RTF_POINTS_BLOCK_ARROW}, {2718, 94, RTF_POINTS_BLOCK_ARROW}, {2719, 182, RTF_POINTS_BLOCK_ARROW},
    {2720, 83, RTF_POINTS_BLOCK_ARROW}, {2721, 93, RTF_POINTS_BLOCK_ARROW}, {2723, 101, RTF_POINTS_BLOCK_ARROW},
    {2724, 91, RTF_POINTS_BLOCK_ARROW},
    // Flow-chart symbols.
    {2601, 109, RTF_POINTS_FLOW_CHART}, {2602, 176, RTF_POINTS_FLOW_CHART}, {2603, 110, RTF_POINTS_FLOW_CHART},
    {2604, 111, RTF_POINTS_FLOW_CHART}, {2605, 112, RTF_POINTS_FLOW_CHART}, {2606, 113, RTF_POINTS_FLOW_CHART},
    {2607, 114, RTF_POINTS_FLOW_CHART}, {2608, 115, RTF_POINTS_FLOW_CHART}, {2609, 116, RTF_POINTS_FLOW_CHART},
    {2610, 117, RTF_POINTS_FLOW_CHART}, {2611, 118, RTF_POINTS_FLOW_CHART}, {2612, 119, RTF_POINTS_FLOW_CHART},
    {2613, 120, RTF_POINTS_FLOW_CHART}, {2614, 177, RTF_POINTS_FLOW_CHART}, {2615, 121, RTF_POINTS_FLOW_CHART},
    {2616, 122, RTF_POINTS_FLOW_CHART}, {2617, 123, RTF_POINTS_FLOW_CHART}, {2618, 124, RTF_POINTS_FLOW_CHART},
    {2619, 125, RTF_POINTS_FLOW_CHART}, {2620, 126, RTF_POINTS_FLOW_CHART}, {2621, 127, RTF_POINTS_FLOW_CHART},
    {2622, 128, RTF_POINTS_FLOW_CHART}, {2623, 130, RTF_POINTS_FLOW_CHART}, {2624, 135, RTF_POINTS_FLOW_CHART},
    {2625, 131, RTF_POINTS_FLOW_CHART}, {2626, 132, RTF_POINTS_FLOW_CHART}, {2627, 133, RTF_POINTS_FLOW_CHART},
    {2628, 134, RTF_POINTS_FLOW_CHART},
    // Brackets and braces.
    {2680, 88, RTF_POINTS_BRACKET}, {2681, 87, RTF_POINTS_BRACKET}, {2682, 186, RTF_POINTS_BRACKET},
    {2683, 86, RTF_POINTS_BRACKET}, {2684, 85, RTF_POINTS_BRACKET}, {2685, 185, RTF_POINTS_BRACKET},
};
const int g_nRtfShapeTypeCount = (int)(sizeof(g_RtfShapeTypeTable) / sizeof(g_RtfShapeTypeTable[0]));

const RtfShapeType* FindRtfShapeType(int nShapeType) {
  if (nShapeType < 0) return nullptr;
  for (int i = 0; i < g_nRtfShapeTypeCount; ++i)
    if (g_RtfShapeTypeTable[i].m_nShapeType == nShapeType) return &g_RtfShapeTypeTable[i];
  return nullptr;
}

void PlaceRtfShapePoints(RtfPointFamily nFamily, POINT* pPoints, int nCount, int nWidth, int nHeight) {
  if (pPoints == nullptr || nCount <= 0) return;
  if (nCount == 2 || nCount == 3) {
    // A line from corner to corner; a third point (a bend) at the box's far corner.
    pPoints[0] = POINT{0, 0};
    pPoints[1] = POINT{nWidth, nHeight};
    if (nCount == 3) pPoints[2] = POINT{nWidth, 0};
    return;
  }
  // Framed shapes stand on the box's corners; further points (a polygon's outline beyond its
  // first four, a shape's handles) rest on the box's centre so that nothing leaves the box.
  const POINT corners[4] = {{0, 0}, {nWidth, 0}, {nWidth, nHeight}, {0, nHeight}};
  for (int i = 0; i < nCount; ++i) pPoints[i] = i < 4 ? corners[i] : POINT{nWidth / 2, nHeight / 2};
  if (nFamily == RTF_POINTS_POLYGON && nCount > 4) {
    // A polygon's outline goes round the box's edge: the extra points share its sides.
    for (int i = 0; i < nCount; ++i) {
      const long long t = (long long)i * 4 * 1000 / nCount;  // position along the outline, 0 .. 4000
      const int nSide = (int)(t / 1000);
      const int f = (int)(t % 1000);
      switch (nSide) {
        case 0: pPoints[i] = POINT{(LONG)((long long)nWidth * f / 1000), 0}; break;
        case 1: pPoints[i] = POINT{nWidth, (LONG)((long long)nHeight * f / 1000)}; break;
        case 2: pPoints[i] = POINT{(LONG)(nWidth - (long long)nWidth * f / 1000), nHeight}; break;
        default: pPoints[i] = POINT{0, (LONG)(nHeight - (long long)nHeight * f / 1000)}; break;
      }
    }
  }
}

namespace {

// Word's line dashing values and ours.
const DWORD kRtfDashes[] = {LINE_DASH_SOLID,      LINE_DASH_DASH,    LINE_DASH_DOT,       LINE_DASH_DASHDOT,
                            LINE_DASH_DASHDOTDOT, LINE_DASH_DOT,     LINE_DASH_DASH,      LINE_DASH_DASH,
                            LINE_DASH_DASHDOT,    LINE_DASH_DASHDOT, LINE_DASH_DASHDOTDOT};

// Word's fill patterns in the order of the hatch styles (the 5 % pattern is the seventh);
// names compared without case, blanks or hyphens.
const char* const kRtfPatternNames[] = {
    "horizontal", "vertical", "forwarddiagonal", "backwarddiagonal", "largegrid", "diagonalcross", "5%", "10%",
    "20%", "25%", "30%", "40%", "50%", "60%", "70%", "75%", "80%", "90%", "lightdownwarddiagonal",
    "lightupwarddiagonal", "darkdownwarddiagonal", "darkupwarddiagonal", "widedownwarddiagonal",
    "wideupwarddiagonal", "lightvertical", "lighthorizontal", "narrowvertical", "narrowhorizontal", "darkvertical",
    "darkhorizontal", "dasheddownwarddiagonal", "dashedupwarddiagonal", "dashedhorizontal", "dashedvertical",
    "smallconfetti", "largeconfetti", "zigzag", "wave", "diagonalbrick", "horizontalbrick", "weave", "plaid", "divot",
    "dottedgrid", "dotteddiamond", "shingle", "trellis", "sphere", "smallgrid", "smallcheckerboard",
    "largecheckerboard", "outlineddiamond", "soliddiamond"};
static_assert(std::size(kRtfPatternNames) == 53);
constexpr BYTE kRtfHalfHatch = 12;  // 50 %

// The points of a polygon that stands for an outline shape without an outline of its own:
// a star or a regular polygon for the Word shape types that are one, the box's edge for the
// others; all within the box.
void PlaceOutlinePolygon(CGeometryObject* pShape, int nShapeType, int nWidth, int nHeight) {
  int nCorners = 4;
  BOOL bStar = FALSE;
  switch (nShapeType) {
    case 56: nCorners = 5; break;
    case 9: nCorners = 6; break;
    case 10: nCorners = 8; break;
    case 187: nCorners = 4, bStar = TRUE; break;
    case 12: nCorners = 5, bStar = TRUE; break;
    case 58: nCorners = 8, bStar = TRUE; break;
    case 59: nCorners = 16, bStar = TRUE; break;
    case 92: nCorners = 24, bStar = TRUE; break;
    case 60: nCorners = 32, bStar = TRUE; break;
    default: break;
  }
  if (nCorners == 4 && !bStar) {
    pShape->SetPointCount(4);
    PlaceRtfShapePoints(RTF_POINTS_BASIC, pShape->m_pPoints, 4, nWidth, nHeight);
    return;
  }
  // From the top, clockwise; a star's inner corners at 40 % of the radius.
  const int n = bStar ? 2 * nCorners : nCorners;
  pShape->SetPointCount(n);
  constexpr double kPi = 3.14159265358979323846;
  for (int i = 0; i < n; ++i) {
    const double a = -kPi / 2 + 2 * kPi * i / n;
    const double r = bStar && (i % 2) != 0 ? 0.4 : 1.0;
    pShape->m_pPoints[i] =
        POINT{(LONG)std::clamp<long>(std::lround(nWidth / 2.0 * (1 + r * std::cos(a))), 0, nWidth),
              (LONG)std::clamp<long>(std::lround(nHeight / 2.0 * (1 + r * std::sin(a))), 0, nHeight)};
  }
}

// The first row whose object is of the type.
const RtfShapeType* RowOfTypeId(LONG nTypeId) {
  for (int i = 0; i < g_nRtfShapeTypeCount; ++i)
    if (g_RtfShapeTypeTable[i].m_nTypeId == nTypeId) return &g_RtfShapeTypeTable[i];
  return nullptr;
}

}  // namespace

BYTE RtfPatternHatch(const std::string& strName) {
  std::string strKey;
  for (char c : strName)
    if (c != ' ' && c != '-' && c != '\t') strKey += AsciiLower(c);
  if (strKey == "cross") strKey = "largegrid";
  if (strKey.size() == 3 && strKey[0] == '0') strKey.erase(0, 1);  // "05%"
  for (size_t i = 0; i < std::size(kRtfPatternNames); ++i)
    if (strKey == kRtfPatternNames[i]) return (BYTE)i;
  return kRtfHalfHatch;
}

void ApplyRtfDrawing(const RtfDrawing& d, CGeometryObject* pShape, int nWidth, int nHeight) {
  if (pShape == nullptr) return;
  if (d.bLineColor)
    pShape->m_LineStyle.m_crColor =
        0xFF000000u | ((DWORD)(d.nRed & 0xFF) << 16) | ((DWORD)(d.nGreen & 0xFF) << 8) | (DWORD)(d.nBlue & 0xFF);
  // At most an inch thick.
  if (d.nLineWidth >= 0) pShape->m_LineStyle.m_nWidth = (WORD)CRtfParse::TwipsToHimetric(std::min(d.nLineWidth, 1440));
  if (d.nDashing >= 0) pShape->m_LineStyle.m_nDash = kRtfDashes[d.nDashing < 11 ? d.nDashing : 0];
  if (d.bFillColor) {
    pShape->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    pShape->m_FillStyle.m_crColor = d.crFill;
  }
  if (d.bFillBackColor) pShape->m_FillStyle.m_crBackColor = d.crFillBack;
  if (d.nFillType == 1) {
    // A pattern: its hatch in the fill colour over the back colour.
    pShape->m_FillStyle.m_nKind = FILL_KIND_HATCH;
    pShape->m_FillStyle.m_nHatch = RtfPatternHatch(d.strFillBlipName);
  } else if (d.nFillType >= 4 && d.nFillType <= 8) {
    // A shade from the fill colour to the back colour (white when not given): the fill record
    // holds no shades, the shape is filled with their middle.
    const DWORD a = d.bFillColor ? d.crFill : 0xFFFFFFFFu;
    const DWORD b = d.bFillBackColor ? d.crFillBack : 0xFFFFFFFFu;
    DWORD crMiddle = 0xFF000000u;
    for (int nShift = 0; nShift < 24; nShift += 8)
      crMiddle |= ((((a >> nShift) & 0xFF) + ((b >> nShift) & 0xFF) + 1) / 2) << nShift;
    pShape->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    pShape->m_FillStyle.m_crColor = crMiddle;
  }
  // Arrowheads, on lines: Word's kinds as ours, their sizes growing with the line's width,
  // in the line's colour.
  if (auto* pLine = dynamic_cast<CDrawObject_Basic_Line*>(pShape)) {
    static const BYTE kShapes[] = {ARROW_NONE, ARROW_TRIANGLE, ARROW_NOTCHED, ARROW_DIAMOND, ARROW_CIRCLE, ARROW_OPEN};
    const int nLineWidth = pShape->m_LineStyle.m_nWidth;
    auto size = [nLineWidth](int nStep) {
      static const int kBase[] = {200, 300, 450};
      static const int kTimes[] = {2, 3, 5};
      return (WORD)std::min(65535, std::max(kBase[nStep], kTimes[nStep] * nLineWidth));
    };
    tagLineArrowStyle& arrows = pLine->m_Arrows;
    if (d.nStartArrow >= 0) {
      arrows.m_nStartShape = kShapes[d.nStartArrow];
      arrows.m_nStartWidth = size(d.nStartArrowWidth);
      arrows.m_nStartLength = size(d.nStartArrowLength);
      arrows.m_crStartColor = pShape->m_LineStyle.m_crColor;
    }
    if (d.nEndArrow >= 0) {
      arrows.m_nEndShape = kShapes[d.nEndArrow];
      arrows.m_nEndWidth = size(d.nEndArrowWidth);
      arrows.m_nEndLength = size(d.nEndArrowLength);
      arrows.m_crEndColor = pShape->m_LineStyle.m_crColor;
    }
  }
  if (d.bRotation && pShape->StoresRotation()) {
    long long nAngle = (long long)d.nRotation * 100 / 65536 % 36000;
    if (nAngle < 0) nAngle += 36000;
    pShape->SetRotation((WORD)nAngle);
  }
  // The outline, fitted into the box: all its points for a polygon, the ends for a line.
  const int n = (int)d.points.size();
  if (n < 2 || (d.nKind != RTF_DRAWING_LINE && d.nKind != RTF_DRAWING_POLYLINE && d.nKind != RTF_DRAWING_POLYGON))
    return;
  // A polygon takes as many points as the outline has; other objects keep their count.
  const BOOL bPolygon = pShape->GetObjectType() == 141;
  if (!bPolygon && (pShape->m_pPoints == nullptr || pShape->m_nPointCount != 2)) return;
  int x0 = d.points[0].x, x1 = x0, y0 = d.points[0].y, y1 = y0;
  for (const POINT& pt : d.points) {
    x0 = std::min<int>(x0, pt.x), x1 = std::max<int>(x1, pt.x);
    y0 = std::min<int>(y0, pt.y), y1 = std::max<int>(y1, pt.y);
  }
  auto fit = [&](const POINT& pt) {
    return POINT{(LONG)(x1 > x0 ? (long long)(pt.x - x0) * nWidth / ((long long)x1 - x0) : 0),
                 (LONG)(y1 > y0 ? (long long)(pt.y - y0) * nHeight / ((long long)y1 - y0) : 0)};
  };
  if (bPolygon) {
    pShape->SetPointCount(n);
    for (int i = 0; i < n; ++i) pShape->m_pPoints[i] = fit(d.points[(size_t)i]);
  } else {
    pShape->m_pPoints[0] = fit(d.points.front());
    pShape->m_pPoints[1] = fit(d.points.back());
  }
}

void CRtfParse::MakeShape() {
  // A fill picture stands for the shape only as a texture or a picture fill: a pattern's tile
  // and a shade give the shape's fill, and the shape is drawn.
  const BOOL bFillOfItsOwn = m_drawing.nFillType == 1 || m_drawing.nFillType >= 4;
  if (bFillOfItsOwn && m_bShapeMade && m_nFillBlipPicture >= 0 && m_nFillBlipPicture + 1 == (int)m_pictures.size()) {
    m_pictures.pop_back();
    m_bShapeMade = FALSE;
  }
  m_nFillBlipPicture = -1;
  if (m_pTarget == nullptr || m_bShapeMade) return;
  const RtfShapeType* pRow = FindRtfShapeType(m_nShapeType);
  if (pRow == nullptr) return;
  int nLeft = m_shp[SHP_LEFT], nTop = m_shp[SHP_TOP], nRight = m_shp[SHP_RIGHT], nBottom = m_shp[SHP_BOTTOM];
  // A shape without a box of its own takes its drawing object's.
  if (nRight <= nLeft && nBottom <= nTop && (m_drawing.cx > 0 || m_drawing.cy > 0)) {
    nLeft = m_drawing.x;
    nTop = m_drawing.y;
    nRight = nLeft + m_drawing.cx;
    nBottom = nTop + m_drawing.cy;
  }
  PlaceShape(pRow, ShapeLayoutMode(), nLeft, nTop, nRight, nBottom);
  m_bShapeMade = TRUE;
}

void CRtfParse::MakeDrawingObject() {
  // A Word 95 drawing object of its own: rectangles, ellipses and lines as those shapes, a
  // polyline or polygon as a polygon; an arc makes nothing.
  const RtfShapeType* pRow = nullptr;
  switch (m_drawing.nKind) {
    case RTF_DRAWING_RECT: pRow = FindRtfShapeType(1); break;
    case RTF_DRAWING_ELLIPSE: pRow = FindRtfShapeType(3); break;
    case RTF_DRAWING_LINE: pRow = FindRtfShapeType(20); break;
    case RTF_DRAWING_POLYLINE:
    case RTF_DRAWING_POLYGON: pRow = m_drawing.points.size() == 2 ? FindRtfShapeType(20) : RowOfTypeId(141); break;
    default: break;
  }
  if (pRow != nullptr && m_pTarget != nullptr)
    PlaceShape(pRow, LAYOUT_IN_FRONT, m_drawing.x, m_drawing.y, m_drawing.x + m_drawing.cx, m_drawing.y + m_drawing.cy);
  m_drawing = RtfDrawing();
}

int CRtfParse::ReadDrawingObject(BOOL bOwnShapes) {
  RtfDrawing& d = m_drawing;
  BOOL bOutlineX = FALSE;
  int nOutlineX = 0;
  // In a shape only the first drawing counts; outside one each makes its own shape.
  BOOL bDone = FALSE;
  auto onWord = [&](const std::string& w, int n) {
    if (w == "bin") {
      SkipBinary(n);
      return RTF_OK;
    }
    if (w == "'") {
      ReadHexByte();
      return RTF_OK;
    }
    if (w.size() < 3 || w[0] != 'd' || w[1] != 'p' || bDone) return RTF_OK;
    RtfDrawingKind nKind = RTF_DRAWING_NONE;
    if (w == "dpline")
      nKind = RTF_DRAWING_LINE;
    else if (w == "dppolyline")
      nKind = RTF_DRAWING_POLYLINE;
    else if (w == "dppolygon")
      nKind = RTF_DRAWING_POLYGON;
    else if (w == "dprect")
      nKind = RTF_DRAWING_RECT;
    else if (w == "dpellipse")
      nKind = RTF_DRAWING_ELLIPSE;
    else if (w == "dparc")
      nKind = RTF_DRAWING_ARC;
    if (nKind != RTF_DRAWING_NONE) {
      if (d.nKind != RTF_DRAWING_NONE) {
        if (!bOwnShapes) {
          bDone = TRUE;
          return RTF_OK;
        }
        MakeDrawingObject();
      }
      d.nKind = nKind;
      bOutlineX = FALSE;
    } else if (w == "dpx") {
      d.x = n;
    } else if (w == "dpy") {
      d.y = n;
    } else if (w == "dpxsize") {
      d.cx = std::max(0, n);
    } else if (w == "dpysize") {
      d.cy = std::max(0, n);
    } else if (w == "dppolycount") {
      d.nPointsAnnounced = std::clamp(n, 0, (int)RTF_MAX_OUTLINE_POINTS);
    } else if (w == "dpptx") {
      nOutlineX = n;
      bOutlineX = TRUE;
    } else if (w == "dppty") {
      // Only the pairs the text holds, at most as many as it announced (a line has two).
      const int nMax = d.nKind == RTF_DRAWING_LINE ? 2 : d.nPointsAnnounced;
      if (bOutlineX && (int)d.points.size() < nMax) d.points.push_back(POINT{(LONG)nOutlineX, (LONG)n});
      bOutlineX = FALSE;
    } else if (w == "dplinecor") {
      d.nRed = n, d.bLineColor = TRUE;
    } else if (w == "dplinecog") {
      d.nGreen = n, d.bLineColor = TRUE;
    } else if (w == "dplinecob") {
      d.nBlue = n, d.bLineColor = TRUE;
    } else if (w == "dplinew") {
      d.nLineWidth = std::max(0, n);
    }
    return RTF_OK;
  };
  const int nError = WalkTableGroup(FALSE, onWord, [](int) {});
  if (bOwnShapes) MakeDrawingObject();
  return nError;
}

void CRtfParse::PlaceShape(const RtfShapeType* pRow, BYTE nMode, int nLeftTwips, int nTopTwips, int nRightTwips,
                           int nBottomTwips) {
  CDrawObject* pObject = CreateObjectByTypeId(pRow->m_nTypeId);
  auto* pShape = dynamic_cast<CGeometryObject*>(pObject);
  if (pShape == nullptr) {
    delete pObject;  // a shape whose class is not part of the program makes nothing
    return;
  }
  const int nLeft = TwipsToHimetric(nLeftTwips);
  const int nTop = TwipsToHimetric(nTopTwips);
  const int nWidth = std::max(1, TwipsToHimetric(nRightTwips) - nLeft);
  const int nHeight = std::max(1, TwipsToHimetric(nBottomTwips) - nTop);
  if (nMode == LAYOUT_INLINE || nMode == LAYOUT_INLINE_BLOCK) nMode = LAYOUT_IN_FRONT;
  if ((nMode == LAYOUT_WRAP_LEFT || nMode == LAYOUT_WRAP_RIGHT || nMode == LAYOUT_WRAP_BOTH) && !pShape->SupportsTextWrap())
    nMode = LAYOUT_IN_FRONT;
  pShape->m_pParent = m_pTarget;
  pShape->SetLayoutMode(nMode);
  const int nOwnWidth = pShape->m_nWidth, nOwnHeight = pShape->m_nHeight;
  pShape->m_nWidth = nWidth;
  pShape->m_nHeight = nHeight;
  if (dynamic_cast<CDrawObject_Basic_Rhomb*>(pShape) != nullptr && pShape->m_pPoints != nullptr && nOwnWidth > 0 &&
      nOwnHeight > 0) {
    // Rhombi and ellipses stand on the middles of their frame's sides (an ellipse through the
    // box's corners would reach beyond the box): their own points, scaled into the box.
    for (int i = 0; i < pShape->m_nPointCount; ++i)
      pShape->m_pPoints[i] = POINT{(LONG)((long long)pShape->m_pPoints[i].x * nWidth / nOwnWidth),
                                   (LONG)((long long)pShape->m_pPoints[i].y * nHeight / nOwnHeight)};
  } else {
    PlaceRtfShapePoints(pRow->m_nFamily, pShape->m_pPoints, pShape->m_pPoints != nullptr ? pShape->m_nPointCount : 0,
                        nWidth, nHeight);
  }
  if (pRow->m_nTypeId == 141 && m_drawing.points.size() < 2)
    PlaceOutlinePolygon(pShape, m_nShapeDepth >= 0 ? m_nShapeType : -1, nWidth, nHeight);
  ApplyRtfDrawing(m_drawing, pShape, nWidth, nHeight);
  FlushRun();
  RtfFloating f;
  f.pObject = pShape;
  f.nPos = (int)m_strOut.size();
  f.x = nLeft;
  f.y = nTop;
  m_floating.push_back(f);
}

// ---- Frames ----

void CRtfParse::BeginFrame(LONG nType, BYTE nMode, int x, int y, int nWidth, int nHeight, BOOL bOnPage) {
  if (m_pTarget == nullptr) {
    SkipGroup();
    return;
  }
  auto* pFrame = dynamic_cast<CDrawObject_Geometry_AbstractFloatPaibanFrame*>(CreateObjectByTypeId(nType));
  if (pFrame == nullptr) {
    SkipGroup();
    return;
  }
  FlushRun();
  pFrame->m_pParent = m_pTarget;
  pFrame->SetLayoutMode(nMode);
  pFrame->m_nWidth = nWidth;
  pFrame->m_nHeight = nHeight;
  if (pFrame->m_nPointCount >= 4) {
    pFrame->m_pPoints[0] = POINT{0, 0};
    pFrame->m_pPoints[1] = POINT{nWidth, 0};
    pFrame->m_pPoints[2] = POINT{nWidth, nHeight};
    pFrame->m_pPoints[3] = POINT{0, nHeight};
  }
  pFrame->InitAfterInsert(nullptr);
  OpenFrame open;
  open.frame.pObject = pFrame;
  open.frame.nPos = (int)m_strOut.size();
  open.frame.x = x;
  open.frame.y = y;
  open.frame.bOnPage = bOnPage;
  open.nDepth = m_nDepth;
  SwapContent(open.outer);
  m_frames.push_back(std::move(open));
}

void CRtfParse::EndFrame() {
  if (m_bInRow) EndRow();
  FlushRun();
  OpenFrame open = std::move(m_frames.back());
  m_frames.pop_back();
  SwapContent(open.outer);  // the frame's text now in open.outer, the content around back
  auto* pFrame = static_cast<CDrawObject_Geometry_AbstractFloatPaibanFrame*>(open.frame.pObject);
  PutRtfContent(*pFrame->GetArea(), open.outer, TRUE);
  m_floating.push_back(open.frame);
}

// ---- Table rows ----

void CRtfParse::BeginRow() {
  if (m_bInRow) return;
  FlushRun();
  m_bInRow = TRUE;
  for (RtfContent& cell : m_cells) cell.Free();
  m_cells.clear();
  m_main.Free();
  m_main = RtfContent();
  SwapContent(m_main);
}

void CRtfParse::EndCell() {
  FlushRun();
  RtfContent cell;
  SwapContent(cell);
  if ((int)m_cells.size() < RTF_MAX_CELLS)
    m_cells.push_back(std::move(cell));
  else
    cell.Free();
}

void CRtfParse::EndRow() {
  FlushRun();
  // Text after the last cell belongs to no cell.
  RtfContent rest;
  SwapContent(rest);
  rest.Free();
  SwapContent(m_main);
  m_bInRow = FALSE;
  const int n = std::min<int>(RTF_MAX_CELLS, (int)std::max(m_cellRight.size(), m_cells.size()));
  if (n == 0 || m_pTarget == nullptr) {
    for (RtfContent& cell : m_cells) cell.Free();
    m_cells.clear();
    return;
  }
  auto* pRow = new CTable;
  pRow->SetCellCountForInsert(n);
  pRow->m_pParent = m_pTarget;
  pRow->m_nAnchorLine = 0;
  pRow->InitAfterInsert(nullptr);
  // The column edges as the text gives them, made to rise by at least a narrow cell.
  const int nMinWidth = RTF_MIN_CELL_WIDTH + 2 * pRow->m_nMargin;
  const int nLeft = TwipsToHimetric(m_nRowLeft);
  LONG* b = pRow->m_pBoundaries;
  b[0] = std::max(0, nLeft);
  for (int i = 0; i < n; ++i) {
    LONG nRight = i < (int)m_cellRight.size() ? (LONG)TwipsToHimetric(m_cellRight[(size_t)i]) - nLeft + b[0] : 0;
    nRight = std::max<LONG>(nRight, b[i] + nMinWidth);
    b[i + 1] = std::min<LONG>(nRight, b[i] + 100000);
  }
  pRow->m_nWidth = b[n];
  for (int i = 0; i < n; ++i) {
    CTablePaibanArea* pCell = pRow->GetCell(i);
    pCell->m_x = pRow->m_nMargin + b[i];
    pCell->m_nWidth = b[i + 1] - b[i] - 2 * pRow->m_nMargin;
    if (i < (int)m_cellMerge.size()) pRow->SetCellRowSpan(i, m_cellMerge[(size_t)i]);
    if (i < (int)m_cells.size()) PutRtfContent(*pCell, m_cells[(size_t)i], FALSE);
    // The cell is laid out at its width (not yet its row's line) and takes its text's height.
    pCell->LayoutLines(-1000001, -1);
    pCell->m_nHeight = pCell->MeasureTextHeight();
    pRow->m_nHeight = std::max<LONG>(pRow->m_nHeight, pCell->m_nHeight + 2 * pRow->m_nMargin);
  }
  for (RtfContent& cell : m_cells) cell.Free();
  m_cells.clear();
  if (m_bRowPositioned) m_positionedRows.push_back((int)m_objects.size());
  m_strOut += " \r";
  m_attrs.push_back((WORD)(ATTR_OBJECT + m_objects.size()));
  m_attrs.push_back(0);
  m_paraWords.push_back(m_paraWords.empty() ? 0 : m_paraWords.back());
  m_objects.push_back(pRow);
}

int CRtfParse::ApplyProperty(int nRow, int nValue) {
  if (nRow < 0 || nRow >= RTF_PROPERTY_COUNT) return RTF_ERROR_TABLE;
  const RtfProperty& row = g_RtfPropertyTable[nRow];
  if (row.m_nSet == RTF_SET_CHARACTER && nRow != P_BACK) FlushRun();
  if (row.m_nAction == 0) {
    ResetSet(row.m_nSet);
    return RTF_OK;
  }
  if (row.m_nAction != 1 && row.m_nAction != 2) return RTF_ERROR_TABLE;
  int* pSet = nullptr;
  int nCount = 0;
  switch (row.m_nSet) {
    case RTF_SET_CHARACTER: pSet = m_chp; nCount = CHP_COUNT; break;
    case RTF_SET_PARAGRAPH: pSet = m_pap; nCount = PAP_COUNT; break;
    case RTF_SET_SECTION: pSet = m_sep; nCount = SEP_COUNT; break;
    case RTF_SET_DOCUMENT: pSet = m_dop; nCount = DOP_COUNT; break;
    case RTF_SET_SHAPE: pSet = m_shp; nCount = SHP_COUNT; break;
    case RTF_SET_PICTURE: pSet = m_pic; nCount = PIC_COUNT; break;
  }
  if (pSet == nullptr || row.m_nPlace >= nCount) return RTF_ERROR_TABLE;
  pSet[row.m_nPlace] = row.m_nAction == 1 ? (int)(BYTE)nValue : nValue;
  return RTF_OK;
}

int CRtfParse::ChangeDestination(int nIndex) {
  switch (nIndex) {
    case D_FONTTBL:
      return ReadFontTable();
    case D_COLORTBL:
      return ReadColorTable();
    case D_FIELD:
      // The instruction may name a page number or page count; otherwise the result is read
      // as ordinary content.
      m_nFieldDepth = m_nDepth;
      m_bSkipFieldResult = FALSE;
      return RTF_OK;
    case D_PICT:
      return ReadPicture();
    case D_SHAPE:
      m_nShapeDepth = m_nDepth;
      ResetSet(RTF_SET_SHAPE);
      m_bBehindDocument = FALSE;
      m_strShapeName.clear();
      m_nShapeType = -1;
      m_bShapeMade = FALSE;
      m_nFillBlipPicture = -1;
      m_drawing = RtfDrawing();
      return RTF_OK;
    case D_HEADER:
    case D_FOOTER: {
      // A box as wide as the text: a header from the top of the page down to the header
      // distance, a footer from the footer distance above the page's bottom to the bottom.
      const int nPageWidth = TwipsToHimetric(m_dop[DOP_PAPERW]);
      const int nPageHeight = TwipsToHimetric(m_dop[DOP_PAPERH]);
      const int nLeft = TwipsToHimetric(m_dop[DOP_MARGL]);
      const int nWidth = std::max<int>(RTF_MIN_CELL_WIDTH, nPageWidth - nLeft - TwipsToHimetric(m_dop[DOP_MARGR]));
      const int nHeight = std::max<int>(RTF_MIN_CELL_WIDTH, TwipsToHimetric(m_sep[nIndex == D_HEADER ? SEP_HEADERY : SEP_FOOTERY]));
      BeginFrame(RTF_HEADER_BOX_TYPE_ID, LAYOUT_BEHIND, nLeft, nIndex == D_HEADER ? 0 : nPageHeight - nHeight, nWidth,
                 nHeight, TRUE);
      return RTF_OK;
    }
    case D_OBJECT:
      m_nObjectDepth = m_nDepth;
      m_objectData.clear();
      m_bObjectPictured = FALSE;
      m_nObjectWidth = m_nObjectHeight = 0;
      m_nObjectScaleX = m_nObjectScaleY = 100;
      return RTF_OK;
    case D_SHAPEGROUP:
      // Their pictures ("result", member shapes) are read as they come.
      return RTF_OK;
    default:
      // Pictures, objects, shapes, headers and footers create nothing here.
      SkipGroup();
      return RTF_OK;
  }
}

void CRtfParse::EndObject() {
  m_nObjectDepth = -1;
  if (!m_bObjectPictured && !m_objectData.empty()) {
    // No presentation picture: the object's own data stands for it, of the object's size.
    FlushRun();
    RtfPicture picture;
    picture.bObject = TRUE;
    picture.nPos = (int)m_strOut.size();
    picture.nRight = (int)((long long)m_nObjectScaleX * m_nObjectWidth * 2540 / 144000);
    picture.nBottom = (int)((long long)m_nObjectScaleY * m_nObjectHeight * 2540 / 144000);
    picture.objectData = std::move(m_objectData);
    m_pictures.push_back(std::move(picture));
  }
  m_objectData.clear();
  m_bObjectPictured = FALSE;
}

BOOL FindRtfObjectPicture(const std::vector<BYTE>& data, size_t& nOffset, size_t& nSize, const char*& pszExtension) {
  size_t p = 0;
  auto readU32 = [&](DWORD& n) {
    if (data.size() - p < 4) return false;
    n = (DWORD)data[p] | ((DWORD)data[p + 1] << 8) | ((DWORD)data[p + 2] << 16) | ((DWORD)data[p + 3] << 24);
    p += 4;
    return true;
  };
  DWORD nVersion = 0, nFormat = 0;
  // An embedded (not linked) object's stream.
  if (!readU32(nVersion) || !readU32(nFormat) || nFormat != 2) return FALSE;
  // Class, topic and item names: each a length and as many bytes.
  for (int i = 0; i < 3; ++i) {
    DWORD nLength = 0;
    if (!readU32(nLength) || nLength > data.size() - p) return FALSE;
    p += nLength;
  }
  DWORD nNative = 0;
  if (!readU32(nNative) || nNative > data.size() - p || nNative < 4) return FALSE;
  const BYTE* q = data.data() + p;
  static const BYTE kPng[] = {0x89, 'P', 'N', 'G'};
  if (q[0] == 'B' && q[1] == 'M')
    pszExtension = "bmp";
  else if (std::memcmp(q, kPng, 4) == 0)
    pszExtension = "png";
  else if (q[0] == 0xFF && q[1] == 0xD8)
    pszExtension = "jpg";
  else
    return FALSE;
  nOffset = p;
  nSize = nNative;
  return TRUE;
}

void CRtfParse::SkipBinary(int nCount) {
  if (nCount <= 0) return;
  const int nLeft = m_nEnd - m_nPos;
  m_nPos += nCount < nLeft ? nCount : nLeft;
}

int CRtfParse::ReadHexByte() {
  int nValue = 0;
  for (int i = 0; i < 2; ++i) {
    const int c = Byte(m_nPos);
    if (c < 0 || c == '{' || c == '}' || c == '\\') break;
    ++m_nPos;
    const int d = HexDigit(c);
    if (d >= 0) nValue = (nValue << 4) + d;
  }
  return nValue;
}

void CRtfParse::AppendUnicode(int nUnit, std::string& strOut) {
  // Units above 32767 are written negative.
  const char16_t u = (char16_t)(nUnit & 0xFFFF);
  if (u >= 0xD800 && u <= 0xDBFF) {
    m_nHighSurrogate = u;
    return;
  }
  std::u16string units;
  if (u >= 0xDC00 && u <= 0xDFFF && m_nHighSurrogate != 0) units += (char16_t)m_nHighSurrogate;
  m_nHighSurrogate = 0;
  units += u;
  strOut += UnitsToGbk(units.data(), (int)units.size());
}

std::string CRtfParse::UnitsToGbk(const WCHAR* pUnits, int nUnits) {
  char out[8];
  BOOL bUsedDefault = FALSE;
  int nOut = nUnits > 0 ? WideCharToMultiByte(CP_GBK, 0, pUnits, nUnits, out, sizeof(out), nullptr, &bUsedDefault) : 0;
  if (nOut <= 0) {
    out[0] = kGbkReplacementChar;
    nOut = 1;
    bUsedDefault = TRUE;
  }
  if (bUsedDefault) ++m_nUnconvertible;
  return std::string(out, (size_t)nOut);
}

void CRtfParse::SkipUnicodeFallback() {
  // Each plain byte, hexadecimal escape or other control word is one fallback character; a
  // brace ends the fallback early, and line breaks of the RTF text do not count.
  int nLeft = m_nUnicodeSkip;
  while (nLeft > 0 && m_nPos < m_nEnd) {
    const int c = Byte(m_nPos);
    if (c == '{' || c == '}') return;
    if (c == '\r' || c == '\n') {
      ++m_nPos;
      continue;
    }
    --nLeft;
    if (c != '\\') {
      ++m_nPos;
      continue;
    }
    const int nMark = m_nPos++;
    std::string strWord;
    int nParam = 0;
    BOOL bHasParam = FALSE;
    if (ReadKeyword(strWord, nParam, bHasParam) != RTF_OK) {
      m_nPos = nMark;  // the main loop reports the cut word
      return;
    }
    if (strWord == "'")
      ReadHexByte();
    else if (strWord == "bin")
      SkipBinary(nParam);
  }
}

void CRtfParse::SkipGroup() {
  int nOpen = 0;
  while (m_nPos < m_nEnd) {
    const int c = Byte(m_nPos);
    if (c == '}') {
      if (nOpen == 0) return;  // the main loop closes the group
      --nOpen;
      ++m_nPos;
    } else if (c == '{') {
      ++nOpen;
      ++m_nPos;
    } else if (c == '\\') {
      ++m_nPos;
      std::string strWord;
      int nParam = 0;
      BOOL bHasParam = FALSE;
      if (ReadKeyword(strWord, nParam, bHasParam) != RTF_OK) return;
      if (strWord == "bin") SkipBinary(nParam);
      else if (strWord == "'") ReadHexByte();
    } else {
      ++m_nPos;
    }
  }
}

template <class OnWord, class OnText>
int CRtfParse::WalkTableGroup(BOOL bEndIsError, OnWord onWord, OnText onText) {
  int nOpen = 0;
  while (true) {
    const int c = Byte(m_nPos);
    if (c < 0) return bEndIsError ? RTF_ERROR_END_OF_TEXT : RTF_OK;
    if (c == '}') {
      if (nOpen == 0) return RTF_OK;
      --nOpen;
      ++m_nPos;
    } else if (c == '{') {
      ++nOpen;
      ++m_nPos;
    } else if (c == '\\') {
      ++m_nPos;
      std::string strWord;
      int nParam = 0;
      BOOL bHasParam = FALSE;
      int nError = ReadKeyword(strWord, nParam, bHasParam);
      if (nError == RTF_OK) nError = onWord(strWord, nParam);
      if (nError != RTF_OK) return nError;
    } else {
      ++m_nPos;
      onText(c);
    }
  }
}

int CRtfParse::ReadFontTable() {
  RtfFontEntry entry;
  int nNameLength = 0;
  int nFallback = 0;  // fallback characters of a Unicode character still to pass over
  auto addNameByte = [&](char b) {
    if (nNameLength < RTF_FACE_NAME_MAX) entry.m_szFace[nNameLength++] = b;
  };
  auto onWord = [&](const std::string& strWord, int nParam) {
    if (nFallback > 0 && strWord != "u") {
      --nFallback;
      if (strWord == "'")
        ReadHexByte();
      else if (strWord == "bin")
        SkipBinary(nParam);
      return RTF_OK;
    }
    if (strWord == "f") {
      entry = RtfFontEntry();
      entry.m_nNumber = nParam;
      nNameLength = 0;
    } else if (strWord == "fcharset") {
      entry.m_nCharSet = (BYTE)nParam;
    } else if (strWord == "fprq") {
      entry.m_nPitch = (nParam == 1 || nParam == 2) ? (BYTE)nParam : 0;
    } else if (strWord == "froman") {
      entry.m_nFamily = 16;
    } else if (strWord == "fswiss") {
      entry.m_nFamily = 32;
    } else if (strWord == "fmodern") {
      entry.m_nFamily = 48;
    } else if (strWord == "fscript") {
      entry.m_nFamily = 64;
    } else if (strWord == "fnil" || strWord == "fdecor" || strWord == "ftech" || strWord == "fbidi") {
      entry.m_nFamily = 0;
    } else if (strWord == "'") {
      addNameByte((char)ReadHexByte());
    } else if (strWord == "u") {
      // A Unicode character of the face name, whole or not at all.
      std::string strBytes;
      AppendUnicode(nParam, strBytes);
      if (nNameLength + (int)strBytes.size() <= RTF_FACE_NAME_MAX)
        for (char b : strBytes) addNameByte(b);
      nFallback = m_nUnicodeSkip;
    } else if (strWord == "uc") {
      m_nUnicodeSkip = std::max(0, nParam);
    } else if (strWord == "*") {
      // An optional destination inside the table: its group is passed over.
      SkipGroup();
    } else if (strWord == "bin") {
      SkipBinary(nParam);
    }
    return RTF_OK;
  };
  auto onText = [&](int c) {
    if (nFallback > 0 && c != ';' && c != '\r' && c != '\n') {
      --nFallback;
      return;
    }
    nFallback = 0;
    if (c == ';') {
      entry.m_szFace[nNameLength] = '\0';
      m_fonts.push_back(entry);
      m_nCodePageFont = -1;
      entry.m_szFace[0] = '\0';
      nNameLength = 0;
    } else if (c != '\r' && c != '\n' && nNameLength < RTF_FACE_NAME_MAX) {
      entry.m_szFace[nNameLength++] = (char)c;
    }
  };
  return WalkTableGroup(TRUE, onWord, onText);
}

int CRtfParse::ReadColorTable() {
  int r = 0, g = 0, b = 0;
  auto onWord = [&](const std::string& strWord, int nParam) {
    if (strWord == "red") {
      r = nParam & 0xFF;
    } else if (strWord == "green") {
      g = nParam & 0xFF;
    } else if (strWord == "blue") {
      b = nParam & 0xFF;
      // A document cannot need more colours than the text has bytes.
      m_colors.push_back(0xFF000000u | ((DWORD)r << 16) | ((DWORD)g << 8) | (DWORD)b);
    } else if (strWord == "bin") {
      SkipBinary(nParam);
    } else if (strWord == "'") {
      ReadHexByte();
    }
    return RTF_OK;
  };
  return WalkTableGroup(FALSE, onWord, [](int) {});
}

namespace {

// The code page of an RTF font character set; 0 for the ANSI, default and unknown sets, which
// take the document's.
int RtfCharSetCodePage(int nCharSet) {
  switch (nCharSet) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;
    default: return 0;
  }
}

}  // namespace

int CRtfParse::CurrentCodePage() const {
  if (m_nCodePageFont == m_chp[CHP_FONT]) return m_nCodePage;
  m_nCodePageFont = m_chp[CHP_FONT];
  m_nCodePage = m_nAnsiCodePage;
  if (const RtfFontEntry* pEntry = FindFontEntry(m_chp[CHP_FONT]))
    if (const int nCodePage = RtfCharSetCodePage(pEntry->m_nCharSet)) m_nCodePage = nCodePage;
  return m_nCodePage;
}

const RtfFontEntry* CRtfParse::FindFontEntry(int nNumber) const {
  // The entries read since the last call join the index; the first of a number stays.
  if (m_nFontsIndexed > m_fonts.size()) {
    m_fontAt.clear();
    m_nFontsIndexed = 0;
  }
  for (; m_nFontsIndexed < m_fonts.size(); ++m_nFontsIndexed)
    m_fontAt.emplace(m_fonts[m_nFontsIndexed].m_nNumber, m_nFontsIndexed);
  ++m_nFontLookups;
  const auto at = m_fontAt.find(nNumber);
  return at != m_fontAt.end() ? &m_fonts[at->second] : nullptr;
}

void CRtfParse::AppendForeignByte(int c, int nCodePage) {
  char bytes[2];
  int n = 0;
  if (m_nPendingLead >= 0) bytes[n++] = (char)m_nPendingLead;
  m_nPendingLead = -1;
  bytes[n++] = (char)c;
  WCHAR units[4];
  const int nUnits = MultiByteToWideChar((UINT)nCodePage, MB_ERR_INVALID_CHARS, bytes, n, units, 4);
  if (nUnits <= 0 && n == 1 && (nCodePage == 932 || nCodePage == 949 || nCodePage == 950)) {
    m_nPendingLead = c;  // a lead byte: its trail follows
    return;
  }
  for (char b : UnitsToGbk(units, nUnits))
    if ((unsigned char)b >= 32) m_strRun += b;
}

void CRtfParse::OnCharacter(int c) {
  // Text of another code page than GBK is converted.
  if (c >= 0x80 || m_nPendingLead >= 0) {
    const int nCodePage = CurrentCodePage();
    if (nCodePage != 936) {
      AppendForeignByte(c, nCodePage);
      return;
    }
  }
  if (c == 13) {
    EndParagraph();
    return;
  }
  if (c >= 32 || c == 10 || c == 12 || c == 9) m_strRun += (char)c;
}

void CRtfParse::BuildFont(CFontDescr& font) const {
  const RtfFontEntry* pEntry = FindFontEntry(m_chp[CHP_FONT]);
  // A font number missing from the table takes the document's first font.
  const CFontDescr* pFirst = m_pTarget != nullptr ? m_pTarget->GetFontDescr(0) : nullptr;
  if (pFirst != nullptr) font.CopyFrom(*pFirst);
  font.m_lf.lfWeight = m_chp[CHP_BOLD] ? 700 : 400;
  font.m_lf.lfItalic = (BYTE)(m_chp[CHP_ITALIC] != 0);
  font.m_lf.lfUnderline = (BYTE)(m_chp[CHP_UNDERLINE] != 0);
  font.m_nShift = m_chp[CHP_SUB] ? 32766 : (m_chp[CHP_SUPER] ? (SHORT)32770 : 0);
  if (pEntry != nullptr) {
    font.m_lf.lfCharSet = pEntry->m_nCharSet;
    font.m_lf.lfPitchAndFamily = (BYTE)(pEntry->m_nPitch + pEntry->m_nFamily);
    // The face name, cut to the field and always ended.
    std::memset(font.m_lf.lfFaceName, 0, sizeof(font.m_lf.lfFaceName));
    const size_t nFace = std::min(std::strlen(pEntry->m_szFace), sizeof(font.m_lf.lfFaceName) - 1);
    std::memcpy(font.m_lf.lfFaceName, pEntry->m_szFace, nFace);
    font.m_lf.lfOutPrecision = 3;
    font.m_lf.lfClipPrecision = 2;
    font.m_lf.lfQuality = 1;
  }
  const int nSize = m_chp[CHP_SIZE] * 10;
  font.m_nSize = (WORD)(nSize > 0 && nSize <= 0xFFFF ? nSize : 200);
  // Colour index 0, or one beyond the table, is opaque black.
  const int nColor = m_chp[CHP_FORE];
  font.m_crColor = (nColor >= 1 && nColor <= (int)m_colors.size()) ? m_colors[nColor - 1] : 0xFF000000u;
}

void CRtfParse::FlushRun() {
  if (m_strRun.empty()) return;
  CFontDescr font;
  BuildFont(font);
  CPelmora* pEngine = TargetEngine();
  const int nIndex = pEngine != nullptr     ? m_styles.FindOrAddFont(pEngine->GetStyles(), font)
                     : m_pTarget != nullptr ? m_pTarget->FindOrAddFont(font, TRUE)
                                            : 0;
  const WORD nWord = (WORD)(nIndex >= 0 && nIndex < ATTR_TRAIL_BYTE ? nIndex : 0);
  m_strOut += m_strRun;
  m_attrs.insert(m_attrs.end(), m_strRun.size(), nWord);
  m_strRun.clear();
}

CPelmora* CRtfParse::TargetEngine() const { return dynamic_cast<CPelmora*>(m_pTarget); }

void CRtfParse::EndParagraph() {
  m_strRun += '\r';
  FlushRun();
  CParaDescr para;
  auto length = [](int nTwips) {
    const int n = TwipsToHimetric(nTwips);
    return (SHORT)((n & 0x8000) != 0 || n < 0 || n > 0x7FFF ? 0 : n);
  };
  para.m_nAlign = (BYTE)m_pap[PAP_ALIGN];
  para.m_nLeftIndent = length(m_pap[PAP_LEFT]);
  para.m_nRightIndent = length(m_pap[PAP_RIGHT]);
  para.m_nFirstIndent = length(m_pap[PAP_FIRST]);
  // "sl" gives the height of a line, at least (positive) or exactly (negative), in twips or
  // in 240ths of a single line with "slmult1"; both count a single line as 240. The
  // paragraph record keeps the room between lines: the height less a single line (the area
  // writers write the room plus 240). Without a word, or with 0, the height is automatic:
  // the default room.
  const int nLineHeight = m_pap[PAP_LINE] == 0 ? kRtfSingleLine + kRtfDefaultLineGap : std::abs(m_pap[PAP_LINE]);
  para.m_nLineSpacing = length(std::max(0, nLineHeight - kRtfSingleLine));
  para.m_nSpaceAfter = length(m_pap[PAP_AFTER]);
  para.m_nSpaceBefore = length(m_pap[PAP_BEFORE]);
  int nWord = 0;
  if (CPelmora* pEngine = TargetEngine()) {
    nWord = m_styles.FindOrAddPara(pEngine->GetStyles(), para);
  } else if (m_pTarget != nullptr) {
    auto* pPage = dynamic_cast<CPagePaibanArea*>(m_pTarget);
    if (pPage == nullptr && m_pTarget->GetDocument() != nullptr)
      pPage = dynamic_cast<CPagePaibanArea*>(m_pTarget->GetDocument()->GetRootArea());
    if (pPage != nullptr) nWord = pPage->FindOrAddParaDescr(para);
  }
  m_paraWords.push_back((WORD)(nWord >= 0 ? nWord : 0));
}

void CRtfParse::ApplyPageSetup() {
  auto* pEngine = dynamic_cast<CPelmora*>(m_pTarget);
  if (pEngine == nullptr) return;
  // A page the text describes without room for the text keeps the engine's page.
  const int w = m_dop[DOP_PAPERW], h = m_dop[DOP_PAPERH];
  const int l = m_dop[DOP_MARGL], r = m_dop[DOP_MARGR], t = m_dop[DOP_MARGT], b = m_dop[DOP_MARGB];
  if (w <= 0 || h <= 0 || w > 1440 * 200 || h > 1440 * 200 || l < 0 || r < 0 || t < 0 || b < 0 || l + r >= w ||
      t + b >= h)
    return;
  pEngine->GetPageSetup().SetPageWidth(TwipsToHimetric(m_dop[DOP_PAPERW]));
  pEngine->GetPageSetup().SetPageHeight(TwipsToHimetric(m_dop[DOP_PAPERH]));
  pEngine->GetPageSetup().SetLeftMargin(TwipsToHimetric(m_dop[DOP_MARGL]));
  pEngine->GetPageSetup().SetRightMargin(TwipsToHimetric(m_dop[DOP_MARGR]));
  pEngine->GetPageSetup().SetTopMargin(TwipsToHimetric(m_dop[DOP_MARGT]));
  pEngine->GetPageSetup().SetBottomMargin(TwipsToHimetric(m_dop[DOP_MARGB]));
  pEngine->GetPageSetup().SetLandscape((BYTE)(m_dop[DOP_PAPERH] < m_dop[DOP_PAPERW]));
}
