// The program's resources: the tables the resource compiler generates from the resource
// script, registered at start, and the lookup calls over them.
//
// There is one program image, so module handles are accepted and ignored. Resources are
// read-only data that live for the whole process: LoadResource gives a handle that is the
// data's address, LockResource returns it, FreeResource does nothing.
//
// Text encodings inside the data: RT_STRING blocks hold GBK byte strings (per string a 16-bit
// byte count, then the bytes, no terminator; LoadStringA returns GBK); RT_MENU and RT_DIALOG
// hold UTF-16 text as their standard templates lay it out; RT_DLGINIT items are GBK with a
// terminating NUL.
#pragma once

#include "platform/core/types.h"

// Standard resource types.
#define RT_CURSOR MAKEINTRESOURCE(1)
#define RT_BITMAP MAKEINTRESOURCE(2)
#define RT_ICON MAKEINTRESOURCE(3)
#define RT_MENU MAKEINTRESOURCE(4)
#define RT_DIALOG MAKEINTRESOURCE(5)
#define RT_STRING MAKEINTRESOURCE(6)
#define RT_FONTDIR MAKEINTRESOURCE(7)
#define RT_FONT MAKEINTRESOURCE(8)
#define RT_ACCELERATOR MAKEINTRESOURCE(9)
#define RT_RCDATA MAKEINTRESOURCE(10)
#define RT_MESSAGETABLE MAKEINTRESOURCE(11)
#define RT_GROUP_CURSOR MAKEINTRESOURCE(12)
#define RT_GROUP_ICON MAKEINTRESOURCE(14)
#define RT_VERSION MAKEINTRESOURCE(16)
#define RT_HTML MAKEINTRESOURCE(23)
#define RT_MANIFEST MAKEINTRESOURCE(24)
#define RT_DLGINIT MAKEINTRESOURCE(240)
#define RT_TOOLBAR MAKEINTRESOURCE(241)

#ifndef ERROR_RESOURCE_DATA_NOT_FOUND
#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#define ERROR_RESOURCE_LANG_NOT_FOUND 1815L
#endif

// One resource as the generated tables describe it. A type or name is either a 16-bit id
// (its string pointer null) or an upper-case name.
struct ResourceEntry {
  WORD wTypeId;
  LPCSTR pszType;
  WORD wNameId;
  LPCSTR pszName;
  const void* pData;
  DWORD cbData;
};

// Adds a table of resources. Tables registered later are searched first, so a test can lay
// its own resources over the program's. At most 16 tables; registering the same table again
// does nothing.
void AfxRegisterResources(const ResourceEntry* pEntries, size_t nCount);
void AfxUnregisterResources(const ResourceEntry* pEntries);
// The registered tables, oldest first: the first nMax of them go to the arrays (either may be
// null when nMax is 0). Answers how many are registered.
size_t AfxGetRegisteredResources(const ResourceEntry** ppEntries, size_t* pCounts, size_t nMax);

// lpName and lpType: MAKEINTRESOURCE ids, "#123" for id 123, or names (case ignored).
// Not found: nullptr with ERROR_RESOURCE_TYPE_NOT_FOUND or ERROR_RESOURCE_NAME_NOT_FOUND.
HRSRC FindResourceA(HMODULE hModule, LPCSTR lpName, LPCSTR lpType);
HRSRC FindResourceExA(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD wLanguage);
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
BOOL FreeResource(HGLOBAL hResData);
#define FindResource FindResourceA
#define FindResourceEx FindResourceExA

// Calls lpEnumFunc for every resource of type lpType (ids as MAKEINTRESOURCE, names as text),
// each (type, name) once, until it returns FALSE. FALSE with ERROR_RESOURCE_TYPE_NOT_FOUND
// when there is no resource of that type.
typedef BOOL(CALLBACK* ENUMRESNAMEPROCA)(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR lParam);
BOOL EnumResourceNamesA(HMODULE hModule, LPCSTR lpType, ENUMRESNAMEPROCA lpEnumFunc, LONG_PTR lParam);
#define EnumResourceNames EnumResourceNamesA

// Copies string uID (GBK) into lpBuffer, cut to cchBufferMax - 1 bytes without splitting a
// double-byte character, and NUL-terminates it; returns the bytes copied (0 when the string
// does not exist, with an empty buffer). cchBufferMax 0: *(LPCSTR*)lpBuffer receives the
// read-only text itself and the result is its length.
int LoadStringA(HINSTANCE hInstance, UINT uID, LPSTR lpBuffer, int cchBufferMax);
#define LoadString LoadStringA
