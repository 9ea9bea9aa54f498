// The main window under test, driven as a user would drive it.
#include "window_harness.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTest>
#include <QTreeView>

#include "ui/app_settings.h"
#include "ui/first_start_warning.h"
#include "util/text_routines.h"

namespace tagfeger {

WindowHarness::WindowHarness() = default;

// Resetting here, before any member is destroyed, keeps answers_, boxes_ and the other recorders
// alive while the window is torn down. Members are destroyed in reverse declaration order, so
// those recorders would otherwise go before window_, yet the service lambdas the window holds
// still point at them.
WindowHarness::~WindowHarness() { window_.reset(); }

// Builds the window once and returns the same one until RestartedWindow drops it. Every service
// leads back into this harness, so answers queued and values set later apply to the calls the
// window makes after them.
Form1& WindowHarness::Window() {
  if (window_) return *window_;
  Form1Services services;
  const QString settingsFile = program_.filePath(QStringLiteral("settings.ini"));
  // Each call opens the file afresh, so the window and Settings() read and write the same ini file
  // on disk.
  services.openSettings = [settingsFile] {
    return std::make_unique<QSettings>(settingsFile, QSettings::IniFormat);
  };
  services.showMessageBox = [this](const MessageBoxRequest& request) {
    boxes_.push_back(request);
    // The hook is cleared before it runs, so it fires for one box only, even if it raises another
    // box itself.
    if (boxHook_) std::exchange(boxHook_, {})();
    // With no scripted answer, a Yes/No box gets Yes and every other box gets Ok.
    if (answers_.empty()) {
      return request.buttons == ButtonSet::YesNo ? ButtonPressed::Yes : ButtonPressed::Ok;
    }
    const ButtonPressed answer = answers_.front();
    answers_.pop_front();
    return answer;
  };
  services.startEditor = [this](const std::string& path) {
    editorPaths_.push_back(path);
    return editorResult_;
  };
  services.openInBrowser = [this](const std::string& path) {
    browserPaths_.push_back(path);
    return openersStart_;
  };
  services.openFolder = [this](const std::string& folder) {
    folderPaths_.push_back(folder);
    return openersStart_;
  };
  services.choosePaths = [this](PathChoice choice) {
    choices_.push_back(choice);
    // The chosen paths are handed out once; later dialogs get an empty list until SetChosenPaths
    // is called again.
    return std::exchange(chosenPaths_, {});
  };
  services.chooseFileName = [this](const FileNameRequest& request) {
    fileNameRequests_.push_back(request);
    // Handed out once as well; the next request gets an empty name unless SetChosenFileName is
    // called again.
    return std::exchange(chosenFileName_, {});
  };
  services.endProgram = [this] { ++endCount_; };
  services.openInShell = [this](const std::string& target, ShowMode showMode) {
    opened_.push_back({target, showMode});
  };
  services.programFolder = program_.path().toStdString() + "/";
  // Unless UsePlaces was called first, options and log go into the temporary program folder at
  // OptionsPath and LogPath. The values stay in places_, so a restarted window finds the same
  // files.
  if (!places_) {
    places_.emplace();
    places_->optionsFile = OptionsPath().toStdString();
    places_->logFile = LogPath().toStdString();
  }
  services.places = places_;
  // Null unless UseFileOperations was called before the window was built.
  services.files = fileOperations_;
  window_ = std::make_unique<Form1>(std::move(services));
  // The counters only grow, so a test reads one before an action and waits for it to pass that
  // value.
  QObject::connect(window_.get(), &Form1::RunFinished, [this] { ++runsFinished_; });
  QObject::connect(window_.get(), &Form1::DropHandled, [this] { ++dropsHandled_; });
  return *window_;
}

Form1& WindowHarness::LoadedWindow() {
  Form1& window = Window();
  // Processing pending events after Load lets work queued during start-up run before the test
  // inspects the window.
  window.Load();
  QCoreApplication::processEvents();
  return window;
}

Form1& WindowHarness::RestartedWindow() {
  // Closing first lets the old window finish its closing work on the shared settings before the
  // new one reads them; places_ and both temporary folders are kept.
  if (window_) window_->close();
  window_.reset();
  return LoadedWindow();
}

std::unique_ptr<QSettings> WindowHarness::Settings() const {
  return std::make_unique<QSettings>(program_.filePath(QStringLiteral("settings.ini")),
                                     QSettings::IniFormat);
}

void WindowHarness::SkipFirstStartWarning() const {
  // Stores VersionText(1) under the warning key as the release already warned about, so Load
  // raises no warning box.
  SaveAppSetting(*Settings(), kShowOnceWarningKey, QString::fromStdString(VersionText(1)));
}

QString WindowHarness::FilePath(const QString& relative) const { return files_.filePath(relative); }

void WindowHarness::WriteFile(const QString& relative, const QByteArray& content) const {
  const QString path = FilePath(relative);
  // Parent folders are created, so a path such as sub/a.txt needs no setup; a failed open or a
  // short write stops the test binary.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) {
    qFatal("cannot write %s", qPrintable(path));
  }
}

