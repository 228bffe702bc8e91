#include "firestore_listen_service.h"

#include "firestore_test_server.h"
#include "tcp_relay.h"

#include "google/firestore/v1/firestore.grpc.pb.h"

#include <google/protobuf/util/json_util.h>
#include <grpcpp/grpcpp.h>

#include <QJsonDocument>

#include <chrono>
#include <deque>
#include <optional>

namespace orbel::test {

namespace v1 = google::firestore::v1;

namespace {

// What one target follows: a collection's own documents, or a set of documents.
struct Scope {
    QString collection;
    QSet<QString> documents;

    bool covers(const QString &path) const
    {
        if (!collection.isEmpty())
            return path.startsWith(collection + QLatin1Char('/'))
                   && path.indexOf(QLatin1Char('/'), collection.size() + 1) < 0;
        return documents.contains(path);
    }
};

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

v1::ListenResponse targetChange(v1::TargetChange::TargetChangeType type, std::optional<int> targetId,
                                const QByteArray &resumeToken = {}, qint64 readTime = -1)
{
    v1::ListenResponse response;
    v1::TargetChange *change = response.mutable_target_change();
    change->set_target_change_type(type);
    if (targetId)
        change->add_target_ids(*targetId);
    if (!resumeToken.isEmpty())
        change->set_resume_token(resumeToken.toStdString());
    if (readTime >= 0) {
        change->mutable_read_time()->set_seconds(1700000000 + readTime / 1000000);
        change->mutable_read_time()->set_nanos(int(readTime % 1000000) * 1000);
    }
    return response;
}

v1::ListenResponse refusal(int targetId, grpc::StatusCode code, const QString &message)
{
    v1::ListenResponse response = targetChange(v1::TargetChange::REMOVE, targetId);
    response.mutable_target_change()->mutable_cause()->set_code(int(code));
    response.mutable_target_change()->mutable_cause()->set_message(utf8(message));
    return response;
}

} // namespace

// One Listen stream, served in the callback API: requests are read one after the other, answers
// go out one write at a time from a queue that the reads and the server's writes fill.
class ListenSession final : public grpc::ServerBidiReactor<v1::ListenRequest, v1::ListenResponse> {
public:
    ListenSession(FirestoreListenService &service, grpc::CallbackServerContext *context) : m_service(service)
    {
        QByteArray token;
        const auto &metadata = context->client_metadata();
        if (const auto it = metadata.find("authorization"); it != metadata.end()) {
            const QByteArray value(it->second.data(), qsizetype(it->second.size()));
            if (value.startsWith("Bearer "))
                token = value.mid(7).trimmed();
        }
        std::lock_guard serverLock(m_service.m_server.m_lock);
        ++m_service.m_log.streamsOpened;
        m_service.m_log.tokens.append(token);
        if (m_service.m_failStreams) {
            end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The service is unavailable."));
            return;
        }
        if (token.isEmpty() || m_service.m_refused.contains(token)) {
            end(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "Missing or invalid authentication."));
            return;
        }
        m_token = token;
        m_registered = true;
        m_service.m_sessions.insert(this);
        ++m_service.m_log.openStreams;
        StartRead(&m_request);
    }

    const QByteArray &token() const { return m_token; }

    // With the server's lock held.
    void documentWritten(const QString &path)
    {
        std::lock_guard lock(m_lock);
        bool any = false;
        for (auto it = m_targets.cbegin(); it != m_targets.cend(); ++it) {
            if (!it->covers(path))
                continue;
            any = true;
            push(documentMessage(path, it.key()));
        }
        if (any)
            push(targetChange(v1::TargetChange::NO_CHANGE, std::nullopt, resumeToken(), m_service.m_server.m_seq));
    }

    void end(const grpc::Status &status)
    {
        std::lock_guard lock(m_lock);
        if (!m_finishing) {
            m_finishing = true;
            m_status = status;
        }
        pump();
    }

    void OnReadDone(bool ok) override
    {
        if (!ok) {
            end(grpc::Status::OK); // the client closed its side or went
            return;
        }
        {
            std::lock_guard serverLock(m_service.m_server.m_lock);
            std::lock_guard lock(m_lock);
            handle(m_request);
            if (m_finishing)
                return;
        }
        StartRead(&m_request);
    }

    void OnWriteDone(bool ok) override
    {
        std::lock_guard lock(m_lock);
        m_writing = false;
        m_out.pop_front();
        if (!ok && !m_finishing) {
            m_finishing = true;
            m_status = grpc::Status::CANCELLED;
        }
        pump();
    }

    void OnCancel() override { end(grpc::Status::CANCELLED); }

