#pragma once

#include <QByteArray>
#include <QCoroTask>

#include <memory>

class QNetworkReply;

namespace orbel {

// Owns a reply: one still running when its owner goes (the request was abandoned) is stopped
// first, without calling back into a frame that is gone, and deleted later.
struct ReplyStopper {
    void operator()(QNetworkReply *reply) const;
};
using OwnedReply = std::unique_ptr<QNetworkReply, ReplyStopper>;

// What came of reading a reply's answer within limits.
struct BoundedRead {
    QByteArray body;
    bool tooLarge = false;     // more than the limit was announced or received; the reply was aborted
    bool pastDeadline = false; // still running at the deadline; the reply was aborted
};

// Waits for `reply` to finish, reading its answer as it comes: at most `maxBytes` of it are kept
// (never the whole of a flood), and the reply is given up when the answer passes `maxBytes` or
// the whole takes longer than `deadlineMs`, however slowly its bytes keep coming. The caller owns
// the reply and reads its status and error afterwards.
QCoro::Task<BoundedRead> readBounded(QNetworkReply *reply, qint64 maxBytes, int deadlineMs);

} // namespace orbel
