// The one main of every screen test program (Qt Quick Test). The build picks what the screens
// start with by defining one of:
//   ORBEL_QUICK_TEST_SERVICES_plain       what start-up gives the screens, no services
//   ORBEL_QUICK_TEST_SERVICES_signed_out  in-memory services, no cloud, one local account
//                                         "ada@example.com" (password "secret1"), nobody signed in
//   ORBEL_QUICK_TEST_SERVICES_signed_in   in-memory services with the user "me" (Ada) signed in, and
//                                         the singleton ScreenFixture (Orbel.Test) to fill and read
//                                         the in-memory store
// and names the program with ORBEL_QUICK_TEST_NAME.
#include "support/fake_auth_service.h"
#include "support/fake_document_store.h"
#include "support/quick_test_setup.h"

#include <QQmlEngine>
#include <QtQml/qqmlextensionplugin.h>
#include <QtQuickTest>

#include <memory>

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

class Setup : public orbel::test::QuickTestSetup {
protected:
    void prepare(QQmlEngine *) override
    {
#if defined(ORBEL_QUICK_TEST_SERVICES_signed_out)
        useInMemoryServices().addAccount(QStringLiteral("ada@example.com"), QStringLiteral("secret1"),
                                         QStringLiteral("Ada"));
#elif defined(ORBEL_QUICK_TEST_SERVICES_signed_in)
        useInMemoryServices().keepSession(
            {QStringLiteral("me"), QStringLiteral("ada@example.com"), QStringLiteral("Ada")});
        m_fixture = std::make_unique<ScreenFixture>(context());
        qmlRegisterSingletonInstance("Orbel.Test", 1, 0, "ScreenFixture", m_fixture.get());
#elif !defined(ORBEL_QUICK_TEST_SERVICES_plain)
#error "define one of ORBEL_QUICK_TEST_SERVICES_plain, _signed_out, _signed_in"
#endif
    }

private:
    std::unique_ptr<ScreenFixture> m_fixture;
};

#define ORBEL_QUICK_TEST_STRING(name) #name
#define ORBEL_QUICK_TEST_NAME_TEXT(name) ORBEL_QUICK_TEST_STRING(name)

} // namespace

int main(int argc, char **argv)
{
    QTEST_SET_MAIN_SOURCE_PATH
    Setup setup;
    return quick_test_main_with_setup(argc, argv, ORBEL_QUICK_TEST_NAME_TEXT(ORBEL_QUICK_TEST_NAME), nullptr, &setup);
}

#include "quick_test_main.moc"
