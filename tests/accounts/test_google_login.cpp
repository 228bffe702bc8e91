#include "backend/auth/google_sign_in_consent.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "model/paths.h"
#include "support/await.h"
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

using namespace orbel;

namespace {

// A token endpoint on loopback that answers every request with one fixed HTTP response.
class TokenEndpoint : public QObject {
public:
    explicit TokenEndpoint(QByteArray response) : m_response(std::move(response))
    {
        m_server.listen(QHostAddress::LocalHost);
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    m_request += socket->readAll();
                    if (!m_request.contains("\r\n\r\n"))
                        return;
                    socket->write(m_response);
                    socket->disconnectFromHost();
                });
            }
        });
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(m_server.serverPort())); }

private:
    QTcpServer m_server;
    QByteArray m_response;
    QByteArray m_request;
};

QByteArray httpAnswer(int status, const QByteArray &body)
{
    return "HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: application/json\r\nContent-Length: "
           + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

// Google sign-in from the session controller through the desktop consent flow, with the test
// playing the browser: it reads the consent address and visits the loopback redirect.
class TestGoogleLogin : public QObject {
    Q_OBJECT
private slots:
    void throughTheBrowser_data()
    {
        QTest::addColumn<QString>("browser"); // "none", "declines", "consents"
        QTest::addColumn<int>("tokenStatus");
        QTest::addColumn<QStringList>("errors");
        QTest::addColumn<QStringList>("successes");
        QTest::newRow("no browser takes the address") << "none" << 200 << QStringList{} << QStringList{};
        QTest::newRow("the user declines") << "declines" << 200 << QStringList{} << QStringList{};
        QTest::newRow("consent, token exchange refused")
            << "consents" << 400 << QStringList{"Login Failed"} << QStringList{};
        QTest::newRow("consent, token given")
            << "consents" << 200 << QStringList{} << QStringList{"Successfully logged in"};
    }
    void throughTheBrowser()
    {
        QFETCH(QString, browser);
        QFETCH(int, tokenStatus);
        QFETCH(QStringList, errors);
        QFETCH(QStringList, successes);

        test::FakeAuthService auth(true);
        auth.addGoogleToken(QStringLiteral("ya29.granted"),
                            {QStringLiteral("g-7"), QStringLiteral("lin@example.com"), QStringLiteral("Lin")});
        test::FakeDocumentStore store;
        Navigator navigator;
        SnackBars snackBars;
        AuthController controller(auth, store, navigator, snackBars);

        TokenEndpoint endpoint(
            httpAnswer(tokenStatus, tokenStatus == 200
                                        ? R"({"access_token":"ya29.granted","expires_in":3599,"token_type":"Bearer"})"
                                        : R"({"error":"invalid_grant"})"));
        CloudConfig config;
        config.oauthClientId = QStringLiteral("client-1.apps.example");
        config.oauthClientSecret = QStringLiteral("client-secret");
        GoogleSignInConsent consent(config);
        consent.signIn().setEndpoints(QUrl(QStringLiteral("https://consent.example/auth")), endpoint.url());
        controller.setGoogleConsent(&consent);

        QNetworkAccessManager browserClient;
        QList<QUrl> opened;
        controller.setBrowserOpener([&](const QUrl &address) {
            opened.append(address);
            if (browser == QLatin1String("none"))
                return false;
            const QUrlQuery asked(address);
            QUrl redirect(asked.queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
            QUrlQuery answer;
            answer.addQueryItem(QStringLiteral("state"),
                                asked.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded));
            if (browser == QLatin1String("declines"))
                answer.addQueryItem(QStringLiteral("error"), QStringLiteral("access_denied"));
            else
                answer.addQueryItem(QStringLiteral("code"), QStringLiteral("auth-code-1"));
            redirect.setQuery(answer);
            QTimer::singleShot(0, &browserClient,
                               [&browserClient, redirect] { browserClient.get(QNetworkRequest(redirect)); });
            return true;
        });

        awaitGoogleLogin(controller);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(QUrlQuery(opened.first()).queryItemValue(QStringLiteral("code_challenge_method")),
                 QStringLiteral("S256"));
        QStringList shownErrors, shownSuccesses;
        for (const auto &s : snackBars.history())
            (s.kind == SnackBars::Error ? shownErrors : shownSuccesses).append(s.title);
        QCOMPARE(shownErrors, errors);
        QCOMPARE(shownSuccesses, successes);
        const auto stored = store.fieldsAt(paths::user(QStringLiteral("g-7")));
        QCOMPARE(stored.has_value(), !successes.isEmpty());
        if (stored)
            QCOMPARE(stored->string(QStringLiteral("name")), QStringLiteral("Lin"));
    }

private:
    static void awaitGoogleLogin(AuthController &controller)
    {
        bool done = false;
        auto run = [&]() -> QCoro::Task<> {
            co_await controller.runGoogleLogin();
            done = true;
        };
        auto task = run();
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
    }
};

QTEST_GUILESS_MAIN(TestGoogleLogin)
#include "test_google_login.moc"
