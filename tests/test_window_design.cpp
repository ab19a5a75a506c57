// SPDX-License-Identifier: MIT
#include "runtime/font_substitutes.h"
#include "support/game_fixture.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QTest>

namespace {

// Card names look like Image2(n): mid(7) drops the prefix and chopped(1) drops the closing
// bracket, so Image2(13) gives index 13; any other name is looked up as an object name.
QWidget *controlNamed(Form1 &form, const QString &name)
{
    if (name.startsWith(QLatin1String("Image2(")))
        return form.Image2.at(name.mid(7).chopped(1).toUInt());
    return form.findChild<QWidget *>(name);
}

// The control's geometry is taken in its parent's coordinates, so this reads the right pixel only
// for controls placed directly on the form.
QColor colourAtCentre(const QImage &grab, const QWidget *control)
{
    return grab.pixelColor(control->geometry().center());
}

} // namespace

class WindowFollowsItsDesign : public QObject
{
    Q_OBJECT

private slots:
    // Font substitutes for the design's families are installed before any test builds the window.
    void initTestCase() { installFontSubstitutes(Form1Design::fontFamilies()); }
    void theWindowHasItsCaptionAndClientSize();
    void everyControlStandsAtItsPlace_data();
    void everyControlStandsAtItsPlace();
    void theTextBoxesShowTheirColours();
    void aPictureFillsItsControlWhateverItsProportions_data();
    void aPictureFillsItsControlWhateverItsProportions();
    void theTabKeyCyclesTheShownControlsInDesignOrder();
    void captionsUseAJapaneseFaceWithEveryGlyph();
};

void WindowFollowsItsDesign::theWindowHasItsCaptionAndClientSize()
{
    GameFixture game;
    QCOMPARE(game.form().windowTitle(), QStringLiteral(".ヌビラコ"));
    QCOMPARE(game.form().size(), QSize(579, 622));
}

void WindowFollowsItsDesign::everyControlStandsAtItsPlace_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("pixels");
    QTest::newRow("Command1") << "Command1" << QRect(8, 16, 105, 49);
    QTest::newRow("Command2") << "Command2" << QRect(8, 80, 105, 49);
    QTest::newRow("Text1") << "Text1" << QRect(312, 24, 177, 57);
    QTest::newRow("Text2") << "Text2" << QRect(464, 160, 89, 81);
    QTest::newRow("Text3") << "Text3" << QRect(464, 304, 89, 73);
    QTest::newRow("Label1") << "Label1" << QRect(488, 272, 49, 25);
    QTest::newRow("Label2") << "Label2" << QRect(480, 120, 57, 33);
    QTest::newRow("MMControl1") << "MMControl1" << QRect(136, 584, 236, 49);
    QTest::newRow("Image1") << "Image1" << QRect(192, 40, 96, 88);
    QTest::newRow("Image3") << "Image3" << QRect(464, 440, 97, 81);
    // Cards 0 to 10 each have their own size and the rest are 89 by 73; a card's column is card %
    // 4 and its row card / 4, so card 13 stands at (144, 416).
    const QSize ownSizes[] = {{87, 72}, {89, 77}, {88, 80}, {89, 76}, {86, 75}, {89, 71}, {92, 73}, {89, 73}, {89, 73}, {86, 75}, {88, 77}};
    const int lefts[] = {40, 144, 248, 352};
    const int tops[] = {152, 240, 328, 416, 504};
    for (int card = 0; card < 20; ++card) {
        const QSize size = card < 11 ? ownSizes[card] : QSize(89, 73);
        const QString name = QStringLiteral("Image2(%1)").arg(card);
        QTest::newRow(qPrintable(name)) << name << QRect(QPoint(lefts[card % 4], tops[card / 4]), size);
    }
}

void WindowFollowsItsDesign::everyControlStandsAtItsPlace()
{
    QFETCH(QString, name);
    QFETCH(QRect, pixels);
    GameFixture game;
    QWidget *control = controlNamed(game.form(), name);
    QVERIFY(control);
    QCOMPARE(control->geometry(), pixels);
}

// The text boxes are hidden until start, so start is pressed before grabbing the window.
void WindowFollowsItsDesign::theTextBoxesShowTheirColours()
{
    GameFixture game;
    game.pressStart();
    Form1 &f = game.form();
    const QImage grab = f.grab().toImage();
    QCOMPARE(colourAtCentre(grab, f.Text1), QColor(255, 255, 128));
    QCOMPARE(colourAtCentre(grab, f.Text2), QColor(255, 192, 255));
    QCOMPARE(colourAtCentre(grab, f.Text3), QColor(255, 192, 192));
}

