/*
 * Implements the BSTR and VARIANT calls and the COleVariant class on top of them. A BSTR is a
 * pointer to text with its byte length stored just in front, so allocation, length and release all
 * go through the same block layout. Conversion runs in two stages: ReadValue reduces the source to
 * a Value, then Convert builds the target type in a fresh VARIANT that replaces the destination
 * only on success. COleVariant owns what its VARIANT holds and turns failed results into
 * exceptions. The archive operators write a type tag followed by the value and must stay mirror
 * images of each other.
 */
#include "platform/core/variant.h"

#include <cctype>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/archive.h"
#include "platform/core/exceptions.h"
#include "platform/core/gbk.h"

// ---- BSTR -------------------------------------------------------------------------------------
namespace {

// Low enough that adding the length prefix and terminator cannot wrap a 32-bit size, and that a
// byte count still fits in an int.
constexpr UINT kMaxBstrBytes = 0x7FFFFFF0u;

// One block: the 32-bit byte length, the text, two NUL bytes.
BSTR AllocBytes(const void* data, UINT bytes) {
  if (bytes > kMaxBstrBytes) return nullptr;
  // The extra byte serves odd lengths: after 3 text bytes, zeros fill bytes 3 to 5, so the 16-bit
  // unit at offset 4 is a whole zero terminator.
  BYTE* block = (BYTE*)std::malloc(sizeof(DWORD) + bytes + sizeof(OLECHAR) + 1);
  if (!block) return nullptr;
  DWORD len = bytes;
  std::memcpy(block, &len, sizeof len);
  BYTE* text = block + sizeof(DWORD);
  // Null data asks for a zero-filled string of the given length, which the caller can fill in
  // later.
  if (data) std::memcpy(text, data, bytes);
  else std::memset(text, 0, bytes);
  std::memset(text + bytes, 0, sizeof(OLECHAR) + 1);
  // Callers get the text address, not the start of the block, so it must be released with
  // SysFreeString and never with free.
  return (BSTR)text;
}

// Valid only for a non-null pointer that came from AllocBytes; callers test for null first.
BYTE* BlockOf(BSTR b) { return (BYTE*)b - sizeof(DWORD); }

// Counts 16-bit units, so a surrogate pair counts as two.
UINT Utf16Length(const OLECHAR* p) {
  UINT n = 0;
  while (p[n]) ++n;
  return n;
}

}  // namespace

BSTR SysAllocString(const OLECHAR* psz) { return psz ? SysAllocStringLen(psz, Utf16Length(psz)) : nullptr; }

BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch) {
  // Checked before the multiplication: 0x80000001 characters times 2 would wrap to 2 bytes.
  if (cch > kMaxBstrBytes / sizeof(OLECHAR)) return nullptr;
  return AllocBytes(pch, cch * (UINT)sizeof(OLECHAR));
}

// Copies raw bytes with no character conversion; VariantCopy relies on this to duplicate a string
// exactly, odd length and embedded zeros included.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len) { return AllocBytes(psz, len); }

INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz) {
  return SysReAllocStringLen(pbstr, psz, psz ? Utf16Length(psz) : 0);
}

INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch) {
  if (!pbstr) return FALSE;
  // Allocating first also means that a failure leaves the old string in place and still owned by
  // the caller.
  BSTR fresh = SysAllocStringLen(psz, cch);  // psz may point into the old string
  if (!fresh) return FALSE;
  SysFreeString(*pbstr);
  *pbstr = fresh;
  return TRUE;
}

void SysFreeString(BSTR bstr) {
  if (bstr) std::free(BlockOf(bstr));
}

// Reads the stored length instead of searching for a terminator, so embedded zeros are counted. A
// null BSTR has length 0.
UINT SysStringByteLen(BSTR bstr) {
  if (!bstr) return 0;
  DWORD len;
  std::memcpy(&len, BlockOf(bstr), sizeof len);
  return len;
}

// An odd trailing byte is not counted: 3 bytes give a length of 1.
UINT SysStringLen(BSTR bstr) { return SysStringByteLen(bstr) / (UINT)sizeof(OLECHAR); }

BSTR AfxAllocBstrFromMbcs(LPCSTR psz, int nLength) {
  if (!psz) psz = "";
  // A negative length means up to the terminator; an explicit length lets embedded zeros through.
  // The caller owns the returned BSTR.
  std::u16string w = GbkToUtf16(std::string_view(psz, nLength < 0 ? std::strlen(psz) : (size_t)nLength));
  return SysAllocStringLen(w.data(), (UINT)w.size());
}

