/*
 * Setters change the value in memory first and then store it through Settings; loaders overwrite
 * the value in memory with the stored one.
 */
#include "session/Session.h"

#include "session/Settings.h"

void Session::SetLanguage(uint8_t language) {
    m_values.language = language;
    Settings::setLanguage(language);
}

void Session::SetCategory(uint8_t category) {
    m_values.category = category;
    Settings::setCategory(category);
}

void Session::LoadLanguage() {
    m_values.language = Settings::language();
}

void Session::LoadCategory() {
    m_values.category = Settings::category();
}
