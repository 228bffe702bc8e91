#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The dashboard's texts and layout choices for the views (QML singleton "DashboardRules").
class DashboardRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString leadText(const QString &lead) const;
    Q_INVOKABLE QString copilotText(const QString &copilot) const;
    Q_INVOKABLE QString priorityLabel(const QVariant &priorityLevel) const;
    // Whether a card marks its end date as passed, on today's local date (see isPastEndDate).
    Q_INVOKABLE bool pastEndDate(const QString &endDate, const QString &status) const;
    Q_INVOKABLE QString memberShownOnCard(const QString &stored) const;
    Q_INVOKABLE QString uploadPercentLabel(double progress) const;

    // A day as a task stores it (year/month/day without zero padding), from the local date.
    Q_INVOKABLE QString taskDateText(const QDateTime &moment) const;
    // The text after a message's author name, compared with the present moment.
    Q_INVOKABLE QString commentTimeText(const QVariant &created) const;

    // [{value, text, operation}] of a task card's actions menu.
    Q_INVOKABLE QVariantList taskMenuEntries(const QString &status) const;

    Q_INVOKABLE bool showsAssetsPanel(double width) const;
    Q_INVOKABLE bool showsNotesPanel(double width) const;
    Q_INVOKABLE bool boardColumnsInOneRow(double width) const;
};

} // namespace orbel
