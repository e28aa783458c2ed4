// The search tree of a recorded search, painted from its layout.
#include "searchtreeview.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>

namespace {

// The widget paints a search tree from its layout and turns mouse, wheel and key input into moves
// of the view. Drawing and hit testing share one mapping, the scales sx and sy and the offsets ox
// and oy, so whatever changes these four also asks for a repaint or leaves that to its caller.
// setTree must come before setCurrent, because it drops the current node and fits the new tree.
// While fitted holds, a resize fits the tree again; zooming or panning by the user clears it. A
// click goes out as nodeClicked and does not change the current node here.
constexpr double kMargin = 12;
constexpr double kMaxScale = 80;
constexpr double kZoomStep = 1.25;

// A node still to come pales towards the background.
QColor future(const QColor& colour) {
    // Three parts white to one part colour, in whole numbers: a red of 79 becomes (79 + 765) / 4 =
    // 211. The result leans to white whatever the palette's base colour is.
    return QColor((colour.red() + 3 * 255) / 4, (colour.green() + 3 * 255) / 4,
                  (colour.blue() + 3 * 255) / 4);
}

int kindIndex(SearchTree::Kind kind) {
    // paintEvent uses this as an array index and turns it back with group % 3, so the kinds must
    // stay numbered 0, 1, 2 in their declared order.
    return static_cast<int>(kind);
}

} // namespace

SearchTreeView::SearchTreeView(QWidget* parent) : QWidget(parent) {
    // Without a focus policy the widget would not get the keys that keyPressEvent handles; this
    // one takes focus by click as well as by Tab.
    setFocusPolicy(Qt::StrongFocus);
    // Move events then come only while a button is held, which is all that dragging needs.
    setMouseTracking(false);
    setCursor(Qt::OpenHandCursor);
}

bool SearchTreeView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // A tooltip event is a QHelpEvent, so the cast holds once the type has been checked. Over
        // empty ground the tip explains the controls instead of naming a node.
        const auto* help = static_cast<QHelpEvent*>(event);
        const int node = nodeAt(help->pos());
        QToolTip::showText(
            help->globalPos(),
            node >= 0 ? describe(node)
                      : tr("Wheel or +/- to zoom, drag to pan, 0 to fit; click a node to go to "
                           "its cycle"),
            this);
        return true;
    }
    // Everything else must reach the base class, which hands paint, mouse and key events to the
    // handlers below.
    return QWidget::event(event);
}

// Numbered as the replay's line: iterations from 1, the solution after them.
QString SearchTreeView::describe(int node) const {
    if (!shown || node < 0 || node >= shown->size()) {
        return {};
    }
    const unsigned int level = shown->level(node);
    switch (shown->kind(node)) {
    case SearchTree::Kind::Solution:
        // Node k has k nodes before it, so a solution at node 4 comes after 4 iterations, while an
        // expanded node 4 is iteration 5. Hence no + 1 here.
        return tr("Solution after %1 iterations · level %2").arg(node).arg(level);
    case SearchTree::Kind::DeadEnd:
        return tr("Iteration %1 · level %2 · dead end").arg(node + 1).arg(level);
    case SearchTree::Kind::Expanded:
        break;
    }
    return tr("Iteration %1 · level %2 · children shown: %3")
        .arg(node + 1)
        .arg(level)
        .arg(shown->childRange(node).second - shown->childRange(node).first);
}

QColor SearchTreeView::colour(SearchTree::Kind kind) {
    switch (kind) {
    case SearchTree::Kind::DeadEnd:
        return QColor(0xd0, 0x44, 0x3e);
    case SearchTree::Kind::Solution:
        return QColor(0x2e, 0x9e, 0x44);
    case SearchTree::Kind::Expanded:
        break;
    }
    return QColor(0x4f, 0x73, 0xa8);
}

QColor SearchTreeView::pathColour() {
    return QColor(0xe0, 0x6c, 0x00); // the depth plot's mark
}

QSize SearchTreeView::sizeHint() const {
    return {480, 300};
}

QSize SearchTreeView::minimumSizeHint() const {
    return {200, 140};
}

void SearchTreeView::setTree(std::shared_ptr<const SearchTree> tree) {
    shown = std::move(tree);
    // An index into the old tree means nothing in the new one, and setCurrent would look it up
    // there, so it is dropped before anything else uses it.
    currentNode = -1;
    onPath.assign(shown ? static_cast<std::size_t>(shown->size()) : 0, false);
    fit();
}

const SearchTree* SearchTreeView::tree() const {
    return shown.get();
}

