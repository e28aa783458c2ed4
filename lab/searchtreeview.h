// The search tree of a recorded search, painted from its layout: zoom, pan,
// the current node and the path to it, and a click that picks a node.
#ifndef QUADREL_LAB_SEARCHTREEVIEW_H
#define QUADREL_LAB_SEARCHTREEVIEW_H

#include <QPointF>
#include <QWidget>

#include <memory>

#include "searchtree.h"

// One widget paints the whole tree: per level only the nodes whose subtree
// meets the visible part, and when zoomed out, one mark per pixel column and
// kind, so that 20,000 nodes pan and zoom as smoothly as 20.
class SearchTreeView : public QWidget {
    Q_OBJECT

public:
    explicit SearchTreeView(QWidget* parent = nullptr);

    // A null tree shows an invitation to record.
    void setTree(std::shared_ptr<const SearchTree> tree);
    const SearchTree* tree() const;
    // The node of the cycle on the board, -1 for none; brought into view.
    void setCurrent(int node);
    int current() const;

    void zoomIn();
    void zoomOut();
    // The whole tree in the view.
    void fit();

    // Where `node` is drawn, in widget coordinates.
    QPointF nodePosition(int node) const;
    // The node drawn at `point` (within a few pixels), -1 for none.
    int nodeAt(const QPointF& point) const;
    // What the tooltip says of a node: its cycle as the replay numbers it,
    // its level and its outcome.
    QString describe(int node) const;
    // Pixels per unit of the layout: across (one leaf) and down (one level).
    double scaleX() const;
    double scaleY() const;
    // Nodes drawn by the last paint, each mark counted once.
    int paintedMarks() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The colours of the legend.
    static QColor colour(SearchTree::Kind kind);
    static QColor pathColour();

signals:
    // The user clicked a node: node k is cycle k.
    void nodeClicked(int node);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void zoomAt(const QPointF& at, double factor);
    void clampScales();
    void bringIntoView(int node);
    double radius() const;
    void paintLegend(class QPainter& painter) const;

    std::shared_ptr<const SearchTree> shown;
    int currentNode = -1;
    std::vector<bool> onPath; // the nodes from the root to the current one
    // Widget x = layout x * sx + ox; widget y = level * sy + oy.
    double sx = 1, sy = 1, ox = 0, oy = 0;
    bool fitted = true; // the user has not zoomed or panned since the fit
    QPointF pressAt;
    QPointF lastDrag;
    bool dragging = false;
    int marks = 0;
};

#endif
