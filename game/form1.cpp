// SPDX-License-Identifier: MIT
#include "game/form1.h"

#include "game/control_builder.h"
#include "runtime/numbers.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Timer1_Timer shows TickCount and then increments it. From 1, the fifth tick reaches 6 (time up)
// and the sixth reaches 7, which starts a new turn and resets the count to 1.
constexpr std::int16_t TimeUpTick = 6;
constexpr std::int16_t NewTurnTick = 7;
constexpr std::int16_t LastCard = Form1Design::CardCount - 1;
// A draw times 20, floored, picks the card index.
constexpr std::int16_t LastSwapPass = 10; // passes 0 to 10: eleven swaps
constexpr float CardFactor = 20.0f;

const QString TimeUpText = QStringLiteral("時間切れ！！");
const QString CorrectText = QStringLiteral("正解★");
const QString WrongText = QStringLiteral("間違い！！");

std::array<ImageControl *, Form1Design::CardCount> buildCards(QWidget *form, const DesignPictures &pictures)
{
    std::array<ImageControl *, Form1Design::CardCount> cards{};
    for (int card = 0; card < Form1Design::CardCount; ++card)
        cards[static_cast<std::size_t>(card)] = buildCard(form, card, pictures.cards[static_cast<std::size_t>(card)]);
    return cards;
}

// Qt ownership passes to owner before release(), so the owner deletes the clock.
TickSource *adopted(std::unique_ptr<TickSource> clock, QObject *owner)
{
    clock->setParent(owner);
    return clock.release();
}

} // namespace

// Members are initialized in declaration order, and this list keeps that order. Every control is
// created as a child of this form.
Form1::Form1(Form1Platform platform, QWidget *parent)
    : QWidget(parent)
    , MMControl1(built(new MultimediaControl(std::move(platform.waveOutput), this), "MMControl1"))
    , Text3(built(new QLineEdit(this), "Text3"))
    , Text2(built(new QLineEdit(this), "Text2"))
    , Timer1(adopted(std::move(platform.timerClock), this))
    , Text1(built(new QLineEdit(this), "Text1"))
    , Command2(built(new CommandButton(this), "Command2"))
    , Command1(built(new CommandButton(this), "Command1"))
    , Image3(built(new ImageControl(this), "Image3"))
    , Image2(buildCards(this, platform.pictures))
    , Label2(built(new QLabel(this), "Label2"))
    , Label1(built(new QLabel(this), "Label1"))
    , Image1(built(new ImageControl(this), "Image1"))
    , m_runtime(platform.runtime)
    , m_random(std::move(platform.random))
{
    setWindowTitle(QString::fromUtf8(Form1Design::form.caption));
    resize(Form1Design::form.clientWidth / Form1Design::TwipsPerPixel, Form1Design::form.clientHeight / Form1Design::TwipsPerPixel);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    // The sound file is joined to the platform's sound folder with a slash.
    MMControl1->setFileName(platform.soundFolder + QLatin1Char('/') + QLatin1String(Form1Design::SoundFileName));
    Image1->setPicture(platform.pictures.target);
    applyDesignTabOrder();
    bindEvents();
    // The timer starts last, after bindEvents(), so no tick can arrive before its handler is
    // connected.
    Timer1->start(std::chrono::milliseconds(Form1Design::TimerIntervalMs));
}

void Form1::applyDesignTabOrder()
{
    // Pairs of tab index and widget. Controls without a tab index are left out. findChild relies
    // on the object names set by applyDesign().
    std::vector<std::pair<int, QWidget *>> stops;
    for (const Form1Design::Control &design : Form1Design::controls()) {
        if (design.tabIndex >= 0)
            stops.emplace_back(design.tabIndex, findChild<QWidget *>(QLatin1String(design.name)));
    }
    // Sorting by index chains the stops as Command1, Command2, Text1, Text2, Text3, MMControl1.
    std::sort(stops.begin(), stops.end());
    for (std::size_t stop = 1; stop < stops.size(); ++stop)
        QWidget::setTabOrder(stops[stop - 1].second, stops[stop].second);
    Command1->setFocus();
}

void Form1::bindEvents()
{
    // Every handler runs through m_runtime.deliver under its design name and never directly from
    // the signal.
    connect(Command1, &QPushButton::clicked, this, [this] { m_runtime.deliver("Command1_Click", [this] { Command1_Click(); }); });
    connect(Command2, &QPushButton::clicked, this, [this] { m_runtime.deliver("Command2_Click", [this] { Command2_Click(); }); });
    for (std::size_t card = 0; card < Image2.size(); ++card) {
        // The card position is captured by value and passed as a 16-bit Index.
        connect(Image2[card], &ImageControl::clicked, this, [this, card] {
            const auto Index = static_cast<std::int16_t>(card);
            m_runtime.deliver("Image2_Click", [this, Index] { Image2_Click(Index); });
        });
    }
    connect(MMControl1, &MultimediaControl::done, this, [this](std::int16_t &NotifyCode) {
        // NotifyCode is captured by reference, so the handler can write back into the signal's
        // argument.
        m_runtime.deliver("MMControl1_Done", [this, &NotifyCode] { MMControl1_Done(NotifyCode); });
    });
    connect(Timer1, &TickSource::tick, this, [this] { m_runtime.deliver("Timer1_Timer", [this] { Timer1_Timer(); }); });
}

