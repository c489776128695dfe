// The property test of the object property pages: OK on pages the user did not change leaves
// the object as it was, byte for byte. Every page of the object's sheet is shown in turn, then
// OK; with bHandBack every page is also handed back to the object as though the user had
// changed it and typed the old values again, so that each page's round trip of the object's
// values (rounding, conversions, lists that lack a value) is checked too. The bytes compared
// are the object's stored body.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "sheet_test_util.h"
#include "tests/support/model/object_bytes.h"

namespace proptest {

inline void ExpectIdleOkKeepsObject(CDrawObject& object, bool bHandBack) {
  const std::vector<BYTE> before = testsupport::SavedBody(object);
  CDlgProperty sheet(&object);
  std::vector<std::function<void()>> steps;
  for (int i = 0; i < sheet.GetPageCount(); ++i)
    steps.push_back([&sheet, i, bHandBack] {
      sheet.SetActivePage(i);
      if (bHandBack) sheet.GetPropertyPage(i)->SetPageChanged();
    });
  steps.push_back([&] { ClickOk(sheet); });
  Steps(steps);
  EXPECT_EQ(sheet.DoModal(), IDOK);
  EXPECT_EQ(sheet.HasAppliedPages() != FALSE, bHandBack) << "pages handed back to the object";
  EXPECT_EQ(testsupport::SavedBody(object), before);
}

}  // namespace proptest
