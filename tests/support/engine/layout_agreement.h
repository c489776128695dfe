// The layout an edit leaves behind against a whole layout of the same document: the document
// is written into memory and read into a scratch engine (the document under test is not
// touched), where every area nested in it is laid out whole from the innermost out (the text
// of a cell, a formula's slots, a box's text), and then the document itself, its lines taking
// the objects (table rows, templates, boxes) at the sizes they have. The two must agree in
// every area, nested ones too: the line count, each line's end, top and height, and the page
// ends of the document.
//
// Editing tests call it after every step; the random-operation run after every operation.
#pragma once

#include <gtest/gtest.h>

#include <string>

class CPelmora;

namespace enginetest {

// Empty when the layout agrees with a whole layout of the same document; else the first
// difference in words: the path to the area (as the rule check names it), the line and the
// two values.
std::string DifferenceFromWholeLayout(CPelmora& doc);

inline ::testing::AssertionResult LaidOutAsWhole(const char* pszExpression, CPelmora& doc) {
  const std::string strWhy = DifferenceFromWholeLayout(doc);
  if (strWhy.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << pszExpression << " is not laid out as a whole layout lays it out: " << strWhy;
}

// The last edit undone and done again, each laid out as a whole layout lays it out; the undo
// gives back the layout the document had before the edit (testsupport::DumpLayout: its lines,
// pages, floating frames and wrap bands).
void ExpectUndoAndRedoLaidOutAsWhole(CPelmora& doc, const std::string& layoutBefore);

}  // namespace enginetest

#define EXPECT_LAID_OUT_AS_WHOLE(doc) EXPECT_PRED_FORMAT1(::enginetest::LaidOutAsWhole, (doc))
