#include "platform/core/gbk.h"

#include <iconv.h>

#include <array>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

constexpr char16_t kReplacement = 0xFFFD;
constexpr int kLeadFirst = 0x81, kLeadLast = 0xFE;
constexpr int kTrailFirst = 0x40, kTrailLast = 0xFE;
constexpr int kTrailCount = kTrailLast - kTrailFirst + 1;

inline bool IsTrail(unsigned char b) { return b >= kTrailFirst && b <= kTrailLast && b != 0x7F; }

// The two-byte table in both directions. It is taken once, at first use, from the C library's
// GB18030 converter: its two-byte part is a superset of GBK and maps every pair to one
// character, one to one, so the inverse table is exact too. A few pairs stand for characters
// beyond the BMP (FE51 is U+20087 in the current GB18030); they are kept in a short list.
struct GbkTables {
  char32_t decode[(kLeadLast - kLeadFirst + 1) * kTrailCount] = {};  // 0: no character
  uint16_t encode[0x10000] = {};                                     // 0: not in GBK
  std::vector<std::pair<char32_t, uint16_t>> encodeAstral;

  uint16_t Encode(char32_t cp) const {
    if (cp < 0x10000) return encode[cp];
    for (auto& e : encodeAstral)
      if (e.first == cp) return e.second;
    return 0;
  }
};

int g_converterCalls = 0;  // conversions asked of the C library's converter for the tables

// Converts bytes with the converter from its initial state; false when not all of them convert.
bool ConvertFromGb18030(iconv_t cd, char* in, size_t nIn, char* out, size_t* pnOut) {
  ++g_converterCalls;
  size_t room = *pnOut;
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  const bool ok = iconv(cd, &in, &nIn, &out, pnOut) != (size_t)-1 && nIn == 0;
  *pnOut = room - *pnOut;  // the bytes written
  return ok;
}

// The characters of one lead byte's pairs (0: none), in trail order. The whole row is converted
// at once: every two-byte pair of the converter gives one character, so the row's output lines
// up with its pairs. Should a row not convert whole or not give one character per pair, its pairs
// are converted one by one, each alone.
void ConvertRow(iconv_t cd, int lead, char32_t* row) {
  char in[2 * (kTrailCount - 1)];
  unsigned char out[4 * kTrailCount];  // UTF-32LE, room for one character more than the pairs
  auto at = [](const unsigned char* b) {
    return (char32_t)b[0] | (char32_t)b[1] << 8 | (char32_t)b[2] << 16 | (char32_t)b[3] << 24;
  };
  int n = 0;
  for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
    if (trail == 0x7F) continue;
    in[2 * n] = (char)lead;
    in[2 * n + 1] = (char)trail;
    ++n;
  }
  size_t nOut = sizeof(out);
  if (ConvertFromGb18030(cd, in, sizeof(in), reinterpret_cast<char*>(out), &nOut) && nOut == 4 * size_t(n)) {
    for (int i = 0; i < n; ++i) row[i] = at(out + 4 * i);
    return;
  }
  for (int i = 0; i < n; ++i) {
    unsigned char one[16];
    nOut = sizeof(one);
    row[i] = 0;
    if (!ConvertFromGb18030(cd, in + 2 * i, 2, reinterpret_cast<char*>(one), &nOut) || nOut != 4) continue;  // not one character
    row[i] = at(one);
  }
}

const GbkTables& Tables() {
  static const std::unique_ptr<GbkTables> tables = [] {
    auto t = std::make_unique<GbkTables>();
    iconv_t cd = iconv_open("UTF-32LE", "GB18030");
    if (cd == (iconv_t)-1) return t;  // no converter: double-byte text decodes to U+FFFD
    for (int lead = kLeadFirst; lead <= kLeadLast; ++lead) {
      char32_t row[kTrailCount - 1];
      ConvertRow(cd, lead, row);
      int i = 0;
      for (int trail = kTrailFirst; trail <= kTrailLast; ++trail) {
        if (trail == 0x7F) continue;
        const char32_t u = row[i++];
        if (u < 0x80 || (u >= 0xD800 && u <= 0xDFFF) || u == kReplacement || u > 0x10FFFF) continue;
        if (t->Encode(u)) continue;  // keep the first pair of a character
        t->decode[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)] = u;
        uint16_t pair = (uint16_t)(lead << 8 | trail);
        if (u < 0x10000) t->encode[u] = pair;
        else t->encodeAstral.emplace_back(u, pair);
      }
    }
    iconv_close(cd);
    return t;
  }();
  return *tables;
}

void AppendUtf16(std::u16string& out, char32_t cp);

