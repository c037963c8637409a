/*
 * Checks how ProcessRunner splits a Windows command line into words, and how runAndWait finds a
 * program in a folder, starts it and returns after its end while events go on running. Most
 * programs are bash scripts under Windows names that record what they were given in a log, which
 * the tests read back afterwards. init gives each test row a new folder, so a log that exists was
 * made in that row. The slot that quits the application has to stay last.
 */
#include "common/TextFiles.h"
#include "menu/Launcher.h"
#include "platform/ProcessRunner.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace {

enum class Mode { Executable, NotExecutable };

void writeFile(const QString& path, const QByteArray& content, Mode mode) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly | QIODevice::Truncate), qPrintable(path));
    file.write(content);
    file.close();
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (mode == Mode::Executable)
        permissions |= QFile::ExeOwner;
    QVERIFY(file.setPermissions(permissions));
}

/// A stand-in program: writes its arguments one per line, then its working folder, to `log`.
QByteArray recordingScript(const QString& log, const QByteArray& before = {}) {
    // The record is written to a .part file and then renamed, so a log that exists is complete,
    // even for a test that polls for it. Arguments "a b" and "" run in /f give the lines "a b", an
    // empty one and "/f". The text in before runs ahead of the record, which lets a test delay it.
    return "#!/bin/bash\n" + before + "\n{ for a in \"$@\"; do printf '%s\\n' \"$a\"; done; pwd; } > '" +
           QFile::encodeName(log) + ".part' && mv '" + QFile::encodeName(log) + ".part' '" +
           QFile::encodeName(log) + "'\n";
}

} // namespace

class ProcessRunner_test : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void split_data();
    void split();

    void runsInWorkingFolder_data();
    void runsInWorkingFolder();
    void eventsRunWhileWaiting();
    void refusedStart_data();
    void refusedStart();
    void windowsProgramRunsThroughWine_data();
    void windowsProgramRunsThroughWine();
    void childGetsEmptyInput();
    void childInheritsNoDescriptors();
    void nestedWaitsBothReturn();
    // Runs last: it makes the application leave its event loops.
    void leavingApplicationKeepsProgramRunning();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    QString m_log;
};

void ProcessRunner_test::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // The blank in the name shows whether paths pass unbroken; the log lies outside this folder.
    QVERIFY(QDir(m_dir->path()).mkpath("program folder"));
    m_folder = m_dir->filePath("program folder");
    m_log = m_dir->filePath("run.log");
}

void ProcessRunner_test::split_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("words");

    // Going by these rows, a first number of 1 adds /BY and a second of 2 adds /BC; 0 and 1 add
    // nothing.
    QTest::newRow("training, Russian AB") << TrainingCommandLine(0, 1) << QStringList{"QUELM32.EXE"};
    QTest::newRow("training, Belarusian AB")
        << TrainingCommandLine(1, 1) << QStringList{"QUELM32.EXE", "/BY"};
    QTest::newRow("training, Russian BC") << TrainingCommandLine(0, 2) << QStringList{"QUELM32.EXE", "/BC"};
    QTest::newRow("training, Belarusian BC")
        << TrainingCommandLine(1, 2) << QStringList{"QUELM32.EXE", "/BY", "/BC"};
    QTest::newRow("empty line") << QString() << QStringList{};
    QTest::newRow("blanks only") << QString(" \t  ") << QStringList{};
    QTest::newRow("leading blanks") << QString("  p a") << QStringList{"p", "a"};
    QTest::newRow("tabs separate") << QString("p\ta\t\tb") << QStringList{"p", "a", "b"};
    QTest::newRow("quoted program with blanks")
        << QString(R"("C:\Program Files\Q.EXE" /BY)") << QStringList{R"(C:\Program Files\Q.EXE)", "/BY"};
    // In the program's name a backslash is plain text even before a quote, so the quote after the
    // second backslash ends the name. In the later words it would be a literal quote.
    QTest::newRow("program name escapes nothing")
        << QString(R"("C:\dir\" x)") << QStringList{R"(C:\dir\)", "x"};
    QTest::newRow("unquoted program keeps quote") << QString(R"(a"b c)") << QStringList{R"(a"b)", "c"};
    QTest::newRow("quoted program never closed") << QString(R"("a b)") << QStringList{"a b"};
    QTest::newRow("quotes group blanks") << QString(R"(p "a b" c)") << QStringList{"p", "a b", "c"};
    QTest::newRow("quotes inside a word") << QString(R"(p a"b c"d)") << QStringList{"p", "ab cd"};
    QTest::newRow("empty argument between") << QString(R"(p "" x)") << QStringList{"p", "", "x"};
    QTest::newRow("empty argument at end") << QString(R"(p "")") << QStringList{"p", ""};
    QTest::newRow("quote never closed") << QString(R"(p "a  b)") << QStringList{"p", "a  b"};
    QTest::newRow("backslashes alone are literal")
        << QString(R"(p a\b c\\d e\)") << QStringList{"p", R"(a\b)", R"(c\\d)", R"(e\)"};
    // Before a quote, each pair of backslashes gives one backslash; one left over makes the quote
    // literal, and with none left over the quote opens or closes a group.
    QTest::newRow("one backslash, literal quote") << QString(R"(p a\"b)") << QStringList{"p", R"(a"b)"};
    QTest::newRow("two backslashes, quote groups")
        << QString(R"(p "a\\" b)") << QStringList{"p", R"(a\)", "b"};
    QTest::newRow("three backslashes, literal quote")
        << QString(R"(p a\\\"b)") << QStringList{"p", R"(a\"b)"};
    // Four give two backslashes and none is left over, so the quote opens a group and the blank in
    // "b c" stays in the word.
    QTest::newRow("four backslashes, quote groups")
        << QString(R"(p a\\\\"b c")") << QStringList{"p", R"(a\\b c)"};
    // Inside a group a doubled quote gives one literal quote and the group goes on, so the blank
    // after b does not split; outside, as in the next row, the pair opens and closes an empty
    // group.
    QTest::newRow("doubled quote inside quotes") << QString(R"(p "a""b c")") << QStringList{"p", R"(a"b c)"};
    QTest::newRow("doubled quote outside quotes") << QString(R"(p a""b)") << QStringList{"p", "ab"};
}

