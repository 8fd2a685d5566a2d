// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"
#include "ut_time/Module1.h"
#include "ut_time/TimePanel.h"

using namespace sq;
using Module1::Zone;

// Checks the conversion from Universal Time to a zone's 12-hour clock, which works on the shared
// variables of Module1. The helper convert() fills the inputs, runs the calculation and leaves the
// results in those variables for the test to read. One table covers every zone and hour against an
// independent calculation, another holds fixed examples, and the last test goes to the edge of the
// 16-bit range. The first test depends on running before anything else loads a panel.
Q_DECLARE_METATYPE(sq::Module1::Zone)

namespace {

struct Expected {
    QString text;
    bool previousDay;
};

// The zone's clock on the 12-hour clock: 0 is 12 AM, 12 is 12 PM.
Expected expectedClock(int utHour, int utMinute, int hoursBehind)
{
    // For 0:05 with 5 hours behind, local is -5, so the day is the previous one and 24 is added:
    // 19, shown as 07:05 PM.
    int local = utHour - hoursBehind;
    const bool previousDay = local < 0;
    // Adding 24 once is enough: the lowest value in the tables is -9 - 10 = -19, which becomes 5.
    if (previousDay)
        local += 24;
    const int hour24 = local % 24;
    // Hours 0 and 12 both leave remainder 0 and must read 12; the suffix below tells them apart.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    const char *suffix = hour24 < 12 ? " AM" : " PM";
    // The minutes pass through unchanged because the offsets are whole hours.
    return {QString::asprintf("%02d:%02d%s", hour12, utMinute, suffix), previousDay};
}

void convert(int utHour, int utMinute, qint16 zoneOffset)
{
    // Leftovers that every conversion must overwrite.
    Module1::AmPm = QStringLiteral("stale");
    Module1::PreviousDay = QStringLiteral("stale");
    // Lies outside 1 to 12, so an hour the calculation failed to set cannot pass the range check.
    Module1::StandardHour = -99;
    Module1::UThour = qint16(utHour);
    Module1::UTminute = qint16(utMinute);
    Module1::ZoneOffset = zoneOffset;
    Module1::CalculateStandardTime();
}

} // namespace

class TestModule1 : public QObject {
    Q_OBJECT
private slots:
    // Runs first: nothing in this process has loaded a panel yet.
    void previousDayIsEmptyUntilAPanelLoads()
    {
        // Qt Test runs the slots in the order of their declaration, so this one has to stay at the
        // top of the class.
        QVERIFY(Module1::PreviousDay.isEmpty());
        TimePanel panel(TimePanelConfig::firstLevel());
        // Constructing a panel must not touch the shared variable; only load() sets it.
        QVERIFY(Module1::PreviousDay.isEmpty());
        panel.load();
        QCOMPARE(Module1::PreviousDay, QStringLiteral("False"));
    }

    void everyEnterableHourInEveryZone_data()
    {
        // A table can hold a Zone because of the metatype declaration at the top.
        QTest::addColumn<Zone>("zone");
        QTest::addColumn<bool>("daylightSaving");
        QTest::addColumn<int>("utHour");
        QTest::addColumn<int>("hoursBehind");
        const struct {
            Zone zone;
            const char *name;
            int standardOffset;
        } zones[] = {
            {Zone::Eastern, "Eastern", 5}, {Zone::Central, "Central", 6}, {Zone::Mountain, "Mountain", 7},
            {Zone::Pacific, "Pacific", 8}, {Zone::Alaska, "Alaska", 9},   {Zone::Hawaii, "Hawaii", 10},
        };
        // Gives 6 zones x 2 settings x 34 hours = 408 rows. Daylight saving brings a zone one hour
        // closer to Universal Time, so Eastern goes from 5 to 4 hours behind.
        for (const auto &z : zones)
            for (bool daylightSaving : {false, true})
                // Two characters a box: typed 0 to 24, pasted down to -9.
                for (int hour = -9; hour <= 24; ++hour)
                    QTest::addRow("%s %s %d:17", z.name, daylightSaving ? "daylight" : "standard", hour)
                        << z.zone << daylightSaving << hour
                        << (daylightSaving ? z.standardOffset - 1 : z.standardOffset);
    }
    void everyEnterableHourInEveryZone()
    {
        QFETCH(Zone, zone);
        QFETCH(bool, daylightSaving);
        QFETCH(int, utHour);
        QFETCH(int, hoursBehind);
        const qint16 offset = Module1::ZoneOffsetFor(zone, daylightSaving);
        // Checked on its own first, so that a wrong offset is not reported as a wrong clock text.
        QCOMPARE(int(offset), hoursBehind);
        convert(utHour, 17, offset);
        const Expected expected = expectedClock(utHour, 17, hoursBehind);
        QCOMPARE(Module1::StandardTimeText(), expected.text);
        QCOMPARE(Module1::PreviousDay, expected.previousDay ? QStringLiteral("True") : QStringLiteral("False"));
        // The stored hour itself is on the 12-hour scale, not just the text built from it.
        QVERIFY(Module1::StandardHour >= 1 && Module1::StandardHour <= 12);
    }

