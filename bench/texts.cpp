// Text from outside in the two text windows: the update notice dialog filled with a 1 MB notice (one
// unbroken line, 140 000 e-mail addresses, 100 000 short lines) and the document viewer opening documents
// of 1, 10 and 50 MB. For each: the time from the call to the first paint that shows the text (or the
// message that refuses it), the longest time the user-interface thread went without running its event
// loop, and how much larger the process is once the window has closed. The goals: shown within 1 s, no
// block longer than 100 ms, back within 20 MiB of before.
#include "dialogs/DocumentView.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"
#include "session/Session.h"
#include "update/UpdMsg_U.h"

#include "BenchResult.h"
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

double ResidentMiB() {
    QFile status(QStringLiteral("/proc/self/statm"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = status.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / kMegabyte : 0;
}

/// The longest time between two turns of the event loop, watched by a timer that asks to run at every
/// turn.
class TBlockWatch : public QObject {
public:
    TBlockWatch() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longest = std::max(m_longest, now - m_last);
            m_last = now;
        });
    }
    void Start() {
        m_longest = 0;
        m_clock.start();
        m_last = 0;
        m_timer.start();
    }
    double LongestMs() const { return m_longest / 1e6; }
    void Stop() { m_timer.stop(); }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
};

/// Runs the event loop until `done` holds or `seconds` pass.
bool Await(const std::function<bool()>& done, int seconds) {
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > seconds * 1000)
            return false;
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

