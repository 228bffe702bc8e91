#include "backend/auth/pkce.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

using namespace orbel;

class TestPkce : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void challengeForKnownVerifier_data()
    {
        QTest::addColumn<QByteArray>("verifier");
        QTest::addColumn<QByteArray>("challenge");
        // RFC 7636, appendix B.
        QTest::newRow("rfc7636") << QByteArray("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk")
                                 << QByteArray("E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
        // Its digest in base64url needs the '_' replacement and drops one '='.
        QTest::newRow("single letter") << QByteArray("a") << QByteArray("ypeBEsobvcr6wjGzmiPcTaeG7_gUfE5yuYB3ha_uSLs");
    }
    void challengeForKnownVerifier()
    {
        QFETCH(QByteArray, verifier);
        QFETCH(QByteArray, challenge);
        QCOMPARE(Pkce::challengeFor(verifier), challenge);
    }

    void generatedPairsAreValidAndFresh()
    {
        static const QRegularExpression unreserved(QStringLiteral("^[A-Za-z0-9_-]{43}$"));
        QSet<QByteArray> verifiers;
        for (int i = 0; i < 50; ++i) {
            const Pkce pkce = Pkce::generate();
            QVERIFY2(unreserved.match(QString::fromLatin1(pkce.verifier)).hasMatch(), pkce.verifier.constData());
            QCOMPARE(pkce.challenge, Pkce::challengeFor(pkce.verifier));
            verifiers.insert(pkce.verifier);
        }
        QCOMPARE(verifiers.size(), 50);
    }

    void randomTokensHaveTheAskedEntropy_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<int>("length");
        QTest::newRow("24 bytes") << 24 << 32;
        QTest::newRow("32 bytes") << 32 << 43;
        QTest::newRow("1 byte") << 1 << 2;
    }
    void randomTokensHaveTheAskedEntropy()
    {
        QFETCH(int, bytes);
        QFETCH(int, length);
        const QByteArray token = randomUrlSafeToken(bytes);
        QCOMPARE(token.size(), length);
        QCOMPARE(QByteArray::fromBase64(token, QByteArray::Base64UrlEncoding).size(), bytes);
    }
};

QTEST_GUILESS_MAIN(TestPkce)
#include "test_pkce.moc"
