// Basic types of the platform layer with the widths the system's code and files expect
// (the code was written for 32-bit Windows): WORD is 16 bits, DWORD and LONG are 32 bits,
// whatever the host's `long` is. Pointer-sized values (WPARAM, LPARAM, *_PTR) follow the host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

typedef uint8_t BYTE;
typedef uint16_t WORD;
typedef uint32_t DWORD;
typedef uint64_t DWORD64;
typedef uint64_t ULONGLONG;
typedef int64_t LONGLONG;
typedef int32_t LONG;
typedef uint32_t ULONG;
typedef int16_t SHORT;
typedef uint16_t USHORT;
typedef int INT;
typedef unsigned int UINT;
// An int, not a bool: a nonzero value other than TRUE still counts as true, so test it against
// zero rather than comparing it with TRUE.
typedef int BOOL;
typedef unsigned char BOOLEAN;
typedef char CHAR;
typedef unsigned char UCHAR;
// Text is single-byte char throughout, which is why _T and TEXT below leave their literal
// unchanged.
typedef char TCHAR;
typedef char16_t WCHAR;  // UTF-16 code unit, as on the original platform
typedef float FLOAT;
typedef double DOUBLE;
typedef void VOID;

typedef intptr_t INT_PTR;
typedef uintptr_t UINT_PTR;
typedef intptr_t LONG_PTR;
typedef uintptr_t ULONG_PTR;
typedef uintptr_t DWORD_PTR;
typedef ULONG_PTR SIZE_T;

typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;
typedef DWORD COLORREF;
// Signed on purpose: the failure codes have the top bit set, so they are negative and SUCCEEDED
// and FAILED need only look at the sign.
typedef LONG HRESULT;
typedef WORD ATOM;
typedef DWORD LCID;
typedef WORD LANGID;

typedef BYTE* PBYTE;
typedef BYTE* LPBYTE;
typedef WORD* LPWORD;
typedef DWORD* LPDWORD;
typedef DWORD* PDWORD;
typedef LONG* LPLONG;
typedef UINT* PUINT;
typedef UINT* LPUINT;
typedef INT* LPINT;
typedef BOOL* LPBOOL;
typedef void* LPVOID;
typedef const void* LPCVOID;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef char* LPTSTR;
typedef const char* LPCTSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef COLORREF* LPCOLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#ifndef NULL
#define NULL nullptr
#endif
#define MAX_PATH 260
#define _MAX_PATH 260
#define _MAX_DRIVE 3
#define _MAX_DIR 256
#define _MAX_FNAME 256
#define _MAX_EXT 256
#define INFINITE 0xFFFFFFFFu

// Handles are distinct opaque pointer types so that mixing them is a compile error.
typedef void* HANDLE;
typedef HANDLE* LPHANDLE;
// Each use declares its own struct tag, and the handle is a pointer to it. An HWND therefore does
// not convert to an HDC, yet either still converts implicitly to the untyped HANDLE; going back
// from HANDLE needs a cast.
#define DECLARE_HANDLE(name) \
  struct name##__ {          \
    int unused;              \
  };                         \
  typedef struct name##__* name
DECLARE_HANDLE(HWND);
DECLARE_HANDLE(HINSTANCE);
DECLARE_HANDLE(HKEY);
DECLARE_HANDLE(HDC);
DECLARE_HANDLE(HMENU);
DECLARE_HANDLE(HICON);
DECLARE_HANDLE(HFONT);
DECLARE_HANDLE(HPEN);
DECLARE_HANDLE(HBRUSH);
DECLARE_HANDLE(HBITMAP);
DECLARE_HANDLE(HRGN);
DECLARE_HANDLE(HPALETTE);
DECLARE_HANDLE(HACCEL);
DECLARE_HANDLE(HMONITOR);
DECLARE_HANDLE(HENHMETAFILE);
DECLARE_HANDLE(HMETAFILE);
DECLARE_HANDLE(HHOOK);
DECLARE_HANDLE(HRSRC);
DECLARE_HANDLE(HIMAGELIST);
DECLARE_HANDLE(HTHEME);
DECLARE_HANDLE(HDROP);
DECLARE_HANDLE(HGLRC);
// A plain alias, so cursors and icons can be passed for each other without a cast, and overloads
// cannot tell them apart.
typedef HICON HCURSOR;
typedef HINSTANCE HMODULE;
typedef HANDLE HGLOBAL;
typedef HANDLE HLOCAL;
// Untyped, so that a pen, brush, font or bitmap handle can be passed without a cast; the compiler
// does not check which kind it is.
typedef HANDLE HGDIOBJ;
typedef HANDLE HDWP;
typedef HKEY* PHKEY;

