// The base look's painter of planner elements: the bodies of the look's slots marked "base look:
// ribbon, planner, grid" that kitvm_planner.cpp draws. The look (CKitVisualManager) makes a
// painter for each call of such a slot and hands it the call; the painter asks the look back
// through its slots and settings, so that a derived look's versions of them take part. Each
// operation is described where the look declares its slot.
#pragma once

#include "uilib/base/kitvisualmanager.h"

class CKitLookPlannerPainter {
 public:
  explicit CKitLookPlannerPainter(CKitVisualManager& look) : m_look(look) {}

  COLORREF OnFillPlannerCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday, BOOL bIsSelected,
                                BOOL bNoBorder, BOOL bHorz);
  void OnDrawPlannerAppointment(CDC* pDC, CRect rect, const CString& strText, UINT nFormat, BOOL bHighlighted,
                                COLORREF clrText);
  void OnDrawPlannerTimeBar(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bDrawTimeLine);
  COLORREF OnDrawPlannerDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsToday, COLORREF& clrLine);
  void OnFillPlannerWorkingHours(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  void OnDrawPlannerMonthDayCaption(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  void OnDrawPlannerMonthDayMarker(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  void OnDrawPlannerTimeLine(CDC* pDC, CKitLookPlannerView* pView, CRect rect);
  void OnDrawPlannerAllDayArea(CDC* pDC, CKitLookPlannerView* pView, CRect rect, BOOL bIsSelected);

 private:
  CKitVisualManager& m_look;
};
