// Carrying a file's owner, group, extended attributes and permission bits over to its new
// version.
#pragma once

#include <sys/stat.h>

#include <string>
#include <vector>

namespace tagfeger {

// Gives the new file `to` what the old file (`info`, open as `from`) had: owner and group where
// the process may set them (the group alone where the owner cannot be kept), every extended
// attribute it can read (POSIX ACLs and security labels are such attributes) and no others, and
// the permission bits plus owner write. What cannot be carried over is added to `lost` (the
// attribute's name, or "Eigentümer" / "Gruppe"), with the system's text for the first loss in
// `reason`; that is no failure. `created` receives the new file's status as it was found before
// the changes (its device and node identify it). Returns 0, or the error number when the
// permission bits could not be set: a new file with the wrong permission bits must not replace
// the old one.
int CopyAttributes(const struct stat& info, int from, int to, std::vector<std::string>& lost,
                   std::string& reason, struct stat& created);

}  // namespace tagfeger