CString AfxMbcsFromBstr(BSTR bstr) {
  // Null and empty BSTRs both give an empty CString, so the difference is lost here.
  if (!bstr) return CString();
  return CString(Utf16ToGbk(std::u16string_view(bstr, SysStringLen(bstr))));
}

// ---- VARIANT ------------------------------------------------------------------------------------
namespace {

// The gate for every operation below: it matches the whole vt, so a type with a flag such as
// VT_BYREF or VT_ARRAY added is refused. A type added here also needs handling in ReadValue,
// Convert, operator== and the archive operators.
bool KnownType(VARTYPE vt) {
  switch (vt) {
    case VT_EMPTY: case VT_NULL: case VT_I2: case VT_I4: case VT_R4: case VT_R8: case VT_CY: case VT_DATE:
    case VT_BSTR: case VT_ERROR: case VT_BOOL: case VT_UNKNOWN: case VT_I1: case VT_UI1: case VT_UI2:
    case VT_UI4: case VT_INT: case VT_UINT:
      return true;
    default:
      return false;
  }
}

}  // namespace

// Overwrites without releasing, so use it only on raw storage or after the content has been handed
// to another owner. For a variant that still owns something use VariantClear.
void VariantInit(VARIANTARG* pvarg) {
  if (!pvarg) return;
  pvarg->vt = VT_EMPTY;
  pvarg->wReserved1 = pvarg->wReserved2 = pvarg->wReserved3 = 0;
  pvarg->llVal = 0;
}

HRESULT VariantClear(VARIANTARG* pvarg) {
  if (!pvarg) return E_INVALIDARG;
  // A type outside the list is left untouched, since nothing is known about what it owns.
  // Uninitialised storage may end here too, hence VariantInit before first use.
  if (!KnownType(pvarg->vt)) return DISP_E_BADVARTYPE;
  if (pvarg->vt == VT_BSTR) SysFreeString(pvarg->bstrVal);
  else if (pvarg->vt == VT_UNKNOWN && pvarg->punkVal) pvarg->punkVal->Release();
  // Back to VT_EMPTY, so that a second clear does not release the same string or interface again.
  VariantInit(pvarg);
  return S_OK;
}

HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc) {
  if (!pvargDest || !pvargSrc) return E_INVALIDARG;
  if (pvargDest == pvargSrc) return S_OK;
  if (!KnownType(pvargSrc->vt)) return DISP_E_BADVARTYPE;
  // Starts as a shallow copy; the branches below give it its own string or its own reference. The
  // destination is not touched until that has worked.
  VARIANT copy = *pvargSrc;
  if (copy.vt == VT_BSTR && copy.bstrVal) {
    // Copied by byte length, which keeps an odd last byte. A null BSTR skips this branch and stays
    // null.
    copy.bstrVal = SysAllocStringByteLen((LPCSTR)pvargSrc->bstrVal, SysStringByteLen(pvargSrc->bstrVal));
    if (!copy.bstrVal) return E_OUTOFMEMORY;
  } else if (copy.vt == VT_UNKNOWN && copy.punkVal) {
    copy.punkVal->AddRef();
  }
  HRESULT hr = VariantClear(pvargDest);
  if (FAILED(hr)) {
    // The destination's type was not recognised, so the duplicate made above is released again
    // instead of leaking.
    VARIANT tmp = copy;
    VariantClear(&tmp);
    return hr;
  }
  *pvargDest = copy;
  return S_OK;
}

