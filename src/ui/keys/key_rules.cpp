#include "ui/keys/key_rules.h"

#include <algorithm>

namespace orbel::keys {

namespace {

// Shift and the keypad make no difference to the keys below.
bool plain(Qt::KeyboardModifiers modifiers)
{
    return !(modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
}

} // namespace

CalendarKey calendarKey(QDate from, int key, Qt::KeyboardModifiers modifiers, QDate first, QDate last)
{
    if (!plain(modifiers) || !from.isValid())
        return {};
    QDate day;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return {CalendarKey::Action::Pick, from};
    case Qt::Key_Left:
        day = from.addDays(-1);
        break;
    case Qt::Key_Right:
        day = from.addDays(1);
        break;
    case Qt::Key_Up:
        day = from.addDays(-7);
        break;
    case Qt::Key_Down:
        day = from.addDays(7);
        break;
    case Qt::Key_PageUp:
        day = from.addMonths(-1);
        break;
    case Qt::Key_PageDown:
        day = from.addMonths(1);
        break;
    default:
        return {};
    }
    if (first.isValid() && last.isValid() && first <= last)
        day = std::clamp(day, first, last);
    return {CalendarKey::Action::Move, day};
}

TimelineKey timelineKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!plain(modifiers))
        return TimelineKey::None;
    switch (key) {
    case Qt::Key_Left:
        return TimelineKey::PreviousPage;
    case Qt::Key_Right:
        return TimelineKey::NextPage;
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return TimelineKey::ZoomIn;
    case Qt::Key_Minus:
        return TimelineKey::ZoomOut;
    default:
        return TimelineKey::None;
    }
}

bool opensShortcutSheet(int key, const QString &text)
{
    return key == Qt::Key_Question || text == QStringLiteral("?");
}

} // namespace orbel::keys
