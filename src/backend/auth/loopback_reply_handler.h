#pragma once

#include <QHash>
#include <QHostAddress>
#include <QOAuthOobReplyHandler>
#include <QTcpServer>

class QTcpSocket;

namespace orbel {

// The redirect end of the Google desktop sign-in: listens on 127.0.0.1 only, on a port the system
// picks, for the one redirect of the browser. A redirect is taken only with the expected state
// and a code; after it the listener closes. Qt's own server handler answers every request alike
// and keeps listening, so this one replaces it.
//
// It also reads the token answer: a refused exchange is reported through tokenRequestFailed()
// (the base class would only print a warning).
class LoopbackReplyHandler : public QOAuthOobReplyHandler {
    Q_OBJECT
public:
    explicit LoopbackReplyHandler(QObject *parent = nullptr);
    ~LoopbackReplyHandler() override;

    bool isListening() const { return m_server.isListening(); }
    QHostAddress address() const { return m_server.serverAddress(); }
    quint16 port() const { return m_port; }
    QString callback() const override;

    // The state the authorization request carried; a redirect with another one is refused.
    void setExpectedState(const QString &state) { m_expectedState = state; }
    void close();

    void networkReplyFinished(QNetworkReply *reply) override;

Q_SIGNALS:
    // The user declined in the browser (the redirect carried an error and the right state).
    void consentDeclined(const QString &error);
    // The token endpoint refused the code or could not be reached.
    void tokenRequestFailed(const QString &code, const QString &message);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answerRequest(QTcpSocket *socket, const QByteArray &head);
    void reply(QTcpSocket *socket, int status, const QByteArray &reason, const QString &text);

    QTcpServer m_server;
    quint16 m_port = 0;
    QString m_expectedState;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};

} // namespace orbel
