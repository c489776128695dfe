// A workspace whose stored data version the test chooses: state read while it lives is read as
// a state of that version.
#pragma once

#include "uilib/commands/kitworkspace.h"

namespace testsupport {

class VersionedWorkspace : public CKitWorkspace {
 public:
  VersionedWorkspace() = default;
  VersionedWorkspace(int nMajor, int nMinor) { SetStoredVersion(nMajor, nMinor); }
  void SetStoredVersion(int nMajor, int nMinor) {
    m_nSavedVersionMajor = nMajor;
    m_nSavedVersionMinor = nMinor;
  }
};

}  // namespace testsupport