    void OnDone() override
    {
        {
            std::lock_guard serverLock(m_service.m_server.m_lock);
            if (m_registered) {
                m_service.m_sessions.remove(this);
                --m_service.m_log.openStreams;
            }
        }
        delete this;
    }

private:
    // With both locks held.
    void handle(const v1::ListenRequest &request)
    {
        const QString root = m_service.m_server.root();
        if (text(request.database()) != root.chopped(int(qstrlen("/documents")))) {
            end(grpc::Status(grpc::StatusCode::INVALID_ARGUMENT, "Invalid database name."));
            return;
        }
        if (request.has_add_target())
            addTarget(request.add_target());
        else if (request.target_change_case() == v1::ListenRequest::kRemoveTarget) {
            ++m_service.m_log.targetsRemoved;
            if (m_targets.remove(request.remove_target()))
                push(targetChange(v1::TargetChange::REMOVE, request.remove_target()));
        }
    }

    void addTarget(const v1::Target &target)
    {
        const int id = target.target_id();
        const QString root = m_service.m_server.root();
        Scope scope;
        if (target.has_query()) {
            const QString parent = text(target.query().parent());
            const auto &from = target.query().structured_query().from();
            if ((parent != root && !parent.startsWith(root + QLatin1Char('/'))) || from.size() != 1
                || from[0].all_descendants()) {
                push(refusal(id, grpc::StatusCode::INVALID_ARGUMENT, QStringLiteral("Invalid query target.")));
                return;
            }
            const QString under = parent.mid(root.size() + 1);
            scope.collection = (under.isEmpty() ? QString() : under + QLatin1Char('/')) + text(from[0].collection_id());
            if (m_service.m_denied.contains(scope.collection)) {
                push(refusal(id, grpc::StatusCode::PERMISSION_DENIED,
                             QStringLiteral("Missing or insufficient permissions.")));
                return;
            }
        } else if (target.has_documents()) {
            for (const std::string &name : target.documents().documents()) {
                const QString path = text(name);
                if (!path.startsWith(root + QLatin1Char('/'))) {
                    push(refusal(id, grpc::StatusCode::INVALID_ARGUMENT, QStringLiteral("Invalid document name.")));
                    return;
                }
                scope.documents.insert(path.mid(root.size() + 1));
            }
        } else {
            push(refusal(id, grpc::StatusCode::INVALID_ARGUMENT,
                         QStringLiteral("A target needs a query or documents.")));
            return;
        }
        m_targets.insert(id, scope);
        push(targetChange(v1::TargetChange::ADD, id));

        FirestoreTestServer &server = m_service.m_server;
        const bool resumed = !target.resume_token().empty();
        if (resumed) {
            ++m_service.m_log.targetsResumed;
            const qint64 since = QByteArray::fromStdString(target.resume_token()).toLongLong();
            for (auto it = server.m_writtenAt.cbegin(); it != server.m_writtenAt.cend(); ++it) {
                if (*it <= since || !scope.covers(it.key()))
                    continue;
                if (server.m_documents.contains(it.key()) || !m_service.m_forgetDeletions)
                    push(documentMessage(it.key(), id));
            }
            if (target.has_expected_count()) {
                v1::ListenResponse filter;
                filter.mutable_filter()->set_target_id(id);
                filter.mutable_filter()->set_count(countIn(scope));
                push(filter);
            }
        } else {
            ++m_service.m_log.targetsWhole;
            for (auto it = server.m_documents.cbegin(); it != server.m_documents.cend(); ++it)
                if (scope.covers(it.key()))
                    push(documentMessage(it.key(), id));
        }
        push(targetChange(v1::TargetChange::CURRENT, id, resumeToken()));
        push(targetChange(v1::TargetChange::NO_CHANGE, std::nullopt, {}, server.m_seq));
    }

    int countIn(const Scope &scope) const
    {
        int n = 0;
        for (auto it = m_service.m_server.m_documents.cbegin(); it != m_service.m_server.m_documents.cend(); ++it)
            n += scope.covers(it.key());
        return n;
    }

    QByteArray resumeToken() const { return QByteArray::number(m_service.m_server.m_seq); }

