#include "startup/WarningBox.h"

#include <QMessageBox>

void SystemBox(const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Ok);
    box.setDefaultButton(QMessageBox::Ok);
    // Without an owner only application-wide modality keeps the box in front of whatever exists.
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void WarningBox(const QString& title, const QString& text) {
    SystemBox(QLatin1Char(' ') + title, text);
}
