// Writing a run's undo journal (saved old contents and an append-only manifest) and reading it.
#include "run/journal.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/sendfile.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <utility>

#include "run/run_messages.h"
#include "util/write_fully.h"

#define XXH_INLINE_ALL
#include <xxhash.h>

namespace tagfeger {
namespace {

constexpr std::string_view kManifestName = "manifest";
// Format 2 keeps the saved contents in numbered subfolders of kSavedPerFolder files each;
// format 1 (read, no longer written) kept them all in the journal folder. Adding a name to a
// folder of thousands scans long directory blocks, and costed a run more than its own renames.
constexpr std::string_view kMagic = "tagfeger-journal 2";
constexpr std::string_view kFlatMagic = "tagfeger-journal 1";
constexpr std::int64_t kSavedPerFolder = 64;

// Where the saved content of entry `number` lies, relative to the journal folder.
std::string SavedName(std::int64_t number, bool inSubfolders) {
  if (!inSubfolders) return std::to_string(number);
  return std::to_string(number / kSavedPerFolder) + "/" + std::to_string(number);
}

bool IsNumber(std::string_view name) {
  return !name.empty() && name.find_first_not_of("0123456789") == std::string_view::npos;
}

// Tabs and line ends separate fields and lines: they, other control bytes and the backslash
// are written as \xNN, everything else as it is (names are bytes, not text).
std::string Escape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F || c == '\\') {
      static constexpr char kHex[] = "0123456789abcdef";
      result += "\\x";
      result += kHex[byte >> 4];
      result += kHex[byte & 0xF];
    } else {
      result += c;
    }
  }
  return result;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
  std::string result;
  result.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      result += text[i];
      continue;
    }
    if (i + 3 >= text.size()) return std::nullopt;
    if (text[i + 1] != 'x') return std::nullopt;
    const int high = HexValue(text[i + 2]);
    const int low = HexValue(text[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    result += static_cast<char>(high * 16 + low);
    i += 3;
  }
  return result;
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

template <typename Number>
bool ParseNumber(std::string_view text, Number& value, int base = 10) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// A folder name for a new journal: the start in UTC down to the millisecond, so that names sort
// in time order whatever the clock's zone does.
std::string NewRunId() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm parts{};
  ::gmtime_r(&now.tv_sec, &parts);
  std::array<char, 40> text{};
  const auto length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &parts);
  std::string id(text.data(), length);
  const long millis = now.tv_nsec / 1'000'000;
  id += '-';
  if (millis < 100) id += '0';
  if (millis < 10) id += '0';
  id += std::to_string(millis);
  return id;
}

// Makes the folder with its parents; returns 0 or the error number.
int CreateFolders(const std::string& folder) {
  std::size_t at = 1;
  while (at <= folder.size()) {
    const std::size_t slash = std::min(folder.find('/', at), folder.size());
    const std::string part = folder.substr(0, slash);
    if (!part.empty() && ::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    at = slash + 1;
  }
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0) return errno;
  return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
}

FileStatus ChangedMeanwhileStatus(const OpenedFile& file) {
  FileStatus status = FileStatus::Failure(0, file.path);
  status.kind = FileErrorKind::ChangedMeanwhile;
  status.description = std::string(messages::kChangedMeanwhile);
  return status;
}

// Content and times as read; the change time is left out, as a new name changes it.
bool SameContentAs(const struct stat& now, const struct stat& read) {
  return now.st_dev == read.st_dev && now.st_ino == read.st_ino && now.st_size == read.st_size &&
         now.st_mtim.tv_sec == read.st_mtim.tv_sec && now.st_mtim.tv_nsec == read.st_mtim.tv_nsec;
}

std::string EntryLine(const JournalEntry& entry) {
  std::string line = "file\t" + std::to_string(entry.number);
  std::array<char, 16> mode{};
  const auto [end, error] =
      std::to_chars(mode.data(), mode.data() + mode.size(), entry.mode & 07777, 8);
  (void)error;
  line.append("\t").append(mode.data(), end);
  for (const std::int64_t number :
       {static_cast<std::int64_t>(entry.owner), static_cast<std::int64_t>(entry.group),
        static_cast<std::int64_t>(entry.accessed.tv_sec),
        static_cast<std::int64_t>(entry.accessed.tv_nsec),
        static_cast<std::int64_t>(entry.modified.tv_sec),
        static_cast<std::int64_t>(entry.modified.tv_nsec)}) {
    line.append("\t").append(std::to_string(number));
  }
  return line.append("\t").append(entry.newHash).append("\t").append(Escape(entry.path)) + "\n";
}

