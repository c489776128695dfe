// Stand-ins of the objects that own the magnetic field, meter and formula-curve pages, until
// those objects exist: each keeps what its object keeps (bytes, hundredths, a parameter record)
// and exchanges it with its page through the page record's conversions, as its object will.
// Bytes() writes the kept fields little-endian, so that a test can tell whether an OK changed
// anything.
#pragma once

#include <functional>
#include <vector>

#include "editor/properties/propertygeometryanalytic.h"
#include "editor/properties/propertygeometryanalyticcurve.h"
#include "editor/properties/propertymagneticfield.h"
#include "editor/properties/propertymeter.h"
#include "model/drawobject.h"
#include "platform/core/msgbox.h"

namespace proptest {

// Little-endian field bytes.
class CFieldBytes {
 public:
  CFieldBytes& operator<<(BYTE b) {
    bytes.push_back(b);
    return *this;
  }
  CFieldBytes& operator<<(WORD w) { return *this << (BYTE)(w & 0xFF) << (BYTE)(w >> 8); }
  CFieldBytes& operator<<(LONG n) {
    for (int i = 0; i < 4; ++i) *this << (BYTE)(((DWORD)n >> (8 * i)) & 0xFF);
    return *this;
  }
  CFieldBytes& operator<<(float f) {
    DWORD d;
    std::memcpy(&d, &f, 4);
    return *this << (LONG)d;
  }
  std::vector<BYTE> bytes;
};

// An object with one page of class pPage, caption nCaption.
class CStandInOwner : public CDrawObject {
 public:
  CStandInOwner(CRuntimeClass* pPage, UINT nCaption) : CDrawObject(1000, 500), m_pPage(pPage), m_nCaption(nCaption) {}
  int GetObjectType() const override { return 31996; }
  BOOL HasProperties() const override { return TRUE; }
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override {
    ppPages[0] = m_pPage;
    pCaptionIds[0] = m_nCaption;
    return 1;
  }
  virtual std::vector<BYTE> Bytes() const = 0;
  CRuntimeClass* m_pPage;
  UINT m_nCaption;
  int nTaken = 0;
};

// A rectangular or circular magnetic field.
class CStandInMagneticField : public CStandInOwner {
 public:
  explicit CStandInMagneticField(bool bCircle = false)
      : CStandInOwner(bCircle ? RUNTIME_CLASS(CPropertyMegneticCircleField) : RUNTIME_CLASS(CPropertyMegneticField),
                      9846) {}
  void GetPropertyData(int, void* pPage) override {
    if (auto* r = PropertyPageRecord<CMagneticFieldPageRecord>(pPage)) r->FillFromField(nKind, nSize, nSpacing);
  }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    if (auto* r = PropertyPageRecord<CMagneticFieldPageRecord>(pPage)) r->TakeToField(nKind, nSize, nSpacing);
    return TRUE;
  }
  std::vector<BYTE> Bytes() const override { return (CFieldBytes() << nKind << nSize << nSpacing).bytes; }
  BYTE nKind = 0;
  WORD nSize = 150;
  WORD nSpacing = 500;
};

// The arc meter's scales.
class CStandInArcMeter : public CStandInOwner {
 public:
  CStandInArcMeter() : CStandInOwner(RUNTIME_CLASS(CPropertyMeterArc), 9841) {
    for (tagMeterScale& s : meter.scales) {
      s.bOn = 1;
      s.nMajorCount = 10;
      s.nMajorHeight = 300;
      s.fIncrement = 1;
      s.nMiddleCount = 1;
      s.nMinorCount = 5;
      s.nLabelSize = 18;
    }
    meter.nGap = 200;
  }
  void GetPropertyData(int, void* pPage) override {
    if (auto* r = PropertyPageRecord<CMeterArcPageRecord>(pPage)) r->FillFromMeter(meter);
  }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    if (auto* r = PropertyPageRecord<CMeterArcPageRecord>(pPage)) r->TakeToMeter(meter);
    return TRUE;
  }
  std::vector<BYTE> Bytes() const override {
    CFieldBytes b;
    for (const tagMeterScale& s : meter.scales)
      b << s.bOn << s.fStart << s.nMajorCount << s.nMajorHeight << s.fIncrement << s.nMiddleCount << s.nMinorCount
        << s.nDecimals << s.nLabelSize;
    b << meter.nGap << meter.nLinesBetween << meter.bPointer;
    return b.bytes;
  }
  tagMeterArcScales meter;
};

// The dial meter: its centre, the end of its arc (second point) and its start (third).
class CStandInDialMeter : public CStandInOwner {
 public:
  CStandInDialMeter() : CStandInOwner(RUNTIME_CLASS(CPropertyMeterDial), 9812) {}
  void GetPropertyData(int, void* pPage) override {
    if (auto* r = PropertyPageRecord<CMeterDialPageRecord>(pPage))
      r->FillFromDial(bOutline, bNumbers, nStep, ptCentre, ptEnd, ptStart);
  }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    if (auto* r = PropertyPageRecord<CMeterDialPageRecord>(pPage))
      r->TakeToDial(bOutline, bNumbers, nStep, ptCentre, ptEnd, ptStart);
    return TRUE;
  }
  std::vector<BYTE> Bytes() const override {
    return (CFieldBytes() << bOutline << bNumbers << nStep << ptCentre.x << ptCentre.y << ptEnd.x << ptEnd.y
                          << ptStart.x << ptStart.y)
        .bytes;
  }
  BYTE bOutline = 1;
  BYTE bNumbers = 1;
  WORD nStep = 1000;
  POINT ptCentre = {5000, 5000};
  POINT ptEnd = {3268, 4000};    // 150 degrees, radius 2000
  POINT ptStart = {6732, 4000};  // 30 degrees
};

}  // namespace proptest
