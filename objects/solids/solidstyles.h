// What every solid shares besides its points: the type ids and insert commands of the
// family, its property chunk, the hidden-line style, and CSolidStyleList, the ordered list of
// a solid's own style fields through which it writes and reads its chunk and exchanges its
// property pages.
//
// Chunk 2020 is the one property chunk of a solid with fields of its own. Its payload is the
// list's records in order: a side count as a little-endian i16 (2 bytes), line styles and
// fills as their records (tagLineStyle::Write, tagFillStyle::Write, 18 bytes each). A side
// count outside 3 to 64 makes the file damaged.
#pragma once

#include <vector>

#include "model/styles.h"

class CFile;
class CGeometryObject;
struct CRuntimeClass;

// Type ids of the solids.
enum : int {
  SOLID_TYPE_CUBE = 800,
  SOLID_TYPE_CUBOID = 801,
  SOLID_TYPE_REGULAR_PRISM = 812,
  SOLID_TYPE_REGULAR_PYRAMID = 821,
  SOLID_TYPE_TETRAHEDRON = 822,
  SOLID_TYPE_REGULAR_FRUSTUM_PYRAMID = 824,
};

// Type ids of the round solids and their sections.
enum : int {
  SOLID_TYPE_CYLINDER = 830,
  SOLID_TYPE_CONE = 831,
  SOLID_TYPE_FRUSTUM_CONE = 832,
  SOLID_TYPE_CYLINDER_SECTION = 833,
  SOLID_TYPE_CONE_SECTION = 834,
  SOLID_TYPE_SPHERE = 840,
  SOLID_TYPE_SPHERE_CAP = 841,
};

// The property chunk of the solids.
enum : WORD { SOLID_CHUNK = 2020 };

// Side counts of the solids with a regular base.
enum : int { SOLID_MIN_SIDES = 3, SOLID_MAX_SIDES = 64, SOLID_DEFAULT_SIDES = 6 };

// Caption string ids of the solids' pages (the line, fill and rotation captions are the
// geometry base's).
enum : UINT {
  IDS_SOLID_PAGE_SIDES = 9855,   // "侧面"
  IDS_SOLID_PAGE_TOP = 9856,     // "顶面"
  IDS_SOLID_PAGE_HIDDEN = 9857,  // "隐藏线"
  IDS_SOLID_PAGE_SPHERE = 9858,  // "球面"
  IDS_SOLID_PAGE_BOTTOM = 9875,  // "底面"
  IDS_SOLID_PAGE_LEFT = 9876,    // "左侧"
  IDS_SOLID_PAGE_RIGHT = 9877,   // "右侧"
  IDS_SOLID_PAGE_FRONT = 9878,   // "正面"
  IDS_SOLID_PAGE_BACK = 9879,    // "背面"
};

// The dash code the hidden line starts with: dash 3, gap 2 (in pen widths).
enum : DWORD { SOLID_HIDDEN_DASH = 0x32000000 };

// A hidden-line style as a new solid has it: the dash code above, opaque black, width 25.
tagLineStyle MakeHiddenLineStyle();

class CSolidStyleList {
 public:
  enum Kind { SIDES, LINE, FILL, ROTATION };
  // Chunk records (in payload order), each a field of the solid.
  CSolidStyleList& Sides(SHORT* p);
  CSolidStyleList& Line(tagLineStyle* p);
  CSolidStyleList& Fill(tagFillStyle* p);

  // Payload length the records take.
  DWORD GetPayloadLength() const;
  // Chunk 2020 with the records; the length written is checked against GetPayloadLength.
  void Save(CFile* pFile) const;
  // The records in order; a side count outside 3 to 64 raises FILE_ERROR_DAMAGED.
  void Load(CFile* pFile) const;

  // ---- Pages (a separate list of the same kind) ----

  CSolidStyleList& LinePage(UINT nCaption, tagLineStyle* p);
  CSolidStyleList& FillPage(UINT nCaption, tagFillStyle* p);
  CSolidStyleList& RotationPage();
  // The page classes and captions; the page count.
  int GetPages(CRuntimeClass** ppPages, UINT* pCaptionIds) const;
  // Copies page nPage's field into the page record, or back; the rotation page through
  // the object's base exchange. Indexes beyond the list do nothing.
  void GetPageData(CGeometryObject* pObject, int nPage, void* pPage) const;
  int SetPageData(CGeometryObject* pObject, int nPage, void* pPage) const;

 private:
  struct Entry {
    Kind nKind;
    UINT nCaption;
    void* pField;
  };
  std::vector<Entry> m_entries;
};
