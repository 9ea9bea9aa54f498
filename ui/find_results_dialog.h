// The view "Fundstellen": every occurrence of a find, grouped by file, as the find reports them.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>
#include <vector>

#include "run/found_list.h"

class QLabel;
class QPushButton;
class QTableView;

namespace tagfeger {

class FindResultsModel;

// Not modal: the window stays usable beside it. Shows the occurrences handed to Append (a
// heading per file with its count, then each occurrence's line, column and marked line; see
// FindResultsModel) and under them the total, "123 Fundstellen in 17 Dateien", which says
// while the find goes on and when it was stopped. A double-click or Enter on a row asks for its
// file at its line (OpenRequested); "Sto&pp", and closing the view while the find goes on, ask
// for the find to stop; once it has ended, "Nur Dateien mit Fundstellen an&kreuzen" asks for
// exactly the files with occurrences to be ticked in the list (TickRequested).
class FindResultsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit FindResultsDialog(QWidget* parent = nullptr);

  // Adds what the find has found since the last call, files in list order.
  void Append(FoundList&& more);
  // The find has ended, after a stop when `stopped`.
  void Finish(bool stopped);
  [[nodiscard]] bool Running() const { return running_; }
  // The paths of the files with at least one occurrence, in list order.
  [[nodiscard]] std::vector<std::string> FilesWithOccurrences() const;

 signals:
  void StopRequested();
  void TickRequested();
  // `line` is 1-based, 0 for a file without a line to go to.
  void OpenRequested(const std::string& path, std::int64_t line);

 public slots:
  void reject() override;

 private:
  void ShowTotal();
  void OpenRow(int row);

  FindResultsModel* model_ = nullptr;
  QTableView* list_ = nullptr;
  QLabel* total_ = nullptr;
  QPushButton* stop_ = nullptr;
  QPushButton* tick_ = nullptr;
  bool running_ = true;
  bool stopped_ = false;
};

}  // namespace tagfeger