// All bits set, not null, so a null test does not catch it. The cast through LONG_PTR widens -1 to
// pointer size first.
#define INVALID_HANDLE_VALUE ((HANDLE)(LONG_PTR)-1)
#define CALLBACK
#define WINAPI
#define APIENTRY
#define PASCAL
#define FAR
#define NEAR
#define CONST const
#define IN
#define OUT
#define OPTIONAL
#define AFXAPI
#define AFX_CDECL
#define AFX_STATIC static
#define AFX_INLINE inline

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef INT_PTR(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT_PTR, DWORD);
typedef LRESULT(CALLBACK* HOOKPROC)(int, WPARAM, LPARAM);
typedef INT_PTR(WINAPI* FARPROC)();

// ---- Packing helpers -------------------------------------------------------------------
#define MAKEWORD(a, b) ((WORD)(((BYTE)((DWORD_PTR)(a) & 0xff)) | ((WORD)((BYTE)((DWORD_PTR)(b) & 0xff))) << 8))
// The low 16 bits of a go below those of b: MAKELONG(0x1234, 0x5678) is 0x56781234. The high half
// is widened to DWORD before the shift, so its top bit is not shifted into the sign of an int.
#define MAKELONG(a, b) ((LONG)(((WORD)((DWORD_PTR)(a) & 0xffff)) | ((DWORD)((WORD)((DWORD_PTR)(b) & 0xffff))) << 16))
#define LOWORD(l) ((WORD)((DWORD_PTR)(l) & 0xffff))
#define HIWORD(l) ((WORD)(((DWORD_PTR)(l) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)((DWORD_PTR)(w) & 0xff))
#define HIBYTE(w) ((BYTE)(((DWORD_PTR)(w) >> 8) & 0xff))
// The step through DWORD stops sign extension where WPARAM has 64 bits: with a high word of 0x8000
// MAKELONG is negative, but the upper 32 bits here stay zero.
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))
// Signed coordinates packed in an LPARAM (mouse messages).
#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
// The cast to short restores the sign: a high word of 0xFFFE is -2, as happens for points above
// the origin. Plain HIWORD would give 65534.
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
// Carries a 16-bit number in a pointer argument. The result points at no memory, so test with
// IS_INTRESOURCE before reading it as a string.
#define MAKEINTRESOURCE(i) ((LPSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCEA(i) MAKEINTRESOURCE(i)
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)

// Red is the lowest byte: RGB(1, 2, 3) is 0x00030201. The BYTE casts drop higher bits, so 256
// becomes 0 instead of spilling into the next colour.
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r) | ((WORD)((BYTE)(g)) << 8)) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(rgb) (LOBYTE(rgb))
#define GetGValue(rgb) (LOBYTE(((WORD)(rgb)) >> 8))
// LOBYTE masks off the top byte, so the flag that PALETTERGB puts there does not disturb the blue
// value.
#define GetBValue(rgb) (LOBYTE((rgb) >> 16))
#define PALETTERGB(r, g, b) (0x02000000 | RGB(r, g, b))
// Same value as CLR_INVALID, so the two cannot be told apart. RGB cannot produce it, since RGB
// leaves the top byte zero.
#define CLR_NONE 0xFFFFFFFFu
#define CLR_INVALID 0xFFFFFFFFu
#define CLR_DEFAULT 0xFF000000u

