// SPDX-License-Identifier: MIT
#include "runtime/image_control.h"

#include "runtime/runtime_error.h"

#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // The picture covers every pixel, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ImageControl::setPicture(PictureRef picture)
{
    if (picture == m_picture)
        return;
    m_picture = std::move(picture);
    update();
}

std::uint32_t ImageControl::pictureHandle() const
{
    if (!m_picture)
        throw RuntimeError(QStringLiteral("%1 holds no picture").arg(objectName()));
    return m_picture->handle();
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!m_picture) {
        painter.fillRect(rect(), palette().window());
        return;
    }
    const qreal ratio = devicePixelRatioF();
    const QSize deviceSize = (QSizeF(size()) * ratio).toSize();
    if (m_scaledHandle != m_picture->handle() || m_scaled.size() != deviceSize) {
        m_scaled = QPixmap::fromImage(m_picture->image().scaled(deviceSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        m_scaled.setDevicePixelRatio(ratio);
        m_scaledHandle = m_picture->handle();
    }
    painter.drawPixmap(0, 0, m_scaled);
}

void ImageControl::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
}

// A click is a press and a release of the left button over the control.
void ImageControl::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = std::exchange(m_pressed, false);
    if (wasPressed && isVisible() && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

// The second press of a double-click is a double-click of its own, so the
// release after it is no click. QWidget would take it for one more press, and
// a double-click would count as two clicks.
void ImageControl::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_pressed = false;
    if (event->button() == Qt::LeftButton && isVisible())
        emit doubleClicked();
}
