// The size pages of the basic shapes, captioned "自定义": a line's length and direction
// (dialog 336), an angle's opening (340), a circle's radius (337), a rectangle's length and
// height (338) and a square's side (339). The point has a page of its own
// (propertyuserdefinepoint.h).
//
// Each page shows what its shape measured, rounded as the page's rows say, and hands back an
// untouched row exactly as the shape gave it (see keptnumber.h); every row is range-checked on
// OK.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"

// Edit ids shared by the size pages.
enum : UINT {
  IDC_USER_DEFINE_HEIGHT = 1478,
  IDC_USER_DEFINE_RADIUS = 1483,
  IDC_USER_DEFINE_ANGLE = 1484,
  IDC_USER_DEFINE_LENGTH = 1485,
};

class CPropertyUserDefineLine : public CObjectPerpertySheet, public CLineSizePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineLine)
 public:
  enum : UINT { IDD = 336 };
  CPropertyUserDefineLine();
  // Length 1 to 5000 mm, shown to 0.1 mm; direction 0 to 360 degrees, shown to 0.1 degree.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strLength, m_strDirection;
};

class CPropertyUserDefineAngle : public CObjectPerpertySheet, public COpeningPageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineAngle)
 public:
  enum : UINT { IDD = 340 };
  CPropertyUserDefineAngle();
  // 0 to 180 degrees, shown to 0.01 degree.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strOpening;
};

class CPropertyUserDefineCircle : public CObjectPerpertySheet, public CCircleSizePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineCircle)
 public:
  enum : UINT { IDD = 337 };
  CPropertyUserDefineCircle();
  // The radius edit is enabled only when the circle's radius may be changed.
  BOOL OnInitDialog() override;
  // 1 to 5000 mm, shown as given.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strRadius;
};

class CPropertyUserDefineRectangle : public CObjectPerpertySheet, public CRectSizePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineRectangle)
 public:
  enum : UINT { IDD = 338 };
  CPropertyUserDefineRectangle();
  // Length and height 1 to 5000 mm each, shown to 0.1 mm.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strLength, m_strHeight;
};

class CPropertyUserDefineSquare : public CObjectPerpertySheet, public CSquareSizePageRecord {
  DECLARE_DYNCREATE(CPropertyUserDefineSquare)
 public:
  enum : UINT { IDD = 339 };
  CPropertyUserDefineSquare();
  // The side, 1 to 5000 mm, shown to 0.1 mm.
  void DoDataExchange(CDataExchange* pDX) override;

 private:
  CString m_strSide;
};