ImageControl *Form1::card(std::int16_t index) const
{
    // An index outside 0 to 19 raises a RuntimeError instead of reading past the array.
    if (index < 0 || index >= Form1Design::CardCount)
        throw RuntimeError(QStringLiteral("there is no card %1 in Image2").arg(index));
    return Image2[static_cast<std::size_t>(index)];
}

float Form1::drawCardIndex()
{
    // Floating-point faults are cleared before the multiply and tested after it. Then floor
    // truncates: a draw of 0.73 gives 14.6, which becomes 14.
    Numbers::clearFloatingPointFaults();
    const double product = static_cast<double>(m_random->nextDraw()) * static_cast<double>(CardFactor);
    Numbers::testFloatingPointFaults();
    return static_cast<float>(std::floor(product));
}

void Form1::Form_Load()
{
    auto &v = m_variables;
    m_random->seedFromClock();
    Image1->setVisible(false);
    v.TickCount = 1;
    // The loop leaves LoopIndex at 20, and that value stays visible through variables().
    for (v.LoopIndex = 0; v.LoopIndex <= LastCard; ++v.LoopIndex)
        card(v.LoopIndex)->setVisible(false);
    Text3->setVisible(false);
    Text1->setVisible(false);
    Image3->setVisible(false);
    // The sound device is opened here once, so later "prev" and "play" commands have a device.
    MMControl1->setDeviceType(QStringLiteral("waveaudio"));
    MMControl1->setCommand(QStringLiteral("open"));
    MMControl1->setVisible(false);
}

void Form1::Command1_Click()
{
    auto &v = m_variables;
    Image1->setVisible(true);
    for (v.LoopIndex = 0; v.LoopIndex <= LastCard; ++v.LoopIndex)
        card(v.LoopIndex)->setVisible(true);
    Text3->setVisible(true);
    Text1->setVisible(true);
}

void Form1::Command2_Click()
{
    m_runtime.end();
}

void Form1::Image2_Click(const std::int16_t &Index)
{
    // A match is decided by picture handle, not by image content.
    const std::uint32_t cardHandle = card(Index)->pictureHandle();
    const std::uint32_t targetHandle = Image1->pictureHandle();
    if (cardHandle != targetHandle) {
        Text1->setText(WrongText);
        return;
    }
    Text1->setText(CorrectText);
    const QString score = Text2->text();
    Numbers::clearFloatingPointFaults();
    // The score text is read as a number, incremented and written back. Fault checks surround the
    // addition.
    const double sum = Numbers::numericValue(score) + 1.0;
    Numbers::testFloatingPointFaults();
    Text2->setText(Numbers::textForm(sum));
    // "prev" rewinds the sound, so every correct click plays it from the start.
    MMControl1->setCommand(QStringLiteral("prev"));
    MMControl1->setCommand(QStringLiteral("play"));
}

// Empty handler: a finished sound needs no response.
void Form1::MMControl1_Done(std::int16_t &)
{
}

void Form1::Timer1_Timer()
{
    auto &v = m_variables;
    Text3->setText(Numbers::textForm(v.TickCount));
    v.TickCount += 1;
    if (v.TickCount == TimeUpTick)
        Text1->setText(TimeUpText);
    if (v.TickCount == NewTurnTick) {
        v.TickCount = 1;
        Text1->setText(QString());
        v.TargetIndex = drawCardIndex();
        // The target takes the picture object of the drawn card before the shuffle. The shuffle
        // then moves that object, and the card left holding it is the one whose handle matches.
        Image1->setPicture(card(Numbers::toIndex(*v.TargetIndex))->picture());
        // Eleven swaps, passes 0 to 10. A pass that draws the same card twice leaves the cards
        // unchanged.
        for (v.LoopIndex = 0; v.LoopIndex <= LastSwapPass; ++v.LoopIndex) {
            v.SwapFrom = drawCardIndex();
            v.SwapTo = drawCardIndex();
            // Image3 holds the first picture while the two cards trade pictures through it.
            Image3->setPicture(card(Numbers::toIndex(*v.SwapFrom))->picture());
            card(Numbers::toIndex(*v.SwapFrom))->setPicture(card(Numbers::toIndex(*v.SwapTo))->picture());
            card(Numbers::toIndex(*v.SwapTo))->setPicture(Image3->picture());
        }
    }
}
