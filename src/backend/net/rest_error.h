#pragma once

#include <QByteArrayView>
#include <QJsonObject>
#include <QString>

namespace orbel {

// The error answer of a Google REST service: {"error": {"code": 404, "message": "...",
// "status": "NOT_FOUND"}}. Parts that are missing stay empty (code falls back to the HTTP status).
struct RestError {
    int code = 0;
    QString status;
    QString message;
};

RestError parseRestError(QByteArrayView body, int httpStatus);
// The same, from the "error" object itself (runQuery can answer with one inside its array).
RestError restErrorFrom(const QJsonObject &error, int httpStatus);

} // namespace orbel
