// Geometry-object base: the default pen of new objects, the persistent body (its size, the
// point-count change on load, the hyperlink chunk and its registration, unknown and damaged
// content), copying, the property exchange and pages, the cursor and the working points.
#include <gtest/gtest.h>

#include <vector>

#include "model/chunk.h"
#include "model/hyperlink.h"
#include "model/propertypagerecords.h"
#include "model/shortstring.h"
#include "platform/core/exceptions.h"
#include "platform/core/file.h"
#include "platform/win/winuser.h"
#include "tests/support/model/geom_test_objects.h"

namespace geometry_test {

namespace {

using namespace geomtest;
using Bytes = std::vector<BYTE>;

Bytes Contents(CMemFile& f) {
  Bytes b((size_t)f.GetLength());
  f.SeekToBegin();
  if (!b.empty()) f.Read(b.data(), (UINT)b.size());
  return b;
}

Bytes SavedBody(const CDrawObject& o) {
  CMemFile f;
  o.Save(&f);
  return Contents(f);
}

// Loads the bytes into the object; the cause of a file error, or 0.
int LoadBody(CDrawObject& o, const Bytes& b) {
  CMemFile f;
  if (!b.empty()) f.Write(b.data(), (UINT)b.size());
  f.SeekToBegin();
  try {
    o.Load(&f);
  } catch (CFileException* e) {
    const int n = e->m_cause;
    e->Delete();
    return n;
  }
  return 0;
}

// An object with nothing but the root's fields.
class CRootOnly : public CDrawObject {
 public:
  CRootOnly() : CDrawObject(0, 0) {}
  int GetObjectType() const override { return 1; }
};

class GeometryBodyTest : public ::testing::Test {};

TEST_F(GeometryBodyTest, NewObjectTakesTheCurrentDefaultPenAndKeepsIt) {
  g_DefaultObjectPen = tagDefaultObjectPen{0xFF123456, 70};
  CTestLine line(1000, 500);
  EXPECT_EQ(line.m_LineStyle.m_crColor, 0xFF123456u);
  EXPECT_EQ(line.m_LineStyle.m_nWidth, 70);
  // The rest of the line style and the fill keep their record defaults.
  const tagLineStyle defaults;
  EXPECT_EQ(line.m_LineStyle.m_nDash, defaults.m_nDash);
  EXPECT_EQ(line.m_FillStyle.m_nKind, FILL_KIND_NONE);
  EXPECT_EQ(line.GetLayoutMode(), LAYOUT_IN_FRONT);

  g_DefaultObjectPen = tagDefaultObjectPen{0xFF00FF00, 10};
  EXPECT_EQ(line.m_LineStyle.m_crColor, 0xFF123456u);
  EXPECT_EQ(line.m_LineStyle.m_nWidth, 70);
  CTestPoint point;
  EXPECT_EQ(point.m_LineStyle.m_crColor, 0xFF00FF00u);
  EXPECT_EQ(point.m_LineStyle.m_nWidth, 10);
}

TEST_F(GeometryBodyTest, ThreePointBodyIsTheRootBodyPlus67Bytes) {
  CTestShape shape({{0, 0}, {1000, 0}, {500, 800}});
  shape.m_x = 120;
  shape.m_y = -40;
  CRootOnly root;
  root.m_x = 120;
  root.m_y = -40;
  root.m_nWidth = shape.m_nWidth;
  root.m_nHeight = shape.m_nHeight;
  const Bytes rootBody = SavedBody(root);
  const Bytes body = SavedBody(shape);
  ASSERT_EQ(body.size(), rootBody.size() + 67);
  EXPECT_TRUE(std::equal(rootBody.begin(), rootBody.end(), body.begin()));
  // Layout mode, rotation, count, then the points.
  const BYTE* p = body.data() + rootBody.size();
  EXPECT_EQ(p[0], LAYOUT_IN_FRONT);
  EXPECT_EQ(p[1] | (p[2] << 8), 0);
  EXPECT_EQ(p[3] | (p[4] << 8), 3);
  EXPECT_EQ(p[5 + 16] | (p[5 + 17] << 8), 500);  // x of the third point
  // The body ends with an empty chunk list.
  EXPECT_EQ(body[body.size() - 1], 0);
  EXPECT_EQ(body[body.size() - 2], 0);
}

TEST_F(GeometryBodyTest, BodyRoundTripsEveryField) {
  CTestShape shape({{0, 0}, {2000, 100}, {900, 1500}, {10, 700}});
  shape.m_nLayoutMode = LAYOUT_BEHIND;
  shape.m_nRotation = 4500;
  shape.m_LineStyle.m_nDash = LINE_DASH_DOT;
  shape.m_LineStyle.m_crColor = 0xFF102030;
  shape.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  shape.m_FillStyle.m_crColor = 0xFFAABBCC;
  shape.m_x = 77;
  CTestShape copy(CTestShape::Rect(10, 10));
  ASSERT_EQ(LoadBody(copy, SavedBody(shape)), 0);
  EXPECT_EQ(copy.m_nLayoutMode, LAYOUT_BEHIND);
  EXPECT_EQ(copy.m_nRotation, 4500);
  EXPECT_EQ(copy.m_x, 77);
  EXPECT_TRUE(copy.m_LineStyle.IsEqual(shape.m_LineStyle));
  EXPECT_TRUE(copy.m_FillStyle.IsEqual(shape.m_FillStyle));
  ASSERT_EQ(copy.m_nPointCount, 4);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(copy.m_pPoints[i].x, shape.m_pPoints[i].x);
    EXPECT_EQ(copy.m_pPoints[i].y, shape.m_pPoints[i].y);
  }
  EXPECT_EQ(copy.m_pHyperLink, nullptr);
  EXPECT_EQ(g_bUnknownContent, 0);
}

TEST_F(GeometryBodyTest, StoredPointCountResizesBothPointArrays) {
  struct Case {
    int nStored;
    int nDefault;
  };
  for (const Case& c : {Case{5, 3}, Case{2, 6}, Case{0, 4}, Case{3, 0}}) {
    std::vector<POINT> pts;
    for (int i = 0; i < c.nStored; ++i) pts.push_back(POINT{i * 100, i * 50});
    CTestShape stored(pts);
    std::vector<POINT> def;
    for (int i = 0; i < c.nDefault; ++i) def.push_back(POINT{1, 1});
    CTestShape target(def);
    ASSERT_EQ(LoadBody(target, SavedBody(stored)), 0) << c.nStored;
    ASSERT_EQ(target.m_nPointCount, c.nStored);
    EXPECT_EQ(target.m_pPoints == nullptr, c.nStored == 0);
    EXPECT_EQ(target.m_pWorkPoints == nullptr, c.nStored == 0);
    // Every working point is writable (the sanitizer sees an array of the old size).
    target.m_x = 1000;
    target.MakeAbsolutePoints();
    for (int i = 0; i < c.nStored; ++i) {
      EXPECT_EQ(target.m_pPoints[i].x, i * 100);
      EXPECT_EQ(target.m_pWorkPoints[i].x, 1000 + i * 100);
    }
  }
}

TEST_F(GeometryBodyTest, RegisteredHyperlinkIsWrittenAsChunk30011AndRegisteredAgainOnLoad) {
  CGeomTestEngine engine;
  CTestLine line(1000, 0);
  engine.Place(&line, 0, 0);
  line.m_pHyperLink = new tagHyperLink;
  line.m_pHyperLink->m_nType = HYPERLINK_EMBEDDED;
  line.m_pHyperLink->m_strPath = "a.doc";
  line.m_pHyperLink->m_strText = "说明";
  engine.AttachLinkTargetFile(2, line.m_pHyperLink);

  const Bytes plain = [&] {
    CTestLine bare(1000, 0);
    engine.Place(&bare, 0, 0);
    return SavedBody(bare);
  }();
  const Bytes body = SavedBody(line);
  // Chunk: tag, length, type, "a.doc" (1 + 5 + 1), "说明" (1 + 4 + 1), i16 index.
  const size_t nPayload = 1 + 7 + 6 + 2;
  ASSERT_EQ(body.size(), plain.size() + 6 + nPayload);
  const BYTE* c = body.data() + plain.size() - 2;
  EXPECT_EQ(c[0] | (c[1] << 8), GEOMETRY_CHUNK_HYPERLINK);
  EXPECT_EQ(c[2], nPayload);
  EXPECT_EQ(c[6], HYPERLINK_EMBEDDED);
  EXPECT_EQ(c[6 + nPayload - 2], 2);  // file index

  CGeomTestEngine other;
  CTestLine loaded(5, 5);
  other.Place(&loaded, 0, 0);
  ASSERT_EQ(LoadBody(loaded, body), 0);
  ASSERT_NE(loaded.m_pHyperLink, nullptr);
  EXPECT_EQ(loaded.m_pHyperLink->m_nType, HYPERLINK_EMBEDDED);
  EXPECT_STREQ((LPCSTR)loaded.m_pHyperLink->m_strPath, "a.doc");
  EXPECT_STREQ((LPCSTR)loaded.m_pHyperLink->m_strText, "说明");
  // The table grew with empty entries up to the index.
  ASSERT_EQ(other.GetLinkTargetFileCount(), 3);
  EXPECT_EQ(other.FindLinkTargetFile(loaded.m_pHyperLink), 2);
  EXPECT_EQ(g_bUnknownContent, 0);

  // Loading again replaces the record; the freed one leaves the table.
  ASSERT_EQ(LoadBody(loaded, body), 0);
  ASSERT_EQ(other.m_links[2].size(), 1u);
  EXPECT_EQ(other.m_links[2][0], loaded.m_pHyperLink);
}

TEST_F(GeometryBodyTest, UnregisteredHyperlinkIsWrittenWithIndexMinusOne) {
  CGeomTestEngine engine;
  CTestLine line(1000, 0);
  engine.Place(&line, 0, 0);
  const Bytes plain = SavedBody(line);
  // A fresh record without a type is no link yet.
  line.m_pHyperLink = new tagHyperLink;
  EXPECT_EQ(SavedBody(line), plain);
  // A web address has no file in the document: the link is kept, unregistered.
  line.m_pHyperLink->m_nType = HYPERLINK_PATH;
  line.m_pHyperLink->m_strPath = "https://example.org/";
  const Bytes body = SavedBody(line);
  ASSERT_GT(body.size(), plain.size());
  EXPECT_EQ(body[body.size() - 4], 0xFF);
  EXPECT_EQ(body[body.size() - 3], 0xFF);  // i16 -1 before the end tag
  CGeomTestEngine other;
  CTestLine loaded(5, 5);
  other.Place(&loaded, 0, 0);
  ASSERT_EQ(LoadBody(loaded, body), 0);
  ASSERT_NE(loaded.m_pHyperLink, nullptr);
  EXPECT_STREQ((LPCSTR)loaded.m_pHyperLink->m_strPath, "https://example.org/");
  EXPECT_EQ(other.FindLinkTargetFile(loaded.m_pHyperLink), -1);
}

// A body with the given chunks in place of the empty chunk list.
Bytes WithChunks(Bytes body, const Bytes& chunks) {
  body.resize(body.size() - 2);
  body.insert(body.end(), chunks.begin(), chunks.end());
  body.push_back(0);
  body.push_back(0);
  return body;
}

TEST_F(GeometryBodyTest, NegativeLinkIndexLoadsTheLinkUnregistered) {
  CGeomTestEngine engine;
  CTestLine line(1000, 0);
  engine.Place(&line, 0, 0);
  const Bytes chunk = {0x3B, 0x75, 8, 0, 0, 0, HYPERLINK_PATH, 3, 'x', 'y', 0, 0, 0xFF, 0xFF};
  ASSERT_EQ(LoadBody(line, WithChunks(SavedBody(line), chunk)), 0);
  ASSERT_NE(line.m_pHyperLink, nullptr);
  EXPECT_STREQ((LPCSTR)line.m_pHyperLink->m_strPath, "xy");
  EXPECT_EQ(engine.GetLinkTargetFileCount(), 0);
  // A second link chunk replaces the first (no leak under the sanitizer).
  Bytes two = chunk;
  const Bytes second = {0x3B, 0x75, 7, 0, 0, 0, HYPERLINK_PATH, 2, 'z', 0, 0, 0xFF, 0xFF};
  two.insert(two.end(), second.begin(), second.end());
  ASSERT_EQ(LoadBody(line, WithChunks(SavedBody(line), two)), 0);
  ASSERT_NE(line.m_pHyperLink, nullptr);
  EXPECT_STREQ((LPCSTR)line.m_pHyperLink->m_strPath, "z");
}

TEST_F(GeometryBodyTest, UnknownChunkIsSkippedAndNoted) {
  CTestLine line(300, 400);
  const Bytes chunk = {0x09, 0x03, 2, 0, 0, 0, 0xAB, 0xCD};
  CTestLine loaded(1, 1);
  ASSERT_EQ(LoadBody(loaded, WithChunks(SavedBody(line), chunk)), 0);
  EXPECT_EQ(g_bUnknownContent, 1);
  EXPECT_EQ(loaded.m_pPoints[1].x, 300);
}

TEST_F(GeometryBodyTest, DamagedBodiesRaiseTheDamagedFileError) {
  CTestShape shape(CTestShape::Rect(1000, 1000));
  const Bytes body = SavedBody(shape);
  CRootOnly root;
  const size_t nRoot = SavedBody(root).size();
  // Cut inside the points, inside the styles, and before the end tag.
  for (size_t nCut : {nRoot + 3, nRoot + 9, nRoot + 40, body.size() - 1}) {
    CTestShape target(CTestShape::Rect(5, 5));
    EXPECT_EQ(LoadBody(target, Bytes(body.begin(), body.begin() + nCut)), FILE_ERROR_DAMAGED) << nCut;
  }
  // A point count far beyond the data is refused before anything is made for it.
  Bytes huge = body;
  huge[nRoot + 3] = 0x60;
  huge[nRoot + 4] = 0xEA;
  CTestShape target(CTestShape::Rect(5, 5));
  EXPECT_EQ(LoadBody(target, huge), FILE_ERROR_DAMAGED);
  // A point beyond the reach of any object is damage (its sums would overflow); the mark of
  // points not yet defined in the first x is not, and such a body saves back the same.
  struct PointCase {
    LONG x, y;
    int nIndex, nResult;
  };
  for (const PointCase& c : {PointCase{OBJECT_COORD_LIMIT, -OBJECT_COORD_LIMIT, 2, 0},
                             PointCase{OBJECT_COORD_LIMIT + 1, 0, 2, FILE_ERROR_DAMAGED},
                             PointCase{0, -OBJECT_COORD_LIMIT - 1, 1, FILE_ERROR_DAMAGED},
                             PointCase{0x7FFFFFFF, 0, 0, FILE_ERROR_DAMAGED},
                             PointCase{POINT_UNDEFINED, 0, 3, FILE_ERROR_DAMAGED},
                             PointCase{POINT_UNDEFINED, POINT_UNDEFINED, 0, 0}}) {
    CTestShape source(CTestShape::Rect(1000, 1000));
    source.m_pPoints[c.nIndex] = POINT{c.x, c.y};
    const Bytes far = SavedBody(source);
    CTestShape loaded(CTestShape::Rect(5, 5));
    EXPECT_EQ(LoadBody(loaded, far), c.nResult) << c.x << " " << c.y << " at " << c.nIndex;
    if (c.nResult == 0) {
      EXPECT_EQ(SavedBody(loaded), far);
    }
  }
}

TEST_F(GeometryBodyTest, CopyFromCopiesPointsStylesLinksAndAnOwnHyperlink) {
  CTestShape source({{0, 0}, {500, 0}, {250, 400}});
  source.m_nRotation = 100;
  source.m_LineStyle.m_nWidth = 80;
  source.m_FillStyle.m_nKind = FILL_KIND_HATCH;
  CTestPoint parent, dependent;
  source.m_links.m_arrParents.Add(&parent);
  source.m_links.m_arrDependents.Add(&dependent);
  source.m_pHyperLink = new tagHyperLink;
  source.m_pHyperLink->m_nType = HYPERLINK_PATH;
  source.m_pHyperLink->m_strPath = "c:\\x.svf";

  CTestShape copy(CTestShape::Rect(9, 9));
  copy.CopyFrom(&source);
  ASSERT_EQ(copy.m_nPointCount, 3);
  EXPECT_NE(copy.m_pPoints, source.m_pPoints);
  EXPECT_EQ(copy.m_pPoints[2].y, 400);
  EXPECT_EQ(copy.m_nRotation, 100);
  EXPECT_EQ(copy.m_LineStyle.m_nWidth, 80);
  EXPECT_EQ(copy.m_FillStyle.m_nKind, FILL_KIND_HATCH);
  ASSERT_EQ(copy.m_links.m_arrParents.GetSize(), 1);
  EXPECT_EQ(copy.m_links.m_arrParents[0], &parent);
  ASSERT_EQ(copy.m_links.m_arrDependents.GetSize(), 1);
  EXPECT_EQ(copy.m_links.m_arrDependents[0], &dependent);
  ASSERT_NE(copy.m_pHyperLink, nullptr);
  EXPECT_NE(copy.m_pHyperLink, source.m_pHyperLink);
  EXPECT_STREQ((LPCSTR)copy.m_pHyperLink->m_strPath, "c:\\x.svf");

  // A source without a hyperlink takes the copy's away.
  CTestShape bare(CTestShape::Rect(1, 1));
  copy.CopyFrom(&bare);
  EXPECT_EQ(copy.m_pHyperLink, nullptr);
  EXPECT_EQ(copy.m_nPointCount, 4);
  EXPECT_EQ(copy.m_links.m_arrParents.GetSize(), 0);
  // The lists never owned their objects: the source still has them.
  EXPECT_EQ(source.m_links.m_arrParents.GetSize(), 1);
  source.m_links.m_arrParents.RemoveAll();
  source.m_links.m_arrDependents.RemoveAll();
}

// Pages as the sheet hands them over: a window object carrying one record.
struct CLineTestPage : CObject, CLinePageRecord {};
struct CFillTestPage : CObject, CFillPageRecord {};
struct CAngleTestPage : CObject, CAnglePageRecord {};

TEST_F(GeometryBodyTest, PropertyExchangeOfLineFillAndRotation) {
  CTestShape shape(CTestShape::Rect(1000, 500));
  shape.m_bStoresRotation = TRUE;
  CLineTestPage line;
  line.m_LineStyle.m_nWidth = 150;
  line.m_LineStyle.m_crColor = 0xFF0000FF;
  EXPECT_EQ(shape.SetPropertyData(PROPERTY_PAGE_LINE, static_cast<CObject*>(&line)), 1);
  CLineTestPage back;
  shape.GetPropertyData(PROPERTY_PAGE_LINE, static_cast<CObject*>(&back));
  EXPECT_TRUE(back.m_LineStyle.IsEqual(line.m_LineStyle));
  CFillTestPage fill;
  fill.m_FillStyle.m_nKind = FILL_KIND_SOLID;
  shape.SetPropertyData(PROPERTY_PAGE_FILL, static_cast<CObject*>(&fill));
  EXPECT_EQ(shape.m_FillStyle.m_nKind, FILL_KIND_SOLID);
  // A page of another kind under an index is neither filled nor read.
  CFillTestPage wrong;
  wrong.m_FillStyle.m_nKind = FILL_KIND_HATCH;
  shape.SetPropertyData(PROPERTY_PAGE_LINE, static_cast<CObject*>(&wrong));
  EXPECT_TRUE(shape.m_LineStyle.IsEqual(line.m_LineStyle));
  shape.GetPropertyData(PROPERTY_PAGE_LINE, static_cast<CObject*>(&wrong));
  EXPECT_EQ(wrong.m_FillStyle.m_nKind, FILL_KIND_HATCH);

  struct Case {
    double dDegrees;
    WORD nStored;
  };
  // In 0.01 degree, the fraction cut off; a whole turn stays 36000, a negative angle or more
  // than a turn is taken modulo 360.
  for (const Case& c :
       {Case{30.256, 3025}, Case{0, 0}, Case{-10, 35000}, Case{370.5, 1050}, Case{1.15, 115}, Case{0.29, 29},
        Case{4.1, 410}, Case{359.999, 35999}, Case{360, 36000}, Case{359.994, 35999}, Case{720, 0}}) {
    CAngleTestPage angle;
    angle.m_dDegrees = c.dDegrees;
    shape.SetPropertyData(PROPERTY_PAGE_ROTATE, static_cast<CObject*>(&angle));
    EXPECT_EQ(shape.m_nRotation, c.nStored) << c.dDegrees;
    CAngleTestPage out;
    out.m_dDegrees = -1;
    shape.GetPropertyData(PROPERTY_PAGE_ROTATE, static_cast<CObject*>(&out));
    EXPECT_DOUBLE_EQ(out.m_dDegrees, c.nStored / 100.0);
  }
}

TEST_F(GeometryBodyTest, PropertyPagesNameTheRotationPageOnlyWhenTheObjectCanRotate) {
  CTestShape shape(CTestShape::Rect(1000, 500));
  CRuntimeClass* pages[3] = {};
  UINT captions[3] = {};
  EXPECT_EQ(shape.GetPropertyPages(pages, captions), 3);
  EXPECT_EQ(captions[0], 9801u);
  EXPECT_EQ(captions[1], 9802u);
  EXPECT_EQ(captions[2], 9803u);
  // A member of a figure group cannot rotate on its own.
  CGeometryCombo figure;
  figure.LinkDependent(&shape);
  EXPECT_FALSE(shape.CanRotate());
  EXPECT_EQ(shape.GetPropertyPages(pages, captions), 2);
  EXPECT_EQ(shape.GetPropertyPages(nullptr, nullptr), 2);
  shape.m_links.m_arrParents.RemoveAll();
  figure.m_links.m_arrDependents.RemoveAll();
}

TEST_F(GeometryBodyTest, CursorIsTheArrowWithoutAnActiveLink) {
  CTestLine line(100, 100);
  const HCURSOR hArrow = LoadCursorA(nullptr, IDC_ARROW);
  EXPECT_EQ(line.GetCursor(0, 0), hArrow);
  line.m_pHyperLink = new tagHyperLink;  // type 0: not a link yet
  EXPECT_EQ(line.GetCursor(0, 0), hArrow);
  line.m_pHyperLink->m_nType = HYPERLINK_PATH;
  EXPECT_NE(line.GetCursor(0, 0), nullptr);
}

TEST_F(GeometryBodyTest, WorkingPointsFollowTheRectangleAndGoBackIntoPoints) {
  CGeomTestEngine engine;
  CTestShape shape({{0, 0}, {1000, 200}, {400, 800}});
  engine.Place(&shape, 3000, 2000);
  EXPECT_EQ(shape.m_pWorkPoints[1].x, 4000);
  EXPECT_EQ(shape.m_pWorkPoints[2].y, 2800);
  CRect rc;
  shape.GetOutlineBounds(rc);
  EXPECT_EQ(rc, CRect(3000, 2000, 4000, 2800));

  // A drag moved the working points: the object takes their bounds as its rectangle.
  shape.m_pWorkPoints[0] = POINT{2500, 1900};
  shape.OffsetPoints(10, 20);
  shape.ApplyAbsolutePoints();
  shape.GetRect(rc);
  EXPECT_EQ(rc, CRect(2510, 1920, 4010, 2820));
  EXPECT_EQ(shape.m_pPoints[0].x, 0);
  EXPECT_EQ(shape.m_pPoints[0].y, 0);
  EXPECT_EQ(shape.m_pPoints[1].x, 1500);
  EXPECT_EQ(shape.m_pPoints[2].y, 900);
  EXPECT_EQ(g_bDragFeedback, 0);

  // Without points the outline bounds are empty and nothing moves.
  CTestShape empty({});
  engine.Place(&empty, 700, 700);
  empty.GetOutlineBounds(rc);
  EXPECT_EQ(rc, CRect(0, 0, 0, 0));
  empty.ApplyAbsolutePoints();
  empty.GetRect(rc);
  EXPECT_EQ(rc.TopLeft(), CPoint(700, 700));
}

TEST_F(GeometryBodyTest, PointsDraggedFarOutAreHeldInRangeAndStillFitTheirRectangle) {
  CGeomTestEngine engine;
  CTestShape shape({{0, 0}, {1000, 200}, {400, 800}});
  engine.Place(&shape, 3000, 2000);
  shape.m_pWorkPoints[0] = POINT{-2100000000, 5};
  shape.m_pWorkPoints[1] = POINT{2100000000, -2100000000};
  shape.m_pWorkPoints[2] = POINT{0, 2100000000};
  shape.ApplyAbsolutePoints();
  CRect rc;
  shape.GetRect(rc);
  EXPECT_EQ(rc.left, -GEOMETRY_COORD_LIMIT);
  EXPECT_EQ(rc.top, -GEOMETRY_COORD_LIMIT);
  EXPECT_EQ(rc.Width(), 2 * GEOMETRY_COORD_LIMIT);
  EXPECT_EQ(rc.Height(), 2 * GEOMETRY_COORD_LIMIT);
  for (int i = 0; i < 3; ++i) {
    EXPECT_GE(shape.m_pPoints[i].x, 0) << i;
    EXPECT_LE(shape.m_pPoints[i].x, rc.Width()) << i;
    EXPECT_GE(shape.m_pPoints[i].y, 0) << i;
    EXPECT_LE(shape.m_pPoints[i].y, rc.Height()) << i;
  }
  // Back into working points: where the drag left them, held in range.
  shape.MakeAbsolutePoints();
  EXPECT_EQ(shape.m_pWorkPoints[0].x, -GEOMETRY_COORD_LIMIT);
  EXPECT_EQ(shape.m_pWorkPoints[0].y, 5);
  EXPECT_EQ(shape.m_pWorkPoints[1].x, GEOMETRY_COORD_LIMIT);
  EXPECT_EQ(shape.m_pWorkPoints[2].y, GEOMETRY_COORD_LIMIT);
  // Stored points that a file put far out do not overflow when the position is added.
  engine.Place(&shape, 3000, 2000);
  shape.m_pPoints[1].x = 0x7FFFFFF0;
  shape.MakeAbsolutePoints();
  EXPECT_EQ(shape.m_pWorkPoints[1].x, GEOMETRY_COORD_LIMIT);
}

TEST_F(GeometryBodyTest, UndefinedPointsAreRecognised) {
  CTestLine line(100, 100);
  EXPECT_TRUE(line.HasDefinedPoints());
  line.m_pPoints[0].x = POINT_UNDEFINED;
  EXPECT_FALSE(line.HasDefinedPoints());
}

TEST_F(GeometryBodyTest, RotationOfAClassThatDerivesItFromItsPoints) {
  CGeomTestEngine engine;
  // A horizontal 2000-long line turned by 90 degrees about its middle stands upright.
  CTestLine line(2000, 0);
  engine.Place(&line, 1000, 3000);
  line.SetRotation(9000);
  CRect rc;
  line.GetRect(rc);
  EXPECT_NEAR(rc.left, 2000, 1);
  EXPECT_NEAR(rc.Width(), 0, 1);
  EXPECT_NEAR(rc.top, 2000, 1);
  EXPECT_NEAR(rc.Height(), 2000, 1);
  // The base reports the angle 0 for such classes.
  EXPECT_EQ(line.GetRotation(), 0);

  CTestShape stored(CTestShape::Rect(100, 100));
  stored.m_bStoresRotation = TRUE;
  stored.SetRotation(12345);
  EXPECT_EQ(stored.GetRotation(), 12345);
  EXPECT_EQ(stored.m_nWidth, 100);
}

TEST_F(GeometryBodyTest, DrawBoundsGrowByHalfTheLineWidthAndCoverTheTurnedFrame) {
  CGeomTestEngine engine;
  CTestShape shape(CTestShape::Rect(2000, 1000));
  engine.Place(&shape, 1000, 1000);
  shape.m_LineStyle.m_nWidth = 51;
  CRect rc;
  shape.GetDrawBounds(rc);
  EXPECT_EQ(rc, CRect(1000 - 26, 1000 - 26, 3000 + 26, 2000 + 26));
  // A frame that stores a quarter turn: its bounds are the frame turned about its centre.
  shape.m_bStoresRotation = TRUE;
  shape.m_nRotation = 9000;
  shape.m_LineStyle.m_nWidth = 0;
  shape.GetDrawBounds(rc);
  EXPECT_NEAR(rc.left, 1500, 1);
  EXPECT_NEAR(rc.right, 2500, 1);
  EXPECT_NEAR(rc.top, 500, 1);
  EXPECT_NEAR(rc.bottom, 2500, 1);
}

TEST(HotJoinRecord, PartnersAreAnsweredDirectlyFromOneSideAndCheckedFromTheOther) {
  CTestLine a(100, 0), b(0, 100);
  const CHotJoin empty;
  EXPECT_EQ(empty.m_pFirst, nullptr);
  EXPECT_EQ(empty.m_nFirstIndex, -1);
  EXPECT_EQ(empty.m_nSecondIndex, -1);
  EXPECT_EQ(empty.PartnerFromFirst(&a, nullptr, nullptr), -1);

  CHotJoin join(&a, &b, 1, 0);
  CGeometryObject* pPartner = nullptr;
  int nIndex = -9;
  EXPECT_EQ(join.PartnerFromFirst(&a, &pPartner, &nIndex), 1);
  EXPECT_EQ(pPartner, &b);
  EXPECT_EQ(nIndex, 0);
  EXPECT_EQ(join.PartnerFromFirst(&b, &pPartner, &nIndex), 0);
  EXPECT_EQ(pPartner, &a);
  EXPECT_EQ(nIndex, 1);
  EXPECT_EQ(join.PartnerFromSecond(&b, nullptr, nullptr), 0);
  EXPECT_EQ(join.PartnerFromSecond(&a, nullptr, nullptr), 1);
  EXPECT_TRUE(join.IsValid());

  // A point that no longer exists: the checked side answers -1 and leaves the outputs.
  CHotJoin broken(&a, &b, 5, 0);
  pPartner = nullptr;
  nIndex = -9;
  EXPECT_EQ(broken.PartnerFromFirst(&b, &pPartner, &nIndex), -1);
  EXPECT_EQ(pPartner, nullptr);
  EXPECT_EQ(nIndex, -9);
  EXPECT_EQ(broken.PartnerFromSecond(&a, &pPartner, &nIndex), -1);
  EXPECT_EQ(broken.PartnerFromFirst(&a, &pPartner, &nIndex), 5);  // the direct side answers
  EXPECT_FALSE(broken.IsValid());
  CTestLine c(1, 1);
  EXPECT_EQ(join.PartnerFromSecond(&c, nullptr, nullptr), -1);
}

}  // namespace

}  // namespace geometry_test
