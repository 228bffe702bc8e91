#include "app/project_directory_types.h"

#include "controllers/projects/project_entries_model.h"
#include "controllers/projects/project_members_selection.h"
#include "controllers/projects/recent_projects_rules.h"

#include <QQmlEngine>

namespace orbel {

void registerProjectDirectoryTypes()
{
    constexpr const char *uri = "Orbel.Core";
    qmlRegisterType<ProjectEntriesModel>(uri, 1, 0, "ProjectEntriesModel");
    qmlRegisterType<ProjectMembersSelection>(uri, 1, 0, "ProjectMembersSelection");
    qmlRegisterSingletonType<RecentProjectsRules>(
        uri, 1, 0, "RecentProjectsRules",
        [](QQmlEngine *, QJSEngine *) -> QObject * { return new RecentProjectsRules; });
}

} // namespace orbel
