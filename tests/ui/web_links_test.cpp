// The help command and the maker's addresses: which local page wins, the online prompt, the
// addresses exactly as opened, and the system version text.
#include "ui/web_links.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/fake_main_view.h"
#include "ui/os_version.h"
#include "ui/shell_open.h"

namespace tagfeger {
namespace {

struct Opened {
  std::string target;
  ShowMode showMode;
};

// Records every hand-over to the desktop instead of opening anything.
class OpenerRecorder {
 public:
  OpenerRecorder() = default;
  OpenerRecorder(const OpenerRecorder&) = delete;
  OpenerRecorder& operator=(const OpenerRecorder&) = delete;

  std::vector<Opened> opened;
  // The opener to hand to the commands; it records into this object.
  const ShellOpener opener = [this](const std::string& target, ShowMode showMode) {
    opened.push_back({target, showMode});
  };
};

std::string Folder(const QTemporaryDir& dir) { return QDir(dir.path()).path().toStdString() + "/"; }

void Touch(const QTemporaryDir& dir, const QString& relative) {
  const QString path = dir.filePath(relative);
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

class WebLinksTest : public QObject {
  Q_OBJECT

 private slots:
  void FirstExistingHelpPageWins_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    QTest::newRow("none") << QStringList{} << QString();
    QTest::newRow("index.htm before hilfe/hilfe.html")
        << QStringList{"hilfe/hilfe.html", "index.htm"} << "index.htm";
    QTest::newRow("index.htm before index.html")
        << QStringList{"index.html", "index.htm"} << "index.htm";
    QTest::newRow("program folder before its hilfe folder")
        << QStringList{"hilfe/index.htm", "hilfe.html"} << "hilfe.html";
    QTest::newRow("only hilfe/index.html") << QStringList{"hilfe/index.html"} << "hilfe/index.html";
    QTest::newRow("a folder is no page") << QStringList{"index.htm/x", "hilfe.htm"} << "hilfe.htm";
  }

  void FirstExistingHelpPageWins() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString& relative : present) Touch(dir, relative);
    const std::string expected =
        found.isEmpty() ? std::string() : Folder(dir) + found.toStdString();
    QCOMPARE(FindLocalHelpFile(Folder(dir)), expected);
  }

