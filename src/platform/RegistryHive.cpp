/*
 * Walks and grows a tree of path components kept in flat lists, whose entries refer to one another
 * by position. Reading and writing both start at node 0 and step down by looking up the parent's
 * position together with the case-folded component. Writers get their node from `makeNode`;
 * `listNode` then gives it an entry in `m_keys`, without which it can hold no values. `m_keys` and
 * `m_valueIndex` share positions, so both must grow together.
 */
#include "platform/RegistryHive.h"

#include <algorithm>

namespace {

QString folded(const QString& text) {
    return text.toCaseFolded();
}

/// Whether the path has more than `limit` non-empty components. Counted before the path is cut into
/// parts, so that a path of millions of levels is refused without building them.
bool deeperThan(QStringView path, qsizetype limit) {
    qsizetype depth = 0;
    bool inPart = false;
    for (QChar c : path) {
        if (c == u'\\') {
            inPart = false;
        } else if (!inPart) {
            inPart = true;
            // With a limit of 2, `a\b` passes, while the first letter of `c` in `a\b\c` ends the
            // scan.
            if (++depth > limit)
                return true;
        }
    }
    return false;
}

} // namespace

QString RegistryHive::normalizedPath(const QString& path) {
    return pathParts(path).join(u'\\');
}

QStringList RegistryHive::pathParts(const QString& path) {
    return path.split(u'\\', Qt::SkipEmptyParts);
}

bool RegistryHive::keyExists(const QString& path) const {
    return findNode(pathParts(path)) >= 0;
}

const RegValue* RegistryHive::value(const QString& path, const QString& name) const {
    const qsizetype node = findNode(pathParts(path));
    // A node that exists only for its subkeys also gives -1 here.
    const qsizetype key = node < 0 ? -1 : m_nodes.at(node).key;
    if (key < 0)
        return nullptr;
    const auto found = m_valueIndex.at(key).constFind(folded(name));
    // The pointer leads into the hive's own storage, so it must not be kept across a change to the
    // hive.
    return found == m_valueIndex.at(key).constEnd() ? nullptr : &m_keys.at(key).values.at(*found).data;
}

bool RegistryHive::createKey(const QString& path) {
    bool created = false;
    const qsizetype node = makeNode(pathParts(path), &created);
    // A key that so far was only an ancestor counts as existing and stays unlisted until a value
    // is set in it.
    if (created)
        listNode(node);
    return created;
}

void RegistryHive::setValue(const QString& path, const QString& name, const RegValue& value) {
    bool created = false;
    setValue(makeNode(pathParts(path), &created), name, value);
}

bool RegistryHive::deleteValue(const QString& path, const QString& name) {
    const qsizetype node = findNode(pathParts(path));
    const qsizetype key = node < 0 ? -1 : m_nodes.at(node).key;
    if (key < 0)
        return false;
    const auto found = m_valueIndex.at(key).constFind(folded(name));
    if (found == m_valueIndex.at(key).constEnd())
        return false;
    m_keys[key].values.removeAt(*found);
    // Removal shifts the later values down: after the first of three goes, the index would still
    // give 1 for the value now at 0.
    indexValues(key);
    return true;
}

std::optional<RegistryHive::KeyRef> RegistryHive::touchKey(const QString& path) {
    if (deeperThan(path, kMaxDepth))
        return std::nullopt;
    bool created = false;
    const qsizetype node = makeNode(pathParts(path), &created);
    if (created)
        listNode(node);
    // This is a position in `m_nodes`, not in `m_keys`; it stays good because nodes are only ever
    // appended.
    return node;
}

void RegistryHive::setValue(KeyRef node, const QString& name, const RegValue& value) {
    const qsizetype key = listNode(node);
    const QString foldedName = folded(name);
    const auto found = m_valueIndex.at(key).constFind(foldedName);
    if (found != m_valueIndex.at(key).constEnd()) {
        // Only the data is replaced; the value keeps its place and its first spelling.
        m_keys[key].values[*found].data = value;
        return;
    }
    // Taken before the append, the size is the position the new value will get.
    m_valueIndex[key].insert(foldedName, m_keys.at(key).values.size());
    m_keys[key].values.append(Value{name, value});
}

qsizetype RegistryHive::findNode(const QStringList& parts) const {
    qsizetype node = 0;
    for (const QString& part : parts) {
        const auto child = m_children.constFind(Edge{node, folded(part)});
        if (child == m_children.constEnd())
            return -1;
        node = *child;
    }
    return node;
}

qsizetype RegistryHive::makeNode(const QStringList& parts, bool* created) {
    *created = false;
    qsizetype node = 0;
    for (const QString& part : parts) {
        // Built before `node` moves on, so it still holds the parent when it is inserted below.
        Edge edge{node, folded(part)};
        const auto child = m_children.constFind(edge);
        if (child != m_children.constEnd()) {
            node = *child;
            continue;
        }
        // A key below existing ones keeps the spelling those already use for the shared components,
        // so that one key never appears in the file under two spellings.
        m_nodes.append(Node{part, node, -1});
        node = m_nodes.size() - 1;
        m_children.insert(std::move(edge), node);
        *created = true;
    }
    return node;
}

qsizetype RegistryHive::listNode(qsizetype node) {
    if (m_nodes.at(node).key >= 0)
        return m_nodes.at(node).key;
    QStringList parts;
    // The climb collects names from the leaf upwards and stops before the root, whose path thus
    // stays empty.
    for (qsizetype n = node; n > 0; n = m_nodes.at(n).parent)
        parts.append(m_nodes.at(n).name);
    std::reverse(parts.begin(), parts.end());
    m_keys.append(Key{parts.join(u'\\'), {}});
    m_valueIndex.append(QHash<QString, qsizetype>());
    m_nodes[node].key = m_keys.size() - 1;
    return m_keys.size() - 1;
}

void RegistryHive::indexValues(qsizetype key) {
    QHash<QString, qsizetype>& index = m_valueIndex[key];
    index.clear();
    const QList<Value>& values = m_keys.at(key).values;
    for (qsizetype i = 0; i < values.size(); ++i)
        index.insert(folded(values.at(i).name), i);
}
