// Automation values: BSTR (length-prefixed UTF-16 strings), VARIANT with its conversions, and
// COleVariant, the class library's owning VARIANT. Texts of the system are GBK; they become
// UTF-16 in a BSTR and come back as GBK.
#pragma once

#include "platform/core/com.h"
#include "platform/core/cstring.h"
#include "platform/core/oledate.h"
#include "platform/core/types.h"

// ---- BSTR -------------------------------------------------------------------------------------
// The text is preceded by its byte length (32 bits) and followed by a 16-bit NUL. A null BSTR
// counts as the empty string everywhere.
typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;

BSTR SysAllocString(const OLECHAR* psz);  // null for null
// cch characters copied from pch, or zero-filled when pch is null.
BSTR SysAllocStringLen(const OLECHAR* pch, UINT cch);
// len bytes copied from psz (or zero-filled) and a NUL; the string holds bytes, not UTF-16.
BSTR SysAllocStringByteLen(LPCSTR psz, UINT len);
INT SysReAllocString(BSTR* pbstr, const OLECHAR* psz);
INT SysReAllocStringLen(BSTR* pbstr, const OLECHAR* psz, UINT cch);
void SysFreeString(BSTR bstrString);
UINT SysStringLen(BSTR bstr);      // characters
UINT SysStringByteLen(BSTR bstr);  // bytes

// GBK text to a new BSTR (nLength -1: up to the NUL) and a BSTR back to GBK.
BSTR AfxAllocBstrFromMbcs(LPCSTR psz, int nLength = -1);
CString AfxMbcsFromBstr(BSTR bstr);

// ---- VARIANT ------------------------------------------------------------------------------------
typedef unsigned short VARTYPE;
typedef short VARIANT_BOOL;
#define VARIANT_TRUE ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)

enum VARENUM {
  VT_EMPTY = 0,
  VT_NULL = 1,
  VT_I2 = 2,
  VT_I4 = 3,
  VT_R4 = 4,
  VT_R8 = 5,
  VT_CY = 6,
  VT_DATE = 7,
  VT_BSTR = 8,
  VT_DISPATCH = 9,
  VT_ERROR = 10,
  VT_BOOL = 11,
  VT_VARIANT = 12,
  VT_UNKNOWN = 13,
  VT_DECIMAL = 14,
  VT_I1 = 16,
  VT_UI1 = 17,
  VT_UI2 = 18,
  VT_UI4 = 19,
  VT_I8 = 20,
  VT_UI8 = 21,
  VT_INT = 22,
  VT_UINT = 23,
  VT_ARRAY = 0x2000,
  VT_BYREF = 0x4000,
};

// Currency: a 64-bit integer counting ten-thousandths.
union tagCY {
  struct {
    ULONG Lo;
    LONG Hi;
  };
  LONGLONG int64;
};
typedef tagCY CY;
typedef CY CURRENCY;

struct tagVARIANT {
  VARTYPE vt;
  WORD wReserved1;
  WORD wReserved2;
  WORD wReserved3;
  union {
    LONG lVal;
    BYTE bVal;
    SHORT iVal;
    FLOAT fltVal;
    DOUBLE dblVal;
    VARIANT_BOOL boolVal;
    SCODE scode;
    CY cyVal;
    DATE date;
    BSTR bstrVal;
    IUnknown* punkVal;
    CHAR cVal;
    USHORT uiVal;
    ULONG ulVal;
    INT intVal;
    UINT uintVal;
    LONGLONG llVal;
    ULONGLONG ullVal;
    void* byref;
  };
};
typedef tagVARIANT VARIANT;
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef const VARIANT* LPCVARIANT;
typedef VARIANTARG* LPVARIANTARG;

#define V_VT(v) ((v)->vt)
#define V_I2(v) ((v)->iVal)
#define V_I4(v) ((v)->lVal)
#define V_R4(v) ((v)->fltVal)
#define V_R8(v) ((v)->dblVal)
#define V_CY(v) ((v)->cyVal)
#define V_DATE(v) ((v)->date)
#define V_BSTR(v) ((v)->bstrVal)
#define V_BOOL(v) ((v)->boolVal)
#define V_UI1(v) ((v)->bVal)
#define V_ERROR(v) ((v)->scode)

// VariantChangeType flags.
#define VARIANT_NOVALUEPROP 0x01
#define VARIANT_ALPHABOOL 0x02
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL 0x10

