// What the engine and the editor's previews need of the holder object that reads an
// object-group file ("*.svo"): a framed object with an area of its own, whose last object
// after loading is the figure group read from the file.
//
// The holder is the class registered under the name "CDrawObject_Geometry_LoadGroup"; it
// derives from CDrawObject and from CObjectGroupHolder. While no such class is part of the
// program, CreateObjectGroupHolder gives null and object groups cannot be inserted or previewed.
#pragma once

#include "platform/core/types.h"

class CDrawObject;

class CObjectGroupHolder {
 public:
  virtual ~CObjectGroupHolder() = default;
  // Reads the object-group file into the holder; FALSE when it cannot be opened or is no
  // object group (the holder has said so to the user).
  virtual BOOL LoadFile(LPCSTR pszPath) = 0;
  // The figure group read by LoadFile: the last object of the holder's own area; null before.
  virtual CDrawObject* GetLoadedGroup() const = 0;
  // The holder's width and height and its frame's corner points, in 0.01 mm.
  virtual void SetFrameSize(int nWidth, int nHeight) = 0;
};

// The class name the holder is registered under.
inline constexpr const char OBJECT_GROUP_HOLDER_CLASS[] = "CDrawObject_Geometry_LoadGroup";

// A new holder (a CDrawObject that is a CObjectGroupHolder), or null when the program has no
// holder class.
CDrawObject* CreateObjectGroupHolder();
// The holder interface of an object, or null.
CObjectGroupHolder* AsObjectGroupHolder(CDrawObject* pObject);

// Whether the path ends in ".SVO", in any letter case.
bool IsObjectGroupFileName(LPCSTR pszPath);
