/*
 * Draws a three-way switch and gives it three forms that differ in their type code and in where
 * the blade ends. Draw lays out leads and circles from the frame's corners, then asks the virtual
 * GetBladeEndY for the blade's free end, so a form overrides that method and leaves Draw alone.
 * GetContactInset works on the stored points while the drawing gets device points; a fraction of
 * the height carries the distance from one to the other.
 */
#include "objects/physics/switch3.h"

#include <cmath>

#include "model/drawcontext.h"
#include "model/objecttypeid.h"
#include "objects/physics/physicscoord.h"

IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_Off, CDrawObject_Physics_Electrics_Audion_Outside)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_On1, CDrawObject_Physics_Electrics_Switch3_Off)
IMPLEMENT_DYNCREATE(CDrawObject_Physics_Electrics_Switch3_On2, CDrawObject_Physics_Electrics_Switch3_Off)

namespace {

constexpr int kSwitch3ContactRadius = 75;

// The blade's travel from a contact's side: the inset fraction of the device frame's height.
LONG Switch3Travel(double f, const POINT* d) { return PhysicsCoord(f * std::fabs((double)d[2].y - d[1].y)); }

}  // namespace

CDrawObject_Physics_Electrics_Switch3_Off::CDrawObject_Physics_Electrics_Switch3_Off()
    : CDrawObject_Physics_Electrics_Audion_Outside(1200, 400) {}

int CDrawObject_Physics_Electrics_Switch3_Off::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Switch3_Off;
}

double CDrawObject_Physics_Electrics_Switch3_Off::GetContactInset() const {
  if (m_nPointCount < 4 || m_pPoints == nullptr) return 0.0;
  // The height keeps its sign, so the fraction turns negative on a flipped frame. The default 400
  // gives 75 / 400 = 0.1875.
  const double h = (double)m_pPoints[2].y - m_pPoints[1].y;
  return h == 0 ? 0.0 : kSwitch3ContactRadius / h;
}

int CDrawObject_Physics_Electrics_Switch3_Off::GetBladeEndY(const POINT* d) const {
  return (int)(((long long)d[1].y + d[2].y) / 2);
}

void CDrawObject_Physics_Electrics_Switch3_Off::Draw(Gdiplus::Graphics* g, const POINT* d) {
  if (g == nullptr || d == nullptr || m_nPointCount < 4) return;
  CStylePen pen(m_LineStyle, FindHostEngine());
  if (pen.Get() == nullptr) return;
  const int r = ToPixels(kSwitch3ContactRadius), dd = 2 * r;
  // Thirds of the width: a frame from 0 to 1200 gives 400 and 800. The sums are 64-bit so they
  // cannot overflow.
  const int xL = (int)(((long long)d[1].x + 2LL * d[0].x) / 3), xR = (int)(((long long)d[0].x + 2LL * d[1].x) / 3);
  const int ym = (int)(((long long)d[3].y + d[0].y) / 2);
  g->DrawLine(pen.Get(), d[0].x, ym, xL - dd, ym);
  g->DrawLine(pen.Get(), d[1].x, d[1].y + r, xR + dd, d[1].y + r);
  g->DrawLine(pen.Get(), d[1].x, d[2].y - r, xR + dd, d[2].y - r);
  g->DrawEllipse(pen.Get(), xL - dd, ym - r, dd, dd);
  g->DrawEllipse(pen.Get(), xR, d[1].y, dd, dd);
  g->DrawEllipse(pen.Get(), xR, d[2].y - dd, dd, dd);
  // The blade spans the gap between the circles, as the pivot's right edge is at xL and the
  // contacts' left edges are at xR.
  g->DrawLine(pen.Get(), xL, ym, xR, GetBladeEndY(d));
}

int CDrawObject_Physics_Electrics_Switch3_On1::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Switch3_On1;
}

int CDrawObject_Physics_Electrics_Switch3_On1::GetBladeEndY(const POINT* d) const {
  // With an inset of 0.1875 and a device frame 160 pixels high, the blade ends 30 pixels from
  // point 1.
  return (int)PhysicsCoord((double)d[1].y + Switch3Travel(GetContactInset(), d));
}

int CDrawObject_Physics_Electrics_Switch3_On2::GetObjectType() const {
  return ObjectTypeId::Physics_Electrics_Switch3_On2;
}

int CDrawObject_Physics_Electrics_Switch3_On2::GetBladeEndY(const POINT* d) const {
  return (int)PhysicsCoord((double)d[2].y - Switch3Travel(GetContactInset(), d));
}
