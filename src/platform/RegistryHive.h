#pragma once

#include "platform/RegistryTypes.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

/// The keys and values of one hive held in memory. Key paths and value names compare ignoring case
/// and keep the spelling they were first written with. A key exists when the hive holds it or one of
/// its subkeys; the root (the empty path) always exists. The keys form a tree with one node per path
/// component, so building a hive and looking keys up cost time and memory in proportion to the text
/// of the paths, however deep they go.
class RegistryHive {
public:
    /// Windows refuses keys more than 512 levels below a root key; a hive holding one is not a hive
    /// that Windows wrote.
    static constexpr qsizetype kMaxDepth = 512;

    struct Value {
        QString name;
        RegValue data;
    };
    struct Key {
        QString path;
        QList<Value> values;
    };
    /// A key made to exist by `touchKey`, for adding values without looking its path up again.
    using KeyRef = qsizetype;

    /// The path with empty components dropped, as the hive compares and stores it.
    static QString normalizedPath(const QString& path);
    /// The components of the path, empty ones dropped.
    static QStringList pathParts(const QString& path);

    bool keyExists(const QString& path) const;
    const RegValue* value(const QString& path, const QString& name) const;

    /// Makes the key exist; false when it existed already (then nothing changes).
    bool createKey(const QString& path);
    void setValue(const QString& path, const QString& name, const RegValue& value);
    /// False when there was no such value.
    bool deleteValue(const QString& path, const QString& name);

    /// Makes the key exist as `createKey` does; nothing when the path is deeper than kMaxDepth.
    std::optional<KeyRef> touchKey(const QString& path);
    void setValue(KeyRef key, const QString& name, const RegValue& value);

    /// The keys that hold values or were created on their own, in the order they were added.
    const QList<Key>& keys() const { return m_keys; }

private:
    struct Node {
        QString name;
        qsizetype parent = -1;
        /// Position in m_keys, or -1 while the key only exists for the sake of its subkeys.
        qsizetype key = -1;
    };
    struct Edge {
        qsizetype parent;
        QString foldedName;
        bool operator==(const Edge&) const = default;
    };
    friend size_t qHash(const Edge& edge, size_t seed) noexcept {
        return qHashMulti(seed, edge.parent, edge.foldedName);
    }

    /// The node of the path, or -1 when it does not exist.
    qsizetype findNode(const QStringList& parts) const;
    /// The node of the path, made with its missing ancestors; `created` tells whether it was missing.
    qsizetype makeNode(const QStringList& parts, bool* created);
    /// Lists the node among the keys when it is not yet; gives its position there.
    qsizetype listNode(qsizetype node);
    void indexValues(qsizetype key);

    /// m_nodes[0] is the root.
    QList<Node> m_nodes{Node{}};
    QHash<Edge, qsizetype> m_children;
    QList<Key> m_keys;
    /// For each key in m_keys, folded value name to its position in the key's values.
    QList<QHash<QString, qsizetype>> m_valueIndex;
};
