// The window in English leaves no German behind: every caption, title, tooltip and status
// text of the main window, the list's menu, the preview, the find's view and the run report is an
// English text of the translation, and the access keys stay one per caption and unique where
// they meet.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableView>
#include <QTest>
#include <QTranslator>
#include <QTreeView>
#include <QTreeWidget>
#include <QXmlStreamReader>
#include <cerrno>
#include <map>
#include <vector>

#include "ui/display_text.h"
#include "ui/info_form_freeware.h"
#include "ui/translation.h"
#include "util/app_folder.h"
#include "window_harness.h"

namespace tagfeger {
namespace {

// Texts that read the same in both languages.
const QStringList kSameInBothLanguages = {
    QStringLiteral("&Text"), QStringLiteral("&HTML"),    QStringLiteral("OK"),
    QStringLiteral(">>"),    QStringLiteral("Tagfeger"),
};

struct TranslationEntry {
  QString source;
  QString translation;
};

std::vector<TranslationEntry> ReadTranslationFile() {
  std::vector<TranslationEntry> entries;
  QFile file(QStringLiteral(TAGFEGER_TRANSLATION_SOURCE));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot read %s", TAGFEGER_TRANSLATION_SOURCE);
  QXmlStreamReader xml(&file);
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement) continue;
    if (xml.name() == QStringLiteral("source")) {
      entries.push_back({xml.readElementText(), {}});
    } else if (xml.name() == QStringLiteral("translation") && !entries.empty()) {
      entries.back().translation = xml.readElementText();
    }
  }
  if (xml.hasError()) qFatal("%s", qPrintable(xml.errorString()));
  return entries;
}

// The English texts, each as a pattern whose %1, %2, ... stand for any number or name.
class EnglishTexts {
 public:
  EnglishTexts() {
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d+)"));
    for (const TranslationEntry& entry : ReadTranslationFile()) {
      QStringList pieces = entry.translation.split(placeholder);
      for (QString& piece : pieces) piece = QRegularExpression::escape(piece);
      patterns_.emplace_back(
          QStringLiteral("^") + pieces.join(QStringLiteral("(.+)")) + QStringLiteral("$"),
          QRegularExpression::DotMatchesEverythingOption);
    }
  }

  // Whether `shown` is English: a translation, a text the same in both languages, or no words
  // at all (a count, a time).
  [[nodiscard]] bool Contains(const QString& shown) const {
    static const QRegularExpression letter(QStringLiteral(R"(\p{L})"));
    if (!shown.contains(letter) || kSameInBothLanguages.contains(shown)) return true;
    return std::any_of(patterns_.begin(), patterns_.end(), [&](const QRegularExpression& pattern) {
      return pattern.match(shown).hasMatch();
    });
  }

 private:
  std::vector<QRegularExpression> patterns_;
};

// The character after the caption's single '&', lower case; none for a caption without one.
QChar AccessKey(const QString& caption) {
  for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != QLatin1Char('&')) continue;
    if (caption[i + 1] != QLatin1Char('&')) return caption[i + 1].toLower();
    ++i;  // "&&" is a shown ampersand
  }
  return {};
}

int AccessKeyCount(const QString& caption) {
  return static_cast<int>(caption.count(QLatin1Char('&')) -
                          2 * caption.count(QStringLiteral("&&")));
}

// What a user reads on `root` and its children: captions, titles, tooltips and the header
// of each list, each named after where it stands. Typed text and the list's rows are the
// user's own and are left out.
std::map<QString, QString> ShownTexts(QWidget& root) {
  std::map<QString, QString> shown;
  const auto add = [&shown](const QString& where, const QString& text) {
    if (!text.isEmpty()) shown[where] = text;
  };
  add(root.objectName() + QStringLiteral(" title"), root.windowTitle());
  QList<QWidget*> widgets = root.findChildren<QWidget*>();
  widgets.prepend(&root);
  for (qsizetype index = 0; index < widgets.size(); ++index) {
    QWidget* widget = widgets[index];
    const QString name = widget->objectName().isEmpty()
                             ? QString::fromLatin1(widget->metaObject()->className()) +
                                   QStringLiteral(" #%1").arg(index)
                             : widget->objectName();
    add(name + QStringLiteral(" tooltip"), widget->toolTip());
    if (qobject_cast<QPlainTextEdit*>(widget) != nullptr) continue;
    for (const char* property : {"text", "title", "placeholderText"}) {
      add(name + QLatin1Char(' ') + QLatin1String(property), widget->property(property).toString());
    }
    if (auto* header = qobject_cast<QHeaderView*>(widget); header != nullptr && header->model()) {
      for (int section = 0; section < header->count(); ++section) {
        add(name + QStringLiteral(" column %1").arg(section),
            header->model()->headerData(section, header->orientation()).toString());
      }
    }
  }
  return shown;
}

