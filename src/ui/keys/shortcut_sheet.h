#pragma once

#include <QList>
#include <QString>

namespace orbel::keys {

// One line of the shortcuts sheet: where the keys work, the keys as the sheet writes them, and
// what they do. `id` names the line for the code and the tests that follow it.
struct Shortcut {
    QString id;
    QString where;
    QString keys;
    QString action;
};

// Every keyboard shortcut of the program, grouped by where it works, in the order the sheet
// shows them. A key added anywhere is added here.
QList<Shortcut> shortcutSheet();

} // namespace orbel::keys
