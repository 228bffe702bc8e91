// A project whose every stored text is markup, with pictures at an address on this machine,
// opened on every screen and dialog that shows those texts: the texts are shown as they are
// stored, never as markup. Markup would let one member make every other member's program fetch
// an address of theirs (and so track or probe them) just by naming a task.

#include "route_steps.h"
#include "support/workspace_seed.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTcpServer>
#include <QTest>

using namespace orbel;
using test::AppDriver;

namespace {

// Counts every connection made to it, from the first to the last screen.
class Listener {
public:
    Listener()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++m_connections;
                socket->close();
                socket->deleteLater();
            }
        });
    }
    bool isListening() const { return m_server.isListening(); }
    quint16 port() const { return m_server.serverPort(); }
    int connections() const { return m_connections; }

private:
    QTcpServer m_server;
    int m_connections = 0;
};

// Each stored text: its own words, bold and a link around them, and a picture at the listener.
struct MarkupTexts {
    explicit MarkupTexts(quint16 port) : m_port(port) {}

    QString operator()(const QString &words) const
    {
        return QStringLiteral("<b>%1</b><a href=\"http://127.0.0.1:%2/a\">link</a>"
                              "<img src=\"http://127.0.0.1:%2/%3.png\">")
            .arg(words)
            .arg(m_port)
            .arg(QString(words).remove(u' '));
    }

private:
    quint16 m_port;
};

// Every name, description and value (a field's text) of the accessibility tree from `from`
// down, as assistive tools read it.
QStringList accessibleTexts(QAccessibleInterface *from)
{
    QStringList texts;
    if (!from)
        return texts;
    texts << from->text(QAccessible::Name) << from->text(QAccessible::Description) << from->text(QAccessible::Value);
    for (int i = 0; i < from->childCount(); ++i)
        texts += accessibleTexts(from->child(i));
    return texts;
}

// The same for the nodes in and under `item`, which may have no node of its own.
QStringList accessibleTexts(QQuickItem *item)
{
    if (QAccessibleInterface *node = QAccessible::queryAccessibleInterface(item))
        return accessibleTexts(node);
    QStringList texts;
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        texts += accessibleTexts(child);
    return texts;
}

// Every text element on screen that holds a stored text (recognised by its picture's address)
// and would draw it as anything but plain text.
QStringList markupDrawn(QQuickItem *item, int port)
{
    QStringList found;
    if (!item->isVisible())
        return found;
    const bool textElement = item->inherits("QQuickText") || item->inherits("QQuickTextEdit");
    if (textElement && item->property("text").toString().contains(QStringLiteral("127.0.0.1:%1").arg(port))
        && item->property("textFormat").toInt() != 0)
        found.append(
            QStringLiteral("%1 \"%2\" in format %3")
                .arg(QString::fromLatin1(item->metaObject()->className()), item->property("text").toString().left(40))
                .arg(item->property("textFormat").toInt()));
    const auto children = item->childItems();
    for (QQuickItem *child : children)
        found += markupDrawn(child, port);
    return found;
}

} // namespace