void ProcessRunner_test::split() {
    QFETCH(QString, line);
    QFETCH(QStringList, words);
    QCOMPARE(ProcessRunner::splitWindowsCommandLine(line), words);
}

void ProcessRunner_test::runsInWorkingFolder_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("commandLine");
    QTest::addColumn<QStringList>("arguments");

    QTest::newRow("no switches") << "QUELM32.EXE" << TrainingCommandLine(0, 1) << QStringList{};
    QTest::newRow("Belarusian") << "QUELM32.EXE" << TrainingCommandLine(1, 1) << QStringList{"/BY"};
    QTest::newRow("category BC") << "QUELM32.EXE" << TrainingCommandLine(0, 2) << QStringList{"/BC"};
    QTest::newRow("both switches") << "QUELM32.EXE" << TrainingCommandLine(1, 2) << QStringList{"/BY", "/BC"};
    QTest::newRow("category 3 adds nothing") << "QUELM32.EXE" << TrainingCommandLine(0, 3) << QStringList{};
    // Names on Linux are told apart by case: the file is Quelm32.exe while the command line asks
    // for QUELM32.EXE, so the folder has to be searched without regard to case.
    QTest::newRow("name in other case")
        << "Quelm32.exe" << TrainingCommandLine(1, 2) << QStringList{"/BY", "/BC"};
    QTest::newRow("grouped arguments reach the program")
        << "QUELM32.EXE" << QString(R"(QUELM32.EXE "a b" c\"d "")") << QStringList{"a b", R"(c"d)", ""};
}

void ProcessRunner_test::runsInWorkingFolder() {
    QFETCH(QString, fileName);
    QFETCH(QString, commandLine);
    QFETCH(QStringList, arguments);
    writeFile(QDir(m_folder).filePath(fileName), recordingScript(m_log), Mode::Executable);

    int started = 0;
    QCOMPARE(ProcessRunner::runAndWait(commandLine, m_folder, [&] { ++started; }),
             ProcessRunner::Outcome::Ran);
    QCOMPARE(started, 1);
    // The wait is over only when the program has ended, so its record is complete by now.
    QCOMPARE(ReadLines(m_log), arguments + QStringList{QDir(m_folder).canonicalPath()});
}

void ProcessRunner_test::eventsRunWhileWaiting() {
    // The half second of sleep comes before the record, so the log is missing at the start and
    // present at the end.
    writeFile(QDir(m_folder).filePath("QUELM32.EXE"), recordingScript(m_log, "sleep 0.5"), Mode::Executable);
    int ticks = 0;
    QTimer timer;
    timer.setInterval(20);
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start();

    // Starts as true so that a callback that never comes fails the check too.
    bool endedBeforeStartedCallback = true;
    QCOMPARE(ProcessRunner::runAndWait("QUELM32.EXE", m_folder,
                                       [&] { endedBeforeStartedCallback = QFile::exists(m_log); }),
             ProcessRunner::Outcome::Ran);
    QVERIFY(!endedBeforeStartedCallback);
    QVERIFY(QFile::exists(m_log));
    // Half a second at 20 ms gives about 25 ticks; a blocking wait gives none.
    QVERIFY2(ticks >= 10, qPrintable(QString::number(ticks)));
}