void SearchTreeView::setCurrent(int node) {
    // An index out of range counts as no node, so currentNode is either -1 or valid for the shown
    // tree. The painting relies on that.
    if (!shown || node < 0 || node >= shown->size()) {
        node = -1;
    }
    if (currentNode >= 0) {
        for (const int k : shown->pathTo(currentNode)) {
            onPath[static_cast<std::size_t>(k)] = false;
        }
    }
    currentNode = node;
    if (node >= 0) {
        for (const int k : shown->pathTo(node)) {
            onPath[static_cast<std::size_t>(k)] = true;
        }
        // This moves only the offsets and asks for no repaint itself; the update below covers it.
        bringIntoView(node);
    }
    update();
}

int SearchTreeView::current() const {
    return currentNode;
}

double SearchTreeView::scaleX() const {
    return sx;
}

double SearchTreeView::scaleY() const {
    return sy;
}

int SearchTreeView::paintedMarks() const {
    return marks;
}

namespace {

// Room for the legend above the tree.
double legendHeight(const QFontMetrics& metrics) {
    // The text height plus 8 pixels. Fitting, clamping, scrolling into view and painting all take
    // the height from here, so they agree on where the tree's area begins.
    return metrics.height() + 8;
}

} // namespace

void SearchTreeView::fit() {
    const double top = legendHeight(fontMetrics()) + kMargin;
    // At least one pixel, so that a widget smaller than its margins still gives positive scales,
    // by which other methods divide.
    const double w = std::max(1.0, width() - 2 * kMargin);
    const double h = std::max(1.0, height() - top - kMargin);
    const double across = shown ? shown->width() : 0;
    const unsigned int levels = shown ? shown->levels() : 0;
    // A single leaf gives a width of 0, which must not be divided by. In a widget 480 wide, w is
    // 456: a tree 100 units across gets 4.56 pixels a unit, while one of 3 units would get 152 and
    // is held at 80.
    sx = across > 0 ? std::min(kMaxScale, w / across) : kMaxScale;
    // One level has no gap to share the height among, so it takes the full 40 pixels and avoids
    // dividing by zero.
    sy = levels > 1 ? std::min(40.0, h / (levels - 1)) : 40.0;
    // Centres what the tree leaves free. With w 456 and 3 units at 80 pixels, ox is 12 + (456 -
    // 240) / 2 = 120.
    ox = kMargin + (w - across * sx) / 2;
    oy = top;
    fitted = true;
    update();
}

void SearchTreeView::clampScales() {
    // Out to half the whole tree, in to a few nodes.
    const double top = legendHeight(fontMetrics()) + kMargin;
    // The lower bounds of one unit and two levels keep the divisions below defined for an empty or
    // one-node tree.
    const double across = shown ? std::max(1.0, shown->width()) : 1.0;
    const unsigned int levels = shown ? std::max(2u, shown->levels()) : 2u;
    // Half the scale that fits the tree, but never above half a pixel a unit, so a small tree can
    // still be zoomed out well beyond its fit.
    const double leastX = std::min(1.0, std::max(1.0, width() - 2 * kMargin) / across) / 2;
    const double leastY = std::min(4.0, std::max(1.0, height() - top - kMargin) / (levels - 1)) / 2;
    sx = std::clamp(sx, leastX, kMaxScale);
    sy = std::clamp(sy, leastY, kMaxScale);
}

void SearchTreeView::zoomAt(const QPointF& at, double factor) {
    // The layout position under the anchor is taken with the old scales and must be read before
    // they change.
    const double wx = (at.x() - ox) / sx;
    const double wy = (at.y() - oy) / sy;
    sx *= factor;
    sy *= factor;
    // Clamping comes before the offsets are worked out, so the anchor stays put even when a limit
    // cuts the zoom short. With x at 100, ox 20 and sx 4, wx is 20; a factor of 1.25 makes sx 5
    // and ox 0, and 20 * 5 + 0 is 100 again.
    clampScales();
    ox = at.x() - wx * sx;
    oy = at.y() - wy * sy;
    fitted = false;
    update();
}

void SearchTreeView::zoomIn() {
    // The current node keeps its place on screen while the rest spreads around it; without one,
    // the middle of the widget does.
    zoomAt(currentNode >= 0 ? nodePosition(currentNode) : QPointF(rect().center()), kZoomStep);
}

void SearchTreeView::zoomOut() {
    zoomAt(currentNode >= 0 ? nodePosition(currentNode) : QPointF(rect().center()), 1 / kZoomStep);
}

