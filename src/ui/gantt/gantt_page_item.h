#pragma once

#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

namespace orbel {

class GanttChartState;

// Draws one page of the chart on the scene graph: the month header backgrounds, and for each
// event row in view its filled cells, its lines and the Monday lines. Only the page's blocks and
// the rows that meet the viewport are drawn, so the cost follows what is on screen, not the
// number of events or of cells off the page. Texts are drawn by the QML around it.
class GanttPageItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(orbel::GanttChartState *state READ state WRITE setState NOTIFY stateChanged)
    Q_PROPERTY(int page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(double dayHeaderHeight READ dayHeaderHeight WRITE setDayHeaderHeight NOTIFY geometryChanged)
    Q_PROPERTY(double rowHeight READ rowHeight WRITE setRowHeight NOTIFY geometryChanged)
    // The part of the item in view, in its own coordinates; a negative height shows every row.
    Q_PROPERTY(double viewTop READ viewTop WRITE setViewTop NOTIFY geometryChanged)
    Q_PROPERTY(double viewHeight READ viewHeight WRITE setViewHeight NOTIFY geometryChanged)
    // How many rectangles the last frame drew (for tests and the benchmark).
    Q_PROPERTY(int drawnRectangles READ drawnRectangles NOTIFY drawn)
public:
    explicit GanttPageItem(QQuickItem *parent = nullptr);

    GanttChartState *state() const { return m_state; }
    void setState(GanttChartState *state);
    int page() const { return m_page; }
    void setPage(int page);
    double dayHeaderHeight() const { return m_dayHeaderHeight; }
    void setDayHeaderHeight(double height);
    double rowHeight() const { return m_rowHeight; }
    void setRowHeight(double height);
    double viewTop() const { return m_viewTop; }
    void setViewTop(double top);
    double viewHeight() const { return m_viewHeight; }
    void setViewHeight(double height);
    int drawnRectangles() const { return m_drawnRectangles; }

Q_SIGNALS:
    void stateChanged();
    void pageChanged();
    void geometryChanged();
    void drawn();

protected:
    QSGNode *updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *) override;
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;

private:
    void setGeometryValue(double &field, double value);

    QPointer<GanttChartState> m_state;
    int m_page = 0;
    double m_dayHeaderHeight = 0;
    double m_rowHeight = 0;
    double m_viewTop = 0;
    double m_viewHeight = -1;
    int m_drawnRectangles = 0;
};

} // namespace orbel
