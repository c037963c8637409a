/*
 * Builds the warning texts by picking the Russian or Belarusian template for the language and then
 * filling in its placeholders.
 */
#include "session/Texts.h"

QString WarningTitle(uint8_t language) {
    return Pick(language, "Предупреждение", "Папярэджанне");
}

QString FileNotFoundText(uint8_t language, const QString& fileName) {
    return Pick(language, "Файл %1 не найден!", "Файл %1 не знойдзены!").arg(fileName);
}

QString FileTooLargeText(uint8_t language, const QString& fileName, int megabytes) {
    // Each arg call fills the lowest placeholder left, so the name must come before the megabytes
    // to land in %1.
    return Pick(language,
                "Файл %1 слишком большой для просмотра (больше %2 МБ). Откройте его в текстовом редакторе.",
                "Файл %1 занадта вялікі для прагляду (больш за %2 МБ). Адкрыйце яго ў тэкставым рэдактары.")
        .arg(fileName)
        .arg(megabytes);
}
