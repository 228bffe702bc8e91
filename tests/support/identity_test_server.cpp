#include "identity_test_server.h"

#include <QJsonArray>
#include <QJsonObject>

namespace orbel::test {

namespace {

HttpAnswer identityError(const QString &code)
{
    return HttpAnswer::error(400, QStringLiteral("INVALID_ARGUMENT"), code);
}

} // namespace

IdentityTestServer::IdentityTestServer(const QHostAddress &address) : LoopbackHttpServer("Bearer", address) {}

QString IdentityTestServer::hostAndPort() const
{
    return origin().mid(int(qstrlen("http://")));
}

int IdentityTestServer::refreshCount() const
{
    int count = 0;
    for (const RecordedRequest &request : requests)
        count += request.path == QLatin1String("/securetoken.googleapis.com/v1/token");
    return count;
}

HttpAnswer IdentityTestServer::issue(bool secureTokenForm)
{
    const QString idToken = QStringLiteral("id-%1").arg(++m_issued);
    const QString expires = QString::number(expiresInSecs);
    if (secureTokenForm)
        return HttpAnswer::json(QJsonDocument(QJsonObject{{QStringLiteral("id_token"), idToken},
                                                          {QStringLiteral("refresh_token"), refreshToken},
                                                          {QStringLiteral("expires_in"), expires},
                                                          {QStringLiteral("user_id"), uid}}));
    return HttpAnswer::json(QJsonDocument(QJsonObject{{QStringLiteral("idToken"), idToken},
                                                      {QStringLiteral("refreshToken"), refreshToken},
                                                      {QStringLiteral("expiresIn"), expires},
                                                      {QStringLiteral("localId"), uid},
                                                      {QStringLiteral("email"), email}}));
}

HttpAnswer IdentityTestServer::handle(const RecordedRequest &request)
{
    if (request.method != "POST")
        return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"), QStringLiteral("Not found."));
    if (request.path == QLatin1String("/securetoken.googleapis.com/v1/token")) {
        const QUrlQuery form(QString::fromUtf8(request.body));
        if (form.queryItemValue(QStringLiteral("grant_type")) != QLatin1String("refresh_token"))
            return identityError(QStringLiteral("INVALID_GRANT_TYPE"));
        if (form.queryItemValue(QStringLiteral("refresh_token"), QUrl::FullyDecoded) != refreshToken)
            return identityError(QStringLiteral("INVALID_REFRESH_TOKEN"));
        return issue(true);
    }
    const QString accounts = QStringLiteral("/identitytoolkit.googleapis.com/v1/accounts:");
    if (!request.path.startsWith(accounts))
        return HttpAnswer::error(404, QStringLiteral("NOT_FOUND"), QStringLiteral("Not found."));
    const QString method = request.path.mid(accounts.size());
    const QJsonObject body = request.json().object();
    if (method == QLatin1String("signInWithPassword")) {
        if (body.value(QLatin1String("email")).toString() != email
            || body.value(QLatin1String("password")).toString() != password)
            return identityError(QStringLiteral("INVALID_LOGIN_CREDENTIALS"));
        return issue(false);
    }
    if (method == QLatin1String("lookup")) {
        const QString token = body.value(QLatin1String("idToken")).toString();
        bool issued = false;
        const int number = token.startsWith(QLatin1String("id-")) ? token.mid(3).toInt(&issued) : 0;
        if (!issued || number < 1 || number > m_issued)
            return identityError(QStringLiteral("INVALID_ID_TOKEN"));
        const QJsonObject user{{QStringLiteral("localId"), uid}, {QStringLiteral("email"), email}};
        return HttpAnswer::json(QJsonDocument(QJsonObject{{QStringLiteral("users"), QJsonArray{user}}}));
    }
    return identityError(QStringLiteral("OPERATION_NOT_ALLOWED"));
}

} // namespace orbel::test
