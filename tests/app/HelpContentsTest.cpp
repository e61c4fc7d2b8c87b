// Reading a help project's table of contents.

#include "app/HelpContents.h"
#include "HelpFixtures.h"

#include <QtTest>

using namespace help_fixtures;

// Feeds one hand-written sitemap to ParseHelpContents and compares the whole list of topics, so an
// entry too many, too few or out of order fails just as a wrong name does. The markup mixes tag
// case, quoting styles, entities, comments and nested lists. Empty and random input must then give
// an empty list.
class HelpContentsTest : public QObject
{
    Q_OBJECT

private slots:
    // Out of the class: the raw sitemap text would confuse moc's reading
    // of the class body.
    void sitemapsAreReadAsHelpCompilersWriteThem();
};

void HelpContentsTest::sitemapsAreReadAsHelpCompilersWriteThem()
{
    const QByteArray sitemap = R"(<!DOCTYPE HTML PUBLIC "-//IETF//DTD HTML//EN">
<html><body>
<object type="text/site properties"><param name="Window Styles" value="0x800025"></object>
<ul>
  <li><OBJECT type="text/sitemap"><PARAM NAME="Name" VALUE="Start &amp; overview"><param name="Local" value="start.htm"></OBJECT>
  <ul>
    <li><object type='text/sitemap'><param name='name' value='Inner'><param name=local value=sub/inner.htm#part></object>
    <!-- <li><object type="text/sitemap"><param name="Name" value="Commented out"></object> -->
    <li><object type="text/sitemap"><param name="Local" value="nameless.htm"></object>
    <ul><li><object type="text/sitemap"><param name="Name" value="Deep &#8211; &quot;x&quot;"></object></ul>
  </ul>
  <li><object type="text/sitemap"><param name="Name" value="Second"><param name="Local" value="ms-its:other.chm::/second.htm"><param name="Name" value="Ignored"></object>
</ul>
</body></html>)";
    // The last number is the count of open lists less one: Inner sits inside two, so it gets 1.
    // The site properties, the commented-out object and the nameless one give no entry. Where a
    // name is repeated, the first one counts.
    const QList<HelpTopic> expected{
        {"Start & overview", "start.htm", 0},
        {"Inner", "sub/inner.htm#part", 1},
        {QString("Deep ") + QChar(0x2013) + " \"x\"", "", 2},
        {"Second", "ms-its:other.chm::/second.htm", 0},
    };
    QCOMPARE(ParseHelpContents(sitemap), expected);
    QVERIFY(ParseHelpContents("").isEmpty());
    // The fixed seed gives the same bytes on each run.
    QVERIFY(ParseHelpContents(RandomBytes(5000, 11)).isEmpty());
}

QTEST_APPLESS_MAIN(HelpContentsTest)
#include "HelpContentsTest.moc"