namespace {

// A source value reduced to the few kinds the conversions work with.
struct Value {
  // Tells which field below is meaningful; the others keep their defaults.
  enum Kind { kEmpty, kNull, kInt, kReal, kCy, kDate, kBool, kString, kError, kUnknown } kind = kEmpty;
  // 64 bits hold every integer source type, the unsigned 32-bit ones included.
  long long i = 0;
  double d = 0;
  // Units of 1/10000, so 1.25 is stored as 12500.
  LONGLONG cy = 0;
  bool b = false;
  bool single = false;  // a VT_R4: shown with 7 digits
  std::string s;  // GBK
  SCODE err = 0;
};

Value ReadValue(const VARIANT& v) {
  Value x;
  switch (v.vt) {
    case VT_EMPTY: x.kind = Value::kEmpty; break;
    case VT_NULL: x.kind = Value::kNull; break;
    // Whether plain char is signed depends on the host; the cast makes the byte 0xFF read as -1
    // everywhere.
    case VT_I1: x.kind = Value::kInt; x.i = (signed char)v.cVal; break;
    case VT_UI1: x.kind = Value::kInt; x.i = v.bVal; break;
    case VT_I2: x.kind = Value::kInt; x.i = v.iVal; break;
    case VT_UI2: x.kind = Value::kInt; x.i = v.uiVal; break;
    case VT_I4: x.kind = Value::kInt; x.i = v.lVal; break;
    case VT_UI4: x.kind = Value::kInt; x.i = v.ulVal; break;
    case VT_INT: x.kind = Value::kInt; x.i = v.intVal; break;
    case VT_UINT: x.kind = Value::kInt; x.i = v.uintVal; break;
    case VT_R4: x.kind = Value::kReal; x.d = v.fltVal; x.single = true; break;
    case VT_R8: x.kind = Value::kReal; x.d = v.dblVal; break;
    case VT_CY: x.kind = Value::kCy; x.cy = v.cyVal.int64; break;
    case VT_DATE: x.kind = Value::kDate; x.d = v.date; break;
    // Any nonzero value is accepted as true, not just VARIANT_TRUE.
    case VT_BOOL: x.kind = Value::kBool; x.b = v.boolVal != 0; break;
    case VT_BSTR: x.kind = Value::kString; x.s = AfxMbcsFromBstr(v.bstrVal).str(); break;
    case VT_ERROR: x.kind = Value::kError; x.err = v.scode; break;
    default: x.kind = Value::kUnknown; break;
  }
  return x;
}

// Text of blanks only gives an empty string. The unsigned char casts are needed because isspace is
// undefined for negative values, which GBK bytes become where char is signed.
std::string Trim(const std::string& s) {
  size_t a = 0, b = s.size();
  while (a < b && std::isspace((unsigned char)s[a])) ++a;
  while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
  return s.substr(a, b - a);
}

// A number as text: sign, digits (with thousands separators in the whole part), fraction,
// exponent; blanks around it.
HRESULT ParseNumber(const std::string& text, double& out) {
  // Rebuilds the number in clean without separators for strtod: " -1,234.5e2 " becomes
  // "-1234.5e2", which is -123450.
  std::string s = Trim(text), clean;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
  int digits = 0;
  // A comma counts only after a digit, and the size of the groups is not checked: ",5" fails,
  // "1,2" reads as 12.
  while (i < s.size() && (std::isdigit((unsigned char)s[i]) || (s[i] == ',' && digits > 0))) {
    if (s[i] != ',') {
      clean += s[i];
      ++digits;
    }
    ++i;
  }
  if (i < s.size() && s[i] == '.') {
    clean += s[i++];
    while (i < s.size() && std::isdigit((unsigned char)s[i])) {
      clean += s[i++];
      ++digits;
    }
  }
  // Digits on either side of the point are enough, so ".5" and "5." pass while "", "-" and "." do
  // not.
  if (!digits) return DISP_E_TYPEMISMATCH;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    clean += s[i++];
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) clean += s[i++];
    int expDigits = 0;
    while (i < s.size() && std::isdigit((unsigned char)s[i])) {
      clean += s[i++];
      ++expDigits;
    }
    if (!expDigits) return DISP_E_TYPEMISMATCH;
  }
  // Anything left over, as in "12abc", makes the whole text a mismatch rather than a partial
  // number.
  if (i != s.size()) return DISP_E_TYPEMISMATCH;
  out = std::strtod(clean.c_str(), nullptr);
  // A magnitude too large for a double, such as "1e999", comes back from strtod as infinity.
  return std::isinf(out) ? DISP_E_OVERFLOW : S_OK;
}

// The value as a double, for the numeric targets.
HRESULT AsDouble(const Value& x, double& d) {
  switch (x.kind) {
    case Value::kEmpty: d = 0; return S_OK;
    case Value::kInt: d = (double)x.i; return S_OK;
    case Value::kReal:
    case Value::kDate: d = x.d; return S_OK;
    case Value::kCy: d = (double)x.cy / 10000.0; return S_OK;
    // True is -1, the numeric value of a variant boolean, so it gives -1 in VT_R8 as well as in
    // the signed integer types.
    case Value::kBool: d = x.b ? -1 : 0; return S_OK;
    case Value::kString: return ParseNumber(x.s, d);
    case Value::kUnknown: return DISP_E_BADVARTYPE;
    default: return DISP_E_TYPEMISMATCH;
  }
}

