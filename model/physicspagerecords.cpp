/*
 * Converts both ways between the compact bytes a circuit part or meter keeps and the fields of its
 * page record; on the way back, a choice out of range yields the value passed in.
 */
#include "model/physicspagerecords.h"

#include <cstring>

namespace {
// The symbols of the named meter kinds 0 to 4.
const char* const kMeterSymbols[METER_KIND_OTHER] = {"A", "mA", "uA", "V", "M"};
}  // namespace

void ElectricsSourceToPage(signed char nKind, CElectricsSourcePageRecord& page) {
  if (nKind > 0) {
    page.m_nPart = nKind - 1;
    page.m_nCells = 2;
  } else {
    page.m_nPart = SOURCE_PART_BATTERY;
    // A kind of -3 shows as 3 cells, and the way back negates it again.
    page.m_nCells = -nKind;
  }
}

signed char ElectricsSourceFromPage(const CElectricsSourcePageRecord& page, signed char nKind) {
  if (page.m_nPart == SOURCE_PART_BATTERY) {
    if (page.m_nCells < 0 || page.m_nCells > SOURCE_MAX_CELLS) return nKind;
    return (signed char)-page.m_nCells;
  }
  if (page.m_nPart < 0 || page.m_nPart > SOURCE_PART_BATTERY) return nKind;
  return (signed char)(page.m_nPart + 1);
}

void ElectricsMeterToPage(const char (&symbol)[METER_SYMBOL_BYTES], CElectricsMeterPageRecord& page) {
  // The extra zero byte ends a symbol such as mA that fills both bytes, so strcmp stops there.
  char sz[METER_SYMBOL_BYTES + 1] = {};
  std::memcpy(sz, symbol, METER_SYMBOL_BYTES);
  page.m_strSymbol.Empty();
  for (int i = 0; i < METER_KIND_OTHER; ++i)
    if (std::strcmp(sz, kMeterSymbols[i]) == 0) {
      page.m_nKind = i;
      return;
    }
  page.m_nKind = METER_KIND_OTHER;
  page.m_strSymbol = sz;
}

void ElectricsMeterFromPage(const CElectricsMeterPageRecord& page, char (&symbol)[METER_SYMBOL_BYTES]) {
  const char* psz = nullptr;
  if (page.m_nKind >= 0 && page.m_nKind < METER_KIND_OTHER)
    psz = kMeterSymbols[page.m_nKind];
  else if (page.m_nKind == METER_KIND_OTHER)
    psz = page.m_strSymbol;
  else
    return;
  // Clearing first leaves a zero after a one-byte symbol; a two-byte one is stored without a
  // terminator.
  std::memset(symbol, 0, METER_SYMBOL_BYTES);
  const size_t n = std::strlen(psz);
  std::memcpy(symbol, psz, n < (size_t)METER_SYMBOL_BYTES ? n : (size_t)METER_SYMBOL_BYTES);
}
