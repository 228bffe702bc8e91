#pragma once

#include "support/workspace_seed.h"

#include <QDateTime>

// Stored documents as no writer of the program makes them, but as a store may still hold them:
// keys missing, values of other kinds, and texts and lists far larger than anyone types.
namespace orbel::test {

enum class Oddity { MissingKeys, WrongTypes, HugeTexts };

inline constexpr int kHugeTextBytes = 1024 * 1024;
inline constexpr int kHugeCommentCount = 10000;

// A text of about `bytes` characters in words, so layout has to break lines in it.
inline QString hugeText(qsizetype bytes)
{
    const QString word = QStringLiteral("lens ");
    QString out;
    out.reserve(bytes);
    while (out.size() + word.size() <= bytes)
        out += word;
    return out;
}

// What the signed-in account's user document holds.
inline Fields oddUser(Oddity oddity, const QString &uid, const QString &email)
{
    switch (oddity) {
    case Oddity::MissingKeys:
        return Fields{{"uid", uid}};
    case Oddity::WrongTypes:
        return Fields{{"name", 42},
                      {"profilePhoto", 7},
                      {"email", Value::timestamp(QDateTime::currentDateTimeUtc())},
                      {"uid", uid},
                      {"noOfProjects", "many"}};
    case Oddity::HugeTexts:
        return Fields{{"name", hugeText(kHugeTextBytes)},
                      {"profilePhoto", ""},
                      {"email", email},
                      {"uid", uid},
                      {"noOfProjects", 0}};
    }
    return {};
}

// Odd project headers beside the project opened: the first is offered on the home screen (a
// title and an id of text) and opened too; the home screen cannot offer the others.
inline QList<Fields> oddHeaders(Oddity oddity)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (oddity) {
    case Oddity::MissingKeys:
        return {Fields{{"title", "Header without the rest"}}, Fields{}, Fields{{"subtitle", "No title"}}};
    case Oddity::WrongTypes:
        return {Fields{{"title", "Header of numbers"},
                       {"subtitle", Value::timestamp(now)},
                       {"lead", Value::null()},
                       {"copilot", 3}},
                Fields{{"projectId", 99}, {"title", "Number for an id"}},
                Fields{{"title", 12345}, {"subtitle", "Number for a title"}}};
    case Oddity::HugeTexts:
        return {};
    }
    return {};
}

