#include "backend/auth/auth_error.h"
#include "backend/auth/google_sign_in.h"
#include "backend/auth/google_sign_in_flow.h"
#include "backend/auth/loopback_reply_handler.h"
#include "backend/auth/pkce.h"
#include "http_stub.h"

#include <QNetworkAccessManager>
#include <QNetworkInterface>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>

#include <memory>

using namespace orbel;
using namespace std::chrono_literals;

namespace {

const QString kClientId = QStringLiteral("client-123.apps.example");
const QString kClientSecret = QStringLiteral("client-secret-xyz");
const QByteArray kTokenAnswer =
    R"({"access_token":"ya29.test-token","expires_in":3599,"token_type":"Bearer","scope":"email profile"})";

// One signIn() run, observed from outside while the test plays the browser.
struct Run {
    bool done = false;
    std::optional<QString> token;
    std::optional<AuthError> error;
};

QCoro::Task<void> observe(GoogleSignIn &google, std::shared_ptr<Run> run)
{
    try {
        run->token = co_await google.signIn();
    } catch (const AuthError &error) {
        run->error = error;
    }
    run->done = true;
}

struct Visit {
    int status = -1;
    QByteArray body;
};

// What a browser does with the redirect: GET it and read the page.
Visit visit(const QUrl &url)
{
    QNetworkAccessManager browser;
    std::unique_ptr<QNetworkReply> reply(browser.get(QNetworkRequest(url)));
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(5000))
        return {};
    Visit visit;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    visit.status = status.isValid() ? status.toInt() : -1;
    visit.body = reply->readAll();
    return visit;
}

bool acceptsConnections(const QHostAddress &address, quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(address, port);
    return socket.waitForConnected(2000);
}

// A request written straight to the listener's socket, as any local program could; gives the
// status line of the answer.
QByteArray rawRequest(quint16 port, const QByteArray &target)
{
    // The listener lives on this thread: wait with the event loop running, never blocking.
    QTcpSocket socket;
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, [&] { answer += socket.readAll(); });
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::ConnectedState; }, 2000))
        return "no connection";
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
    QTest::qWaitFor([&] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000);
    answer += socket.readAll();
    return answer.left(answer.indexOf("\r\n"));
}

QUrl withQuery(const QUrl &base, const QString &path, const QList<std::pair<QString, QString>> &items)
{
    QUrl url = base;
    url.setPath(path);
    QUrlQuery query;
    for (const auto &[key, value] : items)
        query.addQueryItem(key, QString::fromLatin1(QUrl::toPercentEncoding(value)));
    url.setQuery(query);
    return url;
}

} // namespace

class TestGoogleSignIn : public QObject {
    Q_OBJECT

    std::unique_ptr<test::HttpStub> m_tokenEndpoint;
    std::unique_ptr<GoogleSignIn> m_google;
    QList<QUrl> m_opened;
    bool m_browserWorks = true;

    // Starts a flow and waits until its consent address reached the "browser".
    std::shared_ptr<Run> startFlow(QCoro::Task<void> &task)
    {
        auto run = std::make_shared<Run>();
        const qsizetype before = m_opened.size();
        task = observe(*m_google, run);
        if (m_browserWorks && !QTest::qWaitFor([&] { return m_opened.size() > before || run->done; }, 5000))
            qWarning("the consent address was never opened");
        return run;
    }
    QUrlQuery consent() const { return QUrlQuery(m_opened.last()); }
    QUrl redirectUri() const
    {
        return QUrl(consent().queryItemValue(QStringLiteral("redirect_uri"), QUrl::FullyDecoded));
    }
    QString state() const { return consent().queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded); }

