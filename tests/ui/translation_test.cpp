// The English translation: loaded unless the desktop speaks German, texts found whole or with
// their numbers and names as placeholders, and the window in English; without it, German.
#include "ui/translation.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "ui/display_text.h"
#include "ui/undo_texts.h"
#include "util/app_folder.h"
#include "window_harness.h"

namespace tagfeger {

// QTest runs each private slot as a test, and runs cleanup after every test function and after
// every data row. A translator installed by one row therefore never reaches the next.
class TranslationTest : public QObject {
  Q_OBJECT

 private:
  // The translation the build made, next to the test programs as next to tagfeger.
  static QString BuiltTranslation() {
    // The relative part is appended without a separator, so this relies on AppFolder() ending in
    // one. InstallTranslation gets the same folder, so the existence check and the install look at
    // the same file.
    return QString::fromStdString(AppFolder()) + QStringLiteral("translations/tagfeger_en.qm");
  }

  // Uninstalls and deletes each QTranslator that is a child of the application object, so
  // DisplayText falls back to German. A translator parented elsewhere would not be found by this
  // search.
  static void RemoveTranslators() {
    for (QTranslator* translator : QCoreApplication::instance()->findChildren<QTranslator*>()) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
  }

 private slots:
  // Every test function and every data row starts with no translation, whatever the one before it
  // installed.
  void cleanup() { RemoveTranslators(); }

  // Any German locale, whatever its region, must get no translation and make InstallTranslation
  // return false. Every other locale, the C locale included, gets English.
  void TheTranslationIsLoadedUnlessTheDesktopSpeaksGerman_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("english");
    QTest::newRow("German stays German") << QStringLiteral("de_DE") << false;
    QTest::newRow("Swiss German stays German") << QStringLiteral("de_CH") << false;
    QTest::newRow("English is English") << QStringLiteral("en_GB") << true;
    QTest::newRow("any other language is English") << QStringLiteral("fr_FR") << true;
    QTest::newRow("the C locale is English") << QStringLiteral("C") << true;
  }

  void TheTranslationIsLoadedUnlessTheDesktopSpeaksGerman() {
    QFETCH(QString, locale);
    QFETCH(bool, english);
    // The message names the missing path, so a .qm the build did not place is not mistaken for
    // wrong locale handling.
    QVERIFY2(QFile::exists(BuiltTranslation()), qPrintable(BuiltTranslation()));
    // The return value says whether a translation was installed, and it is checked against the
    // row.
    QCOMPARE(InstallTranslation(*QCoreApplication::instance(), QLocale(locale), AppFolder()),
             english);
    // One known caption shows the effect. With English installed, the access-key marker moves with
    // the word (Er&setzen becomes &Replace). Without it, the text comes back unchanged.
    QCOMPARE(DisplayText("Er&setzen"),
             english ? QStringLiteral("&Replace") : QStringLiteral("Er&setzen"));
  }

  // A copy installed under /usr keeps the translation in share/tagfeger/translations.
  void TheInstalledTranslationIsFoundBesideTheBinFolder() {
    // A fake install prefix holds bin/ for the program and share/tagfeger/translations for the
    // .qm, so the lookup must go from the bin folder up to its sibling share folder.
    QTemporaryDir prefix;
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
    QVERIFY(QDir(prefix.path()).mkpath(QStringLiteral("share/tagfeger/translations")));
    QVERIFY(QFile::copy(BuiltTranslation(), prefix.filePath(QStringLiteral(
                                                "share/tagfeger/translations/tagfeger_en.qm"))));
    // The folder is passed with a trailing slash, in the same form as AppFolder's result.
    const std::string bin = prefix.filePath(QStringLiteral("bin/")).toStdString();
    QVERIFY(
        InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en_US")), bin));
    QCOMPARE(DisplayText("&Hilfe"), QStringLiteral("He&lp"));
    // The second half of this test needs German again, and cleanup only runs after the whole
    // function.
    RemoveTranslators();

    // No file: German, and no translator left behind.
    QTemporaryDir empty;
    // The empty folder and the path derived from it hold no .qm, so InstallTranslation must report
    // false.
    QVERIFY(!InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en_US")),
                                empty.path().toStdString() + "/"));
    // A failed load must not leave a translator installed or parented to the application.
    QVERIFY(QCoreApplication::instance()->findChildren<QTranslator*>().isEmpty());
    QCOMPARE(DisplayText("&Hilfe"), QStringLiteral("&Hilfe"));
  }

