// CPropertyLineArrow: the arrow page of lines (dialog 327): for the front head (at the line's
// first point) and the rear head (at its second) the shape, length, width, colour and, for
// the open V, the dash kind of its two strokes.
//
// Fields the user did not change hand back exactly what the object gave: a dash code that is
// not in the list, or a length that the edit shows rounded, survives an OK that changed only
// a colour.
#pragma once

#include "editor/properties/comboboxline.h"
#include "editor/properties/comboboxlinearrowtype.h"
#include "editor/properties/objectperpertysheet.h"
#include "model/propertypagerecords.h"
#include "uilib/controls/kitcolorbutton.h"

struct tagNMHDR;

// The controls of one head on the arrow pages, and what they exchange with a head's fields.
class CArrowHeadControls {
 public:
  struct Ids {
    UINT nShape, nLength, nLengthSpin, nWidth, nWidthSpin, nColor, nDash, nDashLabel;
  };
  CArrowHeadControls(const Ids& ids, BOOL bHeadAtLeft) : m_ids(ids), m_cbShape(bHeadAtLeft) {}

  // Colour button, the six shapes, the 23 dash kinds; the dash list enabled for the open V.
  void Setup(CWnd* pPage, BYTE nShape, DWORD crColor, DWORD nDash);
  // Loading: the millimetres from the record's lengths. Both directions: the edits, each 1 to
  // 100 mm. Saving, once every field is accepted (Commit): lengths to the nearest 0.01 mm, dash
  // code and shape from the lists.
  void Exchange(CDataExchange* pDX, WORD nLength, WORD nWidth);
  void Commit(BYTE& nShape, WORD& nLength, WORD& nWidth, DWORD& nDash);
  // The dash list and its label follow the shape list: enabled for the open V only.
  void EnableDash(CWnd* pPage);

  Ids m_ids;
  CComboBoxLineArrowType m_cbShape;
  CComboBoxLineType m_cbDash;
  CKitColorButton m_btnColor;
  double m_dLength = 0;
  double m_dWidth = 0;

 private:
  CString m_strLength, m_strWidth;
  int m_nOpenShape = -1;
  int m_nOpenDash = -1;
};

class CPropertyLineArrow : public CObjectPerpertySheet, public CLineArrowPageRecord {
  DECLARE_DYNCREATE(CPropertyLineArrow)
 public:
  enum : UINT {
    IDD = 327,
    IDC_FRONT_SHAPE = 1437,
    IDC_REAR_SHAPE = 1438,
    IDC_FRONT_LENGTH = 1441,
    IDC_FRONT_LENGTH_SPIN = 1442,
    IDC_FRONT_WIDTH = 1443,
    IDC_FRONT_WIDTH_SPIN = 1083,
    IDC_FRONT_COLOR = 1445,
    IDC_FRONT_DASH = 1444,
    IDC_FRONT_DASH_LABEL = 1490,
    IDC_REAR_LENGTH = 1446,
    IDC_REAR_LENGTH_SPIN = 1447,
    IDC_REAR_WIDTH = 1448,
    IDC_REAR_WIDTH_SPIN = 1084,
    IDC_REAR_COLOR = 1449,
    IDC_REAR_DASH = 1450,
    IDC_REAR_DASH_LABEL = 1491,
  };
  CPropertyLineArrow();

  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  afx_msg void OnFrontColorChanged();
  afx_msg void OnRearColorChanged();
  afx_msg void OnFrontShapeChanged();
  afx_msg void OnRearShapeChanged();
  afx_msg void OnSpinFrontLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinFrontWidth(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinRearLength(tagNMHDR* pNMHDR, LRESULT* pResult);
  afx_msg void OnSpinRearWidth(tagNMHDR* pNMHDR, LRESULT* pResult);

  CArrowHeadControls m_front;
  CArrowHeadControls m_rear;

 protected:
  DECLARE_MESSAGE_MAP()
};

// Steps the number in the edit nEditId of the page by one within 1 to 100 mm.
void SpinArrowLength(CWnd* pPage, UINT nEditId, tagNMHDR* pNMHDR, LRESULT* pResult);
