/*
 * Keeps an application's settings as registry values, with one key per section. The getters open
 * the section through OpenSectionKeyForReading and fall back to the default or FALSE, while the
 * setters go through GetSectionKey, which creates missing levels on the way. The setters count a
 * failing close as a failed write, because closing a changed handle is what writes the store. The
 * three name strings are the shared state: the registry key must be set before a setting can be
 * read or written.
 */
#include "platform/core/profile.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/registry.h"
#include "platform/core/strings_table.h"

namespace {
// The old string is freed before the new one is copied, so value must not point into the string
// the field holds.
void Replace(LPCSTR& field, LPCSTR value) {
  free(const_cast<char*>(field));
  field = value ? strdup(value) : nullptr;
}

// The section key of a profile opened for reading, or nullptr when it (or the application
// key) does not exist: reading a setting never creates keys, so it never writes the store.
HKEY OpenSectionForReading(LPCSTR pszRegistryKey, LPCSTR pszProfile, LPCSTR pszSection) {
  // A null registry key means that none was set; an empty one is valid and only drops its level
  // from the path.
  if (!pszRegistryKey || !pszProfile || !*pszProfile || !pszSection) return nullptr;
  std::string path = "software\\";
  // With key "K", profile "P" and section "S" the path is software\K\P\S; with an empty key it is
  // software\P\S, the same place GetAppRegistryKey creates.
  if (*pszRegistryKey) path = path + pszRegistryKey + "\\";
  path = path + pszProfile + "\\" + pszSection;
  HKEY h = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &h) != ERROR_SUCCESS) return nullptr;
  return h;
}
}  // namespace

HKEY CWinAppProfile::OpenSectionKeyForReading(LPCSTR lpszSection) const {
  // The application name stands in for an unset profile name, as in GetAppRegistryKey, so reads
  // and writes reach the same key.
  return OpenSectionForReading(m_pszRegistryKey, m_pszProfileName ? m_pszProfileName : m_pszAppName, lpszSection);
}

CWinAppProfile::CWinAppProfile(LPCSTR lpszAppName) { Replace(m_pszAppName, lpszAppName); }

CWinAppProfile::~CWinAppProfile() {
  Replace(m_pszAppName, nullptr);
  Replace(m_pszRegistryKey, nullptr);
  Replace(m_pszProfileName, nullptr);
}

void CWinAppProfile::SetRegistryKey(LPCSTR lpszRegistryKey) {
  // Null is stored as an empty string, because a null field would mean that there is no profile.
  Replace(m_pszRegistryKey, lpszRegistryKey ? lpszRegistryKey : "");
  Replace(m_pszProfileName, m_pszAppName);
}

void CWinAppProfile::SetRegistryKey(UINT nIDRegistryKey) {
  LPCSTR text = AfxLookupString(nIDRegistryKey);
  SetRegistryKey(text ? text : "");
}

HKEY CWinAppProfile::GetAppRegistryKey() {
  if (!m_pszRegistryKey) return nullptr;
  LPCSTR profile = m_pszProfileName ? m_pszProfileName : m_pszAppName;
  if (!profile || !*profile) return nullptr;
  HKEY hSoftware = nullptr, hCompany = nullptr, hApp = nullptr;
  // A new store has no "software" key yet, so a failed open is followed by a create.
  if (RegOpenKeyExA(HKEY_CURRENT_USER, "software", 0, KEY_WRITE | KEY_READ, &hSoftware) != ERROR_SUCCESS &&
      RegCreateKeyExA(HKEY_CURRENT_USER, "software", 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                      nullptr, &hSoftware, nullptr) != ERROR_SUCCESS)
    return nullptr;
  HKEY hParent = hSoftware;
  if (*m_pszRegistryKey) {
    if (RegCreateKeyExA(hSoftware, m_pszRegistryKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ,
                        nullptr, &hCompany, nullptr) != ERROR_SUCCESS) {
      RegCloseKey(hSoftware);
      return nullptr;
    }
    hParent = hCompany;
  }
  RegCreateKeyExA(hParent, profile, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &hApp,
                  nullptr);
  // If hApp's key was just created, its handle still carries a change, so closing the outer
  // handles writes nothing yet.
  if (hCompany) RegCloseKey(hCompany);
  RegCloseKey(hSoftware);
  return hApp;
}

HKEY CWinAppProfile::GetSectionKey(LPCSTR lpszSection) {
  if (!lpszSection) return nullptr;
  HKEY hApp = GetAppRegistryKey();
  if (!hApp) return nullptr;
  HKEY hSection = nullptr;
  RegCreateKeyExA(hApp, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE | KEY_READ, nullptr, &hSection,
                  nullptr);
  // A new section's handle carries the pending change in turn, so a first setting, with all its
  // new levels, costs one store write when the caller closes the section.
  RegCloseKey(hApp);
  return hSection;
}

