// The meter faces as the meter page tests set them up: an arc scale with both scales on, and a
// dial with a known centre, arc and step.
#pragma once

#include "editor/properties/propertymeter.h"
#include "objects/physics/meters.h"

namespace proptest {

// The arc scale, both scales on with ten majors 3 mm high, one middle and five minor divisions
// and labels of 9 points, 2 mm apart, without its pointer.
inline void SetUpArcMeter(CDrawObject_Physics_Electrics_ArcMeter& meter) {
  for (int i = 0; i < 2; ++i) {
    tagMeterScale& s = meter.m_Meter.scales[i];
    s.bOn = 1;
    s.nMajorCount = 10;
    s.nMajorHeight = 300;
    meter.m_nMiddleHeight[i] = 240;
    meter.m_nMinorHeight[i] = 150;
    s.fIncrement = 1;
    s.nMiddleCount = 1;
    s.nMinorCount = 5;
    s.nLabelSize = 18;
  }
  meter.m_Meter.nGap = 200;
  meter.m_Meter.bPointer = 0;
}

// The dial, its centre (point 0) at (5000, 5000), its arc from 150 degrees (the end, point 1)
// to 30 degrees (the start, point 2) at radius 2000, ticks every 10 degrees.
inline void SetUpDial(CDrawObject_Physics_Electrics_Meter_Dial& dial) {
  dial.m_pPoints[0] = POINT{5000, 5000};
  dial.m_pPoints[1] = POINT{3268, 4000};
  dial.m_pPoints[2] = POINT{6732, 4000};
  dial.MakeAbsolutePoints();
  dial.m_nUnit = 1000;
}

// The dial's own page of its sheet, after its outline, scale and fill pages.
constexpr int kDialPage = 3;

}  // namespace proptest
