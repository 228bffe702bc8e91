// The leases by which pages reach the controllers they share, on an engine that start-up's one
// step has been given a context: a lease registers the controller unless one is registered and
// releases it when it goes; a lease that only looks never registers and follows what others do.
#include "app/qml_types.h"
#include "controllers/accounts/profile_controller.h"
#include "controllers/app_context.h"
#include "controllers/dashboard/project_controller.h"
#include "support/fake_document_store.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace orbel;

namespace {

struct Program {
    explicit Program(bool withStore)
    {
        if (withStore)
            context.store = std::make_unique<test::FakeDocumentStore>();
        handToEngine(engine, context);
        engine.addImportPath(QStringLiteral("qrc:/"));
    }

    // A page holding one lease of `type` ("ProjectController", "ProfileController").
    std::unique_ptr<QObject> page(const QString &type, bool registers = true)
    {
        QQmlComponent component(&engine);
        component.setData(QStringLiteral("import QtQuick\nimport Orbel.Core\n"
                                         "Item { property alias lease: lease\n"
                                         "    %1Lease { id: lease; registers: %2 } }\n")
                              .arg(type, registers ? QStringLiteral("true") : QStringLiteral("false"))
                              .toUtf8(),
                          QUrl(QStringLiteral("qrc:/lease_page.qml")));
        std::unique_ptr<QObject> made(component.create());
        if (!made)
            qWarning() << component.errorString();
        return made;
    }

    AppContext context;
    QQmlEngine engine;
};

QObject *lease(const std::unique_ptr<QObject> &page)
{
    return page ? page->property("lease").value<QObject *>() : nullptr;
}

QObject *heldBy(const std::unique_ptr<QObject> &page)
{
    QObject *l = lease(page);
    return l ? l->property("controller").value<QObject *>() : nullptr;
}

} // namespace

class TestControllerLease : public QObject {
    Q_OBJECT
private slots:
    void leases_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<const QMetaObject *>("meta");
        QTest::newRow("ProjectController")
            << QStringLiteral("ProjectController") << &ProjectController::staticMetaObject;
        QTest::newRow("ProfileController")
            << QStringLiteral("ProfileController") << &ProfileController::staticMetaObject;
    }

    // The first page registers; a later one takes the same; the controller goes with the first.
    void registeredByTheFirstReleasedWithIt_data() { leases_data(); }
    void registeredByTheFirstReleasedWithIt()
    {
        QFETCH(QString, type);
        QFETCH(const QMetaObject *, meta);
        Program program(true);
        auto first = program.page(type);
        QPointer<QObject> controller = heldBy(first);
        QVERIFY(controller);
        QCOMPARE(controller->metaObject(), meta);
        QCOMPARE(program.context.registry.lookup(meta), controller.data());

        auto second = program.page(type);
        QCOMPARE(heldBy(second), controller.data());
        second.reset();
        QCOMPARE(program.context.registry.lookup(meta), controller.data());

        // Another page still holds it when the first goes (a sign-out ends pages in any order):
        // its lease names no controller from then on.
        auto third = program.page(type);
        QSignalSpy changed(lease(third), SIGNAL(controllerChanged()));
        first.reset();
        QCOMPARE(program.context.registry.lookup(meta), nullptr);
        QVERIFY(changed.count() >= 1);
        QCOMPARE(heldBy(third), nullptr);
        QTRY_VERIFY(controller.isNull());
    }

    // A lease that only looks registers nothing, finds one registered later, and loses it when
    // it is released.
    void lookingOnlyFollowsTheRegistry_data() { leases_data(); }
    void lookingOnlyFollowsTheRegistry()
    {
        QFETCH(QString, type);
        QFETCH(const QMetaObject *, meta);
        Program program(true);
        auto reader = program.page(type, false);
        QVERIFY(lease(reader));
        QCOMPARE(heldBy(reader), nullptr);
        QCOMPARE(program.context.registry.lookup(meta), nullptr);

        auto owner = program.page(type);
        QVERIFY(heldBy(owner));
        QCOMPARE(heldBy(reader), heldBy(owner));
        owner.reset();
        QCOMPARE(heldBy(reader), nullptr);
    }

    // Without a store (a view shown on its own) no controller is made.
    void withoutAStoreNothingIsRegistered_data() { leases_data(); }
    void withoutAStoreNothingIsRegistered()
    {
        QFETCH(QString, type);
        QFETCH(const QMetaObject *, meta);
        Program program(false);
        auto page = program.page(type);
        QVERIFY(lease(page));
        QCOMPARE(heldBy(page), nullptr);
        QCOMPARE(program.context.registry.lookup(meta), nullptr);
    }
};

QTEST_MAIN(TestControllerLease)
#include "test_controller_lease.moc"
