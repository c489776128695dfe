/*
 * Draws the physics pictures as line art and lists them in one table. PhysicsPictures pairs a file
 * name and a size with a drawing function; a caller walks the table and hands that function a
 * CSketch to draw on. The drawing functions hold nothing but coordinates and share small parts for
 * posts, meters, weights, wheels, people and ground. Line width and fill stay set on the sketch
 * until changed, so the order of calls matters, and a filled shape hides what was drawn beneath
 * it. Y grows downwards, while angles run counter-clockwise from the right, with 90 pointing up.
 */
#include "tools/physicspictures/pictures.h"

#include <cmath>
#include <string>

namespace {

using S = CSketch;

// ---- Shared parts ------------------------------------------------------------------------

// A binding post: a knurled nut on a short stem, its foot at (x, y).
void Post(S& s, double x, double y, double r = 14) {
  // The parts scale with r and reach 1.9 r above the foot: at r = 30 the stem is 30 wide and 24
  // high and the nut ends 57 above y. The line width is the caller's, but the fill is reset, so a
  // caller that goes on filling must set it again.
  s.Fill(255);
  s.Rect(x - r * 0.5, y - r * 0.8, x + r * 0.5, y);
  s.Oval(x, y - r * 1.3, r, r * 0.6);
  s.Fill(-1);
}

// A meter on a sloping case: the dial with its scale, the needle at angle a, a letter, three
// posts at the front.
void Meter(S& s, double W, double H, const char* pszUnit, double needle, int nPosts) {
  // W and H must be the size given in the picture table, since the proportions are taken from
  // them. For 600 x 450 the dial centre is (300, 279) and its radius 216.
  s.Width(4);
  s.Fill(255);
  s.Shape({{20, H * 0.18}, {W - 20, H * 0.18}, {W - 5, H - 10.0}, {5, H - 10.0}});
  s.Round(40, 20, W - 40, H * 0.72, 20);
  s.Width(3);
  const double cx = W / 2.0, cy = H * 0.62, r = W * 0.36;
  s.Arc(cx, cy, r, r, 40, 140);
  s.Arc(cx, cy, r * 0.8, r * 0.8, 40, 140);
  // The scale runs from 140 degrees at the left to 40 at the right, so a needle angle a stands at
  // (140 - a) / 100 of it: 110 is 30 percent, 70 is 70 percent.
  s.DialTicks(cx, cy, r, 140, 40, 30, r * 0.08, 5);
  s.Width(4);
  const SketchPoint tip = S::Polar(cx, cy, r * 0.95, needle);
  s.Line(cx, cy, tip.x, tip.y);
  s.Fill(0);
  s.Circle(cx, cy, 8);
  s.Fill(-1);
  s.Text(cx - r * 0.55, cy - r * 0.5, pszUnit, H * 0.14, true);
  // Dividing by nPosts + 1 leaves equal margins: three posts on a width of 600 stand at 150, 300
  // and 450.
  for (int i = 0; i < nPosts; ++i) Post(s, W * (i + 1.0) / (nPosts + 1), H - 14.0, 22);
}

// A person of the exam-paper kind: round head and thick limbs from given joints.
struct Pose {
  // The poses below are brace lists filled in by position, so reordering these fields would still
  // compile but would join the wrong joints.
  SketchPoint head, neck, hip;
  SketchPoint elbow1, hand1, elbow2, hand2;
  SketchPoint knee1, foot1, knee2, foot2;
};

// The size scales only the head and the limb thickness; the joints are used as given. Both arms
// start at the neck and both legs at the hip. The width is left at 3 and the fill off, so callers
// can go straight on to props and ground.
void Person(S& s, const Pose& p, double size = 1.0) {
  s.Fill(0);
  s.Width(2);
  s.Circle(p.head.x, p.head.y, 30 * size);
  s.Width(26 * size);
  s.Lines({p.neck, p.hip});
  // Half of a limb's width lies outside its joints, so a hand reaches 8 and a foot 10 beyond its
  // point. The poses leave room for that between feet and ground.
  s.Width(16 * size);
  s.Lines({p.neck, p.elbow1, p.hand1});
  s.Lines({p.neck, p.elbow2, p.hand2});
  s.Width(20 * size);
  s.Lines({p.hip, p.knee1, p.foot1});
  s.Lines({p.hip, p.knee2, p.foot2});
  s.Width(3);
  s.Fill(-1);
}

void Ground(S& s, double x1, double x2, double y) {
  s.Width(4);
  s.Line(x1, y, x2, y);
  s.Width(2);
  // The hatches lean down to the left and reach 20 below the line, which the picture's height must
  // allow for. From 60 to 340 they start at 70, 100 and so on up to 310.
  for (double x = x1 + 10; x < x2; x += 30) s.Line(x, y, x - 20, y + 20);
  s.Width(3);
}

// A wheel with n spokes.
void Wheel(S& s, double cx, double cy, double r, int n) {
  // Uses the caller's fill and width. With a white fill the wheel hides the body behind it;
  // without a fill only its lines appear.
  s.Circle(cx, cy, r);
  s.Circle(cx, cy, r * 0.85);
  s.Circle(cx, cy, r * 0.15);
  for (int i = 0; i < n; ++i) {
    // Spokes run from the hub at 0.15 r to the inner rim at 0.85 r, at equal angles: six spokes
    // stand 60 degrees apart. With n = 0 the wheel has none.
    const SketchPoint a = S::Polar(cx, cy, r * 0.15, 360.0 * i / n), b = S::Polar(cx, cy, r * 0.85, 360.0 * i / n);
    s.Line(a.x, a.y, b.x, b.y);
  }
}

// A slotted weight (cylinder seen from the side) with a knob, its base centre at (x, y).
void SlottedWeight(S& s, double x, double y, double w, double h, const char* pszMass) {
  s.Fill(255);
  s.Shape({{x - w / 2, y - h}, {x + w / 2, y - h}, {x + w / 2, y}, {x - w / 2, y}});
  // The base ellipse is filled over the straight lower edge of the body, which gives the rounded
  // bottom; the top ellipse comes after the body for the same reason.
  s.Oval(x, y, w / 2, w / 8);
  s.Oval(x, y - h, w / 2, w / 8);
  s.Rect(x - w / 10, y - h - w / 4, x + w / 10, y - h - w / 16);
  s.Oval(x, y - h - w / 4, w / 6, w / 20);
  s.Fill(-1);
  // A null mass leaves the weight without a label. The lettering scales with the height: 110 high
  // gives a size of 49.5.
  if (pszMass != nullptr) s.Text(x, y - h * 0.8, pszMass, h * 0.45);
}

// A hook weight: cylinder with a hook above, its base centre at (x, y).
void HookWeight(S& s, double x, double y, double w, double h) {
  s.Fill(255);
  s.Rect(x - w / 2, y - h, x + w / 2, y);
  s.Oval(x, y - h, w / 2, w / 8);
  s.Fill(-1);
  // Only the front half of the base ellipse is drawn, because the back half would be hidden by the
  // body.
  s.Arc(x, y, w / 2, w / 8, 180, 360);
  s.Line(x, y - h - w / 8, x, y - h - w * 0.4);
  // Two arcs of the same circle make the hook, open on the lower right. Its top lies 0.52 w above
  // the body.
  s.Arc(x + w * 0.12, y - h - w * 0.4, w * 0.12, w * 0.12, 0, 180);
  s.Arc(x + w * 0.12, y - h - w * 0.4, w * 0.12, w * 0.12, 180, 250);
}

// ---- Electricity ---------------------------------------------------------------------------

void DrawLight(S& s) {
  s.Line(150, 0, 150, 120);
  s.Fill(255);
  s.Rect(135, 120, 165, 160);
  s.Shape({{140, 160}, {160, 160}, {280, 250}, {20, 250}});
  // Painted after the shade, so the bulb covers the middle of the shade's lower edge.
  s.Circle(150, 290, 55);
  s.Fill(-1);
  s.Line(135, 250, 135, 290);
  s.Line(165, 250, 165, 290);
  s.Width(2);
  // The zigzag starts and ends on the two leads drawn above, at x = 135 and x = 165.
  s.Lines({{135, 290}, {141, 278}, {147, 290}, {153, 278}, {159, 290}, {165, 290}});
  s.Width(3);
  for (int i = 0; i < 5; ++i) {
    // Rays at 200, 235, 270, 305 and 340 degrees, spread evenly about straight down. They start 15
    // outside the glass, whose radius is 55.
    const SketchPoint a = S::Polar(150, 290, 70, 200 + 35.0 * i), b = S::Polar(150, 290, 95, 200 + 35.0 * i);
    s.Line(a.x, a.y, b.x, b.y);
  }
}

void DrawBulb(S& s) {
  s.Fill(255);
  s.Shape({{80, 245}, {170, 245}, {165, 330}, {85, 330}});
  s.Fill(-1);
  // Each thread line falls by 8 across the cap, which suggests a screw; the lines are 20 apart.
  for (int i = 0; i < 4; ++i) s.Line(80, 262.0 + i * 20, 170, 254.0 + i * 20);
  s.Fill(0);
  s.Shape({{100, 330}, {150, 330}, {135, 360}, {115, 360}});
  s.Fill(-1);
  // The glass is open for the 70 degrees around the bottom. Its ends fall at about (65, 220) and
  // (185, 220), where the two neck lines take over, so a change of the arc must move those too.
  s.Arc(125, 130, 105, 110, -55, 235);
  s.Line(65, 220, 80, 245);
  s.Line(185, 220, 170, 245);
  s.Line(110, 245, 105, 130);
  s.Line(140, 245, 145, 130);
  s.Width(2);
  s.Lines({{105, 130}, {112, 110}, {118, 130}, {125, 110}, {132, 130}, {138, 110}, {145, 130}});
}

void DrawCellBox(S& s) {
  // A battery box: four cells in a tray with two terminals.
  s.Width(4);
  s.Fill(255);
  s.Rect(20, 80, 580, 300);
  s.Fill(-1);
  for (int i = 0; i < 4; ++i) {
    // A cell is 120 wide with a cap of 10, so the step of 135 leaves 5 between neighbours: the
    // cells start at 40, 175, 310 and 445, and the last cap ends at 575, inside the tray.
    const double x = 40 + i * 135.0;
    s.Round(x, 110, x + 120, 270, 20);
    s.Rect(x + 120, 175, x + 130, 205);
    s.Line(x + 20, 110, x + 20, 270);
  }
  Post(s, 110, 80, 30);
  Post(s, 490, 80, 30);
  s.Text(110, 10, "-", 60, true);
  s.Text(490, 10, "+", 60, true);
}

void DrawDryCell(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Rect(40, 40, 180, 330);
  s.Oval(110, 40, 70, 18);
  s.Fill(-1);
  // Just the front half of the base shows, while the top face above is a full ellipse.
  s.Arc(110, 330, 70, 18, 180, 360);
  s.Fill(255);
  // Drawn after the top face so that the cap stands on it instead of being cut by its outline.
  s.Rect(95, 10, 125, 35);
  s.Oval(110, 10, 15, 5);
  s.Fill(-1);
  s.Text(110, 120, "+", 60, true);
  s.Text(110, 230, "1.5V", 40);
}

void DrawSwitch(S& s) {
  // A knife switch on a board: the hinge post, the blade raised, the clip.
  s.Width(4);
  s.Fill(255);
  s.Shape({{40, 260}, {560, 260}, {600, 330}, {0, 330}});
  s.Rect(0, 330, 600, 360);
  s.Rect(90, 200, 140, 260);
  s.Rect(430, 200, 490, 260);
  s.Fill(-1);
  // The two uprights of the clip leave a gap of 40 into which the blade would drop.
  s.Line(440, 200, 440, 160);
  s.Line(480, 200, 480, 160);
  s.Width(14);
  s.Line(115, 210, 400, 60);
  s.Width(4);
  s.Fill(255);
  // The handle comes after the blade and covers its end at (400, 60).
  s.Round(385, 20, 470, 75, 20);
  s.Fill(-1);
  Post(s, 60, 300, 28);
  Post(s, 540, 300, 28);
}

void DrawRheostat(S& s) {
  // A slide rheostat: the wound tube between two end blocks, the bar above and its slider.
  s.Width(4);
  s.Fill(255);
  s.Rect(20, 130, 80, 300);
  s.Rect(520, 130, 580, 300);
  s.Round(80, 170, 520, 280, 50);
  s.Fill(-1);
  s.Width(2);
  // Slanted strokes stand for the winding. The last one starts at 508 and ends at 514, just short
  // of the end block at 520.
  for (double x = 100; x < 510; x += 12) s.Line(x, 172, x + 6, 278);
  s.Width(4);
  s.Line(50, 130, 50, 80);
  s.Line(550, 130, 550, 80);
  s.Width(10);
  s.Line(40, 80, 560, 80);
  s.Width(4);
  s.Fill(255);
  // Painted over the bar, so the slider seems to wrap around it. Its narrow tip ends at y = 172,
  // where the winding strokes begin, and so appears to touch the wire.
  s.Shape({{280, 60}, {340, 60}, {340, 100}, {320, 100}, {312, 172}, {308, 172}, {300, 100}, {280, 100}});
  s.Fill(-1);
  Post(s, 50, 70, 24);
  Post(s, 35, 330, 24);
  Post(s, 565, 330, 24);
}

void DrawResistanceBox(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Shape({{20, 60}, {420, 60}, {400, 90}, {40, 90}});
  s.Rect(40, 90, 400, 250);
  s.Fill(-1);
  static const char* const kFactors[] = {"x1000", "x100", "x10", "x1"};
  for (int i = 0; i < 4; ++i) {
    const double cx = 85 + i * 90.0;
    s.Width(3);
    s.Circle(cx, 150, 34);
    // Nine steps of 36 degrees, clockwise from the top, give ten marks for the digits 0 to 9.
    s.DialTicks(cx, 150, 34, 90, -234, 9, 6, 0);
    s.Width(8);
    // Each knob is turned 72 degrees, or two marks, further than the one before. Counting the top
    // mark as 0 they stand at 0, 2, 4 and 6, which with the factors below makes 246.
    const SketchPoint p = S::Polar(cx, 150, 24, 90 - i * 72.0);
    s.Line(cx, 150, p.x, p.y);
    s.Width(3);
    s.Text(cx, 200, kFactors[i], 24);
  }
  Post(s, 60, 50, 18);
  Post(s, 380, 50, 18);
}

// The two ammeter pictures differ in the needle angle alone: 110 here, a low reading, and 70 in
// the next, a high one.
void DrawAmmeterSmall(S& s) { Meter(s, 600, 450, "A", 110, 3); }
void DrawAmmeter(S& s) { Meter(s, 600, 450, "A", 70, 3); }
void DrawVoltmeter(S& s) { Meter(s, 600, 450, "V", 95, 3); }

void DrawEnergyMeter(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Round(60, 10, 540, 620, 30);
  s.Rect(100, 60, 500, 380);
  s.Fill(-1);
  s.Text(300, 80, "kW·h", 60, true);
  for (int i = 0; i < 5; ++i) {
    // The windows repeat every 64, and the five digits below use the same step, so both have to
    // change together.
    s.Rect(140 + i * 64.0, 170, 196 + i * 64.0, 240);
  }
  s.Text(172, 180, "0", 50);
  s.Text(236, 180, "3", 50);
  s.Text(300, 180, "8", 50);
  s.Text(364, 180, "2", 50);
  s.Text(428, 180, "6", 50);
  s.Line(130, 300, 470, 300);
  // A very flat ellipse across the line shows the rotating disc seen from its edge.
  s.Oval(300, 300, 120, 14);
  s.Text(300, 320, "220V  10A  50Hz", 30);
  s.Rect(100, 430, 500, 590);
  for (int i = 0; i < 4; ++i) Post(s, 150 + i * 100.0, 570, 40);
}

void DrawMultimeter(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Round(30, 10, 450, 700, 30);
  s.Fill(-1);
  s.Rect(70, 50, 410, 280);
  const double cx = 240, cy = 300;
  // The three arcs share a centre 20 below the window. Between 48 and 132 degrees even the widest
  // spans only about x = 99 to 381, inside the window's 70 to 410.
  for (double r : {210.0, 180.0, 150.0}) s.Arc(cx, cy, r, r, 48, 132);
  s.DialTicks(cx, cy, 210, 132, 48, 40, 8, 5);
  s.Width(4);
  const SketchPoint tip = S::Polar(cx, cy, 220, 100);
  // The needle starts at y = 270 and not at the arcs' centre of y = 300, which would put its foot
  // outside the window.
  s.Line(cx, 270, tip.x, tip.y);
  s.Width(3);
  s.Text(240, 190, "Ω  V  mA", 30);
  s.Circle(240, 450, 90);
  s.Fill(200);
  s.Round(225, 365, 255, 535, 12);
  s.Fill(-1);
  // The marks go from 30 degrees over the top, left and bottom to 330, leaving 60 degrees free at
  // the right. They lie outside the knob, whose radius is 90.
  s.DialTicks(240, 450, 120, 30, 330, 14, 10, 0);
  s.Fill(0);
  s.Circle(120, 630, 22);
  s.Circle(360, 630, 22);
  s.Fill(-1);
  s.Text(120, 570, "+", 40, true);
  s.Text(360, 570, "-", 40, true);
}

void DrawDemoMeter(S& s) {
  // A demonstration meter: a large upright dial on a stand.
  s.Fill(255);
  s.Round(30, 10, 370, 300, 20);
  s.Fill(-1);
  const double cx = 200, cy = 250;
  s.Arc(cx, cy, 160, 160, 35, 145);
  // Twenty divisions of 5.5 degrees, with the labels 0, 1 and 2 at the start, middle and end.
  s.DialTicks(cx, cy, 160, 145, 35, 20, 10, 5);
  s.Text(90, 50, "0", 24);
  s.Text(200, 60, "1", 24);
  s.Text(310, 50, "2", 24);
  s.Width(4);
  // At 120 degrees the needle has moved 25 of the 110 degrees, a reading of about 0.45 on the
  // scale of 0 to 2.
  const SketchPoint tip = S::Polar(cx, cy, 165, 120);
  s.Line(cx, cy, tip.x, tip.y);
  s.Width(3);
  s.Text(200, 180, "G", 50, true);
  s.Fill(255);
  s.Rect(170, 300, 230, 350);
  s.Rect(60, 350, 340, 390);
  s.Fill(-1);
  Post(s, 100, 350, 16);
  Post(s, 200, 350, 16);
  Post(s, 300, 350, 16);
}

void DrawInductionCoil(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Rect(10, 250, 420, 290);
  s.Round(60, 100, 370, 230, 10);
  s.Fill(-1);
  s.Oval(60, 165, 18, 65);
  s.Width(2);
  // Right-hand halves of narrow ellipses, 10 apart, give the winding its round look.
  for (double x = 80; x < 360; x += 10) s.Arc(x, 165, 6, 65, -90, 90);
  s.Width(4);
  s.Rect(100, 230, 120, 250);
  s.Rect(310, 230, 330, 250);
  s.Line(60, 100, 60, 40);
  s.Line(370, 100, 370, 40);
  s.Line(60, 40, 190, 40);
  s.Line(370, 40, 240, 40);
  s.Fill(0);
  // The balls cover the wire ends and leave a spark gap of 24, from 203 to 227.
  s.Circle(195, 40, 8);
  s.Circle(235, 40, 8);
  s.Fill(-1);
  Post(s, 40, 250, 18);
  Post(s, 390, 250, 18);
}

void DrawConductorSphere(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Circle(150, 110, 95);
  s.Fill(-1);
  // A short arc at the upper left, inside the outline, is the highlight that makes the disc look
  // like a sphere.
  s.Arc(150, 110, 60, 60, 110, 160);
  s.Fill(255);
  // The rod begins at 205, the lowest point of the sphere (110 + 95).
  s.Rect(140, 205, 160, 360);
  s.Shape({{70, 380}, {230, 380}, {210, 360}, {90, 360}});
  s.Fill(-1);
}

void DrawHalfSphere(S& s) {
  s.Width(8);
  s.Arc(300, 240, 220, 200, 0, 180);
  // The rim is a whole ellipse without a fill, so the dome looks hollow; the rod starts at its
  // lowest point, 240 + 40.
  s.Oval(300, 240, 220, 40);
  s.Fill(255);
  s.Rect(285, 280, 315, 620);
  s.Shape({{160, 660}, {440, 660}, {400, 620}, {200, 620}});
  s.Fill(-1);
  s.Width(6);
  s.Arc(300, 240, 160, 140, 110, 150);
}

void DrawFaradayCylinder(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Rect(70, 40, 230, 230);
  s.Oval(150, 230, 80, 16);
  s.Fill(-1);
  // Drawn without a fill, unlike the bottom, so that the open mouth shows both of its edges.
  s.Oval(150, 40, 80, 16);
  s.Line(80, 60, 80, 220);
  s.Fill(255);
  s.Rect(140, 246, 160, 350);
  s.Shape({{70, 370}, {230, 370}, {210, 350}, {90, 350}});
  s.Fill(-1);
}

void DrawElectroscope(S& s) {
  // A flask-shaped case, the rod through the stopper with a ball on top, two leaves apart.
  s.Fill(255);
  s.Circle(150, 30, 22);
  s.Fill(-1);
  s.Width(6);
  s.Line(150, 52, 150, 240);
  s.Width(3);
  s.Fill(200);
  // The stopper is filled over the rod, which must already be drawn, so the rod vanishes into it
  // and comes out below.
  s.Rect(125, 90, 175, 130);
  s.Fill(-1);
  // The outline is left open between x = 125 and x = 175, where the stopper closes the neck.
  s.Lines({{125, 130}, {125, 150}, {40, 250}, {40, 370}, {260, 370}, {260, 250}, {175, 150}, {175, 130}});
  // The two leaves are mirror images about the rod at x = 150; a change to one needs the matching
  // change in the other, 115 to 185 for example.
  s.Shape({{150, 240}, {115, 320}, {105, 315}, {145, 235}});
  s.Shape({{150, 240}, {185, 320}, {195, 315}, {155, 235}});
  s.Rect(20, 370, 280, 390);
}

// ---- Mechanics and measuring ---------------------------------------------------------------

void DrawTickerTimer(S& s) {
  s.Width(4);
  s.Fill(255);
  s.Rect(20, 260, 580, 300);
  s.Round(120, 110, 460, 260, 12);
  s.Fill(-1);
  s.Line(160, 110, 160, 90);
  s.Line(160, 90, 420, 90);
  s.Fill(0);
  s.Circle(420, 90, 10);
  s.Fill(-1);
  s.Rect(400, 100, 440, 120);
  // The paper tape through the guide, its dots.
  s.Width(3);
  // No fill here, so the timer's body stays visible through the tape.
  s.Rect(0, 200, 600, 230);
  s.Fill(0);
  // Six dots from 470 to 590, beyond the body's right edge at 460. Their equal spacing is the
  // trace of a steady speed.
  for (double x = 470; x < 600; x += 24) s.Circle(x, 215, 4);
  s.Fill(-1);
  s.Text(290, 150, "~220V", 40);
  Post(s, 160, 260, 20);
  Post(s, 220, 260, 20);
}

void DrawStopwatch(S& s) {
  s.Fill(255);
  s.Rect(280, 0, 320, 40);
  s.Rect(265, 40, 335, 60);
  s.Fill(-1);
  s.Width(5);
  s.Circle(300, 320, 260);
  s.Width(3);
  s.Circle(300, 320, 240);
  // Sixty divisions of 6 degrees, clockwise from the top, with a longer mark at each fifth to
  // match the numbers below.
  s.DialTicks(300, 320, 240, 90, -270, 60, 12, 5);
  for (int i = 0; i < 12; ++i) {
    const SketchPoint p = S::Polar(300, 320, 180, 90 - i * 30.0);
    // Position 0 is labelled 60, the others 5 to 55. Taking off 18, half the letter size, centres
    // the number on its point. The temporary string lives until the end of this statement, so the
    // pointer is valid for the call.
    s.Text(p.x, p.y - 18, std::to_string(i == 0 ? 60 : i * 5).c_str(), 36);
  }
  s.Circle(300, 230, 50);
  s.DialTicks(300, 230, 50, 90, -270, 15, 6, 5);
  s.Width(5);
  // The long hand at 30 degrees is 60 degrees past the top, which is 10 on the dial.
  const SketchPoint h = S::Polar(300, 320, 220, 30);
  s.Line(300, 320, h.x, h.y);
  const SketchPoint m = S::Polar(300, 230, 42, 150);
  s.Line(300, 230, m.x, m.y);
  s.Fill(0);
  s.Circle(300, 320, 10);
  s.Fill(-1);
}

void DrawBalance(S& s) {
  // A pan balance: base, pillar, beam with the pointer and scale, two hanging pans.
  s.Fill(255);
  s.Rect(100, 520, 700, 560);
  s.Rect(380, 120, 420, 520);
  s.Fill(-1);
  s.Width(8);
  s.Line(120, 120, 680, 120);
  s.Width(3);
  s.Fill(0);
  s.Shape({{385, 120}, {415, 120}, {400, 100}});
  s.Fill(-1);
  // The pointer is 300 long, the radius of the scale arc around the same pivot. It hangs straight
  // down at 270, the middle of 262 to 278, so the balance is shown level.
  s.Line(400, 120, 400, 420);
  s.Arc(400, 120, 300, 300, 262, 278);
  // Eight divisions of 2 degrees; with a longer mark at each fourth, the ends and the middle stand
  // out.
  s.DialTicks(400, 120, 300, 262, 278, 8, 10, 4);
  // The pans hang 250 to either side of the pillar at x = 400, and the strings end on the pan's
  // rim at y = 420.
  for (double x : {150.0, 650.0}) {
    s.Line(x, 120, x - 80, 420);
    s.Line(x, 120, x + 80, 420);
    s.Fill(255);
    s.Shape({{x - 100, 420}, {x + 100, 420}, {x + 70, 450}, {x - 70, 450}});
    s.Fill(-1);
  }
  s.Fill(255);
  // Added last so that it covers a piece of the pointer.
  s.Rect(380, 320, 420, 340);
  s.Fill(-1);
}

void DrawCaliper(S& s) {
  // Main beam with its scale and fixed jaws, the vernier slider with its jaws and scale.
  s.Fill(255);
  s.Rect(60, 100, 780, 150);
  s.Shape({{60, 100}, {110, 100}, {110, 260}, {90, 300}, {60, 260}});
  s.Shape({{60, 100}, {60, 40}, {80, 20}, {95, 100}});
  s.Fill(-1);
  s.Width(2);
  for (int i = 0; i <= 60; ++i) {
    const double x = 110 + i * 10.0;
    // Marks grow upwards from the beam's lower edge, which is where the vernier marks start
    // downwards, so the two scales meet. A step is 10 wide; fifth and tenth marks are longer.
    s.Line(x, 150, x, 150 - (i % 10 == 0 ? 22 : (i % 5 == 0 ? 16 : 10)));
  }
  for (int i = 0; i <= 6; ++i) s.Text(110 + i * 100.0, 104, std::to_string(i).c_str(), 18);
  s.Width(3);
  s.Fill(255);
  // The slider is drawn as pieces below y = 150 and above y = 100, leaving the beam between them
  // free so its scale is not painted over.
  s.Shape({{260, 150}, {420, 150}, {420, 200}, {300, 200}, {300, 250}, {280, 300}, {260, 260}});
  s.Shape({{260, 100}, {300, 100}, {290, 30}, {275, 20}, {270, 100}});
  s.Rect(260, 85, 420, 100);
  s.Fill(-1);
  s.Width(2);
  // Ten vernier steps of 9 cover 90, the width of nine steps on the main scale; that difference is
  // what makes a vernier work. Its zero at 300 meets main mark 19, and its last mark at 390 meets
  // mark 28.
  for (int i = 0; i <= 10; ++i) s.Line(300 + i * 9.0, 150, 300 + i * 9.0, 150 + (i % 5 == 0 ? 18 : 12));
  s.Width(3);
  s.Rect(340, 75, 370, 85);
  s.Line(780, 125, 840, 125);
}

void DrawSpringBalance(S& s) {
  s.Width(6);
  // Leaves the ring open at the left, where the arc stops at 200 degrees.
  s.Arc(150, 40, 25, 25, -90, 200);
  s.Line(150, 65, 150, 80);
  s.Width(4);
  s.Fill(255);
  s.Round(80, 80, 220, 720, 20);
  s.Fill(-1);
  s.Rect(120, 120, 180, 650);
  s.Width(2);
  for (int i = 0; i <= 50; ++i) {
    // A whole unit is 100 high, so the value v lies at y = 140 + 100 v, with 0 at the top and 5 at
    // 640.
    const double y = 140 + i * 10.0;
    s.Line(180, y, 180 - (i % 10 == 0 ? 24 : (i % 5 == 0 ? 16 : 10)), y);
    if (i % 10 == 0) s.Text(200, y - 12, std::to_string(i / 10).c_str(), 24);
  }
  s.Width(3);
  s.Spring(140, 125, 140, 330, 14, 14);
  s.Fill(0);
  // The tip is at y = 340, a reading of 2. To show another value, the end of the spring above,
  // this pointer and the start of the rod below have to move by the same amount.
  s.Shape({{125, 330}, {160, 340}, {125, 350}});
  s.Fill(-1);
  s.Width(5);
  s.Line(140, 350, 140, 760);
  // The two arcs join at 330 degrees, which is the same as -30, and form three quarters of a
  // circle.
  s.Arc(160, 770, 20, 20, 180, 330);
  s.Arc(160, 770, 20, 20, -30, 90);
  s.Width(3);
  s.Text(100, 680, "N", 30, true);
}

void DrawWeights(S& s) {
  // All three stand on the same base line at 250, and their size falls with the mass.
  SlottedWeight(s, 80, 250, 110, 110, "100g");
  SlottedWeight(s, 200, 250, 90, 90, "50g");
  SlottedWeight(s, 300, 250, 70, 70, "20g");
}

void DrawSteelyard(S& s) {
  // Beam with marks, the hanging loop, the pan on chains at one end, the weight on a string.
  s.Width(8);
  // The beam rises by 20 over a length of 500, a slope of 0.04, which the marks below repeat.
  // Moving an end of the beam means changing that factor as well.
  s.Line(20, 120, 520, 100);
  s.Width(2);
  for (int i = 0; i < 20; ++i) {
    const double x = 150 + i * 18.0;
    // Keeps the marks on the beam's upper edge: at x = 150 the mark goes from 103.8 to 111.8,
    // while the beam, 8 thick, begins at 110.8.
    s.Line(x, 115 - (x - 20) * 0.04 - 6, x, 115 - (x - 20) * 0.04 + 2);
  }
  s.Width(3);
  s.Line(90, 118, 90, 60);
  s.Arc(90, 45, 15, 15, -90, 270);
  s.Line(50, 120, 20, 260);
  s.Line(50, 120, 80, 260);
  s.Fill(255);
  s.Shape({{0, 260}, {100, 260}, {80, 285}, {20, 285}});
  s.Fill(-1);
  // The string starts at 106, the height of the sloping beam at x = 380.
  s.Line(380, 106, 380, 200);
  s.Fill(255);
  s.Shape({{365, 200}, {395, 200}, {410, 260}, {350, 260}});
  s.Fill(-1);
}

void DrawHookWeight1(S& s) { HookWeight(s, 100, 300, 120, 150); }

void DrawHookWeight2(S& s) {
  // Drawn from the bottom up: the hook of the lowest weight reaches up to 317.6, and the body
  // above it, ending at 330, covers its tip so that the two look linked.
  HookWeight(s, 100, 500, 120, 120);
  HookWeight(s, 100, 330, 120, 120);
  HookWeight(s, 100, 160, 120, 120);
}

// ---- Vehicles and things -----------------------------------------------------------------

void DrawPlaneSide(S& s) {
  s.Fill(255);
  s.Shape({{30, 150}, {80, 120}, {560, 110}, {640, 130}, {560, 160}, {80, 170}});
  s.Shape({{70, 125}, {40, 40}, {90, 40}, {150, 118}});
  // The wing follows the fuselage and so lies in front of it, while the windows are added
  // afterwards.
  s.Shape({{260, 150}, {380, 150}, {300, 230}, {250, 230}});
  s.Fill(-1);
  // Eleven windows, the first at 190 and the last at 490.
  for (double x = 190; x < 520; x += 30) s.Round(x, 122, x + 14, 136, 4);
  s.Line(580, 120, 610, 125);
}

void DrawPlaneTop(S& s) {
  s.Fill(255);
  // One closed outline, mirrored about x = 300: a point at 300 + d has its partner at 300 - d,
  // such as 580 and 20. Edit both sides to keep the plane even.
  s.Shape({{300, 20},
           {320, 60},
           {320, 230},
           {580, 330},
           {580, 360},
           {320, 320},
           {315, 460},
           {380, 500},
           {380, 520},
           {300, 505},
           {220, 520},
           {220, 500},
           {285, 460},
           {280, 320},
           {20, 360},
           {20, 330},
           {280, 230},
           {280, 60}});
  s.Fill(-1);
  // The engines are mirrored as well, 150 to 180 against 420 to 450.
  s.Rect(150, 265, 180, 300);
  s.Rect(420, 265, 450, 300);
}

void DrawRocket(S& s) {
  s.Fill(255);
  s.Shape({{100, 0}, {140, 60}, {140, 330}, {60, 330}, {60, 60}});
  // The fins mirror each other about x = 100, like the body.
  s.Shape({{60, 250}, {20, 340}, {60, 330}});
  s.Shape({{140, 250}, {180, 340}, {140, 330}});
  s.Fill(-1);
  s.Circle(100, 130, 18);
  s.Line(60, 200, 140, 200);
  // The two flame curves start under the body and meet at (100, 420).
  s.Curve({{75, 330}, {70, 370}, {90, 390}, {100, 420}});
  s.Curve({{125, 330}, {130, 370}, {110, 390}, {100, 420}});
}

void DrawScissors(S& s) {
  s.Width(5);
  s.Oval(70, 80, 55, 38);
  s.Oval(70, 220, 55, 38);
  s.Fill(255);
  // Each blade passes the pivot at (200, 150) and runs on to the opposite side; the second is
  // filled over the first, which gives the crossing.
  s.Shape({{120, 100}, {200, 150}, {480, 100}, {200, 135}});
  s.Shape({{120, 200}, {200, 150}, {480, 200}, {200, 165}});
  s.Fill(-1);
  s.Circle(200, 150, 8);
}

void DrawCar(S& s) {
  s.Fill(255);
  s.Shape({{20, 200},
           {30, 140},
           {140, 125},
           {210, 65},
           {380, 60},
           {460, 125},
           {560, 140},
           {580, 200},
           {580, 220},
           {20, 220}});
  s.Fill(-1);
  s.Shape({{225, 75}, {290, 72}, {290, 125}, {165, 128}});
  s.Shape({{305, 72}, {375, 70}, {430, 125}, {305, 125}});
  s.Line(300, 128, 300, 210);
  // The white fill lets the wheels cover the lower edge of the body, so they must come after it.
  s.Fill(255);
  Wheel(s, 140, 220, 50, 6);
  Wheel(s, 460, 220, 50, 6);
  s.Fill(-1);
}

void DrawElectrometer(S& s) {
  // A round case on feet, a vertical rod with a ball, the pivoted pointer before a scale.
  s.Fill(255);
  s.Circle(150, 30, 22);
  s.Fill(-1);
  s.Width(6);
  s.Line(150, 52, 150, 300);
  s.Width(3);
  // The case has no fill, otherwise it would hide the rod drawn before it.
  s.Circle(150, 230, 130);
  s.Arc(150, 230, 110, 110, 20, 160);
  // Fourteen divisions of 10 degrees each.
  s.DialTicks(150, 230, 110, 160, 20, 14, 8, 0);
  s.Width(6);
  // The pointer stands at about 43 degrees and is about 103 long, so it ends just inside the
  // scale's radius of 110.
  s.Line(150, 230, 225, 160);
  s.Width(3);
  s.Fill(0);
  s.Circle(150, 230, 7);
  s.Fill(255);
  s.Rect(120, 360, 180, 380);
  s.Rect(60, 380, 240, 395);
  s.Fill(-1);
}

void DrawCandle(S& s) {
  s.Fill(255);
  s.Rect(90, 280, 210, 700);
  s.Oval(150, 280, 60, 14);
  s.Fill(-1);
  // The front half of the base completes the cylinder; the full ellipse above shows its top.
  s.Arc(150, 700, 60, 14, 180, 360);
  s.Width(5);
  s.Line(150, 280, 150, 240);
  s.Width(3);
  // Two curves with shared ends at (150, 260) and (150, 60) enclose the outer flame; the next two
  // do the same for its inner cone.
  s.Curve({{150, 260}, {100, 220}, {120, 140}, {150, 60}});
  s.Curve({{150, 60}, {180, 140}, {200, 220}, {150, 260}});
  s.Curve({{150, 240}, {135, 210}, {140, 170}, {150, 140}});
  s.Curve({{150, 140}, {160, 170}, {165, 210}, {150, 240}});
}

void DrawHammer(S& s) {
  s.Fill(255);
  s.Shape({{60, 40}, {320, 40}, {340, 60}, {340, 120}, {320, 140}, {60, 140}, {40, 110}, {40, 70}});
  // The handle starts at y = 140, exactly on the head's lower edge.
  s.Round(170, 140, 220, 700, 15);
  s.Fill(-1);
}

void DrawBolt(S& s) {
  s.Fill(255);
  s.Shape({{20, 20}, {120, 20}, {130, 50}, {130, 110}, {120, 140}, {20, 140}});
  s.Rect(130, 55, 420, 105);
  s.Fill(-1);
  s.Line(20, 60, 125, 60);
  s.Line(20, 100, 125, 100);
  s.Width(2);
  // Fifteen slanted strokes mark the thread. The last ends at 413, before the tip at 420, and the
  // shank from 130 to 210 stays smooth.
  for (double x = 210; x < 420; x += 14) s.Line(x, 55, x + 7, 105);
  s.Width(3);
}

void DrawPropeller(S& s) {
  s.Fill(255);
  for (int i = 0; i < 3; ++i) {
    const double a = 90 + i * 120.0;
    // The blade is uneven on purpose of its shape: 18 degrees to one side and 12 to the other at
    // half length, which makes it look twisted. Its root points lie 40 from the centre.
    const SketchPoint tip = S::Polar(300, 300, 280, a), l = S::Polar(300, 300, 150, a + 18),
                      r = S::Polar(300, 300, 150, a - 12), b1 = S::Polar(300, 300, 40, a + 30),
                      b2 = S::Polar(300, 300, 40, a - 30);
    s.Curve({b1, l, S::Polar(300, 300, 270, a + 8), tip});
    s.Curve({tip, S::Polar(300, 300, 250, a - 10), r, b2});
  }
  // The hub, with radius 50, is painted after the blades and hides their open roots at radius 40.
  s.Circle(300, 300, 50);
  s.Fill(0);
  s.Circle(300, 300, 12);
  s.Fill(-1);
}

void DrawBus(S& s) {
  s.Fill(255);
  s.Round(20, 40, 860, 330, 30);
  s.Fill(-1);
  // The last window ends at 725, clear of the door that starts at 760.
  for (int i = 0; i < 6; ++i) s.Rect(60 + i * 115.0, 80, 150 + i * 115.0, 170);
  s.Rect(760, 80, 840, 280);
  s.Line(20, 210, 740, 210);
  s.Fill(255);
  Wheel(s, 180, 330, 60, 6);
  Wheel(s, 680, 330, 60, 6);
  s.Fill(-1);
}

void DrawSubmarine(S& s) {
  s.Fill(255);
  // Tower and periscope come before the hull, whose top at 100 covers the tower's foot at 110.
  s.Shape({{340, 110}, {360, 40}, {470, 40}, {490, 110}});
  s.Rect(410, 0, 420, 40);
  s.Line(410, 0, 450, 0);
  s.Round(40, 100, 860, 240, 70);
  s.Shape({{860, 170}, {900, 120}, {910, 220}});
  s.Fill(-1);
  // Five portholes, from 150 to 590.
  for (double x = 150; x < 700; x += 110) s.Circle(x, 170, 18);
}

void DrawFlashlight(S& s) {
  s.Fill(255);
  s.Rect(20, 100, 360, 180);
  s.Shape({{360, 100}, {440, 60}, {440, 220}, {360, 180}});
  s.Rect(440, 55, 460, 225);
  s.Rect(180, 80, 230, 100);
  s.Fill(-1);
  // Grip lines on the rear part only, the last at 140.
  for (double x = 40; x < 160; x += 20) s.Line(x, 100, x, 180);
  s.Width(2);
  s.Line(470, 80, 560, 30);
  s.Line(470, 140, 580, 140);
  s.Line(470, 200, 560, 250);
}

void DrawIronWheel(S& s) {
  s.Width(5);
  s.Fill(255);
  s.Circle(200, 200, 190);
  s.Fill(-1);
  // Called with the fill off, so the white disc behind it stays and only rim, hub and eight spokes
  // are added.
  Wheel(s, 200, 200, 170, 8);
  s.Fill(0);
  s.Circle(200, 200, 12);
  s.Fill(-1);
}

void DrawIronBall(S& s) {
  s.Width(4);
  s.Fill(150);
  s.Circle(150, 150, 140);
  s.Fill(255);
  // A white spot up and to the left of the centre acts as the highlight on the grey ball.
  s.Oval(105, 100, 35, 22);
  s.Fill(-1);
}

void DrawCoil(S& s) {
  // A helix of wire seen from the side with its two leads.
  s.Width(4);
  s.Line(20, 200, 80, 200);
  for (int i = 0; i < 8; ++i) {
    const double x = 100 + i * 45.0;
    // The left half of a turn is thick and the right half, shifted by 20, is thin, so the eye
    // takes one as the front and the other as the back of the wire. The width must go back to 4
    // before the next turn.
    s.Arc(x, 140, 30, 80, 90, 270);
    s.Width(2);
    s.Arc(x + 20, 140, 30, 80, -90, 90);
    s.Width(4);
  }
  // This lead ends at (100, 220), the lowest point of the first turn.
  s.Line(80, 200, 100, 220);
  s.Line(445, 220, 500, 200);
  s.Line(500, 200, 560, 200);
}

void DrawRubberWheel(S& s) {
  s.Fill(80);
  s.Circle(200, 200, 190);
  s.Fill(255);
  // The white disc over the dark one leaves a tyre 60 thick.
  s.Circle(200, 200, 130);
  s.Fill(-1);
  s.Circle(200, 200, 110);
  s.Circle(200, 200, 30);
  for (int i = 0; i < 5; ++i) {
    // Five holes, 72 degrees apart, starting at the top.
    const SketchPoint p = S::Polar(200, 200, 70, 90 + i * 72.0);
    s.Circle(p.x, p.y, 12);
  }
}

void DrawDolly(S& s) {
  s.Fill(255);
  s.Rect(30, 60, 470, 130);
  s.Fill(-1);
  s.Line(470, 90, 540, 90);
  s.Circle(550, 90, 10);
  s.Fill(255);
  // The wheels reach up to y = 125 and cover 5 of the bed, which therefore has to be drawn first.
  Wheel(s, 110, 165, 40, 6);
  Wheel(s, 390, 165, 40, 6);
  s.Fill(-1);
}

void DrawTuningFork(S& s) {
  s.Width(4);
  s.Fill(255);
  // Prongs and stem are a single outline, mirrored about x = 150. The stem ends at y = 520, where
  // the box begins.
  s.Shape({{80, 20},
           {110, 20},
           {110, 300},
           {150, 330},
           {190, 300},
           {190, 20},
           {220, 20},
           {220, 310},
           {165, 365},
           {165, 520},
           {135, 520},
           {135, 365},
           {80, 310}});
  s.Rect(40, 520, 260, 600);
  s.Fill(-1);
  s.Text(150, 540, "256Hz", 40);
}

void DrawBomb(S& s) {
  // An aerial bomb: the body, its nose and the tail fins.
  s.Fill(255);
  // The fins start at x = 360 and the body reaches to 410, so the body has to be filled after
  // them.
  s.Shape({{360, 150}, {470, 70}, {500, 70}, {480, 150}, {500, 230}, {470, 230}});
  s.Fill(110);
  s.Oval(220, 150, 190, 75);
  s.Fill(-1);
  s.Width(2);
  // The bands end just inside the body's outline, which at x = 110 spans about 89 to 211.
  s.Line(110, 90, 110, 210);
  s.Line(330, 95, 330, 205);
  s.Width(3);
}

void DrawBullet(S& s) {
  s.Fill(200);
  // The two curves meet at the nose, (280, 100), and the line at x = 100 closes them at the back.
  s.Curve({{100, 60}, {160, 60}, {230, 80}, {280, 100}});
  s.Curve({{280, 100}, {230, 120}, {160, 140}, {100, 140}});
  s.Line(100, 60, 100, 140);
  s.Fill(255);
  s.Rect(0, 58, 100, 142);
  s.Fill(-1);
  s.Line(20, 58, 20, 142);
}

void DrawFootball(S& s) {
  s.Width(4);
  s.Circle(200, 200, 185);
  s.Fill(0);
  std::vector<SketchPoint> pent;
  // Corners 72 degrees apart, the first straight up.
  for (int i = 0; i < 5; ++i) pent.push_back(S::Polar(200, 200, 55, 90 + i * 72.0));
  s.Shape(pent);
  s.Fill(-1);
  for (int i = 0; i < 5; ++i) {
    const double a = 90 + i * 72.0;
    // A seam runs outwards from each corner of the middle patch along the same angle.
    const SketchPoint p = S::Polar(200, 200, 55, a), q = S::Polar(200, 200, 120, a);
    s.Line(p.x, p.y, q.x, q.y);
    s.Fill(0);
    std::vector<SketchPoint> outer;
    for (int k = 0; k < 5; ++k)
      outer.push_back(S::Polar(q.x + (q.x - 200) * 0.55, q.y + (q.y - 200) * 0.55, 45, a + 180 + k * 72.0));
    // The outer patch is centred 1.55 x 120 = 186 from the ball's centre, about on its outline at
    // 185. Starting its corners at a + 180 turns one of them towards the middle.
    s.Shape(outer);
    s.Fill(-1);
  }
}

// ---- Magnets -----------------------------------------------------------------------------

void DrawBarMagnet(S& s) {
  s.Width(5);
  s.Fill(150);
  // Only the N half is grey; the two halves share the edge at x = 420.
  s.Rect(20, 40, 420, 200);
  s.Fill(255);
  s.Rect(420, 40, 820, 200);
  s.Fill(-1);
  s.Text(220, 60, "N", 110, true);
  s.Text(620, 60, "S", 110, true);
}

void DrawUMagnet(S& s) {
  s.Width(4);
  s.Fill(255);
  std::vector<SketchPoint> pts{{40, 320}, {40, 160}};
  // The outer bend goes from 180 degrees down to 0, left to right over the top, in steps of 10.
  for (int i = 0; i <= 18; ++i) pts.push_back(S::Polar(200, 160, 160, 180 - i * 10.0));
  pts.insert(pts.end(), {{360, 320}, {280, 320}, {280, 160}});
  // The inner bend is walked the other way, from 0 to 180, so that the outline returns along the
  // inside without crossing itself. It ends at (120, 160), above the last point.
  for (int i = 0; i <= 18; ++i) pts.push_back(S::Polar(200, 160, 80, i * 10.0));
  pts.push_back({120, 320});
  s.Shape(pts);
  s.Fill(-1);
  s.Line(40, 250, 120, 250);
  s.Line(280, 250, 360, 250);
  s.Text(80, 262, "N", 50, true);
  s.Text(320, 262, "S", 50, true);
}

void DrawPoleMagnet(S& s) {
  // The two pole pieces of a motor's magnet with their curved faces towards each other.
  s.Width(5);
  s.Fill(255);
  std::vector<SketchPoint> left{{20, 60}, {260, 60}};
  // Thirteen points in steps of 7.5 degrees, from 135 to 225 on a circle about (450, 250), hollow
  // out the right side. The deepest lies at x = 250.
  for (int i = 0; i <= 12; ++i) left.push_back(S::Polar(450, 250, 200, 135 + i * 7.5));
  left.insert(left.end(), {{260, 440}, {20, 440}});
  s.Shape(left);
  std::vector<SketchPoint> right{{880, 60}, {640, 60}};
  // The right piece mirrors the left about x = 450, so its angles run from 45 down to -45 and the
  // corner at 260 becomes 640. Both circles must keep the same centre, or the faces no longer fit
  // one rotor.
  for (int i = 0; i <= 12; ++i) right.push_back(S::Polar(450, 250, 200, 45 - i * 7.5));
  right.insert(right.end(), {{640, 440}, {880, 440}});
  s.Shape(right);
  s.Fill(-1);
  s.Text(120, 190, "N", 120, true);
  s.Text(780, 190, "S", 120, true);
}

void DrawNeedle(S& s) {
  s.Width(4);
  s.Fill(0);
  // The dark half is the one labelled N; both halves share the edge at x = 200 above the stand.
  s.Shape({{20, 100}, {200, 80}, {200, 120}});
  s.Fill(255);
  s.Shape({{380, 100}, {200, 80}, {200, 120}});
  s.Fill(-1);
  s.Line(200, 100, 200, 200);
  s.Shape({{170, 200}, {230, 200}, {200, 180}});
  s.Text(60, 20, "N", 50, true);
}

// ---- People ------------------------------------------------------------------------------

void DrawLift(S& s) {
  Person(s, {{200, 100},
             {200, 140},
             {200, 280},
             {150, 110},
             {130, 50},
             {250, 110},
             {270, 50},
             {165, 360},
             {150, 440},
             {235, 360},
             {250, 440}});
  s.Width(10);
  // The bar is 10 thick and centred at y = 45, so it passes through the hands at y = 50. The
  // plates follow and cover its ends.
  s.Line(40, 45, 360, 45);
  s.Width(3);
  s.Fill(80);
  s.Round(40, 0, 70, 90, 6);
  s.Round(330, 0, 360, 90, 6);
  s.Fill(-1);
  Ground(s, 60, 340, 450);
}

void DrawDraught(S& s) {
  Person(s, {{150, 110},
             {165, 150},
             {220, 280},
             {220, 180},
             {300, 200},
             {230, 200},
             {300, 215},
             {180, 360},
             {140, 440},
             {260, 350},
             {230, 440}});
  s.Width(5);
  // The rope runs from between the hands, at x = 300, to the left side of the box at 520; the hip
  // lies nearer the box than the neck, so the figure leans away from the load.
  s.Line(300, 205, 520, 250);
  s.Width(3);
  s.Fill(255);
  s.Rect(520, 200, 660, 440);
  s.Fill(-1);
  Ground(s, 60, 700, 450);
}

void DrawThrow(S& s) {
  Person(s, {{200, 150},
             {200, 190},
             {210, 320},
             {150, 150},
             {110, 90},
             {250, 230},
             {290, 190},
             {170, 400},
             {140, 480},
             {260, 390},
             {290, 480}});
  s.Fill(100);
  // The ball's centre is about 22 from the raised hand at (110, 90), less than its radius of 25,
  // so it appears to be held.
  s.Circle(100, 70, 25);
  s.Fill(-1);
  s.Width(2);
  s.Curve({{130, 60}, {200, 20}, {260, 50}, {320, 100}});
  s.Width(3);
  Ground(s, 60, 360, 490);
}

void DrawRun(S& s) {
  Person(s, {{240, 100},
             {225, 140},
             {190, 270},
             {270, 200},
             {310, 160},
             {170, 180},
             {130, 220},
             {270, 320},
             {250, 410},
             {150, 340},
             {80, 330}});
  // The feet are at 410 and 330, both above this line, which shows the runner in mid-stride.
  Ground(s, 40, 360, 440);
}

void DrawJump1(S& s) {
  Person(s, {{200, 80},
             {200, 120},
             {200, 250},
             {140, 90},
             {110, 30},
             {260, 90},
             {290, 30},
             {150, 300},
             {170, 370},
             {250, 300},
             {230, 370}});
  // The ground is 80 below the feet, which is what makes the figure jump.
  Ground(s, 60, 340, 450);
}

void DrawJump2(S& s) {
  // Over a bar: the body stretched forward.
  Person(s, {{330, 120},
             {295, 145},
             {190, 190},
             {350, 190},
             {390, 170},
             {330, 200},
             {380, 220},
             {130, 160},
             {60, 200},
             {120, 220},
             {70, 260}});
  s.Width(5);
  // The bar at 280 must stay below the lowest joint, the foot at 260, with the leg's half width of
  // 10 added.
  s.Line(20, 280, 460, 280);
  s.Width(3);
  s.Rect(20, 280, 30, 440);
  s.Rect(450, 280, 460, 440);
  Ground(s, 0, 480, 440);
}

void DrawPush(S& s) {
  Person(s, {{280, 110},
             {260, 150},
             {170, 270},
             {310, 200},
             {360, 190},
             {300, 180},
             {360, 170},
             {200, 360},
             {130, 430},
             {110, 340},
             {60, 430}});
  s.Fill(255);
  // The hands end at x = 360 and the arm's half width of 8 takes them to 368, so the crate's edge
  // at 370 looks touched.
  s.Rect(370, 170, 560, 430);
  s.Fill(-1);
  Ground(s, 20, 600, 440);
}

void DrawSmash(S& s) {
  Person(s, {{200, 190},
             {200, 230},
             {200, 360},
             {170, 180},
             {200, 130},
             {230, 180},
             {205, 130},
             {170, 440},
             {150, 520},
             {235, 440},
             {255, 520}});
  s.Width(8);
  // The handle starts between the two hands, at 200 and 205, and ends in the middle of the
  // hammer's head, which is filled over it.
  s.Line(202, 130, 300, 60);
  s.Width(3);
  s.Fill(80);
  s.Shape({{280, 20}, {340, 90}, {320, 110}, {260, 40}});
  s.Fill(-1);
  Ground(s, 60, 360, 530);
}

void DrawWalk(S& s) {
  Person(s, {{200, 100},
             {200, 140},
             {200, 280},
             {170, 210},
             {160, 270},
             {230, 210},
             {250, 265},
             {175, 360},
             {150, 440},
             {230, 360},
             {250, 440}});
  // Both feet are at 440, and the leg's half width of 10 brings them down to the line at 450.
  Ground(s, 60, 340, 450);
}

void DrawSit(S& s) {
  Person(s, {{180, 100},
             {180, 140},
             {180, 280},
             {200, 210},
             {260, 230},
             {210, 210},
             {265, 250},
             {300, 280},
             {300, 390},
             {290, 285},
             {285, 390}});
  s.Width(5);
  // The seat at y = 300 lies 20 below the hip, leaving room for the thickness of the thigh; the
  // chair's legs and the ground meet at 400.
  s.Lines({{100, 120}, {120, 300}, {300, 300}});
  s.Line(120, 300, 120, 400);
  s.Line(290, 300, 290, 400);
  s.Width(3);
  Ground(s, 60, 360, 400);
}

}  // namespace

