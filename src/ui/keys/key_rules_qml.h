#pragma once

#include "ui/keys/key_rules.h"
#include "ui/keys/shortcut_sheet.h"

#include <QDateTime>
#include <QObject>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The keyboard's rules for QML (singleton "KeyRules").
class KeyRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // [{id, where, keys, action}] of the shortcuts sheet, in its order.
    Q_PROPERTY(QVariantList shortcuts READ shortcuts CONSTANT)
public:
    using QObject::QObject;

    QVariantList shortcuts() const
    {
        QVariantList out;
        for (const keys::Shortcut &s : keys::shortcutSheet())
            out.append(QVariantMap{{QStringLiteral("id"), s.id},
                                   {QStringLiteral("where"), s.where},
                                   {QStringLiteral("keys"), s.keys},
                                   {QStringLiteral("action"), s.action}});
        return out;
    }

    // The date picker's key: {action: "move", day} with the day at local midnight, {action:
    // "pick"}, or {action: ""} for a key it leaves alone. Days are read in local time.
    Q_INVOKABLE QVariantMap calendarKey(const QDateTime &from, int key, int modifiers, const QDateTime &first,
                                        const QDateTime &last) const
    {
        const keys::CalendarKey result =
            keys::calendarKey(from.date(), key, Qt::KeyboardModifiers(modifiers), first.date(), last.date());
        switch (result.action) {
        case keys::CalendarKey::Action::Move:
            return {{QStringLiteral("action"), QStringLiteral("move")},
                    {QStringLiteral("day"), result.day.startOfDay()}};
        case keys::CalendarKey::Action::Pick:
            return {{QStringLiteral("action"), QStringLiteral("pick")}};
        case keys::CalendarKey::Action::None:
            break;
        }
        return {{QStringLiteral("action"), QString()}};
    }

    // The timeline's key: "previous", "next", "zoomIn", "zoomOut" or "".
    Q_INVOKABLE QString timelineKey(int key, int modifiers) const
    {
        switch (keys::timelineKey(key, Qt::KeyboardModifiers(modifiers))) {
        case keys::TimelineKey::PreviousPage:
            return QStringLiteral("previous");
        case keys::TimelineKey::NextPage:
            return QStringLiteral("next");
        case keys::TimelineKey::ZoomIn:
            return QStringLiteral("zoomIn");
        case keys::TimelineKey::ZoomOut:
            return QStringLiteral("zoomOut");
        case keys::TimelineKey::None:
            break;
        }
        return {};
    }

    Q_INVOKABLE bool opensShortcutSheet(int key, const QString &text) const
    {
        return keys::opensShortcutSheet(key, text);
    }
};

} // namespace orbel
