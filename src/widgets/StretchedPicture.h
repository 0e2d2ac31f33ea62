#pragma once
// A picture stretched to the widget's own size (the road book's picture, the
// overview map). Only the part that is exposed is scaled at a paint, so a
// picture zoomed far beyond the window costs no more than one that fits.
// Without a picture it shows why there is none.
#include <QImage>
#include <QString>
#include <QWidget>

namespace ralvio {

class StretchedPicture : public QWidget {
    Q_OBJECT
public:
    StretchedPicture(const char* name, QWidget* parent);

    const QImage& picture() const { return picture_; }
    const QString& whyEmpty() const { return whyEmpty_; }
    // A null picture leaves the area empty with `whyEmpty` written in it.
    void setPicture(const QImage& picture, const QString& whyEmpty = {});

signals:
    void mouseDown(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    QString whyEmpty_;
};

}  // namespace ralvio
