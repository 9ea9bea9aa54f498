// The program started without a desktop session says so, names the command-line program and
// fails, instead of aborting inside Qt.
#include <QProcess>
#include <QTest>

class AppWithoutDisplayTest : public QObject {
  Q_OBJECT

 private slots:
  void ExitsNonZeroAndNamesTheCommandLineProgram() {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
      environment.remove(QString::fromLatin1(name));
    }
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TAGFEGER_WINDOW_PROGRAM), {});
    QVERIFY(program.waitForFinished(60000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QVERIFY(program.exitCode() != 0);
    const QString error = QString::fromUtf8(program.readAllStandardError());
    QVERIFY2(error.contains(QStringLiteral("tagfeger-cli")), qPrintable(error));
    QVERIFY2(error.contains(QStringLiteral("DISPLAY")), qPrintable(error));
  }
};

QTEST_GUILESS_MAIN(AppWithoutDisplayTest)
#include "app_without_display_test.moc"
