#include "ui/keys/key_rules.h"

#include <QTest>

using namespace orbel::keys;

Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

const QDate kFirst(2025, 3, 1);
const QDate kLast(2100, 1, 1);

} // namespace

class TestKeyRules : public QObject {
    Q_OBJECT
private slots:
    void calendarMoves_data()
    {
        QTest::addColumn<QDate>("from");
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QDate>("day");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        const QDate mid(2025, 3, 15);
        QTest::newRow("left, a day back") << mid << int(Qt::Key_Left) << none << QDate(2025, 3, 14);
        QTest::newRow("right, a day on") << mid << int(Qt::Key_Right) << none << QDate(2025, 3, 16);
        QTest::newRow("up, a week back") << mid << int(Qt::Key_Up) << none << QDate(2025, 3, 8);
        QTest::newRow("down, a week on") << mid << int(Qt::Key_Down) << none << QDate(2025, 3, 22);
        QTest::newRow("page down, a month on") << mid << int(Qt::Key_PageDown) << none << QDate(2025, 4, 15);
        QTest::newRow("page up, a month back")
            << QDate(2025, 5, 15) << int(Qt::Key_PageUp) << none << QDate(2025, 4, 15);
        QTest::newRow("the keypad's arrows")
            << mid << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::KeypadModifier) << QDate(2025, 3, 16);
        QTest::newRow("shift makes no difference")
            << mid << int(Qt::Key_Down) << Qt::KeyboardModifiers(Qt::ShiftModifier) << QDate(2025, 3, 22);
        // A month on from a day the next month lacks lands on that month's last day.
        QTest::newRow("31 January to 28 February")
            << QDate(2026, 1, 31) << int(Qt::Key_PageDown) << none << QDate(2026, 2, 28);
        QTest::newRow("31 January to 29 February of a leap year")
            << QDate(2028, 1, 31) << int(Qt::Key_PageDown) << none << QDate(2028, 2, 29);
        QTest::newRow("31 May back to 30 April")
            << QDate(2025, 5, 31) << int(Qt::Key_PageUp) << none << QDate(2025, 4, 30);
        QTest::newRow("into the next year by a day")
            << QDate(2025, 12, 31) << int(Qt::Key_Right) << none << QDate(2026, 1, 1);
        QTest::newRow("into the next year by a week")
            << QDate(2025, 12, 29) << int(Qt::Key_Down) << none << QDate(2026, 1, 5);
        QTest::newRow("into the next year by a month")
            << QDate(2025, 12, 10) << int(Qt::Key_PageDown) << none << QDate(2026, 1, 10);
        // Never out of first..last.
        QTest::newRow("left at the first day stays") << kFirst << int(Qt::Key_Left) << none << kFirst;
        QTest::newRow("up near the first day stops at it") << QDate(2025, 3, 4) << int(Qt::Key_Up) << none << kFirst;
        QTest::newRow("page up in the first month stops at the first day")
            << QDate(2025, 3, 20) << int(Qt::Key_PageUp) << none << kFirst;
        QTest::newRow("right at the last day stays") << kLast << int(Qt::Key_Right) << none << kLast;
        QTest::newRow("page down near the last day stops at it")
            << QDate(2099, 12, 15) << int(Qt::Key_PageDown) << none << kLast;
        QTest::newRow("from before the first day, onto it")
            << QDate(2025, 1, 10) << int(Qt::Key_Right) << none << kFirst;
    }
    void calendarMoves()
    {
        QFETCH(QDate, from);
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QDate, day);
        const CalendarKey result = calendarKey(from, key, modifiers, kFirst, kLast);
        QCOMPARE(result.action, CalendarKey::Action::Move);
        QCOMPARE(result.day, day);
    }

    void calendarPicksAndIgnores_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("action");
        const int pick = int(CalendarKey::Action::Pick);
        const int none = int(CalendarKey::Action::None);
        QTest::newRow("return picks") << int(Qt::Key_Return) << Qt::KeyboardModifiers() << pick;
        QTest::newRow("the keypad's enter picks")
            << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << pick;
        QTest::newRow("ctrl+right is not a move")
            << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::ControlModifier) << none;
        QTest::newRow("alt+page down is not a move")
            << int(Qt::Key_PageDown) << Qt::KeyboardModifiers(Qt::AltModifier) << none;
        QTest::newRow("ctrl+return does not pick")
            << int(Qt::Key_Return) << Qt::KeyboardModifiers(Qt::ControlModifier) << none;
        QTest::newRow("a letter") << int(Qt::Key_A) << Qt::KeyboardModifiers() << none;
        QTest::newRow("space") << int(Qt::Key_Space) << Qt::KeyboardModifiers() << none;
        QTest::newRow("escape, left to the dialog") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << none;
    }
    void calendarPicksAndIgnores()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, action);
        const QDate from(2025, 6, 2);
        const CalendarKey result = calendarKey(from, key, modifiers, kFirst, kLast);
        QCOMPARE(int(result.action), action);
        if (result.action == CalendarKey::Action::Pick)
            QCOMPARE(result.day, from);
    }

    void timelineKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<int>("action");
        const Qt::KeyboardModifiers none = Qt::NoModifier;
        QTest::newRow("left") << int(Qt::Key_Left) << none << int(TimelineKey::PreviousPage);
        QTest::newRow("right") << int(Qt::Key_Right) << none << int(TimelineKey::NextPage);
        QTest::newRow("plus, typed with shift")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ShiftModifier) << int(TimelineKey::ZoomIn);
        QTest::newRow("the equals key under plus") << int(Qt::Key_Equal) << none << int(TimelineKey::ZoomIn);
        QTest::newRow("the keypad's plus")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << int(TimelineKey::ZoomIn);
        QTest::newRow("minus") << int(Qt::Key_Minus) << none << int(TimelineKey::ZoomOut);
        QTest::newRow("the keypad's minus")
            << int(Qt::Key_Minus) << Qt::KeyboardModifiers(Qt::KeypadModifier) << int(TimelineKey::ZoomOut);
        QTest::newRow("ctrl+plus is left to others")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(Qt::ControlModifier) << int(TimelineKey::None);
        QTest::newRow("alt+left is left to others")
            << int(Qt::Key_Left) << Qt::KeyboardModifiers(Qt::AltModifier) << int(TimelineKey::None);
        QTest::newRow("up scrolls, it does not turn") << int(Qt::Key_Up) << none << int(TimelineKey::None);
    }
    void timelineKeys()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(int, action);
        QCOMPARE(int(timelineKey(key, modifiers)), action);
    }

    void shortcutSheetKey_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("opens");
        QTest::newRow("question mark key") << int(Qt::Key_Question) << QStringLiteral("?") << true;
        QTest::newRow("question mark without text") << int(Qt::Key_Question) << QString() << true;
        QTest::newRow("another key that types ?") << int(Qt::Key_Slash) << QStringLiteral("?") << true;
        QTest::newRow("slash") << int(Qt::Key_Slash) << QStringLiteral("/") << false;
        QTest::newRow("F1 is not it") << int(Qt::Key_F1) << QString() << false;
    }
    void shortcutSheetKey()
    {
        QFETCH(int, key);
        QFETCH(QString, text);
        QFETCH(bool, opens);
        QCOMPARE(opensShortcutSheet(key, text), opens);
    }
};

QTEST_GUILESS_MAIN(TestKeyRules)
#include "test_key_rules.moc"
