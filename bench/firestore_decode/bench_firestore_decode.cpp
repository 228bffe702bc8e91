// Decoding a Firestore list answer of 1,000 task documents into Documents, against parsing the
// same bytes with QJsonDocument alone (the floor every decoder pays). Prints both, best of N runs,
// and the ratio.

#include "backend/store/firestore_codec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cstdio>
#include <limits>
#include <utility>

using namespace orbel;

namespace {

constexpr int kDocuments = 1000;
constexpr int kRuns = 40;

QJsonObject stringValue(const QString &s)
{
    return QJsonObject{{QStringLiteral("stringValue"), s}};
}

// A list answer as the service sends it: documents with name, fields, createTime, updateTime.
QByteArray listAnswer()
{
    const QStringList statuses{QStringLiteral("todo"), QStringLiteral("inProgress"), QStringLiteral("completed")};
    QJsonArray documents;
    for (int i = 0; i < kDocuments; ++i) {
        const QString id = QStringLiteral("Tk%1xYz09AbCdEfGhIj").arg(i, 4, 10, QLatin1Char('0')).left(20);
        QJsonObject fields{
            {QStringLiteral("taskTitle"), stringValue(QStringLiteral("Grind the second lens %1").arg(i))},
            {QStringLiteral("phase"),
             stringValue(i % 2 ? QStringLiteral("3D Design") : QStringLiteral("Optical Design"))},
            {QStringLiteral("taskDescription"),
             stringValue(QStringLiteral("Check the curvature against drawing %1 and note the deviation.").arg(i))},
            {QStringLiteral("pilot"), stringValue(QStringLiteral("@Ada Lovelace"))},
            {QStringLiteral("copilot"), stringValue(QStringLiteral("@Grace Hopper"))},
            {QStringLiteral("startDate"), stringValue(QStringLiteral("2023/7/%1").arg(1 + i % 28))},
            {QStringLiteral("endDate"), stringValue(QStringLiteral("2023/8/%1").arg(1 + i % 28))},
            {QStringLiteral("status"), stringValue(statuses[i % 3])},
            {QStringLiteral("priorityLevel"),
             QJsonObject{{QStringLiteral("integerValue"), QString::number(1 + i % 3)}}},
        };
        documents.append(QJsonObject{
            {QStringLiteral("name"),
             QStringLiteral("projects/demo-orbel/databases/(default)/documents/users/u1/projects/p1/tasks/") + id},
            {QStringLiteral("fields"), fields},
            {QStringLiteral("createTime"), QStringLiteral("2023-07-04T09:05:00.000123Z")},
            {QStringLiteral("updateTime"), QStringLiteral("2023-07-04T09:05:00.000456Z")},
        });
    }
    return QJsonDocument(QJsonObject{{QStringLiteral("documents"), documents}}).toJson(QJsonDocument::Compact);
}

// The result a run makes is freed after its time is taken, in both measurements alike.
template<typename F>
double bestOf(F &&run)
{
    double best = std::numeric_limits<double>::max();
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        const auto result = run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
        Q_UNUSED(result);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray body = listAnswer();

    const double parseMs = bestOf([&] { return QJsonDocument::fromJson(body); });
    const double decodeMs = bestOf([&] {
        const QJsonDocument json = QJsonDocument::fromJson(body);
        QList<Document> documents;
        firestore::appendDocuments(json.object().value(QLatin1StringView("documents")).toArray(), documents);
        return std::make_pair(json, documents);
    });

    // One check that the decoder did the whole work.
    QList<Document> check;
    firestore::appendDocuments(QJsonDocument::fromJson(body).object().value(QLatin1String("documents")).toArray(),
                               check);
    if (check.size() != kDocuments || check.last().fields.size() != 9
        || check.last().value(QStringLiteral("priorityLevel"))->toInteger() != 1 + (kDocuments - 1) % 3) {
        std::fprintf(stderr, "decoded documents are incomplete\n");
        return 1;
    }

    std::printf("body: %lld bytes, %d documents of 9 fields, best of %d runs\n", (long long)body.size(), kDocuments,
                kRuns);
    std::printf("QJsonDocument::fromJson alone: %.3f ms\n", parseMs);
    std::printf("parse and decode into Documents: %.3f ms\n", decodeMs);
    std::printf("RESULT firestore_decode %.2f\n", decodeMs / parseMs);
    return 0;
}