void ProcessRunner_test::refusedStart_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<ProcessRunner::Outcome>("outcome");

    const QByteArray script = "#!/bin/bash\necho ran > \"$RUN_LOG\"\n";
    const auto refused = ProcessRunner::Outcome::Refused;
    QTest::newRow("no exec bit") << "QUELM32.EXE" << script << false << false << refused;
    QTest::newRow("missing program") << "OTHER.EXE" << script << true << false << refused;
    // The first line names no interpreter. A shell would run such a file all the same, so the
    // refusal shows that none is used as a way round.
    QTest::newRow("not a program") << "QUELM32.EXE" << QByteArray("echo ran > \"$RUN_LOG\"\n") << true
                                   << false << refused;
    QTest::newRow("folder of that name") << "" << QByteArray() << false << true << refused;
    // The one refusal a Linux user meets most: the menu names wine as the cure.
    QTest::newRow("Windows program without wine") << "QUELM32.EXE" << QByteArray("MZ\x90\0\3\0\0\0", 8)
                                                  << true << false << ProcessRunner::Outcome::NeedsWine;
    // A script without the bit is plainly refused, but this gives NeedsWine: the content outweighs
    // the missing bit.
    QTest::newRow("Windows program without wine nor exec bit")
        << "QUELM32.EXE" << QByteArray("MZ\x90\0\3\0\0\0", 8) << false << false
        << ProcessRunner::Outcome::NeedsWine;
}

void ProcessRunner_test::refusedStart() {
    QFETCH(QString, fileName);
    QFETCH(QByteArray, content);
    QFETCH(bool, executable);
    QFETCH(bool, folder);
    QFETCH(ProcessRunner::Outcome, outcome);
    if (folder)
        QVERIFY(QDir(m_folder).mkdir("QUELM32.EXE"));
    else
        writeFile(QDir(m_folder).filePath(fileName), content,
                  executable ? Mode::Executable : Mode::NotExecutable);
    // Passed on through the environment: a script that ran in spite of the refusal would leave its
    // mark here.
    qputenv("RUN_LOG", QFile::encodeName(m_log));
    // An empty PATH keeps any wine of this machine out of the way.
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(m_dir->filePath("empty")));

    int started = 0;
    QCOMPARE(ProcessRunner::runAndWait(TrainingCommandLine(1, 2), m_folder, [&] { ++started; }), outcome);
    QCOMPARE(started, 0);
    // Gives a program that was started after all the time to leave its log.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(m_log));
}

void ProcessRunner_test::windowsProgramRunsThroughWine_data() {
    QTest::addColumn<bool>("executable");
    QTest::newRow("with exec bit") << true;
    // Files copied from Windows media often lose the bit; wine does not need it.
    QTest::newRow("without exec bit") << false;
}

void ProcessRunner_test::windowsProgramRunsThroughWine() {
    QFETCH(bool, executable);
    const QString program = QDir(m_folder).filePath("QUELM32.EXE");
    writeFile(program, QByteArray("MZ\x90\0\3\0\0\0\4\0", 10),
              executable ? Mode::Executable : Mode::NotExecutable);
    QVERIFY(QDir(m_dir->path()).mkdir("bin"));
    writeFile(m_dir->filePath("bin/wine"), recordingScript(m_log), Mode::Executable);
    const QByteArray path = qgetenv("PATH");
    const auto restore = qScopeGuard([&] { qputenv("PATH", path); });
    qputenv("PATH", QFile::encodeName(m_dir->filePath("bin")) + ':' + path);

    QCOMPARE(ProcessRunner::runAndWait(TrainingCommandLine(1, 2), m_folder), ProcessRunner::Outcome::Ran);
    // wine gets the program's full path, then the switches, and still runs in the program's
    // folder.
    QCOMPARE(ReadLines(m_log), (QStringList{program, "/BY", "/BC", QDir(m_folder).canonicalPath()}));
}

void ProcessRunner_test::childGetsEmptyInput() {
    // A program that reads its input must see its end at once, not hang on a pipe nobody writes to.
    writeFile(QDir(m_folder).filePath("QUELM32.EXE"),
              QByteArray("#!/bin/bash\nread -t 5 line\necho $? > '") + QFile::encodeName(m_log) + "'\n",
              Mode::Executable);
    QCOMPARE(ProcessRunner::runAndWait("QUELM32.EXE", m_folder), ProcessRunner::Outcome::Ran);
    // read returns 1 at the end of the input, 0 for a line and more than 128 when its 5 seconds
    // run out, so 1 rules out both a hang and stray input.
    QCOMPARE(ReadLines(m_log), QStringList{"1"});
}

