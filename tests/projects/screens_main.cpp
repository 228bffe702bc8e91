#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

Q_IMPORT_QML_PLUGIN(OrbelPlugin)

namespace {

// What the screen tests put into the in-memory store and read back (singleton "ScreenFixture").
class ScreenFixture : public QObject {
    Q_OBJECT
public:
    explicit ScreenFixture(orbel::AppContext &context) : m_context(context) {}

    // Strings and integers; keys in the order given.
    Q_INVOKABLE void put(const QString &path, const QVariantMap &fields)
    {
        orbel::Fields stored;
        for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
            if (it.value().typeId() == QMetaType::QString)
                stored.append(it.key(), it.value().toString());
            else
                stored.append(it.key(), qint64(it.value().toLongLong()));
        }
        store().put(path, stored);
    }
    Q_INVOKABLE QVariantMap fields(const QString &path) const
    {
        const auto stored = store().fieldsAt(path);
        return stored ? stored->toVariantMap() : QVariantMap();
    }
    Q_INVOKABLE QStringList snackTitles() const
    {
        QStringList out;
        for (const auto &s : m_context.snackBars.history())
            out.append(s.title);
        return out;
    }
    Q_INVOKABLE void clear() { store().clear(); }
    // While held, every listing waits until releaseListings().
    Q_INVOKABLE void holdListings(bool hold) { store().holdListings(hold); }
    Q_INVOKABLE void releaseListings() { store().releaseAllListings(); }
    Q_INVOKABLE void failNext(const QString &operation) { store().failNext(operation); }

private:
    orbel::test::FakeDocumentStore &store() const
    {
        return static_cast<orbel::test::FakeDocumentStore &>(*m_context.store);
    }
    orbel::AppContext &m_context;
};

} // namespace

// The project directory screens get what start-up gives them, on in-memory services, with the
// user "me" (Ada) signed in.
class Setup : public orbel::test::QuickTestSetup {
protected:
    void prepare(QQmlEngine *) override
    {
        useInMemoryServices().keepSession(
            {QStringLiteral("me"), QStringLiteral("ada@example.com"), QStringLiteral("Ada")});
        m_fixture = std::make_unique<ScreenFixture>(context());
        qmlRegisterSingletonInstance("Orbel.Test", 1, 0, "ScreenFixture", m_fixture.get());
    }

private:
    std::unique_ptr<ScreenFixture> m_fixture;
};

QUICK_TEST_MAIN_WITH_SETUP(orbel_project_screen_tests, Setup)

#include "screens_main.moc"