// Decodes GBK into code units; *pInvalid is set when a byte was no valid character.
std::u16string DecodeGbk(std::string_view s, bool* pInvalid) {
  const GbkTables& t = Tables();
  std::u16string out;
  out.reserve(s.size());
  bool invalid = false;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = (unsigned char)s[i];
    if (b < 0x80) {
      out += (char16_t)b;
      ++i;
    } else if (b == 0x80) {
      out += (char16_t)0x20AC;  // the euro sign, single byte in code page 936
      ++i;
    } else if (b == 0xFF) {
      out += kReplacement;
      invalid = true;
      ++i;
    } else if (i + 1 < s.size() && IsTrail((unsigned char)s[i + 1])) {
      char32_t u = t.decode[(b - kLeadFirst) * kTrailCount + ((unsigned char)s[i + 1] - kTrailFirst)];
      if (!u) {
        u = kReplacement;
        invalid = true;
      }
      AppendUtf16(out, u);
      i += 2;
    } else {
      // A lead byte without a trail byte: only the lead byte is lost.
      out += kReplacement;
      invalid = true;
      ++i;
    }
  }
  if (pInvalid) *pInvalid = invalid;
  return out;
}

// Encodes code units as GBK; characters GBK cannot hold (including every character outside
// the BMP and lone surrogates) become `repl`, once per character, and are collected in
// *pLacked (each once) when it is given.
std::string EncodeGbk(std::u16string_view s, char repl, bool* pUsedDefault, std::u32string* pLacked = nullptr) {
  const GbkTables& t = Tables();
  std::string out;
  out.reserve(s.size() * 2);
  bool used = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u < 0x80) {
      out += (char)u;
      continue;
    }
    uint16_t g = 0;
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // A surrogate pair stands for one character.
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      g = t.Encode(u);
      ++i;
    } else if (u < 0xD800 || u > 0xDFFF) {
      g = t.encode[u];
    }
    if (g) {
      out += (char)(g >> 8);
      out += (char)(g & 0xFF);
    } else {
      out += repl;
      used = true;
      if (pLacked != nullptr && pLacked->find(u) == std::u32string::npos) *pLacked += u;
    }
  }
  if (pUsedDefault) *pUsedDefault = used;
  return out;
}

// Decodes UTF-8 into code points; an ill-formed sequence gives one U+FFFD per bad byte.
template <class F>
void ForEachUtf8CodePoint(std::string_view s, bool* pInvalid, F f) {
  bool invalid = false;
  for (size_t i = 0; i < s.size();) {
    unsigned char b = (unsigned char)s[i];
    if (b < 0x80) {
      f((char32_t)b);
      ++i;
      continue;
    }
    int n = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    char32_t cp = n == 3 ? (b & 0x07) : n == 2 ? (b & 0x0F) : (b & 0x1F);
    bool ok = n > 0 && b <= 0xF4;
    for (int k = 1; ok && k <= n; ++k) {
      if (i + k >= s.size()) {
        ok = false;
        break;
      }
      unsigned char c = (unsigned char)s[i + k];
      if ((c & 0xC0) != 0x80) ok = false;
      cp = cp << 6 | (c & 0x3F);
    }
    // Overlong forms, surrogates and values beyond U+10FFFF are not characters.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (ok && (cp < kMin[n] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
    if (ok) {
      f(cp);
      i += n + 1;
    } else {
      f((char32_t)kReplacement);
      invalid = true;
      ++i;
    }
  }
  if (pInvalid) *pInvalid = invalid;
}

void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out += (char16_t)cp;
  } else {
    cp -= 0x10000;
    out += (char16_t)(0xD800 + (cp >> 10));
    out += (char16_t)(0xDC00 + (cp & 0x3FF));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += (char)cp;
  } else if (cp < 0x800) {
    out += (char)(0xC0 | cp >> 6);
    out += (char)(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += (char)(0xE0 | cp >> 12);
    out += (char)(0x80 | (cp >> 6 & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  } else {
    out += (char)(0xF0 | cp >> 18);
    out += (char)(0x80 | (cp >> 12 & 0x3F));
    out += (char)(0x80 | (cp >> 6 & 0x3F));
    out += (char)(0x80 | (cp & 0x3F));
  }
}

std::u16string Utf8ToUtf16(std::string_view s, bool* pInvalid) {
  std::u16string out;
  out.reserve(s.size());
  ForEachUtf8CodePoint(s, pInvalid, [&](char32_t cp) { AppendUtf16(out, cp); });
  return out;
}

// UTF-16 to UTF-8; a lone surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view s, bool* pInvalid) {
  std::string out;
  out.reserve(s.size() * 3);
  bool invalid = false;
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      u = 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (u >= 0xD800 && u <= 0xDFFF) {
      u = kReplacement;
      invalid = true;
    }
    AppendUtf8(out, u);
  }
  if (pInvalid) *pInvalid = invalid;
  return out;
}