QByteArray WindowHarness::ReadFile(const QString& relative) const {
  QFile file(FilePath(relative));
  // An unreadable or missing file yields an empty array, the same as an empty file.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString WindowHarness::LogPath() const { return program_.filePath(QStringLiteral("Tagfeger.txt")); }

QString WindowHarness::OptionsPath() const {
  return program_.filePath(QStringLiteral("options.ini"));
}

void WindowHarness::Click(const QString& controlName) {
  QWidget* control = Control<QWidget>(controlName);
  if (control == nullptr) qFatal("no control %s", qPrintable(controlName));
  // Clicks the centre of the control; an unknown name stops the run rather than dereferencing
  // null.
  QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
}

// Buttons are named Btn followed by their index, e.g. ClickButton(9) clicks Btn9.
void WindowHarness::ClickButton(int index) { Click(QStringLiteral("Btn%1").arg(index)); }

void WindowHarness::Type(const QString& controlName, const QString& text) {
  auto* box = Control<QPlainTextEdit>(controlName);
  box->setFocus();
  QTest::keyClicks(box, text);
}

void WindowHarness::Drop(QMimeData* data) {
  // The count is taken first, so only a drop handled after this call ends the wait of up to 30000
  // ms.
  const int before = dropsHandled_;
  SendDropEvents(data);
  // The drop queued its intake, which runs on a worker and hands its rows back as events.
  if (!QTest::qWaitFor([&] { return dropsHandled_ > before; }, 30000)) {
    qFatal("the drop was not dealt with");
  }
  // Drop takes ownership of the mime data and frees it once the drop is handled; SendDropEvents
  // and SendDropEventsTo leave it to the caller.
  delete data;
}

void WindowHarness::SendDropEvents(QMimeData* data) {
  if (!SendDropEventsTo(Control<QTreeView>(QStringLiteral("Liste"))->viewport(), data)) {
    qFatal("the list refused the drag");
  }
}

bool WindowHarness::SendDropEventsTo(QWidget* target, QMimeData* data) {
  const QPointF point = target->rect().center();
  // A target that refuses the enter event gets no move or drop, as in a real drag; the result is
  // whether the drop itself was accepted.
  QDragEnterEvent enter(point.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  if (!enter.isAccepted()) return false;
  QDragMoveEvent move(point.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  QDropEvent drop(point, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  return drop.isAccepted();
}

void WindowHarness::DropUrls(const QList<QUrl>& urls) {
  auto* data = new QMimeData;
  data->setUrls(urls);
  Drop(data);
}

void WindowHarness::DropFolder(const QString& relative) {
  // An empty relative drops the harness's own test folder.
  DropUrls({QUrl::fromLocalFile(relative.isEmpty() ? Folder() : FilePath(relative))});
}

Form1& WindowHarness::ReadyToReplace(const QString& relative, const QString& search,
                                     const QString& replacement) {
  // The warning is skipped before loading, so no box interrupts Load, and the folder is dropped
  // before any typing.
  SkipFirstStartWarning();
  Form1& window = LoadedWindow();
  DropFolder(relative);
  Type(QStringLiteral("SucheText"), search);
  Type(QStringLiteral("ErsetzeText"), replacement);
  return window;
}

QString WindowHarness::PanelText(int panel) {
  // Reads the widget's text property, so any control that has one works; panel 1 is StatusPanel1.
  return Control<QWidget>(QStringLiteral("StatusPanel%1").arg(panel))->property("text").toString();
}

QStringList WindowHarness::ShownPaths() {
  QStringList paths;
  const QAbstractItemModel* model = Control<QTreeView>(QStringLiteral("Liste"))->model();
  // Only top-level rows are read, as the display text of column 0.
  for (int row = 0; row < model->rowCount(); ++row) paths << model->index(row, 0).data().toString();
  return paths;
}

std::vector<bool> WindowHarness::ShownChecks() {
  std::vector<bool> checks;
  const QAbstractItemModel* model = Control<QTreeView>(QStringLiteral("Liste"))->model();
  for (int row = 0; row < model->rowCount(); ++row) {
    // A partially checked row counts as false.
    checks.push_back(model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked);
  }
  return checks;
}

}  // namespace tagfeger
