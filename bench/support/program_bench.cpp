#include "support/program_bench.h"

#include "app/backends.h"
#include "app/session.h"
#include "app/startup_options.h"
#include "controllers/accounts/auth_controller.h"
#include "support/bench_helpers.h"
#include "ui/fonts.h"

#include <QElapsedTimer>
#include <QtQml/qqmlextensionplugin.h>

#include <cstdio>
#include <cstdlib>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

namespace orbel::bench {

namespace {

void collect(QQuickItem *item, const QString &name, QList<QQuickItem *> &out)
{
    if (!item || !item->isVisible())
        return;
    if (item->objectName() == name)
        out.append(item);
    for (QQuickItem *child : item->childItems())
        collect(child, name, out);
}

} // namespace

void fail(const QString &message)
{
    std::fprintf(stderr, "%s\n", qPrintable(message));
    std::fflush(stdout);
    std::_Exit(1);
}

ProgramUnderBench::ProgramUnderBench(const QString &workspace)
{
    StartupOptions options;
    options.workspaceDir = workspace;
    createBackends(options, context);
    loadEmbeddedFonts();
    m_session = startUserInterface(context, m_engine);
    if (!m_session)
        fail(QStringLiteral("the user interface could not be loaded"));
    m_window = qobject_cast<QQuickWindow *>(m_engine.rootObjects().constFirst());
    m_window->resize(1600, 1000);
}

ProgramUnderBench::~ProgramUnderBench() = default;

ProgramBench::DrawingChosen::DrawingChosen()
{
    useOffscreenSoftwareUnlessSet();
}

ProgramBench::ProgramBench(int &argc, char **argv, const QList<seeding::SeedPlan> &plans, Start start)
    : app(argc, argv), workspace(plans), program(workspace.path())
{
    if (start == Start::SignedIn)
        program.signIn(plans.first().email, plans.first().password);
}

QString ProgramUnderBench::page() const
{
    const QStringList stack = context.navigator.stack();
    return stack.isEmpty() ? QString() : stack.last();
}

void ProgramUnderBench::waitForPage(const QString &page, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    const auto settled = [&] {
        if (this->page() != page)
            return false;
        auto *stack = m_window->findChild<QQuickItem *>(QStringLiteral("navigationStack"));
        return stack && !stack->property("busy").toBool();
    };
    waitFor(settled, timeoutMs);
    if (!settled())
        fail(QStringLiteral("the page %1 did not come (the stack is at %2)").arg(page, this->page()));
}

void ProgramUnderBench::signIn(const QString &email, const QString &password)
{
    waitForPage(QStringLiteral("AuthScreen"));
    m_session->login(email, password);
    waitForPage(QStringLiteral("RecentProjects"));
}

void ProgramUnderBench::signOut()
{
    m_session->signOut();
    waitForPage(QStringLiteral("AuthScreen"));
}

QList<QQuickItem *> ProgramUnderBench::visibleItems(const QString &objectName, QQuickItem *within) const
{
    QList<QQuickItem *> out;
    collect(within ? within : m_window->contentItem(), objectName, out);
    return out;
}

double ProgramUnderBench::untilFrameShows(const std::function<void()> &start, const std::function<bool()> &shows,
                                          const char *what)
{
    bool shown = false;
    double elapsed = 0;
    QElapsedTimer clock;
    // Checked at the swap itself, so the frame that first shows it ends the measurement.
    const auto connection = QObject::connect(
        m_window, &QQuickWindow::frameSwapped, m_window,
        [&] {
            if (!shown && shows()) {
                elapsed = clock.nsecsElapsed() / 1e6;
                shown = true;
            }
        },
        Qt::DirectConnection);
    clock.start();
    start();
    waitFor(
        [&] {
            if (!shown)
                m_window->update();
            return shown;
        },
        60000);
    QObject::disconnect(connection);
    if (!shown)
        fail(QStringLiteral("no frame showed %1 within a minute").arg(QLatin1String(what)));
    return elapsed;
}

} // namespace orbel::bench
