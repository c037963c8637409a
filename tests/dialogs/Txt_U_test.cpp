/*
 * Drives the document viewer as a user would: a text file is written to a temporary folder, the
 * viewer is shown modally by file name, and an action run while it is open presses keys, clicks
 * links and reads what is on show. The windows and the session are shared by the tests, while the
 * session state, the clipboard and the files are reset around each run. ShowDocument returns only
 * once the window is closed, and closing empties the viewer, so the actions copy what they see
 * into local variables that are compared afterwards.
 */
#include "common/ViewLines.h"
#include "common/WhenModal.h"
#include "controls/WindowPlacement.h"
#include "dialogs/DocumentView.h"
#include "dialogs/Msg_U.h"
#include "dialogs/Txt_U.h"
#include "session/AppState.h"
#include "session/Session.h"
#include "text/Cp1251.h"
#include "text/Utf8.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <memory>

namespace {

// A bare name lands in the temporary folder, because initTestCase makes that the current one. A
// failed open marks the test as failed but returns only from this helper.
void WriteFile(const QString& name, const QByteArray& bytes) {
    QFile file(name);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The repeated phrase has 15 characters, so each line ends in 8 × 15 = 120 of them. That makes it
// wider than the viewer's window, which the check of the horizontal scroll range relies on.
QStringList NumberedLines(const QString& word, int count) {
    QStringList lines;
    for (int i = 0; i < count; ++i)
        lines << QStringLiteral("%1 %2 — %3")
                     .arg(word)
                     .arg(i)
                     .arg(QString(QStringLiteral("длинная строка ")).repeated(8));
    return lines;
}

/// The links of the shown document, as their visible texts.
QStringList ShownLinks(const TDocumentView& view) {
    QStringList links;
    for (QTextBlock block = view.document()->firstBlock(); block.isValid(); block = block.next()) {
        // A fragment is a run of characters with one format, so a link gives one entry as long as
        // its format is the same from end to end.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().text();
        }
    }
    return links;
}

/// The middle of the first character of `text` in the shown document, in viewport coordinates.
QPoint PointOf(const TDocumentView& view, const QString& text) {
    QTextCursor cursor(view.document());
    // The plain text has one character for each cursor position, with a line feed for each
    // paragraph break, so an index in it serves as a position. One is added to land inside a link
    // and not on its leading edge. Text that is not found gives -1 + 1 = 0, the start of the
    // document.
    cursor.setPosition(int(view.document()->toPlainText().indexOf(text)) + 1);
    return view.cursorRect(cursor).center();
}

} // namespace

// Holds the windows, the session and the folder for the whole run. Qt Test runs the slots in the
// order of their declaration, which matters because the viewer keeps its window size from one test
// to the next.
class TxtUTest final : public QObject {
    Q_OBJECT

public Q_SLOTS:
    /// Stands in for the browser and the mail program.
    void catchUrl(const QUrl& url) { m_opened << url; }

private Q_SLOTS:
    void initTestCase();
    // Together with cleanup this runs around each data row, not just once for each test function.
    void init();
    void cleanup();
    void cleanupTestCase();

    void captionPerLanguage_data();
    void captionPerLanguage();
    void unshownFileWarns_data();
    void unshownFileWarns();
    void documentAtTheLimitOpens();
    void scrollsByLinesOfItsFont();
    void undecodableFileShowsEmptyViewer_data();
    void undecodableFileShowsEmptyViewer();
    void textIsShownInLucidaConsole();
    void linksOpenAndViewerStays();
    void clipboardKeys();
    void documentsOpenAtTopAndReplaceEachOther();
    void windowSizePlaceAndLook();
    void ownDocuments_data();
    void ownDocuments();

private:
    /// Shows `name`, runs `act` on the open viewer and closes it with Esc unless `act` did.
    void ShowAndAct(const QByteArray& name, const std::function<void(TTxtFrm&)>& act);

