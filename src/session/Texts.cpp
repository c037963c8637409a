#include "session/Texts.h"

QString WarningTitle() {
    return Pick("Предупреждение", "Папярэджанне");
}

QString FileNotFoundText(const QString& fileName) {
    return Pick("Файл %1 не найден!", "Файл %1 не знойдзены!").arg(fileName);
}
