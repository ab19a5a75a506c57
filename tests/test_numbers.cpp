// SPDX-License-Identifier: MIT
#include "runtime/numbers.h"
#include "runtime/runtime_error.h"

#include <QTest>

#include <cfenv>
#include <cmath>
#include <limits>

class NumbersConvertBetweenTextsAndNumbers : public QObject
{
    Q_OBJECT

private slots:
    void numericValueIsTheLeadingNumber_data();
    void numericValueIsTheLeadingNumber();
    void textFormReadsBackAsTheSameNumber_data();
    void textFormReadsBackAsTheSameNumber();
    void tickCountsAreTheirDigits();
    void onlyWholeNumbersInRangeBecomeIndexes();
    void aSetFaultFlagRaisesUntilCleared();
};

// Each row pairs a text with the number read from its leading part; text with no readable leading
// number, including hexadecimal, the words inf and nan, full-width digits and values too large for
// a double, reads as 0.
void NumbersConvertBetweenTextsAndNumbers::numericValueIsTheLeadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("digits") << "41" << 41.0;
    QTest::newRow("digits then letters") << "12abc" << 12.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+7" << 7.0;
    QTest::newRow("decimal") << "2.5" << 2.5;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("trailing point") << "5." << 5.0;
    QTest::newRow("blanks around") << "  8  " << 8.0;
    QTest::newRow("tab before") << "\t9" << 9.0;
    QTest::newRow("exponent") << "1.5e3" << 1500.0;
    QTest::newRow("exponent without digits") << "12e" << 12.0;
    QTest::newRow("exponent sign without digits") << "12e+x" << 12.0;
    // 1e999 is too large for a double, so it reads as 0 rather than infinity; the 400 nines below
    // fail the same way.
    QTest::newRow("beyond a double") << "1e999" << 0.0;
    QTest::newRow("infinity word") << "inf" << 0.0;
    QTest::newRow("not a number word") << "nan" << 0.0;
    QTest::newRow("hexadecimal") << "0x1A" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("full-width digits") << "１２" << 0.0;
    QTest::newRow("emoji") << "😀5" << 0.0;
    QTest::newRow("digits then emoji") << "5😀" << 5.0;
    // The 100000 trailing letters check that a long tail after the number does not change the
    // value.
    QTest::newRow("very long number") << QString(400, QLatin1Char('9')) << 0.0;
    QTest::newRow("long text after a number") << QStringLiteral("3") + QString(100000, QLatin1Char('x')) << 3.0;
}

void NumbersConvertBetweenTextsAndNumbers::numericValueIsTheLeadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(Numbers::numericValue(text), value);
}

// Each row gives a value's expected text and also reads that text back, so textForm must write
// enough digits to return the same double.
void NumbersConvertBetweenTextsAndNumbers::textFormReadsBackAsTheSameNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("one") << 1.0 << "1";
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero is written without its sign.
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("negative") << -2.0 << "-2";
    QTest::newRow("half") << 3.5 << "3.5";
    QTest::newRow("a tenth") << 0.1 << "0.1";
    QTest::newRow("large whole") << 1e15 << "1000000000000000";
    // 2^53 is the largest value in the rows still written digit by digit; 1e300 below switches to
    // exponent form.
    QTest::newRow("largest exact whole") << 9007199254740992.0 << "9007199254740992";
    QTest::newRow("beyond exact wholes") << 1e300 << "1e+300";
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << "1.7976931348623157e+308";
}

void NumbersConvertBetweenTextsAndNumbers::textFormReadsBackAsTheSameNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(Numbers::textForm(value), text);
    QCOMPARE(Numbers::numericValue(text), value);
}

// The int16_t overload used for tick counts must give the same digits as QString::number for the
// counts 1 to 6.
void NumbersConvertBetweenTextsAndNumbers::tickCountsAreTheirDigits()
{
    for (std::int16_t tick = 1; tick <= 6; ++tick)
        QCOMPARE(Numbers::textForm(tick), QString::number(tick));
}

// 40000 is outside the int16_t range, 2.5 is not whole, and NaN compares false against every
// bound, so all three must throw RuntimeError.
void NumbersConvertBetweenTextsAndNumbers::onlyWholeNumbersInRangeBecomeIndexes()
{
    QCOMPARE(Numbers::toIndex(0.0f), std::int16_t{0});
    QCOMPARE(Numbers::toIndex(19.0f), std::int16_t{19});
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Numbers::toIndex(2.5f));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Numbers::toIndex(40000.0f));
    QVERIFY_THROWS_EXCEPTION(RuntimeError, Numbers::toIndex(std::numeric_limits<float>::quiet_NaN()));
}

// Each flag must raise RuntimeError while it is set, and clearFloatingPointFaults must reset it so
// the next check passes; without the clear, the next iteration could pass because of a leftover
// flag.
void NumbersConvertBetweenTextsAndNumbers::aSetFaultFlagRaisesUntilCleared()
{
    for (int flag : {FE_INVALID, FE_DIVBYZERO, FE_OVERFLOW}) {
        std::feraiseexcept(flag);
        QVERIFY_THROWS_EXCEPTION(RuntimeError, Numbers::testFloatingPointFaults());
        Numbers::clearFloatingPointFaults();
        Numbers::testFloatingPointFaults();
    }
    // Underflow and inexact results are no faults.
    std::feraiseexcept(FE_UNDERFLOW | FE_INEXACT);
    Numbers::testFloatingPointFaults();
}

// No QApplication is built, since these checks use no widgets or event loop.
QTEST_APPLESS_MAIN(NumbersConvertBetweenTextsAndNumbers)
#include "test_numbers.moc"
