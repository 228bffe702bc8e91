#pragma once

#include "model/gantt_event_list.h"
#include "model/gantt_geometry.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace orbel {

// The Gantt chart view's own state and what its QML draws from: the events, the first day, the
// zoom (12 at first) and the page (0 at first), and per row its label and colours.
class GanttChartState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::GanttEventList *events READ eventList WRITE setEventList NOTIFY eventsChanged)
    Q_PROPERTY(int eventCount READ eventCount NOTIFY eventsChanged)
    Q_PROPERTY(QDateTime firstDay READ firstDay WRITE setFirstDay NOTIFY firstDayChanged)
    Q_PROPERTY(int longestSpanDays READ longestSpanDays WRITE setLongestSpanDays NOTIFY longestSpanDaysChanged)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY longestSpanDaysChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(int zoom READ zoom NOTIFY zoomChanged)
    Q_PROPERTY(QString zoomLabel READ zoomLabel NOTIFY zoomChanged)
    Q_PROPERTY(int blocksPerPage READ blocksPerPage NOTIFY zoomChanged)
    Q_PROPERTY(double sliderMinimum READ sliderMinimum CONSTANT)
    Q_PROPERTY(double sliderMaximum READ sliderMaximum CONSTANT)
    Q_PROPERTY(double sliderStepSize READ sliderStepSize CONSTANT)
    Q_PROPERTY(QStringList stopLabels READ stopLabels CONSTANT)
public:
    using QObject::QObject;

    // The events of the list given, or none.
    const GanttEvents &events() const;
    GanttEventList *eventList() const { return m_eventList; }
    void setEventList(GanttEventList *events);
    int eventCount() const { return int(events().size()); }

    // Kept as a date at local midnight.
    QDateTime firstDay() const { return m_firstDay.startOfDay(); }
    QDate firstDate() const { return m_firstDay; }
    void setFirstDay(const QDateTime &firstDay);

    int longestSpanDays() const { return m_longestSpanDays; }
    void setLongestSpanDays(int days);
    int pageCount() const { return gantt::pageCount(m_longestSpanDays); }

    int page() const { return m_page; }
    void setPage(int page);
    Q_INVOKABLE int nextPage() const { return gantt::nextPage(m_page, pageCount()); }
    Q_INVOKABLE int previousPage() const { return gantt::previousPage(m_page, pageCount()); }

    const gantt::Zoom &zoomLevel() const { return m_zoom; }
    int zoom() const { return m_zoom.value; }
    QString zoomLabel() const { return m_zoom.label; }
    int blocksPerPage() const { return m_zoom.blocksPerPage; }
    // The slider sets the zoom to its position rounded up.
    Q_INVOKABLE void setSliderValue(double position);
    // The slider position that stands for the current zoom.
    Q_INVOKABLE double sliderValueForZoom() const;
    // To the next zoom stop in (fewer blocks a page) or out; see gantt::zoomStepFrom.
    Q_INVOKABLE void stepZoom(bool in);

    double sliderMinimum() const { return gantt::kSliderMinimum; }
    double sliderMaximum() const { return gantt::kSliderMaximum; }
    double sliderStepSize() const { return (gantt::kSliderMaximum - gantt::kSliderMinimum) / gantt::kSliderSteps; }
    QStringList stopLabels() const;

    // The row's label in upper case; "" for an absent one.
    Q_INVOKABLE QString label(int row) const;
    Q_INVOKABLE QColor barColor(int row) const;
    Q_INVOKABLE QColor gradientFrom(int row) const;
    Q_INVOKABLE QColor gradientTo(int row) const;

    // The texts of a page's headers: per block {x, headerWidth, month, days: [{x, width, text,
    // size}]}, the day numbers being those of the Mondays among the block's header cells, in
    // boxes that keep clear of each other (see gantt::dayLabels).
    Q_INVOKABLE QVariantList headerTexts(int page, double pageWidth) const;
    // The width of the widest day number (1 to 31) at a pixel size, in the day header's face.
    double widestDayNumber(int pixelSize) const;
    // {first, count} of the rows that meet the viewport; a negative height means all rows.
    Q_INVOKABLE QVariantMap visibleRows(double top, double height, double rowsTop, double rowHeight) const;

Q_SIGNALS:
    void eventsChanged();
    void firstDayChanged();
    void longestSpanDaysChanged();
    void pageChanged();
    void zoomChanged();

private:
    QPointer<GanttEventList> m_eventList;
    QDate m_firstDay;
    int m_longestSpanDays = gantt::kDefaultLongestSpanDays;
    int m_page = 0;
    gantt::Zoom m_zoom = gantt::zoomFor(12);
    mutable QString m_dayNumberFamily;
    mutable QHash<int, double> m_widestDayNumber;
};

} // namespace orbel
