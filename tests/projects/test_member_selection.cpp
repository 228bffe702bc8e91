#include "model/member_selection.h"

#include <QTest>

using orbel::MemberConfirmation;
using orbel::ProjectMember;
using orbel::UserEntry;
using Outcome = MemberConfirmation::Outcome;

namespace {

// "u1:Ada,u2:Bob" -> two members.
QList<ProjectMember> members(const QString &text)
{
    QList<ProjectMember> out;
    for (const QString &pair : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto parts = pair.split(QLatin1Char(':'));
        out.append({parts.value(0), parts.value(1)});
    }
    return out;
}

QString text(const QList<ProjectMember> &list)
{
    QStringList out;
    for (const auto &m : list)
        out.append(m.uid + QLatin1Char(':') + m.username);
    return out.join(QLatin1Char(','));
}

QList<UserEntry> users(const QString &text)
{
    QList<UserEntry> out;
    for (const auto &m : members(text))
        out.append({m.uid, m.username});
    return out;
}

// Every registered user of the cases below; "Eve" is the name of two accounts.
const QString kUsers = QStringLiteral("me:Me,u1:Ada,u2:Bob,u3:Cy,u4:Dee,e1:Eve,e2:Eve");

} // namespace

class TestMemberSelection : public QObject {
    Q_OBJECT
private slots:
    void confirmation_data()
    {
        QTest::addColumn<QString>("selected");
        QTest::addColumn<QString>("former");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("copilot");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("finalMembers");
        QTest::addColumn<QString>("removed");
        const int ready = int(Outcome::Ready);

        QTest::newRow("no lead: nothing happens") << "me:Me,u1:Ada"
                                                  << "me:Me,u1:Ada"
                                                  << ""
                                                  << "Bob" << int(Outcome::Incomplete) << ""
                                                  << "";
        QTest::newRow("no co-pilot: nothing happens") << "me:Me,u1:Ada"
                                                      << "me:Me,u1:Ada"
                                                      << "Ada"
                                                      << "" << int(Outcome::Incomplete) << ""
                                                      << "";
        QTest::newRow("fresh project: creator, lead, co-pilot") << "me:Me"
                                                                << "me:Me"
                                                                << "Ada"
                                                                << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                                << "";
        QTest::newRow("nobody ticked, the signed-in user still belongs") << ""
                                                                         << ""
                                                                         << "Ada"
                                                                         << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                                         << "";
        QTest::newRow("a former member made lead is passed once, with the lead's name")
            << "me:Me,u1:Ada (old)"
            << "me:Me,u1:Ada (old)"
            << "Ada"
            << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
            << "";
        QTest::newRow("a ticked member keeps their place before lead, co-pilot and self")
            << "me:Me,u3:Cy"
            << "me:Me"
            << "Ada"
            << "Bob" << ready << "u3:Cy,u1:Ada,u2:Bob,me:Me"
            << "";
        QTest::newRow("ticked, unticked and ticked again: once") << "me:Me,u3:Cy,u3:Cy"
                                                                 << "me:Me"
                                                                 << "Ada"
                                                                 << "Bob" << ready << "u3:Cy,u1:Ada,u2:Bob,me:Me"
                                                                 << "";
        QTest::newRow("an unticked former member is removed") << "me:Me,u1:Ada"
                                                              << "me:Me,u1:Ada,u3:Cy"
                                                              << "Ada"
                                                              << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                              << "u3:Cy";
        QTest::newRow("the signed-in user is never removed, even unticked") << "u1:Ada"
                                                                            << "me:Me,u1:Ada"
                                                                            << "Ada"
                                                                            << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                                            << "";
        QTest::newRow("the signed-in user takes the profile's name") << "me:Old name"
                                                                     << "me:Old name"
                                                                     << "Ada"
                                                                     << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                                     << "";
        QTest::newRow("the same person as lead and co-pilot") << "me:Me"
                                                              << "me:Me"
                                                              << "Ada"
                                                              << "Ada" << ready << "u1:Ada,me:Me"
                                                              << "";
        QTest::newRow("the signed-in user as lead") << "me:Me"
                                                    << "me:Me,u3:Cy"
                                                    << "Me"
                                                    << "Bob" << ready << "u2:Bob,me:Me"
                                                    << "u3:Cy";
        QTest::newRow("two users of one name: the last one is meant") << "me:Me"
                                                                      << "me:Me"
                                                                      << "Eve"
                                                                      << "Bob" << ready << "e2:Eve,u2:Bob,me:Me"
                                                                      << "";
        QTest::newRow("removed keep their stored names and order") << "me:Me"
                                                                   << "me:Me,u4:Dee (stored),u3:Cy"
                                                                   << "Ada"
                                                                   << "Bob" << ready << "u1:Ada,u2:Bob,me:Me"
                                                                   << "u4:Dee (stored),u3:Cy";
        QTest::newRow("no user carries the lead's name: nothing may be written")
            << "me:Me"
            << "me:Me"
            << "Ada (stored)"
            << "Bob" << int(Outcome::UnknownLead) << ""
            << "";
        QTest::newRow("no user carries the co-pilot's name") << "me:Me"
                                                             << "me:Me"
                                                             << "Ada"
                                                             << "Nobody" << int(Outcome::UnknownCopilot) << ""
                                                             << "";
    }
    void confirmation()
    {
        QFETCH(QString, selected);
        QFETCH(QString, former);
        QFETCH(QString, lead);
        QFETCH(QString, copilot);
        QFETCH(int, outcome);
        QFETCH(QString, finalMembers);
        QFETCH(QString, removed);
        const auto result = orbel::confirmMembers(members(selected), members(former), users(kUsers), lead, copilot,
                                                  {QStringLiteral("me"), QStringLiteral("Me")});
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(text(result.finalMembers), finalMembers);
        QCOMPARE(text(result.removedMembers), removed);
    }

