#pragma once

#include "platform/Registry.h"

#include <QHash>
#include <QList>
#include <QString>

/// The keys and values of one hive held in memory. Key paths and value names compare ignoring case
/// and keep the spelling they were first written with. A key exists when the hive holds it or one of
/// its subkeys; the root (the empty path) always exists. Look-ups go through indexes, so that even
/// a hive of the largest size read stays quick to build and to query.
class RegistryHive {
public:
    struct Value {
        QString name;
        RegValue data;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };

    /// The path with empty components dropped, as the hive compares and stores it.
    static QString normalizedPath(const QString& path);

    bool keyExists(const QString& path) const;
    const RegValue* value(const QString& path, const QString& name) const;

    /// Makes the key exist; false when it existed already (then nothing changes).
    bool createKey(const QString& path);
    void setValue(const QString& path, const QString& name, const RegValue& value);
    /// False when there was no such value.
    bool deleteValue(const QString& path, const QString& name);

    /// The keys that hold values or were created on their own, in the order they were added.
    const QList<Key>& keys() const { return m_keys; }

private:
    qsizetype keyIndex(const QString& normalized) const;
    qsizetype addKey(const QString& normalized);
    void indexValues(qsizetype key);

    QList<Key> m_keys;
    /// Folded path of each key in m_keys to its position.
    QHash<QString, qsizetype> m_keyIndex;
    /// Folded path of every key and every ancestor of one to its spelling.
    QHash<QString, QString> m_spelling;
    /// For each key in m_keys, folded value name to its position in the key's values.
    QList<QHash<QString, qsizetype>> m_valueIndex;
};
