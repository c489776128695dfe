/*
 * Registers two runtime classes during static initialisation, both creating CTestExpressionField
 * objects, with 9001 or 9002 passed to tell them apart.
 */
#include "tests/support/engine/field_standins.h"

namespace enginetest {
namespace {

CObject* CreatePageNumber() { return new CTestExpressionField(9001); }
CObject* CreatePageCount() { return new CTestExpressionField(9002); }

CRuntimeClass g_pageNumberClass{"CPagenoInterfacialExpressionObject", 0, 0xFFFF, &CreatePageNumber,
                                RUNTIME_CLASS(CDrawObject), nullptr};
CRuntimeClass g_pageCountClass{"CPagenumsInterfacialExpressionObject", 0, 0xFFFF, &CreatePageCount,
                               RUNTIME_CLASS(CDrawObject), nullptr};
AFX_CLASSINIT g_pageNumberInit(&g_pageNumberClass);
AFX_CLASSINIT g_pageCountInit(&g_pageCountClass);

}  // namespace

// One C++ class stands behind both runtime classes, so m_nType decides: 9001 gives the page number
// class, any other value the page count class.
CRuntimeClass* CTestExpressionField::GetRuntimeClass() const {
  return m_nType == 9001 ? &g_pageNumberClass : &g_pageCountClass;
}

}  // namespace enginetest
