// Apparatus sets of the chemistry palette: each set is an object-group holder class of its own
// that says which entry of the package file in the program's folder ("chemistry.dat",
// objects/geometry/objectpackage.h) holds its object group. Inserting one reads the entry once
// through the engine's group reader; the holder is then placed with the mouse and unpacks its
// objects into the document like any holder, so no set ever stays in a document.
//
// The sets are made from one table in packageloadgroup.cpp, one line each.
#pragma once

#include "objects/geometry/loadgroup.h"

class CDrawObject_Geometry_Package_LoadGroup : public CDrawObject_Geometry_LoadGroup {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Package_LoadGroup)
 public:
  // Reads the set's entry as an object group. FALSE (the engine discards the object) when the
  // package or the entry cannot be read, and always while a palette sample is made: toolbars
  // never open a package. An entry that is no object group shows "<entry>不是有效的Sorvanta
  // 图形文件！", a damaged one the document reader's message, each with the caption "错误".
  BOOL InitAfterInsert(const int* pFontSize) override;

  virtual LPCSTR GetPackageFileName() const = 0;
  virtual LPCSTR GetPackageEntryName() const = 0;
};

class CDrawObject_Geometry_Chemistry_Package_LoadGroup : public CDrawObject_Geometry_Package_LoadGroup {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Chemistry_Package_LoadGroup)
 public:
  // "chemistry.dat".
  LPCSTR GetPackageFileName() const override;
};