  void HelpWithoutLocalPageOffersTheOnlineManual_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("opens");
    QTest::newRow("OK") << static_cast<int>(ButtonPressed::Ok) << true;
    QTest::newRow("Cancel") << static_cast<int>(ButtonPressed::Cancel) << false;
  }

  void HelpWithoutLocalPageOffersTheOnlineManual() {
    QFETCH(int, answer);
    QFETCH(bool, opens);
    OpenerRecorder recorder;
    QTemporaryDir dir;
    FakeMainView view;
    view.QueueAnswer(static_cast<ButtonPressed>(answer));
    ShowHelp(view, recorder.opener, {}, false, Folder(dir));
    QCOMPARE(view.MessageBoxes().size(), std::size_t{1});
    const MessageBoxCall& prompt = view.MessageBoxes()[0];
    QCOMPARE(prompt.text,
             std::string("Die aktuelle Anleitung zu ''Tagfeger'' ist online bei www.vobix.example "
                         "verfügbar.\r\rKlicken Sie bitte ''OK'', um diese Seite jetzt anzeigen zu "
                         "lassen ..."));
    QCOMPARE(prompt.title, std::string());
    QCOMPARE(prompt.buttons, ButtonSet::OkCancel);
    QCOMPARE(prompt.icon, MessageIcon::Information);
    QCOMPARE(recorder.opened.size(), opens ? std::size_t{1} : std::size_t{0});
    if (opens) {
      QCOMPARE(recorder.opened[0].target, std::string("https://www.vobix.example/?go=tagfeger"));
      QCOMPARE(recorder.opened[0].showMode, ShowMode::Maximized);
    }
  }

  void LocalPageOpensInANormalWindowWithOptionalNotice() {
    OpenerRecorder recorder;
    QTemporaryDir dir;
    Touch(dir, "hilfe/index.html");
    FakeMainView view;
    ShowHelp(view, recorder.opener, {}, false, Folder(dir));
    QVERIFY(view.MessageBoxes().empty());
    ShowHelp(view, recorder.opener, {}, true, Folder(dir));
    QCOMPARE(view.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(view.MessageBoxes()[0].text,
             std::string("HTML-Hilfetext wurde an den Standard-Browser geschickt ..."));
    QCOMPARE(view.MessageBoxes()[0].buttons, ButtonSet::Ok);
    QCOMPARE(recorder.opened.size(), std::size_t{2});
    QCOMPARE(recorder.opened[0].target, Folder(dir) + "hilfe/index.html");
    QCOMPARE(recorder.opened[0].showMode, ShowMode::Normal);
  }

  void TopicThatExistsIsShownAndAMissingOneFallsBack() {
    OpenerRecorder recorder;
    QTemporaryDir dir;
    Touch(dir, "thema.htm");
    Touch(dir, "index.htm");
    FakeMainView view;
    ShowHelp(view, recorder.opener, Folder(dir) + "thema.htm", false, Folder(dir));
    ShowHelp(view, recorder.opener, Folder(dir) + "fehlt.htm", false, Folder(dir));
    QCOMPARE(recorder.opened.size(), std::size_t{2});
    QCOMPARE(recorder.opened[0].target, Folder(dir) + "thema.htm");
    QCOMPARE(recorder.opened[1].target, Folder(dir) + "index.htm");
  }

  void AddressesAreBuiltExactly() {
    QCOMPARE(ApplicationToken(), std::string("Tagfeger"));
    QCOMPARE(OnlineManualAddress(), std::string("https://www.vobix.example/?go=tagfeger"));
    QCOMPARE(UpdateSearchAddress("5.1.2600"),
             std::string(
                 "https://www.vobix.example/?find_update&app=tagfeger&ver=4.5.114&win=5.1.2600"));
    // Lower-cased whole, values included, and not encoded.
    QCOMPARE(
        UpdateSearchAddress("NT 10"),
        std::string("https://www.vobix.example/?find_update&app=tagfeger&ver=4.5.114&win=nt 10"));
  }

  void MakerSiteOpensAsConfiguredAndMaximised() {
    OpenerRecorder recorder;
    OpenMakerSite(recorder.opener);
    SearchForUpdate(recorder.opener);
    QCOMPARE(recorder.opened.size(), std::size_t{2});
    QCOMPARE(recorder.opened[0].target, std::string("https://www.vobix.example"));
    QCOMPARE(recorder.opened[0].showMode, ShowMode::Maximized);
    QCOMPARE(recorder.opened[1].target, UpdateSearchAddress(SystemNameText()));
  }

  void ShowModeZeroMeansNormal() {
    OpenerRecorder recorder;
    ShellOpen(recorder.opener, "mailto:a@vobix.example", ShowMode::Default);
    QCOMPARE(recorder.opened.at(0).showMode, ShowMode::Normal);
  }

  void VersionTextsHaveThreeNumbers_data() {
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("text");
    QTest::newRow("distribution kernel") << "6.1.0-18-amd64"
                                         << "6.1.0";
    QTest::newRow("two numbers") << "6.8"
                                 << "6.8.0";
    QTest::newRow("four numbers") << "5.15.0.91"
                                  << "5.15.0";
    QTest::newRow("suffix after the minor") << "4.19-rc1"
                                            << "4.19.0";
    QTest::newRow("no number") << "unknown"
                               << "0.0.0";
    QTest::newRow("empty") << ""
                           << "0.0.0";
  }

  void VersionTextsHaveThreeNumbers() {
    QFETCH(QString, release);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(KernelVersionText(release.toStdString())), text);
  }

  void VersionCodeKeepsItsThreeFields() {
    QCOMPARE(VersionCodeText(0x05010A28U), std::string("5.1.2600"));
    QCOMPARE(VersionCodeText(0x040A08AEU), std::string("4.10.2222"));
    QCOMPARE(VersionCodeText(0), std::string("0.0.0"));
  }

  // The system is named as the desktop names it, never by the kernel alone.
  void SystemIsNamedWithKernelAndDistribution_data() {
    QTest::addColumn<QString>("release");
    QTest::addColumn<QString>("osRelease");
    QTest::addColumn<QString>("name");
    QTest::newRow("Debian") << "6.18.44-fc-v1607"
                            << "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\n"
                               "NAME=\"Debian GNU/Linux\"\nVERSION_ID=\"12\"\nID=debian\n"
                            << "Linux 6.18 (Debian 12)";
    QTest::newRow("Fedora, single quotes") << "6.8.9-300.fc40.x86_64"
                                           << "NAME='Fedora Linux'\nVERSION_ID=40\n"
                                           << "Linux 6.8 (Fedora 40)";
    QTest::newRow("no version") << "6.9.1-arch1-1"
                                << "NAME=\"Arch Linux\"\nBUILD_ID=rolling\n"
                                << "Linux 6.9 (Arch)";
    QTest::newRow("only PRETTY_NAME, escaped quote") << "5.15.0-91-generic"
                                                     << "PRETTY_NAME=\"My \\\"Box\\\" 1\"\n"
                                                     << "Linux 5.15 (My \"Box\" 1)";
    QTest::newRow("the last line wins, CR LF") << "6.1"
                                               << "NAME=Old\r\nNAME=Ubuntu\r\nVERSION_ID=24.04\r\n"
                                               << "Linux 6.1 (Ubuntu 24.04)";
    QTest::newRow("no os-release") << "6.1.0-18-amd64"
                                   << ""
                                   << "Linux 6.1";
    QTest::newRow("nothing known") << ""
                                   << ""
                                   << "Linux 0.0";
  }

  void SystemIsNamedWithKernelAndDistribution() {
    QFETCH(QString, release);
    QFETCH(QString, osRelease);
    QFETCH(QString, name);
    QCOMPARE(QString::fromStdString(SystemNameText(release.toStdString(), osRelease.toStdString())),
             name);
  }

  void RunningSystemIsNamedAsLinuxWithItsKernel() {
    const QString text = QString::fromStdString(SystemNameText());
    QVERIFY2(QRegularExpression(QStringLiteral("^Linux \\d+\\.\\d+( \\(.+\\))?$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Windows")));
  }
};

}  // namespace tagfeger

QTEST_GUILESS_MAIN(tagfeger::WebLinksTest)
#include "web_links_test.moc"
