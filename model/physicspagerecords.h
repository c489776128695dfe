// The records of the physics objects' and the point-to-circle tangent's type pages (circuit
// part, meter, coil, charge mark, the test tube and U-tube of heat diagrams, which tangents to
// draw), with the conversions between what the objects keep and what the pages show. The
// pages carry these records; the objects fill and read them through PropertyPageRecord
// (model/propertypagerecords.h).
#pragma once

#include "model/propertypagerecords.h"
#include "platform/core/cstring.h"

// ---- Circuit part ----

// The kind of a circuit part: the part (0 to 11, 11 the battery) and, for a battery, the cell
// count (0 the battery pack, 1 to 10 cells).
class CElectricsSourcePageRecord {
 public:
  virtual ~CElectricsSourcePageRecord() = default;
  int m_nCells = -1;
  int m_nPart = -1;
};

enum : int { SOURCE_PART_BATTERY = 11, SOURCE_MAX_CELLS = 10 };

// The part's one signed kind byte: 1 to 11 for the parts 0 to 10, 0 or -n for a battery of n
// cells (0 the battery pack). A part other than the battery opens with 2 cells in the list.
void ElectricsSourceToPage(signed char nKind, CElectricsSourcePageRecord& page);
// Back: the battery gives -cells, any other part part + 1; a choice the page leaves empty
// keeps nKind.
signed char ElectricsSourceFromPage(const CElectricsSourcePageRecord& page, signed char nKind);

// ---- Meter ----

// The meter's kind (0 ammeter, 1 milliammeter, 2 microammeter, 3 voltmeter, 4 motor, 5 other)
// and, for other meters, the symbol text (at most 2 bytes).
class CElectricsMeterPageRecord {
 public:
  virtual ~CElectricsMeterPageRecord() = default;
  CString m_strSymbol;
  int m_nKind = -1;
};

enum : int { METER_KIND_OTHER = 5, METER_SYMBOL_BYTES = 2 };

// The meter keeps a 2-byte symbol ("A", "mA", "uA", "V", "M" for the five named kinds; bytes
// after a 0 byte are not part of it).
void ElectricsMeterToPage(const char (&symbol)[METER_SYMBOL_BYTES], CElectricsMeterPageRecord& page);
// Back: the named kinds store their symbol, "其它" the first two bytes of the text (an empty
// text stores no symbol); a kind the page leaves empty keeps the symbol.
void ElectricsMeterFromPage(const CElectricsMeterPageRecord& page, char (&symbol)[METER_SYMBOL_BYTES]);

// ---- Coil ----

// The number of turns (1 to 100) and the coil's style (0 to 4).
class CElectricsCoilPageRecord {
 public:
  virtual ~CElectricsCoilPageRecord() = default;
  int m_nTurns = 0;
  int m_nStyle = -1;
};

// ---- Charge mark ----

// The mark's kind: 0 positive, 1 negative, 2 current into the page.
class CElectricsElectronPageRecord {
 public:
  virtual ~CElectricsElectronPageRecord() = default;
  int m_nKind = -1;
};

// ---- Test tube and U-tube of heat diagrams ----

// The liquid's surface (0 flat, 1 convex, 2 concave) and its number of sections less one
// (0 to 2); the U-tube also the shapes of its two ends (0 flat, 1 round, 2 open).
class CCalorificsTubePageRecord {
 public:
  virtual ~CCalorificsTubePageRecord() = default;
  int m_nSurface = 0;
  int m_nSections = 0;
};

class CCalorificsUTubePageRecord : public CCalorificsTubePageRecord {
 public:
  int m_nLeftEnd = 0;
  int m_nRightEnd = 0;
};

// The point counts of the tubes: 6 (test tube) or 7 (U-tube) points and two more a section.
enum : int { TUBE_BASE_POINTS = 6, UTUBE_BASE_POINTS = 7, TUBE_MAX_SECTIONS = 2 };
inline int TubeSectionsOfPointCount(int nPoints, int nBasePoints) { return (nPoints - nBasePoints) / 2; }
// The point count for the page's sections; a choice the page leaves empty keeps nPoints.
inline int TubePointCountOfSections(int nSections, int nBasePoints, int nPoints) {
  if (nSections < 0 || nSections > TUBE_MAX_SECTIONS) return nPoints;
  return 2 * nSections + nBasePoints;
}

// ---- Tangents from a point to a circle ----

// Which tangents are drawn: 0 the first, 1 the second, 2 both.
class CCircleTangentPageRecord {
 public:
  virtual ~CCircleTangentPageRecord() = default;
  int m_nWhich = -1;
};

// The construction keeps 1 to 3 (page index + 1); a choice the page leaves empty keeps nValue.
inline int CircleTangentToPage(BYTE nValue) { return (int)nValue - 1; }
inline BYTE CircleTangentFromPage(int nWhich, BYTE nValue) {
  return nWhich >= 0 && nWhich <= 2 ? (BYTE)(nWhich + 1) : nValue;
}
