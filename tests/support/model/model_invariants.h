// The model's rule check as a test assertion: the area (a document engine is an area too)
// and every area nested in it keep the rules of model/areainvariants.h. The failure message
// names the first broken rule. Layout, editing and undo tests end with it.
#pragma once

#include <gtest/gtest.h>

#include "model/areainvariants.h"
#include "model/paibanarea.h"

namespace testsupport {

inline ::testing::AssertionResult ModelIsValid(const char* pszExpression, const CPaibanArea& area) {
  CString strWhy;
  if (CheckAreaInvariants(area, &strWhy)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << pszExpression << " breaks a rule of the model: " << strWhy.str();
}

}  // namespace testsupport

#define EXPECT_MODEL_VALID(area) EXPECT_PRED_FORMAT1(::testsupport::ModelIsValid, (area))
#define ASSERT_MODEL_VALID(area) ASSERT_PRED_FORMAT1(::testsupport::ModelIsValid, (area))
