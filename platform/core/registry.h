// The registry: a tree of keys holding named, typed values, kept per user on disk.
//
// Three roots are available: HKEY_CLASSES_ROOT, HKEY_CURRENT_USER and HKEY_LOCAL_MACHINE.
// All three are stored for the current user in one file,
//   $XDG_CONFIG_HOME/taverix/registry.dat   (XDG_CONFIG_HOME defaults to ~/.config).
//
// Key and value names compare without regard to the case of ASCII letters (the bytes of a
// GBK double-byte character are never folded) and keep the case they were created with.
// Values are kept byte for byte as written, whatever their type: a REG_SZ written with its
// terminating zero reads back with it, a REG_SZ written from a 100-byte buffer reads back as
// 100 bytes. REG_EXPAND_SZ is not expanded.
//
// Durability: a change made through a key handle that the caller opened or created becomes
// durable when that handle is flushed (RegFlushKey), or closed (RegCloseKey) as the last open
// handle through which changes were made: the changes of nested handles (an application key
// and its section) are written once, together. A change made directly through one of the
// predefined root handles, and every key deletion, is written at once. Whatever is still
// pending is written when the program ends normally. Reading never writes: opening a key does
// not create it, closing a handle that changed nothing writes nothing, and setting a value to
// what it already holds is no change. The store file
// is replaced atomically (a temporary file is written and synced, then renamed over it), so a
// crash at any moment leaves either the old or the new store, never a mix.
//
// A store file that cannot be read back (bad header, bad checksum, truncated) is reported on
// stderr and renamed to "registry.dat.damaged-<date>-<time>"; the program then starts with an
// empty registry.
//
// Store file format (all integers little-endian):
//   8 bytes   "TVXREG" 0x01 '\n'
//   u32       number of roots (3), then each root as a key record, in the order
//             HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE
//   u32       CRC-32 (IEEE 802.3) of every byte before it
// key record:   u32 name length, name bytes, u32 value count, value records,
//               u32 sub-key count, key records (sub-keys nest at most 512 deep)
// value record: u32 name length, name bytes, u32 type, u32 data length, data bytes
//
// The store is shared by all threads of the process (calls are serialised by one lock). Two
// programs writing the registry at the same time do not merge their changes: the last one to
// write its store wins.
#pragma once

#include "platform/core/types.h"

typedef LONG LSTATUS;
typedef DWORD REGSAM;

#define HKEY_CLASSES_ROOT ((HKEY)(ULONG_PTR)0x80000000u)
#define HKEY_CURRENT_USER ((HKEY)(ULONG_PTR)0x80000001u)
#define HKEY_LOCAL_MACHINE ((HKEY)(ULONG_PTR)0x80000002u)

// Value types.
#define REG_NONE 0u
#define REG_SZ 1u
#define REG_EXPAND_SZ 2u
#define REG_BINARY 3u
#define REG_DWORD 4u
#define REG_DWORD_LITTLE_ENDIAN 4u
#define REG_DWORD_BIG_ENDIAN 5u
#define REG_LINK 6u
#define REG_MULTI_SZ 7u
#define REG_QWORD 11u

// Access rights. Reading values needs KEY_QUERY_VALUE, writing or deleting values
// KEY_SET_VALUE, enumerating sub-keys KEY_ENUMERATE_SUB_KEYS. Creating a sub-key is allowed
// through any handle (the start-up code creates the file-type key below a root it opened
// for reading); other bits are accepted and ignored.
#define KEY_QUERY_VALUE 0x0001u
#define KEY_SET_VALUE 0x0002u
#define KEY_CREATE_SUB_KEY 0x0004u
#define KEY_ENUMERATE_SUB_KEYS 0x0008u
#define KEY_NOTIFY 0x0010u
#define KEY_CREATE_LINK 0x0020u
#define KEY_WOW64_64KEY 0x0100u
#define KEY_WOW64_32KEY 0x0200u
#define KEY_READ 0x00020019u
#define KEY_WRITE 0x00020006u
#define KEY_EXECUTE KEY_READ
#define KEY_ALL_ACCESS 0x000F003Fu
#define MAXIMUM_ALLOWED 0x02000000u

