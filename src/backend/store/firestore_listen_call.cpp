#include "backend/store/firestore_listen_call.h"

#include "backend/store/firestore_codec.h"
#include "model/paths.h"

#include "google/firestore/v1/firestore.grpc.pb.h"

#include <google/protobuf/util/json_util.h>
#include <grpcpp/grpcpp.h>

#include <QJsonDocument>
#include <QUrl>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace orbel {

namespace v1 = google::firestore::v1;

namespace {

std::string utf8(const QString &text)
{
    return text.toStdString();
}

QString text(const std::string &bytes)
{
    return QString::fromStdString(bytes);
}

QList<int> ids(const google::protobuf::RepeatedField<int32_t> &field)
{
    return QList<int>(field.begin(), field.end());
}

// The document in the same JSON form as the REST answers, so that both read it by one rule.
Document decodeDocument(const v1::Document &document)
{
    std::string json;
    google::protobuf::util::JsonPrintOptions options;
    if (google::protobuf::util::MessageToJsonString(document, &json, options).ok()) {
        if (auto decoded = firestore::decodeDocument(QJsonDocument::fromJson(QByteArray::fromStdString(json)).object()))
            return std::move(*decoded);
    }
    const QString path = firestore::documentPathOf(text(document.name()));
    return {paths::lastSegment(path), path, {}};
}

Document goneDocument(const std::string &name)
{
    const QString path = firestore::documentPathOf(text(name));
    return {paths::lastSegment(path), path, {}};
}

ListenEvent decodeResponse(const v1::ListenResponse &response)
{
    ListenEvent event;
    switch (response.response_type_case()) {
    case v1::ListenResponse::kTargetChange: {
        const v1::TargetChange &change = response.target_change();
        event.kind = ListenEvent::Kind::TargetChange;
        switch (change.target_change_type()) {
        case v1::TargetChange::ADD:
            event.change = ListenEvent::Change::Add;
            break;
        case v1::TargetChange::REMOVE:
            event.change = ListenEvent::Change::Remove;
            break;
        case v1::TargetChange::CURRENT:
            event.change = ListenEvent::Change::Current;
            break;
        case v1::TargetChange::RESET:
            event.change = ListenEvent::Change::Reset;
            break;
        default:
            event.change = ListenEvent::Change::NoChange;
            break;
        }
        event.targetIds = ids(change.target_ids());
        event.resumeToken = QByteArray::fromStdString(change.resume_token());
        event.consistent = change.has_read_time();
        if (change.has_cause() && change.cause().code() != 0)
            event.cause = text(change.cause().message());
        break;
    }
    case v1::ListenResponse::kDocumentChange: {
        const v1::DocumentChange &change = response.document_change();
        event.kind = ListenEvent::Kind::DocumentChanged;
        event.document = decodeDocument(change.document());
        const auto &time = change.document().update_time();
        event.updateTime = QStringLiteral("%1.%2").arg(time.seconds()).arg(time.nanos(), 9, 10, QLatin1Char('0'));
        event.targetIds = ids(change.target_ids());
        event.removedTargetIds = ids(change.removed_target_ids());
        break;
    }
    case v1::ListenResponse::kDocumentDelete:
        event.kind = ListenEvent::Kind::DocumentGone;
        event.document = goneDocument(response.document_delete().document());
        event.removedTargetIds = ids(response.document_delete().removed_target_ids());
        break;
    case v1::ListenResponse::kDocumentRemove:
        event.kind = ListenEvent::Kind::DocumentGone;
        event.document = goneDocument(response.document_remove().document());
        event.removedTargetIds = ids(response.document_remove().removed_target_ids());
        break;
    case v1::ListenResponse::kFilter:
        event.kind = ListenEvent::Kind::ExistenceFilter;
        event.targetIds = {response.filter().target_id()};
        event.count = response.filter().count();
        break;
    default:
        // A kind of answer this program does not know: a change of nothing it follows.
        event.kind = ListenEvent::Kind::TargetChange;
        break;
    }
    return event;
}

ListenEnd endOf(const grpc::Status &status)
{
    const QString message = text(status.error_message());
    switch (status.error_code()) {
    case grpc::StatusCode::UNAUTHENTICATED:
        return {ListenEnd::Reason::Unauthenticated, message};
    case grpc::StatusCode::PERMISSION_DENIED:
    case grpc::StatusCode::INVALID_ARGUMENT:
    case grpc::StatusCode::NOT_FOUND:
    case grpc::StatusCode::FAILED_PRECONDITION:
    case grpc::StatusCode::UNIMPLEMENTED:
    case grpc::StatusCode::OUT_OF_RANGE:
    case grpc::StatusCode::ALREADY_EXISTS:
        return {ListenEnd::Reason::Refused, message};
    default:
        // UNAVAILABLE, a lost connection, a service that closed the stream (even with OK), an
        // internal error, a deadline: all worth another stream.
        return {ListenEnd::Reason::Dropped, message.isEmpty() ? QStringLiteral("the stream closed") : message};
    }
}

} // namespace