QPointF SearchTreeView::nodePosition(int node) const {
    if (!shown || node < 0 || node >= shown->size()) {
        return {};
    }
    return {shown->x(node) * sx + ox, shown->level(node) * sy + oy};
}

double SearchTreeView::radius() const {
    // Follows the tighter of the two scales so that marks do not run into each other, down to 1
    // pixel when zoomed out. The limit of 12 is reached at about 34 pixels a unit.
    return std::clamp(std::min(sx, sy) * 0.35, 1.0, 12.0);
}

int SearchTreeView::nodeAt(const QPointF& point) const {
    if (!shown || shown->size() == 0) {
        return -1;
    }
    // Small marks get a wider catch: a mark of radius 1 is hit within 6 pixels, one of radius 12
    // within 14.
    const double reach = std::max(radius(), 4.0) + 2;
    const double level = std::round((point.y() - oy) / sy);
    // The level is checked as a double before the cast, since a negative value would not survive
    // the turn to unsigned. The last test rejects points in the gap between two levels.
    if (level < 0 || level >= shown->levels() || std::abs(level * sy + oy - point.y()) > reach) {
        return -1;
    }
    // The nearest node of the level may still be far off, so its distance in pixels is checked
    // next.
    const int node = shown->nearest(static_cast<unsigned int>(level), (point.x() - ox) / sx);
    if (node < 0 || std::abs(nodePosition(node).x() - point.x()) > reach) {
        return -1;
    }
    return node;
}

void SearchTreeView::bringIntoView(int node) {
    const QPointF at = nodePosition(node);
    const double top = legendHeight(fontMetrics());
    const QRectF inside = QRectF(rect()).adjusted(kMargin, top + kMargin, -kMargin, -kMargin);
    // A node already in view leaves the offsets alone, so stepping through cycles does not shake
    // the picture.
    if (inside.contains(at)) {
        return;
    }
    // Otherwise the node goes to the middle in both directions. fitted is left as it is, so a view
    // the user has not touched still fits itself at the next resize.
    ox += inside.center().x() - at.x();
    oy += inside.center().y() - at.y();
}

