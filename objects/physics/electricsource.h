// The two-terminal circuit symbols: a body between two terminal leads (batteries, lamp,
// resistors, capacitors, diode, switches, fuse) and the letter meters (lamps with letters in
// their circle). CDrawObject_Physics_Electrics_Source holds the whole behaviour: a seven-point
// line whose symbol is chosen by one signed kind byte. Its subclasses fix only the type id,
// the first kind and the default size; the meters add two letter bytes and their own type
// page. The type page turns any member but a meter into any other symbol; the object keeps
// its class and type id.
//
// Points (0.01 mm, relative to the object's rectangle):
//   P0, P1  the terminals (hot points of kinds 0 and 1)
//   P2, P3  the body's ends on the terminal axis, P2 on the first side
//   P4, P5  the body's edges: P6 plus and minus the half-height vector h = P4 - P6
//   P6      the body's centre
// The body is the quadrilateral A = P2 + h, B = P2 - h, C = P3 - h, D = P3 + h.
//
// Property chunks: 2410 (1 byte, the kind) for every member but the meters; 2420 (2 bytes,
// the letters) for the meters, whose kind is always the lamp's.
#pragma once

#include "objects/shapes/pureline.h"

// Symbol kinds: 1 to 11 the symbols below, 0 the battery pack, -n a battery of n cells,
// 12 to 127 the leads alone.
enum : int {
  ELECTRICS_RESISTOR = 1,
  ELECTRICS_SLIDING_RESISTOR = 2,
  ELECTRICS_TRIMMER_RESISTOR = 3,
  ELECTRICS_CAPACITOR = 4,
  ELECTRICS_VARIABLE_CAPACITOR = 5,
  ELECTRICS_ELECTROLYTIC_CAPACITOR = 6,
  ELECTRICS_DIODE = 7,
  ELECTRICS_SWITCH_OPEN = 8,
  ELECTRICS_SWITCH_CLOSED = 9,
  ELECTRICS_LAMP = 10,
  ELECTRICS_FUSE = 11,
  ELECTRICS_BATTERY_PACK = 0,
};

enum : WORD { ELECTRICS_CHUNK_KIND = 2410, ELECTRICS_CHUNK_LETTERS = 2420 };
enum : int { ELECTRICS_POINT_COUNT = 7 };
// Page indexes of the symbols' property sheets: the type page, then the line page.
enum : int { ELECTRICS_PAGE_TYPE = 0, ELECTRICS_PAGE_LINE = 1 };
enum : UINT { IDS_PROPERTY_PAGE_TYPE = 9846 };  // "类型"

// The point of body coordinates (un/ud, vn/vd) of the quadrilateral A, B, C, D: u runs from
// the A-B end (0) to the D-C end (1), v from the A-D edge (0) to the B-C edge (1). Each
// coordinate is the weighted integer average of the corners, truncated.
POINT ElectricsBodyPoint(const POINT& A, const POINT& B, const POINT& C, const POINT& D, int un, int ud, int vn,
                         int vd);

// A battery of the kind (-n: n cells; 0: the pack, drawn as three cells) between the device
// body ends D2 and D3: the long plate's centre of each cell into pLong and the short plate's
// into pShort (room for 128); returns the cell count. The step is (D3 - D2) / (2n - 1).
int ElectricsBatteryCells(int nKind, const POINT& D2, const POINT& D3, POINT* pLong, POINT* pShort);

// The lamp's cross: the two diagonals A-C and B-D cut to the part inside the circle of a
// square body, as four points x, y (a segment from the first point to the second, another from
// the third to the fourth).
void ElectricsLampCross(const POINT& A, const POINT& B, const POINT& C, const POINT& D, double* pOut);

