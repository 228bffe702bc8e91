#include "support/fake_document_store.h"

#include "backend/store/path_check.h"
#include "model/paths.h"

#include <QCoroSignal>
#include <QCoroTimer>

#include <algorithm>

namespace orbel::test {

class FakeDocumentStore::Gate : public QObject {
    Q_OBJECT
public:
    bool released = false;
    void release()
    {
        released = true;
        Q_EMIT opened();
    }
Q_SIGNALS:
    void opened();
};

FakeDocumentStore::FakeDocumentStore() = default;
FakeDocumentStore::~FakeDocumentStore() = default;

std::optional<Fields> FakeDocumentStore::fieldsAt(const QString &path) const
{
    const auto it = m_documents.constFind(path);
    if (it == m_documents.constEnd())
        return std::nullopt;
    return *it;
}

namespace {

template<typename Gates>
int countHeld(const Gates &gates)
{
    return int(std::count_if(gates.begin(), gates.end(), [](const auto &g) { return !g->released; }));
}

} // namespace

int FakeDocumentStore::heldListings() const
{
    return countHeld(m_gates);
}

void FakeDocumentStore::releaseListing(int index)
{
    m_gates.at(index)->release();
}

void FakeDocumentStore::releaseAllListings()
{
    // Copied: a released listing may call list() again and add a gate.
    const auto gates = m_gates;
    for (const auto &gate : gates) {
        if (!gate->released)
            gate->release();
    }
}

int FakeDocumentStore::heldWrites() const
{
    return countHeld(m_writeGates);
}

void FakeDocumentStore::releaseWrite(int index)
{
    m_writeGates.at(index)->release();
}

void FakeDocumentStore::releaseAll()
{
    // Copies: a released caller may start new held calls while this runs.
    for (const auto &gates : {QList(m_gates), QList(m_writeGates)})
        for (const auto &gate : gates)
            if (!gate->released)
                gate->release();
}

QCoro::Task<void> FakeDocumentStore::writeTurn()
{
    if (!m_holdWrites) {
        co_await nextTurn();
        co_return;
    }
    auto gate = std::make_shared<Gate>();
    m_writeGates.append(gate);
    co_await qCoro(gate.get(), &Gate::opened);
}

QCoro::Task<void> FakeDocumentStore::nextTurn()
{
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
}

void FakeDocumentStore::throwIfScripted(const QString &operation)
{
    if (m_failures.remove(operation))
        throw StoreError(StoreError::Code::Unavailable, QStringLiteral("scripted failure of ") + operation);
}

QList<Document> FakeDocumentStore::collection(const QString &path) const
{
    QList<Document> out;
    for (auto it = m_documents.constBegin(); it != m_documents.constEnd(); ++it) {
        if (paths::parentCollection(it.key()) == path)
            out.append({paths::lastSegment(it.key()), it.key(), it.value()});
    }
    std::sort(out.begin(), out.end(), [](const Document &a, const Document &b) { return a.id() < b.id(); });
    return out;
}

QCoro::Task<Document> FakeDocumentStore::get(QString path)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("get"));
    const auto fields = fieldsAt(path);
    if (!fields)
        throw StoreError(StoreError::Code::NotFound, QStringLiteral("no document at ") + path);
    co_return Document{paths::lastSegment(path), path, *fields};
}

QCoro::Task<QList<Document>> FakeDocumentStore::list(QString path)
{
    if (m_holdListings) {
        // The answer is what the store held when asked; it is delivered when the gate opens.
        const bool fail = m_failures.remove(QStringLiteral("list"));
        QList<Document> answer = collection(path);
        auto gate = std::make_shared<Gate>();
        m_gates.append(gate);
        co_await qCoro(gate.get(), &Gate::opened);
        if (fail)
            throw StoreError(StoreError::Code::Unavailable, QStringLiteral("scripted failure of list"));
        co_return answer;
    }
    co_await nextTurn();
    throwIfScripted(QStringLiteral("list"));
    co_return collection(path);
}

QCoro::Task<QList<Document>> FakeDocumentStore::query(Query q)
{
    co_await nextTurn();
    throwIfScripted(QStringLiteral("query"));
    QList<Document> out;
    for (const Document &d : collection(q.collection)) {
        const auto filters = q.activeFilters();
        if (std::all_of(filters.begin(), filters.end(),
                        [&](const QueryFilter &f) { return d.value(f.field) == std::optional<Value>(*f.value); }))
            out.append(d);
    }
    co_return out;
}

QCoro::Task<QString> FakeDocumentStore::add(QString collectionPath, Fields fields)
{
    co_await writeTurn();
    throwIfScripted(QStringLiteral("add"));
    const QString id = QStringLiteral("doc%1").arg(m_nextId++, 17, 10, QLatin1Char('0'));
    m_documents.insert(paths::join(collectionPath, id), fields);
    co_return id;
}

QCoro::Task<void> FakeDocumentStore::set(QString path, Fields fields)
{
    co_await writeTurn();
    throwIfScripted(QStringLiteral("set"));
    m_documents.insert(path, fields);
}

QCoro::Task<void> FakeDocumentStore::update(QString path, Fields fields)
{
    co_await writeTurn();
    throwIfScripted(QStringLiteral("update"));
    auto it = m_documents.find(path);
    if (it == m_documents.end())
        throw StoreError(StoreError::Code::NotFound, QStringLiteral("no document at ") + path);
    for (const auto &[key, value] : fields)
        it->insert(key, value);
}

QCoro::Task<void> FakeDocumentStore::remove(QString path)
{
    co_await writeTurn();
    throwIfScripted(QStringLiteral("remove"));
    m_documents.remove(path);
}

QCoro::Task<void> FakeDocumentStore::commit(QList<Write> writes)
{
    checkCommit(writes);
    if (writes.isEmpty())
        co_return;
    co_await writeTurn();
    throwIfScripted(QStringLiteral("commit"));
    // Applied to a copy that replaces the documents only once every write has gone through.
    QHash<QString, Fields> after = m_documents;
    for (const Write &write : writes) {
        switch (write.kind) {
        case Write::Kind::Set:
            after.insert(write.path, write.fields);
            break;
        case Write::Kind::Update: {
            auto it = after.find(write.path);
            if (it == after.end())
                throw StoreError(StoreError::Code::NotFound, QStringLiteral("no document at ") + write.path);
            for (const auto &[key, value] : write.fields)
                it->insert(key, value);
            break;
        }
        case Write::Kind::Remove:
            after.remove(write.path);
            break;
        }
    }
    m_documents = std::move(after);
}

} // namespace orbel::test

#include "fake_document_store.moc"
