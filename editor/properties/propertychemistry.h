// The option pages of chemistry objects: the dots around an electron formula (dialog 334), the
// electron-transfer arrow (333), the chemical formula's writing direction (332), the element's
// symbol and shells (294), and the optional parts of three apparatus drawings: the asbestos
// gauze (280), the drying tube (268) and the gas-generating vessel (292). Each exchanges its
// record with the controls; only the element page has a handler.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/chemistrypagerecords.h"

class CPropertyChemistryElectronFormula : public CObjectPerpertySheet, public CElectronFormulaPageRecord {
  DECLARE_DYNCREATE(CPropertyChemistryElectronFormula)
 public:
  enum : UINT {
    IDD = 334,
    IDC_CONNECTED_BELOW = 1481,
    IDC_CONNECTED_ABOVE = 1480,
    IDC_BOTTOM = 1476,
    IDC_LEFT = 1479,
    IDC_RIGHT = 1475,
    IDC_TOP = 1474,
  };
  CPropertyChemistryElectronFormula();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyChemistryElectronTransferArrow : public CObjectPerpertySheet, public CTransferArrowPageRecord {
  DECLARE_DYNCREATE(CPropertyChemistryElectronTransferArrow)
 public:
  enum : UINT {
    IDD = 333,
    IDC_DIRECTION = 1475,
    IDC_POSITION = 1474,
    IDC_TEXTS = 1476,
    IDC_HEIGHT = 1478,
    IDC_SPIN = 1477
  };
  enum : int { MIN_HEIGHT = 25, MAX_HEIGHT = 400 };
  CPropertyChemistryElectronTransferArrow();
  // The height, a whole percentage of the line height, 25 to 400.
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  // The up-down steps the height within its range.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};

class CPropertyChemistryMoleculaFormulaDirection : public CObjectPerpertySheet, public CFormulaDirectionPageRecord {
  DECLARE_DYNCREATE(CPropertyChemistryMoleculaFormulaDirection)
 public:
  enum : UINT { IDD = 332 };
  CPropertyChemistryMoleculaFormulaDirection();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyElementDefine : public CObjectPerpertySheet, public CElementDefinePageRecord {
  DECLARE_DYNCREATE(CPropertyElementDefine)
 public:
  enum : UINT {
    IDD = 294,
    IDC_SYMBOL = 1289,
    IDC_UPPER_LEFT = 1290,
    IDC_LOWER_LEFT = 1007,
    IDC_UPPER_RIGHT = 1291,
    IDC_CUSTOM = 1063,
    IDC_SHELLS = 1292,
    IDC_SHELL_K = 1288,
    IDC_SHELL_L = 1015,  // L to Q: 1015 to 1020
  };
  CPropertyElementDefine();
  // The shell count 1 to 7; each occupation a whole number the element's 16-bit field holds.
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  // The custom box enables or disables the shell edits.
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};

class CPropertyAsbestineNet : public CObjectPerpertySheet, public CAsbestineNetPageRecord {
  DECLARE_DYNCREATE(CPropertyAsbestineNet)
 public:
  enum : UINT { IDD = 280, IDC_GAUZE_SIZE = 1284 };
  CPropertyAsbestineNet();
  // Millimetres, 0 or more.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyDryTubeDefine : public CObjectPerpertySheet, public CDryTubePageRecord {
  DECLARE_DYNCREATE(CPropertyDryTubeDefine)
 public:
  enum : UINT { IDD = 268, IDC_DESICCANT = 1274, IDC_STOPPER = 1273 };
  CPropertyDryTubeDefine();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyElicitationCom : public CObjectPerpertySheet, public CElicitationPageRecord {
  DECLARE_DYNCREATE(CPropertyElicitationCom)
 public:
  enum : UINT { IDD = 292, IDC_GRAINS = 1285, IDC_DELIVERY_TUBE = 1286, IDC_BOTTOM_STOPPER = 1287 };
  CPropertyElicitationCom();
  void DoDataExchange(CDataExchange* pDX) override;
};
