#include "seeding/seeding_program.h"

#include "app/backends.h"
#include "app/startup_error.h"
#include "app/startup_options.h"
#include "backend/auth/auth_error.h"
#include "backend/files/file_storage.h"
#include "backend/store/store_error.h"
#include "backend/store/workspace_database.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTimer>

#include <cstdio>

namespace orbel::seeding {

QString randomPassword()
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzACDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString password;
    for (int i = 0; i < 14; ++i)
        password += QLatin1Char(alphabet[QRandomGenerator::system()->bounded(int(sizeof alphabet) - 1)]);
    return password;
}

bool holdsWorkspace(const QString &workspaceDir)
{
    return QFileInfo::exists(QDir(workspaceDir).filePath(WorkspaceDatabase::fileName()));
}

void printSignIn(const QString &email, const QString &password)
{
    std::printf("Sign in as %s with the password %s (every account of the workspace uses it).\n", qPrintable(email),
                qPrintable(password));
    // For scripts: one line with the account alone, so they need not parse the sentence above.
    std::printf("account=%s\n", qPrintable(email));
}

int runSeeding(const char *program, const QString &workspaceDir, std::function<QCoro::Task<int>(AppContext &)> seed)
{
    QCoreApplication::setOrganizationName(QStringLiteral("Orbel"));
    QCoreApplication::setApplicationName(QStringLiteral("Orbel"));
    StartupOptions options;
    options.workspaceDir = workspaceDir;
    AppContext context;
    try {
        createBackends(options, context);
    } catch (const StartupError &e) {
        std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.message()));
        return 2;
    }
    context.auth->start();

    int code = 1;
    auto run = [&]() -> QCoro::Task<> {
        try {
            code = co_await seed(context);
        } catch (const StoreError &e) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.message()));
        } catch (const AuthError &e) {
            std::fprintf(stderr, "%s: %s (%s)%s\n", program, qPrintable(e.message()), qPrintable(e.code()),
                         e.code() == QLatin1String("EMAIL_EXISTS") ? " - is the workspace already seeded?" : "");
        } catch (const FileError &e) {
            std::fprintf(stderr, "%s: %s\n", program, qPrintable(e.message()));
        }
        QCoreApplication::exit(code);
    };
    QTimer::singleShot(0, QCoreApplication::instance(), [&] { run(); });
    return QCoreApplication::exec() == 0 ? code : 1;
}

} // namespace orbel::seeding
