// What the engine and the editor's previews need of the holder object that reads an
// object-group file ("*.svo"): a framed object holding the objects read from the file, the
// figure group last, until they are placed into a document.
//
// The holder is the class registered under the name "CDrawObject_Geometry_LoadGroup"; it
// derives from CDrawObject and from CObjectGroupHolder. The reading itself is the engine's:
// it installs the reader (SetObjectGroupReader) that merges the file's style tables into the
// holder's document.
#pragma once

#include "platform/core/types.h"

class CDrawObject;
class CFile;
class CObArray;
class CString;

class CObjectGroupHolder {
 public:
  virtual ~CObjectGroupHolder() = default;
  // Reads the object-group file into the holder; FALSE when it cannot be opened, is no object
  // group or is damaged (the holder has said so to the user, and holds nothing).
  virtual BOOL LoadFile(LPCSTR pszPath) = 0;
  // The figure group read by LoadFile: the last object held; null before.
  virtual CDrawObject* GetLoadedGroup() const = 0;
  // The holder's width and height and its frame's corner points, in 0.01 mm.
  virtual void SetFrameSize(int nWidth, int nHeight) = 0;
  // Moves the objects held into the area the holder stands in, in front of the text and
  // anchored on its first line, keeping their places relative to one another, the last one
  // where the holder stands; the holder leaves the area's list and holds nothing afterwards
  // (the caller deletes it). The last object, or null when the holder held none or stands in
  // no area (nothing moves then).
  virtual CDrawObject* UnpackMembers() = 0;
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

// Reads the object group at the file's position for the holder: the objects, the members
// first and the figure group last, are appended to the list as objects of the holder's
// document, their indexes into the style tables made the document's. FALSE with the message
// to show in strError (lpszName is the name it gives) and nothing appended.
using PFN_READ_OBJECT_GROUP = BOOL (*)(CDrawObject* pHolder, CFile* pFile, LPCSTR lpszName, CObArray& objects,
                                       CString& strError);
// Installed once by the engine; null until then.
void SetObjectGroupReader(PFN_READ_OBJECT_GROUP pfn);
PFN_READ_OBJECT_GROUP GetObjectGroupReader();