// The project the account opens; `members` are the accounts that hold it.
inline SeededProject oddProject(Oddity oddity, const QList<Account> &members)
{
    SeededProject p;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    switch (oddity) {
    case Oddity::MissingKeys:
        // The header is whole, so the dashboard opens on the odd entries below; odd headers are
        // in oddHeaders().
        p.header = Fields{{"title", "Missing keys"}, {"subtitle", ""}, {"lead", "assign lead"}, {"copilot", ""}};
        p.members = QList<Fields>{Fields{{"uid", members[0].uid}}, Fields{{"username", "Nobody's uid"}}, Fields{}};
        p.tasks = {Fields{}, Fields{{"status", "todo"}}, Fields{{"taskTitle", "Only a title"}},
                   Fields{{"taskTitle", "No dates"}, {"status", "inProgress"}, {"priorityLevel", 1}},
                   Fields{{"taskTitle", "Start only"}, {"startDate", "2025/3/1"}, {"status", "todo"}}};
        p.comments = {Fields{}, Fields{{"type", "text"}}, Fields{{"type", "file"}}, Fields{{"comment", "No kind"}},
                      Fields{{"type", "text"}, {"comment", "No time"}, {"username", "Ada"}}};
        p.assets = {Fields{}, Fields{{"pathName", "No link"}}, Fields{{"path", "https://example.org/no-name"}}};
        break;
    case Oddity::WrongTypes:
        p.header = Fields{{"title", "Wrong types"}, {"subtitle", ""}, {"lead", ""}, {"copilot", ""}};
        p.members = QList<Fields>{Fields{{"uid", members[0].uid}, {"username", 17}},
                                  Fields{{"uid", members[1].uid}, {"username", Value::timestamp(now)}}};
        p.tasks = {Fields{{"taskTitle", 5},
                          {"phase", 2},
                          {"taskDescription", Value::null()},
                          {"pilot", 8},
                          {"copilot", Value::timestamp(now)},
                          {"startDate", 20250301},
                          {"endDate", "not a date"},
                          {"status", 1},
                          {"priorityLevel", "high"}},
                   Fields{{"taskTitle", "Backwards"},
                          {"startDate", "2025/12/31"},
                          {"endDate", "2025/1/1"},
                          {"status", "todo"},
                          {"priorityLevel", 99}},
                   Fields{{"taskTitle", "Odd dates"},
                          {"startDate", "2025/13/45"},
                          {"endDate", "-1/-1/-1"},
                          {"status", "inProgress"},
                          {"priorityLevel", -3}},
                   Fields{{"taskTitle", "Far apart"},
                          {"startDate", "1/1/1"},
                          {"endDate", "9999/12/31"},
                          {"status", "completed"},
                          {"priorityLevel", 3}}};
        p.comments = {Fields{{"type", 1}, {"comment", 2}, {"username", 3}, {"created", "yesterday"}},
                      Fields{{"type", "file"}, {"comment", 4}, {"username", "Ada"}, {"filename", 5}, {"created", 6}},
                      Fields{{"type", "text"},
                             {"comment", "Fine"},
                             {"username", Value::null()},
                             {"created", Value::timestamp(now)}}};
        p.assets = {Fields{{"type", "link"}, {"path", 7}, {"pathName", 8}, {"created", Value::timestamp(now)}},
                    Fields{{"type", Value::null()},
                           {"path", "javascript:alert(1)"},
                           {"pathName", "Not a web link"},
                           {"created", 9}}};
        break;
    case Oddity::HugeTexts: {
        const QString huge = hugeText(kHugeTextBytes);
        p.header = Fields{{"title", huge}, {"subtitle", huge}, {"lead", huge}, {"copilot", huge}};
        p.members = QList<Fields>{Fields{{"uid", members[0].uid}, {"username", huge}},
                                  Fields{{"uid", members[1].uid}, {"username", members[1].name}}};
        p.tasks = {Fields{{"taskTitle", huge},
                          {"phase", "3D Design"},
                          {"taskDescription", huge},
                          {"pilot", QStringLiteral("@") + huge},
                          {"copilot", ""},
                          {"startDate", "2025/3/1"},
                          {"endDate", "2025/4/1"},
                          {"status", "todo"},
                          {"priorityLevel", 2}},
                   Fields{{"taskTitle", "Ordinary"},
                          {"phase", "3D Design"},
                          {"taskDescription", "Beside the huge one"},
                          {"pilot", QStringLiteral("@") + members[1].name},
                          {"copilot", ""},
                          {"startDate", "2025/3/1"},
                          {"endDate", "2025/4/1"},
                          {"status", "completed"},
                          {"priorityLevel", 1}}};
        p.comments.reserve(kHugeCommentCount);
        p.comments.append(Fields{
            {"type", "text"}, {"comment", huge}, {"username", huge}, {"created", Value::timestamp(now.addDays(-30))}});
        for (int i = 1; i < kHugeCommentCount; ++i)
            p.comments.append(Fields{{"type", "text"},
                                     {"comment", QStringLiteral("Note %1 on the bench").arg(i)},
                                     {"username", "Bob Ray"},
                                     {"created", Value::timestamp(now.addSecs(-kHugeCommentCount + i))}});
        p.assets = {Fields{{"type", Value::null()},
                           {"path", QStringLiteral("https://example.org/") + huge.left(4000)},
                           {"pathName", huge},
                           {"created", "1700000000"}}};
        break;
    }
    }
    return p;
}

} // namespace orbel::test
