// The file-system services of the folder scan: listing a folder's entries, telling folders,
// files and symbolic links apart, and resolving links.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "util/file_status.h"

namespace tagfeger {

// What the listing already knows about an entry, so that the scan needs no further call for
// most entries. Link: a symbolic link, not yet followed. Unknown: the file system did not say;
// ask EntryTypeOf.
enum class EntryType : std::uint8_t { Unknown = 0, File = 1, Folder = 2, Link = 3 };

// Identity of a folder on its device, to notice a folder met twice through links.
struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t node = 0;
  friend bool operator==(const FolderId&, const FolderId&) = default;
};

// The entries of one folder, ordered by name (byte order), "." and ".." included when the
// system lists them, hidden and system entries included. Names live in one buffer that the
// next listing reuses, so listing many folders allocates little.
class FolderListing {
 public:
  [[nodiscard]] std::size_t Count() const { return entries_.size(); }
  [[nodiscard]] std::string_view Name(std::size_t index) const;
  [[nodiscard]] EntryType Type(std::size_t index) const { return entries_[index].type; }
  [[nodiscard]] const FolderId& Id() const { return id_; }

  // Used by ListFolderEntries.
  void Clear();
  void Add(std::string_view name, EntryType type);
  void SortByName();
  void SetId(const FolderId& id) { id_ = id; }
  // Scratch space of at least `bytes` for reading entries, kept from listing to listing.
  [[nodiscard]] char* Buffer(std::size_t bytes);

 private:
  struct Entry {
    std::size_t offset;
    std::size_t length;
    EntryType type;
  };
  std::string names_;
  std::vector<Entry> entries_;
  FolderId id_;
  std::unique_ptr<char[]> buffer_;
  std::size_t bufferBytes_ = 0;
};

// Lists the folder (a path with or without a trailing separator) into `listing`. Fails when
// the folder cannot be opened or read; the status names the folder.
FileStatus ListFolderEntries(std::string_view folder, FolderListing& listing);

// Sets type to what path itself is (a final symbolic link is not followed): File (anything
// that is neither folder nor link), Folder or Link. Fails when path cannot be examined, with
// type Unknown.
FileStatus EntryTypeOf(const std::string& path, EntryType& type);

// Sets isFolder to whether path names a folder, following symbolic links. A link whose target
// is missing, or a loop of links, is an entry but no folder. Fails when the path cannot be
// examined: kind PathFileAccessError for a missing permission, NotFound when it is not there.
FileStatus IsFolder(const std::string& path, bool& isFolder);

// Sets resolved to the absolute path of the same entry with every symbolic link, "." and ".."
// resolved (realpath). Fails when a part of the path is missing or cannot be examined, or on a
// loop of links; resolved is then unchanged.
FileStatus ResolvePath(const std::string& path, std::string& resolved);

// ResolvePath for a symbolic link found in a folder. When the link exists but leads nowhere
// (its target is missing, or a loop of links), sets dangling, empties target and succeeds.
// Fails like ResolvePath otherwise, for instance when the link itself has vanished.
FileStatus ResolveLink(const std::string& link, std::string& target, bool& dangling);

}  // namespace tagfeger