    void leadAndCopilotUids()
    {
        const auto result = orbel::confirmMembers({}, {}, users(kUsers), QStringLiteral("Eve"), QStringLiteral("Cy"),
                                                  {QStringLiteral("me"), QStringLiteral("Me")});
        QCOMPARE(result.leadUid, QStringLiteral("e2"));
        QCOMPARE(result.copilotUid, QStringLiteral("u3"));
    }

    // Ticks append without checking for duplicates; unticks match uid and name together.
    void ticks_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<bool>("ticked");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("after");
        QTest::newRow("tick appends") << "me:Me" << true << "u1:Ada"
                                      << "me:Me,u1:Ada";
        QTest::newRow("tick twice appends twice") << "me:Me,u1:Ada" << true << "u1:Ada"
                                                  << "me:Me,u1:Ada,u1:Ada";
        QTest::newRow("untick removes every copy") << "u1:Ada,me:Me,u1:Ada" << false << "u1:Ada"
                                                   << "me:Me";
        QTest::newRow("untick of a member stored under another name removes nothing")
            << "me:Me,u1:Ada L." << false << "u1:Ada"
            << "me:Me,u1:Ada L.";
        QTest::newRow("untick of somebody not selected") << "me:Me" << false << "u1:Ada"
                                                         << "me:Me";
    }
    void ticks()
    {
        QFETCH(QString, before);
        QFETCH(bool, ticked);
        QFETCH(QString, person);
        QFETCH(QString, after);
        auto list = members(before);
        const auto who = members(person).first();
        orbel::applyTick(list, ticked, who.uid, who.username);
        QCOMPARE(text(list), after);
    }

    void checklistLeavesOutLeadCopilotAndSelf_data()
    {
        QTest::addColumn<QString>("uid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("offered");
        QTest::newRow("somebody else") << "u3"
                                       << "Cy" << true;
        QTest::newRow("the lead, by name") << "u1"
                                           << "Ada" << false;
        QTest::newRow("another account with the lead's name") << "u9"
                                                              << "Ada" << false;
        QTest::newRow("the co-pilot") << "u2"
                                      << "Bob" << false;
        QTest::newRow("the signed-in user, by uid") << "me"
                                                    << "Someone" << false;
    }
    void checklistLeavesOutLeadCopilotAndSelf()
    {
        QFETCH(QString, uid);
        QFETCH(QString, name);
        QFETCH(bool, offered);
        QCOMPARE(
            orbel::offeredInChecklist({uid, name}, QStringLiteral("Ada"), QStringLiteral("Bob"), QStringLiteral("me")),
            offered);
    }

    // Before a name is chosen nobody is left out by name.
    void checklistWithNoNamesChosen()
    {
        QVERIFY(orbel::offeredInChecklist({QStringLiteral("u1"), QStringLiteral("Ada")}, {}, {}, QStringLiteral("me")));
    }
};

QTEST_APPLESS_MAIN(TestMemberSelection)
#include "test_member_selection.moc"