#ifndef max
// By value: the result must never refer to a parameter.
template <class A, class B>
constexpr auto max(A a, B b) -> std::common_type_t<A, B> { return a > b ? a : b; }
// Mixed arguments are compared and returned in their common type: min(2, 2.5) is the double 2.0,
// and min(-1, 1u) is 1u because -1 turns into a large unsigned value.
template <class A, class B>
constexpr auto min(A a, B b) -> std::common_type_t<A, B> { return a < b ? a : b; }
#endif

// Only for true arrays; an array parameter is a pointer, and its size says nothing about the
// number of elements.
#define _countof(a) (sizeof(a) / sizeof((a)[0]))
#define UNUSED_ALWAYS(x) (void)(x)
#define UNREFERENCED_PARAMETER(x) (void)(x)
// The argument is dropped without being evaluated. An expression with a side effect belongs in
// VERIFY, which still runs it.
#define ASSERT(f) ((void)0)
#define VERIFY(f) ((void)(f))
#define ASSERT_VALID(p) ((void)0)
// Unlike ASSERT this check stays active and throws. The do-while makes it one statement, so it can
// stand before an else; AfxThrowInvalidArgException must be declared where the macro is used.
#define ENSURE(c) \
  do {            \
    if (!(c)) AfxThrowInvalidArgException(); \
  } while (0)
#define ENSURE_ARG(c) ENSURE(c)
#define TRACE(...) ((void)0)
#define TRACE0(s) ((void)0)
#define _T(x) x
#define _TEXT(x) x
#define TEXT(x) x

// ---- Result codes ------------------------------------------------------------------------
#define S_OK ((HRESULT)0)
// A success code: SUCCEEDED(S_FALSE) is true, while a comparison with S_OK is not.
#define S_FALSE ((HRESULT)1)
#define E_NOTIMPL ((HRESULT)0x80004001L)
#define E_NOINTERFACE ((HRESULT)0x80004002L)
#define E_POINTER ((HRESULT)0x80004003L)
#define E_ABORT ((HRESULT)0x80004004L)
#define E_FAIL ((HRESULT)0x80004005L)
#define E_UNEXPECTED ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED ((HRESULT)0x80070005L)
#define E_OUTOFMEMORY ((HRESULT)0x8007000EL)
// The low 16 bits hold a Win32 code: 0x57 is 87, ERROR_INVALID_PARAMETER. Bare Win32 codes are
// positive, so SUCCEEDED would accept them as success.
#define E_INVALIDARG ((HRESULT)0x80070057L)
#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr) (((HRESULT)(hr)) < 0)

// Win32 error codes (GetLastError).
#define ERROR_SUCCESS 0L
#define NO_ERROR 0L
#define ERROR_INVALID_FUNCTION 1L
#define ERROR_FILE_NOT_FOUND 2L
#define ERROR_PATH_NOT_FOUND 3L
#define ERROR_TOO_MANY_OPEN_FILES 4L
#define ERROR_ACCESS_DENIED 5L
#define ERROR_INVALID_HANDLE 6L
#define ERROR_NOT_ENOUGH_MEMORY 8L
#define ERROR_INVALID_DATA 13L
#define ERROR_OUTOFMEMORY 14L
#define ERROR_INVALID_DRIVE 15L
#define ERROR_CURRENT_DIRECTORY 16L
#define ERROR_NO_MORE_FILES 18L
#define ERROR_WRITE_PROTECT 19L
#define ERROR_SEEK 25L
#define ERROR_WRITE_FAULT 29L
#define ERROR_READ_FAULT 30L
#define ERROR_SHARING_VIOLATION 32L
#define ERROR_LOCK_VIOLATION 33L
#define ERROR_HANDLE_EOF 38L
#define ERROR_HANDLE_DISK_FULL 39L
#define ERROR_NOT_SUPPORTED 50L
#define ERROR_FILE_EXISTS 80L
#define ERROR_INVALID_PARAMETER 87L
#define ERROR_DISK_FULL 112L
#define ERROR_INSUFFICIENT_BUFFER 122L
#define ERROR_INVALID_NAME 123L
#define ERROR_MOD_NOT_FOUND 126L
#define ERROR_PROC_NOT_FOUND 127L
#define ERROR_DIR_NOT_EMPTY 145L
#define ERROR_BAD_PATHNAME 161L
#define ERROR_ALREADY_EXISTS 183L
#define ERROR_MORE_DATA 234L
#define ERROR_NO_MORE_ITEMS 259L
#define ERROR_BADDB 1009L
#define ERROR_BADKEY 1010L
#define ERROR_CANTOPEN 1011L
#define ERROR_CANTREAD 1012L
#define ERROR_CANTWRITE 1013L
#define ERROR_KEY_DELETED 1018L

