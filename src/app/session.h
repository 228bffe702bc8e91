#pragma once

#include <chrono>

class QQmlApplicationEngine;

namespace orbel {

class AuthController;
struct AppContext;

// Start-up step 5: creates the session controller on the context's services and registers it for
// the whole run.
AuthController *registerSessionController(AppContext &context);

// Runs the controller's onReady once, after the loaded window has shown its first frame.
void readyAfterFirstFrame(AuthController *controller, QQmlApplicationEngine &engine);

} // namespace orbel
