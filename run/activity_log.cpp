// The activity log: one line appended per call to a plain-text file named by ActivityLog::Path.
#include "run/activity_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cerrno>
#include <utility>

#include "util/app_folder.h"

namespace tagfeger {
namespace {

bool HoldsPathSeparator(std::string_view name) { return name.find('/') != std::string_view::npos; }

// Linux systems use UTF-8 throughout: the line is written as given.
std::string FileBytes(std::string_view line) { return std::string(line); }

// Copies a QLocale format, handing each run of one unquoted letter to `rewrite`, which appends
// what stands for it. Quoted text ('...', with '' for an apostrophe) is copied as it is.
template <typename Rewrite>
QString RewriteFields(const QString& format, Rewrite rewrite) {
  QString result;
  bool quoted = false;
  qsizetype i = 0;
  while (i < format.size()) {
    const QChar c = format[i];
    if (c == u'\'') quoted = !quoted;
    if (quoted || !c.isLetter()) {
      result += c;
      ++i;
      continue;
    }
    qsizetype run = 1;
    while (i + run < format.size() && format[i + run] == c) ++run;
    rewrite(result, c, run);
    i += run;
  }
  return result;
}

// Many locales' short dates show two-digit years; a log read years later needs the century.
QString DateFormat(const QLocale& locale) {
  return RewriteFields(locale.dateFormat(QLocale::ShortFormat),
                       [](QString& out, QChar c, qsizetype run) {
                         out += run == 2 && c == u'y' ? QString(4, c) : QString(run, c);
                       });
}

// The long time format carries the seconds; its time zone is dropped, as the log's times are
// local and the zone's name only adds noise.
QString TimeFormat(const QLocale& locale) {
  bool hasSeconds = false;
  const auto rewrite = [&hasSeconds](QString& out, QChar c, qsizetype run) {
    if (c == u't') {
      while (!out.isEmpty() && out.back().isSpace()) out.chop(1);
      return;
    }
    hasSeconds = hasSeconds || c == u's';
    out += QString(run, c);
  };
  const QString format = RewriteFields(locale.timeFormat(QLocale::LongFormat), rewrite);
  return hasSeconds ? format.trimmed() : QStringLiteral("HH:mm:ss");
}

std::string DateTimeText(const QDate& date, const QTime& time, const QLocale& locale) {
  const QString text =
      locale.toString(date, DateFormat(locale)) + u' ' + locale.toString(time, TimeFormat(locale));
  return text.toStdString();
}

}  // namespace

ActivityLog::ActivityLog(std::string programFolder) : programFolder_(std::move(programFolder)) {}

ActivityLog::ActivityLog() : ActivityLog(AppFolder()) {}

ActivityLog::~ActivityLog() { CloseFile(); }

ActivityLog::ActivityLog(const ActivityLog& other)
    : programFolder_(other.programFolder_), path_(other.path_), writeError_(other.writeError_) {}

ActivityLog& ActivityLog::operator=(const ActivityLog& other) {
  if (this != &other) {
    CloseFile();
    programFolder_ = other.programFolder_;
    path_ = other.path_;
    writeError_ = other.writeError_;
  }
  return *this;
}

ActivityLog::ActivityLog(ActivityLog&& other) noexcept
    : programFolder_(std::move(other.programFolder_)),
      path_(std::move(other.path_)),
      writeError_(other.writeError_),
      fd_(std::exchange(other.fd_, -1)),
      openPath_(std::move(other.openPath_)) {}

ActivityLog& ActivityLog::operator=(ActivityLog&& other) noexcept {
  if (this != &other) {
    CloseFile();
    programFolder_ = std::move(other.programFolder_);
    path_ = std::move(other.path_);
    writeError_ = other.writeError_;
    fd_ = std::exchange(other.fd_, -1);
    openPath_ = std::move(other.openPath_);
  }
  return *this;
}

void ActivityLog::CloseFile() noexcept {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  openPath_.clear();
}

// The log must never disturb the run that writes it, so every failure here only loses the line:
// an unwritable folder, a locked or read-only file, a full disk. Returns 0, or the errno value
// of the step that failed, for the caller to tell.
int ActivityLog::AppendLine(std::string_view line) noexcept {
  try {
    // A NUL byte would cut the name short and append to some other file.
    if (path_.find('\0') != std::string::npos) return EINVAL;
    std::string bytes = FileBytes(line);
    bytes += "\r\n";
    if (fd_ >= 0 && openPath_ == path_) {
      // A file without a name any more (deleted, or replaced by an editor's save) would swallow
      // the line: the path leads to the log now.
      struct stat info {};
      if (::fstat(fd_, &info) != 0 || info.st_nlink == 0) CloseFile();
    } else {
      CloseFile();
    }
    if (fd_ < 0) {
      // One append write per line: no stdio buffer, no seek.
      fd_ = ::open(path_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
      if (fd_ < 0) return errno;
      openPath_ = path_;
    }
    const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    int error = written < 0 ? errno : 0;
    // A short write loses the rest: the disk is full.
    if (error == 0 && static_cast<std::size_t>(written) != bytes.size()) error = ENOSPC;
    if (error != 0) CloseFile();  // the next line tries afresh
    return error;
  } catch (...) {
    // Only a failed allocation can throw here; it loses the line like any other failure.
    return ENOMEM;
  }
}

void ActivityLog::WriteLog(std::string_view LogLine, std::string_view LogFileName, bool NameOnly) {
  if (!LogFileName.empty()) {
    path_ = HoldsPathSeparator(LogFileName) ? std::string(LogFileName)
                                            : std::string(programFolder_).append(LogFileName);
  }
  if (path_.empty()) path_ = programFolder_ + "Application.log";
  if (NameOnly) return;
  const int error = AppendLine(LogLine);
  if (writeError_ == 0) writeError_ = error;
}

std::string LogDateTimeText(std::chrono::local_seconds when, std::string_view localeName) {
  const auto day = std::chrono::floor<std::chrono::days>(when);
  const std::chrono::year_month_day ymd{day};
  const std::chrono::hh_mm_ss hms{when - day};
  const QDate date(static_cast<int>(ymd.year()), static_cast<int>(unsigned{ymd.month()}),
                   static_cast<int>(unsigned{ymd.day()}));
  const QTime time(static_cast<int>(hms.hours().count()), static_cast<int>(hms.minutes().count()),
                   static_cast<int>(hms.seconds().count()));
  const QLocale locale = localeName.empty()
                             ? QLocale::system()
                             : QLocale(QString::fromUtf8(
                                   localeName.data(), static_cast<qsizetype>(localeName.size())));
  return DateTimeText(date, time, locale);
}

std::string CurrentLogDateTimeText() {
  const QDateTime now = QDateTime::currentDateTime();
  return DateTimeText(now.date(), now.time(), QLocale::system());
}

}  // namespace tagfeger