    QTemporaryDir m_folder;
    QString m_previousFolder;
    // What catchUrl has received since the last init, in the order of the clicks.
    QList<QUrl> m_opened;
    std::unique_ptr<QWidget> m_mainWindow;
    // Both dialogs are built on this session, and the viewer also gets a plain pointer to the
    // message dialog. Members are destroyed in reverse order, so session, messages, viewer is the
    // order to keep.
    Session m_session;
    std::unique_ptr<TMsgFrm> m_messages;
    std::unique_ptr<TTxtFrm> m_viewer;
};

void TxtUTest::initTestCase() {
    // The same mapping main registers at start-up.
    QFont::insertSubstitution(QStringLiteral("Lucida Console"), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(m_folder.isValid());
    m_previousFolder = QDir::currentPath();
    // The tests pass bare file names to ShowDocument, so the current folder decides which files it
    // finds.
    QVERIFY(QDir::setCurrent(m_folder.path()));
    // The handler is looked up by its name at run time, so catchUrl must stay a slot that takes
    // one QUrl. Without it a click on a link would start real programs on the machine.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "catchUrl");
    // A stand-in for the main menu window, away from where the viewer would open on its own.
    m_mainWindow = std::make_unique<QWidget>();
    m_mainWindow->setGeometry(500, 300, 720, 480);
    // The viewer and the message dialog as main makes them.
    m_messages = std::make_unique<TMsgFrm>(m_session);
    m_viewer = std::make_unique<TTxtFrm>(m_session, m_messages.get());
    m_messages->SetOwner(m_mainWindow.get());
    m_viewer->SetOwner(m_mainWindow.get());
}

void TxtUTest::init() {
    // A fresh state undoes the language that an earlier test or data row chose.
    m_session.Settle() = AppState{};
    m_opened.clear();
    // A known text makes sure that a copy which never happens is not hidden by what an earlier
    // test left on the clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
}

void TxtUTest::cleanup() {
    // Only files are removed here; the folder that unshownFileWarns makes is taken away by its own
    // guard.
    for (const QString& name : QDir(m_folder.path()).entryList(QDir::Files))
        QFile::remove(name);
}

void TxtUTest::cleanupTestCase() {
    // The handlers refer to this object, so they are taken off while it still exists.
    for (const char* scheme : {"http", "https", "mailto"})
        QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    // The viewer goes first because it was given a pointer to the message dialog.
    m_viewer.reset();
    m_messages.reset();
    // Done before the temporary folder is destroyed, since Windows does not remove a folder that
    // is current.
    QDir::setCurrent(m_previousFolder);
}

void TxtUTest::ShowAndAct(const QByteArray& name, const std::function<void(TTxtFrm&)>& act) {
    // The action has to be in place before ShowDocument is called, as that call does not come back
    // while the window is open. A check that fails inside the action leaves only the action, and
    // the steps after it still run.
    const WhenModal whenOpen([&](QWidget& window) {
        auto* viewer = qobject_cast<TTxtFrm*>(&window);
        QVERIFY(viewer != nullptr);
        act(*viewer);
        // The key goes to whichever widget has the focus, as a user's would, so Esc must also work
        // from within the text control.
        if (viewer->isVisible())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    m_viewer->ShowDocument(name);
    // Without this, a viewer that never opened would leave the caller's variables at their
    // starting values.
    QVERIFY(whenOpen.acted());
    QVERIFY(!whenOpen.forcedClose());
}

void TxtUTest::captionPerLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Russian") << 0 << QByteArray("License.txt")
                             << QStringLiteral("Текстовый файл:  License.txt");
    QTest::newRow("Belarusian") << 1 << QByteArray("License_BY.txt")
                                << QStringLiteral("Тэкставы файл:  License_BY.txt");
    // The file on disk is License.txt, yet the caption must repeat the spelling that was passed
    // in.
    QTest::newRow("name as passed, found ignoring case")
        << 0 << QByteArray("LICENSE.TXT") << QStringLiteral("Текстовый файл:  LICENSE.TXT");
}

void TxtUTest::captionPerLanguage() {
    QFETCH(int, language);
    QFETCH(QByteArray, name);
    QFETCH(QString, caption);
    m_session.Settle().language = uint8_t(language);
    // "License.txt" and "LICENSE.TXT" both become "license.txt" in lower case and so write the
    // same file. "License_BY.txt" does not match and is written under its own name.
    WriteFile(name.toLower() == "license.txt" ? "License.txt" : QString::fromLatin1(name),
              QStringLiteral("Лицензия\r\nвторая строка\r\n").toUtf8());
    QString shownCaption;
    QString shownText;
    bool focused = false;
    ShowAndAct(name, [&](TTxtFrm& viewer) {
        shownCaption = viewer.windowTitle();
        shownText = viewer.RichView->document()->toPlainText();
        focused = viewer.RichView->hasFocus();
    });
    QCOMPARE(shownCaption, caption);
    // CR LF is shown as a single line feed, and the final break leaves an empty last line, hence
    // the line feed at the end.
    QCOMPARE(shownText, QStringLiteral("Лицензия\nвторая строка\n"));
    QVERIFY(focused);
    // Closed, the viewer holds nothing.
    QVERIFY(m_viewer->RichView->Document().Items().empty());
    QVERIFY(m_viewer->RichView->document()->isEmpty());
    // Override cursors are stacked, so one that was set and not restored would still be found
    // here.
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void TxtUTest::unshownFileWarns_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("folderOfThatName");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    // Size -1: no file.
    QTest::newRow("Belarusian") << 1 << QByteArray("Readme_BY.txt") << false << qint64(-1)
                                << QStringLiteral("Папярэджанне")
                                << QStringLiteral("Файл Readme_BY.txt не знойдзены!");
    QTest::newRow("Russian") << 0 << QByteArray("Readme.txt") << false << qint64(-1)
                             << QStringLiteral("Предупреждение")
                             << QStringLiteral("Файл Readme.txt не найден!");
    QTest::newRow("a folder does not count")
        << 0 << QByteArray("Links.txt") << true << qint64(-1) << QStringLiteral("Предупреждение")
        << QStringLiteral("Файл Links.txt не найден!");
    // Larger than any document of the maker's by far: refused at once, with the reason.
    QTest::newRow("a byte over the limit")
        << 0 << QByteArray("Readme.txt") << false << TTxtFrm::MaxDocumentBytes + 1
        << QStringLiteral("Предупреждение")
        << QStringLiteral("Файл Readme.txt слишком большой для просмотра (больше 1 МБ). Откройте его в "
                          "текстовом редакторе.");
    QTest::newRow("50 MB, Belarusian")
        << 1 << QByteArray("Links_BY.txt") << false << qint64(50) * 1024 * 1024
        << QStringLiteral("Папярэджанне")
        << QStringLiteral("Файл Links_BY.txt занадта вялікі для прагляду (больш за 1 МБ). Адкрыйце яго ў "
                          "тэкставым рэдактары.");
}

void TxtUTest::unshownFileWarns() {
    QFETCH(int, language);
    QFETCH(QByteArray, name);
    QFETCH(bool, folderOfThatName);
    QFETCH(qint64, size);
    QFETCH(QString, title);
    QFETCH(QString, text);
    m_session.Settle().language = uint8_t(language);
    // Rows with size -1 skip this, so the name is either absent or taken by a folder.
    if (size >= 0) {
        QFile file(QString::fromLatin1(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Sparse: the size counts, not what is in it.
        QVERIFY(file.resize(size));
    }
    if (folderOfThatName)
        QVERIFY(QDir().mkdir(QString::fromLatin1(name)));
    // A failed check returns early, so the folder is removed by a guard and not by a last
    // statement. In rows without a folder the call finds nothing to remove.
    const auto removeFolder = qScopeGuard([&] { QDir().rmdir(QString::fromLatin1(name)); });

    QString shownTitle;
    QString shownText;
    // The modal window must be the message dialog here, not the viewer.
    const WhenModal whenOpen([&](QWidget& window) {
        QVERIFY(qobject_cast<TMsgFrm*>(&window) != nullptr);
        shownTitle = window.windowTitle();
        // The label is looked up by its object name, so the dialog has to keep a label called
        // TntLabel.
        shownText = window.findChild<QLabel*>(QStringLiteral("TntLabel"))->text();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    m_viewer->ShowDocument(name);
    QVERIFY(whenOpen.acted());
    QCOMPARE(shownTitle, title);
    QCOMPARE(shownText, text);
    // The warning takes the place of the viewer; no empty viewer follows it.
    QVERIFY(!m_viewer->isVisible());
}

// The counterpart of the row one byte over the limit: a file of exactly MaxDocumentBytes must
// still open, and be shown to its last character.
void TxtUTest::documentAtTheLimitOpens() {
    QByteArray bytes;
    const QByteArray line = QByteArrayLiteral("Правила дорожного движения, http://www.velquor.by\r\n");
    // Whole lines are added while at least 10 bytes would remain after the next one. A line is 75
    // bytes in UTF-8, so 10 to 84 bytes are left for the filler.
    while (bytes.size() + line.size() + 10 <= TTxtFrm::MaxDocumentBytes)
        bytes += line;
    // The filler is one byte per character, so the size comes out exact without cutting a two-byte
    // Cyrillic letter, which would make the whole text undecodable.
    bytes += QByteArray(TTxtFrm::MaxDocumentBytes - bytes.size(), 'x');
    QCOMPARE(bytes.size(), TTxtFrm::MaxDocumentBytes);
    WriteFile("Readme.txt", bytes);
    QString firstLine;
    QString lastLine;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        // A long document may still be formatting after the window has opened. The wait keeps the
        // event loop running, and only then is the last block certain to be the end of the text.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer.RichView->IsFormatting(), 20000);
        firstLine = viewer.RichView->document()->firstBlock().text();
        lastLine = viewer.RichView->document()->lastBlock().text();
    });
    QCOMPARE(firstLine, QStringLiteral("Правила дорожного движения, http://www.velquor.by"));
    QVERIFY(lastLine.endsWith(QStringLiteral("xxx")));
}

void TxtUTest::scrollsByLinesOfItsFont() {
    QByteArray bytes;
    // Two hundred lines are far more than fit in the window, so the scroll bar does not reach its
    // end within the 31 lines scrolled below.
    for (int i = 0; i < 200; ++i)
        bytes += "Line " + QByteArray::number(i) + "\r\n";
    WriteFile("Readme.txt", bytes);
    QList<int> shownTops;
    QList<qreal> lineTops;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        QScrollBar* bar = viewer.RichView->verticalScrollBar();
        for (int notch = 0; notch < 10; ++notch)
            TurnWheel(*viewer.RichView, -120);
        shownTops << bar->value();
        QTest::keyClick(viewer.RichView, Qt::Key_Down);
        shownTops << bar->value();
        // Measured while the viewer is open, because closing it clears the document.
        lineTops = LineTops(*viewer.RichView);
    });
    // Guards the reads of entries 30 and 31 below.
    QVERIFY(lineTops.size() > 31);
    // Ten notches are thirty whole lines: the top line is never cut.
    QCOMPARE(shownTops, (QList<int>{qRound(lineTops[30]), qRound(lineTops[31])}));
}

void TxtUTest::undecodableFileShowsEmptyViewer_data() {
    QTest::addColumn<QByteArray>("bytes");
    // In code page 1251 the first two letters are the bytes 0xCF and 0xF0. In UTF-8 the byte 0xCF
    // needs a following byte from 0x80 to 0xBF, so decoding fails at the very first letter.
    QTest::newRow("Cyrillic saved in code page 1251")
        << WideToCp1251(QStringLiteral("Правила дорожного движения"));
    // The first two pairs are complete letters, but the last 0xD0 lacks its second byte. Text is
    // taken whole or not at all, so the two complete letters are not shown either.
    QTest::newRow("ends in the middle of a two-byte sequence") << QByteArray("\xD0\x9F\xD0\x94\xD0");
}

void TxtUTest::undecodableFileShowsEmptyViewer() {
    QFETCH(QByteArray, bytes);
    WriteFile("Links.txt", bytes);
    bool opened = false;
    // Starts as something other than empty, so the comparison passes only if the action has really
    // read an empty text.
    QString shownText = QStringLiteral("unset");
    ShowAndAct("Links.txt", [&](TTxtFrm& viewer) {
        opened = true;
        shownText = viewer.RichView->document()->toPlainText();
    });
    QVERIFY(opened);
    QCOMPARE(shownText, QString());
}

void TxtUTest::textIsShownInLucidaConsole() {
    WriteFile("Readme.txt", QStringLiteral("Правілы дарожнага руху").toUtf8());
    QString family;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        QTextCursor cursor(viewer.RichView->document());
        // A cursor reports the format of the character before it, so position 1 gives that of the
        // first letter.
        cursor.setPosition(1);
        // QFontInfo names the font really used, after the substitution made in initTestCase,
        // whereas the format itself would still say Lucida Console. The expected name therefore
        // holds on a machine that has DejaVu Sans Mono and no Lucida Console.
        family = QFontInfo(cursor.charFormat().font()).family();
    });
    QCOMPARE(family, QStringLiteral("DejaVu Sans Mono"));
}

