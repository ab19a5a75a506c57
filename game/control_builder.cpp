// SPDX-License-Identifier: MIT
#include "game/control_builder.h"

#include <QAbstractButton>
#include <QColor>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace {

QColor fromDesignColour(std::uint32_t bgr)
{
    // Design colours keep red in the low byte and blue in the high byte. 0x00C0C0FF gives red
    // 0xFF, green 0xC0, blue 0xC0.
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
}

void setCaption(QWidget &control, const QString &caption)
{
    // Only buttons, labels and line edits take a caption. Other controls ignore it.
    if (auto *button = qobject_cast<QAbstractButton *>(&control))
        button->setText(caption);
    else if (auto *label = qobject_cast<QLabel *>(&control))
        label->setText(caption);
    else if (auto *textBox = qobject_cast<QLineEdit *>(&control))
        textBox->setText(caption);
}

} // namespace

void applyDesign(QWidget &control, const Form1Design::Control &design)
{
    // The object name lets the form find the control by its design name later.
    control.setObjectName(QLatin1String(design.name));
    control.setGeometry(Form1Design::toPixels({design.left, design.top, design.width, design.height}));
    setCaption(control, QString::fromUtf8(design.caption));
    if (design.background) {
        QPalette palette = control.palette();
        // Only the Base role is set, which is the background of text-entry widgets.
        palette.setColor(QPalette::Base, fromDesignColour(*design.background));
        control.setPalette(palette);
    }
    if (design.font) {
        QFont font(QString::fromUtf8(design.font->face));
        font.setPixelSize(design.font->pixelSize);
        font.setWeight(QFont::Normal);
        control.setFont(font);
    }
    // A negative tab index means the control never takes focus, not even by click.
    control.setFocusPolicy(design.tabIndex >= 0 ? Qt::StrongFocus : Qt::NoFocus);
}

ImageControl *buildCard(QWidget *form, int card, PictureRef picture)
{
    auto *control = new ImageControl(form);
    // Named in the style of a design array element, for example "Image2(3)" for card 3.
    control->setObjectName(QStringLiteral("Image2(%1)").arg(card));
    control->setGeometry(Form1Design::toPixels(Form1Design::cardTwips(card)));
    control->setPicture(std::move(picture));
    return control;
}
