// Text measuring of typesetting areas (see measure.h): MeasureRange, FitRange, break units,
// positions and x coordinates in a line, the height of a line, and the standard fonts.
#include "model/measure.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "model/descriptors.h"
#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "platform/app/wnd.h"
#include "platform/core/exceptions.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"

// ---- Zoom ----

CZoomAtFull::CZoomAtFull(CPaibanArea* pEngine) : m_pEngine(pEngine), m_dSaved(1.0) {
  if (m_pEngine != nullptr) {
    m_dSaved = m_pEngine->GetZoom();
    m_pEngine->SetZoom(1.0);
  }
}

CZoomAtFull::~CZoomAtFull() {
  if (m_pEngine != nullptr) m_pEngine->SetZoom(m_dSaved);
}

// ---- Fonts ----

int FontPixelHeight(WORD nSize, double dZoom) {
  // Multiply before dividing, then round half up: twips at the zoom and 96 dpi.
  return static_cast<int>(nSize * dZoom * 96.0 / 1440.0 + 0.5);
}

void MakeDescrLogFont(const CFontDescr& font, double dZoom, LOGFONTA& lf) {
  lf = font.m_lf;
  lf.lfHeight = -FontPixelHeight(font.m_nSize, dZoom);
  lf.lfWidth = 0;
}

namespace {

// What measuring needs of an area: its bytes and words, its objects and its engine.
struct CMeasureText {
  explicit CMeasureText(const CPaibanArea& area)
      : area(area),
        text(area.m_strText),
        words(area.m_arrAttr),
        nLength(std::min(area.m_strText.GetLength(), static_cast<int>(area.m_arrAttr.GetSize()))),
        pEngine(area.GetEngineArea()) {}

  double GetZoom() const { return pEngine != nullptr ? pEngine->GetZoom() : 1.0; }

  // Font descriptor of a font index; an index outside the font table is an invalid-argument
  // error. An area without an engine measures every index with the default descriptor.
  const CFontDescr& GetFont(int nIndex) const {
    static const CFontDescr s_default;
    if (nIndex < 0 || nIndex >= ATTR_TRAIL_BYTE) AfxThrowInvalidArgException();
    if (pEngine == nullptr) return s_default;
    const CFontDescr* pFont = pEngine->GetFontDescr(nIndex);
    if (pFont == nullptr) AfxThrowInvalidArgException();
    return *pFont;
  }

  CDrawObject* GetObject(WORD nWord) const {
    const int nIndex = nWord - ATTR_OBJECT;
    if (nIndex < 0 || nIndex >= area.m_arrObjects.GetSize()) AfxThrowInvalidArgException();
    return static_cast<CDrawObject*>(area.m_arrObjects.GetAt(nIndex));
  }

  BYTE Byte(int nPos) const { return static_cast<BYTE>(text[nPos]); }
  bool IsPlaceholder(int nPos) const { return words[nPos] >= ATTR_OBJECT; }
  // Loading, pasting and typing mark the trail byte of every GBK pair (any lead 0x81-0xFE
  // with any trail 0x40-0xFE but 0x7F), so the mark tells where a character has two bytes.
  bool IsDoubleByteAt(int nPos) const {
    return nPos >= 0 && nPos + 1 < nLength && words[nPos] < ATTR_TRAIL_BYTE && words[nPos + 1] == ATTR_TRAIL_BYTE;
  }
  // Font in effect at a position: the first font word at or before it, else after it, else 0.
  int FontIndexAt(int nPos) const {
    if (nPos >= nLength) nPos = nLength - 1;
    for (int i = nPos; i >= 0; --i)
      if (words[i] < ATTR_TRAIL_BYTE) return words[i];
    for (int i = std::max(nPos + 1, 0); i < nLength; ++i)
      if (words[i] < ATTR_TRAIL_BYTE) return words[i];
    return 0;
  }
  int ToPixels(int n) const {
    return pEngine != nullptr ? pEngine->HimetricToPixels(n) : CDrawObject::DefaultHimetricToPixels(n);
  }
  int ToHimetric(int n) const {
    return pEngine != nullptr ? pEngine->PixelsToHimetric(n) : CDrawObject::DefaultPixelsToHimetric(n);
  }
  // Canvas x of a document x (the engine's page placement and zoom).
  int DocToCanvasX(int x) const {
    if (pEngine == nullptr) return CDrawObject::DefaultHimetricToPixels(x);
    CRect rc(x, 0, x, 0);
    pEngine->DocRectToCanvas(rc);
    return rc.left;
  }
  // Document x of a canvas x, taken relative to a known document x so that only the distance
  // is converted back.
  int CanvasToDocX(int nCanvas, int nDocRef) const { return nDocRef + ToHimetric(nCanvas - DocToCanvasX(nDocRef)); }