// RegCreateKeyEx options and dispositions.
#define REG_OPTION_RESERVED 0x0000u
#define REG_OPTION_NON_VOLATILE 0x0000u
#define REG_OPTION_VOLATILE 0x0001u
#define REG_CREATED_NEW_KEY 0x0001u
#define REG_OPENED_EXISTING_KEY 0x0002u

LSTATUS RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult);
LSTATUS RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LSTATUS RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                        REGSAM samDesired, void* lpSecurityAttributes, PHKEY phkResult,
                        LPDWORD lpdwDisposition);
LSTATUS RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult);
LSTATUS RegCloseKey(HKEY hKey);
LSTATUS RegFlushKey(HKEY hKey);

// A null lpData with a non-null lpcbData asks for the size only. A buffer that is too small
// gives ERROR_MORE_DATA with the needed size in *lpcbData (the buffer is left alone).
LSTATUS RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData,
                         LPDWORD lpcbData);
LSTATUS RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType, const BYTE* lpData,
                       DWORD cbData);
// The default (unnamed) value of a sub-key, as text. RegSetValueA creates the sub-key when
// needed, takes dwType REG_SZ only and stores the text with its terminating zero (cbData is
// ignored). RegQueryValueA gives the empty string when the key has no default value.
LSTATUS RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData);
LSTATUS RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, LPLONG lpcbData);
LSTATUS RegDeleteValueA(HKEY hKey, LPCSTR lpValueName);

// Sub-keys enumerate in name order (case ignored); values in the order they were created.
LSTATUS RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                      LPSTR lpClass, LPDWORD lpcchClass, LPFILETIME lpftLastWriteTime);
LSTATUS RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName);
LSTATUS RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName, LPDWORD lpReserved,
                      LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData);
LSTATUS RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved, LPDWORD lpcSubKeys,
                         LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen, LPDWORD lpcValues,
                         LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen, LPDWORD lpcbSecurityDescriptor,
                         LPFILETIME lpftLastWriteTime);

// Deletes the sub-key together with everything below it (the start-up version check relies
// on this). An empty sub-key name deletes the key hKey refers to; a root cannot be deleted.
// Handles still open on a deleted key fail with ERROR_KEY_DELETED.
LSTATUS RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey);
LSTATUS SHDeleteKeyA(HKEY hKey, LPCSTR pszSubKey);

#define RegOpenKeyEx RegOpenKeyExA
#define RegOpenKey RegOpenKeyA
#define RegCreateKeyEx RegCreateKeyExA
#define RegCreateKey RegCreateKeyA
#define RegQueryValueEx RegQueryValueExA
#define RegSetValueEx RegSetValueExA
#define RegSetValue RegSetValueA
#define RegQueryValue RegQueryValueA
#define RegDeleteValue RegDeleteValueA
#define RegEnumKeyEx RegEnumKeyExA
#define RegEnumKey RegEnumKeyA
#define RegEnumValue RegEnumValueA
#define RegQueryInfoKey RegQueryInfoKeyA
#define RegDeleteKey RegDeleteKeyA
#define SHDeleteKey SHDeleteKeyA

// ---- Test support ----------------------------------------------------------------------
// Points the store at another folder (nullptr: back to the per-user folder) and loads it
// afresh, as a new program start would. Handles opened before become invalid.
void RegSetStoreFolderForTesting(LPCSTR pszFolder);
// Writes whatever is pending, then forgets the registry in memory and loads the store file
// again, as a new program start would. Handles opened before become invalid.
void RegReloadStoreForTesting();
// Forgets the registry in memory WITHOUT writing pending changes and loads the store file
// again: what a program that crashed would leave behind.
void RegDiscardAndReloadForTesting();
// The full path of the store file in use.
const char* RegGetStorePathForTesting();
// How many times the store file has been written since the program started.
long RegGetStoreWriteCountForTesting();
// Called after the temporary file has been written and synced and before it replaces the
// store file (nullptr: none). A test can end the process there to show that the old store
// survives a crash in the middle of a write.
void RegSetWriteHookForTesting(void (*pfnHook)(const char* pszTempPath));
