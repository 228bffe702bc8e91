#pragma once

#include "backend/store/document_store.h"
#include "controllers/lifetime_guard.h"

#include <QCoroTask>
#include <QString>

#include <functional>

// Pieces shared by the project controller's read and write files.
namespace orbel::project_writes {

inline const QString kFailed = QStringLiteral("Something went wrong, Please try again");
inline const QString kChangedElsewhere = QStringLiteral("This task was changed by another member");
inline const QString kTodo = QStringLiteral("todo");
inline const QString kInProgress = QStringLiteral("inProgress");
inline const QString kCompleted = QStringLiteral("completed");

// A write issued without waiting: it runs on by itself and its outcome is not followed up.
void issue(QCoro::Task<> write);

// An add whose new id nobody needs.
QCoro::Task<> added(QCoro::Task<QString> add);

// One copy's step of a write that finds its documents by content: queries the copy and issues
// `write` for the path of every document found, without waiting for them. Issues nothing once
// `alive` says the controller is gone.
QCoro::Task<> issueForEachFound(DocumentStore &store, LifetimeGuard alive, Query query,
                                std::function<QCoro::Task<>(const QString &path)> write);

} // namespace orbel::project_writes
