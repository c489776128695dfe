// The page records of the coordinate-axis pages: the single number axis of the shapes palette
// and the two axes of the analytic coordinate system. Lengths are shown in millimetres (the
// objects keep 0.01 mm, HundredthsCut on the way back), label sizes in points (the pages show
// their Chinese names), label modes, positions and caption sides as list indexes.
#pragma once

#include "platform/core/cstring.h"
#include "platform/core/types.h"

// How the ticks of an axis are labelled (the label-mode list's indexes).
enum : int { AXIS_LABEL_NONE = 0, AXIS_LABEL_VALUES = 1, AXIS_LABEL_TICK_COUNTS = 2 };
// Where the labels stand: below (right of a Y axis) or above (left of it).
enum : int { AXIS_LABEL_BELOW = 0, AXIS_LABEL_ABOVE = 1 };

// The single axis's scale page.
class CBasicCoordinateAxisPageRecord {
 public:
  virtual ~CBasicCoordinateAxisPageRecord() = default;
  int m_bOriginAtStart = 0;
  int m_bShowOriginLabel = 1;
  double m_dOriginValue = 0;
  double m_dInterval = 0;    // mm
  double m_dTickHeight = 0;  // mm
  double m_dIncrement = 0;   // value added from one labelled tick to the next
  short m_nMinorCount = 0;   // tick steps per interval
  int m_nLabelMode = -1;
  int m_nLabelPosition = -1;
  int m_nLabelSize = 0;  // points
  int m_nDecimals = 0;
};

// One axis of an analytic coordinate system as the system keeps it.
struct tagAnalyticAxisScale {
  BYTE bShow = 1;
  short nMinorCount = 0;
  BYTE nLabelMode = AXIS_LABEL_VALUES;
  BYTE nLabelPosition = AXIS_LABEL_BELOW;
  BYTE nLabelSize = 7;  // points
  BYTE nDecimals = 0;
  CString strCaption;
  WORD nInterval = 1000;   // 0.01 mm
  WORD nTickHeight = 100;  // 0.01 mm
  double dIncrement = 1;
  // The caption's side and its offset in one value: the offset in 0.01 mm, bitwise inverted
  // (-offset - 1) for side 1 (above an X axis, left of a Y axis).
  short nCaption = 0;
};

// The coordinate system's axis page: the X axis (index 0) and the Y axis (1) side by side.
class CCoordinateAxisPageRecord {
 public:
  virtual ~CCoordinateAxisPageRecord() = default;
  int m_bShow[2] = {1, 1};
  short m_nMinorCount[2] = {0, 0};
  int m_nLabelMode[2] = {-1, -1};
  int m_nLabelPosition[2] = {-1, -1};
  int m_nLabelSize[2] = {0, 0};  // points
  int m_nCaptionSide[2] = {-1, -1};
  int m_nDecimals[2] = {0, 0};
  CString m_strAxisCaption[2];
  double m_dInterval[2] = {0, 0};    // mm
  double m_dTickHeight[2] = {0, 0};  // mm
  double m_dIncrement[2] = {0, 0};
  double m_dCaptionOffset[2] = {0, 0};  // mm

  // The axis nAxis as the page shows it.
  void FillFromAxis(int nAxis, const tagAnalyticAxisScale& axis);
  // The page's values of axis nAxis into the system's; FALSE, with the axis left as it was,
  // for a length no 16-bit field holds.
  BOOL TakeToAxis(int nAxis, tagAnalyticAxisScale& axis) const;

  // The caption side and offset (mm) packed as the system keeps them, and unpacked.
  static short EncodeCaption(int nSide, double dOffset);
  static void DecodeCaption(short nCaption, int* pSide, double* pOffset);
};