std::optional<JournalEntry> ParseEntry(const std::vector<std::string_view>& fields) {
  if (fields.size() != 11) return std::nullopt;
  JournalEntry entry;
  std::int64_t owner = 0, group = 0;
  unsigned mode = 0;
  std::optional<std::string> path = Unescape(fields[10]);
  if (!ParseNumber(fields[1], entry.number) || !ParseNumber(fields[2], mode, 8) ||
      !ParseNumber(fields[3], owner) || !ParseNumber(fields[4], group) ||
      !ParseNumber(fields[5], entry.accessed.tv_sec) ||
      !ParseNumber(fields[6], entry.accessed.tv_nsec) ||
      !ParseNumber(fields[7], entry.modified.tv_sec) ||
      !ParseNumber(fields[8], entry.modified.tv_nsec) || fields[9].size() != 32 || !path ||
      path->empty()) {
    return std::nullopt;
  }
  entry.mode = static_cast<mode_t>(mode);
  entry.owner = static_cast<uid_t>(owner);
  entry.group = static_cast<gid_t>(group);
  entry.newHash = std::string(fields[9]);
  entry.path = std::move(*path);
  return entry;
}

bool ReadAll(const std::string& path, std::string& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  bytes.clear();
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ::close(fd);
      return got == 0;
    }
    bytes.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

// The journal in `folder` (ending with "/"), or nullopt when it is none. Lines it does not know
// are passed over, and a last line without its end (torn by a crash) too.
std::optional<RunRecord> ReadRun(const std::string& folder, std::string id) {
  std::string bytes;
  if (!ReadAll(folder + std::string(kManifestName), bytes)) return std::nullopt;
  RunRecord run;
  run.id = std::move(id);
  run.folder = folder;
  std::size_t start = 0;
  bool first = true;
  while (start < bytes.size()) {
    const std::size_t end = bytes.find('\n', start);
    if (end == std::string::npos) break;
    const std::string_view line(bytes.data() + start, end - start);
    start = end + 1;
    if (first) {
      if (line != kMagic && line != kFlatMagic) return std::nullopt;
      run.inSubfolders = line == kMagic;
      first = false;
      continue;
    }
    const std::vector<std::string_view> fields = SplitFields(line);
    const std::string_view kind = fields[0];
    const std::optional<std::string> value =
        fields.size() == 2 ? Unescape(fields[1]) : std::optional<std::string>();
    if (kind == "time" && value) {
      run.time = *value;
    } else if (kind == "search" && value) {
      run.search = *value;
    } else if (kind == "replace" && value) {
      run.replacement = *value;
    } else if (kind == "undone") {
      run.undone = true;
    } else if (kind == "file") {
      if (std::optional<JournalEntry> entry = ParseEntry(fields)) {
        run.entries.push_back(std::move(*entry));
      }
    } else if (kind == "drop" && fields.size() == 2) {
      std::int64_t number = 0;
      if (ParseNumber(fields[1], number)) {
        std::erase_if(run.entries,
                      [number](const JournalEntry& entry) { return entry.number == number; });
      }
    }
  }
  if (first) return std::nullopt;
  return run;
}

// The names in runsFolder that may be journals, oldest first.
std::vector<std::string> RunIds(const std::string& runsFolder) {
  std::vector<std::string> ids;
  DIR* dir = ::opendir(runsFolder.c_str());
  if (dir == nullptr) return ids;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (!name.empty() && name.front() >= '0' && name.front() <= '9') ids.emplace_back(name);
  }
  ::closedir(dir);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string WithSlash(std::string folder) {
  if (!folder.ends_with('/')) folder += '/';
  return folder;
}

// The names in the folder open as `folderFd` that `keep` accepts. The descriptor stays open.
template <class Keep>
std::vector<std::string> NamesIn(int folderFd, Keep keep) {
  std::vector<std::string> names;
  const int listFd = ::dup(folderFd);
  if (listFd < 0) return names;
  DIR* dir = ::fdopendir(listFd);
  if (dir == nullptr) {
    ::close(listFd);
    return names;
  }
  while (const dirent* entry = ::readdir(dir)) {
    if (keep(std::string_view(entry->d_name))) names.emplace_back(entry->d_name);
  }
  ::closedir(dir);
  return names;
}

// Removes the numbered files in the subfolder `name` of folderFd, then the subfolder; anything
// else in it keeps it.
void RemoveSavedFolder(int folderFd, const std::string& name) {
  const int fd = ::openat(folderFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  for (const std::string& saved : NamesIn(fd, IsNumber)) (void)::unlinkat(fd, saved.c_str(), 0);
  ::close(fd);
  (void)::unlinkat(folderFd, name.c_str(), AT_REMOVEDIR);
}

// Removes a journal folder: the manifest and the numbered saved files and subfolders in it,
// then the folder. Anything else in it keeps the folder.
void RemoveJournal(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return;
  std::vector<std::string> names =
      NamesIn(fd, [](std::string_view name) { return IsNumber(name) || name == kManifestName; });
  // The manifest goes first, so that a removal cut short leaves no journal that names
  // missing files.
  std::stable_partition(names.begin(), names.end(),
                        [](const std::string& name) { return name == kManifestName; });
  for (const std::string& name : names) {
    if (::unlinkat(fd, name.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM)) {
      RemoveSavedFolder(fd, name);
    }
  }
  ::close(fd);
  (void)::rmdir(folder.c_str());
}

}  // namespace

