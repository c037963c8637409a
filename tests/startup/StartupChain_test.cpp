/*
 * Runs the whole startup chain against a temporary settings store and a fake host, and checks what
 * it decides, stores and shows. Each test builds a program folder, hands run() the arguments and
 * the program's path, then compares the outcome with the session's values, the stored settings,
 * the recorded messages and the current directory. The rows also pin the order of the steps: the
 * instance check comes before anything is written, the switches are stored before a refusal, and
 * the folder's name is judged before its product data.
 */
#include "common/ScopedXdg.h"
#include "platform/FileSystemTesting.h"
#include "platform/InstanceGuard.h"
#include "platform/Registry.h"
#include "platform/RegistryFirmware.h"
#include "session/AppState.h"
#include "session/HiddenNames.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "startup/Probes.h"
#include "startup/ProductData.h"
#include "startup/StartupChain.h"
#include "startup/StartupHost.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTest>

#include <memory>
#include <unistd.h>

namespace {

// One recorded message. The box field tells which of the three host calls was made, so a right
// text shown through the wrong kind of box still fails.
struct Shown {
    QString box;
    QString title;
    QString text;
};

// Records what the chain asks of the outside world instead of showing or waiting.
class FakeHost final : public StartupHost {
public:
    void pause(int milliseconds) override { pauses.append(milliseconds); }
    int currentYear() const override { return year; }
    bool desktopShowsShadow() const override {
        // The question is a const method, so the counter has to be mutable. The count lets a test
        // prove that the desktop was not asked at all.
        ++desktopAsked;
        return desktopShows;
    }
    void codePageMessage(const QString& title, const QString& text) override {
        shown.append({"code page", title, text});
    }
    void missingFileMessage(const QString& title, const QString& text) override {
        shown.append({"missing file", title, text});
    }
    void dateMessage(const QString& title, const QString& text) override {
        shown.append({"date", title, text});
    }

    // Later than the 2020 that ends the usual "2019-2020", so the date check passes unless a test
    // sets an earlier year.
    int year = 2031;
    bool desktopShows = true;
    mutable int desktopAsked = 0;
    QList<int> pauses;
    QList<Shown> shown;
};

// Missing leaves the folder without the data file; EmptyVersion writes a file of the full record
// size that holds only zero bytes.
enum class Data { Good, Missing, EmptyVersion };

// These texts are compared whole, so any change of wording or punctuation in the program has to be
// made here too.
const char* const RuCodePage =
    "Выберите в настройках операционной системы русский язык для программ, не поддерживающих Юникод.";
const char* const ByCodePage =
    "Выберыце ў настройках аперацыйнай сістэмы рускую ці беларускую мову для праграм, "
    "якія не падтрымліваюць Юнікод.";
const char* const DateText =
    "Неверная системная дата. Пожалуйста, проверьте в системе настройки даты и времени "
    "и перезапустите программу.";

} // namespace

// QTest stores column values in QVariant, which needs the enum known as a metatype. The macro has
// to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Data)

class StartupChainTest final : public QObject {
    Q_OBJECT

private:
    // A program folder named `name` inside the test's folder, holding a program file and, as asked,
    // the product data file.
    QString makeProgramFolder(const QString& name, Data data, const QString& years = "2019-2020") {
        // An empty result means that some step failed. Callers check for it before going on, as
        // otherwise the chain would be run on a path like "/tavimor". The name may hold a slash,
        // as "a?b/program" does, which is why mkpath() is used.
        const QString folder = QDir(m_xdg->path()).filePath(name);
        if (!QDir().mkpath(folder))
            return {};
        // The file stays empty, as the tests only pass its path and never start it. It is closed
        // when the function returns, before any caller renames or removes it.
        QFile program(folder + "/tavimor");
        if (!program.open(QIODevice::WriteOnly))
            return {};
        if (data == Data::Good) {
            // The years go into the record as given, so a row can supply a range whose end is no
            // number.
            if (!ProductData::write(folder, {"18.1.4", years, "Dravelon", "PDD-BY"}, nullptr))
                return {};
        } else if (data == Data::EmptyVersion) {
            QFile file(QDir(folder).filePath(HiddenNames::productDataFile()));
            if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray(ProductData::RecordSize, '\0')) < 0)
                return {};
        }
        return folder;
    }

    // These two read the stored settings, not the session. The two can differ: a category may hold
    // for this run without being stored.
    uint8_t storedLanguage() const { return Settings::language(); }
    uint8_t storedCategory() const { return Settings::category(); }

    std::unique_ptr<ScopedXdg> m_xdg;
    std::unique_ptr<Session> m_session;
    QString m_startDir;

