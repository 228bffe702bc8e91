#include "backend/store/document_batches.h"

#include <QtConcurrent>

namespace orbel {

DocumentBatches::DocumentBatches(QString collection) : m_collection(std::move(collection)) {}

DocumentBatches::~DocumentBatches()
{
    // A read that failed halfway leaves batches on their way; they own what they decode.
    for (QFuture<Outcome> &running : m_running)
        running.waitForFinished();
}

bool DocumentBatches::decodeRow(FieldBlobReader &reader, const QString &collection, QByteArrayView id,
                                QByteArrayView blob, QList<Document> &into, QString &damagedId)
{
    QString text = QString::fromUtf8(id.data(), id.size());
    auto fields = reader.decode(blob);
    if (!fields) {
        damagedId = std::move(text);
        return false;
    }
    into.append(Document::inCollection(collection, std::move(text), std::move(*fields)));
    return true;
}

bool DocumentBatches::add(QByteArrayView id, QByteArrayView blob)
{
    if (m_running.isEmpty() && m_decoded.size() < DecodedAtOnce)
        return decodeRow(m_reader, m_collection, id, blob, m_decoded, m_lastId);
    if (m_batch.rows.isEmpty())
        m_batch.bytes.reserve(BatchRows * (id.size() + blob.size()) * 5 / 4);
    m_batch.rows.append({m_batch.bytes.size(), id.size(), blob.size()});
    m_batch.bytes.append(id.data(), id.size());
    m_batch.bytes.append(blob.data(), blob.size());
    if (m_batch.rows.size() == BatchRows)
        dispatch();
    return true;
}

void DocumentBatches::dispatch()
{
    m_running.append(QtConcurrent::run(
        [collection = m_collection, batch = std::move(m_batch)] { return decode(collection, batch); }));
    m_batch = {};
}

DocumentBatches::Outcome DocumentBatches::decode(const QString &collection, const Batch &batch)
{
    Outcome out;
    out.documents.reserve(batch.rows.size());
    FieldBlobReader reader;
    QString damagedId;
    for (const Batch::Row &row : batch.rows) {
        const char *at = batch.bytes.constData() + row.at;
        if (!decodeRow(reader, collection, QByteArrayView(at, row.idSize),
                       QByteArrayView(at + row.idSize, row.blobSize), out.documents, damagedId)) {
            out.damagedId = std::move(damagedId);
            return out;
        }
    }
    return out;
}

DocumentBatches::Outcome DocumentBatches::finish()
{
    Outcome out;
    // The last, partial batch is decoded here while the others finish.
    Outcome last = m_batch.rows.isEmpty() ? Outcome{} : decode(m_collection, m_batch);
    m_batch = {};
    out.documents = std::move(m_decoded);
    out.documents.reserve(out.documents.size() + m_running.size() * BatchRows + last.documents.size());
    const auto take = [&out](Outcome batch) {
        if (out.damagedId)
            return;
        for (Document &document : batch.documents)
            out.documents.append(std::move(document));
        out.damagedId = std::move(batch.damagedId);
    };
    for (QFuture<Outcome> &running : m_running) {
        running.waitForFinished();
        take(running.takeResult());
    }
    m_running.clear();
    take(std::move(last));
    return out;
}

} // namespace orbel
