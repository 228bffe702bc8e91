#pragma once

#include "backend/store/document_watch.h"
#include "backend/store/store_error.h"
#include "model/document.h"

#include <QCoroTask>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace orbel {

// An equality filter on a string field. A filter whose value is absent is dropped from the query.
struct QueryFilter {
    QString field;
    std::optional<QString> value;
};

enum class CreatedOrder { None, Ascending, Descending };

// A query on one collection: one or two equality filters joined with AND, or an order on the
// field "created".
struct Query {
    QString collection;
    QList<QueryFilter> filters;
    CreatedOrder order = CreatedOrder::None;

    static Query where(QString collection, QString field, std::optional<QString> value)
    {
        return {std::move(collection), {{std::move(field), std::move(value)}}, CreatedOrder::None};
    }
    static Query where(QString collection, QString field1, std::optional<QString> value1, QString field2,
                       std::optional<QString> value2)
    {
        return {std::move(collection),
                {{std::move(field1), std::move(value1)}, {std::move(field2), std::move(value2)}},
                CreatedOrder::None};
    }
    static Query orderedByCreated(QString collection, CreatedOrder order) { return {std::move(collection), {}, order}; }
    // The filters that take part: those with a value.
    QList<QueryFilter> activeFilters() const
    {
        QList<QueryFilter> out;
        for (const auto &f : filters)
            if (f.value)
                out.append(f);
        return out;
    }
};

// One change of a commit. Set: the document holds exactly these fields afterwards, created if
// absent. Update: only these fields are written, and the document must exist. Remove: the
// document is gone afterwards (a missing one is no failure).
struct Write {
    enum class Kind { Set, Update, Remove };
    Kind kind = Kind::Set;
    QString path;
    Fields fields;

    static Write set(QString path, Fields fields) { return {Kind::Set, std::move(path), std::move(fields)}; }
    static Write update(QString path, Fields fields) { return {Kind::Update, std::move(path), std::move(fields)}; }
    static Write remove(QString path) { return {Kind::Remove, std::move(path), {}}; }
};

// Where a store stood when it made a read, for a watch to carry on from; only the store that
// made the read understands it.
class ReadMark {
public:
    virtual ~ReadMark() = default;
};

// A read of a collection that a watch can carry on from (DocumentStore::watchAfter).
struct CollectionRead {
    QList<Document> documents;
    // Null from a store that cannot carry a watch on from its reads.
    std::shared_ptr<const ReadMark> mark;
};

// The document store of the collection tree. Arguments are taken by value: they must outlive the
// suspended coroutine. Every failure throws StoreError.
class DocumentStore {
public:
    virtual ~DocumentStore() = default;

    // The document at path; a missing document fails with StoreError::Code::NotFound.
    virtual QCoro::Task<Document> get(QString path) = 0;
    // Every document of the collection, in no particular order.
    virtual QCoro::Task<QList<Document>> list(QString collection) = 0;
    virtual QCoro::Task<QList<Document>> query(Query query) = 0;
    // Adds a document with a generated 20-character id and returns that id.
    virtual QCoro::Task<QString> add(QString collection, Fields fields) = 0;
    // The document holds exactly these fields afterwards; created if absent.
    virtual QCoro::Task<void> set(QString path, Fields fields) = 0;
    // Writes only the given fields; a missing document fails with NotFound.
    virtual QCoro::Task<void> update(QString path, Fields fields) = 0;
    virtual QCoro::Task<void> remove(QString path) = 0;
    // Follows a collection (a path of an odd number of segments) or a document (even); see
    // DocumentWatch. A store that cannot follow changes gives none, and screens read once.
    virtual std::unique_ptr<DocumentWatch> watch(QString path)
    {
        Q_UNUSED(path);
        return nullptr;
    }
    // Whether watchAfter carries a watch on from this store's reads. Where it does, a screen that
    // reads a large collection and follows it lets its watch begin where its read ended, and
    // nothing is read twice; otherwise it starts the watch with the read, and the watch's first
    // report lines the read up with the store.
    virtual bool watchesAfterReads() const { return false; }
    // What query() gives, or list() for a query of the whole collection (no filter, no order),
    // with where the store stood then.
    virtual QCoro::Task<CollectionRead> queryToFollow(Query query)
    {
        // Each call named, not a temporary of the co_await: g++ 12 mishandles such temporaries.
        CollectionRead read;
        if (query.activeFilters().isEmpty() && query.order == CreatedOrder::None) {
            auto listing = list(std::move(query.collection));
            read.documents = co_await listing;
        } else {
            auto finding = this->query(std::move(query));
            read.documents = co_await finding;
        }
        co_return read;
    }
    // Follows a collection from where `read` of it ended: the watch reports what changed since
    // that read (also what changed before this call) in any document of the collection, and
    // nothing the read gave again (nor a document the read's query left out, until it changes);
    // it reports nothing until something changes and never sets `initial`. Without a mark of
    // this store, the same as watch(collection).
    virtual std::unique_ptr<DocumentWatch> watchAfter(QString collection, const CollectionRead &read)
    {
        Q_UNUSED(read);
        return watch(std::move(collection));
    }

    // The most writes one commit takes (the cloud store's limit).
    static constexpr qsizetype MaxCommitWrites = 500;
    // Makes every write at once, in the order given, or none of them: a failing write (an update
    // of a missing document, a refusal of the access rules) leaves the store as it was. The
    // access rules see each write against the store before the commit and after all of it, so a
    // copy's header and member documents written together can vouch for each other. More than
    // MaxCommitWrites writes fail with InvalidArgument before anything is sent; no write at all
    // sends nothing.
    virtual QCoro::Task<void> commit(QList<Write> writes) = 0;
};

} // namespace orbel