void ProcessRunner_test::childInheritsNoDescriptors() {
    const QString held = m_dir->filePath("held");
    writeFile(held, "x", Mode::NotExecutable);
    const int fd = ::open(QFile::encodeName(held).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    const auto closeFd = qScopeGuard([fd] { ::close(fd); });
    // The descriptor must be one that an exec would pass on, or the test would succeed whatever
    // the runner does.
    QVERIFY(!(::fcntl(fd, F_GETFD) & FD_CLOEXEC));

    writeFile(QDir(m_folder).filePath("QUELM32.EXE"),
              QByteArray("#!/bin/bash\nstate=closed\n[ -e /proc/$$/fd/") + QByteArray::number(fd) +
                  " ] && state=inherited\necho $state > '" + QFile::encodeName(m_log) + "'\n",
              Mode::Executable);
    QCOMPARE(ProcessRunner::runAndWait("QUELM32.EXE", m_folder), ProcessRunner::Outcome::Ran);
    QCOMPARE(ReadLines(m_log), QStringList{"closed"});
}

void ProcessRunner_test::nestedWaitsBothReturn() {
    const QString outerLog = m_dir->filePath("outer.log");
    const QString innerLog = m_dir->filePath("inner.log");
    writeFile(QDir(m_folder).filePath("OUTER.EXE"), recordingScript(outerLog, "sleep 0.2"), Mode::Executable);
    writeFile(QDir(m_folder).filePath("INNER.EXE"), recordingScript(innerLog, "sleep 0.6"), Mode::Executable);

    QStringList order;
    // Fires inside the outer wait's event loop, so the inner call stands on top of the outer one.
    // The outer program ends after about 200 ms, the inner at about 650 (50 + 600), and the outer
    // call cannot return until the inner one has.
    QTimer::singleShot(50, [&] {
        order << "inner started";
        const bool ran = ProcessRunner::runAndWait("INNER.EXE", m_folder) == ProcessRunner::Outcome::Ran;
        order << (ran ? "inner returned" : "inner refused");
    });
    // The outer program ends while the inner wait still runs; the outer wait returns once it is free to.
    const bool ran = ProcessRunner::runAndWait("OUTER.EXE", m_folder) == ProcessRunner::Outcome::Ran;
    order << (ran ? "outer returned" : "outer refused");

    QCOMPARE(order, (QStringList{"inner started", "inner returned", "outer returned"}));
    QVERIFY(QFile::exists(outerLog));
    QVERIFY(QFile::exists(innerLog));
}

void ProcessRunner_test::leavingApplicationKeepsProgramRunning() {
    const QString pidFile = m_dir->filePath("pid");
    // The process number is written at once and the record only after a second, so in between the
    // test can tell a running program from an ended one.
    writeFile(QDir(m_folder).filePath("QUELM32.EXE"),
              recordingScript(m_log, "echo $$ > '" + QFile::encodeName(pidFile) + "'\nsleep 1"),
              Mode::Executable);

    bool returned = false;
    bool ran = false;
    // Put off until exec runs, since quit needs a running event loop of the application to leave.
    QTimer::singleShot(0, [&] {
        // Quitting 200 ms after the start falls into the script's one second of sleep, so the wait
        // is cut short with the program still running; the outcome is Ran all the same.
        ran = ProcessRunner::runAndWait("QUELM32.EXE", m_folder, [] {
                  QTimer::singleShot(200, QCoreApplication::instance(), &QCoreApplication::quit);
              }) == ProcessRunner::Outcome::Ran;
        returned = true;
    });
    QCoreApplication::exec();

    QVERIFY(returned);
    QVERIFY(ran);
    // No record yet: the wait came back before the program's end.
    QVERIFY(!QFile::exists(m_log));
    const QStringList pid = ReadLines(pidFile);
    QCOMPARE(pid.size(), 1);
    QCOMPARE(::kill(pid.first().toInt(), 0), 0);
    // The program was not killed with the wait: it ends on its own and leaves its record.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_log), 5000);
    // The object let go with the running program still collects it once events run again (an ended
    // child stays visible to kill() until it is collected), and then deletes itself.
    QTRY_VERIFY_WITH_TIMEOUT(::kill(pid.first().toInt(), 0) != 0, 5000);
}

QTEST_GUILESS_MAIN(ProcessRunner_test)
#include "ProcessRunner_test.moc"
