#pragma once

#include <QCoroTask>
#include <QString>

// Pieces shared by the project controller's read and write files.
namespace orbel::project_writes {

inline const QString kFailed = QStringLiteral("Something went wrong, Please try again");
inline const QString kTodo = QStringLiteral("todo");
inline const QString kInProgress = QStringLiteral("inProgress");
inline const QString kCompleted = QStringLiteral("completed");

// A write issued without waiting: it runs on by itself and its outcome is not followed up.
void issue(QCoro::Task<> write);

} // namespace orbel::project_writes