// Whole number of the value, rounded half to even, within [lo, hi].
HRESULT AsInteger(const Value& x, long long lo, long long hi, bool isUnsigned, long long& out) {
  // Handled before the range check: true becomes 255 for VT_UI1, where -1 would be out of range.
  if (x.kind == Value::kBool) {
    // True is all bits set in every integer type.
    out = x.b ? (isUnsigned ? hi : -1) : 0;
    return S_OK;
  }
  long long v;
  if (x.kind == Value::kInt) {
    v = x.i;
  } else if (x.kind == Value::kCy) {
    // Integer arithmetic keeps currency exact. The remainder carries the sign of the amount: 25000
    // (2.5) has an even q and stays 2, 35000 (3.5) becomes 4, and -35000 becomes -4.
    long long q = x.cy / 10000, r = x.cy % 10000;
    if (r > 5000 || (r == 5000 && (q & 1))) ++q;
    else if (r < -5000 || (r == -5000 && (q & 1))) --q;
    v = q;
  } else {
    double d;
    HRESULT hr = AsDouble(x, d);
    if (FAILED(hr)) return hr;
    // NaN fails every comparison, so it would slip through the range test below and reach the
    // cast.
    if (std::isnan(d)) return DISP_E_OVERFLOW;
    // In the default rounding mode ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    d = std::nearbyint(d);
    // Must come before the cast, which is undefined for a double outside the range of long long.
    if (d < (double)lo - 0.5 || d > (double)hi + 0.5) return DISP_E_OVERFLOW;
    v = (long long)d;
  }
  // The exact check for all paths; out is written only on success, so the caller's n stays 0 after
  // a failure.
  if (v < lo || v > hi) return DISP_E_OVERFLOW;
  out = v;
  return S_OK;
}

// %G drops trailing zeros and turns to an exponent for very large or small values, so 1e20 shows
// as 1E+20. With 7 digits a float 0.1 shows as 0.1; 15 digits would give 0.100000001490116.
std::string FormatReal(double d, int precision) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*G", precision, d);
  return buf;
}

HRESULT AsString(const Value& x, LCID lcid, USHORT wFlags, std::string& out) {
  char buf[64];
  switch (x.kind) {
    case Value::kEmpty: out.clear(); return S_OK;
    case Value::kInt: std::snprintf(buf, sizeof buf, "%lld", x.i); out = buf; return S_OK;
    case Value::kReal: out = FormatReal(x.d, x.single ? 7 : 15); return S_OK;
    case Value::kCy: {
      // Negated as unsigned, because the smallest 64-bit value has no positive counterpart.
      unsigned long long a = x.cy < 0 ? 0ull - (unsigned long long)x.cy : (unsigned long long)x.cy;
      // Always four decimals, so the trimming below stops at the point at the latest: 12500 goes
      // from 1.2500 to 1.25, and 1000000 from 100.0000 to 100.
      std::snprintf(buf, sizeof buf, "%s%llu.%04llu", x.cy < 0 ? "-" : "", a / 10000, a % 10000);
      out = buf;
      while (out.back() == '0') out.pop_back();
      if (out.back() == '.') out.pop_back();
      return S_OK;
    }
    case Value::kDate: {
      CString s;
      HRESULT hr = AfxFormatOleDate(x.d, 0, lcid, s);
      // An argument the date formatter rejects is reported as overflow, the code Convert also
      // gives for numbers outside the date range.
      if (FAILED(hr)) return hr == E_INVALIDARG ? DISP_E_OVERFLOW : hr;
      out = s.str();
      return S_OK;
    }
    case Value::kBool:
      if (wFlags & VARIANT_ALPHABOOL) out = x.b ? "True" : "False";
      else out = x.b ? "-1" : "0";
      return S_OK;
    case Value::kString: out = x.s; return S_OK;
    case Value::kUnknown: return DISP_E_BADVARTYPE;
    default: return DISP_E_TYPEMISMATCH;
  }
}

bool IsDateInRange(double d) {
  // Compared on a linear scale because OLE dates before day 0 keep a positive time of day: -1.25
  // is 06:00 on day -1, which is -0.75 in linear days. NaN fails the comparison and counts as out
  // of range.
  double lin = COleDateTime::DoubleFromDate(d);
  return lin >= MIN_DATE && lin < MAX_DATE + AFX_OLE_DATETIME_HALFSECOND;
}

