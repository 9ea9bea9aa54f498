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

// One hand-over: the target exactly as passed, and the show mode as it reached the opener after
// ShellOpen's mapping.
struct Opened {
  std::string target;
  ShowMode showMode;
};

// Records every hand-over to the desktop instead of opening anything.
class OpenerRecorder {
 public:
  OpenerRecorder() = default;
  // Copying is deleted because the opener captures this. A copy's opener would still record into
  // the original.
  OpenerRecorder(const OpenerRecorder&) = delete;
  OpenerRecorder& operator=(const OpenerRecorder&) = delete;

  // Filled in call order, so tests check the first and the second open by index.
  std::vector<Opened> opened;
  // The opener to hand to the commands; it records into this object.
  const ShellOpener opener = [this](const std::string& target, ShowMode showMode) {
    // Records through the captured this, so the recorder must outlive every command that was given
    // its opener.
    opened.push_back({target, showMode});
  };
};

// QDir::path() gives the temporary folder with '/' separators. The trailing slash matches the
// folder form the help functions take, and expected paths are built by appending to it.
std::string Folder(const QTemporaryDir& dir) { return QDir(dir.path()).path().toStdString() + "/"; }

// Parent folders are made first, and the file is left empty. A failing QVERIFY returns only from
// this helper, so the calling test carries on and is marked failed.
void Touch(const QTemporaryDir& dir, const QString& relative) {
  const QString path = dir.filePath(relative);
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

}  // namespace

// No window is built here: FakeMainView collects the message boxes, and OpenerRecorder collects
// what would be opened.
class WebLinksTest : public QObject {
  Q_OBJECT

