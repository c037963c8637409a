#include "startup/StartupChain.h"

#include "platform/FileSystem.h"
#include "platform/LogCategories.h"
#include "session/AppState.h"
#include "session/HiddenNames.h"
#include "session/Session.h"
#include "session/Settings.h"
#include "session/Texts.h"
#include "startup/DateTest.h"
#include "startup/Probes.h"
#include "startup/ProductData.h"
#include "startup/ShadowDecision.h"
#include "startup/StartupHost.h"
#include "startup/Switches.h"

#include <QDir>
#include <QLocale>
#include <QRandomGenerator>
#include <QStringDecoder>

namespace {

constexpr int PauseMinimumMs = 50;
constexpr int PauseSpreadMs = 200;

bool FolderUnnameable(const QString& folder) {
    // Windows puts "?" where a folder name has characters outside the 8-bit code page. Here a name that
    // went through a lossy conversion before it reached us shows the replacement character: such a
    // folder cannot be made the current one by name either, so it is refused in the same words.
    return folder.contains(QLatin1Char('?')) || folder.contains(QChar(QChar::ReplacementCharacter));
}

} // namespace

StartupChain::StartupChain(StartupHost& host, Session& session)
    : m_host(host)
    , m_session(session)
    , m_guard(markerCaption()) {}

QString StartupChain::markerCaption() {
    return QStringLiteral("VavuRav_IRE");
}

QByteArray StartupChain::programFolder(const QString& programPath) {
    return FileSystem::realFolderOf(programPath);
}

void StartupChain::releaseInstanceMark() {
    m_guard.release();
}

void StartupChain::storeSwitches(const Switches& switches) {
    if (switches.ru)
        m_session.SetLanguage(Language::Russian);
    if (switches.by)
        m_session.SetLanguage(Language::Belarusian);
    // Written at every start, so a start without "/BY" leaves Russian in the store.
    m_session.SetLanguage(m_session.Language());
    if (switches.b)
        m_session.SetCategory(Category::AB);
    if (switches.bc)
        m_session.SetCategory(Category::BC);
}

bool StartupChain::enterProgramFolder(const QString& programPath) {
    // A name that is no UTF-8 gets the code-page message rather than a start that goes on: the menu
    // hands its folder on as text (the training program's path and working folder), where such a name
    // cannot be written, so the start would only fail later and silently.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString folder = utf8(programFolder(programPath));
    if (utf8.hasError() || FolderUnnameable(folder)) {
        m_host.codePageMessage(
            m_session.Pick("Ошибка", "Памылка"),
            m_session.Pick("Выберите в настройках операционной системы русский язык для программ, "
                           "не поддерживающих Юникод.",
                           "Выберыце ў настройках аперацыйнай сістэмы рускую ці беларускую мову "
                           "для праграм, якія не падтрымліваюць Юнікод."));
        return false;
    }
    // A folder that cannot be entered leaves the product data unfound, and that refusal speaks for it.
    QDir::setCurrent(folder);
    return true;
}

bool StartupChain::readProductData() {
    AppState& state = m_session.Settle();
    const QString dataFile = HiddenNames::productDataFile();
    // The file is only ever opened for reading.
    const ProductData::Texts product = ProductData::read(dataFile, m_host.currentYear());
    state.installedVersion = product.installedVersion;
    state.publicationYears = product.publicationYears;
    state.releaseYear = product.releaseYear;
    if (!state.installedVersion.isEmpty())
        return true;
    m_host.missingFileMessage(WarningTitle(m_session.Language()),
                              FileNotFoundText(m_session.Language(), dataFile));
    return false;
}

bool StartupChain::dateIsPlausible() {
    if (DateTestPasses(m_session.Values().releaseYear, m_host.currentYear()))
        return true;
    // This message is Russian whatever the language flag says.
    m_host.dateMessage(QString::fromUtf8("Ошибка"),
                       QString::fromUtf8("Неверная системная дата. Пожалуйста, проверьте в системе "
                                         "настройки даты и времени и перезапустите программу."));
    return false;
}

StartupOutcome StartupChain::run(const QStringList& arguments, const QString& programPath) {
    m_session.Settle() = AppState{};
    QLocale::setDefault(QLocale(QLocale::Russian));

    // The program refuses systems outside the Windows NT family. This build stands in for that family,
    // and there is no other family here to refuse, so the gate always passes.

    m_host.pause(PauseMinimumMs + static_cast<int>(QRandomGenerator::global()->bounded(PauseSpreadMs)));

    // One lock covers both marks a running instance leaves, the hidden marker window and the main menu
    // window: whoever holds it is running, with or without its menu open. Taking it is atomic, so two
    // starts in the same moment cannot both pass, where looking for a window and then creating one could.
    // A lock that cannot be made at all (a runtime folder open to others, a file system without locks)
    // says nothing about another instance: the start goes on unguarded rather than silently not at all.
    if (m_guard.tryAcquire() == InstanceGuard::Result::HeldElsewhere) {
        qCInfo(lcStartup) << "the menu already runs in this session: this start ends";
        return StartupOutcome::End;
    }

    const Switches switches = Switches::parse(arguments);
    storeSwitches(switches);
    if (!enterProgramFolder(programPath))
        return StartupOutcome::End;

    const ShadowFlags shadow = DecideShadow(switches.noShadow, ShadowOffKeyExists, HiddenNameProbe,
                                            VmPortProbe, [this] { return m_host.desktopShowsShadow(); });
    m_session.Settle().shadowOff = shadow.off;
    m_session.Settle().shadowOffKey = shadow.offKey;

    // The widget toolkit already exists at this point: the message boxes need it.

    if (!readProductData() || !dateIsPlausible())
        return StartupOutcome::End;
    if (switches.reset)
        Settings::reset();
    return StartupOutcome::Run;
}
