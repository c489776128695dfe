// The object-package writer: puts named files together into one package in the layout the
// program reads (objects/geometry/objectpackage.h). The entries keep the order given, their
// bytes follow the directory in that order, and the total size is the package's length, so
// the same entries always give the same bytes.
#pragma once

#include <string>
#include <vector>

#include "platform/core/types.h"

struct PackageWriterEntry {
  std::string strName;  // GBK
  std::vector<BYTE> data;
};

// The package of the entries, or false with the reason in strError: a name that is empty,
// longer than 41 bytes, or equal to an earlier one ignoring the case of ASCII letters (the
// program would never find the second), or a package beyond 4 GiB.
bool BuildObjectPackage(const std::vector<PackageWriterEntry>& entries, std::vector<BYTE>& out, std::string& strError);

// Reads a manifest: one entry a line, its UTF-8 name, a tab and the path of the file whose
// bytes it holds (relative paths start at strFolder, or at the manifest's folder when it is
// empty); empty lines and lines starting with '#' are skipped. Names are converted to GBK; a name GBK cannot hold, a
// line without a tab or a file that cannot be read gives false with the reason.
bool ReadPackageManifest(const std::string& strManifest, std::vector<PackageWriterEntry>& entries,
                         std::string& strError, const std::string& strFolder = std::string());