void TxtUTest::linksOpenAndViewerStays() {
    WriteFile("Links.txt",
              QStringLiteral("Почта: info@velquor.by\nСайт: www.velquor.by, vk: https://vk.com/velquor.pdd")
                  .toUtf8());
    QStringList links;
    bool stayedOpen = false;
    ShowAndAct("Links.txt", [&](TTxtFrm& viewer) {
        TDocumentView& view = *viewer.RichView;
        links = ShownLinks(view);
        // The last text begins in the middle of its link, after the scheme, so a click need not
        // hit the start of a link to open it.
        for (const QString& at : {QStringLiteral("info@"), QStringLiteral("www."), QStringLiteral("vk.com")})
            QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, PointOf(view, at));
        stayedOpen = viewer.isVisible();
    });
    QCOMPARE(links, (QStringList{"info@velquor.by", "www.velquor.by", "https://vk.com/velquor.pdd"}));
    QCOMPARE(m_opened, (QList<QUrl>{QUrl("mailto:info@velquor.by"), QUrl("http://www.velquor.by"),
                                    QUrl("https://vk.com/velquor.pdd")}));
    QVERIFY(stayedOpen);
}

void TxtUTest::clipboardKeys() {
    WriteFile("Readme.txt", QStringLiteral("Знак → и ў\nwww.velquor.by").toUtf8());
    QStringList clipboardTexts;
    QList<int> changes;
    // Both flags start at the opposite of what is expected, so an action that did not run cannot
    // pass.
    bool selectedAfterInsert = false;
    bool selectedAfterC = true;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // Counts the writes to the clipboard, which the text alone would not reveal when one write
        // replaces another.
        QSignalSpy changed(clipboard, &QClipboard::dataChanged);
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(focus, Qt::Key_Insert, Qt::ControlModifier);
        clipboardTexts << clipboard->text();
        changes << int(changed.count());
        selectedAfterInsert = viewer.RichView->HasSelection();
        // The count starts again, so the second number belongs to Ctrl+C alone.
        changed.clear();
        QTest::keyClick(focus, Qt::Key_C, Qt::ControlModifier);
        clipboardTexts << clipboard->text();
        changes << int(changed.count());
        selectedAfterC = viewer.RichView->HasSelection();
    });
    // Ctrl+Insert: the copy event's handler puts the 8-bit text there, then the control its own.
    QCOMPARE(clipboardTexts, (QStringList{"Знак ? и ў\nwww.velquor.by", "Знак → и ў\nwww.velquor.by"}));
    // Ctrl+Insert writes to the clipboard twice and leaves the selection, while Ctrl+C writes once
    // and drops it. The texts differ because code page 1251 has ў but no arrow, which turns into a
    // question mark.
    QCOMPARE(changes, (QList<int>{2, 1}));
    QVERIFY(selectedAfterInsert);
    QVERIFY(!selectedAfterC);
}

