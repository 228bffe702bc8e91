#include "ui/gantt/gantt_page_item.h"

#include "model/gantt_geometry.h"
#include "ui/gantt/gantt_chart_state.h"

#include <QQuickWindow>
#include <QSGRectangleNode>

#include <algorithm>

namespace orbel {

namespace {

const QColor kHeaderBackground = QColor::fromRgba(0xFF736879);
const QColor kRowEdge = QColor::fromRgbF(1, 1, 1, 0.38f);
const QColor kWhite = Qt::white;
constexpr double kRowLineWidth = 0.5;
constexpr double kMondayLineWidth = 0.1;

// Collects the page's rectangles and puts them on reused scene-graph nodes.
class RectangleList {
public:
    RectangleList(QQuickWindow *window, QSGNode *root) : m_window(window), m_root(root) {}

    void add(const QRectF &rect, const QColor &color)
    {
        if (rect.width() <= 0 || rect.height() <= 0 || color.alpha() == 0)
            return;
        QSGRectangleNode *node = nullptr;
        if (m_used < m_root->childCount()) {
            node = static_cast<QSGRectangleNode *>(m_root->childAtIndex(m_used));
        } else {
            node = m_window->createRectangleNode();
            node->setFlag(QSGNode::OwnedByParent);
            m_root->appendChildNode(node);
        }
        node->setRect(rect);
        node->setColor(color);
        ++m_used;
    }

    // A line thinner than one unit is drawn one unit thick with its colour thinned by the same
    // factor: the coverage an anti-aliased hairline would leave, without lines that vanish or
    // double from one position to the next.
    void addLine(QRectF rect, double thickness, QColor color)
    {
        const bool vertical = rect.width() <= rect.height();
        if (thickness < 1) {
            color.setAlphaF(color.alphaF() * float(thickness));
            thickness = 1;
        }
        if (vertical)
            rect.setWidth(thickness);
        else
            rect.setHeight(thickness);
        add(rect, color);
    }

    int finish()
    {
        while (m_root->childCount() > m_used) {
            QSGNode *last = m_root->lastChild();
            m_root->removeChildNode(last);
            delete last;
        }
        return m_used;
    }

private:
    QQuickWindow *m_window;
    QSGNode *m_root;
    int m_used = 0;
};

} // namespace

GanttPageItem::GanttPageItem(QQuickItem *parent) : QQuickItem(parent)
{
    setFlag(ItemHasContents, true);
}

void GanttPageItem::setState(GanttChartState *state)
{
    if (state == m_state)
        return;
    if (m_state)
        disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        for (auto signal :
             {&GanttChartState::eventsChanged, &GanttChartState::firstDayChanged, &GanttChartState::zoomChanged})
            connect(m_state, signal, this, &QQuickItem::update);
    }
    Q_EMIT stateChanged();
    update();
}

void GanttPageItem::setPage(int page)
{
    if (page == m_page)
        return;
    m_page = page;
    Q_EMIT pageChanged();
    update();
}

void GanttPageItem::setGeometryValue(double &field, double value)
{
    if (qFuzzyCompare(field + 1, value + 1))
        return;
    field = value;
    Q_EMIT geometryChanged();
    update();
}

void GanttPageItem::setDayHeaderHeight(double height)
{
    setGeometryValue(m_dayHeaderHeight, height);
}
void GanttPageItem::setRowHeight(double height)
{
    setGeometryValue(m_rowHeight, height);
}
void GanttPageItem::setViewTop(double top)
{
    setGeometryValue(m_viewTop, top);
}
void GanttPageItem::setViewHeight(double height)
{
    setGeometryValue(m_viewHeight, height);
}

void GanttPageItem::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode *GanttPageItem::updatePaintNode(QSGNode *oldNode, UpdatePaintNodeData *)
{
    QSGNode *root = oldNode ? oldNode : new QSGNode;
    RectangleList rects(window(), root);

    if (m_state && m_state->firstDate().isValid() && width() > 0) {
        const gantt::Zoom &zoom = m_state->zoomLevel();
        const GanttEvents &events = m_state->events();
        const QDateTime firstDay = m_state->firstDay();
        const double rowsTop = gantt::kMonthHeaderHeight + m_dayHeaderHeight;
        const gantt::RowRange rows =
            gantt::visibleRows(m_viewTop, m_viewHeight, rowsTop, m_rowHeight, int(events.size()));
        const double rowsY = rowsTop + rows.first * m_rowHeight;
        const double rowsHeight = rows.count * m_rowHeight;

        for (const gantt::BlockLayout &b : gantt::pageLayout(m_page, zoom, m_state->firstDate(), width())) {
            rects.add({b.x, 0, b.headerWidth, gantt::kMonthHeaderHeight}, kHeaderBackground);
            if (rows.count == 0)
                continue;
            const double d = b.dayWidth;
            const double rowRight = b.x + b.rowWidth;
            // Filled cells, one run per row.
            for (int r = rows.first; r < rows.first + rows.count; ++r) {
                const gantt::CellRange cells = gantt::filledCells(events[r], firstDay, b.start);
                if (cells.isEmpty())
                    continue;
                const double left = b.x + cells.first * d;
                const double right = std::min(rowRight, left + cells.count * d);
                rects.add({left, rowsTop + r * m_rowHeight, right - left, m_rowHeight}, m_state->barColor(r));
            }
            // The Monday cells' side lines run through every row in view.
            for (const gantt::DayMark &monday : gantt::mondays(b.start, gantt::kBlockDays)) {
                const double left = b.x + monday.cell * d;
                if (left >= rowRight)
                    break;
                rects.addLine({left, rowsY, 0, rowsHeight}, kMondayLineWidth, kWhite);
                const double right = left + d - std::max(kMondayLineWidth, 1.0);
                if (right < rowRight)
                    rects.addLine({right, rowsY, 0, rowsHeight}, kMondayLineWidth, kWhite);
            }
            // Each row's top and bottom edges, and the block's right edge.
            for (int r = rows.first; r < rows.first + rows.count; ++r) {
                const double top = rowsTop + r * m_rowHeight;
                rects.addLine({b.x, top, b.rowWidth, 0}, kRowLineWidth, kRowEdge);
                rects.addLine({b.x, top + m_rowHeight - 1, b.rowWidth, 0}, kRowLineWidth, kRowEdge);
            }
            rects.addLine({rowRight - 1, rowsY, 0, rowsHeight}, kRowLineWidth, kWhite);
        }
    }

    const int drawn = rects.finish();
    if (drawn != m_drawnRectangles) {
        m_drawnRectangles = drawn;
        QMetaObject::invokeMethod(this, &GanttPageItem::drawn, Qt::QueuedConnection);
    }
    return root;
}

} // namespace orbel
