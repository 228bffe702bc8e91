#include "backend/net/rest_error.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orbel {

RestError restErrorFrom(const QJsonObject &error, int httpStatus)
{
    RestError out;
    const QJsonValue code = error.value(QLatin1String("code"));
    out.code = code.isDouble() ? code.toInt() : httpStatus;
    out.status = error.value(QLatin1String("status")).toString();
    out.message = error.value(QLatin1String("message")).toString();
    return out;
}

RestError parseRestError(QByteArrayView body, int httpStatus)
{
    const QJsonDocument document = QJsonDocument::fromJson(body.toByteArray());
    QJsonObject error;
    if (document.isObject())
        error = document.object().value(QLatin1String("error")).toObject();
    else if (document.isArray()) // some services wrap the error answer in an array
        error = document.array().first().toObject().value(QLatin1String("error")).toObject();
    return restErrorFrom(error, httpStatus);
}

} // namespace orbel
