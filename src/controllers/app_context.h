#pragma once

#include "backend/auth/auth_service.h"
#include "backend/cloud/cloud_config.h"
#include "backend/files/file_storage.h"
#include "backend/store/document_store.h"
#include "controllers/controller_registry.h"
#include "controllers/navigator.h"
#include "controllers/snack_bars.h"

#include <memory>
#include <optional>

namespace orbel {

// The program's services and its one-per-program objects: everything start-up creates, in the
// order it creates it; destroyed in reverse. Start-up hands it to the QML engine (EngineContext).
struct AppContext {
    QString workspaceDir;             // the local workspace folder (always present: settings, files)
    std::optional<CloudConfig> cloud; // set when a cloud configuration was given

    std::unique_ptr<DocumentStore> store;
    std::unique_ptr<AuthService> auth;
    std::unique_ptr<FileStorage> files;

    Navigator navigator;
    SnackBars snackBars;
    // The controllers the pages share, found by type.
    ControllerRegistry registry;
};

} // namespace orbel
