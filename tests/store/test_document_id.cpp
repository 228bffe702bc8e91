#include "backend/store/document_id.h"

#include <QHash>
#include <QSet>
#include <QTest>

class TestDocumentId : public QObject {
    Q_OBJECT
private slots:
    void idsAreTwentyEvenlyDrawnCharacters()
    {
        const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789");
        const int count = 10000;
        QSet<QString> ids;
        QHash<QChar, int> seen;
        for (int i = 0; i < count; ++i) {
            const QString id = orbel::newDocumentId();
            QCOMPARE(id.size(), 20);
            for (const QChar c : id) {
                QVERIFY2(alphabet.contains(c), qPrintable(id));
                ++seen[c];
            }
            ids.insert(id);
        }
        QCOMPARE(ids.size(), count);
        QCOMPARE(seen.size(), alphabet.size());
        // 200,000 draws: each character is expected 3226 times with a spread of 56. Taking bytes
        // modulo 62 would give eight characters about 3900.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it)
            QVERIFY2(it.value() > 2900 && it.value() < 3560,
                     qPrintable(QStringLiteral("%1 drawn %2 times").arg(it.key()).arg(it.value())));
    }
};

QTEST_GUILESS_MAIN(TestDocumentId)
#include "test_document_id.moc"
