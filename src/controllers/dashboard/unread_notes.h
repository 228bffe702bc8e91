#pragma once

#include "controllers/stored_entries_model.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orbel {

// How many notes have come since the notes were last seen, for the dashboard's notes control
// while the notes panel is off the page. A note counts when its "created" is later than the
// moment the notes were last seen (at first, the moment the counter was made: the notes the
// page opens with are not new). While `seeing` is set, the notes are being seen: nothing counts.
class UnreadNotes : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::StoredEntriesModel *comments READ comments WRITE setComments NOTIFY commentsChanged)
    Q_PROPERTY(bool seeing READ seeing WRITE setSeeing NOTIFY seeingChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    explicit UnreadNotes(QObject *parent = nullptr);

    StoredEntriesModel *comments() const { return m_comments; }
    void setComments(StoredEntriesModel *comments);
    bool seeing() const { return m_seeing; }
    void setSeeing(bool seeing);
    int count() const { return m_count; }

    // The present moment, read when the notes are seen (tests set their own).
    void setClock(std::function<QDateTime()> now);

Q_SIGNALS:
    void commentsChanged();
    void seeingChanged();
    void countChanged();

private:
    void seenNow();
    void recount();

    QPointer<StoredEntriesModel> m_comments;
    std::function<QDateTime()> m_now;
    QDateTime m_seenAt;
    bool m_seeing = false;
    int m_count = 0;
};

} // namespace orbel
