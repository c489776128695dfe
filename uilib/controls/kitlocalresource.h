// CKitLocalResource: the scope the library places around every load of its own resources. The
// library's dialogs, bitmaps and strings are part of the program's resources, so the scope keeps
// nothing and changes nothing; it marks where a separate resource module would be selected.
#pragma once

class CKitLocalResource {
 public:
  CKitLocalResource() = default;
  ~CKitLocalResource() = default;
  CKitLocalResource(const CKitLocalResource&) = delete;
  CKitLocalResource& operator=(const CKitLocalResource&) = delete;
};