    // The documented examples, noon and midnight on the sound 12-hour clock.
    void workedExamples_data()
    {
        QTest::addColumn<int>("utHour");
        QTest::addColumn<int>("utMinute");
        QTest::addColumn<Zone>("zone");
        QTest::addColumn<bool>("daylightSaving");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("previousDay");
        // 0 - 5 = -5, plus 24 is 19: evening of the day before.
        QTest::newRow("0:05 Eastern") << 0 << 5 << Zone::Eastern << false << "07:05 PM" << true;
        QTest::newRow("3:09 Hawaii") << 3 << 9 << Zone::Hawaii << false << "05:09 PM" << true;
        QTest::newRow("5:30 Eastern is half past midnight") << 5 << 30 << Zone::Eastern << false << "12:30 AM" << false;
        QTest::newRow("5:00 Eastern is midnight") << 5 << 0 << Zone::Eastern << false << "12:00 AM" << false;
        QTest::newRow("9:00 Alaska daylight") << 9 << 0 << Zone::Alaska << true << "01:00 AM" << false;
        QTest::newRow("15:45 Pacific daylight") << 15 << 45 << Zone::Pacific << true << "08:45 AM" << false;
        QTest::newRow("17:00 Eastern is noon") << 17 << 0 << Zone::Eastern << false << "12:00 PM" << false;
        QTest::newRow("22:10 Central") << 22 << 10 << Zone::Central << false << "04:10 PM" << false;
        // 24 - 5 = 19 gives the same clock hour as 0:00 would, but without going below zero, so
        // the day does not change.
        QTest::newRow("24:00 Eastern same day") << 24 << 0 << Zone::Eastern << false << "07:00 PM" << false;
        QTest::newRow("4:59 Eastern previous day") << 4 << 59 << Zone::Eastern << false << "11:59 PM" << true;
        // Daylight saving makes Hawaii 9 hours behind: 0 - 9 = -9, plus 24 is 15, or 3 PM.
        QTest::newRow("Hawaii daylight 0:00") << 0 << 0 << Zone::Hawaii << true << "03:00 PM" << true;
        QTest::newRow("leading zero minute") << 13 << 5 << Zone::Eastern << false << "08:05 AM" << false;
        // Negative hours only reach the conversion through pasted text.
        QTest::newRow("negative hour") << -3 << 0 << Zone::Eastern << false << "04:00 PM" << true;
        QTest::newRow("most negative two-character hour") << -9 << 0 << Zone::Hawaii << false << "05:00 AM" << true;
        // -7 - 5 = -12, plus 24 is exactly 12, which must read PM.
        QTest::newRow("noon of the previous day") << -7 << 0 << Zone::Eastern << false << "12:00 PM" << true;
    }
    void workedExamples()
    {
        QFETCH(int, utHour);
        QFETCH(int, utMinute);
        QFETCH(Zone, zone);
        QFETCH(bool, daylightSaving);
        QFETCH(QString, text);
        QFETCH(bool, previousDay);
        convert(utHour, utMinute, Module1::ZoneOffsetFor(zone, daylightSaving));
        QCOMPARE(Module1::StandardTimeText(), text);
        QCOMPARE(Module1::PreviousDay, previousDay ? QStringLiteral("True") : QStringLiteral("False"));
    }

    // No box holds this hour; the conversion must still not overflow
    // (the sanitizer build catches it if it does).
    void extremeHourDoesNotOverflow()
    {
        // The lowest qint16 value: subtracting 10 gives -32778, which no longer fits 16 bits, so
        // the intermediate result needs a wider type.
        convert(-32768, 0, 10);
        QCOMPARE(Module1::PreviousDay, QStringLiteral("True"));
        // One day is added and no more, giving -32754, which fits 16 bits again. The 1 to 12 range
        // therefore holds only for hours a box can contain.
        QCOMPARE(int(Module1::StandardHour), -32768 - 10 + 24);
    }
};

// The panel created in the first test is a widget, so this needs the QApplication main.
SQ_TEST_MAIN(TestModule1)
#include "tst_module1.moc"