std::string ContentHash(std::string_view content) {
  const XXH128_hash_t hash = XXH3_128bits(content.data(), content.size());
  XXH128_canonical_t canonical;
  XXH128_canonicalFromHash(&canonical, hash);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(32);
  for (const unsigned char byte : canonical.digest) {
    text += kHex[byte >> 4];
    text += kHex[byte & 0xF];
  }
  return text;
}

JournalWriter::~JournalWriter() {
  if (manifestFd_ >= 0) ::close(manifestFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

FileStatus JournalWriter::Open(const std::string& runsFolder, std::string_view time,
                               std::string_view search, std::string_view replacement) {
  const std::string runs = WithSlash(runsFolder);
  if (const int code = CreateFolders(runs.substr(0, runs.size() - 1)); code != 0) {
    return FileStatus::Failure(code, runs);
  }
  std::string id = NewRunId();
  for (int attempt = 1;; ++attempt) {
    if (::mkdir((runs + id).c_str(), 0700) == 0) break;
    if (errno != EEXIST || attempt > 100) return FileStatus::Failure(errno, runs + id);
    id = NewRunId() + "-" + std::to_string(attempt);
  }
  folder_ = runs + id + "/";
  const auto fail = [this](int code, const std::string& path) {
    if (manifestFd_ >= 0) ::close(manifestFd_);
    if (folderFd_ >= 0) ::close(folderFd_);
    manifestFd_ = folderFd_ = -1;
    RemoveJournal(folder_);
    return FileStatus::Failure(code, path);
  };
  folderFd_ = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ < 0) return fail(errno, folder_);
  const std::string manifest = folder_ + std::string(kManifestName);
  manifestFd_ = ::openat(folderFd_, std::string(kManifestName).c_str(),
                         O_WRONLY | O_CREAT | O_EXCL | O_APPEND | O_CLOEXEC, 0600);
  if (manifestFd_ < 0) return fail(errno, manifest);
  std::string head(kMagic);
  head.append("\ntime\t").append(Escape(time));
  head.append("\nsearch\t").append(Escape(search));
  head.append("\nreplace\t").append(Escape(replacement)).append("\n");
  if (const int code = AppendLine(head); code != 0) return fail(code, manifest);
  return FileStatus::Success();
}

int JournalWriter::AppendLine(const std::string& line) const {
  if (const int code = WriteFully(manifestFd_, line); code != 0) return code;
  if (syncEach_ && ::fdatasync(manifestFd_) != 0) return errno;
  return 0;
}

int JournalWriter::CopyContent(const OpenedFile& file, const std::string& name) const {
  const int to =
      ::openat(folderFd_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (to < 0) return errno;
  int code = 0;
  off_t offset = 0;
  const auto size = static_cast<off_t>(file.info.st_size);
  while (code == 0 && offset < size) {
    const ssize_t sent =
        ::sendfile(to, file.fileFd, &offset, static_cast<std::size_t>(size - offset));
    if (sent < 0 && errno == EINTR) continue;
    if (sent < 0) code = errno;
    if (sent == 0) code = EIO;  // the file is shorter than read: it was changed
  }
  if (code == 0 && syncEach_ && ::fdatasync(to) != 0) code = errno;
  if (::close(to) != 0 && code == 0) code = errno;
  if (code != 0) (void)::unlinkat(folderFd_, name.c_str(), 0);
  return code;
}

FileStatus JournalWriter::Record(OpenedFile& file, std::string_view newHash, JournalEntry& entry) {
  struct stat now {};
  if (::fstatat(file.folderFd, file.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    return FileStatus::Failure(errno, file.path);
  }
  if (!(FileIdentity::Of(now) == file.Identity())) return ChangedMeanwhileStatus(file);
  entry = JournalEntry{};
  entry.number = next_++;
  entry.path = (file.folderPath == "/" ? std::string() : file.folderPath) + "/" + file.name;
  entry.mode = file.info.st_mode & 07777;
  entry.owner = file.info.st_uid;
  entry.group = file.info.st_gid;
  entry.accessed = file.info.st_atim;
  entry.modified = file.info.st_mtim;
  entry.newHash = std::string(newHash);
  const std::string name = SavedName(entry.number, true);
  if (const std::int64_t subfolder = entry.number / kSavedPerFolder; subfolder != madeSubfolder_) {
    const std::string folderName = std::to_string(subfolder);
    if (::mkdirat(folderFd_, folderName.c_str(), 0700) != 0 && errno != EEXIST) {
      return FileStatus::Failure(errno, folder_ + folderName);
    }
    madeSubfolder_ = subfolder;
  }
  // A second name costs no copy, but only a node that no other name can change: the journal
  // must keep the content as it is now, and another hard link could edit it in place.
  bool linked = false;
  if (file.info.st_nlink == 1) {
    const std::string procPath = "/proc/self/fd/" + std::to_string(file.fileFd);
    linked = ::linkat(AT_FDCWD, procPath.c_str(), folderFd_, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
  }
  // Otherwise (another file system, a file system without links, a node not ours to link):
  // a copy.
  if (!linked) {
    if (const int code = CopyContent(file, name); code != 0) {
      return FileStatus::Failure(code, folder_ + name);
    }
  }
  struct stat after {};
  if (::fstat(file.fileFd, &after) != 0) {
    const int code = errno;
    (void)::unlinkat(folderFd_, name.c_str(), 0);
    return FileStatus::Failure(code, file.path);
  }
  // An edit that came between the check above and the new name would be what the journal
  // keeps: the file then counts as changed meanwhile and is read again.
  if (!SameContentAs(after, file.info) ||
      (!linked && !(FileIdentity::Of(after) == file.Identity()))) {
    (void)::unlinkat(folderFd_, name.c_str(), 0);
    return ChangedMeanwhileStatus(file);
  }
  if (const int code = AppendLine(EntryLine(entry)); code != 0) {
    (void)::unlinkat(folderFd_, name.c_str(), 0);
    return FileStatus::Failure(code, folder_ + std::string(kManifestName));
  }
  // The journal's own name is no edit: the replacement's check compares with this change time.
  file.info.st_ctim = after.st_ctim;
  ++recorded_;
  return FileStatus::Success();
}

void JournalWriter::Drop(const JournalEntry& entry) {
  // Should the line be lost, the undo finds the file with its old content and leaves it so.
  (void)AppendLine("drop\t" + std::to_string(entry.number) + "\n");
  (void)::unlinkat(folderFd_, SavedName(entry.number, true).c_str(), 0);
  --recorded_;
}

void JournalWriter::Close() {
  if (folderFd_ < 0) return;
  if (recorded_ > 0) {
    (void)::fdatasync(manifestFd_);
    (void)::syncfs(folderFd_);
  }
  ::close(manifestFd_);
  ::close(folderFd_);
  manifestFd_ = folderFd_ = -1;
  if (recorded_ <= 0) RemoveJournal(folder_);
}

std::vector<RunRecord> ListRuns(const std::string& runsFolder) {
  const std::string runs = WithSlash(runsFolder);
  std::vector<RunRecord> result;
  const std::vector<std::string> ids = RunIds(runs);
  for (std::size_t i = ids.size(); i-- > 0;) {  // newest first
    if (std::optional<RunRecord> run = ReadRun(runs + ids[i] + "/", ids[i])) {
      result.push_back(std::move(*run));
    }
  }
  return result;
}

std::optional<RunRecord> FindRun(const std::string& runsFolder, std::string_view id) {
  const std::string runs = WithSlash(runsFolder);
  if (!id.empty()) {
    if (id.find('/') != std::string_view::npos || id == "." || id == "..") return std::nullopt;
    return ReadRun(runs + std::string(id) + "/", std::string(id));
  }
  const std::vector<std::string> ids = RunIds(runs);
  for (std::size_t i = ids.size(); i-- > 0;) {  // newest first
    if (std::optional<RunRecord> run = ReadRun(runs + ids[i] + "/", ids[i])) return run;
  }
  return std::nullopt;
}

int MarkUndone(const RunRecord& run, std::string_view time) {
  const std::string path = run.folder + std::string(kManifestName);
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  if (fd < 0) return errno;
  int code = WriteFully(fd, "undone\t" + Escape(time) + "\n");
  if (code == 0 && ::fdatasync(fd) != 0) code = errno;
  ::close(fd);
  return code;
}

void PruneRuns(const std::string& runsFolder, int keep) {
  const std::string runs = WithSlash(runsFolder);
  std::vector<std::string> journals;
  for (const std::string& id : RunIds(runs)) {
    struct stat info {};
    if (::stat((runs + id + "/" + std::string(kManifestName)).c_str(), &info) == 0) {
      journals.push_back(id);
    }
  }
  const auto excess = static_cast<std::ptrdiff_t>(journals.size()) - std::max(keep, 0);
  for (std::ptrdiff_t i = 0; i < excess; ++i) RemoveJournal(runs + journals[i] + "/");
}

std::string SavedContentPath(const RunRecord& run, const JournalEntry& entry) {
  return run.folder + SavedName(entry.number, run.inSubfolders);
}

}  // namespace tagfeger
