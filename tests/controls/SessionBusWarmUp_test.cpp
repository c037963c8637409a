#include "controls/SessionBusWarmUp.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QTest>

namespace {

/// The toolkit's name for its session bus connection: looked up by it, the connection is not made.
const QString ToolkitSessionBus = QStringLiteral("qt_default_session_bus");

} // namespace

class SessionBusWarmUpTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        m_bus.setProgram(QStringLiteral("dbus-daemon"));
        m_bus.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
        m_bus.start();
        QVERIFY(m_bus.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(m_bus.canReadLine(), 10000);
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.readLine().trimmed());
    }

    void cleanupTestCase() {
        m_bus.kill();
        m_bus.waitForFinished();
    }

    // Once the warm-up has ended, the session bus connection the screen reader's bridge takes is made and
    // answers; before it, the toolkit had none.
    void connectsTheToolkitsSessionBus() {
        QVERIFY(!QDBusConnection(ToolkitSessionBus).isConnected());
        { const SessionBusWarmUp warmUp; }
        const QDBusConnection made(ToolkitSessionBus);
        QVERIFY(made.isConnected());
        QVERIFY(!made.baseService().isEmpty());
        QVERIFY(QDBusConnection::sessionBus().interface()->isServiceRegistered(made.baseService()));
    }

private:
    QProcess m_bus;
};

QTEST_MAIN(SessionBusWarmUpTest)
#include "SessionBusWarmUp_test.moc"