  // The rows cover the lookup. A text is found whole, or with its numbers and quoted names as
  // placeholders. Paths, library reasons and bracketed numbers pass through unchanged, and texts
  // with no entry stay German.
  void TextsAreFoundWholeOrWithTheirNumbersAndNames_data() {
    QTest::addColumn<QString>("german");
    QTest::addColumn<QString>("english");
    QTest::newRow("a whole text") << QStringLiteral("Eintragung beendet")
                                  << QStringLiteral("Intake finished");
    QTest::newRow("a number") << QStringLiteral("Ersetzen beendet: 12 Dateien verändert.")
                              << QStringLiteral("Replace finished: 12 files changed.");
    QTest::newRow("a number in a caption")
        << QStringLiteral("falls in der Nähe (Umkreis: 2000 Z.)  von")
        << QStringLiteral("if near (radius: 2000 ch.)  to");
    // The expected text keeps the name's %2 and 7 untouched. Digits and a percent sign inside »…«
    // must not be substituted or read as markers.
    QTest::newRow("a name with digits and a percent sign stays whole")
        << QStringLiteral("Die Datei »/tmp/a%2b 7.txt« konnte nicht gelöscht werden.")
        << QStringLiteral("The file »/tmp/a%2b 7.txt« could not be deleted.");
    QTest::newRow("two names and a line break")
        << QStringLiteral(
               "Die Anleitung zu Tagfeger ist nicht installiert.\nGesucht wurde sie unter »/a« und "
               "»/b«.")
        << QStringLiteral(
               "The manual of Tagfeger is not installed.\nIt was looked for at »/a« and »/b«.");
    // Here the 100 belongs to the stored text itself, and the expected output shows that the
    // whole-text entry wins over a numbered one.
    QTest::newRow("a text with fixed digits is found whole first")
        << QStringLiteral("falls in der Nähe (100 Zeichen)  von ")
        << QStringLiteral("if near (100 characters)  to ");
    // Only the head before the first colon is translated. The path after it, which holds a colon
    // and spaces of its own, stays as written.
    QTest::newRow("a path after a colon")
        << QStringLiteral("Die Liste wird aufgefüllt: /tmp/site 2/a: b.htm")
        << QStringLiteral("Filling the list: /tmp/site 2/a: b.htm");
    // The name in doubled apostrophes is kept, and so is the system's reason after the colon,
    // bracketed number included.
    QTest::newRow("a name before a colon and an error after it")
        << QStringLiteral("Ordner ''/tmp/a 1'' ist nicht beschreibbar: Read-only file system [30]")
        << QStringLiteral("Folder ''/tmp/a 1'' is not writable: Read-only file system [30]");
    // Only the head and the trailing remark change. The library's English reason stays, and the
    // number in the remark is carried over.
    QTest::newRow("a library's reason between the head and a remark")
        << QStringLiteral(
               "Das Suchmuster ist ungültig: quantifier does not follow a repeatable item (bei "
               "Zeichen 12)")
        << QStringLiteral(
               "The search pattern is invalid: quantifier does not follow a repeatable item (at "
               "character 12)");
    // The reason with its digits, colons and brackets is kept whole. The head, with its quoted
    // ''nach'', is matched as written and not as a name.
    QTest::newRow("the reason whole, with its digits, colons and brackets; the head as written")
        << QStringLiteral(
               "Der Begriff für ''nach'' ist als Suchmuster ungültig: group 2 (of 1): none (bei "
               "Zeichen 4)")
        << QStringLiteral(
               "The proximity term is invalid as a search pattern: group 2 (of 1): none (at "
               "character 4)");
    // A text that matches no entry, whole or with placeholders, comes back exactly as given.
    QTest::newRow("a text without a translation stays German")
        << QStringLiteral("Anzahl veränderter Dateien: 3")
        << QStringLiteral("Anzahl veränderter Dateien: 3");
    // Each line is translated on its own. The German line's trailing space goes away in English,
    // while blank lines, the path and the bracketed error stay.
    QTest::newRow("several lines: each translated, a path and an error as they are")
        << QStringLiteral(
               "Folgende Datei liess sich nicht bearbeiten: \n\n/tmp/Steuerung 2\n\n(Permission "
               "denied [13])\n\nKlicken Sie 'OK', um fortzusetzen oder 'Abbrechen' um die Aktion "
               "zu "
               "beenden.")
        << QStringLiteral(
               "The following file could not be processed:\n\n/tmp/Steuerung 2\n\n(Permission "
               "denied [13])\n\nClick 'OK' to go on, or 'Cancel' to end the action.");
    QTest::newRow("several lines: the program's own error in brackets")
        << QStringLiteral(
               "Folgende Datei liess sich nicht bearbeiten: \n\n/tmp/a.htm\n\n(Suchtext, "
               "Ersetzungstext oder Umgebungsbegriff enthält Zeichen, die in der Kodierung der "
               "Datei "
               "(Windows-1252) nicht darstellbar sind [84])")
        << QStringLiteral(
               "The following file could not be processed:\n\n/tmp/a.htm\n\n(The search text, "
               "replacement or nearby term holds characters that the file's encoding "
               "(Windows-1252) "
               "cannot represent [84])");
    // The first line has its own quoted name and is translated with it. The system message on the
    // next line stays, and the last paragraph is translated.
    QTest::newRow("several lines: a line with a name of its own")
        << QStringLiteral(
               "Auf ''/tmp/a 1'' liess sich nicht zugreifen:\nNo such file or directory [2]\n\nDie "
               "Eintragung wurde abgebrochen; die bis dahin eingetragenen Dateien bleiben in der "
               "Liste.")
        << QStringLiteral(
               "''/tmp/a 1'' could not be accessed:\nNo such file or directory [2]\n\nThe intake "
               "was "
               "aborted; the files taken in until then stay in the list.");
    // A quote opened on line two and closed on line three makes those lines one part, which stays
    // as written. The first line, outside the quote, is still translated.
    QTest::newRow("several lines: a quote across lines stays one part")
        << QStringLiteral("Eintragung beendet\n''Steuerung\nEintragung beendet''")
        << QStringLiteral("Intake finished\n''Steuerung\nEintragung beendet''");
    // A » with no closing « is not a name, so no placeholder entry matches and the text stays
    // German.
    QTest::newRow("an unclosed name is text")
        << QStringLiteral("Die Datei »offen") << QStringLiteral("Die Datei »offen");
  }

