// What a screen reader gets beyond the controls' names: the hint and the score read by their
// whole texts, each new hint announced, and the message box's text however short.
#include "figureplace.h"
#include "messagedialog.h"

#include <QAccessible>
#include <QEvent>
#include <QLabel>
#include <QTest>

using velorim::FigurePlace;
using namespace Qt::StringLiterals;

namespace {

const QString Hint = u"Indice : vous avez coupé le nombre au lieu de l'arrondir au dixième."_s;
const QString OtherHint = u"Indice : vous avez multiplié, mais ici il fallait diviser."_s;
const QString Score = u"Exercices réussis : 1 sur 2 — du premier coup : 0"_s;

// Counts the times a widget shows. A widget that shows tells assistive technologies so (over
// AT-SPI, its "showing" state turns on), which is what makes a notification heard.
class ShowCounter : public QObject
{
public:
    explicit ShowCounter(QWidget *widget) { widget->installEventFilter(this); }

    // \return the times the widget has shown since the last call.
    int take() { return std::exchange(shows, 0); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return false;
    }

private:
    int shows = 0;
};

} // namespace

class TstScreenReader : public QObject
{
    Q_OBJECT

private slots:
    void linesReadWhole_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addRow("hint") << u"hint"_s << QAccessible::Notification;
        QTest::addRow("score") << u"score"_s << QAccessible::StaticText;
    }

    void linesReadWhole()
    {
        QFETCH(QString, line);
        QFETCH(QAccessible::Role, role);
        FigurePlace place;
        place.setContents({}, Hint, Score);
        place.show();
        auto *label = place.findChild<QLabel *>(line);
        QVERIFY(label);
        QVERIFY(label->isVisible());
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(label);
        QVERIFY(reader);
        QCOMPARE(reader->role(), role);
        QCOMPARE(reader->text(QAccessible::Name), label->text());
        QVERIFY(!reader->state().invisible);

        place.setContents({}, OtherHint, Score + u" "_s);
        QCOMPARE(reader->text(QAccessible::Name), label->text());
    }

    void newHintsShowAnew()
    {
        FigurePlace place;
        place.show();
        QLabel *hint = place.hintLine();
        ShowCounter shows(hint);

        place.setContents({}, Hint, Score);
        QCOMPARE(shows.take(), 1);
        // The same hint again, as after any click: nothing new to hear.
        place.setContents({}, Hint, Score);
        QCOMPARE(shows.take(), 0);
        QVERIFY(hint->isVisible());
        place.setContents({}, OtherHint, Score);
        QCOMPARE(shows.take(), 1);
        QVERIFY(hint->isVisible());
        place.setContents({}, QString(), Score);
        QVERIFY(hint->isHidden());
        place.setContents({}, OtherHint, Score);
        QCOMPARE(shows.take(), 1);
    }

    // As a dialog opens, Orca reads its labels of three words or more, else its description.
    void messageBoxDescribed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("description");
        QTest::addRow("one-word") << u"Non"_s << u"Non"_s;
        QTest::addRow("two-words") << u"Bravo !"_s << u"Bravo !"_s;
        QTest::addRow("sentence") << u"Bien, vous pouvez passer à la ligne suivante"_s << QString();
    }

    void messageBoxDescribed()
    {
        QFETCH(QString, text);
        QFETCH(QString, description);
        velorim::MessageDialog box(text);
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(&box);
        QVERIFY(reader);
        QCOMPARE(reader->role(), QAccessible::Dialog);
        QCOMPARE(reader->text(QAccessible::Description), description);
    }
};

QTEST_MAIN(TstScreenReader)
#include "tst_screenreader.moc"
