#pragma once

#include <array>
#include <optional>
#include <vector>

#include <QString>
#include <QWidget>

#include "scenario/BaseGround.h"
#include "scenario/StartPosition.h"
#include "ui/BaseMapFrame.h"

// Brighton Beach seen from above, north up: the ground, the six pads on
// their ring, the other craft standing on the Moon, and the user's craft in
// its own colour with an arrow for its heading, and a scale bar. A click on
// a free pad picks it, a click on the ground picks that landing site (refused
// within 30 m of another craft, with the reason), a drag of the arrow's tip
// turns the heading, and the wheel zooms about the pointer. It draws what it
// is told: the dialog keeps the choice, and the map shows it.
class BaseMapWidget : public QWidget {
    Q_OBJECT

public:
    explicit BaseMapWidget(QWidget* parent);

    struct Other {
        QString Name;
        BaseGround::Offset Place;
    };
    // The other craft on the ground, and the craft that holds each pad (empty: free).
    void setScene(std::vector<Other> others, std::array<QString, kPadCount> holders);

    // The craft on pad 1 to kPadCount, or at `site` when given; `pad` 0 with
    // no site stands for the first free pad, `firstFree` (0 when none is).
    void setChoice(int pad, std::optional<BaseGround::Offset> site, double heading, int firstFree);

    // What the map shows, in words: "Pad 3, free; pads 1 and 2 held by Tug and Hauler".
    QString description() const;

    const BaseMapFrame& frame() const { return m_frame; }
    // Where the craft stands now, on the picture; none when no pad is free for it.
    std::optional<BaseMapFrame::Point> craftPoint() const;
    // The tip of the heading arrow, on the picture.
    std::optional<BaseMapFrame::Point> arrowTip() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void padPicked(int pad);
    void sitePicked(BaseGround::Offset site);
    void headingPicked(double degrees);
    // A click the map cannot take, and why.
    void refused(const QString& why);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::optional<BaseGround::Offset> CraftPlace() const;
    void Pick(const BaseMapFrame::Point& at);
    void Describe();

    BaseMapFrame m_frame = BaseMapFrame::Fitting(1.0, 1.0);
    std::vector<Other> m_others;
    std::array<QString, kPadCount> m_holders;
    int m_pad = 0;
    std::optional<BaseGround::Offset> m_site;
    double m_heading = 0.0;
    int m_firstFree = 0;
    bool m_turning = false;  // the arrow's tip is being dragged
};
