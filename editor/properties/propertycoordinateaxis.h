// The scale pages of coordinate axes, captioned "坐标轴": CPropertyCoordinateAxis (dialog 322)
// sets both axes of an analytic coordinate system side by side, CPropertyBasicCoordinateAxis
// (382) the single number axis of the shapes palette. Both exchange their fields with the
// controls alone; each edit with an up-down beside it is stepped by 1 within the up-down's
// range, and OK checks the page's own ranges. Lengths are in millimetres and label sizes are
// picked by their Chinese names; a length or size the user did not touch goes back exactly as
// the object gave it.
#pragma once

#include "editor/properties/objectperpertysheet.h"
#include "model/axispagerecords.h"

struct tagNMHDR;

class CPropertyCoordinateAxis : public CObjectPerpertySheet, public CCoordinateAxisPageRecord {
  DECLARE_DYNCREATE(CPropertyCoordinateAxis)
 public:
  enum : UINT {
    IDD = 322,
    IDC_X_SHOW = 1358,
    IDC_Y_SHOW = 1363,
    IDC_X_MINOR_COUNT = 1368,
    IDC_Y_MINOR_COUNT = 1371,
    IDC_X_LABEL_MODE = 1389,
    IDC_Y_LABEL_MODE = 1391,
    IDC_X_LABEL_POSITION = 1393,
    IDC_Y_LABEL_POSITION = 1395,
    IDC_X_LABEL_SIZE = 1397,
    IDC_Y_LABEL_SIZE = 1399,
    IDC_X_CAPTION_SIDE = 1407,
    IDC_Y_CAPTION_SIDE = 1411,
    IDC_X_DECIMALS = 1401,
    IDC_Y_DECIMALS = 1403,
    IDC_X_CAPTION = 1405,
    IDC_Y_CAPTION = 1409,
    IDC_X_INTERVAL = 1359,
    IDC_Y_INTERVAL = 1364,
    IDC_X_TICK_HEIGHT = 1376,
    IDC_Y_TICK_HEIGHT = 1381,
    IDC_X_INCREMENT = 1372,
    IDC_Y_INCREMENT = 1373,
    IDC_X_CAPTION_OFFSET = 1414,
    IDC_Y_CAPTION_OFFSET = 1415,
    IDC_X_MINOR_COUNT_SPIN = 1083,
    IDC_Y_MINOR_COUNT_SPIN = 1084,
    IDC_X_DECIMALS_SPIN = 1092,
    IDC_Y_DECIMALS_SPIN = 1093,
    IDC_X_INTERVAL_SPIN = 1366,
    IDC_Y_INTERVAL_SPIN = 1367,
    IDC_X_TICK_HEIGHT_SPIN = 1377,
    IDC_Y_TICK_HEIGHT_SPIN = 1382,
    IDC_X_INCREMENT_SPIN = 1090,
    IDC_Y_INCREMENT_SPIN = 1091,
    IDC_X_CAPTION_OFFSET_SPIN = 1085,
    IDC_Y_CAPTION_OFFSET_SPIN = 1086,
  };
  // Most characters of an axis caption.
  enum : int { MAX_CAPTION_CHARS = 20 };
  CPropertyCoordinateAxis();
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnSpin(UINT nId, tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strLabelSize[2], m_strLabelShown[2];
  // The texts the length and number edits opened with, in the exchange's order.
  CString m_strShown[8];
};

class CPropertyBasicCoordinateAxis : public CObjectPerpertySheet, public CBasicCoordinateAxisPageRecord {
  DECLARE_DYNCREATE(CPropertyBasicCoordinateAxis)
 public:
  enum : UINT {
    IDD = 382,
    IDC_ORIGIN_AT_START = 1563,
    IDC_SHOW_ORIGIN_LABEL = 1564,
    IDC_ORIGIN_VALUE = 1363,
    IDC_INTERVAL = 1359,
    IDC_TICK_HEIGHT = 1376,
    IDC_INCREMENT = 1372,
    IDC_MINOR_COUNT = 1368,
    IDC_LABEL_MODE = 1389,
    IDC_LABEL_POSITION = 1393,
    IDC_LABEL_SIZE = 1397,
    IDC_DECIMALS = 1401,
    IDC_INTERVAL_SPIN = 1366,
    IDC_TICK_HEIGHT_SPIN = 1377,
    IDC_INCREMENT_SPIN = 1090,
    IDC_MINOR_COUNT_SPIN = 1083,
    IDC_DECIMALS_SPIN = 1092,
  };
  CPropertyBasicCoordinateAxis();
  void DoDataExchange(CDataExchange* pDX) override;

 protected:
  afx_msg void OnSpin(UINT nId, tagNMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

 private:
  CString m_strLabelSize, m_strLabelShown;
  CString m_strOriginShown, m_strIncrementShown, m_strIntervalShown, m_strHeightShown;
};