struct ListenChannel::Private {
    std::shared_ptr<grpc::Channel> channel;
    std::unique_ptr<v1::Firestore::Stub> stub;
    QString database;
};

class ListenReactor;

// What the call object and the reactor share. The lock orders every start of a gRPC operation
// from outside the reactor's own callbacks against the end of the call.
struct ListenCall::Shared {
    std::recursive_mutex lock;
    std::condition_variable_any finished;
    ListenCall *receiver = nullptr;   // cleared when the call object goes
    ListenReactor *reactor = nullptr; // cleared once the call is ending: nothing more may start
    bool done = false;
};

// The client side of one Listen call in the callback API. It keeps a hold on the call while the
// stream reads, so that writes asked for from the window's thread never start on an ended call,
// and deletes itself when gRPC is done with it.
class ListenReactor final : public grpc::ClientBidiReactor<v1::ListenRequest, v1::ListenResponse> {
public:
    ListenReactor(std::shared_ptr<ListenChannel::Private> channel, std::shared_ptr<ListenCall::Shared> shared)
        : m_channel(std::move(channel)), m_shared(std::move(shared))
    {
    }

    void start(const QString &token, const QList<ListenTarget> &targets)
    {
        m_context.AddMetadata("authorization", "Bearer " + utf8(token));
        // The database the stream is for, as the service routes requests by it.
        m_context.AddMetadata("google-cloud-resource-prefix", utf8(m_channel->database));
        m_context.AddMetadata("x-goog-request-params",
                              "database=" + QUrl::toPercentEncoding(m_channel->database).toStdString());
        m_channel->stub->async()->Listen(&m_context, this);
        std::lock_guard guard(m_shared->lock);
        for (const ListenTarget &target : targets)
            send(addRequest(target));
        StartRead(&m_response);
        AddHold();
        StartCall();
    }

    // Called with the shared lock held, while the call has not begun to end.
    void send(v1::ListenRequest request)
    {
        if (m_broken)
            return;
        m_writes.push_back(std::move(request));
        if (!m_writing) {
            m_writing = true;
            StartWrite(&m_writes.front());
        }
    }

    void cancel() { m_context.TryCancel(); }

    v1::ListenRequest addRequest(const ListenTarget &target) const
    {
        v1::ListenRequest request;
        request.set_database(utf8(m_channel->database));
        v1::Target *added = request.mutable_add_target();
        added->set_target_id(target.id);
        const QString root = m_channel->database + QStringLiteral("/documents");
        if (target.path.count(QLatin1Char('/')) % 2 == 1) {
            added->mutable_documents()->add_documents(utf8(root + QLatin1Char('/') + target.path));
        } else {
            v1::Target::QueryTarget *query = added->mutable_query();
            const qsizetype slash = target.path.lastIndexOf(QLatin1Char('/'));
            query->set_parent(utf8(slash < 0 ? root : root + QLatin1Char('/') + target.path.left(slash)));
            query->mutable_structured_query()->add_from()->set_collection_id(utf8(target.path.mid(slash + 1)));
        }
        if (!target.resumeToken.isEmpty()) {
            added->set_resume_token(target.resumeToken.toStdString());
            if (target.expectedCount >= 0)
                added->mutable_expected_count()->set_value(target.expectedCount);
        }
        return request;
    }

    v1::ListenRequest removeRequest(int targetId) const
    {
        v1::ListenRequest request;
        request.set_database(utf8(m_channel->database));
        request.set_remove_target(targetId);
        return request;
    }

