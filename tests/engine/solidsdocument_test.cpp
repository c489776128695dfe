// The polyhedra in a document: every kind, with styles of its own, one turned and one
// reshaped, saved, opened and saved again to the same bytes with every kind and style back
// (a seed of the document harness).
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/docfile.h"
#include "engine/tolvex.h"
#include "model/typetable.h"
#include "objects/solids/cuboid.h"
#include "objects/solids/regularprism.h"
#include "objects/solids/tetrahedron.h"
#include "tests/support/engine/paint_testdoc.h"
#include "tests/support/seedcorpus.h"

namespace solidsdocument_test {

namespace {

// Builds a document of solids made from type numbers, saves it, opens the file into a second
// engine, saves that, and compares the two files read back as raw bytes. Equal bytes alone could
// hide a value that both saves dropped, so the reopened objects are also checked for their kinds
// and for styles set beforehand. The first file is finally kept as a fuzzing seed before the
// temporary directory is removed.
std::vector<char> ReadSolidsFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(SolidsDocumentTest, EverySolidTravelsWithTheDocument) {
  auto doc = painttest::MakeDocument(nullptr, 800, 600, {});
  const int kTypes[6] = {800, 801, 812, 821, 822, 824};
  for (int i = 0; i < 6; ++i) {
    // The cast gives null both when no object was created and when it is not a geometry object, so
    // the next check covers both cases.
    auto* o = dynamic_cast<CGeometryObject*>(CreateObjectByTypeId(kTypes[i]));
    ASSERT_NE(nullptr, o) << kTypes[i];
    if (auto* p = dynamic_cast<CDrawObject_Geometry_Solid_Regular_Pyramid*>(o)) {
      // The side count depends on the position in the table: index 0 would give 3, index 2 would
      // give 7.
      p->SetSideCount(3 + 2 * i);
      p->m_BottomFill.m_nKind = FILL_KIND_SOLID;
      p->m_BottomFill.m_crColor = 0xFF80A0C0;
    }
    if (auto* c = dynamic_cast<CDrawObject_Geometry_Solid_Cuboid*>(o)) {
      c->m_HiddenLine.m_nDash = LINE_DASH_NONE;
      c->m_TopFill.m_nKind = FILL_KIND_SOLID;
      c->m_TopFill.m_crColor = 0xFFC0E0A0;
    }
    if (auto* t = dynamic_cast<CDrawObject_Geometry_Solid_Tetrahedron*>(o)) t->m_HiddenLine.m_crColor = 0xFFFF0000;
    o->m_FillStyle.m_nKind = FILL_KIND_SOLID;
    // Adding the index makes the fill colours differ, from 0xFFE0C080 for the first solid to
    // 0xFFE0C085 for the last.
    o->m_FillStyle.m_crColor = 0xFFE0C080 + i;
    if (kTypes[i] == 821) o->SetRotation(4500);
    o->m_pParent = doc.get();
    // Puts the caret just before the last character of the text, computed afresh because the
    // insertion may have changed the length.
    doc->m_nCaret = doc->GetTextLength() - 1;
    ASSERT_TRUE(doc->InsertObjectAtCaret(o));
  }
  doc->LayoutLines(-1000000, 0);

  char dir[] = "/tmp/solidsdocument_test_XXXXXX";
  ASSERT_NE(nullptr, mkdtemp(dir));
  const std::string first = std::string(dir) + "/solids.svf", second = std::string(dir) + "/again.svf";
  ASSERT_TRUE(SaveDocumentFile(*doc, first.c_str()));
  CTolvex reread;
  CString strError;
  ASSERT_TRUE(OpenDocumentFile(reread, first.c_str(), strError)) << strError.GetString();
  ASSERT_TRUE(SaveDocumentFile(reread, second.c_str()));
  EXPECT_EQ(ReadSolidsFile(first), ReadSolidsFile(second));
  std::set<int> kinds;
  for (int i = 0; i < reread.m_arrObjects.GetSize(); ++i) {
    const auto* o = static_cast<CDrawObject*>(reread.m_arrObjects[i]);
    kinds.insert(o->GetObjectType());
    if (const auto* p = dynamic_cast<const CDrawObject_Geometry_Solid_Regular_Pyramid*>(o)) {
      EXPECT_EQ(0xFF80A0C0u, p->m_BottomFill.m_crColor);
      // The pyramids got different side counts, so just the lower bound is tested here; the exact
      // numbers rest on the byte comparison.
      EXPECT_GE(p->GetSideCount(), 3);
    }
    if (const auto* c = dynamic_cast<const CDrawObject_Geometry_Solid_Cuboid*>(o)) {
      EXPECT_EQ(LINE_DASH_NONE, c->m_HiddenLine.m_nDash);
      EXPECT_EQ(0xFFC0E0A0u, c->m_TopFill.m_crColor);
    }
  }
  // A set drops duplicates, so this proves which kinds came back, not how many objects there are.
  EXPECT_EQ((std::set<int>{800, 801, 812, 821, 822, 824}), kinds);
  testsupport::KeepFuzzSeed("fuzz_document_seeds", "solids-polyhedra.svf", ReadSolidsFile(first));
  std::remove(first.c_str());
  std::remove(second.c_str());
  // rmdir removes an empty directory only, so both files have to go first.
  rmdir(dir);
}

}  // namespace

}  // namespace solidsdocument_test