void TxtUTest::documentsOpenAtTopAndReplaceEachOther() {
    // The two documents differ in their first word, their number of lines and their line breaks,
    // so anything left over from the first would show in the second.
    WriteFile("License.txt", NumberedLines(QStringLiteral("первый"), 300).join("\r\n").toUtf8());
    WriteFile("Readme.txt", NumberedLines(QStringLiteral("второй"), 200).join("\n").toUtf8());
    // A viewer that was never shown: the text control keeps its cursor in sight when first shown.
    m_viewer = std::make_unique<TTxtFrm>(m_session, m_messages.get());
    // A new viewer has no owner until it is given one. It also stays as the shared viewer for the
    // tests that follow.
    m_viewer->SetOwner(m_mainWindow.get());
    int firstTop = -1;
    int firstBottom = 0;
    ShowAndAct("License.txt", [&](TTxtFrm& viewer) {
        QScrollBar* down = viewer.RichView->verticalScrollBar();
        firstTop = down->value();
        // Both scroll bars are left at their far ends, so that the second document must bring them
        // back to the start by itself.
        down->setValue(down->maximum());
        viewer.RichView->horizontalScrollBar()->setValue(viewer.RichView->horizontalScrollBar()->maximum());
        firstBottom = down->value();
    });
    QCOMPARE(firstTop, 0);
    QVERIFY(firstBottom > 0);

    QString shownText;
    // Begins at a place no scroll bar can report, so zeros can only come from the viewer.
    QPoint scroll(-1, -1);
    int horizontalRange = 0;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        shownText = viewer.RichView->document()->toPlainText();
        scroll = QPoint(viewer.RichView->horizontalScrollBar()->value(),
                        viewer.RichView->verticalScrollBar()->value());
        horizontalRange = viewer.RichView->horizontalScrollBar()->maximum();
    });
    QCOMPARE(shownText, NumberedLines(QStringLiteral("второй"), 200).join("\n"));
    QCOMPARE(scroll, QPoint(0, 0));
    // The lines are wider than the window and are not wrapped.
    QVERIFY(horizontalRange > 0);
}