void SearchTreeView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The background is filled before the opacity is lowered, so a disabled widget fades its
    // drawing and not its ground.
    painter.fillRect(rect(), palette().base());
    if (!isEnabled()) {
        painter.setOpacity(0.35);
    }
    marks = 0;
    const double top = legendHeight(fontMetrics());
    if (!shown || shown->size() == 0) {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                         tr("The search tree of a recording shows here."));
        return;
    }
    paintLegend(painter);
    // Set after the legend is painted, so that the tree, the path and the ring cannot run over it.
    painter.setClipRect(QRectF(0, top, width(), height() - top));

    const double r = radius();
    // The left and right edges in layout units, each moved out by a radius so that marks half in
    // view are kept.
    const double from = (-r - ox) / sx;
    const double to = (width() + r - ox) / sx;
    const double firstShown = std::floor((top - r - oy) / sy);
    const double lastShown = std::ceil((height() + r - oy) / sy);
    const int levels = static_cast<int>(shown->levels());
    const int first = static_cast<int>(std::clamp(firstShown, 0.0, double(levels - 1)));
    // The lower limit is -1 and not 0: when the whole tree lies below the view, last is -1 and the
    // loop draws no level.
    const int last = static_cast<int>(std::clamp(lastShown, -1.0, double(levels - 1)));
    const bool anyCurrent = currentNode >= 0;

    // Marks by kind, past then future; one per pixel column and kind.
    std::array<QVector<QRectF>, 6> dots;
    QVector<QLineF> pastEdges, futureEdges;
    std::vector<int> labelled;
    const bool labels = r >= 9;
    // The edges into a shown level start one level up.
    for (int d = std::max(0, first - 1); d <= last; ++d) {
        const std::vector<int>& row = shown->levelNodes(static_cast<unsigned int>(d));
        const auto range = shown->levelRange(static_cast<unsigned int>(d), from, to);
        const double py = d * sy + oy;
        const bool drawNodes = d >= first;
        long long lastColumn = LLONG_MIN;
        int lastGroup = -1;
        std::pair<long long, long long> lastEdge{LLONG_MIN, LLONG_MIN};
        for (std::size_t i = range.first; i < range.second; ++i) {
            const int n = row[i];
            const double px = shown->x(n) * sx + ox;
            // floor and not a cast, so that columns left of 0 are told apart as those right of it
            // are.
            const long long column = std::llround(std::floor(px));
            // levelRange also yields nodes whose subtree reaches into view while they stand
            // outside it. Their edges are needed, their marks are not.
            if (drawNodes && px >= -r && px <= width() + r) {
                const bool later = anyCurrent && n > currentNode;
                // Groups 0 to 2 are the kinds up to the current cycle and 3 to 5 the same kinds
                // after it, so a dead end still to come is 1 + 3 = 4.
                const int group = kindIndex(shown->kind(n)) + (later ? 3 : 0);
                // Nodes run left to right, so those that would cover each other follow one
                // another, and comparing with the last mark is enough to drop them.
                if (column != lastColumn || group != lastGroup) {
                    dots[static_cast<std::size_t>(group)].append(
                        QRectF(px - r, py - r, 2 * r, 2 * r));
                    lastColumn = column;
                    lastGroup = group;
                    ++marks;
                    if (labels) {
                        labelled.push_back(n);
                    }
                }
            }
            // The children lie below the view, so their edges are not drawn.
            if (d + 1 > last) {
                continue;
            }
            const auto children = shown->childRange(n);
            for (const int* c = children.first; c != children.second; ++c) {
                const double cx = shown->x(*c) * sx + ox;
                const std::pair<long long, long long> edge{column, std::llround(std::floor(cx))};
                // Edges that start and end in the same pixel columns as the last one would paint
                // the same line again.
                if (edge == lastEdge) {
                    continue;
                }
                lastEdge = edge;
                const QLineF line(px, py, cx, py + sy);
                (anyCurrent && *c > currentNode ? futureEdges : pastEdges).append(line);
            }
        }
    }

    // Below a radius of 3 the marks become plain squares drawn in one call per group, which is
    // much cheaper than an outlined ellipse each.
    const bool smooth = r >= 3;
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setPen(QPen(future(QColor(0x70, 0x70, 0x70)), 1));
    painter.drawLines(futureEdges);
    painter.setPen(QPen(QColor(0x90, 0x90, 0x90), 1));
    painter.drawLines(pastEdges);
    // Future marks first, so that the past stays on top in a crowded column.
    for (const int group : {3, 4, 5, 0, 1, 2}) {
        const QColor base = colour(static_cast<SearchTree::Kind>(group % 3));
        const QColor fill = group >= 3 ? future(base) : base;
        painter.setBrush(fill);
        if (smooth) {
            painter.setPen(QPen(fill.darker(140), 1));
            for (const QRectF& dot : dots[static_cast<std::size_t>(group)]) {
                painter.drawEllipse(dot);
            }
        } else {
            painter.setPen(Qt::NoPen);
            painter.drawRects(dots[static_cast<std::size_t>(group)]);
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Solutions stand out at any zoom.
    painter.setPen(QPen(colour(SearchTree::Kind::Solution).darker(150), 1.5));
    painter.setBrush(colour(SearchTree::Kind::Solution));
    // The two solution groups, painted again over the other marks at 1.5 times the radius and at
    // least 4 pixels. Later solutions get the full colour here too.
    for (const int group : {2, 5}) {
        for (const QRectF& dot : dots[static_cast<std::size_t>(group)]) {
            const double big = std::max(r * 1.5, 4.0);
            painter.drawEllipse(dot.center(), big, big);
        }
    }
    // Numbers appear from a radius of 9, which needs about 26 pixels a unit in both directions.
    if (labels) {
        QFont small = font();
        small.setPointSizeF(std::max(6.0, r * 0.75));
        painter.setFont(small);
        painter.setPen(Qt::white);
        for (const int n : labelled) {
            const QPointF at = nodePosition(n);
            const QString text =
                shown->kind(n) == SearchTree::Kind::Solution ? tr("S") : QString::number(n + 1);
            painter.drawText(QRectF(at.x() - r, at.y() - r, 2 * r, 2 * r), Qt::AlignCenter, text);
        }
    }
    if (anyCurrent) {
        // The path from the root to the node on the board, then the node.
        QPainterPath path;
        const std::vector<int> nodes = shown->pathTo(currentNode);
        // The path holds at least the current node itself, so front() exists whenever a node is
        // current.
        path.moveTo(nodePosition(nodes.front()));
        for (std::size_t k = 1; k < nodes.size(); ++k) {
            path.lineTo(nodePosition(nodes[k]));
        }
        painter.setBrush(Qt::NoBrush);
        painter.setPen(
            QPen(pathColour(), std::max(2.0, r * 0.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawPath(path);
        const QPointF at = nodePosition(currentNode);
        const double ring = std::max(r * 1.6, 5.0);
        painter.setPen(QPen(palette().color(QPalette::Text), 1.5));
        painter.setBrush(pathColour());
        // Drawn last and filled, so the current node's mark stays on top of its path and
        // neighbours.
        painter.drawEllipse(at, ring, ring);
    }
}

void SearchTreeView::paintLegend(QPainter& painter) const {
    const QFontMetrics metrics = fontMetrics();
    const double h = legendHeight(metrics);
    const double dot = metrics.height() * 0.55;
    // Entries are laid out from the left, each moving x on by its dot, its measured text and the
    // gaps, so translated texts of other lengths still line up.
    double x = 6;
    const struct {
        QColor colour;
        QString text;
    } entries[] = {
        {colour(SearchTree::Kind::Expanded), tr("Expanded")},
        {colour(SearchTree::Kind::DeadEnd), tr("Dead end")},
        {colour(SearchTree::Kind::Solution), tr("Solution")},
        {pathColour(), tr("Path to the cycle shown")},
        {future(colour(SearchTree::Kind::Expanded)), tr("Later cycles")},
    };
    // The pen, brush and smoothing set here must not leak into the painting of the tree.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const auto& entry : entries) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(entry.colour);
        painter.drawEllipse(QPointF(x + dot / 2, h / 2), dot / 2, dot / 2);
        x += dot + 4;
        painter.setPen(palette().color(QPalette::Text));
        const double w = metrics.horizontalAdvance(entry.text);
        painter.drawText(QRectF(x, 0, w + 2, h), Qt::AlignVCenter | Qt::AlignLeft, entry.text);
        x += w + 12;
    }
    painter.setPen(palette().color(QPalette::Mid));
    // The half pixel puts the one-pixel line in the middle of the legend's last pixel row.
    painter.drawLine(QPointF(0, h - 0.5), QPointF(width(), h - 0.5));
    painter.restore();
}

void SearchTreeView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (fitted) {
        fit();
    }
}

void SearchTreeView::wheelEvent(QWheelEvent* event) {
    // A notch of a common wheel is 120, so it zooms by 1.25; a touchpad's 60 gives half a step,
    // about 1.12.
    const double steps = event->angleDelta().y() / 120.0;
    if (steps != 0) {
        zoomAt(event->position(), std::pow(kZoomStep, steps));
    }
    // Accepted even without a vertical step, so that a surrounding scroll area does not scroll as
    // well.
    event->accept();
}

void SearchTreeView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        // lastDrag starts at the press and stays there until the drag begins, so the first pan
        // covers the whole way from the press and the tree does not lag behind the pointer.
        pressAt = lastDrag = event->position();
        dragging = false;
    }
    QWidget::mousePressEvent(event);
}