HRESULT Convert(const Value& x, VARTYPE vt, LCID lcid, USHORT wFlags, VARIANT& r) {
  // r stays VT_EMPTY until the very end, so an early return leaves nothing in it to release.
  VariantInit(&r);
  if (vt == VT_EMPTY) return S_OK;
  if (x.kind == Value::kUnknown) return DISP_E_BADVARTYPE;
  if (vt == VT_NULL) {
    if (x.kind != Value::kNull) return DISP_E_TYPEMISMATCH;
    r.vt = VT_NULL;
    return S_OK;
  }
  if (vt == VT_ERROR) {
    if (x.kind != Value::kError) return DISP_E_TYPEMISMATCH;
    r.vt = VT_ERROR;
    r.scode = x.err;
    return S_OK;
  }
  // From here on the source has a usable value: null converts only to null or empty, an error code
  // only to an error or empty.
  if (x.kind == Value::kNull || x.kind == Value::kError) return DISP_E_TYPEMISMATCH;

  long long n = 0;
  double d = 0;
  HRESULT hr = S_OK;
  switch (vt) {
    case VT_I1: hr = AsInteger(x, -128, 127, false, n); r.cVal = (CHAR)n; break;
    case VT_UI1: hr = AsInteger(x, 0, 255, true, n); r.bVal = (BYTE)n; break;
    case VT_I2: hr = AsInteger(x, -32768, 32767, false, n); r.iVal = (SHORT)n; break;
    case VT_UI2: hr = AsInteger(x, 0, 65535, true, n); r.uiVal = (USHORT)n; break;
    case VT_I4: hr = AsInteger(x, INT32_MIN, INT32_MAX, false, n); r.lVal = (LONG)n; break;
    case VT_INT: hr = AsInteger(x, INT32_MIN, INT32_MAX, false, n); r.intVal = (INT)n; break;
    case VT_UI4: hr = AsInteger(x, 0, UINT32_MAX, true, n); r.ulVal = (ULONG)n; break;
    case VT_UINT: hr = AsInteger(x, 0, UINT32_MAX, true, n); r.uintVal = (UINT)n; break;
    case VT_R4:
      hr = AsDouble(x, d);
      // Only finite values can overflow a float; infinity and NaN are passed on as they are.
      if (SUCCEEDED(hr) && std::isfinite(d) && std::fabs(d) > FLT_MAX) hr = DISP_E_OVERFLOW;
      r.fltVal = (FLOAT)d;
      break;
    case VT_R8: hr = AsDouble(x, d); r.dblVal = d; break;
    case VT_CY:
      // Currency and integers avoid the double path, whose 53-bit precision could change large
      // amounts.
      if (x.kind == Value::kCy) {
        r.cyVal.int64 = x.cy;
      } else if (x.kind == Value::kInt) {
        if (x.i > INT64_MAX / 10000 || x.i < INT64_MIN / 10000) hr = DISP_E_OVERFLOW;
        else r.cyVal.int64 = x.i * 10000;
      } else {
        hr = AsDouble(x, d);
        if (SUCCEEDED(hr)) {
          // Scaled and rounded to four decimals: 1.23456 gives 12345.6, then 12346, which is
          // 1.2346.
          d = std::nearbyint(d * 10000.0);
          // Written as a negated range so that NaN is refused too. The limits lie just inside the
          // 64-bit range, which keeps the cast defined.
          if (!(d >= -9.2233720368547e18 && d <= 9.2233720368547e18)) hr = DISP_E_OVERFLOW;
          else r.cyVal.int64 = (LONGLONG)d;
        }
      }
      break;
    case VT_DATE:
      if (x.kind == Value::kString) {
        // Text goes to the date parser with the caller's locale, not through ParseNumber.
        hr = AfxParseOleDate(x.s.c_str(), 0, lcid, &d);
      } else {
        hr = AsDouble(x, d);
        if (SUCCEEDED(hr) && !IsDateInRange(d)) hr = DISP_E_OVERFLOW;
      }
      r.date = d;
      break;
    case VT_BOOL:
      if (x.kind == Value::kString) {
        // The words match in any letter case and with blanks around them; other text must be a
        // number, so "2" is true, "0" is false and "yes" is a mismatch.
        std::string t = Trim(x.s);
        for (char& c : t) c = (char)std::tolower((unsigned char)c);
        if (t == "true" || t == "#true#") d = 1;
        else if (t == "false" || t == "#false#") d = 0;
        else hr = ParseNumber(x.s, d);
      } else {
        hr = AsDouble(x, d);
      }
      r.boolVal = d != 0 ? VARIANT_TRUE : VARIANT_FALSE;
      break;
    case VT_BSTR: {
      std::string s;
      hr = AsString(x, lcid, wFlags, s);
      if (SUCCEEDED(hr)) {
        r.bstrVal = AfxAllocBstrFromMbcs(s.data(), (int)s.size());
        if (!r.bstrVal) hr = E_OUTOFMEMORY;
      }
      break;
    }
    default:
      // Tells a real type with no conversion here from a type value that is not supported at all.
      return KnownType(vt) ? DISP_E_TYPEMISMATCH : DISP_E_BADVARTYPE;
  }
  if (FAILED(hr)) {
    // Wipes the partly written value. Nothing leaks, because a failed string conversion leaves
    // bstrVal null.
    VariantInit(&r);
    return hr;
  }
  // Set last, so the type tag appears only together with a valid value.
  r.vt = vt;
  return S_OK;
}

}  // namespace

HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt) {
  return VariantChangeTypeEx(pvargDest, pvarSrc, LOCALE_USER_DEFAULT, wFlags, vt);
}

HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt) {
  if (!pvargDest || !pvarSrc) return E_INVALIDARG;
  // The destination is checked up front so that the VariantClear at the end cannot fail and strand
  // the finished result.
  if (!KnownType(pvarSrc->vt) || !KnownType(pvargDest->vt)) return DISP_E_BADVARTYPE;
  VARIANT result;
  // The same type is a plain copy, the only way an interface pointer gets through, since the other
  // branch refuses VT_UNKNOWN on either side.
  if (vt == pvarSrc->vt) {
    VariantInit(&result);
    HRESULT hr = VariantCopy(&result, pvarSrc);
    if (FAILED(hr)) return hr;
  } else {
    if (pvarSrc->vt == VT_UNKNOWN || vt == VT_UNKNOWN) return DISP_E_TYPEMISMATCH;
    HRESULT hr = Convert(ReadValue(*pvarSrc), vt, lcid, wFlags, result);
    if (FAILED(hr)) return hr;
  }
  VariantClear(pvargDest);  // the source was read already, so it may be the destination
  *pvargDest = result;
  return S_OK;
}

// ---- COleVariant ----------------------------------------------------------------------------
namespace {

// Lets every success code pass. Lack of memory gets its own exception type; other failures travel
// as a COM error with their code.
void CheckResult(HRESULT hr) {
  if (hr == E_OUTOFMEMORY) AfxThrowMemoryException();
  if (FAILED(hr)) AfxThrowComErrorException(hr);
}

}  // namespace

COleVariant::COleVariant(const VARIANT& varSrc) {
  // VariantCopy clears its destination first, so the object needs a valid type before the call;
  // the other constructors follow the same order.
  VariantInit(this);
  CheckResult(VariantCopy(this, &varSrc));
}

COleVariant::COleVariant(LPCVARIANT pSrc) {
  VariantInit(this);
  if (pSrc) CheckResult(VariantCopy(this, pSrc));
}

COleVariant::COleVariant(const COleVariant& varSrc) : tagVARIANT() {
  VariantInit(this);
  CheckResult(VariantCopy(this, &varSrc));
}

// Takes over the string or reference bit for bit and empties the source, so there is still one
// owner and nothing can throw.
COleVariant::COleVariant(COleVariant&& varSrc) noexcept : tagVARIANT(varSrc) { VariantInit(&varSrc); }

COleVariant::COleVariant(LPCSTR lpszSrc) {
  VariantInit(this);
  SetString(lpszSrc, VT_BSTR);
}

COleVariant::COleVariant(LPCSTR lpszSrc, VARTYPE vtSrc) {
  VariantInit(this);
  SetString(lpszSrc, vtSrc);
}

COleVariant::COleVariant(const CString& strSrc) {
  VariantInit(this);
  vt = VT_BSTR;
  bstrVal = AfxAllocBstrFromMbcs(strSrc.GetString(), strSrc.GetLength());
  if (!bstrVal) {
    vt = VT_EMPTY;
    AfxThrowMemoryException();
  }
}

COleVariant::COleVariant(BYTE nSrc) {
  VariantInit(this);
  vt = VT_UI1;
  bVal = nSrc;
}

COleVariant::COleVariant(short nSrc, VARTYPE vtSrc) {
  VariantInit(this);
  // Any type other than VT_BOOL gives VT_I2; an unsuitable vtSrc is not reported.
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = nSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else {
    vt = VT_I2;
    iVal = nSrc;
  }
}

COleVariant::COleVariant(LONG lSrc, VARTYPE vtSrc) {
  VariantInit(this);
  if (vtSrc == VT_BOOL) {
    vt = VT_BOOL;
    boolVal = lSrc ? VARIANT_TRUE : VARIANT_FALSE;
  } else if (vtSrc == VT_ERROR) {
    // The number is kept as a status code, which Convert will not turn into an integer or text.
    vt = VT_ERROR;
    scode = lSrc;
  } else {
    vt = VT_I4;
    lVal = lSrc;
  }
}

