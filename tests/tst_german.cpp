// Qt's own texts in the window speak German, whatever the desktop's
// language: run with LANG=de_DE.UTF-8 and with LANG=C.

#include "german.h"
#include "window_fixture.h"

#include <QApplication>
#include <QMenu>

class GermanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void fieldMenuSpeaksGerman();

private:
    QMenu *openFieldMenu(Window &window);
};

void GermanTest::initTestCase()
{
    QVERIFY2(SpeakGerman(*qApp),
             "Qt's German catalogue is missing (package qt6-translations-l10n)");
}

QMenu *GermanTest::openFieldMenu(Window &window)
{
    const QPoint field = window.field()->mapTo(&window.form, window.field()->rect().center());
    QTest::mouseClick(window.form.windowHandle(), Qt::RightButton, {}, field);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

// Its undo still brings back a tick's eleven digits, the limit on typing
// notwithstanding.
void GermanTest::fieldMenuSpeaksGerman()
{
    Window window;
    window.field()->setFullText("12345678901");
    window.field()->setFocus();
    window.field()->home(false);
    QTest::keyClick(window.form.windowHandle(), Qt::Key_Delete);
    QMenu *menu = openFieldMenu(window);
    QVERIFY(menu);
    QStringList entries;
    for (const QAction *action : menu->actions())
        entries << action->text().section('\t', 0, 0);
    QVERIFY2(entries.contains("&Rückgängig") && entries.contains("&Kopieren"),
             qPrintable(entries.join(", ")));
    QVERIFY(!entries.contains("&Undo"));

    QAction *undo = menu->actions().at(entries.indexOf("&Rückgängig"));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(undo).center());
    QCOMPARE(window.field()->text(), QString("12345678901"));
}

QTEST_MAIN(GermanTest)
#include "tst_german.moc"
