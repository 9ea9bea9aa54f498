// The one place that starts the desktop's opener or a text editor on a file.
#include "ui/desktop_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <cstdlib>
#include <optional>

#include "ui/editor_line.h"

namespace tagfeger {
namespace {

constexpr int kQueryMilliseconds = 10000;  // xdg-mime is a shell script that may be slow

QString Native(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}

QString Environment(const char* name) { return QFile::decodeName(qgetenv(name)); }

// The first line a query program prints (a desktop entry id such as
// "org.gnome.TextEditor.desktop"); empty when it prints none, fails or is missing.
QString QueryDesktop(const QString& program, const QStringList& arguments) {
  QProcess query;
  query.start(program, arguments);
  if (!query.waitForFinished(kQueryMilliseconds) || query.exitStatus() != QProcess::NormalExit ||
      query.exitCode() != 0) {
    query.kill();
    return {};
  }
  return QString::fromUtf8(query.readAllStandardOutput()).trimmed();
}

// The folders that hold desktop entries, most important first.
QStringList ApplicationFolders() {
  QString dataHome = Environment("XDG_DATA_HOME");
  if (!dataHome.startsWith(QLatin1Char('/'))) dataHome = QDir::homePath() + "/.local/share";
  QStringList dataDirs;
  for (const QString& dir : Environment("XDG_DATA_DIRS").split(QLatin1Char(':'))) {
    if (dir.startsWith(QLatin1Char('/'))) dataDirs << dir;
  }
  if (dataDirs.isEmpty())
    dataDirs = {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")};
  QStringList folders{dataHome + "/applications"};
  for (const QString& dir : dataDirs) folders << dir + "/applications";
  return folders;
}

struct DesktopEntry {
  std::string exec;
  bool terminal = false;
};

// The Exec and Terminal keys of the entry's [Desktop Entry] group.
std::optional<DesktopEntry> ReadDesktopEntry(const QString& id) {
  // An id "a-b.desktop" may also name the file "a/b.desktop".
  QStringList names{id};
  if (id.contains(QLatin1Char('-')))
    names << QString(id).replace(QLatin1Char('-'), QLatin1Char('/'));
  for (const QString& folder : ApplicationFolders()) {
    for (const QString& name : names) {
      QFile file(folder + "/" + name);
      if (!file.open(QIODevice::ReadOnly)) continue;
      DesktopEntry entry;
      bool inMainGroup = false;
      QTextStream lines(&file);
      while (!lines.atEnd()) {
        const QString line = lines.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
          inMainGroup = line == QStringLiteral("[Desktop Entry]");
        } else if (inMainGroup && line.startsWith(QStringLiteral("Exec="))) {
          entry.exec = line.mid(5).toStdString();
        } else if (inMainGroup && line.startsWith(QStringLiteral("Terminal="))) {
          entry.terminal = line.mid(9).trimmed() == QStringLiteral("true");
        }
      }
      if (!entry.exec.empty()) return entry;
    }
  }
  return std::nullopt;
}

// The terminal a command line is run in: the user's, Debian's choice, or xterm.
QString TerminalProgram() {
  QString chosen = Environment("TERMINAL");
  if (!chosen.isEmpty() && !QStandardPaths::findExecutable(chosen).isEmpty()) return chosen;
  for (const char* name : {"x-terminal-emulator", "xterm"}) {
    if (!QStandardPaths::findExecutable(QString::fromLatin1(name)).isEmpty()) {
      return QString::fromLatin1(name);
    }
  }
  return {};
}

bool StartDetached(const QStringList& command) {
  if (command.isEmpty()) return false;
  return QProcess::startDetached(command.front(), command.mid(1));
}

QStringList InTerminal(const QString& terminal, const QStringList& command) {
  return QStringList{terminal, QStringLiteral("-e")} + command;
}

}  // namespace

bool OpenWithDesktop(const std::string& path) {
  const std::string argument = path.starts_with('-') ? "./" + path : path;
  return QProcess::startDetached(QStringLiteral("xdg-open"), {Native(argument)});
}

std::vector<std::string> DesktopEntryCommand(const std::string& exec, const std::string& path) {
  std::vector<std::string> arguments;
  std::string current;
  bool inArgument = false;
  bool quoted = false;
  bool fileGiven = false;
  for (std::size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (quoted) {
      if (c == '"') {
        quoted = false;
      } else if (c == '\\' && i + 1 < exec.size()) {
        current.push_back(exec[++i]);
      } else {
        current.push_back(c);
      }
    } else if (c == '"') {
      quoted = true;
      inArgument = true;
    } else if (c == ' ' || c == '\t') {
      if (inArgument) arguments.push_back(std::move(current));
      current.clear();
      inArgument = false;
    } else if (c == '%' && i + 1 < exec.size()) {
      const char code = exec[++i];
      if (code == '%') {
        current.push_back('%');
        inArgument = true;
      } else if ((code == 'f' || code == 'F' || code == 'u' || code == 'U') && !fileGiven) {
        current.append(path);
        inArgument = true;
        fileGiven = true;
      }
    } else {
      current.push_back(c);
      inArgument = true;
    }
  }
  if (inArgument) arguments.push_back(std::move(current));
  if (!arguments.empty() && !fileGiven) arguments.push_back(path);
  return arguments;
}

namespace {

// Starts the application of the desktop entry `id` on path, at `line` where it takes one (see
// CommandAtLine; 0 for none); nothing when there is no such entry, else whether it started.
std::optional<bool> StartEntry(const QString& id, const std::string& path, std::int64_t line = 0) {
  if (id.isEmpty()) return std::nullopt;
  const std::optional<DesktopEntry> entry = ReadDesktopEntry(id);
  if (!entry) return std::nullopt;
  QStringList command;
  for (const std::string& argument :
       CommandAtLine(DesktopEntryCommand(entry->exec, path), path, line)) {
    command << Native(argument);
  }
  const QString terminal = entry->terminal ? TerminalProgram() : QString();
  if (entry->terminal && terminal.isEmpty()) return false;
  if (!terminal.isEmpty()) command = InTerminal(terminal, command);
  return StartDetached(command);
}

}  // namespace

bool OpenInWebBrowser(const std::string& path) {
  const std::optional<bool> started =
      StartEntry(QueryDesktop(QStringLiteral("xdg-settings"),
                              {QStringLiteral("get"), QStringLiteral("default-web-browser")}),
                 path);
  if (started) return *started;
  // Debian's own choice of browser, then whatever the desktop has for the file's type.
  const QString browser = QStandardPaths::findExecutable(QStringLiteral("x-www-browser"));
  if (!browser.isEmpty()) {
    return StartDetached({browser, Native(path.starts_with('-') ? "./" + path : path)});
  }
  return OpenWithDesktop(path);
}

EditorStart OpenInTextEditor(const std::string& path) { return OpenInTextEditorAtLine(path, 0); }

EditorStart OpenInTextEditorAtLine(const std::string& path, std::int64_t line) {
  const std::optional<bool> started = StartEntry(
      QueryDesktop(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                QStringLiteral("text/plain")}),
      path, line);
  if (started) return *started ? EditorStart::Started : EditorStart::NotStarted;
  if (Environment("VISUAL").isEmpty() && Environment("EDITOR").isEmpty()) {
    return EditorStart::NoEditor;
  }
  const QString terminal = TerminalProgram();
  if (terminal.isEmpty()) return EditorStart::NotStarted;
  // The variable may hold options ("emacs -nw"): the shell splits it, while the path and the
  // line reach it as positional parameters, each one word that it never parses.
  QStringList command{QStringLiteral("sh"), QStringLiteral("-c"),
                      line > 0 ? QStringLiteral("exec ${VISUAL:-$EDITOR} \"+$2\" \"$1\"")
                               : QStringLiteral("exec ${VISUAL:-$EDITOR} \"$1\""),
                      QStringLiteral("tagfeger"), Native(path)};
  if (line > 0) command << QString::number(line);
  return StartDetached(InTerminal(terminal, command)) ? EditorStart::Started
                                                      : EditorStart::NotStarted;
}

}  // namespace tagfeger
