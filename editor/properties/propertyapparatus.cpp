/*
 * Moves the settings of five apparatus pages between their controls and their members. Each page
 * does this in DoDataExchange, which serves both directions: members to controls when the page is
 * shown, controls to members when it is saved. The pages never touch the drawn object themselves.
 */
#include "editor/properties/propertyapparatus.h"

#include "platform/app/ddx.h"

// Dynamic creation lets a page be made from its runtime class alone, which is why each constructor
// takes no arguments.
IMPLEMENT_DYNCREATE(CPropertyPlug, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyRubberDefine, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyRubber2Define, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyStraightPipeDefine, CObjectPerpertySheet)
IMPLEMENT_DYNCREATE(CPropertyTestTubeSideJaws, CObjectPerpertySheet)

CPropertyPlug::CPropertyPlug() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyPlug::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_STOPPER, m_bStopper);
}

CPropertyRubberDefine::CPropertyRubberDefine() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyRubberDefine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_START, m_bStart);
  DDX_Check(pDX, IDC_END, m_bEnd);
}

CPropertyRubber2Define::CPropertyRubber2Define() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyRubber2Define::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_START, m_bStart);
  DDX_Check(pDX, IDC_MIDDLE, m_bMiddle);
  DDX_Check(pDX, IDC_END, m_bEnd);
}

CPropertyStraightPipeDefine::CPropertyStraightPipeDefine() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyStraightPipeDefine::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  // These three lengths are only converted to numbers; no range is checked here.
  DDX_Text(pDX, IDC_RUBBER_LENGTH, m_dRubberLength);
  DDX_Text(pDX, IDC_RUBBER_RADIUS, m_dRubberRadius);
  DDX_Text(pDX, IDC_PIPE_RADIUS, m_dPipeRadius);
}

CPropertyTestTubeSideJaws::CPropertyTestTubeSideJaws() : CObjectPerpertySheet(IDD, 0) {}

void CPropertyTestTubeSideJaws::DoDataExchange(CDataExchange* pDX) {
  CObjectPerpertySheet::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_STOPPER, m_bStopper);
  DDX_Text(pDX, IDC_LENGTH_RATIO, m_dLengthRatio);
  // A range check must directly follow the exchange of its own field, because a failure returns
  // the focus to the control exchanged last. Both limits are allowed: 2.5 passes and 2.6 is
  // refused.
  DDV_MinMaxDouble(pDX, m_dLengthRatio, 0.1, 2.5);
  DDX_Text(pDX, IDC_RADIUS_RATIO, m_dRadiusRatio);
  DDV_MinMaxDouble(pDX, m_dRadiusRatio, 0.01, 1);
}