// The shown texts that are not English, as "where: text".
QStringList GermanLeftOver(const EnglishTexts& english, const std::map<QString, QString>& shown) {
  QStringList german;
  for (const auto& [where, text] : shown) {
    if (!english.Contains(text)) german << where + QStringLiteral(": ") + text;
  }
  return german;
}

// The access keys that more than one of `captions` ("where" -> caption) claim.
QStringList SharedAccessKeys(const std::map<QString, QString>& captions) {
  std::map<QChar, QStringList> owners;
  for (const auto& [where, caption] : captions) {
    if (const QChar key = AccessKey(caption); !key.isNull()) owners[key] << where;
  }
  QStringList shared;
  for (const auto& [key, where] : owners) {
    if (where.size() > 1) shared << QString(key) + QStringLiteral(": ") + where.join(", ");
  }
  return shared;
}

// The captions of the buttons of `root` that a user can see, by object name.
std::map<QString, QString> ButtonCaptions(QWidget& root) {
  std::map<QString, QString> captions;
  const auto add = [&captions](const QWidget& control, const QString& caption) {
    captions[control.objectName() + QStringLiteral(" #%1").arg(captions.size())] = caption;
  };
  for (QAbstractButton* button : root.findChildren<QAbstractButton*>()) {
    if (button->isVisibleTo(&root)) add(*button, button->text());
  }
  for (QLabel* label : root.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr && label->isVisibleTo(&root)) add(*label, label->text());
  }
  return captions;
}

// The real file system, except that the flush of the written files at a run's end fails as a
// disk that has gone away fails it.
class FailingFlush final : public SystemFileOperations {
 protected:
  int SyncAll(int /*fd*/) override { return EIO; }
};

}  // namespace

class EnglishWindowTest : public QObject {
  Q_OBJECT

 private:
  EnglishTexts english_;

  static QDialog* ShownDialog(WindowHarness& harness, const QString& name) {
    for (QDialog* dialog : harness.Window().findChildren<QDialog*>(name)) {
      if (dialog->isVisible()) return dialog;
    }
    return nullptr;
  }