enum class Charset { kNone, kGbk, kUtf8, kForeign };

// The C library's converter of a code page that files of other systems declare (decoding only).
const char* ForeignConverterName(UINT codePage) {
  switch (codePage) {
    case 437: return "CP437";
    case 874: return "CP874";
    case 932: return "CP932";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    default: return nullptr;
  }
}

bool IsForeignDoubleByte(UINT codePage) { return codePage == 932 || codePage == 949 || codePage == 950; }

// The characters of a single-byte code page by byte (U+FFFD where a byte is none), taken once
// from the C library's converter.
const std::array<char16_t, 256>& SingleByteTable(UINT codePage) {
  static std::mutex mutex;
  static std::map<UINT, std::unique_ptr<std::array<char16_t, 256>>> tables;
  std::lock_guard<std::mutex> lock(mutex);
  std::unique_ptr<std::array<char16_t, 256>>& t = tables[codePage];
  if (!t) {
    t = std::make_unique<std::array<char16_t, 256>>();
    iconv_t cd = iconv_open("UTF-16LE", ForeignConverterName(codePage));
    for (int b = 0; b < 256; ++b) {
      (*t)[b] = b < 0x80 ? (char16_t)b : kReplacement;
      if (b < 0x80 || cd == (iconv_t)-1) continue;
      char in = (char)b;
      char16_t unit[4];
      char* pin = &in;
      char* pout = reinterpret_cast<char*>(unit);
      size_t nin = 1, nout = sizeof(unit);
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      if (iconv(cd, &pin, &nin, &pout, &nout) != (size_t)-1 && nin == 0 && sizeof(unit) - nout == 2) (*t)[b] = unit[0];
    }
    if (cd != (iconv_t)-1) iconv_close(cd);
  }
  return *t;
}

// Decodes text of such a code page into code units: a byte (or pair) that is no character of
// the code page becomes U+FFFD and sets *pInvalid; without a converter every byte above 0x7F does.
std::u16string DecodeForeign(UINT codePage, std::string_view s, bool* pInvalid) {
  if (!IsForeignDoubleByte(codePage)) {
    const std::array<char16_t, 256>& table = SingleByteTable(codePage);
    std::u16string out;
    out.reserve(s.size());
    bool invalid = false;
    for (char c : s) {
      out += table[(unsigned char)c];
      invalid |= out.back() == kReplacement;
    }
    if (pInvalid) *pInvalid = invalid;
    return out;
  }
  std::u16string out;
  out.reserve(s.size());
  bool invalid = false;
  iconv_t cd = iconv_open("UTF-16LE", ForeignConverterName(codePage));
  size_t i = 0;
  while (i < s.size()) {
    char16_t units[8];
    size_t nDone = 0;
    if (cd != (iconv_t)-1) {
      // One character: a byte, or a lead byte with its trail.
      for (size_t n = 1; n <= 2 && i + n <= s.size() && nDone == 0; ++n) {
        char* pin = const_cast<char*>(s.data() + i);
        char* pout = reinterpret_cast<char*>(units);
        size_t nin = n, nout = sizeof(units);
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &pin, &nin, &pout, &nout) != (size_t)-1 && nin == 0 && nout < sizeof(units)) {
          out.append(units, (sizeof(units) - nout) / sizeof(char16_t));
          nDone = n;
        }
      }
    }
    if (nDone == 0) {
      out += kReplacement;
      invalid = true;
      nDone = 1;
    }
    i += nDone;
  }
  if (cd != (iconv_t)-1) iconv_close(cd);
  if (pInvalid) *pInvalid = invalid;
  return out;
}

Charset CharsetOf(UINT codePage) {
  switch (codePage) {
    case CP_ACP:
    case CP_OEMCP:
    case CP_MACCP:
    case CP_THREAD_ACP:
    case CP_GBK:
      return Charset::kGbk;
    case CP_UTF8:
      return Charset::kUtf8;
    default: return ForeignConverterName(codePage) ? Charset::kForeign : Charset::kNone;
  }
}

}  // namespace

std::u16string GbkToUtf16(std::string_view gbk) { return DecodeGbk(gbk, nullptr); }

std::string Utf16ToGbk(std::u16string_view utf16) { return EncodeGbk(utf16, kGbkReplacementChar, nullptr); }

