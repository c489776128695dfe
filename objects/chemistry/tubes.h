// Test tubes, the measuring cylinder and the water trough on the vessel base. The test tube
// adds a stopper (chunk 2720: stopper fill, stopper shown); the tube with a side arm adds the
// arm's length and radius in percent of the tube's width (chunk 2890, two bytes). The arm
// reaches beyond the frame and holds no liquid. The cylinder draws a graduation; neither it
// nor the trough keeps data of its own.
#pragma once

#include <vector>

#include "objects/chemistry/beaker.h"

enum : WORD { TEST_TUBE_CHUNK = 2720, SIDE_ARM_CHUNK = 2890 };
enum : int { TEST_TUBE_PAGE_PLUG = 5, TEST_TUBE_PAGE_STOPPER = 6 };

// One tick of a graduation: its height and its length in device units.
struct ApparatusTick {
  int y;
  int nLength;
};

class CDrawObject_Chemistry_Test_Tube : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Test_Tube)
 public:
  CDrawObject_Chemistry_Test_Tube();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // The vessel's five pages, the plug page and the stopper fill.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  // The tube's outline: walls, lips, mouth and round bottom.
  virtual void AddOutlinePath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints);

  tagFillStyle m_StopperFill;
  BYTE m_bStopper = 0;
};

class CDrawObject_Chemistry_Test_Tube_SideJaws : public CDrawObject_Chemistry_Test_Tube {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Test_Tube_SideJaws)
 public:
  CDrawObject_Chemistry_Test_Tube_SideJaws();

  int GetObjectType() const override;
  // Page 5 is the side-arm page (stopper and both ratios).
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // The drawing reaches the arm's end beyond the frame.
  CRect& GetDrawBounds(CRect& rc) const override;
  void AddOutlinePath(Gdiplus::GraphicsPath* pPath, const POINT* pPoints) override;

  BYTE m_nArmLength = 100;  // percent of the tube's width beyond its right side
  BYTE m_nArmRadius = 10;   // percent of the tube's width: half the arm's height
};

class CDrawObject_Chemistry_Measuring_Tube : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Measuring_Tube)
 public:
  CDrawObject_Chemistry_Measuring_Tube();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  // Outline and graduation.
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // None: the cylinder has no highlight lines.
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;

  // The graduation of a frame from T to B, W wide: the first tick on the foot's top line,
  // then every W / 21 (at least 1) upwards while a tick stays five steps below the top; every
  // fifth tick twice and every tenth three times the length W / 10.
  static std::vector<ApparatusTick> Graduation(int W, int T, int B);
};

class CDrawObject_Chemistry_Water_Channel : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Water_Channel)
 public:
  CDrawObject_Chemistry_Water_Channel();

  int GetObjectType() const override;
  double GetMaxAspectRatio() const override;
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
};
