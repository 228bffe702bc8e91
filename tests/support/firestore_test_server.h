#pragma once

#include "loopback_http_server.h"

#include <QJsonObject>
#include <QMap>

#include <memory>
#include <mutex>
#include <optional>

namespace orbel::test {

class FirestoreListenService;
class ListenSession;

// An in-memory stand-in for the Cloud Firestore REST API v1 on loopback: documents get, list
// (paged with pageSize and pageToken), runQuery (equality filters, AND, orderBy with the
// service's order of mixed value kinds), create, patch (with and without updateMask and
// currentDocument.exists), delete and commit (update and delete writes, applied whole or not at
// all), answering with the service's JSON and error bodies.
// Field values are kept in their REST form, so tests see exactly what the client sent.
// The same documents are served on the Listen stream (gRPC) at listenUrl(): see
// FirestoreListenService.
class FirestoreTestServer : public LoopbackHttpServer {
    Q_OBJECT
public:
    explicit FirestoreTestServer(QString projectId = QStringLiteral("demo-orbel"),
                                 const QHostAddress &address = QHostAddress::LocalHost);
    ~FirestoreTestServer() override;

    // "http://127.0.0.1:<port>/v1", the base address for the client.
    QString apiBaseUrl() const { return origin() + QStringLiteral("/v1"); }
    const QString &projectId() const { return m_projectId; }
    // "projects/<id>/databases/(default)/documents"
    QString root() const;

    // The most documents one list answer holds, whatever the client asks for.
    int maxPageSize = 3;
    // Every nextPageToken handed out, in order. They hold '+', '/', '=' and '&', as the
    // service's opaque tokens may, so a client must percent-encode them.
    QStringList pageTokens;
    // Makes every listing endless: each page is the collection's first page again and names a
    // next one, its tokens taken from `cycle` in turn (A, B, A, B, ...); with an empty cycle
    // each page gets a token never given before.
    void loopPages(QStringList cycle = {})
    {
        m_loopPages = true;
        m_pageCycle = std::move(cycle);
    }

    // "http://127.0.0.1:<port>", the Listen stream's address for the client.
    QString listenUrl() const;
    FirestoreListenService &listen() { return *m_listen; }

    void putDocument(const QString &path, const QJsonObject &fields);
    void removeDocument(const QString &path);
    std::optional<QJsonObject> fieldsAt(const QString &path) const;
    qsizetype documentCount() const { return m_documents.size(); }
    // The path of every stored document, in path order.
    QStringList documentPaths() const { return m_documents.keys(); }

protected:
    HttpAnswer handle(const RecordedRequest &request) override;
    HttpAnswer withUnknownValueKinds(HttpAnswer answer) override;

private:
    friend class FirestoreListenService;
    friend class ListenSession;

    struct Stored {
        QJsonObject fields;
        QString createTime;
        QString updateTime;
    };

    HttpAnswer getDocument(const QString &path);
    HttpAnswer listDocuments(const QString &collection, const RecordedRequest &request);
    HttpAnswer runQuery(const QString &parent, const RecordedRequest &request);
    HttpAnswer createDocument(const QString &collection, const RecordedRequest &request);
    HttpAnswer patchDocument(const QString &path, const RecordedRequest &request);
    HttpAnswer deleteDocument(const QString &path);
    HttpAnswer commit(const RecordedRequest &request);
    // The document path named by a resource name of this database, or nothing.
    std::optional<QString> documentPathOf(const QString &name) const;

    QJsonObject documentJson(const QString &path, const Stored &stored) const;
    QString resourceName(const QString &path) const;
    QString now();
    // Every change of m_documents goes through here: the Listen streams hear of it.
    void store(const QString &path, std::optional<Stored> stored);

    QString m_projectId;
    // Held by every change of the documents, and by the Listen service's threads while they read.
    mutable std::recursive_mutex m_lock;
    QMap<QString, Stored> m_documents; // by path; a collection's documents sort by id
    bool m_loopPages = false;
    QStringList m_pageCycle;
    qsizetype m_loopedPages = 0;
    // The write (m_seq) that last changed each path ever written, a deleted one included.
    QMap<QString, qint64> m_writtenAt;
    qint64 m_seq = 0;
    qint64 m_clock = 0;
    std::unique_ptr<FirestoreListenService> m_listen; // last: it goes first
};

} // namespace orbel::test
