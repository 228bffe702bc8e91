#include "project_journey.h"

#include "support/app_workspaces.h"
#include "support/token_claims.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

using namespace orbel;

namespace {

// The account ids the Authentication emulator keeps for these addresses, by address, asked
// with the emulator's own administrator credential.
QHash<QString, QString> emulatorAccounts(const QStringList &emails)
{
    QNetworkAccessManager network;
    QNetworkRequest request(
        QUrl(QStringLiteral("http://%1/identitytoolkit.googleapis.com/v1/projects/%2/accounts:lookup")
                 .arg(qEnvironmentVariable("FIREBASE_AUTH_EMULATOR_HOST"), test::emulatorCloudConfig().projectId)));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
    request.setRawHeader("Authorization", "Bearer owner");
    const QJsonObject body{{QStringLiteral("email"), QJsonArray::fromStringList(emails)}};
    std::unique_ptr<QNetworkReply> reply(network.post(request, QJsonDocument(body).toJson()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 10000))
        return {};
    QHash<QString, QString> out;
    for (const auto user : QJsonDocument::fromJson(reply->readAll()).object().value("users").toArray())
        out.insert(user.toObject().value("email").toString(), user.toObject().value("localId").toString());
    return out;
}

} // namespace

class TestE2eProjectsEmulator : public QObject {
    Q_OBJECT
private slots:
    // The journey of the local workspace on the cloud one: accounts in the Authentication
    // emulator, documents on the Firestore test server, where every answer comes over HTTP.
    void createAndShareAProjectOnTheCloudWorkspace()
    {
        if (!test::authEmulatorConfigured())
            QSKIP(test::kAuthEmulatorMissing);
        test::CloudAppWorkspace workspace;
        QVERIFY(workspace.isValid());
        const QList<test::Account> accounts{{"Ada", test::uniqueEmail("ada"), "analytical-engine"},
                                            {"Bob", test::uniqueEmail("bob"), "difference-engine"},
                                            {"Cy", test::uniqueEmail("cy"), "jacquard-loom"}};
        {
            test::AppDriver app(workspace.context);
            test::runProjectJourney(app, accounts);
            if (QTest::currentTestFailed())
                return;
        }

        // Every document request reached the test server with an identity token the emulator
        // issued (unsigned, for this project) to one of the three accounts.
        const auto &requests = workspace.firestore.requests;
        QVERIFY(!requests.isEmpty());
        QHash<QString, QString> uidByEmail;
        for (const auto &request : requests) {
            const QByteArray authorization = request.header("authorization");
            QVERIFY2(authorization.startsWith("Bearer "), request.target.constData());
            QJsonObject header;
            const QJsonObject claims = test::tokenClaims(authorization.mid(int(qstrlen("Bearer "))), &header);
            QCOMPARE(header.value("alg").toString(), QStringLiteral("none"));
            QCOMPARE(claims.value("aud").toString(), QStringLiteral("demo-orbel"));
            QCOMPARE(claims.value("iss").toString(), QStringLiteral("https://securetoken.google.com/demo-orbel"));
            uidByEmail.insert(claims.value("email").toString(), claims.value("user_id").toString());
        }
        QCOMPARE(uidByEmail.size(), 3);
        QStringList emails;
        for (const auto &account : accounts)
            emails.append(account.email);
        QCOMPARE(emulatorAccounts(emails), uidByEmail);

        // What the screens showed is what the server holds: each user's document, and the
        // project in each member's copy with the lead chosen.
        for (const auto &account : accounts) {
            const QString uid = uidByEmail.value(account.email);
            QVERIFY2(!uid.isEmpty(), qPrintable(account.email));
            const auto user = workspace.firestore.fieldsAt(paths::user(uid));
            QVERIFY(user);
            QCOMPARE(user->value("email").toObject().value("stringValue").toString(), account.email);
            QCOMPARE(user->value("name").toObject().value("stringValue").toString(), account.name);
            const QList<Document> projects = test::await(workspace.context.store->list(paths::projects(uid)));
            QCOMPARE(projects.size(), 1);
            const auto stored = workspace.firestore.fieldsAt(projects[0].path());
            QVERIFY(stored);
            QCOMPARE(stored->value("title").toObject().value("stringValue").toString(), QStringLiteral("Telescope"));
            QCOMPARE(stored->value("lead").toObject().value("stringValue").toString(), accounts[0].name);
        }
    }
};

QTEST_MAIN(TestE2eProjectsEmulator)
#include "test_e2e_projects_emulator.moc"
