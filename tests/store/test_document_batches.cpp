// A read's documents decoded beside the rows being read: whatever the number of rows, the
// documents come out in row order with their ids, paths and fields, and damage anywhere names
// the first damaged document.
#include "backend/store/document_batches.h"

#include <QTest>

using namespace orbel;

namespace {

constexpr qsizetype atOnce = DocumentBatches::DecodedAtOnce;
constexpr qsizetype batch = DocumentBatches::BatchRows;

Fields fieldsOf(qsizetype row)
{
    return {{"taskTitle", QStringLiteral("Task %1").arg(row)},
            {"status", row % 3 ? "todo" : "completed"},
            {"priorityLevel", row}};
}

QString idOf(qsizetype row)
{
    return QStringLiteral("id%1").arg(row, 6, 10, QLatin1Char('0'));
}

} // namespace

class TestDocumentBatches : public QObject {
    Q_OBJECT
private slots:
    void documentsInRowOrder_data()
    {
        QTest::addColumn<qsizetype>("rows");
        for (const qsizetype rows : {qsizetype(0), qsizetype(1), atOnce, atOnce + 1, atOnce + batch, atOnce + batch + 1,
                                     atOnce + 3 * batch + 17})
            QTest::addRow("%lld rows", qlonglong(rows)) << rows;
    }
    void documentsInRowOrder()
    {
        QFETCH(qsizetype, rows);
        DocumentBatches batches(QStringLiteral("users/u1/projects/p1/tasks"));
        for (qsizetype row = 0; row < rows; ++row)
            QVERIFY(batches.add(idOf(row).toUtf8(), encodeFields(fieldsOf(row))));
        const DocumentBatches::Outcome out = batches.finish();
        QVERIFY(!out.damagedId);
        QCOMPARE(out.documents.size(), rows);
        for (qsizetype row = 0; row < rows; ++row) {
            const Document &d = out.documents.at(row);
            QCOMPARE(d.id(), idOf(row));
            QCOMPARE(d.path(), "users/u1/projects/p1/tasks/" + idOf(row));
            QCOMPARE(d.fields, fieldsOf(row));
        }
    }

    // Damaged rows among the first ones are refused as they are added; later ones show at the
    // end, by the first of them, wherever the batches finish.
    void damageNamesTheFirstDamagedDocument_data()
    {
        QTest::addColumn<QList<qsizetype>>("damaged");
        QTest::addColumn<qsizetype>("refusedAt");
        QTest::newRow("among the first rows") << QList<qsizetype>{5, atOnce + 10} << qsizetype(5);
        QTest::newRow("in a full batch") << QList<qsizetype>{atOnce + 10, atOnce + 2 * batch + 3} << qsizetype(-1);
        QTest::newRow("in two batches") << QList<qsizetype>{atOnce + batch + 1, atOnce + 2 * batch} << qsizetype(-1);
        QTest::newRow("in the last, partial batch") << QList<qsizetype>{atOnce + 2 * batch + 40} << qsizetype(-1);
    }
    void damageNamesTheFirstDamagedDocument()
    {
        QFETCH(QList<qsizetype>, damaged);
        QFETCH(qsizetype, refusedAt);
        const qsizetype rows = atOnce + 2 * batch + 100;
        DocumentBatches batches(QStringLiteral("c"));
        for (qsizetype row = 0; row < rows; ++row) {
            QByteArray blob = encodeFields(fieldsOf(row));
            if (damaged.contains(row))
                blob.chop(1);
            const bool taken = batches.add(idOf(row).toUtf8(), blob);
            QCOMPARE(taken, row != refusedAt);
            if (!taken) {
                QCOMPARE(batches.lastId(), idOf(row));
                return;
            }
        }
        const DocumentBatches::Outcome out = batches.finish();
        QCOMPARE(out.damagedId, std::optional<QString>(idOf(damaged.first())));
    }
};

QTEST_GUILESS_MAIN(TestDocumentBatches)
#include "test_document_batches.moc"
