#include "backend/auth/auth_messages.h"
#include "backend/auth/identity_request.h"
#include "http_stub.h"
#include "support/await.h"

#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTest>

using namespace orbel;

namespace {

QByteArray errorBody(const QString &message, const QString &status = QStringLiteral("INVALID_ARGUMENT"))
{
    return QJsonDocument(QJsonObject{{QStringLiteral("error"), QJsonObject{{QStringLiteral("code"), 400},
                                                                           {QStringLiteral("message"), message},
                                                                           {QStringLiteral("status"), status}}}})
        .toJson();
}

} // namespace

class TestIdentityRequest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void errorAnswersBecomeCodes_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");

        QTest::newRow("bare code") << errorBody(QStringLiteral("EMAIL_EXISTS")) << 400 << "EMAIL_EXISTS"
                                   << authErrorMessage(QStringLiteral("EMAIL_EXISTS"));
        QTest::newRow("code with explanation")
            << errorBody(QStringLiteral("WEAK_PASSWORD : Password should be at least 6 characters")) << 400
            << "WEAK_PASSWORD" << authErrorMessage(QStringLiteral("WEAK_PASSWORD"));
        QTest::newRow("credentials") << errorBody(QStringLiteral("INVALID_LOGIN_CREDENTIALS")) << 400
                                     << "INVALID_LOGIN_CREDENTIALS"
                                     << authErrorMessage(QStringLiteral("INVALID_LOGIN_CREDENTIALS"));
        QTest::newRow("unknown code keeps the service's explanation")
            << errorBody(QStringLiteral("BRAND_NEW_CODE : Something the service added later")) << 400
            << "BRAND_NEW_CODE"
            << "Something the service added later";
        QTest::newRow("sentence instead of a code falls back to the status")
            << errorBody(QStringLiteral("The Auth Emulator only support sign-in with google.com using id_token."),
                         QStringLiteral("NOT_IMPLEMENTED"))
            << 501 << "NOT_IMPLEMENTED"
            << "The Auth Emulator only support sign-in with google.com using id_token.";
        QTest::newRow("not json") << QByteArray("<html>Bad gateway</html>") << 502 << "HTTP_502"
                                  << authErrorMessage(QStringLiteral("HTTP_502"));
        QTest::newRow("message of the wrong type") << QByteArray(R"({"error":{"message":42}})") << 400 << "HTTP_400"
                                                   << authErrorMessage(QStringLiteral("HTTP_400"));
        QTest::newRow("error of the wrong type")
            << QByteArray(R"({"error":"nope"})") << 403 << "HTTP_403" << authErrorMessage(QStringLiteral("HTTP_403"));
    }
    void errorAnswersBecomeCodes()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, httpStatus);
        QFETCH(QString, code);
        QFETCH(QString, message);
        const AuthError error = identityError(body, httpStatus);
        QCOMPARE(error.code(), code);
        QCOMPARE(error.message(), message);
    }

    void answersOfTheService_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code"); // "" when the call succeeds

        QTest::newRow("success") << 200 << QByteArray(R"({"localId":"abc"})") << "";
        QTest::newRow("refusal") << 400 << errorBody(QStringLiteral("EMAIL_NOT_FOUND")) << "EMAIL_NOT_FOUND";
        QTest::newRow("server error") << 500 << QByteArray("oops") << "HTTP_500";
        QTest::newRow("success that is not json") << 200 << QByteArray("<html></html>") << "BAD_RESPONSE";
        QTest::newRow("success that is an array") << 200 << QByteArray("[1,2]") << "BAD_RESPONSE";
    }
    void answersOfTheService()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);

        test::HttpStub stub;
        stub.setReply(status, body);
        QNetworkAccessManager network;
        const QByteArray sent = R"({"email":"ann@example.com"})";
        QString caught;
        QJsonObject answer;
        try {
            answer = test::await(
                postForJson(&network, stub.url(QStringLiteral("/v1/accounts:lookup?key=k")), "application/json", sent));
        } catch (const AuthError &error) {
            caught = error.code();
        }
        QCOMPARE(caught, code);
        if (code.isEmpty())
            QCOMPARE(answer.value(QStringLiteral("localId")).toString(), QStringLiteral("abc"));

        QCOMPARE(stub.requests().size(), 1);
        const auto &request = stub.requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/v1/accounts:lookup?key=k"));
        QCOMPARE(request.headers.value("content-type"), QByteArray("application/json"));
        QCOMPARE(request.body, sent);
    }

    void noAnswerIsANetworkError()
    {
        // A port that was just free: nothing listens there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        const quint16 port = probe.serverPort();
        probe.close();

        QNetworkAccessManager network;
        try {
            test::await(postForJson(&network, QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(port)),
                                    "application/json", "{}"));
            QFAIL("the request did not fail");
        } catch (const AuthError &error) {
            QCOMPARE(error.code(), QStringLiteral("NETWORK_ERROR"));
            QCOMPARE(error.message(), authErrorMessage(QStringLiteral("NETWORK_ERROR")));
        }
    }
};

QTEST_GUILESS_MAIN(TestIdentityRequest)
#include "test_identity_request.moc"
