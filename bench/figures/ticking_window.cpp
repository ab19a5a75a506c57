// SPDX-License-Identifier: MIT
// The yardstick for what the game costs while it sits shown and silent: a
// plain Qt window with the widgets the game shows, in the design's places and
// sizes, changed on the game's clock the way the game changes them, and
// nothing more: no sound output, no picture runtime, no game code. Whatever
// the game costs above this is what its own machinery adds.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTimer>
#include <QWidget>

#include <array>
#include <utility>

namespace {

constexpr int TwipsPerPixel = 15;
constexpr int ClientWidth = 579;
constexpr int ClientHeight = 622;
constexpr int TickMs = 300;
// The tick box counts 1 to 6; the message comes as the count reaches 6, the
// new deal as it reaches 7 and starts again at 1.
constexpr int TimeUpTick = 6;
constexpr int NewTurnTick = 7;
constexpr int SwapsPerDeal = 11;
constexpr int CardCount = 20;
constexpr int CardColumns = 4;

// The design's numbers, in twips, copied rather than taken from the game so
// that the yardstick shares none of its code.
constexpr std::array<int, CardColumns> CardLefts{600, 2160, 3720, 5280};
constexpr std::array<int, CardCount / CardColumns> CardTops{2280, 3600, 4920, 6240, 7560};
constexpr std::array<std::pair<int, int>, CardCount> CardSizes{{
    {1305, 1080}, {1335, 1155}, {1320, 1200}, {1335, 1140}, {1290, 1125}, {1335, 1065}, {1380, 1095},
    {1335, 1095}, {1335, 1095}, {1290, 1125}, {1320, 1155}, {1335, 1095}, {1335, 1095}, {1335, 1095},
    {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095}, {1335, 1095},
}};

QRect fromTwips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

template<typename Widget>
Widget *placed(Widget *widget, const QRect &geometry)
{
    widget->setGeometry(geometry);
    return widget;
}

// Stretched to its label like the game's pictures, scaled once per picture
// change by QLabel's own cache.
QLabel *pictureLabel(QWidget *parent, const QRect &geometry, const QPixmap &pixmap)
{
    auto *label = placed(new QLabel(parent), geometry);
    label->setScaledContents(true);
    label->setPixmap(pixmap);
    return label;
}

int drawCard()
{
    return static_cast<int>(QRandomGenerator::global()->bounded(CardCount));
}

class TickingWindow : public QWidget
{
public:
    TickingWindow()
    {
        setWindowTitle(QStringLiteral(".ヌビラコ"));
        resize(ClientWidth, ClientHeight);
        placed(new QPushButton(QStringLiteral("開始"), this), fromTwips(120, 240, 1575, 735));
        placed(new QPushButton(QStringLiteral("終わり"), this), fromTwips(120, 1200, 1575, 735));
        placed(new QLabel(QStringLiteral("得点"), this), fromTwips(7200, 1800, 855, 495));
        placed(new QLabel(QStringLiteral("時間"), this), fromTwips(7320, 4080, 735, 375));
        placed(new QLineEdit(this), fromTwips(6960, 2400, 1335, 1215));
        m_messageBox = placed(new QLineEdit(this), fromTwips(4680, 360, 2655, 855));
        m_tickBox = placed(new QLineEdit(this), fromTwips(6960, 4560, 1335, 1095));
        for (int card = 0; card < CardCount; ++card) {
            const auto [width, height] = CardSizes[static_cast<std::size_t>(card)];
            const QRect geometry = fromTwips(CardLefts[static_cast<std::size_t>(card % CardColumns)],
                                             CardTops[static_cast<std::size_t>(card / CardColumns)], width, height);
            const QPixmap pixmap(QStringLiteral(":/pictures/card%1.bmp").arg(card, 2, 10, QLatin1Char('0')));
            m_cards[static_cast<std::size_t>(card)] = pictureLabel(this, geometry, pixmap);
        }
        m_target = pictureLabel(this, fromTwips(2880, 600, 1440, 1320), m_cards[4]->pixmap());

        auto *timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] { tick(); });
        timer->start(TickMs);
    }

private:
    void tick()
    {
        m_tickBox->setText(QString::number(m_tickCount));
        ++m_tickCount;
        if (m_tickCount == TimeUpTick)
            m_messageBox->setText(QStringLiteral("時間切れ！！"));
        if (m_tickCount == NewTurnTick) {
            m_tickCount = 1;
            m_messageBox->clear();
            deal();
        }
    }

    void deal()
    {
        m_target->setPixmap(card(drawCard())->pixmap());
        for (int swap = 0; swap < SwapsPerDeal; ++swap) {
            QLabel *from = card(drawCard());
            QLabel *to = card(drawCard());
            const QPixmap held = from->pixmap();
            from->setPixmap(to->pixmap());
            to->setPixmap(held);
        }
    }

    QLabel *card(int index) const { return m_cards[static_cast<std::size_t>(index)]; }

    QLineEdit *m_messageBox = nullptr;
    QLineEdit *m_tickBox = nullptr;
    QLabel *m_target = nullptr;
    std::array<QLabel *, CardCount> m_cards{};
    int m_tickCount = 1;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TickingWindow window;
    window.show();
    return app.exec();
}
