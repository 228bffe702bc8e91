// The notes control's count: the notes that came after the notes were last seen.
#include "controllers/dashboard/unread_notes.h"

#include <QSignalSpy>
#include <QTest>

using namespace orbel;

namespace {

const QDateTime kOpened(QDate(2025, 3, 7), QTime(10, 0), Qt::UTC);

Document note(const QString &text, const QDateTime &created)
{
    return Document{{}, {}, Fields{{"type", "text"}, {"comment", text}, {"created", Value::timestamp(created)}}};
}

struct Counter {
    StoredEntriesModel comments;
    QDateTime now = kOpened;
    UnreadNotes unread;
    Counter()
    {
        comments.replace({note("before", kOpened.addSecs(-3600))});
        unread.setClock([this] { return now; });
        unread.setComments(&comments);
    }
    void arrives(const QString &text, int secondsAfterOpening)
    {
        now = kOpened.addSecs(secondsAfterOpening);
        comments.append(note(text, now));
    }
};

} // namespace

class TestUnreadNotes : public QObject {
    Q_OBJECT
private slots:
    // The notes the page opens with are not new; each one that comes after is, until the notes
    // are seen.
    void countsWhatCameSinceSeen()
    {
        Counter c;
        QCOMPARE(c.unread.count(), 0);
        QSignalSpy changed(&c.unread, &UnreadNotes::countChanged);
        c.arrives("one", 10);
        c.arrives("two", 20);
        QCOMPARE(c.unread.count(), 2);
        QCOMPARE(changed.size(), 2);

        c.now = kOpened.addSecs(30);
        c.unread.setSeeing(true);
        QCOMPARE(c.unread.count(), 0);
        c.arrives("read as it comes", 40);
        QCOMPARE(c.unread.count(), 0);
        c.now = kOpened.addSecs(50);
        c.unread.setSeeing(false);
        QCOMPARE(c.unread.count(), 0);

        c.arrives("three", 60);
        QCOMPARE(c.unread.count(), 1);
    }

    // A list read again (another opening of the same page) keeps counting by "created": the
    // new notes among the rows stay new, the old ones do not become new.
    void aListReadAgainCountsTheSame()
    {
        Counter c;
        c.arrives("one", 10);
        QList<Document> again = c.comments.documents();
        c.comments.replace(again);
        QCOMPARE(c.unread.count(), 1);
        c.comments.clear();
        QCOMPARE(c.unread.count(), 0);
    }

    // A note whose writer's clock lags behind, or without a "created" of its own, is not counted.
    void notesWithoutALaterCreated()
    {
        Counter c;
        c.now = kOpened.addSecs(10);
        c.comments.append(note("written earlier", kOpened.addSecs(-5)));
        c.comments.append(Document{{}, {}, Fields{{"type", "text"}, {"comment", "no date"}}});
        c.comments.append(Document{{}, {}, Fields{{"type", "text"}, {"created", "2030-01-01"}}});
        QCOMPARE(c.unread.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestUnreadNotes)
#include "test_unread_notes.moc"
