#include "ui/gantt/gantt_chart_state.h"

namespace orbel {

const GanttEvents &GanttChartState::events() const
{
    static const GanttEvents none;
    return m_eventList ? m_eventList->events() : none;
}

void GanttChartState::setEventList(GanttEventList *events)
{
    if (events == m_eventList)
        return;
    if (m_eventList)
        disconnect(m_eventList, nullptr, this, nullptr);
    m_eventList = events;
    if (m_eventList) {
        connect(m_eventList, &GanttEventList::changed, this, &GanttChartState::eventsChanged);
        connect(m_eventList, &QObject::destroyed, this, &GanttChartState::eventsChanged);
    }
    Q_EMIT eventsChanged();
}

void GanttChartState::setFirstDay(const QDateTime &firstDay)
{
    const QDate date = firstDay.date();
    if (date == m_firstDay)
        return;
    m_firstDay = date;
    Q_EMIT firstDayChanged();
}

void GanttChartState::setLongestSpanDays(int days)
{
    if (days <= 0 || days == m_longestSpanDays)
        return;
    m_longestSpanDays = days;
    Q_EMIT longestSpanDaysChanged();
    if (m_page >= pageCount())
        setPage(0);
}

void GanttChartState::setPage(int page)
{
    if (page < 0 || page >= pageCount() || page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
}

void GanttChartState::setSliderValue(double position)
{
    const gantt::Zoom zoom = gantt::zoomFor(gantt::zoomForSliderValue(position));
    if (zoom.value == m_zoom.value)
        return;
    m_zoom = zoom;
    Q_EMIT zoomChanged();
}

double GanttChartState::sliderValueForZoom() const
{
    const QList<gantt::Zoom> stops = gantt::zoomStops();
    for (int i = 0; i < stops.size(); ++i) {
        if (stops[i].value == m_zoom.value)
            return gantt::sliderStop(i);
    }
    return gantt::kSliderMaximum;
}

QStringList GanttChartState::stopLabels() const
{
    QStringList labels;
    for (const gantt::Zoom &zoom : gantt::zoomStops())
        labels.append(zoom.label);
    return labels;
}

QString GanttChartState::label(int row) const
{
    const GanttEvents &all = events();
    if (row < 0 || row >= all.size())
        return {};
    return all[row].label.toUpper();
}

QColor GanttChartState::barColor(int row) const
{
    return QColor::fromRgba(gantt::barColor(row));
}

QColor GanttChartState::gradientFrom(int row) const
{
    return QColor::fromRgba(gantt::labelGradient(row).from);
}

QColor GanttChartState::gradientTo(int row) const
{
    return QColor::fromRgba(gantt::labelGradient(row).to);
}

QVariantList GanttChartState::headerTexts(int page, double pageWidth) const
{
    QVariantList blocks;
    if (!m_firstDay.isValid())
        return blocks;
    const double d = m_zoom.dayWidth;
    for (const gantt::BlockLayout &b : gantt::pageLayout(page, m_zoom, m_firstDay, pageWidth)) {
        QVariantList days;
        for (const gantt::DayMark &mark : gantt::mondays(b.start, b.monthDays)) {
            // A number whose cell lies past the block's share is not drawn, like the cell itself.
            if (mark.cell * d >= b.headerWidth)
                continue;
            days.append(QVariantMap{{QStringLiteral("x"), mark.cell * d},
                                    {QStringLiteral("width"), d},
                                    {QStringLiteral("text"), QString::number(mark.dayOfMonth)}});
        }
        blocks.append(QVariantMap{{QStringLiteral("x"), b.x},
                                  {QStringLiteral("headerWidth"), b.headerWidth},
                                  {QStringLiteral("month"), gantt::monthLabel(b.start)},
                                  {QStringLiteral("days"), days}});
    }
    return blocks;
}

QVariantMap GanttChartState::visibleRows(double top, double height, double rowsTop, double rowHeight) const
{
    const gantt::RowRange rows = gantt::visibleRows(top, height, rowsTop, rowHeight, eventCount());
    return {{QStringLiteral("first"), rows.first}, {QStringLiteral("count"), rows.count}};
}

} // namespace orbel
