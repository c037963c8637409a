/*
 * Builds a small window that shows the command line and working folder handed to its constructor.
 * The constructor stacks captions and values in one column, and the object name given to each
 * label picks its rule in the shared style sheet. commandLine joins the argument list into the one
 * line of text shown.
 */
#include "StandInWindow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The product's palette: navy ground, steel panels, amber accents.
const char* const StyleSheet = R"(
QWidget#StandIn { background: #14213D; }
QLabel { color: #F3F5F8; font-size: 10pt; }
QLabel#Heading { color: #F2B632; font-size: 18pt; font-weight: bold; }
QLabel#Caption { color: #B3CBE0; font-size: 9pt; }
QLabel#Value {
    background: #1B2D4F; border: 1px solid #2E4A6F; border-radius: 4px; padding: 6px 8px;
    font-family: "DejaVu Sans Mono"; font-size: 9pt;
}
QPushButton {
    background: #F2B632; color: #14213D; border: none; border-radius: 4px;
    padding: 6px 22px; font-weight: bold;
}
QPushButton:hover { background: #FFD166; }
QPushButton:pressed { background: #49688F; color: #F3F5F8; }
)";

// The label starts without a parent; adding it to the window's layout makes the window its owner.
// A name with its own # rule in StyleSheet, such as "Heading", adds to the plain QLabel rule;
// "Text" has none.
QLabel* Label(const QString& text, const char* objectName) {
    auto* label = new QLabel(text);
    label->setObjectName(QLatin1String(objectName));
    label->setWordWrap(true);
    return label;
}

QLabel* Value(const QString& text) {
    QLabel* label = Label(text, "Value");
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Without this QLabel guesses the format, and an argument that looks like HTML would be
    // rendered instead of shown as passed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

StandInWindow::StandInWindow(const QStringList& arguments, const QString& workingFolder) {
    // Must match the QWidget#StandIn selector, or the window loses its navy ground.
    setObjectName(QStringLiteral("StandIn"));
    setWindowTitle(QStringLiteral("Dravelon"));
    setStyleSheet(QLatin1String(StyleSheet));
    setMinimumWidth(520);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 20);
    layout->setSpacing(8);
    layout->addWidget(Label(QStringLiteral("Dravelon"), "Heading"));
    layout->addWidget(Label(QStringLiteral("Эта программа заменяет обучающую программу Dravelon. Сервисное "
                                           "меню запустило её так:"),
                            "Text"));
    layout->addSpacing(6);
    layout->addWidget(Label(QStringLiteral("Командная строка"), "Caption"));
    layout->addWidget(
        Value(arguments.isEmpty() ? QStringLiteral("(без параметров)") : commandLine(arguments)));
    layout->addWidget(Label(QStringLiteral("Рабочая папка"), "Caption"));
    layout->addWidget(Value(workingFolder));
    layout->addSpacing(10);

    auto* close = new QPushButton(QStringLiteral("Закрыть"));
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(close);
    layout->addLayout(buttons);
}

QString StandInWindow::commandLine(const QStringList& arguments) {
    QStringList quoted;
    for (const QString& argument : arguments) {
        // An empty argument is quoted too, or it would vanish between the blanks: the three
        // arguments a, an empty one and b c become a "" "b c".
        const bool needsQuotes = argument.isEmpty() || argument.contains(QLatin1Char(' '));
        quoted.append(needsQuotes ? QLatin1Char('"') + argument + QLatin1Char('"') : argument);
    }
    return quoted.join(QLatin1Char(' '));
}
