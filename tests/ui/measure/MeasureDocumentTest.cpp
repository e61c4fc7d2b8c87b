// The Measure window's document: edits as undo commands, and the analysis
// of the current points computed off the GUI thread, never a stale one.

#include "MeasureFixtures.h"

#include "analysis/PointSet.h"
#include "ui/measure/MeasureDocument.h"
#include "ui/measure/MeasureSummary.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// What a direct analysis of the document's state gives: the window must
// show exactly this.
std::string DirectJson(const CMeasureDocument& document)
{
    // The document's own centre is passed on, whether one is set or not, and MEASURE_ANNULI is the
    // number of rings. Comparing the JSON text compares everything it holds in one go.
    return PointsAnalysisJsonText(AnalysePoints(Positions(document.Points()), document.State().centre, MEASURE_ANNULI));
}

// Gives an empty string when no analysis is shown, so a caller has to rule that out before it
// takes two equal texts as proof.
std::string ShownJson(const CMeasureDocument& document)
{
    return document.Analysis() ? PointsAnalysisJsonText(*document.Analysis()) : std::string();
}

} // namespace

// Reset gives a document its points, edits then go onto its undo stack, and each change makes the
// shown analysis out of date. The tests therefore call WaitForCurrentAnalysis after a change
// before they read the analysis, and compare it with one computed directly or noted earlier.
class MeasureDocumentTest : public QObject
{
    Q_OBJECT

private slots:
    void vogelSpiralCountsFibonacciPairsThatGrowOutward()
    {
        CMeasureDocument document;
        document.Reset(VogelSpiral(600), nullptr);
        QVERIFY(WaitForCurrentAnalysis(document));
        const PointsAnalysis* analysis = document.Analysis();
        QVERIFY(analysis);
        QCOMPARE(analysis->points.size(), std::size_t(600));
        int counted = 0;
        int last = 0;
        for (const PointsAnnulus& ring : analysis->annuli) {
            if (ring.pair.Empty())
                continue;
            ++counted;
            QVERIFY2(IsFibonacciPair(ring.pair), qPrintable(QString("%1, %2").arg(ring.pair.m).arg(ring.pair.n)));
            // The larger number of the pair may stay the same or grow from ring to ring, as from
            // 8, 13 to 13, 21, but must not fall.
            QVERIFY(ring.pair.n >= last);
            last = ring.pair.n;
            QVERIFY(!ring.edgesM.empty() && !ring.edgesN.empty());
        }
        // Rings without a pair are skipped above, so a minimum is asked here. Otherwise the loop
        // could pass without having checked a single one.
        QVERIFY(counted >= 3);
        QVERIFY(!analysis->annuli.back().pair.Empty());
        QVERIFY(!document.IsModified());
        // Loading points is not an edit: it leaves nothing to undo and the document unmodified.
        QCOMPARE(document.UndoStack().count(), 0);
    }

    // Each edit: what it does to the points, then undo gives back the
    // analysis before it exactly, and redo the one after it.
    void editsAreUndoneAndRedoneWithTheirAnalyses_data()
    {
        // The number selects the case of the switch in the test, and countChange is the difference
        // it makes to the 500 points.
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("countChange");
        QTest::newRow("add beyond the rim") << 0 << 1;
        QTest::newRow("remove one in the middle") << 1 << -1;
        QTest::newRow("move one a little") << 2 << 0;
        QTest::newRow("set the centre") << 3 << 0;
    }

    void editsAreUndoneAndRedoneWithTheirAnalyses()
    {
        QFETCH(int, edit);
        QFETCH(int, countChange);
        CMeasureDocument document;
        document.Reset(VogelSpiral(500), nullptr);
        QVERIFY(WaitForCurrentAnalysis(document));
        const std::string before = ShownJson(document);
        QVERIFY(!before.empty());

        // Worked out before the edit, from the point's position at that time, and needed again
        // below to find the moved point in the analysis.
        const PlanePoint moved{document.Points()[250].at.x + 1.5, document.Points()[250].at.y - 0.5};
        switch (edit) {
        case 0:
            QVERIFY(document.AddPoint({240.0, 5.0}));
            break;
        case 1:
            QVERIFY(document.RemovePoint(250));
            break;
        case 2:
            QVERIFY(document.MovePoint(250, moved));
            break;
        case 3:
            QVERIFY(document.SetCentre({3.0, -2.0}));
            break;
        }
        QVERIFY(document.IsModified());
        QCOMPARE(document.UndoStack().count(), 1);
        QVERIFY(WaitForCurrentAnalysis(document));
        const PointsAnalysis* after = document.Analysis();
        QVERIFY(after);
        QCOMPARE(int(after->points.size()), 500 + countChange);
        QCOMPARE(int(document.Points().size()), 500 + countChange);
        const std::string edited = ShownJson(document);
        QCOMPARE(edited, DirectJson(document));
        QVERIFY(edited != before);
        // The pattern is still read as the spiral it is.
        QVERIFY(IsFibonacciPair(after->annuli.back().pair));
        if (edit == 2)
            QVERIFY(std::any_of(after->points.begin(), after->points.end(),
                                [&](PlanePoint p) { return p.x == moved.x && p.y == moved.y; }));
        if (edit == 3) {
            QVERIFY(after->centreGiven);
            QCOMPARE(after->centre.x, 3.0);
            QCOMPARE(after->centre.y, -2.0);
        }

        document.UndoStack().undo();
        // Undoing the only edit returns to the loaded state, so the document counts as unmodified
        // again.
        QVERIFY(!document.IsModified());
        QVERIFY(WaitForCurrentAnalysis(document));
        QCOMPARE(ShownJson(document), before);
        QCOMPARE(int(document.Points().size()), 500);

        document.UndoStack().redo();
        QVERIFY(WaitForCurrentAnalysis(document));
        QCOMPARE(ShownJson(document), edited);
    }

