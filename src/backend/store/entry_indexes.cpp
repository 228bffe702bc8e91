#include "backend/store/entry_indexes.h"

#include "backend/store/field_blob.h"

#include <sqlite3.h>

#include <initializer_list>

namespace orbel::entry_indexes {

namespace {

struct Index {
    const char *name;
    // In the index's order; the first one's absence keeps a document out of the index.
    std::initializer_list<const char *> fields;
};

// Titles repeat more rarely than descriptions (many are ""), so a task's title leads.
const Index kIndexes[] = {
    {"documents_by_task", {"taskTitle", "taskDescription"}},
    {"documents_by_path", {"path"}},
};

// The expression an index holds and a query names; SQLite uses the index only for the same
// expression. The field names are fixed text of this file, never a caller's.
QByteArray fieldExpression(const char *field)
{
    return QByteArray("orbel_string_field(fields, '") + field + "')";
}

void stringField(sqlite3_context *context, int, sqlite3_value **arguments)
{
    // The pointer first, then its size, as SQLite asks.
    const auto *blob = static_cast<const char *>(sqlite3_value_blob(arguments[0]));
    const int blobSize = sqlite3_value_bytes(arguments[0]);
    const auto *key = reinterpret_cast<const char *>(sqlite3_value_text(arguments[1]));
    const int keySize = sqlite3_value_bytes(arguments[1]);
    if (!key) {
        sqlite3_result_null(context);
        return;
    }
    const auto field = FieldBlobReader::stringField(QByteArrayView(blob, blobSize), QByteArrayView(key, keySize));
    switch (field.state) {
    case FieldBlobReader::StringField::State::String:
        // A null pointer would make NULL of an empty string.
        sqlite3_result_text(context, field.utf8.isNull() ? "" : field.utf8.data(), int(field.utf8.size()),
                            SQLITE_TRANSIENT);
        return;
    case FieldBlobReader::StringField::State::NoString:
        sqlite3_result_null(context);
        return;
    case FieldBlobReader::StringField::State::Damaged:
        sqlite3_result_zeroblob(context, 0);
        return;
    }
}

const QueryFilter *filterOn(const QList<QueryFilter> &filters, const char *field)
{
    for (const QueryFilter &filter : filters)
        if (filter.value && filter.field == QLatin1String(field))
            return &filter;
    return nullptr;
}

} // namespace

int addFunction(sqlite3 *db)
{
    return sqlite3_create_function_v2(db, "orbel_string_field", 2,
                                      SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS, nullptr, stringField,
                                      nullptr, nullptr, nullptr);
}

QStringList schemaStatements()
{
    QStringList out;
    for (const Index &index : kIndexes) {
        QByteArray sql = QByteArray("CREATE INDEX IF NOT EXISTS ") + index.name + " ON documents (collection";
        for (const char *field : index.fields)
            sql += ", " + fieldExpression(field);
        sql += ") WHERE " + fieldExpression(*index.fields.begin()) + " IS NOT NULL";
        out.append(QString::fromUtf8(sql));
    }
    return out;
}

std::optional<Lookup> lookupFor(const QList<QueryFilter> &filters, int firstParameter)
{
    for (const Index &index : kIndexes) {
        Lookup lookup;
        lookup.index = index.name;
        int parameter = firstParameter;
        for (const char *field : index.fields) {
            const QueryFilter *filter = filterOn(filters, field);
            if (!filter)
                break;
            // Damaged documents stand under the empty blob: the query meets them too.
            lookup.where += " AND " + fieldExpression(field) + " IN (?" + QByteArray::number(parameter++) + ", x'')";
            lookup.values.append(filter->value->toUtf8());
        }
        if (!lookup.values.isEmpty())
            return lookup;
    }
    return std::nullopt;
}

} // namespace orbel::entry_indexes