void SearchTreeView::mouseMoveEvent(QMouseEvent* event) {
    if (!(event->buttons() & Qt::LeftButton)) {
        return;
    }
    const QPointF at = event->position();
    // Less than 4 pixels in all counts as a shaky click, which the release then treats as picking
    // a node.
    if (!dragging && (at - pressAt).manhattanLength() < 4) {
        return;
    }
    if (!dragging) {
        dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    ox += at.x() - lastDrag.x();
    oy += at.y() - lastDrag.y();
    lastDrag = at;
    fitted = false;
    update();
}

void SearchTreeView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // A drag ends without picking the node it happens to end on.
    if (dragging) {
        dragging = false;
        setCursor(Qt::OpenHandCursor);
        return;
    }
    const int node = nodeAt(event->position());
    if (node >= 0) {
        emit nodeClicked(node);
    }
}

void SearchTreeView::keyPressEvent(QKeyEvent* event) {
    const double pan = 40;
    switch (event->key()) {
    case Qt::Key_Plus:
    // The key without Shift, where plus and equals share one.
    case Qt::Key_Equal:
        zoomIn();
        return;
    case Qt::Key_Minus:
        zoomOut();
        return;
    case Qt::Key_0:
        fit();
        return;
    case Qt::Key_Left:
        // The arrows move the view and so the tree the other way: Left shifts the tree to the
        // right.
        ox += pan;
        break;
    case Qt::Key_Right:
        ox -= pan;
        break;
    case Qt::Key_Up:
        oy += pan;
        break;
    case Qt::Key_Down:
        oy -= pan;
        break;
    default:
        // Keys not used here go to the base class, which leaves them for the parent widget.
        QWidget::keyPressEvent(event);
        return;
    }
    // Only the arrow keys get here; zooming and fitting return above because they set fitted
    // themselves.
    fitted = false;
    update();
}
