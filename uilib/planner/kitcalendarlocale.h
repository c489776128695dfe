// CKitCalendarLocale: a scope in which the C run-time locale is the user's Windows language and
// country ("<English language name>_<English country name>"), so that the day and month names
// the calendar formats ("%a", "%B", "%B %Y") follow the user's locale; the previous run-time
// locale comes back when the scope ends.
#pragma once

#include <string>

#include "platform/core/cstring.h"

class CKitCalendarLocale {
 public:
  CKitCalendarLocale();
  ~CKitCalendarLocale();
  CKitCalendarLocale(const CKitCalendarLocale&) = delete;
  CKitCalendarLocale& operator=(const CKitCalendarLocale&) = delete;

 private:
  std::string m_saved;
};

// The first character of a text: one byte, or both bytes of a double-byte (GBK) character;
// empty for an empty text.
CString KitCalendarFirstCharacter(const CString& text);
