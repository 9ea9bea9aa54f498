// The bare view and the driven main window of bench_window.
#include "bench/window_subjects.h"

#include <QCoreApplication>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QSettings>
#include <QTest>
#include <QTreeView>
#include <QUrl>
#include <chrono>

#include "filelist/messages.h"

namespace tagfeger {
namespace {

constexpr auto kIntakeTimeout = std::chrono::minutes(2);
constexpr int kReplaceButton = 8;

ButtonPressed FirstButton(ButtonSet buttons) {
  return buttons == ButtonSet::YesNo ? ButtonPressed::Yes : ButtonPressed::Ok;
}

}  // namespace

ButtonPressed BareView::ShowMessageBox(std::string_view /*text*/, std::string_view /*title*/,
                                       ButtonSet buttons, MessageIcon /*icon*/) {
  ++messageBoxes;
  return FirstButton(buttons);
}

// The runs log their start and end; that goes here, not beside the benchmark binary.
ProgramFolder::ProgramFolder(const char* extensions) : log_(Path()) {
  QFile options(OptionsFile());
  if (!options.open(QIODevice::WriteOnly) ||
      options.write(QByteArray("[Include]\nExtensions=") + extensions + "\n") < 0) {
    qFatal("cannot write %s", qPrintable(OptionsFile()));
  }
  options.close();
  extensions_.Load(OptionsFile().toStdString());
  log_.WriteLog({}, kLogFileName, true);  // the name the window gives its log
}

BenchWindow::BenchWindow(const ProgramFolder& program) {
  Form1Services services;
  services.openSettings = [file = program.SettingsFile()] {
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
  };
  services.showMessageBox = [this](const MessageBoxRequest& request) {
    ++messageBoxes_;
    return FirstButton(request.buttons);
  };
  services.startEditor = [](const std::string&) { return EditorStart::NotStarted; };
  services.editFile = [](const std::string&) {};
  services.endProgram = [] {};
  services.openInShell = [](const std::string&, ShowMode) {};
  services.programFolder = program.Path();
  services.optionsFile = program.OptionsFile().toStdString();
  window_ = std::make_unique<Form1>(std::move(services));
  window_->Load();
  Settle();
  messageBoxes_ = 0;
}

void BenchWindow::DropFolder(const std::string& folder) {
  bool handled = false;
  const QMetaObject::Connection connection =
      QObject::connect(window_.get(), &Form1::DropHandled, [&handled] { handled = true; });
  QMimeData data;
  data.setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
  QWidget* target = Child<QTreeView>("Liste")->viewport();
  const QPoint point = target->rect().center();
  QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  QDragMoveEvent move(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &move);
  QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
  // The intake starts queued after the drop event and runs on a worker; its rows and its end
  // arrive as posted events, which wake the wait at once.
  const auto deadline = std::chrono::steady_clock::now() + kIntakeTimeout;
  while (!handled) {
    if (std::chrono::steady_clock::now() > deadline) qFatal("the intake did not finish");
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QObject::disconnect(connection);
  if (PanelText(kMessagePanel) != messages::kIntakeFinished) qFatal("the intake did not finish");
  Settle();
}

void BenchWindow::ClickButton(int index) {
  Click(Child<QWidget>("Btn" + std::to_string(index)), {});
}

void BenchWindow::Replace() {
  bool finished = false;
  const QMetaObject::Connection connection =
      QObject::connect(window_.get(), &Form1::RunFinished, [&finished] { finished = true; });
  ClickButton(kReplaceButton);
  // The end arrives as a posted event, which wakes the wait at once.
  while (!finished) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  QObject::disconnect(connection);
  Settle();
}

void BenchWindow::ClickHeader() {
  QHeaderView* header = Child<QTreeView>("Liste")->header();
  Click(header->viewport(), QPoint(header->sectionViewportPosition(0) + 20, header->height() / 2));
}

void BenchWindow::SetSearchText(const char* text) {
  Child<QPlainTextEdit>("SucheText")->setPlainText(QString::fromUtf8(text));
}

std::string BenchWindow::PanelText(int panel) {
  return Child<QWidget>("StatusPanel" + std::to_string(panel))
      ->property("text")
      .toString()
      .toStdString();
}

template <typename T>
T* BenchWindow::Child(const std::string& name) {
  T* child = window_->findChild<T*>(QString::fromStdString(name));
  if (child == nullptr) qFatal("no control %s", name.c_str());
  return child;
}

// The command runs inside the click; Settle lets the list lay itself out and repaint.
void BenchWindow::Click(QWidget* widget, QPoint point) {
  QTest::mouseClick(widget, Qt::LeftButton, {}, point.isNull() ? widget->rect().center() : point);
  Settle();
}

// A few passes of the event loop: the list's delayed layout, then the repaints it asks for.
void BenchWindow::Settle() {
  for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

}  // namespace tagfeger
