#include "backend/net/bounded_read.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QTimer>

namespace orbel {

void ReplyStopper::operator()(QNetworkReply *reply) const
{
    if (!reply)
        return;
    QObject::disconnect(reply, nullptr, nullptr, nullptr);
    reply->abort();
    reply->deleteLater();
}

QCoro::Task<BoundedRead> readBounded(QNetworkReply *reply, qint64 maxBytes, int deadlineMs)
{
    BoundedRead out;
    // Reads one byte past the limit at most, which is enough to know; read() allocates what it is
    // asked for, so it is never asked for more than is there.
    const auto take = [reply, maxBytes, &out] {
        out.body += reply->read(qMin(reply->bytesAvailable(), maxBytes + 1 - out.body.size()));
        if (out.body.size() > maxBytes && !out.tooLarge) {
            out.tooLarge = true;
            reply->abort();
        }
    };
    // Every connection has the reply as its context, so none outlives it.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, &out] {
        const QVariant announced = reply->header(QNetworkRequest::ContentLengthHeader);
        if (announced.isValid() && announced.toLongLong() > maxBytes) {
            out.tooLarge = true;
            reply->abort();
        }
    });
    QObject::connect(reply, &QNetworkReply::readyRead, reply, take);
    QTimer deadline;
    deadline.setSingleShot(true);
    // A coarse timer may fire a little early; a caller that measures the same deadline must find
    // it passed.
    deadline.setTimerType(Qt::PreciseTimer);
    QObject::connect(&deadline, &QTimer::timeout, reply, [reply, &out] {
        out.pastDeadline = true;
        reply->abort();
    });
    deadline.start(deadlineMs);
    if (!reply->isFinished())
        co_await reply;
    deadline.stop();
    if (!out.tooLarge && reply->isOpen())
        take();
    co_return out;
}

} // namespace orbel