 private slots:
  // The rows show the precedence. index.htm comes before index.html and hilfe/hilfe.html, and a
  // page in the program folder comes before one in its hilfe subfolder.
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
    // index.htm/x makes index.htm a folder, which the search must skip, so hilfe.htm is found.
    QTest::newRow("a folder is no page") << QStringList{"index.htm/x", "hilfe.htm"} << "hilfe.htm";
  }

  void FirstExistingHelpPageWins() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir dir;
    for (const QString& relative : present) Touch(dir, relative);
    // An empty found means no page, and FindLocalHelpFile must then return an empty string rather
    // than the folder.
    const std::string expected =
        found.isEmpty() ? std::string() : Folder(dir) + found.toStdString();
    QCOMPARE(FindLocalHelpFile(Folder(dir)), expected);
  }

  // The manual comes with the program: without it, the window says where it looked instead of
  // offering an online page that does not exist.
  void HelpWithoutLocalPageSaysWhereItLooked() {
    OpenerRecorder recorder;
    QTemporaryDir dir;
    FakeMainView view;
    // No topic and no notice. With no page anywhere, nothing is opened and exactly one box
    // appears.
    ShowHelp(view, recorder.opener, {}, false, Folder(dir));
    QVERIFY(recorder.opened.empty());
    QCOMPARE(view.MessageBoxes().size(), std::size_t{1});
    const MessageBoxCall& box = view.MessageBoxes()[0];
    // The raw message separates its lines with \r. It names both places looked at:
    // hilfe/index.html in the program folder, and the share/doc path reached through ../ from it.
    QCOMPARE(box.text,
             "Die Anleitung zu Tagfeger ist nicht installiert.\rGesucht wurde sie unter »" +
                 Folder(dir) + "hilfe/index.html« und »" + Folder(dir) +
                 "../share/doc/tagfeger/hilfe/index.html«.");
    QCOMPARE(box.title, std::string());
    QCOMPARE(box.buttons, ButtonSet::Ok);
    QCOMPARE(box.icon, MessageIcon::Information);
  }

  // An installed program finds the manual that is installed beside its bin folder, unless a
  // page lies next to it.
  void InstalledManualIsFoundBesideTheBinFolder_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    // The expected path keeps bin/.. as it is, so the found page is the joined path, not a cleaned
    // one.
    QTest::newRow("installed only") << QStringList{"share/doc/tagfeger/hilfe/index.html"}
                                    << "bin/../share/doc/tagfeger/hilfe/index.html";
    QTest::newRow("a page next to the program wins")
        << QStringList{"share/doc/tagfeger/hilfe/index.html", "bin/hilfe/index.html"}
        << "bin/hilfe/index.html";
    // Only share/doc/tagfeger counts, so a manual under another program's name is not taken.
    QTest::newRow("the manual of another program is not ours")
        << QStringList{"share/doc/other/hilfe/index.html"} << QString();
  }

  void InstalledManualIsFoundBesideTheBinFolder() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("bin")));
    for (const QString& relative : present) Touch(dir, relative);
    const std::string expected =
        found.isEmpty() ? std::string() : Folder(dir) + found.toStdString();
    QCOMPARE(FindLocalHelpFile(Folder(dir) + "bin/"), expected);
  }

  // The manual in the source tree is copied next to the programs of the build, where the
  // window started from the build finds it.
  void BuiltProgramsFindTheManual() {
    // Without an argument the search starts from the test programs' folder. The content checks
    // make sure it found the German manual and not just any index.html.
    const std::string page = FindLocalHelpFile();
    QVERIFY2(page.ends_with("/hilfe/index.html"), page.c_str());
    QFile file(QString::fromStdString(page));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray html = file.readAll();
    QVERIFY(html.contains("<html lang=\"de\">"));
    QVERIFY(html.contains("Die drei Suchmodi"));
  }

  void LocalPageOpensInANormalWindowWithOptionalNotice() {
    OpenerRecorder recorder;
    QTemporaryDir dir;
    Touch(dir, "hilfe/index.html");
    FakeMainView view;
    // The first call, without notice, shows no box. The second, with notice, shows one. Both open
    // the page, so two hand-overs are recorded.
    ShowHelp(view, recorder.opener, {}, false, Folder(dir));
    QVERIFY(view.MessageBoxes().empty());
    ShowHelp(view, recorder.opener, {}, true, Folder(dir));
    QCOMPARE(view.MessageBoxes().size(), std::size_t{1});
    QCOMPARE(view.MessageBoxes()[0].text,
             std::string("HTML-Hilfetext wurde an den Standard-Browser geschickt ..."));
    QCOMPARE(view.MessageBoxes()[0].buttons, ButtonSet::Ok);
    QCOMPARE(recorder.opened.size(), std::size_t{2});
    QCOMPARE(recorder.opened[0].target, Folder(dir) + "hilfe/index.html");
    // Local pages open in a normal window, whereas the maker site opens maximised.
    QCOMPARE(recorder.opened[0].showMode, ShowMode::Normal);
  }

  void TopicThatExistsIsShownAndAMissingOneFallsBack() {
    OpenerRecorder recorder;
    QTemporaryDir dir;
    Touch(dir, "thema.htm");
    Touch(dir, "index.htm");
    FakeMainView view;
    // An existing topic file is opened as given. A missing one falls back to the first local page
    // found, here index.htm.
    ShowHelp(view, recorder.opener, Folder(dir) + "thema.htm", false, Folder(dir));
    ShowHelp(view, recorder.opener, Folder(dir) + "fehlt.htm", false, Folder(dir));
    QCOMPARE(recorder.opened.size(), std::size_t{2});
    QCOMPARE(recorder.opened[0].target, Folder(dir) + "thema.htm");
    QCOMPARE(recorder.opened[1].target, Folder(dir) + "index.htm");
  }

  void AddressesAreBuiltExactly() {
    // The token keeps its capital, while the addresses below use the lower-case name.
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

  // The update address is built from SystemNameText() of the running system, so the expected value
  // is computed the same way rather than fixed.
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
    // ShowMode::Default is mapped to Normal before the opener sees it.
    ShellOpen(recorder.opener, "mailto:a@vobix.example", ShowMode::Default);
    QCOMPARE(recorder.opened.at(0).showMode, ShowMode::Normal);
  }

  // Only leading numbers count. A suffix after any field is dropped, missing fields become 0,
  // fields beyond three are cut off, and a text with no number gives 0.0.0.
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
    // The expected texts fix how the three fields are taken from the packed code, and a zero code
    // still gives three fields.
    QCOMPARE(VersionCodeText(0x05010A28U), std::string("5.1.2600"));
    QCOMPARE(VersionCodeText(0x040A08AEU), std::string("4.10.2222"));
    QCOMPARE(VersionCodeText(0), std::string("0.0.0"));
  }

  // The system is named as the desktop names it, never by the kernel alone.
  void SystemIsNamedWithKernelAndDistribution_data() {
    // Only major and minor come from the kernel. The name comes from NAME without its GNU/Linux or
    // Linux ending, followed by VERSION_ID. PRETTY_NAME is used only when NAME is missing, with
    // its escaped quotes undone.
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
    // NAME is set twice, and the later value is used. The \r of CR LF endings does not become part
    // of any value.
    QTest::newRow("the last line wins, CR LF") << "6.1"
                                               << "NAME=Old\r\nNAME=Ubuntu\r\nVERSION_ID=24.04\r\n"
                                               << "Linux 6.1 (Ubuntu 24.04)";
    QTest::newRow("no os-release") << "6.1.0-18-amd64"
                                   << ""
                                   << "Linux 6.1";
    // An empty release still yields a version, 0.0, and without os-release there are no
    // parentheses.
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
    // The running system must give the same shape: two kernel numbers and, optionally, a
    // distribution in parentheses.
    QVERIFY2(QRegularExpression(QStringLiteral("^Linux \\d+\\.\\d+( \\(.+\\))?$"))
                 .match(text)
                 .hasMatch(),
             qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("Windows")));
  }
};

}  // namespace tagfeger

// QTEST_GUILESS_MAIN is enough, since no widget is created in these tests.
QTEST_GUILESS_MAIN(tagfeger::WebLinksTest)
#include "web_links_test.moc"
