#pragma once

#include "controllers/app_context.h"

#include <QObject>

class QQmlEngine;

namespace orbel::test {

class FakeAuthService;

// What start-up gives the screens, for Qt Quick Test set-up: the style and the fonts once the
// application exists, and the module's import path on each engine.
void prepareQuickTestApplication();
void prepareQuickTestEngine(QQmlEngine *engine);

// The set-up object of a family's Qt Quick Test program (QUICK_TEST_MAIN_WITH_SETUP): the above,
// then the QML instances of its own context on each engine. A family that needs services derives
// and fills the context in prepare().
class QuickTestSetup : public QObject {
    Q_OBJECT
public:
    AppContext &context() { return m_context; }

public slots:
    void applicationAvailable();
    void qmlEngineAvailable(QQmlEngine *engine);

protected:
    // Called before the context's instances are given to the engine.
    virtual void prepare(QQmlEngine *) {}
    // For prepare(): in-memory services, no cloud, and the session controller, made ready once
    // prepare() has set up the accounts it hands back.
    FakeAuthService &useInMemoryServices();

private:
    AppContext m_context;
    bool m_inMemory = false;
};

} // namespace orbel::test
