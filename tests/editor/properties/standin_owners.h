// Stand-ins of the objects that own the formula-curve pages, until those objects exist: each
// keeps what its object keeps (bytes, hundredths, a parameter record) and exchanges it with its
// page through the page record's conversions, as its object will; and the real magnetic fields
// and meter faces as owners of their custom pages. Bytes() writes the kept fields
// little-endian (a real object's stored body), so that a test can tell whether an OK changed
// anything.
#pragma once

#include <functional>
#include <vector>

#include "editor/properties/propertygeometryanalytic.h"
#include "editor/properties/propertygeometryanalyticcurve.h"
#include "editor/properties/propertymagneticfield.h"
#include "editor/properties/propertymeter.h"
#include "objects/physics/magneticcirclefield.h"
#include "objects/physics/magneticfield.h"
#include "objects/physics/meters.h"
#include "platform/core/file.h"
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

// A real rectangular or circular magnetic field as the owner of its type page, the sheet's only
// page; nKind, nSize and nSpacing are the field's own kind, mark size and spacing, and Bytes()
// its stored body.
class COwnerMagneticField : public CStandInOwner {
 public:
  explicit COwnerMagneticField(bool bCircle = false)
      : CStandInOwner(bCircle ? RUNTIME_CLASS(CPropertyMegneticCircleField) : RUNTIME_CLASS(CPropertyMegneticField),
                      9846),
        nKind(bCircle ? circle.m_nKind : rect.m_nKind),
        nSize(bCircle ? circle.m_nMarkSize : rect.m_nMarkSize),
        nSpacing(bCircle ? circle.m_nSpacing : rect.m_nSpacing),
        m_bCircle(bCircle) {}
  void GetPropertyData(int, void* pPage) override { Field().GetPropertyData(0, pPage); }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    return Field().SetPropertyData(0, pPage);
  }
  std::vector<BYTE> Bytes() const override {
    CMemFile f;
    const CGeometryObject& o = m_bCircle ? (const CGeometryObject&)circle : (const CGeometryObject&)rect;
    o.Save(&f);
    std::vector<BYTE> b((size_t)f.GetLength());
    f.SeekToBegin();
    if (!b.empty()) f.Read(b.data(), (UINT)b.size());
    return b;
  }
  CDrawObject_Physics_MagneticField_In rect;
  CDrawObject_Physics_MagneticCircleField_In circle;
  BYTE& nKind;
  WORD& nSize;
  WORD& nSpacing;

 private:
  CGeometryObject& Field() { return m_bCircle ? (CGeometryObject&)circle : (CGeometryObject&)rect; }
  bool m_bCircle;
};

// A real meter face as the owner of its one custom page (page nPage of its own list), shown as
// the sheet's only page; Bytes() is its stored body.
template <class T>
class COwnerMeterPage : public CStandInOwner {
 public:
  COwnerMeterPage(CRuntimeClass* pPage, UINT nCaption, int nPage) : CStandInOwner(pPage, nCaption), m_nPage(nPage) {}
  void GetPropertyData(int, void* pPage) override { object.GetPropertyData(m_nPage, pPage); }
  int SetPropertyData(int, void* pPage) override {
    ++nTaken;
    return object.SetPropertyData(m_nPage, pPage);
  }
  std::vector<BYTE> Bytes() const override {
    CMemFile f;
    object.Save(&f);
    std::vector<BYTE> b((size_t)f.GetLength());
    f.SeekToBegin();
    if (!b.empty()) f.Read(b.data(), (UINT)b.size());
    return b;
  }
  T object;

 private:
  int m_nPage;
};

// The arc scale, both scales on with ten majors 3 mm high, one middle and five minor divisions
// and labels of 9 points, 2 mm apart, without its pointer.
class COwnerArcMeter : public COwnerMeterPage<CDrawObject_Physics_Electrics_ArcMeter> {
 public:
  COwnerArcMeter() : COwnerMeterPage(RUNTIME_CLASS(CPropertyMeterArc), 9841, 0) {
    for (int i = 0; i < 2; ++i) {
      tagMeterScale& s = object.m_Meter.scales[i];
      s.bOn = 1;
      s.nMajorCount = 10;
      s.nMajorHeight = 300;
      object.m_nMiddleHeight[i] = 240;
      object.m_nMinorHeight[i] = 150;
      s.fIncrement = 1;
      s.nMiddleCount = 1;
      s.nMinorCount = 5;
      s.nLabelSize = 18;
    }
    object.m_Meter.nGap = 200;
    object.m_Meter.bPointer = 0;
  }
};

// The dial, its centre at (5000, 5000), its arc from 150 degrees (the end, point 1) to 30
// degrees (the start, point 2) at radius 2000, ticks every 10 degrees.
class COwnerDialMeter : public COwnerMeterPage<CDrawObject_Physics_Electrics_Meter_Dial> {
 public:
  COwnerDialMeter() : COwnerMeterPage(RUNTIME_CLASS(CPropertyMeterDial), 9812, 3) {
    object.m_pPoints[0] = POINT{5000, 5000};
    object.m_pPoints[1] = POINT{3268, 4000};
    object.m_pPoints[2] = POINT{6732, 4000};
    object.MakeAbsolutePoints();
    object.m_nUnit = 1000;
  }
  POINT Centre() const { return object.m_pPoints[0]; }
  POINT End() const { return object.m_pPoints[1]; }
  POINT Start() const { return object.m_pPoints[2]; }
};

}  // namespace proptest
