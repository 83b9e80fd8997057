#pragma once

#include <vector>

#include <QString>
#include <QWidget>

// The Moon as a disc to scale, the craft's circular orbit at its altitude,
// the other craft orbiting the Moon on theirs, and the craft's place on its
// orbit. Dragging the orbit changes the altitude within its range. It draws
// what it is told: the dialog keeps the altitude, and the sketch shows it.
class OrbitSketchWidget : public QWidget {
    Q_OBJECT

public:
    explicit OrbitSketchWidget(QWidget* parent);

    struct Other {
        QString Name;
        double Radius = 0.0;  // m from the Moon's centre
        double Angle = 0.0;   // radians, counter-clockwise from the picture's right
    };
    void setScene(std::vector<Other> others);
    void setAltitude(double kilometres);

    // The altitude a point of the picture stands for, held within the range the dialog takes.
    double altitudeAt(double x, double y) const;
    // Pixels from the picture's centre to the craft's orbit.
    double orbitPixels() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void altitudePicked(double kilometres);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Fit();
    void Describe();

    std::vector<Other> m_others;
    double m_altitude = 100.0;      // km
    double m_metresPerPixel = 1.0;  // set by Fit
    bool m_dragging = false;
};