void WindowFollowsItsDesign::aPictureFillsItsControlWhateverItsProportions_data()
{
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QSize>("controlSize");
    // The rows scale the picture by different amounts across and down, to show that the picture is
    // stretched to fill the control rather than kept in proportion.
    QTest::newRow("tall picture in a wide card") << QSize(160, 220) << QSize(89, 73);
    QTest::newRow("design target in the target") << QSize(242, 234) << QSize(96, 88);
    QTest::newRow("small picture in a large card") << QSize(20, 10) << QSize(92, 73);
}

void WindowFollowsItsDesign::aPictureFillsItsControlWhateverItsProportions()
{
    QFETCH(QSize, pictureSize);
    QFETCH(QSize, controlSize);
    // Red inside, with a blue frame one twentieth as wide: a picture drawn
    // cropped or centred would leave the control's edges another colour.
    QImage image(pictureSize, QImage::Format_RGB32);
    image.fill(Qt::blue);
    // The frame is width / 20 and never under 1 pixel: 8 pixels for a 160-wide picture, 1 for a
    // 20-wide one.
    const int margin = std::max(1, pictureSize.width() / 20);
    for (int y = margin; y < pictureSize.height() - margin; ++y)
        for (int x = margin; x < pictureSize.width() - margin; ++x)
            image.setPixelColor(x, y, Qt::red);
    ImageControl control;
    control.resize(controlSize);
    control.setPicture(std::make_shared<Picture>(image));
    const QImage grab = control.grab().toImage();
    QCOMPARE(grab.size(), controlSize);
    const int w = controlSize.width() - 1, h = controlSize.height() - 1;
    for (QPoint corner : {QPoint(0, 0), QPoint(w, 0), QPoint(0, h), QPoint(w, h)})
        QVERIFY2(grab.pixelColor(corner).blue() > 200, qPrintable(QStringLiteral("corner %1,%2").arg(corner.x()).arg(corner.y())));
    QCOMPARE(grab.pixelColor(w / 2, h / 2), QColor(Qt::red));
}

void WindowFollowsItsDesign::theTabKeyCyclesTheShownControlsInDesignOrder()
{
    GameFixture game;
    Form1 &f = game.form();
    // Keyboard focus moves only in an active window, so the test waits for activation before
    // reading focus.
    f.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&f));
    QCOMPARE(QApplication::focusWidget(), f.Command1);

    auto cycle = [](int stops) {
        QList<QWidget *> visited;
        for (int stop = 0; stop < stops; ++stop) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget();
        }
        return visited;
    };
    // Before start, Tab visits only the shown controls, Command2 and Text2, and comes back to
    // Command1.
    QCOMPARE(cycle(3), (QList<QWidget *>{f.Command2, f.Text2, f.Command1}));

    QTest::keyClick(f.Command1, Qt::Key_Space); // the start button, from the keyboard
    QVERIFY(f.Image1->isVisible());
    // Once start shows the game, Text1 and Text3 join the cycle in design order.
    QCOMPARE(cycle(5), (QList<QWidget *>{f.Command2, f.Text1, f.Text2, f.Text3, f.Command1}));
}

void WindowFollowsItsDesign::captionsUseAJapaneseFaceWithEveryGlyph()
{
    GameFixture game;
    Form1 &f = game.form();
    const QString everyText = QStringLiteral("開始終わり得点時間正解★間違い！！時間切れ！！");
    // Each captioned control's resolved face must support Japanese and have a glyph for each
    // character of everyText itself.
    for (QWidget *captioned : std::initializer_list<QWidget *>{f.Command1, f.Command2, f.Label1, f.Label2}) {
        const QString family = QFontInfo(captioned->font()).family();
        QVERIFY2(QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese), qPrintable(family));
        const QFontMetrics metrics{QFont(family)};
        for (const QChar c : everyText)
            QVERIFY2(metrics.inFont(c), qPrintable(family + QStringLiteral(" lacks ") + c));
    }
    QCOMPARE(f.Command1->font().pixelSize(), 24);
    QCOMPARE(f.Label1->font().pixelSize(), 21);
    QCOMPARE(f.Command1->text(), QStringLiteral("開始"));
    QCOMPARE(f.Command2->text(), QStringLiteral("終わり"));
    QCOMPARE(f.Label2->text(), QStringLiteral("得点"));
    QCOMPARE(f.Label1->text(), QStringLiteral("時間"));
}

QTEST_MAIN(WindowFollowsItsDesign)
#include "test_window_design.moc"
