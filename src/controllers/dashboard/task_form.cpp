#include "controllers/dashboard/task_form.h"

#include "controllers/dashboard/priority_level.h"
#include "model/task_date.h"

#include <optional>

namespace orbel {

// One form's values, kept for as long as the program runs. A form open on them hears of every
// change, whichever form made it.
class TaskFormValues : public QObject {
    Q_OBJECT
public:
    explicit TaskFormValues(QString phaseAfterClose)
        : phaseValue(phaseAfterClose), m_phaseAfterClose(std::move(phaseAfterClose))
    {
    }

    QString titleController;
    QString descriptionController;
    QString startDateController;
    QString endDateController;
    QString phaseValue;
    QString taskPilot;
    QString taskCoPilot;
    // The add form's default dates, created on first use.
    std::optional<QDateTime> startdate;
    std::optional<QDateTime> endDate;

    void set(QString TaskFormValues::*field, const QString &value)
    {
        if (this->*field == value)
            return;
        this->*field = value;
        Q_EMIT changed();
    }

    // What every close leaves: empty texts and members, the form's own phase, and default dates
    // of this moment.
    void reset(const QDateTime &now)
    {
        titleController.clear();
        descriptionController.clear();
        startDateController.clear();
        endDateController.clear();
        taskPilot.clear();
        taskCoPilot.clear();
        phaseValue = m_phaseAfterClose;
        startdate = now;
        endDate = now;
        Q_EMIT changed();
    }

Q_SIGNALS:
    void changed();

private:
    QString m_phaseAfterClose;
};

namespace {

std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
    return now;
}

// The module-level values of the add form and of the edit form.
TaskFormValues &addFormValues()
{
    static TaskFormValues values(QStringLiteral("3D Design"));
    return values;
}

TaskFormValues &editFormValues()
{
    static TaskFormValues values{QString()};
    return values;
}

QString orCurrent(const QString &value, const QString &current)
{
    return value.isEmpty() ? current : value;
}

} // namespace

TaskForm::TaskForm(QObject *parent) : QObject(parent)
{
    setEditing(false);
}

void TaskForm::setEditing(bool editing)
{
    if (m_valuesConnection && editing == m_editing)
        return;
    m_editing = editing;
    disconnect(m_valuesConnection);
    m_valuesConnection = connect(&values(), &TaskFormValues::changed, this, &TaskForm::valuesChanged);
    Q_EMIT taskChanged();
    Q_EMIT valuesChanged();
}

void TaskForm::setController(ProjectController *controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT taskChanged();
}

void TaskForm::setCurrentPriority(const QVariant &stored)
{
    m_currentPriority = stored;
    Q_EMIT taskChanged();
    setPriority(dashboard::editFormPriority(stored));
}

TaskFormValues &TaskForm::values() const
{
    return m_editing ? editFormValues() : addFormValues();
}

QString TaskForm::titleController() const
{
    return values().titleController;
}

QString TaskForm::descriptionController() const
{
    return values().descriptionController;
}

QString TaskForm::startDateController() const
{
    return values().startDateController;
}

QString TaskForm::endDateController() const
{
    return values().endDateController;
}

QString TaskForm::phaseValue() const
{
    return values().phaseValue;
}

QString TaskForm::taskPilot() const
{
    return values().taskPilot;
}

QString TaskForm::taskCoPilot() const
{
    return values().taskCoPilot;
}

void TaskForm::setTitleController(const QString &text)
{
    values().set(&TaskFormValues::titleController, text);
}

void TaskForm::setDescriptionController(const QString &text)
{
    values().set(&TaskFormValues::descriptionController, text);
}

void TaskForm::setStartDateController(const QString &text)
{
    values().set(&TaskFormValues::startDateController, text);
}

void TaskForm::setEndDateController(const QString &text)
{
    values().set(&TaskFormValues::endDateController, text);
}

void TaskForm::setPhaseValue(const QString &phase)
{
    values().set(&TaskFormValues::phaseValue, phase);
}

void TaskForm::setTaskPilot(const QString &pilot)
{
    values().set(&TaskFormValues::taskPilot, pilot);
}

void TaskForm::setTaskCoPilot(const QString &copilot)
{
    values().set(&TaskFormValues::taskCoPilot, copilot);
}

QDateTime TaskForm::startdate() const
{
    TaskFormValues &v = values();
    if (!v.startdate)
        v.startdate = clock()();
    return *v.startdate;
}

QDateTime TaskForm::endDate() const
{
    TaskFormValues &v = values();
    if (!v.endDate)
        v.endDate = clock()();
    return *v.endDate;
}

QString TaskForm::startDateHint() const
{
    return m_editing ? m_currentStartDate : taskDateText(startdate().toLocalTime().date());
}

QString TaskForm::endDateHint() const
{
    return m_editing ? m_currentEndDate : taskDateText(endDate().toLocalTime().date());
}

void TaskForm::setPriority(int priority)
{
    if (m_priority == priority)
        return;
    m_priority = priority;
    Q_EMIT priorityChanged();
}

QString TaskForm::save()
{
    const TaskFormValues &v = values();
    // No value is trimmed: a name of one space is a name.
    if (!m_editing && v.titleController.isEmpty())
        return QStringLiteral("Please fillout the taskname");
    // The add form has no current task: its values go as they are, and its dates default to the
    // default date-times.
    const QString copilot = orCurrent(v.taskCoPilot, m_currentCopilot);
    const QString endDate = orCurrent(v.endDateController, endDateHint());
    const QString phase = orCurrent(v.phaseValue, m_currentPhase);
    const QString pilot = orCurrent(v.taskPilot, m_currentPilot);
    const QString startDate = orCurrent(v.startDateController, startDateHint());
    const QString description = orCurrent(v.descriptionController, m_currentDescription);
    const QString title = orCurrent(v.titleController, m_currentTitle);
    if (m_controller) {
        if (m_editing)
            m_controller->updateTask(copilot, endDate, m_currentDescription, m_currentTitle, phase, pilot, m_priority,
                                     startDate, m_currentStatus, description, title);
        else
            m_controller->addNewTask(copilot, endDate, phase, pilot, m_priority, startDate, description, title);
    }
    reset();
    return QString();
}

void TaskForm::cancel()
{
    reset();
}

void TaskForm::reset()
{
    values().reset(clock()());
    setPriority(2);
}

void TaskForm::setClock(std::function<QDateTime()> now)
{
    clock() = std::move(now);
}

} // namespace orbel

#include "task_form.moc"
