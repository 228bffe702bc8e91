#pragma once

#include "backend/net/rest_client.h"
#include "backend/store/document_store.h"
#include "backend/store/firestore_watch.h"

#include <QJsonDocument>
#include <QUrl>

class QNetworkAccessManager;

namespace orbel {

struct FirestoreOptions {
    RestOptions rest;
    // Documents asked for per page of a listing; the service may send fewer.
    int pageSize = 300;
    // A listing as a whole, every page and every retry, ends within this time; a service that
    // keeps handing out new pages cannot keep it going.
    int listingDeadlineMs = 120000;
    // The service's address up to and including the version ("http://127.0.0.1:8080/v1"). Empty:
    // FIRESTORE_EMULATOR_HOST when set, else the public service.
    QString baseUrl;
    // The address of the Listen stream (gRPC): "https://host[:port]" over TLS with the identity
    // token, "http://host:port" in plain text (an emulator or a test server). Empty: the host and
    // port of baseUrl, as the service and the emulator serve both on one address.
    QString listenUrl;
    ListenOptions listen;
};

// The document store on Cloud Firestore (REST API v1, database "(default)"), on behalf of the
// signed-in user: every request carries that user's identity token, so the access rules apply.
class FirestoreStore final : public DocumentStore {
public:
    FirestoreStore(QString projectId, TokenProvider tokens, QNetworkAccessManager *network = nullptr,
                   FirestoreOptions options = {});
    ~FirestoreStore() override;

    // "https://firestore.googleapis.com/v1" or the emulator's address.
    const QString &baseUrl() const { return m_baseUrl; }
    // "projects/{projectId}/databases/(default)/documents"
    const QString &root() const { return m_root; }
    // Where watches connect: firestore.googleapis.com:443 over TLS, or the emulator's address.
    const ListenEndpoint &listenEndpoint() const { return m_listenEndpoint; }

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;
    // Follows the path on the user's one Listen stream (see FirestoreWatchHub).
    std::unique_ptr<DocumentWatch> watch(QString path) override;
    // One documents:commit request, without a transaction: the service applies it whole or not at all.
    QCoro::Task<void> commit(QList<Write> writes) override;

private:
    // The address of a store path (or of the root when empty), with `suffix` (":runQuery") and an
    // already encoded query.
    QUrl urlFor(const QString &path, QByteArrayView suffix = {}, const QByteArray &query = {}) const;
    // Sends the request and gives the answer's JSON; every failure throws StoreError.
    QCoro::Task<QJsonDocument> call(RestRequest request);

    RestClient m_client;
    int m_pageSize;
    int m_listingDeadlineMs;
    QString m_baseUrl;
    QString m_root;
    ListenEndpoint m_listenEndpoint;
    TokenProvider m_tokens;
    ListenOptions m_listenOptions;
    std::unique_ptr<FirestoreWatchHub> m_watches; // made by the first watch
};

} // namespace orbel
