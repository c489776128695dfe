// The message map of the formula tests' view.
#include "tests/objects/formula/formula_testdoc.h"

BEGIN_MESSAGE_MAP(CFormulaView, CWnd)
  ON_WM_PAINT()
END_MESSAGE_MAP()