 private slots:
  void init() {
    QVERIFY(InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB")),
                               AppFolder()));
  }

  void cleanup() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }

  // Each translation keeps its source's access key and its numbers and names.
  void EveryTranslationKeepsItsAccessKeyAndPlaceholders() {
    static const QRegularExpression placeholder(QStringLiteral(R"(%\d+)"));
    const auto placeholders = [](const QString& text) {
      QStringList found;
      for (const QRegularExpressionMatch& match : placeholder.globalMatch(text)) {
        found << match.captured();
      }
      found.sort();
      return found;
    };
    QStringList faults;
    for (const TranslationEntry& entry : ReadTranslationFile()) {
      if (entry.translation.isEmpty()) faults << QStringLiteral("untranslated: ") + entry.source;
      const int sourceKeys = AccessKeyCount(entry.source);
      const int keys = AccessKeyCount(entry.translation);
      // "&Log l&öschen" is the one German caption with two; its translation has one.
      if (keys != std::min(sourceKeys, 1)) faults << QStringLiteral("access keys: ") + entry.source;
      if (placeholders(entry.source) != placeholders(entry.translation)) {
        faults << QStringLiteral("placeholders: ") + entry.source;
      }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }

  // The whole window after a drop: nothing German is left, and no two controls share a key.
  void TheMainWindowShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.LoadedWindow();  // with the first-start warning
    harness.DropFolder(QStringLiteral("site"));
    Form1& window = harness.Window();

    std::map<QString, QString> shown = ShownTexts(window);
    const auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    shown["Liste column 0"] = list->model()->headerData(0, Qt::Horizontal).toString();
    // What the message boxes showed: the warning at the first start.
    QVERIFY(!harness.MessageBoxes().empty());
    for (const MessageBoxRequest& box : harness.MessageBoxes()) {
      const QStringList lines = DisplayText(box.text).split('\n', Qt::SkipEmptyParts);
      for (qsizetype i = 0; i < lines.size(); ++i) {
        shown[QStringLiteral("message box line %1").arg(i)] = lines[i];
      }
    }
    QVERIFY2(shown.size() > 30, "the walk found too few texts to judge");
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));

    // "Er&setzen" becomes "Sto&pp" while something runs: its key counts too.
    std::map<QString, QString> captions = ButtonCaptions(window);
    captions["stop caption"] = DisplayText("Sto&pp");
    const QStringList shared = SharedAccessKeys(captions);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
  }

  // The list's menu, opened by a right click on a row.
  void TheListMenuShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    const QPoint at = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(list->viewport(), &event);
    QMenu* menu = nullptr;
    QTRY_VERIFY((menu = harness.Window().findChild<QMenu*>(QStringLiteral("ListeMenu"))) !=
                    nullptr &&
                menu->isVisible());

    std::map<QString, QString> items;
    for (QAction* action : menu->actions()) {
      if (!action->isSeparator())
        items[QStringLiteral("item %1").arg(items.size())] = action->text();
    }
    QCOMPARE(items.size(), std::size_t{8});
    const QStringList german = GermanLeftOver(english_, items);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    const QStringList shared = SharedAccessKeys(items);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
    menu->close();
  }

  // The preview of a run that would change one file, with the file's lines shown, and the
  // file's count once one of its changes is unticked.
  void ThePreviewShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt alt</p>\n");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.Click(QStringLiteral("PreviewButton"));
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = ShownDialog(harness, QStringLiteral("PreviewDialog"))) != nullptr);

    std::map<QString, QString> shown = ShownTexts(*dialog);
    const auto* files = dialog->findChild<QTreeWidget*>(QStringLiteral("PreviewFiles"));
    for (int column = 0; column < files->columnCount(); ++column) {
      shown[QStringLiteral("files column %1").arg(column)] = files->headerItem()->text(column);
    }
    auto* diff = dialog->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
    for (int column = 0; column < diff->model()->columnCount(); ++column) {
      shown[QStringLiteral("diff column %1").arg(column)] =
          diff->model()->headerData(column, Qt::Horizontal).toString();
    }
    // The rows are the user's files and lines, not the window's words.
    std::erase_if(shown, [](const auto& entry) { return entry.second.contains("site/a.htm"); });
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    const QStringList shared = SharedAccessKeys(ButtonCaptions(*dialog));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));

    QTest::keyClick(diff, Qt::Key_F8);
    QTest::keyClick(diff, Qt::Key_Space);
    QCOMPARE(files->topLevelItem(0)->text(1), QStringLiteral("1 of 2"));
    dialog->reject();
  }

  // The message after a run from the preview that had to do a file whole, as another program
  // had saved it since some of its changes were unticked. The path under it is the user's.
  void TheMessageOfChoicesDroppedShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt alt</p>\n");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.Click(QStringLiteral("PreviewButton"));
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = ShownDialog(harness, QStringLiteral("PreviewDialog"))) != nullptr);
    auto* diff = dialog->findChild<QTableView*>(QStringLiteral("PreviewDiff"));
    QTest::keyClick(diff, Qt::Key_F8);
    QTest::keyClick(diff, Qt::Key_Space);
    harness.WriteFile("site/a.htm", "<p>alt alt, saved elsewhere</p>\n");
    auto* replace = dialog->findChild<QAbstractButton*>(QStringLiteral("PreviewReplace"));
    QTest::mouseClick(replace, Qt::LeftButton, {}, replace->rect().center());
    QTRY_COMPARE(harness.RunsFinished(), 1);

    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const QStringList lines =
        DisplayText(harness.MessageBoxes()[0].text).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines[1].endsWith(QStringLiteral("site/a.htm")), qPrintable(lines[1]));
    const QStringList german = GermanLeftOver(english_, {{QStringLiteral("message"), lines[0]}});
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
  }

  // The box that says the written files could not be flushed to the disk: its words are English,
  // the folder and the system's error text are as they came.
  void TheFlushFailureShowsNoGerman() {
    WindowHarness harness;
    FailingFlush files;
    harness.UseFileOperations(files);
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    const QString shown = DisplayText(harness.MessageBoxes()[0].text);
    const QString folder = QFileInfo(harness.FilePath(QStringLiteral("site"))).canonicalFilePath();
    QCOMPARE(shown, QStringLiteral("Failed to write to the disk, folder ''") + folder +
                        QStringLiteral("'': Input/output error [5]"));
    const QStringList german = GermanLeftOver(english_, {{QStringLiteral("flush"), shown}});
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    for (QDialog* dialog : harness.Window().findChildren<QDialog*>()) dialog->close();
  }

  // The report of a run that changed one file and passed over a binary one: the totals, the
  // reason's heading and the buttons. The paths under the heading are the user's.
  void TheRunReportShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.WriteFile("site/b.htm", QByteArray("<p>alt</p>\0", 11));
    harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), QStringLiteral("neu"));
    harness.ClickButton(8);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = ShownDialog(harness, QStringLiteral("RunReport"))) != nullptr);

    std::map<QString, QString> shown = ShownTexts(*dialog);
    const QString summary = shown.at(QStringLiteral("ReportSummary text"));
    shown.erase(QStringLiteral("ReportSummary text"));
    const QStringList summaryLines = summary.split('\n');
    for (qsizetype i = 0; i < summaryLines.size(); ++i) {
      shown[QStringLiteral("summary line %1").arg(i)] = summaryLines[i];
    }
    const QString details =
        dialog->findChild<QPlainTextEdit*>(QStringLiteral("ReportDetails"))->toPlainText();
    const QStringList detailLines = details.split('\n');
    for (qsizetype i = 0; i < detailLines.size(); ++i) {
      if (!detailLines[i].startsWith(QStringLiteral("  /"))) {
        shown[QStringLiteral("details line %1").arg(i)] = detailLines[i];
      }
    }
    QCOMPARE(summaryLines.value(1), QStringLiteral("Skipped (binary file): 1"));
    QCOMPARE(detailLines.value(0), QStringLiteral("Skipped (binary file): 1"));
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    const QStringList shared = SharedAccessKeys(ButtonCaptions(*dialog));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
    dialog->close();

    // The list's results column, state and reason alike.
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    QStringList results;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      results << list->model()->index(row, 1).data().toString();
    }
    results.sort();
    QCOMPARE(results, QStringList({"changed (1)", "skipped: binary file"}));

    // The log keeps its German lines for whoever reads it, whatever the window speaks.
    QFile log(harness.LogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QByteArray logged = log.readAll();
    QVERIFY2(logged.contains(" Suchen&Ersetzen gestartet") && logged.contains("Dateiliste:"),
             logged.constData());
    QVERIFY2(!logged.contains("Report") && !logged.contains("Skipped"), logged.constData());
  }

  // A pattern's fault under the search box and in the box of "Er&setzen", and a file that a
  // pattern gave up on (a limit of options.ini) in the failure's box, the list and the report.
  void ThePatternTextsShowNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", QByteArray(24, 'a') + "c ab");
    QFile options(harness.OptionsPath());
    QVERIFY(options.open(QIODevice::WriteOnly));
    options.write("[Patterns]\r\nMatchLimit=1000\r\n");
    options.close();
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.DropFolder(QStringLiteral("site"));
    harness.Click(QStringLiteral("PatternChk"));
    auto* message = harness.Control<QLabel>(QStringLiteral("PatternMessage"));
    harness.Type(QStringLiteral("SucheText"), QStringLiteral("(a)"));
    harness.Type(QStringLiteral("ErsetzeText"), QStringLiteral("$2"));
    QVERIFY(message->isVisible());
    QVERIFY2(message->text().startsWith(
                 QStringLiteral("The replacement does not fit the search pattern: ")),
             qPrintable(message->text()));
    auto* search = harness.Control<QPlainTextEdit>(QStringLiteral("SucheText"));
    search->setFocus();
    QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(search, QStringLiteral("(a|aa)+b("));
    QCOMPARE(message->text(),
             QStringLiteral(
                 "The search pattern is invalid: missing closing parenthesis (at character 10)"));
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 1);
    QCOMPARE(DisplayText(harness.MessageBoxes().back().text), message->text());

    search->setFocus();
    QTest::keyClick(search, Qt::Key_Backspace);
    auto* replacement = harness.Control<QPlainTextEdit>(QStringLiteral("ErsetzeText"));
    replacement->setFocus();
    QTest::keyClick(replacement, Qt::Key_Backspace);
    QTest::keyClick(replacement, Qt::Key_Backspace);
    QTest::keyClicks(replacement, QStringLiteral("X"));
    QVERIFY(message->isHidden());
    harness.ClickButton(8);
    QTRY_COMPARE(harness.RunsFinished(), 2);
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = ShownDialog(harness, QStringLiteral("RunReport"))) != nullptr);

    std::map<QString, QString> shown;
    const QStringList failure =
        DisplayText(harness.MessageBoxes().back().text).split('\n', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < failure.size(); ++i) {
      if (!failure[i].endsWith(QStringLiteral("a.htm"))) {
        shown[QStringLiteral("failure line %1").arg(i)] = failure[i];
      }
    }
    const QStringList summary =
        dialog->findChild<QLabel*>(QStringLiteral("ReportSummary"))->text().split('\n');
    QCOMPARE(summary.value(1), QStringLiteral("Failed (search pattern too costly): 1"));
    const QStringList details = dialog->findChild<QPlainTextEdit*>(QStringLiteral("ReportDetails"))
                                    ->toPlainText()
                                    .split('\n');
    QCOMPARE(details.value(0), QStringLiteral("Failed (search pattern too costly): 1"));
    QVERIFY2(details.value(1).endsWith(
                 QStringLiteral("a.htm: The search pattern takes too many steps in this file "
                                "(limit MatchLimit in the section [Patterns] of options.ini); "
                                "the file is left unchanged")),
             qPrintable(details.value(1)));
    auto* list = harness.Control<QTreeView>(QStringLiteral("Liste"));
    QCOMPARE(list->model()->index(0, 1).data().toString(),
             QStringLiteral("failed: search pattern too costly"));
    shown["result tooltip"] = list->model()->index(0, 1).data(Qt::ToolTipRole).toString();
    shown["summary line 0"] = summary.value(0);
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    QVERIFY(shown.size() >= 4);
    dialog->close();
  }

  // The view "Fundstellen" of a find with occurrences in one file, none in another and a third
  // gone since it was listed: its captions, columns, headings and total, the status bar and the
  // list's results column. The paths and found lines are the user's.
  void TheFindViewShowsNoGerman() {
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>\n");
    harness.WriteFile("site/b.htm", "<p>neu</p>\n");
    harness.WriteFile("site/c.htm", "<p>alt</p>\n");
    Form1& window = harness.ReadyToReplace(QStringLiteral("site"), QStringLiteral("alt"), {});
    int ended = 0;
    QObject::connect(&window, &Form1::FindFinished, &window, [&ended] { ++ended; });
    QVERIFY(QFile::remove(harness.FilePath(QStringLiteral("site/c.htm"))));
    harness.Click(QStringLiteral("FindButton"));
    QTRY_COMPARE(ended, 1);
    QDialog* dialog = ShownDialog(harness, QStringLiteral("FindDialog"));
    QVERIFY(dialog != nullptr);

    std::map<QString, QString> shown = ShownTexts(*dialog);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Occurrences"));
    QCOMPARE(shown.at(QStringLiteral("FindTotal text")),
             QStringLiteral("1 occurrence in 1 file; 1 not searchable"));
    const auto* list = dialog->findChild<QTableView*>(QStringLiteral("FindList"));
    QStringList headings;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
      const QModelIndex text = list->model()->index(row, 2);
      if (!text.data(Qt::UserRole).toBool()) continue;
      headings << text.data().toString().section(QStringLiteral("  \u2014  "), 1);
    }
    headings.sort();
    QCOMPARE(headings.size(), 2);
    QCOMPARE(headings[0], QStringLiteral("1 occurrence"));
    QVERIFY2(headings[1].startsWith(QStringLiteral("not searchable: ")), qPrintable(headings[1]));
    for (qsizetype i = 0; i < headings.size(); ++i) {
      shown[QStringLiteral("heading %1").arg(i)] = headings[i];
    }
    shown["status"] = harness.PanelText(2);
    QCOMPARE(shown["status"],
             QStringLiteral("Search finished: 1 occurrence in 1 file; 1 not searchable."));
    auto* files = harness.Control<QTreeView>(QStringLiteral("Liste"));
    QStringList results;
    for (int row = 0; row < files->model()->rowCount(); ++row) {
      results << files->model()->index(row, 1).data().toString();
    }
    results.sort();
    QCOMPARE(results, QStringList({"1 occurrence", "failed: no longer there", "no occurrence"}));
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    const QStringList shared = SharedAccessKeys(ButtonCaptions(*dialog));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
    dialog->close();
  }

  // The list of pairs: its dialog, the message of a file that is no list, and the main window
  // while the list is used, with the panel's way back among the window's access keys.
  void ThePairListShowsNoGerman() {
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    harness.Click(QStringLiteral("PairListButton"));
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = ShownDialog(harness, QStringLiteral("PairListDialog"))) != nullptr);
    const auto click = [dialog](const char* name) {
      auto* button = dialog->findChild<QAbstractButton*>(QString::fromLatin1(name));
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    harness.WriteFile("pairs.txt", "kein Paar\n");
    harness.SetChosenFileName(harness.FilePath(QStringLiteral("pairs.txt")));
    click("PairImport");
    QCOMPARE(harness.MessageBoxes().size(), std::size_t{1});
    std::map<QString, QString> shown;
    const QStringList lines = DisplayText(harness.MessageBoxes()[0].text).split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
      shown[QStringLiteral("message line %1").arg(i)] = lines[i];
    }
    QVERIFY2(lines.size() == 2 && lines[1] == QStringLiteral("Line 1: no tab between search text "
                                                             "and replacement"),
             qPrintable(lines.join('\n')));
    harness.WriteFile("pairs.txt", "a\tb\n");
    harness.SetChosenFileName(harness.FilePath(QStringLiteral("pairs.txt")));
    click("PairImport");
    shown.merge(ShownTexts(*dialog));
    QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    QStringList shared = SharedAccessKeys(ButtonCaptions(*dialog));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));

    click("PairOk");
    QTRY_VERIFY(harness.Control<QWidget>(QStringLiteral("PairListPanel"))->isVisible());
    // The panel's tooltip lists the user's pairs.
    shown = ShownTexts(harness.Window());
    QVERIFY(shown.erase(QStringLiteral("PairListPanel tooltip")) == 1);
    german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    QCOMPARE(harness.Control<QLabel>(QStringLiteral("PairListLabel"))->text(),
             QStringLiteral("Replacement list: 1 pair"));
    std::map<QString, QString> captions = ButtonCaptions(harness.Window());
    captions["stop caption"] = DisplayText("Sto&pp");
    shared = SharedAccessKeys(captions);
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
  }

  // The About dialog, opened as "&Info" opens it.
  void TheAboutDialogShowsNoGerman() {
    ShowAboutDialog([](const std::string&, ShowMode) {});
    QWidget* dialog = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->objectName() == QStringLiteral("InfoFormFreeware")) dialog = widget;
    }
    QVERIFY(dialog != nullptr);
    const auto closeAtEnd = qScopeGuard([dialog] { delete dialog; });
    std::map<QString, QString> shown = ShownTexts(*dialog);
    // The text names the product, its version and the maker's site; each line is looked up.
    const QStringList about = shown.at(QStringLiteral("Label0 text")).split('\n');
    shown.erase(QStringLiteral("Label0 text"));
    for (qsizetype i = 0; i < about.size(); ++i) {
      shown[QStringLiteral("about line %1").arg(i)] = about[i];
    }
    const QStringList german = GermanLeftOver(english_, shown);
    QVERIFY2(german.isEmpty(), qPrintable(german.join('\n')));
    const QStringList shared = SharedAccessKeys(ButtonCaptions(*dialog));
    QVERIFY2(shared.isEmpty(), qPrintable(shared.join('\n')));
  }
};

}  // namespace tagfeger

QTEST_MAIN(tagfeger::EnglishWindowTest)
#include "english_window_test.moc"