// The value belongs to the calling thread, and a later call may replace it, so read it right after
// the failure.
DWORD GetLastError();
void SetLastError(DWORD dwErrCode);

// ---- Geometry records --------------------------------------------------------------------
struct tagRECT {
  LONG left;
  LONG top;
  // A rectangle whose right is not greater than its left, or whose bottom is not greater than its
  // top, counts as empty (IsRectEmpty).
  LONG right;
  LONG bottom;
};
typedef tagRECT RECT;
typedef RECT* LPRECT;
typedef const RECT* LPCRECT;
typedef RECT RECTL;

struct tagPOINT {
  LONG x;
  LONG y;
};
typedef tagPOINT POINT;
typedef POINT* LPPOINT;
typedef POINT POINTL;

struct tagSIZE {
  LONG cx;
  LONG cy;
};
typedef tagSIZE SIZE;
typedef SIZE* LPSIZE;
typedef SIZE SIZEL;

struct tagPOINTS {
  SHORT x;
  SHORT y;
};
typedef tagPOINTS POINTS;

// 60 bytes exactly: documents and the UI library's registry blobs store it byte for byte.
#define LF_FACESIZE 32
#define LF_FULLFACESIZE 64
// Five LONGs, eight BYTEs and the 32-byte name make 20 + 8 + 32 = 60 with no padding. Reordering
// or resizing a field changes the stored form.
struct tagLOGFONTA {
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
typedef tagLOGFONTA LOGFONTA;
typedef LOGFONTA LOGFONT;
typedef LOGFONTA* LPLOGFONTA;
typedef LOGFONTA* LPLOGFONT;
static_assert(sizeof(LOGFONTA) == 60, "LOGFONTA is stored byte for byte");
static_assert(sizeof(RECT) == 16, "RECT is stored byte for byte");

struct tagSYSTEMTIME {
  WORD wYear;
  WORD wMonth;
  // Stands between month and day, so a brace initializer must give it a place: year, month,
  // weekday, day.
  WORD wDayOfWeek;
  WORD wDay;
  WORD wHour;
  WORD wMinute;
  WORD wSecond;
  WORD wMilliseconds;
};
typedef tagSYSTEMTIME SYSTEMTIME;
typedef SYSTEMTIME* LPSYSTEMTIME;
static_assert(sizeof(SYSTEMTIME) == 16, "SYSTEMTIME is stored byte for byte");

// One 64-bit count in two halves, (high << 32) | low. The struct is only aligned for DWORD, so
// combine the halves rather than casting its address to a ULONGLONG pointer.
struct tagFILETIME {
  DWORD dwLowDateTime;
  DWORD dwHighDateTime;
};
typedef tagFILETIME FILETIME;
typedef FILETIME* LPFILETIME;

// MulDiv: a * b / c computed in 64 bits and rounded half away from zero; -1 when c is 0
// or the result does not fit in 32 bits.
int MulDiv(int nNumber, int nNumerator, int nDenominator);
