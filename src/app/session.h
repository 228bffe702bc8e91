#pragma once

class QQmlApplicationEngine;

namespace orbel {

class AuthController;
struct AppContext;

// Start-up step 5: creates the session controller on the context's services and registers it for
// the whole run.
AuthController *registerSessionController(AppContext &context);

// Start-up steps 5 and 6 on services already made: registers the session controller, hands the
// services to `engine` (handToEngine), loads the main window into it with the splash screen as
// its first frame, and readies the session once the window has built the rest of the program
// after that frame. Returns the session controller, or nullptr when the window could not be
// loaded.
AuthController *startUserInterface(AppContext &context, QQmlApplicationEngine &engine);

} // namespace orbel