    void OnWriteDone(bool ok) override
    {
        std::lock_guard guard(m_shared->lock);
        m_writes.pop_front();
        if (!ok) {
            // The stream is broken; the read that fails next ends the call.
            m_broken = true;
            m_writes.clear();
        }
        if (!m_writes.empty())
            StartWrite(&m_writes.front());
        else
            m_writing = false;
    }

    void OnReadDone(bool ok) override
    {
        if (!ok) {
            {
                std::lock_guard guard(m_shared->lock);
                m_shared->reactor = nullptr;
            }
            RemoveHold();
            return;
        }
        const QList<ListenEvent> events{decodeResponse(m_response)};
        {
            std::lock_guard guard(m_shared->lock);
            if (ListenCall *receiver = m_shared->receiver)
                QMetaObject::invokeMethod(
                    receiver, [receiver, events] { emit receiver->received(events); }, Qt::QueuedConnection);
        }
        StartRead(&m_response);
    }

    void OnDone(const grpc::Status &status) override
    {
        const std::shared_ptr<ListenCall::Shared> shared = m_shared;
        {
            std::lock_guard guard(shared->lock);
            shared->reactor = nullptr;
            if (ListenCall *receiver = shared->receiver)
                QMetaObject::invokeMethod(
                    receiver, [receiver, end = endOf(status)] { emit receiver->ended(end); }, Qt::QueuedConnection);
            shared->done = true;
        }
        shared->finished.notify_all();
        delete this;
    }

private:
    std::shared_ptr<ListenChannel::Private> m_channel;
    std::shared_ptr<ListenCall::Shared> m_shared;
    grpc::ClientContext m_context;
    v1::ListenResponse m_response;
    std::deque<v1::ListenRequest> m_writes;
    bool m_writing = false;
    bool m_broken = false;
};

ListenChannel::ListenChannel(const ListenEndpoint &endpoint, QString database, Backoff backoff)
    : d(std::make_shared<Private>())
{
    grpc::ChannelArguments arguments;
    // Only the pauses between connection attempts; the library reads its "min reconnect backoff"
    // as the least time an attempt is given to connect, which stays at its default so a slow
    // network's handshake is not cut short.
    arguments.SetInt(GRPC_ARG_INITIAL_RECONNECT_BACKOFF_MS, backoff.initialMs);
    arguments.SetInt(GRPC_ARG_MAX_RECONNECT_BACKOFF_MS, backoff.maxMs);
    const auto credentials =
        endpoint.plainText ? grpc::InsecureChannelCredentials() : grpc::SslCredentials(grpc::SslCredentialsOptions());
    d->channel = grpc::CreateCustomChannel(utf8(endpoint.address), credentials, arguments);
    d->stub = v1::Firestore::NewStub(d->channel);
    d->database = std::move(database);
}

ListenChannel::~ListenChannel() = default;

std::unique_ptr<ListenCall> ListenChannel::open(const QString &token, const QList<ListenTarget> &targets)
{
    auto shared = std::make_shared<ListenCall::Shared>();
    std::unique_ptr<ListenCall> call(new ListenCall(shared));
    auto *reactor = new ListenReactor(d, shared);
    {
        std::lock_guard guard(shared->lock);
        shared->receiver = call.get();
        shared->reactor = reactor;
    }
    reactor->start(token, targets);
    return call;
}

ListenCall::ListenCall(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

ListenCall::~ListenCall()
{
    std::unique_lock guard(m_shared->lock);
    m_shared->receiver = nullptr;
    if (m_shared->reactor)
        m_shared->reactor->cancel();
    // A cancelled call ends at once; the bound only keeps a wedged library from stopping the
    // program (the reactor then still holds all it needs).
    m_shared->finished.wait_for(guard, std::chrono::seconds(5), [this] { return m_shared->done; });
}

void ListenCall::add(const ListenTarget &target)
{
    std::lock_guard guard(m_shared->lock);
    if (m_shared->reactor)
        m_shared->reactor->send(m_shared->reactor->addRequest(target));
}

void ListenCall::remove(int targetId)
{
    std::lock_guard guard(m_shared->lock);
    if (m_shared->reactor)
        m_shared->reactor->send(m_shared->reactor->removeRequest(targetId));
}

} // namespace orbel
