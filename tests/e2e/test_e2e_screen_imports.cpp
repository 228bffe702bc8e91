// The screens a user passes every day (sign-in, home, a dashboard with its cards, assets and
// notes) are drawn with plain Qt Quick items: none of them loads the stock controls (Qt Quick
// Controls, their templates or a style), which cost several MiB of memory as soon as a page
// imports them. The stock controls come in with the first menu or form that uses them, and the
// test checks that they then show up in the same check, so that the check sees a load.
// Runs in a process of its own: a library once loaded stays mapped.

#include "account_journey.h"
#include "controllers/dashboard/project_controller.h"
#include "route_steps.h"
#include "support/app_workspaces.h"
#include "support/workspace_seed.h"

#include <QFile>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

// The plugins of the stock controls' modules: the controls, their templates and implementation,
// and the styles.
const QStringList kControlsPlugins{QStringLiteral("libqtquickcontrols2plugin.so"),
                                   QStringLiteral("libqtquicktemplates2plugin.so"),
                                   QStringLiteral("libqtquickcontrols2implplugin.so"),
                                   QStringLiteral("libqtquickcontrols2materialstyleplugin.so"),
                                   QStringLiteral("libqtquickcontrols2basicstyleplugin.so"),
                                   QStringLiteral("libqtquickcontrols2materialstyleimplplugin.so"),
                                   QStringLiteral("libqtquickcontrols2basicstyleimplplugin.so")};

// Those of them mapped into this process now.
QStringList loadedControlsPlugins()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no /proc/self/maps)")};
    const QString text = QString::fromLocal8Bit(maps.readAll());
    QStringList out;
    for (const QString &plugin : kControlsPlugins)
        if (text.contains(QLatin1Char('/') + plugin + QLatin1Char('\n')))
            out.append(plugin);
    return out;
}

// The program's own documents that imported a stock-controls module, from the QML import trace.
QStringList g_importers;
QtMessageHandler g_previousHandler = nullptr;
void traceImports(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "qt.qml.import") == 0) {
        static const QRegularExpression import(
            QStringLiteral("addLibraryImport: (qrc:/Orbel/\\S+) \"(QtQuick\\.(Controls|Templates)[^\"]*)\""));
        const auto match = import.match(message);
        const QString entry =
            match.hasMatch() ? match.captured(1) + QStringLiteral(" imports ") + match.captured(2) : QString();
        if (!entry.isEmpty() && !g_importers.contains(entry))
            g_importers.append(entry);
        return;
    }
    g_previousHandler(type, context, message);
}

// What a failed check says: the plugins loaded and the documents that brought them in.
QString explain(const QString &where, const QStringList &loaded)
{
    return QStringLiteral("on %1 the stock controls are loaded (%2), imported by: %3")
        .arg(where, loaded.join(QStringLiteral(", ")), g_importers.join(QStringLiteral("; ")));
}

Fields task(const QString &title, const char *status)
{
    return Fields{{"taskTitle", title},       {"phase", "Optical Design"}, {"taskDescription", "Shim the left mount"},
                  {"pilot", "@Ada Lovelace"}, {"copilot", "@Bob Ray"},     {"startDate", "2025/3/1"},
                  {"endDate", "2025/4/1"},    {"status", status},          {"priorityLevel", 2}};
}

// The mouse pointer's shape over the middle of the one visible item of that name.
Qt::CursorShape pointerOver(AppDriver &app, const QString &objectName)
{
    QQuickItem *item = app.item(objectName);
    if (!item)
        return Qt::BlankCursor;
    QTest::mouseMove(app.window(), item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
    QCoreApplication::processEvents();
    return app.window()->cursor().shape();
}

} // namespace

