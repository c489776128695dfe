// CKitCalendarLocale: the user's locale for the calendar's names, and the first character of a
// name.
#include "uilib/planner/kitcalendarlocale.h"

#include <clocale>

#include "platform/core/locale.h"

CKitCalendarLocale::CKitCalendarLocale() {
  // A null locale only queries. The name is copied at once because the run-time owns the returned
  // string and the next call may overwrite it.
  if (const char* saved = _tsetlocale(LC_ALL, nullptr)) m_saved = saved;
  char language[64] = {}, country[64] = {};
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGLANGUAGE, language, sizeof language);
  ::GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SENGCOUNTRY, country, sizeof country);
  const std::string name = std::string(language) + "_" + country;
  // An unknown name makes this call fail and leave the locale unchanged, so the destructor then
  // restores what is already set.
  _tsetlocale(LC_ALL, name.c_str());
}

CKitCalendarLocale::~CKitCalendarLocale() {
  if (!m_saved.empty()) _tsetlocale(LC_ALL, m_saved.c_str());
}

CString KitCalendarFirstCharacter(const CString& text) {
  if (text.IsEmpty()) return CString();
  const int n = text.GetLength() >= 2 && IsDBCSLeadByte((BYTE)text[0]) ? 2 : 1;
  return text.Left(n);
}
