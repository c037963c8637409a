#include "platform/RegistryHive.h"

#include <QStringList>

namespace {

QString folded(const QString& text) {
    return text.toCaseFolded();
}

} // namespace

QString RegistryHive::normalizedPath(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts).join(u'\\');
}

bool RegistryHive::keyExists(const QString& path) const {
    const QString normalized = normalizedPath(path);
    return normalized.isEmpty() || m_spelling.contains(folded(normalized));
}

const RegValue* RegistryHive::value(const QString& path, const QString& name) const {
    const qsizetype key = keyIndex(normalizedPath(path));
    if (key < 0)
        return nullptr;
    const auto found = m_valueIndex.at(key).constFind(folded(name));
    return found == m_valueIndex.at(key).constEnd() ? nullptr : &m_keys.at(key).values.at(*found).data;
}

bool RegistryHive::createKey(const QString& path) {
    if (keyExists(path))
        return false;
    addKey(normalizedPath(path));
    return true;
}

void RegistryHive::setValue(const QString& path, const QString& name, const RegValue& value) {
    const QString normalized = normalizedPath(path);
    qsizetype key = keyIndex(normalized);
    if (key < 0)
        key = addKey(normalized);
    const QString foldedName = folded(name);
    const auto found = m_valueIndex.at(key).constFind(foldedName);
    if (found != m_valueIndex.at(key).constEnd()) {
        m_keys[key].values[*found].data = value;
        return;
    }
    m_valueIndex[key].insert(foldedName, m_keys.at(key).values.size());
    m_keys[key].values.append(Value{name, value});
}

bool RegistryHive::deleteValue(const QString& path, const QString& name) {
    const qsizetype key = keyIndex(normalizedPath(path));
    if (key < 0)
        return false;
    const auto found = m_valueIndex.at(key).constFind(folded(name));
    if (found == m_valueIndex.at(key).constEnd())
        return false;
    m_keys[key].values.removeAt(*found);
    indexValues(key);
    return true;
}

qsizetype RegistryHive::keyIndex(const QString& normalized) const {
    return m_keyIndex.value(folded(normalized), -1);
}

qsizetype RegistryHive::addKey(const QString& normalized) {
    // A key below existing ones keeps the spelling those already use for the shared components, so
    // that one key never appears in the file under two spellings.
    QString spelled;
    QString foldedPrefix;
    const QStringList parts = normalized.split(u'\\', Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!foldedPrefix.isEmpty())
            foldedPrefix += u'\\';
        foldedPrefix += folded(part);
        auto known = m_spelling.constFind(foldedPrefix);
        if (known == m_spelling.constEnd()) {
            spelled = spelled.isEmpty() ? part : spelled + u'\\' + part;
            m_spelling.insert(foldedPrefix, spelled);
        } else {
            spelled = *known;
        }
    }
    m_keys.append(Key{spelled, {}});
    m_valueIndex.append(QHash<QString, qsizetype>());
    m_keyIndex.insert(foldedPrefix, m_keys.size() - 1);
    return m_keys.size() - 1;
}

void RegistryHive::indexValues(qsizetype key) {
    QHash<QString, qsizetype>& index = m_valueIndex[key];
    index.clear();
    const QList<Value>& values = m_keys.at(key).values;
    for (qsizetype i = 0; i < values.size(); ++i)
        index.insert(folded(values.at(i).name), i);
}