private Q_SLOTS:
    void init()
    {
        m_opened.clear();
        m_browserWorks = true;
        m_tokenEndpoint = std::make_unique<test::HttpStub>();
        m_tokenEndpoint->setReply(200, kTokenAnswer);
        m_google = std::make_unique<GoogleSignIn>(kClientId, kClientSecret, [this](const QUrl &url) {
            if (!m_browserWorks)
                return false;
            m_opened.append(url);
            return true;
        });
        m_google->setEndpoints(QUrl(QStringLiteral("https://consent.example/o/oauth2/v2/auth")),
                               m_tokenEndpoint->url(QStringLiteral("/token")));
    }
    void cleanup()
    {
        m_google.reset();
        m_tokenEndpoint.reset();
    }

    void consentAddressCarriesTheRequest()
    {
        QCoro::Task<void> task;
        auto run = startFlow(task);
        QVERIFY(!run->done);
        QCOMPARE(m_opened.size(), 1);

        const QUrl address = m_opened.first();
        QCOMPARE(address.host(), QStringLiteral("consent.example"));
        QCOMPARE(address.path(), QStringLiteral("/o/oauth2/v2/auth"));
        const QUrlQuery query(address);
        QCOMPARE(query.queryItemValue(QStringLiteral("response_type")), QStringLiteral("code"));
        QCOMPARE(query.queryItemValue(QStringLiteral("client_id"), QUrl::FullyDecoded), kClientId);
        QCOMPARE(query.queryItemValue(QStringLiteral("scope"), QUrl::FullyDecoded), QStringLiteral("email profile"));
        QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
        QCOMPARE(query.queryItemValue(QStringLiteral("code_challenge")).size(), 43);
        QVERIFY(state().size() >= 16);
        // The secret is for the token exchange only, never part of an address a browser sees.
        QVERIFY(!query.hasQueryItem(QStringLiteral("client_secret")));
        QVERIFY(!address.toString().contains(kClientSecret));

        const QUrl redirect = redirectUri();
        QCOMPARE(redirect.scheme(), QStringLiteral("http"));
        QCOMPARE(redirect.host(), QStringLiteral("127.0.0.1"));
        QCOMPARE(redirect.path(), QStringLiteral("/"));
        QVERIFY(redirect.port() > 0);

        const LoopbackReplyHandler *handler = m_google->currentFlow()->replyHandler();
        QCOMPARE(handler->address(), QHostAddress(QHostAddress::LocalHost));
        QCOMPARE(handler->port(), quint16(redirect.port()));
        m_google->cancel();
        QTRY_VERIFY(run->done);
    }

    void listenerIsOnLoopbackOnly()
    {
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const quint16 port = quint16(redirectUri().port());
        QVERIFY(acceptsConnections(QHostAddress::LocalHost, port));
        int othersTried = 0;
        for (const QHostAddress &address : QNetworkInterface::allAddresses()) {
            if (address.isLoopback() || address.protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            ++othersTried;
            QVERIFY2(!acceptsConnections(address, port), qPrintable(address.toString()));
        }
        if (othersTried == 0)
            qInfo("no address other than loopback on this machine; only the bound address was checked");
        QCOMPARE(m_google->currentFlow()->replyHandler()->address(), QHostAddress(QHostAddress::LocalHost));
        m_google->cancel();
        QTRY_VERIFY(run->done);
    }

    void consentGivesTheTokenAndTheVerifier()
    {
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const QString challenge = consent().queryItemValue(QStringLiteral("code_challenge"));
        const QUrl redirect = redirectUri();

        // Google's codes carry a '/', which must survive the way to the token endpoint.
        const QString code = QStringLiteral("4/0Ab-code_value");
        const Visit page = visit(withQuery(redirect, QStringLiteral("/"),
                                           {{QStringLiteral("state"), state()},
                                            {QStringLiteral("code"), code},
                                            {QStringLiteral("scope"), QStringLiteral("email profile openid")}}));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("You are signed in"));

        QTRY_VERIFY(run->done);
        QVERIFY(!run->error);
        QCOMPARE(run->token, std::optional<QString>(QStringLiteral("ya29.test-token")));

        QCOMPARE(m_tokenEndpoint->requests().size(), 1);
        const auto &request = m_tokenEndpoint->requests().first();
        QCOMPARE(request.method, QByteArray("POST"));
        QCOMPARE(request.target, QByteArray("/token"));
        const QUrlQuery form(QString::fromUtf8(request.body));
        auto field = [&form](const char *key) {
            return form.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
        };
        QCOMPARE(field("grant_type"), QStringLiteral("authorization_code"));
        QCOMPARE(field("code"), code);
        QCOMPARE(field("client_id"), kClientId);
        QCOMPARE(field("client_secret"), kClientSecret);
        QCOMPARE(QUrl(field("redirect_uri")), redirect);
        const QString verifier = field("code_verifier");
        QCOMPARE(verifier.size(), 43);
        QCOMPARE(QString::fromLatin1(Pkce::challengeFor(verifier.toLatin1())), challenge);

        // One redirect, then the listener is gone.
        QVERIFY(!acceptsConnections(QHostAddress::LocalHost, quint16(redirect.port())));
    }

    void redirectsThatAreNotTheAnswer_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("stateKind"); // "right", "wrong", "none"
        QTest::addColumn<bool>("withCode");
        QTest::addColumn<int>("status");

        QTest::newRow("wrong state") << "/"
                                     << "wrong" << true << 400;
        QTest::newRow("no state") << "/"
                                  << "none" << true << 400;
        QTest::newRow("wrong state with an error") << "/"
                                                   << "wrong" << false << 400;
        QTest::newRow("missing code") << "/"
                                      << "right" << false << 400;
        QTest::newRow("other path") << "/favicon.ico"
                                    << "right" << true << 404;
    }
    void redirectsThatAreNotTheAnswer()
    {
        QFETCH(QString, path);
        QFETCH(QString, stateKind);
        QFETCH(bool, withCode);
        QFETCH(int, status);

        QCoro::Task<void> task;
        auto run = startFlow(task);
        QList<std::pair<QString, QString>> items;
        if (stateKind == QLatin1String("right"))
            items.append({QStringLiteral("state"), state()});
        else if (stateKind == QLatin1String("wrong"))
            items.append({QStringLiteral("state"), state() + QStringLiteral("x")});
        if (withCode)
            items.append({QStringLiteral("code"), QStringLiteral("forged-code")});
        else if (stateKind == QLatin1String("wrong"))
            items.append({QStringLiteral("error"), QStringLiteral("access_denied")});

        const Visit refused = visit(withQuery(redirectUri(), path, items));
        QCOMPARE(refused.status, status);
        QVERIFY(!refused.body.contains("You are signed in"));
        QTest::qWait(50);
        QVERIFY(!run->done);
        QVERIFY(m_tokenEndpoint->requests().isEmpty());

        // The flow still waits for the real answer and takes it.
        const Visit page = visit(
            withQuery(redirectUri(), QStringLiteral("/"),
                      {{QStringLiteral("state"), state()}, {QStringLiteral("code"), QStringLiteral("real-code")}}));
        QCOMPARE(page.status, 200);
        QTRY_VERIFY(run->done);
        QCOMPARE(run->token, std::optional<QString>(QStringLiteral("ya29.test-token")));
        QCOMPARE(m_tokenEndpoint->requests().size(), 1);
        const QUrlQuery form(QString::fromUtf8(m_tokenEndpoint->requests().first().body));
        QCOMPARE(form.queryItemValue(QStringLiteral("code")), QStringLiteral("real-code"));
    }

    void listenerRefusesRedirectsUntilItsStateMatches_data()
    {
        QTest::addColumn<QByteArray>("target");
        QTest::newRow("code without state") << QByteArray("/?code=forged-code");
        QTest::newRow("code with an empty state") << QByteArray("/?state=&code=forged-code");
        QTest::newRow("code with some state") << QByteArray("/?state=guessed&code=forged-code");
        QTest::newRow("error without state") << QByteArray("/?error=access_denied");
    }
    void listenerRefusesRedirectsUntilItsStateMatches()
    {
        // The listener is open from its creation; the state comes only with the consent request.
        QFETCH(QByteArray, target);
        LoopbackReplyHandler handler;
        QVERIFY(handler.isListening());
        QSignalSpy callbacks(&handler, &QAbstractOAuthReplyHandler::callbackReceived);
        QSignalSpy declined(&handler, &LoopbackReplyHandler::consentDeclined);

        QCOMPARE(rawRequest(handler.port(), target), QByteArray("HTTP/1.1 400 Bad Request"));
        QVERIFY(handler.isListening());

        handler.setExpectedState(QStringLiteral("expected-state"));
        QCOMPARE(rawRequest(handler.port(), target), QByteArray("HTTP/1.1 400 Bad Request"));
        QCOMPARE(rawRequest(handler.port(), "/?state=expected-statf&code=forged-code"),
                 QByteArray("HTTP/1.1 400 Bad Request"));
        QCOMPARE(callbacks.size(), 0);
        QCOMPARE(declined.size(), 0);

        // The answer with the right state is still taken, once.
        QCOMPARE(rawRequest(handler.port(), "/?state=expected-state&code=real-code"), QByteArray("HTTP/1.1 200 OK"));
        QCOMPARE(callbacks.size(), 1);
        QCOMPARE(callbacks.first().first().toMap().value(QStringLiteral("code")).toString(),
                 QStringLiteral("real-code"));
        QVERIFY(!handler.isListening());
    }

    void declinedConsentIsCancelled()
    {
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const QUrl redirect = redirectUri();
        const Visit page = visit(withQuery(
            redirect, QStringLiteral("/"),
            {{QStringLiteral("state"), state()}, {QStringLiteral("error"), QStringLiteral("access_denied")}}));
        QCOMPARE(page.status, 200);
        QVERIFY(page.body.contains("cancelled"));
        QTRY_VERIFY(run->done);
        QVERIFY(!run->error);
        QVERIFY(!run->token);
        QVERIFY(m_tokenEndpoint->requests().isEmpty());
        QVERIFY(!acceptsConnections(QHostAddress::LocalHost, quint16(redirect.port())));
    }

    void failedExchangeIsAnError_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");

        QTest::newRow("refused code") << 400
                                      << QByteArray(R"({"error":"invalid_grant","error_description":"Bad Request"})")
                                      << "INVALID_GRANT";
        QTest::newRow("wrong client") << 401 << QByteArray(R"({"error":"invalid_client"})") << "INVALID_CLIENT";
        QTest::newRow("server failure") << 500 << QByteArray("oops") << "HTTP_500";
        QTest::newRow("answer without a token")
            << 200 << QByteArray(R"({"token_type":"Bearer"})") << "INVALID_IDP_RESPONSE";
        QTest::newRow("endpoint unreachable") << 0 << QByteArray() << "NETWORK_ERROR";
    }
    void failedExchangeIsAnError()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);

        if (status == 0) {
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            const quint16 closedPort = probe.serverPort();
            probe.close();
            m_google->setEndpoints(QUrl(QStringLiteral("https://consent.example/auth")),
                                   QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(closedPort)));
        } else {
            m_tokenEndpoint->setReply(status, body);
        }
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const Visit page =
            visit(withQuery(redirectUri(), QStringLiteral("/"),
                            {{QStringLiteral("state"), state()}, {QStringLiteral("code"), QStringLiteral("c")}}));
        QCOMPARE(page.status, 200);
        QTRY_VERIFY(run->done);
        QVERIFY(!run->token);
        QVERIFY(run->error.has_value());
        QCOMPARE(run->error->code(), code);
        QVERIFY(!run->error->message().isEmpty());
    }

    void secondFlowCancelsTheFirst()
    {
        QCoro::Task<void> firstTask;
        auto first = startFlow(firstTask);
        const QUrl firstRedirect = redirectUri();
        const QString firstState = state();

        QCoro::Task<void> secondTask;
        auto second = startFlow(secondTask);
        QCOMPARE(m_opened.size(), 2);
        QTRY_VERIFY(first->done);
        QVERIFY(!first->token);
        QVERIFY(!first->error);
        QVERIFY(!second->done);
        QVERIFY(!acceptsConnections(QHostAddress::LocalHost, quint16(firstRedirect.port())));
        QVERIFY(state() != firstState);

        const Visit page =
            visit(withQuery(redirectUri(), QStringLiteral("/"),
                            {{QStringLiteral("state"), state()}, {QStringLiteral("code"), QStringLiteral("c2")}}));
        QCOMPARE(page.status, 200);
        QTRY_VERIFY(second->done);
        QCOMPARE(second->token, std::optional<QString>(QStringLiteral("ya29.test-token")));
        QCOMPARE(m_tokenEndpoint->requests().size(), 1);
    }

    void abandonedFlowTimesOut()
    {
        m_google->setTimeout(300ms);
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const QUrl redirect = redirectUri();
        QVERIFY(!run->done);
        QTRY_VERIFY_WITH_TIMEOUT(run->done, 5000);
        QVERIFY(!run->token);
        QVERIFY(!run->error);
        QVERIFY(!acceptsConnections(QHostAddress::LocalHost, quint16(redirect.port())));
    }

    void noBrowserIsAnError()
    {
        m_browserWorks = false;
        QCoro::Task<void> task;
        auto run = startFlow(task);
        QTRY_VERIFY(run->done);
        QVERIFY(run->error.has_value());
        QCOMPARE(run->error->code(), QStringLiteral("BROWSER_UNAVAILABLE"));
    }

    void closingTheProgramEndsTheWait()
    {
        QCoro::Task<void> task;
        auto run = startFlow(task);
        const QUrl redirect = redirectUri();
        m_google.reset();
        QTRY_VERIFY(run->done);
        QVERIFY(!run->token);
        QVERIFY(!run->error);
        QVERIFY(!acceptsConnections(QHostAddress::LocalHost, quint16(redirect.port())));
    }
};

QTEST_GUILESS_MAIN(TestGoogleSignIn)
#include "test_google_sign_in.moc"
