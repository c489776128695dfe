// A document saved to a file and opened again in a new engine: the reopened document writes
// the same bytes, holds the same text and keeps the model's rules.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "platform/core/file.h"
#include "tests/support/model/model_invariants.h"

class CPelmora;

namespace enginetest {

inline std::vector<BYTE> DocumentBytes(CPelmora& doc) {
  CMemFile file;
  WriteDocument(doc, &file);
  return std::vector<BYTE>(file.GetData(), file.GetData() + file.GetLength());
}

inline void ExpectReopensIdentical(CPelmora& doc, const char* pszName) {
  const std::string path = std::string("/tmp/") + pszName + "_" + std::to_string(getpid()) + ".svf";
  ASSERT_TRUE(SaveDocumentFile(doc, path.c_str()));
  CTolvex again(nullptr, 0, 0, 800, 600);
  CString strError;
  const BOOL bOpened = OpenDocumentFile(again, path.c_str(), strError);
  unlink(path.c_str());
  ASSERT_TRUE(bOpened) << strError.str();
  const std::vector<BYTE> a = DocumentBytes(doc);
  const std::vector<BYTE> b = DocumentBytes(again);
  size_t nAt = 0;
  while (nAt < a.size() && nAt < b.size() && a[nAt] == b[nAt]) ++nAt;
  EXPECT_TRUE(a == b) << "first difference at byte " << nAt << " of " << a.size();
  EXPECT_EQ(std::string(doc.m_strText.str()), std::string(again.m_strText.str()));
  EXPECT_MODEL_VALID(again);
}

}  // namespace enginetest