std::u32string CharactersGbkLacks(std::u16string_view utf16) {
  std::u32string lacked;
  EncodeGbk(utf16, kGbkReplacementChar, nullptr, &lacked);
  return lacked;
}

std::u32string CharactersGbkLacks(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii &= (unsigned char)c < 0x80;
  if (ascii) return std::u32string();
  return CharactersGbkLacks(Utf8ToUtf16(utf8, nullptr));
}

std::string GbkToUtf8(std::string_view gbk) {
  // Pure ASCII is the same in both.
  bool ascii = true;
  for (char c : gbk) ascii &= (unsigned char)c < 0x80;
  if (ascii) return std::string(gbk);
  return Utf16ToUtf8(DecodeGbk(gbk, nullptr), nullptr);
}

std::string Utf8ToGbk(std::string_view utf8) {
  bool ascii = true;
  for (char c : utf8) ascii &= (unsigned char)c < 0x80;
  if (ascii) return std::string(utf8);
  return EncodeGbk(Utf8ToUtf16(utf8, nullptr), kGbkReplacementChar, nullptr);
}

int MultiByteToWideChar(UINT codePage, DWORD dwFlags, LPCSTR src, int cb, LPWSTR dst, int cch) {
  Charset cs = CharsetOf(codePage);
  if (cs == Charset::kNone || !src || cb == 0 || cb < -1 || cch < 0 || (cch > 0 && !dst)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = cb == -1 ? strlen(src) + 1 : (size_t)cb;
  bool invalid = false;
  std::u16string out = cs == Charset::kGbk    ? DecodeGbk(std::string_view(src, len), &invalid)
                       : cs == Charset::kUtf8 ? Utf8ToUtf16(std::string_view(src, len), &invalid)
                                              : DecodeForeign(codePage, std::string_view(src, len), &invalid);
  if (invalid && (dwFlags & MB_ERR_INVALID_CHARS)) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  if (out.size() > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cch == 0) return (int)out.size();
  if (out.size() > (size_t)cch) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(dst, out.data(), out.size() * sizeof(WCHAR));
  return (int)out.size();
}

int WideCharToMultiByte(UINT codePage, DWORD dwFlags, LPCWSTR src, int cch, LPSTR dst, int cb,
                        LPCSTR lpDefaultChar, LPBOOL lpUsedDefaultChar) {
  Charset cs = CharsetOf(codePage);
  if (cs == Charset::kNone || cs == Charset::kForeign || !src || cch == 0 || cch < -1 || cb < 0 || (cb > 0 && !dst) ||
      (cs == Charset::kUtf8 && (lpDefaultChar || lpUsedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t len = (size_t)cch;
  if (cch == -1) {
    len = 0;
    while (src[len]) ++len;
    ++len;  // the NUL is converted and counted too
  }
  std::u16string_view in(src, len);
  std::string out;
  if (cs == Charset::kGbk) {
    bool used = false;
    char repl = (lpDefaultChar && *lpDefaultChar) ? *lpDefaultChar : kGbkReplacementChar;
    out = EncodeGbk(in, repl, &used);
    if (lpUsedDefaultChar) *lpUsedDefaultChar = used ? TRUE : FALSE;
  } else {
    bool invalid = false;
    out = Utf16ToUtf8(in, &invalid);
    if (invalid && (dwFlags & WC_ERR_INVALID_CHARS)) {
      SetLastError(ERROR_NO_UNICODE_TRANSLATION);
      return 0;
    }
  }
  if (out.size() > 0x7FFFFFFF) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (cb == 0) return (int)out.size();
  if (out.size() > (size_t)cb) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  memcpy(dst, out.data(), out.size());
  return (int)out.size();
}

char32_t GbkPairCharacter(unsigned char lead, unsigned char trail) {
  if (lead < kLeadFirst || lead > kLeadLast || !IsTrail(trail)) return 0;
  return Tables().decode[(lead - kLeadFirst) * kTrailCount + (trail - kTrailFirst)];
}

int GbkTableConverterCalls() { return g_converterCalls; }

size_t CopyGbkFitting(std::string_view gbk, LPSTR dest, size_t cch) {
  size_t room = cch - 1;
  size_t n = 0;
  while (n < gbk.size()) {
    unsigned char c = static_cast<unsigned char>(gbk[n]);
    size_t len = (c >= 0x81 && c <= 0xFE && n + 1 < gbk.size()) ? 2 : 1;
    if (n + len > room) break;
    n += len;
  }
  std::memcpy(dest, gbk.data(), n);
  dest[n] = '\0';
  return n;
}
