#pragma once

#include <QString>

// The collection tree: users/{uid}/projects/{projectId}/{members,tasks,comments,assets}/{id}.
// Segments are ids issued by the store or the account service, never typed text.
namespace orbel::paths {

inline QString join(const QString &a, const QString &b)
{
    return a + QLatin1Char('/') + b;
}

inline QString users()
{
    return QStringLiteral("users");
}
inline QString user(const QString &uid)
{
    return join(users(), uid);
}
inline QString projects(const QString &uid)
{
    return join(user(uid), QStringLiteral("projects"));
}
inline QString project(const QString &uid, const QString &projectId)
{
    return join(projects(uid), projectId);
}
inline QString members(const QString &uid, const QString &projectId)
{
    return join(project(uid, projectId), QStringLiteral("members"));
}
inline QString member(const QString &uid, const QString &projectId, const QString &memberUid)
{
    return join(members(uid, projectId), memberUid);
}
inline QString tasks(const QString &uid, const QString &projectId)
{
    return join(project(uid, projectId), QStringLiteral("tasks"));
}
inline QString comments(const QString &uid, const QString &projectId)
{
    return join(project(uid, projectId), QStringLiteral("comments"));
}
inline QString assets(const QString &uid, const QString &projectId)
{
    return join(project(uid, projectId), QStringLiteral("assets"));
}

// The last segment of a path: a document's id.
inline QString lastSegment(const QString &path)
{
    const auto i = path.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? path : path.mid(i + 1);
}

// The collection a document path belongs to ("users/u1/projects/p1" -> "users/u1/projects").
inline QString parentCollection(const QString &documentPath)
{
    const auto i = documentPath.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : documentPath.left(i);
}

// Object path of a shared file: "files/" + its base name.
inline QString storedFile(const QString &baseName)
{
    return QStringLiteral("files/") + baseName;
}

} // namespace orbel::paths
