#pragma once

#include "backend/store/document_store.h"
#include "rules/access_rules.h"

#include <QHash>
#include <QList>

#include <functional>
#include <optional>

namespace orbel::test {

// The cloud document store as the access rules let each account use it: documents held in
// memory, and every request judged by the rules against the documents as they stand when it
// arrives, one request after the other in the order they were sent. A refused request changes
// nothing and fails with StoreError PermissionDenied.
class JudgedCloud {
public:
    explicit JudgedCloud(AccessRules rules) : m_rules(std::move(rules)) {}

    struct Verdict {
        QString requester; // empty: not signed in
        QString method;
        QString path;
        bool covered = false; // some match block names the path
        bool allowed = false;
    };

    QHash<QString, Fields> documents;
    const QList<Verdict> &verdicts() const { return m_verdicts; }
    void forgetVerdicts() { m_verdicts.clear(); }
    // Requests sent and not yet answered.
    int pending() const { return m_pending; }

    // Judges the writes of one request, all against the documents before it (exists()) and after
    // all of it (existsAfter()); throws when any of them is refused.
    void judgeWrites(const std::optional<QString> &requester, const QList<Write> &writes);
    // Judges a read: "get" of a document or "list" of a collection.
    void judgeRead(const std::optional<QString> &requester, const QString &method, const QString &path);

private:
    friend class JudgedStore;
    void judge(const std::optional<QString> &requester, const QString &method, const QString &path,
               const std::function<bool(const QString &)> &existsAfter);

    AccessRules m_rules;
    QList<Verdict> m_verdicts;
    int m_pending = 0;
};

// One account's view of the judged cloud: each request goes out as `requester()` says now.
class JudgedStore final : public DocumentStore {
public:
    JudgedStore(JudgedCloud &cloud, std::function<std::optional<QString>()> requester)
        : m_cloud(cloud), m_requester(std::move(requester))
    {
    }

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    // Waits for the request's turn: requests are judged in the order they were sent.
    QCoro::Task<void> arrival();
    void apply(const QList<Write> &writes);
    QList<Document> collection(const QString &path) const;

    JudgedCloud &m_cloud;
    std::function<std::optional<QString>()> m_requester;
};

} // namespace orbel::test
