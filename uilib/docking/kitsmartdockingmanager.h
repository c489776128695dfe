// CKitSmartDockingManager: the smart-docking markers of one frame while a docking pane is
// dragged: four side markers at the frame's outer edges (0 left, 1 right, 2 top, 3 bottom), a
// central group of five over the pane or client area under the cursor (4 left, 5 right, 6 top,
// 7 bottom, 8 centre) and the place marker showing where the pane would dock. The dock manager
// owns it; the floating frame's move code drives it. CKitSmartDockingParams holds the markers'
// process-wide sizes, colours and images.
#pragma once

#include "platform/core/geometry.h"
#include "platform/core/object.h"
#include "platform/core/types.h"

struct CRuntimeClass;
class CWnd;
class CKitSmartDockingMarker;
class CKitSDCentralGroup;
class CKitSDCentralGroupMarker;
class CKitSDPlaceMarkerWnd;

class CKitSmartDockingParams : public CObject {
  DECLARE_DYNAMIC(CKitSmartDockingParams)
 public:
  CKitSmartDockingParams() = default;
  CKitSmartDockingParams(const CKitSmartDockingParams&) = default;
  CKitSmartDockingParams& operator=(const CKitSmartDockingParams&) = default;

  CSize m_sizeTotal{93, 93};      // the central group (88 x 88 once built-in pictures are made)
  int m_nCentralGroupOffset = 5;  // the diamond's inset in the group (9 with built-in pictures)
  COLORREF m_clrTransparent = RGB(255, 0, 255);
  COLORREF m_clrToneSrc = (COLORREF)-1;
  COLORREF m_clrToneDest = (COLORREF)-1;
  UINT m_uiMarkerBmpResID[5] = {0, 0, 0, 0, 0};  // by picture (left, right, top, bottom, centre); 0: built in
  UINT m_uiMarkerLightBmpResID[5] = {0, 0, 0, 0, 0};
  COLORREF m_clrBaseBackground = (COLORREF)-1;  // -1: the look's
  COLORREF m_clrBaseBorder = (COLORREF)-1;
  BOOL m_bUseActiveCaptionColor = FALSE;  // the place marker in the active caption colour
};

class CKitSmartDockingManager : public CObject {
  DECLARE_DYNAMIC(CKitSmartDockingManager)
 public:
  CKitSmartDockingManager();
  ~CKitSmartDockingManager() override;
  CKitSmartDockingManager(const CKitSmartDockingManager&) = delete;
  CKitSmartDockingManager& operator=(const CKitSmartDockingManager&) = delete;

  // Makes the markers and the place marker for the dock site (default classes when null).
  void Create(CWnd* pwndOwner, CRuntimeClass* prtMarker = nullptr, CRuntimeClass* prtCentralGroup = nullptr);
  void Destroy();
  // The frame's outer edge bounds, in the dock site's client coordinates.
  void SetOuterRect(CRect rcOuter);
  // Puts the markers up for a drag of the window (a floating frame or a pane).
  void Start(CWnd* pDockingWnd);
  void Stop();
  void ShowMarkers(BOOL bShow = TRUE);
  void ShowCentralGroup(BOOL bShow = TRUE, DWORD dwEnabledAlignment = 0xF000);
  // Centres the group on the rectangle (screen); a middle other than -1 is the screen x its
  // centre takes instead.
  void MoveCentralGroup(CRect rect, int nMiddle = -1, DWORD dwEnabledAlignment = 0xF000);
  // Highlights the marker under the point (screen), the highest number first.
  void OnMouseMove(CPoint point);
  void ShowPlace(CRect rect);
  void ShowTabbedPlace(CRect rect, int nTabXOffset, int nTabWidth, int nTabHeight);
  void HidePlace();
  // Escape: the dragged window gets WM_CANCELMODE.
  void CancelDrag();

  BOOL IsStarted() const { return m_bStarted; }
  BOOL IsCreated() const { return m_bCreated; }
  BOOL AreMarkersShown() const { return m_bShown; }
  BOOL IsCentralGroupShown() const { return m_bCentralGroupShown; }
  int GetHighlightedMarkerNo() const { return m_nHiliteSideNo; }
  DWORD GetEnabledSides() const { return m_dwEnabledAlignment; }
  CRect GetOuterRect() const { return m_rcOuter; }
  CWnd* GetDockSite() const { return m_pwndOwner; }
  CWnd* GetDockingWnd() const { return m_pDockingWnd; }
  CKitSmartDockingMarker* GetSideMarker(int nSideNo) const;
  CKitSDCentralGroup* GetCentralGroup() const { return m_pCentralGroup; }
  CKitSDPlaceMarkerWnd* GetPlaceMarker() const { return m_pPlaceMarker; }

  // The markers' process-wide parameters.
  static CKitSmartDockingParams& GetParams();
  static void SetParams(const CKitSmartDockingParams& params);

 protected:
  void EnableCentralSides(DWORD dwEnabledAlignment);

  BOOL m_bStarted = FALSE;
  BOOL m_bCreated = FALSE;
  BOOL m_bShown = FALSE;
  BOOL m_bCentralGroupShown = FALSE;
  int m_nHiliteSideNo = -1;
  CWnd* m_pwndOwner = nullptr;
  CWnd* m_pDockingWnd = nullptr;
  DWORD m_dwEnabledAlignment = 0xF000;
  CRect m_rcOuter;
  CKitSDPlaceMarkerWnd* m_pPlaceMarker = nullptr;  // a window object owned here
  CKitSmartDockingMarker* m_arMarkers[4] = {nullptr, nullptr, nullptr, nullptr};
  CKitSDCentralGroupMarker* m_arCentralMarkers[5] = {nullptr, nullptr, nullptr, nullptr, nullptr};
  CKitSDCentralGroup* m_pCentralGroup = nullptr;
};