void VariantInit(VARIANTARG* pvarg);
// Frees what the variant owns (BSTR, interface reference) and makes it VT_EMPTY.
// DISP_E_BADVARTYPE for a type this layer does not know (the variant is left alone).
HRESULT VariantClear(VARIANTARG* pvarg);
// A deep copy (a BSTR is duplicated); the destination is cleared first.
HRESULT VariantCopy(VARIANTARG* pvargDest, const VARIANTARG* pvargSrc);
// Converts between the empty, null, number, currency, date, string, boolean and error
// types. Source and destination may be the same variant; on failure the destination is
// unchanged. Numbers round half to even when they lose their fraction; a value outside the
// target's range fails with DISP_E_OVERFLOW, a text that is no number, date or boolean and
// every conversion that makes no sense (null to a number, error to a string ...) with
// DISP_E_TYPEMISMATCH. Dates and texts convert as COleDateTime::Format and ParseDateTime
// do; booleans become "-1"/"0" ("True"/"False" with VARIANT_ALPHABOOL).
HRESULT VariantChangeType(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, USHORT wFlags, VARTYPE vt);
HRESULT VariantChangeTypeEx(VARIANTARG* pvargDest, const VARIANTARG* pvarSrc, LCID lcid, USHORT wFlags, VARTYPE vt);

// ---- COleVariant ----------------------------------------------------------------------------
class CArchive;

class COleVariant : public tagVARIANT {
 public:
  COleVariant() { VariantInit(this); }
  COleVariant(const VARIANT& varSrc);
  COleVariant(LPCVARIANT pSrc);
  COleVariant(const COleVariant& varSrc);
  COleVariant(COleVariant&& varSrc) noexcept;
  // vtSrc VT_BSTR (the default) converts the GBK text to UTF-16; with VT_BSTRT the bytes
  // are kept as they are (a byte BSTR).
  COleVariant(LPCSTR lpszSrc);
  COleVariant(LPCSTR lpszSrc, VARTYPE vtSrc);
  COleVariant(const CString& strSrc);
  COleVariant(BYTE nSrc);
  COleVariant(short nSrc, VARTYPE vtSrc = VT_I2);  // VT_I2 or VT_BOOL
  COleVariant(LONG lSrc, VARTYPE vtSrc = VT_I4);   // VT_I4, VT_ERROR or VT_BOOL
  COleVariant(float fltSrc);
  COleVariant(double dblSrc, VARTYPE vtSrc = VT_R8);  // VT_R8 or VT_DATE
  COleVariant(const COleDateTime& dateSrc);           // VT_DATE
  ~COleVariant() { VariantClear(this); }

  void Clear() { VariantClear(this); }
  // Changes the type in place, or takes pSrc converted; a failed conversion raises the COM
  // error exception (CComErrorException) carrying the HRESULT.
  void ChangeType(VARTYPE vartype, LPVARIANT pSrc = nullptr);
  void Attach(VARIANT& varSrc);  // takes over the value; varSrc becomes VT_EMPTY
  VARIANT Detach();              // hands over the value; this becomes VT_EMPTY
  void SetString(LPCSTR lpszSrc, VARTYPE vtSrc);

  operator LPVARIANT() { return this; }
  operator LPCVARIANT() const { return this; }

  const COleVariant& operator=(const VARIANT& varSrc);
  const COleVariant& operator=(LPCVARIANT pSrc);
  const COleVariant& operator=(const COleVariant& varSrc);
  const COleVariant& operator=(COleVariant&& varSrc) noexcept;
  const COleVariant& operator=(LPCSTR lpszSrc);
  const COleVariant& operator=(const CString& strSrc);
  const COleVariant& operator=(BYTE nSrc);
  const COleVariant& operator=(short nSrc);
  const COleVariant& operator=(LONG lSrc);
  const COleVariant& operator=(float fltSrc);
  const COleVariant& operator=(double dblSrc);
  const COleVariant& operator=(const COleDateTime& dateSrc);

  // Same type and same value: numbers by value, strings byte for byte.
  bool operator==(const VARIANT& varSrc) const;
  bool operator==(const COleVariant& varSrc) const { return *this == static_cast<const VARIANT&>(varSrc); }
  bool operator==(LPCVARIANT pSrc) const { return pSrc && *this == *pSrc; }
  bool operator!=(const VARIANT& varSrc) const { return !(*this == varSrc); }
};

#define VT_BSTRT 0xFFF  // constructor tag: a BSTR holding the GBK bytes unconverted

// Archive form: the 16-bit type, then the value: VT_BOOL, VT_I2 and VT_UI2 as 16 bits,
// VT_UI1 and VT_I1 as a byte, VT_I4, VT_UI4, VT_INT, VT_UINT and VT_ERROR as 32 bits, VT_CY
// as its 64 bits, VT_R4 as a float, VT_R8 and VT_DATE as a double, VT_BSTR as a string in the archive's CString form (GBK), VT_EMPTY and
// VT_NULL as nothing. Reading another type raises the archive exception badSchema;
// storing one raises the not-supported exception.
CArchive& operator<<(CArchive& ar, const COleVariant& varSrc);
CArchive& operator>>(CArchive& ar, COleVariant& varSrc);