/// Lets the event loop run for `ms` so that deferred work (deletions, layout steps) has its turn.
void Settle(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// Notes the first paint of `watched` and closes `window` once the whole text is in it.
class TShownWatch : public QObject {
public:
    TShownWatch(QElapsedTimer& clock, QWidget* window)
        : m_clock(clock)
        , m_window(window) {}
    qint64 shownNs = -1;
    qint64 completeNs = -1;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && shownNs < 0) {
            shownNs = m_clock.nsecsElapsed();
            CloseWhenComplete();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void CloseWhenComplete() {
        QTimer::singleShot(1, m_window, [this] {
            const auto* view = m_window->findChild<TDocumentView*>();
            if (view && view->isVisible() && view->IsFormatting()) {
                CloseWhenComplete();
                return;
            }
            completeNs = m_clock.nsecsElapsed();
            m_window->close();
        });
    }

    QElapsedTimer& m_clock;
    QWidget* m_window;
};

struct TMeasure {
    double shownMs = -1;
    double completeMs = -1;
    double longestMs = 0;
    double memoryMiB = 0;
};

/// The same measure for a text as the windows usually show it (a notice of two lines), taken in the same
/// run: what the large texts are set against.
TMeasure g_usual;

void Report(const char* what, const TMeasure& measure) {
    std::printf("%-36s shown %7.1f ms (%5.1f x the usual notice's), all in %7.1f ms; longest block %7.1f ms "
                "(%5.1f x); memory after closing %+6.1f MiB\n",
                what, measure.shownMs, measure.shownMs / std::max(g_usual.shownMs, 0.1), measure.completeMs,
                measure.longestMs, measure.longestMs / std::max(g_usual.longestMs, 0.1), measure.memoryMiB);
    char name[160];
    std::snprintf(name, sizeof name, "%s: time to shown", what);
    PrintResult(name, Figure(measure.shownMs, 0, " ms"), "<= 1000 ms",
                measure.shownMs >= 0 && measure.shownMs <= 1000);
    std::snprintf(name, sizeof name, "%s: longest block of the interface", what);
    PrintResult(name, Figure(measure.longestMs, 0, " ms"), "<= 100 ms", measure.longestMs <= 100);
    std::snprintf(name, sizeof name, "%s: memory after closing", what);
    PrintResult(name, Figure(measure.memoryMiB, 1, " MiB"), "<= +20 MiB", measure.memoryMiB <= 20);
}

/// Shows what `open` opens from a turn of the event loop, as a click would, and measures it; `shownIn`
/// names the widgets whose first paint counts as shown.
TMeasure Measure(const std::function<void()>& open, const std::function<QList<QWidget*>()>& shownIn) {
    Settle(200);
    const double before = ResidentMiB();
    TBlockWatch watch;
    QElapsedTimer clock;
    bool opened = false;
    std::vector<std::unique_ptr<TShownWatch>> shown;
    QTimer::singleShot(0, [&] {
        clock.start();
        watch.Start();
        // The widgets may be built by the call itself: their paints are watched from the first turn of the
        // loop inside it.
        QTimer::singleShot(0, [&] {
            for (QWidget* widget : shownIn()) {
                shown.push_back(std::make_unique<TShownWatch>(clock, widget->window()));
                widget->installEventFilter(shown.back().get());
            }
        });
        open();
        opened = true;
    });
    TMeasure measure;
    if (!Await([&] { return opened; }, 600)) {
        std::printf("never closed\n");
        return measure;
    }
    Settle(300);
    watch.Stop();
    measure.longestMs = watch.LongestMs();
    for (const auto& one : shown) {
        if (one->shownNs >= 0 && (measure.shownMs < 0 || one->shownNs / 1e6 < measure.shownMs)) {
            measure.shownMs = one->shownNs / 1e6;
            measure.completeMs = one->completeNs / 1e6;
        }
    }
    measure.memoryMiB = ResidentMiB() - before;
    return measure;
}

QStringList OneLine(qsizetype size) {
    QString line;
    line.reserve(size);
    while (line.size() < size)
        line += QStringLiteral("abcdefghijklmnopqrstuvwxyz0123456789");
    line.truncate(size);
    return {line};
}

QStringList Addresses(qsizetype size) {
    QStringList lines;
    QString line;
    qsizetype total = 0;
    for (int i = 0; total < size; ++i) {
        const QString address = QStringLiteral("a%1@b.by ").arg(i % 10);
        line += address;
        total += address.size();
        if (line.size() > 70) {
            lines << line;
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QStringList ShortLines(int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("line %1").arg(i % 1000, 3, 10, QLatin1Char('0'));
    return lines;
}

/// A document as the maker writes them, repeated to `size` bytes: lines of some 70 characters with an
/// address now and then.
QByteArray Document(qsizetype size) {
    const QByteArray block =
        QStringLiteral("Правила дорожного движения: водитель обязан уступить дорогу пешеходам.\r\n"
                       "Подробнее на сайте http://www.velquor.by или по адресу info@velquor.by.\r\n"
                       "Знак 2.4 \"Уступите дорогу\" (пункт 93.1) установлен перед перекрестком.\r\n")
            .toUtf8();
    QByteArray bytes;
    bytes.reserve(size + block.size());
    while (bytes.size() < size)
        bytes += block;
    bytes.truncate(size);
    return bytes;
}

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    Session session;
    TMsgFrm messages(session);
    TTxtFrm viewer(session, &messages);
    TUpdMsgFrm notice;

    const auto noticeShown = [&] { return QList<QWidget*>{notice.RichView->viewport()}; };
    const auto viewerShown = [&] {
        QList<QWidget*> widgets{&messages};
        if (viewer.RichView)
            widgets << viewer.RichView->viewport();
        return widgets;
    };
    // The windows' first use builds them; that is measured by the menu's own benchmarks, not here.
    notice.FillNotice({QStringLiteral("warm-up")});

    struct NoticeCase {
        const char* what;
        QStringList paragraphs;
    };
    const NoticeCase notices[] = {
        {"notice: one unbroken 1 MB line", OneLine(kMegabyte - 64)},
        {"notice: 1 MB of e-mail addresses", Addresses(kMegabyte - 64)},
        {"notice: 100 000 short lines", ShortLines(100000)},
    };
    g_usual = Measure(
        [&] {
            notice.ShowNotice(QStringList{QStringLiteral("Вышла новая версия программы Dravelon."),
                                          QStringLiteral("Подробнее: http://www.velquor.by")});
        },
        noticeShown);
    std::printf("%-36s shown %7.1f ms, all in %7.1f ms; longest block %7.1f ms\n",
                "usual text: a notice of two lines", g_usual.shownMs, g_usual.completeMs, g_usual.longestMs);
    // A word on the command line runs only the cases whose names hold it.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    const auto wanted = [&only](const char* what) {
        return only.isEmpty() || QString::fromLatin1(what).contains(only);
    };
    for (const NoticeCase& one : notices)
        if (wanted(one.what))
            Report(one.what, Measure([&] { notice.ShowNotice(one.paragraphs); }, noticeShown));

    QTemporaryDir folder;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.path());
    const struct {
        const char* what;
        const char* name;
        qsizetype size;
    } documents[] = {
        {"viewer: 1 MB document", "One.txt", kMegabyte},
        {"viewer: 10 MB document", "Ten.txt", 10 * kMegabyte},
        {"viewer: 50 MB document", "Fifty.txt", 50 * kMegabyte},
    };
    for (const auto& one : documents) {
        if (!wanted(one.what))
            continue;
        QFile file(QString::fromLatin1(one.name));
        if (!file.open(QIODevice::WriteOnly) || file.write(Document(one.size)) != one.size)
            return 1;
        file.close();
        Report(one.what, Measure([&] { viewer.ShowDocument(one.name); }, viewerShown));
    }
    QDir::setCurrent(previous);
    return 0;
}
