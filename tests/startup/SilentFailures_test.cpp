#include "common/ScopedXdg.h"
#include "platform/LogCategories.h"
#include "platform/ProcessRunner.h"
#include "session/Settings.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

namespace {

/// What was said in the program's own categories while the object lived.
class SaidInCategories {
public:
    SaidInCategories() {
        s_said.clear();
        m_previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& text) {
                if (QByteArray(context.category).startsWith("tavimor."))
                    s_said.append(QString::fromLatin1(context.category) + QStringLiteral(": ") + text);
            });
    }
    ~SaidInCategories() { qInstallMessageHandler(m_previous); }
    Q_DISABLE_COPY_MOVE(SaidInCategories)

    static QStringList said() { return s_said; }

private:
    QtMessageHandler m_previous;
    static inline QStringList s_said;
};

} // namespace

/// The failures the user is spared, on purpose: a developer who switches the program's categories on
/// hears of each, and a user, who has not, hears of none.
class SilentFailuresTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { QLoggingCategory::setFilterRules(QString()); }

    void categoriesAreQuietByDefault() {
        using Category = const QLoggingCategory& (*)();
        for (const Category ours : {lcUpdate, lcSettings, lcLaunch, lcShadow, lcStartup}) {
            const char* name = ours().categoryName();
            QVERIFY2(QByteArray(name).startsWith("tavimor."), name);
            QVERIFY2(!ours().isInfoEnabled() && !ours().isDebugEnabled(), name);
            QVERIFY2(ours().isWarningEnabled(), name);
        }
    }

    // A store that cannot be written (its folder is a file) leaves the setting as it was, silently for
    // the user, with a word for the developer.
    void failedStoreWriteIsTold_data() {
        QTest::addColumn<bool>("switchedOn");
        QTest::newRow("categories off") << false;
        QTest::newRow("tavimor.*.info on") << true;
    }
    void failedStoreWriteIsTold() {
        QFETCH(bool, switchedOn);
        const ScopedXdg xdg;
        QFile blocker(xdg.path() + "/config/tavimor");
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        if (switchedOn)
            QLoggingCategory::setFilterRules(QStringLiteral("tavimor.*.info=true"));
        const SaidInCategories log;

        Settings::setCategory(2);

        QCOMPARE(Settings::category(), uint8_t(1));
        if (switchedOn) {
            QCOMPARE(log.said().size(), 1);
            QVERIFY2(log.said().constFirst().startsWith("tavimor.settings: could not store"),
                     qPrintable(log.said().constFirst()));
        } else {
            QCOMPARE(log.said(), QStringList());
        }
    }

    // A training program that cannot be started shows the user nothing more than the launch's outcome.
    void refusedLaunchIsTold() {
        QTemporaryDir folder;
        QLoggingCategory::setFilterRules(QStringLiteral("tavimor.*.info=true"));
        const SaidInCategories log;

        const auto outcome = ProcessRunner::runAndWait(QStringLiteral("NOWHERE.EXE /BY"), folder.path(), {});

        QCOMPARE(outcome, ProcessRunner::Outcome::Refused);
        QCOMPARE(log.said().size(), 1);
        QVERIFY2(log.said().constFirst().startsWith("tavimor.launch: "), qPrintable(log.said().constFirst()));
    }
};

QTEST_GUILESS_MAIN(SilentFailuresTest)
#include "SilentFailures_test.moc"