    void editsThatWouldStackTwoPointsAreRefused()
    {
        CMeasureDocument document;
        document.Reset(VogelSpiral(50), nullptr);
        // A copy of the position, which the edits below aim at: adding there, moving point 3
        // there, and moving point 7 to where it already is.
        const PlanePoint taken = document.Points()[7].at;
        struct Case
        {
            const char* name;
            std::function<bool()> edit;
        };
        const Case cases[] = {
            {"add onto a point", [&] { return document.AddPoint(taken); }},
            {"move onto another", [&] { return document.MovePoint(3, taken); }},
            {"move where it is", [&] { return document.MovePoint(7, taken); }},
            {"remove beyond the end", [&] { return document.RemovePoint(50); }},
            {"remove before the start", [&] { return document.RemovePoint(-1); }},
        };
        // The cases can share one document because a refused edit changes neither the points nor
        // the undo stack. With 50 points the last index is 49, so 50 is the first one beyond the
        // end.
        for (const Case& c : cases) {
            QVERIFY2(!c.edit(), c.name);
            QCOMPARE(document.UndoStack().count(), 0);
            QCOMPARE(int(document.Points().size()), 50);
        }
        QVERIFY(!document.IsModified());
    }

    void tooFewPointsAreNotAnalysedAndSayWhy()
    {
        CMeasureDocument document;
        // Starts at exactly the smallest number that is analysed, so that removing a single point
        // crosses the limit and undoing it crosses back.
        document.Reset(VogelSpiral(MIN_MEASURED_POINTS), nullptr);
        QVERIFY(WaitForCurrentAnalysis(document));
        QVERIFY(document.Analysis());
        QVERIFY(document.Problem().empty());

        QVERIFY(document.RemovePoint(0));
        // No analysis to wait for: the reason is shown at once.
        QVERIFY(document.AnalysisCurrent());
        QVERIFY(!document.Analysis());
        QCOMPARE(document.Problem(), TooFewPointsProblem(MIN_MEASURED_POINTS - 1));

        document.UndoStack().undo();
        QVERIFY(WaitForCurrentAnalysis(document));
        QVERIFY(document.Analysis());
        QVERIFY(document.Problem().empty());
    }

    // A burst of edits faster than the analysis: whatever finishes in
    // between, what ends up shown is the analysis of the last state, and it
    // is announced as current only then.
    void aBurstOfEditsEndsWithTheLatestAnalysis()
    {
        CMeasureDocument document;
        document.Reset(VogelSpiral(800), nullptr);
        QVERIFY(WaitForCurrentAnalysis(document));
        for (int k = 0; k < 12; ++k) {
            // The position is read anew in each round, so the twelve moves add up to 3.0 along x.
            // None of them waits for an analysis, and each must mark the shown one as out of date
            // at once.
            const PlanePoint at = document.Points()[400].at;
            QVERIFY(document.MovePoint(400, {at.x + 0.25, at.y}));
            QVERIFY(!document.AnalysisCurrent());
        }
        // Set up after the burst, so it counts only what is announced during the wait.
        QSignalSpy shown(&document, &CMeasureDocument::analysisShown);
        QVERIFY(WaitForCurrentAnalysis(document));
        QCOMPARE(ShownJson(document), DirectJson(document));
        // Stale results are dropped rather than shown.
        QCOMPARE(shown.count(), 1);
        // Moves of the same point are not merged, and each can be undone by itself.
        QCOMPARE(document.UndoStack().count(), 12);
    }

    void resetForgetsTheHistory()
    {
        CMeasureDocument document;
        document.Reset(VogelSpiral(100), nullptr);
        // No wait follows this edit, so the reset below may come while its analysis is still being
        // computed.
        QVERIFY(document.AddPoint({1000.0, 1000.0}));
        QVERIFY(document.IsModified());
        document.Reset(VogelSpiral(120), nullptr);
        QVERIFY(!document.IsModified());
        QCOMPARE(document.UndoStack().count(), 0);
        QCOMPARE(int(document.Points().size()), 120);
        QVERIFY(!document.State().centre);
    }
};

QTEST_MAIN(MeasureDocumentTest)
#include "MeasureDocumentTest.moc"