COleVariant::COleVariant(float fltSrc) {
  VariantInit(this);
  vt = VT_R4;
  fltVal = fltSrc;
}

COleVariant::COleVariant(double dblSrc, VARTYPE vtSrc) {
  VariantInit(this);
  vt = vtSrc == VT_DATE ? VT_DATE : VT_R8;
  // Written through dblVal for dates too: date is also a double and shares the same storage in the
  // union.
  dblVal = dblSrc;
}

COleVariant::COleVariant(const COleDateTime& dateSrc) {
  VariantInit(this);
  vt = VT_DATE;
  date = dateSrc.m_dt;
}

void COleVariant::SetString(LPCSTR lpszSrc, VARTYPE vtSrc) {
  Clear();
  // Null text becomes an empty string, not a null BSTR.
  if (!lpszSrc) lpszSrc = "";
  // VT_BSTRT stores the bytes as they are; any other type converts from GBK to UTF-16. Both end up
  // tagged VT_BSTR, so later code cannot tell which form it holds.
  BSTR b = vtSrc == VT_BSTRT ? SysAllocStringByteLen(lpszSrc, (UINT)std::strlen(lpszSrc))
                             : AfxAllocBstrFromMbcs(lpszSrc);
  if (!b) AfxThrowMemoryException();
  vt = VT_BSTR;
  bstrVal = b;
}

void COleVariant::ChangeType(VARTYPE vartype, LPVARIANT pSrc) {
  // Null means convert in place. That works because the conversion reads the source fully before
  // it clears the destination; after a failure the old value is still there.
  if (!pSrc) pSrc = this;
  if (pSrc != this || vartype != vt) CheckResult(VariantChangeType(this, pSrc, 0, vartype));
}

void COleVariant::Attach(VARIANT& varSrc) {
  Clear();
  *static_cast<VARIANT*>(this) = varSrc;
  // The source gives up its content, otherwise both variants would release the same string or
  // interface.
  VariantInit(&varSrc);
}

// Ownership passes to the caller, who must release the result with VariantClear.
VARIANT COleVariant::Detach() {
  VARIANT v = *this;
  VariantInit(this);
  return v;
}

const COleVariant& COleVariant::operator=(const VARIANT& varSrc) {
  CheckResult(VariantCopy(this, &varSrc));
  return *this;
}

const COleVariant& COleVariant::operator=(LPCVARIANT pSrc) {
  if (pSrc) CheckResult(VariantCopy(this, pSrc));
  else Clear();
  return *this;
}

const COleVariant& COleVariant::operator=(const COleVariant& varSrc) {
  CheckResult(VariantCopy(this, &varSrc));
  return *this;
}

const COleVariant& COleVariant::operator=(COleVariant&& varSrc) noexcept {
  // Without this test a self-move would clear the value it is about to take.
  if (this != &varSrc) {
    VariantClear(this);
    *static_cast<VARIANT*>(this) = varSrc;
    VariantInit(&varSrc);
  }
  return *this;
}

const COleVariant& COleVariant::operator=(LPCSTR lpszSrc) {
  SetString(lpszSrc, VT_BSTR);
  return *this;
}

// The new value is built in a temporary and then moved in, so if the construction throws, the old
// value is kept. The assignments below work the same way.
const COleVariant& COleVariant::operator=(const CString& strSrc) { return *this = COleVariant(strSrc); }

const COleVariant& COleVariant::operator=(BYTE nSrc) { return *this = COleVariant(nSrc); }
const COleVariant& COleVariant::operator=(short nSrc) { return *this = COleVariant(nSrc); }
const COleVariant& COleVariant::operator=(LONG lSrc) { return *this = COleVariant(lSrc); }
const COleVariant& COleVariant::operator=(float fltSrc) { return *this = COleVariant(fltSrc); }
const COleVariant& COleVariant::operator=(double dblSrc) { return *this = COleVariant(dblSrc); }
const COleVariant& COleVariant::operator=(const COleDateTime& dateSrc) { return *this = COleVariant(dateSrc); }

