#pragma once

#include <QDate>
#include <QString>
#include <Qt>

namespace orbel::keys {

// What a key does in the date picker's month grid.
struct CalendarKey {
    enum class Action { None, Move, Pick };
    Action action = Action::None;
    // The day selected after a move.
    QDate day;
};

// Left and Right move the selected day by one day, Up and Down by a week, Page Up and Page Down
// by a month (to the same day, or the month's last day when it has fewer); a move never leaves
// first..last, and one from outside it lands on its nearer end. Return and Enter pick the
// selected day. Keys held with Ctrl, Alt or Meta do none of this.
CalendarKey calendarKey(QDate from, int key, Qt::KeyboardModifiers modifiers, QDate first, QDate last);

// What a key does on the timeline: Left and Right turn the page, + and - zoom in (fewer blocks
// a page) and out. "=" counts as "+", the key it shares on most keyboards.
enum class TimelineKey { None, PreviousPage, NextPage, ZoomIn, ZoomOut };
TimelineKey timelineKey(int key, Qt::KeyboardModifiers modifiers);

// "?" opens the shortcuts sheet, however the keyboard makes it.
bool opensShortcutSheet(int key, const QString &text);

} // namespace orbel::keys
