#pragma once

#include "controllers/dashboard/project_controller.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>

namespace orbel {

class TaskFormValues;

// The add and the edit task form's state and save rule; the dialog makes one for each opening.
//
// The values a user types and picks are not the form's own: each of the two forms keeps one set
// in this file's module, outside every dialog, so that they outlive it. Both ways of closing a
// form (save() and cancel()) reset that set, so every opening starts afresh except for the add
// form's default dates, which then hold the moment of that close. Only the priority choice is
// held by the opened form: the add form starts at 2 ("Regular Priority"), the edit form at the
// task's own priority.
//
// An edit keeps the task's current value for every field left empty; the task is found by its
// previous title and description and keeps its status.
class TaskForm : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool editing READ editing WRITE setEditing NOTIFY taskChanged)
    Q_PROPERTY(orbel::ProjectController *controller READ controller WRITE setController NOTIFY taskChanged)
    // The task being edited, as stored.
    Q_PROPERTY(QString currentTitle MEMBER m_currentTitle NOTIFY taskChanged)
    Q_PROPERTY(QString currentDescription MEMBER m_currentDescription NOTIFY taskChanged)
    Q_PROPERTY(QString currentPhase MEMBER m_currentPhase NOTIFY taskChanged)
    Q_PROPERTY(QString currentPilot MEMBER m_currentPilot NOTIFY taskChanged)
    Q_PROPERTY(QString currentCopilot MEMBER m_currentCopilot NOTIFY taskChanged)
    Q_PROPERTY(QString currentStartDate MEMBER m_currentStartDate NOTIFY taskChanged)
    Q_PROPERTY(QString currentEndDate MEMBER m_currentEndDate NOTIFY taskChanged)
    Q_PROPERTY(QString currentStatus MEMBER m_currentStatus NOTIFY taskChanged)
    // The stored "priorityLevel" as it stands; setting it sets the priority choice.
    Q_PROPERTY(QVariant currentPriority READ currentPriority WRITE setCurrentPriority NOTIFY taskChanged)

    // The typed texts (the picked dates written as year/month/day), empty when untouched.
    Q_PROPERTY(QString titleController READ titleController WRITE setTitleController NOTIFY valuesChanged)
    Q_PROPERTY(
        QString descriptionController READ descriptionController WRITE setDescriptionController NOTIFY valuesChanged)
    Q_PROPERTY(QString startDateController READ startDateController WRITE setStartDateController NOTIFY valuesChanged)
    Q_PROPERTY(QString endDateController READ endDateController WRITE setEndDateController NOTIFY valuesChanged)
    // The chosen phase; "3D Design" in the add form, empty (none chosen) in the edit form.
    Q_PROPERTY(QString phaseValue READ phaseValue WRITE setPhaseValue NOTIFY valuesChanged)
    // "@" and the chosen member's name, or empty.
    Q_PROPERTY(QString taskPilot READ taskPilot WRITE setTaskPilot NOTIFY valuesChanged)
    Q_PROPERTY(QString taskCoPilot READ taskCoPilot WRITE setTaskCoPilot NOTIFY valuesChanged)
    // The add form's default dates while none is picked: the moment of first use, then of the
    // last close.
    Q_PROPERTY(QDateTime startdate READ startdate NOTIFY valuesChanged)
    Q_PROPERTY(QDateTime endDate READ endDate NOTIFY valuesChanged)
    // What a date row shows while nothing is picked, and what is saved then: the default date in
    // the add form, the task's stored date in the edit form.
    Q_PROPERTY(QString startDateHint READ startDateHint NOTIFY valuesChanged)
    Q_PROPERTY(QString endDateHint READ endDateHint NOTIFY valuesChanged)
    // 1 high, 2 regular, 3 future.
    Q_PROPERTY(int priority READ priority WRITE setPriority NOTIFY priorityChanged)
public:
    explicit TaskForm(QObject *parent = nullptr);

    bool editing() const { return m_editing; }
    void setEditing(bool editing);
    ProjectController *controller() const { return m_controller; }
    void setController(ProjectController *controller);
    QVariant currentPriority() const { return m_currentPriority; }
    void setCurrentPriority(const QVariant &stored);

    QString titleController() const;
    QString descriptionController() const;
    QString startDateController() const;
    QString endDateController() const;
    QString phaseValue() const;
    QString taskPilot() const;
    QString taskCoPilot() const;
    void setTitleController(const QString &text);
    void setDescriptionController(const QString &text);
    void setStartDateController(const QString &text);
    void setEndDateController(const QString &text);
    void setPhaseValue(const QString &phase);
    void setTaskPilot(const QString &pilot);
    void setTaskCoPilot(const QString &copilot);
    QDateTime startdate() const;
    QDateTime endDate() const;
    QString startDateHint() const;
    QString endDateHint() const;
    int priority() const { return m_priority; }
    void setPriority(int priority);

    // "Add Task" / "Edit Task": the add form refuses an empty name and gives back the message to
    // show, the form staying as it is. Otherwise hands the values to the controller's addNewTask
    // or updateTask without waiting, resets the form and gives back "".
    Q_INVOKABLE QString save();
    // "Cancel": resets the form; nothing is stored.
    Q_INVOKABLE void cancel();

    // The present moment, read for the add form's default dates; a test may set another clock.
    static void setClock(std::function<QDateTime()> now);

Q_SIGNALS:
    void taskChanged();
    void valuesChanged();
    void priorityChanged();

private:
    TaskFormValues &values() const;
    void reset();

    bool m_editing = false;
    QPointer<ProjectController> m_controller;
    QString m_currentTitle;
    QString m_currentDescription;
    QString m_currentPhase;
    QString m_currentPilot;
    QString m_currentCopilot;
    QString m_currentStartDate;
    QString m_currentEndDate;
    QString m_currentStatus;
    QVariant m_currentPriority;
    int m_priority = 2;
    QMetaObject::Connection m_valuesConnection;
};

} // namespace orbel
