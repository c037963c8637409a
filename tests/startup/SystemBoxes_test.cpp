#include "startup/SystemBoxes.h"
#include "startup/WarningBox.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// What a box looked like while it was open.
struct Seen {
    bool found = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    Qt::WindowModality modality = Qt::NonModal;
    bool hasOwner = true;
};

// Runs `show`, which must block in a box until the box is closed; the box is looked at and closed with
// the Return key from a timer, the way a user would close it.
Seen whileOpen(const std::function<void()>& show) {
    Seen seen;
    QTimer poll;
    QElapsedTimer waited;
    waited.start();
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            // A box that is not modal is never found: close every window rather than hang the test.
            if (waited.elapsed() > 5000) {
                const QWidgetList windows = QApplication::topLevelWidgets();
                for (QWidget* window : windows)
                    window->close();
            }
            return;
        }
        poll.stop();
        seen.found = true;
        seen.caption = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.buttons = box->standardButtons();
        seen.modality = box->windowModality();
        seen.hasOwner = box->parentWidget() != nullptr;
        QTest::keyClick(box, Qt::Key_Return);
    });
    poll.start(10);
    show();
    return seen;
}

} // namespace

class SystemBoxesTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void boxes_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("caption");

        QTest::newRow("warning box puts a blank before the title") << "WarningBox"
                                                                   << "Предупреждение"
                                                                   << " Предупреждение";
        QTest::newRow("warning box in Belarusian") << "WarningBox"
                                                   << "Папярэджанне"
                                                   << " Папярэджанне";
        QTest::newRow("missing product data uses the warning box") << "missingFileMessage"
                                                                   << "Предупреждение"
                                                                   << " Предупреждение";
        QTest::newRow("code-page message keeps the title as it is") << "codePageMessage"
                                                                    << "Памылка"
                                                                    << "Памылка";
        QTest::newRow("date message keeps the title as it is") << "dateMessage"
                                                               << "Ошибка"
                                                               << "Ошибка";
    }

    void boxes() {
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, caption);

        const QString text = QStringLiteral("Файл Dravelon.dat не найден!");
        SystemBoxes boxes;
        const Seen seen = whileOpen([&] {
            if (entry == "WarningBox")
                WarningBox(title, text);
            else if (entry == "missingFileMessage")
                boxes.missingFileMessage(title, text);
            else if (entry == "codePageMessage")
                boxes.codePageMessage(title, text);
            else
                boxes.dateMessage(title, text);
        });
        QVERIFY(seen.found);
        QCOMPARE(seen.caption, caption);
        QCOMPARE(seen.text, text);
        QCOMPARE(seen.icon, QMessageBox::Warning);
        QCOMPARE(seen.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(seen.modality, Qt::ApplicationModal);
        QVERIFY(!seen.hasOwner);
        // The call came back because the box was closed, and nothing of it is left open.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void pauseWaits() {
        qunsetenv("TAVIMOR_BENCH_NO_PAUSE");
        SystemBoxes boxes;
        QElapsedTimer timer;
        timer.start();
        boxes.pause(60);
        QVERIFY(timer.elapsed() >= 60);
    }

    // Only the benchmarks set the variable; with it the start goes on at once.
    void pauseSkippedForBenchmarks() {
        qputenv("TAVIMOR_BENCH_NO_PAUSE", "1");
        SystemBoxes boxes;
        QElapsedTimer timer;
        timer.start();
        boxes.pause(5000);
        const qint64 waited = timer.elapsed();
        qunsetenv("TAVIMOR_BENCH_NO_PAUSE");
        QVERIFY2(waited < 2500, qPrintable(QString::number(waited)));
    }
};

QTEST_MAIN(SystemBoxesTest)
#include "SystemBoxes_test.moc"
