// The apparatus pages: a vessel's stopper (dialog 262), the rubber tubes of the straight
// (272) and bent (278) glass pipes, the pipes' sizes (275) and the side-arm test tube's stopper
// and side opening (20327). Each exchanges its record with check boxes and edits.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/apparatuspagerecords.h"

class CPropertyPlug : public CObjectPerpertySheet, public CPlugPageRecord {
  DECLARE_DYNCREATE(CPropertyPlug)
 public:
  enum : UINT { IDD = 262, IDC_STOPPER = 1063 };
  CPropertyPlug();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyRubberDefine : public CObjectPerpertySheet, public CRubberPageRecord {
  DECLARE_DYNCREATE(CPropertyRubberDefine)
 public:
  enum : UINT { IDD = 272, IDC_START = 1277, IDC_END = 1278 };
  CPropertyRubberDefine();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyRubber2Define : public CObjectPerpertySheet, public CRubber2PageRecord {
  DECLARE_DYNCREATE(CPropertyRubber2Define)
 public:
  enum : UINT { IDD = 278, IDC_START = 1277, IDC_MIDDLE = 1279, IDC_END = 1278 };
  CPropertyRubber2Define();
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyStraightPipeDefine : public CObjectPerpertySheet, public CPipeSizePageRecord {
  DECLARE_DYNCREATE(CPropertyStraightPipeDefine)
 public:
  enum : UINT { IDD = 275, IDC_RUBBER_LENGTH = 1282, IDC_RUBBER_RADIUS = 1005, IDC_PIPE_RADIUS = 1006 };
  CPropertyStraightPipeDefine();
  // Any numbers: the pipe decides what it draws of them.
  void DoDataExchange(CDataExchange* pDX) override;
};

class CPropertyTestTubeSideJaws : public CObjectPerpertySheet, public CSideJawsPageRecord {
  DECLARE_DYNCREATE(CPropertyTestTubeSideJaws)
 public:
  enum : UINT { IDD = 20327, IDC_STOPPER = 1063, IDC_LENGTH_RATIO = 1485, IDC_RADIUS_RATIO = 1483 };
  CPropertyTestTubeSideJaws();
  // The length ratio 0.1 to 2.5, the radius ratio 0.01 to 1.
  void DoDataExchange(CDataExchange* pDX) override;
};
