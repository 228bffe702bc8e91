#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace orbel::test {

// One request as the access rules see it.
struct RulesRequest {
    // "get", "list", "create", "update" or "delete".
    QString method;
    // Below the service root, segment by segment: {"databases", "(default)", "documents", "users",
    // "ada"} for a document, {"b", "bucket", "o", "files", folder, name} for a stored file. A
    // "list" names the collection: the document's wildcard stays unknown.
    QStringList path;
    // request.auth.uid; nothing: not signed in.
    std::optional<QString> uid;
    // request.resource.size of an upload.
    std::optional<qint64> resourceSize;
    // exists() and existsAfter() of a path as the rules write it ("/databases/(default)/documents/users/ada").
    std::function<bool(const QString &path)> existsBefore;
    std::function<bool(const QString &path)> existsAfter;
};

// The access rules of one rules file, judged as the rules service judges them, for the part of
// the rules language that cloud/ uses: match blocks with single-segment wildcards, functions that
// return an expression, allow statements with a condition, the operators ! && || == != < <= > >=
// in + - * /, lists, paths with $() and exists()/existsAfter(). An error inside a condition (a
// field that is not there, the unknown document of a listing) refuses unless || or && can decide
// without it. Reading anything else throws, so a rule this reader would misjudge cannot pass.
class AccessRules {
public:
    // Throws std::runtime_error saying where the text stops being readable.
    static AccessRules read(const QString &text);

    // Some allow statement of some match block that fits the path lets the request through.
    bool allows(const RulesRequest &request) const;
    // Some match block fits the path (whatever its allow statements say).
    bool covers(const RulesRequest &request) const;

    struct Parsed;

private:
    std::shared_ptr<const Parsed> m_parsed;
};

} // namespace orbel::test