UINT CWinAppProfile::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
  if (!lpszEntry) return (UINT)nDefault;
  HKEY h = OpenSectionKeyForReading(lpszSection);
  if (!h) return (UINT)nDefault;
  DWORD value = 0, type = 0, cb = sizeof value;
  LSTATUS st = RegQueryValueExA(h, lpszEntry, nullptr, &type, (LPBYTE)&value, &cb);
  RegCloseKey(h);
  // A value longer than 4 bytes already fails the query with ERROR_MORE_DATA; a shorter one is
  // caught by the size test.
  if (st == ERROR_SUCCESS && type == REG_DWORD && cb == sizeof value) return (UINT)value;
  return (UINT)nDefault;
}

CString CWinAppProfile::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
  CString result(lpszDefault);
  if (!lpszEntry) return result;
  HKEY h = OpenSectionKeyForReading(lpszSection);
  if (!h) return result;
  DWORD type = 0, cb = 0;
  if (RegQueryValueExA(h, lpszEntry, nullptr, &type, nullptr, &cb) == ERROR_SUCCESS &&
      (type == REG_SZ || type == REG_EXPAND_SZ)) {
    std::string data(cb, '\0');
    if (RegQueryValueExA(h, lpszEntry, nullptr, &type, (LPBYTE)data.data(), &cb) == ERROR_SUCCESS) {
      // WriteProfileString stores "abc" as 4 bytes with its zero; this cuts it to 3, and also
      // copes with data that has no zero.
      data.resize(strnlen(data.data(), cb));
      result = CString(data);
    }
  }
  RegCloseKey(h);
  return result;
}

BOOL CWinAppProfile::GetProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
  if (!ppData || !pBytes) return FALSE;
  *ppData = nullptr;
  *pBytes = 0;
  if (!lpszEntry) return FALSE;
  HKEY h = OpenSectionKeyForReading(lpszSection);
  if (!h) return FALSE;
  DWORD type = 0, cb = 0;
  BOOL ok = FALSE;
  if (RegQueryValueExA(h, lpszEntry, nullptr, &type, nullptr, &cb) == ERROR_SUCCESS) {
    // At least one byte is allocated, so an empty value still gives a buffer to free, with TRUE
    // and a count of 0.
    LPBYTE data = new BYTE[cb ? cb : 1];
    if (RegQueryValueExA(h, lpszEntry, nullptr, &type, data, &cb) == ERROR_SUCCESS) {
      *ppData = data;
      *pBytes = cb;
      ok = TRUE;
    } else {
      delete[] data;
    }
  }
  RegCloseKey(h);
  return ok;
}

BOOL CWinAppProfile::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
  if (!lpszEntry) return FALSE;
  HKEY h = GetSectionKey(lpszSection);
  if (!h) return FALSE;
  DWORD v = (DWORD)nValue;
  // Least significant byte first: 0x12345678 is stored as 78 56 34 12.
  BYTE bytes[4] = {(BYTE)v, (BYTE)(v >> 8), (BYTE)(v >> 16), (BYTE)(v >> 24)};
  LSTATUS st = RegSetValueExA(h, lpszEntry, 0, REG_DWORD, bytes, sizeof bytes);
  LSTATUS cs = RegCloseKey(h);
  return st == ERROR_SUCCESS && cs == ERROR_SUCCESS;
}

BOOL CWinAppProfile::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
  // This must precede the deletion below: a null sub-key names the application key itself, and
  // SHDeleteKeyA would remove all its sections.
  if (!lpszSection) return FALSE;
  if (!lpszEntry) {
    HKEY hApp = GetAppRegistryKey();
    if (!hApp) return FALSE;
    // The deletion is written to the store at once; a section that does not exist gives FALSE.
    LSTATUS st = SHDeleteKeyA(hApp, lpszSection);
    RegCloseKey(hApp);
    return st == ERROR_SUCCESS;
  }
  HKEY h = GetSectionKey(lpszSection);
  if (!h) return FALSE;
  LSTATUS st;
  if (!lpszValue)
    st = RegDeleteValueA(h, lpszEntry);
  else
    st = RegSetValueExA(h, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, (DWORD)strlen(lpszValue) + 1);
  LSTATUS cs = RegCloseKey(h);
  return st == ERROR_SUCCESS && cs == ERROR_SUCCESS;
}

BOOL CWinAppProfile::WriteProfileBinary(LPCSTR lpszSection, LPCSTR lpszEntry, LPBYTE pData, UINT nBytes) {
  if (!lpszEntry) return FALSE;
  HKEY h = GetSectionKey(lpszSection);
  if (!h) return FALSE;
  LSTATUS st = RegSetValueExA(h, lpszEntry, 0, REG_BINARY, pData, nBytes);
  LSTATUS cs = RegCloseKey(h);
  return st == ERROR_SUCCESS && cs == ERROR_SUCCESS;
}
