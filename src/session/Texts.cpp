#include "session/Texts.h"

QString WarningTitle(uint8_t language) {
    return Pick(language, "Предупреждение", "Папярэджанне");
}

QString FileNotFoundText(uint8_t language, const QString& fileName) {
    return Pick(language, "Файл %1 не найден!", "Файл %1 не знойдзены!").arg(fileName);
}
