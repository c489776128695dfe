/*
 * Hands the template and caption to the framework's page, adding no behaviour.
 */
#include "editor/properties/standins/standinpropertypage.h"

IMPLEMENT_DYNAMIC(CStandInPropertyPage, CPropertyPage)

CStandInPropertyPage::CStandInPropertyPage(UINT nIDTemplate, UINT nIDCaption) : CPropertyPage(nIDTemplate, nIDCaption) {}
