// Folder listing, entry types and link resolution on Linux (getdents64, lstat, stat,
// realpath).
#include "filelist/folder_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>

namespace tagfeger {

std::string_view FolderListing::Name(std::size_t index) const {
  const Entry& entry = entries_[index];
  return std::string_view(names_).substr(entry.offset, entry.length);
}

void FolderListing::Clear() {
  names_.clear();
  entries_.clear();
  id_ = {};
}

char* FolderListing::Buffer(std::size_t bytes) {
  if (bufferBytes_ < bytes) {
    buffer_ = std::make_unique_for_overwrite<char[]>(bytes);
    bufferBytes_ = bytes;
  }
  return buffer_.get();
}

void FolderListing::Add(std::string_view name, EntryType type) {
  entries_.push_back(Entry{names_.size(), name.size(), type});
  names_.append(name);
}

void FolderListing::SortByName() {
  std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
    return std::string_view(names_).substr(a.offset, a.length) <
           std::string_view(names_).substr(b.offset, b.length);
  });
}

namespace {

// Room for the entries of most folders in one call; the scan of a large folder makes a call
// per this many bytes of names.
constexpr std::size_t kListingBufferBytes = std::size_t{128} << 10;

EntryType TypeOf(unsigned char type) {
  // The type from the directory itself spares a stat call per entry.
  switch (type) {
    case DT_DIR:
      return EntryType::Folder;
    case DT_LNK:
      return EntryType::Link;
    case DT_UNKNOWN:
      return EntryType::Unknown;
    default:
      return EntryType::File;
  }
}

EntryType TypeOfMode(mode_t mode) {
  if (S_ISLNK(mode)) return EntryType::Link;
  return S_ISDIR(mode) ? EntryType::Folder : EntryType::File;
}

// Reads the entries of the open folder `fd` into listing; 0 or the error number.
int ReadEntries(int fd, char* buffer, FolderListing& listing) {
  while (true) {
    // getdents64 itself rather than readdir: one buffer for the whole scan instead of a DIR
    // per folder, and fewer calls on large folders.
    const ssize_t got = getdents64(fd, buffer, kListingBufferBytes);
    if (got == 0) return 0;
    if (got < 0) return errno;
    for (ssize_t at = 0; at < got;) {
      const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
      listing.Add(entry->d_name, TypeOf(entry->d_type));
      at += entry->d_reclen;
    }
  }
}

}  // namespace

FileStatus ListFolderEntries(std::string_view folder, FolderListing& listing) {
  listing.Clear();
  std::string path(folder);
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return FileStatus::Failure(errno, std::move(path));
  struct stat info {};
  if (fstat(fd, &info) == 0) {
    listing.SetId(
        FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)});
  }
  const int error = ReadEntries(fd, listing.Buffer(kListingBufferBytes), listing);
  close(fd);
  if (error != 0) return FileStatus::Failure(error, std::move(path));
  listing.SortByName();
  return FileStatus::Success();
}

FileStatus EntryTypeOf(const std::string& path, EntryType& type) {
  type = EntryType::Unknown;
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0) return FileStatus::Failure(errno, path);
  type = TypeOfMode(info.st_mode);
  return FileStatus::Success();
}

FileStatus IsFolder(const std::string& path, bool& isFolder) {
  isFolder = false;
  struct stat info {};
  if (stat(path.c_str(), &info) == 0) {
    isFolder = S_ISDIR(info.st_mode);
    return FileStatus::Success();
  }
  const int error = errno;
  // A dangling link or a loop of links is an entry all the same, just not a folder.
  if ((error == ENOENT || error == ELOOP) && lstat(path.c_str(), &info) == 0) {
    return FileStatus::Success();
  }
  return FileStatus::Failure(error, path);
}

FileStatus ResolvePath(const std::string& path, std::string& resolved) {
  const std::unique_ptr<char, decltype(&std::free)> full(realpath(path.c_str(), nullptr),
                                                         &std::free);
  if (!full) return FileStatus::Failure(errno, path);
  resolved.assign(full.get());
  return FileStatus::Success();
}

FileStatus ResolveLink(const std::string& link, std::string& target, bool& dangling) {
  dangling = false;
  FileStatus status = ResolvePath(link, target);
  if (status.Ok() || (status.code != ENOENT && status.code != ELOOP)) return status;
  // Missing on the way: the link's target, or the link itself, gone since it was listed.
  struct stat info {};
  if (lstat(link.c_str(), &info) != 0) return status;
  dangling = true;
  target.clear();
  return FileStatus::Success();
}

}  // namespace tagfeger
