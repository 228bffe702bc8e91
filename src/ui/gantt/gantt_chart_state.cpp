#include "ui/gantt/gantt_chart_state.h"

#include "ui/fonts.h"
#include "ui/text_fit.h"

#include <algorithm>

namespace orbel {

namespace {

// The day header draws its numbers in Comfortaa of this weight.
constexpr int kDayNumberWeight = 600;

} // namespace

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

void GanttChartState::stepZoom(bool in)
{
    const gantt::Zoom zoom = gantt::zoomFor(gantt::zoomStepFrom(m_zoom.value, in));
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

double GanttChartState::widestDayNumber(int pixelSize) const
{
    // Measured in the face the day header draws with; the family may change as more faces load.
    const QString family = fontFamilyFor(QStringLiteral("Comfortaa"), kDayNumberWeight);
    if (family != m_dayNumberFamily) {
        m_dayNumberFamily = family;
        m_widestDayNumber.clear();
    }
    auto known = m_widestDayNumber.constFind(pixelSize);
    if (known != m_widestDayNumber.constEnd())
        return *known;
    double widest = 0;
    for (int day = 1; day <= 31; ++day)
        widest = std::max(widest, naturalBlock(family, kDayNumberWeight, 0, pixelSize, QString::number(day)).widest);
    m_widestDayNumber.insert(pixelSize, widest);
    return widest;
}

QVariantList GanttChartState::headerTexts(int page, double pageWidth) const
{
    QVariantList blocks;
    if (!m_firstDay.isValid())
        return blocks;
    const QList<gantt::BlockLayout> layout = gantt::pageLayout(page, m_zoom, m_firstDay, pageWidth);
    if (layout.isEmpty())
        return blocks;
    const int size = gantt::dayNumberSize(m_zoom, layout.first().dayWidth,
                                          [this](int pixelSize) { return widestDayNumber(pixelSize); });
    for (const gantt::BlockLayout &b : layout) {
        QVariantList days;
        // Numbers that cannot keep clear of each other at any size are left out.
        if (size > 0) {
            for (const gantt::DayLabel &label : gantt::dayLabels(b, widestDayNumber(size))) {
                days.append(QVariantMap{{QStringLiteral("x"), label.x},
                                        {QStringLiteral("width"), label.width},
                                        {QStringLiteral("text"), QString::number(label.dayOfMonth)},
                                        {QStringLiteral("size"), size}});
            }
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