// The table is built on the first call and then shared, so the reference stays valid until the
// program ends. A caller that writes files by these names needs them to be unique.
const std::vector<PhysicsPicture>& PhysicsPictures() {
  // A row holds the file name, a factor, the width and height of the coordinate box, and the
  // drawing function. The box has to suit the numbers in that function: the stopwatch, centred at
  // y = 320 with radius 260, reaches 580 of its 600.
  static const std::vector<PhysicsPicture> kPictures = {
      {"light.emf", 1.0, 300, 390, DrawLight},
      {"bulb.emf", 1.0, 250, 365, DrawBulb},
      {"source1.jpg", 0.25, 600, 340, DrawCellBox},
      {"source2.jpg", 1.0, 220, 340, DrawDryCell},
      {"switch.jpg", 0.25, 600, 360, DrawSwitch},
      {"rheostat.jpg", 0.5, 600, 360, DrawRheostat},
      {"resistancebox.emf", 1.0, 440, 260, DrawResistanceBox},
      {"meter_current.jpg", 0.3, 600, 450, DrawAmmeterSmall},
      {"meter_ampere.jpg", 0.3, 600, 450, DrawAmmeter},
      {"meter_volt.jpg", 0.3, 600, 450, DrawVoltmeter},
      {"meter_energy.jpg", 0.3, 600, 630, DrawEnergyMeter},
      {"meter_multi.jpg", 0.5, 480, 720, DrawMultimeter},
      {"meter_demo.emf", 1.0, 400, 400, DrawDemoMeter},
      {"inductioncoil.emf", 0.7, 430, 300, DrawInductionCoil},
      {"conductorsphere.jpg", 1.0, 300, 390, DrawConductorSphere},
      {"halfsphere.jpg", 0.5, 600, 670, DrawHalfSphere},
      {"faradaycylinder.jpg", 1.0, 300, 380, DrawFaradayCylinder},
      {"electroscope.emf", 1.0, 300, 400, DrawElectroscope},
      {"tickertimer.jpg", 0.5, 600, 310, DrawTickerTimer},
      {"stopwatch.emf", 0.5, 600, 600, DrawStopwatch},
      {"balance.emf", 0.5, 800, 570, DrawBalance},
      {"caliper.emf", 0.5, 860, 310, DrawCaliper},
      {"springbalance.jpg", 0.5, 300, 800, DrawSpringBalance},
      {"weights.emf", 1.0, 360, 260, DrawWeights},
      {"plane_side.emf", 1.0, 650, 240, DrawPlaneSide},
      {"plane_top.emf", 1.0, 600, 530, DrawPlaneTop},
      {"steelyard.emf", 1.0, 530, 300, DrawSteelyard},
      {"hookweight1.emf", 1.0, 200, 310, DrawHookWeight1},
      {"hookweight2.emf", 1.0, 200, 510, DrawHookWeight2},
      {"rocket.emf", 1.0, 200, 430, DrawRocket},
      {"scissors.emf", 1.0, 490, 300, DrawScissors},
      {"car.emf", 1.0, 600, 280, DrawCar},
      {"electrometer.emf", 1.0, 300, 400, DrawElectrometer},
      {"candle.emf", 0.5, 300, 710, DrawCandle},
      {"hammer.emf", 0.5, 360, 710, DrawHammer},
      {"bolt.emf", 1.0, 430, 160, DrawBolt},
      {"propeller.emf", 0.5, 600, 600, DrawPropeller},
      {"bus.emf", 0.5, 880, 400, DrawBus},
      {"submarine.emf", 0.5, 920, 250, DrawSubmarine},
      {"flashlight.emf", 1.0, 590, 260, DrawFlashlight},
      {"ironwheel.emf", 1.0, 400, 400, DrawIronWheel},
      {"ironball.emf", 1.0, 300, 300, DrawIronBall},
      {"coil.emf", 1.0, 570, 240, DrawCoil},
      {"rubberwheel.emf", 1.0, 400, 400, DrawRubberWheel},
      {"dolly.emf", 1.0, 570, 215, DrawDolly},
      {"tuningfork.emf", 1.0, 300, 610, DrawTuningFork},
      {"bomb.emf", 1.0, 510, 250, DrawBomb},
      {"bullet.emf", 1.0, 290, 200, DrawBullet},
      {"football.emf", 1.0, 400, 400, DrawFootball},
      {"barmagnet.emf", 0.5, 840, 240, DrawBarMagnet},
      {"umagnet.emf", 1.0, 400, 330, DrawUMagnet},
      {"polemagnet.emf", 0.5, 900, 500, DrawPoleMagnet},
      {"needle.emf", 0.5, 400, 220, DrawNeedle},
      {"person_lift.emf", 1.0, 400, 480, DrawLift},
      {"person_pull.emf", 1.0, 700, 480, DrawDraught},
      {"person_throw.emf", 1.0, 400, 520, DrawThrow},
      {"person_run.emf", 1.0, 400, 480, DrawRun},
      {"person_jump1.emf", 1.0, 400, 480, DrawJump1},
      {"person_jump2.emf", 1.0, 500, 480, DrawJump2},
      {"person_push.emf", 1.0, 620, 480, DrawPush},
      {"person_smash.emf", 1.0, 400, 560, DrawSmash},
      {"person_walk.emf", 1.0, 400, 480, DrawWalk},
      {"person_sit.emf", 1.0, 400, 440, DrawSit},
  };
  return kPictures;
}
