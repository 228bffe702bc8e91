#include "app/session.h"

#include "app/first_screen_compile.h"
#include "app/qml_types.h"
#include "backend/auth/google_sign_in_consent.h"
#include "backend/desktop/url_opener.h"
#include "controllers/accounts/auth_controller.h"
#include "controllers/app_context.h"
#include "ui/first_screen.h"

#include <QQmlApplicationEngine>
#include <QQuickWindow>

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

AuthController *startUserInterface(AppContext &context, QQmlApplicationEngine &engine)
{
    AuthController *session = registerSessionController(context);
    handToEngine(engine, context);
    // The splash screen is the first page, beneath every other until a replace-all removes it.
    context.navigator.setStack({QStringLiteral("SplashScreen")});
    auto *firstScreen = new FirstScreen(&engine);
    engine.setInitialProperties({{QStringLiteral("firstScreen"), QVariant::fromValue(firstScreen)}});
    engine.load(mainQmlFile(engine));
    if (engine.rootObjects().isEmpty())
        return nullptr;
    // The window builds the rest of the program on the same signal: QML's handlers run before
    // any connection made here.
    QObject::connect(firstScreen, &FirstScreen::shown, session, [session] { session->onReady(); });
    firstScreen->watch(qobject_cast<QQuickWindow *>(engine.rootObjects().constFirst()));
    return session;
}

} // namespace orbel
