// The list's own commands beside the buttons: its menu (open a file in the editor, the browser
// or its folder; add files or a folder through a dialog; remove rows), Delete, and files dropped
// anywhere on the window.
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <algorithm>
#include <set>

#include "filelist/path_text.h"
#include "filelist/row_result_texts.h"
#include "ui/display_text.h"
#include "ui/form1.h"
#include "ui/form1_design.h"
#include "ui/liste_model.h"
#include "ui/liste_view.h"
#include "ui/twips.h"
#include "ui/window_texts.h"
#include "util/path_parts.h"

namespace tagfeger {
namespace {

bool CarriesFiles(const QMimeData* data) { return data != nullptr && PathsFromMimeData(*data); }

}  // namespace

std::vector<std::string> ChoosePathsInDialog(QWidget* parent, PathChoice choice) {
  std::vector<std::string> paths;
  if (choice == PathChoice::Folder) {
    const QString folder =
        QFileDialog::getExistingDirectory(parent, DisplayText(messages::kAddFolderTitle));
    if (!folder.isEmpty()) paths.push_back(QFile::encodeName(folder).toStdString());
    return paths;
  }
  for (const QString& file :
       QFileDialog::getOpenFileNames(parent, DisplayText(messages::kAddFilesTitle))) {
    paths.push_back(QFile::encodeName(file).toStdString());
  }
  return paths;
}

void Form1::ConnectListActions() {
  // Several rows may be selected for removal; the tick boxes stay what a run goes by.
  Liste->setSelectionMode(QAbstractItemView::ExtendedSelection);
  Liste->setContextMenuPolicy(Qt::CustomContextMenu);
  // The results column stands right of the wide path column, wide enough for its longest text;
  // once a run or a find has results, it moves into sight (PlaceListColumns).
  Liste->header()->resizeSection(1, TwipsToPixels(design::kResultColumnWidth, logicalDpiX()));
  connect(model_, &QAbstractItemModel::dataChanged, this, [this] { PlaceListColumns(false); });
  connect(model_, &QAbstractItemModel::modelReset, this, [this] { PlaceListColumns(false); });
  connect(Liste, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { ShowListMenu(at); });
  Liste->installEventFilter(this);
  // A file dragged onto a text box would land there as a "file://" text.
  setAcceptDrops(true);
  for (QPlainTextEdit* box : {SucheText, ErsetzeText, NearText}) {
    box->viewport()->installEventFilter(this);
  }
}

void Form1::ShowListMenu(const QPoint& at) {
  const QModelIndex under = Liste->indexAt(at);
  // A right click on a row that is not selected makes it the one row the menu is about.
  if (under.isValid() && !Liste->selectionModel()->isSelected(under)) {
    Liste->setCurrentIndex(under);
  }
  const std::int64_t position = model_->PositionOf(under);
  const std::string path = position > 0 ? rows_.RowPath(position) : std::string();

  auto* menu = new QMenu(this);
  menu->setObjectName(QStringLiteral("ListeMenu"));
  menu->setAttribute(Qt::WA_DeleteOnClose);
  const auto add = [menu](std::string_view caption, bool enabled, auto handler) {
    QAction* action = menu->addAction(DisplayText(caption));
    action->setEnabled(enabled);
    QObject::connect(action, &QAction::triggered, menu, handler);
    return action;
  };
  add(messages::kOpenInEditorItem, !path.empty(), [this, path] { services_.editFile(path); });
  add(messages::kOpenInBrowserItem, !path.empty(), [this, path] { OpenInBrowser(path); });
  add(messages::kOpenFolderItem, !path.empty(), [this, path] { OpenContainingFolder(path); });
  menu->addSeparator();
  add(messages::kAddFilesItem, true, [this] { AddChosenPaths(PathChoice::Files); });
  add(messages::kAddFolderItem, true, [this] { AddChosenPaths(PathChoice::Folder); });
  menu->addSeparator();
  QAction* remove = add(messages::kRemoveRowsItem, Liste->selectionModel()->hasSelection(),
                        [this] { RemoveSelectedRows(); });
  remove->setShortcut(QKeySequence::Delete);
  remove->setShortcutVisibleInContextMenu(true);
  menu->addSeparator();
  add(messages::kTickChangedItem, rows_.HasResults(),
      [this] { TickByResult(ResultFilter::Changed); });
  add(messages::kTickFailedItem, rows_.HasResults(),
      [this] { TickByResult(ResultFilter::Failed); });
  menu->popup(Liste->viewport()->mapToGlobal(at));
}

void Form1::OpenInBrowser(const std::string& path) {
  if (services_.openInBrowser(path)) return;
  std::string text(messages::kBrowserFailedBefore);
  text.append(DisplayPath(path)).append(messages::kBrowserFailedAfter);
  (void)ShowMessageBox(text, {}, ButtonSet::Ok, MessageIcon::Critical);
}

void Form1::OpenContainingFolder(const std::string& path) {
  const std::string folder(FolderOf(path));
  if (services_.openFolder(folder)) return;
  std::string text(messages::kFolderFailedBefore);
  text.append(DisplayPath(folder)).append(messages::kFolderFailedAfter);
  (void)ShowMessageBox(text, {}, ButtonSet::Ok, MessageIcon::Critical);
}

void Form1::RemoveSelectedRows() {
  if (Refuses(Command::ListChange)) return;
  std::vector<std::int64_t> positions;
  for (const QModelIndex& index : Liste->selectionModel()->selectedRows()) {
    if (const std::int64_t position = model_->PositionOf(index); position > 0) {
      positions.push_back(position);
    }
  }
  if (positions.empty()) return;
  // The row after the last removed one becomes current, so that Delete can go on down the list.
  const std::int64_t next = *std::max_element(positions.begin(), positions.end()) + 1 -
                            static_cast<std::int64_t>(positions.size());
  model_->PublishRows(true);
  model_->RemoveRows(positions);
  ShowFileCount(*this, rows_.RowCount());
  const int row = static_cast<int>(std::min<std::int64_t>(next, rows_.RowCount()) - 1);
  if (row >= 0) Liste->setCurrentIndex(model_->index(row, 0));
}

void Form1::TickByResult(ResultFilter filter) {
  if (Refuses(Command::ListChange)) return;
  model_->PublishRows(true);
  const ListeModel::BulkCheckChange bulk(*model_);
  for (std::int64_t position = 1; position <= rows_.RowCount(); ++position) {
    model_->SetRowChecked(position, MatchesFilter(rows_.RowResultAt(position), filter));
  }
}

void Form1::AddChosenPaths(PathChoice choice) {
  std::vector<std::string> paths = services_.choosePaths(choice);
  if (paths.empty()) return;  // the dialog was cancelled
  DropOnListe(DroppedPaths(std::move(paths)));
}

bool Form1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == Liste && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Delete)) {
    RemoveSelectedRows();
    return true;
  }
  const bool onTextBox = watched == SucheText->viewport() || watched == ErsetzeText->viewport() ||
                         watched == NearText->viewport();
  if (onTextBox) {
    switch (event->type()) {
      case QEvent::DragEnter:
      case QEvent::DragMove: {
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!CarriesFiles(drag->mimeData())) break;  // text is the box's own business
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
      }
      case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!CarriesFiles(drop->mimeData())) break;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        DropOnListe(PathsFromMimeData(*drop->mimeData()));
        return true;
      }
      default:
        break;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form1::dragEnterEvent(QDragEnterEvent* event) {
  if (!CarriesFiles(event->mimeData())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void Form1::dragMoveEvent(QDragMoveEvent* event) {
  if (!CarriesFiles(event->mimeData())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
}

void Form1::dropEvent(QDropEvent* event) {
  if (!CarriesFiles(event->mimeData())) return;
  event->setDropAction(Qt::CopyAction);
  event->accept();
  DropOnListe(PathsFromMimeData(*event->mimeData()));
}

}  // namespace tagfeger
