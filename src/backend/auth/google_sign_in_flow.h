#pragma once

#include "backend/auth/pkce.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <chrono>
#include <functional>

class QNetworkAccessManager;
class QOAuth2AuthorizationCodeFlow;

namespace orbel {

class LoopbackReplyHandler;

// One Google consent in the browser, from the loopback listener to the token answer. It ends
// exactly once (finished()): with an access token, cancelled, or failed.
class GoogleSignInFlow : public QObject {
    Q_OBJECT
public:
    struct Settings {
        QString clientId;
        QString clientSecret;
        QUrl authorizationUrl;
        QUrl tokenUrl;
        std::function<bool(const QUrl &)> openUrl; // false: no browser took the address
        std::chrono::milliseconds timeout;
    };
    enum class Outcome { Pending, Token, Cancelled, Failed };

    explicit GoogleSignInFlow(Settings settings, QObject *parent = nullptr);
    ~GoogleSignInFlow() override;

    // Opens the listener and hands the consent address to the browser. May end the flow at once.
    void start();
    void cancel();

    Outcome outcome() const { return m_outcome; }
    const QString &accessToken() const { return m_accessToken; }
    const QString &errorCode() const { return m_errorCode; }
    const QString &errorMessage() const { return m_errorMessage; }
    LoopbackReplyHandler *replyHandler() const { return m_handler; }

Q_SIGNALS:
    void finished();

private:
    void finish(Outcome outcome, const QString &token = {}, const QString &code = {}, const QString &message = {});

    Settings m_settings;
    Pkce m_pkce;
    QNetworkAccessManager *m_network;
    LoopbackReplyHandler *m_handler;
    QOAuth2AuthorizationCodeFlow *m_oauth;
    QTimer m_timeout;

    Outcome m_outcome = Outcome::Pending;
    QString m_accessToken;
    QString m_errorCode;
    QString m_errorMessage;
};

} // namespace orbel
