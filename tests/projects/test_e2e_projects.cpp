#include "project_journey.h"

#include "support/app_workspaces.h"
#include "support/paced_store.h"

#include <QTest>

using namespace orbel;

class TestE2eProjects : public QObject {
    Q_OBJECT
private slots:
    void createAndShareAProjectOnTheLocalWorkspace()
    {
        test::LocalAppWorkspace workspace;
        QVERIFY(workspace.isValid());
        QVERIFY(!workspace.context.auth->isCloud());
        // Writes take a moment, as on a network, so the waiting view of the member change shows.
        workspace.context.store =
            std::make_unique<test::PacedStore>(std::move(workspace.context.store), std::chrono::milliseconds(20));
        test::AppDriver app(workspace.context);
        test::runProjectJourney(app, {{"Ada", "ada@example.com", "analytical-engine"},
                                      {"Bob", "bob@example.com", "difference-engine"},
                                      {"Cy", "cy@example.com", "jacquard-loom"}});
    }
};

QTEST_MAIN(TestE2eProjects)
#include "test_e2e_projects.moc"
