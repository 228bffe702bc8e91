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

// Start-up steps 5 and 6 on services already made: registers the session controller, hands the
// services to `engine` (handToEngine), loads the main window into it and readies the session
// after its first frame. Returns the session controller, or nullptr when the window could not
// be loaded.
AuthController *startUserInterface(AppContext &context, QQmlApplicationEngine &engine);

} // namespace orbel
