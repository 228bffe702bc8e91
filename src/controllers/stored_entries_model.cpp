#include "controllers/stored_entries_model.h"

#include <QThreadPool>

#include <algorithm>

namespace orbel {

namespace {

// Strings hash in a chain; a key that holds no string adds a mark of its own.
template<typename StringAt>
size_t entryHash(const QStringList &keys, StringAt stringAt)
{
    size_t seed = 0;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        const QString *text = stringAt(i);
        seed = text ? qHash(*text, seed) : qHash(quint64(0x5eed), seed);
    }
    return seed;
}

// A list read at once with more rows than this shows before its rows are keyed; each turn of
// the event loop then keys this many.
constexpr qsizetype kKeyedAtOnce = 2048;

// A list longer than this is freed on the thread pool when it goes: the rows of a board of tens
// of thousands of tasks take tens of milliseconds to free, which would hold up the window's
// thread just as the next page opens.
constexpr qsizetype kFreedAtOnce = 4096;

} // namespace

StoredEntriesModel::~StoredEntriesModel()
{
    if (m_documents.size() > kFreedAtOnce)
        QThreadPool::globalInstance()->start([documents = std::move(m_documents)]() mutable { documents = {}; });
}

StoredEntriesModel::StoredEntriesModel(QObject *parent) : QAbstractListModel(parent)
{
    m_keying.setInterval(0);
    connect(&m_keying, &QTimer::timeout, this, [this] {
        keyRows(qsizetype(m_keys.size()) + kKeyedAtOnce);
        if (qsizetype(m_keys.size()) == m_documents.size())
            m_keying.stop();
    });
}

void StoredEntriesModel::keyRows(qsizetype rows) const
{
    rows = std::min(rows, m_documents.size());
    for (auto row = qsizetype(m_keys.size()); row < rows; ++row)
        m_keys.push_back(keyOf(m_documents.at(row)));
}

quint64 StoredEntriesModel::prefixOf(const QString &id)
{
    quint64 prefix = 0;
    for (qsizetype i = 0; i < 4; ++i)
        prefix = (prefix << 16) | (i < id.size() ? id.at(i).unicode() : 0);
    return prefix;
}

StoredEntriesModel::IdKey StoredEntriesModel::keyOf(const Document &document) const
{
    IdKey key{qHash(document.id()), prefixOf(document.id()), 0};
    if (!m_entryKeys.isEmpty())
        key.entry = entryHash(m_entryKeys, [&](qsizetype i) {
            const Value *value = document.fields.find(m_entryKeys.at(i));
            return value ? value->ifString() : nullptr;
        });
    return key;
}

int StoredEntriesModel::removeEntries(const QStringList &values)
{
    if (values.size() != m_entryKeys.size())
        return 0;
    keyAll();
    const size_t hash = entryHash(m_entryKeys, [&](qsizetype i) { return &values.at(i); });
    int removed = 0;
    for (int row = int(m_keys.size()) - 1; row >= 0; --row) {
        if (m_keys[size_t(row)].entry != hash)
            continue;
        const Fields &fields = m_documents.at(row).fields;
        bool same = true;
        for (qsizetype i = 0; same && i < values.size(); ++i) {
            const Value *value = fields.find(m_entryKeys.at(i));
            same = value && value->isString(values.at(i));
        }
        if (same) {
            removeRange(row, row);
            ++removed;
        }
    }
    return removed;
}

void StoredEntriesModel::noteAdded(const Document &document, int delta)
{
    if (document.id().isEmpty())
        m_withoutId += delta;
}

int StoredEntriesModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_documents.size());
}

QVariant StoredEntriesModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= m_documents.size())
        return {};
    const Document &d = m_documents.at(index.row());
    switch (role) {
    case IdRole:
        return d.id();
    case PathRole:
        return d.path();
    default:
        break;
    }
    // One key of the row, read in place: a view's reads never decode the whole row.
    const int key = role - FirstKeyRole;
    if (key < 0 || key >= m_roleKeys.size())
        return {};
    return m_roleKeys.at(key).readVariant(d.fields);
}