  const CPaibanArea& area;
  const CGapText& text;
  const CGapWordArray& words;
  int nLength;
  CPaibanArea* pEngine;
};

std::array<int, 256> MakeUnknownWidths() {
  std::array<int, 256> widths;
  widths.fill(INT_MIN);
  return widths;
}

// A cache that grew past these bounds (a whole layout of a long document) is not kept after
// its scope.
enum : size_t { KEPT_CACHE_MAX_RUNS = 1 << 13, KEPT_CACHE_MAX_FONTS = 64 };

// Fonts, metrics and run widths of a measuring cache (see CMeasureCacheScope). A cache lives
// for the scopes of a thread (kept from one to the next while it stays small), or for one
// measurement when no scope is active. What it holds is keyed by the whole LOGFONT (face,
// height at the zoom measured at, weight, slant, character set, ...) and the run's exact
// bytes, and its device context is always a memory context of the screen, so an entry stays
// true whatever changes in between: a run given another font or size, a font table entry
// changed by a style, another zoom all make other keys.
class CMeasureCache {
 public:
  struct tagFont {
    LOGFONTA lf;
    HFONT hFont = nullptr;
    bool bMetricsRead = false;
    BOOL bMetrics = FALSE;
    TEXTMETRICA tm = {};
    // Width of a run of bytes in the font (GetTextExtentPoint32A), by the bytes.
    struct Hash {
      using is_transparent = void;
      size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, SIZE, Hash, std::equal_to<>> widths;
    // Advance width of a character code (GetCharWidthA; 0 where the call fails), in tables
    // of 256 codes by the code's high byte (its lead byte; made when first used) and its low
    // byte (INT_MIN: not asked yet).
    std::array<std::unique_ptr<std::array<int, 256>>, 256> charWidths;
  };

  CMeasureCache() : m_hdc(CreateCompatibleDC(nullptr)) {}
  ~CMeasureCache() {
    if (m_hdc != nullptr && m_hOld != nullptr) SelectObject(m_hdc, m_hOld);
    for (auto& f : m_fonts)
      if (f->hFont != nullptr) DeleteObject(f->hFont);
    if (m_hdc != nullptr) DeleteDC(m_hdc);
  }
  CMeasureCache(const CMeasureCache&) = delete;
  CMeasureCache& operator=(const CMeasureCache&) = delete;

  // Whether the cache is small enough to be kept for the thread's next scope.
  bool Keepable() const {
    if (m_hdc == nullptr || m_fonts.size() > KEPT_CACHE_MAX_FONTS) return false;
    size_t nRuns = 0;
    for (const auto& f : m_fonts) nRuns += f->widths.size();
    return nRuns <= KEPT_CACHE_MAX_RUNS;
  }

  // The entry of a descriptor's font at a zoom (created on first use).
  tagFont& GetFont(const CFontDescr& font, double dZoom) {
    LOGFONTA lf;
    MakeDescrLogFont(font, dZoom, lf);
    return GetFont(lf);
  }
  // The entry of a font (created on first use).
  tagFont& GetFont(const LOGFONTA& lf) {
    // Runs of one font follow one another: the font last asked for is looked at first.
    if (m_pLastFont != nullptr && std::memcmp(&m_pLastFont->lf, &lf, sizeof(lf)) == 0) return *m_pLastFont;
    // The others by the font's bytes: a text of many fonts finds each at once.
    std::string key(reinterpret_cast<const char*>(&lf), sizeof(lf));
    const auto at = m_fontAt.find(key);
    if (at != m_fontAt.end()) return *(m_pLastFont = at->second);
    m_fonts.push_back(std::make_unique<tagFont>());
    tagFont& f = *m_fonts.back();
    f.lf = lf;
    f.hFont = CreateFontIndirectA(&lf);
    m_fontAt.emplace(std::move(key), &f);
    m_pLastFont = &f;
    return f;
  }
  // The device context with the font selected.
  HDC Select(tagFont& f) {
    if (m_hdc == nullptr || m_pSelected == &f) return m_hdc;
    if (f.hFont != nullptr) {
      HGDIOBJ hPrev = SelectObject(m_hdc, f.hFont);
      if (m_hOld == nullptr) m_hOld = hPrev;
    } else if (m_hOld != nullptr) {
      // A font that could not be made measures with the context's own font.
      SelectObject(m_hdc, m_hOld);
      m_hOld = nullptr;
    }
    m_pSelected = &f;
    return m_hdc;
  }
  SIZE Extent(tagFont& f, const char* pText, int nLength) {
    const std::string_view key(pText, static_cast<size_t>(nLength));
    auto it = f.widths.find(key);
    if (it != f.widths.end()) return it->second;
    SIZE ext = {0, 0};
    GetTextExtentPoint32A(Select(f), pText, nLength, &ext);
    f.widths.emplace(std::string(key), ext);
    return ext;
  }
  const TEXTMETRICA* Metrics(tagFont& f) {
    if (!f.bMetricsRead) {
      f.bMetrics = GetTextMetricsA(Select(f), &f.tm);
      f.bMetricsRead = true;
    }
    return f.bMetrics ? &f.tm : nullptr;
  }
  BOOL CharABC(tagFont& f, UINT nCode, ABC& abc) { return GetCharABCWidthsA(Select(f), nCode, nCode, &abc); }
  int CharWidth(tagFont& f, UINT nCode) {
    INT nWidth = 0;
    if (nCode > 0xFFFF) {
      GetCharWidthA(Select(f), nCode, nCode, &nWidth);
      return nWidth;
    }
    std::unique_ptr<std::array<int, 256>>& pTable = f.charWidths[nCode >> 8];
    if (pTable == nullptr) pTable = std::make_unique<std::array<int, 256>>(MakeUnknownWidths());
    int& nKnown = (*pTable)[nCode & 0xFF];
    if (nKnown == INT_MIN) {
      GetCharWidthA(Select(f), nCode, nCode, &nWidth);
      nKnown = nWidth;
    }
    return nKnown;
  }