class TestE2eMarkup : public QObject {
    Q_OBJECT
private slots:
    void storedMarkupIsShownAsText()
    {
        Listener listener;
        QVERIFY(listener.isListening());
        const MarkupTexts markup(listener.port());

        test::LocalAppWorkspace local;
        QVERIFY(local.isValid());
        AppContext &context = local.context;
        const auto ada = test::seedAccount(context, markup("Ada Lovelace"), "ada@example.com", "analytical-engine");
        const auto bob = test::seedAccount(context, markup("Bob Ray"), "bob@example.com", "difference-engine");
        const QString title = markup("Lens Rig");
        const QString subtitle = markup("Optics bench");
        const QString taskTitle = markup("Align mounts");
        const QString timelineTitle = markup("Grind lenses");
        const QString description = markup("Shim the left mount");
        const QString phase = markup("Optical Design");
        const QString pilot = QLatin1Char('@') + ada.name;
        const QString copilot = QLatin1Char('@') + bob.name;
        const QString startDate = QStringLiteral("2025/3/1") + markup("start");
        const QString endDate = QStringLiteral("2025/4/1") + markup("end");
        const QString comment = markup("Kick-off done");
        const QString fileName = markup("measurements csv");
        const QString fileLink = QStringLiteral("https://files.example/") + markup("file");
        const QString assetName = markup("Toolkit");
        const QString assetLink = QStringLiteral("https://www.qt.io/") + markup("asset");
        test::SeededProject project;
        project.header = Fields{{"title", title}, {"subtitle", subtitle}, {"lead", ada.name}, {"copilot", bob.name}};
        project.tasks = {Fields{{"taskTitle", taskTitle},
                                {"phase", phase},
                                {"taskDescription", description},
                                {"pilot", pilot},
                                {"copilot", copilot},
                                {"startDate", startDate},
                                {"endDate", endDate},
                                {"status", "todo"},
                                {"priorityLevel", 2}},
                         // Dates the timeline can place, so it draws the task's row.
                         Fields{{"taskTitle", timelineTitle},
                                {"phase", phase},
                                {"taskDescription", description},
                                {"pilot", pilot},
                                {"copilot", copilot},
                                {"startDate", QDate::currentDate().toString(QStringLiteral("yyyy/M/d"))},
                                {"endDate", QDate::currentDate().addDays(20).toString(QStringLiteral("yyyy/M/d"))},
                                {"status", "inProgress"},
                                {"priorityLevel", 1}}};
        const QDateTime now = QDateTime::currentDateTimeUtc();
        project.comments = {Fields{{"type", "text"},
                                   {"comment", comment},
                                   {"username", bob.name},
                                   {"created", Value::timestamp(now.addDays(-1))}},
                            Fields{{"type", "file"},
                                   {"comment", fileLink},
                                   {"username", ada.name},
                                   {"filename", fileName},
                                   {"created", Value::timestamp(now)}}};
        project.assets = {
            Fields{{"type", Value::null()}, {"path", assetLink}, {"pathName", assetName}, {"created", "1700000000"}}};
        // Five more, so the home screen offers "See all".
        QStringList titles{title};
        for (int i = 1; i <= 5; ++i)
            titles.append(markup(QStringLiteral("Filler %1").arg(i)));
        for (int i = 1; i <= 5; ++i)
            test::seedProject(context, {ada},
                              test::SeededProject{Fields{{"title", titles[i]},
                                                         {"subtitle", markup("Ordinary")},
                                                         {"lead", ada.name},
                                                         {"copilot", bob.name}},
                                                  {},
                                                  {},
                                                  {},
                                                  {}});
        test::seedProject(context, {ada, bob}, project);

        QAccessible::setActive(true);
        AppDriver app(context);
        QVERIFY(app.window());
        app.window()->resize(2000, 1300);
        QStringList faults;
        // What this screen shows of the stored texts reads back exactly as stored (in `part`, a
        // section or dialog of it, when one is given), and nothing on it draws a stored text as
        // markup.
        const auto checkIn = [&](const QString &screen, const QStringList &expected, QQuickItem *part) {
            const QStringList texts =
                part ? accessibleTexts(part) : accessibleTexts(QAccessible::queryAccessibleInterface(app.window()));
            for (const QString &text : expected)
                if (!texts.contains(text))
                    faults.append(QStringLiteral("%1: not read as stored: %2").arg(screen, text));
            for (const QString &drawn : markupDrawn(app.window()->contentItem(), listener.port()))
                faults.append(QStringLiteral("%1: drawn as markup: %2").arg(screen, drawn));
            if (qEnvironmentVariableIsSet("ORBEL_TEST_DUMP"))
                qInfo() << screen << texts;
        };
        const auto settle = [&] {
            app.waitUntilSettled();
            QTest::qWait(300);
        };
        const auto check = [&](const QString &screen, const QStringList &expected, const QString &partName = {}) {
            settle();
            QQuickItem *part = partName.isEmpty() ? nullptr : app.item(partName);
            if (!partName.isEmpty() && !part)
                faults.append(QStringLiteral("%1: no single visible %2").arg(screen, partName));
            else
                checkIn(screen, expected, part);
        };

        QTRY_COMPARE_WITH_TIMEOUT(app.stack(), QStringList{QStringLiteral("AuthScreen")}, 10000);
        test::signIn(app, ada.email, ada.password);
        QTRY_VERIFY_WITH_TIMEOUT(app.item(QStringLiteral("seeAllTile")), 20000);
        // The home screen offers four of the six (its tiles may show a moment after "See all").
        test::expectPage(app, QStringLiteral("RecentProjects"));
        QTRY_COMPARE(app.visibleItems(QStringLiteral("projectTile")).size(), 4);
        QStringList offered;
        for (QQuickItem *tile : app.visibleItems(QStringLiteral("projectTile")))
            offered.append(tile->property("title").toString());
        for (const QString &shown : offered)
            QVERIFY2(titles.contains(shown), qPrintable(shown));
        check(QStringLiteral("RecentProjects"), offered);

        app.click(QStringLiteral("seeAllTile"));
        test::expectPage(app, QStringLiteral("SeeAllProjects"));
        QTRY_COMPARE(app.visibleItems(QStringLiteral("projectTile")).size(), 6);
        check(QStringLiteral("SeeAllProjects"), titles);

        app.click(QStringLiteral("projectTile"), title);
        test::expectPage(app, QStringLiteral("ProjectDashboard"));
        QTRY_VERIFY_WITH_TIMEOUT(test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard")), 10000);
        QTRY_VERIFY(app.item(QStringLiteral("messageFile")));
        QTRY_VERIFY(app.item(QStringLiteral("assetRow_0")));
        check(QStringLiteral("ProjectDashboard"), {title, subtitle, taskTitle, timelineTitle, ada.name, bob.name});
        check(QStringLiteral("Notes"), {comment, fileName, fileLink, ada.name, bob.name},
              QStringLiteral("notesSection"));
        check(QStringLiteral("Assets"), {assetName, assetLink}, QStringLiteral("assetsSectionPanel"));

        QQuickItem *card = test::inside(app, QStringLiteral("taskList_todo"), QStringLiteral("taskCard"));
        test::expandTaskCard(app, card);
        settle();
        checkIn(QStringLiteral("Task card, expanded"),
                {taskTitle, description, phase, startDate, endDate, ada.name, bob.name}, card);
        test::openTaskMenu(app, card);
        app.click(QStringLiteral("taskMenuEntry3"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("editTaskPopUp")));
        check(QStringLiteral("Edit task form"), {taskTitle, description, pilot, copilot},
              QStringLiteral("editTaskPopUp"));
        app.wheelIntoView(QStringLiteral("taskPilotField"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskPilotField"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        check(QStringLiteral("Task member picker"), {ada.name, bob.name}, QStringLiteral("namePicker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        app.wheelIntoView(QStringLiteral("taskFormCancel"), QStringLiteral("taskFormScroll"));
        app.click(QStringLiteral("taskFormCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        QQuickItem *asset = app.item(QStringLiteral("assetRow_0"));
        QTest::mouseMove(app.window(), asset->mapToScene(QPointF(20, 10)).toPoint());
        QTRY_COMPARE(app.item(QStringLiteral("assetMenuButton"))->opacity(), 1.0);
        app.click(QStringLiteral("assetMenuButton"));
        QTRY_VERIFY(app.item(QStringLiteral("assetEdit")));
        app.click(QStringLiteral("assetEdit"));
        QTRY_VERIFY(app.drawerOpened(QStringLiteral("editAssetPopUp")));
        check(QStringLiteral("Edit asset form"), {assetName, assetLink}, QStringLiteral("editAssetPopUp"));
        app.click(QStringLiteral("assetCancel"));
        QTRY_VERIFY(!app.anyPopupShown());

        test::useDashboardShortcut(app, QStringLiteral("manageMembersShortcut"));
        test::expectPage(app, QStringLiteral("ProjectMembersList"));
        check(QStringLiteral("ProjectMembersList"), {ada.name, bob.name});
        app.click(QStringLiteral("manageMembersLink"));
        test::expectPage(app, QStringLiteral("SelectProjectMembers"));
        check(QStringLiteral("SelectProjectMembers"), {ada.name, bob.name});
        app.click(QStringLiteral("leadBox"));
        QTRY_VERIFY(app.item(QStringLiteral("namePicker")));
        check(QStringLiteral("Lead picker"), {ada.name, bob.name}, QStringLiteral("namePicker"));
        QTest::keyClick(app.window(), Qt::Key_Escape);
        QTRY_VERIFY(!app.item(QStringLiteral("namePicker")));
        test::goBack(app, QStringLiteral("ProjectMembersList"));
        test::goBack(app, QStringLiteral("ProjectDashboard"));

        test::useDashboardShortcut(app, QStringLiteral("timelineShortcut"));
        test::expectPage(app, QStringLiteral("Timeline"));
        QTRY_VERIFY(app.item(QStringLiteral("ganttChartView")));
        check(QStringLiteral("Timeline"), {subtitle, timelineTitle.toUpper()});

        // Time for any request the screens started to arrive.
        QTest::qWait(1000);
        if (listener.connections() > 0)
            faults.append(QStringLiteral("the listener was called %1 times").arg(listener.connections()));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestE2eMarkup)
#include "test_e2e_markup.moc"
