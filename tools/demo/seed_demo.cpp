// Fills a local workspace with a lived-in team: accounts, projects with every member's copy,
// tasks in all three lists with dates across the coming months, assets and notes with a shared
// file, laid out exactly as the program stores them.
//
//   orbel_seed_demo --workspace DIR [--password PASSWORD]
//
// The accounts all share one password: the one given, or a new random one, printed at the end.

#include "backend/auth/auth_service.h"
#include "backend/files/file_storage.h"
#include "backend/projects/project_copies.h"
#include "backend/store/document_store.h"
#include "controllers/app_context.h"
#include "model/paths.h"
#include "model/project.h"
#include "model/task.h"
#include "seeding/seeding_program.h"
#include "seeding/workspace_seeding.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QTemporaryDir>

#include <QCoroTask>

#include <cstdio>

namespace {

using namespace orbel;

struct Person {
    QString name;
    QString email;
    QString uid;
};

struct DemoTask {
    const char *title;
    const char *description;
    const char *phase;
    int pilot;   // index into the project's people, or -1
    int copilot; // index, or -1
    int startOffset;
    int length;
    const char *status;
    int priority;
};

QString dateText(const QDate &date)
{
    return QStringLiteral("%1/%2/%3").arg(date.year()).arg(date.month()).arg(date.day());
}

// One copy's contents; every member's copy holds the same.
ProjectCopy copyOf(const Project &header, const QList<Person> &people, const QList<DemoTask> &tasks, const QDate &today,
                   const StoredFile &sharedFile)
{
    ProjectCopy copy;
    copy.header = header.toJson();
    for (const Person &member : people)
        copy.members.append({member.uid, member.name});
    for (const DemoTask &t : tasks) {
        Task task;
        task.taskTitle = QString::fromUtf8(t.title);
        task.phase = QString::fromUtf8(t.phase);
        task.taskDescription = QString::fromUtf8(t.description);
        task.pilot = t.pilot >= 0 ? QStringLiteral("@") + people[t.pilot].name : QString();
        task.copilot = t.copilot >= 0 ? QStringLiteral("@") + people[t.copilot].name : QString();
        task.startDate = dateText(today.addDays(t.startOffset));
        task.endDate = dateText(today.addDays(t.startOffset + t.length));
        task.status = QString::fromUtf8(t.status);
        task.priorityLevel = t.priority;
        copy.tasks.append(task.toJson());
    }
    const qint64 nowMs = QDateTime::currentMSecsSinceEpoch();
    const QList<std::pair<QString, QString>> assets = {
        {QStringLiteral("https://www.qt.io/"), QStringLiteral("Toolkit")},
        {QStringLiteral("https://en.wikipedia.org/wiki/Gantt_chart"), QStringLiteral("Planning notes")},
        {QStringLiteral("https://www.openstreetmap.org/"), QStringLiteral("Site map")},
    };
    for (int i = 0; i < assets.size(); ++i)
        copy.assets.append(Fields{{"type", Value::null()},
                                  {"path", assets[i].first},
                                  {"pathName", assets[i].second},
                                  {"created", QString::number(nowMs - (assets.size() - i) * 60000).left(10)}});
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(-2);
    const QList<std::pair<int, QString>> notes = {
        {0, QStringLiteral("Kick-off done: the board holds this month's work.")},
        {1, QStringLiteral("I took the optics review; dates are on the timeline.")},
        {2, QStringLiteral("Shared the first measurements below.")},
    };
    for (int i = 0; i < notes.size(); ++i)
        copy.comments.append(Fields{{"type", QStringLiteral("text")},
                                    {"comment", notes[i].second},
                                    {"username", people[notes[i].first % people.size()].name},
                                    {"created", Value::timestamp(start.addSecs(3600 * (i + 1)))}});
    copy.comments.append(Fields{{"type", QStringLiteral("file")},
                                {"comment", sharedFile.downloadUrl},
                                {"username", people.last().name},
                                {"filename", sharedFile.name},
                                {"created", Value::timestamp(start.addSecs(3600 * 5))}});
    return copy;
}

QCoro::Task<int> seed(AppContext &context, QString password)
{
    const QList<std::pair<QString, QString>> team = {
        {QStringLiteral("Ada Lindqvist"), QStringLiteral("ada@orbel.example")},
        {QStringLiteral("Bruno Okafor"), QStringLiteral("bruno@orbel.example")},
        {QStringLiteral("Chiara Russo"), QStringLiteral("chiara@orbel.example")},
        {QStringLiteral("Dev Malhotra"), QStringLiteral("dev@orbel.example")},
    };
    QList<Person> people;
    for (const auto &[name, email] : team) {
        const QString uid = co_await seeding::createAccount(*context.store, *context.auth, name, email, password);
        people.append({name, email, uid});
    }

    QTemporaryDir tempDir;
    const QString measurements = tempDir.filePath(QStringLiteral("measurements.csv"));
    {
        QFile file(measurements);
        if (!file.open(QIODevice::WriteOnly))
            throw FileError(QStringLiteral("cannot write a temporary file"));
        file.write("sample,focal length (mm),deviation (um)\n1,49.8,3.1\n2,50.1,1.4\n3,50.0,0.6\n");
    }
    const StoredFile shared = co_await context.files->upload(paths::storedFile(QStringLiteral("measurements.csv")),
                                                             measurements, [](const UploadProgress &) {});

    const QDate today = QDate::currentDate();
    struct DemoProject {
        const char *title;
        const char *subtitle;
        QList<int> members; // the first is the creator
        int lead;
        int copilot;
        QList<DemoTask> tasks;
    };
    const QList<DemoProject> projects = {
        {"Lens Assembly",
         "Camera lens for the spring line",
         {0, 1, 2, 3},
         0,
         1,
         {{"Housing sketch", "First 3D sketch of the housing", "3D Design", 0, 1, -20, 9, "completed", 2},
          {"Optics review", "Review the element stack with the supplier", "Optical Design", 1, 2, -6, 12, "inProgress",
           1},
          {"Tolerance study", "Check the tolerances of the mount", "Optical Design", 2, -1, -2, 15, "inProgress", 2},
          {"Prototype print", "Print the housing in two materials", "3D Design", 3, 0, 8, 10, "todo", 1},
          {"Coating options", "Compare two anti-reflection coatings", "Optical Design", 1, 3, 14, 20, "todo", 3},
          {"Assembly guide", "", "3D Design", -1, -1, 30, 14, "todo", 2}}},
        {"Field Camera",
         "Rugged camera body for outdoor crews",
         {1, 0, 3},
         1,
         2,
         {{"Seal design", "Gaskets for the battery door", "3D Design", 0, 2, -10, 20, "inProgress", 1},
          {"Drop tests", "Plan the drop and splash tests", "3D Design", 2, -1, 12, 7, "todo", 2},
          {"Viewfinder optics", "Choose the eyepiece", "Optical Design", 1, 0, -30, 12, "completed", 2}}},
        {"Studio Lights",
         "Soft lights for the new studio",
         {2, 0},
         0,
         1,
         {{"Diffuser shape", "Try three diffuser shapes", "Optical Design", 0, 1, 3, 18, "todo", 2}}},
    };

    for (const DemoProject &p : projects) {
        QList<Person> members;
        for (int index : p.members)
            members.append(people[index]);
        Project header{QString(), QString::fromUtf8(p.title), QString::fromUtf8(p.subtitle), members[p.lead].name,
                       members[p.copilot].name};
        // The creator's copy gets the generated id; every other copy shares it.
        header.projectId = co_await context.store->add(paths::projects(members.first().uid), header.toJson());
        const ProjectCopy copy = copyOf(header, members, p.tasks, today, shared);
        ProjectCopies copies(*context.store);
        for (const Person &owner : members)
            co_await copies.writeCopy(owner.uid, header.projectId, copy);
    }

    std::printf("Demo workspace ready: %d accounts, %d projects.\n", int(people.size()), int(projects.size()));
    seeding::printSignIn(people.first().email, password);
    co_return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--workspace"));
    if (at < 0 || at + 1 >= args.size() || args[at + 1].isEmpty() || args[at + 1].startsWith(QLatin1String("--"))) {
        std::fprintf(stderr, "usage: orbel_seed_demo --workspace DIR [--password PASSWORD]\n");
        return 2;
    }
    const int passwordAt = args.indexOf(QStringLiteral("--password"));
    const QString password =
        passwordAt >= 0 && passwordAt + 1 < args.size() ? args[passwordAt + 1] : seeding::randomPassword();
    return seeding::runSeeding("orbel_seed_demo", args[at + 1],
                               [password](AppContext &context) { return seed(context, password); });
}