// The first size checked is the one the viewer starts with, so no test declared before this one
// may resize the shared viewer.
void TxtUTest::windowSizePlaceAndLook() {
    WriteFile("Readme.txt", QByteArray("text"));
    QSize firstSize;
    QSize firstFrame;
    QPoint firstPlace;
    bool modal = false;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        firstSize = viewer.size();
        firstFrame = viewer.frameGeometry().size();
        firstPlace = viewer.pos();
        modal = viewer.isModal() && QApplication::activeModalWidget() == &viewer;
        // If one of these checks fails, the action ends here and the resize below is skipped,
        // though ShowAndAct still closes the window.
        QCOMPARE(viewer.minimumSize(), QSize(320, 240));
        QVERIFY(!viewer.windowIcon().isNull());
        const Qt::WindowFlags flags = viewer.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
        // The user makes it smaller.
        viewer.resize(500, 300);
    });
    QCOMPARE(firstSize, QSize(764, 518));
    // Centred by the frame, which a window's place is the place of.
    QCOMPARE(firstPlace, CentredIn(m_mainWindow->frameGeometry(), firstFrame));
    QVERIFY(modal);

    // The next document opens at the size the user gave the window, centred anew over the moved menu.
    m_mainWindow->move(420, 260);
    QSize secondSize;
    QSize secondFrame;
    QPoint secondPlace;
    ShowAndAct("Readme.txt", [&](TTxtFrm& viewer) {
        secondSize = viewer.size();
        secondFrame = viewer.frameGeometry().size();
        secondPlace = viewer.pos();
    });
    QCOMPARE(secondSize, QSize(500, 300));
    // Where the platform draws no borders the frame equals the window itself, so equal sizes are
    // accepted.
    QVERIFY(secondFrame.width() >= secondSize.width() && secondFrame.height() >= secondSize.height());
    QCOMPARE(secondPlace, CentredIn(m_mainWindow->frameGeometry(), secondFrame));
}