  void TextsAreFoundWholeOrWithTheirNumbersAndNames() {
    QFETCH(QString, german);
    QFETCH(QString, english);
    // Without a translator, TranslatedText returns its input. This also shows that cleanup removed
    // the previous row's translator.
    QCOMPARE(TranslatedText(german), german);  // no translation installed: as written
    // A bare language with no region is enough to install English.
    QVERIFY(InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en")),
                               AppFolder()));
    QCOMPARE(TranslatedText(german), english);
  }

  // The undo's texts hold the run's time in the desktop's own format and the typed texts,
  // whatever digits or line breaks they hold; each stays as it was inside the translation.
  void TheUndoTextsKeepTheRunsTimeAndTextsWhole() {
    // The search text holds %2 and a carriage return, and the time uses slashes and colons. These
    // catch any substitution or line handling inside the typed texts. Three entries give the count
    // 3.
    RunRecord run;
    run.time = "12/13/2026 22:07:15";
    run.search = "alt %2\r2";
    run.replacement = "Steuerung";
    run.entries.resize(3);
    // The German question separates its lines with \r, and the typed search text carries a \r of
    // its own.
    const std::string german = UndoQuestion(run);
    QCOMPARE(
        QString::fromStdString(german),
        QStringLiteral("Soll der Lauf vom 12/13/2026 22:07:15 rückgängig gemacht werden?\r\r"
                       "Suche nach: ''alt %2\r2''\rErsetze durch: ''Steuerung''\r\r3 Dateien "
                       "erhalten ihren alten Inhalt zurück; Dateien, die seit dem Lauf geändert "
                       "wurden, bleiben, wie sie sind."));
    QVERIFY(InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en")),
                               AppFolder()));
    // In English the question's own breaks become \n, while the \r typed inside the search text is
    // still \r.
    const QString english = QString::fromStdString(UndoQuestion(run));
    QCOMPARE(english,
             QStringLiteral("Undo the run of 12/13/2026 22:07:15?\n\nSearch for: ''alt "
                            "%2\r2''\nReplace by: ''Steuerung''\n\n3 files get their old "
                            "content back; files changed since the run stay as they are."));
    // The message box shows it as it is: the typed texts are not looked up again.
    QCOMPARE(DisplayText(english.toStdString()), QString(english).replace('\r', '\n'));
    // The already-undone text is translated the same way, with the run's time inserted unchanged.
    QCOMPARE(
        QString::fromStdString(AlreadyUndoneText(run)),
        QStringLiteral(
            "The run of 12/13/2026 22:07:15 has already been undone: there is nothing to undo."));
  }

  // The window in English: captions, the list's header and the panels after a drop.
  void TheWindowSpeaksEnglishWithTheTranslation() {
    // Installed before the harness builds the window, so the captions are English from the start.
    QVERIFY(InstallTranslation(*QCoreApplication::instance(), QLocale(QStringLiteral("en_GB")),
                               AppFolder()));
    // Two pages are written before loading. Dropping their folder later gives the count "2 files"
    // and the finished-intake message.
    WindowHarness harness;
    harness.WriteFile("site/a.htm", "<p>alt</p>");
    harness.WriteFile("site/b.html", "<p>alt</p>");
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    // Controls are looked up by object name, and their shown captions are compared.
    QCOMPARE(harness.Control<QAbstractButton>(QStringLiteral("Btn8"))->text(),
             QStringLiteral("&Replace"));
    QCOMPARE(harness.Control<QGroupBox>(QStringLiteral("Frame2"))->title(),
             QStringLiteral("Controls"));
    // "0 files" and "2 files" are numbered texts, so they can only be found through a placeholder
    // entry.
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 files"));
    harness.DropFolder(QStringLiteral("site"));
    QCOMPARE(harness.PanelText(1), QStringLiteral("2 files"));
    QCOMPARE(harness.PanelText(2), QStringLiteral("Intake finished"));
  }

  // Without a translation every test of the window sees German, whatever the machine's
  // language: the window tests never install one.
  void WithoutTheTranslationTheWindowIsGerman() {
    // Nothing is installed here, and cleanup removed any earlier translator, so the machine's own
    // locale cannot make this window English.
    WindowHarness harness;
    harness.SkipFirstStartWarning();
    harness.LoadedWindow();
    QCOMPARE(harness.Control<QAbstractButton>(QStringLiteral("Btn8"))->text(),
             QStringLiteral("Er&setzen"));
    QCOMPARE(harness.PanelText(1), QStringLiteral("0 Dateien"));
  }
};

}  // namespace tagfeger

// QTEST_MAIN builds the application object that InstallTranslation receives and that the window
// tests need.
QTEST_MAIN(tagfeger::TranslationTest)
#include "translation_test.moc"