class TestE2eScreenImports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QLoggingCategory::setFilterRules(QStringLiteral("qt.qml.import.debug=true"));
        g_previousHandler = qInstallMessageHandler(traceImports);
    }

    void everydayScreensLeaveTheStockControlsOut()
    {
        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, "Ada Lovelace", "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, "Bob Ray", "bob@example.com", "difference-engine");
        test::SeededProject project;
        project.header =
            Fields{{"title", "Lens Rig"}, {"subtitle", "Optics bench"}, {"lead", ada.name}, {"copilot", bob.name}};
        project.tasks = {task("Align mounts", "todo"), task("Grind lenses", "inProgress"),
                         task("Order glass", "completed")};
        project.comments = {Fields{{"type", "text"},
                                   {"comment", "Kick-off done"},
                                   {"username", bob.name},
                                   {"created", Value::timestamp(QDateTime::currentDateTimeUtc())}}};
        project.assets = {Fields{{"type", Value::null()},
                                 {"path", "https://www.qt.io/"},
                                 {"pathName", "Toolkit"},
                                 {"created", "1700000000"}}};
        const QString projectId = test::seedProject(context, {ada, bob}, project);

        AppDriver app(context);
        QVERIFY(app.window());
        // Wide enough for the assets and the notes beside the board.
        app.window()->resize(2000, 1200);

        test::expectPage(app, QStringLiteral("AuthScreen"));
        QTRY_VERIFY(app.item(QStringLiteral("loginEmail")));
        // The plain fields keep the text cursor of the stock ones.
        QTRY_COMPARE(pointerOver(app, QStringLiteral("loginEmail")), Qt::IBeamCursor);
        QVERIFY2(loadedControlsPlugins().isEmpty(), qPrintable(explain("the sign-in screen", loadedControlsPlugins())));

        test::signIn(app, ada.email, ada.password);
        test::expectPage(app, QStringLiteral("RecentProjects"), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(app.itemNamed(QStringLiteral("projectTile"), QStringLiteral("Lens Rig")), 20000);
        QVERIFY2(loadedControlsPlugins().isEmpty(), qPrintable(explain("the home screen", loadedControlsPlugins())));

        // The dashboard with a card opened (its actions button made), the asset rows and the notes.
        app.click(QStringLiteral("projectTile"), QStringLiteral("Lens Rig"));
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        ProjectController *controller = nullptr;
        QTRY_VERIFY((controller = app.context().registry.find<ProjectController>()));
        QTRY_VERIFY_WITH_TIMEOUT(controller->todoTasks()->count() == 1 && controller->assets()->count() == 1
                                     && controller->comments()->count() == 1,
                                 20000);
        QTRY_VERIFY(app.item(QStringLiteral("commentInput")));
        QTRY_VERIFY(test::inside(app, QStringLiteral("assetsSectionPanel"), QStringLiteral("assetRow_0")));
        QTRY_VERIFY(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard")));
        QQuickItem *card = test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard"));
        test::expandTaskCard(app, card);
        QTRY_VERIFY(test::within(app, card, QStringLiteral("taskMenuButton")));
        for (const QString &field : {QStringLiteral("boardFilterField"), QStringLiteral("commentInput")})
            QTRY_COMPARE(pointerOver(app, field), Qt::IBeamCursor);
        QVERIFY2(loadedControlsPlugins().isEmpty(), qPrintable(explain("the dashboard", loadedControlsPlugins())));

        // The comment box follows the line being typed once it outgrows the box, keeping the
        // stock box's room of 16 below it.
        app.type(QStringLiteral("commentInput"), QStringLiteral("Lens"));
        QQuickItem *input = app.item(QStringLiteral("commentInput"));
        QQuickItem *box = input->parentItem()->parentItem();
        for (char c = 'a'; c <= 'p'; ++c) {
            QTest::keyClick(app.window(), Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClick(app.window(), c);
        }
        QCOMPARE(input->property("text").toString().count(QLatin1Char('\n')), 16);
        QVERIFY(box->property("contentY").toReal() > 0);
        const QRectF cursor = input->mapRectToItem(box, input->property("cursorRectangle").toRectF());
        QCOMPARE(qRound(cursor.bottom()), qRound(box->height() - 16));

        // The first menu brings the stock controls in, with their style.
        test::openTaskMenu(app, card);
        QTRY_VERIFY(app.item(QStringLiteral("taskMenuEntry4")));
        const QStringList loaded = loadedControlsPlugins();
        QVERIFY2(loaded.contains(QStringLiteral("libqtquickcontrols2materialstyleplugin.so")),
                 qPrintable(loaded.join(u' ')));
        QVERIFY2(loaded.contains(QStringLiteral("libqtquicktemplates2plugin.so")), qPrintable(loaded.join(u' ')));
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previousHandler); }
};

QTEST_MAIN(TestE2eScreenImports)
#include "test_e2e_screen_imports.moc"