    // The document as stored now, or its deletion.
    v1::ListenResponse documentMessage(const QString &path, int targetId)
    {
        FirestoreTestServer &server = m_service.m_server;
        v1::ListenResponse response;
        const auto stored = server.m_documents.constFind(path);
        if (stored == server.m_documents.constEnd()) {
            v1::DocumentDelete *gone = response.mutable_document_delete();
            gone->set_document(utf8(server.root() + QLatin1Char('/') + path));
            gone->add_removed_target_ids(targetId);
            return response;
        }
        v1::DocumentChange *change = response.mutable_document_change();
        const QByteArray json = QJsonDocument(server.documentJson(path, *stored)).toJson(QJsonDocument::Compact);
        google::protobuf::util::JsonParseOptions options;
        options.ignore_unknown_fields = true;
        if (!google::protobuf::util::JsonStringToMessage(json.toStdString(), change->mutable_document(), options).ok())
            qFatal("a stored document does not convert to the protocol's form: %s", json.constData());
        change->add_target_ids(targetId);
        ++m_service.m_log.documentsSent;
        return response;
    }

    // With m_lock held.
    void push(v1::ListenResponse response)
    {
        if (m_finishing)
            return;
        m_out.push_back(std::move(response));
        pump();
    }

    void pump()
    {
        if (m_writing)
            return;
        if (m_finishing) {
            if (!m_finished) {
                m_finished = true;
                Finish(m_status);
            }
            return;
        }
        if (!m_out.empty()) {
            m_writing = true;
            StartWrite(&m_out.front());
        }
    }

    FirestoreListenService &m_service;
    std::recursive_mutex m_lock;
    QByteArray m_token;
    bool m_registered = false;
    v1::ListenRequest m_request;
    QHash<int, Scope> m_targets;
    std::deque<v1::ListenResponse> m_out;
    bool m_writing = false;
    bool m_finishing = false;
    bool m_finished = false;
    grpc::Status m_status;
};

class FirestoreListenService::Service final : public v1::Firestore::CallbackService {
public:
    explicit Service(FirestoreListenService &owner) : m_owner(owner) {}

    grpc::ServerBidiReactor<v1::ListenRequest, v1::ListenResponse> *
    Listen(grpc::CallbackServerContext *context) override
    {
        return new ListenSession(m_owner, context);
    }

private:
    FirestoreListenService &m_owner;
};

FirestoreListenService::FirestoreListenService(FirestoreTestServer &server)
    : m_server(server), m_service(std::make_unique<Service>(*this))
{
    grpc::ServerBuilder builder;
    int port = 0;
    builder.AddListeningPort("127.0.0.1:0", grpc::InsecureServerCredentials(), &port);
    builder.RegisterService(m_service.get());
    m_grpc = builder.BuildAndStart();
    if (m_grpc && port > 0)
        m_relay = std::make_unique<TcpRelay>(quint16(port));
}

FirestoreListenService::~FirestoreListenService()
{
    if (!m_grpc)
        return;
    {
        std::lock_guard serverLock(m_server.m_lock);
        for (ListenSession *session : std::as_const(m_sessions))
            session->end(grpc::Status(grpc::StatusCode::UNAVAILABLE, "The server is shutting down."));
    }
    m_grpc->Shutdown(std::chrono::system_clock::now() + std::chrono::seconds(2));
    m_grpc->Wait();
    m_relay.reset();
}

QString FirestoreListenService::url() const
{
    return m_relay ? QStringLiteral("http://127.0.0.1:%1").arg(m_relay->port()) : QString();
}

bool FirestoreListenService::isListening() const
{
    return m_relay && m_relay->port() != 0;
}

ListenLog FirestoreListenService::log() const
{
    std::lock_guard serverLock(m_server.m_lock);
    return m_log;
}

void FirestoreListenService::dropConnections()
{
    if (m_relay)
        m_relay->dropConnections();
}

void FirestoreListenService::refuseToken(const QByteArray &token)
{
    std::lock_guard serverLock(m_server.m_lock);
    m_refused.insert(token);
    for (ListenSession *session : std::as_const(m_sessions))
        if (session->token() == token)
            session->end(grpc::Status(grpc::StatusCode::UNAUTHENTICATED, "The identity token has expired."));
}

void FirestoreListenService::denyCollection(const QString &collection)
{
    std::lock_guard serverLock(m_server.m_lock);
    m_denied.insert(collection);
}

void FirestoreListenService::allowCollection(const QString &collection)
{
    std::lock_guard serverLock(m_server.m_lock);
    m_denied.remove(collection);
}

void FirestoreListenService::forgetDeletions(bool forget)
{
    std::lock_guard serverLock(m_server.m_lock);
    m_forgetDeletions = forget;
}

void FirestoreListenService::failStreams(bool fail)
{
    std::lock_guard serverLock(m_server.m_lock);
    m_failStreams = fail;
}

void FirestoreListenService::written(const QString &path)
{
    for (ListenSession *session : std::as_const(m_sessions))
        session->documentWritten(path);
}

} // namespace orbel::test
