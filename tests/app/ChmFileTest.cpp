// Names inside a help file.

#include "app/ChmFile.h"

#include <QtTest>

class ChmFileTest : public QObject
{
    Q_OBJECT

private slots:
    void internalPathsAreAbsolute_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("path");
        QTest::newRow("plain") << "index.html"
                               << "/index.html";
        QTest::newRow("absolute") << "/index.html"
                                  << "/index.html";
        QTest::newRow("folder") << "images\\golden-angle.png"
                                << "/images/golden-angle.png";
        QTest::newRow("fragment") << "pattern.html#bonds"
                                  << "/pattern.html#bonds";
        QTest::newRow("ms-its") << "ms-its:WhorlanHtmlHelp.chm::/sliders.html"
                                << "/sliders.html";
        QTest::newRow("MSITStore") << "mk:@MSITStore:C:\\x\\h.chm::/a/b.htm"
                                   << "/a/b.htm";
    }

    void internalPathsAreAbsolute()
    {
        QFETCH(QString, name);
        QFETCH(QString, path);
        QCOMPARE(CChmFile::InternalPath(name), path);
    }
};

QTEST_APPLESS_MAIN(ChmFileTest)
#include "ChmFileTest.moc"
