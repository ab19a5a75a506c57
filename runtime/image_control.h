// SPDX-License-Identifier: MIT
#pragma once

#include "runtime/picture.h"

#include <QPixmap>
#include <QWidget>

// An image control: draws its picture stretched to its own size and reports a
// click. The second press of a double-click is a double-click, not a second
// click. Hidden controls are not drawn and take no clicks.
class ImageControl : public QWidget
{
    Q_OBJECT

public:
    explicit ImageControl(QWidget *parent = nullptr);

    const PictureRef &picture() const { return m_picture; }
    void setPicture(PictureRef picture);

    // The handle of the picture shown; raises a run-time error when there is none.
    std::uint32_t pictureHandle() const;

signals:
    void clicked();
    void doubleClicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    PictureRef m_picture;
    // The picture as last drawn here, scaled to this control. A picture
    // changes controls only at a turn's start, so most repaints reuse it.
    QPixmap m_scaled;
    std::uint32_t m_scaledHandle = 0;
    bool m_pressed = false;
};
