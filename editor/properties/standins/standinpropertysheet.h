// Stand-in for the UI library's property sheet (see README.md in this folder): the framework's
// sheet with the library's look setting remembered.
#pragma once

#include "platform/app/propsheet.h"

class CStandInPropertySheet : public CPropertySheet {
  DECLARE_DYNAMIC(CStandInPropertySheet)
 public:
  CStandInPropertySheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage);

  // The library's navigation look and width. Any tabbed presentation of the pages serves,
  // so the framework's tab strip stands for every look.
  void SetLook(int nLook, int nNavigationWidth);
  int GetLook() const { return m_nLook; }
  int GetNavigationWidth() const { return m_nNavigationWidth; }

 private:
  int m_nLook = 0;
  int m_nNavigationWidth = 0;
};
