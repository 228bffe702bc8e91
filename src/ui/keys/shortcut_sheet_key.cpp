#include "ui/keys/shortcut_sheet_key.h"

#include "ui/focus_ring.h"
#include "ui/keys/key_rules.h"

#include <QKeyEvent>

namespace orbel {

ShortcutSheetKey::~ShortcutSheetKey()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

void ShortcutSheetKey::setItem(QQuickItem *item)
{
    if (m_item == item)
        return;
    if (m_itemWindow)
        disconnect(m_itemWindow);
    m_item = item;
    if (item)
        m_itemWindow = connect(item, &QQuickItem::windowChanged, this, &ShortcutSheetKey::watchWindow);
    watchWindow();
    Q_EMIT itemChanged();
}

void ShortcutSheetKey::watchWindow()
{
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = m_item ? m_item->window() : nullptr;
    if (m_window)
        m_window->installEventFilter(this);
}

bool ShortcutSheetKey::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window || event->type() != QEvent::KeyPress || !m_enabled)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    if (!keys::opensShortcutSheet(key->key(), key->text())
        || FocusRingTracker::isTextEntry(m_window->activeFocusItem()))
        return false;
    Q_EMIT pressed();
    return true;
}

} // namespace orbel
