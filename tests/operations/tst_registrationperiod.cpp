#include "operations/RegistrationPeriod.h"

#include <QTest>

#include <limits>

class TestRegistrationPeriod : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void interval_data()
    {
        QTest::addColumn<QString>("period");
        QTest::addColumn<int>("ms");
        QTest::newRow("one minute") << "1" << 60000;
        QTest::newRow("two minutes") << "2" << 120000;
        QTest::newRow("a minute and a half") << "1.5" << 90000;
        QTest::newRow("half a minute") << "0.5" << 30000;
        QTest::newRow("blanks around") << " 3 " << 180000;
        QTest::newRow("leading zero") << "05" << 300000;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("zero with decimals") << "0.0" << 0;
        QTest::newRow("negative") << "-3" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("number then text") << "2min" << 0;
        QTest::newRow("decimal comma") << "1,5" << 0;
        QTest::newRow("infinite") << "inf" << 0;
        QTest::newRow("not a number") << "nan" << 0;
        QTest::newRow("less than a millisecond") << "0.000001" << 0;
        QTest::newRow("longer than a timer holds") << "100000" << std::numeric_limits<int>::max();
    }
    void interval()
    {
        QFETCH(QString, period);
        QFETCH(int, ms);
        QCOMPARE(olt::operations::registrationIntervalMs(period), ms);
    }

    void noteNamesThePeriod()
    {
        QCOMPARE(olt::operations::unusablePeriodNote(QStringLiteral("abc")),
                 QStringLiteral("自动注册未运行：周期不是大于0的分钟数（abc）"));
    }
};

QTEST_GUILESS_MAIN(TestRegistrationPeriod)
#include "tst_registrationperiod.moc"
