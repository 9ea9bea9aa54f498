// The activity log: one line appended per call to a plain-text file named by LogFilePath.
#include "engine/activity_log.h"

#ifndef _WIN32
#include <fcntl.h>
#include <unistd.h>
#endif

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QTime>
#include <cstdio>
#include <utility>

#include "util/app_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace tagfeger {
namespace {

struct LogState {
  std::string path;            // LogFilePath
  std::string folderOverride;  // set by tests in place of AppFolder()
};

LogState& State() {
  static LogState state;
  return state;
}

std::string ProgramFolder() {
  const std::string& folderOverride = State().folderOverride;
  return folderOverride.empty() ? AppFolder() : folderOverride;
}

bool HoldsPathSeparator(std::string_view name) {
#ifdef _WIN32
  return name.find_first_of("\\/") != std::string_view::npos;
#else
  return name.find('/') != std::string_view::npos;
#endif
}

#ifdef _WIN32
std::wstring Widened(std::string_view utf8) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), length);
  return wide;
}

// Windows programs read plain-text files in the ANSI code page, so the log is written in it.
std::string FileBytes(std::string_view line) {
  const std::wstring wide = Widened(line);
  const int length = WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()),
                                         nullptr, 0, nullptr, nullptr);
  std::string bytes(static_cast<std::size_t>(length > 0 ? length : 0), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

std::FILE* OpenForAppend(const std::string& path) { return _wfopen(Widened(path).c_str(), L"ab"); }
#else
// Linux systems use UTF-8 throughout: the line is written as given.
std::string FileBytes(std::string_view line) { return std::string(line); }

#endif

// The log must never disturb the run that writes it, so every failure here only loses the line:
// an unwritable folder, a locked or read-only file, a full disk.
void AppendLine(const std::string& path, std::string_view line) noexcept {
  try {
    // A NUL byte would cut the name short and append to some other file.
    if (path.find('\0') != std::string::npos) return;
    std::string bytes = FileBytes(line);
    bytes += "\r\n";
#ifdef _WIN32
    std::FILE* file = OpenForAppend(path);
    if (file == nullptr) return;
    // One write per line, so that the line is not split by another writer appending as well.
    static_cast<void>(std::fwrite(bytes.data(), 1, bytes.size(), file));
    static_cast<void>(std::fclose(file));  // a failed flush loses the line, nothing more
#else
    // open, one append write, close: no stdio buffer, no seek or stat per line.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return;
    static_cast<void>(::write(fd, bytes.data(), bytes.size()));  // a short write loses the rest
    static_cast<void>(::close(fd));
#endif
  } catch (...) {
    // Only a failed allocation can throw here; it loses the line like any other failure.
  }
}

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

void WriteLog(std::string_view LogLine, std::string_view LogFileName, bool NameOnly) {
  std::string& path = State().path;
  if (!LogFileName.empty()) {
    path = HoldsPathSeparator(LogFileName) ? std::string(LogFileName)
                                           : ProgramFolder().append(LogFileName);
  }
  if (path.empty()) path = ProgramFolder() + "Application.log";
  if (NameOnly) return;
  AppendLine(path, LogLine);
}

std::string LogFilePath() { return State().path; }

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

void ResetLogFilePathForTesting() { State().path.clear(); }

void SetLogProgramFolderForTesting(std::string folder) {
  State().folderOverride = std::move(folder);
}

}  // namespace tagfeger
