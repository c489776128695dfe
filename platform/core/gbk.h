// Conversions between the system's GBK text (code page 936) and Unicode (UTF-16, UTF-8).
//
// Decoding uses the GB18030 two-byte table, a superset of GBK, so every GBK pair converts,
// including the ones some GBK tables lack (the pinyin letters such as A8BF "ǹ"). A single
// byte 0x80 decodes to the euro sign, as on the original platform. Bytes that are no valid
// character (a lead byte without a valid trail byte, 0xFF) decode to U+FFFD; the byte after a
// lone lead byte is decoded on its own, so an ASCII character there is never swallowed.
//
// Encoding produces GBK only: every character is one byte (ASCII) or two bytes, never a
// four-byte GB18030 sequence, because the system treats every lead byte as the start of a
// two-byte character. A character that GBK cannot hold (an emoji, a rare CJK Extension B
// character, a lone surrogate) becomes the replacement character "?" (0x3F).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// Code pages. The ANSI and OEM code pages of this system are both 936 (GBK).
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_GBK 936
#define CP_UTF7 65000
#define CP_UTF8 65001

// MultiByteToWideChar flags.
#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008
// WideCharToMultiByte flags.
#define WC_DEFAULTCHAR 0x00000040
#define WC_ERR_INVALID_CHARS 0x00000080
#define WC_COMPOSITECHECK 0x00000200
#define WC_NO_BEST_FIT_CHARS 0x00000400

#define ERROR_NO_UNICODE_TRANSLATION 1113L

// The character written for a character that GBK cannot hold.
constexpr char kGbkReplacementChar = '?';

std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view utf16);
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
inline std::string Utf8ToGbk(std::u8string_view utf8) {
  return Utf8ToGbk(std::string_view(reinterpret_cast<const char*>(utf8.data()), utf8.size()));
}
// The characters of a text that GBK cannot hold, each once, in the order they first come: the
// conversions above write "?" for each of them. A lone surrogate counts as the character of
// its code unit; an ill-formed UTF-8 byte as U+FFFD.
std::u32string CharactersGbkLacks(std::u16string_view utf16);
std::u32string CharactersGbkLacks(std::string_view utf8);
inline std::string GbkToUtf8(LPCSTR gbk) { return GbkToUtf8(std::string_view(gbk ? gbk : "")); }
inline std::u16string GbkToUtf16(LPCSTR gbk) { return GbkToUtf16(std::string_view(gbk ? gbk : "")); }
inline std::string Utf8ToGbk(LPCSTR utf8) { return Utf8ToGbk(std::string_view(utf8 ? utf8 : "")); }
inline std::string GbkToUtf8(const CString& gbk) { return GbkToUtf8(std::string_view(gbk.str())); }
inline std::u16string GbkToUtf16(const CString& gbk) { return GbkToUtf16(std::string_view(gbk.str())); }
// The character of a GBK two-byte pair (lead 0x81-0xFE, trail 0x40-0xFE but 0x7F); 0 when the
// pair is no character.
char32_t GbkPairCharacter(unsigned char lead, unsigned char trail);
// The conversions asked of the C library's converter to build the code tables, which are built
// once, at the first text converted.
int GbkTableConverterCalls();
// Copies as much of a GBK string as fits, with its terminating null, into a buffer of cch
// (at least 1) chars without splitting a two-byte character; returns the chars copied.
size_t CopyGbkFitting(std::string_view gbk, LPSTR dest, size_t cch);

// (GetACP and GetOEMCP, both 936, are declared with the locale functions.)

// Besides GBK and UTF-8, MultiByteToWideChar decodes the code pages that files of other
// systems declare (437, 874, 932, 949, 950 and 1250 to 1258); WideCharToMultiByte encodes
// GBK and UTF-8 only.
// cbMultiByte -1: the text runs to its NUL, which is converted and counted too.
// cchWideChar 0: only the needed size is returned. A result that does not fit gives 0 with
// ERROR_INSUFFICIENT_BUFFER; bad arguments or an unknown code page give 0 with
// ERROR_INVALID_PARAMETER; with MB_ERR_INVALID_CHARS an invalid input byte gives 0 with
// ERROR_NO_UNICODE_TRANSLATION (otherwise it becomes U+FFFD).
int MultiByteToWideChar(UINT codePage, DWORD dwFlags, LPCSTR lpMultiByteStr, int cbMultiByte,
                        LPWSTR lpWideCharStr, int cchWideChar);
// cchWideChar -1: the text runs to its NUL, which is converted and counted too.
// cbMultiByte 0: only the needed size is returned. For GBK, lpDefaultChar (its first byte)
// replaces "?" for characters GBK cannot hold and *lpUsedDefaultChar tells whether that
// happened; for UTF-8 both must be NULL.
int WideCharToMultiByte(UINT codePage, DWORD dwFlags, LPCWSTR lpWideCharStr, int cchWideChar,
                        LPSTR lpMultiByteStr, int cbMultiByte, LPCSTR lpDefaultChar,
                        LPBOOL lpUsedDefaultChar);
