// Preset pictures of the physics palette: each preset is a picture class of its own that says
// which package entry it shows and at what scale. Inserting one reads its entry from the
// package file in the program's folder ("physics.dat", objects/geometry/objectpackage.h) once;
// from then on it is an ordinary picture holding its own bytes, saved under its own type id
// (3700-3789) and opened again as the same preset without the package file.
//
// The presets are made from one table in packagepicture.cpp, one line each.
#pragma once

#include "objects/geometry/picture.h"

class CDrawObject_Geometry_Package_Picture : public CDrawObject_Geometry_Picture {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Package_Picture)
 public:
  // Reads the preset's entry: the extension is the entry name's from its last dot, the bytes
  // are decoded (the frame takes the picture's natural size) and the frame is scaled by
  // GetPackageScale, truncated. FALSE (the engine discards the object) when the package or
  // the entry cannot be read or the bytes do not decode, and always while a palette sample
  // is made: toolbars never open a package.
  BOOL InitAfterInsert(const int* pFontSize) override;

  virtual LPCSTR GetPackageFileName() const = 0;
  virtual LPCSTR GetPackageEntryName() const = 0;
  virtual double GetPackageScale() const = 0;
};

class CDrawObject_Geometry_Physics_Package_Picture : public CDrawObject_Geometry_Package_Picture {
  DECLARE_DYNAMIC(CDrawObject_Geometry_Physics_Package_Picture)
 public:
  // "physics.dat".
  LPCSTR GetPackageFileName() const override;
};

// The extension of a package entry's name: from its last dot (included) to the end; a name
// without a dot is the whole name.
CString PackageEntryExtension(LPCSTR pszEntry);
