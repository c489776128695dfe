// The application profile of the class library's application object: settings kept in the
// registry under HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section>.
// The framework's application class derives from CWinAppProfile.
//
// Without a registry key (SetRegistryKey never called) there is no profile: reads give their
// defaults and writes fail. The system's programs either set a key (the editor) or keep no
// profile at all (the player).
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

class CWinAppProfile {
 public:
  // The application name; nullptr leaves it unset (the framework may fill it in later).
  explicit CWinAppProfile(LPCSTR lpszAppName = nullptr);
  virtual ~CWinAppProfile();
  CWinAppProfile(const CWinAppProfile&) = delete;
  CWinAppProfile& operator=(const CWinAppProfile&) = delete;

  // Sets the registry key (normally the company name) and makes the profile name the
  // application name. The second form takes the key from the string table.
  void SetRegistryKey(LPCSTR lpszRegistryKey);
  void SetRegistryKey(UINT nIDRegistryKey);

  // HKEY_CURRENT_USER\Software\<registry key>\<profile name>, created when missing; nullptr
  // without a registry key. The caller closes it.
  HKEY GetAppRegistryKey();
  // The section's key below the application key, created when missing; the caller closes it.
  HKEY GetSectionKey(LPCSTR lpszSection);
  // The section's key opened for reading only; nullptr when it does not exist (nothing is
  // created, so reading settings never writes the store). The caller closes it.
  HKEY OpenSectionKeyForReading(LPCSTR lpszSection) const;

  // The stored REG_DWORD, or nDefault when it is missing or of another type or size.
  UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
  // The stored text (up to its first zero byte), or lpszDefault (empty for nullptr).
  CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
  // The stored bytes in a new buffer the caller frees with delete[]; FALSE with *ppData
  // nullptr and *pBytes 0 when the value is missing.
  BOOL GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);

  BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
  // A nullptr entry deletes the whole section (with any keys below it); a nullptr value
  // deletes the entry.
  BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
  BOOL WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes);

  // Owned by the object (allocated with malloc/strdup, freed with free); the framework may
  // replace them with strings allocated the same way.
  LPCSTR m_pszAppName = nullptr;
  LPCSTR m_pszRegistryKey = nullptr;
  LPCSTR m_pszProfileName = nullptr;
};