private Q_SLOTS:
    // QTest calls this before every test row, so nothing stored by one row reaches the next.
    void init() {
        m_startDir = QDir::currentPath();
        m_xdg = std::make_unique<ScopedXdg>();
        m_session = std::make_unique<Session>();
    }

    void cleanup() {
        // A successful run leaves the current directory inside the program folder. It has to be
        // moved back before the temporary folder goes, or the next test would start in a directory
        // that no longer exists.
        QDir::setCurrent(m_startDir);
        // Dropped here rather than left to init(): make_unique() builds the new object before the
        // assignment destroys the old one, so the two would overlap.
        m_xdg.reset();
    }

    // Language 0 is Russian and 1 Belarusian; category 1 is B and 2 is BC. The column "category"
    // is what the session works with, "categoryAfter" what is left in the store.
    void switchesReachTheStore_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("languageBefore");
        QTest::addColumn<int>("categoryBefore"); // 0: none stored
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("category");
        QTest::addColumn<int>("categoryAfter");

        QTest::newRow("no switch stores Russian over Belarusian") << QStringList{} << 1 << 0 << 0 << 1 << 1;
        QTest::newRow("/BY") << QStringList{"/BY"} << 0 << 0 << 1 << 1 << 1;
        QTest::newRow("/ru after Belarusian") << QStringList{"/ru"} << 1 << 0 << 0 << 1 << 1;
        // The order of the arguments does not matter: /BY wins over /RU, and in the rows below /BC
        // wins over /B.
        QTest::newRow("/RU /BY") << QStringList{"/RU", "/BY"} << 0 << 0 << 1 << 1 << 1;
        QTest::newRow("/BY /RU") << QStringList{"/BY", "/RU"} << 0 << 0 << 1 << 1 << 1;
        QTest::newRow("-BY is ignored") << QStringList{"-BY"} << 1 << 0 << 0 << 1 << 1;
        QTest::newRow("/BC") << QStringList{"/BC"} << 0 << 0 << 0 << 2 << 2;
        QTest::newRow("/B /BC") << QStringList{"/B", "/BC"} << 0 << 0 << 0 << 2 << 2;
        QTest::newRow("/BC /B") << QStringList{"/BC", "/B"} << 0 << 0 << 0 << 2 << 2;
        QTest::newRow("/B alone over BC") << QStringList{"/b"} << 0 << 2 << 0 << 1 << 1;
        // Language and category differ when no switch is given. The language falls back to Russian
        // and is stored, while the category is 1 for this run only and the stored 2 stays.
        QTest::newRow("no category switch keeps the stored one") << QStringList{} << 0 << 2 << 0 << 1 << 2;
        // The session keeps the 2 that /BC asked for, but the store reads 1 again, which is also
        // what a store without a category gives.
        QTest::newRow("/BC /RESET stores BC, then forgets it")
            << QStringList{"/BC", "/RESET"} << 0 << 0 << 0 << 2 << 1;
        QTest::newRow("/BY /RESET keeps the language")
            << QStringList{"/BY", "/reset"} << 0 << 2 << 1 << 1 << 1;
    }

    void switchesReachTheStore() {
        QFETCH(QStringList, arguments);
        QFETCH(int, languageBefore);
        QFETCH(int, categoryBefore);
        QFETCH(int, language);
        QFETCH(int, category);
        QFETCH(int, categoryAfter);

        Settings::setLanguage(static_cast<uint8_t>(languageBefore));
        // A 0 must not be written: the row is meant to start with no category stored, not with an
        // odd value.
        if (categoryBefore != 0)
            Settings::setCategory(static_cast<uint8_t>(categoryBefore));
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run(arguments, folder + "/tavimor"), StartupOutcome::Run);
        QVERIFY(host.shown.isEmpty());
        // Session and store are compared separately, since a switch that reached only one of them
        // would otherwise go unnoticed.
        QCOMPARE(m_session->Values().language, language);
        QCOMPARE(m_session->Values().category, category);
        QCOMPARE(storedLanguage(), language);
        QCOMPARE(storedCategory(), categoryAfter);
    }

    void goodStart() {
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run({"/NOSHADOW"}, folder + "/tavimor"), StartupOutcome::Run);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(host.pauses.size(), 1);
        // The length of the pause varies from run to run, so only its bounds, 50 to 249
        // milliseconds, can be checked. The fake host records it without waiting.
        QVERIFY(host.pauses.first() >= 50 && host.pauses.first() <= 249);
        // The current directory is reported with links resolved, so the expected path has to be
        // made canonical as well.
        QCOMPARE(QDir::currentPath(), QDir(folder).canonicalPath());
        QCOMPARE(m_session->Values().installedVersion, QStringLiteral("18.1.4"));
        QCOMPARE(m_session->Values().publicationYears, QStringLiteral("2019-2020"));
        // The release year is the second part of "2019-2020", and it is the year the clock is
        // checked against.
        QCOMPARE(m_session->Values().releaseYear, QStringLiteral("2020"));
        // A default-constructed QLocale takes the application's default locale, so this sees what
        // the chain set for the whole process.
        QCOMPARE(QLocale().language(), QLocale::Russian);
    }

    // "off" is the final decision and "offKey" whether the key caused it. "desktopAsked" counts
    // the questions to the host: with the key present the answer is settled and there are none,
    // while /noshadow still leaves one.
    void shadowFlags_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("offKeyPresent");
        QTest::addColumn<bool>("desktopShows");
        QTest::addColumn<bool>("off");
        QTest::addColumn<bool>("offKey");
        QTest::addColumn<int>("desktopAsked");

        // The system folders the probes look at are empty ones, so only the switch, the key and the
        // desktop count.
        QTest::newRow("ordinary start") << QStringList{} << false << true << false << false << 1;
        QTest::newRow("/noshadow") << QStringList{"/noshadow"} << false << true << true << false << 1;
        QTest::newRow("shadow-off key") << QStringList{} << true << true << true << true << 0;
        QTest::newRow("no compositor") << QStringList{} << false << false << true << false << 1;
        QTest::newRow("shadow-off key, no compositor") << QStringList{} << true << false << true << true << 0;
    }

    void shadowFlags() {
        QFETCH(QStringList, arguments);
        QFETCH(bool, offKeyPresent);
        QFETCH(bool, desktopShows);
        QFETCH(bool, off);
        QFETCH(bool, offKey);
        QFETCH(int, desktopAsked);

        // The two rows with the key can run even on such a machine: they expect the shadow off and
        // no question to the desktop. The other three would give a different result there.
        if ((!off || desktopAsked > 0) && VmPortProbe())
            QSKIP("This machine answers the VMware port: the shadow is off here whatever the arguments.");
        FileSystem::SetSystemDirectoryForTests(m_xdg->path() + QStringLiteral("/usr"));
        RegistryFirmware::SetFirmwareInfoDir(m_xdg->path() + QStringLiteral("/dmi"));
        // Both folders are settings of the whole process. The guard puts them back even when a
        // failed check leaves the function early, so later tests are not affected.
        const auto realSystem = qScopeGuard([] {
            FileSystem::SetSystemDirectoryForTests(QString());
            RegistryFirmware::SetFirmwareInfoDir(QString());
        });
        // The key is created without any value, so its mere presence has to be enough.
        if (offKeyPresent)
            QVERIFY(RegKey::create(RootKey::CurrentUser, HiddenNames::shadowOffKeyPath()).has_value());
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());

        FakeHost host;
        host.desktopShows = desktopShows;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run(arguments, folder + "/tavimor"), StartupOutcome::Run);
        QCOMPARE(m_session->Values().shadowOff, off);
        QCOMPARE(m_session->Values().shadowOffKey, offKey);
        QCOMPARE(host.desktopAsked, desktopAsked);
    }

    void refusals_data() {
        QTest::addColumn<QString>("folderName");
        QTest::addColumn<Data>("data");
        QTest::addColumn<QString>("years");
        QTest::addColumn<int>("year");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");

        const QString years = "2019-2020";
        QTest::newRow("no product data, Russian")
            << "program" << Data::Missing << years << 2031 << QStringList{} << "missing file"
            << "Предупреждение"
            << "Файл Dravelon.dat не найден!";
        QTest::newRow("no product data, Belarusian")
            << "program" << Data::Missing << years << 2031 << QStringList{"/BY"} << "missing file"
            << "Папярэджанне"
            << "Файл Dravelon.dat не знойдзены!";
        // The file exists and has the right length, yet gives the same message as no file at all.
        QTest::newRow("empty version counts as missing")
            << "program" << Data::EmptyVersion << years << 2031 << QStringList{} << "missing file"
            << "Предупреждение"
            << "Файл Dravelon.dat не найден!";
        // 2019 is before the release year 2020 taken from "2019-2020", so the start is refused
        // although 2019 lies within the range.
        QTest::newRow("clock before the release")
            << "program" << Data::Good << years << 2019 << QStringList{} << "date"
            << "Ошибка" << DateText;
        QTest::newRow("date message stays Russian")
            << "program" << Data::Good << years << 2019 << QStringList{"/BY"} << "date"
            << "Ошибка" << DateText;
        // "20xx" cannot be read as a number, so 2019 is used instead; the clock's 2018 is earlier
        // than that and the start is refused.
        QTest::newRow("release year no number stands for 2019")
            << "program" << Data::Good << "2019-20xx" << 2018 << QStringList{} << "date"
            << "Ошибка" << DateText;
        QTest::newRow("question mark in the folder, Russian")
            << "dir?name" << Data::Good << years << 2031 << QStringList{} << "code page"
            << "Ошибка" << RuCodePage;
        QTest::newRow("question mark in the folder, Belarusian")
            << "dir?name" << Data::Good << years << 2031 << QStringList{"/by"} << "code page"
            << "Памылка" << ByCodePage;
        // The product data is missing too, but only the code-page message appears, so the folder's
        // name is checked first. The whole path counts, not just its last part.
        QTest::newRow("question mark in a parent folder")
            << "a?b/program" << Data::Missing << years << 2031 << QStringList{} << "code page"
            << "Ошибка" << RuCodePage;
        // The replacement character is what Qt puts in place of bytes it cannot decode, so it is
        // treated like a question mark.
        QTest::newRow("undecodable folder name")
            << QString("dir") + QChar(QChar::ReplacementCharacter) << Data::Good << years << 2031
            << QStringList{} << "code page"
            << "Ошибка" << RuCodePage;
    }

    void refusals() {
        QFETCH(QString, folderName);
        QFETCH(Data, data);
        QFETCH(QString, years);
        QFETCH(int, year);
        QFETCH(QStringList, arguments);
        QFETCH(QString, box);
        QFETCH(QString, title);
        QFETCH(QString, text);

        const QString folder = makeProgramFolder(folderName, data, years);
        QVERIFY(!folder.isEmpty());

        FakeHost host;
        host.year = year;
        StartupChain chain(host, *m_session);
        // /BC is added to every row so that the stored category of 2, checked below, can only have
        // come from this run; without it the store would read 1.
        QCOMPARE(chain.run(arguments + QStringList{"/BC"}, folder + "/tavimor"), StartupOutcome::End);
        // Exactly one message: a refusal ends the run at once, and later checks add nothing to it.
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown.first().box, box);
        QCOMPARE(host.shown.first().title, title);
        QCOMPARE(host.shown.first().text, text);
        // The switches were written before the refusal and stay.
        QCOMPARE(storedCategory(), 2);
        // The code-page refusal comes before the chain changes directory. For the other refusals
        // the current directory is left unchecked.
        if (box == "code page")
            QCOMPARE(QDir::currentPath(), m_startDir);
    }

    void programReachedThroughLink() {
        // The folder that counts is the one the program really lies in, not the one of a link to it.
        const QString real = makeProgramFolder("real", Data::Good);
        // The link's folder is unfit in two ways, a question mark in its name and no product data,
        // so the start could not succeed if that folder were used.
        const QString linkFolder = makeProgramFolder("link?", Data::Missing);
        QVERIFY(!real.isEmpty() && !linkFolder.isEmpty());
        // The helper has already put a file there, and QFile::link() does not replace an existing
        // one.
        QVERIFY(QFile::remove(linkFolder + "/tavimor"));
        QVERIFY(QFile::link(real + "/tavimor", linkFolder + "/tavimor"));

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run({}, linkFolder + "/tavimor"), StartupOutcome::Run);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(QDir::currentPath(), QDir(real).canonicalPath());
    }

    // The program as the kernel names it, a link into a folder whose name is no UTF-8: the folder is
    // found, bytes and all, and refused with the code-page message rather than left unfound.
    void programFolderNamedInAnotherCodePage() {
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());
        // The byte 0xCF opens a two-byte UTF-8 sequence, but 0xF0 cannot continue one, so the name
        // is invalid UTF-8. A QString would lose the bytes, hence the QByteArray and the plain
        // POSIX calls here.
        const QByteArray cp1251Name =
            QFile::encodeName(m_xdg->path()) + "/\xcf\xf0\xee\xe3\xf0\xe0\xec\xec\xe0";
        QVERIFY(::rename(QFile::encodeName(folder).constData(), cp1251Name.constData()) == 0);
        // The temporary folder's own clean-up cannot name it either.
        const auto removeFolder = qScopeGuard([&] {
            // rmdir() removes only an empty folder, so both files have to go first.
            for (const QString& file : {QStringLiteral("tavimor"), HiddenNames::productDataFile()})
                ::unlink((cp1251Name + '/' + QFile::encodeName(file)).constData());
            ::rmdir(cp1251Name.constData());
        });
        const QString link = m_xdg->path() + "/exe";
        // The link itself has an ordinary name and can be passed as a QString; only its target
        // holds the undecodable bytes.
        QVERIFY(::symlink((cp1251Name + "/tavimor").constData(), QFile::encodeName(link).constData()) == 0);

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run({}, link), StartupOutcome::End);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(host.shown.first().box, QStringLiteral("code page"));
        QCOMPARE(host.shown.first().text, QString::fromUtf8(RuCodePage));
        QCOMPARE(QDir::currentPath(), m_startDir);
        // The folder comes back as raw bytes, so it can be compared exactly with the name made
        // above.
        QCOMPARE(StartupChain::programFolder(link), cp1251Name);
    }

    void questionMarkInProgramNameOnly() {
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());
        // Only the folder's name is judged. The same character in the file's own name does not
        // stop the start.
        QVERIFY(QFile::rename(folder + "/tavimor", folder + "/tav?mor"));

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run({}, folder + "/tav?mor"), StartupOutcome::Run);
        QVERIFY(host.shown.isEmpty());
    }

    void secondStartEndsSilently() {
        // With the data missing, a start that got past the instance check would show a message, so
        // silence proves that it stopped there.
        const QString folder = makeProgramFolder("program", Data::Missing);
        QVERIFY(!folder.isEmpty());

        // A guard with the chain's own caption stands in for the running instance, though it lives
        // in the same process.
        InstanceGuard running(StartupChain::markerCaption());
        QVERIFY(running.acquire());

        FakeHost host;
        StartupChain second(host, *m_session);
        QCOMPARE(second.run({"/BY", "/BC"}, folder + "/tavimor"), StartupOutcome::End);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(QDir::currentPath(), m_startDir);
        // Nothing was written: the running instance's choices stay as they are.
        QVERIFY(!QFile::exists(m_xdg->userHive()));

        // Once the first instance has ended, the same start goes on to its own checks.
        running.release();
        // The same arguments now end for another reason: the data file is missing. That gives the
        // one message, and /BY has been stored by then.
        QCOMPARE(second.run({"/BY", "/BC"}, folder + "/tavimor"), StartupOutcome::End);
        QCOMPARE(host.shown.size(), 1);
        QCOMPARE(storedLanguage(), 1);
    }

    // Without a usable place for the lock nothing tells whether another instance runs: the start goes on.
    void unusableLockFolderDoesNotStopTheStart() {
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());
        // The folder is opened to everyone: 0x7777 sets Qt's read, write and execute flags for
        // owner, user, group and others. The variable has to point to it before run() looks for a
        // place for the lock.
        const QString runtime = m_xdg->path() + QStringLiteral("/open-runtime");
        QVERIFY(QDir().mkdir(runtime));
        QVERIFY(QFile::setPermissions(runtime, QFileDevice::Permissions(0x7777)));
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

        FakeHost host;
        StartupChain chain(host, *m_session);
        QCOMPARE(chain.run({"/BY"}, folder + "/tavimor"), StartupOutcome::Run);
        QVERIFY(host.shown.isEmpty());
        QCOMPARE(storedLanguage(), 1);
    }

    // The mark belongs to the chain object and outlasts run(), so a second guard with the same
    // caption fails until releaseInstanceMark() is called.
    void markIsKeptUntilReleased() {
        const QString folder = makeProgramFolder("program", Data::Good);
        QVERIFY(!folder.isEmpty());

        FakeHost host;
        StartupChain first(host, *m_session);
        QCOMPARE(first.run({}, folder + "/tavimor"), StartupOutcome::Run);

        InstanceGuard other(StartupChain::markerCaption());
        QVERIFY(!other.acquire());
        first.releaseInstanceMark();
        QVERIFY(other.acquire());
    }
};

// A core application without a GUI is enough, because the fake host takes every message.
QTEST_GUILESS_MAIN(StartupChainTest)
#include "StartupChain_test.moc"
