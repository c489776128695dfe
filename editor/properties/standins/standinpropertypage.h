// Stand-in for the UI library's property page (see README.md in this folder). The library
// page moves its controls down by the sheet's header; the stand-in sheet has no header.
#pragma once

#include "platform/app/propsheet.h"

class CStandInPropertyPage : public CPropertyPage {
  DECLARE_DYNAMIC(CStandInPropertyPage)
 public:
  CStandInPropertyPage(UINT nIDTemplate, UINT nIDCaption);
};