QHash<int, QByteArray> StoredEntriesModel::roleNames() const
{
    QHash<int, QByteArray> names{{IdRole, "documentId"}, {PathRole, "documentPath"}};
    for (qsizetype i = 0; i < m_roleKeys.size(); ++i)
        names.insert(FirstKeyRole + int(i), m_roleKeys.at(i).name.toUtf8());
    return names;
}

QVariantMap StoredEntriesModel::get(int row) const
{
    if (row < 0 || row >= m_documents.size())
        return {};
    const Document &d = m_documents.at(row);
    QVariantMap map = d.fields.toVariantMap();
    if (!d.id().isEmpty() && !map.contains(QStringLiteral("id")))
        map.insert(QStringLiteral("id"), d.id());
    if (const QString path = d.path(); !path.isEmpty() && !map.contains(QStringLiteral("path")))
        map.insert(QStringLiteral("path"), path);
    return map;
}

QVariant StoredEntriesModel::value(int row, const QString &key) const
{
    if (row < 0 || row >= m_documents.size())
        return {};
    const auto v = m_documents.at(row).value(key);
    return v ? v->toVariant() : QVariant();
}

void StoredEntriesModel::clear()
{
    if (m_documents.isEmpty())
        return;
    removeRange(0, int(m_documents.size()) - 1);
}

void StoredEntriesModel::prepend(const Fields &fields)
{
    insert(0, Document{{}, {}, fields});
}

void StoredEntriesModel::replace(const QList<Document> &documents)
{
    clear();
    if (documents.isEmpty())
        return;
    beginInsertRows({}, 0, int(documents.size()) - 1);
    m_documents = documents;
    m_keys.reserve(size_t(documents.size()));
    for (const Document &document : documents)
        noteAdded(document, 1);
    if (documents.size() <= kKeyedAtOnce)
        keyAll();
    else
        m_keying.start();
    endInsertRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::insert(int row, const Document &document)
{
    row = std::clamp(row, 0, int(m_documents.size()));
    keyAll();
    beginInsertRows({}, row, row);
    m_documents.insert(row, document);
    m_keys.insert(m_keys.begin() + row, keyOf(document));
    noteAdded(document, 1);
    endInsertRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::set(int row, const Document &document)
{
    if (row < 0 || row >= m_documents.size() || m_documents.at(row) == document)
        return;
    keyAll();
    noteAdded(m_documents.at(row), -1);
    m_documents[row] = document;
    m_keys[size_t(row)] = keyOf(document);
    noteAdded(document, 1);
    const QModelIndex at = index(row);
    Q_EMIT dataChanged(at, at);
}

int StoredEntriesModel::rowOf(const QString &id) const
{
    if (id.isEmpty())
        return -1;
    keyAll();
    const size_t hash = qHash(id);
    for (size_t row = 0; row < m_keys.size(); ++row)
        if (m_keys[row].hash == hash && m_documents.at(qsizetype(row)).id() == id)
            return int(row);
    return -1;
}

int StoredEntriesModel::firstRowAfter(const QString &id) const
{
    const quint64 prefix = prefixOf(id);
    keyAll();
    for (size_t row = 0; row < m_keys.size(); ++row) {
        // Most ids differ in their first characters; the rest are compared whole.
        if (m_keys[row].prefix < prefix)
            continue;
        const QString &other = m_documents.at(qsizetype(row)).id();
        if (other.isEmpty())
            continue;
        if (m_keys[row].prefix > prefix || id < other)
            return int(row);
    }
    return int(m_documents.size());
}

void StoredEntriesModel::removeRange(int first, int last)
{
    // A list emptied needs no keys for the rows that go.
    const bool everyRow = first == 0 && last + 1 == m_documents.size();
    if (!everyRow)
        keyAll();
    beginRemoveRows({}, first, last);
    for (int row = first; row <= last; ++row)
        noteAdded(m_documents.at(row), -1);
    m_documents.remove(first, last - first + 1);
    if (everyRow) {
        m_keys.clear();
        m_keying.stop();
    } else {
        m_keys.erase(m_keys.begin() + first, m_keys.begin() + last + 1);
    }
    endRemoveRows();
    Q_EMIT countChanged();
}

void StoredEntriesModel::append(const Document &document)
{
    insert(int(m_documents.size()), document);
}

} // namespace orbel
