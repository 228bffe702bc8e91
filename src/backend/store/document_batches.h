#pragma once

#include "backend/store/field_blob.h"
#include "model/document.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace orbel {

// The documents of one read of a collection, decoded while its rows are still being stepped
// through. The first rows are decoded at once on the reading thread, as a short read wants; past
// them the rows are copied out in batches, and each full batch is decoded on the thread pool
// while the reading thread goes on to the next rows, so that a long read takes about as long as
// stepping through its rows. The documents come out in the order their rows were added.
class DocumentBatches {
public:
    // Rows decoded on the reading thread before the batches start, and rows per batch.
    static constexpr qsizetype DecodedAtOnce = 2048;
    static constexpr qsizetype BatchRows = 4096;

    explicit DocumentBatches(QString collection);
    ~DocumentBatches();
    DocumentBatches(const DocumentBatches &) = delete;
    DocumentBatches &operator=(const DocumentBatches &) = delete;

    // One row: the document's id (UTF-8) and its stored fields. False when the row is decoded at
    // once and its fields are damaged; damage in a batch shows in finish().
    bool add(QByteArrayView id, QByteArrayView blob);
    // Every document added, in order; or the id of the first damaged one.
    struct Outcome {
        QList<Document> documents;
        std::optional<QString> damagedId;
    };
    Outcome finish();

    // The id of the row add() last refused.
    const QString &lastId() const { return m_lastId; }

private:
    struct Batch {
        QByteArray bytes;
        // Per row: where its id starts, the id's length and the blob's length; the blob follows
        // the id.
        struct Row {
            qsizetype at;
            qsizetype idSize;
            qsizetype blobSize;
        };
        QList<Row> rows;
    };
    // One row into `into`; false, with its id in `damagedId`, when its fields are damaged.
    static bool decodeRow(FieldBlobReader &reader, const QString &collection, QByteArrayView id, QByteArrayView blob,
                          QList<Document> &into, QString &damagedId);
    static Outcome decode(const QString &collection, const Batch &batch);
    void dispatch();

    // Shared by every document of the read.
    QString m_collection;
    FieldBlobReader m_reader;
    QList<Document> m_decoded;
    QString m_lastId;
    Batch m_batch;
    QList<QFuture<Outcome>> m_running;
};

} // namespace orbel
