// CDrawObject_Chemistry_Elicitation: the gas generator of a funnel with a globe standing in a
// lower vessel of two bulbs, on the vessel base. Points 4 and 5 are the two liquid levels (the
// lower reservoir and the funnel's globe). Its own records (chunk 2840 after the vessel's
// 2710): the stopper fill, the granule fill, and three switches for the granules, the delivery
// tube with its stopper and stopcock, and the bottom stopper.
//
// The picture always takes the width 66/111 of the height, whatever the frame's width: a
// narrower frame is drawn wider than itself, and the delivery tube runs out past the drawn
// width on the right. A corner drag keeps the width at most 22/37 of the height. Every length
// is an integer fraction of the device height (a) or of the drawn width (b).
#pragma once

#include <vector>

#include "objects/chemistry/apparatusframe.h"

enum : int { KIPP_POINT_COUNT = 6, KIPP_FUNNEL_LEVEL_POINT = 5 };
enum : int { KIPP_PAGE_STOPPER = VESSEL_PAGE_COUNT, KIPP_PAGE_GRANULES, KIPP_PAGE_PARTS };

class CDrawObject_Chemistry_Elicitation : public CDrawObject_Chemistry_Beaker {
  DECLARE_DYNCREATE(CDrawObject_Chemistry_Elicitation)
 public:
  // 19.8 x 33.3 mm, the reservoir's level at 7/8 of the height, the globe's at 1/4.
  CDrawObject_Chemistry_Elicitation();

  int GetObjectType() const override;
  // The vessel's five pages, the stopper fill, the granule fill and the parts page.
  int GetPropertyPages(CRuntimeClass** ppPages, UINT* pCaptionIds) override;
  void GetPropertyData(int nPageType, void* pPage) override;
  int SetPropertyData(int nPageType, void* pPage) override;
  int LoadProperty(CFile* pFile, WORD nTag, DWORD nLength) override;
  void SaveProperties(CFile* pFile) const override;
  // A stored generator without its second level point is damaged.
  void Load(CFile* pFile) override;
  // 22/37.
  double GetMaxAspectRatio() const override;
  // Handles 4 and 5 move their level within the frame; a corner resizes as the vessel does and
  // both levels keep their places relative to the frame.
  void MoveHandle(CDragState& drag, int dx, int dy) override;
  // The drawn width and the delivery tube reach beyond the frame.
  CRect& GetDrawBounds(CRect& rc) const override;

  // The funnel and the lower vessel, at the drawn width.
  void CreateOutlineRegion(CRgn* pRgn, const POINT* pPoints) override;
  // The funnel's globe and stem alone.
  void CreateFunnelRegion(CRgn* pRgn, const POINT* pPoints);
  // Funnel, lower vessel's mouth, granules, side necks with their stoppers and the delivery
  // tube, and the lower vessel.
  void DrawOutline(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // The reservoir's liquid below point 4, then the funnel's below point 5.
  void DrawContents(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;
  // None.
  void DrawShading(Gdiplus::Graphics* pGraphics, const POINT* pPoints) override;

  // The device points with the right side moved to the drawn width 66/111 of the height.
  static std::vector<POINT> DrawnPoints(const POINT* pPoints, int nCount);

  tagFillStyle m_StopperFill;
  tagFillStyle m_GranuleFill;
  BYTE m_bGranules = 1;
  BYTE m_bDeliveryTube = 1;
  BYTE m_bBottomStopper = 1;
};