 private:
  HDC m_hdc;
  HGDIOBJ m_hOld = nullptr;
  const tagFont* m_pSelected = nullptr;
  tagFont* m_pLastFont = nullptr;
  std::vector<std::unique_ptr<tagFont>> m_fonts;
  std::unordered_map<std::string, tagFont*> m_fontAt;  // m_fonts by their LOGFONT's bytes
};

thread_local CMeasureCache* t_pMeasureCache = nullptr;

// The cache the thread's last outermost scope left, taken up by its next one (see
// CMeasureCacheScope): a keystroke's layout then measures only the words it has not met before.
thread_local std::unique_ptr<CMeasureCache> t_pKeptMeasureCache;

// The active cache of the thread, or a cache of its own for one measurement.
class CMeasureCacheRef {
 public:
  CMeasureCacheRef() {
    if (t_pMeasureCache == nullptr) m_pOwn = std::make_unique<CMeasureCache>();
  }
  CMeasureCache* operator->() const { return m_pOwn != nullptr ? m_pOwn.get() : t_pMeasureCache; }

 private:
  std::unique_ptr<CMeasureCache> m_pOwn;
};

// Character code of the character at a position, for GetCharABCWidthsA.
UINT CharCodeAt(const CMeasureText& t, int nPos) {
  if (t.IsDoubleByteAt(nPos)) return t.Byte(nPos) * 256u + t.Byte(nPos + 1);
  return t.Byte(nPos);
}

bool IsItalicWord(const CMeasureText& t, WORD nWord) {
  return nWord < ATTR_TRAIL_BYTE && t.GetFont(nWord).m_lf.lfItalic != 0;
}

// Start of the character that ends just before the position (trail marks skipped).
int PreviousCharStart(const CMeasureText& t, int nPos) {
  int i = nPos - 1;
  while (i > 0 && t.words[i] == ATTR_TRAIL_BYTE) --i;
  return i;
}

CSize& Measure(const CMeasureText& t, CSize& size, int nStart, int nLength, int* pAscent, CDrawObject** ppObject,
               BOOL bHimetric) {
  if (ppObject != nullptr) *ppObject = nullptr;
  if (nStart < 0 || nLength < 0 || nStart > t.nLength || nLength > t.nLength - nStart) AfxThrowInvalidArgException();

  if (nLength == 0) {
    // The height of one letter of the font in effect, at the current zoom. An answer in
    // 0.01 mm is measured at 100 %, as a layout measures: an empty line (a new formula slot's)
    // is then as high at every zoom as a layout makes it.
    std::optional<CZoomAtFull> full;
    if (bHimetric) full.emplace(t.pEngine);
    CMeasureCacheRef cache;
    CMeasureCache::tagFont& f = cache->GetFont(t.GetFont(t.FontIndexAt(nStart)), t.GetZoom());
    const SIZE ext = cache->Extent(f, "T", 1);
    const TEXTMETRICA* pMetrics = cache->Metrics(f);
    int nAscent = pMetrics != nullptr ? static_cast<int>(pMetrics->tmAscent) : static_cast<int>(ext.cy);
    int nHeight = ext.cy;
    if (bHimetric) {
      // Ascent and descent are converted apart, as a layout converts a line's: the height is
      // never less than their sum.
      const int nDescent = t.ToHimetric(std::max(0, nHeight - nAscent));
      nHeight = t.ToHimetric(nHeight);
      nAscent = t.ToHimetric(nAscent);
      nHeight = std::max(nHeight, nAscent + nDescent);
    }
    size = CSize(0, nHeight);
    if (pAscent != nullptr) *pAscent = nAscent;
    return size;
  }

  CZoomAtFull full(t.pEngine);
  const double dZoom = full.GetSavedZoom();
  int nWidth = 0;
  int nMaxAscent = 0;
  int nMaxDescent = 0;
  CMeasureCacheRef cache;
  const int nEnd = nStart + nLength;
  int i = nStart;
  while (i < nEnd) {
    const WORD w = t.words[i];
    int nAscent = 0;
    int nDescent = 0;
    if (w >= ATTR_OBJECT) {
      CDrawObject* pObject = t.GetObject(w);
      if (ppObject != nullptr) *ppObject = pObject;
      nWidth += t.ToPixels(pObject->m_nWidth);
      nAscent = pObject->GetBaselineOffset(t.FontIndexAt(i));
      nDescent = pObject->m_nHeight - nAscent;
      if (!bHimetric) {
        nAscent = t.ToPixels(nAscent);
        nDescent = t.ToPixels(nDescent);
      }
      ++i;
    } else {
      // A run: the bytes of one word and the trail bytes of its double-byte characters. A
      // range that begins on a trail byte measures it with the font in effect there.
      const WORD nFont = w == ATTR_TRAIL_BYTE ? static_cast<WORD>(t.FontIndexAt(i)) : w;
      int j = i + 1;
      while (j < nEnd && (t.words[j] == w || t.words[j] == ATTR_TRAIL_BYTE)) ++j;
      const CFontDescr& font = t.GetFont(nFont);
      CMeasureCache::tagFont& f = cache->GetFont(font, 1.0);
      nWidth += cache->Extent(f, t.text.GetRange(i, j), j - i).cx;
      if (font.m_lf.lfItalic != 0) {
        // Overhangs of slanted text, except at a seam with other slanted text.
        if (!(i > 0 && IsItalicWord(t, t.words[PreviousCharStart(t, i)]))) {
          ABC abc;
          const UINT nCode = CharCodeAt(t, i);
          if (cache->CharABC(f, nCode, abc)) nWidth += std::abs(abc.abcA);
        }
        if (!(j < t.nLength && IsItalicWord(t, t.words[j]))) {
          int nLast = j - 1;
          if (nLast > i && t.words[nLast] == ATTR_TRAIL_BYTE) --nLast;
          ABC abc;
          const UINT nCode = CharCodeAt(t, nLast);
          if (cache->CharABC(f, nCode, abc)) nWidth += std::abs(abc.abcC);
        }
      }
      if (const TEXTMETRICA* pMetrics = cache->Metrics(f)) {
        nAscent = pMetrics->tmAscent;
        nDescent = pMetrics->tmDescent;
        if (bHimetric) {
          nAscent = t.ToHimetric(nAscent);
          nDescent = t.ToHimetric(nDescent);
        }
      } else {
        nAscent = CDrawObject::TwipsToHimetric(font.m_nSize);
        if (!bHimetric) nAscent = t.ToPixels(nAscent);
        nDescent = 0;
      }
      i = j;
    }
    nMaxAscent = std::max(nMaxAscent, nAscent);
    nMaxDescent = std::max(nMaxDescent, nDescent);
  }

  if (bHimetric)
    size = CSize(t.ToHimetric(nWidth), nMaxAscent + nMaxDescent);
  else
    size = CSize(static_cast<int>(nWidth * dZoom), static_cast<int>((nMaxAscent + nMaxDescent) * dZoom));
  if (pAscent != nullptr) *pAscent = nMaxAscent;
  return size;
}

int BreakUnitLength(const CMeasureText& t, int nPos, int nMaxLength) {
  if (nPos < 0 || nPos >= t.nLength) return 0;
  if (t.IsDoubleByteAt(nPos)) return 2;
  const BYTE b = t.Byte(nPos);
  if (b == 0 || b == 12 || b == 13) return 0;
  if (b >= 0x21 && !t.IsPlaceholder(nPos)) {
    // The scan of a long word stops at the bound the caller can use.
    const int nStop = nMaxLength < t.nLength - 1 - nPos ? nPos + std::max(nMaxLength, 1) : t.nLength - 1;
    int i = nPos + 1;
    while (i < nStop && t.Byte(i) > 32 && !t.IsDoubleByteAt(i) && !t.IsPlaceholder(i)) ++i;
    // The blanks after a word belong to it; an object placeholder (a blank whose word is an
    // object) ends it.
    while (i < nStop && t.Byte(i) == 32 && t.words[i] < ATTR_TRAIL_BYTE) ++i;
    return i - nPos;
  }
  return 1;
}

// Marks that may not begin a line (they stay with what stands before them) and marks that may
// not end one (they stay with what follows), GBK pairs and single bytes.
constexpr char kClosingMarks[] = "、，。；：？！”’）】》〉」』";
constexpr char kOpeningMarks[] = "“‘（【《〈「『";
constexpr char kClosingBytes[] = ",.;:?!)]";
constexpr char kOpeningBytes[] = "([";

bool IsMarkAt(const CMeasureText& t, int nPos, const char* pszPairs, const char* pszBytes) {
  if (nPos < 0 || nPos >= t.nLength) return false;
  if (t.IsDoubleByteAt(nPos)) {
    for (const char* p = pszPairs; p[0] != 0 && p[1] != 0; p += 2)
      if (t.text[nPos] == p[0] && t.text[nPos + 1] == p[1]) return true;
    return false;
  }
  return !t.IsPlaceholder(nPos) && t.Byte(nPos) != 0 && std::strchr(pszBytes, t.text[nPos]) != nullptr;
}

// The superscript and subscript templates that stand in the text beside a base: those with a
// base slot of their own, and the attached ones, whose base is the character or object next to
// them (before them when their scripts stand on the right, after them when on the left).
enum class ScriptKind { None, WithBase, AttachedRight, AttachedLeft };

ScriptKind ScriptKindAt(const CMeasureText& t, int nPos) {
  if (nPos < 0 || nPos >= t.nLength || !t.IsPlaceholder(nPos)) return ScriptKind::None;
  const int nIndex = t.words[nPos] - ATTR_OBJECT;
  if (nIndex >= t.area.m_arrObjects.GetSize()) return ScriptKind::None;
  const CDrawObject* pObject = static_cast<const CDrawObject*>(t.area.m_arrObjects.GetAt(nIndex));
  if (pObject == nullptr) return ScriptKind::None;
  const int nType = pObject->GetObjectType();
  if (nType >= ObjectTypeId::Formula_Label_LeftUp && nType <= ObjectTypeId::Formula_Label_RightUpDn)
    return ScriptKind::WithBase;
  if (nType >= ObjectTypeId::Formula_Label0_LeftUp && nType <= ObjectTypeId::Formula_Label0_LeftUpDn)
    return ScriptKind::AttachedLeft;
  if (nType >= ObjectTypeId::Formula_Label0_RightUp && nType <= ObjectTypeId::Formula_Label0_RightUpDn)
    return ScriptKind::AttachedRight;
  return ScriptKind::None;
}

// Whether a character (not a blank, a control byte or an object) begins at nPos, and whether
// one ends just before it.
bool IsCharacterAt(const CMeasureText& t, int nPos) {
  if (nPos < 0 || nPos >= t.nLength) return false;
  return t.IsDoubleByteAt(nPos) || (!t.IsPlaceholder(nPos) && t.Byte(nPos) > 32);
}
bool CharacterEndsBefore(const CMeasureText& t, int nPos) {
  if (nPos <= 0 || nPos > t.nLength) return false;
  return t.words[nPos - 1] == ATTR_TRAIL_BYTE || IsCharacterAt(t, nPos - 1);
}

// Whether the break unit that begins at nPos stays with the one that ends there: a closing
// mark or a blank with what stands before it, what follows an opening mark with the mark, a
// script that follows a character or a word without a blank with it, an attached script on
// the right with the object before it (its base, or the script before it in a row of scripts
// sharing one base) and an attached script on the left with the character or object after it.
// Only the bytes next to nPos are looked at.
bool JoinsUnitBefore(const CMeasureText& t, int nPos) {
  if (nPos <= 0 || nPos >= t.nLength) return false;
  const BYTE b = t.Byte(nPos);
  if (!t.IsDoubleByteAt(nPos) && !t.IsPlaceholder(nPos) && (b == 0 || b == 12 || b == 13)) return false;
  if (IsMarkAt(t, nPos, kClosingMarks, kClosingBytes)) return true;
  if (b == 32 && t.words[nPos] < ATTR_TRAIL_BYTE) return true;
  const int nCharBefore = nPos >= 2 && t.words[nPos - 1] == ATTR_TRAIL_BYTE ? nPos - 2 : nPos - 1;
  if (IsMarkAt(t, nCharBefore, kOpeningMarks, kOpeningBytes)) return true;
  const ScriptKind here = ScriptKindAt(t, nPos);
  if (here != ScriptKind::None && CharacterEndsBefore(t, nPos)) return true;
  if (here == ScriptKind::AttachedRight && t.IsPlaceholder(nPos - 1)) return true;
  return ScriptKindAt(t, nPos - 1) == ScriptKind::AttachedLeft && (IsCharacterAt(t, nPos) || t.IsPlaceholder(nPos));
}

// The break unit at nPos with the units that stay with it (see JoinsUnitBefore), under the
// same bound as BreakUnitLength: a result of nMaxLength or more may be the start of a longer
// one.
int JoinedUnitLength(const CMeasureText& t, int nPos, int nMaxLength) {
  int n = BreakUnitLength(t, nPos, nMaxLength);
  if (n <= 0) return n;
  const int nBound = std::max(nMaxLength, 1);
  while (n < nBound && JoinsUnitBefore(t, nPos + n)) {
    const int nNext = BreakUnitLength(t, nPos + n, nBound - n);
    if (nNext <= 0) break;
    n += nNext;
  }
  return n;
}

// Width in whole pixels of a range measured at the zoom in effect (100 % in the walks below).
int WidthAtFull(const CMeasureText& t, int nStart, int nLength) {
  CSize ext;
  Measure(t, ext, nStart, nLength, nullptr, nullptr, FALSE);
  return ext.cx;
}

// The whole canvas pixel a pen position is drawn at.
int PenPixel(double x) { return static_cast<int>(std::floor(x + 0.5)); }

// Top of a caret of the given font standing on the baseline of a line.
int CaretTop(const CMeasureText& t, int nLineTop, int nAscent, int nFont) {
  return nLineTop + nAscent - CDrawObject::TwipsToHimetric(t.GetFont(nFont).m_nSize);
}

}  // namespace

// ---- Measuring cache ----

CMeasureCacheScope::CMeasureCacheScope() : m_bOwner(t_pMeasureCache == nullptr) {
  if (!m_bOwner) return;
  t_pMeasureCache = t_pKeptMeasureCache != nullptr ? t_pKeptMeasureCache.release() : new CMeasureCache();
}

CMeasureCacheScope::~CMeasureCacheScope() {
  if (!m_bOwner) return;
  std::unique_ptr<CMeasureCache> pCache(t_pMeasureCache);
  t_pMeasureCache = nullptr;
  if (pCache->Keepable()) t_pKeptMeasureCache = std::move(pCache);
}

bool MeasureCacheActive() { return t_pMeasureCache != nullptr; }

SIZE MeasureFontExtent(const LOGFONTA& lf, const char* pText, int nLength) {
  CMeasureCacheRef cache;
  return cache->Extent(cache->GetFont(lf), pText, nLength);
}

CCachedCharWidths::CCachedCharWidths(const LOGFONTA& lf)
    : m_pFont(t_pMeasureCache != nullptr ? &t_pMeasureCache->GetFont(lf) : nullptr) {}

int CCachedCharWidths::Width(UINT nCode) const {
  if (m_pFont == nullptr) return 0;
  return t_pMeasureCache->CharWidth(*static_cast<CMeasureCache::tagFont*>(m_pFont), nCode);
}

BOOL CCachedCharWidths::ABCWidths(UINT nCode, struct _ABC& abc) const {
  if (m_pFont == nullptr) return FALSE;
  return t_pMeasureCache->CharABC(*static_cast<CMeasureCache::tagFont*>(m_pFont), nCode, abc);
}

HFONT CachedFontHandle(const LOGFONTA& lf) {
  return t_pMeasureCache != nullptr ? t_pMeasureCache->GetFont(lf).hFont : nullptr;
}

// ---- Measuring of an area's text (the area's measuring operations hand over to these) ----

CSize& MeasureAreaRange(const CPaibanArea& area, CSize& size, int nStart, int nLength, int* pAscent,
                        CDrawObject** ppObject, BOOL bHimetric) {
  return Measure(CMeasureText(area), size, nStart, nLength, pAscent, ppObject, bHimetric);
}

int FitAreaRange(const CPaibanArea& area, int nStart, int nEnd, int nWidth, CSize& size) {
  const CMeasureText t(area);
  if (nStart < 0) nStart = 0;
  if (nEnd > t.nLength) nEnd = t.nLength;
  int nSum = 0;
  int nHeight = 0;
  int i = nStart;
  while (i < nEnd) {
    const int nChar = t.IsDoubleByteAt(i) && i + 2 <= nEnd ? 2 : 1;
    CSize ext;
    Measure(t, ext, i, nChar, nullptr, nullptr, FALSE);
    if (nSum + ext.cx > nWidth) {
      if (i == nStart) size = ext;
      return i - nStart;
    }
    nSum += ext.cx;
    nHeight = std::max(nHeight, static_cast<int>(ext.cy));
    size = CSize(nSum, nHeight);
    i += nChar;
  }
  if (i == nStart) size = CSize(0, 0);
  return i - nStart;
}

int AreaBreakUnitLength(const CPaibanArea& area, int nPos, int nMaxLength) {
  return BreakUnitLength(CMeasureText(area), nPos, nMaxLength);
}

int AreaJoinedUnitLength(const CPaibanArea& area, int nPos, int nMaxLength) {
  return JoinedUnitLength(CMeasureText(area), nPos, nMaxLength);
}

int MeasureAreaLine(const CPaibanArea& area, int nLine) {
  int nStart = 0;
  int nEnd = 0;
  area.GetLineTextRange(nLine, nStart, nEnd);
  CSize size;
  area.MeasureRange(size, nStart, std::max(nEnd - nStart, 0), nullptr, nullptr, TRUE);
  return size.cy;
}

CPoint& AreaPositionToPoint(const CPaibanArea& area, CPoint& pt, int nPos, int* pLine, BOOL bAtLineEnd) {
  const CMeasureText t(area);
  // 1. The line of the position.
  int nLine = 0;
  const int nCount = area.GetLineCount();
  if (nCount >= 2) {
    while (nLine < nCount - 1) {
      const int nEnd = area.GetLineEnd(nLine);
      if (nPos < nEnd) break;
      if (nPos == nEnd && nPos > 0 && !bAtLineEnd) break;
      ++nLine;
    }
  }
  if (pLine != nullptr) *pLine = nLine;

  // 2. Range, rectangle and alignment of the line.
  int nStart = 0;
  int nEnd = 0;
  area.GetLineTextRange(nLine, nStart, nEnd);
  CRect rc;
  area.GetLineRect(nLine, rc);
  int nOffset = 0;
  double dGapExtra = 0.0;
  area.ComputeLineAlignment(nLine, &nOffset, nullptr, nullptr, &dGapExtra, nullptr);
  const int nSpreadEnd = dGapExtra != 0.0 ? SpreadTextEnd(area, nStart, nEnd) : nEnd;

  // 3. Break units from the line's start up to the position, measured at 100 %; the pen
  // stands where the drawing's pen stands (LinePenX), on the pixel the drawing rounds it to.
  const int nLeft = t.DocToCanvasX(rc.left);
  int nAdvance = 0;
  int nGaps = 0;
  double dZoom = 1.0;
  {
    CZoomAtFull full(t.pEngine);
    dZoom = full.GetSavedZoom();
    int p = nStart;
    while (p < nPos) {
      // Only whether the unit reaches past the position matters, not how far.
      const int nUnit = JoinedUnitLength(t, p, nPos - p + 1);
      if (nUnit == 0) break;
      if (nPos < p + nUnit) {
        nAdvance += WidthAtFull(t, p, nPos - p);
        break;
      }
      nAdvance += WidthAtFull(t, p, nUnit);
      p += nUnit;
      if (p < nSpreadEnd) ++nGaps;
    }
  }

  // 4. The point: the top of a caret of the caret's font on the line's baseline.
  pt.x = t.CanvasToDocX(PenPixel(LinePenX(nLeft + nOffset, nAdvance, dZoom, nGaps, dGapExtra)), rc.left);
  // A caret on a table row's placeholder stands at the top of the row's line (the row
  // fills the line; its ascent says nothing about a caret).
  pt.y = rc.top;
  if (t.nLength > 0 && !(nPos == nStart && area.GetTableAtLine(nLine) != nullptr))
    pt.y = CaretTop(t, rc.top, area.GetLineAscent(nLine), t.FontIndexAt(area.m_nCaret));
  return pt;
}

int AreaPositionFromX(const CPaibanArea& area, int nLine, int x, CPoint* pPoint) {
  const CMeasureText t(area);
  int nOffset = 0;
  double dGapExtra = 0.0;
  area.ComputeLineAlignment(nLine, &nOffset, nullptr, nullptr, &dGapExtra, nullptr);
  int nStart = 0;
  int nEnd = 0;
  area.GetLineTextRange(nLine, nStart, nEnd);
  const int nSpreadEnd = dGapExtra != 0.0 ? SpreadTextEnd(area, nStart, nEnd) : nEnd;
  CRect rc;
  area.GetLineRect(nLine, rc);
  // The pen walks as the drawing's does (LinePenX): a click lands between the characters it
  // falls between as they are drawn, and in the room a spread line puts between two units,
  // between those units.
  const double dPenStart = t.DocToCanvasX(rc.left) + nOffset;
  const double dTarget = x;
  int nAdvance = 0;
  int nGaps = 0;
  double dZoom = 1.0;
  auto pen = [&] { return LinePenX(dPenStart, nAdvance, dZoom, nGaps, dGapExtra); };
  int p = nStart;
  int nUnitEnd = -1;  // the end of the unit the target lies in, once it is entered
  {
    CZoomAtFull full(t.pEngine);
    dZoom = full.GetSavedZoom();
    while (dTarget > pen() && p < nEnd) {
      // A unit that runs on past the line's end (a cut word) is entered without measuring it.
      const int nUnit = JoinedUnitLength(t, p, nEnd - p + 1);
      if (nUnit == 0) break;
      const bool bRunsOn = p + nUnit > nEnd;
      const int w = bRunsOn ? 0 : WidthAtFull(t, p, nUnit);
      if (bRunsOn || dTarget <= pen() + w * dZoom) {
        // Inside this unit: character by character at the display zoom.
        nUnitEnd = p + nUnit;
        CSize size;
        if (t.pEngine != nullptr) t.pEngine->SetZoom(dZoom);
        const int u = area.FitRange(p, nEnd, static_cast<int>(std::lround(dTarget - pen())), size);
        if (t.pEngine != nullptr) t.pEngine->SetZoom(1.0);
        if (u != 0) nAdvance += WidthAtFull(t, p, u);
        p += u;
        break;
      }
      nAdvance += w;
      p += nUnit;
      if (p < nSpreadEnd) ++nGaps;
    }
    // The character under the target: past its middle, the position lies after it.
    if (p < nEnd) {
      const int nChar = t.IsDoubleByteAt(p) ? 2 : (t.Byte(p) >= 33 && !t.IsPlaceholder(p) ? 1 : 0);
      if (nChar > 0) {
        const int w = WidthAtFull(t, p, nChar);
        if (dTarget > pen() + w * dZoom / 2) {
          p += nChar;
          nAdvance += w;
        }
      }
    }
    // A position that ends the unit the target lies in stands after the room that follows it.
    if (p == nUnitEnd && p < nSpreadEnd) ++nGaps;
  }
  if (pPoint != nullptr) {
    pPoint->x = t.CanvasToDocX(PenPixel(pen()), rc.left);
    pPoint->y = t.nLength > 0 ? CaretTop(t, rc.top, area.GetLineAscent(nLine), t.FontIndexAt(nStart)) : rc.top;
  }
  return p;
}

// ---- Spread lines ----

int SpreadTextEnd(const CPaibanArea& area, int nStart, int nEnd) {
  const CMeasureText t(area);
  nEnd = std::min(nEnd, t.nLength);
  const CDrawObject* pEngine = area.FindHostEngine();
  while (nEnd > nStart && t.Byte(nEnd - 1) == 32 && t.words[nEnd - 1] < ATTR_TRAIL_BYTE) {
    const CFontDescr* pFont = pEngine != nullptr ? pEngine->GetFontDescr(t.words[nEnd - 1]) : nullptr;
    if (pFont != nullptr && (pFont->m_lf.lfUnderline != 0 || pFont->m_lf.lfStrikeOut != 0)) break;
    --nEnd;
  }
  return nEnd;
}

// ---- Inline objects ----

void PlaceLineInlineObjects(CPaibanArea& area, int nLine) {
  const CMeasureText t(area);
  int nStart = 0;
  int nEnd = 0;
  area.GetLineTextRange(nLine, nStart, nEnd);
  nStart = std::clamp(nStart, 0, t.nLength);
  nEnd = std::clamp(nEnd, nStart, t.nLength);
  bool bHoldsObject = false;
  for (int i = nStart; i < nEnd && !bHoldsObject; ++i) bHoldsObject = t.IsPlaceholder(i);
  if (!bHoldsObject) return;
  // Pixels at 100 % from the line's left, converted to 0.01 mm at 100 %: the place does not
  // follow the zoom of the last paint.
  CZoomAtFull full(t.pEngine);
  int nOffset = 0;
  double dGapExtra = 0.0;
  area.ComputeLineAlignment(nLine, &nOffset, nullptr, nullptr, &dGapExtra, nullptr);
  const int nSpreadEnd = dGapExtra != 0.0 ? SpreadTextEnd(area, nStart, nEnd) : nEnd;
  int nAdvance = 0;
  int nGaps = 0;
  int p = nStart;
  while (p < nEnd) {
    int nUnit = JoinedUnitLength(t, p, nEnd - p);
    // A byte that ends no unit (the line's end marks) takes the rest without gaps.
    const bool bUnit = nUnit > 0;
    nUnit = bUnit ? std::min(nUnit, nEnd - p) : nEnd - p;
    for (int i = p; i < p + nUnit; ++i) {
      if (!t.IsPlaceholder(i)) continue;
      CDrawObject* pObject = t.GetObject(t.words[i]);
      if (pObject == nullptr) continue;
      const int nBefore = nAdvance + (i > p ? WidthAtFull(t, p, i - p) : 0);
      const int nNewX = t.ToHimetric(PenPixel(LinePenX(nOffset, nBefore, 1.0, nGaps, dGapExtra)));
      const int dx = nNewX - pObject->m_x;
      if (dx != 0) {
        pObject->m_x = nNewX;
        pObject->OnMoved(dx, 0);
      }
    }
    nAdvance += WidthAtFull(t, p, nUnit);
    p += nUnit;
    if (bUnit && p < nSpreadEnd) ++nGaps;
  }
}

// ---- Remeasuring ----

int ApplyRemeasuredSize(CPaibanArea* pArea, int nWidth, int nHeight) {
  if (nWidth == 0) nWidth = pArea->GetContextFontHeight() / 2;
  const LONG nOldWidth = pArea->m_nWidth;
  const LONG nOldHeight = pArea->m_nHeight;
  pArea->m_nWidth = nWidth;
  pArea->m_nHeight = nHeight;
  CDrawObject* pParent = pArea->m_pParent;
  const LONG nParentWidth = pParent->m_nWidth;
  const LONG nParentHeight = pParent->m_nHeight;
  if (pParent->Remeasure() != 0) {
    // A formula that grew beyond the line width or the page height of its own area is put
    // back as it was: the change that made it grow is refused.
    if (pParent->IsFormulaLike() && pParent->IsOversized()) {
      pParent->m_nWidth = nParentWidth;
      pParent->m_nHeight = nParentHeight;
      pArea->m_nWidth = nOldWidth;
      pArea->m_nHeight = nOldHeight;
      // The edit itself is taken back by the document window's handler of the notice.
      const CDrawEngineServices* pServices = GetDrawEngineServices(pArea->FindHostEngine());
      CWnd* pOwner = pServices != nullptr ? pServices->GetOwnerWindow() : nullptr;
      if (pOwner != nullptr && pOwner->GetSafeHwnd() != nullptr)
        ::PostMessage(pOwner->GetSafeHwnd(), WM_COMMAND, MEASURE_FORMULA_TOO_LONG_COMMAND, 0);
      return 0;
    }
    return 1;
  }
  return pArea->m_nWidth != nOldWidth || pArea->m_nHeight != nOldHeight ? 1 : 0;
}

// ---- Standard fonts ----

const tagStandardFont g_StandardFonts[STANDARD_FONT_COUNT] = {
    {0, 3, 2, 1, 18, "Times New Roman"},  {2, 3, 2, 1, 18, "Quorlen Extra"},
    {2, 3, 2, 1, 18, "Symbol"},           {134, 3, 2, 1, 2, "宋体"},
    {134, 3, 2, 1, 2, "楷体_GB2312"},     {2, 3, 2, 1, 18, "Euclid Symbol"},
    {0, 3, 2, 1, 18, "Euclid"},           {2, 3, 2, 1, 18, "Euclid Extra"},
    {2, 3, 2, 1, 18, "Euclid Fraktur"},   {2, 3, 2, 1, 18, "Euclid Math One"},
    {2, 3, 2, 1, 18, "Euclid Math Two"},  {2, 3, 2, 1, 18, "MT Extra"},
};

const tagStandardFont* ApplyStandardFont(LOGFONTA& lf, const tagStandardFont* pRecord) {
  lf.lfCharSet = pRecord->nCharSet;
  lf.lfOutPrecision = pRecord->nOutPrecision;
  lf.lfClipPrecision = pRecord->nClipPrecision;
  lf.lfQuality = pRecord->nQuality;
  lf.lfPitchAndFamily = pRecord->nPitchAndFamily;
  // The record's name field is wider than a font's; the names in the table all fit.
  std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
  std::memcpy(lf.lfFaceName, pRecord->szFaceName, strnlen(pRecord->szFaceName, LF_FACESIZE - 1));
  return pRecord + 1;
}

void SetFontTimesNewRoman(LOGFONTA& lf) { ApplyStandardFont(lf, &g_StandardFonts[0]); }
void SetFontSymbol(LOGFONTA& lf) { ApplyStandardFont(lf, &g_StandardFonts[2]); }
void SetFontSongTi(LOGFONTA& lf) { ApplyStandardFont(lf, &g_StandardFonts[3]); }
void SetFontKaiTi(LOGFONTA& lf) { ApplyStandardFont(lf, &g_StandardFonts[4]); }

const tagStandardFont* GetSymbolSelectorFont(int nSelector) {
  static const int s_entries[10] = {1, 2, 3, 11, 6, 7, 9, 10, 5, 8};
  if (nSelector < 0 || nSelector >= 10) return nullptr;
  return &g_StandardFonts[s_entries[nSelector]];
}
