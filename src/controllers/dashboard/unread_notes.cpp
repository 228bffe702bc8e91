#include "controllers/dashboard/unread_notes.h"

namespace orbel {

UnreadNotes::UnreadNotes(QObject *parent)
    : QObject(parent), m_now([] { return QDateTime::currentDateTimeUtc(); }), m_seenAt(m_now())
{
}

void UnreadNotes::setClock(std::function<QDateTime()> now)
{
    m_now = std::move(now);
    m_seenAt = m_now();
    recount();
}

void UnreadNotes::setComments(StoredEntriesModel *comments)
{
    if (m_comments == comments)
        return;
    if (m_comments)
        disconnect(m_comments, nullptr, this, nullptr);
    m_comments = comments;
    if (m_comments) {
        const auto changed = [this] {
            if (m_seeing)
                seenNow();
            recount();
        };
        connect(m_comments, &QAbstractItemModel::rowsInserted, this, changed);
        connect(m_comments, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(m_comments, &QAbstractItemModel::modelReset, this, changed);
        connect(m_comments, &QAbstractItemModel::dataChanged, this, changed);
    }
    Q_EMIT commentsChanged();
    recount();
}

void UnreadNotes::setSeeing(bool seeing)
{
    if (m_seeing == seeing)
        return;
    m_seeing = seeing;
    // Seen until the panel goes, so what came while it showed is not new afterwards.
    seenNow();
    recount();
    Q_EMIT seeingChanged();
}

void UnreadNotes::seenNow()
{
    m_seenAt = m_now();
}

void UnreadNotes::recount()
{
    int count = 0;
    if (m_comments && !m_seeing)
        for (const Document &note : m_comments->documents()) {
            const auto created = note.value(QStringLiteral("created"));
            if (created && created->isTimestamp() && created->toDateTime() > m_seenAt)
                ++count;
        }
    if (count == m_count)
        return;
    m_count = count;
    Q_EMIT countChanged();
}

} // namespace orbel
