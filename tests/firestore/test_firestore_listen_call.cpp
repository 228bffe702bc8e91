// The Listen call beneath the cloud store's watches, on the Firestore test server: what the
// stream answers, and how it ends, reach the call's receiver in order, even when the stream
// answered before the receiver had connected (the program was busy right after opening it).
#include "backend/store/firestore_codec.h"
#include "backend/store/firestore_listen_call.h"
#include "support/firestore_listen_service.h"
#include "support/firestore_test_server.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <QUrl>

#include <functional>

using namespace orbel;
using namespace orbel::test;

namespace {

const QString kTasks = "users/ada/projects/p1/tasks";

// Keeps the thread from its event loop until `done` holds (at most 5 s), then a little longer,
// so that whatever the library's threads receive meanwhile has been handed over.
void busyUntil(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(5000);
    while (!done() && !deadline.hasExpired())
        QThread::msleep(5);
    QThread::msleep(200);
}

// "ADD 1", "DOC tasks/a 1", "CURRENT 1", "NO_CHANGE consistent", ... for each event.
QStringList described(const QList<QList<QVariant>> &received)
{
    QStringList out;
    for (const QList<QVariant> &arguments : received)
        for (const ListenEvent &event : arguments.first().value<QList<ListenEvent>>()) {
            QStringList ids;
            for (int id : event.targetIds)
                ids.append(QString::number(id));
            switch (event.kind) {
            case ListenEvent::Kind::TargetChange: {
                static const char *const kChanges[] = {"NO_CHANGE", "ADD", "REMOVE", "CURRENT", "RESET"};
                out.append(QString::fromLatin1(kChanges[int(event.change)]) + (ids.isEmpty() ? "" : " " + ids.join(','))
                           + (event.consistent ? " consistent" : ""));
                break;
            }
            case ListenEvent::Kind::DocumentChanged:
                out.append("DOC " + event.document.path().mid(kTasks.size() + 1) + " " + ids.join(','));
                break;
            case ListenEvent::Kind::DocumentGone:
                out.append("GONE " + event.document.path().mid(kTasks.size() + 1));
                break;
            case ListenEvent::Kind::ExistenceFilter:
                out.append("FILTER " + ids.join(',') + " " + QString::number(event.count));
                break;
            }
        }
    return out;
}

} // namespace

class TestFirestoreListenCall : public QObject {
    Q_OBJECT
private slots:
    void receiverConnectedLateMissesNothing()
    {
        FirestoreTestServer server;
        server.putDocument(kTasks + "/a", firestore::encodeFields({{"taskTitle", "Grind"}}));
        const QUrl url(server.listenUrl());
        ListenChannel channel({QStringLiteral("%1:%2").arg(url.host()).arg(url.port()), true},
                              "projects/" + server.projectId() + "/databases/(default)", {20, 500});

        const std::unique_ptr<ListenCall> call = channel.open("token-1", {{1, kTasks, {}, -1}});
        // The stream answers and is cut while this thread is still busy with what opened it.
        busyUntil([&] { return server.listen().log().documentsSent == 1; });
        server.listen().dropConnections();
        busyUntil([&] { return server.listen().log().openStreams == 0; });

        QSignalSpy received(call.get(), &ListenCall::received);
        QSignalSpy ended(call.get(), &ListenCall::ended);
        QTRY_COMPARE(ended.size(), 1);
        QCOMPARE(described(received), (QStringList{"ADD 1", "DOC a 1", "CURRENT 1", "NO_CHANGE consistent"}));
        QCOMPARE(ended.first().first().value<ListenEnd>().reason, ListenEnd::Reason::Dropped);
    }
};

QTEST_GUILESS_MAIN(TestFirestoreListenCall)
#include "test_firestore_listen_call.moc"