class CDrawObject_Physics_Electrics_Source : public CDrawObject_Basic_PureLine {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Source)
 public:
  // The battery of two cells, 18 x 6 mm.
  CDrawObject_Physics_Electrics_Source();

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The terminal segment, else the body quadrilateral.
  BOOL HitTest(int x, int y) const override;
  // The type page, then the line page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2410 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored symbol with fewer than seven points is damaged.
  void Load(CFile* pFile) override;
  void Draw(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  using CGeometryObject::Draw;
  // Page 0: the type page's record (CElectricsSourcePageRecord); page 1: the line style.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // All seven points while the leads are longer than the body by more than 2 mm, else only
  // the terminals.
  int GetHandlePoints(CArray<CPoint, CPoint>* pHandles) override;
  // The base's bounds grown by the body's corners.
  CRect& GetOutlineBounds(CRect& rc) const override;
  void MoveHandle(CDragState& drag, int dx, int dy) override;

  // The mark inside the lamp's circle, from the device corners A, B, D, C: the cross, for the
  // lamp only.
  virtual void DrawInnerMark(Gdiplus::Graphics* pGraphics, const POINT* pCorners);

  signed char m_nKind;

 protected:
  enum Construction { CONSTRUCT_SOURCE, CONSTRUCT_CAPACITOR, CONSTRUCT_LAMP };
  CDrawObject_Physics_Electrics_Source(int nWidth, int nHeight, Construction nConstruction, int nKind);

 private:
  void DrawBattery(Gdiplus::Graphics* pGraphics, Gdiplus::Pen* pPen, const POINT* d, const POINT& h);
  void MoveTerminal(CDragState& drag, int nHandle, int dx, int dy);
  void MoveBodyEnd(int nHandle, int dx, int dy);
  void MoveBodyEdge(int nHandle, int dx, int dy);
  void MoveCentre(int dx, int dy);
};

#define DECLARE_ELECTRICS_SYMBOL(Name, Base) \
  class Name : public Base {                 \
    DECLARE_DYNCREATE(Name)                  \
   public:                                   \
    Name();                                  \
    int GetObjectType() const override;      \
  };

DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Light, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Resistance, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Glide_Resistance, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Spinner_Resistance,
                         CDrawObject_Physics_Electrics_Glide_Resistance)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Capacitance, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Variable_Capacitor, CDrawObject_Physics_Electrics_Capacitance)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Electrolytic_Capacitor,
                         CDrawObject_Physics_Electrics_Capacitance)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Diode, CDrawObject_Physics_Electrics_Capacitance)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Switch_On, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Switch_Off, CDrawObject_Physics_Electrics_Source)
DECLARE_ELECTRICS_SYMBOL(CDrawObject_Physics_Electrics_Fuse, CDrawObject_Physics_Electrics_Source)

// A lamp with one or two letters in its circle (one ASCII letter, two, or one GBK character).
class CDrawObject_Physics_Electrics_Meter_Ampere : public CDrawObject_Physics_Electrics_Light {
  DECLARE_DYNCREATE(CDrawObject_Physics_Electrics_Meter_Ampere)
 public:
  CDrawObject_Physics_Electrics_Meter_Ampere();  // "A"

  int GetObjectType() const override;
  void CopyFrom(const CDrawObject* pSource) override;
  // The meter's type page, then the line page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  // Chunk 2420 only.
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // Page 0: the meter page's record (CElectricsMeterPageRecord); page 1: the line style.
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  // The letters, centred in the circle, in Times New Roman half the diagonal high (two
  // letters at 7/10 of it, a double-byte character at 9/10); nothing in drag feedback.
  void DrawInnerMark(Gdiplus::Graphics* pGraphics, const POINT* pCorners) override;

  // The height in pixels of the letters for a body diagonal of dDiagonal pixels.
  static int LetterHeight(const char (&letters)[2], double dDiagonal);

  char m_szLetters[2];

 protected:
  explicit CDrawObject_Physics_Electrics_Meter_Ampere(const char* pszLetters);
};

#define DECLARE_ELECTRICS_METER(Name)                              \
  class Name : public CDrawObject_Physics_Electrics_Meter_Ampere { \
    DECLARE_DYNCREATE(Name)                                        \
   public:                                                         \
    Name();                                                        \
    int GetObjectType() const override;                            \
  };

DECLARE_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_MillAmpere)
DECLARE_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_MicroAmpere)
DECLARE_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_Volt)
DECLARE_ELECTRICS_METER(CDrawObject_Physics_Electrics_Meter_Motor)

#undef DECLARE_ELECTRICS_SYMBOL
#undef DECLARE_ELECTRICS_METER
