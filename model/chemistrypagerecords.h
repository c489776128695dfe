// The records of the chemistry objects' pages (the bond page and the small option pages of the
// electron formula, transfer arrow, chemical formula, element diagram, gauze, drying tube and
// gas-generating vessel), with the conversions between what the objects keep and what the
// pages show. The pages carry these records; the objects fill and read them through
// PropertyPageRecord (model/propertypagerecords.h).
#pragma once

#include "model/propertypagerecords.h"
#include "platform/core/cstring.h"

// ---- Chemical bond ----

// The bond page: its first length (the line width of most kinds), the rounded ends, the kind
// (0 to 17), the reversal, three further lengths and the colour (ARGB). Lengths in millimetres,
// or in line widths where the page's unit says so.
class CBondPageRecord {
 public:
  virtual ~CBondPageRecord() = default;
  double m_dValue1 = 0;
  int m_bRounded = 0;
  int m_nKind = -1;
  int m_bReversed = 0;
  double m_dValue2 = 0;
  double m_dValue3 = 0;
  double m_dValue4 = 0;
  DWORD m_crColor = 0xFF000000;
};

enum : int { BOND_KIND_COUNT = 18 };
// The largest length (millimetres, or line widths) the bond page takes; the bond keeps its
// lengths as unsigned hundredths, so a negative one is refused rather than wrapped.
constexpr double kBondMaxLength = 1000;

// The bond's one byte of kind and reversal: kind x 2 + reversed.
inline BYTE BondKindByte(int nKind, int bReversed) { return (BYTE)(nKind * 2 + (bReversed != 0 ? 1 : 0)); }
inline int BondKindOfByte(BYTE nByte) { return nByte / 2; }
inline int BondReversedOfByte(BYTE nByte) { return nByte & 1; }

// A bond length the object keeps in hundredths, as the page shows it, and back (the fraction of
// a hundredth cut off; a negative or overlong value, which the page refuses, gives 0 and the
// largest length).
inline double BondLengthToPage(DWORD nHundredths) { return nHundredths / 100.0; }
DWORD BondLengthFromPage(double dValue);

// ---- Electron formula ----

// The dots around an electron formula (indexes into the 13 dot patterns, -1 none) and whether
// it is connected to the formula below and above.
class CElectronFormulaPageRecord {
 public:
  virtual ~CElectronFormulaPageRecord() = default;
  int m_bConnectedBelow = 0;
  int m_bConnectedAbove = 0;
  int m_nBottomDots = -1;
  int m_nLeftDots = -1;
  int m_nRightDots = -1;
  int m_nTopDots = -1;
};

// The formula's connection byte: 1 for above plus 2 for below.
inline void ElectronConnectionsToPage(BYTE nConnections, CElectronFormulaPageRecord& page) {
  page.m_bConnectedAbove = (nConnections & 1) != 0;
  page.m_bConnectedBelow = (nConnections & 2) != 0;
}
inline BYTE ElectronConnectionsFromPage(const CElectronFormulaPageRecord& page) {
  return (BYTE)((page.m_bConnectedAbove != 0 ? 1 : 0) | (page.m_bConnectedBelow != 0 ? 2 : 0));
}

// ---- Electron-transfer arrow ----

// The arrow's direction (0 right, 1 left), where it stands (0 above, 1 below), which texts it
// carries (0 above, 1 below, 2 both, 3 none) and its height in percent of the line height.
class CTransferArrowPageRecord {
 public:
  virtual ~CTransferArrowPageRecord() = default;
  int m_nDirection = 0;
  int m_nPosition = 0;
  int m_nTexts = 0;
  int m_nHeight = 100;
};

// The direction the arrow's two points give: 1 (left) when the end lies left of the start.
inline int TransferArrowDirection(LONG nStartX, LONG nEndX) { return nEndX < nStartX ? 1 : 0; }
// Whether the arrow swaps its points to point as the page's direction says.
inline BOOL TransferArrowNeedsSwap(int nDirection, LONG nStartX, LONG nEndX) {
  return TransferArrowDirection(nStartX, nEndX) != (nDirection == 1 ? 1 : 0);
}
// Whether the arrow has a text area above and below for the page's texts choice.
inline BOOL TransferArrowHasTextAbove(int nTexts) { return nTexts == 0 || nTexts == 2; }
inline BOOL TransferArrowHasTextBelow(int nTexts) { return nTexts == 1 || nTexts == 2; }

// ---- Chemical formula ----

// The writing direction of a chemical formula (0 to 8, -1 none).
class CFormulaDirectionPageRecord {
 public:
  virtual ~CFormulaDirectionPageRecord() = default;
  int m_nDirection = -1;
};

// ---- Element electron diagram ----

enum : int { ELEMENT_MAX_SHELLS = 7 };

// The element's symbol and its three scripts, the number of shells (1 to 7), the electrons on
// the shells K to Q and whether the shells are set by hand (not handed to the object).
class CElementDefinePageRecord {
 public:
  virtual ~CElementDefinePageRecord() = default;
  CString m_strSymbol;
  CString m_strLowerLeft;
  CString m_strUpperLeft;
  CString m_strUpperRight;
  int m_nShells = 0;
  int m_arrOccupation[ELEMENT_MAX_SHELLS] = {};
  int m_bCustom = 1;
};

// The element's shell count byte (at most 7) and its 16-bit occupations, from the page.
inline BYTE ElementShellCountFromPage(int nShells) {
  return (BYTE)(nShells < 0 ? 0 : nShells > ELEMENT_MAX_SHELLS ? ELEMENT_MAX_SHELLS : nShells);
}
inline short ElementOccupationFromPage(int nElectrons) {
  return (short)(nElectrons < -32768 ? -32768 : nElectrons > 32767 ? 32767 : nElectrons);
}

// ---- Apparatus with optional parts ----

// The asbestos gauze on an iron ring: its size in millimetres.
class CAsbestineNetPageRecord {
 public:
  virtual ~CAsbestineNetPageRecord() = default;
  double m_dSize = 0.6;
};
// The largest gauze size (millimetres) the page takes.
constexpr double kGauzeMaxSize = 1000;

// The drying tube: desiccant and stopper drawn (1) or not.
class CDryTubePageRecord {
 public:
  virtual ~CDryTubePageRecord() = default;
  int m_bDesiccant = 0;
  int m_bStopper = 0;
};

// The gas-generating vessel: solid grains, delivery tube and stopcock, bottom stopper.
class CElicitationPageRecord {
 public:
  virtual ~CElicitationPageRecord() = default;
  int m_bGrains = 0;
  int m_bDeliveryTube = 0;
  int m_bBottomStopper = 0;
};
