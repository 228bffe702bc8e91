#pragma once

#include "model/document.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

// The JSON form of documents in the Cloud Firestore REST API v1: a value is an object with one
// kind key ({"stringValue": "a"}, {"integerValue": "42"}, {"timestampValue": "...Z"},
// {"nullValue": null}); a document is {"name": "projects/.../documents/users/u1", "fields": {...}}.
namespace orbel::firestore {

QJsonObject encodeValue(const Value &value);
// Nothing for kinds this program does not store (maps, arrays, booleans, ...) and for damaged
// values, so that such a key reads as absent.
std::optional<Value> decodeValue(const QJsonObject &value);

QJsonObject encodeFields(const Fields &fields);
// Keys come in key order (the JSON parser sorts an object's keys); values that cannot be read are left out.
Fields decodeFields(const QJsonObject &fields);

// RFC 3339 in UTC with microseconds: "2023-07-04T09:05:00.000123Z".
QString formatTimestamp(qint64 microsSinceEpoch);
// Accepts any RFC 3339 date-time (offset or "Z", 0 to 9 fraction digits; digits past the
// microsecond are dropped). Nothing when the text is not one.
std::optional<qint64> parseTimestamp(QStringView text);

// A field name as a field path: simple names as they are, others quoted in backticks.
QString fieldPath(const QString &fieldName);

// The store path of a resource name: "projects/p/databases/(default)/documents/users/u1" ->
// "users/u1"; empty when the name has no documents part.
QString documentPathOf(const QString &resourceName);

// A document from its REST form; nothing when it has no usable name.
std::optional<Document> decodeDocument(const QJsonObject &document);
// Every readable document of an array of REST documents (a list answer's "documents").
void appendDocuments(const QJsonArray &documents, QList<Document> &out);

} // namespace orbel::firestore
