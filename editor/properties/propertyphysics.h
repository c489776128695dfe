// The type pages of physics objects and of the point-to-circle tangent construction: the kind
// of a circuit part (dialog 343), of a meter (344), of a coil (345) and of a charge mark (346),
// the liquid and ends of the test tube (20319) and U-tube (20320) of heat diagrams, and which
// tangents to draw (20317). Each exchanges its record with radio groups, lists and edits; a
// radio group is the index of its checked button in the dialog's order, -1 when none is.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/physicspagerecords.h"

class CPropertyElectricsSource : public CObjectPerpertySheet, public CElectricsSourcePageRecord {
  DECLARE_DYNCREATE(CPropertyElectricsSource)
 public:
  enum : UINT { IDD = 343, IDC_CELLS = 1227, IDC_PART = 1055 };
  CPropertyElectricsSource();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyElectricsMeter : public CObjectPerpertySheet, public CElectricsMeterPageRecord {
  DECLARE_DYNCREATE(CPropertyElectricsMeter)
 public:
  enum : UINT { IDD = 344, IDC_SYMBOL = 1227, IDC_KIND = 1055 };
  CPropertyElectricsMeter();
  // The symbol by the list's text, at most 2 bytes (one Chinese symbol).
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyElectricsCoil : public CObjectPerpertySheet, public CElectricsCoilPageRecord {
  DECLARE_DYNCREATE(CPropertyElectricsCoil)
 public:
  enum : UINT { IDD = 345, IDC_TURNS = 1004, IDC_SPIN = 1487, IDC_STYLE = 1055 };
  enum : int { MIN_TURNS = 1, MAX_TURNS = 100 };
  CPropertyElectricsCoil();
  // The turns 1 to 100, then the style.
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  // The up-down steps the turns within their range.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CPropertyElectricsElectron : public CObjectPerpertySheet, public CElectricsElectronPageRecord {
  DECLARE_DYNCREATE(CPropertyElectricsElectron)
 public:
  enum : UINT { IDD = 346 };
  CPropertyElectricsElectron();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyCalorificsTube : public CObjectPerpertySheet, public CCalorificsTubePageRecord {
  DECLARE_DYNCREATE(CPropertyCalorificsTube)
 public:
  enum : UINT { IDD = 20319, IDC_SURFACE = 1055, IDC_SECTIONS = 1575 };
  CPropertyCalorificsTube();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyCalorificsUTube : public CObjectPerpertySheet, public CCalorificsUTubePageRecord {
  DECLARE_DYNCREATE(CPropertyCalorificsUTube)
 public:
  enum : UINT { IDD = 20320, IDC_SURFACE = 1055, IDC_SECTIONS = 1575, IDC_LEFT_END = 1578, IDC_RIGHT_END = 1583 };
  CPropertyCalorificsUTube();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyCircleTangent : public CObjectPerpertySheet, public CCircleTangentPageRecord {
  DECLARE_DYNCREATE(CPropertyCircleTangent)
 public:
  enum : UINT { IDD = 20317 };
  CPropertyCircleTangent();
  void DoDataExchange(CDataExchange* pDX) override;
};
