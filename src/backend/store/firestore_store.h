#pragma once

#include "backend/net/rest_client.h"
#include "backend/store/document_store.h"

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
};

// The document store on Cloud Firestore (REST API v1, database "(default)"), on behalf of the
// signed-in user: every request carries that user's identity token, so the access rules apply.
class FirestoreStore final : public DocumentStore {
public:
    FirestoreStore(QString projectId, TokenProvider tokens, QNetworkAccessManager *network = nullptr,
                   FirestoreOptions options = {});

    // "https://firestore.googleapis.com/v1" or the emulator's address.
    const QString &baseUrl() const { return m_baseUrl; }
    // "projects/{projectId}/databases/(default)/documents"
    const QString &root() const { return m_root; }

    QCoro::Task<Document> get(QString path) override;
    QCoro::Task<QList<Document>> list(QString collection) override;
    QCoro::Task<QList<Document>> query(Query query) override;
    QCoro::Task<QString> add(QString collection, Fields fields) override;
    QCoro::Task<void> set(QString path, Fields fields) override;
    QCoro::Task<void> update(QString path, Fields fields) override;
    QCoro::Task<void> remove(QString path) override;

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
};

} // namespace orbel