void TxtUTest::ownDocuments_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("links");
    const QStringList maker{"http://www.velquor.by", "info@velquor.by"};
    const QStringList all{"https://pravo.by/document/?guid=3871&p0=P30500551",
                          "https://pravo.by",
                          "https://mvd.gov.by",
                          "https://etalonline.by",
                          "http://www.velquor.by",
                          "http://www.velquor.by/pdd/last-changes/",
                          "http://www.velquor.by/pdd/resp/",
                          "https://vk.com/velquor.pdd",
                          "https://ok.ru/velquor.pdd",
                          "info@velquor.by",
                          "www.velquor.by"};
    for (const char* suffix : {"", "_BY"}) {
        for (const char* stem : {"License", "Readme", "Links"}) {
            // Two suffixes and three stems make six rows, such as Links_BY.txt. The long list of
            // links is expected only for the two Links files; the other four have just the two
            // links of the short one.
            const QString name = QString::fromLatin1(stem) + suffix + ".txt";
            QTest::newRow(qPrintable(name)) << name << (QString::fromLatin1(stem) == "Links" ? all : maker);
        }
    }
}

void TxtUTest::ownDocuments() {
    QFETCH(QString, name);
    QFETCH(QStringList, links);
    // The macro must be a string literal, because it is joined to "/" at compile time.
    QFile source(QStringLiteral(TAVIMOR_DOCUMENTS_DIR "/") + name);
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    const std::optional<QString> text = Utf8ToWide(bytes);
    QVERIFY2(text.has_value() && text->size() > 500, "a document must be UTF-8 text of some length");
    // Every text the launcher shows is in code page 1251 too: the 8-bit copy loses nothing of it.
    QCOMPARE(Cp1251ToWide(WideToCp1251(*text)), *text);
    // The viewer is shown a copy in the temporary folder, where it can find it by its bare name,
    // and cleanup removes only that copy.
    WriteFile(name, bytes);

    QStringList shownLinks;
    QString shownText;
    ShowAndAct(name.toLatin1(), [&](TTxtFrm& viewer) {
        shownLinks = ShownLinks(*viewer.RichView);
        shownText = viewer.RichView->document()->toPlainText();
    });
    // The shown text uses LF for each break and is compared with the file as it stands, so the
    // documents must be stored with LF line ends; CR LF would fail here.
    QCOMPARE(shownText, *text);
    // Sets are compared because a document may repeat a link. Order and number do not count, but a
    // missing link and an unexpected one both fail.
    QSet<QString> distinct(shownLinks.cbegin(), shownLinks.cend());
    QCOMPARE(distinct, QSet<QString>(links.cbegin(), links.cend()));
}

// Unlike the tests of the bare document, these need a full application with windows, focus and a
// clipboard.
QTEST_MAIN(TxtUTest)
#include "Txt_U_test.moc"
