#pragma once

// What the live-update benches share: the tasks another writer adds, the project open in a
// controller of its own, and a window drawing its to-do list that tells when a change is on show.

#include "controllers/dashboard/project_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "seeding/seeded_task.h"
#include "support/bench_helpers.h"

#include <QElapsedTimer>
#include <QQmlContext>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace orbel::bench {

// The project both live benches follow: Ada's, of 2,000 tasks, to which 20 are added one at a time.
inline const QString kLiveProject = QStringLiteral("benchproject00000001");
inline const QString kLiveUid = QStringLiteral("ada");
inline constexpr int kLiveTasks = 2000;
inline constexpr int kLiveWrites = 20;

// The i-th task of a live-update bench: a seeded task of Ada's, in the to-do list.
inline Fields liveTask(int i)
{
    Task t = seeding::seededTask(i, {QStringLiteral("Ada")});
    t.status = QStringLiteral("todo");
    return t.toJson();
}

// The project open in a ProjectController, once its to-do list holds `tasks` tasks.
struct OpenedProject {
    OpenedProject(DocumentStore &store, const QString &projectId, const QString &uid, int tasks, int timeoutMs)
        : controller(store, navigator, snackBars)
    {
        controller.updateProjectAndUserId(projectId, uid);
        waitFor([&] { return controller.todoTasks()->count() == tasks; }, timeoutMs);
    }

    Navigator navigator;
    SnackBars snackBars;
    ProjectController controller;
};

// A window drawing the titles of a to-do list, shown once made and counting its frames.
class TodoListWindow {
public:
    explicit TodoListWindow(StoredEntriesModel &tasks) : m_tasks(tasks)
    {
        m_view.rootContext()->setContextProperty(QStringLiteral("tasks"), &tasks);
        m_view.setResizeMode(QQuickView::SizeRootObjectToView);
        m_view.resize(400, 800);
        m_view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick\n"
                                             "ListView { model: tasks; delegate: Text { text: fields.taskTitle } }")));
        QObject::connect(&m_view, &QQuickWindow::frameSwapped, [this] { ++m_frames; });
        m_view.show();
        waitFor([&] { return m_frames > 0; });
    }

    // Milliseconds from calling `write` (which adds a task) to the first frame after the list grew.
    double untilShown(const std::function<void()> &write)
    {
        const int before = m_tasks.count();
        QElapsedTimer clock;
        clock.start();
        write();
        waitFor([&] { return m_tasks.count() > before; });
        const int framesThen = m_frames;
        waitFor([&] { return m_frames > framesThen; }, 2000);
        return double(clock.nsecsElapsed()) / 1e6;
    }

private:
    StoredEntriesModel &m_tasks;
    QQuickView m_view;
    int m_frames = 0;
};

// "<what>, <n> writes: min <ms>, median <ms>, max <ms>".
inline void printDelays(const char *what, const QList<double> &delays)
{
    std::printf("%s, %d writes: min %.1f ms, median %.1f ms, max %.1f ms\n", what, int(delays.size()),
                *std::min_element(delays.begin(), delays.end()), median(delays),
                *std::max_element(delays.begin(), delays.end()));
}

} // namespace orbel::bench
