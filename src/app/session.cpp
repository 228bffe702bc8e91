#include "app/session.h"

#include "app/first_screen_compile.h"
#include "app/qml_types.h"
#include "backend/auth/google_sign_in_consent.h"
#include "backend/desktop/url_opener.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/app_context.h"
#include "ui/first_frame.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTimer>

namespace orbel {

AuthController *registerSessionController(AppContext &context)
{
    return context.registry.put<AuthController>([&context] {
        auto *controller = new AuthController(*context.auth, *context.store, context.navigator, context.snackBars);
        auto *opener = new UrlOpener(controller);
        controller->setBrowserOpener([opener](const QUrl &address) { return opener->open(address); });
        // Google sign-in needs the cloud; the local workspace has no consent flow to offer.
        if (context.cloud && context.auth->isCloud())
            controller->setGoogleConsent(new GoogleSignInConsent(*context.cloud, controller));
        return controller;
    });
}

void readyAfterFirstFrame(AuthController *controller, QQmlApplicationEngine &engine)
{
    auto *window =
        engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects().first());
    if (!window) {
        QTimer::singleShot(0, controller, [controller] { controller->onReady(); });
        return;
    }
    afterFirstFrame(window, controller, [controller] { controller->onReady(); });
}

AuthController *startUserInterface(AppContext &context, QQmlApplicationEngine &engine)
{
    AuthController *session = registerSessionController(context);
    handToEngine(engine, context);
    engine.load(mainQmlFile(engine));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    readyAfterFirstFrame(session, engine);
    return session;
}

} // namespace orbel