bool COleVariant::operator==(const VARIANT& o) const {
  // No conversion takes place: a VT_I2 5 and a VT_I4 5 are unequal.
  if (vt != o.vt) return false;
  switch (vt) {
    case VT_EMPTY:
    case VT_NULL: return true;
    case VT_I1: return cVal == o.cVal;
    case VT_UI1: return bVal == o.bVal;
    case VT_I2: return iVal == o.iVal;
    case VT_UI2: return uiVal == o.uiVal;
    case VT_BOOL: return boolVal == o.boolVal;
    case VT_I4:
    case VT_INT: return lVal == o.lVal;
    case VT_UI4:
    case VT_UINT: return ulVal == o.ulVal;
    case VT_ERROR: return scode == o.scode;
    case VT_R4: return fltVal == o.fltVal;
    case VT_R8: return dblVal == o.dblVal;
    case VT_DATE: return date == o.date;
    case VT_CY: return cyVal.int64 == o.cyVal.int64;
    case VT_BSTR: {
      UINT n = SysStringByteLen(bstrVal);
      // A null BSTR equals an empty one, and the n == 0 test keeps null pointers away from memcmp.
      return n == SysStringByteLen(o.bstrVal) && (n == 0 || std::memcmp(bstrVal, o.bstrVal, n) == 0);
    }
    // Compares the addresses, not what the objects contain.
    case VT_UNKNOWN: return punkVal == o.punkVal;
    default: return false;
  }
}

// ---- Archive form ---------------------------------------------------------------------------
CArchive& operator<<(CArchive& ar, const COleVariant& v) {
  // The tag goes first because the reader picks the width of the value from it; changing a width
  // or the order makes stored data unreadable.
  ar << (WORD)v.vt;
  switch (v.vt) {
    case VT_EMPTY:
    case VT_NULL: break;
    // Travels as its 16-bit pattern: -1 is written as 0xFFFF and the cast back on reading makes it
    // -1 again.
    case VT_BOOL: ar << (WORD)v.boolVal; break;
    case VT_I2: ar << (WORD)v.iVal; break;
    case VT_UI2: ar << (WORD)v.uiVal; break;
    case VT_UI1: ar << (BYTE)v.bVal; break;
    case VT_I1: ar << (BYTE)v.cVal; break;
    case VT_I4:
    case VT_INT: ar << (LONG)v.lVal; break;
    case VT_UI4:
    case VT_UINT: ar << (DWORD)v.ulVal; break;
    case VT_ERROR: ar << (LONG)v.scode; break;
    case VT_CY: ar << (LONGLONG)v.cyVal.int64; break;
    case VT_R4: ar << (float)v.fltVal; break;
    case VT_R8: ar << (double)v.dblVal; break;
    case VT_DATE: ar << (double)v.date; break;
    // Stored as GBK text, so a null string comes back as an empty one.
    case VT_BSTR: ar << AfxMbcsFromBstr(v.bstrVal); break;
    default: AfxThrowNotSupportedException();
  }
  return ar;
}

CArchive& operator>>(CArchive& ar, COleVariant& v) {
  WORD type = 0;
  ar >> type;
  // Filled completely before v is touched, so an exception while reading leaves v with its old
  // value.
  VARIANT r;
  VariantInit(&r);
  switch (type) {
    case VT_EMPTY:
    case VT_NULL: break;
    case VT_BOOL: { WORD w; ar >> w; r.boolVal = (VARIANT_BOOL)w; break; }
    case VT_I2: { WORD w; ar >> w; r.iVal = (SHORT)w; break; }
    case VT_UI2: { WORD w; ar >> w; r.uiVal = w; break; }
    case VT_UI1: { BYTE b; ar >> b; r.bVal = b; break; }
    case VT_I1: { BYTE b; ar >> b; r.cVal = (CHAR)b; break; }
    case VT_I4:
    case VT_INT: { LONG l; ar >> l; r.lVal = l; break; }
    case VT_UI4:
    case VT_UINT: { DWORD d; ar >> d; r.ulVal = d; break; }
    case VT_ERROR: { LONG l; ar >> l; r.scode = l; break; }
    case VT_CY: { LONGLONG c; ar >> c; r.cyVal.int64 = c; break; }
    case VT_R4: { float f; ar >> f; r.fltVal = f; break; }
    case VT_R8: { double d; ar >> d; r.dblVal = d; break; }
    case VT_DATE: { double d; ar >> d; r.date = d; break; }
    case VT_BSTR: {
      CString s;
      ar >> s;
      r.bstrVal = AfxAllocBstrFromMbcs(s.GetString(), s.GetLength());
      if (!r.bstrVal) AfxThrowMemoryException();
      break;
    }
    // Without a known type the length of the value is unknown too, so reading cannot go on past
    // it.
    default: AfxThrowArchiveException(CArchiveException::badSchema, ar.m_strFileName);
  }
  r.vt = type;
  // Hands the finished value over without a second string copy and releases what v held before.
  v.Attach(r);
  return ar;
}
