// Owner, group, extended attributes and permission bits from the old file to the new one.
#include "run/attribute_copy.h"

#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <system_error>

#include "run/run_messages.h"

namespace tagfeger {
namespace {

void NoteLost(std::string_view what, int code, std::vector<std::string>& lost,
              std::string& reason) {
  if (lost.empty()) reason = std::generic_category().message(code);
  lost.emplace_back(what);
}

// The NUL-separated names of the file's extended attributes; empty when it has none or the
// file system keeps none. Returns 0 or the error number.
int ListNames(int fd, std::string& names) {
  names.clear();
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::flistxattr(fd, nullptr, 0);
    if (size < 0) return errno == ENOTSUP ? 0 : errno;
    if (size == 0) return 0;
    names.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::flistxattr(fd, names.data(), names.size());
    if (got >= 0) {
      names.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;  // ERANGE: one was added meanwhile
  }
  return ERANGE;
}

int ReadValue(int fd, const char* name, std::string& value) {
  for (int attempt = 0; attempt < 8; ++attempt) {
    const ssize_t size = ::fgetxattr(fd, name, nullptr, 0);
    if (size < 0) return errno;
    value.resize(static_cast<std::size_t>(size));
    const ssize_t got = ::fgetxattr(fd, name, value.data(), value.size());
    if (got >= 0) {
      value.resize(static_cast<std::size_t>(got));
      return 0;
    }
    if (errno != ERANGE) return errno;
  }
  return ERANGE;
}

template <class Visit>
void ForEachName(const std::string& names, Visit visit) {
  for (std::size_t at = 0; at < names.size();) {
    const std::size_t end = names.find('\0', at);
    const std::size_t stop = end == std::string::npos ? names.size() : end;
    if (stop > at) visit(std::string(names, at, stop - at));
    at = stop + 1;
  }
}

bool Contains(const std::string& names, const std::string& name) {
  bool found = false;
  ForEachName(names, [&](const std::string& each) { found = found || each == name; });
  return found;
}

void CopyExtendedAttributes(int from, int to, std::vector<std::string>& lost, std::string& reason) {
  std::string names;
  if (const int code = ListNames(from, names); code != 0) {
    NoteLost(messages::kLostExtendedAttributes, code, lost, reason);
    return;
  }
  std::string value, present;
  ForEachName(names, [&](const std::string& name) {
    int code = ReadValue(from, name.c_str(), value);
    if (code == ENODATA) return;  // removed meanwhile
    if (code == 0 && ::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
      code = errno;
      // A label the new file got anyway (a security label given by policy) is not lost.
      if (ReadValue(to, name.c_str(), present) == 0 && present == value) code = 0;
    }
    if (code != 0) NoteLost(name, code, lost, reason);
  });
  // The new file may have inherited attributes the old one did not have (a folder's default
  // ACL); the old file's set is the one to keep. What the system insists on stays.
  std::string inherited;
  if (ListNames(to, inherited) != 0 || inherited.empty()) return;
  ForEachName(inherited, [&](const std::string& name) {
    if (!Contains(names, name)) (void)::fremovexattr(to, name.c_str());
  });
}

}  // namespace

int CopyAttributes(const struct stat& info, int from, int to, std::vector<std::string>& lost,
                   std::string& reason, struct stat& created) {
  if (::fstat(to, &created) != 0) return errno;
  if (created.st_uid != info.st_uid || created.st_gid != info.st_gid) {
    if (::fchown(to, info.st_uid, info.st_gid) != 0) {
      const int ownerCode = errno;
      // Only a privileged process may give a file away; a member of the file's group may
      // still give it that group, which is what lets the group go on writing it.
      if (created.st_gid != info.st_gid && ::fchown(to, static_cast<uid_t>(-1), info.st_gid) != 0) {
        NoteLost(messages::kLostGroup, errno, lost, reason);
      }
      if (created.st_uid != info.st_uid) NoteLost(messages::kLostOwner, ownerCode, lost, reason);
    }
  }
  CopyExtendedAttributes(from, to, lost, reason);
  // Last, as changing the owner clears the set-id bits. With an ACL, the group bits are its
  // mask, which the copied ACL already carries. Owner write clears the read-only state.
  if (::fchmod(to, (info.st_mode & 07777) | S_IWUSR) != 0) return errno;
  return 0;
}

}  // namespace tagfeger
