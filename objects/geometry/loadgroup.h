// CDrawObject_Geometry_LoadGroup: the short-lived holder through which an object group read
// from a file enters a document (type id 996).
//
// The engine's insert commands make one, let it read the file and hand it to the mouse as
// the pending object: it moves as one framed rectangle (filled and outlined with its own
// styles; none of the objects held is drawn through it). When the click has placed it, the
// engine unpacks it: the objects move into the document, the group's last object where the
// holder was placed, and the holder is deleted. A holder is never saved: it stores nothing of
// its own and is no longer in the document by the time it could be.
#pragma once

#include "model/objecttypeid.h"
#include "objects/geometry/objectgroupholder.h"
#include "objects/shapes/rectshapeobject.h"
#include "platform/core/coll_array.h"
#include "platform/core/cstring.h"

enum : int {
  LOAD_GROUP_TYPE_ID = ObjectTypeId::Geometry_LoadGroup,
  LOAD_GROUP_NEW_WIDTH = 4000,  // 40 mm: the frame of a new holder
  LOAD_GROUP_NEW_HEIGHT = 2000,
};

class CDrawObject_Geometry_LoadGroup : public CDrawObject_Basic_RectShapeObject, public CObjectGroupHolder {
  DECLARE_DYNCREATE(CDrawObject_Geometry_LoadGroup)
 public:
  // Four points, a 4000 x 2000 frame, nothing held.
  CDrawObject_Geometry_LoadGroup();
  // Deletes the objects still held (an insertion that was cancelled).
  ~CDrawObject_Geometry_LoadGroup() override;

  int GetObjectType() const override;
  BOOL HasProperties() const override;
  BOOL CanRotate() const override;

  // ---- CObjectGroupHolder ----

  // Opens the file and reads it (LoadGroupFromStream). A file that cannot be opened shows
  // "文件<path>无法打开！"; one that is no object group or holds no object shows
  // "<path>不是有效的Sorvanta图形文件！"; a damaged one the document reader's message (each
  // with the caption "错误" and the stop icon).
  BOOL LoadFile(LPCSTR pszPath) override;
  CDrawObject* GetLoadedGroup() const override;
  void SetFrameSize(int nWidth, int nHeight) override;
  CDrawObject* UnpackMembers() override;

  // ---- Operations of its own ----

  // Reads a group from the file's current position into the objects held, through the
  // engine's reader (objectgroupholder.h); pszName is the name the messages give. FALSE with
  // the message in strError (not shown) and nothing held.
  virtual BOOL LoadGroupFromStream(CFile* pFile, LPCSTR pszName, CString& strError);

  int GetMemberCount() const { return (int)m_arrMembers.GetSize(); }
  CDrawObject* GetMember(int i) const;

 private:
  void DeleteMembers();

  CObArray m_arrMembers;  // owned until unpacked: the members in file order, the group last
};
