// Signs up one account on a workspace through the session controller, as the sign-up screen does:
//   sign_up_process <workspace> <email> [--die-at-document-write]
// With --die-at-document-write the program kills itself (SIGKILL, no clean-up) the moment the
// user document is about to be written, after the account is stored. Prints "done" when the
// sign-up has finished.

#include "backend/auth/local_auth.h"
#include "backend/store/local_store.h"
#include "backend/store/workspace_database.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"
#include "support/await.h"
#include "support/forwarding_store.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>

using namespace orbel;

namespace {

// The workspace's store, except that writing a document ends the process on the spot.
class DyingStore final : public test::ForwardingStore {
public:
    using ForwardingStore::ForwardingStore;
    QCoro::Task<void> set(QString, Fields) override
    {
        std::raise(SIGKILL);
        co_return;
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: sign_up_process <workspace> <email> [--die-at-document-write]\n");
        return 1;
    }
    try {
        auto database = WorkspaceDatabase::open(args[1]);
        LocalStore workspaceStore(*database);
        DyingStore dying(workspaceStore);
        DocumentStore &store = args.contains(QStringLiteral("--die-at-document-write"))
                                   ? static_cast<DocumentStore &>(dying)
                                   : static_cast<DocumentStore &>(workspaceStore);
        LocalAuth auth(*database);
        Navigator navigator;
        SnackBars snackBars;
        AuthController controller(auth, store, navigator, snackBars);
        controller.onReady();
        test::await(controller.runRegisterUser(args[2], QStringLiteral("Ada"), QStringLiteral("analytical-engine")));
        std::printf("done\n");
        std::fflush(stdout);
    } catch (const StoreError &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 2;
    }
    return 0;
}
