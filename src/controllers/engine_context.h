#pragma once

#include "controllers/app_context.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

#include <memory>

class QWindow;

namespace orbel {

class FileDialogs;

// The program as one QML engine reaches it. Start-up hands its context to the engine once, before
// it loads any QML (attach); from then on the QML singletons that are the program's own objects
// (Navigator, SnackBars, AuthController, ...) take them from it in their create(), and the pages'
// controller leases register and find the shared controllers in its registry. Qt 6.4 makes a
// declared singleton through its static create(engine) and offers no other way to hand it an
// object made elsewhere. Each engine has its own, so that several engines (tests) can each work on
// a program of their own.
class EngineContext : public QObject {
    Q_OBJECT
public:
    // `context` must outlive `engine`.
    static void attach(QQmlEngine &engine, AppContext &context);
    // What was attached to `engine`; nullptr, with a warning naming `asker`, when nothing was.
    static EngineContext *of(QQmlEngine *engine, const char *asker);

    // For a singleton's create(): the context's own `member` (the navigator, the snack bars),
    // which stays C++'s (QML never deletes it); nullptr when no context was handed over.
    template<typename T>
    static T *programObject(QQmlEngine *engine, T AppContext::*member, const char *asker)
    {
        EngineContext *context = of(engine, asker);
        if (!context)
            return nullptr;
        T *object = &(context->app().*member);
        QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
        return object;
    }

    ~EngineContext() override;

    AppContext &app() const { return m_app; }
    QQmlEngine *engine() const;

    // The chooser of files to share in the notes, for every project controller made for this
    // engine; it opens over the window of the page that last took the project controller.
    FileDialogs &uploadDialogs();
    void showUploadDialogsOver(QObject *page);

private:
    EngineContext(QQmlEngine &engine, AppContext &context);
    QWindow *uploadWindow();

    AppContext &m_app;
    std::unique_ptr<FileDialogs> m_uploadDialogs;
    QPointer<QObject> m_uploadPage;
    QPointer<QWindow> m_uploadWindow;
};

} // namespace orbel
