// A run revealed up to a birth is the run as it stood then: for a constant
// G and for disks, whose births do not depend on the count, exactly the
// shorter run of that many births.

#include "ui/grow/RevealedRun.h"

#include "ui/grow/GrownRunJson.h"

#include <QtTest>

class RevealedRunTest : public QObject
{
    Q_OBJECT

private slots:
    void inhibitionPrefixIsTheShorterRun_data()
    {
        QTest::addColumn<double>("g");
        QTest::addColumn<int>("startCount");
        QTest::addColumn<double>("startDivergence");
        QTest::addColumn<int>("revealed");
        QTest::newRow("first primordium") << 0.2 << 1 << 0.0 << 1;
        QTest::newRow("two") << 0.2 << 1 << 0.0 << 2;
        QTest::newRow("within the start") << 0.5 << 3 << 0.4 << 2;
        QTest::newRow("slow growth") << 0.05 << 1 << 0.0 << 57;
        QTest::newRow("fast growth, two starts") << 1.3 << 2 << 0.3 << 31;
    }

    void inhibitionPrefixIsTheShorterRun()
    {
        QFETCH(double, g);
        QFETCH(int, startCount);
        QFETCH(double, startDivergence);
        QFETCH(int, revealed);
        InhibitionSettings settings;
        settings.count = 80;
        settings.gFirst = settings.gLast = g;
        settings.startCount = startCount;
        settings.startDivergence = startDivergence;
        const InhibitionRun whole = RunInhibition(settings);
        settings.count = revealed;
        InhibitionRun shorter = RunInhibition(settings);
        InhibitionRun prefix = RevealedInhibition(whole, revealed);
        // Only the settings' count and the search's tally tell them apart.
        prefix.settings.count = revealed;
        prefix.intervalsVisited = shorter.intervalsVisited;
        QCOMPARE(GrownRunJson(prefix), GrownRunJson(shorter));
    }

    void inhibitionRampPlacesTheNewestOnTheRim_data()
    {
        QTest::addColumn<int>("revealed");
        QTest::newRow("early") << 5;
        QTest::newRow("middle") << 40;
        QTest::newRow("late") << 99;
    }

    // With G changing over the run the prefix is no shorter run; its
    // births are the whole run's and its distances those of the moment.
    void inhibitionRampPlacesTheNewestOnTheRim()
    {
        QFETCH(int, revealed);
        InhibitionSettings settings;
        settings.count = 100;
        settings.gFirst = 0.6;
        settings.gLast = 0.05;
        const InhibitionRun whole = RunInhibition(settings);
        const InhibitionRun prefix = RevealedInhibition(whole, revealed);
        QCOMPARE(static_cast<int>(prefix.primordia.size()), revealed);
        QCOMPARE(prefix.primordia.back().logDistance, 0.0);
        for (int i = 0; i < revealed; ++i) {
            QCOMPARE(prefix.primordia[i].angle, whole.primordia[i].angle);
            QCOMPARE(prefix.primordia[i].divergence, whole.primordia[i].divergence);
            // Growth since i was born: the sum of the periods' G after it.
            double grown = 0.0;
            for (int j = i + 1; j < revealed; ++j)
                grown += PeriodG(settings, j);
            QVERIFY(std::fabs(prefix.primordia[i].logDistance - grown) <= 1e-12 * (1.0 + grown));
        }
    }

    void inhibitionWholeRunIsUnchanged()
    {
        InhibitionSettings settings;
        settings.count = 60;
        settings.gFirst = 0.4;
        settings.gLast = 0.1;
        const InhibitionRun whole = RunInhibition(settings);
        QCOMPARE(GrownRunJson(RevealedInhibition(whole, 60)), GrownRunJson(whole));
    }

    void diskPrefixIsTheShorterStack_data()
    {
        QTest::addColumn<double>("noise");
        QTest::addColumn<int>("revealed");
        QTest::newRow("first disk") << 0.0 << 1;
        QTest::newRow("second") << 0.0 << 2;
        QTest::newRow("plain") << 0.0 << 77;
        QTest::newRow("noisy") << 0.2 << 64;
    }

    void diskPrefixIsTheShorterStack()
    {
        QFETCH(double, noise);
        QFETCH(int, revealed);
        DiskSettings settings;
        settings.count = 120;
        settings.noise = noise;
        settings.seed = 11;
        const DiskRun whole = StackDisks(settings);
        settings.count = revealed;
        const DiskRun shorter = StackDisks(settings);

        std::vector<int> chain;
        for (int k = 0; k < revealed; ++k)
            chain = FrontAfter(whole.disks, k, chain);
        QCOMPARE(chain, shorter.front);
        DiskRun prefix = RevealedDisks(whole, revealed, chain);
        prefix.settings.count = revealed;
        QCOMPARE(GrownRunJson(prefix), GrownRunJson(shorter));
    }
};

QTEST_MAIN(RevealedRunTest)
#include "RevealedRunTest.moc"
